#include "dxf/qt/qtbackends.hpp"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QCoreApplication>
#include <QPainter>
#include <QThread>

namespace dxf::draw {

namespace {

// Points (1/72 inch) per millimetre: the screen width of a line weight.
constexpr double kPointsPerMm = 72.0 / 25.4;

QPolygonF to_polygon(const std::vector<Vec3>& pts) {
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const auto& p : pts) poly << QPointF(p.x, p.y);
    return poly;
}

QPainterPath contours_path(const std::vector<Path>& contours) {
    QPainterPath qp;
    qp.setFillRule(Qt::OddEvenFill);
    for (const auto& c : contours) {
        qp.addPath(to_qpath(c));
        qp.closeSubpath();
    }
    return qp;
}

// Stroked items report the box of their geometry: a cosmetic pen is as
// wide on screen at any zoom, so adding its width in scene units (as Qt's
// own items do) would make a drawing's size depend on its line weights. A
// trace of margin keeps lines along an axis intersecting.
constexpr double kMargin = 1e-6;

class LineItem : public QGraphicsLineItem {
public:
    using QGraphicsLineItem::QGraphicsLineItem;
    QRectF boundingRect() const override {
        return QRectF(line().p1(), line().p2()).normalized().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }
};

class StrokeItem : public QGraphicsPathItem {
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    QRectF boundingRect() const override {
        return path().boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }
};

QPainterPath lines_path(const std::vector<std::pair<Vec3, Vec3>>& lines) {
    QPainterPath qp;
    for (const auto& [a, b] : lines) {
        qp.moveTo(a.x, a.y);
        qp.lineTo(b.x, b.y);
    }
    return qp;
}

}  // namespace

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
// Scene

QtSceneBackend::QtSceneBackend(QGraphicsScene& scene) : scene_(scene), alive_(&scene) {}

// A scene keeps every new item in a list of items to polish, which a queued
// call empties when the event loop runs. Removing an item from a scene takes
// it out of that list one by one, so a scene of many fresh items (a drawing
// stopped by its budget and replaced at once, or one dropped before it was
// shown) took quadratic time to destroy. Delivering the queued call here, on
// the scene's own thread, polishes them in one linear pass.
QtSceneBackend::~QtSceneBackend() {
    if (alive_ && items_ > 0 && alive_->thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(alive_.data(), QEvent::MetaCall);
}

void QtSceneBackend::set_background(const Color& c) {
    if (scene_.backgroundBrush().style() == Qt::NoBrush) scene_.setBackgroundBrush(to_qcolor(c));
}

const QPen& QtSceneBackend::pen(const Properties& p) {
    uint64_t w = uint64_t(std::clamp(p.lineweight, 0.0, 60.0) * 1000.0 + 0.5);
    uint64_t key = (uint64_t(p.color.rgb()) << 20) | w;
    auto it = pens_.find(key);
    if (it != pens_.end()) return it->second;
    QPen pen(to_qcolor(p.color), p.lineweight * kPointsPerMm);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pens_.emplace(key, pen).first->second;
}

void QtSceneBackend::draw_point(const Vec3& p, const Properties& props) {
    auto* it = new LineItem(p.x, p.y, p.x, p.y);
    it->setPen(pen(props));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_line(const Vec3& a, const Vec3& b, const Properties& props) {
    auto* it = new LineItem(a.x, a.y, b.x, b.y);
    it->setPen(pen(props));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_lines(const std::vector<std::pair<Vec3, Vec3>>& lines, const Properties& props) {
    if (lines.empty()) return;
    auto* it = new StrokeItem(lines_path(lines));
    it->setPen(pen(props));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_path(const Path& path, const Properties& props) {
    auto* it = new StrokeItem(to_qpath(path));
    it->setPen(pen(props));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_filled_paths(const std::vector<Path>& contours, const Properties& props) {
    auto* it = new QGraphicsPathItem(contours_path(contours));
    it->setPen(Qt::NoPen);
    it->setBrush(to_qcolor(props.color));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_filled_polygon(const std::vector<Vec3>& points, const Properties& props) {
    auto* it = new QGraphicsPolygonItem(to_polygon(points));
    it->setPen(Qt::NoPen);
    it->setBrush(to_qcolor(props.color));
    scene_.addItem(it);
    ++items_;
}

void QtSceneBackend::draw_text(const TextLine& line, const Properties& props) {
    auto* it = new QGraphicsPathItem(text_.path(line.text, line.font));
    it->setTransform(text_.placement(line));
    it->setPen(Qt::NoPen);
    it->setBrush(to_qcolor(props.color));
    scene_.addItem(it);
    ++items_;
}

double QtSceneBackend::measure_text(const QString& text, const QString& font, double cap, double wf) {
    return text_.width(text, font, cap, wf);
}

// ---------------------------------------------------------------------------
// Raster

void RasterBackend::add(Op op) { ops_.push_back(std::move(op)); }

void RasterBackend::draw_point(const Vec3& p, const Properties& props) {
    Op op;
    op.kind = Op::Point;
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
    op.path = text_.path(line.text, line.font);
    op.transform = text_.placement(line);
    op.transformed = true;
    op.color = to_qcolor(props.color);
    add(std::move(op));
}

double RasterBackend::measure_text(const QString& text, const QString& font, double cap, double wf) {
    return text_.width(text, font, cap, wf);
}

QRectF RasterBackend::extents() const {
    // Straight axis-parallel lines and points have empty rectangles, which
    // QRectF::united() would drop; take the corners instead.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& op : ops_) {
        QRectF b = op.path.controlPointRect();
        if (op.transformed) b = op.transform.mapRect(b);
        x0 = std::min(x0, b.left());
        y0 = std::min(y0, b.top());
        x1 = std::max(x1, b.right());
        y1 = std::max(y1, b.bottom());
    }
    return ops_.empty() ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QImage RasterBackend::image(double width_mm, double height_mm, int dpi) const {
    int w = std::max(1, int(std::lround(width_mm / 25.4 * dpi)));
    int h = std::max(1, int(std::lround(height_mm / 25.4 * dpi)));
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background_);
    if (ops_.empty()) return img;
    QRectF ext = extents();
    const double inset = 2.0;  // pixels kept free at the page edges
    double aw = std::max(1.0, w - 2 * inset), ah = std::max(1.0, h - 2 * inset);
    double sx = ext.width() > 0 ? aw / ext.width() : 0, sy = ext.height() > 0 ? ah / ext.height() : 0;
    double s = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
    if (!(s > 0)) s = 1;
    QPointF c = ext.center();
    QTransform page(s, 0, 0, -s, w / 2.0 - c.x() * s, h / 2.0 + c.y() * s);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    const double px_per_mm = dpi / 25.4;
    for (const auto& op : ops_) {
        painter.setTransform(op.transformed ? op.transform * page : page);
        if (op.kind == Op::Fill) {
            painter.fillPath(op.path, op.color);
            continue;
        }
        QPen pen(op.color, std::max(0.5, op.lineweight * px_per_mm));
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

}  // namespace dxf::draw
