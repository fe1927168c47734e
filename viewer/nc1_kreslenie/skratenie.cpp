#include "viewer/nc1_kreslenie/skratenie.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "viewer/nc1_kreslenie/kreslenie.hpp"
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

// Stretches merged and sorted.
std::vector<std::pair<double, double>> spoj(std::vector<std::pair<double, double>> useky) {
    std::sort(useky.begin(), useky.end());
    std::vector<std::pair<double, double>> out;
    for (const auto& [a, b] : useky) {
        if (!out.empty() && a <= out.back().second)
            out.back().second = std::max(out.back().second, b);
        else
            out.emplace_back(a, b);
    }
    return out;
}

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
            // A notch: a run of corners inside the outline's own height that
            // leaves an edge and comes back to it (or goes in and out through
            // one end of the part). A run that joins the two edges is a step
            // in the width: its straight stretches are no feature, only its
            // corners and its edges across the part are.
            const auto vnutri = [&](const ContourPoint& q) { return y0 + 0.05 < q.y && q.y < y1 - 0.05; };
            const auto hore = [&](const ContourPoint& q) { return q.y >= y1 - 0.05; };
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
                const ContourPoint& pred = pts[(zaciatok + k - 1) % n];
                double lo = pts[i].x, hi = lo;
                while (k < n && vnutri(pts[(zaciatok + k) % n])) {
                    const double x = pts[(zaciatok + k) % n].x;
                    lo = std::min(lo, x), hi = std::max(hi, x);
                    ++k;
                }
                const ContourPoint& po = pts[(zaciatok + k) % n];
                if (hore(pred) == hore(po) || std::fabs(pred.x - po.x) <= 0.05) kry(lo, hi);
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
    return spoj(std::move(kryte));
}

}  // namespace

