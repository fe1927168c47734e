// The flame-cut part builder's helpers: captions folded into a description,
// unrolled tube shells fitted at their ends.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"
#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"
#include "order/vypalky_dxf/profil_plocha.hpp"
#include "order/vypalky_dxf/profil_plocha_detail.hpp"
#include "order/vypalky_dxf/rura.hpp"
#include "order/vypalky_dxf/rura_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "testsupport/qt_print.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

#include <QDir>
#include <QTemporaryDir>

namespace vypalky_diel_test {

using namespace order::vypalky_dxf;

namespace {

using namespace Qt::StringLiterals;

TextVypalku pole(const char* druh, const char* hodnota) {
    return TextVypalku{base::to_q(hodnota), 0.0, 0.0, u"0"_s, base::to_q(druh), base::to_q(hodnota)};
}
TextVypalku npa(int n, const char* profil, const char* akost) {
    return TextVypalku{u"npa"_s, 0.0, 0.0, u"0"_s, u"npa"_s, Npa{n, base::to_q(profil), base::to_q(akost)}};
}
TextVypalku znacka(const char* z) { return TextVypalku{base::to_q(z), 0.0, 0.0, u"0"_s, u"znacka"_s, base::to_q(z)}; }

TEST(PopisDielu, FirstLineOfEachFieldWins) {
    const struct {
        const char* meno;
        std::vector<TextVypalku> texty;
        PopisDielu popis;
    } pripady[] = {
        {"nothing", {}, {}},
        // Two counts that differ leave the count unclear: both lines are kept.
        {"count before the combined caption",
         {pole("pocet", "5"), npa(4, "PL10*210", "S235JRG2")},
         {.pocet = 5, .profil = u"PL10*210"_s, .akost = u"S235JRG2"_s, .ine_pocty = QStringList{u"5"_s, u"npa"_s}}},
        {"an empty grade leaves the grade to a later line",
         {npa(4, "PL10*210", ""), pole("akost", "S355")},
         {.pocet = 4, .profil = u"PL10*210"_s, .akost = u"S355"_s}},
        // Two grades that differ leave the grade unclear, both named; so do
        // the thicknesses of two plate designations.
        {"two combined captions",
         {npa(2, "PL8*100", "S235"), npa(3, "PL10*120", "S355")},
         {.pocet = 2,
          .profil = u"PL8*100"_s,
          .akost = u"S235"_s,
          .ine_pocty = QStringList{u"npa"_s},
          .ine_hrubky = QStringList{u"npa"_s},
          .ine_akosti = u"uvádza rôzne akosti („S235“ v „npa“, „S355“ v „npa“)"_s}},
        {"the same count twice",
         {pole("pocet", "2x"), npa(2, "PL8*100", "S235")},
         {.pocet = 2, .profil = u"PL8*100"_s, .akost = u"S235"_s}},
        // A count is the whole of its value: a first count that is no count
        // of pieces is kept as its line, and later counts do not overwrite
        // it; an empty one is missing.
        {"a count that does not begin with digits",
         {pole("pocet", "ks 4"), pole("pocet", "3")},
         {.pocet_text = u"ks 4"_s}},
        {"an empty count", {pole("pocet", ""), pole("pocet", "3")}, {.pocet = 3}},
        {"a count with its unit", {pole("pocet", " 04 ks")}, {.pocet = 4}},
        {"a count in brackets", {pole("pocet", "(12x)")}, {.pocet = 12}},
        {"a decimal count", {pole("pocet", "12.5")}, {.pocet_text = u"12.5"_s}},
        {"a count and more", {pole("pocet", "3 x 2"), pole("pocet", "2")}, {.pocet_text = u"3 x 2"_s}},
        {"a count with its word", {pole("pocet", "6 pcs")}, {.pocet = 6}},
        {"an overflowing count",
         {pole("pocet", "99999999999999999999"), pole("pocet", "2")},
         {.pocet_text = u"99999999999999999999"_s}},
        {"a count of 2147483647", {pole("pocet", "2147483647")}, {.pocet = 2147483647}},
        {"thickness with a decimal comma", {pole("hrubka", "10,5 mm")}, {.hrubka = 10.5}},
        // A thickness is the whole of its value too: one that is no number
        // is named, a caption with its unit alone states none.
        {"thickness inside a name", {pole("hrubka", "PL12"), pole("hrubka", "t=8")}, {.hrubka_text = u"PL12"_s}},
        {"a letter O for a zero", {pole("hrubka", "1O")}, {.hrubka_text = u"1O"_s}},
        {"two thicknesses", {pole("hrubka", "8/10")}, {.hrubka_text = u"8/10"_s}},
        {"thickness without digits", {pole("hrubka", "mm"), pole("hrubka", "t=8")}, {.hrubka = 8.0}},
        {"an empty position, then one mark",
         {pole("poz", ""), znacka("A12")},
         {.poz = u"A12"_s, .znacky = QStringList{u"A12"_s}}},
        // Marks the reading did not take are kept to be named.
        {"two marks",
         {znacka("A12"), znacka("A13")},
         {.znacky = QStringList{u"A12"_s, u"A13"_s}, .nevzate = QStringList{u"A12"_s, u"A13"_s}}},
        {"a captioned position beside a mark",
         {znacka("A12"), pole("poz", "P5")},
         {.poz = u"P5"_s, .znacky = QStringList{u"A12"_s}, .nevzate = QStringList{u"A12"_s}}},
        {"a figure with its unit is no mark",
         {znacka("10mm")},
         {.znacky = QStringList{u"10mm"_s}, .nevzate = QStringList{u"10mm"_s}}},
        {"a count of 0 blocks later counts",
         {npa(0, "PL5", ""), pole("pocet", "7")},
         {.profil = u"PL5"_s, .pocet_text = u"npa"_s}},
        {"profile and grade fields",
         {pole("profil", "PL10*210"), pole("akost", "S235"), pole("profil", "PL12")},
         {.profil = u"PL10*210"_s, .akost = u"S235"_s, .ine_hrubky = QStringList{u"PL10*210"_s, u"PL12"_s}}},
        {"a designation and a thickness line of one thickness",
         {npa(2, "PL10*120", ""), pole("hrubka", "10")},
         {.pocet = 2, .profil = u"PL10*120"_s, .hrubka = 10.0}},
        {"a designation against a thickness line",
         {npa(2, "PL10*120", ""), pole("hrubka", "12")},
         {.pocet = 2, .profil = u"PL10*120"_s, .hrubka = 12.0, .ine_hrubky = QStringList{u"npa"_s, u"12"_s}}},
        {"other kinds are skipped", {pole("iny", "x")}, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(_popis_dielu(p.texty), p.popis) << p.meno;
}

// A closed loop through the points, straight edges.
Slucka vypalky_diel_mnohouholnik(const std::vector<std::pair<double, double>>& body) {
    std::vector<Usek> u;
    for (size_t k = 0; k < body.size(); ++k) {
        const auto& a = body[k];
        const auto& b = body[(k + 1) % body.size()];
        u.push_back({a.first, a.second, b.first, b.second, 0.0});
    }
    return Slucka(u, u"0"_s);
}

// A shell of circumference U: a straight near end at x0, the far end drawn
// through n + 1 vertices at y = k·U/n on x = xk(θ), extra vertices on the
// bottom edge and a near end drawn through `blizke` instead of the line.
Slucka plast(double U_, double x0, int n, double (*xk)(double),
             std::vector<std::pair<double, double>> spodok = {},
             std::vector<std::pair<double, double>> blizke = {}) {
    std::vector<std::pair<double, double>> body{{x0, 0.0}};
    for (const auto& p : spodok) body.push_back(p);
    for (int k = 0; k <= n; ++k) {
        const double y = k * U_ / n;
        body.emplace_back(x0 + xk(2.0 * std::numbers::pi * y / U_), y);
    }
    body.emplace_back(x0, U_);
    for (const auto& p : blizke) body.push_back(p);
    return vypalky_diel_mnohouholnik(body);
}

double kos9(double th) { return 1000.0 + 9.0 * std::cos(th); }
double sin9(double th) { return 1000.0 + 9.0 * std::sin(th); }

TEST(RuroveKonce, LengthAndAnglesFromFittedEnds) {
    const double U100 = 100.0 * std::numbers::pi;
    using Vysl = std::pair<double, std::array<double, 4>>;
    // A rectangular shell.
    EXPECT_EQ(_koniec_rury(vypalky_diel_mnohouholnik({{0, 0}, {1000, 0}, {1000, U100}, {0, U100}}), 100.0, 5.0),
              (Vysl{1000.0, {0.0, 0.0, 0.0, 0.0}}));
    // D 100, t 5: the far end on 1000 + 9·cos θ reaches 1009 drawn; the fit
    // (1000, 9, 0) on the inner radius 45 gives 1000 + 9·50/45 and atan(9/45).
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 8, kos9), 100.0, 5.0), (Vysl{1010.0, {0.0, 0.0, 0.0, 11.31}}));
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 8, sin9), 100.0, 5.0), (Vysl{1010.0, {0.0, 11.31, 0.0, 0.0}}));
    // Five vertices of a skew end are too few; six are fitted.
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 4, kos9), 100.0, 5.0), (Vysl{1009.0, {0.0, 0.0, 0.0, 0.0}}));
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 5, kos9), 100.0, 5.0), (Vysl{1010.0, {0.0, 0.0, 0.0, 11.31}}));
    // A notched near end costs both ends their angles.
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 8, kos9, {}, {{0, 200}, {40, 200}, {40, 100}, {0, 100}}), 100.0, 5.0),
              (Vysl{1009.0, {0.0, 0.0, 0.0, 0.0}}));
    // A vertex exactly at mid (504.5) belongs to neither end.
    EXPECT_EQ(_koniec_rury(plast(U100, 0.0, 8, kos9, {{504.5, 0.0}}), 100.0, 5.0),
              (Vysl{1010.0, {0.0, 0.0, 0.0, 11.31}}));
    // A shell drawn 100 mm away from the origin is as long as its contour.
    EXPECT_EQ(_koniec_rury(plast(U100, 100.0, 8, [](double th) { return 1000.0 + 9.0 * std::cos(th); }), 100.0, 5.0),
              (Vysl{1010.0, {0.0, 0.0, 0.0, 11.31}}));
    EXPECT_EQ(_koniec_rury(vypalky_diel_mnohouholnik({{100, 0}, {1100, 0}, {1100, U100}, {100, U100}}), 100.0, 5.0),
              (Vysl{1000.0, {0.0, 0.0, 0.0, 0.0}}));
    // An inner radius of exactly 0.5 leaves the drawn length.
    const double U2 = 2.0 * std::numbers::pi;
    EXPECT_EQ(_koniec_rury(vypalky_diel_mnohouholnik({{0, 0}, {300.004, 0}, {300.004, U2}, {0, U2}}), 2.0, 0.5),
              (Vysl{300.0, {0.0, 0.0, 0.0, 0.0}}));
    // 0.049° is no angle; 0.052° is rounded to 0.05.
    const auto maly = [](double stupne) {
        static double k = 0.0;
        k = 45.0 * std::tan(stupne * std::numbers::pi / 180.0);
        return plast(100.0 * std::numbers::pi, 0.0, 8, [](double th) { return 1000.0 + k * std::sin(th); });
    };
    EXPECT_EQ(_koniec_rury(maly(0.049), 100.0, 5.0).second, (std::array<double, 4>{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(_koniec_rury(maly(0.052), 100.0, 5.0).second, (std::array<double, 4>{0.0, 0.05, 0.0, 0.0}));
}

TEST(RuroveKonce, EndFitsAndTheirLimits) {
    const double U_ = 100.0 * std::numbers::pi;
    EXPECT_EQ(_koniec_sinus({}, U_), std::nullopt);
    // A spread of 0.049 is straight even with two points; 0.05 is not.
    const auto rovny = _koniec_sinus({{0.0, 0.0}, {0.049, 10.0}}, U_);
    ASSERT_TRUE(rovny);
    EXPECT_EQ(*rovny, (std::array<double, 3>{0.0245, 0.0, 0.0}));
    EXPECT_EQ(_koniec_sinus({{0.0, 0.0}, {0.05, 10.0}}, U_), std::nullopt);
    // Residuals just under and over 0.3 mm: the six points alternate about
    // a straight end, which the fit cannot follow.
    for (const auto& [odchylka, prijaty] : {std::pair{0.2999, true}, std::pair{0.3001, false}}) {
        std::vector<std::pair<double, double>> b;
        for (int k = 0; k < 6; ++k) b.emplace_back(100.0 + (k % 2 ? -odchylka : odchylka), k * U_ / 6.0);
        const auto f = _koniec_sinus(b, U_);
        EXPECT_EQ(f.has_value(), prijaty) << odchylka;
        if (f) {
            EXPECT_NEAR((*f)[0], 100.0, 1e-9);
            EXPECT_NEAR((*f)[1], 0.0, 1e-9);
            EXPECT_NEAR((*f)[2], 0.0, 1e-9);
        }
    }
    // All points at one height: cos and sin columns are constant, and the
    // minimum-norm solution spreads x over c and a, b (no failure).
    std::vector<std::pair<double, double>> jeden;
    for (int k = 0; k < 6; ++k) jeden.emplace_back(500.0 + 0.01 * k, 0.0);
    const auto f = _koniec_sinus(jeden, U_);
    ASSERT_TRUE(f);
    // x = c + a (θ = 0): minimum norm puts c = a = mean / 2, b = 0.
    EXPECT_NEAR((*f)[0], 500.025 / 2.0, 1e-9);
    EXPECT_NEAR((*f)[1], 500.025 / 2.0, 1e-9);
    EXPECT_NEAR((*f)[2], 0.0, 1e-9);
}

TEST(RuroveKonce, TubesRecognisedByTheirProfile) {
    EXPECT_EQ(_rura_z_profilu(std::nullopt), std::nullopt);
    EXPECT_EQ(_rura_z_profilu(base::to_q("")), std::nullopt);
    EXPECT_EQ(_rura_z_profilu(u"PL10*200"_s), std::nullopt);
    EXPECT_EQ(_rura_z_profilu(u"IPE200"_s), std::nullopt);
    EXPECT_EQ(_rura_z_profilu(u"RD20"_s), std::nullopt);
    const auto r = _rura_z_profilu(u"RO100*5"_s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kod, u"RO"_s);
    EXPECT_EQ(r->h, 100.0);
    EXPECT_EQ(r->tw, 5.0);
}

// ---------------------------------------------------------------------------
// Rolled-section faces

drawing::diery::Obrys obrys(std::initializer_list<std::pair<double, double>> body) {
    drawing::diery::Obrys o;
    for (const auto& [x, y] : body) o.push_back(drawing::diery::bod(x, y, 0.0));
    return o;
}

TEST(PlochyProfilov, ThicknessFromTheName) {
    const QString znamy = u" (nie plech) — výpalok ukazuje len rozvinutú plochu, profil z neho prevodník nečíta; " u"ručne podľa výkresu dielu"_s;
    const QString neznamy = u"\" z popisu výpalku prevodník nepozná — hrúbka plechu neznáma; zadaj profil plechu " u"(napr. PL10*200) do poľa Profil"_s;
    const struct {
        const char* profil;
        std::optional<double> t;
        QString chyba;
    } pripady[] = {
        {"PL10*200", 10.0, {}},
        {"BLECH 12,5", 12.5, {}},
        {"PLT10", 10.0, {}},
        {"plate 12,5 x 300", 12.5, {}},
        {"TRBL8", 8.0, {}},
        {"IPE200", std::nullopt, u"výpalok dielu z profilu IPE200"_s + znamy},
        {"HEA 200", std::nullopt, u"výpalok dielu z profilu HEA 200"_s + znamy},
        {"XYZ 77", std::nullopt, u"profil „XYZ 77"_s + neznamy},
        // A designation the one reading refuses: named in its words.
        {"PL10*", std::nullopt,
         u"„PL10*“ nie je označenie plechu: za „*“ chýba rozmer — hrúbka plechu neznáma, ručne"_s},
        {"PL1/2", std::nullopt,
         u"„PL1/2“ nie je označenie plechu: palcový zlomok nie je hrúbka ani rozmer plechu v mm — hrúbka plechu neznáma, ručne"_s},
        {"PL10x100-200", 10.0, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(_hrubka_z_profilu(base::to_q(p.profil)), std::pair(p.t, p.chyba)) << p.profil;
    // The user's substitution is read; the text keeps the drawn name.
    drawing::diery::nastav_zamenu(drawing::diery::kluc_zameny(u"Platte A"_s), u"PL15*100"_s);
    EXPECT_EQ(_hrubka_z_profilu(u"Platte A"_s), std::pair(std::optional<double>(15.0), QString()));
    drawing::diery::zrus_zamenu(drawing::diery::kluc_zameny(u"Platte A"_s));
    EXPECT_EQ(_hrubka_z_profilu(u"Platte A"_s).second, u"profil „Platte A"_s + neznamy);
}

TEST(PlochyProfilov, FaceFromTheDrawingWidth) {
    const QString z = u"výpalok dielu z profilu IPE200 (nie plech) — "_s;
    const struct {
        const char* profil;
        double L, W;
        const char* plocha;
        QString chyba;
    } pripady[] = {
        {"IPE200", 1000, 201.0, "v", {}},
        {"IPE200", 1000, 199.0, "v", {}},
        {"IPE200", 1000, 100.5,
         "",
         z + u"šírka kresby 100.5 mm je šírka pásnice, nie výška stojiny 200; z výpalku sa nedá určiť, o ktorú " u"pásnicu ide (horná / dolná), ručne podľa výkresu dielu"_s},
        {"IPE200", 1000, 150,
         "",
         z + u"kresba 1000 × 150 mm nezodpovedá ploche profilu (výška 200, šírka 100), profil z nej prevodník " u"nečíta; ručne podľa výkresu dielu"_s},
        {"IPE200", 201.01, 1000, "", {}},  // drawn along y: the mismatch text (checked below)
        {"L100*100*10", 500, 100, "v", {}},
        {"L100*50*8", 500, 50.4, "u", {}},
    };
    for (const auto& p : pripady) {
        const auto [rez, plocha, chyba] = _plocha_profilu(base::to_q(p.profil), p.L, p.W);
        ASSERT_TRUE(rez) << p.profil;
        EXPECT_EQ(plocha, base::to_q(p.plocha)) << p.profil << " " << p.W;
        if (p.plocha[0] == 0 && p.chyba.isEmpty()) {
            EXPECT_TRUE(chyba.startsWith(z + u"kresba 201.01 × 1000 mm"_s)) << chyba.toStdString();
        } else {
            EXPECT_EQ(chyba, p.chyba) << p.profil << " " << p.W;
        }
    }
    EXPECT_EQ(_plocha_profilu(u"PL10*200"_s, 1000, 200), std::make_tuple(std::optional<drawing::diery::Rez>(), QString(), QString()));
    EXPECT_EQ(_plocha_profilu(u"nič"_s, 1000, 200), std::make_tuple(std::optional<drawing::diery::Rez>(), QString(), QString()));
}

TEST(PlochyProfilov, SkewEndsOfATrapezoid) {
    using Rezy = std::optional<std::pair<drawing::rezy::Rez, drawing::rezy::Rez>>;
    auto r = [](double a1, double k1, double a2, double k2) {
        return Rezy(std::pair{drawing::rezy::Rez{a1, k1, 0.0}, drawing::rezy::Rez{a2, k2, 0.0}});
    };
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {900, 200}, {100, 200}}), 200), r(0, 0.5, 1000, -0.5));
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {1000, 200}, {100, 200}}), 200), r(0, 0.5, 1000, 0.0));
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}), 200), Rezy());
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {1000, 100}, {250, 100}}), 100), r(0, 2.5, 1000, 0.0));
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {1000, 100}, {251, 100}}), 100), Rezy());
    EXPECT_EQ(_sikme_konce(obrys({{0, 0.05}, {1000, 0}, {900, 200}, {100, 200}}), 200), r(0, 0.5, 1000, -0.5));
    EXPECT_EQ(_sikme_konce(obrys({{0, 0.06}, {1000, 0}, {900, 200}, {100, 200}}), 200), Rezy());
    // A long side under 1 mm, an arc, five points, no width.
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {0.9, 0}, {200.9, 200}, {100, 200}}), 200), Rezy());
    drawing::diery::Obrys oblukovy = obrys({{0, 0}, {1000, 0}, {900, 200}, {100, 200}});
    oblukovy[1].r = 500.0;
    EXPECT_EQ(_sikme_konce(oblukovy, 200), Rezy());
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {500, 0}, {1000, 0}, {900, 200}, {100, 200}}), 200), Rezy());
    EXPECT_EQ(_sikme_konce(obrys({{0, 0}, {1000, 0}, {900, 0}, {100, 0}}), 0), Rezy());
}

