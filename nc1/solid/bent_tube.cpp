// Placement on the bent axis, the swept tube body and the bent tube solid.

#include <algorithm>
#include <cmath>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Trsf.hxx>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/bent.hpp"
#include "nc1/solid/bent_detail.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

// Builds a bent tube by sweeping its ring-shaped section along the centre line and cutting it with
// tools made for a straight tube and moved onto the bend. _build_bent_tube drives the work:
// _bent_base turns the path's segments into prisms and revolved pieces and fuses them, and
// _move_to_axis carries the far end's boxes and the hole cylinders to their place. The result is
// then weighed against a straight tube with the same ends and holes. The path lies in the x-y
// plane with the centre line at height z = R, and sweep and cutters must agree on that height.
gp_Dir bent_tube_dir_of(const Vec3& d) { return gp_Dir(d[0], d[1], d[2]); }

}  // namespace

// ---------------------------------------------------------------------------
// Placement on the bent axis

TopoDS_Shape _move_to_axis(const TopoDS_Shape& shape, const nc1::BendPath& path, double s, const QString& axis) {
    const nc1::Pose p = path.at(s);
    const bool ax = axis == QLatin1String("x");
    return kernel_guard([&] {
        gp_Trsf rot, shift;
        if (ax) {
            // Turning about the station's own point leaves that point in place, so the shift is
            // simply the pose minus the station: s = 100 with a pose at (80, 30) gives (-20, 30,
            // 0).
            rot.SetRotation(gp_Ax1(gp_Pnt(s, 0.0, 0.0), gp_Dir(0.0, 0.0, 1.0)), p.th);
            shift.SetTranslation(gp_Vec(p.x - s, p.y, 0.0));
        } else {
            // Here the length runs along z. Turning about -x takes +z towards +y, just as turning
            // about +z takes +x towards +y above, so a positive p.th bends both kinds of part to
            // the same side.
            rot.SetRotation(gp_Ax1(gp_Pnt(0.0, 0.0, s), gp_Dir(-1.0, 0.0, 0.0)), p.th);
            shift.SetTranslation(gp_Vec(0.0, p.y, p.x - s));
        }
        // The rotation acts first, then the shift; the other way round the shift itself would be
        // swung about the station. The copy flag keeps the moved shape from sharing geometry with
        // the input.
        const gp_Trsf T = shift.Multiplied(rot);
        return BRepBuilderAPI_Transform(shape, T, true).Shape();
    });
}

// ---------------------------------------------------------------------------
// Swept tube body

TopoDS_Face _annulus(const Vec3& p0, const Vec3& d, double ro, double ri) {
    return kernel_guard([&] {
        const gp_Ax2 ax(P(p0), bent_tube_dir_of(d));
        const TopoDS_Wire outer = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(ax, ro)).Edge()).Wire();
        BRepBuilderAPI_MakeFace mf(outer);
        // A wall as thick as the radius leaves no bore and the face stays a full disc. Otherwise
        // the inner wire is reversed, because a hole's boundary must run against the outer one.
        if (ri > 1e-09) {
            const TopoDS_Wire inner = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(ax, ri)).Edge()).Wire();
            mf.Add(TopoDS::Wire(inner.Reversed()));
        }
        return mf.Face();
    });
}

TopoDS_Shape _half_box(const Vec3& apex, const Vec3& n, double big) {
    // Only the x-y direction of n counts, and it must not be zero there, since it is divided by
    // its length.
    Vec3 nh(n[0], n[1], 0.0);
    nh /= nh.norm();
    Vec3 vx = _cross3(nh, Vec3(0.0, 0.0, 1.0));
    vx /= vx.norm();
    const Vec3 vy = _cross3(nh, vx);
    // The box is placed by its corner, so stepping back by big along both sides puts apex in the
    // middle of its base. It stands in for the half space on the side n points to, provided big
    // outreaches the body being cut.
    const Vec3 org = apex - big * vx - big * vy;
    return kernel_guard([&] {
        return BRepPrimAPI_MakeBox(gp_Ax2(P(org), bent_tube_dir_of(nh), bent_tube_dir_of(vx)), 2.0 * big, 2.0 * big, big).Shape();
    });
}