namespace {

// The width of a break (pixels), and the narrowest a break may become in a
// window too small for the part at that width: there breaks take at most a
// third of the width.
constexpr double D_MAX = 46.0;
constexpr double D_MIN = 24.0;
// A view this high (pixels) holds four numbers of a Y chain (11 px each):
// breaks of full width that leave the widest view lower are made narrower.
constexpr double CITATELNA_VYSKA = 44.0;

struct Plan {
    Skratenie s{};
    double mierka = 0.0;  // px per mm the plan draws at; 0 without breaks
};

// The breaks over the part's stretch od..po for a width `sirka` of the views
// (the side view's room not taken yet: `bok_pevne` px and `bok_sirka` mm at
// the scale), at most at scale `s_max`, where `kryte` may not be broken,
// with breaks no narrower than `d_min` pixels.
Plan planuj(const std::vector<std::pair<double, double>>& kryte, double od, double po, double sirka,
            double bok_pevne, double bok_sirka, double s_max, double d_min) {
    Plan out;
    // The stretches between the edges of what may not be broken, and the
    // ends of the part.
    std::vector<double> xs{od, po};
    for (const auto& [a, b] : kryte) {
        xs.push_back(a);
        xs.push_back(b);
    }
    std::erase_if(xs, [od, po](double x) { return !(od - 0.01 <= x && x <= po + 0.01); });
    std::sort(xs.begin(), xs.end());
    std::vector<double> body;
    for (double x : xs)
        if (body.empty() || x > body.back() + 0.5) body.push_back(x);
    std::vector<std::pair<double, double>> medzery;
    std::vector<size_t> volne;  // the stretches no feature covers
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        medzery.emplace_back(body[i], body[i + 1]);
        const double m = (body[i] + body[i + 1]) / 2.0;
        const auto it = std::upper_bound(kryte.begin(), kryte.end(), m,
                                         [](double v, const std::pair<double, double>& k) { return v < k.first; });
        if (it == kryte.begin() || std::prev(it)->second < m) volne.push_back(i);
    }
    auto dlzka = [&](size_t i) { return medzery[i].second - medzery[i].first; };
    // A break goes only into a stretch more than twice as long as the free
    // stretches beside it (beyond the features between them) that stay at
    // true length: a stretch broken beside one not much shorter drawn whole
    // would look shorter than it, and the part's proportions would be lost.
    // (A percent of margin: a bar whose holes stand half a pitch from its
    // ends has its inner stretches exactly twice its end ones.)
    std::vector<size_t> poradie_volnych(medzery.size(), SIZE_MAX);
    for (size_t j = 0; j < volne.size(); ++j) poradie_volnych[volne[j]] = j;
    std::vector<bool> zlom(medzery.size(), false);
    auto sused_pravdivy = [&](size_t i) {
        const size_t j = poradie_volnych[i];
        double n = 0.0;
        if (j > 0 && !zlom[volne[j - 1]]) n = std::max(n, dlzka(volne[j - 1]));
        if (j + 1 < volne.size() && !zlom[volne[j + 1]]) n = std::max(n, dlzka(volne[j + 1]));
        return n;
    };
    auto dost_dlhy = [&](size_t i) { return dlzka(i) > 2.02 * sused_pravdivy(i); };
    // A free stretch at an end of the part stays at true length unless it is
    // more than half as long as the free stretch beside it: a plain end
    // beside holes at their pitch is no stretch to break.
    std::vector<size_t> podla_dlzky;
    for (size_t j = 0; j < volne.size(); ++j) {
        const size_t i = volne[j];
        const bool na_konci = medzery[i].first <= od + 0.5 || medzery[i].second >= po - 0.5;
        const bool kratsi = (j > 0 && 0.505 * dlzka(volne[j - 1]) >= dlzka(i)) ||
                            (j + 1 < volne.size() && 0.505 * dlzka(volne[j + 1]) >= dlzka(i));
        if (!(na_konci && kratsi)) podla_dlzky.push_back(i);
    }
    // Breaks in the longest free stretches, as many as give the part its
    // largest scale: k breaks of width D leave the rest of the width to
    // the part's length outside them, and each of them must be a real
    // break (its stretch longer than three breaks' width at that scale).
    std::stable_sort(podla_dlzky.begin(), podla_dlzky.end(), [&](size_t a, size_t b) { return dlzka(a) > dlzka(b); });
    const double L = po - od;
    const double W = sirka - bok_pevne;
    size_t najlepsie_k = 0;
    double najlepsia = std::min(s_max, W / (L + bok_sirka)), D = D_MAX;
    double spolu = 0.0;
    for (size_t k = 1; k <= podla_dlzky.size(); ++k) {
        zlom[podla_dlzky[k - 1]] = true;
        spolu += dlzka(podla_dlzky[k - 1]);
        const double d = std::clamp(W / (3.0 * static_cast<double>(k)), d_min, D_MAX);
        const double s = std::min(s_max, (W - static_cast<double>(k) * d) / (L - spolu + bok_sirka));
        if (!(s > 0) || !std::isfinite(s)) continue;
        if (!(dlzka(podla_dlzky[k - 1]) * s > 3 * d)) continue;
        // Every break of the set against its neighbours left whole; only
        // those beside the one just added can have changed.
        bool ok = true;
        for (size_t j = 0; j < k && ok; ++j) ok = dost_dlhy(podla_dlzky[j]);
        if (!ok) continue;
        if (s > najlepsia * (1 + 1e-12)) {
            najlepsie_k = k;
            najlepsia = s;
            D = d;
        }
    }
    std::fill(zlom.begin(), zlom.end(), false);
    if (najlepsie_k == 0) return out;
    const double s = najlepsia;
    double pevne = L;
    for (size_t k = 0; k < najlepsie_k; ++k) {
        zlom[podla_dlzky[k]] = true;
        pevne -= dlzka(podla_dlzky[k]);
    }
    size_t pocet = najlepsie_k;
    const double avail_w = W - bok_sirka * s;
    // A break the part fits without, at the same scale, is left out: the
    // shortest first (a short plain end beside a long break in the middle),
    // while the breaks beside it stay long enough against it.
    for (size_t j = najlepsie_k; j-- > 0;) {
        const size_t i = podla_dlzky[j];
        const double dl = dlzka(i);
        if (!(pocet > 1 && (pevne + dl) * s + D * static_cast<double>(pocet - 1) <= avail_w)) continue;
        zlom[i] = false;
        bool ok = true;
        for (const size_t q : {poradie_volnych[i] > 0 ? volne[poradie_volnych[i] - 1] : SIZE_MAX,
                               poradie_volnych[i] + 1 < volne.size() ? volne[poradie_volnych[i] + 1] : SIZE_MAX})
            if (ok && q != SIZE_MAX && zlom[q]) ok = dost_dlhy(q);
        if (ok) {
            pevne += dl;
            --pocet;
        } else {
            zlom[i] = true;
        }
    }

