#include "order/mierka_prierez.hpp"
#include "order/mierka_prierez_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "flat/plochy/susedia.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/prierez/prierez.hpp"
#include "nc1/model.hpp"

namespace order::mierka_prierez {

namespace {

QString mierka_prierez_g(double v, int p = 6) { return base::py::qfmt_g(v, p); }

double rad(double stupne) { return stupne * std::numbers::pi / 180.0; }

// One line or arc element of a view, its fields by name.
struct LA {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
};
LA citaj(const Prvok& p) {
    LA e;
    if (const auto* l = p.ako<Prvok::L>()) e.x1 = l->x1, e.y1 = l->y1, e.x2 = l->x2, e.y2 = l->y2;
    else if (const auto* a = p.ako<Prvok::A>()) e.cx = a->cx, e.cy = a->cy, e.r = a->r, e.a0 = a->a0, e.a1 = a->a1;
    return e;
}

// Whether every number of a line or arc element is finite.
bool konecne(const Prvok& p) {
    const LA e = citaj(p);
    for (double v : {e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.r, e.a0, e.a1})
        if (!std::isfinite(v)) return false;
    return true;
}

std::optional<Zhoda> najlepsia(const std::vector<Zhoda>& kandidati) {
    std::optional<Zhoda> out;
    for (const Zhoda& z : kandidati)
        if (!out || z.odchylka < out->odchylka) out = z;
    return out;
}

std::optional<double> plocha_k(std::optional<double> plocha_kat, double plocha) {
    if (!plocha_kat || *plocha_kat == 0.0 || !(plocha > 0)) return std::nullopt;
    return std::sqrt(*plocha_kat / plocha);
}

}  // namespace

// ---------------------------------------------------------------------------
// Scale values and the verdict

std::pair<double, bool> zaokruhli_mierku(double k) {
    double najmensia = 0.0, s = 0.0;
    bool prvy = true;
    for (const double m : STD_MIERKY) {
        const double d = std::fabs(k / m - 1);
        if (prvy || d < najmensia) najmensia = d, s = m, prvy = false;
    }
    if (najmensia <= TOL_SNAP) return {s, true};
    return {k, false};
}

QString text_mierky(double k) {
    if (!(k > 0) || !std::isfinite(k)) return QStringLiteral("?");
    if (k < 0.999999999) return mierka_prierez_g(1 / k) + QStringLiteral(":1");
    return QStringLiteral("1:") + mierka_prierez_g(k);
}

double _tol(double hodnota) { return TOL_REL + TOL_ABS / std::max(hodnota, 1e-9); }

std::optional<Zhoda> _vyhodnot(const std::vector<Meranie>& merania, std::optional<double> plocha_k, int min_merani) {
    if (static_cast<int>(merania.size()) < min_merani || merania.empty()) return std::nullopt;
    std::vector<double> ks;
    for (const Meranie& m : merania) ks.push_back(m.k);
    const double k0 = base::py::median(ks);
    if (!(k0 > 0)) return std::nullopt;
    double odchylka = 0.0;
    for (const Meranie& m : merania) {
        const double d = std::fabs(m.k / k0 - 1);
        if (!(d <= _tol(m.hodnota))) return std::nullopt;
        odchylka = std::max(odchylka, d);
    }
    if (plocha_k && !(std::fabs(*plocha_k / k0 - 1) <= TOL_PLOCHA)) return std::nullopt;
    const auto [k, bezna] = zaokruhli_mierku(k0);
    if (!bezna && merania.size() < 4) return std::nullopt;
    return Zhoda{k, bezna, merania, odchylka, {}};
}

// ---------------------------------------------------------------------------
// Closed loops

std::pair<Bod, Bod> _koncove(const Prvok& mierka_prierez_g) {
    const LA e = citaj(mierka_prierez_g);
    if (mierka_prierez_g.druh() == 'L') return {{e.x1, e.y1}, {e.x2, e.y2}};
    return {{e.cx + e.r * std::cos(rad(e.a0)), e.cy + e.r * std::sin(rad(e.a0))},
            {e.cx + e.r * std::cos(rad(e.a1)), e.cy + e.r * std::sin(rad(e.a1))}};
}

QString _lt(const Prvok& mierka_prierez_g) { return mierka_prierez_g.lt_text(); }

std::pair<std::vector<Bod>, std::vector<int>> _uzly(const std::vector<Bod>& body, double eps) {
    std::vector<Bod> uzly;
    std::vector<int> idx;
    idx.reserve(body.size());
    for (const Bod& p : body) {
        int n = -1;
        for (std::size_t i = 0; i < uzly.size(); ++i)
            if (std::fabs(p.first - uzly[i].first) <= eps && std::fabs(p.second - uzly[i].second) <= eps) {
                n = static_cast<int>(i);
                break;
            }
        if (n < 0) {
            n = static_cast<int>(uzly.size());
            uzly.push_back(p);
        }
        idx.push_back(n);
    }
    return {uzly, idx};
}

std::optional<std::vector<Slucka>> _slucky(const Prvky& prvky, double eps) {
    const int n = static_cast<int>(prvky.size());
    std::vector<Bod> konce;
    konce.reserve(2 * prvky.size());
    for (const Prvok& p : prvky) {
        const auto [a, b] = _koncove(p);
        konce.push_back(a);
        konce.push_back(b);
    }
    const std::vector<int> idx = _uzly(konce, eps).second;
    std::map<int, std::vector<int>> spoj;
    for (int i = 0; i < n; ++i) {
        const int a = idx[2 * i], b = idx[2 * i + 1];
        if (a == b) return std::nullopt;
        spoj[a].push_back(i);
        spoj[b].push_back(i);
    }
    for (const auto& [uzol, l] : spoj)
        if (l.size() != 2) return std::nullopt;
    std::vector<bool> pouzite(prvky.size(), false);
    std::vector<Slucka> slucky;
    for (int i0 = 0; i0 < n; ++i0) {
        if (pouzite[i0]) continue;
        Slucka s;
        int i = i0;
        bool vpred = true;
        bool uzavreta = false;
        for (int krok = 0; krok < n + 1; ++krok) {
            pouzite[i] = true;
            s.emplace_back(i, vpred);
            const int ciel = vpred ? idx[2 * i + 1] : idx[2 * i];
            std::vector<int> dalsi;
            for (int d : spoj[ciel])
                if (d != i) dalsi.push_back(d);
            if (dalsi.size() != 1) return std::nullopt;
            const int d = dalsi.front();
            if (d == i0) {
                const int start = s.front().second ? idx[2 * i0] : idx[2 * i0 + 1];
                if (ciel != start) return std::nullopt;
                uzavreta = true;
                break;
            }
            if (pouzite[d]) return std::nullopt;
            i = d;
            vpred = idx[2 * d] == ciel;
        }
        if (!uzavreta) return std::nullopt;
        slucky.push_back(std::move(s));
    }
    return slucky;
}

std::vector<Bod> _body_oblukov(const Prvok& mierka_prierez_g, bool vpred) {
    const LA e = citaj(mierka_prierez_g);
    double rozp = base::py::floor_mod(e.a1 - e.a0, 360.0);
    if (!std::isfinite(rozp) || !std::isfinite(e.a0)) return {};
    if (rozp == 0) rozp = 360.0;
    const int n = std::max(2, static_cast<int>(std::ceil(rozp / 2.0)));
    std::set<double> uhly;
    for (int k = 0; k <= n; ++k) uhly.insert(e.a0 + (rozp * k) / n);
    for (int q = 0; q < 4; ++q) {
        const double d = base::py::floor_mod(q * 90.0 - e.a0, 360.0);
        if (1e-09 < d && d < rozp - 1e-09) uhly.insert(e.a0 + d);
    }
    std::vector<Bod> out;
    out.reserve(uhly.size());
    for (const double u : uhly) out.emplace_back(e.cx + e.r * std::cos(rad(u)), e.cy + e.r * std::sin(rad(u)));
    if (!vpred) std::reverse(out.begin(), out.end());
    return out;
}

Polygon _body_slucky(const Prvky& prvky, const Slucka& slucka) {
    Polygon out;
    for (const auto& [i, vpred] : slucka) {
        const Prvok& p = prvky[static_cast<std::size_t>(i)];
        std::vector<Bod> b;
        if (p.druh() == 'L') {
            const LA e = citaj(p);
            b = {{e.x1, e.y1}, {e.x2, e.y2}};
            if (!vpred) std::reverse(b.begin(), b.end());
        } else {
            b = _body_oblukov(p, vpred);
        }
        out.insert(out.end(), out.empty() ? b.begin() : b.begin() + 1, b.end());
    }
    if (out.size() > 1 && std::fabs(out.back().first - out.front().first) < 1e-06 &&
        std::fabs(out.back().second - out.front().second) < 1e-06)
        out.pop_back();
    return out;
}

// ---------------------------------------------------------------------------
// Cross-section of a view

double _plocha(const Polygon& body) {
    return nc1::twice_signed_area(body, [](const Bod& p) { return p; }) / 2;
}

std::optional<Prierez> prierez_zo_pohladu(const Prvky& prvky, int pohlad) {
    if (prvky.empty() || prvky.size() > static_cast<std::size_t>(MAX_PRVKOV)) return std::nullopt;
    for (const Prvok& p : prvky) {
        const char d = p.druh();
        if (d != 'L' && d != 'A') return std::nullopt;
        if (_lt(p) == QLatin1String("DASHED")) return std::nullopt;
        // A damaged number makes no outline.
        if (!konecne(p)) return std::nullopt;
    }
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool prvy = true;
    for (const Prvok& p : prvky) {
        const auto [a, b] = _koncove(p);
        for (const Bod& q : {a, b}) {
            if (prvy) xmin = xmax = q.first, ymin = ymax = q.second, prvy = false;
            xmin = std::min(xmin, q.first), xmax = std::max(xmax, q.first);
            ymin = std::min(ymin, q.second), ymax = std::max(ymax, q.second);
        }
    }
    const double rozmer = std::max(xmax - xmin, ymax - ymin);
    if (!(rozmer > 0)) return std::nullopt;
    const auto slucky = _slucky(prvky, 0.000001 + 0.0002 * rozmer);
    if (!slucky || slucky->empty()) return std::nullopt;
    std::vector<Polygon> polygony;
    for (const Slucka& s : *slucky) {
        Polygon p = _body_slucky(prvky, s);
        if (p.size() < 3) return std::nullopt;
        polygony.push_back(std::move(p));
    }
    std::stable_sort(polygony.begin(), polygony.end(),
                     [](const Polygon& a, const Polygon& b) { return std::fabs(_plocha(a)) > std::fabs(_plocha(b)); });
    Prierez p;
    p.pohlad = pohlad;
    const Polygon& von = polygony.front();
    p.x0 = p.x1 = von.front().first;
    p.y0 = p.y1 = von.front().second;
    for (const Bod& q : von) {
        p.x0 = std::min(p.x0, q.first), p.x1 = std::max(p.x1, q.first);
        p.y0 = std::min(p.y0, q.second), p.y1 = std::max(p.y1, q.second);
    }
    double plocha = std::fabs(_plocha(von));
    for (std::size_t i = 1; i < polygony.size(); ++i) {
        for (const Bod& q : polygony[i])
            if (q.first < p.x0 - 0.000001 || q.first > p.x1 + 0.000001 || q.second < p.y0 - 0.000001 ||
                q.second > p.y1 + 0.000001)
                return std::nullopt;
        plocha -= std::fabs(_plocha(polygony[i]));
    }
    p.plocha = plocha;
    for (const Prvok& q : prvky)
        if (q.druh() == 'A') p.polomery.push_back(citaj(q).r);
    std::sort(p.polomery.begin(), p.polomery.end());
    p.slucky = std::move(polygony);
    return p;
}

// ---------------------------------------------------------------------------
// Probes

std::vector<Tetiva> _tetivy(const std::vector<Polygon>& slucky, bool os_x, double c) {
    std::vector<double> pres;
    for (const Polygon& body : slucky) {
        const std::size_t n = body.size();
        for (std::size_t j = 0; j < n; ++j) {
            const Bod& p = body[j];
            const Bod& q = body[(j + 1) % n];
            const double u = os_x ? p.first : p.second, v = os_x ? q.first : q.second;
            if (!((u <= c && c < v) || (v <= c && c < u))) continue;
            const double t = (c - u) / (v - u);
            const double pa = os_x ? p.second : p.first, qa = os_x ? q.second : q.first;
            pres.push_back(pa + t * (qa - pa));
        }
    }
    std::sort(pres.begin(), pres.end());
    std::vector<Tetiva> out;
    for (std::size_t i = 0; i + 1 < pres.size(); i += 2) out.emplace_back(pres[i], pres[i + 1]);
    return out;
}

std::optional<Tetiva> _jeden_usek(const std::vector<Polygon>& slucky, bool os_x, double c) {
    const auto t = _tetivy(slucky, os_x, c);
    if (t.size() == 1) return t.front();
    return std::nullopt;
}

double _vzdialenost_od_obrysu(const Polygon& body, double x, double y) {
    double d = std::numeric_limits<double>::infinity();
    const std::size_t n = body.size();
    for (std::size_t j = 0; j < n; ++j) {
        const auto [x1, y1] = body[j];
        const auto [x2, y2] = body[(j + 1) % n];
        const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
        double t = 0.0;
        if (l2 > 0) t = std::max(0.0, std::min(1.0, ((x - x1) * dx + (y - y1) * dy) / l2));
        d = std::min(d, std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)));
    }
    return d;
}

