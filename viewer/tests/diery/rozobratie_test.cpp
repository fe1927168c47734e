#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.hpp"
#include "viewer/rozobratie_zostavy.hpp"

namespace rz = viewer::rozobratie_zostavy;
using base::Json;

namespace {

Json part(const char* id, const char* zostava, const char* druh, std::array<double, 3> lo, std::array<double, 3> hi,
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
        part("b1", "B", "profil", {0, 0, 0}, {100, 10, 10}, "X1"),
        part("b2", "B", "profil", {0, 0, 0}, {1000, 10, 10}, "X2"),  // largest, but b1 is flagged
        part("a1", "A", "plech", {0, 0, 0}, {10, 10, 1}, "P1"),
        part("a2", "A", "plech", {0, 0, 0}, {10, 10, 1}, "P2"),      // same volume: a1 stays
        part("s1", "S", "skrutka", {0, 0, 0}, {50, 50, 50}),
        part("c1", nullptr, "profil", {0, 0, 0}, {1, 1, 1}),
        part("c2", "", "profil", {0, 0, 0}, {1, 1, 1}),
        part("b3", "B", "profil", {0, 0, 0}, {1, 1, 1}, "X1"),       // flagged too, and later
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
    const Json three = Json::array({part("p1", "B", "profil", {0, 0, 0}, {1, 1, 1}), part("p2", "A", "profil", {0, 0, 0}, {1, 1, 1}),
                                    part("p3", "C", "profil", {0, 0, 0}, {1, 1, 1})});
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

    // Bolts move along their own axis, turned from the page's axes (Y up)
    // into the model's (Z up) like every other offset; their box centres
    // still count for the centre and the radius.
    Json with_bolts = two;
    with_bolts["s"] = {{"druh", "skrutka"}, {"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {0, 0, 0}}};
    with_bolts["t"] = {{"druh", "skrutka"}, {"bbox_min_mm", {0, 0, 0}}, {"bbox_max_mm", {0, 0, 0}}};
    with_bolts["u"] = {{"druh", "skrutka"}};
    // s: node matrix whose local Z is the page's +Y (the model's +Z);
    // t: the page's +Z (the model's -Y), scaled; u: no matrix.
    const Json inst = {{"s", Json::parse("[[1,0,0,0],[0,0,1,0],[0,-1,0,0],[0,0,0,1]]")},
                       {"t", Json::parse("[[2,0,0,0],[0,2,0,0],[0,0,2,0],[0,0,0,1]]")}};
    r = offsets(with_bolts, 100, inst);
    const double radius = 1000.0;  // centre (0, 0, 0): the three bolts sit there, a and b 1000 mm off
    EXPECT_NEAR(r["s"][2].get<double>(), 0.8 * radius / 1000, 1e-12);
    EXPECT_NEAR(r["t"][1].get<double>(), -0.8 * radius / 1000, 1e-12);
    EXPECT_NEAR(r["u"][2].get<double>(), 0.8 * radius / 1000, 1e-12);
    EXPECT_NEAR(r["a"][0].get<double>(), -0.6, 1e-12);
    EXPECT_THROW(rz::posuny_rozlozenia({"s"}, with_bolts, Json{{"s", Json::parse("[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]")}}, 50),
                 base::ValueError);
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
                    {"PL10", "PL"},         {"HE200A", "iné"},  {"M16", "iné"}};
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
                   {"IPE", "#ffe119"}, {"U100", "#911eb4"}, {"T50", "#f58231"}, {"Z", "#800000"}, {"L5", "#808000"}};
    for (const auto& c : colours) EXPECT_EQ(rz::farba_profilu(c.profil), c.rgb) << c.profil.dump();
}

}  // namespace
