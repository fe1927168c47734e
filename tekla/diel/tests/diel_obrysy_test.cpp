// Contours of the part drawing interpreter, and the view builder the
// interpreter's tests share.

#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "tekla/diel/obrysy.hpp"
#include "tekla/diel/stav.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace drawing::diery {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Bod. The radius and uk appear only when they are set: a point with an explicit zero radius
// prints "r 0" while a two-value point prints none, which makes that difference visible when a
// comparison of contours fails.
void PrintTo(const Bod& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y;
    if (p.r) *os << ", r " << *p.r;
    if (p.uk) *os << ", uk " << *p.uk;
    *os << ")";
}
}  // namespace drawing::diery

namespace diel_obrysy_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

}  // namespace

// The builder's drawings must read as the export's would: a narrow break
// with its symbol is a break and loses its teeth, a wide bare gap is a
// break, the holes' edge-on lines become marks, the dimensions map to
// scaled x, and the model keeps the shared view alive.
TEST(ViewBuilder, DrawingsReadAsTheExportsWould) {
    // The second argument is the scale, drawing units to millimetres. The x dimension reads 4000
    // but spans 0 to 300 on the sheet, so its end has to map to 300 × 10 = 3000; the check on vod
    // below uses the position, not the printed value.
    auto [v, p] = s_modelom(StavbaPohladu(u"3"_s)
                                .obrys(0, 0, 300, 16, {{100, 101}})
                                .diera(20, 8, 2.2)
                                .diera_z_boku(50, 2.2, 0, 1.1)
                                .kota_x(0, 300, 4000, -5)
                                .kota_y(0, 16, 160, -5),
                            10.0);
    // Break positions stay in drawing units, unlike the marks and dimension ends further down,
    // which are scaled by 10.
    EXPECT_EQ(p->zlomy_k, (std::vector<double>{100, 101}));
    EXPECT_EQ(p->useky.size(), 2u);
    EXPECT_EQ(p->Y0, 0);
    EXPECT_EQ(p->Y1, 16);  // the symbol's verticals and teeth left the height
    // Teeth are gone from the view itself; the gap-end verticals stay.
    EXPECT_EQ(std::count_if(v->segs.begin(), v->segs.end(), [](const Ciara& c) { return c.x1 != c.x2 && c.y1 != c.y2; }), 0);
    EXPECT_EQ(std::count_if(v->segs.begin(), v->segs.end(), [](const Ciara& c) { return c.x1 == 100 && c.x2 == 100; }), 1);
    ASSERT_EQ(p->znacky.size(), 2u);
    // The edge-on hole at 50 with diameter 2.2 has its lines at 48.9 and 51.1, scaled to 489 and
    // 511. Its upper end 1.1 becomes 11 in the same way.
    EXPECT_EQ(p->znacky[0].x, 489);
    EXPECT_EQ(p->znacky[1].x, 511);
    EXPECT_EQ(p->znacky[1].yb, 11);
    ASSERT_EQ(p->vod.size(), 1u);
    EXPECT_EQ(p->vod[0].b.x, 3000);
    EXPECT_EQ(p->vyska_z_kot(), 160);
    // The face-on hole and the edge-on one are each a bolt of their own, numbered from 1 in the
    // order the builder was given them.
    EXPECT_EQ(v->bolty[0].id, 1);
    EXPECT_EQ(v->bolty[1].id, 2);
    EXPECT_EQ(v->bolty[0].kruhy[0].r, 1.1);
    // The test gives up its own handle here, so the next line can read the view only if the model
    // still owns a share of it.
    v.reset();
    EXPECT_EQ(p->view->vid, u"3"_s);

    // A wide gap is drawn bare and still reads as a break. (Next to a
    // narrow break's symbol it would not: the symbol's verticals widen the
    // extent past the edges the model looks for gaps in.)
    auto [w, pw] = s_modelom(StavbaPohladu().obrys(0, 0, 300, 16, {{180, 220}}), 1.0);
    EXPECT_EQ(pw->zlomy_k, (std::vector<double>{180, 220}));
    // Two long edges split by the gap give four lines and the two ends give two more. A seventh
    // would mean that a break symbol had been drawn.
    EXPECT_EQ(w->segs.size(), 6u);

    // An axis line reads as an axis: it is no edge across the view.
    auto [a, pa] = s_modelom(StavbaPohladu().obrys(0, 0, 300, 16).os(-10, 8, 310, 8), 1.0);
    // The axis was added after the outline, so it is the last segment. At y 8 it would show up
    // between 0 and 16 in hlines if its line type were ignored.
    EXPECT_TRUE(_os(a->segs.back().lt));
    EXPECT_EQ(pa->hlines, (std::vector<double>{0, 16}));
}

// ---------------------------------------------------------------------------
// Contour phases

namespace {

using drawing::diery::Bod;
using drawing::diery::Obrys;
using drawing::diery::Vysledok;
using tekla::diel::IkNaZarez;
using PozdlznaHrana = tekla::diel::Stav::PozdlznaCiara;
using tekla::diel::Stav;
using tekla::diel::ZarezOkraja;
using Rozsah = std::pair<double, double>;

// The radius is always set, even when it is zero. Contours that have been through the phases carry
// radii, and a two-value point would not compare equal to them.
Bod b3(double x, double y, double r = 0.0) { return drawing::diery::bod(x, y, r); }

// The same closed contour, whichever point it starts from.
bool ten_isty_obrys(const Obrys& a, const Obrys& b) {
    // Equal sizes are needed before the wrapped index below can pair every point of one contour
    // with one of the other.
    if (a.size() != b.size()) return false;
    // Each k tries another start point of a. The direction has to agree, so the same shape run
    // backwards does not match, and two empty contours give false because no start point is tried.
    for (std::size_t k = 0; k < a.size(); ++k) {
        bool ok = true;
        for (std::size_t i = 0; i < a.size() && ok; ++i) ok = a[(i + k) % a.size()] == b[i];
        if (ok) return true;
    }
    return false;
}
// The corners run along y = 0 first and then back along y = W. Most checks compare point by point,
// so this start and direction are part of the expected value.
Obrys obdlznik(double x0, double x1, double W) { return {b3(x0, 0), b3(x1, 0), b3(x1, W), b3(x0, W)}; }
// druh tells which edge the depth is measured from: 0 from y = 0, 1 from the far edge. On a face
// 200 wide, druh 1 with depth 95 therefore reaches down to y 105.
ZarezOkraja zarez(double x1, double x2, int druh, double hlbka) {
    ZarezOkraja z;
    z.x1 = x1;
    z.x2 = x2;
    z.druh = druh;
    z.hlbka = hlbka;
    return z;
}

// A part record and a working state over it, for a section of code `code`.
struct Diel {
    Vysledok r;
    Stav st;
    // The dimensions go into both the record and the state, since a phase may read either. The
    // root radius is put into the record alone.
    Diel(const char* code, double dlzka, double h, double b, double tw, double tf, double koren = 0.0)
        : r(u"P1"_s, 1, u"X"_s, dlzka) {
        r.kod = base::to_q(code);
        r.h = h;
        r.b = b;
        r.tw = tw;
        r.tf = tf;
        r.r = koren;
        // The state points into this very object. Copying or moving a Diel would leave the copy's
        // state working on the old record, so each case builds its own in place.
        st.r = &r;
        st.code = base::to_q(code);
        st.h = h;
        st.b = b;
        st.tw_t = tw;
        st.tf_t = tf;
    }
};

// The view name and face are fixed and the list of ends stays empty, which is enough for tests
// that look at cut edges. Tests that need ends fill in konce afterwards.
drawing::rezy::Zaznam zaznam_s_hranami(std::vector<double> hrany) {
    drawing::rezy::Zaznam z;
    z.vid = u"1"_s;
    z.plocha = u"v"_s;
    z.hrany = std::move(hrany);
    return z;
}

}  // namespace

