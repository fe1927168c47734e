/*
 * Turns the model space of a DXF document into a flat list of edge elements and notes the elements
 * that had to be left out. The entities are read one by one, with circles, arcs and smooth curves
 * recognised on the way; arcs are then merged into circles, and pairs of half arcs with two lines
 * into ovals. _geometria runs these stages in that order under the document's lock. The enclosure
 * tests decide whether a doubtful merge or a thinly drawn circle may stand as a hole. The notes
 * travel in a separate list, which _oznam_vynechane spreads over the result records by region.
 */
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/pohlady_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/explode.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"

namespace flat::kresba {

namespace py = base::py;

namespace {

bool konecne(double a) { return std::isfinite(a); }
bool konecne(const plochy::Bod& b) { return std::isfinite(b.x) && std::isfinite(b.y); }

// The signed bend at c between the chords a->c and c->d, degrees in [-180, 180).
double zlom(const plochy::Bod& a, const plochy::Bod& c, const plochy::Bod& d) {
    const double u1 = _smer(a, c), u2 = _smer(c, d);
    // Half a turn is added before the modulo and taken off after it, so a bend across the cut of
    // atan2 stays small: directions of 170 and -170 degrees differ by -340, which comes out as 20.
    // A full reversal gives -180.
    return py::degrees(py::floor_mod(u2 - u1 + std::numbers::pi, 2 * std::numbers::pi) - std::numbers::pi);
}

// Degrees in [0, 360) of the direction from the centre to a point.
double uhol(double cx, double cy, const plochy::Bod& p) {
    return py::floor_mod(py::degrees(std::atan2(p.y - cy, p.x - cx)), 360.0);
}

// The counter-clockwise span from a0 to a1: 350 to 10 gives 20. An arc written from 0 to 360 gives
// 0, which Strany::obluk and the grouping into full circles read as a whole turn.
double rozpatie(const plochy::Prvok::A& a) { return py::floor_mod(a.a1 - a.a0, 360.0); }

plochy::Bod bod_obluka(const plochy::Prvok::A& a, double u) {
    return {a.cx + a.r * std::cos(py::radians(u)), a.cy + a.r * std::sin(py::radians(u))};
}

// A key of doubles: ==, so -0.0 and 0.0 are one key, and the hash of
// std::hash<double>, which gives both the same value.
struct Kluc3 {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const Kluc3&, const Kluc3&) = default;
};
struct HashKluc3 {
    size_t operator()(const Kluc3& k) const noexcept {
        const std::hash<double> h;
        return (h(k.cx) * 1000003u ^ h(k.cy)) * 1000003u ^ h(k.r);
    }
};

// A map that keeps its keys in the order of first insertion; assigning to a
// key already present replaces its value in its place.
template <class K, class V, class H>
struct PoradovaMapa {
    // The pairs live in the vector and the hash map holds only their positions, so walking polozky
    // gives the same order on every run, which a walk over the hash map would not promise.
    std::vector<std::pair<K, V>> polozky;
    std::unordered_map<K, size_t, H> index;

    // A new key gets an empty value at the end. The returned reference points into the vector, so
    // it holds only until the next new key is added.
    V& operator[](const K& k) {
        auto [it, nove] = index.try_emplace(k, polozky.size());
        if (nove) polozky.emplace_back(k, V{});
        return polozky[it->second].second;
    }
    // Unlike the operator above, this adds nothing for an unknown key and returns null. The
    // pointer is good until the next insertion.
    const V* najdi(const K& k) const {
        auto it = index.find(k);
        return it == index.end() ? nullptr : &polozky[it->second].second;
    }
};

using Bunka = std::pair<double, double>;

// ---------------------------------------------------------------------------
// Spline points

using H4 = std::array<double, 4>;

// Divides by the weight in h[3]; h[2] plays no part in the flat point. A weight of zero gives
// infinity or NaN here, which is why callers test projected points with konecne.
plochy::Bod premietni(const H4& h) { return {h[0] / h[3], h[1] / h[3]}; }

// The weight is blended together with the coordinates and the division is left to premietni.
// Blending points that were already divided would put a rational curve, such as a circle drawn as
// a spline, in the wrong place.
H4 medzi(const H4& a, const H4& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t};
}

// de Casteljau at t: the pieces before and after it.
std::pair<std::vector<H4>, std::vector<H4>> rozdel(const std::vector<H4>& cp, double t) {
    const size_t n = cp.size();
    std::vector<H4> lavy(n), pravy(n), tmp = cp;
    // Each round leaves tmp one point shorter; its first point is the next control point of the
    // left piece and its last one that of the right piece, filled from the back. Points 0, 4, 8
    // split at 0.5 give 0, 2, 4 and 4, 6, 8, so the pieces share the split point.
    for (size_t r = 0; r < n; ++r) {
        lavy[r] = tmp[0];
        pravy[n - 1 - r] = tmp[n - 1 - r];
        for (size_t i = 0; i + 1 < n - r; ++i) tmp[i] = medzi(tmp[i], tmp[i + 1], t);
    }
    return {std::move(lavy), std::move(pravy)};
}

// The distance to the segment, not to its endless line: t is clamped to 0..1, so a point beyond an
// end is measured to that end. The negated comparison also sends a NaN length to the plain point
// distance.
double k_usecke(const plochy::Bod& p, const plochy::Bod& a, const plochy::Bod& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return _vzd(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Refines the pieces of one spline into points. The budget zostava is counted down once for each
// split and shared by all the pieces the object handles, so it bounds the work for the whole
// curve. The points go to the caller's vector, which must outlive the object.
struct Zjemnenie {
    double odchylka;
    size_t zostava = dxf::tools::kMaxFlatteningPoints;
    std::vector<plochy::Bod>& out;

    // The deviation one piece is refined to: the asked one, at least the
    // library's share of the piece's extent and more than the rounding of
    // its coordinates (below that subdividing never ends).
    double tolerancia(const std::vector<H4>& cp) const {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, big = 0.0;
        for (const H4& h : cp) {
            const plochy::Bod p = premietni(h);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            big = std::max({big, std::fabs(p.x), std::fabs(p.y)});
        }
        // The largest of three bounds wins. At coordinates around 1000000 the rounding bound is
        // about 0.0000000036, so it matters only when a very small deviation is asked for.
        const double t = std::max({odchylka, dxf::tools::kRelativeFlattening * std::hypot(x1 - x0, y1 - y0),
                                   16 * 2.220446049250313e-16 * big});
        // An extent that overflows or is not a number would make every comparison with the
        // tolerance meaningless, so the asked deviation is used instead.
        return std::isfinite(t) ? t : odchylka;
    }

    // Emits the points after the piece's start, refined until every control
    // point lies within tol of its chord (the curve lies in their hull).
    void kus(const std::vector<H4>& cp, double tol, int hlbka) {
        const plochy::Bod a = premietni(cp.front()), b = premietni(cp.back());
        double dmax = 0.0;
        for (size_t i = 1; i + 1 < cp.size(); ++i) {
            const plochy::Bod p = premietni(cp[i]);
            if (!konecne(p)) throw dxf::tags::ValueError("a spline has invalid coordinates");
            dmax = std::max(dmax, k_usecke(p, a, b));
        }
        // Three ways to stop: the piece is flat enough, the depth of 40 is reached, or the split
        // budget is spent. In each case the end point is still emitted, so the chain of points
        // reaches the end of the curve, only more coarsely.
        if (!(dmax > tol) || hlbka >= 40 || zostava == 0) {
            out.push_back(b);
            return;
        }
        --zostava;
        auto [l, p] = rozdel(cp, 0.5);
        // The left half goes first because points are appended as they are found, and their order
        // must follow the curve.
        kus(l, tol, hlbka + 1);
        kus(p, tol, hlbka + 1);
    }
};

// ---------------------------------------------------------------------------

std::optional<KruhZBodov> kruh_z_bodov(const plochy::Bod* pts, size_t n) {
    // Copies the points into the pairs that fit_circle takes and hands its result on, including
    // the deviation. No fit gives an empty result, not an error.
    std::vector<std::pair<double, double>> xy;
    xy.reserve(n);
    for (size_t i = 0; i < n; ++i) xy.emplace_back(pts[i].x, pts[i].y);
    const std::optional<dxf::geom::CircleFit> k = dxf::geom::fit_circle(xy);
    if (!k) return std::nullopt;
    return KruhZBodov{k->cx, k->cy, k->r, k->deviation};
}

// A bulge of at most 1e-9 counts as straight. The reading of polyline segments in prvky_modelu
// uses the same limit, and the two must agree, or one polyline would be straight in one test and
// curved in the other.
bool bez_oblukov(const std::vector<dxf::entities::LwVertex>& vs) {
    return std::none_of(vs.begin(), vs.end(),
                        [](const dxf::entities::LwVertex& v) { return std::fabs(v.bulge) > 1e-9; });
}

std::vector<plochy::Bod> body(const std::vector<std::pair<double, double>>& p) {
    std::vector<plochy::Bod> out;
    out.reserve(p.size());
    for (const auto& [x, y] : p) out.push_back({x, y});
    return out;
}

// The tolerance of 0.01 is tied to the cell size of 0.02 in _ovaly_stadion; raising it beyond the
// cell size would let the nine-cell search miss lines that fit.
bool blizko_oval(const plochy::Bod& p, const plochy::Bod& q) { return _vzd(p, q) <= 0.01; }

}  // namespace

double _vzd(const plochy::Bod& p, const plochy::Bod& q) { return std::hypot(p.x - q.x, p.y - q.y); }
double _smer(const plochy::Bod& p, const plochy::Bod& q) { return std::atan2(q.y - p.y, q.x - p.x); }

// ---------------------------------------------------------------------------
// Services

SluzbyGeometrie::SluzbyGeometrie()
    : hrana([](const dxf::entities::Entity& e) { return plochy::je_hrana(e); }),
      skryta([](const dxf::entities::Entity& e) { return plochy::_skryta(e); }),
      body_wcs([](const dxf::entities::Entity& e) { return plochy::_body_wcs(e); }),
      kruh_wcs([](const dxf::entities::Entity& e) { return plochy::_kruh_wcs(e); }),
      bez_vrstvy([](dxf::entities::Document& d) { return plochy::pamat(d).bez_vrstvy; }),
      body_splajnu([](const dxf::entities::Entity& e, double o) { return _body_splajnu(e, o); }) {}

// Replaces only the edge test, so that each entity of a type the reader handles counts as an edge.
// Hidden lines, the skipped layer and the conversions work as by default. With nothing refused as
// an edge, the search for thinly drawn holes has no candidates.
SluzbyGeometrie SluzbyGeometrie::volne() {
    SluzbyGeometrie s;
    s.hrana = [](const dxf::entities::Entity&) { return true; };
    return s;
}

// Flattens a spline by cutting it into Bezier pieces and refining each until its control points
// lie close to their chord. The points come in curve order, start and end included. It throws
// ValueError for an unusable distance and for coordinates it finds to be no finite numbers.
std::vector<plochy::Bod> _body_splajnu(const dxf::entities::Entity& spline, double odchylka) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(odchylka > 0) || !std::isfinite(odchylka))
        throw dxf::tags::ValueError("the flattening distance must be positive");
    const dxf::tools::BSpline s = dxf::tools::BSpline::from_entity(spline);
    const std::vector<dxf::tools::BSpline::Piece> kusy = s.bezier_pieces();
    std::vector<plochy::Bod> out;
    Zjemnenie z{odchylka, dxf::tools::kMaxFlatteningPoints, out};
    // The first point is put in before the loop, since the loop compares each piece's start with
    // out.back().
    out.push_back(premietni(kusy.front().cp.front()));
    for (const dxf::tools::BSpline::Piece& kus : kusy) {
        // Pieces at a knot of full multiplicity need not join.
        const plochy::Bod zac = premietni(kus.cp.front());
        if (!konecne(zac)) throw dxf::tags::ValueError("a spline has invalid coordinates");
        if (_vzd(zac, out.back()) > 1e-12) out.push_back(zac);
        // The tolerance comes from the whole piece, before it is cut, so its four quarters are
        // refined to the same measure.
        const double tol = z.tolerancia(kus.cp);
        // Four chords of equal parameter length, each refined.
        auto [a, zvysok] = rozdel(kus.cp, 0.25);
        // The rest now covers 0.25 to 1, so a third of it is again 0.25 of the whole piece. What
        // then remains runs from 0.5 to 1 and is halved, which gives four equal parts.
        auto [b, zvysok2] = rozdel(zvysok, 1.0 / 3.0);
        auto [c, d] = rozdel(zvysok2, 0.5);
        for (const std::vector<H4>* q : {&a, &b, &c, &d}) z.kus(*q, tol, 0);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Circle fit, turning, smooth curves

std::optional<KruhZBodov> _kruh_z_bodov(const std::vector<plochy::Bod>& pts) {
    return kruh_z_bodov(pts.data(), pts.size());
}

// The sum of the signed bends at the inner points, in degrees and positive for counter-clockwise.
// Three sides of a square bend twice by 90 and give 180. The ends have no bend, so fewer than
// three points give 0.
double _obrat(const std::vector<plochy::Bod>& pts) {
    double s = 0.0;
    for (size_t i = 1; i + 1 < pts.size(); ++i) s += zlom(pts[i - 1], pts[i], pts[i + 1]);
    return s;
}

// Returns the points of an open LWPOLYLINE without bulges that bends one way in small steps, and
// nothing for any other entity. Each bend may reach 30 degrees and the sum 360. A polyline whose
// data raise an error is treated as not being a curve, so the caller goes on to read it piece by
// piece.
std::optional<std::vector<plochy::Bod>> _hladka_krivka(const dxf::entities::Entity& e, const SluzbyGeometrie& s) {
    const dxf::entities::LWPolyline* lw = e.as<dxf::entities::LWPolyline>();
    if (!lw || e.type() != dxf::entities::TypeId::LWPolyline) return std::nullopt;
    std::vector<std::pair<double, double>> surove;
    try {
        if (lw->closed() || !bez_oblukov(lw->vertices())) return std::nullopt;
        surove = s.body_wcs(e);
    } catch (const base::Error&) {
        return std::nullopt;
    }
    if (surove.empty()) return std::nullopt;
    std::vector<plochy::Bod> pts{{surove[0].first, surove[0].second}};
    for (size_t i = 1; i < surove.size(); ++i) {
        const plochy::Bod p{surove[i].first, surove[i].second}, q{surove[i - 1].first, surove[i - 1].second};
        // Repeated points are dropped because a chord of no length has no direction, and atan2
        // would report 0 for it, inventing a bend.
        if (_vzd(p, q) > 1e-9) pts.push_back(p);
    }
    if (pts.size() < 3) return std::nullopt;
    // A point that is no number makes no curve.
    if (!std::all_of(pts.begin(), pts.end(), [](const plochy::Bod& b) { return konecne(b); })) return std::nullopt;
    double sucet = 0.0, zmin = 0.0, zmax = 0.0;
    bool znak = false;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const double z = zlom(pts[i - 1], pts[i], pts[i + 1]);
        if (std::fabs(z) > 30) return std::nullopt;
        sucet += z;
        // Bends up to 0.05 degrees count in the sum but not towards the sign. Otherwise rounding
        // in a nearly straight stretch could make a one-way curve look like an S.
        if (std::fabs(z) > 0.05) {
            zmin = znak ? std::min(zmin, z) : z;
            zmax = znak ? std::max(zmax, z) : z;
            znak = true;
        }
    }
    // Turns away a path without any real bend, a path that bends both ways, and one that turns
    // more than a full circle.
    if (!znak || (zmin < 0 && zmax > 0) || std::fabs(sucet) > 360) return std::nullopt;
    return pts;
}

