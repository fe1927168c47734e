// Sections through the whole builder (root zones, slabs, cutters that must
// not notch the other walls, webs written from either side), the retries of
// a wall, given-up bevels in a finished part, the fidelity check and the
// entry: special sections, refusals, kernel failures, the section area.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include <Standard_DomainError.hxx>

#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"
#include "base/py/pynum.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"
#include "testsupport/timing.hpp"

namespace nc1_solid_entry_test {

using namespace nc1::solid;
using namespace solid_fixture;

using nc1::interpreter::Bev;
using nc1::interpreter::Pt;

namespace {

double nc1_solid_entry_tand(double deg) { return std::tan(deg * std::numbers::pi / 180.0); }

nc1::interpreter::SpecHole nc1_solid_entry_hole(const char* f, double x, double y, double d, const char* kind = "through", double depth = 0,
                        double angle = 0) {
    nc1::interpreter::SpecHole h;
    h.f = f;
    h.side = f;
    h.x = x;
    h.y = y;
    h.d = d;
    h.kind = kind;
    h.depth = depth;
    h.angle = angle;
    return h;
}

void nc1_solid_entry_expect_verified(const Built& b) {
    EXPECT_TRUE(is_valid(b.shape));
    EXPECT_EQ(solids_of(b.shape).size(), 1u);
    EXPECT_FALSE(b.info.fidelity_error) << b.info.fidelity_error.value_or("").toStdString();
    ASSERT_TRUE(b.info.fidelity_skipped);
    EXPECT_TRUE(b.info.fidelity_skipped->isEmpty());
    for (const auto& [f, pr] : b.info.fidelity)
        EXPECT_NEAR(pr.second, pr.first, 1e-6 * std::max(1.0, pr.first)) << f.toStdString();
}

// ---------------------------------------------------------------------------
// Root zones and slabs

TEST(Nc1SolidZones, ZoneBoxesOfEverySection) {
    using Z = std::vector<RootZone>;
    {
        // Sloped flanges: tf 10 at the reference, 12 at the root.
        nc1::interpreter::SolidSpec s = section("I", 1000, 200, 100, 10, 6, 8);
        s.slope = 0.08;
        s.tf_ref = 10.5;
        SolidBuilder sb(s);
        ASSERT_NEAR(sb.t_root, 10 + 0.08 * (47 - 10.5), 1e-12);
        sb.t_root = 12;  // the table in round numbers
        EXPECT_EQ(sb._zones(), (Z{{"o", "v", -11, -3, 180, 190}, {"o", "v", 3, 11, 180, 190}, {"u", "v", -11, -3, 10, 20},
                                  {"u", "v", 3, 11, 10, 20}}));
        sb.absent.insert("o");
        EXPECT_EQ(sb.zones(), (Z{{"u", "v", -11, -3, 10, 20}, {"u", "v", 3, 11, 10, 20}}));
        sb.r = 0;
        EXPECT_TRUE(sb.zones().empty());
    }
    {
        nc1::interpreter::SolidSpec s = section("L", 1000, 100, 100, 12, 10, 9);
        s.faces.at("u").t = 12;
        SolidBuilder sb(s);
        EXPECT_EQ(sb.zones(), (Z{{"u", "v", 31, 40, 12, 21}}));
    }
    for (double wall : {5.0, 8.0}) {
        nc1::interpreter::SolidSpec s = section("M", 1000, 100, 100, wall, wall, 6);
        SolidBuilder sb(s);
        const double e = std::max(6.0, wall);
        EXPECT_EQ(sb.zones(), (Z{{"o", "v", -50, -50 + e, 100 - e, 100}, {"u", "v", -50, -50 + e, 0, e},
                                 {"o", "h", 50 - e, 50, 100 - e, 100}, {"u", "h", 50 - e, 50, 0, e}}))
            << wall;
        sb.r = 0;
        EXPECT_EQ(sb.zones().size(), 4u);
    }
    {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        SolidBuilder sb(s);
        EXPECT_TRUE(sb.zones().empty());
    }
    {
        // The flange slab of an I reaches through the thicker root; a slab
        // runs past both ends of a 14 m part.
        nc1::interpreter::SolidSpec s = section("I", 14000, 200, 100, 10, 6, 8);
        SolidBuilder sb(s);
        sb.t_extra = 2;
        const Aabb u = aabb_of(sb._slab("u"));
        EXPECT_NEAR(u.hi[2] - u.lo[2], 12, 1e-6);
        EXPECT_LT(u.lo[0], -9999);
        EXPECT_GT(u.hi[0], 14000);
        const Aabb bx = sb._slab_box("u");
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(bx.lo[k], u.lo[k], 1e-6);
            EXPECT_NEAR(bx.hi[k], u.hi[k], 1e-6);
        }
    }
}

TEST(Nc1SolidSections, CuttersReachTheirZoneButNotTheOtherWalls) {
    // IPE-like I 200 x 100 x 8.5 x 5.6, r 12, 1 m long.
    const nc1::interpreter::SolidSpec base = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    double area = 0;
    {
        nc1::interpreter::SolidSpec s = base;
        const Built b = build_solid(s);
        nc1_solid_entry_expect_verified(b);
        SolidBuilder sb(s);
        area = *sb.section_area();
        EXPECT_NEAR(volume(b.shape), area * 1000, 1e-6 * area * 1000);
    }
    struct Case {
        const char* what;
        nc1::interpreter::SpecHole h;
        bool fillet;  // reaches into a root fillet
    };
    const Case cases[] = {
        // In the top flange next to the web: through the flange and the
        // fillet beside it, never into the web.
        {"flange hole at the web", nc1_solid_entry_hole("o", 500, 50 - 2.8 - 6, 14), true},
        // In the web next to the bottom flange: through the web and the
        // fillets on both sides, never into the flange.
        {"web hole at the flange", nc1_solid_entry_hole("v", 300, 8.5 + 5, 16), true},
        {"web hole in the middle", nc1_solid_entry_hole("v", 700, 100, 22), false},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = base;
        s.holes.push_back(c.h);
        const Built b = build_solid(s);
        SCOPED_TRACE(c.what);
        nc1_solid_entry_expect_verified(b);
        EXPECT_TRUE(b.info.missed_cutters.isEmpty());
        SolidBuilder sb(s);
        // What the hole took beyond its own wall (the fillets beside it):
        // none of it from the base thickness of the other walls.
        const TopoDS_Shape plain = *sb.profile();
        const TopoDS_Shape removed = cut(common(plain, box(0, 1000, -60, 60, -10, 210)), b.shape);
        const TopoDS_Shape beyond = cut(removed, sb._slab(c.h.f));
        for (const QString& g : {QString("v"), QString("o"), QString("u")}) {
            if (g == c.h.f) continue;
            EXPECT_NEAR(volume(common(beyond, sb._slab(g))), 0.0, 1e-6) << g.toStdString();
        }
        if (c.fillet)
            EXPECT_GT(volume(beyond), 1.0);
        else
            EXPECT_NEAR(volume(beyond), 0.0, 1e-6);
        EXPECT_GT(volume(removed), std::numbers::pi * c.h.d * c.h.d / 4 * sb.t.at(c.h.f) * 0.99);
    }
}

TEST(Nc1SolidSections, CutOutsAgainstTheirAnalyticVolumes) {
    // Sections with holes, inner contours and a flange cut away at one end:
    // valid, verified, and what was taken equals the analytic volume.
    const double fillet = 144 * (1 - std::numbers::pi / 4);  // one root fillet of r 12
    struct Case {
        const char* what;
        nc1::interpreter::SolidSpec s;
        double removed;
        int cutters;
    };
    const auto with = [](nc1::interpreter::SolidSpec s, const std::function<void(nc1::interpreter::SolidSpec&)>& edit) {
        edit(s);
        return s;
    };
    const nc1::interpreter::SolidSpec shs = section("M", 1000, 100, 100, 5, 5, 6);
    const nc1::interpreter::SolidSpec ipe = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    const nc1::interpreter::SolidSpec upn = section("U", 1000, 160, 65, 10.5, 7.5, 10.5);
    const nc1::interpreter::SolidSpec angle = section("L", 1000, 100, 100, 10, 10, 12);
    const Case cases[] = {
        {"hollow section: window in a side, hole in the top",
         with(shs,
              [](nc1::interpreter::SolidSpec& s) {
                  s.faces.at("v").ik.push_back(rect(200, 240, 20));
                  for (Pt& p : s.faces.at("v").ik.back()) p.y += 40;
                  s.holes.push_back(nc1_solid_entry_hole("o", 600, 50, 20));
              }),
         40 * 20 * 5 + std::numbers::pi * 100 * 5, 2},
        {"I: top flange cut away over the first 100 mm, with its fillets",
         with(ipe, [](nc1::interpreter::SolidSpec& s) { s.faces.at("o").ak = rect(100, 1000, 100); }),
         100 * (100 * 8.5 - 5.6 * 8.5 + 2 * fillet), 0},
        {"I: round-ended window in the web",
         with(ipe, [](nc1::interpreter::SolidSpec& s) {
             s.faces.at("v").ik.push_back({pt(300, 80), pt(360, 80, 20), pt(360, 120), pt(300, 120, 20)});
         }),
         (60 * 40 + std::numbers::pi * 400) * 5.6, 1},
        {"U: window in the web",
         with(upn, [](nc1::interpreter::SolidSpec& s) {
             s.faces.at("v").ik.push_back(rect(500, 540, 30));
             for (Pt& p : s.faces.at("v").ik.back()) p.y += 60;
         }),
         40 * 30 * 7.5, 1},
        {"L: hole in the lower leg", with(angle, [](nc1::interpreter::SolidSpec& s) { s.holes.push_back(nc1_solid_entry_hole("u", 500, 60, 18)); }),
         std::numbers::pi * 81 * 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nc1::interpreter::SolidSpec s = c.s;
        const Built b = build_solid(s);
        nc1_solid_entry_expect_verified(b);
        EXPECT_EQ(b.info.cutters, c.cutters);
        EXPECT_TRUE(b.info.missed_cutters.isEmpty());
        SolidBuilder sb(s);
        const double full = *sb.section_area() * 1000;
        EXPECT_NEAR(full - volume(b.shape), c.removed, 1e-6 * full);
    }
}

TEST(Nc1SolidSections, WebsWrittenFromEitherSide) {
    // A channel and an angle whose web is written from v or from h: a
    // through hole goes through either way; a blind hole is measured from
    // the surface it was written on.
    for (const char* code : {"U", "L"}) {
        for (const char* frame : {"v", "h"}) {
            nc1::interpreter::SolidSpec s = code[0] == 'U' ? section("U", 1000, 160, 65, 10.5, 7.5, 10.5)
                                                   : section("L", 1000, 100, 100, 10, 10, 12);
            s.faces.at("v").frame = frame;
            s.holes.push_back(nc1_solid_entry_hole("v", 500, 50, 17));
            SCOPED_TRACE(std::string(code) + frame);
            const Built b = build_solid(s);
            nc1_solid_entry_expect_verified(b);
            SolidBuilder sb(s);
            const double v0 = *sb.section_area() * 1000;
            EXPECT_NEAR(volume(b.shape), v0 - std::numbers::pi * 17 * 17 / 4 * sb.t.at("v"), 1e-5 * v0);
        }
    }
    // A blind hole 3 deep on the web of an I written from h while the web
    // is seen from v: 3 mm from the rear surface, direction reversed.
    nc1::interpreter::SolidSpec s = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    s.holes.push_back(nc1_solid_entry_hole("v", 500, 100, 10, "blind", 3));
    s.holes.back().side = "h";
    const Built b = build_solid(s);
    nc1_solid_entry_expect_verified(b);
    const Aabb bb = aabb_of(cut(box(480, 520, -10, 10, 80, 120), b.shape));
    // The material removed lies between y = 2.8 - 3 and 2.8 (the rear face).
    const TopoDS_Shape taken = cut(box(480, 520, -2.8, 2.8, 80, 120), b.shape);
    const Aabb tb = aabb_of(taken);
    EXPECT_NEAR(tb.lo[1], 2.8 - 3, 1e-3);
    EXPECT_NEAR(tb.hi[1], 2.8, 1e-3);
    EXPECT_NEAR(volume(taken), std::numbers::pi * 25 * 3, 1e-3);
    (void)bb;
}

TEST(Nc1SolidSections, CountersinkAngleOutOfRangeIsRefused) {
    for (double a : {0.0, -10.0, 180.0, 360.0, std::nan("")}) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        s.holes.push_back(nc1_solid_entry_hole("v", 50, 25, 10, "countersink", 3, a));
        try {
            build_solid(s);
            ADD_FAILURE() << a;
        } catch (const BuildError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("countersink angle ")) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(" deg out of range")) << e.what();
        }
    }
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.holes.push_back(nc1_solid_entry_hole("v", 50, 25, 10, "countersink", 3, 360));
    try {
        build_solid(s);
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "countersink angle 360 deg out of range");
    }
}

