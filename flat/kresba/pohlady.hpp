#pragma once
// View detection of flat drawings: boxes and extents of edge elements,
// clusters of edges that lie close together, break bands and the pieces of
// broken views, arrowheads drawn as lines, text underlines, the sheet frame,
// isometric views and stadium-shaped plates; the views of a drawing, one
// view record per view, dimensions per view, a plate from its face and edge
// views and a part's length from a chain of dimensions.
//
// Everything is computed afresh at each call; nothing is kept between
// calls. Distances are drawing units unless a function says millimetres.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <QStringList>

#include "flat/kresba/geometria.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}
namespace tekla {
struct TPohlad;
using TPohladPtr = std::shared_ptr<TPohlad>;
}  // namespace tekla

namespace flat::kresba {

// ---------------------------------------------------------------------------
// Break bands and broken-view boundaries

// A band of an S-shaped break across a view: left and right x, bottom and top y.
struct ZlomS {
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    friend bool operator==(const ZlomS&, const ZlomS&) = default;
};

// ---------------------------------------------------------------------------
// The views of a drawing

// Whether cluster j (extent b) joins cluster i (extent a), and the vertical
// shift that aligns j to i first (0 when none).
struct Spojenie {
    bool spoj = false;
    double posun = 0.0;
};

// The views of the drawing. `koty` none: no dimensions known (gaps up to 15
// join); an empty list: nothing joins side by side. `list_` (a sheet's
// balloon text height; none or 0 for off) switches on the whole-sheet steps:
// arrowheads drawn as lines, broken-view outlines and the sheet frame.
// Without it, a drawn frame around the whole drawing (`_ram_vykresu`) goes
// all the same: drawn at the weight of part edges, it is no view. `stitky`:
// the points of a sheet's part labels, where the sheet has them (a frame
// round them goes without dimensions too).
std::vector<plochy::Prvky> pohlady(dxf::entities::Document& doc,
                                   const std::optional<std::vector<plochy::Kota>>& koty = std::nullopt,
                                   std::optional<double> list_ = std::nullopt,
                                   const SluzbyGeometrie& s = SluzbyGeometrie(),
                                   const std::vector<std::pair<double, double>>& stitky = {});

// ---------------------------------------------------------------------------
// View records

// A plate drawn as a face view with an edge view beside, above or below it:
// (face view's position, thickness mm, width mm), each rounded to 0.1.
struct Plech {
    int plocha = 0;
    double hrubka = 0.0;
    double sirka = 0.0;
    friend bool operator==(const Plech&, const Plech&) = default;
};

// The common box of a list; base::ValueError for an empty list.
plochy::Rozsah rozsah_prvkov(const plochy::Prvky& prvky);

// A view with lines and a circle or oval inside its box `r`: a face with
// holes (the end view of a tube or bar is circles alone).
bool pohlad_s_dierami(const plochy::Prvky& p, const plochy::Rozsah& r);

// A frame of straight lines along the axes closed on four sides: every
// element a line along x or y, each of its box's four edges covered to nine
// tenths by lines lying on it (within `tol`, two thousandths of the box's
// longer side), any other lines inside it along the axes too (a table's
// grid). Its box, that tolerance, and the heights of its lines across and
// the places of its lines down as drawn; none for anything else.
struct RamOsi {
    plochy::Rozsah r{};
    double tol = 0.0;
    std::vector<double> ys{}, xs{};
};
std::optional<RamOsi> ram_osi(const plochy::Prvky& z);

// A table drawn with its grid: a frame of lines along the axes (ram_osi),
// with lines across it at three heights and three widths or more, whose
// cells hold texts (their insertion points) in two rows or more, each row with texts in two cells or
// more (`texty`: the texts looked up, texty_mriezky). Its lines are the table's,
// no part's view; a grid without such texts stays a view. The
// sheet's account asks the same of an outline with lines inside it.
struct TextyMriezky {
    plochy::Texty texty;  // finite insertion points only, sorted by x
};
TextyMriezky texty_mriezky(plochy::Texty texty);
bool mriezka_tabulky(const plochy::Prvky& z, const TextyMriezky& texty);

// A view's place as records name it: "v kresbe x 0…400, y -220…-20".
QString opis_pohladu(const plochy::Rozsah& r);

}  // namespace flat::kresba