// Replaces each curve by its chords: n points give n - 1 lines with the curve's line type, set in
// the curve's place. Other elements pass through unchanged and in order.
plochy::Prvky _rozloz_krivky(const plochy::Prvky& prvky) {
    plochy::Prvky out;
    out.reserve(prvky.size());
    for (const plochy::Prvok& p : prvky) {
        if (const plochy::Prvok::K* k = p.ako<plochy::Prvok::K>()) {
            const std::vector<plochy::Bod>& b = k->body();
            for (size_t i = 0; i + 1 < b.size(); ++i)
                out.push_back(plochy::Prvok::L{b[i].x, b[i].y, b[i + 1].x, b[i + 1].y, k->lt});
        } else {
            out.push_back(p);
        }
    }
    return out;
}

// Lets drawn_circle decide whether the points trace a circle and wraps the result: a closed
// outline becomes a full circle, an open one an arc between the angles of its first and last
// points. No line type is set here; prvky_modelu adds it with s_lt.
std::optional<plochy::Prvok> _ako_kruh(const std::vector<plochy::Bod>& pts, bool uzavrety) {
    std::vector<std::pair<double, double>> xy;
    xy.reserve(pts.size());
    for (const plochy::Bod& b : pts) xy.emplace_back(b.x, b.y);
    const std::optional<dxf::geom::CircleFit> k = dxf::geom::drawn_circle(std::move(xy), uzavrety);
    if (!k) return std::nullopt;
    if (uzavrety) return plochy::Prvok::C{k->cx, k->cy, k->r};
    double a0 = uhol(k->cx, k->cy, pts.front()), a1 = uhol(k->cx, k->cy, pts.back());
    // Arcs run counter-clockwise from a0 to a1. Points drawn clockwise from 90 down to 0 bend
    // negatively, so the angles are swapped and the arc runs from 0 to 90, not the long way round.
    if (_obrat(pts) < 0) std::swap(a0, a1);
    return plochy::Prvok::A{k->cx, k->cy, k->r, a0, a1};
}

// ---------------------------------------------------------------------------
// Oval holes

plochy::Prvky _ovaly_stadion(const plochy::Prvky& geo) {
    // An oval is two half arcs of the same radius and line type, facing away from each other and
    // joined by two tangent lines. Half arcs of radius 5 around (0, 0) and (20, 0) with lines at y
    // = 5 and y = -5 become one O element. Both lists hold positions in geo.
    std::vector<int> oblu, ciary;
    for (int i = 0; i < int(geo.size()); ++i) {
        if (const plochy::Prvok::A* a = geo[size_t(i)].ako<plochy::Prvok::A>()) {
            // Only arcs that span 179 to 181 degrees can be the end of an oval.
            if (std::fabs(rozpatie(*a) - 180.0) <= 1.0) oblu.push_back(i);
        } else if (geo[size_t(i)].je<plochy::Prvok::L>()) {
            ciary.push_back(i);
        }
    }
    if (oblu.size() < 2) return geo;
    // The lines by the cells of their ends (cells of 0.02, twice the
    // tolerance, so a point's neighbours lie in the nine cells around it).
    constexpr double bunka = 0.02;
    auto bunka_bodu = [](const plochy::Bod& p) { return Bunka{std::floor(p.x / bunka), std::floor(p.y / bunka)}; };
    std::unordered_map<Bunka, std::vector<int>, plochy::HashBodu> mriezka;
    for (int li = 0; li < int(ciary.size()); ++li) {
        const plochy::Prvok::L& l = *geo[size_t(ciary[size_t(li)])].ako<plochy::Prvok::L>();
        const Bunka a = bunka_bodu({l.x1, l.y1}), b = bunka_bodu({l.x2, l.y2});
        mriezka[a].push_back(li);
        // A short line with both ends in one cell is entered once, so it is not listed twice
        // there.
        if (!(b == a)) mriezka[b].push_back(li);
    }
    std::vector<char> pouzite(geo.size(), 0);
    plochy::Prvky nove;
    for (size_t ai = 0; ai < oblu.size(); ++ai) {
        if (pouzite[size_t(oblu[ai])]) continue;
        const plochy::Prvok::A& a = *geo[size_t(oblu[ai])].ako<plochy::Prvok::A>();
        for (size_t bi = ai + 1; bi < oblu.size(); ++bi) {
            const int pb = oblu[bi];
            if (pouzite[size_t(pb)]) continue;
            const plochy::Prvok::A& b = *geo[size_t(pb)].ako<plochy::Prvok::A>();
            // Both ends must agree in radius within 0.001 and in line type, because the finished
            // oval carries only one of each, taken from the first arc.
            if (std::fabs(a.r - b.r) > 0.001 || a.lt != b.lt) continue;
            const double dx = b.cx - a.cx, dy = b.cy - a.cy, dl = std::hypot(dx, dy);
            // The axis may run at any angle: the tangents are looked for
            // along it, and a slot turned on the part is one slot as the
            // flame-cut and view readers take it.
            if (dl < 0.001) continue;
            const double ux = dx / dl, uy = dy / dl;
            // For a half arc the middle lies 90 degrees after its start. The first arc must bulge
            // away from the second and the second away from the first. The limit of 0.9 lets the
            // bulge stand up to about 26 degrees off the axis; two halves that face each other
            // fail here.
            const double va = py::radians(a.a0 + 90), vb = py::radians(b.a0 + 90);
            if (std::cos(va) * ux + std::sin(va) * uy > -0.9) continue;
            if (std::cos(vb) * ux + std::sin(vb) * uy < 0.9) continue;
            const double rr = a.r;
            std::vector<int> dot;
            for (int s : {1, -1}) {
                // The two ends of a tangent line: each centre moved by the radius at right angles
                // to the axis, once to either side. With the axis along x and radius 5 these are
                // the points 5 above, then 5 below, the centres.
                const plochy::Bod p1{a.cx - s * uy * rr, a.cy + s * ux * rr},
                    p2{b.cx - s * uy * rr, b.cy + s * ux * rr};
                int najdena = -1;
                const Bunka c = bunka_bodu(p1);
                for (double gx = c.first - 1; gx <= c.first + 1; ++gx)
                    for (double gy = c.second - 1; gy <= c.second + 1; ++gy) {
                        auto it = mriezka.find({gx, gy});
                        if (it == mriezka.end()) continue;
                        for (int li : it->second) {
                            // Of several matching lines the one earliest in geo is taken, so the
                            // choice does not depend on the order in which the cells are visited.
                            if (najdena >= 0 && li >= najdena) continue;
                            const int pos = ciary[size_t(li)];
                            // A line already used by another oval, or as this oval's other side,
                            // cannot serve again. Without the second test one line could stand for
                            // both sides of a very narrow slot.
                            if (pouzite[size_t(pos)] || std::find(dot.begin(), dot.end(), pos) != dot.end()) continue;
                            const plochy::Prvok::L& l = *geo[size_t(pos)].ako<plochy::Prvok::L>();
                            const plochy::Bod z{l.x1, l.y1}, k{l.x2, l.y2};
                            // The line may be drawn in either direction, so both pairings of its
                            // ends are tried.
                            if ((blizko_oval(z, p1) && blizko_oval(k, p2)) || (blizko_oval(z, p2) && blizko_oval(k, p1)))
                                najdena = li;
                        }
                    }
                if (najdena < 0) break;
                dot.push_back(ciary[size_t(najdena)]);
            }
            if (dot.size() == 2) {
                // Elements are marked only once both lines are found, so a failed pairing leaves
                // the arcs free for a later partner.
                pouzite[size_t(oblu[ai])] = pouzite[size_t(pb)] = 1;
                for (int d : dot) pouzite[size_t(d)] = 1;
                nove.push_back(plochy::Prvok::O{a.cx, a.cy, b.cx, b.cy, rr, a.lt});
                break;
            }
        }
    }
    // Elements that belong to no oval keep their order; the ovals follow at the end.
    plochy::Prvky out;
    out.reserve(geo.size());
    for (size_t i = 0; i < geo.size(); ++i)
        if (!pouzite[i]) out.push_back(geo[i]);
    out.insert(out.end(), nove.begin(), nove.end());
    return out;
}

