// Real and drawn x, the selected hole, the shortening planner, the saw's
// first cut and the side view's geometry.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "viewer/nc1_kreslenie/bocny.hpp"
#include "viewer/nc1_kreslenie/pila.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"
#include "nc1/geometry_detail.hpp"

namespace skratenie_test {

using namespace viewer::nc1_kreslenie;

namespace {

using Table = std::optional<std::vector<Seg>>;

TEST(Nc1Skratenie, RealAndDrawnX) {
    const Table t = std::vector<Seg>{{0, 100, 0, 100}, {100, 1100, 100, 150}, {1100, 1200, 150, 250}};
    const std::pair<double, double> forward[] = {{50, 50},    {600, 125},  {1100, 150}, {1150, 200},
                                                 {1200, 250}, {1300, 350}, {-10, -10}};
    for (const auto& [x, X] : forward) EXPECT_DOUBLE_EQ(fx(t, x), X) << x;
    const std::pair<double, double> back[] = {{125, 600}, {150, 1100}, {200, 1150}, {400, 1350}, {-10, -10}};
    for (const auto& [X, x] : back) EXPECT_DOUBLE_EQ(fx_inv(t, X), x) << X;

    for (double v : {-5.0, 0.0, 123.4, 1e6}) {
        EXPECT_EQ(fx(std::nullopt, v), v);
        EXPECT_EQ(fx_inv(std::nullopt, v), v);
        EXPECT_EQ(fx(std::vector<Seg>{}, v), v);
    }
    // A shortened first segment: the maps differ before the start.
    const Table first = std::vector<Seg>{{0, 1000, 0, 50}, {1000, 1100, 50, 150}};
    EXPECT_DOUBLE_EQ(fx(first, -10), -0.5);
    EXPECT_DOUBLE_EQ(fx_inv(first, -0.5), -0.5);
    EXPECT_DOUBLE_EQ(fx_inv(first, -10), -10);
    // Zero real or drawn length divides by nothing.
    EXPECT_EQ(fx(std::vector<Seg>{{100, 100, 7, 20}}, 50), 7);
    EXPECT_EQ(fx_inv(std::vector<Seg>{{0, 100, 50, 50}}, 50), 0);
}

TEST(Nc1Skratenie, SelectedHoleFromBehind) {
    const Zrk zrk{"I", 200, 100};
    const std::optional<BodPlochy> sel = BodPlochy{"v", 500, 40};
    DrawingModel m{1000, "I"};
    FaceView v;
    v.face = "v";
    m.views = {v};
    EXPECT_EQ(vyber_v_modeli(sel, false, zrk, &m), sel);
    EXPECT_EQ(vyber_v_modeli(sel, true, zrk, &m), (BodPlochy{"v", 500, 160}));
    EXPECT_EQ(vyber_v_modeli(std::nullopt, true, zrk, &m), std::nullopt);
    EXPECT_EQ(vyber_v_modeli(sel, true, std::nullopt, &m), sel);

    Hole slot;
    slot.face = "v", slot.x = 500, slot.y = 130, slot.slot = true, slot.slot_dy = 30;
    m.views[0].holes = {slot};
    EXPECT_EQ(vyber_v_modeli(sel, true, zrk, &m), (BodPlochy{"v", 500, 130}));
    // Two holes within 0.05 mm: the later one wins.
    Hole near1, near2;
    near1.face = near2.face = "v";
    near1.x = 500.04, near1.y = 160;
    near2.x = 499.96, near2.y = 159.97;
    m.views[0].holes = {near1, near2};
    EXPECT_EQ(vyber_v_modeli(sel, true, zrk, &m), (BodPlochy{"v", 499.96, 159.97}));
}

Contour rect(const char* face, double x0, double x1, double w) {
    Contour c{"AK", face, {}};
    for (auto [x, y] : {std::pair{x0, 0.0}, {x1, 0.0}, {x1, w}, {x0, w}, {x0, 0.0}})
        c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}

FaceView view(const char* face, double L, double w) {
    FaceView v;
    v.face = face;
    v.width = w;
    v.outlines = {rect(face, 0, L, w)};
    return v;
}

Hole hole(double x, double d = 22) {
    Hole h;
    h.face = "v", h.x = x, h.y = 50, h.diameter = d;
    return h;
}

// A 12 m beam, holes only near its ends.
DrawingModel beam(double L = 12000) {
    DrawingModel m{L, "I"};
    m.views = {view("o", L, 100), view("v", L, 200), view("u", L, 100)};
    m.views[1].holes = {hole(100), hole(200), hole(L - 200), hole(L - 100)};
    return m;
}

const auto kZiadne = [](const QString&) { return std::vector<Ohyb>{}; };

TEST(Nc1Skratenie, LongBeamGetsOneBreak) {
    const DrawingModel m = beam();
    const Section sec{"poly", 100, 200};
    const Skratenie s = planuj_skratenie(&m, 800, 400, &sec, kZiadne);
    ASSERT_TRUE(s.skrat);
    ASSERT_EQ(s.zlomy.size(), 1u);
    EXPECT_DOUBLE_EQ(s.zlomy[0].first, 211);
    EXPECT_DOUBLE_EQ(s.zlomy[0].second, 11789);
    // At the height scale the drawn part, with the side view's room, fills
    // the width: 676 - (34 + 100 s + 40) with s = 154 / 400.
    const double scale = 154.0 / 400.0;
    const double avail = 800 - ML - MR - (BOK_MEDZERA + 100 * scale + 40);
    EXPECT_NEAR(fx(s.skrat, 12000) * scale, avail, 1e-9);
    // The hole groups keep their real spacing.
    EXPECT_DOUBLE_EQ(fx(s.skrat, 200) - fx(s.skrat, 100), 100);
    EXPECT_DOUBLE_EQ(fx(s.skrat, 11900) - fx(s.skrat, 11800), 100);
    // Segments follow one another without gaps, in real and drawn x.
    for (size_t i = 1; i < s.skrat->size(); ++i) {
        EXPECT_EQ((*s.skrat)[i].a, (*s.skrat)[i - 1].b);
        EXPECT_EQ((*s.skrat)[i].A, (*s.skrat)[i - 1].B);
    }
}

// The stretch table's bounds.
std::vector<double> hranice(const Skratenie& s) {
    std::vector<double> out;
    if (!s.skrat) return out;
    for (const Seg& g : *s.skrat) out.push_back(g.a);
    out.push_back(s.skrat->back().b);
    return out;
}

TEST(Nc1Skratenie, FeaturePositions) {
    DrawingModel m = beam();
    // 0.4 mm apart count as one (the first stays); up to 0.01 outside the
    // part counts, farther does not. Bend lines and shell holes count too,
    // a shell hole with its slot from end to end (9000 +- 7.5).
    m.views[1].outlines.push_back(rect("v", -0.01, 5000, 50));
    m.views[1].cutouts = {rect("v", 5000.4, 7000, 10), rect("v", 7000.6, 8000, 10)};
    m.views[0].plast_diery = {{.x = 9000, .d = 10, .ex = 5}};
    auto bends = [](const QString& face) {
        return face == "u" ? std::vector<Ohyb>{{"u", 3000, 0, 3000.3, 100, 90, 5}, {"u", 12000.02, 0, 12000.02, 100, 90, 5}}
                           : std::vector<Ohyb>{};
    };
    const Skratenie s = planuj_skratenie(&m, 800, 400, nullptr, bends);
    const std::vector<double> want{-0.01, 89, 111, 189, 211, 3000, 5000, 7000, 7000.6, 8000, 8992.5, 9007.5,
                                   11789, 11811, 11889, 11911, 12000};
    const std::vector<double> b = hranice(s);
    ASSERT_EQ(b.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(b[i], want[i], 1e-9) << i;
}

// A breakable stretch lies where no feature covers the part.
TEST(Nc1Skratenie, BreaksOnlyWhereNoFeatureCovers) {
    // A slot 300 long, a window, a notch at the start of the web, an arc in
    // the top flange's edge, a slot turned by 60 degrees.
    DrawingModel m = beam();
    Hole slot = hole(3000);
    slot.slot = true, slot.slot_dx = 300;
    Hole turned = hole(8000);
    turned.slot = true, turned.slot_dx = 400, turned.slot_angle = 60;
    m.views[1].holes.push_back(slot);
    m.views[1].holes.push_back(turned);
    Contour okno{"IK", "v", {{.x = 5000, .y = 50}, {.x = 6000, .y = 50}, {.x = 6000, .y = 150}, {.x = 5000, .y = 150}}};
    m.views[1].cutouts = {okno};
    m.views[1].outlines = {Contour{"AK", "v",
                                   {{.x = 0, .y = 0}, {.x = 12000, .y = 0}, {.x = 12000, .y = 200}, {.x = 0, .y = 200},
                                    {.x = 0, .y = 150}, {.x = 1500, .y = 150}, {.x = 1500, .y = 60}, {.x = 0, .y = 60}}}};
    m.views[0].outlines = {Contour{"AK", "o",
                                   {{.x = 0, .y = 0}, {.x = 12000, .y = 0}, {.x = 12000, .y = 100},
                                    {.x = 10000, .y = 100, .radius = 2000}, {.x = 9000, .y = 100}, {.x = 0, .y = 100}}}};
    const Skratenie s = planuj_skratenie(&m, 800, 400, nullptr, kZiadne);
    ASSERT_FALSE(s.zlomy.empty());
    const std::pair<double, double> kryte[] = {{0, 1500},          {89, 211},         {2989, 3311},
                                               {5000, 6000},       {7989, 8211},      {9000, 10000},
                                               {11789, 11911}};
    for (const auto& [a, b] : s.zlomy)
        for (const auto& [k0, k1] : kryte) EXPECT_TRUE(b <= k0 + 1e-9 || a >= k1 - 1e-9) << a << ".." << b;
    // Each feature keeps its true length in the drawing.
    EXPECT_NEAR(fx(s.skrat, 3311) - fx(s.skrat, 2989), 322, 1e-9);
    EXPECT_NEAR(fx(s.skrat, 6000) - fx(s.skrat, 5000), 1000, 1e-9);
    EXPECT_NEAR(fx(s.skrat, 1500) - fx(s.skrat, 0), 1500, 1e-9);
    EXPECT_NEAR(fx(s.skrat, 8211) - fx(s.skrat, 7989), 222, 1e-9);
}

// A straight stretch of the outline between two corners is no feature: a
// plate 6 m long whose width steps from 200 to 150 at x 3000 (holes of 22 at
// 50 and 5950) is broken on both sides of the step, as a plain plate would
// be. A notch in the edge (the width 150 only from 2000 to 4000) keeps its
// length unbroken.
TEST(Nc1Skratenie, AStepInTheWidthIsNoNotch) {
    auto plech = [](std::vector<std::pair<double, double>> body) {
        DrawingModel m{6000, "B"};
        FaceView v;
        v.face = "v";
        v.width = 200;
        Contour c{"AK", "v", {}};
        for (const auto& [x, y] : body) c.points.push_back(ContourPoint{.x = x, .y = y});
        v.outlines = {c};
        Hole a = hole(50), b = hole(5950);
        a.y = 100, b.y = 75;
        v.holes = {a, b};
        m.views = {v};
        return m;
    };
    const DrawingModel stupen = plech({{0, 0}, {6000, 0}, {6000, 150}, {3000, 150}, {3000, 200}, {0, 200}, {0, 0}});
    const Skratenie s = planuj_skratenie(&stupen, 1600, 1000, nullptr, kZiadne);
    EXPECT_EQ(s.zlomy, (std::vector<std::pair<double, double>>{{61, 3000}, {3000, 5939}}));
    // Each break ends at the step's corner: the step stays where it is.
    EXPECT_NEAR(fx(s.skrat, 3000) - fx(s.skrat, 2999.99), 0, 0.01);
    const DrawingModel zarez = plech({{0, 0}, {6000, 0}, {6000, 200}, {4000, 200}, {4000, 150}, {2000, 150},
                                      {2000, 200}, {0, 200}, {0, 0}});
    const Skratenie z = planuj_skratenie(&zarez, 1600, 1000, nullptr, kZiadne);
    ASSERT_FALSE(z.zlomy.empty());
    for (const auto& [a, b] : z.zlomy) EXPECT_TRUE(b <= 2000 || a >= 4000) << a << ".." << b;
    EXPECT_NEAR(fx(z.skrat, 4000) - fx(z.skrat, 2000), 2000, 1e-9);
}

// A part that its whole length shows at half the scale its height allows is
// not broken: the 135 mm angle with two holes 75 apart.
TEST(Nc1Skratenie, AShortPartIsNotBroken) {
    DrawingModel m{135, "L"};
    m.views = {view("v", 135, 100), view("u", 135, 100)};
    m.views[0].holes = {hole(30), hole(105)};
    const Section sec{"poly", 100, 100};
    for (const auto& [w, h] : {std::pair{1600.0, 1000.0}, {1000.0, 1000.0}, {700.0, 1000.0}, {400.0, 260.0}})
        EXPECT_EQ(planuj_skratenie(&m, w, h, &sec, kZiadne), Skratenie{}) << w << " x " << h;
}

TEST(Nc1Skratenie, NothingToShorten) {
    const DrawingModel m = beam();
    EXPECT_EQ(planuj_skratenie(nullptr, 800, 400, nullptr, kZiadne), Skratenie{});
    EXPECT_EQ(planuj_skratenie(&m, ML + MR + 40, 400, nullptr, kZiadne), Skratenie{});  // 40 px wide
    EXPECT_TRUE(planuj_skratenie(&m, ML + MR + 41, 400, nullptr, kZiadne).skrat);
    const DrawingModel dlhy = beam(60000);
    EXPECT_EQ(planuj_skratenie(&dlhy, 500, MT + MB + 3 * ROW + 2 * GAP + 20, nullptr, kZiadne), Skratenie{});
    EXPECT_TRUE(planuj_skratenie(&dlhy, 500, MT + MB + 3 * ROW + 2 * GAP + 21, nullptr, kZiadne).skrat);
    const DrawingModel short_part = beam(1000);
    EXPECT_EQ(planuj_skratenie(&short_part, 800, 400, nullptr, kZiadne), Skratenie{});
    DrawingModel empty{1000, "I"};
    EXPECT_EQ(planuj_skratenie(&empty, 800, 400, nullptr, kZiadne), Skratenie{});
    // Features so dense that no stretch exceeds 3 x 46 px.
    DrawingModel dense = beam();
    for (double x = 0; x < 12000; x += 300) dense.views[1].holes.push_back(hole(x, 1));
    const Skratenie d = planuj_skratenie(&dense, 800, 400, nullptr, kZiadne);
    EXPECT_FALSE(d.skrat);
    EXPECT_TRUE(d.zlomy.empty());
}

TEST(Nc1Skratenie, SideViewTakesItsRoomFirst) {
    // A plain part 4000 mm long at the height scale 0.385 gets a break that
    // leaves the views 676 px, and beside a side view 100 mm wide 563.5 px.
    DrawingModel m = beam(4000);
    const Skratenie bez = planuj_skratenie(&m, 800, 400, nullptr, kZiadne);
    ASSERT_TRUE(bez.skrat);
    EXPECT_NEAR(fx(bez.skrat, 4000) * 0.385, 676, 1e-9);
    const Section sec{"poly", 100, 200};
    const Skratenie s = planuj_skratenie(&m, 800, 400, &sec, kZiadne);
    ASSERT_TRUE(s.skrat);
    EXPECT_EQ(s.zlomy.size(), 1u);
    EXPECT_NEAR(fx(s.skrat, 4000) * 0.385, 563.5, 1e-9);
}

DrawingModel pointed() {
    DrawingModel m{100, "U"};
    FaceView v;
    v.face = "v";
    v.outlines = {Contour{"AK", "v", {{.x = 0, .y = 0}, {.x = 90, .y = 0}, {.x = 100, .y = 12}, {.x = 90, .y = 20},
                                      {.x = 0, .y = 20}, {.x = -50, .y = 5, .y_suffix = "w"}}}};
    m.views = {v};
    m.saw_ends = {*nc1::_saw_double_cut(v.outlines[0], true)};
    return m;
}

TEST(Nc1Pila, EndsModesAndTexts) {
    const DrawingModel m = pointed();
    EXPECT_TRUE(pila_konce(nullptr).empty());
    const DrawingModel none{100, "U"};
    EXPECT_TRUE(pila_konce(&none).empty());
    EXPECT_EQ(pila_konce(&m), (std::map<bool, int>{{true, 2}}));
    EXPECT_TRUE(aktivne_rezy(m, {0, 0}).empty());
    EXPECT_TRUE(aktivne_rezy(m, {1, 0}).empty());  // the start is not pointed
    EXPECT_TRUE(aktivne_rezy(m, {0, 3}).empty());
    EXPECT_TRUE(aktivne_rezy(m, {0, -1}).empty());
    const auto rezy = aktivne_rezy(m, {0, 2});
    ASSERT_EQ(rezy.size(), 1u);
    EXPECT_EQ(rezy[0].var, m.saw_ends[0].variants[1]);
    DrawingModel one = m;
    one.saw_ends[0].variants.pop_back();
    EXPECT_TRUE(aktivne_rezy(one, {0, 2}).empty());

    const SawVariant& main = m.saw_ends[0].variants[0];
    EXPECT_NEAR(uhol_rezu(main), 39.8055711, 1e-6);  // atan(16.667 / 20)
    EXPECT_EQ(text_uhla(main), QString::fromUtf8("39.8°"));
    SawVariant flat{{0, 5}, {10, 5}, {20, 5}, {20, 0}, 20};
    EXPECT_EQ(text_uhla(flat), QString::fromUtf8("90°"));
    EXPECT_EQ(text_odrezku(main), "16.7");
    EXPECT_EQ(text_odrezku(SawVariant{{}, {}, {0, 0}, {0.05, 0}, 0}), "");
    EXPECT_EQ(text_odrezku(SawVariant{{}, {}, {0, 0}, {0.06, 0}, 0}), "0.1");
    EXPECT_EQ(text_kusa(950.0), QString::fromUtf8("1. rez píly: 950 mm"));
    EXPECT_EQ(text_kusa(950.25), QString::fromUtf8("1. rez píly: 950.2 mm"));

    // The piece runs from the outline's start to the cut's reach; the relief
    // row does not count.
    EXPECT_EQ(rozsah_kusa(m.views[0], m.length, rezy), (std::pair<double, double>{0, 115}));
    const std::vector<PilaRez> both{{false, SawVariant{{}, {}, {}, {}, -66.5}}, {true, main}};
    const auto [x0, x1] = rozsah_kusa(m.views[0], m.length, both);
    EXPECT_EQ(x0, -66.5);
    EXPECT_NEAR(x1, 106.66666666666667, 1e-9);
    EXPECT_EQ(rozsah_kusa(FaceView{}, 777, {}), (std::pair<double, double>{0, 777}));
}

TEST(Nc1Bocny, SectionShownBesideTheViews) {
    DrawingModel m{1000, "I"};
    EXPECT_EQ(prierez(nullptr), nullptr);
    EXPECT_EQ(prierez(&m), nullptr);
    m.section = Section{"poly", 100, 200};
    EXPECT_EQ(prierez(&m), &*m.section);
    m.section->width = 0;
    EXPECT_EQ(prierez(&m), nullptr);
    m.section = Section{"poly", 10, 200};
    m.type_code = "B";
    EXPECT_EQ(prierez(&m), nullptr);
}

TEST(Nc1Bocny, BandOfADroppedFlange) {
    const struct {
        QSet<QString> removed;
        double tf, dno;
        std::optional<std::pair<double, double>> band;
    } cases[] = {
        {{"u"}, 10, 0, std::pair{10.3, 201.0}},
        {{"u"}, 10, 20, std::pair{20.3, 201.0}},
        {{"o"}, 10, 20, std::pair{-1.0, 189.7}},
        {{"o", "u"}, 10, 0, std::pair{10.3, 189.7}},
        {{}, 10, 0, std::nullopt},
        {{"u"}, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = pas_prierezu(c.removed, c.tf, c.dno, 200);
        ASSERT_EQ(got.has_value(), c.band.has_value());
        if (got) {
            EXPECT_NEAR(got->first, c.band->first, 1e-12);
            EXPECT_NEAR(got->second, c.band->second, 1e-12);
        }
    }
}

TEST(Nc1Bocny, TurnedSectionLacksTheSameFlange) {
    // An I-section whose bottom flange view was dropped: the flange at the
    // bottom of the screen is cut away, whichever side the part is seen from.
    const Section sec = *nc1::_section("I", [] {
        nc1::Header h;
        h.height = 200, h.width = 100, h.flange_thickness = 10, h.web_thickness = 6;
        return h;
    }());
    const double X0 = 500, bot = 300, sy = 0.5;
    const auto clip = orez_prierezu(sec, {"u"}, 10, 0, X0, bot, sy);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->bottom(), bot - sy * 10.3, 1e-9);
    EXPECT_NEAR(clip->top(), bot - sy * 201, 1e-9);
    EXPECT_NEAR(clip->left(), X0 - sy, 1e-9);
    EXPECT_NEAR(clip->right(), X0 + sy * 101, 1e-9);
    for (bool otoceny : {false, true}) {
        // The flange that stands at the bottom on screen lies outside, the
        // top flange inside.
        const Point2 bottom_flange = bod_prierezu(sec, otoceny, X0, bot, sy, 50, otoceny ? 195 : 5);
        const Point2 top_flange = bod_prierezu(sec, otoceny, X0, bot, sy, 50, otoceny ? 5 : 195);
        EXPECT_GT(bottom_flange.y, clip->bottom()) << otoceny;
        EXPECT_LT(top_flange.y, clip->bottom()) << otoceny;
        EXPECT_GT(top_flange.y, clip->top()) << otoceny;
    }
    // Turned, a channel's web stands on the right.
    const Section u{"poly", 75, 200};
    EXPECT_EQ(bod_prierezu(u, false, 0, 100, 1, 0, 0), (Point2{0, 100}));
    EXPECT_EQ(bod_prierezu(u, true, 0, 100, 1, 0, 0), (Point2{75, -100}));
}

TEST(Nc1Bocny, DimensionThresholds) {
    const Section sec{"poly", 40, 10};
    const BocneKoty k = bocne_koty(sec, false, 100, 200, 1.0, 37);
    EXPECT_EQ(k.x_l, 100);
    EXPECT_EQ(k.x_r, 140);
    EXPECT_EQ(k.y_t, 190);
    EXPECT_EQ(k.y_b, 200);
    EXPECT_FALSE(k.sirka);  // 37 + 4 > 40
    EXPECT_FALSE(k.vyska);  // 10 px high
    EXPECT_TRUE(bocne_koty(sec, false, 100, 200, 1.0, 36).sirka);
    EXPECT_TRUE(bocne_koty(Section{"poly", 40, 11}, false, 100, 200, 1.0, 36).vyska);
    const BocneKoty turned = bocne_koty(sec, true, 100, 200, 1.0, 36);
    EXPECT_EQ(turned.x_l, 100);  // the box stays where it is, dimensions right and below
    EXPECT_EQ(turned.y_b, 200);
}

}  // namespace

}  // namespace skratenie_test
