// Dimension planning of the NC1 drawing without a painter: which dimension
// points, chains, depths, angles, radii, heights and hole labels appear and
// where, for mappings and text widths given by the test (7 px per character,
// ascent 10, line height 13).

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/koty.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"

namespace koty_test {

using namespace viewer::nc1_kreslenie;

namespace {

using Nc1KotyDruh = Prvok::Druh;

using namespace Qt::StringLiterals;

const Pismo PISMO{[](const QString& t) { return 7 * static_cast<int>(t.size()); }, 10, 13};

struct Nc1KotyP {
    double x, y, r = 0.0;
    const char* ys = "";
};

Contour nc1_koty_obrys(const char* kind, std::initializer_list<Nc1KotyP> pts) {
    Contour c{QString::fromLatin1(kind), QStringLiteral("v"), {}};
    for (const Nc1KotyP& p : pts)
        c.points.push_back(ContourPoint{.x = p.x, .y = p.y, .radius = p.r, .y_suffix = QString::fromLatin1(p.ys)});
    return c;
}

FaceView pohlad(const char* face, double width, std::vector<Contour> outlines, std::vector<Contour> cutouts = {}) {
    FaceView v;
    v.face = QString::fromLatin1(face);
    v.width = width;
    v.outlines = std::move(outlines);
    v.cutouts = std::move(cutouts);
    return v;
}

Hole nc1_koty_diera(double x, double y, double d, const char* typ = "", double hlbka = 0.0) {
    return Hole{.face = "v", .x = x, .y = y, .diameter = d, .hole_type = QString::fromLatin1(typ), .depth = hlbka};
}

Hole oval(double x, double y, double d, double dx, double dy = 0.0) {
    Hole h = nc1_koty_diera(x, y, d);
    h.slot = true;
    h.slot_dx = dx;
    h.slot_dy = dy;
    return h;
}

MapaX linearna(double x0, double s) {
    return [x0, s](double x) { return x0 + s * x; };
}
// y up the screen from `bot`.
MapaY hore(double bot, double s) {
    return [bot, s](double y) { return bot - s * y; };
}

std::vector<Prvok> druhu(const Kresba& k, Nc1KotyDruh d) {
    std::vector<Prvok> out;
    for (const Prvok& p : k)
        if (p.druh == d) out.push_back(p);
    return out;
}

QStringList nc1_koty_texty(const Kresba& k) {
    QStringList out;
    for (const Prvok& p : k)
        if (p.druh == Nc1KotyDruh::Text || p.druh == Nc1KotyDruh::TextZvisly) out << p.text;
    return out;
}

const Prvok* text(const Kresba& k, const QString& t) {
    for (const Prvok& p : k)
        if ((p.druh == Nc1KotyDruh::Text || p.druh == Nc1KotyDruh::TextZvisly) && p.text == t) return &p;
    return nullptr;
}

bool ma_ciaru(const Kresba& k, QPointF a, QPointF b, double tol = 1e-6) {
    return std::any_of(k.begin(), k.end(), [&](const Prvok& p) {
        if (p.druh != Nc1KotyDruh::Ciara) return false;
        auto blizko = [&](QPointF u, QPointF w) { return std::hypot(u.x() - w.x(), u.y() - w.y()) < tol; };
        return (blizko(p.a, a) && blizko(p.b, b)) || (blizko(p.a, b) && blizko(p.b, a));
    });
}

// The pixel box filled just before the text t.
QRectF box_textu(const Kresba& k, const QString& t) {
    for (size_t i = 1; i < k.size(); ++i)
        if (k[i].druh == Nc1KotyDruh::Text && k[i].text == t && k[i - 1].druh == Nc1KotyDruh::Pozadie) return k[i - 1].r;
    return {};
}

TEST(Nc1Koty, DimensionPointsOfAView) {
    using Body = std::map<double, double>;
    const std::vector<Point2> zoseknuty{{0, 0}, {400, 0}, {400, 100}, {40, 100}, {0, 0}};
    const struct {
        const char* co;
        std::vector<Hole> holes;
        std::vector<ShellHole> plast;
        std::vector<Point2> vrcholy;
        std::vector<double> vnutorne;
        std::vector<Ohyb> ohyby;
        Body ocakavane;
    } pripady[] = {
        {"a hole and a corner 0.008 mm apart share one point, at the lower y",
         {nc1_koty_diera(100.004, 50, 10)}, {}, {{99.996, 20}}, {}, {}, {{0, 0}, {100, 20}, {400, 0}}},
        {"corners within 0.05 mm of an end are no points of their own",
         {}, {}, {{0.04, 5}, {399.96, 7}, {0.06, 9}}, {}, {}, {{0, 0}, {0.06, 9}, {400, 0}}},
        {"features beyond -0.01 .. L + 0.01 give no point",
         {nc1_koty_diera(-0.02, 10, 5), nc1_koty_diera(400.011, 10, 5), nc1_koty_diera(-0.01, 12, 5), nc1_koty_diera(400.01, 14, 5)}, {}, {}, {}, {},
         {{-0.01, 12}, {0, 0}, {400, 0}, {400.01, 14}}},
        {"a slot gives its start and its far end",
         {oval(200, 30, 18, 40)}, {}, {}, {}, {}, {{0, 0}, {200, 30}, {240, 30}, {400, 0}}},
        {"the inner corner of a skew cut is left out on a profile",
         {}, {}, zoseknuty, {40}, {}, {{0, 0}, {400, 0}}},
        {"and kept on a plate", {}, {}, zoseknuty, {}, {}, {{0, 0}, {40, 100}, {400, 0}}},
        {"bends across the part give a point at their lower end, slanting ones none",
         {}, {}, {}, {},
         {Ohyb{"v", 160, 200, 160, 0, 90, 10}, Ohyb{"v", 100, 0, 150, 200, 90, 10},
          Ohyb{"v", 250, 30, 250.005, 40, 45, 5}},
         {{0, 0}, {160, 0}, {250, 30}, {400, 0}}},
        {"shell holes of a tube's side view stand at y 0",
         {}, {ShellHole{120, 14.6, 16, 40, 5, true}}, {}, {}, {}, {{0, 0}, {120, 0}, {400, 0}}},
        {"corners whose hundredths lie closer than 0.01 share their lowest y",
         {}, {}, {{5.0, 80}, {5.01, 20}, {120.004, 50}, {119.996, 30}}, {}, {},
         {{0, 0}, {5, 20}, {5.01, 20}, {120, 30}, {400, 0}}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(body_kot(p.holes, p.plast, p.vrcholy, p.vnutorne, p.ohyby, 400), p.ocakavane) << p.co;
}

TEST(Nc1Koty, RunningNumbersNeedATextHeightOfRoom) {
    // Points every 5 px from 0 to 100 mm on the band's lower edge (y 0).
    std::map<double, double> body;
    for (int i = 0; i <= 20; ++i) body[5.0 * i] = 0.0;
    const MapaY ty = hore(100, 1);
    const Kresba k = koty_x(body, linearna(0, 1), ty, 100, 112, 100, false, PISMO, {0, 1000});
    // Every point but 0 has its extension line (from 2 px below the edge to
    // 6 px past the line) and tick; 0 has the origin circle.
    EXPECT_EQ(druhu(k, Nc1KotyDruh::Ciarka).size(), 20u);
    EXPECT_TRUE(ma_ciaru(k, {0, 112}, {100, 112}));
    EXPECT_TRUE(ma_ciaru(k, {35, 102}, {35, 118}));
    EXPECT_FALSE(ma_ciaru(k, {0, 102}, {0, 118}));
    const auto kruhy = druhu(k, Nc1KotyDruh::Kruh);
    ASSERT_EQ(kruhy.size(), 1u);
    EXPECT_EQ(kruhy[0].a, QPointF(0, 112));
    EXPECT_EQ(kruhy[0].polomer, 3.0);
    // A number needs 13 px to the last one and to the end; the ends always
    // get theirs.
    EXPECT_EQ(nc1_koty_texty(k), (QStringList{"0", "15", "30", "45", "60", "75", "100"}));
    for (const Prvok& p : druhu(k, Nc1KotyDruh::TextZvisly)) EXPECT_EQ(p.a.y(), 112);
    // Zoomed in until the points are 13 px apart, every number shows.
    EXPECT_EQ(nc1_koty_texty(koty_x(body, linearna(0, 2.6), ty, 100, 112, 100, false, PISMO, {0, 1000})).size(), 21u);

    // A feature above the edge starts its extension line 3 px below itself.
    const Kresba k2 = koty_x({{0, 0}, {50, 40}, {100, 0}}, linearna(0, 1), ty, 100, 112, 100, false, PISMO, {0, 1000});
    EXPECT_TRUE(ma_ciaru(k2, {50, 63}, {50, 118}));
}

TEST(Nc1Koty, ChainNumbersAlternateAboveAndBelow) {
    const Pismo siroke{[](const QString&) { return 20; }, 10, 13};
    const MapaY ty = hore(100, 1);
    struct Cislo {
        QString t;
        QPointF bod;
    };
    auto cisla = [&](const std::map<double, double>& body) {
        std::vector<Cislo> out;
        for (const Prvok& p : koty_x(body, linearna(0, 1), ty, 100, 112, 200, true, siroke, {0, 1000}))
            if (p.druh == Nc1KotyDruh::Text) out.push_back({p.text, p.a});
        return out;
    };
    // Middles at 100, 115, 130: above, below, above again.
    auto c = cisla({{90, 0}, {110, 0}, {120, 0}, {140, 0}});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].t, "20");
    EXPECT_EQ(c[0].bod, QPointF(90, 109));
    EXPECT_EQ(c[1].t, "10");
    EXPECT_EQ(c[1].bod, QPointF(105, 125));
    EXPECT_EQ(c[2].bod, QPointF(120, 109));
    // Middles at 100, 110, 120: the third fits on neither side.
    c = cisla({{95, 0}, {105, 0}, {115, 0}, {125, 0}});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].bod, QPointF(90, 109));
    EXPECT_EQ(c[1].bod, QPointF(100, 125));
    // Segment lengths at two decimals; every point, 0 included, has its
    // tick in chain mode and there is no origin circle.
    const Kresba k = koty_x({{0, 0}, {37.504, 0}, {200, 0}}, linearna(0, 1), ty, 100, 112, 200, true, PISMO, {0, 1000});
    EXPECT_EQ(nc1_koty_texty(k), (QStringList{"37.5", "162.5"}));
    EXPECT_EQ(druhu(k, Nc1KotyDruh::Ciarka).size(), 3u);
    EXPECT_TRUE(druhu(k, Nc1KotyDruh::Kruh).empty());
}

