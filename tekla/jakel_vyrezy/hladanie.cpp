// The finders of box cut-outs at the ends and in the middle of rectangular
// hollow sections, and of windows cut for plates pushed through them.

#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::jakel_vyrezy {

namespace {

using drawing::diery::Vysledok;

// A view the finders read, with its viewing direction.
struct PohladSmer {
    const TPohlad* tv = nullptr;
    const Pohlad11* p = nullptr;
    // One of "f", "zhora" and "zdola". Through je_f it decides whether the view's y is read as a
    // height or as a depth, and kresba and _kvader_v_pohlade take it as it stands.
    QString smer;
};

// The front view first, then every plan view drawn wholly below it (seen
// from above) or wholly above it (seen from below).
std::vector<PohladSmer> pohlady_jakla(const std::vector<PohladPP>& pp, const PohladPP& f) {
    // The callers return early when fewer than two entries come back. With the front view alone
    // there are heights but no depths, so no cell of the section could be fixed.
    std::vector<PohladSmer> out{{f.tv, f.p, QStringLiteral("f")}};
    for (const PohladPP& e : pp) {
        if (e.plocha != QLatin1String("p") || !e.tv || !e.p) continue;
        // The 1e-6 lets a plan view that just touches the front view count as below or above it. A
        // plan view that overlaps the front view's height range matches neither branch and is left
        // out.
        if (e.p->Y1 <= f.p->Y0 + 1e-6)
            out.push_back({e.tv, e.p, QStringLiteral("zhora")});
        else if (e.p->Y0 >= f.p->Y1 - 1e-6)
            out.push_back({e.tv, e.p, QStringLiteral("zdola")});
    }
    return out;
}

bool je_f(const QString& smer) { return smer == QLatin1String("f"); }

// Longitudinal boundaries seen at one probe: solid, hidden less solid.
struct Sada {
    // The numbers are indices of planes in the candidate's Mriezka, not positions. Sets taken at
    // different probes can therefore be compared directly, but only when they were read against
    // the same grid.
    std::set<int> plne, skryte;
    bool operator==(const Sada&) const = default;
};

// The planes of one candidate grid, mapped into each view.
struct Mriezka {
    // Z holds the planes across the height and Y those across the depth. Strip j lies between
    // planes j and j + 1, so n + 1 planes make n strips, and a cell is a pair of a Y strip
    // (column) and a Z strip (row).
    std::vector<double> Z, Y;
    double b = 0.0;

