/*
 * Gives a raw DXF tag a typed value: the group code alone picks the type, and the text is then
 * parsed to fit it, or kept as text where it does not parse.
 */
#include "dxf/tags/types.hpp"

#include <charconv>

#include "base/py/pynum.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::tags {

CodeType code_type(int c) {
    if (c == 5 || c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || (c >= 480 && c <= 481) ||
        c == 1005)
        return CodeType::Handle;
    if ((c >= 310 && c <= 319) || c == 1004) return CodeType::Binary;
    if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
        (c >= 1010 && c <= 1059))
        return CodeType::Double;
    if ((c >= 60 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 299) || (c >= 370 && c <= 389) ||
        (c >= 400 && c <= 409) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || (c >= 1060 && c <= 1071))
        return CodeType::Int;
    return CodeType::String;
}

// Handles and binary data take the default branch and stay text, like strings. Code 40 with "2.5"
// gives the double 2.5, while code 70 with "x" keeps the text "x". A point's coordinate gives a
// lone double, never a Vec3.
Tag typed_tag(const RawTag& raw) {
    Tag t{raw.code, {}};
    switch (code_type(raw.code)) {
        case CodeType::Double:
            if (auto d = base::py::parse_float(raw.value)) t.value = *d;
            else t.value = to_qstring(raw.value);
            break;
        case CodeType::Int:
            if (auto i = base::py::parse_int(raw.value)) t.value = (long long)*i;
            else t.value = to_qstring(raw.value);
            break;
        default: t.value = to_qstring(raw.value); break;
    }
    return t;
}

}  // namespace dxf::tags
