// Generated bolted models through the ifc2nc1 program (fixed seeds; the
// benchmark bench/ifc2nc1 ifc2nc1_generated draws random ones): plates and
// IPE 200 beams holed through a plate, a flange or the web by fasteners of
// M12 to M24, round or slotted in the fastener's x or y, turned about the
// shank, one or two instances of a mark (the second turned a quarter). A
// sound model exits 0 with every mark one part of its quantity, OK, its NC1
// holding exactly the holes the generator put there (a refusal is a
// failure); each twin with one figure changed on one instance (a hole one
// drill step off, a slot one step of 0.01 mm longer, a slot both ways)
// ends in a record naming it.

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "ifc2nc1/tests/bolt_models.hpp"
#include "ifc2nc1/tests/program_run.hpp"

namespace generated_test {

namespace {

using ifc2nc1::testy::convert_model;
using ifc2nc1::testy::Outcome;

}  // namespace

TEST(IfcGeneratedBolts, SoundModelsAreWrittenExactlyAndEachChangedFigureIsNamed) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const boltmodels::Generated g = boltmodels::generate(seed);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("sound"));
        QDir().mkpath(dir.filePath("twin"));
        const Outcome o = convert_model(g.text, dir.filePath("sound"));
        const std::string sound = boltmodels::sound_failures(g, o.rc, o.csv);
        EXPECT_TRUE(sound.empty()) << sound << "\n" << o.all_text.toStdString();

        const boltmodels::Change c = boltmodels::twin_of(g, seed);
        const Outcome t = convert_model(boltmodels::text_of(g.marks, c), dir.filePath("twin"));
        const std::string twin = boltmodels::twin_failures(g, c, t.rc, t.csv);
        EXPECT_TRUE(twin.empty()) << "change " << static_cast<int>(c.kind) << " of " << g.marks[c.mark].name << ": "
                                  << twin << "\n"
                                  << t.all_text.toStdString();
    }
}

}  // namespace generated_test
