// Sewing, healing, the unit guard, the merge key and the congruence test of
// the STEP reader.

#include <algorithm>
#include <cmath>

#include <limits>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <Eigen/Dense>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <GProp_PrincipalProps.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/read/read_detail.hpp"
#include "step2nc1/same/same.hpp"

namespace step2nc1::read {

namespace {

// Checks, repairs and compares solids with Open CASCADE. One group of functions reports absurd or
// damaged geometry, sews loose faces into solids, heals a solid and judges its unit; a finding
// goes back to the caller as text, except that a surface model with too many faces is refused by
// an exception. The other group asks whether two solids are the same part, from coarse to fine: a
// key of volume, area and moments, then the places of the faces, then a full measured comparison.
// Its finer tests rest on principal(), which supplies centroid and inertia axes. No state is kept
// between calls.
bool finite(const gp_Pnt& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }
bool finite(const gp_Dir& d) { return std::isfinite(d.X()) && std::isfinite(d.Y()) && std::isfinite(d.Z()); }

}  // namespace

// Returns the first reason found to reject the shape, or nothing. The vertices give the part's
// centre and size, and the surfaces and curves are then judged against that scale, so the vertex
// pass has to come first.
std::optional<QString> absurd_geometry(const TopoDS_Shape& shape) {
    // The part's own size from its vertices.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    int nv = 0;
    for (TopExp_Explorer ex(shape, TopAbs_VERTEX); ex.More(); ex.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
        // This test must precede the minimum and maximum below: a comparison with NaN is false, so
        // std::min and std::max would silently keep the old bound and the bad vertex would go
        // unnoticed.
        if (!finite(p)) return QStringLiteral("absurd geometry: a vertex has a coordinate that is not a number");
        const double c[3] = {p.X(), p.Y(), p.Z()};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
        ++nv;
    }
    // Without vertices lo and hi still hold their start values, and no size can be taken from
    // them.
    if (nv == 0) return std::nullopt;
    const gp_Pnt centre((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2);
    // The floor of 1 mm keeps a tiny or flat shape from getting a limit near zero. A part 200 mm
    // long gives size 200, so anything beyond 200000 mm counts as absurd.
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1.0});
    const double far = 1000.0 * size;
    // Gives no text when v is finite and within the limit. NaN and infinity fail the first test,
    // so callers pass one of them on purpose to report a location or direction that is not a
    // number.
    auto too_far = [&](const char* what, double v) -> std::optional<QString> {
        if (std::isfinite(v) && std::abs(v) <= far) return std::nullopt;
        return QStringLiteral("absurd geometry: a %1 of %2 mm on a part of %3 mm").arg(QLatin1String(what), base::py::qfmt_g(v), base::py::qfmt_g(size));
    };
    // Measures from the part's centre to the endless axis line, not to the axis origin, so an
    // origin that merely sits far along the axis is accepted.
    auto off_axis = [&](const gp_Ax1& ax) {
        if (!finite(ax.Location()) || !finite(ax.Direction())) return std::numeric_limits<double>::infinity();
        return gp_Lin(ax).Distance(centre);
    };
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        Handle(Geom_Surface) s = BRep_Tool::Surface(TopoDS::Face(ex.Current()));
        // Trimmed and offset surfaces may be nested, so they are peeled until an elementary or
        // spline surface shows. The bound of eight layers keeps the loop finite.
        for (int unwrap = 0; unwrap < 8 && !s.IsNull(); ++unwrap) {
            if (const auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) {
                s = t->BasisSurface();
            } else if (const auto o = Handle(Geom_OffsetSurface)::DownCast(s)) {
                // The offset has to be tested here, because the basis surface that replaces s no
                // longer knows it.
                if (auto why = too_far("surface offset", o->Offset())) return why;
                s = o->BasisSurface();
            } else {
                break;
            }
        }
        if (s.IsNull()) continue;
        std::optional<QString> why;
        if (const auto pl = Handle(Geom_Plane)::DownCast(s)) {
            const gp_Pln p = pl->Pln();
            // The distance is taken square to the plane, so a far origin lying in the plane does
            // no harm. A plane with a broken origin or normal becomes NaN and is reported.
            why = too_far("plane at a distance", finite(p.Location()) && finite(p.Axis().Direction()) ? p.Distance(centre)
                                                                                               : std::nan(""));
        } else if (const auto cy = Handle(Geom_CylindricalSurface)::DownCast(s)) {
            why = too_far("cylinder radius", cy->Radius());
            if (!why) why = too_far("cylinder axis at a distance", off_axis(cy->Axis()));
        } else if (const auto co = Handle(Geom_ConicalSurface)::DownCast(s)) {
            why = too_far("cone radius", co->RefRadius());
            if (!why) why = too_far("cone axis at a distance", off_axis(co->Axis()));
        } else if (const auto sp = Handle(Geom_SphericalSurface)::DownCast(s)) {
            why = too_far("sphere radius", sp->Radius());
            if (!why) why = too_far("sphere centre at a distance", finite(sp->Location()) ? sp->Location().Distance(centre) : std::nan(""));
        } else if (const auto to = Handle(Geom_ToroidalSurface)::DownCast(s)) {
            why = too_far("torus radius", to->MajorRadius());
            if (!why) why = too_far("torus radius", to->MinorRadius());
        } else if (const auto bs = Handle(Geom_BSplineSurface)::DownCast(s)) {
            // Poles are numbered from 1 in Open CASCADE. Both loops also test why, so the first
            // stray pole ends the search.
            for (int i = 1; i <= bs->NbUPoles() && !why; ++i)
                for (int j = 1; j <= bs->NbVPoles() && !why; ++j)
                    why = too_far("surface pole at a distance", finite(bs->Pole(i, j)) ? bs->Pole(i, j).Distance(centre) : std::nan(""));
        }
        if (why) return why;
    }
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        double a = 0, b = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(ex.Current()), a, b);
        // An edge may have no 3D curve, as at the apex of a cone, and then there is nothing to
        // measure.
        if (c.IsNull()) continue;
        if (const auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
        std::optional<QString> why;
        // A curve can look harmless while its range is endless, so the parameters are tested
        // before the radius.
        if (!std::isfinite(a) || !std::isfinite(b)) why = too_far("curve parameter", std::nan(""));
        else if (const auto ci = Handle(Geom_Circle)::DownCast(c)) why = too_far("circle radius", ci->Radius());
        else if (const auto el = Handle(Geom_Ellipse)::DownCast(c)) why = too_far("ellipse radius", el->MajorRadius());
        if (why) return why;
    }
    return std::nullopt;
}

