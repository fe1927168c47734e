#pragma once
// Internal access to entity records for the document, the loader and the
// writer of this library. Not for users of the library.

#include <cstdint>
#include <cstring>
#include <span>

#include "dxf/entities/entity.hpp"

namespace dxf::entities {

struct Entity::Private {
    static Entity* construct(void* memory, Document* doc, const TypeInfo* type);

    static uint8_t* data(const Entity* e) { return e->data_; }
    static uint16_t data_size(const Entity* e) { return e->data_size_; }
    static void set_data(Entity* e, uint8_t* d, uint16_t size) {
        e->data_ = d;
        e->data_size_ = size;
    }
    static void set_extra(Entity* e, Extra* x);  // takes ownership
    static void set_handle(Entity* e, uint64_t h) { e->handle_ = h; }
    static void set_space(Entity* e, BlockLayout* s) {
        e->flags_ &= uint16_t(~kSub);
        e->space_ = s;
    }
    static void set_parent(Entity* e, Entity* p) {
        e->flags_ |= kSub;
        e->parent_ = p;
    }
    static void set_flag(Entity* e, uint16_t f, bool on) {
        if (on) e->flags_ |= f;
        else e->flags_ &= uint16_t(~f);
    }
    static void set_position(Entity* e, uint32_t p) { e->pos_ = p; }
    static void set_type(Entity* e, const TypeInfo* t) { e->type_ = t; }

    static bool present(const Entity* e, int idx) {
        const uint8_t* d = e->data_;
        if (!d) return false;
        uint64_t w;
        std::memcpy(&w, d + size_t(idx / 64) * 8, 8);
        return (w >> (idx % 64)) & 1;
    }
    static size_t offset(const Entity* e, int idx);
    static tags::Value read(const Entity* e, int idx);
    static void write(Entity* e, int idx, const tags::Value& v);  // throws TypeError / ValueError
    static void erase(Entity* e, int idx);
    // Stores raw bytes for a present attribute (the loader's fast path).
    static void build(Entity* e, const uint64_t* mask, const uint8_t* const* values);
    static uint8_t* alloc(Entity* e, size_t n);
};

// Where an MTEXT's XDATA names its text frame and its columns, read alike
// by the loader (which links the parts) and the writer (which names their
// handles now): in the first ACAD group, a list runs from the first
// (1000, NAME_BEGIN) to the first (1000, NAME_END) after it; a list without
// its end is none. Indexes are into the tags given; `begin` == `end` == npos
// for a missing list.
struct MTextPartList {
    static constexpr size_t npos = SIZE_MAX;
    size_t begin = npos, end = npos;
    bool found() const { return end != npos; }
    bool inside(size_t i) const { return found() && i > begin && i < end; }
};
struct MTextPartLists {
    size_t group = MTextPartList::npos;  // the ACAD group's 1001 tag
    MTextPartList frames;   // ACAD_MTEXT_TEXT_BORDERS
    MTextPartList info;     // ACAD_MTEXT_COLUMN_INFO
    MTextPartList columns;  // ACAD_MTEXT_COLUMNS
};
MTextPartLists mtext_part_lists(std::span<const tags::RawTag> tags);

}  // namespace dxf::entities
