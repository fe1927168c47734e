// Expected mass and header consistency: the header's weight field as the
// mass the part should have (a plate over its net area), and the repairs of
// swapped, rounded or contradictory header dimensions that are accepted only
// when the model then reproduces the header's weight.

#include <cmath>
#include <numbers>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/step/io_detail.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::step {

namespace {

namespace py = base::py;

// A percentage for the notes, with its sign kept even when positive: 2.34 gives "+2.3".
QString sgn1(double v) { return py::format(py::Value(v), "+.1f"); }

// A header's weight tells the catalogue row whose figures repair its rounded
// thicknesses where it is either of the row's weights within this fraction of
// itself.
constexpr double DIMS_WEIGHT_REL = 0.015;

// Goes back to the part and runs the spec builder again, so the whole record follows from the
// changed figures and not just the changed fields. `dims` holds tf, tw and r in that order; none
// leaves the choice to the builder. The builder may throw, so each caller here wraps the call and
// drops the repair.
SolidSpec remake(nc1::Part& part, const QString& name, const QString& relief, bool no_bevel, bool swap,
                 std::optional<std::array<double, 3>> dims) {
    nc1::builder::SpecOptions o;
    o.name = name;
    o.swap_tf_tw = swap;
    o.relief = relief;
    o.no_bevel = no_bevel;
    o.dims = dims;
    return nc1::builder::spec_from_part(part, o);
}

}  // namespace

// Picks which of a row's two weights, the tabled one or the one from its area, the modelled
// section is compared with. The other weight replaces the stated one only when it lies strictly
// nearer to `own`: stated 10.0, other 10.4 and own 10.35 give 10.4, since 0.05 is less than 0.35.
// A tie keeps the stated weight.
double held_weight(const nc1::interpreter::Profil& row, double stated, double own) {
    namespace pr = profiles::prierez;
    const std::optional<pr::HmotnostProtiRiadku> h =
        pr::hmotnost_proti_riadku(row, stated, {pr::VahaRiadku::blizsia, pr::HMOTNOST_ZAPISU_REL});
    // Without a row match, without a weight from the area, or with a stated weight outside the
    // bounds, there is nothing to choose between.
    if (!h || !h->z_plochy || !h->v_medziach) return stated;
    // `vaha` is the weight that was matched, so the other one is whichever of the two it does not
    // equal.
    const double other = h->vaha == *h->z_plochy ? h->katalog : *h->z_plochy;
    return std::abs(other - own) < std::abs(stated - own) ? other : stated;
}