// ---------------------------------------------------------------------------
// Retries of a wall

// The wall attempts replaced: every attempt is logged with the settings it
// saw and fails until `succeed_at`.
class Ladder : public SolidBuilder {
public:
    using SolidBuilder::SolidBuilder;
    struct Attempt {
        bool clamp;
        double slope;
        bool dead_off;
    };
    std::vector<Attempt> attempts;
    int succeed_at = -1;
    bool seen = false;
    // After the first attempt, the inside-out test points at the first
    // bevelled edge, so that every failed attempt gives up one more bevel.
    bool relax_one = false;
    Trouble _trouble(const QString& f, double ta, double tb) override {
        if (!relax_one || attempts.empty()) return SolidBuilder::_trouble(f, ta, tb);
        const Pts& ak = faces.at(f).ak;
        for (size_t i = 0; i < ak.size(); ++i)
            if (std::abs(ak[i].bev.angle()) > 0.01) return Trouble{{int(i)}, false};
        return {};
    }
    TopoDS_Shape _wall(const QString& f, double /*ta*/, double /*tb*/) override {
        attempts.push_back({_clamp_zone, _prism_slope, bool(_dead_off.count(f))});
        if (seen) _dead_seen.insert(f);
        if (int(attempts.size()) - 1 == succeed_at) return box(0, 1, 0, 1, 0, 1);
        throw BuildError(QStringLiteral("wall attempt %1").arg(attempts.size()));
    }
};

