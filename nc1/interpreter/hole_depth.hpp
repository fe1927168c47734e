#pragma once
// The wall behind each face of an NC1 part and how a hole row's depth reads
// against it: one decision for the SolidSpec builder, the
// drawing page, its hole labels and the page's check against the solid.
// Qt Core only.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "nc1/model.hpp"

namespace nc1::interpreter {

// Face letter -> value, in insertion order.
using FaceValues = std::vector<std::pair<QString, std::optional<double>>>;

// The wall behind each face of a part as its header states it: a section's
// web and flanges, a plate's thickness as the plate reading takes it from
// its fields, a tube's wall, a special section's web and flanges (a tee's
// as a T's). A figure the header leaves at 0 is none.
FaceValues header_walls(const nc1::Header& header);
// Whether a profile name names a tee ("T 100", "t80x9"): a special section
// (SO) of such a name is a T section.
bool tee_name(const QString& profile_name);
// The wall behind face `face` (a back face h is its web or plate v, the
// upper leg o of an angle its leg u, any face of a one-wall part that wall).
std::optional<double> wall_behind(const FaceValues& walls, const QString& face);

// How a hole row's depth field reads. A round hole whose depth is at least
// the wall behind the face it is written on goes through that wall (writers
// put the wall's thickness there for a drilled hole); more than the wall is
// through as well, and `beyond` says so. A depth below the wall is a blind
// hole cut that deep from the face surface; so is any depth above 0 where
// the wall is not known. Slots, countersinks, threads, marks and depths of
// 0 or less have no blind depth. Every reader of a hole's depth (the
// SolidSpec builder, the drawing page, its labels and the check
// of the page against the solid) decides by this.
struct HoleDepth {
    bool blind = false;
    double depth = 0.0;            // the blind depth; 0 for any other row
    std::optional<double> wall{};  // the wall behind the row's face
    bool reaches_wall = false;     // a positive depth of at least the wall
    bool beyond = false;           // a depth more than the wall
};
HoleDepth hole_depth(const nc1::Hole& row, const FaceValues& walls);
HoleDepth hole_depth(const nc1::Hole& row, const nc1::Header& header);

}  // namespace nc1::interpreter
