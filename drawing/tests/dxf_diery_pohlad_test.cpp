// The HiCAD view record on synthetic view blocks: breaks and drawn
// segments, extent and edges, shape notes, slots, axis lines, holes drawn
// as circles and arcs, marks, dimensions and hole callouts.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diery/pohlad.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "drawing/diery/posuny_detail.hpp"

namespace dxf_diery_pohlad_test {

using namespace drawing::diery;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

const QString ANS = u"_ANS0001_1"_s;

drawing::diely::Pohlad view(const char* cislo = "1") {
    drawing::diely::Pohlad v;
    v.view = base::to_q(cislo);
    return v;
}

// A plain 1000 × 200 outline on layer "0".
void dxf_diery_pohlad_obdlznik(VzorkaVykresu& v, double L = 1000, double H = 200) {
    auto& b = v.blok(ANS);
    v.ciara(b, 0, 0, L, 0);
    v.ciara(b, L, 0, L, H);
    v.ciara(b, L, H, 0, H);
    v.ciara(b, 0, H, 0, 0);
}

// A zig-zag break symbol at x over the height.
void zlom(VzorkaVykresu& v, double x) {
    v.polyciara(v.blok(ANS), {{x, -5}, {x + 3, 50}, {x - 3, 100}, {x + 3, 150}, {x, 205}});
}

PohladHicad postav(VzorkaVykresu& v, bool obluky_diery = true, const drawing::diely::Pohlad& w = view()) {
    return pohlad_hicad(v.doc(), w, ANS, obluky_diery);
}

TEST(HiCadView, BreakLinesAndDrawnSegments) {
    const struct {
        double d;
        bool zlomy;
    } cases[] = {{25, false}, {30, true}, {50, true}, {80, true}, {85, false}};
    for (const auto& c : cases) {
        VzorkaVykresu v;
        dxf_diery_pohlad_obdlznik(v);
        zlom(v, 400);
        zlom(v, 400 + c.d);
        const PohladHicad p = postav(v);
        if (c.zlomy) {
            EXPECT_EQ(p.zlomy, (std::vector<double>{400, 400 + c.d})) << c.d;
            EXPECT_EQ(p.useky, (std::vector<Usek>{{0, 400}, {400 + c.d, 1000}})) << c.d;
            EXPECT_EQ(p.obrys.size(), 4u) << c.d;
        } else {
            EXPECT_TRUE(p.zlomy.empty()) << c.d;
            EXPECT_EQ(p.useky, (std::vector<Usek>{{0, 1000}})) << c.d;
            EXPECT_EQ(p.obrys.size(), 4u + 8u) << c.d;  // the zig-zags are ordinary drawing
        }
    }
    VzorkaVykresu troj;
    dxf_diery_pohlad_obdlznik(troj);
    for (double x : {100, 150, 400}) zlom(troj, x);
    const PohladHicad t = postav(troj);
    EXPECT_EQ(t.zlomy, (std::vector<double>{100, 150}));
    VzorkaVykresu neparny;
    dxf_diery_pohlad_obdlznik(neparny);
    for (double x : {100, 150, 200}) zlom(neparny, x);
    const PohladHicad n = postav(neparny);
    EXPECT_EQ(n.zlomy.size(), 3u);
    EXPECT_TRUE(n.useky.empty());
    EXPECT_EQ(ries_posuny(pre_posuny(n), 1000).chyba, u"nepárny počet zlomov (3)"_s);
    // A straight vertical polyline is no candidate.
    VzorkaVykresu rovna;
    dxf_diery_pohlad_obdlznik(rovna);
    rovna.polyciara(rovna.blok(ANS), {{300, 0}, {300, 50}, {300, 100}, {300, 150}, {300, 200}});
    rovna.polyciara(rovna.blok(ANS), {{350, 0}, {350, 50}, {350, 100}, {350, 150}, {350, 200}});
    EXPECT_TRUE(postav(rovna).zlomy.empty());
}

TEST(HiCadView, ExtentEdgesAndShapeNotes) {
    VzorkaVykresu v;
    auto& b = v.blok(ANS);
    v.ciara(b, 0, 10, 500, 10);
    v.ciara(b, 0, 15.004, 500, 15.004, u"LE_HIDDEN_1"_s);
    v.ciara(b, 0, 40, 500, 40);
    v.ciara(b, 0, 60, 20, 60);       // exactly 20: not a long edge
    v.ciara(b, 500, 10, 500, 25);    // right end: two halves ...
    v.ciara(b, 500, 25, 500, 40);
    v.ciara(b, 0, 10, 0, 39.4);      // left end short by 0.6
    v.ciara(b, 100, 10, 100.0005, 40);  // leans 0.0005 in x: no note
    v.oblk(b, 0, 25, 700, 80, 100, u"TXT_1"_s);  // a text-layer arc widens nothing
    const PohladHicad p = postav(v);
    EXPECT_EQ(p.hlines, (std::vector<double>{0.0, 5.0, 30.0}));
    EXPECT_EQ(p.hlines_skryte, (std::vector<double>{5.0}));
    EXPECT_EQ(p.y0, 10);
    EXPECT_EQ(p.vyska, 30);
    EXPECT_EQ(p.x0, 0);
    EXPECT_EQ(p.x1, 500);
    EXPECT_EQ(p.tvar, QStringList{u"koniec dielu nie je rovný rez"_s});
    EXPECT_EQ(p.useky, (std::vector<Usek>{{0, 500}}));

    VzorkaVykresu w;
    dxf_diery_pohlad_obdlznik(w, 500, 30);
    w.ciara(w.blok(ANS), 200, 0, 210, 30);  // a slanted line
    w.oblk(w.blok(ANS), 600, 15, 40, 90, 270, u"LE_HIDDEN"_s);  // hidden arc, no hole (r > 30): widens x
    const PohladHicad s = postav(w);
    // The arc's box (its left half, centre 600) moves the right end away
    // from the drawn end line: that end is no straight cut.
    EXPECT_EQ(s.tvar, (QStringList{u"šikmá čiara v obryse"_s, u"oblúk v obryse"_s, u"koniec dielu nie je rovný rez"_s}));
    EXPECT_EQ(s.x1, 600);
    EXPECT_TRUE(s.obluky_obrys.empty());

    VzorkaVykresu kratke;
    kratke.ciara(kratke.blok(ANS), 0, 0, 20, 0);
    kratke.ciara(kratke.blok(ANS), 0, 0, 0, 50);
    EXPECT_THROW(postav(kratke), ChybaPohladu);
    kratke.ciara(kratke.blok(ANS), 0, 50, 20.01, 50);
    EXPECT_EQ(postav(kratke).hlines, (std::vector<double>{0.0}));
}

TEST(HiCadView, Slots) {
    const struct {
        const char* nazov;
        std::vector<double> bulge;
        double dlzka_druhej;  // chord of the second end
        QString typ;
        bool slot;
    } cases[] = {
        {"0 1 0 -1", {0, 1, 0, -1}, 20, {}, true},
        {"0.9996 rounds to 1", {0, 0.9996, 0, 1}, 20, {}, true},
        {"0.999 does not", {0, 0.999, 0, 1}, 20, {}, false},
        {"chords 0.02 apart", {0, 1, 0, 1}, 20.02, {}, false},
        {"centre line type", {0, 1, 0, -1}, 20, u"CENTER2"_s, false},
    };
    for (const auto& c : cases) {
        VzorkaVykresu v;
        dxf_diery_pohlad_obdlznik(v);
        const double h = c.dlzka_druhej;
        v.polyciara(v.blok(ANS), {{300, 90, c.bulge[0]}, {340, 90, c.bulge[1]}, {340, 90 + h, c.bulge[2]}, {300, 110, c.bulge[3]}},
                    false, u"0"_s, c.typ);
        const PohladHicad p = postav(v);
        EXPECT_EQ(p.sloty.size(), c.slot ? 1u : 0u) << c.nazov;
        if (c.slot) {
            EXPECT_EQ(p.sloty[0], (Slot{320, 100, 20, 40, 0, u"0"_s})) << c.nazov;
            EXPECT_EQ(p.obrys.size(), 4u) << c.nazov;  // the slot is no outline
        } else if (!c.typ.isEmpty()) {
            EXPECT_EQ(p.obrys.size(), 4u) << c.nazov;  // a centre line gives nothing
        } else {
            EXPECT_EQ(p.obrys.size(), 4u + 3u) << c.nazov;  // an open polyline of 4 points
        }
    }
    // An LWPOLYLINE stadium is the same slot.
    VzorkaVykresu lw;
    dxf_diery_pohlad_obdlznik(lw);
    lw.blok(ANS).add_lwpolyline({{300, 90, 0, 0, 0}, {340, 90, 0, 0, 1}, {340, 110, 0, 0, 0}, {300, 110, 0, 0, -1}},
                                true, {{"layer", dxf::tags::Value(u"0"_s)}});
    const PohladHicad p = postav(lw);
    ASSERT_EQ(p.sloty.size(), 1u);
    EXPECT_EQ(p.sloty[0], (Slot{320, 100, 20, 40, 0, u"0"_s}));
    EXPECT_EQ(p.obrys.size(), 4u);
}

TEST(HiCadView, AxisLinesOfHolesAndSlots) {
    const struct {
        double x, y0, y1;
        bool odstranena;
    } cases[] = {
        {500, 85, 115, true},     // ends 5 beyond the circle
        {500, 84.5, 115, false},  // one end 5.5 beyond
        {500.04, 85, 115, true},
        {500.06, 85, 115, false},
    };
    for (const auto& c : cases) {
        VzorkaVykresu v;
        dxf_diery_pohlad_obdlznik(v);
        v.kruh(v.blok(ANS), 500, 100, 10);
        v.ciara(v.blok(ANS), c.x, c.y0, c.x, c.y1);
        const PohladHicad p = postav(v);
        EXPECT_EQ(p.obrys.size(), c.odstranena ? 4u : 5u) << c.x << " " << c.y0;
        EXPECT_EQ(p.kruhy, (std::vector<Kruh>{{500, 100, 20, u"0"_s}}));
    }
    VzorkaVykresu s;
    dxf_diery_pohlad_obdlznik(s);
    s.polyciara(s.blok(ANS), {{300, 90, 0}, {340, 90, 1}, {340, 110, 0}, {300, 110, 1}});
    for (double x : {300.0, 320.0, 340.0}) s.ciara(s.blok(ANS), x, 85, x, 115);  // three vertical axes
    s.ciara(s.blok(ANS), 285, 100, 355, 100);                                     // one horizontal
    s.ciara(s.blok(ANS), 330, 85, 330, 115);                                      // no axis
    EXPECT_EQ(postav(s).obrys.size(), 5u);
}

TEST(HiCadView, HolesFromArcsMarksAndRimPieces) {
    VzorkaVykresu v;
    dxf_diery_pohlad_obdlznik(v);
    auto& b = v.blok(ANS);
    v.oblk(b, 200, 100, 30, 0, 180);                       // r 30: a hole of 60
    v.oblk(b, 300, 100, 30.5, 0, 180);                     // too big: an outline arc
    v.oblk(b, 400, 100, 8, 0, 180);                        // two halves 0.03 apart ...
    v.oblk(b, 400.03, 100, 8, 180, 360, u"LE_HIDDEN"_s);   // ... the later one hidden
    v.oblk(b, 500, 100, 8, 0, 180, u"LE_HIDDEN"_s);        // first hidden, second visible
    v.oblk(b, 500, 100.02, 8, 180, 360);
    v.kruh(b, 600, 100, 9);                                // a circle with a concentric hidden arc
    v.oblk(b, 600, 100, 9, 0, 90, u"LE_HIDDEN"_s);
    v.oblk(b, 10, 100, 10, 0, 90);                         // x0 + r = cx: no hole
    v.ciara(b, 700, 10, 700, 39.9);                        // mark 29.9
    v.ciara(b, 710, 10, 710, 40);                          // 30: no mark
    v.ciara(b, 192, 100, 208, 100);                        // not on the rim (inside the arc hole)
    v.ciara(b, 170, 100, 230, 100);                        // both ends on the 60 hole's rim: removed
    v.oblk(b, 800, 100, 6, 0, 180);                        // traced by a hidden polyline
    v.polyciara(b, {{806, 100}, {800, 106}, {794, 100}}, false, u"LE_HIDDEN_KANTEN"_s);
    v.oblk(b, 850, 100, 6, 0, 180);
    v.polyciara(b, {{856, 100}, {850, 106}}, false, u"LE_HIDDEN_KANTEN"_s);
    const PohladHicad p = postav(v);
    ASSERT_EQ(p.kruhy.size(), 6u);
    EXPECT_EQ(p.kruhy[0], (Kruh{600, 100, 18, u"0"_s}));
    EXPECT_EQ(p.kruhy[1], (Kruh{200, 100, 60, u"0"_s}));
    EXPECT_EQ(p.kruhy[2], (Kruh{400, 100, 16, u"LE_HIDDEN"_s}));
    EXPECT_EQ(p.kruhy[3], (Kruh{500, 100, 16, u"LE_HIDDEN"_s}));
    EXPECT_EQ(p.kruhy[4], (Kruh{800, 100, 12, u"LE_HIDDEN_KANTEN"_s}));
    EXPECT_EQ(p.kruhy[5], (Kruh{850, 100, 12, u"0"_s}));
    EXPECT_EQ(p.obluky, 2);  // the two arcs that are no holes
    EXPECT_EQ(p.obluky_obrys.size(), 2u);
    EXPECT_EQ(p.znacky, (std::vector<Znacka>{{700, 10, 39.9}}));
    int vnutri = 0;
    for (const Segment& s : p.obrys) vnutri += s.x1 == 192 ? 1 : 0;
    EXPECT_EQ(vnutri, 1);
    for (const Segment& s : p.obrys) EXPECT_NE(s.x1, 170);

    VzorkaVykresu r;
    dxf_diery_pohlad_obdlznik(r);
    r.oblk(r.blok(ANS), 200, 100, 30, 0, 180);
    const PohladHicad t = postav(r, false);  // tubes: arcs are never holes
    EXPECT_TRUE(t.kruhy.empty());
    EXPECT_EQ(t.obluky, 1);
}

TEST(HiCadView, DimensionsCalloutsAndErrors) {
    VzorkaVykresu v;
    dxf_diery_pohlad_obdlznik(v);
    auto& popis = v.blok(u"view_1_popis"_s);
    v.vloz(popis, u"S1"_s);
    v.vloz(v.blok(u"S1"_s), u"SHAPE_A"_s);
    v.vloz(v.blok(u"S1"_s), u"SHAPE_B"_s);
    v.vloz(v.blok(u"S1"_s), u"SHAPE_C"_s);
    v.vloz(v.blok(u"S1"_s), u"INE"_s);
    v.text(v.blok(u"SHAPE_A"_s), u"2x"_s);
    v.text(v.blok(u"SHAPE_A"_s), u"Ø18"_s);
    v.ciara(v.blok(u"SHAPE_A"_s), 1, 2, 3, 4);
    v.ciara(v.blok(u"SHAPE_A"_s), 5, 6, 7, 8);
    v.text(v.blok(u"SHAPE_B"_s), u"DURCHBOHREN"_s);
    v.text(v.blok(u"SHAPE_C"_s), u"Fl 100x6"_s);
    v.text(v.blok(u"INE"_s), u"Ø99"_s);
    v.text(v.blok(u"VIEW_10_x"_s), u"Ø77"_s);
    drawing::diely::Pohlad w = view("1");
    Kota a, b;
    a.vodorovna = true;
    a.hodnota = 1000;
    b.hodnota = 200;
    w.kotys = {b, a};
    w.texty = {u"POS 1"_s};
    const PohladHicad p = postav(v, true, w);
    EXPECT_EQ(p.vod, std::vector<Kota>{a});
    EXPECT_EQ(p.zvi, std::vector<Kota>{b});
    EXPECT_EQ(p.texty, QStringList{u"POS 1"_s});
    ASSERT_EQ(p.popisy.size(), 2u);
    EXPECT_EQ(p.popisy[0], (Popis{{{1, 2}, {5, 6}, {3, 4}, {7, 8}}, u"2x Ø18"_s}));
    EXPECT_EQ(p.popisy[1].text, u"DURCHBOHREN"_s);
    EXPECT_TRUE(postav(v, true, view("10")).popisy.empty());  // VIEW_10_x holds no reference

    // A view block that inserts itself is read once, not forever.
    VzorkaVykresu sam;
    dxf_diery_pohlad_obdlznik(sam);
    sam.vloz(sam.blok(ANS), ANS);
    EXPECT_EQ(postav(sam).obrys.size(), 4u);

    // A polyface POLYLINE gives no segment (its face records are no points).
    VzorkaVykresu mesh;
    dxf_diery_pohlad_obdlznik(mesh);
    auto* pf = mesh.polyciara(mesh.blok(ANS), {{100, 50}, {200, 50}, {200, 150}, {0, 0}, {0, 0}});
    pf->dxf().set("flags", dxf::tags::Value(64LL));
    EXPECT_EQ(postav(mesh).obrys.size(), 4u);

    VzorkaVykresu chyba;
    dxf_diery_pohlad_obdlznik(chyba);
    chyba.vloz(chyba.blok(ANS), u"NEEXISTUJE"_s);
    EXPECT_ANY_THROW(postav(chyba));
}

}  // namespace

namespace {

TEST(HiCadView, EndCutSumsAtTheLimit) {
    // An end drawn as two vertical halves is straight; one whose pieces sum
    // to exactly the height less 0.5 is straight too, shorter is not.
    const struct {
        double dole, hore;
        bool rovny;
    } cases[] = {{100, 200, true}, {100.5, 200, true}, {100.6, 200, false}};
    for (const auto& c : cases) {
        VzorkaVykresu v;
        auto& b = v.blok(ANS);
        v.ciara(b, 0, 0, 1000, 0);
        v.ciara(b, 1000, 200, 0, 200);
        v.ciara(b, 0, 0, 0, 100);
        v.ciara(b, 0, c.dole, 0, c.hore);
        v.ciara(b, 1000, 0, 1000, 200);
        EXPECT_EQ(postav(v).tvar.isEmpty(), c.rovny) << c.dole;
    }
}

}  // namespace

}  // namespace dxf_diery_pohlad_test
