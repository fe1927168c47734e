#pragma once
// The internal helpers of flat/kresba/ behind geometria.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/geometria.hpp"

namespace flat::kresba {

// The distance between two points, and the direction of the chord from p to q
// in radians (0 for a chord of no length).
double _vzd(const plochy::Bod& p, const plochy::Bod& q);
double _smer(const plochy::Bod& p, const plochy::Bod& q);

// The points (x, y) of a SPLINE in world coordinates, both ends included:
// at least four chords for every knot span, each refined until its piece of
// the curve lies within `odchylka` of it. dxf::tags::ValueError for a spline that
// describes no curve, dxf::tags::TypeError for another entity.
std::vector<plochy::Bod> _body_splajnu(const dxf::entities::Entity& spline, double odchylka);

std::optional<KruhZBodov> _kruh_z_bodov(const std::vector<plochy::Bod>& pts);

// The total turning of a point list in degrees, counter-clockwise positive
// (the sum of the bends at its inner points; 0 for fewer than 3 points).
double _obrat(const std::vector<plochy::Bod>& pts);

// The points of an open, bulge-free LWPOLYLINE that is a smooth curve drawn
// as chords (repeated points dropped; at least 3 points; bends at most 30
// degrees, all to one side, turning at most 360 in all), or none.
std::optional<std::vector<plochy::Bod>> _hladka_krivka(const dxf::entities::Entity& e,
                                                       const SluzbyGeometrie& s = SluzbyGeometrie());

// The list with every smooth curve replaced, in its place, by its chords.
plochy::Prvky _rozloz_krivky(const plochy::Prvky& prvky);

// A point sequence whose points lie on one circle as a circle (closed) or a
// counter-clockwise arc (open), with a visible line kind for the caller to
// replace; none otherwise. A closed sequence needs 12 points, an open one
// 5; the deviation may be 1 % of the radius, at least 0.005.
std::optional<plochy::Prvok> _ako_kruh(const std::vector<plochy::Bod>& pts, bool uzavrety);

// Two half circles of one radius and line kind, bulging away from each
// other along a horizontal or vertical line, joined by two tangent lines,
// become one oval hole, placed after the elements that remain.
plochy::Prvky _ovaly_stadion(const plochy::Prvky& geo);

// Arcs of one centre and radius that, with chords on the same circle, cover
// the full circle, and closed chains of two to six arcs sweeping at least
// 340 degrees, become circles, placed after the elements that remain.
plochy::Prvky _obluky_na_kruhy(const plochy::Prvky& geo);

// The edge elements of the document's model space in model-space order,
// curves recognised. Holds the document's lock while it reads. The
// complexity error of the bounding boxes passes; so do the errors of the
// classification.
plochy::Prvky _geometria(dxf::entities::Document& doc, const SluzbyGeometrie& s = SluzbyGeometrie());

// The elements `_geometria` leaves out, in model-space order; the second
// form gives them beside the geometry, read once.
std::vector<VynechanyPrvok> _vynechane_prvky(dxf::entities::Document& doc,
                                             const SluzbyGeometrie& s = SluzbyGeometrie());
plochy::Prvky _geometria(dxf::entities::Document& doc, const SluzbyGeometrie& s,
                         std::vector<VynechanyPrvok>& vynechane);

// The records of one drawing told what its geometry left out: a record whose
// region (a box of the drawing; none: the whole drawing) may hold an element
// left out for a number that is no number gets an error, since its NC1 file
// would miss that hole or edge, one that holds an element left out for its
// shape a warning naming it; elements that lie in no record's region give
// every record a warning. `oblasti` runs parallel to `rs`.
void _oznam_vynechane(std::vector<drawing::diery::Vysledok>& rs,
                      const std::vector<std::optional<plochy::Rozsah>>& oblasti,
                      const std::vector<VynechanyPrvok>& vynechane);

}  // namespace flat::kresba
