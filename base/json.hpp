#pragma once
// JSON over nlohmann::ordered_json (member order kept as written), with
// Python's json.dumps formatting where files or wire texts must match it.

#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <nlohmann/json.hpp>

#include "base/errors.hpp"
#include "base/text.hpp"

namespace base {

using Json = nlohmann::ordered_json;

// Appends a member to an object whose keys the caller knows to be unique,
// without the linear key search of ordered objects.
inline void append_member(Json& obj, std::string key, Json value) {
    auto& members = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    members.emplace_back(std::move(key), std::move(value));
}

// A number that may be absent: the number, or null.
inline Json json_or_null(const std::optional<double>& v) { return v ? Json(*v) : Json(); }

// A text that is not JSON ("JSONDecodeError"), or a value that JSON cannot
// hold ("ValueError" for non-finite numbers, "TypeError" otherwise).
struct JsonError : Error {
    explicit JsonError(const std::string& r, std::string type_name = "JSONDecodeError")
        : Error(r, std::move(type_name)) {}
};

// Parses JSON text. A leading UTF-8 byte-order mark is refused when
// refuse_bom is true (as Python's json.loads refuses it) and skipped
// otherwise. Throws JsonError with the reason.
Json parse_json(std::string_view text, bool refuse_bom = true);
Json parse_json_file(const QString& path, bool refuse_bom = true);

// The same values as parse_json (order kept, repeated keys folded to their
// first place and last value, non-negative integers unsigned, negative ones
// signed, other numbers double; the same texts refused), read several times
// faster, for large documents; only the reasons given for a refusal differ.
Json parse_json_rychlo(std::string_view text, bool refuse_bom = true);

struct DumpOptions {
    int indent = -1;           // < 0: one line
    bool ensure_ascii = true;  // \uXXXX for non-ASCII, as Python's default
    bool sort_keys = false;
    // Separators; empty means Python's defaults: ", " and ": " on one line,
    // "," and ": " when indenting.
    std::string item_separator;
    std::string key_separator;
    // Non-finite numbers become null instead of being refused (for files
    // read by JavaScript's JSON.parse, which knows no NaN).
    bool non_finite_as_null = false;
    // Non-finite numbers as the bare tokens NaN, Infinity and -Infinity
    // (Python's allow_nan), for files that parse_json_allow_nan reads back.
    bool allow_nan = false;
};

// json.dumps(value, ...). Non-finite numbers are refused with JsonError
// unless non_finite_as_null is set.
std::string dumps(const Json& value, const DumpOptions& options = {});

// parse_json that also accepts the bare tokens NaN, Infinity and -Infinity
// as numbers (as Python's json.loads does), outside strings.
Json parse_json_allow_nan(std::string_view text, bool refuse_bom = true);

// Writes dumps(value, options) atomically (temporary file and rename).
void write_json_file(const QString& path, const Json& value, const DumpOptions& options = {});

}  // namespace base
