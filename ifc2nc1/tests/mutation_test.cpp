// The IFC reader's records damaged one at a time, through the ifc2nc1
// program: models the other tests write (a holed plate, the synthetic steel
// model, an assembly of a beam and a plate), each record a part rests on
// given a decimal comma, a number lost, a reference to no instance, its
// line deleted or a reference to itself. Every damaged model is an ERROR
// row naming the record, never a part converted with part of its geometry.
// A fixed sample of each kind runs here; bench/ifc2nc1 runs them all, or a
// random sample, with the seed of each failure.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/json.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "ifc2nc1/tests/record_models.hpp"
#include "ifc2nc1/tests/record_mutations.hpp"
#include "ifc2nc1/tests/steel_model.hpp"
#include "testsupport/ifc_models.hpp"

namespace mutation_test {

using ifc2nc1::testy::run_program;
using modeltest::Model;

namespace {

// The marks a converter gives the parts of a sound model, by GlobalId.
std::map<std::string, std::string> marks_by_guid(const QString& folder) {
    std::map<std::string, std::string> out;
    QFile f(QDir(folder).filePath("placements.json"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const auto& row : base::parse_json(f.readAll().toStdString()))
        for (const auto& inst : row["instances"]) out[inst.value("guid", "")] = row.value("mark", "");
    return out;
}

// Each damage of the sample through the program, the rows judged.
void damaged_one_at_a_time(const std::string& text, size_t per_kind, unsigned seed) {
    QTemporaryDir dir;
    ASSERT_TRUE(recordmodels::write_text(dir.filePath("sound.ifc"), text));
    const QStringList quick = {"--no-check", "--no-instance-check"};
    const base::child::Result base =
        run_program(QStringList{dir.filePath("sound.ifc"), "-o", dir.filePath("sound")} + quick);
    const std::map<std::string, std::string> marks = marks_by_guid(dir.filePath("sound"));
    const recordmutations::Model m = recordmutations::read(text);
    std::map<int, std::string> guids;
    for (const recordmutations::Part& p : recordmutations::parts_of(m)) {
        guids[p.id] = p.guid;
        ASSERT_TRUE(marks.count(p.guid)) << "the sound model's part " << p.guid << " has no row: " << base.stderr_tail;
    }
    const std::vector<recordmutations::Mutation> sample =
        recordmutations::sample(recordmutations::mutations_of(text), per_kind, seed);
    ASSERT_FALSE(sample.empty());
    int k = 0;
    for (const recordmutations::Mutation& mu : sample) {
        SCOPED_TRACE(mu.kind + ": " + mu.what);
        const QString in = dir.filePath(QStringLiteral("m%1.ifc").arg(++k)),
                      out = dir.filePath(QStringLiteral("m%1").arg(k));
        ASSERT_TRUE(recordmodels::write_text(in, mu.text));
        // Only the parts that rest on the damaged record are converted, under
        // their marks and the marks they get when theirs cannot be read.
        QStringList only;
        for (int p : mu.parts) {
            only << QString::fromStdString(marks.at(guids.at(p)));
            for (const recordmutations::Part& part : recordmutations::parts_of(m))
                if (part.id == p)
                    for (const std::string& other : part.other_marks) only << QString::fromStdString(other);
        }
        const base::child::Result r = run_program(QStringList{in, "-o", out, "--only"} + only + quick);
        EXPECT_EQ(r.exit_code, 1) << r.stderr_tail;
        EXPECT_EQ(recordmutations::judge(mu, guids, out), "");
    }
}

}  // namespace

TEST(IfcRecordMutations, OfAHoledPlate) {
    Model m;
    recordmodels::holed_plate(m, "P1", 400, 200, 10, {{-120, 40, 22}, {80.5, -30, 22}});
    damaged_one_at_a_time(m.text(), 2, 1);
}

TEST(IfcRecordMutations, OfTheSteelModel) { damaged_one_at_a_time(steelmodel::steel_model(), 2, 2); }

TEST(IfcRecordMutations, OfAnAssemblyOfABeamAndAPlate) {
    damaged_one_at_a_time(testsupport::ifc_models::ifc_text(testsupport::ifc_models::ocelovy_model()), 2, 3);
}

}  // namespace mutation_test
