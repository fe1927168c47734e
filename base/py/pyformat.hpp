#pragma once
// Python-style formatting of messages: the % operator ("%s", "%r", "%d",
// "%g", "%.2f", width and flags) and format specifications as in f-strings
// ("{:.1f}", "{:>8}", "{:,}"), over a small dynamic value type. Texts shown
// to the user or matched by other modules are produced here, so that they
// stand exactly as the Python tools wrote them.

#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

namespace base::py {

struct Value;
using ValueList = std::vector<Value>;

// None, bool, int (of any size), float, str, list or tuple.
struct Value {
    enum class Kind { None, Bool, Int, Float, Str, List, Tuple };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind(Kind::Bool), i(b ? 1 : 0) {}
    Value(int v) : kind(Kind::Int), i(v) {}
    Value(long v) : kind(Kind::Int), i(v) {}
    Value(long long v) : kind(Kind::Int), i(v) {}
    Value(unsigned v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
    Value(unsigned long v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
    Value(unsigned long long v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
    Value(double v) : kind(Kind::Float), f(v) {}
    Value(float v) : kind(Kind::Float), f(v) {}
    Value(const QString& v) : kind(Kind::Str), s(v) {}
    Value(const char* v) : kind(Kind::Str), s(QString::fromUtf8(v)) {}
    Value(const std::string& v) : kind(Kind::Str), s(QString::fromStdString(v)) {}
    Value(const QStringList& v);
    static Value list(ValueList items);
    static Value tuple(ValueList items);
    // An integer as decimal digits (an optional "-", then 0-9), of any size.
    // One that fits 64 bits is a plain integer; a larger one keeps its exact
    // digits in `s` (no leading zeros) and its nearest double in `f`, so that
    // str() and repr() write it exactly and arithmetic sees the double.
    // Throws base::ValueError for text that is no such integer.
    static Value integer(const QString& digits);
    bool is_big_int() const { return kind == Kind::Int && !s.isEmpty(); }

    Kind kind = Kind::None;
    long long i = 0;
    double f = 0.0;
    QString s;
    std::shared_ptr<const ValueList> items;
};

// str(v) and repr(v) as Python writes them: None, True, 3, 2.5, 'text',
// ['a', 1], (1,) ...
QString str(const Value& v);
QString repr(const Value& v);

// fmt % args. A single non-tuple argument may be passed alone. Throws
// base::ValueError for a malformed format or a wrong number of arguments.
QString percent(const QString& fmt, const ValueList& args);
inline QString percent(const QString& fmt, std::initializer_list<Value> args) {
    return percent(fmt, ValueList(args));
}
inline QString percent(const char* fmt, std::initializer_list<Value> args) {
    return percent(QString::fromUtf8(fmt), ValueList(args));
}

// format(value, spec): [[fill]align][sign][#][0][width][,|_][.precision][type]
QString format(const Value& v, const QString& spec);
inline QString format(const Value& v, const char* spec) { return format(v, QString::fromUtf8(spec)); }

}  // namespace base::py
