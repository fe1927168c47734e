// SolidBuilder set-up, hole frames, the cross-section profile, edge planes,
// weld-preparation zones and the merge of agreeing cut planes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace nc1_solid_builder_test {

using namespace nc1::solid;
using namespace solid_fixture;

using nc1::interpreter::Bev;
using nc1::interpreter::Facet;
using nc1::interpreter::Facets;

namespace {

void expect_vec(const Vec3& got, const Vec3& want, double tol = 1e-9) {
    EXPECT_NEAR(got[0], want[0], tol);
    EXPECT_NEAR(got[1], want[1], tol);
    EXPECT_NEAR(got[2], want[2], tol);
}

using Range = std::pair<double, double>;

TEST(Nc1SolidSetup, FramesDepthRangesAndBands) {
    // I section with parallel flanges.
    nc1::interpreter::SolidSpec i_sec = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    SolidBuilder bi(i_sec);
    EXPECT_EQ(bi.t_root, 8.5);
    EXPECT_EQ(bi.t_toe, 8.5);
    EXPECT_EQ(bi.t_extra, 0.0);
    EXPECT_EQ(bi.sys.keys(), (std::vector<QString>{"v", "o", "u"}));
    EXPECT_EQ(bi.ext.at("v"), (Range{-12, 17.6}));
    EXPECT_EQ(bi.ext.at("o"), (Range{0, 20.5}));
    EXPECT_EQ(bi.ext.at("u"), (Range{0, 20.5}));
    EXPECT_EQ(bi.rez.at("v"), (Range{-13, 18.6}));
    EXPECT_EQ(bi.rez.at("o"), (Range{-1, 21.5}));
    expect_vec(bi.bod("o", 100, 20, 3), vec3(100, 30, 197));
    ASSERT_TRUE(bi.alt_v);
    expect_vec(bi.alt_v->o, vec3(0, 2.8, 0));  // the web seen from h
    expect_vec(bi.alt_v->en, vec3(0, -1, 0));
    EXPECT_EQ(bi.vframe, "v");

    // Sloped flanges: thickness at root and toe.
    struct Slope {
        const char* code;
        double b, tw, tf, slope;
        std::optional<double> tf_ref;
        double root, toe;
    };
    const Slope slopes[] = {
        {"I", 90, 7.5, 11.3, 0.14, std::nullopt, 14.1875, 8.4125},  // IPN-like: w 41.25, ref 20.625
        {"U", 75, 8.5, 11.5, 0.08, 33.25, 14.16, 8.84},             // UPN-like: w 66.5
        {"I", 90, 7.5, 11.3, 0.14, 0.0, 14.1875, 8.4125},           // 0 means half the width
        {"I", 90, 7.5, 11.3, 0.14, 50.0, 11.3, 11.3 - 0.14 * 41.25},  // beyond the flange: the width
        {"I", 90, 7.5, 11.3, 0.14, -3.0, 11.3 + 0.14 * 41.25, 11.3},  // negative: 0
        {"L", 90, 7.5, 11.3, 0.14, std::nullopt, 11.3, 11.3},
        {"T", 90, 7.5, 11.3, 0.14, std::nullopt, 11.3, 11.3},
        {"M", 90, 7.5, 11.3, 0.14, std::nullopt, 11.3, 11.3},
        {"U", 75, 8.5, 11.5, -0.08, std::nullopt, 11.5, 11.5},
    };
    for (const Slope& c : slopes) {
        nc1::interpreter::SolidSpec s = section(c.code, 1000, 180, c.b, c.tf, c.tw);
        s.slope = c.slope;
        s.tf_ref = c.tf_ref;
        SolidBuilder sb(s);
        EXPECT_NEAR(sb.t_root, c.root, 1e-12) << c.code << " " << c.tf_ref.value_or(-99);
        EXPECT_NEAR(sb.t_toe, c.toe, 1e-12) << c.code << " " << c.tf_ref.value_or(-99);
        EXPECT_NEAR(sb.t_extra, std::max(0.0, c.root - c.tf), 1e-12);
    }

    // Toe radius: at most 0.9 of the tip thickness.
    i_sec.r2 = 12;
    EXPECT_EQ(SolidBuilder(i_sec).toe_radius(10), 9.0);
    i_sec.r2 = -1;
    EXPECT_EQ(SolidBuilder(i_sec).toe_radius(10), 0.0);

    // A channel web written from h: the back frame takes the key's place.
    nc1::interpreter::SolidSpec u_sec = section("U", 1000, 160, 65, 10.5, 7.5, 10.5);
    u_sec.faces.at("v").frame = "h";
    SolidBuilder bu(u_sec);
    EXPECT_EQ(bu.vframe, "h");
    EXPECT_EQ(bu.sys.keys(), (std::vector<QString>{"v", "o", "u"}));
    expect_vec(bu.sys.at("v").o, vec3(0, 32.5, 0));
    expect_vec(bu.sys.at("v").en, vec3(0, -1, 0));
    expect_vec(bu.alt_v->o, vec3(0, 25.0, 0));
    EXPECT_EQ(bu.ext.at("v"), (Range{0, 7.5 + 10.5}));
    u_sec.faces.at("v").frame = "v";
    EXPECT_EQ(SolidBuilder(u_sec).ext.at("v"), (Range{-10.5, 7.5}));

    // Hollow section: four walls, frame order v h o u, depth order v o h u.
    nc1::interpreter::SolidSpec m_sec = section("M", 1000, 100, 60, 5, 4, 8);
    SolidBuilder bm(m_sec);
    EXPECT_EQ(bm.sys.keys(), (std::vector<QString>{"v", "h", "o", "u"}));
    EXPECT_EQ(bm.ext.keys(), (std::vector<QString>{"v", "o", "h", "u"}));
    EXPECT_EQ(bm.ext.at("o"), (Range{0, 8}));
    EXPECT_EQ(bm.rez.at("o"), (Range{-1, 5.01}));
    EXPECT_FALSE(bm.alt_v);

    // Pieces share their base face's frame, range and band; absent faces
    // lose their frame only.
    nc1::interpreter::SolidSpec pieces = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    nc1::interpreter::FaceSpec second = face(5.6, 200, rect(600, 900, 200), "v");
    second.base = "v";
    pieces.faces.at("v").ak = rect(0, 500, 200);
    pieces.faces.insert_or_assign("v#2", second);
    pieces.absent = {"o"};
    SolidBuilder bp(pieces);
    EXPECT_EQ(bp.sys.keys(), (std::vector<QString>{"v", "u", "v#2"}));
    expect_vec(bp.sys.at("v#2").o, bp.sys.at("v").o);
    EXPECT_EQ(bp.ext.at("v#2"), bp.ext.at("v"));
    EXPECT_EQ(bp.rez.at("v#2"), bp.rez.at("v"));
    EXPECT_TRUE(bp.ext.contains("o"));
    EXPECT_TRUE(bp.t.contains("o"));
    EXPECT_EQ(bp.absent, (std::set<QString>{"o"}));
    EXPECT_FALSE(bp.planes.contains("o"));

    // A tube has no frames, ranges or planes.
    nc1::interpreter::SolidSpec tube = section("RO", 1000, 60.3, 60.3, 4, 4);
    SolidBuilder bt(tube);
    EXPECT_TRUE(bt.sys.empty());
    EXPECT_TRUE(bt.ext.empty());
    EXPECT_TRUE(bt.planes.empty());
}

TEST(Nc1SolidSetup, XRangeMarginCoversEveryBevel) {
    struct Case {
        double t;
        Bev bev;
        double margin;
    };
    const Case cases[] = {
        {10, nc1::interpreter::plain_bevel(0), 5.0},
        {10, nc1::interpreter::plain_bevel(30), 10.773502691896258},
        {10, nc1::interpreter::plain_bevel(-85), 61.71281819617709},  // capped at 80 degrees
        {10, Bev{0.0, Facets{{45, 3}}, 10}, 8.0},
        {10, Bev{0.0, Facets{{-45, 3}}, 10}, 12.0},
        {10, Bev{0.0, Facets{{45, 3}, {-45, 3}}, 10}, 12.0},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section("B", 500, 80, c.t, 0, 0);
        s.faces.at("v").ak[1].bev = c.bev;
        SolidBuilder sb(s);
        EXPECT_NEAR(sb.x0, -c.margin, 1e-9) << c.bev.angle();
        EXPECT_NEAR(sb.x1, 500 + c.margin, 1e-9) << c.bev.angle();
    }
    // A round plate written as two half circles at x = 0: the range holds the
    // whole disc, not only its two rows.
    nc1::interpreter::SolidSpec disc = section("B", 233.7, 233.7, 20, 0, 0);
    disc.faces.at("v").ak = {nc1::interpreter::pt(0, 0, 116.85), nc1::interpreter::pt(0, 233.7, 116.85)};
    SolidBuilder sd(disc);
    EXPECT_NEAR(sd.x0, -116.85 - 5, 0.05);
    EXPECT_NEAR(sd.x1, 116.85 + 5, 0.05);
    nc1::interpreter::SolidSpec none = section("B", 500, 80, 10, 0, 0);
    none.faces.at("v").ak.clear();
    EXPECT_THROW(SolidBuilder{none}, base::ValueError);
}

TEST(Nc1SolidSetup, DepthZonesAnswerTheirPlane) {
    CutPlane p1, p2;
    p1.d = 1;
    p2.d = 2;
    const Pieces pc({DepthZone{0, 4, p1, Facet{45, 4}}, DepthZone{4, 10, p2, std::nullopt}});
    EXPECT_EQ(pc.cuts(), (std::vector<double>{4}));
    EXPECT_EQ(pc.at(4.0000000005).d, 1);
    EXPECT_EQ(pc.at(5).d, 2);
    EXPECT_EQ(pc.at(12).d, 2);
    EXPECT_THROW(Pieces({}).at(1), base::ValueError);
}

TEST(Nc1SolidSetup, HoleFrames) {
    struct Case {
        const char* code;
        const char* vframe;
        const char* f;
        const char* side;
        const char* want;  // "sys", "alt"
    };
    const Case cases[] = {
        {"U", "v", "v", "h", "alt"}, {"U", "v", "v", "v", "sys"}, {"U", "v", "v", "", "sys"},
        {"U", "h", "v", "v", "alt"}, {"U", "h", "v", "h", "sys"}, {"B", "v", "v", "h", "alt"},
        {"I", "v", "o", "h", "sys"}, {"M", "v", "v", "h", "sys"}, {"U", "v", "v#2", "h", "sys"},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section(c.code, 1000, 160, 65, 10.5, 7.5);
        s.faces.at("v").frame = c.vframe;
        if (QString(c.f) == "v#2") {
            nc1::interpreter::FaceSpec piece = face(7.5, 160, rect(600, 900, 160), c.vframe);
            piece.base = "v";
            s.faces.insert_or_assign("v#2", piece);
        }
        SolidBuilder sb(s);
        nc1::interpreter::HoleMap hole;
        hole.f = c.f;
        hole.side = c.side;
        const Frame& got = sb.hole_frame(hole);
        const Frame& want = QString(c.want) == "alt" ? *sb.alt_v : sb.sys.at(c.f);
        EXPECT_EQ(&got, &want) << c.code << c.vframe << c.f << c.side;
    }
}

struct ProfileCase {
    const char* what;
    nc1::interpreter::SolidSpec spec;
    double area;
};

std::vector<ProfileCase> profile_cases() {
    std::vector<ProfileCase> out;
    {
        auto s = section("I", 1000, 200, 100, 8.5, 5.6, 12);
        out.push_back({"I", s, 2 * 100 * 8.5 + (200 - 17) * 5.6 + (4 - std::numbers::pi) * 144});
        s.r2 = 4;
        out.push_back({"I toes", s, 2 * 100 * 8.5 + (200 - 17) * 5.6 + (4 - std::numbers::pi) * 144 - 4 * (1 - std::numbers::pi / 4) * 16});
        s.r2 = 50;  // at most 0.9 of the toe thickness
        out.push_back({"I toes capped", s,
                       2 * 100 * 8.5 + (200 - 17) * 5.6 + (4 - std::numbers::pi) * 144 - 4 * (1 - std::numbers::pi / 4) * 7.65 * 7.65});
    }
    {
        auto s = section("I", 1000, 180, 90, 11.3, 7.5, 0);
        s.slope = 0.14;  // flanges 8.4125 at the toe, 14.1875 at the root
        out.push_back({"I sloped", s, 7.5 * 180 + 2 * 41.25 * (8.4125 + 14.1875)});
    }
    {
        auto s = section("U", 1000, 160, 65, 10.5, 7.5, 10.5);
        out.push_back({"U", s, 65 * 160 - (65 - 7.5) * (160 - 21) + (2 - std::numbers::pi / 2) * 10.5 * 10.5});
    }
    {
        auto s = section("T", 1000, 100, 100, 11, 6, 10);
        out.push_back({"T", s, 100 * 11 + (100 - 11) * 6 + (2 - std::numbers::pi / 2) * 100});
    }
    {
        auto s = section("L", 1000, 100, 80, 8, 10, 12);  // tv 10, tu 8
        s.r2 = 6;
        const double r2v = 6, r2u = std::min(6.0, 0.9 * 8);
        out.push_back({"L", s, 100 * 10 + (80 - 10) * 8 + (1 - std::numbers::pi / 4) * (144 - r2v * r2v - r2u * r2u)});
    }
    {
        auto s = section("M", 1000, 100, 60, 5, 4, 8);  // ri = 8 - 5 = 3
        out.push_back({"M", s, (60 * 100 - (4 - std::numbers::pi) * 64) - ((60 - 8) * (100 - 10) - (4 - std::numbers::pi) * 9)});
        s.r = 5.04;  // inner corners sharp (0.04 <= 0.05)
        out.push_back({"M sharp inside", s, (60 * 100 - (4 - std::numbers::pi) * 5.04 * 5.04) - (60 - 8) * (100 - 10)});
        s.r = 0;
        out.push_back({"M sharp", s, 60 * 100 - (60 - 8) * (100 - 10)});
    }
    return out;
}

TEST(Nc1SolidProfile, SectionAreasOfEveryCode) {
    for (ProfileCase& c : profile_cases()) {
        SolidBuilder sb(c.spec);
        const std::optional<TopoDS_Shape> prof = sb.profile();
        ASSERT_TRUE(prof) << c.what;
        EXPECT_TRUE(is_valid(*prof)) << c.what;
        EXPECT_EQ(solids_of(*prof).size(), 1u) << c.what;
        EXPECT_NEAR(volume(*prof) / (sb.x1 - sb.x0), c.area, 1e-7 * c.area) << c.what;
    }
    nc1::interpreter::SolidSpec plate = section("B", 500, 80, 10, 0, 0);
    EXPECT_FALSE(SolidBuilder(plate).profile());
    nc1::interpreter::SolidSpec c_sec = section("C", 500, 80, 40, 5, 5);
    try {
        SolidBuilder(c_sec).profile();
        ADD_FAILURE() << "a profile for C";
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "no profile for type C");
    }
}

