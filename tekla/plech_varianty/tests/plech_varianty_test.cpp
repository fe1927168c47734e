// Bent plates the unfolder does not read: bend lines of an unfolded view,
// plates drawn unfolded, section lines with arcs cut into chords, and flat
// bars bent across their length.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

namespace plech_varianty_test {

using namespace tekla;
using namespace tekla::plech_varianty;

namespace {

// Expected bend positions are rounded to two decimals with the project's own rounding, so that the
// exact comparison with k.x1 further down holds.
double base_round(double x) { return base::py::round(x, 2); }

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromUtf8(lt)};
}
Ciara ciarkovana(double x1, double y1, double x2, double y2) { return ln(x1, y1, x2, y2, "DASHED"); }

// Sides run head to tail from (x0, y0), so the outline closes: the fourth side ends where the
// first one starts.
std::vector<Ciara> obdlznik(double x0, double y0, double x1, double y1) {
    return {ln(x0, y0, x1, y0), ln(x1, y0, x1, y1), ln(x1, y1, x0, y1), ln(x0, y1, x0, y0)};
}

// The lines are taken by value, so a view built from another view's segs gets its own copy and
// later changes do not reach the source.
TPohladPtr pohlad(const QString& vid, std::vector<Ciara> segs, double mierka = 1.0) {
    auto v = std::make_shared<TPohlad>();
    v->vid = vid;
    v->segs = std::move(segs);
    v->mierka_pevna = mierka;
    return v;
}

// The outline spans x 0…100 and y 0…50, and the limits in the bend line cases are measured from
// these edges. The extra lines come after it in the order given, which matters because results are
// expected in the order first met.
TPohlad s_ciarami(std::vector<Ciara> navyse) {
    TPohlad v;
    v.segs = obdlznik(0, 0, 100, 50);
    v.segs.insert(v.segs.end(), navyse.begin(), navyse.end());
    return v;
}

// Puts one hole into one of the three lists a Bolt can hold it in: 0 a circle, 1 a line, 2 an arc.
// Any other number gives a Bolt with no hole at all. Tests loop over 0…2 to show that a hole
// counts whichever list it sits in.
Bolt diera(int zoznam = 0) {
    Bolt b;
    if (zoznam == 0) b.kruhy.push_back({20, 20, 5, {}});
    if (zoznam == 1) b.ciary.push_back({20, 0, 20, 8});
    if (zoznam == 2) b.oblukyg.push_back({20, 20, 5});
    return b;
}

Vysledok plech(double dlzka, double h, double b) {
    Vysledok r(QStringLiteral("P2"), 1, QStringLiteral("PL"), dlzka);
    r.h = h;
    r.b = b;
    r.kod = QStringLiteral("B");
    return r;
}

}  // namespace

