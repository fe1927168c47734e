// The main view (the view along the part's length, whose width is the part
// length) and the part length: from overall dimensions, a chain of
// dimensions across the part, the exact drawing, or the drawing alone.

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/plochy/natocenie.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/vlb.hpp"

namespace flat::diel {

namespace {

namespace dd = drawing::diely;
using namespace Qt::StringLiterals;

double sirka(const plochy::Rozsah& r) { return r.x1 - r.x0; }
double vyska(const plochy::Rozsah& r) { return r.y1 - r.y0; }

// The widest of the views (width to 6 decimals), the first on ties.
std::optional<int> najsirsi(const std::vector<plochy::Rozsah>& rozsahy, const std::vector<int>& z) {
    std::optional<int> naj;
    for (int i : z)
        if (!naj || base::py::round(sirka(rozsahy[size_t(i)]), 6) > base::py::round(sirka(rozsahy[size_t(*naj)]), 6))
            naj = i;
    return naj;
}

void hlavny_pohlad(Kontext& k) {
    const std::vector<plochy::Rozsah>& rz = k.rozsahy;
    const int n = int(rz.size());
    if (n == 0) return;
    std::vector<int> vsetky(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) vsetky[size_t(i)] = i;
    k.hlavny = najsirsi(rz, vsetky);
    // A square hollow section: of the views as long as the widest, the top
    // one, or the middle of three.
    if (k.code == u"M"_s && std::fabs(k.h - k.b) <= 1.5) {
        const double dl_max = sirka(rz[size_t(*k.hlavny)]);
        std::vector<int> rovnake;
        for (int i = 0; i < n; ++i)
            if (sirka(rz[size_t(i)]) >= dl_max - 0.5) rovnake.push_back(i);
        int hore = rovnake.front();
        for (int i : rovnake)
            if (rz[size_t(i)].y1 > rz[size_t(hore)].y1) hore = i;
        k.hlavny = hore;
        if (rovnake.size() == 3) {
            std::stable_sort(rovnake.begin(), rovnake.end(),
                             [&](int a, int b) { return rz[size_t(a)].y0 < rz[size_t(b)].y0; });
            k.hlavny = rovnake[1];
        }
    }
    // A section drawn wider than the side view.
    if ((k.code == u"I"_s || k.code == u"U"_s) && n > 1 &&
        plochy::_prierez_pohlad(k.sk, rz, *k.hlavny, k.m(), k.b, k.h, k.code)) {
        std::vector<int> ine_;
        for (int i = 0; i < n; ++i)
            if (!plochy::_prierez_pohlad(k.sk, rz, i, k.m(), k.b, k.h, k.code)) ine_.push_back(i);
        if (!ine_.empty()) k.hlavny = najsirsi(rz, ine_);
    }
    // A short piece: the view as long as the described length.
    const std::optional<double> L_p = k.dlzka_mm();
    if (L_p && k.code != u"B"_s && k.ma_mierku() && std::fabs(sirka(rz[size_t(*k.hlavny)]) * k.m() - *L_p) > 0.5) {
        std::optional<int> naj;
        for (int i = 0; i < n; ++i)
            if (std::fabs(sirka(rz[size_t(i)]) * k.m() - *L_p) <= 0.5 &&
                (!naj || vyska(rz[size_t(i)]) > vyska(rz[size_t(*naj)])))
                naj = i;
        if (naj) {
            k.hlavny = naj;
            k.r->info << u"krátky kus: dĺžka "_s + base::py::qfmt_g(*L_p) + u" z popisu — hlavný je pohľad v tejto dĺžke, nie prierez"_s;
        }
    }
}

}  // namespace

void hlavny_a_dlzka(Kontext& k) {
    if (!k.hlavny) hlavny_pohlad(k);
    if (!k.hlavny || size_t(*k.hlavny) >= k.rozsahy.size()) return;
    Vysledok& r = *k.r;
    const plochy::Rozsah& hr = k.rozsahy[size_t(*k.hlavny)];
    k.x0 = hr.x0, k.x1 = hr.x1;
    // The main view drawn turned against the sheet's axes: its box, the
    // length below, is no size of the part.
    if (size_t(*k.hlavny) < k.sk.size())
        if (const auto n = plochy::natocenie_prvkov(k.sk[size_t(*k.hlavny)], k.ma_mierku() ? k.m() : 1.0))
            r.kontrola << drawing::diery::text_natocenia(*n);

    // Horizontal dimensions of the views aligned with the main view; the
    // overall ones among them.
    std::vector<plochy::Kota> kot_x;
    for (size_t i = 0; i < k.rozsahy.size(); ++i)
        if (std::fabs(k.rozsahy[i].x0 - k.x0) < 0.6 && std::fabs(k.rozsahy[i].x1 - k.x1) < 0.6 && i < k.pk.size())
            for (const plochy::Kota& x : k.pk[i])
                if (x.vodorovna) kot_x.push_back(x);
    std::vector<double> celk;
    for (const plochy::Kota& x : kot_x)
        if (std::fabs(std::min(x.a.x, x.b.x) - k.x0) < 0.6 && std::fabs(std::max(x.a.x, x.b.x) - k.x1) < 0.6)
            celk.push_back(x.hodnota);
    std::optional<double> retaz;
    if (celk.empty() && k.s->dlzka_z_retaze) retaz = k.s->dlzka_z_retaze(kot_x, k.x0, k.x1, k.m());
    if (!celk.empty())
        r.dlzka = *std::max_element(celk.begin(), celk.end());
    else if (retaz)
        r.dlzka = *retaz;

    // An exact drawing corrects the length from dimensions within their rounding.
    const bool advance_plech =
        k.code == u"B"_s && !celk.empty() && plochy::vlb_ma_hodnotu(*k.doc, dd::VLB_MIERKA_STITKU);
    if ((!celk.empty() || retaz) && (!k.kd.empty() || advance_plech)) {
        const double geo = base::py::round((k.x1 - k.x0) * k.m(), 2);
        const std::vector<plochy::Kota>& hlavne =
            size_t(*k.hlavny) < k.pk.size() ? k.pk[size_t(*k.hlavny)] : std::vector<plochy::Kota>{};
        double tol_k = plochy::_tol_dlzky(!celk.empty(), hlavne);
        const double naj = celk.empty() ? 0.0 : *std::max_element(celk.begin(), celk.end());
        if (k.code == u"B"_s && !celk.empty() && (plochy::vlb_ma_hodnotu(*k.doc, dd::VLB_MIERKA) || advance_plech) &&
            naj == std::floor(naj))
            tol_k = 0.5;
        if (std::fabs(geo - r.dlzka) > 1e-6 && std::fabs(geo - r.dlzka) <= tol_k) {
            r.info << u"dĺžka z presnej kresby "_s + base::py::qfmt_g(geo) + u" (kóty "_s + base::py::qfmt_g(r.dlzka) + u")"_s;
            r.dlzka = geo;
        }
    }
    // A plate's width stated by a dimension over the whole height of its
    // main view (or of a view beside it at that height) is held against the
    // width its description gives: a figure that differs names both (a view
    // is shortened along its length, never across it).
    if (k.code == u"B"_s && k.pr && k.pr->h > 0) {
        QStringList ine;
        for (size_t i = 0; i < k.rozsahy.size() && i < k.pk.size(); ++i) {
            if (std::fabs(k.rozsahy[i].y0 - hr.y0) >= 0.6 || std::fabs(k.rozsahy[i].y1 - hr.y1) >= 0.6) continue;
            for (const plochy::Kota& x : k.pk[i]) {
                if (x.vodorovna || std::fabs(std::min(x.a.y, x.b.y) - hr.y0) >= 0.6 ||
                    std::fabs(std::max(x.a.y, x.b.y) - hr.y1) >= 0.6 || std::fabs(x.hodnota - k.pr->h) <= 0.5)
                    continue;
                const QString t = base::py::qfmt_g(x.hodnota);
                if (!ine.contains(t)) ine << t;
            }
        }
        if (!ine.isEmpty())
            r.kontrola << u"kóta šírky "_s + ine.join(u", "_s) + u" cez celý pohľad plechu ≠ šírka "_s +
                              base::py::qfmt_g(k.pr->h) + u" z popisu dielu — ručne"_s;
    }
    if (celk.empty() && !retaz) r.dlzka = base::py::round((k.x1 - k.x0) * k.m(), 2);
    // A dimension from one end of the view that stops just short of the
    // other (by at most 1 % of the length and 5 mm), the rest of the way
    // measured by no other dimension, is the overall one drawn to another
    // length than the outline: its figure, where it is not the length read,
    // and the drawing disagree.
    QStringList nedosahuje;
    if (celk.empty() && k.ma_mierku())
        for (const plochy::Kota& x : kot_x) {
            const double lo = std::min(x.a.x, x.b.x), hi = std::max(x.a.x, x.b.x);
            const bool zlava = std::fabs(lo - k.x0) < 0.6, sprava = std::fabs(hi - k.x1) < 0.6;
            const double chyba_mm = ((k.x1 - k.x0) - (hi - lo)) * k.m();
            if ((!zlava && !sprava) || !(chyba_mm > 0) || chyba_mm > std::min(0.01 * r.dlzka, 5.0) ||
                std::fabs(x.hodnota - r.dlzka) <= 0.5)
                continue;
            // The rest of the way between its end and the view's.
            const double od = zlava ? hi : k.x0, po = zlava ? k.x1 : lo;
            const bool zvysok_kotovany = std::any_of(kot_x.begin(), kot_x.end(), [&](const plochy::Kota& y) {
                return std::fabs(std::min(y.a.x, y.b.x) - od) < 0.6 && std::fabs(std::max(y.a.x, y.b.x) - po) < 0.6;
            });
            const QString t = base::py::qfmt_g(x.hodnota);
            if (!zvysok_kotovany && !nedosahuje.contains(t)) nedosahuje << t;
        }
    if (!nedosahuje.isEmpty())
        r.kontrola << u"kóta "_s + nedosahuje.join(u", "_s) +
                          u" od konca pohľadu nedosahuje po jeho druhý koniec — dĺžka z kresby "_s +
                          base::py::qfmt_g(r.dlzka) + u" ≠ kóta "_s + nedosahuje.join(u", "_s) + u"; ručne"_s;
    else if (celk.empty() && !retaz && !k.mierka_kresba)
        r.varovania << u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s;
}

}  // namespace flat::diel
