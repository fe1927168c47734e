// Profile-view helpers: channel back and angle heel, wall-hole edges of
// hollow sections, and the refinement of stepped ends.

#include "tekla/profil_pohlady.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <set>

#include "base/pyformat.hpp"
#include "base/pynum.hpp"
#include "drawing/rezy.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia.hpp"

namespace tekla {

namespace {

QString g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }

bool konecne(const Ciara& c) {
    return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

bool ma_plnu(const TPohlad& v) {
    return std::any_of(v.segs.begin(), v.segs.end(), [](const Ciara& c) { return _plna(c.lt); });
}

// The scale of view j when it has a usable one.
std::optional<double> mierka(const std::vector<std::optional<double>>& mierky_vs, size_t j) {
    if (j >= mierky_vs.size() || !mierky_vs[j]) return std::nullopt;
    const double s = *mierky_vs[j];
    if (s == 0.0) return std::nullopt;
    return s;
}

// First-angle position of view p against candidate p2: ("hore"/"dole" near
// edge, far edge), or none when their heights overlap.
std::optional<std::pair<QString, QString>> poloha(const Pohlad11& p, const Pohlad11& p2) {
    const bool pod = p.Y1 <= p2.Y0 + 1e-6;
    const bool nad = p.Y0 >= p2.Y1 - 1e-6;
    if (!pod && !nad) return std::nullopt;
    if (pod) return std::pair{QStringLiteral("hore"), QStringLiteral("dole")};
    return std::pair{QStringLiteral("dole"), QStringLiteral("hore")};
}

double polomer(const dxf_diery::Bod& b) { return b.r.value_or(0.0); }

bool ma_obluk(const dxf_diery::Obrys& body) {
    return std::any_of(body.begin(), body.end(), [](const dxf_diery::Bod& b) { return std::fabs(polomer(b)) > 1e-9; });
}

}  // namespace

std::optional<double> realne_x(const Pohlad11& p, const Posuny& posuny, double x11, double dlzka, int desatinne,
                               bool prichyt) {
    if (posuny.empty()) return base::py::round(x11, desatinne);
    const std::optional<double> xr = p.xr(x11);
    if (!xr) return std::nullopt;
    const double t = prichyt ? 0.6 : 0.2;
    if (std::fabs(*xr - dlzka) <= t) return dlzka;
    if (std::fabs(*xr) <= t && std::fabs(x11) <= 0.6) return 0.0;
    return base::py::round(*xr, desatinne);
}

// ---------------------------------------------------------------------------

std::optional<QString> _chrbat_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                        const std::vector<std::optional<double>>& mierky_vs, double h, double tf) {
    for (size_t j = 0; j < vs.size(); ++j) {
        const TPohladPtr& tv2 = vs[j];
        const std::optional<double> s2 = mierka(mierky_vs, j);
        if (!tv2 || !s2 || !ma_plnu(*tv2)) continue;
        const Pohlad11 p2(tv2, *s2);
        if (std::fabs(p2.vyska - h) > 1.0) continue;
        const double sirka = p2.X1 - p2.X0;
        bool su_pasove = false, od_chrbta = true;
        for (const Ciara& c : tv2->segs) {
            assert(konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x1 - c.x2) > 0.3 * sirka)) continue;
            const double d = std::min(p2.y(c.y1), p2.vyska - p2.y(c.y1));
            if (!(0.3 < d && d <= tf + 3.0)) continue;
            su_pasove = true;
            if (_plna(c.lt) && !_os(c.lt)) od_chrbta = false;
        }
        if (!su_pasove) continue;
        const auto pol = poloha(p, p2);
        if (!pol) continue;
        return od_chrbta ? pol->second : pol->first;
    }
    return std::nullopt;
}

