// SolidBuilder set-up: face frames, thicknesses, wall depth ranges, cutter
// bands, pieces, absent faces and the x range; the hole frame, the wall
// union, the section prism and the cross-section profile.

#include <algorithm>
#include <cmath>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

const QString kSetupV = QStringLiteral("v");
const QString kSetupO = QStringLiteral("o");
const QString kSetupU = QStringLiteral("u");
const QString kSetupH = QStringLiteral("h");

const Vec3 kEy{0.0, 1.0, 0.0};
const Vec3 kEz{0.0, 0.0, 1.0};

}  // namespace

bool single_wall(const QString& code) {
    return code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L") ||
           code == QLatin1String("B") || code == QLatin1String("T");
}

SolidBuilder::SolidBuilder(nc1::interpreter::SolidSpec& spec)
    : s(spec),
      code(spec.code),
      L(spec.L),
      h(spec.h),
      b(spec.b),
      tf(spec.tf),
      tw(spec.tw),
      r(nc1::interpreter::r_of(spec)),
      slope(nc1::interpreter::slope_of(spec)),
      r2(nc1::interpreter::r2_of(spec)),
      tf_ref(spec.tf_ref),
      faces(spec.faces) {
    std::tie(t_root, t_toe) = _flange_pair();
    t_extra = std::max(0.0, t_root - tf);

    for (const auto& [k, f] : faces) t.insert_or_assign(k, f.t);

    // Face frames of the code, in this key order.
    if (code == QLatin1String("I") || code == QLatin1String("T")) {
        sys.insert_or_assign(kSetupV, Frame{vec3(0, -tw / 2, 0), kEz, kEy});
        sys.insert_or_assign(kSetupO, Frame{vec3(0, b / 2, h), -kEy, -kEz});
        if (code == QLatin1String("I")) sys.insert_or_assign(kSetupU, Frame{vec3(0, b / 2, 0), -kEy, kEz});
    } else if (code == QLatin1String("U")) {
        sys.insert_or_assign(kSetupV, Frame{vec3(0, b / 2 - tw, 0), kEz, kEy});
        sys.insert_or_assign(kSetupO, Frame{vec3(0, b / 2, h), -kEy, -kEz});
        sys.insert_or_assign(kSetupU, Frame{vec3(0, b / 2, 0), -kEy, kEz});
    } else if (code == QLatin1String("L")) {
        sys.insert_or_assign(kSetupV, Frame{vec3(0, b / 2 - t.at(kSetupV), 0), kEz, kEy});
        sys.insert_or_assign(kSetupU, Frame{vec3(0, b / 2, 0), -kEy, kEz});
    } else if (code == QLatin1String("M")) {
        sys.insert_or_assign(kSetupV, Frame{vec3(0, -b / 2, 0), kEz, kEy});
        sys.insert_or_assign(kSetupH, Frame{vec3(0, b / 2, 0), kEz, -kEy});
        sys.insert_or_assign(kSetupO, Frame{vec3(0, b / 2, h), -kEy, -kEz});
        sys.insert_or_assign(kSetupU, Frame{vec3(0, b / 2, 0), -kEy, kEz});
    } else if (code == QLatin1String("B")) {
        sys.insert_or_assign(kSetupV, Frame{vec3(0, -b / 2, 0), kEz, kEy});
    }

    // The single wall seen from its back.
    if (single_wall(code)) {
        vframe = nc1::interpreter::frame_of(faces.at(kSetupV));
        const bool centred = code == QLatin1String("I") || code == QLatin1String("T");
        const Frame hv{vec3(0, centred ? tw / 2 : b / 2, 0), kEz, -kEy};
        if (vframe == kSetupH) {
            alt_v = sys.at(kSetupV);
            sys.at(kSetupV) = hv;
        } else {
            alt_v = hv;
        }
    }

    // Wall depth ranges.
    const double x = t_extra;
    const auto tt = [&](const QString& f) { return t.at(f); };
    if (code == QLatin1String("I")) {
        ext.insert_or_assign(kSetupV, {-r, tt(kSetupV) + r});
        ext.insert_or_assign(kSetupO, {0.0, tt(kSetupO) + r + x});
        ext.insert_or_assign(kSetupU, {0.0, tt(kSetupU) + r + x});
    } else if (code == QLatin1String("T")) {
        ext.insert_or_assign(kSetupV, {-r, tt(kSetupV) + r});
        ext.insert_or_assign(kSetupO, {0.0, tt(kSetupO) + r});
    } else if (code == QLatin1String("U") || code == QLatin1String("L")) {
        if (vframe == kSetupV)
            ext.insert_or_assign(kSetupV, {-r, tt(kSetupV)});
        else
            ext.insert_or_assign(kSetupV, {0.0, tt(kSetupV) + r});
        if (code == QLatin1String("U")) {
            ext.insert_or_assign(kSetupO, {0.0, tt(kSetupO) + r + x});
            ext.insert_or_assign(kSetupU, {0.0, tt(kSetupU) + r + x});
        } else {
            ext.insert_or_assign(kSetupU, {0.0, tt(kSetupU) + r});
        }
    } else if (code == QLatin1String("M")) {
        // Deep enough for the outer arc and the bore's (see _zones).
        const double ri = bore_radius();
        for (const QString& f : {kSetupV, kSetupO, kSetupH, kSetupU})
            ext.insert_or_assign(f, {0.0, std::max(r, tt(f) + ri)});
    } else if (code == QLatin1String("B")) {
        ext.insert_or_assign(kSetupV, {0.0, tt(kSetupV)});
    }

    // Cutter bands.
    const bool banded = code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L") ||
                        code == QLatin1String("T");
    for (const auto& [f, range] : ext) {
        if (banded)
            rez.insert_or_assign(f, {range.first - 1.0, range.second + 1.0});
        else if (code == QLatin1String("M"))
            rez.insert_or_assign(f, {-1.0, tt(f) + 0.01});
        else
            rez.insert_or_assign(f, {-1.0, tt(f) + 1.0});
    }

    // Further pieces take the frame of their base face.
    for (const auto& [f, face] : faces) {
        const QString base = nc1::interpreter::base_face(f);
        if (base == f || !sys.contains(base)) continue;
        sys.insert_or_assign(f, sys.at(base));
        if (const auto* e = ext.get(base)) ext.insert_or_assign(f, *e);
        if (const auto* c = rez.get(base)) rez.insert_or_assign(f, *c);
    }

    // Absent faces have no frame (no wall, cutter or hole).
    for (const QString& a : s.absent) {
        if (!sys.contains(a)) continue;
        absent.insert(a);
        sys.erase(a);
    }

    if (code == QLatin1String("RO")) return;

    // x range: the contour extent and a margin that covers every bevel.
    bool any = false;
    double xmin = 0.0, xmax = 0.0, maxbev = 0.0, tmax = 0.0;
    for (const auto& [f, th] : t) tmax = std::max(tmax, th);
    for (const auto& [f, face] : faces) {
        for (const Pt& p : face.ak) maxbev = std::max(maxbev, std::abs(p.bev.angle()));
        // The extent of the outline itself: an arc may bulge beyond its end
        // rows (a round plate written as two half circles has both rows at
        // one x), and the range must hold the whole part.
        for (const XY& p : _flat_outline(face.ak)) {
            xmin = any ? std::min(xmin, p.x) : p.x;
            xmax = any ? std::max(xmax, p.x) : p.x;
            any = true;
        }
    }
    if (!any) throw base::ValueError(std::string("SolidSpec without any contour row"));
    double margin = 5.0 + tmax * std::tan(radians(std::min(maxbev, 80.0)));
    for (const auto& [f, face] : faces) {
        for (const Pt& p : face.ak) {
            if (!p.bev.facets || p.bev.facets->empty()) continue;
            for (const nc1::interpreter::Facet& fc : *p.bev.facets) {
                const double d = fc.angle > 0 ? fc.kink : t.at(f) - fc.kink;
                margin = std::max(margin, 5.0 + d * std::tan(radians(std::min(std::abs(fc.angle), 80.0))));
            }
        }
    }
    x0 = xmin - margin;
    x1 = xmax + margin;
    _planes();
}

