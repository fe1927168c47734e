// The front end end to end: real STEP files read, recognised, placed in
// the DSTV frame and read wall by wall; NC1 parts built into solids and
// read back; the speed of a long beam.

#include <gtest/gtest.h>

#include <map>

#include "step2nc1/frame.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "testsupport/timing.hpp"
#include "nc1/builder/builder.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"

namespace pipeline_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::profile;
using namespace step2nc1::read;

struct Read {
    Found f;
    std::optional<Canon> canon{};
    std::optional<PartData> walls{};
};

Read pipeline_convert(const TopoDS_Shape& shape) {
    Read out{analyze(shape)};
    if (out.f.code == QLatin1String("RO") || out.f.code == QLatin1String("RU")) return out;
    out.canon = canonicalize(out.f, *out.f.R0);
    const Canon& c = *out.canon;
    out.walls = extract(c.shape, out.f.code, c.ext[0], out.f.h, out.f.b, out.f.tw, out.f.tf, out.f.r);
    return out;
}

// The round holes of a wall as its mid-depth section shows them (the hole
// readers are the next step): the radii of its circular inner loops.
std::vector<double> circle_radii(const Read& r, const QString& face) {
    const Frame& fr = r.walls->frames.at(face);
    const double t = r.walls->faces.at(face).t;
    std::vector<double> out;
    for (const Loop& l : section_loops(r.canon->shape, fr.o + t / 2 * fr.en, fr.en, EX, fr.es))
        if (!l.outer)
            if (const auto c = _circle_of_loop(l)) out.push_back((*c)[2]);
    return out;
}

std::vector<PartRec> read_fixture(const char* name) {
    const QString p = testsupport::fixture(QStringLiteral("OCCT/data/step/") + QString::fromLatin1(name));
    return p.isEmpty() ? std::vector<PartRec>{} : read_step(p);
}

#define REQUIRE_STEP(name)                                                                     \
    if (testsupport::fixture(QStringLiteral("OCCT/data/step/" name)).isEmpty())               \
    GTEST_SKIP() << "fixture not available: OCCT/data/step/" name                             \
                 << " (set VELBRANT_FIXTURES to the folder of third-party sample files)"

TEST(Pipeline, PlateOfSixHoles) {
    REQUIRE_STEP("bug3883_xr2-ct-214_plate.stp");
    const auto recs = read_fixture("bug3883_xr2-ct-214_plate.stp");
    ASSERT_EQ(recs.size(), 1u);
    const Read r = pipeline_convert(recs[0].shape);
    EXPECT_EQ(r.f.code, "B");
    EXPECT_EQ(r.f.name, "PL20*150");
    EXPECT_NEAR(r.f.L, 180, 1e-6);
    EXPECT_EQ(r.f.h, 150);
    EXPECT_EQ(r.f.b, 20);
    ASSERT_EQ(r.walls->faces.keys(), (std::vector<QString>{"v"}));
    EXPECT_EQ(r.walls->faces.at("v").aks.size(), 1u);
    EXPECT_EQ(r.walls->faces.at("v").aks[0].size(), 4u);
    EXPECT_TRUE(r.walls->warnings.isEmpty());
    const std::vector<double> holes = circle_radii(r, "v");
    ASSERT_EQ(holes.size(), 6u);
    for (double R : holes) EXPECT_NEAR(2 * R, 10, 1e-6);
    // The hole readers: six through holes d 10 on v, at the centres of the
    // circles, without notes (the split cylinders are matched).
    ASSERT_EQ(r.walls->holes.size(), 6u);
    for (const Hole& h : r.walls->holes) {
        EXPECT_EQ(h.f, "v");
        EXPECT_EQ(h.kind, "through");
        EXPECT_NEAR(h.d, 10, 1e-6);
        EXPECT_GT(h.x, 5);
        EXPECT_LT(h.x, 175);
        EXPECT_GT(h.s, 5);
        EXPECT_LT(h.s, 145);
    }
    EXPECT_TRUE(r.walls->notes.isEmpty()) << r.walls->notes.join(" | ").toStdString();
    EXPECT_TRUE(r.walls->faces.at("v").iks.empty());
}

