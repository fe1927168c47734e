// What the finished solid of a straight part with flat walls holds of each
// wall, measured on the shape itself: the wall's sections parallel to its
// surface at a few depths (the kernel's common of the solid with a plane
// face), their loops in the wall's own coordinates, the openings among the
// loops at mid thickness, and which of them, and which holes of the record,
// stay open at every depth.

#include <algorithm>
#include <cmath>
#include <map>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <TopoDS.hxx>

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
    // Edges of every loop (with the loop's index), by bands of s, for the
    // point tests.
    struct Edge {
        XY a{}, b{};
        size_t loop = 0;
    };
    double s0 = 0.0, band = 1.0;
    std::vector<std::vector<Edge>> bands{};

    void index() {
        double lo = INFINITY, hi = -INFINITY;
        size_t edges = 0;
        for (const SectionLoop& l : loops) {
            lo = std::min(lo, l.box.y0);
            hi = std::max(hi, l.box.y1);
            edges += l.points.size();
        }
        if (!(lo <= hi)) return;
        const size_t n = std::clamp<size_t>(edges / 8, 1, 4096);
        s0 = lo;
        band = std::max((hi - lo) / static_cast<double>(n), 1e-6);
        bands.assign(n, {});
        const auto cell = [&](double s) {
            return std::clamp<long long>(static_cast<long long>(std::floor((s - s0) / band)), 0,
                                         static_cast<long long>(n) - 1);
        };
        for (size_t li = 0; li < loops.size(); ++li) {
            const std::vector<XY>& pts = loops[li].points;
            const size_t m = pts.size();
            for (size_t i = 0; i < m; ++i) {
                const XY& a = pts[i];
                const XY& b = pts[(i + 1) % m];
                for (long long k = cell(std::min(a.y, b.y)); k <= cell(std::max(a.y, b.y)); ++k)
                    bands[static_cast<size_t>(k)].push_back({a, b, li});
            }
        }
    }

    // The loops that hold the point: those a ray from it crosses an odd
    // number of times.
    std::vector<size_t> holders(const XY& p) const {
        std::vector<size_t> odd;
        if (bands.empty() || p.y < s0 || p.y > s0 + band * static_cast<double>(bands.size())) return odd;
        const auto k = std::min(bands.size() - 1, static_cast<size_t>(std::max(0.0, std::floor((p.y - s0) / band))));
        for (const Edge& e : bands[k]) {
            if ((e.a.y > p.y) == (e.b.y > p.y)) continue;
            if (e.a.x + (p.y - e.a.y) / (e.b.y - e.a.y) * (e.b.x - e.a.x) <= p.x) continue;
            const auto it = std::find(odd.begin(), odd.end(), e.loop);
            if (it == odd.end()) odd.push_back(e.loop);
            else
                odd.erase(it);
        }
        return odd;
    }

    // Whether the point lies in the material: inside an odd number of loops.
    bool material(const XY& p) const { return holders(p).size() % 2 == 1; }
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

