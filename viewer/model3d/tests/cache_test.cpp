#include <gtest/gtest.h>

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

#include <STEPCAFControl_Writer.hxx>

#include "base/child.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "platform/process.hpp"
#include "support.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/model3d/glb.hpp"
#include "viewer/model3d/sidecar.hpp"

namespace m3 = viewer::model3d;
using base::Json;

namespace {

// A small STEP assembly written by the kernel: a plate with two holes placed
// twice and a beam.
QString cache_zapis_step(const QString& path) {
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

std::vector<std::string> subory(const QString& dir) {
    std::vector<std::string> out;
    for (const QString& f : QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name)) out.push_back(f.toStdString());
    return out;
}

// A fake IFC loader whose result the test chooses.
struct FakeIfc {
    std::function<m3::Model3D()> make;
    int calls = 0;
    FakeIfc() {
        m3::nastav_nacitavac_ifc([this](const QString& p, const QString& q, const m3::Priebeh&, const m3::Zrusit&, bool, bool) {
            ++calls;
            m3::Model3D m = make ? make() : m3::Model3D{};
            m.zdroj = p;
            m.kvalita = q;
            return m;
        });
    }
    ~FakeIfc() { m3::nastav_nacitavac_ifc({}); }
};

m3::Model3D s_produktom() {
    m3::Model3D m;
    m3::Produkt p;
    p.key = "G1";
    p.meno = "plate";
    p.verts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    p.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    p.indices = {0, 1, 2};
    p.hrany = {0, 0, 0, 1, 0, 0};
    m.produkty.uloz(p);
    m.diely.push_back(Json{{"id", "g"}, {"trojuholniky", 1}, {"produkt", "G1"}});
    m.instancie.push_back(Json{{"id", "g"}, {"meno", "g"}, {"typ", "IfcPlate"}, {"produkt", "G1"}, {"matrix", m3::matica_json(m3::jednotkova())}});
    return m;
}

TEST(Model3dCache, KeyNamesContentAndOptions) {
    const QString sha(64, QLatin1Char('a'));
    struct Case {
        const char* kvalita;
        bool h, s;
        const char* tail;
    } cases[] = {{"hruba", true, false, "_hruba_h1_s0_9"}, {"HRUBA", true, false, "_HRUBA_h1_s0_9"},
                 {"jemna", false, true, "_jemna_h0_s1_9"}, {"", true, true, "__h1_s1_9"}};
    for (const auto& c : cases) EXPECT_EQ(m3::kluc_cache(sha, c.kvalita, c.h, c.s), sha + c.tail);

    QTemporaryDir tmp;
    base::atomic_write(tmp.filePath("abc.txt"), "abc");
    EXPECT_EQ(m3::sha256_suboru(tmp.filePath("abc.txt")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QByteArray big(3 * (1 << 20) + 17, 'x');
    base::atomic_write(tmp.filePath("big.bin"), big);
    EXPECT_EQ(m3::sha256_suboru(tmp.filePath("big.bin")),
              QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Sha256).toHex()));
    EXPECT_THROW(m3::sha256_suboru(tmp.filePath("missing")), base::IOError);
}

TEST(Model3dCache, MissStoresThePairAndTheSameContentHits) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("cache3d");
    const QString src = cache_zapis_step(tmp.filePath("frame.step"));
    std::vector<std::pair<int, int>> progress;
    auto note = [&](int h, int s) { progress.emplace_back(h, s); };