TEST(Pipeline, RodBracketNutBoltScrew) {
    REQUIRE_STEP("bug3883_xr2-ct-214_rod.stp");
    const auto rod = read_fixture("bug3883_xr2-ct-214_rod.stp");
    ASSERT_EQ(rod.size(), 1u);
    const Read rr = pipeline_convert(rod[0].shape);
    EXPECT_EQ(rr.f.code, "RU");
    EXPECT_EQ(rr.f.name, "RD10");
    EXPECT_NEAR(rr.f.L, 200, 1e-6);

    REQUIRE_STEP("bug3883_xr2-ct-214_l-bracket.stp");
    const auto lb = read_fixture("bug3883_xr2-ct-214_l-bracket.stp");
    ASSERT_EQ(lb.size(), 1u);
    const Read rl = pipeline_convert(lb[0].shape);
    EXPECT_EQ(rl.f.code, "L");
    EXPECT_EQ(rl.f.name, "L60*50*10");
    EXPECT_TRUE(rl.f.warnings.contains("NOTE: profile not in the catalog; dimensions fitted to the section (L60*50*10)"));
    EXPECT_NEAR(rl.f.L, 100, 1e-6);
    EXPECT_EQ(rl.canon->n_alt, 1);
    std::vector<double> holes = circle_radii(rl, "v");
    const std::vector<double> u = circle_radii(rl, "u");
    holes.insert(holes.end(), u.begin(), u.end());
    ASSERT_EQ(holes.size(), 4u);
    for (double R : holes) EXPECT_NEAR(2 * R, 10, 1e-6);
    for (const auto& [f, fd] : rl.walls->faces) EXPECT_EQ(fd.aks.size(), 1u) << f.toStdString();
    // Written as holes: one on the leg v, three on u, all through d 10.
    ASSERT_EQ(rl.walls->holes.size(), 4u);
    int on_v = 0, on_u = 0;
    for (const Hole& h : rl.walls->holes) {
        EXPECT_EQ(h.kind, "through");
        EXPECT_NEAR(h.d, 10, 1e-6);
        on_v += h.f == QLatin1String("v");
        on_u += h.f == QLatin1String("u");
    }
    EXPECT_EQ(on_v, 1);
    EXPECT_EQ(on_u, 3);
    EXPECT_TRUE(rl.walls->warnings.isEmpty()) << rl.walls->warnings.join(" | ").toStdString();

    REQUIRE_STEP("bug3883_xr2-ct-214_nut.stp");
    const auto nut = read_fixture("bug3883_xr2-ct-214_nut.stp");
    ASSERT_EQ(nut.size(), 1u);
    const Read rn = pipeline_convert(nut[0].shape);
    EXPECT_EQ(rn.f.code, "B");
    EXPECT_EQ(rn.f.name, "PL3*15");
    EXPECT_NEAR(rn.f.L, 20, 1e-6);

    // A bolt and a screw: a record or a refusal, never a kernel failure.
    for (const char* name : {"bug3883_xr2-ct-214_bolt.stp", "screw.step"}) {
        const QString p = testsupport::fixture(QStringLiteral("OCCT/data/step/") + QString::fromLatin1(name));
        if (p.isEmpty()) continue;
        for (const PartRec& rec : read_step(p)) {
            ASSERT_TRUE(rec.reject.isEmpty());
            try {
                const Found f = analyze(rec.shape);
                EXPECT_FALSE(f.code.isEmpty()) << name;
            } catch (const Reject& e) {
                EXPECT_FALSE(e.reason().isEmpty()) << name;
            }
        }
    }
}

