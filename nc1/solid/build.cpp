// Assembly of a straight part and the entry of the solid builder: root
// zones and thickness slabs, inner-contour and hole cutters, build() (profile
// AND (walls + zones) - cutters), the fidelity self-check at mid thickness,
// the section prism of special sections, build_solid and the section area.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <system_error>
#include <Eigen/Geometry>

#include <BOPAlgo_CellsBuilder.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <gp_Lin.hxx>
#include <memory>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <Bnd_Box.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Trsf.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>

#include "base/disjoint_sets.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

const QString kBuildO = QStringLiteral("o");
const QString kBuildU = QStringLiteral("u");
const QString kBuildV = QStringLiteral("v");
const QString kBuildH = QStringLiteral("h");

gp_Dir build_dir_of(const Vec3& v) { return gp_Dir(v[0], v[1], v[2]); }

// Whether two boxes come within 1e-5 mm of each other (more than the
// booleans' fuzzy value, so boxes that are apart really are apart).
bool overlaps(const Aabb& a, const Aabb& b) {
    for (int k = 0; k < 3; ++k)
        if (!(a.lo[k] <= b.hi[k] + 1e-5 && b.lo[k] <= a.hi[k] + 1e-5)) return false;
    return true;
}

// From this many faces on a wall is measured the cheaper way where there is
// one (the time of the kernel's checks grows with the square of the faces).
constexpr size_t MANY_FACES = 256;

// From this many cutters on, the subtraction takes long enough for the
// fidelity check's expected side to be measured wall after wall beside it.
constexpr size_t MANY_CUTTERS = 64;

// The strips of a plate the fidelity check measures at one time: each holds
// the kernel's tables of its strip's faces while it is measured, and all of
// them side by side took more memory than the rest of the conversion.
constexpr size_t FIDELITY_STRIPS_AT_ONCE = 4;

size_t count_faces(const TopoDS_Shape& s, size_t enough) {
    size_t n = 0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More() && n < enough; ex.Next()) ++n;
    return n;
}

// The wall the check measures, none when it is no valid solid: a wall of
// many side faces with coplanar neighbours merged where that leaves far
// fewer (the chords of a finely written curve that share one cut plane) is
// the same material, and the validity check and the slab's boolean on it
// take time growing with the square of the faces, not of the chords. Any
// other wall as it is.
std::optional<TopoDS_Shape> checked_wall(const TopoDS_Shape& w) {
    const size_t n = count_faces(w, SIZE_MAX);
    if (n >= MANY_FACES) {
        try {
            const TopoDS_Shape u = unify(w);
            if (count_faces(u, n / 2) < n / 2 && is_valid(u)) return u;
        } catch (const std::exception&) {
            // The wall as built.
        }
    }
    if (!is_valid(w)) return std::nullopt;
    return w;
}

bool is_iult(const QString& code) {
    return code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L") ||
           code == QLatin1String("T");
}

// The printable form of a failure: its kind and its message as Python shows
// an exception, BuildError('boolean BRepAlgoAPI_Common failed').
// A kernel failure's text carries its class name in front already; the
// kind is said once.
QString printable(const std::string& kind, QString message) {
    const QString k = QString::fromStdString(kind);
    if (message.startsWith(k + QStringLiteral(": "))) message = message.mid(k.size() + 2);
    return k + QStringLiteral("(") + base::py::repr(message) + QStringLiteral(")");
}

}  // namespace

// ---------------------------------------------------------------------------
// Root zones and slabs

std::vector<RootZone> SolidBuilder::_zones() const {
    const double tr = t_root;
    if (code == QLatin1String("T"))
        return {{kBuildO, kBuildV, -tw / 2 - r, -tw / 2, h - tf - r, h - tf}, {kBuildO, kBuildV, tw / 2, tw / 2 + r, h - tf - r, h - tf}};
    if (code == QLatin1String("I"))
        return {{kBuildO, kBuildV, -tw / 2 - r, -tw / 2, h - tr - r, h - tf},
                {kBuildO, kBuildV, tw / 2, tw / 2 + r, h - tr - r, h - tf},
                {kBuildU, kBuildV, -tw / 2 - r, -tw / 2, tf, tr + r},
                {kBuildU, kBuildV, tw / 2, tw / 2 + r, tf, tr + r}};
    if (code == QLatin1String("U"))
        return {{kBuildO, kBuildV, b / 2 - tw - r, b / 2 - tw, h - tr - r, h - tf}, {kBuildU, kBuildV, b / 2 - tw - r, b / 2 - tw, tf, tr + r}};
    if (code == QLatin1String("L")) {
        const double tv = t.at(kBuildV), tu = t.at(kBuildU);
        return {{kBuildU, kBuildV, b / 2 - tv - r, b / 2 - tv, tu, tu + r}};
    }
    if (code == QLatin1String("M")) {
        // Each corner's zone holds its outer arc and its bore's (a
        // hot-finished bore's arc reaches 2 t in, past the outer's 1.5 t).
        const double ri = bore_radius();
        const auto e = [&](const QString& k) { return std::max(r, t.at(k) + ri); };
        return {{kBuildO, kBuildV, -b / 2, -b / 2 + e(kBuildV), h - e(kBuildO), h},
                {kBuildU, kBuildV, -b / 2, -b / 2 + e(kBuildV), 0.0, e(kBuildU)},
                {kBuildO, kBuildH, b / 2 - e(kBuildH), b / 2, h - e(kBuildO), h},
                {kBuildU, kBuildH, b / 2 - e(kBuildH), b / 2, 0.0, e(kBuildU)}};
    }
    return {};
}

std::vector<RootZone> SolidBuilder::zones() const {
    if (!(r > 0) && code != QLatin1String("M")) return {};
    std::vector<RootZone> out;
    for (RootZone& z : _zones())
        if (!absent.count(z.fa) && !absent.count(z.fb)) out.push_back(std::move(z));
    return out;
}

TopoDS_Shape SolidBuilder::zbox(double y0, double y1, double z0, double z1) const { return box(x0, x1, y0, y1, z0, z1); }

Aabb SolidBuilder::_slab_box(const QString& g_) const {
    double tg = t.at(g_);
    if ((g_ == kBuildO || g_ == kBuildU) && (code == QLatin1String("I") || code == QLatin1String("U"))) tg += t_extra;
    const double xa = std::min(-10000.0, x0), xb = std::max(10000.0, x1);
    Aabb out{Vec3::Constant(INFINITY), Vec3::Constant(-INFINITY)};
    for (double x : {xa, xb})
        for (double sv : {-10000.0, 10000.0})
            for (double tau : {0.0, tg}) {
                const Vec3 p = bod(g_, x, sv, tau);
                out.lo = out.lo.cwiseMin(p);
                out.hi = out.hi.cwiseMax(p);
            }
    return out;
}

TopoDS_Shape SolidBuilder::_slab(const QString& g_) const {
    double tg = t.at(g_);
    if ((g_ == kBuildO || g_ == kBuildU) && (code == QLatin1String("I") || code == QLatin1String("U"))) tg += t_extra;
    const double xa = std::min(-10000.0, x0), xb = std::max(10000.0, x1);
    const Vec3 c[] = {bod(g_, xa, -10000.0, 0.0), bod(g_, xb, -10000.0, 0.0), bod(g_, xb, 10000.0, 0.0),
                      bod(g_, xa, 10000.0, 0.0)};
    std::vector<TopoDS_Edge> edges;
    for (size_t k = 0; k < 4; ++k) edges.push_back(edge_line(c[k], c[(k + 1) % 4]));
    return prism(face_of(wire_of(edges)), sys.at(g_).en * tg);
}

// ---------------------------------------------------------------------------
// Cutters

