#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDirIterator>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

namespace fixtures_test {

using namespace nc1;

namespace {

// What the reader gives for each third-party NC1 file: header values, the
// numbers of contours / holes / markings / raw blocks, and the warnings.
struct Expected {
    const char* path;  // relative to the fixtures folder
    const char* profile;
    const char* type;
    double length;
    std::optional<double> length2;
    double height, width, flange, web;
    int quantity;
    int contours, holes, markings, raw_blocks;
    std::vector<const char*> warnings;
};

#include "fixtures_table.inc"

const char* const kFolders[] = {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"};

QStringList nc1_files(const QString& root) {
    QStringList out;
    for (const char* folder : kFolders) {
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

std::string cstr(const QString& s) { return s.toStdString(); }

// One table row as C++ source, for adding files to the table.
std::string row_source(const QString& rel, const Part& p) {
    auto q = [](const QString& s) {
        QString e = s;
        e.replace("\\", "\\\\").replace("\"", "\\\"");
        return "\"" + e.toStdString() + "\"";
    };
    const Header& h = p.header;
    std::string out = "    {" + q(rel) + ", " + q(h.profile_name) + ", " + q(h.type_code) + ", " +
                      base::py::repr(h.length) + ", " + (h.length2 ? base::py::repr(*h.length2) : std::string("{}")) +
                      ", " + base::py::repr(h.height) + ", " + base::py::repr(h.width) +
                      ", " + base::py::repr(h.flange_thickness) + ", " + base::py::repr(h.web_thickness) + ", " +
                      std::to_string(h.quantity) + ", " + std::to_string(p.contours.size()) + ", " +
                      std::to_string(p.holes.size()) + ", " + std::to_string(p.markings.size()) + ", " +
                      std::to_string(p.raw_blocks.size()) + ", {";
    for (qsizetype i = 0; i < p.warnings.size(); ++i) out += (i ? ", " : "") + q(p.warnings[i]);
    return out + "}},\n";
}

TEST(Nc1Fixtures, EveryThirdPartyFileParsesAsRecorded) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty() || !QDir(root + "/DSTV.Net").exists()) GTEST_SKIP() << "fixtures folder not available";
    std::map<std::string, const Expected*> table;
    for (const auto& e : kExpected) table[e.path] = &e;

    const QStringList files = nc1_files(root);
    ASSERT_GE(files.size(), 70);
    std::string missing;
    for (const QString& rel : files) {
        SCOPED_TRACE(cstr(rel));
        const QString path = root + QLatin1Char('/') + rel;
        Part p;
        ASSERT_NO_THROW(p = parse_file(path));
        // The scan reads the same header (no fixture has a form feed or
        // another rare line break in its header rows).
        EXPECT_EQ(scan_header(path), p.header);

        const auto it = table.find(cstr(rel));
        if (it == table.end()) {
            missing += row_source(rel, p);
            continue;
        }
        const Expected& e = *it->second;
        const Header& h = p.header;
        EXPECT_EQ(h.profile_name, QString::fromUtf8(e.profile));
        EXPECT_EQ(h.type_code, QString::fromUtf8(e.type));
        EXPECT_EQ(h.length, e.length);
        EXPECT_EQ(h.length2, e.length2);
        EXPECT_EQ(h.height, e.height);
        EXPECT_EQ(h.width, e.width);
        EXPECT_EQ(h.flange_thickness, e.flange);
        EXPECT_EQ(h.web_thickness, e.web);
        EXPECT_EQ(h.quantity, e.quantity);
        EXPECT_EQ(int(p.contours.size()), e.contours);
        EXPECT_EQ(int(p.holes.size()), e.holes);
        EXPECT_EQ(int(p.markings.size()), e.markings);
        EXPECT_EQ(int(p.raw_blocks.size()), e.raw_blocks);
        QStringList warnings;
        for (const char* w : e.warnings) warnings.append(QString::fromUtf8(w));
        EXPECT_EQ(p.warnings, warnings);
    }
    EXPECT_TRUE(missing.empty()) << "files without a table row:\n" << missing;
    EXPECT_EQ(table.size(), size_t(files.size())) << "table rows without a file";
}

// The whole reading of a file as text, one record per line: the header's
// every field, each contour with its points, holes, markings, raw blocks and
// the warnings, numbers as repr() (the exact double) and texts quoted.
std::string reading_text(const QString& rel, const Part& p) {
    namespace py = base::py;
    auto q = [](const QString& s) { return py::repr(s).toStdString(); };
    auto num = [](double v) { return py::repr(v); };
    const Header& h = p.header;
    std::string out = "file " + q(rel) + "\n";
    out += "header " + q(h.order) + " " + q(h.drawing) + " " + q(h.phase) + " " + q(h.piece) + " " + q(h.grade) +
           " " + std::to_string(h.quantity) + " " + q(h.profile_name) + " " + q(h.type_code) + " " + num(h.length) +
           " " + (h.length2 ? num(*h.length2) : std::string("None")) + " " + num(h.height) + " " + num(h.width) +
           " " + num(h.flange_thickness) + " " + num(h.web_thickness) + " " + num(h.radius) + " " +
           num(h.weight_per_m) + " " + num(h.paint_surface);
    for (double a : h.angles) out += " " + num(a);
    for (const QString& t : h.texts) out += " " + q(t);
    out += "\n";
    for (const Contour& c : p.contours) {
        out += "contour " + q(c.kind) + " " + q(c.face) + "\n";
        for (const ContourPoint& pt : c.points) {
            out += "  point " + std::to_string(pt.line_no) + " " + num(pt.x) + " " + num(pt.y) + " " + num(pt.radius) +
                   " " + q(pt.x_suffix) + " " + q(pt.y_suffix);
            for (double e : pt.extra) out += " " + num(e);
            out += "\n";
        }
    }
    for (const Hole& o : p.holes)
        out += "hole " + std::to_string(o.line_no) + " " + q(o.face) + " " + num(o.x) + " " + num(o.y) + " " +
               num(o.diameter) + " " + q(o.x_suffix) + " " + q(o.hole_type) + " " + num(o.depth) + " " +
               (o.slot ? "slot " : "- ") + num(o.slot_dx) + " " + num(o.slot_dy) + " " + num(o.slot_angle) + "\n";
    for (const Marking& m : p.markings)
        out += "marking " + std::to_string(m.line_no) + " " + q(m.face) + " " + num(m.x) + " " + num(m.y) + " " +
               num(m.angle) + " " + num(m.text_height) + " " + q(m.text) + "\n";
    for (const RawBlock& r : p.raw_blocks) {
        out += "raw " + q(r.kind) + " " + q(r.face) + "\n";
        for (const QString& l : r.lines) out += "  line " + q(l) + "\n";
    }
    for (const QString& w : p.warnings) out += "warning " + q(w) + "\n";
    return out;
}

// Every value and every warning the reader gives for each third-party file
// stays as it was recorded before the reader was made faster: the record
// (nc1/tests/data/fixtures_reading.txt) holds, per file in path order, the
// SHA-256 of its whole reading as reading_text() writes it (not the reading
// itself: the files are not copied into the project); the warnings are also
// compared word for word by the table above. A file that reads otherwise is
// shown as it reads now.
TEST(Nc1Fixtures, EveryFileReadsToItsRecordedValuesAndWarnings) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty() || !QDir(root + "/DSTV.Net").exists()) GTEST_SKIP() << "fixtures folder not available";
    const QString recorded_path = testsupport::source_dir() + QStringLiteral("/nc1/tests/data/fixtures_reading.txt");
    QFile f(recorded_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << recorded_path.toStdString();
    std::map<std::string, std::string> recorded;  // path -> digest
    std::vector<std::string> order;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const qsizetype tab = line.lastIndexOf('\t');
        ASSERT_GT(tab, 0) << line.toStdString();
        order.push_back(line.left(tab).toStdString());
        recorded[order.back()] = line.mid(tab + 1).toStdString();
    }
    const QStringList files = nc1_files(root);
    ASSERT_GE(files.size(), 70);
    std::vector<std::string> seen;
    size_t warnings = 0;
    for (const QString& rel : files) {
        SCOPED_TRACE(cstr(rel));
        const Part p = parse_file(root + QLatin1Char('/') + rel);
        const std::string now = reading_text(rel, p);
        warnings += size_t(p.warnings.size());
        seen.push_back(cstr(rel));
        const std::string digest =
            QCryptographicHash::hash(QByteArray::fromStdString(now), QCryptographicHash::Sha256).toHex().toStdString();
        const auto it = recorded.find(seen.back());
        if (it == recorded.end()) {
            ADD_FAILURE() << "no recorded reading (" << digest << "); it reads as:\n" << now;
            continue;
        }
        EXPECT_EQ(digest, it->second) << "it reads as:\n" << now;
    }
    EXPECT_EQ(seen, order) << "the record names every file once, in path order";
    // No empty reading was recorded: the files carry warnings of their own.
    EXPECT_GT(warnings, 40u);
}

// Part marks in the real files: written with their letter height in one
// token ("20r4055": height 20, unit letter r, text 4055) or apart ("12
// P2663"), each file's mark is its piece mark, as its header row 4 gives it.
TEST(Nc1Fixtures, PartMarksInBothForms) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty() || !QDir(root + "/dstvparser").exists()) GTEST_SKIP() << "fixtures folder not available";
    struct Mark {
        const char* path;
        double height;
    };
    const Mark marks[] = {
        // In one token.
        {"dstvparser/Examples/4026.nc", 20},
        {"dstvparser/Examples/722.nc", 20},
        {"dstvparser/Examples/Rectangular tube.nc", 20},
        {"dstvparser/Examples/Slotted.nc", 20},
        {"dstvparser/Examples/files/1001_HEA160.nc_N\u00b04 pz.nc", 20},
        {"dstvparser/Examples/files/1004_HEA160.nc_N\u00b02 pz.nc", 20},
        {"dstvparser/Examples/files/1009_HEA160.nc_N\u00b01 pz.nc", 20},
        {"dstvparser/Examples/files/1011_HEA240.nc_N\u00b01 pz.nc", 20},
        {"dstvparser/Examples/files/4055_UPN 160.nc_N\u00b01 pz.nc", 20},
        {"dstvparser/examples/data/516_AK_test_UPN 200.nc_N\u00b08 pz.nc", 20},
        {"TOPSTEELCAD/test-files/dstv/F1002.nc", 10},
        {"TOPSTEELCAD/test-files/dstv/M1001.nc", 10},
        {"TOPSTEELCAD/test-files/dstv/1009.nc", 10},
        // Apart.
        {"dstv-rust/tests/data/P2663.nc", 12},
        {"dstv-rust/tests/data/0008-SE0004.nc1", 12},
        {"DSTV.Net/DSTV.Net.Test/Data/P1.nc", 76},
    };
    for (const Mark& m : marks) {
        const QString rel = QString::fromUtf8(m.path);
        SCOPED_TRACE(rel.toStdString());
        const Part p = parse_file(root + QLatin1Char('/') + rel);
        ASSERT_FALSE(p.markings.empty());
        EXPECT_FALSE(p.header.piece.isEmpty());
        EXPECT_EQ(p.markings[0].text, p.header.piece);
        EXPECT_EQ(p.markings[0].text_height, m.height);
        EXPECT_TRUE(p.warnings.filter(QStringLiteral("SI riadok")).isEmpty()) << p.warnings.join('\n').toStdString();
    }
}

}  // namespace

}  // namespace fixtures_test
