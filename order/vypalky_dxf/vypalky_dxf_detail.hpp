#pragma once
// The internal helpers of order/vypalky_dxf/ behind vypalky_dxf.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/natocenie.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace order::vypalky_dxf {

Obluk _obluk(const Usek& s);
// The points of the segment after its start point, arcs in steps of at most
// `krok` radians (5° by default).
std::vector<std::pair<double, double>> _body_useku(const Usek& s, double krok = 5.0 * (std::numbers::pi / 180.0));
// (xmin, ymin, xmax, ymax) of the segment, an arc's outermost points included.
std::array<double, 4> _rozsah_useku(const Usek& s);

// The circle of a loop whose segments are all arcs of one circle making one
// full turn, or none.
std::optional<Kruh> _kruh_zo_slucky(const std::vector<Usek>& useky);
std::optional<Stadion> _stadion(const Slucka& sl);

// The entity types a flame-cutting file may contain.
const QStringList& _POVOLENE();
// Layer names of drawing furniture, marking, holes and cut-outs, burnt
// openings, bend lines and centre marks; solid line-type names; a caption
// profile that names a plate (all case-insensitive).
const base::py::Re& _HLADINY_VYKRESU();
const base::py::Re& _HLADINY_ZNACENIA();
const base::py::Re& _HLADINY_DIER();
const base::py::Re& _VYPAL();
const base::py::Re& _HLADINY_OHYBU();
const base::py::Re& _STREDOVA_HLADINA();
// The turn of a loop against the drawing's axes (its straight pieces and
// arcs; a piece whose arc has no centre is its chord), or none.
std::optional<drawing::diery::NatocenieObrysu> _natocenie(const Slucka& s);
// The loop turned about the origin by `uhol` radians.
Slucka _otocena(const Slucka& s, double uhol);
// Layer names of axes and centre lines (case-insensitive).
const base::py::Re& _HLADINY_OSI();
const base::py::Re& _PLNA_MENO();
// Caption texts (case-sensitive).
const base::py::Re& _N_PROFIL_AKOST();
// A combined caption whose count is written otherwise or whose plate is
// written in another form ("3 x 2 + PL8 + S235JR", "zwei + PL12", "25 +
// Blech 10x200 + S235JR"): the same groups, the count and the plate as
// written; a line of it only where its plate opens as a plate's designation
// (profiles::prierez::ako_plech).
const base::py::Re& _N_PROFIL_AKOST_INY_POCET();
const base::py::Re& _KLUC_HODNOTA();
// A caption and its value without a colon ("THK 10", "Qty 12").
const base::py::Re& _KLUC_MEDZERA_HODNOTA();
const base::py::Re& _ZNACKA();
const base::py::Re& _CISLO();
// Caption fields and the folded keys that name them, in field order.
const std::vector<std::pair<QString, QStringList>>& _KLUCE();
// The captioned members of one line of a flame-cut file's text ("Pos: 31
// Qty: 4 Thickness: 12": "Pos: 31", "Qty: 4", "Thickness: 12"), each a
// caption of the lists with its value; the line itself when it holds one
// caption or none, or text before its first.
QStringList _cleny_riadku(const QString& t);

// The layer record of the entity's layer, or null.
const dxf::entities::Entity* _vrstva(const dxf::entities::Entity& e);
// The effective line weight (0.01 mm) through the layer; 0 for none.
int _hrubka_ciary(const dxf::entities::Entity& e);
// Whether the effective line type is continuous.
bool _plna(const dxf::entities::Entity& e);
// Whether the line type of that (upper-case) name has no pattern elements.
bool _bez_vzoru(const dxf::entities::Entity& e, const QString& lt);
// A LINE on a centre-mark layer.
bool _stredova_znacka(const dxf::entities::Entity& e);

UsekyEntity _useky_entity(const dxf::entities::Entity& e);

// The chains as element indices (closed, open), seeds in ascending order.
std::pair<std::vector<std::vector<ClenRetaze>>, std::vector<std::vector<ClenRetaze>>> _spoj_indexy(
    const std::vector<Usek>& useky);
// Free segments joined end to end (ends at most TOL apart) into closed and
// open chains, through a grid of 0.1 cells.
std::pair<std::vector<std::vector<Usek>>, std::vector<std::vector<Usek>>> _spoj(const std::vector<Usek>& useky);

// The caption field whose keys hold the folded key, or none.
std::optional<QString> _kluc_textu(const QString& k);
// Every text line of model space classified, or none when one fits no form.
std::optional<std::vector<TextVypalku>> _texty(const dxf::entities::Document& doc, QStringList* nezname = nullptr);

// The first standard scale within the ratio interval ("1 : 5", "2 : 1"), or "".
QString _mierka_v(double k_od, double k_do);
// The scale that skutocne ÷ kresba names within 1 %, or "".
QString _mierka(double kresba, double skutocne);

// The outer contour of the loop (counter-clockwise) and an inner contour (as
// drawn): one point (x, y, signed radius to the next point) per segment,
// relative to (x0, y0), to 0.001 and 0.01 mm.
drawing::diery::Obrys _ak(const Slucka& sl, double x0, double y0);
drawing::diery::Obrys _ik(const Slucka& sl, double x0, double y0);

// Pairs of crossing perpendicular lines among the open chains as drilling
// marks, and the chains that form no cross.
std::pair<std::vector<BodVypalku>, std::vector<Retaz>> _krizik(const std::vector<Retaz>& otvorene);

// The diameter a layer name states ("12,5"), or none.
std::optional<double> _priemer_vrstvy(const QString& ly);
// (low, high) of a layer name: a diameter twice, or a HOLE_a-b / SLOT_a-b range.
std::optional<std::pair<double, double>> _rozsah_vrstvy(const QString& ly);
// (hole diameter, mark layer) of the one drilling mark of a smaller diameter
// layer at the centre of a circle drawn at its layer's diameter, or none.
std::optional<std::pair<double, QString>> _znacka_pod_kruznicou(const Slucka& s, const std::vector<BodVypalku>& znacky);

}  // namespace order::vypalky_dxf