TopoDS_Shape SolidBuilder::_banded(const QString& f, const std::function<TopoDS_Shape(double, double)>& make) const {
    if (!is_iult(code)) {
        const auto& [ta, tb] = rez.at(f);
        return make(ta, tb);
    }
    const double th = t.at(f);
    const auto [e0, e1] = ext.at(f);
    // The main band through the wall, and the extension bands into the root
    // zones beyond either surface.
    std::vector<Slab> bands;
    if (e0 < 0) bands.push_back({e0 - 1.0, 0.0});
    if (e1 > th) bands.push_back({th, e1 + 1.0});
    if (bands.empty()) return make(-1.0, th);
    // The other walls' base thickness stays: a flange hole above the web
    // must not notch the web. A slab that does not reach a band leaves it
    // as made, and bands that no slab reaches are one band with the main
    // band (they adjoin along the depth).
    const QString own = nc1::interpreter::base_face(f);
    std::vector<QString> others;
    for (const QString& k : sys.keys())
        if (!k.contains(QLatin1Char('#')) && k != own) others.push_back(k);
    // The main band starts 1 mm before the reference surface; where a zone
    // lies on that side, the protected band below takes over that lead-in,
    // which would otherwise notch another wall by 1 mm (a web hole that
    // overlaps the flange's thickness).
    Slab whole{e0 < 0 ? 0.0 : -1.0, th};
    std::vector<TopoDS_Shape> cut_bands;
    std::vector<TopoDS_Shape> slabs;
    for (const Slab& bd : bands) {
        TopoDS_Shape band = make(bd.first, bd.second);
        const Aabb bb = aabb_of(band);
        std::vector<QString> hit;
        for (const QString& k : others)
            if (overlaps(bb, _slab_box(k))) hit.push_back(k);
        if (hit.empty()) {
            whole = {std::min(whole.first, bd.first), std::max(whole.second, bd.second)};
            continue;
        }
        slabs.clear();
        for (const QString& k : hit) slabs.push_back(_slab(k));
        cut_bands.push_back(cut(band, slabs));
    }
    std::vector<TopoDS_Shape> parts{make(whole.first, whole.second)};
    for (TopoDS_Shape& c : cut_bands) parts.push_back(std::move(c));
    return fuse(parts);
}

TopoDS_Shape SolidBuilder::cutter_ik(const QString& f, const Pts& body) {
    const Vec3 en = sys.at(f).en;
    const std::vector<Edge2D> ol = outline(f, body, 0.0, false);
    return _banded(f, [&](double ta, double tb) { return prism(face_of(wire(f, ol, ta)), en * (tb - ta)); });
}

TopoDS_Shape SolidBuilder::cutter_hole(const nc1::interpreter::HoleMap& d) const {
    const QString& f = d.f;
    const QString kind = nc1::interpreter::kind_of(d);
    const bool from_side = kind == QLatin1String("countersink") || kind == QLatin1String("blind");
    const Frame& fr = from_side ? hole_frame(d) : sys.at(f);
    const Vec3 en = fr.en;
    const double R = d.d / 2;
    const double x1 = d.x, y1 = d.y;
    if (kind == QLatin1String("countersink")) {
        // An angle outside (0, 180) gives no cone (a huge one, one that widens
        // with depth, or none at all): refused rather than bent into a hole.
        if (!(d.angle > 0 && d.angle < 180))
            throw BuildError(QStringLiteral("countersink angle %1 deg out of range").arg(base::py::qfmt_g(d.angle)));
        const double sl = std::tan(radians(d.angle / 2));
        const double r1 = R + sl * 1.0;
        double hh = d.depth + 1.0;
        double r2 = r1 - sl * hh;
        if (r2 < 0.0) {
            hh = r1 / sl;
            r2 = 0.0;
        }
        const TopoDS_Shape cone = kernel_guard([&] {
            return TopoDS_Shape(
                BRepPrimAPI_MakeCone(gp_Ax2(P(bod(f, x1, y1, -1.0, &fr)), build_dir_of(en)), r1, r2, hh).Shape());
        });
        // A countersink is a hole through with its cone: the bore goes on
        // through the wall from the cone's end, as wide as the cone is
        // there. Where a round hole of its own row stands at its centre (the
        // way NC1 writers give the hole under a countersink), that hole is
        // the bore. A cone that closes before its depth leaves no bore.
        const double bore = R - sl * d.depth;
        if (!(bore > 0.0) || _bored(d)) return cone;
        const Frame& own = sys.at(f);
        const Vec3 axis = own.en;
        const TopoDS_Shape through = _banded(f, [&](double ta, double tb) {
            return kernel_guard([&] {
                return TopoDS_Shape(
                    BRepPrimAPI_MakeCylinder(gp_Ax2(P(bod(f, x1, y1, ta)), build_dir_of(axis)), bore, tb - ta).Shape());
            });
        });
        const TopoDS_Shape parts[] = {cone, through};
        return fuse(parts);
    }
    if (kind == QLatin1String("blind")) {
        const double ta = -1.0, tb = d.depth;
        return kernel_guard([&] {
            return TopoDS_Shape(BRepPrimAPI_MakeCylinder(gp_Ax2(P(bod(f, x1, y1, ta, &fr)), build_dir_of(en)), R, tb - ta).Shape());
        });
    }
    const double x2 = x1 + d.dx, y2 = y1 + d.dy;
    const double dl = std::hypot(x2 - x1, y2 - y1);
    if (dl < 1e-06) {
        return _banded(f, [&](double ta, double tb) {
            return kernel_guard([&] {
                return TopoDS_Shape(BRepPrimAPI_MakeCylinder(gp_Ax2(P(bod(f, x1, y1, ta)), build_dir_of(en)), R, tb - ta).Shape());
            });
        });
    }
    const double ux = (x2 - x1) / dl, uy = (y2 - y1) / dl;
    const double nx = -uy, ny = ux;
    return _banded(f, [&](double ta, double tb) {
        const auto Q = [&](double x, double y) { return bod(f, x, y, ta); };
        const TopoDS_Edge edges[] = {
            edge_line(Q(x1 + nx * R, y1 + ny * R), Q(x2 + nx * R, y2 + ny * R)),
            edge_arc(Q(x2 + nx * R, y2 + ny * R), Q(x2 + ux * R, y2 + uy * R), Q(x2 - nx * R, y2 - ny * R)),
            edge_line(Q(x2 - nx * R, y2 - ny * R), Q(x1 - nx * R, y1 - ny * R)),
            edge_arc(Q(x1 - nx * R, y1 - ny * R), Q(x1 - ux * R, y1 - uy * R), Q(x1 + nx * R, y1 + ny * R)),
        };
        return prism(face_of(wire_of(edges)), en * (tb - ta));
    });
}

bool SolidBuilder::_bored(const nc1::interpreter::HoleMap& d) const {
    const auto cell = [](double v) { return static_cast<long long>(std::llround(v * 100.0)); };
    if (!_bore_centres) {
        _bore_centres.emplace();
        for (const nc1::interpreter::SpecHole& h : s.holes)
            if (nc1::interpreter::kind_of(h) == QLatin1String("through") && std::hypot(h.dx, h.dy) < 1e-06)
                _bore_centres->emplace(h.f, cell(h.x), cell(h.y));
    }
    for (long long i = -1; i <= 1; ++i)
        for (long long j = -1; j <= 1; ++j)
            if (_bore_centres->count({d.f, cell(d.x) + i, cell(d.y) + j})) return true;
    return false;
}

namespace {

// Round holes and slots, which cutter_group unites.
bool groupable(const nc1::interpreter::HoleMap& h) {
    const QString kind = nc1::interpreter::kind_of(h);
    return kind == QLatin1String("through") || kind == QLatin1String("slot");
}

}  // namespace

