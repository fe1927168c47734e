#pragma once
// Instances of a generated model, numbered from 100: add() writes one line
// "#id=TEXT;" of a printf format and returns its id.

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace ifcmodels {

struct Writer {
    std::string out;
    int next = 100;
    int add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap, again;
        va_start(ap, fmt);
        va_copy(again, ap);
        std::string buf(static_cast<size_t>(std::max(0, std::vsnprintf(nullptr, 0, fmt, ap))), '\0');
        va_end(ap);
        std::vsnprintf(buf.data(), buf.size() + 1, fmt, again);
        va_end(again);
        const int id = next++;
        out += "#" + std::to_string(id) + "=" + buf + ";\n";
        return id;
    }
};

}  // namespace ifcmodels
