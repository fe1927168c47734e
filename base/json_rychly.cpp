// parse_json_rychlo: a JSON reader over the text in memory that builds the
// same values as parse_json, without the character-by-character input layer
// and token buffer of the general parser, which dominate when a large
// document is read.

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace base {

namespace {

// Deeper documents than this go to the general parser, which needs no
// stack per level.
constexpr int MAX_HLBKA = 400;

struct PrilisHlboko {};

class Citac {
public:
    explicit Citac(std::string_view t) : t_(t) {}

    Json dokument() {
        medzery();
        Json v = hodnota(0);
        medzery();
        if (i_ != t_.size()) chyba("end of input");
        return v;
    }

private:
    [[noreturn]] void chyba(const char* co) const {
        throw JsonError("syntax error at byte " + std::to_string(i_) + ": expected " + co);
    }

    void medzery() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++i_;
        }
    }

    char znak() const {
        if (i_ >= t_.size()) chyba("more input");
        return t_[i_];
    }

    Json hodnota(int hlbka) {
        const char c = znak();
        switch (c) {
        case '{': return objekt(hlbka + 1);
        case '[': return pole(hlbka + 1);
        case '"': {
            std::string s;
            retazec(s);
            return Json(std::move(s));
        }
        case 't': slovo("true"); return Json(true);
        case 'f': slovo("false"); return Json(false);
        case 'n': slovo("null"); return Json();
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return cislo();
            chyba("a value");
        }
    }

    void slovo(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) chyba("a value");
        i_ += w.size();
    }

    Json objekt(int hlbka) {
        if (hlbka > MAX_HLBKA) throw PrilisHlboko{};
        ++i_;
        Json obj = Json::object();
        medzery();
        if (znak() == '}') {
            ++i_;
            return obj;
        }
        // The members wait on a stack shared by all levels and go to the
        // object at once: its member pairs have a const key, so a growing
        // object would copy (not move) every member it already holds.
        const std::size_t od = zasobnik_.size();
        for (;;) {
            medzery();
            if (znak() != '"') chyba("a member name");
            std::string kluc;
            retazec(kluc);
            medzery();
            if (znak() != ':') chyba("':'");
            ++i_;
            medzery();
            Json v = hodnota(hlbka);
            zasobnik_.emplace_back(std::move(kluc), std::move(v));
            medzery();
            const char c = znak();
            ++i_;
            if (c == '}') break;
            if (c != ',') chyba("',' or '}'");
        }
        auto& clenovia = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
        clenovia.reserve(zasobnik_.size() - od);
        for (std::size_t k = od; k < zasobnik_.size(); ++k)
            clenovia.emplace_back(std::move(zasobnik_[k].first), std::move(zasobnik_[k].second));
        zasobnik_.resize(od);
        zluc_opakovane(clenovia);
        return obj;
    }

    Json pole(int hlbka) {
        if (hlbka > MAX_HLBKA) throw PrilisHlboko{};
        ++i_;
        Json arr = Json::array();
        auto& prvky = arr.get_ref<Json::array_t&>();
        medzery();
        if (znak() == ']') {
            ++i_;
            return arr;
        }
        for (;;) {
            medzery();
            prvky.push_back(hodnota(hlbka));
            medzery();
            const char c = znak();
            ++i_;
            if (c == ']') return arr;
            if (c != ',') chyba("',' or ']'");
        }
    }

    // A repeated key keeps its first place and takes its last value, as
    // Python's dict (and parse_json) has it.
    static void zluc_opakovane(Json::object_t::Container& clenovia) {
        const std::size_t n = clenovia.size();
        if (n < 2) return;
        bool opakovany = false;
        if (n <= 8) {
            for (std::size_t i = 1; i < n && !opakovany; ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (clenovia[i].first == clenovia[j].first) {
                        opakovany = true;
                        break;
                    }
        } else {
            std::unordered_set<std::string_view> videne;
            videne.reserve(n);
            for (const auto& kv : clenovia)
                if (!videne.insert(kv.first).second) {
                    opakovany = true;
                    break;
                }
        }
        if (!opakovany) return;
        Json::object_t::Container zlucene;
        std::unordered_map<std::string, std::size_t> kde;
        for (auto& kv : clenovia) {
            auto [it, novy] = kde.emplace(kv.first, zlucene.size());
            if (novy) zlucene.emplace_back(kv.first, std::move(kv.second));
            else zlucene[it->second].second = std::move(kv.second);
        }
        clenovia.swap(zlucene);
    }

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

    static void utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One string into `out`: no raw control characters, known escapes,
    // paired surrogates, well-formed UTF-8 (as the general parser checks).
    void retazec(std::string& out) {
        ++i_;
        for (;;) {
            // A run of plain characters is copied at once.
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

    static bool je_cislica(char c) { return c >= '0' && c <= '9'; }

    // A number as the general parser keeps it: without fraction and
    // exponent a non-negative one is unsigned and a negative one signed
    // while it fits 64 bits; anything else is a double, which must be
    // finite.
    Json cislo() {
        const std::size_t od = i_;
        if (t_[i_] == '-') ++i_;
        if (znak() == '0') {
            ++i_;
        } else if (je_cislica(znak())) {
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        } else {
            chyba("a digit");
        }
        bool cele = true;
        if (i_ < t_.size() && t_[i_] == '.') {
            cele = false;
            ++i_;
            if (!je_cislica(znak())) chyba("a digit");
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            cele = false;
            ++i_;
            if (znak() == '+' || znak() == '-') ++i_;
            if (!je_cislica(znak())) chyba("a digit");
            while (i_ < t_.size() && je_cislica(t_[i_])) ++i_;
        }
        const char* b = t_.data() + od;
        const char* e = t_.data() + i_;
        if (cele) {
            if (*b == '-') {
                Json::number_integer_t v = 0;
                if (std::from_chars(b, e, v).ec == std::errc()) return Json(v);
            } else {
                Json::number_unsigned_t v = 0;
                if (std::from_chars(b, e, v).ec == std::errc()) return Json(v);
            }
        }
        double d = 0;
        const auto r = std::from_chars(b, e, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Out of range is too large (refused) or too small, which is
            // zero with its sign, as strtod gives it.
            if (kladny_exponent(std::string_view(b, static_cast<std::size_t>(e - b)))) {
                i_ = od;
                chyba("a number that fits a double");
            }
            d = *b == '-' ? -0.0 : 0.0;
        }
        return Json(d);
    }

    // Whether the decimal exponent of a number text is positive: the digits
    // before the point (leading zeros left out), less the zeros after the
    // point before the first other digit, plus the exponent.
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

    std::string_view t_;
    std::size_t i_ = 0;
    std::vector<std::pair<std::string, Json>> zasobnik_;
};

}  // namespace

Json parse_json_rychlo(std::string_view text, bool refuse_bom) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xef &&
        static_cast<unsigned char>(text[1]) == 0xbb && static_cast<unsigned char>(text[2]) == 0xbf) {
        if (refuse_bom) throw JsonError("Unexpected UTF-8 BOM (decode using utf-8-sig)");
        text.remove_prefix(3);
    }
    try {
        return Citac(text).dokument();
    } catch (const PrilisHlboko&) {
        return parse_json(text, false);
    }
}

}  // namespace base
