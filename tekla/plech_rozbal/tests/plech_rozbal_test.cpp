// The bent-plate unfolder's first checks once the section is chosen: the
// note of the unfolded width, arcs drawn as broken lines, the unfolded width
// against the named width.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <memory>
#include <optional>

#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"

namespace plech_rozbal_test {

using namespace tekla;
using namespace tekla::plech_rozbal;

using profil_rezu::OhybRezu;
using profil_rezu::ProfilRezu;

namespace {

OhybRezu ostry(double uhol, int znam = 1) {
    OhybRezu o;
    o.uhol = uhol;
    o.znam = znam;
    o.ostry = true;
    return o;
}

OhybRezu oblukovy(double uhol, double r_in, int n_tet = 0, bool dlhe = false) {
    OhybRezu o;
    o.uhol = uhol;
    o.r_in = r_in;
    o.n_tet = n_tet;
    o.dlhe_tetivy = dlhe;
    return o;
}

// The 3 mm L of outer legs 50 and 20, inner radius 3, drawn 1:1 at (dx, 0)
// with lines of type `lt`; its arcs as ARC entities.
TPohladPtr L_pohlad(double dx, const char* lt = "CONTINUOUS") {
    auto v = std::make_shared<TPohlad>();
    const QString typ = QString::fromLatin1(lt);
    auto c = [&](double x1, double y1, double x2, double y2) { v->segs.push_back({x1 + dx, y1, x2 + dx, y2, typ}); };
    c(50, 3, 6, 3);
    c(3, 6, 3, 20);
    c(50, 0, 6, 0);
    c(0, 6, 0, 20);
    c(50, 0, 50, 3);
    c(0, 20, 3, 20);
    v->arcs.push_back({6 + dx, 6, 3, 180, 270});
    v->arcs.push_back({6 + dx, 6, 6, 180, 270});
    return v;
}

ProfilRezu profil(std::vector<OhybRezu> ohyby, double chorda = 10.0) {
    ProfilRezu p;
    p.ohyby = std::move(ohyby);
    p.dlzky.assign(p.ohyby.size() + 1, chorda);
    return p;
}

}  // namespace

TEST(PlechRozbal, PoznamkaSirkyLPlechu) {
    // A 3 mm L named 65: outer legs 50 and 20, inner radius 3, drawn 1:1.
    std::vector<profil_rezu::Usek> s{{50, 3, 6, 3}};
    for (int i = 0; i < 6; ++i) {
        const double p = (270.0 - 15.0 * i) * std::numbers::pi / 180, q = (270.0 - 15.0 * (i + 1)) * std::numbers::pi / 180;
        s.push_back({6 + 3 * std::cos(p), 6 + 3 * std::sin(p), 6 + 3 * std::cos(q), 6 + 3 * std::sin(q)});
    }
    s.push_back({3, 6, 3, 20});
    s.push_back({50, 0, 6, 0});
    for (int i = 0; i < 6; ++i) {
        const double p = (270.0 - 15.0 * i) * std::numbers::pi / 180, q = (270.0 - 15.0 * (i + 1)) * std::numbers::pi / 180;
        s.push_back({6 + 6 * std::cos(p), 6 + 6 * std::sin(p), 6 + 6 * std::cos(q), 6 + 6 * std::sin(q)});
    }
    s.push_back({0, 6, 0, 20});
    s.push_back({50, 0, 50, 3});
    s.push_back({0, 20, 3, 20});
    const auto pr = profil_rezu::profil_rezu(s, 3.0);
    ASSERT_TRUE(pr);
    const double W = pr->sirka * 1.0;
    EXPECT_EQ(_poznamka_rozvinu(W, *pr, 1.0),
              QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3"));
    EXPECT_EQ(_sirka_proti_nazvu(W, 65, 1000), SirkaRozvinu::Zhoda);
    EXPECT_FALSE(_lomeny_obluk(*pr, 1.0, 3.0));

    // Several bends, radii at the view's scale in general form.
    EXPECT_EQ(_poznamka_rozvinu(123.456, profil({oblukovy(90, 0.25), ostry(45.5)}), 10.0),
              QStringLiteral("ohýbaný plech: rozvinutá šírka 123.46 (neutrálna os v strede hrúbky), ohyby 90° R2.5, 46° R0"));
}

TEST(PlechRozbal, OblukLomenouCiarou) {
    // Three sharp 15° bends of one direction with two chords of 10, t 2 mm.
    const auto text = _lomeny_obluk(profil({ostry(15), ostry(15), ostry(15)}), 1.0, 2.0);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("ohýbaný plech: oblúk 45° R25 kreslený lomenou čiarou (2 tetív po 22.50°) — "
                                    "rozdelenie na ohyby (KA) sa z kresby určiť nedá, styk oblúkov nevidno — ručne"));

    struct Pripad {
        const char* nazov;
        ProfilRezu pr;
        bool hlasi;
    };
    const std::vector<Pripad> pripady = {
        {"19.9 a 10", profil({ostry(19.9), ostry(10)}), true},
        {"20 a 10", profil({ostry(20), ostry(10)}), false},
        {"15 a 15 opacne", profil({ostry(15, 1), ostry(15, -1)}), false},
        {"ostry vedla oblukoveho", profil({ostry(15), oblukovy(15, 3)}), false},
        {"178 R250 dlhe tetivy", profil({oblukovy(178, 250, 4, true)}), false},
        {"175 R200 dlhe tetivy", profil({oblukovy(175, 200, 4, true)}), false},
        {"180 R199.9 dlhe tetivy", profil({oblukovy(180, 199.9, 4, true)}), true},
        {"174.9 R500 dlhe tetivy", profil({oblukovy(174.9, 500, 4, true)}), true},
        {"kratke tetivy", profil({oblukovy(90, 30, 6, false)}), false},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_lomeny_obluk(p.pr, 1.0, 2.0).has_value(), p.hlasi) << p.nazov;

    // A long-chord bend gives its own angle, radius and chord count.
    EXPECT_EQ(*_lomeny_obluk(profil({oblukovy(90, 3, 3, true)}), 10.0, 3.0),
              QStringLiteral("ohýbaný plech: oblúk 90° R30 kreslený lomenou čiarou (3 tetív po 30.00°) — "
                             "rozdelenie na ohyby (KA) sa z kresby určiť nedá, styk oblúkov nevidno — ručne"));
}

TEST(PlechRozbal, SirkaProtiNazvu) {
    struct Pripad {
        double W, h, dlzka;
        SirkaRozvinu vysledok;
    };
    for (const Pripad& p : {Pripad{66.90, 65, 1000, SirkaRozvinu::Zhoda}, Pripad{67.01, 65, 1000, SirkaRozvinu::Nezhoda},
                            Pripad{67.01, 65, 68, SirkaRozvinu::NaprieDlzky}, Pripad{404.0, 400, 1000, SirkaRozvinu::Zhoda},
                            Pripad{404.01, 400, 1000, SirkaRozvinu::Nezhoda},
                            Pripad{std::nan(""), 65, 1000, SirkaRozvinu::Nezhoda}})
        EXPECT_EQ(_sirka_proti_nazvu(p.W, p.h, p.dlzka), p.vysledok) << p.W << " " << p.h << " " << p.dlzka;
    EXPECT_EQ(_kontrola_sirky(67.0149, 65), QStringLiteral("ohýbaný plech: rozvinutá šírka 67.01 ≠ názov 65 — ručne"));
}

TEST(PlechRozbal, VolbaRezu) {
    drawing::diery::Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000);
    r.b = 3;
    r.h = 65;
    auto plochy = std::make_shared<TPohlad>();  // a flat plate's view: no bend
    plochy->segs = {{0, 0, 100, 0, "CONTINUOUS"}, {100, 0, 100, 3, "CONTINUOUS"}, {100, 3, 0, 3, "CONTINUOUS"},
                    {0, 3, 0, 0, "CONTINUOUS"}};
    const Pohlady vs{plochy, L_pohlad(0, "DASHED"), L_pohlad(0), L_pohlad(0)};
    const auto rez = _rez_plechu(r, vs, 1.0);
    ASSERT_TRUE(rez);
    EXPECT_EQ(rez->i_s, 2u);  // hidden lines are never a section; of two equal ones the first wins
    EXPECT_EQ(rez->S, vs[2]);
    EXPECT_EQ(rez->sS, 1.0);
    EXPECT_EQ(rez->mierky.size(), 4u);
    EXPECT_NEAR(rez->pr.sirka, 65.0686, 1e-3);
    EXPECT_EQ(_poznamka_rozvinu(rez->pr.sirka * rez->sS, rez->pr, rez->sS),
              QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3"));

    // No thickness or no length: not a bent plate; no view with a bend either.
    for (const auto& [b, dlzka] : {std::pair{0.0, 1000.0}, std::pair{3.0, 0.0}, std::pair{3.0, -5.0}}) {
        drawing::diery::Vysledok q = r;
        q.b = b;
        q.dlzka = dlzka;
        EXPECT_FALSE(_rez_plechu(q, vs, 1.0)) << b << " " << dlzka;
    }
    EXPECT_FALSE(_rez_plechu(r, {plochy}, 1.0));
    EXPECT_TRUE(r.kontrola.isEmpty() && r.info.isEmpty());
}

TEST(PlechRozbal, KinksTakenForOneArcWarnOfTheWidth) {
    // A bend of three kinks whose fitted arc spans 30° of its 45°: one
    // warning naming the bend, its turn and the uncertain width; a bend
    // whose arc spans its turn says nothing.
    OhybRezu zlomy = oblukovy(45, 76.6, 2);
    zlomy.rozpatie = 30.0;
    const ProfilRezu p = profil({oblukovy(90, 3, 6), zlomy});
    EXPECT_EQ(_neiste_oblucky(140.93, p),
              QStringList{QStringLiteral("ohýbaný plech: ohyb 2 (45° cez 3 zlomy) — oblúk preložený zlomami pokrýva "
                                         "len 30°, zlomy sú asi ostré, nie oblúk: rozvinutá šírka 140.93 je neistá, "
                                         "overiť")});
    EXPECT_TRUE(_neiste_oblucky(65.07, profil({oblukovy(90, 3, 6)})).isEmpty());
}

// The decimals a section is drawn to, from its lines' ends: two where every
// end is a hundredth (1.69), one where a tenth (11.3 at 1:10, exact), none
// where an end is finer (a drawing exact at 1:13, or noise of 1e-4).
// Against them the figures of the section's shape that are no multiple of
// half a millimetre or half a degree: a radius of 22 drawn 1.69 at 1:13 and
// its legs, not the same plate drawn exact.
TEST(PlechRozbal, TheDecimalsOfADrawingAndTheFiguresItLeavesInDoubt) {
    const auto pohlad = [](std::vector<double> xs) {
        TPohlad v;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) v.segs.push_back({xs[i], 3, xs[i + 1], 3, {}});
        return v;
    };
    struct Pripad {
        const char* nazov;
        std::vector<double> xs;
        std::optional<int> desatiny;
    } pripady[] = {
        {"hundredths", {0, 1.69, 10.85, 26.72}, 2},
        {"tenths", {0, 11.3, 2.2, 31.3}, 1},
        {"whole", {0, 20, 45}, 0},
        {"exact at 1:13", {0, 22.0 / 13, 141.0 / 13}, std::nullopt},
        {"noise of 1e-4", {0, 1.69 + 7e-5, 10.85}, std::nullopt},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_desatiny_kresby(pohlad(p.xs)), p.desatiny) << p.nazov;
    EXPECT_EQ(_desatiny_kresby(TPohlad{}), std::nullopt);

    ProfilRezu zaokruhleny = profil({oblukovy(90, 1.69)});
    zaokruhleny.dlzky = {113.0 / 13 - 0.0023, 313.0 / 13 + 0.004};
    EXPECT_EQ(
        _neokruhle_rozmery_rezu(zaokruhleny, 13),
        (QStringList{QStringLiteral("R21.97"), QStringLiteral("rameno 112.97"), QStringLiteral("rameno 313.052")}));
    ProfilRezu presny = profil({oblukovy(135, 22.0 / 13)});
    presny.dlzky = {113.0 / 13, 313.0 / 13};
    EXPECT_TRUE(_neokruhle_rozmery_rezu(presny, 13).isEmpty());
    EXPECT_EQ(_neokruhle_rozmery_rezu(profil({oblukovy(134.98, 1.5)}), 1), (QStringList{QStringLiteral("134.98°")}));
}

}  // namespace plech_rozbal_test