// Existing solids are returned as they are, and sewing is tried when there are none. An empty
// result means that the shape has no faces or that no sewn shell passed the volume test.
std::vector<TopoDS_Solid> _solids_or_sew(const TopoDS_Shape& shape, QStringList& notes) {
    std::vector<TopoDS_Solid> sols = solids_of(shape);
    if (!sols.empty()) return sols;
    const int n = face_count(shape);
    if (n == 0) return {};
    // The limit is checked before any sewing starts, since that work grows with the number of
    // faces. Exactly 5000 faces are still sewn; 5001 throw.
    if (n > 5000) throw SewRefused(QStringLiteral("mesh-like surface model (%1 faces)").arg(n));
    BRepBuilderAPI_Sewing sew(0.0001);
    sew.Add(shape);
    sew.Perform();
    const TopoDS_Shape sewn = sew.SewedShape();
    for (TopExp_Explorer ex(sewn, TopAbs_SHELL); ex.More(); ex.Next()) {
        BRepBuilderAPI_MakeSolid mk(TopoDS::Shell(ex.Current()));
        TopoDS_Solid sol = mk.Solid();
        BRepLib::OrientClosedSolid(sol);
        // A solid whose faces point inward has a negative volume. Reversing it makes the volume
        // positive, which the size test on the next line relies on.
        if (vol(sol) < 0) sol = TopoDS::Solid(sol.Reversed());
        if (vol(sol) > 1.0) sols.push_back(sol);
    }
    if (!sols.empty())
        notes.append(QStringLiteral("NOTE: surface model with %1 faces sewn into %2 solid(s)").arg(n).arg(sols.size()));
    return sols;
}

