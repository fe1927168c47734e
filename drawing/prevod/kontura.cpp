// The whole outline of a plate face or an angle leg from one drawn view,
// with inner windows, heel notches and weld bevels.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

// "x 731.7, y 0–50": the edge's real place, a range where its ends differ.
QString miesto(const Bod& e0, const Bod& e1, const Prevod& fx, const Prevod& fy) {
    const auto r1 = [](std::optional<double> v) { return v ? std::optional<double>(base::py::round(*v, 1)) : v; };
    const std::optional<double> xa = r1(fx(e0.x)), xb = r1(fx(e1.x)), ya = r1(fy(e0.y)), yb = r1(fy(e1.y));
    if (!xa || !xb || !ya || !yb) return QStringLiteral("?");
    const auto cast = [](double a, double b) {
        return std::abs(a - b) < 0.05
                   ? base::py::qfmt_g(a)
                   : base::py::qfmt_g(std::min(a, b)) + QString::fromUtf8("–") + base::py::qfmt_g(std::max(a, b));
    };
    return QStringLiteral("x ") + cast(*xa, *xb) + QStringLiteral(", y ") + cast(*ya, *yb);
}
// Whether line q, drawn across an angle's leg from one edge of its outline
// to another, is the other side's edge of an end cut through the leg's
// thickness t at a slant (a mitre through the other leg): parallel to an
// outline edge across the leg, inside it, within t · tan 80°. The saw cut's
// evaluation gives that end its bevel; the outline is the one side's.
bool druha_hrana_rezu(const Ciara& q, const Obrys& body, double s, double t) {
    const double L_q = std::hypot(q.x2 - q.x1, q.y2 - q.y1);
    const std::size_t n = body.size();
    if (L_q < 1e-06 || n < 3) return false;
    constexpr double tol = 0.02;
    const auto na_obryse = [&](double x, double y) {
        for (std::size_t i = 0; i < n; ++i)
            if (drawing::rezy::vzd_od_useku(x, y, body[i], body[(i + 1) % n]) <= tol) return true;
        return false;
    };
    if (!na_obryse(q.x1, q.y1) || !na_obryse(q.x2, q.y2)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Bod& e0 = body[i];
        const Bod& e1 = body[(i + 1) % n];
        const double dx = e1.x - e0.x, dy = e1.y - e0.y, L_e = std::hypot(dx, dy);
        if (L_e < 1e-06 || std::abs(drawing::rezy::polomer(e0)) > 1e-09) continue;
        if (std::abs(dx * (q.y2 - q.y1) - dy * (q.x2 - q.x1)) > 0.001 * L_e * L_q) continue;
        const double d = std::abs(dx * (q.y1 - e0.y) - dy * (q.x1 - e0.x)) / L_e;
        if (d > tol && d * s <= t * std::tan(80 * std::numbers::pi / 180) + 0.5) return true;
    }
    return false;
}