// A bend line is told from a hidden edge by its overhang: it must pass the outline at both ends.
// Most cases come in pairs just inside and just outside one limit, so a changed tolerance fails by
// name.
TEST(CiaryOhybu, OverhangAcrossMarginAndJoining) {
    using V = std::vector<double>;
    // Expected lists are compared exactly, without tolerance, because the positions come back
    // rounded to two decimals.
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> ciary;
        V vod, zvi;
    };
    const std::vector<Pripad> pripady{
        {"through with overhang", {ciarkovana(-2, 25, 102, 25)}, {25}, {}},
        {"stops at the outline (hidden edge)", {ciarkovana(0, 25, 102, 25)}, {}, {}},
        {"ends at the outline", {ciarkovana(-2, 25, 100, 25)}, {}, {}},
        {"overhang 0.5 both ends", {ciarkovana(-0.5, 25, 100.5, 25)}, {25}, {}},
        {"overhang 0.49 at the start", {ciarkovana(-0.49, 25, 102, 25)}, {}, {}},
        {"overhang 0.49 at the end", {ciarkovana(-2, 25, 100.49, 25)}, {}, {}},
        {"within 0.5 of the bottom edge", {ciarkovana(-2, 0.5, 102, 0.5)}, {}, {}},
        {"within 0.5 of the top edge", {ciarkovana(-2, 49.5, 102, 49.5)}, {}, {}},
        {"pieces 0.04 apart, given backwards",
         {ciarkovana(102, 25, 50.04, 25), ciarkovana(-2, 25, 50, 25)},
         {25},
         {}},
        {"pieces 0.06 apart", {ciarkovana(-2, 25, 50, 25), ciarkovana(50.06, 25, 102, 25)}, {}, {}},
        {"overlapping pieces", {ciarkovana(40, 25, 102, 25), ciarkovana(-2, 25, 60, 25)}, {25}, {}},
        {"axis line", {ln(-2, 25, 102, 25, "DASHDOT3")}, {}, {}},
        {"centre line", {ln(-2, 25, 102, 25, "center")}, {}, {}},
        {"positions 25.004 and 25.006 apart",
         {ciarkovana(-2, 25.004, 50, 25.004), ciarkovana(50, 25.006, 102, 25.006), ciarkovana(-2, 25.006, 102, 25.006),
          ciarkovana(-2, 25.004, 102, 25.004)},
         {25.0, 25.01},
         {}},
        {"not level within 0.001", {ciarkovana(-2, 25, 102, 25.002)}, {}, {}},
        {"vertical and horizontal, first met first",
         {ciarkovana(70, -2, 70, 52), ciarkovana(-2, 30, 102, 30), ciarkovana(30, -2, 30, 52), ciarkovana(-2, 10, 102, 10)},
         {30, 10},
         {70, 30}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        // The first list holds the y of horizontal bend lines, the second the x of vertical ones.
        // Neither is sorted: 30 stays before 10 and 70 before 30.
        const auto [vod, zvi] = _ciary_ohybu(s_ciarami(p.ciary));
        EXPECT_EQ(vod, p.vod);
        EXPECT_EQ(zvi, p.zvi);
    }
    // Without full lines there is no outline to measure an overhang against, so even a long dashed
    // line yields an empty result.
    TPohlad bez_plnych;
    bez_plnych.segs = {ciarkovana(-2, 25, 102, 25), ciarkovana(0, 0, 100, 0)};
    EXPECT_EQ(_ciary_ohybu(bez_plnych), CiaryOhybu{});
}

namespace {

// The plate 8 × 462, 1845 long: an unfolded view with one bend line, a top
// view 118.8 high and a section.
Pohlady plech_pohlady(double sirka = 1845) {
    // The unfolded view has seven lines: four sides, two dashed ones on the bend at y 231 and an
    // axis. The long dashed line passes the outline by 2 at both ends, which is what makes it a
    // bend line.
    auto rozv = obdlznik(0, 0, sirka, 462);
    rozv.push_back(ciarkovana(-2, 231, sirka + 2, 231));
    rozv.push_back(ciarkovana(10, 231, 30, 231));  // a short dashed piece on the bend
    rozv.push_back(ln(0, 231, 20, 231, "DASHDOT3"));  // an axis on it stays
    // The dashed line here stops exactly at the outline, so it is a hidden edge. If it overhung,
    // this view would have a bend line as well.
    auto vrch = obdlznik(0, 0, 1845, 118.8);
    vrch.push_back(ciarkovana(0, 60, 1845, 60));
    return {pohlad("A", rozv), pohlad("B", vrch),
            pohlad("C", {ln(0, 0, 0, 231), ln(0, 231, 118.8, 300), ln(8, 0, 8, 228), ln(8, 228, 120, 293)})};
}

}  // namespace

