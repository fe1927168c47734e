// Replays the NC1-to-solid fuzz target's corpus folder (our own seeds and
// the inputs that once failed) through the target's own code, and checks
// what the seeds build as against their dimensions.

#include <gtest/gtest.h>

#include <numbers>

#include <QDir>

#include "base/files.hpp"
#include "nc1/fuzz/solid_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

QDir solid_corpus() { return QDir(testsupport::source_dir() + QStringLiteral("/nc1/fuzz/nc1_solid")); }

nc1::solid::fuzz::SolidOutcome solid_replay(const QString& name) {
    const QByteArray bytes = base::read_bytes(solid_corpus().filePath(name));
    return nc1::solid::fuzz::solid_input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TEST(Nc1SolidFuzz, EveryKeptInputBuildsOrIsRefused) {
    const QStringList names = solid_corpus().entryList(QDir::Files);
    ASSERT_GE(names.size(), 4) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(solid_replay(name).broken, "");
    }
    // A plate 400 x 200 x 10 with one hole of 20: its volume by hand.
    const auto plate = solid_replay(QStringLiteral("seed-plate-hole.nc1"));
    EXPECT_EQ(plate.refusal, "");
    EXPECT_EQ(plate.solids, 1u);
    EXPECT_NEAR(plate.volume, 400.0 * 200 * 10 - std::numbers::pi * 10 * 10 * 10, 1.0);
    // The 300 x 200 x 12 plate with its two holes of 5 in each of these: the
    // rows of an unknown block, a hole of negative diameter and random bytes
    // after EN cut nothing more.
    for (const char* name :
         {"seed-plate-unknown-block.nc1", "seed-plate-negative-hole.nc1", "seed-plate-text-after-end.nc1"}) {
        const auto two = solid_replay(QString::fromLatin1(name));
        EXPECT_EQ(two.refusal, "") << name;
        EXPECT_EQ(two.solids, 1u) << name;
        EXPECT_NEAR(two.volume, 300.0 * 200 * 12 - 2 * std::numbers::pi * 2.5 * 2.5 * 12, 1.0) << name;
    }
    // A bevelled plate of 100 holes of 3, its face cut whole.
    const auto many = solid_replay(QStringLiteral("seed-plate-many-holes.nc1"));
    EXPECT_EQ(many.refusal, "");
    EXPECT_EQ(many.solids, 1u);
    // A tube of 88.9 x 4, 2 m long: the annulus times the length.
    const auto tube = solid_replay(QStringLiteral("seed-tube.nc1"));
    EXPECT_EQ(tube.solids, 1u);
    EXPECT_NEAR(tube.volume, std::numbers::pi / 4 * (88.9 * 88.9 - 80.9 * 80.9) * 2000, 50.0);
}

}  // namespace