TopoDS_Shape _bent_base(const nc1::BendPath& path, double R, double t, double ext0, double ext1, double fuzzy) {
    using nc1::Segment;
    const double ro = R, ri = R - t, z = R;
    std::vector<Segment> seq = path.segs;
    if (seq.empty()) throw BuildError(std::string("bent tube: empty centre line"));
    // A leading straight is lengthened backwards and its start point moves along: with ext0 = 10,
    // a start at s = 0, x = 0 and heading 0 becomes s = -10, x = -10. A path that begins otherwise
    // gets a straight of its own, tangent to its start.
    if (ext0 > 0) {
        Segment& f = seq.front();
        if (f.tag == 'S') {
            f = nc1::seg_straight(f.s0 - ext0, f.s1, f.x - ext0 * std::cos(f.th0), f.y - ext0 * std::sin(f.th0),
                                       f.th0);
        } else {
            const nc1::Pose p = path.at(0.0);
            seq.insert(seq.begin(), nc1::seg_straight(-ext0, 0.0, p.x - ext0 * std::cos(p.th),
                                                           p.y - ext0 * std::sin(p.th), p.th));
        }
    }
    if (ext1 > 0) {
        Segment& l = seq.back();
        if (l.tag == 'S') {
            l = nc1::seg_straight(l.s0, l.s1 + ext1, l.x, l.y, l.th0);
        } else {
            const nc1::Pose p = path.end_frame();
            seq.push_back(nc1::seg_straight(path.L, path.L + ext1, p.x, p.y, p.th));
        }
    }
    const double big = 4.0 * (path.L + R) + 1000.0;
    std::vector<TopoDS_Shape> pieces;
    for (size_t i = 0; i < seq.size(); ++i) {
        const Segment& sg = seq[i];
        // A joint has no body; the straights beside it are lengthened and cut at its plane
        // instead.
        if (sg.tag == 'J') continue;
        if (sg.tag == 'S') {
            const Vec3 d(std::cos(sg.th0), std::sin(sg.th0), 0.0);
            Vec3 a0(sg.x, sg.y, z);
            Vec3 a1 = a0 + d * (sg.s1 - sg.s0);
            std::vector<std::pair<Vec3, Vec3>> cuts;
            const auto joint = [&](const Segment& j, bool before) {
                const double dth = std::abs(j.th1 - j.th0);
                // On the outside of the turn the mitre runs ro * tan(dth / 2) past the corner, so
                // the straight must first grow by that much, plus 1 so that the cut lies within
                // it. A 90 degree turn with ro = 50 gives 51.
                const double reach = ro * std::tan(dth / 2.0) + 1.0;
                const Vec3 tin(std::cos(j.th0), std::sin(j.th0), 0.0), tout(std::cos(j.th1), std::sin(j.th1), 0.0);
                if (before) {
                    a0 -= d * reach;
                    // tin + tout is normal to the plane that halves the turn. The straight after
                    // the joint loses what lies behind that plane, the one before it what lies
                    // ahead, so both end on the same face.
                    cuts.emplace_back(Vec3(j.x, j.y, z), -(tin + tout));
                } else {
                    a1 += d * reach;
                    cuts.emplace_back(Vec3(j.x, j.y, z), tin + tout);
                }
            };
            if (i > 0 && seq[i - 1].tag == 'J') joint(seq[i - 1], true);
            if (i + 1 < seq.size() && seq[i + 1].tag == 'J') joint(seq[i + 1], false);
            const double length = (a1 - a0).norm();
            // A straight piece of no length between two arcs adds nothing
            // (the kernel cannot sweep it).
            if (!(length >= 1e-09)) continue;
            const TopoDS_Face face = _annulus(a0, d, ro, ri);
            TopoDS_Shape piece = kernel_guard([&] {
                return BRepPrimAPI_MakePrism(face, gp_Vec(d[0] * length, d[1] * length, d[2] * length)).Shape();
            });
            if (!cuts.empty()) {
                std::vector<TopoDS_Shape> boxes;
                for (const auto& [apex, n] : cuts) boxes.push_back(_half_box(apex, n, big));
                piece = bop(Bop::Cut, std::span<const TopoDS_Shape>(&piece, 1), boxes, fuzzy);
            }
            pieces.push_back(piece);
        } else {
            const Vec3 d(std::cos(sg.th0), std::sin(sg.th0), 0.0);
            const TopoDS_Face face = _annulus(Vec3(sg.x, sg.y, z), d, ro, ri);
            // The centre lies Rc to the left of the heading for sg > 0 and to the right for sg <
            // 0. The axis flips with it, so a positive angle sweeps forward either way; an arc
            // 157.08 long with Rc = 100 turns 1.5708, a quarter circle.
            const double cx = sg.x + sg.sg * sg.Rc * -std::sin(sg.th0);
            const double cy = sg.y + sg.sg * sg.Rc * std::cos(sg.th0);
            const double angle = (sg.s1 - sg.s0) / sg.Rc;
            pieces.push_back(kernel_guard([&] {
                return BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(cx, cy, z), gp_Dir(0.0, 0.0, sg.sg > 0 ? 1.0 : -1.0)),
                                             angle)
                    .Shape();
            }));
        }
    }
    // Reached when there are segments but none gave a body, for instance joints alone.
    if (pieces.empty()) throw BuildError(std::string("bent tube: empty centre line"));
    TopoDS_Shape body = pieces.front();
    if (pieces.size() > 1)
        body = bop(Bop::Fuse, std::span<const TopoDS_Shape>(pieces).first(1),
                   std::span<const TopoDS_Shape>(pieces).subspan(1), fuzzy);
    return unify_safe(body);
}

