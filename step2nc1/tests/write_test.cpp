// The NC1 writer of the model converters: whole texts byte for byte for the
// section families it writes, each read back by the NC1 reader without a
// word; then the number fields, header texts and refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/errors.hpp"
#include "nc1/parser.hpp"
#include "step2nc1/write.hpp"
#include "step2nc1/write_detail.hpp"

namespace write_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;

FaceData face(double t, std::vector<Rows> aks, std::vector<Rows> iks = {}) {
    FaceData fd;
    fd.t = t;
    fd.aks = std::move(aks);
    fd.iks = std::move(iks);
    return fd;
}

Hole write_hole(const char* f, double x, double s, double d) {
    Hole h;
    h.f = QString::fromLatin1(f);
    h.x = x;
    h.s = s;
    h.d = d;
    return h;
}

Hole slot(double x, double s, double d, double dx, double angle) {
    Hole h = write_hole("v", x, s, d);
    h.kind = QStringLiteral("slot");
    h.dx = dx;
    h.slot_angle = angle;
    return h;
}

Header write_header(const char* mark, const char* name, const char* code, std::array<double, 6> dims, double kgm,
              double surface) {
    Header hd;
    hd.mark = QString::fromLatin1(mark);
    hd.name = QString::fromLatin1(name);
    hd.code = QString::fromLatin1(code);
    hd.L = dims[0];
    hd.h = dims[1];
    hd.b = dims[2];
    hd.tf = dims[3];
    hd.tw = dims[4];
    hd.r = dims[5];
    hd.kgm = kgm;
    hd.surface = surface;
    return hd;
}

Rows write_rect(double L, double w) { return {{0, 0, 0, 0}, {L, 0, 0, 0}, {L, w, 0, 0}, {0, w, 0, 0}}; }

// Expected texts, written out row by row from the NC1 row layout.
const QStringList kPlate = {
        "ST",
        "** P1.nc1",
        "  ord 7",
        "  dwg-3",
        "  P1",
        "  P1",
        "  S355",
        "  2",
        "  PL10*200",
        "  B",
        "     500.00",
        "     200.00",
        "       0.00",
        "      10.00",
        "      10.00",
        "       0.00",
        "     15.700",
        "      0.400",
        "      0.000",
        "      0.000",
        "      0.000",
        "      0.000",
        "",
        "",
        "",
        "",
        "AK",
        "  v       0.00u      0.00       0.00       0.00       0.00       0.00       0.00",
        "        500.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        500.00    200.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00    200.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "BO",
        "  v     100.00s     50.00      22.00",
        "  v     200.00s     30.00      18.00      0.00l     30.00      0.00      0.00",
        "  v     300.00s    100.00      18.00      0.00l     40.00      0.00     45.00",
        "  v     400.00s     60.00s     22.00      4.00       0.00      0.00     90.00",
        "  v     400.00s     60.00      14.00      0.00",
        "BO",
        "  h     450.00s    150.00      12.00      5.00",
        "EN",
};

const QStringList kIbeam = {
        "ST",
        "** B1.nc1",
        "  ",
        "  ",
        "  B1",
        "  B1",
        "  ",
        "  1",
        "  IPE200",
        "  I",
        "    1000.00",
        "     200.00",
        "     100.00",
        "       8.50",
        "       5.60",
        "      12.00",
        "     22.400",
        "      0.768",
        "     30.000",
        "    -15.000",
        "      0.000",
        "      0.000",
        "",
        "",
        "",
        "",
        "AK",
        "  v       0.00s      0.00       0.00       0.00       0.00       0.00       0.00",
        "       1000.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "       1000.00    183.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00    183.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "AK",
        "  o       0.00s      0.00       0.00      25.00       0.00       0.00       0.00",
        "       1000.00      0.00       0.00     -30.00       8.50       0.00       0.00",
        "       1000.00    100.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00    100.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "AK",
        "  u       0.00s      0.00       0.00       0.00       0.00       0.00       0.00",
        "       1000.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "       1000.00    100.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00    100.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "BO",
        "  v      50.00s     91.50      13.00",
        "BO",
        "  o     500.00s     25.00      22.00",
        "EN",
};

