// The main part of one assembly: the dimensions that measure it, the breaks
// of a broken view and their real lengths, unrolling, and the cleaning of
// the views.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/detail.hpp"

namespace bocad {

namespace {

// The vertices of a view sorted along each axis, for the search of a vertex
// within 0.05 of a place along a dimension and across it.
struct Vrcholy {
    // The same points are held twice: po_x ordered by x then y, po_y by y then x. The members are
    // initialised in the order they are declared, so po_x must stay before po_y; the other way
    // round po_x would copy a vector already moved from.
    std::vector<Bod2> po_x, po_y;
    explicit Vrcholy(std::vector<Bod2> v) : po_x(v), po_y(std::move(v)) {
        std::sort(po_x.begin(), po_x.end());
        std::sort(po_y.begin(), po_y.end(), [](const Bod2& a, const Bod2& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
    }
    // A vertex with |along − pozd| ≤ 0.05 and |across − napriec| ≤ 0.05.
    bool je(bool vodorovna, double pozd, double napriec) const {
        const auto& l = vodorovna ? po_x : po_y;
        auto along = [&](const Bod2& q) { return vodorovna ? q.first : q.second; };
        auto across = [&](const Bod2& q) { return vodorovna ? q.second : q.first; };
        // The binary search only narrows the candidates, and its 1e-9 of slack keeps a vertex
        // exactly 0.05 away from being lost to rounding. The exact test on both axes follows in
        // the loop.
        auto it = std::lower_bound(l.begin(), l.end(), pozd - 0.05 - 1e-9,
                                   [&](const Bod2& q, double v) { return along(q) < v; });
        for (; it != l.end() && along(*it) <= pozd + 0.05 + 1e-9; ++it)
            if (std::fabs(along(*it) - pozd) <= 0.05 && std::fabs(across(*it) - napriec) <= 0.05) return true;
        return false;
    }
};

// Tests one foot of a dimension against a view. The foot is expected 1.5 short of what it
// measures, on either side, so both places are tried: for a horizontal dimension with its foot at
// (100, 48.5) and a box from y 50 to 60, 47 falls outside, while 50 lies on the lower edge and is
// looked up at x 100. A null `hladaj` leaves only the box test.
template <class Hladaj>
bool koniec_kuty(const KotaListu& k, const Bod2& p, const Box& bb, const Hladaj* hladaj) {
    const bool h = k.vodorovna;
    // `pozd` is the foot's place along the measured direction and `koniec` its place across it;
    // r0..r1 and lo..hi are the box's ranges in the same two directions. One body thus serves both
    // orientations.
    const double pozd = h ? p.first : p.second, koniec = h ? p.second : p.first;
    const double r0 = h ? bb.x0 : bb.y0, r1 = h ? bb.x1 : bb.y1;
    const double lo = h ? bb.y0 : bb.x0, hi = h ? bb.y1 : bb.x1;
    if (pozd < r0 - 0.05 || pozd > r1 + 0.05) return false;
    for (const double posun : {-1.5, 1.5}) {
        const double napriec = koniec + posun;
        if (napriec < lo - 0.3 || napriec > hi + 0.3) continue;
        if (!hladaj) return true;
        if ((*hladaj)(h, pozd, napriec)) return true;
    }
    return false;
}

// Nodes: coordinates rounded to 2 decimals, x nodes and y nodes apart.
struct Uzly {
    // Rounding on entry lets nearly equal coordinates fall together in the set. Lookups still
    // allow 0.05, so a node stored as 12.35 is found from 12.38.
    std::set<double> x, y;
    void pridaj(bool os_x, double v) { (os_x ? x : y).insert(base::py::round(v, 2)); }
    bool blizko(bool os_x, double w) const {
        const auto& s = os_x ? x : y;
        for (auto it = s.lower_bound(w - 0.05 - 1e-9); it != s.end() && *it <= w + 0.05 + 1e-9; ++it)
            if (std::fabs(*it - w) <= 0.05) return true;
        return false;
    }
};

Bod2 posun_x(const Bod2& p, double dx) { return {p.first + dx, p.second}; }

// A view drawn upright turned a quarter clockwise about its box: the box's
// bottom right corner goes to its bottom left, its height becomes its width.
struct Otocenie {
    Box bb;
    // For a box from (10, 20) to (14, 120) the corner (14, 20) goes to (10, 20) and (10, 120) goes
    // to (110, 24), so box() gives (10, 20) to (110, 24). Being a pure rotation, it keeps the
    // direction of arcs, which is why the bulge is copied unchanged below.
    Bod2 operator()(double x, double y) const { return {bb.x0 + (y - bb.y0), bb.y0 + (bb.x1 - x)}; }
    Bod2 operator()(const Bod2& p) const { return (*this)(p.first, p.second); }
    Box box() const { return Box{bb.x0, bb.y0, bb.x0 + bb.vyska(), bb.y0 + bb.sirka()}; }
    Usecka operator()(const Usecka& u) const {
        const auto [x1, y1] = (*this)(u.x1, u.y1);
        const auto [x2, y2] = (*this)(u.x2, u.y2);
        return Usecka{x1, y1, x2, y2, u.skryta, u.bulge};
    }
    Kruh operator()(const Kruh& c) const {
        const auto [x, y] = (*this)(c.cx, c.cy);
        return Kruh{x, y, c.r};
    }
    Drazka operator()(const Drazka& d) const {
        const auto [x1, y1] = (*this)(d.x1, d.y1);
        const auto [x2, y2] = (*this)(d.x2, d.y2);
        return Drazka{x1, y1, x2, y2, d.r};
    }
    // A dimension along y comes to lie along x and the other way round; its
    // dimension line's place across moves with it.
    KotaListu operator()(const KotaListu& k) const {
        KotaListu o = k;
        o.p1 = (*this)(k.p1);
        o.p2 = (*this)(k.p2);
        o.vodorovna = !k.vodorovna;
        // The place of the dimension line is a y for a dimension along x and an x otherwise, so
        // each case uses the matching half of the point formula. The figure and the break flag
        // stay as copied.
        o.ciara = k.vodorovna ? bb.x0 + (k.ciara - bb.y0) : bb.y0 + (bb.x1 - k.ciara);
        return o;
    }
};

const QString ZLOMY = QStringLiteral("prerušený pohľad (zlomy) — ");

}  // namespace

// ---------------------------------------------------------------------------
// Dimensions of the main part

bool _koniec_kuty(const KotaListu& k, const Bod2& p, const Box& bb, const std::vector<Bod2>* vrcholy) {
    // The function pointer type only gives the template something to be instantiated with; the
    // null pointer means it is not called.
    if (!vrcholy) return koniec_kuty<bool (*)(bool, double, double)>(k, p, bb, nullptr);
    auto hladaj = [&](bool h, double pozd, double napriec) {
        for (const auto& q : *vrcholy) {
            const double a = h ? q.first : q.second, c = h ? q.second : q.first;
            if (std::fabs(a - pozd) <= 0.05 && std::fabs(c - napriec) <= 0.05) return true;
        }
        return false;
    };
    return koniec_kuty(k, p, bb, &hladaj);
}

// Returns indices into `koty` in the order of acceptance, not ascending: first the dimensions
// whose two feet both meet a vertex or circle centre, then those accepted through breaks. Edges,
// circles, box and dimensions must share one coordinate system, so after unrolling all of them
// have to be the moved ones.
std::vector<std::size_t> kotovane_hlavnym(const std::vector<KotaListu>& koty, const std::vector<Usecka>& hrany,
                                          const std::vector<Kruh>& kruhy, const Box& bb) {
    std::vector<Bod2> vrcholy;
    vrcholy.reserve(2 * hrany.size() + kruhy.size());
    for (const Usecka& u : hrany) vrcholy.emplace_back(u.x1, u.y1);
    for (const Usecka& u : hrany) vrcholy.emplace_back(u.x2, u.y2);
    for (const Kruh& c : kruhy) vrcholy.emplace_back(c.cx, c.cy);
    const Vrcholy index(vrcholy);
    auto hladaj = [&](bool h, double pozd, double napriec) { return index.je(h, pozd, napriec); };
    using Bez = bool (*)(bool, double, double);

    std::vector<std::size_t> prijate;
    std::vector<bool> je_prijata(koty.size(), false);
    for (std::size_t i = 0; i < koty.size(); ++i) {
        const KotaListu& k = koty[i];
        if (koniec_kuty(k, k.p1, bb, &hladaj) && koniec_kuty(k, k.p2, bb, &hladaj)) {
            prijate.push_back(i);
            je_prijata[i] = true;
        }
    }
    auto uzol = [](const KotaListu& k, const Bod2& p) { return base::py::round(k.vodorovna ? p.first : p.second, 2); };
    // Known places along each axis: the ends of accepted dimensions and the vertices and circle
    // centres of the view. The later passes judge weaker candidates by them.
    Uzly uzly;
    for (std::size_t i : prijate) {
        uzly.pridaj(koty[i].vodorovna, koty[i].vodorovna ? koty[i].p1.first : koty[i].p1.second);
        uzly.pridaj(koty[i].vodorovna, koty[i].vodorovna ? koty[i].p2.first : koty[i].p2.second);
    }
    for (const auto& [x, y] : vrcholy) {
        uzly.pridaj(true, x);
        uzly.pridaj(false, y);
    }
    // The dimension lines of accepted dimensions across breaks, by orientation.
    std::set<double> zlomove[2];
    for (std::size_t i : prijate)
        if (koty[i].cez_zlom) zlomove[koty[i].vodorovna ? 1 : 0].insert(koty[i].ciara);
    // Whether the dimension line coincides, within 0.05, with that of an accepted dimension across
    // a break of the same orientation, that is, whether both stand in one chain.
    auto na_zlomovej = [&](const KotaListu& k) {
        const auto& s = zlomove[k.vodorovna ? 1 : 0];
        for (auto it = s.lower_bound(k.ciara - 0.05); it != s.end() && *it <= k.ciara + 0.05; ++it)
            if (std::fabs(*it - k.ciara) < 0.05) return true;
        return false;
    };
    // Repeated because each acceptance adds nodes, and perhaps a dimension line, that can admit a
    // dimension refused earlier in the list. It ends because a pass without a new acceptance stops
    // it and an accepted dimension is not tried again.
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (std::size_t i = 0; i < koty.size(); ++i) {
            if (je_prijata[i]) continue;
            const KotaListu& k = koty[i];
            // Here the feet need only aim into the box, not at a vertex. That alone does not
            // suffice: the dimension must also cross a break, or have both ends on known nodes and
            // lie in the chain of one that does.
            if (!koniec_kuty<Bez>(k, k.p1, bb, nullptr) || !koniec_kuty<Bez>(k, k.p2, bb, nullptr)) continue;
            const double w1 = uzol(k, k.p1), w2 = uzol(k, k.p2);
            const bool ano =
                k.cez_zlom || (uzly.blizko(k.vodorovna, w1) && uzly.blizko(k.vodorovna, w2) && na_zlomovej(k));
            if (!ano) continue;
            prijate.push_back(i);
            je_prijata[i] = true;
            uzly.pridaj(k.vodorovna, w1);
            uzly.pridaj(k.vodorovna, w2);
            if (k.cez_zlom) zlomove[k.vodorovna ? 1 : 0].insert(k.ciara);
            zmena = true;
        }
    }
    return prijate;
}

// ---------------------------------------------------------------------------
// Breaks

std::vector<Bod2> _zlomy(const std::vector<Usecka>& us, const Box& bb) {
    // Gaps between neighbouring solid straight pieces on the horizontal line `y`. Pieces up to 0.5
    // long are ignored, and a gap counts when it is 0.2 to 12 wide: pieces 0–40 and 43–90 give
    // (40, 43). Only neighbours after sorting are compared, so the segments should already be
    // merged.
    auto medzery = [&](double y) {
        std::vector<Bod2> iv;
        for (const Usecka& u : us)
            if (!u.skryta && u.bulge == 0.0 && std::fabs(u.y1 - y) < _EPS && std::fabs(u.y2 - y) < _EPS &&
                std::fabs(u.x1 - u.x2) > 0.5)
                iv.emplace_back(std::min(u.x1, u.x2), std::max(u.x1, u.x2));
        std::sort(iv.begin(), iv.end());
        std::vector<Bod2> out;
        for (std::size_t k = 0; k + 1 < iv.size(); ++k) {
            const double w = iv[k + 1].first - iv[k].second;
            if (0.2 <= w && w <= 12.0) out.emplace_back(iv[k].second, iv[k + 1].first);
        }
        return out;
    };
    const auto dole = medzery(bb.y0), hore = medzery(bb.y1);
    std::vector<Bod2> out;
    // A gap in one outline line alone, such as a notch, is no break; both of its ends must recur
    // in the upper line within 0.05.
    for (const auto& [a, b] : dole)
        if (std::any_of(hore.begin(), hore.end(), [&, a = a, b = b](const Bod2& h) {
                return std::fabs(a - h.first) < 0.05 && std::fabs(b - h.second) < 0.05;
            }))
            out.emplace_back(a, b);
    return out;
}

std::vector<double> _dlzky_zlomov(const std::vector<Bod2>& zlomy, const std::vector<KotaListu>& koty, const Box& bb,
                                  double S, double dlzka) {
    const std::size_t n = zlomy.size();
    // One equation: the real lengths in mm of the listed breaks add up to `prava`.
    struct Rovnica {
        std::vector<std::size_t> zlomy;
        double prava;
    };
    std::vector<Rovnica> rovnice;
    for (const KotaListu& k : koty) {
        if (!k.vodorovna || !k.cez_zlom) continue;
        const double u = std::min(k.p1.first, k.p2.first), w = std::max(k.p1.first, k.p2.first);
        // Dimensions reaching beyond the view measure something else as well and would give a
        // wrong equation.
        if (u < bb.x0 - 0.05 || w > bb.x1 + 0.05) continue;
        bool v_medzere = false;
        std::vector<std::size_t> cez;
        double kreslene = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const auto [a, b] = zlomy[i];
            for (const double x : {u, w})
                if (a - 0.05 <= x && x <= b + 0.05) v_medzere = true;
            // A dimension counts for a break only when it spans the whole gap. One with an end
            // inside any gap is dropped altogether, since a place within a gap has no definite
            // real position.
            if (u < a - 0.05 && w > b + 0.05) {
                cez.push_back(i);
                kreslene += (b - a) * S;
            }
        }
        if (v_medzere || cez.empty()) continue;
        // The figure less the drawn length outside the gaps is what the breaks stand for. With S =
        // 10, a figure of 3000 from x 0 to 100 over the gap 40–43 gives 3000 − 1000 + 30 = 2030
        // mm.
        rovnice.push_back({cez, k.hodnota - (w - u) * S + kreslene});
    }
    {
        // The part's full length gives one more equation over all breaks, so a single break is
        // solved even without a dimension across it. With no breaks this equation would compare
        // zero with the difference between the listed and the drawn length, so the caller comes
        // here only with breaks.
        Rovnica celok;
        double kreslene = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            celok.zlomy.push_back(i);
            kreslene += (zlomy[i].second - zlomy[i].first) * S;
        }
        celok.prava = dlzka - (bb.x1 - bb.x0) * S + kreslene;
        rovnice.push_back(std::move(celok));
    }
    std::vector<std::optional<double>> W(n);
    // Solves by substitution: an equation with exactly one unknown fixes it, which may leave
    // another with one. If the whole gives W0 + W1 = 5000 and a dimension gives W0 = 2030, then W1
    // = 2970. Each change fixes one more break, so the loop ends.
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (const Rovnica& r : rovnice) {
            std::optional<std::size_t> jediny;
            int neurcene = 0;
            double zname = 0.0;
            for (std::size_t i : r.zlomy) {
                if (W[i]) zname += *W[i];
                else {
                    ++neurcene;
                    jediny = i;
                }
            }
            if (neurcene == 1) {
                W[*jediny] = r.prava - zname;
                zmena = true;
            }
        }
    }
    for (const auto& w : W)
        if (!w) throw NespracovatelnyPohlad(ZLOMY + QStringLiteral("dĺžka niektorého zlomu nie je zakótovaná, ručne"));
    // Every equation is checked again, because those not needed for solving may contradict the
    // result. Up to 1.5 mm is allowed for rounded figures and drawn coordinates.
    for (const Rovnica& r : rovnice) {
        double sucet = 0.0;
        for (std::size_t i : r.zlomy) sucet += *W[i];
        if (std::fabs(sucet - r.prava) > 1.5)
            throw NespracovatelnyPohlad(
                ZLOMY + QStringLiteral("kóty cez zlomy si odporujú alebo nesedia s dĺžkou dielu z kusovníka (") +
                base::py::qfmt_f(sucet, 1) + QStringLiteral(" ≠ ") + base::py::qfmt_f(r.prava, 1) +
                QStringLiteral("), ručne"));
    }
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) {
        // A break can only shorten the drawing, so its real length may not fall below the drawn
        // gap, apart from 0.5 mm of tolerance.
        if (*W[i] < (zlomy[i].second - zlomy[i].first) * S - 0.5)
            throw NespracovatelnyPohlad(ZLOMY +
                                        QStringLiteral("kóty cez zlom dávajú kratší úsek, než je nakreslený, ručne"));
        out.push_back(*W[i]);
    }
    return out;
}

