// Straightening a flat drawing turned by a tiny angle and turning a part
// drawn upright, on in-memory drawings: the evidence, its boundaries, the
// turned geometry and dimension angles, and the memory that keeps a drawing
// from being turned twice.

#include <gtest/gtest.h>

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_otocenie_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// A thick part edge.
dxf::entities::Entity* hrana(VzorkaVykresu& v, double x0, double y0, double x1, double y1) {
    // The lineweight 50 is what makes a line count as a part edge in these tests; DXF stores it in
    // hundredths of a millimetre, so this is 0.50 mm. The thin lines of the edge test are drawn
    // without it.
    return v.model().add_line({x0, y0, 0}, {x1, y1, 0}, {{"lineweight", 50LL}});
}
// A linear dimension at the given rotation angle (none: no angle attribute).
dxf::entities::Entity* plochy_otocenie_kota(VzorkaVykresu& v, std::optional<double> uhol, long long dimtype = 0) {
    // Every dimension made here measures the same two points, so the tests vary only the angle and
    // the type. An angle is passed even when none is wanted, and the attribute is then removed
    // again.
    dxf::entities::Entity* d = v.model().add_linear_dim({0, -20, 0}, {0, 0, 0}, {100, 0, 0}, uhol.value_or(0.0));
    if (!uhol) d->dxf().discard("angle");
    d->dxf().set("dimtype", dxf::tags::Value(dimtype));
    return d;
}

// Each angle is reduced to its offset from the nearest multiple of 90°. At least three offsets
// must be neither straight nor large, and must lie less than 0.001 apart. The answer is then one
// of the measured offsets, not a mean: 0.0020, 0.0025 and 0.0029 give 0.0025, where the mean would
// be about 0.00247. The tolerance of 1e-12 tells the two apart.
TEST(Narovnanie, DimensionEvidence) {
    struct Pripad {
        const char* popis;
        std::vector<double> uhly;
        double ocak;
    };
    // Angles just under a multiple of 90° give negative offsets, so 359.998 and 89.998 both read
    // as -0.002. In the row of four, 359.9998 becomes -0.0002 and the sorted offsets are -0.0002,
    // 0.0001, 0.0003, 0.0005. With an even count the upper of the two middle values is taken, here
    // 0.0003.
    const std::vector<Pripad> pripady = {
        {"0.0022, 90.0022 and 180.0022", {0.0022, 90.0022, 180.0022}, 0.0022},
        {"two are not enough", {0.0022, 90.0022}, 0.0},
        {"a spread of 0.0009 agrees", {0.0020, 0.0025, 0.0029}, 0.0025},
        {"a spread of exactly 0.001 does not", {0.0020, 0.0025, 0.0030}, 0.0},
        {"0.5 is a drawn angle", {0.5, 90.5, 180.5}, 0.0},
        {"1e-6 counts as straight", {1e-6, 90.000001, 1e-6}, 0.0},
        {"straight ones do not count", {0, 90, 180, 270, 0, 90, 0, 0.0022, 90.0022, 180.0022}, 0.0022},
        {"four: the upper middle one", {359.9998, 0.0001, 0.0003, 0.0005}, 0.0003},
        {"turned clockwise", {359.998, 359.998, 89.998}, -0.002},
    };
    for (const Pripad& p : pripady) {
        // A fresh drawing for each row is needed because the answer is remembered with the
        // drawing.
        VzorkaVykresu v;
        for (double u : p.uhly) plochy_otocenie_kota(v, u);
        EXPECT_NEAR(narovnaj(v.doc()), p.ocak, 1e-12) << p.popis;
    }
    // Aligned and other dimension types are no evidence.
    VzorkaVykresu v;
    // These angles gave 0.0022 in the first row with dimtype 0, so only the type 1 (aligned) can
    // make the answer 0.
    for (double u : {0.0022, 90.0022, 180.0022}) plochy_otocenie_kota(v, u, 1);
    EXPECT_EQ(narovnaj(v.doc()), 0.0);
}