TopoDS_Shape SolidBuilder::cutter_group(std::span<const nc1::interpreter::HoleMap* const> holes) const {
    const QString& f = holes.front()->f;
    const Vec3 en = sys.at(f).en;
    // The footprints at depth 0, each as cutter_hole draws it.
    std::vector<TopoDS_Shape> prints;
    prints.reserve(holes.size());
    for (const nc1::interpreter::HoleMap* h : holes) {
        const double R = h->d / 2, x1 = h->x, y1 = h->y, x2 = x1 + h->dx, y2 = y1 + h->dy;
        const double dl = std::hypot(x2 - x1, y2 - y1);
        const auto Q = [&](double x, double y) { return bod(f, x, y, 0.0); };
        if (dl < 1e-06) {
            // A circle of two arcs.
            const Vec3 c = Q(x1, y1);
            const Vec3 ex = (Q(x1 + 1.0, y1) - c).normalized();
            const Vec3 ey = en.cross(ex).normalized();
            const TopoDS_Edge e[] = {edge_arc(c + ex * R, c + ey * R, c - ex * R),
                                     edge_arc(c - ex * R, c - ey * R, c + ex * R)};
            prints.push_back(face_of(wire_of(e)));
            continue;
        }
        const double ux = (x2 - x1) / dl, uy = (y2 - y1) / dl;
        const double nx = -uy, ny = ux;
        const TopoDS_Edge edges[] = {
            edge_line(Q(x1 + nx * R, y1 + ny * R), Q(x2 + nx * R, y2 + ny * R)),
            edge_arc(Q(x2 + nx * R, y2 + ny * R), Q(x2 + ux * R, y2 + uy * R), Q(x2 - nx * R, y2 - ny * R)),
            edge_line(Q(x2 - nx * R, y2 - ny * R), Q(x1 - nx * R, y1 - ny * R)),
            edge_arc(Q(x1 - nx * R, y1 - ny * R), Q(x1 - ux * R, y1 - uy * R), Q(x1 + nx * R, y1 + ny * R)),
        };
        prints.push_back(face_of(wire_of(edges)));
    }
    // Their union in the plane: one boolean of plane faces, whose pieces
    // become one face again.
    const TopoDS_Shape area = unify(fuse(prints));
    return _banded(f, [&](double ta, double tb) {
        return kernel_guard([&] {
            gp_Trsf move;
            move.SetTranslation(gp_Vec(en[0] * ta, en[1] * ta, en[2] * ta));
            const TopoDS_Shape at = BRepBuilderAPI_Transform(area, move, true).Shape();
            return prism(at, en * (tb - ta));
        });
    });
}

TopoDS_Shape SolidBuilder::_header_ends(const TopoDS_Shape& prof) const {
    // The plane of each end: x + tan(web angle) * (s_web - s0_web) +
    // tan(flange angle) * (s_flange - s0_flange) = 0 at the start, = L at the
    // end, in the coordinates of the web's face (0 to h) and of the first
    // flange's (0 to b). A header angle always cuts inside the length: the
    // cut passes through x = 0 (x = L) on the edge of the face from which it
    // leans into the part, and the angle's sign picks that edge. At the start
    // a negative angle leans in from the edge at s = 0, a positive one from
    // the edge across; at the end the other way round, so that equal angles
    // at both ends give parallel cuts.
    const Frame& web = sys.contains(kBuildV) ? sys.at(kBuildV) : sys.at(sys.keys().front());
    const Frame* flange = sys.contains(kBuildO) ? &sys.at(kBuildO) : sys.contains(kBuildU) ? &sys.at(kBuildU) : nullptr;
    const auto tn = [](double deg) { return std::tan(radians(deg)); };
    std::vector<TopoDS_Shape> beyond;
    for (const bool end : {false, true}) {
        const double aw = s.angles[end ? 1 : 0], af = s.angles[end ? 3 : 2];
        const auto s0 = [end](double angle, double width) { return (end ? angle < 0 : angle > 0) ? width : 0.0; };
        // g(P) = n . P + c; material where g <= 0 at the end, g >= 0 at the start.
        Vec3 n = vec3(1.0, 0.0, 0.0) + web.es * tn(aw);
        double c = -web.o[0] - tn(aw) * (web.o.dot(web.es) + s0(aw, h));
        if (flange) {
            n += flange->es * tn(af);
            c -= tn(af) * (flange->o.dot(flange->es) + s0(af, b));
        }
        if (end) c -= s.L;
        const double len = n.norm();
        const Vec3 u = n / len;
        const Vec3 p0 = -u * (c / len);  // on the plane
        // A block of 1e5 mm beyond the plane, on the side without material.
        const Vec3 out = end ? u : Vec3(-u);
        Vec3 a = u.cross(vec3(0.0, 0.0, 1.0));
        if (a.norm() < 1e-6) a = u.cross(vec3(0.0, 1.0, 0.0));
        a.normalize();
        const Vec3 b2 = u.cross(a).normalized();
        constexpr double big = 100000.0;
        const Vec3 q[] = {p0 + (a + b2) * big, p0 + (b2 - a) * big, p0 - (a + b2) * big, p0 + (a - b2) * big};
        std::vector<TopoDS_Edge> edges;
        for (size_t k = 0; k < 4; ++k) edges.push_back(edge_line(q[k], q[(k + 1) % 4]));
        beyond.push_back(prism(face_of(wire_of(edges)), out * big));
    }
    return cut(prof, beyond);
}

// ---------------------------------------------------------------------------
// Assembly