TEST(Nc1SolidWall, FallbacksInTheirOrder) {
    using A = Ladder::Attempt;
    const auto attempts = [](const Ladder& l) {
        std::vector<std::tuple<bool, double, bool>> out;
        for (const A& a : l.attempts) out.emplace_back(a.clamp, a.slope, a.dead_off);
        return out;
    };
    using T = std::vector<std::tuple<bool, double, bool>>;
    {
        // Square face inside its thickness: one plain attempt, then the
        // prism-slope attempt, then the first error.
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        Ladder sb(s);
        try {
            sb.wall("v", 0, 10);
            ADD_FAILURE();
        } catch (const BuildError& e) {
            EXPECT_STREQ(e.what(), "wall attempt 1");
        }
        EXPECT_EQ(attempts(sb), (T{{false, 0.0, false}, {false, WALL_PRISM_SLOPE, false}}));
        EXPECT_EQ(sb._prism_slope, 0.0);
    }
    {
        // Reaching 2 mm beyond the wall: the clamped attempt first; exactly
        // t + 1e-9 is not beyond it.
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        Ladder sb(s);
        EXPECT_THROW(sb.wall("v", 0, 12), BuildError);
        EXPECT_EQ(attempts(sb), (T{{false, 0.0, false}, {true, 0.0, false}, {false, WALL_PRISM_SLOPE, false}}));
        EXPECT_FALSE(sb._clamp_zone);
        Ladder edge(s);
        EXPECT_THROW(edge.wall("v", -1e-9, 10 + 1e-9), BuildError);
        EXPECT_EQ(edge.attempts.size(), 2u);
    }
    {
        // Vanished edges found: the second attempt runs without them, and a
        // successful fallback leaves the plain settings.
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        Ladder sb(s);
        sb.seen = true;
        sb.succeed_at = 2;
        sb.wall("v", 0, 10);
        EXPECT_EQ(attempts(sb), (T{{false, 0.0, false}, {false, 0.0, true}, {false, WALL_PRISM_SLOPE, true}}));
        EXPECT_EQ(sb._prism_slope, 0.0);
        EXPECT_EQ(sb._dead_off, std::set<QString>{"v"});
    }
    {
        // More than 60 bevelled edges given up one per pass: 60 plain
        // attempts and one final attempt.
        nc1::interpreter::SolidSpec s = section("B", 1000, 50, 10, 0, 0);
        Pts ak{pt(0, 0)};
        for (int k = 1; k <= 70; ++k) ak.push_back(pt(14.0 * k, 0, 0, 10));
        ak.push_back(pt(1000, 50));
        ak.push_back(pt(0, 50));
        s.faces.at("v").ak = ak;
        Ladder sb(s);
        sb.relax_one = true;
        EXPECT_THROW(sb.wall("v", 0, 10), BuildError);
        EXPECT_EQ(sb.attempts.size(), 61u);
        EXPECT_EQ(sb.relaxed.at("v").size(), 60u);
    }
}

