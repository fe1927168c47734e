#pragma once
// The ISO 10303-21 layer: decoded argument storage and the text decoder.
// Parsed arguments of many instances share one Store: a flat array of nodes
// where the elements of every list are contiguous, and a character pool for
// strings that needed decoding (plain strings point into the file text).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ifc::detail {

enum class NodeKind : uint8_t {
    None,     // $
    Derived,  // *
    Integer,
    Real,
    Boolean,  // .T. / .F.
    Logical,  // .U.
    Enum,     // .NAME.
    String,
    Binary,  // "..." hexadecimal
    Ref,     // #n
    List,
    Typed,  // TYPENAME(value)
};

struct Node {
    NodeKind kind = NodeKind::None;
    uint8_t in_source = 0;  // String/Enum/Binary: text lies in the file text, not the pool
    uint16_t reserved = 0;
    // String/Enum/Binary: length; List: element count; Typed: schema type
    // index (UINT32_MAX when the schema lacks the name); Boolean: 0/1.
    uint32_t aux = 0;
    union {
        int64_t integer;
        double real;
        uint64_t offset;  // String/Enum/Binary: text offset; List: first element; Typed: the value
        uint64_t ref;     // Ref: instance number
    };
    Node() : integer(0) {}
};

struct Store {
    std::vector<Node> nodes;
    std::string chars;
};

inline constexpr uint32_t kUnknownType = 0xFFFFFFFFu;

// Decodes the body of a P21 string (without the enclosing quotes) to UTF-8:
// '' -> ', \\ -> \, \S\c (upper half of the active ISO 8859 page, chosen by
// \Px\), \X\HH (ISO 8859-1), \X2\...\X0\ (UTF-16, surrogate pairs joined),
// \X4\...\X0\ (UTF-32). Bytes above 0x7F that do not form UTF-8 are read as
// ISO 8859-1. A malformed escape stays as written.
std::string decode_string(std::string_view raw);

// True when `raw` needs decode_string (escapes, doubled quotes or bytes that
// are not UTF-8); false when it can be used as it stands.
bool needs_decoding(std::string_view raw);

}  // namespace ifc::detail
