// The geometry class of a part's Body representation and the evidence of
// how its bolt holes are modelled, for the inventory.

#include <algorithm>
#include <set>

#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "ifc2nc1/attr.hpp"

namespace ifc2nc1::inv_scan {

using namespace ifc2nc1::attr;

namespace {

QString inv_qname(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Raised when the walk goes deeper than CLASSIFY_DEPTH; it passes through
// the mapped-item guard so that the whole top-level item counts as failed.
struct TooDeep {};

struct Walk {
    GeomClass& g;
    std::set<QString> prof;
    bool tess = false, fbrep = false, abrep = false, swept = false, csg_other = false;
    const ifc::Entity* ext_first = nullptr;
    std::vector<std::pair<QString, int>> tally;  // first-seen order

    void count(const QString& type) {
        for (auto& [t, n] : tally)
            if (t == type) {
                ++n;
                return;
            }
        tally.emplace_back(type, 1);
    }

    void inner_bounds(const ifc::Entity& it) {
        try {
            for (const ifc::Entity* face : list_of(need_ref(it, "Outer"), "CfsFaces")) {
                int n = 0;
                for (const ifc::Entity* b : list_of(*face, "Bounds"))
                    if (!b->is_a("IfcFaceOuterBound")) ++n;
                g.n_brep_inner += n;
            }
        } catch (...) {
        }
    }

    void walk(const ifc::Entity& it, bool first, int depth) {
        if (depth > CLASSIFY_DEPTH) throw TooDeep{};
        count(inv_qname(it.is_a()));
        if (it.is_a("IfcMappedItem")) {
            g.mapped = true;
            try {
                const ifc::Entity& rep = need_ref(need_ref(it, "MappingSource"), "MappedRepresentation");
                for (const ifc::Entity* sub : list_of(rep, "Items")) walk(*sub, first, depth + 1);
            } catch (const TooDeep&) {
                throw;
            } catch (...) {
            }
        } else if (it.is_a("IfcBooleanResult")) {
            ++g.n_bool;
            walk(need_ref(it, "FirstOperand"), first, depth + 1);
            walk(need_ref(it, "SecondOperand"), false, depth + 1);
        } else if (it.is_a("IfcExtrudedAreaSolid")) {
            const QString type = inv_qname(need_ref(it, "SweptArea").is_a());
            if (first) {
                prof.insert(type);
                if (!ext_first) ext_first = &it;
            } else if (type == QLatin1String("IfcCircleProfileDef") || type == QLatin1String("IfcCircleHollowProfileDef")) {
                ++g.n_cut_circle;
            } else {
                ++g.n_cut_other;
            }
        } else if (it.is_a("IfcPolygonalBoundedHalfSpace") || it.is_a("IfcHalfSpaceSolid")) {
            ++g.n_halfspace;
        } else if (it.is_a("IfcFacetedBrep") || it.is_a("IfcFacetedBrepWithVoids")) {
            if (first)
                fbrep = true;
            else
                ++g.n_cut_other;
            inner_bounds(it);
        } else if (it.is_a("IfcAdvancedBrep") || it.is_a("IfcManifoldSolidBrep")) {
            abrep = true;
            inner_bounds(it);
        } else if (it.is_a("IfcTriangulatedFaceSet") || it.is_a("IfcPolygonalFaceSet") ||
                   it.is_a("IfcTessellatedFaceSet")) {
            tess = true;
        } else if (it.is_a("IfcSweptDiskSolid") || it.is_a("IfcRevolvedAreaSolid") ||
                   it.is_a("IfcSurfaceCurveSweptAreaSolid") || it.is_a("IfcFixedReferenceSweptAreaSolid") ||
                   it.is_a("IfcSectionedSolid")) {
            swept = true;
        } else if (it.is_a("IfcCsgSolid")) {
            csg_other = true;
        } else if (it.is_a("IfcShellBasedSurfaceModel") || it.is_a("IfcFaceBasedSurfaceModel")) {
            fbrep = true;
        } else if (it.is_a("IfcGeometricSet") || it.is_a("IfcGeometricCurveSet")) {
            // counted, nothing more
        } else {
            csg_other = true;
        }
    }
};

QString no_ifc(QString s) { return s.replace(QStringLiteral("Ifc"), QString()); }

// Depth and profile size of the main extrusion; a failure leaves what is
// not yet stored unset.
void main_extrusion(const ifc::Entity& ext, double sc, GeomClass& g) {
    try {
        g.ext_depth = ext.get("Depth").as_double() * sc;
        const ifc::Entity& p = need_ref(ext, "SweptArea");
        if (p.is_a("IfcRectangleProfileDef")) {
            const double w = p.get("XDim").as_double() * sc, h = p.get("YDim").as_double() * sc;
            g.prof_w = w;
            g.prof_h = h;
        } else if (p.is_a("IfcArbitraryClosedProfileDef")) {
            const ifc::Entity& curve = need_ref(p, "OuterCurve");
            if (!curve.is_a("IfcPolyline")) return;
            const auto points = list_of(curve, "Points");
            if (points.empty()) throw base::ValueError(std::string("polyline without points"));
            double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            bool any = false;
            for (const ifc::Entity* pt : points) {
                ifc::Value c = pt->get("Coordinates");
                if (c.size() < 2) throw base::ValueError(pt->label() + " has fewer than two coordinates");
                const double x = c[0].as_double(), y = c[1].as_double();
                if (!any) {
                    x0 = x1 = x;
                    y0 = y1 = y;
                    any = true;
                }
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            const double w = (x1 - x0) * sc, h = (y1 - y0) * sc;
            g.prof_w = w;
            g.prof_h = h;
        }
    } catch (...) {
    }
}

}  // namespace

GeomClass classify(const ifc::Entity& el, double sc) {
    GeomClass g;
    try {
        if (el.has_inverse("HasOpenings")) g.n_voids = static_cast<int>(el.inverse("HasOpenings").size());
    } catch (...) {
        g.n_voids = 0;
    }
    ifc::Value rv = el.get("Representation");
    if (rv.is_none()) return g;
    const ifc::Entity* rep = rv.as_entity();
    if (!rep) throw base::ValueError(el.label() + ".Representation is a dangling reference");
    std::vector<const ifc::Entity*> cands;
    const auto reps = list_of(*rep, "Representations");
    for (const ifc::Entity* r : reps) {
        ifc::Value id = r->get("RepresentationIdentifier");
        if (!id.is_none() && id.as_string() == "Body") cands.push_back(r);
    }
    if (cands.empty()) {
        static const char* kinds[] = {"SweptSolid", "Clipping", "CSG", "Brep", "AdvancedBrep",
                                      "Tessellation", "SurfaceModel", "MappedRepresentation"};
        for (const ifc::Entity* r : reps) {
            ifc::Value t = r->get("RepresentationType");
            if (t.is_none()) continue;
            const std::string_view type = t.as_string();
            if (std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return type == k; }))
                cands.push_back(r);
        }
    }
    if (cands.empty()) return g;