const QStringList kAngle = {
        "ST",
        "** A1.nc1",
        "  ",
        "  ",
        "  A1",
        "  A1",
        "  ",
        "  1",
        "  L60x50x10",
        "  L",
        "     100.00",
        "      60.00",
        "      50.00",
        "      10.00",
        "      10.00",
        "       6.00",
        "      8.000",
        "      0.220",
        "      0.000",
        "      0.000",
        "      0.000",
        "      0.000",
        "",
        "",
        "",
        "",
        "AK",
        "  v       0.00u      0.00       0.00       0.00       0.00       0.00       0.00",
        "        100.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        100.00     60.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00     60.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "AK",
        "  u       0.00s      0.00       0.00       0.00       0.00       0.00       0.00",
        "        100.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        100.00     50.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00     50.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "BO",
        "  v      25.00s     35.00      10.00",
        "BO",
        "  u      75.00s     25.00      10.00",
        "EN",
};

const QStringList kChannel = {
        "ST",
        "** C1.nc1",
        "  ",
        "  ",
        "  C1",
        "  C1",
        "  ",
        "  1",
        "  UPE160",
        "  U",
        "     800.00",
        "     160.00",
        "      70.00",
        "       9.50",
        "       5.50",
        "      12.00",
        "     17.000",
        "      0.570",
        "      0.000",
        "      0.000",
        "      0.000",
        "      0.000",
        "",
        "",
        "",
        "",
        "AK",
        "  v       0.00u      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00    160.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00    160.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "AK",
        "  o       0.00o      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00     70.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00     70.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "AK",
        "  u       0.00o      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "        800.00     70.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00     70.00       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "BO",
        "  v     100.00o     80.00      18.00",
        "BO",
        "  o     200.00u     35.00      14.00",
        "EN",
};

const QStringList kTube = {
        "ST",
        "** T1.nc1",
        "  ",
        "  ",
        "  T1",
        "  T1",
        "  ",
        "  1",
        "  RO168.3X8",
        "  RO",
        "    1200.00",
        "     168.30",
        "     168.30",
        "       8.00",
        "       8.00",
        "       0.00",
        "     31.600",
        "      0.529",
        "      0.000",
        "      0.000",
        "      0.000",
        "      0.000",
        "",
        "",
        "",
        "",
        "AK",
        "  v       0.00u      0.00       0.00     -20.00       8.00       0.00       0.00",
        "       1200.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "       1200.00    528.73       0.00       0.00       0.00       0.00       0.00",
        "          0.00    528.73       0.00       0.00       0.00       0.00       0.00",
        "          0.00      0.00       0.00       0.00       0.00       0.00       0.00",
        "IK",
        "  v     400.00u    100.00       0.00      12.50       0.00       0.00       0.00",
        "        480.00    100.00       0.00      -7.25       0.00       0.00       0.00",
        "        480.00    160.00       0.00       0.00       0.00       0.00       0.00",
        "        400.00    160.00       0.00       0.00       0.00       0.00       0.00",
        "        400.00    100.00       0.00       0.00       0.00       0.00       0.00",
        "BO",
        "  v     800.00s    264.37      20.00",
        "EN",
};

struct Whole {
    const char* what;
    Header hd;
    Faces faces;
    std::vector<Hole> holes;
    const QStringList* expected;
    int ak, ik, bo;  // blocks and rows the reader must find
};