TEST(FlangeGaps, WebNotchesThatAreFlangeNotchesSeenEdgeOn) {
    // IPE 200: b 100, tw 5.6, tf 8.5, root radius 12.
    EXPECT_DOUBLE_EQ(tekla::diel::hlbka_celej_pasnice(u"I"_s, 100, 5.6, 12), 40.6);
    // A channel's notch must reach the web face (less the root and 0.6).
    EXPECT_DOUBLE_EQ(tekla::diel::hlbka_celej_pasnice(u"U"_s, 70, 5.5, 9), 54.9);
    // A web notch is dropped when three things hold together: the flange notch is deep enough to
    // reach the web, the web notch is no deeper than tf + root + 0.6 = 8.5 + 12 + 0.6 = 21.1, and
    // both x ranges agree. The end 50.4 against 50 still agrees, 50.61 does not.
    const struct {
        const char* pripad;
        const char* code;
        ZarezOkraja st, pl;
        bool ostava;
    } pripady[] = {
        {"flange notch 41 deep: the web notch is it, seen edge-on", "I", zarez(0, 50, 0, 15), zarez(0, 50.4, 0, 41), false},
        {"flange notch 40 deep does not reach the web", "I", zarez(0, 50, 0, 15), zarez(0, 50.4, 0, 40), true},
        {"web notch 22 deep is deeper than flange and root (21.1)", "I", zarez(0, 50, 0, 22), zarez(0, 50.4, 0, 41), true},
        {"web notch 21.1 deep is still within them", "I", zarez(0, 50, 0, 21.1), zarez(0, 50.4, 0, 41), false},
        {"x range off by 0.61", "I", zarez(0, 50, 0, 15), zarez(0, 50.61, 0, 41), true},
        {"edge 1 looks at the top flange, here without notches", "I", zarez(0, 50, 1, 15), zarez(0, 50, 0, 41), true},
        {"another section: nothing dropped", "M", zarez(0, 50, 0, 15), zarez(0, 50, 0, 41), true},
    };
    for (const auto& c : pripady) {
        Diel d(c.code, 1000, 200, 100, 5.6, 8.5, 12);
        d.st.zarezy_st = {c.st};
        // The flange is chosen by the flange notch's own edge, not by the web notch's. In the edge
        // 1 case this files the notch under "u" while the web notch looks at "o", so no partner is
        // found and the notch stays.
        d.st.zarezy_pl[c.pl.druh == 0 ? u"u"_s : u"o"_s] = {c.pl};
        tekla::diel::medzery_pasnic(d.st);
        EXPECT_EQ(d.st.zarezy_st.size(), c.ostava ? 1u : 0u) << c.pripad;
    }
}

TEST(FlangeGaps, GapsFromInterruptionsAndOpeningsThatAreNotches) {
    // h 300, tf 8.5: an opening whose bottom is on flange "u"'s inner face.
    const Obrys otvor{b3(500, 8.5), b3(600, 8.5), b3(600, 60), b3(500, 60)};
    // Same outline with one corner rounded. Its position still fits the interruptions exactly, so
    // the radius alone decides that it stays an opening.
    Obrys zaobleny = otvor;
    zaobleny[1].r = 5.0;
    // A gap takes its x range from the notch or opening, not from the interruptions that confirm
    // it: 300.3 and 399.5 confirm a notch 300 to 400 and the gap is stored as 300 to 400. Both
    // sides have to be confirmed; with 401 on one side nothing is recorded.
    const struct {
        const char* pripad;
        std::vector<ZarezOkraja> st;
        std::vector<double> prer_o, prer_u;
        Obrys otvor;
        std::vector<std::pair<double, double>> m_o, m_u;
        bool na_zarez;
    } pripady[] = {
        {"web notch with both sides on interruptions", {zarez(300, 400, 1, 40)}, {300.3, 399.5}, {}, {}, {{300, 400}}, {}, false},
        {"one side 1.0 off", {zarez(300, 400, 1, 40)}, {300.3, 401}, {}, {}, {}, {}, false},
        {"the same notch from two web views, taken once", {zarez(300, 400, 1, 40), zarez(300, 400, 1, 40)}, {300, 400}, {}, {},
         {{300, 400}}, {}, false},
        {"an opening against the interrupted flange", {}, {}, {500, 600}, otvor, {}, {{500, 600}}, true},
        {"a rounded opening stays an opening", {}, {}, {500, 600}, zaobleny, {}, {}, false},
        {"the flange not interrupted there", {}, {}, {500, 620}, otvor, {}, {}, false},
    };
    for (const auto& c : pripady) {
        Diel d("I", 1000, 300, 150, 7.1, 8.5);
        d.st.zarezy_st = c.st;
        // The key is created only when the case has interruptions, so the other cases run with a
        // flange that is absent from the map rather than present with an empty list.
        if (!c.prer_o.empty()) d.st.prerusenia_pl[u"o"_s] = c.prer_o;
        if (!c.prer_u.empty()) d.st.prerusenia_pl[u"u"_s] = c.prer_u;
        if (!c.otvor.empty()) d.r.ik[u"v"_s] = {c.otvor};
        tekla::diel::medzery_pasnic(d.st);
        // get gives a null pointer for a flange without an entry. The checks below treat that as
        // no gaps, so a missing entry and an empty one both pass.
        const auto* m_o = d.st.medzery_pl.get(u"o"_s);
        const auto* m_u = d.st.medzery_pl.get(u"u"_s);
        EXPECT_EQ((m_o ? *m_o : std::vector<std::pair<double, double>>{}), c.m_o) << c.pripad;
        EXPECT_EQ((m_u ? *m_u : std::vector<std::pair<double, double>>{}), c.m_u) << c.pripad;
        // This has to be an ASSERT, because the lines below index the first element.
        ASSERT_EQ(d.st.ik_na_zarez.size(), c.na_zarez ? 1u : 0u) << c.pripad;
        if (c.na_zarez) {
            // The opening's top at y 60 becomes the depth of a notch from edge 0, since its bottom
            // lies on the flange. The index is the opening's place in the web's list, which
            // pasnice_na_kusy uses later to take it out.
            EXPECT_EQ(d.st.ik_na_zarez[0].zarez, zarez(500, 600, 0, 60));
            EXPECT_EQ(d.st.ik_na_zarez[0].index, 0u);
        }
    }
    // The gaps' edges leave every cut record; 0.7 away stays.
    Diel d("I", 1000, 300, 150, 7.1, 8.5);
    d.st.zarezy_st = {zarez(300, 400, 1, 40)};
    d.st.prerusenia_pl[u"o"_s] = {300, 400};
    // 300.5 and 399.4 lie 0.5 and 0.6 from the gap's sides and go; 300.7 stays. The lone edge
    // 400.6 goes too, which leaves the second record in the list with no edges.
    d.st.zaznamy = {zaznam_s_hranami({300.5, 399.4, 300.7, 0, 1000}), zaznam_s_hranami({400.6})};
    tekla::diel::medzery_pasnic(d.st);
    EXPECT_EQ(d.st.zaznamy[0].hrany, (std::vector<double>{300.7, 0, 1000}));
    EXPECT_EQ(d.st.zaznamy[1].hrany, (std::vector<double>{}));
    // Another section: both maps stay empty.
    Diel m("M", 1000, 100, 100, 4, 4);
    m.st.zarezy_st = {zarez(300, 400, 1, 40)};
    m.st.prerusenia_pl[u"o"_s] = {300, 400};
    tekla::diel::medzery_pasnic(m.st);
    EXPECT_TRUE(m.st.medzery_pl.empty());
}