TEST(Narovnanie, TurnsEverythingBackAndRewritesDimensionAngles) {
    VzorkaVykresu v;
    dxf::entities::Entity* a = plochy_otocenie_kota(v, 0.0022);
    dxf::entities::Entity* b = plochy_otocenie_kota(v, 90.0022);
    plochy_otocenie_kota(v, 180.0022);
    dxf::entities::Entity* bez = plochy_otocenie_kota(v, std::nullopt);
    // A vertical edge 1000 from the origin makes the tiny turn measurable. It is thick and exactly
    // straight, but the three agreeing dimensions have already settled the answer.
    dxf::entities::Entity* c = hrana(v, 1000, 0, 1000, 500);
    v.text_na(v.model(), u"IPE 200"_s, 100, 100);
    // Planted by hand, so that the check after the turn can tell whether the memory was emptied.
    pamat(v.doc()).list = true;
    const double d = narovnaj(v.doc());
    EXPECT_DOUBLE_EQ(d, 0.0022);
    // The drawing is turned back about the origin, hence the minus sign. The start (1000, 0) moves
    // to about (1000, -0.0384).
    const double u = base::py::radians(-0.0022);
    const dxf::tags::Vec3 s = c->dxf().get_vec3("start");
    EXPECT_NEAR(s.x, 1000 * std::cos(u), 1e-9);
    EXPECT_NEAR(s.y, 1000 * std::sin(u), 1e-9);
    EXPECT_NEAR(a->dxf().get_double("angle"), 0.0, 1e-9);
    EXPECT_NEAR(b->dxf().get_double("angle"), 90.0, 1e-9);
    // A missing angle is read as 0, so the turn must write one: 0 - 0.0022 is wrapped into the
    // range from 0 to 360 and becomes 359.9978.
    EXPECT_NEAR(bez->dxf().get_double("angle"), 359.9978, 1e-9);
    EXPECT_EQ(text_narovnany(d), u"výkres pootočený o 0.0022° (kóty aj hrany) — narovnaný"_s);
    EXPECT_EQ(text_narovnany(-0.002), u"výkres pootočený o -0.0020° (kóty aj hrany) — narovnaný"_s);
    // The memory was emptied but for the answer; a second call changes nothing.
    EXPECT_FALSE(pamat(v.doc()).list);
    // The remembered angle comes back, although the drawing is now straight and a new measurement
    // would find no evidence.
    EXPECT_EQ(narovnaj(v.doc()), d);
    EXPECT_NEAR(c->dxf().get_vec3("start").y, 1000 * std::sin(u), 1e-9);
}

TEST(Narovnanie, EdgeEvidenceAndNothingToGoBy) {
    // The slope of a line turned by 0.0022°: over a length of 3000 it rises only about 0.115.
    const double t = std::tan(base::py::radians(0.0022));
    struct Pripad {
        const char* popis;
        std::function<void(VzorkaVykresu&)> kresli;
        double ocak;
    };
    // Edges at least half as long as the longest one are long. At least three of them must agree,
    // and a single straight one among them spoils the result. With a longest edge of 3000 the
    // limit is 1500, so the straight edge of 1499 is ignored and the one of 1600 cancels.
    const std::vector<Pripad> pripady = {
        {"three long turned edges",
         [&](VzorkaVykresu& v) {
             hrana(v, 0, 0, 3000, 3000 * t);
             hrana(v, 0, 100, 3000, 100 + 3000 * t);
             hrana(v, 0, 200, 2000, 200 + 2000 * t);
             hrana(v, 0, 300, 1499, 300);  // shorter than half: no say
         },
         0.0022},
        {"one long edge exactly straight cancels them",
         [&](VzorkaVykresu& v) {
             hrana(v, 0, 0, 3000, 3000 * t);
             hrana(v, 0, 100, 3000, 100 + 3000 * t);
             hrana(v, 0, 200, 2000, 200 + 2000 * t);
             hrana(v, 0, 300, 1600, 300);
         },
         0.0},
        {"an edge of exactly half the longest is a long edge",
         [&](VzorkaVykresu& v) {
             hrana(v, 0, 0, 3000, 3000 * t);
             hrana(v, 0, 100, 3000, 100 + 3000 * t);
             // All three edges have the same slope, so their true lengths keep the ratio of their
             // x extents and this one is exactly half the longest.
             hrana(v, 0, 200, 1500, 200 + 1500 * t);
         },
         0.0022},
        {"one a little shorter is not",
         [&](VzorkaVykresu& v) {
             hrana(v, 0, 0, 3000, 3000 * t);
             hrana(v, 0, 100, 3000, 100 + 3000 * t);
             // Falling just under 1500 leaves two long edges, one too few.
             hrana(v, 0, 200, 1499.99, 200 + 1499.99 * t);
         },
         0.0},
        {"two long edges are not enough",
         [&](VzorkaVykresu& v) {
             hrana(v, 0, 0, 3000, 3000 * t);
             hrana(v, 0, 100, 3000, 100 + 3000 * t);
         },
         0.0},
        {"thin lines are no edges",
         [&](VzorkaVykresu& v) {
             for (int i = 0; i < 3; ++i) v.ciara(v.model(), 0, i * 100.0, 3000, i * 100 + 3000 * t);
         },
         0.0},
        {"agreeing dimensions win over the edges",
         [&](VzorkaVykresu& v) {
             // The dimensions say 0.0025 and the edges 0.0022, so the answer shows which evidence
             // was used.
             for (double u : {0.0025, 90.0025, 0.0025}) plochy_otocenie_kota(v, u);
             for (int i = 0; i < 3; ++i) hrana(v, 0, i * 100.0, 3000, i * 100 + 3000 * t);
         },
         0.0025},
        {"nothing at all", [](VzorkaVykresu&) {}, 0.0},
    };
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        p.kresli(v);
        EXPECT_NEAR(narovnaj(v.doc()), p.ocak, 1e-9) << p.popis;
        // The memory must hold an answer even when that answer is 0.0; what is tested is that a
        // value is present, not that it differs from zero.
        EXPECT_TRUE(pamat(v.doc()).narovnany) << p.popis;
    }
    // A straight drawing keeps its memory.
    VzorkaVykresu v;
    plochy_otocenie_kota(v, 90.0);
    // Nothing turns here, so what was remembered about the geometry still holds and must survive
    // the call.
    pamat(v.doc()).list = true;
    EXPECT_EQ(narovnaj(v.doc()), 0.0);
    EXPECT_TRUE(pamat(v.doc()).list);
}

