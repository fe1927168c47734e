// Position keys, section sameness and the header matcher of bills of
// materials, against the worked examples of their tables.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using namespace kontrola_zakazky;
namespace hm = kusovnik_parser::header_match;

namespace {

QString kontrola_zakazky_U(const char* s) { return QString::fromUtf8(s); }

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
    for (const auto& p : pripady) EXPECT_EQ(kanon(kontrola_zakazky_U(p.v)), kontrola_zakazky_U(p.k)) << p.v;
    EXPECT_EQ(kanon(std::optional<QString>()), QString());
    EXPECT_EQ(kanon(0), QStringLiteral("0"));
    EXPECT_EQ(kanon(364.0), QStringLiteral("364/0"));
    // Digits of another script are kept as written.
    EXPECT_EQ(kanon(kontrola_zakazky_U("A-٠٧")), kontrola_zakazky_U("A/٠٧"));
}

TEST(ProfilSedi, SectionsThroughTheTablesAndText) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section tables not found";
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("HEA160"), kontrola_zakazky_U("HEA 160")), true);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("PL15*300"), kontrola_zakazky_U("Fl 300x15")), true);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("PL8*291"), kontrola_zakazky_U("PL8*291.5")), true);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("PL8*291"), kontrola_zakazky_U("PL8*292")), true);  // exactly 1.0 mm
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("PL8*291"), kontrola_zakazky_U("PL8*292.01")), false);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("blech s=15"), kontrola_zakazky_U("PL15*300")), true);   // no width: only the thickness counts
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("blech s=15"), kontrola_zakazky_U("PL15.2*300")), false);  // 0.2 > 0.15
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("HEA160"), kontrola_zakazky_U("HEB160")), false);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("IPE200"), kontrola_zakazky_U("PL10*200")), false);  // other codes
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("Spezial 17"), kontrola_zakazky_U("spezial 17 EN 10025")), true);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("Spezial 17"), kontrola_zakazky_U("Spezial 18")), std::nullopt);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U(""), kontrola_zakazky_U("HEA160")), std::nullopt);
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("HEA160"), std::nullopt), std::nullopt);
    // The drawn record stands in for a drawing text no lookup knows.
    dxf_diery::Vysledok r(kontrola_zakazky_U("1"), 1, kontrola_zakazky_U("?"), 0);
    r.kod = kontrola_zakazky_U("I");
    r.h = 152;
    r.b = 160;
    r.tw = 6;
    r.tf = 9;
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("HEA160"), kontrola_zakazky_U("neznámy profil"), &r), true);
    r.h = 160;
    EXPECT_EQ(profil_sedi(kontrola_zakazky_U("HEA160"), kontrola_zakazky_U("neznámy profil"), &r), false);
}

TEST(ProfilSedi, TextReduction) {
    EXPECT_EQ(_norm_profil(kontrola_zakazky_U("HEA 160 EN 10034")), kontrola_zakazky_U("hea160"));
    EXPECT_EQ(_norm_profil(kontrola_zakazky_U("IPE200 S235 EN10025-2")), kontrola_zakazky_U("ipe200s235"));
    EXPECT_EQ(_norm_profil(kontrola_zakazky_U("RHS 100×50×4")), kontrola_zakazky_U("rhs100x50x4"));
    EXPECT_EQ(_norm_profil(kontrola_zakazky_U("PL 15*300")), kontrola_zakazky_U("pl15x300"));
    EXPECT_EQ(_norm_profil(kontrola_zakazky_U("L 50,5x5")), kontrola_zakazky_U("l50.5x5"));
    EXPECT_EQ(_norm_profil(std::nullopt), QString());
}