bool _hrana_je_obrys(const Polygon& body, Bod a, Bod b, double tol) {
    for (const double fr : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
        const double x = a.first + fr * (b.first - a.first), y = a.second + fr * (b.second - a.second);
        if (!(_vzdialenost_od_obrysu(body, x, y) <= tol)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Catalogue

bool _tabulka() { return !profiles::core::vsetky().empty(); }

QString _cislo(double x) { return mierka_prierez_g(x); }

std::optional<drawing::diery::UholnikKatalog> katalog_uholnika(double a, double b, double t) {
    if (!_tabulka()) return std::nullopt;
    return drawing::diery::katalog_uholnika(a, b, t);
}

std::vector<double> hrubky_rovnoramenneho(double a) {
    std::set<double> out;
    if (!_tabulka()) return {};
    for (const profiles::core::Profil& p : profiles::core::vsetky()) {
        if (p.series != QLatin1String("L") || !p.h || !p.b || !p.tw || *p.tw == 0.0) continue;
        if (std::fabs(*p.h - a) < 1e-9 && std::fabs(*p.b - a) < 1e-9) out.insert(*p.tw);
    }
    return {out.begin(), out.end()};
}

const profiles::core::Profil* katalog_profilu(const QString& nazov) {
    if (!_tabulka()) return nullptr;
    try {
        const profiles::prierez::Citanie c = profiles::prierez::citaj(nazov);
        return c.prierez ? c.prierez->riadok : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Angles

std::optional<Uholnik> meraj_uholnik(const Prierez& p) {
    if (p.slucky.size() != 1) return std::nullopt;
    const Polygon& obrys = p.slucky.front();
    const double W = p.W(), H = p.H();
    if (!(W > 0) || !(H > 0)) return std::nullopt;
    const double tolv = 0.001 * std::max(W, H) + 0.000001;
    std::vector<Bod> pety;
    for (const Bod& h : {Bod{p.x0, p.y0}, Bod{p.x1, p.y0}, Bod{p.x0, p.y1}, Bod{p.x1, p.y1}}) {
        const double ox = std::fabs(h.first - p.x0) < 1e-9 ? p.x1 : p.x0;
        const double oy = std::fabs(h.second - p.y0) < 1e-9 ? p.y1 : p.y0;
        if (_hrana_je_obrys(obrys, h, {ox, h.second}, tolv) && _hrana_je_obrys(obrys, h, {h.first, oy}, tolv))
            pety.push_back(h);
    }
    if (pety.size() != 1) return std::nullopt;
    const auto [hx, hy] = pety.front();
    const double sx = std::fabs(hx - p.x0) < 1e-9 ? 1.0 : -1.0;
    const double sy = std::fabs(hy - p.y0) < 1e-9 ? 1.0 : -1.0;
    const auto zvisla = _tetivy(p.slucky, true, hx + sx * REZ_RAMENA * W);
    const auto vodorovna = _tetivy(p.slucky, false, hy + sy * REZ_RAMENA * H);
    if (zvisla.size() != 1 || vodorovna.size() != 1) return std::nullopt;
    const auto [ylo, yhi] = zvisla.front();
    if (std::fabs((sy > 0 ? ylo : yhi) - hy) > tolv) return std::nullopt;
    const double tx = yhi - ylo;
    const auto [xlo, xhi] = vodorovna.front();
    if (std::fabs((sx > 0 ? xlo : xhi) - hx) > tolv) return std::nullopt;
    const double ty = xhi - xlo;
    if (!(tx > 0) || !(ty > 0) || tx >= 0.5 * H || ty >= 0.5 * W) return std::nullopt;
    return Uholnik{W, H, tx, ty};
}

bool _zhoda_radii(const std::vector<double>& polomery, std::optional<double> r1, std::optional<double> r2, double k0,
                  std::vector<Meranie>& merania) {
    std::vector<std::pair<QString, double>> v_hre;
    if (r1 && *r1 != 0.0) v_hre.emplace_back(QStringLiteral("r1"), *r1);
    if (r2 && *r2 != 0.0) v_hre.emplace_back(QStringLiteral("r2"), *r2);
    if (v_hre.empty() || polomery.empty()) return true;
    // A scale that is no positive number or a radius that is not positive
    // gives no ratio to judge: the arcs cannot be matched.
    if (!(k0 > 0) || !std::isfinite(k0)) return false;
    std::map<QString, std::pair<double, double>> zaznam;
    for (const double rd : polomery) {
        if (!(rd > 0) || !std::isfinite(rd)) return false;
        std::optional<std::pair<QString, double>> naj;
        double dn = 0.0, kn = 0.0;
        for (const auto& [meno, r] : v_hre) {
            const double d = std::fabs(r / rd / k0 - 1), k = r / rd;
            if (!naj || d < dn) naj = std::pair{meno, r}, dn = d, kn = k;
        }
        if (!(dn <= _tol(rd))) return false;
        zaznam.try_emplace(naj->first, rd, kn);
    }
    for (const auto& [meno, hodnoty] : zaznam) merania.push_back(Meranie{meno, hodnoty.first, hodnoty.second});
    return true;
}

std::optional<Zhoda> zhoda_uholnika(const Prierez& p, double a, double b, double t) {
    const auto u = meraj_uholnik(p);
    if (!u) return std::nullopt;
    const auto kat = katalog_uholnika(a, b, t);
    const std::optional<double> r1 = kat ? kat->r1 : std::nullopt, r2 = kat ? kat->r2 : std::nullopt;
    const std::optional<double> plocha = kat ? kat->plocha : std::nullopt;
    std::vector<std::pair<double, double>> poradia{{a, b}};
    if (std::fabs(a - b) > 1e-9) poradia.emplace_back(b, a);
    std::vector<Zhoda> kandidati;
    for (const auto& [A, B] : poradia) {
        std::vector<Meranie> m{{QStringLiteral("šírka"), u->W, A / u->W},
                               {QStringLiteral("výška"), u->H, B / u->H},
                               {QStringLiteral("hrúbka x"), u->tx, t / u->tx},
                               {QStringLiteral("hrúbka y"), u->ty, t / u->ty}};
        const double k0 = base::py::median({m[0].k, m[1].k, m[2].k, m[3].k});
        if (!_zhoda_radii(p.polomery, r1, r2, k0, m)) continue;
        if (const auto z = _vyhodnot(m, plocha_k(plocha, p.plocha))) kandidati.push_back(*z);
    }
    return najlepsia(kandidati);
}

// ---------------------------------------------------------------------------
// I, U and hollow sections

std::optional<Zhoda> zhoda_i(const Prierez& p, double h, double b, double tw, double tf, std::optional<double> plocha_kat) {
    if (p.slucky.size() != 1) return std::nullopt;
    const double W = p.W(), H = p.H();
    std::vector<Zhoda> kandidati;
    for (int poradie = 1; poradie <= 2; ++poradie) {
        const bool prve = poradie == 1;
        const double sirka = prve ? b : h, vyska = prve ? h : b;
        const auto stojina = prve ? _jeden_usek(p.slucky, false, (p.y0 + p.y1) / 2) : _jeden_usek(p.slucky, true, (p.x0 + p.x1) / 2);
        const auto pasnice = prve ? _tetivy(p.slucky, true, p.x0 + REZ_PASNICE * W) : _tetivy(p.slucky, false, p.y0 + REZ_PASNICE * H);
        if (!stojina || pasnice.size() != 2 || !(W > 0) || !(H > 0)) continue;
        const double ts = stojina->second - stojina->first, t1 = pasnice[0].second - pasnice[0].first,
                     t2 = pasnice[1].second - pasnice[1].first;
        if (!(ts > 0) || !(t1 > 0) || !(t2 > 0)) continue;
        const std::vector<Meranie> m{{QStringLiteral("šírka"), W, sirka / W},
                                     {QStringLiteral("výška"), H, vyska / H},
                                     {QStringLiteral("stojina"), ts, tw / ts},
                                     {QStringLiteral("pásnica"), t1, tf / t1},
                                     {QStringLiteral("pásnica 2"), t2, tf / t2}};
        if (const auto z = _vyhodnot(m, plocha_k(plocha_kat, p.plocha))) kandidati.push_back(*z);
    }
    return najlepsia(kandidati);
}

std::optional<Zhoda> zhoda_u(const Prierez& p, double h, double b, double tw, std::optional<double> plocha_kat) {
    if (p.slucky.size() != 1 || !plocha_kat || *plocha_kat == 0.0) return std::nullopt;
    const double W = p.W(), H = p.H();
    const double tolv = 0.001 * std::max(W, H) + 0.000001;
    std::vector<Zhoda> kandidati;
    for (int poradie = 1; poradie <= 2; ++poradie) {
        const bool prve = poradie == 1;
        const double sirka = prve ? b : h, vyska = prve ? h : b;
        const auto stojina = prve ? _jeden_usek(p.slucky, false, (p.y0 + p.y1) / 2) : _jeden_usek(p.slucky, true, (p.x0 + p.x1) / 2);
        if (!stojina || !(W > 0) || !(H > 0)) continue;
        const double lo = prve ? p.x0 : p.y0, hi = prve ? p.x1 : p.y1;
        if (std::fabs(stojina->first - lo) > tolv && std::fabs(stojina->second - hi) > tolv) continue;
        const double ts = stojina->second - stojina->first;
        if (!(ts > 0)) continue;
        const std::vector<Meranie> m{{QStringLiteral("šírka"), W, sirka / W},
                                     {QStringLiteral("výška"), H, vyska / H},
                                     {QStringLiteral("stojina"), ts, tw / ts}};
        if (const auto z = _vyhodnot(m, plocha_k(plocha_kat, p.plocha))) kandidati.push_back(*z);
    }
    return najlepsia(kandidati);
}

std::optional<Zhoda> zhoda_dutej(const Prierez& p, double a, double b, double t, std::optional<double> plocha_kat) {
    if (p.slucky.size() != 2) return std::nullopt;
    const double W = p.W(), H = p.H();
    std::vector<std::pair<double, double>> poradia{{a, b}};
    if (std::fabs(a - b) > 1e-9) poradia.emplace_back(b, a);
    std::vector<Zhoda> kandidati;
    for (const auto& [sirka, vyska] : poradia) {
        const auto vod = _tetivy(p.slucky, false, (p.y0 + p.y1) / 2);
        const auto zvi = _tetivy(p.slucky, true, (p.x0 + p.x1) / 2);
        if (vod.size() != 2 || zvi.size() != 2 || !(W > 0) || !(H > 0)) continue;
        const double steny[4] = {vod[0].second - vod[0].first, vod[1].second - vod[1].first, zvi[0].second - zvi[0].first,
                                 zvi[1].second - zvi[1].first};
        if (std::any_of(std::begin(steny), std::end(steny), [](double s) { return !(s > 0); })) continue;
        std::vector<Meranie> m{{QStringLiteral("šírka"), W, sirka / W}, {QStringLiteral("výška"), H, vyska / H}};
        for (int i = 0; i < 4; ++i) m.push_back({QStringLiteral("stena ") + QString::number(i + 1), steny[i], t / steny[i]});
        if (const auto z = _vyhodnot(m, plocha_k(plocha_kat, p.plocha))) kandidati.push_back(*z);
    }
    return najlepsia(kandidati);
}

// ---------------------------------------------------------------------------
// Scale from the sections

std::vector<Prierez> prierezy_pohladov(const std::vector<Prvky>& sk) {
    std::vector<Prierez> out;
    for (std::size_t i = 0; i < sk.size(); ++i)
        if (auto p = prierez_zo_pohladu(sk[i], static_cast<int>(i))) out.push_back(std::move(*p));
    return out;
}

std::optional<Zhoda> _zhoda_profilu(const Prierez& p, const QString& code, double h, double b, double tw, double tf,
                                    const QString& nazov) {
    if (code == QLatin1String("L")) return zhoda_uholnika(p, h, b, tw);
    std::optional<double> plocha;
    if (const profiles::core::Profil* r = katalog_profilu(nazov); r && r->A_cm2 && *r->A_cm2 != 0.0)
        plocha = *r->A_cm2 * 100.0;
    if (code == QLatin1String("I")) return zhoda_i(p, h, b, tw, tf, plocha);
    if (code == QLatin1String("U")) return zhoda_u(p, h, b, tw, plocha);
    if (code == QLatin1String("M")) return zhoda_dutej(p, h, b, tw, plocha);
    return std::nullopt;
}

std::pair<bool, QString> vysky_pohladov_sedia(const std::optional<std::vector<Rozsah>>& rozsahy, const std::set<int>& vynechat,
                                              double k, const std::vector<double>& rozmery) {
    if (!rozsahy || rozsahy->empty()) return {true, {}};
    const auto& r = *rozsahy;
    double wmax = 0.0;
    for (std::size_t i = 0; i < r.size(); ++i)
        if (!vynechat.count(static_cast<int>(i))) wmax = std::max(wmax, r[i].x1 - r[i].x0);
    if (!(wmax > 0)) return {true, {}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (vynechat.count(static_cast<int>(i)) || r[i].x1 - r[i].x0 < 0.8 * wmax) continue;
        const double v = r[i].y1 - r[i].y0;
        if (!(v > 0)) continue;
        const bool sedi = std::any_of(rozmery.begin(), rozmery.end(), [&](double q) { return std::fabs(v * k - q) <= _tol(v) * q; });
        if (sedi) continue;
        std::set<double> rozne(rozmery.begin(), rozmery.end());
        QStringList t;
        for (const double q : rozne) t << mierka_prierez_g(q);
        return {false, QStringLiteral("výška pohľadu ") + mierka_prierez_g(v, 4) + QStringLiteral(" × mierka ") + text_mierky(k) +
                           QStringLiteral(" z prierezu = ") + mierka_prierez_g(v * k, 4) + QStringLiteral(" mm nesedí s rozmermi profilu (") +
                           t.join(QStringLiteral(", ")) + QStringLiteral(") — prierez je asi kreslený v inej mierke než pohľady")};
    }
    return {true, {}};
}

MierkaPrierezu mierka_z_prierezu(const std::vector<Prvky>& sk, const Profil& pr, const std::vector<Rozsah>& rozsahy) {
    const QString& code = pr.kod;
    if (code != QLatin1String("L") && code != QLatin1String("I") && code != QLatin1String("U") && code != QLatin1String("M"))
        return {};
    std::vector<Prierez> kand;
    for (Prierez& p : prierezy_pohladov(sk)) {
        const bool druh_profilu = code == QLatin1String("L")   ? meraj_uholnik(p).has_value()
                                  : code == QLatin1String("M") ? p.slucky.size() == 2
                                                               : p.slucky.size() == 1;
        if (druh_profilu) kand.push_back(std::move(p));
    }
    if (kand.empty())
        return {std::nullopt, {}, QStringLiteral("vo výkrese sa nenašiel prierez profilu (uzavretý obrys z čiar a oblúkov)"), false};
    std::vector<Zhoda> zhody;
    for (const Prierez& p : kand) {
        auto z = _zhoda_profilu(p, code, pr.h, pr.b, pr.tw, pr.tf, pr.nazov);
        if (!z)
            return {std::nullopt, {},
                    QStringLiteral("prierez v kresbe ") + mierka_prierez_g(p.W(), 4) + QStringLiteral(" × ") + mierka_prierez_g(p.H(), 4) +
                        QStringLiteral(" (kreslené jednotky) nesedí s profilom ") + pr.nazov +
                        QStringLiteral(" v žiadnej mierke — mierka z prierezu sa neurčila"),
                    true};
        zhody.push_back(std::move(*z));
    }
    std::vector<double> ks;
    for (const Zhoda& z : zhody) ks.push_back(z.k);
    const double k0 = base::py::median(ks);
    for (const Zhoda& z : zhody)
        if (std::fabs(z.k / k0 - 1) > TOL_REL)
            return {std::nullopt, {}, QStringLiteral("prierezy vo výkrese dávajú rôzne mierky — mierka z prierezu sa neurčila"), true};
    std::size_t vybrana = 0;
    for (std::size_t i = 1; i < zhody.size(); ++i)
        if (zhody[i].odchylka < zhody[vybrana].odchylka) vybrana = i;
    const Zhoda& z = zhody[vybrana];
    std::set<int> vynechat;
    for (const Prierez& p : kand) vynechat.insert(p.pohlad);
    const auto [sedi, dovod] = vysky_pohladov_sedia(rozsahy, vynechat, z.k, {pr.h, pr.b});
    if (!sedi) return {std::nullopt, {}, dovod, true};
    QString velkost;
    const Prierez& prvy = kand.front();
    if (code == QLatin1String("L")) {
        const Uholnik u = *meraj_uholnik(prvy);
        velkost = base::py::qfmt_f(u.W * z.k, 1) + QStringLiteral("×") + base::py::qfmt_f(u.H * z.k, 1) + QStringLiteral(", hrúbka ") +
                  base::py::qfmt_f((u.tx + u.ty) / 2 * z.k, 1);
    } else {
        velkost = base::py::qfmt_f(prvy.W() * z.k, 1) + QStringLiteral("×") + base::py::qfmt_f(prvy.H() * z.k, 1);
    }
    QStringList slova;
    for (const Meranie& m : z.merania) {
        const QString w = m.nazov.section(QLatin1Char(' '), 0, 0);
        if (!slova.contains(w)) slova << w;
    }
    std::sort(slova.begin(), slova.end(), [](const QString& a, const QString& b) { return base::py::cp_less(a, b); });
    QString popis = QStringLiteral("mierka z prierezu ") + pr.nazov + QStringLiteral(" = ") + text_mierky(z.k) +
                    QStringLiteral(" — prierez v kresbe ") + velkost + QStringLiteral(" mm, ") + QString::number(z.merania.size()) +
                    QStringLiteral(" meraní sedí (") + slova.join(QStringLiteral(", ")) + QStringLiteral("), odchýlka ") +
                    base::py::qfmt_f(z.odchylka * 100, 2) + QStringLiteral(" %");
    if (!z.bezna) popis += QStringLiteral("; neštandardná mierka");
    return {z.k, popis, {}, true};
}

// ---------------------------------------------------------------------------
// Scale from the view heights

std::vector<double> _urovne_pohladu(const Prvky& prvky, const Rozsah& r) {
    const double w = r.x1 - r.x0;
    std::vector<double> out;
    for (const Prvok& p : prvky) {
        if (p.druh() != 'L') continue;
        const LA e = citaj(p);
        if (std::fabs(e.y1 - e.y2) < 1e-6 && std::fabs(e.x2 - e.x1) >= 0.5 * w) {
            out.push_back(e.y1);
        } else if (std::fabs(e.x1 - e.x2) < 1e-6 &&
                   (std::fabs(e.x1 - r.x0) <= 0.001 * w + 1e-6 || std::fabs(e.x1 - r.x1) <= 0.001 * w + 1e-6)) {
            out.push_back(e.y1);
            out.push_back(e.y2);
        }
    }
    return out;
}

Mierka mierka_z_pohladov(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, const Profil& pr) {
    const QString& code = pr.kod;
    if ((code != QLatin1String("L") && code != QLatin1String("I")) || sk.empty() || rozsahy.size() != sk.size()) return {};
    double wmax = 0.0;
    for (const Rozsah& r : rozsahy) wmax = std::max(wmax, r.x1 - r.x0);
    std::vector<std::size_t> hlavne;
    for (std::size_t i = 0; i < rozsahy.size(); ++i)
        if (rozsahy[i].x1 - rozsahy[i].x0 >= 0.8 * wmax && rozsahy[i].y1 - rozsahy[i].y0 > 0) hlavne.push_back(i);
    if (hlavne.size() < 2 || !(wmax > 0))
        return {std::nullopt, {}, QStringLiteral("vo výkrese sú menej ako dva hlavné pohľady na určenie mierky z ich výšky")};
    std::vector<double> vysky;
    for (std::size_t i : hlavne) vysky.push_back(rozsahy[i].y1 - rozsahy[i].y0);
    auto sedi = [](double v, double s, double q) { return std::fabs(v * s - q) <= _tol(v) * q; };
    std::vector<std::pair<double, int>> zhody;
    for (const double s : STD_MIERKY) {
        if (!std::all_of(vysky.begin(), vysky.end(), [&](double v) { return sedi(v, s, pr.h) || sedi(v, s, pr.b); })) continue;
        if (std::fabs(pr.h - pr.b) > 1e-9)
            if (std::none_of(vysky.begin(), vysky.end(), [&](double v) { return sedi(v, s, pr.h); }) ||
                std::none_of(vysky.begin(), vysky.end(), [&](double v) { return sedi(v, s, pr.b); }))
                continue;
        const double t_kres = (code == QLatin1String("L") ? pr.tw : pr.tf) / s;
        int najdene = 0;
        for (std::size_t i : hlavne) {
            const Rozsah& r = rozsahy[i];
            const std::vector<double> urovne = _urovne_pohladu(sk[i], r);
            const double tol = _tol(t_kres) * t_kres;
            const bool od_dola = std::any_of(urovne.begin(), urovne.end(), [&](double y) { return std::fabs(y - (r.y0 + t_kres)) <= tol; });
            const bool od_hora = std::any_of(urovne.begin(), urovne.end(), [&](double y) { return std::fabs(y - (r.y1 - t_kres)) <= tol; });
            bool pocita = false;
            if (code == QLatin1String("L")) pocita = od_dola || od_hora;
            else pocita = od_dola && od_hora && std::fabs((r.y1 - r.y0) * s - pr.h) <= _tol(r.y1 - r.y0) * pr.h;
            if (pocita) ++najdene;
        }
        if (najdene >= 1) zhody.emplace_back(s, najdene);
    }
    if (zhody.empty())
        return {std::nullopt, {},
                QStringLiteral("výšky pohľadov a čiara hrúbky nesedia s profilom ") + pr.nazov + QStringLiteral(" v žiadnej bežnej mierke")};
    if (zhody.size() > 1) {
        QStringList t;
        for (const auto& [s, n] : zhody) t << text_mierky(s);
        return {std::nullopt, {}, QStringLiteral("výšky pohľadov sedia vo viacerých mierkach (") + t.join(QStringLiteral(", ")) + QStringLiteral(")")};
    }
    const auto [s, n] = zhody.front();
    return {s,
            QStringLiteral("mierka z pohľadov ") + pr.nazov + QStringLiteral(" = ") + text_mierky(s) + QStringLiteral(" — výšky ") +
                QString::number(hlavne.size()) + QStringLiteral(" hlavných pohľadov sú rozmery profilu, čiara hrúbky sedí v ") +
                QString::number(n) + QStringLiteral(" pohľade"),
            {}};
}

// ---------------------------------------------------------------------------
// The drawing's scale from its profile

Mierka mierka_z_profilu(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, const Profil& pr,
                        std::optional<double> dlzka) {
    const MierkaPrierezu a = mierka_z_prierezu(sk, pr, rozsahy);
    Mierka m{a.k, a.popis, a.dovod};
    if (!m.k && !a.nasiel) {
        const Mierka b = mierka_z_pohladov(sk, rozsahy, pr);
        m.k = b.k;
        m.popis = b.popis;
        if (!b.dovod.isEmpty()) m.dovod = b.dovod;
    }
    if (!m.k) return {std::nullopt, {}, m.dovod};
    const double k = *m.k;
    if (dlzka && *dlzka != 0.0 && !rozsahy.empty()) {
        const double L = *dlzka;
        double wmax = rozsahy.front().x1 - rozsahy.front().x0, hmax = rozsahy.front().y1 - rozsahy.front().y0;
        for (const Rozsah& r : rozsahy) wmax = std::max(wmax, r.x1 - r.x0), hmax = std::max(hmax, r.y1 - r.y0);
        const double dl_x = wmax * k, dl_y = hmax * k;
        const double dl = std::fabs(dl_x - L) <= std::fabs(dl_y - L) ? dl_x : dl_y;
        // (a length or an extent that is no number is refused, not passed)
        if (!(std::fabs(dl - L) <= 0.5 + 0.001 * L))
            return {std::nullopt, {},
                    QStringLiteral("mierka ") + text_mierky(k) + QStringLiteral(" z profilu ") + pr.nazov +
                        QStringLiteral(" nesedí s dĺžkou z popisu: kreslená dĺžka ") + base::py::qfmt_f(dl, 1) + QStringLiteral(" ≠ L=") + mierka_prierez_g(L) +
                        QStringLiteral(" — mierka sa neprijala")};
        m.popis += QStringLiteral("; kreslená dĺžka ") + base::py::qfmt_f(dl, 1) + QStringLiteral(" sedí s L=") + mierka_prierez_g(L) + QStringLiteral(" z popisu");
    }
    return {k, m.popis, {}};
}

// ---------------------------------------------------------------------------
// The thickness of an equal-leg angle

HrubkaUholnika hrubka_uholnika_z_prierezu(const std::vector<Prvky>& sk, double a, std::optional<double> mierka,
                                          const std::optional<std::vector<Rozsah>>& rozsahy) {
    std::vector<Prierez> cand;
    for (Prierez& p : prierezy_pohladov(sk))
        if (meraj_uholnik(p)) cand.push_back(std::move(p));
    if (cand.empty()) return {std::nullopt, std::nullopt, QStringLiteral("vo výkrese sa nenašiel prierez profilu")};
    const std::vector<double> hrubky = hrubky_rovnoramenneho(a);
    if (hrubky.empty())
        return {std::nullopt, std::nullopt,
                QStringLiteral("katalóg nepozná hrúbky uholníka L") + mierka_prierez_g(a) + QStringLiteral(" (alebo chýba tabuľka profilov)")};
    std::vector<std::pair<double, Zhoda>> sedia;
    for (const double t : hrubky) {
        std::optional<Zhoda> naj;
        bool vsetky = true;
        for (const Prierez& p : cand) {
            const auto z = zhoda_uholnika(p, a, a, t);
            if (!z || (mierka && !(std::fabs(z->k / *mierka - 1) <= TOL_REL))) {
                vsetky = false;
                break;
            }
            if (!naj || z->odchylka < naj->odchylka) naj = z;
        }
        if (vsetky) sedia.emplace_back(t, *naj);
    }
    if (sedia.empty())
        return {std::nullopt, std::nullopt,
                QStringLiteral("prierez vo výkrese nesedí so žiadnym uholníkom L") + mierka_prierez_g(a) + QStringLiteral(" z katalógu")};
    if (sedia.size() > 1) return {std::nullopt, std::nullopt, QStringLiteral("hrúbka uholníka sa z prierezu neurčila jednoznačne")};
    const auto& [t, z] = sedia.front();
    std::set<int> vynechat;
    for (const Prierez& p : cand) vynechat.insert(p.pohlad);
    const auto [sedi, dovod] = vysky_pohladov_sedia(rozsahy, vynechat, z.k, {a, a});
    if (!sedi) return {std::nullopt, std::nullopt, dovod};
    return {t, z, QString()};
}

// ---------------------------------------------------------------------------
// The flat reader's neighbours

void pripoj_mierku(flat::plochy::Susedia& s) {
    s.zaokruhli_mierku = [](double k) { return zaokruhli_mierku(k); };
    s.text_mierky = [](double k) { return text_mierky(k); };
    s.mierka_z_prierezu = [](const std::vector<Prvky>& sk, const Profil& pr, const std::vector<Rozsah>& r) {
        return mierka_z_prierezu(sk, pr, r).k;
    };
    s.mierka_z_pohladov = [](const std::vector<Prvky>& sk, const std::vector<Rozsah>& r, const Profil& pr) {
        return mierka_z_pohladov(sk, r, pr).k;
    };
    s.mierka_z_profilu = [](const std::vector<Prvky>& sk, const std::vector<Rozsah>& r, const Profil& pr,
                            std::optional<double> dlzka) {
        const Mierka m = mierka_z_profilu(sk, r, pr, dlzka);
        return std::tuple<std::optional<double>, QString, QString>{m.k, m.popis, m.dovod};
    };
}

}  // namespace order::mierka_prierez
