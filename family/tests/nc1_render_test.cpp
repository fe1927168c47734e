// The NC1 preview image: four views of the solid under its texts.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "family/nc1_render.hpp"

namespace {

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "family_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    : new QGuiApplication(argc, argv);
    return *a;
}

// A plate 400 x 20 x 200 (x, y, z) with a hole through its thickness.
TopoDS_Shape plate_with_hole() {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, -10, 0), gp_Pnt(400, 10, 200)).Shape();
    const TopoDS_Shape cyl = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100, -20, 100), gp_Dir(0, 1, 0)), 40, 40).Shape();
    return BRepAlgoAPI_Cut(box, cyl).Shape();
}

TEST(Nc1Render, DrawsFourViewsOfTheSolid) {
    app();
    ASSERT_TRUE(family::nc1_render::available());
    QTemporaryDir d;
    const QString path = d.filePath("p.png");
    EXPECT_EQ(family::nc1_render::render_png(plate_with_hole(), path, "P1   PL20   type B   L=400 mm", "mass 12.00 kg",
                                             {"WARN: x"}),
              path);
    const QImage img(path);
    ASSERT_FALSE(img.isNull());
    const QColor paper = img.pixelColor(img.width() - 5, img.height() - 5);
    // The front view (top right): the hole is paper-coloured inside steel.
    const int gw = (img.width() - 48) / 2;
    const int top = 68 + 4 * 18 + 8;
    const int gh = (img.height() - top - 32) / 2;
    const QRect front(16 + gw + 16, top, gw, gh);
    int steel = 0, inside_hole_steel = 0;
    for (int y = front.top() + 25; y < front.bottom() - 12; y += 3)
        for (int x = front.left() + 12; x < front.right() - 12; x += 3)
            if (img.pixelColor(x, y) != paper) ++steel;
    // Plate 400 x 200 fitted into the view: the hole centre at a quarter of
    // the width, half the height.
    const double s = std::min((gw - 24) / 400.0, (gh - 34) / 200.0);
    const QPointF c(front.left() + 12 + (gw - 24) / 2.0 - 100 * s, front.top() + 22 + (gh - 34) / 2.0);
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (img.pixelColor(QPoint(int(c.x()) + dx, int(c.y()) + dy)) != paper) ++inside_hole_steel;
    EXPECT_GT(steel, 1000) << "the front view shows the plate";
    EXPECT_EQ(inside_hole_steel, 0) << "and its hole";
}

// Meshed ahead while the converter still checks the solid: the shape is
// only read (no face of it gets a mesh, so other threads may read it
// meanwhile), and the drawing is byte for byte the one drawn from the shape.
TEST(Nc1Render, MeshedAheadLeavesTheShapeAndDrawsTheSameImage) {
    app();
    QTemporaryDir d;
    const TopoDS_Shape shape = plate_with_hole();
    const family::nc1_render::Drawer draw = family::nc1_render::prepare(shape);
    int faces = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next(), ++faces) {
        TopLoc_Location loc;
        EXPECT_TRUE(BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), loc).IsNull()) << "face " << faces;
    }
    EXPECT_EQ(faces, 7);
    const QStringList notes{"WARN: x", "WARN: a note long enough to be cut at the right edge of the image " +
                                           QString(200, QLatin1Char('x'))};
    const QString ahead = d.filePath("ahead.png"), direct = d.filePath("direct.png");
    EXPECT_EQ(draw(ahead, "P1   PL20   type B   L=400 mm", "mass 12.00 kg", notes), ahead);
    family::nc1_render::render_png(plate_with_hole(), direct, "P1   PL20   type B   L=400 mm", "mass 12.00 kg", notes);
    QFile a(ahead), b(direct);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray pa = a.readAll(), pb = b.readAll();
    EXPECT_GT(pa.size(), 1000);
    EXPECT_TRUE(pa == pb) << "the two images differ";
    EXPECT_THROW(family::nc1_render::prepare(TopoDS_Shape()), base::Error);
    EXPECT_THROW(draw(d.filePath("no/such/dir/e.png"), "", "", {}), base::Error);
}

TEST(Nc1Render, RefusesNothingToDraw) {
    app();
    QTemporaryDir d;
    EXPECT_THROW(family::nc1_render::render_png(TopoDS_Shape(), d.filePath("e.png"), "", "", {}), base::Error);
    EXPECT_THROW(family::nc1_render::render_png(plate_with_hole(), d.filePath("no/such/dir/e.png"), "", "", {}),
                 base::Error);
}

}  // namespace
