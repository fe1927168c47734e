#pragma once
// What the IFC geometry fuzz target does with one input, shared with the
// test that replays the inputs kept under ifc/fuzz/ifc_geom/ (our own seeds
// and inputs that once failed): the text is read as a model, the solids of
// its swept items are built (profiles with their voids, extrusions,
// revolutions, booleans and breps through the products), and its products
// are built with their openings and meshed. The library's refusals are the
// expected outcome for damaged input; anything else, a crash, a hang or a
// run out of memory is a finding. So is a broken rule, returned as text:
//   - a product whose openings are all reported cut holds as many solids as
//     its body and a volume between the body's less its openings' and the
//     body's;
//   - an extruded polygon profile (an outline and voids of straight
//     segments, none crossing itself) gives the area a grid of points
//     inside the outline and outside every void counts, whatever the voids
//     do to one another or to the outline;
//   - the mesh of a valid solid encloses the solid's volume;
//   - an extrusion along a direction of no length is refused as damaged,
//     never built along another.
// The work is bounded: at most kMaxItems items, kMaxProducts products and
// kMaxOpenings openings per product.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>

#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "ifc/util.hpp"

namespace ifc::fuzz {

inline constexpr size_t kMaxItems = 16;
inline constexpr size_t kMaxProducts = 8;
inline constexpr size_t kMaxOpenings = 48;

struct GeomOutcome {
    std::optional<std::string> refusal;  // type name when the file was refused
    size_t items = 0;      // items built into a shape
    size_t profiles = 0;   // polygon profiles checked against the grid
    size_t products = 0;   // products built
    size_t cut = 0, lost = 0;  // their openings
    size_t meshed = 0;     // valid solids whose mesh was checked
    std::string broken;
};

namespace detail {

inline double volume(const TopoDS_Shape& s, int* solids = nullptr) {
    double v = 0;
    int n = 0;
    for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next(), ++n) {
        GProp_GProps p;
        BRepGProp::VolumeProperties(ex.Current(), p);
        v += std::abs(p.Mass());
    }
    if (solids) *solids = n;
    return v;
}

inline double mesh_volume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        const double* a = &m.verts[3 * static_cast<size_t>(m.faces[t])];
        const double* b = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
        const double* c = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
        v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
              a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    }
    return v;
}

struct Pt {
    double x, y;
};

// The points of an IfcPolyline of 2D points, closed (the closing point
// dropped), or none.
inline std::optional<std::vector<Pt>> polygon(const Entity* curve) {
    if (!curve || curve->is_a() != "IfcPolyline") return std::nullopt;
    std::vector<Pt> pts;
    for (const Entity* p : curve->get("Points").as_entities()) {
        const std::vector<double> c = p->get("Coordinates").as_doubles();
        if (c.size() != 2 || !std::isfinite(c[0]) || !std::isfinite(c[1])) return std::nullopt;
        pts.push_back({c[0], c[1]});
    }
    if (pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    if (pts.size() < 3 || pts.size() > 64) return std::nullopt;
    return pts;
}

inline double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A polygon whose edges are well apart from one another except at shared
// corners, with no edge shorter than `gap`: a simple outline the grid and
// the kernel see alike.
inline bool simple(const std::vector<Pt>& p, double gap) {
    const size_t n = p.size();
    auto dist = [](Pt a, Pt b, Pt q) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
    };
    for (size_t i = 0; i < n; ++i) {
        const Pt a = p[i], b = p[(i + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) < gap) return false;
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours meet at a corner
            const Pt c = p[j], d = p[(j + 1) % n];
            const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
            if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return false;  // they cross
            if (std::min({dist(a, b, c), dist(a, b, d), dist(c, d, a), dist(c, d, b)}) < gap) return false;
        }
    }
    return true;
}

inline bool inside(const std::vector<Pt>& p, Pt q) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

