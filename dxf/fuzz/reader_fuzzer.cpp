// Fuzz target: the strict and the recovering reader on arbitrary bytes. The
// strict reader may only raise DXF errors; recovery may only raise its
// structure and end-of-file errors; the documents must be walkable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf/entities.hpp"
#include "dxf/errors.hpp"
#include "dxf/reader.hpp"

namespace {

void walk(dxf::Document& d) {
    for (dxf::BlockLayout* b : d.blocks())
        for (dxf::Entity* e : *b) {
            for (const auto& name : e->dxf().present()) (void)e->dxf().get(name);
            if (auto* i = e->as<dxf::Insert>()) (void)i->attribs(), (void)i->block();
        }
    for (dxf::Layout* l : d.layouts()) (void)l->query("TEXT MTEXT");
    (void)d.to_dxf();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    try {
        auto d = dxf::read_bytes(in);
        walk(*d);
    } catch (const dxf::Error&) {
    }
    try {
        auto r = dxf::recover::read(in);
        walk(*r.doc);
    } catch (const dxf::StructureError&) {
    } catch (const dxf::EndOfFile&) {
    }
    return 0;
}
