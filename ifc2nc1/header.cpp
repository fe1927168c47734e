// The converter's constants and the NC1 header patch (see header.hpp).

#include "ifc2nc1/header.hpp"
#include "ifc2nc1/header_detail.hpp"

#include <cmath>

#include "base/errors.hpp"
#include "base/marks.hpp"
#include "base/nc1field.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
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

CatalogName _ifc_catalog_name(const QString& raw, const profiles::prierez::Uvedene& stated) {
    const std::span<const Profil> rows = step2nc1::profile::catalog();
    if (rows.empty() || raw.isEmpty()) return {};
    static const QRegularExpression lead = header_rx(R"(^(TUBE|STEEL)[-_ /]*)");
    QString s = py::upper(py::strip(raw));
    const QRegularExpressionMatch m = lead.match(s);
    if (m.hasMatch()) s.remove(0, m.capturedLength(0));
    // The section as every program reads the designation; the model's
    // spellings ("HE A 200", "UNP 200", "200X100X8") are the reading's.
    try {
        const profiles::prierez::Citanie c = profiles::prierez::citaj(s, stated);
        if (c.prierez && c.prierez->riadok)
            return {c.prierez->riadok, step2nc1::profile::nc1_name(c.prierez->riadok->designation)};
    } catch (const std::exception&) {
    }
    return {};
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
    lines[HDR.grade] = field(fold(grade));
    lines[HDR.qty] = field(QString::number(qty));

    const QString code = py::strip(lines[HDR.code]);
    bool radius_changed = false;

    if (RADIUS_TYPES.contains(code)) {
        const double h = header_num(lines[HDR.h]);
        const double b = header_num(lines[HDR.b]);
        const double tw_line = header_num(lines[HDR.tw]);
        const CatalogName cn = _ifc_catalog_name(ifc_profile, {h, b, tw_line, header_num(lines[HDR.tf]), std::nullopt});
        if (cn.rec) {
            const Profil& p = *cn.rec;
            double H = p.h.value_or(NAN), B = p.b.value_or(NAN);
            if (code == QLatin1String("L") && H < B) std::swap(H, B);
            const double rtw = p.tw.value_or(NAN);
            const bool accepted = std::abs(h - H) <= 0.6 && std::abs(b - B) <= 0.6 && std::abs(tw_line - rtw) <= 0.6;
            // Thicknesses the section states that are not the row's: the
            // figures of the model stay in the header, under the name it
            // fits, and the row says which the catalogue gives.
            QStringList own;
            if (accepted) {
                const double tf_line = header_num(lines[HDR.tf]);
                if (std::abs(tw_line - rtw) > THICKNESS_TOL)
                    own << QStringLiteral("tw %1 (the catalogue's %2)").arg(py::qfmt_g(tw_line), py::qfmt_g(rtw));
                if (code != QLatin1String("L") && p.tf && std::abs(*p.tf - tf_line) > THICKNESS_TOL)
                    own << QStringLiteral("tf %1 (the catalogue's %2)").arg(py::qfmt_g(tf_line), py::qfmt_g(*p.tf));
            }
            if (accepted && !own.isEmpty()) {
                notes << QStringLiteral(
                             "WARN: the model names the section %1, but its own has %2: the NC1 keeps the "
                             "model's figures under %3")
                             .arg(ifc_profile, own.join(QStringLiteral(", ")), py::strip(lines[HDR.name]));
            } else if (accepted) {
                const QString name =
                    rolled_name.match(ifc_profile).hasMatch() ? no_space(fold(ifc_profile)) : cn.short_name;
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
                if (code != QLatin1String("L") && p.tf && std::abs(*p.tf - old_tf) <= 0.6) lines[HDR.tf] = f2(*p.tf);
                lines[HDR.tw] = f2(rtw);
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
            if (!mine.empty() && mine == _nums(nm)) {
                const QString name = no_space(fold(ifc_profile));
                lines[HDR.name] = field(name);
                res.profile = name;
            }
        }
    }
    res.hdr_changed = radius_changed;
    return lines.join(crlf);
}

}  // namespace ifc2nc1::header