// ---------------------------------------------------------------------------
// Enclosed circles

namespace {

// The four sides of a candidate circle and how one piece of an edge marks
// them: axis 0 is the vertical line through the centre, axis 1 the
// horizontal one.
struct Strany {
    double cx, cy, rr;
    // Two marks for each axis: the even index is the side above or to the right of the centre, the
    // odd one the side below or to the left. They are only ever set, so the order of the pieces
    // does not matter.
    bool s[4] = {false, false, false, false};

    bool os_hotova(int os) const { return s[2 * os] && s[2 * os + 1]; }
    bool vsetky() const { return os_hotova(0) && os_hotova(1); }
    // Takes the place where an edge crosses the axis line. It counts only at 0.9 of the radius or
    // farther from the centre: with the centre at 10 and radius 5, a crossing at 14.5 or more
    // marks one side, 5.5 or less the other, and one at 12 neither.
    void zapis(int os, double t) {
        const double c = os == 0 ? cy : cx;
        if (t >= c + 0.9 * rr) s[2 * os] = true;
        else if (t <= c - 0.9 * rr) s[2 * os + 1] = true;
    }
    void usek(int os, double x1, double y1, double x2, double y2) {
        if (os == 0) {
            // A segment that runs along the axis line is skipped, because its crossing is not a
            // single point and the division below would be by almost zero.
            if (std::min(x1, x2) <= cx && cx <= std::max(x1, x2) && std::fabs(x2 - x1) > 1e-9)
                zapis(0, y1 + (cx - x1) * (y2 - y1) / (x2 - x1));
        } else if (std::min(y1, y2) <= cy && cy <= std::max(y1, y2) && std::fabs(y2 - y1) > 1e-9) {
            zapis(1, x1 + (cy - y1) * (x2 - x1) / (y2 - y1));
        }
    }
    void obluk(int os, const plochy::Prvok::A& a) {
        double rozp = rozpatie(a);
        // Equal start and end angles mean a whole circle here, so the span test below accepts both
        // crossings.
        if (rozp == 0.0) rozp = 360.0;
        const double d = os == 0 ? cx - a.cx : cy - a.cy;
        if (std::fabs(d) > a.r) return;
        const double h = std::sqrt(a.r * a.r - d * d);
        for (int zn : {1, -1}) {
            const double u = py::floor_mod(py::degrees(os == 0 ? std::atan2(zn * h, d) : std::atan2(d, zn * h)), 360.0);
            // Measured from the arc's start, so an arc that passes through 0 degrees needs no
            // special case. The small surplus keeps a crossing right at the arc's end.
            if (py::floor_mod(u - a.a0, 360.0) <= rozp + 1e-6) zapis(os, os == 0 ? a.cy + zn * h : a.cx + zn * h);
        }
    }
};

}  // namespace