std::optional<QString> _pata_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                      const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                      double tf) {
    for (size_t j = 0; j < vs.size(); ++j) {
        const TPohladPtr& tv2 = vs[j];
        const std::optional<double> s2 = mierka(mierky_vs, j);
        if (!tv2 || tv2.get() == p.view || !s2 || !ma_plnu(*tv2)) continue;
        const Pohlad11 p2(tv2, *s2);
        if (!(std::fabs(p2.vyska - h) <= 1.5 || std::fabs(p2.vyska - b) <= 1.5)) continue;
        const auto pol = poloha(p, p2);
        if (!pol) continue;
        std::set<bool> dole, hore;
        for (const Ciara& c : tv2->segs) {
            assert(konecne(c));
            if (std::fabs(c.y1 - c.y2) > 1e-6 || std::fabs(c.x1 - c.x2) <= 0.5 || _os(c.lt)) continue;
            const double y = p2.y(c.y1);
            if (std::fabs(y - tf) < 0.6) dole.insert(_plna(c.lt));
            if (std::fabs(p2.vyska - y - tf) < 0.6) hore.insert(_plna(c.lt));
        }
        if (dole.empty() == hore.empty()) continue;  // lines at both edges, or at none
        const std::set<bool>& druhy = dole.empty() ? hore : dole;
        if (druhy.size() != 1) continue;
        return *druhy.begin() ? pol->first : pol->second;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------

HranyStien _hrany_stien_m(const PohladyDielu& pp, double tw, const RealneX& realne_x) {
    std::vector<double> v, hz;
    const Pohlad11* pf = nullptr;
    for (const PohladDielu& e : pp)
        if (e.plocha == QLatin1String("f") && e.p) {
            pf = e.p;
            break;
        }
    if (!pf) return {};
    for (const PohladDielu& e : pp) {
        if (e.plocha != QLatin1String("p") || !e.p) continue;
        const Pohlad11& p = *e.p;
        const bool pod = p.Y1 <= pf->Y0 + 0.000001;
        const bool nad = p.Y0 >= pf->Y1 - 0.000001;
        if (!pod && !nad) continue;
        const double H = p.vyska;
        const std::pair<double, double> hore{H - tw - 0.6, H + 0.6}, dole{-0.6, tw + 0.6};
        // Next to the front view lies the back wall.
        const std::pair<double, double> pas_h = pod ? hore : dole;
        const std::pair<double, double> pas_v = pod ? dole : hore;
        for (int w = 0; w < 2; ++w) {
            const auto& pas = w == 0 ? pas_h : pas_v;
            std::vector<double>& out = w == 0 ? hz : v;
            for (const Pohlad11::Znacka& z : p.znacky) {
                assert(std::isfinite(z.x) && std::isfinite(z.ya) && std::isfinite(z.yb));
                if (!(z.ya >= pas.first && z.yb <= pas.second)) continue;
                if (const std::optional<double> x = realne_x(p, e.posuny, z.x)) out.push_back(base::py::round(*x, 1));
            }
        }
    }
    auto zorad = [](std::vector<double>& l) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    };
    zorad(v);
    zorad(hz);
    return {v, hz};
}

std::optional<double> _priemer_z_hran(const std::vector<double>& hrany, double xr, double d_odhad) {
    std::optional<std::pair<double, double>> najk;
    double najd = 0.0;
    for (size_t i = 0; i < hrany.size(); ++i)
        for (size_t j = i + 1; j < hrany.size(); ++j) {
            const double a = hrany[i], b = hrany[j], d = b - a;
            const double asym = std::fabs((a + b) / 2 - xr);
            if (!(2.0 <= d && d <= 60.0 && asym <= 1.0)) continue;
            const std::pair<double, double> k{base::py::round_half_even(std::fabs(d - d_odhad)),
                                              base::py::round(asym, 1)};
            if (!najk || k < *najk) {
                najk = k;
                najd = d;
            }
        }
    if (!najk) return std::nullopt;
    return base::py::round_half_even(2 * najd) / 2;
}

bool _hrany_diery(const std::vector<double>& hrany, double xr, double d, double tol) {
    for (size_t i = 0; i < hrany.size(); ++i)
        for (size_t j = i + 1; j < hrany.size(); ++j)
            if (std::fabs((hrany[i] + hrany[j]) / 2 - xr) <= tol && std::fabs((hrany[j] - hrany[i]) - d) <= tol)
                return true;
    return false;
}

// ---------------------------------------------------------------------------

void _stojina_pasnica_heb(Vysledok& r, PohladyDielu& pp, double tf, double tw) {
    // Summed real length of the horizontal lines by real height (0.1 mm).
    auto dlzky = [](const TPohlad& tv, const Pohlad11& p) {
        std::map<double, double> d;
        for (const Ciara& c : tv.segs) {
            assert(konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x1 - c.x2) > 0.5) || _os(c.lt)) continue;
            d[base::py::round(p.y(c.y1), 1) + 0.0] += std::fabs(c.x2 - c.x1) * p.s;
        }
        return d;
    };
    auto pri = [](const std::map<double, double>& d, double y) {
        double s = 0.0;
        for (auto it = d.lower_bound(y - 0.6); it != d.end() && it->first < y + 0.6; ++it)
            if (std::fabs(it->first - y) < 0.6) s += it->second;
        return s;
    };
    struct Znak {
        size_t n;
        double pas, stoj;
    };
    std::vector<Znak> znaky;
    for (size_t n = 0; n < pp.size(); ++n) {
        if (pp[n].plocha != QLatin1String("v") || !pp[n].tv || !pp[n].p) continue;
        const auto d = dlzky(*pp[n].tv, *pp[n].p);
        const double H = pp[n].p->vyska;
        znaky.push_back({n, std::min(pri(d, tf), pri(d, H - tf)), std::min(pri(d, (H - tw) / 2), pri(d, (H + tw) / 2))});
    }
    std::vector<char> na_pasnicu(znaky.size(), 0);
    bool su_stojiny = false;
    for (size_t k = 0; k < znaky.size(); ++k) {
        na_pasnicu[k] = znaky[k].stoj > znaky[k].pas;
        if (!na_pasnicu[k] && znaky[k].pas > 0) su_stojiny = true;
    }
    if (su_stojiny)
        for (size_t k = 0; k < znaky.size(); ++k)
            if (znaky[k].pas == 0 && znaky[k].stoj == 0) na_pasnicu[k] = 1;
    for (size_t k = 0; k < znaky.size(); ++k) {
        if (!na_pasnicu[k]) continue;
        PohladDielu& e = pp[znaky[k].n];
        e.plocha = QStringLiteral("p");
        e.ref.clear();
        r.info << QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": h = b — pohľad na pásnicu (čiary stojiny ") +
                      QString::fromStdString(base::py::fmt_f(znaky[k].stoj, 0)) + QStringLiteral(" mm, čiary pásníc ") +
                      QString::fromStdString(base::py::fmt_f(znaky[k].pas, 0)) + QStringLiteral(" mm)");
    }
}

