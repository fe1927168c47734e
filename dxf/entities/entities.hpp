#pragma once
// Typed views of the common entity types (curves, texts, references,
// polylines, dimensions, leaders) and of the table entries and objects the
// library resolves itself. A view adds accessors to an Entity and no data;
// get one with Entity::as<T>() (null when the type does not match).
// Accessors read the stored value or, when the file left the attribute out,
// the DXF default, as the attribute namespace's value() does.

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"

namespace dxf::entities {

class BlockLayout;

#define VDXF_VIEW_OF(Base, ...)                                                    \
    using Base::Base;                                                              \
    static bool matches(TypeId t) {                                                \
        for (TypeId x : {__VA_ARGS__})                                             \
            if (t == x) return true;                                               \
        return false;                                                              \
    }
#define VDXF_VIEW(Cls, ...) VDXF_VIEW_OF(Entity, __VA_ARGS__)

class Line : public Entity {
public:
    VDXF_VIEW(Line, TypeId::Line)
    tags::Vec3 start() const { return dxf().get_vec3("start"); }
    tags::Vec3 end() const { return dxf().get_vec3("end"); }
};

class Point : public Entity {
public:
    VDXF_VIEW(Point, TypeId::Point)
    tags::Vec3 location() const { return dxf().get_vec3("location"); }
};

class Circle : public Entity {
public:
    VDXF_VIEW(Circle, TypeId::Circle, TypeId::Arc)
    tags::Vec3 center() const { return tags::to_vec3(dxf().value("center")); }
    double radius() const { return tags::to_double(dxf().value("radius")); }
    tags::Vec3 extrusion() const { return tags::to_vec3(dxf().value("extrusion")); }
    geom::OCS ocs() const { return geom::OCS(extrusion()); }
};

class Arc : public Circle {
public:
    VDXF_VIEW_OF(Circle, TypeId::Arc)
    double start_angle() const { return tags::to_double(dxf().value("start_angle")); }
    double end_angle() const { return tags::to_double(dxf().value("end_angle")); }
    // The end points in WCS.
    tags::Vec3 start_point() const;
    tags::Vec3 end_point() const;
};

class Ellipse : public Entity {
public:
    VDXF_VIEW(Ellipse, TypeId::Ellipse)
    // A missing or zero ratio counts as 1.0.
    double ratio() const;
    // A whole ellipse of ratio 1 in the drawing's plane is a circle: its
    // centre (x, y) and radius; none for any other ellipse or arc of one.
    std::optional<std::array<double, 3>> circle() const;
};

// SOLID, TRACE and 3DFACE: corners vtx0..vtx3, each with its own presence.
class Solid : public Entity {
public:
    VDXF_VIEW(Solid, TypeId::Solid, TypeId::Trace, TypeId::Face3d)
    bool has_vertex(int i) const;
    tags::Vec3 vertex(int i) const;
};

// TEXT, ATTRIB and ATTDEF. text() is the raw content (%%c and the like kept).
class Text : public Entity {
public:
    VDXF_VIEW(Text, TypeId::Text, TypeId::Attrib, TypeId::AttDef)
    QString text() const { return dxf().get_str("text"); }
    // The content as it is seen: its control codes resolved and the
    // characters that draw nothing gone (plain_text_codes).
    QString plain_text() const;
    tags::Vec3 insert() const { return tags::to_vec3(dxf().value("insert")); }
    double height() const { return tags::to_double(dxf().value("height")); }
    // Absent, none or 0 read as 0.
    double rotation() const { return dxf().get_double("rotation", 0.0); }
};

class Attrib : public Text {
public:
    VDXF_VIEW_OF(Text, TypeId::Attrib)
    QString tag() const { return dxf().get_str("tag"); }
};

class AttDef : public Text {
public:
    VDXF_VIEW_OF(Text, TypeId::AttDef)
    QString tag() const { return dxf().get_str("tag"); }
};

class MText : public Entity {
public:
    VDXF_VIEW(MText, TypeId::MText)
    // The raw content with its inline formatting codes.
    QString text() const { return dxf().get_str("text"); }
    // The content without formatting codes, paragraphs as "\n".
    QString plain_text() const;
    tags::Vec3 insert() const { return tags::to_vec3(dxf().value("insert")); }
    double char_height() const { return tags::to_double(dxf().value("char_height")); }
    // The columns after the first, as MTEXT entities of their own, in order
    // (files before R2018), and the LWPOLYLINEs of the text frame: parts of
    // this MTEXT that lie in no layout.
    std::vector<Entity*> columns() const;
    std::vector<Entity*> text_frames() const;
};

// The text an entity shows, as every reader of a drawing's words takes it: an
// MTEXT's plain text, a TEXT's, ATTRIB's or ATTDEF's with its control codes
// resolved, both without the characters that draw nothing; another entity's
// "text" value as stored. Its blanks are the ASCII space and its decimal
// digits the ASCII ones ("９０５" is "905"), whatever script wrote them.
QString shown_text(const Entity& e);
// The height an entity's text is drawn at, as every reader that compares
// the heights of texts takes it: an MTEXT's the height its content's first
// character stands at (its height code "\H5;", "\H2x;" before it, else its
// char_height: mtext_first_height); a TEXT's, ATTRIB's or ATTDEF's height;
// 0 where none is stored.
double shown_height(const Entity& e);
// The line type an entity is drawn with, as every reader that tells a
// hidden line from a visible one takes it: its own where it names one;
// BYLAYER (or none stored) its layer's (the layer of `reference`, the
// block reference it is drawn through, where it lies on layer 0), CONTINUOUS
// where the layer has none or is not in the table; BYBLOCK the line type of
// `reference` as it is drawn, CONTINUOUS without one.
QString shown_linetype(const Entity& e, const Entity* reference = nullptr);

// INSERT (and MINSERT: an INSERT with rows and columns).
class Insert : public Entity {
public:
    VDXF_VIEW(Insert, TypeId::Insert)
    QString name() const { return dxf().get_str("name"); }
    tags::Vec3 insert() const { return tags::to_vec3(dxf().value("insert")); }
    // Attached ATTRIB entities in file order.
    std::vector<Entity*> attribs() const;
    // The referenced block, or null when the document has no such block.
    BlockLayout* block() const;
    // Row and column counts: absent, 0, negative or unreadable give 1.
    int row_count() const;
    int column_count() const;
    bool is_multi() const { return row_count() > 1 || column_count() > 1; }
    // Adds an ATTRIB to the reference (tag, text, insert point).
    Entity* add_attrib(const QString& tag, const QString& text, const tags::Vec3& insert, const AttrList& attribs = {});
    // The transformation from block coordinates to the coordinates of the
    // space the reference lies in: block base point, scales, rotation,
    // extrusion (OCS) and insertion point.
    geom::Matrix44 matrix44() const;
};

class Polyline : public Entity {
public:
    VDXF_VIEW(Polyline, TypeId::Polyline)
    enum : int { kClosed = 1, kCurveFit = 2, kSplineFit = 4, k3dPolyline = 8, k3dMesh = 16,
                 kClosedN = 32, kPolyface = 64, kContinuousLinetype = 128 };
    int flags() const { return int(dxf().get_int("flags", 0)); }
    std::vector<Entity*> vertices() const;
    bool is_closed() const { return flags() & kClosed; }
    bool is_2d_polyline() const { return (flags() & (k3dPolyline | k3dMesh | kPolyface)) == 0; }
    bool is_3d_polyline() const { return flags() & k3dPolyline; }
    bool is_polygon_mesh() const { return flags() & k3dMesh; }
    bool is_poly_face_mesh() const { return flags() & kPolyface; }
    // Appends a VERTEX at the location.
    Entity* append_vertex(const tags::Vec3& location, const AttrList& attribs = {});
    // The vertex locations in WCS: a 2D polyline's through its OCS (with the
    // elevation as z), a 3D polyline's and a mesh's as they are (the face
    // records of a polyface mesh left out).
    std::vector<tags::Vec3> points_in_wcs() const;
};

class Vertex : public Entity {
public:
    VDXF_VIEW(Vertex, TypeId::Vertex)
    tags::Vec3 location() const { return tags::to_vec3(dxf().value("location")); }
    double bulge() const { return dxf().get_double("bulge", 0.0); }
};

class LWPolyline : public Entity {
public:
    VDXF_VIEW(LWPolyline, TypeId::LWPolyline)
    const std::vector<LwVertex>& vertices() const;
    std::vector<LwVertex>& vertices_for_update();
    size_t size() const { return vertices().size(); }
    bool closed() const { return dxf().get_int("flags", 0) & 1; }
    // The vertices as tuples in the given format: a string of the letters x,
    // y, s (start width), e (end width) and b (bulge), e.g. "xy" or "xyseb".
    std::vector<std::vector<double>> get_points(std::string_view format = "xyseb") const;
    void set_points(const std::vector<LwVertex>& points);
    double elevation() const { return dxf().get_double("elevation", 0.0); }
    tags::Vec3 extrusion() const { return tags::to_vec3(dxf().value("extrusion")); }
    // The vertices in WCS: (x, y, elevation) through the OCS.
    std::vector<tags::Vec3> vertices_in_wcs() const;
};

class Spline : public Entity {
public:
    VDXF_VIEW(Spline, TypeId::Spline, TypeId::Helix)
    const SplineExtra& data() const;
    SplineExtra& data_for_update();
    bool closed() const { return dxf().get_int("flags", 0) & 1; }
    int degree() const { return int(tags::to_int(dxf().value("degree"), 3)); }
};

// DIMENSION, ARC_DIMENSION and LARGE_RADIAL_DIMENSION.
class Dimension : public Entity {
public:
    VDXF_VIEW(Dimension, TypeId::Dimension, TypeId::ArcDimension, TypeId::LargeRadialDimension)
    // group 70 & 15: 0 linear/rotated, 1 aligned, 2 angular, 3 diameter, 4 radius ...
    int dimtype() const { return int(dxf().get_int("dimtype", 0)) & 15; }
    QString geometry() const { return dxf().get_str("geometry"); }
    QString dimstyle() const { return dxf().get_str("dimstyle", QStringLiteral("Standard")); }
    // The geometry block, or null.
    BlockLayout* geometry_block() const;
};

class Leader : public Entity {
public:
    VDXF_VIEW(Leader, TypeId::Leader)
    const std::vector<tags::Vec3>& vertices() const;
    std::vector<tags::Vec3>& vertices_for_update();
};

// Table entries.
class LayerEntry : public Entity {
public:
    VDXF_VIEW(LayerEntry, TypeId::Layer)
    QString name() const { return dxf().get_str("name"); }
    // A negative colour means the layer is off; color() gives its absolute value.
    int color() const;
    bool is_off() const { return dxf().get_int("color", 7) < 0; }
    bool is_frozen() const { return dxf().get_int("flags", 0) & 1; }
    bool is_locked() const { return dxf().get_int("flags", 0) & 4; }
};

class LinetypeEntry : public Entity {
public:
    VDXF_VIEW(LinetypeEntry, TypeId::Linetype)
    QString name() const { return dxf().get_str("name"); }
    // The pattern definition tags from group 72 on (73 is the element count,
    // 40 the total length, 49 the elements ...), typed by group code.
    std::vector<tags::Tag> pattern_tags() const;
    // One repeat of the pattern as absolute lengths, dash first, dashes and
    // gaps alternating (a dot is a dash of length 0); empty for a solid line.
    std::vector<double> simplified_line_pattern() const;
};

class BlockRecordEntry : public Entity {
public:
    VDXF_VIEW(BlockRecordEntry, TypeId::BlockRecord)
    QString name() const { return dxf().get_str("name"); }
    // The block this record describes, or null.
    BlockLayout* block_layout() const;
};

class DictionaryObject : public Entity {
public:
    VDXF_VIEW(DictionaryObject, TypeId::Dictionary, TypeId::DictionaryWithDefault)
    const std::vector<std::pair<QString, QString>>& entries() const;
    QString get(const QString& key) const;  // the handle, empty when absent
};

#undef VDXF_VIEW
#undef VDXF_VIEW_OF

}  // namespace dxf::entities
