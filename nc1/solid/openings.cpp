// What the finished solid of a straight part with flat walls holds of each
// wall, measured on the shape itself: the wall's sections parallel to its
// surface at a few depths (the kernel's common of the solid with a plane
// face), their loops in the wall's own coordinates, the openings among the
// loops at mid thickness, and which of them, and which holes of the record,
// stay open at every depth.

#include <algorithm>
#include <cmath>
#include <mutex>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "nc1/solid/solid.hpp"

namespace nc1::solid {

namespace {

// One closed loop of a section: its box and its points, in the wall's
// coordinates (x along the part, s across the wall).
struct SectionLoop {
    OpeningBox box{};
    std::vector<XY> points{};
    bool outer = false;
};

struct Section {
    std::vector<SectionLoop> loops{};
    // Edges of every loop, by bands of s, for the point test.
    double s0 = 0.0, band = 1.0;
    std::vector<std::vector<std::pair<XY, XY>>> bands{};

    void index() {
        double lo = INFINITY, hi = -INFINITY;
        for (const SectionLoop& l : loops) {
            lo = std::min(lo, l.box.y0);
            hi = std::max(hi, l.box.y1);
        }
        if (!(lo <= hi)) return;
        size_t edges = 0;
        for (const SectionLoop& l : loops) edges += l.points.size();
        const size_t n = std::clamp<size_t>(edges / 8, 1, 4096);
        s0 = lo;
        band = std::max((hi - lo) / static_cast<double>(n), 1e-6);
        bands.assign(n, {});
        for (const SectionLoop& l : loops) {
            const size_t m = l.points.size();
            for (size_t i = 0; i < m; ++i) {
                const XY& a = l.points[i];
                const XY& b = l.points[(i + 1) % m];
                const auto cell = [&](double s) {
                    return std::clamp<long long>(static_cast<long long>(std::floor((s - s0) / band)), 0,
                                                 static_cast<long long>(n) - 1);
                };
                for (long long k = cell(std::min(a.y, b.y)); k <= cell(std::max(a.y, b.y)); ++k)
                    bands[static_cast<size_t>(k)].emplace_back(a, b);
            }
        }
    }