    const m3::Model3D first = m3::nacitaj_cache(src, "hruba", cache, note);
    EXPECT_FALSE(first.z_cache);
    const QString key = m3::kluc_cache(m3::sha256_suboru(src), "hruba", true, false);
    EXPECT_EQ(subory(cache), (std::vector<std::string>{(key + ".glb").toStdString(), (key + ".json").toStdString(),
                                                        (key + ".nahlad.glb").toStdString(), (key + ".sum").toStdString()}));
    ASSERT_TRUE(first.glb_cesta);
    EXPECT_EQ(*first.glb_cesta, QDir(cache).filePath(key + ".glb"));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    const auto g = m3dtest::citaj_glb_subor(*first.glb_cesta);
    EXPECT_EQ(g.doc["nodes"].size(), 3u);
    EXPECT_EQ(g.doc["meshes"].size(), 2u);
    // The stand-in beside it: a box for each of the same nodes.
    EXPECT_EQ(m3::nahlad_k_glb(*first.glb_cesta), QDir(cache).filePath(key + ".nahlad.glb"));
    const auto n = m3dtest::citaj_glb_subor(m3::nahlad_k_glb(*first.glb_cesta));
    ASSERT_EQ(n.doc["nodes"].size(), 3u);
    EXPECT_EQ(n.doc["meshes"].size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(n.doc["nodes"][i]["extras"]["id"], g.doc["nodes"][i]["extras"]["id"]);
    const QDateTime written = QFileInfo(*first.glb_cesta).lastModified();

    // Another name and folder, and a newer time stamp: the same bytes hit.
    QDir().mkpath(tmp.filePath("other"));
    const QString copy = tmp.filePath("other/kopia.STP");
    QFile::copy(src, copy);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime);
    f.close();
    progress.clear();
    const m3::Model3D hit = m3::nacitaj_cache(copy, "hruba", cache, [&](int h, int s) {
        note(h, s);
        throw std::runtime_error("ignored");
    });
    EXPECT_TRUE(hit.z_cache);
    EXPECT_EQ(hit.zdroj, copy);
    EXPECT_EQ(hit.glb_cesta, first.glb_cesta);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(hit.diely, first.diely);
    EXPECT_EQ(hit.vlastnosti, first.vlastnosti);
    EXPECT_EQ(hit.strom, first.strom);
    EXPECT_EQ(m3::pocet_trojuholnikov(hit), m3::pocet_trojuholnikov(first));
    EXPECT_EQ(QFileInfo(*first.glb_cesta).lastModified(), written);

    // Other options are other entries; without edges the GLB has no lines.
    const m3::Model3D bolts = m3::nacitaj_cache(src, "hruba", cache, {}, {}, true, true);
    const m3::Model3D bare = m3::nacitaj_cache(src, "hruba", cache, {}, {}, false, false);
    EXPECT_FALSE(bolts.z_cache);
    EXPECT_TRUE(bolts.glb_cesta->endsWith("_hruba_h1_s1_9.glb"));
    EXPECT_TRUE(bare.glb_cesta->endsWith("_hruba_h0_s0_9.glb"));
    const auto gb = m3dtest::citaj_glb_subor(*bare.glb_cesta);
    for (const Json& mesh : gb.doc["meshes"]) EXPECT_EQ(mesh["primitives"].size(), 1u);
    EXPECT_EQ(subory(cache).size(), 12u);  // three entries of four files
}

