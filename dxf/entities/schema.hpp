#pragma once
// The attribute schemas of the DXF types the library models: for each type
// the DXF attributes by name, group code, value kind, subclass and default.
// Entities store only the attributes a file (or a caller) gave them; the
// schema says where each one goes and what an absent one reads as.
//
// The schemas are immutable tables built once; they hold no per-document
// state.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/tags/types.hpp"

namespace dxf::entities {

// How a stored attribute is kept: integers (32 or 64 bit), reals, text,
// names (interned: layer, line type, style and block names), handles
// (interned hex text) and 3D points.
enum class Kind : uint8_t { Int, Int64, Double, Text, Name, Handle, Point };

// What a type is: a graphic entity (with layer, colour, line type ...), a
// structural entity of the BLOCKS section, a table entry, an object of the
// OBJECTS section, or a type the library does not know (raw tags only).
enum class Category : uint8_t { Graphic, TableEntry, Object, Raw };

enum class TypeId : uint16_t {
    Raw,
    // graphic entities
    Line, Point, Circle, Arc, Ellipse, Solid, Trace, Face3d, Text, Attrib, AttDef, MText, Insert,
    Polyline, Vertex, Seqend, LWPolyline, Spline, Helix, Dimension, ArcDimension, LargeRadialDimension,
    Leader, MultiLeader, AcadTable, Hatch, MPolygon, Viewport, Image, Wipeout, XLine, Ray, MLine,
    AcadProxyEntity, Shape, Solid3d, Region, Body, Mesh, Tolerance, Ole2Frame, PdfUnderlay,
    DwfUnderlay, DgnUnderlay, Surface, ExtrudedSurface, LoftedSurface, RevolvedSurface, SweptSurface,
    PlaneSurface, Light, Block, EndBlk,
    // tables
    TableHead, Layer, Linetype, TextStyle, DimStyle, AppId, BlockRecord, VPort, View, Ucs,
    // objects
    Dictionary, DictionaryWithDefault, LayoutObject, MLeaderStyle,
};

struct AttrDef {
    const char* name = "";
    int code = 0;
    Kind kind = Kind::Int;
    // Subclass the attribute belongs to: -1 any, 0 before the first subclass
    // marker, else an index into TypeInfo::subclasses.
    int subclass = -1;
    tags::Value dflt;  // none when the attribute has no default
};

struct TypeInfo {
    std::string name;  // the DXF type name
    TypeId id = TypeId::Raw;
    Category category = Category::Raw;
    int handle_code = 5;
    std::vector<std::string> subclasses;  // [0] is "" (no marker yet)
    std::vector<AttrDef> attrs;           // the bit index of an attribute is its position
    std::vector<uint8_t> sizes;           // stored size of each attribute
    // The attributes' places one after the other in a record of all of them,
    // and its size last (the loader's scratch record); empty without any.
    std::vector<uint32_t> offsets;
    int mask_words = 1;
    // Tags from this code on (in raw_from_subclass, or anywhere when -1) up
    // to the XDATA are kept as raw tags, in order (HATCH boundary paths, line
    // type patterns, MLINE vertices ...).
    int raw_from_code = -1;
    int raw_from_subclass = -1;

    int find(std::string_view attr_name) const;  // -1 when unsupported
    int subclass_index(std::string_view marker) const;  // -1 when unknown
    // Candidate attributes for a group code, in the order they are tried:
    // first_for(code), then next_for(previous), until -1.
    int first_for(int code) const { return code >= 0 && code < kMaxCode ? code_head[size_t(code)] : -1; }
    int next_for(int attr) const { return code_next[size_t(attr)]; }

    static constexpr int kMaxCode = 1072;
    std::unordered_map<std::string_view, int> name_index;
    std::vector<int16_t> code_head;  // per group code: first candidate or -1
    std::vector<int16_t> code_next;  // per attribute: next candidate of the same code
};

size_t kind_size(Kind k);

// The schema of a DXF type name, or nullptr for a type the library does not
// model (such entities are kept as raw tags and have no attributes).
const TypeInfo* find_type(std::string_view dxftype);
const TypeInfo& type_of(TypeId id);

// Every DXF graphic entity type name the library knows, in a fixed order.
std::vector<std::string> known_entity_types();

}  // namespace dxf::entities