Built SolidBuilder::build() {
    if (code == QLatin1String("RO")) return _build_tube();
    if (s.bend_plate) return _build_bent_plate();

    std::optional<TopoDS_Shape> prof = profile();
    if (prof && s.header_ends) prof = _header_ends(*prof);
    const bool i_or_u = code == QLatin1String("I") || code == QLatin1String("U");
    base::OrderedMap<QString, TopoDS_Shape> walls;
    for (const QString& f : sys.keys()) {
        const QString bf = nc1::interpreter::base_face(f);
        const double extra = (bf == kBuildO || bf == kBuildU) && i_or_u ? t_extra : 0.0;
        walls.insert_or_assign(f, wall(f, 0.0, t.at(f) + extra));
    }
    std::vector<TopoDS_Shape> pieces;
    for (const auto& [f, w] : walls) pieces.push_back(w);
    if (prof) {
        // The extended walls of each zone are built in the zones' order (the
        // wall builds keep the builder's records of relaxed bevels); the
        // zone pieces, two intersections of shapes of their own each, are
        // then cut side by side and kept in that order. Where both walls
        // are boxes square to the axes (a plain face: no contour, hole or
        // bevel of its own), the piece is the box of the three boxes'
        // common intervals, which the intersections would give.
        const std::vector<RootZone> zs = zones();
        std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> zone_walls;
        for (const RootZone& z : zs) {
            const auto [ta, tb] = ext.at(z.fa);
            const auto [tc, td] = ext.at(z.fb);
            TopoDS_Shape za = wall_union(z.fa, ta, tb);  // before the other wall, as the records go
            zone_walls.emplace_back(std::move(za), wall_union(z.fb, tc, td));
        }
        std::vector<TopoDS_Shape> zone_pieces(zs.size());
        run_tasks(zs.size(), [&](size_t i) {
            const RootZone& z = zs[i];
            if (zone_boxes) {
                const std::optional<Aabb> a = box_of(zone_walls[i].first), c = box_of(zone_walls[i].second);
                if (a && c) {
                    const Vec3 lo = vec3(x0, z.y0, z.z0).cwiseMax(a->lo).cwiseMax(c->lo);
                    const Vec3 hi = vec3(x1, z.y1, z.z1).cwiseMin(a->hi).cwiseMin(c->hi);
                    if ((hi - lo).minCoeff() > 1e-7) {
                        zone_pieces[i] = box(lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
                        return;
                    }
                }
            }
            zone_pieces[i] = common(common(zbox(z.y0, z.y1, z.z0, z.z1), zone_walls[i].first), zone_walls[i].second);
        });
        for (TopoDS_Shape& p : zone_pieces) pieces.push_back(std::move(p));
    }
    std::vector<TopoDS_Shape> kept;
    for (const TopoDS_Shape& p : pieces)
        if (volume(p) > 1e-6) kept.push_back(p);
    if (kept.empty()) throw BuildError(std::string("empty solid after building the walls"));

    std::vector<TopoDS_Shape> cutters;
    QStringList labels;
    _plain.clear();
    for (const QString& f : sys.keys()) {
        for (const Pts& ik : faces.at(f).ik) {
            cutters.push_back(cutter_ik(f, ik));
            labels.append(QStringLiteral("IK ") + f);
            _plain.push_back(nullptr);
        }
    }
    // Round holes and slots of one face that overlap are one cutter: the
    // group takes the place of its first hole.
    std::vector<const nc1::interpreter::HoleMap*> cand;
    std::vector<size_t> cand_of(s.holes.size(), SIZE_MAX);
    for (size_t k = 0; k < s.holes.size(); ++k)
        if (sys.contains(s.holes[k].f) && groupable(s.holes[k])) {
            cand_of[k] = cand.size();
            cand.push_back(&s.holes[k]);
        }
    base::DisjointSets group(cand.size());
    if (cand.size() >= 2) {
        std::vector<nc1::interpreter::HoleMap> plain;
        plain.reserve(cand.size());
        for (const nc1::interpreter::HoleMap* h : cand) plain.push_back(*h);
        const nc1::interpreter::HoleOverlaps ov = nc1::interpreter::overlapping_holes(plain, nc1::interpreter::MAX_HOLE_OVERLAPS);
        if (ov.capped)
            throw BuildError(QStringLiteral("more than %1 pairs of holes overlap each other")
                                 .arg(nc1::interpreter::MAX_HOLE_OVERLAPS));
        for (const auto& [i, j] : ov.pairs) group.join(i, j);
    }
    std::vector<std::vector<const nc1::interpreter::HoleMap*>> members(cand.size());
    for (size_t k = 0; k < cand.size(); ++k) members[group.root(k)].push_back(cand[k]);
    for (size_t k = 0; k < s.holes.size(); ++k) {
        const nc1::interpreter::SpecHole& hole = s.holes[k];
        if (!sys.contains(hole.f)) continue;
        const QString label = QStringLiteral("BO ") + hole.f + QStringLiteral(" x=") + base::py::qfmt_g(hole.x) +
                              QStringLiteral(" y=") + base::py::qfmt_g(hole.y) + QStringLiteral(" d=") + base::py::qfmt_g(hole.d);
        const size_t c = cand_of[k];
        if (c != SIZE_MAX && members[group.root(c)].size() > 1) {
            if (group.root(c) != c) continue;  // cut with the first hole of its group
            cutters.push_back(cutter_group(members[c]));
            labels.append(label + QStringLiteral(" (with %1 overlapping)").arg(members[c].size() - 1));
            _plain.push_back(nullptr);
            continue;
        }
        cutters.push_back(cutter_hole(hole));
        labels.append(label);
        _plain.push_back(c != SIZE_MAX ? &hole : nullptr);
    }
    _cutter_boxes.clear();
    for (const TopoDS_Shape& c : cutters) _cutter_boxes.push_back(aabb_of(c));

    // A plate whose faces would hold too many edges once cut is built in
    // strips (see TILE_EDGES): its walls straight prisms, the seams between
    // its holes and between its outline's corners.
    _strips.reset();
    std::vector<double> seams;
    base::OrderedMap<QString, TopoDS_Face> bases;
    if (!prof) {
        std::vector<std::pair<double, double>> features;
        for (const Aabb& bx : _cutter_boxes)
            if (bx.lo[0] <= bx.hi[0]) features.emplace_back(bx.lo[0], bx.hi[0]);
        std::vector<double> corners;
        for (const TopoDS_Shape& w : kept)
            for (TopExp_Explorer ex(w, TopAbs_VERTEX); ex.More(); ex.Next())
                corners.push_back(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).X());
        std::sort(corners.begin(), corners.end());
        for (size_t k = 0; k < corners.size(); ++k)
            if (k == 0 || corners[k] - corners[k - 1] > 1e-6) features.emplace_back(corners[k], corners[k]);
        if (features.size() > TILE_EDGES && !corners.empty()) {
            bool prisms = true;
            for (const auto& [f, w] : walls) {
                if (!(volume(w) > 1e-6)) continue;
                const std::optional<TopoDS_Face> base = _prism_base(f, 0.0, t.at(f));
                if (!base) {
                    prisms = false;
                    break;
                }
                bases.insert_or_assign(f, *base);
            }
            if (prisms && !bases.empty())
                seams = seam_positions(corners.front(), corners.back(), std::move(features), TILE_EDGES / 2);
        }
    }
    if (!seams.empty()) {
        auto [shape, misses] = _build_in_strips(walls, bases, cutters, labels, seams);
        _walls = walls;
        _cutters = cutters;
        _prof = prof;
        return finish(shape, misses, int(cutters.size()));
    }

    TopoDS_Shape solid = fuse(kept);
    if (prof) solid = common(*prof, solid);
    solid = unify(solid);
    if (_measure_ahead) {
        // The fidelity check's expected side needs only walls, profile and
        // cutters: it runs on copies (the subtraction may raise tolerances
        // of the shapes it is given) while the subtraction runs. Beside the
        // subtraction of many cutters, the longest step of the build, which
        // everything after it waits for and whose own booleans use the
        // cores, its walls are measured one after another; beside a short
        // one, side by side, or the check would wait for them.
        const bool serial = cutters.size() >= MANY_CUTTERS;
        base::OrderedMap<QString, TopoDS_Shape> wc;
        for (const auto& [f, w] : walls) wc.insert_or_assign(f, copy_shape(w));
        std::optional<TopoDS_Shape> pc;
        if (prof) pc = copy_shape(*prof);
        // The cutters of plain holes are made again there where needed.
        std::vector<TopoDS_Shape> cc;
        for (size_t k = 0; k < cutters.size(); ++k) cc.push_back(_plain[k] ? TopoDS_Shape() : copy_shape(cutters[k]));
        try {
            _ahead = std::async(std::launch::async,
                                [this, wc = std::move(wc), pc = std::move(pc), cc = std::move(cc), bx = _cutter_boxes,
                                 pl = _plain, serial] {
                                    return _slab_probes(wc, pc, cc, bx, pl, serial);
                                });
        } catch (const std::system_error&) {
            // No thread to spare: fidelity() measures it itself.
        }
    }
    QStringList misses;
    if (!cutters.empty()) {
        const CutMeasure cm = cut_measured(solid, cutters, cutters.size() <= 250);
        if (cutters.size() <= 250) {
            for (size_t k = 0; k < cutters.size(); ++k) {
                std::optional<double> v = cm.common[k];
                if (!v) {
                    try {
                        v = volume(common(solid, cutters[k]));
                    } catch (const BuildError&) {
                        // A cutter that cannot be measured is not reported.
                    }
                }
                if (v && *v < 1e-3) misses.append(labels[qsizetype(k)]);
            }
        }
        solid = unify(cm.shape);
    }
    _walls = walls;
    _cutters = cutters;
    _prof = prof;
    return finish(solid, misses, int(cutters.size()));
}

Built SolidBuilder::finish(const TopoDS_Shape& solid, const QStringList& misses, int cutters) {
    const SliversDropped sd = drop_slivers(solid);
    Built out;
    out.shape = sd.shape;
    out.info.cutters = cutters;
    out.info.missed_cutters = misses;
    out.info.slivers_dropped = sd.dropped;
    // The part's volume only weighs the notes of relaxed walls: measured
    // only when there are some (the caller waits for the shape).
    bool relaxed_any = !stepped.empty() || !twisted.empty() || !arc_off.empty();
    for (const auto& [f, edges] : relaxed) relaxed_any = relaxed_any || !edges.empty();
    out.info.notes = relax_notes(relaxed_any ? volume(sd.shape) : 0.0);
    return out;
}