// A plate 100 x 50 x 10 (face v: x along, s up, tau across y from -5).
nc1::interpreter::SolidSpec plate_100x50(double bevel_right = 0.0) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.faces.at("v").ak[1].bev = nc1::interpreter::plain_bevel(bevel_right);
    return s;
}

TEST(Nc1SolidPlanes, EdgePlanesOfBevelledEdges) {
    const double off = 10 * std::tan(std::numbers::pi / 6);  // 5.7735
    struct Case {
        double bevel;
        double x_at_0, x_at_t;  // where the right end's cut line lies
    };
    const Case cases[] = {{0, 100, 100}, {0.01, 100, 100}, {30, 100 - off, 100}, {-30, 100, 100 - off}};
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = plate_100x50(c.bevel);
        SolidBuilder sb(s);
        const CutPlane p = sb._edge_plane("v", s.faces.at("v").ak, 1, true);
        EXPECT_NEAR(p.check[0][0], c.x_at_0, 1e-9) << c.bevel;  // start, tau 0
        EXPECT_NEAR(p.check[1][0], c.x_at_t, 1e-9) << c.bevel;  // start, tau t
        EXPECT_NEAR(p.check[2][0], c.x_at_0, 1e-9) << c.bevel;  // end, tau 0
        EXPECT_NEAR(p.check[0][1], -5, 1e-12);
        EXPECT_NEAR(p.check[1][1], 5, 1e-12);
        EXPECT_NEAR(p.check[2][2], 50, 1e-12);
        EXPECT_EQ(p.dl, 50);
        for (const Vec3& q : p.check) EXPECT_NEAR(p.N.dot(q), p.d, 1e-9);
        EXPECT_NEAR(p.N.norm(), 1.0, 1e-15);

        // The same edge walked the other way: the same plane, N and d negated.
        nc1::interpreter::SolidSpec rev = s;
        Pts& ak = rev.faces.at("v").ak;
        ak = {nc1::interpreter::pt(0, 0), nc1::interpreter::pt(0, 50), nc1::interpreter::pt(100, 50), nc1::interpreter::pt(100, 0)};
        ak[2].bev = nc1::interpreter::plain_bevel(c.bevel);
        SolidBuilder sr(rev);
        const CutPlane q = sr._edge_plane("v", ak, 2, false);
        expect_vec(q.N, -p.N, 1e-12);
        EXPECT_NEAR(q.d, -p.d, 1e-9);
    }
    // A facet of 0.01 degrees or less is the square plane whatever its kink.
    nc1::interpreter::SolidSpec s = plate_100x50(45);
    SolidBuilder sb(s);
    const CutPlane sq = sb._edge_plane("v", s.faces.at("v").ak, 1, true, Facet{0.005, 7});
    EXPECT_NEAR(sq.check[0][0], 100, 1e-12);
    EXPECT_NEAR(sq.check[1][0], 100, 1e-12);
}

