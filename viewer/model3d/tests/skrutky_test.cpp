// Bolts of IFC models: sizes, grade, name, placements, bolt records, shank
// length, bolt axes, the simplified bolt mesh and simplified bolts added to
// a model.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewer/model3d/skrutky.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/model3d/tests/ifc_support.hpp"

namespace m3 = viewer::model3d;
using m3::Json;
using m3dtest::ifc_model;

namespace {

// The diameter decides whether there is a name at all: without it the text is empty even when a
// length is given, while a lacking length just drops the "×" part. Numbers keep six significant
// digits, so 1234567 becomes 1.23457e+06. No unit is converted: 0.016 gives "M0.016", so a caller
// holding metres has to pass millimetres.
TEST(SkrutkaTyp, DisplayNames) {
    struct Case {
        std::optional<double> d, L;
        const char* name;
    } cases[] = {
        {16.0, 60.0, "M16×60"},          {20.0, std::nullopt, "M20"},     {std::nullopt, 60.0, ""},
        {12.5, 47.25, "M12.5×47.25"},    {16.0, 1234567.0, "M16×1.23457e+06"}, {0.016, 0.06, "M0.016×0.06"},
    };
    for (const Case& c : cases) EXPECT_EQ(m3::skrutka_typ(c.d, c.L), QString::fromUtf8(c.name));
}

// A fastener with the given attributes and "Tekla Bolt" properties.
std::unique_ptr<ifc::File> fastener(const std::string& nominal, const std::string& props,
                                    const std::string& extra = "") {
    // `nominal` is spliced in as the last two attributes, diameter and length, so it has to hold
    // exactly one comma, as in "16.,60." or "$,$". The fastener has neither placement nor
    // representation.
    std::string data = "#1=IFCMECHANICALFASTENER('0f',$,'F',$,$,$,$,$," + nominal + ");\n";
    // Without property references no set is written, so the fastener has no "Tekla Bolt" entry at
    // all. References in `props` must be defined by `extra`, which may not use the ids 1 to 3.
    if (!props.empty())
        data += "#2=IFCPROPERTYSET('ps',$,'Tekla Bolt',$,(" + props + "));\n"
                "#3=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#2);\n";
    return ifc_model(data + extra);
}

TEST(SkrutkaUdaje, SizesCountAndGrade) {
    // All six values go into the model in each case, but the reader finds just those that the
    // case's `props` lists in the set. The others stay unreferenced.
    const std::string values =
        "#10=IFCPROPERTYSINGLEVALUE('Bolt size',$,IFCLABEL('20'),$);\n"
        "#11=IFCPROPERTYSINGLEVALUE('Bolt size',$,IFCLABEL('M20'),$);\n"
        "#12=IFCPROPERTYSINGLEVALUE('Diameter',$,IFCLENGTHMEASURE(20),$);\n"
        "#13=IFCPROPERTYSINGLEVALUE('Bolt size',$,IFCREAL(0.),$);\n"
        "#14=IFCPROPERTYSINGLEVALUE('Bolt length',$,IFCLABEL('16,0'),$);\n"
        "#15=IFCPROPERTYSINGLEVALUE('Length',$,IFCLABEL(' 55 '),$);\n";
    struct Case {
        const char* what;
        // With "16.,60." the attributes win over the property '20'. With "$,$" the properties are
        // tried in turn: 'M20' and '16,0' do not parse as numbers, so Diameter gives 20 and Length
        // gives 55, its blanks ignored.
        std::string nominal, props;
        std::optional<double> d, L;
    } cases[] = {
        {"attributes first", "16.,60.", "#10", 16.0, 60.0},
        {"unset attribute, size as text", "$,$", "#10", 20.0, std::nullopt},
        {"text that is no number: the next source", "$,$", "#11,#12,#14,#15", 20.0, 55.0},
        {"zero is a number", "$,$", "#13", 0.0, std::nullopt},
        {"nothing", "$,$", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = fastener(c.nominal, c.props, values);
        const Json psets = m3::ifc_pset_map(f->by_id(1));
        // The default object stands in for the case without a property set, so both readers get an
        // empty object to search.
        const Json bolt = psets.value("Tekla Bolt", Json::object());
        EXPECT_EQ(m3::priemer_skrutky(f->by_id(1), bolt), c.d);
        EXPECT_EQ(m3::dlzka_skrutky(f->by_id(1), bolt), c.L);
        // A record needs both, and both positive.
        EXPECT_EQ(m3::skrutka_udaje(f->by_id(1), 0.001).has_value(), c.d > 0.0 && c.L > 0.0);
    }

    struct Count {
        const char* value;
        // Expected result: a number is cut to its whole part (4.9 gives 4), and text has to be a
        // plain integer, so '4' gives 4 but '4.0' falls back. Empty, zero and negative values fall
        // back to 1 too.
        long long count;
    } counts[] = {{"$", 1}, {"IFCLABEL('')", 1}, {"IFCINTEGER(0)", 1}, {"IFCINTEGER(-3)", 1},
                  {"IFCREAL(4.9)", 4}, {"IFCLABEL('4')", 4}, {"IFCLABEL('4.0')", 1}, {"IFCINTEGER(12)", 12}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.value);
        auto f = fastener("16.,60.", "#10", std::string("#10=IFCPROPERTYSINGLEVALUE('Bolt count',$,") + c.value + ",$);\n");
        const auto u = m3::skrutka_udaje(f->by_id(1), 0.001);
        // The record is dereferenced next, so the test has to stop here if there is none.
        ASSERT_TRUE(u);
        EXPECT_EQ(u->count, c.count);
    }

    // The material is searched first, so "10.9" wins over the property 8.8. "S355" holds no grade
    // and the empty 'Bolt grade' is passed over, which leaves 'Grade'. The grade may stand
    // anywhere in a text: 'EN 14399-8.8' gives 8.8 and "14.6" gives 4.6. 'Bolt name' is not a
    // source, so its 6.8 is ignored.
    struct Grade {
        const char* material;
        std::string props;
        const char* grade;
    } grades[] = {
        {"10.9", "#20", "10.9"},
        {"S355", "#21,#20", "8.8"},
        {"", "#22", "8.8"},
        {"", "#23", ""},
        {"14.6", "", "4.6"},
        {"", "", ""},
    };
    const std::string gvalues = "#20=IFCPROPERTYSINGLEVALUE('Grade',$,IFCLABEL('8.8'),$);\n"
                                "#21=IFCPROPERTYSINGLEVALUE('Bolt grade',$,IFCLABEL(''),$);\n"
                                "#22=IFCPROPERTYSINGLEVALUE('Bolt standard',$,IFCLABEL('EN 14399-8.8'),$);\n"
                                "#23=IFCPROPERTYSINGLEVALUE('Bolt name',$,IFCLABEL('6.8'),$);\n";
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.material);
        // Sizes are left unset because the grade is read from the property sets and the material
        // text alone.
        auto f = fastener("$,$", g.props, gvalues);
        EXPECT_EQ(m3::skrutka_akost(m3::ifc_pset_map(f->by_id(1)), QString::fromUtf8(g.material)),
                  QString::fromUtf8(g.grade));
    }
}

