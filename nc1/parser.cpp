#include "nc1/parser.hpp"
#include "nc1/parser_detail.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include <QFile>
#include <QRegularExpression>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/py/pyview.hpp"
#include "base/text.hpp"
#include "nc1/fallback.hpp"

namespace nc1 {

const QStringList BLOCK_TOKENS{
    QStringLiteral("ST"), QStringLiteral("EN"), QStringLiteral("AK"), QStringLiteral("IK"), QStringLiteral("BO"),
    QStringLiteral("SI"), QStringLiteral("KO"), QStringLiteral("PU"), QStringLiteral("KA"), QStringLiteral("TO"),
    QStringLiteral("UE"), QStringLiteral("PR"), QStringLiteral("SC"),
};

const QString CONTOUR_REPAIRED = QStringLiteral("AK_NESPOLAHLIVY");
const QString HEADER_FIGURE_UNREADABLE = QStringLiteral("Hlavicka: necitatelne cislo");
const QString DOUBLED_LINE_ENDS = QStringLiteral("Hlavicka: za kazdym riadkom je prazdny riadok");
const QString HEADER_CUT_SHORT = QStringLiteral("Hlavicka: skratena");
const QString HEADER_FIGURE_NEGATIVE = QStringLiteral("Hlavicka: zaporne cislo");
const QString HEADER_FIGURE_EXPONENT = QStringLiteral("Hlavicka: cislo s exponentom");

namespace {

using base::py::lstrip_view;
using base::py::strip_view;
namespace py = base::py;

// Block heads as two ASCII letters, for a quick comparison.
constexpr char kBlockTokens[][3] = {"ST", "EN", "AK", "IK", "BO", "SI", "KO", "PU", "KA", "TO", "UE", "PR", "SC"};

enum class Block { None, ST, EN, AK, IK, BO, SI, Raw, Unknown };

// The block head the trimmed row is, or an empty view.
QStringView block_head(QStringView trimmed) {
    if (trimmed.size() != 2) return {};
    const char16_t a = trimmed[0].unicode(), b = trimmed[1].unicode();
    for (const auto& t : kBlockTokens)
        if (a == char16_t(t[0]) && b == char16_t(t[1])) return trimmed;
    return {};
}

Block block_kind(QStringView head) {
    if (head == u"ST") return Block::ST;
    if (head == u"EN") return Block::EN;
    if (head == u"AK") return Block::AK;
    if (head == u"IK") return Block::IK;
    if (head == u"BO") return Block::BO;
    if (head == u"SI") return Block::SI;
    return Block::Raw;
}

// The face a token names, or nullptr: exactly one of the lower-case letters.
const QString* face_of(QStringView token) {
    if (token.size() != 1) return nullptr;
    for (const auto& f : FACES)
        if (token[0] == f[0]) return &f;
    return nullptr;
}

bool is_comment(QStringView line) { return lstrip_view(line).startsWith(u"**"); }

bool is_ascii_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Copies ASCII units of `s` into `buf`.
void to_ascii(QStringView s, std::string& buf) {
    buf.clear();
    buf.reserve(size_t(s.size()));
    for (QChar c : s) buf.push_back(char(c.unicode()));
}

// 0.0 for an absent or zero value (the reader's "or 0.0").
double or_zero(const std::optional<double>& v) { return (v && *v != 0.0) ? *v : 0.0; }

QString repr_tokens(const std::vector<QStringView>& tokens) {
    QStringList list;
    list.reserve(qsizetype(tokens.size()));
    for (auto t : tokens) list.append(t.toString());
    return py::repr(list);
}

QString row_warning(const char* fmt, int line_no) { return py::percent(fmt, {line_no}); }

// str.upper(), with a quick path for ASCII text.
QString upper_text(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return py::upper(s);
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return out;
}

// The Latin capital a letter of another script is written for, where the
// two look alike (Cyrillic and Greek capitals and small letters); 0 for
// any other character.
char16_t latin_lookalike(char32_t c) {
    // Cyrillic capitals and small letters, then Greek ones, and the Latin
    // capital each looks like.
    static constexpr std::u16string_view kFrom =
        u"\u0410\u0412\u0415\u041A\u041C\u041D\u041E\u0420\u0421\u0422\u0423\u0425\u0406\u0408\u0405"
        u"\u0430\u0432\u0435\u043A\u043C\u043D\u043E\u0440\u0441\u0442\u0443\u0445\u0456\u0458\u0455"
        u"\u0391\u0392\u0395\u0396\u0397\u0399\u039A\u039C\u039D\u039F\u03A1\u03A4\u03A5\u03A7"
        u"\u03B1\u03B2\u03B5\u03B9\u03BA\u03BD\u03BF\u03C1\u03C4\u03C5\u03C7";
    static constexpr std::u16string_view kTo = u"ABEKMHOPCTYXIJSABEKMHOPCTYXIJSABEZHIKMNOPTYXABEIKNOPTYX";
    static_assert(kFrom.size() == kTo.size());
    if (c > 0xFFFF) return 0;
    const size_t at = kFrom.find(char16_t(c));
    return at == std::u16string_view::npos ? char16_t(0) : kTo[at];
}

// Whether a trimmed row reads as a row of a block: a face letter and two
// figures at least ("v 100.00 60.00 22.00"), the form of a block's first
// row. A header's free text is no such row.
bool looks_like_block_row(QStringView row, std::vector<QStringView>& tokens) {
    py::split_view(row, tokens);
    if (tokens.size() < 3 || !face_of(tokens[0])) return false;
    return _num(tokens[1]).value && _num(tokens[2]).value;
}

// Checks the outer contours' y extents against the header.
struct Extents {
    QString face;
    std::vector<double> values;
};

}  // namespace

QString missing_start_line(const QString& text) {
    std::vector<QStringView> raw;
    py::splitlines_view(text, raw);
    for (QStringView l : raw)
        if (!is_comment(l) && strip_view(l) == u"ST") return {};
    // A file of two bytes a character read as one ("S\0T\0"): its NULs.
    const QString two_bytes = QStringLiteral(
        "the text has no start line 'ST' and holds NUL characters (a file written in UTF-16 or another encoding "
        "of two bytes a character?)");
    for (size_t i = 0; i < raw.size(); ++i) {
        if (is_comment(raw[i]) || damaged_block_head(raw[i]) != QStringLiteral("ST")) continue;
        // UTF-16 without its byte-order mark: the start line with a NUL
        // beside each letter.
        if (raw[i].contains(QChar(0)))
            return two_bytes + QStringLiteral(
                                   ": line %1 %2 is its start line so written; neither a header nor a "
                                   "block of a part is read")
                                   .arg(qsizetype(i + 1))
                                   .arg(py::repr(strip_view(raw[i]).toString()));
        return QStringLiteral(
                   "line %1 %2 stands for the start line 'ST' written otherwise (letter case, blanks, "
                   "punctuation, letters of another script or invisible characters): without it neither "
                   "the header nor a block of the part is read")
            .arg(qsizetype(i + 1))
            .arg(py::repr(strip_view(raw[i]).toString()));
    }
    if (text.contains(QChar(0))) return two_bytes + QStringLiteral(": neither a header nor a block of a part is read");
    return QStringLiteral("the text has no start line 'ST': neither a header nor a block of a part is read");
}

QString line_list(const std::vector<int>& nos) {
    QStringList out;
    for (size_t i = 0; i < nos.size();) {
        size_t j = i;
        while (j + 1 < nos.size() && nos[j + 1] == nos[j] + 1) ++j;
        out.append(j > i ? QStringLiteral("%1-%2").arg(nos[i]).arg(nos[j]) : QString::number(nos[i]));
        i = j + 1;
    }
    return out.join(QStringLiteral(", "));
}

bool is_unknown_block_head(QStringView row) {
    if (row.size() != 2 || !block_head(row).isEmpty()) return false;
    const char16_t a = row[0].unicode(), b = row[1].unicode();
    if (a >= u'A' && a <= u'Z' && ((b >= u'A' && b <= u'Z') || is_ascii_digit(b))) return true;
    // A known head in another case ("bo", "Ak").
    const auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const char16_t ua = up(a), ub = up(b);
    for (const auto& t : kBlockTokens)
        if (ua == char16_t(t[0]) && ub == char16_t(t[1])) return true;
    return false;
}

std::optional<QString> damaged_block_head(QStringView row) {
    const QStringView t = strip_view(row);
    if (t.isEmpty() || !block_head(t).isEmpty()) return std::nullopt;
    // A head as written and words after it ("IK cut-out", "BO holes"): no
    // figure, so no row of the block before it. A face letter alone after
    // it ("AK v") is a row's beginning.
    if (t.size() > 4 && !block_head(t.first(2)).isEmpty() && py::is_space_unit(t[2].unicode())) {
        bool cislica = false;
        for (const QChar c : t) cislica = cislica || c.isDigit();
        if (!cislica && !face_of(strip_view(t.sliced(2)))) return t.first(2).toString();
    }
    // A head as written with a figure glued to it ("BO1"): no row of any
    // block begins with two capitals, so the head lost its line end or its
    // blank.
    if (t.size() > 2 && !block_head(t.first(2)).isEmpty() &&
        std::all_of(t.begin() + 2, t.end(), [](QChar c) { return is_ascii_digit(c.unicode()); }))
        return t.first(2).toString();
    if (t.size() > 24) return std::nullopt;
    // Quick: a row that begins with a digit, a sign or a face letter and a
    // blank is a row of figures.
    if (is_ascii_digit(t[0].unicode()) || t[0] == u'-' || t[0] == u'+') return std::nullopt;
    QString letters;
    for (const char32_t c0 : t.toString().normalized(QString::NormalizationForm_KC).toUcs4()) {
        char32_t c = c0;
        const QChar::Category cat = QChar::category(c);
        // Invisible characters, combining marks, blanks and punctuation are
        // no part of a head.
        if (cat == QChar::Other_Format || cat == QChar::Other_Control || py::is_space(c) ||
            (cat >= QChar::Mark_NonSpacing && cat <= QChar::Mark_Enclosing) ||
            (cat >= QChar::Punctuation_Connector && cat <= QChar::Punctuation_Other))
            continue;
        if (const char16_t l = latin_lookalike(c)) c = l;
        if (c >= 'a' && c <= 'z') c -= 32;
        if (c < 'A' || c > 'Z' || letters.size() >= 2) return std::nullopt;
        letters.append(QChar(char16_t(c)));
    }
    // A head of a block the reader does not know ("br", "V O", "VO.") is a
    // head written otherwise as well: two letters and no figure are no row
    // of the block before it. As written ("BR") it is an unknown block.
    if (letters.size() != 2 || letters == t) return std::nullopt;
    return letters;
}

std::optional<std::vector<double>> raw_row_figures(QStringView kind, QStringView row, QString* face) {
    const RowForm* form = row_form(kind);
    if (!form) return std::nullopt;
    std::vector<QStringView> tokens;
    py::split_view(strip_view(row), tokens);
    size_t k = 0;
    QString lead;
    if (!tokens.empty() && (face_of(tokens[0]) || tokens[0] == u"+" || tokens[0] == u"-"))
        lead = tokens[k++].toString();
    if (tokens.size() - k < form->at_least || tokens.size() - k > form->at_most) return std::nullopt;
    std::vector<double> out;
    for (; k < tokens.size(); ++k) {
        const NumToken n = _row_figure(tokens[k], out.empty() ? form->first_letters : std::u16string_view());
        if (!n.value) return std::nullopt;
        out.push_back(*n.value);
    }
    if (face) *face = lead;
    return out;
}

NumToken _num(QStringView token) {
    const qsizetype n = token.size();
    qsizetype i = 0;
    // A sign, as a header figure takes it ("+100.00", "-5").
    if (i < n && (token[i] == u'-' || token[i] == u'+')) ++i;
    const qsizetype int_start = i;
    while (i < n && is_ascii_digit(token[i].unicode())) ++i;
    qsizetype digits = i - int_start;
    // A comma makes no figure: "1,150" is a thousand or a decimal comma,
    // and no reading of it is sure. A point may stand after the digits or
    // before them ("50.", ".5", as writers of fixed fields and the header's
    // figures have them); a point alone is none.
    if (i < n && token[i] == u'.') {
        const qsizetype frac_start = ++i;
        while (i < n && is_ascii_digit(token[i].unicode())) ++i;
        digits += i - frac_start;
    }
    if (digits == 0) return {};
    const qsizetype number_end = i;
    while (i < n && is_ascii_letter(token[i].unicode())) ++i;
    if (i != n) return {};

    char small[64];
    std::optional<double> v;
    if (number_end <= qsizetype(sizeof small)) {
        for (qsizetype k = 0; k < number_end; ++k) {
            const char16_t c = token[k].unicode();
            small[k] = char(c);
        }
        double quick;
        if (py::quick_decimal(std::string_view(small, size_t(number_end)), quick)) v = quick;
        else
            v = py::parse_finite(std::string_view(small, size_t(number_end)));
    } else {
        std::string buf;
        to_ascii(token.first(number_end), buf);
        v = py::parse_finite(buf);
    }
    if (!v) return {};
    return {v, token.sliced(number_end)};
}

std::optional<double> _header_figure(QStringView t) {
    // Python's float(): "+300", "300.", ".5", "1e3"; a letter after the
    // digits ("61O", "200.00u") or a comma makes no figure of a header.
    return py::parse_finite(t.toString().toStdString());
}

double _to_float(QStringView text, double default_value, bool* unreadable) {
    if (unreadable) *unreadable = false;
    const QStringView t = strip_view(text);
    if (t.isEmpty()) return default_value;
    if (const std::optional<double> v = _header_figure(t)) return *v;
    if (unreadable) *unreadable = true;
    return default_value;
}

namespace {

// The header's number rows after the length: row (1-based) and name.
constexpr std::pair<int, const char*> kHeaderFigures[] = {
    {10, "vyska"},
    {11, "sirka"},
    {12, "hrubka pasnice"},
    {13, "hrubka stojiny"},
    {14, "polomer"},
    {15, "hmotnost na meter"},
    {16, "plocha nateru na meter"},
    {17, "uhol stojiny na zaciatku"},
    {18, "uhol stojiny na konci"},
    {19, "uhol pasnice na zaciatku"},
    {20, "uhol pasnice na konci"},
};

// Why the length row cannot be read as a length and perhaps a second one,
// or empty when it can. The row splits at its commas into the length and
// the stock length ("6000.00,6000.00"); a row that reads as well as one
// number written with thousands marks ("6,000.50", "1.000,5") or with a
// decimal comma ("6000,50": 6000.5, or the length 6000 and a second one of
// 50) is neither: taking part of it would build a part of the wrong length.
QString unsure_length(QStringView t) {
    static const QRegularExpression dot_groups(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*$"));
    static const QRegularExpression comma_groups(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    static const QRegularExpression decimal_comma(QStringLiteral("^[+-]?[0-9]+,[0-9]+$"));
    if (dot_groups.match(t).hasMatch())
        return QStringLiteral("tisice oddelene bodkou a desatinna ciarka, alebo dve dlzky");
    const QList<QStringView> pieces = t.split(u',');
    const auto value = [](QStringView p) { return _header_figure(strip_view(p)); };
    // The same figure twice is the dual length, whatever its digits.
    if (pieces.size() == 2 && value(pieces[0]) && value(pieces[0]) == value(pieces[1])) return {};
    if (comma_groups.match(t).hasMatch()) return QStringLiteral("tisice oddelene ciarkou, alebo dve dlzky");
    // Whole numbers apart by a comma, the second of fewer digits than the
    // first ("6000,50", not "6000,5990"): its digits read as well as the
    // decimals of the first.
    if (decimal_comma.match(t).hasMatch()) {
        const QStringView whole = strip_view(pieces[0]);
        const qsizetype digits = whole.size() - (whole.startsWith(u'+') || whole.startsWith(u'-') ? 1 : 0);
        if (strip_view(pieces[1]).size() < digits) return QStringLiteral("desatinna ciarka, alebo dve dlzky");
    }
    return {};
}

}  // namespace

Header _parse_header(std::span<const QStringView> all_rows, QStringList& warnings) {
    std::array<QStringView, 24> cut{};
    const size_t n = std::min(all_rows.size(), cut.size());
    for (size_t i = 0; i < n; ++i) {
        const QStringView r = strip_view(all_rows[i]);
        cut[i] = r.size() > MAX_HEADER_FIELD ? r.first(MAX_HEADER_FIELD) : all_rows[i];
        if (r.size() > MAX_HEADER_FIELD)
            warnings.append(QStringLiteral("Hlavicka: pole %1 ma %2 znakov - skratene na %3")
                                .arg(i + 1)
                                .arg(r.size())
                                .arg(MAX_HEADER_FIELD));
    }
    const std::span<const QStringView> rows(cut.data(), n);
    auto row = [&](size_t i) { return i < rows.size() ? rows[i] : QStringView(); };
    auto text = [&](size_t i) { return strip_view(row(i)).toString(); };
    // A figure is read whole or named: the text that is no number reads as 0.
    const auto unreadable = [&](int line, const char* name, QStringView t) {
        warnings.append(QStringLiteral("%1 %2 v riadku %3 (%4), citane ako 0")
                            .arg(HEADER_FIGURE_UNREADABLE, py::repr(strip_view(t).toString()))
                            .arg(line)
                            .arg(QLatin1String(name)));
    };
    // A figure read in the exponent form ("1e3") is read as Python's float()
    // reads it, and named: no NC1 writer writes one, and the drawings'
    // readers take such a text for no figure.
    const auto exponent = [&](QStringView t, int line, const char* name, double v) {
        const QStringView s = strip_view(t);
        if (s.contains(u'e') || s.contains(u'E'))
            warnings.append(QStringLiteral("%1 %2 v riadku %3 (%4), citane ako %5")
                                .arg(HEADER_FIGURE_EXPONENT, py::repr(s.toString()))
                                .arg(line)
                                .arg(QLatin1String(name), py::qfmt_g(v)));
    };
    // A dimension or weight below zero is no missing one: no section, plate
    // or length has it. It is kept as stated and named.
    const auto figure = [&](QStringView t, int line, const char* name, bool dimension = true) {
        bool bad = false;
        const double v = _to_float(t, 0.0, &bad);
        if (bad) unreadable(line, name, t);
        else if (!strip_view(t).isEmpty())
            exponent(t, line, name, v);
        if (dimension && v < 0.0)
            warnings.append(QStringLiteral("%1 %2 v riadku %3 (%4): rozmer ani hmotnost nie su zaporne")
                                .arg(HEADER_FIGURE_NEGATIVE, py::repr(strip_view(t).toString()))
                                .arg(line)
                                .arg(QLatin1String(name)));
        return v;
    };

    Header h;
    h.order = text(0);
    h.drawing = text(1);
    h.phase = text(2);
    h.piece = text(3);
    h.grade = text(4);

    // The quantity: a whole number of pieces, at least one.
    const QStringView q = strip_view(row(5));
    if (q.isEmpty()) {
        warnings.append(QStringLiteral("Hlavicka: chyba pocet kusov (riadok 6 je prazdny)"));
    } else if (const std::optional<double> v = py::parse_finite(q.toString().toStdString())) {
        exponent(q, 6, "pocet kusov", *v);
        if (*v == std::trunc(*v) && *v >= 1 && *v <= double(INT_MAX)) h.quantity = int(*v);
        else
            warnings.append(
                QStringLiteral("Hlavicka: pocet kusov %1 nie je kladne cele cislo").arg(py::repr(q.toString())));
    } else {
        warnings.append(QStringLiteral("Hlavicka: nečitatelny pocet kusov ") + py::repr(row(5).toString()));
    }

    h.profile_name = text(6);
    h.type_code = upper_text(text(7));

    // The length: one figure, or two separated by a comma (the second the
    // stock length).
    const QStringView len = strip_view(row(8));
    if (const QString why = unsure_length(len); !why.isEmpty()) {
        warnings.append(QStringLiteral("%1 %2 v riadku 9 (dlzka), citane ako 0: %3")
                            .arg(HEADER_FIGURE_UNREADABLE, py::repr(len.toString()), why));
    } else {
        const QList<QStringView> pieces = len.split(u',');
        h.length = figure(pieces.front(), 9, "dlzka");
        if (pieces.size() > 1 && !strip_view(pieces[1]).isEmpty()) h.length2 = figure(pieces[1], 9, "druha dlzka");
        if (pieces.size() > 2)
            warnings.append(QStringLiteral("Hlavicka: riadok 9 (dlzka) %1 ma %2 hodnoty oddelene ciarkou, citane su "
                                           "prve dve")
                                .arg(py::repr(len.toString()))
                                .arg(pieces.size()));
    }

    double* const fields[] = {&h.height,    &h.width,        &h.flange_thickness, &h.web_thickness,
                              &h.radius,    &h.weight_per_m, &h.paint_surface,    &h.angles[0],
                              &h.angles[1], &h.angles[2],    &h.angles[3]};
    // Rows 10 to 15 are sizes and the weight; the painting surface and the
    // angles (whose sign is the cut's lean) are none.
    for (size_t k = 0; k < std::size(kHeaderFigures); ++k) {
        const auto [line, name] = kHeaderFigures[k];
        *fields[k] = figure(row(size_t(line - 1)), line, name, line <= 15);
    }
    for (size_t k = 0; k < 4; ++k) h.texts[k] = text(20 + k);

    if (h.type_code.isEmpty()) warnings.append(QStringLiteral("Hlavicka: prazdny kod typu profilu"));
    if (h.length <= 0.0) warnings.append(py::percent("Hlavicka: dlzka <= 0 (%g)", {h.length}));
    return h;
}

NumToken _row_figure(QStringView token, std::u16string_view letters) {
    const NumToken n = _num(token);
    if (!n.value || n.suffix.isEmpty()) return n;
    if (n.suffix.size() == 1 && letters.find(n.suffix[0].unicode()) != std::u16string_view::npos) return n;
    return {};
}

namespace {

// The letters a figure of a block row may carry after its digits: a
// reference edge on x, a corner relief on a contour point's y and radius,
// the hole type on a hole's y, the slot mark on its depth. Any other letter
// makes no figure of the token.
constexpr std::u16string_view kRefLetters = u"ousOUS";
constexpr std::u16string_view kPointYLetters = u"oustw";
constexpr std::u16string_view kReliefLetters = u"tw";
constexpr std::u16string_view kHoleTypeLetters = u"glsmGLSM";
constexpr std::u16string_view kSlotLetters = u"l";

constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

constexpr RowForm kRowForms[] = {
    {u"AK", 2, 7, kRefLetters}, {u"IK", 2, 7, kRefLetters}, {u"BO", 3, 7, kRefLetters}, {u"SI", 2, kAnyCount, {}},
    {u"KO", 2, 7, kRefLetters}, {u"PU", 2, 7, kRefLetters}, {u"KA", 5, 6, {}},          {u"PR", 2, 3, {}},
};

}  // namespace

const RowForm* row_form(QStringView kind) {
    for (const RowForm& f : kRowForms)
        if (kind == f.kind) return &f;
    return nullptr;
}

bool past_form(QStringView kind, const std::vector<QStringView>& tokens, int line_no, QStringList& warnings) {
    const RowForm* form = row_form(kind);
    if (!form || tokens.size() <= form->at_most) return false;
    const QString what =
        kind == u"AK" || kind == u"IK" ? QStringLiteral("bod kontury") : kind.toString() + QStringLiteral(" riadok");
    warnings.append(
        py::percent("riadok %d: %s%s%s berie (%d): %d ", {line_no, what, QString::fromLatin1(ROW_PAST_FORM),
                                                          kind.toString(), int(form->at_most), int(tokens.size())}) +
        repr_tokens(tokens));
    return true;
}

QString comma_note(const std::vector<QStringView>& tokens) {
    QStringList commas;
    for (const QStringView t : tokens)
        if (t.contains(u',')) commas.append(py::repr(t.toString()));
    if (commas.isEmpty()) return {};
    return QString::fromLatin1(ROW_FIGURE_COMMA) + commas.join(QStringLiteral(", ")) + u')';
}

namespace {

// " (nezname pismena za cislom: 'tok', …)" naming the tokens of a row whose
// letters after the digits are none their position knows (`letters[i]` for
// token i); empty when each unread token is simply no number.
QString unknown_letters(const std::vector<QStringView>& tokens, std::span<const std::u16string_view> letters) {
    QStringList named;
    for (size_t i = 0; i < letters.size() && i < tokens.size(); ++i)
        if (!tokens[i].contains(u',') && _num(tokens[i]).value && !_row_figure(tokens[i], letters[i]).value)
            named.append(py::repr(tokens[i].toString()));
    QString out = comma_note(tokens);
    if (!named.isEmpty())
        out += QStringLiteral(" (nezname pismena za cislom: %1)").arg(named.join(QStringLiteral(", ")));
    return out;
}

}  // namespace

std::optional<ContourPoint> _parse_point(const std::vector<QStringView>& tokens, int line_no, QStringList& warnings,
                                         QStringView kind) {
    if (tokens.size() < 2) {
        warnings.append(row_warning("riadok %d: bod kontury ma menej ako 2 hodnoty", line_no));
        return std::nullopt;
    }
    if (past_form(kind, tokens, line_no, warnings)) return std::nullopt;
    const std::u16string_view letters[3] = {kRefLetters, kPointYLetters, kReliefLetters};
    const NumToken x = _row_figure(tokens[0], letters[0]);
    const NumToken y = _row_figure(tokens[1], letters[1]);
    const NumToken r = tokens.size() >= 3 ? _row_figure(tokens[2], letters[2]) : NumToken{0.0, {}};
    // The columns after the radius (the edge's bevels and their lands) are
    // read whole as well: one that is no figure is no 0 and no column to
    // skip, since the columns after it would take its place.
    bool extras_whole = true;
    for (size_t i = 3; i < tokens.size(); ++i) extras_whole = extras_whole && _row_figure(tokens[i], {}).value;
    if (!x.value || !y.value || !r.value || !extras_whole) {
        warnings.append(row_warning("riadok %d: necitatelny bod kontury ", line_no) + repr_tokens(tokens) +
                        unknown_letters(tokens, letters));
        return std::nullopt;
    }
    ContourPoint p;
    p.x = *x.value;
    p.y = *y.value;
    p.x_suffix = x.suffix.toString();
    p.y_suffix = y.suffix.toString();
    p.line_no = line_no;
    p.radius = *r.value;
    for (size_t i = 3; i < tokens.size(); ++i) p.extra.push_back(*_num(tokens[i]).value);
    return p;
}

std::optional<Hole> _parse_hole(const std::vector<QStringView>& tokens, const QString& face, int line_no,
                                QStringList& warnings) {
    if (tokens.size() < 3) {
        warnings.append(row_warning("riadok %d: BO riadok ma menej ako 3 hodnoty", line_no));
        return std::nullopt;
    }
    // Every figure the row writes is read whole: x, y, the diameter, the
    // depth and the slot's three values. A depth or slot value that is no
    // figure is no 0.
    if (past_form(u"BO", tokens, line_no, warnings)) return std::nullopt;
    NumToken f[7];
    const std::u16string_view letters[7] = {kRefLetters, kHoleTypeLetters, {}, kSlotLetters, {}, {}, {}};
    bool whole = true;
    for (size_t k = 0; k < 7 && k < tokens.size(); ++k) {
        f[k] = _row_figure(tokens[k], letters[k]);
        whole = whole && f[k].value.has_value();
    }
    if (!whole) {
        warnings.append(row_warning("riadok %d: necitatelny BO riadok ", line_no) + repr_tokens(tokens) +
                        unknown_letters(tokens, letters));
        return std::nullopt;
    }
    const NumToken &x = f[0], &y = f[1], &d = f[2];
    // A hole cannot have a diameter below zero (zero is a marking point):
    // the row is damaged, and no reading of it is sure.
    if (*d.value < 0.0) {
        warnings.append(row_warning("riadok %d: BO riadok so zapornym priemerom ", line_no) + repr_tokens(tokens));
        return std::nullopt;
    }
    // The slot mark on the depth with no slot values behind it: a slot
    // whose length the row does not state is no round hole either.
    if (tokens.size() == 4 && f[3].suffix == u"l") {
        warnings.append(row_warning("riadok %d: BO riadok so znackou drazky 'l' bez dlzky drazky ", line_no) +
                        repr_tokens(tokens));
        return std::nullopt;
    }
    Hole hole;
    hole.face = face;
    hole.x = *x.value;
    hole.y = *y.value;
    hole.diameter = *d.value;
    hole.x_suffix = x.suffix.toString();
    hole.hole_type = y.suffix.toString();
    hole.line_no = line_no;
    if (tokens.size() >= 4) {
        hole.depth = or_zero(f[3].value);
        hole.slot_dx = or_zero(f[4].value);
        hole.slot_dy = or_zero(f[5].value);
        hole.slot_angle = or_zero(f[6].value);
        hole.slot = f[3].suffix == u"l" || hole.slot_dx != 0.0 || hole.slot_dy != 0.0;
    }
    return hole;
}

std::optional<Marking> _parse_marking(const std::vector<QStringView>& tokens, const QString& face, int line_no,
                                      QStringList& warnings) {
    const NumToken x = tokens.size() >= 2 ? _num(tokens[0]) : NumToken{};
    const NumToken y = tokens.size() >= 2 ? _num(tokens[1]) : NumToken{};
    if (!x.value || !y.value) {
        warnings.append(row_warning("riadok %d: necitatelny SI riadok ", line_no) + repr_tokens(tokens) +
                        QStringLiteral(" - znacka neprecitana") + comma_note(tokens));
        return std::nullopt;
    }
    Marking m;
    m.face = face;
    m.x = *x.value;
    m.y = *y.value;
    m.line_no = line_no;
    bool unread = false;
    if (tokens.size() > 2) {
        const NumToken a = _num(tokens[2]);
        m.angle = or_zero(a.value);
        unread = !a.value;
    }
    if (tokens.size() > 3) {
        // The letter height with its unit ("10r", "10mm": a letter alone
        // behind the number is its unit), or with the text
        // written on without a blank: after the unit ("20r4055": height 20,
        // text 4055; "10mmZ9") or at once when the text begins with a
        // capital or a sign ("10B12": text B12). Any other small letter
        // behind the number is no unit the reader knows: the text is not
        // read, with a warning.
        const QStringView h = tokens[3];
        const NumToken plain = _num(h);
        const bool capital = plain.suffix.size() == 1 && plain.suffix[0].isUpper();
        if (plain.value && ((plain.suffix.size() <= 1 && !capital) || plain.suffix == u"mm")) {
            m.text_height = or_zero(plain.value);
        } else {
            qsizetype end = 0;
            if (end < h.size() && h[end] == u'-') ++end;
            while (end < h.size() && is_ascii_digit(h[end].unicode())) ++end;
            if (end + 1 < h.size() && h[end] == u'.' && is_ascii_digit(h[end + 1].unicode())) {
                end += 2;
                while (end < h.size() && is_ascii_digit(h[end].unicode())) ++end;
            }
            const NumToken number = _num(h.first(end));
            const QStringView rest = h.sliced(end);
            qsizetype unit = 0;
            if (rest.startsWith(u"mm")) unit = 2;
            else if (rest.startsWith(u'r'))
                unit = 1;
            const bool other_small = unit == 0 && !rest.isEmpty() && rest[0] >= u'a' && rest[0] <= u'z';
            // Text glued on without a unit is the row's text only when no
            // text follows it: "1O POS" is a height written with a letter
            // among its digits, not the height 1 of a text "O POS".
            const bool glued_text = unit > 0 || tokens.size() == 4;
            if (number.value && !other_small && glued_text && end + unit < h.size()) {
                m.text_height = or_zero(number.value);
                m.text = h.sliced(end + unit).toString();
            } else {
                if (number.value) m.text_height = or_zero(number.value);
                unread = true;
            }
        }
    }
    for (size_t i = 4; i < tokens.size(); ++i) {
        if (!m.text.isEmpty()) m.text.append(QLatin1Char(' '));
        m.text.append(tokens[i]);
    }
    // An angle or a height that is no number may be the text itself, or its
    // start: the mark is not what the row says.
    if (unread)
        warnings.append(row_warning("riadok %d: necitatelny SI riadok ", line_no) + repr_tokens(tokens) +
                        QStringLiteral(" - text znacky neprecitany") + comma_note(tokens));
    return m;
}

void _parse_blocks(std::span<const NumberedLine> lines, Part& part) {
    Block block = Block::None;
    QStringView block_name;
    const QString* face = nullptr;
    std::optional<Contour> contour;  // the open contour
    qsizetype raw_index = -1;        // the open raw block in part.raw_blocks
    std::vector<QStringView> tokens;

    auto flush_contour = [&] {
        if (contour && !contour->points.empty()) part.contours.push_back(std::move(*contour));
        contour.reset();
    };
    // The open unknown block: its head's line, its rows so far and the place
    // of its warning, which is written when the block ends.
    struct {
        int line = 0;
        std::vector<int> rows;
        qsizetype warning = -1;
    } unknown;
    auto close_unknown = [&] {
        if (unknown.warning < 0) return;
        QString w = py::percent("riadok %d: neznamy blok %s - jeho riadky (%d) su preskocene",
                                {unknown.line, py::repr(block_name.toString()), int(unknown.rows.size())});
        if (!unknown.rows.empty()) w += QStringLiteral(": riadky ") + line_list(unknown.rows);
        if (const std::optional<QString> head = damaged_block_head(block_name))
            w += QStringLiteral(" (hlavicka bloku %1 napisana inak)").arg(py::repr(*head));
        part.warnings[unknown.warning] = w;
        unknown.warning = -1;
    };
    // A row of a block kept as text, with its line; `face` may be empty for
    // the blocks whose rows carry none (KA, PR).
    auto keep_raw = [&](const QString& f, QStringView row, int no) {
        RawBlock* raw = raw_index >= 0 ? &part.raw_blocks[size_t(raw_index)] : nullptr;
        if (!raw || raw->kind != block_name || raw->face != f) {
            part.raw_blocks.push_back(RawBlock{block_name.toString(), f, {}, {}});
            raw_index = qsizetype(part.raw_blocks.size()) - 1;
            raw = &part.raw_blocks.back();
        }
        raw->lines.append(row.toString());
        raw->line_nos.push_back(no);
    };
    // Names a row of a block kept as text that is no row of its block's
    // form: a bend (KA), a profile point (PR) of its loop's sign, a centre
    // punch (KO) or a marking line's point (PU).
    std::vector<QStringView> values;
    auto check_raw = [&](QStringView row, int no) {
        if (!row_form(block_name)) return;
        py::split_view(row, tokens);
        const bool pr = block_name == u"PR";
        // A face letter alone turns the face of the rows after it.
        if (tokens.size() == 1 && face_of(tokens[0]) && !pr) return;
        const bool led = !tokens.empty() && (face_of(tokens[0]) || tokens[0] == u"+" || tokens[0] == u"-");
        values.assign(tokens.begin() + (led ? 1 : 0), tokens.end());
        if (past_form(block_name, values, no, part.warnings)) return;
        QString lead;
        const std::optional<std::vector<double>> v = raw_row_figures(block_name, row, &lead);
        if (v && (pr ? (lead == u"+" || lead == u"-") : (lead.isEmpty() || face_of(lead)))) return;
        part.warnings.append(py::percent("riadok %d: necitatelny %s riadok ", {no, block_name.toString()}) +
                             repr_tokens(tokens) + comma_note(tokens));
    };

    for (size_t li = 0; li < lines.size(); ++li) {
        const NumberedLine& line = lines[li];
        const QStringView row = strip_view(line.text);
        if (row.isEmpty()) continue;

        if (const QStringView head = block_head(row); !head.isEmpty()) {
            flush_contour();
            close_unknown();
            raw_index = -1;
            const Block kind = block_kind(head);
            if (kind == Block::EN) {
                // What follows the end is not read: a part behind this one,
                // or any other text, is named, never lost without a word.
                size_t k = li + 1;
                while (k < lines.size() && strip_view(lines[k].text).isEmpty()) ++k;
                if (k == lines.size()) return;
                const QStringView h = block_head(strip_view(lines[k].text));
                if (!h.isEmpty() && block_kind(h) == Block::ST) {
                    part.warnings.append(row_warning(
                        "riadok %d: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy", lines[k].no));
                    return;
                }
                int rows = 0;
                for (size_t j = k; j < lines.size(); ++j) rows += strip_view(lines[j].text).isEmpty() ? 0 : 1;
                part.warnings.append(
                    py::percent("riadok %d: text za koncom dielu (EN), %d riadkov - necitany", {lines[k].no, rows}));
                return;
            }
            if (kind == Block::ST) {
                part.warnings.append(row_warning(
                    "riadok %d: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy", line.no));
                return;
            }
            block = kind;
            block_name = head;
            continue;
        }
        // A row that stands like a block head is one, of a block this reader
        // does not know or whose head is damaged ("Bo", "B O", a Cyrillic
        // "О"): it ends the block before it, and its rows are not read as
        // rows of that block.
        if (is_unknown_block_head(row) || damaged_block_head(row)) {
            flush_contour();
            close_unknown();
            raw_index = -1;
            block = Block::Unknown;
            block_name = row;
            unknown = {line.no, {}, part.warnings.size()};
            part.warnings.append(QString());
            continue;
        }
        if (block == Block::None) {
            // A row before the first block: its block's head is missing.
            part.warnings.append(row_warning("riadok %d: riadok mimo bloku - necitany ", line.no) +
                                 py::repr(row.toString()));
            continue;
        }
        if (block == Block::Unknown) {
            unknown.rows.push_back(line.no);
            continue;
        }
        // The rows of a bend (KA) or of a profile section (PR) carry no face
        // letter; they belong to the face of the rows before them.
        if (block == Block::Raw && (block_name == u"KA" || block_name == u"PR")) {
            py::split_view(row, tokens);
            if (!tokens.empty())
                if (const QString* f = face_of(tokens.front())) face = f;
            check_raw(row, line.no);
            keep_raw(face ? *face : QString(), row, line.no);
            continue;
        }

        py::split_view(row, tokens);
        if (!tokens.empty()) {
            if (const QString* f = face_of(tokens.front())) {
                tokens.erase(tokens.begin());
                if ((block == Block::AK || block == Block::IK) && contour && face && *f != *face) flush_contour();
                face = f;
            }
        }
        if (!face) {
            part.warnings.append(row_warning("riadok %d: operacia bez urcenej plochy - preskocene", line.no));
            continue;
        }

        switch (block) {
        case Block::AK:
        case Block::IK:
            if (!contour) contour = Contour{block_name.toString(), *face, {}};
            if (auto p = _parse_point(tokens, line.no, part.warnings, block_name))
                contour->points.push_back(std::move(*p));
            break;
        case Block::BO:
            if (auto h = _parse_hole(tokens, *face, line.no, part.warnings)) part.holes.push_back(std::move(*h));
            break;
        case Block::SI:
            if (auto m = _parse_marking(tokens, *face, line.no, part.warnings)) part.markings.push_back(std::move(*m));
            break;
        default:
            check_raw(row, line.no);
            keep_raw(*face, row, line.no);
            break;
        }
    }
    flush_contour();
    close_unknown();
}

void _sanity_checks(Part& part) {
    if (part.contours.empty() && part.holes.empty()) {
        part.warnings.append(QStringLiteral("Subor nema ziadne AK/IK/BO operacie"));
        return;
    }
    const Header& hdr = part.header;
    const double h = hdr.height, b = hdr.width, pi_h = std::numbers::pi * h;
    std::vector<double> v_ext;
    if (hdr.type_code == QLatin1String("RO")) v_ext = {pi_h};
    else if (hdr.type_code == QLatin1String("RU")) v_ext = {h, pi_h};
    else v_ext = {h};
    const Extents table[] = {
        {QStringLiteral("v"), v_ext},
        {QStringLiteral("h"), {h}},
        {QStringLiteral("o"), {b}},
        {QStringLiteral("u"), {b}},
    };

    for (const Contour& c : part.contours) {
        if (c.kind != QLatin1String("AK")) continue;
        const Extents* ext = nullptr;
        for (const auto& row : table)
            if (row.face == c.face) ext = &row;
        if (!ext) continue;
        const double y_max = c.y_max();
        const bool beyond_all =
            std::all_of(ext->values.begin(), ext->values.end(), [&](double e) { return y_max > e + 1.0; });
        if (!beyond_all) continue;
        QStringList shown;
        for (double e : ext->values) shown.append(py::qfmt_f(e, 2));
        part.warnings.append(py::percent("AK %s: y_max %.2f presahuje ocakavany rozmer %s",
                                         {c.face, y_max, shown.join(QLatin1Char('/'))}));
    }
}

void _repair_unreliable_contours(Part& part) {
    const Header& hdr = part.header;
    const double length = hdr.length;
    if (!(length > 100.0)) return;
    const QString& code = hdr.type_code;
    if (code == QLatin1String("RO") || code == QLatin1String("RU") || code == QLatin1String("B") ||
        code == QLatin1String("SO"))
        return;

    int counted = 0;
    double widest = 0.0;
    for (const Contour& c : part.contours) {
        if (c.kind != QLatin1String("AK") || c.points.empty()) continue;
        const double span = c.x_max() - c.x_min();
        widest = counted == 0 ? span : std::max(widest, span);
        ++counted;
    }
    if (counted < 2) return;
    if (widest >= 0.6 * length) return;

    Part substitute = part_from_dims(hdr.profile_name, length, hdr.height, hdr.width,
                                       {hdr.angles[0], hdr.angles[1], hdr.angles[2], hdr.angles[3]});
    if (substitute.contours.empty()) return;

    std::vector<Contour> kept;
    for (Contour& c : part.contours)
        if (c.kind != QLatin1String("AK")) kept.push_back(std::move(c));
    for (Contour& c : substitute.contours) kept.push_back(std::move(c));
    part.contours = std::move(kept);
    part.warnings.append(py::percent("%s: AK obrys pokryva len %.0f %% dlzky (%.0f mm) - nahradeny obrysom z hlavicky",
                                     {CONTOUR_REPAIRED, 100.0 * widest / length, length}));
}

namespace {

// How far a head in rows 21 to 24 looks for the row after it.
constexpr size_t kLookAhead = 12;

// The count of the lines after ST (comment lines left out) that the header
// takes: 24 rows, the first `missing` of them absent from the text. Its four
// free text rows (21 to 24) end early at a block head that its block
// follows, at a head written otherwise ("Bo", "B O") or of a block this
// reader does not know when a row of figures follows it (a text "T4" before
// a block head stays a text),
// and at a row of a block whose head is missing ("v 100.00 60.00 22.00"): a
// block's rows are never taken for header text (which would lose its first
// rows and, unheaded, the rest).
size_t header_lines(std::span<const QStringView> after, size_t missing) {
    std::vector<QStringView> tokens;
    // A known head written as a text row (a part's mark "KO", "EN") is that
    // text unless its block follows it: a row that begins as a block's row
    // does (a face letter or a figure, then more: a bend's or a section's
    // rows have no face letter), whether or not its figures read, or the end
    // of the text. A start line is never a head within the header.
    const auto head_ends_text_rows = [&](size_t k) {
        if (block_head(strip_view(after[k])) == u"ST") return false;
        size_t n = k + 1;
        while (n < after.size() && n <= k + kLookAhead && strip_view(after[n]).isEmpty()) ++n;
        if (n >= after.size() || n > k + kLookAhead) return true;
        py::split_view(strip_view(after[n]), tokens);
        return tokens.size() >= 2 && (face_of(tokens[0]) || _num(tokens[0]).value.has_value());
    };
    const auto ends_text_rows = [&](size_t k) {
        const QStringView r = strip_view(after[k]);
        if (!block_head(r).isEmpty()) return head_ends_text_rows(k);
        if (is_unknown_block_head(r) || damaged_block_head(r)) {
            for (size_t j = k + 1; j < after.size() && j <= k + kLookAhead; ++j) {
                const QStringView n = strip_view(after[j]);
                if (n.isEmpty()) continue;
                if (looks_like_block_row(n, tokens)) return true;
                py::split_view(n, tokens);
                return !tokens.empty() && _num(tokens[0]).value.has_value();
            }
            return false;
        }
        return looks_like_block_row(r, tokens);
    };
    // A block head as written where a text row of the header stands (its
    // first eight, up to the type code), with a row of its block after it:
    // the header is cut short there. A text row takes any text, so the
    // head would be read as the section's name and its rows as figures of
    // the header; a head in a row of figures is named as no figure.
    const auto cuts_header = [&](size_t k) {
        if (block_head(strip_view(after[k])).isEmpty()) return false;
        for (size_t j = k + 1; j < after.size() && j <= k + kLookAhead; ++j)
            if (const QStringView n = strip_view(after[j]); !n.isEmpty()) return looks_like_block_row(n, tokens);
        return false;
    };
    size_t nrows = missing, k = 0;
    for (; nrows < 24 && k < after.size(); ++nrows, ++k)
        if (nrows >= 20 ? ends_text_rows(k) : nrows < 8 && cuts_header(k)) break;
    return k;
}

// Line ends CR CR LF (a file of CRLF line ends converted once more) put
// an empty line after every line, however the text was decoded: the
// header's rows are shifted, which the part's refusal alone would not
// tell. Named when each of the 20 lines after the start line `st` (an index
// of `lines`) is followed by an empty one, with the first empty lines.
void doubled_line_ends(const std::vector<QStringView>& lines, size_t st, QStringList& warnings) {
    constexpr size_t kRows = 20;
    if (st + 2 * kRows >= lines.size()) return;
    QStringList blank;
    for (size_t k = 0; k < kRows; ++k) {
        if (!lines[st + 1 + 2 * k].isEmpty() || strip_view(lines[st + 2 + 2 * k]).isEmpty()) return;
        if (blank.size() < 8) blank.append(QString::number(qsizetype(st + 2 + 2 * k)));
    }
    warnings.append(
        py::percent("%s (riadky %s, ...): konce riadkov CR CR LF (subor s koncami CRLF prevedeny este "
                    "raz?), riadky hlavicky su posunute",
                    {DOUBLED_LINE_ENDS, blank.join(QStringLiteral(", "))}));
}

}  // namespace

Part parse_text(const QString& text, const QString& path, int missing_id_rows) {
    Part part;
    part.path = path;
    part.raw_text = text;

    std::vector<QStringView> raw_lines;
    py::splitlines_view(text, raw_lines);
    std::vector<NumberedLine> lines;
    lines.reserve(raw_lines.size());
    for (size_t i = 0; i < raw_lines.size(); ++i)
        if (!is_comment(raw_lines[i])) lines.push_back({int(i + 1), raw_lines[i]});

    size_t st = 0;
    while (st < lines.size() && strip_view(lines[st].text) != u"ST") ++st;
    if (st == lines.size()) {
        QString w = QStringLiteral("Chyba blok ST - nie je to NC1 subor?");
        for (const NumberedLine& l : lines)
            if (damaged_block_head(l.text) == QStringLiteral("ST")) {
                w += py::percent(" (riadok %d: %s je blok ST napisany inak - hlavicka ani bloky necitane)",
                                 {l.no, py::repr(strip_view(l.text).toString())});
                break;
            }
        part.warnings.append(w);
        return part;
    }
    // Text before the part's ST line is no part of it, and is named.
    for (size_t k = 0; k < st; ++k)
        if (const QStringView r = strip_view(lines[k].text); !r.isEmpty())
            part.warnings.append(row_warning("riadok %d: text pred blokom ST - necitany ", lines[k].no) +
                                 py::repr(r.toString()));

    doubled_line_ends(raw_lines, size_t(lines[st].no - 1), part.warnings);

    // The header: 24 rows, the first `missing_id_rows` of them absent from
    // the text.
    const size_t missing = size_t(std::clamp(missing_id_rows, 0, 3));
    std::vector<QStringView> after;
    for (size_t k = st + 1; k < lines.size() && after.size() < 24 + kLookAhead; ++k) after.push_back(lines[k].text);
    const size_t taken = header_lines(after, missing);
    if (missing + taken < 8 && taken < after.size())
        part.warnings.append(
            py::percent("%s: len %d riadkov z 24 - riadok %d: %s je hlavicka bloku, hlavicka "
                        "nema typ profilu ani rozmery",
                        {HEADER_CUT_SHORT, int(missing + taken), lines[st + 1 + taken].no,
                         py::repr(strip_view(after[taken]).toString())}));
    std::array<QStringView, 24> rows{};
    for (size_t k = 0; k < taken; ++k) rows[missing + k] = after[k];
    part.header = _parse_header(std::span<const QStringView>(rows.data(), missing + taken), part.warnings);
    const size_t k = st + 1 + taken;
    _parse_blocks(std::span<const NumberedLine>(lines).subspan(std::min(k, lines.size())), part);
    _sanity_checks(part);
    _repair_unreliable_contours(part);
    return part;
}

namespace {

// Reads the beginning of a file, growing on request. The header scan reads
// a few hundred bytes of files that are mostly small, so the fixed cost of
// opening a file matters; where POSIX is at hand the file is read without
// the buffering layers of QFile.
class PrefixReader {
public:
    explicit PrefixReader(const QString& path) : path_(path) {
#ifdef _WIN32
        base::check_regular_file(path, std::numeric_limits<qint64>::max());
        file_.setFileName(path);
        if (!file_.open(QIODevice::ReadOnly)) throw_io(path_, file_);
        size_ = file_.size();
#else
        const QByteArray native = QFile::encodeName(path);
        // Opened without waiting for a writer, so that a FIFO under a part's
        // name is refused below instead of blocking the reader.
        fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) fail(errno);
        struct stat st {};
        const int err = ::fstat(fd_, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        if (err != 0 || !S_ISREG(st.st_mode)) {
            // The destructor does not run for a constructor that throws.
            ::close(fd_);
            fd_ = -1;
            if (err != 0) fail(err);
            throw base::NotRegularFile(path_);
        }
        size_ = st.st_size;
#endif
    }
    ~PrefixReader() {
#ifndef _WIN32
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    PrefixReader(const PrefixReader&) = delete;
    PrefixReader& operator=(const PrefixReader&) = delete;

    // The size of the file when it was opened.
    qint64 size() const { return size_; }

    // Reads until `buf` holds at least `want` bytes or the file ends; true
    // when the file has ended.
    bool fill(QByteArray& buf, qsizetype want) {
        while (!eof_ && buf.size() < want) {
            const qsizetype old = buf.size();
            const qsizetype room = std::max<qsizetype>(want - old, 1024);
            buf.resize(old + room);
#ifdef _WIN32
            const qint64 got = file_.read(buf.data() + old, room);
            if (got < 0) throw_io(path_, file_);
#else
            ssize_t got;
            do got = ::read(fd_, buf.data() + old, size_t(room));
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                buf.resize(old);
                fail(errno);
            }
#endif
            buf.resize(old + qsizetype(got));
            if (got == 0) eof_ = true;
        }
        return eof_;
    }

private:
#ifdef _WIN32
    QFile file_;
#else
    [[noreturn]] void fail(int err) {
        throw base::IOError(QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(err))));
    }
    int fd_ = -1;
#endif
    QString path_;
    qint64 size_ = 0;
    bool eof_ = false;
};

// UTF-8 bytes -> text: the byte-order mark dropped, bad bytes replaced,
// CR LF and lone CR turned into LF. Line ends are ASCII bytes that never
// occur inside a UTF-8 sequence, so they are turned at the byte level.
QString decode_nc1_bytes(QByteArray& bytes) {
    if (bytes.contains('\r')) {
        char* d = bytes.data();
        const qsizetype n = bytes.size();
        qsizetype w = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (d[i] == '\r') {
                d[w++] = '\n';
                if (i + 1 < n && d[i + 1] == '\n') ++i;
            } else {
                d[w++] = d[i];
            }
        }
        bytes.truncate(w);
    }
    return base::decode(bytes, "utf-8-sig", base::DecodeErrors::Replace);
}

}  // namespace

