#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/kusovnik_parser/pdf_kusovnik_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include <QFileInfo>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"
#include "order/kusovnik_parser/nespracovane.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/kusovnik_parser/parser_validation_detail.hpp"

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

PdfTabulky read_pdf_tables(const QString& path) {
    if (!reader())
        throw parser::MissingLibraryError(QStringLiteral("pdfplumber"),
                                          QStringLiteral("táto zostava programu PDF kusovníky nečíta"));
    return reader()(path);
}

std::vector<QStringList> read_pdf_table_rows(const QString& path) { return read_pdf_tables(path).riadky; }

QString _norm_pdf(const Cell& c) { return py::lower(collapsed(pdf_kusovnik_text(c))); }

std::optional<double> _num(const Cell& c) {
    static const py::Re NUM(QStringLiteral(R"([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const std::optional<QString> bez = base::figury::bez_medzier_tisicov(pdf_kusovnik_text(c));
    if (!bez) return std::nullopt;
    QString t = *bez;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!NUM.fullmatch(t).hasMatch()) return std::nullopt;
    return py::parse_float(t.toStdString());
}

namespace {

// A weight cell, its unit "kg" after the figure allowed ("70,00 kg").
std::optional<double> kg(const QString& t) {
    static const py::Re KG(QStringLiteral(R"(^\s*(.*?)\s*kg\s*$)"), py::RE_I);
    const QRegularExpressionMatch m = KG.fullmatch(t);
    return _num(Cell(m.hasMatch() ? m.captured(1) : t));
}

}  // namespace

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
    if (idx.size() == _HDR_KEYS().size()) return idx;
    // A parts list of other words or fewer columns ("Tétel | Db | Szelvény |
    // Anyag | Hossz | Tömeg", "Pos. | Stück | Profil | Güte | Länge |
    // Gewicht"): the roles still missing by the bill vocabulary of the grid
    // reader; its position, count, section and length are needed, its
    // grade and weights may be missing.
    static const std::map<QString, QString> ROLY{{PART, QStringLiteral("pos")},
                                                 {COUNT, QStringLiteral("qty")},
                                                 {PROFILE, QStringLiteral("profile")},
                                                 {MATERIAL, QStringLiteral("grade")},
                                                 {LENGTH, QStringLiteral("length")}};
    // A running number ("Nr.", "Lfd. Nr.") beside a column of positions is none.
    bool pozicie = false;
    for (size_t i = 0; i < row.size(); ++i) {
        if (n[i].isEmpty() || running_number(pdf_kusovnik_text(row[i]))) continue;
        const auto [rola, skore] = match_header(pdf_kusovnik_text(row[i]));
        pozicie = pozicie || (rola && *rola == PART && skore >= 0.84);
    }
    for (size_t i = 0; i < row.size(); ++i) {
        if (taken[i] || n[i].isEmpty()) continue;
        const auto [rola, skore] = match_header(pdf_kusovnik_text(row[i]));
        if (!rola || skore < 0.84) continue;
        if (*rola == PART && pozicie && running_number(pdf_kusovnik_text(row[i]))) continue;
        QString r;
        if (*rola == WEIGHT)
            r = _total_scoped(_norm_header(pdf_kusovnik_text(row[i]))) ? QStringLiteral("total_weight")
                                                                       : QStringLiteral("weight");
        else if (const auto it = ROLY.find(*rola); it != ROLY.end())
            r = it->second;
        if (r.isEmpty() || idx.count(r)) continue;
        idx[r] = static_cast<int>(i);
        taken[i] = true;
    }
    for (const char* r : {"pos", "qty", "profile", "length"})
        if (!idx.count(QString::fromLatin1(r))) return std::nullopt;
    // A total weight headed in other words ("Gesamt [kg]", "Total kg") is
    // the column the grid reader takes for it.
    if (!idx.count(QStringLiteral("total_weight"))) {
        parser::Roles roly;
        if (const auto w = idx.find(QStringLiteral("weight")); w != idx.end()) roly.emplace_back(WEIGHT, w->second);
        if (const std::optional<int> t = parser::_find_total_weight_col(row, roly);
            t && !taken[static_cast<size_t>(*t)])
            idx[QStringLiteral("total_weight")] = *t;
    }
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
    // The rows' piece weight × count against their total weight and the
    // footer against the rows: the bills' one check; then each assembly
    // against its parts.
    Json v = parser::_verify_totals(parts, footer_kg, 0.0, 0);
    long long bad = v["equation"]["bad"].get<long long>();
    Json examples = v["equation"]["examples"];
    long long checked = v["equation"]["checked"].get<long long>();
    const bool radky_blokuju = v["reason"] == Json("equation");
    for (const PdfAssembly& a : assemblies) {
        if (!a.weight_stated) continue;
        ++checked;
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
    const bool eq_blocks = radky_blokuju || (checked > 0 && static_cast<double>(bad) / static_cast<double>(checked) >
                                                                parser::EQ_MAX_BAD_SHARE);
    const bool ft_blocks = v["footer"].is_object() && v["footer"]["ok"] == Json(false);
    v["equation"] = {{"checked", checked}, {"bad", bad}, {"examples", examples}};
    v["blocking"] = eq_blocks || ft_blocks;
    v["reason"] = eq_blocks ? Json("equation") : (ft_blocks ? Json("footer") : Json(nullptr));
    return v;
}

std::optional<Json> parse_rows(const std::vector<QStringList>& rows, const QString& fname) {
    static const py::Re FOOTER(QStringLiteral(R"(^\s*gesamtgewicht)"), py::RE_I);
    static const py::Re SUM(
        QString::fromUtf8(
            R"(^\s*(?:summe|zwischensumme|teilsumme|gesamt|total|totaal|subtotal|sum|suma|celkem|celkom|spolu|medzis[uú][cč]et|mezisou[cč]et)\b)"),
        py::RE_I);
    static const py::Re CELOK(
        QString::fromUtf8(R"(^\s*(?:summe|gesamt\w*|total|totaal|sum|suma|celkem|celkom|spolu)\b)"), py::RE_I);
    auto cells = [](const QStringList& r) {
        std::vector<Cell> c;
        c.reserve(static_cast<size_t>(r.size()));
        for (const QString& s : r) c.emplace_back(s);
        return c;
    };
    std::optional<std::map<QString, int>> hdr;
    size_t prva = 0;  // the first header's row
    for (; prva < rows.size(); ++prva)
        if ((hdr = _header_index(cells(rows[prva])))) break;
    if (!hdr) return std::nullopt;
    const std::map<QString, int> H = *hdr;
    // The unit the length column's heading states ("Länge [m]", "Dĺžka v
    // m"), as the grid reader reads it: the millimetres of one.
    double jednotka = 1.0;
    std::optional<double> jednotka_uvedena;  // where the heading states it, "mm" too
    if (const auto L = H.find(QStringLiteral("length")); L != H.end() && L->second < rows[prva].size()) {
        jednotka = parser::_jednotka_dlzky(rows[prva][L->second]);
        jednotka_uvedena = parser::_jednotka_dlzky_uvedena(rows[prva][L->second]);
    }
    // A cell of a role; a dash alone ("–", "-") is the export's empty cell.
    auto cell = [&](const QStringList& r, const char* role) -> QString {
        static const py::Re DASH(QString::fromUtf8(R"(^\s*[-‐‑–—]+\s*$)"));
        const auto it = H.find(QString::fromLatin1(role));
        if (it == H.end()) return QString();  // a column the list does not have
        const int i = it->second;
        if (i >= r.size() || DASH.cely(r[i])) return QString();
        return r[i];
    };
    Json parts = Json::array(), skipped = Json::array();
    // The rows this reader took (1-based), whatever it made of them: the
    // bill's account holds every other row against what it shows.
    Json taken = Json::array();
    std::vector<PdfAssembly> assemblies;
    QStringList bad_assembly_qty;  // per assembly: its count as written when it cannot be read, else ""
    std::optional<double> footer;
    // The weight of a row of the list's total, with the parts read before it; the rows of totals.
    std::optional<std::pair<double, size_t>> suma;
    long long sum_riadkov = 0;
    // A number made a whole one: refused beyond what a whole number holds.
    auto whole = [](double x) -> std::optional<long long> {
        if (!std::isfinite(x) || std::fabs(x) > 9.0e15) return std::nullopt;
        return static_cast<long long>(py::round_half_even(x));
    };
    // The marks the table's lengths are written with, for a figure that
    // may be a thousand or its fraction ("3.000").
    std::vector<Cell> dlzky;
    for (size_t i = prva + 1; i < rows.size(); ++i)
        if (const int L = H.at(QStringLiteral("length")); L < rows[i].size()) dlzky.emplace_back(rows[i][L]);
    const NumberMarks znaky_dlzky = number_marks(dlzky);
    // A row of a section, a length and a weight but no grade heads an
    // assembly by what it holds: its main part, a row below it (to the next
    // row without a grade, a total or the end) of the same section and
    // length, and the weight of its rows, which sum to it as an assembly's
    // parts do; else it is a part without material.
    auto hlavny_diel = [](const QString& profil) {
        const std::optional<std::pair<QString, QString>> s_dlzkou = section_and_length(profil);
        return _norm(Cell(section_designation(section_notation(s_dlzkou ? s_dlzkou->first : profil))));
    };
    auto zostava_s_hlavnym_dielom = [&](size_t i, double vaha, const QString& profil, const QString& dlzka) {
        if (!(vaha > 0)) return false;
        const QString p = hlavny_diel(profil);
        const std::optional<double> l = length_figure(Cell(dlzka));
        double suma = 0;
        int n = 0;
        bool hlavny = false;
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const QStringList& r = rows[j];
            if (_header_index(cells(r))) continue;
            if (parser::row_words_begin(r, FOOTER) || parser::row_words_begin(r, SUM) ||
                py::strip(cell(r, "grade")).isEmpty())
                break;
            const std::optional<double> tw = _num(Cell(cell(r, "total_weight")));
            if (!tw) return false;
            suma += *tw, ++n;
            hlavny = hlavny || (l && hlavny_diel(py::strip(cell(r, "profile"))) == p &&
                                length_figure(Cell(py::strip(cell(r, "length")))) == l);
        }
        return hlavny && std::fabs(suma - vaha) <= std::max(0.02 * n, 0.005 * vaha);
    };
    // Every row that carries a position and a figure of a part (its count,
    // section or length), and every row with a section or length and a count
    // but no position, reaches the report: what it lacks or states unreadably
    // is its error, as the grid parser names it. Only rows without any such
    // figure (blank rows, titles, page texts) are passed over.
    // A row of texts without a figure in all columns but one, that is no
    // header this reader knows, heads a table of other columns: its rows are
    // not read by the columns of the header above (the bill's account names
    // them), up to the next header it knows.
    auto cudzia_hlavicka = [&](const QStringList& r) {
        qsizetype texty = 0;
        for (const QString& c : r) {
            const QString t = py::strip(c);
            if (t.isEmpty()) continue;
            if (std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); })) return false;
            ++texty;
        }
        return texty >= std::max<qsizetype>(3, static_cast<qsizetype>(H.size()) - 1) &&
               !parser::row_words_begin(r, FOOTER) && !parser::row_words_begin(r, SUM);
    };
    bool mimo_tabulky = false;
    long long row_no = 0;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        const QStringList& r = rows[ri];
        ++row_no;
        if (_header_index(cells(r))) {
            taken.push_back(row_no);
            mimo_tabulky = false;
            continue;
        }
        // A row of units under the header ("[Stk] | | | [mm]", "- | Stk | - |
        // mm") is the header's, as in every bill: never the header of a
        // table of other columns.
        if (ri == prva + 1 && parser::_is_unit_row([&r] {
                parser::Row jednotky;
                for (const QString& c : r) jednotky.emplace_back(c);
                return jednotky;
            }())) {
            taken.push_back(row_no);
            continue;
        }
        if (ri > prva && (mimo_tabulky || cudzia_hlavicka(r))) {
            mimo_tabulky = true;
            // A fastener of a list of bolts under the bill (its designation
            // in any cell, its count the first whole number beside it) is
            // the bill's fastener.
            const auto skrutka =
                std::find_if(r.begin(), r.end(), [](const QString& c) { return is_fastener(Cell(c)); });
            if (skrutka == r.end()) continue;
            std::optional<long long> kusov;
            for (const QString& c : r)
                if (&c != &*skrutka && !kusov)
                    if (const std::optional<double> n = count_number(Cell(c)); n && *n >= 1 && *n == std::trunc(*n))
                        kusov = whole(*n);
            taken.push_back(row_no);
            skipped.push_back(zaznam(Cell(), Cell(py::strip(*skrutka)), Cell(), kusov ? Cell(*kusov) : Cell(), Cell(),
                                     1, Cell(), row_no, QStringLiteral("spojovaci")));
            continue;
        }
        // A footer is known by the row's words, whatever cells they fall
        // into ("Gesamtgewich | t"); its weight is the row's first number.
        if (parser::row_words_begin(r, FOOTER)) {
            taken.push_back(row_no);
            for (const QString& c : r)
                if (const std::optional<double> n = kg(c); n && *n != 0) {
                    footer = n;
                    break;
                }
            continue;
        }
        const QString pos = py::strip(cell(r, "pos"));
        const QString qty_text = py::strip(cell(r, "qty"));
        const QString profile = py::strip(cell(r, "profile"));
        const QString length_text = py::strip(cell(r, "length"));
        const QString grade = py::strip(cell(r, "grade"));
        const std::optional<double> w_one = kg(cell(r, "weight"));
        // A count is a whole number of pieces, its unit word allowed ("2 Stk").
        std::optional<long long> q;
        if (const std::optional<double> n = count_number(Cell(qty_text)); n && *n > 0 && *n == std::trunc(*n))
            q = whole(*n);
        // Above the table's header stands the page's title ("Stückliste |
        // Auftrag 24-117 | Halle Nord"): a row there is one of a part only by
        // its own figures, a count and a section or length.
        if (ri < prva && !(q && (is_profile(Cell(profile)) || length_figure(Cell(length_text))))) continue;
        // A row of totals ("Summe …", "Medzisúčet", "Zwischensumm | e") is no row of a part. The one
        // total of the whole list after its last part ("Summe | … | 70,00 kg") states the bill's
        // weight: under the total-weight column, or a figure written in kg.
        if (parser::row_words_begin(r, SUM)) {
            taken.push_back(row_no);
            ++sum_riadkov;
            if (parser::row_words_begin(r, CELOK)) {
                std::optional<double> n = kg(cell(r, "total_weight"));
                for (const QString& c : r)
                    if (!n && c.contains(QStringLiteral("kg"), Qt::CaseInsensitive)) n = kg(c);
                if (n && *n != 0) suma = std::pair{*n, parts.size()};
            }
            continue;
        }
        // A fastener, named by its section cell or by its size in the
        // position cell of a row without a section and a length
        // ("S1 | 16 | M20x60 | 8.8", "M16x50 | 8"), is no part to cut.
        if ((!profile.isEmpty() && is_fastener(Cell(profile))) ||
            (profile.isEmpty() && length_text.isEmpty() && is_fastener(Cell(pos)))) {
            taken.push_back(row_no);
            const long long nasobok = assemblies.empty() ? 1 : assemblies.back().qty;
            skipped.push_back(zaznam(pos.isEmpty() ? Cell() : Cell(pos), profile.isEmpty() ? Cell() : Cell(profile),
                                     length_text.isEmpty() ? Cell() : Cell(length_text), q ? Cell(*q) : Cell(),
                                     assemblies.empty() ? Cell() : Cell(assemblies.back().id), nasobok,
                                     grade.isEmpty() ? Cell() : Cell(grade), row_no, QStringLiteral("spojovaci")));
            continue;
        }
        const bool part_figures = !profile.isEmpty() || !length_text.isEmpty();
        // Without a count, a row is one of a part when it states a section
        // and a length or grade beside it.
        const bool without_count = !profile.isEmpty() && (!length_text.isEmpty() || !grade.isEmpty());
        if (pos.isEmpty() && !(part_figures && (!qty_text.isEmpty() || !grade.isEmpty()))) continue;
        // A description naming a part's section with a count beside it
        // ("HEA 200 nach Skizze | 2") heads no assembly and is no part: the
        // bill's account names it.
        if (!qty_text.isEmpty() && profile.isEmpty() && length_text.isEmpty() && !is_profile(Cell(pos)) &&
            names_section_among_words(pos))
            continue;
        // An assembly row states no grade and the weight of one assembly; a
        // row with a section and a length, or with a part's section and a
        // count, is a part whatever it lacks or its mark's letters (a part
        // without material: "3205 | 2 | HEA200 | – | 3000 | 0,00", "B7 | 2 |
        // HEA200 | – | | 42,3"), unless the rows below give its weight (an
        // assembly row that carries its main part's section and length).
        // A mark of letters and digits with neither a section, a length nor
        // a grade heads an assembly as in the grid reader, its weight stated
        // or not ("BG1 | 1 | | |").
        const bool part_row =
            !profile.isEmpty() && (!length_text.isEmpty() || (!qty_text.isEmpty() && is_profile(Cell(profile))));
        const bool nadpis = !pos.isEmpty() && grade.isEmpty() && profile.isEmpty() && length_text.isEmpty() &&
                            !qty_text.isEmpty() && parser::_is_mark(Cell(pos));
        if (nadpis || (!pos.isEmpty() && grade.isEmpty() && w_one &&
                       (!part_row || zostava_s_hlavnym_dielom(ri, *w_one, profile, length_text)))) {
            taken.push_back(row_no);
            // An assembly row; one whose count cannot be read still heads
            // its parts, each of which then names the count.
            assemblies.push_back(PdfAssembly{pos, q.value_or(1), w_one.value_or(0.0), 0.0, w_one.has_value()});
            bad_assembly_qty.push_back(q ? QString() : repr_ukazka(qty_text.isEmpty() ? Cell() : Cell(qty_text)));
            continue;
        }
        if (qty_text.isEmpty() && !without_count) continue;  // a mark, or a text, alone
        taken.push_back(row_no);
        // The length read whole, its unit and thousands marks allowed; one
        // that may be a thousand or its fraction is read as the table
        // writes that mark, else named.
        bool pochybna = false;
        // A cell that writes its own unit ("2,4 m", "120 cm") is read in it,
        // and named where the heading states another.
        const std::optional<LengthInUnit> vlastna =
            length_text.isEmpty() ? std::nullopt : length_in_unit(Cell(length_text), jednotka_uvedena);
        const bool ina_jednotka = vlastna && !vlastna->error.isEmpty();
        std::optional<double> length =
            vlastna ? vlastna->mm
                    : (length_text.isEmpty() ? std::nullopt : length_figure(Cell(length_text), znaky_dlzky, &pochybna));
        // A figure under a heading that states its unit is in that unit,
        // whatever its size: one no part is that long is named with it.
        QString dlzka_mimo;
        if (jednotka != 1.0 && !length_text.isEmpty() && !vlastna) {
            // In metres and the other units a mark before three digits is the fraction ("1,200" m).
            if (pochybna) length = _to_number(Cell(length_text)), pochybna = false;
            // named by the cell's text where that is the figure read
            const Cell figura =
                _to_number(Cell(length_text)) == length ? Cell(length_text) : Cell(length.value_or(0.0));
            const std::optional<LengthInUnit> v = length ? length_in_column_unit(figura, jednotka) : std::nullopt;
            length = v ? v->mm : std::nullopt;
            if (v) dlzka_mimo = v->error;
        }
        const std::optional<long long> len = length && *length != 0 ? whole(*length) : std::nullopt;
        // The row's weight: its total-weight cell, else (a list without
        // that column) its piece weight times its count.
        std::optional<double> tw = kg(cell(r, "total_weight"));
        if (!H.count(QStringLiteral("total_weight")) && w_one && q) tw = *w_one * static_cast<double>(*q);
        PdfAssembly* cur = assemblies.empty() ? nullptr : &assemblies.back();
        const long long aq = cur ? cur->qty : 1;
        if (cur && tw && *tw != 0) cur->parts_kg += *tw;
        const Cell count = q ? Cell(*q) : (qty_text.isEmpty() ? Cell() : Cell(qty_text));
        const Cell length_cell =
            len ? Cell(*len) : (length_text.isEmpty() || pochybna || ina_jednotka ? Cell() : Cell(length_text));
        const QString prof = normalize_profile(Cell(profile));
        Json p = Json::object();
        p["assembly"] = cur ? Json(cur->id.toStdString()) : Json(nullptr);
        p["assembly_qty"] = aq;
        p["part"] = pos.toStdString();
        p["profile"] = prof.toStdString();
        p["length"] =
            len ? Json(*len) : (length_cell.kind == Cell::Kind::None ? Json(nullptr) : Json(length_text.toStdString()));
        p["length_unit"] = "mm";
        p["count"] = q ? Json(*q) : (qty_text.isEmpty() ? Json(nullptr) : Json(qty_text.toStdString()));
        p["total_qty"] = q ? Json(*q * aq) : Json(nullptr);
        p["material"] = grade.toStdString();
        p["material_class"] = grade.isEmpty() ? Json(nullptr) : Json(material_class(Cell(grade)).toStdString());
        const std::optional<double> piece =
            (tw && *tw != 0 && q) ? std::optional<double>(py::round(*tw / static_cast<double>(*q), 3)) : std::nullopt;
        // A piece weight written as no figure ("abc", "7,8,5", "-7,85") is
        // handed on as written, and checked so, for the check of the bill to
        // name the cell.
        Cell w_cell = piece ? Cell(*piece) : Cell();
        if (const QString w_text = py::strip(cell(r, "weight"));
            !w_text.isEmpty() && (!w_one || !base::figury::hmotnost(w_text).ok()))
            w_cell = Cell(w_text);
        p["weight"] = w_cell.kind == Cell::Kind::Str    ? Json(w_cell.s.toStdString())
                      : w_cell.kind == Cell::Kind::None ? Json(nullptr)
                                                        : Json(w_cell.f);
        // A row that states its piece weight and its total weight: the one
        // is held against the other times the count.
        if (H.count(QStringLiteral("weight")) && H.count(QStringLiteral("total_weight")) && w_one && tw) {
            p["_piece_weight"] = *w_one;
            p["_total_weight"] = *tw;
        }
        QStringList issues = validate_part({{QStringLiteral("profile"), prof.isEmpty() ? Cell() : Cell(prof)},
                                            {QStringLiteral("length"), length_cell},
                                            {QStringLiteral("count"), count},
                                            {QStringLiteral("material"), grade.isEmpty() ? Cell() : Cell(grade)},
                                            {QStringLiteral("weight"), w_cell}});
        if (cur && !bad_assembly_qty.back().isEmpty()) issues << assembly_count_error(bad_assembly_qty.back(), cur->id);
        // A count that is no whole number of pieces is named with its row,
        // an empty one as the empty cell of its row.
        if (const qsizetype at = issues.indexOf(QString::fromUtf8("zlý počet: ") + repr_ukazka(count)); at >= 0)
            issues[at] += QString::fromUtf8(" (riadok %1)").arg(row_no);
        if (qty_text.isEmpty()) issues << QString::fromUtf8("zlý počet: prázdna bunka v riadku %1").arg(row_no);
        if (!dlzka_mimo.isEmpty() && len)
            if (const qsizetype at = issues.indexOf(QString::fromUtf8("zlá dĺžka: ") + repr_ukazka(length_cell));
                at >= 0)
                issues[at] =
                    QString::fromUtf8("zlá dĺžka: ") + dlzka_mimo + QString::fromUtf8(" (riadok %1)").arg(row_no);
        // An empty cell the part needs is named by its row; a length that may
        // be a thousand or its fraction with both.
        for (const char* prefix : {"neznámy/zlý profil: ", "zlá dĺžka: "}) {
            const QString t = QString::fromUtf8(prefix);
            const qsizetype at = issues.indexOf(t + QStringLiteral("None"));
            if (at < 0) continue;
            if (ina_jednotka && t.startsWith(QString::fromUtf8("zlá dĺžka"))) {
                issues[at] = t + vlastna->error + QString::fromUtf8(" (riadok %1)").arg(row_no);
            } else if (pochybna && t.startsWith(QString::fromUtf8("zlá dĺžka"))) {
                issues[at] = t + length_doubt(Cell(length_text));
            } else {
                issues[at] = t + QString::fromUtf8("prázdna bunka v riadku %1").arg(row_no);
            }
        }
        if (length_text.isEmpty()) p["_length_empty"] = true;
        Json errors = Json::array(), all = Json::array();
        for (const QString& m : issues) {
            if (!m.contains(QLatin1String("varovanie"))) errors.push_back(m.toStdString());
            all.push_back(m.toStdString());
        }
        p["_errors"] = std::move(errors);
        p["_issues"] = std::move(all);
        parts.push_back(std::move(p));
    }
    // A parts list without assembly rows is a bill of its parts, each counted once.
    if (parts.empty()) return std::nullopt;
    if (!footer && suma && sum_riadkov == 1 && suma->second == parts.size()) footer = suma->first;
    // The footer is held against the parts only when every part states its
    // weight and count; otherwise a remark says it was not verified.
    Json remarks = Json::array();
    if (footer && *footer != 0) {
        long long bez = 0;
        QString prvy;
        for (const Json& p : parts)
            if (!p["weight"].is_number() || !p["total_qty"].is_number()) {
                if (bez++ == 0) prvy = QString::fromStdString(p["part"].get<std::string>());
            }
        if (bez > 0) {
            remarks.push_back(
                QString::fromUtf8("päta kusovníka sa neoverila (uvádza %1 kg, ale riadky bez hmotnosti alebo "
                                  "počtu: %2, prvý: pozícia %3)")
                    .arg(QString::fromStdString(py::repr(*footer)))
                    .arg(bez)
                    .arg(repr_ukazka(Cell(prvy)))
                    .toStdString());
            footer.reset();
        }
    }
    Json rep = Json::object();
    rep["ok"] = true;
    rep["file"] = fname.toStdString();
    const size_t n = parts.size();
    const Json verification = _verify(assemblies, parts, footer);
    rep["parts"] = std::move(parts);
    rep["nespracovane"] = std::move(skipped);
    rep["_ucet"] = {{"riadky", std::move(taken)}};
    long long n_ok = 0, n_issues = 0, n_warn = 0;
    for (const Json& p : rep["parts"]) {
        const bool e = !p["_errors"].empty();
        n_ok += !e;
        n_issues += e;
        n_warn += !e && !p["_issues"].empty();
    }
    rep["n_parts"] = n;
    rep["n_ok"] = n_ok;
    rep["n_issues"] = n_issues;
    rep["n_warnings"] = n_warn;
    Json mapping = Json::object();
    for (const auto& [role, prefixes] : _HDR_KEYS())
        if (const auto it = H.find(role); it != H.end()) mapping[role.toStdString()] = std::to_string(it->second);
    rep["mapping"] = mapping;
    rep["detected_format"] = "structured_pdf";
    rep["verification"] = verification;
    if (!remarks.empty()) rep["remarks"] = std::move(remarks);
    return rep;
}

