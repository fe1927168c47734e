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
//     it: never while a tag of that axis follows the x before the entity's
//     next x of the same code.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/entities.hpp"
#include "dxf/errors.hpp"
#include "dxf/reader.hpp"
#include "dxf/tags.hpp"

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
        TagReader r(in, false);
        TagView t;
        while (r.next(t)) strict.emplace_back(t.code, t.value);
        out.strict_tags = strict.size();
    } catch (const StructureError&) {
    }
    size_t i = 0;
    bool same = true;
    try {
        TagReader r(in, true);
        TagView t;
        while (r.next(t)) {
            if (i >= strict.size() || strict[i] != std::pair(t.code, t.value)) same = false;
            ++i;
        }
        out.skipped = r.skipped();
    } catch (const StructureError&) {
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
            (void)binary_to_ascii(bin, tolerant);
        } catch (const StructureError&) {
        }
    }
    (void)scan_header(in);
    (void)search_header(in);
    (void)looks_like_dxf(in);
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

inline std::vector<std::string> modelspace_types(const Document& d) {
    std::vector<std::string> out;
    for (Entity* e : d.modelspace()) out.emplace_back(e->dxftype());
    return out;
}

inline void walk(Document& d) {
    for (BlockLayout* b : d.blocks())
        for (Entity* e : *b) {
            for (const auto& name : e->dxf().present()) (void)e->dxf().get(name);
            if (auto* i = e->as<Insert>()) (void)i->attribs(), (void)i->block();
        }
    for (Layout* l : d.layouts()) (void)l->query("TEXT MTEXT");
}

// The rule on completed points: each fix "line N: point without
// y-coordinate completed with 0" names the x tag's line; the tags after it,
// up to the next x of its code or the end of its entity or header
// variable, must hold no y.
inline std::string completed_points_present(std::string_view in, const std::vector<QString>& fixes) {
    if (is_binary_dxf(in)) return {};  // lines of the converted text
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
    std::vector<TagView> tags;
    try {
        TagReader r(in, true);
        TagView t;
        while (r.next(t)) tags.push_back(t);
    } catch (const StructureError&) {
        return {};
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!std::binary_search(lines.begin(), lines.end(), tags[i].line)) continue;
        const int x = tags[i].code;
        for (size_t j = i + 1; j < tags.size() && tags[j].code != 0 && tags[j].code != 9 && tags[j].code != x; ++j)
            if (tags[j].code == x + 10)
                return "recovery completed the y of the point at line " + std::to_string(tags[i].line) +
                       " with 0, though the entity holds it at line " + std::to_string(tags[j].line);
    }
    return {};
}

inline ReaderOutcome reader_input(std::string_view in) {
    ReaderOutcome out;
    try {
        auto d = read_bytes(in);
        walk(*d);
        out.strict_types = modelspace_types(*d);
        const QByteArray written = d->to_dxf();
        try {
            auto again = read_bytes(std::string_view(written.constData(), size_t(written.size())));
            // The writer turns a line break inside a value into a space (the
            // tag structure would break); a type name holding one (a damaged
            // file's) reads back so.
            std::vector<std::string> expected = out.strict_types;
            for (std::string& t : expected) std::replace_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            if (modelspace_types(*again) != expected)
                out.broken = "the written document reads back with other model-space entities";
        } catch (const Error& e) {
            out.broken = "the written document is refused: " + e.type_name() + ": " + e.what();
        }
    } catch (const Error& e) {
        out.strict_refusal = e.type_name();
    }
    try {
        auto r = recover::read(in);
        walk(*r.doc);
        (void)r.doc->to_dxf();
        out.recovered_types = modelspace_types(*r.doc);
        out.recovery_fixes = r.auditor.fixes.size();
        if (out.broken.empty()) out.broken = completed_points_present(in, r.auditor.fixes);
    } catch (const StructureError& e) {
        out.recovery_refusal = e.type_name();
    } catch (const EndOfFile& e) {
        out.recovery_refusal = e.type_name();
    }
    return out;
}

}  // namespace dxf::fuzz
