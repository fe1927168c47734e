// The round-tube path of the SolidSpec builder: round tubes, round bars
// and plates that are unrolled tubes.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/bend.hpp"
#include "nc1/builder/build_detail.hpp"
#include "nc1/builder/build_tube.hpp"
#include "nc1/builder/build_tube_detail.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/builder/builder_detail.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::builder::detail {

namespace {

namespace py = base::py;

// Errors of the base library give their own type name and reason. Other exceptions are labelled
// "Exception" with their what() text read as UTF-8. The result ends up in the note about an unused
// IFC model.
QString error_text(const std::exception& e) {
    if (const auto* be = dynamic_cast<const base::Error*>(&e))
        return QString::fromStdString(be->type_name()) + QStringLiteral(": ") + be->reason();
    return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
}

// Keeps the order of the angles array: entries 0 and 2 feed the start plane, 1 and 3 the end
// plane, so a refused angle can be found by its place in the text.
QString tuple_repr(const Angles& a) {
    return py::repr(py::Value::tuple({py::Value(a[0]), py::Value(a[1]), py::Value(a[2]), py::Value(a[3])}));
}

}  // namespace

// Turns the outer contour into st.unrolled and both end planes. R, t, P, L, the angles and xrange
// must already be set in st. A contour that cannot be used leaves by Unsupported, before those
// three results are written.
void unrolled(const interpreter::Pts& pts, TubeState& st, QStringList& warn) {
    const double R = st.R, t = st.t, P = st.P;
    nc1::tube::Prepared pr;
    try {
        pr = nc1::tube::prepare_unrolled(pts, R, t, st.L, st.angles, P);
    } catch (const base::ValueError& e) {
        // A ValueError becomes Unsupported, the type this path uses for refusals, with the
        // original type name and reason passed along beside the new message.
        throw interpreter::Unsupported(QStringLiteral("unrolled tube AK: ") + e.reason(),
                                       QString::fromStdString(e.type_name()), e.reason());
    }
    // Only the polygon is moved out. The notes and planes of pr are separate members and are still
    // read further down.
    nc1::tube::Poly poly = std::move(pr.poly);
    std::vector<interpreter::XY> xy;
    xy.reserve(poly.size());
    for (const nc1::tube::Vertex& v : poly) xy.push_back({v.x, v.s});
    if (interpreter::self_intersects(std::span<const interpreter::XY>(xy))) {
        // The loops are cut by the contour healing; every point it keeps or
        // makes carries the index of the vertex whose edge it starts.
        interpreter::Pts tagged;
        tagged.reserve(poly.size());
        for (size_t i = 0; i < poly.size(); ++i) {
            interpreter::Pt q = interpreter::pt(poly[i].x, poly[i].s, poly[i].r, poly[i].bevel);
            // A double holds every vertex index here exactly, so the cast back to size_t after
            // healing finds the same vertex.
            q.rr = double(i);
            tagged.push_back(q);
        }
        const std::optional<interpreter::LoopHealing> healed = interpreter::heal_loops(tagged);
        if (!healed) throw interpreter::Unsupported(QStringLiteral("unrolled AK of the tube self-intersects"));
        nc1::tube::Poly hp;
        hp.reserve(healed->points.size());
        for (const interpreter::Pt& q : healed->points) {
            // The whole source vertex is copied first so that what belongs to its edge, such as
            // radius and bevel, survives. Only the position is then taken from the healed point.
            nc1::tube::Vertex w = poly[size_t(q.rr)];
            w.x = q.x;
            w.s = q.y;
            hp.push_back(w);
        }
        poly = std::move(hp);
        double cut = 0.0;
        for (double a : healed->loops) cut += a;
        warn.append(
            QStringLiteral("APPROX: %1 self-intersection loop(s) of the unrolled tube AK cut off the contour (%2 "
                           "mm2 of %3 mm2, writer noise)")
                .arg(healed->loops.size())
                .arg(fixed(cut, 3),
                     fixed(std::abs(interpreter::area(std::span<const interpreter::Pt>(healed->points))), 0)));
    }
    // Runs on the final polygon, because healing may have moved points together. The modulo
    // includes the closing edge from the last vertex to the first. An arc whose end points
    // coincide has no chord, so its radius alone does not fix a centre.
    for (size_t i = 0; i < poly.size(); ++i) {
        const nc1::tube::Vertex& v = poly[i];
        const nc1::tube::Vertex& w = poly[(i + 1) % poly.size()];
        if (nc1::tube::is_arc(v) && std::hypot(w.x - v.x, w.s - v.s) < 1e-06)
            throw interpreter::Unsupported(
                QStringLiteral("unrolled tube AK: arc with coincident end points at x=%1 y=%2").arg(g(v.x), g(v.s)));
    }
    warn.append(pr.notes);
    // Looks at the polygon after healing. The returned pair holds the y position first and the
    // width second. A slit is only reported, and the contour goes on unchanged.
    if (const auto slit = nc1::tube::seam_slit(poly, P, st.xrange))
        warn.append(QStringLiteral("WARN: the unrolled AK leaves a longitudinal slit %1 mm wide at mid-length (y %2); cut "
                                   "as written - Tekla exports a slot that crosses the seam y = 0 this way, check the "
                                   "part")
                        .arg(fixed(slit->second, 2), fixed(slit->first, 2)));
    st.unrolled = nc1::tube::to_contour(poly);
    st.plane_start = pr.planes.start;
    st.plane_end = pr.planes.end;
}

