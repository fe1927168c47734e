// Every third-party NC1 file through the SolidSpec builder: a
// record or a reasoned refusal, as recorded per file, and the record's
// invariants; the real files the builder is known for, in detail.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <map>

#include <QDir>
#include <QDirIterator>

#include "nc1/builder/builder.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_build_fixtures_test {

using namespace nc1::interpreter;
using namespace nc1::builder;

namespace {

// One row of the recorded table: the path relative to the fixtures folder, and the exact text that
// outcome_of returns for that file, either the counts or "REFUSED: " with the reason.
struct Expected {
    const char* path;
    const char* outcome;
};

#include "nc1_interpreter_build_fixtures.inc"

// The paths keep their own spelling, since they are the keys looked up in the table; the
// lower-case copy serves only to test the ending. Sorting is needed because the directory iterator
// promises no order, and it keeps the list of unrecorded files stable.
QStringList nc1_files(const QString& root) {
    QStringList out;
    for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString lower = path.toLower();
            if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc")))
                out.append(QDir(root).relativeFilePath(path));
        }
    }
    out.sort();
    return out;
}

// What a record must hold whatever the file.
void check_record(const SolidSpec& s) {
    for (const QString& w : s.warnings)
        EXPECT_TRUE(w.startsWith("SKIPPED: ") || w.startsWith("APPROX: ") || w.startsWith("WARN: ") ||
                    w.startsWith("NOTE: "))
            << w.toStdString();
    // The number of JSON fields is fixed for each kind of record, so a field added to or removed
    // from the output has to be followed here. SO and RO records return early and skip the face
    // checks below; the others have one field more when code_so is set.
    const base::Json j = to_ordered_json(s);
    if (s.code == "SO") {
        EXPECT_EQ(j.size(), 23u);
        EXPECT_GT(s.section_area, 1.0);
        return;
    }
    if (s.code == "RO") {
        EXPECT_EQ(j.size(), 25u);
        return;
    }
    EXPECT_EQ(j.size(), s.code_so ? 26u : 25u);
    // For a code that FACES does not list the letters stay empty, and then each face in the record
    // fails the check below.
    QString letters;
    for (const auto& [c, f] : FACES)
        if (c == s.code) letters = f;
    for (const QChar f : letters) EXPECT_TRUE(s.faces.contains(QString(f))) << QString(f).toStdString();
    for (const auto& [k, face] : s.faces) {
        EXPECT_TRUE(letters.contains(base_face(k))) << k.toStdString();
        // Two points are the minimum, not three, because two arcs can close an outline.
        EXPECT_GE(face.ak.size(), 2u) << k.toStdString();
        EXPECT_GT(face.t, 0.0) << k.toStdString();
    }
    for (const SpecHole& h : s.holes) EXPECT_TRUE(s.faces.contains(h.f)) << h.f.toStdString();
    QStringList sorted = s.absent;
    sorted.sort();
    EXPECT_EQ(s.absent, sorted);
}

// The record's invariants are checked on the way, inside the try block. Only Unsupported counts as
// a refusal; another exception leaves the function and fails the test.
QString outcome_of(nc1::Part& part) {
    try {
        const SolidSpec s = spec_from_part(part);
        check_record(s);
        return QStringLiteral("%1 faces=%2 holes=%3 warnings=%4")
            .arg(s.code)
            .arg(s.faces.size())
            .arg(s.holes.size())
            .arg(s.warnings.size());
    } catch (const Unsupported& e) {
        return QStringLiteral("REFUSED: ") + e.reason();
    }
}

TEST(Nc1InterpreterBuildFixtures, EveryFileYieldsARecordOrAReason) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty() || !QDir(root + "/DSTV.Net").exists()) GTEST_SKIP() << "fixtures folder not available";
    std::map<QString, QString> table;
    for (const Expected& e : kExpected) table[QString::fromUtf8(e.path)] = QString::fromUtf8(e.outcome);
    const QStringList files = nc1_files(root);
    // A lower bound guards against a folder that is there but incomplete, where the loop would
    // pass after comparing few files or none.
    ASSERT_GE(files.size(), 70);
    QString missing;
    for (const QString& rel : files) {
        SCOPED_TRACE(rel.toStdString());
        nc1::Part part = parse(root + QLatin1Char('/') + rel);
        const QString got = outcome_of(part);
        const auto it = table.find(rel);
        if (it == table.end()) {
            // Unrecorded files are collected as finished table rows and reported together after
            // the loop, so a single run lists them all.
            missing += QStringLiteral("    {\"%1\", \"%2\"},\n").arg(rel, got);
            continue;
        }
        EXPECT_EQ(got, it->second);
    }
    EXPECT_TRUE(missing.isEmpty()) << "files without a recorded outcome:\n" << missing.toStdString();
}

TEST(Nc1InterpreterBuildFixtures, KnownFiles) {
    // The SO profile of a PR block: one loop of 16 points.
    {
        VELBRANT_REQUIRE_FIXTURE(path, "DSTV.Net/DSTV.Net.Test/Data/RST37-2.nc");
        nc1::Part p = parse(path);
        const SolidSpec s = spec_from_part(p);
        EXPECT_EQ(s.code, "SO");
        ASSERT_EQ(s.section.size(), 1u);
        EXPECT_EQ(s.section[0].points.size(), 16u);
        EXPECT_NEAR(s.section_area, 2245.4, 0.05);
        EXPECT_TRUE(s.warnings.value(0).startsWith(
            "NOTE: SO profile ZS175*1.5: section from the PR block (1 loop(s), area 2245.4 mm2)"));
    }
    // The welded beam's X grooves reach the record as facets.
    {
        VELBRANT_REQUIRE_FIXTURE(path, "dstvparser/Examples/issue#1.nc1");
        nc1::Part p = parse(path);
        const SolidSpec s = spec_from_part(p);
        const Pt& web = s.faces.at("v").ak.at(5);
        ASSERT_TRUE(web.bev.facets);
        // The facet depths add up to the wall thickness: 9 + 7 = 16, so the grooves from the two
        // sides meet. On the flanges below the depths are 16 and 14.
        EXPECT_EQ(*web.bev.facets, (Facets{{-45, 9}, {45, 7}}));
        EXPECT_EQ(web.bev.t, 16.0);
        for (const char* f : {"o", "u"}) {
            bool grooved = false;
            for (const Pt& q : s.faces.at(f).ak)
                grooved = grooved || (q.bev.facets && *q.bev.facets == Facets{{-45, 16}, {45, 14}});
            EXPECT_TRUE(grooved) << f;
        }
        EXPECT_TRUE(s.warnings.isEmpty()) << s.warnings.join("\n").toStdString();
    }
    // A notched plate with a sharp bend: the press-brake planner keeps it flat.
    {
        VELBRANT_REQUIRE_FIXTURE(path, "TOPSTEELCAD/test-files/dstv/f5001.nc1");
        nc1::Part p = parse(path);
        const SolidSpec s = spec_from_part(p);
        // The whole list is compared, so an additional warning or a different order fails too.
        EXPECT_EQ(s.warnings, (QStringList{"SKIPPED: bend block KA (1 line group(s)) not folded - the flat blank "
                                           "(unrolled, as cut) is modelled",
                                           "NOTE: bend option on, plate left flat: a shaped plate or a plate with "
                                           "cut-outs and a sharp (mitred) bend is not folded"}));
        EXPECT_FALSE(s.bend_plate);
    }
}

}  // namespace

}  // namespace nc1_interpreter_build_fixtures_test