TEST(EdgeNotches, FlangeAndWebNotchesIntoTheContours) {
    // HEA 200 (b 200, h 190), 2000 long, no outline from the evaluation: a
    // notch of flange "o" from its edge y = b at the start, found twice.
    Diel d("I", 2000, 190, 200, 6.5, 10, 18);
    // The duplicate stands for one notch seen in two views. It must be cut once; a second pass
    // over the same corner would change the contour.
    d.st.zarezy_pl[u"o"_s] = {zarez(0, 50, 1, 95), zarez(0, 50, 1, 95)};
    tekla::diel::zarezy_do_obrysov(d.st);
    EXPECT_TRUE(d.r.kontrola.isEmpty());
    // With no outline stored, the base is the plain rectangle 2000 × 200. The notch starts at the
    // far edge, so its floor is at 200 − 95 = 105.
    EXPECT_EQ(d.r.ak.at(u"o"_s), (Obrys{b3(0, 0), b3(2000, 0), b3(2000, 200), b3(50, 200), b3(50, 105), b3(0, 105)}));
    // A face without notches gets no contour at all, not even the plain rectangle.
    EXPECT_FALSE(d.r.ak.contains(u"v"_s));

    // A contour of two-value points gains zero radii first.
    EXPECT_EQ(tekla::diel::zakladny_obrys(
                  [] {
                      // The stored contour of three points is used as it is, not replaced by a
                      // rectangle of the width 5 passed in. Only the two missing radii are filled
                      // with zero; the point that has its own radius and fourth value passes
                      // through unchanged.
                      Vysledok r(u"P"_s, 1, u"X"_s, 10);
                      r.ak[u"u"_s] = {drawing::diery::bod(0, 0), drawing::diery::bod(10, 0), drawing::diery::bod(10, 5, 2.0, 30.0)};
                      return r;
                  }(),
                  u"u"_s, 5),
              (Obrys{b3(0, 0), b3(10, 0), drawing::diery::bod(10, 5, 2.0, 30.0)}));

    // A notch from web edge 1 also cuts through flange "o", so something on that flange has to
    // account for it: a notch over the same x range, a full-width gap, or an outline that ends at
    // the notch's side. Differences of 0.4 and 0.5 are accepted, 1.0 is not. Without such a
    // partner the flange would fall into pieces, and the part is refused.
    const struct {
        const char* pripad;
        std::vector<ZarezOkraja> st;
        std::vector<ZarezOkraja> pl_o;
        std::vector<std::pair<double, double>> medzery_o;
        QStringList chyba;  // empty: the web gets its notches
        Obrys ak_o{};       // flange "o" as the cut evaluation wrote it
    } pripady[] = {
        {"a web-edge notch matched by the flange notch", {zarez(0, 50, 1, 60)}, {zarez(0, 50, 1, 95)}, {}, {}},
        {"the flange notch 1.0 longer", {zarez(0, 50, 1, 60)}, {zarez(0, 51, 1, 95)}, {},
         {u"zárez z okraja stojiny x 0–50 prerezáva pásnicu o — pásnica na viac kusov (viac obrysov AK), ručne"_s}},
        {"two unmatched: one error each, in sort order", {zarez(700, 760.5, 1, 60), zarez(300, 350, 1, 60)}, {}, {},
         {u"zárez z okraja stojiny x 300–350 prerezáva pásnicu o — pásnica na viac kusov (viac obrysov AK), ručne"_s,
          u"zárez z okraja stojiny x 700–760.5 prerezáva pásnicu o — pásnica na viac kusov (viac obrysov AK), ručne"_s}},
        {"one notch listed twice: one error", {zarez(300, 350, 1, 60), zarez(300, 350, 1, 60)}, {}, {},
         {u"zárez z okraja stojiny x 300–350 prerezáva pásnicu o — pásnica na viac kusov (viac obrysov AK), ručne"_s}},
        {"a full-width gap of the flange instead", {zarez(0, 50, 1, 60)}, {}, {{0.4, 50.5}}, {}},
        // At a part end the notch cuts the flange short: fine when the
        // flange's outline ends at the notch's side, not when it is whole.
        {"an end notch, the flange cut short there", {zarez(0, 50, 1, 60)}, {}, {}, {},
         Obrys{b3(50.4, 0), b3(2000, 0), b3(2000, 200), b3(50.4, 200)}},
        {"an end notch, the flange whole", {zarez(0, 50, 1, 60)}, {}, {},
         {u"zárez z okraja stojiny x 0–50 prerezáva pásnicu o — pásnica na viac kusov (viac obrysov AK), ručne"_s},
         Obrys{b3(0, 0), b3(2000, 0), b3(2000, 200), b3(0, 200)}},
    };
    for (const auto& c : pripady) {
        Diel e("I", 2000, 190, 200, 6.5, 10, 18);
        e.st.zarezy_st = c.st;
        if (!c.pl_o.empty()) e.st.zarezy_pl[u"o"_s] = c.pl_o;
        if (!c.medzery_o.empty()) e.st.medzery_pl[u"o"_s] = c.medzery_o;
        // Only the last two cases store a flange outline. In the others the flange has none, and
        // then an end notch without a partner counts as unexplained only if the case expects an
        // error.
        if (!c.ak_o.empty()) e.r.ak[u"o"_s] = c.ak_o;
        tekla::diel::zarezy_do_obrysov(e.st);
        if (c.chyba.isEmpty()) {
            EXPECT_TRUE(e.r.kontrola.isEmpty()) << c.pripad;
            // The web is 190 high, so a notch 60 deep from edge 1 has its floor at 190 − 60 = 130.
            EXPECT_EQ(e.r.ak.at(u"v"_s), (Obrys{b3(0, 0), b3(2000, 0), b3(2000, 190), b3(50, 190), b3(50, 130), b3(0, 130)}))
                << c.pripad;
        } else {
            // Comparing the whole list checks the number of errors, their order by x and the
            // removal of duplicates at once, not just the texts.
            EXPECT_EQ(e.r.kontrola, c.chyba) << c.pripad;
            // One unexplained notch is enough to hold back the web's contour altogether.
            EXPECT_FALSE(e.r.ak.contains(u"v"_s)) << c.pripad;
        }
    }
    // An earlier error: contours left alone, the check still runs.
    Diel f("I", 2000, 190, 200, 6.5, 10, 18);
    f.r.kontrola << u"skôr"_s;
    f.st.zarezy_pl[u"o"_s] = {zarez(0, 50, 1, 95)};
    // This notch comes from edge 0 and so looks at flange "u", which has nothing to match it. It
    // adds the second error, while the valid notch of flange "o" is not drawn because of the
    // first.
    f.st.zarezy_st = {zarez(300, 350, 0, 60)};
    tekla::diel::zarezy_do_obrysov(f.st);
    EXPECT_TRUE(f.r.ak.empty());
    EXPECT_EQ(f.r.kontrola.size(), 2);
}

