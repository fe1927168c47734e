#include "viewer/nc1_kreslenie/skratenie.hpp"

#include <algorithm>
#include <cmath>

#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie {

double fx(const std::optional<std::vector<Seg>>& skrat, double x) {
    if (!skrat || skrat->empty()) return x;
    for (const Seg& s : *skrat)
        if (x <= s.b) return s.b > s.a ? s.A + (x - s.a) * (s.B - s.A) / (s.b - s.a) : s.A;
    const Seg& last = skrat->back();
    return last.B + (x - last.b);
}

double fx_inv(const std::optional<std::vector<Seg>>& skrat, double X) {
    if (!skrat || skrat->empty()) return X;
    const Seg& first = skrat->front();
    if (X < first.A) return first.a + (X - first.A);
    for (const Seg& s : *skrat)
        if (X <= s.B) return s.B > s.A ? s.a + (X - s.A) * (s.b - s.a) / (s.B - s.A) : s.a;
    const Seg& last = skrat->back();
    return last.b + (X - last.B);
}

BodPlochy zo_zadu(bool zozadu, const std::optional<Zrk>& zrk, const QString& face, double x, double y, double sdy) {
    if (!zozadu || !zrk) return {face, x, y};
    return otoc_bod(*zrk, face, x, y, sdy);
}

BodPlochy do_nc1(bool zozadu, const std::optional<Zrk>& zrk, double posun, const QString& face, double x, double y,
                 double sdy) {
    return zo_zadu(zozadu, zrk, face, x, face == QLatin1String("v") ? y - posun : y, sdy);
}

BodPlochy z_nc1(bool zozadu, const std::optional<Zrk>& zrk, double posun, const QString& face, double x, double y,
                double sdy) {
    BodPlochy q = zo_zadu(zozadu, zrk, face, x, y, sdy);
    if (q.face == QLatin1String("v")) q.y += posun;
    return q;
}

std::optional<BodPlochy> vyber_v_modeli(const std::optional<BodPlochy>& vyber_nc1, bool zozadu,
                                        const std::optional<Zrk>& zrk, const DrawingModel* model, double posun) {
    if (!vyber_nc1 || vyber_nc1->face.isEmpty()) return std::nullopt;
    const auto& [plocha, x, y] = *vyber_nc1;
    BodPlochy vyber = z_nc1(zozadu, zrk, posun, plocha, x, y);
    if (zozadu && model) {
        for (const FaceView& v : model->views)
            for (const Hole& h : v.holes) {
                const double sdy = h.slot && h.slot_dy != 0.0 ? h.slot_dy : 0.0;
                const BodPlochy o = do_nc1(zozadu, zrk, posun, v.face, h.x, h.y, sdy);
                if (o.face == plocha && std::fabs(o.x - x) < 0.05 && std::fabs(o.y - y) < 0.05)
                    vyber = {v.face, h.x, h.y};
            }
    }
    return vyber;
}