TEST(Nc1Koty, NumbersFollowTheVisiblePieceOfALongSegment) {
    const struct {
        double xa, xb, w, stred;
    } pripady[] = {
        {-2000, 900, 20, 454},  // cut at the window's left: (8 + 900) / 2
        {100, 900, 20, 500},    // wholly inside
        {-2000, 20, 20, -990},  // visible piece 12 px: too narrow for 20 + 4
        {500, 3000, 100, 746},  // cut at the right: (500 + 992) / 2
    };
    for (const auto& p : pripady) EXPECT_EQ(stred_vidno({0, 1000}, p.xa, p.xb, p.w), p.stred) << p.xa;
}

TEST(Nc1Koty, WidthOfAViewWithoutHoles) {
    Header h;
    h.height = 200;
    h.width = 100;
    FaceView web = pohlad("v", 200, {});
    FaceView flange = pohlad("o", 100.02, {});
    const struct {
        std::optional<Header> hdr;
        const char* kod;
        const FaceView* v;
        double wd;
    } pripady[] = {
        {h, "I", &web, 200},          // the drawn face is not wider than the header
        {h, "I", &flange, 100},       // a flange drawn wider takes the header's width
        {h, "B", &flange, 100.02},    // plates, tubes and bars take the view
        {h, "RO", &flange, 100.02},
        {h, "RU", &flange, 100.02},
        {std::nullopt, "I", &flange, 100.02},
    };
    for (const auto& p : pripady) EXPECT_EQ(sirka_na_kotu(p.hdr, p.kod, *p.v), p.wd) << p.kod;

    // 14 px left of the part's start, extension lines to 3 px short of it,
    // the number 6 px left of the line, 4 px below the middle.
    const Kresba k = sirka_pohladu(200, 200, linearna(100, 1), hore(300, 1), PISMO);
    EXPECT_TRUE(ma_ciaru(k, {86, 300}, {86, 100}));
    EXPECT_TRUE(ma_ciaru(k, {80, 300}, {97, 300}));
    EXPECT_TRUE(ma_ciaru(k, {80, 100}, {97, 100}));
    ASSERT_TRUE(text(k, "200"));
    EXPECT_EQ(text(k, "200")->a, QPointF(59, 204));
    EXPECT_EQ(box_textu(k, "200"), QRectF(57, 194, 25, 13));
    // Lower than 11 px on the screen: none.
    EXPECT_FALSE(sirka_pohladu(10, 10, linearna(100, 1), hore(300, 1.1), PISMO).empty());
    EXPECT_TRUE(sirka_pohladu(10, 10, linearna(100, 1), hore(300, 1.09), PISMO).empty());
}

