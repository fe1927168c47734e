// parse_json_rychlo against parse_json: the same values, of the same types,
// from the same texts, and the same texts refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "base/json.hpp"

namespace {

using base::Json;

// Equal values of equal types all the way down (Json's own == takes the
// integer 5 and the unsigned 5, or 1 and 1.0, as equal), members in order.
::testing::AssertionResult rovnake(const Json& a, const Json& b, const std::string& kde = "$") {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << kde << ": " << a.dump() << " vs " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << kde << ": sizes";
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key()) return ::testing::AssertionFailure() << kde << ": key " << i.key() << " vs " << j.key();
            if (auto r = rovnake(i.value(), j.value(), kde + "." + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << kde << ": sizes";
        for (std::size_t k = 0; k < a.size(); ++k)
            if (auto r = rovnake(a[k], b[k], kde + "[" + std::to_string(k) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << kde << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << kde << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonRychlo, ReadsWhatTheGeneralParserReads) {
    const std::string hlboke = std::string(1000, '[') + "1" + std::string(1000, ']');
    const std::string texty[] = {
        R"({"z": 1, "a": [true, false, null], "": {}, "e": []})",
        "0", "-0", "1.0", "1e2", "-1E-2", "0.5e+1", "-1e-400", "1e-400", "4.9e-324", "2.5e-320",
        "1.7976931348623157e308", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
        "-9223372036854775809", "9223372036854775808", "123456789012345678901234567890.5",
        "0.1000000000000000055511151231257827021181583404541015625",
        R"("\" \\ \/ \b \f \n \r \t \u0000 \u00e9 \u20ac \ud83d\ude00 \uD834\uDD1E")",
        "\"Čelo ß € \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf\"",
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k5":[true],"k9":{"x":null,"x":1}})",
        " \t\r\n[ 1 ,\n2\t]\r\n ",
        hlboke,
        "\xef\xbb\xbf[1]",
    };
    for (const std::string& t : texty) {
        SCOPED_TRACE(t.substr(0, 80));
        EXPECT_TRUE(rovnake(base::parse_json_rychlo(t, false), base::parse_json(t, false)));
    }
    EXPECT_THROW(base::parse_json_rychlo("\xef\xbb\xbf[1]"), base::JsonError);
}

TEST(JsonRychlo, RefusesWhatTheGeneralParserRefuses) {
    const char* zle[] = {
        "", " ", "[", "]", "{", "[1,]", R"({"a": 1,})", "[1 2]", R"({"a" 1})", R"({a: 1})", "{'a': 1}", "[1] 2",
        "01", "1.", ".5", "+1", "-", "1e", "1e+", "--1", "0x10", "1.8e308", "-1e400", "NaN", "Infinity", "-Infinity",
        "tru", "nul", "True", "\"abc", R"("\x")", R"("\u12")", R"("\ud800")", R"("\ud800\u0041")", R"("\udc00")",
        "\"a\x01\"", "\"\xc3\x28\"", "\"\xc0\xaf\"", "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf5\x80\x80\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\x80\"", "\"\xe2\x82\"", "[\"\xe2\x82]",
    };
    for (const char* t : zle) {
        EXPECT_THROW(base::parse_json(t, false), base::JsonError) << t;
        EXPECT_THROW(base::parse_json_rychlo(t, false), base::JsonError) << t;
    }
}

// Random documents written in the layouts the program writes (compact,
// indented, ASCII-escaped or not) read back the same by both parsers.
TEST(JsonRychlo, RandomDocumentsReadTheSame) {
    std::mt19937_64 rng(20240613);
    auto cislo = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* znaky[] = {"a", "Z", "0", " ", "\"", "\\", "/", "\n", "\t", "\x01", "é", "€", "😀", "č"};
    std::function<Json(int)> hodnota = [&](int hlbka) -> Json {
        switch (cislo(hlbka > 4 ? 6 : 8)) {
        case 0: return Json();
        case 1: return Json(cislo(2) == 1);
        case 2: return Json(static_cast<long long>(rng()) >> cislo(64));
        case 3: return Json(static_cast<unsigned long long>(rng()));
        case 4: {
            double d;
            do {
                const unsigned long long bits = rng();
                std::memcpy(&d, &bits, sizeof d);
            } while (!std::isfinite(d));
            return Json(cislo(3) ? d : std::ldexp(static_cast<double>(cislo(100000)), -cislo(60)));
        }
        case 5: {
            std::string s;
            for (int k = cislo(12); k > 0; --k) s += znaky[cislo(std::size(znaky))];
            return Json(s);
        }
        case 6: {
            Json a = Json::array();
            for (int k = cislo(6); k > 0; --k) a.push_back(hodnota(hlbka + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            for (int k = cislo(6); k > 0; --k) o[std::string(1, static_cast<char>('a' + cislo(26)))] = hodnota(hlbka + 1);
            return o;
        }
        }
    };
    for (int n = 0; n < 300; ++n) {
        const Json doc = hodnota(0);
        base::DumpOptions o;
        o.indent = n % 3 == 0 ? -1 : n % 3;
        o.ensure_ascii = n % 2 == 0;
        for (const std::string& t : {base::dumps(doc, o), doc.dump()}) {
            SCOPED_TRACE(t.substr(0, 200));
            const Json a = base::parse_json_rychlo(t);
            ASSERT_TRUE(rovnake(a, base::parse_json(t)));
        }
    }
}

}  // namespace