// The record is complete although the fastener has no geometry: sizes come from the attributes,
// count and grade from one set, the class from a second set, and the box is computed from the
// sizes.
TEST(SkrutkaUdaje, RecordOfAGroupWithoutRepresentation) {
    auto f = fastener("20.,60.", "#10,#11",
                      "#10=IFCPROPERTYSINGLEVALUE('Bolt count',$,IFCINTEGER(2),$);\n"
                      "#11=IFCPROPERTYSINGLEVALUE('Bolt grade',$,IFCLABEL('10.9'),$);\n"
                      "#12=IFCPROPERTYSINGLEVALUE('Class',$,IFCLABEL('7'),$);\n"
                      "#13=IFCPROPERTYSET('ps2',$,'Tekla Common',$,(#12));\n"
                      "#14=IFCRELDEFINESBYPROPERTIES('r2',$,$,$,(#1),#13);\n");
    const auto u = m3::skrutka_udaje(f->by_id(1), 0.001);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->gid, "0f");
    EXPECT_EQ(u->meno, "F");
    EXPECT_EQ(u->d_mm, 20.0);
    // d_mm keeps millimetres while d and L are metres, the unit of the box and the matrices.
    EXPECT_DOUBLE_EQ(u->d, 0.02);
    EXPECT_DOUBLE_EQ(u->L, 0.06);
    EXPECT_EQ(u->skrutka_typ, QString::fromUtf8("M20×60"));
    // The count comes from the property and need not match the number of matrices: here 2 bolts
    // are claimed and one matrix is recorded.
    EXPECT_EQ(u->count, 2);
    ASSERT_EQ(u->matice.size(), 1u);  // its own placement
    EXPECT_EQ(u->matice[0], m3::jednotkova());
    EXPECT_EQ(u->trieda, "7");
    EXPECT_EQ(u->zostava, std::nullopt);
    // The half width is 1.1 d, the washer's radius: 1.1 × 0.02 = 0.022. The top is 1.62 d for
    // head, nut and washer plus the shank: 0.0324 + 0.06 = 0.0924.
    EXPECT_NEAR(u->bmin_local[0], -0.022, 1e-15);
    EXPECT_NEAR(u->bmax_local[1], 0.022, 1e-15);
    EXPECT_NEAR(u->bmax_local[2], 0.0924, 1e-15);

    // This box takes the diameter alone and so leaves the shank out: its top is 1.62 × 0.02 =
    // 0.0324. Whoever needs the box of a whole bolt has to add L to the upper Z.
    const auto [bmin, bmax] = m3::bolt_local_bbox(0.02);
    EXPECT_NEAR(bmin[0], -0.022, 1e-15);
    EXPECT_EQ(bmin[2], 0.0);
    EXPECT_NEAR(bmax[0], 0.022, 1e-15);
    EXPECT_NEAR(bmax[2], 0.0324, 1e-15);
}