    // Whether the point lies in the material: inside an odd number of loops.
    bool material(const XY& p) const {
        if (bands.empty() || p.y < s0 || p.y > s0 + band * static_cast<double>(bands.size())) return false;
        const auto k = std::min(bands.size() - 1, static_cast<size_t>(std::max(0.0, std::floor((p.y - s0) / band))));
        bool inside = false;
        for (const auto& [a, b] : bands[k]) {
            if ((a.y > p.y) == (b.y > p.y)) continue;
            const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > p.x) inside = !inside;
        }
        return inside;
    }
};

// A point inside a loop: the middle of the first stretch of the line across
// the middle of its box that lies inside it.
std::optional<XY> inside_point(const SectionLoop& l) {
    const double s = (l.box.y0 + l.box.y1) / 2;
    std::vector<double> xs;
    const size_t m = l.points.size();
    for (size_t i = 0; i < m; ++i) {
        const XY& a = l.points[i];
        const XY& b = l.points[(i + 1) % m];
        if ((a.y > s) == (b.y > s)) continue;
        xs.push_back(a.x + (s - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    if (xs.size() < 2) return std::nullopt;
    return XY{(xs[0] + xs[1]) / 2, s};
}

// The loops of the solid's section by the plane of wall `f` at depth tau.
Section section_at(const SolidBuilder& sb, const QString& f, double w, double tau, const TopoDS_Shape& shape) {
    const Frame& fr = sb.sys.at(f);
    const double xa = sb.x0 - 100.0, xb = sb.x1 + 100.0, sa = -w - 100.0, sb_ = 2 * w + 100.0;
    const Vec3 c[] = {sb.bod(f, xa, sa, tau), sb.bod(f, xb, sa, tau), sb.bod(f, xb, sb_, tau), sb.bod(f, xa, sb_, tau)};
    std::vector<TopoDS_Edge> edges;
    for (size_t k = 0; k < 4; ++k) edges.push_back(edge_line(c[k], c[(k + 1) % 4]));
    const TopoDS_Face plane = face_of(wire_of(edges));
    const TopoDS_Shape cut = common_shared(shape, plane);
    const auto to_face = [&](const gp_Pnt& p) {
        const Vec3 q(p.X(), p.Y(), p.Z());
        return XY{q[0], (q - fr.o).dot(fr.es)};
    };
    Section out;
    for (TopExp_Explorer fx(cut, TopAbs_FACE); fx.More(); fx.Next()) {
        const TopoDS_Face face = TopoDS::Face(fx.Current());
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        for (TopExp_Explorer wx(face, TopAbs_WIRE); wx.More(); wx.Next()) {
            const TopoDS_Wire wire = TopoDS::Wire(wx.Current());
            SectionLoop loop;
            loop.outer = wire.IsSame(outer);
            Bnd_Box box;
            BRepBndLib::AddOptimal(wire, box, false, false);
            if (box.IsVoid()) continue;
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            const XY a = to_face(gp_Pnt(x0, y0, z0)), b = to_face(gp_Pnt(x1, y1, z1));
            loop.box = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
            // The edges in the order of the wire, each in its sense along it.
            for (BRepTools_WireExplorer ex(wire, face); ex.More(); ex.Next()) {
                const TopoDS_Edge& e = ex.Current();
                if (BRep_Tool::Degenerated(e)) continue;
                const BRepAdaptor_Curve curve(e);
                std::vector<XY> along;
                GCPnts_QuasiUniformDeflection pts(curve, 0.01);
                if (pts.IsDone() && pts.NbPoints() >= 2) {
                    for (int i = 1; i <= pts.NbPoints(); ++i) along.push_back(to_face(pts.Value(i)));
                } else {
                    along = {to_face(curve.Value(curve.FirstParameter())), to_face(curve.Value(curve.LastParameter()))};
                }
                if (ex.Orientation() == TopAbs_REVERSED) std::reverse(along.begin(), along.end());
                // The last point is the next edge's first.
                loop.points.insert(loop.points.end(), along.begin(), along.end() - 1);
            }
            if (loop.points.size() >= 2) out.loops.push_back(std::move(loop));
        }
    }
    out.index();
    return out;
}

// The part is straight and its walls are flat: the sections are planes.
bool measurable(const nc1::interpreter::SolidSpec& spec) {
    static const QStringList codes{"B", "I", "U", "L", "T", "M"};
    return codes.contains(spec.code) && !spec.bend_plate && !spec.solid_bar;
}

bool through_kind(const nc1::interpreter::HoleMap& h) {
    const QString k = nc1::interpreter::kind_of(h);
    return k == QLatin1String("through") || k == QLatin1String("slot") || k == QLatin1String("countersink");
}

}  // namespace

std::optional<Openings> openings_of(const nc1::interpreter::SolidSpec& spec_in, const TopoDS_Shape& shape) {
    if (!measurable(spec_in) || shape.IsNull()) return std::nullopt;
    return kernel_guard([&]() -> std::optional<Openings> {
        nc1::interpreter::SolidSpec spec = spec_in;
        const SolidBuilder sb(spec);
        QStringList walls;
        for (const QString& f : sb.sys.keys())
            if (!f.contains(QLatin1Char('#')) && spec.faces.contains(f)) walls << f;
        constexpr size_t depths = std::size(SECTION_DEPTHS);
        std::vector<Section> sections(static_cast<size_t>(walls.size()) * depths);
        run_tasks(sections.size(), [&](size_t k) {
            const QString& f = walls[static_cast<qsizetype>(k / depths)];
            const double t = sb.t.at(f);
            sections[k] = section_at(sb, f, spec.faces.at(f).w, SECTION_DEPTHS[k % depths] * t, shape);
        });
        const auto open_through = [&](qsizetype wall, const XY& p) {
            for (size_t d = 0; d < depths; ++d)
                if (sections[static_cast<size_t>(wall) * depths + d].material(p)) return false;
            return true;
        };
        Openings out;
        out.walls = walls;
        const size_t mid = 1;
        for (qsizetype w = 0; w < walls.size(); ++w) {
            for (const SectionLoop& l : sections[static_cast<size_t>(w) * depths + mid].loops) {
                Opening o;
                o.face = walls[w];
                o.box = l.box;
                if (l.outer) {
                    o.through = true;
                    o.points = l.points;
                    out.outlines.push_back(std::move(o));
                    continue;
                }
                const std::optional<XY> p = inside_point(l);
                o.through = p && open_through(w, *p);
                out.openings.push_back(o);
            }
        }
        for (size_t k = 0; k < spec.holes.size(); ++k) {
            const nc1::interpreter::SpecHole& h = spec.holes[k];
            const qsizetype w = walls.indexOf(h.f);
            if (w < 0 || !through_kind(h)) continue;
            const XY a{h.x, h.y}, b{h.x + h.dx, h.y + h.dy}, m{h.x + h.dx / 2, h.y + h.dy / 2};
            if (!open_through(w, a) || !open_through(w, b) || !open_through(w, m)) out.blocked.push_back(k);
        }
        return out;
    });
}

}  // namespace nc1::solid
