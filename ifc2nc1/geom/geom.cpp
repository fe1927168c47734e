// The exact part solid, hole tools, the shank index, bolt hits, merging of
// hits over instances and the cutting of bolt holes.

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <set>
#include <numbers>
#include <unordered_set>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_Shell.hxx>
#include <ShapeFix_Solid.hxx>
#include <ShapeFix_Wire.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax2.hxx>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc/errors.hpp"
#include "ifc/geometry.hpp"
#include "ifc/walk.hpp"
#include "nc1/builder/builder.hpp"
#include "step2nc1/walls/walls.hpp"

namespace ifc2nc1::geom {

using namespace ifc2nc1::model;

namespace {

using step2nc1::pnt;
using step2nc1::tight_bbox;
using step2nc1::vol;

constexpr double kGeomInf = std::numeric_limits<double>::infinity();

QString geom_num(long long n) { return QString::number(n); }

// (type name, text) of the failure being handled; call inside a catch.
std::pair<QString, QString> current_failure() {
    try {
        throw;
    } catch (const base::Error& e) {
        return {base::to_q(e.type_name()), e.reason()};
    } catch (const Standard_Failure& f) {
        return {QString::fromLatin1(f.DynamicType()->Name()), QString::fromUtf8(f.GetMessageString())};
    } catch (const std::exception& e) {
        return {QStringLiteral("RuntimeError"), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("Error"), QString()};
    }
}

double unit_of(const ifc::Entity& el, std::optional<double> unit_m) {
    return unit_m ? *unit_m : ifc2nc1::model::unit_scale(el.file()) / 1000.0;
}

ifc::GeomSettings settings_for(double scale_to_mm, double unit_m) {
    ifc::GeomSettings gs;
    gs.world_coords = false;
    gs.precision = 1e-5;
    gs.out_scale = scale_to_mm;
    gs.unit = unit_m;
    return gs;
}

TopTools_ListOfShape geom_list_of(const TopoDS_Shape& s) {
    TopTools_ListOfShape l;
    l.Append(s);
    return l;
}

std::vector<TopoDS_Shape> solids(const TopoDS_Shape& s) {
    std::vector<TopoDS_Shape> out;
    if (s.IsNull()) return out;
    for (const TopoDS_Solid& x : nc1::solid::solids_of(s)) out.push_back(x);
    return out;
}

int count_faces(const TopoDS_Shape& s) {
    int n = 0;
    if (s.IsNull()) return 0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) ++n;
    return n;
}

QString sew_note(int faces, int solids_n) {
    return QStringLiteral("NOTE: faceted surface model of %1 faces sewn into %2 solid(s)").arg(faces).arg(solids_n);
}

}  // namespace

base::Error kernel_error(const Standard_Failure& f) {
    const std::string type = f.DynamicType()->Name();
    const char* msg = f.GetMessageString();
    const std::string text = msg && *msg ? std::string(msg) : std::string();
    return base::Error(text.empty() ? std::string("the geometry kernel failed") : "the geometry kernel failed: " + text,
                       type);
}

QString cause_of(const std::exception& e) {
    if (const auto* be = dynamic_cast<const base::Error*>(&e)) return be->reason();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("not enough memory");
    const QString what = QString::fromUtf8(e.what());
    return what.isEmpty() ? QStringLiteral("an unexpected failure") : what;
}

// --- settings --------------------------------------------------------------------

namespace {
struct Overlap {
    double value = 1.0;
    QString problem;
};
const Overlap& overlap_setting() {
    static const Overlap o = [] {
        Overlap r;
        const char* env = std::getenv("IFC2NC1_MIN_OVERLAP");
        const QString text = env ? QString::fromUtf8(env) : QStringLiteral("1.0");
        const std::optional<double> v = base::py::parse_float(text);
        if (v && std::isfinite(*v) && *v >= 0.0)
            r.value = *v;
        else
            r.problem = QStringLiteral("IFC2NC1_MIN_OVERLAP must be a finite number ≥ 0: '%1'").arg(text);
        return r;
    }();
    return o;
}
}  // namespace

double MIN_OVERLAP() {
    const Overlap& o = overlap_setting();
    if (!o.problem.isEmpty()) throw base::ValueError(o.problem);
    return o.value;
}

QString min_overlap_problem() { return overlap_setting().problem; }

// --- the exact part solid ----------------------------------------------------------

TopoDS_Shape ifc_part_shape(const ifc::Entity& el, double scale_to_mm, std::optional<double> unit_m,
                            ifc::BuildReport* report) {
    return ifc::build_product(el, settings_for(scale_to_mm, unit_of(el, unit_m)), nullptr, report);
}

std::vector<TopoDS_Shape> _sew(const TopoDS_Shape& shape, Notes& notes, double tol) {
    const int n = count_faces(shape);
    if (n == 0) return {};
    if (n > 20000) throw GeomError(QStringLiteral("mesh-like surface model (%1 faces)").arg(n));
    BRepBuilderAPI_Sewing sew(tol);
    sew.Add(shape);
    sew.Perform();
    const TopoDS_Shape sewn = sew.SewedShape();
    std::vector<TopoDS_Shape> out;
    for (TopExp_Explorer ex(sewn, TopAbs_SHELL); ex.More(); ex.Next()) {
        BRepBuilderAPI_MakeSolid mk(TopoDS::Shell(ex.Current()));
        if (!mk.IsDone()) continue;
        TopoDS_Solid s = mk.Solid();
        BRepLib::OrientClosedSolid(s);
        TopoDS_Shape sol = s;
        if (vol(sol) < 0) sol.Reverse();
        if (vol(sol) > 1.0) out.push_back(sol);
    }
    if (!out.empty()) notes.push_back(sew_note(n, static_cast<int>(out.size())));
    return out;
}