TEST(Nc1SolidPlanes, BevelPlaneCutsTheAnalyticWedge) {
    // The side face of a 30 degree bevel cut off a 100 x 50 x 10 plate as a
    // prism: the wedge 0.5 * 10 * 10 tan 30 * 50.
    for (double bevel : {30.0, -30.0, 60.0}) {
        nc1::interpreter::SolidSpec s = plate_100x50(bevel);
        SolidBuilder sb(s);
        const CutPlane p = sb._edge_plane("v", s.faces.at("v").ak, 1, true);
        // Triangle in the plane z = 0: the two check points at the start and
        // the plate corner that lies outside the cut.
        const Vec3 a = p.check[0], b = p.check[1];
        const Vec3 corner = bevel > 0 ? vec3(100, -5, 0) : vec3(100, 5, 0);
        const std::vector<TopoDS_Edge> tri{edge_line(a, b), edge_line(b, corner), edge_line(corner, a)};
        const TopoDS_Shape wedge = prism(face_of(wire_of(tri)), vec3(0, 0, 50));
        const TopoDS_Shape plate = box(0, 100, -5, 5, 0, 50);
        const TopoDS_Shape cutp = cut(plate, wedge);
        const double w = 0.5 * 10 * 10 * std::tan(std::abs(bevel) * std::numbers::pi / 180) * 50;
        EXPECT_NEAR(volume(cutp), 50000 - w, 1e-6) << bevel;
        EXPECT_TRUE(is_valid(cutp));
    }
}

