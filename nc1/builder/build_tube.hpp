#pragma once
// The round-tube path of the SolidSpec builder (inner header, for the
// entry and the tests): wall, length and end angles, the bend layout, the
// choice and reading of the outer contour, the end planes and their checks,
// inner cut-outs, holes with their cutters, the header weight and the
// record.
//
// The round tube geometry (end planes, the unrolled contour with its
// through-wall offsets, the band reading, inner cut-out offsets) and the
// bend layout are stages of their own (tube/tube.hpp, bend.hpp).

#include <memory>
#include <optional>

#include "nc1/builder/builder.hpp"

namespace nc1::builder::detail {

// Working values of one tube build.
struct TubeState {
    double D = 0.0;
    double R = 0.0;
    double t = 0.0;
    double P = 0.0;
    double L = 0.0;
    double L_header = 0.0;
    Angles angles{};
    std::shared_ptr<const nc1::BendPath> bends{};
    QString mode = QStringLiteral("plain");
    std::optional<interpreter::TubeContour> unrolled{};
    std::pair<double, double> xrange{0.0, 0.0};
    std::optional<interpreter::TubeEndPlane> plane_start{};
    std::optional<interpreter::TubeEndPlane> plane_end{};
    base::OrderedMap<QString, double> crossings{};
    AngleBounds angle_bounds{};
    base::OrderedMap<QString, QString> angle_source{};
    bool solid = false;
    bool no_bevel = false;
    int nbev_tube = 0;
    // The inner cut-outs as the file writes them on the development (x
    // along the axis, y the arc length on the outer surface from the rear
    // generator), with the line of each one's first row.
    std::vector<std::pair<interpreter::Pts, int>> ik_rows{};
    // The unrolled outer contour as the file writes it, in the frame of
    // `ik_rows`; empty unless the tube is read from its development.
    interpreter::Pts ak_rows{};
};

struct TubeArgs {
    double L = 0.0;
    double D = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    QString name{};
    std::optional<double> kgm{};  // given: used unchanged
    TubeCutModel* model = nullptr;
    bool solid = false;
    bool use_ak = true;
    std::optional<std::vector<std::vector<double>>> bend_rows{};
    bool no_bevel = false;
};

// The inner cut-outs (appends their notes; refuses a steep IK bevel).
std::vector<interpreter::TubeContour> inner_cutouts(const nc1::Part& part, TubeState& st, QStringList& warn);
// The hole entries with their cutters, and their notes.
std::vector<interpreter::SpecHole> tube_holes(const nc1::Part& part, const TubeState& st, QStringList& warn);
// Every hole of a tube held clear of its inner cut-outs (st.ik_rows): a
// hole inside one or across its edge is named, as on every other section.
void hold_tube_holes(const TubeState& st, const std::vector<interpreter::SpecHole>& holes, QStringList& warn);
// The weight per metre: the given one, else the header weight, read as the
// shell's weight per m² when it is one (with a note).
double tube_kgm(const nc1::Header& H, const TubeState& st, std::optional<double> given, QStringList& warn);

// The unrolled outer contour: prepared by the tube geometry (orientation,
// seam, end planes, offsets), healed of writer loops, checked for
// degenerate arcs and for a slit at mid-length; sets the contour and the
// planes of the state.
void unrolled(const interpreter::Pts& pts, TubeState& st, QStringList& warn);
// The notes of a bent tube: holes on a bend, the bend plane.
void bent_tube_notes(const nc1::BendPath& path, const std::vector<interpreter::SpecHole>& holes, QStringList& warn);

}  // namespace nc1::builder::detail
