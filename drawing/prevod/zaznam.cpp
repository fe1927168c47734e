// The per-view end record that the end-cut evaluation reads, built from one
// HiCAD view.

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

// An absent list and an empty one count alike: x is then measured from p.x0 instead of through
// per-piece shifts.
bool zaznam_ma_posuny(const Posuny& posuny) { return posuny && !posuny->empty(); }

// The first drawn piece within 0.6 of x.
std::optional<size_t> usek_x(const PohladRezu& p, double x) {
    // Where the widened ranges of two pieces overlap, the lower index wins: x = 100.5 belongs to a
    // piece ending at 100, even if the next one starts there.
    for (size_t i = 0; i < p.useky.size(); ++i)
        if (p.useky[i].first - 0.6 <= x && x <= p.useky[i].second + 0.6) return i;
    return std::nullopt;
}

// Real x near part end i, also beyond the drawn outline: the outermost
// piece's shift, unrounded.
double x_pri_konci(const PohladRezu& p, const Posuny& posuny, int i, double xd) {
    if (zaznam_ma_posuny(posuny) && !p.useky.empty()) {
        // Unlike rx in _zaznam_rezu, this gives a number for any x: with no shift stored for the
        // outermost piece it falls back to the distance from x0.
        const size_t j = i == 0 ? 0 : p.useky.size() - 1;
        if (j < posuny->size() && (*posuny)[j]) return xd + *(*posuny)[j];
    }
    return xd - p.x0;
}

}  // namespace