TEST(WebOpenings, OpenedByAFlangeNotchBecomeEdgeNotches) {
    // IPE 300: b 150, tw 7.1, tf 10.7, h 300; the web band of the flange is
    // 71.45..78.55 across the flange face.
    const Obrys dole{b3(400, 10.7), b3(500, 10.7), b3(500, 80), b3(400, 80)};
    // The mirror case for the upper flange: the opening's top lies at h − tf = 300 − 10.7 = 289.3,
    // so as an edge notch it is 300 − 220 = 80 deep.
    const Obrys hore{b3(700, 220), b3(800, 220), b3(800, 289.3), b3(700, 289.3)};
    // The extra point lies on the straight right side, so the shape is unchanged. The opening is
    // kept all the same, because only four-point outlines are turned into notches.
    Obrys paty = dole;
    paty.insert(paty.begin() + 2, b3(500, 50));
    // This opening touches neither flange face, 10.7 or 289.3, so it has to survive whatever is
    // moved beside it.
    const Obrys ine{b3(100, 100), b3(150, 100), b3(150, 150), b3(100, 150)};
    // An opening on the flange's inner face becomes an edge notch once the flange notch runs past
    // the whole web. From edge 0 that needs a depth of 78.55 − 0.6 = 77.95, from edge 1 it must
    // come down to 71.45 + 0.6 = 72.05. A channel's web lies at edge 0, so 7.1 − 0.6 = 6.5 is
    // enough there, but from edge 1 the notch must cross nearly all 150, and 149 falls short.
    const struct {
        const char* pripad;
        const char* code;
        std::vector<Obrys> ik;
        std::vector<std::pair<QString, ZarezOkraja>> pl;
        std::vector<ZarezOkraja> zarezy_v;  // notches the web contour gets (none: unchanged)
        std::vector<Obrys> ostava;
    } pripady[] = {
        {"flange u notched 80 deep from edge 0", "I", {dole}, {{u"u"_s, zarez(400, 500, 0, 80)}}, {zarez(400, 500, 0, 80)}, {}},
        {"the notch 77.95 deep still crosses the web", "I", {dole}, {{u"u"_s, zarez(400, 500, 0, 77.95)}},
         {zarez(400, 500, 0, 80)}, {}},
        {"only 70 deep", "I", {dole}, {{u"u"_s, zarez(400, 500, 0, 70)}}, {}, {dole}},
        {"from edge 1, 80 deep: 150 − 80 ≤ 71.45 + 0.6", "I", {dole}, {{u"u"_s, zarez(400, 500, 1, 80)}},
         {zarez(400, 500, 0, 80)}, {}},
        {"against flange o: edge 1, depth h − bottom", "I", {hore}, {{u"o"_s, zarez(700, 800, 0, 80)}},
         {zarez(700, 800, 1, 80)}, {}},
        {"five points", "I", {paty}, {{u"u"_s, zarez(400, 500, 0, 80)}}, {}, {paty}},
        {"two openings, one opened", "I", {ine, dole}, {{u"u"_s, zarez(400, 500, 0, 80)}}, {zarez(400, 500, 0, 80)}, {ine}},
        {"a channel: from edge 0 from tw − 0.6 on", "U", {dole}, {{u"u"_s, zarez(400, 500, 0, 6.5)}},
         {zarez(400, 500, 0, 80)}, {}},
        {"a channel: from edge 1 only to within 0.6 of the far edge", "U", {dole}, {{u"u"_s, zarez(400, 500, 1, 149)}},
         {}, {dole}},
    };
    for (const auto& c : pripady) {
        Diel d(c.code, 1000, 300, 150, 7.1, 10.7, 15);
        d.r.ik[u"v"_s] = c.ik;
        for (const auto& [f, z] : c.pl) d.st.zarezy_pl[f].push_back(z);
        tekla::diel::otvory_otvorene_zarezom(d.st);
        // When nothing is moved, the web must gain neither a contour nor a note.
        if (c.zarezy_v.empty()) {
            EXPECT_FALSE(d.r.ak.contains(u"v"_s)) << c.pripad;
            EXPECT_TRUE(d.r.info.isEmpty()) << c.pripad;
        } else {
            // The expected contour is made with vloz_zarezy on the plain rectangle, so this checks
            // which notches are handed over, not how they are cut in.
            EXPECT_EQ(d.r.ak.at(u"v"_s),
                      drawing::rezy::vloz_zarezy(obdlznik(0, 1000, 300), c.zarezy_v, 300)) << c.pripad;
            EXPECT_EQ(d.r.info, QStringList{u"výrez v stojine + zárez pásnice cez stojinu → zárez od okraja v AK v (1×)"_s})
                << c.pripad;
        }
        // Moving the last opening has to remove the web's entry as well; a key with an empty list
        // would fail here.
        if (c.ostava.empty())
            EXPECT_FALSE(d.r.ik.contains(u"v"_s)) << c.pripad;
        else
            EXPECT_EQ(d.r.ik.at(u"v"_s), c.ostava) << c.pripad;
    }
}

TEST(FlangePieces, InterruptedFlangesSplitAndOpeningsIntoTheWeb) {
    // UNP 120 (b 55), 1000 long, flange "u" interrupted from 600 to 730.
    Diel d("U", 1000, 120, 55, 7, 9);
    d.st.medzery_pl[u"u"_s] = {{600, 730}};
    tekla::diel::pasnice_na_kusy(d.st);
    EXPECT_TRUE(d.r.kontrola.isEmpty());
    // The first piece goes into ak and later ones into ak_dalsie, so code that reads only ak sees
    // just the part before the first gap.
    EXPECT_EQ(d.r.ak.at(u"u"_s), obdlznik(0, 600, 55));
    EXPECT_EQ(d.r.ak_dalsie.at(u"u"_s), std::vector<Obrys>{obdlznik(730, 1000, 55)});
    EXPECT_EQ(d.r.info, QStringList{u"pásnica u prerušená cez celú šírku (x 600–730) — 2 kusy, každý vlastný obrys AK"_s});

    // A gap to the end: one piece; gaps on both flanges, "o" first; the
    // same gap twice (from a web notch and an opening) named twice.
    Diel e("U", 1000, 120, 55, 7, 9);
    // Nothing is left beyond x 1000, so the rest is not kept as a piece of zero length and
    // ak_dalsie gets no entry.
    e.st.medzery_pl[u"u"_s] = {{900, 1000}};
    // The gaps are given unsorted and one of them twice. The cut leaves 0–100, 200–300.5 and
    // 400–1000: three pieces, two of them in ak_dalsie. The note sorts the gaps by x but still
    // names the repeated one twice.
    e.st.medzery_pl[u"o"_s] = {{300.5, 400}, {100, 200}, {300.5, 400}};
    tekla::diel::pasnice_na_kusy(e.st);
    EXPECT_EQ(e.r.ak.at(u"u"_s), obdlznik(0, 900, 55));
    EXPECT_FALSE(e.r.ak_dalsie.contains(u"u"_s));
    EXPECT_EQ(e.r.ak_dalsie.at(u"o"_s).size(), 2u);
    EXPECT_EQ(e.r.info, (QStringList{u"pásnica o prerušená cez celú šírku (x 100–200, 300.5–400, 300.5–400) — 3 kusy, " u"každý vlastný obrys AK"_s,
                                     u"pásnica u prerušená cez celú šírku (x 900–1000) — 1 kusy, každý vlastný obrys AK"_s}));

    // A gap across an arc of the contour: refused for that flange only.
    Diel f("I", 1000, 200, 100, 5.6, 8.5);
    // The point at x 500 carries radius 50, so the side from 500 to 400 is an arc and both gap
    // sides, 450 and 460, would have to cut it.
    f.r.ak[u"o"_s] = {b3(0, 0), b3(1000, 0), b3(1000, 100), b3(500, 100, 50), b3(400, 100), b3(0, 100)};
    f.st.medzery_pl[u"o"_s] = {{450, 460}};
    f.st.medzery_pl[u"u"_s] = {{450, 460}};
    tekla::diel::pasnice_na_kusy(f.st);
    EXPECT_EQ(f.r.kontrola,
              QStringList{u"pásnica o prerušená cez celú šírku — obrys sa nedá rozdeliť (oblúk), ručne"_s});
    // Flange "u" has the same gap but no arc, and it is still split after the refusal of "o".
    EXPECT_EQ(f.r.ak_dalsie.at(u"u"_s).size(), 1u);
}

