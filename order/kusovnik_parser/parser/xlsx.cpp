// xlsx and xlsm workbooks: the workbook part from the package relations,
// its sheets in order with their relations, the shared strings and the cell
// styles that carry a date format, then every worksheet streamed from the
// archive cell by cell through a scanner of our own (workbook parts are
// plain UTF-8 XML without a document type). Values as a values-only reading
// gives them: the cached result of a formula, integers and floats as the
// file writes them, dates as the text of their date and time. Every text is
// counted against the workbook's character budget as it is read and a cell
// keeps at most CELL_TEXT_LIMIT characters, so no part, however it expands,
// is held whole.

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <map>
#include <memory>
#include <set>

#include <zip.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"

namespace order::kusovnik_parser::parser {

namespace {

constexpr long long MAX_ROW = 1048576;
constexpr long long MAX_COL = 16384;

struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z) zip_discard(z);
    }
};

// What the archive library says, in the user's words.
QString zip_reason(int code) {
    switch (code) {
        case ZIP_ER_NOZIP: return QStringLiteral("nie je to archív zip");
        case ZIP_ER_INCONS: return QStringLiteral("archív zip je nekonzistentný");
        case ZIP_ER_MULTIDISK: return QStringLiteral("archív zip na viacerých diskoch sa nečíta");
        case ZIP_ER_CRC: return QStringLiteral("kontrolný súčet nesedí");
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_EOF: return QStringLiteral("súbor sa nedá dočítať (je skrátený alebo poškodený)");
        case ZIP_ER_OPEN: return QStringLiteral("súbor sa nedá otvoriť");
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("komprimované dáta sú poškodené");
        case ZIP_ER_COMPNOTSUPP: return QStringLiteral("nepodporovaný spôsob kompresie");
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return QStringLiteral("archív je zašifrovaný");
        case ZIP_ER_MEMORY: return QStringLiteral("nedostatok pamäte");
        case ZIP_ER_NOENT: return QStringLiteral("časť v archíve chýba");
        default: return QStringLiteral("chyba archívu zip č. %1").arg(code);
    }
}
QString zip_reason(zip_error_t* e) { return zip_reason(e ? zip_error_code_zip(e) : ZIP_ER_INTERNAL); }

// The bytes the parts of one workbook may still expand to, and the text of
// a size for a refusal.
struct Expansion {
    long long left = MAX_WORKBOOK_BYTES;
};

// One XML part of the archive, scanned as it is inflated: start tags with
// their attributes, end tags and character data (entities resolved, line
// ends normalised), element nesting checked. Character data comes in pieces
// of at most a buffer, so no text is ever held whole here; markup is
// bounded (a tag of more than a megabyte is refused). Comments, processing
// instructions and CDATA sections are read; a document type declaration is
// refused, as no workbook part carries one.
class Xml {
public:
    enum Tok { Start, End, Text, Eof };

    // A part larger than MAX_PART_BYTES, expanding more than MAX_PART_RATIO
    // times its packed size (beyond MIN_RATIO_CHECKED), or beyond what the
    // workbook's parts may still expand to (`expansion`) is refused before it
    // is inflated; one that streams past the size its directory gives, or
    // past those bounds, while it is read.
    Xml(zip_t* z, zip_int64_t index, const QString& name, long long* chars = nullptr, Expansion* expansion = nullptr)
        : name_(name), chars_(chars), expansion_(expansion) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0)
            throw ReadError(
                QStringLiteral("časť zošita %1 sa nedá otvoriť: %2").arg(name, zip_reason(zip_get_error(z))));
        if (!(st.valid & ZIP_STAT_SIZE))
            throw ReadError(QStringLiteral("časť zošita %1: archív neuvádza, na koľko sa rozbalí").arg(name));
        const long long size =
            static_cast<long long>(std::min<zip_uint64_t>(st.size, static_cast<zip_uint64_t>(LLONG_MAX)));
        if (size > MAX_PART_BYTES)
            throw ReadError(QStringLiteral("časť zošita %1 sa rozbalí na %2, viac ako %3, koľko sa z jednej časti číta")
                                .arg(name, base::size_text(size), base::size_text(MAX_PART_BYTES)));
        if ((st.valid & ZIP_STAT_COMP_SIZE) && size > MIN_RATIO_CHECKED &&
            size / std::max<long long>(static_cast<long long>(st.comp_size), 1) > MAX_PART_RATIO)
            throw ReadError(
                QStringLiteral(
                    "časť zošita %1 sa rozbalí z %2 na %3, viac ako %4-násobne; údaje zošita sa tak nezbaľujú (zipová bomba?)")
                    .arg(name, base::size_text(static_cast<qint64>(st.comp_size)), base::size_text(size))
                    .arg(MAX_PART_RATIO));
        if (expansion_ && size > expansion_->left)
            throw ReadError(
                QStringLiteral("časti zošita sa spolu rozbalia na viac ako %1, koľko sa zo zošita číta (časť %2 má %3)")
                    .arg(base::size_text(MAX_WORKBOOK_BYTES), name, base::size_text(size)));
        declared_ = size;
        f_ = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
        if (!f_)
            throw ReadError(
                QStringLiteral("časť zošita %1 sa nedá otvoriť: %2").arg(name, zip_reason(zip_get_error(z))));
    }
    ~Xml() {
        if (f_) zip_fclose(f_);
    }
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;

    // The next token.
    Tok next() {
        if (pending_end_) {
            pending_end_ = false;
            return end_element();
        }
        for (;;) {
            if (in_cdata_) {
                if (const std::optional<Tok> t = cdata()) return *t;
                continue;
            }
            if (pos_ >= buf_.size() && !fill()) return at_eof();
            if (buf_[pos_] != '<') {
                if (const std::optional<Tok> t = text()) return *t;
                continue;
            }
            if (!have(pos_ + 2)) damaged(QStringLiteral("končí uprostred značky"));
            const char c = buf_[pos_ + 1];
            if (c == '?') {
                skip_until("?>", pos_ + 2);
            } else if (c == '!') {
                if (starts("<!--")) skip_until("-->", pos_ + 4);
                else if (starts("<![CDATA[")) {
                    if (stack_.empty()) damaged(QStringLiteral("text stojí mimo koreňového prvku"));
                    pos_ += 9;
                    in_cdata_ = true;
                } else {
                    damaged(QStringLiteral("obsahuje deklaráciu typu dokumentu"));
                }
            } else if (c == '/') {
                return end_tag();
            } else {
                return start_tag();
            }
        }
    }

    // The local name of the current start or end tag ("c" of "x:c").
    std::string_view name() const { return local_; }
    template <size_t N>
    bool is(const char (&local)[N]) const {
        return local_.size() == N - 1 && std::memcmp(local_.data(), local, N - 1) == 0;
    }
    // An attribute of the current start tag by its local name, its entities
    // resolved; absent when the tag has none.
    std::optional<std::string_view> attr(std::string_view local) const {
        for (size_t i = 0; i < n_attrs_; ++i) {
            const Attr& a = attrs_[i];
            if (a.local == local) return a.decoded ? std::string_view(a.value) : a.raw;
        }
        return std::nullopt;
    }
    QString attr_text(std::string_view local) const {
        const std::optional<std::string_view> v = attr(local);
        return v ? QString::fromUtf8(v->data(), static_cast<qsizetype>(v->size())) : QString();
    }
    // The current piece of character data, UTF-8, never ending inside a character.
    std::string_view piece() const { return text_; }
    const QString& part_name() const { return name_; }

    // The text of the element whose start tag was just read, and its end
    // tag consumed, when both stand whole in the buffer and the text holds
    // no entity or CR (a cell's <v>, mostly); else nothing is consumed and
    // the tokens are read one by one.
    std::optional<std::string_view> simple_text() {
        if (pending_end_ || stack_.empty()) return std::nullopt;
        const char* d = buf_.data();
        const void* lt = std::memchr(d + pos_, '<', buf_.size() - pos_);
        if (!lt) return std::nullopt;
        const size_t at = static_cast<size_t>(static_cast<const char*>(lt) - d);
        const std::string& q = stack_.back();
        const size_t end = at + 2 + q.size();
        if (end >= buf_.size() || d[at + 1] != '/' || d[end] != '>' || buf_.compare(at + 2, q.size(), q) != 0) return std::nullopt;
        for (size_t i = pos_; i < at; ++i)
            if (d[i] == '&' || d[i] == '\r') return std::nullopt;
        const std::string_view t(d + pos_, at - pos_);
        pos_ = end + 1;
        stack_.pop_back();
        return t;
    }

    // Skips the rest of the current element (its start tag just read),
    // counting the characters of its text against the budget.
    void skip_element() {
        const size_t depth = stack_.size();
        for (;;) {
            const Tok t = next();
            if (t == Eof) return;
            if (t == End && stack_.size() < depth) return;
        }
    }

    [[noreturn]] void damaged(const QString& why) const {
        throw ReadError(QStringLiteral("časť zošita %1 je poškodená: %2").arg(name_, why));
    }

    // Characters of text read, against the workbook's budget.
    void charge(long long n) {
        if (!chars_) return;
        *chars_ -= n;
        if (*chars_ < 0) throw ReadError(QStringLiteral("zošit obsahuje viac ako %1 znakov textu").arg(CHAR_BUDGET));
    }

