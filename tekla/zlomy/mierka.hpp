#pragma once
// Views that mislead a plain reading: a detail drawn twice, views that are a
// bare outline, an oblique edge split by a break, features in segments no
// dimension reaches, the
// dimension across a whole view and views drawn aligned, and the side from
// which a channel or an angle is drawn.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "drawing/diery/strana_dielu.hpp"
#include "tekla/pohlad11.hpp"

namespace tekla::zlomy {

// One view of a part as the part interpreter collects it: the view record,
// its view model, the face the view shows ("v" front, "p" flange, ...) and
// the edge of the view holding its reference line ("hore", "dole", or other).
struct PohladDielu {
    const TPohlad* tv = nullptr;
    const Pohlad11* p = nullptr;
    QString plocha;
    QString ref;
    // The view's segment shifts (one per segment of its model) and the
    // largest residual of their solution, mm.
    std::vector<std::optional<double>> posuny{};
    double zv = 0.0;
    // The owners of the view and the model, when the record holds them
    // itself (the part interpreter's usable views); tv and p point at them.
    std::shared_ptr<TPohlad> pohlad{};
    std::shared_ptr<Pohlad11> model{};
};

// The part's views without the second and later complete sets (groups of
// aligned views, one of which dimensions the whole length r.dlzka), with a
// note on r.info when any is dropped. Builds the view models of the views.
std::vector<TPohlad> _jedna_sada(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs);

// The drawn lines with every oblique edge that a break interrupts (a stretch
// ending on the gap's left edge, one of the same slope starting on its right
// edge) joined into one line from far end to far end, appended at the end.
std::vector<Ciara> _sikme_cez_zlomy(const std::vector<Ciara>& plne, const std::vector<double>& zlomy_k,
                                    double tol = 0.02);

// A run of neighbouring break segments without a shift that hold a feature:
// its first and last segment (indices of useky), the drawn x range of its
// feature points, whether a feature reaches the outline's top or bottom edge
// and whether every feature lies in one of the given bands.
struct PrvkyBezKoty {
    int prvy = 0;
    int posledny = 0;
    double x_od = 0.0;
    double x_do = 0.0;
    bool na_okraji = false;
    bool v_pase = false;
    friend bool operator==(const PrvkyBezKoty&, const PrvkyBezKoty&) = default;
};

// The feature runs of view model p in the segments whose shift (posuny, one
// per segment of p.useky) is none. Lines of bolt groups and axis lines are
// no features; `pasy` are drawn y bands of faces seen edge-on.
std::vector<PrvkyBezKoty> _prvky_bez_koty(const Pohlad11& p, const std::vector<std::optional<double>>& posuny,
                                          double tol = 0.05, const std::vector<Usek>& pasy = {});

// A shift equation of the height unfolding: shift(j) - shift(i) = v (mm);
// i absent for an anchor row.
struct RovnicaPosunu {
    int i = 0;
    int j = 0;
    double v = 0.0;
};

// What the height unfolding fixes for one view broken across its height:
// the view mirrored about its diagonal (t) and its view model (p), the
// scale, the drawn near end on the unfolding axis, the segment count and
// the shift equations.
struct KontextRozbalenia {
    const TPohlad* t = nullptr;
    const Pohlad11* p = nullptr;
    double s = 1.0;
    double Y0 = 0.0;
    int n = 0;
    std::vector<RovnicaPosunu> rov;
};

// Whether segment k of the mirrored view holds nothing to measure: no line
// end (other than where collinear stretches meet), bolt-group point, arc centre
// or foot of a dimension along the axis strictly inside it, 0.05 clear of
// its break lines.
bool prazdny(const KontextRozbalenia& k, int usek);

// The shift of every segment for candidate height c (mm): weighted least
// squares over the shift equations with the near end at 0 and the far end
// at c, unreached empty segments spread over their free space; none when
// the equations miss c by more than 1 mm, an unreached segment is not
// empty, the system is rank-deficient or moved segments overlap by more
// than 0.6 mm.
std::optional<std::vector<double>> posuny_vysky(const KontextRozbalenia& k, double c);


// The scale and height-break services of the view-break code that the
// scale lending reads: a view's own scale (drawing scale and section size
// given; a view's mierka_pevna comes first) and its breaks across the height.
struct SluzbyMierky {
    std::function<std::optional<double>(TPohlad&, std::optional<double>, std::pair<double, double>)> mierka_pohladu;
    std::function<std::vector<Usek>(TPohlad&)> zlomy_y;
};

// The views with a fixed scale (mierka_pevna, on a copy) for those that have
// none of their own: the standard scale of the first aligned view that has
// one, else for an I or U section broken across its height the one standard
// scale that turns the drawn flange lines into tf. One note per view fixed.
std::vector<TPohlad> _mierka_zo_zarovnaneho(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs,
                                            std::optional<double> mierka, const SluzbyMierky& sl);

// The view-break services the height unfolding runs on besides those of the
// scale lending: the view mirrored about its diagonal, and the view unfolded
// along x to true size `celkom` with the given break limits and segment
// shifts (none: nothing unfolded).
struct SluzbyRozbalenia {
    SluzbyMierky mierka;
    std::function<TPohlad(const TPohlad&)> transponuj;
    std::function<std::optional<TPohlad>(const TPohlad& t, double s, double celkom, const std::vector<double>& zlomy_k,
                                         const std::vector<double>& posuny)>
        rozbal_zlomy;
};

// The views with every view broken across its height replaced by the view
// unfolded to the height its dimensions, inclined edges or the part's
// nominal sizes settle, with a note and a warning each; a view whose height
// cannot be settled stays as it is.
std::vector<TPohlad> _rozbal_vysku(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs, std::optional<double> mierka,
                                   const SluzbyRozbalenia& sl);

// Whether view tv is nothing but its bounding rectangle (edges possibly
// split by breaks, hidden lengthwise or end edges allowed). With the scale s
// and the section's wall thicknesses, a solid lengthwise line at a wall
// thickness from the top or bottom edge is allowed too.
bool _holy_obdlznik(const TPohlad& tv, std::optional<double> s = std::nullopt,
                    const std::vector<std::optional<double>>& hrubky = {});

// The value of the first horizontal dimension whose feet stand on the view's
// drawn ends (within 0.05), or none. Builds the view model (which may tidy
// the view's break symbols).
std::optional<double> _kota_celeho(TPohlad& v);

// Whether v2 is drawn aligned under or over v1: the same drawn ends and break
// edges within 0.05, v1 more than 5 drawn mm wide. Not symmetric.
bool _zarovnane_pohlady(TPohlad& v1, TPohlad& v2);

// (solid, hidden) counts of the horizontal lines of tv_ at least 1 mm long,
// axis lines left out, lying strictly between real heights y_od and y_do.
std::pair<int, int> typy_ciar(double y_od, double y_do, const TPohlad& tv_, const Pohlad11& p_);

// The side record of a channel ("U") or an angle ("L") from its views, or
// none (another section, no front view, an angle with no known heel).
std::optional<drawing::diery::StranaDielu> _strana_pohladu(const QString& code, const std::vector<PohladDielu>& pp,
                                                     double tf, double tw);

}  // namespace tekla::zlomy
