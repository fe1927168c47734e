// Round tubes and bars: the unrolled shell with curved ends, slots for
// plates pushed through the tube, the tube and bar result with its notes,
// and the development's sense against the NC1 reader's tube frame.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/rezy/rura.hpp"
#include "drawing/rezy/rura_detail.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/parser.hpp"

namespace rezy_rura_test {

using namespace drawing::rezy;

using drawing::diery::bod;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// Every point (x, y, r = 0) exactly as listed (the values are rounded to 2
// decimals by the functions under test).
void rura_rovnake(const Obrys& got, const std::vector<std::pair<double, double>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].first, 1e-9) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].second, 1e-9) << "point " << i;
        EXPECT_EQ(got[i].r, std::optional<double>(0.0)) << "point " << i;
    }
}

KoncovaFunkcia konst(double c) {
    return [c](double) { return c; };
}

// ---------------------------------------------------------------------------
// Unrolled shell

TEST(TubeShell, SquareAndPlaneEnds) {
    // Square ends: the corners, and the start side's first sample kept last
    // because the thinning does not wrap round.
    rura_rovnake(plast_rury_f(konst(5), konst(7), 100, 1000),
            {{0, 0}, {1000, 0}, {1000, 314.16}, {0, 314.16}, {0, 4.36}});
    // A web-view start cut, 26 points before thinning and 15 after.
    rura_rovnake(plast_rury(drawing::rezy::Rez{0, -0.4}, drawing::rezy::Rez{500}, 100, 500, 30),
            {{20, 0}, {500, 0}, {500, 314.16}, {20, 314.16}, {10, 287.98}, {2.68, 261.8}, {0, 235.62}, {2.68, 209.44},
             {10, 183.26}, {20, 157.08}, {30, 130.9}, {37.32, 104.72}, {40, 78.54}, {37.32, 52.36}, {30, 26.18}});
    // The opposite slope mirrors the start curve about mid-height.
    const Obrys zrkadlo = plast_rury(drawing::rezy::Rez{0, 0.4}, drawing::rezy::Rez{500}, 100, 500, 30);
    const auto x_pri = [&](double y) {
        for (const Bod& p : zrkadlo)
            if (p.y == y && p.x < 100) return p.x;
        return double(NAN);
    };
    EXPECT_EQ(x_pri(235.62), 40.0);
    EXPECT_EQ(x_pri(78.54), 0.0);
    // Only the web slope enters; a and ky of the planes do not.
    EXPECT_EQ(plast_rury(drawing::rezy::Rez{77, -0.4, 3}, drawing::rezy::Rez{9, 0, -2}, 100, 500, 30), plast_rury(drawing::rezy::Rez{0, -0.4}, drawing::rezy::Rez{500}, 100, 500, 30));
    // The plane form equals the function form.
    const auto f = [](double a, double kz) { return [a, kz](double t) { return a + kz * (50 - 50 * std::sin(t)); }; };
    EXPECT_EQ(plast_rury(drawing::rezy::Rez{3, 0.25}, drawing::rezy::Rez{700, -0.1}, 100, 700, 15),
              plast_rury_f(f(3, 0.25), f(700, -0.1), 100, 700, 15));
    // The width is pi D rounded: 60.3 gives 189.44.
    EXPECT_EQ(plast_rury_f(konst(0), konst(0), 60.3, 100)[2].y, 189.44);
}

TEST(TubeShell, StepCountAndRefusedSteps) {
    // With an end curve that grows with the angle, the third point sits at
    // the first sample s = U / n.
    const KoncovaFunkcia rastie = [](double t) { return t; };
    const struct {
        double krok;
        double y1;
    } kroky[] = {{5, 4.36}, {7, 6.16}, {80, 78.54}, {240, 157.08}, {700, 314.16}};
    for (const auto& k : kroky) EXPECT_EQ(plast_rury_f(konst(0), rastie, 100, 500, k.krok)[2].y, k.y1) << k.krok;
    for (double zly : {720.0, 1000.0, 0.0, -1.0, -0.0, 1e-9, double(NAN), double(INFINITY)})
        EXPECT_THROW(plast_rury_f(konst(0), konst(0), 100, 500, zly), base::ValueError) << zly;
}