private:
    static constexpr size_t BLOCK = 1 << 18;
    static constexpr size_t MAX_TAG = 1 << 20;
    static constexpr size_t MAX_DEPTH = 256;

    struct Attr {
        std::string_view local, raw;
        bool decoded = false;
        std::string value;
    };

    // Reads more of the part behind what is left unread; false at its end.
    bool fill() {
        if (eof_) return false;
        if (pos_ > 0) {
            buf_.erase(0, pos_);
            pos_ = 0;
        }
        const size_t had = buf_.size();
        buf_.resize(had + BLOCK);
        const zip_int64_t n = zip_fread(f_, buf_.data() + had, BLOCK);
        if (n < 0)
            throw ReadError(
                QStringLiteral("časť zošita %1 sa nedá prečítať: %2").arg(name_, zip_reason(zip_file_get_error(f_))));
        buf_.resize(had + static_cast<size_t>(n));
        inflated_ += n;
        if (inflated_ > declared_)
            throw ReadError(QStringLiteral("časť zošita %1 sa rozbaľuje na viac ako %2, koľko uvádza archív")
                                .arg(name_, base::size_text(declared_)));
        if (expansion_) {
            expansion_->left -= n;
            if (expansion_->left < 0)
                throw ReadError(QStringLiteral("časti zošita sa spolu rozbalia na viac ako %1, koľko sa zo zošita číta")
                                    .arg(base::size_text(MAX_WORKBOOK_BYTES)));
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        if (!any_) {
            any_ = true;
            if (buf_.size() >= 2 && ((buf_[0] == '\xFF' && buf_[1] == '\xFE') || (buf_[0] == '\xFE' && buf_[1] == '\xFF')))
                throw ReadError(
                    QStringLiteral("časť zošita %1 je zapísaná v UTF-16, ktoré tento čitateľ nečíta").arg(name_));
            if (buf_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
        }
        return true;
    }
    // At least `end` bytes in the buffer (more read as needed); false at the part's end.
    bool have(size_t end) {
        while (buf_.size() < end) {
            const size_t off = pos_;
            if (!fill()) return false;
            end -= off;  // the buffer moved by what was consumed
        }
        return true;
    }
    bool starts(const char* s) {
        const size_t n = std::strlen(s);
        return have(pos_ + n) && buf_.compare(pos_, n, s) == 0;
    }

    Tok at_eof() {
        if (!stack_.empty())
            damaged(QStringLiteral("končí pred uzavretím prvku <%1>").arg(QString::fromStdString(stack_.back())));
        if (any_ && !root_) damaged(QStringLiteral("neobsahuje žiadny prvok"));
        return Eof;
    }

    // Skips to behind `term` from `from` on, the skipped bytes counted as text.
    void skip_until(const char* term, size_t from) {
        const size_t n = std::strlen(term);
        for (;;) {
            const size_t at = buf_.find(term, from, n);
            if (at != std::string::npos) {
                charge(static_cast<long long>(at - pos_));
                pos_ = at + n;
                return;
            }
            const size_t keep = buf_.size() >= n ? buf_.size() - (n - 1) : pos_;
            const size_t eaten = keep > pos_ ? keep - pos_ : 0;
            charge(static_cast<long long>(eaten));
            pos_ += eaten;
            if (!fill()) damaged(QStringLiteral("končí uprostred komentára alebo inštrukcie"));
            from = pos_;
        }
    }

    // The part of a qualified name after its prefix.
    static std::string_view local_of(std::string_view q) {
        for (size_t i = 0; i < q.size(); ++i)
            if (q[i] == ':') return q.substr(i + 1);
        return q;
    }

    Tok end_element() {
        local_ = local_of(stack_.back());  // the name stays in its slot until a tag takes it
        stack_.pop_back();
        n_attrs_ = 0;
        return End;
    }

    Tok end_tag() {
        size_t gt;
        for (;;) {
            gt = pos_ + 2;
            while (gt < buf_.size() && buf_[gt] != '>') ++gt;
            if (gt < buf_.size()) break;
            if (buf_.size() - pos_ > MAX_TAG) damaged(QStringLiteral("koncová značka je dlhšia ako megabajt"));
            if (!fill()) damaged(QStringLiteral("končí uprostred značky"));
        }
        std::string_view q(buf_.data() + pos_ + 2, gt - pos_ - 2);
        while (!q.empty() && is_ws(q.back())) q.remove_suffix(1);
        if (stack_.empty() || stack_.back() != q)
            damaged(QStringLiteral("koncová značka </%1> neuzatvára žiadny otvorený prvok toho mena")
                        .arg(QString::fromUtf8(q.data(), static_cast<qsizetype>(q.size()))));
        pos_ = gt + 1;
        return end_element();
    }

    // Character classes by byte: white space; a character of a name (any
    // but white space, "/", ">", "=", "<"); one an attribute value must not
    // hold as is ("<") or that needs decoding ("&", TAB, LF, CR).
    enum : unsigned char { WS = 1, NAME = 2, VALUE_LT = 4, VALUE_DECODE = 8 };
    static constexpr std::array<unsigned char, 256> CLASSES = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const bool ws = c == ' ' || c == '\t' || c == '\n' || c == '\r';
            t[static_cast<size_t>(c)] = static_cast<unsigned char>((ws ? WS : 0) | (!ws && c != '/' && c != '>' && c != '=' && c != '<' ? NAME : 0) |
                                                                   (c == '<' ? VALUE_LT : 0) |
                                                                   (c == '&' || c == '\t' || c == '\n' || c == '\r' ? VALUE_DECODE : 0));
        }
        return t;
    }();
    static bool is_ws(char c) { return CLASSES[static_cast<unsigned char>(c)] & WS; }
    static bool name_char(char c) { return CLASSES[static_cast<unsigned char>(c)] & NAME; }

    // A start tag read in one pass over its bytes; when the buffer ends
    // inside it, more is read and the tag is read again from its start.
    Tok start_tag() {
        for (;;) {
            const size_t n = buf_.size();
            const char* d = buf_.data();
            size_t k = pos_ + 1;
            while (k < n && name_char(d[k])) ++k;
            bool whole = k < n, empty = false;
            const size_t name_end = k;
            if (whole && name_end == pos_ + 1) damaged(QStringLiteral("značka nemá meno"));
            n_attrs_ = 0;
            while (whole) {
                while (k < n && is_ws(d[k])) ++k;
                if (k >= n) {
                    whole = false;
                    break;
                }
                const char c = d[k];
                if (c == '>') break;
                if (c == '/') {
                    if (k + 1 >= n) {
                        whole = false;
                        break;
                    }
                    if (d[k + 1] != '>') damaged(QStringLiteral("značka obsahuje zatúlané \"/\""));
                    empty = true;
                    ++k;
                    break;
                }
                if (c == '<') damaged(QStringLiteral("značka nie je uzavretá"));
                const size_t n0 = k;
                while (k < n && name_char(d[k])) ++k;
                if (k == n0) damaged(QStringLiteral("značka obsahuje zatúlaný znak"));
                const std::string_view an(d + n0, k - n0);
                while (k < n && is_ws(d[k])) ++k;
                if (k >= n) {
                    whole = false;
                    break;
                }
                if (d[k] != '=') damaged(QStringLiteral("atribút nemá hodnotu"));
                ++k;
                while (k < n && is_ws(d[k])) ++k;
                if (k >= n) {
                    whole = false;
                    break;
                }
                if (d[k] != '"' && d[k] != '\'') damaged(QStringLiteral("hodnota atribútu nie je v úvodzovkách"));
                const char qc = d[k++];
                const size_t v0 = k;
                unsigned char seen = 0;
                while (k < n && d[k] != qc) seen |= CLASSES[static_cast<unsigned char>(d[k++])];
                if (seen & VALUE_LT) damaged(QStringLiteral("hodnota atribútu obsahuje \"<\""));
                const bool special = (seen & VALUE_DECODE) != 0;
                if (k >= n) {
                    whole = false;
                    break;
                }
                if (n_attrs_ == attrs_.size()) attrs_.emplace_back();
                Attr& at = attrs_[n_attrs_++];
                at.local = local_of(an);
                at.raw = std::string_view(d + v0, k - v0);
                at.decoded = special;
                ++k;
            }
            if (!whole) {
                if (n - pos_ > MAX_TAG) damaged(QStringLiteral("značka je dlhšia ako megabajt"));
                if (!fill()) damaged(QStringLiteral("končí uprostred značky"));
                continue;
            }
            if (root_ && stack_.empty()) damaged(QStringLiteral("za koreňovým prvkom nasleduje druhý"));
            if (stack_.size() >= MAX_DEPTH)
                damaged(QStringLiteral("prvky sú vnorené hlbšie ako %1 úrovní").arg(MAX_DEPTH));
            root_ = true;
            stack_.push(d + pos_ + 1, name_end - pos_ - 1);
            local_ = local_of(stack_.back());
            for (size_t i = 0; i < n_attrs_; ++i)
                if (attrs_[i].decoded) {
                    attrs_[i].value.clear();
                    decode(attrs_[i].raw, attrs_[i].value, true);
                }
            pos_ = k + 1;
            pending_end_ = empty;
            return Start;
        }
    }

    // Entities and line ends of `in` resolved into `out`; attribute values
    // also have their white space made blanks.
    void decode(std::string_view in, std::string& out, bool attribute) const {
        for (size_t i = 0; i < in.size(); ++i) {
            const char c = in[i];
            if (c == '&') {
                const size_t semi = in.find(';', i);
                if (semi == std::string_view::npos || semi - i > 12)
                    damaged(QStringLiteral("odkaz na entitu nie je uzavretý"));
                entity(in.substr(i + 1, semi - i - 1), out);
                i = semi;
            } else if (c == '\r') {
                out += attribute ? ' ' : '\n';
                if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
            } else if (attribute && (c == '\t' || c == '\n')) {
                out += ' ';
            } else {
                out += c;
            }
        }
    }

    void entity(std::string_view e, std::string& out) const {
        if (e == "lt") out += '<';
        else if (e == "gt") out += '>';
        else if (e == "amp") out += '&';
        else if (e == "quot") out += '"';
        else if (e == "apos") out += '\'';
        else if (e.size() >= 2 && e[0] == '#') {
            const bool hex = e[1] == 'x';
            const std::string_view d = e.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            const auto r = std::from_chars(d.data(), d.data() + d.size(), cp, hex ? 16 : 10);
            if (d.empty() || r.ec != std::errc() || r.ptr != d.data() + d.size() || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                damaged(QStringLiteral("odkaz na znak nemenuje žiadny znak"));
            base::append_utf8(out, static_cast<char32_t>(cp));
        } else {
            damaged(QStringLiteral("používa entitu &%1;, ktorú žiadna časť zošita nedeklaruje")
                        .arg(QString::fromUtf8(e.data(), static_cast<qsizetype>(e.size()))));
        }
    }

    // Where a piece of text that ends at the buffer's end may stop: before a
    // character, an entity or a CR that the next bytes complete.
    size_t safe_end(size_t from, size_t stop, bool entities) const {
        if (stop < buf_.size() || eof_) return stop;
        size_t k = stop;
        int back = 0;
        while (k > from && back < 3 && (static_cast<unsigned char>(buf_[k - 1]) & 0xC0) == 0x80) --k, ++back;
        if (k > from) {
            const unsigned char lead = static_cast<unsigned char>(buf_[k - 1]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (need > 1 && stop - (k - 1) < need) stop = k - 1;
        }
        if (entities) {
            const size_t amp = buf_.rfind('&', stop == 0 ? 0 : stop - 1);
            if (amp != std::string::npos && amp >= from && buf_.find(';', amp) >= stop) stop = amp;
        }
        if (stop > from && buf_[stop - 1] == '\r') --stop;
        return stop;
    }

    std::optional<Tok> text() {
        const char* base = buf_.data();
        const void* lt = std::memchr(base + pos_, '<', buf_.size() - pos_);
        const size_t stop = lt ? static_cast<size_t>(static_cast<const char*>(lt) - base) : buf_.size();
        const size_t end = safe_end(pos_, stop, true);
        if (end == pos_) {
            if (!fill() && pos_ >= buf_.size()) return std::nullopt;
            if (eof_ && !lt) {
                // The held-back bytes are the part's last.
                text_.clear();
                decode(std::string_view(buf_.data() + pos_, buf_.size() - pos_), text_, false);
                pos_ = buf_.size();
                return emit_text();
            }
            return std::nullopt;
        }
        text_.clear();
        decode(std::string_view(base + pos_, end - pos_), text_, false);
        pos_ = end;
        return emit_text();
    }

    std::optional<Tok> emit_text() {
        if (stack_.empty()) {
            for (char c : text_)
                if (!is_ws(c)) damaged(QStringLiteral("text stojí mimo koreňového prvku"));
            return std::nullopt;
        }
        if (text_.empty()) return std::nullopt;
        return Text;
    }

    std::optional<Tok> cdata() {
        if (pos_ >= buf_.size() && !fill()) damaged(QStringLiteral("končí uprostred sekcie CDATA"));
        const size_t at = buf_.find("]]>", pos_);
        size_t stop = at == std::string::npos ? (buf_.size() >= 2 ? std::max(pos_, buf_.size() - 2) : pos_) : at;
        if (at == std::string::npos) stop = safe_end(pos_, stop, false);
        if (stop == pos_ && at == std::string::npos) {
            if (!fill()) damaged(QStringLiteral("končí uprostred sekcie CDATA"));
            return std::nullopt;
        }
        text_.clear();
        for (size_t i = pos_; i < stop; ++i) {
            if (buf_[i] == '\r') {
                text_ += '\n';
                if (i + 1 < stop && buf_[i + 1] == '\n') ++i;
            } else {
                text_ += buf_[i];
            }
        }
        pos_ = stop;
        if (at != std::string::npos && pos_ == at) {
            pos_ += 3;
            in_cdata_ = false;
        }
        if (text_.empty()) return std::nullopt;
        return Text;
    }

    zip_file_t* f_ = nullptr;
    QString name_;
    long long* chars_ = nullptr;
    Expansion* expansion_ = nullptr;
    long long declared_ = 0, inflated_ = 0;
    std::string buf_;
    size_t pos_ = 0;
    bool eof_ = false, any_ = false, root_ = false, pending_end_ = false, in_cdata_ = false;
    // The names of the open elements; a closed one's text is kept in its slot
    // (reused, not freed) so that the end tag's name stays readable.
    class Stack {
    public:
        bool empty() const { return n_ == 0; }
        size_t size() const { return n_; }
        const std::string& back() const { return names_[n_ - 1]; }
        void pop_back() { --n_; }
        void push(const char* p, size_t len) {
            if (n_ == names_.size()) names_.emplace_back();
            names_[n_++].assign(p, len);
        }

    private:
        std::vector<std::string> names_;
        size_t n_ = 0;
    };
    Stack stack_;
    std::string_view local_;
    std::vector<Attr> attrs_;
    size_t n_attrs_ = 0;  // of the current start tag
    std::string text_;
};

// UTF-16 units of UTF-8 text (a character beyond the BMP is two).
long long units_of(std::string_view u) {
    long long n = 0;
    for (const char ch : u) {
        const unsigned char c = static_cast<unsigned char>(ch);
        n += (c & 0xC0) != 0x80;
        n += c >= 0xF0;
    }
    return n;
}

// The text of an element gathered from its pieces: at most CELL_TEXT_LIMIT
// characters kept, every character counted and charged to the budget.
struct Gathered {
    QString kept;
    long long units = 0;

    void add(Xml& x, std::string_view u) {
        const long long n = units_of(u);
        units += n;
        x.charge(n);
        const qsizetype room = CELL_TEXT_LIMIT - kept.size();
        if (room <= 0) return;
        if (static_cast<long long>(u.size()) > static_cast<long long>(room) * 3) {
            // No more than `room` characters are kept: their bytes at most.
            size_t cut = static_cast<size_t>(room) * 3;
            while (cut > 0 && (static_cast<unsigned char>(u[cut]) & 0xC0) == 0x80) --cut;
            u = u.substr(0, cut);
        }
        kept += QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
        if (kept.size() > CELL_TEXT_LIMIT) {
            kept.truncate(CELL_TEXT_LIMIT);
            if (kept.back().isHighSurrogate()) kept.chop(1);
        }
    }
    bool cut() const { return units > kept.size(); }
};

zip_int64_t locate(zip_t* z, const QString& name) {
    return zip_name_locate(z, name.toUtf8().constData(), 0);
}

// "xl/worksheets/../x.xml" → "xl/x.xml"; a leading "/" is the package root.
QString resolve(const QString& folder, const QString& target) {
    QString p = target.startsWith(QLatin1Char('/')) ? target.mid(1) : (folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
    QStringList out;
    for (const QString& s : p.split(QLatin1Char('/'))) {
        if (s.isEmpty() || s == QLatin1String(".")) continue;
        if (s == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out << s;
    }
    return out.join(QLatin1Char('/'));
}

QString folder_of(const QString& part) {
    const qsizetype i = part.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : part.left(i);
}

QString rels_of(const QString& part) {
    const qsizetype i = part.lastIndexOf(QLatin1Char('/'));
    return (i < 0 ? QString() : part.left(i + 1)) + QStringLiteral("_rels/") + part.mid(i + 1) + QStringLiteral(".rels");
}

struct Rel {
    QString type, target;
};

std::map<QString, Rel> read_rels(zip_t* z, const QString& rels, const QString& folder, long long* chars,
                                 Expansion* expansion) {
    std::map<QString, Rel> out;
    const zip_int64_t i = locate(z, rels);
    if (i < 0) return out;
    Xml x(z, i, rels, chars, expansion);
    for (Xml::Tok t; (t = x.next()) != Xml::Eof;)
        if (t == Xml::Start && x.is("Relationship")) {
            if (x.attr_text("TargetMode") == QLatin1String("External")) continue;
            out[x.attr_text("Id")] = Rel{x.attr_text("Type"), resolve(folder, x.attr_text("Target"))};
        }
    return out;
}

// Text of an <si> or <is> (its start tag just read): the plain <t> and every
// run's <t>; phonetic runs and properties left out.
Gathered rich_text(Xml& x) {
    Gathered g;
    int t_depth = 0;
    for (;;) {
        const Xml::Tok t = x.next();
        if (t == Xml::Eof) return g;
        if (t == Xml::Start) {
            if (x.is("rPh") || x.is("phoneticPr")) x.skip_element();
            else if (x.is("t")) ++t_depth;
        } else if (t == Xml::End) {
            if (x.is("t")) --t_depth;
            else if (x.is("si") || x.is("is")) return g;
        } else if (t_depth > 0) {
            g.add(x, x.piece());
        }
    }
}

// The shared strings, each charged with its characters and 32 for its
// bookkeeping (a table of millions of one-letter strings is no cheaper to
// hold than their letters); a cut one noted once by its index.
std::vector<QString> read_shared_strings(zip_t* z, const QString& name, long long* chars, Expansion* expansion,
                                         std::vector<std::pair<size_t, long long>>& cut) {
    std::vector<QString> out;
    const zip_int64_t i = locate(z, name);
    if (i < 0) return out;
    Xml x(z, i, name, chars, expansion);
    for (Xml::Tok t; (t = x.next()) != Xml::Eof;)
        if (t == Xml::Start && x.is("si")) {
            x.charge(32);
            Gathered g = rich_text(x);
            if (g.cut()) cut.emplace_back(out.size(), g.units);
            g.kept.replace(QLatin1String("x005F_"), QString());
            out.push_back(std::move(g.kept));
        }
    return out;
}

QString shown(std::string_view v) {
    const QString t = QString::fromUtf8(v.data(), static_cast<qsizetype>(std::min<size_t>(v.size(), 60)));
    return v.size() > 60 ? t + QString::fromUtf8("…") : t;
}

std::string_view trim_ws(std::string_view v) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!v.empty() && ws(v.front())) v.remove_prefix(1);
    while (!v.empty() && ws(v.back())) v.remove_suffix(1);
    return v;
}

// A whole number of the workbook's XML (a format id, a style index), the
// whole attribute; absent is `otherwise`, as the format defines it, and a
// damaged one refuses the workbook.
int whole_attr(Xml& x, const char* attr, int otherwise, const QString& where) {
    const std::optional<std::string_view> a = x.attr(attr);
    if (!a) return otherwise;
    const std::string_view t = trim_ws(*a);
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0)
        throw ReadError(QStringLiteral("%1: %2 %3 je poškodené").arg(where, QString::fromLatin1(attr), shown(*a)));
    return v;
}