// The loops of the solid's section by the plane of wall `f` at depth tau:
// the kernel's section of the shape by the plane (its edges only, which is
// lighter than a boolean of faces), the edges joined at the vertices they
// share, each loop outer or an opening by how many loops hold it.
Section section_at(const SolidBuilder& sb, const QString& f, double tau, const TopoDS_Shape& shape) {
    const Frame& fr = sb.sys.at(f);
    const Vec3 o = sb.bod(f, 0.0, 0.0, tau);
    const gp_Pln plane(gp_Pnt(o[0], o[1], o[2]), gp_Dir(fr.en[0], fr.en[1], fr.en[2]));
    BRepAlgoAPI_Section cut(shape, plane, false);
    cut.Build();
    if (!cut.IsDone()) throw BuildError(QStringLiteral("the section of the solid on wall %1 failed").arg(f));
    const auto to_face = [&](const gp_Pnt& p) {
        const Vec3 q(p.X(), p.Y(), p.Z());
        return XY{q[0], (q - fr.o).dot(fr.es)};
    };
    // Each edge sampled from its first to its last vertex.
    TopTools_IndexedMapOfShape vertices;
    struct Piece {
        int a = 0, b = 0;  // vertex indices (1-based) at the ends of `pts`
        std::vector<XY> pts{};
    };
    std::vector<Piece> pieces;
    for (TopExp_Explorer ex(cut.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e)) continue;
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(e, v1, v2);
        if (v1.IsNull() || v2.IsNull()) continue;
        const BRepAdaptor_Curve curve(e);
        Piece pc;
        GCPnts_QuasiUniformDeflection pts(curve, 0.01);
        if (pts.IsDone() && pts.NbPoints() >= 2) {
            for (int i = 1; i <= pts.NbPoints(); ++i) pc.pts.push_back(to_face(pts.Value(i)));
        } else {
            pc.pts = {to_face(curve.Value(curve.FirstParameter())), to_face(curve.Value(curve.LastParameter()))};
        }
        const XY p1 = to_face(BRep_Tool::Pnt(v1));
        const bool v1_first = dist(pc.pts.front(), p1) <= dist(pc.pts.back(), p1);
        pc.a = vertices.Add(v1_first ? v1 : v2);
        pc.b = vertices.Add(v1_first ? v2 : v1);
        pieces.push_back(std::move(pc));
    }
    // The loops: from a piece on through the pieces that meet at its end.
    std::vector<std::vector<size_t>> at(static_cast<size_t>(vertices.Extent()) + 1);
    for (size_t k = 0; k < pieces.size(); ++k) {
        at[static_cast<size_t>(pieces[k].a)].push_back(k);
        at[static_cast<size_t>(pieces[k].b)].push_back(k);
    }
    std::vector<bool> used(pieces.size(), false);
    Section out;
    for (size_t k0 = 0; k0 < pieces.size(); ++k0) {
        if (used[k0]) continue;
        SectionLoop loop;
        size_t k = k0;
        int from = pieces[k0].a;
        for (size_t guard = 0; guard <= pieces.size(); ++guard) {
            used[k] = true;
            const Piece& pc = pieces[k];
            const bool forward = pc.a == from;
            if (forward) loop.points.insert(loop.points.end(), pc.pts.begin(), pc.pts.end() - 1);
            else
                loop.points.insert(loop.points.end(), pc.pts.rbegin(), pc.pts.rend() - 1);
            const int to = forward ? pc.b : pc.a;
            if (to == pieces[k0].a) break;
            std::optional<size_t> next;
            for (size_t n : at[static_cast<size_t>(to)])
                if (!used[n]) next = n;
            if (!next) break;  // an open chain: its points stand as a loop
            k = *next;
            from = to;
        }
        if (loop.points.size() < 2) continue;
        OpeningBox b{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (const XY& p : loop.points)
            b = {std::min(b.x0, p.x), std::max(b.x1, p.x), std::min(b.y0, p.y), std::max(b.y1, p.y)};
        loop.box = b;
        out.loops.push_back(std::move(loop));
    }
    out.index();
    // A loop inside an even number of other loops bounds material from
    // outside; one inside an odd number is an opening.
    for (size_t li = 0; li < out.loops.size(); ++li) {
        SectionLoop& l = out.loops[li];
        const XY& a = l.points[0];
        const XY& b = l.points[1];
        // A point of the loop's first edge, off its ends.
        const XY p{(a.x + b.x) / 2, (a.y + b.y) / 2};
        std::vector<size_t> around = out.holders(p);
        std::erase(around, li);
        l.outer = around.size() % 2 == 0;
    }
    return out;
}

// The depth of wall f's section at mid thickness: its middle, or where no
// face of the solid lies in the section's plane near it. A plane face there
// (a countersink's cone ending on the ring round a narrower bore, a blind
// hole's bottom at half the wall) would give its own edges as loops of the
// section: the ring's two circles as an opening and an outline inside it.
double mid_depth(const SolidBuilder& sb, const QString& f, const TopoDS_Shape& shape) {
    const Frame& fr = sb.sys.at(f);
    const double t = sb.t.at(f);
    std::vector<double> planes;
    for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
        const BRepAdaptor_Surface surf(TopoDS::Face(fx.Current()), false);
        if (surf.GetType() != GeomAbs_Plane) continue;
        const gp_Pln pl = surf.Plane();
        const gp_Dir n = pl.Axis().Direction();
        if (std::abs(n.X() * fr.en[0] + n.Y() * fr.en[1] + n.Z() * fr.en[2]) < 1.0 - 1e-9) continue;
        const gp_Pnt p = pl.Location();
        planes.push_back((Vec3(p.X(), p.Y(), p.Z()) - fr.o).dot(fr.en));
    }
    const auto clear = [&](double tau) {
        return std::none_of(planes.begin(), planes.end(), [&](double d) { return std::abs(d - tau) < 0.01; });
    };
    // The middle, then steps of a twentieth of the wall to either side.
    for (int k = 0; k <= 8; ++k)
        for (const double tau : {0.5 * t + 0.05 * k * t, 0.5 * t - 0.05 * k * t})
            if (clear(tau)) return tau;
    return 0.5 * t;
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

