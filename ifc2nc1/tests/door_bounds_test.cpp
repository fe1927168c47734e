// One product the converter cannot take on, written here beside a good
// plate: a product it cannot read (a placement that loops, a shape or a
// placement of the wrong kind) and a part beyond the bounds of one
// conversion (thousands of openings, an outline of thousands of points).
// Each is an ERROR row of its own in plain words, the good plate is
// converted, the run ends with its report and exit 1, and the refused part
// costs no geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include <Eigen/Core>
#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "testsupport/timing.hpp"

namespace door_bounds_test {

using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using modeltest::Model;

namespace {

// P1: a 200 x 100 x 10 plate, 200,000 mm³.
void good_plate(Model& m, int steel) {
    const int el = m.element("IFCPLATE", "good-plate", "'PLATE'", m.body({m.extrusion(m.rect(200, 100), 10)}));
    m.pset({el}, "Tekla Common", {{"Part mark", "IFCLABEL('P1')"}});
    m.material({el}, steel);
}

QString write(const QString& path, const std::string& text) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

struct Converted {
    int rc = -1;
    Csv csv;
    QString out;
};

Converted convert(const QString& path, const QString& out) {
    Converted r;
    r.out = out;
    r.rc = ifc2nc1::run::main(
        {path, "-o", out}, [](const QString&) {}, [](const QString&) {});
    r.csv = read_csv(QDir(out).filePath("report.csv"));
    return r;
}

// The good plate's row: converted, its volume the hand's, its file written.
void expect_p1_converted(const Converted& r) {
    EXPECT_EQ(r.csv.at("P1", "status"), "OK");
    EXPECT_NEAR(r.csv.at("P1", "v_ifc").toDouble(), 200.0 * 100 * 10, 1e-6);
    EXPECT_TRUE(QFileInfo::exists(QDir(r.out).filePath("nc1/P1.nc1")));
}

// The one row that is not P1.
QStringList other_row(const Csv& csv) {
    for (const QStringList& row : csv.rows)
        if (row.value(csv.head.indexOf("name")) != "P1") return row;
    return {};
}

}  // namespace

TEST(IfcDoorBounds, AProductTheReaderCannotFollowIsAnErrorRowOfItsOwn) {
    struct Case {
        const char* name;
        std::function<int(Model&)> bad;  // adds the damaged plate
        std::function<QString(int at, int plate)> why;
    };
    const std::vector<Case> cases = {
        {"a placement chain that loops over two levels",
         [](Model& m) {
             const int ax = m.axes({0, 0, 0});
             const int a = m.next_id();
             m.add("IFCLOCALPLACEMENT(#" + std::to_string(a + 1) + ",#" + std::to_string(ax) + ")");
             m.add("IFCLOCALPLACEMENT(#" + std::to_string(a) + ",#" + std::to_string(ax) + ")");
             m.element("IFCPLATE", "bad-plate", "'PLATE'", m.body({m.extrusion(m.rect(300, 150), 20)}), "$", a);
             return a;
         },
         [](int a, int plate) {
             return QStringLiteral(
                        "#%1=IfcLocalPlacement leads back to itself (a reference loop: #%1=IfcLocalPlacement "
                        "→ #%2=IfcLocalPlacement → #%1), below the ObjectPlacement of #%3=IfcPlate")
                 .arg(a)
                 .arg(a + 1)
                 .arg(plate);
         }},
        {"a placement chain 1,000 deep that does not loop",
         [](Model& m) {
             const int ax = m.axes({0, 0, 0});
             int up = m.add("IFCLOCALPLACEMENT($,#" + std::to_string(ax) + ")");
             for (int k = 1; k < 1000; ++k)
                 up = m.add("IFCLOCALPLACEMENT(#" + std::to_string(up) + ",#" + std::to_string(ax) + ")");
             m.element("IFCPLATE", "bad-plate", "'PLATE'", m.body({m.extrusion(m.rect(300, 150), 20)}), "$", up);
             return up - 999;  // the placement at the chain's end
         },
         [](int a, int plate) {
             return QStringLiteral(
                        "the references below run more than 1000 records deep at #%1=IfcAxis2Placement3D, "
                        "named by #%2=IfcLocalPlacement, below the ObjectPlacement of #%3=IfcPlate")
                 .arg(a - 1)
                 .arg(a)
                 .arg(plate);
         }},
        {"a shape that is an axis placement",
         [](Model& m) {
             const int ax = m.axes({0, 0, 0});
             m.element("IFCPLATE", "bad-plate", "'PLATE'", ax);
             return ax;
         },
         [](int ax, int plate) {
             return QStringLiteral(
                        "#%1=IfcPlate holds #%2=IfcAxis2Placement3D in Representation where its class takes "
                        "an instance of IfcProductRepresentation: the product's record is damaged")
                 .arg(plate)
                 .arg(ax);
         }},
        {"a placement that is a point",
         [](Model& m) {
             const int p = m.point({0, 0, 0});
             m.element("IFCPLATE", "bad-plate", "'PLATE'", m.body({m.extrusion(m.rect(300, 150), 20)}), "$", p);
             return p;
         },
         [](int p, int plate) {
             return QStringLiteral(
                        "#%1=IfcPlate holds #%2=IfcCartesianPoint in ObjectPlacement where its class takes "
                        "an instance of IfcObjectPlacement: the product's record is damaged")
                 .arg(plate)
                 .arg(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        Model m;
        const int steel = m.add("IFCMATERIAL('S355J2')");
        good_plate(m, steel);
        const int at = c.bad(m);
        const Converted r = convert(write(dir.filePath("model.ifc"), m.text()), dir.filePath("out"));
        EXPECT_EQ(r.rc, 1);
        ASSERT_EQ(r.csv.rows.size(), 2u);
        expect_p1_converted(r);
        const QStringList bad = other_row(r.csv);
        EXPECT_EQ(bad.value(r.csv.head.indexOf("status")), "ERROR");
        EXPECT_EQ(bad.value(r.csv.head.indexOf("error")), c.why(at, m.next_id() - 1));
        EXPECT_EQ(bad.value(r.csv.head.indexOf("qty")), "1");
        EXPECT_TRUE(bad.value(r.csv.head.indexOf("nc1")).isEmpty());
    }
}

// A 2000 x 1000 x 10 plate with `openings` Ø6 holes (or square openings of
// side `square`, each a contour of four corners in its NC1), or one whose
// outline is a polygon of `points` corners on a circle of 500 mm; its
// outline and holes may sit under a mapped item.
// With `sides`, each opening is a polygon of its own of that many corners
// on a circle of 40 mm (a drilled hole's outline as some exporters write
// it), or, with `star`, every other corner on one of 30 mm.
int busy_plate(Model& m, int steel, int openings, int points, bool mapped = false, double square = 0, int sides = 0,
               bool star = false) {
    int body_item;
    if (points > 0) {
        std::string pts;
        for (int k = 0; k <= points; ++k) {
            const double a = 2 * std::numbers::pi * (k % points) / points;
            pts += (k ? "," : "") + Model::ref(m.add("IFCCARTESIANPOINT((" + Model::num(500 * std::cos(a)) + "," +
                                                     Model::num(500 * std::sin(a)) + "))"));
        }
        const int curve = m.add("IFCPOLYLINE((" + pts + "))");
        body_item = m.extrusion(m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(curve) + ")"), 10);
    } else {
        body_item = m.extrusion(m.rect(2000, 1000), 10);
    }
    if (mapped) body_item = m.mapped({body_item});
    const int el = m.element("IFCPLATE", "busy-plate", "'PLATE'", m.body({body_item}));
    m.pset({el}, "Tekla Common", {{"Part mark", "IFCLABEL('P2')"}});
    m.material({el}, steel);
    const int hole =
        m.body({m.extrusion(square > 0 ? m.rect(square, square) : m.circle(3), 20, {0, 0, 1}, m.axes({0, 0, -5}))});
    auto polygon = [&] {
        std::string pts;
        for (int k = 0; k <= sides; ++k) {
            const double a = 2 * std::numbers::pi * (k % sides) / sides;
            const double r = star && k % 2 ? 30.0 : 40.0;
            pts += (k ? "," : "") + Model::ref(m.add("IFCCARTESIANPOINT((" + Model::num(r * std::cos(a)) + "," +
                                                     Model::num(r * std::sin(a)) + "))"));
        }
        const int area =
            m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$," + Model::ref(m.add("IFCPOLYLINE((" + pts + "))")) + ")");
        return m.body({m.extrusion(area, 20, {0, 0, 1}, m.axes({0, 0, -5}))});
    };
    for (int k = 0; k < openings; ++k) {
        const Eigen::Vector3d at = sides > 0 ? Eigen::Vector3d(-900.0 + 170.0 * k, 0, 0)
                                             : Eigen::Vector3d(-990.0 + 19.8 * (k % 100), -490.0 + 9.8 * (k / 100), 0);
        const int o = m.element("IFCOPENINGELEMENT", "o" + std::to_string(k), "$", sides > 0 ? polygon() : hole, "$",
                                m.local(at));
        m.add("IFCRELVOIDSELEMENT('v" + std::to_string(k) + "',$,$,$," + Model::ref(el) + "," + Model::ref(o) + ")");
    }
    return el;
}

// The bounds are counted from the model, before any solid: up to them a part
// is taken on, one more is refused naming the count, under a mapped item too.
TEST(IfcDoorBounds, OpeningsAndOutlinePointsAreCountedBeforeTheSolid) {
    using ifc2nc1::geom::MAX_OPENINGS;
    using ifc2nc1::geom::MAX_OUTLINE_POINTS;
    struct Case {
        int openings, points;
        bool mapped;
        QString why;  // empty: taken on
        double square = 0;
        int sides = 0;
        bool star = false;
    };
    const Case cases[] = {
        {static_cast<int>(MAX_OPENINGS), 0, false, ""},
        {static_cast<int>(MAX_OPENINGS) + 1, 0, false,
         QStringLiteral("the part has %1 openings; a part with more than %2 is not converted")
             .arg(MAX_OPENINGS + 1)
             .arg(MAX_OPENINGS)},
        // The polyline repeats its first point to close.
        {0, static_cast<int>(MAX_OUTLINE_POINTS) - 1, false, ""},
        {0, static_cast<int>(MAX_OUTLINE_POINTS), true,
         QStringLiteral("the part's outline has %1 points; a part with more than %2 is not converted")
             .arg(MAX_OUTLINE_POINTS + 1)
             .arg(MAX_OUTLINE_POINTS)},
        // Square openings are contours of four points each: with the outer
        // contour's four, 999 of them fill the NC1's 4,000 points, 1,000 do
        // not fit.
        {999, 0, false, "", 2.0},
        {1000, 0, false,
         QStringLiteral("the part's 1000 openings make 4004 contour points of its NC1; an NC1 of more than 4000 "
                        "is not built"),
         2.0},
        // Regular polygons of 400 corners on a circle of Ø80 are written as
        // round holes: no contour point. Eleven stars of 400 corners are
        // contours of 400 points each.
        {11, 0, false, "", 0, 400},
        {11, 0, false,
         QStringLiteral("the part's 11 openings make 4404 contour points of its NC1; an NC1 of more than 4000 "
                        "is not built"),
         0, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openings << " openings, " << c.points << " points, " << c.square
                                        << " square, " << c.sides << " sides" << (c.star ? ", star" : ""));
        Model m;
        const int el =
            busy_plate(m, m.add("IFCMATERIAL('S355J2')"), c.openings, c.points, c.mapped, c.square, c.sides, c.star);
        auto f = m.open();
        try {
            ifc2nc1::geom::check_bounds(f->by_id(el));
            EXPECT_TRUE(c.why.isEmpty());
        } catch (const ifc2nc1::geom::PartError& e) {
            EXPECT_EQ(e.reason(), c.why);
        }
    }
}

// The review's parts through the program: 5,000 openings, an outline of
// 10,000 points and 1,000 square openings of 2 mm (more contour points than
// an NC1 holds) end within a small multiple of the good plate's own
// conversion (about 0.3 s of processor time on a quiet machine), each an
// ERROR row of its own.
TEST(IfcDoorBounds, APartBeyondTheBoundsEndsTheRunWithItsRowAtOnce) {
    const struct {
        int openings, points;
        double square;
        const char* why;
    } cases[] = {{5000, 0, 0, "the part has 5000 openings"},
                 {0, 10000, 0, "the part's outline has 10001 points"},
                 {1000, 0, 2, "the part's 1000 openings make 4004 contour points of its NC1"}};
    for (const auto& [openings, points, square, why] : cases) {
        SCOPED_TRACE(why);
        QTemporaryDir dir;
        Model m;
        const int steel = m.add("IFCMATERIAL('S355J2')");
        good_plate(m, steel);
        busy_plate(m, steel, openings, points, false, square);
        const QString path = write(dir.filePath("busy.ifc"), m.text());
        const testsupport::CpuTimer t;
        const Converted r = convert(path, dir.filePath("out"));
        EXPECT_LT(t.seconds(), 10.0 * testsupport::time_scale());
        EXPECT_EQ(r.rc, 1);
        ASSERT_EQ(r.csv.rows.size(), 2u);
        expect_p1_converted(r);
        EXPECT_EQ(r.csv.at("P2", "status"), "ERROR");
        EXPECT_TRUE(r.csv.at("P2", "error").startsWith(QString::fromUtf8(why)))
            << r.csv.at("P2", "error").toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(r.out).filePath("nc1/P2.nc1")));
    }
}

