// Replays the fuzz target's corpus folder (our own seeds and the inputs that
// once failed) through the target's own code, and checks what the seeds
// must read as: the values of the rows, the warnings of the damaged rows, and
// the header scan agreeing with the full reading.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "base/files.hpp"
#include "nc1/fuzz/parse_text_harness.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

namespace fuzz_replay_test {

using namespace nc1;

namespace {

QDir corpus() { return QDir(testsupport::source_dir() + QStringLiteral("/nc1/fuzz/nc1_parse_text")); }

TEST(Nc1Fuzz, EveryKeptInputReadsByTheRules) {
    const QStringList names = corpus().entryList(QDir::Files);
    ASSERT_GE(names.size(), 3) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = base::read_bytes(corpus().filePath(name));
        EXPECT_EQ(fuzz::parse_text_input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), "");
        // The file reader and the header scan take the same bytes.
        const Part part = parse_file(corpus().filePath(name));
        EXPECT_EQ(fuzz::check_part(part, part.raw_text), "");
        EXPECT_NO_THROW(scan_header(corpus().filePath(name)));
    }
}

// The fuzz stage seeds its runs with the NC1 sample files beside the
// checkout (every *.nc1 and *.nc under 4 MB); the regular tests read the same
// files through the target's code, so an input that once failed there
// cannot come back unnoticed.
TEST(Nc1Fuzz, EverySampleFileReadsByTheRules) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) GTEST_SKIP() << "fixtures not available";
    int n = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (!lower.endsWith(QLatin1String(".nc1")) && !lower.endsWith(QLatin1String(".nc"))) continue;
        if (it.fileInfo().size() >= 4 * 1024 * 1024) continue;
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = base::read_bytes(path);
        EXPECT_EQ(fuzz::parse_text_input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), "");
        const Part part = parse_file(path);
        EXPECT_EQ(fuzz::check_part(part, part.raw_text), "");
        ++n;
    }
    EXPECT_GE(n, 70);  // the sample folders hold some eighty NC files
}