namespace {

// Whether two boxes meet that `may` does not allow to, by a sweep over
// their sorted low x.
template <class May>
bool boxes_meet(const std::vector<Bnd_Box>& boxes, May&& may) {
    std::vector<std::pair<double, size_t>> order;
    order.reserve(boxes.size());
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k].IsVoid()) return true;
        order.emplace_back(boxes[k].CornerMin().X(), k);
    }
    std::sort(order.begin(), order.end());
    std::vector<size_t> open;
    for (const auto& entry : order) {
        const double x = entry.first;
        const size_t k = entry.second;
        std::erase_if(open, [&](size_t j) { return boxes[j].CornerMax().X() < x; });
        for (size_t j : open)
            if (!may(j, k) && !boxes[j].IsOut(boxes[k])) return true;
        open.push_back(k);
    }
    return false;
}

}  // namespace

bool _outlines_apart(const TopoDS_Shape& sol) {
    for (TopExp_Explorer fx(sol, TopAbs_FACE); fx.More(); fx.Next()) {
        const TopoDS_Face& face = TopoDS::Face(fx.Current());
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        std::vector<Bnd_Box> boxes;  // the openings' outlines, then the outer outline's edges
        std::vector<int> of;         // the opening of each box, -1 the outer outline
        int wires = 0;
        for (TopoDS_Iterator it(face); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_WIRE) return false;
            const TopoDS_Wire& w = TopoDS::Wire(it.Value());
            ++wires;
            // An outline's own edges: only neighbours may meet, and an edge
            // the outline runs twice (the seam of a round hole's wall).
            std::vector<Bnd_Box> edges;
            std::vector<TopoDS_Edge> along;
            for (BRepTools_WireExplorer ex(w, face); ex.More(); ex.Next()) {
                edges.emplace_back();
                BRepBndLib::Add(ex.Current(), edges.back(), false);
                along.push_back(ex.Current());
            }
            const size_t m = edges.size();
            // An outline the explorer cannot follow to its end is not known.
            int all = 0;
            for (TopExp_Explorer ex(w, TopAbs_EDGE); ex.More(); ex.Next()) ++all;
            if (m == 0 || static_cast<size_t>(all) != m) return false;
            if (boxes_meet(edges, [&](size_t a, size_t b) {
                    const size_t d = a > b ? a - b : b - a;
                    return d <= 1 || d == m - 1 || along[a].IsSame(along[b]);
                }))
                return false;
            if (w.IsSame(outer)) {
                for (Bnd_Box& e : edges) {
                    boxes.push_back(e);
                    of.push_back(-1);
                }
            } else {
                boxes.emplace_back();
                BRepBndLib::Add(w, boxes.back(), false);
                of.push_back(wires);
            }
        }
        if (wires < 2) continue;
        if (outer.IsNull()) return false;
        // No opening's box meets another's or an outer edge's.
        if (boxes_meet(boxes, [&](size_t a, size_t b) { return of[a] < 0 && of[b] < 0; })) return false;
    }
    return true;
}

TopoDS_Shape _heal(const TopoDS_Shape& sol) {
    try {
        ShapeFix_Shape fix(sol);
        // Outlines that cannot meet, nor edges of one outline but
        // neighbours, need no search for their crossings (the healer
        // rebuilds the face for each outline it searches: minutes for a
        // plate of a thousand openings).
        if (_outlines_apart(sol)) {
            const Handle(ShapeFix_Face) face = fix.FixSolidTool()->FixShellTool()->FixFaceTool();
            face->FixIntersectingWiresMode() = 0;
            face->FixWireTool()->FixNonAdjacentIntersectingEdgesMode() = 0;
        }
        fix.Perform();
        const auto s = solids(fix.Shape());
        if (s.size() == 1) return s.front();
    } catch (...) {
    }
    return sol;
}

TopoDS_Shape _unify(const TopoDS_Shape& sol, Notes&) {
    try {
        ShapeUpgrade_UnifySameDomain u(sol, true, true, true);
        u.Build();
        const auto s = solids(u.Shape());
        if (s.size() == 1) {
            const double v0 = vol(sol), v1 = vol(s.front());
            if (std::abs(v1 - v0) <= 1e-6 * std::abs(v0) + 1e-6) return s.front();
        }
    } catch (...) {
    }
    return sol;
}