// Eleven openings that are regular polygons of 400 corners on a circle of
// Ø80 (more corners together than an NC1 holds as contours) are the round
// holes the NC1 writes: the plate is converted with its eleven holes Ø80 at
// the file's places.
TEST(IfcDoorBounds, PolygonsOfDrilledHolesAreHolesNotContourPoints) {
    QTemporaryDir dir;
    Model m;
    busy_plate(m, m.add("IFCMATERIAL('S355J2')"), 11, 0, false, 0, 400);
    const Converted r = convert(write(dir.filePath("holes.ifc"), m.text()), dir.filePath("out"));
    EXPECT_EQ(r.rc, 0) << r.csv.at("P2", "error").toStdString() << r.csv.at("P2", "warnings").toStdString();
    EXPECT_EQ(r.csv.at("P2", "status"), "OK") << r.csv.at("P2", "warnings").toStdString();
    const QStringList lines =
        QString::fromLatin1(ifc2nc1::testy::slurp(QDir(r.out).filePath("nc1/P2.nc1"))).split("\r\n");
    EXPECT_FALSE(lines.contains("IK"));
    std::multiset<long> xs;
    for (qsizetype i = lines.indexOf("BO") + 1; i > 0 && i < lines.size() && lines[i].startsWith("  "); ++i) {
        const QStringList f = lines[i].simplified().split(' ');
        ASSERT_GE(f.size(), 4);
        EXPECT_NEAR(f[3].toDouble(), 80.0, 0.05) << lines[i].toStdString();
        EXPECT_NEAR(f[2].toDouble(), 500.0, 0.05) << lines[i].toStdString();
        QString x = f[1];
        x.remove(QRegularExpression("[a-z]$"));
        xs.insert(std::lround(x.toDouble()));
    }
    // 170 mm apart from 100 mm in from the plate's end (the file's -900 of
    // its 2000 mm from the middle), in whichever direction the NC1 runs.
    std::multiset<long> want, mirrored;
    for (int k = 0; k < 11; ++k) {
        want.insert(100 + 170 * k);
        mirrored.insert(2000 - 100 - 170 * k);
    }
    EXPECT_TRUE(xs == want || xs == mirrored) << xs.size();
}

}  // namespace door_bounds_test
