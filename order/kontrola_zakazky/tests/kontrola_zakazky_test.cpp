// Position keys, section sameness and the header matcher of bills of
// materials, against the worked examples of their tables.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "base/text.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace kontrola_zakazky_test {

using namespace order::kontrola_zakazky;

namespace {

using namespace Qt::StringLiterals;

TEST(Kanon, PositionsOfEverySpelling) {
    const struct {
        const char* v;
        const char* k;
    } pripady[] = {
        {"Pos. 364", "364"},        {"364", "364"},           {"b_k2_364", "b/k2/364"},   {"b_k2/364", "b/k2/364"},
        {"b_k2-364.nc1", "b/k2/364"}, {"Poz.: 12", "12"},     {"Teil-12", "12"},          {"position 0010", "10"},
        {"pos03", "pos03"},         {"Nordwand 3", "Nordwand/3"}, {"A_12-007.NC1", "A/12/7"}, {"B1:003#2", "B1/3/2"},
        {"x.nc1.nc1", "x/nc1"},     {"No", ""},               {"   ", ""},                {"a_a01x_364", "a/a01x/364"},
        {"SL10651746-007", "SL10651746/7"}, {"000", "0"},     {"Pozícia 7", "7"},         {"a/a01x/37", "a/a01x/37"},
    };
    for (const auto& p : pripady) EXPECT_EQ(kanon(base::to_q(p.v)), base::to_q(p.k)) << p.v;
    EXPECT_EQ(kanon(std::optional<QString>()), QString());
    EXPECT_EQ(kanon(0), QStringLiteral("0"));
    EXPECT_EQ(kanon(364.0), QStringLiteral("364/0"));
    // Digits of another script are kept as written.
    EXPECT_EQ(kanon(u"A-٠٧"_s), u"A/٠٧"_s);
}

TEST(ProfilSedi, SectionsThroughTheTablesAndText) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section tables not found";
    EXPECT_EQ(profil_sedi(u"HEA160"_s, u"HEA 160"_s), true);
    EXPECT_EQ(profil_sedi(u"PL15*300"_s, u"Fl 300x15"_s), true);
    EXPECT_EQ(profil_sedi(u"PL8*291"_s, u"PL8*291.5"_s), true);
    EXPECT_EQ(profil_sedi(u"PL8*291"_s, u"PL8*292"_s), true);  // exactly 1.0 mm
    EXPECT_EQ(profil_sedi(u"PL8*291"_s, u"PL8*292.01"_s), false);
    EXPECT_EQ(profil_sedi(u"blech s=15"_s, u"PL15*300"_s), true);   // no width: only the thickness counts
    EXPECT_EQ(profil_sedi(u"blech s=15"_s, u"PL15.2*300"_s), false);  // 0.2 > 0.15
    EXPECT_EQ(profil_sedi(u"HEA160"_s, u"HEB160"_s), false);
    EXPECT_EQ(profil_sedi(u"IPE200"_s, u"PL10*200"_s), false);  // other codes
    EXPECT_EQ(profil_sedi(u"Spezial 17"_s, u"spezial 17 EN 10025"_s), true);
    EXPECT_EQ(profil_sedi(u"Spezial 17"_s, u"Spezial 18"_s), std::nullopt);
    EXPECT_EQ(profil_sedi(base::to_q(""), u"HEA160"_s), std::nullopt);
    EXPECT_EQ(profil_sedi(u"HEA160"_s, std::nullopt), std::nullopt);
    // The drawn record stands in for a drawing text no lookup knows.
    drawing::diery::Vysledok r(u"1"_s, 1, u"?"_s, 0);
    r.kod = u"I"_s;
    r.h = 152;
    r.b = 160;
    r.tw = 6;
    r.tf = 9;
    EXPECT_EQ(profil_sedi(u"HEA160"_s, u"neznámy profil"_s, &r), true);
    r.h = 160;
    EXPECT_EQ(profil_sedi(u"HEA160"_s, u"neznámy profil"_s, &r), false);
}

