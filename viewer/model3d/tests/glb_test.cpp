#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "support.hpp"
#include "viewer/model3d/glb.hpp"

namespace m3 = viewer::model3d;
using base::Json;

namespace {

m3::Produkt produkt(const std::string& key, std::size_t n_verts, std::vector<std::uint32_t> idx, std::vector<float> edges = {}) {
    m3::Produkt p;
    p.key = key;
    p.meno = key;
    p.verts.resize(3 * n_verts);
    for (std::size_t i = 0; i < n_verts; ++i) {
        p.verts[3 * i] = static_cast<float>(i) * 0.1f;
        p.verts[3 * i + 1] = -static_cast<float>(i % 7);
        p.verts[3 * i + 2] = 0.5f;
    }
    p.normals.assign(3 * n_verts, 0.0f);
    for (std::size_t i = 0; i < n_verts; ++i) p.normals[3 * i + 2] = 1.0f;
    p.indices = std::move(idx);
    p.hrany = std::move(edges);
    p.pocet_trojuholnikov = static_cast<long long>(p.indices.size() / 3);
    return p;
}

Json instancia(const std::string& id, const std::string& prod, const m3::Mat4& m = m3::jednotkova()) {
    return Json{{"id", id}, {"meno", id}, {"typ", "diel"}, {"produkt", prod}, {"matrix", m3::matica_json(m)}};
}

m3dtest::Glb zapis_a_citaj(const m3::Model3D& m, bool hrany = true) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.glb");
    const long long total = m3::zapis_glb(path, m, hrany);
    const QByteArray bytes = base::read_bytes(path);
    EXPECT_EQ(total, bytes.size());
    return m3dtest::citaj_glb(bytes);
}

TEST(Model3dGlb, DocumentLayoutAndMaterials) {
    m3::Model3D m;
    m.offset_mm = {10.0, -2.5, 3.0};
    m.produkty.uloz(produkt("P1", 3, {0, 1, 2}, {0, 0, 0, 1, 0, 0}));
    m.instancie.push_back(instancia("A/B", "P1"));
    const auto g = zapis_a_citaj(m);
    // Keys and their order are what the page's loader and other tools read.
    std::vector<std::string> keys;
    for (auto it = g.doc.begin(); it != g.doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"asset", "scene", "scenes", "nodes", "meshes", "materials", "accessors",
                                              "bufferViews", "buffers"}));
    const std::string head =
        R"({"asset":{"version":"2.0","generator":"Velbrant model3d","extras":{"offset_mm":[10.0,-2.5,3.0],"verzia":"9"}},"scene":0,"scenes":[{"nodes":[0]}],)";
    EXPECT_EQ(g.json_text.substr(0, head.size()), head);
    EXPECT_NE(g.json_text.find(R"("nodes":[{"name":"A/B","mesh":0,"extras":{"id":"A/B","meno":"A/B","typ":"diel","produkt":"P1"}}])"),
              std::string::npos);
    EXPECT_NE(g.json_text.find(R"({"name":"vlb3d_hrany","pbrMetallicRoughness":{"baseColorFactor":[0.0,0.0,0.0,1.0],"metallicFactor":0.0,"roughnessFactor":1.0}})"),
              std::string::npos);
    const Json& part = g.doc["materials"][1];
    EXPECT_EQ(part["name"], "vlb3d_diel");
    EXPECT_NEAR(part["pbrMetallicRoughness"]["baseColorFactor"][0].get<double>(), 0.477000, 5e-7);
    EXPECT_NEAR(part["pbrMetallicRoughness"]["baseColorFactor"][1].get<double>(), 0.522522, 5e-7);
    EXPECT_NEAR(part["pbrMetallicRoughness"]["baseColorFactor"][2].get<double>(), 0.570482, 5e-7);
    EXPECT_EQ(part["pbrMetallicRoughness"]["metallicFactor"], 0.15);
    EXPECT_EQ(part["pbrMetallicRoughness"]["roughnessFactor"], 0.55);
    EXPECT_EQ(g.doc["meshes"][0]["primitives"],
              Json::parse(R"([{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":1,"mode":4},
                              {"attributes":{"POSITION":3},"material":0,"mode":1}])"));
    // Two views, shared: every point (positions, normals, edge points), then
    // every index; each accessor finds its data by its offset in its view.
    EXPECT_EQ(g.doc["bufferViews"], Json::parse(R"([{"buffer":0,"byteOffset":0,"byteLength":96,"byteStride":12,"target":34962},
                                                    {"buffer":0,"byteOffset":96,"byteLength":8,"target":34963}])"));
    // The two padding bytes after the six index bytes are zeros.
    EXPECT_EQ(g.bin.size(), 104u);
    EXPECT_EQ(g.bin.substr(102, 2), std::string(2, '\0'));
    EXPECT_EQ(g.doc["accessors"][1], Json::parse(R"({"bufferView":0,"byteOffset":36,"componentType":5126,"count":3,"type":"VEC3"})"));
    EXPECT_EQ(g.doc["accessors"][2], Json::parse(R"({"bufferView":1,"byteOffset":0,"componentType":5123,"count":3,"type":"SCALAR"})"));
    EXPECT_EQ(g.doc["accessors"][3]["byteOffset"], 72);
    // Edge points carry bounds too.
    EXPECT_EQ(g.doc["accessors"][3]["min"], Json::parse("[0.0,0.0,0.0]"));
    EXPECT_EQ(g.doc["accessors"][3]["max"], Json::parse("[1.0,0.0,0.0]"));
    EXPECT_EQ(g.doc["accessors"][0]["min"][0].get<double>(), 0.0);
    EXPECT_EQ(g.doc["accessors"][0]["max"][0].get<double>(), static_cast<double>(0.2f));
}