// Walks through all the edges and answers as soon as the four sides are marked. Positions in vyn
// are left out, so that a circle is not enclosed by its own arcs. Lines, curves and arcs can mark
// a side; circles, ovals and box elements do not.
bool obklopena(const plochy::Prvky& geo, double cx, double cy, double rr, const std::vector<int>& vyn) {
    Strany st{cx, cy, rr};
    size_t v = 0;  // `vyn` is sorted: the next member not yet passed
    for (int j = 0; j < int(geo.size()); ++j) {
        while (v < vyn.size() && vyn[v] < j) ++v;
        if (v < vyn.size() && vyn[v] == j) continue;
        const plochy::Prvok& g = geo[size_t(j)];
        for (int os = 0; os < 2; ++os) {
            if (const plochy::Prvok::L* l = g.ako<plochy::Prvok::L>()) {
                st.usek(os, l->x1, l->y1, l->x2, l->y2);
            } else if (const plochy::Prvok::K* k = g.ako<plochy::Prvok::K>()) {
                const std::vector<plochy::Bod>& b = k->body();
                for (size_t i = 0; i + 1 < b.size(); ++i) st.usek(os, b[i].x, b[i].y, b[i + 1].x, b[i + 1].y);
            } else if (const plochy::Prvok::A* a = g.ako<plochy::Prvok::A>()) {
                st.obluk(os, *a);
            }
        }
        if (st.vsetky()) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The same answer through an index: every piece that can cross an axis line
// is found by stabbing the intervals of the pieces along that axis (a
// segment tree over their end coordinates), then judged as above. Which
// pieces are judged first does not change the answer, which only asks
// whether each side has some crossing.

IndexObklopenia::Intervaly::Intervaly(std::vector<std::array<double, 2>> rozsahy) {
    // The distinct interval ends are numbered 0, 2, 4 and so on, and the open gaps between them
    // get the odd numbers. Ends 0, 5 and 10 make five slots, and the interval from 0 to 5 covers
    // slots 0 to 2. Closed ends are thus matched exactly.
    for (const auto& r : rozsahy) body_.insert(body_.end(), {r[0], r[1]});
    std::sort(body_.begin(), body_.end());
    body_.erase(std::unique(body_.begin(), body_.end()), body_.end());
    sloty_ = body_.empty() ? 0 : int(2 * body_.size() - 1);
    // Four nodes for each slot are enough for a segment tree numbered from 1 with children 2u and
    // 2u + 1. At least one node exists even without intervals.
    uzly_.assign(size_t(std::max(1, 4 * sloty_)), {});
    auto slot = [&](double x) { return 2 * int(std::lower_bound(body_.begin(), body_.end(), x) - body_.begin()); };
    for (int id = 0; id < int(rozsahy.size()); ++id) vloz(1, 0, sloty_ - 1, slot(rozsahy[size_t(id)][0]), slot(rozsahy[size_t(id)][1]), id);
}

// Stores the id at the highest nodes that lie wholly inside its slots and goes down only where the
// interval covers a node in part. The intervals over a slot are then those on the path from the
// root to its leaf, each met once.
void IndexObklopenia::Intervaly::vloz(int u, int l, int r, int od, int po, int id) {
    if (po < l || r < od) return;
    if (od <= l && r <= po) {
        uzly_[size_t(u)].push_back(id);
        return;
    }
    const int m = (l + r) / 2;
    vloz(2 * u, l, m, od, po, id);
    vloz(2 * u + 1, m + 1, r, od, po, id);
}

// Finds the slot of a queried coordinate. With ends 0, 5 and 10 the value 5 is slot 2, and 7 falls
// into the gap before 10, slot 3. A value outside the outermost ends gives -1.
int IndexObklopenia::Intervaly::slot(double q) const {
    const size_t k = size_t(std::lower_bound(body_.begin(), body_.end(), q) - body_.begin());
    if (k < body_.size() && body_[k] == q) return int(2 * k);
    if (k == 0 || k == body_.size()) return -1;  // outside every interval
    return int(2 * k - 1);
}

IndexObklopenia::IndexObklopenia(const plochy::Prvky& geo) : geo_(geo) {
    std::array<std::vector<std::array<double, 2>>, 2> rozsahy;
    for (int j = 0; j < int(geo.size()); ++j) {
        // The piece and its two ranges are added together, so one number serves as the id in both
        // trees and as the position in kusy_. Adding to one list alone would shift each later id.
        auto usek = [&](int chorda, const plochy::Bod& a, const plochy::Bod& b) {
            kusy_.push_back({j, chorda});
            rozsahy[0].push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
            rozsahy[1].push_back({std::min(a.y, b.y), std::max(a.y, b.y)});
        };
        if (const plochy::Prvok::L* l = geo[size_t(j)].ako<plochy::Prvok::L>()) {
            usek(-1, {l->x1, l->y1}, {l->x2, l->y2});
        } else if (const plochy::Prvok::K* k = geo[size_t(j)].ako<plochy::Prvok::K>()) {
            const std::vector<plochy::Bod>& b = k->body();
            // Each chord of a curve is a piece of its own. Its number is kept so that the question
            // can look up just that chord.
            for (size_t i = 0; i + 1 < b.size(); ++i) usek(int(i), b[i], b[i + 1]);
        } else if (const plochy::Prvok::A* a = geo[size_t(j)].ako<plochy::Prvok::A>()) {
            // The circle's reach along each axis, a hair wider than the
            // test |d| <= r lets through.
            const double o = a->r * (1 + 1e-9) + 1e-12;
            kusy_.push_back({j, -1});
            rozsahy[0].push_back({a->cx - o, a->cx + o});
            rozsahy[1].push_back({a->cy - o, a->cy + o});
        }
    }
    osi_[0] = Intervaly(std::move(rozsahy[0]));
    osi_[1] = Intervaly(std::move(rozsahy[1]));
}

// Gives the same answer as obklopena, one axis at a time, and stops at the first axis that lacks a
// side. The excluded positions are found by binary search, so vyn must be sorted in ascending
// order.
bool IndexObklopenia::operator()(double cx, double cy, double rr, const std::vector<int>& vyn) const {
    Strany st{cx, cy, rr};
    for (int os = 0; os < 2; ++os) {
        // Axis 0 is a vertical line, so the pieces it can meet are those whose x range holds cx;
        // for axis 1 it is the y range and cy.
        osi_[size_t(os)].hladaj(os == 0 ? cx : cy, [&](int id) {
            const Kus& k = kusy_[size_t(id)];
            if (std::binary_search(vyn.begin(), vyn.end(), k.pos)) return false;
            const plochy::Prvok& g = geo_[size_t(k.pos)];
            if (const plochy::Prvok::L* l = g.ako<plochy::Prvok::L>()) {
                st.usek(os, l->x1, l->y1, l->x2, l->y2);
            } else if (const plochy::Prvok::K* kr = g.ako<plochy::Prvok::K>()) {
                const std::vector<plochy::Bod>& b = kr->body();
                st.usek(os, b[size_t(k.chorda)].x, b[size_t(k.chorda)].y, b[size_t(k.chorda) + 1].x, b[size_t(k.chorda) + 1].y);
            } else {
                // Pieces are made from lines, curves and arcs only, so what is left here is an arc
                // and the pointer is not null.
                st.obluk(os, *g.ako<plochy::Prvok::A>());
            }
            return st.os_hotova(os);
        });
        if (!st.os_hotova(os)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Arcs merged into circles

plochy::Prvky _obluky_na_kruhy(const plochy::Prvky& geo) {
    // May be called only with the position of an arc, since the pointer is dereferenced untested.
    // The groups and the chain search hold nothing but such positions.
    auto arc = [&](int i) -> const plochy::Prvok::A& { return *geo[size_t(i)].ako<plochy::Prvok::A>(); };
    using Skupiny = PoradovaMapa<Kluc3, std::vector<int>, HashKluc3>;
    std::optional<IndexObklopenia> index;  // built at the first question
    auto obkl = [&](double cx, double cy, double r, const std::vector<int>& vyn) {
        if (!index) index.emplace(geo);
        return (*index)(cx, cy, r, vyn);
    };

    // 1. Exact groups.
    Skupiny skup;
    // Centre and radius are rounded to three decimals. Values of 10.0004 and 10.0006 still fall
    // into different groups although they hardly differ, which is why the next step merges close
    // neighbours.
    for (int i = 0; i < int(geo.size()); ++i)
        if (const plochy::Prvok::A* a = geo[size_t(i)].ako<plochy::Prvok::A>())
            skup[Kluc3{py::round(a->cx, 3), py::round(a->cy, 3), py::round(a->r, 3)}].push_back(i);

    // 2. Nearly equal groups merged through representatives.
    {
        std::vector<size_t> kluce(skup.polozky.size());
        for (size_t i = 0; i < kluce.size(); ++i) kluce[i] = i;
        // The largest groups come first and so become the representatives that smaller ones join.
        // Equal sizes keep their drawing order.
        std::stable_sort(kluce.begin(), kluce.end(), [&](size_t a, size_t b) {
            return skup.polozky[a].second.size() > skup.polozky[b].second.size();
        });
        std::unordered_map<Bunka, std::vector<Kluc3>, plochy::HashBodu> mriezka;
        PoradovaMapa<Kluc3, std::vector<Kluc3>, HashKluc3> zluc;
        bool viac = false;
        for (size_t qi : kluce) {
            const Kluc3 q = skup.polozky[qi].first;
            // One hundredth of the radius, held between 0.02 and 0.1: radius 1 gives 0.02, radius
            // 5 gives 0.05 and radius 50 gives 0.1. The upper limit is also the cell size of the
            // grid, on which the nine-cell search relies.
            const double tol = std::min(0.1, std::max(0.02, 0.01 * q.r));
            const double gx = py::round_half_even(q.cx / 0.1), gy = py::round_half_even(q.cy / 0.1);
            const Kluc3* zast = nullptr;
            for (int dx = -1; dx <= 1 && !zast; ++dx)
                for (int dy = -1; dy <= 1 && !zast; ++dy) {
                    auto it = mriezka.find({gx + dx, gy + dy});
                    if (it == mriezka.end()) continue;
                    for (const Kluc3& z : it->second)
                        if (std::fabs(z.r - q.r) <= tol && std::hypot(z.cx - q.cx, z.cy - q.cy) <= tol) {
                            zast = &z;
                            break;
                        }
                }
            if (!zast) {
                // A representative is entered as its own first member, so a list of one means that
                // nothing joined it.
                mriezka[{gx, gy}].push_back(q);
                zluc[q].push_back(q);
            } else {
                std::vector<Kluc3>& cleny = zluc[*zast];
                cleny.push_back(q);
                viac = true;
            }
        }
        if (viac) {
            Skupiny skup2;
            for (const auto& [z, cleny] : zluc.polozky) {
                std::vector<int> idx;
                for (const Kluc3& m : cleny) {
                    const std::vector<int>& s = *skup.najdi(m);
                    idx.insert(idx.end(), s.begin(), s.end());
                }
                if (cleny.size() == 1) {
                    skup2[z] = idx;
                    continue;
                }
                double sx = 0, sy = 0, sr = 0;
                // The sums run over the arcs, not over the groups, so a group of four arcs weighs
                // twice as much in the mean as a group of two.
                for (int i : idx) sx += arc(i).cx, sy += arc(i).cy, sr += arc(i).r;
                const double n = double(idx.size());
                const Kluc3 stred{py::round(sx / n, 3), py::round(sy / n, 3), py::round(sr / n, 3)};
                std::vector<int> vyn = idx;
                std::sort(vyn.begin(), vyn.end());
                // The merged circle is accepted only if other edges stand round it; its own arcs
                // are left out of that test. If it fails, each group returns under its own key, as
                // though the merge had not been tried.
                if (obkl(stred.cx, stred.cy, stred.r, vyn)) {
                    skup2[stred] = idx;
                } else {
                    for (const Kluc3& m : cleny) skup2[m] = *skup.najdi(m);
                }
            }
            skup = std::move(skup2);
        }
    }

    // 3. Chord candidates, indexed by the x of their first point.
    struct Kandidat {
        // A line or curve that may be part of a circle drawn in chords, with its position in geo.
        int pos;
        std::vector<plochy::Bod> body;
    };
    std::vector<Kandidat> lk;
    for (int i = 0; i < int(geo.size()); ++i) {
        if (const plochy::Prvok::L* l = geo[size_t(i)].ako<plochy::Prvok::L>())
            lk.push_back({i, {{l->x1, l->y1}, {l->x2, l->y2}}});
        else if (const plochy::Prvok::K* k = geo[size_t(i)].ako<plochy::Prvok::K>())
            if (k->body().size() >= 2) lk.push_back({i, k->body()});
    }
    // Orders the candidates by the x of their first point. xs holds those values in the same
    // order, so a position found by binary search in xs leads through podla_x to the candidate.
    std::vector<size_t> podla_x(lk.size());
    for (size_t i = 0; i < podla_x.size(); ++i) podla_x[i] = i;
    std::stable_sort(podla_x.begin(), podla_x.end(),
                     [&](size_t a, size_t b) { return lk[a].body[0].x < lk[b].body[0].x; });
    std::vector<double> xs(podla_x.size());
    for (size_t i = 0; i < podla_x.size(); ++i) xs[i] = lk[podla_x[i]].body[0].x;

    // 4. Full circles from groups.
    std::vector<char> von(geo.size(), 0);
    plochy::Prvky nove;
    for (const auto& [kl, idx] : skup.polozky) {
        const double cx = kl.cx, cy = kl.cy, rr = kl.r;
        // The chords are judged against the group's rounded or averaged circle, so the tolerance
        // grows by the largest distance of a member arc from it. Radius 20 gives 0.04; a scatter
        // of 0.03 raises that to 0.07.
        double rozptyl = 0.0;
        for (int i : idx) rozptyl = std::max(rozptyl, std::hypot(arc(i).cx - cx, arc(i).cy - cy) + std::fabs(arc(i).r - rr));
        const double tol_k = std::max(0.01, 0.002 * rr) + rozptyl;
        const double dosah = rr + tol_k;
        struct Tetiva {
            size_t kandidat;
            double a0, rozp;
        };
        std::vector<Tetiva> tetivy;
        // Every candidate the square test lets through, and a hair more.
        const double okraj = std::fabs(dosah) * 1e-9 + 1e-9;
        auto od = std::lower_bound(xs.begin(), xs.end(), cx - dosah - okraj);
        auto po = std::upper_bound(xs.begin(), xs.end(), cx + dosah + okraj);
        for (auto it = od; it != po; ++it) {
            const size_t ki = podla_x[size_t(it - xs.begin())];
            const std::vector<plochy::Bod>& b = lk[ki].body;
            if (std::fabs(b[0].x - cx) > dosah || std::fabs(b[0].y - cy) > dosah) continue;
            bool na_kruhu = true;
            for (const plochy::Bod& p : b)
                if (!(std::fabs(std::hypot(p.x - cx, p.y - cy) - rr) <= tol_k)) {
                    na_kruhu = false;
                    break;
                }
            if (!na_kruhu) continue;
            std::vector<double> u(b.size());
            for (size_t i = 0; i < b.size(); ++i) u[i] = uhol(cx, cy, b[i]);
            bool ok = true, kladne = false, zaporne = false;
            double sucet = 0.0;
            for (size_t i = 0; i + 1 < u.size(); ++i) {
                // Wrapped into -180..180, so a chord from 350 to 10 degrees counts as 20 and not
                // as -340.
                const double k = py::floor_mod(u[i + 1] - u[i] + 180.0, 360.0) - 180.0;
                // A chord may cover at most 30 degrees of the circle. A longer line merely has
                // both ends on the circle, like the side of an inscribed square. A step of zero
                // has no direction and is refused too.
                if (!(std::fabs(k) > 0 && std::fabs(k) <= 30)) {
                    ok = false;
                    break;
                }
                (k > 0 ? kladne : zaporne) = true;
                sucet += k;
            }
            // The whole candidate must run one way round and cover no more than 90 degrees, or it
            // is left as an edge of its own.
            if (!ok || (kladne && zaporne) || std::fabs(sucet) > 90) continue;
            // The start angle is that of the end lying first counter-clockwise, so a chord drawn
            // backwards covers the same range as one drawn forwards.
            tetivy.push_back({ki, sucet > 0 ? u.front() : u.back(), std::fabs(sucet)});
        }
        std::sort(tetivy.begin(), tetivy.end(), [](const Tetiva& a, const Tetiva& b) { return a.kandidat < b.kandidat; });
        // One piece alone is not merged, not even an arc that spans a full turn.
        if (idx.size() + tetivy.size() < 2) continue;
        // The circle takes the line type of its first arc, but a single dashed arc makes the whole
        // circle dashed. The chords have no say in it.
        plochy::Lt lt = geo[size_t(idx[0])].lt();
        for (int i : idx)
            if (arc(i).lt == plochy::Lt::Dashed) lt = plochy::Lt::Dashed;
        std::vector<std::pair<double, double>> uhly;
        for (int i : idx) {
            double rozp = rozpatie(arc(i));
            if (rozp == 0.0) rozp = 360.0;
            uhly.emplace_back(py::floor_mod(arc(i).a0, 360.0), rozp);
        }
        for (const Tetiva& t : tetivy) uhly.emplace_back(t.a0, t.rozp);
        std::sort(uhly.begin(), uhly.end());
        std::optional<double> kon;
        // Joins the covered ranges in order of their start and bridges gaps of up to 0.5 degrees.
        // Ranges starting at 10 and 200 with spans of 190 and 170 reach 200 and then 370, which is
        // 360 from the first start, so the circle is closed.
        for (const auto& [zac, rozp] : uhly) {
            if (kon && zac > *kon + 0.5) break;
            kon = std::max(kon ? *kon : zac, zac + rozp);
        }
        if (kon && *kon - uhly.front().first >= 359.5) {
            for (int i : idx) von[size_t(i)] = 1;
            for (const Tetiva& t : tetivy) von[size_t(lk[t.kandidat].pos)] = 1;
            nove.push_back(plochy::Prvok::C{cx, cy, rr, lt});
        }
    }

    // 5. Closed chains of the remaining arcs.
    std::vector<int> zvysok;
    // The tolerance for joining arcs is at least 0.02 and grows with 0.002 of the radius. The cell
    // size follows the largest remaining arc, so the tolerance does not exceed a cell and the
    // neighbouring cells are enough to search.
    double krok = 0.1;
    for (int i = 0; i < int(geo.size()); ++i)
        if (geo[size_t(i)].je<plochy::Prvok::A>() && !von[size_t(i)]) {
            zvysok.push_back(i);
            krok = std::max(krok, 0.002 * arc(i).r);
        }
    auto bunka = [&](const plochy::Bod& p) {
        return Bunka{py::round_half_even(p.x / krok), py::round_half_even(p.y / krok)};
    };
    std::unordered_map<Bunka, std::vector<int>, plochy::HashBodu> zaciatky;
    // Arcs are filed by their start point because a chain runs counter-clockwise: the next arc has
    // to begin where the last one ended.
    for (int j : zvysok) zaciatky[bunka(bod_obluka(arc(j), arc(j).a0))].push_back(j);
    for (int i : zvysok) {
        if (von[size_t(i)]) continue;
        const plochy::Prvok::A& g0 = arc(i);
        const double tol = std::max(0.02, 0.002 * g0.r);
        std::vector<int> ret{i};
        plochy::Bod kon = bod_obluka(g0, g0.a1);
        const plochy::Bod zac = bod_obluka(g0, g0.a0);
        // The chain grows until its end meets the start of the first arc, no successor is found or
        // six arcs are joined.
        while (_vzd(kon, zac) > tol && ret.size() < 6) {
            int dalsi = -1;
            const Bunka c = bunka(kon);
            for (int dx = -1; dx <= 1 && dalsi < 0; ++dx)
                for (int dy = -1; dy <= 1 && dalsi < 0; ++dy) {
                    auto it = zaciatky.find({c.first + dx, c.second + dy});
                    if (it == zaciatky.end()) continue;
                    for (int j : it->second) {
                        if (von[size_t(j)] || std::find(ret.begin(), ret.end(), j) != ret.end()) continue;
                        const plochy::Prvok::A& a = arc(j);
                        // Radius and centre are compared with the first arc, not the previous one,
                        // so small differences cannot add up along the chain. The centres may
                        // stand apart by 0.05 of the radius, far more than the groups above allow.
                        if (a.lt != g0.lt || std::fabs(a.r - g0.r) > tol) continue;
                        if (std::hypot(a.cx - g0.cx, a.cy - g0.cy) > 0.05 * g0.r) continue;
                        if (_vzd(bod_obluka(a, a.a0), kon) > tol) continue;
                        dalsi = j;
                        break;
                    }
                }
            if (dalsi < 0) break;
            ret.push_back(dalsi);
            kon = bod_obluka(arc(dalsi), arc(dalsi).a1);
        }
        double rozp = 0.0;
        for (int j : ret) rozp += rozpatie(arc(j));
        // The chain must have at least two arcs, be closed, and span 340 degrees or more in all:
        // arcs of 178 and 179 degrees pass with 357.
        if (ret.size() < 2 || _vzd(kon, zac) > tol || rozp < 340) continue;
        double sx = 0, sy = 0, sr = 0;
        for (int j : ret) sx += arc(j).cx, sy += arc(j).cy, sr += arc(j).r;
        const double n = double(ret.size());
        const double cx = py::round(sx / n, 3), cy = py::round(sy / n, 3), r = py::round(sr / n, 3);
        std::vector<int> vyn = ret;
        std::sort(vyn.begin(), vyn.end());
        // Such a loosely fitted circle must also be enclosed by other edges. The full circles from
        // groups above need no such test, because their pieces already agree in centre and radius.
        if (!obkl(cx, cy, r, vyn)) continue;
        for (int j : ret) von[size_t(j)] = 1;
        nove.push_back(plochy::Prvok::C{cx, cy, r, g0.lt});
    }

    // Elements not absorbed keep their order; the new circles follow at the end.
    plochy::Prvky out;
    out.reserve(geo.size());
    for (size_t i = 0; i < geo.size(); ++i)
        if (!von[i]) out.push_back(geo[i]);
    out.insert(out.end(), nove.begin(), nove.end());
    return out;
}

// ---------------------------------------------------------------------------
// The edge list

namespace {

// What of a left-out element is known: its kind and the box of its finite
// numbers.
VynechanyPrvok vynechany(const plochy::Prvok& p) {
    // Collects the finite x and y values apart, so a broken coordinate on one axis does not lose
    // the range on the other. If an axis has no finite value, its range stays as VynechanyPrvok
    // initialises it.
    VynechanyPrvok v;
    std::vector<double> xs, ys;
    auto x = [&](double a) {
        if (konecne(a)) xs.push_back(a);
    };
    auto y = [&](double a) {
        if (konecne(a)) ys.push_back(a);
    };
    // A centre with a finite radius reaches the radius around it.
    auto kruh = [&](double cx, double cy, double r) {
        // An arc with centre x 10, radius 5 and no valid centre y yields the x range 5 to 15 and
        // nothing for y. A broken radius counts as 0, which leaves the centre itself.
        const double rr = konecne(r) ? std::fabs(r) : 0.0;
        if (konecne(cx)) xs.push_back(cx - rr), xs.push_back(cx + rr);
        if (konecne(cy)) ys.push_back(cy - rr), ys.push_back(cy + rr);
    };
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, plochy::Prvok::L>) {
                v.druh = QStringLiteral("úsečka");
                x(e.x1), x(e.x2), y(e.y1), y(e.y2);
            } else if constexpr (std::is_same_v<T, plochy::Prvok::A>) {
                v.druh = QStringLiteral("oblúk");
                kruh(e.cx, e.cy, e.r);
            } else if constexpr (std::is_same_v<T, plochy::Prvok::C>) {
                v.druh = QStringLiteral("kružnica");
                kruh(e.cx, e.cy, e.r);
            } else if constexpr (std::is_same_v<T, plochy::Prvok::O>) {
                v.druh = QStringLiteral("ovál");
                kruh(e.cx1, e.cy1, e.r), kruh(e.cx2, e.cy2, e.r);
            } else if constexpr (std::is_same_v<T, plochy::Prvok::E>) {
                v.druh = QStringLiteral("krivka");
                x(e.xmin), x(e.xmax), y(e.ymin), y(e.ymax);
            } else {
                v.druh = QStringLiteral("krivka");
                for (const plochy::Bod& b : e.body()) x(b.x), y(b.y);
            }
        },
        p.v);
    if (!xs.empty()) v.x0 = *std::min_element(xs.begin(), xs.end()), v.x1 = *std::max_element(xs.begin(), xs.end());
    if (!ys.empty()) v.y0 = *std::min_element(ys.begin(), ys.end()), v.y1 = *std::max_element(ys.begin(), ys.end());
    return v;
}

// NaN fails the first comparison, so it is refused along with zero, negative and oversized radii.
bool polomer_ok(double r) { return r > 0 && r < MAX_POLOMER; }

// Appends an element whose numbers are all finite (and whose radius, for a
// circle or arc, is positive and below any drawing's size); anything else is
// no drawable edge, noted in `vynechane` (when given).
void pridaj_konecny(plochy::Prvky& out, plochy::Prvok p, std::vector<VynechanyPrvok>* vynechane) {
    bool ok = std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, plochy::Prvok::L>)
                return konecne(x.x1) && konecne(x.y1) && konecne(x.x2) && konecne(x.y2);
            else if constexpr (std::is_same_v<T, plochy::Prvok::A>)
                return konecne(x.cx) && konecne(x.cy) && konecne(x.r) && konecne(x.a0) && konecne(x.a1) &&
                       polomer_ok(x.r);
            else if constexpr (std::is_same_v<T, plochy::Prvok::C>)
                return konecne(x.cx) && konecne(x.cy) && konecne(x.r) && polomer_ok(x.r);
            else if constexpr (std::is_same_v<T, plochy::Prvok::O>)
                return konecne(x.cx1) && konecne(x.cy1) && konecne(x.cx2) && konecne(x.cy2) && konecne(x.r) &&
                       polomer_ok(x.r);
            else if constexpr (std::is_same_v<T, plochy::Prvok::E>)
                return konecne(x.xmin) && konecne(x.ymin) && konecne(x.xmax) && konecne(x.ymax);
            else
                return std::all_of(x.body().begin(), x.body().end(), [](const plochy::Bod& b) { return konecne(b); });
        },
        p.v);
    if (ok) {
        out.push_back(std::move(p));
        return;
    }
    if (!vynechane) return;
    // Repeats the test without the limits on the radius, to tell a broken number from a finite but
    // impossible radius. The first is noted without a description, the second with one, and
    // _oznam_vynechane reports them differently because of that.
    const bool cisla = std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, plochy::Prvok::L>)
                return konecne(x.x1) && konecne(x.y1) && konecne(x.x2) && konecne(x.y2);
            else if constexpr (std::is_same_v<T, plochy::Prvok::A>)
                return konecne(x.cx) && konecne(x.cy) && konecne(x.r) && konecne(x.a0) && konecne(x.a1);
            else if constexpr (std::is_same_v<T, plochy::Prvok::C>)
                return konecne(x.cx) && konecne(x.cy) && konecne(x.r);
            else if constexpr (std::is_same_v<T, plochy::Prvok::O>)
                return konecne(x.cx1) && konecne(x.cy1) && konecne(x.cx2) && konecne(x.cy2) && konecne(x.r);
            else if constexpr (std::is_same_v<T, plochy::Prvok::E>)
                return konecne(x.xmin) && konecne(x.ymin) && konecne(x.xmax) && konecne(x.ymax);
            else
                return std::all_of(x.body().begin(), x.body().end(), [](const plochy::Bod& b) { return konecne(b); });
        },
        p.v);
    if (!cisla) {
        vynechane->push_back(vynechany(p));
        return;
    }
    // Every number finite: a circle, arc or oval whose radius no drawing has,
    // placed where it is drawn (a radius beyond any drawing at its centre).
    VynechanyPrvok v = vynechany(p);
    std::optional<std::array<double, 3>> kruh;  // centre and radius
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, plochy::Prvok::A> || std::is_same_v<T, plochy::Prvok::C>)
                kruh = std::array{x.cx, x.cy, x.r};
            else if constexpr (std::is_same_v<T, plochy::Prvok::O>)
                kruh = std::array{(x.cx1 + x.cx2) / 2, (x.cy1 + x.cy2) / 2, x.r};
        },
        p.v);
    // With finite numbers only a circle, arc or oval can fail, through its radius, so other kinds
    // leave here with nothing noted.
    if (!kruh) return;
    const auto [cx, cy, r] = *kruh;
    v.popis = v.druh + QString::fromUtf8(" so stredom x ") + py::qfmt_g(cx) + QString::fromUtf8(", y ") +
              py::qfmt_g(cy) + QString::fromUtf8(": polomer ") + py::qfmt_g(r) +
              (r > 0 ? QString::fromUtf8(" je väčší ako akýkoľvek výkres") : QString::fromUtf8(" nie je kladný"));
    // A box grown by an enormous radius would overlap each region of the drawing, so it shrinks to
    // the centre. A zero or negative radius of ordinary size keeps its box.
    if (!(std::fabs(r) < MAX_POLOMER)) v.x0 = v.x1 = cx, v.y0 = v.y1 = cy;
    vynechane->push_back(std::move(v));
}