TEST(Nc1SolidPlanes, WeldPreparationDepthZones) {
    struct Zone {
        double t0, t1;
        std::optional<Facet> facet;
    };
    struct Case {
        const char* what;
        std::vector<Facet> facets;
        std::vector<Zone> zones;
    };
    const double k4 = 10 * std::tan(std::numbers::pi / 6) - 6 * std::tan(std::numbers::pi / 3);  // crossing of (30, 10) and (60, 6)
    const double cross = k4 / (std::tan(std::numbers::pi / 6) - std::tan(std::numbers::pi / 3));
    const Case cases[] = {
        {"one facet", {{45, 6}}, {{0, 6, Facet{45, 6}}, {6, 10, std::nullopt}}},
        {"X groove", {{45, 4}, {-45, 6}}, {{0, 4, Facet{45, 4}}, {4, 6, std::nullopt}, {6, 10, Facet{-45, 6}}}},
        {"same side", {{30, 10}, {60, 6}}, {{0, cross, Facet{60, 6}}, {cross, 10, Facet{30, 10}}}},
        {"no offset", {{30, 0}}, {{0, 10, std::nullopt}}},
        {"kink beyond", {{45, 12}}, {{0, 10, Facet{45, 12}}}},
        {"thin zone", {{45, 5}, {45, 5 + 5e-8}}, {{0, 5, Facet{45, 5 + 5e-8}}, {5 + 5e-8, 10, std::nullopt}}},
        {"none", {}, {{0, 10, std::nullopt}}},
    };
    EXPECT_NEAR(cross, 4.0, 1e-12);
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = plate_100x50();
        SolidBuilder sb(s);
        const Pieces pc = sb._piecewise("v", s.faces.at("v").ak, 1, true, c.facets);
        ASSERT_EQ(pc.segs().size(), c.zones.size()) << c.what;
        for (size_t k = 0; k < c.zones.size(); ++k) {
            const DepthZone& z = pc.segs()[k];
            EXPECT_NEAR(z.tau0, c.zones[k].t0, 1e-12) << c.what << k;
            EXPECT_NEAR(z.tau1, c.zones[k].t1, 1e-12) << c.what << k;
            EXPECT_EQ(z.facet, c.zones[k].facet) << c.what << k;
            // Each zone's plane passes through the AK line at its kink (a
            // land through the AK line at every depth).
            const Facet f = z.facet.value_or(Facet{0, 0});
            const Vec3 on_ak = sb.bod("v", 100, 25, f.kink);
            EXPECT_NEAR(z.plane.N.dot(on_ak), z.plane.d, 1e-9) << c.what << k;
        }
    }
    // One facet (45, 6): 6 mm inside the AK at the surface, on it at 6.
    nc1::interpreter::SolidSpec s = plate_100x50();
    SolidBuilder sb(s);
    const Pieces pc = sb._piecewise("v", s.faces.at("v").ak, 1, true, std::vector<Facet>{{45, 6}});
    EXPECT_NEAR(pc.segs()[0].plane.check[0][0], 94, 1e-9);
}