TEST(Model3dCache, BrokenEntriesAreComputedAgain) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("c");
    const QString src = tmp.filePath("m.ifc");
    base::atomic_write(src, "ISO-10303-21;");
    FakeIfc ifc;
    ifc.make = s_produktom;
    const m3::Model3D a = m3::nacitaj_cache(src, "hruba", cache);
    ASSERT_TRUE(a.glb_cesta);
    const QString glb = *a.glb_cesta;
    QString json = glb;
    json.replace(".glb", ".json");
    const QByteArray good = base::read_bytes(glb);

    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"GLB only", [&] { QFile::remove(json); }},
        {"JSON only", [&] { QFile::remove(glb); }},
        {"GLB cut short", [&] { base::atomic_write(glb, good.left(good.size() - 4)); }},
        {"GLB not a GLB", [&] { base::atomic_write(glb, QByteArray(good.size(), 'x')); }},
        {"sidecar not JSON", [&] { base::atomic_write(json, "{\"diely\": ["); }},
        // Inside the GLB at its whole length: only the check tells.
        {"GLB damaged inside",
         [&] {
             QByteArray t = good;
             t[t.size() - 5] = char(t[t.size() - 5] ^ 0x5a);
             base::atomic_write(glb, t);
         }},
        {"product geometry damaged",
         [&] {
             QByteArray t = base::read_bytes(json);
             ASSERT_TRUE(t.contains("\"produkty\": {"));
             base::atomic_write(json, t.replace("\"produkty\": {", "\"produkty\": {\"zly\": {\"faces\": [0.5]}, "));
         }},
    };
    // The read for a load result leaves the geometry unbuilt, but a damaged
    // entry is a miss for it all the same; with its check (length and CRC)
    // and without it (an entry whose write did not end is a miss).
    const QString sum = m3::kontrola_k_json(json);
    ASSERT_TRUE(QFileInfo(sum).isFile());
    for (const bool s_kontrolou : {true, false}) {
        for (const m3::CitanieSidecaru& citanie : {m3::CitanieSidecaru{}, m3::PRE_VYSLEDOK}) {
            for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (citanie.geometria ? "" : " (load result)") +
                                     (s_kontrolou ? "" : " (no check)");
            if (!s_kontrolou) QFile::remove(sum);
            c.damage();
            const int before = ifc.calls;
            const m3::Model3D m = m3::nacitaj_cache(src, "hruba", cache, {}, {}, true, false, citanie);
            EXPECT_FALSE(m.z_cache) << what;
            EXPECT_EQ(ifc.calls, before + 1) << what;
            EXPECT_EQ(base::read_bytes(glb), good) << what;
            const m3::Model3D hit = m3::nacitaj_cache(src, "hruba", cache, {}, {}, true, false, citanie);
            EXPECT_TRUE(hit.z_cache) << what;
            EXPECT_EQ(hit.diely, a.diely) << what;
            EXPECT_EQ(hit.produkty.size(), a.produkty.size()) << what;
            EXPECT_TRUE(QFileInfo(sum).isFile()) << what;
            }
        }
    }
}

// A hit read from the members' places in the check gives what the whole
// read gives; a check that does not fit its sidecar is no check (the entry
// is then read whole), and a sidecar changed since, even to the same length
// and still valid JSON, is a miss.
TEST(Model3dCache, TheCheckedReadGivesWhatTheWholeReadGives) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("c");
    const QString src = cache_zapis_step(tmp.filePath("frame.step"));
    const m3::Model3D a = m3::nacitaj_cache(src, "hruba", cache);
    ASSERT_TRUE(a.glb_cesta);
    QString json = *a.glb_cesta;
    json.replace(".glb", ".json");
    const QString sum = m3::kontrola_k_json(json);
    const QByteArray text = base::read_bytes(json), good_sum = base::read_bytes(sum);

    for (const m3::CitanieSidecaru& citanie : {m3::CitanieSidecaru{}, m3::PRE_VYSLEDOK}) {
        const m3::Model3D cely = m3::nacitaj_z_json(json, citanie);
        std::vector<QString> najdene;
        const m3::Model3D hit = m3::nacitaj_cache(src, "hruba", cache, {}, {}, true, false, citanie,
                                                  [&](const QString& g, const QString& j) {
                                                      najdene.push_back(g);
                                                      najdene.push_back(j);
                                                  });
        ASSERT_TRUE(hit.z_cache);
        EXPECT_EQ(najdene, (std::vector<QString>{*a.glb_cesta, json}));
        EXPECT_EQ(hit.diely, cely.diely);
        EXPECT_EQ(hit.instancie, cely.instancie);
        EXPECT_EQ(hit.strom, cely.strom);
        EXPECT_EQ(hit.vlastnosti, cely.vlastnosti);
        EXPECT_EQ(hit.offset_mm, cely.offset_mm);
        EXPECT_EQ(m3::pocet_trojuholnikov(hit), m3::pocet_trojuholnikov(cely));
        ASSERT_EQ(hit.produkty.size(), cely.produkty.size());
    }

    // The writer's places, shifted by a byte: the members no longer parse
    // (or lie outside the text), so the entry is read whole and still hits.
    Json k = base::parse_json(good_sum.toStdString());
    for (Json& c : k["cleny"]) c[1] = c[1].get<unsigned long long>() + 1;
    base::atomic_write(sum, QByteArray::fromStdString(k.dump()));
    const m3::Model3D posunute = m3::nacitaj_cache(src, "hruba", cache);
    EXPECT_TRUE(posunute.z_cache);
    EXPECT_EQ(posunute.diely, a.diely);
    // A check that is no check is none: the entry, which nothing then
    // vouches for, is computed again (and its check written anew).
    base::atomic_write(sum, "not a check");
    EXPECT_FALSE(m3::nacitaj_cache(src, "hruba", cache).z_cache);
    EXPECT_TRUE(m3::nacitaj_cache(src, "hruba", cache).z_cache);

    // One digit of a part record changed in place: valid JSON of the same
    // length, which only the CRC tells apart.
    base::atomic_write(sum, good_sum);
    QByteArray changed = text;
    const qsizetype at = changed.indexOf("\"diely\": [");
    ASSERT_GE(at, 0);
    qsizetype digit = at;
    while (digit < changed.size() && !(changed[digit] >= '1' && changed[digit] <= '8')) ++digit;
    ASSERT_LT(digit, changed.size());
    changed[digit] = static_cast<char>(changed[digit] + 1);
    base::atomic_write(json, changed);
    const m3::Model3D znova = m3::nacitaj_cache(src, "hruba", cache);
    EXPECT_FALSE(znova.z_cache);
    EXPECT_EQ(m3::nacitaj_z_json(json).diely, a.diely);

    // Places out of order or beyond the text are refused by the member read.
    const std::string_view t(text.constData(), static_cast<std::size_t>(text.size()));
    const Json& cleny = k["cleny"];
    ASSERT_GE(cleny.size(), 2u);
    auto usek = [&](std::size_t i) {
        return m3::UsekClena{cleny[i][0].get<std::string>(), cleny[i][1].get<std::size_t>() - 1,
                             cleny[i][2].get<std::size_t>()};
    };
    const m3::UsekClena c0 = usek(0), c1 = usek(1);
    EXPECT_EQ(m3::nacitaj_z_usekov(t, {c0, c1}).zdroj, a.zdroj);
    EXPECT_THROW(m3::nacitaj_z_usekov(t, {c1, c0}), base::Error);
    EXPECT_THROW(m3::nacitaj_z_usekov(t, {c0, {c1.meno, c1.od, t.size() + 1}}), base::Error);
}