// A spline whose data describe no curve, noted (when asked) where its
// control and fit points lie.
void bez_krivky(const dxf::entities::Entity& e, std::vector<VynechanyPrvok>* vynechane) {
    if (!vynechane) return;
    VynechanyPrvok v;
    v.druh = QStringLiteral("krivka");
    // The description is what makes _oznam_vynechane treat this as an element left out for its
    // shape, which ends in a warning instead of an error.
    v.popis = QString::fromUtf8("krivka (SPLINE): jej údaje neopisujú krivku");
    std::vector<double> xs, ys;
    if (const dxf::entities::Spline* sp = e.as<dxf::entities::Spline>())
        for (const auto* body : {&sp->data().control_points, &sp->data().fit_points})
            for (const dxf::tags::Vec3& b : *body)
                if (std::isfinite(b.x) && std::isfinite(b.y)) xs.push_back(b.x), ys.push_back(b.y);
    if (!xs.empty()) {
        v.x0 = *std::min_element(xs.begin(), xs.end()), v.x1 = *std::max_element(xs.begin(), xs.end());
        v.y0 = *std::min_element(ys.begin(), ys.end()), v.y1 = *std::max_element(ys.begin(), ys.end());
    }
    vynechane->push_back(std::move(v));
}

// The world vertices and bulges of a 2D polyline's segments (as the
// library explodes them), for segments whose bulge is noise.
struct Vrcholy2D {
    // Both lists are indexed by vertex: entry i belongs to the segment that starts at vertex i.
    std::vector<plochy::Bod> body;
    std::vector<double> vydutia;
};

