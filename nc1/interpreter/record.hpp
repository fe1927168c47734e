#pragma once
// The SolidSpec record: what the SolidSpec builder says about
// one NC1 part, and all that the solid builders read. Three variants,
// selected by `code`:
//
// - sections and plates (I, U, L, M, T, B): faces with their outer contour,
//   cut-outs and weld preparations, and the holes;
// - the special section (SO): the cross-section loops of a PR block, built
//   as a prism;
// - the round tube or bar (RO): the tube sub-record.
//
// Units: mm, degrees, kg/m, mm². Readers apply the defaults of the accessor
// functions below (a negative root radius reads as 0, a missing frame as
// "v" ...). Faces keep their insertion order (v, o, u, h, then the pieces
// v#2 ...), which other code observes.
//
// Pure data: no kernel types, no behaviour beyond the read defaults and the
// ordered JSON form used by tests and reports.

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/ordered_map.hpp"
#include "nc1/interpreter/interpreter.hpp"

namespace nc1 {
// Records of the bend layout: the bend path of a bent tube and the
// press-brake plan of a folded plate. Defined by the bend layout itself.
struct BendPath;
struct PlatePlan;
}  // namespace nc1

namespace nc1::interpreter {

// One wall of the part. `ak` is the outer contour after repair (a face
// without a contour of its own carries the full rectangle), `ik` the
// cut-outs. Points are written in the coordinates of face `frame`.
struct FaceSpec {
    double t = 0.0;            // wall thickness
    double w = 0.0;            // nominal width across the face
    Pts ak{};
    std::vector<Pts> ik{};
    QString frame{};           // face letter of the writing; empty reads as "v"
    QString base{};            // further pieces ("v#2") only: the base face

    bool operator==(const FaceSpec&) const = default;
};
using Faces = base::OrderedMap<QString, FaceSpec>;

// The frame face v is written from: "v", or "h" when seen from the back.
QString frame_of(const FaceSpec& f);
// The face a key belongs to: the text before the first "#".
QString base_face(const QString& key);

// Where a hole of a round tube sits on the wall, in the cross-section plane
// (Y towards the rear, Z up) about the tube axis.
struct TubeCutter {
    std::array<double, 2> n{0.0, 0.0};  // cutter axis, out of the material
    std::array<double, 2> m{0.0, 0.0};  // across the face
    double c = 0.0;                     // lateral offset along m
    double rho = 0.0;                   // d / 2
    double lam0 = 0.0;                  // cutter start along n
    double lam1 = 0.0;                  // cutter end along n

    bool operator==(const TubeCutter&) const = default;
};

// One hole: a flat-face hole, plus the cutter position on a round tube.
struct SpecHole : HoleMap {
    std::optional<TubeCutter> tube{};

    bool operator==(const SpecHole&) const = default;
};
// "through" when the kind is empty.
QString kind_of(const HoleMap& h);

// One closed loop of a special section: +1 outer, -1 inner; points
// [y, z, r] without repeating the first.
struct SectionLoop {
    int sign = 1;
    std::vector<std::array<double, 3>> points{};

    bool operator==(const SectionLoop&) const = default;
};

// End plane of a round tube (made by the tube geometry).
struct TubeEndPlane {
    QString kind{};       // "start" or "end"
    double tw = 0.0;      // tan(web angle)
    double tf = 0.0;      // tan(flange angle)
    double x0 = 0.0;      // where the plane crosses the axis
    double web = 0.0;     // degrees
    double flange = 0.0;  // degrees
    bool clip = false;    // clipped by the square end of the stock

    bool operator==(const TubeEndPlane&) const = default;
};

// A vertex of a developed tube contour: [x, s, r, bevel, o_out, o_in,
// exact_plane].
struct TubeVertex {
    double x = 0.0;
    double s = 0.0;
    double r = 0.0;
    Bev bev{};
    double o_out = 0.0;
    double o_in = 0.0;
    bool exact_plane = false;

