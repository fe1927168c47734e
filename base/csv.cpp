#include "base/csv.hpp"

#include "base/errors.hpp"

namespace base::csv {

namespace {

enum class State { StartRecord, StartField, InField, InQuoted, QuoteInQuoted, EatCrNl };

// The reader's state machine, fed one line at a time (its line end
// included) and then an end-of-line mark, as the csv module is.
class Parser {
public:
    explicit Parser(const Dialect& d) : d_(d) {}

    // Feeds one line; true when a record is complete.
    bool feed(QStringView line) {
        for (const QChar c : line) process(c, false);
        process(QChar(), true);
        return state_ == State::StartRecord;
    }
    // At the end of the text: true when an unfinished record remains.
    bool finish() {
        if (field_len_ == 0 && state_ != State::InQuoted) return false;
        if (state_ == State::InQuoted && d_.strict) throw Error(std::string("unexpected end of data"));
        save_field();
        return true;
    }
    QStringList take() {
        QStringList out;
        out.swap(fields_);
        return out;
    }

private:
    static bool is_nl(QChar c) { return c == u'\n' || c == u'\r'; }

    void add(QChar c) {
        if (!c.isLowSurrogate() && ++field_len_ > d_.field_size_limit)
            throw Error("field larger than field limit (" + std::to_string(d_.field_size_limit) + ")");
        field_.append(c);
    }
    void save_field() {
        if (d_.max_fields > 0 && fields_.size() >= d_.max_fields)
            throw Error("record has more than " + std::to_string(d_.max_fields) + " fields");
        fields_.append(field_);
        field_.clear();
        field_len_ = 0;
    }
    void end_line(bool eol) { state_ = eol ? State::StartRecord : State::EatCrNl; }

    void process(QChar c, bool eol) {
        switch (state_) {
        case State::StartRecord:
            if (eol) return;  // blank line: an empty record
            if (is_nl(c)) {
                state_ = State::EatCrNl;
                return;
            }
            state_ = State::StartField;
            [[fallthrough]];
        case State::StartField:
            if (eol || is_nl(c)) {
                save_field();
                end_line(eol);
            } else if (c == d_.quotechar) {
                state_ = State::InQuoted;
            } else if (c == u' ' && d_.skipinitialspace) {
            } else if (c == d_.delimiter) {
                save_field();
            } else {
                add(c);
                state_ = State::InField;
            }
            return;
        case State::InField:
            if (eol || is_nl(c)) {
                save_field();
                end_line(eol);
            } else if (c == d_.delimiter) {
                save_field();
                state_ = State::StartField;
            } else {
                add(c);
            }
            return;
        case State::InQuoted:
            if (eol) return;  // the line end itself was already taken into the field
            if (c == d_.quotechar)
                state_ = State::QuoteInQuoted;
            else
                add(c);
            return;
        case State::QuoteInQuoted:
            if (!eol && c == d_.quotechar) {
                add(c);
                state_ = State::InQuoted;
            } else if (!eol && c == d_.delimiter) {
                save_field();
                state_ = State::StartField;
            } else if (eol || is_nl(c)) {
                save_field();
                end_line(eol);
            } else if (!d_.strict) {
                add(c);
                state_ = State::InField;
            } else {
                throw Error(QStringLiteral("'%1' expected after '%2'").arg(d_.delimiter).arg(d_.quotechar));
            }
            return;
        case State::EatCrNl:
            if (eol) state_ = State::StartRecord;
            // only further CR/LF can follow within a line split at line ends
            return;
        }
    }

    const Dialect& d_;
    State state_ = State::StartRecord;
    QStringList fields_;
    QString field_;
    qsizetype field_len_ = 0;
};

}  // namespace

void read_rows(const QString& text, const Dialect& dialect, const std::function<bool(QStringList& record)>& each) {
    Parser p(dialect);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && text[j] != u'\n' && text[j] != u'\r') ++j;
        if (j < n) {
            if (text[j] == u'\r' && j + 1 < n && text[j + 1] == u'\n') ++j;
            ++j;
        }
        if (p.feed(QStringView(text).sliced(i, j - i))) {
            QStringList r = p.take();
            if (!each(r)) return;
        }
        i = j;
    }
    if (p.finish()) {
        QStringList r = p.take();
        each(r);
    }
}

std::vector<QStringList> read_rows(const QString& text, const Dialect& dialect) {
    std::vector<QStringList> rows;
    read_rows(text, dialect, [&](QStringList& r) {
        rows.push_back(std::move(r));
        return true;
    });
    return rows;
}

std::optional<QString> DictRow::get(const QString& name) const {
    for (const auto& [k, v] : cells)
        if (k == name) return v;
    return std::nullopt;
}

QString DictRow::value(const QString& name, const QString& fallback) const {
    const auto v = get(name);
    return v ? *v : fallback;
}

DictTable read_dicts(const QString& text, const Dialect& dialect, const std::optional<QStringList>& fieldnames) {
    DictTable out;
    auto rows = read_rows(text, dialect);
    std::size_t first = 0;
    if (fieldnames) {
        out.fieldnames = *fieldnames;
        out.has_fieldnames = true;
    } else if (!rows.empty()) {
        out.fieldnames = rows.front();
        out.has_fieldnames = true;
        first = 1;
    }
    // The distinct names in first-seen order; each field index maps to its slot.
    QStringList names;
    std::vector<std::size_t> slot;
    slot.reserve(out.fieldnames.size());
    for (const QString& f : out.fieldnames) {
        const qsizetype k = names.indexOf(f);
        if (k >= 0) {
            slot.push_back(std::size_t(k));
        } else {
            slot.push_back(std::size_t(names.size()));
            names.append(f);
        }
    }
    out.rows.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (row.isEmpty()) continue;
        DictRow d;
        d.cells.reserve(std::size_t(names.size()));
        for (const QString& nm : names) d.cells.emplace_back(nm, std::nullopt);
        const qsizetype lf = out.fieldnames.size(), lr = row.size();
        for (qsizetype i = 0; i < std::min(lf, lr); ++i) d.cells[slot[std::size_t(i)]].second = row[i];
        if (lr > lf) {
            d.rest = row.mid(lf);
            d.has_rest = true;
        }
        out.rows.push_back(std::move(d));
    }
    return out;
}

QString format_row(const QStringList& fields, const Dialect& dialect) {
    QString out;
    const QChar q = dialect.quotechar;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) out.append(dialect.delimiter);
        const QString& f = fields[i];
        bool quote = fields.size() == 1 && f.isEmpty();
        for (const QChar c : f)
            if (c == dialect.delimiter || c == q || c == u'\r' || c == u'\n' || dialect.lineterminator.contains(c)) {
                quote = true;
                break;
            }
        if (!quote) {
            out.append(f);
            continue;
        }
        out.append(q);
        for (const QChar c : f) {
            if (c == q) out.append(q);
            out.append(c);
        }
        out.append(q);
    }
    out.append(dialect.lineterminator);
    return out;
}

QString format_rows(const std::vector<QStringList>& rows, const Dialect& dialect) {
    QString out;
    for (const auto& r : rows) out.append(format_row(r, dialect));
    return out;
}

}  // namespace base::csv
