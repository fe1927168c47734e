#pragma once
// The internal helpers of tekla/plech_rozbal/ behind diery.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/diery.hpp"

namespace tekla::plech_rozbal::detail {

// The thickness bands of the legs that lie level in the section (a rise up
// to 2 % of the leg's length plus 0.001), in the profile's leg order; t in mm.
std::vector<tekla::plech_varianty::PasRamena> _pasy_lezatych_ramien(const profil_rezu::ProfilRezu& pr, double t,
                                                                    double sS);

// One hole of a leg seen edge-on as a group of the unfolded view: a circle of
// the size along the plate when the two sizes differ by less than 0.3 mm,
// else a slot drawn as its two end arcs (the one at the smaller position
// first).
Bolt _skupina_diery_z_hrany(const tekla::plech_varianty::DieraZHrany& d, double FY0, double W, double sS, bool rastie);

// "ohýbaný plech: 2 dier v ramene videnom z hrany (poloha pozdĺž z pohľadu,
// naprieč z rezu)"
QString _poznamka_dier_z_hrany(std::size_t n);

// The dimensions of the unfolded view: those along the plate unchanged (all
// dropped when the ends are cut by planes), those across it only when both
// ends lie on whole legs, moved with y_syn, `a` at the lower height.
std::vector<Kota> _koty_rozvinu(const std::vector<Kota>& koty, const DevY& dev_y, const YSyn& y_syn, bool sikmy_rez);

// The hole marks with a position moved with y_syn.
std::vector<ZnackaDieryGeo> _znacky_geo_rozvinu(const std::vector<ZnackaDieryGeo>& znacky, const YSyn& y_syn);

// The hole-mark texts of F, then of every view in order, each text once.
QStringList _znacky_dier_vsetky(const TPohlad& F, const Pohlady& vs);

// Least and greatest x over both ends of the lines (non-empty list).
double _lavy_kraj(const std::vector<Ciara>& segs);
double _pravy_kraj(const std::vector<Ciara>& segs);

// The drawn length of the solid lines `plW` in mm; 0 when there are none.
double _dlzka_kresby(const std::vector<Ciara>& plW, double sS);

std::optional<QString> _kontrola_dlzky(Vysledok& r, const std::vector<Kota>& koty_F, const std::vector<Ciara>& plW,
                                       double sS, bool sikmy_rez,
                                       const std::vector<tekla::plech_konce::BodRozvinu>& sikmy);

// Whether some group holds a circle, a line or an arc (the arc count alone
// does not count).
bool _pohlad_ma_diery(const std::vector<Bolt>& bolty);

// The first view besides the section (index i_s) and the face view (iF)
// that shows holes and is not a second drawing of the section (as many hole
// groups, solid x-extent within 0.05 of Sx1 - Sx0): its blocking text.
std::optional<QString> _diery_inych_pohladov(const Pohlady& vs, std::size_t i_s, std::size_t iF, const TPohlad& S,
                                             double Sx0, double Sx1);

// Whether both ends of the line lie within t / sS + 0.05 of xm across.
bool _konce_v_hrubke(const Usecka& c, double xm, double t, double sS);

// Whether a line of a section hole group lies in a whole leg: within its
// height range (0.05 slack) and inside its drawn thickness, or level and
// across its centre line.
bool _ciara_v_celom_ramene(const Usecka& c, const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t,
                           double sS);

// The section's hole groups not used for legs seen edge-on (`pouz_S`) must
// be lines in whole legs: else the blocking text (lines first, then circles
// and arcs).
std::optional<QString> _zvysne_diery_rezu(const TPohlad& S, const std::vector<std::size_t>& pouz_S,
                                          const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t,
                                          double sS);

// Per bend: -1 toward the back of the face view, +1, or none when not
// exactly one of its two legs is off the vertical in the section.
std::vector<std::optional<int>> _smery_ohybov(const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo);

// Twice the section x of leg k's middle, negated when the section lies
// right of the face view: the least key is the whole leg nearest the observer.
double _kluc_blizkeho_ramena(std::size_t k, const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo);

// The whole leg (vertical in the section) nearest the observer; none when
// there is no whole leg. The earliest on equal keys.
std::optional<std::size_t> _blizke_cele_rameno(const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo);

// The first candidate in range whose direction is known.
std::optional<std::size_t> _prvy_urceny_smer(const std::vector<long long>& kandidati,
                                             const std::vector<std::optional<int>>& smery);

// The reference bend: one of the two beside the nearest whole leg (the one
// before it first), else the first bend whose direction is known.
std::optional<std::size_t> _referencny_ohyb(const std::vector<profil_rezu::RamenoRezu>& ram,
                                            const std::vector<std::optional<int>>& smery, bool rez_vlavo);

// The KA rows of the profile's bends, signed from the reference bend's
// direction through the turning senses; a wide 180° arc of long chords
// (175..181°, inner radius >= 200 mm, not sharp) gives two half bends at the
// middles of its halves, with one warning each in `varovania`.
std::vector<drawing::diery::OhybPlechu> _zaznamy_ka(const profil_rezu::ProfilRezu& pr,
                                                    const std::vector<std::optional<int>>& smery, std::size_t ref,
                                                    const VstupKA& v, QStringList& varovania);

// The hole diameters named by the mark texts ("D18", "f 22,5"), ascending,
// each once.
std::vector<double> _priemery_zo_znaciek(const QStringList& znacky);

// A circle's diameter in mm brought to the nearest half millimetre (ties to
// even).
double _zaokruhleny_priemer(double rr, double sS);

// Whether the circle's rounded diameter lies less than 0.6 mm from a mark.
bool _priemer_v_znackach(double rr, double sS, const std::vector<double>& znacky_d);

// Numbers in the general format.
QStringList _texty_priemerov(const std::vector<double>& cisla);

// The circles of `bolty` whose diameter no mark names: the blocking text,
// none when all are named or there is no mark.
std::optional<QString> _kontrola_znaciek(const std::vector<Bolt>& bolty, const QStringList& znacky, double sS);

}  // namespace tekla::plech_rozbal::detail
