// The turn of a part's outline against the drawing's axes: which outlines
// are turned, and the sizes of a turned one along its own edges and along
// the axes, against hand figures.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/diery/natocenie.hpp"

namespace natocenie_test {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

constexpr double PI = std::numbers::pi;

struct Obrys {
    std::vector<HranaObrysu> hrany;
    std::vector<OblukObrysu> obluky;
};

// The points turned by `uhol` degrees about the origin.
std::pair<double, double> otoc(double x, double y, double uhol) {
    const double a = uhol * PI / 180.0;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

// A closed polygon of straight edges, turned.
Obrys mnohouholnik(const std::vector<std::pair<double, double>>& body, double uhol) {
    Obrys o;
    for (size_t i = 0; i < body.size(); ++i) {
        const auto [x0, y0] = otoc(body[i].first, body[i].second, uhol);
        const auto [x1, y1] = otoc(body[(i + 1) % body.size()].first, body[(i + 1) % body.size()].second, uhol);
        o.hrany.push_back({x0, y0, x1, y1});
    }
    return o;
}

// A plate L × W with corners rounded by r, turned.
Obrys zaobleny(double L, double W, double r, double uhol) {
    Obrys o;
    const std::pair<double, double> hrany[4][2] = {
        {{r, 0}, {L - r, 0}}, {{L, r}, {L, W - r}}, {{L - r, W}, {r, W}}, {{0, W - r}, {0, r}}};
    for (const auto& h : hrany) {
        const auto [x0, y0] = otoc(h[0].first, h[0].second, uhol);
        const auto [x1, y1] = otoc(h[1].first, h[1].second, uhol);
        o.hrany.push_back({x0, y0, x1, y1});
    }
    const std::pair<double, double> stredy[4] = {{L - r, r}, {L - r, W - r}, {r, W - r}, {r, r}};
    for (int i = 0; i < 4; ++i) {
        const auto [cx, cy] = otoc(stredy[i].first, stredy[i].second, uhol);
        o.obluky.push_back({cx, cy, r, (uhol - 90.0 + 90.0 * i) * PI / 180.0, PI / 2.0});
    }
    return o;
}

TEST(NatocenieObrysu, ATurnedOutlineIsToldFromItsBoxAndMeasuredAlongItsEdges) {
    const std::vector<std::pair<double, double>> plech{{0, 0}, {400, 0}, {400, 250}, {0, 250}};
    const struct {
        const char* meno;
        Obrys o;
        bool otoceny;
        // By hand: the rectangle along its edges, the box along the axes
        // (longer side first), the longest edge's direction.
        double dlzka = 0, sirka = 0, dlzka_boxu = 0, sirka_boxu = 0, uhol = 0;
    } pripady[] = {
        {"plech", mnohouholnik(plech, 0), false},
        {"plech90", mnohouholnik(plech, 90), false},
        {"plech180", mnohouholnik(plech, 180), false},
        // 400 cos 30° + 250 sin 30° = 471.41, 400 sin 30° + 250 cos 30° = 416.51.
        {"plech30", mnohouholnik(plech, 30), true, 400, 250, 471.41, 416.51, 30},
        {"plech45", mnohouholnik(plech, 45), true, 400, 250, 459.62, 459.62, 45},
        // 400 cos 1° + 250 sin 1° = 404.30, 400 sin 1° + 250 cos 1° = 256.94.
        {"plech1", mnohouholnik(plech, 1), true, 400, 250, 404.30, 256.94, 1},
        // The longest edge of a plate turned 120° points 120° − 180°.
        {"plech120", mnohouholnik(plech, 120), true, 400, 250, 416.51, 471.41, -60},
        // A turn of 0.005° is the noise of a drawing's digits (sin < 1e-4).
        {"sum", mnohouholnik(plech, 0.005), false},
        // Rounded corners r 20: the box is 360 cos + 210 sin + 40 = 456.77 by
        // 360 sin + 210 cos + 40 = 401.87, the arcs measured whole.
        {"zaobleny30", zaobleny(400, 250, 20, 30), true, 400, 250, 456.77, 401.87, 30},
        {"zaobleny", zaobleny(400, 250, 20, 0), false},
        // A square turned 45°: its box is 200 √2 each way.
        {"stvorec45", mnohouholnik({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 45), true, 200, 200, 282.84, 282.84, 45},
        // Outlines with an edge along an axis are square to the sheet,
        // however their other edges run.
        {"trojuholnik", mnohouholnik({{0, 0}, {300, 0}, {0, 200}}, 0), false},
        {"lichobeznik", mnohouholnik({{0, 0}, {400, 0}, {300, 250}, {100, 250}}, 0), false},
        {"rovnobeznik", mnohouholnik({{0, 0}, {100, 0}, {966, 500}, {866, 500}}, 0), false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        const std::optional<NatocenieObrysu> n = natocenie_obrysu(p.o.hrany, p.o.obluky);
        ASSERT_EQ(n.has_value(), p.otoceny);
        if (!n) continue;
        EXPECT_NEAR(n->dlzka, p.dlzka, 0.005);
        EXPECT_NEAR(n->sirka, p.sirka, 0.005);
        EXPECT_NEAR(n->dlzka_boxu, std::max(p.dlzka_boxu, p.sirka_boxu), 0.005);
        EXPECT_NEAR(n->sirka_boxu, std::min(p.dlzka_boxu, p.sirka_boxu), 0.005);
        EXPECT_NEAR(n->uhol, p.uhol, 1e-6);
        const QString t = text_natocenia(*n);
        EXPECT_TRUE(t.contains(u"pozdĺž jeho hrán "_s + QString::number(p.dlzka) + u" × "_s + QString::number(p.sirka)))
            << t.toStdString();
        EXPECT_TRUE(t.endsWith(u"ručne"_s)) << t.toStdString();
    }
    // A disc has no straight edge to be turned by; a point that is no
    // number leaves no outline to ask.
    EXPECT_FALSE(natocenie_obrysu({}, {{0, 0, 100, 0, 2 * PI}}));
    Obrys zly = mnohouholnik(plech, 30);
    zly.hrany[1].x1 = NAN;
    EXPECT_FALSE(natocenie_obrysu(zly.hrany, zly.obluky));
}

}  // namespace

}  // namespace natocenie_test