std::pair<double, double> SolidBuilder::_flange_pair() const {
    const bool i_sec = code == QLatin1String("I");
    if (!(slope > 0) || !(i_sec || code == QLatin1String("U"))) return {tf, tf};
    const double w = (b - tw) / (i_sec ? 2.0 : 1.0);
    double ref = (!tf_ref || *tf_ref == 0.0) ? w / 2.0 : *tf_ref;
    ref = std::min(std::max(ref, 0.0), w);
    return {tf + slope * (w - ref), tf - slope * ref};
}

double SolidBuilder::toe_radius(double t_tip) const { return r2 > 0 ? std::min(r2, 0.9 * t_tip) : 0.0; }

double SolidBuilder::bore_radius() const {
    // The bore's corners as the section has them: a hot-finished hollow
    // section (EN 10210-2) has an outer corner of 1.5 t and an inner one
    // of t, not the 0.5 t of r − t; a cold-formed one (EN 10219-2) is
    // bent round an inner radius of r − t.
    const double t_max = std::max({t.at(kSetupV), t.at(kSetupH), t.at(kSetupO), t.at(kSetupU)});
    const bool hot_finished = t_max > 0 && std::abs(r - 1.5 * t_max) <= 0.05 * t_max;
    const double ri = hot_finished ? t_max : r - t_max;
    return ri > 0.05 ? ri : 0.0;
}