// The walls measured: the faces of the builder's frames, pieces aside.
QStringList walls_of(const SolidBuilder& sb, const nc1::interpreter::SolidSpec& spec) {
    QStringList walls;
    for (const QString& f : sb.sys.keys())
        if (!f.contains(QLatin1Char('#')) && spec.faces.contains(f)) walls << f;
    return walls;
}

// Where a wall has material through its thickness, read off the solid's
// faces that lie along the wall (planes within 15 degrees of it, between 1
// mm outside its surfaces): a point of the wall is open when none of them
// holds it. A hole that goes through leaves no such face at its place; a pit
// (a cone, a blind bore) leaves the wall's far surface there. The faces'
// loops in the wall's coordinates, by bands, are met once per point.
class Probe {
public:
    Probe(const SolidBuilder& sb, const TopoDS_Shape& shape, const QStringList& walls) {
        for (const QString& f : walls) {
            const Frame& fr = sb.sys.at(f);
            const QString bf = nc1::interpreter::base_face(f);
            const double extra = (bf == QLatin1String("o") || bf == QLatin1String("u")) &&
                                         (sb.code == QLatin1String("I") || sb.code == QLatin1String("U"))
                                     ? sb.t_extra
                                     : 0.0;
            const double t = sb.t.at(f) + extra;
            Wall& w = walls_[f];
            const auto to_face = [&](const gp_Pnt& p) {
                const Vec3 q(p.X(), p.Y(), p.Z());
                return XY{q[0], (q - fr.o).dot(fr.es)};
            };
            const auto depth = [&](const gp_Pnt& p) { return (Vec3(p.X(), p.Y(), p.Z()) - fr.o).dot(fr.en); };
            for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next()) {
                const TopoDS_Face face = TopoDS::Face(fx.Current());
                const BRepAdaptor_Surface surf(face, false);
                if (surf.GetType() != GeomAbs_Plane) continue;
                const gp_Dir n = surf.Plane().Axis().Direction();
                if (std::abs(n.X() * fr.en[0] + n.Y() * fr.en[1] + n.Z() * fr.en[2]) < std::cos(radians(15.0)))
                    continue;
                std::vector<SectionLoop> loops;
                bool along = true;
                for (TopExp_Explorer wx(face, TopAbs_WIRE); wx.More() && along; wx.Next()) {
                    SectionLoop loop;
                    for (BRepTools_WireExplorer ex(TopoDS::Wire(wx.Current()), face); ex.More(); ex.Next()) {
                        const TopoDS_Edge& e = ex.Current();
                        if (BRep_Tool::Degenerated(e)) continue;
                        const BRepAdaptor_Curve curve(e);
                        std::vector<gp_Pnt> pts;
                        GCPnts_QuasiUniformDeflection q(curve, 0.05);
                        if (q.IsDone() && q.NbPoints() >= 2)
                            for (int i = 1; i <= q.NbPoints(); ++i) pts.push_back(q.Value(i));
                        else
                            pts = {curve.Value(curve.FirstParameter()), curve.Value(curve.LastParameter())};
                        if (ex.Orientation() == TopAbs_REVERSED) std::reverse(pts.begin(), pts.end());
                        for (size_t i = 0; i + 1 < pts.size(); ++i) {
                            const double d = depth(pts[i]);
                            if (d < -1.0 || d > t + 1.0) along = false;
                            loop.points.push_back(to_face(pts[i]));
                        }
                    }
                    if (loop.points.size() >= 3) loops.push_back(std::move(loop));
                }
                if (!along || loops.empty()) continue;
                for (SectionLoop& l : loops) {
                    w.face_of.push_back(w.faces);
                    w.all.loops.push_back(std::move(l));
                }
                ++w.faces;
            }
            for (SectionLoop& l : w.all.loops) {
                OpeningBox b{INFINITY, -INFINITY, INFINITY, -INFINITY};
                for (const XY& p : l.points)
                    b = {std::min(b.x0, p.x), std::max(b.x1, p.x), std::min(b.y0, p.y), std::max(b.y1, p.y)};
                l.box = b;
            }
            w.all.index();
        }
    }
    bool open(const QString& f, const XY& p) const {
        const auto it = walls_.find(f);
        if (it == walls_.end()) return true;
        const Wall& w = it->second;
        // A face holds the point when an odd number of its loops do.
        std::vector<int> parity(static_cast<size_t>(w.faces), 0);
        for (size_t l : w.all.holders(p)) parity[static_cast<size_t>(w.face_of[l])] ^= 1;
        return std::none_of(parity.begin(), parity.end(), [](int v) { return v != 0; });
    }

