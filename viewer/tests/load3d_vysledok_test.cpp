// The plain logic of 3D loading: the cache trim, part marks, the final
// message of a load and the progress throttle.

#include <gtest/gtest.h>

#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "platform/process.hpp"
#include "testsupport/qt_print.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/nacitanie_3d.hpp"

namespace n3 = viewer::nacitanie_3d;
namespace m3 = viewer::model3d;
using base::Json;

namespace {

// A file of `size` bytes (sparse where the file system allows), or holding
// `obsah`, modified `age_s` seconds before `t`.
void subor(const QString& path, qint64 size, const QDateTime& t, qint64 age_s, const QByteArray& obsah = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    if (!obsah.isEmpty()) f.write(obsah);
    if (obsah.isEmpty()) {
        ASSERT_TRUE(f.resize(size));
    }
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(t.addSecs(-age_s), QFileDevice::FileModificationTime));
}

QStringList zostali(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

}  // namespace

TEST(Load3dTrim, LimitIsInclusiveAndOldestGoesFirst) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QDateTime t = QDateTime::currentDateTime().addDays(-3);
    // 2 GiB exactly, in two sparse files: nothing is deleted.
    subor(dir + "/a_old.glb", n3::LIMIT_CACHE / 2, t, 300);
    subor(dir + "/b_new.glb", n3::LIMIT_CACHE / 2, t, 100);
    EXPECT_EQ(n3::ocisti_cache(dir), 0);
    EXPECT_EQ(zostali(dir).size(), 2);
    // One byte more: the oldest file goes, and only it.
    subor(dir + "/c.json", 1, t, 0);
    EXPECT_EQ(n3::ocisti_cache(dir), n3::LIMIT_CACHE / 2);
    EXPECT_EQ(zostali(dir), (QStringList{"b_new.glb", "c.json"}));
}

TEST(Load3dTrim, OrderOfEqualTimesAndTheNewestLast) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QDateTime t = QDateTime::currentDateTime().addDays(-3);
    subor(dir + "/z_small", 10, t, 50);
    subor(dir + "/y_big", 30, t, 50);
    subor(dir + "/b_same", 20, t, 50);
    subor(dir + "/a_same", 20, t, 50);
    subor(dir + "/newest", 40, t, 0);
    QDir(dir).mkdir("sub");
    subor(dir + "/sub/huge", 1000, t, 1000);  // neither counts nor goes

    // 120 bytes; down to 110: the smaller of the equal times goes first.
    EXPECT_EQ(n3::ocisti_cache(dir, 110), 10);
    // Down to 90: of equal time and size, the path that sorts first.
    EXPECT_EQ(n3::ocisti_cache(dir, 90), 20);
    EXPECT_EQ(zostali(dir), (QStringList{"b_same", "newest", "y_big"}));
    // Down to 0: everything, the newest included.
    EXPECT_EQ(n3::ocisti_cache(dir, 0), 90);
    EXPECT_TRUE(zostali(dir).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir + "/sub/huge"));
    EXPECT_EQ(n3::ocisti_cache(dir + "/missing", 0), 0);
}

// Files that may still be in use count towards the limit but stay: the model
// being opened (which a cache hit leaves with its old time stamps), a lock
// that is held (by its holder's lock on the file: one naming a process that
// runs but holds it not, an id taken since by another program, is free, and
// so is an empty one) and a young temporary file.
TEST(Load3dTrim, FilesInUseStay) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray ja = QByteArray::number(platform::current_pid());
    struct Pripad {
        const char* meno;
        qint64 vek_s;
        QByteArray obsah;
        bool zostane;
    } pripady[] = {
        {"current.glb", 90000, {}, true},  {"current.json", 90000, {}, true},
        {"held.lock", 80000, {}, true},    {"dead.lock", 80000, "999999999", false},
        {"reused.lock", 80000, ja, false}, {"forgotten.lock", 80000, {}, false},
        {"x.glb.1234.tmp", 60, {}, true},  {"x.glb.5678.TMP", 7200, {}, false},
        {"other.glb", 70000, {}, false},   {"newer.json", 10, {}, false},
    };
    for (const auto& p : pripady) subor(dir + "/" + p.meno, 100, now, p.vek_s, p.obsah);
    // Held as a loader holds it (it writes its own id into it).
    const auto drzany = m3::medziprocesovy_zamok(dir, "held", 1.0);
    subor(dir + "/held.lock", 100, now, 80000, ja);
    QStringList cakane;
    qint64 uvolnene = 0;
    for (const auto& p : pripady) {
        if (p.zostane) cakane << p.meno;
        else uvolnene += QFileInfo(dir + "/" + p.meno).size();
    }
    cakane.sort();
    EXPECT_EQ(n3::ocisti_cache(dir, 150, {dir + "/current.glb", dir + "/./current.json"}), uvolnene);
    EXPECT_EQ(zostali(dir), cakane);
}

