/*
 * Judges single views and their hole groups: which circles and crosses lie beyond the part's drawn
 * ends, whether a view looks axonometric or is a bare rectangle, and which arcs no slot accounts
 * for. Further rules compare contours, handle the gaps of broken views and word two short texts
 * for messages. _rozsah_plnych_x supplies the x range that _cudzia_skupina needs to recognise a
 * foreign group, and the bare-view tests are put together from the simpler line tests. No function
 * keeps state or alters its input. Rules that ask about all elements hold for an empty list, so
 * callers must tell emptiness apart where it matters.
 */
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/rezy/rezy.hpp"
#include "tekla/diel/cisla.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace tekla::diel {

namespace py = base::py;

namespace {

bool blizko_niektorej(const std::vector<double>& v, double x) {
    return std::any_of(v.begin(), v.end(), [x](double a) { return std::fabs(x - a) <= 0.05; });
}

// The 0.05 margin keeps a point lying on the end itself from counting as beyond it.
bool za_koncom(double x, double X0_, double X1_) { return x > X1_ + 0.05 || x < X0_ - 0.05; }

// A section size of 0 is treated as not given; otherwise a small value such as 0.8 would match it.
bool sedi_s_prierezom(double v, double h, double b) {
    return (h != 0.0 && std::fabs(v - h) <= 1.0) || (b != 0.0 && std::fabs(v - b) <= 1.0);
}

}  // namespace

// The whole circle must clear the end, not just its centre. With X1_ = 100 and r = 2 a circle at
// 103 begins at 101 and is beyond, while one at 101 begins at 99 and still reaches the part.
bool _circles_beyond_ends(const std::vector<Kruh>& kruhy, double X0_, double X1_) {
    return std::all_of(kruhy.begin(), kruhy.end(),
                       [&](const Kruh& c) { return c.cx - c.r > X1_ + 0.05 || c.cx + c.r < X0_ - 0.05; });
}

bool _crosses_beyond_ends(const std::vector<Usecka>& ciary, double X0_, double X1_) {
    return std::all_of(ciary.begin(), ciary.end(), [&](const Usecka& u) {
        return std::min(u.x1, u.x2) > X1_ + 0.05 || std::max(u.x1, u.x2) < X0_ - 0.05;
    });
}

// The check for circles comes first because both range tests hold for empty lists. A group with
// circles but no lines can still be foreign; a group without circles never is.
bool _cudzia_skupina(const Bolt& b, double X0_, double X1_) {
    return !b.kruhy.empty() && _circles_beyond_ends(b.kruhy, X0_, X1_) && _crosses_beyond_ends(b.ciary, X0_, X1_);
}

// Gives none when the view has no solid line; arcs only widen a range that solid lines have
// already opened.
std::optional<std::pair<double, double>> _rozsah_plnych_x(const TPohlad& tv) {
    std::optional<std::pair<double, double>> out;
    const auto pridaj = [&out](double a, double b) {
        out = out ? std::pair{std::min(out->first, a), std::max(out->second, b)} : std::pair{a, b};
    };
    for (const Ciara& c : tv.segs)
        if (tekla::zahlbenia::_plna(c.lt)) {
            const auto [a, b] = std::minmax(c.x1, c.x2);
            pridaj(a, b);
        }
    // The outline's arcs reach as far as their extreme points: a rounded
    // end or a round plate whose solid lines are short chords ends there.
    if (out)
        for (const Obluk& o : tv.arcs) {
            // The modulo handles arcs that pass 0 degrees: from 350 to 10 the sweep is 20. Equal
            // start and end angles give 0, which is read as a full circle.
            double rozp = base::py::floor_mod(o.a1 - o.a0, 360.0);
            if (rozp == 0.0) rozp = 360.0;
            std::vector<double> uhly{o.a0, o.a1};
            // An arc reaches furthest in x at 0 or 180 degrees, provided it passes there. From 150
            // to 210 the sweep is 60 and 180 lies 30 after the start, so cx - r is added; 0 lies
            // 210 after the start and is left out.
            for (const double u : {0.0, 180.0})
                if (const double t = base::py::floor_mod(u - o.a0, 360.0); 0 < t && t < rozp) uhly.push_back(u);
            for (const double u : uhly) {
                const double x = o.cx + o.r * std::cos(u * std::numbers::pi / 180.0);
                // A value that is not finite would otherwise become an end of the range and make
                // every later comparison with it useless.
                if (std::isfinite(x)) pridaj(x, x);
            }
        }
    return out;
}