TEST(FlangePieces, OpeningsAreKeptByIdentityNotByValue) {
    // Two equal openings; the second is the one against the interrupted
    // flange "u" (the first is listed only by value). After the web-opening
    // step has moved neither, the split takes out exactly the second.
    const Obrys otvor{b3(500, 8.5), b3(600, 8.5), b3(600, 60), b3(500, 60)};
    const Obrys ine{b3(100, 100), b3(150, 100), b3(150, 150), b3(100, 150)};
    Diel d("I", 1000, 300, 150, 7.1, 8.5);
    // The openings sit at index 0, 1 and 2, and both equal ones fit the interruptions, so two
    // index entries are recorded.
    d.r.ik[u"v"_s] = {ine, otvor, otvor};
    d.st.prerusenia_pl[u"u"_s] = {500, 600};
    tekla::diel::medzery_pasnic(d.st);
    ASSERT_EQ(d.st.ik_na_zarez.size(), 2u);
    d.st.ik_na_zarez.erase(d.st.ik_na_zarez.begin());  // only the second equal opening is a notch
    d.st.medzery_pl[u"u"_s] = {{500, 600}};
    // Errors and contours are reset so that the split runs and starts from the plain web
    // rectangle.
    d.r.kontrola.clear();
    d.r.ak.clear();
    tekla::diel::pasnice_na_kusy(d.st);
    // A search by value would have taken out both equal openings and left only the unrelated one.
    EXPECT_EQ(d.r.ik.at(u"v"_s), (std::vector<Obrys>{ine, otvor}));
    EXPECT_EQ(d.r.ak.at(u"v"_s), drawing::rezy::vloz_zarezy(obdlznik(0, 1000, 300), {zarez(500, 600, 0, 60)}, 300));

    // An opening the web-opening step already moved: its notch still goes
    // into the web, and the list keeps what it holds now.
    Diel e("I", 1000, 300, 150, 7.1, 8.5);
    e.r.ik[u"v"_s] = {otvor, ine};
    e.st.prerusenia_pl[u"u"_s] = {500, 600};
    // At 100 deep the notch runs past the web band's far side at 78.55, so the web-opening step
    // moves the opening itself and the recorded index 0 goes stale.
    e.st.zarezy_pl[u"u"_s] = {zarez(500, 600, 0, 100)};
    tekla::diel::medzery_pasnic(e.st);
    e.r.kontrola.clear();
    e.r.ak.clear();
    tekla::diel::otvory_otvorene_zarezom(e.st);
    EXPECT_EQ(e.r.ik.at(u"v"_s), std::vector<Obrys>{ine});
    tekla::diel::pasnice_na_kusy(e.st);
    // Index 0 now belongs to the unrelated opening. Erasing by the stored index alone would delete
    // it, so the entry has to be checked against the opening it was recorded for.
    EXPECT_EQ(e.r.ik.at(u"v"_s), std::vector<Obrys>{ine});
    // The last opening taken: the entry goes.
    Diel f("I", 1000, 300, 150, 7.1, 8.5);
    f.r.ik[u"v"_s] = {otvor};
    f.st.prerusenia_pl[u"u"_s] = {500, 600};
    tekla::diel::medzery_pasnic(f.st);
    f.r.kontrola.clear();
    f.r.ak.clear();
    tekla::diel::pasnice_na_kusy(f.st);
    // As in the web-opening step, taking the last opening removes the key and does not leave an
    // empty list.
    EXPECT_FALSE(f.r.ik.contains(u"v"_s));
}

TEST(NarrowedFlanges, FullLengthLinesClipTheFlange) {
    using Spoj = std::vector<std::pair<double, double>>;
    const struct {
        const char* pripad;
        const char* code;
        std::vector<PozdlznaHrana> kand;
        std::optional<Obrys> ak_u;  // none: unchanged
        QString sprava;             // the note or the error
        bool chyba;
    } pripady[] = {
        {"HEB 200: hidden lines at 20 and 180", "I",
         {{20, Spoj{{0, 3000}}, false, u"2"_s}, {180, Spoj{{0.5, 2999.5}}, false, u"2"_s}},
         Obrys{b3(0, 20), b3(3000, 20), b3(3000, 180), b3(0, 180)},
         u"pásnica u zúžená po celej dĺžke na y 20…180 (pozdĺžne hrany v pohľade na pásnicu) — obrys AK"_s, false},
        {"one line at 120", "I", {{120, Spoj{{0, 3000}}, false, u"2"_s}},
         Obrys{b3(0, 0), b3(3000, 0), b3(3000, 120), b3(0, 120)},
         u"pásnica u zúžená po celej dĺžke na y 0…120 (pozdĺžne hrany v pohľade na pásnicu) — obrys AK"_s, false},
        {"a channel narrows from its tip", "U", {{30, Spoj{{0, 3000}}, false, u"2"_s}},
         Obrys{b3(0, 0), b3(3000, 0), b3(3000, 30), b3(0, 30)},
         u"pásnica u zúžená po celej dĺžke na y 0…30 (pozdĺžne hrany v pohľade na pásnicu) — obrys AK"_s, false},
        {"a line over 2000 of 3000 only", "I", {{20, Spoj{{0, 2000}}, false, u"2"_s}}, std::nullopt, {}, false},
        {"a line of two pieces, neither whole", "I", {{20, Spoj{{0, 1500}, {1500, 3000}}, false, u"2"_s}}, std::nullopt, {},
         false},
        {"a solid full-length line", "I", {{40, Spoj{{0, 3000}}, true, u"5"_s}, {20, Spoj{{0, 3000}}, false, u"2"_s}},
         std::nullopt, u"pohľad 5: plná pozdĺžna hrana cez celú dĺžku pásnice u (y 40) — pásnica užšia? ručne"_s, true},
        {"lines on the edges only", "I", {{0, Spoj{{0, 3000}}, false, u"2"_s}, {200, Spoj{{0, 3000}}, false, u"2"_s}},
         std::nullopt, {}, false},
    };
    for (const auto& c : pripady) {
        Diel d(c.code, 3000, 200, 200, 9, 15, 18);
        d.st.zuzenie_pl[u"u"_s] = c.kand;
        tekla::diel::zuzene_pasnice(d.st);
        // Clipping may start the contour at another corner, so it is compared without regard to
        // the start point.
        if (c.ak_u)
            EXPECT_TRUE(ten_isty_obrys(d.r.ak.at(u"u"_s), *c.ak_u)) << c.pripad;
        else
            EXPECT_FALSE(d.r.ak.contains(u"u"_s)) << c.pripad;
        // Only one list is compared: the errors for a case that should fail, the notes for the
        // rest. An empty text means that the list has to be empty.
        EXPECT_EQ(c.chyba ? d.r.kontrola : d.r.info, c.sprava.isEmpty() ? QStringList{} : QStringList{c.sprava}) << c.pripad;
    }
    // Narrowed and notched, or in pieces: refused.
    for (bool kusy : {false, true}) {
        Diel d("I", 3000, 200, 200, 9, 15, 18);
        // A single line at 20 leaves 20 to 200 as the wider side, which is the range the message
        // names.
        d.st.zuzenie_pl[u"u"_s] = {{20, Spoj{{0, 3000}}, false, u"2"_s}};
        if (kusy)
            d.r.ak_dalsie[u"u"_s] = {obdlznik(2000, 3000, 200)};
        else
            d.st.zarezy_pl[u"u"_s] = {zarez(0, 50, 0, 30)};
        tekla::diel::zuzene_pasnice(d.st);
        EXPECT_EQ(d.r.kontrola, QStringList{u"pásnica u zúžená na y 20…200 a zároveň tvarovaná (zárezy, kusy, oblúk) — ručne"_s});
    }
    // Flange openings follow those already there; an error stops them.
    for (bool chyba : {false, true}) {
        Diel d("I", 3000, 200, 200, 9, 15, 18);
        d.r.ik[u"o"_s] = {obdlznik(10, 20, 5)};
        // The flange already has one opening. This one must be appended and not replace it, so the
        // count goes to 2, or stays at 1 when an earlier error is present.
        d.st.ik_pl[u"o"_s] = {obdlznik(100, 200, 50)};
        if (chyba) d.r.kontrola << u"skôr"_s;
        tekla::diel::zuzene_pasnice(d.st);
        EXPECT_EQ(d.r.ik.at(u"o"_s).size(), chyba ? 1u : 2u);
    }
}