// A HEB 300 (h 300, b 300, tw 11, tf 19, r 27) 6 m long with 60 holes of
// 22 mm: 30 in the web, 15 in each flange.
TopoDS_Shape heb300_with_holes() {
    const shapes::Outline o = shapes::i_section(300, 300, 11, 19);
    TopoDS_Shape s = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 27));
    std::vector<TopoDS_Shape> tools;
    for (int k = 0; k < 30; ++k)
        tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100 + 190 * k, -20, k % 2 ? 100 : 200), gp_Dir(0, 1, 0)), 11, 40).Shape());
    for (int k = 0; k < 15; ++k)
        for (double y : {-90.0, 90.0}) {
            const double x = 200 + 380 * k + (y > 0 ? 0 : 190);
            tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -10), gp_Dir(0, 0, 1)), 11, 40).Shape());
            tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, 270), gp_Dir(0, 0, 1)), 11, 40).Shape());
        }
    tools.resize(60);
    return shapes::solid(nc1::solid::cut(s, tools));
}

TEST(Pipeline, ALongBeamWithSixtyHolesInBoundedTime) {
    // Placed off the world axes, as in a model.
    const TopoDS_Shape beam = shapes::moved(heb300_with_holes(), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.4,
                                            gp_Vec(1000, 2000, 3000));
    // The benchmark holds the two seconds; ten times the processor time of
    // the release build (0.55 s) only stops a runaway.
    const testsupport::CpuTimer t;
    const Read r = pipeline_convert(beam);
    const double s = t.seconds();
    EXPECT_EQ(r.f.code, "I");
    EXPECT_EQ(r.f.name, "HEB300");
    EXPECT_NEAR(r.f.L, 6000, 1e-6);
    EXPECT_NEAR(*r.f.extra.root_r, 27, 1e-9);
    ASSERT_TRUE(r.walls);
    EXPECT_EQ(r.walls->faces.keys(), (std::vector<QString>{"v", "o", "u"}));
    for (const auto& [f, fd] : r.walls->faces) EXPECT_EQ(fd.aks.size(), 1u) << f.toStdString();
    EXPECT_NEAR(r.canon->ext[0], 6000, 1e-6);
    EXPECT_LT(s, 6.0 * testsupport::time_scale()) << "recognised, placed and read";
}

// Area of an outline of rows (x, s, r): the chord polygon plus the circle
// segment of each arc edge (r, signed, on the row that starts the edge).
double outline_area(const std::vector<std::array<double, 3>>& rows) {
    double a = 0.0;
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& p = rows[i];
        const auto& q = rows[(i + 1) % n];
        a += (p[0] * q[1] - q[0] * p[1]) / 2;
        const double R = std::abs(p[2]);
        if (R > 1e-9) {
            const double c = std::min(std::hypot(q[0] - p[0], q[1] - p[1]) / (2 * R), 1.0);
            const double th = 2 * std::asin(c);
            a += (p[2] > 0 ? 1 : -1) * R * R / 2 * (th - std::sin(th));
        }
    }
    return std::abs(a);
}

struct HoleSpot {
    QString f;
    double x = 0.0, y = 0.0, d = 0.0, slot = 0.0;
};

// The centre and diameter of a cut-out made of arcs of one radius only.
std::optional<HoleSpot> round_cutout(const nc1::interpreter::Pts& ik) {
    if (ik.size() < 2) return std::nullopt;
    const double r = std::abs(ik[0].r);
    HoleSpot c;
    for (const nc1::interpreter::Pt& p : ik) {
        if (!(r > 0) || std::abs(std::abs(p.r) - r) > 1e-6) return std::nullopt;
        c.x += p.x / double(ik.size());
        c.y += p.y / double(ik.size());
    }
    c.d = 2 * r;
    return c;
}

std::string describe(const std::vector<HoleSpot>& hs) {
    std::string out;
    for (const HoleSpot& h : hs)
        out += h.f.toStdString() + "(" + std::to_string(h.x) + ", " + std::to_string(h.y) + ") d" + std::to_string(h.d) +
               (h.slot > 0 ? " l" + std::to_string(h.slot) : "") + "; ";
    return out;
}

