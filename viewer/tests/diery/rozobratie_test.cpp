#include <gtest/gtest.h>

#include <cmath>

#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "viewer/model3d/nacitaj_ifc.hpp"
#include "viewer/rozobratie_zostavy.hpp"
#include "viewer/model3d/tests/zostava_ifc.hpp"

namespace rz = viewer::rozobratie_zostavy;
using base::Json;

namespace {

Json rozobratie_part(const char* id, const char* zostava, const char* druh, std::array<double, 3> lo, std::array<double, 3> hi,
          const char* mark = "") {
    Json d = {{"id", id}, {"mark", mark}, {"druh", druh}};
    d["zostava"] = zostava ? Json(zostava) : Json();
    d["bbox_min_mm"] = Json::array({lo[0], lo[1], lo[2]});
    d["bbox_max_mm"] = Json::array({hi[0], hi[1], hi[2]});
    return d;
}

TEST(Rozobratie, AssembliesMainPartsAndOrder) {
    EXPECT_TRUE(rz::zostavy(Json::array()).empty());
    const Json diely = Json::array({
        rozobratie_part("b1", "B", "profil", {0, 0, 0}, {100, 10, 10}, "X1"),
        rozobratie_part("b2", "B", "profil", {0, 0, 0}, {1000, 10, 10}, "X2"),  // largest, but b1 is flagged
        rozobratie_part("a1", "A", "plech", {0, 0, 0}, {10, 10, 1}, "P1"),
        rozobratie_part("a2", "A", "plech", {0, 0, 0}, {10, 10, 1}, "P2"),      // same volume: a1 stays
        rozobratie_part("s1", "S", "skrutka", {0, 0, 0}, {50, 50, 50}),
        rozobratie_part("c1", nullptr, "profil", {0, 0, 0}, {1, 1, 1}),
        rozobratie_part("c2", "", "profil", {0, 0, 0}, {1, 1, 1}),
        rozobratie_part("b3", "B", "profil", {0, 0, 0}, {1, 1, 1}, "X1"),       // flagged too, and later
    });
    const Json props = {{"riadky", Json::array({Json{{"asm_mark", "A1"}, {"asm_hmotnost", 0}, {"main_part", "X1"}},
                                                 Json{{"asm_mark", "A1"}, {"asm_hmotnost", 120.5}},
                                                 Json{{"asm_mark", ""}, {"asm_hmotnost", 7}},
                                                 Json{{"asm_mark", "Z9"}}})},
                        {"podla_id", {{"b1", 0}, {"b2", 1}, {"b3", 0}, {"a1", 2}, {"a2", 3}}}};
    const Json z = rz::zostavy(diely, props);
    std::vector<std::string> keys;
    for (auto it = z.begin(); it != z.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "A", "S", "c1", "c2"}));
    EXPECT_EQ(z["B"], Json::parse(R"({"id": "B", "mark": "A1", "hmotnost": 0, "main_part": "b3",
                                     "diely": ["b1", "b2", "b3"], "poradie": 4})"));
    EXPECT_EQ(z["A"]["mark"], "Z9");       // the last non-empty mark
    EXPECT_EQ(z["A"]["hmotnost"], 7);      // the first present weight
    EXPECT_EQ(z["A"]["main_part"], "a1");  // equal volumes: the first
    EXPECT_EQ(z["S"]["main_part"], "");    // bolts only
    EXPECT_TRUE(z["S"]["hmotnost"].is_null());
    EXPECT_EQ(z["c1"]["diely"], Json::array({"c1"}));
    EXPECT_EQ(z["c1"]["main_part"], "c1");
    // Order: empty marks first by id (S, c1, c2), then A1 (B), then Z9 (A).
    EXPECT_EQ(z["S"]["poradie"], 1);
    EXPECT_EQ(z["c1"]["poradie"], 2);
    EXPECT_EQ(z["c2"]["poradie"], 3);
    EXPECT_EQ(z["A"]["poradie"], 5);

    // The documented ordering example and the flat properties of older sidecars.
    const Json three = Json::array({rozobratie_part("p1", "B", "profil", {0, 0, 0}, {1, 1, 1}), rozobratie_part("p2", "A", "profil", {0, 0, 0}, {1, 1, 1}),
                                    rozobratie_part("p3", "C", "profil", {0, 0, 0}, {1, 1, 1})});
    const Json flat = {{"p1", {{"asm_mark", "A1"}}}, {"p2", {{"asm_mark", "A1"}}}};
    const Json o = rz::zostavy(three, flat);
    EXPECT_EQ(o["B"]["poradie"], 3);
    EXPECT_EQ(o["A"]["poradie"], 2);
    EXPECT_EQ(o["C"]["poradie"], 1);
    // Without properties every mark is empty and the ids decide.
    const Json bare = rz::zostavy(three);
    EXPECT_EQ(bare["A"]["poradie"], 1);
    EXPECT_EQ(bare["B"]["mark"], "");
    // A record without a box still becomes the main part.
    EXPECT_EQ(rz::zostavy(Json::array({Json{{"id", "x"}, {"zostava", "Q"}}}))["Q"]["main_part"], "x");
    EXPECT_THROW(rz::zostavy(Json::array({Json{{"mark", "no id"}}})), base::KeyError);
}

