/*
 * Chains the lines and arcs of one plate view end to end into a single loop, turns it
 * counter-clockwise and writes it out in millimetres. Each line and arc has to find its place in
 * the loop, so one stray line leaves the plate without an outline. Circles take no part in the
 * chaining and become holes. Joining and orientation work in drawing units; scaling and rounding
 * come last, so they cannot change which ends meet.
 */
#include "flat/plechy/obrys.hpp"
#include "flat/plechy/obrys_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "flat/plochy/natocenie.hpp"

namespace flat::plechy {

namespace py = base::py;

namespace {

// A directed piece of the outline. The sign of r follows the direction of travel: positive runs
// counter-clockwise from start to end, negative clockwise, and zero is a straight line.
struct Usek {
    double xs, ys, xe, ye, r;
    // the arc behind a piece (r != 0): its span in radians
    double rozpatie = 0.0;
    Usek obrat() const { return {xe, ye, xs, ys, -r, rozpatie}; }
};

double r2(double x) { return py::round(x, 2); }

}  // namespace

std::optional<ObrysPlechu> obrys_z_prvkov(const plochy::Prvky& prvky, double mierka) {
    if (!std::isfinite(mierka)) return std::nullopt;
    std::vector<Usek> seg;
    for (const plochy::Prvok& p : prvky) {
        // An oval hole, an ellipse or a curve in the view is no line, arc or
        // circle this outline takes: the plate is not read from its edges
        // (it would be written without them).
        if (p.ako<plochy::PrvokO>() || p.ako<plochy::PrvokE>() || p.ako<plochy::PrvokK>()) return std::nullopt;
        if (const auto* l = p.ako<plochy::PrvokL>()) {
            seg.push_back({l->x1, l->y1, l->x2, l->y2, 0.0});
        } else if (const auto* a = p.ako<plochy::PrvokA>()) {
            const double u0 = py::radians(a->a0), u1 = py::radians(a->a1);
            // Arcs run counter-clockwise from a0 to a1, so 350 to 10 wraps to a span of 20
            // degrees; equal angles mean a full turn, not an empty arc.
            double rozp = py::floor_mod(a->a1 - a->a0, 360.0);
            if (rozp == 0.0) rozp = 360.0;
            seg.push_back({a->cx + a->r * std::cos(u0), a->cy + a->r * std::sin(u0), a->cx + a->r * std::cos(u1),
                           a->cy + a->r * std::sin(u1), a->r, py::radians(rozp)});
        }
    }
    if (seg.size() < 2) return std::nullopt;
    for (const Usek& s : seg)
        if (!std::isfinite(s.xs) || !std::isfinite(s.ys) || !std::isfinite(s.xe) || !std::isfinite(s.ye) ||
            !std::isfinite(s.r))
            return std::nullopt;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Usek& s : seg) {
        x0 = std::min({x0, s.xs, s.xe});
        y0 = std::min({y0, s.ys, s.ye});
        x1 = std::max({x1, s.xs, s.xe});
        y1 = std::max({y1, s.ys, s.ye});
    }
    // The joint tolerance grows with the view, 0.5 units for an extent of 500; the floor keeps it
    // above zero when all ends coincide.
    const double tol = 0.001 * std::max({x1 - x0, y1 - y0, 1e-6});
    auto blizko = [tol](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) <= tol; };

    std::vector<Usek> slucka{seg.front()};
    std::vector<char> vzaty(seg.size(), 0);
    vzaty[0] = 1;
    std::size_t zostava = seg.size() - 1, prvy_volny = 1;
    while (zostava > 0) {
        const double cx = slucka.back().xe, cy = slucka.back().ye;
        bool najdeny = false;
        while (prvy_volny < seg.size() && vzaty[prvy_volny]) ++prvy_volny;
        // The first unused piece in drawing order that touches the open end is taken, with no
        // going back; one drawn the other way is reversed first.
        for (std::size_t i = prvy_volny; i < seg.size(); ++i) {
            if (vzaty[i]) continue;
            const Usek& s = seg[i];
            if (blizko(s.xs, s.ys, cx, cy)) slucka.push_back(s);
            else if (blizko(s.xe, s.ye, cx, cy)) slucka.push_back(s.obrat());
            else continue;
            vzaty[i] = 1;
            --zostava;
            najdeny = true;
            break;
        }
        if (!najdeny) return std::nullopt;
    }
    if (!blizko(slucka.back().xe, slucka.back().ye, slucka.front().xs, slucka.front().ys)) return std::nullopt;

    double plocha = 0.0;
    for (const Usek& s : slucka) plocha += s.xs * s.ye - s.xe * s.ys;
    const double rozmer = std::max(x1 - x0, y1 - y0);
    if (std::fabs(plocha) <= 1e-9 * rozmer * rozmer) {
        // the chords enclose (almost) nothing: the arcs' own areas decide
        double skutocna = plocha;
        // plocha is twice the area, and so is this term for the cap between an arc and its chord.
        // Two half circles of radius 10 have cancelling chords and add about 314.16 each, 628.32
        // in all.
        for (const Usek& s : slucka)
            if (s.r != 0.0) skutocna += (s.r > 0 ? 1.0 : -1.0) * s.r * s.r * (s.rozpatie - std::sin(s.rozpatie));
        plocha = skutocna;
    }
    // Reversing the order alone would leave the pieces pointing backwards; obrat also swaps their
    // ends and the sign of r.
    if (plocha < 0) {
        std::reverse(slucka.begin(), slucka.end());
        for (Usek& s : slucka) s = s.obrat();
    }

    ObrysPlechu out;
    std::vector<double> bx, by;
    for (const Usek& s : slucka) {
        out.body.push_back({r2((s.xs - x0) * mierka), r2((s.ys - y0) * mierka), r2(s.r * mierka)});
        bx.push_back(out.body.back()[0]);
        by.push_back(out.body.back()[1]);
    }
    for (const plochy::Prvok& p : prvky) {
        const auto* a = p.ako<plochy::PrvokA>();
        if (!a) continue;
        double rozp = py::floor_mod(a->a1 - a->a0, 360.0);
        if (rozp == 0.0) rozp = 360.0;
        std::vector<double> uhly{a->a0, a->a0 + rozp};
        // An arc reaches furthest at the quadrant angles strictly inside its span: from 350 to 100
        // these are 0 and 90. Its end points are already in the list.
        for (double q : {0.0, 90.0, 180.0, 270.0}) {
            const double o = py::floor_mod(q - a->a0, 360.0);
            if (0.0 < o && o < rozp) uhly.push_back(q);
        }
        for (double u : uhly) {
            bx.push_back(r2((a->cx + a->r * std::cos(py::radians(u)) - x0) * mierka));
            by.push_back(r2((a->cy + a->r * std::sin(py::radians(u)) - y0) * mierka));
        }
    }
    out.sirka = *std::max_element(bx.begin(), bx.end()) - *std::min_element(bx.begin(), bx.end());
    out.vyska = *std::max_element(by.begin(), by.end()) - *std::min_element(by.begin(), by.end());
    // Hole diameters snap to the nearest half millimetre: a radius of 4.6 mm gives 9.2, doubled
    // and rounded to 18, so 9.0.
    for (const plochy::Prvok& p : prvky)
        if (const auto* c = p.ako<plochy::PrvokC>())
            out.diery.push_back({r2((c->cx - x0) * mierka), r2((c->cy - y0) * mierka),
                                 py::round_half_even(2.0 * c->r * mierka * 2.0) / 2.0});
    out.natocenie = plochy::natocenie_prvkov(prvky, mierka);
    return out;
}

}  // namespace flat::plechy
