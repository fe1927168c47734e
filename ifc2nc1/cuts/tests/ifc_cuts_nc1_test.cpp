// The IFC cut model behind the NC1 builder's tube cut interface: the exact
// angle of an estimated end cut and the cross-check pass through unchanged.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include "ifc2nc1/cuts/nc1.hpp"

namespace ifc_cuts_nc1_test {

using namespace ifc2nc1::cuts;

namespace {

// Sends angle and conflict queries through the nc1::builder::TubeCutModel interface and compares
// the supplement with a direct supplement_angles() call. The model behind it reads from a source
// with one hand-made tube, so no IFC file is parsed. The source must be filled before the first
// query.
const double kIfcCutsNc1Deg = std::numbers::pi / 180.0;

class IfcCutsNc1Source : public CutSource {
public:
    std::vector<Entry> entries;
    const std::vector<Entry>& instances(const QString& mark) override {
        // Static, because the caller receives a reference that must outlive this call.
        static const std::vector<Entry> none;
        return mark == QLatin1String("746") ? entries : none;
    }
    // This count appears in the "(1 files)" note for an unknown part.
    qsizetype file_count() const override { return 1; }
};

TEST(IfcCutsNc1, AnglesAndNotesPassThrough) {
    TubeInstance t;
    t.file = QStringLiteral("job.ifc");
    t.pid = 7;
    t.mark = QStringLiteral("746");
    // The outer radius, half of the 168.3 passed in the queries.
    t.R = 84.15;
    t.t = 8.0;
    // The normal is (0.5, 0, -0.866), tilted 30 degrees from the tube axis. Both end normals point
    // into the tube.
    const Eigen::Vector3d m1(std::sin(30 * kIfcCutsNc1Deg), 0, -std::cos(30 * kIfcCutsNc1Deg));
    t.ends = {Plane{{0, 0, 1}, {0, 0, 0}}, Plane{m1.normalized(), {0, 0, 1000}}};
    t.length = 1000;
    IfcCutsNc1Source src;
    src.entries = {t};
    TubeCutsForNc1 model(src);
    nc1::builder::TubeCutModel& m = model;

    const nc1::builder::Angles zero{0, 0, 0, 0};
    const std::vector<nc1::builder::AngleBand> est{{QStringLiteral("fe"), 29, 31}};
    const Supplement direct = ifc2nc1::cuts::supplement_angles(src, "746", 168.3, 8, 1000, zero, {{"fe", 29, 31}});
    const nc1::builder::TubeCutModel::Supplement s = m.supplement_angles("746", 168.3, 8, 1000, zero, est);
    ASSERT_TRUE(s.values);
    ASSERT_EQ(s.values->size(), 1u);
    EXPECT_EQ((*s.values)[0].first, "fe");
    EXPECT_NEAR((*s.values)[0].second, 30.0, 1e-9);
    EXPECT_EQ(s.values, direct.values);
    EXPECT_EQ(s.note, direct.note);

    EXPECT_EQ(m.supplement_angles("999", 168.3, 8, 1000, zero, est).note,
              "NOTE: part 999 not in the IFC model (1 files)");
    // The model's tube has a 30 degree end the NC does not carry.
    const std::optional<QString> note = m.conflict_note("746", 168.3, 8, 1000, zero, zero);
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->startsWith("NOTE: the IFC model differs from the NC for part 746"));
    // An unknown part gives no conflict note, although supplement_angles() reports it.
    EXPECT_FALSE(m.conflict_note("999", 168.3, 8, 1000, zero, zero));
}

}  // namespace

}  // namespace ifc_cuts_nc1_test