// Both conditions must hold for the same foot: it stands at a removed x, and that x is outside the
// remaining range.
bool _foot_at_removed_x(double xa, double xb, const std::vector<double>& xs_m, double X0_, double X1_) {
    for (const double x : {xa, xb})
        if (blizko_niektorej(xs_m, x) && za_koncom(x, X0_, X1_)) return true;
    return false;
}

// Height has no range test here. A removed y counts only if no remaining y lies at the same place,
// since the foot could then belong to the remaining one.
bool _foot_at_removed_y(double ya, double yb, const std::vector<double>& ys_m, const std::vector<double>& ys_ost) {
    for (const double y : {ya, yb})
        if (blizko_niektorej(ys_m, y) && !blizko_niektorej(ys_ost, y)) return true;
    return false;
}

bool _height_fits_section(double vyska, double h, double b) { return sedi_s_prierezom(vyska, h, b); }
bool _length_fits_section(double dl2, double h, double b) { return sedi_s_prierezom(dl2, h, b); }

std::vector<double> _other_view_scales(const std::vector<std::optional<double>>& mierky_vs,
                                       std::optional<std::size_t> okrem, std::optional<double> ina_nez) {
    std::vector<double> out;
    for (std::size_t j = 0; j < mierky_vs.size(); ++j) {
        const std::optional<double>& s = mierky_vs[j];
        // A missing scale, zero, a negative number and NaN all fall out here. The scales 10, none,
        // 10 and 20 with index 3 excluded leave just 10, in order of first appearance.
        if (!s || !(*s > 0) || (okrem && j == *okrem) || (ina_nez && *s == *ina_nez)) continue;
        if (std::find(out.begin(), out.end(), *s) == out.end()) out.push_back(*s);
    }
    return out;
}

double _oblique_solid_length(const std::vector<Ciara>& pl_) {
    double sik = 0.0;
    for (const Ciara& c : pl_)
        if (std::fabs(c.x1 - c.x2) > 0.001 && std::fabs(c.y1 - c.y2) > 0.001) sik += std::hypot(c.x2 - c.x1, c.y2 - c.y1);
    return sik;
}

// A view counts as axonometric when oblique lines make up more than half of the solid length, or
// when at least two oblique directions each carry 5 percent of it. In a view with 1000 of line
// length, two chamfer directions of 30 each stay below the limit, while two of 60 each reach it.
bool _axonometricky(const std::vector<Ciara>& pl_) {
    if (pl_.empty()) return false;
    double spolu = 0.0;
    std::map<long long, double> smery;
    for (const Ciara& c : pl_) {
        const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
        const double d = std::hypot(dx, dy);
        spolu += d;
        if (std::fabs(dx) > 0.001 && std::fabs(dy) > 0.001) {
            // Folding the angle into 0 to 180 makes the result independent of the direction of
            // drawing: 30 and 210 degrees both fall into class 6. The classes are 5 degrees wide,
            // so 32 degrees joins class 6 and 33 goes to class 7.
            const double uhol = py::floor_mod(std::atan2(dy, dx) * 180.0 / std::numbers::pi, 180.0);
            smery[static_cast<long long>(py::round_half_even(uhol / 5.0))] += d;
        }
    }
    int hlavne = 0;
    for (const auto& [bin, dlzka] : smery)
        if (dlzka >= 0.05 * spolu) ++hlavne;
    return _oblique_solid_length(pl_) > 0.5 * spolu || hlavne >= 2;
}

bool _draws_hole_geometry(const std::vector<Bolt>& bolty) {
    return std::any_of(bolty.begin(), bolty.end(),
                       [](const Bolt& b) { return !b.kruhy.empty() || !b.ciary.empty() || !b.oblukyg.empty(); });
}

bool _all_axis_parallel(const std::vector<Ciara>& pl_) {
    return std::all_of(pl_.begin(), pl_.end(),
                       [](const Ciara& c) { return std::fabs(c.x2 - c.x1) < 0.001 || std::fabs(c.y2 - c.y1) < 0.001; });
}

bool _only_solid_or_axis_lines(const std::vector<Ciara>& segs) {
    return std::all_of(segs.begin(), segs.end(),
                       [](const Ciara& c) { return tekla::zahlbenia::_plna(c.lt) || _os(c.lt); });
}

bool _holy_bez_mierky(const TPohlad& tv) {
    std::vector<Ciara> pl;
    for (const Ciara& c : tv.segs)
        if (tekla::zahlbenia::_plna(c.lt)) pl.push_back(c);
    // The test for at least one solid line is needed because _all_axis_parallel also accepts an
    // empty list.
    return !_draws_hole_geometry(tv.bolty) && tv.arcs.empty() && (!tv.elipsy || tv.elipsy->empty()) && !pl.empty() &&
           _all_axis_parallel(pl) && _only_solid_or_axis_lines(tv.segs);
}