std::optional<Vrcholy2D> vrcholy_2d(const dxf::entities::Entity& e, const SluzbyGeometrie& s) {
    Vrcholy2D v;
    if (const dxf::entities::LWPolyline* lw = e.as<dxf::entities::LWPolyline>()) {
        for (const dxf::entities::LwVertex& x : lw->vertices()) v.vydutia.push_back(x.bulge);
        v.body = body(s.body_wcs(e));
        return v;
    }
    const dxf::entities::Polyline* pl = e.as<dxf::entities::Polyline>();
    // Other kinds of POLYLINE give no result, and the caller then takes their pieces just as
    // virtual_entities delivers them.
    if (!pl || !pl->is_2d_polyline()) return std::nullopt;
    const dxf::geom::OCS ocs(dxf::tags::to_vec3(e.dxf().value("extrusion"), {0, 0, 1}));
    const double z = e.dxf().get_vec3("elevation").z;
    for (const dxf::entities::Entity* x : pl->vertices()) {
        if (x->dxf().get_int("flags", 0) & 16) continue;  // a spline frame's control point
        const dxf::tags::Vec3 p = dxf::tags::to_vec3(x->dxf().value("location"));
        // The vertices are given in the polyline's own plane, so the elevation is put in as z and
        // the point is turned to world axes. With a tilted or mirrored extrusion the raw x and y
        // would be wrong.
        const dxf::tags::Vec3 w = ocs.to_wcs({p.x, p.y, z});
        v.body.push_back({w.x, w.y});
        v.vydutia.push_back(x->dxf().get_double("bulge", 0.0));
    }
    return v;
}

}  // namespace

namespace {

// The whole circles drawn thinner than the part's edges (or at the DEFAULT
// weight, which the edges' test counts as thin: dimension lines are drawn
// so) that are holes: a circle, or arcs of one centre and radius all round,
// in a solid line, wholly inside the edges about it (they stand round it
// on every side, none crosses it), no text inside it (a balloon) and no
// edge circle about its centre (a hole drawn twice, a countersink's ring),
// no thin line ending in it (a dimension's dot, a leader's end).
// They join the edges; the account names each such hole's weight on its
// part. A drawing without line weights tells its edges otherwise.
void diery_tenkou_ciarou(dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& tenke,
                         const SluzbyGeometrie& s, plochy::Prvky& out) {
    // Without edges nothing can stand round a circle, so no candidate could pass.
    if (tenke.empty() || out.empty()) return;
    struct Kandidat {
        // One possible hole: either a single circle, or the arcs gathered so far that share the
        // centre and radius in k.
        plochy::Kruh k;
        std::vector<const dxf::entities::Entity*> e;
        std::vector<std::pair<double, double>> rozpatia;  // the arcs' starts and spans, degrees
        bool kruh = false;
    };
    std::vector<Kandidat> kand;
    std::vector<std::pair<double, double>> konce;  // the thin lines' ends
    for (const dxf::entities::Entity* e : tenke) {
        if (e->type() == dxf::entities::TypeId::Line) {
            for (const char* b : {"start", "end"}) {
                const dxf::tags::Vec3 v = e->dxf().get_vec3(b);
                konce.emplace_back(v.x, v.y);
            }
            continue;
        }
        if (!plochy::_druh_lt(*e).isEmpty()) continue;  // a centre, break or hidden line
        const plochy::Kruh k = s.kruh_wcs(*e);
        if (!(k.r > 0) || !std::isfinite(k.r) || !std::isfinite(k.cx) || !std::isfinite(k.cy)) continue;
        if (e->type() == dxf::entities::TypeId::Circle) {
            kand.push_back({k, {e}, {}, true});
            continue;
        }
        // Arcs belong together when centre and radius agree within a thousandth of the radius plus
        // 0.001, which is 0.01 for a radius of 9.
        const double t = 1e-3 * (1.0 + k.r);
        auto it = std::find_if(kand.begin(), kand.end(), [&](const Kandidat& c) {
            return !c.kruh && std::fabs(c.k.cx - k.cx) <= t && std::fabs(c.k.cy - k.cy) <= t &&
                   std::fabs(c.k.r - k.r) <= t;
        });
        if (it == kand.end()) it = kand.insert(kand.end(), Kandidat{k, {}, {}, false});
        it->e.push_back(e);
        // Brings the start into 0 up to 360 and the span above 0 up to 360. An arc from 350 to 10
        // becomes start 350 with span 20, and equal angles count as a full turn.
        double od = std::fmod(k.a0, 360.0);
        if (od < 0) od += 360.0;
        double r = std::fmod(k.a1 - k.a0, 360.0);
        if (r <= 0) r += 360.0;
        it->rozpatia.emplace_back(od, r);
    }
    if (kand.empty() || plochy::bez_hrubok(doc)) return;
    std::optional<plochy::Texty> texty;
    // A copy taken before anything is added: holes accepted in the loop are not edges for the
    // later candidates, so the outcome does not depend on their order.
    const plochy::Prvky hrany = out;
    for (const Kandidat& c : kand) {
        if (!c.kruh && !plochy::obluky_dookola(c.rozpatia)) continue;
        const double cx = c.k.cx, cy = c.k.cy, r = c.k.r;
        // An edge circle or arc about its centre.
        const bool sustredna = std::any_of(hrany.begin(), hrany.end(), [&](const plochy::Prvok& p) {
            const double t = 0.01 * r + 1e-6;
            if (const auto* k = p.ako<plochy::Prvok::C>()) return std::hypot(k->cx - cx, k->cy - cy) <= t;
            if (const auto* a = p.ako<plochy::Prvok::A>()) return std::hypot(a->cx - cx, a->cy - cy) <= t;
            return false;
        });
        // Line ends are caught up to 1.01 of the radius, so a leader that stops right at the
        // circle also rules it out.
        if (sustredna || std::any_of(konce.begin(), konce.end(), [&](const std::pair<double, double>& b) {
                return std::hypot(b.first - cx, b.second - cy) <= 1.01 * r;
            }))
            continue;
        // An edge line through it.
        const bool pretina = std::any_of(hrany.begin(), hrany.end(), [&](const plochy::Prvok& p) {
            const auto* l = p.ako<plochy::Prvok::L>();
            if (!l) return false;
            const double dx = l->x2 - l->x1, dy = l->y2 - l->y1, n = dx * dx + dy * dy;
            // The fraction of the line nearest to the centre, clamped to its ends; a line of no
            // length is treated as a point. The circle is crossed when that point lies nearer than
            // the radius, while a line that just touches it passes.
            const double t = n > 0 ? std::clamp(((cx - l->x1) * dx + (cy - l->y1) * dy) / n, 0.0, 1.0) : 0.0;
            return std::hypot(l->x1 + t * dx - cx, l->y1 + t * dy - cy) < r * (1.0 - 1e-6);
        });
        if (pretina || !obklopena(hrany, cx, cy, r, {})) continue;
        // The texts are read only when the first candidate has passed all the other tests, then
        // kept for the rest.
        if (!texty) texty = plochy::zaznamy_textov(doc);
        if (std::any_of(texty->begin(), texty->end(),
                        [&](const plochy::TextovyZaznam& t) { return std::hypot(t.x - cx, t.y - cy) < r; }))
            continue;
        if (c.kruh) {
            out.push_back(plochy::Prvok::C{cx, cy, r, plochy::Lt::Continuous});
        } else {
            // The arcs are added as they are, not as a circle; _obluky_na_kruhy, which _geometria
            // runs next, can join them.
            for (const dxf::entities::Entity* e : c.e) {
                const plochy::Kruh k = s.kruh_wcs(*e);
                out.push_back(plochy::Prvok::A{k.cx, k.cy, k.r, k.a0, k.a1, plochy::Lt::Continuous});
            }
        }
    }
}

// A closed polyline drawn with a line width (a DONUT, a ring plate or a
// band): the elements its line gave, out[od, po).
struct SirokaSlucka {
    const dxf::entities::Entity* e;
    double sirka;
    // A half-open range of positions in out. While the polyline is still being read, po holds
    // SIZE_MAX as the sign of an open range.
    size_t od, po;
};

bool uzavreta(const dxf::entities::Entity& e) {
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) return p->closed();
    if (const auto* q = e.as<dxf::entities::Polyline>()) return q->is_closed();
    return false;
}

