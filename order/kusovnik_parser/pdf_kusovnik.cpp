#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/kusovnik_parser/pdf_kusovnik_detail.hpp"

#include <cmath>
#include <cstdio>
#include <mutex>

#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"

namespace order::kusovnik_parser {

namespace py = base::py;
using base::Json;

namespace {

TableReader& reader() {
    static TableReader r;
    return r;
}

QString collapsed(const QString& s) { return py::split(s).join(QLatin1Char(' ')); }

QString pdf_kusovnik_text(const Cell& c) { return c.kind == Cell::Kind::None ? QString() : py::str(c); }

}  // namespace

const std::vector<std::pair<QString, QStringList>>& _HDR_KEYS() {
    static const std::vector<std::pair<QString, QStringList>> k{
        {QStringLiteral("pos"), {QStringLiteral("pos")}},
        {QStringLiteral("qty"), {QString::fromUtf8("st\u00fcck"), QStringLiteral("stk"), QStringLiteral("stuck")}},
        {QStringLiteral("profile"), {QStringLiteral("profil")}},
        {QStringLiteral("grade"), {QString::fromUtf8("g\u00fcte"), QStringLiteral("gute"), QStringLiteral("guete")}},
        {QStringLiteral("length"), {QString::fromUtf8("l\u00e4nge"), QStringLiteral("lange"), QStringLiteral("laenge")}},
        {QStringLiteral("weight"), {QStringLiteral("gewicht")}},
        {QStringLiteral("total_weight"), {QStringLiteral("ges.gew"), QStringLiteral("ges. gew"), QStringLiteral("gesamtgew")}},
    };
    return k;
}

void set_table_reader(TableReader r) { reader() = std::move(r); }

std::vector<QStringList> read_pdf_table_rows(const QString& path) {
    if (!reader())
        throw parser::MissingLibraryError(QStringLiteral("pdfplumber"),
                                          QStringLiteral("táto zostava programu PDF kusovníky nečíta"));
    return reader()(path);
}

QString _norm_pdf(const Cell& c) { return py::lower(collapsed(pdf_kusovnik_text(c))); }

std::optional<double> _num(const Cell& c) {
    static const py::Re NUM(QStringLiteral(R"([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    QString t = py::strip(pdf_kusovnik_text(c));
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!NUM.fullmatch(t).hasMatch()) return std::nullopt;
    return py::parse_float(t.toStdString());
}

std::optional<std::map<QString, int>> _header_index(const std::vector<Cell>& row) {
    std::vector<QString> n;
    n.reserve(row.size());
    for (const Cell& c : row) n.push_back(_norm_pdf(c));
    std::map<QString, int> idx;
    std::vector<bool> taken(n.size(), false);
    for (const auto& [role, prefixes] : _HDR_KEYS()) {
        for (size_t i = 0; i < n.size(); ++i) {
            if (taken[i]) continue;
            if (role == QLatin1String("weight") && n[i].startsWith(QLatin1String("ges"))) continue;
            if (std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return n[i].startsWith(p); })) {
                idx[role] = static_cast<int>(i);
                taken[i] = true;
                break;
            }
        }
    }
    if (idx.size() != _HDR_KEYS().size()) return std::nullopt;
    return idx;
}

QString normalize_profile(const Cell& name) {
    static const py::Re TUBE(QString::fromUtf8(
                                 R"(^(?:FRR|RRW|RR|QRO|QR|VKR|RHS|SHS)\s*(\d+(?:[.,]\d+)?)\s*[*x×]\s*(\d+(?:[.,]\d+)?)\s*[*x×]\s*(\d+(?:[.,]\d+)?)$)"),
                             py::RE_I);
    const QString t = py::strip(pdf_kusovnik_text(name));
    const QRegularExpressionMatch m = TUBE.fullmatch(t);
    if (!m.hasMatch()) return t;
    auto fmt = [](QString v) {
        v.replace(QLatin1Char(','), QLatin1Char('.'));
        const double x = py::parse_float(v.toStdString()).value_or(0.0);
        if (x == std::trunc(x) && std::fabs(x) < 9e15) return QString::number(static_cast<long long>(x));
        return QString::fromStdString(py::repr(x));
    };
    const QString w = fmt(m.captured(1)), h = fmt(m.captured(2)), s = fmt(m.captured(3));
    return (w == h ? QStringLiteral("SHS") : QStringLiteral("RHS")) + w + QLatin1Char('x') + h + QLatin1Char('x') + s;
}