QString _why_empty(const ifc::Entity& el, std::optional<double> unit_m) {
    try {
        const ifc::GeomSettings gs = settings_for(1000.0, unit_of(el, unit_m));
        if (!el.has_attribute("Representation")) return QStringLiteral("the product has no representation");
        const ifc::Value rep = el.get("Representation");
        if (rep.kind() != ifc::Value::Kind::Entity || !rep.as_entity())
            return QStringLiteral("the product has no representation");
        std::deque<const ifc::Entity*> queue;
        for (const ifc::Entity* r : rep.as_entity()->get("Representations").as_entities()) {
            const ifc::Value id = r->get("RepresentationIdentifier");
            if (id.kind() != ifc::Value::Kind::String || id.as_string() != "Body") continue;
            for (const ifc::Entity* it : r->get("Items").as_entities()) queue.push_back(it);
        }
        std::vector<const ifc::Entity*> recorded;
        // Bounded: a damaged file may loop through its operands.
        while (!queue.empty() && recorded.size() < 100000) {
            const ifc::Entity* it = queue.front();
            queue.pop_front();
            recorded.push_back(it);
            if (it->is_a("IfcBooleanResult")) {
                for (const char* op : {"FirstOperand", "SecondOperand"}) {
                    const ifc::Value v = it->get(op);
                    if (v.kind() == ifc::Value::Kind::Entity && v.as_entity()) queue.push_back(v.as_entity());
                }
            }
        }
        for (auto k = recorded.rbegin(); k != recorded.rend(); ++k) {
            const ifc::Entity& it = **k;
            if (it.is_a("IfcBooleanResult")) continue;
            bool fails = false;
            try {
                (void)ifc::build_item(it, gs);
            } catch (...) {
                fails = true;
            }
            if (!fails) continue;
            QString why = QStringLiteral("the kernel cannot process ") + base::to_q(std::string(it.is_a()));
            if (it.has_attribute("SweptArea")) {
                const ifc::Value a = it.get("SweptArea");
                if (a.kind() == ifc::Value::Kind::Entity && a.as_entity()) {
                    const ifc::Entity& area = *a.as_entity();
                    why += QStringLiteral(" with ") + base::to_q(std::string(area.is_a()));
                    if (area.has_attribute("OuterCurve")) {
                        const ifc::Value c = area.get("OuterCurve");
                        if (c.kind() == ifc::Value::Kind::Entity && c.as_entity())
                            why += QStringLiteral(" (") + base::to_q(std::string(c.as_entity()->is_a())) + QStringLiteral(")");
                    }
                }
            }
            return why + QStringLiteral(" (profile curve not closed or unsupported)");
        }
        return QStringLiteral("the kernel boolean returned an empty shape");
    } catch (...) {
        return QStringLiteral("an empty shape (") + current_failure().second + QStringLiteral(")");
    }
}