// A node carries, of its part record, the members the page draws by (those
// present), so the page needs no sidecar before its first frame; a node
// without a record carries none. The CRC the writer reports is the file's.
TEST(Model3dGlb, NodesCarryThePagesPartRecords) {
    m3::Model3D m;
    m.produkty.uloz(produkt("P1", 3, {0, 1, 2}));
    m.instancie.push_back(instancia("A", "P1"));
    m.instancie.push_back(instancia("B", "P1"));
    m.diely = Json::array({Json{{"id", "A"}, {"mark", "P1"}, {"typ", "IfcPlate"}, {"druh", "plech"},
                                {"profil", "REC400x400"}, {"profil_rodina", "PL"}, {"material", "S235"},
                                {"dlzka", 400.0}},
                           Json{{"id", "C"}, {"profil", "HEA200"}}});
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.glb");
    std::uint32_t crc = 1;
    m3::zapis_glb(path, m, true, &crc);
    const QByteArray bytes = base::read_bytes(path);
    EXPECT_EQ(crc, m3::crc32_pridaj(0, bytes.constData(), static_cast<std::size_t>(bytes.size())));
    EXPECT_EQ(m3::crc32_pridaj(0, "123456789", 9), 0xCBF43926u);
    const auto g = m3dtest::citaj_glb(bytes);
    ASSERT_EQ(g.doc["nodes"].size(), 2u);
    EXPECT_EQ(g.doc["nodes"][0]["extras"]["zaznam"],
              Json::parse(R"({"typ":"IfcPlate","druh":"plech","profil":"REC400x400","profil_rodina":"PL","material":"S235"})"));
    EXPECT_FALSE(g.doc["nodes"][1]["extras"].contains("zaznam"));
}