TEST(ChannelWidth, FromTheSlopeLines) {
    // Several measured widths are averaged if they lie close together: 70.0 and 70.2 give 70.1,
    // while a spread of 0.4 is refused. The error text lists the distinct values in ascending
    // order, so 70.4, 70.0, 70.4 is shown as two numbers. At 74.2 the flange is only 0.8 under b =
    // 75 and is left at full width without a note, whereas 76.5 is wider than b and is an error.
    const struct {
        const char* pripad;
        std::vector<double> sirky;
        std::optional<Obrys> ak_o;
        std::optional<Obrys> po;  // none: unchanged
        QString sprava;
        bool chyba;
    } pripady[] = {
        {"UNP 200: 70.0 and 70.2", {70.0, 70.2}, obdlznik(0, 1500, 75), obdlznik(0, 1500, 70.1),
         u"UNP: pásnica o zúžená na šírku 70.1 (z čiar sklonu 8 % v čelnom pohľade)"_s, false},
        {"70.0, 70.1, 70.1: the mean in the note, one decimal in the contour", {70.0, 70.1, 70.1}, obdlznik(0, 1500, 75),
         obdlznik(0, 1500, 70.1), u"UNP: pásnica o zúžená na šírku 70.0667 (z čiar sklonu 8 % v čelnom pohľade)"_s, false},
        {"74.2: within 1.0 of b", {74.2}, obdlznik(0, 1500, 75), obdlznik(0, 1500, 75), {}, false},
        {"spread 0.4", {70.4, 70.0, 70.4}, obdlznik(0, 1500, 75), obdlznik(0, 1500, 75),
         u"UNP: šírka pásnice o zo sklonu nejednoznačná ([70.0, 70.4]) — ručne"_s, true},
        {"wider than b", {76.5}, obdlznik(0, 1500, 75), obdlznik(0, 1500, 75),
         u"UNP: šírka pásnice o zo sklonu nejednoznačná ([76.5]) — ručne"_s, true},
        {"already notched", {70.0}, Obrys{b3(0, 0), b3(1500, 0), b3(1500, 75), b3(50, 75), b3(50, 60), b3(0, 60)},
         Obrys{b3(0, 0), b3(1500, 0), b3(1500, 75), b3(50, 75), b3(50, 60), b3(0, 60)},
         u"UNP: pásnica o zúžená na 70 a zároveň tvarovaná — ručne"_s, true},
        {"no contour: 0 to the length", {70.0}, std::nullopt, obdlznik(0, 1500, 70),
         u"UNP: pásnica o zúžená na šírku 70 (z čiar sklonu 8 % v čelnom pohľade)"_s, false},
    };
    for (const auto& c : pripady) {
        Diel d("U", 1500, 200, 75, 8.5, 11.5, 11.5);
        d.st.sirky_unp[u"o"_s] = c.sirky;
        // Without a stored contour the step has to build its own rectangle from 0 to the part's
        // length, which is the last case.
        if (c.ak_o) d.r.ak[u"o"_s] = *c.ak_o;
        tekla::diel::sirka_pasnice_unp(d.st);
        EXPECT_EQ(d.r.ak.at(u"o"_s), *c.po) << c.pripad;
        EXPECT_EQ(c.chyba ? d.r.kontrola : d.r.info, c.sprava.isEmpty() ? QStringList{} : QStringList{c.sprava}) << c.pripad;
    }
    // A refusal for "o" leaves "u" alone; a flange without widths is skipped.
    Diel d("U", 1500, 200, 75, 8.5, 11.5, 11.5);
    d.st.sirky_unp[u"o"_s] = {76.5};
    d.st.sirky_unp[u"u"_s] = {70.0};
    tekla::diel::sirka_pasnice_unp(d.st);
    // The width 70.0 for "u" would narrow it if it stood alone, so the refusal of "o" holds back
    // the second flange too.
    EXPECT_FALSE(d.r.ak.contains(u"u"_s));
    Diel e("U", 1500, 200, 75, 8.5, 11.5, 11.5);
    // The key is there but has no widths. It must be skipped before a mean is taken, as there is
    // nothing to divide by.
    e.st.sirky_unp[u"o"_s] = {};
    tekla::diel::sirka_pasnice_unp(e.st);
    EXPECT_TRUE(e.r.ak.empty());
    EXPECT_TRUE(e.r.kontrola.isEmpty());
}

TEST(TubeSlots, IntoTheUnrolledShell) {
    // Straight tube 76.1 × 4, 1000 long; a horizontal plate 8 thick through
    // slots 100 long at both ends (faces 20 and 28 below the top).
    const drawing::rezy::Strbina zac{u"zac"_s, 0, 100, u"vodorovna"_s, 20, 28};
    // The last two numbers are the plate faces measured from the top, so the width in the notes is
    // 28 − 20 = 8.
    const drawing::rezy::Strbina kon{u"kon"_s, 900, 1000, u"vodorovna"_s, 20, 28};
    const drawing::rezy::Strbina stred{u"stred"_s, 400, 450, u"vodorovna"_s, 20, 28};
    {
        Diel d("RO", 1000, 76.1, 76.1, 4, 4);
        d.st.strbiny = std::vector<drawing::rezy::Strbina>{zac, kon};
        tekla::diel::strbiny_do_plasta(d.st);
        EXPECT_TRUE(d.r.kontrola.isEmpty());
        const Obrys& ak = d.r.ak.at(u"v"_s);
        // A horizontal plate passes through the tube wall on two sides, so each end slot makes two
        // notches. Four notches of four points plus the four corners give 20.
        EXPECT_EQ(ak.size(), 20u);  // four corners, two notches at each end
        // Each notch has two corners at its inner end, so two notches put four points at x 100,
        // and likewise at x 900 for the far end.
        EXPECT_EQ(std::count_if(ak.begin(), ak.end(), [](const Bod& p) { return p.x == 100; }), 4);
        EXPECT_EQ(std::count_if(ak.begin(), ak.end(), [](const Bod& p) { return p.x == 900; }), 4);
        // End slots belong to the outer contour; openings arise from middle slots only.
        EXPECT_TRUE(d.r.ik.empty());
        EXPECT_EQ(d.r.info, QStringList{u"štrbiny pre plech: zac x 0–100 šírka 8, kon x 900–1000 šírka 8 — v plášti AK (konce) a IK (stred)"_s});
    }
    {
        Diel d("RO", 1000, 76.1, 76.1, 4, 4);
        d.st.strbiny = std::vector<drawing::rezy::Strbina>{zac, kon, stred, stred, stred};
        tekla::diel::strbiny_do_plasta(d.st);
        // The middle slots overlap each other: refused as the shell writer refuses them.
        EXPECT_EQ(d.r.kontrola, QStringList{u"rúra: štrbiny sa v rozvinutí prekrývajú — ručne"_s});
        Diel e("RO", 1000, 76.1, 76.1, 4, 4);
        drawing::rezy::Strbina s2 = stred, s3 = stred;
        // With the copies moved to 500 and 600 the three middle slots no longer overlap, and the
        // set refused above is accepted.
        s2.x1 = 500, s2.x2 = 550, s3.x1 = 600, s3.x2 = 650;
        e.st.strbiny = std::vector<drawing::rezy::Strbina>{zac, kon, stred, s2, s3};
        tekla::diel::strbiny_do_plasta(e.st);
        EXPECT_TRUE(e.r.kontrola.isEmpty());
        EXPECT_EQ(e.r.ik.at(u"v"_s).size(), 6u);  // two openings per plate
        // The note names the first four slots and leaves out the fifth, at 600–650, although its
        // openings are counted in the line above.
        EXPECT_EQ(e.r.info, QStringList{u"štrbiny pre plech: zac x 0–100 šírka 8, kon x 900–1000 šírka 8, stred x 400–450 " u"šírka 8, stred x 500–550 šírka 8 — v plášti AK (konce) a IK (stred)"_s});
    }
    // Slots are unrolled only into a plain square-ended shell. A cut angle of 1e-6 still counts as
    // zero, 1e-5 does not, and an existing outline is refused as well. Faces at 1 and 9 are
    // outside the cavity because the wall alone takes the first 4 mm. The seam case spans 30 to
    // 46, which includes the tube's mid-height at 38.05.
    const struct {
        const char* pripad;
        double uhol;
        bool ak;
        drawing::rezy::Strbina s;
        QString chyba;
    } pripady[] = {
        {"a cut angle of 1e-6 is square", 0.000001, false, zac, {}},
        {"1e-5 is not", 0.00001, false, zac, u"rúra: štrbina spolu so šikmým rezom / sedlom — ručne"_s},
        {"an outline from the evaluation (a saddle)", 0, true, zac, u"rúra: štrbina spolu so šikmým rezom / sedlom — ručne"_s},
        {"a plate face outside the cavity", 0, false, drawing::rezy::Strbina{u"zac"_s, 0, 100, u"vodorovna"_s, 1, 9},
         u"rúra: štrbina mimo dutiny alebo stredná štrbina cez šev rozvinu — ručne"_s},
        {"a middle slot across the seam", 0, false, drawing::rezy::Strbina{u"stred"_s, 400, 450, u"vodorovna"_s, 30, 46},
         u"rúra: štrbina mimo dutiny alebo stredná štrbina cez šev rozvinu — ručne"_s},
    };
    for (const auto& c : pripady) {
        Diel d("RO", 1000, 76.1, 76.1, 4, 4);
        d.r.uhly[1] = c.uhol;
        // The width is the unrolled circumference, 3.14159 × 76.1 ≈ 239.08.
        if (c.ak) d.r.ak[u"v"_s] = obdlznik(0, 1000, 239.08);
        d.st.strbiny = std::vector<drawing::rezy::Strbina>{c.s};
        tekla::diel::strbiny_do_plasta(d.st);
        EXPECT_EQ(d.r.kontrola, c.chyba.isEmpty() ? QStringList{} : QStringList{c.chyba}) << c.pripad;
        if (!c.chyba.isEmpty()) {
            // A refusal must leave the contours as they were: the stored outline stays, and none
            // is added where there was none.
            EXPECT_EQ(d.r.ak.size(), c.ak ? 1u : 0u) << c.pripad;
        }
    }
}

