// Loading in a real child process: the test binary re-launches itself, runs
// the loader's child body (with the real STEP reader, or with an IFC loader
// of this test that crashes, hangs or succeeds on request) and reports over
// the message queue.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <STEPCAFControl_Writer.hxx>

#ifndef _WIN32
#include <sys/types.h>
#include <unistd.h>
#endif

#include "base/files.hpp"
#include "platform/process.hpp"
#include "testsupport/qt_print.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/model3d/tests/support.hpp"

namespace n3 = viewer::nacitanie_3d;
namespace m3 = viewer::model3d;
using base::Json;

namespace load3d_proces_test {

using namespace std::chrono_literals;

namespace {

// The test's IFC loader. What it does is read from "<model>.rezim": "ok"
// gives a one-plate model, "crash" aborts the process, "hang" starts a
// grandchild, writes both process ids to "<model>.pids" and never returns.
m3::Model3D skusobny_nacitavac(const QString& cesta, const QString& kvalita, const m3::Priebeh& priebeh,
                               const m3::Zrusit&, bool, bool) {
    const QByteArray rezim = base::read_bytes(cesta + ".rezim").trimmed();
    m3::ohlas_priebeh(priebeh, 1, 2);
    if (rezim == "crash") std::abort();
    if (rezim == "hang") {
#ifndef _WIN32
        const pid_t vnuk = ::fork();
        if (vnuk == 0) {
            ::execlp("sleep", "sleep", "1000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        base::atomic_write(cesta + ".pids", QByteArray::number(::getpid()) + " " + QByteArray::number(vnuk));
#endif
        for (;;) std::this_thread::sleep_for(1s);
    }
    m3::Model3D m;
    m.zdroj = cesta;
    m.kvalita = kvalita;
    m3::Produkt p;
    p.key = "G1";
    p.meno = "plate";
    p.verts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    p.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    p.indices = {0, 1, 2};
    m.produkty.uloz(p);
    m.diely.push_back(Json{{"id", "2O2Fr$t4X7Zf8NOew3FLOH"}, {"trojuholniky", 1}, {"produkt", "G1"}});
    m.instancie.push_back(Json{{"id", "2O2Fr$t4X7Zf8NOew3FLOH"},
                               {"meno", "plate"},
                               {"typ", "IfcPlate"},
                               {"produkt", "G1"},
                               {"matrix", m3::matica_json(m3::jednotkova())},
                               {"cad_matrix", m3::matica_json(m3::jednotkova())}});
    m3::ohlas_priebeh(priebeh, 2, 2);
    return m;
}

const base::child::TaskRegistration skusobna_uloha("load3d-test", [](const Json& uloha, base::child::Channel& ch) {
    m3::nastav_nacitavac_ifc(skusobny_nacitavac);
    n3::pracuj(uloha, ch);
    return 0;
});

// The loader's body after a long pause: a child this slow cannot answer
// in time, so whatever answers sooner came from elsewhere.
const base::child::TaskRegistration pomala_uloha("load3d-test-pomaly", [](const Json& uloha, base::child::Channel& ch) {
    std::this_thread::sleep_for(60s);
    m3::nastav_nacitavac_ifc(skusobny_nacitavac);
    n3::pracuj(uloha, ch);
    return 0;
});

std::unique_ptr<n3::ProcesNacitania> spusti_test(const QString& model, const QString& cache,
                                                 std::chrono::milliseconds limit = n3::CASOVY_LIMIT) {
    return n3::spusti_ulohu("load3d-test", model, "hruba", cache, true, limit);
}

// The window's side in a process of its own: opens one load of args' model
// into args' cache, reports the loading child's pid and waits to be ended.
const base::child::TaskRegistration okno_uloha("load3d-test-okno", [](const Json& args, base::child::Channel& ch) {
    static n3::ProcesNacitania* p = spusti_test(QString::fromStdString(args["model"].get<std::string>()),
                                                 QString::fromStdString(args["cache"].get<std::string>()))
                                        .release();
    // The child comes once the cache has been looked at.
    while (p->pid() <= 0 && p->is_alive()) std::this_thread::sleep_for(10ms);
    ch.send(Json{{"type", "pid"}, {"loader", p->pid()}});
    for (;;) std::this_thread::sleep_for(1s);
    return 0;
});

// Reads the queue as the window does, until a final message or the child's
// end without one; gives up after `limit`.
std::vector<Json> vsetky_spravy(n3::ProcesNacitania& p, std::chrono::milliseconds limit = 120s) {
    std::vector<Json> out;
    const auto koniec = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < koniec) {
        if (auto z = p.get_nowait()) {
            out.push_back(*z);
            if (n3::druh_spravy(*z) != "priebeh") return out;
            continue;
        }
        if (!p.is_alive()) return out;
        std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "no end within the limit";
    return out;
}

std::vector<std::string> druhy(const std::vector<Json>& spravy) {
    std::vector<std::string> out;
    for (const Json& s : spravy) out.push_back(n3::druh_spravy(s));
    return out;
}

QString load3d_proces_zapis_step(const QString& path) {
    m3dtest::Dokument d;
    const TDF_Label plate = d.tvar(m3dtest::plech_s_dierami(300, 200, 12, {{50, 50}, {250, 150}}, 11), "PL 12x200");
    const TDF_Label beam = d.tvar(m3dtest::kvader(2000, 200, 300), "HEB300");
    const TDF_Label a = d.zostava("Frame");
    d.komponent(a, beam, m3dtest::posun(12, 0, 0), "HEB300");
    d.komponent(a, plate, m3dtest::posun(0, 0, 1), "PL 12x200");
    d.komponent(a, plate, m3dtest::posun(2012, 0, 0), "PL 12x200");
    d.aktualizuj();
    STEPCAFControl_Writer writer;
    EXPECT_TRUE(writer.Transfer(d.doc, STEPControl_AsIs));
    EXPECT_EQ(writer.Write(path.toUtf8().constData()), IFSelect_RetDone);
    return path;
}

QString model_ifc(const QTemporaryDir& tmp, const QByteArray& rezim) {
    const QString cesta = tmp.filePath("model.ifc");
    if (!QFileInfo::exists(cesta)) base::atomic_write(cesta, "ISO-10303-21;\nEND-ISO-10303-21;\n");
    base::atomic_write(cesta + ".rezim", rezim);
    return cesta;
}

// Waits until the hanging loader has written its process ids.
std::pair<long long, long long> cakaj_na_pids(n3::ProcesNacitania& p, const QString& model) {
    const auto koniec = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < koniec && !QFileInfo::exists(model + ".pids")) {
        EXPECT_TRUE(p.is_alive());
        std::this_thread::sleep_for(20ms);
    }
    const QList<QByteArray> pids = base::read_bytes(model + ".pids").split(' ');
    if (pids.size() != 2) {
        ADD_FAILURE() << "the loader did not start its grandchild";
        return {0, 0};
    }
    return {pids[0].toLongLong(), pids[1].toLongLong()};
}

bool skonci(long long pid, std::chrono::milliseconds limit = 10s) {
    const auto koniec = std::chrono::steady_clock::now() + limit;
    while (platform::process_alive(pid)) {
        if (std::chrono::steady_clock::now() > koniec) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

QStringList zamky(const QString& cache) { return QDir(cache).entryList({"*.lock"}, QDir::Files | QDir::Hidden); }

}  // namespace

TEST(Load3dProcess, StepModelLoadsInTheChildAndThenFromTheCache) {
    QTemporaryDir tmp;
    const QString step = load3d_proces_zapis_step(tmp.filePath("frame.step"));
    const QString cache = tmp.filePath("cache");

    auto p = n3::spusti(step, "hruba", cache, true);
    // Everything the child sent is still readable after it has ended.
    const auto koniec = std::chrono::steady_clock::now() + 120s;
    while (p->bezi() && std::chrono::steady_clock::now() < koniec) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(p->is_alive());
    const std::vector<Json> prve = vsetky_spravy(*p);
    EXPECT_FALSE(p->is_alive());
    EXPECT_FALSE(p->get_nowait());
    ASSERT_GE(prve.size(), 2u);
    EXPECT_EQ(prve.front(), Json::array({"priebeh", 1, 2}));
    ASSERT_EQ(druhy({prve.back()}), std::vector<std::string>{"ok"}) << prve.back().dump();
    const Json& ok = prve.back()[1];
    EXPECT_EQ(ok["pocet_dielov"], 3);
    EXPECT_EQ(ok["z_cache"], false);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(ok["glb"])).isFile());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(ok["json"])).isFile());
    EXPECT_EQ(QFileInfo(QString::fromStdString(ok["glb"])).absolutePath(), QDir(cache).absolutePath());
    EXPECT_EQ(ok["instancie"][0]["cad_matrix"], Json());
    EXPECT_TRUE(zamky(cache).isEmpty());