std::optional<TvarKonca> _lomeny_ako_sikmy(const std::optional<TvarKonca>& kon, const Pohlad11& p, double tol_mm) {
    if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.empty() || ma_obluk(kon->body)) return kon;
    const double xb = kon->body.front().x, yb = kon->body.front().y;
    const double xt = kon->body.back().x, yt = kon->body.back().y;
    const double dl = std::hypot(xt - xb, yt - yb);
    if (dl < 1e-9 || std::fabs(yb - p.Y0) > 0.001 || std::fabs(yt - p.Y1) > 0.001) return kon;
    for (const dxf_diery::Bod& q : kon->body)
        if (std::fabs((q.x - xb) * (yt - yb) - (q.y - yb) * (xt - xb)) / dl * p.s > tol_mm) return kon;
    TvarKonca out;
    if (std::fabs(xt - xb) * p.s <= tol_mm) {
        out.typ = QStringLiteral("rovny");
        out.x_dole = out.x_hore = xb;
        out.body = {dxf_diery::bod(xb, yb, 0.0), dxf_diery::bod(xb, yt, 0.0)};
        return out;
    }
    out.typ = QStringLiteral("sikmy");
    out.sklon = (xt - xb) / (yt - yb);
    out.x_dole = xb;
    out.x_hore = xt;
    out.body = {dxf_diery::bod(xb, yb, 0.0), dxf_diery::bod(xt, yt, 0.0)};
    return out;
}

