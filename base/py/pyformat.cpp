#include "base/py/pyformat.hpp"

#include <cmath>
#include <cstdlib>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"

namespace base::py {

Value::Value(const QStringList& v) : kind(Kind::List) {
    auto list = std::make_shared<ValueList>();
    list->reserve(static_cast<size_t>(v.size()));
    for (const auto& x : v) list->emplace_back(x);
    items = std::move(list);
}

Value Value::list(ValueList items) {
    Value v;
    v.kind = Kind::List;
    v.items = std::make_shared<const ValueList>(std::move(items));
    return v;
}

Value Value::tuple(ValueList items) {
    Value v;
    v.kind = Kind::Tuple;
    v.items = std::make_shared<const ValueList>(std::move(items));
    return v;
}

Value Value::integer(const QString& digits) {
    qsizetype k = 0;
    const bool neg = !digits.isEmpty() && digits[0] == QLatin1Char('-');
    if (neg) k = 1;
    if (k >= digits.size()) throw ValueError("invalid literal for int(): " + digits.toStdString());
    for (qsizetype j = k; j < digits.size(); ++j)
        if (digits[j] < QLatin1Char('0') || digits[j] > QLatin1Char('9'))
            throw ValueError("invalid literal for int(): " + digits.toStdString());
    while (k + 1 < digits.size() && digits[k] == QLatin1Char('0')) ++k;
    const QString body = digits.mid(k);
    bool fits = false;
    const long long n = (neg ? QString(QLatin1Char('-')) + body : body).toLongLong(&fits);
    if (fits) return Value(body == QLatin1String("0") ? 0LL : n);
    Value v;
    v.kind = Kind::Int;
    v.s = neg ? QString(QLatin1Char('-')) + body : body;
    v.f = std::strtod(v.s.toLatin1().constData(), nullptr);  // correctly rounded, ±inf beyond the range
    return v;
}

namespace {

QString seq_repr(const Value& v) {
    const bool tuple = v.kind == Value::Kind::Tuple;
    QString out = tuple ? QStringLiteral("(") : QStringLiteral("[");
    const auto& items = *v.items;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k) out += QLatin1String(", ");
        out += repr(items[k]);
    }
    if (tuple && items.size() == 1) out += QLatin1Char(',');
    out += tuple ? QLatin1Char(')') : QLatin1Char(']');
    return out;
}

double as_number(const Value& v, const char* what) {
    switch (v.kind) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
        return v.is_big_int() ? v.f : static_cast<double>(v.i);
    case Value::Kind::Float:
        return v.f;
    default:
        throw ValueError(std::string("%") + what + " format: a real number is required, not " +
                         repr(v).toStdString());
    }
}

long long as_integer(const Value& v, const char* what) {
    switch (v.kind) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
        if (v.is_big_int()) throw ValueError("Python int too large to convert to C long: " + v.s.toStdString());
        return v.i;
    case Value::Kind::Float:
        if (!std::isfinite(v.f)) throw ValueError(std::string("cannot convert float to integer"));
        return static_cast<long long>(std::trunc(v.f));
    default:
        throw ValueError(std::string("%") + what + " format: a number is required, not " + repr(v).toStdString());
    }
}

struct Spec {
    QChar fill = QLatin1Char(' ');
    char align = 0;  // '<' '>' '^' '=' or 0
    char sign = '-';
    bool alternate = false;
    bool zero = false;
    int width = -1;
    char grouping = 0;  // ',' or '_'
    int precision = -1;
    char type = 0;
};

QString pad(const QString& body, const Spec& sp, char default_align) {
    const qsizetype len = cp_len(body);
    if (sp.width < 0 || len >= sp.width) return body;
    const qsizetype n = sp.width - len;
    char align = sp.align ? sp.align : default_align;
    QString fill(n, sp.fill);
    if (align == '<') return body + fill;
    if (align == '^') return QString(n / 2, sp.fill) + body + QString(n - n / 2, sp.fill);
    if (align == '=') {
        // Padding between the sign (or 0x prefix) and the digits.
        qsizetype k = 0;
        if (!body.isEmpty() && (body[0] == QLatin1Char('-') || body[0] == QLatin1Char('+') || body[0] == QLatin1Char(' ')))
            k = 1;
        return body.left(k) + fill + body.mid(k);
    }
    return fill + body;
}

