/*
 * Turns the entities of a DXF layout into line, path, polygon, point and text calls on a Backend.
 * RenderContext reads the layer table and header settings once, then works out for an entity the
 * colour, linetype pattern, line weight and visibility, taking inherited values from the layer or
 * from the enclosing block reference. Frontend::draw_layout walks the layout: process resolves the
 * properties, draw_entity hands references to the expander or passes the rest to draw_flat, and
 * the expanded content comes back through process with the reference's properties as parent.
 * Dashes are cut here, so the backend gets finished segments and dots; a pattern too fine for its
 * line is drawn solid. A dxf Error raised while one entity is drawn becomes a report, and the walk
 * goes on.
 */
#include "dxf/draw/frontend.hpp"

#include <chrono>
#include <cmath>

#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/hatch.hpp"

namespace dxf::draw {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;
using namespace dxf::tools;

// ---------------------------------------------------------------------------
// Colours

Color aci_color(int i) {
    static const Color base[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                   {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    // The sign does not affect the colour: -3 gives the same green as 3.
    if (i < 0) i = -i;
    if (i >= 1 && i <= 9) return base[i];
    if (i >= 250 && i <= 255) {
        static const uint8_t grey[6] = {51, 91, 132, 173, 214, 255};
        uint8_t g = grey[i - 250];
        return {g, g, g};
    }
    // Only 0 and numbers above 255 get here, as 1 to 9 have returned already; both are drawn
    // white.
    if (i < 10 || i > 249) return base[7];
    // 24 hues of 15°, five values, full and half saturation.
    double hue = double((i - 10) / 10) * 15.0;
    // The last digit picks the shade: its half is the index into the value table, and an odd digit
    // halves the saturation. 30 has hue 30 and value 1, which gives (255, 128, 0); 31 has the same
    // hue and value at half saturation, which gives (255, 191, 128).
    int sub = i % 10;
    static const double value[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    double v = value[sub / 2];
    double s = (sub % 2) ? 0.5 : 1.0;
    // HSV to RGB: c is the strongest channel's share, x the second one's, and m is added to all
    // three to bring the top up to v. The branches below place c and x by 60° sector.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    return {uint8_t(std::lround((r + m) * 255)), uint8_t(std::lround((g + m) * 255)), uint8_t(std::lround((b + m) * 255))};
}

// ---------------------------------------------------------------------------
// Backend defaults

void Backend::draw_lines(const std::vector<std::pair<Vec3, Vec3>>& lines, const Properties& props) {
    for (const auto& [a, b] : lines) draw_line(a, b, props);
}

// Fallback for a backend without font metrics: the width is estimated from the cap height and
// width factor, and the font name is not used.
double Backend::measure_text(const QString& text, const QString&, double cap, double wf) {
    return estimate_text_width(text, cap, wf);
}

// ---------------------------------------------------------------------------
// RenderContext

namespace {

// Layer and linetype names are compared without regard to case, so each lookup and insertion in
// the two maps has to go through this function.
QString key(const QString& name) { return name.toLower(); }

}  // namespace

// Takes a snapshot of the header values and layers, while linetypes are looked up later through
// doc_. The document must therefore outlive the context, and a layer changed after construction is
// not noticed.
RenderContext::RenderContext(const Document& doc) : doc_(&doc) {
    ltscale_ = to_double(doc.header().get("$LTSCALE", 1.0), 1.0);
    // Written as a negated test so that NaN is caught along with zero and negative scales.
    if (!(ltscale_ > 0)) ltscale_ = 1.0;
    pdmode_ = int(to_int(doc.header().get("$PDMODE", 0LL), 0));
    pdsize_ = to_double(doc.header().get("$PDSIZE", 0.0), 0.0);
    for (Entity* l : doc.layers()) {
        Layer L;
        L.name = l->dxf().get_str("name");
        // A negative colour number marks a layer that is switched off, and its magnitude is still
        // the colour: -3 is an off layer with colour 3.
        long long c = l->dxf().get_int("color", 7);
        L.on = c >= 0;
        L.aci = int(c < 0 ? -c : c);
        // On a layer, 0 (by block) has nothing to refer to, and neither 0 nor 256 and above names
        // a palette colour, so 7 stands in.
        if (L.aci == 0 || L.aci > 255) L.aci = 7;
        if (l->dxf().has("true_color")) L.true_color = uint32_t(l->dxf().get_int("true_color")) & 0xFFFFFF;
        L.linetype = l->dxf().get_str("linetype", QStringLiteral("CONTINUOUS"));
        L.lineweight = int(l->dxf().get_int("lineweight", -3));
        L.frozen = l->dxf().get_int("flags", 0) & 1;
        layers_.emplace(key(L.name), std::move(L));
    }
}

// An entity may name a layer that the table does not have; it then gets default_layer_ instead of
// failing.
const RenderContext::Layer& RenderContext::layer(const QString& name) const {
    auto it = layers_.find(key(name));
    return it == layers_.end() ? default_layer_ : it->second;
}

// Looks a pattern up once per linetype and keeps the result, empty ones included, so an unknown
// linetype is not searched for again. An empty pattern means a solid line to all callers. The
// lengths are unscaled; resolve multiplies its own copy, which keeps the cached one usable for
// entities with other scales.
const std::vector<double>& RenderContext::pattern(const QString& linetype) const {
    QString k = key(linetype);
    auto it = patterns_.find(k);
    if (it != patterns_.end()) return it->second;
    std::vector<double> p;
    if (Entity* lt = doc_->linetypes().get(linetype))
        if (auto* e = lt->as<LinetypeEntry>()) p = e->simplified_line_pattern();
    double sum = 0;
    for (double v : p) sum += v;
    // A pattern whose lengths add up to nothing can't advance along a line, so it is stored as
    // solid.
    if (!(sum > 0)) p.clear();
    return patterns_.emplace(k, std::move(p)).first->second;
}

Color RenderContext::background(const Configuration& cfg, bool paperspace) const {
    switch (cfg.background_policy) {
        case BackgroundPolicy::Black: return {0, 0, 0};
        case BackgroundPolicy::White: return {255, 255, 255};
        default: return paperspace ? Color{255, 255, 255} : Color{0x21, 0x28, 0x30};
    }
}

// Works out what is drawn for one entity. `parent` holds the already resolved properties of the
// reference the entity came from, or is null at the top level. Colour, linetype and weight each
// follow the same scheme: an own value wins, "by layer" reads the layer chosen here, and "by
// block" reads the parent.
Properties RenderContext::resolve(const Entity& e, const Properties* parent, const Configuration& cfg) const {
    Properties p;
    auto d = e.dxf();
    const bool has_layer = d.supports("layer");
    QString name = has_layer ? d.get_str("layer", QStringLiteral("0")) : QStringLiteral("0");
    // Block content on layer 0 takes on the layer of its reference. This has to come before the
    // lookup, because visibility and the by-layer values below are all read from that layer.
    if (parent && name == QLatin1String("0")) name = parent->layer;
    const Layer& L = layer(name);
    p.layer = name;
    p.is_visible = L.on && !L.frozen;
    if (!cfg.show_defpoints && name.compare(QLatin1String("DEFPOINTS"), Qt::CaseInsensitive) == 0) p.is_visible = false;
    if (has_layer && d.get_int("invisible", 0) != 0) p.is_visible = false;
    // Bit 1 of an attribute's flags marks it as invisible.
    if (e.type() == TypeId::Attrib && (d.get_int("flags", 0) & 1)) p.is_visible = false;

    // Colour.
    long long aci = has_layer ? d.get_int("color", 256) : 256;
    std::optional<uint32_t> rgb;
    if (has_layer && d.has("true_color")) rgb = uint32_t(d.get_int("true_color")) & 0xFFFFFF;
    // A true colour on the entity outranks its colour number. Otherwise 256 and negative numbers
    // mean by layer, where the layer's own true colour, if set, again outranks its number.
    if (!rgb) {
        if (aci == 256 || aci < 0) {
            aci = L.aci;
            rgb = L.true_color;
        } else if (aci == 0) {
            if (parent) {
                aci = parent->aci;
                // An aci of 0 in resolved properties means that the colour came from an RGB value,
                // so the parent's number says nothing and its RGB is taken over.
                if (aci == 0) rgb = parent->color.rgb();
            } else {
                aci = 7;
            }
        } else if (aci > 255) {
            aci = 7;
        }
    }
    // Keeps the convention that nested by-block entities depend on: 0 stands for a true colour,
    // any other value is the palette number.
    p.aci = rgb ? 0 : int(aci);
    bool dark = background(cfg).luminance() < 0.5;
    switch (cfg.color_policy) {
        case ColorPolicy::Black: p.color = {0, 0, 0}; break;
        case ColorPolicy::White: p.color = {255, 255, 255}; break;
        default:
            if (rgb) p.color = Color::from_rgb(*rgb);
            else if (aci == 7) p.color = dark ? Color{255, 255, 255} : Color{0, 0, 0};
            else p.color = aci_color(int(aci));
            break;
    }

    // Line type.
    QString lt = has_layer ? d.get_str("linetype", QStringLiteral("BYLAYER")) : QStringLiteral("BYLAYER");
    if (lt.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) lt = L.linetype;
    else if (lt.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
        lt = parent ? parent->linetype : QStringLiteral("CONTINUOUS");
    p.linetype = lt;
    // The global and the entity's scale multiply: with $LTSCALE 10 and an entity scale of 2, a
    // dash of 0.5 becomes 10 units long.
    p.linetype_scale = ltscale_ * (has_layer ? d.get_double("ltscale", 1.0) : 1.0);
    if (!(p.linetype_scale > 0)) p.linetype_scale = ltscale_;
    // Under any other line policy the pattern stays empty, which makes each later drawing step
    // take its solid branch.
    if (cfg.line_policy == LinePolicy::Accurate) {
        p.pattern = pattern(lt);
        for (double& v : p.pattern) v *= p.linetype_scale;
    }

    // Line weight.
    long long lw = has_layer ? d.get_int("lineweight", -1) : -1;
    // Weights are in hundredths of a millimetre, so 25 becomes 0.25 mm. -1 is by layer and -2 by
    // block; any other negative number, such as the -3 a layer gets when it has no weight, leaves
    // the configured default in place.
    double mm = cfg.default_lineweight;
    if (lw == -1) lw = L.lineweight;
    if (lw == -2) mm = parent ? parent->lineweight : cfg.default_lineweight;
    else if (lw >= 0) mm = double(lw) / 100.0;
    // A weight inherited from the parent was scaled when the parent was resolved. With a scaling
    // of 2, a reference of 0.5 mm resolves to 1 mm and its by-block content must stay at 1 mm, not
    // grow to 2 mm with each level of nesting.
    if (lw != -2 || !parent) mm *= cfg.lineweight_scaling;
    if (cfg.min_lineweight && mm < *cfg.min_lineweight) mm = *cfg.min_lineweight;
    p.lineweight = mm;
    return p;
}

// ---------------------------------------------------------------------------
// Line patterns

bool dashes_fit(double length, const std::vector<double>& pattern) {
    // Gaps are negative, hence the absolute values. A pattern of zeros alone has period 0 and is
    // refused, and dash_polyline relies on this: its loop would never move forward on such a
    // pattern.
    double period = 0;
    for (double v : pattern) period += std::fabs(v);
    // Too fine to be seen and too costly to split: drawn solid.
    return period > 0 && length / period <= double(kMaxPatternRepeats);
}

// Cuts a polyline into dashes and dots, with even pattern entries drawn and odd ones left open.
// False means nothing was appended and the caller should draw the line solid. The pattern 3, 1, 0,
// 1 on a line of length 10 gives dashes at 0 to 3 and 5 to 8, and dots at 4 and 9.
bool dash_polyline(const std::vector<Vec3>& pts, const std::vector<double>& pattern,
                   std::vector<std::pair<Vec3, Vec3>>& dashes, std::vector<Vec3>& dots) {
    if (pts.size() < 2 || pattern.empty()) return false;
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).magnitude();
    if (!dashes_fit(total, pattern)) return false;
    // The pattern index and the rest of the current entry live outside the segment loop, so the
    // pattern runs on round corners instead of starting afresh at each vertex. A dash that crosses
    // a vertex comes out as two pieces.
    size_t k = 0;
    double left = std::fabs(pattern[0]);
    for (size_t i = 1; i < pts.size(); ++i) {
        Vec3 a = pts[i - 1], b = pts[i];
        double len = (b - a).magnitude();
        // Repeated points have no direction, and the division below would fail on them.
        if (len <= 0) continue;
        Vec3 dir = (b - a) / len;
        double pos = 0;
        while (pos < len) {
            bool on = k % 2 == 0;
            // Reached when an entry has no length of its own, such as a pattern that starts with a
            // dot or holds a gap of zero. It moves the index on without moving along the line.
            if (left <= 0) {
                if (on) dots.push_back(a + dir * pos);
                k = (k + 1) % pattern.size();
                left = std::fabs(pattern[k]);
                continue;
            }
            double step = std::min(left, len - pos);
            if (on) dashes.push_back({a + dir * pos, a + dir * (pos + step)});
            pos += step;
            left -= step;
            // The tolerance absorbs rounding from the repeated subtraction; without it a leftover
            // sliver would be emitted as a dash of its own.
            if (left <= 1e-12) {
                k = (k + 1) % pattern.size();
                left = std::fabs(pattern[k]);
                // A dot that follows a gap is placed at once. If the gap ends exactly at the end
                // of the polyline, the loop stops there and the dot would otherwise be lost.
                if (left <= 0 && k % 2 == 0) {
                    dots.push_back(a + dir * pos);
                    k = (k + 1) % pattern.size();
                    left = std::fabs(pattern[k]);
                }
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Frontend

Frontend::Frontend(RenderContext& ctx, Backend& backend, Configuration config)
    : ctx_(ctx), backend_(backend), config_(std::move(config)) {
    // The callback holds `this`, so it is tied to this object's address. At most 1000 reports are
    // stored, and a stored one loses its pointer when the entity has neither space nor parent,
    // since such a copy is gone after the walk. The hook expansion_reported gets each report with
    // its pointer intact, even past the limit.
    expander_.on_report([this](const ExpansionReport& r) {
        if (reports_.size() < 1000) {
            reports_.push_back(r);
            if (r.entity && !r.entity->space() && !r.entity->parent()) reports_.back().entity = nullptr;
        }
        expansion_reported(r);
    });
}

Frontend::~Frontend() = default;

namespace {
// Reports outlive the walk: virtual copies are not named by pointer.
const Entity* lasting(const Entity& e) { return e.space() || e.parent() ? &e : nullptr; }
}  // namespace

// Gives text layout the backend's own widths, so that the lines are placed by the metrics they
// will be drawn with. The closure refers to this Frontend and must not outlive it.
TextMeasure Frontend::measure() {
    return [this](const QString& t, const QString& f, double cap, double wf) { return backend_.measure_text(t, f, cap, wf); };
}

void Frontend::draw_layout(const BaseLayout& layout, bool finalize, const Filter& filter) {
    // Drops content still queued and reports left from an earlier run, so one Frontend can draw
    // several layouts in turn.
    expander_.clear();
    reports_.clear();
    bool paper = false;
    // Something that is not a Layout, such as a block drawn on its own, counts as model space.
    if (auto* l = dynamic_cast<const Layout*>(&layout)) paper = !l->is_modelspace();
    background_ = ctx_.background(config_, paper);
    backend_.set_background(background_);
    for (Entity* e : layout) {
        // The filter sees the layout's own entities only; the content of a reference that passes
        // is not filtered.
        if (filter && !filter(*e)) continue;
        process(*e, nullptr);
        // Expanded content is drained before the next entity is taken, which keeps the drawing
        // order: whatever follows a reference covers its content. The context is the Properties
        // object that draw_entity passed to expand, and the cast has to match that type.
        while (const Entity* c = expander_.next())
            process(*c, static_cast<const Properties*>(expander_.context().get()));
    }
    if (finalize) backend_.finalize();
}

// The overrides run after resolving and before the visibility test, so an override can hide an
// entity or bring a hidden one back. A hidden reference is never expanded, and its content
// disappears with it.
void Frontend::process(const Entity& e, const Properties* parent) {
    if (e.type() == TypeId::Viewport || !e.is_graphic()) return;
    Properties p = ctx_.resolve(e, parent, config_);
    for (const auto& f : overrides_) f(e, p);
    if (!p.is_visible) return;
    draw_entity(e, p);
}

void Frontend::draw_entity(const Entity& e, const Properties& p) {
    if (Expander::is_reference(e)) {
        try {
            // The properties are copied to the heap because the expanded content is processed
            // later, when the caller's `p` no longer exists.
            expander_.expand(e, std::make_shared<const Properties>(p));
        } catch (const Error& err) {
            if (reports_.size() < 1000) reports_.push_back({ExpansionReport::Skipped, lasting(e), {}, err.what()});
        }
        return;
    }
    try {
        draw_flat(e, p);
    } catch (const Error& err) {
        // A damaged entity is left out; the drawing goes on.
        if (reports_.size() < 1000) reports_.push_back({ExpansionReport::Skipped, lasting(e), {}, err.what()});
    }
}

void Frontend::draw_curve(const Path& path, const Properties& p) {
    // The pattern is decided from the curve's length before any point is
    // made: a curve that would take more repeats than can be seen is drawn
    // solid, as its exact path.
    if (p.pattern.empty() || !dashes_fit(path.length(), p.pattern)) {
        backend_.draw_path(path, p);
        return;
    }
    // Dashing works on points, so only a curve that will really be dashed is flattened.
    draw_polyline_points(path.flattening(config_.max_flattening_distance), p);
}

// A solid line goes out as one path, which keeps its corners joined; a dashed one goes out as
// loose segments, with the pattern's dots as points.
void Frontend::draw_polyline_points(const std::vector<Vec3>& pts, const Properties& p) {
    if (pts.size() < 2) return;
    std::vector<std::pair<Vec3, Vec3>> dashes;
    std::vector<Vec3> dots;
    if (p.pattern.empty() || !dash_polyline(pts, p.pattern, dashes, dots)) {
        Path path;
        path.start = pts[0];
        for (size_t i = 1; i < pts.size(); ++i) path.line_to(pts[i]);
        backend_.draw_path(path, p);
        return;
    }
    if (!dashes.empty()) backend_.draw_lines(dashes, p);
    for (const auto& d : dots) backend_.draw_point(d, p);
}

namespace {

Vec3 vec(const Entity& e, const char* n, const Vec3& d = {}) { return to_vec3(e.dxf().value(n), d); }

bool blank(const QString& s) {
    for (QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

// Points and bulges of a 2D polyline in its OCS, and whether it has widths.
struct Poly2d {
    std::vector<Vec3> pts;
    std::vector<double> bulges, start_w, end_w;
    bool closed = false;
    bool wide = false;
    Vec3 extrusion{0, 0, 1};
};

// Brings both polyline kinds into one form. The lists run in parallel, and entry i of the bulges
// and widths belongs to the segment that starts at point i.
Poly2d poly2d(const Entity& e) {
    Poly2d p;
    if (auto* lw = e.as<LWPolyline>()) {
        // A constant width other than zero replaces the widths of all vertices. In the older
        // polyline below, the default widths apply only to a vertex that has none of its own.
        double cw = lw->dxf().get_double("const_width", 0.0), z = lw->elevation();
        for (const auto& v : lw->vertices()) {
            p.pts.push_back({v.x, v.y, z});
            p.bulges.push_back(v.bulge);
            p.start_w.push_back(cw != 0 ? cw : v.start_width);
            p.end_w.push_back(cw != 0 ? cw : v.end_width);
        }
        p.closed = lw->closed();
        p.extrusion = lw->extrusion();
    } else {
        auto* pl = e.as<Polyline>();
        double z = vec(e, "elevation").z;
        double dsw = pl->dxf().get_double("default_start_width", 0), dew = pl->dxf().get_double("default_end_width", 0);
        for (Entity* v : pl->vertices()) {
            // Flag 16 marks a control point of the spline frame, which does not lie on the drawn
            // curve.
            if (v->dxf().get_int("flags", 0) & 16) continue;
            Vec3 l = vec(*v, "location");
            p.pts.push_back({l.x, l.y, z});
            p.bulges.push_back(v->dxf().get_double("bulge", 0.0));
            p.start_w.push_back(v->dxf().get_double("start_width", dsw));
            p.end_w.push_back(v->dxf().get_double("end_width", dew));
        }
        p.closed = pl->is_closed();
        p.extrusion = vec(e, "extrusion", {0, 0, 1});
    }
    for (size_t i = 0; i < p.pts.size(); ++i) p.wide = p.wide || p.start_w[i] > 0 || p.end_w[i] > 0;
    return p;
}

Path poly_path(const Poly2d& p) {
    Path path;
    if (p.pts.empty()) return path;
    path.start = p.pts[0];
    for (size_t i = 1; i < p.pts.size(); ++i) path.add_bulge_to(p.pts[i], p.bulges[i - 1]);
    if (p.closed && p.pts.size() > 1) {
        // The last vertex's bulge shapes the closing segment back to the first point.
        path.add_bulge_to(p.pts[0], p.bulges.back());
        path.closed = true;
    }
    OCS ocs(p.extrusion);
    // The bulges describe arcs in the polyline's own plane, so the path is built there first and
    // moved to world coordinates as a whole.
    if (!ocs.is_wcs()) path.transform(ocs.matrix());
    return path;
}

// Hatch pattern lines clipped to the boundary (even-odd), in OCS. Each
// span of a line is dashed only when its dashes can be seen and drawn: the
// dash count is decided from the span's length before a dash is made, and
// a span whose dashes lie below the resolution of its coordinates, or would
// pass the segment budget, is drawn solid.
bool pattern_lines(const HatchData& d, const std::vector<std::vector<Vec3>>& rings, double timeout_s,
                   std::vector<std::pair<Vec3, Vec3>>& out) {
    // False means the work was cut short by density, time or the segment budget. `out` keeps the
    // lines made so far, and draw_hatch still draws them and adds a report.
    auto t0 = std::chrono::steady_clock::now();
    BoundingBox box;
    for (const auto& r : rings) box.extend(r);
    if (!box.has_data) return true;
    const double z = rings.front().empty() ? 0.0 : rings.front().front().z;
    const size_t budget = 2'000'000;  // segments in all
    // Sixteen units in the last place: a step below that does not move.
    constexpr double kResolution = 16 * 2.220446049250313e-16;
    for (const auto& pl : d.pattern) {
        // A family of parallel lines is handled by its distance along the normal: line k lies at
        // v0 + k * dv. An offset that runs along the line has dv near 0 and spans no family, so it
        // is skipped before the divisions by dv.
        Vec3 dir = from_deg_angle(pl.angle);
        Vec3 nrm{-dir.y, dir.x, 0};
        double dv = pl.offset.x * nrm.x + pl.offset.y * nrm.y;
        if (std::fabs(dv) < 1e-9) continue;
        double v0 = pl.base.x * nrm.x + pl.base.y * nrm.y;
        double vmin = 1e300, vmax = -1e300;
        for (const Vec3& c : box.rect_vertices()) {
            double v = c.x * nrm.x + c.y * nrm.y;
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
        // Range of lines that can meet the boundary box. With horizontal lines, a base at 0, a
        // spacing of 2 and a box from y 1 to 9, k runs from 1 to 4, giving lines at 2, 4, 6 and 8.
        double k0 = std::ceil((vmin - v0) / dv), k1 = std::floor((vmax - v0) / dv);
        // A negative spacing turns the range round. After the swap it may include a line just
        // outside the box, which crosses no edge and so adds nothing.
        if (k0 > k1) std::swap(k0, k1);
        // Negated so that a NaN range is refused too.
        if (!(k1 - k0 <= 200000)) return false;  // far too dense to draw
        double period = 0, shortest = 1e300;
        for (double x : pl.dashes) {
            period += std::fabs(x);
            if (x != 0) shortest = std::min(shortest, std::fabs(x));
        }
        // Segments (dashes and dots) per period.
        size_t marks = 0;
        // Entries of zero or more are dots and dashes; negative ones are gaps and produce no
        // segment.
        for (double x : pl.dashes) marks += x >= 0 ? 1 : 0;
        std::vector<double> ts;
        for (double k = k0; k <= k1; ++k) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() > timeout_s) return false;
            Vec3 o = pl.base + pl.offset * k;
            double c = o.x * nrm.x + o.y * nrm.y;
            ts.clear();
            for (const auto& ring : rings) {
                size_t n = ring.size();
                for (size_t i = 0; i + 1 < n; ++i) {
                    const Vec3& a = ring[i];
                    const Vec3& b = ring[i + 1];
                    double va = a.x * nrm.x + a.y * nrm.y, vb = b.x * nrm.x + b.y * nrm.y;
                    // The half-open test keeps the number of crossings even. With the line at 5,
                    // the edges 3 to 5 and 5 to 8 count as one crossing, while a tip 3 to 5 to 3
                    // counts twice at the same spot and leaves an empty span.
                    if ((va < c) == (vb < c)) continue;
                    double s = (c - va) / (vb - va);
                    Vec3 p = a + (b - a) * s;
                    ts.push_back((p.x - o.x) * dir.x + (p.y - o.y) * dir.y);
                }
            }
            std::sort(ts.begin(), ts.end());
            // Sorted crossings are paired by the even-odd rule: 0, 2, 5, 10 hatches 0 to 2 and 5
            // to 10, and leaves the hole from 2 to 5 open.
            for (size_t i = 0; i + 1 < ts.size(); i += 2) {
                double ta = ts[i], tb = ts[i + 1];
                if (out.size() >= budget) return false;
                // The dashes this span would take, and whether they can be
                // told apart at its coordinates.
                const Vec3 pa = o + dir * ta, pb = o + dir * tb;
                const double scale = std::max({std::fabs(pa.x), std::fabs(pa.y), std::fabs(pb.x), std::fabs(pb.y),
                                               std::fabs(ta), std::fabs(tb)});
                // Rounded up by two periods for the partly covered ones at both ends, so the
                // budget test does not count too few.
                const double repeats = period > 0 ? (tb - ta) / period + 2 : 0;
                const bool dashed = !pl.dashes.empty() && period > 0 && marks > 0 &&
                                    shortest > kResolution * scale && period > kResolution * scale &&
                                    repeats * double(marks) <= double(budget - out.size());
                if (!dashed) {
                    // A pattern made of gaps alone has nothing to show, not even as a solid line.
                    if (pl.dashes.empty() || marks > 0) out.push_back({pa, pb});
                    continue;
                }
                // The pattern repeats from the line's origin, which the
                // offset already moved along the line.
                const double phase = std::floor(ta / period) * period;
                const size_t rounds = size_t(repeats) + 1;
                for (size_t r = 0; r < rounds; ++r) {
                    double t = phase + double(r) * period;
                    if (t >= tb) break;
                    for (double x : pl.dashes) {
                        double len = std::fabs(x);
                        double s0 = t, s1 = t + len;
                        if (x >= 0) {
                            double a0 = std::max(s0, ta), a1 = std::min(s1, tb);
                            // A dot is passed on as a segment whose two ends are the same point.
                            if (x == 0 && s0 >= ta && s0 <= tb) out.push_back({o + dir * s0, o + dir * s0});
                            else if (a1 > a0) out.push_back({o + dir * a0, o + dir * a1});
                        }
                        t = s1;
                        if (t >= tb) break;
                    }
                }
            }
        }
    }
    for (auto& [a, b] : out) {
        a.z = z;
        b.z = z;
    }
    return true;
}

}  // namespace

void Frontend::draw_hatch(const Entity& e, const Properties& p) {
    if (config_.hatch_policy == HatchPolicy::Ignore) return;
    auto* h = e.as<Hatch>();
    HatchData d = h->data();
    double dist = config_.max_flattening_distance;
    std::vector<Path> contours = boundary_contours(d, h->elevation(), dist);
    if (contours.empty()) return;
    OCS ocs(h->extrusion());
    // Two sets are kept: the world-space contours for outlines and fills, and the untransformed
    // ones for the pattern, whose angles and offsets apply in the hatch's own plane. The pattern
    // lines are moved to world space at the end.
    std::vector<Path> wcs = contours;
    if (!ocs.is_wcs())
        for (auto& c : wcs) c.transform(ocs.matrix());
    bool solid = e.type() == TypeId::Hatch ? h->is_solid() : e.dxf().get_int("solid_fill", 0) != 0;
    // An MPolygon without a fill is drawn as its outline only. Outlines are solid whatever the
    // entity's linetype.
    if (config_.hatch_policy == HatchPolicy::ShowOutline || (e.type() == TypeId::MPolygon && !solid)) {
        Properties q = p;
        q.pattern.clear();
        for (const auto& c : wcs) backend_.draw_path(c, q);
        if (e.type() == TypeId::MPolygon || config_.hatch_policy == HatchPolicy::ShowOutline) return;
    }
    if (solid) {
        backend_.draw_filled_paths(wcs, p);
        return;
    }
    if (d.pattern.empty()) return;
    std::vector<std::vector<Vec3>> rings;
    for (const auto& c : contours) rings.push_back(c.flattening(dist));
    std::vector<std::pair<Vec3, Vec3>> lines;
    if (!pattern_lines(d, rings, config_.hatching_timeout, lines)) {
        if (reports_.size() < 1000) {
            ExpansionReport r{ExpansionReport::Skipped, lasting(e), {}, {}};
            r.reason = "the hatch pattern is too dense or took too long";
            reports_.push_back(std::move(r));
        }
    }
    if (!ocs.is_wcs())
        for (auto& [a, b] : lines) {
            a = ocs.to_wcs(a);
            b = ocs.to_wcs(b);
        }
    Properties q = p;
    // The segments are already cut by the hatch pattern, so the entity's linetype pattern is not
    // passed along.
    q.pattern.clear();
    if (!lines.empty()) backend_.draw_lines(lines, q);
}

void Frontend::draw_point_entity(const Entity& e, const Properties& p) {
    Vec3 c = vec(e, "location");
    int mode = ctx_.pdmode();
    // The low four bits of the mode choose the mark, while 32 adds a circle and 64 a square. Mode
    // 34 is therefore a plus sign in a circle. Mark 1 is empty and draws nothing unless a frame is
    // added.
    int shape = mode & 15;
    if (shape == 1 && !(mode & 96)) return;
    if (mode == 0) {
        backend_.draw_point(c, p);
        return;
    }
    // A size of 0 gives marks one unit wide, and a negative size is used by its magnitude. The
    // marks reach half the size from the point: with size 4 the plus extends 2 units each way.
    double s = ctx_.pdsize() > 0 ? ctx_.pdsize() : ctx_.pdsize() < 0 ? -ctx_.pdsize() : 1.0;
    double h = s / 2;
    Properties q = p;
    q.pattern.clear();
    if (shape == 0) backend_.draw_point(c, q);
    else if (shape == 2) {
        backend_.draw_line(c - Vec3{h, 0, 0}, c + Vec3{h, 0, 0}, q);
        backend_.draw_line(c - Vec3{0, h, 0}, c + Vec3{0, h, 0}, q);
    } else if (shape == 3) {
        backend_.draw_line(c - Vec3{h, h, 0}, c + Vec3{h, h, 0}, q);
        backend_.draw_line(c - Vec3{h, -h, 0}, c + Vec3{h, -h, 0}, q);
    } else if (shape == 4) {
        backend_.draw_line(c, c + Vec3{0, h, 0}, q);
    }
    if (mode & 32) {
        EllipseArc circle;
        circle.center = c;
        circle.major_axis = {h, 0, 0};
        backend_.draw_path(arc_path(circle), q);
    }
    if (mode & 64) {
        Path sq;
        sq.start = c + Vec3{-h, -h, 0};
        sq.line_to(c + Vec3{h, -h, 0});
        sq.line_to(c + Vec3{h, h, 0});
        sq.line_to(c + Vec3{-h, h, 0});
        sq.line_to(sq.start);
        sq.closed = true;
        backend_.draw_path(sq, q);
    }
}

// Draws each segment as its own filled polygon, built in the polyline's plane and converted at the
// end. Neighbouring segments are not mitred where they meet.
void Frontend::draw_wide_polyline(const Entity& e, const Properties& p) {
    Poly2d pl = poly2d(e);
    OCS ocs(pl.extrusion);
    size_t n = pl.pts.size();
    size_t segs = pl.closed ? n : (n ? n - 1 : 0);
    for (size_t i = 0; i < segs; ++i) {
        Vec3 a = pl.pts[i], b = pl.pts[(i + 1) % n];
        double w0 = pl.start_w[i] / 2, w1 = pl.end_w[i] / 2;
        // The centre line of the segment, then both sides.
        std::vector<Vec3> centre;
        if (pl.bulges[i] == 0) {
            centre = {a, b};
        } else {
            Path arc;
            arc.start = a;
            arc.add_bulge_to(b, pl.bulges[i]);
            centre = arc.flattening(config_.max_flattening_distance);
        }
        if (centre.size() < 2) continue;
        double total = 0;
        // Length covered up to each centre point; the width below grows with this distance rather
        // than with the point index.
        std::vector<double> at{0};
        for (size_t k = 1; k < centre.size(); ++k) at.push_back(total += (centre[k] - centre[k - 1]).magnitude());
        if (!(total > 0)) continue;
        std::vector<Vec3> left, right;
        for (size_t k = 0; k < centre.size(); ++k) {
            Vec3 t = k + 1 < centre.size() ? centre[k + 1] - centre[k] : centre[k] - centre[k - 1];
            // Inner points take their direction from both neighbours, so the sides of a flattened
            // arc stay smooth; the two end points have just one neighbour to use.
            if (k > 0 && k + 1 < centre.size()) t = centre[k + 1] - centre[k - 1];
            Vec3 nrm = Vec3{-t.y, t.x, 0}.normalize();
            // Half widths change linearly along the segment: with widths 2 and 6 the offset goes
            // from 1 to 3 and is 2 at mid-length.
            double w = w0 + (w1 - w0) * at[k] / total;
            left.push_back(centre[k] + nrm * w);
            right.push_back(centre[k] - nrm * w);
        }
        std::vector<Vec3> poly = left;
        // The right side is added backwards, so that the points form one ring round the segment
        // instead of crossing over.
        poly.insert(poly.end(), right.rbegin(), right.rend());
        for (auto& q : poly) q = ocs.to_wcs(q);
        // A segment without width inside an otherwise wide polyline would be an empty polygon, so
        // its centre line is drawn, with the linetype.
        if (w0 == 0 && w1 == 0) {
            std::vector<Vec3> c;
            for (const auto& q : centre) c.push_back(ocs.to_wcs(q));
            draw_polyline_points(c, p);
        } else {
            backend_.draw_filled_polygon(poly, p);
        }
    }
}

// Draws one entity with finished properties. It calls itself for mesh faces and text frames, which
// thus share `p` and are not resolved again. Errors are left to draw_entity, which reports them.
void Frontend::draw_flat(const Entity& e, const Properties& p) {
    switch (e.type()) {
        case TypeId::Line: {
            Vec3 a = vec(e, "start"), b = vec(e, "end");
            if (p.pattern.empty()) backend_.draw_line(a, b, p);
            else draw_polyline_points({a, b}, p);
            return;
        }
        case TypeId::Point: draw_point_entity(e, p); return;
        case TypeId::Circle:
        case TypeId::Arc:
        case TypeId::Ellipse: {
            EllipseArc a = ellipse_of(e);
            // A circle or ellipse without size has no curve to draw; the negated test catches NaN
            // as well.
            if (!(a.major_axis.magnitude() > 0)) return;
            draw_curve(arc_path(a), p);
            return;
        }
        case TypeId::Spline:
        case TypeId::Helix: {
            BSpline s = BSpline::from_entity(e);
            auto pieces = s.bezier_pieces();
            const auto& h = pieces.front().cp.front();
            Path path;
            // Control points carry their weight in the fourth place, with the coordinates
            // multiplied by it, so the start point is recovered by division.
            path.start = {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
            path.add_spline(s, config_.max_flattening_distance);
            draw_curve(path, p);
            return;
        }
        case TypeId::LWPolyline:
        case TypeId::Polyline: {
            auto* pl = e.as<Polyline>();
            if (pl && !pl->is_2d_polyline()) {
                // 3D polylines as lines; meshes by their face edges.
                if (pl->is_3d_polyline()) {
                    std::vector<Vec3> pts;
                    for (Entity* v : pl->vertices())
                        if (!(v->dxf().get_int("flags", 0) & 16)) pts.push_back(vec(*v, "location"));
                    // With only two points, the closing segment would retrace the line.
                    if (pl->is_closed() && pts.size() > 2) pts.push_back(pts.front());
                    draw_polyline_points(pts, p);
                    return;
                }
                virtual_entities(e, [&](std::unique_ptr<Entity> f) {
                    draw_flat(*f, p);
                    return true;
                });
                return;
            }
            Poly2d d = poly2d(e);
            if (d.wide) {
                draw_wide_polyline(e, p);
                return;
            }
            Path path = poly_path(d);
            if (!path.empty()) draw_curve(path, p);
            return;
        }
        case TypeId::Solid:
        case TypeId::Trace: {
            OCS ocs(vec(e, "extrusion", {0, 0, 1}));
            auto* s = e.as<Solid>();
            // The corners of a SOLID are stored in zigzag order, so the ring is 0, 1, 3, 2.
            // Corners (0,0), (1,0), (0,1), (1,1) give a square this way; in stored order they
            // would give a bow tie.
            std::vector<Vec3> q = {ocs.to_wcs(s->vertex(0)), ocs.to_wcs(s->vertex(1))};
            if (s->has_vertex(3)) q.push_back(ocs.to_wcs(s->vertex(3)));
            q.push_back(ocs.to_wcs(s->vertex(2)));
            backend_.draw_filled_polygon(q, p);
            return;
        }
        case TypeId::Face3d: {
            auto* s = e.as<Solid>();
            // A triangle repeats its third corner, and the edge of no length this creates is
            // dropped by the is_null test below.
            Vec3 v[4] = {s->vertex(0), s->vertex(1), s->vertex(2), s->has_vertex(3) ? s->vertex(3) : s->vertex(2)};
            // Bit i hides the edge that starts at corner i: a value of 5 hides the first and third
            // edges.
            long long hidden = e.dxf().get_int("invisible_edges", 0);
            for (int i = 0; i < 4; ++i)
                if (!(hidden & (1 << i)) && !(v[i] - v[(i + 1) % 4]).is_null(1e-12))
                    draw_polyline_points({v[i], v[(i + 1) % 4]}, p);
            return;
        }
        case TypeId::Hatch:
        case TypeId::MPolygon: draw_hatch(e, p); return;
        case TypeId::Text:
        case TypeId::Attrib:
        case TypeId::AttDef: {
            TextLine l = layout_text(e, measure());
            if (e.type() == TypeId::AttDef) {
                // A definition outside a block shows its tag.
                l.text = e.dxf().get_str("tag");
                // The width was measured for the text that layout_text chose, so it is taken again
                // for the tag.
                l.width = backend_.measure_text(l.text, l.font, l.cap_height, l.width_factor);
            }
            if (!blank(l.text)) backend_.draw_text(l, p);
            return;
        }
        case TypeId::MText: {
            // The lines of every column, then the text frame, in the
            // MTEXT's properties.
            for (const auto& l : layout_mtext(e, measure()))
                if (!blank(l.text)) backend_.draw_text(l, p);
            for (Entity* f : e.as<MText>()->text_frames()) draw_flat(*f, p);
            return;
        }
        case TypeId::Image:
        case TypeId::Wipeout: {
            Primitive frame = to_primitive(e);
            if (frame.points.size() < 3) return;
            if (e.type() == TypeId::Wipeout) {
                Properties q = p;
                // A wipeout hides what was drawn before it by painting over it in the background
                // colour that draw_layout stored, so it works only in drawing order.
                q.color = background_;
                backend_.draw_filled_polygon(frame.points, q);
                return;
            }
            Path path;
            path.start = frame.points[0];
            for (size_t i = 1; i < frame.points.size(); ++i) path.line_to(frame.points[i]);
            path.line_to(frame.points[0]);
            path.closed = true;
            backend_.draw_path(path, p);
            return;
        }
        case TypeId::Mesh: {
            MeshData m = mesh_data(e);
            for (const auto& f : m.faces) {
                std::vector<Vec3> ring;
                for (size_t v : f) ring.push_back(m.vertices[v]);
                // Repeating the first corner closes the ring. Faces are drawn one by one, so an
                // edge shared by two faces is drawn twice.
                ring.push_back(ring.front());
                draw_polyline_points(ring, p);
            }
            return;
        }
        case TypeId::XLine:
        case TypeId::Ray: {
            Vec3 s = vec(e, "start"), u = vec(e, "unit_vector", {1, 0, 0}).normalize();
            // Endless lines are cut to a configured length. With 20, an XLINE reaches 10 units to
            // each side of its point and a RAY 20 units forward from its start.
            double len = config_.infinite_line_length;
            Vec3 a = e.type() == TypeId::XLine ? s - u * (len / 2) : s;
            Vec3 b = e.type() == TypeId::XLine ? s + u * (len / 2) : s + u * len;
            draw_polyline_points({a, b}, p);
            return;
        }
        default: return;  // no drawable geometry (solids, surfaces, raw data ...)
    }
}

}  // namespace dxf::draw