// A slot of a short straight part: two half circles of one radius facing
// away from each other, their centres over a thousandth and at most twice
// `tol` apart, whose ends meet pairwise through one side each or, with no
// side, within `tol` (the tracer's own join tolerance would fold such a
// side into a point and the slot with it). Each found slot as its corners
// (the first end of each half circle carrying the radius, counter-clockwise
// positive), with the arcs and sides it took. The ends are found through a
// grid of cells twice `tol` wide.
struct KratkySlot {
    Obrys rohy;
    std::array<std::size_t, 2> obluky{};
    std::vector<std::size_t> strany;
};
std::vector<KratkySlot> kratke_sloty(const Ciary& ciary, const std::vector<Oblk>& obluky, double tol) {
    constexpr double PRESNE = 0.001;  // ends drawn as one point
    const double dlhe = 2 * tol;
    using Bod2 = std::pair<double, double>;
    struct Polkruh {
        std::size_t i;
        Bod2 a, b, m;  // its first and last end and its middle
    };
    std::vector<Polkruh> polkruhy;
    for (std::size_t i = 0; i < obluky.size(); ++i) {
        const Oblk& o = obluky[i];
        if (!(o.r > 0) || !std::isfinite(o.r) || !std::isfinite(o.cx) || !std::isfinite(o.cy)) continue;
        double sweep = std::fmod(o.a1 - o.a0, 360.0);
        if (sweep < 0) sweep += 360.0;
        if (!(std::abs(sweep - 180.0) <= 0.5)) continue;
        const double a0 = o.a0 * std::numbers::pi / 180, a1 = o.a1 * std::numbers::pi / 180;
        const double am = a0 + sweep * std::numbers::pi / 360;
        polkruhy.push_back({i,
                            {o.cx + o.r * std::cos(a0), o.cy + o.r * std::sin(a0)},
                            {o.cx + o.r * std::cos(a1), o.cy + o.r * std::sin(a1)},
                            {o.cx + o.r * std::cos(am), o.cy + o.r * std::sin(am)}});
    }
    if (polkruhy.size() < 2) return {};
    const auto bunka = [&](const Bod2& p) {
        return std::pair<long long, long long>{static_cast<long long>(std::floor(p.first / dlhe)),
                                               static_cast<long long>(std::floor(p.second / dlhe))};
    };
    const auto blizko = [](const Bod2& p, const Bod2& q, double t) {
        return std::abs(p.first - q.first) <= t && std::abs(p.second - q.second) <= t;
    };
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> konce_polkruhov, konce_stran;
    for (std::size_t k = 0; k < polkruhy.size(); ++k) konce_polkruhov[bunka(polkruhy[k].a)].push_back(k);
    for (std::size_t k = 0; k < ciary.size(); ++k) {
        const Ciara& c = ciary[k];
        if (std::isfinite(c.x1) && std::isfinite(c.y1) && std::hypot(c.x2 - c.x1, c.y2 - c.y1) <= dlhe)
            konce_stran[bunka({c.x1, c.y1})].push_back(k);
    }
    const auto okolie = [&](const auto& mapa, const Bod2& p, const auto& f) {
        const auto [bx, by] = bunka(p);
        for (long long x = bx - 1; x <= bx + 1; ++x)
            for (long long y = by - 1; y <= by + 1; ++y)
                if (const auto it = mapa.find({x, y}); it != mapa.end())
                    for (const std::size_t k : it->second) f(k);
    };
    std::vector<char> vzata_strana(ciary.size(), 0), vzaty(polkruhy.size(), 0);
    // How p and q are joined: directly (no side), through a free short side
    // (its index), or not at all.
    const auto spoj = [&](const Bod2& p, const Bod2& q) -> std::optional<std::optional<std::size_t>> {
        std::optional<std::size_t> naj;
        for (const Bod2& z : {p, q})
            okolie(konce_stran, z, [&](std::size_t k) {
                const Ciara& c = ciary[k];
                const Bod2 c1{c.x1, c.y1}, c2{c.x2, c.y2};
                if (!naj && !vzata_strana[k] &&
                    ((blizko(c1, p, PRESNE) && blizko(c2, q, PRESNE)) ||
                     (blizko(c1, q, PRESNE) && blizko(c2, p, PRESNE))))
                    naj = k;
            });
        if (naj) return naj;
        if (blizko(p, q, tol)) return std::optional<std::size_t>{};
        return std::nullopt;
    };
    std::vector<KratkySlot> out;
    for (std::size_t k = 0; k < polkruhy.size(); ++k) {
        if (vzaty[k]) continue;
        const Polkruh& A = polkruhy[k];
        const Oblk& oa = obluky[A.i];
        std::optional<KratkySlot> najdeny;
        // The other half circle's first end lies at this one's last end.
        okolie(konce_polkruhov, A.b, [&](std::size_t j) {
            if (najdeny || j == k || vzaty[j]) return;
            const Polkruh& B = polkruhy[j];
            const Oblk& ob = obluky[B.i];
            if (!(std::abs(oa.r - ob.r) <= PRESNE)) return;
            const double dx = ob.cx - oa.cx, dy = ob.cy - oa.cy, d = std::hypot(dx, dy);
            if (!(d > PRESNE) || !(d <= dlhe + PRESNE)) return;
            // Each bulges away from the other.
            if (!((A.m.first - oa.cx) * dx + (A.m.second - oa.cy) * dy < -0.99 * oa.r * d)) return;
            if (!((B.m.first - ob.cx) * dx + (B.m.second - ob.cy) * dy > 0.99 * ob.r * d)) return;
            const auto s1 = spoj(A.b, B.a);
            if (!s1) return;
            if (*s1) vzata_strana[**s1] = 1;
            const auto s2 = spoj(B.b, A.a);
            if (*s1) vzata_strana[**s1] = 0;
            if (!s2) return;
            KratkySlot z;
            z.rohy = {bod(A.a.first, A.a.second, oa.r), bod(A.b.first, A.b.second, 0.0),
                      bod(B.a.first, B.a.second, ob.r), bod(B.b.first, B.b.second, 0.0)};
            z.obluky = {A.i, B.i};
            for (const auto& sj : {*s1, *s2})
                if (sj) z.strany.push_back(*sj);
            najdeny = std::move(z);
            vzaty[j] = 1;
        });
        if (!najdeny) continue;
        vzaty[k] = 1;
        for (const std::size_t sj : najdeny->strany) vzata_strana[sj] = 1;
        out.push_back(std::move(*najdeny));
    }
    return out;
}

}  // namespace

