#pragma once
// A paint device that records what is drawn on it instead of rasterising:
// each line, path, polygon, rectangle, ellipse and text with the pen, brush,
// font and transform in force. Tests of the NC1 drawing assert on the
// geometry, colours and texts drawn. QPainter turns arcs and rounded
// rectangles into paths: those are recorded with their bounding rectangle.

#include <memory>
#include <vector>

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>

namespace nc1_zaznam {

struct Kus {
    enum class Druh { Ciara, Cesta, Polygon, Obdlznik, Elipsa, Text };
    Druh druh = Druh::Ciara;
    QLineF ciara{};      // Ciara
    QRectF obdlznik{};   // Obdlznik, Elipsa; the bounding rectangle of Cesta and Polygon
    QPolygonF body{};    // Polygon; Cesta as its fill polygon
    QString text{};      // Text
    QPointF poloha{};    // Text: baseline start
    QPen pero{};
    QBrush stetec{};
    QFont pismo{};
    QTransform transformacia{};
};

class Motor : public QPaintEngine {
public:
    Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Kus> kusy;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override {
        const QPaintEngine::DirtyFlags f = s.state();
        if (f & DirtyPen) pero_ = s.pen();
        if (f & DirtyBrush) stetec_ = s.brush();
        if (f & DirtyFont) pismo_ = s.font();
        if (f & DirtyTransform) transformacia_ = s.transform();
    }
    void drawLines(const QLineF* lines, int n) override {
        for (int i = 0; i < n; ++i) {
            Kus k = kus(Kus::Druh::Ciara);
            k.ciara = lines[i];
            kusy.push_back(k);
        }
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            Kus k = kus(Kus::Druh::Obdlznik);
            k.obdlznik = rects[i];
            kusy.push_back(k);
        }
    }
    void drawEllipse(const QRectF& r) override {
        Kus k = kus(Kus::Druh::Elipsa);
        k.obdlznik = r;
        kusy.push_back(k);
    }
    void drawPath(const QPainterPath& path) override {
        Kus k = kus(Kus::Druh::Cesta);
        k.obdlznik = path.boundingRect();
        k.body = path.toFillPolygon();
        kusy.push_back(k);
    }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode) override {
        Kus k = kus(Kus::Druh::Polygon);
        for (int i = 0; i < n; ++i) k.body << points[i];
        k.obdlznik = k.body.boundingRect();
        kusy.push_back(k);
    }
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
        Kus k = kus(Kus::Druh::Text);
        k.text = t.text();
        k.poloha = p;
        kusy.push_back(k);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    Kus kus(Kus::Druh d) const {
        Kus k;
        k.druh = d;
        k.pero = pero_;
        k.stetec = stetec_;
        k.pismo = pismo_;
        k.transformacia = transformacia_;
        return k;
    }
    QPen pero_{};
    QBrush stetec_{};
    QFont pismo_{};
    QTransform transformacia_{};
};

// A device of the given size at 96 dpi.
class Zariadenie : public QPaintDevice {
public:
    Zariadenie(int w, int h) : w_(w), h_(h) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    std::vector<Kus>& kusy() { return motor_.kusy; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return w_;
            case PdmHeight: return h_;
            case PdmWidthMM: return w_ * 254 / 960;
            case PdmHeightMM: return h_ * 254 / 960;
            case PdmNumColors: return 0x7fffffff;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int w_, h_;
    mutable Motor motor_;
};

}  // namespace nc1_zaznam