namespace {

// Where a break may not lie, in real millimetres along the part: every hole
// and slot from its start to its end, every inner cut-out and every notch of
// an outline from its smallest to its largest x, the shell lines of a tube's
// side views, the outline's edges that are not straight along the part, and
// the bend lines. Returned merged and sorted.
std::vector<std::pair<double, double>> kryte_useky(const DrawingModel& model,
                                                   const std::function<std::vector<Ohyb>(const QString&)>& ohyby) {
    std::vector<std::pair<double, double>> kryte;
    auto kry = [&](double a, double b) {
        if (std::isfinite(a) && std::isfinite(b)) kryte.emplace_back(std::min(a, b), std::max(a, b));
    };
    auto rozsah = [&](const Contour& c) {
        const BodyObrysu pts(c);
        if (pts.empty()) return;
        double lo = pts[0].x, hi = lo;
        const double smer = smer_obrysu(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[(i + 1) % pts.size()];
            lo = std::min(lo, a.x), hi = std::max(hi, a.x);
            if (const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer)) {
                const auto [x0, x1] = x_rozsah_obluka(*o);
                lo = std::min(lo, x0), hi = std::max(hi, x1);
            }
        }
        kry(lo, hi);
    };
    for (const FaceView& v : model.views) {
        for (const Contour& c : v.outlines) {
            const BodyObrysu pts(c);
            if (pts.empty()) continue;
            const double smer = smer_obrysu(c);
            double y0 = pts[0].y, y1 = y0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const ContourPoint& a = pts[i];
                const ContourPoint& b = pts[(i + 1) % pts.size()];
                y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
                if (const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer)) {
                    const auto [x0, x1] = x_rozsah_obluka(*o);
                    kry(x0, x1);
                } else if (std::fabs(b.y - a.y) > 1e-06) {
                    kry(a.x, b.x);
                }
            }
            // A notch: a run of corners inside the outline's own height.
            const auto vnutri = [&](const ContourPoint& q) { return y0 + 0.05 < q.y && q.y < y1 - 0.05; };
            const size_t n = pts.size();
            size_t zaciatok = 0;
            while (zaciatok < n && vnutri(pts[zaciatok])) ++zaciatok;
            if (zaciatok == n) {
                rozsah(c);
                continue;
            }
            // Runs taken round the ring from a corner on the outline's edge.
            for (size_t k = 1; k <= n; ++k) {
                const size_t i = (zaciatok + k) % n;
                if (!vnutri(pts[i])) continue;
                double lo = pts[i].x, hi = lo;
                while (k < n && vnutri(pts[(zaciatok + k) % n])) {
                    const double x = pts[(zaciatok + k) % n].x;
                    lo = std::min(lo, x), hi = std::max(hi, x);
                    ++k;
                }
                kry(lo, hi);
            }
        }
        for (const Contour& c : v.cutouts) rozsah(c);
        // Projected tube lines (open): their edges that are not straight
        // along the part.
        for (const auto* list : {&v.overlay_solid, &v.hidden})
            for (const Contour& c : *list)
                for (size_t i = 0; i + 1 < c.points.size(); ++i)
                    if (std::fabs(c.points[i + 1].y - c.points[i].y) > 1e-06) kry(c.points[i].x, c.points[i + 1].x);
        for (const Hole& h : v.holes) {
            const TvarDiery t = tvar_diery(h);
            kry(t.x_od(), t.x_do());
        }
        for (const ShellHole& sh : v.plast_diery) kry(sh.x - (sh.d + sh.ex) / 2.0, sh.x + (sh.d + sh.ex) / 2.0);
        for (const auto* list : {&v.plast_viditelne, &v.plast_skryte})
            for (const Polyline& pl : *list) {
                if (pl.empty()) continue;
                double lo = pl[0].x, hi = lo;
                for (const Point2& q : pl) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
                kry(lo, hi);
            }
        if (ohyby)
            for (const Ohyb& o : ohyby(v.face)) kry(o.x1, o.x2);
    }
    std::sort(kryte.begin(), kryte.end());
    std::vector<std::pair<double, double>> spojene;
    for (const auto& [a, b] : kryte) {
        if (!spojene.empty() && a <= spojene.back().second)
            spojene.back().second = std::max(spojene.back().second, b);
        else
            spojene.emplace_back(a, b);
    }
    return spojene;
}

}  // namespace

