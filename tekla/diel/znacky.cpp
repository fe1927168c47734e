/*
 * Builds the list of positions along the part where side views show flange holes, keyed "o" and
 * "u", for the later hole phases. Positions come from `rx`, which maps a view's x through that
 * view's segment shifts, so gaps in the shifts are filled from aligned views before marks are
 * read. Marks are then sorted by the edge band they lie in, and on code M a bolt axis may move
 * them to the opposite wall. Last, marks at line ends of "p" views are filtered out and the
 * per-part collections emptied. All steps communicate through `Stav` alone.
 */
#include "tekla/diel/znacky.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"

namespace tekla::diel {

using namespace detail;

// Views are completed in place and in order, so a view filled earlier can pass its borrowed shifts
// on to a later one.
void posuny_zo_zarovnanych(Stav& st) {
    for (std::size_t n = 0; n < st.pp.size(); ++n) {
        if (st.pp[n].posuny.empty() || _all_shifts_known(st.pp[n].posuny)) continue;
        for (std::size_t j = 0; j < st.pp.size(); ++j) {
            auto& e = st.pp[n];
            const auto& e2 = st.pp[j];
            if (&*e2.p == &*e.p || e2.posuny.empty() || !zarovnane(st, *e.p, *e2.p)) continue;
            Posuny nove = e.posuny;
            // Only gaps are filled; a known shift is never overwritten, and a shorter source
            // leaves the tail unknown. Shifts {0, none, none} with a source {0, 12} become {0, 12,
            // none}, and the search goes on to the next aligned view.
            for (std::size_t i = 0; i < nove.size(); ++i)
                if (!nove[i]) nove[i] = i < e2.posuny.size() ? e2.posuny[i] : std::nullopt;
            if (nove != e.posuny) {
                e.posuny = std::move(nove);
                // The model still maps x by the old shifts until it is told the new ones, so this
                // goes with each change.
                e.model->nastav_x(e.posuny, st.r->dlzka, st.desatinne.has_value());
                st.r->info.push_back(pohlad_txt(e.tv->vid) + USEKY_PREVZATE + u" "_s + e2.tv->vid);
            }
            if (_all_shifts_known(e.posuny)) break;
        }
    }
}

void znacky_pasnic(Stav& st) {
    st.znacky.clear();
    // Both keys are created even when no mark follows, so the lists can be looked up and swapped
    // between walls later.
    st.znacky[u"o"_s];
    st.znacky[u"u"_s];
    st.useky_bez_koty.clear();
    st.znacky_ramena.clear();
    const QString& code = st.code;
    const double tf = st.tf_t;
    // An angle: the edges of the other leg's holes, across its thickness at
    // the heel of the front view of leg v.
    if (code == u"L"_s)
        for (auto& e : st.pp) {
            if (e.plocha != u"v"_s) continue;
            const Pohlad11& p = *e.p;
            const bool pata_hore = e.ref == u"hore"_s;
            for (const Pohlad11::Znacka& z : p.znacky) {
                // The whole mark must lie in the thickness band, with 1.0 of tolerance each way:
                // at height 200 and `tf` 10 the upper band runs from 189 to 201.
                const bool pri_pate = pata_hore ? z.ya >= p.vyska - tf - 1.0 && z.yb <= p.vyska + 1.0
                                                : z.ya >= -1.0 && z.yb <= tf + 1.0;
                if (!pri_pate) continue;
                // A mark that `rx` cannot place is dropped here, while the flange marks below keep
                // a record of it.
                if (const std::optional<double> xr = rx(st, p, e.posuny, z.x)) st.znacky_ramena.push_back(*xr);
            }
        }
    for (auto& e : st.pp) {
        if (!(e.plocha == u"v"_s || e.plocha == u"f"_s)) continue;
        if (!(code == u"I"_s || code == u"U"_s || code == u"M"_s || code == u"T"_s)) continue;
        const Pohlad11& p = *e.p;
        const TPohlad& tv = *e.tv;
        // A tee's one flange lies at the edge its stem's y does not run from.
        const bool t_dole = code == u"T"_s && e.ref == u"hore"_s;
        for (const Pohlad11::Znacka& z : p.znacky) {
            const std::optional<double> xr = rx(st, p, e.posuny, z.x);
            const bool pri_hornej = z.ya >= p.vyska - tf - 1.0 && z.yb <= p.vyska + 1.0;
            const bool pri_dolnej = z.ya >= -1.0 && z.yb <= tf + 1.0;
            const bool horna = code == u"T"_s ? (t_dole ? pri_dolnej : pri_hornej) : pri_hornej;
            // The upper band wins when a mark fits both, so a mark is never counted twice. A T has
            // one flange, filed under "o" whichever edge it lies at.
            const bool dolna = code != u"T"_s && !horna && pri_dolnej;
            if (!xr) {
                // The key is view, segment and flange, so several marks in one undimensioned
                // segment leave one entry, the last one's.
                if (horna || dolna)
                    st.useky_bez_koty.insert_or_assign(
                        Stav::UsekBezKoty{&p, p.usek(z.x), horna ? u"o"_s : u"u"_s},
                        Stav::MiestoBezKoty{rozsah_bk(st, p, e.posuny, z.x), kde_bk(st, p, e.posuny, z.x)});
                continue;
            }
            if (horna) st.znacky[u"o"_s].push_back(*xr);
            else if (dolna) st.znacky[u"u"_s].push_back(*xr);
        }
        if (!(code == u"M"_s && tf != 0.0)) continue;
        for (const Bolt& bb : tv.bolty) {
            std::vector<const Usecka*> zv;
            for (const Usecka& c : bb.ciary)
                if (std::fabs(c.x1 - c.x2) < 0.02) zv.push_back(&c);
            std::vector<const Usecka*> osi;
            // An axis must be longer than the view is high by over 0.5, so its two overhangs add
            // up to more than 0.5 and at least one is positive.
            for (const Usecka* c : zv)
                if (std::fabs(c->y1 - c->y2) > (p.Y1 - p.Y0) + 0.5) osi.push_back(c);
            for (const Usecka* l : osi) {
                std::vector<QString> steny;
                for (const Usecka* q : zv) {
                    // Hole edges are lines whose length, scaled by `p.s`, matches the wall within
                    // 0.75: a 0.8 line at scale 10 fits a wall of 8.
                    if (!(std::fabs(std::fabs(q->y1 - q->y2) * p.s - tf) <= 0.75)) continue;
                    const Usecka* najblizsia = nullptr;
                    for (const Usecka* o : osi)
                        if (!najblizsia || std::fabs(q->x1 - o->x1) < std::fabs(q->x1 - najblizsia->x1)) najblizsia = o;
                    // Each edge line counts for its nearest axis only, so neighbouring bolts do
                    // not claim each other's holes.
                    if (najblizsia != l) continue;
                    const bool hore = std::fabs(std::max(q->y1, q->y2) - p.Y1) < 0.05;
                    const bool dole = std::fabs(std::min(q->y1, q->y2) - p.Y0) < 0.05;
                    if (!hore && !dole) continue;
                    const QString w = hore ? u"hornej"_s : u"dolnej"_s;
                    if (std::find(steny.begin(), steny.end(), w) == steny.end()) steny.push_back(w);
                }
                const double pr_h = std::max(l->y1, l->y2) - p.Y1;
                const double pr_d = p.Y0 - std::min(l->y1, l->y2);
                const QString presah = pr_h > pr_d ? u"hornej"_s : u"dolnej"_s;
                // There is a conflict only when the edges sit in exactly one wall and the axis
                // reaches farther past the other.
                if (!(steny.size() == 1 && presah != steny[0])) continue;
                const QString& stena = steny[0];
                const std::optional<double> xr = rx(st, p, e.posuny, p.x(l->x1));
                const QString zaciatok = presah.left(presah.size() - 2) + u"ú stenu, hrany diery sú "_s;
                // The axis decides only if its longer overhang clearly dominates. With a shorter
                // one of 0.3 the limit is 3 · 0.3 + 0.2 = 1.1, so 1.2 moves the marks and 1.0 asks
                // for a manual check. A negative overhang counts as 0, and an axis without a real
                // position also goes to the manual check.
                if (xr && std::max(pr_h, pr_d) >= 3.0 * std::max(std::min(pr_h, pr_d), 0.0) + 0.2) {
                    const QString f_z = stena == u"hornej"_s ? u"o"_s : u"u"_s;
                    const QString f_na = stena == u"hornej"_s ? u"u"_s : u"o"_s;
                    std::vector<double> pres, zostava;
                    // Marks within 25 of the axis change wall and the rest stay. The list spans
                    // all views handled so far, so marks from earlier views can move too.
                    for (double x : st.znacky[f_z]) (std::fabs(x - *xr) <= 25.0 ? pres : zostava).push_back(x);
                    st.znacky[f_z] = std::move(zostava);
                    auto& na = st.znacky[f_na];
                    na.insert(na.end(), pres.begin(), pres.end());
                    st.r->info.push_back(pohlad_txt(tv.vid) + u"x="_s + repr(base::py::round(*xr, 1)) +
                                        u": os skrutky presahuje za "_s + zaciatok + u"kreslené v "_s + stena +
                                        u" — diera v "_s + presah + u" stene (rozhoduje os skrutky, ako Tekla)"_s);
                } else {
                    st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"x="_s +
                                            (xr ? repr(base::py::round(*xr, 1)) : u"None"_s) +
                                            u": os skrutky presahuje za "_s + zaciatok + u"v "_s + stena +
                                            u" — bočný pohľad si protirečí, v ktorej stene je diera, ručne"_s);
                }
            }
        }
    }
}