struct Styles {
    std::set<int> dates, timedeltas;  // cellXfs indexes
};

Styles read_styles(zip_t* z, const QString& name, long long* chars, Expansion* expansion) {
    Styles out;
    const zip_int64_t i = locate(z, name);
    if (i < 0) return out;
    Xml x(z, i, name, chars, expansion);
    std::map<int, QString> custom;
    bool in_xfs = false;
    int idx = 0;
    for (Xml::Tok t; (t = x.next()) != Xml::Eof;) {
        if (t == Xml::Start && x.is("numFmt")) {
            custom[whole_attr(x, "numFmtId", 0, QStringLiteral("štýly zošita"))] = x.attr_text("formatCode");
        } else if (t == Xml::Start && x.is("cellXfs")) {
            in_xfs = true;
        } else if (t == Xml::End && x.is("cellXfs")) {
            in_xfs = false;
        } else if (t == Xml::Start && in_xfs && x.is("xf")) {
            const int id = whole_attr(x, "numFmtId", 0, QStringLiteral("štýly zošita"));
            QString fmt;
            bool known = true;
            if (auto c = custom.find(id); c != custom.end()) fmt = c->second;
            else if (auto b = builtin_formats().find(id); b != builtin_formats().end()) fmt = b->second;
            else known = false;
            if (known && is_date_format(fmt)) out.dates.insert(idx);
            if (known && is_timedelta_format(fmt)) out.timedeltas.insert(idx);
            ++idx;
        }
    }
    return out;
}