// One to one within 0.05 mm after the motion p -> o + R p (R a rotation,
// or a rotation and a reflection).
bool matched(const std::vector<HoleSpot>& want, const std::vector<HoleSpot>& got, const Eigen::Matrix2d& R,
             const Eigen::Vector2d& o) {
    std::vector<char> used(got.size(), 0);
    for (const HoleSpot& w : want) {
        const Eigen::Vector2d p = o + R * Eigen::Vector2d(w.x, w.y);
        bool hit = false;
        for (size_t k = 0; k < got.size() && !hit; ++k) {
            const HoleSpot& g = got[k];
            if (used[k] || g.f != w.f || std::abs(g.d - w.d) > 0.05 || std::abs(g.slot - w.slot) > 0.05) continue;
            if (std::hypot(g.x - p[0], g.y - p[1]) <= 0.05) {
                used[k] = 1;
                hit = true;
            }
        }
        if (!hit) return false;
    }
    return true;
}

bool same_holes(const std::vector<HoleSpot>& want, const std::vector<HoleSpot>& got, bool plate) {
    if (want.size() != got.size()) return false;
    if (!plate || want.empty()) return matched(want, got, Eigen::Matrix2d::Identity(), Eigen::Vector2d::Zero());
    const Eigen::Vector2d w0(want[0].x, want[0].y);
    std::optional<Eigen::Vector2d> w1;
    for (const HoleSpot& w : want)
        if (std::hypot(w.x - w0[0], w.y - w0[1]) > 1.0) {
            w1 = Eigen::Vector2d(w.x, w.y);
            break;
        }
    for (const HoleSpot& g0 : got)
        for (const HoleSpot& g1 : got) {
            const Eigen::Vector2d a(g0.x, g0.y), b(g1.x, g1.y);
            for (double mirror : {1.0, -1.0}) {
                Eigen::Matrix2d R = Eigen::Matrix2d::Identity();
                if (w1) {
                    const Eigen::Vector2d dw = *w1 - w0, dg = b - a;
                    if (std::abs(dw.norm() - dg.norm()) > 0.1) continue;
                    const Eigen::Vector2d dm(dw[0], mirror * dw[1]);
                    const double ang = std::atan2(dg[1], dg[0]) - std::atan2(dm[1], dm[0]);
                    Eigen::Matrix2d M;
                    M << 1, 0, 0, mirror;
                    R = Eigen::Rotation2Dd(ang).toRotationMatrix() * M;
                }
                if (matched(want, got, R, a - R * w0)) return true;
            }
        }
    return false;
}