TEST(RozvinutyPlech, UnfoldedViewTakenWithoutItsBendLine) {
    const Pohlady vs = plech_pohlady();
    // Counted before the call, to prove later that the shared input view was not edited.
    const std::size_t n_segs = vs[0]->segs.size();
    Vysledok r = plech(1845, 462, 8);
    const auto w = _rozvinuty_plech(r, vs, 1.0);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->size(), 1u);
    const TPohlad& v = *w->front();
    // A different pointer is expected: the bend line is removed from a copy, because the caller
    // still holds the original view.
    EXPECT_NE(w->front(), vs[0]);
    EXPECT_EQ(v.vid, QStringLiteral("A"));
    // Of the seven lines, both dashed ones at y 231 are gone, the short piece included. The four
    // sides and the axis remain, five in total.
    ASSERT_EQ(v.segs.size(), 5u);
    EXPECT_EQ(v.segs.back().lt, QStringLiteral("DASHDOT3"));
    EXPECT_EQ(v.ciary_ohybu, (CiaryOhybu{{231}, {}}));
    EXPECT_EQ(r.info, QStringList{QStringLiteral("ohýbaný plech nakreslený rozvinutý (pohľad A, čiary ohybu: 1) — NC1 = "
                                                 "rozvinutý tvar bez KA (ako Tekla); pohľady ohnutého tvaru B, C len na "
                                                 "kontrolu")});
    EXPECT_TRUE(r.kontrola.empty());
    EXPECT_EQ(vs[0]->segs.size(), n_segs);
    // The bend lines are recorded on the returned copy alone; the input views must stay unmarked.
    for (const auto& p : vs) EXPECT_FALSE(p->ciary_ohybu);

    // With no other view given, the note must leave out its closing part about views of the bent
    // shape.
    Vysledok sam = plech(1845, 462, 8);
    ASSERT_TRUE(_rozvinuty_plech(sam, {vs[0]}, 1.0));
    EXPECT_EQ(sam.info.at(0), QStringLiteral("ohýbaný plech nakreslený rozvinutý (pohľad A, čiary ohybu: 1) — NC1 = "
                                             "rozvinutý tvar bez KA (ako Tekla)"));
}

// No value returned means the function does not claim the part, and the record must then be
// unchanged, since another reader will work on it.
TEST(RozvinutyPlech, SizeAndAmbiguityLeaveThePartToTheUnfolder) {
    struct Pripad {
        const char* nazov;
        double dlzka, h;
        bool dva;
        bool prijate;
    };
    // The length limit lies between 1.9 and 2.1 mm, while the height limit grows with h: 1 % of
    // 466.6 is 4.666, so 4.6 passes, and 1 % of 466.7 is 4.667, so 4.7 does not.
    for (const Pripad& p : {Pripad{"1.9 mm longer view", 1843.1, 462, false, true},
                            Pripad{"2.1 mm longer view", 1842.9, 462, false, false},
                            Pripad{"4.6 mm lower view (1 % of h)", 1845, 466.6, false, true},
                            Pripad{"4.7 mm lower view", 1845, 466.7, false, false},
                            Pripad{"two unfolded views", 1845, 462, true, false}}) {
        SCOPED_TRACE(p.nazov);
        Pohlady vs = plech_pohlady();
        // View D repeats the lines of A, bend line included, so both fit the part and neither may
        // be chosen.
        if (p.dva) vs.push_back(pohlad("D", vs[0]->segs));
        Vysledok r = plech(p.dlzka, p.h, 8);
        const Vysledok pred = r;
        const auto w = _rozvinuty_plech(r, vs, 1.0);
        EXPECT_EQ(w.has_value(), p.prijate);
        if (!w) EXPECT_EQ(r, pred);
    }
    // The size fits exactly here, but a plain rectangle without a bend line does not show that the
    // plate is bent.
    Pohlady bez_ciary = plech_pohlady();
    bez_ciary[0] = pohlad("A", obdlznik(0, 0, 1845, 462));
    Vysledok r = plech(1845, 462, 8);
    EXPECT_FALSE(_rozvinuty_plech(r, bez_ciary, 1.0));
}