// ---------------------------------------------------------------------------
// Given-up bevels in a finished part

TEST(Nc1SolidRelaxed, NarrowStripGivesUpItsBevels) {
    nc1::interpreter::SolidSpec s = section("B", 100, 2, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0, 0, -60), pt(100, 0), pt(100, 2, 0, -60), pt(0, 2)};
    s.faces.at("v").ak[2].role = 'B';
    const Built b = build_solid(s);
    nc1_solid_entry_expect_verified(b);
    EXPECT_NEAR(volume(b.shape), 2000, 1e-6);
    // The caller's rows are square now; the further item stays.
    EXPECT_EQ(s.faces.at("v").ak[0].bev, nc1::interpreter::plain_bevel(0.0));
    EXPECT_EQ(s.faces.at("v").ak[2].bev, nc1::interpreter::plain_bevel(0.0));
    EXPECT_EQ(s.faces.at("v").ak[2].role, 'B');
    const double vol = 2 * 100 * 0.5 * 100 * nc1_solid_entry_tand(60);
    EXPECT_EQ(b.info.notes,
              QStringList{QString("APPROX: weld preparation of 2 AK edge(s) of face v cut square (offset up to 17.3 mm: "
                                  "the bevel planes cross inside the part, the edge would vanish; at most %1 mm3 = %2 "
                                  "% of the part)")
                              .arg(base::py::qfmt_f(vol, 0),
                                   base::py::qfmt_f(vol / 2000 * 100, 3))});
}

