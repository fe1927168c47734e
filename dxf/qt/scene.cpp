#include "dxf/qt/scene.hpp"

#include <algorithm>

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QThread>

namespace dxf::qt {

using namespace dxf::tags;
using namespace dxf::tools;
using namespace dxf::draw;

namespace {

// Points (1/72 inch) per millimetre: the screen width of a line weight.
constexpr double kPointsPerMm = 72.0 / 25.4;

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

}  // namespace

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

}  // namespace dxf::qt