// Names the first damaged face, or returns nothing. Nothing does not prove a valid solid: only the
// four outline faults in the switch are reported, and other faults the analyzer finds are passed
// over.
std::optional<QString> damaged_faces(const TopoDS_Shape& sol) {
    std::optional<QString> why;
    guarded([&] {
        BRepCheck_Analyzer an(sol);
        if (an.IsValid()) return;
        // Translates a check result into words. A null second shape asks for the faults of the
        // shape itself; otherwise the faults recorded in the context of that shape are read, which
        // is how a wire is judged on its face.
        auto said = [&](const Handle(BRepCheck_Result) & r, const TopoDS_Shape& in) -> std::optional<QString> {
            if (r.IsNull()) return std::nullopt;
            const BRepCheck_ListOfStatus& list = in.IsNull() ? r->Status() : r->StatusOnShape(in);
            for (BRepCheck_ListIteratorOfListOfStatus it(list); it.More(); it.Next()) {
                switch (it.Value()) {
                    case BRepCheck_SelfIntersectingWire: return QStringLiteral("an outline of a face crosses itself");
                    case BRepCheck_IntersectingWires: return QStringLiteral("two outlines of a face cross");
                    case BRepCheck_InvalidImbricationOfWires:
                        return QStringLiteral("an inner outline of a face lies outside its outer one");
                    case BRepCheck_UnorientableShape:
                        return QStringLiteral("the outlines of a face cannot be oriented");
                    default: break;
                }
            }
            return std::nullopt;
        };
        int n = 0;
        // The number in the message is the face's place in the explorer's order, from 1. The
        // face's own faults are read first and its wires are asked only if that says nothing.
        for (TopExp_Explorer fx(sol, TopAbs_FACE); fx.More() && !why; fx.Next()) {
            ++n;
            const TopoDS_Shape& f = fx.Current();
            std::optional<QString> what = said(an.Result(f), TopoDS_Shape());
            for (TopExp_Explorer wx(f, TopAbs_WIRE); wx.More() && !what; wx.Next())
                what = said(an.Result(wx.Current()), f);
            if (what) why = QStringLiteral("damaged geometry: %1 (face %2)").arg(*what).arg(n);
        }
    });
    return why;
}

// The input stays the answer until the last line of the guarded block, so an early return or a
// failure inside it gives back the untouched solid.
TopoDS_Shape _heal(const TopoDS_Shape& sol, QStringList& /*notes*/, std::optional<QString>* damage) {
    TopoDS_Shape out = sol;
    bool valid = true;
    guarded([&] {
        // On a copy: the fixer works in place on shared topology.
        valid = nc1::solid::is_valid(sol);
        BRepBuilderAPI_Copy copy(sol, true);
        Handle(ShapeFix_Shape) sf = new ShapeFix_Shape(copy.Shape());
        sf->Perform();
        const std::vector<TopoDS_Solid> sols = solids_of(sf->Shape());
        // A fixer result with no solid, or one split into several, cannot stand for the single
        // input and is dropped.
        if (sols.size() != 1) return;
        if (valid) {
            // A valid solid is only tidied, never changed in size.
            auto agree = [](double a, double b) { return std::abs(b - a) <= 1e-4 * std::abs(a); };
            // The result is refused only when both volume measures disagree, so an inexact quick
            // volume alone does not throw away a good repair. At 1e-4, a solid of 1000000 mm³ may
            // change by 100 mm³. An invalid input skips this test, as its own volume is no
            // yardstick.
            if (!agree(vol(sol), vol(sols[0])) && !agree(vol_precise(sol), vol_precise(sols[0]))) return;
        }
        out = sols[0];
    });
    // The fixer leaves a valid solid valid; what it could not mend in an
    // invalid one is looked at.
    if (damage && !valid) *damage = damaged_faces(out);
    return out;
}

// Returns the solid in millimetres, scaled when its size suggests another unit, with a warning for
// each scaling. The metre test prefers the extent of the whole file, so that a small plate is
// judged together with the long parts beside it.
TopoDS_Shape unit_guard(const TopoDS_Shape& sol, QStringList& /*notes*/, QStringList& warnings,
                        std::optional<double> file_ext) {
    const Box b = tight_bbox(sol);
    const double ext = (b.hi - b.lo).maxCoeff();
    const double d = file_ext.value_or(ext);
    namespace py = base::py;
    // In effect d must lie from 0.02 up to, but not including, 20. A 6 m beam read as 6 mm gives
    // 6000 and is scaled; 0.01 would give 10 and is left alone.
    if (d > 0.0 && d < 20.0 && 20.0 <= d * 1000.0 && d * 1000.0 < 20000.0) {
        warnings.append(QStringLiteral("WARN: unit-less STEP read as metres (largest dimension %1 mm -> %2 mm)")
                            .arg(py::qfmt_g(ext), py::qfmt_g(ext * 1000.0)));
        return scaled(sol, 1000.0);
    }
    // This test uses the solid's own extent, not the file's. An extent of 6000000 mm is taken as
    // micrometres and becomes 6000 mm.
    if (ext > 200000.0) {
        warnings.append(QStringLiteral("WARN: STEP read as micrometres (largest dimension %1 mm -> %2 mm)")
                            .arg(py::qfmt_g(ext), py::qfmt_g(ext / 1000.0)));
        return scaled(sol, 0.001);
    }
    return sol;
}