// A wide polyline is a filled band whose edges lie half its width off its
// line: its line is no hole and no outline of any part. Its elements leave
// the geometry, each polyline noted to make the part whose region holds it
// manual, named as every reader names such a ring.
void bez_sirokych(plochy::Prvky& out, const std::vector<SirokaSlucka>& siroke, std::vector<VynechanyPrvok>* vynechane) {
    if (siroke.empty()) return;
    std::vector<char> von(out.size(), 0);
    for (const SirokaSlucka& w : siroke) {
        // Empty when none of the polyline's elements was usable, and then out[w.od] would belong
        // to something else or not exist.
        if (w.po <= w.od) continue;
        // The line's circle: one circle, or arcs of one centre and radius.
        std::optional<double> priemer;
        std::optional<std::array<double, 3>> k;
        bool kruh = true;
        for (size_t i = w.od; i < w.po && kruh; ++i) {
            std::array<double, 3> c{};
            if (const plochy::Prvok::C* x = out[i].ako<plochy::Prvok::C>()) c = {x->cx, x->cy, x->r};
            else if (const plochy::Prvok::A* a = out[i].ako<plochy::Prvok::A>())
                c = {a->cx, a->cy, a->r};
            else
                kruh = false;
            if (!kruh) break;
            const double tol = 1e-6 * (1.0 + std::fabs(c[0]) + std::fabs(c[1]) + c[2]);
            // Every element must match the first one in centre and radius, within a tolerance that
            // grows with the size of the coordinates. A single line or curve among them also ends
            // the search for a ring.
            if (k &&
                (std::fabs((*k)[0] - c[0]) > tol || std::fabs((*k)[1] - c[1]) > tol || std::fabs((*k)[2] - c[2]) > tol))
                kruh = false;
            if (!k) k = c;
        }
        if (kruh && k) priemer = 2.0 * (*k)[2];
        // A band is a ring (a DONUT: a circle of a width beside its size);
        // an outline of any other shape, or a circle drawn with a thin pen
        // width, is its line, as the plot draws the edge along it.
        if (!priemer || w.sirka < 0.05 * *priemer) continue;
        plochy::Rozsah b = _bbox(out[w.od]);
        for (size_t i = w.od; i < w.po; ++i) {
            const plochy::Rozsah x = _bbox(out[i]);
            b = {std::min(b.x0, x.x0), std::min(b.y0, x.y0), std::max(b.x1, x.x1), std::max(b.y1, x.y1)};
            von[i] = 1;
        }
        if (vynechane) {
            VynechanyPrvok v;
            v.druh = QStringLiteral("pás");
            // The elements follow the middle of the band, so its real box reaches half the width
            // farther on each side.
            v.x0 = b.x0 - w.sirka / 2, v.y0 = b.y0 - w.sirka / 2, v.x1 = b.x1 + w.sirka / 2, v.y1 = b.y1 + w.sirka / 2;
            v.popis = drawing::diely::siroka_slucka(priemer, w.sirka, w.e->dxf().get_str("layer"));
            // This mark sends the description to the errors of each record whose region it
            // touches, where other described elements give a warning.
            v.rucne = true;
            vynechane->push_back(std::move(v));
        }
    }
    // The kept elements are moved forward only now, because the ranges in siroke refer to
    // positions before the removal.
    size_t n = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (!von[i]) out[n++] = std::move(out[i]);
    out.erase(out.begin() + std::ptrdiff_t(n), out.end());
}

// The edge elements of the model space before curves are recognised, and
// the elements left out for numbers that are no numbers (when asked).
plochy::Prvky prvky_modelu(dxf::entities::Document& doc, const SluzbyGeometrie& s,
                           std::vector<VynechanyPrvok>* vynechane) {
    const std::optional<QString> bez_vrstvy = s.bez_vrstvy(doc);
    plochy::Prvky out;
    std::vector<const dxf::entities::Entity*> tenke;  // circles and arcs the edges' test left out
    // These arcs do not belong to the document, so they are kept alive here. The plain pointers in
    // tenke refer to them until diery_tenkou_ciarou has run.
    std::vector<std::unique_ptr<dxf::entities::Entity>> obluky_tenkych;  // the arcs of such polylines
    // The closed polylines drawn with a line width and the elements each gave.
    std::vector<SirokaSlucka> siroke;
    // Closes the range of the last wide polyline. It is called at the start of each round because
    // the loop body leaves through many continue statements.
    const auto uzavri = [&] {
        if (!siroke.empty() && siroke.back().po == SIZE_MAX) siroke.back().po = out.size();
    };
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        uzavri();
        const dxf::entities::TypeId typ = e->type();
        const bool lw = typ == dxf::entities::TypeId::LWPolyline, pl = typ == dxf::entities::TypeId::Polyline;
        const bool splajn = typ == dxf::entities::TypeId::Spline;
        if (!(typ == dxf::entities::TypeId::Line || typ == dxf::entities::TypeId::Arc ||
              typ == dxf::entities::TypeId::Circle || typ == dxf::entities::TypeId::Ellipse || lw || pl || splajn))
            continue;
        // What is not an edge is not lost: lines, circles and arcs are kept as evidence for thinly
        // drawn holes, and a polyline contributes only the arcs of a circle it draws.
        if (!s.hrana(*e)) {
            if (typ == dxf::entities::TypeId::Circle || typ == dxf::entities::TypeId::Arc ||
                typ == dxf::entities::TypeId::Line)
                tenke.push_back(e);
            // A polyline that draws a circle is that circle's arcs.
            if (lw || pl)
                for (std::unique_ptr<dxf::entities::Entity>& a : plochy::obluky_kruhu_polylinie(*e)) {
                    tenke.push_back(a.get());
                    obluky_tenkych.push_back(std::move(a));
                }
            continue;
        }
        if (bez_vrstvy && e->dxf().get_str("layer") == *bez_vrstvy) continue;
        const plochy::Lt lt = s.skryta(*e) ? plochy::Lt::Dashed : plochy::Lt::Continuous;
        // Noted before any element of this polyline is appended, so out.size() is the beginning of
        // its range whichever branch below reads it.
        if (const double w = drawing::diely::sirka_ciary(*e); w > 0.0 && uzavreta(*e))
            siroke.push_back({e, w, out.size(), SIZE_MAX});

        // A closed bulge-free polygon whose corners lie on one circle.
        if (lw) {
            const dxf::entities::LWPolyline* p = e->as<dxf::entities::LWPolyline>();
            if (p->closed() && bez_oblukov(p->vertices())) {
                // Only an accepted circle ends the reading here. Any other polygon falls through
                // and is taken apart into its sides further down.
                const std::optional<plochy::Prvok> k = _ako_kruh(body(s.body_wcs(*e)), true);
                if (k && k->je<plochy::Prvok::C>()) {
                    pridaj_konecny(out, k->s_lt(lt), vynechane);
                    continue;
                }
            }
        }
        // A spline traced as a circle or an arc.
        if (splajn) {
            std::vector<plochy::Bod> b;
            try {
                b = s.body_splajnu(*e, 0.01);
            } catch (const base::Error&) {
                b.clear();  // a spline that cannot be flattened is no circle or arc
            }
            if (b.size() >= 3) {
                // Ends closer than 0.000001 make the curve closed, and it can become a circle;
                // otherwise it can become an arc. With neither, the spline goes on to kus and is
                // kept as its bounding box.
                const std::optional<plochy::Prvok> k = _ako_kruh(b, _vzd(b.front(), b.back()) < 1e-6);
                if (k) {
                    pridaj_konecny(out, k->s_lt(lt), vynechane);
                    continue;
                }
            }
        }
        // A smooth curve of chords: kept whole, or an arc when it turns far.
        if (lw || pl) {
            std::optional<std::vector<plochy::Bod>> krivka = _hladka_krivka(*e, s);
            // A curve that turns by up to 135 degrees stays one K element. Beyond that it must be
            // an arc, and if it does not fit one, it is dropped here and read again segment by
            // segment.
            if (krivka && std::fabs(_obrat(*krivka)) > 135) {
                const std::optional<plochy::Prvok> a = _ako_kruh(*krivka, false);
                if (a && a->je<plochy::Prvok::A>()) {
                    pridaj_konecny(out, a->s_lt(lt), vynechane);
                    continue;
                }
                krivka.reset();
            }
            if (krivka) {
                pridaj_konecny(out, plochy::Prvok::K(std::move(*krivka), lt), vynechane);
                continue;
            }
        }
        // Pieces: a polyline's segments in vertex order, anything else whole.
        auto kus = [&](const dxf::entities::Entity& p) {
            // Lines, arcs and circles keep their exact shape. Anything else, such as an ellipse
            // that is not a full circle, is represented only by its box, and an empty box adds
            // nothing.
            switch (p.type()) {
                case dxf::entities::TypeId::Line: {
                    const dxf::tags::Vec3 a = p.dxf().get_vec3("start"), b = p.dxf().get_vec3("end");
                    pridaj_konecny(out, plochy::Prvok::L{a.x, a.y, b.x, b.y, lt}, vynechane);
                    return;
                }
                case dxf::entities::TypeId::Arc: {
                    const plochy::Kruh k = s.kruh_wcs(p);
                    pridaj_konecny(out, plochy::Prvok::A{k.cx, k.cy, k.r, k.a0, k.a1, lt}, vynechane);
                    return;
                }
                case dxf::entities::TypeId::Circle: {
                    const plochy::Kruh k = s.kruh_wcs(p);
                    pridaj_konecny(out, plochy::Prvok::C{k.cx, k.cy, k.r, lt}, vynechane);
                    return;
                }
                default: {
                    // A whole ellipse of ratio 1 is a circle.
                    if (const auto* el = p.as<dxf::entities::Ellipse>())
                        if (const std::optional<std::array<double, 3>> k = el->circle()) {
                            pridaj_konecny(out, plochy::Prvok::C{(*k)[0], (*k)[1], (*k)[2], lt}, vynechane);
                            return;
                        }
                    dxf::geom::BoundingBox box;
                    try {
                        box = drawing::poistka::bbox_extents(p);
                    } catch (const dxf::tags::ValueError&) {
                        // A spline whose data describe no curve has no box:
                        // no element, named, and the drawing is read on.
                        if (p.type() != dxf::entities::TypeId::Spline) throw;
                        bez_krivky(p, vynechane);
                        return;
                    } catch (const dxf::tags::TypeError&) {
                        if (p.type() != dxf::entities::TypeId::Spline) throw;
                        bez_krivky(p, vynechane);
                        return;
                    }
                    if (box.has_data)
                        pridaj_konecny(out,
                                       plochy::Prvok::E{box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y, lt},
                                       vynechane);
                }
            }
        };
        if (lw || pl) {
            const std::optional<Vrcholy2D> vrch = vrcholy_2d(*e, s);
            size_t i = 0;
            dxf::tools::virtual_entities(*e, [&](std::unique_ptr<dxf::entities::Entity> p) {
                // The counter advances for each delivered piece, whatever is done with it, so that
                // seg stays the index of the vertex where the piece starts.
                const size_t seg = i++;
                // A bulge of noise (at most 1e-9) is a straight segment, as
                // every other test of the polyline takes it.
                if (vrch && p->type() == dxf::entities::TypeId::Arc && seg < vrch->vydutia.size() &&
                    std::fabs(vrch->vydutia[seg]) <= 1e-9 && !vrch->body.empty()) {
                    const plochy::Bod& a = vrch->body[seg];
                    // The modulo leads the closing segment back to the first vertex: with four
                    // vertices, segment 3 runs from vertex 3 to vertex 0.
                    const plochy::Bod& b = vrch->body[(seg + 1) % vrch->body.size()];
                    pridaj_konecny(out, plochy::Prvok::L{a.x, a.y, b.x, b.y, lt}, vynechane);
                } else {
                    kus(*p);
                }
                return true;
            });
        } else {
            kus(*e);
        }
    }
    // The last entity has no following round to close its range, and bez_sirokych reads the end of
    // each range.
    uzavri();
    // The bands leave before the thin circles are judged, so a band's middle line is not mistaken
    // for an edge round, across or concentric with such a circle.
    bez_sirokych(out, siroke, vynechane);
    diery_tenkou_ciarou(doc, tenke, s, out);
    return out;
}

}  // namespace