bool _has_unexplained_arcs(const std::vector<Bolt>& bolty, const QString& plocha) {
    for (const Bolt& b : bolty) {
        if (b.obluky == 0) continue;
        std::vector<int> bez_paru;
        // This call also fills bez_paru, so it has to run before the test for unpaired slot ends.
        const bool ovaly = !tekla::symboly_dier::_ovaly(b.ciary, b.oblukyg, &bez_paru).empty();
        // In a group without circles (where slots are read) a slot end that
        // found no partner is no hole the NC1 could carry.
        if (b.kruhy.empty() && !bez_paru.empty()) return true;
        if (ovaly) continue;
        // What is left are arcs that form no slot. Next to circles a single arc is tolerated and
        // two are not; without circles one arc is already too many, except on face "p", where
        // again it takes two.
        if ((b.kruhy.empty() && plocha != QStringLiteral("p")) || b.obluky >= 2) return true;
    }
    return false;
}

bool _has_hole_or_arc(const std::vector<Bolt>& bolty) {
    return std::any_of(bolty.begin(), bolty.end(), [](const Bolt& b) { return !b.kruhy.empty() || b.obluky != 0; });
}

int _count_outline_views(const Pohlady& vs) {
    return static_cast<int>(std::count_if(vs.begin(), vs.end(), [](const TPohladPtr& w) { return w && _ma_obrys(*w); }));
}

// True as well when no view has an outline; _count_outline_views tells that case apart.
bool _all_outline_views_bare(const Pohlady& vs, const std::vector<std::optional<double>>& mierky_vs,
                             const std::vector<std::optional<double>>& hrubky) {
    for (std::size_t i = 0; i < vs.size(); ++i) {
        const TPohladPtr& w = vs[i];
        if (!w || !_ma_obrys(*w)) continue;
        std::optional<double> s = i < mierky_vs.size() ? mierky_vs[i] : std::nullopt;
        // A scale that is not positive is passed on as unknown, the same as one missing from a
        // shorter list.
        if (s && !(*s > 0)) s.reset();
        if (!tekla::zlomy::_holy_obdlznik(*w, s, hrubky)) return false;
    }
    return true;
}

std::optional<SpravaZvysku> sprava_zvysku(const QString& vid, double zvysok, bool diery, bool desatinne,
                                          double tolerancia_vyroby) {
    // A remainder of up to 0.3 mm, or a view without holes, needs no message. The negated test
    // turns away NaN too.
    if (!(zvysok > 0.3) || !diery) return std::nullopt;
    const QString z = f(zvysok, 1);
    const QString pohlad = QStringLiteral("pohľad ") + vid;
    QString text = !desatinne ? pohlad + QStringLiteral(": kresba a zaokrúhlené kóty sa líšia o ") + z +
                                    QStringLiteral(" mm — poloha dier z presnej kresby")
                              : pohlad + QStringLiteral(": kóty sa nesčítajú presne (odchýlka ") + z +
                                    QStringLiteral(" mm) — poloha dier ±") + z + QStringLiteral(" mm");
    // With a production tolerance of 1.0 a remainder of 0.8 is only information, while 1.4 asks
    // for a check. The flag is returned with the text, so the wording and the severity cannot
    // disagree.
    const bool info = zvysok <= tolerancia_vyroby;
    text += info ? QStringLiteral(" (v tolerancii výroby)") : QStringLiteral(", overiť");
    return SpravaZvysku{text, info};
}

bool _all_shifts_known(const std::vector<std::optional<double>>& posuny) {
    return std::all_of(posuny.begin(), posuny.end(), [](const std::optional<double>& v) { return v.has_value(); });
}

bool _near_flange_view_corner(double x, const std::vector<double>& rohy_p) {
    return std::any_of(rohy_p.begin(), rohy_p.end(), [x](double q) { return std::fabs(x - q) <= 1.0; });
}

bool _plus_at_known_cross(const tekla::symboly_dier::KruhZnacky& k_,
                          const std::vector<tekla::symboly_dier::KruhZnacky>& kr_) {
    return std::any_of(kr_.begin(), kr_.end(), [&](const tekla::symboly_dier::KruhZnacky& o) {
        return std::fabs(k_.cx - o.cx) < 0.001 && std::fabs(k_.cy - o.cy) < 0.001;
    });
}

bool _circle_at_cross(double cx, double cy, const std::vector<Kruh>& kruhy) {
    // The allowance grows with the circle: for r = 10 the centres may lie 0.501 apart, for r = 1
    // only 0.051.
    return std::any_of(kruhy.begin(), kruhy.end(),
                       [&](const Kruh& k) { return std::hypot(cx - k.cx, cy - k.cy) <= 0.05 * k.r + 0.001; });
}

