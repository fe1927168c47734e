// The folded plate: the extruded cross-section of a plain blank, the
// piecewise folding of a shaped blank, and the completion with holes,
// the volume check and the notes.

#include <cmath>
#include <limits>

#include <BRepAdaptor_Surface.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include "base/ordered_map.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/bent.hpp"
#include "nc1/solid/bent_detail.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

using nc1::BendPath;
using nc1::PlatePlan;
using nc1::Segment;

}  // namespace

// Draws the plate's cross-section as one closed ring in the plane of the centre line and extrudes
// it by ext across the bends. A shaped blank is folded piece by piece instead. Both ways end in
// _finish_bent_plate, which cuts the holes and checks the volume.
Built SolidBuilder::_build_bent_plate() {
    const PlatePlan& bp = *s.bend_plate;
    const BendPath& path = bp.path;
    const double t = bp.t, ext = bp.ext;
    const QString axis = bp.axis;
    const bool ax = axis == QLatin1String("x");
    const std::vector<Segment>& segs = path.segs;

    // Maps a path point (X, Y) and a position E along the bend line into space. For axis "y" X and
    // E change places, which reverses the handedness, so turns about the E direction change sign
    // there.
    const W3 w3 = [ax](double X, double Y, double E) { return ax ? Vec3(X, Y, E) : Vec3(E, Y, X); };
    // The point at depth d from the mid-surface, measured along the left normal of the path's
    // heading; faces lie at d = t/2 and -t/2.
    const Off off = [&path](double s_, double d) {
        const nc1::Pose p = path.at(s_);
        return XY{p.x - d * std::sin(p.th), p.y + d * std::cos(p.th)};
    };
    // The folding must run first: it fills _flat_notes and _wrap_delta, which the finishing step
    // reads.
    if (bp.shaped) return _finish_bent_plate(_fold_shaped(bp, path, t, axis, w3, off), bp, path, axis);

    // Where two straight pieces meet at a sharp joint, their lines offset by d cross at j + d (n0
    // + n1) / (1 + n0.n1). For headings 0 and 90 degrees the normals are (0, 1) and (-1, 0), so k
    // = d and the corner lies at j + (-d, d).
    const auto miter = [](const Segment& j, double d) {
        const double n0x = -std::sin(j.th0), n0y = std::cos(j.th0);
        const double n1x = -std::sin(j.th1), n1y = std::cos(j.th1);
        const double k = d / (1.0 + n0x * n1x + n0y * n1y);
        return XY{j.x + k * (n0x + n1x), j.y + k * (n0y + n1y)};
    };
    // A straight end at a joint takes the mitred corner, and both neighbours compute the same one,
    // so the ring stays closed. Other ends take the plain offset, which agrees between a straight
    // piece and an arc of the same heading.
    const auto end_pt = [&](size_t i, int which, double d) {
        const Segment& sg = segs[i];
        if (sg.tag == 'S' && which == 0 && i > 0 && segs[i - 1].tag == 'J') return miter(segs[i - 1], d);
        if (sg.tag == 'S' && which == 1 && i + 1 < segs.size() && segs[i + 1].tag == 'J') return miter(segs[i + 1], d);
        return off(which == 0 ? sg.s0 : sg.s1, d);
    };
    const auto at3 = [&](const XY& p) { return w3(p.x, p.y, 0.0); };

    std::vector<size_t> order;
    // Joints have no edge of their own; they act only through the mitre in end_pt.
    for (size_t i = 0; i < segs.size(); ++i)
        if (segs[i].tag != 'J') order.push_back(i);
    if (order.empty()) throw BuildError(std::string("bent plate: no piece"));

    std::vector<TopoDS_Edge> edges;
    const auto side = [&](size_t i, int from, int to, double d) {
        const Segment& sg = segs[i];
        const XY a = end_pt(i, from, d), b = end_pt(i, to, d);
        if (sg.tag == 'A')
            edges.push_back(edge_arc(at3(a), at3(off(0.5 * (sg.s0 + sg.s1), d)), at3(b)));
        else
            edges.push_back(edge_line(at3(a), at3(b)));
    };
    // The ring runs forward along t/2, across the far end, back along -t/2 and across the start,
    // so each edge begins where the last one ended.
    for (size_t i : order) side(i, 0, 1, t / 2);
    const size_t first = order.front(), last = order.back();
    edges.push_back(edge_line(at3(end_pt(last, 1, t / 2)), at3(end_pt(last, 1, -t / 2))));
    for (auto it = order.rbegin(); it != order.rend(); ++it) side(*it, 1, 0, -t / 2);
    edges.push_back(edge_line(at3(end_pt(first, 0, -t / 2)), at3(end_pt(first, 0, t / 2))));

    const TopoDS_Shape solid = prism(face_of(wire_of(edges)), w3(0.0, 0.0, ext));
    return _finish_bent_plate(solid, bp, path, axis);
}

