// Cut-outs of hollow sections: the cell model, the view probes, the finders,
// the wall outlines, saddles and mitres.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/parser.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace jakel_vyrezy_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;

using drawing::diery::Obrys;
using drawing::diery::Vysledok;

namespace {

const char* const SKRYTA = "HIDDEN";

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

// A view record with its real view model.
struct Vid {
    std::shared_ptr<TPohlad> tv;
    std::shared_ptr<Pohlad11> p;
};
Vid vid(std::vector<Ciara> segs, double s = 1.0) {
    auto tv = std::make_shared<TPohlad>();
    tv->vid = QStringLiteral("1");
    tv->segs = std::move(segs);
    auto p = std::make_shared<Pohlad11>(tv, s);
    return {tv, p};
}
PohladPP pp(const Vid& v, const char* plocha) { return {v.tv.get(), v.p.get(), QString::fromLatin1(plocha), {}}; }

// The real x of an unbroken view: its 1:1 x to one decimal.
const RealneX rovno = [](const Pohlad11&, const std::vector<std::optional<double>>&, double x) {
    return std::optional<double>(base::py::round(x, 1));
};

Vysledok jakel(double h, double b, double L = 1000.0) {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("SHS"), L);
    r.h = h;
    r.b = b;
    r.kod = QStringLiteral("M");
    return r;
}

std::vector<std::array<double, 2>> xy(const Obrys& o) {
    std::vector<std::array<double, 2>> out;
    for (const auto& p : o) out.push_back({p.x, p.y});
    return out;
}

// ---------------------------------------------------------------------------
// The cell model

TEST(BoxCellModel, PredictsTheLinesOfEveryView) {
    const struct {
        const char* pripad;
        Kvader box;
        int nc, nr;
        const char* smer;
        std::set<int> plne, skryte;
        std::map<int, bool> hrana;
    } cases[] = {
        {"uncut, front", {0, 0, 0, 0}, 3, 3, "f", {0, 3}, {1, 2}, {}},
        {"uncut, from above", {0, 0, 0, 0}, 3, 3, "zhora", {0, 3}, {1, 2}, {}},
        {"uncut, from below", {0, 0, 0, 0}, 3, 3, "zdola", {0, 3}, {1, 2}, {}},
        {"front wall, front", {0, 1, 0, 3}, 3, 3, "f", {0, 1, 2, 3}, {}, {{0, true}, {1, true}, {2, true}}},
        {"front wall, from above", {0, 1, 0, 3}, 3, 3, "zhora", {1, 3}, {2}, {{0, true}}},
        {"front wall, from below", {0, 1, 0, 3}, 3, 3, "zdola", {1, 3}, {2}, {{0, true}}},
        {"top wall whole width, front", {0, 3, 2, 3}, 3, 3, "f", {0, 2}, {1}, {{2, true}}},
        {"top wall whole width, from above", {0, 3, 2, 3}, 3, 3, "zhora", {0, 1, 2, 3}, {},
         {{0, true}, {1, true}, {2, true}}},
        {"top wall whole width, from below", {0, 3, 2, 3}, 3, 3, "zdola", {0, 3}, {1, 2},
         {{0, false}, {1, false}, {2, false}}},
        {"top wall between side walls, front", {1, 2, 2, 3}, 3, 3, "f", {0, 3}, {1}, {{2, false}}},
        {"top wall between side walls, from above", {1, 2, 2, 3}, 3, 3, "zhora", {0, 1, 2, 3}, {}, {{1, true}}},
        {"top wall between side walls, from below", {1, 2, 2, 3}, 3, 3, "zdola", {0, 3}, {1, 2}, {{1, false}}},
        {"front top corner, front", {0, 1, 2, 3}, 3, 3, "f", {0, 2, 3}, {1}, {{2, true}}},
        {"front top corner, from above", {0, 1, 2, 3}, 3, 3, "zhora", {0, 1, 3}, {2}, {{0, true}}},
        {"front top corner, from below", {0, 1, 2, 3}, 3, 3, "zdola", {0, 3}, {1, 2}, {{0, false}}},
        {"slot, front", {2, 3, 0, 3}, 5, 3, "f", {0, 3}, {1, 2}, {{0, false}, {2, false}}},
        {"slot, from above", {2, 3, 0, 3}, 5, 3, "zhora", {0, 2, 3, 5}, {1, 4}, {{2, true}}},
        {"slot, from below", {2, 3, 0, 3}, 5, 3, "zdola", {0, 2, 3, 5}, {1, 4}, {{2, true}}},
        {"an unknown direction reads as from below", {0, 3, 2, 3}, 3, 3, "bok", {0, 3}, {1, 2},
         {{0, false}, {1, false}, {2, false}}},
    };
    for (const auto& c : cases) {
        const CiaryKvadra m = _kvader_v_pohlade(c.box, QString::fromLatin1(c.smer), c.nc, c.nr);
        EXPECT_EQ(m.plne, c.plne) << c.pripad;
        EXPECT_EQ(m.skryte, c.skryte) << c.pripad;
        EXPECT_EQ(m.hrana, c.hrana) << c.pripad;
    }
}

TEST(BoxCellModel, CellSetAndBoxFormsAgreeAndHollowCellsChangeNothing) {
    for (const char* sm : {"f", "zhora", "zdola"}) {
        const QString s = QString::fromLatin1(sm);
        EXPECT_EQ(_kvader_v_pohlade(Bunky{{1, 2}}, s, 3, 3), _kvader_v_pohlade(Kvader{1, 2, 2, 3}, s, 3, 3)) << sm;
        // The hollow cell (1, 1) is never material.
        EXPECT_EQ(_kvader_v_pohlade(Bunky{{1, 1}, {1, 2}}, s, 3, 3), _kvader_v_pohlade(Kvader{1, 2, 2, 3}, s, 3, 3))
            << sm;
        // A box reaching outside the grid takes only the cells inside it.
        EXPECT_EQ(_kvader_v_pohlade(Kvader{-1, 1, 0, 9}, s, 3, 3), _kvader_v_pohlade(Kvader{0, 1, 0, 3}, s, 3, 3))
            << sm;
    }
}

// ---------------------------------------------------------------------------
// Probes

TEST(HollowSectionProbes, DepthIntoViewMirrorsOnlyFromBelow) {
    EXPECT_EQ(kresba(QStringLiteral("zdola"), 10, 50), 40);
    EXPECT_EQ(kresba(QStringLiteral("zhora"), 10, 50), 10);
    EXPECT_EQ(kresba(QStringLiteral("f"), 10, 50), 10);
    EXPECT_EQ(kresba(QStringLiteral("zdola"), kresba(QStringLiteral("zdola"), 12.5, 50), 50), 12.5);
}

TEST(HollowSectionProbes, LongitudinalLinesReachSlopeStubsAndLineKinds) {
    // Scale 2: 1:1 x = 2 · drawn x. The probe stands at 1:1 x = 100.
    const Vid v = vid({
        ln(0, 0, 100, 0),                 // the outline, solid
        ln(0, 10, 49.98, 10, "ByLayer"),  // ends 0.04 mm short: reported
        ln(0, 11, 49.97, 11),             // 0.06 mm short: not reported
        ln(40, 2, 60, 2, "continuous"),   // solid
        ln(40, 3, 60, 3, SKRYTA),         // hidden
        ln(40, 4, 60, 4, "DASHED"),       // hidden
        ln(40, 5, 60, 5, "CENTER2"),      // axis: skipped
        ln(40, 6, 60, 6, "dot3"),         // axis: skipped
        ln(49.96, 7, 50.05, 7),           // a stub under 0.1 drawn: skipped
        ln(40, 8, 60, 8.002),             // not horizontal: skipped
        ln(0, 20, 100, 20),
    }, 2.0);
    const std::vector<PozdlznaCiara> want{{0, true}, {20, true}, {4, true}, {6, false}, {8, false}, {40, true}};
    EXPECT_EQ(pozdlzne(*v.tv, *v.p, 100), want);
}

TEST(HollowSectionProbes, TransverseLinesStandWithinATolerance) {
    const Vid v = vid({
        ln(0, 0, 200, 0), ln(0, 20, 200, 20),
        ln(100.29, 10, 100.29, 2),        // 0.29 off, drawn downwards: lower y first
        ln(99.69, 5, 99.69, 6, SKRYTA),   // 0.31 off: not reported
        ln(100, 3, 100, 3.0005),          // no length
        ln(100, 1, 100, 19, "CENTER"),    // axis
        ln(99.8, 12, 99.8, 15, SKRYTA),
    });
    const std::vector<PriecnaCiara> want{{2, 10, true}, {12, 15, false}};
    EXPECT_EQ(zvisle(*v.tv, *v.p, 100), want);
}