void zlucenie_znaciek(Stav& st) {
    std::vector<double> rohy;
    for (auto& e : st.pp) {
        if (e.plocha != u"p"_s) continue;
        const Pohlad11& p = *e.p;
        for (const Ciara& g : p.plne)
            for (double xd : {g.x1, g.x2})
                if (const auto xr = rx(st, p, e.posuny, p.x(xd))) rohy.push_back(*xr);
    }
    st.znacky_vsetky.clear();
    // The copy must be taken before the corner filter erases anything.
    for (const auto& [f, xs] : st.znacky) st.znacky_vsetky.insert_or_assign(f, xs);
    if (!rohy.empty()) {
        auto blizko = [&](double x) { return _near_flange_view_corner(x, rohy); };
        for (const char* f : {"o", "u"}) {
            if (auto* xs = st.znacky.get(base::to_q(f)))
                xs->erase(std::remove_if(xs->begin(), xs->end(), blizko), xs->end());
        }
    }
    // Computed after the filter, so marks that all lay at corners leave it false.
    st.bocny = std::any_of(st.znacky.begin(), st.znacky.end(), [](const auto& kv) { return !kv.second.empty(); });
    st.zaznamy.clear();
    st.mimo_bocneho.clear();
    st.zarezy_pl.clear();
    st.zarezy_skryte.clear();
    st.rohy_zarezov.clear();
    st.zarezy_na_konci.clear();
    st.pasnica_pohladu.clear();
    st.ik_pl.clear();
    st.zuzenie_pl.clear();
    st.elipsy_r.clear();
    st.zarezy_st.clear();
    st.prerusenia_pl.clear();
    st.sirky_unp.clear();
    st.hrany_y.clear();
    st.krizove.clear();
    st.hrany_stien.clear();
    // Wall edges are filled for code M only and stay empty for other codes; this has to follow the
    // clearing above.
    if (st.code == u"M"_s) {
        auto [v, h] = hrany_stien_m(st);
        st.hrany_stien.insert_or_assign(u"v"_s, std::move(v));
        st.hrany_stien.insert_or_assign(u"h"_s, std::move(h));
    }
}

// The order matters: marks read before the shifts are completed would land among the undimensioned
// ones, and the filter needs the finished lists.
void priprava_dier(Stav& st) {
    posuny_zo_zarovnanych(st);
    znacky_pasnic(st);
    zlucenie_znaciek(st);
}

}  // namespace tekla::diel
