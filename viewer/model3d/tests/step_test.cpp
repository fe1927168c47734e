/*
 * Builds small CAD documents in memory, converts them to a Model3D and compares the result with
 * numbers worked out by hand. Most cases go through one helper that brings the document up to date
 * before conversion, an order the file case has to keep by itself before it writes. Parts,
 * instances and tree nodes are tied together by path ids such as "A/B#1", and products by a key
 * made from the shape's label. Boxes are in CAD axes and millimetres, meshes and matrices in glTF
 * axes and metres, so expected values change form between the two. The last case writes a real
 * STEP file and reads it back, whole and altered.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <BRep_Builder.hxx>

#include <QTemporaryDir>

#include "base/files.hpp"
#include "support.hpp"
#include "viewer/model3d/step.hpp"

namespace m3 = viewer::model3d;
using base::Json;
using m3dtest::Dokument;

namespace {

// The defaults are the coarse preset, no progress callback, no cancel query and edges on, so a
// test names just what it varies.
m3::Model3D nacitaj(Dokument& d, const QString& kvalita = "hruba", const m3::Priebeh& p = {}, const m3::Zrusit& z = {},
                    bool hrany = true) {
    d.aktualizuj();
    return m3::model_z_dokumentu(d.doc, "model.stp", kvalita, p, z, hrany);
}

// Reads one level: the children of a tree node have to be passed in separately.
std::vector<std::string> ids(const Json& records) {
    std::vector<std::string> out;
    for (const Json& r : records) out.push_back(r["id"].get<std::string>());
    return out;
}

TEST(Model3dStep, RepeatedPartsShareOneProduct) {
    Dokument d;
    const TDF_Label part = d.tvar(m3dtest::kvader(100, 50, 10), "B");
    const TDF_Label a = d.zostava("A");
    for (int i = 0; i < 3; ++i) d.komponent(a, part, m3dtest::posun(0, 100.0 * i, 0));
    std::vector<std::pair<int, int>> progress;
    // Progress counts products, not placements: three copies of one part report a single step, (1,
    // 1).
    const m3::Model3D m = nacitaj(d, "hruba", [&](int h, int s) { progress.emplace_back(h, s); });
    EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"A/B", "A/B#1", "A/B#2"}));
    EXPECT_EQ(ids(m.instancie), ids(m.diely));
    ASSERT_EQ(m.produkty.size(), 1u);
    const std::string key = "P" + std::to_string(part.Tag());
    EXPECT_EQ(m.produkty.begin()->key, key);
    EXPECT_EQ(m.produkty.begin()->meno, "B");
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
    for (const Json& d : m.diely) {
        EXPECT_EQ(d["produkt"], key);
        EXPECT_EQ(d["rodic"], "A");
        EXPECT_EQ(d["zostava"], "A");
        EXPECT_EQ(d["trojuholniky"], 12);
    }
    // The mesh of 12 triangles is stored once, but the total counts it for each placement: 3 × 12
    // = 36.
    EXPECT_EQ(m3::pocet_trojuholnikov(m), 36);
    // Model box (0, 0, 0)-(100, 250, 10): offset (50, 125, 0).
    EXPECT_EQ(m.offset_mm, (m3::Vec3{50, 125, 0}));
    // The third copy covers y = 200 to 250; less the offset of 125 it starts at 75.
    EXPECT_EQ(m.diely[2]["bbox_min_mm"], Json::parse("[-50.0, 75.0, 0.0]"));
    // The third copy sits 200 mm along CAD Y, i.e. 0.2 m along -Z in glTF, less the offset.
    const m3::Mat4 n = m3::matica_z_json(m.instancie[2]["matrix"]);
    EXPECT_NEAR(n[3], -0.05, 1e-12);
    EXPECT_NEAR(n[7], 0.0, 1e-12);
    EXPECT_NEAR(n[11], -(200 - 125) * 0.001, 1e-12);
    // Tree: the assembly with its three part nodes.
    const Json& top = m.strom["deti"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["id"], "A");
    EXPECT_EQ(top[0]["typ"], "zostava");
    EXPECT_TRUE(top[0]["rodic"].is_null());
    EXPECT_EQ(ids(top[0]["deti"]), (std::vector<std::string>{"A/B", "A/B#1", "A/B#2"}));
    // Each instance is listed with one shared property row (equal boxes).
    EXPECT_EQ(m.vlastnosti["riadky"].size(), 1u);
    // The row has the assembly in it but neither id nor position, which is why three copies can
    // share it.
    EXPECT_EQ(m.vlastnosti["riadky"][0],
              Json::parse(R"({"mark": "B", "meno": "B", "druh": "profil", "dlzka": 100.0, "sirka": 50.0, "vyska": 10.0, "zostava": "A"})"));
}

TEST(Model3dStep, RepeatedSubAssemblyNumbersItsParts) {
    Dokument d;
    const TDF_Label p = d.tvar(m3dtest::kvader(10, 10, 10), "P");
    const TDF_Label s = d.zostava("S");
    d.komponent(s, p, gp_Trsf());
    const TDF_Label a = d.zostava("A");
    d.komponent(a, s, gp_Trsf());
    d.komponent(a, s, m3dtest::posun(0, 0, 50));
    const m3::Model3D m = nacitaj(d);
    // The second copy of S yields the path "A/S/P" again, and the number goes to the end of the
    // part's id, not into the middle of the path.
    EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"A/S/P", "A/S/P#1"}));
    EXPECT_EQ(m.diely[0]["rodic"], "A/S");
    // The part record points to the numbered copy, so here the parent can be told apart from that
    // of the first part.
    EXPECT_EQ(m.diely[1]["rodic"], "A/S#1");
    EXPECT_EQ(m.diely[1]["zostava"], "A/S#1");
    const Json& copies = m.strom["deti"][0]["deti"];
    EXPECT_EQ(ids(copies), (std::vector<std::string>{"A/S", "A/S#1"}));
    EXPECT_EQ(copies[1]["rodic"], "A");
    // The second copy's part node records the path, not the copy's id.
    EXPECT_EQ(copies[1]["deti"][0]["id"], "A/S/P#1");
    // This differs from `rodic` of the same part in `diely`, which is "A/S#1". To find the copy a
    // part belongs to, use the part record or the node's position in the tree.
    EXPECT_EQ(copies[1]["deti"][0]["rodic"], "A/S");
    EXPECT_EQ(m.diely[1]["bbox_min_mm"][2], 50.0);
}

TEST(Model3dStep, NamesFallBackAndRepeatsGetNumbers) {
    Dokument d;
    const TDF_Label unnamed = d.tvar(m3dtest::kvader(1, 1, 1), nullptr);
    const TDF_Label named = d.tvar(m3dtest::kvader(2, 2, 2), "Part");
    const TDF_Label a = d.zostava("A");
    d.komponent(a, unnamed, gp_Trsf());
    d.komponent(a, named, gp_Trsf(), "Occurrence");
    d.komponent(a, named, gp_Trsf());
    d.tvar(m3dtest::kvader(3, 3, 3), "X");
    d.tvar(m3dtest::kvader(4, 4, 4), "X");
    const m3::Model3D m = nacitaj(d);
    // The name of the occurrence goes before that of the part, so one part appears as "Occurrence"
    // and "Part" without a number. A shape with no name becomes "?". Free shapes take part in the
    // numbering too.
    EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"A/?", "A/Occurrence", "A/Part", "X", "X#1"}));
    EXPECT_EQ(m.produkty.begin()->meno, "?");
    // A free part: its own assembly, no parent, identity placement.
    EXPECT_TRUE(m.diely[3]["rodic"].is_null());
    EXPECT_EQ(m.diely[3]["zostava"], "X");
    EXPECT_TRUE(m.strom["deti"][1]["rodic"].is_null());
    // Products follow shapes, not names: "Part" is used twice and counts once, while the two
    // shapes called "X" stay separate.
    EXPECT_EQ(m.produkty.size(), 4u);
}

TEST(Model3dStep, OffsetCentresInPlanAndStandsOnZero) {
    Dokument d;
    d.tvar(BRepPrimAPI_MakeBox(gp_Pnt(-10, 0, 5), 40, 20, 100).Shape(), "HEA200");
    d.tvar(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 5), 1, 1, 1).Shape(), "PL 10x200");
    const m3::Model3D m = nacitaj(d);
    // The boxes together cover x = -10 to 30, y = 0 to 20 and z = 5 to 105. The offset is the
    // middle in X and Y, but the lowest point in Z.
    EXPECT_EQ(m.offset_mm, (m3::Vec3{10, 10, 5}));
    EXPECT_EQ(m.bbox_min_mm, (m3::Vec3{-20, -10, 0}));
    EXPECT_EQ(m.bbox_max_mm, (m3::Vec3{20, 10, 100}));
    const m3::Mat4 n = m3::matica_z_json(m.instancie[0]["matrix"]);
    // The placement is the identity, so just the offset remains: (-10, -10, -5) mm turns into
    // (-0.01, -0.005, 0.01) m in glTF axes.
    EXPECT_NEAR(n[3], -0.01, 1e-15);
    EXPECT_NEAR(n[7], -0.005, 1e-15);
    EXPECT_NEAR(n[11], 0.01, 1e-15);
    EXPECT_EQ(m.diely[0]["druh"], "profil");
    // By its shape this is a cube of 1 mm, so it is the name "PL 10x200" that makes it a plate.
    EXPECT_EQ(m.diely[1]["druh"], "plech");
    EXPECT_EQ(m.instancie[1]["druh"], "plech");
    // Vertices stay product-local, turned into glTF axes and metres:
    // the corner (30, 20, 105) mm is (0.03, 0.105, -0.02) m.
    const m3::Produkt& p = *m.produkty.begin();
    // The order of the vertices is up to the mesher, so the corner is searched for and not read at
    // a fixed index.
    bool found = false;
    for (std::size_t i = 0; i < p.verts.size(); i += 3)
        if (p.verts[i] == 0.03f && p.verts[i + 1] == 0.105f && p.verts[i + 2] == -0.02f) found = true;
    EXPECT_TRUE(found);
    // Unlike the vertices, the local box stays in CAD axes and millimetres.
    EXPECT_EQ(p.bbox_min_local, (m3::Vec3{-10, 0, 5}));
    for (std::size_t i = 0; i < p.normals.size(); i += 3)
        EXPECT_NEAR(p.normals[i] * p.normals[i] + p.normals[i + 1] * p.normals[i + 1] + p.normals[i + 2] * p.normals[i + 2], 1.0, 1e-6);
    EXPECT_TRUE(m.casy.contains("siet_s") && m.casy.contains("hrany_s") && m.casy.contains("celkom_s"));
}

TEST(Model3dStep, ProductWithoutMeshIsReportedAndLeftOut) {
    Dokument d;
    // An edge has no faces, so there is nothing to triangulate.
    const TDF_Label wire = d.tvar(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(5, 0, 0)).Edge(), "Drôt");
    const TDF_Label box = d.tvar(m3dtest::kvader(5, 5, 5), "Kocka");
    const TDF_Label a = d.zostava("A");
    d.komponent(a, wire, gp_Trsf());
    d.komponent(a, box, gp_Trsf());
    std::vector<std::pair<int, int>> progress;
    const m3::Model3D m = nacitaj(d, "hruba", [&](int h, int s) {
        progress.emplace_back(h, s);
        // An exception from the progress callback must not end the conversion: both steps are
        // still reported and the box is still converted.
        throw std::runtime_error("the progress display fails");
    });
    // The product that fails counts as a finished step, so the progress reaches its total.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(m.nekompletny);
    EXPECT_EQ(m.chyby, QStringList{QStringLiteral("Drôt (P%1): sieť sa nepodarilo vytvoriť").arg(wire.Tag())});
    EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"A/Kocka"}));
    EXPECT_EQ(ids(m.instancie), (std::vector<std::string>{"A/Kocka"}));
    EXPECT_EQ(m.produkty.size(), 1u);
    EXPECT_EQ(m.vlastnosti["podla_id"].size(), 1u);
    // The tree is the exception: it keeps the node of the part that has no record, so code that
    // goes from a node to its part must expect to find none.
    EXPECT_EQ(ids(m.strom["deti"][0]["deti"]), (std::vector<std::string>{"A/Drôt", "A/Kocka"}));
}

TEST(Model3dStep, CancelStopsBeforeTheNextProduct) {
    auto build = [](Dokument& d) {
        const TDF_Label a = d.zostava("A");
        // The sizes differ so that the model's box tells which parts were meshed.
        for (int i = 1; i <= 3; ++i) d.komponent(a, d.tvar(m3dtest::kvader(i, i, i), ("K" + std::to_string(i)).c_str()), gp_Trsf());
    };
    {
        Dokument d;
        build(d);
        const m3::Model3D m = nacitaj(d, "hruba", {}, [] { return true; });
        EXPECT_TRUE(m.zrusene);
        // A cancelled model is not an incomplete one: the two flags are separate.
        EXPECT_FALSE(m.nekompletny);
        EXPECT_TRUE(m.produkty.empty());
        EXPECT_TRUE(m.diely.empty());
        // With no product done, the tree is reset to a bare root, unlike the partial result below.
        EXPECT_EQ(m.strom, m3::novy_koren());
        EXPECT_FALSE(m.casy.contains("celkom_s"));
        EXPECT_TRUE(m.casy.contains("siet_s"));
    }
    {
        Dokument d;
        build(d);
        int asked = 0;
        const m3::Model3D m = nacitaj(d, "hruba", {}, [&] { return ++asked > 2; });
        // The query comes once before each product, and not again after it has answered yes: the
        // third call stops K3.
        EXPECT_EQ(asked, 3);
        EXPECT_TRUE(m.zrusene);
        EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"A/K1", "A/K2"}));
        // K3 would reach 3 mm; the box is made from the finished parts K1 and K2 alone.
        EXPECT_EQ(m.bbox_max_mm[2], 2.0);
        // The tree keeps every walked node.
        EXPECT_EQ(m.strom["deti"][0]["deti"].size(), 3u);
    }
    {
        Dokument empty;
        const m3::Model3D m = nacitaj(empty);
        EXPECT_FALSE(m.zrusene);
        EXPECT_FALSE(m.nekompletny);
        EXPECT_TRUE(m.chyby.isEmpty());
        EXPECT_EQ(m.offset_mm, (m3::Vec3{0, 0, 0}));
        EXPECT_EQ(m.strom, m3::novy_koren());
    }
}

TEST(Model3dStep, QualityPresetsAndEdges) {
    auto triangles = [](const QString& kvalita, bool hrany = true) {
        // A new document for each run: the kernel keeps a triangulation on the shape itself, so a
        // shared shape could carry the mesh of one preset into the next.
        Dokument d;
        d.tvar(BRepPrimAPI_MakeCylinder(50, 100).Shape(), "Tube");
        return nacitaj(d, kvalita, {}, {}, hrany);
    };
    const m3::Model3D coarse = triangles("hruba");
    const m3::Model3D fine = triangles("jemna");
    const m3::Model3D other = triangles("stredna");
    const m3::Model3D upper = triangles("HRUBA");
    EXPECT_GT(fine.produkty.begin()->pocet_trojuholnikov, coarse.produkty.begin()->pocet_trojuholnikov);
    // An unknown preset name gets the coarse deviations, and names are matched with their case:
    // "HRUBA" is unknown as well. The model still records the name it was given.
    EXPECT_EQ(other.produkty.begin()->pocet_trojuholnikov, coarse.produkty.begin()->pocet_trojuholnikov);
    EXPECT_EQ(upper.produkty.begin()->pocet_trojuholnikov, coarse.produkty.begin()->pocet_trojuholnikov);
    EXPECT_EQ(other.kvalita, "stredna");
    EXPECT_EQ(m3::odchylky("jemna"), (std::pair<double, double>{0.1, 0.2}));
    EXPECT_EQ(m3::odchylky(""), (std::pair<double, double>{1.0, 0.5}));

    // Circles go into glTF axes and metres: the top circle of the cylinder
    // (centre (0, 0, 100) mm, axis Z) is (0, 0.1, 0) with axis (0, 1, 0).
    const m3::Produkt& p = *coarse.produkty.begin();
    // The rims of the top and the bottom. Each entry holds the centre at 0 to 2, the axis at 3 to
    // 5 and the radius at 6.
    ASSERT_EQ(p.kruhy.size(), 2u);
    bool top = false;
    for (const auto& k : p.kruhy) {
        EXPECT_DOUBLE_EQ(k[6], 0.05);
        // The absolute value is used because the axis of a rim may point either way.
        EXPECT_NEAR(std::fabs(k[4]), 1.0, 1e-12);
        if (std::fabs(k[1] - 0.1) < 1e-12 && k[0] == 0.0 && k[2] == 0.0) top = true;
    }
    EXPECT_TRUE(top);
    EXPECT_FALSE(p.hrany.empty());
    const m3::Model3D bare = triangles("hruba", false);
    // Switching the edges off leaves out the circles as well.
    EXPECT_TRUE(bare.produkty.begin()->hrany.empty());
    EXPECT_TRUE(bare.produkty.begin()->kruhy.empty());
}

TEST(Model3dStep, FileRoundTripKeepsNamesAndPlacements) {
    Dokument d;
    const TDF_Label plate = d.tvar(m3dtest::plech_s_dierami(300, 200, 12, {{50, 50}, {250, 150}}, 11), "PL 12x200");
    const TDF_Label beam = d.tvar(m3dtest::kvader(2000, 200, 300), "HEB300 Nosník");
    const TDF_Label a = d.zostava("Rám");
    // Exporters name the occurrences; unnamed ones come back numbered. (The
    // kernel's writer leaves out the name of an occurrence that is not moved.)
    d.komponent(a, beam, m3dtest::posun(12, 0, 0), "HEB300 Nosník");
    d.komponent(a, plate, m3dtest::posun(0, 0, 0.5), "PL 12x200");
    d.komponent(a, plate, m3dtest::posun(2012, 0, 0), "PL 12x200");
    d.aktualizuj();
    QTemporaryDir tmp;
    const QString path = tmp.filePath("ram.step");
    STEPCAFControl_Writer writer;
    ASSERT_TRUE(writer.Transfer(d.doc, STEPControl_AsIs));
    ASSERT_EQ(writer.Write(path.toUtf8().constData()), IFSelect_RetDone);

    const m3::Model3D m = m3::nacitaj_step(path, "hruba", {}, {}, true);
    EXPECT_EQ(m.zdroj, path);
    EXPECT_EQ(ids(m.diely), (std::vector<std::string>{"Rám/HEB300 Nosník", "Rám/PL 12x200", "Rám/PL 12x200#1"}));
    // Products come in the order of their first use in the assembly: the plate was added to the
    // document first, but the beam is placed first.
    EXPECT_EQ(m.produkty.begin()->meno, "HEB300 Nosník");
    EXPECT_EQ(m.produkty.size(), 2u);
    EXPECT_EQ(m.diely[1]["druh"], "plech");
    // The beam reaches from 12 to 2012 and the plates cover 0 to 300 and 2012 to 2312, so the
    // whole length is 2312.
    EXPECT_NEAR(m.bbox_max_mm[0] - m.bbox_min_mm[0], 2312.0, 1e-6);
    EXPECT_NEAR(m.bbox_max_mm[2], 300.0, 1e-6);
    // Two holes with a rim on each face of the plate: 2 × 2 = 4 circles.
    EXPECT_EQ(m.produkty.najdi(m.diely[1]["produkt"].get<std::string>())->kruhy.size(), 4u);

    // A UTF-8 byte-order mark before the first line is passed over: the same
    // model. A UTF-16 text is refused as what it is.
    const QByteArray text = base::read_bytes(path);
    const QString bom8 = tmp.filePath("ram_utf8.step");
    base::atomic_write(bom8, "\xEF\xBB\xBF" + text);
    const m3::Model3D m8 = m3::nacitaj_step(bom8, "hruba", {}, {}, true);
    EXPECT_EQ(ids(m8.diely), ids(m.diely));
    EXPECT_EQ(m8.bbox_max_mm, m.bbox_max_mm);
    EXPECT_EQ(m8.bbox_min_mm, m.bbox_min_mm);
    const QString bom16 = tmp.filePath("ram_utf16.step");
    QByteArray wide("\xFF\xFE");
    // Little-endian UTF-16 of a plain ASCII text is each byte followed by a zero byte. The zero is
    // added with an explicit length because a C string would end at it.
    for (const char c : text) wide += QByteArray(1, c) + QByteArray(1, '\0');
    base::atomic_write(bom16, wide);
    try {
        (void)m3::nacitaj_step(bom16, "hruba", {}, {}, true);
        ADD_FAILURE() << "a UTF-16 text was read";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "cannot read STEP " + bom16 + ": the file is UTF-16 text, a STEP file is 8-bit text");
    }
    // A coordinate that is no number ("1.2.3", which the kernel's parser
    // reads as 1.2) is refused naming its instance, as the converter
    // refuses it.
    QString damaged = QString::fromLatin1(text);
    // Group 1 is the number of the instance, expected in the message; group 2 is its first
    // coordinate, the part that is replaced.
    const QRegularExpressionMatch point =
        QRegularExpression(QStringLiteral("#(\\d+) = CARTESIAN_POINT\\('[^']*',\\(([^,]+),")).match(damaged);
    ASSERT_TRUE(point.hasMatch());
    damaged.replace(point.capturedStart(2), point.capturedLength(2), QStringLiteral("1.2.3"));
    const QString bad = tmp.filePath("ram_1.2.3.step");
    base::atomic_write(bad, damaged.toLatin1());
    try {
        (void)m3::nacitaj_step(bad, "hruba", {}, {}, true);
        ADD_FAILURE() << "a coordinate 1.2.3 was read";
    } catch (const std::exception& e) {
        // Just the start is compared, since the message goes on to quote the instance, whose
        // remaining text depends on the writer.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            "cannot read STEP " + bad + ": instance #" + point.captured(1) + ": the value '1.2.3' is no number, in #" +
            point.captured(1) + "=CARTESIAN_POINT("))
            << e.what();
    }
}

}  // namespace