// Only adds warnings and changes neither the path nor the holes. It expects hole positions already
// mapped onto the centre line, since it compares them with the arc limits s0 and s1 of the path.
void bent_tube_notes(const nc1::BendPath& path, const std::vector<interpreter::SpecHole>& holes, QStringList& warn) {
    int on_bend = 0;
    const std::vector<nc1::Segment> arcs = path.arcs();
    for (const interpreter::SpecHole& e : holes) {
        const double rho = e.tube ? e.tube->rho : e.d / 2.0;
        // Each arc is widened by the hole radius plus 0.5 mm, so a hole that merely touches the
        // bend counts. With an arc from 100 to 200 and rho 10, x from 89.5 to 210.5 is a hit. The
        // break keeps a hole near two arcs from being counted twice.
        for (const nc1::Segment& a : arcs)
            if (a.s0 - rho - 0.5 <= e.x && e.x <= a.s1 + rho + 0.5) {
                ++on_bend;
                break;
            }
    }
    if (on_bend)
        warn.append(QStringLiteral("APPROX: %1 hole(s) lie on a bend: radial cutter at that point of the axis, volume not "
                                   "checked exactly")
                        .arg(on_bend));
    // Without holes the free rotation of the bend plane is only a remark. With holes, their angle
    // depends on that assumed plane, so the same text is raised to APPROX.
    QString m = QLatin1String(holes.empty() ? "NOTE" : "APPROX") +
                QStringLiteral(": bent tube, bend plane is not in the NC (KA has no plane field; rotation about the axis "
                               "is free): bent in the horizontal x-y plane of the NC frame, positive angle towards the "
                               "front");
    if (!holes.empty()) m += QStringLiteral("; the holes keep their angle relative to that plane (unverified)");
    warn.append(m);
}

// Does nothing unless the build was asked to go without bevels. Angles above 0.01 deg are counted
// before all bevels are cleared. The counter adds up over the outer contour and the inner ones and
// is reported once at the end of _spec_tube.
void _square(interpreter::Pts& pts, TubeState& st) {
    if (!st.no_bevel) return;
    for (interpreter::Pt& p : pts) {
        if (std::abs(p.bev.angle()) > 0.01) ++st.nbev_tube;
        p.bev = interpreter::Bev{};
    }
}

