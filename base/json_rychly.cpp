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
#include "base/json_lex.hpp"

namespace base {

namespace {

// Deeper documents than this go to the general parser, which needs no
// stack per level.
constexpr int MAX_HLBKA = 400;

struct PrilisHlboko {};

class Citac : private json_lex::Kurzor {
public:
    explicit Citac(std::string_view t) : Kurzor(t, "syntax error", "more input") {}

    Json dokument() {
        medzery();
        Json v = hodnota(0);
        medzery();
        if (i_ != t_.size()) chyba("end of input");
        return v;
    }

private:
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

    // A number as the general parser keeps it: without fraction and
    // exponent a non-negative one is unsigned and a negative one signed
    // while it fits 64 bits; anything else is a double, which must be
    // finite.
    Json cislo() {
        const json_lex::Cislo n = Kurzor::cislo();
        const std::size_t od = n.od;
        const char* b = t_.data() + od;
        const char* e = t_.data() + i_;
        if (n.cele) {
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