namespace {

const ifc::Entity* entity_attr(const ifc::Entity& e, std::string_view name) {
    if (!e.has_attribute(name)) return nullptr;
    const ifc::Value v = e.get(name);
    return v.kind() == ifc::Value::Kind::Entity ? v.as_entity() : nullptr;
}

void append_entities(const ifc::Entity& e, std::string_view attr, std::vector<const ifc::Entity*>& out) {
    if (!e.has_attribute(attr)) return;
    const std::vector<const ifc::Entity*> v = e.get(attr).as_entities();
    out.insert(out.end(), v.begin(), v.end());
}

// Faces of a shell or of a face set.
size_t shell_faces(const ifc::Entity& shell) {
    if (shell.has_attribute("CfsFaces")) return shell.get("CfsFaces").size();
    return 0;
}

// Where an outline's points are drawn, for one walk (ifc::RefWalk::each)
// through a shape's items, their profiles and curves: what to follow from a
// record, and the points it adds (a polyline's or point list's points, a
// boundary representation's or face set's faces, one for any other curve).
struct PointCount {
    size_t n = 0;
    void operator()(const ifc::Entity& e, std::vector<const ifc::Entity*>& next) {
        if (e.is_a("IfcBooleanResult")) {
            for (const char* op : {"FirstOperand", "SecondOperand"})
                if (const ifc::Entity* o = entity_attr(e, op)) next.push_back(o);
        } else if (e.is_a("IfcMappedItem")) {
            const ifc::Entity* source = entity_attr(e, "MappingSource");
            if (const ifc::Entity* rep = source ? entity_attr(*source, "MappedRepresentation") : nullptr)
                append_entities(*rep, "Items", next);
        } else if (e.is_a("IfcCsgSolid")) {
            if (const ifc::Entity* root = entity_attr(e, "TreeRootExpression")) next.push_back(root);
        } else if (const ifc::Entity* area = entity_attr(e, "SweptArea")) {
            next.push_back(area);
        } else if (e.is_a("IfcProfileDef")) {
            if (const ifc::Entity* outer = entity_attr(e, "OuterCurve")) next.push_back(outer);
            append_entities(e, "InnerCurves", next);
            append_entities(e, "Profiles", next);  // composite profiles
            if (const ifc::Entity* parent = entity_attr(e, "ParentProfile")) next.push_back(parent);
        } else if (e.is_a("IfcPolyline")) {
            n += e.get("Points").size();
        } else if (e.is_a("IfcIndexedPolyCurve")) {
            const ifc::Entity* list = entity_attr(e, "Points");
            n += list && list->has_attribute("CoordList") ? list->get("CoordList").size() : 1;
        } else if (e.is_a("IfcCompositeCurve")) {
            for (const ifc::Entity* seg : e.get("Segments").as_entities()) {
                if (const ifc::Entity* parent = entity_attr(*seg, "ParentCurve")) next.push_back(parent);
                else
                    ++n;
            }
        } else if (e.is_a("IfcCurve")) {
            ++n;
        } else if (e.is_a("IfcManifoldSolidBrep")) {
            if (const ifc::Entity* outer = entity_attr(e, "Outer")) n += shell_faces(*outer);
            if (e.has_attribute("Voids"))
                for (const ifc::Entity* v : e.get("Voids").as_entities()) n += shell_faces(*v);
        } else if (e.is_a("IfcTriangulatedFaceSet")) {
            n += e.get("CoordIndex").size();
        } else if (e.is_a("IfcPolygonalFaceSet")) {
            n += e.get("Faces").size();
        } else if (e.has_attribute("SbsmBoundary")) {
            for (const ifc::Entity* sh : e.get("SbsmBoundary").as_entities()) n += shell_faces(*sh);
        } else if (e.has_attribute("FbsmFaces")) {
            for (const ifc::Entity* sh : e.get("FbsmFaces").as_entities()) n += shell_faces(*sh);
        }
    }
};

// The points below `roots`, each record counted once; a loop of references
// (a composite profile that lists itself) is the part's refusal.
size_t points_below(const std::vector<const ifc::Entity*>& roots) {
    PointCount count;
    if (const auto fault = ifc::RefWalk().each(roots, std::ref(count)))
        throw PartError(QStringLiteral("the part's shape cannot be walked: ") + QString::fromStdString(fault->text));
    return count.n;
}

std::vector<const ifc::Entity*> body_items(const ifc::Entity& el) {
    std::vector<const ifc::Entity*> items;
    const ifc::Entity* pds = entity_attr(el, "Representation");
    if (!pds || !pds->has_attribute("Representations")) return items;
    for (const ifc::Entity* r : pds->get("Representations").as_entities()) {
        const ifc::Value id =
            r->has_attribute("RepresentationIdentifier") ? r->get("RepresentationIdentifier") : ifc::Value();
        if (id.kind() != ifc::Value::Kind::String || id.as_string() != "Body") continue;
        append_entities(*r, "Items", items);
    }
    return items;
}

size_t outline_points(const ifc::Entity& el) { return points_below(body_items(el)); }

// Whether a profile is a closed polyline that the NC1 writer writes as a
// round hole (a regular polygon of a drilled hole's size), `mm` being the
// millimetres of a length of the file.
bool polygon_hole(const ifc::Entity& area, double mm) {
    if (!area.is_a("IfcArbitraryClosedProfileDef") || area.is_a("IfcArbitraryProfileDefWithVoids")) return false;
    const ifc::Entity* c = entity_attr(area, "OuterCurve");
    if (!c || !c->is_a("IfcPolyline")) return false;
    std::vector<step2nc1::P2> corners;
    for (const ifc::Entity* p : c->get("Points").as_entities()) {
        const std::vector<double> xy = p->get("Coordinates").as_doubles();
        if (xy.size() < 2 || !std::isfinite(xy[0]) || !std::isfinite(xy[1])) return false;
        corners.push_back({xy[0] * mm, xy[1] * mm});
    }
    if (corners.size() > 1 && corners.front().x == corners.back().x && corners.front().y == corners.back().y)
        corners.pop_back();
    const auto circle = step2nc1::walls::regular_polygon_circle(corners);
    return circle && 2.0 * (*circle)[2] <= step2nc1::walls::MAX_HOLE_D;
}

// The contour points (IK rows, a contour's closing row not counted) an
// opening cuts into the NC1: its profile's corners, none for a round one
// or a polygon the writer takes for one (a hole), at least the four of a
// rectangle for any other shape.
size_t opening_contour_points(const ifc::Entity& opening, double mm) {
    size_t n = 0;
    for (const ifc::Entity* it : body_items(opening)) {
        const ifc::Entity* area = entity_attr(*it, "SweptArea");
        if (area && (area->is_a("IfcCircleProfileDef") || area->is_a("IfcEllipseProfileDef"))) continue;
        if (area && polygon_hole(*area, mm)) continue;
        size_t k = 0;
        if (area) {
            k = points_below({area});
            // A closed polyline repeats its first point.
            if (const ifc::Entity* c = entity_attr(*area, "OuterCurve"); c && c->is_a("IfcPolyline") && k > 0) --k;
        }
        n += std::max<size_t>(k, 4);
    }
    return n;
}

}  // namespace

void openings_answered_for(const ifc::Entity& el, const ifc::BuildReport& report) {
    if (!el.has_inverse("HasOpenings")) return;
    std::set<int> answered;
    for (const auto* list : {&report.cut, &report.lost, &report.idle})
        for (const ifc::BuildReport::Opening& o : *list) answered.insert(o.id);
    for (const ifc::Entity* rel : el.inverse("HasOpenings")) {
        if (answered.count(rel->id())) continue;
        const ifc::Entity* op = entity_attr(*rel, "RelatedOpeningElement");
        if (op && answered.count(op->id())) continue;
        // A damaged opening of a damaged product names the damage instead.
        throw PartError(
            QStringLiteral("%1 of the part (through %2) is neither cut nor named by the geometry builder: "
                           "the part is not written without it")
                .arg(op ? base::to_q(op->label()) : QStringLiteral("an opening"), base::to_q(rel->label())));
    }
}