TEST(LengthAtOutlineEnd, BrokenViewsTakeTheOutlinesEnd) {
    // HEA 200, listed 900, drawn broken; tolerances as a parameter
    // (the check's own 0.5, production 2.0).
    auto zlomeny = tekla::testy::s_modelom(StavbaPohladu().obrys(0, 0, 300, 19, {{150, 151}}), 10);
    // 90 drawn at scale 10 is the full 900, so this view needs no break and serves as the
    // counter-case.
    auto celistvy = tekla::testy::s_modelom(StavbaPohladu().obrys(0, 0, 90, 19), 10);
    // The outline's end replaces the listed length only if it is shorter by more than 0.5 and by
    // no more than 2.0. So 899.5 is left to the ordinary check, 898 is taken because the limit
    // itself counts, 897.9 is too far off, and 901 is never taken. It also needs a broken view,
    // contours on more than the web, and a section that is not a round tube.
    const struct {
        const char* pripad;
        const char* code;
        double koniec;
        const char* plochy;
        bool zlom;
        double nova;
    } pripady[] = {
        {"ends at 898.5", "I", 898.5, "vou", true, 898.5},
        {"ends at 901: longer, kept", "I", 901, "vou", true, 900},
        {"only the web has a contour", "I", 898.5, "v", true, 900},
        {"an unbroken drawing", "I", 898.5, "vou", false, 900},
        {"a round tube", "RO", 898.5, "v", true, 900},
        {"short by more than the tolerance", "I", 897.9, "vou", true, 900},
        {"short by the check's own tolerance only", "I", 899.5, "vou", true, 900},
        {"short by exactly the tolerance", "I", 898, "vou", true, 898},
    };
    for (const auto& c : pripady) {
        Diel d(c.code, 900, 190, 200, 6.5, 10, 18);
        // Each letter of plochy names a face that gets a rectangle ending at the tested x.
        for (const char* f = c.plochy; *f; ++f) d.r.ak[QString(QChar::fromLatin1(*f))] = obdlznik(0, c.koniec, 100);
        const auto& v = c.zlom ? zlomeny : celistvy;
        d.st.pp.push_back(tekla::diel::pouzitelny_pohlad(v.tv, v.p, u"v"_s, {}, {}, 0.0));
        // The first tolerance is the length check's own and the second that of production;
        // swapping them would leave no range in which the length is changed.
        tekla::diel::dlzka_po_koniec_obrysu(d.st, 0.5, 2.0);
        EXPECT_EQ(d.r.dlzka, c.nova) << c.pripad;
        if (c.nova != 900)
            EXPECT_EQ(d.r.info, QStringList{u"dĺžka "_s + QString::number(c.nova) +
                                            u" = koniec obrysu v prelomenom pohľade (kusovník 900, kóty sa s ním nesčítajú " u"— v tolerancii výroby ±2 mm)"_s})
                << c.pripad;
        else
            EXPECT_TRUE(d.r.info.isEmpty()) << c.pripad;
    }
    // A contour list without a single point: nothing to measure.
    Diel d("I", 900, 190, 200, 6.5, 10, 18);
    // The face has an entry but no points, so a largest x must not be taken from it.
    d.r.ak[u"v"_s] = {};
    d.st.pp.push_back(tekla::diel::pouzitelny_pohlad(zlomeny.tv, zlomeny.p, u"v"_s, {}, {}, 0.0));
    tekla::diel::dlzka_po_koniec_obrysu(d.st, 0.5, 2.0);
    EXPECT_EQ(d.r.dlzka, 900);
}

TEST(HollowSectionCutOuts, EdgesAndEndsAroundTheCutEvaluation) {
    // SHS 50×5, 1000 long, the top wall cut away over 120 mm at the start.
    const std::vector<double> Z{0, 5, 45, 50}, Y{0, 5, 45, 50};
    const tekla::jakel_vyrezy::VyrezKonca zac{0, 120.0, {0, 3, 2, 3}, Z, Y};
    // The end's x range is taken from the first and last point. Braces evaluate their elements
    // from left to right, so both are read before body is moved away; with a call in parentheses
    // that order would not be guaranteed.
    auto lomeny = [](Obrys body) { return drawing::rezy::Koniec{u"lomeny"_s, body.front().x, body.back().x, std::move(body), std::nullopt}; };
    const drawing::rezy::Koniec rovny_kon{u"rovny"_s, 1000, 1000, std::nullopt, std::nullopt};
    {
        Diel d("M", 1000, 50, 50, 5, 5);
        d.st.vyrezy_m = {zac};
        // The cut-out ends at 120 and takes edges up to 0.6 away with it: 120.6 and 119.4 go,
        // 120.61 stays.
        drawing::rezy::Zaznam cel = zaznam_s_hranami({120.6, 120.61, 119.4, 500});
        // All points of this end lie at x 0 or 120, so the shape is nothing but the step of the
        // cut-out. It is put back to a straight end at 0, which keeps the cut evaluation from
        // reading it as a shaped cut.
        cel.konce = {lomeny({b3(0, 0), b3(0, 45), b3(120, 45), b3(120, 50)}), rovny_kon};
        drawing::rezy::Zaznam s60 = zaznam_s_hranami({120});
        s60.konce = {lomeny({b3(0, 0), b3(60, 20), b3(120, 50)}), rovny_kon};
        drawing::rezy::Zaznam bez = zaznam_s_hranami({120.2, 800});
        d.st.zaznamy = {cel, s60, bez};
        tekla::diel::zaznamy_bez_vyrezov_konca(d.st);
        EXPECT_EQ(d.st.zaznamy[0].hrany, (std::vector<double>{120.61, 500}));
        EXPECT_EQ(d.st.zaznamy[0].konce[0], (drawing::rezy::Koniec{u"rovny"_s, 0.0, 0.0, std::nullopt, 0.0}));
        EXPECT_EQ(d.st.zaznamy[0].konce[1], rovny_kon);
        EXPECT_EQ(d.st.zaznamy[1].konce[0], s60.konce[0]);  // a point at x 60: shaped, kept
        // The shaped end is kept, but its edge at 120 still goes; the two decisions are made
        // separately.
        EXPECT_TRUE(d.st.zaznamy[1].hrany.empty());
        EXPECT_EQ(d.st.zaznamy[2].hrany, (std::vector<double>{800}));
        // A record without ends must pass through with only its edges filtered.
        EXPECT_TRUE(d.st.zaznamy[2].konce.empty());
    }
    {
        // The same cut-out at the far end: the end is at the part's length.
        Diel d("M", 1000, 50, 50, 5, 5);
        // At the far end the cut-out runs from 880 to the part's end, so the second entry of konce
        // is the one replaced, now at x 1000.
        d.st.vyrezy_m = {tekla::jakel_vyrezy::VyrezKonca{1, 880.0, {0, 3, 2, 3}, Z, Y}};
        drawing::rezy::Zaznam z = zaznam_s_hranami({});
        z.konce = {drawing::rezy::Koniec{u"rovny"_s, 0, 0, std::nullopt, std::nullopt},
                   lomeny({b3(1000, 0), b3(1000, 45), b3(880, 45), b3(880, 50)})};
        d.st.zaznamy = {z};
        tekla::diel::zaznamy_bez_vyrezov_konca(d.st);
        EXPECT_EQ(d.st.zaznamy[0].konce[1], (drawing::rezy::Koniec{u"rovny"_s, 1000.0, 1000.0, std::nullopt, 0.0}));
    }
    {
        // Mid cut-outs: edges at either end of each leave the records.
        Diel d("M", 1000, 150, 150, 8, 8);
        d.st.vyrezy_sm = {tekla::jakel_vyrezy::VyrezStredu{300, 340, {{0, 2}}, {}, {}},
                          tekla::jakel_vyrezy::VyrezStredu{600, 640, {{0, 2}}, {}, {}}};
        d.st.zaznamy = {zaznam_s_hranami({299.5, 340.6, 341, 600, 640.2, 700})};
        tekla::diel::zaznamy_bez_vyrezov_stredu(d.st);
        // Edges up to 0.6 from a side are dropped: 299.5, 340.6, 600 and 640.2. The edge at 341 is
        // 1.0 away and stays, as does 700, which belongs to neither cut-out.
        EXPECT_EQ(d.st.zaznamy[0].hrany, (std::vector<double>{341, 700}));
    }
    // Other sections: no call, no change.
    Diel i("I", 1000, 200, 100, 5.6, 8.5);
    i.st.zaznamy = {zaznam_s_hranami({120})};
    tekla::diel::vyrezy_jakla_pred(i.st);
    EXPECT_TRUE(i.st.vyrezy_m.empty());
    EXPECT_EQ(i.st.zaznamy[0].hrany, std::vector<double>{120});
}