    // The same model again: one progress report n of n, then the cached result.
    auto q = n3::spusti(step, "hruba", cache, true);
    const std::vector<Json> druhe = vsetky_spravy(*q);
    ASSERT_EQ(druhe.size(), 2u);
    EXPECT_EQ(druhe[0], Json::array({"priebeh", 3, 3}));
    EXPECT_EQ(druhe[1][1]["z_cache"], true);
    EXPECT_EQ(druhe[1][1]["glb"], ok["glb"]);
}

TEST(Load3dProcess, FailuresBecomeOneErrorMessage) {
    QTemporaryDir tmp;
    base::atomic_write(tmp.filePath("notes.txt"), "x");
    // The cause in words, without the name of the failure's type.
    struct Pripad {
        QString cesta;
        QString zaciatok;
    } pripady[] = {
        {tmp.filePath("missing.step"), tmp.filePath("missing.step") + ": "},
        {tmp.filePath("notes.txt"), "unsupported file type: .txt"},
    };
    for (const auto& c : pripady) {
        auto p = n3::spusti(c.cesta, "hruba", tmp.filePath("cache"));
        const std::vector<Json> spravy = vsetky_spravy(*p);
        ASSERT_EQ(druhy(spravy), std::vector<std::string>{"chyba"});
        const QString text = QString::fromStdString(spravy[0][1]);
        EXPECT_TRUE(text.startsWith(c.zaciatok) && !text.contains("Error:")) << text.toStdString();
    }
}

