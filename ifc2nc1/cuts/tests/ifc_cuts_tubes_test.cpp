// Tube instances from IFC geometry and the placements of the NC frame.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include "base/py/pynum.hpp"
#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/cuts_detail.hpp"
#include "ifc2nc1/cuts/tests/ifc_text.hpp"
#include "testsupport/fixtures.hpp"

namespace ifc_cuts_tubes_test {

using namespace ifc2nc1::cuts;

using ifctest::Cut;
using ifctest::Tube;

namespace {

// The outcome of _tube_of for one generated tube: the instance or the
// refusal text ("Kind: reason" for other errors).
struct Outcome {
    // Holds a value when no error was thrown; refusal then stays empty.
    std::optional<TubeInstance> tube;
    QString refusal;
};
// Writes the tube as text, parses that text and runs _tube_of on the id the writer returned, so
// writer, reader and geometry are exercised together. The mark is handed in as an argument, so the
// property set that the writer adds has no influence on the result.
Outcome tube_of(const Tube& spec) {
    ifctest::Writer w;
    const int pid = w.tube(spec);
    IfcFile f = IfcFile::from_bytes(w.text(), QStringLiteral("/models/job.ifc"));
    try {
        return {_tube_of(f, pid, QStringLiteral("746")), {}};
    } catch (const NotATube& e) {
        return {std::nullopt, e.reason()};
    } catch (const base::Error& e) {
        return {std::nullopt, QString::fromStdString(e.type_name()) + ": " + e.reason()};
    }
}

// Leaves the other fields at their defaults, so such a case differs from the plain tube by its
// cuts alone.
Tube with_cuts(std::vector<Cut> cuts) {
    Tube t;
    t.cuts = std::move(cuts);
    return t;
}

// Each row alters the default tube, which the Instances test shows to be accepted, so the reason
// can be traced to the edited fields. The full text is compared, which also fixes which check
// comes first when several would refuse.
TEST(IfcCutsTubes, Refusals) {
    struct Case {
        const char* name;
        Tube spec;
        const char* reason;
    };
    auto make = [](auto edit) {
        Tube t;
        edit(t);
        return t;
    };
    // The cosine of 0.01 degree is about 1 - 1.5e-8, just below the limit of 0.999999999 that
    // _tube_of sets, so this direction tests how tight the limit is.
    const Eigen::Vector3d tilted(std::sin(base::py::radians(0.01)), 0, std::cos(base::py::radians(0.01)));
    // The plane cases rest on R·tan 30° = 48.58. In "V end" both planes run between 901.42 and
    // 998.58, so they stay below the cap at 1000 and cross each other. In the two cap cases the
    // plane passes through the centre of the cap and lies 48.58 to either side of it. "union"
    // needs a cut because the writer emits the operator only with one.
    const Case cases[] = {
        {"no shape", make([](Tube& t) { t.shape = false; }), "no shape"},
        {"two body items", make([](Tube& t) { t.body_items = 2; }), "2 body items"},
        {"no body item", make([](Tube& t) { t.body_items = 0; }), "0 body items"},
        {"union", make([](Tube& t) { t.op = ".UNION.", t.cuts = {Cut{}}; }), "boolean .UNION."},
        {"bounded half-space",
         make([](Tube& t) { t.cuts = {Cut{{0, 0, 1}, {0, 0, 900}, true, "IFCPLANE", "IFCPOLYGONALBOUNDEDHALFSPACE"}}; }),
         "cut by IFCPOLYGONALBOUNDEDHALFSPACE (not a plane)"},
        {"solid bar", make([](Tube& t) { t.profile = "IFCCIRCLEPROFILEDEF"; }), "profile IFCCIRCLEPROFILEDEF"},
        {"tilted by 0.01 degree", make([&](Tube& t) { t.dir = tilted; }), "oblique extrusion"},
        {"cylindrical surface", make([](Tube& t) { t.cuts = {Cut{{0, 0, 1}, {0, 0, 900}, true, "IFCCYLINDRICALSURFACE"}}; }),
         "half-space of IFCCYLINDRICALSURFACE"},
        {"longitudinal cut", with_cuts({Cut{{1, 0, 0}, {50, 0, 0}}}), "cut plane parallel to the tube axis"},
        {"V end", with_cuts({Cut{{std::sin(base::py::radians(30)), 0, std::cos(base::py::radians(30))}, {0, 0, 950}, false},
                             Cut{{-std::sin(base::py::radians(30)), 0, std::cos(base::py::radians(30))}, {0, 0, 950}, false}}),
         "end bounded by several planes"},
        {"plane crossing the end cap", with_cuts({Cut{{std::sin(base::py::radians(30)), 0, std::cos(base::py::radians(30))}, {0, 0, 1000}, false}}),
         "end bounded by several planes"},
        {"plane crossing the start cap", with_cuts({Cut{{std::sin(base::py::radians(30)), 0, std::cos(base::py::radians(30))}, {0, 0, 0}}}),
         "start bounded by several planes"},
        {"start and end planes cross", with_cuts({Cut{{0, 0, 1}, {0, 0, 600}}, Cut{{0, 0, 1}, {0, 0, 400}, false}}),
         "empty part"},
        {"zero extrusion direction", make([](Tube& t) { t.dir = {0, 0, 0}; }), "degenerate geometry"},
        {"cut plane without a normal", with_cuts({Cut{{0, 0, 0}, {0, 0, 900}}}), "degenerate geometry"},
        {"scaled mapped item", make([](Tube& t) { t.mapped = true, t.map_scale = 2.0; }), "scaled or skewed placement"},
        {"radius not a number", make([](Tube& t) { t.R = NAN; }), "TypeError: a number expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = tube_of(c.spec);
        EXPECT_FALSE(o.tube);
        EXPECT_EQ(o.refusal, QString::fromUtf8(c.reason));
    }
}

// Checks length, end normals and the copied fields of accepted tubes. Both mitres give 948.58: the
// end plane reaches 900 + 48.58 at its farthest point, and the start plane reaches back to 100 -
// 48.58 = 51.42 from a cap at 1000.
TEST(IfcCutsTubes, Instances) {
    const double R = 84.15, s30 = std::sin(base::py::radians(30)), c30 = std::cos(base::py::radians(30));
    struct Case {
        const char* name;
        Tube spec;
        double length;
        Eigen::Vector3d m0, m1;
    };
    auto make = [](auto edit) {
        Tube t;
        edit(t);
        return t;
    };
    const Case cases[] = {
        {"square caps", Tube{}, 1000, {0, 0, 1}, {0, 0, -1}},
        {"extruded along -z", make([](Tube& t) { t.dir = {0, 0, -1}; }), 1000, {0, 0, 1}, {0, 0, -1}},
        // The kept normal points into the tube: (sin 30°, 0, -cos 30°) at the
        // end; the length runs to the farthest point on the outer circle.
        {"mitre at the end", with_cuts({Cut{{-s30, 0, c30}, {0, 0, 900}, false}}), 900 + R * std::tan(base::py::radians(30)),
         {0, 0, 1}, {s30, 0, -c30}},
        {"mitre at the start", with_cuts({Cut{{s30, 0, c30}, {0, 0, 100}}}), 900 + R * std::tan(base::py::radians(30)),
         {s30, 0, c30}, {0, 0, -1}},
        {"plane on the cap loses to the cap", with_cuts({Cut{{0, 0, 1}, {0, 0, 1000 + 5e-7}, false}}), 1000, {0, 0, 1},
         {0, 0, -1}},
        {"plane beyond the cap is dropped", with_cuts({Cut{{0, 0, 1}, {0, 0, 1200}, false}}), 1000, {0, 0, 1},
         {0, 0, -1}},
        {"square cut inside", with_cuts({Cut{{0, 0, 1}, {0, 0, 700}, false}}), 700, {0, 0, 1}, {0, 0, -1}},
        {"mapped item followed", make([](Tube& t) { t.mapped = true; }), 1000, {0, 0, 1}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = tube_of(c.spec);
        ASSERT_TRUE(o.tube) << o.refusal.toStdString();
        const TubeInstance& t = *o.tube;
        // The tight tolerance holds for the mitres because they tilt along x, so their farthest
        // points fall on the sampled angles 0 and π.
        EXPECT_NEAR(t.length, c.length, 1e-9);
        EXPECT_LT((t.ends[0].m - c.m0).norm(), 1e-12) << t.ends[0].m.transpose();
        EXPECT_LT((t.ends[1].m - c.m1).norm(), 1e-12) << t.ends[1].m.transpose();
        // Exact comparison works because the writer prints 17 significant digits, enough to bring
        // a double back unchanged.
        EXPECT_EQ(t.R, R);
        EXPECT_EQ(t.t, 8.0);
        EXPECT_GT(t.pid, 0);
        EXPECT_EQ(t.mark, QStringLiteral("746"));
    }
    // The printed form has the file name without its folder, and the diameter 2 · 84.15 with two
    // decimals. The id comes from the result because it depends on how many records the writer
    // emitted before the product.
    const Outcome minus = tube_of(make([](Tube& t) { t.dir = {0, 0, -1}; }));
    EXPECT_EQ(to_string(*minus.tube), QStringLiteral("TubeInstance(job.ifc#%1 746 PIPE D=168.30)").arg(minus.tube->pid));
}

// Both ways of descending, through a first operand and through a mapped item, must end in an error
// instead of exhausting the stack. Record #5 reaches itself by way of #6 and #7. The plane #3 is
// left undefined on purpose of the walk: the first operand is followed before the half-space is
// looked up, so it is not needed.
TEST(IfcCutsTubes, CyclicTreeIsAnError) {
    // A boolean whose first operand is itself.
    IfcFile f = IfcFile::from_bytes(
        "#1=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#1,#2);\n#2=IFCHALFSPACESOLID(#3,.T.);\n"
        "#5=IFCMAPPEDITEM(#6,#8);\n#6=IFCREPRESENTATIONMAP(#9,#7);\n#7=IFCSHAPEREPRESENTATION($,'Body','x',(#5));\n"
        "#8=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#10,$,$);\n#9=IFCAXIS2PLACEMENT3D(#10,$,$);\n"
        "#10=IFCCARTESIANPOINT((0.,0.,0.));\n");
    for (int64_t id : {1, 5}) {
        try {
            _flatten_clipping(f, IfcArg::reference(id), Eigen::Matrix4d::Identity());
            ADD_FAILURE() << "no error for #" << id;
        } catch (const base::Error& e) {
            EXPECT_EQ(e.type_name(), "RecursionError");
        }
    }
}

// Runs the same functions on files that the test writer did not produce, with the record ids taken
// from those files.
TEST(IfcCutsTubes, RealFiles) {
    VELBRANT_REQUIRE_FIXTURE(circle, "IfcOpenShell/test/input/IfcCircleProfileDef.ifc");
    IfcFile f(circle);
    const TubeInstance t = _tube_of(f, 59, QStringLiteral("M1"));
    EXPECT_EQ(t.R, 25.0);
    EXPECT_EQ(t.t, 5.0);
    // With no cuts the two caps bound the tube, so the length is the extrusion depth itself and
    // the end plane sits at that depth on the axis.
    EXPECT_EQ(t.length, 20.0);
    EXPECT_EQ(t.ends[0].m, Eigen::Vector3d(0, 0, 1));
    EXPECT_EQ(t.ends[1].c, Eigen::Vector3d(0, 0, 20));
    EXPECT_EQ(to_string(t), QStringLiteral("TubeInstance(IfcCircleProfileDef.ifc#59 M1 profile D=50.00)"));
    try {
        _tube_of(f, 40, QStringLiteral("M1"));
        ADD_FAILURE();
    } catch (const NotATube& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("profile IFCCIRCLEPROFILEDEF"));
        EXPECT_EQ(repr(e), QStringLiteral("NotATube('profile IFCCIRCLEPROFILEDEF')"));
    }

    VELBRANT_REQUIRE_FIXTURE(halfspaces, "IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc");
    IfcFile h(halfspaces);
    // Calling the flattening directly shows the walk by itself: the boolean #47 leads to extrusion
    // #41 and leaves half-space #46 in the list.
    const Flattened fl = _flatten_clipping(h, IfcArg::reference(47), Eigen::Matrix4d::Identity());
    EXPECT_EQ(fl.extrusion, 41);
    ASSERT_EQ(fl.hs.size(), 1u);
    EXPECT_EQ(fl.hs[0].first, 46);
    try {
        _flatten_clipping(h, IfcArg::reference(54), Eigen::Matrix4d::Identity());
        ADD_FAILURE();
    } catch (const NotATube& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("cut by IFCPOLYGONALBOUNDEDHALFSPACE (not a plane)"));
    }

    VELBRANT_REQUIRE_FIXTURE(mapped, "IfcOpenShell/test/input/mapped_shape_transformation.ifc");
    IfcFile m(mapped);
    try {
        // The profile type is tested before the placement is measured for scale or skew, so the
        // profile is the reason reported here whatever the transformation does.
        _tube_of(m, 1000, QStringLiteral("P-1"));
        ADD_FAILURE();
    } catch (const NotATube& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("profile IFCRECTANGLEPROFILEDEF"));
    }
}

// Fixes the order, labels and axes of the eight frames and the angles that nc_angles derives in
// each of them.
TEST(IfcCutsFrames, PlacementsAndHeaderAngles) {
    const char* labels[] = {"x+a rot0", "x+a rot90", "x+a rot180", "x+a rot270",
                            "x-a rot0", "x-a rot90", "x-a rot180", "x-a rot270"};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(FRAMES()[k].label, QString::fromUtf8(labels[k]));
        // A determinant of +1 rules out a mirrored frame, which would turn the part into its
        // mirror image.
        EXPECT_NEAR(FRAMES()[k].F.determinant(), 1.0, 1e-15);
        // The frame's x axis has to run along the tube axis, in one sense or the other.
        EXPECT_EQ(Eigen::RowVector3d(FRAMES()[k].F.row(0).cwiseAbs()), Eigen::RowVector3d(0, 0, 1));
    }
    const double s30 = std::sin(base::py::radians(30)), c30 = std::cos(base::py::radians(30));
    TubeInstance mitre;
    // nc_angles reads the end planes and nothing else of the instance, so the remaining fields can
    // stay at their defaults.
    mitre.ends = {Plane{{0, 0, 1}, {0, 0, 0}}, Plane{{s30, 0, -c30}, {0, 0, 900}}};
    // Columns are the m.z/m.x angle at start and end, then the -m.y/m.x angle at start and end. In
    // frame 0 the mitre normal (s30, 0, -c30) becomes (-c30, s30, 0), so the last column is
    // atan(s30/c30) = 30. Turning the frame by 90 degrees moves the angle to the other pair, and
    // reversing x moves it from end to start.
    const Angles table[8] = {{0, 0, 0, 30},  {0, 30, 0, 0}, {0, 0, 0, -30}, {0, -30, 0, 0},
                             {0, 0, -30, 0}, {30, 0, 0, 0}, {0, 0, 30, 0},  {-30, 0, 0, 0}};
    TubeInstance parallel;
    // Two parallel cuts whose normals oppose each other because each points into the material.
    parallel.ends = {Plane{{s30, 0, c30}, {0, 0, 0}}, Plane{{-s30, 0, -c30}, {0, 0, 0}}};
    TubeInstance square;
    square.ends = {Plane{{0, 0, 1}, {0, 0, 0}}, Plane{{0, 0, -1}, {0, 0, 0}}};
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(labels[k]);
        const Angles a = nc_angles(mitre, FRAMES()[k].F);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(a[i], table[k][i], 1e-9) << i;
        // Exactly zero can be asked for because the frames hold whole numbers, so square caps pick
        // up no rounding residue.
        for (double v : nc_angles(square, FRAMES()[k].F)) EXPECT_EQ(std::abs(v), 0.0);
    }
    // Parallel cuts must give the same sign at both ends: the opposite normals cancel in the
    // quotient. Reversing x in frame 4 turns both angles to +30.
    const Angles p0 = nc_angles(parallel, FRAMES()[0].F);
    EXPECT_NEAR(p0[2], -30, 1e-9);
    EXPECT_NEAR(p0[3], -30, 1e-9);
    EXPECT_NEAR(p0[0], 0, 1e-9);
    EXPECT_NEAR(p0[1], 0, 1e-9);
    const Angles p4 = nc_angles(parallel, FRAMES()[4].F);
    EXPECT_NEAR(p4[2], 30, 1e-9);
    EXPECT_NEAR(p4[3], 30, 1e-9);
}

}  // namespace

}  // namespace ifc_cuts_tubes_test