TEST(TubeShell, PlacementByTheOuterCurves) {
    // Curves drawn on a smaller radius keep their offsets from the outer
    // ones, which alone place the outline.
    const double R = 20;
    const auto na = [R](double kz, double a, double rho) {
        return [=](double t) { return a + kz * (R - rho * std::sin(t)); };
    };
    const Obrys o = plast_rury_f(na(0.5, 0, 17), na(-0.5, 400, 17), 40, 400, 5.0,
                                 KoncoveFunkcie{na(0.5, 0, 20), na(-0.5, 400, 20)});
    double lo = INFINITY, hi = -INFINITY;
    for (const Bod& p : o) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    EXPECT_EQ(lo, 1.5);  // 0.5 * (20 - 17)
    EXPECT_EQ(hi, 398.5);
}

// ---------------------------------------------------------------------------
// Slots

TEST(TubeSlots, RangesOfTheWallOpenings) {
    // A 15 mm horizontal plate through the axis of an open start slot: the
    // rear opening crosses the seam and becomes two notches.
    const auto r1 = strbiny_plasta({{u"zac"_s, 0, 120, u"vodorovna"_s, 76.65, 91.65}}, 168.3, 6.3);
    ASSERT_TRUE(r1);
    EXPECT_EQ(*r1, (std::vector<RozsahStrbiny>{{u"zac"_s, 0, 120, 520.61, 528.73},
                                               {u"zac"_s, 0, 120, 0, 8.12},
                                               {u"zac"_s, 0, 120, 256.25, 272.48}}));
    // A vertical plate: top wall, then bottom wall.
    const auto r2 = strbiny_plasta({{u"stred"_s, 400, 650, u"zvisla"_s, 30, 40}}, 88.9, 4);
    ASSERT_TRUE(r2);
    EXPECT_EQ(*r2, (std::vector<RozsahStrbiny>{{u"stred"_s, 400, 650, 214.37, 225.7},
                                               {u"stred"_s, 400, 650, 53.58, 64.92}}));
    // Wholly above the axis: the rear opening moves up by one turn, for any kind.
    const auto r3 = strbiny_plasta({{u"stred"_s, 10, 20, u"vodorovna"_s, 70, 80}}, 100, 5);
    ASSERT_TRUE(r3);
    EXPECT_EQ((*r3)[0], (RozsahStrbiny{u"stred"_s, 10, 20, 277.67, 291.13}));
    // An oblique plate: the region named by dalej keeps the slot's own x.
    Strbina sikma{u"kon"_s, 800, 900, u"zvisla"_s, 45, 55, Strbina::Dalej{500, 600, 1}};
    const auto r4 = strbiny_plasta({sikma}, 100, 5);
    ASSERT_TRUE(r4);
    EXPECT_EQ(*r4, (std::vector<RozsahStrbiny>{{u"kon"_s, 500, 600, 230.05, 241.19}, {u"kon"_s, 800, 900, 72.97, 84.11}}));
    EXPECT_EQ(strbiny_plasta({}, 100, 5), std::vector<RozsahStrbiny>{});

    const struct {
        const char* nazov;
        std::vector<Strbina> s;
        double D, t;
    } ziadne[] = {
        {"closed slot across the seam", {{u"stred"_s, 0, 120, u"vodorovna"_s, 76.65, 91.65}}, 168.3, 6.3},
        {"face on the inner surface", {{u"zac"_s, 0, 50, u"zvisla"_s, 10, 20}}, 100, 10},
        {"wall as thick as the radius", {{u"zac"_s, 0, 50, u"zvisla"_s, 40, 45}}, 100, 50},
        {"an earlier good slot is dropped too",
         {{u"zac"_s, 0, 50, u"zvisla"_s, 40, 45}, {u"kon"_s, 900, 950, u"zvisla"_s, -5, 1}},
         100,
         5},
        {"face not a number", {{u"zac"_s, 0, 50, u"zvisla"_s, double(NAN), 45}}, 100, 5},
    };
    for (const auto& c : ziadne) EXPECT_EQ(strbiny_plasta(c.s, c.D, c.t), std::nullopt) << c.nazov;
}