// The stand-in: one unit box, and per instance of a product with points a
// node whose matrix lays the box over its product's bounds in the
// instance's frame: each corner of the box lands on the corner of the
// product's bounds (computed here from its points) as the instance's matrix
// places it (to 1e-5). A flat product keeps a sliver; the node holds only
// what the page reads, its record members as an index into the file's table
// of them; a product without points has no node.
TEST(Model3dGlb, StandInBoxesOverEachPart) {
    m3::Model3D m;
    m.offset_mm = {1.0, 2.0, 3.0};
    m3::Produkt p = produkt("P1", 60, {0, 1, 2});  // x 0 .. 5.9, y -6 .. 0, z 0.5
    m.produkty.uloz(p);
    m3::Produkt q = produkt("P2", 4, {0, 1, 2});
    for (std::size_t i = 0; i < 4; ++i) q.verts[3 * i + 2] = static_cast<float>(i);
    m.produkty.uloz(q);
    m3::Mat4 r = m3::jednotkova();
    // A quarter turn about z and a shift.
    r[0] = 0, r[1] = -1, r[4] = 1, r[5] = 0, r[3] = 10, r[7] = 20, r[11] = 30;
    m.instancie.push_back(instancia("A", "P1"));
    m.instancie.push_back(instancia("B", "P1", r));
    m.instancie.push_back(instancia("C", "P2", r));
    m.diely = Json::array({Json{{"id", "B"}, {"typ", "IfcBeam"}, {"profil", "IPE200"}, {"dlzka", 400.0}},
                           Json{{"id", "C"}, {"typ", "IfcBeam"}, {"profil", "IPE200"}, {"dlzka", 600.0}}});
    QTemporaryDir tmp;
    const QString cesta = tmp.filePath("m.nahlad.glb");
    m3::zapis_nahlad_glb(cesta, m);
    const auto g = m3dtest::citaj_glb(base::read_bytes(cesta));
    ASSERT_EQ(g.doc["meshes"].size(), 1u);
    ASSERT_EQ(g.doc["nodes"].size(), 3u);
    EXPECT_EQ(g.doc["asset"]["extras"]["offset_mm"], Json::parse("[1.0,2.0,3.0]"));
    for (const Json& n : g.doc["nodes"]) {
        EXPECT_FALSE(n.contains("name"));
        EXPECT_FALSE(n["extras"].contains("meno"));
        EXPECT_FALSE(n["extras"].contains("produkt"));
    }
    // The record members the page draws by, once for the two parts that
    // share them; the node's own type stays where the record's differs.
    EXPECT_EQ(g.doc["asset"]["extras"]["zaznamy"], Json::parse(R"([{"typ":"IfcBeam","profil":"IPE200"}])"));
    EXPECT_EQ(g.doc["nodes"][0]["extras"], Json::parse(R"({"id":"A","typ":"diel"})"));
    EXPECT_EQ(g.doc["nodes"][1]["extras"], Json::parse(R"({"id":"B","typ":"diel","z":0})"));
    EXPECT_EQ(g.doc["nodes"][2]["extras"], Json::parse(R"({"id":"C","typ":"diel","z":0})"));
    // The box's corner (u, v, w) of 0/1 through a node's column-major matrix.
    auto roh = [&](const Json& node, int u, int v, int w) {
        m3::Mat4 mm = m3::jednotkova();
        if (node.contains("matrix"))
            for (int c = 0; c < 4; ++c)
                for (int rr = 0; rr < 4; ++rr) mm[4 * rr + c] = node["matrix"][static_cast<std::size_t>(4 * c + rr)];
        const double b[3] = {double(u), double(v), double(w)};
        std::array<double, 3> out{};
        for (int k = 0; k < 3; ++k) out[k] = mm[4 * k] * b[0] + mm[4 * k + 1] * b[1] + mm[4 * k + 2] * b[2] + mm[4 * k + 3];
        return out;
    };
    // The product's bounds from its points, placed by the instance's matrix.
    auto ocakavany = [](const m3::Produkt& pr, const m3::Mat4& mm, int u, int v, int w) {
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (std::size_t i = 0; i < pr.verts.size(); i += 3)
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], double(pr.verts[i + k])), hi[k] = std::max(hi[k], double(pr.verts[i + k]));
        const double b[3] = {u ? hi[0] : lo[0], v ? hi[1] : lo[1], w ? hi[2] : lo[2]};
        std::array<double, 3> out{};
        for (int k = 0; k < 3; ++k) out[k] = mm[4 * k] * b[0] + mm[4 * k + 1] * b[1] + mm[4 * k + 2] * b[2] + mm[4 * k + 3];
        return out;
    };
    for (int u = 0; u < 2; ++u)
        for (int v = 0; v < 2; ++v) {
            // P1 is flat (z 0.5 only): its box keeps a sliver above it.
            const auto a = roh(g.doc["nodes"][0], u, v, 0), ea = ocakavany(p, m3::jednotkova(), u, v, 0);
            const auto b = roh(g.doc["nodes"][1], u, v, 0), eb = ocakavany(p, r, u, v, 0);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(a[k], ea[k], 5e-5);
                EXPECT_NEAR(b[k], eb[k], 5e-5);
            }
            const auto vyssi = roh(g.doc["nodes"][0], u, v, 1);
            EXPECT_GT(vyssi[2], 0.5);
            EXPECT_LT(vyssi[2], 0.5 + 0.01);
            for (int w = 0; w < 2; ++w) {
                const auto c = roh(g.doc["nodes"][2], u, v, w), ec = ocakavany(q, r, u, v, w);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], ec[k], 5e-5);
            }
        }
    // A product without points has no box; the rest are still written.
    m3::Model3D prazdny = m;
    m3::Produkt bez;
    bez.key = "P3";
    prazdny.produkty.uloz(bez);
    prazdny.instancie.push_back(instancia("D", "P3"));
    const m3::GlbObsah bez_bodov = m3::priprav_nahlad_glb(prazdny);
    EXPECT_EQ(Json::parse(bez_bodov.json)["nodes"].size(), 3u);
}