Rozbaleny _rozbal_zlomy(const std::vector<Usecka>& us, const std::vector<Kruh>& kr, std::vector<KotaListu>& koty,
                        const Box& bb, const std::vector<Bod2>& zlomy, const std::vector<double>& W, double S,
                        const std::vector<Drazka>& dr) {
    // Maps a sheet x to its unrolled x, still in drawing units. Each break whose right end is at
    // or left of x adds its real length less the drawn gap: for 2030 mm at S = 10 and the gap
    // 40–43, x 43 moves by 200 to 243 while 40 stays. The small tolerance makes the right end
    // itself move.
    auto f = [&](double x) {
        double posun = 0.0;
        bool ziadny = true;
        for (std::size_t i = 0; i < zlomy.size(); ++i)
            if (x >= zlomy[i].second - 0.000001) {
                posun += W[i] / S - (zlomy[i].second - zlomy[i].first);
                ziadny = false;
            }
        return ziadny ? x : x + posun;
    };
    std::vector<Usecka> nove;
    nove.reserve(us.size());
    for (const Usecka& u : us) {
        // An arc keeps its shape only when the unrolling moves both its ends alike.
        if (u.bulge != 0.0 && std::fabs((f(u.x2) - u.x2) - (f(u.x1) - u.x1)) > 1e-9)
            throw NespracovatelnyPohlad(ZLOMY + QStringLiteral("oblúk obrysu leží cez zlom, ručne"));
        nove.push_back(Usecka{f(u.x1), u.y1, f(u.x2), u.y2, u.skryta, u.bulge});
    }
    // Moving the right side widens the gap, so the outline has to be closed. Where a horizontal
    // edge ends at the break and another of the same kind goes on from its far side at the same
    // height, a bridging piece is added, which _zluc then joins with both. The search runs over
    // the unmoved `us`, as `a` and `b` are sheet coordinates.
    for (const auto& [a, b] : zlomy)
        for (const Usecka& u : us) {
            if (!(u.bulge == 0.0 && std::fabs(u.y1 - u.y2) < _EPS && std::fabs(std::max(u.x1, u.x2) - a) < _EPS))
                continue;
            const auto q = std::find_if(us.begin(), us.end(), [&, b = b](const Usecka& q) {
                return q.skryta == u.skryta && q.bulge == 0.0 && std::fabs(q.y1 - u.y1) < _EPS &&
                       std::fabs(q.y2 - q.y1) < _EPS && std::fabs(std::min(q.x1, q.x2) - b) < _EPS;
            });
            if (q != us.end()) nove.push_back(Usecka{f(a), u.y1, f(b), u.y1, u.skryta});
        }
    Rozbaleny out;
    for (const Kruh& c : kr) out.kruhy.push_back(Kruh{f(c.cx), c.cy, c.r});
    for (const Drazka& d : dr) out.drazky.push_back(Drazka{f(d.x1), d.y1, f(d.x2), d.y2, d.r});
    for (KotaListu& k : koty) {
        k.p1 = {f(k.p1.first), k.p1.second};
        k.p2 = {f(k.p2.first), k.p2.second};
        // Only a vertical dimension has its line at an x; for a horizontal one the value is a y,
        // which unrolling leaves alone.
        if (!k.vodorovna) k.ciara = f(k.ciara);
    }
    out.usecky = _zluc(nove);
    out.bb = Box{bb.x0, bb.y0, f(bb.x1), bb.y1};
    return out;
}