TEST(SkrutkaMatice, MappedItemMatrices) {
    auto f = ifc_model(R"(#1=IFCCARTESIANPOINT((10.,20.,30.));
#2=IFCCARTESIANPOINT((10.,20.));
#3=IFCDIRECTION((0.,0.,2.));
#4=IFCDIRECTION((0.,1.,0.));
#5=IFCDIRECTION((1.,0.));
#10=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,$,$);
#11=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#1,0.,#3);
#12=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#4,$,#2,2.,$);
#13=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#1,3.,$,5.,7.);
#14=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#5,$,#1,$,$);
#15=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#2,$);
#20=IFCMAPPEDITEM($,#10);
#21=IFCMAPPEDITEM($,#11);
#22=IFCMAPPEDITEM($,#12);
#23=IFCMAPPEDITEM($,#13);
#24=IFCMAPPEDITEM($,#14);
#25=IFCMAPPEDITEM($,#15);
#26=IFCMAPPEDITEM($,$);
)");
    // Matrices are stored row by row, so column c is at c, 4 + c and 8 + c. Columns 0 to 2 are the
    // axes and column 3 is the translation.
    auto col = [](const m3::Mat4& m, int c) { return m3::Vec3{m[c], m[4 + c], m[8 + c]}; };
    // All axes absent, no scale: a pure translation.
    m3::Mat4 expect = m3::jednotkova();
    // The origin comes out as stored, 10 and not 0.010: the function is given no unit factor, so a
    // caller working in metres has to scale the translation itself.
    expect[3] = 10.0, expect[7] = 20.0, expect[11] = 30.0;
    EXPECT_EQ(m3::mapped_item_matrix(f->by_id(20)), expect);
    // A zero scale counts as 1; Axis3 (0, 0, 2) is used as stored.
    const m3::Mat4 b = m3::mapped_item_matrix(f->by_id(21));
    EXPECT_EQ(col(b, 2), (m3::Vec3{0.0, 0.0, 2.0}));
    // Were the zero scale applied, this column would be (0, 0, 0) and the matrix would flatten the
    // bolt.
    EXPECT_EQ(col(b, 0), (m3::Vec3{1.0, 0.0, 0.0}));
    // Scale 2 multiplies every axis; an origin of two coordinates reads as 0.
    const m3::Mat4 c = m3::mapped_item_matrix(f->by_id(22));
    EXPECT_EQ(col(c, 0), (m3::Vec3{0.0, 2.0, 0.0}));
    // Axis2 is absent and takes its default (0, 1, 0), which here is the same direction as the
    // given Axis1. Both are doubled, so two columns coincide.
    EXPECT_EQ(col(c, 1), (m3::Vec3{0.0, 2.0, 0.0}));  // not made orthogonal
    EXPECT_EQ(col(c, 3), (m3::Vec3{0.0, 0.0, 0.0}));
    // Non-uniform operator: only Scale is read.
    const m3::Mat4 d = m3::mapped_item_matrix(f->by_id(23));
    // The operator carries the scales 3, 5 and 7; X and Z both come out with 3.
    EXPECT_EQ(col(d, 0), (m3::Vec3{3.0, 0.0, 0.0}));
    EXPECT_EQ(col(d, 2), (m3::Vec3{0.0, 0.0, 3.0}));
    // A direction of two ratios falls back to the default axis.
    EXPECT_EQ(col(m3::mapped_item_matrix(f->by_id(24)), 0), (m3::Vec3{1.0, 0.0, 0.0}));
    // A 2D operator has no Axis3; a missing target is an error too.
    EXPECT_THROW(m3::mapped_item_matrix(f->by_id(25)), std::exception);
    EXPECT_THROW(m3::mapped_item_matrix(f->by_id(26)), std::exception);
}

