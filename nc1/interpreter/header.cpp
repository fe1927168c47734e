// The header and section interpreter: catalogue names and weights, rolled
// section details, header fixes, bevel presence, plate thickness and the
// choice of a plate outline.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/py/pyview.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/svet/svet.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::interpreter {

namespace py = base::py;

namespace {

double opt(const std::optional<double>& v) { return v.value_or(0.0); }
bool positive(const std::optional<double>& v) { return v && *v != 0.0; }

// Code point at i of a UTF-16 string and its length in units.
char32_t cp(const QString& s, qsizetype i, int& units) {
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    units = 1;
    return c;
}

// The run of Unicode decimal digits at i (units), or 0.
qsizetype digits_at(const QString& s, qsizetype i) {
    qsizetype j = i;
    while (j < s.size()) {
        int u = 1;
        if (!QChar::isDigit(cp(s, j, u))) break;
        j += u;
    }
    return j - i;
}

// "\d+(?:[.,]\d+)?" at i: its length in units, or 0.
qsizetype number_at(const QString& s, qsizetype i) {
    const qsizetype d = digits_at(s, i);
    if (d == 0) return 0;
    qsizetype j = i + d;
    if (j < s.size() && (s[j] == u'.' || s[j] == u',')) {
        const qsizetype f = digits_at(s, j + 1);
        if (f > 0) j += 1 + f;
    }
    return j - i;
}

// A number text of the name patterns as a double: the comma read as the
// point; numbers beyond the double range count as no number.
std::optional<double> number_value(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(text);
}

// Skips Python white space from i.
qsizetype skip_space(const QString& s, qsizetype i) {
    while (i < s.size() && py::is_space_unit(s[i].unicode())) ++i;
    return i;
}

// Case-insensitive match of an ASCII upper-case word at i (characters
// compared upper-cased); the end of the match, or -1.
qsizetype word_at(const QString& s, qsizetype i, QLatin1StringView word) {
    for (qsizetype k = 0; k < word.size(); ++k, ++i)
        if (i >= s.size() || s[i].toUpper() != QChar(word[k])) return -1;
    return i;
}

}  // namespace

// ---------------------------------------------------------------------------
// Catalogue

profiles::prierez::Uvedene stated_figures(const nc1::Header& header) {
    auto kladne = [](double v) { return std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt; };
    return {kladne(header.height), kladne(header.width), kladne(header.web_thickness), kladne(header.flange_thickness),
            kladne(header.weight_per_m)};
}

std::optional<double> catalog_kgm(const std::optional<QString>& profile_name,
                                  const profiles::prierez::Uvedene& stated) {
    try {
        const profiles::prierez::Citanie c =
            profiles::prierez::citaj(py::strip(profile_name.value_or(QString())), stated);
        if (!c.prierez || !c.prierez->kg_m || !std::isfinite(*c.prierez->kg_m) || *c.prierez->kg_m == 0.0)
            return std::nullopt;
        return *c.prierez->kg_m;
    } catch (...) {
        return std::nullopt;
    }
}

QStringList catalog_names(const std::optional<QString>& profile_name) {
    const QString name = py::strip(profile_name.value_or(QString()));
    QStringList out{name};
    // "^I\s*(\d+)$", "^U\s*(\d+)$", "^UNP\s*(\d+)$", letters in any case.
    for (const auto& [word, alias] : {std::pair{QLatin1StringView("I"), QStringLiteral("IPN")},
                                      std::pair{QLatin1StringView("U"), QStringLiteral("UPN")},
                                      std::pair{QLatin1StringView("UNP"), QStringLiteral("UPN")}}) {
        const qsizetype after = word_at(name, 0, word);
        if (after < 0) continue;
        const qsizetype from = skip_space(name, after);
        const qsizetype d = digits_at(name, from);
        if (d > 0 && from + d == name.size()) {
            out.append(alias + name.mid(from));
            break;
        }
    }
    return out;
}