TEST(HollowSectionProbes, PlanesMergeWithTheFirstAndRefuseLinesInAWall) {
    const std::array<double, 4> zakl{0, 5, 45, 50};
    const struct {
        std::vector<double> ys;
        std::optional<std::vector<double>> want;
    } cases[] = {
        {{20.5, 29.5}, std::vector<double>{0, 5, 20.5, 29.5, 45, 50}},
        {{5.4, 44.8, 49.9, 0.3}, std::vector<double>{0, 5, 45, 50}},
        {{20.0, 20.5}, std::vector<double>{0, 5, 20.0, 45, 50}},
        {{5.6}, std::vector<double>{0, 5, 45, 50}},
        {{5.61}, std::vector<double>{0, 5, 5.61, 45, 50}},
        {{12.3456}, std::vector<double>{0, 5, 12.35, 45, 50}},
        {{2.5}, std::nullopt},
        {{-3}, std::nullopt},
        {{53}, std::nullopt},
        {{20.0, 2.5}, std::nullopt},
        {{}, std::vector<double>{0, 5, 45, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(roviny(zakl, 50, c.ys), c.want) << ::testing::PrintToString(c.ys);
}

TEST(HollowSectionProbes, FrontViewChoiceTakesTheFirstFrontView) {
    const Vid a = vid({ln(0, 0, 10, 0), ln(0, 5, 10, 5)});
    const Vid b = vid({ln(0, 0, 20, 0), ln(0, 5, 20, 5)});
    const Vid c = vid({ln(0, 0, 30, 0), ln(0, 5, 30, 5)});
    EXPECT_EQ(celny_pohlad({pp(a, "p"), pp(b, "f"), pp(c, "f")})->p, b.p.get());
    EXPECT_FALSE(celny_pohlad({pp(a, "p"), pp(b, "o")}));
    // An entry without its view or model is passed over.
    EXPECT_EQ(celny_pohlad({PohladPP{nullptr, nullptr, QStringLiteral("f"), {}}, pp(c, "f")})->p, c.p.get());
    Vysledok r = jakel(50, 50);
    EXPECT_TRUE(_vyrezy_konca_m(r, {pp(c, "f"), PohladPP{nullptr, nullptr, QStringLiteral("p"), {}}}, 4.0, rovno)
                    .empty());
}

// ---------------------------------------------------------------------------
// End cut-outs

// SHS 50×50×4, 1000 long, unshortened at 1:1: the front view at y 0…50 and
// the view from above below it at y −100…−50 (drawn depth = y + 100).
// A slot from depth 20.5 to 29.5 through the top and bottom walls, 120 long
// from the start.
struct Stvorec50 {
    std::vector<Ciara> f{
        ln(0, 0, 1000, 0), ln(0, 50, 1000, 50), ln(0, 0, 0, 50), ln(1000, 0, 1000, 50),
        ln(0, 4, 1000, 4, SKRYTA), ln(0, 46, 1000, 46, SKRYTA),
    };
    std::vector<Ciara> z{
        ln(0, -100, 1000, -100), ln(0, -50, 1000, -50), ln(0, -100, 0, -50), ln(1000, -100, 1000, -50),
        ln(0, -96, 1000, -96, SKRYTA), ln(0, -54, 1000, -54, SKRYTA),
    };
    void strbina() {
        f.push_back(ln(120, 0, 120, 4, SKRYTA));
        f.push_back(ln(120, 46, 120, 50, SKRYTA));
        z.push_back(ln(0, -79.5, 120, -79.5));
        z.push_back(ln(0, -70.5, 120, -70.5));
        z.push_back(ln(120, -79.5, 120, -70.5));
    }
};

TEST(EndCutOutFinder, SlotThroughBothHorizontalWalls) {
    Stvorec50 s;
    s.strbina();
    const Vid f = vid(s.f), z = vid(s.z);
    Vysledok r = jakel(50, 50);
    const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(z, "p"), pp(f, "f")}, 4.0, rovno);
    const std::vector<VyrezKonca> want{
        {0, 120.0, {2, 3, 0, 3}, {0, 4, 46, 50}, {0, 4, 20.5, 29.5, 46, 50}}};
    EXPECT_EQ(out, want);
    EXPECT_TRUE(r.kontrola.isEmpty());
}

TEST(EndCutOutFinder, ViewsItCannotUse) {
    Stvorec50 s;
    s.strbina();
    const Vid f = vid(s.f), z = vid(s.z);
    // A plan view overlapping the front view's height.
    std::vector<Ciara> prekryva = s.z;
    for (Ciara& c : prekryva) c.y1 += 80, c.y2 += 80;
    const Vid zp = vid(prekryva);
    Vysledok r = jakel(50, 50);
    EXPECT_TRUE(_vyrezy_konca_m(r, {pp(z, "p")}, 4.0, rovno).empty());
    EXPECT_TRUE(_vyrezy_konca_m(r, {pp(f, "f"), pp(zp, "p")}, 4.0, rovno).empty());
    EXPECT_TRUE(_vyrezy_konca_m(r, {pp(f, "f"), pp(z, "o")}, 4.0, rovno).empty());
    EXPECT_TRUE(_vyrezy_stredu_m(r, {pp(f, "f"), pp(zp, "p")}, 4.0, rovno).empty());
    EXPECT_TRUE(r.kontrola.isEmpty());
}

// The same slot, its edge moved: which edges are candidates for which end.
TEST(EndCutOutFinder, CandidateEdgesByDistanceFromTheEndAndBreaks) {
    const struct {
        const char* pripad;
        double x;            // edge of a slot at the start (drawn = 1:1)
        bool najdeny;
    } cases[] = {
        {"2.9 from the end", 2.9, false},
        {"3.0 from the end", 3.0, true},
        {"at half the length", 500.0, true},
        {"beyond half the length", 500.2, false},
    };
    for (const auto& c : cases) {
        Stvorec50 s;
        s.f.push_back(ln(c.x, 0, c.x, 4, SKRYTA));
        s.f.push_back(ln(c.x, 46, c.x, 50, SKRYTA));
        s.z.push_back(ln(0, -79.5, c.x, -79.5));
        s.z.push_back(ln(0, -70.5, c.x, -70.5));
        s.z.push_back(ln(c.x, -79.5, c.x, -70.5));
        const Vid f = vid(s.f), z = vid(s.z);
        Vysledok r = jakel(50, 50);
        const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
        ASSERT_EQ(out.size(), c.najdeny ? 1u : 0u) << c.pripad;
        if (c.najdeny) {
            EXPECT_EQ(out[0].x, base::py::round(c.x, 1)) << c.pripad;
        }
    }
}

TEST(EndCutOutFinder, EdgeTooNearTheLastBreakIsNoCandidateForTheFarEnd) {
    // The last break at 1:1 x 900: a slot edge at 902.0 is no candidate for
    // end 1, one at 902.1 is.
    for (const auto& [x, najdeny] : {std::pair{902.0, false}, std::pair{902.1, true}}) {
        Stvorec50 s;
        s.f.push_back(ln(x, 0, x, 4, SKRYTA));
        s.f.push_back(ln(x, 46, x, 50, SKRYTA));
        s.z.push_back(ln(x, -79.5, 1000, -79.5));
        s.z.push_back(ln(x, -70.5, 1000, -70.5));
        s.z.push_back(ln(x, -79.5, x, -70.5));
        const Vid f = vid(s.f), z = vid(s.z);
        f.p->zlomy = {100.0, 900.0};
        z.p->zlomy = {100.0, 900.0};
        Vysledok r = jakel(50, 50);
        const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
        ASSERT_EQ(out.size(), najdeny ? 1u : 0u) << x;
        if (najdeny) {
            EXPECT_EQ(out[0].koniec, 1);
            EXPECT_EQ(out[0].x, 902.1);
        }
    }
}

TEST(EndCutOutFinder, EdgeTooNearABreakIsNoCandidate) {
    // The first break of the front view at 1:1 x 100 (set on the model).
    for (const auto& [x, najdeny] : {std::pair{98.0, false}, std::pair{97.9, true}}) {
        Stvorec50 s;
        s.f.push_back(ln(x, 0, x, 4, SKRYTA));
        s.f.push_back(ln(x, 46, x, 50, SKRYTA));
        s.z.push_back(ln(0, -79.5, x, -79.5));
        s.z.push_back(ln(0, -70.5, x, -70.5));
        s.z.push_back(ln(x, -79.5, x, -70.5));
        const Vid f = vid(s.f), z = vid(s.z);
        f.p->zlomy = {100.0, 900.0};
        z.p->zlomy = {100.0, 900.0};
        Vysledok r = jakel(50, 50);
        EXPECT_EQ(_vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno).size(), najdeny ? 1u : 0u) << x;
    }
}