// ---------------------------------------------------------------------------
// Cleaning

HlavnyDiel vycisti_diel(const Prvky& pr, const std::vector<Pohlad>& pohlady, double S, double dlzka) {
    return vycisti_diel(pr, pohlady, S, dlzka, kotovanie(pr, S));
}

// Works in two rounds. First each view is read from its block, turned if upright, and searched for
// breaks; then each is unrolled, given its dimensions and shifted to a common start. The split is
// needed because the breaks of one view may be measured by a dimension at another. No views give
// an empty result; an unknown block or a contradictory drawing throws.
HlavnyDiel vycisti_diel(const Prvky& pr, const std::vector<Pohlad>& pohlady, double S, double dlzka,
                        const std::vector<KotaListu>& kotovanie_listu) {
    HlavnyDiel h;
    std::unordered_map<QString, const BlokListu*> bloky;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3"))) bloky[b->meno] = b;
    if (pohlady.empty()) return h;
    const double x_zac = pohlady.front().bb.x0;  // an upright view keeps its start
    struct Pripraveny {
        Box bb;
        std::vector<Usecka> us;
        std::vector<Kruh> kr;
        std::vector<Bod2> zl;
        std::vector<Drazka> dr{};
        bool stojaci = false;
        Box otocenie{};  // the sheet's box of an upright view
    };
    std::vector<Pripraveny> pripravene;
    for (const Pohlad& p : pohlady) {
        const auto it = bloky.find(p.meno);
        if (it == bloky.end())
            throw base::KeyError(QStringLiteral("blok '") + p.meno + QStringLiteral("' nie je vo vrstve 3"));
        // A slot the view's block draws (a polyline of the export's kind
        // among them) is no edge of the part.
        std::unordered_set<const dxf::entities::Entity*> slotove;
        std::vector<std::pair<Drazka, Drazka>> rozpory;
        // Slots come before the edges because `slotove` collects the entities that draw them, and
        // the edge list below leaves those out.
        std::vector<Drazka> dr = _drazky(pr, p.bb, it->second, &slotove, &rozpory);
        if (!rozpory.empty()) {
            // A slot drawn twice that the two drawings give otherwise: which
            // one the part has the sheet does not say.
            auto rozmer = [&](const Drazka& d) {
                // Overall length and width in mm: centres 3 apart with radius 1 at S = 10 give 50
                // × 20.
                const double l = (std::hypot(d.x2 - d.x1, d.y2 - d.y1) + 2.0 * d.r) * S;
                return detail::g(base::py::round(l, 1)) + QStringLiteral(" × ") +
                       detail::g(base::py::round(2.0 * d.r * S, 1)) + QStringLiteral(" mm");
            };
            QStringList t;
            for (const auto& [a, b] : rozpory)
                t << QStringLiteral("pri x ") + detail::g(base::py::round(0.5 * (a.x1 + a.x2), 3)) +
                         QStringLiteral(", y ") + detail::g(base::py::round(0.5 * (a.y1 + a.y2), 3)) +
                         QStringLiteral(" listu ") + rozmer(a) + QStringLiteral(" a ") + rozmer(b);
            throw NespracovatelnyPohlad(QStringLiteral("oválna diera je nakreslená dvakrát s rôznymi rozmermi (") +
                                        t.join(QStringLiteral("; ")) + QStringLiteral("), ručne"));
        }
        Entity hrany;
        for (const dxf::entities::Entity* e : it->second->ents())
            if (!slotove.count(e)) hrany.push_back(e);
        // Hidden pieces are settled before merging, since _zluc joins only segments of one kind: a
        // hidden piece made solid can then merge with its solid neighbours.
        Pripraveny q{p.bb, _zluc(_zacel_skryte(_usecky(hrany))), _kruhy(pr, p.bb), {}, std::move(dr)};
        // Turning comes after reading, because holes and slots are looked up by the box on the
        // sheet, and before _zlomy, which searches only horizontal outline lines. The sheet's box
        // is kept so that the dimensions can be turned the same way later.
        if (p.stojaci) {
            const Otocenie o{p.bb};
            for (Usecka& u : q.us) u = o(u);
            for (Kruh& c : q.kr) c = o(c);
            for (Drazka& d : q.dr) d = o(d);
            q.bb = o.box();
            q.stojaci = true;
            q.otocenie = p.bb;
        }
        q.zl = _zlomy(q.us, q.bb);
        pripravene.push_back(std::move(q));
    }
    // Break places measured from the view's left edge and rounded to 0.1, which makes views
    // standing at different x comparable.
    auto relativne = [](const Pripraveny& p) {
        std::vector<Bod2> r;
        for (const auto& [a, b] : p.zl)
            r.emplace_back(base::py::round(a - p.bb.x0, 1), base::py::round(b - p.bb.x0, 1));
        return r;
    };
    const auto prve = relativne(pripravene.front());
    for (const Pripraveny& p : pripravene)
        if (relativne(p) != prve)
            throw NespracovatelnyPohlad(ZLOMY + QStringLiteral("pohľady dielu majú zlomy na rôznych miestach, ručne"));

    // Keeps a dimension that several views accept from being returned twice; it stays with the
    // first of them. The key holds its geometry to 3 decimals, taken before the final shift.
    std::set<std::tuple<bool, double, double, double, double, double>> videne;
    for (const Pripraveny& p : pripravene) {
        // Each view needs its own copy, as turning and unrolling change the dimensions in place
        // and would otherwise add up from view to view.
        std::vector<KotaListu> koty_v = kotovanie_listu;
        if (p.stojaci)
            for (KotaListu& k : koty_v) k = Otocenie{p.otocenie}(k);
        Box bb = p.bb;
        std::vector<Usecka> us = p.us;
        std::vector<Kruh> kr = p.kr;
        std::vector<Drazka> dr = p.dr;
        if (!p.zl.empty()) {
            std::vector<KotaListu> blizke;
            // Gathers the dimensions of all views, shifted so that each view's left edge falls on
            // this one's. The breaks stand at equal relative places, so a dimension at one view
            // also measures the breaks of the others.
            for (const Pripraveny& p2 : pripravene) {
                const double dx2 = bb.x0 - p2.bb.x0;
                for (const KotaListu& k : koty_v) {
                    if (!_koniec_kuty(k, k.p1, p2.bb) || !_koniec_kuty(k, k.p2, p2.bb)) continue;
                    const KotaListu k2{k.vodorovna, posun_x(k.p1, dx2), posun_x(k.p2, dx2),
                                       k.ciara,     k.hodnota,          k.cez_zlom};
                    // The same dimension can reach several views and is taken once. One with equal
                    // ends but another figure is kept on purpose, so that _dlzky_zlomov meets the
                    // contradiction.
                    const bool dvojka = std::any_of(blizke.begin(), blizke.end(), [&](const KotaListu& q) {
                        return q.vodorovna == k2.vodorovna && std::fabs(q.p1.first - k2.p1.first) < 0.02 &&
                               std::fabs(q.p2.first - k2.p2.first) < 0.02 && q.hodnota == k2.hodnota;
                    });
                    if (!dvojka) blizke.push_back(k2);
                }
            }
            const std::vector<double> W = _dlzky_zlomov(p.zl, blizke, bb, S, dlzka);
            // From here on edges, holes, slots, dimensions and box are all in unrolled
            // coordinates; `blizke` held copies in the old ones and has served its purpose.
            Rozbaleny r = _rozbal_zlomy(us, kr, koty_v, bb, p.zl, W, S, dr);
            us = std::move(r.usecky);
            kr = std::move(r.kruhy);
            dr = std::move(r.drazky);
            bb = r.bb;
        }
        std::vector<KotaListu> vzate;
        // A slot's end centres are the places its dimensions stand on.
        std::vector<Kruh> stredy = kr;
        for (const Drazka& d : dr) stredy.push_back(Kruh{d.x1, d.y1, d.r}), stredy.push_back(Kruh{d.x2, d.y2, d.r});
        // Selection follows unrolling, so feet and vertices have moved alike and still meet within
        // 0.05.
        for (std::size_t i : kotovane_hlavnym(koty_v, us, stredy, bb)) {
            const KotaListu& k = koty_v[i];
            auto r3 = [](double v) { return base::py::round(v, 3); };
            if (videne
                    .emplace(k.vodorovna, r3(k.p1.first), r3(k.p2.first), r3(k.p1.second), r3(k.p2.second), r3(k.ciara))
                    .second)
                vzate.push_back(k);
        }
        // Brings the view's left edge to that of the first view, so all returned views and their
        // dimensions share one start along x. Heights are left as they are.
        const double dx = x_zac - bb.x0;
        for (Usecka& u : us) u.x1 += dx, u.x2 += dx;
        for (Kruh& c : kr) c.cx += dx;
        for (Drazka& d : dr) d.x1 += dx, d.x2 += dx;
        for (KotaListu& k : vzate) {
            k.p1.first += dx;
            k.p2.first += dx;
            if (!k.vodorovna) k.ciara += dx;
        }
        h.koty.insert(h.koty.end(), vzate.begin(), vzate.end());
        // Only this round's local copies are moved out; the prepared views stay intact, as later
        // rounds still read their boxes. The results keep the order of `pohlady`.
        h.pohlady.push_back(
            PohladDielu{Box{bb.x0 + dx, bb.y0, bb.x1 + dx, bb.y1}, std::move(us), std::move(kr), std::move(dr)});
    }
    return h;
}

}  // namespace bocad
