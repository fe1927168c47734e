#pragma once
// The round-tube path of the specification builder (inner header, for the
// entry and the tests): wall, length and end angles, the bend layout, the
// choice and reading of the outer contour, the end planes and their checks,
// inner cut-outs, holes with their cutters, the header weight and the
// record.
//
// The round tube geometry (end planes, the unrolled contour with its
// through-wall offsets, the band reading, inner cut-out offsets) and the
// bend layout are stages of their own. Where the path needs one of them and
// it is not part of the program yet, the part is refused with a reason that
// names what is missing (see the functions in the namespace `seam`).

#include <memory>
#include <optional>

#include "nc1/nc1_spec_builder.hpp"

namespace nc1_spec::tube {

// Working values of one tube build.
struct TubeState {
    double D = 0.0;
    double R = 0.0;
    double t = 0.0;
    double P = 0.0;
    double L = 0.0;
    double L_header = 0.0;
    Angles angles{};
    std::shared_ptr<const nc1_bend::BendPath> bends{};
    QString mode = QStringLiteral("plain");
    std::optional<TubeContour> unrolled{};
    std::pair<double, double> xrange{0.0, 0.0};
    std::optional<TubeEndPlane> plane_start{};
    std::optional<TubeEndPlane> plane_end{};
    base::OrderedMap<QString, double> crossings{};
    AngleBounds angle_bounds{};
    base::OrderedMap<QString, QString> angle_source{};
    bool solid = false;
    bool no_bevel = false;
    int nbev_tube = 0;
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

// The whole path: the record, or Unsupported.
SolidSpec _spec_tube(const dd::Part& part, const dd::Header& H, QStringList& warn, const TubeArgs& args);

// With no_bevel: every bevel 0.0, counting the points whose bevel was
// above 0.01; otherwise the points are returned untouched.
void _square(Pts& pts, TubeState& st);

// The inner cut-outs (appends their notes; refuses a steep IK bevel).
std::vector<TubeContour> inner_cutouts(const dd::Part& part, TubeState& st, QStringList& warn);
// The hole entries with their cutters, and their notes.
std::vector<SpecHole> tube_holes(const dd::Part& part, const TubeState& st, QStringList& warn);
// The weight per metre: the given one, else the header weight, read as the
// shell's weight per m² when it is one (with a note).
double tube_kgm(const dd::Header& H, const TubeState& st, std::optional<double> given, QStringList& warn);

// Services of the round tube geometry and the bend layout. Each refuses the
// part (Unsupported) until its stage is part of the program.
namespace seam {
TubeEndPlane make_plane(const QString& kind, double a_web, double a_flange, double R, double L,
                        std::optional<double> cross);
double plane_x_at(const TubeEndPlane& pl, double s, double r, double R);
}  // namespace seam

}  // namespace nc1_spec::tube
