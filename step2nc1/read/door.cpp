// The scan of a STEP file before the kernel reads it.

#include "step2nc1/read/door.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_ReportEntity.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_HAsciiString.hxx>

#include <QFile>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "step2nc1/read/read.hpp"

namespace step2nc1 {

namespace {

[[noreturn]] void refuse(const QString& cause) {
    throw ReadError(QStringLiteral("STEP file could not be read: ") + cause);
}

// A base::IOError's reason without the path it begins with.
QString cause_of(const base::IOError& e, const QString& path) {
    QString r = e.reason();
    if (r.startsWith(path + QStringLiteral(": "))) r = r.mid(path.size() + 2);
    return r;
}

// The text outside strings, binaries and comments, as one pass sees it.
class Scanner {
public:
    void feed(const char* d, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) step(d[i]);
    }

    // An instance number that two records define, 0 when none does.
    uint64_t defined_twice() {
        std::sort(defined_.begin(), defined_.end());
        const auto twice = std::adjacent_find(defined_.begin(), defined_.end());
        return twice == defined_.end() ? 0 : *twice;
    }
    // An instance number referred to that no record defines (after
    // defined_twice), or none.
    std::optional<uint64_t> undefined_reference() {
        end_reference();
        compact_references();
        for (const uint64_t r : referred_)
            if (!std::binary_search(defined_.begin(), defined_.end(), r)) return r;
        return std::nullopt;
    }
    // What the text ends inside of, or nothing.
    const char* unfinished() const {
        switch (in_) {
            case In::String: return "a string";
            case In::Binary: return "a binary value";
            case In::Comment:
            case In::CommentStar: return "a comment";
            default: return nullptr;
        }
    }

private:
    // "#n =" at the head of a record (before its first parenthesis) defines
    // the instance n.
    enum class Def { None, Digits, Blank };
    Def def_ = Def::None;
    uint64_t number_ = 0;
    bool head_ = true;
    std::vector<uint64_t> defined_;
    // "#n" anywhere else refers to the instance n.
    bool in_reference_ = false;
    int reference_digits_ = 0;
    uint64_t reference_ = 0;
    std::vector<uint64_t> referred_;

    void end_reference() {
        if (in_reference_) referred_.push_back(reference_digits_ ? reference_ : 0);
        in_reference_ = false;
        // Kept to the distinct numbers once they are many.
        if (referred_.size() > (size_t(1) << 24)) compact_references();
    }
    void compact_references() {
        std::sort(referred_.begin(), referred_.end());
        referred_.erase(std::unique(referred_.begin(), referred_.end()), referred_.end());
    }
    enum class In { Text, String, StringQuote, Binary, Comment, CommentStar };
    In in_ = In::Text;
    bool slash_ = false;  // a '/' just before, in the text
    int depth_ = 0;
    std::array<qint64, MAX_STEP_NESTING + 1> items_{};  // commas of each open list
    qint64 record_ = 0;  // characters since the last ';'
    qint64 line_ = 1;

    [[noreturn]] void fail(const QString& what) { refuse(what + QStringLiteral(" (line %1)").arg(line_)); }