// An ISO 8601 cell ("d") as the text of its date and time.
QString iso_text(const QString& v) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6})\d*)?)?)?Z?$)"));
    const QRegularExpressionMatch m = re.match(v.trimmed());
    if (!m.hasMatch()) throw ReadError(QStringLiteral("dátumová bunka %1 sa nedá prečítať").arg(v));
    QString out = QStringLiteral("%1-%2-%3").arg(m.captured(1), m.captured(2), m.captured(3));
    if (m.capturedLength(4)) {
        const long long us = m.capturedLength(7) ? m.captured(7).leftJustified(6, QLatin1Char('0')).toLongLong() : 0;
        out += QLatin1Char(' ') + time_text(m.captured(4).toLongLong(), m.captured(5).toLongLong(),
                                            m.capturedLength(6) ? m.captured(6).toLongLong() : 0, us);
    }
    return out;
}

// "AB12" → column 28, row 12 (1-based); refused beyond XFD1048576.
bool parse_ref(std::string_view r, long long& col, long long& row) {
    col = 0;
    row = 0;
    size_t i = 0;
    while (i < r.size() && ((r[i] >= 'A' && r[i] <= 'Z') || (r[i] >= 'a' && r[i] <= 'z'))) {
        col = col * 26 + ((r[i] & ~0x20) - 'A' + 1);
        if (col > MAX_COL) return false;
        ++i;
    }
    while (i < r.size() && r[i] == '$') ++i;
    const size_t digits = i;
    while (i < r.size() && r[i] >= '0' && r[i] <= '9') {
        row = row * 10 + (r[i] - '0');
        if (row > MAX_ROW) return false;
        ++i;
    }
    return i == r.size() && col >= 1 && i > digits && row >= 1;
}