TEST(SkrutkaMatice, GroupOfFourAndSingles) {
    auto f = ifc_model(testsupport::ifc_models::skrutkovy_model());
    // One matrix per mapped item, in a stable order that the loop below relies on. The
    // translations are in metres: the bolts stand 0.1 m apart along X, so k = 3 is at x = 1.3.
    const auto four = m3::skrutka_matice(f->by_id(230), 0.001);
    ASSERT_EQ(four.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(four[k][3], 1.0 + 0.1 * k, 1e-12);
        EXPECT_NEAR(four[k][7], 2.0, 1e-12);
        EXPECT_EQ(four[k][11], 0.0);
    }
    // The result is an empty list, not an identity matrix. It is skrutka_udaje that puts the
    // fastener's own placement in its stead, as the record without representation above shows.
    EXPECT_TRUE(m3::skrutka_matice(f->by_id(250), 0.001).empty());  // no representation
    EXPECT_TRUE(m3::skrutka_matice(f->by_id(262), 0.001).empty());  // no mapped item
    const auto u = m3::skrutka_udaje(f->by_id(230), 0.001);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->matice.size(), 4u);
    EXPECT_EQ(u->count, 4);
    EXPECT_EQ(u->zostava, std::optional<std::string>("0asm"));
}

// Vertices of a closed bolt body: rings of `n` points at the radii and
// heights given, metres, along the axis `os` (unit).
std::vector<double> telo(const std::vector<std::pair<double, double>>& rings, int n, const m3::Vec3& os = {0, 0, 1}) {
    // Two axes perpendicular to os.
    m3::Vec3 u = std::abs(os[0]) < 0.9 ? m3::Vec3{1, 0, 0} : m3::Vec3{0, 1, 0};
    // Removing the part of u along os leaves it perpendicular. This needs os to be of unit length.
    // For os = (0.6, 0, 0.8): d = 0.6, u becomes (0.64, 0, -0.48) with length 0.8, then (0.8, 0,
    // -0.6). The start axis chosen above is not nearly parallel to os, so lu stays clear of zero.
    const double d = u[0] * os[0] + u[1] * os[1] + u[2] * os[2];
    for (int k = 0; k < 3; ++k) u[k] -= d * os[k];
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& x : u) x /= lu;
    // The cross product of two perpendicular unit vectors is itself of unit length, so v needs no
    // normalising.
    const m3::Vec3 v{os[1] * u[2] - os[2] * u[1], os[2] * u[0] - os[0] * u[2], os[0] * u[1] - os[1] * u[0]};
    std::vector<double> out;
    for (const auto& [r, z] : rings)
        for (int i = 0; i < n; ++i) {
            // i stops at n - 1, so the first point of a ring is not repeated. The vertex count is
            // exactly n per ring, which the cases on the minimum number of vertices depend on.
            const double a = 2.0 * std::numbers::pi * i / n;
            // The shift of 0.5 on all three coordinates takes the body's axis away from the
            // origin, so a measurement that assumed an axis through the origin would fail.
            for (int k = 0; k < 3; ++k) out.push_back(0.5 + r * std::cos(a) * u[k] + r * std::sin(a) * v[k] + z * os[k]);
        }
    return out;
}