// The result has three outcomes: no value when the part is not recognised, an empty list when it
// is recognised but must be done by hand, and one view when it is accepted. A caller must tell the
// first two apart.
TEST(RozvinutyPlech, HoleOnlyInTheBentShapeRefuses) {
    for (int zoznam = 0; zoznam < 3; ++zoznam) {
        SCOPED_TRACE(zoznam);
        Pohlady vs = plech_pohlady();
        vs[2]->bolty.push_back(diera(zoznam));
        Vysledok r = plech(1845, 462, 8);
        const auto w = _rozvinuty_plech(r, vs, 1.0);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->empty());
        EXPECT_EQ(r.kontrola, QStringList{QStringLiteral(
                                  "ohýbaný plech nakreslený rozvinutý: diera len v pohľade ohnutého tvaru — ručne")});
        EXPECT_TRUE(r.info.empty());
    }
    // A hole in the unfolded view as well lifts the refusal. The two holes are of different kinds,
    // a line and a circle, so the lists need not match.
    Pohlady vs = plech_pohlady();
    vs[0]->bolty.push_back(diera(1));
    vs[2]->bolty.push_back(diera(0));
    Vysledok r = plech(1845, 462, 8);
    const auto w = _rozvinuty_plech(r, vs, 1.0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), 1u);
    EXPECT_TRUE(r.kontrola.empty());
}

// Chords of arcs come first, then the full lines in their order; hidden lines are dropped. The
// tests below rely on this order when they index into the result.
TEST(PlneSOblukmi, ArcsFirstCutIntoBoundedChords) {
    struct Pripad {
        const char* nazov;
        Obluk o;
        double krok;
        std::size_t kusov;
    };
    // At radius 10 a piece spans at most 2°: 45° gives 22.5, so 23, and 350° to 15° is 25°, so 13.
    // At radius 200 the length decides: an arc of 314 makes 126 pieces of about 2.5. Equal angles
    // mean a full circle. At 1e18 adding 45 is lost in a double, so that case is a full circle
    // too. The last case must stop at the cap.
    for (const Pripad& p : {Pripad{"45° at r 10", {0, 0, 10, 0, 45}, 1, 23}, Pripad{"90° at r 200", {0, 0, 200, 0, 90}, 1, 126},
                            Pripad{"350° to 15°", {0, 0, 10, 350, 15}, 1, 13}, Pripad{"full circle", {0, 0, 10, 30, 30}, 1, 180},
                            Pripad{"start far beyond a turn", {0, 0, 10, 1e18, 1e18 + 45}, 1, 180},
                            Pripad{"huge radius, tiny step", {0, 0, 1e9, 0, 90}, 1e-6, MAX_TETIV_OBLUKA}}) {
        SCOPED_TRACE(p.nazov);
        TPohlad v;
        v.arcs = {p.o};
        v.segs = {ln(100, 0, 200, 0), ln(0, 50, 10, 50, "HIDDEN")};
        const auto s = _plne_s_oblukmi(v, p.krok);
        ASSERT_EQ(s.size(), p.kusov + 1);
        EXPECT_EQ(s.back(), v.segs[0]);
        EXPECT_EQ(s.front().lt, QStringLiteral("Continuous"));
        const double a0 = std::atan2(s.front().y1, s.front().x1);
        // Cosines are compared because atan2 may return the same direction one turn away, -10° for
        // 350°. The start of 1e18 is left out, as its direction in degrees does not survive the
        // conversion to radians.
        if (std::abs(p.o.a0) < 720) EXPECT_NEAR(std::cos(a0), std::cos(p.o.a0 * std::numbers::pi / 180), 1e-6);
    }
    // Arcs with a zero, negative or NaN radius or an infinite angle are skipped quietly, and the
    // full line beside them is still returned.
    TPohlad zle;
    zle.arcs = {{0, 0, 0, 0, 90}, {0, 0, -5, 0, 90}, {0, 0, std::nan(""), 0, 90}, {0, 0, 5, INFINITY, 90}};
    zle.segs = {ln(0, 0, 1, 0)};
    EXPECT_EQ(_plne_s_oblukmi(zle, 1.0), zle.segs);
    // A zero step throws even though none of these arcs could be cut, so the step is checked
    // regardless of the arcs.
    EXPECT_THROW(_plne_s_oblukmi(zle, 0.0), base::ValueError);
    TPohlad bez;
    bez.segs = {ln(0, 0, 1, 0), ln(0, 1, 1, 1, "HIDDEN"), ln(0, 2, 1, 2, "BYLAYER")};
    EXPECT_EQ(_plne_s_oblukmi(bez, 1.0), (std::vector<Ciara>{bez.segs[0], bez.segs[2]}));
}