Part parse_file(const QString& path) {
    PrefixReader reader(path);
    if (reader.size() > MAX_FILE_BYTES) throw base::FileTooLarge(path, reader.size(), MAX_FILE_BYTES);
    QByteArray bytes;
    qsizetype want = 1 << 16;
    while (!reader.fill(bytes, std::min(want, MAX_FILE_BYTES + 1))) {
        if (bytes.size() > MAX_FILE_BYTES) throw base::FileTooLarge(path, bytes.size(), MAX_FILE_BYTES);
        want *= 2;
    }
    if (bytes.size() > MAX_FILE_BYTES) throw base::FileTooLarge(path, bytes.size(), MAX_FILE_BYTES);
    return parse_text(decode_nc1_bytes(bytes), path);
}

Header scan_header(const QString& path) {
    PrefixReader reader(path);
    QByteArray bytes;
    qsizetype want = 1024;
    QString text;  // the decoded lines, one after the other
    // Offset and length in `text` of the lines after ST: the header's rows
    // and those the reader looks at to tell where it ends.
    std::array<std::pair<qsizetype, qsizetype>, 24 + kLookAhead> rows{};
    for (;;) {
        const bool eof = reader.fill(bytes, want);
        const char* d = bytes.constData();
        const qsizetype n = bytes.size();
        text.clear();
        text.reserve(n);
        size_t nrows = 0;
        bool seen_st = false;
        bool complete = false;
        qsizetype pos = 0;
        if (n >= 3 && std::memcmp(d, "\xef\xbb\xbf", 3) == 0) pos = 3;
        while (pos < n) {
            // Lines end only at LF, CR and CR LF here. These bytes never occur
            // inside a UTF-8 sequence, so each line decodes on its own.
            qsizetype end = pos;
            while (end < n && d[end] != '\n' && d[end] != '\r') ++end;
            if (end == n && !eof) break;  // the line may go on beyond what was read
            const std::string_view line_bytes(d + pos, size_t(end - pos));
            pos = end;
            if (pos < n) {
                if (d[pos] == '\r' && pos + 1 < n && d[pos + 1] == '\n') ++pos;
                ++pos;
            }
            const qsizetype start = text.size();
            bool ascii = true;
            for (char c : line_bytes)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    ascii = false;
                    break;
                }
            if (ascii) text.append(QLatin1String(line_bytes.data(), qsizetype(line_bytes.size())));
            else text.append(base::decode(line_bytes, "utf-8", base::DecodeErrors::Replace));
            const QStringView line = QStringView(text).sliced(start);
            if (is_comment(line)) continue;
            if (!seen_st) {
                seen_st = strip_view(line) == u"ST";
                continue;
            }
            rows[nrows++] = {start, text.size() - start};
            if (nrows == rows.size()) {
                complete = true;
                break;
            }
        }
        if (complete || eof) {
            std::array<QStringView, 24 + kLookAhead> views{};
            for (size_t k = 0; k < nrows; ++k) views[k] = QStringView(text).sliced(rows[k].first, rows[k].second);
            const size_t taken = header_lines(std::span<const QStringView>(views.data(), nrows), 0);
            QStringList dropped;
            return _parse_header(std::span<const QStringView>(views.data(), taken), dropped);
        }
        want *= 2;
    }
}

}  // namespace nc1