TEST(Model3dCache, IncompleteCancelledOrEmptyModelsAreNotStored) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("c");
    const QString src = tmp.filePath("m.ifc");
    base::atomic_write(src, "ISO-10303-21;");
    FakeIfc ifc;
    struct Case {
        const char* what;
        std::function<m3::Model3D()> make;
    } cases[] = {
        {"cancelled", [] { auto m = s_produktom(); m.zrusene = true; return m; }},
        {"incomplete", [] { auto m = s_produktom(); m.nekompletny = true; m.chyby << "x"; return m; }},
        {"no products", [] { return m3::Model3D{}; }},
    };
    for (const auto& c : cases) {
        ifc.make = c.make;
        const int before = ifc.calls;
        const m3::Model3D m = m3::nacitaj_cache(src, "hruba", cache);
        EXPECT_FALSE(m.glb_cesta.has_value()) << c.what;
        EXPECT_FALSE(m.z_cache) << c.what;
        m3::nacitaj_cache(src, "hruba", cache);
        EXPECT_EQ(ifc.calls, before + 2) << c.what;
        EXPECT_TRUE(subory(cache).empty()) << c.what;
    }
    // A load error passes through and releases the lock.
    ifc.make = []() -> m3::Model3D { throw base::ValueError(std::string("IFC parse error")); };
    EXPECT_THROW(m3::nacitaj_cache(src, "hruba", cache), base::ValueError);
    EXPECT_TRUE(subory(cache).empty());
    // A file that cannot be read fails while hashing, after the folder exists.
    const QString fresh = tmp.filePath("fresh");
    EXPECT_THROW(m3::nacitaj_cache(tmp.filePath("missing.ifc"), "hruba", fresh), base::IOError);
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

