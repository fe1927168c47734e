// The view model's real coordinates: line heights and hole-edge marks, the
// vertical and horizontal dimension chains, drawn-to-real mapping, outline
// corners and the anchored view height.

#include <cmath>

#include <gtest/gtest.h>

#include "tekla/pohlad11.hpp"

namespace pohlad11_mapa_test {

using namespace tekla;

using drawing::diery::NodeRange;
using drawing::diery::UzolKot;

namespace {

using namespace Qt::StringLiterals;

// A plate outline 0..w × 0..h (drawn) closed by four solid lines.
TPohlad pohlad11_mapa_obdlznik(double w, double h) {
    TPohlad v;
    v.vid = u"1"_s;
    v.segs = {{0, 0, w, 0, {}}, {w, 0, w, h, {}}, {w, h, 0, h, {}}, {0, h, 0, 0, {}}};
    return v;
}

Kota zvisla(double ya, double yb, double hodnota) { return {hodnota, {0, ya}, {0, yb}, false, -5, {}}; }
Kota vodorovna(double xa, double xb, double hodnota) { return {hodnota, {xa, 0}, {xb, 0}, true, -5, {}}; }

std::vector<double> hodnoty(const std::vector<UzolKot>& t) {
    std::vector<double> out;
    for (const UzolKot& u : t) out.push_back(u.hodnota);
    return out;
}

}  // namespace

TEST(ViewChains, LineHeightsAndHoleEdgeMarks) {
    TPohlad v = pohlad11_mapa_obdlznik(100, 20);
    v.segs.push_back({0, 1.2004, 50, 1.2004, u"DASHED"_s});  // hidden: counts
    v.segs.push_back({0, 1.2001, 50, 1.2001, {}});           // the same height at 2 decimals
    v.segs.push_back({0, 10, 100, 10, u"DASHDOT3"_s});       // axis: no
    v.segs.push_back({0, 5, 0.4, 5, {}});                    // too short
    v.bolty = {Bolt{1, {}, {{10, 0, 10, 2.99}, {20, 0, 20, 3.05}, {30, 5, 30, 5}, {40, 0, 40.075, 3}, {50, 0, 50.05, 2.5}},
                    {}, 0}};
    const Pohlad11 p(v, 10);
    EXPECT_EQ(p.hlines, (std::vector<double>{0.0, 12.0, 200.0}));
    // 29.9 mm vertical: a mark; 30.5 mm, a point and a 1:40 lean are none;
    // a 1:50 lean is still vertical.
    ASSERT_EQ(p.znacky.size(), 2u);
    EXPECT_EQ(p.znacky[0].x, 100);
    EXPECT_EQ(p.znacky[0].ya, 0);
    EXPECT_NEAR(p.znacky[0].yb, 29.9, 1e-9);
    EXPECT_NEAR(p.znacky[1].x, 500.25, 1e-9);
}

TEST(ViewChains, VerticalChainFromTheEdges) {
    // No vertical dimensions: the bottom edge alone, then both edges.
    Pohlad11 p(std::make_shared<TPohlad>(pohlad11_mapa_obdlznik(100, 15.044)), 10);
    EXPECT_EQ(p._y_kot, (std::vector<UzolKot>{{0, 0, std::nullopt}}));
    EXPECT_EQ(p._y_dv, (std::map<double, double>{{0, 0}}));
    EXPECT_EQ(p._y_presne, std::set<double>{0});
    EXPECT_EQ(p.vyska_z_kot(), std::nullopt);
    EXPECT_NEAR(p.vyska_r(), 150.44, 1e-9);
    p.kotva_vysky(150);
    EXPECT_EQ(p._y_kot, (std::vector<UzolKot>{{0, 0, std::nullopt}, {15.044, 150, std::nullopt}}));
    EXPECT_EQ(p._y_dv.at(15.044), 0.01);
    EXPECT_EQ(p._y_presne, (std::set<double>{0, 15.044}));
    EXPECT_EQ(p.vyska_r(), 150);
    p.kresba_presna = true;
    EXPECT_NEAR(p.vyska_r(), 150.02, 1e-9);

    // A plate 170 high dimensioned 46 + 77 + 46: the chains give 169; the
    // anchored top edge gives 170 and the inner levels come from the drawing
    // inside the range all dimensions allow.
    TPohlad v = pohlad11_mapa_obdlznik(100, 170);
    v.koty = {zvisla(0, 46.5, 46), zvisla(46.5, 123.5, 77), zvisla(123.5, 170, 46)};
    Pohlad11 d(v, 1);
    EXPECT_EQ(d.vyska_z_kot(), 169);
    d.kotva_vysky(170);
    EXPECT_EQ(d.vyska_r(), 170);
    ASSERT_EQ(d._y_kot.size(), 4u);
    EXPECT_NEAR(d._y_kot[1].hodnota, 46.5, 1e-9);
    EXPECT_NEAR(d._y_kot[2].hodnota, 123.5, 1e-9);
    EXPECT_TRUE(d._y_kot[1].rozsah && d._y_kot[2].rozsah);
    EXPECT_EQ(d.vyska_z_kot(), 170);

    // A dimension of 49.3 hanging from the anchored top edge.
    TPohlad h = pohlad11_mapa_obdlznik(100, 200);
    h.koty = {zvisla(150, 200, 49.3)};
    Pohlad11 t(h, 1);
    t.kotva_vysky(200);
    EXPECT_NEAR(t.yr(150), 150.7, 1e-9);
    EXPECT_EQ(t._y_presne.count(150), 1u);

    // A group tied to no edge keeps its distances, placed on a 0.5 grid.
    TPohlad g = pohlad11_mapa_obdlznik(100, 200);
    g.koty = {zvisla(30.2, 70.2, 40), zvisla(70.2, 110.2, 40), zvisla(110.2, 152.2, 42)};
    Pohlad11 gr(g, 1);
    std::vector<double> vg = hodnoty(gr._y_kot);
    EXPECT_EQ(vg, (std::vector<double>{0, 30, 70, 110, 152}));
    EXPECT_EQ(gr._y_presne, std::set<double>{0});
}

TEST(ViewChains, ShortDimensionsDrawnToLengthKeepTheirFeet) {
    // 18.5 / 0.17 / 3.72 / 0.45 / 29.13 at scale 10: the 0.17 and 0.45 feet
    // lie closer than the clustering tolerance (0.06 drawn) but measure
    // their own distance, so every level keeps its dimensioned value.
    TPohlad v = pohlad11_mapa_obdlznik(100, 5.197);
    const double y[] = {0, 1.85, 1.867, 2.239, 2.284, 5.197};
    const double val[] = {18.5, 0.17, 3.72, 0.45, 29.13};
    for (int i = 0; i < 5; ++i) v.koty.push_back(zvisla(y[i], y[i + 1], val[i]));
    const Pohlad11 p(v, 10);
    const std::vector<double> h = hodnoty(p._y_kot);
    const std::vector<double> ocak{0, 18.5, 18.67, 22.39, 22.84, 51.97};
    ASSERT_EQ(h.size(), ocak.size());
    for (size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(h[i], ocak[i], 1e-9) << i;
    EXPECT_NEAR(*p.vyska_z_kot(), 51.97, 1e-9);
}

TEST(ViewChains, HorizontalChainAgainstTheDrawing) {
    // A view 200 drawn at scale 10 (2000 mm), one segment.
    TPohlad v = pohlad11_mapa_obdlznik(200, 20);
    v.koty = {vodorovna(0, 4.5, 45), vodorovna(4.5, 113.985, 1095)};
    Pohlad11 p(v, 10);
    EXPECT_TRUE(p.nastav_x({}, 2000).empty());
    EXPECT_TRUE(p._x_kot.empty());
    EXPECT_EQ(p._x_tol, 0.0);
    EXPECT_TRUE(p.nastav_x({0.0}, 2000, false).empty());
    EXPECT_EQ(p._posuny_x, (std::vector<std::optional<double>>{0.0}));
    EXPECT_EQ(p._x_tol, 0.0);

    // The place drawn at 1139.85 is dimensioned 45 + 1095 = 1140.
    EXPECT_TRUE(p.nastav_x({0.0}, 2000).empty());
    EXPECT_EQ(p._x_tol, 0.5);
    EXPECT_EQ(p.xr(1139.85), 1140);
    EXPECT_EQ(p.xr(1139.5), 1140);  // within the node tolerance
    EXPECT_NEAR(*p.xr(1500), 1500, 1e-9);

    // Drawn at 1145, dimensioned 1140: a warning, and the dimension holds.
    TPohlad w = pohlad11_mapa_obdlznik(200, 20);
    w.koty = {vodorovna(0, 4.5, 45), vodorovna(4.5, 114.5, 1095)};
    Pohlad11 pw(w, 10);
    EXPECT_EQ(pw.nastav_x({0.0}, 2000), (std::vector<QString>{u"x=1140: kresba 1145.00 nesedí s kótami o 5.00 mm — použité kóty"_s}));
    EXPECT_EQ(pw.xr(1145), 1140);

    // No dimensions: the two ends, and the end that misses the stated length.
    Pohlad11 k(std::make_shared<TPohlad>(pohlad11_mapa_obdlznik(112, 20)), 10);
    EXPECT_EQ(k.nastav_x({0.0}, 1126), (std::vector<QString>{u"x=1126: kresba 1120.00 nesedí s kótami o 6.00 mm — použité kóty"_s}));
    EXPECT_EQ(k._x_kot, (std::vector<UzolX>{{0, 0, 0, std::nullopt}, {1120, 1126, 0, std::nullopt}}));

    // Node tolerance by scale.
    for (const auto& [s, tol] : {std::pair{5.0, 0.35}, {10.0, 0.5}, {20.0, 1.0}}) {
        Pohlad11 t(std::make_shared<TPohlad>(pohlad11_mapa_obdlznik(100, 20)), s);
        t.nastav_x({0.0}, 100 * s);
        EXPECT_EQ(t._x_tol, tol) << s;
    }
}

TEST(ViewChains, RealXFromNodesAndShifts) {
    // Two segments (0, 1000) and (1010, 2000) at scale 1.
    TPohlad v = pohlad11_mapa_obdlznik(2000, 20);
    v.segs = {{0, 0, 1000, 0, {}}, {1010, 0, 2000, 0, {}}, {0, 20, 1000, 20, {}}, {1010, 20, 2000, 20, {}},
              {0, 0, 0, 20, {}}, {2000, 0, 2000, 20, {}}};
    Pohlad11 p(v, 1);
    ASSERT_EQ(p.useky.size(), 2u);
    using U = UzolX;
    const NodeRange r{1000, 1002};
    struct Pripad {
        const char* popis;
        std::vector<U> uzly;
        std::vector<std::optional<double>> posuny;
        double x;
        std::optional<double> xr;
    } pripady[] = {
        {"range, shift 3", {{1000, 1000, 0, r}}, {3.0, 0.0}, 1000, 1002},
        {"range, shift -1", {{1000, 1000, 0, r}}, {-1.0, 0.0}, 1000, 1000},
        {"range, shift 1", {{1000, 1000, 0, r}}, {1.0, 0.0}, 1000, 1001},
        {"the first node within reach", {{99.7, 50, 0, {}}, {100.1, 60, 0, {}}}, {0.0, 0.0}, 100, 50},
        {"interpolated against a disagreeing node", {{100, 100, 0, {}}, {300, 303, 0, {}}}, {0.0, 0.0}, 200, 201.5},
        {"both agree: the drawing", {{100, 100.5, 0, {}}, {300, 300.9, 0, {}}}, {0.0, 0.0}, 200, 200},
        {"nodes of another segment", {{100, 100, 1, {}}, {300, 303, 1, {}}}, {0.0, 0.0}, 200, 200},
        {"nodes 1.0 apart", {{199.5, 190, 0, {}}, {200.5, 210, 0, {}}}, {0.0, 0.0}, 200, 200},
        {"beyond the last node", {{100, 103, 0, {}}}, {5.0, 0.0}, 200, 205},
        {"a segment without shift", {{1500, 1500, 1, {}}}, {0.0, std::nullopt}, 1500, std::nullopt},
        {"in the break, beyond the margin", {}, {0.0, 0.0}, 1005, std::nullopt},
        {"fewer shifts than segments", {}, {0.0}, 1500, std::nullopt},
    };
    for (const Pripad& c : pripady) {
        p._x_kot = c.uzly;
        p._x_tol = 0.35;
        p._posuny_x = c.posuny;
        const std::optional<double> x = p.xr(c.x);
        ASSERT_EQ(x.has_value(), c.xr.has_value()) << c.popis;
        if (x) {
            EXPECT_NEAR(*x, *c.xr, 1e-9) << c.popis;
        }
    }
}

TEST(ViewChains, RealYAndOutlineCorners) {
    Pohlad11 p(std::make_shared<TPohlad>(pohlad11_mapa_obdlznik(100, 400)), 1);
    struct Pripad {
        const char* popis;
        std::vector<UzolKot> uzly;
        std::map<double, double> dv;
        bool presna;
        double y, yr;
    } pripady[] = {
        {"the lower of two nodes near neither", {{11.84, 11.8, {}}, {11.96, 12.1, {}}}, {}, false, 12.0, 11.8},
        {"on the upper of two close nodes", {{85.75, 85.7, {}}, {85.92, 86.0, {}}}, {}, false, 85.92, 86.0},
        {"on the lower of two close nodes", {{85.75, 85.7, {}}, {85.92, 86.0, {}}}, {}, false, 85.75, 85.7},
        {"exact drawing within rounding", {{46.4, 46, {}}}, {}, true, 46.3, 46.3},
        // A place drawn beyond the drawing's accuracy (0.07 at 1:1) from a
        // node is another place, half a millimetre beside it or 0.3: its
        // drawn distance from the node (it was clamped to the node's
        // rounding, 46.51); within that accuracy it is the node's, within
        // its value's rounding.
        {"exact drawing beyond its accuracy", {{46.4, 46, {}}}, {}, true, 46.7, 46.3},
        {"exact drawing within its accuracy", {{46.55, 46, {}}}, {}, true, 46.6, 46.51},
        {"node value on an inexact drawing", {{46.4, 46, {}}}, {}, false, 46.7, 46},
        {"a range", {{50, 50, NodeRange{50.2, 50.4}}}, {}, false, 50, 50.2},
        {"interpolated", {{100, 100, {}}, {300, 301, {}}}, {}, false, 250, 250.75},
        {"above the highest node", {{100, 101, {}}}, {}, false, 150, 151},
        {"below the lowest node", {{100, 101, {}}}, {}, false, 50, 50},
    };
    for (const Pripad& c : pripady) {
        p._y_kot = c.uzly;
        p._y_dv = c.dv;
        p.kresba_presna = c.presna;
        EXPECT_NEAR(p.yr(c.y), c.yr, 1e-9) << c.popis;
    }

    // Outline corners keep the drawing between nodes, moved only by the
    // deviations the dimensions force at the two nodes.
    p._y_kot = {{100, 100, {}}, {300, 301, {}}};
    p._y_dv = {{100, 0.2}, {300, 0.5}};
    p.kresba_presna = true;
    EXPECT_NEAR(p.yr_kontura(250), 250.3675, 1e-9);
    EXPECT_NEAR(p.yr(250), 250.75, 1e-9);
    EXPECT_NEAR(p.yr_kontura(100), p.yr(100), 1e-12);
    EXPECT_NEAR(p.yr_kontura(350), p.yr(350), 1e-12);
    EXPECT_NEAR(p.yr_kontura(50), p.yr(50), 1e-12);
    p._y_kot = {{100, 100.1, {}}, {300, 299.6, {}}};
    EXPECT_NEAR(p.yr_kontura(250), 250, 1e-12);  // both within their rounding
    p.kresba_presna = false;
    p._y_kot = {{100, 100, {}}, {300, 301, {}}};
    EXPECT_NEAR(p.yr_kontura(250), 250.75, 1e-9);
}

TEST(ViewChains, SharedViewKeptAliveAndSeesRemovedTeeth) {
    auto v = std::make_shared<TPohlad>(pohlad11_mapa_obdlznik(100, 20));
    std::weak_ptr<TPohlad> slaby = v;
    auto p = std::make_unique<Pohlad11>(v, 1);
    EXPECT_EQ(p->view, v.get());
    v.reset();
    EXPECT_FALSE(slaby.expired());
    EXPECT_EQ(p->view->segs.size(), 4u);
    p.reset();
    EXPECT_TRUE(slaby.expired());
    EXPECT_THROW(Pohlad11(std::shared_ptr<TPohlad>(), 1), ChybaPohladu);
}

TEST(ViewChains, BreakEdgeLinesNarrowTheHeightOnlyAcrossIt) {
    // A break (100, 101) at both edges whose left gap end stands 1 below
    // the outline. Reaching across the whole height, it is a break-symbol
    // line and the height falls back to the outline; reaching only part of
    // the way, it is part of the drawing and the extent stays.
    for (const auto& [oben, Y0] : {std::pair{20.0, 0.0}, std::pair{5.0, -1.0}}) {
        TPohlad v;
        v.vid = u"1"_s;
        for (double y : {0.0, 20.0}) {
            v.segs.push_back({0, y, 100, y, {}});
            v.segs.push_back({101, y, 200, y, {}});
        }
        v.segs.push_back({0, 0, 0, 20, {}});
        v.segs.push_back({200, 0, 200, 20, {}});
        v.segs.push_back({100, -1, 100, oben, {}});
        v.segs.push_back({101, 0, 101, 20, {}});
        const Pohlad11 p(std::make_shared<TPohlad>(v), 1);
        EXPECT_EQ(p.zlomy_k, (std::vector<double>{100, 101})) << oben;
        EXPECT_EQ(p.Y0, Y0) << oben;
        EXPECT_EQ(p.Y1, 20) << oben;
    }
}

}  // namespace pohlad11_mapa_test