std::optional<TvarKonca> _spic_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i, double tol_mm) {
    if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.size() != 3 || ma_obluk(kon->body)) return kon;
    const dxf_diery::Bod& b = kon->body[0];
    const dxf_diery::Bod& hrot = kon->body[1];
    const dxf_diery::Bod& t = kon->body[2];
    const double tol = tol_mm / p.s;
    if (std::fabs(b.y - p.Y0) > 0.001 || std::fabs(t.y - p.Y1) > 0.001 || std::fabs(hrot.y - (p.Y0 + p.Y1) / 2) > tol)
        return kon;
    const double zn = i == 0 ? -1.0 : 1.0;
    if (zn * (hrot.x - b.x) <= tol || zn * (hrot.x - t.x) <= tol) return kon;
    const double lo = std::min({b.x, t.x, hrot.x}) - tol, hi = std::max({b.x, t.x, hrot.x}) + tol;
    for (double z : p.zlomy_k)
        if (lo < z && z < hi) return kon;
    const double tol_c = 0.02 / p.s;
    const dxf_diery::Bod a0 = dxf_diery::bod(b.x, b.y), a1 = dxf_diery::bod(hrot.x, hrot.y),
                         a2 = dxf_diery::bod(t.x, t.y);
    for (const Ciara& c : p.plne)
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            if (x < lo || x > hi || std::fabs(y - p.Y0) <= 0.001 || std::fabs(y - p.Y1) <= 0.001) continue;
            if (std::min(rezy::vzd_od_useku(x, y, a0, a1), rezy::vzd_od_useku(x, y, a1, a2)) > tol_c) return kon;
        }
    TvarKonca out;
    out.typ = QStringLiteral("spic");
    out.x_dole = b.x;
    out.x_hore = t.x;
    out.body = kon->body;
    return out;
}

void _hranol_cez_hlbku(Vysledok& r, const TPohlad& tv, const Pohlad11& p,
                       const std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>>& konce, double tw) {
    const double tol = 0.1 / p.s;
    for (int i = 0; i < 2; ++i) {
        const std::optional<TvarKonca>& kon = i == 0 ? konce.first : konce.second;
        if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.empty()) continue;
        double xlo = kon->body.front().x, xhi = xlo;
        std::vector<double> urovne;
        for (const dxf_diery::Bod& q : kon->body) {
            xlo = std::min(xlo, q.x);
            xhi = std::max(xhi, q.x);
            urovne.push_back(q.y);
        }
        urovne.insert(urovne.end(), {p.Y0, p.Y1, p.Y0 + tw / p.s, p.Y1 - tw / p.s});
        std::set<double> cudzie;
        for (const Ciara& c : tv.segs) {
            assert(konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x2 - c.x1) > tol) || _os(c.lt)) continue;
            if (!(std::min(c.x1, c.x2) >= xlo - tol && std::max(c.x1, c.x2) <= xhi + tol)) continue;
            double najm = INFINITY;
            for (double u : urovne) najm = std::min(najm, std::fabs(c.y1 - u));
            if (najm * p.s > TOL) cudzie.insert(base::py::round(p.y(c.y1), 2) + 0.0);
        }
        if (cudzie.empty()) continue;
        QStringList vysky;
        for (double y : cudzie) {
            if (vysky.size() == 4) break;
            vysky << g(y);
        }
        r.kontrola << QStringLiteral("pohľad ") + tv.vid + QStringLiteral(": ") +
                          (i == 0 ? QStringLiteral("začiatok") : QStringLiteral("koniec")) +
                          QStringLiteral(" jäkla — hrany v oblasti rezu na y ") + vysky.join(QStringLiteral(", ")) +
                          (cudzie.size() > 4 ? QStringLiteral(" …") : QString()) +
                          QStringLiteral(" nesedia s obrysom: predná a zadná stena majú iný tvar (napr. šikmá "
                                         "drážka) — ručne");
    }
}

}  // namespace tekla