// Returns just a warning and scales nothing, because here the file has stated its unit. The lower
// limit is tested on the file's extent and the upper one on the part's own.
std::optional<QString> declared_unit_doubt(double ext, double file_ext, const QString& unit) {
    namespace py = base::py;
    if (file_ext > 0.0 && file_ext < PART_MIN_MM) {
        QString alt;
        // The hint about metres is added only if that reading would give a plausible size;
        // otherwise the warning goes out without it.
        if (PART_MIN_MM <= file_ext * 1000.0 && file_ext * 1000.0 < 20000.0)
            alt = QStringLiteral("; read as metres they would be %1 mm").arg(py::qfmt_g(file_ext * 1000.0));
        return QStringLiteral(
                   "WARN: the file's parts measure at most %1 mm in its declared unit (the %2), less than "
                   "a steel part (%3 mm)%4: the declared unit is kept")
            .arg(py::qfmt_g(file_ext), unit, py::qfmt_g(PART_MIN_MM), alt);
    }
    if (ext > PART_MAX_MM)
        return QStringLiteral(
                   "WARN: the part measures %1 mm in the file's declared unit (the %2), more than a steel "
                   "part (%3 mm); read as micrometres it would be %4 mm: the declared unit is kept")
            .arg(py::qfmt_g(ext), unit, py::qfmt_g(PART_MAX_MM), py::qfmt_g(ext / 1000.0));
    return std::nullopt;
}

namespace {

struct Principal {
    double volume = 0.0;
    V3 c = V3::Zero();
    M3 E = M3::Identity();      // columns: axes by ascending moment, right-handed
    std::array<double, 3> m{};  // the moments, ascending
    // Two moments that agree within 1e-6: the axes in their plane are not
    // fixed (same[k]: moments k and k + 1 agree).
    std::array<bool, 2> same{};
    bool ambiguous = false;
};

// Builds the frame that the comparisons below share: origin at the centroid, axes by inertia. It
// does not depend on where the solid lies, save for the signs of the axes, and save for their
// directions when moments agree.
Principal principal(const TopoDS_Shape& s) {
    const GProp_GProps g = props(s);
    const GProp_PrincipalProps pp = g.PrincipalProperties();
    double m[3] = {0, 0, 0};
    pp.Moments(m[0], m[1], m[2]);
    const V3 ax[3] = {vec(pp.FirstAxisOfInertia()), vec(pp.SecondAxisOfInertia()), vec(pp.ThirdAxisOfInertia())};
    int ord[3] = {0, 1, 2};
    // An index array is sorted rather than the moments, so that each axis stays with its own
    // moment.
    std::sort(ord, ord + 3, [&](int a, int b) { return m[a] < m[b]; });
    Principal out;
    out.volume = g.Mass();
    out.c = vec(g.CentreOfMass());
    for (int k = 0; k < 3; ++k) {
        out.E.col(k) = ax[ord[k]].normalized();
        out.m[size_t(k)] = m[ord[k]];
    }
    // Three axes can come out left-handed. Turning the last one round keeps it a principal axis
    // and makes E a proper rotation, which the sign tables below need in order not to accept
    // mirror images.
    if (out.E.determinant() < 0) out.E.col(2) = -out.E.col(2);
    auto agree = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); };
    out.same = {agree(out.m[0], out.m[1]), agree(out.m[1], out.m[2])};
    out.ambiguous = out.same[0] || out.same[1] || agree(out.m[0], out.m[2]);
    return out;
}

}  // namespace