void check_bounds(const ifc::Entity& el, double mm) {
    const size_t openings = el.has_inverse("HasOpenings") ? el.inverse("HasOpenings").size() : 0;
    if (openings > MAX_OPENINGS)
        throw PartError(QStringLiteral("the part has %1 openings; a part with more than %2 is not converted")
                            .arg(openings)
                            .arg(MAX_OPENINGS));
    // Every opening through a face is a contour of the NC1, and the NC1
    // solid the part is checked against holds a bounded number of contour
    // points: a part beyond it is refused here, before any work, not after
    // its solid, its cuts and its NC1 have taken minutes.
    if (openings > 0) {
        size_t contour = 4;  // the outer contour, a rectangle at the least
        for (const ifc::Entity* rel : el.inverse("HasOpenings")) {
            const ifc::Entity* op = entity_attr(*rel, "RelatedOpeningElement");
            // A relation whose opening the model lacks leaves no hole out
            // unnamed.
            if (!op)
                throw PartError(QStringLiteral("%1 names an opening the IFC model lacks (%2)")
                                    .arg(QString::fromStdString(rel->label()),
                                         QString::fromStdString(rel->get("RelatedOpeningElement").to_string())));
            contour += opening_contour_points(*op, mm);
        }
        if (contour > nc1::builder::MAX_CONTOUR_POINTS)
            throw PartError(QStringLiteral("the part's %1 openings make %2 contour points of its NC1; an NC1 of "
                                           "more than %3 is not built")
                                .arg(openings)
                                .arg(contour)
                                .arg(nc1::builder::MAX_CONTOUR_POINTS));
    }
    const size_t points = outline_points(el);
    if (points > MAX_OUTLINE_POINTS)
        throw PartError(QStringLiteral("the part's outline has %1 points; a part with more than %2 is not converted")
                            .arg(points)
                            .arg(MAX_OUTLINE_POINTS));
}

PartSolid part_solid(const ifc::Entity& el, double scale_to_mm, std::optional<double> unit_m) {
    check_bounds(el, unit_of(el, unit_m) * 1000.0);
    PartSolid out;
    Notes& notes = out.notes;
    TopoDS_Shape shape;
    ifc::BuildReport report;
    try {
        shape = ifc_part_shape(el, scale_to_mm, unit_m, &report);
    } catch (const ifc::GeometryError& e) {
        const QString why = base::py::cp_slice(e.reason(), std::nullopt, 120);
        // Values out of their domain are a damaged product, not geometry the
        // converter declines.
        if (e.damaged) throw DamagedGeometry(QStringLiteral("the product's geometry is damaged: ") + why);
        throw GeomError(QStringLiteral("the IFC geometry could not be built: ") + why);
    } catch (...) {
        throw GeomError(QStringLiteral("the IFC geometry could not be built: ") +
                        base::py::cp_slice(current_failure().second, std::nullopt, 120));
    }
    // The library subtracts openings; one it could not build or cut is
    // missing from the solid, and the NC1 must not pass without a word.
    for (const ifc::BuildReport::Opening& o : report.lost) {
        const QString who = o.global_id.empty() ? QStringLiteral("#%1").arg(o.id) : base::to_q(o.global_id);
        // An opening whose own values are out of their domain is the
        // product's damaged geometry, as a body's is.
        if (o.damaged)
            throw DamagedGeometry(QStringLiteral("the product's geometry is damaged: opening #%1 (%2): %3")
                                      .arg(o.id)
                                      .arg(who, base::py::cp_slice(base::to_q(o.reason), std::nullopt, 120)));
        notes.push_back(QStringLiteral("WARN: opening %1 of the part could not be cut (%2); the NC1 lacks it")
                            .arg(who, base::to_q(o.reason)));
    }
    // An opening that takes nothing from the body (placed beside it) is no
    // hole of the NC1: the model may have meant one.
    for (const ifc::BuildReport::Opening& o : report.idle) {
        const QString who = o.global_id.empty() ? QStringLiteral("#%1").arg(o.id)
                                                : QStringLiteral("%1 (#%2)").arg(base::to_q(o.global_id)).arg(o.id);
        notes.push_back(QStringLiteral("WARN: opening %1 removes nothing from the part (it lies beside its body); "
                                       "the NC1 has no hole of it")
                            .arg(who));
    }
    if (report.sewn) notes.push_back(sew_note(report.sewn_faces, report.sewn_solids));

    try {
        std::vector<TopoDS_Shape> sols = solids(shape);
        if (sols.empty()) sols = _sew(shape, notes);
        if (sols.empty())
            throw GeomError(QStringLiteral("no solid could be built from the Body representation: ") +
                            _why_empty(el, unit_m));
        std::vector<TopoDS_Shape> kept;
        for (const TopoDS_Shape& s : sols)
            if (std::abs(vol(s)) > 1.0) kept.push_back(s);
        if (kept.empty())
            throw GeomError(QStringLiteral("no solid could be built from the Body representation: every solid is "
                                           "1.0 mm3 or smaller"));
        if (kept.size() > 1)
            throw GeomError(QStringLiteral("the Body representation has %1 separate solids (one part = one solid "
                                           "expected)")
                                .arg(kept.size()));
        TopoDS_Shape sol = _heal(kept.front());
        if (vol(sol) < 0) sol.Reverse();
        out.solid = _unify(sol, notes);
    } catch (const Standard_Failure& f) {
        throw kernel_error(f);
    }
    openings_answered_for(el, report);
    return out;
}

// --- hole tools ------------------------------------------------------------------------

TopoDS_Shape _cylinder(const Vec3& p0, const Vec3& p1, double r) {
    const Vec3 v = p1 - p0;
    const double h = v.norm();
    if (!(h > 0) || !(r > 0)) throw base::ValueError(QStringLiteral("cylinder of no extent"));
    const Vec3 d = v / h;
    const gp_Ax2 ax(pnt(p0), gp_Dir(d.x(), d.y(), d.z()));
    return BRepPrimAPI_MakeCylinder(ax, r, h).Shape();
}

