#pragma once
// What the two DXF fuzz targets do with one input, shared with the test that
// replays their corpus folders (dxf/fuzz/dxf_tags/, dxf/fuzz/dxf_reader/: our
// own seeds and the inputs that once failed).
//
// The tag reader and the binary converter may only refuse with a
// StructureError; the strict reader may only refuse with a DXF error, the
// recovering reader with a StructureError or an EndOfFile. Any other
// exception, a crash or undefined behaviour is a finding. So is a broken
// rule, returned as text:
//   - a stream the strict tag reader reads whole reads the same in tolerant
//     mode, with no line skipped;
//   - a document the strict reader accepts is walkable, and what the writer
//     makes of it reads back strictly with the same model-space entities;
//   - recovery completes a point's coordinate only where the entity lacks
//     it: never while a y of its code follows the x before the entity's next
//     x of that code, nor while one stands before it that no earlier x took.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/entities/schema.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/tags.hpp"

namespace dxf::fuzz {

inline std::string_view bytes_of(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// --- tags ------------------------------------------------------------------------

struct TagsOutcome {
    std::optional<size_t> strict_tags;  // none: the strict reader refused
    size_t tolerant_tags = 0;
    size_t skipped = 0;
    std::string broken;
};

inline TagsOutcome tags_input(std::string_view in) {
    TagsOutcome out;
    std::vector<std::pair<int, std::string_view>> strict;
    try {
        tags::TagReader r(in, false);
        tags::TagView t;
        while (r.next(t)) strict.emplace_back(t.code, t.value);
        out.strict_tags = strict.size();
    } catch (const tags::StructureError&) {
    }
    size_t i = 0;
    bool same = true;
    try {
        tags::TagReader r(in, true);
        tags::TagView t;
        while (r.next(t)) {
            if (i >= strict.size() || strict[i] != std::pair(t.code, t.value)) same = false;
            ++i;
        }
        out.skipped = r.skipped();
    } catch (const tags::StructureError&) {
        same = false;
    }
    out.tolerant_tags = i;
    if (out.strict_tags && (!same || i != strict.size() || out.skipped != 0))
        out.broken = "tolerant reading differs from a strict reading that succeeded";
    for (bool tolerant : {false, true}) {
        try {
            std::string bin = "AutoCAD Binary DXF\r\n\x1a";
            bin.push_back('\0');
            bin.append(in);
            (void)tags::binary_to_ascii(bin, tolerant);
        } catch (const tags::StructureError&) {
        }
    }
    (void)tags::scan_header(in);
    (void)tags::search_header(in);
    (void)tags::looks_like_dxf(in);
    return out;
}

// --- documents ---------------------------------------------------------------------

struct ReaderOutcome {
    std::optional<std::string> strict_refusal;  // the type name of the refusal
    std::vector<std::string> strict_types;      // model space, in order
    std::optional<std::string> recovery_refusal;
    std::vector<std::string> recovered_types;
    size_t recovery_fixes = 0;
    std::string broken;
};

inline std::vector<std::string> modelspace_types(const entities::Document& d) {
    std::vector<std::string> out;
    for (entities::Entity* e : d.modelspace()) out.emplace_back(e->dxftype());
    return out;
}

inline void walk(entities::Document& d) {
    for (entities::BlockLayout* b : d.blocks())
        for (entities::Entity* e : *b) {
            for (const auto& name : e->dxf().present()) (void)e->dxf().get(name);
            if (auto* i = e->as<entities::Insert>()) (void)i->attribs(), (void)i->block();
        }
    for (entities::Layout* l : d.layouts()) (void)l->query("TEXT MTEXT");
}

inline std::string_view trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    return v;
}

// The rule on completed points. Each fix "line N: point without
// y-coordinate completed with 0" names the x tag's line. Recovery reads the
// axes of a group (an entity, or a header variable) by their codes, in any
// order, among the tags it reads as the entity's own: not inside
// application groups (102), not from the xdata (1001), an embedded object
// (101) or the code the type keeps raw from on, not inside a multileader's
// context data. Among those tags, after the x up to the next x of its code
// there is no y of its code; before it, back to the previous x of its code,
// at most the one that x took, and none when no x of its code comes before.
inline std::string completed_points_present(std::string_view in, const std::vector<QString>& fixes) {
    if (tags::is_binary_dxf(in)) return {};  // lines of the converted text
    std::vector<uint32_t> lines;
    static const QString tail = QStringLiteral(": point without y-coordinate completed with 0");
    for (const QString& f : fixes) {
        if (!f.startsWith(QLatin1String("line ")) || !f.endsWith(tail)) continue;
        bool ok = false;
        const uint32_t n = f.mid(5, f.size() - 5 - tail.size()).toUInt(&ok);
        if (ok) lines.push_back(n);
    }
    if (lines.empty()) return {};
    std::sort(lines.begin(), lines.end());
    std::vector<tags::TagView> tags;
    try {
        tags::TagReader r(in, true);
        tags::TagView t;
        while (r.next(t)) tags.push_back(t);
    } catch (const tags::StructureError&) {
        return {};
    }
    auto slot = [](int x) {
        if (x >= 10 && x <= 18) return x - 10;
        if (x >= 110 && x <= 112) return 9 + x - 110;
        if (x >= 210 && x <= 213) return 12 + x - 210;
        return -1;
    };
    // The state of a walk over a group's tags: where a tag stands.
    struct Walk {
        const entities::TypeInfo* type = nullptr;
        int depth = 0;
        bool context = false, ended = false;
        // True when recovery reads the tag as the entity's own.
        bool own(const tags::TagView& t) {
            if (ended) return false;
            if (t.code >= 1000) {
                ended = t.code == 1001;
                return false;
            }
            if (t.code == 102) {
                const std::string_view v = trim(t.value);
                if (!v.empty() && v.front() == '{') ++depth;
                else if (!v.empty() && v.front() == '}' && depth > 0) --depth;
                return false;
            }
            if (depth > 0) return false;
            if (t.code == 101 || (type && t.code == type->raw_from_code)) {
                ended = true;
                return false;
            }
            if (type && type->id == entities::TypeId::MultiLeader && t.code == 300 &&
                trim(t.value).substr(0, 13) == "CONTEXT_DATA{")
                context = true;
            if (context) {
                if (t.code == 301) context = false;
                return false;
            }
            return true;
        }
    };
    bool header = false;
    Walk walk;
    bool seen[16] = {};
    size_t ys[16] = {};  // y tags of each code since its last x
    for (size_t i = 0; i < tags.size(); ++i) {
        const tags::TagView& t = tags[i];
        if (t.code == 0 || (header && t.code == 9)) {
            if (t.code == 0) header = trim(t.value) == "SECTION" && i + 1 < tags.size() && tags[i + 1].code == 2 &&
                                      trim(tags[i + 1].value) == "HEADER";
            walk = Walk{};
            walk.type = t.code == 0 ? entities::find_type(trim(t.value)) : nullptr;
            std::fill(std::begin(seen), std::end(seen), false);
            std::fill(std::begin(ys), std::end(ys), size_t(0));
            continue;
        }
        if (!walk.own(t)) continue;
        if (const int s = slot(t.code - 10); s >= 0) ++ys[s];
        const int s = slot(t.code);
        if (s < 0) continue;
        if (std::binary_search(lines.begin(), lines.end(), t.line)) {
            if (ys[s] > (seen[s] ? 1u : 0u))
                return "recovery completed the y of the point at line " + std::to_string(t.line) +
                       " with 0, though the entity holds one before it";
            Walk ahead = walk;
            for (size_t j = i + 1; j < tags.size() && tags[j].code != 0 && !(header && tags[j].code == 9); ++j) {
                if (!ahead.own(tags[j])) {
                    if (ahead.ended) break;
                    continue;
                }
                if (tags[j].code == t.code) break;
                if (tags[j].code == t.code + 10)
                    return "recovery completed the y of the point at line " + std::to_string(t.line) +
                           " with 0, though the entity holds it at line " + std::to_string(tags[j].line);
            }
        }
        seen[s] = true;
        ys[s] = 0;
    }
    return {};
}

inline ReaderOutcome reader_input(std::string_view in) {
    ReaderOutcome out;
    try {
        auto d = entities::read_bytes(in);
        walk(*d);
        out.strict_types = modelspace_types(*d);
        const QByteArray written = d->to_dxf();
        try {
            auto again = entities::read_bytes(std::string_view(written.constData(), size_t(written.size())));
            // The writer turns a line break inside a value into a space (the
            // tag structure would break); a type name holding one (a damaged
            // file's) reads back so.
            std::vector<std::string> expected = out.strict_types;
            for (std::string& t : expected) std::replace_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            if (modelspace_types(*again) != expected)
                out.broken = "the written document reads back with other model-space entities";
        } catch (const tags::Error& e) {
            out.broken = "the written document is refused: " + e.type_name() + ": " + e.what();
        }
    } catch (const tags::Error& e) {
        out.strict_refusal = e.type_name();
    }
    try {
        auto r = entities::recover::read(in);
        walk(*r.doc);
        (void)r.doc->to_dxf();
        out.recovered_types = modelspace_types(*r.doc);
        out.recovery_fixes = r.auditor.fixes.size();
        if (out.broken.empty()) out.broken = completed_points_present(in, r.auditor.fixes);
    } catch (const tags::StructureError& e) {
        out.recovery_refusal = e.type_name();
    } catch (const tags::EndOfFile& e) {
        out.recovery_refusal = e.type_name();
    }
    return out;
}

}  // namespace dxf::fuzz
