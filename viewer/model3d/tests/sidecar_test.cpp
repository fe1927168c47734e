#include <gtest/gtest.h>

#include <limits>

#include <QTemporaryDir>

#include "base/files.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace m3 = viewer::model3d;
using base::Json;

namespace {

m3::Model3D vzorovy_model() {
    m3::Model3D m;
    m.zdroj = "/data/Hala č.1.stp";
    m.kvalita = "jemna";
    m.offset_mm = {10.0, 10.0, 5.0};
    m.bbox_min_mm = {-20.0, -10.0, 0.0};
    m.bbox_max_mm = {20.0, 10.0, 100.0};
    m.diely = Json::array({
        Json{{"id", "A/B"}, {"meno", "Nosník"}, {"mark", "B1"}, {"zostava", "A"}, {"trojuholniky", 12}, {"produkt", "P1"}},
        Json{{"id", "A/B#1"}, {"meno", "Nosník"}, {"mark", "B1"}, {"zostava", "A"}, {"trojuholniky", 12}, {"produkt", "P1"}},
        Json{{"id", "C"}, {"meno", "PL 10"}, {"mark", "P5"}, {"zostava", nullptr}, {"trojuholniky", 4}, {"produkt", "P2"}},
    });
    m.strom["deti"].push_back(Json{{"id", "A"}, {"meno", "A"}, {"typ", "zostava"}, {"deti", Json::array()}, {"rodic", nullptr}});
    m3::KolektorVlastnosti k;
    k.pridaj("A/B", Json{{"mark", "B1"}, {"asm_mark", "ZS1"}, {"asm_hmotnost", 0}, {"main_part", "B1"}});
    k.pridaj("A/B#1", Json{{"mark", "B1"}, {"asm_mark", "ZS2"}, {"asm_hmotnost", 12.5}, {"main_part", "B1"}});
    k.pridaj("C", Json{{"mark", "P5"}, {"asm_mark", ""}, {"main_part", "X"}});
    m.vlastnosti = k.vysledok();
    m.instancie = Json::array({
        Json{{"id", "A/B"}, {"meno", "Nosník"}, {"typ", "diel"}, {"druh", "profil"}, {"produkt", "P1"},
             {"matrix", m3::matica_json(m3::jednotkova())}},
        Json{{"id", "C"}, {"cad_matrix", m3::matica_json(m3::jednotkova())}, {"meno", "PL 10"}, {"typ", "diel"},
             {"druh", "plech"}, {"produkt", "P2"}, {"matrix", m3::matica_json(m3::jednotkova())}},
    });
    m.skrutky = Json::array({Json{{"id", "S"}, {"d_mm", 16.0}, {"p0", {0.0, 0.0, 0.0}}, {"p1", {0.0, 0.0, 40.0}}}});
    m.diery = Json{{"C", Json::array()}};
    m.casy = Json{{"siet_s", 0.012}, {"hrany_s", 0.0}, {"celkom_s", 0.5}};
    m3::Produkt p1;
    p1.key = "P1";
    p1.meno = "Nosník";
    p1.verts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    p1.kruhy = {{0.1, 0.3, -0.2, 0.0, 0.0, -1.0, 0.01}};
    m.produkty.uloz(p1);
    m3::Produkt p2;
    p2.key = "P2";
    p2.meno = "PL 10";
    p2.verts_cad_mm = std::vector<double>{0, 0, 0, 10, 0, 0, 0, 10, 0};
    p2.faces_cad = std::vector<long long>{0, 1, 2};
    m.produkty.uloz(p2);
    m.nekompletny = true;
    m.chyby << "x";
    return m;
}

TEST(Model3dSidecar, AssembliesFromTheFirstPartsRow) {
    const Json z = m3::zostavy_sidecar(vzorovy_model());
    EXPECT_EQ(base::dumps(z),
              R"({"A": {"id": "A", "mark": "ZS1", "hmotnost": 0, "main_part": "A/B#1", "diely": ["A/B", "A/B#1"]}, )"
              R"("C": {"id": "C", "mark": "", "hmotnost": null, "main_part": "", "diely": ["C"]}})");

    // The first part's row has no mark: the assembly keeps "", even though a
    // later part's row has one.
    m3::Model3D m;
    m.diely = Json::array({Json{{"id", "1"}, {"zostava", "Z"}, {"mark", "a"}}, Json{{"id", "2"}, {"zostava", "Z"}, {"mark", "b"}},
                           Json{{"id", "3"}, {"zostava", ""}, {"mark", "c"}}});
    m.vlastnosti = Json{{"2", {{"asm_mark", "late"}, {"main_part", "b"}}}, {"3", {{"asm_mark", "own"}}}};
    EXPECT_EQ(base::dumps(m3::zostavy_sidecar(m)),
              R"({"Z": {"id": "Z", "mark": "", "hmotnost": null, "main_part": "2", "diely": ["1", "2"]}, )"
              R"("3": {"id": "3", "mark": "own", "hmotnost": null, "main_part": "", "diely": ["3"]}})");
    m.diely.push_back(Json{{"meno", "no id"}});
    EXPECT_THROW(m3::zostavy_sidecar(m), base::KeyError);
}

TEST(Model3dSidecar, TextLayout) {
    const m3::Model3D m = vzorovy_model();
    const std::string text = m3::sidecar_text(m);
    // What Python's json.dumps(indent=1, ensure_ascii=False) writes.
    const std::string head =
        "{\n \"verzia\": \"9\",\n \"zdroj\": \"/data/Hala č.1.stp\",\n \"kvalita\": \"jemna\",\n \"zrusene\": false,\n"
        " \"offset_mm\": [\n  10.0,\n  10.0,\n  5.0\n ],\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(" \"pocet_dielov\": 3,\n \"pocet_trojuholnikov\": 28,\n \"diely\": [\n  {\n   \"id\": \"A/B\",\n"),
              std::string::npos);
    // Instances: own keys first, then matrix rows and cad_matrix (null when absent).
    EXPECT_NE(text.find("   \"produkt\": \"P1\",\n   \"matrix\": [\n    [\n     1.0,\n"), std::string::npos);
    EXPECT_NE(text.find("   ],\n   \"cad_matrix\": null\n  },\n  {\n   \"id\": \"C\",\n   \"meno\": \"PL 10\","), std::string::npos);
    EXPECT_NE(text.find("\"P1\": {\n   \"meno\": \"Nosník\",\n   \"kruhy\": [\n    [\n     0.1,"), std::string::npos);
    EXPECT_NE(text.find("   \"verts\": null,\n   \"faces\": null\n  },\n  \"P2\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n}");
    EXPECT_EQ(text.find("nekompletny"), std::string::npos);
    EXPECT_EQ(text.find("chyby"), std::string::npos);
    // Re-parsed, the document is the same as one built whole.
    const Json doc = base::parse_json(text);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"verzia", "zdroj", "kvalita", "zrusene", "offset_mm", "bbox_min_mm",
                                              "bbox_max_mm", "pocet_dielov", "pocet_trojuholnikov", "diely", "strom",
                                              "zostavy", "instancie", "vlastnosti", "skrutky", "diery", "produkty", "casy"}));
    base::DumpOptions o;
    o.indent = 1;
    o.ensure_ascii = false;
    EXPECT_EQ(base::dumps(doc, o), text);
}

