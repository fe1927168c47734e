#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <map>

#include <QDir>
#include <QDirIterator>

#include "base/pynum.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

using namespace services::dstv_draw;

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

}  // namespace