std::optional<Profil> _catalog_entry(const QString& name, const profiles::prierez::Uvedene& stated) {
    try {
        // A catalogue section: a row of the section table, or a section whose
        // weight a table or its name publishes (not a plate or a hollow
        // section built from the figures of its name alone).
        const profiles::prierez::Citanie c = profiles::prierez::citaj(py::strip(name), stated);
        if (!c.prierez || (!c.prierez->riadok && !c.prierez->kg_m)) return std::nullopt;
        return profiles::prierez::zaznam(c);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Profil> catalog_section(const std::optional<QString>& profile_name,
                                      const profiles::prierez::Uvedene& stated) {
    for (const QString& name : catalog_names(profile_name)) {
        const std::optional<Profil> p = _catalog_entry(name, stated);
        if (p && p->kg_m && std::isfinite(*p->kg_m) && *p->kg_m > 0.0) return p;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Rolled-section details

namespace {

// A row whose solid's root fillet is held to its published area: its
// figures, its toe radius (0 without one), the radius it states and its
// area in mm².
struct RowByArea {
    QString designation;
    double h = 0.0, b = 0.0, tw = 0.0, tf = 0.0, r1 = 0.0, r2 = 0.0, area = 0.0;
};

// The row of a name whose flanges slope, or whose radius the data derive,
// when its code is the header's: a row of the rolled-section table with a
// toe radius that no rule above models (the IS 808 and JIS G 3192 series),
// or a row of a world table that holds its fillet to its area.
std::optional<RowByArea> _row_by_area(const QString& code, const QString& name,
                                      const profiles::prierez::Uvedene& stated) {
    const std::optional<Profil> e = _catalog_entry(name, stated);
    if (e && positive(e->A_cm2) && positive(e->r2) && e->series != u"IPN" && e->series != u"UPN" && e->series != u"L" &&
        e->series != u"T" && positive(e->h) && positive(e->b) && positive(e->tw) && positive(e->tf) && positive(e->r1))
        return RowByArea{e->designation, *e->h, *e->b, *e->tw, *e->tf, *e->r1, *e->r2, *e->A_cm2 * 100.0};
    try {
        const QString key = profiles::svet::normalize(name);
        if (key.isEmpty()) return std::nullopt;
        for (const profiles::svet::MetaTabulky& m : profiles::svet::TABLE_META) {
            if (!m.koren_podla_plochy || code != QLatin1String(m.dstv)) continue;
            const profiles::svet::RiadokPtr w = profiles::svet::lookup(QLatin1String(m.nazov), key);
            if (!w || !positive(w->h) || !positive(w->b) || !positive(w->tw) || !positive(w->tf) || !positive(w->r1) ||
                !positive(w->plocha_cm2))
                continue;
            return RowByArea{w->nazov_kanonicky,    *w->h, *w->b, *w->tw, *w->tf, *w->r1, opt(w->r2),
                             *w->plocha_cm2 * 100.0};
        }
    } catch (const std::exception&) {
        // Tables that cannot be read hold no row.
    }
    return std::nullopt;
}

// Toe radius and root fillet of an I or U section of such a row. The
// flanges stay parallel at the row's mean thickness tf (a sloped flange of
// that mean thickness holds as much steel); the fillet is the row's radius
// unless the section over it holds more than the row's area beyond
// SECTION_AREA_TOL: then it is the fillet that gives the area.
std::optional<SectionDetails> _root_by_area(const QString& code, const QString& name, double h, double b, double tf,
                                            double tw, double r) {
    const std::optional<RowByArea> row = _row_by_area(
        code, name,
        {positive(h) ? std::optional(h) : std::nullopt, positive(b) ? std::optional(b) : std::nullopt,
         positive(tw) ? std::optional(tw) : std::nullopt, positive(tf) ? std::optional(tf) : std::nullopt});
    if (!row) return std::nullopt;
    if (!(std::abs(row->h - h) <= 1.5 && std::abs(row->b - b) <= 1.5 && std::abs(row->tf - tf) <= 0.5 &&
          std::abs(row->tw - tw) <= 0.5))
        return std::nullopt;
    // A header radius that is not the row's is the header's own section.
    if (!(std::abs(r - row->r1) <= 0.6)) return std::nullopt;
    // Root fillets and flange toes: four of each in an I, two in a U; each
    // fillet adds (1 − π/4) r² to the square corner, each toe takes as much.
    const double n = code == u"I" ? 4.0 : 2.0;
    const double k = 1.0 - std::numbers::pi / 4.0;
    const double q = row->r2 > 0 ? std::min(row->r2, 0.9 * row->tf) : 0.0;
    const double plates = 2.0 * row->b * row->tf + (row->h - 2.0 * row->tf) * row->tw - n * k * q * q;
    const double modelled = plates + n * k * row->r1 * row->r1;
    // Only a section heavier than its row gives up fillet: one lighter
    // than its row keeps the header's radius.
    const bool heavy = modelled - row->area > SECTION_AREA_TOL * row->area;
    if (!heavy && q == 0.0) return std::nullopt;
    SectionDetails d;
    d.r2 = row->r2;
    QStringList what;
    if (d.r2 > 0) what << QStringLiteral("toe radius r2 ") + py::percent("%.3g", {d.r2});
    if (heavy) {
        const double fit = std::min(std::sqrt(std::max(0.0, (row->area - plates) / (n * k))), r);
        d.r = fit;
        what << QStringLiteral("root radius ") + py::percent("%.3g", {fit}) + QStringLiteral(" for the header's ") +
                    py::qfmt_g(r) + QStringLiteral(" (the table's area ") + py::qfmt_g(row->area / 100.0) +
                    QStringLiteral(" cm2; over ") + py::qfmt_g(row->r1) + QStringLiteral(" the section has ") +
                    py::percent("%.4g", {modelled / 100.0}) + QStringLiteral(" cm2)");
    }
    d.text = QStringLiteral("NOTE: section of the catalog profile ") + row->designation + QStringLiteral(": ") +
             what.join(QStringLiteral(" and ")) +
             QStringLiteral(
                 " modelled (its flanges slope or its radius is derived; the header gives five figures "
                 "only)");
    return d;
}

// A row of parallel flanges whose radius is a fillet, and whose own figures
// hold another area than the one it publishes beyond SECTION_AREA_TOL (the
// data keep a radius that is not the one the area was made with): the solid
// follows the figures the header states, and its volume is named as not
// the table's area times the length.
std::optional<SectionDetails> _figures_against_area(const QString& code, const QString& name, double h, double b,
                                                    double tf, double tw, double r) {
    // Rows of the rolled-section table only, whose radius and area a row may
    // take from different sources; a world table's row is its one source's.
    const Profil* e = nullptr;
    try {
        const profiles::prierez::Citanie c = profiles::prierez::citaj(
            py::strip(name),
            {positive(h) ? std::optional(h) : std::nullopt, positive(b) ? std::optional(b) : std::nullopt,
             positive(tw) ? std::optional(tw) : std::nullopt, positive(tf) ? std::optional(tf) : std::nullopt});
        if (c.prierez) e = c.prierez->riadok;
    } catch (...) {
        return std::nullopt;
    }
    if (!e || !positive(e->A_cm2) || positive(e->r2) || !positive(e->r1) || !positive(e->h) || !positive(e->b) ||
        !positive(e->tw) || !positive(e->tf))
        return std::nullopt;
    if (!(std::abs(*e->h - h) <= 1.5 && std::abs(*e->b - b) <= 1.5 && std::abs(*e->tf - tf) <= 0.5 &&
          std::abs(*e->tw - tw) <= 0.5 && std::abs(*e->r1 - r) <= 0.6))
        return std::nullopt;
    const double n = code == u"I" ? 4.0 : 2.0;
    const double area = *e->A_cm2 * 100.0;
    const double modelled = 2.0 * b * tf + (h - 2.0 * tf) * tw + n * (1.0 - std::numbers::pi / 4.0) * r * r;
    if (!(std::abs(modelled - area) > SECTION_AREA_TOL * area)) return std::nullopt;
    SectionDetails d;
    d.text = QStringLiteral("NOTE: section of the catalog profile ") + e->designation +
             QStringLiteral(": over the header's figures (root radius ") + py::qfmt_g(r) +
             QStringLiteral(") the section has ") + py::percent("%.4g", {modelled / 100.0}) +
             QStringLiteral(" cm2, the table's area is ") + py::qfmt_g(area / 100.0) + QStringLiteral(" cm2 (") +
             py::percent("%+.2f", {100.0 * (modelled - area) / area}) +
             QStringLiteral(
                 " %): the solid follows the header's figures, its volume is not the table's area times "
                 "the length");
    return d;
}

}  // namespace

std::optional<SectionDetails> section_details(const QString& code, const QString& profile_name, double h, double b,
                                              double tf, double tw, double r) {
    if ((code != u"U" && code != u"I" && code != u"L") || !(r > 0)) return std::nullopt;
    for (const QString& name : catalog_names(profile_name)) {
        const std::optional<Profil> e = _catalog_entry(
            name, {positive(h) ? std::optional(h) : std::nullopt, positive(b) ? std::optional(b) : std::nullopt,
                   positive(tw) ? std::optional(tw) : std::nullopt, positive(tf) ? std::optional(tf) : std::nullopt});
        if (!e || !positive(e->r1) || !positive(e->r2)) continue;
        SectionDetails d;
        if (code == u"L") {
            if (e->series != u"L") continue;
            const double eh = opt(e->h), eb = opt(e->b);
            const bool legs = (std::abs(eh - h) <= 1.5 && std::abs(eb - b) <= 1.5) ||
                              (std::abs(eh - b) <= 1.5 && std::abs(eb - h) <= 1.5);
            if (!legs) continue;
            const double cat_t = positive(e->tf) ? *e->tf : opt(e->tw);
            const double hdr_t = tw != 0.0 ? tw : tf;
            if (!(std::abs(cat_t - hdr_t) <= 0.3)) continue;
            d.slope = 0.0;
        } else {
            if (e->series != (code == u"U" ? u"UPN" : u"IPN")) continue;
            if (!(std::abs(opt(e->h) - h) <= 1.5 && std::abs(opt(e->b) - b) <= 1.5 &&
                  std::abs(opt(e->tf) - tf) <= 0.5 && std::abs(opt(e->tw) - tw) <= 0.5))
                continue;
            if (code == u"U") {
                d.slope = opt(e->h) < UPN_PARALLEL_FROM ? UPN_SLOPE : 0.0;
                d.tf_ref = b / 2.0;
            } else {
                d.slope = IPN_SLOPE;
                d.tf_ref = b / 4.0;
            }
        }
        d.r2 = std::abs(r - *e->r1) <= 0.6 ? *e->r2 : (r * *e->r2) / *e->r1;
        d.text = QStringLiteral("NOTE: section of the catalog profile ") + e->designation + QStringLiteral(": ");
        if (d.slope != 0.0)
            d.text +=
                QStringLiteral("flange slope ") + py::percent("%.6g", {d.slope * 100}) + QStringLiteral(" % and ");
        d.text += QStringLiteral("toe radius r2 ") + py::percent("%.3g", {d.r2}) +
                  QStringLiteral(" modelled (DIN 1026 / DIN 1025 / EN 10056-1; the header gives only the root radius)");
        return d;
    }
    if (code != u"L")
        for (const QString& name : catalog_names(profile_name))
            if (std::optional<SectionDetails> d = _root_by_area(code, name, h, b, tf, tw, r)) return d;
    if (code != u"L")
        for (const QString& name : catalog_names(profile_name))
            if (std::optional<SectionDetails> d = _figures_against_area(code, name, h, b, tf, tw, r)) return d;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Header fixes and bevel presence

std::optional<double> _ak_ymax(const nc1::Part& part, const QString& faces) {
    std::optional<double> top;
    for (const nc1::Contour& c : part.contours) {
        if (c.kind != u"AK" || c.face.size() != 1 || !faces.contains(c.face)) continue;
        for (const nc1::ContourPoint& p : c.points) {
            if (p.y_suffix == u"t" || p.y_suffix == u"w" || p.radius != 0.0) continue;
            if (!top || p.y > *top) top = p.y;
        }
    }
    return top;
}

HeaderFix header_hb_fix(const QString& code, const nc1::Part& part, double h, double b, double tf, double tw, double) {
    HeaderFix out{h, b, tf, {}};
    if ((code != u"I" && code != u"U") || !(h > 0) || !(b > 0)) return out;
    const std::optional<Profil> e = _catalog_entry(part.header.profile_name, stated_figures(part.header));
    if (std::abs(h - b) > 2.0) {
        const std::optional<double> v_top = _ak_ymax(part, QStringLiteral("vh"));
        const std::optional<double> f_top = _ak_ymax(part, QStringLiteral("ou"));
        const bool v_ok = !v_top || (std::abs(*v_top - b) <= 0.6 && std::abs(*v_top - h) > 1.2);
        const bool f_ok = !f_top || (std::abs(*f_top - h) <= 0.6 && std::abs(*f_top - b) > 1.2);
        const bool contour = (v_top || f_top) && v_ok && f_ok;
        bool catalog = true;
        if (e && positive(e->h) && positive(e->b) && std::abs(*e->h - *e->b) > 2.0)
            catalog = std::abs(*e->h - b) <= 1.5 && std::abs(*e->b - h) <= 1.5;
        if (contour && catalog && ((v_top && f_top) || e)) {
            const QString label = v_top && f_top && e ? QStringLiteral("NOTE") : QStringLiteral("APPROX");
            const QString cat = e ? QStringLiteral("; the catalog gives ") + py::qfmt_g(e->h.value_or(NAN)) +
                                        QStringLiteral(" x ") + py::qfmt_g(e->b.value_or(NAN))
                                  : QString();
            out.notes.append(label + QStringLiteral(": header height / width are swapped (h ") + py::qfmt_g(h) +
                             QStringLiteral(" / b ") + py::qfmt_g(b) + QStringLiteral("; the AK of the web reaches ") +
                             py::qfmt_g(v_top.value_or(NAN)) + QStringLiteral(" and the flange AK ") +
                             py::qfmt_g(f_top.value_or(NAN)) + cat + QStringLiteral("): h = ") + py::qfmt_g(b) +
                             QStringLiteral(", b = ") + py::qfmt_g(h) + QStringLiteral(" used"));
            std::swap(out.h, out.b);
        }
    }
    if (code == u"I" && e && tf > 0 && tw > 0 && std::abs(tf - tw) < 0.01 && positive(e->tf) && positive(e->tw) &&
        *e->tf > *e->tw + 0.5 && std::abs(*e->tw - tw) <= 0.3 && e->h && std::abs(*e->h - out.h) <= 1.5 && e->b &&
        std::abs(*e->b - out.b) <= 1.5) {
        out.notes.append(QStringLiteral("APPROX: header flange thickness ") + py::qfmt_g(tf) +
                         QStringLiteral(" repeats the web thickness; catalog ") + e->designation +
                         QStringLiteral(" has ") + py::qfmt_g(*e->tf) + QStringLiteral(" (web ") + py::qfmt_g(*e->tw) +
                         QStringLiteral(", same section ") + py::qfmt_g(*e->h) + QStringLiteral(" x ") +
                         py::qfmt_g(*e->b) + QStringLiteral("): tf = ") + py::qfmt_g(*e->tf) + QStringLiteral(" used"));
        out.tf = *e->tf;
    }
    return out;
}

bool has_bevels(const nc1::Part& part) {
    for (const nc1::Contour& c : part.contours) {
        if (c.kind != u"AK" && c.kind != u"IK") continue;
        for (const nc1::ContourPoint& p : c.points) {
            if (p.extra.empty()) continue;
            if (std::abs(p.extra[0]) > 0.01 || (p.extra.size() > 2 && std::abs(p.extra[2]) > 0.01)) return true;
        }
    }
    return false;
}

std::optional<double> tube_as_plate(const std::optional<QString>& profile_name, double h) {
    // "^\s*(?:ROR|RO|TUBE|CHS|ROHR)\s*(\d+(?:[.,]\d+)?)", case-insensitive.
    const QString s = profile_name.value_or(QString());
    const qsizetype start = skip_space(s, 0);
    for (const char* word : {"ROR", "RO", "TUBE", "CHS", "ROHR"}) {
        const qsizetype after = word_at(s, start, QLatin1StringView(word));
        if (after < 0) continue;
        const qsizetype from = skip_space(s, after);
        const qsizetype len = number_at(s, from);
        if (len == 0) continue;
        const std::optional<double> D = number_value(s.mid(from, len));
        if (!D || !(*D > 0)) return std::nullopt;
        if (!(std::abs(h - std::numbers::pi * *D) <= 0.01 * h + 0.5)) return std::nullopt;
        return D;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Plate thickness and outline choice

namespace {

// An inch figure of a name at i ("1/2", "1-1/4", "1 1/4", "3/8\"", "0.5\""):
// its length, and its value in mm in `mm`; 0 when there is none. A fraction
// is one of inches (a denominator of 2 to 64, a power of two, above its
// numerator); a number written over another that is no such fraction
// ("10/12") is -1: the name states no figure there.
qsizetype inch_figure_at(const QString& s, qsizetype i, double& mm) {
    const auto whole = [&](qsizetype at, qsizetype len) { return number_value(s.mid(at, len)).value_or(-1.0); };
    const auto fraction = [&](qsizetype at, double& v) -> qsizetype {
        const qsizetype n = digits_at(s, at);
        if (n == 0 || at + n >= s.size() || s[at + n] != u'/') return 0;
        const qsizetype d = digits_at(s, at + n + 1);
        if (d == 0) return 0;
        const double num = whole(at, n), den = whole(at + n + 1, d);
        const bool inch = den >= 2 && den <= 64 && std::exp2(std::round(std::log2(den))) == den && num < den;
        if (!inch) return -1;
        v = num / den;
        return n + 1 + d;
    };
    double v = 0.0;
    if (const qsizetype f = fraction(i, v); f != 0) {
        if (f < 0) return -1;
        mm = v * 25.4;
        return f + (i + f < s.size() && s[i + f] == u'"' ? 1 : 0);
    }
    const qsizetype w = digits_at(s, i);
    if (w > 0 && i + w + 1 < s.size() && (s[i + w] == u'-' || s[i + w] == u' ')) {
        if (const qsizetype f = fraction(i + w + 1, v); f != 0) {
            if (f < 0) return -1;
            mm = (whole(i, w) + v) * 25.4;
            const qsizetype end = i + w + 1 + f;
            return end - i + (end < s.size() && s[end] == u'"' ? 1 : 0);
        }
    }
    const qsizetype n = number_at(s, i);
    if (n > 0 && i + n < s.size() && s[i + n] == u'"') {
        mm = whole(i, n) * 25.4;
        return n + 1;
    }
    return 0;
}

}  // namespace

double _name_thickness(const std::optional<QString>& profile_name, double h, double length) {
    const QString s = profile_name.value_or(QString());
    // A plate's or a flat's designation, as the one reading of designations
    // reads it ("PL12x250", "Blech 12x250x400", "Fl. 250x12", "BL12").
    // Else the first figure of the name that is neither the width nor the
    // length. A designation's thickness is held to that rule too: "BL15" on
    // a part 15 wide states no thickness.
    const auto other = [&](double n) { return std::abs(n - h) > 0.5 && !(std::abs(n - length) <= 0.5); };
    if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(s); o && other(o->hrubka))
        return o->hrubka;
    qsizetype i = 0;
    while (i < s.size()) {
        double mm = 0.0;
        if (const qsizetype inch = inch_figure_at(s, i, mm); inch != 0) {
            // Inches are no millimetres read from their first digits.
            if (inch < 0) return 0.0;
            i += inch;
            if (mm > 0 && other(mm)) return py::round(mm, 3);
            continue;
        }
        const qsizetype len = number_at(s, i);
        if (len == 0) {
            int u = 1;
            cp(s, i, u);
            i += u;
            continue;
        }
        const double n = number_value(s.mid(i, len)).value_or(0.0);
        i += len;
        if (n > 0 && other(n)) return n;
    }
    return 0.0;
}

double name_plate_thickness(const std::optional<QString>& profile_name, double width, double length) {
    return _name_thickness(profile_name, width, length);
}

PlateThickness plate_thickness(double b, double tw, double tf, const std::optional<QString>& profile_name, double h,
                               double kg_m2) {
    if (b < 0 || tw < 0 || tf < 0) return {0.0, QString()};
    auto agree = [](double x, double y) { return std::abs(x - y) <= 0.015 * std::max(x, y); };
    if (b > 0) {
        std::vector<std::pair<QString, double>> ev;
        const std::pair<QString, double> all[] = {
            {QStringLiteral("name"), _name_thickness(profile_name, h)},
            {QStringLiteral("weight per area"), kg_m2 > 0 ? kg_m2 / profiles::core::HUSTOTA_KG_M2_MM : 0.0},
            {QStringLiteral("web-thickness field"), tw},
            {QStringLiteral("flange-thickness field"), tf},
        };
        for (const auto& e : all)
            if (e.second > 0) ev.push_back(e);
        const bool any_agrees = std::any_of(ev.begin(), ev.end(), [&](const auto& e) { return agree(e.second, b); });
        if (!ev.empty() && !any_agrees) {
            size_t best = 0;
            long best_count = -1;
            for (size_t k = 0; k < ev.size(); ++k) {
                const long cnt =
                    std::count_if(ev.begin(), ev.end(), [&](const auto& o) { return agree(o.second, ev[k].second); });
                if (cnt > best_count) {
                    best_count = cnt;
                    best = k;
                }
            }
            std::vector<std::pair<QString, double>> members;
            for (const auto& e : ev)
                if (agree(e.second, ev[best].second)) members.push_back(e);
            const bool weighty = std::any_of(members.begin(), members.end(), [](const auto& m) {
                return m.first == u"name" || m.first == u"weight per area";
            });
            if (members.size() >= 2 && weighty) {
                double sum = 0.0;
                QStringList labels;
                for (const auto& m : members) {
                    sum += m.second;
                    labels.append(m.first);
                }
                return {
                    py::round(sum / double(members.size()), 3),
                    labels.join(QStringLiteral(", ")) + QStringLiteral(" (they agree with each other and not with b)")};
            }
        }
    }
    if (b > 0 && h != 0 && std::abs(b - h) <= 0.005 * h + 0.01) {
        if (0 < tw && tw < 0.9 * b) return {tw, QStringLiteral("web-thickness field (field b equals the plate width)")};
        if (0 < tf && tf < 0.9 * b)
            return {tf, QStringLiteral("flange-thickness field (field b equals the plate width)")};
    }
    if (b > 0) return {b, QStringLiteral("b")};
    if (tw > 0) return {tw, QStringLiteral("web-thickness field")};
    if (tf > 0) return {tf, QStringLiteral("flange-thickness field")};
    const double tn = _name_thickness(profile_name, h);
    if (tn > 0) return {tn, QStringLiteral("profile name")};
    return {0.0, QString()};
}

OutlineChoice pick_plate_outline(std::span<const OutlineCandidate> cands, double L, double w,
                                 std::span<const FaceHole> holes) {
    struct Score {
        int penalty;
        double neg_area;
    };
    std::vector<Score> scores;
    for (const OutlineCandidate& c : cands) {
        const std::vector<XY> flat = flat_polyline(c.contour);
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (const XY& p : flat) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        int penalty = (std::abs((x1 - x0) - L) > 0.5 ? 1 : 0) + (std::abs((y1 - y0) - w) > 0.5 ? 1 : 0);
        for (const FaceHole& fh : holes)
            if (fh.hole.diameter > 0.5 && !point_in_poly(std::span<const XY>(flat), fh.hole.x, fh.hole.y)) ++penalty;
        scores.push_back({penalty, -std::abs(area(std::span<const XY>(flat)))});
    }
    qsizetype best = 0;
    for (qsizetype k = 1; k < qsizetype(scores.size()); ++k) {
        const Score& a = scores[size_t(k)];
        const Score& m = scores[size_t(best)];
        if (a.penalty < m.penalty || (a.penalty == m.penalty && a.neg_area < m.neg_area)) best = k;
    }
    const bool same =
        std::all_of(scores.begin(), scores.end(), [&](const Score& s) { return s.penalty == scores[0].penalty; });
    QString reason = same ? QStringLiteral("larger outline (both agree with the header and the holes)")
                          : QStringLiteral("bounding box = header length x width");
    if (!same && !holes.empty()) reason += QStringLiteral(" and holes inside");
    return {best, reason};
}

PointKey _key_pts(std::span<const Pt> pts) {
    PointKey key;
    key.reserve(pts.size());
    for (const Pt& p : pts) key.push_back({py::round(p.x, 2) + 0.0, py::round(p.y, 2) + 0.0});
    return key;
}

}  // namespace nc1::interpreter
