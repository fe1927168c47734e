#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "viewer/model3d/glb.hpp"
#include "viewer/model3d/model3d.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace m3 = viewer::model3d;
using base::Json;

namespace {

TEST(Model3dRecord, TriangleCountSumsThePartRecords) {
    m3::Model3D m;
    EXPECT_EQ(m3::pocet_trojuholnikov(m), 0);
    m.diely = Json::array({Json{{"trojuholniky", 12}}, Json{{"trojuholniky", 12.0}}, Json{{"id", "x"}},
                           Json{{"trojuholniky", nullptr}}});
    EXPECT_EQ(m3::pocet_trojuholnikov(m), 24);
}

TEST(Model3dRecord, FreshRecordsShareNothing) {
    m3::Model3D a;
    a.strom["deti"].push_back(Json{{"id", "x"}});
    a.diely.push_back(Json{{"id", "x"}});
    m3::Model3D b;
    EXPECT_TRUE(b.strom["deti"].empty());
    EXPECT_TRUE(b.diely.empty());
    EXPECT_EQ(b.strom, (Json{{"id", "root"}, {"meno", "Model"}, {"typ", "root"}, {"deti", Json::array()}}));
    EXPECT_EQ(b.kvalita, "hruba");
    EXPECT_FALSE(b.glb_cesta.has_value());
}

TEST(Model3dRecord, CornersAndVertexNormals) {
    const auto c = m3::corners({0, 0, 0}, {1, 2, 3});
    const std::array<m3::Vec3, 8> want = {{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {0, 0, 3}, {1, 0, 3}, {0, 2, 3}, {1, 2, 3}}};
    EXPECT_EQ(c, want);

    // One triangle plus an unused vertex; larger triangles weigh more.
    std::vector<double> v = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5};
    auto n = m3::compute_vertex_normals(v, {0, 1, 2});
    EXPECT_EQ(n, (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
    // A fold: vertex 0 is shared by a big triangle in XY and a small one in XZ.
    std::vector<double> f = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, -1};
    n = m3::compute_vertex_normals(f, {0, 1, 2, 0, 3, 1});
    // (0,0,100) + (0,-10,0) normalised.
    EXPECT_NEAR(n[1], -10 / std::sqrt(10100.0), 1e-12);
    EXPECT_NEAR(n[2], 100 / std::sqrt(10100.0), 1e-12);
    EXPECT_THROW(m3::compute_vertex_normals(v, {0, 1, 4}), m3::IndexError);
    EXPECT_THROW(m3::compute_vertex_normals(v, {0, 1, -1}), m3::IndexError);
}

TEST(Model3dRecord, AtomicWriteKeepsTheOldFileWhenWritingFails) {
    QTemporaryDir tmp;
    const QString target = tmp.filePath("sub/dir/model.glb");
    m3::atomicky_zapis(target, [](QIODevice& f) { m3::zapis_vsetko(f, "old", 3); });
    EXPECT_EQ(base::read_bytes(target), QByteArray("old"));
    EXPECT_THROW(m3::atomicky_zapis(target,
                                    [](QIODevice& f) {
                                        m3::zapis_vsetko(f, "new but", 7);
                                        throw base::ValueError(std::string("writer failed"));
                                    }),
                 base::ValueError);
    EXPECT_EQ(base::read_bytes(target), QByteArray("old"));
    m3::atomicky_zapis(target, [](QIODevice& f) { m3::zapis_vsetko(f, "new", 3); });
    EXPECT_EQ(base::read_bytes(target), QByteArray("new"));
    EXPECT_EQ(QDir(tmp.filePath("sub/dir")).entryList(QDir::Files | QDir::Hidden), QStringList{"model.glb"});
    // A rename that cannot happen (the target is a folder) leaves no temporary file.
    QDir().mkpath(tmp.filePath("sub/busy"));
    QFile(tmp.filePath("sub/busy/x")).open(QIODevice::WriteOnly);
    EXPECT_THROW(m3::atomicky_zapis(tmp.filePath("sub/busy"), [](QIODevice& f) { m3::zapis_vsetko(f, "x", 1); }),
                 base::IOError);
    EXPECT_EQ(QDir(tmp.filePath("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(Model3dRecord, PlatePattern) {
    struct Case {
        const char* name;
        bool plate;
    } cases[] = {{"PL 10x200", true}, {"pl10", true}, {"Plech-FL20", true}, {"BL 5", true}, {"HEA200", false},
                 {"APL", false},      {"", false},    {"2PL", true},        {"xBL", false}};
    for (const auto& c : cases)
        EXPECT_EQ(m3::PLECH_VZOR().match(QString::fromUtf8(c.name)).hasMatch(), c.plate) << c.name;
}

// --- compact property rows -----------------------------------------------

TEST(Model3dProperties, IdenticalRowsAreStoredOnce) {
    m3::KolektorVlastnosti k;
    k.pridaj("a", Json{{"mark", "B1"}, {"dlzka", 600.0}});
    k.pridaj("b", Json{{"dlzka", 600.0}, {"mark", "B1"}});  // same content, other key order
    k.pridaj("c", Json{{"mark", "B1"}, {"dlzka", 600}});    // 600 is not 600.0
    k.pridaj("d", Json{{"mark", "B1"}, {"ok", true}});
    k.pridaj("e", Json{{"mark", "B1"}, {"ok", 1}});
    k.pridaj("a", Json{{"mark", "B2"}});  // the id moves to a new row, keeping its place
    const Json v = k.vysledok();
    ASSERT_EQ(v["riadky"].size(), 5u);
    EXPECT_EQ(v["riadky"][0], (Json{{"mark", "B1"}, {"dlzka", 600.0}}));
    EXPECT_EQ(base::dumps(v["podla_id"]), R"({"a": 4, "b": 0, "c": 1, "d": 2, "e": 3})");
}

TEST(Model3dProperties, RowLookupInBothForms) {
    const Json compact = {{"riadky", Json::array({Json{{"mark", "A"}}, Json{{"mark", "B"}}, Json{{"mark", "C"}}})},
                          {"podla_id", {{"p", 1}, {"q", 1}, {"big", 5}, {"neg", -1}, {"end", 3}}}};
    struct Case {
        const Json* v;
        const char* id;
        Json want;
    };
    const Json flat = {{"p", {{"mark", "F"}}}, {"e", Json::object()}};
    const Json no_index = {{"riadky", Json::array({Json{{"mark", "A"}}})}};
    const Json absent;
    const Case cases[] = {{&compact, "p", {{"mark", "B"}}}, {&compact, "q", {{"mark", "B"}}}, {&compact, "big", Json::object()},
                          {&compact, "neg", Json::object()}, {&compact, "end", Json::object()}, {&compact, "zz", Json::object()},
                          {&flat, "p", {{"mark", "F"}}},  {&flat, "e", Json::object()},     {&flat, "x", Json::object()},
                          {&no_index, "p", Json::object()}, {&absent, "p", Json::object()}};
    for (const auto& c : cases) {
        EXPECT_EQ(m3::riadok_vlastnosti(*c.v, c.id), c.want) << c.id;
        EXPECT_EQ(m3::IndexVlastnosti(*c.v).riadok(c.id), c.want) << c.id;
    }
    // The row is the stored one, shared by both ids.
    EXPECT_EQ(&m3::riadok_vlastnosti(compact, "p"), &m3::riadok_vlastnosti(compact, "q"));
}

// --- load entry --------------------------------------------------------------

TEST(Model3dLoad, ExtensionDecidesTheReader) {
    QTemporaryDir tmp;
    for (const char* n : {"model.IFC", "model.ifczip", "drawing.dwg", "model", "a.b.Stp"})
        base::atomic_write(tmp.filePath(n), "x");
    QStringList seen;
    m3::nastav_nacitavac_ifc([&](const QString& p, const QString& q, const m3::Priebeh&, const m3::Zrusit&, bool h, bool s) {
        seen << QStringLiteral("%1|%2|%3|%4").arg(QFileInfo(p).fileName(), q).arg(h).arg(s);
        return m3::Model3D{};
    });
    m3::nacitaj(tmp.filePath("model.IFC"), "jemna", {}, {}, false, true);
    m3::nacitaj(tmp.filePath("model.ifczip"));
    EXPECT_EQ(seen, (QStringList{"model.IFC|jemna|0|1", "model.ifczip|hruba|1|0"}));
    m3::nastav_nacitavac_ifc({});

    auto message = [&](const QString& path) -> std::string {
        try {
            m3::nacitaj(path);
        } catch (const base::Error& e) {
            return e.type_name() + ": " + e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message(tmp.filePath("drawing.dwg")), "ValueError: unsupported file type: .dwg");
    EXPECT_EQ(message(tmp.filePath("model")), "ValueError: unsupported file type: ");
    EXPECT_EQ(message(tmp.path()), "FileNotFoundError: " + tmp.path().toStdString() + ": a folder");
    EXPECT_EQ(message(tmp.filePath("missing.stp")),
              "FileNotFoundError: " + tmp.filePath("missing.stp").toStdString() + ": no such file");
    // A .Stp goes to the STEP reader, which refuses this content, cut off
    // before its closing line.
    EXPECT_EQ(message(tmp.filePath("a.b.Stp")),
              "RuntimeError: cannot read STEP " + tmp.filePath("a.b.Stp").toStdString() +
                  ": the file ends before its closing line END-ISO-10303-21; (cut off?)");
}

m3::Model3D jeden_trojuholnik() {
    m3::Model3D m;
    m3::Produkt p;
    p.key = "P1";
    p.meno = "T";
    p.verts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    p.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    p.indices = {0, 1, 2};
    p.pocet_trojuholnikov = 1;
    m.produkty.uloz(p);
    m.instancie.push_back(Json{{"id", "a"}, {"meno", "a"}, {"typ", "diel"}, {"produkt", "P1"}, {"matrix", m3::matica_json(m3::jednotkova())}});
    return m;
}

TEST(Model3dLoad, SaveGlbCopiesOrWrites) {
    QTemporaryDir tmp;
    m3::Model3D m = jeden_trojuholnik();
    const QString first = tmp.filePath("model.glb");
    m3::uloz_glb(m, first);
    ASSERT_EQ(m.glb_cesta, first);
    const QByteArray bytes = base::read_bytes(first);
    const QDateTime when = QFileInfo(first).lastModified();

    // The same file under another spelling: nothing is written.
    QDir().mkpath(tmp.filePath("a"));
    QFile(first).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m3::uloz_glb(m, tmp.filePath("a/../model.glb"));
    EXPECT_EQ(QFileInfo(first).lastModified(), when);

    // Elsewhere: a copy with the source's time stamp; glb_cesta stays.
    m3::uloz_glb(m, tmp.filePath("out/deep/copy.glb"));
    EXPECT_EQ(base::read_bytes(tmp.filePath("out/deep/copy.glb")), bytes);
    EXPECT_EQ(QFileInfo(tmp.filePath("out/deep/copy.glb")).lastModified(), when);
    EXPECT_EQ(m.glb_cesta, first);

    // The file held by glb_cesta is gone: a fresh record writes anew...
    QFile::remove(first);
    m3::uloz_glb(m, tmp.filePath("again.glb"));
    EXPECT_EQ(m.glb_cesta, tmp.filePath("again.glb"));
    EXPECT_EQ(base::read_bytes(tmp.filePath("again.glb")), bytes);
    // ...but a record read from the cache has no geometry to write.
    m3::Model3D cached;
    cached.z_cache = true;
    cached.glb_cesta = tmp.filePath("gone.glb");
    EXPECT_THROW(m3::uloz_glb(cached, tmp.filePath("x.glb")), base::ValueError);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("x.glb")));
}

}  // namespace