TEST(Rozobratie, NumberFormat) {
    struct Case {
        Json v;
        const char* text;
    } cases[] = {{Json(), ""},      {"", ""},           {60.0, "60"},         {"60", "60"}, {-3.0, "-3"},
                 {12.25, "12.2"},   {59.95, "60.0"},    {1000000.0, "1e+06"}, {"abc", "abc"}, {600, "600"},
                 {" 7.5 ", "7.5"},  {0, "0"},           {"nan", "nan"},       {-INFINITY, "-inf"}};
    for (const auto& c : cases) EXPECT_EQ(rz::fmt_cislo(c.v), QString::fromUtf8(c.text)) << c.v.dump();
}

TEST(Rozobratie, PartLabels) {
    struct Case {
        Json diel, row;
        const char* label;
    } cases[] = {
        {{{"druh", "skrutka"}}, {{"skrutka_typ", "M16×60"}, {"profil", "M20"}}, "M16×60"},
        {{{"druh", "skrutka"}, {"profil", "M20"}}, {{"dlzka", 70.0}}, "M20×70"},
        {{{"druh", "skrutka"}, {"profil", "  nut_M20"}}, {{"dlzka", 20}}, "  nut_M20"},
        {{{"druh", "skrutka"}}, Json::object(), "skrutka"},
        {Json::object(), {{"druh", "skrutka"}, {"profil", "M12"}}, "M12"},
        {{{"profil", "HEA200"}}, {{"mark", "B5"}, {"dlzka", 600.0}}, "B5 · HEA200 · 600 mm"},
        {{{"profil", "HEA200"}}, {{"znacka", "K1"}, {"mark", "B5"}, {"dlzka", 600.04}}, "K1 · HEA200 · 600.0 mm"},
        {{{"profil", ""}}, {{"profil", "IPE100"}, {"dlzka", 0}}, "IPE100 · 0 mm"},
        {{{"mark", "ignored"}}, Json::object(), "Diel"},
        {Json(), Json(), "Diel"},
    };
    for (const auto& c : cases) EXPECT_EQ(rz::text_dielu(c.diel, c.row), QString::fromUtf8(c.label)) << c.label;
    rz::nastav_prekladac([](const QString& s) { return s == "Diel" ? QStringLiteral("Part") : s; });
    EXPECT_EQ(rz::text_dielu(Json::object(), Json::object()), "Part");
    rz::nastav_prekladac({});
}

