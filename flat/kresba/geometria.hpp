#pragma once
// The edge list of a flat drawing: the part edges of model space as edge
// elements (Prvok), with the curves that exports and conversions break into
// pieces recognised again: circles drawn as polygons, splines or several
// arcs, arcs drawn as chords, oval holes drawn as two half circles and two
// tangents, and smooth curves drawn as chords.
//
// The list is rebuilt from the document at every call; nothing is kept.
// Every coordinate of an element is finite and every circle and arc has a
// positive radius below `MAX_POLOMER`: an entity or piece with a coordinate
// that is no number, or a circle or arc whose radius is 0 or below or beyond
// any drawing, is no drawable edge and gives no element; the readers learn
// of both kinds from `_vynechane_prvky` and say so.

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace flat::kresba {

// What the edge reader asks of the entity classification: whether an entity
// is a part edge, whether it is a hidden line, the world vertices of a
// lightweight polyline, a circle or arc in world coordinates, the layer the
// drawing's memory leaves out, and the points of a spline within a
// deviation. The defaults are the classification's own; tests may pass a
// permissive table (volne()).
struct SluzbyGeometrie {
    std::function<bool(const dxf::entities::Entity&)> hrana;
    std::function<bool(const dxf::entities::Entity&)> skryta;
    std::function<std::vector<std::pair<double, double>>(const dxf::entities::Entity&)> body_wcs;
    std::function<plochy::Kruh(const dxf::entities::Entity&)> kruh_wcs;
    std::function<std::optional<QString>(dxf::entities::Document&)> bez_vrstvy;
    std::function<std::vector<plochy::Bod>(const dxf::entities::Entity&, double)> body_splajnu;

    SluzbyGeometrie();
    // The same with every entity of the seven edge types taken for a part
    // edge (the drawing's weights are not asked).
    static SluzbyGeometrie volne();
};

// The least-squares circle through points (Kåsa's fit on coordinates centred
// at their mean): the centre, the mean distance of the points from it and
// the largest deviation of a point from that radius. None for fewer than 3
// points or a singular system (|det| < 1e-12, absolute).
struct KruhZBodov {
    double cx = 0.0, cy = 0.0, r = 0.0, odch = 0.0;
};

// Whether a candidate circle lies among the other edges of `geo`: looking
// up, down, right and left from its centre, each direction crosses a line,
// a chord of a smooth curve or an arc (not a member of `vyn`, a sorted list
// of positions) at least 0.9 of the radius away.
bool obklopena(const plochy::Prvky& geo, double cx, double cy, double rr, const std::vector<int>& vyn);

// The same question asked many times of one list: the pieces that can cross
// each axis line are looked up through an index built once. Keeps a
// reference to `geo`.
class IndexObklopenia {
public:
    explicit IndexObklopenia(const plochy::Prvky& geo);
    bool operator()(double cx, double cy, double rr, const std::vector<int>& vyn) const;

private:
    // Closed intervals (lo, hi) by id: the ids of those holding a point.
    class Intervaly {
    public:
        Intervaly() = default;
        explicit Intervaly(std::vector<std::array<double, 2>> rozsahy);
        // Calls f(id) for every interval holding q until f returns true.
        template <class F>
        void hladaj(double q, F&& f) const {
            const int s = slot(q);
            if (s < 0) return;
            int u = 1, l = 0, r = sloty_ - 1;
            for (;;) {
                for (int id : uzly_[size_t(u)])
                    if (f(id)) return;
                if (l == r) return;
                const int m = (l + r) / 2;
                if (s <= m) u = 2 * u, r = m;
                else u = 2 * u + 1, l = m + 1;
            }
        }

    private:
        void vloz(int u, int l, int r, int od, int po, int id);
        int slot(double q) const;
        std::vector<double> body_;
        int sloty_ = 0;
        std::vector<std::vector<int>> uzly_;
    };
    struct Kus {
        int pos;
        int chorda;  // the chord of a curve, -1 for a line or an arc
    };
    const plochy::Prvky& geo_;
    std::vector<Kus> kusy_;
    std::array<Intervaly, 2> osi_;
};

// A radius beyond any drawing (drawing units).
inline constexpr double MAX_POLOMER = 1e9;

// An edge element the geometry leaves out because one of its numbers
// (coordinate, radius, angle) is no number, or, every number finite, for
// its shape (a radius 0 or below or beyond `MAX_POLOMER`, a spline whose
// data describe no curve): what it is and where it may lie, the box of its
// finite numbers (an axis without one is unbounded; a radius beyond any
// drawing keeps its centre alone).
struct VynechanyPrvok {
    QString druh;  // "úsečka", "oblúk", "kružnica", "ovál", "krivka"
    double x0 = -INFINITY, y0 = -INFINITY, x1 = INFINITY, y1 = INFINITY;
    // Left out for its shape: the element named with its fault; none: for a
    // number that is no number.
    std::optional<QString> popis{};
    // Left out as what no NC1 can hold as drawn (a polyline drawn with a
    // line width: a filled band, no hole): its part is manual, the element
    // named by its `popis`.
    bool rucne = false;
    friend bool operator==(const VynechanyPrvok&, const VynechanyPrvok&) = default;
};

}  // namespace flat::kresba
