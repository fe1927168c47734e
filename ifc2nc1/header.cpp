// The converter's constants and the NC1 header patch (see header.hpp).

#include "ifc2nc1/header.hpp"
#include "ifc2nc1/header_detail.hpp"

#include <cmath>

#include "base/akost.hpp"
#include "base/errors.hpp"
#include "base/marks.hpp"
#include "base/nc1field.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/prierez/prierez.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/profile/profile.hpp"

namespace ifc2nc1::header {

namespace py = base::py;
using profiles::core::Profil;

namespace {

constexpr auto UNI = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression header_rx(const char* p, QRegularExpression::PatternOptions o = UNI) {
    return QRegularExpression(QString::fromUtf8(p), o);
}

// A model text as the header takes it: folded to ASCII and trimmed.
// A header text as every NC1 writer writes one (folded to ASCII, each control
// character a blank: a file name with a line break in it neither adds nor
// shifts a header row), trimmed.
QString fold(const QString& s) { return py::strip(base::nc1_header_text(s)); }

// s without any white space.
QString no_space(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const char32_t c : py::to_u32(s))
        if (!py::is_space(c)) out += py::from_u32(std::u32string(1, c));
    return out;
}

// A header line as a number (float() of the whole line).
double header_num(const QString& line) {
    const std::optional<double> x = py::parse_float(line);
    if (!x)
        throw base::ValueError(QStringLiteral("the NC1 header line ") + py::repr(line) +
                               QStringLiteral(" is not a number"));
    return *x;
}

QString f2(double x) { return py::qfmt_f(x, 2).rightJustified(11, QLatin1Char(' ')); }
QString f3(double x) { return py::qfmt_f(x, 3).rightJustified(11, QLatin1Char(' ')); }
QString field(const QString& text) { return QStringLiteral("  ") + text; }

}  // namespace

const QStringList RADIUS_TYPES = {QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("T")};

const std::array<QRegularExpression, 2> LIMIT_RX = {
    header_rx(R"(sloped flanges is modelled with parallel flanges \(volume ([+-]?\d+(?:\.\d+)?)%\))"),
    header_rx(R"(rebuilt solid is ([+-]?\d+(?:\.\d+)?) % heavier than the faceted model by construction)"),
};

const QRegularExpression PLATE_NAME = header_rx(R"(^\s*(PL|FL|FB|BL|FLAT|PLECH|TOLE)\s*[\d.]+\s*[*xX]\s*[\d.]+)",
                                                UNI | QRegularExpression::CaseInsensitiveOption);

std::vector<double> _nums(const QString& s) {
    static const QRegularExpression number = header_rx(R"(\d+(\.\d+)?)");
    std::vector<double> out;
    auto it = number.globalMatch(s);
    while (it.hasNext()) {
        const QString t = it.next().captured(0);
        const std::optional<double> x = py::parse_float(t);
        if (x) out.push_back(py::round(*x, 2));
    }
    return out;
}