// A crash inside the loader: no final message, the queue stays empty and the
// handle reports the child dead; the lock it left does not block the next
// load of the same model.
TEST(Load3dProcess, CrashGivesNoResultAndLeavesNoBlockingLock) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("cache");
    auto p = spusti_test(model_ifc(tmp, "crash"), cache);
    const std::vector<Json> spravy = vsetky_spravy(*p);
    EXPECT_GT(p->pid(), 0);
    EXPECT_EQ(spravy, (std::vector<Json>{Json::array({"priebeh", 1, 2})}));
    EXPECT_FALSE(p->is_alive());
    EXPECT_FALSE(p->get_nowait());

    QElapsedTimer t;
    t.start();
    auto q = spusti_test(model_ifc(tmp, "ok"), cache);
    const std::vector<Json> dalsie = vsetky_spravy(*q);
    EXPECT_EQ(druhy(dalsie), (std::vector<std::string>{"priebeh", "priebeh", "ok"})) << dalsie.back().dump();
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_TRUE(zamky(cache).isEmpty());
}

#ifndef _WIN32

TEST(Load3dProcess, HangPastTheLimitEndsTheWholeTree) {
    QTemporaryDir tmp;
    const QString model = model_ifc(tmp, "hang");
    // The limit leaves a loaded machine room to start the child and its
    // grandchild before it strikes.
    auto p = spusti_test(model, tmp.filePath("cache"), 6000ms);
    const auto [dieta, vnuk] = cakaj_na_pids(*p, model);
    EXPECT_EQ(dieta, p->pid());
    const std::vector<Json> spravy = vsetky_spravy(*p, 60s);
    ASSERT_EQ(druhy(spravy), (std::vector<std::string>{"priebeh", "chyba"}));
    EXPECT_EQ(spravy[1][1], "TimeoutError: načítanie modelu trvalo dlhšie ako 6 s");
    EXPECT_FALSE(p->is_alive());
    EXPECT_TRUE(skonci(dieta));
    EXPECT_TRUE(skonci(vnuk));
}