TEST(Model3dCache, StaleLocksAreBrokenLivingOnesWaited) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QString lock = QDir(dir).filePath("k.lock");

    // Held by this (living) process: the waiter gives up after its limit.
    {
        auto held = m3::medziprocesovy_zamok(dir, "k");
        EXPECT_EQ(base::read_bytes(lock), QByteArray::number(platform::current_pid()));
        try {
            m3::medziprocesovy_zamok(dir, "k", 0.3);
            ADD_FAILURE() << "no timeout";
        } catch (const base::TimeoutError& e) {
            EXPECT_EQ(e.reason(), "cache lock prekročil časový limit: " + lock);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(lock));

    // Left by a process that has ended.
    QProcess p;
    p.start("/bin/sh", {"-c", "exit 0"});
    ASSERT_TRUE(p.waitForFinished());
    base::atomic_write(lock, QByteArray::number(p.processId()));
    { auto taken = m3::medziprocesovy_zamok(dir, "k", 0.5); }
    EXPECT_FALSE(QFileInfo::exists(lock));

#ifndef _WIN32
    // Naming a living process that holds no lock on it (an id another
    // program has taken since: here this very process, and the first one),
    // or nothing at all: free.
    for (const QByteArray& text : {QByteArray::number(platform::current_pid()), QByteArray("1"), QByteArray()}) {
        SCOPED_TRACE(text.toStdString());
        base::atomic_write(lock, text);
        { auto taken = m3::medziprocesovy_zamok(dir, "k", 0.5); }
        EXPECT_FALSE(QFileInfo::exists(lock));
    }
#endif

    // A folder where no lock can be created, or a folder under the lock's
    // name, fails at once (never a wait that spins till its limit).
    EXPECT_THROW(m3::medziprocesovy_zamok(tmp.filePath("no/such/folder"), "k", 5.0), base::IOError);
    ASSERT_TRUE(QDir().mkpath(lock));
    EXPECT_THROW(m3::medziprocesovy_zamok(dir, "k", 60.0), base::IOError);
}

// A cache folder that cannot take a model (a folder under its lock's name, a
// read-only folder) shows the model all the same: it goes to the spare
// folder, where the next load finds it.
TEST(Model3dCache, AFolderThatTakesNoModelStillShowsIt) {
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.filePath("tmp")));
    QDir().mkpath(tmp.filePath("tmp"));
    const QString src = tmp.filePath("m.ifc");
    base::atomic_write(src, "ISO-10303-21;");
    FakeIfc ifc;
    ifc.make = s_produktom;
    // The lock's name, known from a load into another folder.
    const m3::Model3D a = m3::nacitaj_cache(src, "hruba", tmp.filePath("a"));
    ASSERT_TRUE(a.glb_cesta);
    const QString key = QFileInfo(*a.glb_cesta).completeBaseName();
    const QString cache = tmp.filePath("c");
    ASSERT_TRUE(QDir().mkpath(QDir(cache).filePath(key + ".lock")));
    const m3::Model3D m = m3::nacitaj_cache(src, "hruba", cache);
    ASSERT_TRUE(m.glb_cesta);
    EXPECT_FALSE(m.z_cache);
    EXPECT_TRUE(m.glb_cesta->startsWith(m3::zalozny_adresar())) << m.glb_cesta->toStdString();
    EXPECT_EQ(base::read_bytes(*m.glb_cesta), base::read_bytes(*a.glb_cesta));
    const m3::Model3D hit = m3::nacitaj_cache(src, "hruba", cache);
    EXPECT_TRUE(hit.z_cache);
    EXPECT_EQ(hit.glb_cesta, m.glb_cesta);
    EXPECT_EQ(ifc.calls, 2);