TEST(EndCutOutFinder, EdgesOfTwoViewsMergeAndAShortOrAxisLineIsNone) {
    Stvorec50 s;
    s.f.push_back(ln(119.96, 0, 119.96, 4, SKRYTA));
    s.f.push_back(ln(119.96, 46, 119.96, 50, SKRYTA));
    s.f.push_back(ln(60, 10, 60, 40, "CENTER"));  // an axis line: no candidate
    s.f.push_back(ln(30, 10, 30, 10.9));          // shorter than 1 mm: no candidate
    s.z.push_back(ln(0, -79.5, 120.04, -79.5));
    s.z.push_back(ln(0, -70.5, 120.04, -70.5));
    s.z.push_back(ln(120.04, -79.5, 120.04, -70.5));
    const Vid f = vid(s.f), z = vid(s.z);
    Vysledok r = jakel(50, 50);
    const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].x, 120.0);
    EXPECT_EQ(out[0].box, (Kvader{2, 3, 0, 3}));
}

TEST(EndCutOutFinder, NearestEdgeFirstAndTheFarEnd) {
    // A slot of 120 at the start and one of 80 at the far end; an extra
    // transverse mark at 300 (a stiffener seen hidden) is never tried.
    Stvorec50 s;
    s.strbina();
    s.f.push_back(ln(920, 0, 920, 4, SKRYTA));
    s.f.push_back(ln(920, 46, 920, 50, SKRYTA));
    s.z.push_back(ln(920, -79.5, 1000, -79.5));
    s.z.push_back(ln(920, -70.5, 1000, -70.5));
    s.z.push_back(ln(920, -79.5, 920, -70.5));
    s.f.push_back(ln(300, 4, 300, 46, SKRYTA));
    const Vid f = vid(s.f), z = vid(s.z);
    Vysledok r = jakel(50, 50);
    const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].koniec, 0);
    EXPECT_EQ(out[0].x, 120.0);
    EXPECT_EQ(out[1].koniec, 1);
    EXPECT_EQ(out[1].x, 920.0);
    EXPECT_EQ(out[1].box, (Kvader{2, 3, 0, 3}));
}

TEST(EndCutOutFinder, UnexplainedHiddenLineOnlyWhenItRunsPastTheEdge) {
    // A hidden line at height 25 that the slot does not explain.
    for (const auto& [do_x, najdeny] : {std::pair{1000.0, true}, std::pair{120.0, false}}) {
        Stvorec50 s;
        s.strbina();
        s.f.push_back(ln(0, 25, do_x, 25, SKRYTA));
        const Vid f = vid(s.f), z = vid(s.z);
        Vysledok r = jakel(50, 50);
        const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
        ASSERT_EQ(out.size(), najdeny ? 1u : 0u) << do_x;
        if (najdeny) {
            EXPECT_EQ(out[0].Z, (std::vector<double>{0, 4, 25, 46, 50}));
            EXPECT_EQ(out[0].box, (Kvader{2, 3, 0, 4}));
        }
    }
}

TEST(EndCutOutFinder, BoxesTakingTheSameWallCellsAreOneShape) {
    // The top wall cut between the side walls: boxes (1, 2, 1, 3) and
    // (1, 2, 2, 3) differ only in a hollow cell. SHS 50×4, seen from the front
    // and from above, cut 120 from the start.
    Stvorec50 s;
    s.f.push_back(ln(120, 46, 120, 50, SKRYTA));
    s.z.push_back(ln(0, -96, 120, -96));
    s.z.push_back(ln(0, -54, 120, -54));
    s.z.push_back(ln(120, -96, 120, -54));
    const Vid f = vid(s.f), z = vid(s.z);
    Vysledok r = jakel(50, 50);
    const std::vector<VyrezKonca> out = _vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].box, (Kvader{1, 2, 2, 3}));
}

TEST(EndCutOutFinder, AmbiguityMessageFormat) {
    EXPECT_EQ(kontrola_nejednoznacny_vyrez(119.6),
              QStringLiteral("výrez pri konci jäkla (x≈120): tvar z pohľadov nie je jednoznačný — ručne"));
    EXPECT_EQ(kontrola_nejednoznacny_vyrez(120.5),
              QStringLiteral("výrez pri konci jäkla (x≈120): tvar z pohľadov nie je jednoznačný — ručne"));
}

// ---------------------------------------------------------------------------
// Mid-length cut-outs

// SHS 150×150×8, 1000 long at 1:1: front view at y 0…150, view from above at
// y −300…−150 (depth = y + 300). The cut from 500 to 540 takes the front and
// back walls up to 50 and the bottom wall except the strip 60…90 deep.
struct Stvorec150 {
    std::vector<Ciara> f, z;
    explicit Stvorec150(double xa = 500, double xb = 540) {
        f = {ln(0, 0, 1000, 0), ln(0, 150, 1000, 150), ln(0, 0, 0, 150), ln(1000, 0, 1000, 150),
             ln(0, 142, 1000, 142, SKRYTA), ln(0, 8, xa, 8, SKRYTA), ln(xb, 8, 1000, 8, SKRYTA)};
        z = {ln(0, -300, 1000, -300), ln(0, -150, 1000, -150), ln(0, -300, 0, -150), ln(1000, -300, 1000, -150),
             ln(0, -292, 1000, -292, SKRYTA), ln(0, -158, 1000, -158, SKRYTA)};
        for (double x : {xa, xb}) {
            f.push_back(ln(x, 0, x, 50));
            z.push_back(ln(x, -300, x, -240, SKRYTA));
            z.push_back(ln(x, -210, x, -150, SKRYTA));
        }
        f.push_back(ln(xa, 8, xb, 8));
        f.push_back(ln(xa, 50, xb, 50));
        z.push_back(ln(xa, -240, xb, -240, SKRYTA));
        z.push_back(ln(xa, -210, xb, -210, SKRYTA));
    }
};

TEST(MidCutOutFinder, OpeningsInBothSideWallsWithTheBottomWallCut) {
    Stvorec150 s;
    const Vid f = vid(s.f), z = vid(s.z);
    const Vysledok r = jakel(150, 150);
    const std::vector<VyrezStredu> out = _vyrezy_stredu_m(r, {pp(f, "f"), pp(z, "p")}, 8.0, rovno);
    const std::vector<VyrezStredu> want{{500.0, 540.0,
                                         Bunky{{0, 0}, {0, 1}, {4, 0}, {4, 1}, {1, 0}, {3, 0}},
                                         {0, 8, 50, 142, 150},
                                         {0, 8, 60, 90, 142, 150}}};
    EXPECT_EQ(out, want);
}

TEST(MidCutOutFinder, StretchesThatAreNotACutOut) {
    const struct {
        const char* pripad;
        std::function<void(Stvorec150&)> zmen;
    } cases[] = {
        // Two transverse lines with nothing changing between them: the
        // faces of a stiffener plate.
        {"stiffener", [](Stvorec150& s) {
             s = Stvorec150{};
             s.f.resize(7);
             s.z.resize(6);
             s.f.push_back(ln(300, 8, 300, 142, SKRYTA));
             s.f.push_back(ln(310, 8, 310, 142, SKRYTA));
             s.z.push_back(ln(300, -292, 300, -158, SKRYTA));
             s.z.push_back(ln(310, -292, 310, -158, SKRYTA));
         }},
        // The edge at 540 drawn hidden in the front view, at 500 solid.
        {"edges drawn differently", [](Stvorec150& s) {
             for (Ciara& c : s.f)
                 if (c.x1 == 540 && c.x2 == 540) c.lt = QString::fromLatin1(SKRYTA);
         }},
        // A solid line 1 mm beside the stretch.
        {"solid line beside", [](Stvorec150& s) { s.f.push_back(ln(541, 100, 560, 100)); }},
        // A hidden line inside the stretch the cells do not explain.
        {"unexplained hidden line", [](Stvorec150& s) { s.f.push_back(ln(505, 100, 535, 100, SKRYTA)); }},
        // A longitudinal line 3 mm high: in the bottom wall's thickness.
        {"line in a wall", [](Stvorec150& s) { s.f.push_back(ln(500, 3, 540, 3)); }},
    };
    for (const auto& c : cases) {
        Stvorec150 s;
        c.zmen(s);
        const Vid f = vid(s.f), z = vid(s.z);
        EXPECT_TRUE(_vyrezy_stredu_m(jakel(150, 150), {pp(f, "f"), pp(z, "p")}, 8.0, rovno).empty()) << c.pripad;
    }
}