// ---------------------------------------------------------------------------
// Plates in strips

namespace {

// The parts of a plate joined along their common faces.
TopoDS_Shape glued(std::span<const TopoDS_Shape> parts) {
    if (parts.size() == 1) return parts[0];
    return kernel_guard([&] {
        BRepAlgoAPI_Fuse op;
        op.SetArguments(_tl(parts.first(1)));
        op.SetTools(_tl(parts.subspan(1)));
        op.SetGlue(BOPAlgo_GlueShift);
        op.SetRunParallel(true);
        op.SetFuzzyValue(1e-6);
        op.Build();
        if (op.IsDone() && !op.HasErrors()) return op.Shape();
        return fuse(parts);
    });
}

TopoDS_Shape compound_of(std::span<const TopoDS_Shape> shapes) {
    if (shapes.size() == 1) return shapes[0];
    BRep_Builder bb;
    TopoDS_Compound c;
    bb.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) bb.Add(c, s);
    return c;
}

}  // namespace

std::pair<TopoDS_Shape, QStringList> SolidBuilder::_build_in_strips(const base::OrderedMap<QString, TopoDS_Shape>& walls,
                                                                    const base::OrderedMap<QString, TopoDS_Face>& bases,
                                                                    const std::vector<TopoDS_Shape>& cutters,
                                                                    const QStringList& labels,
                                                                    std::span<const double> seams) {
    (void)walls;
    constexpr double far = 100000.0;
    Strips st;
    {
        double from = -far;
        for (double c : seams) {
            st.x.emplace_back(from, c);
            from = c;
        }
        st.x.emplace_back(from, far);
    }
    const size_t ns = st.x.size();
    const auto strip_of = [&](double x) {
        return size_t(std::upper_bound(seams.begin(), seams.end(), x) - seams.begin());
    };
    st.walls.resize(ns);
    st.parts.resize(ns);
    // Each wall's base face split at the seams in its plane; each piece
    // swept through the wall.
    for (const auto& [face, face_base] : bases) {
        // Named again: the split below uses them in a lambda.
        const QString& f = face;
        const TopoDS_Face& base = face_base;
        const Frame& fr = sys.at(f);
        const double tb = t.at(f);
        TopoDS_Shape split = kernel_guard([&]() -> TopoDS_Shape {
            TopTools_ListOfShape tools;
            for (double c : seams) tools.Append(edge_line(bod(f, c - fr.o[0], -far, 0.0), bod(f, c - fr.o[0], far, 0.0)));
            BRepAlgoAPI_Splitter sp;
            TopTools_ListOfShape args;
            args.Append(base);
            sp.SetArguments(args);
            sp.SetTools(tools);
            sp.SetRunParallel(true);
            sp.Build();
            if (!sp.IsDone() || sp.HasErrors())
                throw BuildError(QStringLiteral("wall ") + f + QStringLiteral(": the face could not be split into strips"));
            return sp.Shape();
        });
        std::vector<std::vector<TopoDS_Shape>> per(ns);
        for (TopExp_Explorer ex(split, TopAbs_FACE); ex.More(); ex.Next()) {
            const Aabb b = aabb_of(ex.Current());
            per[strip_of((b.lo[0] + b.hi[0]) / 2)].push_back(prism(ex.Current(), fr.en * tb));
        }
        for (size_t k = 0; k < ns; ++k)
            if (!per[k].empty()) st.walls[k].insert_or_assign(f, compound_of(per[k]));
    }
    // The cutters that reach each strip.
    std::vector<std::vector<size_t>> near(ns);
    for (size_t c = 0; c < cutters.size(); ++c) {
        const Aabb& b = _cutter_boxes[c];
        if (!(b.lo[0] <= b.hi[0])) continue;
        for (size_t k = strip_of(b.lo[0] - 1e-5); k < ns && st.x[k].first <= b.hi[0] + 1e-5; ++k) near[k].push_back(c);
    }
    // Each strip cut on its own, side by side; per cutter the material it
    // takes, over all strips, tells whether it misses.
    const bool measure = cutters.size() <= 250;
    std::vector<std::vector<std::optional<double>>> taken(ns);
    run_tasks(ns, [&](size_t k) {
        std::vector<TopoDS_Shape> ws;
        for (const auto& [f, w] : st.walls[k]) ws.push_back(w);
        if (ws.empty()) return;
        const TopoDS_Shape piece = ws.size() == 1 ? ws[0] : fuse(ws);
        std::vector<TopoDS_Shape> cs;
        for (size_t c : near[k]) cs.push_back(cutters[c]);
        if (cs.empty()) {
            st.parts[k] = piece;
            return;
        }
        CutMeasure cm = cut_measured(piece, cs, measure);
        if (measure)
            for (size_t q = 0; q < cs.size(); ++q)
                if (!cm.common[q]) {
                    try {
                        cm.common[q] = volume(common(piece, cs[q]));
                    } catch (const BuildError&) {
                        // A cutter that cannot be measured is not reported.
                    }
                }
        st.parts[k] = cm.shape;
        taken[k] = std::move(cm.common);
    });
    QStringList misses;
    if (measure) {
        std::vector<std::optional<double>> sum(cutters.size());
        std::vector<char> unknown(cutters.size(), 0);
        for (size_t k = 0; k < ns; ++k)
            for (size_t q = 0; q < taken[k].size(); ++q) {
                const size_t c = near[k][q];
                if (!taken[k][q]) unknown[c] = 1;
                else sum[c] = sum[c].value_or(0.0) + *taken[k][q];
            }
        for (size_t c = 0; c < cutters.size(); ++c)
            if (!unknown[c] && sum[c].value_or(0.0) < 1e-3) misses.append(labels[qsizetype(c)]);
    }
    std::vector<TopoDS_Shape> parts;
    double v_parts = 0.0;
    for (const TopoDS_Shape& p : st.parts)
        if (!p.IsNull()) {
            parts.push_back(p);
            v_parts += volume(p);
        }
    if (parts.empty()) throw BuildError(std::string("empty solid after building the walls"));
    const TopoDS_Shape joined = unify_keeping(glued(parts), seams);
    // The joints add and lose nothing.
    const double v_joined = volume(joined);
    if (!(std::abs(v_joined - v_parts) <= 1e-6 * std::max(std::abs(v_parts), 1.0)))
        throw BuildError(QStringLiteral("the strips of the plate did not join (%1 mm3 of %2 mm3)")
                             .arg(base::py::qfmt_f(v_joined, 3), base::py::qfmt_f(v_parts, 3)));
    _strips = std::move(st);
    return {joined, misses};
}

