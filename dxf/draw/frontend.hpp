#pragma once
// The drawing front end: resolves the drawing properties of entities
// (layers, BYLAYER and BYBLOCK colours, line types, line weights, visibility),
// expands block references and other composite entities lazily, and hands
// flat geometry (lines, Bézier paths, filled areas, text lines) to a back
// end. The back ends that draw into a Qt graphics scene or a raster image are
// in dxf/qt/ (library velbrant::dxf_draw); this part needs Qt Core only.
//
// draw_entity() is called for every entity that is drawn: the entities of
// the layout and every entity expanded from them (block content, MINSERT
// copies, attributes, dimension geometry, leader and multileader parts,
// table cells), so a subclass can count what is drawn and stop the drawing
// by throwing; what was drawn before stays in the back end.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

#include "dxf/entities/document.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/textlayout.hpp"

namespace dxf::draw {

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
    static Color from_rgb(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)}; }
    uint32_t rgb() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
    double luminance() const { return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0; }
};

// The colour of an AutoCAD Color Index (1..255); 7 is white.
Color aci_color(int index);

enum class ColorPolicy { Color, Black, White };
enum class BackgroundPolicy { Default, Black, White };
enum class LinePolicy { Solid, Accurate };
enum class HatchPolicy { Normal, Ignore, ShowOutline };

struct Configuration {
    BackgroundPolicy background_policy = BackgroundPolicy::Default;
    ColorPolicy color_policy = ColorPolicy::Color;
    // Line weights in mm are drawn at least this wide; none: as they are.
    std::optional<double> min_lineweight;
    double lineweight_scaling = 1.0;
    double default_lineweight = 0.25;  // mm, for DEFAULT
    bool show_defpoints = false;
    // Curves that back ends cannot take as Bézier paths (patterned lines,
    // hatch boundaries) are flattened within this distance, or within the
    // share of the curve's size that bounds every flattening when that is
    // larger (dxf/tools/curves.hpp).
    double max_flattening_distance = 0.01;
    LinePolicy line_policy = LinePolicy::Accurate;
    HatchPolicy hatch_policy = HatchPolicy::Normal;
    double hatching_timeout = 30.0;  // seconds per hatch pattern
    double infinite_line_length = 20.0;
};

// The resolved drawing properties of one entity.
struct Properties {
    bool is_visible = true;
    Color color{255, 255, 255};
    int aci = 7;                  // the resolved colour index (0 when the colour is a true colour)
    QString layer = QStringLiteral("0");
    QString linetype = QStringLiteral("CONTINUOUS");
    std::vector<double> pattern;  // dash, gap, dash ... in drawing units; empty: solid
    double linetype_scale = 1.0;
    double lineweight = 0.25;     // mm
    bool filled = true;           // for fills: false draws outlines
};

// A back end draws what the front end hands it, in WCS coordinates (y up).
class Backend {
public:
    virtual ~Backend() = default;
    virtual void set_background(const Color&) {}
    virtual void draw_point(const tags::Vec3& p, const Properties& props) = 0;
    virtual void draw_line(const tags::Vec3& a, const tags::Vec3& b, const Properties& props) = 0;
    // Many separate segments of one entity (line type dashes, hatch lines).
    virtual void draw_lines(const std::vector<std::pair<tags::Vec3, tags::Vec3>>& lines, const Properties& props);
    virtual void draw_path(const tools::Path& path, const Properties& props) = 0;
    // Closed contours filled with the even-odd rule.
    virtual void draw_filled_paths(const std::vector<tools::Path>& contours, const Properties& props) = 0;
    virtual void draw_filled_polygon(const std::vector<tags::Vec3>& points, const Properties& props) = 0;
    virtual void draw_text(const tools::TextLine& line, const Properties& props) = 0;
    // Width of a text line in drawing units (default: the built-in estimate).
    virtual double measure_text(const QString& text, const QString& font, double cap_height, double width_factor);
    virtual void finalize() {}
};