Json _verify(const std::vector<PdfAssembly>& assemblies, const Json& parts, std::optional<double> footer_kg) {
    long long bad = 0;
    Json examples = Json::array();
    for (const PdfAssembly& a : assemblies) {
        if (std::fabs(a.weight - a.parts_kg) <= std::max(0.3, 0.01 * a.weight)) continue;
        ++bad;
        if (examples.size() < 40)
            examples.push_back({{"assembly", a.id.toStdString()},
                                {"part", "\u2014"},
                                {"profile", ""},
                                {"qty", 1},
                                {"piece_kg", py::round(a.parts_kg, 1)},
                                {"file_total_kg", a.weight},
                                {"implied_qty", a.parts_kg != 0 ? Json(py::round(a.weight / a.parts_kg, 2)) : Json(nullptr)}});
    }
    const long long checked = static_cast<long long>(assemblies.size());
    const bool eq_blocks = checked > 0 && static_cast<double>(bad) / static_cast<double>(checked) > parser::EQ_MAX_BAD_SHARE;
    Json footer = nullptr;
    bool ft_blocks = false;
    if (footer_kg && *footer_kg != 0) {
        double total = 0.0;
        for (const Json& p : parts) {
            const double w = p["weight"].is_number() ? p["weight"].get<double>() : 0.0;
            total += w * p["total_qty"].get<double>();
        }
        const double rel = std::fabs(total - *footer_kg) / *footer_kg;
        const bool ok = rel <= parser::FOOTER_MAX_REL;
        footer = {{"footer_kg", py::round(*footer_kg, 1)}, {"parts_kg", py::round(total, 1)}, {"rel_diff", py::round(rel, 4)}, {"ok", ok}};
        ft_blocks = !ok;
    }
    Json v = Json::object();
    v["equation"] = {{"checked", checked}, {"bad", bad}, {"examples", examples}};
    v["repaired"] = Json::array();
    v["footer"] = footer;
    v["blocking"] = eq_blocks || ft_blocks;
    v["reason"] = eq_blocks ? Json("equation") : (ft_blocks ? Json("footer") : Json(nullptr));
    return v;
}