// ---------------------------------------------------------------------------
// Entry

nc1::interpreter::SolidSpec special(std::vector<nc1::interpreter::SectionLoop> loops, double area) {
    nc1::interpreter::SolidSpec s;
    s.code = "SO";
    s.L = 500;
    s.section = std::move(loops);
    s.section_area = area;
    return s;
}

TEST(Nc1SolidEntry, SpecialSectionPrism) {
    // A 100 x 60 rectangle with a rounded corner (r 10 at the top right)
    // and a 20 x 20 window; counter-clockwise and clockwise writings.
    using P = std::array<double, 3>;
    const std::vector<P> ccw{{0, 0, 0}, {100, 0, 0}, {100, 50, 10}, {90, 60, 0}, {0, 60, 0}};
    std::vector<P> cw;
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) cw.push_back({ccw[n - 1 - i][0], ccw[n - 1 - i][1], -ccw[(2 * n - 2 - i) % n][2]});
    const std::vector<P> window{{40, 20, 0}, {60, 20, 0}, {60, 40, 0}, {40, 40, 0}};
    const double a = 100 * 60 - 400 - (100 - 25 * std::numbers::pi) - 400;  // the straight-edged polygon - the window
    const double exact = 100 * 60 - (100 - 25 * std::numbers::pi) - 400;
    for (const auto& outer : {ccw, cw}) {
        nc1::interpreter::SolidSpec s = special({{1, outer}, {-1, window}}, exact);
        const Built b = build_solid(s);
        EXPECT_NEAR(volume(b.shape), exact * 500, 1e-6 * exact * 500);
        EXPECT_TRUE(b.info.fidelity.empty());
        EXPECT_FALSE(b.info.fidelity_skipped);
        EXPECT_FALSE(b.info.fidelity_error);
        EXPECT_EQ(b.info.cutters, 0);
        ASSERT_TRUE(b.info.tube_check);
        EXPECT_NEAR(b.info.tube_check->second, exact * 500, 1e-6 * exact * 500);
    }
    (void)a;
    // The area it is checked against: 1e-4 passes, more refuses.
    nc1::interpreter::SolidSpec off = special({{1, ccw}}, (100 * 60 - (100 - 25 * std::numbers::pi)) * 1.0002);
    try {
        build_solid(off);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_TRUE(QString(e.what()).startsWith("SO prism volume ")) << e.what();
        EXPECT_NE(QString(e.what()).indexOf(" differs from section area x length "), -1);
    }
    nc1::interpreter::SolidSpec inner = special({{-1, window}}, -400);
    try {
        build_solid(inner);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "SO profile: no outer loop in the PR block");
    }
    const std::vector<P> second{{200, 0, 0}, {220, 0, 0}, {220, 20, 0}, {200, 20, 0}};
    nc1::interpreter::SolidSpec two = special({{1, window}, {1, second}}, 800);
    EXPECT_EQ(solids_of(build_solid(two).shape).size(), 2u);
}

