#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/errors.hpp"
#include "base/files.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/parser.hpp"
#include "nc1_test_util.hpp"

namespace files_test {

using namespace nc1;

namespace {

class Nc1Files : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

const QByteArray kHeader =
    "ST\nAUF\nZ1\n1\nP7\nS235JR\n3\nIPE100\nI\n1500.5\n100\n55\n5.7\n4.1\n7\n8.1\n0.4\n10\n-10\n0\n0\nA\nB\nC\nD\n";
const QByteArray kBlocks = "BO\nv 100 50 8.5\nAK\nv 0 0\n1500.5 0\n1500.5 100\n0 100\nEN\n";

TEST_F(Nc1Files, LineEndsAndByteOrderMark) {
    const QByteArray lf = kHeader + kBlocks;
    const Part ref = parse_file(write("lf.nc1", lf));
    ASSERT_TRUE(ref.warnings.isEmpty()) << ref.warnings.join("|").toStdString();
    ASSERT_EQ(ref.holes.size(), 1u);
    ASSERT_EQ(ref.contours.size(), 1u);

    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    const QByteArray bom = "\xef\xbb\xbf" + crlf;
    for (const auto& [name, bytes] : {std::pair{"crlf.nc1", crlf}, std::pair{"cr.nc1", cr}, std::pair{"bom.nc1", bom}}) {
        const QString path = write(name, bytes);
        const Part p = parse_file(path);
        EXPECT_EQ(p.header, ref.header) << name;
        EXPECT_EQ(p.holes, ref.holes) << name;
        EXPECT_EQ(p.contours, ref.contours) << name;
        EXPECT_EQ(p.warnings, ref.warnings) << name;
        EXPECT_EQ(p.raw_text, QString::fromUtf8(lf)) << name;  // decoded text with LF ends
        EXPECT_EQ(p.path, path);
        EXPECT_EQ(scan_header(path), ref.header) << name;
    }
    // Line ends CR CR LF (a CRLF file converted once more) shift the
    // header by its empty lines: named with the first of them.
    QByteArray crcrlf = lf;
    crcrlf.replace("\n", "\r\r\n");
    const Part doubled = parse_file(write("crcrlf.nc1", crcrlf));
    const QString said = doubled.warnings.filter("CR CR LF").join("|");
    const char* named =
        "Hlavicka: za kazdym riadkom je prazdny riadok (riadky 2, 4, 6, 8, 10, 12, 14, 16, ...): konce "
        "riadkov CR CR LF (subor s koncami CRLF prevedeny este raz?), riadky hlavicky su posunute";
    EXPECT_EQ(said.toStdString(), named);
    // So read by the one reading of the converters, whatever decoded it.
    EXPECT_EQ(nc1::interpreter::parse(write("crcrlf2.nc1", crcrlf)).warnings.filter("CR CR LF").join("|").toStdString(),
              named);
    EXPECT_TRUE(ref.warnings.filter("CR CR LF").isEmpty());
    // parse_text keeps a byte-order mark: no start line then, the line named.
    const Part kept = parse_text(QString(QChar(0xfeff)) + QString::fromUtf8(crlf));
    EXPECT_EQ(kept.warnings, QStringList{"Chyba blok ST - nie je to NC1 subor? (riadok 1: '\\ufeffST' je blok ST "
                                         "napisany inak - hlavicka ani bloky necitane)"});
}

TEST_F(Nc1Files, BadBytesInTheBlocks) {
    const QString path = write("bad.nc1", kHeader + "BO\nv 1\xff" "00 50 8\nv 1 2 3\n");
    const Part p = parse_file(path);
    ASSERT_EQ(p.warnings.size(), 1);
    EXPECT_EQ(p.warnings[0], QString::fromUtf8("riadok 27: necitatelny BO riadok ['1\xef\xbf\xbd" "00', '50', '8']"));
    EXPECT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(scan_header(path), p.header);
}

TEST_F(Nc1Files, ScanHeaderEdgeCases) {
    const struct {
        const char* name;
        QByteArray bytes;
        Header expected;
    } cases[] = {
        {"no start", "HEADER\nst\nA\n", Header{}},
        {"empty file", "", Header{}},
        {"five rows", "ST\nA\nB\nC\nD\nE", Header{.order = "A", .drawing = "B", .phase = "C", .piece = "D", .grade = "E"}},
        {"comment between rows", "ST\nA\n  ** x\nB\n", Header{.order = "A", .drawing = "B"}},
        {"blank line shifts", "ST\nA\n\nB\n", Header{.order = "A", .phase = "B"}},
        {"unreadable quantity", "ST\n\n\n\n\n\nabc\n", Header{}},
        {"damaged blocks", kHeader + "\xff\xfe\x00garbage\r\r\n\x80", Header{}},
    };
    for (const auto& c : cases) {
        const QString path = write("scan.nc1", c.bytes);
        Header expected = c.expected;
        if (QByteArray(c.name) == "damaged blocks") expected = parse_file(write("ref.nc1", kHeader)).header;
        EXPECT_EQ(scan_header(path), expected) << c.name;
    }
}

TEST_F(Nc1Files, ScanHeaderKeepsExtraLineBreaksInsideARow) {
    // A form feed in row 2: the full reading splits the row, the scan does not.
    const QByteArray bytes = "ST\nA\nZ\f2\nPH\nP1\nS235\n1\nFL10\nB\n100\n10\n";
    const QString path = write("ff.nc1", bytes);
    const Header scanned = scan_header(path);
    const Header parsed = parse_file(path).header;
    EXPECT_EQ(scanned.drawing, QStringLiteral("Z\f2"));
    EXPECT_EQ(scanned.grade, "S235");
    EXPECT_EQ(scanned.type_code, "B");
    EXPECT_EQ(parsed.drawing, "Z");
    EXPECT_EQ(parsed.grade, "P1");
    EXPECT_NE(scanned, parsed);
}

TEST_F(Nc1Files, ScanStopsAfterTheHeaderOfALongFile) {
    QByteArray bytes = "ST\r\n";
    for (int i = 0; i < 24; ++i) bytes += "row" + QByteArray::number(i) + "\r\n";
    // CR LF split across the reader's chunk boundary must stay one line end.
    bytes = "** " + QByteArray(4092, 'x') + "\r\n" + bytes;
    bytes += QByteArray(200000, 'z');
    const Header h = scan_header(write("long.nc1", bytes));
    EXPECT_EQ(h.order, "row0");
    EXPECT_EQ(h.texts[3], "row23");
}

TEST_F(Nc1Files, MissingFileOrFolderFails) {
    EXPECT_THROW(parse_file(dir.filePath("missing.nc1")), base::IOError);
    EXPECT_THROW(scan_header(dir.filePath("missing.nc1")), base::IOError);
    QDir(dir.path()).mkdir("folder.nc1");
    EXPECT_THROW(parse_file(dir.filePath("folder.nc1")), base::IOError);
    EXPECT_THROW(scan_header(dir.filePath("folder.nc1")), base::IOError);
}

TEST_F(Nc1Files, DevicesAndFifosAreRefusedUnreadAndLargeFilesBounded) {
#ifndef _WIN32
    const QString fifo = dir.filePath("fifo.nc1");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.nc1");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& p : {fifo, zero}) {
        EXPECT_THROW(parse_file(p), base::NotRegularFile) << p.toStdString();
        EXPECT_THROW(scan_header(p), base::NotRegularFile) << p.toStdString();
    }
#endif
    // One byte past the bound: refused by its size, without being parsed.
    const QString big = dir.filePath("big.nc1");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MAX_FILE_BYTES + 1));
    }
    EXPECT_THROW(parse_file(big), base::FileTooLarge);
}

