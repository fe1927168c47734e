// The unrolled tube shell, slots in it and the tube and bar result.

#include "drawing/rezy/rura.hpp"
#include "drawing/rezy/rura_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QRegularExpression>
#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/rezy/pila_detail.hpp"

namespace drawing::rezy {

namespace {

using drawing::diery::Vysledok;
// Shell coordinates pass through here before they are compared, so the tolerances of 1e-09 used
// later on them only have to absorb floating-point noise, not real differences in shape.
double r2(double v) { return base::py::round(v, 2); }

}  // namespace

// ---------------------------------------------------------------------------
// Unrolled shell

Obrys plast_rury_f(const KoncovaFunkcia& f_zac, const KoncovaFunkcia& f_kon, double D, double L, double krok,
                   const std::optional<KoncoveFunkcie>& ref) {
    const double U = std::numbers::pi * D;
    // A zero step makes this infinite, a negative step makes it negative and NaN stays NaN. The
    // negated comparisons below refuse all three, because every comparison with NaN is false. The
    // step of 5 used for tubes gives 72.
    const double podiel = 360.0 / krok;
    // The bound keeps the work and the list finite on any step.
    if (!(podiel >= 0.5) || !(podiel <= 360000.0))
        throw base::ValueError(QStringLiteral("plášť rúry: krok %1° nedáva počet úsekov 1 až 360000")
                                   .arg(base::py::qfmt_g(krok)));
    const long n = static_cast<long>(base::py::round_half_even(podiel));
    // A quotient of exactly 0.5 passes the range test but rounds half to even to 0: a step of 720
    // does this. Without this second test the sampling loop would divide by zero.
    if (n < 1)
        throw base::ValueError(QStringLiteral("plášť rúry: krok %1° nedáva počet úsekov 1 až 360000")
                                   .arg(base::py::qfmt_g(krok)));
    std::vector<double> th, ys, xs, xe;
    th.reserve(static_cast<size_t>(n) + 1), ys.reserve(th.capacity());
    // The loop includes n, so the seam generatrix is sampled twice, at s = 0 and at s = U. With 72
    // intervals there are 73 samples, and the two copies form the two long edges of the flat
    // sheet.
    for (long i = 0; i <= n; ++i) {
        th.push_back(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        ys.push_back(U * static_cast<double>(i) / static_cast<double>(n));
    }
    for (double t : th) xs.push_back(f_zac(t)), xe.push_back(f_kon(t));
    // d0 is the least x of the start curve; d1 is the greatest x of the end curve and, once L is
    // taken off, the shift of that end. Each curve moves by its own amount: with L 1000, a start
    // minimum of 3 and an end maximum of 1004, the start moves by 3 and the end by 4.
    double d0 = INFINITY, d1 = -INFINITY;
    if (ref) {
        // The extremes come from the reference pair while the points still come from f_zac and
        // f_kon. A shell drawn on the inner surface therefore keeps its true distance from the
        // outermost points of the part.
        for (double t : th) d0 = std::min(d0, ref->first(t)), d1 = std::max(d1, ref->second(t));
    } else {
        for (double t : th) d0 = std::min(d0, f_zac(t)), d1 = std::max(d1, f_kon(t));
    }
    d1 -= L;

    Obrys pred;
    pred.reserve(2 * static_cast<size_t>(n) + 2);
    // The ring is the start point at s = 0, then the end curve upwards, then the start curve
    // downwards: 1 + (n + 1) + n points, which is the reserved 2n + 2.
    pred.push_back(drawing::diery::bod(r2(xs[0] - d0), r2(0.0), 0.0));
    for (size_t i = 0; i < th.size(); ++i) pred.push_back(drawing::diery::bod(r2(xe[i] - d1), r2(ys[i]), 0.0));
    // The loop stops at 1 because point 0 already opens the ring. The unsigned index also could
    // not be tested against going below 0.
    for (size_t i = th.size() - 1; i >= 1; --i) pred.push_back(drawing::diery::bod(r2(xs[i] - d0), r2(ys[i]), 0.0));

    // Runs at one x keep their ends; repeated points go. Backwards only.
    Obrys out;
    out.reserve(pred.size());
    // When the last two kept points and the new one share an x, the new one replaces the last, so
    // a square end shrinks to its two corners. The ring is not joined across its closing point:
    // two square ends give (0, 0), (L, 0), (L, U), (0, U) and (0, U / n).
    for (const Bod& q : pred) {
        const size_t m = out.size();
        if (m >= 2 && std::abs(out[m - 1].x - q.x) < 1e-09 && std::abs(out[m - 2].x - q.x) < 1e-09) {
            out[m - 1] = q;
        } else if (!(m > 0 && std::abs(out[m - 1].x - q.x) < 1e-09 && std::abs(out[m - 1].y - q.y) < 1e-09)) {
            out.push_back(q);
        }
    }
    return out;
}

Obrys plast_rury(const Rez& zac, const Rez& kon, double D, double L, double krok) {
    const double R = D / 2;
    // The plane is captured by value, so the function does not depend on the caller's object. With
    // a = 0, kz = 1 and R = 50 it gives 50 at the rear, 0 at the bottom and 100 at the top.
    const auto f = [R](const Rez& p) { return [p, R](double t) { return p.a + p.kz * (R - R * std::sin(t)); }; };
    return plast_rury_f(f(zac), f(kon), D, L, krok);
}

// ---------------------------------------------------------------------------
// Slots in the shell

QString kontrola_strbina_mimo_dutiny() {
    return QStringLiteral("rúra: štrbina mimo dutiny alebo stredná štrbina cez šev rozvinu — ručne");
}
QString kontrola_strbiny_sa_prekryvaju() { return QStringLiteral("rúra: štrbiny sa v rozvinutí prekrývajú — ručne"); }

// Finds where each plate face meets the inner wall, since that is where the plate passes through
// the cavity, and scales the angle to the outer circumference. Each slot yields two wall regions,
// and one unusable slot discards the whole result.
std::optional<std::vector<RozsahStrbiny>> strbiny_plasta(const std::vector<Strbina>& strbiny, double D, double t) {
    const double R = D / 2;
    const double ri = R - t;
    // The test guards the division by ri below and refuses a wall as thick as the radius, as well
    // as NaN.
    if (!(ri > 1e-09)) return std::nullopt;
    const double U = std::numbers::pi * D;
    std::vector<RozsahStrbiny> out;
    for (const Strbina& s : strbiny) {
        // On the inner surface a height w satisfies w = R - ri sin(theta), so the sine is (R - w)
        // / ri. With D = 100, t = 10 and heights 45 and 55 the sines are 0.125 and -0.125, which
        // is 7.18° and -7.18°.
        const double s1 = (R - s.w1) / ri, s2 = (R - s.w2) / ri;
        // At 1 the face just touches the inner wall, and beyond it there is no crossing for asin
        // to find. With D = 100 and t = 10, a face at 10 gives 40 / 40 and is refused.
        if (!(std::abs(s1) < 1.0) || !(std::abs(s2) < 1.0)) return std::nullopt;
        const double a1 = base::py::degrees(std::asin(s1)), a2 = base::py::degrees(std::asin(s2));
        const bool vodorovna = s.rovina == u"vodorovna";
        // A horizontal plate opens the rear wall (region 0) and the front wall (region 1). For a
        // vertical plate w is a depth and follows the cosine, which turns the same angles into the
        // top (region 0) and the bottom (region 1). The order matters because dalej names a region
        // by this index.
        const std::array<std::pair<double, double>, 2> oblasti =
            vodorovna ? std::array<std::pair<double, double>, 2>{{{a1, a2}, {180.0 - a1, 180.0 - a2}}}
                      : std::array<std::pair<double, double>, 2>{{{270.0 + a1, 270.0 + a2}, {90.0 - a1, 90.0 - a2}}};
        for (int n = 0; n < 2; ++n) {
            const auto [u1, u2] = oblasti[static_cast<size_t>(n)];
            const double lo = std::min(u1, u2), hi = std::max(u1, u2);
            double x1 = s.x1, x2 = s.x2;
            // The slot's own x range belongs to the region numbered in dalej; the other region
            // takes the range stored there.
            if (s.dalej && n != s.dalej->n) x1 = s.dalej->x1, x2 = s.dalej->x2;
            // Region 0 of a horizontal plate is the one that can go below 0, as it lies around the
            // rear generatrix where the development is cut. The other three regions stay between
            // 0° and 360°.
            if (lo >= 0) {
                out.push_back({s.druh, x1, x2, r2(U * lo / 360), r2(U * hi / 360)});
            } else if (hi >= 0) {
                // A closed opening across the seam would need two open halves on opposite edges of
                // the sheet, which a single inner contour cannot show.
                if (s.druh == u"stred") return std::nullopt;
                // An open slot may be split in two at the seam. The region from -7.18° to 7.18° on
                // D = 100 becomes 307.89 to 314.16 and 0 to 6.27, both with the same x range.
                out.push_back({s.druh, x1, x2, r2(U * (lo + 360) / 360), r2(U)});
                out.push_back({s.druh, x1, x2, r2(0.0), r2(U * hi / 360)});
            } else {
                // The region lies wholly above mid-height at the rear, so one full turn is added.
                // With D = 100 and t = 10, heights 60 and 70 give -14.48° and -30°, which become
                // 345.52° and 330°, or s from 287.98 to 301.53.
                out.push_back({s.druh, x1, x2, r2(U * (lo + 360) / 360), r2(U * (hi + 360) / 360)});
            }
        }
    }
    return out;
}

namespace {

// The removed rectangle of an opening on the shell L by U, or none for a
// kind that takes no part in the shell.
struct Obdlznik {
    double x0, x1, y0, y1;
};
// An opening at an end is widened to the end itself, so x1 of a "zac" range and x2 of a "kon"
// range have no influence on the overlap test or on the outline.
std::optional<Obdlznik> odobrate(const RozsahStrbiny& r, double L) {
    if (r.druh == u"zac") return Obdlznik{0.0, r.x2, r.y1, r.y2};
    if (r.druh == u"kon") return Obdlznik{r.x1, L, r.y1, r.y2};
    if (r.druh == u"stred") return Obdlznik{r.x1, r.x2, r.y1, r.y2};
    return std::nullopt;
}

// Whether two removed rectangles share an area (more than 1e-6 across in
// both directions): sorted by their lower s, each is compared only with the
// ones that start below its upper s.
bool prekryvaju_sa(std::vector<Obdlznik> o) {
    std::sort(o.begin(), o.end(), [](const Obdlznik& a, const Obdlznik& b) { return a.y0 < b.y0; });
    for (size_t i = 0; i < o.size(); ++i)
        for (size_t j = i + 1; j < o.size() && o[j].y0 < o[i].y1 - 1e-06; ++j)
            if (std::min(o[i].y1, o[j].y1) - o[j].y0 > 1e-06 &&
                std::min(o[i].x1, o[j].x1) - std::max(o[i].x0, o[j].x0) > 1e-06)
                return true;
    return false;
}

}  // namespace

std::optional<PlastSoStrbinami> plast_so_strbinami(double L, double D, const std::vector<RozsahStrbiny>& rozsahy) {
    // U is rounded exactly as strbiny_plasta rounds it, so a piece that ends at the seam meets the
    // corner of the sheet and its doubled points can be removed below.
    const double U = r2(std::numbers::pi * D);
    std::vector<Obdlznik> obdlzniky;
    for (const RozsahStrbiny& r : rozsahy)
        if (const std::optional<Obdlznik> o = odobrate(r, L)) obdlzniky.push_back(*o);
    if (prekryvaju_sa(std::move(obdlzniky))) return std::nullopt;

    using Trojica = std::array<double, 3>;
    // Each triple starts with its lower s, so the plain sort puts the notches in order along the
    // edge. The third value is the x of the notch's closed side: x2 at the start, x1 at the end.
    std::vector<Trojica> zac, kon;
    for (const RozsahStrbiny& r : rozsahy) {
        if (r.druh == u"zac") zac.push_back({r.y1, r.y2, r.x2});
        if (r.druh == u"kon") kon.push_back({r.y1, r.y2, r.x1});
    }
    std::sort(zac.begin(), zac.end());
    std::sort(kon.begin(), kon.end());
    Obrys o{drawing::diery::bod(0, 0, 0.0), drawing::diery::bod(L, 0, 0.0)};
    // The end edge is walked upwards, so its notches are inserted by rising s. Any other order
    // would make the outline run back over itself.
    for (const auto& [y1, y2, x1] : kon)
        for (const auto& [x, y] : {std::pair{L, y1}, {x1, y1}, {x1, y2}, {L, y2}}) o.push_back(drawing::diery::bod(x, y, 0.0));
    o.push_back(drawing::diery::bod(L, U, 0.0));
    o.push_back(drawing::diery::bod(0, U, 0.0));
    // The start edge is walked downwards, hence the reversed order and the swapped y2 and y1
    // inside each notch.
    for (auto it = zac.rbegin(); it != zac.rend(); ++it) {
        const auto& [y1, y2, x2] = *it;
        for (const auto& [x, y] : {std::pair{0.0, y2}, {x2, y2}, {x2, y1}, {0.0, y1}}) o.push_back(drawing::diery::bod(x, y, 0.0));
    }
    // Collinear and repeated points go, one per pass from the start; each
    // pass removes one point or ends the loop.
    for (bool zmena = true; zmena && o.size() > 3;) {
        zmena = false;
        const size_t m = o.size();
        for (size_t i = 0; i < m; ++i) {
            const Bod& a = o[(i + m - 1) % m];
            const Bod& q = o[i];
            const Bod& c = o[(i + 1) % m];
            // The value is twice the area of the triangle of three neighbours, so it is zero for
            // repeated points too. For a notch from s = 0 with L = 1000 and x1 = 900, the doubled
            // corner (1000, 0) goes first, then the remaining one, which leaves (0, 0), (900, 0)
            // and the notch side.
            if (std::abs((q.x - a.x) * (c.y - a.y) - (q.y - a.y) * (c.x - a.x)) < 1e-06) {
                o.erase(o.begin() + static_cast<std::ptrdiff_t>(i));
                zmena = true;
                // Erasing invalidates the references a, q and c and changes the neighbours, so the
                // search starts again.
                break;
            }
        }
    }
    PlastSoStrbinami out{std::move(o), {}};
    for (const RozsahStrbiny& r : rozsahy)
        if (r.druh == u"stred")
            out.ik.push_back({drawing::diery::bod(r.x1, r.y1, 0.0), drawing::diery::bod(r.x2, r.y1, 0.0),
                              drawing::diery::bod(r.x2, r.y2, 0.0), drawing::diery::bod(r.x1, r.y2, 0.0)});
    return out;
}

// ---------------------------------------------------------------------------
// Tube and bar result

namespace {

bool celny_pohlad(const QString& pl) { return pl == u"v" || pl == u"f"; }
bool je_klin(const SedloZ& s) { return s.tvar && *s.tvar == u"klin"; }

// Unlike plast_rury, this hands both height and depth to the plane, so a cut tilted in plan counts
// too. The plane is copied: slopes zeroed later do not change a function already made.
KoncovaFunkcia funkcia_roviny(const Rez& p, double R, double rho) {
    return [p, R, rho](double t) {
        const BodPlasta b = bod_plasta(R, rho, t);
        return p.x(b.z, b.y);
    };
}
KoncovaFunkcia funkcia_prizmy(const Prizma& p, double R, double rho) {
    return [p, R, rho](double t) {
        const BodPlasta b = bod_plasta(R, rho, t);
        return p.x(b.z, b.y);
    };
}

std::vector<double> vzorky_360() {
    std::vector<double> th;
    th.reserve(361);
    for (int k = 0; k <= 360; ++k) th.push_back(2 * std::numbers::pi * k / 360);
    return th;
}

// The profile name begins with the word, after optional white space, in
// any letter case.
bool zacina(const QString& profil, const QString& slovo) {
    const QRegularExpression vzor(QStringLiteral("^\\s*") + slovo, QRegularExpression::CaseInsensitiveOption |
                                                                    QRegularExpression::UseUnicodePropertiesOption);
    return vzor.match(profil).hasMatch();
}

}  // namespace

std::optional<std::array<KoncovaFunkcia, 2>> koncove_funkcie(Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla,
                                                             const std::array<std::optional<Prizma>, 2>& prizmy) {
    const double R = r.h / 2.0;
    std::array<KoncovaFunkcia, 2> ends{};
    // Pointers are needed because saddle and wedge ends flatten the caller's own planes. Index 0
    // is the start and 1 the end, as in sedla and prizmy.
    std::array<Rez*, 2> roviny{&zac, &kon};
    for (size_t i = 0; i < 2; ++i) {
        Rez& rz = *roviny[i];
        if (!sedla[i].empty()) {
            const SedloPohladu& prvy = sedla[i].front();
            const QString pl = prvy.plocha;
            const double xc = prvy.sedlo.x, R2 = prvy.sedlo.velkost;
            // The part lies towards greater x from its start and towards smaller x from its end,
            // so the curve is added to the saddle's x at one end and subtracted at the other.
            const double zn = i == 0 ? 1.0 : -1.0;
            double odchylka = 0.0;
            // The first record alone shapes the end. Further records are compared with its x, and
            // a difference above 1.0 adds a note without stopping the work.
            for (const SedloPohladu& s : sedla[i]) odchylka = std::max(odchylka, std::abs(s.sedlo.x - xc));
            if (sedla[i].size() > 1 && odchylka > 1.0)
                r.kontrola << QStringLiteral("rúra: sedlo v dvoch pohľadoch nesedí — ručne");
            // For a wedge, velkost is a depth. Seen from the front, a start at xc = 0 with depth
            // 20 lies at 0 at the top and bottom and at 20 at mid-height; the sine in the other
            // view turns this by a quarter turn.
            if (je_klin(prvy.sedlo)) {
                if (celny_pohlad(pl))
                    ends[i] = [xc, zn, R2](double t) { return xc + zn * R2 * std::abs(std::cos(t)); };
                else
                    ends[i] = [xc, zn, R2](double t) { return xc + zn * R2 * std::abs(std::sin(t)); };
                rz.kz = 0.0, rz.ky = 0.0;
                continue;
            }
            // On a smaller radius the square root below would have no real value over part of the
            // circumference. The 0.01 lets nearly equal radii through, and the max with 0 absorbs
            // what is left of the difference.
            if (R2 < R - 0.01) {
                r.kontrola << QStringLiteral("rúra: sedlo na rúru R") + base::py::qfmt_g(R2) + QStringLiteral(" menšiu než rúra R") +
                                  base::py::qfmt_g(R) + QStringLiteral(" — ručne");
                return std::nullopt;
            }
            // v is the distance from the tube's axis along the direction in which the circle is
            // seen. With R = 30 and R2 = 50, a start lies 50 from xc where v is 0 and 40 from it
            // where v is 30.
            if (celny_pohlad(pl))
                ends[i] = [xc, zn, R2, R](double t) {
                    const double v = R * std::sin(t);
                    return xc + zn * std::sqrt(std::max(R2 * R2 - v * v, 0.0));
                };
            else
                ends[i] = [xc, zn, R2, R](double t) {
                    const double v = R * std::cos(t);
                    return xc + zn * std::sqrt(std::max(R2 * R2 - v * v, 0.0));
                };
            rz.kz = 0.0, rz.ky = 0.0;
        } else if (prizmy[i]) {
            ends[i] = funkcia_prizmy(*prizmy[i], R, R);
        } else {
            ends[i] = funkcia_roviny(rz, R, R);
        }
    }
    return ends;
}

void _rura_vysledok(Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla, bool sedlo_text,
                    const std::array<std::optional<Prizma>, 2>& prizmy) {
    // 1./2. The end functions of the outer surface.
    const double D = r.h, R = D / 2.0;
    double L = r.dlzka;
    // This must run before the header angles and the handedness test, because it sets the slopes
    // of saddle and wedge ends to zero.
    const std::optional<std::array<KoncovaFunkcia, 2>> ends_ = koncove_funkcie(r, zac, kon, sedla, prizmy);
    if (!ends_) return;
    const std::array<KoncovaFunkcia, 2>& ends = *ends_;
    const bool ma_sedlo = !sedla[0].empty() || !sedla[1].empty();
    const bool ma_prizmu = prizmy[0].has_value() || prizmy[1].has_value();

    // 3. Thin tubes named as tubes are drawn on their inner surface.
    const QString& profil = r.profil;
    const bool vnutorny = D < _D_VNUTORNY && (zacina(profil, QStringLiteral("TUBE")) ||
                                              (ma_prizmu && zacina(profil, QStringLiteral("CHS"))));
    // A missing wall thickness, or one not smaller than the radius, falls back to the outer
    // surface.
    const double rho = vnutorny && r.tw > 0 && r.tw < R ? R - r.tw : R;
    std::array<KoncovaFunkcia, 2> kresba = ends;
    // A saddle at either end keeps both ends on the outer surface, since the saddle curves are
    // built for radius R.
    if (rho < R && !ma_sedlo) {
        kresba[0] = prizmy[0] ? funkcia_prizmy(*prizmy[0], R, rho) : funkcia_roviny(zac, R, rho);
        kresba[1] = prizmy[1] ? funkcia_prizmy(*prizmy[1], R, rho) : funkcia_roviny(kon, R, rho);
    }

    // 4. Header angles from the planes as they stand now.
    r.uhly = uhly(zac, kon);

    // 5. Extent and length.
    double x0 = INFINITY, x1 = -INFINITY;
    for (double t : vzorky_360()) x0 = std::min(x0, ends[0](t)), x1 = std::max(x1, ends[1](t));
    const double d = std::abs(x1 - x0 - L);
    // A difference of 0.1 to 0.5 is treated as a rounded dimension: with 1000 written and 1000.38
    // measured, the part becomes 1000.38. L and r.dlzka change together because the shell outline
    // uses L. The odd upper bound admits a 0.5 blurred by floating point.
    if (prizmy[1] && r.zdroj == u"Tekla" && 0.1 < d && d <= 0.500001) {
        r.info << DLZKA_Z_OBRYSU_REZU + base::py::qfmt_g(r2(x1 - x0)) + QStringLiteral(" (kóta ") + base::py::qfmt_g(L) + QStringLiteral(" zaokrúhlená)");
        L = r2(x1 - x0);
        r.dlzka = L;
    }
    if (std::abs(x1 - x0 - L) > 1.0)
        r.kontrola << QStringLiteral("rúra: dĺžka z rezov ") + base::py::qfmt_f(x1 - x0, 1) + QStringLiteral(" ≠ ") +
                          base::py::qfmt_g(L);

    // 6. Handedness: cut angles in both orientations.
    const std::array<const Rez*, 2> roviny{&zac, &kon};
    bool v_pohlade = false, zhora = false;
    for (size_t i = 0; i < 2; ++i) {
        // A slope over the height, or a prism seen from the front, counts for one orientation; a
        // slope over the depth, or any other prism, counts for the other. They may come from
        // different ends of the tube.
        v_pohlade = v_pohlade || std::abs(roviny[i]->kz) > 1e-06 || (prizmy[i] && prizmy[i]->celny);
        zhora = zhora || std::abs(roviny[i]->ky) > 1e-06 || (prizmy[i] && !prizmy[i]->celny);
    }
    const bool chiralny = v_pohlade && zhora;

    // 7. Notes by kind.
    if (ma_sedlo) {
        QStringList sedlove, klinove, casti;
        for (const auto& s : sedla) {
            if (s.empty()) continue;
            if (je_klin(s.front().sedlo))
                klinove << base::py::qfmt_g(s.front().sedlo.velkost);
            else
                sedlove << base::py::qfmt_g(2 * s.front().sedlo.velkost);
        }
        if (!sedlove.isEmpty())
            casti << QStringLiteral("sedlo na rúru Ø") + sedlove.join(QStringLiteral(" / Ø")) +
                         QStringLiteral(" (anpassen an)");
        if (!klinove.isEmpty()) casti << QStringLiteral("klin z dvoch rovín hĺbky ") + klinove.join(QStringLiteral(" / "));
        r.info << casti.join(QStringLiteral(", ")) + QStringLiteral(" — obrys plášťa AK v NC1");
        if (chiralny) {
            r.kontrola << QStringLiteral("rúra: sedlo spolu so zloženým rezom — smer rozvinutia neoverený, ručne");
            return;
        }
    } else if (ma_prizmu) {
        for (const auto& p : prizmy) {
            if (!p) continue;
            // A prism with k points has k - 1 planes, and each plane's angle to the axis comes
            // from two neighbouring points. From (70, 0) to (100, 30.15) it is atan2(30.15, 30),
            // printed as 45°.
            const long n = static_cast<long>(p->body.size()) - 1;
            QStringList uhly_rovin;
            for (size_t k = 0; k + 1 < p->body.size(); ++k) {
                const auto [ax, at] = p->body[k];
                const auto [cx, ct] = p->body[k + 1];
                uhly_rovin << base::py::qfmt_f(base::py::degrees(std::atan2(ct - at, std::abs(cx - ax))), 0) +
                                  QStringLiteral("°");
            }
            r.info << QStringLiteral("pohľad ") + p->vid + QStringLiteral(": ") + KONIEC_RURY_REZANY + QString::number(n) +
                          QStringLiteral(" rovinami s hranou kolmou na pohľad (") + uhly_rovin.join(QStringLiteral(" / ")) +
                          QStringLiteral(" k osi) — obrys plášťa AK v NC1");
            if (n >= 3)
                r.varovania << QStringLiteral("pohľad ") + p->vid + QStringLiteral(": ") + KONIEC_RURY_REZANY +
                                   QString::number(n) +
                                   QStringLiteral(" rovinami — uhly rezu a obrys plášťa odvodené z kresby, zápis uhlov v "
                                                  "NC1 over");
        }
        if (chiralny) {
            r.kontrola << QStringLiteral(
                "rúra: rez rovinami spolu so šikmým rezom inej orientácie — smer rozvinutia neoverený, ručne");
            return;
        }
    } else if (zac.rovny() && kon.rovny()) {
        // Square ends keep the record's outline; an announced saddle that the
        // views did not show is still worth a look.
        if (sedlo_text) r.varovania << ANPASSEN_NENAJDENE;
        return;
    } else {
        QStringList u;
        for (double v : r.uhly) u << base::py::qfmt_g(v) + QStringLiteral("°");
        r.info << QStringLiteral("šikmý rez: uhly ") + u.join(QStringLiteral(" / ")) +
                      (chiralny ? QStringLiteral(" (zložený rez — rovina pootočená okolo osi rúry; obrys plášťa AK v NC1 "
                                                 "podľa oboch pohľadov, uhly aj v hlavičke podľa DSTV)")
                                : QString());
    }

    // 8. An announced saddle not found.
    if (sedlo_text && !ma_sedlo) r.varovania << ANPASSEN_NENAJDENE;

    // 9. The shell outline (a bar has none).
    if (r.kod == u"RU") {
        // A bar's outline is actively emptied here, whereas the early returns above keep whatever
        // r.ak held.
        r.ak = {};
        return;
    }
    Obrysy ak;
    // The curves may lie on the inner surface, but the shift is taken from the outer one. For a
    // start plane with kz = 1, R = 30 and rho = 26, the lowest drawn point is at height 4, so the
    // shell begins at x = 4 and not at 0.
    ak.insert_or_assign(QStringLiteral("v"), plast_rury_f(kresba[0], kresba[1], D, L, 5.0, KoncoveFunkcie{ends[0], ends[1]}));
    r.ak = std::move(ak);
}

// ---------------------------------------------------------------------------
// Writers for the end-cut evaluation

void ZapisovaceRezov::rura_vysledok(Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla, bool sedlo_text,
                                    const std::array<std::optional<Prizma>, 2>& prizmy) {
    _rura_vysledok(r, zac, kon, sedla, sedlo_text, prizmy);
}

void ZapisovaceRezov::lomene_ak(Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon,
                                const Obrysy& kontury, const Skrat& skrat, const Obrysy& kontury_sur) {
    // The writer is optional in the constructor. This check turns a missing one into a ChybaRezov
    // with a message instead of the std::bad_function_call of an empty std::function.
    if (!lomene_) throw ChybaRezov(QStringLiteral("vyhodnotenie rezov: chýba zapisovač lomených koncov"));
    lomene_(r, lomene, zac, kon, kontury, skrat, kontury_sur);
}

void ZapisovaceRezov::konce_pasnic_z_hran(Vysledok& r, const std::vector<Zaznam>& zaznamy, Skrat& skrat,
                                          const KoniecVPase& koniec_v_pase, std::vector<double>& povolene) {
    _konce_pasnic_z_hran(r, zaznamy, skrat, koniec_v_pase, povolene);
}

}  // namespace drawing::rezy
