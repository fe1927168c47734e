// Generated parts through the programs (fixed seeds; the benchmark
// bench/step2nc1 step2nc1_generated draws random ones). Customer files: a
// plate with round holes and slots along either side, written on face v or
// its back h, made a STEP model by nc1_step and its own file compared with
// it by step2nc1 --compare-nc: MATCH, exit 0 (a refusal is a failure);
// each twin (a hole one step of 0.01 mm off, one drill step larger, the
// holes under a block the reader does not know) DIFFERENT or UNCERTAIN,
// exit 1, naming it. Assemblies: plates used one to three times by an
// assembly, converted by step2nc1: one OK row per plate of its uses'
// quantity, exit 0; the twin with one use's placement record taken out: an
// ERROR row naming the use, the others' quantities the uses left, exit 1.

#include <gtest/gtest.h>

#include <string>

#include <QTemporaryDir>

#include "step2nc1/tests/generated_parts.hpp"
#include "step2nc1/tests/step_runs.hpp"

namespace generated_test {

TEST(GeneratedCustomerFiles, EachMatchesItsModelAndEachChangedFigureIsNamed) {
    const genparts::Change changes[] = {genparts::Change::HoleOneStep, genparts::Change::HoleOneDrillStep,
                                        genparts::Change::UnknownBlock};
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        bool back = false;
        const nctext::Nc model = genparts::plate(seed);
        const nctext::Nc customer = genparts::plate(seed, &back);  // the same plate, its holes on v or h
        const stepruns::Checked same = stepruns::check(nctext::text(model, "B1"), nctext::text(customer, "B1"));
        EXPECT_EQ(same.made, 0);
        EXPECT_EQ(same.rc, 0) << same.line.toStdString() << same.report.toStdString();
        EXPECT_TRUE(same.line.startsWith("MATCH")) << (back ? "holes on h: " : "") << same.line.toStdString();

        const genparts::Change c = changes[seed % 3];
        const auto [text, named] = genparts::changed(customer, c, seed);
        const stepruns::Checked twin = stepruns::check(nctext::text(model, "B1"), text);
        EXPECT_EQ(twin.rc, 1) << twin.line.toStdString();
        // Holes the reading leaves out are missing, or the file is doubted:
        // never a match.
        EXPECT_TRUE(twin.line.startsWith("DIFFERENT") ||
                    (c == genparts::Change::UnknownBlock && twin.line.startsWith("UNCERTAIN")))
            << twin.line.toStdString();
        EXPECT_TRUE(twin.report.contains(QString::fromStdString(named))) << named << "\n" << twin.report.toStdString();
    }
}

TEST(GeneratedAssemblies, EveryUseIsAQuantityOrAnErrorNamingIt) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<genparts::Product> ps = genparts::assembly(seed);
        std::vector<stepruns::Product> boxes;
        int uses = 0;
        for (size_t k = 0; k < ps.size(); ++k) {
            stepruns::Product b{ps[k].name.c_str(), ps[k].x, ps[k].y, ps[k].z, {}};
            for (int u = 0; u < ps[k].uses; ++u) b.at.push_back({2000.0 * u, 1000.0 * static_cast<double>(k), 0.0});
            uses += ps[k].uses;
            boxes.push_back(b);
        }
        QTemporaryDir dir;
        const QByteArray whole = stepruns::assembly_text(boxes, dir.filePath("whole.stp"));
        const stepruns::Converted all = stepruns::convert(dir, whole);
        EXPECT_EQ(all.rc, 0) << all.output.toStdString();
        EXPECT_EQ(all.rows.size(), ps.size()) << all.output.toStdString();
        for (const genparts::Product& p : ps) {
            const QString name = QString::fromStdString(p.name);
            EXPECT_EQ(all.cell(name, "status"), "OK") << p.name;
            EXPECT_EQ(all.cell(name, "qty"), QString::number(p.uses)) << p.name;
            EXPECT_EQ(all.cell(name, "length"), QString::number(p.x, 'f', 1)) << p.name;
        }

        std::mt19937_64 g(seed);
        const int lost_use = genparts::pick(g, uses);
        const stepruns::Converted lost = stepruns::convert(dir, stepruns::without_placement(whole, lost_use));
        EXPECT_EQ(lost.rc, 1) << lost.output.toStdString();
        int errors = 0, counted = 0;
        for (const QStringList& r : lost.rows) {
            const QString status = r.value(lost.head.indexOf("status"));
            if (status == "ERROR") {
                ++errors;
                EXPECT_TRUE(r.value(lost.head.indexOf("error")).contains("NEXT_ASSEMBLY_USAGE_OCCURRENCE"));
            } else {
                EXPECT_EQ(status, "OK");
                counted += r.value(lost.head.indexOf("qty")).toInt();
            }
        }
        EXPECT_EQ(errors, 1) << lost.output.toStdString();
        EXPECT_EQ(counted, uses - 1) << lost.output.toStdString();
    }
}

}  // namespace generated_test