// Turns drawn coordinates into part coordinates through rx and fy, then fills ends, edges, saddles
// and outline in turn. A non-empty outline with no end finder raises base::Error; an empty outline
// gives two blank ends.
drawing::rezy::Zaznam _zaznam_rezu(const QString& vid, const PohladRezu& p, const QString& plocha, const QString& ref,
                                   const Posuny& posuny, const QString& code, double tf, double h,
                                   const HladacKoncov& koniec_v_pohlade, const SledovacObrysu& obrys_plochy) {
    // Empty for an x outside the pieces or in a piece without a shift, so callers must test the
    // result. Adding 0.0 turns a rounded -0.0 into 0.0.
    const Prevod rx = [&p, &posuny](double xd) -> std::optional<double> {
        if (!zaznam_ma_posuny(posuny)) return base::py::round(xd - p.x0, 1) + 0.0;
        const std::optional<size_t> i = usek_x(p, xd);
        if (!i || *i >= posuny->size() || !(*posuny)[*i]) return std::nullopt;
        return base::py::round(xd + *(*posuny)[*i], 1) + 0.0;
    };
    const bool obrat = ref == "hore";
    // With ref "hore" heights run down from the top edge: for y0 = 0 and y1 = 200, a drawn y of
    // 150 becomes 50.
    const Prevod fy = [&p, obrat](double y) -> std::optional<double> { return obrat ? p.y1 - y : y - p.y0; };
    // The flange range further down is measured from the bottom edge whatever ref says.
    const Prevod fy_dole = [&p](double y) -> std::optional<double> { return y - p.y0; };
    const bool rura = code == "RO" || code == "RU";
    const Ciary& segs = p.obrys;

    drawing::rezy::Zaznam z;
    z.vid = vid;
    z.plocha = plocha;
    z.ref = ref.isEmpty() ? QStringLiteral("dole") : ref;
    z.H = p.vyska;

    std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>> konce;
    if (!segs.empty()) {
        if (!koniec_v_pohlade) throw base::Error(QStringLiteral("záznam pohľadu: chýba hľadač koncov"), "RuntimeError");
        konce = koniec_v_pohlade(segs, p.x0, p.x1, p.y0, p.y1, p.obluky_obrys);
        if (rura)
            if (auto t = _konce_rury(segs, p.y0, p.y1)) konce = {std::move(t->first), std::move(t->second)};
    }
    // Each pass appends one Koniec, blank when the end is unreadable, so the order start, far end
    // is kept.
    for (const std::optional<TvarKonca>* k : {&konce.first, &konce.second}) {
        if (!*k || !(*k)->typ) {
            z.konce.push_back(drawing::rezy::Koniec{});
            continue;
        }
        const TvarKonca& t = **k;
        const std::optional<double> xb_r = rx(t.x_dole), xt_r = rx(t.x_hore);
        // An oblique end, or any end of a tube, without a real x at the bottom
        // or the top would place its plane at 0: it is unreadable instead.
        if ((!xb_r || !xt_r) && (*t.typ == "sikmy" || rura)) {
            z.konce.push_back(drawing::rezy::Koniec{});
            continue;
        }
        std::optional<Obrys> body = t.body;
        if (*t.typ == "lomeny") {
            // The step points go through the same conversions as the rest; if they cannot be
            // converted, the end is blank rather than half known.
            body = drawing::rezy::prevod_body(t.body, rx, fy, 1.0, obrat);
            if (!body) {
                z.konce.push_back(drawing::rezy::Koniec{});
                continue;
            }
        }
        std::optional<double> dx;
        // The offset comes from the drawn x values, so the rounding in rx does not enter it. It
        // stays empty when either x has no real counterpart.
        if (xb_r && xt_r) dx = t.x_hore - t.x_dole;
        z.konce.push_back(drawing::rezy::Koniec{t.typ, xb_r.value_or(0.0), xt_r.value_or(0.0), std::move(body), dx});
    }

    for (const Ciara& c : segs) {
        // Horizontal lines are skipped; a vertical line adds its x twice, once per endpoint.
        if (std::abs(c.y1 - c.y2) < 1e-06) continue;
        for (double x : {c.x1, c.x2}) {
            bool v_zlome = false;
            // zlomy is read as start and end pairs, and x within 0.6 of such a range is left out.
            for (size_t i = 0; i + 1 < p.zlomy.size() && !v_zlome; i += 2)
                v_zlome = p.zlomy[i] - 0.6 <= x && x <= p.zlomy[i + 1] + 0.6;
            if (v_zlome) continue;
            if (const std::optional<double> xr = rx(x)) z.hrany.push_back(*xr);
        }
    }

    z.sedlo = p.sedlo;
    if (rura && p.sedlo) {
        const double R = p.vyska / 2.0, os_y = (p.y0 + p.y1) / 2.0;
        for (const Oblk& o : p.obluky_obrys) {
            // An arc counts as a saddle from radius R - 0.5 upwards, with its centre within 0.5 of
            // the tube's axis.
            if (o.r < R - 0.5 || std::abs(o.cy - os_y) > 0.5) continue;
            // Middle angle of the arc, also across 0: a0 = 300 and a1 = 60 give a sweep of 120 and
            // a middle of 0.
            const double stred = base::py::floor_mod(o.a0 + base::py::floor_mod(o.a1 - o.a0, 360.0) / 2.0, 360.0);
            int i = -1;
            // An arc facing 180 hollows the far end, one facing 0 the start, and its tip must not
            // pass the opposite part end by more than 0.5.
            if (std::abs(stred - 180) < 30 && o.cx - o.r >= p.x0 - 0.5) i = 1;
            else if (std::min(stred, 360 - stred) < 30 && o.cx + o.r <= p.x1 + 0.5)
                i = 0;
            if (i < 0) continue;
            z.sedla[static_cast<size_t>(i)] = drawing::rezy::SedloZ{x_pri_konci(p, posuny, i, o.cx), o.r, std::nullopt};
        }
        const std::array<SedloKruh, 2> krivky = _sedlo_z_krivky(segs, p.x0, p.x1, p.y0, p.y1);
        for (int i = 0; i < 2; ++i) {
            const SedloKruh& kr = krivky[static_cast<size_t>(i)];
            // A saddle derived from the curve fills an end only where no arc has already set one.
            if (kr && !z.sedla[static_cast<size_t>(i)])
                z.sedla[static_cast<size_t>(i)] =
                    drawing::rezy::SedloZ{x_pri_konci(p, posuny, i, kr->first), kr->second, std::nullopt};
        }
    }
    z.obluky = static_cast<int>(p.obluky_obrys.size());
    if ((code == "I" || code == "U") && plocha == "v") z.pasnice = rozsah_pasnic(segs, rx, fy_dole, h, tf);
    if ((code == "B" || code == "L") && p.zlomy.empty() && !segs.empty())
        z.obrys = kontura(segs, p.obluky_obrys, {p.x0, p.x1, p.y0, p.y1}, code, tf, rx, fy, 1.0, obrat, obrys_plochy);
    return z;
}

}  // namespace drawing::prevod
