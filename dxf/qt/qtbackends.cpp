/*
 * Turns drawing calls into Qt painter paths, keeps them as a list of operations and paints that
 * list onto an image on request. The draw methods append to ops_ and image() replays it in order,
 * so later operations cover earlier ones. Coordinates stay in drawing units with y pointing up
 * until image() fits extents() to the page, because the scale depends on the whole drawing. The
 * conversion helpers drop z.
 */
#include "dxf/qt/qtbackends.hpp"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QPainter>

namespace dxf::qt {

using namespace dxf::tags;
using namespace dxf::tools;
using namespace dxf::draw;

QPolygonF to_polygon(const std::vector<Vec3>& pts) {
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const auto& p : pts) poly << QPointF(p.x, p.y);
    return poly;
}

QPainterPath contours_path(const std::vector<Path>& contours) {
    QPainterPath qp;
    // Under this rule a contour inside another cuts a hole, whichever way either of them runs.
    qp.setFillRule(Qt::OddEvenFill);
    for (const auto& c : contours) {
        qp.addPath(to_qpath(c));
        // Closes the contour even when its own closed flag is unset, since an area is to be
        // filled.
        qp.closeSubpath();
    }
    return qp;
}

QPainterPath lines_path(const std::vector<std::pair<Vec3, Vec3>>& lines) {
    QPainterPath qp;
    for (const auto& [a, b] : lines) {
        // moveTo starts a new subpath, so consecutive lines are not joined.
        qp.moveTo(a.x, a.y);
        qp.lineTo(b.x, b.y);
    }
    return qp;
}

QColor to_qcolor(const Color& c) { return QColor(c.r, c.g, c.b); }

QPainterPath to_qpath(const Path& p) {
    QPainterPath qp(QPointF(p.start.x, p.start.y));
    for (const auto& s : p.segments) {
        if (s.kind == PathSegment::Line) qp.lineTo(s.end.x, s.end.y);
        else qp.cubicTo(s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.end.x, s.end.y);
    }
    if (p.closed) qp.closeSubpath();
    return qp;
}

// ---------------------------------------------------------------------------
// Raster

void RasterBackend::add(Op op) { ops_.push_back(std::move(op)); }

void RasterBackend::draw_point(const Vec3& p, const Properties& props) {
    Op op;
    op.kind = Op::Point;
    // The path gives extents() a position to count; image() reads back only its first element.
    op.path.moveTo(p.x, p.y);
    op.path.lineTo(p.x, p.y);
    op.color = to_qcolor(props.color);
    op.lineweight = props.lineweight;
    add(std::move(op));
}

void RasterBackend::draw_line(const Vec3& a, const Vec3& b, const Properties& props) {
    Op op;
    op.path.moveTo(a.x, a.y);
    op.path.lineTo(b.x, b.y);
    op.color = to_qcolor(props.color);
    op.lineweight = props.lineweight;
    add(std::move(op));
}

void RasterBackend::draw_lines(const std::vector<std::pair<Vec3, Vec3>>& lines, const Properties& props) {
    // An operation with an empty path would report a rectangle at the origin and stretch the
    // extents to it.
    if (lines.empty()) return;
    Op op;
    op.path = lines_path(lines);
    op.color = to_qcolor(props.color);
    op.lineweight = props.lineweight;
    add(std::move(op));
}

void RasterBackend::draw_path(const Path& path, const Properties& props) {
    Op op;
    op.path = to_qpath(path);
    op.color = to_qcolor(props.color);
    op.lineweight = props.lineweight;
    add(std::move(op));
}

void RasterBackend::draw_filled_paths(const std::vector<Path>& contours, const Properties& props) {
    Op op;
    // Fills carry no line weight, as image() uses it only for strokes and points.
    op.kind = Op::Fill;
    op.path = contours_path(contours);
    op.color = to_qcolor(props.color);
    add(std::move(op));
}