TEST(PlochyProfilov, FlangesCutByAWebPocket) {
    using R = RozsahyPasnic;
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {800, 0}, {800, 40}, {1000, 40}, {1000, 140}, {0, 140}}), 140, 6.9),
              (R{{u"u"_s, {0.0, 800.0}}}));
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {800, 0}, {800, 5}, {1000, 5}, {1000, 140}, {0, 140}}), 140, 6.9), R{});
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{200, 0}, {800, 0}, {800, 40}, {1000, 40}, {1000, 140}, {0, 140}, {0, 40},
                                       {200, 40}}),
                                140, 6.9),
              (R{{u"u"_s, {200.0, 800.0}}}));
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {800, 0}, {800, 40}, {1000, 40}, {1000, 100}, {900, 100}, {900, 140},
                                       {0, 140}}),
                                140, 6.9),
              (R{{u"u"_s, {0.0, 800.0}}, {u"o"_s, {0.0, 900.0}}}));
    // Four points, no flange thickness, a pocket exactly as deep as tf − 0.05.
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {1000, 0}, {900, 140}, {100, 140}}), 140, 6.9), R{});
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {800, 0}, {800, 40}, {1000, 40}, {1000, 140}, {0, 140}}), 140, 0.0), R{});
    EXPECT_EQ(_pasnice_z_vyrezu(obrys({{0, 0}, {800, 0}, {800, 6.5}, {1000, 6.5}, {1000, 140}, {0, 140}}), 140, 6.55),
              (R{{u"u"_s, {0.0, 800.0}}}));
}