TEST(Model3dSidecar, NonFiniteNumbersBecomeNull) {
    m3::Model3D m;
    m.casy["siet_s"] = std::numeric_limits<double>::quiet_NaN();
    m.diely.push_back(Json{{"id", "a"}, {"bbox_min_mm", {std::numeric_limits<double>::infinity(), 0.0, 0.0}}});
    const Json doc = base::parse_json(m3::sidecar_text(m));
    EXPECT_TRUE(doc["casy"]["siet_s"].is_null());
    EXPECT_TRUE(doc["diely"][0]["bbox_min_mm"][0].is_null());
}

TEST(Model3dSidecar, RoundTrip) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.json");
    const m3::Model3D m = vzorovy_model();
    m3::zapis_json(path, m);
    const QByteArray bytes = base::read_bytes(path);
    EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
    EXPECT_TRUE(bytes.contains("Nosník"));

    const m3::Model3D r = m3::nacitaj_z_json(path);
    EXPECT_EQ(r.zdroj, m.zdroj);
    EXPECT_EQ(r.kvalita, "jemna");
    EXPECT_EQ(r.offset_mm, m.offset_mm);
    EXPECT_EQ(r.bbox_max_mm, m.bbox_max_mm);
    EXPECT_EQ(r.diely, m.diely);
    EXPECT_EQ(r.strom, m.strom);
    EXPECT_EQ(r.vlastnosti, m.vlastnosti);
    EXPECT_EQ(r.skrutky, m.skrutky);
    EXPECT_EQ(r.diery, m.diery);
    EXPECT_EQ(r.casy, m.casy);
    EXPECT_EQ(m3::pocet_trojuholnikov(r), 28);
    EXPECT_FALSE(r.nekompletny);
    EXPECT_TRUE(r.chyby.isEmpty());
    EXPECT_FALSE(r.glb_cesta.has_value());
    ASSERT_EQ(r.instancie.size(), 2u);
    EXPECT_TRUE(r.instancie[0]["cad_matrix"].is_null());
    EXPECT_EQ(r.instancie[1]["cad_matrix"], m3::matica_json(m3::jednotkova()));
    EXPECT_EQ(m3::matica_z_json(r.instancie[0]["matrix"]), m3::jednotkova());
    ASSERT_EQ(r.produkty.size(), 2u);
    const m3::Produkt* p1 = r.produkty.najdi("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->meno, "Nosník");
    EXPECT_TRUE(p1->verts.empty());
    EXPECT_TRUE(p1->indices.empty());
    EXPECT_EQ(p1->pocet_trojuholnikov, 0);
    EXPECT_EQ(p1->kruhy, m.produkty.najdi("P1")->kruhy);
    EXPECT_FALSE(p1->verts_cad_mm.has_value());
    EXPECT_FALSE(p1->faces_cad.has_value());
    const m3::Produkt* p2 = r.produkty.najdi("P2");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->verts_cad_mm, m.produkty.najdi("P2")->verts_cad_mm);
    EXPECT_EQ(p2->faces_cad, m.produkty.najdi("P2")->faces_cad);
    EXPECT_EQ(r.produkty.begin()->key, "P1");
}