#ifndef _WIN32
    if (::getuid() != 0) {
        const QString ro = tmp.filePath("ro");
        ASSERT_TRUE(QDir().mkpath(ro));
        ASSERT_TRUE(QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile::remove(*m.glb_cesta);
        const m3::Model3D r = m3::nacitaj_cache(src, "hruba", ro);
        ASSERT_TRUE(r.glb_cesta);
        EXPECT_TRUE(r.glb_cesta->startsWith(m3::zalozny_adresar()));
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
#endif
    qunsetenv("TMPDIR");
}

const base::child::TaskRegistration load_task("model3d-cache-load", [](const Json& args, base::child::Channel& ch) {
    const m3::Model3D m = m3::nacitaj_cache(QString::fromStdString(args["cesta"]), "hruba",
                                            QString::fromStdString(args["adresar"]));
    ch.send(Json{{"z_cache", m.z_cache}, {"glb", m.glb_cesta ? m.glb_cesta->toStdString() : ""}});
    return 0;
});

TEST(Model3dCache, TwoProcessesLoadTheSameModelOnce) {
    QTemporaryDir tmp;
    const QString src = cache_zapis_step(tmp.filePath("frame.step"));
    base::child::Options o;
    o.task = "model3d-cache-load";
    o.args = Json{{"cesta", src.toStdString()}, {"adresar", tmp.filePath("cache").toStdString()}};
    o.timeout = std::chrono::seconds(120);
    base::child::Process a(o), b(o);
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    const auto ra = a.wait();
    const auto rb = b.wait();
    ASSERT_EQ(ra.exit_code, 0) << ra.stderr_tail;
    ASSERT_EQ(rb.exit_code, 0) << rb.stderr_tail;
    ASSERT_EQ(ra.messages.size(), 1u);
    ASSERT_EQ(rb.messages.size(), 1u);
    const Json& ma = ra.messages[0];
    const Json& mb = rb.messages[0];
    EXPECT_NE(ma["z_cache"].get<bool>(), mb["z_cache"].get<bool>());
    EXPECT_EQ(ma["glb"], mb["glb"]);
    EXPECT_EQ(subory(tmp.filePath("cache")).size(), 4u);
}

TEST(Model3dCache, TrimDeletesOldestFirst) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QDateTime t = QDateTime::currentDateTime().addDays(-10);
    auto make = [&](const char* name, int size, int age_s) {
        base::atomic_write(QDir(dir).filePath(name), QByteArray(size, 'x'));
        QFile f(QDir(dir).filePath(name));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(t.addSecs(-age_s), QFileDevice::FileModificationTime);
    };
    make("old.glb", 40, 300);
    make("b.json", 10, 200);
    make("a.json", 10, 200);
    make("small.lock", 5, 200);
    make("new.glb", 50, 0);
    QDir().mkpath(QDir(dir).filePath("nc1_3d"));
    base::atomic_write(QDir(dir).filePath("nc1_3d/big.bin"), QByteArray(1000, 'x'));

    EXPECT_EQ(m3::ocisti_cache(dir, 115), 0);  // exactly at the limit
    EXPECT_EQ(m3::ocisti_cache(dir, 114), 40);
    EXPECT_EQ(subory(dir), (std::vector<std::string>{"a.json", "b.json", "new.glb", "small.lock"}));
    // Equal times: the smaller first, then by path.
    EXPECT_EQ(m3::ocisti_cache(dir, 60), 15);
    EXPECT_EQ(subory(dir), (std::vector<std::string>{"b.json", "new.glb"}));
    // The newest go too when they alone exceed the limit.
    EXPECT_EQ(m3::ocisti_cache(dir, 0), 60);
    EXPECT_TRUE(subory(dir).empty());
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath("nc1_3d/big.bin")));
    EXPECT_EQ(m3::ocisti_cache(tmp.filePath("missing")), 0);
    EXPECT_EQ(m3::LIMIT_CACHE, 1LL << 31);
}

TEST(Model3dCache, FolderFollowsLocalAppData) {
#ifdef _WIN32
    const char* var = "LOCALAPPDATA";
#else
    const char* var = "XDG_DATA_HOME";
#endif
    const QByteArray old = qgetenv(var);
    const bool had = qEnvironmentVariableIsSet(var);
    qputenv(var, "/data/local");
    EXPECT_EQ(m3::cache_adresar(), QDir::toNativeSeparators("/data/local/Velbrant/cache3d"));
#ifndef _WIN32
    qunsetenv(var);
    EXPECT_EQ(m3::cache_adresar(), QDir::toNativeSeparators(QDir::homePath() + "/.local/share/Velbrant/cache3d"));
#endif
    if (had) qputenv(var, old);
    else qunsetenv(var);
}