TopoDS_Shape _slot_tool(const Vec3& p0, const Vec3& p1, double r, const Vec3& x_axis, double ext) {
    const TopoDS_Shape a = _cylinder(p0, p1, r);
    const Vec3 shift = x_axis * ext;
    const TopoDS_Shape b = _cylinder(p0 + shift, p1 + shift, r);
    const Vec3 ax = p1 - p0;
    const double L = ax.norm();
    const Vec3 n = ax / L;
    Vec3 w = n.cross(x_axis);
    if (!(w.norm() > 0)) throw base::ValueError(QStringLiteral("slot direction along the axis"));
    w /= w.norm();
    BRepBuilderAPI_MakePolygon poly(pnt(p0 - r * w), pnt(p0 + r * w), pnt(p0 + r * w + shift), pnt(p0 - r * w + shift),
                                    true);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(poly.Wire()).Face();
    const Vec3 sweep = n * L;
    const TopoDS_Shape box = BRepPrimAPI_MakePrism(face, gp_Vec(sweep.x(), sweep.y(), sweep.z())).Shape();
    const TopoDS_Shape s = BRepAlgoAPI_Fuse(a, b).Shape();
    return BRepAlgoAPI_Fuse(s, box).Shape();
}

double _common_vol(const TopoDS_Shape& a, const TopoDS_Shape& b, bool* done) {
    BRepAlgoAPI_Common op;
    op.SetArguments(geom_list_of(a));
    op.SetTools(geom_list_of(b));
    op.SetFuzzyValue(1e-4);
    op.Build();
    if (done) *done = op.IsDone();
    if (!op.IsDone()) return 0.0;
    GProp_GProps g;
    BRepGProp::VolumeProperties(op.Shape(), g);
    return g.Mass();
}

std::shared_ptr<const ShankArrays> _bolt_arrays(const BoltList& bolts, ShankCache* cache) {
    if (cache && cache->list && cache->list == bolts && cache->arrays) return cache->arrays;
    auto arr = std::make_shared<ShankArrays>();
    size_t n = 0;
    if (bolts)
        for (const Bolt& b : *bolts) n += b.shanks.size();
    arr->Q0.resize(static_cast<Eigen::Index>(n), 3);
    arr->Q1.resize(static_cast<Eigen::Index>(n), 3);
    arr->own.reserve(n);
    Eigen::Index row = 0;
    if (bolts)
        for (size_t i = 0; i < bolts->size(); ++i)
            for (const Shank& s : (*bolts)[i].shanks) {
                arr->Q0.row(row) = s.p0.transpose();
                arr->Q1.row(row) = s.p1.transpose();
                arr->own.push_back(static_cast<int64_t>(i));
                ++row;
            }
    if (cache) {
        cache->list = bolts;
        cache->arrays = arr;
        ++cache->builds;
    }
    return arr;
}

// --- bolt hits ---------------------------------------------------------------------------

std::vector<Candidate> bolt_tools(const Mat4& part_world, const BoltList& bolts, const Box& bbox, double margin,
                                  ShankCache* cache) {
    const std::shared_ptr<const ShankArrays> arr = _bolt_arrays(bolts, cache);
    const Eigen::Index N = arr->Q0.rows();
    std::vector<Candidate> out;
    if (N == 0) return out;
    const Mat4 inv = part_world.inverse();
    const Mat3 R = inv.block<3, 3>(0, 0);
    const Vec3 t = inv.block<3, 1>(0, 3);
    const Vec3 lo = bbox.lo.array() - margin, hi = bbox.hi.array() + margin;
    const double* q0 = arr->Q0.data();
    const double* q1 = arr->Q1.data();
    // A first sieve in world coordinates, without a division: the world box
    // around the local box's eight corners, widened far beyond any rounding,
    // so that a shank it drops is one the exact test below drops as well.
    double wlo[3] = {kGeomInf, kGeomInf, kGeomInf}, whi[3] = {-kGeomInf, -kGeomInf, -kGeomInf};
    for (int c = 0; c < 8; ++c) {
        const Vec3 corner((c & 4) ? hi.x() : lo.x(), (c & 2) ? hi.y() : lo.y(), (c & 1) ? hi.z() : lo.z());
        const Vec3 w = part_world.block<3, 3>(0, 0) * corner + part_world.block<3, 1>(0, 3);
        for (int k = 0; k < 3; ++k) {
            wlo[k] = std::min(wlo[k], w[k]);
            whi[k] = std::max(whi[k], w[k]);
        }
    }
    const bool sieve = std::isfinite(wlo[0] + wlo[1] + wlo[2] + whi[0] + whi[1] + whi[2]);
    if (sieve) {
        double scale = 1.0;
        for (int k = 0; k < 3; ++k) scale = std::max({scale, std::abs(wlo[k]), std::abs(whi[k])});
        for (int k = 0; k < 3; ++k) {
            wlo[k] -= 1e-6 * scale;
            whi[k] += 1e-6 * scale;
        }
    }
    // Axis by axis: a local coordinate is mapped only when the axes before
    // it left the shank in play (most shanks of a model miss on the first).
    for (Eigen::Index i = 0; i < N; ++i) {
        const double* a = q0 + 3 * i;
        const double* b = q1 + 3 * i;
        if (sieve && ((a[0] < wlo[0] && b[0] < wlo[0]) || (a[0] > whi[0] && b[0] > whi[0]) ||
                      (a[1] < wlo[1] && b[1] < wlo[1]) || (a[1] > whi[1] && b[1] > whi[1]) ||
                      (a[2] < wlo[2] && b[2] < wlo[2]) || (a[2] > whi[2] && b[2] > whi[2])))
            continue;
        double L0[3], L1[3];
        double t0 = 0.0, t1 = 1.0;
        for (int k = 0; k < 3; ++k) {
            L0[k] = R(k, 0) * a[0] + R(k, 1) * a[1] + R(k, 2) * a[2] + t[k];
            L1[k] = R(k, 0) * b[0] + R(k, 1) * b[1] + R(k, 2) * b[2] + t[k];
            const double dk = L1[k] - L0[k];
            double tmin, tmax;
            if (std::abs(dk) < 1e-12) {
                if (lo[k] <= L0[k] && L0[k] <= hi[k]) {
                    tmin = -kGeomInf;
                    tmax = kGeomInf;
                } else {
                    tmin = kGeomInf;
                    tmax = -kGeomInf;
                }
            } else {
                const double ta = (lo[k] - L0[k]) / dk, tb = (hi[k] - L0[k]) / dk;
                tmin = std::min(ta, tb);
                tmax = std::max(ta, tb);
            }
            t0 = std::max(t0, tmin);
            t1 = std::min(t1, tmax);
            if (t0 > t1) break;  // the bounds only narrow: the shank misses
        }
        if (!(t0 <= t1)) continue;
        const Bolt& owner = (*bolts)[static_cast<size_t>(arr->own[static_cast<size_t>(i)])];
        out.push_back({&owner, Vec3(L0[0], L0[1], L0[2]), Vec3(L1[0], L1[1], L1[2]), owner.hole_d / 2.0, R});
    }
    return out;
}

