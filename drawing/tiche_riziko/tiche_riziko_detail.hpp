#pragma once
// The internal helpers of drawing/tiche_riziko/ behind tiche_riziko.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/tiche_riziko/tiche_riziko.hpp"

namespace drawing::tiche_riziko {

const std::vector<Povysenie>& _POVYSIT();
// The weak warning families.
const std::vector<QRegularExpression>& _SLABE_RX();
const QRegularExpression& _RE_SIRKA();
const QRegularExpression& _RE_PRIECINOK();

// General number format (printf %g, precision 6).
QString _g(double x);
bool _je_vypalok(const Vysledok& r);
// Off the 0.5 mm grid by more than 0.06 mm.
bool _desatinne(double v);

// The rules, by their place in PRAVIDLA.
std::optional<QString> _pravidlo_dlhy_pas_vypalku(const Vysledok& r);
std::optional<QString> _pravidlo_velka_diera_vypalku(const Vysledok& r);
std::optional<QString> _pravidlo_ovaly_v_prelomenom_pohlade(const Vysledok& r);
std::optional<QString> _pravidlo_diery_v_usekoch_bez_kot(const Vysledok& r);
std::optional<QString> _pravidlo_rozmer_plechu_z_kresby(const Vysledok& r);
std::optional<QString> _pravidlo_necely_uhol_rezu(const Vysledok& r);
std::optional<QString> _pravidlo_rura_so_sikmym_rezom(const Vysledok& r);
QStringList _pravidlo_odhady_citacky(const Vysledok& r);
std::optional<QString> _pravidlo_desatinne_diery_v_profile(const Vysledok& r);
std::optional<QString> _pravidlo_priecinok_stare(const Vysledok& r);
// Every hole whose x or y the view's dimensions do not give: its place was
// measured from the drawing at its scale. The views' maps (with their
// dimension feet, "koty") say where each hole lies in the drawing; a hole no
// map with dimensions shows is not judged here.
QStringList _pravidlo_diery_bez_koty(const Vysledok& r);
// Every hole whose x or y no dimension gives while a dimension's foot of
// the same view, within the hole's diameter (at least 10 mm) of it, meets
// no line end, hole or circle of the view, stands inside the hole within
// an eighth of its diameter off its centre, or within a quarter of it
// meets no line end but the centres of the view's other circles of the
// hole's size (the place of a row of like holes the hole is drawn off):
// the sheet contradicts itself, one check naming both figures each.
QStringList _kota_vedla_diery(const Vysledok& r);
// Every dimension of a view none of whose feet meets anything the view
// draws: a line end, an arc's end or centre, a hole (its centre or edge,
// as drawn or as the record writes it), a corner of an outline or cut-out
// the record writes, a bend line, or the part's axis along or across the
// view. It measures nothing: named with its figure.
QStringList _kota_bez_predmetu(const Vysledok& r);

}  // namespace drawing::tiche_riziko