    bool operator==(const TubeVertex&) const = default;
};
using TubeContour = std::vector<TubeVertex>;

struct TubeSpec {
    double R = 0.0;   // outer radius
    double t = 0.0;   // wall thickness (the radius for a solid bar)
    double P = 0.0;   // outer circumference, the period of s
    double L = 0.0;   // developed axis length
    std::optional<TubeEndPlane> plane_start{};
    std::optional<TubeEndPlane> plane_end{};
    std::optional<TubeContour> ak{};  // mode "unrolled" only
    std::vector<TubeContour> iks{};
    QString mode{};                   // "plain" or "unrolled"
    std::pair<double, double> xrange{0.0, 0.0};
    bool solid = false;
    std::shared_ptr<const nc1::BendPath> bends{};

    // The bend path compares as the same record, not as equal figures.
    bool operator==(const TubeSpec&) const = default;
};

// What the finished solid of a straight part with flat walls holds of each
// wall, measured on the shape (nc1::solid::openings_of): the loops of its
// sections parallel to the wall, as boxes in the wall's coordinates (x along
// the part, y across the wall as the faces' records hold them).
struct OpeningBox {
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    bool operator==(const OpeningBox&) const = default;
};
struct Opening {
    QString face{};
    OpeningBox box{};
    bool through = false;
    // The loop's points, in order (kept for the outer loops only).
    std::vector<XY> points{};
    bool operator==(const Opening&) const = default;
};
struct Openings {
    QStringList walls{};              // the faces measured
    std::vector<Opening> openings{};  // the inner loops at mid thickness
    std::vector<Opening> outlines{};  // the outer loops at mid thickness
    // The holes of the record of a kind that goes through (round, slot,
    // countersink) on a measured wall whose centre line meets material at
    // one of the depths: indices into the record's holes.
    std::vector<size_t> blocked{};
    bool operator==(const Openings&) const = default;
};
struct SolidSpec {
    QString name{};
    QString code{};
    double L = 0.0;
    double L_header = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    double r = 0.0;
    double kgm = 0.0;
    QString profile{};
    QString piece{};
    QString grade{};
    double paint = 0.0;
    double slope = 0.0;
    std::optional<double> tf_ref{};
    double r2 = 0.0;
    int qty = 1;
    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    // A section without any AK whose header gives an end angle: its ends
    // are the cut planes of the header's angles (its faces' rectangles
    // reach beyond them and the profile is cut there).
    bool header_ends = false;
    Faces faces{};
    std::vector<SpecHole> holes{};
    QStringList warnings{};
    bool has_relief = false;
    QStringList absent{};  // sorted
    std::shared_ptr<const nc1::PlatePlan> bend_plate{};
    // A special profile built as a channel.
    bool code_so = false;

    // Special section and round tube only.
    std::array<double, 4> angles_header{0.0, 0.0, 0.0, 0.0};
    double x0 = 0.0;
    double x1 = 0.0;
    // Special section only.
    std::vector<SectionLoop> section{};
    double section_area = 0.0;
    // Round tube only.
    base::OrderedMap<QString, std::pair<double, double>> angle_bounds{};
    base::OrderedMap<QString, QString> angle_source{};
    std::optional<TubeSpec> tube{};
    bool solid_bar = false;

    // Every figure equal; the folding plan and a tube's bend path compare
    // as the same record, not as equal figures.
    bool operator==(const SolidSpec&) const = default;
};

// Read defaults: negative (or NaN) r, slope and r2 read as 0.
double r_of(const SolidSpec& s);
double slope_of(const SolidSpec& s);
double r2_of(const SolidSpec& s);

// The record in its documented key order (per variant), for tests and
// reports. A bevel with facets is {"bevel", "facets", "t"}, else a number.
base::Json to_ordered_json(const SolidSpec& s);
base::Json to_ordered_json(const Pt& p);
base::Json to_ordered_json(const SpecHole& h);

}  // namespace nc1::interpreter