TEST(Rozobratie, MergedRowsSummaryAndLegend) {
    const Json diely = {
        {"s1", {{"druh", "skrutka"}, {"profil", "M16"}}}, {"s2", {{"druh", "skrutka"}, {"profil", "M16"}}},
        {"b1", {{"druh", "profil"}, {"profil", "HEA200"}}}, {"b2", {{"druh", "profil"}, {"profil", "HEA200"}}},
        {"b3", {{"druh", "profil"}, {"profil", "HEA200"}}}, {"p1", {{"druh", "plech"}, {"profil", "PL10"}}},
        {"p2", {{"druh", "plech"}, {"profil", "PL10"}}},   {"x1", {{"druh", "iné"}}},
        {"l1", {{"profil", "L50"}}}, {"l2", {{"profil", "L50"}}},
    };
    const Json props = {{"s1", {{"skrutka_typ", "M16×60"}, {"mark", "S1"}, {"asm_hmotnost", 0}}},
                        {"s2", {{"skrutka_typ", "M16×60"}, {"mark", "S2"}, {"asm_mark", "Z1"}, {"asm_hmotnost", 5}}},
                        {"b1", {{"mark", "B1"}, {"dlzka", 600}}},
                        {"b2", {{"mark", "B1"}, {"dlzka", 600.0}}},
                        {"b3", {{"mark", "B2"}, {"dlzka", 600.0}, {"asm_mark", "late"}}},
                        {"p1", {{"dlzka", 600.02}}},
                        {"p2", {{"dlzka", 600.04}}},
                        {"l1", {{"profil", "ignored"}}}};
    const std::vector<std::string> ids = {"s1", "b1", "s2", "b2", "b3", "p1", "p2", "x1", "l1", "l2", "missing"};
    const auto rows = rz::zluc_polozky(ids, diely, props);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].kluc, Json::parse(R"(["skrutka", "M16×60"])"));
    EXPECT_EQ(rows[0].pocet, 2);
    EXPECT_EQ(rows[0].ids, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(rows[0].skrutka_typ, QString::fromUtf8("M16×60"));
    EXPECT_EQ(rows[0].mark, "S1");
    EXPECT_EQ(rows[1].pocet, 2);  // B1 with 600 and 600.0
    EXPECT_EQ(rows[1].text, QString::fromUtf8("B1 · HEA200 · 600 mm"));
    EXPECT_EQ(rows[2].ids, (std::vector<std::string>{"b3"}));
    // Different lengths, same shown text: two rows.
    EXPECT_EQ(rows[3].text, rows[4].text);
    EXPECT_EQ(rows[3].pocet + rows[4].pocet, 2);
    EXPECT_EQ(rows[5].kluc, Json::parse(R"(["iné", "x1"])"));
    // Same profile, no mark and no length: one row each.
    EXPECT_EQ(rows[6].ids, (std::vector<std::string>{"l1"}));
    EXPECT_EQ(rows[7].ids, (std::vector<std::string>{"l2"}));
    EXPECT_EQ(rows[7].text, "L50");
    EXPECT_EQ(rows[7].druh, "profil");
    // An id without a record is a part of its own.
    EXPECT_EQ(rows[8].ids, (std::vector<std::string>{"missing"}));
    EXPECT_EQ(rows[8].text, "Diel");

    const rz::Suhrn s = rz::suhrm_zostavy(ids, diely, props);
    EXPECT_EQ(s.mark, "Z1");
    EXPECT_EQ(s.hmotnost, 0);
    EXPECT_EQ(s.pocet_skrutiek, 2);
    EXPECT_EQ(s.pocet_plechov, 2);
    EXPECT_EQ(s.pocet_profilov, 7);  // three HEA, "iné", two L and the missing one
    EXPECT_EQ(s.pocet_dielov, 9);
    const rz::Suhrn none = rz::suhrm_zostavy({}, diely, props);
    EXPECT_EQ(none.mark, "");
    EXPECT_TRUE(none.hmotnost.is_null());
    EXPECT_EQ(none.pocet_dielov, 0);

    const auto legend = rz::legenda_zostavy(ids, diely, props);
    const std::vector<std::pair<QString, int>> want = {{QString::fromUtf8("M16×60"), 2}, {"HEA200", 3}, {"PL10", 2},
                                                       {"Diel", 2}, {"L50", 2}};
    EXPECT_EQ(legend, want);
}