// A builder whose fidelity check fails in the given way.
class FailingCheck : public SolidBuilder {
public:
    using SolidBuilder::SolidBuilder;
    std::function<void()> fail;
    Fidelity fidelity(const TopoDS_Shape&) override {
        fail();
        return {};
    }
};

TEST(Nc1SolidEntry, FidelityCheckReportsAndNeverFails) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    Built b = build_solid(s, false);
    EXPECT_TRUE(b.info.fidelity.empty());
    EXPECT_FALSE(b.info.fidelity_skipped);
    EXPECT_FALSE(b.info.fidelity_error);
    b = build_solid(s);
    ASSERT_EQ(b.info.fidelity.size(), 1u);
    EXPECT_NEAR(b.info.fidelity.at("v").first, 100 * 50 * 0.05, 1e-9);
    EXPECT_NEAR(b.info.fidelity.at("v").second, 100 * 50 * 0.05, 1e-9);

    // A wall that is no valid solid is skipped; the others are measured.
    {
        nc1::interpreter::SolidSpec m = section("M", 1000, 100, 100, 5, 5, 6);
        SolidBuilder sb(m);
        const Built built = sb.build();
        sb._walls.insert_or_assign("o", TopoDS_Shape{});
        const Fidelity fd = sb.fidelity(built.shape);
        ASSERT_TRUE(fd.skipped);
        EXPECT_EQ(*fd.skipped, QStringList{"o"});
        EXPECT_EQ(fd.pairs.keys(), (std::vector<QString>{"v", "h", "u"}));
        for (const auto& [f, pr] : fd.pairs) EXPECT_NEAR(pr.second, pr.first, 1e-6 * pr.first) << f.toStdString();
    }

    // A failing check leaves the shape and the other keys as built; its
    // printable form is the kind and the quoted message.
    struct Case {
        std::function<void()> fail;
        const char* text;
    };
    const Case cases[] = {
        {[] { throw BuildError(std::string("boolean BRepAlgoAPI_Common failed")); },
         "BuildError('boolean BRepAlgoAPI_Common failed')"},
        {[] { throw Standard_DomainError("cone of no height"); }, "Standard_DomainError('cone of no height')"},
        {[] { kernel_guard([]() -> int { throw Standard_DomainError("it's flat"); }); },
         "Standard_DomainError(\"it's flat\")"},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec p = section("B", 100, 50, 10, 0, 0);
        p.holes.push_back(nc1_solid_entry_hole("v", 50, 25, 10));
        FailingCheck sb(p);
        sb.fail = c.fail;
        const Built got = _build_checked(sb, true);
        EXPECT_EQ(got.info.fidelity_error.value_or("").toStdString(), c.text);
        EXPECT_TRUE(got.info.fidelity.empty());
        EXPECT_FALSE(got.info.fidelity_skipped);
        EXPECT_EQ(got.info.cutters, 1);
        EXPECT_NEAR(volume(got.shape), 50000 - std::numbers::pi * 25 * 10, 1e-6 * 50000);
    }
}

