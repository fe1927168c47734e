/*
 * Answers small questions about a part's length and about how its views are drawn, from
 * dimensions, view sizes and break positions passed in by the caller. The functions keep no state
 * and change none of their inputs, so they can be called in any order. Null views are skipped, and
 * a question with no clear answer returns an empty optional instead of a guess. Where several
 * candidates could fit, the first in list order wins, so the order of the views matters.
 */
#include "tekla/diel/pravidla_dlzka.hpp"
#include "tekla/diel/pravidla_dlzka_detail.hpp"

#include <algorithm>
#include <cmath>

#include "tekla/diel/pravidla_cudzie.hpp"
#include "tekla/symboly_dier/kriz.hpp"
#include "tekla/symboly_dier/kriz_detail.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace tekla::diel {

std::vector<std::optional<double>> hrubky_stien(const QString& code, double tw_t, double tf_t) {
    if (code == QStringLiteral("U") || code == QStringLiteral("L")) return {tw_t, tf_t};
    return {};
}

// A list that is empty or holds only null views gives true, so a caller that needs at least one
// bare view has to make sure of that itself.
bool _all_bare_rectangles(const Pohlady& obrys_, std::optional<double> mierka, double h, double b,
                          const QString& code, double tw_t, double tf_t) {
    const std::vector<std::optional<double>> hr = hrubky_stien(code, tw_t, tf_t);
    for (const TPohladPtr& tv : obrys_) {
        if (!tv) continue;
        const std::optional<double> s = tekla::zlomy::_mierka_pohladu(*tv, mierka, {h, b});
        if (!tekla::zlomy::_holy_obdlznik(*tv, s, hr)) return false;
    }
    return true;
}

std::optional<double> dlzka_z_holych(const std::vector<std::optional<double>>& cel_, double h, double b) {
    std::vector<double> cele;
    for (const std::optional<double>& c : cel_) {
        if (!c || *c == 0.0) continue;
        if (std::find(cele.begin(), cele.end(), *c) == cele.end()) cele.push_back(*c);
    }
    // Written as a negation so that a value exactly 1.0 away from h or b is dropped, and so is a
    // NaN, for which neither comparison holds.
    std::erase_if(cele, [&](double v) { return !(std::fabs(v - h) > 1.0 && std::fabs(v - b) > 1.0); });
    if (cele.size() != 1) return std::nullopt;
    return cele.front();
}

// For L = 3000 a shortened view with H = 200 votes for lengthwise even if its dl is only 800,
// since dl says nothing there. A shortened view with H = 3000 does not, because its height already
// shows the length.
bool _drawn_lengthwise(const std::vector<Rozmery>& rz, double L) {
    return std::any_of(rz.begin(), rz.end(), [L](const Rozmery& m) {
        return std::fabs(m.dl - L) <= 1.0 || (m.zl && std::fabs(m.H - L) > 1.0);
    });
}

bool _height_matches_length(const std::vector<Rozmery>& rz, double L) {
    return std::any_of(rz.begin(), rz.end(), [L](const Rozmery& m) { return std::fabs(m.H - L) <= 1.0; });
}

bool _x_extent_matches_length(const std::vector<Rozmery>& rz, double L) {
    return std::any_of(rz.begin(), rz.end(), [L](const Rozmery& m) { return std::fabs(m.dl - L) <= 1.0; });
}

// An empty list gives true as well: no dimension speaks for the horizontal direction.
bool _length_dimensions_vertical(const std::vector<Kota>& kz) {
    return std::none_of(kz.begin(), kz.end(), [](const Kota& k) { return k.vodorovna; });
}

std::optional<double> _aligned_whole_dimension(const TPohladPtr& tv, const Pohlady& vs) {
    if (!tv) return std::nullopt;
    for (const TPohladPtr& w : vs) {
        if (!w || w == tv) continue;
        const std::optional<double> c = tekla::zlomy::_kota_celeho(*w);
        if (c && tekla::zlomy::_zarovnane_pohlady(*tv, *w)) return c;
    }
    return std::nullopt;
}

bool _touches_outline_box(const std::vector<std::pair<double, double>>& body, const Ramcek& box) {
    return std::any_of(body.begin(), body.end(), [&](const std::pair<double, double>& b) {
        const auto [x, y] = b;
        return std::min(std::fabs(x - box.X0), std::fabs(x - box.X1)) < 0.02 ||
               std::min(std::fabs(y - box.Y0), std::fabs(y - box.Y1)) < 0.02;
    });
}

// An index from n_pl upwards means a chord; the second bound keeps the access valid if n_pl is
// larger than the list itself.
bool _has_oblique_segment(const std::vector<std::size_t>& comp, const std::vector<Usecka>& pl_a, std::size_t n_pl) {
    return std::any_of(comp.begin(), comp.end(), [&](std::size_t j) {
        if (j >= n_pl || j >= pl_a.size()) return false;
        const Usecka& u = pl_a[j];
        return std::fabs(u.x1 - u.x2) > 0.001 && std::fabs(u.y1 - u.y2) > 0.001;
    });
}

std::optional<double> _twin_view_lengths(const std::vector<PrelomenyPohlad>& pp_z, const Pohlad11& p_, double s_) {
    for (const PrelomenyPohlad& z : pp_z) {
        if (!z.p || !z.celkom || *z.celkom == 0.0) continue;
        const Pohlad11& q = *z.p;
        // The equal number of breaks has to be established before the loop below, which indexes
        // both lists with the size of one.
        if (!(std::fabs(z.s - s_) < 0.000000001) || !(std::fabs(q.X0 - p_.X0) <= 1.0) ||
            !(std::fabs(q.X1 - p_.X1) <= 1.0) || q.zlomy_k.size() != p_.zlomy_k.size())
            continue;
        bool rovnake = true;
        for (std::size_t j = 0; j < p_.zlomy_k.size() && rovnake; ++j)
            rovnake = std::fabs(q.zlomy_k[j] - p_.zlomy_k[j]) <= 0.05;
        if (!rovnake) continue;
        // The twin may be cut at slightly different ends, so the difference in drawn width is
        // added in real size. With a twin drawn from 0 to 100 and dimensioned 6000, a view from 0
        // to 100.5 at scale 10 gets 6000 + 0.5 * 10 = 6005.
        return *z.celkom + ((p_.X1 - q.X1) - (p_.X0 - q.X0)) * s_;
    }
    return std::nullopt;
}

bool _views_have_crosses(const Pohlady& vs) {
    // Lines of a group are a cross mark only when they draw one: the sides
    // and chords of slots, or a bolt seen from the side, are no crosses.
    for (const TPohladPtr& tv : vs)
        if (tv)
            for (const Bolt& b : tv->bolty)
                if (tekla::symboly_dier::_kresli_kriz(b.ciary)) return true;
    return false;
}

bool _views_have_circles(const Pohlady& vs) {
    for (const TPohladPtr& tv : vs) {
        if (!tv) continue;
        // A group wholly beyond the part's drawn ends is a bolt of the next part
        // of the joint (the view pass leaves it out with a note); its circles say
        // nothing about how this part's holes are drawn. Counting them would turn
        // the part's own crosses into no holes at all, without a word.
        const auto rx = _rozsah_plnych_x(*tv);
        for (const Bolt& b : tv->bolty) {
            if (b.kruhy.empty()) continue;
            // A view without solid lines has no range, so none of its groups can be ruled out and
            // their circles count.
            if (rx && _cudzia_skupina(b, rx->first, rx->second)) continue;
            return true;
        }
    }
    return false;
}

}  // namespace tekla::diel