template <class Where>
Cell number_cell(std::string_view raw, const Where& where) {
    const std::string_view v = trim_ws(raw);
    if (v.find_first_of(".eE") != std::string_view::npos) {
        if (const std::optional<double> f = base::py::parse_float(v)) return Cell(*f);
        throw ReadError(QStringLiteral("bunka %1 neobsahuje číslo: %2").arg(where(), shown(raw)));
    }
    std::string_view d = v;
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    // A plain integer of up to 18 digits directly; any other through the exact reader.
    const bool neg = !d.empty() && d.front() == '-';
    const std::string_view body = neg ? d.substr(1) : d;
    if (!body.empty() && body.size() <= 18 && std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long n = 0;
        for (char c : body) n = n * 10 + (c - '0');
        return Cell(neg ? -n : n);
    }
    try {
        return Cell::integer(QString::fromUtf8(d.data(), static_cast<qsizetype>(d.size())));
    } catch (const base::ValueError&) {
        throw ReadError(QStringLiteral("bunka %1 neobsahuje číslo: %2").arg(where(), shown(raw)));
    }
}

struct Context {
    const std::vector<QString>* strings = nullptr;
    const Styles* styles = nullptr;
    bool epoch1904 = false;
    long long* cells = nullptr;  // budget left
    long long* chars = nullptr;  // budget left
    Expansion* expansion = nullptr;
};