TEST(Nc1SolidEntry, CheckMeasuredBesideTheBuildIsTheCheckAfterIt) {
    // The entry measures the check's expected side on copies while the
    // cutters are subtracted and its actual side while the finished shape
    // is checked; the same builder checked after its build, one measure
    // after the other, gives the same pairs. Parts with cutters that reach
    // several walls' slabs (web holes and a web window at the root, a
    // flange hole over the web, a blind hole, a window in a hollow section)
    // and a plate.
    nc1::interpreter::SolidSpec ipe = section("I", 2000, 200, 100, 8.5, 5.6, 12);
    ipe.holes = {nc1_solid_entry_hole("v", 300, 20, 14), nc1_solid_entry_hole("v", 900, 100, 22), nc1_solid_entry_hole("o", 600, 50, 13),
                 nc1_solid_entry_hole("u", 1500, 30, 18, "blind", 4)};
    ipe.faces.at("v").ik.push_back(rect(1200, 1300, 40));
    nc1::interpreter::SolidSpec shs = section("M", 1000, 100, 100, 5, 5, 6);
    shs.faces.at("v").ik.push_back(rect(400, 480, 30));
    shs.holes = {nc1_solid_entry_hole("o", 200, 50, 20), nc1_solid_entry_hole("h", 700, 50, 17)};
    nc1::interpreter::SolidSpec plate = section("B", 400, 150, 12, 0, 0);
    plate.holes = {nc1_solid_entry_hole("v", 100, 75, 22), nc1_solid_entry_hole("v", 300, 40, 18, "countersink", 6, 90)};
    for (const nc1::interpreter::SolidSpec* spec : {&ipe, &shs, &plate}) {
        SCOPED_TRACE(spec->code.toStdString());
        nc1::interpreter::SolidSpec a = *spec, d = *spec;
        const Built entry = build_solid(a);
        nc1_solid_entry_expect_verified(entry);
        SolidBuilder sb(d);
        const Built built = sb.build();
        const Fidelity fd = sb.fidelity(built.shape);
        EXPECT_FALSE(fd.skipped);
        EXPECT_NEAR(volume(entry.shape), volume(built.shape), 1e-9 * volume(built.shape));
        ASSERT_EQ(entry.info.fidelity.keys(), fd.pairs.keys());
        for (const auto& [f, pr] : fd.pairs) {
            const auto& got = entry.info.fidelity.at(f);
            EXPECT_NEAR(got.first, pr.first, 1e-9 * std::max(1.0, pr.first)) << f.toStdString();
            EXPECT_NEAR(got.second, pr.second, 1e-9 * std::max(1.0, pr.second)) << f.toStdString();
        }
    }
}