BoltHits bolt_hits(const TopoDS_Shape& sol, const Mat4& part_world, const BoltList& bolts, double min_vol,
                   ShankCache* cache, const KnownOverlap& known) {
    BoltHits out;
    const Box box = tight_bbox(sol);
    for (const Candidate& c : bolt_tools(part_world, bolts, box, 1.0, cache)) {
        const Vec3 v = c.p1_local - c.p0_local;
        const double ln = v.norm();
        if (ln < 1e-6) continue;
        const double r = c.r_hole;
        if (!(r > 0)) continue;  // a bolt without a hole diameter cuts nothing
        bool done = true;
        const std::optional<double> twin = known ? known(c.p0_local, c.p1_local, r) : std::nullopt;
        const double cv = twin ? *twin : _common_vol(sol, _cylinder(c.p0_local, c.p1_local, r), &done);
        if (!done) {
            ++out.untested;
            continue;
        }
        const double thr = std::max(min_vol, 0.25 * std::numbers::pi * r * r * MIN_OVERLAP());
        if (!(cv > thr)) continue;
        const Bolt& b = *c.bolt;
        BoltHit h;
        if ((b.slot_x > 0 || b.slot_y > 0) && b.frame) {
            // The slot along the fastener's own axis of its slot: x, or y.
            const Vec3 u = v / ln;
            Vec3 x = c.R_inv * b.frame->block<3, 1>(0, b.slot_x > 0 ? 0 : 1);
            x = x - x.dot(u) * u;
            if (x.norm() > 1e-6) h.xa = x / x.norm();
        }
        h.bolt = b.name;
        h.fastener = b.id;
        h.d = 2.0 * r;
        h.r = r;
        h.slot_x = b.slot_x;
        h.slot_y = b.slot_y;
        h.hole_src = b.hole_src;
        h.q0 = c.p0_local;
        h.q1 = c.p1_local;
        h.vol = cv;
        out.hits.push_back(std::move(h));
    }
    return out;
}

std::vector<BoltHit> transform_hits(const std::vector<BoltHit>& hits, const Mat4& T) {
    const Mat3 R = T.block<3, 3>(0, 0);
    const Vec3 t = T.block<3, 1>(0, 3);
    std::vector<BoltHit> out = hits;
    for (BoltHit& h : out) {
        h.q0 = R * h.q0 + t;
        h.q1 = R * h.q1 + t;
        if (h.xa) h.xa = R * *h.xa;
    }
    return out;
}

bool is_flat(const TopoDS_Shape& sol) {
    const Box b = tight_bbox(sol);
    std::array<double, 3> e = {b.hi.x() - b.lo.x(), b.hi.y() - b.lo.y(), b.hi.z() - b.lo.z()};
    std::sort(e.begin(), e.end());
    if (!(e[1] > 0)) return false;
    return e[0] / e[1] < 0.3;
}

// --- merging -----------------------------------------------------------------------------