// Opening another file while a load runs: the child and its grandchild go at
// once, the lock the child held goes with them, and the next load of the same
// model starts at once.
TEST(Load3dProcess, StopMidLoadKillsTheTreeAndFreesTheLock) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("cache");
    const QString model = model_ifc(tmp, "hang");
    auto p = spusti_test(model, cache);
    const auto [dieta, vnuk] = cakaj_na_pids(*p, model);
    EXPECT_EQ(zamky(cache).size(), 1);

    QElapsedTimer t;
    t.start();
    n3::zastav(p.get());
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(p->bezi());
    EXPECT_TRUE(skonci(dieta, 1s));
    EXPECT_TRUE(skonci(vnuk));
    EXPECT_TRUE(zamky(cache).isEmpty());
    p.reset();

    t.restart();
    auto q = spusti_test(model_ifc(tmp, "ok"), cache);
    const std::vector<Json> spravy = vsetky_spravy(*q);
    ASSERT_EQ(druhy(spravy), (std::vector<std::string>{"priebeh", "priebeh", "ok"}));
    EXPECT_EQ(spravy.back()[1]["z_cache"], false);
    EXPECT_LT(t.elapsed(), 30000);

    // Nothing to stop: no handle, or a child that has ended.
    n3::zastav(nullptr);
    t.restart();
    n3::zastav(q.get());
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(q->is_alive());
}

#endif

TEST(Load3dProcess, QueueWaitsAndJoinGivesUp) {
    QTemporaryDir tmp;
    const QString model = model_ifc(tmp, "hang");
    auto p = spusti_test(model, tmp.filePath("cache"));
    EXPECT_EQ(p->get(10.0), Json::array({"priebeh", 1, 2}));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(p->get(0.5));
    EXPECT_GE(t.elapsed(), 450);
    t.restart();
    p->join(0.3);
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_TRUE(p->bezi());
    n3::zastav(p.get());
    EXPECT_FALSE(p->bezi());
}

TEST(Load3dProcess, EmptyFolderMeansTheDefaultCache) {
    QTemporaryDir tmp;
    auto p = n3::spusti(tmp.filePath("missing.step"), "hruba", QString());
    EXPECT_EQ(p->adresar(), n3::cache_adresar());
    EXPECT_EQ(druhy(vsetky_spravy(*p)), std::vector<std::string>{"chyba"});
}