QString place(long long col, long long row) { return _col_letter(col - 1) + QString::number(row); }

// The notes of cut cells of one sheet: the first twenty by place, then how
// many more there are.
class Notes {
public:
    explicit Notes(QStringList& out) : out_(out) {}
    ~Notes() {
        if (more_ > 0) out_ << QStringLiteral("ďalších %1 buniek je skrátených rovnako").arg(more_);
    }
    Notes(const Notes&) = delete;
    Notes& operator=(const Notes&) = delete;
    void cut(const QString& sheet, const QString& where, long long units) {
        if (shown_ >= 20) {
            ++more_;
            return;
        }
        ++shown_;
        out_ << QStringLiteral("hárok %1, bunka %2 má %3 znakov; číta sa len prvých %4")
                    .arg(sheet, where)
                    .arg(units)
                    .arg(CELL_TEXT_LIMIT);
    }

private:
    QStringList& out_;
    int shown_ = 0;
    long long more_ = 0;
};

Grid read_sheet(zip_t* z, zip_int64_t index, const QString& name, const QString& title, const Context& ctx,
                Sheet& sheet) {
    QStringList& notes = sheet.notes;
    Xml x(z, index, name, ctx.chars, ctx.expansion);
    Grid grid;
    // The cells without one value of the row being read (their columns and
    // what they hold), kept with the row; how many are beyond the record's
    // bound.
    std::vector<std::pair<long long, QString>> cur_formulas;
    long long formulas_more = 0;
    // The row being read: its number and its cells by column.
    long long row_no = 0, col_counter = 0;
    bool open = false;
    Row cur;  // its cells by column, as long as its last value
    const Cell empty_cell{QString()};
    auto spend = [&](long long n) {
        *ctx.cells -= n;
        if (*ctx.cells < 0) throw ReadError(QStringLiteral("zošit obsahuje viac ako %1 buniek").arg(CELL_BUDGET));
    };
    // A later value of a cell replaces an earlier one.
    auto put_cell = [&](long long col, Cell v) {
        const size_t c = static_cast<size_t>(col - 1);
        if (c < cur.size()) {
            cur[c] = std::move(v);
            return;
        }
        spend(static_cast<long long>(c + 1 - cur.size()));
        cur.resize(c, empty_cell);
        cur.push_back(std::move(v));
    };
    // Rows that go back or repeat a number are dropped; missing rows are
    // empty rows.
    auto close_row = [&]() {
        if (!open) return;
        open = false;
        if (row_no <= static_cast<long long>(grid.size())) {
            cur.clear();
            cur_formulas.clear();
            return;
        }
        for (auto& [c, why] : cur_formulas) {
            if (sheet.cells_without_value.size() < MAX_FORMULAS_NOTED)
                sheet.cells_without_value.push_back({{row_no - 1, c - 1}, std::move(why)});
            else
                ++formulas_more;
        }
        cur_formulas.clear();
        spend(row_no - static_cast<long long>(grid.size()));
        while (static_cast<long long>(grid.size()) < row_no - 1) grid.emplace_back();
        const size_t width = cur.size();
        grid.push_back(std::move(cur));
        cur = Row();
        cur.reserve(width);
    };
    Notes cut_notes(notes);
    auto cut_note = [&](long long col, long long row, long long units) { cut_notes.cut(title, place(col, row), units); };
    bool in_data = false;
    std::vector<Zlucenie> zlucene;
    for (Xml::Tok t; (t = x.next()) != Xml::Eof;) {
        if (t == Xml::End) {
            if (x.is("sheetData")) {
                close_row();
                in_data = false;
            } else if (in_data && x.is("row")) {
                close_row();
            }
            continue;
        }
        if (t != Xml::Start) continue;
        if (x.is("sheetData")) {
            in_data = true;
            continue;
        }
        if (!in_data) {
            // A cell merged down over the rows below it ("A2:A5"): its value stands for each of them.
            if (x.is("mergeCell"))
                if (const std::optional<std::string_view> ref = x.attr("ref")) {
                    const size_t dvojbodka = ref->find(':');
                    long long c0 = 0, r0 = 0, c1 = 0, r1 = 0;
                    if (dvojbodka != std::string_view::npos && parse_ref(ref->substr(0, dvojbodka), c0, r0) &&
                        parse_ref(ref->substr(dvojbodka + 1), c1, r1))
                        zlucene.push_back({r0 - 1, c0 - 1, r1 - 1, c1 - 1});
                }
            continue;
        }
        if (x.is("row")) {
            close_row();
            if (const std::optional<std::string_view> r = x.attr("r"); r && !r->empty()) {
                long long n = 0;
                const auto res = std::from_chars(r->data(), r->data() + r->size(), n);
                if (res.ec != std::errc() || res.ptr != r->data() + r->size() || n < 1 || n > MAX_ROW)
                    throw ReadError(QStringLiteral("hárok %1: číslo riadku %2 je mimo rozsahu").arg(name, shown(*r)));
                row_no = n;
            } else {
                ++row_no;
            }
            if (row_no > MAX_ROW)
                throw ReadError(QStringLiteral("hárok %1 má viac riadkov, ako pojme hárok zošita").arg(name));
            col_counter = 0;
            open = true;
            continue;
        }
        if (!x.is("c")) continue;
        if (!open) {
            ++row_no;
            if (row_no > MAX_ROW)
                throw ReadError(QStringLiteral("hárok %1 má viac riadkov, ako pojme hárok zošita").arg(name));
            col_counter = 0;
            open = true;
        }
        // The cell's kind: n number, s shared string, b truth value, d date,
        // i inline string; "str", "e" and any other keep their text (t).
        const char type = [&] {
            const std::string_view t = x.attr("t").value_or("n");
            if (t == std::string_view("n")) return 'n';
            if (t == std::string_view("s")) return 's';
            if (t == std::string_view("b")) return 'b';
            if (t == std::string_view("d")) return 'd';
            if (t == std::string_view("inlineStr")) return 'i';
            return 't';
        }();
        const std::optional<std::string_view> ref = x.attr("r");
        long long col = 0, rr = 0;
        if (ref && !ref->empty()) {
            if (!parse_ref(*ref, col, rr))
                throw ReadError(QStringLiteral("hárok %1: odkaz na bunku %2 je poškodený alebo leží za XFD1048576")
                                    .arg(name, shown(*ref)));
            col_counter = col;
        } else {
            col = ++col_counter;
            if (col > MAX_COL)
                throw ReadError(QStringLiteral("hárok %1 má viac stĺpcov, ako pojme hárok zošita").arg(name));
        }
        // The reference outlives the tag's buffer (the cell's content is read first).
        const std::string ref_text = ref ? std::string(*ref) : std::string();
        auto where = [&]() { return !ref_text.empty() ? shown(ref_text) : QString::number(col); };
        const int style = whole_attr(x, "s", 0, QStringLiteral("hárok %1: štýl bunky %2").arg(title, where()));
        // The cell's content: its <v>, its inline text; a formula's text is
        // skipped. A cell of several <v> (a damaged file) states none of them.
        std::optional<std::string> v;
        std::vector<std::string> more_v;  // the second to fourth
        long long values_more = 0;
        std::optional<Gathered> inline_text;
        long long v_units = 0;
        bool formula = false;
        for (;;) {
            const Xml::Tok u = x.next();
            if (u == Xml::Eof) break;
            if (u == Xml::End && x.is("c")) break;
            if (u != Xml::Start) continue;
            if (x.is("v")) {
                if (const std::optional<std::string_view> t = x.simple_text()) {
                    const long long n = units_of(*t);
                    x.charge(n);
                    v_units += n;
                    const std::string_view kept = t->substr(0, static_cast<size_t>(CELL_TEXT_LIMIT) * 3);
                    if (!v) v = std::string(kept);
                    else if (++values_more <= 3)
                        more_v.emplace_back(kept);
                    continue;
                }
                std::string got;
                for (Xml::Tok w; (w = x.next()) != Xml::Eof && w != Xml::End;) {
                    if (w == Xml::Start) {
                        x.skip_element();
                        continue;
                    }
                    const std::string_view piece = x.piece();
                    const long long n = units_of(piece);
                    x.charge(n);
                    v_units += n;
                    if (got.size() < static_cast<size_t>(CELL_TEXT_LIMIT) * 3) got.append(piece.substr(0, static_cast<size_t>(CELL_TEXT_LIMIT) * 3 - got.size()));
                }
                if (!v) v = std::move(got);
                else if (++values_more <= 3)
                    more_v.push_back(std::move(got));
            } else if (x.is("is")) {
                inline_text = rich_text(x);
            } else {
                formula |= x.is("f");
                x.skip_element();  // <f> and anything else
            }
        }
        // A cell of several values, and a formula whose value the file does
        // not hold (saved by a program that does not compute): an empty cell
        // whose place is kept.
        const bool several = values_more > 0;
        if (several) {
            QStringList all{shown(*v)};
            for (const std::string& m : more_v) all << shown(m);
            if (values_more > 3) all << QString::fromUtf8("…");
            cur_formulas.emplace_back(
                col, QString::fromUtf8("bunka má viac hodnôt: '%1'").arg(all.join(QStringLiteral("', '"))));
            v.reset();
        }
        if (formula && type != 'i' && !several && (!v || (v->empty() && type != 't')))
            cur_formulas.emplace_back(col, QString::fromUtf8("vzorec bez uloženej hodnoty"));
        std::optional<Cell> value;
        if (type == 'i') {
            if (inline_text) {
                if (inline_text->cut()) cut_note(col, row_no, inline_text->units);
                value = Cell(std::move(inline_text->kept));
            }
        } else if (v && !v->empty()) {
            if (type == 'n') {
                Cell c = number_cell(*v, where);
                if (ctx.styles->dates.count(style)) {
                    const double f = c.kind == Cell::Kind::Float ? c.f : (c.is_big_int() ? c.f : static_cast<double>(c.i));
                    const std::optional<QString> tx = excel_date(f, ctx.epoch1904, ctx.styles->timedeltas.count(style) > 0);
                    c = Cell(tx ? *tx : QStringLiteral("#VALUE!"));
                }
                value = std::move(c);
            } else if (type == 's') {
                const std::string_view k = trim_ws(*v);
                long long idx = -1;
                const auto res = std::from_chars(k.data(), k.data() + k.size(), idx);
                if (res.ec != std::errc() || res.ptr != k.data() + k.size() || idx < 0 || idx >= static_cast<long long>(ctx.strings->size()))
                    throw ReadError(QStringLiteral("hárok %1: bunka %2 odkazuje na zdieľaný text %3, ktorý zošit nemá")
                                        .arg(name, where(), shown(*v)));
                const QString& text = (*ctx.strings)[static_cast<size_t>(idx)];
                x.charge(text.size());  // the cell's text is read once more by whatever reads the cell
                value = Cell(text);
            } else if (type == 'b') {
                const std::string_view k = trim_ws(*v);
                long long b = 0;
                const auto res = std::from_chars(k.data(), k.data() + k.size(), b);
                if (res.ec != std::errc() || res.ptr != k.data() + k.size())
                    throw ReadError(QStringLiteral("hárok %1: bunka %2 neobsahuje logickú hodnotu: %3")
                                        .arg(name, where(), shown(*v)));
                value = Cell(b != 0);
            } else if (type == 'd') {
                value = Cell(iso_text(QString::fromUtf8(v->data(), static_cast<qsizetype>(v->size()))));
            } else {
                // "str", "e" and any other kind keep their text
                QString tx = QString::fromUtf8(v->data(), static_cast<qsizetype>(v->size()));
                if (tx.size() > CELL_TEXT_LIMIT) tx.truncate(CELL_TEXT_LIMIT);
                if (v_units > CELL_TEXT_LIMIT) cut_note(col, row_no, v_units);
                value = Cell(std::move(tx));
            }
        }
        if (value) put_cell(col, std::move(*value));
    }
    close_row();
    if (formulas_more > 0)
        notes << QString::fromUtf8(
                     "hárok %1: ďalších %2 buniek so vzorcom bez uloženej hodnoty sa číta ako prázdne bez označenia")
                     .arg(title)
                     .arg(formulas_more);
    std::sort(sheet.cells_without_value.begin(), sheet.cells_without_value.end());
    vypln_zlucene(grid, zlucene, spend);
    return grid;
}

}  // namespace

