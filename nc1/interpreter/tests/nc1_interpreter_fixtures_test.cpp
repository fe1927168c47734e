// Every third-party NC1 file through the interpreter: parsed with the text
// repairs, every contour read, healed and checked, without an exception.

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QDirIterator>

#include "nc1/interpreter/interpreter.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_fixtures_test {

using namespace nc1::interpreter;

namespace {

// Matches the suffix on a lowercased copy, so ".NC1" and ".nc" both count, while the path itself
// is kept as found for opening. The sort is needed because QDirIterator promises no order, and
// failures should come up in the same order on each run.
QStringList nc1_interpreter_fixtures_nc1_files(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) out.append(path);
    }
    out.sort();
    return out;
}

TEST(Nc1InterpreterFixtures, EveryFileIsInterpreted) {
    const QString root = testsupport::fixtures_dir();
    // GTEST_SKIP leaves the test here, so a machine without the fixtures reports a skip and not a
    // failure.
    if (root.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    const QStringList files = nc1_interpreter_fixtures_nc1_files(root);
    // A lower bound, so that a nearly empty folder cannot pass simply because the loop has little
    // to do.
    ASSERT_GE(files.size(), 70);
    int contours = 0, points = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        nc1::Part part;
        // The part is declared outside the macro because the assignment runs in the macro's own
        // block and the result is read after it.
        ASSERT_NO_THROW(part = parse(path));
        ASSERT_TRUE(part.header_lines_added && part.glued_rows && part.inclined_skipped);
        // A header with a zero or negative web thickness falls back to 10, so the bevel and relief
        // calls below get a positive thickness.
        const double t = part.header.web_thickness > 0 ? part.header.web_thickness : 10.0;
        for (const nc1::Contour& c : part.contours) {
            ++contours;
            // The whole block is one macro argument: a comma outside round brackets would split it
            // and stop it compiling. An ASSERT that fails inside still ends the test.
            ASSERT_NO_THROW({
                const Pts plain = contour_points(c);
                const Pts thick = contour_points(c, t, part.header.flange_thickness);
                ASSERT_EQ(plain.size(), thick.size());
                points += int(plain.size());
                for (size_t i = 0; i < plain.size(); ++i) {
                    const Pt& p = plain[i];
                    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                    EXPECT_EQ(p.role, 0);
                    if (i > 0) {
                        // Neighbouring points stay at least 0.005 apart, so no edge has zero
                        // length. The loop covers the edges between neighbours only.
                        EXPECT_GE(std::hypot(p.x - plain[i - 1].x, p.y - plain[i - 1].y), 0.005);
                    }
                }
                if (plain.size() > 1) {
                    // The closing edge from the last point to the first needs its own check; with
                    // a single point it would be zero long, hence the size condition.
                    EXPECT_GE(std::hypot(plain.back().x - plain[0].x, plain.back().y - plain[0].y), 0.005);
                }
                const std::vector<Circle> circ = relief_circles(c);
                const std::vector<bool> flags =
                    reflex_relief_flags(c, circ, plain, t, Dims{part.header.length, part.header.height});
                EXPECT_EQ(flags.size(), circ.size());
                weld_prep_notes(c, t, c.kind == u"IK", part.header.flange_thickness);
                if (c.kind == u"IK") ik_bevel_effect(thick, t);
                const std::vector<XY> flat = flat_polyline(plain);
                EXPECT_GE(flat.size(), plain.size());
                const bool crosses = self_intersects(plain);
                const OverlapRepair ov = heal_overlaps(plain);
                EXPECT_TRUE(ov.points.size() == plain.size() || ov.repairs > 0);
                if (crosses) {
                    // Healing starts from the points after overlap repair, not from the plain
                    // ones. An empty result is accepted, but a loop that is returned must be free
                    // of crossings.
                    const std::optional<LoopHealing> healed = heal_loops(ov.points);
                    if (healed) {
                        EXPECT_FALSE(self_intersects(healed->points));
                    }
                }
                const Bridged b = bridge_to_joint(plain, part.header.flange_thickness, 1, 15.0);
                if (!b.moved.empty()) {
                    EXPECT_FALSE(self_intersects(b.points));
                }
            });
        }
        // Holes are copied into the interpreter's own records, since separating tangent holes
        // works on the whole list of a part at once.
        std::vector<HoleMap> holes;
        for (const nc1::Hole& h : part.holes) {
            HoleMap m;
            m.f = h.face;
            m.x = h.x;
            m.y = h.y;
            m.d = h.diameter;
            holes.push_back(m);
        }
        EXPECT_GE(separate_tangent_holes(holes), 0);
    }
    // Totals over all files: they fail if parsing starts to return parts without contours, which
    // the loops above would pass without a word.
    EXPECT_GT(contours, 50);
    EXPECT_GT(points, 300);
}

}  // namespace

}  // namespace nc1_interpreter_fixtures_test