// Gives volume and three extents that do not change when the solid is moved or turned. Which
// extents are used depends on how many inertia axes are fixed.
Measures measures(const TopoDS_Shape& sol) {
    const Principal pr = principal(sol);
    Measures out;
    out.volume = pr.volume;
    // The points: the vertices and 16 points along every edge.
    std::vector<V3> pts;
    for (TopExp_Explorer ex(sol, TopAbs_VERTEX); ex.More(); ex.Next())
        pts.push_back(vec(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()))) - pr.c);
    for (TopExp_Explorer ex(sol, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e)) continue;
        double a = 0, b = 0;
        if (BRep_Tool::Curve(e, a, b).IsNull() || !std::isfinite(a) || !std::isfinite(b)) continue;
        const BRepAdaptor_Curve cu(e);
        // k runs from 1 to 15 because the ends of the edge are already in the list as vertices.
        // The points between them catch curved edges that bulge past their ends.
        for (int k = 1; k < 16; ++k) pts.push_back(vec(cu.Value(a + (b - a) * k / 16.0)) - pr.c);
    }
    // Points are relative to the centroid, so both bounds can start at 0. The sign of the axis
    // does not matter: turning it swaps the bounds but keeps their difference.
    auto span = [&](const V3& ax) {
        double lo = 0.0, hi = 0.0;
        for (const V3& p : pts) lo = std::min(lo, p.dot(ax)), hi = std::max(hi, p.dot(ax));
        return hi - lo;
    };
    auto diameter_about = [&](const V3* ax) {
        double r2 = 0.0;
        // The squared distance from an axis is the squared length less the squared part along it.
        // Rounding can push that slightly below zero, hence the clamp before the root.
        for (const V3& p : pts) r2 = std::max(r2, ax ? p.squaredNorm() - p.dot(*ax) * p.dot(*ax) : p.squaredNorm());
        return 2.0 * std::sqrt(std::max(r2, 0.0));
    };
    // With three equal moments, as for a cube, no axis is fixed, so one diameter about the
    // centroid fills all three extents.
    if (pr.same[0] && pr.same[1]) {
        out.extents.fill(diameter_about(nullptr));
    } else if (pr.same[0] || pr.same[1]) {
        // For moments 5, 5 and 9 the first two agree and k is 2. That axis gets a true span, while
        // the two unfixed directions get the diameter about it.
        const int k = pr.same[0] ? 2 : 0;  // the axis whose moment stands alone
        const V3 ax = pr.E.col(k);
        const double d = diameter_about(&ax);
        for (int i = 0; i < 3; ++i) out.extents[size_t(i)] = i == k ? span(ax) : d;
    } else {
        for (int i = 0; i < 3; ++i) out.extents[size_t(i)] = span(pr.E.col(i));
    }
    return out;
}

std::optional<QString> instance_doubt(const Measures& rec, const Measures& instance) {
    namespace py = base::py;
    // Written as a negated "within tolerance", so that a NaN counts as a difference. The extents
    // below are tested in the same way.
    bool differ = !(std::abs(rec.volume - instance.volume) <=
                    same::STEP_COPY_VOLUME_REL * std::max({std::abs(rec.volume), std::abs(instance.volume), 1.0}));
    for (size_t i = 0; i < 3 && !differ; ++i) {
        const double a = rec.extents[i], b = instance.extents[i];
        differ = !(std::abs(a - b) <= std::max(same::STEP_COPY_MM, same::STEP_COPY_REL * std::max(a, b)));
    }
    if (!differ) return std::nullopt;
    auto box = [](const Measures& x) {
        return QStringLiteral("%1 x %2 x %3")
            .arg(py::qfmt_f(x.extents[0], 2), py::qfmt_f(x.extents[1], 2), py::qfmt_f(x.extents[2], 2));
    };
    return QStringLiteral(
               "WARN: an instance counted in this part's quantity is not its shape: volume %1 mm3, "
               "extents %2 mm, against the part's %3 mm3, %4 mm")
        .arg(py::qfmt_f(instance.volume, 1), box(instance), py::qfmt_f(rec.volume, 1), box(rec));
}

// The key holds no position or direction, so moved, turned and even mirrored copies share it. It
// can tell solids apart but cannot prove them the same.
StatsKey _stats_key(const TopoDS_Shape& sol) {
    const GProp_GProps g = props(sol);
    std::array<double, 3> mom{0.0, 0.0, 0.0};
    if (!guarded([&] {
            const GProp_PrincipalProps pp = g.PrincipalProperties();
            pp.Moments(mom[0], mom[1], mom[2]);
            std::sort(mom.begin(), mom.end());
        }))
        mom = {0.0, 0.0, 0.0};
    return {g.Mass(), surface_area(sol), mom[0], mom[1], mom[2]};
}