Vec3 SolidBuilder::bod(const QString& f, double x, double s_, double tau, const Frame* frame) const {
    const Frame& fr = frame ? *frame : sys.at(f);
    return fr.o + Vec3(x, 0.0, 0.0) + s_ * fr.es + tau * fr.en;
}

const Frame& SolidBuilder::hole_frame(const nc1::interpreter::HoleMap& d) const {
    const QString side = d.side.isEmpty() ? vframe : d.side;
    if (d.f == kSetupV && alt_v && side != vframe) return *alt_v;
    return sys.at(d.f);
}

TopoDS_Shape SolidBuilder::wall_union(const QString& base, double ta, double tb) {
    std::vector<TopoDS_Shape> walls;
    for (const QString& k : sys.keys())
        if (nc1::interpreter::base_face(k) == base) walls.push_back(wall(k, ta, tb));
    return fuse(walls);
}

TopoDS_Shape SolidBuilder::_prism_section(std::span<const TopoDS_Edge> edges) const {
    return prism(face_of(wire_of(edges)), vec3(x1 - x0, 0.0, 0.0));
}

std::optional<TopoDS_Shape> SolidBuilder::profile() const {
    struct V {
        double y, z, rad;
    };
    const auto loop = [&](const std::vector<V>& vs) {
        std::vector<XY> pts;
        std::vector<double> radii;
        for (const V& v : vs) {
            pts.push_back({v.y, v.z});
            radii.push_back(v.rad);
        }
        const double xs = x0;
        return _prism_section(rounded_edges(pts, radii, [xs](double y, double z) { return vec3(xs, y, z); }));
    };
    if (code == QLatin1String("B")) return std::nullopt;
    if (code == QLatin1String("I")) {
        const double tr = t_root, tt = t_toe, q = toe_radius(tt);
        return loop({{-b / 2, 0, 0},
                     {b / 2, 0, 0},
                     {b / 2, tt, q},
                     {tw / 2, tr, r},
                     {tw / 2, h - tr, r},
                     {b / 2, h - tt, q},
                     {b / 2, h, 0},
                     {-b / 2, h, 0},
                     {-b / 2, h - tt, q},
                     {-tw / 2, h - tr, r},
                     {-tw / 2, tr, r},
                     {-b / 2, tt, q}});
    }
    if (code == QLatin1String("U")) {
        const double tr = t_root, tt = t_toe, q = toe_radius(tt);
        return loop({{-b / 2, 0, 0},
                     {b / 2, 0, 0},
                     {b / 2, h, 0},
                     {-b / 2, h, 0},
                     {-b / 2, h - tt, q},
                     {b / 2 - tw, h - tr, r},
                     {b / 2 - tw, tr, r},
                     {-b / 2, tt, q}});
    }
    if (code == QLatin1String("L")) {
        const double tv = t.at(kSetupV), tu = t.at(kSetupU);
        return loop({{-b / 2, 0, 0},
                     {b / 2, 0, 0},
                     {b / 2, h, 0},
                     {b / 2 - tv, h, toe_radius(tv)},
                     {b / 2 - tv, tu, r},
                     {-b / 2, tu, toe_radius(tu)}});
    }
    if (code == QLatin1String("T")) {
        // The toes as the source rounds them: the flange's tips on their
        // inner side and both corners of the web's end (at most half the
        // web, which then ends in a half circle).
        const double qf = toe_radius(tf), qw = std::min(toe_radius(tw), tw / 2);
        return loop({{-tw / 2, 0, qw},
                     {tw / 2, 0, qw},
                     {tw / 2, h - tf, r},
                     {b / 2, h - tf, qf},
                     {b / 2, h, 0},
                     {-b / 2, h, 0},
                     {-b / 2, h - tf, qf},
                     {-tw / 2, h - tf, r}});
    }
    if (code == QLatin1String("M")) {
        const double tv = t.at(kSetupV), th = t.at(kSetupH), to = t.at(kSetupO), tu = t.at(kSetupU);
        const double ri = bore_radius();
        const TopoDS_Shape outer = loop({{-b / 2, 0, r}, {b / 2, 0, r}, {b / 2, h, r}, {-b / 2, h, r}});
        const TopoDS_Shape inner = loop({{-b / 2 + tv, tu, ri},
                                         {b / 2 - th, tu, ri},
                                         {b / 2 - th, h - to, ri},
                                         {-b / 2 + tv, h - to, ri}});
        return cut(outer, inner);
    }
    throw BuildError(QStringLiteral("no profile for type ") + code);
}

const Pts& SolidBuilder::ak_of(const QString& f) const { return faces.at(f).ak; }

}  // namespace nc1::solid
