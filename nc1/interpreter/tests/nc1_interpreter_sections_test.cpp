// Header and section interpretation of every third-party NC1 file against
// the section table: catalogue match and weight, rolled-section details,
// swapped height and width, plate thickness, cut-away flanges, bend rows,
// bevels and the input notes. The expected outcome of each file stands in
// nc1_interpreter_sections_table.inc; rows marked "hand-checked" were compared with
// the file and the table line by line.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include "base/py/pyformat.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_sections_test {

using namespace nc1::interpreter;

namespace {

// One row of the table: the file's path as nc1_interpreter_sections_nc1_files() returns it,
// relative and with forward slashes, and the whole text outcome() must give for it, line breaks
// included.
struct Expected {
    const char* path;  // relative to the fixtures folder
    const char* outcome;
};

#include "nc1_interpreter_sections_table.inc"

// %g keeps six significant digits, so 33.33333333 is written 33.3333; a change past the sixth
// digit does not show in an outcome.
QString g(double x) { return base::py::percent("%g", {x}); }

// One line per finding, in a fixed order.
QString outcome(const nc1::Part& part) {
    const nc1::Header& H = part.header;
    QStringList out;
    const QString code = H.type_code;
    // The dash stays when no name has a catalogue entry. Otherwise the first name with one wins,
    // so the order of catalog_names() decides the designation.
    QString cat = QStringLiteral("-");
    for (const QString& n : catalog_names(H.profile_name))
        if (const std::optional<Profil> e = _catalog_entry(n)) {
            cat = e->designation;
            break;
        }
    const std::optional<double> kgm = catalog_kgm(H.profile_name);
    out.append(QStringLiteral("profile '%1' code %2 catalog %3 kg/m %4")
                   .arg(H.profile_name, code, cat, kgm ? g(*kgm) : QStringLiteral("-")));
    // The fixed height, width and flange thickness feed the section details and the web strip
    // check below; the plate and tube lines take the header's values as written.
    const HeaderFix fix = header_hb_fix(code, part, H.height, H.width, H.flange_thickness, H.web_thickness, H.radius);
    out.append(QStringLiteral("section h %1 b %2 tf %3").arg(g(fix.h), g(fix.b), g(fix.tf)));
    out += fix.notes;
    if (const auto d = section_details(code, H.profile_name, fix.h, fix.b, fix.tf, H.web_thickness, H.radius))
        out.append(d->text);
    if (code == u"B") {
        const PlateThickness pt = plate_thickness(H.width, H.web_thickness, H.flange_thickness, H.profile_name, H.height,
                                                  H.weight_per_m);
        out.append(QStringLiteral("plate %1 from '%2'").arg(g(pt.t), pt.label));
        if (const auto D = tube_as_plate(H.profile_name, H.height)) out.append(QStringLiteral("tube D %1").arg(g(*D)));
    }
    if (code == u"I" || code == u"U") {
        // Contours on face h are filed under v with the written face kept beside it, so the strip
        // check meets them as face v.
        std::vector<FaceContour> fc;
        for (const nc1::Contour& c : part.contours)
            fc.push_back({c.kind, c.face == u"h" ? QStringLiteral("v") : c.face, c.face, c});
        const StripFlange s = web_strip_flange(code, fc, fix.h, fix.b, H.web_thickness);
        if (!s.face.isEmpty()) out.append(QStringLiteral("flange %1 is a web strip, shift %2").arg(s.face, g(s.shift)));
    }
    const auto ka = ka_rows(part);
    out.append(QStringLiteral("KA blocks %1 rows %2, bevels %3")
                   .arg(count_blocks(part, QStringLiteral("KA")))
                   .arg(ka.size())
                   .arg(has_bevels(part) ? QStringLiteral("yes") : QStringLiteral("no")));
    out += input_warnings(part);
    return out.join(QLatin1Char('\n'));
}

QStringList nc1_interpreter_sections_nc1_files(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The lower-case copy serves the suffix test only. The path keeps its own case, since the
        // test opens the file with it and matches it exactly against the table.
        const QString lower = path.toLower();
        if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc")))
            out.append(QDir(root).relativeFilePath(path));
    }
    // QDirIterator promises no order; sorting keeps the list of missing rows the same from run to
    // run.
    out.sort();
    return out;
}

// A raw string literal lets an outcome of several lines, quotes included, be pasted into the table
// without escapes.
std::string quoted(const QString& s) {
    return "R\"(" + s.toStdString() + ")\"";
}

TEST(Nc1InterpreterSections, EveryFixtureAgainstTheSectionTable) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    const QStringList files = nc1_interpreter_sections_nc1_files(root);
    // The lower bound stops the test on a folder that is empty or only partly filled, where the
    // loop would otherwise pass with little compared.
    ASSERT_GE(files.size(), 70);
    std::string missing;
    for (const QString& rel : files) {
        SCOPED_TRACE(rel.toStdString());
        const QString got = outcome(parse(root + QLatin1Char('/') + rel));
        const Expected* row = nullptr;
        // The loop does not stop at a match, so of two rows with the same path the last one
        // counts.
        for (const Expected& e : kExpected)
            if (rel == QString::fromUtf8(e.path)) row = &e;
        if (!row) {
            // Files without a row are gathered in the table's own syntax and reported together
            // after the loop, ready to be copied into it.
            missing += "    {\"" + rel.toStdString() + "\", " + quoted(got) + "},\n";
            continue;
        }
        EXPECT_EQ(got.toStdString(), std::string(row->outcome));
    }
    EXPECT_TRUE(missing.empty()) << "files without a row:\n" << missing;
}

}  // namespace

}  // namespace nc1_interpreter_sections_test