// The area inside `outer` and outside every void, counted on a grid of
// `n` x `n` cell centres, and how far that count can be off (the cells the
// boundaries cross).
inline std::pair<double, double> grid_area(const std::vector<Pt>& outer, const std::vector<std::vector<Pt>>& voids,
                                           int n) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Pt& q : outer) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    const double dx = (x1 - x0) / n, dy = (y1 - y0) / n;
    size_t count = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Pt q{x0 + (i + 0.5) * dx, y0 + (j + 0.5) * dy};
            if (!inside(outer, q)) continue;
            bool in_void = false;
            for (const auto& v : voids)
                if (inside(v, q)) {
                    in_void = true;
                    break;
                }
            if (!in_void) ++count;
        }
    double perimeter = 0;
    auto add = [&](const std::vector<Pt>& p) {
        for (size_t k = 0; k < p.size(); ++k)
            perimeter += std::hypot(p[(k + 1) % p.size()].x - p[k].x, p[(k + 1) % p.size()].y - p[k].y);
    };
    add(outer);
    for (const auto& v : voids) add(v);
    // A cell a boundary crosses may count either way.
    return {static_cast<double>(count) * dx * dy, 2 * perimeter * std::hypot(dx, dy)};
}

// The area of a polygon profile by the grid (its Position moves it rigidly),
// or none when the profile is not plainly a polygon (curves, an outline or
// a void crossing itself, edges that nearly meet).
inline std::optional<std::pair<double, double>> polygon_area(const Entity& profile, double gap) {
    const std::string_view t = profile.is_a();
    if (t != "IfcArbitraryClosedProfileDef" && t != "IfcArbitraryProfileDefWithVoids") return std::nullopt;
    const std::optional<std::vector<Pt>> outer = polygon(profile.get("OuterCurve").as_entity());
    if (!outer || !simple(*outer, gap)) return std::nullopt;
    std::vector<std::vector<Pt>> voids;
    if (t == "IfcArbitraryProfileDefWithVoids") {
        const std::vector<const Entity*> inner = profile.get("InnerCurves").as_entities();
        if (inner.size() > 16) return std::nullopt;
        for (const Entity* c : inner) {
            const std::optional<std::vector<Pt>> v = polygon(c);
            if (!v || !simple(*v, gap)) return std::nullopt;
            voids.push_back(*v);
        }
        // Voids whose edges nearly meet edges of the outline or of one
        // another without crossing them may be seen differently by the
        // kernel's tolerance and the grid: only clear crossings and exact
        // repeats are compared.
        auto near = [&](const std::vector<Pt>& a, const std::vector<Pt>& b) {
            std::vector<Pt> both = a;
            both.insert(both.end(), b.begin(), b.end());
            for (const Pt& p : a)
                for (size_t k = 0; k < b.size(); ++k) {
                    const Pt u = b[k], w = b[(k + 1) % b.size()];
                    const double dxu = w.x - u.x, dyu = w.y - u.y, l2 = dxu * dxu + dyu * dyu;
                    const double s = l2 > 0 ? std::clamp(((p.x - u.x) * dxu + (p.y - u.y) * dyu) / l2, 0.0, 1.0) : 0;
                    const double d = std::hypot(p.x - u.x - s * dxu, p.y - u.y - s * dyu);
                    if (d > 0 && d < gap) return true;
                }
            return false;
        };
        for (size_t i = 0; i < voids.size(); ++i) {
            if (near(voids[i], *outer) || near(*outer, voids[i])) return std::nullopt;
            for (size_t j = i + 1; j < voids.size(); ++j)
                if (near(voids[i], voids[j]) || near(voids[j], voids[i])) return std::nullopt;
        }
    }
    return grid_area(*outer, voids, 256);
}

}  // namespace detail