// A plate whose right end is written as two edges with a notch between:
// x = 100 for s 0..a and x = 100 + dx (tilted by tilt degrees about its
// lower end) for s 30..50.
nc1::interpreter::SolidSpec two_ends(double a, double dx, double tilt_deg) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    const double top = 100 + dx + 20 * std::tan(tilt_deg * std::numbers::pi / 180);
    s.faces.at("v").ak = {nc1::interpreter::pt(0, 0),       nc1::interpreter::pt(100, 0), nc1::interpreter::pt(100, a),
                          nc1::interpreter::pt(90, a),      nc1::interpreter::pt(90, 30), nc1::interpreter::pt(100 + dx, 30),
                          nc1::interpreter::pt(top, 50),    nc1::interpreter::pt(0, 50)};
    return s;
}

const CutPlane& plane_at(const SolidBuilder& sb, const QString& f, int i) {
    return std::get<CutPlane>(sb.planes.at(f).at(size_t(i)));
}

TEST(Nc1SolidPlanes, AgreeingPlanesMergeIntoOneSawPlane) {
    struct Case {
        const char* what;
        double a, dx, tilt;
        bool merged;
    };
    const Case cases[] = {
        {"0.1 mm apart", 20, 0.1, 0, true},      {"0.149 mm apart", 20, 0.149, 0, true},
        {"0.16 mm apart", 20, 0.16, 0, false},   {"0.05 degrees", 20, 0.1, 0.05, true},
        {"0.25 degrees", 20, 0.0, 0.25, false},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = two_ends(c.a, c.dx, c.tilt);
        SolidBuilder sb(s);
        const CutPlane& lower = plane_at(sb, "v", 1);  // 20 long
        const CutPlane& upper = plane_at(sb, "v", 5);  // 20 long, x = 100 + dx
        const bool same = (lower.N - upper.N).norm() < 1e-15 && lower.d == upper.d;
        EXPECT_EQ(same, c.merged) << c.what;
        // Members keep their own corners.
        EXPECT_EQ(lower.check[0][0], 100) << c.what;
        // Equal lengths: the first edge gives the plane.
        if (c.merged && c.tilt == 0) {
            EXPECT_NEAR(std::abs(lower.d), 100, 1e-12) << c.what;
        }
    }

    // The longer edge gives the plane.
    nc1::interpreter::SolidSpec s = two_ends(10, 0.1, 0);
    SolidBuilder sb(s);
    EXPECT_NEAR(std::abs(plane_at(sb, "v", 1).d), 100.1, 1e-9);
    EXPECT_NEAR(std::abs(plane_at(sb, "v", 5).d), 100.1, 1e-9);

    // A chain: 0 .. 0.1 .. 0.2 mm; the first and last do not agree directly.
    nc1::interpreter::SolidSpec chain = section("B", 100, 50, 10, 0, 0);
    chain.faces.at("v").ak = {nc1::interpreter::pt(0, 0),      nc1::interpreter::pt(100, 0),   nc1::interpreter::pt(100, 10),
                              nc1::interpreter::pt(95, 10),    nc1::interpreter::pt(95, 15),   nc1::interpreter::pt(100.1, 15),
                              nc1::interpreter::pt(100.1, 30), nc1::interpreter::pt(95, 30),   nc1::interpreter::pt(95, 35),
                              nc1::interpreter::pt(100.2, 35), nc1::interpreter::pt(100.2, 50), nc1::interpreter::pt(0, 50)};
    SolidBuilder sc(chain);
    for (int i : {1, 5, 9}) EXPECT_NEAR(std::abs(plane_at(sc, "v", i).d), 100.1, 1e-9) << i;  // the 15 mm middle edge

    // A chain that walks away from its longest edge: 0, 0.1, 0.2, 0.3 mm out,
    // each within 0.15 mm of the next. Only what lies within 0.15 mm of the
    // longest edge's plane takes that plane; the rest gathers around its own
    // longest edge, so the ends do not move onto one line.
    nc1::interpreter::SolidSpec walk = section("B", 100, 50, 10, 0, 0);
    walk.faces.at("v").ak = {nc1::interpreter::pt(0, 0),      nc1::interpreter::pt(100, 0),   nc1::interpreter::pt(100, 14),
                             nc1::interpreter::pt(95, 14),    nc1::interpreter::pt(95, 16),   nc1::interpreter::pt(100.1, 16),
                             nc1::interpreter::pt(100.1, 26), nc1::interpreter::pt(95, 26),   nc1::interpreter::pt(95, 28),
                             nc1::interpreter::pt(100.2, 28), nc1::interpreter::pt(100.2, 38), nc1::interpreter::pt(95, 38),
                             nc1::interpreter::pt(95, 40),    nc1::interpreter::pt(100.3, 40), nc1::interpreter::pt(100.3, 50),
                             nc1::interpreter::pt(0, 50)};
    SolidBuilder sw(walk);
    const std::pair<int, double> walked[] = {{1, 100}, {5, 100}, {9, 100.2}, {13, 100.2}};
    for (const auto& [i, d] : walked) EXPECT_NEAR(std::abs(plane_at(sw, "v", i).d), d, 1e-9) << i;

    // Anti-parallel sides of a zero-width slot: the member takes the
    // representative's plane with N and d negated.
    nc1::interpreter::SolidSpec slot = section("B", 100, 50, 10, 0, 0);
    slot.faces.at("v").ak = {nc1::interpreter::pt(0, 0),     nc1::interpreter::pt(100, 0),   nc1::interpreter::pt(100, 50),
                             nc1::interpreter::pt(60.1, 50), nc1::interpreter::pt(60.1, 20), nc1::interpreter::pt(60, 20),
                             nc1::interpreter::pt(60, 50),   nc1::interpreter::pt(0, 50)};
    SolidBuilder ss(slot);
    const CutPlane& down = plane_at(ss, "v", 3);
    const CutPlane& up = plane_at(ss, "v", 5);
    expect_vec(up.N, -down.N, 0.0);
    EXPECT_EQ(up.d, -down.d);
    EXPECT_NEAR(std::abs(down.d), 60.1, 1e-9);

    // Across faces: the end edge of a flange 0.1 mm beyond the web's end
    // takes the web's plane (the web edge is the longer one).
    nc1::interpreter::SolidSpec beam = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    beam.faces.at("o").ak = rect(0, 1000.1, 100);
    SolidBuilder bb(beam);
    EXPECT_NEAR(std::abs(plane_at(bb, "o", 1).d), 1000, 1e-9);
    EXPECT_EQ(plane_at(bb, "o", 1).check[0][0], 1000.1);
    EXPECT_NEAR(std::abs(plane_at(bb, "u", 1).d), 1000, 1e-9);
}

