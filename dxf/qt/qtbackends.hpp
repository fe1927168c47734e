#pragma once
// Back ends of the drawing front end on Qt Gui (library velbrant::dxf_draw),
// and the helpers they share with the graphics-scene back end (dxf/qt/scene.hpp).
//
// RasterBackend records the drawing and renders it later, onto a page of a
// given size in millimetres at a resolution, fitted to the page and centred,
// with line weights at their true width on the page. Rendering uses only
// QImage and QPainter, so it may run on any thread; drawing into it (which
// shapes the texts with the platform's fonts) needs a QGuiApplication.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <unordered_map>
#include <vector>

#include "dxf/draw/frontend.hpp"
#include "dxf/qt/textpaths.hpp"

namespace dxf::qt {

QColor to_qcolor(const draw::Color& c);
QPainterPath to_qpath(const tools::Path& p);
// The contours as one path filled by the odd-even rule.
QPainterPath contours_path(const std::vector<tools::Path>& contours);
// The lines as the subpaths of one path.
QPainterPath lines_path(const std::vector<std::pair<tags::Vec3, tags::Vec3>>& lines);
QPolygonF to_polygon(const std::vector<tags::Vec3>& pts);

class RasterBackend : public draw::Backend {
public:
    RasterBackend() = default;
    void set_background(const draw::Color& c) override { background_ = to_qcolor(c); }
    void draw_point(const tags::Vec3& p, const draw::Properties& props) override;
    void draw_line(const tags::Vec3& a, const tags::Vec3& b, const draw::Properties& props) override;
    void draw_lines(const std::vector<std::pair<tags::Vec3, tags::Vec3>>& lines,
                    const draw::Properties& props) override;
    void draw_path(const tools::Path& path, const draw::Properties& props) override;
    void draw_filled_paths(const std::vector<tools::Path>& contours, const draw::Properties& props) override;
    void draw_filled_polygon(const std::vector<tags::Vec3>& points, const draw::Properties& props) override;
    void draw_text(const tools::TextLine& line, const draw::Properties& props) override;
    double measure_text(const QString& text, const QString& font, double cap_height, double width_factor) override;

    bool empty() const { return ops_.empty(); }
    // The drawing's extents in drawing units (null when nothing was drawn).
    QRectF extents() const;
    // The page as an image: width_mm x height_mm at dpi dots per inch.
    QImage image(double width_mm = 700, double height_mm = 260, int dpi = 150) const;
    // The same as PNG bytes.
    QByteArray png(double width_mm = 700, double height_mm = 260, int dpi = 150) const;

private:
    struct Op {
        enum Kind : uint8_t { Stroke, Fill, Point } kind = Stroke;
        QPainterPath path;
        QTransform transform;  // texts: glyphs to WCS
        bool transformed = false;
        QColor color;
        double lineweight = 0.25;
    };
    void add(Op op);
    std::vector<Op> ops_;
    QColor background_ = Qt::white;
    TextPaths text_;
};

}  // namespace dxf::qt