inline GeomOutcome geom_input(const uint8_t* data, size_t size) {
    GeomOutcome out;
    std::unique_ptr<File> f;
    try {
        f = File::from_text(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ifc");
    } catch (const IoError& e) {
        out.refusal = e.type_name();
        return out;
    } catch (const SchemaError& e) {
        out.refusal = e.type_name();
        return out;
    }
    GeomSettings s;
    s.parallel_booleans = false;
    // Circles in 32 steps or more (a mesh then within 0.7 % of its
    // solid), no finer: a fine deflection on a curved surface of any size
    // is millions of triangles.
    s.angular_deflection = 0.2;
    auto broken = [&](const std::string& what) {
        if (out.broken.empty()) out.broken = what;
    };
    auto check_mesh = [&](const TopoDS_Shape& shape, const std::string& what) {
        int solids = 0;
        const double v = detail::volume(shape, &solids);
        if (solids == 0 || !(v > 0) || !BRepCheck_Analyzer(shape).IsValid()) return;
        const double m = std::abs(detail::mesh_volume(tessellate(shape, s)));
        ++out.meshed;
        // Curved faces are divided within the deflection; a lost face or a
        // wrong triangulation is off by far more.
        if (std::abs(m - v) > 0.02 * v) broken("the mesh of " + what + " encloses " + std::to_string(m) +
                                               " where the solid has " + std::to_string(v));
    };

    // Swept items by themselves: profiles and their voids.
    size_t items = 0;
    for (const char* cls : {"IfcExtrudedAreaSolid", "IfcRevolvedAreaSolid", "IfcBooleanResult"}) {
        for (const Entity* e : f->by_type(cls)) {
            if (items++ >= kMaxItems) break;
            try {
                std::vector<std::string> missing;
                const TopoDS_Shape shape = build_item(*e, s, &missing);
                ++out.items;
                if (std::string_view(cls) == "IfcExtrudedAreaSolid")
                    if (const Entity* dir = e->get("ExtrudedDirection").as_entity()) {
                        const std::vector<double> d = dir->get("DirectionRatios").as_doubles();
                        double n2 = 0;
                        for (double x : d) n2 += x * x;
                        if (!(n2 > 1e-24)) broken(e->label() + ": built along a direction of no length");
                    }
                if (std::string_view(cls) != "IfcExtrudedAreaSolid" || !missing.empty()) continue;
                const Entity* area = e->get("SweptArea").as_entity();
                const Entity* dir = e->get("ExtrudedDirection").as_entity();
                if (!area || !dir) continue;
                const std::vector<double> d = dir->get("DirectionRatios").as_doubles();
                const double depth = e->get("Depth").as_double();
                if (d.size() != 3 || !(std::hypot(d[0], d[1], d[2]) > 0)) continue;
                const double along = std::abs(d[2]) / std::hypot(d[0], d[1], d[2]);
                // In the file's unit: the solid comes out in metres.
                const double unit = unit_scale(*f);
                const auto grid = detail::polygon_area(*area, 1e-3 / unit);
                if (!grid || !(along > 1e-3) || !(depth > 0)) continue;
                ++out.profiles;
                const double v = detail::volume(shape) / (unit * unit * unit);
                const double area_v = v / (depth * along);
                if (std::abs(area_v - grid->first) > grid->second + 1e-6 * grid->first + 1e-9)
                    broken(e->label() + ": the extrusion's section is " + std::to_string(area_v) +
                           " where the grid counts " + std::to_string(grid->first) + " +- " +
                           std::to_string(grid->second));
                check_mesh(shape, e->label());
            } catch (const base::Error&) {
                // refused with a reason, as damaged input should be
            }
        }
    }

    // Products with their openings.
    size_t products = 0;
    for (const Entity* p : f->by_type("IfcProduct")) {
        if (p->is_a("IfcOpeningElement") || !p->has_attribute("Representation")) continue;
        try {
            // A product record whose values do not fit its class is refused
            // when it is read, as damaged input should be.
            if (p->get("Representation").is_none()) continue;
            if (p->has_inverse("HasOpenings") && p->inverse("HasOpenings").size() > kMaxOpenings) continue;
        } catch (const base::Error&) {
            continue;
        }
        if (products++ >= kMaxProducts) break;
        try {
            GeomSettings bare = s;
            bare.subtract_openings = false;
            std::vector<std::string> missing;
            const TopoDS_Shape body = build_product(*p, bare, &missing);
            BuildReport report;
            std::vector<std::string> rest;
            const TopoDS_Shape shape = build_product(*p, s, &rest, &report);
            ++out.products;
            out.cut += report.cut.size();
            out.lost += report.lost.size();
            check_mesh(shape, p->label());
            if (report.cut.empty() || !report.lost.empty() || !missing.empty() || report.sewn) continue;
            int body_solids = 0, solids = 0;
            const double vb = detail::volume(body, &body_solids), v = detail::volume(shape, &solids);
            double openings = 0;
            for (const BuildReport::Opening& o : report.cut) {
                const Entity& opening = f->by_id(o.id);
                openings += detail::volume(build_product(opening, bare));
            }
            if (body_solids > 0 && solids != body_solids)
                broken(p->label() + ": every opening reported cut, but " + std::to_string(solids) +
                       " solids where the body has " + std::to_string(body_solids));
            const double slack = 1e-5 * vb;
            if (body_solids > 0 && (v > vb + slack || v < vb - openings - slack))
                broken(p->label() + ": every opening reported cut, but a volume of " + std::to_string(v) +
                       " outside " + std::to_string(vb - openings) + " to " + std::to_string(vb));
        } catch (const base::Error&) {
            // refused with a reason
        }
    }
    return out;
}

}  // namespace ifc::fuzz