std::vector<Sheet> read_xlsx(const QString& path) {
    check_bill_file(path);
    int err = 0;
    Zip zip;
    zip.z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip.z)
        throw ReadError(QStringLiteral("%1 nie je zošit xlsx: %2").arg(QFileInfo(path).fileName(), zip_reason(err)));
    zip_t* z = zip.z;
    // The workbook part named by the package relations.
    QString workbook = QStringLiteral("xl/workbook.xml");
    long long chars = CHAR_BUDGET, cells = CELL_BUDGET;
    Expansion expansion;
    for (const auto& [id, rel] : read_rels(z, QStringLiteral("_rels/.rels"), QString(), &chars, &expansion))
        if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
            workbook = rel.target;
            break;
        }
    const zip_int64_t wi = locate(z, workbook);
    if (wi < 0) throw ReadError(QStringLiteral("%1 nemá časť so zošitom").arg(QFileInfo(path).fileName()));
    const std::map<QString, Rel> rels = read_rels(z, rels_of(workbook), folder_of(workbook), &chars, &expansion);
    struct Entry {
        QString name, rid;
        bool hidden = false;
    };
    std::vector<Entry> sheets;
    bool epoch1904 = false;
    {
        Xml x(z, wi, workbook, &chars, &expansion);
        for (Xml::Tok t; (t = x.next()) != Xml::Eof;) {
            if (t != Xml::Start) continue;
            if (x.is("workbookPr")) {
                const QString d = x.attr_text("date1904");
                epoch1904 = d == QLatin1String("1") || d.toLower() == QLatin1String("true");
            } else if (x.is("sheet")) {
                const QString state = x.attr_text("state");
                sheets.push_back(Entry{x.attr_text("name"), x.attr_text("id"),
                                       state == QLatin1String("hidden") || state == QLatin1String("veryHidden")});
            }
        }
    }
    QString ss_name = resolve(folder_of(workbook), QStringLiteral("sharedStrings.xml"));
    QString st_name = resolve(folder_of(workbook), QStringLiteral("styles.xml"));
    for (const auto& [id, rel] : rels) {
        if (rel.type.endsWith(QLatin1String("/sharedStrings"))) ss_name = rel.target;
        if (rel.type.endsWith(QLatin1String("/styles"))) st_name = rel.target;
    }
    std::vector<std::pair<size_t, long long>> cut;
    const std::vector<QString> strings = read_shared_strings(z, ss_name, &chars, &expansion, cut);
    const Styles styles = read_styles(z, st_name, &chars, &expansion);
    const Context ctx{&strings, &styles, epoch1904, &cells, &chars, &expansion};
    std::vector<Sheet> out;
    for (const Entry& e : sheets) {
        const auto r = rels.find(e.rid);
        if (r == rels.end()) continue;
        if (r->second.type.contains(QLatin1String("chartsheet"))) continue;
        const zip_int64_t si = locate(z, r->second.target);
        if (si < 0) continue;
        Sheet s{{}, e.name};
        s.hidden = e.hidden;
        s.rows = read_sheet(z, si, r->second.target, e.name, ctx, s);
        out.push_back(std::move(s));
    }
    // A shared string that was cut is noted on the sheets that name it.
    if (!cut.empty()) {
        std::unordered_map<const QChar*, long long> dlhe;
        for (const auto& [k, units] : cut) dlhe.emplace(strings[k].constData(), units);
        for (Sheet& s : out) {
            Notes n(s.notes);
            for (size_t ri = 0; ri < s.rows.size(); ++ri)
                for (size_t ci = 0; ci < s.rows[ri].size(); ++ci) {
                    const Cell& c = s.rows[ri][ci];
                    if (c.kind != Cell::Kind::Str || c.s.size() != CELL_TEXT_LIMIT) continue;
                    if (const auto it = dlhe.find(c.s.constData()); it != dlhe.end())
                        n.cut(s.title, place(static_cast<long long>(ci) + 1, static_cast<long long>(ri) + 1), it->second);
                }
        }
    }
    return out;
}

}  // namespace order::kusovnik_parser::parser