TEST(TubeSlots, ShellOutlineNotchesAndInnerContours) {
    const auto r1 = strbiny_plasta({{u"zac"_s, 0, 120, u"vodorovna"_s, 76.65, 91.65}}, 168.3, 6.3);
    const auto p1 = plast_so_strbinami(900, 168.3, *r1);
    ASSERT_TRUE(p1);
    rura_rovnake(p1->ak, {{900, 0}, {900, 528.73}, {120, 528.73}, {120, 520.61}, {0, 520.61}, {0, 272.48},
                     {120, 272.48}, {120, 256.25}, {0, 256.25}, {0, 8.12}, {120, 8.12}, {120, 0}});
    EXPECT_TRUE(p1->ik.empty());

    const auto p2 = plast_so_strbinami(900, 88.9, *strbiny_plasta({{u"stred"_s, 400, 650, u"zvisla"_s, 30, 40}}, 88.9, 4));
    ASSERT_TRUE(p2);
    rura_rovnake(p2->ak, {{0, 0}, {900, 0}, {900, 279.29}, {0, 279.29}});
    ASSERT_EQ(p2->ik.size(), 2u);
    rura_rovnake(p2->ik[0], {{400, 214.37}, {650, 214.37}, {650, 225.7}, {400, 225.7}});
    rura_rovnake(p2->ik[1], {{400, 53.58}, {650, 53.58}, {650, 64.92}, {400, 64.92}});

    // End notches in ascending order; one that ends on the shell edge loses
    // its corner there.
    const auto p3 = plast_so_strbinami(
        1000, 100, {{u"kon"_s, 900, 1000, 200, 314.16}, {u"kon"_s, 950, 1000, 20, 40}, {u"iny"_s, 0, 5, 1, 2}});
    ASSERT_TRUE(p3);
    rura_rovnake(p3->ak, {{0, 0}, {1000, 0}, {1000, 20}, {950, 20}, {950, 40}, {1000, 40}, {1000, 200}, {900, 200},
                     {900, 314.16}, {0, 314.16}});
}