TEST(MidCutOutFinder, StretchLengthAndBreaksOfTheFrontView) {
    const struct {
        const char* pripad;
        double xa, xb;
        std::vector<double> zlomy;
        bool najdeny;
    } cases[] = {
        {"0.9 long", 500, 500.9, {}, false},
        {"1.0 long", 500, 501, {}, true},
        {"a break inside", 500, 540, {520}, false},
        {"a break at the left probe", 500, 540, {498}, false},
        {"a break on the right edge", 500, 540, {540}, false},
        {"a break beyond the right probe", 500, 540, {542.1}, true},
    };
    for (const auto& c : cases) {
        Stvorec150 s(c.xa, c.xb);
        const Vid f = vid(s.f), z = vid(s.z);
        f.p->zlomy = c.zlomy;
        const std::vector<VyrezStredu> out =
            _vyrezy_stredu_m(jakel(150, 150), {pp(f, "f"), pp(z, "p")}, 8.0, rovno);
        ASSERT_EQ(out.size(), c.najdeny ? 1u : 0u) << c.pripad;
        if (c.najdeny) {
            EXPECT_EQ(out[0].x_od, c.xa) << c.pripad;
            EXPECT_EQ(out[0].x_do, c.xb) << c.pripad;
        }
    }
}

TEST(MidCutOutFinder, NeighbouringCutOutsShareTheirSideProbes) {
    // Two equal cut-outs 500…540 and 541…581: the probe right of the first
    // stands half-way to 541, beside both; the stretch 540…541 between them
    // shows nothing and yields nothing.
    Stvorec150 a(500, 540), b(541, 581);
    std::vector<Ciara> f = a.f, z = a.z;
    f[5] = ln(0, 8, 500, 8, SKRYTA);
    f[6] = ln(581, 8, 1000, 8, SKRYTA);
    f.insert(f.end(), b.f.begin() + 7, b.f.end());
    z.insert(z.end(), b.z.begin() + 6, b.z.end());
    f.push_back(ln(540, 8, 541, 8, SKRYTA));
    const Vid vf = vid(f), vz = vid(z);
    const std::vector<VyrezStredu> out = _vyrezy_stredu_m(jakel(150, 150), {pp(vf, "f"), pp(vz, "p")}, 8.0, rovno);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].x_do, 540.0);
    EXPECT_EQ(out[1].x_od, 541.0);
    EXPECT_EQ(out[0].bunky, out[1].bunky);
}

TEST(MidCutOutFinder, HiddenLineReachingBesideTheStretchIsTolerated) {
    Stvorec150 s;
    s.f.push_back(ln(505, 100, 545, 100, SKRYTA));
    const Vid f = vid(s.f), z = vid(s.z);
    const std::vector<VyrezStredu> out = _vyrezy_stredu_m(jakel(150, 150), {pp(f, "f"), pp(z, "p")}, 8.0, rovno);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Z, (std::vector<double>{0, 8, 50, 100, 142, 150}));
}

TEST(MidCutOutFinder, NoRecordWithoutTheRealX) {
    Stvorec150 s;
    const Vid f = vid(s.f), z = vid(s.z);
    const RealneX bez_konca = [](const Pohlad11&, const std::vector<std::optional<double>>&,
                                 double x) -> std::optional<double> {
        if (x > 520) return std::nullopt;
        return x;
    };
    EXPECT_TRUE(_vyrezy_stredu_m(jakel(150, 150), {pp(f, "f"), pp(z, "p")}, 8.0, bez_konca).empty());
}

// ---------------------------------------------------------------------------
// Wall windows

// RHS 100×4 at 1:10: the front view at drawn y 100…110, the view from above
// at y 50…60 from x 80 to 200 (1:1 x = (x − 80)·10).
struct Okno100 {
    std::vector<Ciara> f{ln(80, 100, 200, 100), ln(80, 110, 200, 110), ln(80, 100, 80, 110), ln(200, 100, 200, 110)};
    std::vector<Ciara> z{ln(80, 50, 200, 50), ln(80, 60, 200, 60), ln(80, 50, 80, 60), ln(200, 50, 200, 60)};
    void obdlznik(double xa, double xb, double ya = 54.3, double yb = 55.7) {
        z.push_back(ln(xa, ya, xb, ya));
        z.push_back(ln(xa, yb, xb, yb));
        z.push_back(ln(xa, ya, xa, yb));
        z.push_back(ln(xb, ya, xb, yb));
    }
};

TEST(WallWindows, SlotForAThroughPlateSeenFromAbove) {
    Okno100 s;
    s.obdlznik(120.0, 178.7);
    const Vid f = vid(s.f, 10), z = vid(s.z, 10);
    const std::vector<VyrezStredu> out = _okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    const std::vector<VyrezStredu> want{
        {400.0, 987.0, Bunky{{2, 0}, {2, 2}}, {0.0, 4.0, 96.0, 100.0}, {0.0, 4.0, 43.0, 57.0, 96.0, 100.0}}};
    EXPECT_EQ(out, want);
}

TEST(WallWindows, RectanglesThatAreNoWindow) {
    const struct {
        const char* pripad;
        std::function<void(Okno100&)> kresli;
    } cases[] = {
        {"closer than 0.6 to the inner wall face", [](Okno100& s) { s.obdlznik(120, 150, 50.45, 52); }},
        {"narrower than 1 mm across", [](Okno100& s) { s.obdlznik(120, 150, 54, 54.09); }},
        {"ends under 0.2 apart", [](Okno100& s) { s.obdlznik(120, 120.15); }},
        {"long edge interrupted", [](Okno100& s) {
             s.obdlznik(120, 150);
             s.z[4] = ln(120, 54.3, 130, 54.3);
             s.z.push_back(ln(130.1, 54.3, 150, 54.3));
         }},
        {"five verticals", [](Okno100& s) {
             s.obdlznik(120, 150);
             for (double x : {125.0, 130.0, 135.0}) s.z.push_back(ln(x, 54.3, x, 55.7));
         }},
        {"three verticals without the far wall's hidden end", [](Okno100& s) {
             s.obdlznik(120, 150);
             s.z.push_back(ln(130, 54.3, 130, 55.7));
         }},
    };
    for (const auto& c : cases) {
        Okno100 s;
        c.kresli(s);
        const Vid f = vid(s.f, 10), z = vid(s.z, 10);
        EXPECT_TRUE(_okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno).empty()) << c.pripad;
    }
}

TEST(WallWindows, FarWindowFromFourOrThreeVerticals) {
    {
        // Seen from below (the view drawn above the front view): four
        // verticals, the inner pair the far (top) wall's shorter window.
        Okno100 s;
        for (Ciara& c : s.z) c.y1 += 100, c.y2 += 100;
        s.obdlznik(120, 150, 154.3, 155.7);
        s.z.push_back(ln(125, 154.3, 125, 155.7));
        s.z.push_back(ln(140, 154.3, 140, 155.7));
        const Vid f = vid(s.f, 10), z = vid(s.z, 10);
        const std::vector<VyrezStredu> out = _okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].bunky, (Bunky{{2, 0}}));
        EXPECT_EQ(out[0].x_od, 400.0);
        EXPECT_EQ(out[0].x_do, 700.0);
        EXPECT_EQ(out[1].bunky, (Bunky{{2, 2}}));
        EXPECT_EQ(out[1].x_od, 450.0);
        EXPECT_EQ(out[1].x_do, 600.0);
        // Depth from the front: 100 − 1:1 y.
        EXPECT_EQ(out[0].Y, (std::vector<double>{0.0, 4.0, 43.0, 57.0, 96.0, 100.0}));
    }
    {
        // Three verticals: the far window's other end is the hidden vertical
        // one window length beyond the middle one.
        Okno100 s;
        s.obdlznik(120, 150);
        s.z.push_back(ln(130, 54.3, 130, 55.7));
        s.z.push_back(ln(160, 54.3, 160, 55.7, SKRYTA));
        const Vid f = vid(s.f, 10), z = vid(s.z, 10);
        const std::vector<VyrezStredu> out = _okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].bunky, (Bunky{{2, 2}}));
        EXPECT_EQ(out[1].bunky, (Bunky{{2, 0}}));
        EXPECT_EQ(out[1].x_od, 500.0);
        EXPECT_EQ(out[1].x_do, 800.0);
    }
}