    void step(char c) {
        if (c == '\n') ++line_;
        if (++record_ > MAX_STEP_RECORD)
            fail(QStringLiteral("a record longer than %1").arg(base::size_text(MAX_STEP_RECORD)));
        switch (in_) {
            case In::String:
                if (c == '\'') in_ = In::StringQuote;
                return;
            case In::StringQuote:
                // '' stands for one quote inside the string.
                if (c == '\'') {
                    in_ = In::String;
                    return;
                }
                in_ = In::Text;
                break;
            case In::Binary:
                if (c == '"') in_ = In::Text;
                return;
            case In::Comment:
                if (c == '*') in_ = In::CommentStar;
                return;
            case In::CommentStar:
                in_ = c == '/' ? In::Text : c == '*' ? In::CommentStar : In::Comment;
                return;
            case In::Text:
                break;
        }
        if (in_reference_) {
            if (c >= '0' && c <= '9' && reference_ < 100'000'000'000'000'000ULL) {
                reference_ = reference_ * 10 + static_cast<uint64_t>(c - '0');
                ++reference_digits_;
                return;
            }
            end_reference();
        }
        if (def_ != Def::None) {
            if (def_ == Def::Digits && c >= '0' && c <= '9' && number_ < 100'000'000'000'000'000ULL) {
                number_ = number_ * 10 + static_cast<uint64_t>(c - '0');
                return;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                def_ = Def::Blank;
                return;
            }
            const bool defines = c == '=';
            def_ = Def::None;
            if (defines) {
                defined_.push_back(number_);
                return;
            }
        }
        const bool after_slash = slash_;
        slash_ = false;
        switch (c) {
            case '\'': in_ = In::String; return;
            case '"': in_ = In::Binary; return;
            case '/': slash_ = true; return;
            case '*':
                if (after_slash) in_ = In::Comment;
                return;
            case '#':
                if (depth_ == 0 && head_) {
                    def_ = Def::Digits;
                    number_ = 0;
                } else {
                    in_reference_ = true;
                    reference_digits_ = 0;
                    reference_ = 0;
                }
                return;
            case '(':
                head_ = false;
                if (++depth_ > MAX_STEP_NESTING)
                    fail(QStringLiteral("values nested too deeply (more than %1 levels)").arg(MAX_STEP_NESTING));
                items_[static_cast<size_t>(depth_)] = 0;
                return;
            case ')':
                if (depth_ > 0) --depth_;
                return;
            case ',':
                if (depth_ > 0 && ++items_[static_cast<size_t>(depth_)] >= MAX_STEP_LIST)
                    fail(QStringLiteral("a list of more than %1 values").arg(MAX_STEP_LIST));
                return;
            case ';':
                record_ = 0;
                depth_ = 0;
                head_ = true;
                return;
            default: return;
        }
    }
};

}  // namespace

void check_step_file(const QString& path) {
    try {
        base::check_regular_file(path, MAX_STEP_BYTES);
    } catch (const base::IOError& e) {
        refuse(cause_of(e, path));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) refuse(f.errorString());
    Scanner scan;
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = f.read(block.data(), block.size());
        if (got < 0) refuse(f.errorString());
        if (got == 0) break;
        total += got;
        // A file that grows while it is scanned is bounded as well.
        if (total > MAX_STEP_BYTES) refuse(QStringLiteral("larger than %1").arg(base::size_text(MAX_STEP_BYTES)));
        scan.feed(block.constData(), got);
    }
    // Two records of one number: the kernel's reader, which assumes them
    // unique, was seen to loop on such a file after reading another.
    if (const uint64_t twice = scan.defined_twice())
        refuse(QStringLiteral("instance #%1 is defined twice").arg(twice));
    // A text that ends inside a string has its quotes out of step: what the
    // reader takes for records is not what was written.
    if (const char* inside = scan.unfinished()) refuse(QStringLiteral("the file ends inside %1").arg(QLatin1String(inside)));
    // A reference to an instance the file does not hold: a line of the file
    // was lost, and what rests on it would be read without it.
    if (const std::optional<uint64_t> lost = scan.undefined_reference())
        refuse(QStringLiteral("instance #%1 is referred to but not defined").arg(*lost));
}

void check_parsed_step(const Interface_InterfaceModel& model) {
    const auto* step = dynamic_cast<const StepData_StepModel*>(&model);
    for (int num = 1; num <= model.NbEntities(); ++num) {
        if (!model.IsErrorEntity(num)) continue;
        const Handle(Standard_Transient)& ent = model.Value(num);
        const int label = step && !ent.IsNull() ? step->IdentLabel(ent) : num;
        QString what = QStringLiteral("is damaged");
        if (const Handle(Interface_ReportEntity) rep = model.ReportEntity(num); !rep.IsNull() && !rep->Check().IsNull()) {
            const Handle(Interface_Check)& check = rep->Check();
            if (check->NbFails() > 0) {
                const Handle(TCollection_HAsciiString) fail = check->Fail(1);
                if (!fail.IsNull()) what += QStringLiteral(" (") + QString::fromLatin1(fail->ToCString()).trimmed() + u')';
            }
        }
        refuse(QStringLiteral("instance #%1 %2").arg(label).arg(what));
    }
}

}  // namespace step2nc1