TEST(Nc1Koty, HoleColumns) {
    const struct {
        std::vector<Hole> holes;
        double sy;
        std::vector<StlpecDier> stlpce;
    } pripady[] = {
        {{nc1_koty_diera(100, 50, 20), nc1_koty_diera(100.5, 20, 10)}, 1, {{100, {50, 20}, 10}}},
        {{nc1_koty_diera(100, 50, 20), nc1_koty_diera(100.51, 20, 10)}, 1, {{100, {50}, 10}, {100.51, {20}, 5}}},
        // Always against the column's first hole.
        {{nc1_koty_diera(100.8, 5, 4), nc1_koty_diera(100.4, 7, 4), nc1_koty_diera(100, 9, 4)}, 1, {{100, {9, 7}, 3}, {100.8, {5}, 3}}},
        // A hole of 1 mm at 2 px/mm: radius 3 px, not 1.
        {{nc1_koty_diera(10, 5, 1)}, 2, {{10, {5}, 3}}},
        // Sorted by x, then y; the largest radius counts.
        {{nc1_koty_diera(10, 80, 22), nc1_koty_diera(10, 20, 18)}, 2, {{10, {20, 80}, 22}}},
        {{}, 1, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(stlpce_dier(p.holes, p.sy), p.stlpce);
}

// A plate 1000 x 200 (or sloping to `vpravo` at x 1000), drawn at 1 px/mm
// with x 0 at screen x 100 and y 0 at screen y 300.
FaceView doska(double vpravo = 200) {
    return pohlad("v", 200, {nc1_koty_obrys("AK", {{0, 0}, {1000, 0}, {1000, vpravo}, {0, 200}})});
}

TEST(Nc1Koty, YChainOfOneHole) {
    const FaceView v = doska();
    std::vector<double> ciary;
    const Kresba k = koty_y(v, linearna(100, 1), hore(300, 1), 1, PISMO, {nc1_koty_diera(300, 50, 20)}, {0, 2000}, &ciary);
    // Left of the column: line at X - r - 8, from the lower to the upper edge.
    EXPECT_EQ(ciary, (std::vector<double>{382}));
    EXPECT_TRUE(ma_ciaru(k, {382, 300}, {382, 100}));
    // Edge stations reach 3 px short of the column's axis, the hole's station
    // 1 px short of its rim; all start 6 px beyond the line.
    EXPECT_TRUE(ma_ciaru(k, {376, 300}, {397, 300}));
    EXPECT_TRUE(ma_ciaru(k, {376, 250}, {389, 250}));
    EXPECT_TRUE(ma_ciaru(k, {376, 100}, {397, 100}));
    EXPECT_EQ(druhu(k, Nc1KotyDruh::Ciarka).size(), 3u);
    // Numbers right-aligned 6 px left of the line, 4 px below the middle of
    // their segment, over their boxes, after every line.
    EXPECT_EQ(nc1_koty_texty(k), (QStringList{"50", "150"}));
    EXPECT_EQ(text(k, "50")->a, QPointF(362, 279));
    EXPECT_EQ(box_textu(k, "50"), QRectF(360, 269, 18, 13));
    EXPECT_EQ(text(k, "150")->a, QPointF(355, 179));
    EXPECT_EQ(k.back().druh, Nc1KotyDruh::Text);
}

TEST(Nc1Koty, YChainStations) {
    const struct {
        const char* co;
        std::vector<Hole> holes;
        FaceView v;
        QStringList cisla;
        double dolna;  // where the lower station's extension line ends, from the column's axis
    } pripady[] = {
        {"holes 0.04 mm apart in y are one station", {nc1_koty_diera(300, 50, 20), nc1_koty_diera(300.2, 50.04, 20)}, doska(),
         {"50", "150"}, -3},
        {"a hole 0.03 mm above the edge makes the edge a hole station", {nc1_koty_diera(300, 50, 20), nc1_koty_diera(300.3, 0.03, 20)},
         doska(), {"50", "150"}, -11},
        {"a hole 0.03 mm below the upper edge keeps its own station", {nc1_koty_diera(300, 50, 20), nc1_koty_diera(300, 199.97, 20)},
         doska(), {"50", "149.97"}, -3},
        {"under a sloping edge the chain ends at the outline", {nc1_koty_diera(500, 50, 20)}, doska(100), {"50", "100"}, -3},
        {"beside the outline the chain runs from 0 to the view's width", {nc1_koty_diera(1200, 50, 20)}, doska(), {"50", "150"},
         -3},
        {"segments shorter than 11 px carry no number, their ticks stay",
         {nc1_koty_diera(300, 50, 20), nc1_koty_diera(300, 60.5, 20), nc1_koty_diera(300, 71, 20)}, doska(), {"50", "129"}, -3},
    };
    for (const auto& p : pripady) {
        const Kresba k = koty_y(p.v, linearna(100, 1), hore(300, 1), 1, PISMO, p.holes, {0, 2000});
        EXPECT_EQ(nc1_koty_texty(k), p.cisla) << p.co;
        const double X = 100 + p.holes.front().x;
        EXPECT_TRUE(ma_ciaru(k, {X - 24, 300}, {X + p.dolna, 300})) << p.co;
    }
    const Kresba k = koty_y(doska(100), linearna(100, 1), hore(300, 1), 1, PISMO, {nc1_koty_diera(500, 50, 20)}, {0, 2000});
    EXPECT_TRUE(ma_ciaru(k, {582, 300}, {582, 150}));
    EXPECT_EQ(druhu(koty_y(doska(), linearna(100, 1), hore(300, 1), 1, PISMO,
                           {nc1_koty_diera(300, 50, 20), nc1_koty_diera(300, 60.5, 20), nc1_koty_diera(300, 71, 20)}, {0, 2000}),
                    Nc1KotyDruh::Ciarka)
                  .size(),
              5u);
}

// A slot at (100, 100), 40 long, turned by 30 degrees: its far end lies at
// (134.64, 120), its middle at (117.32, 110); it is dimensioned there, never
// at x 140 as if it were not turned.
TEST(Nc1Koty, TurnedSlotsAreDimensionedAsTurned) {
    Hole otoceny = oval(100, 100, 18, 40);
    otoceny.slot_angle = 30;
    const double bx = 100 + 40 * std::cos(std::numbers::pi / 6), by = 120;
    const TvarDiery t = tvar_diery(otoceny);
    const struct {
        const char* co;
        Point2 got, want;
    } body[] = {
        {"NC1 position", t.a, {100, 100}},
        {"far end", t.b, {bx, by}},
        {"middle", t.stred, {(100 + bx) / 2, 110}},
        {"x extent", {t.x_od(), t.x_do()}, {91, bx + 9}},
    };
    for (const auto& b : body) {
        EXPECT_NEAR(b.got.x, b.want.x, 1e-9) << b.co;
        EXPECT_NEAR(b.got.y, b.want.y, 1e-9) << b.co;
    }
    // The X row: the NC1 position and the far end, 134.64, not 140.
    const std::map<double, double> x = body_kot({otoceny}, {}, {}, {}, {}, 400);
    EXPECT_EQ(x, (std::map<double, double>{{0, 0}, {100, 100}, {134.64, 120}, {400, 0}}));
    // The Y chains: one through the NC1 position, one through the far end.
    const FaceView v = doska();
    const Kresba k = koty_y(v, linearna(100, 1), hore(300, 1), 1, PISMO, {otoceny}, {0, 2000});
    EXPECT_EQ(nc1_koty_texty(k), (QStringList{"100", "100", "120", "80"}));
    // The group label beside the far end's rim.
    const Kresba l = popisy_dier({otoceny}, linearna(100, 1), hore(300, 1), 1, PISMO);
    EXPECT_EQ(text(l, u"Ø18  ovál +40"_s)->a, QPointF(100 + bx + 9 + 3, 300 - 120 - 9 - 2));
}

TEST(Nc1Koty, YChainsEndOnTheArcItself) {
    // The round flange P2663 (R 275): the chains end where the column's line
    // meets the true circle, not its drawn polygon (141.26 / 92.35 / 370.53
    // before).
    const FaceView v = pohlad("v", 550, {nc1_koty_obrys("AK", {{0, 275, 275}, {550, 275, 275}, {0, 275}})});
    const struct {
        Hole h;
        QStringList cisla;
    } pripady[] = {
        {nc1_koty_diera(45, 275, 33), {"150.75", "150.75"}},
        {nc1_koty_diera(135.9, 135.91, 18), {"98.14", "376.32"}},
        {nc1_koty_diera(505, 275, 33), {"150.75", "150.75"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(nc1_koty_texty(koty_y(v, linearna(100, 1), hore(700, 1), 1, PISMO, {p.h}, {0, 2000})), p.cisla) << p.h.x;
}

TEST(Nc1Koty, YChainPlacement) {
    const FaceView v = doska();
    auto retaze = [&](const std::vector<Hole>& holes, std::pair<double, double> okraj = {0, 2000}) {
        std::vector<double> ciary;
        koty_y(v, linearna(100, 1), hore(300, 1), 1, PISMO, holes, okraj, &ciary);
        return ciary;
    };
    // The same stations again: drawn 250 px or more from the last chain's
    // line, skipped at 249.
    EXPECT_EQ(retaze({nc1_koty_diera(300, 50, 20), nc1_koty_diera(550, 50, 20)}), (std::vector<double>{382, 632}));
    EXPECT_EQ(retaze({nc1_koty_diera(300, 50, 20), nc1_koty_diera(549, 50, 20)}), (std::vector<double>{382}));
    // Compared with the last chain drawn, never with a skipped column.
    EXPECT_EQ(retaze({nc1_koty_diera(300, 50, 20), nc1_koty_diera(549, 50, 20), nc1_koty_diera(640, 50, 20)}),
              (std::vector<double>{382, 722}));
    // A column without any number (all segments 10 px) draws nothing, yet
    // its holes stay clear: the next chain stands left of its column while
    // its numbers clear them, and goes to the column's right side where they
    // would cover them.
    std::vector<Hole> husto;
    for (int i = 1; i < 20; ++i) husto.push_back(nc1_koty_diera(300, 10.0 * i, 20));
    auto s_dalsou = [&](double x) {
        std::vector<Hole> h = husto;
        h.push_back(nc1_koty_diera(x, 50, 20));
        return retaze(h);
    };
    EXPECT_EQ(s_dalsou(359), (std::vector<double>{441}));
    EXPECT_EQ(s_dalsou(345), (std::vector<double>{463}));
    // By the left edge the numbers do not fit on the left: the chain goes to
    // the right, numbers 6 px right of its line; the next chain clears its
    // numbers.
    std::vector<double> ciary;
    const Kresba k = koty_y(v, linearna(100, 1), hore(300, 1), 1, PISMO, {nc1_koty_diera(-60, 50, 20)}, {0, 2000}, &ciary);
    EXPECT_EQ(ciary, (std::vector<double>{58}));
    EXPECT_EQ(text(k, "150")->a.x(), 64);
    EXPECT_TRUE(ma_ciaru(k, {64, 300}, {43, 300}));
    EXPECT_TRUE(ma_ciaru(k, {64, 250}, {51, 250}));
    EXPECT_EQ(retaze({nc1_koty_diera(-60, 50, 20), nc1_koty_diera(34, 30, 20)}), (std::vector<double>{58, 116}));
    // A chain whose line would lie outside the window is not drawn.
    EXPECT_TRUE(retaze({nc1_koty_diera(300, 50, 20)}, {500, 2000}).empty());
    EXPECT_TRUE(retaze({nc1_koty_diera(300, 50, 20)}, {0, 380}).empty());
}

// The boxes of a plan's numbers (a background, then its text).
std::vector<QRectF> boxy_cisel(const Kresba& k) {
    std::vector<QRectF> out;
    for (size_t i = 1; i < k.size(); ++i)
        if (k[i].druh == Nc1KotyDruh::Text && k[i - 1].druh == Nc1KotyDruh::Pozadie) out.push_back(k[i - 1].r);
    return out;
}

// Every hole gets its position across the face, wherever its column's band
// is taken: the round flange P2663 (R 275, a cut-out of 300 in the middle,
// holes at x 45, 135.9, 160, 390, 505) at the scales of a fitted drawing and
// closer, and holes in columns closer than their chains are wide.
TEST(Nc1Koty, EveryHoleGetsItsChain) {
    const FaceView kruh = pohlad("v", 550, {nc1_koty_obrys("AK", {{0, 275, 275}, {550, 275, 275}, {0, 275}})},
                                 {nc1_koty_obrys("IK", {{125, 275, -150}, {425, 275, -150}, {125, 275}})});
    std::vector<Hole> p2663{nc1_koty_diera(45, 275, 33),     nc1_koty_diera(135.9, 135.91, 18), nc1_koty_diera(160, 75.81, 33),
                            nc1_koty_diera(160, 474.19, 33), nc1_koty_diera(390, 75.81, 33),    nc1_koty_diera(390, 474.19, 33),
                            nc1_koty_diera(505, 275, 33)};
    p2663.push_back(DieraIK("v", 275, 275, 300));
    std::vector<Hole> tesne;
    for (int i = 0; i < 6; ++i) tesne.push_back(nc1_koty_diera(100 + 12.0 * i, 30 + 25.0 * i, 10));
    const struct {
        const char* co;
        const FaceView* v;
        std::vector<Hole> holes;
        double s;
    } pripady[] = {
        {"P2663 fitted", &kruh, p2663, 1.42}, {"P2663 at 1 px/mm", &kruh, p2663, 1.0},
        {"P2663 at 3 px/mm", &kruh, p2663, 3.0}, {"close columns", &kruh, tesne, 1.5},
    };
    for (const auto& p : pripady) {
        std::vector<Point2> kotovane;
        std::vector<double> ciary;
        const MapaX tx = linearna(100, p.s);
        const MapaY ty = hore(100 + 550 * p.s, p.s);
        const Kresba k = koty_y(*p.v, tx, ty, p.s, PISMO, p.holes, {0, 100 + 650 * p.s}, &ciary, nullptr, &kotovane);
        for (const Hole& h : p.holes)
            EXPECT_TRUE(std::any_of(kotovane.begin(), kotovane.end(), [&](const Point2& q) {
                return std::fabs(q.x - h.x) <= 0.5 && std::fabs(q.y - h.y) < 1e-9;
            })) << p.co << ": hole at " << h.x << ", " << h.y;
        // No two numbers overlap, and no number covers a hole other than a
        // large cut-out's inside.
        const std::vector<QRectF> boxy = boxy_cisel(k);
        for (size_t i = 0; i < boxy.size(); ++i)
            for (size_t j = i + 1; j < boxy.size(); ++j) EXPECT_FALSE(boxy[i].intersects(boxy[j])) << p.co;
        for (const QRectF& b : boxy)
            for (const Hole& h : p.holes) {
                if (h.diameter > 100) continue;
                const QPointF c(tx(h.x), ty(h.y));
                const double r = std::max(3.0, p.s * h.diameter / 2);
                const double dx = std::clamp(c.x(), b.left(), b.right()) - c.x();
                const double dy = std::clamp(c.y(), b.top(), b.bottom()) - c.y();
                EXPECT_GE(std::hypot(dx, dy), r) << p.co << ": a number on the hole at " << h.x << ", " << h.y;
            }
    }
}

TEST(Nc1Koty, CutOutDepths) {
    Header h;
    h.height = 200;
    h.width = 100;
    // A flange (nominal width 100) with a notch 20 deep into its edge y 0 at
    // x 1086 .. 1146, drawn at 0.5 px/mm along and 1 px/mm across.
    auto priruba = [](double hlbka, double r = 0.0) {
        return pohlad("u", 100, {nc1_koty_obrys("AK", {{0, 0}, {1086, 0}, {1086, hlbka, r}, {1146, hlbka, r}, {1146, 0},
                                              {2000, 0}, {2000, 100}, {0, 100}})});
    };
    const MapaX tx = linearna(0, 0.5);
    const MapaY ty = hore(300, 1);
    const Kresba k = koty_vyrezov(priruba(20), menovita_sirka(h, priruba(20)), tx, ty, PISMO);
    // One level, at its leftmost corner, 10 px left of it, from the edge up.
    EXPECT_EQ(nc1_koty_texty(k), QStringList{"20"});
    EXPECT_TRUE(ma_ciaru(k, {533, 300}, {533, 280}));
    EXPECT_TRUE(ma_ciaru(k, {540, 300}, {527, 300}));
    EXPECT_TRUE(ma_ciaru(k, {540, 280}, {527, 280}));
    EXPECT_EQ(box_textu(k, "20"), QRectF(513, 284, 16, 13));
    EXPECT_EQ(text(k, "20")->a, QPointF(514, 294));

    const struct {
        const char* co;
        FaceView v;
        double sy;
        QStringList cisla;
    } pripady[] = {
        {"rounded inner corners are no cut-out", priruba(20, 5), 1, {}},
        {"a vertex 0.05 mm inside the wall is none", priruba(0.05), 300, {}},
        {"0.06 mm is", priruba(0.06), 300, {"0.06"}},
        {"half the wall is measured from y 0", priruba(50), 1, {"50"}},
        {"deeper than half from the far edge", priruba(70), 1, {"30"}},
        {"shorter than 11 px on the screen: none", priruba(10.9), 1, {}},
        {"11 px: drawn", priruba(11), 1, {"11"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(nc1_koty_texty(koty_vyrezov(p.v, 100, tx, hore(300, p.sy), PISMO)), p.cisla) << p.co;

    // The nominal width: the header's flange width or height, else the view's.
    FaceView v = priruba(20);
    EXPECT_EQ(menovita_sirka(std::nullopt, v), 100);
    v.width = 96;
    EXPECT_EQ(menovita_sirka(std::nullopt, v), 96);
    EXPECT_EQ(menovita_sirka(h, v), 100);
    v.face = "v";
    EXPECT_EQ(menovita_sirka(h, v), 200);
    h.height = 0;
    EXPECT_EQ(menovita_sirka(h, v), 96);

    // Fourteen levels: the twelve leftmost count.
    std::initializer_list<Nc1KotyP> zuby{{0, 0},       {2000, 0},     {2000, 100},  {1900, 30},   {1800, 31},
                                  {1700, 32},   {1600, 33},    {1500, 34},   {1400, 35},   {1300, 36},
                                  {1200, 37},   {1100, 38},    {1000, 39},   {900, 40},    {800, 41},
                                  {700, 42},    {0, 100}};
    QStringList dvanast;
    for (int i = 42; i >= 31; --i) dvanast << QString::number(i);
    EXPECT_EQ(nc1_koty_texty(koty_vyrezov(pohlad("u", 100, {nc1_koty_obrys("AK", zuby)}), 100, tx, ty, PISMO)), dvanast);
    // A label that would overlap the one of a level further left is dropped
    // with its lines.
    const Kresba blizko = koty_vyrezov(
        pohlad("u", 100, {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {1010, 40}, {1000, 30}, {0, 100}})}), 100, tx,
        ty, PISMO);
    EXPECT_EQ(nc1_koty_texty(blizko), QStringList{"30"});
    EXPECT_EQ(druhu(blizko, Nc1KotyDruh::Ciara).size(), 3u);
    // No outline: nothing.
    EXPECT_TRUE(koty_vyrezov(pohlad("u", 100, {}), 100, tx, ty, PISMO).empty());

    // A plate's outline steps have their depths as a section's notches: a
    // notch down from the top edge (200) to 120 with R13 corners (the floor
    // from 313 to 387) reads 80 from the top, at the floor's left end; the
    // width stepping from 200 to 150 at x 3000 reads 50; a skew end cut's
    // corners have their angle and no depth; a plate's holes none either.
    const struct {
        const char* co;
        std::initializer_list<Nc1KotyP> obrys;
        QStringList cisla;
    } plechy[] = {
        {"a notch with rounded corners",
         {{0, 0}, {600, 0}, {600, 200}, {400, 200}, {400, 133, -13}, {387, 120}, {313, 120, -13}, {300, 133}, {300, 200}, {0, 200}},
         {"80"}},
        {"a step of the width", {{0, 0}, {6000, 0}, {6000, 150}, {3000, 150}, {3000, 200}, {0, 200}}, {"50"}},
        {"a skew cut at the start", {{0, 0}, {400, 0}, {400, 200}, {40, 200}, {0, 160}}, {}},
    };
    for (const auto& p : plechy) {
        const FaceView v = pohlad("v", 200, {nc1_koty_obrys("AK", p.obrys)});
        EXPECT_EQ(nc1_koty_texty(koty_vyrezov(v, 200, tx, ty, PISMO, nullptr, true)), p.cisla) << p.co;
    }
    const Kresba zarez = koty_vyrezov(pohlad("v", 200, {nc1_koty_obrys("AK", plechy[0].obrys)}), 200, tx, ty, PISMO,
                                      nullptr, true);
    // From the top edge (y 200, screen 100) down to the floor (screen 180),
    // 10 px left of the floor's start (x 313, screen 156.5).
    EXPECT_TRUE(ma_ciaru(zarez, {146.5, 100}, {146.5, 180}));
    // As a section's, the rounded notch has none.
    EXPECT_TRUE(nc1_koty_texty(koty_vyrezov(pohlad("v", 200, {nc1_koty_obrys("AK", plechy[0].obrys)}), 200, tx, ty,
                                            PISMO))
                    .isEmpty());
}

TEST(Nc1Koty, SkewEndCuts) {
    using Rezy = std::vector<SikmyRez>;
    auto bod = [](double x, double y, double r = 0.0) { return ContourPoint{.x = x, .y = y, .radius = r}; };
    const struct {
        const char* co;
        std::vector<Contour> obrysy;
        Rezy rezy;
    } pripady[] = {
        {"square ends", {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {0, 100}})}, {}},
        {"a start cut", {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100}})}, {{bod(0, 0), bod(40, 100), -1}}},
        {"an end cut", {nc1_koty_obrys("AK", {{0, 0}, {1960, 0}, {2000, 100}, {0, 100}})},
         {{bod(2000, 100), bod(1960, 0), 1}}},
        {"an arc is no cut", {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100, 5}})}, {}},
        {"an edge from end to end is one start cut", {nc1_koty_obrys("AK", {{0, 0}, {1000, 100}, {0, 100}})},
         {{bod(0, 0), bod(1000, 100), -1}}},
        {"the same edge in two outlines once",
         {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100}}), nc1_koty_obrys("AK", {{0.002, 0.001}, {2000, 0}, {2000, 100}, {40.001, 100}})},
         {{bod(0, 0), bod(40, 100), -1}}},
        {"edges within 0.05 mm of an axis", {nc1_koty_obrys("AK", {{0, 0}, {2000, 0}, {2000, 100}, {0.04, 100}})}, {}},
        {"no points", {Contour{}}, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(sikme_rezy(pohlad("v", 100, p.obrysy)), p.rezy) << p.co;
}