TEST(WallWindows, WindowInTheFrontViewAndAcrossABreak) {
    // A closed rectangle in the front view between the inner faces: a window
    // in the front and the back wall. Its long edges are interrupted by the
    // break gap 140…150 (drawn).
    Okno100 s;
    s.f.push_back(ln(120, 104, 140, 104));
    s.f.push_back(ln(150, 104, 170, 104));
    s.f.push_back(ln(120, 106, 140, 106));
    s.f.push_back(ln(150, 106, 170, 106));
    s.f.push_back(ln(120, 104, 120, 106));
    s.f.push_back(ln(170, 104, 170, 106));
    const Vid f = vid(s.f, 10), z = vid(s.z, 10);
    f.p->zlomy_k = {140.0, 150.0};
    const std::vector<VyrezStredu> out = _okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bunky, (Bunky{{0, 2}, {2, 2}}));
    EXPECT_EQ(out[0].Z, (std::vector<double>{0.0, 4.0, 40.0, 60.0, 96.0, 100.0}));
    EXPECT_EQ(out[0].Y, (std::vector<double>{0.0, 4.0, 96.0, 100.0}));
    // The same gap outside any break gap: no window.
    f.p->zlomy_k.clear();
    EXPECT_TRUE(_okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, rovno).empty());
}

TEST(WallWindows, WindowDrawnInTwoViewsIsOneRecord) {
    Okno100 s;
    s.obdlznik(120.0, 178.7);
    std::vector<Ciara> zdola = s.z;
    for (Ciara& c : zdola) c.y1 = 210 - c.y1, c.y2 = 210 - c.y2;  // mirrored above the front view
    const Vid f = vid(s.f, 10), z = vid(s.z, 10), zd = vid(zdola, 10);
    const std::vector<VyrezStredu> out =
        _okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p"), pp(zd, "p")}, 4.0, rovno);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bunky, (Bunky{{2, 0}, {2, 2}}));
}

TEST(WallWindows, NothingWithoutAFrontViewOrTheRealX) {
    Okno100 s;
    s.obdlznik(120.0, 178.7);
    const Vid f = vid(s.f, 10), z = vid(s.z, 10);
    EXPECT_TRUE(_okna_v_stenach_m(jakel(100, 100), {pp(z, "p")}, 4.0, rovno).empty());
    const RealneX nic = [](const Pohlad11&, const std::vector<std::optional<double>>&, double) {
        return std::optional<double>();
    };
    EXPECT_TRUE(_okna_v_stenach_m(jakel(100, 100), {pp(f, "f"), pp(z, "p")}, 4.0, nic).empty());
}

TEST(HollowSectionFinders, LinesWithoutFiniteCoordinatesArePassedOver) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    Stvorec50 s;
    s.strbina();
    Stvorec150 m;
    Okno100 o;
    o.obdlznik(120.0, 178.7);
    // Damaged hidden lines (the view model's extent reads only solid ones):
    // the same records as without them.
    for (auto* v : {&s.f, &s.z, &m.f, &m.z, &o.z}) {
        v->push_back(ln(nan, 10, nan, 40, SKRYTA));
        v->push_back(ln(60, nan, 60, 40, SKRYTA));
        v->push_back(ln(inf, 10, inf, 40, SKRYTA));
        v->push_back(ln(0, 20, inf, 20, SKRYTA));
    }
    {
        const Vid f = vid(s.f), z = vid(s.z), mf = vid(m.f), mz = vid(m.z), of = vid(o.f, 10), oz = vid(o.z, 10);
        Vysledok r = jakel(50, 50);
        EXPECT_EQ(_vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno).size(), 1u);
        EXPECT_EQ(_vyrezy_stredu_m(jakel(150, 150), {pp(mf, "f"), pp(mz, "p")}, 8.0, rovno).size(), 1u);
        EXPECT_EQ(_okna_v_stenach_m(jakel(100, 100), {pp(of, "f"), pp(oz, "p")}, 4.0, rovno).size(), 1u);
    }
    // Damaged solid lines spoil the view's extent; the finders still return.
    for (auto* v : {&s.f, &s.z, &o.z}) {
        v->push_back(ln(nan, 10, nan, 40));
        v->push_back(ln(inf, 10, inf, 40));
    }
    const Vid f = vid(s.f), z = vid(s.z), of = vid(o.f, 10), oz = vid(o.z, 10);
    Vysledok r = jakel(50, 50);
    (void)_vyrezy_konca_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    (void)_vyrezy_stredu_m(r, {pp(f, "f"), pp(z, "p")}, 4.0, rovno);
    (void)_okna_v_stenach_m(jakel(100, 100), {pp(of, "f"), pp(oz, "p")}, 4.0, rovno);
    (void)_sedlo_rury(*f.p, 0);
    (void)_pokos_jakla(*f.p, *f.tv, 1, 50, 8);
}

// ---------------------------------------------------------------------------
// Wall outlines of end cut-outs

using Body = std::vector<std::array<double, 2>>;

TEST(EndCutOutOutlines, TopWallCutExceptTheBackStrip) {
    const Vysledok r = jakel(50, 50);
    const auto out = _ak_vyrezov_m(r, {{0, 120.0, {0, 2, 2, 3}, {0, 5, 45, 50}, {0, 5, 45, 50}}});
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 4u);
    const Body v{{0, 0}, {1000, 0}, {1000, 50}, {120, 50}, {120, 45}, {0, 45}};
    const Body cely{{0, 0}, {1000, 0}, {1000, 50}, {0, 50}};
    const Body o{{0, 0}, {1000, 0}, {1000, 50}, {120, 50}, {120, 5}, {0, 5}};
    EXPECT_EQ(std::next(out->begin(), 0)->first, QStringLiteral("v"));
    EXPECT_EQ(std::next(out->begin(), 1)->first, QStringLiteral("h"));
    EXPECT_EQ(std::next(out->begin(), 2)->first, QStringLiteral("o"));
    EXPECT_EQ(std::next(out->begin(), 3)->first, QStringLiteral("u"));
    EXPECT_EQ(xy(out->at(QStringLiteral("v"))), v);
    EXPECT_EQ(xy(out->at(QStringLiteral("h"))), cely);
    EXPECT_EQ(xy(out->at(QStringLiteral("o"))), o);
    EXPECT_EQ(xy(out->at(QStringLiteral("u"))), cely);
    for (const auto& [f, obrys] : *out)
        for (const auto& p : obrys) EXPECT_EQ(p.r, std::optional<double>(0.0)) << f.toStdString();
    EXPECT_EQ(info_vyrezov_konca({{0, 120.0, {}, {}, {}}, {1, 87.5, {}, {}, {}}}),
              QStringLiteral("výrez pri konci jäkla: začiatok po x=120, koniec po x=87.5 — obrys AK v NC1"));
}