Skratenie planuj_skratenie(const DrawingModel* model, double sirka, double vyska, const Section* prierez,
                           const std::function<std::vector<Ohyb>(const QString&)>& ohyby_pohladu) {
    Skratenie out;
    if (!model || model->views.empty()) return out;
    const double L = model->length;
    const auto n = static_cast<double>(model->views.size());
    double H = 0.0;
    for (const FaceView& v : model->views) H += v.width;
    const double sirka_pohladov = sirka - ML - MR;
    double avail_w = sirka_pohladov;
    const double avail_h = vyska - MT - MB - n * ROW - GAP * (n - 1);
    if (!(L > 0) || !(H > 0) || !(avail_w > 40) || !(avail_h > 20)) return out;
    double s = avail_h / H;
    if (prierez) avail_w -= BOK_MEDZERA + prierez->width * s + 40;
    if (L * s <= avail_w) return out;
    // A part that its whole length still shows at half the scale its height
    // allows is drawn whole: a break would only cut a short part.
    double s_cely = std::min(sirka_pohladov / L, s);
    if (prierez) s_cely = std::min(s_cely, (sirka_pohladov - BOK_MEDZERA - 40) / (L + prierez->width));
    if (s_cely >= s / 2.0) return out;

    // The stretches between the edges of what may not be broken, and the
    // ends of the part.
    const std::vector<std::pair<double, double>> kryte = kryte_useky(*model, ohyby_pohladu);
    std::vector<double> xs{0.0, L};
    for (const auto& [a, b] : kryte) {
        xs.push_back(a);
        xs.push_back(b);
    }
    std::erase_if(xs, [L](double x) { return !(-0.01 <= x && x <= L + 0.01); });
    std::sort(xs.begin(), xs.end());
    std::vector<double> body;
    for (double x : xs)
        if (body.empty() || x > body.back() + 0.5) body.push_back(x);
    std::vector<std::pair<double, double>> medzery;
    std::vector<bool> volna;  // no feature covers the stretch
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        medzery.emplace_back(body[i], body[i + 1]);
        const double m = (body[i] + body[i + 1]) / 2.0;
        const auto it = std::upper_bound(kryte.begin(), kryte.end(), m,
                                         [](double v, const std::pair<double, double>& k) { return v < k.first; });
        volna.push_back(it == kryte.begin() || std::prev(it)->second < m);
    }

    constexpr double D = 46.0;
    std::vector<bool> zlom(medzery.size(), false);
    size_t pocet = 0;
    double pevne = L;
    for (int iter = 0; iter < 8; ++iter) {
        pocet = 0;
        pevne = 0.0;
        for (size_t i = 0; i < medzery.size(); ++i) {
            const double dl = medzery[i].second - medzery[i].first;
            zlom[i] = volna[i] && dl * s > 3 * D;
            if (zlom[i])
                ++pocet;
            else
                pevne += dl;
        }
        if (pocet == 0 || pevne * s + D * static_cast<double>(pocet) <= avail_w) break;
        if (pevne > 0 && avail_w > static_cast<double>(pocet) * D * 1.5)
            s = (avail_w - static_cast<double>(pocet) * D) / pevne;
        else
            s *= 0.7;
    }
    if (pocet == 0) return out;
    // A break the part fits without, at the same scale, is left out: the
    // shortest first (a short plain end beside a long break in the middle).
    {
        std::vector<size_t> poradie;
        for (size_t i = 0; i < medzery.size(); ++i)
            if (zlom[i]) poradie.push_back(i);
        std::stable_sort(poradie.begin(), poradie.end(), [&](size_t a, size_t b) {
            return medzery[a].second - medzery[a].first < medzery[b].second - medzery[b].first;
        });
        for (size_t i : poradie) {
            const double dl = medzery[i].second - medzery[i].first;
            if (pocet > 1 && (pevne + dl) * s + D * static_cast<double>(pocet - 1) <= avail_w) {
                zlom[i] = false;
                pevne += dl;
                --pocet;
            }
        }
    }

    const double R = std::max(avail_w - pevne * s, static_cast<double>(pocet) * D);
    double T = 0.0;
    for (size_t i = 0; i < medzery.size(); ++i)
        if (zlom[i]) T += medzery[i].second - medzery[i].first;
    std::vector<double> w(medzery.size(), 0.0);
    double sum_w = 0.0;
    for (size_t i = 0; i < medzery.size(); ++i)
        if (zlom[i]) {
            w[i] = std::max(D, R * (medzery[i].second - medzery[i].first) / T);
            sum_w += w[i];
        }
    const double k = R / sum_w;

    std::vector<Seg> seg;
    seg.reserve(medzery.size());
    double A = 0.0;
    for (size_t i = 0; i < medzery.size(); ++i) {
        const auto [a, b] = medzery[i];
        double dl = b - a;
        if (zlom[i] && w[i] * k / s < dl) {
            dl = w[i] * k / s;
            out.zlomy.emplace_back(a, b);
        }
        seg.push_back(Seg{a, b, A, A + dl});
        A += dl;
    }
    out.skrat = std::move(seg);
    return out;
}

}  // namespace viewer::nc1_kreslenie