TEST(Nc1Koty, CutAnglesAndOffsets) {
    // A band 100 mm high from screen y 200 to 300, 1 px/mm, x 0 at 100; the
    // X row at 312.
    auto uhly = [](std::initializer_list<Nc1KotyP> body, bool plech, double sx = 1, bool pri_boku = false) {
        return uhly_rezov(pohlad("v", 100, {nc1_koty_obrys("AK", body)}), linearna(100, sx), hore(300, 1), PISMO, plech, 200,
                          300, 312, pri_boku);
    };
    // A profile's start cut from (0, 0) to (40, 100).
    Kresba k = uhly({{0, 0}, {2000, 0}, {2000, 100}, {40, 100}}, false);
    EXPECT_EQ(nc1_koty_texty(k), (QStringList{u"21.80°"_s, "40"}));
    // The reference line up from the outer corner (the inner one lies higher
    // on the screen), R 18 + 4 long; the arc from it to the edge.
    EXPECT_TRUE(ma_ciaru(k, {100, 300}, {100, 278}));
    const auto obluky = druhu(k, Nc1KotyDruh::Obluk);
    ASSERT_EQ(obluky.size(), 1u);
    EXPECT_EQ(obluky[0].r, QRectF(82, 282, 36, 36));
    EXPECT_EQ(obluky[0].zaciatok16, 1440);
    EXPECT_EQ(obluky[0].rozpatie16, -348);
    // Two arrowheads at the arc's ends, pointing away from each other.
    const auto sipky = druhu(k, Nc1KotyDruh::Sipka);
    ASSERT_EQ(sipky.size(), 2u);
    EXPECT_EQ(sipky[0].a, QPointF(100, 282));
    EXPECT_EQ(sipky[0].b, QPointF(-1, 0));
    const double d = std::hypot(40.0, 100.0);
    EXPECT_NEAR(sipky[1].a.x(), 100 + 18 * 40 / d, 1e-9);
    EXPECT_NEAR(sipky[1].b.x(), 100 / d, 1e-9);
    EXPECT_NEAR(sipky[1].b.y(), 40 / d, 1e-9);
    // The angle left of a start cut's corner, hanging below the lower edge.
    EXPECT_EQ(text(k, u"21.80°"_s)->a, QPointF(49, 312));
    EXPECT_EQ(box_textu(k, u"21.80°"_s), QRectF(48, 302, 44, 13));
    // The offset above the view (the inner corner lies higher), centred.
    EXPECT_TRUE(ma_ciaru(k, {100, 297}, {100, 187}));
    EXPECT_TRUE(ma_ciaru(k, {140, 197}, {140, 187}));
    EXPECT_TRUE(ma_ciaru(k, {100, 193}, {140, 193}));
    EXPECT_EQ(text(k, "40")->a, QPointF(113, 190));

    const struct {
        const char* co;
        std::initializer_list<Nc1KotyP> body;
        bool plech;
        double sx;
        QStringList cisla;
    } pripady[] = {
        {"a plate's cut: no offset", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100}}, true, 1, {u"21.80°"_s}},
        {"a profile is measured from the perpendicular", {{0, 80}, {0, 0}, {2000, 0}, {2000, 100}, {100, 100}}, false,
         1, {u"78.69°"_s, "100"}},
        {"a plate from the nearer axis", {{0, 80}, {0, 0}, {2000, 0}, {2000, 100}, {100, 100}}, true, 1,
         {u"11.31°"_s}},
        {"a plate at 45 degrees from the vertical", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100}, {0, 60}}, true, 1,
         {u"45.00°"_s}},
        {"an edge shorter than 10 px: nothing", {{0, 0}, {2000, 0}, {2000, 9}, {4, 9}}, false, 1, {}},
        {"an offset narrower than 3 px keeps its angle", {{0, 0}, {2000, 0}, {2000, 100}, {40, 100}}, false, 0.05,
         {u"21.80°"_s}},
        {"a cut of 0.1 degree draws nothing", {{0, 0}, {2000, 0}, {2000, 100}, {0.17, 100}}, false, 1, {}},
    };
    for (const auto& p : pripady) EXPECT_EQ(nc1_koty_texty(uhly(p.body, p.plech, p.sx)), p.cisla) << p.co;

    // An end cut whose inner corner lies lower: the offset under the view on
    // the X row, beside the inner extension line; the angle right of the
    // corner, over the upper edge.
    k = uhly({{0, 0}, {1960, 0}, {2000, 100}, {0, 100}}, false);
    EXPECT_EQ(text(k, u"21.80°"_s)->a, QPointF(2109, 197));
    EXPECT_TRUE(ma_ciaru(k, {2060, 303}, {2060, 318}));
    EXPECT_TRUE(ma_ciaru(k, {2100, 203}, {2100, 318}));
    EXPECT_EQ(text(k, "40")->a, QPointF(2060 - 4 - 14, 324));
    // Beside the side view an end cut with its corner on the lower edge has
    // its angle on the left; elsewhere on the right.
    const std::initializer_list<Nc1KotyP> dole{{0, 0}, {2000, 0}, {1960, 100}, {0, 100}};
    EXPECT_EQ(text(uhly(dole, false, 1, true), u"21.80°"_s)->a, QPointF(2100 - 9 - 42, 312));
    EXPECT_EQ(text(uhly(dole, false, 1, false), u"21.80°"_s)->a, QPointF(2109, 312));
    // A corner on neither edge: the number centred on its height.
    EXPECT_EQ(text(uhly({{0, 20}, {40, 0}, {2000, 0}, {2000, 100}, {0, 100}}, true), u"26.57°"_s)->a,
              QPointF(49, 285));

    // The arrowhead: 6 px long, 1.7 px to each side of its axis.
    EXPECT_EQ(sipka({10, 10}, {1, 0}), (std::vector<QPointF>{{10, 10}, {4, 11.7}, {4, 8.3}}));
}