std::optional<Obrys> kontura(const Ciary& segs, const std::vector<Oblk>& obluky, const std::array<double, 4>& box,
                             const QString& code, double tf, const Prevod& fx, const Prevod& fy, double s, bool obrat,
                             const SledovacObrysu& obrys_plochy, const VolbyKontury& volby) {
    if (!obrys_plochy) throw base::Error(QStringLiteral("obrys plochy: chýba sledovač obrysu"), "RuntimeError");
    // A thickness or scale that is not positive would give no bevel angle and
    // no heel band: the view is not read.
    if (!(tf > 0) || !(s > 0)) return std::nullopt;
    auto [nacrt, nepouzite] = obrys_plochy(segs, box[0], box[1], box[2], box[3], obluky, s);
    if (!nacrt || nacrt->empty()) return std::nullopt;
    Obrys body = std::move(*nacrt);

    // Slots whose sides the tracers' tolerance folds away (the face's
    // tracer leaves such sides out of its lines) are windows as they are
    // drawn; their arcs and sides go no further.
    std::vector<char> v_slote(obluky.size(), 0);
    if (code == "B" && volby.okna) {
        std::set<std::array<double, 4>> strany;
        for (const KratkySlot& z : kratke_sloty(segs, obluky, 0.05)) {
            std::optional<Obrys> o = drawing::rezy::prevod_obrys(z.rohy, fx, fy, s, obrat, volby.des);
            if (!o) return std::nullopt;
            volby.okna->push_back(std::move(*o));
            for (const std::size_t i : z.obluky) v_slote[i] = 1;
            for (const std::size_t i : z.strany) strany.insert({segs[i].x1, segs[i].y1, segs[i].x2, segs[i].y2});
        }
        if (!strany.empty())
            nepouzite.erase(std::remove_if(nepouzite.begin(), nepouzite.end(),
                                           [&](const Ciara& c) {
                                               return strany.count({c.x1, c.y1, c.x2, c.y2}) != 0;
                                           }),
                            nepouzite.end());
    }
    if (code == "B" && volby.okna && !nepouzite.empty()) {
        // An arc whose ends both meet ends of the lines inside the face is
        // an edge of a window (a rounded corner): it joins the window's
        // walk as its chord, the window's corner before it carrying its
        // radius (counter-clockwise from its start positive). Any other
        // arc's centre keeps a window from being read there.
        constexpr double NA_KONCI = 0.05;
        const Ciary& volne = nepouzite;
        const auto koniec_ciary = [&](double x, double y) {
            return std::any_of(volne.begin(), volne.end(), [&](const Ciara& c) {
                return (std::abs(c.x1 - x) <= NA_KONCI && std::abs(c.y1 - y) <= NA_KONCI) ||
                       (std::abs(c.x2 - x) <= NA_KONCI && std::abs(c.y2 - y) <= NA_KONCI);
            });
        };
        struct Tetiva {
            double xa, ya, xb, yb, r, xm, ym;  // its ends, radius and its arc's middle
        };
        std::vector<Tetiva> tetivy;
        std::vector<std::pair<double, double>> stredy;
        Ciary s_oblukmi = nepouzite;
        // Each arc's ends; an arc may run on into another at its end (an
        // export draws a cut-out's half circle in two quarters): such a
        // chain of arcs, open, whose two last ends both meet ends of the
        // lines, is an edge of a window as a single arc is.
        std::vector<std::array<std::pair<double, double>, 2>> konce_oblukov;
        for (const Oblk& o : obluky) {
            const double a0 = o.a0 * std::numbers::pi / 180, a1 = o.a1 * std::numbers::pi / 180;
            konce_oblukov.push_back({std::pair{o.cx + o.r * std::cos(a0), o.cy + o.r * std::sin(a0)},
                                     std::pair{o.cx + o.r * std::cos(a1), o.cy + o.r * std::sin(a1)}});
        }
        const auto pri_bode = [&](const std::pair<double, double>& a, const std::pair<double, double>& b) {
            return std::abs(a.first - b.first) <= NA_KONCI && std::abs(a.second - b.second) <= NA_KONCI;
        };
        // The arcs' ends in cells of x, for the ends near a point.
        const auto bunka = [&](double x) { return static_cast<long long>(std::floor(x / (2 * NA_KONCI))); };
        std::unordered_map<long long, std::vector<std::pair<std::size_t, int>>> podla_x;
        for (std::size_t j = 0; j < konce_oblukov.size(); ++j)
            for (int st = 0; st < 2; ++st)
                if (std::isfinite(konce_oblukov[j][static_cast<std::size_t>(st)].first))
                    podla_x[bunka(konce_oblukov[j][static_cast<std::size_t>(st)].first)].push_back({j, st});
        // The end of the chain of arcs from arc k's end `strana` on, away
        // from k: the last arc's free end; none where the chain closes or
        // forks.
        const auto koniec_retaze = [&](std::size_t k, int strana) -> std::optional<std::pair<double, double>> {
            std::size_t tento = k;
            std::pair<double, double> bod = konce_oblukov[k][static_cast<std::size_t>(strana)];
            for (std::size_t krok = 0; krok <= konce_oblukov.size(); ++krok) {
                std::optional<std::size_t> dalsi;
                int dalsia_strana = 0;
                if (!std::isfinite(bod.first)) return std::nullopt;
                for (long long c = bunka(bod.first) - 1; c <= bunka(bod.first) + 1; ++c) {
                    const auto it = podla_x.find(c);
                    if (it == podla_x.end()) continue;
                    for (const auto& [j, st] : it->second)
                        if (j != tento && pri_bode(konce_oblukov[j][static_cast<std::size_t>(st)], bod)) {
                            if (dalsi) return std::nullopt;
                            dalsi = j, dalsia_strana = st;
                        }
                }
                if (!dalsi) return bod;
                if (*dalsi == k) return std::nullopt;
                tento = *dalsi;
                bod = konce_oblukov[tento][static_cast<std::size_t>(1 - dalsia_strana)];
            }
            return std::nullopt;
        };
        for (std::size_t ki = 0; ki < obluky.size(); ++ki) {
            if (v_slote[ki]) continue;
            const Oblk& o = obluky[ki];
            const double a0 = o.a0 * std::numbers::pi / 180, a1 = o.a1 * std::numbers::pi / 180;
            const double am = a1 >= a0 ? (a0 + a1) / 2 : (a0 + a1) / 2 + std::numbers::pi;
            const Tetiva t{o.cx + o.r * std::cos(a0),
                           o.cy + o.r * std::sin(a0),
                           o.cx + o.r * std::cos(a1),
                           o.cy + o.r * std::sin(a1),
                           o.r,
                           o.cx + o.r * std::cos(am),
                           o.cy + o.r * std::sin(am)};
            const auto na_ciaru = [&](int strana) {
                const std::optional<std::pair<double, double>> b = koniec_retaze(ki, strana);
                return b && koniec_ciary(b->first, b->second);
            };
            if (o.r > 0 && std::isfinite(o.r) && na_ciaru(0) && na_ciaru(1) &&
                std::hypot(t.xb - t.xa, t.yb - t.ya) > NA_KONCI) {
                tetivy.push_back(t);
                s_oblukmi.push_back(Ciara{t.xa, t.ya, t.xb, t.yb});
            } else {
                stredy.emplace_back(o.cx, o.cy);
            }
        }
        auto [okna, zvysok] = _okna_z_ciar(s_oblukmi, stredy, 0.05, nepouzite.size());
        nepouzite.clear();
        for (const Ciara& c : zvysok)
            if (std::none_of(tetivy.begin(), tetivy.end(), [&](const Tetiva& t) {
                    return c.x1 == t.xa && c.y1 == t.ya && c.x2 == t.xb && c.y2 == t.yb;
                }))
                nepouzite.push_back(c);
        const auto polomer_hrany = [&](const std::pair<double, double>& p, const std::pair<double, double>& q) {
            const auto pri = [&](double x, double y, const std::pair<double, double>& b) {
                return std::abs(b.first - x) <= NA_KONCI && std::abs(b.second - y) <= NA_KONCI;
            };
            for (const Tetiva& t : tetivy) {
                if (pri(t.xa, t.ya, p) && pri(t.xb, t.yb, q)) return t.r;
                if (pri(t.xb, t.yb, p) && pri(t.xa, t.ya, q)) return -t.r;
            }
            return 0.0;
        };
        for (const Okno& okno : okna) {
            Obrys pts;
            for (std::size_t i = 0; i < okno.size(); ++i)
                pts.push_back(bod(okno[i].first, okno[i].second, polomer_hrany(okno[i], okno[(i + 1) % okno.size()])));
            // An arc closed by its chord: its two edges join the same two
            // corners, the first the arc (either way round it is the same
            // arc), the second the chord. The arc is written in two halves
            // through its middle: a contour of two corners holds only a
            // circle.
            if (okno.size() == 2) {
                const auto pri = [&](double x, double y, const std::pair<double, double>& b) {
                    return std::abs(b.first - x) <= NA_KONCI && std::abs(b.second - y) <= NA_KONCI;
                };
                const auto t = std::find_if(tetivy.begin(), tetivy.end(), [&](const Tetiva& q) {
                    return (pri(q.xa, q.ya, okno[0]) && pri(q.xb, q.yb, okno[1])) ||
                           (pri(q.xb, q.yb, okno[0]) && pri(q.xa, q.ya, okno[1]));
                });
                if (t == tetivy.end()) return std::nullopt;
                pts = {pts[0], bod(t->xm, t->ym, pts[0].r.value_or(0.0)), bod(okno[1].first, okno[1].second, 0.0)};
            }
            std::optional<Obrys> o = drawing::rezy::prevod_obrys(pts, fx, fy, s, obrat, volby.des);
            if (!o) return std::nullopt;
            volby.okna->push_back(std::move(*o));
        }
    }
    if (code == "L") {
        auto zarezy = _zarezy_pri_pate(body, nepouzite, box, s, tf);
        if (!zarezy) return std::nullopt;
        body = std::move(zarezy->first);
        nepouzite = std::move(zarezy->second);
    }

    const bool ukosy = code == "B" && volby.ukosy;
    std::map<int, std::vector<std::pair<double, double>>> kandidati;
    for (const Ciara& c : nepouzite) {
        const double dy = std::abs(c.y1 - c.y2);
        const bool vod = dy < 1e-06;
        const bool kratka_zvisla = std::abs(c.x1 - c.x2) <= 0.02 * dy + 1e-06 && dy * s <= tf + 0.5;
        if (ukosy) {
            if (const auto u = _ukos_hrany(c, body, s, tf)) {
                kandidati[u->first].emplace_back(u->second, 1.0);
                continue;
            }
        }
        if (code == "L" && druha_hrana_rezu(c, body, s, tf)) continue;
        if (code == "B" || (!vod && !kratka_zvisla)) return std::nullopt;
    }
    if (ukosy)
        for (const Ciara& c : volby.skryte)
            if (const auto u = _ukos_hrany(c, body, s, tf)) kandidati[u->first].emplace_back(u->second, -1.0);

    Obrys praca = body;
    const size_t n = body.size();
    for (const auto& [i, kk] : kandidati) {
        const Bod& e0 = body[static_cast<size_t>(i)];
        const Bod& e1 = body[(static_cast<size_t>(i) + 1) % n];
        const QString kde = miesto(e0, e1, fx, fy);
        if (kk.size() > 1) {
            volby.ukosy->push_back({QStringLiteral("varovanie"),
                                    QString::fromUtf8("hrana %1: %2 čiary úkosu (z oboch strán?) — hĺbky z pohľadu "
                                                      "nejednoznačné, v NC1 bez úkosu, skosenie podľa výkresu")
                                        .arg(kde)
                                        .arg(kk.size())});
            continue;
        }
        const auto [d, zn] = kk.front();
        const double uhol = base::py::round(std::atan(d * s / tf) * 180.0 / std::numbers::pi, 2);
        praca[static_cast<size_t>(i)] = Bod{e0.x, e0.y, e0.r, zn * uhol};
        const bool plna = zn > 0;
        volby.ukosy->push_back(
            {QStringLiteral("info"),
             UKOS_HRANY + QString::fromUtf8("%1: %2° cez celú hrúbku %3 (%4 čiara %5 mm od hrany — skosená strana %6) "
                                            "→ AK 4./5. stĺpec")
                              .arg(kde, base::py::qfmt_g(uhol), base::py::qfmt_g(tf),
                                   QString::fromUtf8(plna ? "plná" : "čiarkovaná"), base::py::qfmt_f(d * s, 1),
                                   QString::fromUtf8(plna ? "k pozorovateľovi" : "odvrátená"))});
    }
    return drawing::rezy::prevod_obrys(praca, fx, fy, s, obrat, volby.des, volby.fx_presne);
}

}  // namespace drawing::prevod