TEST(Model3dGlb, IndexWidthFollowsTheVertexCount) {
    struct Case {
        std::size_t verts;
        int component;
        std::size_t view_length;
    } cases[] = {{65535, 5123, 8}, {65536, 5125, 12}};
    for (const auto& c : cases) {
        m3::Model3D m;
        m.produkty.uloz(produkt("P", c.verts, {0, 1, static_cast<std::uint32_t>(c.verts - 1)}));
        const auto g = zapis_a_citaj(m);
        EXPECT_EQ(g.doc["accessors"][2]["componentType"], c.component) << c.verts;
        EXPECT_EQ(g.doc["bufferViews"][1]["byteLength"], c.view_length) << c.verts;
        EXPECT_EQ(g.doc["accessors"][1]["byteOffset"], 12 * c.verts);
        EXPECT_EQ(g.doc["bufferViews"][0]["byteLength"], 24 * c.verts);
    }
}

TEST(Model3dGlb, IdentityTolerance) {
    struct Case {
        int row, col;
        double value;
        bool matrix;
    } cases[] = {{0, 3, 1e-9, false},       {0, 3, 2e-9, true},       {0, 0, 1.0 + 1e-9 + 9e-6, false},
                 {1, 1, 1.0 + 2e-5, true}, {2, 0, -1e-9, false},     {3, 0, 1e-8, true}};
    for (const auto& c : cases) {
        m3::Model3D m;
        m.produkty.uloz(produkt("P", 3, {0, 1, 2}));
        m3::Mat4 mat = m3::jednotkova();
        mat[4 * c.row + c.col] = c.value;
        m.instancie.push_back(instancia("a", "P", mat));
        const auto g = zapis_a_citaj(m);
        EXPECT_EQ(g.doc["nodes"][0].contains("matrix"), c.matrix) << c.row << "," << c.col << " " << c.value;
    }
    // Column-major: a translation in the fourth column lands at 12, 13, 14.
    m3::Model3D m;
    m.produkty.uloz(produkt("P", 3, {0, 1, 2}));
    m3::Mat4 t = m3::jednotkova();
    t[3] = 1.5;
    t[7] = -2.0;
    t[11] = 0.25;
    t[1] = 0.5;  // row 0, column 1
    m.instancie.push_back(instancia("a", "P", t));
    m.instancie.push_back(instancia("b", "P"));
    const auto g = zapis_a_citaj(m);
    EXPECT_EQ(g.doc["nodes"][0]["matrix"],
              Json::parse("[1.0,0.0,0.0,0.0, 0.5,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 1.5,-2.0,0.25,1.0]"));
    EXPECT_EQ(g.doc["nodes"][1]["mesh"], 0);
    EXPECT_EQ(g.doc["scenes"][0]["nodes"], Json::parse("[0,1]"));
}

