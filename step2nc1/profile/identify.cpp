// Catalogue identification: the NC1 profile name, weight and surface per
// metre of a recognised section, with the notes on where the model departs
// from the catalogue.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/svet/svet.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"

namespace step2nc1::profile {

namespace py = base::py;
using profiles::core::Profil;

namespace {

bool is_family(const QString& code) {
    return code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L") ||
           code == QLatin1String("T");
}

}  // namespace

std::span<const Profil> catalog() { return profiles::core::vsetky(); }

namespace {

// The series a world table's rows take here: the family's own where the
// rules of a family ask for it (angles "L", tees "T"), else one of the
// table's, which the lists of series above know.
const char* world_series(const QString& table) {
    static const std::pair<const char*, const char*> SERIE[] = {
        {"gb_i", "GB_I"},
        {"gb_c", "GB_C"},
        {"gb_l", "L"},
        {"gb_h", "GB_H"},
        {"gost_dvojtavr", "GOST_I"},
        {"gost_shveler", "GOST_U"},
        {"jis_i", "JIS_I"},
        {"jis_l", "L"},
        {"is_isa", "L"},
        {"aisc_s", "AISC_S"},
        {"aisc_hp", "AISC_HP"},
        {"aisc_m", "AISC_M"},
        {"aisc_t", "T"},
        {"aisc_l_unequal", "L"},
        {"asnzs_ub", "ASNZS_UB"},
        {"asnzs_pfc", "ASNZS_PFC"},
        {"aisc_w", "AISC_W"},
        {"aisc_l_equal", "L"},
        {"uk_pfc", "UK_PFC"},
        {"uk_ubp", "UK_UBP"},
        {"uk_ub", "UK_UB"},
        {"uk_uc", "UK_UC"},
        {"asnzs_wb_wc", "ASNZS_WB"},
        {"aisc_c", "AISC_C"},
        {"aisc_mc", "AISC_MC"},
    };
    for (const auto& [t, s] : SERIE)
        if (table == QLatin1String(t)) return s;
    return nullptr;
}

}  // namespace

std::span<const Profil> world_catalog() {
    // Built once from the world tables beside the program; none when they
    // cannot be read (the rolled-section table alone is then tried).
    static const std::vector<Profil> rows = [] {
        std::vector<Profil> out;
        try {
            for (const profiles::svet::MetaTabulky& m : profiles::svet::TABLE_META) {
                const char* series = world_series(QLatin1String(m.nazov));
                if (!series) continue;
                const auto it = profiles::svet::load().find(QLatin1String(m.nazov));
                if (it == profiles::svet::load().end()) continue;
                // Each row once (the index holds it under each of its keys),
                // in the order of its name.
                std::map<QString, profiles::svet::RiadokPtr> rady;
                for (const auto& [_, r] : it->second)
                    if (r) rady.emplace(r->nazov_kanonicky, r);
                for (const auto& [meno, r] : rady) {
                    if (!r->h || !r->b || !r->tw || !r->tf || !r->plocha_cm2) continue;
                    // A row that gives its area alone weighs it in steel, as
                    // the one reading of a designation weighs it.
                    const std::optional<double> kg =
                        r->hmotnost_kg_m ? r->hmotnost_kg_m
                                         : std::optional(*r->plocha_cm2 * 100 * profiles::core::HUSTOTA_KG_MM2_M);
                    out.push_back(Profil{QLatin1String(series), meno, QString::fromUtf8(m.norma), r->h, r->b, r->tw,
                                         r->tf, r->r1, r->r2, r->plocha_cm2, kg, m.sklonene_priruby});
                }
            }
        } catch (const std::exception&) {
            out.clear();
        }
        return out;
    }();
    return rows;
}

bool is_world_row(const Profil& p) {
    const std::span<const Profil> w = world_catalog();
    return !w.empty() && &p >= w.data() && &p < w.data() + w.size();
}

QString catalog_name(const Profil& p) {
    // A world row keeps its table's name, which the one reading of a
    // designation reads back as that row ("ISA100x100x10", whose reading as
    // an angle of EN's name would be EN's row).
    return is_world_row(p) ? p.designation : nc1_name(p.designation);
}

QString nc1_name(const QString& designation) {
    QString k = profiles::core::kluc(designation);
    if (k.startsWith(QLatin1Char('L')) && k.contains(QLatin1Char('x'))) k.replace(QLatin1Char('x'), QLatin1Char('*'));
    return k;
}

double _r2(double x) { return py::round(x, 2); }

int _toe_count(const QString& series) {
    if (series == QLatin1String("IPN")) return 4;
    return series == QLatin1String("L") || U_SERIES.contains(series) ? 2 : 0;
}

namespace {

// The root fillets of a section of the family: an I has four, a U and a T
// two, an L one.
int root_count(const QString& code) {
    if (code == QLatin1String("I")) return 4;
    if (code == QLatin1String("U") || code == QLatin1String("T")) return 2;
    return code == QLatin1String("L") ? 1 : 0;
}

// The root radius the section was measured with (0 for sharp roots).
double measured_root(const Found& f) { return f.extra.root_r && *f.extra.root_r != 0.0 ? *f.extra.root_r : f.r; }

// The toe radius the section was measured with (0 for square toes).
double measured_toe(const Found& f) { return f.extra.toe_r.value_or(0.0); }

// How close (mm) a measured radius lies to the radius the solid builder
// models: the radii of a model's cylinders are exact, a tenth of a
// millimetre leaves room for the faceting of an exported fillet.
constexpr double BUILT_RADIUS_MM = 0.1;

// The area (mm²) of the section of a row's own figures as an NC1 header
// gives them to the solid builder: parallel flanges (legs, a stem), its root
// fillets, square toes; none for a row of a toe radius or of another form.
std::optional<double> area_of_figures(const QString& code, const Profil& p) {
    if (!is_family(code) || (p.r2 && *p.r2 > 0) || !p.r1 || !(*p.r1 > 0) || !p.h || !p.b || !p.tw || !p.tf)
        return std::nullopt;
    // A row the builder makes otherwise than its figures say (sloped, its
    // toes rounded, its fillet held to the row's area) is not this section.
    const std::optional<nc1::interpreter::SectionDetails> d =
        nc1::interpreter::section_details(code, catalog_name(p), *p.h, *p.b, *p.tf, *p.tw, *p.r1);
    if (d && (d->slope != 0.0 || d->r2 > 0 || std::abs(d->r.value_or(*p.r1) - *p.r1) > BUILT_RADIUS_MM))
        return std::nullopt;
    const double fillets = root_count(code) * (1.0 - std::numbers::pi / 4.0) * *p.r1 * *p.r1;
    // An angle of legs h and b and thickness t; a tee of flange b x tf over
    // a stem of tw.
    if (code == QLatin1String("L")) return *p.tw * (*p.h + *p.b - *p.tw) + fillets;
    if (code == QLatin1String("T")) return *p.b * *p.tf + (*p.h - *p.tf) * *p.tw + fillets;
    return 2 * *p.b * *p.tf + (*p.h - 2 * *p.tf) * *p.tw + fillets;
}

// The material the catalogue's root fillets hold beyond those of radius
// `r` the model was measured with (mm²; none when the model's are as large).
double root_allowance(const QString& code, const Profil& p, double r) {
    const double r1 = p.r1.value_or(0.0);
    if (!(r1 > r) || !(r >= 0)) return 0.0;
    return root_count(code) * (1.0 - std::numbers::pi / 4.0) * (r1 * r1 - r * r);
}

// Whether a row is offered to a section of the family: an I never a
// channel's, angle's or tee's row, a U only a channel's, an L and a T only
// their own series'.
bool offered(const QString& code, const Profil& p) {
    if (code == QLatin1String("I")) return !I_SERIES_NOT.contains(p.series);
    if (code == QLatin1String("U")) return U_SERIES.contains(p.series);
    if (code == QLatin1String("L")) return p.series == QLatin1String("L");
    return code == QLatin1String("T") && p.series == QLatin1String("T");
}

// The rows of other names whose figures, radii and flanges are the match's
// own (one section of two standards: W40X397 and HL 1000 x 591,
// ISA180x180x15 and L 180x180x15): the solid is each of them alike. Each as
// its name and standard.
QStringList twins_of(const QString& code, const Profil& m) {
    QStringList out;
    if (!m.h || !m.b || !m.tw || !m.tf) return out;
    const QString name = catalog_name(m);
    const auto sides = [&](const Profil& p) {
        return code == QLatin1String("L") ? std::pair(std::max(*p.h, *p.b), std::min(*p.h, *p.b))
                                          : std::pair(*p.h, *p.b);
    };
    const auto same = [](std::optional<double> a, std::optional<double> b) {
        return std::abs(a.value_or(0.0) - b.value_or(0.0)) <= 0.011;
    };
    const auto [mh, mb] = sides(m);
    for (const std::span<const Profil> rows : {catalog(), world_catalog()})
        for (const Profil& p : rows) {
            if (&p == &m || !offered(code, p) || !p.h || !p.b || !p.tw || !p.tf) continue;
            const auto [ph, pb] = sides(p);
            if (std::abs(ph - mh) > 0.011 || std::abs(pb - mb) > 0.011 || !same(p.tw, m.tw) || !same(p.tf, m.tf) ||
                !same(p.r1, m.r1) || !same(p.r2, m.r2) || is_tapered_row(p) != is_tapered_row(m))
                continue;
            const QString other = catalog_name(p);
            const QString named = QStringLiteral("%1 (%2)").arg(other, p.norma);
            if (other != name && !out.contains(named)) out.append(named);
        }
    return out;
}

}  // namespace

const Profil* _catalog_pick(const Found& f, double A, bool loose) {
    if (!is_family(f.code)) return nullptr;
    const double H = f.h, B = f.b;
    const Profil* best = nullptr;
    std::tuple<double, int, int, double, double> best_score{};
    // The rolled-section table's rows, then the world tables' (the American,
    // British, Australian, Chinese, Japanese and Indian sections it does not
    // hold); a row of the first wins a tie.
    for (const std::span<const Profil> rows : {catalog(), world_catalog()})
        for (const Profil& p : rows) {
            if (!offered(f.code, p)) continue;
            // Rows that the tables hold without numbers cannot be matched.
            if (!p.h || !p.b || !p.tw || !p.tf || !p.A_cm2 || !(*p.A_cm2 > 0)) continue;
            double ch = *p.h, cw = *p.b;
            if (f.code == QLatin1String("L")) {
                ch = std::max(*p.h, *p.b);
                cw = std::min(*p.h, *p.b);
            }
            if (std::abs(ch - H) > 0.6 || std::abs(cw - B) > 0.6) continue;
            // A row whose flanges slope is another section than one whose
            // flanges do not, whatever its mean thickness: a section measured
            // with parallel flanges never takes it (it keeps its own figures).
            if (is_tapered_row(p) && !f.extra.sloped) continue;
            const bool tapered = is_tapered_row(p) || (loose && p.series == QLatin1String("T"));
            // The thicknesses equal the row's: a row whose web or flange is a
            // few tenths thinner is another section (only a sloped flange's
            // thickness, measured as its mean, is held within a fifth).
            if (std::abs(*p.tw - f.tw) > CATALOG_EQUAL_MM) continue;
            if (std::abs(*p.tf - f.tf) > (tapered ? 0.2 * *p.tf : CATALOG_EQUAL_MM)) continue;
            const double a_cat = *p.A_cm2 * 100;
            // A section modelled with square toes holds the material the
            // catalogue's toe radii take away; one modelled with sharp (or
            // smaller) roots lacks what the catalogue's root fillets add.
            const double toes = !f.extra.toe_r && p.r2 && *p.r2 > 0
                                    ? _toe_count(p.series) * (1.0 - std::numbers::pi / 4.0) * *p.r2 * *p.r2
                                    : 0.0;
            const double roots = tapered ? 0.0 : root_allowance(f.code, p, measured_root(f));
            // Roots written as facets hold the slivers between their chords and
            // arcs beyond the rounded section.
            const double facets = f.extra.facet_root_area.value_or(0.0);
            double d = std::abs(a_cat + facets - A) / A;
            for (const double a : {a_cat + toes, a_cat - roots, a_cat + toes - roots})
                d = std::min(d, std::abs(a + facets - A) / A);
            // Of twin sections of two standards (W8X31 of 203 x 203 x 7.24 and
            // UC203x203x46 of 203.2 x 203.6 x 7.2), the one whose figures the
            // section has.
            const int inexact = std::abs(ch - H) > 0.011 || std::abs(cw - B) > 0.011 ||
                                        std::abs(*p.tw - f.tw) > 0.011 || std::abs(*p.tf - f.tf) > 0.011
                                    ? 1
                                    : 0;
            const double measured = measured_root(f);
            // A section of a row's own five figures and root radius is that
            // row, whatever area the row publishes: the AISC rows derive
            // their radius (kdes - tf), so the section of their figures is
            // not of their area (HP10X42: 81.4 cm² for the 80 it publishes),
            // and it is the solid the builder makes of the row's header.
            if (!tapered && inexact == 0 && !f.extra.toe_r && p.r1 && std::abs(*p.r1 - measured) <= BUILT_RADIUS_MM)
                if (const std::optional<double> own = area_of_figures(f.code, p))
                    d = std::min(d, std::abs(*own + facets - A) / A);
            if (d > (tapered ? 0.045 : 0.008)) continue;
            // Of rows alike but for their root radius (IS 808's ISA 100x100x10 of
            // r 8.5 and EN's L100x100x10 of 12), the one the section was
            // measured with.
            const int other_root = measured > 0 && p.r1 && std::abs(*p.r1 - measured) > 0.5 ? 1 : 0;
            const std::tuple<double, int, int, double, double> score{py::round_half_even(std::abs(f.tw - *p.tw) / 0.25),
                                                                     inexact, other_root, d,
                                                                     std::abs(ch - H) + std::abs(cw - B)};
            if (!best || score < best_score) {
                best = &p;
                best_score = score;
            }
        }
    return best;
}

std::optional<BuiltRow> _builder_row(const Found& f) {
    // Only a section of parallel flanges is the solid builder's own form of
    // a row that slopes or whose radius is derived (sloped flanges are read
    // as their row above): rounded toes where the row has a toe radius,
    // square ones and a root fillet held to the row's area where it has none.
    if ((f.code != QLatin1String("I") && f.code != QLatin1String("U")) || f.extra.sloped.value_or(0.0) != 0.0)
        return std::nullopt;
    const double measured = measured_root(f);
    const double toe_measured = measured_toe(f);
    // A fillet held to the row's area may be none at all (S12X35).
    if (!(measured >= 0) || !(toe_measured >= 0)) return std::nullopt;
    std::optional<BuiltRow> found;
    for (const std::span<const Profil> rows : {catalog(), world_catalog()})
        for (const Profil& p : rows) {
            if (f.code == QLatin1String("I") && I_SERIES_NOT.contains(p.series)) continue;
            if (f.code == QLatin1String("U") && !U_SERIES.contains(p.series)) continue;
            if (!p.h || !p.b || !p.tw || !p.tf || !p.r1 || !(*p.r1 > 0)) continue;
            if (std::abs(*p.h - f.h) > CATALOG_EQUAL_MM || std::abs(*p.b - f.b) > CATALOG_EQUAL_MM ||
                std::abs(*p.tw - f.tw) > CATALOG_EQUAL_MM || std::abs(*p.tf - f.tf) > CATALOG_EQUAL_MM)
                continue;
            // The section the builder makes of the header this row is
            // written with: its name, figures and radius. One of the row's
            // own figures and radius is the row's match below.
            const QString name = catalog_name(p);
            const std::optional<nc1::interpreter::SectionDetails> d =
                nc1::interpreter::section_details(f.code, name, *p.h, *p.b, *p.tf, *p.tw, *p.r1);
            if (!d || d->slope != 0.0 || (!(d->r2 > 0) && !d->r)) continue;
            const double toe = d->r2 > 0 ? std::min(d->r2, 0.9 * *p.tf) : 0.0;
            const double root = d->r.value_or(*p.r1);
            if (std::abs(toe - toe_measured) > BUILT_RADIUS_MM || std::abs(root - measured) > BUILT_RADIUS_MM) continue;
            // Two rows the builder makes alike are one solid of two names:
            // neither is taken, both are named (a row the two tables hold
            // under one name is one row, the first table's).
            if (!found) found = BuiltRow{&p, name, *d, {}};
            else if (found->name != name && !found->others.contains(name))
                found->others.append(name);
        }
    return found;
}

namespace {

// The modelled weight per metre held against the row the section is named
// as, by the one check nc1_step's witness makes of the same row
// (profiles::prierez::hmotnost_proti_riadku): a NOTE within its bound, a WARN
// beyond it, whatever explains the difference (the NC1 written of the row
// is held by that bound when it is read); a row whose published area weighs
// another figure is named with both.
void hold_weight(Found& f, const Profil& row, const QString& name) {
    const std::optional<profiles::prierez::HmotnostProtiRiadku> h =
        profiles::prierez::hmotnost_proti_riadku(row, f.kgm);
    if (!h) return;
    f.warnings.append(QStringLiteral("%1: modelled kg/m %2 differs from the catalog %3 for %4 (%5%%6)")
                          .arg(h->v_medziach ? QStringLiteral("NOTE") : QStringLiteral("WARN"), py::qfmt_f(f.kgm, 2),
                               py::qfmt_g(h->katalog), name, py::format(py::Value(h->odchylka * 100), "+.1f"),
                               h->riadok.isEmpty() ? QString() : QStringLiteral("; ") + h->riadok));
}

// A section named as a row takes the row's published weight for its header
// where it weighs it within ROW_WEIGHT_REL (a tube named as a row of the AISC
// tables within HOLLOW_ROW_WEIGHT_REL); else its weight is held against the
// row's by the one check (hold_weight).
constexpr double ROW_WEIGHT_REL = 0.01;
constexpr double HOLLOW_ROW_WEIGHT_REL = 0.03;

// Whether a section that weighs `kgm` takes the published weight of the row
// it is named as: within `rel` of it.
bool takes_row_weight(const Profil& row, double kgm, double rel) {
    const std::optional<profiles::prierez::HmotnostProtiRiadku> h =
        profiles::prierez::hmotnost_proti_riadku(row, kgm, {profiles::prierez::VahaRiadku::uvedena, rel});
    return h && h->v_medziach;
}

// The row of the AISC hollow sections (`table`: "aisc_hss" of square and
// rectangular ones, "aisc_pipe" of pipes) a measured tube is: its sides (in
// either order) within 0.6 mm of the row's (which its metric columns round
// to three digits), its wall the row's nominal one to 0.005 mm (a European
// CHS 114.3 x 6 is no Pipe4SCH40 of 6.02); none when no row or several are.
profiles::svet::RiadokPtr hollow_row(const char* table, double h, double b, double t) {
    try {
        const auto& tables = profiles::svet::load();
        const auto it = tables.find(QLatin1String(table));
        if (it == tables.end()) return nullptr;
        profiles::svet::RiadokPtr found;
        for (const auto& [_, r] : it->second) {
            if (!r || !r->h || !r->b || !r->tw || r == found) continue;
            const double rh = std::max(*r->h, *r->b), rb = std::min(*r->h, *r->b);
            if (std::abs(rh - std::max(h, b)) > 0.6 || std::abs(rb - std::min(h, b)) > 0.6 ||
                std::abs(*r->tw - t) > 0.005)
                continue;
            if (found) return nullptr;
            found = r;
        }
        return found;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A tube measured as a row of the AISC tables takes the row's name, and its
// published weight where the solid weighs it within 3 %; else its weight is
// held against the row's as every named section's is.
void name_hollow(Found& f, const profiles::svet::RiadokPtr& r, const char* table) {
    if (!r) return;
    f.name = r->nazov_kanonicky;
    // The solid states no name: the note says which row its figures were
    // taken as (a round HSS of a pipe's figures, HSS5.563X.258 of
    // Pipe5SCH40's, is named as the pipe).
    f.warnings.append(QStringLiteral("NOTE: named %1, the row of the %2 whose sides and nominal wall the solid has "
                                     "(%3 × %4 × %5)")
                          .arg(f.name, QLatin1String(table), py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw)));
    if (!r->hmotnost_kg_m || !(*r->hmotnost_kg_m > 0)) return;
    Profil row;
    row.designation = r->nazov_kanonicky;
    row.kg_m = r->hmotnost_kg_m;
    row.A_cm2 = r->plocha_cm2;
    if (takes_row_weight(row, f.kgm, HOLLOW_ROW_WEIGHT_REL)) f.kgm = *row.kg_m;
    else
        hold_weight(f, row, f.name);
}

}  // namespace

void identify(Found& f, double perim) {
    const double A = f.extra.section_area.value_or(0.0);
    f.surface = perim / 1000;
    f.kgm = A * profiles::core::HUSTOTA_KG_MM2_M;
    const QString& c = f.code;
    if (is_family(c)) {
        // A solid that is the builder's section of a row (its toe radius
        // and root fillet those the builder gives the row) is written as
        // that row with the row's radius: its rebuild is the same solid.
        const std::optional<BuiltRow> built = _builder_row(f);
        if (built && !built->others.isEmpty())
            f.warnings.append(QStringLiteral("NOTE: the section is the solid builder's section of %1 and of %2 alike "
                                             "(root radius %3): the solid does not say which row it is")
                                  .arg(built->name, built->others.join(QStringLiteral(", ")),
                                       py::qfmt_g(py::round(measured_root(f), 2))));
        if (built && built->others.isEmpty()) {
            const Profil& m = *built->row;
            f.cat = &m;
            f.name = built->name;
            f.h = *m.h;
            f.b = *m.b;
            f.tw = *m.tw;
            f.tf = *m.tf;
            f.r = *m.r1;
            f.extra.tapered = false;
            // The toes are written with the row: the rebuild holds them.
            f.extra.toe_vol_frac.reset();
            f.warnings.removeIf([](const QString& w) { return w.startsWith(QLatin1String("NOTE: rounded leg tips")); });
            const QString toe = built->details.r2 > 0
                                    ? QStringLiteral("toe radius %1").arg(py::qfmt_g(py::round(measured_toe(f), 2)))
                                    : QStringLiteral("square toes");
            f.warnings.append(QStringLiteral("NOTE: the section is the solid builder's section of %1 (%2 and root "
                                             "radius %3 for the row's %4): written as that row")
                                  .arg(f.name, toe, py::qfmt_g(py::round(measured_root(f), 2)), py::qfmt_g(*m.r1)));
            if (takes_row_weight(m, f.kgm, ROW_WEIGHT_REL)) f.kgm = *m.kg_m;
            else
                hold_weight(f, m, f.name);
            return;
        }
        bool from_loose = false;
        const Profil* m = _catalog_pick(f, A);
        if (!m && c == QLatin1String("T")) {
            m = _catalog_pick(f, A, true);
            from_loose = m != nullptr;
        }
        if (m) {
            f.cat = m;
            f.name = catalog_name(*m);
            // A section two tables hold alike is written as the first
            // table's row, and the record names the others.
            if (const QStringList twins = twins_of(c, *m); !twins.isEmpty())
                f.warnings.append(QStringLiteral("NOTE: the section's figures and radius are those of %1 (%2) and of "
                                                 "%3 alike: written as %1")
                                      .arg(f.name, m->norma, twins.join(QStringLiteral(", "))));
            const double measured = measured_root(f);
            const double modelled_area = A;
            f.tw = *m->tw;
            f.tf = *m->tf;
            f.r = m->r1.value_or(0.0);
            const bool tapered_series = is_tapered_row(*m);
            if (!tapered_series && std::abs(measured - f.r) > 0.5) {
                f.warnings.append(QStringLiteral("NOTE: root radius %1 measured on the section instead of the catalog %2")
                                      .arg(py::qfmt_f(measured, 1), py::qfmt_g(f.r)));
                f.r = py::round(measured, 2);
            }
            if (c == QLatin1String("L")) f.tf = f.tw = *m->tw;
            if (!f.extra.toe_r && m->r2 && *m->r2 > 0)
                f.warnings.append(QStringLiteral("NOTE: the model's toes are square (the catalog's toe radius r2 %1 is "
                                                 "not modelled); the rebuild leaves it out as well")
                                      .arg(py::qfmt_g(*m->r2)));
            const double kg_m = m->kg_m.value_or(0.0);
            // Roots modelled sharper than the catalogue's explain what the
            // model lacks of the row's weight: the header then states the
            // part's own weight with its own radius (a reader takes a header
            // of the row's weight and no radius for the rolled row).
            const double roots = tapered_series ? 0.0 : root_allowance(c, *m, measured);
            const double a_cat = *m->A_cm2 * 100;
            const bool sharp_roots =
                roots > 0 && std::abs(modelled_area - (a_cat - roots)) < std::abs(modelled_area - a_cat);
            if (kg_m != 0.0 && !takes_row_weight(*m, f.kgm, ROW_WEIGHT_REL)) {
                const bool explained =
                    sharp_roots && std::abs(modelled_area - (a_cat - roots)) <= 0.008 * modelled_area;
                // The section of the row's own figures, which hold another
                // area than the row publishes (its radius derived).
                const std::optional<double> own = area_of_figures(c, *m);
                const bool own_figures = !sharp_roots && own &&
                                         std::abs(*own - modelled_area) <= 0.008 * modelled_area &&
                                         std::abs(a_cat - modelled_area) > 0.008 * modelled_area;
                hold_weight(f, *m, f.name);
                if (own_figures)
                    f.warnings.append(QStringLiteral("NOTE: the section is the catalog's own figures and radius of %1, "
                                                     "%2 cm2 for the %3 cm2 the catalog publishes (its radius "
                                                     "derived): the header states the catalog's kg/m")
                                          .arg(f.name, py::qfmt_g(py::round(*own / 100, 2)), py::qfmt_g(*m->A_cm2)));
                if (explained)
                    f.warnings.append(
                        QStringLiteral("NOTE: the model's roots are sharper than the catalog's (r1 %1 not "
                                       "modelled): the header states the part's own radius and kg/m")
                            .arg(py::qfmt_g(m->r1.value_or(0.0))));
            }
            if (kg_m != 0.0 && !sharp_roots) f.kgm = kg_m;
            f.extra.tapered = tapered_series || from_loose;
            if (c == QLatin1String("L")) {
                f.h = std::max(*m->h, *m->b);
                f.b = std::min(*m->h, *m->b);
            } else {
                f.h = *m->h;
                f.b = *m->b;
            }
            return;
        }
        f.h = _r2(f.h);
        f.b = _r2(f.b);
        f.tw = _r2(f.tw);
        f.tf = _r2(f.tf);
        f.r = _r2(f.r);
        if (c == QLatin1String("I"))
            f.name = QStringLiteral("I%1*%2*%3*%4").arg(py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw), py::qfmt_g(f.tf));
        else if (std::abs(f.tw - f.tf) < 0.05)
            f.name = QStringLiteral("%1%2*%3*%4").arg(c, py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw));
        else
            f.name = QStringLiteral("%1%2*%3*%4*%5").arg(c, py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw), py::qfmt_g(f.tf));
        f.warnings.append(QStringLiteral("NOTE: profile not in the catalog; dimensions fitted to the section (%1)").arg(f.name));
        return;
    }
    if (c == QLatin1String("M")) {
        f.h = _r2(f.h);
        f.b = _r2(f.b);
        f.tw = _snap(f.tw, 0.05, 0.004);
        f.tf = _snap(f.tf, 0.05, 0.004);
        const bool uniform = std::abs(f.tw - f.tf) < 0.02;
        if (uniform && std::abs(f.h - f.b) < 0.05)
            f.name = QStringLiteral("SHS%1*%2").arg(py::qfmt_g(f.h), py::qfmt_g(f.tw));
        else if (uniform)
            f.name = QStringLiteral("RHS%1*%2*%3").arg(py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw));
        else
            f.name = QStringLiteral("RHS%1*%2*%3*%4").arg(py::qfmt_g(f.h), py::qfmt_g(f.b), py::qfmt_g(f.tw), py::qfmt_g(f.tf));
        // A section of the AISC hollow sections (HSS4X4X.250) is its row.
        if (uniform) name_hollow(f, hollow_row("aisc_hss", f.h, f.b, f.tw), "AISC hollow sections");
        f.r = _r2(f.r);
        return;
    }
    if (c == QLatin1String("RO") || c == QLatin1String("RU")) {
        const double D = _snap(f.h, 0.1, 0.01);
        f.h = f.b = D;
        if (c == QLatin1String("RO")) {
            const double t = _snap(f.tw, 0.05, 0.004);
            f.tw = f.tf = t;
            f.name = QStringLiteral("CHS%1*%2").arg(py::qfmt_g(D), py::qfmt_g(t));
            // A pipe of the AISC table (Pipe6SCH40) is its row.
            name_hollow(f, hollow_row("aisc_pipe", D, D, t), "AISC pipes");
        } else {
            f.name = QStringLiteral("RD%1").arg(py::qfmt_g(D));
        }
        f.surface = std::numbers::pi * D / 1000;
        return;
    }
    if (c == QLatin1String("B")) {
        const double t = _snap(f.b, 0.05, 0.004), w = _r2(f.h);
        f.b = t;
        f.h = w;
        f.name = QStringLiteral("PL%1*%2").arg(py::qfmt_g(t), py::qfmt_g(w));
        f.kgm = t * w * profiles::core::HUSTOTA_KG_MM2_M;
        f.surface = 2 * w / 1000;
    }
}

}  // namespace step2nc1::profile