TEST(Nc1SolidPlanes, WeldPreparationsAreNeverMergedAndRerunsStartAfresh) {
    // Edge 1 of the upper end carries an X groove whose land lies exactly on
    // the lower end's plane: its entry holds depth zones and nothing merges.
    nc1::interpreter::SolidSpec s = two_ends(20, 0.0, 0);
    s.faces.at("v").ak[5].bev = Bev{45, Facets{{45, 4}, {-45, 6}}, 10};
    SolidBuilder sb(s);
    EXPECT_TRUE(std::holds_alternative<Pieces>(sb.planes.at("v")[5]));
    EXPECT_NEAR(std::abs(plane_at(sb, "v", 1).d), 100, 1e-12);
    // Arcs and zero-length edges have no plane.
    nc1::interpreter::SolidSpec arcs = section("B", 100, 50, 10, 0, 0);
    arcs.faces.at("v").ak = {nc1::interpreter::pt(0, 0), nc1::interpreter::pt(100, 0, 25), nc1::interpreter::pt(100, 50),
                             nc1::interpreter::pt(100, 50), nc1::interpreter::pt(0, 50)};
    SolidBuilder sa(arcs);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sa.planes.at("v")[1]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sa.planes.at("v")[2]));
    EXPECT_TRUE(std::holds_alternative<CutPlane>(sa.planes.at("v")[3]));

    // After a bevel is given up and the planes are made again, the caches
    // are empty and the new square plane merges afresh.
    nc1::interpreter::SolidSpec bev = two_ends(20, 0.1, 0);
    bev.faces.at("v").ak[1].bev = nc1::interpreter::plain_bevel(30);
    SolidBuilder sr(bev);
    EXPECT_NE(plane_at(sr, "v", 5).d, plane_at(sr, "v", 1).d);
    sr._line_coeffs("v");
    sr._ld[{QString("v"), 1.0, std::nullopt, false}] = {};
    EXPECT_FALSE(sr._lc.empty());
    bev.faces.at("v").ak[1].bev = nc1::interpreter::Bev{};
    sr._planes();
    EXPECT_TRUE(sr._lc.empty());
    EXPECT_TRUE(sr._ld.empty());
    EXPECT_NEAR(std::abs(plane_at(sr, "v", 1).d), 100, 1e-12);
    EXPECT_EQ(plane_at(sr, "v", 5).d, plane_at(sr, "v", 1).d);
}