TEST(EndCutOutOutlines, WholeWallSlotBothEndsAndRounding) {
    const Vysledok r = jakel(50, 50);
    {
        // The whole front wall: "v" shorter, "o" and "u" cut back at the front.
        const auto out = _ak_vyrezov_m(r, {{0, 120.0, {0, 1, 0, 3}, {0, 5, 45, 50}, {0, 5, 45, 50}}});
        ASSERT_TRUE(out);
        EXPECT_EQ(xy(out->at(QStringLiteral("v"))), (Body{{120, 0}, {1000, 0}, {1000, 50}, {120, 50}}));
        EXPECT_EQ(xy(out->at(QStringLiteral("o"))), (Body{{0, 0}, {1000, 0}, {1000, 50}, {120, 50}, {120, 45}, {0, 45}}));
        EXPECT_EQ(xy(out->at(QStringLiteral("u"))), xy(out->at(QStringLiteral("o"))));
    }
    {
        // A slot through the top and bottom walls at the start and the whole
        // back wall at the far end; the plane at 44.996 rounds to 45.
        const std::vector<double> Y{0, 4, 20.5, 29.5, 46, 50};
        const auto out = _ak_vyrezov_m(r, {{0, 120.0, {2, 3, 0, 3}, {0, 4, 46, 50}, Y},
                                           {1, 900.0, {4, 5, 0, 3}, {0, 4, 44.996, 50}, Y}});
        ASSERT_TRUE(out);
        const Body o{{0, 0}, {900, 0}, {900, 4}, {1000, 4}, {1000, 50}, {0, 50}, {0, 29.5}, {120, 29.5},
                     {120, 20.5}, {0, 20.5}};
        EXPECT_EQ(xy(out->at(QStringLiteral("o"))), o);
        EXPECT_EQ(xy(out->at(QStringLiteral("v"))), (Body{{0, 0}, {1000, 0}, {1000, 50}, {0, 50}}));
        EXPECT_EQ(xy(out->at(QStringLiteral("h"))), (Body{{0, 0}, {900, 0}, {900, 50}, {0, 50}}));
    }
}

TEST(EndCutOutOutlines, EndsThatCannotTakeTheCutOut) {
    const VyrezKonca zac{0, 120.0, {0, 2, 2, 3}, {0, 5, 45, 50}, {0, 5, 45, 50}};
    {
        // A skew far end stays as the saw model drew it, straightened.
        Vysledok r = jakel(50, 50);
        r.ak.insert_or_assign(QStringLiteral("o"), Obrys{drawing::diery::bod(0, 0, 0), drawing::diery::bod(990, 0, 2.5),
                                                         drawing::diery::bod(1000, 50.1, 0), drawing::diery::bod(0, 50)});
        const auto out = _ak_vyrezov_m(r, {zac});
        ASSERT_TRUE(out);
        EXPECT_EQ(xy(out->at(QStringLiteral("o"))), (Body{{0, 0}, {990, 0}, {1000, 50}, {120, 50}, {120, 5}, {0, 5}}));
    }
    {
        // The start within 0.05 of 0 is straight; 3 mm is not.
        Vysledok r = jakel(50, 50);
        r.ak.insert_or_assign(QStringLiteral("u"), Obrys{drawing::diery::bod(0.05, 0), drawing::diery::bod(1000, 0),
                                                         drawing::diery::bod(1000, 50), drawing::diery::bod(0, 50)});
        EXPECT_TRUE(_ak_vyrezov_m(r, {zac}));
        r.ak.insert_or_assign(QStringLiteral("u"), Obrys{drawing::diery::bod(3, 0), drawing::diery::bod(1000, 0),
                                                         drawing::diery::bod(1000, 50), drawing::diery::bod(0, 50)});
        EXPECT_FALSE(_ak_vyrezov_m(r, {zac}));
    }
    {
        // An outline that is not four corners.
        Vysledok r = jakel(50, 50);
        r.ak.insert_or_assign(QStringLiteral("h"), Obrys{drawing::diery::bod(0, 0), drawing::diery::bod(1000, 0),
                                                         drawing::diery::bod(1000, 50), drawing::diery::bod(500, 50),
                                                         drawing::diery::bod(0, 50)});
        EXPECT_FALSE(_ak_vyrezov_m(r, {zac}));
    }
    // Two records for one end: the second finds a stepped end.
    EXPECT_FALSE(_ak_vyrezov_m(jakel(50, 50), {zac, zac}));
}

// ---------------------------------------------------------------------------
// Wall outlines of mid-length cut-outs

const VyrezStredu STRED150{500.0, 540.0, Bunky{{0, 0}, {0, 1}, {4, 0}, {4, 1}, {1, 0}, {3, 0}},
                           {0, 8, 50, 142, 150}, {0, 8, 60, 90, 142, 150}};

TEST(MidCutOutOutlines, NotchesOfTheSideWallsAndTheBottomWall) {
    Vysledok r = jakel(150, 150);
    EXPECT_EQ(_ak_vyrezov_stredu_m(r, {STRED150}), std::nullopt);
    const Body u{{0, 0},     {500, 0},    {500, 60},    {540, 60},  {540, 0},    {1000, 0},
                 {1000, 150}, {540, 150}, {540, 90},    {500, 90},  {500, 150}, {0, 150}};
    EXPECT_EQ(xy(r.ak.at(QStringLiteral("u"))), u);
    for (const auto& p : r.ak.at(QStringLiteral("u"))) EXPECT_EQ(p.r, std::optional<double>(0.0));
    const Body v{{0, 0}, {500, 0}, {500, 50}, {540, 50}, {540, 0}, {1000, 0}, {1000, 150}, {0, 150}};
    EXPECT_EQ(xy(r.ak.at(QStringLiteral("v"))), v);
    EXPECT_EQ(xy(r.ak.at(QStringLiteral("h"))), v);
    EXPECT_FALSE(r.ak.contains(QStringLiteral("o")));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(info_vyrezov_stredu({STRED150}),
              QStringLiteral("výrezy v strede dĺžky jäkla: x 500–540 — zárezy / otvory v obrysoch stien"));
}

TEST(MidCutOutOutlines, OpeningInsideAWallIsAnInnerContourAfterTheOldOnes) {
    Vysledok r = jakel(150, 150);
    const Obrys stary{drawing::diery::bod(10, 10, 0), drawing::diery::bod(20, 10, 0), drawing::diery::bod(20, 20, 0),
                      drawing::diery::bod(10, 20, 0)};
    r.ik[QStringLiteral("o")] = {stary};
    VyrezStredu v = STRED150;
    v.bunky = {{2, 3}};
    EXPECT_EQ(_ak_vyrezov_stredu_m(r, {v}), std::nullopt);
    ASSERT_EQ(r.ik.at(QStringLiteral("o")).size(), 2u);
    EXPECT_EQ(xy(r.ik.at(QStringLiteral("o"))[1]), (Body{{500, 60}, {540, 60}, {540, 90}, {500, 90}}));
    EXPECT_TRUE(r.ak.empty());
}

TEST(MidCutOutOutlines, TwoPointOutlinesGainARadiusAndOtherWallsStay) {
    Vysledok r = jakel(150, 150);
    r.ak.insert_or_assign(QStringLiteral("v"), Obrys{drawing::diery::bod(0, 0), drawing::diery::bod(1000, 0),
                                                     drawing::diery::bod(1000, 150), drawing::diery::bod(0, 150)});
    const Obrys o{drawing::diery::bod(0, 0), drawing::diery::bod(1000, 0), drawing::diery::bod(1000, 150), drawing::diery::bod(0, 150)};
    r.ak.insert_or_assign(QStringLiteral("o"), o);
    VyrezStredu v = STRED150;
    v.bunky = {{0, 0}, {0, 1}};
    EXPECT_EQ(_ak_vyrezov_stredu_m(r, {v}), std::nullopt);
    for (const auto& p : r.ak.at(QStringLiteral("v"))) EXPECT_EQ(p.r, std::optional<double>(0.0));
    EXPECT_EQ(r.ak.at(QStringLiteral("o")), o);
    // Two cut-outs on one edge: both notches in running order.
    Vysledok r2 = jakel(150, 150);
    VyrezStredu w = v;
    w.x_od = 700;
    w.x_do = 720.25;
    EXPECT_EQ(_ak_vyrezov_stredu_m(r2, {w, v}), std::nullopt);
    EXPECT_EQ(xy(r2.ak.at(QStringLiteral("v"))),
              (Body{{0, 0}, {500, 0}, {500, 50}, {540, 50}, {540, 0}, {700, 0}, {700, 50}, {720.25, 50},
                    {720.25, 0}, {1000, 0}, {1000, 150}, {0, 150}}));
}