TEST(Load3dMarks, NamesBecomeMarks) {
    struct Pripad {
        QString meno;
        int limit;
        QString mark;
    } pripady[] = {
        {"Assembly1/Box_A", 20, "Assembly1_Box_A"},
        {"  Nosník Č.12  ", 20, "Nosnik_C.12"},
        {"a / b", 20, "a_b"},     // one run, one underscore
        {"a /(/ b", 20, "a__b"},  // two runs either side of a dropped character
        {"Beam(1)", 20, "Beam1"},
        {"ﬁle\tx", 20, "file_x"},  // a ligature becomes its letters
        {"Straße", 20, "Strae"},   // no decomposition: vanishes
        {"", 20, "part"},
        {"???", 20, "part"},
        {" ._. _ ", 20, "part"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 20, "ABCDEFGHIJKLMNOPQRST"},  // 25 letters: the first 20
        {"ABCDEFGHIJKLMNOPQRS tail", 20, "ABCDEFGHIJKLMNOPQRS_"},   // the 20th an underscore: it ends the mark
        {"._+x-y.", 20, "+x-y"},
        {"abc", 0, "part"},
    };
    for (const auto& p : pripady) EXPECT_EQ(n3::cisty_mark(p.meno, p.limit), p.mark) << p.meno.toStdString();
    EXPECT_EQ(n3::ascii("Žltý kôň ǅ"), "Zlty kon Dz");
}

TEST(Load3dMarks, MarkMapKeepsOrderAndDuplicates) {
    const Json diely = Json::parse(R"([
        {"id": "A/B#1", "meno": "Plate 1"}, {"id": "X", "meno": "Beam"}, "not a record",
        {"id": "A/B#2", "meno": "Plate 1"}, {"id": "Only/Id"}, {"meno": ""}, {"id": "X", "meno": "Beam"}])");
    EXPECT_EQ(n3::mapa_znaciek(diely).dump(),
              R"({"Plate_1":["A/B#1","A/B#2"],"Beam":["X","X"],"Only_Id":["Only/Id"],"part":[null]})");
    EXPECT_EQ(n3::mapa_znaciek(Json::array()), Json::object());
    EXPECT_EQ(n3::mapa_znaciek(Json()), Json::object());
}

namespace {

m3::Model3D model(bool produkt, bool diel, const char* glb, int chyby = 0) {
    m3::Model3D m;
    if (produkt) {
        m3::Produkt p;
        p.key = "G1";
        m.produkty.uloz(p);
    }
    if (diel) m.diely.push_back(Json{{"id", "g"}, {"trojuholniky", 12}, {"produkt", "G1"}});
    if (glb) m.glb_cesta = QString::fromUtf8(glb);
    for (int i = 1; i <= chyby; ++i) m.chyby << QStringLiteral("e%1").arg(i);
    return m;
}

}  // namespace

TEST(Load3dResult, OutcomesOfALoad) {
    const std::string ciastocne = n3::TEXT_CIASTOCNE;
    struct Pripad {
        const char* nazov;
        m3::Model3D m;
        bool zrusene;
        Json sprava;
    } pripady[] = {
        {"cancel wins", model(false, false, nullptr), true, Json::array({"zrusene"})},
        {"cancel wins over ok", model(true, true, "/c/k.glb"), true, Json::array({"zrusene"})},
        {"no products", model(false, true, "/c/k.glb"), false, Json::array({"chyba", n3::TEXT_ZIADNY_DIEL})},
        {"no parts", model(true, false, "/c/k.glb"), false, Json::array({"chyba", n3::TEXT_ZIADNY_DIEL})},
        {"no glb", model(true, true, nullptr), false, Json::array({"chyba", ciastocne})},
        {"empty glb", model(true, true, ""), false, Json::array({"chyba", ciastocne})},
        {"five of seven", model(true, true, nullptr, 7), false,
         Json::array({"chyba", ciastocne + " e1; e2; e3; e4; e5"})},
    };
    for (auto& p : pripady) {
        p.m.zrusene = p.zrusene;
        EXPECT_EQ(n3::sprava_vysledku(std::move(p.m)), p.sprava) << p.nazov;
    }
}