// ---------------------------------------------------------------------------
// The bent tube

Built SolidBuilder::_build_bent_tube() {
    if (!s.tube || !s.tube->bends) throw BuildError(std::string("bent tube: no centre line in the SolidSpec"));
    const nc1::interpreter::TubeSpec& T = *s.tube;
    const nc1::BendPath& path = *T.bends;
    if (path.segs.empty()) throw BuildError(std::string("bent tube: empty centre line"));
    const double R = T.R, t = T.t, L = path.L;
    std::vector<std::pair<QString, const nc1::interpreter::TubeEndPlane*>> planes;
    if (T.plane_start) planes.emplace_back(QStringLiteral("start"), &*T.plane_start);
    if (T.plane_end) planes.emplace_back(QStringLiteral("end"), &*T.plane_end);

    double reach = 0.0;
    // The uncut tube must reach beyond the farthest point of a slanted end. With R = 50, tw = 0.5
    // and tf = 0 at the steeper end, reach is 25 and ext 31; an oblique end gets that length even
    // if it is the flatter one.
    for (const auto& [key, pl] : planes) reach = std::max(reach, R * (std::abs(pl->tw) + std::abs(pl->tf)));
    const double ext = 6.0 + reach;
    const auto oblique = [&](const nc1::interpreter::TubeEndPlane* pl) { return pl && !nc1::tube::is_square(*pl); };
    const double ext0 = oblique(T.plane_start ? &*T.plane_start : nullptr) ? ext : 0.0;
    const double ext1 = oblique(T.plane_end ? &*T.plane_end : nullptr) ? ext : 0.0;
    const double h = 2.0 * (ext + 2.0 * R + 6.0);

    const TopoDS_Shape base = _bent_base(path, R, t, ext0, ext1, TUBE_FUZZY);

    // End boxes, built in the straight frame at their plane and moved with
    // the end of the centre line.
    std::vector<TopoDS_Shape> boxes;
    const double big = 4.0 * (L + R + ext);
    for (const auto& [key, pl] : planes) {
        if (nc1::tube::is_square(*pl)) continue;
        const bool at_end = key == QLatin1String("end");
        // The start box is used as built, which relies on the centre line leaving the origin along
        // the straight axis.
        const auto place = [&](const TopoDS_Shape& b) { return at_end ? _move_to_axis(b, path, L) : b; };
        boxes.push_back(place(plane_box(*pl, R, big, h, h)));
        if (pl->clip) boxes.push_back(place(plane_box(nc1::tube::make_plane(key, 0.0, 0.0, R, L), R, big, h, h)));
    }

    // Hole cutters along the hole axis, moved with their position.
    std::vector<TopoDS_Shape> cutters;
    QStringList labels;
    for (const nc1::interpreter::SpecHole& hole : s.holes) {
        if (!hole.tube) throw BuildError(std::string("bent tube: a hole without its cutter position"));
        const nc1::interpreter::TubeCutter& c = *hole.tube;
        const Vec3 N(0.0, c.n[0], c.n[1]), M(0.0, c.m[0], c.m[1]);
        // The cylinder runs along N from lam0 to lam1, set off by c.c along M from the section's
        // centre. N has no x part, so the hole stands square to the axis and one rigid move at
        // hole.x places it.
        const Vec3 origin = Vec3(hole.x, 0.0, R) + c.c * M + c.lam0 * N;
        const TopoDS_Shape cyl = kernel_guard([&] {
            return BRepPrimAPI_MakeCylinder(gp_Ax2(P(origin), bent_tube_dir_of(N)), c.rho, c.lam1 - c.lam0).Shape();
        });
        cutters.push_back(_move_to_axis(cyl, path, hole.x));
        labels.append(tube_hole_label(hole));
    }

    // The straight tube with the same ends and holes.
    nc1::interpreter::TubeSpec straight = T;
    // Bending keeps the volume of a tube centred on its path, as the gain outside the bend equals
    // the loss inside, so a straight tube can serve as reference. ak and iks are dropped from this
    // copy alone; the spec keeps them.
    straight.ak.reset();
    straight.iks.clear();
    double exp = 0.0;
    try {
        exp = nc1::tube::expected_volume(straight, s.holes);
    } catch (const base::ValueError& e) {
        throw BuildError(QStringLiteral("bent tube: volume check: ") + e.reason());
    }

    TopoDS_Shape solid = base;
    if (!boxes.empty()) solid = bop(Bop::Cut, std::span<const TopoDS_Shape>(&solid, 1), boxes, TUBE_FUZZY);
    QStringList missed;
    for (size_t i = 0; i < cutters.size(); ++i) {
        try {
            // Measured before any hole is cut, so a hole lying inside another is not called
            // missed. labels runs in step with cutters, and the end boxes are in neither.
            if (volume(common(solid, cutters[i])) < 0.001) missed.append(labels[qsizetype(i)]);
        } catch (const BuildError&) {
            // A cutter that cannot be measured is not reported.
        }
    }
    if (!cutters.empty()) solid = cut(solid, cutters);
    solid = unify_safe(solid);
    const double got = volume(solid);
    if (solids_of(solid).size() != 1) throw BuildError(std::string("bent tube: result is not one solid"));

    // Without a usable expected volume the deviation counts as 0 and passes; the warning note at
    // the end reports it.
    const double dev = exp > 1e-09 ? std::abs(got - exp) / exp : 0.0;
    double tol = 0.001;
    const std::vector<nc1::Segment> arcs = path.arcs();
    for (const nc1::interpreter::SpecHole& hole : s.holes) {
        const double rho = hole.tube->rho;
        // A hole at or near an arc meets a curved wall, which the straight reference does not
        // have. For an arc from 100 to 200 and rho = 10, holes from 89.5 to 210.5 raise the
        // tolerance to 2 %.
        for (const nc1::Segment& a : arcs)
            if (a.s0 - rho - 0.5 <= hole.x && hole.x <= a.s1 + rho + 0.5) tol = 0.02;
    }
    bool inexact = false;
    std::vector<const nc1::Segment*> runs;
    for (const nc1::Segment& sg : path.segs)
        if (sg.tag != 'J') runs.push_back(&sg);
    const std::pair<const nc1::interpreter::TubeEndPlane*, const nc1::Segment*> ends[] = {
        {T.plane_start ? &*T.plane_start : nullptr, runs.front()},
        {T.plane_end ? &*T.plane_end : nullptr, runs.back()},
    };
    for (const auto& [pl, piece] : ends) {
        if (!oblique(pl)) continue;
        // Length over which the slanted cut runs along the tube: 50 for R = 50, tw = 0.5, tf = 0.
        // If the end piece is an arc or shorter than 50.5, the cut can touch the bend, so 3 % is
        // allowed and the check is marked inexact.
        const double wedge = 2.0 * R * std::hypot(pl->tw, pl->tf);
        if (piece->tag == 'A' || piece->s1 - piece->s0 < wedge + 0.5) {
            tol = std::max(tol, 0.03);
            inexact = true;
        }
    }
    // NaN fails the comparison and is refused.
    if (!(dev <= tol))
        throw BuildError(
            QStringLiteral("bent tube volume %1 differs %2% from the straight-tube check %3")
                .arg(base::py::qfmt_f(got, 1), base::py::qfmt_f(dev * 100.0, 3), base::py::qfmt_f(exp, 1)));

    Built out;
    out.shape = solid;
    out.info.cutters = int(cutters.size() + boxes.size());
    out.info.missed_cutters = missed;
    out.info.tube_check = std::make_pair(exp, got);
    out.info.tube_check_inexact = inexact;
    if (!(exp > 1e-09))
        out.info.notes.append(QStringLiteral("WARN: tube volume check not possible (expected volume %1 mm3)")
                                  .arg(base::py::qfmt_g(exp)));
    return out;
}

}  // namespace nc1::solid
