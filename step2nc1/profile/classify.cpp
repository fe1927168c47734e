// Section classification: the family of a clean cross-section with its
// dimensions and section directions, circle loops and hollow sections, and
// the fillet radii of the model.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepClass3d_SolidClassifier.hxx>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"

namespace step2nc1::profile {

namespace py = base::py;

namespace {

// Section coordinates map to model y and z because clean_section cuts with those two axes as its u
// and v; the profile axis x stays zero in a section direction.
V3 dir3(const P2& d) { return V3(0.0, d.x, d.y); }
P2 neg(const P2& d) { return {-d.x, -d.y}; }

}  // namespace

// ---------------------------------------------------------------------------
// Circle loops and hollow sections

std::vector<double> _arc_radii(const Loop& loop) {
    // Full circles and arcs both give one radius per edge, so a corner split into two arcs counts
    // twice in the medians taken from this list.
    std::vector<double> out;
    for (const Edge2& e : loop.edges)
        if (e.kind == 'A' || e.kind == 'C') out.push_back(e.R);
    return out;
}

// A loop is a circle either as one full-circle edge or as two or more arcs that share centre and
// radius within 0.001 and whose sweeps add up to a full turn, such as two half circles of pi each.
// Any straight edge gives nullopt.
std::optional<std::array<double, 3>> _as_circle(const Loop& loop) {
    const auto& E = loop.edges;
    if (E.size() == 1 && E[0].kind == 'C') return std::array<double, 3>{E[0].centre->x, E[0].centre->y, E[0].R};
    if (E.size() < 2) return std::nullopt;
    for (const Edge2& e : E)
        if (e.kind != 'A') return std::nullopt;
    const P2 c0 = *E[0].centre;
    const double r0 = E[0].R;
    double sum = 0.0;
    for (const Edge2& e : E) {
        // The negated comparisons also turn away a NaN, which a plain "greater than" test would
        // let through.
        if (!(std::hypot(e.centre->x - c0.x, e.centre->y - c0.y) < 0.001) || !(std::abs(e.R - r0) < 0.001))
            return std::nullopt;
        sum += arc_sweep(e);
    }
    // Without the full-turn test, two arcs of one circle that cover only part of it would pass as
    // a round bar.
    if (!(std::abs(sum - 2 * std::numbers::pi) < 0.001)) return std::nullopt;
    return std::array<double, 3>{c0.x, c0.y, r0};
}

void finish_hollow(Found& f, double twa, double twb, double W, double H, const P2& e, const P2& fv) {
    // The longer side becomes h. twa is the wall measured along e, twb the one along fv; the web
    // walls are those crossed in the width direction. With W 100, H 200, twa 5 and twb 8 the
    // result is h 200, b 100, tw 5, tf 8; with W 200 and H 100 the same walls give tw 8 and tf 5.
    if (H >= W) {
        f.h = H;
        f.b = W;
        f.tw = twa;
        f.tf = twb;
        f.ya = dir3(e);
        f.za = dir3(fv);
    } else {
        f.h = W;
        f.b = H;
        f.tw = twb;
        f.tf = twa;
        f.ya = dir3(fv);
        f.za = dir3(e);
    }
    // Sides within 0.3 mm of each other do not tell height from width, so the reading turned by a
    // quarter is offered as an alternative. Both thicknesses take the mean so that they hold for
    // either reading. This must follow the branch above, which sets ya and za.
    if (std::abs(H - W) < 0.3) {
        f.alts.push_back({*f.za, *f.ya, 0, {0, 0}});
        f.tw = f.tf = (twa + twb) / 2;
    }
}

void _set_axes(Found& f, const P2& ep, const P2& eq) {
    f.ya = dir3(ep);
    f.za = dir3(eq);
}

// ---------------------------------------------------------------------------
// Classification

namespace {

// An I, U or T whose web is at least as thick as its flanges are wide, or
// whose flanges (two for I and U, one for T) fill its depth, is no such
// section (a chamfered bar, a block): refused, compared at the precision the
// header is written with.
void refuse_impossible(const QString& family, double h, double b, double tw, double tf) {
    const double n_fl = family == QLatin1String("T") ? 1.0 : 2.0;
    // Rounding first catches values that differ only beyond two decimals: tw 99.996 and b 100 both
    // become 100 and are refused, although the raw numbers would pass.
    const double H = py::round(h, 2), B = py::round(b, 2), TW = py::round(tw, 2), TF = py::round(tf, 2);
    // The comparisons are strict: a U of depth 100 with flanges of 50 leaves no web between them
    // and is refused. Zero or negative thicknesses fail here too.
    if (TW < B && n_fl * TF < H && TW > 0 && TF > 0) return;
    throw Reject(QStringLiteral("the measured %1 section is impossible (h %2, b %3, tw %4, tf %5 mm): its web is at "
                                "least as thick as its flanges are wide, or its flanges fill its depth")
                     .arg(family, py::qfmt_g(H), py::qfmt_g(B), py::qfmt_g(TW), py::qfmt_g(TF)));
}

// I, U and T in their web frame; L in the box frame.
void measure_open(Found& f, const QString& family, int web_axis, int web_side, const Poly& P, double W, double H,
                  const P2& e, const P2& fv, double A) {
    // P lies in the box frame, from 0 to W and 0 to H. runs_len takes the axis to measure along (0
    // is the first, 1 the second) and the position on the other axis.
    const std::vector<Poly> polys{P};
    if (family == QLatin1String("L")) {
        // Four probes walk inwards from every box corner, at one to four times the inset. For legs
        // of 100 x 100 x 10 the inset is 1.2, so the probes sit at 1.2, 2.4, 3.6 and 4.8 mm from
        // both sides. Several are needed because a rounded heel or leg tip may leave the first
        // ones outside the material.
        const double ins = 0.01 * std::min(W, H) + 0.2;
        const int corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        std::vector<std::pair<int, int>> empty;
        for (const auto& c : corners) {
            bool any = false;
            for (int k = 1; k <= 4 && !any; ++k) {
                const P2 q{c[0] == -1 ? k * ins : W - k * ins, c[1] == -1 ? k * ins : H - k * ins};
                any = point_in_poly(P, q);
            }
            if (!any) empty.emplace_back(c[0], c[1]);
        }
        // An angle leaves exactly one box corner without material, the one diagonally opposite its
        // heel. No empty corner, or more than one, means that the shape is no L and the heel
        // cannot be placed.
        if (empty.size() != 1) throw Reject(QStringLiteral("L section: corner analysis failed"));
        const std::pair<int, int> heel{-empty[0].first, -empty[0].second};
        // Each leg is measured at a quarter of the box side away from its tip, well clear of the
        // heel and the root fillet. A heel on the high side (1) puts that place at 0.25 of the
        // side, one on the low side at 0.75.
        const double pa_far = heel.first == 1 ? 0.25 * W : 0.75 * W;
        const double pb_far = heel.second == 1 ? 0.25 * H : 0.75 * H;
        // tA is the thickness of the leg that runs along the first axis, tB that of the leg along
        // the second.
        const double tA = runs_len(polys, 1, pa_far);
        const double tB = runs_len(polys, 0, pb_far);
        // The area of two square-edged legs, with the heel square counted once: W 80, H 120 and
        // both legs 10 give 800 + 1100 = 1900.
        const double base = tA * W + tB * (H - tA);
        // A fillet in a right angle adds r * r * (1 - pi / 4), so the area beyond the square legs
        // gives the root radius: a surplus of 30.9 means r 12. Rounded leg tips take area away and
        // make this value too small; _analyze_generic replaces it when it can read the fillets
        // themselves.
        f.r = A > base ? std::sqrt(std::max(0.0, (A - base) / (1 - std::numbers::pi / 4))) : 0.0;
        P2 width, height;
        // The longer leg gives h, and tw is the thickness of that leg. The heel is kept as signs
        // along width and height, so its pair is swapped in the other branch together with the
        // directions.
        if (H >= W) {
            f.h = H;
            f.b = W;
            f.tw = tB;
            f.tf = tA;
            width = e;
            height = fv;
            f.corner = heel;
        } else {
            f.h = W;
            f.b = H;
            f.tw = tA;
            f.tf = tB;
            width = fv;
            height = e;
            f.corner = {heel.second, heel.first};
        }
        f.code = QStringLiteral("L");
        f.ya = dir3(width);
        f.za = dir3(height);
        // Legs of equal length can be read either way round; the alternative swaps the directions
        // and the heel signs with them.
        if (std::abs(f.h - f.b) < 0.3) f.alts.push_back({*f.za, *f.ya, 0, {f.corner.second, f.corner.first}});
        return;
    }
    // The web frame: p across the web, q along it.
    Poly Q = P;
    // From here on Q, ep, eq, Bb and Hh describe one frame and must change together: a mirrored
    // outline with an unchanged direction would put the web on the wrong side of the part.
    P2 ep = e, eq = fv;
    double Bb = W, Hh = H;
    if (web_axis != 1) {
        for (P2& q : Q) std::swap(q.x, q.y);
        ep = fv;
        eq = e;
        Bb = H;
        Hh = W;
    }
    // web_side is the sign of the centroid's offset from the box centre, and the centroid lies
    // towards the web. A web at the low end is mirrored to the high end of p, so the flange tips
    // are at p = 0 in the measurements below.
    if (family == QLatin1String("U") && web_side < 0) {
        for (P2& q : Q) q.x = Bb - q.x;
        ep = neg(ep);
    }
    // Here the centroid lies towards the flange; the mirroring puts the flange at the high end of
    // q and the free end of the stem at q = 0.
    if (family == QLatin1String("T") && web_side < 0) {
        for (P2& q : Q) q.y = Hh - q.y;
        eq = neg(eq);
    }
    const std::vector<Poly> QP{Q};
    auto across = [&](double q) { return runs_len(QP, 0, q); };
    auto along = [&](double p) { return runs_len(QP, 1, p); };
    // Five heights around mid-depth, clear of flanges and fillets; their median holds even when
    // two of them are off.
    std::vector<double> qs5;
    for (double k : {0.42, 0.46, 0.50, 0.54, 0.58}) qs5.push_back(k * Hh);
    auto median_across = [&](const std::vector<double>& heights) {
        std::vector<double> v;
        for (double q : heights) v.push_back(across(q));
        return py::median(v);
    };
    if (family == QLatin1String("I")) {
        const double tw = median_across(qs5);
        std::vector<double> tfl;
        // A line along q through the outstands crosses both flanges, hence the half. The four
        // positions lie on both sides of the web.
        for (double k : {0.2, 0.3, 0.7, 0.8}) tfl.push_back(along(k * Bb) / 2);
        const double tf = py::median(tfl);
        // Flange slope, as a channel's: the thickness near the toes against
        // the thickness towards the web, on both outstands.
        const double out = (Bb - tw) / 2;
        // Each sum holds four flange thicknesses, two flanges on two outstands, hence the quarter.
        // The two places are half an outstand apart: with out 50, 10 mm near the toes and 13.5 mm
        // towards the web, the slope is 3.5 / 25 = 0.14. Up to 0.03 the flanges count as parallel.
        const double lo_ = (along(0.15 * out) + along(Bb - 0.15 * out)) / 4,
                     hi_ = (along(0.65 * out) + along(Bb - 0.65 * out)) / 4;
        if (out > 0 && (hi_ - lo_) / (0.5 * out) > 0.03) f.extra.sloped = (hi_ - lo_) / (0.5 * out);
        refuse_impossible(QStringLiteral("I"), Hh, Bb, tw, tf);
        // Two flanges and the web between them, without fillets. Four root fillets add (4 - pi) *
        // r * r in all: h 200, b 100, tw 5.6 and tf 8.5 give 2724.8, and a measured area of 2848
        // then means r of about 12.
        const double base = 2 * Bb * tf + (Hh - 2 * tf) * tw;
        f.code = QStringLiteral("I");
        f.h = Hh;
        f.b = Bb;
        f.tw = tw;
        f.tf = tf;
        f.r = A > base ? std::sqrt(std::max(0.0, (A - base) / (4 - std::numbers::pi))) : 0.0;
        const std::vector<Run> mid = line_runs(QP, 0, Hh / 2);
        // More or fewer than one run at mid-depth means that the line does not cross a plain web,
        // so no eccentricity is read from it.
        if (mid.size() == 1) {
            const double ecc = std::abs((mid[0].first + mid[0].second) / 2 - Bb / 2);
            if (ecc > 0.1) {
                // Moving the web by ecc takes a strip of that width away on one side and adds one
                // on the other, so the volume that differs is twice the strip. It is kept as a
                // share of the section area.
                f.extra.ecc_vol_frac = 2 * ecc * std::max(Hh - 2 * tf, 0.0) / std::max(A, 1.0);
                f.warnings.append(QStringLiteral("LIMIT: the web is %1 mm off the axis of the flanges in the model; the DSTV "
                                                 "I section has a centred web, so the section is written with the web centred")
                                      .arg(py::qfmt_f(ecc, 2)));
            }
        }
        _set_axes(f, ep, eq);
        return;
    }
    if (family == QLatin1String("U")) {
        const double tw = median_across(qs5);
        // The free width of the flanges. With the tips at p = 0, all positions given as k * fl lie
        // in front of the web.
        const double fl = Bb - tw;
        std::vector<double> tfl;
        for (double k : {0.35, 0.5, 0.65}) tfl.push_back(along(k * fl) / 2);
        const double tf = py::median(tfl);
        // Thickness of one flange near the tip and nearer the web, as the mean of both flanges;
        // the two places are half of fl apart, which is the divisor of the slope.
        const double lo_ = along(0.15 * fl) / 2, hi_ = along(0.65 * fl) / 2;
        const double slope = (hi_ - lo_) / (0.5 * fl);
        if (slope > 0.03) f.extra.sloped = slope;
        const double base = Hh * tw + 2 * (Bb - tw) * tf;
        // A channel has two root fillets, so the surplus area is divided by twice the share of
        // one.
        const double r = A > base ? std::sqrt(std::max(0.0, (A - base) / (2 * (1 - std::numbers::pi / 4)))) : 0.0;
        // A return lip shows as a long run right at the tips. Sheet of 2 mm allows 1.35 * 2 + 0.3
        // = 3 mm there, so a lip of 15 mm is refused, while a flange of 10 mm may reach 13.8 mm.
        const double tip = py::median({along(0.02 * Bb) / 2, along(0.04 * Bb) / 2});
        if (tip > 1.35 * tf + 0.3)
            throw Reject(QStringLiteral("LIMIT: the cross-section is a channel with return lips (thickness %1 mm at the "
                                        "flange tip against %2 mm in the flange); the DSTV U has plain flanges, no type "
                                        "for a lipped C profile")
                             .arg(py::qfmt_f(tip, 1), py::qfmt_f(tf, 1)));
        refuse_impossible(QStringLiteral("U"), Hh, Bb, tw, tf);
        // A channel's flanges are narrower than its web is deep, rolled or
        // formed: a solid whose "flanges" outreach its depth is a block with a
        // groove (a pad, a clamp jaw), no section an NC1 header describes.
        if (py::round(Bb, 2) > py::round(Hh, 2))
            throw Reject(QStringLiteral("the measured U section has flanges wider (%1 mm) than its depth (%2 mm): no "
                                        "channel is, rolled or formed")
                             .arg(py::qfmt_g(py::round(Bb, 2)), py::qfmt_g(py::round(Hh, 2))));
        f.code = QStringLiteral("U");
        f.h = Hh;
        f.b = Bb;
        f.tw = tw;
        f.tf = tf;
        f.r = r;
        _set_axes(f, ep, eq);
        // The web is at the high end of ep, as the mirroring above arranged.
        f.web_at = 1;
        return;
    }
    // T: the flange at the high end of q.
    std::vector<double> hs;
    // Five heights from 0.15 to 0.5 of the depth, in the half of the stem away from the flange.
    for (double k : {0.15, 0.2375, 0.325, 0.4125, 0.5}) hs.push_back(k * Hh);
    const double tw = median_across(hs);
    std::vector<double> tfl;
    // Taken near both flange ends, clear of the stem. There is one flange on the line, so the run
    // is the thickness itself and is not halved.
    for (double k : {0.1, 0.15, 0.85, 0.9}) tfl.push_back(along(k * Bb));
    const double tf = py::median(tfl);
    refuse_impossible(QStringLiteral("T"), Hh, Bb, tw, tf);
    const double base = Bb * tf + (Hh - tf) * tw;
    f.code = QStringLiteral("T");
    f.h = Hh;
    f.b = Bb;
    f.tw = tw;
    f.tf = tf;
    // Two fillets, one on either side of the stem, as for the channel.
    f.r = A > base ? std::sqrt(std::max(0.0, (A - base) / (2 * (1 - std::numbers::pi / 4)))) : 0.0;
    _set_axes(f, ep, eq);
}

}  // namespace

// The tests run from the most definite shape to the least: round, hollow, full box, then the open
// sections told apart by symmetry and by runs through the box centre. The order matters, since the
// later steps rely on there being no hole and no full box. Anything that fits no family leaves as
// a Reject.
Found classify_section(const Sec& sec, double /*ext_len*/) {
    std::vector<const Loop*> outers, holes;
    for (const Loop& l : sec.loops) (l.outer ? outers : holes).push_back(&l);
    if (outers.size() != 1)
        throw Reject(QStringLiteral("cross-section has %1 separate pieces (not a single profile)").arg(outers.size()));
    const Loop& out = *outers[0];
    // Areas and runs mean nothing for an open contour, so this check comes before any measurement.
    for (const Loop& l : sec.loops)
        if (!l.closed) throw Reject(QStringLiteral("cross-section contour is not closed"));
    const double A = sec.area;
    Found f(QStringLiteral("?"));
    f.extra.section_area = A;

    // Circles are settled before the box is sought, because the box of a circle fixes no
    // direction; ya and za stay unset for them.
    if (const auto c = _as_circle(out)) {
        const auto [cx, cy, R] = *c;
        f.extra.centre = P2{cx, cy};
        if (holes.empty()) {
            f.code = QStringLiteral("RU");
            f.h = f.b = 2 * R;
            return f;
        }
        if (holes.size() == 1) {
            if (const auto bore = _as_circle(*holes[0])) {
                f.code = QStringLiteral("RO");
                f.h = f.b = 2 * R;
                // The difference of the radii is the mean wall. An off-centre bore keeps that
                // value and is reported below.
                f.tw = f.tf = R - (*bore)[2];
                // Walls of different thickness are reported as for a hollow
                // rectangle.
                const double off = std::hypot((*bore)[0] - cx, (*bore)[1] - cy);
                if (off > 0.06)
                    f.warnings.append(QStringLiteral("WARN: tube bore is off-centre by %1 mm (walls of different thickness)")
                                          .arg(py::qfmt_f(off, 2)));
                return f;
            }
        }
        throw Reject(QStringLiteral("round section with an unsupported bore"));
    }

    // The smallest enclosing box gives the two section directions e and fv, with the extents a0 to
    // a1 and b0 to b1 along them.
    const auto obb = min_obb(*out.poly);
    if (!obb) throw Reject(QStringLiteral("degenerate cross-section"));
    const P2 e = obb->e, fv = obb->f;
    const double a0 = obb->a0, a1 = obb->a1, b0 = obb->b0, b1 = obb->b1;
    const double W = a1 - a0, H = b1 - b0;
    if (W < 1e-06 || H < 1e-06) throw Reject(QStringLiteral("degenerate cross-section"));
    const double fill = A / (W * H);

    if (!holes.empty()) {
        if (holes.size() >= 2) throw Reject(QStringLiteral("hollow section with %1 bores").arg(holes.size()));
        // Outline and bore are held against the rectangle of their box less
        // their rounded corners (the median radius of their arcs, at most
        // half the narrower side): a small tube's corners take a large share
        // of its box (RHS 40 x 40 x 6 of radius 12: 92 % of it filled).
        auto rounded_fill = [](const Loop& l, double w, double h) {
            const std::vector<double> radii = _arc_radii(l);
            const double r = radii.empty() ? 0.0 : std::min(py::median(radii), std::min(w, h) / 2);
            return 1 - (4 - std::numbers::pi) * r * r / (w * h);
        };
        // The outline is judged by its own area, without taking off the bore; A, and fill with it,
        // is the net area and would fail a thin-walled tube.
        const double fo = std::abs(out.area) / (W * H);
        if (!(fo >= rounded_fill(out, W, H) - 0.07))
            throw Reject(QStringLiteral("hollow section whose outline is not a rectangle"));
        const Loop& hole = *holes[0];
        // The bore is measured along the directions of the outer box, so half the difference of
        // the extents is the wall. With a shifted bore this is the mean of the two opposite walls.
        double pa0 = 1e300, pa1 = -1e300, pb0 = 1e300, pb1 = -1e300;
        for (const P2& p : *hole.poly) {
            const double pa = p.x * e.x + p.y * e.y, pb = p.x * fv.x + p.y * fv.y;
            pa0 = std::min(pa0, pa);
            pa1 = std::max(pa1, pa);
            pb0 = std::min(pb0, pb);
            pb1 = std::max(pb1, pb);
        }
        const double iw = pa1 - pa0, ih = pb1 - pb0;
        const double ca_off = (pa1 + pa0) / 2 - (a0 + a1) / 2, cb_off = (pb1 + pb0) / 2 - (b0 + b1) / 2;
        const double fi = std::abs(hole.area) / (iw * ih);
        if (!(fi >= rounded_fill(hole, iw, ih) - 0.12 && fi <= 1.12))
            throw Reject(QStringLiteral("hollow section whose bore is not a rectangle"));
        const double off = std::max(std::abs(ca_off), std::abs(cb_off));
        if (off > 0.06)
            f.warnings.append(
                QStringLiteral("WARN: tube bore is off-centre by %1 mm (walls of different thickness)").arg(py::qfmt_f(off, 2)));
        const std::vector<double> radii = _arc_radii(out);
        f.code = QStringLiteral("M");
        f.r = radii.empty() ? 0.0 : py::median(radii);
        finish_hollow(f, (W - iw) / 2, (H - ih) / 2, W, H, e, fv);
        return f;
    }

    // A full box is a flat bar, rounded corners or split edges included (no
    // rolled I, U, L or T fills 97 % of its box).
    if (fill >= 0.97) {
        f.code = QStringLiteral("B");
        f.h = std::max(W, H);
        f.b = std::min(W, H);
        // The height follows the longer side: za points along h and ya along b.
        const bool long_f = H >= W;
        f.za = dir3(long_f ? fv : e);
        f.ya = dir3(long_f ? e : fv);
        return f;
    }

    const std::vector<Poly> polys = _to_obb(std::vector<Poly>{*out.poly}, e, fv, a0, b0);
    const Poly& P = polys[0];
    const P2 mc = _material_centroid(P, {}).first;
    // Offsets of the centroid from the box centre as shares of the box sides; below 0.02 the
    // section counts as symmetric in that direction. A channel 75 mm wide with its centroid 20 mm
    // from the web's back gives (20 - 37.5) / 75 = -0.23.
    const double offA = (mc.x - W / 2) / W, offB = (mc.y - H / 2) / H;
    const std::vector<Run> runsA = line_runs(polys, 0, H / 2), runsB = line_runs(polys, 1, W / 2);
    const int nA = int(runsA.size()), nB = int(runsB.size());
    double LA = 0.0, LB = 0.0;
    for (const Run& r : runsA) LA += r.second - r.first;
    for (const Run& r : runsB) LB += r.second - r.first;
    auto sym = [](double o) { return std::abs(o) < 0.02; };
    const bool sa = sym(offA), sb = sym(offB);
    if (sa && sb && nA == 1 && nB == 1) {
        // The longer run lies in the web. When the two runs differ by less than 5 % the choice is
        // little more than a guess, so it is reported.
        if (std::abs(LB - LA) < 0.05 * std::max(LA, LB))
            f.warnings.append(QStringLiteral("WARN: web direction of the I section is ambiguous"));
        measure_open(f, QStringLiteral("I"), LB >= LA ? 1 : 0, 0, P, W, H, e, fv, A);
        return f;
    }
    if (sa != sb) {
        // big_axis is the direction in which the centroid is off centre. For a U that is across
        // the web, for a T along the stem, which is why the web axis passed on is 1 - big_axis for
        // the one and big_axis for the other.
        const int big_axis = sa ? 1 : 0;
        const int n_big = big_axis == 0 ? nA : nB, n_small = big_axis == 0 ? nB : nA;
        const double o = big_axis == 0 ? offA : offB;
        const int side = o > 0 ? 1 : -1;
        if (n_big == 1 && n_small == 2) {
            measure_open(f, QStringLiteral("U"), 1 - big_axis, side, P, W, H, e, fv, A);
            return f;
        }
        if (n_big == 1 && n_small == 1) {
            measure_open(f, QStringLiteral("T"), big_axis, side, P, W, H, e, fv, A);
            return f;
        }
        throw Reject(QStringLiteral("open cross-section not recognised (runs %1/%2)").arg(nA).arg(nB));
    }
    if (!sa && !sb && nA == 1 && nB == 1) {
        measure_open(f, QStringLiteral("L"), 0, 0, P, W, H, e, fv, A);
        return f;
    }
    throw Reject(QStringLiteral("cross-section family not in DSTV (I U L M B RO RU)"));
}

// ---------------------------------------------------------------------------
// Fillet radii

double corner_area(double R, double theta) {
    // Area between a sharp corner and its rounding, for a turn of theta: at a right angle R * R *
    // (1 - pi / 4), about 0.215 * R * R. The tangent grows without bound towards a half turn, so
    // from 1.75 rad on the face is taken as a fully rounded tip, which is two right-angled
    // corners.
    if (theta < 1.75) return R * R * (std::tan(theta / 2) - theta / 2);
    return 2 * R * R * (1 - std::numbers::pi / 4);
}

// Fillets are cylinders along x with a radius from 0.3 to 60. Where the axis lies in the material
// the face rounds an outer corner (toe); where it lies outside, the face fills an inner one
// (root). shape0 and census must already be turned so that the profile axis is x.
Fillets axial_cylinders(const TopoDS_Shape& shape0, const Census& census, double Lx) {
    Fillets out;
    for (const FaceRec& f : census) {
        if (f.type != Surf::Cyl || !(std::abs((*f.ax)[0]) >= 0.9995) || !(f.R >= 0.3 && f.R <= 60.0)) continue;
        // The point on the cylinder's axis level with the centre of the face, so that the test is
        // made beside the face and not at some far point of the axis.
        const V3 q = *f.p + *f.ax * ((f.c - *f.p).dot(*f.ax));
        TopAbs_State st = TopAbs_UNKNOWN;
        // A classification that fails skips this cylinder and leaves the others standing.
        if (!guarded([&] {
                BRepClass3d_SolidClassifier cls(shape0, pnt(q), 1e-6);
                st = cls.State();
            }))
            continue;
        // The angle follows from the face area R * theta * Lx: R 10, Lx 1000 and an area of 15708
        // give 1.571, a right angle. A face shorter than the part gives a smaller angle. The cap
        // keeps it within a half turn.
        const double theta = Lx > 0 ? std::min(f.A / (f.R * Lx), std::numbers::pi) : 0.0;
        if (st == TopAbs_IN)
            out.toes.push_back({f.R, theta > 0 ? corner_area(f.R, theta) : 0.0});
        else
            out.roots.push_back(f.R);
    }
    return out;
}

// Reads fillets from a polygonal outline by looking for chains of short chords that turn one way.
// Outlines of fewer than 8 points give an empty result. The outline is taken as closed, its last
// point joining the first.
Fillets facet_arcs(std::span<const P2> poly, std::optional<double> max_seg) {
    Fillets out;
    const size_t N = poly.size();
    if (N < 8) return out;
    double a2 = 0.0, xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (size_t i = 0; i < N; ++i) {
        const P2& p = poly[i];
        const P2& q = poly[(i + 1) % N];
        a2 += p.x * q.y - q.x * p.y;
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // The sign of the outline's area tells which way it runs; a turn in that direction is an outer
    // corner.
    const int orient = 0.5 * a2 > 0 ? 1 : -1;
    std::vector<double> ln(N), ang(N), turn(N);
    for (size_t i = 0; i < N; ++i) {
        const P2& p = poly[i];
        const P2& q = poly[(i + 1) % N];
        ln[i] = std::hypot(q.x - p.x, q.y - p.y);
        ang[i] = std::atan2(q.y - p.y, q.x - p.x);
    }
    // turn[k] is the change of direction from segment k to k + 1, brought into the range from -pi
    // up to pi so that a step across the atan2 jump is not read as nearly a full turn.
    for (size_t k = 0; k < N; ++k) turn[k] = py::floor_mod(ang[(k + 1) % N] - ang[k] + std::numbers::pi, 2 * std::numbers::pi) - std::numbers::pi;
    // Without a limit, or with a limit of zero, a chord must be shorter than a quarter of the box
    // diagonal.
    const double lim = max_seg && *max_seg != 0.0 ? *max_seg : 0.25 * std::hypot(xmax - xmin, ymax - ymin);
    // A fillet written as n facets is a chain of n short chords of one
    // length between two straight edges, each end of every chord turning
    // the same way by a few degrees: the inner corners by the arc's step,
    // the two on the straights by half of it (two facets of a right angle
    // turn 22.5, 45 and 22.5 degrees). The whole turn from one straight to
    // the other and the chords' count give the radius; a chain of one
    // chord is a chamfer.
    const double lo = 1.5 * std::numbers::pi / 180, hi = 50.0 * std::numbers::pi / 180;
    auto sgn = [](double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
    // Segment i runs from vertex i to i + 1; turn[i - 1] is at its start,
    // turn[i] at its end.
    std::vector<char> chord(N);
    for (size_t i = 0; i < N; ++i) {
        const double a = turn[(i + N - 1) % N], b = turn[i];
        chord[i] = ln[i] < lim && std::abs(a) > lo && std::abs(a) < hi && std::abs(b) > lo && std::abs(b) < hi &&
                   sgn(a) == sgn(b);
    }
    const auto joins = [&](size_t i, size_t j) {
        if (!chord[i] || !chord[j] || sgn(turn[i]) != sgn(turn[j])) return false;
        // The bounds are nearly reciprocal (1 / 0.6 is 1.667), so the test comes out much the same
        // from either end of the pair.
        const double ratio = ln[j] / std::max(ln[i], 1e-9);
        return ratio > 0.6 && ratio < 1.67;
    };
    for (size_t i0 = 0; i0 < N; ++i0) {
        // A chain starts where the chord before it does not continue it; an
        // outline of chords only (a polygon) has no start.
        if (!chord[i0] || joins((i0 + N - 1) % N, i0)) continue;
        size_t n = 1, last = i0;
        // The sum starts with the turns at both ends of the first chord; every chord that joins
        // adds the turn at its far end, so no turn is counted twice.
        double sum = turn[(i0 + N - 1) % N] + turn[i0], len = ln[i0];
        for (size_t j = (i0 + 1) % N; j != i0 && joins(last, j); j = (j + 1) % N) {
            sum += turn[j];
            len += ln[j];
            last = j;
            ++n;
        }
        if (n < 2) continue;
        const double th = std::abs(sum);
        // Total turns outside 35 to 140 degrees are no fillet between two sides of a section.
        if (!(th > 35.0 * std::numbers::pi / 180 && th < 140.0 * std::numbers::pi / 180)) continue;
        // A chord of an arc is 2 * R * sin(step / 2), with step = th / n. Two chords of 7.654 over
        // a right angle give 7.654 / (2 * sin 22.5) = 10.
        const double R = len / double(n) / (2 * std::sin(th / (2 * double(n))));
        if (sgn(turn[i0]) == orient) {
            out.toes.push_back({R, corner_area(R, th)});
        } else {
            out.roots.push_back(R);
            const double step = th / double(n);
            // Flat facets differ from the true arc by one circular segment each. With R 10 and two
            // facets the segments hold 3.9 each, 7.8 together, and the greatest distance between
            // chord and arc is 10 * (1 - cos 22.5) = 0.76. The area adds up over all roots, while
            // the gap keeps the largest.
            out.root_facet_area += double(n) * R * R / 2 * (step - std::sin(step));
            out.root_facet_gap = std::max(out.root_facet_gap, R * (1 - std::cos(step / 2)));
        }
    }
    return out;
}

}  // namespace step2nc1::profile
