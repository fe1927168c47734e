// Bent solids through STEP: a folded plate with a wrapped bend zone (helical
// edges, ruled walls) and a bent tube with oblique ends (torus pieces, cut
// boxes, holes through the bend) written as AP214 and read back as one solid
// of the same volume.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QTemporaryDir>

#include "nc1/solid/solid.hpp"
#include "nc1/step/io.hpp"
#include "nc1/solid/tests/bent_nc1_texts.hpp"

namespace nc1_step_io_bent_test {

namespace {

using namespace bent_texts;

TEST(StepFiles, BentSolidsReadBackWithTheirVolume) {
    const double a = 15 * std::numbers::pi / 2, z0 = 200 - a / 2, z1 = 200 + a / 2;
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"plate with a slanted edge across the bend",
         plate_text(400, 200, 10,
                    contour("AK", {{0, 0}, {400, 0}, {400, 150}, {z1 + 5, 150}, {z0 - 5, 190}, {0, 190}}) + "KA\n" +
                        ka_row(200, 0, 200, 200, 90) + bo({{300, 60, 18}}))},
        {"tube with oblique ends",
         tube_text(300, 20, 30, "KA\n      150.00      0.00    150.00     42.40     90.00     26.60\n")},
        // The holes' walls meet the torus in approximated curves, whose
        // parameter curves the round trip changes.
        {"tube with a hole through the bend",
         tube_text(300, 0, 0,
                   "BO\nv      50.00     21.20      9.00\n      150.00     21.20      9.00\n"
                   "KA\n      150.00      0.00    150.00     42.40     90.00     26.60\n")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = spec_of(c.text);
        ASSERT_TRUE(s.bend_plate || (s.tube && s.tube->bends)) << c.name;
        const nc1::solid::Built b = nc1::solid::build_solid(s);
        const double v = nc1::step::step_volume(b.shape);
        const QString path = dir.filePath(QStringLiteral("bent.step"));
        nc1::step::write_step(b.shape, path, QStringLiteral("P1"));
        const auto [v_back, n] = nc1::step::read_step_volume(path);
        EXPECT_EQ(n, 1) << c.name;
        EXPECT_NEAR(v_back, v, 1e-5 * v) << c.name;
    }
}

}  // namespace

}  // namespace nc1_step_io_bent_test