std::vector<Whole> wholes() {
    std::vector<Whole> w;
    {
        Header hd = write_header("P1", "PL10*200", "B", {500, 200, 0, 10, 10, 0}, 15.7, 0.4);
        hd.order = QStringLiteral("ord 7");
        hd.drawing = QStringLiteral("dwg-3");
        hd.grade = QStringLiteral("S355");
        hd.qty = 2;
        Hole cs = write_hole("v", 400, 60, 14);
        cs.kind = QStringLiteral("countersink");
        cs.d_surface = 22;
        cs.depth = 4;
        cs.angle = 90;
        Hole blind = write_hole("v", 450, 150, 12);
        blind.side = QStringLiteral("h");
        blind.kind = QStringLiteral("blind");
        blind.depth = 5;
        w.push_back({"plate: through, both slot forms, countersink, blind from the back", hd,
                     Faces{{QStringLiteral("v"), face(10, {write_rect(500, 200)})}},
                     {write_hole("v", 100, 50, 22), slot(200, 30, 18, 30, 0), slot(300, 100, 18, 40, 45), cs, blind},
                     &kPlate, 1, 0, 6});
    }
    {
        Header hd = write_header("B1", "IPE200", "I", {1000, 200, 100, 8.5, 5.6, 12}, 22.4, 0.768);
        hd.angles = {30, -15, 0, 0};
        // Faces given out of order: the text takes v, o, u.
        w.push_back({"I section with bevelled flange edges", hd,
                     Faces{{QStringLiteral("u"), face(8.5, {write_rect(1000, 100)})},
                           {QStringLiteral("v"), face(5.6, {write_rect(1000, 183)})},
                           {QStringLiteral("o"),
                            face(8.5, {{{0, 0, 0, 25}, {1000, 0, 0, -30}, {1000, 100, 0, 0}, {0, 100, 0, 0}}})}},
                     {write_hole("o", 500, 25, 22), write_hole("v", 50, 91.5, 13)}, &kIbeam, 3, 0, 2});
    }
    w.push_back({"angle", write_header("A1", "L60x50x10", "L", {100, 60, 50, 10, 10, 6}, 8.0, 0.22),
                 Faces{{QStringLiteral("v"), face(10, {write_rect(100, 60)})}, {QStringLiteral("u"), face(10, {write_rect(100, 50)})}},
                 {write_hole("v", 25, 35, 10), write_hole("u", 75, 25, 10)}, &kAngle, 2, 0, 2});
    w.push_back({"channel: its own letters on web and flanges",
                 write_header("C1", "UPE160", "U", {800, 160, 70, 9.5, 5.5, 12}, 17.0, 0.57),
                 Faces{{QStringLiteral("v"), face(5.5, {write_rect(800, 160)})},
                       {QStringLiteral("o"), face(9.5, {write_rect(800, 70)})},
                       {QStringLiteral("u"), face(9.5, {write_rect(800, 70)})}},
                 {write_hole("v", 100, 80, 18), write_hole("o", 200, 35, 14)}, &kChannel, 3, 0, 2});
    w.push_back({"unrolled round tube with bevelled cut-out",
                 write_header("T1", "RO168.3X8", "RO", {1200, 168.3, 168.3, 8, 8, 0}, 31.6, 0.529),
                 Faces{{QStringLiteral("v"),
                        face(8, {{{0, 0, 0, -20}, {1200, 0, 0, 0}, {1200, 528.73, 0, 0}, {0, 528.73, 0, 0}}},
                             {{{400, 100, 0, 12.5}, {480, 100, 0, -7.25}, {480, 160, 0, 0}, {400, 160, 0, 0}}})}},
                 {write_hole("v", 800, 264.37, 20)}, &kTube, 1, 1, 1});
    return w;
}