TEST(Model3dSidecar, ReadingAppliesDefaultsAndRefusesBadData) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.json");
    base::atomic_write(path, "{}");
    const m3::Model3D empty = m3::nacitaj_z_json(path);
    EXPECT_EQ(empty.kvalita, "hruba");
    EXPECT_EQ(empty.offset_mm, (m3::Vec3{0, 0, 0}));
    EXPECT_EQ(empty.strom, m3::novy_koren());
    EXPECT_TRUE(empty.diely.empty());
    EXPECT_TRUE(empty.instancie.empty());
    EXPECT_TRUE(empty.produkty.empty());

    base::atomic_write(path, R"({"instancie": [{"id": "a"}], "produkty": {"K": {}}, "zrusene": 1})");
    const m3::Model3D d = m3::nacitaj_z_json(path);
    EXPECT_EQ(m3::matica_z_json(d.instancie[0]["matrix"]), m3::jednotkova());
    EXPECT_TRUE(d.instancie[0].contains("cad_matrix"));
    EXPECT_EQ(d.produkty.najdi("K")->meno, "K");
    EXPECT_TRUE(d.zrusene);

    for (const char* bad : {R"({"instancie": [{"id": "a", "cad_matrix": [1, 2, 3]}]})",
                            R"({"produkty": {"K": {"verts": [1, 2, 3, 4]}}})", "[1, 2", "\xef\xbb\xbf{}"}) {
        base::atomic_write(path, bad);
        EXPECT_ANY_THROW(m3::nacitaj_z_json(path)) << bad;
    }
    EXPECT_ANY_THROW(m3::nacitaj_z_json(tmp.filePath("missing.json")));
}

// The two reads agree on everything the lean one keeps: same records, same
// products in the same order with the same names and circles.
void ocakavaj_zhodu(const m3::Model3D& cely, const m3::Model3D& lean, const std::string& ctx) {
    EXPECT_EQ(lean.zdroj, cely.zdroj) << ctx;
    EXPECT_EQ(lean.kvalita, cely.kvalita) << ctx;
    EXPECT_EQ(lean.zrusene, cely.zrusene) << ctx;
    EXPECT_EQ(lean.offset_mm, cely.offset_mm) << ctx;
    EXPECT_EQ(lean.bbox_min_mm, cely.bbox_min_mm) << ctx;
    EXPECT_EQ(lean.bbox_max_mm, cely.bbox_max_mm) << ctx;
    EXPECT_EQ(lean.diely, cely.diely) << ctx;
    EXPECT_EQ(lean.vlastnosti, cely.vlastnosti) << ctx;
    EXPECT_EQ(lean.skrutky, cely.skrutky) << ctx;
    EXPECT_EQ(lean.diery, cely.diery) << ctx;
    EXPECT_EQ(lean.instancie, cely.instancie) << ctx;
    EXPECT_EQ(lean.casy, cely.casy) << ctx;
    EXPECT_EQ(lean.strom, m3::novy_koren()) << ctx;
    ASSERT_EQ(lean.produkty.size(), cely.produkty.size()) << ctx;
    auto a = cely.produkty.begin();
    for (const m3::Produkt& p : lean.produkty) {
        EXPECT_EQ(p.key, a->key) << ctx;
        EXPECT_EQ(p.meno, a->meno) << ctx;
        EXPECT_EQ(p.kruhy, a->kruhy) << ctx;
        EXPECT_FALSE(p.verts_cad_mm || p.faces_cad) << ctx << " " << p.key;
        ++a;
    }
}