TEST(Model3dGlb, EdgesOffOrAbsentLeaveNoEdgeAccessor) {
    m3::Model3D m;
    m.produkty.uloz(produkt("A", 3, {0, 1, 2}, {0, 0, 0, 1, 1, 1}));
    m.produkty.uloz(produkt("B", 4, {0, 1, 2, 2, 3, 0}));  // no segments, and no instance
    m.instancie.push_back(instancia("x", "A"));
    auto g = zapis_a_citaj(m, false);
    EXPECT_EQ(g.doc["bufferViews"].size(), 2u);
    EXPECT_EQ(g.doc["accessors"].size(), 6u);
    EXPECT_EQ(g.doc["meshes"].size(), 2u);
    EXPECT_EQ(g.doc["meshes"][0]["primitives"].size(), 1u);
    // The second product's points follow the first one's.
    EXPECT_EQ(g.doc["accessors"][3]["byteOffset"], 72);
    g = zapis_a_citaj(m, true);
    EXPECT_EQ(g.doc["bufferViews"].size(), 2u);
    EXPECT_EQ(g.doc["accessors"].size(), 7u);
    EXPECT_EQ(g.doc["meshes"][1]["primitives"].size(), 1u);
    // A's edge points lie between A's normals and B's positions; B's
    // indices follow A's (6 bytes, padded to 8).
    EXPECT_EQ(g.doc["accessors"][3]["byteOffset"], 72);
    EXPECT_EQ(g.doc["accessors"][4]["byteOffset"], 96);
    EXPECT_EQ(g.doc["accessors"][4]["bufferView"], 0);
    EXPECT_EQ(g.doc["accessors"][6]["bufferView"], 1);
    EXPECT_EQ(g.doc["accessors"][6]["byteOffset"], 8);
}

TEST(Model3dGlb, TextIsAsciiWithLowerCaseEscapes) {
    m3::Model3D m;
    auto p = produkt("P", 3, {0, 1, 2});
    p.meno = "Plech č. 5";
    m.produkty.uloz(p);
    Json inst = instancia("Zostava/Nosník", "P");
    inst["meno"] = "Nosník Ž";
    m.instancie.push_back(inst);
    const auto g = zapis_a_citaj(m);
    EXPECT_NE(g.json_text.find(R"("name":"Plech \u010d. 5")"), std::string::npos);
    EXPECT_NE(g.json_text.find(R"("meno":"Nosn\u00edk \u017d")"), std::string::npos);
    EXPECT_EQ(g.doc["nodes"][0]["name"], "Zostava/Nosník");
}

TEST(Model3dGlb, EmptyModelHasAnEmptyBinaryChunk) {
    const auto g = zapis_a_citaj(m3::Model3D{});
    EXPECT_EQ(g.total, 28 + g.json_length);
    EXPECT_TRUE(g.bin.empty());
    EXPECT_EQ(g.doc["scenes"], Json::parse(R"([{"nodes":[]}])"));
    EXPECT_EQ(g.doc["buffers"], Json::parse(R"([{"byteLength":0}])"));
    for (const char* k : {"nodes", "meshes", "accessors", "bufferViews"}) EXPECT_TRUE(g.doc[k].empty()) << k;
    EXPECT_EQ(g.json_text.back() == ' ' || g.json_text.back() == '}', true);
}

TEST(Model3dGlb, BadInputFailsAndLeavesTheTarget) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.glb");
    base::atomic_write(path, "previous");
    auto fails = [&](m3::Model3D m) {
        EXPECT_ANY_THROW(m3::zapis_glb(path, m));
        EXPECT_EQ(base::read_bytes(path), QByteArray("previous"));
    };
    m3::Model3D missing_product;
    missing_product.produkty.uloz(produkt("P", 3, {0, 1, 2}));
    missing_product.instancie.push_back(instancia("a", "Q"));
    fails(missing_product);
    m3::Model3D no_matrix;
    no_matrix.produkty.uloz(produkt("P", 3, {0, 1, 2}));
    no_matrix.instancie.push_back(Json{{"id", "a"}, {"meno", "a"}, {"typ", "diel"}, {"produkt", "P"}});
    fails(no_matrix);
    m3::Model3D empty_product;
    empty_product.produkty.uloz(produkt("P", 0, {}));
    fails(empty_product);
    m3::Model3D bad_index;
    bad_index.produkty.uloz(produkt("P", 3, {0, 1, 3}));
    fails(bad_index);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"m.glb"});
}

TEST(Model3dGlb, LinearLight) {
    EXPECT_DOUBLE_EQ(m3::lin(0.04045), 0.04045 / 12.92);
    EXPECT_EQ(m3::lin(1.0), 1.0);
    EXPECT_EQ(m3::lin(0.0), 0.0);
    EXPECT_DOUBLE_EQ(m3::lin(0.5), std::pow((0.5 + 0.055) / 1.055, 2.4));
}

}  // namespace