TEST(HollowSectionCutOuts, WallOutlinesAndNotesAfterTheEvaluation) {
    const std::vector<double> Z{0, 5, 45, 50}, Y{0, 5, 45, 50};
    // All four walls start as full rectangles, as after a square cut. They are added in the order
    // v, h, o, u, and the check on keys below expects that order to be kept.
    auto steny = [](Vysledok& r, double L) {
        for (const char* f : {"v", "h", "o", "u"}) r.ak[base::to_q(f)] = obdlznik(0, L, 50);
    };
    {
        Diel d("M", 1000, 50, 50, 5, 5);
        steny(d.r, 1000);
        d.st.vyrezy_m = {tekla::jakel_vyrezy::VyrezKonca{0, 120.0, {0, 3, 2, 3}, Z, Y},
                         tekla::jakel_vyrezy::VyrezKonca{1, 880.0, {0, 3, 2, 3}, Z, Y}};
        tekla::diel::vyrezy_jakla_po(d.st);
        EXPECT_TRUE(d.r.kontrola.isEmpty()) << d.r.kontrola.join(u"|"_s).toStdString();
        EXPECT_EQ(d.r.info, QStringList{u"výrez pri konci jäkla: začiatok po x=120, koniec po x=880 — obrys AK v NC1"_s});
        EXPECT_EQ(d.r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s}));
        // The top wall is gone over both cut-outs: its outline runs 120..880.
        const Obrys& o = d.r.ak.at(u"o"_s);
        // Only the extent in x is compared, so the check does not depend on how many points the
        // wall's outline has or where it starts.
        const Rozsah rx = {std::min_element(o.begin(), o.end(), [](const Bod& a, const Bod& b) { return a.x < b.x; })->x,
                           std::max_element(o.begin(), o.end(), [](const Bod& a, const Bod& b) { return a.x < b.x; })->x};
        EXPECT_EQ(rx, (Rozsah{120, 880}));
    }
    {
        // An end already shaped by the evaluation: refused, contours kept.
        Diel d("M", 1000, 50, 50, 5, 5);
        steny(d.r, 1000);
        // The last corner is at x 10 instead of 0, so the start of the web face is no longer
        // square and the end cut-out has nothing straight to be cut from.
        d.r.ak[u"v"_s] = {b3(0, 0), b3(1000, 0), b3(1000, 50), b3(10, 50)};
        d.st.vyrezy_m = {tekla::jakel_vyrezy::VyrezKonca{0, 120.0, {0, 3, 2, 3}, Z, Y}};
        // A mid cut-out waits as well. It leaves no note and adds no second error, so the refusal
        // at the end stops the whole step.
        d.st.vyrezy_sm = {tekla::jakel_vyrezy::VyrezStredu{300, 340, {{0, 2}}, {0, 8, 142, 150}, {0, 8, 142, 150}}};
        tekla::diel::vyrezy_jakla_po(d.st);
        EXPECT_EQ(d.r.kontrola, QStringList{u"výrez pri konci jäkla spolu so šikmým / tvarovaným koncom — ručne"_s});
        EXPECT_EQ(d.r.ak.at(u"v"_s).at(3), b3(10, 50));
        EXPECT_TRUE(d.r.info.isEmpty());
    }
    {
        // An earlier error: no hollow-section contour, no note.
        Diel d("M", 1000, 50, 50, 5, 5);
        steny(d.r, 1000);
        d.r.kontrola << u"skôr"_s;
        d.st.vyrezy_m = {tekla::jakel_vyrezy::VyrezKonca{0, 120.0, {0, 3, 2, 3}, Z, Y}};
        tekla::diel::vyrezy_jakla_po(d.st);
        // The wall keeps its full length from 0, where the cut-out would have moved its start to
        // 120.
        EXPECT_EQ(d.r.ak.at(u"o"_s), obdlznik(0, 1000, 50));
        EXPECT_TRUE(d.r.info.isEmpty());
    }
}

// The contour phases in their order over the real cut evaluation: a square
// HEA 200 with a web notch under a flange notch at its start.
TEST(ContourPhases, InOrderOverTheCutEvaluation) {
    // Makes the record of an uncut view: straight ends at 0 and L, and no edges but those two.
    // This gives the evaluation square ends to work from.
    auto zaznam = [](const char* vid, const char* plocha, double H, double L) {
        drawing::rezy::Zaznam z;
        z.vid = base::to_q(vid);
        z.plocha = base::to_q(plocha);
        z.ref = u"dole"_s;
        z.H = H;
        z.konce = {drawing::rezy::Koniec{u"rovny"_s, 0, 0, std::nullopt, std::nullopt},
                   drawing::rezy::Koniec{u"rovny"_s, L, L, std::nullopt, std::nullopt}};
        z.hrany = {0, L};
        return z;
    };
    Diel d("I", 2000, 190, 200, 6.5, 10, 18);
    d.st.zaznamy = {zaznam("1", "v", 190, 2000), zaznam("2", "p", 200, 2000)};
    d.st.zarezy_pl[u"o"_s] = {zarez(0, 50, 1, 95)};
    // The web notch comes from edge 1 over the same x range as the notch of flange "o", so the
    // flange accounts for it and no error arises.
    d.st.zarezy_st = {zarez(0, 50, 1, 60)};
    tekla::diel::obrysy(d.st);
    // Comparing with an empty list, and not just asking whether it is empty, prints the messages
    // when the test fails.
    EXPECT_EQ(d.r.kontrola, QStringList{});
    EXPECT_EQ(d.r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(d.r.ak.at(u"o"_s), (Obrys{b3(0, 0), b3(2000, 0), b3(2000, 200), b3(50, 200), b3(50, 105), b3(0, 105)}));
    EXPECT_EQ(d.r.ak.at(u"v"_s), (Obrys{b3(0, 0), b3(2000, 0), b3(2000, 190), b3(50, 190), b3(50, 130), b3(0, 130)}));
    // Square ends: the evaluation writes no outline; the notched faces get
    // theirs from the plain rectangle, the bottom flange none.
    EXPECT_FALSE(d.r.ak.contains(u"u"_s));
    // The state holds no views here, so there is no broken one and the listed length stays.
    EXPECT_EQ(d.r.dlzka, 2000);
}

}  // namespace diel_obrysy_test