// Properties of the document's layers, line types and header, resolved for
// entities.
class RenderContext {
public:
    explicit RenderContext(const entities::Document& doc);
    const entities::Document& doc() const { return *doc_; }
    // The properties of `e`; `parent` are those of the reference it was
    // expanded from (null at the layout level).
    Properties resolve(const entities::Entity& e, const Properties* parent, const Configuration& cfg) const;
    Color background(const Configuration& cfg, bool paperspace = false) const;
    double ltscale() const { return ltscale_; }
    int pdmode() const { return pdmode_; }
    double pdsize() const { return pdsize_; }

private:
    struct Layer {
        QString name;
        int aci = 7;
        std::optional<uint32_t> true_color;
        QString linetype = QStringLiteral("CONTINUOUS");
        int lineweight = -3;
        bool on = true, frozen = false;
    };
    const Layer& layer(const QString& name) const;
    const std::vector<double>& pattern(const QString& linetype) const;

    const entities::Document* doc_;
    double ltscale_ = 1.0;
    int pdmode_ = 0;
    double pdsize_ = 0;
    std::unordered_map<QString, Layer> layers_;  // by lower-case name
    Layer default_layer_;
    mutable std::unordered_map<QString, std::vector<double>> patterns_;
};

class Frontend {
public:
    using Filter = std::function<bool(const entities::Entity&)>;
    using Override = std::function<void(const entities::Entity&, Properties&)>;

    Frontend(RenderContext& ctx, Backend& backend, Configuration config = {});
    virtual ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Draws the entities of a layout (or block) in their order; `filter`
    // picks the layout's own entities (an accepted reference is drawn with
    // all of its content).
    virtual void draw_layout(const entities::BaseLayout& layout, bool finalize = true, const Filter& filter = {});
    // Draws one entity with its resolved properties; composite entities have
    // their content drawn next, each part again through draw_entity().
    virtual void draw_entity(const entities::Entity& entity, const Properties& properties);
    // Called with every entity's properties before it is drawn; may set
    // is_visible to false, change colours ...
    void push_property_override_function(Override f) { overrides_.push_back(std::move(f)); }

    const Configuration& config() const { return config_; }
    RenderContext& context() { return ctx_; }
    Backend& backend() { return backend_; }
    // Expansion reports of the last drawing (cycles, missing blocks, parts
    // left out) and entities that could not be drawn. `entity` names
    // entities of the document only (null for a virtual copy).
    const std::vector<tools::ExpansionReport>& reports() const { return reports_; }

protected:
    // Called with every report of the block expansion as it is made (a part
    // left out, a cycle, a missing block), the parts left out of each copy
    // of a MINSERT array too: a subclass that bounds its work counts them as
    // it counts draw_entity() and may stop the drawing here by throwing.
    virtual void expansion_reported(const tools::ExpansionReport&) {}
    // The block expansion, for a subclass that counts its steps.
    tools::Expander& expander() { return expander_; }

private:
    void process(const entities::Entity& e, const Properties* parent);
    void draw_flat(const entities::Entity& e, const Properties& p);
    void draw_curve(const tools::Path& path, const Properties& p);
    void draw_polyline_points(const std::vector<tags::Vec3>& pts, const Properties& p);
    void draw_hatch(const entities::Entity& e, const Properties& p);
    void draw_point_entity(const entities::Entity& e, const Properties& p);
    void draw_wide_polyline(const entities::Entity& e, const Properties& p);
    tools::TextMeasure measure();

    RenderContext& ctx_;
    Backend& backend_;
    Configuration config_;
    std::vector<Override> overrides_;
    tools::Expander expander_{tools::Expander::OnMissingBlock::Skip};
    std::vector<tools::ExpansionReport> reports_;
    Color background_;
};

// A line pattern is drawn along at most this many repeats of it; a longer
// line (a pattern too fine for its length to be seen) is drawn solid.
inline constexpr size_t kMaxPatternRepeats = 20000;
// Whether a line of that length is drawn with the pattern (false for a
// pattern of no length).
bool dashes_fit(double length, const std::vector<double>& pattern);

// Splits a polyline into the dashes of a line pattern (dash, gap ...);
// dots (dashes of length 0) go to `dots`. Returns false when the pattern is
// too fine for the line's length to be worth splitting (the caller draws it
// solid).
bool dash_polyline(const std::vector<tags::Vec3>& points, const std::vector<double>& pattern,
                   std::vector<std::pair<tags::Vec3, tags::Vec3>>& dashes, std::vector<tags::Vec3>& dots);

}  // namespace dxf::draw