// ---------------------------------------------------------------------------
// Net area, missing holes, bend risk

using drawing::testsupport::VzorkaVykresu;

void vypalky_diel_obdlznik(VzorkaVykresu& v, double x0, double y0, double x1, double y1) {
    v.model().add_lwpolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, VzorkaVykresu::vrstva(u"0"_s));
}

Slucka vypalky_diel_kruznica(double x, double y, double r) { return Slucka({}, u"0"_s, Kruh{x, y, r}); }
// An oval slot of width 2r whose end centres lie on y = 0 from x0 to x1.
Slucka ovál(double x0, double x1, double r) {
    return Slucka({{x0, -r, x1, -r, 0.0}, {x1, -r, x1, r, 1.0}, {x1, r, x0, r, 0.0}, {x0, r, x0, -r, 1.0}}, u"0"_s);
}

TEST(CistaPlocha, OneOutlineLessItsFirstLevelOpenings) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    auto subor = [&](const char* meno, auto&& stavba) {
        VzorkaVykresu v;
        stavba(v);
        const QString c = tmp.filePath(base::to_q(meno));
        v.uloz(c);
        return c;
    };
    // 200 × 100 less a hole r 10 (its slug drawn inside it is not subtracted
    // again) and a 20 × 30 cut-out: 20000 − π·100 − 600.
    const QString diel = subor("diel.dxf", [](VzorkaVykresu& v) {
        vypalky_diel_obdlznik(v, 0, 0, 200, 100);
        v.kruh(v.model(), 50, 50, 10);
        v.kruh(v.model(), 50, 50, 4);
        vypalky_diel_obdlznik(v, 120, 20, 140, 50);
    });
    const auto p = _cista_plocha(diel);
    ASSERT_TRUE(p);
    // The polygon of a circle: two half circles of 37 steps each, a regular
    // 74-gon of area 37·r²·sin(π/37).
    const double kruh = 37.0 * 100.0 * std::sin(std::numbers::pi / 37.0);
    EXPECT_NEAR(*p, 20000.0 - kruh - 600.0, 1e-6);
    EXPECT_EQ(_cista_plocha(subor("sam.dxf", [](VzorkaVykresu& v) { vypalky_diel_obdlznik(v, 0, 0, 200, 100); })), 20000.0);
    EXPECT_EQ(_cista_plocha(subor("dva.dxf",
                                  [](VzorkaVykresu& v) {
                                      vypalky_diel_obdlznik(v, 0, 0, 200, 100);
                                      vypalky_diel_obdlznik(v, 300, 0, 400, 100);
                                  })),
              std::nullopt);
    // An outline drawn twice: the analysis keeps one copy. Two identical loops
    // as such lie inside neither, so both are outer loops.
    EXPECT_EQ(_cista_plocha(subor("dvakrat.dxf",
                                  [](VzorkaVykresu& v) {
                                      vypalky_diel_obdlznik(v, 0, 0, 200, 100);
                                      vypalky_diel_obdlznik(v, 0, 0, 200, 100);
                                  })),
              20000.0);
    const Slucka s({{0, 0, 10, 0, 0}, {10, 0, 10, 10, 0}, {10, 10, 0, 10, 0}, {0, 10, 0, 0, 0}}, u"0"_s);
    EXPECT_EQ(_vonkajsie({s, s}), (std::vector<size_t>{0, 1}));
    // Openings: a hole inside a cut-out is none of them.
    const Slucka velka({{0, 0, 100, 0, 0}, {100, 0, 100, 100, 0}, {100, 100, 0, 100, 0}, {0, 100, 0, 0, 0}}, u"0"_s);
    const Slucka vyrez({{10, 10, 60, 10, 0}, {60, 10, 60, 60, 0}, {60, 60, 10, 60, 0}, {10, 60, 10, 10, 0}}, u"0"_s);
    const std::vector<Slucka> strom{velka, vyrez, vypalky_diel_kruznica(30, 30, 5), vypalky_diel_kruznica(80, 80, 5)};
    EXPECT_EQ(_vonkajsie(strom), std::vector<size_t>{0});
    EXPECT_EQ(_otvory(strom, 0), (std::vector<size_t>{1, 3}));
    EXPECT_EQ(_otvory(strom, 1), std::vector<size_t>{2});
    EXPECT_EQ(_cista_plocha(subor("ciary.dxf", [](VzorkaVykresu& v) { v.ciara(v.model(), 0, 0, 100, 0); })),
              std::nullopt);
    EXPECT_EQ(_cista_plocha(tmp.filePath(u"niet.dxf"_s)), std::nullopt);
    QFile zly(tmp.filePath(u"zly.dxf"_s));
    ASSERT_TRUE(zly.open(QIODevice::WriteOnly));
    zly.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n");
    zly.close();
    EXPECT_EQ(_cista_plocha(zly.fileName()), std::nullopt);
}