    const double R = std::max(avail_w - pevne * s, static_cast<double>(pocet) * D);
    double T = 0.0;
    for (size_t i = 0; i < medzery.size(); ++i)
        if (zlom[i]) T += dlzka(i);
    std::vector<double> w(medzery.size(), 0.0);
    double sum_w = 0.0;
    for (size_t i = 0; i < medzery.size(); ++i)
        if (zlom[i]) {
            w[i] = std::max(D, R * dlzka(i) / T);
            sum_w += w[i];
        }
    const double k = R / sum_w;

    std::vector<Seg> seg;
    seg.reserve(medzery.size());
    double A = od;
    for (size_t i = 0; i < medzery.size(); ++i) {
        const auto [a, b] = medzery[i];
        double dl = b - a;
        if (zlom[i] && w[i] * k / s < dl) {
            dl = w[i] * k / s;
            out.s.zlomy.emplace_back(a, b);
        }
        seg.push_back(Seg{a, b, A, A + dl});
        A += dl;
    }
    out.s.skrat = std::move(seg);
    out.mierka = s;
    return out;
}

}  // namespace

Skratenie planuj_skratenie(const DrawingModel* model, double sirka, double vyska, const Section* prierez,
                           const std::function<std::vector<Ohyb>(const QString&)>& ohyby_pohladu,
                           const std::function<std::vector<std::pair<double, double>>(double)>& znacky) {
    if (!model || model->views.empty()) return {};
    const RozsahDielu rozsah = rozsah_dielu(*model);
    const double od = rozsah.kresba_od, po = rozsah.kresba_po;
    const double L = po - od;
    const auto n = static_cast<double>(model->views.size());
    double H = 0.0, H_max = 0.0;
    for (const FaceView& v : model->views) {
        H += v.width;
        H_max = std::max(H_max, v.width);
    }
    const double sirka_pohladov = sirka - ML - MR;
    const double avail_h = vyska - MT - MB - n * ROW - GAP * (n - 1);
    if (!(L > 0) || !(H > 0) || !(sirka_pohladov > 40) || !(avail_h > 20)) return {};
    const double s = avail_h / H;
    // The side view keeps its room (and 40 px for its dimension) beside
    // the part's end.
    const double bok_pevne = prierez ? BOK_MEDZERA + 40.0 : 0.0, bok_sirka = prierez ? prierez->width : 0.0;
    if (L * s <= sirka_pohladov - bok_pevne - bok_sirka * s) return {};
    // A part that its whole length still shows at half the scale its height
    // allows is drawn whole: a break would only cut a short part.
    double s_cely = std::min(sirka_pohladov / L, s);
    if (prierez) s_cely = std::min(s_cely, (sirka_pohladov - bok_pevne) / (L + bok_sirka));
    if (s_cely >= s / 2.0) return {};
    // A shortened part keeps a length of at least three times its height
    // (or its own ratio when that is lower): a long bar still reads as one.
    const double pomer = std::min(3.0, L / H_max);
    const double s_max = std::min(s, (sirka_pohladov - bok_pevne) / (pomer * H_max + bok_sirka));

    // The inscriptions and marks take a width in pixels: how many
    // millimetres they cover depends on the scale, which depends on where
    // the breaks go. Planned again at the scale found until it holds.
    const std::vector<std::pair<double, double>> kryte = kryte_useky(*model, ohyby_pohladu);
    // Breaks of full width first; narrower ones only where those leave the
    // widest view too low to read and narrower ones give a larger scale.
    auto naplanuj = [&](const std::vector<std::pair<double, double>>& k) {
        Plan p = planuj(k, od, po, sirka_pohladov, bok_pevne, bok_sirka, s_max, D_MAX);
        if (p.mierka * H_max < CITATELNA_VYSKA && p.mierka < s_max) {
            Plan q = planuj(k, od, po, sirka_pohladov, bok_pevne, bok_sirka, s_max, D_MIN);
            if (q.mierka > p.mierka) p = std::move(q);
        }
        return p;
    };
    if (!znacky) return naplanuj(kryte).s;
    double odhad = s_max;
    Plan plan;
    for (int kolo = 0; kolo < 4; ++kolo) {
        std::vector<std::pair<double, double>> vsetky = kryte;
        for (const auto& u : znacky(odhad))
            if (std::isfinite(u.first) && std::isfinite(u.second))
                vsetky.emplace_back(std::min(u.first, u.second), std::max(u.first, u.second));
        plan = naplanuj(spoj(std::move(vsetky)));
        if (plan.mierka <= 0 || plan.mierka >= odhad * (1 - 1e-9)) break;
        odhad = plan.mierka * 0.95;
    }
    return plan.s;
}

}  // namespace viewer::nc1_kreslenie