TEST(PlneSOblukmi, SmallRadiiCutIntoChordsTheSectionReaderKeeps) {
    // Inner and outer arcs of a 3 mm plate's R3 bend at 1:5 … 1:25 (krok is
    // the drawn thickness): 2° pieces would be shorter than the reader's
    // tolerance. From radius 1.44 on 2° pieces are long enough.
    struct Pripad {
        const char* nazov;
        double r, krok, a1;
        std::size_t kusov;
    };
    // R3 at 1:10 has an arc of 0.3·π/2 = 0.471. Pieces of 2° would be 0.010 long, so nine of 0.052
    // are expected; ten would be 0.047. At radius 1.4 the length still decides, with 43 pieces,
    // while at 1.5 the 2° rule gives 45. An arc shorter than one chord still yields one piece.
    for (const Pripad& p : {Pripad{"R3 at 1:10", 0.3, 0.3, 90, 9}, Pripad{"R6 at 1:10", 0.6, 0.3, 90, 18},
                            Pripad{"R3 at 1:25", 0.12, 0.12, 90, 3}, Pripad{"R3 at 1:5", 0.6, 0.6, 90, 18},
                            Pripad{"shorter than one chord", 0.3, 0.3, 5, 1}, Pripad{"radius 1.5", 1.5, 1, 90, 45},
                            Pripad{"radius 1.4", 1.4, 1, 90, 43}}) {
        SCOPED_TRACE(p.nazov);
        TPohlad v;
        // The centre is off the origin, so that a chord computed without adding the centre would
        // be noticed.
        v.arcs = {{1, 2, p.r, 0, p.a1}};
        const auto s = _plne_s_oblukmi(v, p.krok);
        ASSERT_EQ(s.size(), p.kusov);
        EXPECT_NEAR(s.front().x1, 1 + p.r, 1e-12);
        EXPECT_NEAR(s.front().y1, 2, 1e-12);
        EXPECT_NEAR(s.back().x2, 1 + p.r * std::cos(p.a1 * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(s.back().y2, 2 + p.r * std::sin(p.a1 * std::numbers::pi / 180), 1e-12);
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Neighbouring chords must share the very same point, not just a close one; this and
            // the next check keep the chain unbroken and its corners on the circle.
            if (i) EXPECT_EQ(s[i].x1, s[i - 1].x2);
            EXPECT_NEAR(std::hypot(s[i].x1 - 1, s[i].y1 - 2), p.r, 1e-12);
            // A single chord is exempt, because an arc shorter than the minimum has nothing to be
            // merged with.
            if (p.kusov > 1) EXPECT_GE(std::hypot(s[i].x2 - s[i].x1, s[i].y2 - s[i].y1), MIN_TETIVA_OBLUKA - 1e-12);
        }
    }
}

TEST(PlneSOblukmi, ChordFromAnArcEndCutAlongTheShorterArc) {
    // A chord 30 long on a circle of radius 35 about the origin, from the
    // end of an arc (at 90°) onwards.
    const double r = 35, half = std::asin(15.0 / 35);
    const double u0 = std::numbers::pi / 2, u1 = std::numbers::pi / 2 + 2 * half;
    const Ciara tetiva = ln(r * std::cos(u0), r * std::sin(u0), r * std::cos(u1), r * std::sin(u1));
    const Ciara obratena = ln(tetiva.x2, tetiva.y2, tetiva.x1, tetiva.y1);
    struct Pripad {
        const char* nazov;
        Obluk o;
        Ciara g;
        std::size_t kusov;  // 0: unchanged
    };
    const Obluk pri_konci{0, 0, r, 0, 90};
    // A full line is cut when it starts or ends at an arc's end, both its ends lie on that circle
    // and it is no longer than the radius. At radius 25 the chord is 28.2 long, so it stays. The
    // limit for lying on the circle falls between 0.004 and 0.006.
    for (const Pripad& p : {Pripad{"cut", pri_konci, tetiva, 26}, Pripad{"cut backwards", pri_konci, obratena, 26},
                            Pripad{"radius 25: longer than the radius", {0, 0, 25, 0, 90}, ln(0, 25, -25 * std::sin(1.2), 25 * std::cos(1.2)), 0},
                            Pripad{"not at an arc end", {0, 0, r, 0, 45}, tetiva, 0},
                            Pripad{"end 0.006 off the circle", pri_konci, ln(0, r + 0.006, tetiva.x2, tetiva.y2), 0},
                            Pripad{"end 0.004 off the circle", pri_konci, ln(0, r + 0.004, tetiva.x2, tetiva.y2), 26}}) {
        SCOPED_TRACE(p.nazov);
        TPohlad v;
        v.arcs = {p.o};
        v.segs = {p.g};
        const auto s = _plne_s_oblukmi(v, 1.0);
        const std::size_t oblukov = s.size() - (p.kusov ? p.kusov : 1);
        if (!p.kusov) {
            // The arc's own chords still come first; the line itself must come out last and
            // untouched.
            EXPECT_EQ(s.back(), p.g);
            continue;
        }
        ASSERT_EQ(s.size(), oblukov + p.kusov);
        const Ciara& prvy = s[oblukov];
        // The start gets a wider tolerance than the end, because in the 0.004 case the given point
        // is slightly off the circle.
        EXPECT_NEAR(prvy.x1, p.g.x1, 0.01);
        EXPECT_NEAR(prvy.y1, p.g.y1, 0.01);
        EXPECT_NEAR(s.back().x2, p.g.x2, 1e-9);
        EXPECT_EQ(s.back().lt, QStringLiteral("Continuous"));
    }
    // 170° to 220°: through 180°, not the long way round.
    TPohlad v;
    v.arcs = {{0, 0, 10, 220, 261}};  // 20.5 pieces' worth: 21
    // This line touches the arc at its start, 220°, rather than at its end. Its 50° make 25
    // pieces, or 26 when rounding lifts the quotient just above 25.
    v.segs = {ln(10 * std::cos(170 * std::numbers::pi / 180), 10 * std::sin(170 * std::numbers::pi / 180), 10 * std::cos(220 * std::numbers::pi / 180),
                 10 * std::sin(220 * std::numbers::pi / 180))};
    const auto s = _plne_s_oblukmi(v, 1.0);
    ASSERT_GE(s.size(), 21u + 25u);
    ASSERT_LE(s.size(), 21u + 26u);
    // Between 170° and 220° x stays below -7.6. The long way round would pass through positive x
    // and fail here.
    for (std::size_t i = 21; i < s.size(); ++i) EXPECT_LT(s[i].x1, -6.4);
}

namespace {

// A flat bar 4 × 50 drawn at 1:1: a section (view 0) and a face view with
// its two long edges and the bends seen across it.
Pohlady pasovina(double vyska = 50, double medzera = 0) {
    std::vector<Ciara> f{ln(0, 0, 600, 0), ln(600 + medzera, 0, 1000, 0), ln(0, vyska, 1000, vyska),
                         ln(0, 0, 0, vyska), ln(1000, 0, 1000, vyska), ln(300, 0, 300, vyska)};
    f.push_back(ln(500, -5, 500, vyska + 5, "DASHDOT"));
    return {pohlad("R", {ln(0, 0, 300, 0), ln(300, 0, 500, 100)}), pohlad("F", f)};
}

// Two sharp bends of the same angle in opposite directions, at 400 and 900 along the unfolded
// length.
ProfilOhybov dva_ostre() {
    ProfilOhybov p;
    p.ohyby = {{30.47, -1, 0.0, true, 0, false}, {30.47, 1, 0.0, true, 0, false}};
    p.poloha = {400, 900};
    p.obluky = {0, 0};
    p.sirka = 1385.1;
    return p;
}

}  // namespace

TEST(OhybObdlznik, FlatBarBecomesARectangleWithSignedRows) {
    const Pohlady vs = pasovina();
    Vysledok r = plech(1400, 50, 4);
    // An entry already present shows that the new note is appended, not put in place of earlier
    // ones.
    r.info = {QStringLiteral("rozvinutá šírka")};
    const auto w = _ohyb_obdlznik(r, vs, 0, 1.0, dva_ostre(), 1385.1);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->size(), 1u);
    const TPohlad& v = *w->front();
    // The rectangle starts at the origin and takes its length from the unfolded width, 1385.1, not
    // from the 1400 in the record or the 1000 drawn in the face view.
    EXPECT_EQ(v.segs, (std::vector<Ciara>{ln(0, 0, 1385.1, 0, "Continuous"), ln(1385.1, 0, 1385.1, 50, "Continuous"),
                                          ln(1385.1, 50, 0, 50, "Continuous"), ln(0, 50, 0, 0, "Continuous")}));
    EXPECT_EQ(v.mierka_pevna, 1.0);
    EXPECT_TRUE(v.bolty.empty() && v.koty.empty() && v.arcs.empty());
    // The length in the record, 1400 before the call, is replaced by the unfolded one.
    EXPECT_EQ(r.dlzka, 1385.1);
    using drawing::diery::OhybPlechu;
    // Rows run across the full height at the bend positions. Signs are relative to the first bend:
    // direction -1 at 400 gives +30.47 and the opposite one -30.47. The single bends of direction
    // +1 in the next test also come out positive.
    EXPECT_EQ(r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{400, 0, 400, 50, 30.47, 0}, OhybPlechu{900, 0, 900, 50, -30.47, 0}}));
    EXPECT_EQ(r.info.back(), QStringLiteral("ohýbaný plech (pásovina): ohyby naprieč dĺžky, ramená plnej šírky — NC1 "
                                            "obdĺžnik 1385.10 × 50"));
    EXPECT_TRUE(r.varovania.empty());
    EXPECT_EQ(vs[1]->segs.size(), 7u);
}

