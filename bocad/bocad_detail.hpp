#pragma once

#include <unordered_set>
// The internal helpers of bocad/ behind bocad.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "bocad/bocad.hpp"

namespace bocad {

// The number at the start of a layer name ("3_Teile" → "3"), else the name.
QString _vrstva(const QString& nazov);
// Whether an entity is a part's edges as the export draws them: a polyline
// (POLYLINE or LWPOLYLINE) with at least one straight segment and finite
// bulges; one of arcs alone (a circle drawn so) is no edge.
bool _hrana(const dxf::entities::Entity& e);
// The same without arcs: a polyline of straight segments only.
bool _rovna_hrana(const dxf::entities::Entity& e);
// One vertex of such edges and the bulge of the segment to the next.
struct Vrchol {
    double x = 0.0, y = 0.0, bulge = 0.0;
};
// The vertices of a polyline (POLYLINE or LWPOLYLINE, a leader's too) in
// order, an LWPOLYLINE closed by its flag its first again at its end;
// base::ValueError for any other entity. A vertex whose coordinates are no
// finite numbers is left out (the arc that ended there becomes a chord).
std::vector<Vrchol> _vrcholy(const dxf::entities::Entity& e);
// Their points (x, y).
std::vector<Bod2> _body(const dxf::entities::Entity& e);
// The box of an edge, its arc's bulge included.
Box _rozsah_hrany(const Usecka& u);

// The non-blank TEXT entities of a block in order, an MTEXT as its lines,
// each where it stands (attributes are no texts here; one whose insertion
// point is no finite number is left out).
std::vector<TextBloku> _texty_bloku(const Entity& ents);
// The box of the edges (_hrana), their arcs included; none without vertices.
std::optional<Box> _bbox(const Entity& ents);

// The ten column headings of a parts list.
const std::array<QString, 10>& _STLPCE();

// A plain unsigned decimal number of a cell ("12,5" → 12.5), else none.
std::optional<double> _cislo(const QString& t);

// The scale denominator: the first layer-99 text that is wholly "1:N"; 0.0
// when there is none. A text there that begins as a scale and is none
// ("1:1O") goes to `chybna` (its reason), when asked; the later texts there
// that are wholly a scale of another N go to `ine`, when asked.
double _mierka_listu(const Prvky& pr, QString* chybna = nullptr, QStringList* ine = nullptr);

// The labels of layer 23 (first text, both ends of every leader polyline),
// then every text of the part blocks of layer 3.
std::vector<Popis> _popisy(const Prvky& pr);

// The edges (_hrana) of a block as segments (vertex pairs, nearly axis-
// parallel ones snapped), hidden when the own line type is "HIDDEN".
std::vector<Usecka> _usecky(const Entity& ents);
bool _na_priamke(const Usecka& u, const Usecka& v);
bool _v_useku(double x, double y, const Usecka& u);
// Hidden pieces lying on a solid edge dropped, those continuing solid
// edges at both ends made solid.
std::vector<Usecka> _zacel_skryte(const std::vector<Usecka>& us);
// Touching or overlapping collinear segments of one kind merged (first
// pair first, until none is left).
std::vector<Usecka> _zluc(const std::vector<Usecka>& us);

// The hole circles of layer 5 whose centre lies in the box grown by 0.3,
// each circle once: a circle, a polyline that draws one or arcs of one
// circle all round (flat::plochy::kruhy_entit). The entities that draw them
// go to `prvky`, when asked.
std::vector<Kruh> _kruhy(const Prvky& pr, const Box& bb,
                         std::unordered_set<const dxf::entities::Entity*>* prvky = nullptr);

// The slots of a view: those the bolt blocks (layer 5) draw within the box
// grown by 0.3 and those its own part block draws, each once, as a closed
// polyline of two sides and two half circles or in those pieces. The
// entities that draw them go to `prvky`, when asked. A slot drawn twice
// (each one's centre within the other) is one slot where both drawings
// agree within 0.01 (ends and radius); where they do not, the first stands
// and the pair goes to `rozpory`, when asked.
std::vector<Drazka> _drazky(const Prvky& pr, const Box& bb, const BlokListu* vlastny,
                            std::unordered_set<const dxf::entities::Entity*>* prvky = nullptr,
                            std::vector<std::pair<Drazka, Drazka>>* rozpory = nullptr);

// Whether the extension line of `k` ending at foot `p` aims into the view
// `bb` (and, with vertices, at one of them).
bool _koniec_kuty(const KotaListu& k, const Bod2& p, const Box& bb, const std::vector<Bod2>* vrcholy = nullptr);

// The breaks of a view: gaps (a, b) of the lower outline line matched by the
// upper one, ascending, lower-line coordinates.
std::vector<Bod2> _zlomy(const std::vector<Usecka>& us, const Box& bb);
// The real length (mm) of every break from the dimensions across breaks and
// the part's length; NespracovatelnyPohlad when they cannot be fixed safely.
std::vector<double> _dlzky_zlomov(const std::vector<Bod2>& zlomy, const std::vector<KotaListu>& koty, const Box& bb,
                                  double S, double dlzka);
// One view unrolled to its true length; moves the dimension records of
// `koty` in place.
Rozbaleny _rozbal_zlomy(const std::vector<Usecka>& us, const std::vector<Kruh>& kr, std::vector<KotaListu>& koty,
                        const Box& bb, const std::vector<Bod2>& zlomy, const std::vector<double>& W, double S,
                        const std::vector<Drazka>& dr = {});

// Whether label `p` points at the block of box `bb`: a leader end within
// the box grown by 0.3, or an end within no box of `vsetky` (every part
// block of the sheet) that lies nearer to `bb` than to any other of them and
// at most the label's text height from it.
bool _ukazuje_na(const Popis& p, const Box& bb, const std::vector<Box>& vsetky);

// The views of a plate drawn upright: labelled part blocks (layer 3) that
// no assembly took (`pohlady`), whose width is the plate's width or
// thickness and whose height its full length (within 0.6 % and 0.05).
std::vector<Pohlad> _stojace_pohlady(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r, double S,
                                     const Pohlady& pohlady);

// The heights (mm, 1 dp) of long labelled outlines of the assembly whose
// height is neither h nor b: a profile drawn turned about its axis.
std::vector<double> _natocene_pohlady(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r, double S);
// The mirror twin named by a note "spiegelgleich wie Bauteil N" beside the
// assembly's views: the same main profile and length, with views of its
// own; null when none. Points into `zvarence`.
const Zvarenec* _zrkadlovy_dvojnik(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r,
                                   const std::vector<Zvarenec>& zvarence, const Pohlady& pohlady);

// What the main part's views `pv` hold that the reading takes nothing from,
// each described with its block and place: in the views' own blocks, and in
// the other part blocks (layer 3) where it lies within a view, an entity the
// reading draws no edge or hole from (a circle, an arc, an ellipse, a
// spline, a line, a polyline with arcs, a hatch, a fill; the bolts' holes
// stand on their own layer), in another part block also a light-weight
// polyline (the export draws the plates the cleaning drops as POLYLINEs),
// and a text of a figure's shape ("12x"); in the bolt blocks (layer 5)
// within a view, a curve that draws no slot (an arc, an ellipse, a spline,
// a light-weight polyline with arcs).
QStringList _nevzate_v_pohladoch(const Prvky& pr, const std::vector<Pohlad>& pv);

// The main part's dimensions that disagree with its drawing: a dimension
// taken (`h.koty`) whose figure is not the span it measures in the cleaned
// view, and a text at the dimension line of a chain along one of the views
// `pv` that measures none of its spans (a figure over another span, or no
// figure: "6O00"), each naming its figure and the span.
QStringList _koty_proti_kresbe(const HlavnyDiel& h, const std::vector<Pohlad>& pv,
                               const std::vector<NesediaciText>& nesediace, double S);

// What the records hand to the sheet's account: the block references of
// the export's numbered layers the reading went through, those of a
// record's views (`pohlady_zaznamov`: record index, its views' blocks) on
// that record, every other one on the first record for the whole sheet; a
// label's or part's block for its drawing and the labels of the lists'
// positions (`zvarence`) only. A label of a mark alone that no list carries
// becomes a manual record of that mark, appended, naming its labels.
void _odovzdaj_ucet(const dxf::entities::Document& doc, Zoznam& out, const std::vector<Zvarenec>& zvarence,
                    const std::vector<std::pair<std::size_t, QStringList>>& pohlady_zaznamov);

// The part and bolt blocks (layers 3 and 5) of the sheet that stand by no
// view the records were read from: not within twice the largest view's
// height of one, nor of a block that so stands (a plate on the web, its
// bolts), and that no label of a listed position (`pozicie`) points into.
// None where no record was read from a view (`pohlady`: the views' blocks).
std::unordered_set<QString> _bloky_mimo_pohladov(const Prvky& pr, const std::unordered_set<QString>& pohlady,
                                                 const std::unordered_set<QString>& pozicie);

// A record without NC1 whose error says why.
Vysledok _bez_diela(const QString& poz, int pocet, const QString& profil, double dlzka, const QString& dovod);

// The file name of a position inside the temporary folder: separators and
// characters no file name may carry become "_", trailing dots and blanks go;
// "diel" for nothing left, "." or "..".
QString _meno_suboru(const QString& poz);

}  // namespace bocad