TEST(Model3dSidecar, ReadForTheLoadResultKeepsAllButGeometryAndTree) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.json");
    m3::zapis_json(path, vzorovy_model());
    const m3::Model3D cely = m3::nacitaj_z_json(path);
    const m3::Model3D lean = m3::nacitaj_z_json(path, m3::PRE_VYSLEDOK);
    ocakavaj_zhodu(cely, lean, "written sidecar");
    EXPECT_EQ(cely.produkty.najdi("P2")->faces_cad, (std::vector<long long>{0, 1, 2}));
    // Keeping the geometry but not the tree reads the products whole.
    m3::CitanieSidecaru bez_stromu;
    bez_stromu.strom = false;
    EXPECT_EQ(m3::nacitaj_z_json(path, bez_stromu).produkty.najdi("P2")->verts_cad_mm,
              cely.produkty.najdi("P2")->verts_cad_mm);

    // Texts the writer does not make but a JSON reader takes: escaped and
    // repeated keys (the first place, the last value), compact spacing,
    // numbers at the edges of their types, products that are no records.
    const char* texty[] = {
        R"({"diely":[{"id":"a"}],"diely":[{"id":"b"}],"kvalita":"jemna","produkty":{"P\u00e9":{"meno":"x","verts":[1,2,3],"meno":"y"},"Q":[1],"R":null,"P\u00e9":{"kruhy":[[1,2,3,4,5,6,7]],"faces":[18446744073709551615,-9223372036854775808,0]}}})",
        "{\r\n\t\"casy\" : {\"a\" : 1e-400, \"b\" : -0, \"c\" : 1.5E+3},\"zrusene\":0, \"produkty\" : {\"K\" : {\"verts\" : [true, null, -0.0e0], \"faces\" : null}} }  ",
        R"({"produkty": [], "strom": {"id": "x\ud83d\ude00"}, "zostavy": {"\"": [{}, [], "\\"]}})",
        R"({"produkty": {"K": {"verts": null, "x": [[[[{"y": "Čelo"}]]]]}}, "skrutky": []})",
    };
    for (const char* t : texty) {
        base::atomic_write(path, t);
        ocakavaj_zhodu(m3::nacitaj_z_json(path), m3::nacitaj_z_json(path, m3::PRE_VYSLEDOK), t);
    }
}

TEST(Model3dSidecar, ReadForTheLoadResultRefusesWhatTheFullReadRefuses) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("m.json");
    // Faults in the parts the lean read leaves unbuilt, and in the JSON
    // itself; each must be a cache miss in both reads.
    const char* zle[] = {
        R"({"produkty": {"K": {"verts": [1, 2, "3"]}}})",
        R"({"produkty": {"K": {"verts": [1, 2, 3, 4]}}})",
        R"({"produkty": {"K": {"verts": {"x": 1}}}})",
        R"({"produkty": {"K": {"faces": [0, 1, 2.0]}}})",
        R"({"produkty": {"K": {"faces": [18446744073709551616]}}})",
        R"({"produkty": {"K": {"faces": 3}}})",
        R"({"produkty": {"K": {"kruhy": [[1, 2, 3]]}}})",
        R"({"produkty": {"K": {"verts": [1e400, 0, 0]}}})",
        R"({"strom": {"id": "\ud800"}})",
        R"({"strom": {"id": "\udc00x"}})",
        R"({"strom": {"id": "\x"}})",
        "{\"strom\": {\"id\": \"a\x01\"}}",
        "{\"strom\": {\"id\": \"\xc3\x28\"}}",
        "{\"strom\": {\"id\": \"\xed\xa0\x80\"}}",
        "{\"strom\": {\"id\": \"\xe0\x80\xaf\"}}",
        R"({"zostavy": [01]})",
        R"({"zostavy": [1.]})",
        R"({"zostavy": [-]})",
        R"({"zostavy": [1 2]})",
        R"({"zostavy": {"a" 1}})",
        R"({"zostavy": [1,]})",
        R"({"zostavy": {"a": 1,}})",
        R"({"zostavy": [tru]})",
        R"({"zostavy": [NaN]})",
        R"({"zostavy": [[[]]})",
        R"({"instancie": [{"id": "a", "cad_matrix": [1, 2, 3]}]})",
        R"({"instancie": {}})",
        R"({"diely": [] "x": 1})",
        R"({"diely": []} x)",
        R"({"diely": [])",
        "[1, 2]",
        "",
        "\xef\xbb\xbf{}",
    };
    for (const char* t : zle) {
        base::atomic_write(path, t);
        EXPECT_ANY_THROW(m3::nacitaj_z_json(path)) << t;
        EXPECT_ANY_THROW(m3::nacitaj_z_json(path, m3::PRE_VYSLEDOK)) << t;
    }
}

}  // namespace
