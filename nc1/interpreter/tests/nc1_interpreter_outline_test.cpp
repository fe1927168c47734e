// Orientation and comparison of outlines, and wall thicknesses of faces.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>
#include <random>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"

namespace nc1_interpreter_outline_test {

using namespace nc1::interpreter;

namespace {

Pts nc1_interpreter_outline_square() { return {pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10)}; }

std::vector<std::array<double, 3>> triples(const Pts& pts) {
    std::vector<std::array<double, 3>> out;
    for (const Pt& p : pts) out.push_back({p.x, p.y, p.r});
    return out;
}

TEST(Nc1InterpreterOutline, CounterClockwise) {
    const Pts ccw = {pt(0, 0, 1), pt(10, 0, 2), pt(5, 5, 3)};
    EXPECT_EQ(triples(_ccw(ccw)), triples(ccw));
    const Pts flat = {pt(0, 0, 1), pt(5, 0, 2), pt(10, 0, 3)};  // zero area
    EXPECT_EQ(triples(_ccw(flat)), triples(flat));
    const Pts cw = {pt(0, 0, 1), pt(5, 5, 2), pt(10, 0, 3)};
    EXPECT_EQ(triples(_ccw(cw)), (std::vector<std::array<double, 3>>{{10, 0, -2}, {5, 5, -1}, {0, 0, -3}}));
    EXPECT_TRUE(_ccw({}).empty());
}

TEST(Nc1InterpreterOutline, SameContour) {
    const Pts arcs = {pt(0, 0), pt(10, 0, 5), pt(10, 10), pt(0, 10, -7)};
    Pts rotated(arcs.begin() + 2, arcs.end());
    rotated.insert(rotated.end(), arcs.begin(), arcs.begin() + 2);
    // The other face: the outline travelled the other way; each radius moves
    // to the other end of its edge and changes sign.
    Pts reversed;
    for (size_t i = 0; i < arcs.size(); ++i) {
        const size_t from = arcs.size() - 1 - i;
        reversed.push_back(pt(arcs[from].x, arcs[from].y, -arcs[(from + arcs.size() - 1) % arcs.size()].r));
    }
    Pts reversed_kept_signs = reversed;
    for (Pt& p : reversed_kept_signs) p.r = -p.r;
    Pts one_negated = arcs;
    one_negated[1].r = -5;
    Pts moved = nc1_interpreter_outline_square();
    moved[0] = pt(0.15, 0.15);
    Pts too_far = nc1_interpreter_outline_square();
    too_far[0] = pt(0.16, 0);
    Pts closed = nc1_interpreter_outline_square();
    closed.push_back(pt(0, 0));
    struct Case {
        const char* name;
        Pts a, b;
        bool same;
    };
    const Case cases[] = {
        {"itself", arcs, arcs, true},
        {"another start vertex", arcs, rotated, true},
        {"the other direction, as the other face writes it", arcs, reversed, true},
        {"the other direction, radii signed as on the first face", arcs, reversed_kept_signs, true},
        {"only one radius negated", arcs, one_negated, false},
        {"vertex within 0.15", nc1_interpreter_outline_square(), moved, true},
        {"vertex 0.16 off", nc1_interpreter_outline_square(), too_far, false},
        {"three points against four", {pt(0, 0), pt(10, 0), pt(10, 10)}, nc1_interpreter_outline_square(), false},
        {"repeated closing point", nc1_interpreter_outline_square(), closed, false},
        {"two points", {pt(0, 0), pt(1, 0)}, {pt(0, 0), pt(1, 0)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_contour(c.a, c.b), c.same) << c.name;
}

TEST(Nc1InterpreterOutline, OutlineDistance) {
    Pts extra = nc1_interpreter_outline_square();
    extra.insert(extra.begin() + 1, pt(5, 0));
    Pts shifted = nc1_interpreter_outline_square();
    for (Pt& p : shifted) p.x += 1;
    Pts closed = nc1_interpreter_outline_square();
    closed.push_back(pt(0, 0));
    struct Case {
        const char* name;
        Pts a, b;
        double d;
    };
    const Case cases[] = {
        {"itself", nc1_interpreter_outline_square(), nc1_interpreter_outline_square(), 0.0},
        {"extra vertex on an edge", nc1_interpreter_outline_square(), extra, 0.0},
        {"moved by 1 mm", nc1_interpreter_outline_square(), shifted, 1.0},
        {"one point", nc1_interpreter_outline_square(), {pt(0, 0)}, std::hypot(10.0, 10.0)},
        {"repeated closing point", nc1_interpreter_outline_square(), closed, 0.0},
        // An outline that is one upright edge, far to the side of a long one:
        // its search grid is one column tall and narrow.
        {"an upright edge beside a long outline",
         {pt(1220, 0), pt(1220, 90)},
         {pt(0, 0), pt(1220, 0), pt(1220, 90), pt(0, 90)},
         1220.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(outline_distance(c.a, c.b), c.d, 1e-12) << c.name;
    EXPECT_THROW(outline_distance({}, nc1_interpreter_outline_square()), base::ValueError);
    EXPECT_THROW(outline_distance(nc1_interpreter_outline_square(), nc1_interpreter_outline_square(), 0.0), base::ValueError);
    EXPECT_THROW(outline_distance(nc1_interpreter_outline_square(), nc1_interpreter_outline_square(), NAN), base::ValueError);
}

// The Hausdorff distance as written: every sample against every segment.
double brute_distance(const Pts& a, const Pts& b, double step) {
    auto dense = [&](const Pts& c, std::vector<XY>& poly) {
        poly = flat_polyline(c, 2.0);
        std::vector<XY> s;
        for (size_t i = 0; i < poly.size(); ++i) {
            const XY p0 = poly[i], p1 = poly[(i + 1) % poly.size()];
            const long k = std::max(1L, long(std::floor(std::hypot(p1.x - p0.x, p1.y - p0.y) / step)));
            for (long j = 0; j < k; ++j) s.push_back({p0.x + ((p1.x - p0.x) * j) / k, p0.y + ((p1.y - p0.y) * j) / k});
        }
        return s;
    };
    auto one_way = [](const std::vector<XY>& s, const std::vector<XY>& poly) {
        double worst = 0;
        for (const XY& p : s) {
            double best = 1e18;
            for (size_t i = 0; i < poly.size(); ++i) {
                const XY q0 = poly[i], q1 = poly[(i + 1) % poly.size()];
                const double ex = q1.x - q0.x, ey = q1.y - q0.y, l2 = ex * ex + ey * ey;
                const double t = l2 < 1e-12 ? 0 : std::clamp(((p.x - q0.x) * ex + (p.y - q0.y) * ey) / l2, 0.0, 1.0);
                best = std::min(best, std::hypot(p.x - (q0.x + t * ex), p.y - (q0.y + t * ey)));
            }
            worst = std::max(worst, best);
        }
        return worst;
    };
    std::vector<XY> pa, pb;
    const std::vector<XY> sa = dense(a, pa), sb = dense(b, pb);
    return std::max(one_way(sa, pb), one_way(sb, pa));
}

TEST(Nc1InterpreterOutline, RandomPolygonsAgainstThemselvesAndEachOther) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0, 1);
    auto polygon = [&](int n, double scale) {
        std::vector<double> ang;
        for (int i = 0; i < n; ++i) ang.push_back(u(rng) * 2 * std::numbers::pi);
        std::sort(ang.begin(), ang.end());
        Pts p;
        for (double a : ang) {
            const double r = scale * (0.6 + 0.4 * u(rng));
            p.push_back(pt(r * std::cos(a), r * std::sin(a), u(rng) < 0.2 ? scale * 0.3 * (u(rng) < 0.5 ? 1 : -1) : 0.0));
        }
        return p;
    };
    for (int round = 0; round < 40; ++round) {
        const Pts a = polygon(5 + int(rng() % 60), 50 + 400 * u(rng));
        // Started at another vertex and written the other way round.
        const size_t s = rng() % a.size();
        Pts b(a.begin() + qsizetype(s), a.end());
        b.insert(b.end(), a.begin(), a.begin() + qsizetype(s));
        Pts rev;
        for (size_t i = 0; i < b.size(); ++i) {
            const size_t from = b.size() - 1 - i;
            rev.push_back(pt(b[from].x, b[from].y, -b[(from + b.size() - 1) % b.size()].r));
        }
        EXPECT_TRUE(same_contour(a, rev));
        EXPECT_NEAR(outline_distance(a, rev), 0.0, 1e-9);
        // Against another polygon the grid search gives the plain result.
        if (round % 3 == 0) {
            const Pts small = polygon(5 + int(rng() % 60), 50 + 100 * u(rng));
            const Pts c = polygon(5 + int(rng() % 100), 50 + 100 * u(rng));
            EXPECT_EQ(outline_distance(small, c), brute_distance(small, c, 0.5));
        }
    }
}

TEST(Nc1InterpreterWalls, WallThickness) {
    using O = std::optional<double>;
    struct Case {
        const char* code;
        O tf, tw, b;
        FaceValues want;
    };
    const Case cases[] = {
        {"I", 10, 6, 200, {{"v", 6}, {"o", 10}, {"u", 10}}},
        {"U", 10, 6, 200, {{"v", 6}, {"o", 10}, {"u", 10}}},
        {"T", 0, 7, 100, {{"v", 7}, {"o", 0}}},
        {"I", 10, 0, 200, {{"v", 0}, {"o", 10}, {"u", 10}}},
        {"L", 8, 0, 80, {{"v", 8}, {"u", 8}}},
        {"L", 8, 6, 80, {{"v", 6}, {"u", 8}}},
        {"L", 0, 0, 80, {{"v", 0}, {"u", 0}}},
        {"M", 5, std::nullopt, 100, {{"v", 5}, {"h", 5}, {"o", 5}, {"u", 5}}},
        {"M", 6, 4, 100, {{"v", 4}, {"h", 4}, {"o", 6}, {"u", 6}}},
        {"B", 3, 4, 15, {{"v", 15}}},
        {"RO", 3, 4, 15, {{"v", 15}}},
        {"SO", 3, 4, 15, {{"v", 15}}},
        {"i", 10, 6, 15, {{"v", 15}}},
        {"", 10, 6, 15, {{"v", 15}}},
        {"I", -2.5, 6.4, 1, {{"v", 6.4}, {"o", -2.5}, {"u", -2.5}}},
    };
    for (const Case& c : cases) {
        const FaceValues got = wall_thickness(QString::fromUtf8(c.code), c.tf, c.tw, c.b);
        EXPECT_EQ(got, c.want) << c.code;
        // The faces of FACES, in their letters.
        for (const auto& [code, faces] : FACES)
            if (code == QString::fromUtf8(c.code)) {
                EXPECT_EQ(qsizetype(got.size()), faces.size()) << c.code;
            }
    }
}

}  // namespace

}  // namespace nc1_interpreter_outline_test
