// The scan of a STEP file before the kernel reads it.

#include "step2nc1/read/door.hpp"

#include <array>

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

private:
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
        const bool after_slash = slash_;
        slash_ = false;
        switch (c) {
            case '\'': in_ = In::String; return;
            case '"': in_ = In::Binary; return;
            case '/': slash_ = true; return;
            case '*':
                if (after_slash) in_ = In::Comment;
                return;
            case '(':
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
}

}  // namespace step2nc1