// The wall stage stood in by boxes: wall k spans the x range of its AK.
class BoxWalls : public SolidBuilder {
public:
    using SolidBuilder::SolidBuilder;
    std::vector<QString> asked;
    TopoDS_Shape wall(const QString& f, double ta, double tb) override {
        asked.push_back(f);
        const Pts& ak = faces.at(f).ak;
        return box(ak[0].x, ak[1].x, ta, tb, 0, 10);
    }
};

TEST(Nc1SolidSetup, WallUnionOfAFaceAndItsPieces) {
    nc1::interpreter::SolidSpec s = section("I", 1000, 200, 100, 8.5, 5.6, 12);
    s.faces.at("v").ak = rect(0, 300, 200);
    for (int k : {2, 3}) {
        nc1::interpreter::FaceSpec piece = face(5.6, 200, rect(400 * (k - 1), 400 * (k - 1) + 300, 200), "v");
        piece.base = "v";
        s.faces.insert_or_assign(QString("v#%1").arg(k), piece);
    }
    BoxWalls sb(s);
    const TopoDS_Shape u = sb.wall_union("v", -12, 17.6);
    EXPECT_EQ(sb.asked, (std::vector<QString>{"v", "v#2", "v#3"}));
    EXPECT_NEAR(volume(u), 3 * 300 * 29.6 * 10, 1e-6);
    sb.asked.clear();
    const TopoDS_Shape o = sb.wall_union("o", 0, 20.5);
    EXPECT_EQ(sb.asked, std::vector<QString>{"o"});
    EXPECT_NEAR(volume(o), 1000 * 20.5 * 10, 1e-6);
    // The builder's own walls: the square flange contour over depth 0..1.
    SolidBuilder plain(s);
    EXPECT_NEAR(volume(plain.wall_union("o", 0, 1)), 1000 * 100 * 1.0, 1e-6);
}