bool _feet_within_view(double xa, double xb, double X0, double X1) {
    const auto dnu = [&](double x) { return X0 - 0.6 <= x && x <= X1 + 0.6; };
    return dnu(xa) && dnu(xb);
}

// The pointer is the one held by the list entry and passes no ownership. The first entry on face
// "v" or "f" decides, even if its own pointer is null.
const Pohlad11* _first_front_view(const std::vector<tekla::zlomy::PohladDielu>& pp) {
    for (const tekla::zlomy::PohladDielu& e : pp)
        if (e.plocha == QStringLiteral("v") || e.plocha == QStringLiteral("f")) return e.p;
    return nullptr;
}

// Only neighbouring points are compared, so an outline closed by repeating its first point at the
// end is not reported for that alone.
bool _outline_has_repeated_point(const drawing::diery::Obrys& obr) {
    for (std::size_t k = 0; k + 1 < obr.size(); ++k)
        if (std::fabs(obr[k].x - obr[k + 1].x) < 1e-06 && std::fabs(obr[k].y - obr[k + 1].y) < 1e-06) return true;
    return false;
}

// Height is left out of the comparison: a contour at another y with the same x range also matches.
bool _same_x_range_contour(const drawing::diery::Obrys& obr, const std::vector<drawing::diery::Obrys>& ik_v) {
    if (obr.empty()) return false;
    const auto rozsah = [](const drawing::diery::Obrys& o) {
        double lo = o[0].x, hi = o[0].x;
        for (const drawing::diery::Bod& b : o) lo = std::min(lo, b.x), hi = std::max(hi, b.x);
        return std::pair{lo, hi};
    };
    const auto [x_od, x_do] = rozsah(obr);
    return std::any_of(ik_v.begin(), ik_v.end(), [&, x_od = x_od, x_do = x_do](const drawing::diery::Obrys& k) {
        if (k.empty()) return false;
        const auto [lo, hi] = rozsah(k);
        return std::fabs(x_od - lo) < 0.6 && std::fabs(x_do - hi) < 0.6;
    });
}

bool _outline_has_arcs(const drawing::diery::Obrys& obr) {
    return std::any_of(obr.begin(), obr.end(), [](const drawing::diery::Bod& b) { return drawing::rezy::polomer(b) != 0.0; });
}

QString text_oblukov(const drawing::diery::Obrys& obr) {
    if (!_outline_has_arcs(obr)) return {};
    QStringList polomery;
    for (const drawing::diery::Bod& b : obr)
        if (drawing::rezy::polomer(b) != 0.0) {
            // The sign of the radius is dropped, so arcs of 20 and -20 are named once. Duplicates
            // are found on the printed text, which also merges radii that look alike once
            // formatted.
            const QString t = g(std::fabs(drawing::rezy::polomer(b)));
            if (!polomery.contains(t)) polomery.push_back(t);
        }
    // The radii are ordered as text, not as numbers, so 100 comes before 20.
    std::sort(polomery.begin(), polomery.end(), py::cp_less);
    return QStringLiteral(" (oblúky R") + polomery.join(QStringLiteral("/")) + QStringLiteral(")");
}

bool _in_break_gap(double xd, const std::vector<double>& zlomy_k) {
    for (std::size_t k = 0; k + 1 < zlomy_k.size(); k += 2)
        if (zlomy_k[k] - 0.6 <= xd && xd <= zlomy_k[k + 1] + 0.6) return true;
    return false;
}

// Uses the same pairs as _in_break_gap: 40, 42, 80 and 82 give 2 + 2 = 4, in the units of the
// list.
double _total_gap_width(const std::vector<double>& zlomy_k) {
    double sucet = 0.0;
    for (std::size_t k = 0; k + 1 < zlomy_k.size(); k += 2) sucet += zlomy_k[k + 1] - zlomy_k[k];
    return sucet;
}

std::vector<double> _taper_line_distances(const std::vector<double>& hrubky, double tf_t) {
    std::vector<double> t_;
    // Both limits are strict. With tf_t = 10 the distances 25, 12, 0.2 and 8 leave 8 and 12: too
    // small a value is no separate line, and twice the flange thickness is already too far.
    for (const double t : hrubky)
        if (0.3 < t && t < 2.0 * tf_t) t_.push_back(t);
    std::stable_sort(t_.begin(), t_.end());
    return t_;
}

bool _touches_gap_start(double x1, double x2, double zl_a) {
    return std::fabs(x1 - zl_a) < 0.02 || std::fabs(x2 - zl_a) < 0.02;
}

}  // namespace tekla::diel