TEST(Nc1SolidEntry, TubesAndFoldedPlatesGoToTheirOwnBuilders) {
    nc1::interpreter::SolidSpec ro = section("RO", 1000, 100, 0, 0, 5);
    try {
        build_solid(ro);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_TRUE(QString(e.what()).startsWith("round tube: ")) << e.what();
    }
    SolidBuilder sr(ro);
    EXPECT_NEAR(*sr.section_area(), 475 * std::numbers::pi, 1e-9);
    nc1::interpreter::SolidSpec fold = section("B", 100, 50, 10, 0, 0);
    // Any plan at all sends the plate to the folding builder, which refuses
    // a plan without a centre line.
    fold.bend_plate = std::make_shared<const nc1::PlatePlan>();
    try {
        build_solid(fold);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "bent plate: no piece");
    }
    nc1::interpreter::SolidSpec plate = section("B", 100, 50, 10, 0, 0);
    SolidBuilder sp(plate);
    EXPECT_FALSE(sp.section_area());
    // The area does not depend on the part's length.
    nc1::interpreter::SolidSpec a = section("I", 1000, 200, 100, 8.5, 5.6, 12), z = section("I", 7000, 200, 100, 8.5, 5.6, 12);
    SolidBuilder sa(a), sz(z);
    EXPECT_NEAR(*sa.section_area(), *sz.section_area(), 1e-6);
}

TEST(Nc1SolidEntry, KernelFailuresKeepTheirKind) {
    // A kernel failure at an entry leaves as KernelError with the kernel's
    // class name, never as BuildError (which would drive the retries).
    try {
        kernel_guard([]() -> int { throw Standard_DomainError("cone of no height"); });
        ADD_FAILURE();
    } catch (const BuildError&) {
        ADD_FAILURE() << "a kernel failure as BuildError";
    } catch (const KernelError& e) {
        EXPECT_EQ(e.type_name(), "Standard_DomainError");
        EXPECT_STREQ(e.what(), "Standard_DomainError: cone of no height");
    }
}

// ---------------------------------------------------------------------------
// The long beam of the speed requirement, verified once

TEST(Nc1SolidEntry, BeamWithHolesAndBevelledEnds) {
    // 50 holes asked (49 placed), and the 200 of the speed requirement:
    // built and verified, four times the holes within six times the
    // processor time (the benchmark of the same beam gives the figure
    // against the 2 s target).
    std::map<int, nc1::interpreter::SolidSpec> specs;
    std::map<int, Built> built;
    const testsupport::Growth g = testsupport::growth([&](int k) {
        nc1::interpreter::SolidSpec& s = specs[50 * k] = ipe300_beam(50 * k);
        built[50 * k] = build_solid(s);
    });
    EXPECT_TRUE(testsupport::grows_linearly(g));
    for (int n : {50, 200}) {
        SCOPED_TRACE(n);
        nc1::interpreter::SolidSpec& s = specs.at(n);
        const Built& b = built.at(n);
        nc1_solid_entry_expect_verified(b);
        EXPECT_TRUE(b.info.missed_cutters.isEmpty());
        EXPECT_EQ(b.info.cutters, int(s.holes.size()));  // 49 of 50: the flanges share the odd one out
        SolidBuilder sb(s);
        const double area = *sb.section_area();
        // The flange ends are bevelled; where a flange lies on the web the
        // square web end keeps the material.
        const double wedge = 0.5 * 10.7 * 10.7 * nc1_solid_entry_tand(30) * (150 - 7.1);
        const int web = n / 2, flange = (n - web) / 2;
        const double holes = web * std::numbers::pi * 121 * 7.1 + 2 * flange * std::numbers::pi * 121 * 10.7;
        EXPECT_NEAR(volume(b.shape), area * 12000 - 4 * wedge - holes, 1e-6 * area * 12000);
    }
}

}  // namespace

}  // namespace nc1_solid_entry_test