TEST(Nc1SolidRecord, ReadDefaultsAndTheOrderedForm) {
    nc1::interpreter::SolidSpec s = section("U", 1000, 160, 65, 10.5, 7.5, -3);
    s.slope = -0.08;
    s.r2 = NAN;
    EXPECT_EQ(nc1::interpreter::r_of(s), 0.0);
    EXPECT_EQ(nc1::interpreter::slope_of(s), 0.0);
    EXPECT_EQ(nc1::interpreter::r2_of(s), 0.0);
    SolidBuilder sb(s);
    EXPECT_EQ(sb.r, 0.0);
    EXPECT_EQ(sb.slope, 0.0);
    EXPECT_EQ(sb.t_root, 10.5);
    nc1::interpreter::FaceSpec noframe;
    EXPECT_EQ(nc1::interpreter::frame_of(noframe), "v");
    EXPECT_EQ(nc1::interpreter::base_face("v#12"), "v");
    EXPECT_EQ(nc1::interpreter::kind_of(nc1::interpreter::HoleMap{}), "through");

    // Giving up a bevel replaces the bevel item only.
    s.faces.at("v").ak[1] = nc1::interpreter::pt(1000, 0, 0, 30);
    s.faces.at("v").ak[1].rr = 4.5;
    Pt& row = s.faces.at("v").ak[1];
    row.bev = nc1::interpreter::Bev{};
    EXPECT_EQ(row.x, 1000.0);
    EXPECT_EQ(row.rr, 4.5);

    const base::Json j = nc1::interpreter::to_ordered_json(s);
    ASSERT_EQ(j.size(), 25u);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "code", "L", "L_header", "h", "b", "tf", "tw", "r", "kgm",
                                              "profile", "piece", "grade", "paint", "slope", "tf_ref", "r2", "qty",
                                              "angles", "faces", "holes", "warnings", "has_relief", "absent",
                                              "bend_plate"}));
    EXPECT_EQ(j["faces"].begin().key(), "v");
    EXPECT_EQ(j["faces"]["v"]["ak"][0], base::Json::array({0.0, 0.0, 0.0, 0.0}));
    nc1::interpreter::Pt groove = nc1::interpreter::pt(0, 0);
    groove.bev = nc1::interpreter::Bev{45, nc1::interpreter::Facets{{45, 4}, {-45, 6}}, 10};
    EXPECT_EQ(nc1::interpreter::to_ordered_json(groove)[3].dump(), R"({"bevel":45.0,"facets":[[45.0,4.0],[-45.0,6.0]],"t":10.0})");
}

}  // namespace

}  // namespace nc1_solid_builder_test