TEST_F(Nc1Files, HeaderFieldsBeyondAnyRealValueAreCutWithAWarning) {
    // A profile row of a megabyte and a grade row of 257 characters with
    // blanks around them; a row of exactly 256 characters stays whole.
    const QString huge = QString(1 << 20, u'X');
    const QByteArray text = "ST\nAUF\nZ1\n1\nP7\n  " + QByteArray(257, 'G') + "  \n3\n" + huge.toLatin1() + "\nI\n" +
                            "1500\n100\n55\n5.7\n4.1\n7\n8.1\n0.4\n0\n0\n0\n0\n" + QByteArray(256, 'T') + "\nB\nC\nD\n" + kBlocks;
    const QString path = write("long_fields.nc1", text);
    const Part p = parse_file(path);
    EXPECT_EQ(p.header.profile_name, huge.left(256));
    EXPECT_EQ(p.header.grade, QString(256, u'G'));
    EXPECT_EQ(p.header.texts[0], QString(256, u'T'));
    EXPECT_EQ(p.header.length, 1500.0);
    EXPECT_EQ(p.warnings, (QStringList{"Hlavicka: pole 5 ma 257 znakov - skratene na 256",
                                       "Hlavicka: pole 7 ma 1048576 znakov - skratene na 256"}));
    EXPECT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(scan_header(path), p.header);
}

}  // namespace

}  // namespace files_test