// Holds the document's lock for the whole reading; the mutex is recursive, so a thread that
// already holds it may call this. Arcs that close into circles leave the list before the remaining
// half arcs are paired into ovals.
plochy::Prvky _geometria(dxf::entities::Document& doc, const SluzbyGeometrie& s) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    return _ovaly_stadion(_obluky_na_kruhy(prvky_modelu(doc, s, nullptr)));
}

plochy::Prvky _geometria(dxf::entities::Document& doc, const SluzbyGeometrie& s,
                         std::vector<VynechanyPrvok>& vynechane) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    // Emptied first, so afterwards the list describes this reading only, even if the caller passes
    // the same vector again.
    vynechane.clear();
    return _ovaly_stadion(_obluky_na_kruhy(prvky_modelu(doc, s, &vynechane)));
}

// Runs the reading stage alone. Merging arcs and ovals notes nothing, so the list is the same as
// the one _geometria fills.
std::vector<VynechanyPrvok> _vynechane_prvky(dxf::entities::Document& doc, const SluzbyGeometrie& s) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    std::vector<VynechanyPrvok> out;
    prvky_modelu(doc, s, &out);
    return out;
}

// Spreads the notes over the records, with oblasti[i] as the region of rs[i]. An element can be
// reported in several records when their regions overlap its box. Without notes or records nothing
// is changed.
void _oznam_vynechane(std::vector<drawing::diery::Vysledok>& rs,
                      const std::vector<std::optional<plochy::Rozsah>>& oblasti,
                      const std::vector<VynechanyPrvok>& vynechane) {
    if (vynechane.empty() || rs.empty()) return;
    // A small margin: an edge lies on its view's border.
    auto v_oblasti = [](const VynechanyPrvok& v, const plochy::Rozsah& o) {
        // The margin scales with the coordinates: 0.001 for a region that reaches 1000, and never
        // below 0.000001.
        const double m = 1e-6 * std::max({1.0, std::fabs(o.x0), std::fabs(o.x1), std::fabs(o.y0), std::fabs(o.y1)});
        // It is enough that the two boxes overlap; the element need not lie wholly inside the
        // region.
        return v.x0 <= o.x1 + m && v.x1 >= o.x0 - m && v.y0 <= o.y1 + m && v.y1 >= o.y0 - m;
    };
    // Elements of a number that is no number, by their kinds and count.
    auto cisla = [](const std::vector<const VynechanyPrvok*>& l, bool mimo) {
        // Each kind is named once while the number counts all the elements: two lines and an arc
        // give a count of 3 and two kinds.
        QStringList d;
        for (const VynechanyPrvok* v : l)
            if (!d.contains(v->druh)) d << v->druh;
        return QString::number(qulonglong(l.size())) +
               (l.size() == 1 ? QString::fromUtf8(" prvok kresby vynechaný")
                              : QString::fromUtf8(" prvkov kresby vynechaných")) +
               QString::fromUtf8(" (") + d.join(QStringLiteral(", ")) +
               QString::fromUtf8("; súradnica, polomer alebo uhol nie je číslo) ") +
               (mimo ? QString::fromUtf8("mimo dielov — overiť kresbu")
                     : QString::fromUtf8(
                           "v mieste dielu — NC1 by bol bez tejto diery alebo hrany, oprav kresbu; ručne"));
    };
    // Elements left out for their shape, named one by one (ten at most).
    auto tvary = [](const std::vector<const VynechanyPrvok*>& l, bool mimo) {
        QStringList d;
        // The description is dereferenced untested, so the list may hold only elements that have
        // one. Twelve elements give ten descriptions and a note of 2 more.
        for (size_t i = 0; i < l.size() && i < 10; ++i) d << *l[i]->popis;
        if (l.size() > 10) d << QString::fromUtf8("ďalších ") + QString::number(qulonglong(l.size() - 10));
        return (l.size() == 1 ? QString::fromUtf8("prvok kresby vynechaný (")
                              : QString::fromUtf8("prvky kresby vynechané (")) +
               d.join(QStringLiteral("; ")) + QString::fromUtf8(")") +
               (mimo ? QString::fromUtf8(" mimo dielov") : QString::fromUtf8(" v mieste dielu, NC1 ho nemá")) +
               QString::fromUtf8(" — overiť kresbu");
    };
    // A record whose region may hold an element of a number that is no
    // number gets an error (its NC1 file would miss that hole or edge), one
    // whose region holds an element left out for its shape a warning; the
    // elements in no region give every record a warning.
    auto pridaj = [](QStringList& l, const QString& t) {
        // The same sentence is not added twice, so repeating the call with the same data leaves
        // the record as it was.
        if (!l.contains(t)) l << t;
    };
    std::vector<bool> niekde(vynechane.size(), false);
    for (size_t i = 0; i < rs.size(); ++i) {
        // A record without a region, or beyond the end of oblasti, could hold any of the elements.
        // It therefore receives all of them, and none then counts as lying outside the parts.
        const std::optional<plochy::Rozsah> o = i < oblasti.size() ? oblasti[i] : std::nullopt;
        std::vector<const VynechanyPrvok*> c, t;
        for (size_t j = 0; j < vynechane.size(); ++j)
            if (!o || v_oblasti(vynechane[j], *o)) {
                niekde[j] = true;
                // Expects popis to be set along with rucne, as bez_sirokych does. The text goes
                // out as it stands and the element joins neither list below.
                if (vynechane[j].rucne) pridaj(rs[i].kontrola, *vynechane[j].popis);
                else
                    (vynechane[j].popis ? t : c).push_back(&vynechane[j]);
            }
        if (!c.empty()) pridaj(rs[i].kontrola, cisla(c, false));
        if (!t.empty()) pridaj(rs[i].varovania, tvary(t, false));
    }
    std::vector<const VynechanyPrvok*> c, t;
    // What no region claimed is sorted in the same way, but ends as a warning in every record,
    // since it cannot be tied to one part. A wide band outside all regions is among the described
    // ones here.
    for (size_t j = 0; j < vynechane.size(); ++j)
        if (!niekde[j]) (vynechane[j].popis ? t : c).push_back(&vynechane[j]);
    for (drawing::diery::Vysledok& r : rs) {
        if (!c.empty()) pridaj(r.varovania, cisla(c, true));
        if (!t.empty()) pridaj(r.varovania, tvary(t, true));
    }
}

}  // namespace flat::kresba