// Cuts the flat blank into its straight runs, moves each rigidly onto the path, fills the bend
// zones between them and fuses the lot. Holes are left to _finish_bent_plate.
TopoDS_Shape SolidBuilder::_fold_shaped(const PlatePlan& bp, const BendPath& path, double t, const QString& axis,
                                        const W3& w3, const Off& off) {
    const bool ax = axis == QLatin1String("x");
    constexpr double big = 1e5;

    // The flat blank without holes, kept for the wrapped zones.
    nc1::interpreter::SolidSpec flat_spec = s;
    // Without its bend plan the copied spec builds as a flat part, so this nested build does not
    // come back here.
    flat_spec.bend_plate = nullptr;
    flat_spec.holes.clear();
    SolidBuilder flat(flat_spec);
    const Built fb = flat.build();
    const TopoDS_Shape fs = fb.shape;
    _flat_notes = fb.info.notes;

    std::vector<TopoDS_Shape> pieces;
    base::OrderedMap<double, TopoDS_Shape> runs;
    for (const Segment& sg : path.segs) {
        if (sg.tag != 'S') continue;
        const double u0 = sg.s0, u1 = sg.s1;
        if (u1 - u0 < 1e-06) continue;
        // The slab limits only the developed direction, x or z by axis; big leaves the other two
        // open.
        const TopoDS_Shape slab = ax ? box(u0, u1, -big, big, -big, big) : box(-big, big, -big, big, u0, u1);
        const TopoDS_Shape piece = common(fs, slab);
        if (volume(piece) > 1e-06) {
            // The heading is constant along a straight run, so one rigid move fits all of it.
            // Taking it at the middle keeps clear of the ends, where the heading may change.
            const TopoDS_Shape moved = _move_to_axis(piece, path, (u0 + u1) / 2.0, axis);
            pieces.push_back(moved);
            // Keyed by the rounded end position, so a zone starting there finds the run before it
            // despite floating-point noise.
            runs.insert_or_assign(base::py::round(u1, 6), moved);
        }
    }

    if (bp.zones) {
        for (const nc1::BendZone& zone : *bp.zones) {
            const auto [z0, z1] = zone.span;
            const Segment* arc = nullptr;
            for (const Segment& sg : path.segs)
                if (sg.tag == 'A' && std::abs(sg.s0 - z0) < 1e-06 && std::abs(sg.s1 - z1) < 1e-06) {
                    arc = &sg;
                    break;
                }
            if (!arc) throw BuildError(std::string("bent plate: bend zone without its arc in the path"));
            if (!zone.intervals) {
                // A zone without intervals is wrapped onto the bend's cylinders. The volume change
                // this brings is summed, to be added to the expected volume later.
                auto [solids, dv] = _wrap_zone(*arc, axis, t, flat, fs);
                for (TopoDS_Shape& so : solids) pieces.push_back(so);
                _wrap_delta += dv;
                continue;
            }
            const double x0 = arc->x, y0 = arc->y, th0 = arc->th0, sg = arc->sg, Rc = arc->Rc;

            // The end faces of the piece before the zone.
            std::vector<TopoDS_Face> kept;
            if (const TopoDS_Shape* prev = runs.get(base::py::round(z0, 6))) {
                const Vec3 tdir = w3(std::cos(th0), std::sin(th0), 0.0);
                const Vec3 p0 = w3(x0, y0, 0.0);
                for (const TopoDS_Face& f : _faces_of(*prev)) {
                    // Keeps the planar faces lying in the section plane at the zone's start. The
                    // normal may point either way, hence the absolute value; once it is parallel
                    // to the path, any point of the plane gives the same distance along it.
                    const bool ok = kernel_guard([&] {
                        BRepAdaptor_Surface su(f);
                        if (su.GetType() != GeomAbs_Plane) return false;
                        const gp_Pln pl = su.Plane();
                        const gp_Dir n = pl.Axis().Direction();
                        const gp_Pnt loc = pl.Location();
                        const double c = n.X() * tdir[0] + n.Y() * tdir[1] + n.Z() * tdir[2];
                        const double along = (loc.X() - p0[0]) * tdir[0] + (loc.Y() - p0[1]) * tdir[1] +
                                             (loc.Z() - p0[2]) * tdir[2];
                        return std::abs(std::abs(c) - 1.0) < 1e-07 && std::abs(along) < 1e-05;
                    });
                    if (ok) kept.push_back(f);
                }
            }
            if (!kept.empty()) {
                // The bend's centre lies Rc to the left of the path for a positive sg, to the
                // right otherwise. The axis direction is flipped for axis "y" to make up for the
                // swapped coordinates of w3.
                const double cx = x0 + sg * Rc * -std::sin(th0), cy = y0 + sg * Rc * std::cos(th0);
                const double sgn = (ax ? 1.0 : -1.0) * (sg > 0 ? 1.0 : -1.0);
                const Vec3 c3 = w3(cx, cy, 0.0), d3 = sgn * w3(0.0, 0.0, 1.0);
                // The developed length is measured on the mid-surface, so dividing by Rc gives the
                // turn: 15.708 over a radius of 10 is 1.5708 rad, or 90 degrees.
                const double angle = (z1 - z0) / Rc;
                for (const TopoDS_Face& f : kept) {
                    pieces.push_back(kernel_guard([&] {
                        const gp_Ax1 a1(P(c3), gp_Dir(d3[0], d3[1], d3[2]));
                        return BRepPrimAPI_MakeRevol(f, a1, angle).Shape();
                    }));
                }
                // The revolved end faces already carry the run's real section through the bend, so
                // the intervals serve only when no such face was found.
                continue;
            }
            // The prism of each material interval, long edges square.
            const double pm = (z0 + z1) / 2.0;
            for (const auto& [e0_, e1] : *zone.intervals) {
                const double e0 = e0_;  // a binding is no variable a lambda may capture (clang before 16)
                const auto W = [&](const XY& p) { return w3(p.x, p.y, e0); };
                // The sector keeps the flat volume: with Rc = 10, t = 4 and 90 degrees its area is
                // pi/4 (144 - 64) = 62.83, the same as 15.708 x 4.
                const XY pa_o = off(z0, t / 2), pb_o = off(z1, t / 2), pm_o = off(pm, t / 2);
                const XY pa_i = off(z0, -t / 2), pb_i = off(z1, -t / 2), pm_i = off(pm, -t / 2);
                const TopoDS_Edge es[] = {
                    edge_arc(W(pa_o), W(pm_o), W(pb_o)),
                    edge_line(W(pb_o), W(pb_i)),
                    edge_arc(W(pb_i), W(pm_i), W(pa_i)),
                    edge_line(W(pa_i), W(pa_o)),
                };
                pieces.push_back(prism(face_of(wire_of(es)), w3(0.0, 0.0, e1 - e0)));
            }
        }
    }

    if (pieces.empty()) throw BuildError(std::string("bent plate: no piece"));
    TopoDS_Shape result = pieces.front();
    if (pieces.size() > 1)
        result = bop(Bop::Fuse, std::span<const TopoDS_Shape>(pieces).first(1),
                     std::span<const TopoDS_Shape>(pieces).subspan(1), 1e-06);
    return unify_safe(result);
}