private:
    struct Wall {
        Section all{};
        std::vector<int> face_of{};  // beside all.loops: the face of each loop
        int faces = 0;
    };
    std::map<QString, Wall> walls_{};
};

// The holes of the record of a kind that goes through whose centre line
// (each end's centre and the middle of a slot) meets material.
std::vector<size_t> blocked_holes(const nc1::interpreter::SolidSpec& spec, const QStringList& walls,
                                  const Probe& probe) {
    std::vector<size_t> out;
    for (size_t k = 0; k < spec.holes.size(); ++k) {
        const nc1::interpreter::SpecHole& h = spec.holes[k];
        if (!walls.contains(h.f) || !through_kind(h)) continue;
        const XY a{h.x, h.y}, b{h.x + h.dx, h.y + h.dy}, m{h.x + h.dx / 2, h.y + h.dy / 2};
        if (!probe.open(h.f, a) || !probe.open(h.f, b) || !probe.open(h.f, m)) out.push_back(k);
    }
    return out;
}

bool any_through(const nc1::interpreter::SolidSpec& spec) {
    return std::any_of(spec.holes.begin(), spec.holes.end(),
                       [](const nc1::interpreter::SpecHole& h) { return through_kind(h); });
}

}  // namespace

std::optional<Openings> openings_of(const nc1::interpreter::SolidSpec& spec_in, const TopoDS_Shape& shape) {
    if (!measurable(spec_in) || shape.IsNull()) return std::nullopt;
    return kernel_guard([&]() -> std::optional<Openings> {
        nc1::interpreter::SolidSpec spec = spec_in;
        const SolidBuilder sb(spec);
        Openings out;
        out.walls = walls_of(sb, spec);
        const Probe probe(sb, shape, out.walls);
        for (const QString& f : out.walls) {
            const Section mid = section_at(sb, f, mid_depth(sb, f, shape), shape);
            for (const SectionLoop& l : mid.loops) {
                Opening o;
                o.face = f;
                o.box = l.box;
                if (l.outer) {
                    o.through = true;
                    o.points = l.points;
                    out.outlines.push_back(std::move(o));
                    continue;
                }
                const std::optional<XY> p = inside_point(l);
                o.through = p && probe.open(f, *p);
                out.openings.push_back(std::move(o));
            }
        }
        out.blocked = blocked_holes(spec, out.walls, probe);
        return out;
    });
}

std::optional<std::vector<size_t>> holes_not_through(const nc1::interpreter::SolidSpec& spec_in,
                                                     const TopoDS_Shape& shape) {
    if (!measurable(spec_in) || shape.IsNull()) return std::nullopt;
    if (!any_through(spec_in)) return std::vector<size_t>{};
    return kernel_guard([&]() -> std::optional<std::vector<size_t>> {
        nc1::interpreter::SolidSpec spec = spec_in;
        const SolidBuilder sb(spec);
        const QStringList walls = walls_of(sb, spec);
        const Probe probe(sb, shape, walls);
        return blocked_holes(spec, walls, probe);
    });
}

}  // namespace nc1::solid