bool _same(const StatsKey& k1, const StatsKey& k2, double tol) {
    for (size_t i = 0; i < k1.size(); ++i) {
        const double a = k1[i], b = k2[i];
        // The floor of 1 makes the tolerance absolute for small values, so two moments near zero
        // still agree. NaN fails the test.
        if (!(std::abs(a - b) <= tol * std::max({std::abs(a), std::abs(b), 1.0}))) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Congruence by a proper motion

namespace {

struct FaceSig {
    Surf type;
    double A;
    V3 q;
};

// Places each face centre in the solid's own principal frame, where equal parts give equal
// coordinates up to the signs of the axes.
std::vector<FaceSig> signature(const TopoDS_Shape& s, const Principal& p) {
    std::vector<FaceSig> out;
    for (const FaceRec& r : face_census(s)) out.push_back({r.type, r.A, p.E.transpose() * (r.c - p.c)});
    return out;
}

}  // namespace

bool congruent(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const Principal pa = principal(a), pb = principal(b);
    // Without a fixed frame this test cannot tell the two apart and does not object. one_part()
    // answers the same case with false, so the two are not interchangeable.
    if (pa.ambiguous || pb.ambiguous) return true;
    const std::vector<FaceSig> fa = signature(a, pa);
    std::vector<FaceSig> fb = signature(b, pb);
    if (fa.size() != fb.size()) return false;
    double size = 0.0;
    for (const FaceSig& f : fa) size = std::max(size, f.q.norm());
    const double tol_q = same::STEP_FACE_PLACE_MM + same::STEP_FACE_PLACE_REL * size;
    // Sorting by area lets the search below jump to the faces of nearly equal area instead of
    // trying every pair.
    std::sort(fb.begin(), fb.end(), [](const FaceSig& x, const FaceSig& y) { return x.A < y.A; });
    // Each inertia axis may point either way, which gives eight sign choices. These four have a
    // product of +1 and are rotations; the other four would mirror the part.
    static const double signs[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    for (const auto& s : signs) {
        const V3 sv(s[0], s[1], s[2]);
        std::vector<char> used(fb.size(), 0);
        bool ok = true;
        for (const FaceSig& f : fa) {
            const double tol_a = same::STEP_FACE_AREA_REL * std::max(f.A, 1.0);
            auto it = std::lower_bound(fb.begin(), fb.end(), f.A - tol_a,
                                       [](const FaceSig& x, double v) { return x.A < v; });
            bool hit = false;
            for (; it != fb.end() && it->A <= f.A + tol_a; ++it) {
                const size_t k = size_t(it - fb.begin());
                // A face already paired in this pose is skipped, so two equal holes in one solid
                // need two in the other.
                if (used[k] || it->type != f.type) continue;
                if ((it->q.cwiseProduct(sv) - f.q).norm() <= tol_q) {
                    used[k] = 1;
                    hit = true;
                    break;
                }
            }
            if (!hit) {
                ok = false;
                break;
            }
        }
        if (ok) return true;
    }
    return false;
}

// Demands positive proof: true needs one pose in which the full comparison finds no difference.
bool one_part(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const Principal pa = principal(a), pb = principal(b);
    // Moments that agree fix no frame to lay one on the other by.
    if (pa.ambiguous || pb.ambiguous) return false;
    same::Measured ma(a), mb(b);
    const std::array<double, 3>& e = ma.frame().extent;
    same::Tolerance tol;
    tol.fit = same::FIT_MM + same::REGISTERED_REL * std::max({e[0], e[1], e[2]});
    tol.length = same::STATED_MM;
    // Each pose until one finds nothing, each given up at its first
    // difference (a mirror image fails every pose at once).
    static const double signs[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    for (const auto& sg : signs) {
        // R turns b's principal frame into a's, with the signs choosing the pose. The translation
        // below then puts b's centroid on a's: a point p goes to pa.c + R (p - pb.c).
        const M3 R = pa.E * V3(sg[0], sg[1], sg[2]).asDiagonal() * pb.E.transpose();
        same::Mat4 T = same::Mat4::Identity();
        T.block<3, 3>(0, 0) = R;
        T.block<3, 1>(0, 3) = pa.c - R * pb.c;
        if (same::compare(ma, mb, T, tol, true).same()) return true;
    }
    return false;
}

}  // namespace step2nc1::read
