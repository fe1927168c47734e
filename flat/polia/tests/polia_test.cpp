// Sheets read field by field: the field of a point with its rows, margins,
// dividing lines and the Advance Steel column; strict segment crossing; the
// dividing lines of the label layer; tables; the reference point of an
// entity; the Advance Steel cell frames with their coverage, style and
// overlap rules.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "base/py/pynum.hpp"
#include "dxf/tools/dimension.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"
#include <QDir>
#include <QDirIterator>

namespace polia_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::stitky;
using namespace flat::polia;

namespace {

using namespace Qt::StringLiterals;

Kotva K(double x, double y, double vys = 5, bool nadpis = false, bool advance = false, std::optional<double> y_b = {}) {
    auto k = std::make_shared<KotvaListu>();
    k->poz = QString::number(x) + u"/"_s + QString::number(y);
    k->x = x, k->y = y, k->vys = vys, k->y_b = y_b.value_or(y), k->nadpis = nadpis, k->advance = advance;
    k->druh = u"diel"_s;
    return k;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field of a point

TEST(Bunka, CandidatesRowsAndTheRightmost) {
    {
        // kb exactly y - h, kx exactly x + 4h: still a candidate.
        const Kotvy k{K(120, 95)};
        EXPECT_EQ(_bunka(k, 100, 100), k[0]);
        const Kotvy k2{K(120.0625, 95)};
        EXPECT_EQ(_bunka(k2, 100, 100), nullptr);
        const Kotvy k3{K(100, 94.9375)};
        EXPECT_EQ(_bunka(k3, 100, 100), nullptr);
        EXPECT_EQ(_bunka({}, 100, 100), nullptr);
    }
    {
        // Two rows (kb 100 and 130, h 5), a view whose top is at 90: the lower
        // row wins though an upper balloon is nearer horizontally.
        const Kotvy k{K(500, 130), K(0, 100), K(300, 100)};
        EXPECT_EQ(_bunka(k, 500, 90), k[2]);
    }
    {
        // Row tolerance: 105 is in the row of 100, 105.5 is not; for headings
        // the row reaches 115.
        const Kotvy a{K(0, 100), K(50, 105)};
        EXPECT_EQ(_bunka(a, 60, 90), a[1]);
        const Kotvy b{K(0, 100), K(50, 105.5)};
        EXPECT_EQ(_bunka(b, 60, 90), b[0]);
        const Kotvy c{K(0, 100, 5, true), K(50, 115, 5, true)};
        EXPECT_EQ(_bunka(c, 60, 90), c[1]);
        const Kotvy d{K(0, 100, 5, true), K(50, 115.5, 5, true)};
        EXPECT_EQ(_bunka(d, 60, 90), d[0]);
        // The lowest point of two stacked balloons decides.
        const Kotvy e{K(0, 100), K(50, 120, 5, false, false, 102)};
        EXPECT_EQ(_bunka(e, 60, 90), e[1]);
    }
    {
        // Rightmost in the row: kx 10 and 50, h 2.
        const Kotvy k{K(10, 100, 2), K(50, 100, 2)};
        EXPECT_EQ(_bunka(k, 60, 90), k[1]);
        EXPECT_EQ(_bunka(k, 40, 90), k[0]);
        // Equal x: the first.
        const Kotvy r{K(10, 100, 2), K(10, 100, 2)};
        EXPECT_EQ(_bunka(r, 60, 90), r[0]);
    }
}

TEST(Bunka, DividingLinesAndTheAdvanceColumn) {
    const Kotvy k{K(0, 100)};
    // A line across the segment from the anchor to the point separates; one
    // that merely ends on it does not.
    EXPECT_EQ(_bunka(k, 50, 50, std::vector<DeliacaCiara>{{25, 0, 25, 200}}), nullptr);
    EXPECT_EQ(_bunka(k, 50, 50, std::vector<DeliacaCiara>{{25, 75, 25, 200}}), k[0]);
    EXPECT_EQ(_bunka(k, 50, 50, std::vector<DeliacaCiara>{}), k[0]);
    // Advance Steel headers, with a view's right edge: the lowest header above
    // whose x lies between x - 4h and x1 + 4h, also right of the view's left
    // edge and across a dividing line.
    const Kotvy adv{K(150, 300, 5, true, true), K(150, 200, 5, true, true), K(900, 200, 5, true, true)};
    const std::vector<DeliacaCiara> d{{0, 190, 1000, 190}};
    EXPECT_EQ(_bunka(adv, 100, 180, d, 300), adv[1]);
    EXPECT_EQ(_bunka(adv, 100, 180, std::nullopt, 300), adv[1]);
    // Without x1 (an entity): the ordinary rule, and the line separates.
    EXPECT_EQ(_bunka(adv, 100, 180, d), nullptr);
    EXPECT_EQ(_bunka(adv, 170, 180), adv[1]);
    // Among headers equally low, the one nearer the corner in x.
    const Kotvy dva{K(260, 200, 5, true, true), K(120, 200, 5, true, true)};
    EXPECT_EQ(_bunka(dva, 100, 180, std::nullopt, 300), dva[1]);
}

TEST(Bunka, AHeadingOverTheCornerBeforeALowerOneFarLeft) {
    // Headings at 100 and 150 (h 5), out of one row; a view 700…800 whose
    // top is at 80. Given the sheet's views, the heading over its corner
    // takes it unless another view stands between them; a balloon over it
    // does not, nor a heading over no corner.
    const Kotvy k{K(0, 100, 5, true), K(700, 150, 5, true)};
    const std::vector<Rozsah> sam{{700, 0, 800, 80}};
    const std::vector<Rozsah> medzi{{700, 0, 800, 80}, {690, 90, 760, 140}};
    const std::vector<Rozsah> vedla{{700, 0, 800, 80}, {810, 90, 900, 140}};
    EXPECT_EQ(_bunka(k, 700, 80, std::nullopt, 800, &sam), k[1]);
    EXPECT_EQ(_bunka(k, 700, 80, std::nullopt, 800, &vedla), k[1]);
    EXPECT_EQ(_bunka(k, 700, 80, std::nullopt, 800, &medzi), k[0]);
    EXPECT_EQ(_bunka(k, 700, 80, std::nullopt, 800), k[0]);
    const Kotvy b{K(0, 100), K(700, 150)};
    EXPECT_EQ(_bunka(b, 700, 80, std::nullopt, 800, &sam), b[0]);
    // The lower heading within reach of the corner keeps it.
    const Kotvy blizko{K(690, 100, 5, true), K(700, 150, 5, true)};
    EXPECT_EQ(_bunka(blizko, 700, 80, std::nullopt, 800, &sam), blizko[0]);
    // A dividing line between the corner and the heading over it.
    EXPECT_EQ(_bunka(k, 700, 80, std::vector<DeliacaCiara>{{600, 120, 900, 120}}, 800, &sam), k[0]);
}

TEST(Pretina, StrictCrossing) {
    EXPECT_TRUE(_pretina({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(_pretina({0, 0}, {1, 1}, {1, 1}, {2, 0}));  // a shared end point
    EXPECT_FALSE(_pretina({0, 0}, {2, 0}, {1, 0}, {3, 0}));  // collinear overlap
    EXPECT_FALSE(_pretina({0, 0}, {2, 2}, {1, 1}, {3, 0}));  // an end on the other segment
    EXPECT_FALSE(_pretina({0, 0}, {1, 1}, {0, 2}, {2, 3}));
}

TEST(DeliaceCiary, LongSolidLinesOfTheLabelLayer) {
    drawing::testsupport::VzorkaVykresu v;
    // DASHED and CENTER are in every new drawing's line types.
    auto& m = v.model();
    const QString L = u"Popis"_s;
    v.ciara(m, 0, 0, 0, 300, L);                    // vertical, 300
    v.ciara(m, 0, 0, 1e-6, 300, L);                 // 1e-6 off vertical
    v.ciara(m, 500, 10, 200, 10, L);                // horizontal, exactly 300 long, stored right to left
    v.ciara(m, 0, 20, 299.5, 20, L);                // too short
    v.ciara(m, 0, 30, 400, 30, u"0"_s);             // another layer
    v.ciara_typ(m, 0, 40, 400, 40, L, u"DASHED"_s);  // hidden
    v.ciara_typ(m, 0, 50, 400, 50, L, u"CENTER"_s);  // axis
    v.lwpoly(m, {{0, 60}, {400, 60}, {400, 500}}, false, {L});
    v.ciara(m, 0, 70, 400, 470, L);                 // oblique
    const std::vector<DeliacaCiara> ocak{{0, 0, 0, 300}, {500, 10, 200, 10}};
    EXPECT_EQ(_deliace_ciary(v.doc(), L, 300), ocak);
    EXPECT_TRUE(_deliace_ciary(v.doc(), std::nullopt, 300).empty());
}

// A heading's cell drawn as four LINEs of the label layer, its long sides
// as long as a dividing line: its lines are the cell's. Four such lines are
// the sheet's dividing lines where they close no frame round a heading's
// point, where the frame is taller than a dozen heading heights, or where
// something drawn stands inside it (a field holding its part's view), and
// with no headings given.
TEST(DeliaceCiary, AHeadingsCellOfFourLinesIsNoDividingLine) {
    const QString L = u"Popis"_s;
    const struct {
        const char* meno;
        double vyska;     // the frame (0, 0)–(400, vyska)
        double nadpis_x;  // the heading's point at (nadpis_x, 5), 2.5 high
        bool pohlad;      // a rectangle (100, 10)–(300, 25) drawn inside
        bool s_nadpismi;  // the headings handed over
        bool bunka;       // its long sides are the cell's
    } pripady[] = {
        {"cell", 12, 10, false, true, true},
        {"cell, headings not handed over", 12, 10, false, false, false},
        {"heading outside", 12, 450, false, true, false},
        {"taller than 12 heights", 31, 10, false, true, false},
        {"just 12 heights", 30, 10, false, true, true},
        {"a view inside", 30, 10, true, true, false},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        v.ciara(m, 0, 0, 400, 0, L);
        v.ciara(m, 400, 0, 400, c.vyska, L);
        v.ciara(m, 400, c.vyska, 0, c.vyska, L);
        v.ciara(m, 0, c.vyska, 0, 0, L);
        v.ciara(m, 0, -100, 400, -100, L);  // a dividing line alone under it
        Prvky geo{Prvok::L{0, 0, 400, 0}, Prvok::L{400, 0, 400, c.vyska}, Prvok::L{400, c.vyska, 0, c.vyska},
                  Prvok::L{0, c.vyska, 0, 0}, Prvok::L{0, -100, 400, -100}};
        if (c.pohlad)
            for (const Prvok::L& p : {Prvok::L{100, 10, 300, 10}, Prvok::L{300, 10, 300, 25},
                                      Prvok::L{300, 25, 100, 25}, Prvok::L{100, 25, 100, 10}})
                geo.push_back(p);
        const Kotvy k = c.s_nadpismi ? Kotvy{K(c.nadpis_x, 5, 2.5, true)} : Kotvy{};
        std::vector<DeliacaCiara> ocak{{0, -100, 400, -100}};
        if (!c.bunka) ocak.insert(ocak.begin(), {{0, 0, 400, 0}, {400, c.vyska, 0, c.vyska}});
        EXPECT_EQ(_deliace_ciary(v.doc(), L, 75, k, &geo), ocak);
    }
}

TEST(Tabulka, SixWordTexts) {
    const Rozsah r{0, 0, 100, 50};
    Texty t{{u"Pos"_s, 0, 0}, {u"Menge"_s, 100, 50}, {u"Benennung"_s, 50, 25}, {u"Länge"_s, 10, 10},
            {u"Žiar"_s, 20, 20}, {u"2x"_s, 30, 30}, {u"L=5996"_s, 30, 30}, {u"M16"_s, 30, 30}, {u"Masse"_s, 101, 25}};
    EXPECT_FALSE(_tabulka(r, t));  // five word texts inside
    t.push_back({u"ÀÉÎ"_s, 40, 40});
    EXPECT_TRUE(_tabulka(r, t));
}

TEST(BodEntity, ReferencePoints) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    dxf::entities::Entity* text = v.text_na(m, u"A"_s, 3, 4);
    dxf::entities::Entity* kota = v.kota(m, {50, 80, 0}, {10, 20, 0}, {110, 20, 0});
    dxf::entities::Entity* polomer = m.new_entity(
        "DIMENSION", {{"dimtype", dxf::tags::Value(4LL)}, {"defpoint", dxf::tags::Value(dxf::tags::Vec3{5, 6, 0})}});
    dxf::entities::Entity* s_textom =
        m.new_entity("DIMENSION", {{"dimtype", dxf::tags::Value(4LL + 32)},
                                   {"defpoint", dxf::tags::Value(dxf::tags::Vec3{5, 6, 0})},
                                   {"text_midpoint", dxf::tags::Value(dxf::tags::Vec3{7, 8, 0})}});
    dxf::entities::Entity* nulovy =
        m.new_entity("DIMENSION", {{"dimtype", dxf::tags::Value(3LL)},
                                   {"defpoint", dxf::tags::Value(dxf::tags::Vec3{5, 6, 0})},
                                   {"text_midpoint", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})}});
    dxf::entities::Entity* ciara = m.add_line({0, 0, 0}, {10, 4, 0});
    dxf::entities::Entity* prazdna = v.lwpoly(m, {}, false);
    EXPECT_EQ(bod_entity(*text), (std::optional<Bod>(Bod{3, 4})));
    EXPECT_EQ(bod_entity(*kota), (std::optional<Bod>(Bod{60, 20})));
    EXPECT_EQ(bod_entity(*polomer), (std::optional<Bod>(Bod{5, 6})));
    EXPECT_EQ(bod_entity(*s_textom), (std::optional<Bod>(Bod{7, 8})));
    EXPECT_EQ(bod_entity(*nulovy), (std::optional<Bod>(Bod{5, 6})));
    EXPECT_EQ(bod_entity(*ciara), (std::optional<Bod>(Bod{5, 2})));
    EXPECT_EQ(bod_entity(*prazdna), std::nullopt);
}

// ---------------------------------------------------------------------------
// Advance Steel cell frames

namespace {

void ramec(drawing::testsupport::VzorkaVykresu& v, const Rozsah& r, long long farba = 3, const char* vrstva = "Ramec",
           int druh = 0) {
    drawing::testsupport::PeroVykresu p{base::to_q(vrstva), -1, farba};
    // druh 0: closed, 4 vertices; 1: open with the first repeated; 2: open,
    // 4 vertices; 3: closed, 5 vertices, the last another point.
    std::vector<std::pair<double, double>> b{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    if (druh == 1) b.push_back(b.front());
    if (druh == 3) b.push_back({r.x0, r.y0 + 1});
    v.lwpoly(v.model(), b, druh == 0 || druh == 3, p);
}

Kotvy hlavicky(int n) {
    Kotvy k;
    for (int i = 0; i < n; ++i) k.push_back(K(50 + 200 * i, 180, 3.5, true, true));
    return k;
}

std::vector<Kotva> ramcovane(const std::vector<std::pair<Kotva, Rozsah>>& r) {
    std::vector<Kotva> k;
    for (const auto& [a, b] : r) k.push_back(a);
    return k;
}

}  // namespace

TEST(RamceBuniek, CoverageStyleAndOverlap) {
    {
        drawing::testsupport::VzorkaVykresu v;
        ramec(v, {0, 0, 190, 200});
        EXPECT_TRUE(_ramce_buniek(v.doc(), {}).empty());
        Kotvy k = hlavicky(1);
        k.push_back(K(50, 100));  // a balloon among the headers
        EXPECT_TRUE(_ramce_buniek(v.doc(), k).empty());
    }
    {
        // 4 of 5 headers framed: those 4; 3 of 4: none.
        drawing::testsupport::VzorkaVykresu v;
        for (int i = 0; i < 4; ++i) ramec(v, {200.0 * i, 0, 200.0 * i + 190, 200});
        const Kotvy k5 = hlavicky(5);
        EXPECT_EQ(ramcovane(_ramce_buniek(v.doc(), k5)), (std::vector<Kotva>{k5[0], k5[1], k5[2], k5[3]}));
        drawing::testsupport::VzorkaVykresu w;
        for (int i = 0; i < 3; ++i) ramec(w, {200.0 * i, 0, 200.0 * i + 190, 200});
        EXPECT_TRUE(_ramce_buniek(w.doc(), hlavicky(4)).empty());
    }
    {
        // 10 framed: 8 of colour 3 and 2 of colour 1 give the 8; 7 and 3 give none.
        for (const auto& [ina, prazdne] : {std::pair{2, false}, std::pair{3, true}}) {
            drawing::testsupport::VzorkaVykresu v;
            for (int i = 0; i < 10; ++i) ramec(v, {200.0 * i, 0, 200.0 * i + 190, 200}, i < 10 - ina ? 3 : 1);
            const Kotvy k = hlavicky(10);
            const auto r = _ramce_buniek(v.doc(), k);
            if (prazdne) {
                EXPECT_TRUE(r.empty());
            } else {
                ASSERT_EQ(r.size(), 8u);
                EXPECT_EQ(r.back().first, k[7]);
                EXPECT_EQ(r.front().second, (Rozsah{0, 0, 190, 200}));
            }
        }
    }
    {
        // Overlap by 0.5 in x and 40 in y does not count; 1.0 in both does.
        for (const auto& [dx, prazdne] : {std::pair{0.5, false}, std::pair{1.0, true}}) {
            drawing::testsupport::VzorkaVykresu v;
            ramec(v, {0, 0, 190, 200});
            ramec(v, {190 - dx, 160, 390, 400});
            const Kotvy k{K(50, 180, 3.5, true, true), K(250, 380, 3.5, true, true)};
            EXPECT_EQ(_ramce_buniek(v.doc(), k).empty(), prazdne) << dx;
        }
    }
}

TEST(RamceBuniek, WhatIsAFrame) {
    struct Pripad {
        const char* nazov;
        std::function<void(drawing::testsupport::VzorkaVykresu&)> kresli;
        std::optional<Rozsah> ocak;  // the frame of the one header at (50, 180)
    };
    const std::vector<Pripad> pripady = {
        {"closed", [](auto& v) { ramec(v, {0, 0, 190, 200}); }, Rozsah{0, 0, 190, 200}},
        {"header on the edge", [](auto& v) { ramec(v, {50, 0, 190, 180}); }, Rozsah{50, 0, 190, 180}},
        {"open, first repeated", [](auto& v) { ramec(v, {0, 0, 190, 200}, 3, "Ramec", 1); }, Rozsah{0, 0, 190, 200}},
        {"open, 4 vertices", [](auto& v) { ramec(v, {0, 0, 190, 200}, 3, "Ramec", 2); }, std::nullopt},
        {"closed, 5 vertices", [](auto& v) { ramec(v, {0, 0, 190, 200}, 3, "Ramec", 3); }, std::nullopt},
        {"rotated",
         [](auto& v) { v.lwpoly(v.model(), {{0, 0}, {190, 10}, {180, 210}, {-10, 200}}, true); },
         std::nullopt},
        {"0.5 wide", [](auto& v) { ramec(v, {49.75, 0, 50.25, 200}); }, std::nullopt},
        {"rounding to 3 decimals",
         [](auto& v) { v.lwpoly(v.model(), {{10.0004, 0}, {190, 0}, {190, 200}, {10.0001, 200}}, true); },
         Rozsah{10, 0, 190, 200}},
        {"the cell, not the view frame inside",
         [](auto& v) {
             ramec(v, {40, 170, 120, 190});
             ramec(v, {0, 0, 190, 200});
         },
         Rozsah{0, 0, 190, 200}},
        {"equal areas: the first drawn",
         [](auto& v) {
             ramec(v, {0, 0, 190, 200});
             ramec(v, {10, 0, 200, 200});
         },
         Rozsah{0, 0, 190, 200}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        p.kresli(v);
        const Kotvy k{K(50, 180, 3.5, true, true)};
        const auto r = _ramce_buniek(v.doc(), k);
        if (!p.ocak) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].first, k[0]);
        EXPECT_EQ(r[0].second, *p.ocak);
    }
    // A rectangle around two headers frames neither.
    drawing::testsupport::VzorkaVykresu v;
    ramec(v, {0, 0, 390, 200});
    EXPECT_TRUE(_ramce_buniek(v.doc(), hlavicky(2)).empty());
}

// ---------------------------------------------------------------------------
// The 1:1 scale of a cut-out

namespace {

// A dimension that votes `hlas`: "<>" with that DIMLFAC, or (text) a number
// over a measurement of 100.
struct Hlas {
    double hlas;
    bool text = false;
};

}  // namespace

TEST(DoMierky11, VoteTable) {
    struct Pripad {
        const char* nazov;
        std::vector<Hlas> hlasy;
        double m;
    };
    const std::vector<Pripad> pripady = {
        {"none", {}, 1.0},
        {"10, 10, 10, 9.96", {{10}, {10}, {10, true}, {9.96, true}}, 10.0},
        {"10, 10, 20, 20, 5: below 60 %", {{10}, {10}, {20}, {20}, {5}}, 1.0},
        {"1, 1, 10, 10: 1 wins the tie", {{1}, {1}, {10}, {10}}, 1.0},
        {"10, 10, 10, 3, 7: exactly 60 %", {{10}, {10}, {10}, {3}, {7}}, 10.0},
        {"2.2: no scale", {{2.2}, {2.2}, {2.2}}, 1.0},
        {"2.5", {{2.5, true}, {2.5}}, 2.5},
        {"DIMLFAC 0 votes 1", {{0}, {0}, {10}}, 1.0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        v.ciara(m, 0, 0, 100, 50);
        double y = 200;
        for (const Hlas& h : p.hlasy) {
            if (h.text)
                v.kota(m, {50, y + 10, 0}, {0, y, 0}, {100, y, 0}, 0.0, base::py::qfmt_g(100 * h.hlas));
            else
                v.kota(m, {50, y + 10, 0}, {0, y, 0}, {100, y, 0}, 0.0, u"<>"_s,
                       {{"dimlfac", dxf::tags::Value(h.hlas)}});
            y += 50;
        }
        pamat(v.doc()).list = true;
        EXPECT_EQ(do_mierky_1_1(v.doc()), p.m);
        const dxf::entities::Entity* l = *v.model().query("LINE").begin();
        EXPECT_EQ(l->dxf().get_vec3("end").x, 100.0 * p.m);
        EXPECT_EQ(pamat(v.doc()).list, p.m == 1.0);  // emptied only when scaled
    }
}

TEST(DoMierky11, TextsThatVoteAndWhatScalingDoes) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    // 3159 over 315.9 and "315,9" over 31.59 vote 10; MTEXT codes around a
    // number vote with the number, around "<>" with the DIMLFAC.
    v.kota(m, {0, 10, 0}, {0, 0, 0}, {315.9, 0, 0}, 0.0, u"3159"_s);
    v.kota(m, {0, 60, 0}, {0, 50, 0}, {31.59, 50, 0}, 0.0, u"315,9"_s);
    v.kota(m, {0, 110, 0}, {0, 100, 0}, {100, 100, 0}, 0.0, u"{\\H1.2x;1000}"_s);
    v.kota(m, {0, 160, 0}, {0, 150, 0}, {100, 150, 0}, 0.0, u"{\\H1.2x;<>}"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
    // Does not vote: a count in front of "<>" (its DIMLFAC is divided after
    // the scaling, its text kept) and a radius dimension (scaled, its DIMLFAC
    // divided).
    dxf::entities::Dimension* pocet =
        v.kota(m, {0, 210, 0}, {0, 200, 0}, {100, 200, 0}, 0.0, u"2x<>"_s, {{"dimlfac", dxf::tags::Value(2.0)}});
    dxf::entities::Entity* polomer = m.new_entity(
        "DIMENSION", {{"dimtype", dxf::tags::Value(4LL)}, {"defpoint", dxf::tags::Value(dxf::tags::Vec3{5, 6, 0})}});
    EXPECT_EQ(do_mierky_1_1(v.doc()), 10.0);
    EXPECT_EQ(pocet->dxf().get_str("text"), u"2x<>"_s);
    EXPECT_NEAR(dxf::tags::to_double(dxf::tools::DimStyleOverride(*pocet).get("dimlfac", dxf::tags::Value(1.0)), 0),
                0.2, 1e-12);
    EXPECT_NEAR(dxf::tags::to_double(dxf::tools::DimStyleOverride(*polomer).get("dimlfac", dxf::tags::Value(1.0)), 0),
                0.1, 1e-12);
    EXPECT_EQ(polomer->dxf().get_vec3("defpoint").x, 50.0);
    // A dimension showing its measurement still shows the same value.
    EXPECT_NEAR(dxf::tools::get_measurement(*pocet) *
                    dxf::tags::to_double(dxf::tools::DimStyleOverride(*pocet).get("dimlfac", dxf::tags::Value(1.0)), 0),
                200.0, 1e-9);
    // A second call finds the votes at 1.
    EXPECT_EQ(do_mierky_1_1(v.doc()), 1.0);
}

TEST(DoMierky11, SampleWithSharedDimensionBlocks) {
    // Six rotated dimensions sharing one block and a missing style, and a
    // radius dimension: no standard scale, nothing changes.
    const QString cesta = testsupport::fixture(u"ezdxf/integration_tests/data/duplicate_handles.dxf"_s);
    if (!QFile::exists(cesta)) GTEST_SKIP() << "sample files absent";
    std::unique_ptr<dxf::entities::Document> d = ezdxf_citaj(cesta);
    std::vector<std::optional<Bod>> pred;
    for (dxf::entities::Entity* e : d->modelspace()) pred.push_back(bod_entity(*e));
    EXPECT_EQ(do_mierky_1_1(*d), 1.0);
    std::vector<std::optional<Bod>> po;
    for (dxf::entities::Entity* e : d->modelspace()) po.push_back(bod_entity(*e));
    EXPECT_EQ(po, pred);
}

// ---------------------------------------------------------------------------
// Assembly-only and mirrored sheets

namespace {

Texty texty(std::initializer_list<const char*> tt) {
    Texty v;
    double x = 0;
    for (const char* t : tt) v.push_back({base::to_q(t), x += 10, 0, 0, 2.5});
    return v;
}

}  // namespace

TEST(ZostavaBezKruzkov, AssemblyMessage) {
    EXPECT_EQ(_zostava_bez_kruzkov(texty({"001", "003", "007", "012", "014", "SBG1", "SG2", "1/2"}), u"D_1"_s),
              u"list so zostavou (list 1/2, 5 značiek pozícií 001–014, zvarky SG2, SBG1) — diely bez vlastného detailu " u"na tomto liste; detaily sú na liste dielov (D_2)"_s);
    struct Pripad {
        const char* nazov;
        Texty t;
        const char* stem;
        const char* ocak;  // nullptr: empty
    };
    const char* pat = "list so zostavou (5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
                      "detaily sú na liste dielov";
    const std::vector<Pripad> pripady = {
        {"four numbers", texty({"001", "003", "007", "012", "012"}), "", nullptr},
        {"not numbers", texty({"001", "003", "007", "7", "0071", "107"}), "", nullptr},
        {"blanks stripped", texty({"001", "003", " 007 ", "012", "014"}), "", pat},
        {"a known section", texty({"001", "003", "007", "012", "014", "HEA200"}), "", nullptr},
        {"an unknown designation", texty({"001", "003", "007", "012", "014", "HEA 7"}), "", pat},
        {"a plate word", texty({"001", "003", "007", "012", "014", "PLATE 2"}), "", nullptr},
        {"platen", texty({"001", "003", "007", "012", "014", "platen"}), "", pat},
        {"no welded marks", texty({"001", "003", "007", "012", "014", "sbg1", "SG123"}), "", pat},
        {"two sheet numbers", texty({"001", "003", "007", "012", "014", "1/2", "2/2"}), "D_1", pat},
        {"1/1", texty({"001", "003", "007", "012", "014", "1/1"}), "D_1",
         "list so zostavou (list 1/1, 5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
         "detaily sú na liste dielov"},
        {"1/12", texty({"001", "003", "007", "012", "014", "1 / 12"}), "D_1",
         "list so zostavou (list 1 / 12, 5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
         "detaily sú na liste dielov"},
        {"D_2 on 1/2", texty({"001", "003", "007", "012", "014", "1/2"}), "D_2",
         "list so zostavou (list 1/2, 5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
         "detaily sú na liste dielov"},
        {"A_B_3 on 3/4", texty({"001", "003", "007", "012", "014", "3/4"}), "A_B_03",
         "list so zostavou (list 3/4, 5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
         "detaily sú na liste dielov (A_B_1, A_B_2, A_B_4)"},
        {"an index too long for any sheet",
         texty({"001", "003", "007", "012", "014", "3/4"}), "A_99999999999999999999999",
         "list so zostavou (list 3/4, 5 značiek pozícií 001–014) — diely bez vlastného detailu na tomto liste; "
         "detaily sú na liste dielov"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(_zostava_bez_kruzkov(p.t, base::to_q(p.stem)), p.ocak ? base::to_q(p.ocak) : QString());
    }
}

TEST(ZrkadloListu, WholeSheetMirror) {
    auto T = [](const char* t, double x, double y, double h = 2.5) { return TextovyZaznam{base::to_q(t), x, y, 0, h}; };
    auto k = [](int popis) {
        auto a = std::make_shared<KotvaListu>();
        a->popis = popis;
        return Kotvy{a};
    };
    // The drawing number just above the mirror text.
    EXPECT_EQ(_zrkadlo_listu({T("HEA200 ..1x", 0, 0), T("ZB123456", 1, 20), T("1x spiegelbildlich", 0, 10)}, k(0)),
              (std::optional<ZrkadloListu>(ZrkadloListu{1, u"ZB123456"_s, 1})));
    // A mirror text that is a description is ignored; two of different
    // counts leave the sheet's mirrored pieces unclear, both named.
    EXPECT_EQ(_zrkadlo_listu({T("1x spiegelbildlich", 0, 0)}, k(0)), std::nullopt);
    const std::optional<ZrkadloListu> dve =
        _zrkadlo_listu({T("2x spiegelbildlich", 0, 0), T("3x mirrored", 0, 100)}, k(7));
    ASSERT_TRUE(dve);
    EXPECT_EQ(dve->chyba, u"uvádza rôzne počty zrkadlových kusov („2x spiegelbildlich“, „3x mirrored“)"_s);
    EXPECT_EQ(_zrkadlo_listu({T("2x spiegelbildlich", 0, 0), T("2 Stk. mirrored", 0, 100)}, k(7)),
              (std::optional<ZrkadloListu>(ZrkadloListu{2, QString(), 1})));
    // Drawing numbers: at the same height or below, no; exactly 5 heights
    // above, yes; 2 heights to the side, yes, a little more, no; lower case or
    // five digits, no.
    struct Cislo {
        const char* t;
        double dx, dy;
        bool ber;
    };
    for (const Cislo& c : {Cislo{"ZB123456", 0, 0, false}, Cislo{"ZB123456", 0, -1, false}, Cislo{"ZB123456", 0, 12.5, true},
                           Cislo{"ZB123456", 0, 12.625, false}, Cislo{"ZB123456", 5, 1, true},
                           Cislo{"ZB123456", 5.125, 1, false}, Cislo{"zb123456", 0, 1, false},
                           Cislo{"ZB12345", 0, 1, false}}) {
        SCOPED_TRACE(std::string(c.t) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        const auto r = _zrkadlo_listu({T(c.t, 100 + c.dx, 50 + c.dy), T("1x spiegelbildlich", 100, 50)}, k(9));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->cislo, c.ber ? base::to_q(c.t) : QString());
    }
    // As drawn: 2x with 1x mirrored; one text with both phrases; as drawn alone.
    EXPECT_EQ(_zrkadlo_listu({T("2x wie gezeichnet", 0, 20), T("1x spiegelbildlich", 0, 10)}, k(9)),
              (std::optional<ZrkadloListu>(ZrkadloListu{1, QString(), 2})));
    EXPECT_EQ(_zrkadlo_listu({T("1x wie gezeichnet / 1x spiegelbildlich", 0, 10)}, k(9)),
              (std::optional<ZrkadloListu>(ZrkadloListu{1, QString(), 1})));
    EXPECT_EQ(_zrkadlo_listu({T("2x wie gezeichnet", 0, 20)}, k(9)), std::nullopt);
}

// ---------------------------------------------------------------------------
// Real drawings are no labelled sheets

TEST(ListDielov, SampleDrawingsAreNoSheets) {
    const QString koren = testsupport::fixtures_dir();
    if (koren.isEmpty()) GTEST_SKIP() << "sample files absent";
    int precitanych = 0;
    QDirIterator it(koren, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        SCOPED_TRACE(cesta.toStdString());
        drawing::diely::Dokument doc;
        try {
            doc = drawing::diely::nacitaj(cesta);
        } catch (const std::exception&) {
            continue;  // a file the drawing input refuses never reaches the sheet reader
        }
        ++precitanych;
        const Texty t = zaznamy_textov(*doc);
        const auto [kotvy, vsetky] = kruzky_listu(*doc, t);
        EXPECT_TRUE(kotvy.empty());
        EXPECT_EQ(vsetky, 0);
        EXPECT_EQ(_list_dielov(cesta, *doc), std::nullopt);
        EXPECT_TRUE(pamat(*doc).empty());
    }
    EXPECT_GT(precitanych, 40);
}

TEST(UhlyTextu, AnglesAFieldStates) {
    const std::vector<QString> t{u"45°"_s, u" 135,5 ° "_s, u"7.25°"_s, u"1000°"_s, u"ca. 30°"_s, u"60"_s, u"12,5°x2"_s};
    EXPECT_EQ(_uhly_textu(t), (std::vector<double>{45.0, 135.5, 7.25}));
}

}  // namespace polia_test