TEST(Load3dResult, PayloadOfASuccessfulLoad) {
    m3::Model3D m = model(true, true, "/cache/k.v7.glb");
    m.diely.push_back(Json{{"id", "h"}, {"produkt", "G1"}});  // no triangle count: 0
    m.vlastnosti = Json{{"riadky", Json::array({Json{{"profil", "HEA200"}}})}, {"podla_id", Json{{"g", 0}}}};
    m.skrutky = Json::array({Json{{"id", "b"}, {"d_mm", 16}}});
    m.offset_mm = {1.5, -2.0, 3.0};
    m.z_cache = true;
    m3::Mat4 posun = m3::jednotkova();
    posun[3] = 0.25;
    m.instancie.push_back(Json{{"id", "g"}, {"matrix", m3::matica_json(posun)}, {"meno", "G"},
                               {"cad_matrix", m3::matica_json(m3::jednotkova())}, {"druh", "plech"}});
    m.instancie.push_back(Json{{"matrix", Json::array({1, 2})}, {"id", "h"}});

    const Json s = n3::sprava_vysledku(std::move(m));
    ASSERT_EQ(n3::druh_spravy(s), "ok");
    ASSERT_EQ(s.size(), 2u);
    const Json& p = s[1];
    std::vector<std::string> kluce;
    for (auto it = p.begin(); it != p.end(); ++it) kluce.push_back(it.key());
    EXPECT_EQ(kluce, (std::vector<std::string>{"glb", "json", "diely", "vlastnosti", "skrutky", "diery", "instancie",
                                               "offset_mm", "pocet_dielov", "pocet_trojuholnikov", "z_cache"}));
    EXPECT_EQ(p["glb"], "/cache/k.v7.glb");
    EXPECT_EQ(p["json"], "/cache/k.v7.json");
    EXPECT_EQ(p["diely"].size(), 2u);
    EXPECT_EQ(p["vlastnosti"]["riadky"][0]["profil"], "HEA200");
    EXPECT_EQ(p["skrutky"][0]["d_mm"], 16);
    EXPECT_EQ(p["diery"], Json::object());
    EXPECT_EQ(p["offset_mm"], Json::array({1.5, -2.0, 3.0}));
    EXPECT_EQ(p["pocet_dielov"], 2);
    EXPECT_EQ(p["pocet_trojuholnikov"], 12);
    EXPECT_EQ(p["z_cache"], true);
    // Each instance: its own fields in their order, then matrix, then cad_matrix.
    EXPECT_EQ(p["instancie"][0].dump(),
              R"({"id":"g","meno":"G","druh":"plech","matrix":[[1.0,0.0,0.0,0.25],[0.0,1.0,0.0,0.0],)"
              R"([0.0,0.0,1.0,0.0],[0.0,0.0,0.0,1.0]],"cad_matrix":[[1.0,0.0,0.0,0.0],[0.0,1.0,0.0,0.0],)"
              R"([0.0,0.0,1.0,0.0],[0.0,0.0,0.0,1.0]]})");
    EXPECT_EQ(p["instancie"][1].dump(), R"({"id":"h","matrix":[1,2],"cad_matrix":null})");

    // The sidecar's name replaces only the file name's extension.
    m3::Model3D bez = model(true, true, "/ca.che/key");
    EXPECT_EQ(n3::sprava_vysledku(std::move(bez))[1]["json"], "/ca.che/key.json");
    // An instance without a matrix breaks the record's contract.
    m3::Model3D zly = model(true, true, "/c/k.glb");
    zly.instancie.push_back(Json{{"id", "g"}});
    EXPECT_THROW(n3::sprava_vysledku(std::move(zly)), base::KeyError);
}

TEST(Load3dProgress, ThrottleSendsFirstLastAndOnePerTenthOfASecond) {
    double t = 0.0;
    std::vector<Json> sent;
    n3::PriebehDietata p([&](const Json& s) { sent.push_back(s); }, [&] { return t; });
    struct Krok {
        double cas, hotovo, spolu;
        bool odide;
    } kroky[] = {
        {0.00, 1, 10, true},    // the first report always goes
        {0.05, 2, 10, false},
        {0.12, 2.7, 10, true},  // cut to 2
        {0.13, 10, 10, true},   // done: sent however soon
        {0.14, 11, 10, true},
        {0.20, 5, 10, false},
        {0.2400001, 6, 10, true},
    };
    std::vector<Json> cakane;
    for (const auto& k : kroky) {
        t = k.cas;
        p(k.hotovo, k.spolu);
        if (k.odide) cakane.push_back(Json::array({"priebeh", static_cast<long long>(k.hotovo), static_cast<long long>(k.spolu)}));
    }
    EXPECT_EQ(sent, cakane);

    // A channel that fails loses the report; the load goes on.
    n3::PriebehDietata zly([](const Json&) { throw std::runtime_error("pipe"); }, [&] { return t; });
    EXPECT_NO_THROW(zly(1, 2));
}
