// The face view of a bent plate: the view that shows a leg face-on beside
// the section at the same heights, or the one view of the section's height
// drawn elsewhere (the section is then moved onto it), or the fallbacks.

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/py/pynum.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"
#include "tekla/plech_rozbal/pohlad_detail.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_rozbal {

// The extent covers the ends of solid lines only, not arcs, and is absent when the view has no
// solid line. It starts from the first solid line, so no placeholder limits can leak into the
// result.
std::optional<KrajePlnych> kraje_plnych(const TPohlad& tv) {
    std::optional<KrajePlnych> k;
    for (const Ciara& c : tv.segs) {
        if (!tekla::zahlbenia::_plna(c.lt)) continue;
        if (!k) k = KrajePlnych{c.x1, c.x1, c.y1, c.y1};
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            k->x0 = std::fmin(k->x0, x);
            k->x1 = std::fmax(k->x1, x);
            k->y0 = std::fmin(k->y0, y);
            k->y1 = std::fmax(k->y1, y);
        }
    }
    return k;
}

// Chooses between the two closing checks of faza_pohlad_na_plochu: whether the sheet has another
// view with solid lines, or just the section.
bool _ine_pohlady_s_plnou_ciarou(const Pohlady& vs, std::size_t i_s) {
    for (std::size_t j = 0; j < vs.size(); ++j)
        if (j != i_s && vs[j] && tekla::zahlbenia::_ma_plnu_ciaru(*vs[j])) return true;
    return false;
}

// Looks only at checks appended since the count n_k was taken; a negative count is read as 0. True
// means that the turned run failed for a reason other than a missing face view.
bool _kontrola_mimo_ramena(const QStringList& kontrola, qsizetype n_k) {
    for (qsizetype i = std::max<qsizetype>(n_k, 0); i < kontrola.size(); ++i)
        if (!kontrola[i].contains(POHLAD_NA_RAMENO)) return true;
    return false;
}

// Works on a copy, because the view is shared with the list it came from. Lines, arcs and the
// three kinds of bolt marks move by dy in drawn units; the dimensions in koty are not moved with
// them.
TPohladPtr posunuty_rez(const TPohlad& S, double dy) {
    auto S2 = std::make_shared<TPohlad>(S);
    for (Ciara& c : S2->segs) {
        c.y1 += dy;
        c.y2 += dy;
    }
    for (Obluk& a : S2->arcs) a.cy += dy;
    for (Bolt& b : S2->bolty) {
        for (Kruh& k : b.kruhy) k.cy += dy;
        for (Usecka& u : b.ciary) {
            u.y1 += dy;
            u.y2 += dy;
        }
        for (KruhG& g : b.oblukyg) g.cy += dy;
    }
    return S2;
}

// t_k is the thickness in drawn units and serves both as the longest chord for arcs and as the
// profile's thickness. The profile may have no bends, so callers that need them must check.
std::optional<profil_rezu::ProfilRezu> profil_pohladu(const TPohlad& tv, double t_k) {
    std::vector<profil_rezu::Usek> useky;
    for (const Ciara& c : tekla::plech_varianty::_plne_s_oblukmi(tv, t_k)) useky.push_back({c.x1, c.y1, c.x2, c.y2});
    return profil_rezu::profil_rezu(useky, t_k);
}

namespace {

// The scale of view j: its own, or the sheet's when it has none (or zero).
std::optional<double> mierka_j(const RozbalStav& st, std::size_t j) {
    std::optional<double> s = j < st.mierky.size() ? st.mierky[j] : std::nullopt;
    if (!s || *s == 0.0) s = st.mierka;
    return s;
}

// Whether view j is drawn at the section's scale: its scale and the
// section's place its farthest point apart by no more than the drawing's
// precision (a scale pooled from figures and feet read to three decimals
// differs from the section's in its fifth digit at 1:7 or 1:12).
bool mierka_rezu(const RozbalStav& st, std::size_t j) {
    const auto s = mierka_j(st, j);
    if (!s || *s == 0.0 || !std::isfinite(*s)) return false;
    const auto k = j < st.vs.size() && st.vs[j] ? kraje_plnych(*st.vs[j]) : std::nullopt;
    // A view without solid lines gets a reach of 0 and passes at any usable scale, which is why
    // callers test its extent separately. With a reach of 300 units, scales 10 and 10.001 put the
    // far point 0.3 mm apart.
    const double dosah = k ? std::max(k->x1 - k->x0, k->y1 - k->y0) : 0.0;
    return std::fabs(*s - st.sS) * dosah <= drawing::diery::presnost_kresby(st.sS);
}

// Gives the plech_varianty readers a way back into the unfolder. Such a run goes through
// _ohyb_plechu, so it counts towards the nesting limit.
tekla::plech_varianty::SluzbyNeosadeneho sluzby_neosadeneho() {
    tekla::plech_varianty::SluzbyNeosadeneho sl;
    sl.ohyb_plechu = [](Vysledok& r, const Pohlady& vs, std::optional<double> m, int rot, bool nova) {
        return _ohyb_plechu(r, vs, m, rot, nova);
    };
    sl.ramena_rezu = [](const TPohlad& Sk,
                        double t_k) -> std::optional<std::vector<tekla::plech_konce::RamenoProfilu>> {
        const auto pr = profil_pohladu(Sk, t_k);
        if (!pr) return std::nullopt;
        return ramena_profilu(*pr);
    };
    return sl;
}

}  // namespace