TEST(OhybObdlznik, NearHalfTurnArcAndRadiusWarnings) {
    struct Pripad {
        const char* nazov;
        OhybProfilu o;
        double zaciatok;  // where the arc starts, mm from the first end
        std::vector<double> x;
        std::vector<double> uhly;
        int varovani;
    };
    // Inner radius plus half of the 4 mm thickness, times π, gives an arc of 1108.35.
    const double obl = (350.8 + 2) * std::numbers::pi;  // the 180° arc at mid-thickness
    // The middle of an arc that starts 25 mm from the end: 25 + 554.18 = 579.18.
    const double s25 = 25 + obl / 2;
    // The 180° bend is split into two rows of 90° at a quarter and three quarters of its arc, x
    // 302.09 and 856.27, with a 0° row 0.25 past its end at 1133.60. The 0° row before it appears
    // with 25 mm of straight bar but not with 15. At 178° the bend stays one row. With n_tet 3 the
    // warning starts at radius 100; sharp bends and those with n_tet 0 give none.
    const std::vector<Pripad> pripady{
        {"180° long chords, 25 mm in", {180, 1, 350.8, false, 5, true}, 25,
         {13.0, base_round(s25 - obl / 4), base_round(s25 + obl / 4), base_round(s25 + obl / 2 + 0.25)}, {0, 90, 90, 0}, 1},
        {"180° long chords, 15 mm in", {180, 1, 350.8, false, 5, true}, 15, {}, {90, 90, 0}, 1},
        {"178° at 150 mm", {178, 1, 150, false, 3, true}, 15, {}, {178}, 1},
        {"n_tet 3 at R 100.00", {40, 1, 100, false, 3, false}, 15, {}, {40}, 1},
        {"n_tet 3 at R 99.99", {40, 1, 99.99, false, 3, false}, 15, {}, {40}, 0},
        {"sharp", {40, 1, 100, true, 3, false}, 15, {}, {40}, 0},
        {"no n_tet", {40, 1, 100, false, 0, false}, 15, {}, {40}, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        ProfilOhybov pr;
        pr.ohyby = {p.o};
        // A bend's position is the middle of its arc, so half the arc is added to the start for
        // the near half-turn cases. The small bends use the start as it is.
        pr.poloha = {p.zaciatok + (p.o.uhol > 175 ? obl / 2 : 0)};
        pr.obluky = {0};
        Vysledok r = plech(1400, 50, 4);
        ASSERT_TRUE(_ohyb_obdlznik(r, pasovina(), 0, 1.0, pr, 1400));
        ASSERT_EQ(r.ka.size(), p.uhly.size());
        for (std::size_t i = 0; i < p.uhly.size(); ++i) {
            const auto& k = std::get<drawing::diery::OhybPlechu>(r.ka[i]);
            EXPECT_EQ(k.uhol, p.uhly[i]);
            // Positions are compared as far as the case lists them; an empty x checks the angles
            // alone.
            if (i < p.x.size()) EXPECT_EQ(k.x1, p.x[i]);
        }
        EXPECT_EQ(r.varovania.size(), p.varovani);
    }
}

// When the bar cannot be taken as a plain rectangle, no value is returned and the record must
// equal its earlier copy, so no length, row or note may be written before the last check has
// passed.
TEST(OhybObdlznik, NoneLeavesTheRecordAsItWas) {
    struct Pripad {
        const char* nazov;
        Pohlady vs;
    };
    Pohlady s_dierou = pasovina();
    s_dierou[0]->bolty.push_back(diera(2));
    // The arc sits in an added detail view, not in the section or the face view, and still
    // prevents the rectangle.
    Pohlady s_oblukom = pasovina();
    auto detail = pohlad("D", {ln(0, 0, 5, 0)});
    detail->arcs = {{0, 0, 5, 0, 90}};
    s_oblukom.push_back(detail);
    Pohlady sikma = pasovina();
    sikma[1]->segs.push_back(ln(0, 0, 10, 10, "HIDDEN"));
    for (const Pripad& p : {Pripad{"a hole in the section", s_dierou}, Pripad{"a detail with an arc", s_oblukom},
                            Pripad{"an oblique hidden line", sikma}, Pripad{"1.1 mm short of h", pasovina(48.9)},
                            Pripad{"top edge broken by 0.06", pasovina(50, 0.06)}}) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = plech(1400, 50, 4);
        const Vysledok pred = r;
        EXPECT_FALSE(_ohyb_obdlznik(r, p.vs, 0, 1.0, dva_ostre(), 1385.1));
        EXPECT_EQ(r, pred);
    }
    // The accepted side of the two limits above: 0.9 mm short of h passes where 1.1 fails, and a
    // gap of 0.04 passes where 0.06 fails.
    for (const auto& vs : {pasovina(49.1), pasovina(50, 0.04)}) {
        Vysledok r = plech(1400, 50, 4);
        EXPECT_TRUE(_ohyb_obdlznik(r, vs, 0, 1.0, dva_ostre(), 1385.1));
    }
    // Two face views: the later one is taken.
    Pohlady dva = pasovina();
    dva.push_back(pohlad("G", dva[1]->segs));
    Vysledok r = plech(1400, 50, 4);
    EXPECT_EQ(_ohyb_obdlznik(r, dva, 0, 1.0, dva_ostre(), 1385.1)->front()->vid, QStringLiteral("G"));
}

}  // namespace plech_varianty_test
