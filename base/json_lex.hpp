#pragma once
// The lexical building blocks of JSON text in memory, shared by the readers
// that walk such text themselves (the fast reader that builds values, and
// scanners that pass over what they do not need): white space, strings with
// their escapes, surrogate pairs and strict UTF-8, numbers and whether they
// are integers, the literals, and the refusal that names the byte it stopped
// at. Each checks what the general parser checks, so a text one reader
// refuses the others refuse too.
//
// A reader derives from Kurzor and walks the grammar itself; the hot code
// is inline here, the refusal is out of line.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/encoding.hpp"

namespace base::json_lex {

// Where the characters of a string go when it is only checked.
struct Zahod {
    void append(const char*, std::size_t) {}
    void operator+=(char) {}
};

// A number text the cursor passed over.
struct Cislo {
    std::size_t od = 0;     // the byte it starts at
    bool cele = true;       // neither fraction nor exponent
    bool exponent = false;  // it has an exponent
};

class Kurzor {
public:
    // A refusal reads "<predpona> at byte N: expected <what>"; `viac` is
    // what is expected where the text ends too early.
    Kurzor(std::string_view text, const char* predpona, const char* viac)
        : t_(text), predpona_(predpona), viac_(viac) {}

    // The byte the cursor stands at.
    std::size_t pozicia() const { return i_; }

    // Throws base::JsonError at the current byte.
    [[noreturn]] void chyba(const char* co) const;

    void medzery() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++i_;
        }
    }

    // The current character; the end of the text is refused.
    char znak() const {
        if (i_ >= t_.size()) chyba(viac_);
        return t_[i_];
    }

    // A literal (true, false, null) that must stand here.
    void slovo(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) chyba("a value");
        i_ += w.size();
    }

    static bool je_cislica(char c) { return c >= '0' && c <= '9'; }
    static bool je_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    unsigned hex4() {
        if (i_ + 4 > t_.size()) chyba("four hex digits");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            if (!je_hex(c)) chyba("a hex digit");
            v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return v;
    }

    // The string whose opening quote stands here, up to and with its
    // closing quote; its characters go to `out` (a std::string, or Zahod).
    // No raw control characters, known escapes, paired surrogates,
    // well-formed UTF-8, as the general parser checks.
    template <class Ciel>
    void retazec(Ciel& out) {
        ++i_;
        for (;;) {
            // A run of plain characters is taken at once.
            std::size_t j = i_;
            while (j < t_.size()) {
                const auto c = static_cast<unsigned char>(t_[j]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++j;
            }
            out.append(t_.data() + i_, j - i_);
            i_ = j;
            if (i_ >= t_.size()) chyba("the end of a string");
            const auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return;
            }
            if (c < 0x20) chyba("no control character in a string");
            if (c == '\\') {
                ++i_;
                const char e = znak();
                ++i_;
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned u = hex4();
                    if (u >= 0xDC00 && u <= 0xDFFF) chyba("no lone low surrogate");
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        if (i_ + 2 > t_.size() || t_[i_] != '\\' || t_[i_ + 1] != 'u') chyba("a low surrogate");
                        i_ += 2;
                        const unsigned lo = hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) chyba("a low surrogate");
                        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    utf8(out, u);
                    break;
                }
                default: chyba("a known escape");
                }
                continue;
            }
            // A UTF-8 sequence: the lead byte, the allowed range of the
            // second byte, then continuation bytes.
            int dalsie = 0;
            unsigned char lo = 0x80, hi = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) dalsie = 1;
            else if (c == 0xE0) dalsie = 2, lo = 0xA0;
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) dalsie = 2;
            else if (c == 0xED) dalsie = 2, hi = 0x9F;
            else if (c == 0xF0) dalsie = 3, lo = 0x90;
            else if (c >= 0xF1 && c <= 0xF3) dalsie = 3;
            else if (c == 0xF4) dalsie = 3, hi = 0x8F;
            else chyba("valid UTF-8");
            const std::size_t od = i_++;
            for (int k = 0; k < dalsie; ++k, lo = 0x80, hi = 0xBF) {
                if (i_ >= t_.size()) chyba("valid UTF-8");
                const auto b = static_cast<unsigned char>(t_[i_++]);
                if (b < lo || b > hi) chyba("valid UTF-8");
            }
            out.append(t_.data() + od, i_ - od);
        }
    }

    // The number text that starts here (at '-' or a digit), checked against
    // the grammar; what its value is the reader decides. Kept inline in the
    // reader's own number code: numbers are the bulk of large documents.
    [[gnu::always_inline]] Cislo cislo() {
        Cislo n;
        n.od = i_;
        if (t_[i_] == '-') ++i_;
        if (znak() == '0') {
            ++i_;
        } else if (je_cislica(znak())) {
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        } else {
            chyba("a digit");
        }
        if (i_ < t_.size() && t_[i_] == '.') {
            n.cele = false;
            ++i_;
            if (!je_cislica(znak())) chyba("a digit");
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            n.cele = false;
            n.exponent = true;
            ++i_;
            if (znak() == '+' || znak() == '-') ++i_;
            if (!je_cislica(znak())) chyba("a digit");
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        }
        return n;
    }

    // Whether the decimal exponent of a number text (one cislo() passed
    // over) is positive, i.e. whether a value out of a double's range is too
    // large rather than too small: the digits before the point (leading
    // zeros left out), less the zeros after the point before the first other
    // digit, plus the exponent.
    static bool kladny_exponent(std::string_view n) {
        long long cifry = 0;
        std::size_t k = n[0] == '-' ? 1 : 0;
        while (k < n.size() && n[k] == '0') ++k;
        bool nenulove = false;
        while (k < n.size() && je_cislica(n[k])) ++k, ++cifry, nenulove = true;
        long long nuly = 0;
        if (k < n.size() && n[k] == '.') {
            ++k;
            while (k < n.size() && je_cislica(n[k])) {
                if (!nenulove && n[k] == '0') ++nuly;
                else nenulove = true;
                ++k;
            }
        }
        long long exp = 0;
        if (k < n.size() && (n[k] == 'e' || n[k] == 'E')) {
            ++k;
            const bool minus = n[k] == '-';
            if (n[k] == '+' || n[k] == '-') ++k;
            for (; k < n.size(); ++k) exp = std::min<long long>(exp * 10 + (n[k] - '0'), 1000000000LL);
            if (minus) exp = -exp;
        }
        return cifry - nuly + exp > 0;
    }

protected:
    std::string_view t_;
    std::size_t i_ = 0;

private:
    static void utf8(Zahod&, unsigned) {}

    static void utf8(std::string& out, unsigned cp) { append_utf8(out, cp); }

    const char* predpona_;
    const char* viac_;
};

}  // namespace base::json_lex
