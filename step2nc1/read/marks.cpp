// Part marks and quantities of the records of one STEP file.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <BRepBndLib.hxx>
#include <Bnd_OBB.hxx>
#include <QRegularExpression>
#include <QSet>
#include <Standard_Failure.hxx>

#include "base/marks.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/prierez/prierez.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/read/read_detail.hpp"

namespace step2nc1::read {

namespace {

// Python's \s on text: the ASCII white space with 28..31 and the Unicode
// spaces (PCRE2's Unicode \s leaves 28..31 out).
#define WS "[\\t-\\r\\x{1c}-\\x{20}\\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}]"

const QRegularExpression& generated_name() {
    static const QRegularExpression re(
        QStringLiteral("^(product-[0-9a-f-]{8,}.*|body" WS "*\\d*|solid" WS "*\\d*|part" WS "*\\d*|untitled.*"
                       "|open cascade step.*|shape" WS "*\\d*|no" WS "*name|noname|unnamed.*|" WS "*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& stem_suffix() {
    static const QRegularExpression re(QStringLiteral("^(.+)_(\\d{1,3})$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

#undef WS

}  // namespace

bool is_generated_name(const QString& name) { return generated_name().match(name).hasMatch(); }

StemMark mark_from_stem(const QString& stem) {
    const QRegularExpressionMatch m = stem_suffix().match(stem);
    if (!m.hasMatch()) return {stem, std::nullopt};
    // \d takes every decimal digit of Unicode; int() reads each by its value.
    int q = 0;
    for (char32_t c : m.captured(2).toUcs4()) q = q * 10 + QChar::digitValue(c);
    return {m.captured(1), q};
}

QString file_stem(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return name;
    for (qsizetype i = 0; i < dot; ++i)
        if (name[i] != QLatin1Char('.')) return name.left(dot);
    return name;  // only dots before the last one: no extension
}

QString _suffixed(const QString& base, int k) { return base::suffixed_mark(base, k); }

namespace {

// The section a file's stem reads as, its underscores standing for blanks
// ("IPE_200" IPE 200, "x_HEA_240": the words from any one on), for nothing
// ("PL_12" PL12) or, the last one, for a decimal point ("410UB53_7"
// 410UB53.7), or none: a stem whose tail is a figure of a section names no
// sure count.
std::optional<QString> stem_section(const QString& stem) {
    const QStringList words = stem.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    const auto reads = [](const QString& text) {
        try {
            return profiles::prierez::citaj(text).prierez.has_value();
        } catch (const std::exception&) {
            return false;
        }
    };
    // A plate's word before the tail ("PL_12"): the tail is its thickness,
    // a plate the reading leaves unread without its width.
    static const QRegularExpression plate(QStringLiteral("^(?:PL|BL|FL|PLT|FLA|BLECH)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (words.size() >= 2 && plate.match(words[words.size() - 2]).hasMatch())
        return words[words.size() - 2] + words.back();
    for (qsizetype k = 0; k + 1 < words.size(); ++k) {
        const QStringList tail = words.mid(k);
        const QString head = tail.mid(0, tail.size() - 1).join(QLatin1Char(' '));
        const QString glued_head = tail.mid(0, tail.size() - 1).join(QString());
        for (const QString& text : {tail.join(QLatin1Char(' ')), tail.join(QString()), head + u'.' + tail.back(),
                                    glued_head + u'.' + tail.back()})
            if (reads(text)) return text;
    }
    return std::nullopt;
}

// The sizes of a solid, its oriented box's three edges, largest first; none
// for a shape without one.
std::optional<std::array<double, 3>> solid_sizes(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return std::nullopt;
    try {
        Bnd_OBB box;
        BRepBndLib::AddOBB(shape, box, false, true, false);
        if (box.IsVoid()) return std::nullopt;
        std::array<double, 3> e{2 * box.XHSize(), 2 * box.YHSize(), 2 * box.ZHSize()};
        std::sort(e.begin(), e.end(), std::greater<>());
        return e;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

// A size of the solid the count at the end of a stem stands for as well
// ("PL12_250" of a plate 250 wide, "RD40_500" of a bar 500 long: the tail;
// "CHS168_3" of a tube 168.3 across: the figure before the "_" with the
// tail as its decimals), as the text that names it; none when the tail is
// no size of it. A whole figure in a name is the size rounded to the
// millimetre; one with decimals, the size written to as many.
std::optional<QString> stem_size(const QString& stem, int tail, const TopoDS_Shape& shape) {
    const std::optional<std::array<double, 3>> sizes = solid_sizes(shape);
    if (!sizes) return std::nullopt;
    const QString dims =
        QStringLiteral("%1 × %2 × %3")
            .arg(base::py::qfmt_g((*sizes)[0], 6), base::py::qfmt_g((*sizes)[1], 6), base::py::qfmt_g((*sizes)[2], 6));
    if (std::any_of(sizes->begin(), sizes->end(), [&](double e) { return std::abs(e - tail) <= 0.5; }))
        return QStringLiteral("%1 (the solid measures %2)").arg(tail).arg(dims);
    static const QRegularExpression before(QStringLiteral("(\\d+)_(\\d{1,3})$"));
    const QRegularExpressionMatch m = before.match(stem);
    if (m.hasMatch()) {
        // The figure as a size is written to as many decimals.
        const QString text = m.captured(1) + u'.' + m.captured(2);
        const int decimals = int(m.captured(2).size());
        if (std::any_of(sizes->begin(), sizes->end(), [&](double e) { return base::py::qfmt_f(e, decimals) == text; }))
            return QStringLiteral("%1 (the solid measures %2)").arg(text, dims);
    }
    return std::nullopt;
}

}  // namespace

std::vector<MarkQty> name_parts(std::vector<PartRec>& recs, const QString& path) {
    const QString stem = file_stem(path);
    auto generated = [](const PartRec& r) { return r.name.isEmpty() || is_generated_name(r.name); };
    int n_gen = 0;
    for (const PartRec& r : recs) n_gen += generated(r) ? 1 : 0;
    int k_gen = 0;
    MarkSet used;
    std::vector<MarkQty> out;
    out.reserve(recs.size());
    for (PartRec& r : recs) {
        int qty = r.count;
        QString mark;
        const bool from_file = generated(r);
        if (!from_file) {
            mark = clean_mark(r.name);
        } else {
            const StemMark sm = mark_from_stem(stem);
            ++k_gen;
            if (n_gen > 1) {
                mark = _suffixed(sm.base, k_gen);
            } else {
                mark = clean_mark(sm.base);
                if (sm.qty && *sm.qty != 0 && r.count == 1) {
                    qty = *sm.qty;
                    // "PL12_250.step" of a plate 250 wide, "RD40_500" of a
                    // bar 500 long: the tail is a size of the part itself,
                    // which its solid shows. "IPE_200.step": the tail is as
                    // much the section's figure as a count of 200 pieces.
                    // The name does not say which.
                    const auto doubt = [&](const QString& reading) {
                        r.witness.append(QStringLiteral("WARN: the file name %1 ends in a count of %2 pieces, and it "
                                                        "reads as %3 as well: which one it states, the name does not "
                                                        "say")
                                             .arg(base::py::repr(stem))
                                             .arg(qty)
                                             .arg(reading));
                    };
                    if (const std::optional<QString> size = stem_size(stem, qty, r.shape))
                        doubt(QStringLiteral("a size of the part, %1").arg(*size));
                    else if (const std::optional<QString> section = stem_section(stem))
                        doubt(QStringLiteral("the section %1").arg(*section));
                }
            }
        }
        mark = unique_mark(mark, used);
        // A mark keeps the first 20 characters of its name: the record names
        // the whole name it was shortened from.
        const QString source = from_file ? mark_from_stem(stem).base : r.name;
        if (!mark.startsWith(clean_mark(source, std::numeric_limits<int>::max())))
            r.notes.append(QStringLiteral("NOTE: part mark %1 shortened to %2 characters from the name %3")
                               .arg(mark)
                               .arg(mark.size())
                               .arg(base::py::repr(base::py::strip(source))));
        if (from_file) {
            QString note = QStringLiteral("NOTE: part mark %1 taken from the file name").arg(mark);
            if (qty > 1) note += QStringLiteral(", quantity %1").arg(qty);
            r.notes.append(note);
        }
        // The name as the mark carries it (base::mark_fold, as every
        // program that writes a mark names it): a character that leaves no
        // trace a doubt of the mark, any other change with both texts.
        if (!base::py::strip(source).isEmpty()) {
            const base::MarkFold f = base::mark_fold(source, clean_mark(source, std::numeric_limits<int>::max()));
            if (!f.dropped.isEmpty())
                r.warnings.append(QStringLiteral("WARN: part mark %1 leaves out %2 of the name %3: an NC1 mark "
                                                 "carries ASCII alone, and another part's mark may read so - check "
                                                 "the mark")
                                      .arg(mark, base::py::repr(f.dropped), base::py::repr(base::py::strip(source))));
            else if (f.changed)
                r.notes.append(QStringLiteral("NOTE: part mark %1 written for the name %2 (a mark carries ASCII "
                                              "letters, digits and _.+- alone)")
                                   .arg(mark, base::py::repr(base::py::strip(source))));
        }
        if (r.count > 1) r.notes.append(QStringLiteral("NOTE: quantity %1 = identical instances in the file").arg(r.count));
        out.push_back({mark, qty});
    }
    return out;
}

}  // namespace step2nc1::read