// Cuts the holes into the folded plate, then compares its volume with that of the flat blank with
// the same holes cut; a mismatch or more than one solid is refused with a BuildError.
Built SolidBuilder::_finish_bent_plate(const TopoDS_Shape& folded, const PlatePlan& bp, const BendPath& path,
                                       const QString& axis) {
    const double t = bp.t;
    std::vector<TopoDS_Shape> cutters;
    QStringList labels;
    for (const auto& [hole, u] : bp.holes) {
        // Each cutter is built in the straight frame and moved rigidly by the heading at the
        // hole's own developed position u.
        cutters.push_back(_move_to_axis(cutter_hole(hole), path, u, axis));
        labels.append(tube_hole_label(hole));
    }
    QStringList misses;
    for (size_t i = 0; i < cutters.size(); ++i)
        if (volume(common(folded, cutters[i])) < 0.001) misses.append(labels[qsizetype(i)]);
    TopoDS_Shape solid = folded;
    if (!cutters.empty()) solid = cut(solid, cutters);
    solid = unify_safe(solid);

    // The flat blank times the thickness, which folding about the
    // mid-surface keeps.
    double exp = bp.L * bp.W * t;
    if (bp.shaped || !bp.holes.empty()) {
        nc1::interpreter::SolidSpec flat_spec = s;
        flat_spec.bend_plate = nullptr;
        if (bp.shaped) flat_spec.holes.clear();
        SolidBuilder flat(flat_spec);
        std::vector<TopoDS_Shape> flat_cutters;
        for (const auto& [hole, u] : bp.holes) flat_cutters.push_back(flat.cutter_hole(hole));
        if (bp.shaped) {
            const TopoDS_Shape fs = flat.build().shape;
            // Cutting the flat holes, instead of subtracting their volumes, counts overlaps once
            // and leaves out what hangs over the outline.
            exp = (flat_cutters.empty() ? volume(fs) : volume(cut(fs, flat_cutters))) + _wrap_delta;
        } else {
            const TopoDS_Shape wall = flat.wall(QStringLiteral("v"), 0.0, flat.t.at(QStringLiteral("v")));
            exp = volume(cut(wall, flat_cutters));
        }
    }
    const double got = volume(solid);
    // The tolerance is relative: for 2,000,000 mm3 it allows 2,000 mm3, or 40,000 mm3 when
    // bend_holes is set.
    const double tol = bp.bend_holes ? 0.02 : 0.001;
    const size_t n = solids_of(solid).size();
    // NaN fails the comparison and is refused.
    if (n != 1 || !(std::abs(got - exp) <= tol * exp))
        throw BuildError(QStringLiteral("bent plate: volume %1 vs blank x t %2, %3 solid(s)")
                             .arg(base::py::qfmt_f(got, 1), base::py::qfmt_f(exp, 1))
                             .arg(n));

    QStringList notes = _flat_notes;
    if (_wrap_square != 0) {
        // An unknown loss becomes infinite, so it can't pass the threshold below: the note turns
        // into APPROX and the figures are left out.
        const double loss = _wrap_loss.value_or(std::numeric_limits<double>::infinity());
        const double pct = exp > 0 ? loss / exp * 100.0 : std::numeric_limits<double>::infinity();
        const QString head = QStringLiteral("the bevel faces of the outline inside %1 bend zone(s) are cut square at "
                                            "mid depth (the bevel offsets of the two faces do not correspond there)")
                                 .arg(_wrap_square);
        const QString tail = QStringLiteral("; outside the zones the bevels are kept");
        if (pct < BEVEL_NOTE_PCT)
            notes.append(QStringLiteral("NOTE: ") + head + QStringLiteral(": %1 mm3 = %2 % of the plate (under %3 %)")
                                                               .arg(base::py::qfmt_f(loss, 0), base::py::qfmt_f(pct, 3),
                                                                    base::py::qfmt_g(BEVEL_NOTE_PCT)) +
                         tail);
        else
            notes.append(QStringLiteral("APPROX: ") + head +
                         (loss < 1e30 ? QStringLiteral(": %1 mm3 = %2 % of the plate").arg(base::py::qfmt_f(loss, 0), base::py::qfmt_f(pct, 2))
                                      : QString()) +
                         tail);
    }
    Built out;
    out.shape = solid;
    out.info.cutters = int(cutters.size());
    out.info.missed_cutters = misses;
    // The expected volume comes first, the measured one second.
    out.info.tube_check = std::make_pair(exp, got);
    out.info.notes = notes;
    return out;
}

}  // namespace nc1::solid
