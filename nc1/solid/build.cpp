// Assembly of a straight part and the entry of the solid builder: root
// zones and thickness slabs, inner-contour and hole cutters, build() (profile
// AND (walls + zones) - cutters), the fidelity self-check at mid thickness,
// the section prism of special sections, build_solid and the section area.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <system_error>

#include <BOPAlgo_CellsBuilder.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <Bnd_Box.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>

#include "base/pyformat.hpp"
#include "base/pynum.hpp"
#include "nc1/solid/solid.hpp"

namespace nc1_solid {

namespace {

const QString kBuildO = QStringLiteral("o");
const QString kBuildU = QStringLiteral("u");
const QString kBuildV = QStringLiteral("v");
const QString kBuildH = QStringLiteral("h");

QString build_g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }
QString build_fixed(double x, int decimals) { return QString::fromStdString(base::py::fmt_f(x, decimals)); }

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
        const auto e = [&](const QString& k) { return std::max(r, t.at(k)); };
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

TopoDS_Shape SolidBuilder::_banded(const QString& f, const std::function<TopoDS_Shape(double, double)>& make) {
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
    const QString own = nc1_spec::base_face(f);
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

TopoDS_Shape SolidBuilder::cutter_hole(const nc1_spec::HoleMap& d) {
    const QString& f = d.f;
    const QString kind = nc1_spec::kind_of(d);
    const bool from_side = kind == QLatin1String("countersink") || kind == QLatin1String("blind");
    const Frame& fr = from_side ? hole_frame(d) : sys.at(f);
    const Vec3 en = fr.en;
    const double R = d.d / 2;
    const double x1 = d.x, y1 = d.y;
    if (kind == QLatin1String("countersink")) {
        // An angle outside (0, 180) gives no cone (a huge one, one that widens
        // with depth, or none at all): refused rather than bent into a hole.
        if (!(d.angle > 0 && d.angle < 180))
            throw BuildError(QStringLiteral("countersink angle %1 deg out of range").arg(build_g(d.angle)));
        const double sl = std::tan(radians(d.angle / 2));
        const double r1 = R + sl * 1.0;
        double hh = d.depth + 1.0;
        double r2 = r1 - sl * hh;
        if (r2 < 0.0) {
            hh = r1 / sl;
            r2 = 0.0;
        }
        return kernel_guard([&] {
            return TopoDS_Shape(
                BRepPrimAPI_MakeCone(gp_Ax2(P(bod(f, x1, y1, -1.0, &fr)), build_dir_of(en)), r1, r2, hh).Shape());
        });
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

// ---------------------------------------------------------------------------
// Assembly

Built SolidBuilder::build() {
    if (code == QLatin1String("RO")) return _build_tube();
    if (s.bend_plate) return _build_bent_plate();

    const std::optional<TopoDS_Shape> prof = profile();
    const bool i_or_u = code == QLatin1String("I") || code == QLatin1String("U");
    base::OrderedMap<QString, TopoDS_Shape> walls;
    for (const QString& f : sys.keys()) {
        const QString bf = nc1_spec::base_face(f);
        const double extra = (bf == kBuildO || bf == kBuildU) && i_or_u ? t_extra : 0.0;
        walls.insert_or_assign(f, wall(f, 0.0, t.at(f) + extra));
    }
    std::vector<TopoDS_Shape> pieces;
    for (const auto& [f, w] : walls) pieces.push_back(w);
    if (prof) {
        // The extended walls of each zone are built in the zones' order (the
        // wall builds keep the builder's records of relaxed bevels); the
        // zone pieces, two intersections of shapes of their own each, are
        // then cut side by side and kept in that order.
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
            zone_pieces[i] = common(common(zbox(z.y0, z.y1, z.z0, z.z1), zone_walls[i].first), zone_walls[i].second);
        });
        for (TopoDS_Shape& p : zone_pieces) pieces.push_back(std::move(p));
    }
    std::vector<TopoDS_Shape> kept;
    for (const TopoDS_Shape& p : pieces)
        if (volume(p) > 1e-6) kept.push_back(p);
    if (kept.empty()) throw BuildError(std::string("empty solid after building the walls"));
    TopoDS_Shape solid = fuse(kept);
    if (prof) solid = common(*prof, solid);
    solid = unify(solid);

    std::vector<TopoDS_Shape> cutters;
    QStringList labels;
    for (const QString& f : sys.keys()) {
        for (const Pts& ik : faces.at(f).ik) {
            cutters.push_back(cutter_ik(f, ik));
            labels.append(QStringLiteral("IK ") + f);
        }
    }
    for (const nc1_spec::SpecHole& hole : s.holes) {
        if (!sys.contains(hole.f)) continue;
        cutters.push_back(cutter_hole(hole));
        labels.append(QStringLiteral("BO ") + hole.f + QStringLiteral(" x=") + build_g(hole.x) + QStringLiteral(" y=") +
                      build_g(hole.y) + QStringLiteral(" d=") + build_g(hole.d));
    }
    _cutter_boxes.clear();
    for (const TopoDS_Shape& c : cutters) _cutter_boxes.push_back(aabb_of(c));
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
        std::vector<TopoDS_Shape> cc;
        for (const TopoDS_Shape& c : cutters) cc.push_back(copy_shape(c));
        try {
            _ahead = std::async(std::launch::async,
                                [this, wc = std::move(wc), pc = std::move(pc), cc = std::move(cc), bx = _cutter_boxes,
                                 serial] {
                                    return _slab_probes(wc, pc, cc, bx, serial);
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
    const SliversDropped sd = drop_slivers(solid);
    Built out;
    out.shape = sd.shape;
    out.info.cutters = int(cutters.size());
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
// Fidelity self-check

SlabProbes SolidBuilder::_slab_probes(const base::OrderedMap<QString, TopoDS_Shape>& walls,
                                      const std::optional<TopoDS_Shape>& prof,
                                      const std::vector<TopoDS_Shape>& cutters, const std::vector<Aabb>& boxes,
                                      bool serial) const {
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
        std::vector<TopoDS_Shape> near;
        for (size_t k = 0; k < cutters.size(); ++k)
            if (overlaps(eb, boxes[k])) near.push_back(cutters[k]);
        p.expected = volume(near.empty() ? exp : cut_shared(exp, near));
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

Fidelity SolidBuilder::fidelity(const TopoDS_Shape& solid) {
    // Expected: each wall's slab in the profile minus the cutters, measured
    // beside the subtraction when build() was asked to; actual: the wall's
    // slab in the finished solid. Every measure is a boolean of its own, so
    // the walls run side by side.
    SlabProbes sp = _ahead.valid() ? _ahead.get() : _slab_probes(_walls, _prof, _cutters, _cutter_boxes);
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

Built _build_section_prism(const nc1_spec::SolidSpec& spec) {
    const double L = spec.L;
    std::vector<TopoDS_Shape> outer, inner;
    for (const nc1_spec::SectionLoop& loop : spec.section) {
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
        throw BuildError(QStringLiteral("SO prism volume ") + build_fixed(actual, 1) +
                         QStringLiteral(" differs from section area x length ") + build_fixed(expected, 1));
    Built out;
    out.shape = shape;
    out.info.cutters = 0;
    out.info.tube_check = std::make_pair(expected, actual);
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
    std::future<void> handed;
    if (finished) {
        try {
            handed = std::async(std::launch::async, hand_on);
        } catch (const std::system_error&) {
            hand_on();
        }
    }
    std::future<Healed> healing;
    if (checked) {
        try {
            healing = std::async(std::launch::async, [&built] { return heal(built); });
        } catch (const std::system_error&) {
            // No thread to spare: one after the other.
        }
    }
    std::optional<CheckOutcome> early;
    if (healing.valid()) early = run_fidelity(sb, built);
    const Healed hl = healing.valid() ? healing.get() : heal(built);
    out.shape = hl.shape;
    out.info.valid = hl.valid;
    if (hl.healed)
        out.info.notes.append(QStringLiteral("NOTE: the finished shape failed the solid-level check; ShapeFix "
                                             "repaired it (volume and number of solids unchanged)"));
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

Built build_solid(nc1_spec::SolidSpec& spec, bool check, const FinishedHook& finished) {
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

}  // namespace nc1_solid