// Every STEP sample becomes a cached pair whose GLB and sidecar agree with
// the source; the damaged one fails and leaves nothing behind.
TEST(Model3dCache, SampleStepFiles) {
    VELBRANT_REQUIRE_FIXTURE(folder, "OCCT/data/step");
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("cache");
    struct Case {
        const char* file;
        std::size_t parts, products, tree_top;
        const char* first_id;
        const char* last_id;
    } cases[] = {
        {"trj6_as1-pe-203.stp", 18, 5, 1, "AS1-PE_ASM/XR1-PE-PLT", "AS1-PE_ASM/ROD/XR1-PE-NUT#1"},
        {"bug3883_xr2-ct-214_bolt.stp", 1, 1, 1, "bolt", "bolt"},
        {"bug3883_xr2-ct-214_l-bracket.stp", 1, 1, 1, "l-bracket", "l-bracket"},
        {"bug3883_xr2-ct-214_nut.stp", 1, 1, 1, "nut", "nut"},
        {"bug3883_xr2-ct-214_plate.stp", 1, 1, 1, "plate", "plate"},
        {"bug3883_xr2-ct-214_rod.stp", 1, 1, 1, "rod", "rod"},
        {"screw.step", 1, 1, 1, "the product name", "the product name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const m3::Model3D m = m3::nacitaj_cache(QDir(folder).filePath(c.file), "hruba", cache);
        ASSERT_TRUE(m.glb_cesta);
        EXPECT_TRUE(m.chyby.isEmpty());
        const auto g = m3dtest::citaj_glb_subor(*m.glb_cesta);
        EXPECT_EQ(g.doc["nodes"].size(), c.parts);
        EXPECT_EQ(g.doc["meshes"].size(), c.products);
        EXPECT_EQ(g.doc["nodes"][0]["name"], c.first_id);
        QString json = *m.glb_cesta;
        json.replace(".glb", ".json");
        const Json side = base::parse_json_file(json);
        EXPECT_EQ(side["pocet_dielov"], c.parts);
        EXPECT_EQ(side["diely"].front()["id"], c.first_id);
        EXPECT_EQ(side["diely"].back()["id"], c.last_id);
        EXPECT_EQ(side["strom"]["deti"].size(), c.tree_top);
        EXPECT_EQ(side["produkty"].size(), c.products);
        EXPECT_EQ(side["vlastnosti"]["podla_id"].size(), c.parts);
        EXPECT_GT(side["pocet_trojuholnikov"].get<long long>(), 0);
        for (const Json& d : side["diely"]) {
            EXPECT_TRUE(side["produkty"].contains(d["produkt"].get<std::string>()));
            EXPECT_TRUE(side["zostavy"].contains(d["zostava"].get<std::string>()));
            // The model stands on z = 0 and every part lies within its box.
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(d["bbox_min_mm"][k].get<double>(), side["bbox_min_mm"][k].get<double>() - 1e-9);
                EXPECT_LE(d["bbox_max_mm"][k].get<double>(), side["bbox_max_mm"][k].get<double>() + 1e-9);
            }
        }
        EXPECT_EQ(side["bbox_min_mm"][2], 0.0);
    }
    // The assembly: its bolts are placed six times, sharing one product.
    const m3::Model3D asm_ = m3::nacitaj_cache(QDir(folder).filePath("trj6_as1-pe-203.stp"), "hruba", cache);
    EXPECT_TRUE(asm_.z_cache);
    std::size_t bolts = 0;
    for (const Json& d : asm_.diely) bolts += d["produkt"] == asm_.diely[2]["produkt"];
    EXPECT_EQ(bolts, 6u);
    EXPECT_EQ(asm_.diely[4]["zostava"], "AS1-PE_ASM/L-BRACKET/NUT-BOLT#1");
    EXPECT_EQ(asm_.diely[0]["druh"], "plech");

    const QString bad = QDir(folder).filePath("bug32314_corrupted.stp");
    const auto before = subory(cache);
    try {
        m3::nacitaj_cache(bad, "hruba", cache);
        ADD_FAILURE() << "the damaged file loaded";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.type_name(), "RuntimeError");
        // The scan of the text before the kernel reads names where it is
        // damaged.
        EXPECT_EQ(e.reason(), "cannot read STEP " + bad + ": a reference (#389363) outside any record (line 20)");
    }
    EXPECT_EQ(subory(cache), before);
}

}  // namespace
