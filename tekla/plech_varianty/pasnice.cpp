// Legs seen edge-on and their holes, the signature of a bent-plate reading,
// sections drawn turned and away from their leg view, face views drawn
// already unfolded.

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_varianty {

using drawing::diery::Ohyb;
using drawing::diery::OhybPlechu;
using drawing::diery::OhybRury;

namespace {

// Positions 0, 1, ... of the groups ordered by id (stable); none when a
// group has no id.
std::optional<std::vector<std::size_t>> poradie_id(const std::vector<Bolt>& bolty) {
    std::vector<std::size_t> p(bolty.size());
    std::iota(p.begin(), p.end(), std::size_t{0});
    // Ids are checked before the sort because its comparator dereferences them. Groups with equal
    // ids keep their drawn order.
    for (const Bolt& b : bolty)
        if (!b.id) return std::nullopt;
    std::stable_sort(p.begin(), p.end(), [&](std::size_t a, std::size_t b) { return *bolty[a].id < *bolty[b].id; });
    return p;
}

// The section group paired with each face-view group by the rank of ids.
std::optional<std::vector<std::size_t>> parovanie(const TPohlad& F, const TPohlad& S) {
    // Ids are not compared between the views, only their ranks. With face ids {7, 3} and section
    // ids {12, 20}, pF is {1, 0} and pS is {0, 1}, so par is {1, 0}: face group 0 pairs with
    // section group 1. The result is indexed by the face group.
    if (F.bolty.size() != S.bolty.size()) return std::nullopt;
    const auto pF = poradie_id(F.bolty);
    const auto pS = poradie_id(S.bolty);
    if (!pF || !pS) return std::nullopt;
    std::vector<std::size_t> par(F.bolty.size());
    for (std::size_t r = 0; r < pF->size(); ++r) par[(*pF)[r]] = (*pS)[r];
    return par;
}

bool ma_kruh_alebo_oblouk(const Bolt& b) { return !b.kruhy.empty() || !b.oblukyg.empty(); }

struct Rozsah {
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
};

// The box over both end points of the solid lines; none without one.
std::optional<Rozsah> rozsah_plnych(const TPohlad& v) {
    std::optional<Rozsah> r;
    for (const Ciara& g : v.segs) {
        // Other lines, such as bend or hole lines, must not widen the box, because callers compare
        // its size with the plate's dimensions.
        if (!tekla::zahlbenia::_plna(g.lt)) continue;
        const Rozsah s{std::min(g.x1, g.x2), std::max(g.x1, g.x2), std::min(g.y1, g.y2), std::max(g.y1, g.y2)};
        if (!r) {
            r = s;
        } else {
            r->x0 = std::min(r->x0, s.x0);
            r->x1 = std::max(r->x1, s.x1);
            r->y0 = std::min(r->y0, s.y0);
            r->y1 = std::max(r->y1, s.y1);
        }
    }
    return r;
}

// Lexicographic order for the signature rows. Testing both directions lets a tie pass on to the
// next number, and NaN gets a place in the order; a plain < would break what std::sort requires of
// its comparator.
template <std::size_t N>
bool menej_n(const std::array<double, N>& a, const std::array<double, N>& b) {
    for (std::size_t i = 0; i < N; ++i) {
        if (base::py::nan_last_less(a[i], b[i])) return true;
        if (base::py::nan_last_less(b[i], a[i])) return false;
    }
    return false;
}

double plech_varianty_pasnice_r2(double x) { return base::py::round(x, 2); }

// A scale of zero counts as missing, since callers divide by the scale or multiply lengths with
// it.
bool plech_varianty_pasnice_ma_mierku(std::optional<double> s) { return s && *s != 0.0; }

}  // namespace

// Reads holes seen edge-on in the band lo..hi from lines drawn across it. A line from edge to edge
// is a hole edge, one overshooting both sides is an axis, and a line of another kind makes the
// answer none. The result gives each hole's position along the band and its half width; no holes
// at all is also none.
std::optional<std::vector<DieraVPase>> _diery_v_pase(const std::vector<Usecka>& ciary, double lo, double hi) {
    constexpr double tol = 0.03;
    std::vector<double> osi, hrany;
    for (const Usecka& c : ciary) {
        // The permitted lean grows with the line's height: 10 units high may lean 0.201. Written
        // as a negated <=, the test also turns away NaN coordinates.
        if (!(std::abs(c.x1 - c.x2) <= 0.02 * std::abs(c.y1 - c.y2) + 0.001)) return std::nullopt;
        const double a = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
        const double x = (c.x1 + c.x2) / 2.0;
        if (std::abs(a - lo) <= tol && std::abs(b - hi) <= tol)
            hrany.push_back(x);
        else if (a < lo - tol && b > hi + tol)
            osi.push_back(x);
        else
            return std::nullopt;
    }
    std::vector<DieraVPase> out;
    // Without overshooting axes, the middle line of a hole is as long as its edges. Lines are then
    // taken three at a time in drawn order, so a hole's three lines must follow each other: 14,
    // 10, 12 sorts to 10, 12, 14 and gives position 12, half width 2.
    if (osi.empty() && !hrany.empty() && hrany.size() % 3 == 0) {
        for (std::size_t i = 0; i < hrany.size(); i += 3) {
            std::array<double, 3> t{hrany[i], hrany[i + 1], hrany[i + 2]};
            std::sort(t.begin(), t.end(), base::py::nan_last_less);
            if (!(std::abs((t[1] - t[0]) - (t[2] - t[1])) <= tol)) return std::nullopt;
            out.push_back({t[1], (t[2] - t[0]) / 2.0});
        }
        return out;
    }
    for (double x : osi) {
        std::optional<std::pair<std::size_t, std::size_t>> best;
        double sirka = 0.0;
        // The narrowest pair of edges centred on the axis wins. For an axis at 12 and edges 9, 10,
        // 14, 15, the pair 10 and 14 is taken with half width 2; 9 and 15 are left for another
        // axis on the same spot.
        for (std::size_t i = 0; i < hrany.size(); ++i)
            for (std::size_t j = 0; j < hrany.size(); ++j) {
                if (!(hrany[i] < x && x < hrany[j])) continue;
                if (!(std::abs((hrany[i] + hrany[j]) / 2.0 - x) <= tol)) continue;
                const double w = hrany[j] - hrany[i];
                if (!best || w < sirka) {
                    best = std::pair{i, j};
                    sirka = w;
                }
            }
        if (!best) return std::nullopt;
        out.push_back({x, sirka / 2.0});
        const auto [i, j] = *best;
        // The higher index goes first, otherwise erasing the lower one would shift it. Used edges
        // are removed so that no two holes share one.
        hrany.erase(hrany.begin() + std::ptrdiff_t(std::max(i, j)));
        hrany.erase(hrany.begin() + std::ptrdiff_t(std::min(i, j)));
    }
    // An edge that no axis claimed means the lines were not fully understood, so the whole group
    // is given up rather than returned in part.
    if (out.empty() || !hrany.empty()) return std::nullopt;
    return out;
}

// Finds which whole leg a face-view hole group belongs to by looking at its paired group in the
// section, then reads the holes through that leg's thickness. The leg can be known while its holes
// are none, so callers have to check both.
std::optional<RamenoSkupiny> _rameno_skupiny(const TPohlad& F, const TPohlad& S, std::size_t bb,
                                             const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t_k) {
    const auto par = parovanie(F, S);
    if (!par || bb >= F.bolty.size()) return std::nullopt;
    const Bolt& sb = S.bolty[(*par)[bb]];
    std::vector<std::size_t> ram;
    for (const Usecka& c : sb.ciary)
        for (std::size_t k = 0; k < cele_x.size(); ++k) {
            const tekla::plech_konce::CeleRameno& rm = cele_x[k];
            if (!(rm.lo - 0.05 <= std::min(c.y1, c.y2) && std::max(c.y1, c.y2) <= rm.hi + 0.05)) continue;
            // A line counts for a leg when both its ends stay near the leg's x, or when it is
            // horizontal and crosses that x, as a hole axis does. Its y range must also lie within
            // the leg, give or take 0.05.
            const bool v_pase = std::abs(c.x1 - rm.ux) <= t_k + 0.05 && std::abs(c.x2 - rm.ux) <= t_k + 0.05;
            const bool cez_os = std::abs(c.y1 - c.y2) < 0.001 && std::min(c.x1, c.x2) <= rm.ux &&
                                rm.ux <= std::max(c.x1, c.x2);
            if ((v_pase || cez_os) && std::find(ram.begin(), ram.end(), k) == ram.end()) ram.push_back(k);
        }
    // Lines touching two legs leave the group undecided, and a circle or arc means the section
    // does not show these holes edge-on.
    if (ram.size() != 1 || ma_kruh_alebo_oblouk(sb)) return std::nullopt;
    const std::size_t k = ram.front();
    std::vector<Usecka> vymenene;
    vymenene.reserve(sb.ciary.size());
    // The leg stands upright here, so its hole lines run horizontally. Swapping x and y turns them
    // into the vertical lines that _diery_v_pase expects, with the band being the thickness around
    // ux; the returned position is then the section's y.
    for (const Usecka& c : sb.ciary) vymenene.push_back({c.y1, c.x1, c.y2, c.x2});
    const double ux = cele_x[k].ux;
    return RamenoSkupiny{k, _diery_v_pase(vymenene, ux - t_k / 2.0, ux + t_k / 2.0)};
}

std::vector<TriedaPolohy> _roz(const std::vector<std::pair<double, double>>& zoz, double k) {
    std::vector<TriedaPolohy> g;
    for (const auto& q : zoz) {
        const auto blizko = [&](const TriedaPolohy& t) { return std::abs(q.first - t.rep.first) <= k; };
        auto it = std::find_if(g.begin(), g.end(), blizko);
        if (it == g.end()) {
            g.push_back({q, 0});
            // push_back may reallocate, so the iterator is taken anew. The class starts at 0
            // because the shared increment below counts its first member too.
            it = g.end() - 1;
        }
        ++it->pocet;
    }
    return g;
}

// Joins two edge-on readings of the same holes. The face view gives the position along the part,
// the section gives the position along the leg, which is carried over to the developed width. In
// an output hole, x stays in drawn units of F, while the developed position and both sizes are
// multiplied by sS.
DieryZHrany _diery_z_hrany(const TPohlad& F, const TPohlad& S, const std::vector<std::size_t>& z_hrany,
                           const std::vector<PasRamena>& pasy, double sS) {
    // A refusal returns a fresh result, so holes read from earlier groups are dropped along with
    // it.
    const auto chyba = [](const char* t) { return DieryZHrany{{}, {}, QString::fromUtf8(t)}; };
    const auto par = parovanie(F, S);
    if (!par) return chyba("skupiny dier v pohľade a v reze sa nedajú spárovať");
    DieryZHrany vysl;
    for (std::size_t i = 0; i < F.bolty.size(); ++i) {
        if (std::find(z_hrany.begin(), z_hrany.end(), i) == z_hrany.end()) continue;
        const Bolt& bb = F.bolty[i];
        const Bolt& sb = S.bolty[(*par)[i]];
        if (ma_kruh_alebo_oblouk(bb) || ma_kruh_alebo_oblouk(sb))
            return chyba("diera v ramene videnom z hrany nakreslená kružnicou");
        std::optional<std::vector<DieraVPase>> dF, dS;
        const tekla::plech_konce::RamenoProfilu* rm = nullptr;
        for (const PasRamena& p : pasy) {
            // The first band that explains the face-view lines decides the leg. The section is
            // read against that same band only; if it fails there, the later bands are not tried.
            dF = _diery_v_pase(bb.ciary, p.lo, p.hi);
            if (!dF) continue;
            dS = _diery_v_pase(sb.ciary, p.lo, p.hi);
            rm = &p.rm;
            break;
        }
        if (!dF) return chyba("diera mimo pásu ramena videného z hrany");
        if (!dS || dS->size() != dF->size()) return chyba("diera v ramene videnom z hrany — rez ju neukazuje rovnako");
        const double xa = rm->od.u, xb = rm->do_.u;
        const double d0 = rm->dev_od, d1 = rm->dev_do;
        std::vector<std::pair<double, double>> nap, xs;
        for (const DieraVPase& d : *dS) {
            // Linear interpolation along the straight leg. With xa = 100, xb = 110, developed 20
            // to 30 and a hole at 104, poz is 0.4 and the developed position 24, times sS. A leg
            // running backwards works too, and one with xa equal to xb gives infinity or NaN,
            // which the negated test refuses.
            const double poz = (d.poz - xa) / (xb - xa);
            if (!(poz >= -0.001 && poz <= 1.001)) return chyba("diera v ramene videnom z hrany mimo rovnej časti ramena");
            nap.emplace_back((d0 + poz * (d1 - d0)) * sS, 2.0 * d.pol * sS);
        }
        for (const DieraVPase& d : *dF) xs.emplace_back(d.poz, 2.0 * d.pol * sS);
        // The tolerances differ because xs is still in drawn units while nap has already been
        // multiplied by sS.
        const auto gA = _roz(xs, 0.05);
        const auto gD = _roz(nap, 0.25);
        const auto kazda = [](const std::vector<TriedaPolohy>& g, int n) {
            return std::all_of(g.begin(), g.end(), [n](const TriedaPolohy& t) { return t.pocet == n; });
        };
        // Neither view alone tells which position along the part goes with which position across.
        // With a single row across, each x is its own hole at that height, and the size across
        // comes from the row's first member.
        if (gD.size() == 1) {
            const auto [c, s] = gD.front().rep;
            for (const auto& [x, a] : xs) vysl.out.push_back({x, c, a, s});
        } else if (gA.size() == 1) {
            const auto [x, a] = gA.front().rep;
            // This is a full grid: 2 positions along and 3 across need 6 holes, with 3 in each
            // class along and 2 in each class across. Every combination is then one hole.
            for (const auto& [c, s] : nap) vysl.out.push_back({x, c, a, s});
        } else if (kazda(gA, int(gD.size())) && kazda(gD, int(gA.size())) && gA.size() * gD.size() == xs.size()) {
            for (const auto& ta : gA)
                for (const auto& td : gD) vysl.out.push_back({ta.rep.first, td.rep.first, ta.rep.second, td.rep.second});
        } else if (kazda(gA, 1) && kazda(gD, 1)) {
            for (std::size_t k = 0; k < xs.size(); ++k)
                vysl.out.push_back({xs[k].first, nap[k].first, xs[k].second, nap[k].second});
        } else {
            return chyba("rozmiestnenie dier v ramene videnom z hrany nejednoznačné");
        }
        const std::size_t j = (*par)[i];
        // Section groups already used are kept sorted and without duplicates.
        if (std::find(vysl.pouz.begin(), vysl.pouz.end(), j) == vysl.pouz.end())
            vysl.pouz.insert(std::upper_bound(vysl.pouz.begin(), vysl.pouz.end(), j), j);
    }
    return vysl;
}

// Reduces a reading to rounded numbers so that trials with the section placed differently can be
// compared. Drawing order is sorted away for lines, circles and arcs, but the order of bends
// counts. `nove` must not be empty, and only its first view is taken.
PodpisOhybu _podpis_ohybu(const Vysledok& r, const Pohlady& nove) {
    PodpisOhybu p;
    p.h = plech_varianty_pasnice_r2(r.h);
    p.dlzka = plech_varianty_pasnice_r2(r.dlzka);
    for (const Ohyb& o : r.ka) {
        if (const auto* t = std::get_if<OhybRury>(&o)) {
            std::vector<double> row{plech_varianty_pasnice_r2(t->x), plech_varianty_pasnice_r2(t->uhol)};
            // The radius is added only when present, so a bend without one differs from a bend
            // with radius 0.
            if (t->R) row.push_back(plech_varianty_pasnice_r2(*t->R));
            p.ka.push_back(std::move(row));
        } else {
            const auto& q = std::get<OhybPlechu>(o);
            p.ka.push_back({plech_varianty_pasnice_r2(q.x1), plech_varianty_pasnice_r2(q.y1), plech_varianty_pasnice_r2(q.x2), plech_varianty_pasnice_r2(q.y2), plech_varianty_pasnice_r2(q.uhol), plech_varianty_pasnice_r2(q.R)});
        }
    }
    const TPohlad& w = *nove.front();
    for (const Ciara& g : w.segs)
        if (tekla::zahlbenia::_plna(g.lt))
            p.segs.push_back({plech_varianty_pasnice_r2(g.x1), plech_varianty_pasnice_r2(g.y1),
                              plech_varianty_pasnice_r2(g.x2), plech_varianty_pasnice_r2(g.y2)});
    for (const Bolt& b : w.bolty) {
        for (const Kruh& k : b.kruhy) p.kruhy.push_back({plech_varianty_pasnice_r2(k.cx), plech_varianty_pasnice_r2(k.cy), plech_varianty_pasnice_r2(k.r)});
        for (const KruhG& k : b.oblukyg) p.obluky.push_back({plech_varianty_pasnice_r2(k.cx), plech_varianty_pasnice_r2(k.cy), plech_varianty_pasnice_r2(k.r)});
    }
    std::sort(p.segs.begin(), p.segs.end(), menej_n<4>);
    std::sort(p.kruhy.begin(), p.kruhy.end(), menej_n<3>);
    std::sort(p.obluky.begin(), p.obluky.end(), menej_n<3>);
    return p;
}

// Tries the section against each other view as the leg view, turned, rescaled and set to its left
// or right, and lets the ordinary bent-plate reader judge each placement on copies. The record
// changes only once the successful trials agree. None means that no trial either succeeded or left
// a message worth passing on.
std::optional<Pohlady> _ohyb_neosadeny(Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                       std::size_t i_s, double sS, const SluzbyNeosadeneho& sl) {
    struct Uspech {
        PodpisOhybu podpis;
        Pohlady vs2;
        double vyska_mm = 0.0;
    };
    std::vector<Uspech> uspesne;
    QStringList chyby;
    const TPohladPtr S = vs.at(i_s);
    for (std::size_t j = 0; j < vs.size(); ++j) {
        const TPohladPtr& F = vs[j];
        if (j == i_s) continue;
        const auto fr = rozsah_plnych(*F);
        if (!fr) continue;
        std::optional<double> sF = tekla::zlomy::_mierka_pohladu(*F, mierka, {r.h, r.b});
        if (!plech_varianty_pasnice_ma_mierku(sF)) sF = mierka;
        if (!plech_varianty_pasnice_ma_mierku(sF)) continue;
        // Brings the section into the view's drawn units: a section at scale 10 beside a view at
        // scale 5 is drawn twice as large.
        const double f_mierka = sS / *sF;
        if (fr->x1 - fr->x0 < (fr->y1 - fr->y0) - 0.06) continue;
        TPohladPtr Sk = S;
        for (int k = 0; k < 4; ++k) {
            // Turns add up on the unscaled section, and scaling is applied to a separate result
            // afterwards, so the factor is never applied twice.
            if (k > 0) Sk = tekla::zlomy::_otoc_pohlad(*Sk);
            TPohladPtr Skm = Sk;
            if (std::abs(f_mierka - 1.0) > 1e-9) Skm = tekla::zlomy::_skaluj_pohlad(*Sk, f_mierka);
            const auto kr = rozsah_plnych(*Skm);
            // The leg has to be equally high in both views, so this turn is dropped when the
            // heights differ by more than 0.06.
            if (!kr || std::abs((kr->y1 - kr->y0) - (fr->y1 - fr->y0)) > 0.06) continue;
            const double t = r.b / *sF;
            std::vector<char> strany{'L', 'R'};
            // The section's own legs can settle the side. Upright legs are seen whole in the view
            // and level ones edge-on; if the edge-on legs all lie above the whole ones only the
            // right side is tried, if all below only the left. Mixed or missing legs leave both
            // sides open.
            if (sl.ramena_rezu) {
                if (const auto ram = sl.ramena_rezu(*Skm, t); ram && !ram->empty()) {
                    std::vector<double> y_cele, y_hrany;
                    for (const tekla::plech_konce::RamenoProfilu& rm : *ram) {
                        const double xa = rm.od.u, ya = rm.od.y, xb = rm.do_.u, yb = rm.do_.y;
                        if (std::abs(yb - ya) > 1e-6 && std::abs(xb - xa) <= 0.02 * std::abs(yb - ya) + 0.001)
                            y_cele.push_back((ya + yb) / 2.0);
                        else if (std::abs(xb - xa) > 1e-6 && std::abs(yb - ya) <= 0.02 * std::abs(xb - xa) + 0.001)
                            y_hrany.push_back((ya + yb) / 2.0);
                    }
                    if (!y_cele.empty() && !y_hrany.empty()) {
                        const auto [hmin, hmax] = std::minmax_element(y_hrany.begin(), y_hrany.end());
                        const auto [cmin, cmax] = std::minmax_element(y_cele.begin(), y_cele.end());
                        if (*hmin > *cmax)
                            strany = {'R'};
                        else if (*hmax < *cmin)
                            strany = {'L'};
                    }
                }
            }
            for (char strana : strany) {
                // Leaves a gap of 5 units and lines up the bottoms. On the left, with the view
                // starting at 100 and the section ending at 40, dx is 55 and the section ends at
                // 95.
                const double dx = strana == 'L' ? fr->x0 - 5.0 - kr->x1 : fr->x1 + 5.0 - kr->x0;
                const double dy = fr->y0 - kr->y0;
                TPohladPtr S2 = tekla::zlomy::_posun_pohlad(*Skm, dx, dy);
                // The section is now in the view's units, so it must carry the view's scale and no
                // longer its own.
                S2->mierka_pevna = *sF;
                Pohlady vs2 = vs;
                // Only the section is replaced and its index stays the same; the other views are
                // shared with the caller's list.
                for (auto& v : vs2)
                    if (v == S) v = S2;
                // The trial works on a copy of the record, so a failed placement leaves nothing
                // behind. Messages past index n are the ones this trial added.
                Vysledok r2_ = r;
                const auto n = r2_.kontrola.size();
                std::optional<Pohlady> vysl;
                try {
                    vysl = sl.ohyb_plechu(r2_, vs2, mierka, 2, true);
                } catch (const std::exception&) {
                    continue;
                }
                // A reading that returned views but also added a message counts as failed.
                if (vysl && !vysl->empty() && r2_.kontrola.size() == n) {
                    uspesne.push_back({_podpis_ohybu(r2_, *vysl), std::move(vs2), (fr->y1 - fr->y0) * *sF});
                } else {
                    for (auto i = n; i < r2_.kontrola.size(); ++i)
                        if (!r2_.kontrola[i].contains(QStringLiteral("zarovnaný s rezom sa nenašiel")))
                            chyby.push_back(r2_.kontrola[i]);
                }
            }
        }
    }
    if (uspesne.empty() && chyby.empty()) return std::nullopt;
    if (uspesne.empty()) {
        // The most frequent message; on a tie the one met first.
        qsizetype naj = 0;
        int naj_pocet = 0;
        for (qsizetype i = 0; i < chyby.size(); ++i) {
            if (chyby.indexOf(chyby[i]) != i) continue;
            const int c = int(chyby.count(chyby[i]));
            if (c > naj_pocet) {
                naj = i;
                naj_pocet = c;
            }
        }
        r.kontrola.push_back(chyby[naj]);
        return Pohlady{};
    }
    // Several placements may succeed, for example on both sides, as long as they describe the same
    // part. One differing signature refuses the plate, because nothing here could choose between
    // them.
    for (const Uspech& u : uspesne)
        if (!(u.podpis == uspesne.front().podpis)) {
            r.kontrola.push_back(NEOSADENY_NEJEDNOZNACNY);
            return Pohlady{};
        }
    const Uspech& prijaty = uspesne.front();
    r.info.push_back(QStringLiteral("ohýbaný plech: rez ") + S->vid +
                     QStringLiteral(" je otočený a mimo pohľadu na rameno — zarovnaný podľa rozmeru ") +
                     base::py::qfmt_g(prijaty.vyska_mm));
    // The trials wrote to copies, so the accepted placement is read once more into the real
    // record.
    return sl.ohyb_plechu(r, prijaty.vs2, mierka, 2, true);
}

// Recognises a face view that already shows the plate developed, so outline and holes come
// straight from it and only the bend comes from the section. The returns of none all come before
// the first write to the record, which keeps it untouched.
std::optional<Pohlady> _ohyb_rozvinuty_pohlad(Vysledok& r, const Pohlady& vs, std::size_t i_s, double sS,
                                              const ProfilOhybov& pr,
                                              const std::vector<tekla::plech_konce::RamenoProfilu>& ramena, double W,
                                              const std::vector<std::optional<double>>& mierky,
                                              std::optional<double> mierka) {
    struct Kandidat {
        std::size_t j = 0;
        double o0 = 0.0, o1 = 0.0;
        bool otocit = false;
    };
    std::vector<Kandidat> kand;
    for (std::size_t j = 0; j < vs.size(); ++j) {
        if (j == i_s) continue;
        const TPohlad& tv = *vs[j];
        std::optional<double> s_ = j < mierky.size() ? mierky[j] : std::nullopt;
        if (!plech_varianty_pasnice_ma_mierku(s_)) s_ = mierka;
        const auto rz = rozsah_plnych(tv);
        // The scales must be equal because bend positions from the section are later compared with
        // the view's lines in drawn units, without conversion.
        if (!rz || !plech_varianty_pasnice_ma_mierku(s_) || std::abs(*s_ - sS) > 0.000001) continue;
        const double wx = (rz->x1 - rz->x0) * sS, wy = (rz->y1 - rz->y0) * sS;
        // The developed width may run up the view or along it. With W = 200 and sS = 10, a height
        // of 20.05 measures 200.5 and fits within 0.6. o0 and o1 keep the drawn range of the
        // developed direction; if both ways fit, the upright one is taken.
        if (std::abs(wy - W) <= 0.6 && std::abs(wx - r.dlzka) <= 1.0)
            kand.push_back({j, rz->y0, rz->y1, false});
        else if (std::abs(wx - W) <= 0.6 && std::abs(wy - r.dlzka) <= 1.0)
            kand.push_back({j, rz->x0, rz->x1, true});
    }
    if (kand.size() != 1 || pr.poloha.empty()) return std::nullopt;
    const Kandidat& c = kand.front();
    const TPohlad& tv = *vs[c.j];

    std::vector<double> bx;
    for (const Ciara& g : tv.segs) {
        if (tekla::zahlbenia::_plna(g.lt) || _os(g.lt)) continue;
        const bool pozdlz = c.otocit ? std::abs(g.x1 - g.x2) < 0.001 : std::abs(g.y1 - g.y2) < 0.001;
        const double dl = (c.otocit ? std::abs(g.y2 - g.y1) : std::abs(g.x2 - g.x1)) * sS;
        // Bend lines run along the part's length and measure over 3 after scaling, which leaves
        // out short dashes.
        if (pozdlz && dl > 3.0) bx.push_back(c.otocit ? g.x1 : g.y1);
    }
    const auto sedi = [&](auto poloha_k) {
        return std::all_of(pr.poloha.begin(), pr.poloha.end(), [&](double p) {
            const double ciel = poloha_k(p);
            return std::any_of(bx.begin(), bx.end(), [&](double b) { return std::abs(b - ciel) <= 0.15; });
        });
    };
    // The profile's first end may lie at either edge of the view. In a view from 0 to 20 with a
    // bend at 8, a line at 8 fits the start and one at 12 the end. A bend in the middle fits both,
    // so the end stays unknown and the answer is none.
    const bool zac = sedi([&](double p) { return c.o0 + p; });
    const bool kon = sedi([&](double p) { return c.o1 - p; });
    if (zac == kon) return std::nullopt;
    if (pr.ohyby.size() != 1) return std::nullopt;
    const OhybProfilu& o = pr.ohyby.front();

    const auto rS = rozsah_plnych(*vs.at(i_s));
    const auto rF = rozsah_plnych(tv);
    if (!rS || !rF) return std::nullopt;
    // The larger offset between the two box centres tells on which side of the section the view
    // lies; a tie goes to x.
    const double dxF = (rF->x0 + rF->x1) / 2.0 - (rS->x0 + rS->x1) / 2.0;
    const double dyF = (rF->y0 + rF->y1) / 2.0 - (rS->y0 + rS->y1) / 2.0;
    const int os_ = std::abs(dxF) >= std::abs(dyF) ? 0 : 1;
    const bool kam = os_ == 0 ? dxF > 0 : dyF > 0;
    std::vector<std::size_t> osove;
    for (std::size_t i = 0; i < ramena.size(); ++i) {
        const double du = ramena[i].do_.u - ramena[i].od.u, dy = ramena[i].do_.y - ramena[i].od.y;
        const double pozdlz = os_ == 0 ? du : dy, kolmo = os_ == 0 ? dy : du;
        // The leg must run clearly along the direction towards the view: 10 along and 3 across
        // passes, 10 and 4 does not. Exactly one such leg is needed to decide the turn of the
        // bend.
        if (std::abs(pozdlz) > 3.0 * std::abs(kolmo) + 0.001) osove.push_back(i);
    }
    if (osove.size() != 1) return std::nullopt;
    const std::size_t k_r = osove.front();
    // The free end is the start of the first leg and the far end of a later one, which relies on
    // the legs being in profile order.
    const tekla::plech_konce::BodProfilu kraj = k_r == 0 ? ramena[k_r].od : ramena[k_r].do_;
    const tekla::plech_konce::BodProfilu ohyb_bod = k_r == 0 ? ramena[k_r].do_ : ramena[k_r].od;
    const double smer = os_ == 0 ? kraj.u - ohyb_bod.u : kraj.y - ohyb_bod.y;
    // A leg whose free end points towards the view gets the negative angle, one pointing away the
    // positive.
    const bool k_pohladu = (smer > 0) == kam;
    const double uhol = k_pohladu ? -o.uhol : o.uhol;

    // Work goes on in a turned view or a copy, so the caller's view keeps its own scale and lines.
    TPohladPtr w = c.otocit ? tekla::zlomy::_otoc_pohlad(tv) : std::make_shared<TPohlad>(tv);
    w->mierka_pevna = sS;
    std::vector<Ohyb> ka;
    for (double p : pr.poloha) {
        // Turning the view reverses the developed direction, so the end to measure from flips with
        // it. For p = 8, sS = 10 and W = 200 counted from the start, an upright view gives y = 80
        // and a turned one 120.
        const double od_spodku = zac != c.otocit ? p * sS : W - p * sS;
        const double y = plech_varianty_pasnice_r2(od_spodku);
        ka.push_back(OhybPlechu{0.0, y, r.dlzka, y, plech_varianty_pasnice_r2(uhol), o.ostry ? 0.0 : plech_varianty_pasnice_r2(o.r_in * sS)});
    }
    r.ka = std::move(ka);
    r.h = plech_varianty_pasnice_r2(W);
    // The view draws the developed plate at true size: the written part is
    // held against it whole, one band over its height.
    if (const auto rw = rozsah_plnych(*w)) {
        RozvinKresby rk;
        rk.kresba = std::make_shared<TPohlad>(*w);
        rk.pasy = {{rw->y0, rw->y1, rw->y0, rw->y1}};
        w->rozvin = std::move(rk);
    }
    r.info.push_back(QStringLiteral("ohýbaný plech: pohľad na plochu je rozvinutý (šírka ") + base::py::qfmt_f(W, 2) +
                     QStringLiteral(") — obrys a diery priamo z neho, ohyby z rezu"));
    return Pohlady{w};
}

}  // namespace tekla::plech_varianty
