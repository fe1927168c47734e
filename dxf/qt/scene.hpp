#pragma once
// The back end of the drawing front end on a Qt graphics scene (library
// velbrant::dxf_draw_scene, the only part of dxf that uses Qt Widgets):
//
// QtSceneBackend adds one graphics item per drawn primitive to a
// QGraphicsScene, in WCS coordinates with y pointing up (a view shows it
// turned over). Lines are cosmetic pens as wide as their line weight at 72
// points per inch; texts are filled glyph outlines placed by a transform.
// Every item's bounding rectangle is the box of its geometry (a line's pen
// width does not count), so itemsBoundingRect() gives the drawing's extents.
// A background brush the scene already has is kept.

#include <QPen>
#include <QPointer>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dxf/draw/frontend.hpp"
#include "dxf/qt/qtbackends.hpp"
#include "dxf/qt/textpaths.hpp"

class QGraphicsScene;

namespace dxf::qt {

class QtSceneBackend : public draw::Backend {
public:
    explicit QtSceneBackend(QGraphicsScene& scene);
    // Polishes the items this back end added, so the scene can be destroyed
    // quickly even when it is dropped before an event loop ran (see .cpp).
    ~QtSceneBackend() override;
    QtSceneBackend(const QtSceneBackend&) = delete;
    QtSceneBackend& operator=(const QtSceneBackend&) = delete;
    void set_background(const draw::Color& c) override;
    void draw_point(const tags::Vec3& p, const draw::Properties& props) override;
    void draw_line(const tags::Vec3& a, const tags::Vec3& b, const draw::Properties& props) override;
    void draw_lines(const std::vector<std::pair<tags::Vec3, tags::Vec3>>& lines,
                    const draw::Properties& props) override;
    void draw_path(const tools::Path& path, const draw::Properties& props) override;
    void draw_filled_paths(const std::vector<tools::Path>& contours, const draw::Properties& props) override;
    void draw_filled_polygon(const std::vector<tags::Vec3>& points, const draw::Properties& props) override;
    void draw_text(const tools::TextLine& line, const draw::Properties& props) override;
    double measure_text(const QString& text, const QString& font, double cap_height, double width_factor) override;
    size_t item_count() const { return items_; }

private:
    const QPen& pen(const draw::Properties& p);
    QGraphicsScene& scene_;
    QPointer<QGraphicsScene> alive_;
    TextPaths text_;
    std::unordered_map<uint64_t, QPen> pens_;
    size_t items_ = 0;
};

}  // namespace dxf::qt