// Converts the IK contours in file order. Mode, xrange, P and t must be final in st, so the outer
// contour has to be read first. Unusable contours are skipped with a warning, while a bevel too
// steep to cut stops the whole part.
std::vector<interpreter::TubeContour> inner_cutouts(const nc1::Part& part, TubeState& st, QStringList& warn) {
    std::vector<interpreter::TubeContour> iks;
    int nonax = 0;
    for (const nc1::Contour& c : part.contours) {
        if (c.kind != QLatin1String("IK")) continue;
        if (st.solid) {
            warn.append(QStringLiteral("SKIPPED: IK cutout on a solid round bar not modelled"));
            // Leaving the loop at the first IK gives one warning for the bar instead of one per
            // contour.
            break;
        }
        if (c.face != QLatin1String("v") && c.face != QLatin1String("h")) {
            warn.append(QStringLiteral("SKIPPED: IK on face %1 of a tube (no convention)").arg(c.face));
            continue;
        }
        warn.append(interpreter::contour_notes(c));
        interpreter::Pts pts = interpreter::contour_points(c);
        _square(pts, st);
        // The size test comes first, and the code below relies on it when it reads pts[0]. Writing
        // the area test as a negated >= also rejects a NaN area, which a plain < would let
        // through.
        if (pts.size() < 3 || !(std::abs(interpreter::area(pts)) >= 0.01) || interpreter::self_intersects(pts)) {
            warn.append(QStringLiteral("SKIPPED: degenerate IK on the tube"));
            continue;
        }
        // Comes after _square, so a build without bevels has zero angles here and passes. The
        // outer contour handles the same limit differently: there the steep bevel is dropped and
        // the edge cut radially.
        for (const interpreter::Pt& p : pts)
            if (!(std::abs(p.bev.angle()) < 80.0))
                throw interpreter::Unsupported(QStringLiteral("bevel >= 80 deg on a tube IK"));
        // An inner contour lies within the tube's length: one past its end
        // cuts the end away, which is no cut-out the file states.
        double xlo = pts[0].x, xhi = pts[0].x;
        for (const interpreter::Pt& p : pts) xlo = std::min(xlo, p.x), xhi = std::max(xhi, p.x);
        const QString line = c.points.empty() ? QStringLiteral("?") : QString::number(c.points[0].line_no);
        // The larger overrun of the two ends is tested. For a tube from 0 to 1000, a contour from
        // 980 to 1003 gives max(-980, 3) = 3 mm and "crosses", while one from 1005 to 1010 gives
        // 10 mm and "lies outside". The contour is still cut after the warning.
        if (const double past = std::max(st.xrange.first - xlo, xhi - st.xrange.second); past > 0.05)
            warn.append(QStringLiteral("WARN: inner contour (IK) of face %1 at line %2 %3 the tube's length %4..%5 (it "
                                       "reaches %6 mm past it): cut as it is, it opens the tube's end and is no "
                                       "cut-out the file states")
                            .arg(c.face, line,
                                 xhi < st.xrange.first || xlo > st.xrange.second ? QStringLiteral("lies outside")
                                                                                 : QStringLiteral("crosses"),
                                 g(st.xrange.first), g(st.xrange.second), fixed(past, 2)));
        // Its y, the arc length on the outer surface, within the tube's
        // face: the circumference 0..P, as a hole's on the development.
        double ylo = pts[0].y, yhi = pts[0].y;
        for (const interpreter::Pt& p : pts) ylo = std::min(ylo, p.y), yhi = std::max(yhi, p.y);
        // The same test across the development. With P = 314.16, a contour with y from -2 to 20
        // overruns by 2 mm and is reported as crossing; it too is kept.
        if (const double past = std::max(-ylo, yhi - st.P); past > 0.05)
            warn.append(QStringLiteral("WARN: inner contour (IK) of face %1 at line %2 %3 the tube's face, its "
                                       "circumference 0..%4 on the development (it reaches %5 mm past it): it is no "
                                       "cut-out of the tube the file states")
                            .arg(c.face, line,
                                 yhi < 0.0 || ylo > st.P ? QStringLiteral("lies outside") : QStringLiteral("crosses"),
                                 fixed(st.P, 1), fixed(past, 2)));
        // The points go into st as read, after any bevel clearing but before ik_poly derives its
        // own polygon from them, paired with the line number of the contour's first point.
        st.ik_rows.emplace_back(pts, c.points.empty() ? 0 : c.points[0].line_no);
        auto [poly, n] = nc1::tube::ik_poly(pts, st.t);
        nonax += n;
        iks.push_back(nc1::tube::to_contour(poly));
    }
    if (!iks.empty() && st.mode != QLatin1String("unrolled"))
        warn.append(QStringLiteral("APPROX: %1 IK on a tube without an unrolled AK: read as the development of the "
                                   "outer surface (y = arc length from the rear generator), no sample of this exporter")
                        .arg(iks.size()));
    if (nonax > 0)
        warn.append(QStringLiteral("APPROX: %1 bevelled non-axial IK edge(s) of the tube: Tekla slot offset rule "
                                   "applied (fitted on axial edges only)")
                        .arg(nonax));
    return iks;
}