// Tries its sources in a fixed order: a view beside the section, the one view of equal height
// elsewhere, the turned views, then the two plech_varianty readers. The first two set st.F and let
// the run go on; the others end it with a complete result. When all fail, a check is recorded.
bool faza_pohlad_na_plochu(RozbalStav& st) {
    Vysledok& r = st.r;
    const Pohlady& vs = st.vs;
    const auto kS = kraje_plnych(*st.S);
    st.F = nullptr;
    if (kS) {
        st.Sx0 = kS->x0;
        st.Sx1_ = kS->x1;
        st.Sy0 = kS->y0;
        st.Sy1 = kS->y1;

        // Beside the section at its heights: the widest such view.
        double sirka_F = 0.0;
        for (std::size_t j = 0; j < vs.size(); ++j) {
            if (j == st.i_s || !vs[j] || !mierka_rezu(st, j)) continue;
            const auto k = kraje_plnych(*vs[j]);
            // The view must lie within the section's heights, give or take 0.05 drawn units, but
            // it may be shorter than the section.
            if (!k || k->y0 < st.Sy0 - 0.05 || k->y1 > st.Sy1 + 0.05) continue;
            const double dl = k->x1 - k->x0;
            // Strictly wider is needed to replace a candidate, so the earlier of two equally wide
            // views stays.
            if (!st.F || dl > sirka_F) {
                st.F = vs[j];
                st.iF = j;
                sirka_F = dl;
            }
        }
    }
    st.rez_mimo = false;

    if (kS && !st.F) {
        // Elsewhere on the sheet: the one view of the section's height.
        std::vector<std::pair<std::size_t, double>> kand_m;
        for (std::size_t j = 0; j < vs.size(); ++j) {
            if (j == st.i_s || !vs[j] || !mierka_rezu(st, j)) continue;
            const auto k = kraje_plnych(*vs[j]);
            if (k && std::fabs((k->y1 - k->y0) - (st.Sy1 - st.Sy0)) <= 0.02) kand_m.emplace_back(j, k->y0);
        }
        // Two views of the same height would leave the choice open, so the section is moved only
        // when there is exactly one; otherwise the fallbacks below take over.
        if (kand_m.size() == 1) {
            const auto [j, y0] = kand_m.front();
            // With the view's lower edge at 150 and the section's at 40, the section moves up by
            // 110 drawn units.
            const double dy = y0 - st.Sy0;
            TPohladPtr S2 = posunuty_rez(*st.S, dy);
            auto pr2 = profil_pohladu(*S2, st.t / st.sS);
            // The profile is read again at the new heights, and the state is changed only if the
            // number of bends is the same. i_s is not changed, so vs[i_s] is still the section as
            // drawn.
            if (pr2 && pr2->ohyby.size() == st.pr.ohyby.size()) {
                st.F = vs[j];
                st.iF = j;
                st.S = std::move(S2);
                st.pr = std::move(*pr2);
                st.rez_mimo = true;
                st.Sy0 += dy;
                st.Sy1 += dy;
                r.info << QStringLiteral("ohýbaný plech: rez ") + st.S->vid + QStringLiteral(" je mimo pohľadu ") +
                              st.F->vid + QStringLiteral(" — zarovnaný podľa výšky");
            }
        }
    }
    if (st.F) return true;

    if (st._rot == 0) {
        // The list lengths are taken before the turned run, because it writes to the same record
        // and its entries may have to be withdrawn.
        const qsizetype n_k = r.kontrola.size(), n_i = r.info.size(), n_v = r.varovania.size();
        auto nove = _ohyb_plechu(r, otocene_pohlady(vs), st.mierka, 1, true);
        if (nove && !nove->empty()) {
            r.info.removeDuplicates();
            return koniec(st, std::move(*nove));
        }
        // A check about something other than the missing face view stands as the answer, so the
        // run ends here with the turned run's entries kept.
        if (_kontrola_mimo_ramena(r.kontrola, n_k)) {
            r.kontrola.removeDuplicates();
            return koniec(st, {});
        }
        // Otherwise the turned run only missed its face view, and its entries are cut off so that
        // the next attempts start from the same three lists.
        r.kontrola.resize(n_k);
        r.info.resize(n_i);
        r.varovania.resize(n_v);
    }
    // The turned run, at level 1, may use this search too. Level 2 is the search's own re-entry
    // and is kept out, or it would start itself again.
    if (st._rot < 2) {
        // Any result ends the run here, even an empty list, unlike the attempts before and after
        // it, which need at least one view.
        if (auto nove = tekla::plech_varianty::_ohyb_neosadeny(r, vs, st.mierka, st.i_s, st.sS, sluzby_neosadeneho())) {
            r.info.removeDuplicates();
            return koniec(st, std::move(*nove));
        }
    }
    if (st._rot == 0) {
        auto nove = tekla::plech_varianty::_ohyb_rozvinuty_pohlad(r, vs, st.i_s, st.sS, profil_ohybov(st.pr),
                                                                  ramena_profilu(st.pr), st.W, st.mierky, st.mierka);
        if (nove && !nove->empty()) return koniec(st, std::move(*nove));
    }
    // A view beside the section at its heights that its own dimensions put
    // at another scale: each dimension that the drawing at the section's
    // scale does not show, named.
    if (kS)
        for (std::size_t j = 0; j < vs.size(); ++j) {
            if (j == st.i_s || !vs[j] || mierka_rezu(st, j)) continue;
            const auto k = kraje_plnych(*vs[j]);
            if (!k || k->y0 < st.Sy0 - 0.05 || k->y1 > st.Sy1 + 0.05) continue;
            QStringList zle;
            for (const Kota& q : vs[j]->koty) {
                if (!(q.hodnota > 0.0) || !std::isfinite(q.hodnota)) continue;
                // The distance is taken along the dimension's own direction and scaled to
                // millimetres: 11 units at scale 10 are compared with the written figure as 110.
                const double kreslena = (q.vodorovna ? std::fabs(q.b.x - q.a.x) : std::fabs(q.b.y - q.a.y)) * st.sS;
                if (drawing::diery::kota_mimo_kresby(q.hodnota, kreslena, st.sS))
                    zle << QStringLiteral("kóta ") + base::py::qfmt_g(q.hodnota) + QStringLiteral(" ≠ ") +
                               base::py::qfmt_g(base::py::round(kreslena, 1)) + QStringLiteral(" v kresbe");
            }
            if (!zle.isEmpty())
                r.kontrola << QStringLiteral("ohýbaný plech: pohľad ") + vs[j]->vid + QStringLiteral(" pri reze ") +
                                  st.S->vid + QStringLiteral(" v jeho mierke 1:") + base::py::qfmt_g(st.sS) +
                                  QStringLiteral(": ") + zle.join(QStringLiteral(", ")) +
                                  QStringLiteral(" — výkres si protirečí, ručne");
        }
    // Added even when contradictions were listed just above, so the record also says that no face
    // view was found.
    r.kontrola << (_ine_pohlady_s_plnou_ciarou(vs, st.i_s) ? KONTROLA_BEZ_POHLADU : KONTROLA_LEN_REZ);
    return koniec(st, {});
}