std::vector<BoltHit> merge_hits(const std::vector<std::vector<BoltHit>>& lists, double quorum) {
    const size_t n = std::max<size_t>(1, lists.size());
    std::vector<BoltHit> holes;
    for (const std::vector<BoltHit>& inst : lists) {
        std::vector<char> seen(holes.size(), 0);
        for (const BoltHit& h : inst) {
            const Vec3 u = (h.q1 - h.q0).normalized();
            int match = -1;
            bool slotted = false;
            for (size_t k = 0; k < holes.size(); ++k) {
                const BoltHit& o = holes[k];
                const Vec3 w = (o.q1 - o.q0).normalized();
                const bool sl = slot_length(h) > 0 || slot_length(o) > 0;
                const double tol = sl ? o.d + std::max(slot_length(h), slot_length(o)) : 0.5 + 0.05 * o.d;
                // One hole: one diameter as an NC1 states it.
                if (!(std::abs(u.dot(w)) > 0.9999 && step2nc1::same::same_figure(h.d, o.d))) continue;
                const Vec3 e = h.q0 - o.q0;
                if (!((e - e.dot(w) * w).norm() < tol)) continue;
                match = static_cast<int>(k);
                slotted = sl;
                break;
            }
            if (match < 0) {
                BoltHit c = h;
                c.support = 1;
                holes.push_back(std::move(c));
                seen.push_back(1);
                continue;
            }
            const BoltHit& o = holes[static_cast<size_t>(match)];
            const bool keep = slotted || o.vol >= h.vol;
            const BoltHit& base = keep ? o : h;
            const BoltHit& other = keep ? h : o;
            const Vec3 ax = (base.q1 - base.q0).normalized();
            double tlo = kGeomInf, thi = -kGeomInf;
            for (const Vec3* p : {&base.q0, &base.q1, &other.q0, &other.q1}) {
                const double tp = (*p - base.q0).dot(ax);
                tlo = std::min(tlo, tp);
                thi = std::max(thi, tp);
            }
            const int sup = o.support.value_or(1) + (seen[static_cast<size_t>(match)] ? 0 : 1);
            BoltHit m = base;
            m.q0 = base.q0 + ax * tlo;
            m.q1 = base.q0 + ax * thi;
            m.vol = std::max(h.vol, o.vol);
            m.support = sup;
            holes[static_cast<size_t>(match)] = std::move(m);
            seen[static_cast<size_t>(match)] = 1;
        }
    }
    const double need_d = std::ceil(quorum * static_cast<double>(n) - 1e-9);
    const double need = std::max(1.0, need_d);
    std::vector<BoltHit> out;
    for (BoltHit& h : holes)
        if (static_cast<double>(h.support.value_or(1)) >= need) out.push_back(std::move(h));
    return out;
}

// --- cutting -----------------------------------------------------------------------------

double slot_length(const BoltHit& h) { return std::max(h.slot_x, h.slot_y); }

CutResult cut_hits(const TopoDS_Shape& sol, const std::vector<BoltHit>& hits) {
    CutResult out{sol, {}, false};
    TopTools_ListOfShape tools;
    for (const BoltHit& h : hits) {
        const Vec3 u = (h.q1 - h.q0).normalized();
        const Vec3 p0 = h.q0 - 0.5 * u, p1 = h.q1 + 0.5 * u;
        const double s = slot_length(h);
        if (s > 0 && h.xa) {
            // The slot centred on the bolt's axis, along its direction, in
            // whatever wall the shank passes.
            tools.Append(_slot_tool(p0 - *h.xa * s / 2, p1 - *h.xa * s / 2, h.r, *h.xa, s));
        } else if (s > 0) {
            out.notes.push_back(QStringLiteral("WARN: the hole of bolt %1 is slotted %2 mm %3, and the fastener "
                                               "states no axis across its shank to lay the slot along; the hole "
                                               "is not cut")
                                    .arg(h.bolt.isEmpty() ? QStringLiteral("#%1").arg(h.fastener) : h.bolt,
                                         base::py::qfmt_g(s),
                                         h.slot_x > 0 ? QStringLiteral("in x") : QStringLiteral("in y")));
        } else {
            tools.Append(_cylinder(p0, p1, h.r));
        }
    }
    if (tools.IsEmpty()) return out;
    BRepAlgoAPI_Cut op;
    op.SetArguments(geom_list_of(sol));
    op.SetTools(tools);
    op.SetFuzzyValue(1e-4);
    op.Build();
    if (!op.IsDone()) {
        out.notes.push_back(QStringLiteral("WARN: bolt holes could not be cut (boolean failed); part left without them"));
        return out;
    }
    const auto s = solids(op.Shape());
    if (s.size() != 1) {
        out.notes.push_back(QStringLiteral("WARN: bolt holes gave ") + geom_num(static_cast<long long>(s.size())) +
                            QStringLiteral(" solids; part left without them"));
        return out;
    }
    out.solid = _unify(s.front(), out.notes);
    out.cut = true;
    return out;
}

CutBolts cut_bolts(const TopoDS_Shape& sol, const Mat4& part_world, const BoltList& bolts, double min_vol,
                   ShankCache* cache) {
    const BoltHits bh = bolt_hits(sol, part_world, bolts, min_vol, cache);
    if (bh.hits.empty()) return {sol, {}, {}};
    CutResult c = cut_hits(sol, bh.hits);
    if (!c.cut) return {sol, {}, c.notes};
    CutBolts out{c.solid, {}, c.notes};
    for (const BoltHit& h : bh.hits) {
        HoleSummary s;
        s.bolt = h.bolt;
        s.d = h.d;
        if (h.slot_x != 0 || h.slot_y != 0) s.slot = std::make_pair(h.slot_x, h.slot_y);
        s.vol = h.vol;
        s.p0 = h.q0;
        s.p1 = h.q1;
        out.holes.push_back(s);
    }
    return out;
}

}  // namespace ifc2nc1::geom