// Makes one radial or face-parallel cutter per accepted hole and leaves st unchanged. Odd
// positions only cause warnings and the hole is still cut; special holes are skipped with a
// warning, and tiny ones, type m and repeats without one.
std::vector<interpreter::SpecHole> tube_holes(const nc1::Part& part, const TubeState& st, QStringList& warn) {
    std::vector<interpreter::SpecHole> out;
    std::set<std::tuple<bool, QString, double, double, double>> seen;
    int arc_holes = 0, off_centre = 0;
    const double R = st.R, D = st.D, t = st.t, P = st.P;
    for (const nc1::Hole& h : part.holes) {
        const QString ty = h.hole_type.toLower();
        const double d = h.diameter;
        // The negated comparison also drops a NaN diameter.
        if (!(d > 0.5) || ty == QLatin1String("m")) continue;
        // A depth of the tube's wall is a hole through it; a depth beyond
        // the wall may mean through both walls, which the row cannot say.
        const interpreter::HoleDepth hd = interpreter::hole_depth(h, interpreter::FaceValues{{QStringLiteral("v"), t}});
        // A depth of 0 counts as a through hole. Any other depth must reach the wall and not go
        // beyond it, or the hole is skipped.
        if (h.slot || ty == QLatin1String("s") || (h.depth != 0.0 && !(hd.reaches_wall && !hd.beyond))) {
            warn.append(QStringLiteral("SKIPPED: special hole (slot/countersink/blind) on tube x=%1").arg(g(h.x)));
            continue;
        }
        // A face that tube_face does not know is read as v.
        const QString face = tube_face(h.face) ? h.face : QStringLiteral("v");
        const bool dev = st.mode == QLatin1String("unrolled") && (face == QLatin1String("v") || face == QLatin1String("h"));
        // On the development, faces v and h share one key because both are read as the same outer
        // surface, so a hole listed on both is cut once. Otherwise the face is part of the key,
        // and equal positions on different faces remain separate holes.
        if (!seen.emplace(dev, dev ? QString() : face, key2(h.x), key2(h.y), key2(d)).second) continue;
        const double rho = d / 2.0;
        interpreter::TubeCutter cut;
        double c = 0.0;
        if (dev) {
            // Arc length divided by radius gives the angle in radians. With R = 50, y = 0 gives n
            // = (1, 0), and y = 78.54, a quarter turn, gives n = (0, -1) and m = (1, 0). The
            // offset c stays 0, so the cutter points at the tube axis.
            const double th = h.y / R;
            cut.n = {std::cos(th), -std::sin(th)};
            cut.m = {std::sin(th), std::cos(th)};
            ++arc_holes;
            // Only a warning, because sine and cosine repeat after a full turn and a y outside the
            // range still gives a valid direction.
            if (h.y < -0.5 || h.y > P + 0.5)
                warn.append(QStringLiteral("WARN: tube hole at x=%1 y=%2 lies outside the unrolled circumference 0..%3")
                                .arg(g(h.x), g(h.y), fixed(P, 1)));
        } else {
            // The pointer is used without a null test: face either passed tube_face above or was
            // set to v, so tube_face must keep accepting v.
            const TubeFace* tf = tube_face(face);
            cut.n = tf->n;
            cut.m = tf->m;
            // y is measured from the edge of the face, so its centre lies at y = R and gives c =
            // 0. With D = 100, y = 60 gives an offset of 10, with the sign set by the face.
            c = tf->sign * (h.y - R);
            if (std::abs(c) > 0.05) ++off_centre;
            if (std::abs(c) + rho > R)
                warn.append(QStringLiteral("WARN: tube hole on %1 at x=%2 y=%3 d=%4 reaches beyond the face of the tube "
                                           "(0..%5)")
                                .arg(face, g(h.x), g(h.y), g(d), g(D)));
        }
        if (h.x < st.xrange.first - 0.5 || h.x > st.xrange.second + 0.5)
            warn.append(QStringLiteral("WARN: tube hole at x=%1 lies outside the tube length %2..%3")
                            .arg(g(h.x), g(st.xrange.first), g(st.xrange.second)));
        if (!st.solid && d >= D - 2 * t)
            warn.append(QStringLiteral("WARN: tube hole d=%1 at x=%2 is not smaller than the bore %3")
                            .arg(g(d), g(h.x), g(D - 2 * t)));
        cut.c = c;
        cut.rho = rho;
        // A solid bar is cut from beyond one side to beyond the other. In a tube, a cutter that
        // fits inside the bore starts at 0, the axis, so only the near wall is hit. A wider one
        // starts 1 mm inside the bore radius. With R = 50 and t = 5, rho = 10 starts at 0 and rho
        // = 46 at 44. The end at R + 1 lies clear of the outer surface.
        if (st.solid)
            cut.lam0 = -(R + 1.0);
        else
            cut.lam0 = rho + std::abs(c) < R - t - 0.01 ? 0.0 : std::max(0.0, R - t - 1.0);
        cut.lam1 = R + 1.0;
        interpreter::SpecHole e;
        e.f = face;
        // A bent tube maps the header x onto its centre line.
        e.x = st.bends ? st.bends->geo_x(h.x) : h.x;
        e.y = h.y;
        e.d = d;
        e.kind = QStringLiteral("through");
        e.tube = cut;
        out.push_back(std::move(e));
    }
    if (arc_holes > 0)
        warn.append(QStringLiteral("APPROX: %1 hole(s) on an unrolled tube: y read as arc length on the outer surface "
                                   "from the rear generator (no corpus sample with unrolled AK and BO)")
                        .arg(arc_holes));
    if (off_centre > 0)
        warn.append(QStringLiteral("APPROX: %1 tube hole(s) off the face centre (y != D/2): offset read across the "
                                   "face, hole parallel to the face normal (unverified)")
                        .arg(off_centre));
    return out;
}

