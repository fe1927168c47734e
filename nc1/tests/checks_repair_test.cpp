#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "nc1/parser_detail.hpp"
#include "nc1_test_util.hpp"

namespace checks_repair_test {

using namespace nc1;

namespace {


// An AK contour row block on `face` from (x0, 0) to (x1, y_top).
QString checks_repair_ak(const char* face, double x0, double x1, double y_top) {
    return QStringLiteral("AK\n%1 %2 0\n%3 0\n%3 %4\n%2 %4\n")
        .arg(QString::fromLatin1(face), QString::number(x0, 'f', 2), QString::number(x1, 'f', 2),
             QString::number(y_top, 'f', 2));
}

Part part(const char* profile, const char* code, const char* length, const char* h, const char* b,
          const QString& blocks) {
    return parse_text(nc1test::part_text(profile, code, length, h, b, blocks));
}

TEST(Nc1Checks, OperationsPresent) {
    Part p = part("IPE200", "I", "1000", "200", "100", QStringLiteral("SI\nv 1 2 0 5 A\n"));
    EXPECT_EQ(p.warnings, QStringList{"Subor nema ziadne AK/IK/BO operacie"});
    p = part("IPE200", "I", "1000", "200", "100", QStringLiteral("KA\nv 1 2 3 4 5\n"));
    EXPECT_EQ(p.warnings, QStringList{"Subor nema ziadne AK/IK/BO operacie"});
    p = part("IPE200", "I", "1000", "200", "100", QStringLiteral("BO\nv 1 2 3\n"));
    EXPECT_TRUE(p.warnings.isEmpty());
}

TEST(Nc1Checks, OuterContourBeyondTheSection) {
    const struct {
        const char* code;
        const char* h;
        const char* b;
        const char* face;
        double y_max;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"I", "300", "150", "v", 312.4, "AK v: y_max 312.40 presahuje ocakavany rozmer 300.00"},
        {"I", "300", "150", "v", 301.0, nullptr},
        {"I", "300", "150", "v", 301.01, "AK v: y_max 301.01 presahuje ocakavany rozmer 300.00"},
        {"I", "300", "150", "o", 151.5, "AK o: y_max 151.50 presahuje ocakavany rozmer 150.00"},
        {"I", "300", "150", "u", 250.0, "AK u: y_max 250.00 presahuje ocakavany rozmer 150.00"},
        {"I", "300", "150", "h", 300.5, nullptr},
        {"RO", "100", "100", "v", 315.0, nullptr},
        {"RO", "100", "100", "v", 316.0, "AK v: y_max 316.00 presahuje ocakavany rozmer 314.16"},
        {"RO", "100", "100", "h", 102.0, "AK h: y_max 102.00 presahuje ocakavany rozmer 100.00"},
        {"RU", "50", "50", "v", 60.0, nullptr},
        {"RU", "50", "50", "v", 200.0, "AK v: y_max 200.00 presahuje ocakavany rozmer 50.00/157.08"},
        {"RU", "50", "50", "v", 51.0, nullptr},
        {"B", "0", "0", "v", 1.5, "AK v: y_max 1.50 presahuje ocakavany rozmer 0.00"},
        {"B", "0", "0", "v", 1.0, nullptr},
    };
    for (const auto& c : cases) {
        const Part p = part("X", c.code, "1000", c.h, c.b, checks_repair_ak(c.face, 0, 1000, c.y_max));
        EXPECT_EQ(p.warnings, c.warning ? QStringList{base::to_q(c.warning)} : QStringList{})
            << c.code << " " << c.face << " " << c.y_max;
    }
    // Inner contours are not checked; y_min is not checked.
    Part p = part("X", "I", "1000", "100", "50", QStringLiteral("IK\nv 0 0\n10 500\n") + checks_repair_ak("v", 0, 1000, 20));
    EXPECT_TRUE(p.warnings.isEmpty());
    p = part("X", "I", "1000", "100", "50", QStringLiteral("AK\nv 0 -500\n1000 -500\n1000 10\n"));
    EXPECT_TRUE(p.warnings.isEmpty());
}

QStringList ak_faces(const Part& p) {
    QStringList out;
    for (const auto& c : p.contours)
        if (c.kind == QLatin1String("AK")) out.append(c.face);
    return out;
}

TEST(Nc1Repair, ShortExportContoursAreReplacedFromTheHeader) {
    // A main beam whose exported outline covers 40 % of its length.
    const QString blocks = QStringLiteral("AK\nv 5 0\n2745 0\n2745 290\n5 290\n") +
                           QStringLiteral("AK\no 100 0\n2100 0\n2100 300\n100 300\n") +
                           QStringLiteral("IK\nv 500 100\n600 100\n600 150\n") + QStringLiteral("BO\nv 50 50 22\n");
    const Part p = part("HEA300", "I", "6780", "290", "300", blocks);
    EXPECT_EQ(p.warnings,
              QStringList{"AK_NESPOLAHLIVY: AK obrys pokryva len 40 % dlzky (6780 mm) - nahradeny obrysom z hlavicky"});
    ASSERT_EQ(p.contours.size(), 4u);
    EXPECT_EQ(p.contours[0].kind, "IK");
    EXPECT_EQ(p.contours[0].points.size(), 3u);
    EXPECT_EQ(ak_faces(p), (QStringList{"o", "v", "u"}));
    const std::vector<ContourPoint> v_rect{{.x = 0, .y = 0}, {.x = 6780, .y = 0}, {.x = 6780, .y = 290},
                                           {.x = 0, .y = 290}, {.x = 0, .y = 0}};
    EXPECT_EQ(p.contours[2].points, v_rect);
    EXPECT_EQ(p.contours[1].y_max(), 300.0);
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(p.header.type_code, "I");
}

TEST(Nc1Repair, EachProfileFamilyGetsItsFaces) {
    const struct {
        const char* profile;
        const char* code;  // the header's code; the family comes from the name
        QStringList faces;
    } cases[] = {
        {"IPE200", "I", {"o", "v", "u"}},
        {"UPN160", "U", {"o", "v", "u"}},
        {"C200", "C", {"o", "v", "u"}},
        {"L80x8", "L", {"v", "u"}},
        {"RHS120x80x5", "M", {"o", "v", "u", "h"}},
        {"T100", "T", {"v", "u"}},
        {"XYZ 7", "I", {"v", "h"}},  // no known family: a plate
    };
    for (const auto& c : cases) {
        const Part p = part(c.profile, c.code, "3000", "120", "80", checks_repair_ak("v", 0, 500, 120) + checks_repair_ak("u", 0, 800, 80));
        EXPECT_EQ(ak_faces(p), c.faces) << c.profile;
        ASSERT_EQ(p.warnings.size(), 1) << c.profile;
        EXPECT_EQ(p.warnings[0],
                  QStringLiteral("AK_NESPOLAHLIVY: AK obrys pokryva len 27 % dlzky (3000 mm) - nahradeny obrysom z hlavicky"))
            << c.profile;
        for (const auto& contour : p.contours) EXPECT_EQ(contour.x_max(), 3000.0) << c.profile;
    }
}

TEST(Nc1Repair, SkewEndsFollowTheHeaderAngles) {
    QString text = nc1test::part_text("IPE200", "I", "1000", "200", "100", checks_repair_ak("v", 0, 100, 200) + checks_repair_ak("o", 0, 200, 100));
    // Web start angle 30 degrees (row 17 is line 18 of the text).
    QStringList lines = text.split(QLatin1Char('\n'));
    lines[17] = QStringLiteral("30");
    const Part p = parse_text(lines.join(QLatin1Char('\n')));
    ASSERT_EQ(ak_faces(p), (QStringList{"o", "v", "u"}));
    // The cut leans in from the top edge: the bottom edge begins at
    // tan 30 x 200, the top edge at 0, and nothing lies before x = 0.
    const auto& v = p.contours[1].points;
    EXPECT_NEAR(v[0].x, 115.470053837925, 1e-9);
    EXPECT_EQ(v[0].y, 0.0);
    EXPECT_EQ(v[3].x, 0.0);
    EXPECT_EQ(v[3].y, 200.0);
    EXPECT_EQ(p.contours[1].x_min(), 0.0);
    EXPECT_EQ(p.contours[0].points[3].x, 0.0);  // flange faces use the flange angles
}

TEST(Nc1Repair, ConditionsThatLeaveThePartAsRead) {
    const struct {
        const char* name;
        const char* profile;
        const char* code;
        const char* length;
        const char* h;
        QString blocks;
        const char* warning;  // the repair's sentence, or nullptr
    } cases[] = {
        {"length exactly 100", "IPE100", "I", "100.0", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("o", 0, 20, 50), nullptr},
        {"length 100.01", "IPE100", "I", "100.01", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("o", 0, 20, 50),
         "AK_NESPOLAHLIVY: AK obrys pokryva len 20 % dlzky (100 mm) - nahradeny obrysom z hlavicky"},
        {"widest span exactly 0.6 L", "IPE100", "I", "1000", "100", checks_repair_ak("v", 0, 600, 100) + checks_repair_ak("o", 0, 20, 50),
         nullptr},
        {"widest span just below 0.6 L", "IPE100", "I", "1000", "100", checks_repair_ak("v", 0, 599.99, 100) + checks_repair_ak("o", 0, 20, 50),
         "AK_NESPOLAHLIVY: AK obrys pokryva len 60 % dlzky (1000 mm) - nahradeny obrysom z hlavicky"},
        {"special part", "IPE100", "SO", "1000", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("o", 0, 20, 50), nullptr},
        {"plate", "FL10", "B", "1000", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("h", 0, 20, 100), nullptr},
        {"round tube", "CHS60", "RO", "1000", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("h", 0, 20, 100), nullptr},
        {"round bar", "RD20", "RU", "1000", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("h", 0, 20, 100), nullptr},
        {"lower-case so is read as SO", "IPE100", "so", "1000", "100", checks_repair_ak("v", 0, 10, 100) + checks_repair_ak("o", 0, 20, 50),
         nullptr},
        {"one AK contour", "IPE100", "I", "1000", "100", checks_repair_ak("v", 0, 100, 100), nullptr},
        {"header height 0", "IPE100", "I", "1000", "0", checks_repair_ak("v", 0, 10, 0) + checks_repair_ak("o", 0, 20, 50), nullptr},
    };
    for (const auto& c : cases) {
        const Part p = part(c.profile, c.code, c.length, c.h, "50", c.blocks);
        const bool repaired = std::any_of(p.warnings.begin(), p.warnings.end(),
                                          [](const QString& w) { return w.startsWith("AK_NESPOLAHLIVY"); });
        EXPECT_EQ(repaired, c.warning != nullptr) << c.name;
        if (c.warning) {
            EXPECT_EQ(p.warnings.last(), base::to_q(c.warning)) << c.name;
        } else {
            // Left exactly as read: the AK contours of the file are still there.
            EXPECT_EQ(p.contours.front().points.front().line_no, 27) << c.name;
        }
    }
}

TEST(Nc1Repair, EmptyAkIsNotCountedButRemovedAndEarlierWarningsStay) {
    Part p;
    p.header.profile_name = "IPE200";
    p.header.type_code = "I";
    p.header.length = 2000;
    p.header.height = 200;
    p.header.width = 100;
    p.warnings = {"AK v: y_max 250.00 presahuje ocakavany rozmer 200.00"};
    p.contours = {{"AK", "v", {{.x = 0, .y = 250}, {.x = 300, .y = 0}}}, {"AK", "o", {}}};
    _repair_unreliable_contours(p);
    EXPECT_EQ(p.contours.size(), 2u);  // one AK with points: no repair
    p.contours.push_back({"AK", "u", {{.x = 0, .y = 0}, {.x = 100, .y = 0}}});
    _repair_unreliable_contours(p);
    EXPECT_EQ(ak_faces(p), (QStringList{"o", "v", "u"}));
    EXPECT_EQ(p.warnings, (QStringList{"AK v: y_max 250.00 presahuje ocakavany rozmer 200.00",
                                       "AK_NESPOLAHLIVY: AK obrys pokryva len 15 % dlzky (2000 mm) - nahradeny "
                                       "obrysom z hlavicky"}));
    for (const auto& c : p.contours) EXPECT_EQ(c.points.size(), 5u);
}

}  // namespace

}  // namespace checks_repair_test