QString group_digits(const QString& digits, char sep) {
    // digits: an unsigned run of ASCII digits
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype k = 0; k < n; ++k) {
        if (k && (n - k) % 3 == 0) out += QLatin1Char(sep);
        out += digits[k];
    }
    return out;
}

// Applies sign and grouping to a formatted number text (no sign inside).
QString finish_number(QString body, bool negative, const Spec& sp) {
    if (sp.grouping) {
        qsizetype end = 0;
        while (end < body.size() && body[end].isDigit()) ++end;
        body = group_digits(body.left(end), sp.grouping) + body.mid(end);
    }
    QString sign;
    if (negative) sign = QStringLiteral("-");
    else if (sp.sign == '+') sign = QStringLiteral("+");
    else if (sp.sign == ' ') sign = QStringLiteral(" ");
    if (sp.zero && sp.align == 0 && sp.width > 0) {
        Spec z = sp;
        z.fill = QLatin1Char('0');
        z.align = '=';
        return pad(sign + body, z, '>');
    }
    return pad(sign + body, sp, '>');
}

QString format_float(double x, const Spec& sp) {
    const bool neg = std::signbit(x) && !std::isnan(x);
    const double a = std::fabs(x);
    std::string body;
    char type = sp.type;
    int prec = sp.precision;
    if (type == 0 && prec < 0) {
        body = repr(a);
    } else if (type == 0) {
        // Like 'g', but at least one digit after the point in fixed notation.
        body = fmt_g(a, prec == 0 ? 1 : prec, sp.alternate);
        if (std::isfinite(a) && body.find_first_of(".e") == std::string::npos) body += ".0";
    } else if (type == 'f' || type == 'F') {
        body = fmt_f(a, prec < 0 ? 6 : prec);
        if (sp.alternate && body.find('.') == std::string::npos) body += '.';
        if (type == 'F')
            for (auto& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (type == 'e' || type == 'E') {
        body = fmt_e(a, prec < 0 ? 6 : prec);
        if (type == 'E')
            for (auto& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (type == 'g' || type == 'G') {
        body = fmt_g(a, prec < 0 ? 6 : prec, sp.alternate);
        if (type == 'G')
            for (auto& c : body) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (type == '%') {
        body = fmt_f(a * 100.0, prec < 0 ? 6 : prec) + "%";
    } else {
        throw ValueError(std::string("Unknown format code '") + type + "' for object of type 'float'");
    }
    return finish_number(QString::fromStdString(body), neg, sp);
}

QString format_int(long long n, const Spec& sp) {
    const bool neg = n < 0;
    const unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    QString body;
    switch (sp.type) {
    case 0:
    case 'd':
    case 'n':
        body = QString::number(a);
        break;
    case 'x':
        body = (sp.alternate ? QStringLiteral("0x") : QString()) + QString::number(a, 16);
        break;
    case 'X':
        body = (sp.alternate ? QStringLiteral("0X") : QString()) + QString::number(a, 16).toUpper();
        break;
    case 'o':
        body = (sp.alternate ? QStringLiteral("0o") : QString()) + QString::number(a, 8);
        break;
    case 'b':
        body = (sp.alternate ? QStringLiteral("0b") : QString()) + QString::number(a, 2);
        break;
    case 'c':
        return pad(QString(QChar(char16_t(a))), sp, '<');
    default:
        return format_float(static_cast<double>(n), sp);
    }
    return finish_number(body, neg, sp);
}

// An integer beyond 64 bits: decimal forms from its digits, the float forms
// from its double, as Python converts it.
QString format_big(const Value& v, const Spec& sp) {
    const bool neg = v.s.startsWith(QLatin1Char('-'));
    switch (sp.type) {
    case 0:
    case 'd':
    case 'n':
        return finish_number(neg ? v.s.mid(1) : v.s, neg, sp);
    case 'x':
    case 'X':
    case 'o':
    case 'b':
    case 'c':
        throw ValueError(std::string("format code '") + sp.type + "' of an integer beyond 64 bits");
    default:
        return format_float(v.f, sp);
    }
}

Spec parse_spec(const QString& spec) {
    Spec sp;
    auto u = to_u32(spec);
    size_t i = 0;
    auto is_align = [](char32_t c) { return c == '<' || c == '>' || c == '^' || c == '='; };
    if (u.size() >= 2 && is_align(u[1])) {
        sp.fill = QChar(char16_t(u[0]));
        sp.align = static_cast<char>(u[1]);
        i = 2;
    } else if (!u.empty() && is_align(u[0])) {
        sp.align = static_cast<char>(u[0]);
        i = 1;
    }
    if (i < u.size() && (u[i] == '+' || u[i] == '-' || u[i] == ' ')) sp.sign = static_cast<char>(u[i++]);
    if (i < u.size() && u[i] == '#') {
        sp.alternate = true;
        ++i;
    }
    if (i < u.size() && u[i] == '0') {
        sp.zero = true;
        ++i;
    }
    if (i < u.size() && u[i] >= '0' && u[i] <= '9') {
        sp.width = 0;
        while (i < u.size() && u[i] >= '0' && u[i] <= '9') sp.width = sp.width * 10 + int(u[i++] - '0');
    }
    if (i < u.size() && (u[i] == ',' || u[i] == '_')) sp.grouping = static_cast<char>(u[i++]);
    if (i < u.size() && u[i] == '.') {
        ++i;
        sp.precision = 0;
        size_t start = i;
        while (i < u.size() && u[i] >= '0' && u[i] <= '9') sp.precision = sp.precision * 10 + int(u[i++] - '0');
        if (i == start) throw ValueError(std::string("Format specifier missing precision"));
    }
    if (i < u.size()) sp.type = static_cast<char>(u[i++]);
    if (i != u.size()) throw ValueError("Invalid format specifier '" + spec.toStdString() + "'");
    return sp;
}

}  // namespace

QString str(const Value& v) {
    switch (v.kind) {
    case Value::Kind::None:
        return QStringLiteral("None");
    case Value::Kind::Bool:
        return v.i ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Kind::Int:
        return v.is_big_int() ? v.s : QString::number(v.i);
    case Value::Kind::Float:
        return QString::fromStdString(py::repr(v.f));
    case Value::Kind::Str:
        return v.s;
    case Value::Kind::List:
    case Value::Kind::Tuple:
        return seq_repr(v);
    }
    return {};
}

QString repr(const Value& v) {
    if (v.kind == Value::Kind::Str) return repr(v.s);
    return str(v);
}

QString format(const Value& v, const QString& spec) {
    Spec sp = parse_spec(spec);
    switch (v.kind) {
    case Value::Kind::Float:
        return format_float(v.f, sp);
    case Value::Kind::Int:
        return v.is_big_int() ? format_big(v, sp) : format_int(v.i, sp);
    case Value::Kind::Bool:
        if (sp.type == 0 && spec.isEmpty()) return str(v);
        if (sp.type == 0 && sp.precision < 0 && !sp.grouping) return pad(str(v), sp, '<');
        return format_int(v.i, sp);
    default: {
        if (sp.type != 0 && sp.type != 's')
            throw ValueError(std::string("Unknown format code '") + sp.type + "' for object of type 'str'");
        QString s = str(v);
        if (sp.precision >= 0) s = cp_slice(s, 0, sp.precision);
        return pad(s, sp, '<');
    }
    }
}

QString percent(const QString& fmt, const ValueList& args_in) {
    // A single tuple argument is the argument list itself.
    const ValueList* args = &args_in;
    ValueList unpacked;
    if (args_in.size() == 1 && args_in[0].kind == Value::Kind::Tuple) {
        unpacked = *args_in[0].items;
        args = &unpacked;
    }
    QString out;
    out.reserve(fmt.size() + 16);
    size_t next = 0;
    const qsizetype n = fmt.size();
    auto take = [&]() -> const Value& {
        if (next >= args->size()) throw ValueError(std::string("not enough arguments for format string"));
        return (*args)[next++];
    };
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = fmt[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (++i >= n) throw ValueError(std::string("incomplete format"));
        if (fmt[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        Spec sp;
        bool left = false;
        for (; i < n; ++i) {
            char f = static_cast<char>(fmt[i].unicode());
            if (f == '-') left = true;
            else if (f == '+') sp.sign = '+';
            else if (f == ' ') { if (sp.sign != '+') sp.sign = ' '; }
            else if (f == '#') sp.alternate = true;
            else if (f == '0') sp.zero = true;
            else break;
        }
        if (i < n && fmt[i] == QLatin1Char('*')) {
            sp.width = static_cast<int>(as_integer(take(), "*"));
            if (sp.width < 0) {
                left = true;
                sp.width = -sp.width;
            }
            ++i;
        } else if (i < n && fmt[i].isDigit()) {
            sp.width = 0;
            while (i < n && fmt[i].isDigit()) sp.width = sp.width * 10 + fmt[i++].digitValue();
        }
        if (i < n && fmt[i] == QLatin1Char('.')) {
            ++i;
            sp.precision = 0;
            if (i < n && fmt[i] == QLatin1Char('*')) {
                sp.precision = static_cast<int>(as_integer(take(), "*"));
                ++i;
            } else {
                while (i < n && fmt[i].isDigit()) sp.precision = sp.precision * 10 + fmt[i++].digitValue();
            }
        }
        // Length modifiers are accepted and ignored, as Python does.
        while (i < n && (fmt[i] == QLatin1Char('l') || fmt[i] == QLatin1Char('h') || fmt[i] == QLatin1Char('L'))) ++i;
        if (i >= n) throw ValueError(std::string("incomplete format"));
        const char type = static_cast<char>(fmt[i].unicode());
        if (left) {
            sp.align = '<';
            sp.zero = false;
        }
        QString piece;
        switch (type) {
        case 's':
        case 'r':
        case 'a': {
            const Value& v = take();
            QString s = type == 's' ? str(v) : repr(v);
            if (sp.precision >= 0) s = cp_slice(s, 0, sp.precision);
            Spec ps = sp;
            ps.zero = false;
            piece = pad(s, ps, '>');
            break;
        }
        case 'd':
        case 'i':
        case 'u': {
            const Value& arg = take();
            if (arg.is_big_int()) {
                sp.type = 'd';
                const bool neg = arg.s.startsWith(QLatin1Char('-'));
                QString digits = neg ? arg.s.mid(1) : arg.s;
                if (sp.precision > 0) digits = digits.rightJustified(sp.precision, QLatin1Char('0'));
                Spec ws = sp;
                ws.precision = -1;
                piece = finish_number(digits, neg, ws);
                break;
            }
            long long x = as_integer(arg, "d");
            sp.type = 'd';
            piece = format_int(x, sp);
            if (sp.precision > 0) {
                // %.3d pads the digits with zeros.
                QString digits = QString::number(x < 0 ? -x : x).rightJustified(sp.precision, QLatin1Char('0'));
                Spec ws = sp;
                ws.precision = -1;
                piece = finish_number(digits, x < 0, ws);
            }
            break;
        }
        case 'x':
        case 'X':
        case 'o': {
            long long x = as_integer(take(), "x");
            sp.type = type;
            piece = format_int(x, sp);
            break;
        }
        case 'c': {
            const Value& v = take();
            QString s = v.kind == Value::Kind::Str ? v.s : QString(QChar(char16_t(as_integer(v, "c"))));
            piece = pad(s, sp, '>');
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            double x = as_number(take(), "f");
            sp.type = type;
            if (sp.precision < 0) sp.precision = 6;
            piece = format_float(x, sp);
            break;
        }
        default:
            throw ValueError(std::string("unsupported format character '") + type + "'");
        }
        out += piece;
    }
    if (next < args->size()) throw ValueError(std::string("not all arguments converted during string formatting"));
    return out;
}

}  // namespace base::py
