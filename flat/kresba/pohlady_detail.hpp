#pragma once
// The internal helpers of flat/kresba/ behind pohlady.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/pohlady.hpp"

namespace flat::kresba {

// The exact box of one element (an arc's extent includes the points of its
// circle at multiples of 90 degrees inside it; a sweep of 0 is a full turn).
// base::ValueError for a curve without points.
plochy::Rozsah _bbox(const plochy::Prvok& g);
// Clusters of elements whose boxes lie within `medzera` of each other on
// both axes (transitively), in the order of their first element, each in
// input order.
std::vector<plochy::Prvky> _zhluky(const plochy::Prvky& geo, double medzera = 1.5);
// The element moved by dy along y.
plochy::Prvok _posun_y(const plochy::Prvok& g, double dy);

// Whether a view is an isometric or oblique view rather than an orthogonal one.
bool _je_izometria(const plochy::Prvky& prvky);
// Whether the lines of a view run in two main directions that are not at a
// right angle (within 3 degrees) with practically no horizontal line.
bool _je_kosouhle_premietanie(const plochy::Prvky& ciary, const std::function<double(const plochy::Prvok::L&)>& dl);

// The bands of pairs of thin upright splines of model space. Holds the
// document's lock while it reads.
std::vector<ZlomS> _zlomy_s(dxf::entities::Document& doc, const SluzbyGeometrie& s = SluzbyGeometrie());
// Horizontal lines that end inside a band cut back to its edge; lines wholly
// inside one dropped.
plochy::Prvky _orez_zlomy(const plochy::Prvky& geo, const std::vector<ZlomS>& zlomy);
// The positions of the E boxes that hold at least 5 other elements (the
// outlines some programs draw around the pieces of a broken view).
std::set<int> _hranice_pohladov(const plochy::Prvky& geo);

// The positions of the lines of separate closed triangles of short lines
// (the longest at most `maximum`) to whose corners no other line connects.
std::set<int> _sipky_ciarami(const plochy::Prvky& geo, double maximum);
// The positions of the clusters that are one horizontal line just under a
// text. Reads the texts (under the document's lock) only when some cluster
// has that shape.
std::set<int> _podciarknutia(dxf::entities::Document& doc, const std::vector<plochy::Prvky>& sk);
// The same with the texts from `texty`, asked at most once and only when some
// cluster has the shape of an underline.
std::set<int> _podciarknutia(const std::function<plochy::Texty()>& texty, const std::vector<plochy::Prvky>& sk);
// The position of the cluster that is the sheet frame: the first that spans
// at least 0.8 of the sheet both ways and holds at least two other clusters
// of at least 3 lines or curves; none when there is none.
std::optional<int> _ram_listu(const std::vector<plochy::Prvky>& sk);
// A cluster whose lines draw the border of its extent (at least nine tenths
// of each side) around further part lines (three or more off the border):
// a drawn frame, when it encloses the drawing.
bool _ram_okolo(const plochy::Prvky& z);
// Whether a box holds the drawing's dimensions, their lines too: at least
// one, and every one. A part's outline never holds the lines of its own
// dimensions, which stand beside it; a sheet's frame holds them all.
bool _koty_vnutri(const plochy::Rozsah& r, const std::vector<plochy::Kota>& koty);
// The frame of a drawing of one part: a cluster that `_ram_okolo` takes for a
// border and whose extent encloses every other cluster, every text and every
// dimension of the drawing (`_koty_vnutri`: its title block within it). None
// when no cluster does, and without dimensions. On a sheet of labelled parts
// (`stitky`: the points of two labels or more) the labels take the place of
// the dimensions: the frame encloses every one of them.
std::optional<int> _ram_vykresu(const std::vector<plochy::Prvky>& sk, const dxf::entities::Document& doc,
                                const std::optional<std::vector<plochy::Kota>>& koty,
                                const std::vector<std::pair<double, double>>& stitky = {});
// An oval whose box is the view's extent is a stadium-shaped plate's
// outline: two tangent lines and two half circles in its place.
plochy::Prvky _obrys_z_ovalu(const plochy::Prvky& prvky);

// Joins clusters that belong to one view: a cluster inside another, a
// cluster beside one within a gap of 15 that a dimension spans (any when
// `koty` is none), pieces of equal height that an overall dimension spans
// (any gap across a break band). The result is that of joining the first
// joinable pair in row-major order and starting again, until no pair joins.
void _spoj_zhluky(std::vector<plochy::Prvky>& sk, std::vector<plochy::Rozsah>& rz,
                  const std::optional<std::vector<plochy::Kota>>& koty, const std::vector<ZlomS>& zlomy);
Spojenie _spoj(const plochy::Rozsah& a, const plochy::Rozsah& b, const std::optional<std::vector<plochy::Kota>>& koty,
               const std::vector<ZlomS>& zlomy);

// The view without the solid arcs of holes that a nearer face partly hides
// (both ends on one solid line), `vyska` the height of the view.
plochy::Prvky _ciastocne_diery(const plochy::Prvky& prvky, double vyska);
// The view record of one view (drawn coordinates), with hole groups, the
// count of solid arcs off the outline, the dimensions and the hole notes.
tekla::TPohladPtr _tpohlad(const QString& vid, const plochy::Prvky& prvky, const std::vector<plochy::Kota>& koty,
                           const QStringList& znacky);

std::optional<Plech> _plech(const std::vector<plochy::Rozsah>& rozsahy, std::optional<double> mierka);

// Each dimension in the view that covers its measured points (within 2)
// and lies nearest to its dimension line (within `dosah`); one list per view.
std::vector<std::vector<plochy::Kota>> _prirad_koty(const std::vector<plochy::Kota>& koty,
                                                    const std::vector<plochy::Rozsah>& rozsahy, double dosah);

// A part's length in mm from the most precise chain of dimensions from x0 to
// x1 (drawing units), or none when no chain reaches x1 or the length differs
// from the drawn one by more than 2 mm.
std::optional<double> _dlzka_z_retaze(const std::vector<plochy::Kota>& koty, double x0, double x1, double mierka);

}  // namespace flat::kresba