namespace {

// The section a model's name stands for, as every program reads the
// designation (a leading "TUBE" or "STEEL" dropped); the model's spellings
// ("HE A 200", "UNP 200", "200X100X8") are the reading's.
std::optional<profiles::prierez::Citanie> read_name(const QString& raw, const profiles::prierez::Uvedene& stated) {
    if (raw.isEmpty() || step2nc1::profile::catalog().empty()) return std::nullopt;
    static const QRegularExpression lead = header_rx(R"(^(TUBE|STEEL)[-_ /]*)");
    QString s = py::upper(py::strip(raw));
    const QRegularExpressionMatch m = lead.match(s);
    if (m.hasMatch()) s.remove(0, m.capturedLength(0));
    try {
        return profiles::prierez::citaj(s, stated);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

CatalogName _ifc_catalog_name(const QString& raw, const profiles::prierez::Uvedene& stated) {
    const std::optional<profiles::prierez::Citanie> c = read_name(raw, stated);
    if (c && c->prierez && c->prierez->riadok)
        return {c->prierez->riadok, step2nc1::profile::nc1_name(c->prierez->riadok->designation)};
    return {};
}

std::vector<const Profil*> _rows_of_name(const QString& raw) {
    const std::optional<profiles::prierez::Citanie> c = read_name(raw, {});
    if (!c) return {};
    if (c->prierez && c->prierez->riadok) return {c->prierez->riadok};
    return c->kandidati;
}

QString _catalog_section(const QStringList& names, const QString& fallback, const step2nc1::driver::Result& res) {
    if (!RADIUS_TYPES.contains(res.type)) return fallback;
    for (const QString& n : names) {
        const CatalogName cn = _ifc_catalog_name(n, {res.h, res.b, res.tw, res.tf, std::nullopt});
        if (!cn.rec) continue;
        const Profil& p = *cn.rec;
        double H = p.h.value_or(NAN), B = p.b.value_or(NAN);
        if (res.type == QLatin1String("L") && H < B) std::swap(H, B);
        if (std::abs(res.h - H) <= 0.6 && std::abs(res.b - B) <= 0.6 && std::abs(res.tw - p.tw.value_or(NAN)) <= 0.6)
            return n;
    }
    return fallback;
}

namespace {

// How far a thickness the section states may lie from its catalogue row's
// and still be that row's (the header's two decimals, rounding).
constexpr double THICKNESS_TOL = 0.051;

// The figures of a written section that are not those of `p` (h and b
// beyond 0.6 mm, the thicknesses beyond THICKNESS_TOL; an angle's legs in
// either order and no flange of its own), each as "tw 6.6 (the catalogue's
// 7.1)".
QStringList differing(const QString& code, std::optional<double> row_h, std::optional<double> row_b,
                      std::optional<double> row_tw, std::optional<double> row_tf, double h, double b, double tw,
                      double tf, double thickness_tol = THICKNESS_TOL) {
    double H = row_h.value_or(NAN), B = row_b.value_or(NAN);
    if (code == QLatin1String("L") && H < B) std::swap(H, B);
    if (code == QLatin1String("L") && h < b) std::swap(h, b);
    QStringList out;
    const auto add = [&out](const char* what, double own, std::optional<double> row, double tol) {
        if (row && !(std::abs(own - *row) <= tol))
            out << QStringLiteral("%1 %2 (the catalogue's %3)")
                       .arg(QLatin1String(what), py::qfmt_g(own), py::qfmt_g(*row));
    };
    add("h", h, std::isnan(H) ? std::nullopt : std::optional<double>(H), 0.6);
    add("b", b, std::isnan(B) ? std::nullopt : std::optional<double>(B), 0.6);
    add("tw", tw, row_tw, thickness_tol);
    if (code != QLatin1String("L")) add("tf", tf, row_tf, thickness_tol);
    return out;
}
QStringList differing(const QString& code, const Profil& p, double h, double b, double tw, double tf) {
    return differing(code, p.h, p.b, p.tw, p.tf, h, b, tw, tf);
}

// How far a thickness of a world table's row (AISC, BS, AS/NZS, whose
// metric columns are rounded from the inch or published figures) may lie
// from the model's and still be that row's.
constexpr double WORLD_THICKNESS_TOL = 0.3;

}  // namespace

QString patch_header(const QString& text, const QString& mark, int qty, const QString& grade, const QString& order,
                     const QString& drawing, const QString& ifc_profile, step2nc1::driver::Result& res,
                     QStringList& notes) {
    static const QRegularExpression rolled_name = header_rx(R"(^[A-Za-z]{1,6}\s?\d)");
    static const QRegularExpression letter_first = header_rx(R"(^[A-Za-z])");
    const QString crlf = QStringLiteral("\r\n");
    QStringList lines = text.split(crlf);
    if (lines.size() <= HDR.kgm)
        throw base::IndexError(
            QStringLiteral("NC1 text has %1 lines, the header needs %2").arg(lines.size()).arg(HDR.kgm + 1));

    lines[HDR.order] = field(fold(order));
    lines[HDR.drawing] = field(fold(drawing));
    lines[HDR.phase] = field(fold(mark));
    lines[HDR.piece] = field(fold(mark));
    // The model's mark as the header carries it (base::mark_fold, as every
    // program that writes a mark names it): a character that leaves no
    // trace a doubt of the mark, any other change with both texts.
    if (const base::MarkFold f = base::mark_fold(mark, fold(mark)); !py::strip(mark).isEmpty()) {
        if (!f.dropped.isEmpty())
            notes << QStringLiteral(
                         "WARN: the part mark %1 of the model is written %2 in the NC1 header: %3 leaves "
                         "no trace in the ASCII a header carries, and another part's mark may read so - "
                         "check the mark")
                         .arg(py::repr(py::strip(mark)), py::repr(fold(mark)), py::repr(f.dropped));
        else if (f.changed)
            notes << QStringLiteral(
                         "NOTE: the part mark %1 of the model is written %2 in the NC1 header (a header "
                         "carries ASCII alone)")
                         .arg(py::repr(py::strip(mark)), py::repr(fold(mark)));
    }
    lines[HDR.grade] = field(fold(base::akost::zapis(grade)));
    lines[HDR.qty] = field(QString::number(qty));

    const QString code = py::strip(lines[HDR.code]);
    bool radius_changed = false;

    if (RADIUS_TYPES.contains(code)) {
        const double h = header_num(lines[HDR.h]);
        const double b = header_num(lines[HDR.b]);
        const double tw_line = header_num(lines[HDR.tw]);
        // A name of another family than the solid's (a channel named
        // "IPE200") is no name of this part, whatever its figures: the solid
        // keeps its own, and a warning names both.
        QString named_code;
        try {
            if (!ifc_profile.trimmed().isEmpty()) named_code = profiles::prierez::meno(ifc_profile).kod;
        } catch (const std::exception&) {
            // A name no rule reads names no family.
        }
        const bool other_family = !named_code.isEmpty() && named_code != QLatin1String("?") && named_code != code;
        const CatalogName cn =
            other_family ? CatalogName{}
                         : _ifc_catalog_name(ifc_profile, {h, b, tw_line, header_num(lines[HDR.tf]), std::nullopt});
        // A name of a world table's row (HP10X42, S8X23, C9X15, I28b): the
        // row as the one reading gives it, held against the solid as a row
        // of the rolled-section table is, within the world rows' rounding.
        std::optional<Profil> world;
        if (!other_family && !cn.rec)
            if (const std::optional<profiles::prierez::Citanie> c = read_name(ifc_profile, {});
                c && c->prierez && !c->prierez->riadok && c->prierez->rez.kod == code) {
                world = profiles::prierez::zaznam(*c);
                if (world) {
                    world->sklonene = c->prierez->sklonene;
                    // A figure the reading gives as 0 states nothing.
                    for (std::optional<double>* x : {&world->h, &world->b, &world->tw, &world->tf})
                        if (*x && !(**x > 0)) x->reset();
                }
            }
        const Profil* rec = cn.rec ? cn.rec : world ? &*world : nullptr;
        const QString short_name = cn.rec ? cn.short_name : world ? world->designation : QString();
        if (other_family) {
            notes << QStringLiteral(
                         "WARN: the model names the section %1, a section of type %2, but its solid is of type %3: "
                         "the NC1 keeps the model's figures under %4")
                         .arg(ifc_profile, named_code, code, py::strip(lines[HDR.name]));
        } else if (rec) {
            const Profil& p = *rec;
            double H = p.h.value_or(NAN), B = p.b.value_or(NAN);
            if (code == QLatin1String("L") && H < B) std::swap(H, B);
            const double rtw = p.tw.value_or(NAN);
            const bool accepted = std::abs(h - H) <= 0.6 && std::abs(b - B) <= 0.6 && std::abs(tw_line - rtw) <= 0.6;
            // Figures the section states that are not the row's (a
            // thickness, or a height or width of another section): the
            // figures of the model stay in the header, under the name they
            // fit, and a warning names both.
            const QStringList diff = differing(code, p.h, p.b, p.tw, p.tf, h, b, tw_line, header_num(lines[HDR.tf]),
                                               world ? WORLD_THICKNESS_TOL : THICKNESS_TOL);
            // A name of a series whose flanges slope is another section
            // than the one measured with parallel flanges, whatever its
            // figures: the solid keeps its own name and figures.
            // The section this converter wrote as that row (the solid the
            // builder makes of the row: its flanges parallel at the row's
            // mean thickness, with the row's toes) is the row.
            const QString written = py::strip(lines[HDR.name]);
            const bool row_written = written == short_name || written == p.designation;
            if (accepted && profiles::core::sklonene_priruby(p) && !res.sloped && !row_written) {
                notes << QStringLiteral(
                             "WARN: the model names the section %1, whose flanges slope, but the solid's flanges "
                             "are parallel: the NC1 keeps the model's figures under %2")
                             .arg(ifc_profile, py::strip(lines[HDR.name]));
            } else if (!diff.isEmpty()) {
                notes << QStringLiteral(
                             "WARN: the model names the section %1, but its own has %2: the NC1 keeps the "
                             "model's figures under %3")
                             .arg(ifc_profile, diff.join(QStringLiteral(", ")), py::strip(lines[HDR.name]));
            } else if (const std::optional<nc1::interpreter::SectionDetails> d =
                           accepted && world
                               ? nc1::interpreter::section_details(code, p.designation, h, b, header_num(lines[HDR.tf]),
                                                                   tw_line, header_num(lines[HDR.r]))
                               : std::nullopt;
                       d && d->r && std::abs(*d->r - header_num(lines[HDR.r])) > 0.05) {
                // A row whose section an NC1 header of its name builds to
                // the table's area (its radius derived, the AISC M shapes):
                // the solid of the row's figures and radius is not that
                // section, and the name would rebuild another solid.
                notes << QStringLiteral(
                             "NOTE: the model names the section %1, whose row an NC1 header of that name builds to "
                             "the table's area (root radius %2 for the model's %3): the NC1 keeps the model's figures "
                             "under %4")
                             .arg(ifc_profile, py::qfmt_g(py::round(*d->r, 2)), py::qfmt_g(header_num(lines[HDR.r])),
                                  py::strip(lines[HDR.name]));
            } else if (accepted) {
                const QString name =
                    rolled_name.match(ifc_profile).hasMatch() ? no_space(fold(ifc_profile)) : short_name;
                lines[HDR.name] = field(name);
                res.profile = name;
                const double old_r = header_num(lines[HDR.r]);
                const double old_tf = header_num(lines[HDR.tf]);
                const double r1 = p.r1.value_or(0.0);
                // A root radius the section was measured with that is not the
                // row's (the STEP pipeline keeps a measured radius more than
                // 0.5 mm from the catalogue's) is the model's own: the header
                // states it, and the part's own weight, as the toes are
                // rebuilt as modelled. Sharp roots take the row's.
                const bool own_root = old_r > 0.05 && r1 > 0 && std::abs(old_r - r1) > 0.5;
                if (r1 > 0 && !own_root) lines[HDR.r] = f2(r1);
                // A world row's thicknesses are its data's metric columns,
                // rounded from its own figures: the solid's stay.
                if (!world) {
                    if (code != QLatin1String("L") && p.tf && std::abs(*p.tf - old_tf) <= 0.6)
                        lines[HDR.tf] = f2(*p.tf);
                    lines[HDR.tw] = f2(rtw);
                }
                const double kg = p.kg_m.value_or(0.0);
                if (kg != 0.0 && !own_root) lines[HDR.kgm] = f3(kg);
                if (own_root)
                    notes << QStringLiteral("NOTE: root radius r=%1 of the model kept (the catalog's r=%2 for %3 is "
                                            "not the model's)")
                                 .arg(py::qfmt_g(old_r), py::qfmt_g(r1), name);
                const double new_r = header_num(lines[HDR.r]);
                if (std::abs(new_r - old_r) > 0.05) {
                    radius_changed = true;
                    notes << QStringLiteral("NOTE: root radius r=") + py::qfmt_g(new_r) + QStringLiteral(" (was ") +
                                 py::qfmt_g(old_r) + QStringLiteral("), flange / web thickness and kg/m ") +
                                 py::qfmt_g(kg) + QStringLiteral(" of ") + name +
                                 QStringLiteral(
                                     " come from the catalog: the IFC solid has sharp / approximate corners, "
                                     "the rebuilt NC1 is heavier than it by the fillets");
                }
            }
        } else {
            // A name the catalogue holds whose rows are none of the
            // section's figures (a shared name of neither row's): named
            // with the rows it stands for.
            const double tf_line = header_num(lines[HDR.tf]);
            QStringList rows;
            for (const Profil* p : _rows_of_name(ifc_profile)) {
                const QStringList diff = differing(code, *p, h, b, tw_line, tf_line);
                if (!diff.isEmpty())
                    rows << QStringLiteral("%1: %2").arg(p->designation, diff.join(QStringLiteral(", ")));
            }
            if (!rows.isEmpty()) {
                notes << QStringLiteral(
                             "WARN: the model names the section %1, but its own figures (h %2, b %3, tw %4, tf %5) "
                             "are none of its rows' (%6): the NC1 keeps the model's figures under %7")
                             .arg(ifc_profile, py::qfmt_g(h), py::qfmt_g(b), py::qfmt_g(tw_line), py::qfmt_g(tf_line),
                                  rows.join(QStringLiteral("; ")), py::strip(lines[HDR.name]));
            }
        }
    } else if (code == QLatin1String("M") && header_num(lines[HDR.r]) < 0.05 && header_num(lines[HDR.tw]) > 0) {
        const double t = header_num(lines[HDR.tw]);
        const double R = t <= 6 ? 2 * t : (t <= 10 ? 2.5 * t : 3 * t);
        lines[HDR.r] = f2(R);
        radius_changed = true;
        notes << QStringLiteral("NOTE: hollow section with sharp corners in the IFC solid; outer corner radius r=") +
                     py::qfmt_g(R) +
                     QStringLiteral(
                         " (2t / 2.5t / 3t of EN 10219) as in rolled tubes - the rebuilt NC1 is lighter "
                         "than the IFC solid by the corner material");
    } else {
        const QString nm = py::strip(lines[HDR.name]);
        if (letter_first.match(ifc_profile).hasMatch()) {
            const std::vector<double> mine = _nums(ifc_profile);
            // A tube the model names by a designation the one reading gives
            // its diameter and wall (HSS5.563X.258) keeps that name, though
            // another table's row has the same figures (Pipe5SCH40).
            std::optional<profiles::prierez::Prierez> tube;
            if (code == QLatin1String("RO")) {
                const profiles::prierez::Citanie c = profiles::prierez::citaj(ifc_profile);
                if (c.prierez && c.prierez->rez.kod == QLatin1String("RO") &&
                    std::abs(c.prierez->rez.h - header_num(lines[HDR.h])) <= 0.6 &&
                    std::abs(c.prierez->rez.tw - header_num(lines[HDR.tw])) <= THICKNESS_TOL)
                    tube = c.prierez;
            }
            if (tube || (!mine.empty() && mine == _nums(nm))) {
                const QString name = no_space(fold(ifc_profile));
                lines[HDR.name] = field(name);
                res.profile = name;
                if (tube && name != nm) {
                    if (tube->kg_m && *tube->kg_m > 0) lines[HDR.kgm] = f3(*tube->kg_m);
                    notes << QStringLiteral("NOTE: the model's name %1 kept: its figures are those of %2 as well")
                                 .arg(name, nm);
                }
            }
        }
    }
    res.hdr_changed = radius_changed;
    return lines.join(crlf);
}

QString grade_of_material(const QString& material) {
    QString grade = material;
    grade.remove(QStringLiteral("STEEL/"));
    return grade;
}

}  // namespace ifc2nc1::header