TEST(ShankLength, MeasuredOnBodies) {
    // Head ring (radius 13 mm), shank rings (8 mm) 60 mm apart, nut ring.
    const std::vector<std::pair<double, double>> bolt = {
        {0.013, 0.0}, {0.013, 0.010}, {0.008, 0.010}, {0.008, 0.070}, {0.0135, 0.070}, {0.0135, 0.083}};
    // A unit vector oblique to X and Z. shank_length gets no axis, just points and a diameter, so
    // it has to find the direction from the points.
    const m3::Vec3 sikmo{0.6, 0.0, 0.8};
    // Vertices are in metres, the diameter and the result in millimetres. Around the shank radius
    // of 8 mm the tolerance is 35 %, or 2.8 mm, so the rings at 13 and 13.5 mm are left out and
    // the heights 10 and 70 mm give 60.
    EXPECT_NEAR(*m3::shank_length(telo(bolt, 12), 16.0), 60.0, 1e-9);
    EXPECT_NEAR(*m3::shank_length(telo(bolt, 12, sikmo), 16.0), 60.0, 1e-9);  // any rigid frame
    // A plain cylinder of radius d/2 and 60 mm with 8 vertices on it.
    EXPECT_NEAR(*m3::shank_length(telo({{0.008, 0.0}, {0.008, 0.06}}, 4), 16.0), 60.0, 1e-9);

    // Too few vertices; no or zero diameter; nothing at the shank radius;
    // fewer than 6 at it.
    EXPECT_EQ(m3::shank_length(std::vector<double>(21, 0.0), 16.0), std::nullopt);
    EXPECT_EQ(m3::shank_length(telo(bolt, 12), std::nullopt), std::nullopt);
    EXPECT_EQ(m3::shank_length(telo(bolt, 12), 0.0), std::nullopt);
    // Both rings are 5 mm away from the expected 8 mm, beyond the tolerance of 2.8 mm.
    EXPECT_EQ(m3::shank_length(telo({{0.013, 0.0}, {0.013, 0.07}}, 8), 16.0), std::nullopt);
    // The 15 vertices are enough in total, but just the 5 of the middle ring are at the shank
    // radius.
    EXPECT_EQ(m3::shank_length(telo({{0.013, 0.0}, {0.008, 0.01}, {0.013, 0.07}}, 5), 16.0), std::nullopt);

    // d = 2 mm: the tolerance is the 0.5 mm floor, not 35 % of 1 mm.
    const std::vector<std::pair<double, double>> thin = {{0.0014, 0.0}, {0.0014, 0.05}, {0.004, 0.0}};
    // 35 % of the 1 mm radius would be 0.35 mm and would reject these rings.
    EXPECT_NEAR(*m3::shank_length(telo(thin, 8), 2.0), 50.0, 1e-9);  // 0.4 mm off: inside the floor
    const std::vector<std::pair<double, double>> thin_far = {{0.0016, 0.0}, {0.0016, 0.05}, {0.004, 0.0}};
    EXPECT_EQ(m3::shank_length(telo(thin_far, 8), 2.0), std::nullopt);  // 0.6 mm off
}

TEST(BoltOsy, AxesOfFastenerInstances) {
    std::unordered_map<std::string, m3::ProduktIfc> products;
    for (double z : {0.0, 0.08})
        for (const auto& [x, y] : {std::pair{0.01, 0.0}, {0.0, 0.01}, {-0.01, 0.0}, {0.0, -0.01}})
            products["B"].verts.insert(products["B"].verts.end(), {x, y, z});
    // 21 coordinates are 7 vertices, one fewer than the 8 of body "B".
    products["small"].verts = std::vector<double>(21, 0.0);
    m3::Mat4 moved = m3::jednotkova();
    // Z column (0, -1, 0), translation (1, 2, 3).
    moved[2] = 0.0, moved[6] = -1.0, moved[10] = 0.0;
    // The ends of the axis have x = y = 0 in the product, so the Z column and the translation
    // alone decide where they land; the X and Y columns can stay as they are.
    moved[3] = 1.0, moved[7] = 2.0, moved[11] = 3.0;
    const std::vector<m3::InstanciaIfc> instances = {
        {"beam", "b", "IfcBeam", "B", m3::jednotkova(), ""},
        {"b1", "b", "IfcMechanicalFastener", "B", m3::jednotkova(), "g"},
        {"b0", "b", "IfcMechanicalFastener", "B", m3::jednotkova(), "g"},
        {"b7", "b", "IfcMechanicalFastener", "small", m3::jednotkova(), "g"},
        {"b2", "b", "IfcMechanicalFastener", "B", moved, "g"},
        {"bx", "b", "IfcMechanicalFastener", "missing", m3::jednotkova(), "g"},
    };
    const Json info = Json::parse(R"({
        "beam": {"d_mm": 16.0}, "b1": {"d_mm": 16.0, "dlzka": 60, "pset_hole": 18.0}, "b0": {"d_mm": 0},
        "b7": {"d_mm": 16.0}, "b2": {"d_mm": "20"}, "bx": {"d_mm": 16.0}})");
    // Four of the six instances give no axis: "beam" is not a fastener although it has a diameter,
    // "b0" has diameter 0, "b7" has too few vertices and "bx" names an absent product. The others
    // keep the order of the instances.
    const Json osy = m3::bolt_osy(instances, products, info);
    ASSERT_EQ(osy.size(), 2u);
    // Comparing the text also fixes the order of the keys and the kind of number: 60 stays an
    // integer as in `info`. The points span the whole body, 0.08 m, and not the nominal length of
    // 60 mm.
    EXPECT_EQ(osy[0].dump(),
              R"({"id":"b1","d_mm":16.0,"L_mm":60,"pset_hole":18.0,"p0":[0.0,0.0,0.0],"p1":[0.0,0.0,0.08]})");
    EXPECT_EQ(osy[1]["id"], "b2");
    // The diameter was given as the text "20" and comes out as a number.
    EXPECT_EQ(osy[1]["d_mm"], 20.0);
    EXPECT_TRUE(osy[1]["L_mm"].is_null());
    EXPECT_NEAR(osy[1]["p1"][0].get<double>(), 1.0, 1e-15);
    // The upper end (0, 0, 0.08) becomes 0.08 × (0, -1, 0) + (1, 2, 3), so y = 2 - 0.08 = 1.92.
    EXPECT_NEAR(osy[1]["p1"][1].get<double>(), 1.92, 1e-15);
    EXPECT_NEAR(osy[1]["p1"][2].get<double>(), 3.0, 1e-15);
    EXPECT_TRUE(m3::bolt_osy({}, products, info).empty());
}

