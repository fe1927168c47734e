#include "viewer/nc1_kreslenie/skratenie.hpp"

#include <algorithm>
#include <cmath>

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

Skratenie planuj_skratenie(const DrawingModel* model, double sirka, double vyska, const Section* prierez,
                           const std::function<std::vector<Ohyb>(const QString&)>& ohyby_pohladu) {
    Skratenie out;
    if (!model || model->views.empty()) return out;
    const double L = model->length;
    const auto n = static_cast<double>(model->views.size());
    double H = 0.0;
    for (const FaceView& v : model->views) H += v.width;
    double avail_w = sirka - ML - MR;
    const double avail_h = vyska - MT - MB - n * ROW - GAP * (n - 1);
    if (L <= 0 || H <= 0 || avail_w <= 40 || avail_h <= 20) return out;
    double s = avail_h / H;
    if (prierez) avail_w -= BOK_MEDZERA + prierez->width * s + 40;
    if (L * s <= avail_w) return out;

    // Positions that bound the stretches which may be broken.
    std::vector<double> xs{0.0, L};
    for (const FaceView& v : model->views) {
        for (const auto* list : {&v.outlines, &v.cutouts})
            for (const Contour& c : *list)
                for (const ContourPoint& p : c.points) xs.push_back(p.x);
        for (const Hole& h : v.holes) {
            const double d = h.diameter, e = h.slot ? h.slot_dx : 0.0;
            xs.push_back(h.x - d / 2.0);
            xs.push_back(h.x + e + d / 2.0);
        }
        for (const auto& sh : v.plast_diery) {
            xs.push_back(sh.x - sh.d / 2.0 - sh.ex);
            xs.push_back(sh.x + sh.d / 2.0 + sh.ex);
        }
        if (ohyby_pohladu)
            for (const Ohyb& o : ohyby_pohladu(v.face)) {
                xs.push_back(o.x1);
                xs.push_back(o.x2);
            }
    }
    std::erase_if(xs, [L](double x) { return !(-0.01 <= x && x <= L + 0.01); });
    std::sort(xs.begin(), xs.end());
    std::vector<double> body;
    for (double x : xs)
        if (body.empty() || x > body.back() + 0.5) body.push_back(x);
    std::vector<std::pair<double, double>> medzery;
    for (size_t i = 0; i + 1 < body.size(); ++i) medzery.emplace_back(body[i], body[i + 1]);

    constexpr double D = 46.0;
    std::vector<bool> zlom(medzery.size(), false);
    size_t pocet = 0;
    double pevne = L;
    for (int iter = 0; iter < 8; ++iter) {
        pocet = 0;
        pevne = 0.0;
        for (size_t i = 0; i < medzery.size(); ++i) {
            const double dl = medzery[i].second - medzery[i].first;
            zlom[i] = dl * s > 3 * D;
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