TEST(HeaderMatch, CompactTextAndBoundaries) {
    const auto [n, b] = hm::_norm_tokens(kontrola_zakazky_U("Ges.-Anz. [Stk]"));
    EXPECT_EQ(n, kontrola_zakazky_U("gesanz"));
    EXPECT_EQ(b, (std::set<int>{0, 3, 6}));
    EXPECT_EQ(hm::_norm_tokens(std::nullopt).second, std::set<int>{});
    EXPECT_EQ(hm::_norm_tokens(kontrola_zakazky_U("")).second, std::set<int>{0});
    EXPECT_EQ(hm::_norm(kontrola_zakazky_U("Länge (mm")), kontrola_zakazky_U("langemm"));
    EXPECT_EQ(hm::_SYNONYMS().size(), 10u);
    size_t spolu = 0;
    for (const auto& [r, s] : hm::_SYNONYMS()) spolu += s.size();
    EXPECT_EQ(spolu, 1034u);
    EXPECT_EQ(hm::_IGNORE_EXACT().size(), 142u);
    EXPECT_EQ(hm::_IGNORE_SUBSTR().size(), 96u);
    EXPECT_EQ(hm::_TRANS().size(), 54u);
    // The ratio of the two worked examples: 2·4/9 and 2·6/14.
    EXPECT_DOUBLE_EQ(hm::_ratio(kontrola_zakazky_U("stck"), kontrola_zakazky_U("stock")), 8.0 / 9.0);
    EXPECT_DOUBLE_EQ(hm::_ratio(kontrola_zakazky_U("powloka"), kontrola_zakazky_U("polozka")), 12.0 / 14.0);
    EXPECT_EQ(hm::_fuzzy(kontrola_zakazky_U("stck"), kontrola_zakazky_U("stock")), 0.0);      // shorter than 5
    EXPECT_EQ(hm::_fuzzy(kontrola_zakazky_U("powloka"), kontrola_zakazky_U("polozka")), 0.0);  // 5 to 7 below 0.9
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
        const auto [role, score] = hm::match_header(kontrola_zakazky_U(p.h));
        if (p.score < 0) {
            EXPECT_FALSE(role == QStringLiteral("count") && score >= 0.9) << p.h;
            continue;
        }
        if (p.role) {
            EXPECT_EQ(role, kontrola_zakazky_U(p.role)) << p.h;
        } else {
            EXPECT_FALSE(role.has_value()) << p.h;
        }
        EXPECT_NEAR(score, p.score, 1e-12) << p.h;
    }
    EXPECT_EQ(hm::match_header(std::nullopt), (std::pair<std::optional<QString>, double>{std::nullopt, 0.0}));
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
                if (hm::_fuzzy(a, b) != hm::_ratio(a, b)) ++zle;
            }
        });
    for (std::thread& v : vlakna) v.join();
    EXPECT_EQ(zle.load(), 0);
}

TEST(HeaderMatch, HeaderRows) {
    auto o = [](const char* s) { return std::optional<QString>(kontrola_zakazky_U(s)); };
    const std::map<QString, int> r = hm::match_header_row(
        {o("Pos."), o("Stk."), o("Profil"), o("Länge [mm]"), o("Werkstoff"), o("Gewicht [kg]"), o("Bemerkung")});
    EXPECT_EQ(r, (std::map<QString, int>{{kontrola_zakazky_U("part"), 0}, {kontrola_zakazky_U("count"), 1}, {kontrola_zakazky_U("profile"), 2}, {kontrola_zakazky_U("length"), 3},
                                         {kontrola_zakazky_U("material"), 4}, {kontrola_zakazky_U("weight"), 5}}));
    EXPECT_EQ(hm::match_header_row({std::nullopt, o("Menge"), o("Stück")}), (std::map<QString, int>{{kontrola_zakazky_U("count"), 1}}));
    EXPECT_EQ(hm::match_header_row({o("Gewicht"), o("Gesamtgewicht")}), (std::map<QString, int>{{kontrola_zakazky_U("weight"), 0}}));
    // A score exactly at the threshold is accepted.
    EXPECT_EQ(hm::match_header_row({o("Pos. Länge")}, 0.9), (std::map<QString, int>{{kontrola_zakazky_U("length"), 0}}));
    EXPECT_TRUE(hm::match_header_row({o("Pos. Länge")}, 0.90000001).empty());
}

}  // namespace