TEST(Nc1Fuzz, SeedsReadAsWritten) {
    {
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-hea-holes-slot.nc1")));
        EXPECT_EQ(p.header.profile_name, "HEA200");
        EXPECT_EQ(p.header.length, 2400.0);
        EXPECT_EQ(p.header.angles[2], -15.0);
        ASSERT_EQ(p.holes.size(), 5u);
        EXPECT_TRUE(p.holes[2].slot);
        EXPECT_EQ(p.holes[2].slot_dx, 40.0);
        EXPECT_EQ(p.holes[4].face, "u");
        EXPECT_EQ(p.holes[4].hole_type, "s");
        EXPECT_EQ(p.holes[4].depth, 8.0);
        ASSERT_EQ(p.markings.size(), 1u);
        EXPECT_EQ(p.markings[0].text, "P12");
        EXPECT_TRUE(p.warnings.isEmpty()) << p.warnings.join('\n').toStdString();
    }
    {
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-plate-contour.nc1")));
        ASSERT_EQ(p.contours.size(), 2u);
        EXPECT_EQ(p.contours[0].kind, "AK");
        EXPECT_EQ(p.contours[1].kind, "IK");
        ASSERT_EQ(p.contours[0].points.size(), 6u);
        EXPECT_EQ(p.contours[0].points[2].radius, 50.0);
        EXPECT_EQ(p.contours[0].x_max(), 500.0);
        EXPECT_EQ(p.contours[0].y_max(), 300.0);
        EXPECT_EQ(p.holes.size(), 2u);
        EXPECT_TRUE(p.warnings.isEmpty()) << p.warnings.join('\n').toStdString();
    }
    {
        // Damaged rows are left out with a warning each; what is readable stays.
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-tube-damaged.nc1")));
        EXPECT_EQ(p.header.profile_name, "RO114.3X6.3");
        EXPECT_EQ(p.header.type_code, "RO");  // the second part is not read
        EXPECT_EQ(p.warnings, QStringList({
                                  QStringLiteral("riadok 31: necitatelny bod kontury ['1500.00', '359.0800.00']"),
                                  QStringLiteral("riadok 34: necitatelny BO riadok ['x100.00', '57.15', '20.00']"),
                                  QStringLiteral("riadok 35: BO riadok ma menej ako 3 hodnoty"),
                                  QStringLiteral("riadok 36: necitatelny BO riadok ['750.00', '1e400', '20.00']"),
                                  // Not read, but named.
                                  QStringLiteral("riadok 38: dalsi blok ST - subor obsahuje viac dielov, parsovany "
                                                 "je len prvy"),
                              }));
        EXPECT_TRUE(p.holes.empty());
        ASSERT_EQ(p.contours.size(), 1u);
        ASSERT_EQ(p.contours[0].points.size(), 3u);
        EXPECT_EQ(p.contours[0].points[1].x, 1500.0);
        EXPECT_EQ(p.contours[0].points[2].line_no, 32);  // a huge number is still a number
    }
    {
        // A block the reader does not know ends the BO block before it; its
        // rows, and those of E0 and of a head in lower case, are no holes.
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-unknown-blocks.nc1")));
        EXPECT_EQ(p.holes.size(), 2u);
        EXPECT_EQ(p.warnings, QStringList({
                                  QStringLiteral("riadok 36: neznamy blok 'ZZ' - jeho riadky (3) su preskocene: "
                                                 "riadky 37-39"),
                                  QStringLiteral("riadok 40: neznamy blok 'E0' - jeho riadky (1) su preskocene: "
                                                 "riadky 41"),
                                  QStringLiteral("riadok 42: neznamy blok 'bo' - jeho riadky (1) su preskocene: "
                                                 "riadky 43 (hlavicka bloku 'BO' napisana inak)"),
                              }));
        ASSERT_EQ(p.markings.size(), 1u);
        EXPECT_EQ(p.markings[0].text, "P1");
    }
    {
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-negative-diameter.nc1")));
        ASSERT_EQ(p.holes.size(), 3u);
        EXPECT_EQ(p.holes[2].diameter, 0.0);  // a marking point
        EXPECT_EQ(p.warnings.filter(QStringLiteral("BO riadok so zapornym priemerom")).size(), 1);
        // A diameter carries no letter: "-0.50s" is named for its letter.
        EXPECT_EQ(p.warnings.filter(QStringLiteral("(nezname pismena za cislom: '-0.50s')")).size(), 1);
    }
    {
        // Random bytes after EN: one warning, nothing read.
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-text-after-end.nc1")));
        EXPECT_EQ(p.holes.size(), 2u);
        EXPECT_EQ(p.contours.size(), 1u);
        ASSERT_EQ(p.warnings.size(), 1) << p.warnings.join('\n').toStdString();
        EXPECT_TRUE(p.warnings[0].startsWith(QStringLiteral("riadok 37: text za koncom dielu (EN), ")))
            << p.warnings[0].toStdString();
    }
    {
        const Part p = parse_file(corpus().filePath(QStringLiteral("seed-marks-glued.nc1")));
        QStringList texts;
        for (const Marking& m : p.markings) texts.append(m.text);
        EXPECT_EQ(texts, QStringList({"4055", "AB 12", "F1002 X", "A", "", ""}));
        EXPECT_EQ(p.warnings.filter(QStringLiteral("text znacky neprecitany")).size(), 2);
    }
    // The header scan reads what the full reading reads.
    for (const char* name : {"seed-hea-holes-slot.nc1", "seed-plate-contour.nc1", "seed-tube-damaged.nc1"}) {
        SCOPED_TRACE(name);
        const QString path = corpus().filePath(QString::fromLatin1(name));
        const Header a = scan_header(path);
        const Header b = parse_file(path).header;
        EXPECT_EQ(a.profile_name, b.profile_name);
        EXPECT_EQ(a.type_code, b.type_code);
        EXPECT_EQ(a.length, b.length);
        EXPECT_EQ(a.quantity, b.quantity);
        EXPECT_EQ(a.grade, b.grade);
        EXPECT_EQ(a.piece, b.piece);
    }
}

}  // namespace

}  // namespace fuzz_replay_test