TEST(ModelNc1Text, WholeTextsByteForByteAndReadBackCleanly) {
    for (const Whole& c : wholes()) {
        SCOPED_TRACE(c.what);
        const QString text = nc1_text(c.hd, c.faces, c.holes);
        EXPECT_EQ(text.toStdString(), (c.expected->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
        for (QChar ch : text) {
            ASSERT_TRUE(ch.unicode() < 128) << "non-ASCII character in the text";
            if (ch.unicode() < 0x20) {
                ASSERT_TRUE(ch == u'\r' || ch == u'\n') << "control character " << int(ch.unicode());
            }
        }
        const nc1::Part p = nc1::parse_text(text);
        EXPECT_TRUE(p.warnings.isEmpty()) << p.warnings.join(u'\n').toStdString();
        int ak = 0, ik = 0;
        for (const nc1::Contour& k : p.contours) (k.kind == u"AK" ? ak : ik) += 1;
        EXPECT_EQ(ak, c.ak);
        EXPECT_EQ(ik, c.ik);
        EXPECT_EQ(static_cast<int>(p.holes.size()), c.bo);
        EXPECT_EQ(p.header.profile_name, c.hd.name);
        EXPECT_EQ(p.header.type_code, c.hd.code);
        EXPECT_DOUBLE_EQ(p.header.length, c.hd.L);
        EXPECT_EQ(p.header.quantity, c.hd.qty);
    }
}

TEST(ModelNc1Text, NumberFields) {
    struct Case {
        double v;
        int w;
        const char* text;
    } cases[] = {
        {-0.004, 10, "      0.00"},  // below half a unit: plain zero, no "-0.00"
        {-0.006, 10, "     -0.01"},
        {0.125, 10, "      0.12"},  // an exact half goes to the even digit
        {2.675, 10, "      2.67"},  // stored just below the half
        {0.005, 10, "      0.01"},  // stored just above it
        {1e8, 11, "100000000.00"},  // wider than its field: written whole
        {750, 11, "     750.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(_f(c.v, c.w).toStdString(), c.text) << c.v;
    EXPECT_EQ(_f(30, 10, 2, QStringLiteral("l")).toStdString(), "     30.00l");

    // A wide value moves the rest of its row right; the header's
    // three-decimal rows keep a negative zero's sign.
    Header hd = write_header("W", "", "B", {1e8, 0, 0, 0, 0, 0}, -0.0001, 0);
    const QStringList lines = nc1_text(hd, {}, {}).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[10].toStdString(), "100000000.00");
    EXPECT_EQ(lines[16].toStdString(), "     -0.000");
    const QStringList ak = _ak_rows(QStringLiteral("v"), {{1e8, 5, 0, 0}, {0, 0, 0, 0}, {0, 5, 0, 0}}, "B", 10);
    EXPECT_EQ(ak[1].size(), 81);
    EXPECT_EQ(ak[1].left(15).toStdString(), "  v100000000.00");
}

TEST(ModelNc1Text, HeaderTextsAreFoldedAndKeepTheirLines) {
    struct Case {
        QString in;
        const char* out;
    } cases[] = {
        {QStringLiteral("Oce\u013E"), "Ocel"},
        {QStringLiteral("a \u2013 b"), "a - b"},  // the dash its ASCII sign, both blanks stay
        {QStringLiteral("\u00F8 20 \u00D7 3"), " 20 x 3"},
        {QStringLiteral("\u00BD"), "1/2"},
        {QStringLiteral("x\r\nEN\ty\x7f"), "x  EN y "},  // a line break cannot start a row
        {QString(), ""},
    };
    for (const Case& c : cases) {
        Header hd;
        hd.mark = QStringLiteral("M");
        hd.name = c.in;
        hd.order = c.in;
        hd.drawing = c.in;
        const QString text = nc1_text(hd, {}, {});
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 28) << c.out;  // 26 header rows, EN, the empty rest after the last CR LF
        EXPECT_EQ(lines[8].toStdString(), std::string("  ") + c.out);
        EXPECT_EQ(lines[2], lines[8]);
        EXPECT_EQ(lines[3], lines[8]);
        EXPECT_EQ(lines[26], u"EN");
    }
    Header hd;
    hd.mark = QStringLiteral("\u0160-1/a\nb");
    hd.code = QStringLiteral("RO");
    const QStringList lines = nc1_text(hd, {}, {}).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[1], u"** S-1/a b.nc1");
    EXPECT_EQ(lines[4], u"  S-1/a b");
    EXPECT_EQ(lines[9], u"  RO");
}

TEST(ModelNc1Text, BlocksAndRowOrder) {
    // Holes at x 100.001 and 100.004 print at the same x: ordered by s, and
    // with equal s in input order.
    std::vector<Hole> holes = {write_hole("v", 100.004, 60, 1), write_hole("v", 100.001, 40, 2), write_hole("v", 100.001, 60, 3)};
    QStringList bo = _bo_rows(QStringLiteral("v"), "B", holes);
    ASSERT_EQ(bo.size(), 4);
    EXPECT_TRUE(bo[1].endsWith(u"2.00"));
    EXPECT_TRUE(bo[2].endsWith(u"1.00"));
    EXPECT_TRUE(bo[3].endsWith(u"3.00"));

    // A nearly zero slot angle is written axis-parallel.
    bo = _bo_rows(QStringLiteral("v"), "B", {slot(100, 30, 18, 30, 5e-7)});
    EXPECT_EQ(bo[1].toStdString(), "  v     100.00s     30.00      18.00      0.00l     30.00      0.00      0.00");

    // Inner contour bevels only for round tubes; the closing row never has one.
    const Rows ik = {{10, 10, 0, 15}, {20, 10, 0, 0}, {20, 20, 0, 0}};
    const QStringList b = _ik_rows(QStringLiteral("v"), ik, "B");
    const QStringList ro = _ik_rows(QStringLiteral("v"), ik, "RO");
    EXPECT_EQ(b[1].toStdString(), "  v      10.00s     10.00       0.00       0.00       0.00       0.00       0.00");
    EXPECT_EQ(ro[1].toStdString(), "  v      10.00u     10.00       0.00      15.00       0.00       0.00       0.00");
    EXPECT_EQ(ro[4].toStdString(), "         10.00     10.00       0.00       0.00       0.00       0.00       0.00");

    // A contour whose last vertex repeats the first ends with two equal rows.
    const QStringList ak = _ak_rows(QStringLiteral("v"), {{0, 0, 0, 0}, {5, 0, 0, 0}, {5, 5, 0, 0}, {0, 0, 3, 10}}, "B", 10);
    ASSERT_EQ(ak.size(), 6);
    EXPECT_EQ(ak[4].left(24), ak[5].left(24));
    EXPECT_TRUE(ak[4].contains(u"      10.00       0.00"));  // its own bevel stays, bevel Y 0 for a positive bevel

    // No holes: no BO line; an empty face adds nothing.
    Header hd = write_header("E", "", "B", {10, 10, 0, 5, 5, 0}, 0, 0);
    const QString text = nc1_text(hd, Faces{{QStringLiteral("v"), face(5, {})}}, {});
    EXPECT_FALSE(text.contains(u"BO"));
    EXPECT_FALSE(text.contains(u"AK"));
    EXPECT_TRUE(text.endsWith(u"\r\nEN\r\n"));

    // A hole machined from the back is written on that face, with its letter.
    Hole back = write_hole("v", 5, 5, 8);
    back.side = QStringLiteral("h");
    hd.code = QStringLiteral("U");
    const QStringList rows = nc1_text(hd, {}, {back, write_hole("v", 5, 5, 9)}).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows[26], u"BO");
    EXPECT_EQ(rows[27].toStdString(), "  v       5.00o      5.00       9.00");
    EXPECT_EQ(rows[28], u"BO");
    EXPECT_EQ(rows[29].toStdString(), "  h       5.00s      5.00       8.00");
}