void RasterBackend::draw_filled_polygon(const std::vector<Vec3>& points, const Properties& props) {
    Op op;
    op.kind = Op::Fill;
    op.path.addPolygon(to_polygon(points));
    op.path.closeSubpath();
    op.color = to_qcolor(props.color);
    add(std::move(op));
}

void RasterBackend::draw_text(const TextLine& line, const Properties& props) {
    Op op;
    op.kind = Op::Fill;
    // The outline stays in glyph coordinates; extents() and image() apply the placement through
    // the transformed flag.
    op.path = text_.path(line.text, line.font);
    op.transform = text_.placement(line);
    op.transformed = true;
    op.color = to_qcolor(props.color);
    add(std::move(op));
}

double RasterBackend::measure_text(const QString& text, const QString& font, double cap, double wf) {
    // Measures with the same text_ object that draw_text takes its outlines from.
    return text_.width(text, font, cap, wf);
}

QRectF RasterBackend::extents() const {
    // Straight axis-parallel lines and points have empty rectangles, which
    // QRectF::united() would drop; take the corners instead.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& op : ops_) {
        // Covers the control points of curves too, so it can exceed the curve itself. Line weights
        // are not included.
        QRectF b = op.path.controlPointRect();
        if (op.transformed) b = op.transform.mapRect(b);
        x0 = std::min(x0, b.left());
        // top() is the smaller y in Qt, which is the lower edge of a drawing whose y points up.
        y0 = std::min(y0, b.top());
        x1 = std::max(x1, b.right());
        y1 = std::max(y1, b.bottom());
    }
    return ops_.empty() ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QImage RasterBackend::image(double width_mm, double height_mm, int dpi) const {
    // 700 mm at 150 dpi gives 4134 pixels; the minimum of 1 keeps the image valid for tiny pages.
    int w = std::max(1, int(std::lround(width_mm / 25.4 * dpi)));
    int h = std::max(1, int(std::lround(height_mm / 25.4 * dpi)));
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background_);
    if (ops_.empty()) return img;
    QRectF ext = extents();
    const double inset = 2.0;  // pixels kept free at the page edges
    double aw = std::max(1.0, w - 2 * inset), ah = std::max(1.0, h - 2 * inset);
    // A scale of 0 marks a direction without extent, which must not limit the fit.
    double sx = ext.width() > 0 ? aw / ext.width() : 0, sy = ext.height() > 0 ? ah / ext.height() : 0;
    // The smaller scale fits both directions. For a horizontal line sy is 0, and the larger one,
    // sx, is taken instead.
    double s = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
    // A single point has no extent either way, so any positive scale will do.
    if (!(s > 0)) s = 1;
    QPointF c = ext.center();
    // The negative y factor flips the drawing, as image rows count downwards; the offsets put the
    // centre of the extents at the page's centre.
    QTransform page(s, 0, 0, -s, w / 2.0 - c.x() * s, h / 2.0 + c.y() * s);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    const double px_per_mm = dpi / 25.4;
    for (const auto& op : ops_) {
        // Qt applies the left factor first: glyphs to drawing units, then to pixels.
        painter.setTransform(op.transformed ? op.transform * page : page);
        if (op.kind == Op::Fill) {
            painter.fillPath(op.path, op.color);
            continue;
        }
        // 0.25 mm at 150 dpi is about 1.48 pixels; thinner lines stop at half a pixel.
        QPen pen(op.color, std::max(0.5, op.lineweight * px_per_mm));
        // Keeps the width in pixels; otherwise the page scale would multiply it.
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (op.kind == Op::Point) {
            QPointF p = op.path.elementAt(0);
            painter.drawPoint(p);
        } else {
            painter.drawPath(op.path);
        }
    }
    // Ends painting before img is returned, so that the painter no longer holds the image.
    painter.end();
    return img;
}

QByteArray RasterBackend::png(double width_mm, double height_mm, int dpi) const {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image(width_mm, height_mm, dpi).save(&buf, "PNG");
    return bytes;
}

}  // namespace dxf::qt
