#pragma once
// Small DXF texts for tests, written as tag lists.

#include <initializer_list>
#include <string>
#include <utility>

#include "dxf/entities/reader.hpp"

namespace dxftest {

using Tags = std::initializer_list<std::pair<int, const char*>>;

// "code\nvalue\n" for each tag.
inline std::string tags(Tags t) {
    std::string s;
    for (const auto& [c, v] : t) s += std::to_string(c) + "\n" + v + "\n";
    return s;
}

// A file with an R2000 header and the given ENTITIES section content.
inline std::string entities(const std::string& body, const char* acadver = "AC1015") {
    return tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, acadver}, {0, "ENDSEC"},
                 {0, "SECTION"}, {2, "ENTITIES"}}) +
           body + tags({{0, "ENDSEC"}, {0, "EOF"}});
}

inline std::unique_ptr<dxf::entities::Document> strict(const std::string& text) {
    return dxf::entities::read_bytes(text);
}
inline dxf::entities::recover::Result recovered(const std::string& text) {
    return dxf::entities::recover::read(std::string_view(text));
}

}  // namespace dxftest