std::optional<Json> parse_rows(const std::vector<QStringList>& rows, const QString& fname) {
    static const py::Re FOOTER(QStringLiteral(R"(^\s*gesamtgewicht)"), py::RE_I);
    auto cells = [](const QStringList& r) {
        std::vector<Cell> c;
        c.reserve(static_cast<size_t>(r.size()));
        for (const QString& s : r) c.emplace_back(s);
        return c;
    };
    std::optional<std::map<QString, int>> hdr;
    for (const QStringList& r : rows)
        if ((hdr = _header_index(cells(r)))) break;
    if (!hdr) return std::nullopt;
    const std::map<QString, int> H = *hdr;
    auto cell = [&](const QStringList& r, const char* role) -> QString {
        const int i = H.at(QString::fromLatin1(role));
        return i < r.size() ? r[i] : QString();
    };
    Json parts = Json::array();
    std::vector<PdfAssembly> assemblies;
    std::optional<double> footer;
    // A number made a whole one: refused beyond what a whole number holds.
    auto whole = [](double x) -> std::optional<long long> {
        if (!std::isfinite(x) || std::fabs(x) > 9.0e15) return std::nullopt;
        return static_cast<long long>(py::round_half_even(x));
    };
    for (const QStringList& r : rows) {
        if (_header_index(cells(r))) continue;
        QString first;
        for (const QString& c : r)
            if (!py::strip(c).isEmpty()) {
                first = py::strip(c);
                break;
            }
        if (FOOTER.zaciatok(first)) {
            for (qsizetype i = 1; i < r.size(); ++i)
                if (const std::optional<double> n = _num(Cell(r[i])); n && *n != 0) {
                    footer = n;
                    break;
                }
            continue;
        }
        const QString pos = py::strip(cell(r, "pos"));
        const std::optional<double> qty = _num(Cell(cell(r, "qty")));
        if (pos.isEmpty() || !qty || !(*qty > 0) || *qty != std::trunc(*qty)) continue;
        // Counts too large for a whole number skip the row like any unreadable row.
        const std::optional<long long> q = whole(*qty);
        if (!q) continue;
        const QString grade = py::strip(cell(r, "grade"));
        const std::optional<double> w_one = _num(Cell(cell(r, "weight")));
        if (grade.isEmpty() && w_one) {
            assemblies.push_back(PdfAssembly{pos, *q, *w_one, 0.0});
            continue;
        }
        const QString profile = py::strip(cell(r, "profile"));
        const std::optional<double> length = _num(Cell(cell(r, "length")));
        if (profile.isEmpty() || !length || *length == 0) continue;
        const std::optional<long long> len = whole(*length);
        if (!len) continue;
        const std::optional<double> tw = _num(Cell(cell(r, "total_weight")));
        PdfAssembly* cur = assemblies.empty() ? nullptr : &assemblies.back();
        const long long aq = cur ? cur->qty : 1;
        if (cur && tw && *tw != 0) cur->parts_kg += *tw;
        Json p = Json::object();
        p["assembly"] = cur ? Json(cur->id.toStdString()) : Json(nullptr);
        p["assembly_qty"] = aq;
        p["part"] = pos.toStdString();
        p["profile"] = normalize_profile(Cell(profile)).toStdString();
        p["length"] = *len;
        p["length_unit"] = "mm";
        p["count"] = *q;
        p["total_qty"] = *q * aq;
        p["material"] = grade.toStdString();
        p["material_class"] = grade.isEmpty() ? Json(nullptr) : Json(material_class(Cell(grade)).toStdString());
        p["weight"] = (tw && *tw != 0) ? Json(py::round(*tw / static_cast<double>(*q), 3)) : Json(nullptr);
        p["_errors"] = Json::array();
        p["_issues"] = Json::array();
        parts.push_back(std::move(p));
    }
    if (parts.empty() || assemblies.empty()) return std::nullopt;
    Json rep = Json::object();
    rep["ok"] = true;
    rep["file"] = fname.toStdString();
    const size_t n = parts.size();
    const Json verification = _verify(assemblies, parts, footer);
    rep["parts"] = std::move(parts);
    rep["n_parts"] = n;
    rep["n_ok"] = n;
    rep["n_issues"] = 0;
    rep["n_warnings"] = 0;
    Json mapping = Json::object();
    for (const auto& [role, prefixes] : _HDR_KEYS()) mapping[role.toStdString()] = std::to_string(H.at(role));
    rep["mapping"] = mapping;
    rep["detected_format"] = "structured_pdf";
    rep["verification"] = verification;
    return rep;
}

std::optional<Json> parse_pdf(const QString& path) {
    std::vector<QStringList> rows;
    if (!reader())
        throw parser::MissingLibraryError(QStringLiteral("pdfplumber"),
                                          QStringLiteral("táto zostava programu PDF kusovníky nečíta"));
    try {
        rows = read_pdf_table_rows(path);
    } catch (const std::exception& e) {
        const base::Error* b = dynamic_cast<const base::Error*>(&e);
        const QByteArray line = (QString::fromUtf8("[PDF kusovník] čítanie zlyhalo: ") +
                                 (b ? b->reason() : QString::fromUtf8(e.what())) + QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    return parse_rows(rows, QFileInfo(path).fileName());
}

}  // namespace order::kusovnik_parser