TEST(Narovnanie, AnEntityThatCannotTurnStaysAndTheRestTurns) {
    VzorkaVykresu v;
    for (double u : {0.0022, 90.0022, 180.0022}) plochy_otocenie_kota(v, u);
    dxf::entities::Entity* c = hrana(v, 1000, 0, 1000, 500);
    dxf::entities::Entity* pevny = v.model().new_entity("3DSOLID");
    ASSERT_NE(pevny, nullptr);
    EXPECT_DOUBLE_EQ(narovnaj(v.doc()), 0.0022);
    // The full turn moves this point to about -0.0384, so a value below -0.03 proves that the edge
    // turned despite the solid.
    EXPECT_LT(c->dxf().get_vec3("start").y, -0.03);
    EXPECT_TRUE(pevny->is_alive());
}

}  // namespace

// ---------------------------------------------------------------------------
// Upright parts

namespace {

// A vertical or horizontal linear dimension of the given value.
dxf::entities::Entity* rozmer(VzorkaVykresu& v, double hodnota, bool vodorovna, double x = -50) {
    // The parameter x is the offset of the dimension line from the measured points: downwards or
    // upwards for a horizontal dimension, sideways for a vertical one.
    return vodorovna ? v.model().add_linear_dim({0, x, 0}, {0, 0, 0}, {hodnota, 0, 0}, 0.0)
                     : v.model().add_linear_dim({x, 0, 0}, {0, 0, 0}, {0, hodnota, 0}, 90.0);
}
// A column: edges 200 wide and `dlzka` high.
void stlp(VzorkaVykresu& v, double dlzka = 3000, double sirka = 200) {
    hrana(v, 0, 0, sirka, 0);
    hrana(v, sirka, 0, sirka, dlzka);
    hrana(v, sirka, dlzka, 0, dlzka);
    hrana(v, 0, dlzka, 0, 0);
}
void plochy_otocenie_text(VzorkaVykresu& v, const char* t, double x = 500, double y = 500) { v.text_na(v.model(), base::to_q(t), x, y); }
void popis_vykroja(VzorkaVykresu& v, const char* profil, double dlzka) {
    // The description travels as an attribute of the document, not as drawn text, so it can supply
    // a section and a length when no text does.
    Hlavicka h;
    h.profil = base::to_q(profil);
    h.dlzka = dlzka;
    v.doc().set_attr(drawing::diely::VLB_HLAVICKA, h);
}

}  // namespace