std::optional<Json> parse_pdf(const QString& path) {
    if (!reader())
        throw parser::MissingLibraryError(QStringLiteral("pdfplumber"),
                                          QStringLiteral("táto zostava programu PDF kusovníky nečíta"));
    try {
        return read_pdf_bill(path);
    } catch (const parser::MissingLibraryError&) {
        throw;
    } catch (const std::exception& e) {
        const base::Error* b = dynamic_cast<const base::Error*>(&e);
        const QByteArray line = (QString::fromUtf8("[PDF kusovník] čítanie zlyhalo: ") +
                                 (b ? b->reason() : QString::fromUtf8(e.what())) + QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
}

std::optional<Json> read_pdf_bill(const QString& path) {
    const PdfTabulky tabulky = read_pdf_tables(path);
    const std::vector<QStringList>& rows = tabulky.riadky;
    std::optional<Json> rep = parse_rows(rows, QFileInfo(path).fileName());
    // The table rows as the reader handed them over, and the text outside
    // the tables, for the bill's account.
    if (rep) {
        Json m = Json::array();
        for (const auto& [strana, text] : tabulky.mimo) m.push_back(Json::array({strana, text.toStdString()}));
        (*rep)["_mimo"] = std::move(m);
        Json t = Json::array();
        for (const QStringList& r : rows) {
            Json l = Json::array();
            for (const QString& c : r) l.push_back(c.toStdString());
            t.push_back(std::move(l));
        }
        (*rep)["_tabulky"] = std::move(t);
    }
    return rep;
}

}  // namespace order::kusovnik_parser