// Bills' own notations: plates written as thickness and width in the ways
// bills write them, a hyphen between a name and its size, a grade or
// standard after the designation. A text that begins with another is
// another section, not the same one.
TEST(ProfilSedi, BillNotationsAndTheEndOfADesignation) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section tables not found";
    const struct {
        const char *k, *v;
        std::optional<bool> sedi;
    } pripady[] = {
        {"Blech 15x250", "PL15*250", true},
        {"Plech 15x250", "PL15*250", true},
        {"Bl.15x250", "PL15*250", true},
        {"P15x250", "PL15*250", true},
        {"15x250", "PL15*250", true},
        {"250x15", "PL15*250", true},
        {"PL15-250", "PL15*250", true},
        {"PL15_250", "PL15*250", true},
        {"PL15 250", "PL15*250", true},
        {"Blech 12x250", "PL15*250", false},
        {"PL15-300", "PL15*250", false},
        {"12x250", "PL15*250", false},
        {"IPE-200", "IPE 200", true},
        {"IPE200 S355", "IPE200", true},
        {"IPE160 S235JR", "IPE160", true},
        {"HEA160 EN 10034", "HEA 160", true},
        {"IPE200S355", "IPE200", true},
        {"IPE 2000", "IPE200", std::nullopt},
        {"IPE 30", "IPE300", std::nullopt},
        {"HEA16", "HEA160", std::nullopt},
        {"Plech 12x250", "BL10*200", false},
        {"P12x250", "BL10*200", false},
        {"Bl.12x250", "BL10*200", false},
        {"PL12_250", "BL10*200", false},
        {"PL12 250", "BL10*200", false},
        // Designations that agree with their drawn sections.
        {"IPE 200", "IPE200", true},
        {"HE160A", "HEA 160", true},
        {"IPB 200", "HEB200", true},
        {"BL12x200", "PL12*200", true},
        {"Bl. 10x150", "BL10*150", true},
        {"FL 300x20", "PL20*300", true},
        {"PL 10*200", "PL10*200", true},
        {"PL 10 x 200", "PL10*200", true},
        {"IPE 3000", "IPE300", std::nullopt},
        {"IPE16", "IPE160", std::nullopt},
        {"IPE 24", "IPE240", std::nullopt},
        {"Spezial 17 S235", "Spezial 17", true},
        {"Spezial 170", "Spezial 17", std::nullopt},
        // A plate with its length: the section is the plate's, the length
        // is held apart (_dlzka_z_profilu below).
        {"PL12x200x700", "PL12*200", true},
        {"Blech 15x250x600", "PL15*250", true},
        {"15x250x600", "PL15*250", true},
        {"Blech 15x260x600", "PL15*250", false},
        {"Blech 12x250x600", "PL15*250", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(profil_sedi(base::to_q(p.k), base::to_q(p.v)), p.sedi) << p.k << " / " << p.v;
    // The length a section text states: the larger of a plate's figures
    // after its thickness; none for a plate of two figures, a section of
    // three that is no plate, or a thickness above the width.
    const struct {
        const char* profil;
        std::optional<double> dlzka;
    } dlzky[] = {
        {"PL12x200x700", 700.0},        {"pl 10x500x200", 500.0},   {"Blech 15x250x600", 600.0},
        {"Bl. 15*250*600", 600.0},      {"12x200x700", 700.0},      {"PL12x200x700 S355", 700.0},
        {"PL12,5x200x700,5", 700.5},    {"PL12x200", std::nullopt}, {"Blech 12x250", std::nullopt},
        {"RRO 100x50x5", std::nullopt}, {"100x50x5", std::nullopt}, {"L100x100x10", std::nullopt},
        {"IPE200", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& p : dlzky) EXPECT_EQ(_dlzka_z_profilu(base::to_q(p.profil)), p.dlzka) << p.profil;
}

// A bill's section text is read whole: a designation in any spelling the
// bills write, and a trailing figure after it its length; a text that only
// begins like a section is not read at all. The dimensions are the section
// tables' (an oracle of their own: the EN tables for HEB 200, the flats'
// and hollow sections' own figures).
TEST(ProfilSedi, ASectionTextIsReadWholeWithItsLength) {
    struct Pripad {
        const char* text;
        const char* kod;  // "" when the text cannot be read
        std::array<double, 2> hb;
        std::optional<double> dlzka;
    };
    const Pripad pripady[] = {
        {"FL 60x8", "B", {60, 8}, std::nullopt},
        {"FL 60x8x700", "B", {60, 8}, 700.0},
        {"Flach 60x8x700", "B", {60, 8}, 700.0},
        {"FLA 60x8x700", "B", {60, 8}, 700.0},
        {"FL60*8*700", "B", {60, 8}, 700.0},
        {"FB 60x8", "B", {60, 8}, std::nullopt},
        {"FB 150x10", "B", {150, 10}, std::nullopt},
        {"Flachstahl 60x8", "B", {60, 8}, std::nullopt},
        {"PL8x60x700", "B", {60, 8}, 700.0},
        {"SHS 100x100x5", "M", {100, 100}, std::nullopt},
        {"SHS 100x100x5x6000", "M", {100, 100}, 6000.0},
        {"RHS100x100x5x3000", "M", {100, 100}, 3000.0},
        {"QRO 100x5", "M", {100, 100}, std::nullopt},
        {"HQ 100x5", "M", {100, 100}, std::nullopt},
        {"Ø 16", "RU", {16, 16}, std::nullopt},
        {"Ø16", "RU", {16, 16}, std::nullopt},
        {"Ø 16 x 40", "RU", {16, 16}, 40.0},
        {"RUND 16", "RU", {16, 16}, std::nullopt},
        {"HE-B 200", "I", {200, 200}, std::nullopt},
        {"HEB 200 - 6000", "I", {200, 200}, 6000.0},
        {"HEB200x6000", "I", {200, 200}, 6000.0},
        {"IPE200/S355J2", "I", {200, 100}, std::nullopt},
        {"IPE 200 (S355J2)", "I", {200, 100}, std::nullopt},
        {"S355J2 IPE200", "I", {200, 100}, std::nullopt},
        {"2xL50x5", "L", {50, 50}, std::nullopt},
        {"L 50x5x1000", "L", {50, 50}, 1000.0},
        {"Ø 48,3 x 4", "RO", {48.3, 48.3}, std::nullopt},
        // A length after a dash, named or with its unit, on every family; a
        // grade after a dash is no length, nor a standard's part number.
        {"FL 60x8 - 750", "B", {60, 8}, 750.0},
        {"Flach 50x10 - 650", "B", {50, 10}, 650.0},
        {"SHS 100x100x5 - 3100", "M", {100, 100}, 3100.0},
        {"RHS 120x80x5 - 2100", "M", {120, 80}, 2100.0},
        {"PL10x200 - 900", "B", {200, 10}, 900.0},
        {"Ø 16 - 40", "RU", {16, 16}, 40.0},
        {"IPE200 L=6000", "I", {200, 100}, 6000.0},
        {"IPE 200, L=6000 mm", "I", {200, 100}, 6000.0},
        {"HEB 200 - 2500 mm", "I", {200, 200}, 2500.0},
        {"HEA200x3000mm", "I", {190, 200}, 3000.0},
        {"IPE 300 - S235JR", "I", {300, 150}, std::nullopt},
        {"IPE 200 EN 10034-1", "I", {200, 100}, std::nullopt},
        {"RR 120x80x5", "M", {120, 80}, std::nullopt},
        // Only the start of a section, or one figure too many: not read.
        {"IPE 2000", "", {}, std::nullopt},
        {"SHS 100x100x5x6000x2", "", {}, std::nullopt},
        {"HEB200x6000x12", "", {}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        const std::optional<CitanyProfil> c = _citaj_profil(QString::fromUtf8(p.text));
        if (!*p.kod) {
            EXPECT_FALSE(c.has_value()) << c->rozmery.kod.toStdString();
            continue;
        }
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->rozmery.kod, QString::fromUtf8(p.kod));
        EXPECT_EQ(c->rozmery.d[0], p.hb[0]);
        EXPECT_EQ(c->rozmery.d[1], p.hb[1]);
        EXPECT_EQ(c->dlzka, p.dlzka);
    }
    // A plate stated by its thickness alone: the figure read to its end, its
    // unit or a grade after it; a figure run on into a letter, a dash, a
    // slash or a second point is no thickness.
    const struct {
        const char* text;
        std::optional<double> t;
    } plechy[] = {
        {"Blech s=10", 10.0}, {"Bl s = 12,5 mm S235JR", 12.5}, {"pl s=8mm", 8.0},     {"Blech s=10O", {}},
        {"Bl s=10-12", {}},   {"Blech s=10.5.3", {}},          {"Plech s=10/12", {}}, {"Bl s=8x", {}},
    };
    for (const auto& p : plechy) {
        SCOPED_TRACE(p.text);
        const std::optional<CitanyProfil> c = _citaj_profil(QString::fromUtf8(p.text));
        ASSERT_EQ(c.has_value(), p.t.has_value());
        if (!c) continue;
        EXPECT_EQ(c->rozmery.kod, u"B"_s);
        EXPECT_EQ(c->rozmery.d[1], p.t);
        EXPECT_EQ(c->dlzka, std::nullopt);
    }
}

TEST(ProfilSedi, TextReduction) {
    EXPECT_EQ(_norm_profil(u"HEA 160 EN 10034"_s), u"hea160"_s);
    EXPECT_EQ(_norm_profil(u"IPE200 S235 EN10025-2"_s), u"ipe200s235"_s);
    EXPECT_EQ(_norm_profil(u"RHS 100×50×4"_s), u"rhs100x50x4"_s);
    EXPECT_EQ(_norm_profil(u"PL 15*300"_s), u"pl15x300"_s);
    EXPECT_EQ(_norm_profil(u"L 50,5x5"_s), u"l50.5x5"_s);
    EXPECT_EQ(_norm_profil(std::nullopt), QString());
}

TEST(HeaderMatch, CompactTextAndBoundaries) {
    const auto [n, b] = order::kusovnik_parser::_norm_tokens(u"Ges.-Anz. [Stk]"_s);
    EXPECT_EQ(n, u"gesanz"_s);
    EXPECT_EQ(b, (std::set<int>{0, 3, 6}));
    EXPECT_EQ(order::kusovnik_parser::_norm_tokens(std::nullopt).second, std::set<int>{});
    EXPECT_EQ(order::kusovnik_parser::_norm_tokens(base::to_q("")).second, std::set<int>{0});
    EXPECT_EQ(order::kusovnik_parser::_norm_header(u"Länge (mm"_s), u"langemm"_s);
    EXPECT_EQ(order::kusovnik_parser::_SYNONYMS().size(), 10u);
    size_t spolu = 0;
    for (const auto& [r, s] : order::kusovnik_parser::_SYNONYMS()) spolu += s.size();
    // "anzbg" (Anz. BG, a count of assemblies) added to the table; the
    // Spanish, Italian and Portuguese words of every role (95, "marca" a mark
    // and no longer a grade); the Dutch words of eight roles (8).
    EXPECT_EQ(spolu, 1138u);
    EXPECT_EQ(order::kusovnik_parser::_IGNORE_EXACT().size(), 142u);
    EXPECT_EQ(order::kusovnik_parser::_IGNORE_SUBSTR().size(), 101u);  // their remarks and drawings too
    EXPECT_EQ(order::kusovnik_parser::_TRANS().size(), 54u);
    // The ratio of the two worked examples: 2·4/9 and 2·6/14.
    EXPECT_DOUBLE_EQ(order::kusovnik_parser::_ratio(u"stck"_s, u"stock"_s), 8.0 / 9.0);
    EXPECT_DOUBLE_EQ(order::kusovnik_parser::_ratio(u"powloka"_s, u"polozka"_s), 12.0 / 14.0);
    EXPECT_EQ(order::kusovnik_parser::_fuzzy(u"stck"_s, u"stock"_s), 0.0);       // shorter than 5
    EXPECT_EQ(order::kusovnik_parser::_fuzzy(u"powloka"_s, u"polozka"_s), 0.0);  // 5 to 7 below 0.9
}

TEST(HeaderMatch, HeadersOfTheTable) {
    const struct {
        const char* h;
        const char* role;  // nullptr: no role
        double score;
    } pripady[] = {
        {"Ges.-Anz. [Stk]", "total", 1.0},
        {"Länge [mm]", "length", 1.0},
        {"Gewicht (kg)", "weight", 1.0},
        {"Länge (mm", "length", 1.0},
        {"Stablänge", "length", 1.0},
        {"Pos. Länge", "length", 0.9},
        {"Stück ges.", "total", 0.9},
        {"Anz. je BG", "count", 0.9},
        {"Bezeich.", "profile", 0.9},
        {"Profilbezeichung", "profile", 32.0 / 33.0},
        {"Zuschnitlänge", "length", 26.0 / 27.0},
        {"Zeichnungsnummer", nullptr, 0.0},
        {"Gesamtlänge", nullptr, 0.0},
        {"kg/m", nullptr, 0.0},
        {"Gew./m", nullptr, 0.0},
        {"Schweißnaht", nullptr, 0.0},
        {"Oberfläche", nullptr, 0.0},
        {"Powłoka", nullptr, 0.0},
        {"Länge Schweiß", "length", 0.0},
        {"Gewicht kg/m", "weight", 0.0},
        {"Gewicht [kg/m]", "weight", 0.0},
        {"Stück/m", "count", 0.0},
        {"Baugruppe Länge", "length", 0.9 * 0.55},
        {"Assembly weight", "weight", 0.9 * 0.55},
        {"Länge gesamt", "length", 0.9 * 0.55},
        {"Stk. je Baugruppe", "count", 28.0 / 30.0 * 0.55},
        {"Länge[mm]Stk", "length", 0.9 * 0.55},
        {"Maße", "profile", 0.0},
        {"Masse", "weight", 1.0},
        {"Maßeinheit", "weight", 0.9},
        {"Gesamtgewicht", "weight", 1.0},
        {"Total weight", "weight", 1.0},
        {"Hauptteil", "assembly", 1.0},
        {"Schweißteil", "part", 0.9},
        {"xyz", "profile", 0.0},
        {"12.5", "profile", 0.0},
        {"Distanz", nullptr, -1},  // whatever it is, "anz" does not make it a count at 0.9
        {"", nullptr, 0.0},
        {"---", nullptr, 0.0},
    };
    for (const auto& p : pripady) {
        const auto [role, score] = order::kusovnik_parser::match_header(base::to_q(p.h));
        if (p.score < 0) {
            EXPECT_FALSE(role == QStringLiteral("count") && score >= 0.9) << p.h;
            continue;
        }
        if (p.role) {
            EXPECT_EQ(role, base::to_q(p.role)) << p.h;
        } else {
            EXPECT_FALSE(role.has_value()) << p.h;
        }
        EXPECT_NEAR(score, p.score, 1e-12) << p.h;
    }
    EXPECT_EQ(order::kusovnik_parser::match_header(std::nullopt),
              (std::pair<std::optional<QString>, double>{std::nullopt, 0.0}));
}

// The similarity memo is shared by every thread of the process: eight
// threads scoring their own pairs and a common set at once get the plain
// ratio of each pair (8 characters and more pass the length gates).
TEST(HeaderMatch, MemoSharedByThreads) {
    auto par = [](int i) {
        return std::make_pair(QStringLiteral("stueckliste%1").arg(i), QStringLiteral("stuckliste%1x").arg(i % 97));
    };
    std::atomic<int> zle{0};
    std::vector<std::thread> vlakna;
    for (int t = 0; t < 8; ++t)
        vlakna.emplace_back([&, t] {
            for (int k = 0; k < 3000; ++k) {
                const int i = k % 3 == 0 ? 1000000 + k % 200 : 2000000 + t * 10000 + k;  // common and own pairs
                const auto [a, b] = par(i);
                if (order::kusovnik_parser::_fuzzy(a, b) != order::kusovnik_parser::_ratio(a, b)) ++zle;
            }
        });
    for (std::thread& v : vlakna) v.join();
    EXPECT_EQ(zle.load(), 0);
}

TEST(HeaderMatch, HeaderRows) {
    auto o = [](const char* s) { return std::optional<QString>(base::to_q(s)); };
    const std::map<QString, int> r = order::kusovnik_parser::match_header_row(
        {o("Pos."), o("Stk."), o("Profil"), o("Länge [mm]"), o("Werkstoff"), o("Gewicht [kg]"), o("Bemerkung")});
    EXPECT_EQ(r, (std::map<QString, int>{{u"part"_s, 0}, {u"count"_s, 1}, {u"profile"_s, 2}, {u"length"_s, 3},
                                         {u"material"_s, 4}, {u"weight"_s, 5}}));
    EXPECT_EQ(order::kusovnik_parser::match_header_row({std::nullopt, o("Menge"), o("Stück")}),
              (std::map<QString, int>{{u"count"_s, 1}}));
    EXPECT_EQ(order::kusovnik_parser::match_header_row({o("Gewicht"), o("Gesamtgewicht")}),
              (std::map<QString, int>{{u"weight"_s, 0}}));
    // A score exactly at the threshold is accepted.
    EXPECT_EQ(order::kusovnik_parser::match_header_row({o("Pos. Länge")}, 0.9),
              (std::map<QString, int>{{u"length"_s, 0}}));
    EXPECT_TRUE(order::kusovnik_parser::match_header_row({o("Pos. Länge")}, 0.90000001).empty());
}

}  // namespace

}  // namespace kontrola_zakazky_test