// A weight given by the caller wins over everything else. Otherwise the header value is returned
// as it is, unless it matches the weight per m2 of the wall.
double tube_kgm(const nc1::Header& H, const TubeState& st, std::optional<double> given, QStringList& warn) {
    if (given) return *given;
    const double w = H.weight_per_m;
    const double t = st.t, D = st.D;
    // Converts only when the header weight is within 3 % of the density times the wall. If the
    // mean circumference is within 5 % of 1 m, weight per m2 and per metre are nearly the same
    // number, so the value is left alone.
    if (!st.solid && w > 0 &&
        std::abs(w - profiles::core::HUSTOTA_KG_M2_MM * t) <= 0.03 * profiles::core::HUSTOTA_KG_M2_MM * t &&
        std::abs(std::numbers::pi * (D - t) / 1000.0 - 1.0) > 0.05) {
        // Multiplies by the mean circumference in metres. For D = 100, t = 5 and w = 39.25 this is
        // 39.25 x 0.29845 = 11.714 kg/m.
        const double kgm = w * std::numbers::pi * (D - t) / 1000.0;
        warn.append(QStringLiteral("NOTE: tube header weight %1 is the weight per m2 of the shell (7.85 x %2); read as "
                                   "%3 kg/m")
                        .arg(g(w), g(t), fixed(kgm, 3)));
        return kgm;
    }
    return w;
}