TEST(MidCutOutOutlines, RefusalsLeaveTheRecordUntouched) {
    {
        // Every cell of the front wall: cut through its whole width.
        Vysledok r = jakel(150, 150);
        VyrezStredu v = STRED150;
        v.x_do = 512.25;
        v.bunky = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
        const Vysledok pred = r;
        EXPECT_EQ(_ak_vyrezov_stredu_m(r, {STRED150, v}),
                  QStringLiteral("stena v prerezaná celou šírkou (x 500–512.25)"));
        EXPECT_EQ(r, pred);
        EXPECT_EQ(kontrola_vyrezu_stredu(QStringLiteral("stena v prerezaná celou šírkou (x 500–540)")),
                  QStringLiteral("výrez v strede dĺžky jäkla: stena v prerezaná celou šírkou (x 500–540) — ručne"));
    }
    {
        // The back wall's long edge stepped by an earlier end cut-out: its
        // notch misses the straight piece. The front wall's notch, fine on
        // its own, is not written either.
        Vysledok r = jakel(150, 150);
        r.ak.insert_or_assign(QStringLiteral("h"),
                              Obrys{drawing::diery::bod(520, 0, 0), drawing::diery::bod(1000, 0, 0), drawing::diery::bod(1000, 150, 0),
                                    drawing::diery::bod(0, 150, 0), drawing::diery::bod(0, 100, 0), drawing::diery::bod(520, 100, 0)});
        const Vysledok pred = r;
        EXPECT_EQ(_ak_vyrezov_stredu_m(r, {STRED150}), QStringLiteral("zárez steny h mimo rovnej hrany obrysu"));
        EXPECT_EQ(r, pred);
    }
    {
        // A notch within 0.6 of the end of its edge replaces the corner.
        Vysledok r = jakel(150, 150);
        VyrezStredu v = STRED150;
        v.x_od = 0.4;
        v.x_do = 40;
        v.bunky = {{0, 0}};
        EXPECT_EQ(_ak_vyrezov_stredu_m(r, {v}), QStringLiteral("zárez steny v mimo rovnej hrany obrysu"));
    }
    Vysledok r = jakel(150, 150);
    EXPECT_EQ(_ak_vyrezov_stredu_m(r, {}), std::nullopt);
    EXPECT_TRUE(r.ak.empty());
}

TEST(MidCutOutOutlines, NoteListsFourCutOutsThenAnEllipsis) {
    std::vector<VyrezStredu> v(5, STRED150);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].x_od = 100.0 * static_cast<double>(i) + 0.5;
    EXPECT_EQ(info_vyrezov_stredu(v), QStringLiteral("výrezy v strede dĺžky jäkla: x 0.5–540, x 100.5–540, "
                                                     "x 200.5–540, x 300.5–540 … — zárezy / otvory v obrysoch stien"));
}

// ---------------------------------------------------------------------------
// Saddle and wedge ends of round tubes

// A tube drawn at 1:1 along x from 0 to L, outer radius R about y = 0, its
// end curves drawn as chains through the points y = −R·cos(kπ/8).
struct Rura {
    double L = 1000, R = 24.15, t = 3.6;
    std::vector<Ciara> segs;
    Rura() {
        segs.push_back(ln(0, -R, L, -R));
        segs.push_back(ln(0, R, L, R));
        segs.push_back(ln(0, -R + t, L, -R + t, SKRYTA));
        segs.push_back(ln(0, R - t, L, R - t, SKRYTA));
    }
    // A chain from the bottom to the top at end i with depth q(y) inwards.
    void retaz(int i, double r, const std::function<double(double)>& q, const char* lt = "", int n = 8) {
        for (int k = 0; k < n; ++k) {
            const double y1 = -r * std::cos(k * std::numbers::pi / n), y2 = -r * std::cos((k + 1) * std::numbers::pi / n);
            const double x1 = i == 0 ? q(y1) : L - q(y1), x2 = i == 0 ? q(y2) : L - q(y2);
            segs.push_back(ln(x1, y1, x2, y2, lt));
        }
    }
};

TEST(TubeSaddle, SaddleOnAnotherTubeAtEitherEnd) {
    // The other tube's radius 30: depth on the axis d = R2 − √(R2² − R²).
    const double R2 = 30, R = 24.15, d = R2 - std::sqrt(R2 * R2 - R * R);
    Rura t;
    auto q = [&](double y) { return d - R2 + std::sqrt(R2 * R2 - y * y); };
    t.retaz(0, R, q);
    t.retaz(1, R, q);
    // The inner curve on the same circle, hidden.
    t.retaz(0, R - t.t, q, SKRYTA);
    const Vid v = vid(t.segs);
    for (int i : {0, 1}) {
        const std::optional<SedloRury> s = _sedlo_rury(*v.p, i);
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(s->tvar, QStringLiteral("kruh"));
        EXPECT_NEAR(s->velkost, R2, 0.01);
        // The centre lies beyond the end.
        EXPECT_NEAR(s->x, i == 0 ? -std::sqrt(R2 * R2 - R * R) : 1000 + std::sqrt(R2 * R2 - R * R), 0.01) << i;
    }
}

TEST(TubeSaddle, WedgeWithItsInnerCurveAndWallLines) {
    const double R = 24.15, D = 20, r = R - 3.6;
    Rura t;
    t.retaz(0, R, [&](double y) { return D * std::sqrt(std::max(0.0, 1 - y * y / (R * R))); });
    t.retaz(0, r, [&](double y) { return D / R * std::sqrt(std::max(0.0, r * r - y * y)); }, SKRYTA);
    t.segs.push_back(ln(0, -R, 0, -r));
    t.segs.push_back(ln(0, r, 0, R));
    const Vid v = vid(t.segs);
    const std::optional<SedloRury> s = _sedlo_rury(*v.p, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tvar, QStringLiteral("klin"));
    EXPECT_EQ(s->x, 0.0);
    EXPECT_NEAR(s->velkost, D, 1e-9);
}

TEST(TubeSaddle, EndsThatAreNeither) {
    const double R = 24.15, D = 20, r = R - 3.6;
    auto klin = [&](double y) { return D * std::sqrt(std::max(0.0, 1 - y * y / (R * R))); };
    const struct {
        const char* pripad;
        std::function<void(Rura&)> kresli;
    } cases[] = {
        {"square end", [](Rura& t) { t.segs.push_back(ln(0, -t.R, 0, t.R)); }},
        {"plane skew cut", [](Rura& t) { t.segs.push_back(ln(0, -t.R, 30, t.R)); }},
        {"wedge in a view without hidden lines", [&](Rura& t) {
             t.segs.resize(2);
             t.retaz(0, R, klin);
         }},
        {"wedge whose back half is cut square (a line across the bore)", [&](Rura& t) {
             t.retaz(0, R, klin);
             t.segs.push_back(ln(0, -R, 0, R, SKRYTA));
         }},
        {"wedge with vertical lines at the end but no inner curve", [&](Rura& t) {
             t.retaz(0, R, klin);
             t.segs.push_back(ln(0, -R, 0, -r));
         }},
        {"wedge with the back outer curve drawn", [&](Rura& t) {
             t.retaz(0, R, klin);
             t.retaz(0, R, [&](double y) { return 0.5 * klin(y); }, SKRYTA);
         }},
        {"fork at a corner", [&](Rura& t) {
             t.retaz(0, R, klin);
             t.segs.push_back(ln(0, -R, 5, -R + 2));
         }},
        {"a saddle no deeper than 0.02·R on the axis", [&](Rura& t) {
             const double d = 0.4, R2 = (d * d + R * R) / (2 * d);
             t.retaz(0, R, [&](double y) { return d - R2 + std::sqrt(R2 * R2 - y * y); });
         }},
        {"a gap in the chain", [&](Rura& t) {
             t.retaz(0, R, klin);
             t.segs.erase(t.segs.begin() + 7);
         }},
    };
    for (const auto& c : cases) {
        Rura t;
        c.kresli(t);
        const Vid v = vid(t.segs);
        EXPECT_FALSE(_sedlo_rury(*v.p, 0)) << c.pripad;
    }
}

// ---------------------------------------------------------------------------
// Mitres of hollow sections

// A hollow section h high drawn at 1:1 from 0 to L: straight edges between
// the stretched corner roundings c0 and c1, end lines between the corner
// radius, and the far ends of the oblique cuts as verticals at w0 and L − w1.
std::vector<Ciara> pokos(double L, double h, double r_o, double c0, double c1, double w0, double w1,
                         const char* lt0 = SKRYTA, const char* lt1 = SKRYTA) {
    return {
        ln(c0, 0, L - c1, 0), ln(c0, h, L - c1, h), ln(0, r_o, 0, h - r_o), ln(L, r_o, L, h - r_o),
        ln(0, r_o, c0, 0), ln(0, h - r_o, c0, h), ln(L, r_o, L - c1, 0), ln(L, h - r_o, L - c1, h),
        ln(w0, 0, w0, h, lt0), ln(L - w1, 0, L - w1, h, lt1),
    };
}