    Walk w{g, {}, false, false, false, false, false, nullptr, {}};
    for (const ifc::Entity* r : cands) {
        ifc::Value t = r->get("RepresentationType");
        if (!t.is_none() && !t.as_string().empty()) g.rep_type = t.as_qstring();
        for (const ifc::Entity* it : list_of(*r, "Items")) {
            try {
                w.walk(*it, true, 0);
            } catch (...) {
                w.csg_other = true;
            }
        }
    }

    std::vector<std::pair<QString, int>> tally = w.tally;
    std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList items;
    for (size_t k = 0; k < tally.size() && k < 6; ++k)
        items.push_back(no_ifc(tally[k].first) + ":" + QString::number(tally[k].second));
    g.items = items.join(',');
    QStringList profs;
    for (const QString& p : w.prof) profs.push_back(no_ifc(p).replace(QStringLiteral("ProfileDef"), QString()));
    std::sort(profs.begin(), profs.end(), base::py::cp_less);
    g.prof_types = profs.join(',');

    if (w.ext_first) {
        if (g.n_cut_circle + g.n_cut_other > 0)
            g.base = "EXT+BOOL";
        else if (g.n_halfspace > 0)
            g.base = "EXT+CLIP";
        else
            g.base = "EXT";
    } else if (w.fbrep) {
        g.base = "FBREP";
    } else if (w.abrep) {
        g.base = "ABREP";
    } else if (w.tess) {
        g.base = "TESS";
    } else if (w.swept) {
        g.base = "SWEPT";
    } else if (w.csg_other || !w.tally.empty()) {
        g.base = "CSG";
    } else {
        g.base = "NONE";
    }
    if (w.ext_first) main_extrusion(*w.ext_first, sc, g);
    g.geom = g.mapped ? "MAPPED:" + g.base : g.base;
    return g;
}

QString hole_evidence(const GeomClass& g) {
    if (g.n_cut_circle > 0) return "cutter-circle";
    if (g.n_cut_other > 0) return "cutter-other";
    if (g.n_voids > 0) return "voids";
    if (g.n_brep_inner > 0) return "brep-inner-loops";
    static const QStringList unknown = {"TESS", "SWEPT", "CSG", "NONE"};
    if (unknown.contains(g.base)) return "unknown";
    return "none";
}

base::Json to_json(const GeomClass& g) {
    base::Json j = base::Json::object();
    j["rep_type"] = g.rep_type.toStdString();
    j["geom"] = g.geom.toStdString();
    j["base"] = g.base.toStdString();
    j["prof_types"] = g.prof_types.toStdString();
    j["n_bool"] = g.n_bool;
    j["n_halfspace"] = g.n_halfspace;
    j["n_cut_circle"] = g.n_cut_circle;
    j["n_cut_other"] = g.n_cut_other;
    j["n_brep_inner"] = g.n_brep_inner;
    j["mapped"] = g.mapped;
    j["n_voids"] = g.n_voids;
    j["ext_depth"] = base::json_or_null(g.ext_depth);
    j["prof_w"] = base::json_or_null(g.prof_w);
    j["prof_h"] = base::json_or_null(g.prof_h);
    j["items"] = g.items.toStdString();
    return j;
}

}  // namespace ifc2nc1::inv_scan