// Fills TubeState step by step and copies it into the spec at the end. The order matters: bends
// may change the length, the outer contour then settles mode, xrange and end planes, and cut-outs
// and holes are checked against those. If it throws, warnings added so far stay in the caller's
// list.
interpreter::SolidSpec _spec_tube(const nc1::Part& part, const nc1::Header& H, QStringList& warn, const TubeArgs& a) {
    TubeState st;
    st.solid = a.solid;
    st.no_bevel = a.no_bevel;
    const double D = a.D;
    double L = a.L;

    // 1. Wall, radius, length.
    double t = a.tw != 0.0 ? a.tw : a.tf;
    // For a bar the wall equals the radius, so R - t is 0 and formulas for the inner surface fall
    // on the axis. For a tube the wall must leave a bore: with D = 100, t = 50 is refused. The
    // negated tests also catch NaN.
    if (st.solid) {
        t = D / 2.0;
    } else if (!(t > 0) || !(2 * t < D)) {
        throw interpreter::Unsupported(QStringLiteral("tube wall %1 inconsistent with D=%2").arg(g(t), g(D)));
    }
    if (!(L > 0)) throw interpreter::Unsupported(QStringLiteral("tube without length"));
    st.D = D;
    st.R = D / 2.0;
    st.t = t;
    st.P = std::numbers::pi * D;
    const double R = st.R, P = st.P;

    // 2. End angles.
    st.angles = H.angles;
    // Saved before the bends can replace L. The band reading and the IFC comparison work with this
    // header length, while the geometry uses st.L.
    st.L_header = L;

    // 3. Bent tube.
    if (a.bend_rows) {
        QString reason;
        if (a.bend_rows->empty()) {
            reason = QStringLiteral("KA block without a readable row");
        } else {
            try {
                nc1::BendPath path = nc1::layout(L, D, *a.bend_rows);
                // L changes only once layout has succeeded, so after a BendError it still holds
                // the header length for the straight bar.
                L = path.L;
                warn.append(path.notes);
                st.bends = std::make_shared<const nc1::BendPath>(std::move(path));
            } catch (const nc1::BendError& e) {
                reason = e.reason();
            }
        }
        // A solid bar falls back to its straight shape with a warning, whereas a hollow tube is
        // refused.
        if (!st.bends) {
            if (st.solid)
                warn.append(
                    QStringLiteral("SKIPPED: bend block KA not folded (%1) - the straight bar is modelled").arg(reason));
            else
                throw interpreter::Unsupported(QStringLiteral("bent tube: ") + reason);
        }
    }
    st.L = L;

    // 4. Choice of the outer contour.
    std::vector<const nc1::Contour*> on_v, on_h, on_ou;
    for (const nc1::Contour& c : part.contours) {
        // The lists hold pointers into part.contours, so part must stay unchanged while they are
        // in use. Contours with fewer than three points enclose nothing and are left out.
        if (c.kind != QLatin1String("AK") || c.points.size() < 3) continue;
        if (c.face == QLatin1String("v")) on_v.push_back(&c);
        else if (c.face == QLatin1String("h")) on_h.push_back(&c);
        else if (c.face == QLatin1String("o") || c.face == QLatin1String("u")) on_ou.push_back(&c);
    }
    if (!on_ou.empty())
        warn.append(QStringLiteral("SKIPPED: %1 AK on face o/u of a tube ignored (no convention)").arg(on_ou.size()));
    std::vector<const nc1::Contour*> aks;
    // Face v has priority and h is used only when v has no contour. Without use_ak the list stays
    // empty and the tube is built from length and angles.
    if (a.use_ak) aks = !on_v.empty() ? on_v : on_h;

    // 5. Round bar with an outer contour; and a bent tube's: the plain
    // development of its uncut shell states no cut (the bends carry none).
    if ((st.solid || st.bends) && !aks.empty()) {
        const interpreter::Pts pts = interpreter::contour_points(*aks[0]);
        if (!pts.empty()) {
            double ylo = pts[0].y, yhi = pts[0].y, xlo = pts[0].x, xhi = pts[0].x;
            bool straight = true;
            for (const interpreter::Pt& p : pts) {
                ylo = std::min(ylo, p.y), yhi = std::max(yhi, p.y), xlo = std::min(xlo, p.x), xhi = std::max(xhi, p.x);
                straight = straight && std::abs(p.r) < 1e-06;
            }
            // Half the circumference separates a development of the shell from a narrow band; a
            // band passes through to step 6 untouched.
            if (yhi - ylo >= 0.5 * P) {
                // Plain means four points, no arcs and the full length to within 0.2 mm. For a
                // bent tube L is already the laid-out length here. A bent tube's contour that is
                // not plain stays in the list, and if step 7 takes it as unrolled, the tube is
                // refused after the cut-outs are read.
                const bool plain = pts.size() == 4 && straight && xlo < 0.2 && xhi > L - 0.2;
                if (st.solid) {
                    if (!plain)
                        warn.append(
                            QStringLiteral("SKIPPED: shaped end (unrolled AK) of a round bar not modelled - "
                                           "straight bar with the header end cuts"));
                    aks.clear();
                } else if (plain) {
                    warn.append(
                        QStringLiteral("NOTE: AK of the bent tube is the plain development of its uncut "
                                       "shell: no cut"));
                    aks.clear();
                }
            }
        }
    }

    // 6. Reading the outer contour.
    st.xrange = {0.0, L};
    if (aks.size() > 1)
        throw interpreter::Unsupported(
            QStringLiteral("%1 AK contours on one face of a tube (several pieces?)").arg(aks.size()));
    if (!aks.empty()) {
        warn.append(interpreter::contour_notes(*aks[0]));
        interpreter::Pts pts = interpreter::contour_points(*aks[0]);
        _square(pts, st);
        double ylo = 0, yhi = 0, xlo = 0, xhi = 0;
        // The first point sets the limits. An empty list leaves all four at 0, which falls through
        // to the last branch and is ignored with a note.
        for (size_t k = 0; k < pts.size(); ++k) {
            const interpreter::Pt& p = pts[k];
            ylo = k ? std::min(ylo, p.y) : p.y, yhi = k ? std::max(yhi, p.y) : p.y;
            xlo = k ? std::min(xlo, p.x) : p.x, xhi = k ? std::max(xhi, p.x) : p.x;
        }
        const double yext = yhi - ylo, xext = xhi - xlo;
        // The shape decides how the contour is read. With D = 100, a y extent from 157.08 up is a
        // development, one up to 25 that contains y = 50 is a band, and anything between, such as
        // 60, is ignored. A development with almost no area is dropped first because it bounds no
        // shell.
        if (yext >= 0.5 * P && xext >= 1.0 && std::abs(interpreter::area(pts)) < 1.0) {
            warn.append((is_fastener(H.profile_name) ? QStringLiteral("NOTE") : QStringLiteral("APPROX")) +
                        QStringLiteral(": degenerate AK of the tube (zero area, a line across the circumference) "
                                       "ignored: tube of the header length and angles"));
        } else if (yext >= 0.5 * P && xext >= 1.0) {
            // 7. Unrolled outer contour.
            st.mode = QStringLiteral("unrolled");
            int steep = 0;
            for (interpreter::Pt& p : pts)
                if (!(std::abs(p.bev.angle()) < 80.0)) {
                    ++steep;
                    p.bev = interpreter::Bev{};
                }
            if (steep)
                warn.append(QStringLiteral("APPROX: %1 steep bevel(s) (>= 80 deg) of the unrolled tube AK dropped: those "
                                           "edges are cut radially (a facet this steep is deeper than the wall)")
                                .arg(steep));
            if (on_v.empty()) {
                warn.append(QStringLiteral("APPROX: unrolled tube AK only on face h; read like face v (outer development)"));
            } else if (!on_h.empty()) {
                const interpreter::Pts ph = interpreter::contour_points(*on_h[0]);
                bool agree = ph.size() == pts.size();
                // Points are compared in order, so the same outline started at another point
                // counts as different. The result affects only the note.
                for (size_t k = 0; agree && k < ph.size(); ++k)
                    agree = std::abs(ph[k].x - pts[k].x) + std::abs(ph[k].y - pts[k].y) < 0.05;
                if (!agree)
                    warn.append(QStringLiteral("NOTE: AK on face h of the unrolled shell differs from face v and is not "
                                               "used (face v = development of the outer surface)"));
            }
            if (yhi > P + 1.5 || ylo < -1.5)
                warn.append(QStringLiteral("NOTE: unrolled AK y range %1..%2 exceeds the circumference %3 (read modulo "
                                           "pi*D)")
                                .arg(fixed(ylo, 2), fixed(yhi, 2), fixed(P, 2)));
            // Must be set before the call to unrolled, which hands xrange to the seam check.
            st.xrange = {xlo, xhi};
            st.ak_rows = pts;
            unrolled(pts, st, warn);
        } else if (yext <= 0.25 * D && ylo < R && R < yhi && xext >= 1.0) {
            // 8. Band: its ends repeat the end cuts.
            nc1::tube::AngleMap recovered;
            // Besides the returned angles, bounds and notes, the call is handed recovered and
            // st.crossings to fill. The crossings are used in step 9 when the end planes are made.
            nc1::tube::BandCuts bc = nc1::tube::band_cuts(pts, R, st.L_header, st.angles, &recovered, &st.crossings,
                                                        st.solid);
            st.angles = bc.angles;
            QStringList notes = bc.notes;
            st.angle_bounds = bc.bounds;
            // The model is asked only when the band left something open. The notes are passed in
            // and replaced by the returned list, so they are appended once, below, in either case.
            if (a.model && (!st.angle_bounds.empty() || !recovered.empty())) {
                IfcSupplement sup = _ifc_supplement(*a.model, H, D, t, st.L_header, st.angles, notes, st.angle_bounds,
                                                    recovered);
                st.angles = sup.angles;
                notes = sup.notes;
                st.angle_bounds = sup.bounds;
                st.angle_source = sup.source;
            }
            warn.append(notes);
        } else {
            warn.append(QStringLiteral("NOTE: degenerate AK of the tube ignored (tube of the header length and angles)"));
        }
    }

    // 9. End planes and their checks.
    if (st.mode == QLatin1String("plain")) {
        // Only for plain mode, which also covers the band; an unrolled contour brought its planes
        // from prepare_unrolled. The check precedes make_plane because the tangent grows without
        // limit towards 90 deg.
        for (double ang : st.angles)
            if (!(std::abs(ang) < 89.5))
                throw interpreter::Unsupported(
                    QStringLiteral("tube end angle >= 89.5 deg (%1)").arg(tuple_repr(st.angles)));
        const double* cs = st.crossings.get(QStringLiteral("start"));
        const double* ce = st.crossings.get(QStringLiteral("end"));
        st.plane_start = nc1::tube::make_plane(QStringLiteral("start"), st.angles[0], st.angles[2], R, L,
                                          cs ? std::optional<double>(*cs) : std::nullopt);
        st.plane_end = nc1::tube::make_plane(QStringLiteral("end"), st.angles[1], st.angles[3], R, L,
                                        ce ? std::optional<double>(*ce) : std::nullopt);
    }
    static const double steep_limit = std::tan(89.5 * (std::numbers::pi / 180.0));
    for (const auto& [end, pl] : {std::pair{QStringLiteral("start"), &st.plane_start},
                                  std::pair{QStringLiteral("end"), &st.plane_end}})
        if (*pl && !(std::hypot((*pl)->tw, (*pl)->tf) <= steep_limit))
            throw interpreter::Unsupported(QStringLiteral("tube %1 cut steeper than 89.5 deg").arg(end));
    if (st.plane_start && st.plane_end) {
        // Samples the distance between the end planes every half degree, on the outer surface and
        // on the inner one, or on the axis for a bar. On a flat cut x varies linearly with the
        // radius, so these two radii bound the material between them.
        for (double r : {R, st.solid ? 0.0 : R - t}) {
            double gap = INFINITY;
            for (int i = 0; i < 720; ++i) {
                const double s = P * i / 720;
                gap = std::min(gap, nc1::tube::plane_x_at(*st.plane_end, s, r, R) - nc1::tube::plane_x_at(*st.plane_start, s, r, R));
            }
            if (!(gap > 0.01))
                throw interpreter::Unsupported(QStringLiteral(
                    "the end cuts of the tube cross inside the material (tube too short for its angles)"));
        }
    }

    // 10. IFC cross-check.
    if (a.model && st.mode == QLatin1String("plain") && st.angle_source.empty()) {
        std::optional<QString> note;
        try {
            note = a.model->conflict_note(py::strip(H.piece), D, t, st.L_header, st.angles, H.angles);
        } catch (const std::exception& e) {
            // The cross-check is optional, so a failure in it becomes a note of at most 200
            // characters and the part is still built.
            note = py::cp_slice(QStringLiteral("NOTE: IFC model not used: ") + error_text(e), 0, 200);
        }
        if (note && !note->isEmpty()) warn.append(*note);
    }

    // Second half: inner cut-outs, the bent-tube refusal, holes, notes.
    std::vector<interpreter::TubeContour> iks = inner_cutouts(part, st, warn);
    // Tested before iks is moved into the spec, after which the list could no longer be relied on
    // to show whether there were cut-outs.
    if (st.bends && (st.mode == QLatin1String("unrolled") || !iks.empty()))
        throw interpreter::Unsupported(
            QStringLiteral("bent tube with an unrolled AK / IK cutout: the cut is not mapped onto the "
                           "bends"));
    std::vector<interpreter::SpecHole> holes = tube_holes(part, st, warn);
    hold_tube_holes(st, holes, warn);
    if (st.bends) bent_tube_notes(*st.bends, holes, warn);

    interpreter::TubeSpec tube;
    tube.R = R;
    tube.t = t;
    tube.P = P;
    tube.L = st.L;
    tube.plane_start = st.plane_start;
    tube.plane_end = st.plane_end;
    tube.ak = st.unrolled;
    tube.iks = std::move(iks);
    tube.mode = st.mode;
    tube.xrange = st.xrange;
    tube.solid = st.solid;
    tube.bends = st.bends;

    // The count is complete only here, after both the outer and the inner contours have gone
    // through _square.
    if (st.nbev_tube > 0)
        warn.append(QStringLiteral("APPROX: bevel angle of %1 AK / IK point(s) of the tube dropped (the build with the "
                                   "bevel offsets failed): the edges are cut square through the wall")
                        .arg(st.nbev_tube));
    // Has to run before warn is moved into the spec, because it may add a note.
    const double kgm = tube_kgm(H, st, a.kgm, warn);

    interpreter::SolidSpec s;
    s.name = !a.name.isEmpty() ? a.name : !H.piece.isEmpty() ? H.piece : QStringLiteral("part");
    s.code = QStringLiteral("RO");
    s.L = st.L;
    s.L_header = st.L_header;
    s.h = s.b = D;
    s.tf = s.tw = t;
    s.r = 0.0;
    s.kgm = kgm;
    s.profile = H.profile_name;
    s.piece = H.piece;
    s.grade = H.grade;
    // A quantity of 0 in the header is taken as one piece.
    s.qty = H.quantity != 0 ? H.quantity : 1;
    // The angles actually used, possibly changed by the band or the model, are kept beside those
    // read from the header.
    s.angles = st.angles;
    s.angles_header = H.angles;
    s.angle_bounds = st.angle_bounds;
    s.angle_source = st.angle_source;
    interpreter::FaceSpec v;
    // Face v stands for the whole outer surface laid flat, so its width is the circumference and
    // not the diameter.
    v.t = t;
    v.w = P;
    s.faces.insert_or_assign(QStringLiteral("v"), v);
    s.holes = std::move(holes);
    // Empties the caller's list by moving it, so the messages are to be read from the returned
    // spec from here on.
    s.warnings = std::move(warn);
    s.x0 = 0.0;
    s.x1 = st.L;
    s.tube = std::move(tube);
    s.solid_bar = st.solid;
    return s;
}

}  // namespace nc1::builder::detail