// NC1 files built into solids by the NC1 solid builder, then recognised,
// placed and read back: the code and header within 0.05 mm and, per face,
// as many outlines with areas within 0.1 %, and the holes.
TEST(Pipeline, ReadingIsTheInverseOfBuilding) {
    const char* files[] = {"dstv-rust/tests/data/P1.nc",           "dstv-rust/tests/data/P2663.nc",
                           "dstv-rust/tests/data/P1565.nc",        "dstv-rust/tests/data/P1728.nc",
                           "TOPSTEELCAD/test-files/dstv/U101.nc1", "TOPSTEELCAD/test-files/dstv/T1.NC1",
                           "TOPSTEELCAD/test-files/dstv/h5004.nc1", "dstvparser/Examples/Slotted.nc",
                           "dstvparser/Examples/Rectangular tube.nc"};
    int ran = 0;
    for (const char* name : files) {
        const QString path = testsupport::fixture(QString::fromLatin1(name));
        if (path.isEmpty()) continue;
        ++ran;
        SCOPED_TRACE(name);
        nc1::Part part = nc1::interpreter::parse(path);
        nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
        const nc1::solid::Built built = nc1::solid::build_solid(spec);
        const Read r = pipeline_convert(built.shape);
        EXPECT_EQ(r.f.code, spec.code);
        ASSERT_TRUE(r.canon && r.walls) << r.f.code.toStdString();
        EXPECT_NEAR(r.canon->ext[0], spec.L, 0.05);
        if (spec.code == QLatin1String("B")) {
            // A plate's header is its outline: the built plate's width (a
            // file may write another; P1565 says 233 for its disc of 233.7).
            const Box box = tight_bbox(built.shape);
            EXPECT_NEAR(r.f.h, box.hi[2] - box.lo[2], 0.05);
            EXPECT_NEAR(r.f.b, spec.b, 0.05);
        } else {
            EXPECT_NEAR(r.f.h, spec.h, 0.05);
            EXPECT_NEAR(r.f.b, spec.b, 0.05);
            EXPECT_NEAR(r.f.tw, spec.tw, 0.05);
            EXPECT_NEAR(r.f.tf, spec.tf, 0.05);
        }
        // Outlines face by face, in the order the file and the reader give them.
        auto area_of = [](const auto& pts, auto row) {
            std::vector<std::array<double, 3>> rows;
            for (const auto& p : pts) rows.push_back(row(p));
            return outline_area(rows);
        };
        base::OrderedMap<QString, std::vector<double>> want, got;
        for (const auto& [key, fs] : spec.faces)
            want[nc1::interpreter::base_face(key)].push_back(area_of(fs.ak, [](const nc1::interpreter::Pt& p) {
                return std::array<double, 3>{p.x, p.y, p.r};
            }));
        for (const auto& [f, fd] : r.walls->faces)
            for (const Rows& ak : fd.aks)
                got[f].push_back(area_of(ak, [](const Row& row) { return std::array<double, 3>{row[0], row[1], row[2]}; }));
        // A section whose ends the header's angles cut has rectangles
        // reaching beyond those planes for faces: the planes, not the
        // rectangles, make its outlines (nc1_step_convert_test.cpp).
        for (const auto& [f, areas] : want) {
            ASSERT_TRUE(got.contains(f)) << f.toStdString();
            ASSERT_EQ(got.at(f).size(), areas.size()) << f.toStdString();
            if (spec.header_ends) continue;
            for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(got.at(f)[i], areas[i], 1e-3 * areas[i]) << f.toStdString();
        }
        EXPECT_EQ(got.size(), want.size());
        EXPECT_TRUE(r.walls->warnings.isEmpty()) << r.walls->warnings.join(" | ").toStdString();
        // Holes: every hole of the file (corner reliefs are outline; a round
        // cut-out small enough to drill reads back as a hole, a larger one as
        // an inner contour) on its face with its diameter, slot length and
        // centre within 0.05 mm, and nothing more. A profile is read in the
        // file's frame; a plate may come back turned or mirrored in its
        // plane, so its centres are compared after the motion that the
        // first two holes give.
        std::vector<HoleSpot> want_holes, got_holes;
        for (const nc1::interpreter::SpecHole& h : spec.holes)
            if (!h.relief) want_holes.push_back({nc1::interpreter::base_face(h.f), h.x, h.y, h.d, std::hypot(h.dx, h.dy)});
        std::map<QString, size_t> want_iks;
        for (const auto& [key, fs] : spec.faces)
            for (const nc1::interpreter::Pts& ik : fs.ik) {
                const auto c = round_cutout(ik);
                if (c && c->d <= step2nc1::walls::MAX_HOLE_D)
                    want_holes.push_back({nc1::interpreter::base_face(key), c->x, c->y, c->d, 0.0});
                else
                    ++want_iks[nc1::interpreter::base_face(key)];
            }
        for (const auto& [f, n] : want_iks) {
            ASSERT_TRUE(r.walls->faces.contains(f)) << f.toStdString();
            EXPECT_EQ(r.walls->faces.at(f).iks.size(), n) << f.toStdString();
        }
        for (const Hole& h : r.walls->holes) got_holes.push_back({h.f, h.x, h.s, h.d, std::hypot(h.dx, h.dy)});
        EXPECT_TRUE(same_holes(want_holes, got_holes, spec.code == QLatin1String("B")))
            << describe(want_holes) << " read back as " << describe(got_holes);
    }
    if (ran == 0) GTEST_SKIP() << "no NC1 fixture available";
}

}  // namespace

}  // namespace pipeline_test