TEST(Rozobratie, ExplodedOffsets) {
    auto offsets = [](const Json& diely, double percent, const Json& inst = Json::object()) {
        std::vector<std::string> ids;
        for (auto it = diely.begin(); it != diely.end(); ++it) ids.push_back(it.key());
        ids.push_back("no record");
        return rz::posuny_rozlozenia(ids, diely, inst, percent);
    };
    const Json two = {{"a", {{"bbox_min_mm", {-1010, -10, -10}}, {"bbox_max_mm", {-990, 10, 10}}}},
                      {"b", {{"druh", "profil"}, {"bbox_min_mm", {990, -10, -10}}, {"bbox_max_mm", {1010, 10, 10}}}}};
    Json r = offsets(two, 50);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_NEAR(r["a"][0].get<double>(), -0.3, 1e-12);
    EXPECT_NEAR(r["b"][0].get<double>(), 0.3, 1e-12);
    Json plate = two;
    plate["b"]["druh"] = "plech";
    EXPECT_NEAR(offsets(plate, 50)["b"][0].get<double>(), 0.45, 1e-12);
    EXPECT_NEAR(offsets(two, 150)["b"][0].get<double>(), 0.6, 1e-12);
    EXPECT_EQ(offsets(two, -10)["b"], Json::parse("[0.0, 0.0, 0.0]"));
    EXPECT_EQ(offsets(two, 0)["a"], Json::parse("[-0.0, 0.0, 0.0]"));

    // One part: straight up by 0.6 of the minimal radius of 1 mm.
    const Json one = {{"x", {{"bbox_min_mm", {5, 5, 5}}, {"bbox_max_mm", {7, 7, 7}}}}};
    EXPECT_EQ(offsets(one, 100)["x"], Json::parse("[0.0, 0.0, 0.0006]"));
    EXPECT_TRUE(offsets(Json::object(), 100).empty());

    // Bolts slide along their shanks: the bolt's own CAD Z axis, which its
    // node matrix (glTF axes, Y up) holds in its second column, turned back
    // into the model's axes; their box centres still count for the centre
    // and the radius.
    Json with_bolts = two;
    with_bolts["s"] = {{"druh", "skrutka"}, {"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {0, 0, 0}}};
    with_bolts["t"] = {{"druh", "skrutka"}, {"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {0, 0, 0}}};
    with_bolts["u"] = {{"druh", "skrutka"}};
    with_bolts["v"] = {{"druh", "skrutka"}, {"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {0, 0, 0}}};
    // s: an upright bolt (identity node matrix: its shank is the page's +Y,
    // the model's +Z); t: a shank along the page's +Z (the model's -Y),
    // scaled; v: a bolt lying along the model's +X, turned about the page's
    // Z (its third column, across the shank, points along the page's Z);
    // u: no matrix.
    const Json inst = {{"s", Json::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]")},
                       {"t", Json::parse("[[1,0,0,0],[0,0,-2,0],[0,2,0,0],[0,0,0,1]]")},
                       {"v", Json::parse("[[0,1,0,0],[-1,0,0,0],[0,0,1,0],[0,0,0,1]]")}};
    r = offsets(with_bolts, 100, inst);
    const double radius = 1000.0;  // centre (0, 0, 0): the four bolts sit there, a and b 1000 mm off
    const double m = 0.8 * radius / 1000;
    EXPECT_EQ(r["s"], Json::array({0.0, -0.0, m}));
    EXPECT_EQ(r["t"], Json::array({0.0, -m, 0.0}));
    EXPECT_EQ(r["v"], Json::array({m, -0.0, 0.0}));
    EXPECT_EQ(r["u"], Json::array({0.0, 0.0, m}));
    EXPECT_NEAR(r["a"][0].get<double>(), -0.6, 1e-12);
    EXPECT_THROW(rz::posuny_rozlozenia({"s"}, with_bolts, Json{{"s", Json::parse("[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]")}}, 50),
                 base::ValueError);
}

// A frame of three levels read by the IFC loader, exploded as the window does
// it with nothing selected (every part) and handed to the page: each part
// moves away from the centre of the boxes in the model's axes, whatever frame
// it was placed in, bolts slide along their shanks, and the page gets the
// same vectors in its own axes.
TEST(Rozobratie, ThreeLevelAssemblyFromTheLoader) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("frame.ifc");
    base::atomic_write(path, QByteArray::fromStdString(m3dtest::zostava_ifc()));
    const auto m = viewer::model3d::nacitaj_ifc(path, "hruba", {}, {}, true, true);
    ASSERT_FALSE(m.nekompletny) << m.chyby.join("|").toStdString();
    // The window's maps: part records and node matrices by id.
    Json diely = Json::object(), matice = Json::object();
    std::vector<std::string> ids;
    for (const Json& d : m.diely) {
        ids.push_back(d["id"]);
        diely[d["id"].get<std::string>()] = d;
    }
    for (const Json& i : m.instancie) matice[i["id"].get<std::string>()] = i["matrix"];
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(diely["0beam"]["zostava"], "0sub");
    EXPECT_EQ(diely["0b5"]["zostava"], "0sub");
    EXPECT_EQ(diely["0col"]["zostava"], "0asm");
    // The sub-assembly's parts are placed through its turned frame.
    const rz::Vec3 col = rz::centroid(diely["0col"]), beam = rz::centroid(diely["0beam"]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(beam[k] - col[k], (rz::Vec3{0, 0, 1650})[k], 1e-6);
    EXPECT_NEAR(diely["0beam"]["bbox_max_mm"][0].get<double>() - diely["0beam"]["bbox_min_mm"][0].get<double>(), 2000, 1e-6);

    rz::Vec3 centre{0, 0, 0};
    for (const std::string& id : ids)
        for (int k = 0; k < 3; ++k) centre[k] += rz::centroid(diely[id])[k] / double(ids.size());
    double radius = 0;
    for (const std::string& id : ids) {
        const rz::Vec3 c = rz::centroid(diely[id]);
        radius = std::max(radius, std::hypot(c[0] - centre[0], c[1] - centre[1], c[2] - centre[2]));
    }
    const Json r = rz::posuny_rozlozenia(ids, diely, matice, 100);
    ASSERT_EQ(r.size(), ids.size());
    auto unit = [](const rz::Vec3& v) {
        const double n = std::hypot(v[0], v[1], v[2]);
        return rz::Vec3{v[0] / n, v[1] / n, v[2] / n};
    };
    auto vec = [](const Json& a) { return rz::Vec3{a[0].get<double>(), a[1].get<double>(), a[2].get<double>()}; };
    auto check = [&](const std::string& id, const rz::Vec3& dir, double share) {
        const rz::Vec3 got = vec(r[id]);
        const double len = std::hypot(got[0], got[1], got[2]);
        EXPECT_NEAR(len, share * radius / 1000, 1e-9) << id;
        const rz::Vec3 u = unit(got);
        EXPECT_NEAR(std::fabs(u[0] * dir[0] + u[1] * dir[1] + u[2] * dir[2]), 1.0, 1e-9) << id << " " << r[id].dump();
    };
    for (const auto& [id, shank] : m3dtest::zostava_ifc_drieky()) check(id, shank, 0.8);
    for (const char* id : {"0col", "0beam", "0base", "0endpl"}) {
        const rz::Vec3 c = rz::centroid(diely[id]);
        const double share = diely[id]["druh"] == "plech" ? 0.9 : 0.6;
        check(id, unit({c[0] - centre[0], c[1] - centre[1], c[2] - centre[2]}), share);
    }
    EXPECT_EQ(diely["0base"]["druh"], "plech");
    EXPECT_GT(r["0beam"][2].get<double>(), 0.0);
    EXPECT_LT(r["0base"][2].get<double>(), 0.0);

    // The page's axes: (dx, dy, dz) -> (dx, dz, -dy); the beam goes up (+Y).
    const Json page = rz::do_osi_stranky(r);
    ASSERT_EQ(page.size(), r.size());
    auto it = page.begin();
    for (const std::string& id : ids) {
        EXPECT_EQ(it.key(), id);
        const rz::Vec3 cad = vec(r[id]), gl = vec(it.value());
        EXPECT_EQ(gl[0], cad[0]);
        EXPECT_EQ(gl[1], cad[2]);
        EXPECT_EQ(gl[2], -cad[1]);
        ++it;
    }
    EXPECT_GT(page["0beam"][1].get<double>(), 5 * std::fabs(page["0beam"][0].get<double>()));
    EXPECT_THROW(rz::do_osi_stranky(Json{{"x", Json::array({1, 2})}}), base::ValueError);
}

TEST(Rozobratie, LongAxisFamiliesAndColours) {
    EXPECT_EQ(rz::dlha_os(Json{{"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {6000, 200, 300}}}), (rz::Vec3{1, 0, 0}));
    EXPECT_EQ(rz::dlha_os(Json{{"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {100, 100, 50}}}), (rz::Vec3{1, 0, 0}));
    EXPECT_EQ(rz::dlha_os(Json{{"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {10, 20, 3000}}}), (rz::Vec3{0, 0, 1}));
    EXPECT_EQ(rz::dlha_os(Json::object()), (rz::Vec3{1, 0, 0}));

    struct Case {
        Json profil;
        const char* family;
    } families[] = {{Json(), "iné"},        {"", "iné"},        {"   ", "iné"},     {" hea200 ", "HEA"},
                    {"HEB300", "HEB"},      {"HEM400", "HEM"},  {"INP200", "IPE"},  {"UPN100", "U"},
                    {"RHS100x50x5", "SHS/RHS"}, {"CHS168.3x5", "CHS"}, {"L50x5", "L"}, {"C150", "Z/C"},
                    {"Z100", "Z/C"},        {"T50", "T"},       {"RO48.3x3", "CHS"}, {"D20", "CHS"},
                    {"ø20", "CHS"},         {"R20", "CHS"},     {"FL20x5", "PL"},   {"BL10", "PL"},
                    {"PL10", "PL"},         {"HE200A", "iné"},  {"M16", "iné"},
                    // A rectangle profile without a name: a plate, as the readers file it.
                    {"REC400x400", "PL"},   {" rec20x5", "PL"}};
    for (const auto& c : families) EXPECT_EQ(rz::rodina_profilu(c.profil), QString::fromUtf8(c.family)) << c.profil.dump();
    EXPECT_THROW(rz::rodina_profilu(5), base::ValueError);

    EXPECT_EQ(rz::hash_hue(""), 0u);
    EXPECT_EQ(rz::hash_hue("U"), 85u);
    EXPECT_EQ(rz::hash_hue("HEA"), 71396u);
    EXPECT_EQ(rz::hash_hue(QString::fromUtf8("iné")), 104548u);
    EXPECT_EQ(rz::hash_hue(QString(40, QLatin1Char('z'))) < 4294967296ULL, true);

    struct Colour {
        Json profil;
        const char* rgb;
    } colours[] = {{QString::fromUtf8("M16×60").toStdString(), "#b8c0cc"}, {"M16", "#b8c0cc"}, {"m16", "#bfef45"},
                   {Json(), "#bfef45"}, {"HEA200", "#808000"}, {"RHS80", "#e6194b"}, {"HEB", "#000075"},
                   {"IPE", "#ffe119"}, {"U100", "#911eb4"}, {"T50", "#f58231"}, {"Z", "#800000"}, {"L5", "#808000"},
                   {"REC200x10", "#808000"}};
    for (const auto& c : colours) EXPECT_EQ(rz::farba_profilu(c.profil), c.rgb) << c.profil.dump();
}

}  // namespace