TEST(Nc1Koty, ArcCentres) {
    const struct {
        double ax, ay, bx, by, r;
        Point2 stred;
    } pripady[] = {
        {0, 0, 10, 0, 13, {5, 12}},   // centre left of a -> b
        {0, 0, 10, 0, -13, {5, -12}},  // right of it
        {0, 0, 10, 0, 2, {5, 0}},     // a radius below half the chord: a half circle
        {0, 0, 10, 0, 5, {5, 0}},
        {3, 4, 3, 4, 7, {3, 4}},      // no chord
    };
    for (const auto& p : pripady) {
        const Point2 c = stred_obluka(p.ax, p.ay, p.bx, p.by, p.r);
        EXPECT_NEAR(c.x, p.stred.x, 1e-12) << p.r;
        EXPECT_NEAR(c.y, p.stred.y, 1e-12) << p.r;
    }
}

TEST(Nc1Koty, RadiusLabels) {
    const MapaX tx = linearna(100, 10);
    const MapaY ty = hore(300, 10);
    // A half circle of radius 10 whose middle lies at y = c - 10, closed by
    // its chord (an inner contour that is no full circle).
    auto polkruh = [](double c, double r = 10) { return nc1_koty_obrys("IK", {{-10, c, r}, {10, c}}); };
    const struct {
        const char* co;
        std::vector<Contour> obrysy;
        std::vector<Contour> vyrezy;
        std::optional<double> nom;
        QStringList popisy;
    } pripady[] = {
        {"0.49 mm is not labelled", {}, {nc1_koty_obrys("IK", {{0, 0, 0.49}, {0.9, 0}})}, std::nullopt, {}},
        {"0.5 mm is", {}, {nc1_koty_obrys("IK", {{0, 0, 0.5}, {0.9, 0}})}, std::nullopt, {"R0.5"}},
        {"a full circle of two half circles gets none", {}, {nc1_koty_obrys("IK", {{0, 0, 15}, {30, 0, 15}})}, std::nullopt,
         {}},
        {"a slot's two arcs one each", {}, {nc1_koty_obrys("IK", {{0, 0}, {40, 0, 9}, {40, 18}, {0, 18, 9}})}, std::nullopt,
         {"R9", "R9"}},
        {"two pieces of one arc: one label", {}, {nc1_koty_obrys("IK", {{10, 0, 10}, {0, 10, 10}, {-10, 0}})}, std::nullopt,
         {"R10"}},
        {"an outline's arc wins over a cut-out's about the same centre",
         {nc1_koty_obrys("AK", {{0, 0}, {100, 0}, {100, 90, 10}, {90, 100}, {0, 100}})},
         {nc1_koty_obrys("IK", {{90.3, 80, 10}, {90.3, 100}})}, std::nullopt, {"R10"}},
        {"a clockwise outline's concave -11 reads R11",
         {nc1_koty_obrys("AK", {{0, 0}, {0, 100}, {100, 100}, {100, 11, -11}, {89, 0}})}, {}, std::nullopt, {"R11"}},
        {"the wall: 100.01 labelled", {}, {polkruh(110.01)}, 100.0, {"R10"}},
        {"100.02 not", {}, {polkruh(110.02)}, 100.0, {}},
        {"-0.01 labelled", {}, {polkruh(9.99)}, 100.0, {"R10"}},
        {"-0.02 not", {}, {polkruh(9.98)}, 100.0, {}},
        {"no wall test on a plate", {}, {polkruh(9.98)}, std::nullopt, {"R10"}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(nc1_koty_texty(popisy_r(pohlad("v", 100, p.obrysy, p.vyrezy), p.nom, tx, ty, PISMO)), p.popisy) << p.co;

    // A quarter circle about (0, 0) from (10, 0) to (0, 10): the leader from
    // the arc's middle 14 px outwards (up and right on the screen), the text
    // right of its end, standing on it.
    const double m = 10 * std::sqrt(0.5);
    Kresba k = popisy_r(pohlad("v", 100, {}, {nc1_koty_obrys("IK", {{10, 0, 10}, {0, 10}})}), std::nullopt, tx, ty, PISMO);
    const QPointF Nc1KotyP(100 + 10 * m, 300 - 10 * m), kon = Nc1KotyP + 14 * QPointF(std::sqrt(0.5), -std::sqrt(0.5));
    EXPECT_TRUE(ma_ciaru(k, Nc1KotyP, kon, 1e-9));
    EXPECT_NEAR(text(k, "R10")->a.x(), kon.x() + 3, 1e-9);
    EXPECT_NEAR(text(k, "R10")->a.y(), kon.y(), 1e-9);
    // Down and left: the text ends 3 px left of the leader and hangs below.
    k = popisy_r(pohlad("v", 100, {}, {nc1_koty_obrys("IK", {{-10, 0, 10}, {0, -10}})}), std::nullopt, tx, ty, PISMO);
    const QPointF P2(100 - 10 * m, 300 + 10 * m), kon2 = P2 + 14 * QPointF(-std::sqrt(0.5), std::sqrt(0.5));
    EXPECT_NEAR(text(k, "R10")->a.x(), kon2.x() - 3 - 21, 1e-9);
    EXPECT_NEAR(text(k, "R10")->a.y(), kon2.y() + 10, 1e-9);
    EXPECT_NEAR(box_textu(k, "R10").left(), kon2.x() - 3 - 21 - 1, 1e-9);
    EXPECT_EQ(box_textu(k, "R10").width(), 23);
}

TEST(Nc1Koty, OverallPlateHeight) {
    const MapaX tx = linearna(100, 1);
    const MapaY ty = hore(400, 1);
    // 250 high: the line 16 px left of the left edge, extension lines from 3 px
    // left of the corners to 6 px beyond the line (19 px), the text left of it.
    Kresba k = celkova_vyska_plechu(tx, ty, PISMO, {{0, 0}, {800, 0}, {800, 250}, {0, 250}, {0, 0}});
    EXPECT_TRUE(ma_ciaru(k, {84, 400}, {84, 150}));
    EXPECT_TRUE(ma_ciaru(k, {97, 400}, {78, 400}));
    EXPECT_TRUE(ma_ciaru(k, {97, 150}, {78, 150}));
    EXPECT_EQ(text(k, "250")->a, QPointF(57, 279));
    EXPECT_EQ(box_textu(k, "250"), QRectF(56, 269, 23, 13));

    const struct {
        const char* co;
        std::vector<Point2> vrcholy;
        double sy;
        QString text;
        QPointF horna;  // start of the upper extension line
    } pripady[] = {
        {"a pointed top: the upper line from the tip", {{0, 0}, {800, 0}, {800, 100}, {400, 250}, {0, 100}}, 1, "250",
         {497, 150}},
        {"two vertices at the top height: the left one", {{0, 0}, {800, 0}, {600, 250.005}, {300, 250}, {0, 0}}, 1,
         "250.005", {397, 150 - 0.005}},
        {"from the lowest vertex", {{0, 20}, {800, 20}, {800, 207.5}, {0, 207.5}}, 1, "187.5", {97, 192.5}},
        {"11 px on the screen: drawn", {{0, 0}, {800, 0}, {800, 10}, {0, 10}}, 1.1, "10", {97, 389}},
        {"below 11 px: none", {{0, 0}, {800, 0}, {800, 10}, {0, 10}}, 1.09, "", {}},
    };
    for (const auto& p : pripady) {
        k = celkova_vyska_plechu(tx, hore(400, p.sy), PISMO, p.vrcholy);
        if (p.text.isEmpty()) {
            EXPECT_TRUE(k.empty()) << p.co;
            continue;
        }
        EXPECT_EQ(nc1_koty_texty(k), QStringList{p.text}) << p.co;
        const double xd = 100 + std::min_element(p.vrcholy.begin(), p.vrcholy.end(), [](Point2 a, Point2 b) {
                                    return a.x < b.x;
                                })->x - 16;
        EXPECT_TRUE(ma_ciaru(k, p.horna, {xd - 6, p.horna.y()}, 1e-9)) << p.co;
    }
}

TEST(Nc1Koty, HoleGroupLabels) {
    Hole ponor = nc1_koty_diera(500, 50, 22, "s", 5);
    ponor.slot_angle = 90;
    const struct {
        const char* co;
        std::vector<Hole> holes;
        QStringList popisy;
    } pripady[] = {
        {"rounded to 0.1 mm, the first hole's own diameter",
         {nc1_koty_diera(200, 50, 22), nc1_koty_diera(100, 50, 21.96), nc1_koty_diera(300, 50, 22.04), nc1_koty_diera(100, 80, 22)}, {u"4× Ø21.96"_s}},
        {"a circular cut-out joins plain holes", {nc1_koty_diera(100, 50, 22), DieraIK("v", 200, 50, 22)}, {u"2× Ø22"_s}},
        {"right- and left-hand threads are two groups", {nc1_koty_diera(100, 50, 16, "g"), nc1_koty_diera(200, 50, 16, "L")},
         {_nazov_zavitu(16, false), _nazov_zavitu(16, true)}},
        {"a blind hole's depth at 0.1 mm", {nc1_koty_diera(100, 50, 18, "", 10.04)}, {u"Ø18 hĺbka 10"_s}},
        {"a countersink's angle, never its depth", {ponor}, {u"Ø22×90°"_s}},
        {"slots", {oval(100, 50, 22, 40), oval(300, 50, 22, 40.04), oval(500, 50, 22, 30)},
         {u"2× Ø22  ovál +40"_s, u"Ø22  ovál +30"_s}},
        // A slot stretched across the face states it (never "ovál +0") and
        // groups neither with a round hole of its diameter nor with a slot
        // stretched along the part by as much.
        {"slots across and along the face, and a round hole",
         {oval(100, 60, 18, 0, 6.4), oval(200, 60, 18, 6.4), nc1_koty_diera(300, 60, 18), oval(400, 60, 18, 0, 6.4),
          oval(500, 60, 18, 40, -6.4)},
         {u"2× Ø18  ovál ↕ +6.4"_s, u"Ø18  ovál +6.4"_s, u"Ø18"_s, u"Ø18  ovál +40 ↕ +6.4"_s}},
        // The elongation is a length; its direction is drawn: a slot
        // stretched towards the part's start reads as far as one the other
        // way, never "+-40".
        {"a slot stretched backwards", {oval(200, 60, 18, -40), oval(400, 60, 18, -40, -6.4)},
         {u"Ø18  ovál +40"_s, u"Ø18  ovál +40 ↕ +6.4"_s}},
        {"marks get no label and no count", {nc1_koty_diera(100, 50, 2, "m"), nc1_koty_diera(200, 50, 2), nc1_koty_diera(300, 50, 2, "M")},
         {u"Ø2"_s}},
        {"ordered by x, then y", {nc1_koty_diera(300, 60, 10), nc1_koty_diera(300, 50, 12), nc1_koty_diera(100, 90, 14)},
         {u"Ø14"_s, u"Ø12"_s, u"Ø10"_s}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(nc1_koty_texty(popisy_dier(p.holes, linearna(100, 1), hore(300, 1), 1, PISMO)), p.popisy) << p.co;

    // Right of the rim of the first hole (the slot's far end), 2 px above it.
    const Kresba k = popisy_dier({oval(200, 50, 22, 40), nc1_koty_diera(100, 50, 1)}, linearna(100, 1), hore(300, 2), 2, PISMO);
    EXPECT_EQ(text(k, u"Ø22  ovál +40"_s)->a, QPointF(100 + 240 + 22 + 3, 200 - 22 - 2));
    EXPECT_EQ(text(k, u"Ø1"_s)->a, QPointF(100 + 100 + 3 + 3, 200 - 3 - 2));
    EXPECT_EQ(box_textu(k, u"Ø1"_s), QRectF(205, 185, 16, 13));
}

}  // namespace

}  // namespace koty_test