// A window that crashes (killed here) takes its load with it: the loading
// child, busy and silent, ends too instead of running on alone.
TEST(Load3dProcess, ALoadEndsWithItsWindow) {
    QTemporaryDir tmp;
    const QString model = model_ifc(tmp, "hang");
    base::child::Options o;
    o.task = "load3d-test-okno";
    o.args = Json{{"model", model.toStdString()}, {"cache", tmp.filePath("cache").toStdString()}};
    o.timeout = 120s;
    base::child::Process okno(o);
    ASSERT_TRUE(okno.start());
    std::vector<Json> got;
    for (int k = 0; k < 3000 && got.empty(); ++k) {
        got = okno.poll();
        if (got.empty()) std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(got.size(), 1u);
    const long long loader = got[0]["loader"].get<long long>();
    const auto koniec = std::chrono::steady_clock::now() + 60s;
    while (!QFileInfo::exists(model + ".pids") && std::chrono::steady_clock::now() < koniec) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(QFileInfo::exists(model + ".pids")) << "the load never got going";
    const long long vnuk = base::read_bytes(model + ".pids").split(' ').value(1).toLongLong();
    ASSERT_TRUE(platform::process_alive(loader));
    okno.kill();
    EXPECT_TRUE(skonci(loader)) << "the load runs on without its window";
#ifndef _WIN32
    if (platform::process_alive(loader)) ::kill(static_cast<pid_t>(loader), SIGKILL);
    // The test loader's own sleeping grandchild is no part of the load.
    if (vnuk > 0) ::kill(static_cast<pid_t>(vnuk), SIGKILL);
#endif
}

// A model in the cache is answered by the window's own lookup, without
// waiting for the child (here one that would take a minute), which is then
// ended; the messages are those a child sends for a hit.
TEST(Load3dProcess, ACachedModelNeedsNoChild) {
    QTemporaryDir tmp;
    const QString model = model_ifc(tmp, "ok");
    const QString cache = tmp.filePath("cache");
    auto prvy = spusti_test(model, cache);
    const std::vector<Json> prve = vsetky_spravy(*prvy);
    ASSERT_FALSE(prve.empty());
    ASSERT_EQ(n3::druh_spravy(prve.back()), "ok") << prve.back().dump();
    EXPECT_EQ(prve.back()[1]["z_cache"], false);
    // The entry's files are told apart from the queue, once, as soon as
    // they are written (the page can start on them before the result).
    const auto subory = std::make_pair(QString::fromStdString(prve.back()[1]["glb"].get<std::string>()),
                                       QString::fromStdString(prve.back()[1]["json"].get<std::string>()));
    EXPECT_EQ(prvy->prevezmi_subory(), subory);
    EXPECT_EQ(prvy->prevezmi_subory(), std::nullopt);
    // So is its stand-in, written before them, beside the GLB; a hit has
    // its stand-in beside its files already and tells none.
    EXPECT_EQ(prvy->prevezmi_nahlad(), viewer::model3d::nahlad_k_glb(subory.first));
    EXPECT_EQ(prvy->prevezmi_nahlad(), std::nullopt);
    EXPECT_TRUE(QFileInfo(viewer::model3d::nahlad_k_glb(subory.first)).isFile());

    QElapsedTimer t;
    t.start();
    auto p = n3::spusti_ulohu("load3d-test-pomaly", model, "hruba", cache, true, n3::CASOVY_LIMIT);
    const std::vector<Json> druhe = vsetky_spravy(*p, 30s);
    EXPECT_LT(t.elapsed(), 20000);
    ASSERT_EQ(druhe.size(), 2u);
    EXPECT_EQ(druhe[0], Json::array({"priebeh", 1, 1}));
    EXPECT_EQ(druhe[1][1]["z_cache"], true);
    EXPECT_EQ(druhe[1][1]["glb"], prve.back()[1]["glb"]);
    EXPECT_EQ(druhe[1][1]["diely"], prve.back()[1]["diely"]);
    EXPECT_FALSE(p->is_alive());
    EXPECT_EQ(p->pid(), -1) << "no child for a hit";
    EXPECT_TRUE(zamky(cache).isEmpty());
    EXPECT_EQ(p->prevezmi_subory(), subory);
    EXPECT_EQ(p->prevezmi_subory(), std::nullopt);
    EXPECT_EQ(p->prevezmi_nahlad(), std::nullopt);

    // Opened and given up at once: nothing waits, and no child follows.
    auto q = n3::spusti_ulohu("load3d-test-pomaly", model, "hruba", cache, true, n3::CASOVY_LIMIT);
    n3::zastav(q.get());
    EXPECT_FALSE(q->bezi());
    EXPECT_EQ(q->pid(), -1);
    // A lookup that finished before it was given up has queued its hit; that
    // is all that waits, and then nothing.
    std::vector<Json> zvysok;
    while (auto z = q->get_nowait()) zvysok.push_back(std::move(*z));
    if (!zvysok.empty()) {
        ASSERT_EQ(zvysok.size(), 2u);
        EXPECT_EQ(zvysok[1][1]["z_cache"], true);
    }
    EXPECT_FALSE(q->is_alive());
    EXPECT_EQ(q->pid(), -1);
    q.reset();
    EXPECT_LT(t.elapsed(), 25000);

    // An entry that does not read (a sidecar cut short) is a miss: the child
    // loads the model again.
    const QString json = QString::fromStdString(prve.back()[1]["json"].get<std::string>());
    QByteArray text = base::read_bytes(json);
    base::atomic_write(json, text.left(text.size() / 2));
    auto r = spusti_test(model, cache);
    const std::vector<Json> tretie = vsetky_spravy(*r);
    ASSERT_FALSE(tretie.empty());
    EXPECT_EQ(tretie.back()[1]["z_cache"], false) << tretie.back().dump();
    EXPECT_GT(r->pid(), 0);
    // The lookup that missed names nothing; the child names what it wrote.
    EXPECT_EQ(r->prevezmi_subory(), subory);
    EXPECT_EQ(r->prevezmi_subory(), std::nullopt);
}

}  // namespace load3d_proces_test
