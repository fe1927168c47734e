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

// (solid, hidden) counts of the horizontal lines of tv_ at least 1 mm long,
// axis lines left out, lying strictly between real heights y_od and y_do.
std::pair<int, int> typy_ciar(double y_od, double y_do, const TPohlad& tv_, const Pohlad11& p_);

}  // namespace tekla::zlomy
