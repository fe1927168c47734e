// The mechanical fasteners of a model: size, hole, slots and the shank
// lines along which the converter cuts the holes.

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc/geometry.hpp"
#include "ifc2nc1/model/model.hpp"
#include "ifc2nc1/model/model_detail.hpp"
#include "ifc2nc1/model/refs.hpp"
#include "ifc2nc1/attr.hpp"
#include "ifc2nc1/inv_scan/inv_scan_detail.hpp"

namespace ifc2nc1::model {

using namespace ifc2nc1::attr;

namespace py = base::py;
using namespace inv_scan;
using Json = base::Json;

namespace {

// Mapped items and boolean operands followed at most this deep: a
// representation that maps itself must not exhaust the stack.
constexpr int kMaxNesting = 64;

// Python's float() of a property value.
double to_float(const PropValue& v) {
    switch (v.kind) {
    case PropValue::Kind::Bool:
    case PropValue::Kind::Int: return static_cast<double>(v.i);
    case PropValue::Kind::Float: return v.f;
    case PropValue::Kind::Str:
        if (auto d = py::parse_float(v.s)) return *d;
        throw base::ValueError("the fastener's property " + py::repr(v.s) + " is not a number");
    default: throw base::ValueError(QStringLiteral("a fastener's property that should be a number is none"));
    }
}

// None, empty text, or a number equal to 0.
bool empty_or_zero(const PropValue& v) {
    switch (v.kind) {
    case PropValue::Kind::None: return true;
    case PropValue::Kind::Str: return v.s.isEmpty();
    case PropValue::Kind::Bool:
    case PropValue::Kind::Int: return v.i == 0;
    case PropValue::Kind::Float: return v.f == 0.0;
    default: return false;
    }
}

Json to_json(const PropValue& v) {
    switch (v.kind) {
    case PropValue::Kind::Bool: return Json(v.i != 0);
    case PropValue::Kind::Int: return Json(v.i);
    case PropValue::Kind::Float: return Json(v.f);
    case PropValue::Kind::Str: return Json(v.s.toStdString());
    case PropValue::Kind::List:
    case PropValue::Kind::Tuple: {
        Json a = Json::array();
        if (v.items)
            for (const PropValue& e : *v.items) a.push_back(to_json(e));
        return a;
    }
    default: return Json();
    }
}

const PropValue* find(const PropMap& m, const char* key) {
    for (const auto& [k, v] : m)
        if (k == QLatin1String(key)) return &v;
    return nullptr;
}

}  // namespace

void _circle_extrusions(const std::vector<const ifc::Entity*>& items, const Mat4& M, double s,
                        std::vector<CircleExtrusion>& out, int depth) {
    if (depth > kMaxNesting) throw base::ValueError(QStringLiteral("fastener representation nested too deeply"));
    for (const ifc::Entity* it : items) {
        if (it->is_a("IfcMappedItem")) {
            Mat4 MI;
            try {
                MI = ifc::mapped_item_transformation(it);
            } catch (...) {
                MI = Mat4::Identity();
            }
            MI.block<3, 1>(0, 3) *= s;
            const ifc::Entity& rep = need_ref(need_ref(*it, "MappingSource"), "MappedRepresentation");
            _circle_extrusions(list_of(rep, "Items"), M * MI, s, out, depth + 1);
        } else if (it->is_a("IfcBooleanResult")) {
            _circle_extrusions({&need_ref(*it, "FirstOperand")}, M, s, out, depth + 1);
        } else if (it->is_a("IfcExtrudedAreaSolid")) {
            const ifc::Entity& prof = need_ref(*it, "SweptArea");
            if (!prof.is_a("IfcCircleProfileDef")) continue;
            ifc::Value pos = it->get("Position");
            Mat4 E = pos.is_none() ? Mat4::Identity() : ifc::axis2placement(&need_ref(*it, "Position"));
            E.block<3, 1>(0, 3) *= s;
            const Mat4 W = M * E;
            const std::vector<double> r = need_ref(*it, "ExtrudedDirection").get("DirectionRatios").as_doubles();
            Vec3 d(r.size() > 0 ? r[0] : 0.0, r.size() > 1 ? r[1] : 0.0, r.size() > 2 ? r[2] : 0.0);
            const double n = d.norm();
            // A direction of no length (which the schema does not allow)
            // gives no axis: the entry is left out.
            if (!(n > 0.0) || !std::isfinite(n)) continue;
            d /= n;
            CircleExtrusion c;
            c.depth = it->get("Depth").as_double() * s;
            c.p0 = W.block<3, 1>(0, 3);
            c.p1 = c.p0 + c.depth * (W.block<3, 3>(0, 0) * d);
            c.radius = prof.get("Radius").as_double() * s;
            out.push_back(c);
        }
    }
}

std::optional<Shank> _mesh_shank(const ifc::Entity& el, const Mat4& P, double size, double s) {
    std::vector<Vec3> v;
    try {
        ifc::GeomSettings gs;
        gs.world_coords = true;
        gs.out_scale = 1.0;
        if (s > 0.0 && std::isfinite(s)) gs.unit = s / 1000.0;
        const ifc::Mesh mesh = ifc::tessellate(ifc::build_product(el, gs), gs);
        v.reserve(mesh.verts.size() / 3);
        for (size_t k = 0; k + 2 < mesh.verts.size(); k += 3)
            v.emplace_back(mesh.verts[k] * 1000.0, mesh.verts[k + 1] * 1000.0, mesh.verts[k + 2] * 1000.0);
    } catch (...) {
        return std::nullopt;
    }
    if (v.size() < 8) return std::nullopt;
    Vec3 c = Vec3::Zero();
    for (const Vec3& p : v) c += p;
    c /= static_cast<double>(v.size());
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (const Vec3& p : v) cov += (p - c) * (p - c).transpose();
    cov /= static_cast<double>(v.size() - 1);
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(cov);
    const Eigen::Vector3d vals = es.eigenvalues();  // ascending
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (vals[k] > vals[best]) best = k;
    Vec3 axis = es.eigenvectors().col(best);
    Vec3 z = P.block<3, 1>(0, 2);
    const double zn = z.norm();
    z /= zn == 0.0 ? 1.0 : zn;
    if (std::abs(axis.dot(z)) > 0.9) axis = z;
    std::vector<double> t(v.size());
    for (size_t k = 0; k < v.size(); ++k) t[k] = (v[k] - c).dot(axis);
    const double t0 = *std::min_element(t.begin(), t.end()), t1 = *std::max_element(t.begin(), t.end());
    if (!(t1 - t0 >= 1.0)) return std::nullopt;
    double r = 0.0;
    if (size != 0.0) {
        r = size / 2.0;
    } else {
        const double mid = 0.5 * (t0 + t1), band = 0.1 * (t1 - t0);
        std::vector<double> radial;
        for (size_t k = 0; k < v.size(); ++k)
            if (std::abs(t[k] - mid) < band) radial.push_back(((v[k] - c) - t[k] * axis).norm());
        // No vertex in the central fifth (a plain cylinder has vertices on
        // its rims only): no radius can be read, so no shank.
        if (radial.empty()) return std::nullopt;
        r = py::median(std::move(radial));
    }
    if (!(r > 0.0)) return std::nullopt;
    return Shank{c + t0 * axis, c + t1 * axis, r};
}

namespace {

// The shanks an unread fastener is held against the parts with: every
// circle of its body, and where they stand on one axis the whole length
// from the first to the last (head, shank and nut together cross the parts
// between them), each of the widest radius; the axis of its mesh where it
// has no circle.
std::vector<Shank> unread_shanks(const ifc::Entity& el, const Mat4& P, double s,
                                 const std::vector<CircleExtrusion>& circles) {
    std::vector<Shank> out;
    if (circles.empty()) {
        if (const std::optional<Shank> m = _mesh_shank(el, P, 0.0, s)) out.push_back(*m);
        return out;
    }
    double r = 0.0;
    for (const CircleExtrusion& c : circles) r = std::max(r, c.radius);
    Vec3 axis = circles.front().p1 - circles.front().p0;
    const bool along = axis.norm() > 1e-9;
    if (along) axis.normalize();
    bool one_axis = along && circles.size() > 1;
    double lo = 0.0, hi = 0.0;
    for (const CircleExtrusion& c : circles) {
        out.push_back({c.p0, c.p1, r});
        for (const Vec3& q : {c.p0, c.p1}) {
            const Vec3 d = q - circles.front().p0;
            const double t = along ? d.dot(axis) : 0.0;
            if ((d - t * axis).norm() > 0.5) one_axis = false;
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
    }
    if (one_axis) out.push_back({circles.front().p0 + lo * axis, circles.front().p0 + hi * axis, r});
    return out;
}

// Where a fastener that cannot be read lies: where its record holds its
// values in their places and everything its placement and its shape name
// reads whole, the shanks of its body (unread_shanks); otherwise none, and
// it cannot be placed (a placement guessed from a damaged record would
// tell the wrong parts).
void place_unread(const ifc::Entity& el, double s, RefMemo& refs, Bolt& b) {
    try {
        if (!el.count_problem().empty()) return;
        for (const char* a : {"ObjectPlacement", "Representation"})
            if (!el.has_attribute(a) || refs.walk.check(el.get(a), el)) return;
        const ifc::Value rv = el.get("Representation");
        const ifc::Entity* pds = rv.kind() == ifc::Value::Kind::Entity ? rv.as_entity() : nullptr;
        if (!pds) return;
        const Mat4 P = _world(el, s);
        std::vector<CircleExtrusion> circles;
        for (const ifc::Entity* rep : list_of(*pds, "Representations")) {
            ifc::Value id = rep->get("RepresentationIdentifier");
            if (!id.is_none() && id.as_string() == "Body") _circle_extrusions(list_of(*rep, "Items"), P, s, circles);
        }
        std::vector<Shank> shanks = unread_shanks(el, P, s, circles);
        double r = 0.0;
        for (const Shank& k : shanks) {
            if (!std::isfinite(k.p0.sum() + k.p1.sum() + k.r)) return;
            r = std::max(r, k.r);
        }
        if (!(r > 0.0)) return;
        b.shanks = std::move(shanks);
        b.hole_d = 2.0 * r;
        b.frame = P;
    } catch (...) {
        b.shanks.clear();
    }
}

// A plain fastener typed as what makes no hole: a weld, glue or mortar.
QString no_hole_type(const ifc::Entity& el) {
    if (el.is_a("IfcMechanicalFastener") || !el.has_attribute("PredefinedType")) return {};
    try {
        const ifc::Value t = el.get("PredefinedType");
        if (t.kind() == ifc::Value::Kind::Enum &&
            (t.as_string() == "WELD" || t.as_string() == "GLUE" || t.as_string() == "MORTAR"))
            return QString::fromUtf8(t.as_string().data(), static_cast<qsizetype>(t.as_string().size()));
    } catch (const std::exception&) {
        // a damaged record is read as a fastener, and named there
    }
    return {};
}

QString label_of(const ifc::Entity& el) { return base::to_q(el.label()); }

QString diameters_of(const std::vector<CircleExtrusion>& circles) {
    QStringList out;
    for (const CircleExtrusion& c : circles) {
        const QString d = QStringLiteral("Ø") + py::qfmt_g(2.0 * c.radius);
        if (!out.contains(d)) out << d;
    }
    return out.join(QStringLiteral(", "));
}

}  // namespace

std::vector<Bolt> bolts_of(const ifc::File& f, std::optional<double> s_in, const HoleSettings* vola,
                           std::vector<Bolt>* unread, std::vector<Bolt>* no_holes) {
    const double s = s_in ? *s_in : ifc2nc1::model::unit_scale(f);
    std::vector<Bolt> out;
    RefMemo refs;
    // Every fastener the schema knows (the mechanical ones and the plain
    // IfcFastener some programs write their bolts as) cuts its holes, or is
    // given back as one that cannot be read; a weld, glue or mortar (what
    // IFC4 types a plain fastener as besides) is no hole and is given back
    // as such.
    for (const ifc::Entity* el : ifc::fasteners(f)) {
        if (const QString type = no_hole_type(*el); !type.isEmpty()) {
            if (!no_holes) continue;
            Bolt w;
            w.id = el->id();
            w.label = label_of(*el);
            try {
                w.guid = el->get("GlobalId").as_qstring();
            } catch (...) {
            }
            w.unread = QStringLiteral("%1 is typed %2: no hole").arg(w.label, type);
            no_holes->push_back(std::move(w));
            continue;
        }
        QString why;
        try {
            // A record of the fastener whose values do not fit its class, or
            // an instance it names that the model lacks.
            if (const QString damaged = reference_fault(*el, refs); !damaged.isEmpty()) throw base::ValueError(damaged);
            ifc::Value rv = el->get("Representation");
            if (rv.is_none())
                throw base::ValueError(QStringLiteral("%1 has no shape (Representation): where it stands and what it "
                                                      "cuts are not known")
                                           .arg(label_of(*el)));
            const PropList props = flat_props(*el);
            static const PropMap none;
            const PropMap* pb = &none;
            for (const PropSet& set : props)
                if (_n(set.name).contains(QLatin1String("bolt"))) {
                    pb = &set.props;
                    break;
                }
            // A property set's lengths are read as millimetres, whatever the
            // file's unit (Tekla writes them so): a size stated in another
            // unit reads as no shank's, and the refusal says how it was read.
            double size = 0.0;
            bool size_from_set = false;
            if (const PropValue* v = find(*pb, "Bolt size"); v && !empty_or_zero(*v)) {
                size = to_float(*v);
                size_from_set = true;
            }
            if (size == 0.0 && el->has_attribute("NominalDiameter")) {
                ifc::Value nd = el->get("NominalDiameter");
                if (!nd.is_none() && !nd.wrapped().is_number())
                    throw base::ValueError(QStringLiteral("the NominalDiameter of %1 is %2, not a number")
                                               .arg(base::to_q(el->label()), base::to_q(nd.to_string())));
                if (!nd.is_none() && nd.as_double() != 0.0) size = nd.as_double() * s;
            }
            if (!std::isfinite(size)) throw base::ValueError(QStringLiteral("bolt size is not finite"));
            const PropValue* hv = find(*pb, "Bolt hole diameter");
            const Json pset_hole = hv ? to_json(*hv) : Json();
            auto hole = profiles::hole_table::hole_for(Json(size), pset_hole, vola);
            const Mat4 P = _world(*el, s);

            std::vector<CircleExtrusion> circles;
            const ifc::Entity* pds = rv.as_entity();
            if (!pds) throw base::ValueError(el->label() + ".Representation is a dangling reference");
            for (const ifc::Entity* rep : list_of(*pds, "Representations")) {
                ifc::Value id = rep->get("RepresentationIdentifier");
                if (!id.is_none() && id.as_string() == "Body") _circle_extrusions(list_of(*rep, "Items"), P, s, circles);
            }

            Bolt b;
            if (!circles.empty()) {
                // The shank is the circle of the bolt's size; where the model
                // states no size, the widest of the longest circles (head,
                // nut and washers are shorter than the shank), whose
                // diameter is then the size.
                double want = size / 2.0;
                if (size == 0.0) {
                    double longest = 0.0;
                    for (const CircleExtrusion& c : circles) longest = std::max(longest, c.depth);
                    want = 0.0;
                    for (const CircleExtrusion& c : circles)
                        if (c.depth > 0.8 * longest) want = std::max(want, c.radius);
                }
                std::vector<const CircleExtrusion*> shank;
                for (const CircleExtrusion& c : circles)
                    if (std::abs(c.radius - want) < 0.06) shank.push_back(&c);
                if (shank.empty())
                    throw base::ValueError(
                        QStringLiteral("the body of %1 holds no shank of its size Ø%2 (its circles: %3)%4")
                            .arg(label_of(*el), py::qfmt_g(size), diameters_of(circles),
                                 size_from_set
                                     ? QStringLiteral("; the size is its property set's \"Bolt size\", whose lengths "
                                                      "are read as millimetres (the file's length unit is %1 mm)")
                                           .arg(py::qfmt_g(s))
                                     : QString()));
                double dmax = shank.front()->depth;
                for (const CircleExtrusion* c : shank) dmax = std::max(dmax, c->depth);
                for (const CircleExtrusion* c : shank)
                    if (c->depth > 0.8 * dmax) b.shanks.push_back({c->p0, c->p1, c->radius});
                if (size == 0.0 && want > 0.0) {
                    size = 2.0 * want;
                    hole = profiles::hole_table::hole_for(Json(size), pset_hole, vola);
                }
            } else {
                const std::optional<Shank> fb = _mesh_shank(*el, P, size, s);
                if (!fb)
                    throw base::ValueError(QStringLiteral("no shank can be read from the body of %1 (it extrudes no "
                                                          "circle, and its mesh gives no axis)")
                                               .arg(label_of(*el)));
                b.shanks.push_back(*fb);
                if (size == 0.0) {
                    size = 2.0 * fb->r;
                    hole = profiles::hole_table::hole_for(Json(size), pset_hole, vola);
                }
            }
            b.id = el->id();
            b.label = label_of(*el);
            b.guid = el->get("GlobalId").as_qstring();
            const PropValue* nv = find(*pb, "Bolt Name");
            if (nv && nv->kind != PropValue::Kind::None) {
                b.name = py::str(*nv);
            } else {
                // Also when the property is there without a value: the
                // element's own name, not the text "None".
                ifc::Value name = el->get("Name");
                b.name = name.is_none() ? QString() : name.as_qstring();
            }
            b.size = size;
            b.hole_d = hole.first;
            b.hole_src = QString::fromStdString(hole.second);
            const PropValue* sx = find(*pb, "Slotted hole x");
            b.slot_x = sx && !empty_or_zero(*sx) ? to_float(*sx) : 0.0;
            const PropValue* sy = find(*pb, "Slotted hole y");
            b.slot_y = sy && !empty_or_zero(*sy) ? to_float(*sy) : 0.0;
            // A slot is one length along one of the fastener's axes: the
            // hole of a slot in both, or of one that is no length, is no
            // hole an NC1 row writes.
            if (!(b.slot_x >= 0) || !(b.slot_y >= 0) || !std::isfinite(b.slot_x) || !std::isfinite(b.slot_y))
                throw base::ValueError(QStringLiteral("the slotted hole of %1 is %2 in x and %3 in y, not a length")
                                           .arg(label_of(*el), py::qfmt_g(b.slot_x), py::qfmt_g(b.slot_y)));
            if (b.slot_x > 0 && b.slot_y > 0)
                throw base::ValueError(QStringLiteral("the hole of %1 is slotted both ways (%2 mm in x, %3 mm in y): "
                                                      "a hole of that shape is no slot an NC1 row writes")
                                           .arg(label_of(*el), py::qfmt_g(b.slot_x), py::qfmt_g(b.slot_y)));
            b.assembly = parent_assembly(*el).name;
            b.frame = P;
            if (!(b.hole_d > 0.0) || !std::isfinite(b.hole_d))
                throw base::ValueError(
                    QStringLiteral("the hole of %1 has no diameter (%2)").arg(b.label, py::qfmt_g(b.hole_d)));
            out.push_back(std::move(b));
        } catch (const std::exception& e) {
            why = base::reason_of(e);
        } catch (...) {
            why = QStringLiteral("%1 cannot be read").arg(label_of(*el));
        }
        if (why.isEmpty() || !unread) continue;
        // Left out of the fasteners that cut holes, and given to the caller:
        // the parts it passes through are not written short of its hole.
        Bolt u;
        u.id = el->id();
        u.label = label_of(*el);
        u.unread = why;
        try {
            u.guid = el->get("GlobalId").as_qstring();
        } catch (...) {
        }
        place_unread(*el, s, refs, u);
        unread->push_back(std::move(u));
    }
    return out;
}

}  // namespace ifc2nc1::model