// _ohyb_plechu runs this phase both before and after the search for the face view. A null view is
// skipped, so the early run can hold the section alone against its drawing.
bool faza_koty_proti_kresbe(RozbalStav& st) {
    // The section as drawn (not moved onto the face view's heights), and the
    // face view; both at the section's scale.
    const double s = st.sS;
    if (!(s > 0.0) || !std::isfinite(s)) return true;
    QStringList zle;
    for (const TPohladPtr& v : {st.i_s < st.vs.size() ? st.vs[st.i_s] : TPohladPtr(), st.F}) {
        if (!v) continue;
        const bool zlom_x = !Pohlad11(v, s).zlomy.empty(), zlom_y = !tekla::zlomy::_zlomy_y(*v).empty();
        for (const Kota& k : v->koty) {
            // Only dimensions with an empty zdroj and a positive, finite figure are compared.
            if (!k.zdroj.isEmpty() || !(k.hodnota > 0.0) || !std::isfinite(k.hodnota)) continue;
            // A break shortens the drawing along its direction, so figures there cannot agree with
            // the drawn distance; dimensions in the other direction are still compared.
            if (k.vodorovna ? zlom_x : zlom_y) continue;
            const double kresba = (k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y)) * s;
            if (!drawing::diery::kota_mimo_kresby(k.hodnota, kresba, s)) continue;
            const QString t = QStringLiteral("ohýbaný plech: pohľad ") + v->vid + QStringLiteral(": kóta ") +
                              base::py::qfmt_g(k.hodnota) + QStringLiteral(" ≠ ") +
                              base::py::qfmt_g(base::py::round(kresba, 2)) + QStringLiteral(" v kresbe");
            // Equal texts are listed once, so a figure repeated in one view does not lengthen the
            // message.
            if (!zle.contains(t)) zle << t;
        }
    }
    if (zle.isEmpty()) return true;
    return skonci(st, zle.join(QStringLiteral("; ")) + QStringLiteral(" — výkres si protirečí, ručne"));
}

}  // namespace tekla::plech_rozbal