    // The result keeps the order of the planes, so position j in it is still plane j, even where
    // the mapping of a view turns the values round and they descend.
    std::vector<double> mapovane(const QString& smer) const {
        const std::vector<double>& rv = je_f(smer) ? Z : Y;
        std::vector<double> u;
        u.reserve(rv.size());
        for (double v : rv) u.push_back(kresba(smer, v, b));
        return u;
    }
    // The first plane within 0.6 of view y, or none.
    std::optional<int> index(const QString& smer, double y) const {
        const std::vector<double> u = mapovane(smer);
        // With planes at 0, 5, 95 and 100, a line at 5.4 gives plane 1, while a line at 6 is 1
        // away from the nearest plane and gives none.
        for (std::size_t j = 0; j < u.size(); ++j)
            if (std::abs(u[j] - y) <= 0.6) return static_cast<int>(j);
        return std::nullopt;
    }
    // The strips whose middle lies within a − 0.6 … c + 0.6, ascending.
    std::vector<int> pas(const QString& smer, double a, double c) const {
        const std::vector<double> u = mapovane(smer);
        std::vector<int> out;
        for (std::size_t j = 0; j + 1 < u.size(); ++j) {
            // Testing the middle of a strip works whether the mapped planes ascend or descend, and
            // tolerates ends that are slightly off. With planes 0, 5, 95 and 100 the middles are
            // 2.5, 50 and 97.5, so a line from 0 to 95 covers strips 0 and 1 but not 2.
            const double m = (u[j] + u[j + 1]) / 2;
            if (a - 0.6 <= m && m <= c + 0.6) out.push_back(static_cast<int>(j));
        }
        return out;
    }
};

// `zle` is only ever raised here, never cleared, so one flag can be passed through several views
// and probes and checked once at the end.
Sada sada_pri(const PohladSmer& v, const Mriezka& m, double X, bool& zle) {
    Sada s;
    for (const PozdlznaCiara& l : pozdlzne(*v.tv, *v.p, X)) {
        const std::optional<int> k = m.index(v.smer, l.y);
        if (!k) {
            // A line that lies on no plane cannot be explained by any combination of the grid's
            // cells, so the caller drops the whole candidate instead of ignoring the line.
            zle = true;
            continue;
        }
        (l.plna ? s.plne : s.skryte).insert(*k);
    }
    // Where a solid and a hidden line fall on the same plane, the solid one wins. This must wait
    // until the loop has ended, because the hidden line may come before the solid one.
    for (int k : s.plne) s.skryte.erase(k);
    return s;
}

// Maps each strip the edge at xk crosses to whether it is drawn solid there. A strip missing from
// the map has no edge line, which sedi_pohlad treats as different from a hidden one.
std::map<int, bool> hrana_pri(const PohladSmer& v, const Mriezka& m, double xk, bool& zle) {
    std::map<int, bool> hr;
    for (const PriecnaCiara& l : zvisle(*v.tv, *v.p, xk)) {
        const std::vector<int> pasy = m.pas(v.smer, l.ya, l.yb);
        if (pasy.empty()) zle = true;
        for (int j : pasy) {
            // Several lines may cover one strip. Solid overrides hidden whichever comes first, and
            // a strip already solid is never turned back.
            auto it = hr.find(j);
            if (it == hr.end())
                hr.emplace(j, l.plna);
            else if (!it->second)
                it->second = l.plna;
        }
    }
    return hr;
}

// The hidden horizontal lines whose boundary exists and whose 1:1 x range
// covers one of the given probe spans (within 0.05).
std::set<int> krizujuce(const PohladSmer& v, const Mriezka& m, const std::vector<std::pair<double, double>>& spany) {
    // These planes excuse hidden lines in sedi_pohlad: a line that runs on through the edge
    // belongs to something that does not end at the cut, so the cell model need not predict it.
    std::set<int> cez;
    for (const Ciara& s : v.tv->segs) {
        if (tekla::zahlbenia::_plna(s.lt) || _os(s.lt) || !konecna_ciara(s)) continue;
        if (!(std::abs(s.y1 - s.y2) <= 0.001)) continue;
        const double a = std::min(v.p->x(s.x1), v.p->x(s.x2)), c = std::max(v.p->x(s.x1), v.p->x(s.x2));
        // Unlike in sada_pri, a line on no plane is passed over here without rejecting the
        // candidate.
        const std::optional<int> k = m.index(v.smer, v.p->y(s.y1));
        if (!k) continue;
        for (const auto& [l, r] : spany)
            if (a - 0.05 <= l && r <= c + 0.05) {
                cez.insert(*k);
                break;
            }
    }
    return cez;
}

// Positions seen by a view at the probe X and on the edge xk, as heights
// (front view) or depths (plan views).
void jakel_vyrezy_hladanie_videne(const PohladSmer& v, double X, double xk, double b, std::vector<double>& out) {
    // kresba is used here from view y to section position, and in Mriezka::mapovane from plane to
    // view y. The code relies on it being its own inverse.
    for (const PozdlznaCiara& l : pozdlzne(*v.tv, *v.p, X)) out.push_back(kresba(v.smer, l.y, b));
    for (const PriecnaCiara& l : zvisle(*v.tv, *v.p, xk)) {
        // Both ends of an edge line are taken, because a cut may stop at a height or depth where
        // no longitudinal line is seen at the probe.
        out.push_back(kresba(v.smer, l.ya, b));
        out.push_back(kresba(v.smer, l.yb, b));
    }
}

std::optional<Mriezka> mriezka(const std::vector<PohladSmer>& pohlady, double X, double xk, double h, double b,
                               double tw) {
    // The front view feeds the heights and the plan views feed the depths, so each list gathers
    // what all views of its direction show before the planes are made.
    std::vector<double> vysky, hlbky;
    for (const PohladSmer& v : pohlady) jakel_vyrezy_hladanie_videne(v, X, xk, b, je_f(v.smer) ? vysky : hlbky);
    // The planes start from the outer faces and the inner faces of the walls. With h = 100 and tw
    // = 5 that is 0, 5, 95 and 100, to which the seen heights are given. If roviny yields none for
    // either direction, there is no grid and the candidate is skipped.
    std::optional<std::vector<double>> Z = roviny({0.0, tw, h - tw, h}, h, vysky);
    std::optional<std::vector<double>> Y = roviny({0.0, tw, b - tw, b}, b, hlbky);
    if (!Z || !Y) return std::nullopt;
    return Mriezka{std::move(*Z), std::move(*Y), b};
}

// The section whole: only the outer faces solid.
bool jakel_vyrezy_hladanie_cely(const std::set<int>& plne, int n) { return plne == std::set<int>{0, n}; }

// Whether the lines seen in one view (inside the stretch, the crossing
// hidden lines and the edge) are those the cell model predicts.
bool sedi_pohlad(const CiaryKvadra& ocak, const Sada& vid, const std::set<int>& cez, const std::map<int, bool>& hr) {
    // Solid lines must agree exactly, while hidden ones are compared loosely in the two loops
    // below: a predicted hidden line may be covered by a solid one, and an extra hidden line
    // passes if it crosses the edge.
    if (vid.plne != ocak.plne) return false;
    for (int k : ocak.skryte)
        if (!vid.plne.count(k) && !vid.skryte.count(k)) return false;
    for (int k : vid.skryte)
        if (!ocak.skryte.count(k) && !cez.count(k)) return false;
    // The maps are compared whole, so the strips must be the same and each must also agree on
    // solid or hidden.
    return hr == ocak.hrana;
}

// Candidate edge positions of a view: vertical non-axis lines at least 1 mm
// long (1:1), rounded to 0.1 mm, those `berie` accepts.
template <class F>
void kandidati(const PohladSmer& v, std::set<double>& kand, F berie) {
    for (const Ciara& s : v.tv->segs) {
        if (_os(s.lt) || !konecna_ciara(s)) continue;
        if (!(std::abs(s.x1 - s.x2) <= 0.001)) continue;
        // The drawn length is multiplied by the view's factor s before the test, so the 1 mm limit
        // holds for the part and not for the sheet: with s = 10, a line drawn 0.1 long just
        // passes.
        if (!(std::abs(s.y1 - s.y2) * v.p->s >= 1.0)) continue;
        const double xk = v.p->x(s.x1);
        if (!std::isfinite(xk) || !berie(xk)) continue;
        // Rounding to 0.1 lets the same edge seen in several views fall on one entry of the set,
        // so it is not tried again with a slightly different x.
        kand.insert(base::py::round(xk, 1));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// End cut-outs

std::vector<VyrezKonca> _vyrezy_konca_m(Vysledok& r, const std::vector<PohladPP>& pp, double tw,
                                        const RealneX& realne_x) {
    std::vector<VyrezKonca> out;
    const std::optional<PohladPP> f = celny_pohlad(pp);
    if (!f) return out;
    const std::vector<PohladSmer> pohlady = pohlady_jakla(pp, *f);
    // A box needs both its rows and its columns, so at least one plan view must stand beside the
    // front view.
    if (pohlady.size() < 2) return out;
    const double h = r.h, b = r.b;
    const Pohlad11& pf = *f->p;

    // 0 is the end at the low x and 1 the end at the high x. The two are searched independently,
    // so an undecided cut at one does not stop the search at the other.
    for (int koniec = 0; koniec < 2; ++koniec) {
        std::set<double> kand;
        for (const PohladSmer& v : pohlady) {
            const Pohlad11& p = *v.p;
            std::optional<double> z;
            if (!p.zlomy.empty()) z = koniec == 0 ? p.zlomy.front() : p.zlomy.back();
            kandidati(v, kand, [&](double xk) {
                const double vzd = koniec == 0 ? xk : p.x1 - xk;
                // The edge must be at least 3 mm from its end and no farther than half the view's
                // length, so neither end claims an edge of the other half. In a view from 0 to
                // 1000, end 0 takes 3 to 500 and end 1 takes 500 to 997.
                if (!(3.0 <= vzd && vzd <= 0.5 * (p.x1 - p.x0))) return false;
                // With breaks in the view, the edge must also lie on the end's own side of the
                // nearest break, more than 2 mm away: with a first break at 300, end 0 accepts
                // edges below 298.
                if (z && (koniec == 0 ? xk >= *z - 2.0 : xk <= *z + 2.0)) return false;
                return true;
            });
        }
        std::vector<double> poradie(kand.begin(), kand.end());
        // The candidates are tried from the end inward, and the first one that fits closes the
        // search for this end. The order therefore decides which edge is reported.
        if (koniec == 1) std::reverse(poradie.begin(), poradie.end());

        for (double xk : poradie) {
            // Xm probes inside the supposed cut, midway between the end and the edge, and Xn
            // probes 2 mm behind the edge. For an edge at 40 from end 0 they are 20 and 42; for an
            // edge at 960 of a part 1000 long they are 980 and 958.
            const double Xm = koniec == 0 ? xk / 2 : (xk + pf.x1) / 2;
            const double Xn = koniec == 0 ? xk + 2.0 : xk - 2.0;
            // The grid is made anew for each candidate, since its planes depend on the lines seen
            // at this Xm and on this edge.
            const std::optional<Mriezka> m = mriezka(pohlady, Xm, xk, h, b, tw);
            if (!m) continue;
            const int nr = static_cast<int>(m->Z.size()) - 1;
            const int nc = static_cast<int>(m->Y.size()) - 1;

            struct Stav {
                Sada pri_m, pri_n;
                std::set<int> cez;
                std::map<int, bool> hr;
            };
            std::vector<Stav> stav;
            bool zle = false;
            // The span runs from one probe to the other across the edge, so a hidden line covering
            // it passes the edge without ending there. The order of Xm and Xn differs between the
            // two ends, hence min and max.
            const std::pair<double, double> span{std::min(Xm, Xn), std::max(Xm, Xn)};
            for (const PohladSmer& v : pohlady) {
                Stav s;
                s.pri_m = sada_pri(v, *m, Xm, zle);
                s.pri_n = sada_pri(v, *m, Xn, zle);
                s.hr = hrana_pri(v, *m, xk, zle);
                s.cez = krizujuce(v, *m, {span});
                stav.push_back(std::move(s));
            }
            if (zle) continue;
            bool za_hranou = true;
            // Behind the edge the section must be whole again in each view, otherwise xk is not
            // where the cut stops. The front view is measured against the rows and a plan view
            // against the columns.
            for (std::size_t i = 0; i < stav.size(); ++i)
                if (!jakel_vyrezy_hladanie_cely(stav[i].pri_n.plne, je_f(pohlady[i].smer) ? nr : nc)) za_hranou = false;
            if (!za_hranou) continue;

            // Boxes that differ only in cells of the hollow are one cut: they
            // take the same wall cells and give the same wall outlines. Of
            // such boxes the smallest stands for the shape.
            auto steny_boxu = [&](const Kvader& k) {
                // One flag per cell, row by row. A box is {first column, end column, first row,
                // end row} with the ends exclusive. On a 3 by 3 grid, {0, 1, 1, 2} and {0, 2, 1,
                // 2} both mark only cell (0, 1), because (1, 1) is hollow.
                std::vector<char> out(static_cast<std::size_t>(nc * nr), 0);
                for (int rr = k[2]; rr < k[3]; ++rr)
                    for (int c = k[0]; c < k[1]; ++c)
                        if (c == 0 || c == nc - 1 || rr == 0 || rr == nr - 1) out[rr * nc + c] = 1;
                return out;
            };
            // The area is counted in cells, not in square millimetres, and serves only to choose
            // between boxes that mark the same walls.
            auto plocha = [](const Kvader& k) { return (k[1] - k[0]) * (k[3] - k[2]); };
            std::vector<Kvader> sedi;
            std::vector<std::vector<char>> sedi_steny;
            for (int ca = 0; ca < nc; ++ca)
                for (int cb = ca + 1; cb <= nc; ++cb)
                    for (int ra = 0; ra < nr; ++ra)
                        for (int rb = ra + 1; rb <= nr; ++rb) {
                            // A box over the whole section would leave nothing of the tube between
                            // the end and the edge, so it is not a cut-out.
                            if (ca == 0 && cb == nc && ra == 0 && rb == nr) continue;
                            // A box that reaches no outer face is passed over: the cut must open
                            // to at least one side. On a 3 by 3 grid this drops the single hollow
                            // cell {1, 2, 1, 2}.
                            if (!(ca == 0 || cb == nc || ra == 0 || rb == nr)) continue;
                            const Kvader box{ca, cb, ra, rb};
                            bool ok = true;
                            for (std::size_t i = 0; i < stav.size() && ok; ++i)
                                ok = sedi_pohlad(_kvader_v_pohlade(box, pohlady[i].smer, nc, nr), stav[i].pri_m,
                                                 stav[i].cez, stav[i].hr);
                            if (!ok) continue;
                            std::vector<char> st = steny_boxu(box);
                            // sedi and sedi_steny are kept in step, so the place found in one
                            // indexes the other. When a smaller box replaces an entry its mask
                            // stays, since both boxes have the same one.
                            auto it = std::find(sedi_steny.begin(), sedi_steny.end(), st);
                            if (it == sedi_steny.end()) {
                                sedi.push_back(box);
                                sedi_steny.push_back(std::move(st));
                            } else if (Kvader& k = sedi[it - sedi_steny.begin()]; plocha(box) < plocha(k)) {
                                k = box;
                            }
                        }
            if (sedi.size() > 1) {
                // The message names the place along the part where the view
                // can say it, the drawn 1:1 x otherwise.
                const std::optional<double> rx = realne_x(pf, f->posuny, xk);
                // Two or more boxes with different wall cells explain the drawing equally well, so
                // nothing is cut. The message is recorded and the search for this end stops
                // instead of trying an edge farther in.
                r.kontrola << kontrola_nejednoznacny_vyrez(rx ? *rx : xk);
                break;
            }
            // The search ends here even when realne_x gives no place along the part; in that case
            // no cut is recorded. Only a candidate that no box fits lets the next one be tried.
            if (sedi.size() == 1) {
                if (const std::optional<double> rx = realne_x(pf, f->posuny, xk))
                    out.push_back(VyrezKonca{koniec, *rx, sedi.front(), m->Z, m->Y});
                break;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Mid-length cut-outs

std::vector<VyrezStredu> _vyrezy_stredu_m(const Vysledok& r, const std::vector<PohladPP>& pp, double tw,
                                          const RealneX& realne_x) {
    std::vector<VyrezStredu> out;
    const std::optional<PohladPP> f = celny_pohlad(pp);
    if (!f) return out;
    const std::vector<PohladSmer> pohlady = pohlady_jakla(pp, *f);
    if (pohlady.size() < 2) return out;
    const double h = r.h, b = r.b;
    const Pohlad11& pf = *f->p;

    std::set<double> kand;
    for (const PohladSmer& v : pohlady) {
        const Pohlad11& p = *v.p;
        kandidati(v, kand, [&](double xk) {
            // The 3 mm margin keeps the ends themselves out, and it leaves room for the probe 2 mm
            // to the left of the first edge, which thus stays at x = 1 or more.
            if (!(3.0 <= xk && xk <= p.x1 - 3.0)) return false;
            for (double zl : p.zlomy)
                if (std::abs(xk - zl) <= 2.0) return false;
            return true;
        });
    }
    std::vector<double> xs;
    // An edge is compared with the last one kept, not with its neighbour: of 100.0, 100.2 and
    // 100.5, the second is dropped and the third stays, being 0.5 from the first.
    for (double v : kand)
        if (xs.empty() || v > xs.back() + 0.3) xs.push_back(v);

    // With `ostro` a break lying exactly on a bound does not count; without it, it does. The
    // stretch of the cut is tested strictly and the short pieces beside it with their bounds
    // included.
    auto zlom_v = [&](double a, double c, bool ostro) {
        for (double zl : pf.zlomy)
            if (ostro ? (a < zl && zl < c) : (a <= zl && zl <= c)) return true;
        return false;
    };

    // Only neighbouring edges are paired, so a stretch never has another candidate edge inside it.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double xa = xs[i], xb = xs[i + 1];
        if (xb - xa < 1.0 || zlom_v(xa, xb, true)) continue;
        const double Xm = (xa + xb) / 2;
        // The side probes stand 2 mm outside the stretch, or midway to the next candidate edge if
        // that is nearer, so they never reach past it. With edges at 100, 103 and 150, the stretch
        // from 103 gets its left probe at 101.5 instead of 101.
        const double Xl = i == 0 ? xa - 2.0 : std::max(xa - 2.0, (xs[i - 1] + xa) / 2);
        const double Xr = i + 2 == xs.size() ? xb + 2.0 : std::min(xb + 2.0, (xb + xs[i + 2]) / 2);
        if (Xr > pf.x1 - 0.5 || zlom_v(Xl, xa, false) || zlom_v(xb, Xr, false)) continue;

        // The planes come from the middle and the left edge alone. What is seen at Xl, Xr and xb
        // has to fall on these same planes, otherwise `zle` drops the stretch.
        const std::optional<Mriezka> m = mriezka(pohlady, Xm, xa, h, b, tw);
        if (!m) continue;
        const int nr = static_cast<int>(m->Z.size()) - 1;
        const int nc = static_cast<int>(m->Y.size()) - 1;

        struct Stav {
            Sada pri_m, pri_l, pri_r;
            std::set<int> cez;
            std::map<int, bool> hr_a, hr_b;
        };
        std::vector<Stav> stav;
        bool zle = false;
        for (const PohladSmer& v : pohlady) {
            Stav s;
            s.pri_m = sada_pri(v, *m, Xm, zle);
            s.pri_l = sada_pri(v, *m, Xl, zle);
            s.pri_r = sada_pri(v, *m, Xr, zle);
            s.hr_a = hrana_pri(v, *m, xa, zle);
            s.hr_b = hrana_pri(v, *m, xb, zle);
            // The two spans cross the left and the right edge. A hidden line that covers either
            // one is excused, so it need not run through the whole stretch.
            s.cez = krizujuce(v, *m, {{Xl, Xm}, {Xm, Xr}});
            stav.push_back(std::move(s));
        }
        if (zle) continue;
        // The stretch is a cut when the section is whole on both sides in each view, when at least
        // one view changes between the left side and the middle, and when both edges show the same
        // strips with the same line kind.
        bool vedla = true, bez_zmeny = true, rovnake_hrany = true;
        for (std::size_t j = 0; j < stav.size(); ++j) {
            const int n = je_f(pohlady[j].smer) ? nr : nc;
            if (!jakel_vyrezy_hladanie_cely(stav[j].pri_l.plne, n) || !jakel_vyrezy_hladanie_cely(stav[j].pri_r.plne, n)) vedla = false;
            if (!(stav[j].pri_m == stav[j].pri_l)) bez_zmeny = false;
            if (stav[j].hr_a != stav[j].hr_b) rovnake_hrany = false;
        }
        if (!vedla || bez_zmeny || !rovnake_hrany) continue;

        // The front view's edge strips give the rows and the plan views' strips give the columns.
        // Rows {1} with columns {0, 1} on a 3 by 3 grid leave cell (0, 1) after the hollow (1, 1)
        // is dropped.
        std::set<int> riadky, stlpce;
        for (std::size_t j = 0; j < stav.size(); ++j)
            for (const auto& [k, plna] : stav[j].hr_a) (je_f(pohlady[j].smer) ? riadky : stlpce).insert(k);
        Bunky bunky;
        for (int c : stlpce)
            for (int rr : riadky)
                if (c == 0 || c == nc - 1 || rr == 0 || rr == nr - 1) bunky.insert({c, rr});
        if (bunky.empty()) continue;

        // Crossing rows with columns can take in cells that were not cut, so the cells are turned
        // back into expected lines and compared with each view before they are accepted.
        bool ok = true;
        for (std::size_t j = 0; j < stav.size() && ok; ++j)
            ok = sedi_pohlad(_kvader_v_pohlade(bunky, pohlady[j].smer, nc, nr), stav[j].pri_m, stav[j].cez,
                             stav[j].hr_a);
        if (!ok) continue;
        const std::optional<double> x_od = realne_x(pf, f->posuny, xa);
        const std::optional<double> x_do = realne_x(pf, f->posuny, xb);
        // Both ends must have a real place along the part; a stretch with one known end is
        // dropped.
        if (x_od && x_do) out.push_back(VyrezStredu{*x_od, *x_do, std::move(bunky), m->Z, m->Y});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Wall windows

namespace {

// Whether the views other than `e` (seen `sm`) draw the ends of a window at
// real x xa…xb across the wall toward e's viewer and across the opposite
// one: a line at each end spanning the wall's thickness, solid or hidden.
// Of a window seen from the front, the views from above and below show the
// front and back walls; of one seen from above or below, the front view
// shows the top and bottom walls.
std::pair<bool, bool> steny_okna(const std::vector<PohladPP>& pp, const PohladPP& e, const QString& sm, double xa,
                                 double xb, const RealneX& realne_x, double h, double b, double tw) {
    bool blizka = false, vzdialena = false;
    const std::optional<PohladPP> f = celny_pohlad(pp);
    for (const PohladPP& o : pp) {
        // Views are told apart by the address of the drawn view, so the window's own view never
        // testifies for itself.
        if (!o.tv || !o.p || o.tv == e.tv) continue;
        QString sm2;
        if (o.plocha == QLatin1String("f")) sm2 = QStringLiteral("f");
        else if (o.plocha == QLatin1String("p") && f && o.p->Y1 <= f->p->Y0 + 1e-6)
            sm2 = QStringLiteral("zhora");
        else if (o.plocha == QLatin1String("p") && f && o.p->Y0 >= f->p->Y1 - 1e-6)
            sm2 = QStringLiteral("zdola");
        else
            continue;
        // Only a view at right angles can show the wall's thickness: a plan view for a window seen
        // from the front, the front view for one seen from above or below.
        if (je_f(sm) == je_f(sm2)) continue;
        const Pohlad11& p = *o.p;
        // The walls' bands in the other view's own heights (from the front
        // face in a view from above or below, from the bottom in the front
        // view), near and far as `e` sees them.
        std::pair<double, double> pas_b, pas_v;
        // Near and far depend on the viewer. From the front the near wall lies at depth 0 to tw;
        // from above it is the top wall, h - tw to h; from below it is the bottom one, 0 to tw.
        if (je_f(sm)) {
            pas_b = {0.0, tw}, pas_v = {b - tw, b};
        } else {
            const bool zhora = sm == QLatin1String("zhora");
            pas_b = zhora ? std::pair{h - tw, h} : std::pair{0.0, tw};
            pas_v = zhora ? std::pair{0.0, tw} : std::pair{h - tw, h};
        }
        const auto koniec = [&](double x, const std::pair<double, double>& pas) {
            return std::any_of(o.tv->segs.begin(), o.tv->segs.end(), [&](const Ciara& c) {
                if (_os(c.lt) || !konecna_ciara(c) || std::abs(c.x1 - c.x2) > 0.001) return false;
                const std::optional<double> xr = realne_x(p, o.posuny, p.x((c.x1 + c.x2) / 2));
                // The places are compared as real x along the part, each through its own view's
                // shifts, because the drawn x of two views need not agree. The tolerance is 1 mm.
                if (!xr || std::abs(*xr - x) > 1.0) return false;
                double u1 = p.y(c.y1), u2 = p.y(c.y2);
                if (!je_f(sm2)) u1 = kresba(sm2, u1, b), u2 = kresba(sm2, u2, b);
                // The line must span the band with 0.6 to spare at both faces: for a band from 0
                // to 5 it has to reach from 0.6 or lower to 4.4 or higher. A longer line counts
                // too.
                return std::min(u1, u2) <= pas.first + 0.6 && std::max(u1, u2) >= pas.second - 0.6;
            });
        };
        // Both ends must be found in the same view; one end from each of two views is not enough.
        // The result then gathers over the views, so one view may prove the near wall and another
        // the far one.
        blizka = blizka || (koniec(xa, pas_b) && koniec(xb, pas_b));
        vzdialena = vzdialena || (koniec(xa, pas_v) && koniec(xb, pas_v));
    }
    return {blizka, vzdialena};
}

}  // namespace

std::vector<VyrezStredu> _okna_v_stenach_m(const Vysledok& r, const std::vector<PohladPP>& pp, double tw,
                                           const RealneX& realne_x) {
    std::vector<VyrezStredu> out;
    const std::optional<PohladPP> f = celny_pohlad(pp);
    if (!f) return out;
    const Pohlad11& pf = *f->p;
    const double h = r.h, b = r.b;

    auto pridaj = [&](VyrezStredu v) {
        // A window drawn in two views (from above and from below, or in two
        // front views) is one window: the repeat would double its contours.
        for (const VyrezStredu& e : out)
            if (e.bunky == v.bunky && std::abs(e.x_od - v.x_od) <= 0.6 && std::abs(e.x_do - v.x_do) <= 0.6) return;
        out.push_back(std::move(v));
    };

    for (const PohladPP& e : pp) {
        if (!e.tv || !e.p) continue;
        QString sm;
        const Pohlad11& p = *e.p;
        if (e.plocha == QLatin1String("f"))
            sm = QStringLiteral("f");
        else if (e.plocha != QLatin1String("p"))
            continue;
        else if (p.Y1 <= pf.Y0 + 1e-6)
            sm = QStringLiteral("zhora");
        else if (p.Y0 >= pf.Y1 - 1e-6)
            sm = QStringLiteral("zdola");
        else
            continue;

        struct Vod {
            double a, c, y;
        };
        std::vector<Vod> vod, vod_skryte;
        std::vector<const Ciara*> skryte_zv;
        // Verticals grouped by their rounded y ends, in the order of first
        // lines: solid ones, and hidden ones (a window of the far wall alone,
        // seen through the near one).
        std::vector<std::pair<std::pair<double, double>, std::vector<double>>> pary, pary_skryte;
        // The y ends are rounded to 0.01 to form the key, so verticals of one height range share a
        // group even when drawn with tiny differences or in the opposite direction.
        const auto do_paru = [](auto& zoznam, const Ciara& s) {
            const double ya = base::py::round(s.y1, 2), yb = base::py::round(s.y2, 2);
            const std::pair<double, double> kl{std::min(ya, yb), std::max(ya, yb)};
            const double x = base::py::round((s.x1 + s.x2) / 2, 3);
            auto it = std::find_if(zoznam.begin(), zoznam.end(), [&](const auto& g) { return g.first == kl; });
            if (it == zoznam.end()) zoznam.push_back({kl, {x}});
            else
                it->second.push_back(x);
        };
        for (const Ciara& s : e.tv->segs) {
            if (!konecna_ciara(s)) continue;
            const bool os = _os(s.lt);
            const bool zvisla = std::abs(s.x1 - s.x2) <= 0.001 && std::abs(s.y1 - s.y2) * p.s >= 1.0;
            // A long line may lean a little and still count as horizontal: 100 units long allows a
            // rise of 0.05, while short lines fall back on the fixed 0.001.
            const bool vodorovna = std::abs(s.y1 - s.y2) <= std::max(0.001, 0.0005 * std::abs(s.x1 - s.x2)) &&
                                   std::abs(s.x1 - s.x2) > 0.001;
            if (tekla::zahlbenia::_plna(s.lt) && !os) {
                if (zvisla) do_paru(pary, s);
                if (vodorovna) vod.push_back({std::min(s.x1, s.x2), std::max(s.x1, s.x2), (s.y1 + s.y2) / 2});
            } else if (!tekla::zahlbenia::_plna(s.lt) && !os) {
                if (zvisla) skryte_zv.push_back(&s), do_paru(pary_skryte, s);
                if (vodorovna) vod_skryte.push_back({std::min(s.x1, s.x2), std::max(s.x1, s.x2), (s.y1 + s.y2) / 2});
            }
        }
        std::vector<std::pair<double, double>> zl;
        // The values of zlomy_k are read in twos, as the two sides of a break's gap; a last value
        // without a partner is left out.
        for (std::size_t k = 0; k + 1 < p.zlomy_k.size(); k += 2) zl.push_back({p.zlomy_k[k], p.zlomy_k[k + 1]});

        // Walks the pieces on height y from left to right, with x as the end of what is covered so
        // far. Pieces 10 to 40 and 42 to 60 cover 10 to 60 only if a break spans 40 to 42. The
        // sort is needed, since a piece taken out of order would look like a gap.
        auto pokryte = [&](double y, double xa, double xb, const std::vector<Vod>& ciary) {
            std::vector<std::pair<double, double>> kusy;
            for (const Vod& v : ciary)
                if (std::abs(v.y - y) <= 0.02) kusy.push_back({v.a, v.c});
            std::sort(kusy.begin(), kusy.end());
            double x = xa;
            for (const auto& [a, c] : kusy) {
                if (a > x + 0.05) {
                    bool v_zlome = false;
                    for (const auto& [g0, g1] : zl)
                        if (g0 - 0.05 <= x && a <= g1 + 0.05) v_zlome = true;
                    if (!v_zlome) return false;
                }
                if (c > x) x = c;
                if (x >= xb - 0.05) return true;
            }
            return x >= xb - 0.05;
        };

        const bool f_smer = sm == QLatin1String("f");
        const double W = f_smer ? h : b;
        for (const auto& [kl, xlist] : pary) {
            std::vector<double> xs = xlist;
            std::sort(xs.begin(), xs.end());
            xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
            // Two verticals are one window, three or four also show ends of a window in the far
            // wall. Doubled lines have been removed by now, so the count is of distinct x.
            if (xs.size() < 2 || xs.size() > 4 || !(xs[1] - xs[0] >= 0.2)) continue;
            const auto [ya, yb] = kl;
            double u1 = p.y(ya), u2 = p.y(yb);
            if (sm == QLatin1String("zdola")) {
                u1 = b - u1;
                u2 = b - u2;
            }
            // Mirroring a view from below turns the ends round: with b = 100, 20 to 40 becomes 80
            // to 60 and is swapped to 60 to 80.
            if (u1 > u2) std::swap(u1, u2);
            // The window must lie in the flat between the side walls. With W = 100 and tw = 5 that
            // means 5.6 to 94.4. The margin also keeps the planes built below in ascending order
            // after rounding.
            if (!(tw + 0.6 <= u1 && u2 <= W - tw - 0.6) || !(u2 - u1 >= 1.0)) continue;
            const double xa = xs.front(), xb = xs.back();
            if (!pokryte(ya, xa, xb, vod) || !pokryte(yb, xa, xb, vod)) continue;

            std::optional<std::pair<double, double>> vzdialeny;
            if (xs.size() == 4) {
                // Four verticals: the outer two bound the near wall's window and the inner two the
                // far wall's, seen through it.
                vzdialeny = std::pair{xs[1], xs[2]};
            } else if (xs.size() == 3) {
                // Three verticals: the middle one is an end of the far window, whose other end is
                // hidden behind the near wall, one window width away. With 100, 120 and 150 the
                // width is 50, so a hidden line is sought at 70 and then at 170; finding 170 gives
                // a far window from 120 to 170.
                const double xm = xs[1], sirka = xb - xa;
                for (double x_h : {xm - sirka, xm + sirka}) {
                    const bool je = std::any_of(skryte_zv.begin(), skryte_zv.end(), [&, ya = ya, yb = yb](const Ciara* s) {
                        return std::abs((s->x1 + s->x2) / 2 - x_h) <= 0.05 &&
                               std::abs(std::min(s->y1, s->y2) - ya) <= 0.02 &&
                               std::abs(std::max(s->y1, s->y2) - yb) <= 0.02;
                    });
                    if (je) {
                        vzdialeny = std::pair{std::min(xm, x_h), std::max(xm, x_h)};
                        break;
                    }
                }
                if (!vzdialeny) continue;
            }
            const std::optional<double> xa_r = realne_x(p, e.posuny, p.x(xa));
            const std::optional<double> xb_r = realne_x(p, e.posuny, p.x(xb));
            if (!xa_r || !xb_r || !(*xb_r - *xa_r >= 1.0)) continue;

            // r1 and r2 split the flat, so strip 2 in their direction is the window. The cells are
            // {column, row}: from the front {0, 2} is the near wall and {2, 2} the far one; from
            // above the near wall is the top row, {2, 2}, and the far one {2, 0}.
            const double r1 = base::py::round(u1, 2), r2 = base::py::round(u2, 2);
            const double htw = base::py::round(h - tw, 2), btw = base::py::round(b - tw, 2);
            std::vector<double> Z, Y;
            Bunka bl_b, bl_v;
            if (f_smer) {
                Z = {0.0, tw, r1, r2, htw, h};
                Y = {0.0, tw, btw, b};
                bl_b = {0, 2};
                bl_v = {2, 2};
            } else {
                Z = {0.0, tw, htw, h};
                Y = {0.0, tw, r1, r2, btw, b};
                const bool zhora = sm == QLatin1String("zhora");
                bl_b = zhora ? Bunka{2, 2} : Bunka{2, 0};
                bl_v = zhora ? Bunka{2, 0} : Bunka{2, 2};
            }
            if (!vzdialeny) {
                // The other views that show the walls there: the near wall's
                // window alone, or one in both walls, each wall drawn with
                // the window's ends across it; none: undecided (both cells).
                const auto [blizka, vzdialena] = steny_okna(pp, e, sm, *xa_r, *xb_r, realne_x, h, b, tw);
                // A window proved in both walls becomes two entries with one cell each, whereas
                // the undecided case stays one entry holding both cells.
                if (blizka && !vzdialena) {
                    pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{bl_b}, Z, Y});
                } else if (blizka && vzdialena) {
                    pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{bl_b}, Z, Y});
                    pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{bl_v}, Z, Y});
                } else {
                    pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{bl_b, bl_v}, Z, Y});
                }
                continue;
            }
            const std::optional<double> xva = realne_x(p, e.posuny, p.x(vzdialeny->first));
            const std::optional<double> xvb = realne_x(p, e.posuny, p.x(vzdialeny->second));
            // If the far window has no real place, the near one is not recorded either, so a pair
            // is never reported by half.
            if (!xva || !xvb) continue;
            pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{bl_b}, Z, Y});
            pridaj(VyrezStredu{*xva, *xvb, Bunky{bl_v}, Z, Y});
        }
        // A closed rectangle drawn hidden alone, no solid window at its
        // place: a window of the far wall, the near wall whole over it.
        for (const auto& [kl, xlist] : pary_skryte) {
            std::vector<double> xs = xlist;
            std::sort(xs.begin(), xs.end());
            xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
            if (xs.size() != 2 || !(xs[1] - xs[0] >= 0.2)) continue;
            const auto [ya, yb] = kl;
            if (std::any_of(pary.begin(), pary.end(), [&, ya = ya, yb = yb](const auto& g) {
                    return std::abs(g.first.first - ya) <= 0.02 && std::abs(g.first.second - yb) <= 0.02;
                }))
                continue;
            double u1 = p.y(ya), u2 = p.y(yb);
            if (sm == QLatin1String("zdola")) u1 = b - u1, u2 = b - u2;
            if (u1 > u2) std::swap(u1, u2);
            if (!(tw + 0.6 <= u1 && u2 <= W - tw - 0.6) || !(u2 - u1 >= 1.0)) continue;
            // The horizontal edges are sought among hidden lines this time, so a rectangle closed
            // partly by solid lines does not pass.
            if (!pokryte(ya, xs[0], xs[1], vod_skryte) || !pokryte(yb, xs[0], xs[1], vod_skryte)) continue;
            const std::optional<double> xa_r = realne_x(p, e.posuny, p.x(xs[0]));
            const std::optional<double> xb_r = realne_x(p, e.posuny, p.x(xs[1]));
            if (!xa_r || !xb_r || !(*xb_r - *xa_r >= 1.0)) continue;
            const double r1 = base::py::round(u1, 2), r2 = base::py::round(u2, 2);
            const double htw = base::py::round(h - tw, 2), btw = base::py::round(b - tw, 2);
            if (f_smer) {
                // The far wall is column 2 in the front view; seen from above it is the bottom
                // row, 0, and from below the top row, 2.
                pridaj(VyrezStredu{*xa_r, *xb_r, Bunky{{2, 2}}, {0.0, tw, r1, r2, htw, h}, {0.0, tw, btw, b}});
            } else {
                const bool zhora = sm == QLatin1String("zhora");
                pridaj(VyrezStredu{*xa_r,
                                   *xb_r,
                                   Bunky{zhora ? Bunka{2, 0} : Bunka{2, 2}},
                                   {0.0, tw, htw, h},
                                   {0.0, tw, r1, r2, btw, b}});
            }
        }
    }
    return out;
}

}  // namespace tekla::jakel_vyrezy