TEST(ModelNc1Text, RefusesWhatItCannotWriteFaithfully) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Header ok = write_header("R", "", "B", {10, 10, 0, 5, 5, 0}, 0, 0);
    Header bad_kgm = ok;
    bad_kgm.kgm = inf;
    Header bad_angle = ok;
    bad_angle.angles = {0, nan, 0, 0};
    Hole nan_hole = write_hole("v", nan, 5, 8);
    Hole lost = write_hole("v", 5, 5, 8);
    lost.side = QStringLiteral("x");
    struct Case {
        const char* what;
        Header hd;
        Faces faces;
        std::vector<Hole> holes;
    } cases[] = {
        {"a hole coordinate that is no number", ok, {}, {nan_hole}},
        {"an infinite weight", bad_kgm, {}, {}},
        {"an angle that is no number", bad_angle, {}, {}},
        {"a contour point that is no number", ok, Faces{{QStringLiteral("v"), face(5, {{{0, 0, 0, 0}, {inf, 0, 0, 0}, {0, 5, 0, 0}}})}}, {}},
        {"a hole on a face the text has no block for", ok, {}, {lost}},
        {"a face the text has no block for", ok, Faces{{QStringLiteral("k"), face(5, {write_rect(10, 10)})}}, {}},
        {"a contour without points", ok, Faces{{QStringLiteral("v"), face(5, {Rows{}})}}, {}},
    };
    for (const Case& c : cases) EXPECT_THROW(nc1_text(c.hd, c.faces, c.holes), base::ValueError) << c.what;
}

}  // namespace

}  // namespace write_test