TEST(ZvislyDiel, EvidenceInItsOrder) {
    struct Pripad {
        const char* popis;
        std::function<void(VzorkaVykresu&)> kresli;
        bool ocak;
    };
    // An IPE 200 is 200 high and 100 wide, so a vertical dimension must exceed 1.5 × 200 = 300,
    // and 300 itself fails. A column 300 high and 200 wide fails the same way on its edges. Rows
    // with a length after the section draw no edges: there a vertical dimension within 0.5 of the
    // length is enough, unless a horizontal one matches too.
    const std::vector<Pripad> pripady = {
        {"upright edges, a section text and a long vertical dimension",
         [](VzorkaVykresu& v) { stlp(v), plochy_otocenie_text(v, "IPE 200"), rozmer(v, 3000, false); }, true},
        {"a vertical dimension of exactly 1.5 × max(h, b) is not long",
         [](VzorkaVykresu& v) { stlp(v), plochy_otocenie_text(v, "IPE 200"), rozmer(v, 300, false); }, false},
        {"the vertical edge exactly 1.5 × the horizontal opens no section test",
         [](VzorkaVykresu& v) { stlp(v, 300), plochy_otocenie_text(v, "IPE 200"), rozmer(v, 3000, false); }, false},
        {"no section text: the cut-out's description names the section",
         [](VzorkaVykresu& v) { stlp(v), popis_vykroja(v, "IPE 200", 0), rozmer(v, 3000, false); }, true},
        {"a length after the section, dimensioned vertically",
         [](VzorkaVykresu& v) { plochy_otocenie_text(v, "IPE 200 - 2500"), rozmer(v, 2500.5, false); }, true},
        {"the same length also dimensioned horizontally",
         [](VzorkaVykresu& v) { plochy_otocenie_text(v, "IPE 200 - 2500"), rozmer(v, 2500.5, false), rozmer(v, 2499.5, true); },
         false},
        {"a vertical dimension 0.6 away does not prove it",
         [](VzorkaVykresu& v) { plochy_otocenie_text(v, "IPE 200 - 2500"), rozmer(v, 2500.6, false); }, false},
        {"a length equal to h + 1 prevents the turn",
         [](VzorkaVykresu& v) { plochy_otocenie_text(v, "IPE 200 - 201"), rozmer(v, 201, false); }, false},
        {"the first text with a length decides alone",
         [](VzorkaVykresu& v) {
             // The 3000 dimension would prove the second text, but the first one already gives a
             // length, 2500, and no later text is tried.
             plochy_otocenie_text(v, "IPE 200 - 2500", 0, 900);
             plochy_otocenie_text(v, "HEA 200 - 3000", 0, 800);
             rozmer(v, 3000, false);
         },
         false},
        {"the cut-out's description with a vertical dimension of its length",
         [](VzorkaVykresu& v) { popis_vykroja(v, "HEA200", 1500), rozmer(v, 1500, false); }, true},
        {"a description whose section the tables do not know",
         [](VzorkaVykresu& v) { popis_vykroja(v, "XYZ 12", 1500), rozmer(v, 1500, false); }, false},
        {"nothing to go by", [](VzorkaVykresu& v) { stlp(v); }, false},
    };
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        p.kresli(v);
        EXPECT_EQ(otoc_zvisly(v.doc(), 1.0), p.ocak) << p.popis;
        // The memory must agree with the returned answer, for a refusal as well as for a turn.
        EXPECT_EQ(pamat(v.doc()).otoceny, p.ocak) << p.popis;
    }
}

