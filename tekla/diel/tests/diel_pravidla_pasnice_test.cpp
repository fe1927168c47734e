// The interpreter's small rules of the flange and hole passes: hole edges
// marked in a flange, items outside a view, point keys, solid lines across a
// flange edge line, circles at a hole's real x, and the dashed far end of a
// front-wall hole.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tekla/diel/diery.hpp"
#include "tekla/diel/obrysy.hpp"
#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/diel/pravidla_pasnice_detail.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_pravidla_pasnice_test {

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

}  // namespace

// A hole of diameter d at xr has its edges at xr ± d/2, and each edge needs a mark close to it in
// the list of the asked face. For 500 and 22 the edges are 489 and 511: a mark at 512.4 is 1.4 off
// and passes, one at 509.4 is 1.6 off and fails, so the limit lies between the two. For d 2 the
// edges are 499 and 501, and a single mark at 500 is 1 off both.
TEST(DielPravidlaPasnice, HoleEdgesMarkedInAFlange) {
    struct Pripad {
        const char* popis;
        std::vector<double> znacky_o;
        double xr, d;
        bool ocak;
    } pripady[] = {
        {"both edges marked (0 and 1.4 off)", {489.0, 512.4}, 500, 22, true},
        {"the right edge 1.6 off", {489.0, 509.4}, 500, 22, false},
        {"the left edge missed", {487.4, 511.0}, 500, 22, false},
        {"no marks", {}, 500, 22, false},
        {"one mark serves both edges of a small hole", {500.0}, 500, 2, true},
        {"one mark, a large hole", {500.0}, 500, 22, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Stav st;
        st.znacky_vsetky[u"o"_s] = c.znacky_o;
        // The other face gets an empty list, so the second expectation fails if the lookup ever
        // mixes the marks of the two faces.
        st.znacky_vsetky[u"u"_s] = {};
        EXPECT_EQ(v_pasnici(st, u"o"_s, c.xr, c.d), c.ocak);
        EXPECT_FALSE(v_pasnici(st, u"u"_s, c.xr, c.d));
    }
    // A fresh state has no entry for the face, which must read as no marks even for the small hole
    // that one mark would satisfy.
    EXPECT_FALSE(v_pasnici(Stav{}, u"o"_s, 500, 2));  // no list for the face at all
}

// A segment is outside when both its ends lie beyond the same side of the view by more than 0.05.
// The comparison is strict: an end at -0.05 or 100.05 still touches the view, while -0.06 or
// 100.06 does not. A segment that starts at x -10 and ends at 50 crosses the side and stays.
TEST(DielPravidlaPasnice, OutsideTheViewAndPointKeys) {
    const Pohlad11 p = model(StavbaPohladu().obdlznik(0, 0, 100, 20).ptr(), 1.0);
    // The limits in the table are written against a box of 0..100 by 0..20, so the test stops here
    // if the model places the view elsewhere.
    ASSERT_EQ(p.X0, 0.0);
    ASSERT_EQ(p.Y1, 20.0);
    struct Pripad {
        const char* popis;
        double xa, ya, xb, yb;
        bool ocak;
    } pripady[] = {
        {"ends exactly 0.05 left of the view", -10, 5, -0.05, 5, false},
        {"ends 0.06 left of the view", -10, 5, -0.06, 5, true},
        {"from the left into the view", -10, 5, 50, 5, false},
        {"left of and below the view", -10, -10, -5, -5, true},
        {"right of the view", 100.06, 5, 120, 5, true},
        {"touching the right side", 100.05, 5, 120, 5, false},
        {"above the view", 10, 20.06, 20, 30, true},
        {"below the view", 10, -30, 20, -0.06, true},
        {"inside", 10, 5, 20, 15, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(mimo_dielu(p, c.xa, c.ya, c.xb, c.yb), c.ocak);
    }
}

TEST(DielPravidlaPasnice, SolidLineAcrossTheFlangeEdge) {
    // A vertical line at x 50 rising from the bottom edge line (y 0); 9.7 mm
    // long at 1:1 is exactly a 10 mm flange less 0.3.
    struct Pripad {
        const char* popis;
        // The line runs from y_od up to 9.7 in every row, so the flange thickness is what moves
        // the length limit: with tf 10 the line needs 10 - 0.3 = 9.7 and just has it, with tf
        // 10.01 it needs 9.71 and fails.
        double x, y_od;
        bool plna;
        // The x asked about, not the line's own x. It may differ from the line by 0.0005 but not
        // by 0.002.
        double xk, tf;
        bool ocak;
    } pripady[] = {
        {"at the gap end", 50, 0, true, 50, 10, true},
        {"0.0005 off still counts", 50, 0, true, 50.0005, 10, true},
        {"0.002 off does not", 50, 0, true, 50.002, 10, false},
        {"exactly the flange less 0.3", 50, 0, true, 50, 10, true},
        {"shorter than the flange less 0.3", 50, 0, true, 50, 10.01, false},
        {"stops 0.002 short of the edge line", 50, 0.002, true, 50, 10, false},
        {"a dashed line never counts", 50, 0, false, 50, 10, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        StavbaPohladu b;
        // The rectangle supplies the bottom edge line at y 0 that the vertical line has to start
        // from; the line type alone separates the dashed row from the first one.
        b.obdlznik(0, 0, 100, 20).ciara(c.x, c.y_od, c.x, 9.7, c.plna ? QString() : SKRYTA);
        const Pohlad11 p = model(b.ptr(), 1.0);
        EXPECT_EQ(_cez_pas(p, c.xk, 0.0, c.tf), c.ocak);
    }
}

TEST(DielPravidlaPasnice, CircleAtTheHolesRealX) {
    // Two limits around the same x, both inclusive: 101.5 and 98.5 are 1.5 off and still near,
    // 100.5 is 0.5 off and also tight. A circle 0.6 off is near without being tight, and a missing
    // x is neither.
    struct Pripad {
        std::optional<double> x2;
        bool blizko, tesne;
    } pripady[] = {
        {101.5, true, false}, {98.5, true, false}, {101.6, false, false},
        {100.5, true, true},  {100.6, true, false}, {std::nullopt, false, false},
    };
    for (const Pripad& c : pripady) {
        // The -1 is only a label in the failure trace for the row without an x; the functions get
        // the empty optional itself.
        SCOPED_TRACE(c.x2 ? *c.x2 : -1.0);
        EXPECT_EQ(blizko_xr(100.0, c.x2), c.blizko);
        EXPECT_EQ(tesne_xr(100.0, c.x2), c.tesne);
    }
}

// A dashed circle drawn on a solid one in the front view of a hollow section
// is the hole's far end when the top view shows the hole through the front
// wall and not through the back wall.
TEST(DielPravidlaPasnice, DashedFarEndOfAFrontWallHole) {
    // The tolerance on radius and centre works out at 2 % of the dashed circle's radius. For a
    // dashed radius of 5 it is 0.1, so 5.1 passes and 5.102 does not; with the roles swapped the
    // dashed 5.102 allows 0.10204 and the difference of 0.102 passes.
    struct Pripad {
        const char* popis;
        Kruh plny;       // the solid circle under it (none when r is 0)
        Kruh c;          // the circle asked about
        // At 1:1 a hole of radius 5 at x 100 shows its wall edges at 95 and 105. The front wall
        // must have that pair and the back wall must not; 94 and 105.5 are 11.5 apart, too wide
        // for a diameter of 10.
        std::vector<double> v, h;  // edges of the front and back wall
        bool ocak;
    } pripady[] = {
        {"radius 5 on 5.1", {100, 10, 5.1, {}}, {100, 10, 5, SKRYTA}, {95, 105}, {}, true},
        {"radius 5 on 5.11", {100, 10, 5.11, {}}, {100, 10, 5, SKRYTA}, {95, 105}, {}, false},
        {"radius 5 on 5.102: the dashed radius sets the tolerance", {100, 10, 5.102, {}}, {100, 10, 5, SKRYTA},
         {95, 105}, {}, false},
        {"radius 5.102 on 5", {100, 10, 5, {}}, {100, 10, 5.102, SKRYTA}, {95, 105}, {}, true},
        {"centres 0.1 apart", {100.1, 10, 5, {}}, {100, 10, 5, SKRYTA}, {95, 105}, {}, true},
        {"centres 0.11 apart", {100.11, 10, 5, {}}, {100, 10, 5, SKRYTA}, {95, 105}, {}, false},
        {"a cross circle is never dropped", {100, 10, 5, {}}, {100, 10, 5, HIDDEN_KRIZ}, {95, 105}, {}, false},
        {"a solid circle is never dropped", {100, 10, 5, {}}, {100, 10, 5, {}}, {95, 105}, {}, false},
        {"the back wall shows the hole too", {100, 10, 5, {}}, {100, 10, 5, SKRYTA}, {95, 105}, {95.2, 104.9}, false},
        {"the front wall's pair is 11.5 wide", {100, 10, 5, {}}, {100, 10, 5, SKRYTA}, {94, 105.5}, {}, false},
        {"no wall edges", {100, 10, 5, {}}, {100, 10, 5, SKRYTA}, {}, {}, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        // The state keeps only a pointer to this record, so the record has to be declared before
        // it and live as long as it is used.
        drawing::diery::Vysledok r{u"P1"_s, 1, u"SHS100*5"_s, 1000.0};
        Stav st;
        st.r = &r;
        st.code = u"M"_s;
        st.hrany_stien[u"v"_s] = c.v;
        // The back wall gets an entry only when the row has edges for it, so most rows also check
        // that a missing entry counts as a wall without the hole.
        if (!c.h.empty()) st.hrany_stien[u"h"_s] = c.h;
        TPohladPtr v = StavbaPohladu().obdlznik(0, 0, 1000, 20).ptr();
        const PouzitelnyPohlad e = pouzitelny_pohlad(v, std::make_shared<Pohlad11>(v, 1.0), u"f"_s, u"dole"_s, {}, 0.0);
        // The circle asked about is in the list as well. In the rows where the solid circle is too
        // far off, the false result therefore also shows that the circle is not matched with
        // itself.
        const std::vector<Kruh> kruhy{c.plny, c.c};
        EXPECT_EQ(koniec_tej_istej(st, e, kruhy, c.c), c.ocak);
    }
    // Rounded diameters at 2 mm per drawn unit: 20.5 goes to 20, 21.5 to 22.
    EXPECT_EQ(priemer_pol_mm(2.5625, 2.0), 10.0);
    // The radius 2.6875 gives a diameter of 2.6875 × 2 × 2 = 10.75 mm. Counted in half millimetres
    // that is 21.5, which ties to the even 22 and comes back as 11.0. The inputs are exact in
    // binary, so the ties are real ones.
    EXPECT_EQ(priemer_pol_mm(2.6875, 2.0), 11.0);
}

// Lengthwise or upright: the plate tie settled by the misfits and then by the
// largest view, and the length tolerance of 1.0 mm inclusive.
TEST(DielPravidlaPasnice, PlateDrawnUprightOrLengthwise) {
    // Each view is tried both ways and the smaller misfit wins. In the first row 1000 × 200 fits
    // lengthwise exactly, while 300 × 1000 read upright misses the height 200 by 100. When both
    // views fit exactly and are equally large, as in the next two rows, the first one in the list
    // decides.
    struct Pripad {
        const char* popis;
        const char* code;
        double dlzka, h;
        std::vector<std::pair<double, double>> pohlady;  // (length, height) mm at 1:1
        bool otocene;
    } pripady[] = {
        {"1000 × 200 and 300 × 1000: misfits 0 and 100", "B", 1000, 200, {{1000, 200}, {300, 1000}}, false},
        {"1000 × 200 first, then 200 × 1000", "B", 1000, 200, {{1000, 200}, {200, 1000}}, false},
        {"200 × 1000 first, then 1000 × 200", "B", 1000, 200, {{200, 1000}, {1000, 200}}, true},
        {"height 1.0 off the length is upright", "I", 800, 300, {{300, 801.0}}, true},
        {"height 1.01 off is not", "I", 800, 300, {{300, 801.01}}, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Vysledok r(u"P1"_s, 1, u"X"_s, c.dlzka);
        r.kod = base::to_q(c.code);
        r.h = c.h;
        Stav st;
        st.r = &r;
        st.code = base::to_q(c.code);
        st.h = c.h;
        st.b = 100.0;
        st.mierka = 1.0;
        int i = 0;
        for (const auto& [dl, H] : c.pohlady) {
            StavbaPohladu b(QString::number(++i));
            b.obdlznik(0, 0, dl, H);
            // These views carry no dimensions from which a scale could be worked out, so it is
            // fixed here and the drawn units are millimetres.
            b.zaznam().mierka_pevna = 1.0;
            st.vs.push_back(b.ptr());
        }
        orientacia(st);
        // The turn is observed through its message. Comparing the whole list also proves that a
        // part left lengthwise gets no message at all.
        EXPECT_EQ(r.info, c.otocene ? QStringList{u"diel kreslený zvislo — pohľady otočené o 90°"_s} : QStringList{});
    }
}

// Vertical pieces of a flange view pass joined by their x key.
TEST(DielPravidlaPasnice, VerticalPiecesJoined) {
    using S = std::vector<RealnySeg>;
    // The key is x rounded to one decimal with ties to even, and the joined line takes the key as
    // its x. That is why 12.25 comes out at 12.2 and 12.75 at 12.8, both being exact binary ties,
    // and why 12.24 and 12.26 stay apart although they are closer than 12.26 and 12.34.
    struct Pripad {
        const char* popis;
        S vstup, ocak;
    } pripady[] = {
        {"a gap of 0.04 closes", {{100, 0, 100, 40}, {100, 40.04, 100, 90}}, {{100, 0, 100, 90}}},
        {"a gap of 0.06 stays", {{100, 0, 100, 40}, {100, 40.06, 100, 90}}, {{100, 0, 100, 40}, {100, 40.06, 100, 90}}},
        {"a piece inside does not shorten the line", {{100, 0, 100, 90}, {100, 10, 100, 30}}, {{100, 0, 100, 90}}},
        {"drawn downward comes out low end first", {{50, 90, 50, 10}}, {{50, 10, 50, 90}}},
        {"x 12.34 is keyed 12.3", {{12.34, 0, 12.34, 5}}, {{12.3, 0, 12.3, 5}}},
        {"x 12.25 keys to 12.2, 12.75 to 12.8", {{12.25, 0, 12.25, 5}, {12.75, 0, 12.75, 5}},
         {{12.2, 0, 12.2, 5}, {12.8, 0, 12.8, 5}}},
        {"12.24 and 12.26 never join", {{12.24, 0, 12.24, 5}, {12.26, 5, 12.26, 9}},
         {{12.2, 0, 12.2, 5}, {12.3, 5, 12.3, 9}}},
        {"12.26 and 12.34 share a key and join", {{12.26, 0, 12.26, 5}, {12.34, 5, 12.34, 9}}, {{12.3, 0, 12.3, 9}}},
        {"x ends 0.04 apart: vertical", {{20, 0, 20.04, 5}}, {{20.0, 0, 20.0, 5}}},
        {"x ends 0.06 apart: left as it is", {{20, 0, 20.06, 5}}, {{20, 0, 20.06, 5}}},
        {"zero length: left as it is", {{20, 5, 20, 5}}, {{20, 5, 20, 5}}},
        {"other segments first, in their order", {{30, 0, 30, 5}, {0, 5, 100, 5}, {0, 0, 100, 0}},
         {{0, 5, 100, 5}, {0, 0, 100, 0}, {30, 0, 30, 5}}},
        {"groups in the order of their first piece", {{70, 0, 70, 5}, {30, 0, 30, 5}, {70, 5, 70, 8}},
         {{70, 0, 70, 8}, {30, 0, 30, 5}}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        // The whole vector is compared, so the order counts too: segments that are not vertical
        // keep their places at the front, and the joined lines follow.
        EXPECT_EQ(_spoj_zvisle(c.vstup), c.ocak);
    }
}

// The fillet's contact line and the full-width lines that cut the flange.
TEST(DielPravidlaPasnice, ContactLineAndFlangeInterruptions) {
    using S = std::vector<RealnySeg>;
    // Part length 1000: two level lines of 300 at height 47 make 600 >= 500.
    struct Pripad {
        // The lengths of the level lines at the height are added and must reach half the part
        // length. Overlaps are not merged: 300 and 200 make 500 and pass, although together they
        // cover only 300. The sloping line has its mean at 47 and is 1000 long, yet it adds
        // nothing because its ends are 0.1 off on either side.
        const char* popis;
        S sg;
        double y;
        bool ocak;
    } dotyk[] = {
        {"no line at the height", {}, 47, false},
        {"two lines of 0.3 L each", {{0, 47, 300, 47}, {500, 47.05, 800, 47}}, 47, true},
        {"one of them 0.12 off the height", {{0, 47, 300, 47}, {500, 47.12, 800, 47.12}}, 47, false},
        {"overlapping lines count in full", {{0, 47, 300, 47}, {100, 47, 300, 47}}, 47, true},
        {"a sloping line is not level", {{0, 46.9, 1000, 47.1}}, 47, false},
    };
    for (const Pripad& c : dotyk) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_ciara_dotyku(c.sg, c.y, 1000.0), c.ocak);
    }
    // Flange 100 wide, part 1000 long.
    const S sg{
        {250, 0, 250, 100},       // across the width
        {300, 0.5, 300.046875, 99.5},  // near both edges, x ends under 0.05 apart
        {350, 0.7, 350, 100},     // misses the bottom edge
        {400, 0, 400.06, 100},    // not vertical
        {0.6, 0, 0.6, 100},       // at the start
        {999.4, 0, 999.4, 100},   // at the end
        {0.7, 0, 0.7, 100},       // just inside
        {0, 50, 1000, 50},        // along the flange
    };
    EXPECT_EQ(prerusenia_pasnice(sg, 100, 1000), (std::vector<double>{250, 300.0234375, 0.7}));
}

// Hidden sides of visible notches, and lines on a notch's horizontal edge,
// on a flange 100 wide.
TEST(DielPravidlaPasnice, NotchSidesAndFloors) {
    using S = std::vector<RealnySeg>;
    using Z = std::vector<drawing::rezy::Zarez>;
    // Both notches span x 200..250 and are 30 deep. The third value picks the edge: 0 is the one
    // at y 0, so the notch covers y 0..30, and 1 is the far one, so on a width of 100 it covers y
    // 70..100.
    const drawing::rezy::Zarez dole{200, 250, 0, 30}, hore{200, 250, 1, 30};
    // Every line found at the asked x must fit one and the same visible notch, at its side in x
    // and within its depth in y. The slack lies between 0.5 and 0.7 in x and between 0.3 and 0.7
    // in depth. In the row with two notches each piece fits one of them, but neither notch holds
    // both pieces.
    struct Pripad {
        const char* popis;
        S sg;
        Z zar_vid;
        double x;
        bool ocak;
    } strany[] = {
        {"a side up to 30.3", {{200, 0, 200, 30.3}}, {dole}, 200.0, true},
        {"reaching 30.7", {{200, 0, 200, 30.7}}, {dole}, 200.0, false},
        {"0.5 from the side", {{250.5, 2, 250.5, 29}}, {dole}, 250.5, true},
        {"0.7 from the side", {{250.7, 2, 250.7, 29}}, {dole}, 250.7, false},
        {"the only line 0.15 away", {{250.15, 2, 250.15, 29}}, {dole}, 250.0, false},
        {"no line at the side", {}, {dole}, 250.0, false},
        {"x ends 0.05 apart", {{200, 0, 200.046875, 30}}, {dole}, 200.0, true},
        {"x ends 0.06 apart", {{200, 0, 200.06, 30}}, {dole}, 200.0, false},
        {"far edge band from 69.5", {{200, 69.5, 200, 100}}, {hore}, 200.0, true},
        {"far edge band from 69.3", {{200, 69.3, 200, 100}}, {hore}, 200.0, false},
        {"pieces of two notches are not one notch's side", {{200, 0, 200, 30}, {200, 80, 200, 100}},
         {dole, {200, 260, 1, 20}}, 200.0, false},
        {"no visible notch", {{200, 0, 200, 30}}, {}, 200.0, false},
    };
    for (const Pripad& c : strany) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_zo_zarezu(c.sg, c.zar_vid, 100, c.x), c.ocak);
    }
    const Z zar{dole, {0, 40, 3, 40, 20, 60}};
    // The first notch has its floor at y 30, the end notch its horizontal edges at y 20 and 60. A
    // line may stick out by 0.6 in x, as 250.6 against 250 does, but not by 0.7. Its height is the
    // mean of its ends: 29.8 and 31.0 give 30.4, which is close enough to 30.
    struct Dno {
        const char* popis;
        RealnySeg q;
        bool ocak;
    } dna[] = {
        {"on the bottom at 30, x 199.5..250.6", {199.5, 30.5, 250.6, 30.5}, true},
        {"from x 199.3", {199.3, 30.5, 250.6, 30.5}, false},
        {"at y 70: neither notch", {210, 70, 240, 70}, false},
        {"on the end notch's edge at 60", {0, 59.5, 40, 59.5}, true},
        {"inside the end notch at 40", {0, 40, 40, 40}, false},
        {"judged by the mean y alone", {210, 29.8, 240, 31.0}, true},
    };
    for (const Dno& c : dna) {
        SCOPED_TRACE(c.popis);
        EXPECT_EQ(_dno(zar, 100, c.q), c.ocak);
    }
    EXPECT_FALSE(_dno({}, 100, {210, 30, 240, 30}));
}

// Shallow web-edge notches that only repeat a flange notch cut back to the
// web leave the web's notch list: IPE-like b 200, tw 10, tf 15, root 18.
TEST(DielPravidlaPasnice, WebEdgeNotchesRepeatingAFlangeNotch) {
    // The expected depth fits (200 - 10 - 18) / 2 - 0.6 = 85.4: the flange overhang on one side of
    // a central web, less half the root and a tolerance of 0.6.
    EXPECT_DOUBLE_EQ(hlbka_celej_pasnice(u"I"_s, 200, 10, 18), 85.4);
    // The channel's web stands at one edge, so the overhang is not halved: 200 - 10 - 18 - 0.6 =
    // 171.4.
    EXPECT_DOUBLE_EQ(hlbka_celej_pasnice(u"U"_s, 200, 10, 18), 171.4);
    // A web notch is dropped only when it is no deeper than 15 + 18 + 0.6 = 33.6 and the flange
    // notch over it reaches the full overhang. The rows break one condition at a time: 34 is too
    // deep for the web, and 85 and 171 fall short of 85.4 and 171.4.
    struct Pripad {
        const char* popis;
        const char* code;
        double hlbka_st, hlbka_pl;
        bool ostava;
    } pripady[] = {
        {"flange cut back to the web: dropped", "I", 30, 90, false},
        {"flange notch 85 deep, under 85.4: stays", "I", 30, 85, true},
        {"web notch 34 deep, over the root: stays", "I", 34, 90, true},
        {"web notch exactly tf + root + 0.6", "I", 33.6, 90, false},
        {"a channel needs 171.4", "U", 30, 171, true},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        drawing::diery::Vysledok r{u"P1"_s, 1, u"X"_s, 1000.0};
        r.r = 18;
        Stav st;
        st.r = &r;
        st.code = base::to_q(c.code);
        st.b = 200;
        st.h = 400;
        st.tw_t = 10;
        st.tf_t = 15;
        st.zarezy_st = {drawing::rezy::Zarez{100, 180, 0, c.hlbka_st}};
        // The flange notch is 0.3 and 0.4 off the web notch at its two ends, so the rows also need
        // the x ranges to match with a tolerance and not exactly.
        st.zarezy_pl[u"u"_s] = {drawing::rezy::Zarez{100.3, 179.6, 0, c.hlbka_pl}};
        medzery_pasnic(st);
        // The rule edits the web's list in place; each row starts with one notch, so the size
        // alone tells whether it stayed.
        EXPECT_EQ(st.zarezy_st.size(), c.ostava ? 1u : 0u);
    }
}

}  // namespace diel_pravidla_pasnice_test