TEST(BoltMesh, PiecesCountsAndNormals) {
    const double d = 0.016, L = 0.06;
    const m3::SietSkrutky s = m3::bolt_mesh(d, L);
    // 128 triangles of three vertices. Head and nut are six-sided prisms with 12 side and 8 cap
    // triangles, shank and washer twelve-sided with 24 and 20: 20 + 44 + 20 + 44 = 128.
    ASSERT_EQ(s.verts.size(), 384u * 3);
    ASSERT_EQ(s.normals.size(), 384u * 3);
    ASSERT_EQ(s.indices.size(), 384u);
    // No vertex is shared between triangles, so neighbouring faces can have different flat normals
    // at the same corner.
    for (std::uint32_t i = 0; i < 384; ++i) ASSERT_EQ(s.indices[i], i);
    auto vert = [&](std::size_t v, int k) { return static_cast<double>(s.verts[3 * v + k]); };
    auto nrm = [&](std::size_t t, int k) { return static_cast<double>(s.normals[9 * t + k]); };
    // First head triangle: corner on +X, the next corner at 60 degrees, up.
    const double c60 = 0.9 * d * 0.5, s60 = 0.9 * d * std::sqrt(3.0) / 2.0;
    const double first[3][3] = {{0.9 * d, 0, 0}, {c60, s60, 0}, {c60, s60, 0.7 * d}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(vert(v, k), first[v][k], 1e-7);
    // The first side spans 0 to 60 degrees, so its normal points at 30 degrees: (cos 30°, sin 30°,
    // 0).
    EXPECT_NEAR(nrm(0, 0), std::sqrt(3.0) / 2.0, 1e-7);
    EXPECT_NEAR(nrm(0, 1), 0.5, 1e-7);
    EXPECT_NEAR(nrm(0, 2), 0.0, 1e-7);
    // Each prism ends with a top cap triangle, then a bottom one.
    for (std::size_t last : {19u, 63u, 83u, 127u}) {
        SCOPED_TRACE(last);
        EXPECT_EQ(nrm(last - 1, 2), 1.0f);
        EXPECT_EQ(nrm(last, 2), -1.0f);
    }
    // Pieces along +Z and their radii.
    struct Piece {
        // Triangle numbers, both ends included. The heights add up along the bolt: 0.7 d = 0.0112
        // for the head, L to 0.0712, 0.8 d to 0.084 for the nut and 0.12 d to 0.08592 for the
        // washer. The radii are 0.9 d, 0.5 d, 0.9 d and 1.1 d.
        std::size_t first, last;
        double z0, z1, r;
    } pieces[] = {{0, 19, 0.0, 0.0112, 0.0144},
                  {20, 63, 0.0112, 0.0712, 0.008},
                  {64, 83, 0.0712, 0.084, 0.0144},
                  {84, 127, 0.084, 0.08592, 0.0176}};
    for (const Piece& p : pieces) {
        // The start values lie outside the bolt's range on the far side, so the first vertex
        // replaces them.
        double z0 = 1, z1 = -1, r = 0;
        for (std::size_t v = 3 * p.first; v < 3 * (p.last + 1); ++v) {
            z0 = std::min(z0, vert(v, 2));
            z1 = std::max(z1, vert(v, 2));
            r = std::max(r, std::hypot(vert(v, 0), vert(v, 1)));
        }
        EXPECT_NEAR(z0, p.z0, 1e-7);
        EXPECT_NEAR(z1, p.z1, 1e-7);
        EXPECT_NEAR(r, p.r, 1e-7);
    }
    // Every normal has unit length and points away from the axis or along it.
    for (std::size_t t = 0; t < 128; ++t) {
        const double len = std::sqrt(nrm(t, 0) * nrm(t, 0) + nrm(t, 1) * nrm(t, 1) + nrm(t, 2) * nrm(t, 2));
        EXPECT_NEAR(len, 1.0, 1e-6) << t;
        double cx = 0, cy = 0;
        for (int v = 0; v < 3; ++v) cx += vert(3 * t + v, 0) / 3, cy += vert(3 * t + v, 1) / 3;
        // The centroid's offset from the axis must not point against the normal. Cap normals have
        // no X or Y part and give 0, hence the small negative allowance.
        EXPECT_GE(cx * nrm(t, 0) + cy * nrm(t, 1), -1e-9) << t;
    }

    // No shank: zero-area side triangles with zero normals, same counts.
    const m3::SietSkrutky z = m3::bolt_mesh(d, 0.0);
    ASSERT_EQ(z.indices.size(), 384u);
    // Triangle 20 is the first of the shank. Dividing by the zero length of its normal would give
    // NaN, which would fail this comparison.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(z.normals[9 * 20 + k], 0.0f);
}

m3::UdajeSkrutky skrutky_zaznam(const std::string& gid, double d_mm, double L_mm, std::vector<m3::Mat4> matice) {
    m3::UdajeSkrutky u;
    u.gid = gid;
    u.meno = "N" + gid;
    u.d_mm = d_mm;
    u.L_mm = L_mm;
    u.d = d_mm * 0.001;
    u.L = L_mm * 0.001;
    u.matice = std::move(matice);
    // The box from the diameter has no shank in it, so its upper Z is replaced next by the sum
    // that includes L.
    std::tie(u.bmin_local, u.bmax_local) = m3::bolt_local_bbox(u.d);
    u.bmax_local[2] = m3::BOLT_HLAVA * u.d + u.L + m3::BOLT_MATICA * u.d + m3::BOLT_PODLOZKA * u.d;
    return u;
}

m3::Mat4 posun(double x, double y, double z) {
    m3::Mat4 m = m3::jednotkova();
    m[3] = x, m[7] = y, m[11] = z;
    return m;
}

TEST(PridajSkrutky, GroupsInstancesRowsAndBoxes) {
    const m3::Vec3 offset{1.0, 2.0, 0.5};
    std::vector<m3::UdajeSkrutky> bolts = {
        skrutky_zaznam("A", 20.0004, 60.0, {posun(1.0, 2.0, 0.5)}),
        skrutky_zaznam("G", 16.5, 47.25, {posun(0, 0, 0), posun(0.1, 0, 0), posun(0.2, 0, 0), posun(0.3, 0, 0)}),
        skrutky_zaznam("B", 19.9996, 60.0, {posun(2.0, 2.0, 0.5)}),
    };
    bolts[1].count = 4;
    bolts[1].trieda = "8.8";
    bolts[1].zostava = "0asm";
    m3::Model3D model;
    // A box smaller than the reach of the bolts' coordinates in millimetres, so that any widening
    // by pridaj_skrutky would show at the end.
    model.bbox_max_mm = {5.0, 5.0, 5.0};
    m3::KolektorVlastnosti kolektor;
    m3::pridaj_skrutky(model, bolts, offset, kolektor);

    // 20.0004 and 19.9996 round to one group, in order of first record.
    ASSERT_EQ(model.produkty.size(), 2u);
    auto it = model.produkty.begin();
    EXPECT_EQ(it->key, "BOLT_20x60");
    EXPECT_EQ(it->meno, "M20x60");
    EXPECT_EQ(it->pocet_trojuholnikov, 128);
    EXPECT_TRUE(it->hrany.empty());
    EXPECT_NEAR(it->bbox_min_local[0], -0.02200044, 1e-12);  // d of the first record
    // 1.62 × 0.0200004 + 0.06 = 0.092400648. The group's key is rounded but its geometry is not,
    // so "B" is drawn with the diameter of "A".
    EXPECT_NEAR(it->bbox_max_local[2], 0.092400648, 1e-12);
    // glTF axes: the bolt's +Z is the product's +Y.
    float ymax = -1, zmax = -1;
    for (std::size_t i = 0; i < it->verts.size(); i += 3) {
        ymax = std::max(ymax, it->verts[i + 1]);
        zmax = std::max(zmax, it->verts[i + 2]);
    }
    EXPECT_NEAR(ymax, 0.092400648, 1e-7);
    EXPECT_NEAR(zmax, 0.02200044, 1e-7);
    ++it;
    EXPECT_EQ(it->key, "BOLT_16.5x47.25");
    EXPECT_EQ(it->meno, "M16.5x47.25");

    // Group order: A, B (one group), then the four bolts of G.
    ASSERT_EQ(model.diely.size(), 6u);
    ASSERT_EQ(model.instancie.size(), 6u);
    // A record with one matrix keeps its id; one with several gets "#" and the index of the
    // matrix, from 0.
    const std::vector<std::string> ids = {"A", "B", "G#0", "G#1", "G#2", "G#3"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(model.diely[i]["id"], ids[i]);
        EXPECT_EQ(model.instancie[i]["id"], ids[i]);
    }
    const Json& a = model.diely[0];
    std::vector<std::string> keys;
    for (auto k = a.begin(); k != a.end(); ++k) keys.push_back(k.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "meno", "typ", "rodic", "mark", "trieda", "profil", "material",
                                              "druh", "zostava", "bez_zostavy", "bbox_min_mm", "bbox_max_mm",
                                              "trojuholniky", "produkt"}));
    EXPECT_TRUE(a["rodic"].is_null());
    EXPECT_TRUE(a["trieda"].is_null());
    EXPECT_EQ(a["bez_zostavy"], true);
    EXPECT_EQ(a["produkt"], "BOLT_20x60");
    // Standing at the offset: the box starts at the model origin.
    EXPECT_NEAR(a["bbox_min_mm"][0].get<double>(), -22.00044, 1e-9);
    EXPECT_NEAR(a["bbox_min_mm"][2].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(a["bbox_max_mm"][2].get<double>(), 92.400648, 1e-9);
    // Identity rotation with the translation at the offset: N is the identity.
    EXPECT_EQ(m3::matica_z_json(model.instancie[0]["matrix"]), m3::jednotkova());
    EXPECT_EQ(model.instancie[1]["produkt"], "BOLT_20x60");
    EXPECT_FALSE(model.instancie[0].contains("cad_matrix"));

    const Json& g2 = model.diely[4];
    EXPECT_EQ(g2["mark"], "NG#2");
    EXPECT_EQ(g2["rodic"], "0asm");
    EXPECT_EQ(g2["bez_zostavy"], false);
    EXPECT_EQ(g2["profil"], "M16.5");
    // (0.2, 0, 0) less the offset, into glTF axes: (x, z, -y).
    const m3::Mat4 n2 = m3::matica_z_json(model.instancie[4]["matrix"]);
    // In CAD axes the difference is (0.2 - 1, 0 - 2, 0 - 0.5) = (-0.8, -2, -0.5); the swap of axes
    // gives (-0.8, -0.5, 2).
    EXPECT_NEAR(n2[3], -0.8, 1e-15);
    EXPECT_NEAR(n2[7], -0.5, 1e-15);
    EXPECT_NEAR(n2[11], 2.0, 1e-15);

    // Property rows, one per bolt.
    const Json v = kolektor.vysledok();
    ASSERT_EQ(v["podla_id"].size(), 6u);
    const Json& row = m3::riadok_vlastnosti(v, "G#3");
    // The mark carries the number of the bolt but the name does not. "pocet" is the count of the
    // whole record, repeated in the rows of G, so adding it up over the four rows would give 16.
    EXPECT_EQ(row.dump(), R"({"mark":"NG#3","meno":"NG","druh":"skrutka","profil":"M16.5","dlzka":47.25,)"
                          R"("trieda":"8.8","skrutka_typ":"M16.5×47.25","pocet":4,"zostava":"0asm"})");
    const Json& ra = m3::riadok_vlastnosti(v, "B");
    EXPECT_EQ(ra["pocet"], 1);
    EXPECT_EQ(ra["dlzka"], 60.0);
    // The name is built from the rounded sizes: 19.9996 has six significant digits and would
    // otherwise appear in full.
    EXPECT_EQ(ra["skrutka_typ"], "M20×60");
    // The model's box is not widened.
    EXPECT_EQ(model.bbox_max_mm, (m3::Vec3{5.0, 5.0, 5.0}));
    // The sidecar takes the bolts as they are.
    EXPECT_NO_THROW(m3::sidecar_text(model));
}

}  // namespace