TEST(TubeSlots, OverlappingOpeningsAreRefused) {
    const struct {
        const char* nazov;
        std::vector<RozsahStrbiny> r;
        bool ok;
    } cases[] = {
        {"notches of one end overlap", {{u"zac"_s, 0, 100, 10, 50}, {u"zac"_s, 0, 60, 40, 80}}, false},
        {"notches of one end touch", {{u"zac"_s, 0, 100, 10, 40}, {u"zac"_s, 0, 60, 40, 80}}, true},
        {"start and end notch meet", {{u"zac"_s, 0, 600, 10, 50}, {u"kon"_s, 500, 900, 30, 60}}, false},
        {"start and end notch pass", {{u"zac"_s, 0, 400, 10, 50}, {u"kon"_s, 500, 900, 30, 60}}, true},
        {"closed slots overlap", {{u"stred"_s, 100, 200, 10, 50}, {u"stred"_s, 150, 300, 40, 60}}, false},
        {"closed slots side by side", {{u"stred"_s, 100, 200, 10, 50}, {u"stred"_s, 300, 400, 10, 50}}, true},
        {"closed slot inside a notch", {{u"zac"_s, 0, 300, 10, 50}, {u"stred"_s, 100, 200, 20, 30}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(plast_so_strbinami(900, 100, c.r).has_value(), c.ok) << c.nazov;
    EXPECT_EQ(kontrola_strbiny_sa_prekryvaju(), u"rúra: štrbiny sa v rozvinutí prekrývajú — ručne"_s);
}

// ---------------------------------------------------------------------------
// Tube and bar result

Vysledok rezy_rura_rura(double D, double L, const char* profil = "RO", double tw = 4, const char* kod = "RO") {
    Vysledok r(u"P1"_s, 1, base::to_q(profil), L);
    r.kod = base::to_q(kod);
    r.h = D, r.b = D, r.tw = tw;
    r.uhly = {9, 9, 9, 9};  // a stop before the header angles keeps these
    r.ak.insert_or_assign(u"x"_s, Obrys{bod(1, 2)});
    return r;
}
SedloPohladu sedlo(const char* pl, double x, double v, std::optional<const char*> tvar = std::nullopt) {
    return {base::to_q(pl), SedloZ{x, v, tvar ? std::optional<QString>(base::to_q(*tvar)) : std::nullopt}};
}
Prizma prizma(const char* vid, bool celny, std::vector<std::pair<double, double>> body, double H = 60) {
    Prizma p;
    p.celny = celny, p.ref = u"dole"_s, p.H = H, p.vid = base::to_q(vid), p.body = std::move(body);
    return p;
}
double rezy_rura_min_x(const Obrys& o) {
    double lo = INFINITY;
    for (const Bod& p : o) lo = std::min(lo, p.x);
    return lo;
}

TEST(TubeResult, EndFunctionsOfSaddlesWedgesAndPlanes) {
    const double R = 30;
    const struct {
        const char* nazov;
        SedloPohladu s;
        std::array<double, 4> x;  // at 0, 90, 180 and 270 degrees
    } cases[] = {
        {"saddle seen from the front", sedlo("v", 0, 40), {40, std::sqrt(700.0), 40, std::sqrt(700.0)}},
        {"saddle seen from above", sedlo("p", 0, 40), {std::sqrt(700.0), 40, std::sqrt(700.0), 40}},
        {"saddle as wide as the tube", sedlo("f", 0, 29.995, "kruh"), {29.995, 0, 29.995, 0}},
        {"wedge seen from the front", sedlo("v", 5, 10, "klin"), {15, 5, 15, 5}},
        {"wedge seen from above", sedlo("u", 5, 10, "klin"), {5, 15, 5, 15}},
    };
    for (const auto& c : cases) {
        Vysledok r = rezy_rura_rura(2 * R, 1000);
        drawing::rezy::Rez zac{0, 0.3, 0.2}, kon{1000};
        const auto f = koncove_funkcie(r, zac, kon, {std::vector{c.s}, {}}, {});
        ASSERT_TRUE(f) << c.nazov;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR((*f)[0](k * std::numbers::pi / 2), c.x[static_cast<size_t>(k)], 1e-9) << c.nazov << k;
        EXPECT_EQ(zac, (drawing::rezy::Rez{0, 0, 0})) << c.nazov;
        EXPECT_TRUE(r.kontrola.isEmpty()) << c.nazov;
    }
    // At the far end a saddle reaches back into the material.
    Vysledok r = rezy_rura_rura(60, 1000);
    drawing::rezy::Rez zac{}, kon{1000};
    const auto f = koncove_funkcie(r, zac, kon, {std::vector<SedloPohladu>{}, {sedlo("v", 1000, 40)}}, {});
    EXPECT_NEAR((*f)[1](std::numbers::pi / 2), 1000 - std::sqrt(700.0), 1e-9);
    // A plane at the rear (theta 0) and in front (180 degrees).
    const auto p = koncove_funkcie(r, zac, kon = drawing::rezy::Rez{100, 0, 0.2}, {}, {});
    EXPECT_NEAR((*p)[1](0), 100, 1e-12);
    EXPECT_NEAR((*p)[1](std::numbers::pi), 112, 1e-12);
}

TEST(TubeResult, SaddleNotesAndStops) {
    {  // onto a smaller tube: stop before the header angles and the outline
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{}, kon{1000};
        _rura_vysledok(r, zac, kon, {std::vector{sedlo("v", 0, 29.98)}, {}}, true);
        EXPECT_EQ(r.kontrola, QStringList{u"rúra: sedlo na rúru R29.98 menšiu než rúra R30 — ručne"_s});
        EXPECT_EQ(r.uhly, (std::array<double, 4>{9, 9, 9, 9}));
        EXPECT_TRUE(r.ak.contains(u"x"_s));
        EXPECT_TRUE(r.info.isEmpty() && r.varovania.isEmpty());
    }
    {  // two views 1.5 apart: the first record stands
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{}, kon{1000 + 100 + std::sqrt(700.0)};
        _rura_vysledok(r, zac, kon, {std::vector{sedlo("v", 100, 40), sedlo("p", 101.5, 40)}, {}}, true);
        EXPECT_EQ(r.kontrola, QStringList{u"rúra: sedlo v dvoch pohľadoch nesedí — ručne"_s});
        EXPECT_EQ(r.info, QStringList{u"sedlo na rúru Ø80 (anpassen an) — obrys plášťa AK v NC1"_s});
        EXPECT_TRUE(r.varovania.isEmpty());
        ASSERT_TRUE(r.ak.contains(u"v"_s));
        EXPECT_EQ(r.ak.size(), 1u);
        EXPECT_EQ(rezy_rura_min_x(r.ak.find(u"v"_s)->second), 0);
    }
    {  // 0.9 apart: no note; saddles at both ends and a wedge note
        Vysledok r = rezy_rura_rura(48.3, 1000);
        drawing::rezy::Rez zac{}, kon{1000};
        _rura_vysledok(r, zac, kon, {std::vector{sedlo("v", 0, 24.15), sedlo("v", 0.9, 24.15)}, {sedlo("v", 1000, 30)}},
                       false);
        EXPECT_EQ(r.info, QStringList{u"sedlo na rúru Ø48.3 / Ø60 (anpassen an) — obrys plášťa AK v NC1"_s});
        Vysledok w = rezy_rura_rura(60, 1000);
        _rura_vysledok(w, zac, kon, {std::vector{sedlo("v", 5, 10, "klin")}, {}}, false);
        EXPECT_EQ(w.info, QStringList{u"klin z dvoch rovín hĺbky 10 — obrys plášťa AK v NC1"_s});
        EXPECT_EQ(w.uhly, (std::array<double, 4>{0, 0, 0, 0}));
    }
    {  // a compound plane at the other end: the direction of unrolling is unsure
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{}, kon{1000, 0.1, 0.2};
        _rura_vysledok(r, zac, kon, {std::vector{sedlo("v", 0, 40)}, {}}, true);
        EXPECT_EQ(r.kontrola.back(), u"rúra: sedlo spolu so zloženým rezom — smer rozvinutia neoverený, ručne"_s);
        EXPECT_TRUE(r.ak.contains(u"x"_s));
        EXPECT_TRUE(r.varovania.isEmpty());
    }
}

TEST(TubeResult, PlaneAndPrismNotesLengthAndOutline) {
    {  // an oblique start, the angle note, the outline replacing ak
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{0, 0.5}, kon{1000};
        _rura_vysledok(r, zac, kon, {}, false);
        EXPECT_EQ(r.uhly, (std::array<double, 4>{-26.57, 0, 0, 0}));
        EXPECT_EQ(r.info, QStringList{u"šikmý rez: uhly -26.57° / 0° / 0° / 0°"_s});
        EXPECT_TRUE(r.kontrola.isEmpty() && r.varovania.isEmpty());
        ASSERT_EQ(r.ak.size(), 1u);
        EXPECT_EQ(r.ak.begin()->first, u"v"_s);
    }
    {  // square ends: angles set, outline kept, and an announced saddle warned
        Vysledok r = rezy_rura_rura(60, 500);
        drawing::rezy::Rez zac{}, kon{501.2};
        _rura_vysledok(r, zac, kon, {}, true);
        EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
        EXPECT_EQ(r.kontrola, QStringList{u"rúra: dĺžka z rezov 501.2 ≠ 500"_s});
        EXPECT_EQ(r.varovania, QStringList{ANPASSEN_NENAJDENE});
        EXPECT_TRUE(r.info.isEmpty());
        EXPECT_TRUE(r.ak.contains(u"x"_s));
    }
    {  // an oblique end with the announcement: note, warning, outline
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{}, kon{1000, 0, -0.1};
        _rura_vysledok(r, zac, kon, {}, true);
        EXPECT_EQ(r.varovania, QStringList{ANPASSEN_NENAJDENE});
        EXPECT_EQ(r.info.size(), 1);
        EXPECT_TRUE(r.ak.contains(u"v"_s));
    }
    {  // a bar has no shell outline
        Vysledok r = rezy_rura_rura(60, 1000, "RD60", 0, "RU");
        drawing::rezy::Rez zac{0, 0.5}, kon{1000};
        _rura_vysledok(r, zac, kon, {}, false);
        EXPECT_EQ(r.uhly[0], -26.57);
        EXPECT_TRUE(r.ak.empty());
    }
    {  // a prism of three planes: note and warning
        Vysledok r = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez zac{}, kon{1000};
        _rura_vysledok(r, zac, kon, {}, false, {prizma("B", true, {{0, 0}, {0, 20}, {10, 50}, {20, 60}}), std::nullopt});
        EXPECT_EQ(r.info, QStringList{u"pohľad B: koniec rúry rezaný 3 rovinami s hranou kolmou na pohľad (90° / 72° / " u"45° k osi) — obrys plášťa AK v NC1"_s});
        EXPECT_EQ(r.varovania, QStringList{u"pohľad B: koniec rúry rezaný 3 rovinami — uhly rezu a obrys plášťa " u"odvodené z kresby, zápis uhlov v NC1 over"_s});
        Vysledok dve = rezy_rura_rura(60, 1000);
        _rura_vysledok(dve, zac, kon, {}, false, {prizma("C", true, {{0, 0}, {10, 30}, {0, 60}}), std::nullopt});
        EXPECT_TRUE(dve.varovania.isEmpty());
        // A prism seen from above with a web cut at the other end.
        Vysledok ch = rezy_rura_rura(60, 1000);
        drawing::rezy::Rez sikmy{1000, 0.2};
        _rura_vysledok(ch, zac, sikmy, {}, false, {prizma("D", false, {{0, 0}, {10, 30}, {0, 60}}), std::nullopt});
        EXPECT_EQ(ch.kontrola.back(),
                  u"rúra: rez rovinami spolu so šikmým rezom inej orientácie — smer rozvinutia neoverený, ručne"_s);
        EXPECT_TRUE(ch.ak.contains(u"x"_s));
    }
    {  // the Tekla length correction only for a prism at the part's end
        const Prizma koniec = prizma("E", true, {{500.3, 0}, {480, 30}, {500.3, 60}});
        const Prizma zaciatok = prizma("E", true, {{-0.3, 0}, {20, 30}, {-0.3, 60}});
        Vysledok r = rezy_rura_rura(60, 500);
        r.zdroj = u"Tekla"_s;
        drawing::rezy::Rez zac{}, kon{500};
        _rura_vysledok(r, zac, kon, {}, false, {std::nullopt, koniec});
        EXPECT_EQ(r.dlzka, 500.3);
        EXPECT_EQ(r.info.front(), u"dĺžka z obrysu rezu 500.3 (kóta 500 zaokrúhlená)"_s);
        EXPECT_TRUE(r.kontrola.isEmpty());
        double hi = -INFINITY;
        for (const Bod& p : r.ak.find(u"v"_s)->second) hi = std::max(hi, p.x);
        EXPECT_EQ(hi, 500.3);
        Vysledok s = rezy_rura_rura(60, 500);
        s.zdroj = u"Tekla"_s;
        _rura_vysledok(s, zac, kon, {}, false, {zaciatok, std::nullopt});
        EXPECT_EQ(s.dlzka, 500);
        EXPECT_TRUE(s.kontrola.isEmpty());
        Vysledok h = rezy_rura_rura(60, 500);
        _rura_vysledok(h, zac, kon, {}, false, {std::nullopt, koniec});
        EXPECT_EQ(h.dlzka, 500);
    }
}

TEST(TubeResult, InnerSurfaceOfThinTubes) {
    // The start cut kz 0.5 drawn on the inner surface of a 3.2 wall begins
    // 1.6 into the part; on the outer surface at 0.
    const Prizma pr = prizma("A", true, {{0, 0}, {10, 30}, {0, 60}}, 48.3);
    const struct {
        const char* nazov;
        const char* profil;
        double D;
        bool s_prizmou, so_sedlom;
        double min_x;
    } cases[] = {
        {"named a tube", "TUBE48.3*3.2", 48.3, false, false, 1.6},
        {"leading blank", " TUBE42.4", 48.3, false, false, 1.6},
        {"lower case", "tube48.3", 48.3, false, false, 1.6},
        {"CHS without a prism", "CHS38x2.6", 48.3, false, false, 0},
        {"CHS with a prism", "CHS38x2.6", 48.3, true, false, 1.6},
        {"RO never", "RO48.3*3.2", 48.3, false, false, 0},
        {"too big", "TUBE60.3", 60.3, false, false, 0},
        {"a saddle keeps the outer surface", "TUBE48.3", 48.3, false, true, 0},
    };
    for (const auto& c : cases) {
        Vysledok r = rezy_rura_rura(c.D, 1000, c.profil, 3.2);
        drawing::rezy::Rez zac{0, 0.5}, kon{1000};
        const SedlaKoncov sedla{std::vector<SedloPohladu>{}, c.so_sedlom ? std::vector{sedlo("v", 1000, 30)}
                                                                          : std::vector<SedloPohladu>{}};
        _rura_vysledok(r, zac, kon, sedla, false, {std::nullopt, c.s_prizmou ? std::optional(pr) : std::nullopt});
        ASSERT_TRUE(r.ak.contains(u"v"_s)) << c.nazov;
        EXPECT_NEAR(rezy_rura_min_x(r.ak.find(u"v"_s)->second), c.min_x, 1e-9) << c.nazov;
    }
    // A prism end is drawn on the inner surface too.
    Vysledok r = rezy_rura_rura(48.3, 1000, "CHS48.3", 3.2);
    drawing::rezy::Rez zac{}, kon{1000};
    _rura_vysledok(r, zac, kon, {}, false, {prizma("A", true, {{0, 0}, {10, 48.3}}, 48.3), std::nullopt});
    EXPECT_NEAR(rezy_rura_min_x(r.ak.find(u"v"_s)->second), 10.0 * 3.2 / 48.3, 0.006);
}

// The unrolled shell of a tube cut in the web view at one end and in plan at
// the other, read back with the NC1 reader's end planes from the header
// angles: every shell point lies on the reader's plane at its s, so the
// development is not mirrored between the converter and the reader.
TEST(TubeResult, ShellAgreesWithTheNc1ReadersTubeFrame) {
    const double D = 60, R = 30, L = 1000;
    const struct {
        const char* nazov;
        drawing::rezy::Rez zac, kon;
    } cases[] = {
        {"web cut at the start, plan cut at the end", drawing::rezy::Rez{0, 0.3}, drawing::rezy::Rez{L, 0, 0.2}},
        {"plan cut at the start, web cut at the end", drawing::rezy::Rez{0, 0, -0.4}, drawing::rezy::Rez{L, -0.25}},
        {"compound cut at the start", drawing::rezy::Rez{0, 0.2, 0.35}, drawing::rezy::Rez{L}},
    };
    for (const auto& c : cases) {
        Vysledok r = rezy_rura_rura(D, L);
        drawing::rezy::Rez zac = c.zac, kon = c.kon;
        _rura_vysledok(r, zac, kon, {}, false);
        ASSERT_TRUE(r.ak.contains(u"v"_s)) << c.nazov;
        const auto zp = nc1::tube::make_plane(u"start"_s, r.uhly[0], r.uhly[2], R, L);
        const auto kp = nc1::tube::make_plane(u"end"_s, r.uhly[1], r.uhly[3], R, L);
        const Obrys& o = r.ak.find(u"v"_s)->second;
        for (const Bod& p : o) {
            const nc1::tube::EndPlane& pl = p.x < L / 2 ? zp : kp;
            // Two decimals of the angles and of the points.
            EXPECT_NEAR(p.x, nc1::tube::plane_x_at(pl, p.y, R, R), 0.02) << c.nazov << " at s " << p.y;
        }
    }
}

// The same through the files: the converter's NC1 text read back by the
// NC1 reader, whose header angles and AK of face v agree with the reader's
// end planes; the square start's last shell sample goes with the writer's
// clean-up.
TEST(TubeResult, Nc1TextOfAChiralTubeReadsBackUnmirrored) {
    const double R = 30, L = 1000;
    Vysledok r = rezy_rura_rura(2 * R, L, "RO60*4");
    drawing::rezy::Rez zac{0, 0.3}, kon{L, 0, 0.2};
    _rura_vysledok(r, zac, kon, {}, false);
    const auto part = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    EXPECT_EQ(part.header.angles, r.uhly);
    const auto ak = part.contours_on(u"v"_s, u"AK"_s);
    ASSERT_EQ(ak.size(), 1u);
    const auto zp = nc1::tube::make_plane(u"start"_s, part.header.angles[0], part.header.angles[2], R, L);
    const auto kp = nc1::tube::make_plane(u"end"_s, part.header.angles[1], part.header.angles[3], R, L);
    ASSERT_GT(ak[0]->points.size(), 20u);
    for (const auto& p : ak[0]->points)
        EXPECT_NEAR(p.x, nc1::tube::plane_x_at(p.x < L / 2 ? zp : kp, p.y, R, R), 0.02) << "at s " << p.y;

    Vysledok hranata = rezy_rura_rura(100, 1000, "RO100*4");
    drawing::rezy::Rez a{}, b{1000};
    hranata.ak.insert_or_assign(u"v"_s, plast_rury(a, b, 100, 1000, 5));
    const auto sq = nc1::parse_text(drawing::diery::nc1_text(hranata, QString(), QString()));
    const auto sq_ak = sq.contours_on(u"v"_s, u"AK"_s);
    ASSERT_EQ(sq_ak.size(), 1u);
    std::vector<std::pair<double, double>> body;
    for (const auto& p : sq_ak[0]->points) body.emplace_back(p.x, p.y);
    EXPECT_EQ(body, (std::vector<std::pair<double, double>>{{0, 0}, {1000, 0}, {1000, 314.16}, {0, 314.16}, {0, 0}}));
}

// The tube path of the end-cut evaluation, through this module's writers.
TEST(TubeResult, EvaluationHandsTheTubeToItsResult) {
    Vysledok r = rezy_rura_rura(60, 1006);
    Zaznam a;
    a.vid = u"A"_s, a.plocha = u"v"_s, a.ref = u"dole"_s, a.H = 60;
    a.konce = {Koniec{u"sikmy"_s, 0, 18, std::nullopt, std::nullopt}, Koniec{u"rovny"_s, 1000, 1000, {}, {}}};
    Zaznam b = a;
    b.vid = u"B"_s, b.plocha = u"p"_s;
    b.konce = {Koniec{u"rovny"_s, 9, 9, {}, {}}, Koniec{u"sikmy"_s, 994, 1006, std::nullopt, std::nullopt}};
    std::vector<Zaznam> zz{a, b};
    ZapisovaceRezov zap;
    vyhodnot_rezy(r, zz, KontextRezov{{}, &zap});
    EXPECT_EQ(r.uhly, (std::array<double, 4>{-16.7, 0, 0, -11.31}));
    ASSERT_TRUE(r.ak.contains(u"v"_s));
    EXPECT_EQ(r.info.back(), u"šikmý rez: uhly -16.7° / 0° / 0° / -11.31° (zložený rez — rovina pootočená okolo osi " u"rúry; obrys plášťa AK v NC1 podľa oboch pohľadov, uhly aj v hlavičke podľa DSTV)"_s);
    // Stepped ends need their own writer.
    ZapisovaceRezov bez;
    Vysledok p(u"P2"_s, 1, u"IPE200"_s, 1000);
    p.kod = u"B"_s, p.h = 100;
    Zaznam v = a;
    v.konce = {Koniec{u"lomeny"_s, 0, 10, Obrys{bod(0, 0, 0.0), bod(10, 50, 0.0), bod(10, 100, 0.0)}, {}},
               Koniec{u"rovny"_s, 1000, 1000, {}, {}}};
    v.H = 100;
    std::vector<Zaznam> zv{v};
    EXPECT_THROW(vyhodnot_rezy(p, zv, KontextRezov{{}, &bez}), ChybaRezov);
}

// The fragments a later rule looks for in the tube notes.
TEST(TubeResult, NotesFoundByTheQuietRiskRule) {
    Vysledok r = rezy_rura_rura(60, 500);
    r.zdroj = u"Tekla"_s;
    drawing::rezy::Rez zac{}, kon{500};
    _rura_vysledok(r, zac, kon, {}, false,
                   {prizma("B", true, {{0, 0}, {0, 20}, {10, 50}, {20, 60}}), prizma("C", true, {{500.3, 0}, {490, 30}, {500.3, 60}})});
    ASSERT_EQ(r.info.size(), 3);
    const QStringList nalezy = drawing::tiche_riziko::_pravidlo_odhady_citacky(r);
    ASSERT_EQ(nalezy.size(), 2);
    EXPECT_TRUE(nalezy[0].startsWith(r.info[1])) << nalezy[0].toStdString();
    EXPECT_TRUE(nalezy[1].startsWith(r.info[0])) << nalezy[1].toStdString();
}

}  // namespace

}  // namespace rezy_rura_test