// The area comes from building the section with the solid builder, so it holds the radii and
// slopes the builder models. A kernel failure or other standard exception becomes none, which
// callers take as "cannot be judged".
std::optional<double> _section_area(const SolidSpec& spec) {
    try {
        SolidSpec copy = spec;
        return nc1::solid::kernel_guard([&] {
            nc1::solid::SolidBuilder b(copy);
            return b.section_area();
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The two readings of a plate's weight field: per square metre from the thickness, and per metre
// of the full width. In a plate's record `b` is the thickness and `h` the width. With steel at
// 7850 kg/m3, a plate 10 thick and 200 wide gives 78.5 and 15.7.
PlateWeights _plate_weights(const SolidSpec& spec) {
    const double t = spec.b, w = spec.h;
    return {profiles::core::HUSTOTA_KG_M2_MM * t, profiles::core::HUSTOTA_KG_MM2_M * t * w};
}

HeaderMass header_mass(const SolidSpec& spec) {
    // The comparison is false for NaN, so a weight that is no number becomes 0 like a negative one
    // and takes the same fallback.
    double kgm = spec.kgm > 0.0 ? spec.kgm : 0.0;
    const double L = spec.L_header != 0.0 ? spec.L_header : spec.L;
    // A weight below zero is no weight (the reader names it).
    const QString none = spec.kgm < 0.0 ? QStringLiteral("header weight %1 below zero").arg(base::py::qfmt_g(spec.kgm))
                                        : QStringLiteral("header has no weight");
    // Plates stay out of the catalogue lookup: their weight field has two possible readings,
    // settled further down.
    if (!(kgm > 0.0) && spec.code != QLatin1String("B")) {
        // A zero, negative or non-finite figure is handed over as none, so it is not matched
        // against the catalogue as if it were a dimension.
        auto kladne = [](double v) { return std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt; };
        kgm = nc1::interpreter::catalog_kgm(spec.profile,
                                            {kladne(spec.h), kladne(spec.b), kladne(spec.tw), kladne(spec.tf)})
                  .value_or(0.0);
        if (kgm > 0.0) return {kgm * L / 1000, none + QStringLiteral(": kg/m from the Velbrant profile catalog")};
    }
    if (!(kgm > 0.0))
        return {std::nullopt, spec.kgm < 0.0 ? none + QStringLiteral(" (and profile not in catalog)")
                                             : QStringLiteral("no weight in header (and profile not in catalog)")};
    // Lengths are in mm and the weight is per metre, hence the 1000: 20 kg/m over 3000 mm is 60
    // kg.
    if (spec.code != QLatin1String("B")) return {kgm * L / 1000, QString()};

    const double w = spec.h;
    const auto [per_m2, per_m] = _plate_weights(spec);
    // The field's unit is told by which expected weight it comes near. For a width of 1000 mm both
    // readings can hold; the first then wins, and the result is the same because dividing by the
    // width and by 1000 equals dividing by 1e6.
    const bool kg2 = std::abs(kgm - per_m2) <= PLATE_WEIGHT_REL * per_m2;
    const bool kgmw = std::abs(kgm - per_m) <= PLATE_WEIGHT_REL * per_m;
    // A value that fits neither reading gives no mass at all, so that no mass check rests on a
    // guessed unit.
    if (!kg2 && !kgmw) return {std::nullopt, QStringLiteral("plate weight field ambiguous")};

    QString net = QStringLiteral("net of holes and openings");
    std::optional<double> area = plate_net_area(spec);
    // When the net area cannot be built, the outline alone is used and the note says so, since
    // holes and openings are then still in the mass. The absolute value makes the contour's
    // direction irrelevant.
    if (!area) {
        const auto it = spec.faces.find(QStringLiteral("v"));
        area = it == spec.faces.end() ? 0.0 : std::abs(nc1::solid::poly_area(_arc_poly(it->second.ak)));
        net = QStringLiteral("gross outline: the net area could not be built");
    }
    // Area in mm² over 1e6 is m²: 78.5 kg/m2 on 60000 mm² gives 4.71 kg.
    if (kg2) return {kgm * *area / 1e6, QStringLiteral("plate weight read as kg/m2 (%1)").arg(net)};
    // Area over width is the length of a full-width strip of equal area: 60000 / 200 is 300 mm,
    // and 15.7 kg/m over it gives the same 4.71 kg.
    return {kgm * (*area / w) / 1000,
            QStringLiteral("plate weight read as kg/m of the full width, scaled by the area / width (%1)").arg(net)};
}

// Looks for a catalogue row that has the header's size and weight but other thicknesses or a root
// radius the header lacks. The list holds at most one candidate, from the first row that
// qualifies; an exception gives an empty list. A candidate is only a proposal: consistency_fix
// rebuilds the part with it and checks the weight.
std::vector<DimsCandidate> _dims_candidates(const SolidSpec& spec, double kgm) {
    const QString& code = spec.code;
    if (code != QLatin1String("I") && code != QLatin1String("U") && code != QLatin1String("L")) return {};
    try {
        (void)nc1::interpreter::_parser();
        // The header's thicknesses may be rounded: its height, width and
        // weight tell the row of a name several rows share.
        const profiles::prierez::Uvedene stated{std::optional(spec.h), std::optional(spec.b), std::nullopt,
                                                std::nullopt, std::optional(kgm)};
        for (const QString& nm : nc1::interpreter::catalog_names(spec.profile)) {
            const std::optional<profiles::core::Profil> p = nc1::interpreter::catalog_section(nm, stated);
            if (!p || !p->tf || !p->tw || !p->kg_m || *p->tf == 0.0 || *p->tw == 0.0 || *p->kg_m == 0.0) continue;
            if (code != QLatin1String("L")) {
                // A missing height or width becomes NaN, fails both comparisons and so rules the
                // row out. The second comparison accepts a header that states height and width the
                // other way round.
                const double ph = p->h.value_or(NAN), pb = p->b.value_or(NAN);
                const bool same = std::abs(ph - spec.h) <= 1.5 && std::abs(pb - spec.b) <= 1.5;
                const bool turned = std::abs(ph - spec.b) <= 1.5 && std::abs(pb - spec.h) <= 1.5;
                if (!same && !turned) continue;
            }
            const std::optional<profiles::prierez::HmotnostProtiRiadku> w = profiles::prierez::hmotnost_proti_riadku(
                *p, kgm,
                {profiles::prierez::VahaRiadku::blizsia, DIMS_WEIGHT_REL, profiles::prierez::ZakladMedze::drzanej});
            if (!w || !w->v_medziach) continue;
            const double r1 = p->r1.value_or(0.0);
            // With both thicknesses within 0.2 mm there is no rounding to repair. Only a missing
            // radius is left to fill in, and the header's own tf and tw are then kept.
            if (std::abs(*p->tf - spec.tf) <= 0.2 && std::abs(*p->tw - spec.tw) <= 0.2) {
                // The header's thicknesses are the catalogue's; a header that
                // gives no root radius (a rolled section without fillets is
                // light by their area) takes the catalogue's.
                if (!(spec.r > 0.0) && r1 > 0.0)
                    return {DimsCandidate{{spec.tf, spec.tw, r1},
                                          QStringLiteral("header root radius %1; the catalog %2 (%3 kg/m, the "
                                                         "header's) has the header's tf %4 / tw %5 and r %6")
                                              .arg(py::qfmt_g(std::isnan(spec.r) ? 0.0 : spec.r), p->designation, py::qfmt_g(*p->kg_m),
                                                   py::qfmt_g(*p->tf), py::qfmt_g(*p->tw), py::qfmt_g(r1)),
                                          0.03}};
                continue;
            }
            // The row's radius comes first, then the header's if it is a usable number, else 0, so
            // that no NaN reaches the builder.
            const double r = r1 != 0.0 ? r1 : (spec.r != 0.0 && !std::isnan(spec.r) ? spec.r : 0.0);
            const QString why =
                QStringLiteral("header section dimensions tf %1 / tw %2 are rounded; the catalog %3 (%4 kg/m, the "
                               "header's) has %5 / %6, r %7")
                    .arg(py::qfmt_g(spec.tf), py::qfmt_g(spec.tw), p->designation, py::qfmt_g(*p->kg_m), py::qfmt_g(*p->tf), py::qfmt_g(*p->tw), py::qfmt_g(r1));
            return {DimsCandidate{{*p->tf, *p->tw, r}, why, 0.03}};
        }
    } catch (const std::exception&) {
        return {};
    }
    return {};
}

// Tries corner radii that are multiples of the wall thickness and returns a rebuilt record when
// one fits the weight, and the paint surface where usable, clearly better than the header's
// radius. None means the header's radius stays.
std::optional<SolidSpec> _m_radius_choice(nc1::Part& part, const QString& name, const SolidSpec& spec, double kgm,
                                          const QString& relief, bool no_bevel) {
    const double t = std::max(spec.tf, spec.tw);
    const double r0 = std::isnan(spec.r) ? 0.0 : spec.r;
    if (!(t > 0.0) || !(spec.h > 0.0) || !(spec.b > 0.0)) return std::nullopt;
    const double perim0 = 2 * (spec.h + spec.b);
    double paint = spec.paint;
    // The paint surface (m2/m) counts only when it is close to the sharp-cornered outline: for 100
    // x 100 the outline is 0.4, so 0.39 (share 0.975) is used and 0.2 (share 0.5) is ignored. Zero
    // then marks it as unused.
    const double share = paint * 1000 / perim0;
    if (!(0.8 < share && share < 1.02)) paint = 0.0;
    const bool use_paint = paint != 0.0;

    struct Eval {
        double score, dm, dp;
    };
    auto evaluate = [&](double rc) -> std::optional<Eval> {
        SolidSpec copy = spec;
        copy.r = rc;
        const auto a = _section_area(copy);
        if (!a) return std::nullopt;
        const double dm = (*a * profiles::core::HUSTOTA_KG_MM2_M - kgm) / kgm;
        // Rounding a corner replaces 2r of outline by a quarter circle, so four corners shorten it
        // by (8 - 2π)r: 100 x 100 with r 10 goes from 400 to about 382.8 mm.
        const double dp = use_paint ? ((perim0 - (8 - 2 * std::numbers::pi) * rc) / 1000 - paint) / paint : 0.0;
        return Eval{std::abs(dm) + std::abs(dp), dm, dp};
    };
    // The factor expected for this thickness goes first, because pick_radius_candidate takes the
    // first score close to the best. For t = 8 the order is 2.5, 1.5, 2.0, 3.0.
    const double en = t <= 6 ? 2.0 : t <= 10 ? 2.5 : 3.0;
    std::vector<double> ks{en};
    for (double k : {1.5, 2.0, 2.5, 3.0})
        if (k != en) ks.push_back(k);

    const auto base = evaluate(r0);
    // A header radius whose summed relative error is below 1 % is left alone.
    if (!base || base->score < 0.01) return std::nullopt;
    struct Cand {
        double k, rc;
        Eval ev;
    };
    std::vector<Cand> cands;
    for (double k : ks) {
        const double rc = k * t;
        // Skips a radius that is the header's own within 0.05 mm, and one so large that two
        // corners would meet on the shorter side.
        if (std::abs(rc - r0) <= 0.05 || rc >= std::min(spec.h, spec.b) / 2) continue;
        if (auto ev = evaluate(rc)) cands.push_back({k, rc, *ev});
    }
    std::vector<double> scores;
    for (const auto& c : cands) scores.push_back(c.ev.score);
    const std::optional<size_t> pick = pick_radius_candidate(scores);
    if (!pick) return std::nullopt;
    const Cand* chosen = &cands[*pick];
    const double tol = use_paint ? 0.03 : 0.015;
    // The new radius must gain at least 0.01 in score and also meet the weight by itself, so a
    // good paint figure cannot carry a poor weight. The weight bound is tighter when there is no
    // paint surface to confirm it.
    if (base->score - chosen->ev.score < 0.01 || std::abs(chosen->ev.dm) > tol) return std::nullopt;
    std::optional<SolidSpec> spec2;
    try {
        spec2 = remake(part, name, relief, no_bevel, false, std::array<double, 3>{spec.tf, spec.tw, chosen->rc});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QString surface = use_paint ? QStringLiteral(" and paint surface %1 m2/m").arg(py::qfmt_g(paint)) : QString();
    const QString ps = use_paint ? QStringLiteral(", paint surface %1% -> %2%")
                                       .arg(sgn1(base->dp * 100), sgn1(chosen->ev.dp * 100))
                                 : QString();
    // In "%7%%8" the middle sign is a literal percent, followed by the eighth argument; QString
    // has no "%%" escape. That argument brings its own comma and is empty without a paint surface.
    spec2->warnings.prepend(QStringLiteral("NOTE: header radius %1 contradicts the header kg/m %2%3; the series radius "
                                           "%4 t = %5 reproduces them better (kg/m %6% -> %7%%8) and is used")
                                .arg(py::qfmt_g(r0), py::qfmt_g(kgm), surface, py::qfmt_g(chosen->k), py::qfmt_g(chosen->rc), sgn1(base->dm * 100),
                                     sgn1(chosen->ev.dm * 100), ps));
    return spec2;
}

namespace {

// The weight per metre the repairs of a header's figures aim at: the
// header's, or, where the header states a weight of the row its name
// designates and the row states its section by two weights, the nearer of
// the row's (a NOTE says so): figures that make the row's area are not
// repaired towards its other weight. The witness holds the solid against
// the header's and the row's published weights all the same.
double held_kgm(const SolidSpec& spec, double a, QStringList& warn) {
    const double kgm = spec.kgm;
    // A missing, negative or non-finite weight goes back unchanged, and the catalogue is not
    // asked.
    if (!(kgm > 0.0) || !std::isfinite(kgm)) return kgm;
    auto kladne = [](double v) { return std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt; };
    const std::optional<nc1::interpreter::Profil> row = nc1::interpreter::catalog_section(
        spec.profile, {kladne(spec.h), kladne(spec.b), kladne(spec.tw), kladne(spec.tf), kladne(kgm)});
    if (!row) return kgm;
    const double held = held_weight(*row, kgm, a * profiles::core::HUSTOTA_KG_MM2_M);
    // Exact comparison is right here: held_weight returns the stated value itself unless it
    // switched to the other.
    if (held != kgm)
        warn << QStringLiteral(
                    "NOTE: header kg/m %1 is a weight of %2, which its table states as %3 kg/m and its area "
                    "%4 cm2 weighs %5 kg/m: the section of the header's figures (%6 kg/m) is not repaired to the other")
                    .arg(py::qfmt_g(kgm), row->designation, py::qfmt_g(*row->kg_m), py::qfmt_g(*row->A_cm2),
                         py::qfmt_f(*row->A_cm2 * 100 * profiles::core::HUSTOTA_KG_MM2_M, 2), py::qfmt_f(held, 2));
    return held;
}

}  // namespace

SolidSpec consistency_fix(nc1::Part& part, const QString& name, SolidSpec spec, QStringList& warn,
                          const QString& relief, bool no_bevel) {
    const double kgm = spec.kgm;
    const QString& code = spec.code;
    if (code == QLatin1String("RO") && kgm > 0.0) {
        const double D = spec.h, t = spec.tw;
        const double kg_tube =
            std::numbers::pi / 4 * (D * D - (D - 2 * t) * (D - 2 * t)) * profiles::core::HUSTOTA_KG_MM2_M;
        // A section without positive area gives the neutral ratio 1 and so no warning, instead of
        // a division by zero.
        const double ratio = kg_tube > 0.0 ? kgm / kg_tube : 1.0;
        if (std::abs(ratio - 1) > 0.06) {
            // Ratios below 1 get a second decimal so that a small one stays readable: 0.04 would
            // otherwise print as 0.0.
            const QString what = (ratio > 1 ? py::qfmt_f(ratio, 1) : py::qfmt_f(ratio, 2)) + QStringLiteral(" times");
            warn << QStringLiteral("WARN: header kg/m %1 is %2 the tube section (%3 kg/m for %4x%5); the header "
                                   "mass is not reliable")
                        .arg(py::qfmt_g(kgm), what, py::qfmt_f(kg_tube, 3), py::qfmt_g(D), py::qfmt_g(t));
        }
        return spec;
    }
    if (code == QLatin1String("SO")) {
        // The PR block is the section: built as it is written, but a section
        // far from the header's weight (a block at another scale, a wrong
        // loop) must not pass as a complete part.
        if (!(kgm > 0.0) || !(spec.section_area > 0.0)) return spec;
        const double dev = (spec.section_area * profiles::core::HUSTOTA_KG_MM2_M - kgm) / kgm;
        if (!(std::abs(dev) > 0.06)) return spec;
        // The extent over all loops serves the message alone, letting a reader see a block drawn
        // at another scale beside the header's section.
        double y0 = INFINITY, y1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
        for (const nc1::interpreter::SectionLoop& l : spec.section)
            for (const auto& p : l.points) {
                y0 = std::min(y0, p[0]), y1 = std::max(y1, p[0]);
                z0 = std::min(z0, p[1]), z1 = std::max(z1, p[1]);
            }
        warn << QStringLiteral(
                    "WARN: header kg/m differs %1% from the modelled cross-section (the PR section is %2 x "
                    "%3 mm with %4 mm2; the header's section is %5 x %6 mm and its kg/m %7 gives %8 mm2)")
                    .arg(sgn1(dev * 100), py::qfmt_g(py::round(y1 - y0, 2)), py::qfmt_g(py::round(z1 - z0, 2)),
                         py::qfmt_f(spec.section_area, 1), py::qfmt_g(spec.h), py::qfmt_g(spec.b), py::qfmt_g(kgm),
                         py::qfmt_f(kgm / profiles::core::HUSTOTA_KG_MM2_M, 1));
        return spec;
    }
    static const QStringList sections = {"I", "U", "L", "M", "T"};
    if (!sections.contains(code) || !(kgm > 0.0)) return spec;

    const auto a = _section_area(spec);
    // Without a modelled area no deviation can be computed, so the record passes on unchanged and
    // without a note.
    if (!a || *a == 0.0) return spec;
    const double held = held_kgm(spec, *a, warn);
    const double dev = (*a * profiles::core::HUSTOTA_KG_MM2_M - held) / held;

    if (code == QLatin1String("M")) {
        if (auto s2 = _m_radius_choice(part, name, spec, held, relief, no_bevel)) return std::move(*s2);
        // Between 2 and 6 % the part only gets a NOTE and stays complete. Beyond 6 % a hollow
        // section finds no further repair below and ends at the closing WARN.
        if (0.02 < std::abs(dev) && std::abs(dev) <= 0.06)
            warn << QStringLiteral("NOTE: header kg/m %1 differs %2% from the modelled hollow section (header radius "
                                   "%3 kept: no series radius reproduces the header kg/m and paint surface better)")
                        .arg(py::qfmt_g(kgm), sgn1(dev * 100), py::qfmt_g(std::isnan(spec.r) ? 0.0 : spec.r));
    }
    const bool iul = code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L");
    // For I, U and L a deviation of 1.5 to 6 % is small enough to accept but may come from rounded
    // thicknesses, so only the catalogue repair is tried, under a stricter test.
    const bool near = iul && 0.015 < std::abs(dev) && std::abs(dev) <= 0.06;
    if (std::abs(dev) <= 0.06 && !near) return spec;

    // A swap is tried for large deviations only, and where tf and tw differ by more than 0.05 mm;
    // nearly equal ones would give nearly the same section.
    if (!near && (code == QLatin1String("I") || code == QLatin1String("U")) && std::abs(spec.tf - spec.tw) > 0.05) {
        try {
            SolidSpec spec2 = remake(part, name, relief, no_bevel, true, std::nullopt);
            if (const auto a2 = _section_area(spec2)) {
                const double dev2 = (*a2 * profiles::core::HUSTOTA_KG_MM2_M - held) / held;
                if (std::abs(dev2) < 0.03 && std::abs(dev2) < std::abs(dev) - 0.03) {
                    // APPROX makes the part count as not complete, unlike the NOTE of a catalogue
                    // repair: the swap is inferred from the weight alone.
                    spec2.warnings.prepend(QStringLiteral("APPROX: header tf/tw look swapped (cross-section kg/m off "
                                                          "by %1% -> %2% after swap); swapped")
                                               .arg(sgn1(dev * 100), sgn1(dev2 * 100)));
                    return spec2;
                }
            }
        } catch (const std::exception&) {
            // The exchange is abandoned; the next repair is tried.
        }
    }
    // Rows are looked up by the header's own weight, while the rebuilt section is judged against
    // `held`, the same reference as `dev`.
    for (const DimsCandidate& c : _dims_candidates(spec, kgm)) {
        try {
            SolidSpec spec2 = remake(part, name, relief, no_bevel, false, c.dims);
            const auto a2 = _section_area(spec2);
            if (!a2) continue;
            const double dev2 = (*a2 * profiles::core::HUSTOTA_KG_MM2_M - held) / held;
            // In the near band the result must be within 1 % and also better by more than 0.01:
            // from 0.018 it has to come below 0.008.
            const bool ok = near ? std::abs(dev2) <= 0.01 && std::abs(dev2) < std::abs(dev) - 0.01
                                 : std::abs(dev2) < c.tol && std::abs(dev2) < std::abs(dev) - 0.03;
            if (!ok) continue;
            spec2.warnings.prepend(QStringLiteral("NOTE: %1: cross-section kg/m off by %2% -> %3% against the header "
                                                  "kg/m")
                                       .arg(c.why, sgn1(dev * 100), sgn1(dev2 * 100)));
            return spec2;
        } catch (const std::exception&) {
            continue;
        }
    }
    // A small deviation that no row explains is accepted without a note.
    if (near) return spec;
    // No repair fitted: the header's figures are built as they stand, and the WARN keeps the part
    // from counting as complete.
    warn << QStringLiteral(
                "WARN: header kg/m differs %1% from the modelled cross-section (the header's %2 kg/m, the "
                "section's %3 kg/m: sloped flanges / toe radii / header inconsistency)")
                .arg(sgn1(dev * 100), py::qfmt_f(kgm, 2), py::qfmt_f(*a * profiles::core::HUSTOTA_KG_MM2_M, 2));
    return spec;
}

}  // namespace nc1::step