Fidelity SolidBuilder::_strip_fidelity(const Strips& st) {
    constexpr double big = 100000.0;
    std::vector<QString> keys;
    for (const auto& [f, w] : _walls) keys.push_back(f);
    const size_t ns = st.x.size(), nw = keys.size();
    // Per wall and strip: the wall's piece valid by itself, the slab at mid
    // thickness over the strip, the piece in it minus the cutters that reach
    // it (expected), and the strip's finished part in that (actual). A plate
    // of one wall takes the whole slab from the part, as fidelity() does: the
    // material the part has there, also any beyond the wall's outline, and
    // no boolean of the wall's side faces laid onto the part's coincident
    // ones (the costliest kind).
    std::vector<char> invalid(nw, 0), seen(nw, 0);
    std::vector<double> exp(nw * ns, 0.0), act(nw * ns, 0.0);
    std::vector<TopoDS_Shape> slabs(nw * ns);
    const bool one_wall = nw == 1;
    const auto measure = [&](size_t j) {
        const size_t i = j / ns, k = j % ns;
        const QString& f = keys[i];
        const TopoDS_Shape* piece = st.walls[k].get(f);
        if (!piece) return;
        seen[i] = 1;
        if (!is_valid(*piece)) {
            invalid[i] = 1;
            return;
        }
        const Frame& fr = sys.at(f);
        const double ta = t.at(f) / 2 - 0.025;
        const double xa = k == 0 ? -big : st.x[k].first - fr.o[0], xb = k + 1 == ns ? big : st.x[k].second - fr.o[0];
        const Vec3 c[] = {bod(f, xa, -big, ta), bod(f, xb, -big, ta), bod(f, xb, big, ta), bod(f, xa, big, ta)};
        std::vector<TopoDS_Edge> edges;
        for (size_t e = 0; e < 4; ++e) edges.push_back(edge_line(c[e], c[(e + 1) % 4]));
        slabs[j] = prism(face_of(wire_of(edges)), fr.en * 0.05);
        const TopoDS_Shape sw = common_shared(slabs[j], *piece);
        const Aabb eb = aabb_of(sw);
        std::vector<TopoDS_Shape> near;
        for (size_t q = 0; q < _cutters.size(); ++q)
            if (overlaps(eb, _cutter_boxes[q])) near.push_back(_cutters[q]);
        exp[j] = volume(near.empty() ? sw : cut_shared(sw, near));
        if (!st.parts[k].IsNull()) act[j] = volume(common_shared(one_wall ? slabs[j] : sw, st.parts[k]));
    };
    run_tasks(nw * ns, measure, FIDELITY_STRIPS_AT_ONCE);
    Fidelity out;
    for (size_t i = 0; i < nw; ++i) {
        if (invalid[i] || !seen[i]) {
            if (!out.skipped) out.skipped = QStringList{};
            out.skipped->append(keys[i]);
            continue;
        }
        double e = 0.0, a = 0.0;
        for (size_t k = 0; k < ns; ++k) {
            e += exp[i * ns + k];
            a += act[i * ns + k];
        }
        if (e > 1e-6 && std::abs(a - e) > 0.02 * e) {
            std::vector<double> whole(ns, 0.0);
            run_tasks(ns, [&](size_t k) {
                const TopoDS_Shape& slab = slabs[i * ns + k];
                if (!slab.IsNull() && !st.parts[k].IsNull()) whole[k] = volume(common_shared(slab, st.parts[k]));
            });
            double a2 = 0.0;
            for (double v : whole) a2 += v;
            if (std::abs(a2 - e) < std::abs(a - e)) a = a2;
        }
        out.pairs.insert_or_assign(keys[i], {e, a});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Fidelity self-check

SlabProbes SolidBuilder::_slab_probes(const base::OrderedMap<QString, TopoDS_Shape>& walls,
                                      const std::optional<TopoDS_Shape>& prof,
                                      const std::vector<TopoDS_Shape>& cutters, const std::vector<Aabb>& boxes,
                                      std::span<const nc1::interpreter::HoleMap* const> plain, bool serial) const {
    constexpr double big = 100000.0;
    std::vector<QString> keys;
    std::vector<TopoDS_Shape> ws;
    for (const auto& [f, w] : walls) {
        keys.push_back(f);
        ws.push_back(w);
    }
    // Per wall: the slab at mid thickness, the wall in it,
    // what the profile keeps of that, minus the cutters that reach it (a
    // cutter whose box misses that piece cannot change it).
    std::vector<char> valid(ws.size(), 0);
    std::vector<SlabProbe> probe(ws.size());
    const auto measure = [&](size_t i) {
        const std::optional<TopoDS_Shape> wall = checked_wall(ws[i]);
        if (!wall) return;
        valid[i] = 1;
        const QString& f = keys[i];
        const Vec3 en = sys.at(f).en;
        const double ta = t.at(f) / 2 - 0.025;
        const Vec3 c[] = {bod(f, -big, -big, ta), bod(f, big, -big, ta), bod(f, big, big, ta), bod(f, -big, big, ta)};
        std::vector<TopoDS_Edge> edges;
        for (size_t k = 0; k < 4; ++k) edges.push_back(edge_line(c[k], c[(k + 1) % 4]));
        SlabProbe& p = probe[i];
        p.f = f;
        p.slab = prism(face_of(wire_of(edges)), en * 0.05);
        p.sw = common_shared(p.slab, *wall);
        const TopoDS_Shape exp = prof ? common_shared(p.sw, *prof) : p.sw;
        const Aabb eb = aabb_of(exp);
        std::vector<size_t> near;
        for (size_t k = 0; k < cutters.size(); ++k)
            if (overlaps(eb, boxes[k])) near.push_back(k);
        const PlainTaken pt = _plain_in_slab(f, exp, ta + 0.025, near, boxes, plain);
        std::vector<TopoDS_Shape> tools;
        for (size_t k : near) {
            if (pt.taken.count(k)) continue;
            tools.push_back(cutters[k].IsNull() ? cutter_hole(*plain[k]) : cutters[k]);
        }
        p.expected = volume(tools.empty() ? exp : cut_shared(exp, tools)) - pt.area * 0.05;
    };
    if (serial) {
        for (size_t i = 0; i < ws.size(); ++i) kernel_guard([&] { measure(i); });
    } else {
        run_tasks(ws.size(), measure);
    }
    SlabProbes out;
    for (size_t i = 0; i < ws.size(); ++i) {
        if (valid[i]) {
            out.probes.push_back(std::move(probe[i]));
            continue;
        }
        if (!out.skipped) out.skipped = QStringList{};
        out.skipped->append(keys[i]);
    }
    return out;
}

PlainTaken SolidBuilder::_plain_in_slab(const QString& f, const TopoDS_Shape& piece, double tm,
                                        const std::vector<size_t>& near, const std::vector<Aabb>& boxes,
                                        std::span<const nc1::interpreter::HoleMap* const> plain) const {
    PlainTaken out;
    const QString bf = nc1::interpreter::base_face(f);
    std::vector<size_t> cand, others;
    for (size_t k : near) (k < plain.size() && plain[k] && plain[k]->f == bf ? cand : others).push_back(k);
    if (cand.empty()) return out;
    // Clear of each other (touching counts) and of the other cutters' boxes.
    std::vector<nc1::interpreter::HoleMap> hs;
    hs.reserve(cand.size());
    for (size_t k : cand) hs.push_back(*plain[k]);
    const nc1::interpreter::HoleOverlaps ov = nc1::interpreter::overlapping_holes(hs, cand.size() * 4, -1e-6);
    if (ov.capped) return out;
    std::vector<char> skip(cand.size(), 0);
    for (const auto& [i, j] : ov.pairs) skip[i] = skip[j] = 1;
    for (size_t i = 0; i < cand.size(); ++i)
        for (size_t k : others)
            if (overlaps(boxes[cand[i]], boxes[k])) {
                skip[i] = 1;
                break;
            }
    // Inside the piece, farther from its sides (every face but the slab's
    // two planes) than the hole's radius.
    const Vec3 en = sys.at(f).en;
    BRep_Builder bb;
    TopoDS_Compound sides;
    bb.MakeCompound(sides);
    bool any_side = false;
    for (TopExp_Explorer ex(piece, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face& face = TopoDS::Face(ex.Current());
        BRepAdaptor_Surface sf(face, false);
        if (sf.GetType() == GeomAbs_Plane) {
            const gp_Dir n = sf.Plane().Axis().Direction();
            if (std::abs(std::abs(n.X() * en[0] + n.Y() * en[1] + n.Z() * en[2]) - 1.0) < 1e-9) continue;
        }
        bb.Add(sides, face);
        any_side = true;
    }
    if (!any_side) return out;
    std::vector<TopoDS_Solid> solids = solids_of(piece);
    std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> inside;
    for (const TopoDS_Solid& so : solids) inside.push_back(std::make_unique<BRepClass3d_SolidClassifier>(so));
    for (size_t i = 0; i < cand.size(); ++i) {
        if (skip[i]) continue;
        const nc1::interpreter::HoleMap& h = *plain[cand[i]];
        const double R = h.d / 2, dl = std::hypot(h.dx, h.dy);
        const Vec3 a = bod(f, h.x, h.y, tm), z = bod(f, h.x + h.dx, h.y + h.dy, tm);
        bool in = false;
        for (auto& c : inside) {
            c->Perform(P(a), 1e-7);
            if (c->State() == TopAbs_IN) {
                in = true;
                break;
            }
        }
        if (!in) continue;
        const TopoDS_Shape probe = dl < 1e-06 ? TopoDS_Shape(BRepBuilderAPI_MakeVertex(P(a)).Vertex()) : TopoDS_Shape(edge_line(a, z));
        BRepExtrema_DistShapeShape dss(probe, sides);
        if (!dss.IsDone() || !(dss.Value() >= R + 1e-3)) continue;
        out.taken.insert(cand[i]);
        out.area += std::numbers::pi * R * R + (dl < 1e-06 ? 0.0 : 2 * R * dl);
    }
    return out;
}

Fidelity SolidBuilder::fidelity(const TopoDS_Shape& solid) {
    // Expected: each wall's slab in the profile minus the cutters, measured
    // beside the subtraction when build() was asked to; actual: the wall's
    // slab in the finished solid. Every measure is a boolean of its own, so
    // the walls run side by side.
    if (_strips) return _strip_fidelity(*_strips);
    SlabProbes sp = _ahead.valid() ? _ahead.get() : _slab_probes(_walls, _prof, _cutters, _cutter_boxes, _plain);
    const size_t n = sp.probes.size();
    std::vector<double> actual(n, 0.0);
    // A part of one wall and no profile lies in that wall: its slab takes
    // the same material from the solid as the wall in the slab does, without
    // laying the wall's side faces onto the solid's (a boolean of coincident
    // faces, whose time grows with the square of the outline's edges). Taken
    // for a wall of many faces; a small one is measured as always.
    const bool one_wall = !_prof && _walls.size() == 1 && n == 1 && count_faces(sp.probes[0].sw, MANY_FACES) >= MANY_FACES;
    run_tasks(n, [&](size_t i) {
        actual[i] = volume(common_shared(one_wall ? sp.probes[i].slab : sp.probes[i].sw, solid));
    });
    Fidelity out;
    out.skipped = std::move(sp.skipped);
    for (size_t i = 0; i < n; ++i) {
        const SlabProbe& p = sp.probes[i];
        const double e = p.expected;
        double a = actual[i];
        if (e > 1e-6 && std::abs(a - e) > 0.02 * e) {
            const double a2 = volume(common_shared(p.slab, solid));
            if (std::abs(a2 - e) < std::abs(a - e)) a = a2;
        }
        out.pairs.insert_or_assign(p.f, {e, a});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Section area

std::optional<double> SolidBuilder::section_area() const {
    if (code == QLatin1String("RO")) {
        const double D = s.h, tt = s.tw;
        return std::numbers::pi / 4 * (D * D - (D - 2 * tt) * (D - 2 * tt));
    }
    const std::optional<TopoDS_Shape> prof = profile();
    if (!prof) return std::nullopt;
    return volume(*prof) / (x1 - x0);
}

// ---------------------------------------------------------------------------
// Section prism of a special section

Built _build_section_prism(const nc1::interpreter::SolidSpec& spec) {
    const double L = spec.L;
    std::vector<TopoDS_Shape> outer, inner;
    for (const nc1::interpreter::SectionLoop& loop : spec.section) {
        std::vector<std::array<double, 3>> pts = loop.points;
        const size_t n = pts.size();
        std::vector<XY> yz;
        for (const auto& p : pts) yz.push_back({p[0], p[1]});
        if (poly_area(std::span<const XY>(yz)) < 0) {
            std::vector<std::array<double, 3>> rev(n);
            for (size_t i = 0; i < n; ++i) {
                const auto& a = pts[n - 1 - i];
                const auto& b = pts[(2 * n - 2 - i) % n];
                rev[i] = {a[0], a[1], -b[2]};
            }
            pts = std::move(rev);
        }
        std::vector<TopoDS_Edge> edges;
        for (const Edge2D& e : edges_2d(pts)) {
            const Vec3 A = vec3(0.0, e.start.x, e.start.y), Z = vec3(0.0, e.end.x, e.end.y);
            if (e.type == 'L' || !e.circle) {
                edges.push_back(edge_line(A, Z));
            } else {
                const XY m = _arc_mid(e.start, e.end, *e.circle);
                edges.push_back(edge_arc(A, vec3(0.0, m.x, m.y), Z));
            }
        }
        TopoDS_Shape pr = prism(face_of(wire_of(edges)), vec3(L, 0.0, 0.0));
        (loop.sign == 1 ? outer : inner).push_back(pr);
    }
    if (outer.empty()) throw BuildError(std::string("SO profile: no outer loop in the PR block"));
    TopoDS_Shape shape = fuse(outer);
    if (!inner.empty()) shape = cut(shape, inner);
    shape = unify(shape);
    const double expected = spec.section_area * L;
    const double actual = volume(shape);
    if (!(std::abs(actual - expected) <= 1e-4 * expected))
        throw BuildError(QStringLiteral("SO prism volume ") + base::py::qfmt_f(actual, 1) +
                         QStringLiteral(" differs from section area x length ") + base::py::qfmt_f(expected, 1));
    Built out;
    out.info.cutters = 0;
    out.info.tube_check = std::make_pair(expected, actual);
    if (!spec.holes.empty()) {
        const SoDrilled dr = _drill_section_prism(shape, spec.holes);
        shape = dr.shape;
        out.info.cutters = dr.cutters;
        out.info.missed_cutters = dr.missed;
    }
    out.shape = shape;
    return out;
}

SoDrilled _drill_section_prism(const TopoDS_Shape& prism_shape, std::span<const nc1::interpreter::SpecHole> holes) {
    // The faces of the section: the planes of its box, seen from outside
    // as on a hollow section (v from the lowest y, h from the highest, o
    // from the top, u from the bottom), each with the face's y axis.
    const Aabb box = aabb_of(prism_shape);
    struct SoFace {
        Vec3 o, es, en;
    };
    const double ylo = box.lo[1], yhi = box.hi[1], zlo = box.lo[2], zhi = box.hi[2];
    const auto face_of_letter = [&](const QString& f) -> std::optional<SoFace> {
        if (f == kBuildV) return SoFace{vec3(0, ylo, zlo), vec3(0, 0, 1), vec3(0, 1, 0)};
        if (f == kBuildH) return SoFace{vec3(0, yhi, zlo), vec3(0, 0, 1), vec3(0, -1, 0)};
        if (f == kBuildO) return SoFace{vec3(0, yhi, zhi), vec3(0, -1, 0), vec3(0, 0, -1)};
        if (f == kBuildU) return SoFace{vec3(0, yhi, zlo), vec3(0, -1, 0), vec3(0, 0, 1)};
        return std::nullopt;
    };
    const double across = (box.hi - box.lo).norm() + 2.0;
    SoDrilled out;
    out.shape = prism_shape;
    BRepClass3d_SolidClassifier inside(prism_shape);
    IntCurvesFace_ShapeIntersector meet;
    meet.Load(prism_shape, 1e-7);
    std::vector<TopoDS_Shape> cutters;
    QStringList labels;
    for (const nc1::interpreter::SpecHole& h : holes) {
        const std::optional<SoFace> fr = face_of_letter(h.f);
        if (!fr) continue;
        const QString label = QStringLiteral("BO ") + h.f + QStringLiteral(" x=") + base::py::qfmt_g(h.x) + QStringLiteral(" y=") +
                              base::py::qfmt_g(h.y) + QStringLiteral(" d=") + base::py::qfmt_g(h.d);
        // The first wall along the hole's axis from the face: from the
        // first entry into the material to the next exit.
        const Vec3 a0 = fr->o + vec3(h.x, 0, 0) + fr->es * h.y;
        meet.Perform(gp_Lin(P(a0), build_dir_of(fr->en)), -1.0, across);
        std::vector<double> w;
        if (meet.IsDone())
            for (int k = 1; k <= meet.NbPnt(); ++k) w.push_back(meet.WParameter(k));
        std::sort(w.begin(), w.end());
        std::optional<std::pair<double, double>> wall;
        double next = INFINITY;
        for (size_t k = 0; k + 1 < w.size(); ++k) {
            if (w[k + 1] - w[k] < 1e-6) continue;
            inside.Perform(P(a0 + fr->en * ((w[k] + w[k + 1]) / 2)), 1e-7);
            if (inside.State() != TopAbs_IN) continue;
            if (!wall) {
                wall = std::make_pair(w[k], w[k + 1]);
                continue;
            }
            next = w[k];
            break;
        }
        if (!wall) {
            out.missed.append(label);
            continue;
        }
        const double ta = std::min(-1.0, wall->first - 1.0);
        const double tb = std::isfinite(next) ? (wall->second + next) / 2 : wall->second + 1.0;
        const double R = h.d / 2, dl = std::hypot(h.dx, h.dy);
        const Vec3 base = a0 + fr->en * ta;
        if (dl < 1e-06) {
            cutters.push_back(kernel_guard([&] {
                return TopoDS_Shape(BRepPrimAPI_MakeCylinder(gp_Ax2(P(base), build_dir_of(fr->en)), R, tb - ta).Shape());
            }));
        } else {
            const double ux = h.dx / dl, uy = h.dy / dl, nx = -uy, ny = ux;
            const auto Q = [&](double x, double y) { return fr->o + vec3(x, 0, 0) + fr->es * y + fr->en * ta; };
            const double x1 = h.x, y1 = h.y, x2 = h.x + h.dx, y2 = h.y + h.dy;
            const TopoDS_Edge edges[] = {
                edge_line(Q(x1 + nx * R, y1 + ny * R), Q(x2 + nx * R, y2 + ny * R)),
                edge_arc(Q(x2 + nx * R, y2 + ny * R), Q(x2 + ux * R, y2 + uy * R), Q(x2 - nx * R, y2 - ny * R)),
                edge_line(Q(x2 - nx * R, y2 - ny * R), Q(x1 - nx * R, y1 - ny * R)),
                edge_arc(Q(x1 - nx * R, y1 - ny * R), Q(x1 - ux * R, y1 - uy * R), Q(x1 + nx * R, y1 + ny * R)),
            };
            cutters.push_back(prism(face_of(wire_of(edges)), fr->en * (tb - ta)));
        }
        labels.append(label);
    }
    out.cutters = int(cutters.size());
    if (!cutters.empty()) out.shape = unify(cut(prism_shape, cutters));
    return out;
}

// ---------------------------------------------------------------------------
// Entry

namespace {

// What the fidelity check gives: its pairs and skipped walls, or the
// printable form of its failure.
struct CheckOutcome {
    Fidelity fd{};
    std::optional<QString> error{};
};

// The note of a finished shape that the solid-level check failed and
// ShapeFix repaired.
const QString kHealedNote = QStringLiteral(
    "NOTE: the finished shape failed the solid-level check; ShapeFix repaired it (volume and number of solids "
    "unchanged)");

CheckOutcome run_fidelity(SolidBuilder& sb, const TopoDS_Shape& shape) {
    // Whatever fails inside the check ends in the error; the shape is
    // returned as built.
    CheckOutcome out;
    try {
        out.fd = sb.fidelity(shape);
    } catch (const base::Error& e) {
        out.error = printable(e.type_name(), e.reason());
    } catch (const Standard_Failure& e) {
        const KernelError ke(e);
        out.error = printable(ke.type_name(), ke.reason());
    } catch (const std::exception& e) {
        out.error = printable("Exception", QString::fromUtf8(e.what()));
    }
    return out;
}

}  // namespace

Built _build_checked(SolidBuilder& sb, bool check, const FinishedHook& finished) {
    const bool checked = check && sb.code != QLatin1String("RO") && !sb.s.bend_plate;
    sb._measure_ahead = checked;
    Built out = sb.build();
    // The finished shape nearly always passes the solid-level check and
    // stays as it is: the fidelity check measures it while that check runs,
    // and measures again only a repaired shape. Both only read the shape; so
    // does the caller's use of the final shape, which starts as soon as that
    // shape is known.
    const TopoDS_Shape built = out.shape;
    const auto hand_on = [&built, &finished] {
        try {
            finished(built);
        } catch (...) {
            // The caller's own work; it finds nothing done and does it.
        }
    };
    if (one_at_a_time(built)) {
        // A shape of many faces: the caller's work, the solid-level check
        // and the fidelity check one after another, each alone with the
        // memory it needs.
        release_free_memory();
        if (finished) hand_on();
        release_free_memory();
        const Healed hl = heal(built);
        release_free_memory();
        out.shape = hl.shape;
        out.info.valid = hl.valid;
        if (hl.healed) out.info.notes.append(kHealedNote);
        out.info.fidelity.clear();
        if (checked) {
            CheckOutcome co = run_fidelity(sb, out.shape);
            release_free_memory();
            if (co.error) {
                out.info.fidelity_error = co.error;
            } else {
                out.info.fidelity = std::move(co.fd.pairs);
                out.info.fidelity_skipped = co.fd.skipped.value_or(QStringList{});
            }
        }
        return out;
    }
    std::future<void> handed;
    if (finished) {
        try {
            handed = std::async(std::launch::async, hand_on);
        } catch (const std::system_error&) {
            hand_on();
        }
    }
    // Beside the caller's work on the shape (its file written and read
    // back, the longer chain that the conversion waits for), the two checks
    // run on threads of their own that give way to that work where the
    // cores are all busy: the checks take less time than that chain, and
    // the build returns only with both of them done.
    const bool beside = handed.valid();
    std::future<Healed> healing;
    if (checked) {
        try {
            healing = std::async(std::launch::async, [&built, beside] {
                if (beside) yield_to_others();
                return heal(built);
            });
        } catch (const std::system_error&) {
            // No thread to spare: one after the other.
        }
    }
    std::optional<CheckOutcome> early;
    if (healing.valid()) {
        std::future<CheckOutcome> checking;
        if (beside) {
            try {
                checking = std::async(std::launch::async, [&sb, &built] {
                    yield_to_others();
                    return run_fidelity(sb, built);
                });
            } catch (const std::system_error&) {
                // Measured on this thread.
            }
        }
        early = checking.valid() ? checking.get() : run_fidelity(sb, built);
    }
    const Healed hl = healing.valid() ? healing.get() : heal(built);
    out.shape = hl.shape;
    out.info.valid = hl.valid;
    if (hl.healed) out.info.notes.append(kHealedNote);
    out.info.fidelity.clear();
    if (checked) {
        CheckOutcome co = early && !hl.healed ? std::move(*early) : run_fidelity(sb, out.shape);
        if (co.error) {
            out.info.fidelity_error = co.error;
        } else {
            out.info.fidelity = std::move(co.fd.pairs);
            out.info.fidelity_skipped = co.fd.skipped.value_or(QStringList{});
        }
    }
    if (handed.valid()) handed.wait();
    return out;
}

Built build_solid(nc1::interpreter::SolidSpec& spec, bool check, const FinishedHook& finished) {
    return kernel_guard([&]() -> Built {
        if (spec.code == QLatin1String("SO")) {
            Built out = _build_section_prism(spec);
            out.info.fidelity.clear();
            return out;
        }
        SolidBuilder sb(spec);
        return _build_checked(sb, check, finished);
    });
}

}  // namespace nc1::solid
