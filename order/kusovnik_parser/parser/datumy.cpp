// The dates of a workbook's number cells, shared by the xlsx and xls
// readers: which number formats show a date, a time or a duration, and the
// text of the date a serial stands for (as a values-only reading of the
// workbook gives it).

#include <cmath>
#include <map>

#include <QDate>
#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"

namespace order::kusovnik_parser::parser {

// Number formats as a values-only reading judges them.
const std::map<int, QString>& builtin_formats() {
    static const std::map<int, QString> f = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
        {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/??"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
        {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
        {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
        {44, "_(\"$\"* #,##0.00_)_(\"$\"* \\(#,##0.00\\)_(\"$\"* \"-\"??_)_(@_)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return f;
}

bool is_date_format(QString fmt) {
    static const QRegularExpression strip(QStringLiteral(R"(".*?"|\[(?!hh?\]|mm?\]|ss?\])[^\]]*\])"));
    static const QRegularExpression date(QStringLiteral(R"([^\\][dmhysDMHYS])"));
    fmt = fmt.section(QLatin1Char(';'), 0, 0);
    fmt.replace(strip, QString());
    return date.match(fmt).hasMatch();
}

bool is_timedelta_format(QString fmt) {
    static const QRegularExpression td(
        QStringLiteral(R"(\[hh?\](:mm(:ss(\.0*)?)?)?|\[mm?\](:ss(\.0*)?)?|\[ss?\](\.0*)?)"),
        QRegularExpression::CaseInsensitiveOption);
    fmt = fmt.section(QLatin1Char(';'), 0, 0);
    return td.match(fmt).hasMatch();
}

namespace {

QString two(long long v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

}  // namespace

QString time_text(long long h, long long m, long long s, long long us) {
    QString t = QStringLiteral("%1:%2:%3").arg(two(h), two(m), two(s));
    if (us) t += QLatin1Char('.') + QString::number(us).rightJustified(6, QLatin1Char('0'));
    return t;
}

// A date serial as the text of the date, time or duration it stands for
// (Python's str() of what a values-only reading returns); absent when it
// lies outside the dates a calendar can hold.
std::optional<QString> excel_date(double value, bool epoch1904, bool timedelta) {
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return std::nullopt;
    if (timedelta) {
        // timedelta(days=value), rounded to milliseconds when it has a fraction of a second
        long long us = static_cast<long long>(std::llround(value * 86400.0 * 1e6));
        if (us % 1000000 != 0) {
            const long long sec = static_cast<long long>(std::floor(static_cast<double>(us) / 1e6));
            long long frac = us - sec * 1000000;
            frac = static_cast<long long>(base::py::round_half_even(static_cast<double>(frac) / 1000.0)) * 1000;
            us = sec * 1000000 + frac;
        }
        const long long day = static_cast<long long>(std::floor(static_cast<double>(us) / 86400e6));
        long long rest = us - day * 86400'000000LL;
        const long long h = rest / 3600'000000LL;
        rest %= 3600'000000LL;
        const QString t =
            QStringLiteral("%1:%2:%3").arg(h).arg(two(rest / 60'000000LL)).arg(two((rest % 60'000000LL) / 1000000)) +
            ((rest % 1000000) ? QLatin1Char('.') + QString::number(rest % 1000000).rightJustified(6, QLatin1Char('0'))
                              : QString());
        if (day == 0) return t;
        return QStringLiteral("%1 %2, %3")
            .arg(day)
            .arg(std::llabs(day) == 1 ? QStringLiteral("day") : QStringLiteral("days"), t);
    }
    double day = std::floor(value);
    const double fraction = value - day;
    long long ms = static_cast<long long>(base::py::round_half_even(fraction * 86400.0 * 1000.0));
    if (value >= 0 && value < 1 && ms < 86400'000LL) {
        return time_text(ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, (ms % 1000) * 1000);
    }
    if (value > 0 && value < 60 && !epoch1904) day += 1;
    const QDate epoch = epoch1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    long long extra_days = ms / 86400'000LL;
    ms %= 86400'000LL;
    const QDate d = epoch.addDays(static_cast<qint64>(day) + extra_days);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return std::nullopt;
    return QStringLiteral("%1-%2-%3 ")
               .arg(QString::number(d.year()).rightJustified(4, QLatin1Char('0')), two(d.month()), two(d.day())) +
           time_text(ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, (ms % 1000) * 1000);
}

}  // namespace order::kusovnik_parser::parser