TEST(ZvislyDiel, ExtentOfAQuensarSheet) {
    // The one-row part table says HEA 200, 1500 long; the sheet is 1:10.
    auto harok = [](const char* pomer, double vyska, double sirka) {
        auto v = std::make_unique<VzorkaVykresu>();
        v->doc().set_attr(drawing::diely::VLB_QUENSAR, 3);
        int i = 0;
        for (const char* t : {"MARK", "PROFILE", "MATERIAL", "PCS", "LENGTH (mm)"})
            v->text_na(v->model(), base::to_q(t), 1000 + 20.0 * i++, 1000);
        // The counter restarts so that each value gets the same x as its heading: HEA200 stands at
        // 1020 with PROFILE, and 1500 at 1080 with LENGTH.
        i = 0;
        for (const char* t : {"a21", "HEA200", "S355J2", "1", "1500"}) v->text_na(v->model(), base::to_q(t), 1000 + 20.0 * i++, 1005);
        v->text_na(v->model(), base::to_q(pomer), 900, 900);
        // The column is drawn in sheet units and without any dimension, so only its extent can
        // prove that the part stands upright.
        stlp(*v, vyska, sirka);
        return v;
    };
    struct Pripad {
        const char* popis;
        const char* pomer;
        double vyska, sirka;
        bool ocak;
    };
    // At 1:10 a length of 1500 is 150 on the sheet, and the height may differ from that by 1: 151
    // passes, 152 does not. A width of 149 also matches the length, so the direction is undecided
    // and nothing turns. A zero on either side of the colon yields no usable scale.
    const std::vector<Pripad> pripady = {
        {"edges 150 high at 1:10", "1:10", 150, 20, true},
        {"151 high: still within 1", "1:10", 151, 20, true},
        {"152 high", "1:10", 152, 20, false},
        {"as wide as the length", "1:10", 150, 149, false},
        {"a ratio whose first number is 0 gives no scale", "0:5", 150, 20, false},
        {"M 1:10 is no ratio text", "M 1:10", 150, 20, false},
        {"a time 10:00 gives no scale", "10:00", 150, 20, false},
    };
    for (const Pripad& p : pripady) {
        auto v = harok(p.pomer, p.vyska, p.sirka);
        EXPECT_EQ(otoc_zvisly(v->doc(), 1.0), p.ocak) << p.popis;
    }
}

TEST(ZvislyDiel, TurnIsExactAndOnce) {
    VzorkaVykresu v;
    plochy_otocenie_text(v, "IPE 200 - 2500");
    rozmer(v, 2500, false);
    // A slanted edge with four different coordinates shows up any swapped axis or wrong sign. The
    // clockwise quarter turn maps (x, y) to (y, -x), so (10, 2500) becomes (2500, -10).
    dxf::entities::Entity* l = hrana(v, 10, 2500, 30, 7);
    // These extra dimensions measure 100 at most, so none of them is a horizontal match for 2500
    // that would prevent the turn.
    dxf::entities::Entity* nula = plochy_otocenie_kota(v, 0.0);
    dxf::entities::Entity* bez = plochy_otocenie_kota(v, std::nullopt);
    dxf::entities::Entity* d359 = plochy_otocenie_kota(v, 359.0);
    dxf::entities::Entity* d90 = plochy_otocenie_kota(v, 90.0);
    dxf::entities::Entity* pevny = v.model().new_entity("3DSOLID");
    pamat(v.doc()).list = true;
    // Set as if the drawing had already been measured and found straight; this answer must outlive
    // the emptying of the memory.
    pamat(v.doc()).narovnany = 0.0;
    ASSERT_TRUE(otoc_zvisly(v.doc(), 1.0));
    EXPECT_EQ(l->dxf().get_vec3("start"), (dxf::tags::Vec3{2500, -10, 0}));
    EXPECT_EQ(l->dxf().get_vec3("end"), (dxf::tags::Vec3{7, -30, 0}));
    // Each angle drops by 90 and is wrapped into the range from 0 to 360: 0 gives 270, 359 gives
    // 269 and 90 gives 0. A missing angle counts as 0 and is written out as 270.
    EXPECT_EQ(nula->dxf().get_double("angle"), 270.0);
    EXPECT_EQ(bez->dxf().get_double("angle"), 270.0);
    EXPECT_EQ(d359->dxf().get_double("angle"), 269.0);
    EXPECT_EQ(d90->dxf().get_double("angle"), 0.0);
    EXPECT_TRUE(pevny->is_alive());
    // The memory was emptied but for its history; nothing turns twice.
    EXPECT_FALSE(pamat(v.doc()).list);
    EXPECT_EQ(pamat(v.doc()).narovnany, 0.0);
    // The second call still answers true, now from the memory. Another turn would have moved the
    // start to (-10, -2500).
    ASSERT_TRUE(otoc_zvisly(v.doc(), 1.0));
    EXPECT_EQ(l->dxf().get_vec3("start"), (dxf::tags::Vec3{2500, -10, 0}));
    // A drawing already straightened is not measured again after the turn.
    EXPECT_EQ(narovnaj(v.doc()), 0.0);
    EXPECT_EQ(TEXT_OTOCENY, u"diel kreslený zvislo — výkres otočený o 90° (najdlhšie hrany dielu sú zvislé)"_s);
}

}  // namespace plochy_otocenie_test
