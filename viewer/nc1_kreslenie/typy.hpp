#pragma once
// Small records shared by the NC1 drawing view and its pure helpers, and the
// names of the part model and drawing geometry that the view uses. Qt Core
// only.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "nc1/geometry.hpp"
#include "nc1/interpreter/hole_depth.hpp"
#include "nc1/model.hpp"

namespace viewer::nc1_kreslenie {

// Layout of the drawing, in pixels: margins of the drawing area, the room
// below each view band for its dimension rows, the space between the rows of
// one view and the next band, and the gap before the side view.
inline constexpr int ML = 84;
inline constexpr int MR = 40;
inline constexpr int MT = 24;
inline constexpr int MB = 16;
inline constexpr int ROW = 58;
inline constexpr int GAP = 16;
inline constexpr int BOK_MEDZERA = 34;

using nc1::AuxLine;
using nc1::Contour;
using nc1::ContourPoint;
using nc1::DrawingModel;
using nc1::FaceView;
using nc1::Header;
using nc1::Hole;
using nc1::Part;
using nc1::Point2;
using nc1::Polyline;
using nc1::SawCutEnd;
using nc1::SawVariant;
using nc1::Section;
using nc1::ShellHole;
using nc1::Marking;
using nc1::RawBlock;

using nc1::interpreter::FaceValues;

// The walls behind the faces of the part its header describes (none without
// a header): a hole's depth is read against them.
inline FaceValues steny_dielu(const std::optional<Header>& h) {
    return h ? nc1::interpreter::header_walls(*h) : FaceValues{};
}

// Whether a hole is drawn as blind: its depth short of its wall.
inline bool slepa_diera(const Hole& h, const FaceValues& steny) { return nc1::interpreter::hole_depth(h, steny).blind; }

// A point of a face: (face, x, y) in millimetres.
struct BodPlochy {
    QString face{};
    double x = 0.0;
    double y = 0.0;
    bool operator==(const BodPlochy&) const = default;
};

// One segment of the shortened view: the real stretch a..b is drawn from A
// to B (drawing millimetres).
struct Seg {
    double a = 0.0;
    double b = 0.0;
    double A = 0.0;
    double B = 0.0;
    bool operator==(const Seg&) const = default;
};

// One bend line of a KA block: face, the two end points in the face's
// coordinates, the bend angle and radius as written.
struct Ohyb {
    QString face{};
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double uhol = 0.0;
    double R = 0.0;
    bool operator==(const Ohyb&) const = default;
};

// One marking line of a PU block: its face and points in row order.
struct PuCiara {
    QString face{};
    std::vector<std::pair<double, double>> body{};
    bool operator==(const PuCiara&) const = default;
};

// What turning a part over for the view from behind needs: the type code,
// height and width of the header at the moment of turning.
struct Zrk {
    QString kod{};
    double h = 0.0;
    double b = 0.0;
    bool operator==(const Zrk&) const = default;
};

// One view band of the last paint, in layout pixels (zoom 1, no pan).
struct Pas {
    QString face{};
    double top = 0.0;
    double bot = 0.0;
    double width = 0.0;  // the view's width in mm
    int ydir = 1;
    bool operator==(const Pas&) const = default;
};

// One annotation drawn in the current paint: the view's face key, what it is
// ("ohyb" for a bend label with its angle, "x" for a point of the view's X
// row with its x in mm at two decimals, "y" for a hole's height dimensioned
// by a Y chain, with the chain's column x in `x`) and its value.
struct Kotovane {
    QString face{};
    QString druh{};
    double hodnota = 0.0;
    double x = 0.0;
    bool operator==(const Kotovane&) const = default;
};

}  // namespace viewer::nc1_kreslenie