TEST(HollowSectionMitre, Shs40MitredAtBothEnds) {
    // SHS40*3, corner radius 6: 27.151° (w 20.51, corners 3.08) and 62.849°
    // (w 78, corners 11.7). Drawn at 1:5.
    const double s = 5.0;
    std::vector<Ciara> segs = pokos(1000 / s, 40 / s, 6 / s, 3.08 / s, 11.7 / s, 20.51 / s, 78 / s, SKRYTA, "");
    const Vid v = vid(segs, s);
    const std::optional<PokosJakla> a = _pokos_jakla(*v.p, *v.tv, 0, 40, 6);
    const std::optional<PokosJakla> b = _pokos_jakla(*v.p, *v.tv, 1, 40, 6);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NEAR(a->w * s, 20.51, 1e-9);
    EXPECT_FALSE(a->predna_kratsia);
    EXPECT_NEAR(b->w * s, 78, 1e-9);
    EXPECT_TRUE(b->predna_kratsia);
    // The runs are given to 0.01 mm: the angles agree to 0.01°.
    EXPECT_NEAR(std::atan(a->w * s / 40) * 180 / std::numbers::pi, 27.151, 0.01);
    EXPECT_NEAR(std::atan(b->w * s / 40) * 180 / std::numbers::pi, 62.849, 0.01);
}

TEST(HollowSectionMitre, BoundsOfTheCandidateAndCornerTests) {
    const double ro = 6, hl = 40;
    const struct {
        const char* pripad;
        double c0, w0;
        bool prijaty;
    } cases[] = {
        // Expected corner 6·20.51/40 = 3.0765, deviation bound 0.15·3.0765 + 0.3.
        {"corners within the deviation", 3.0765 + 0.76, 20.51, true},
        {"corners beyond the deviation", 3.0765 + 0.77, 20.51, false},
        {"corners short within the deviation", 3.0765 - 0.76, 20.51, true},
        {"corners square", 0.0, 20.51, false},
        {"line at exactly 0.05·r_o", 0.0, 0.05 * ro, false},
        {"line at exactly 6·depth", 36.0, 6 * hl, true},
        {"line beyond 6·depth", 36.0, 6 * hl + 0.01, false},
    };
    for (const auto& c : cases) {
        const Vid v = vid(pokos(2000, 40, ro, c.c0, 0, c.w0, 0.01));
        EXPECT_EQ(_pokos_jakla(*v.p, *v.tv, 0, hl, ro).has_value(), c.prijaty) << c.pripad;
    }
    // Guards of the arguments.
    const Vid v = vid(pokos(1000, 40, ro, 3.08, 0, 20.51, 0.01));
    EXPECT_TRUE(_pokos_jakla(*v.p, *v.tv, 0, hl, ro));
    EXPECT_FALSE(_pokos_jakla(*v.p, *v.tv, 0, 0, ro));
    EXPECT_FALSE(_pokos_jakla(*v.p, *v.tv, 0, hl, -1));
    EXPECT_FALSE(_pokos_jakla(*v.p, *v.tv, 0, std::nan(""), ro));
}

TEST(HollowSectionMitre, ChoiceOfTheLineAndTheEndLine) {
    {
        // A farther candidate whose corners do not fit (a window's or a
        // notch's edge) does not hide a nearer one that fits: the mitre is
        // the nearer line.
        std::vector<Ciara> segs = pokos(1000, 40, 6, 3.08, 0, 20.51, 0.01);
        segs.push_back(ln(30, 0, 30, 40, SKRYTA));
        const Vid v = vid(segs);
        const auto p = _pokos_jakla(*v.p, *v.tv, 0, 40, 6);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->w, 20.51, 1e-9);
        // Alone, the line that does not fit gives no mitre.
        std::vector<Ciara> sam = pokos(1000, 40, 6, 3.08, 0, 0.0, 0.01);
        sam.push_back(ln(30, 0, 30, 40, SKRYTA));
        const Vid w = vid(sam);
        EXPECT_FALSE(_pokos_jakla(*w.p, *w.tv, 0, 40, 6));
    }
    {
        // Two candidates at the same distance: the first in line order decides.
        std::vector<Ciara> segs = pokos(1000, 40, 6, 3.08, 0, 20.51, 0.01);
        segs.insert(segs.begin(), ln(20.51, 0, 20.51, 40));
        const Vid v = vid(segs);
        ASSERT_TRUE(_pokos_jakla(*v.p, *v.tv, 0, 40, 6));
        EXPECT_TRUE(_pokos_jakla(*v.p, *v.tv, 0, 40, 6)->predna_kratsia);
    }
    {
        // Half the view height counts; shorter does not; axis lines never.
        std::vector<Ciara> segs = pokos(1000, 40, 6, 3.08, 0, 0.0, 0.01);
        segs.push_back(ln(20.51, 0, 20.51, 20, SKRYTA));
        const Vid v = vid(segs);
        EXPECT_TRUE(_pokos_jakla(*v.p, *v.tv, 0, 40, 6));
        segs.back() = ln(20.51, 0, 20.51, 19.9, SKRYTA);
        const Vid w = vid(segs);
        EXPECT_FALSE(_pokos_jakla(*w.p, *w.tv, 0, 40, 6));
        segs.back() = ln(20.51, 0, 20.51, 40, "Center");
        const Vid x = vid(segs);
        EXPECT_FALSE(_pokos_jakla(*x.p, *x.tv, 0, 40, 6));
    }
    {
        // The end line drawn only above the middle.
        std::vector<Ciara> segs = pokos(1000, 40, 6, 3.08, 0, 20.51, 0.01);
        segs[2] = ln(0, 21, 0, 34);
        segs.push_back(ln(0, 6, 0, 19.9, SKRYTA));
        const Vid v = vid(segs);
        EXPECT_FALSE(_pokos_jakla(*v.p, *v.tv, 0, 40, 6));
    }
}

// The HSS 51×51×4.8 part of a real NC1 file: its front wall ends 28.39 and
// 90.89 short of the part ends for the header angles −29.202° and 60.798°.
// Drawn as Tekla draws such mitres (the corner radius stretched by the run
// over the depth), the two runs come back and give the header angles.
TEST(HollowSectionMitre, WallOffsetsOfARealPart) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    const nc1::Part diel = nc1::parse_file(cesta);
    const nc1::Header& h = diel.header;
    ASSERT_EQ(h.type_code, QStringLiteral("M"));
    const auto v_ak = std::find_if(diel.contours.begin(), diel.contours.end(), [](const nc1::Contour& c) {
        return c.kind == QStringLiteral("AK") && c.face == QStringLiteral("v");
    });
    ASSERT_NE(v_ak, diel.contours.end());
    // The front wall's top edge runs from x w0 to x L − w1.
    double w0 = h.length, w1 = h.length;
    for (const nc1::ContourPoint& b : v_ak->points)
        if (std::abs(b.y - h.height) < 1e-6) {
            w0 = std::min(w0, b.x);
            w1 = std::min(w1, h.length - b.x);
        }
    EXPECT_NEAR(w0, 28.39, 1e-9);
    EXPECT_NEAR(w1, 90.89, 1e-9);
    const double b = h.width, ro = h.radius, L = h.length;
    const Vid v = vid(pokos(L, h.height, ro, ro * w0 / b, ro * w1 / b, w0, w1));
    const std::optional<PokosJakla> a = _pokos_jakla(*v.p, *v.tv, 0, b, ro);
    const std::optional<PokosJakla> c = _pokos_jakla(*v.p, *v.tv, 1, b, ro);
    ASSERT_TRUE(a);
    ASSERT_TRUE(c);
    EXPECT_NEAR(a->w, w0, 1e-9);
    EXPECT_NEAR(c->w, w1, 1e-9);
    EXPECT_NEAR(std::atan(a->w / b) * 180 / std::numbers::pi, std::abs(h.angles[0]), 0.01);
    EXPECT_NEAR(std::atan(c->w / b) * 180 / std::numbers::pi, std::abs(h.angles[1]), 0.01);
}

}  // namespace

}  // namespace jakel_vyrezy_test
