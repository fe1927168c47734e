#pragma once
// HATCH and MPOLYGON data: boundary paths (polyline paths with bulges, or
// edge paths of lines, arcs, elliptic arcs and splines), the pattern
// definition and the seed points. Coordinates are 2D in the entity's OCS at
// its elevation.
//
// The entity keeps this data as raw tags in file order; hatch_data() parses
// it and set_hatch_data() writes it back.

#include <optional>
#include <vector>

#include <QString>

#include "dxf/entities/entity.hpp"
#include "dxf/tools/curves.hpp"

namespace dxf::tools {

struct HatchEdge {
    enum Type : int { Line = 1, Arc = 2, Ellipse = 3, Spline = 4 };
    Type type = Line;
    // LINE
    tags::Vec3 start, end;
    // ARC and ELLIPSE: angles in degrees as stored. A clockwise edge stores
    // its angles negated (its real start lies at -start_angle).
    tags::Vec3 center;
    double radius = 0;
    double start_angle = 0, end_angle = 360;
    bool ccw = true;
    tags::Vec3 major_axis{1, 0, 0};  // ELLIPSE: end of the major axis relative to the centre
    double ratio = 1;
    // SPLINE
    int degree = 3;
    bool rational = false, periodic = false;
    std::vector<double> knots, weights;
    std::vector<tags::Vec3> control_points, fit_points;
    std::optional<tags::Vec3> start_tangent, end_tangent;
};

struct HatchVertex {
    double x = 0, y = 0, bulge = 0;
};

struct BoundaryPath {
    enum Flags : int { External = 1, Polyline = 2, Derived = 4, Textbox = 8, Outermost = 16 };
    int flags = 0;
    bool is_polyline() const { return flags & Polyline; }
    // Polyline path.
    bool has_bulge = false;
    bool closed = true;
    std::vector<HatchVertex> vertices;
    // Edge path.
    std::vector<HatchEdge> edges;
    // Handles of the source boundary objects.
    std::vector<QString> source_handles;
};

struct PatternLine {
    double angle = 0;  // degrees
    tags::Vec3 base, offset;
    std::vector<double> dashes;  // dash > 0, gap < 0, dot 0
};

struct HatchData {
    std::vector<BoundaryPath> paths;
    int style = 0;          // 0 normal (odd parity), 1 outermost, 2 ignore
    int pattern_type = 1;   // 0 user, 1 predefined, 2 custom
    double pattern_angle = 0, pattern_scale = 1;
    bool pattern_double = false;
    std::vector<PatternLine> pattern;
    std::optional<double> pixel_size;
    std::vector<tags::Vec3> seeds;
    std::vector<tags::RawTag> tail;  // gradient and whatever follows the seed points
};

// Parses the data of a HATCH or MPOLYGON. StructureError when the stored
// tags do not form valid boundary paths; TypeError for another type.
HatchData hatch_data(const entities::Entity& hatch);
// Replaces the stored data (the tags of application groups and the XDATA
// stay as they are).
void set_hatch_data(entities::Entity& hatch, const HatchData& data);

// The boundary paths as closed contours in OCS coordinates (z = elevation).
// `distance` bounds the chords of splines that are not cubic.
std::vector<Path> boundary_contours(const HatchData& data, double elevation, double distance = 0.01);
// One edge as an elliptic arc (ARC and ELLIPSE edges) in OCS coordinates.
EllipseArc edge_arc(const HatchEdge& e, double elevation);

class Hatch : public entities::Entity {
public:
    using entities::Entity::Entity;
    static bool matches(entities::TypeId t) { return t == entities::TypeId::Hatch || t == entities::TypeId::MPolygon; }
    HatchData data() const { return hatch_data(*this); }
    std::vector<BoundaryPath> paths() const { return data().paths; }
    bool is_solid() const;
    tags::Vec3 extrusion() const { return tags::to_vec3(dxf().value("extrusion"), {0, 0, 1}); }
    double elevation() const { return tags::to_vec3(dxf().value("elevation")).z; }
};

}  // namespace dxf::tools