TEST(ChybajuceDiery, DescriptionsAgainstOpeningsAndOutlineArcs) {
    // A plate 200 × 100 whose right end is a half circle of R 9 (an open slot).
    const Slucka obrys({{0, 0, 200, 0, 0}, {200, 0, 200, 18, 1.0}, {200, 18, 0, 18, 0}, {0, 18, 0, 0, 0}}, u"0"_s);
    const struct {
        const char* meno;
        std::vector<PopisDiery> popisy;
        std::vector<Slucka> vnutri;
        bool s_obrysom;
        const char* text;
    } pripady[] = {
        {"Ø22 against 22.5", {{22, 0}}, {vypalky_diel_kruznica(0, 0, 11.25)}, false, ""},
        {"Ø22 against 22.7", {{22, 0}}, {vypalky_diel_kruznica(0, 0, 11.35)}, false, "Ø22"},
        {"slot 30.8 long", {{18, 30}}, {ovál(0, 12.8, 9)}, false, ""},
        {"slot 31.2 long", {{18, 30}}, {ovál(0, 13.2, 9)}, false, "Ø18×30"},
        {"an oval open to the edge", {{18, 30}}, {}, true, ""},
        {"a round hole is no arc of the edge", {{18, 0}}, {}, true, "Ø18"},
        {"Ø22 against a slot 22 × 40", {{22, 0}}, {ovál(0, 18, 11)}, false, "Ø22"},
        {"two missing in their order", {{22, 0}, {18, 30}}, {}, false, "Ø22, Ø18×30"},
        {"no trailing zero", {{17.5, 0}}, {}, false, "Ø17.5"},
        {"nothing described", {}, {}, false, ""},
        {"without the outline an oval needs a slot", {{18, 30}}, {}, false, "Ø18×30"},
        {"one circle answers two descriptions", {{22, 0}, {22.4, 0}}, {vypalky_diel_kruznica(5, 5, 11)}, false, ""},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(_chybajuce_diery(p.popisy, p.vnutri, p.s_obrysom ? &obrys : nullptr), base::to_q(p.text)) << p.meno;
}

TEST(OhybRiziko, FirstSignOfBends) {
    const struct {
        double t, L, W;
        int nak;
        bool bez_sirky;
        const char* text;
    } pripady[] = {
        {5, 100, 100, 4, false, "tenký plech 5 mm"},
        {4.5, 100, 100, 4, false, "tenký plech 4.5 mm"},
        {8, 1000, 300, 4, false, "veľký prístrih, kratšia strana 300 mm"},
        {8, 1000, 299.9, 4, false, "rozmer nie je celé číslo, ako rozvinutá dĺžka ohýbaného dielu"},
        {8, 1000, 200, 12, false, "zložitá kontúra, 12 vrcholov"},
        {8, 1000, 200, 11, true, "popis plechu je len hrúbka, šírka sa z popisu neoverí"},
        {12, 231.56, 100, 4, false, "rozmer nie je celé číslo, ako rozvinutá dĺžka ohýbaného dielu"},
        {12, 231.04, 100, 4, false, ""},
        {15, 231.56, 100, 4, false, "rozmer nie je celé číslo, ako rozvinutá dĺžka ohýbaného dielu"},
        {15.5, 231.56, 100, 4, false, ""},
        {12, 231.56, 100, 5, false, ""},
        {10, 200, 100, 4, true, "popis plechu je len hrúbka, šírka sa z popisu neoverí"},
        {12, 200, 100, 4, true, ""},
        {6, 1000, 400, 20, false, "veľký prístrih, kratšia strana 400 mm"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(_ohyb_riziko(p.t, p.L, p.W, p.nak, p.bez_sirky), base::to_q(p.text)) << p.t << " " << p.L << " " << p.W;
}

}  // namespace

namespace {

// No caller builds these; a degenerate arc or loop is refused instead of
// giving geometry that is no number.
TEST(UsekyOblukov, DegenerateArcsAndLoopsAreRefused) {
    for (const Usek& s : {Usek{0, 0, 10, 0, 0}, Usek{5, 5, 5, 5, 1}, Usek{0, 0, 0, 0, 0.5}})
        EXPECT_THROW(_obluk(s), base::ValueError) << s.x0 << " " << s.x1 << " " << s.b;
    EXPECT_THROW(Slucka({}, u"0"_s), base::ValueError);
    const Obluk o = _obluk({0, 0, 10, 0, 1});
    EXPECT_NEAR(o.R, 5.0, 1e-12);
}

}  // namespace

}  // namespace vypalky_diel_test
