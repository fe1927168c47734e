#pragma once
// The internal helpers of tekla/plech_rozbal/ behind ramena.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/ramena.hpp"

namespace tekla::plech_rozbal {

// Whether a leg of the section runs along y: height above 1e-06, slope up to
// 2 % of it plus 0.001.
bool _zvisle_rameno(const profil_rezu::RamenoRezu& rm);

// The whole legs of a profile in its leg order: legs that run along y in the
// section (_zvisle_rameno), each with
// its height range, end heights, developed end coordinates in mm (the
// profile's drawn ones times sS) and the depth of its middle.
std::vector<tekla::plech_konce::CeleRameno> _cele_ramena(const profil_rezu::ProfilRezu& pr, double sS);

// The whole legs sorted ascending by their six numbers (lower height first),
// equal ones in their order; NaN sorts last.
void _zorad_cele(std::vector<tekla::plech_konce::CeleRameno>& cele);

// The whole leg nearest to the observer: the one of least depth when the
// observer stands on the section's smaller-x side (`zlava`), of greatest
// depth otherwise; the first in `cele_x` order of equals. `cele_x` is not
// empty.
const tekla::plech_konce::CeleRameno& _najblizsie_rameno(const std::vector<tekla::plech_konce::CeleRameno>& cele_x,
                                                         bool zlava);

// The depth of the nearest leg's surface that faces the observer: its middle
// moved by half the drawn thickness t_k towards him.
double _blizko_u(const tekla::plech_konce::CeleRameno& q, bool zlava, double t_k);

// The holes of a group whose drawing the observer side must explain: its
// circles, then its crosses that stand on no circle (_kriz_na_kruhu), as
// hidden holes (line type LT_SKRYTA).
std::vector<Kruh> _diery_skupiny(const Bolt& bb);

// Whether two neighbouring whole legs of the sorted list overlap in height
// by more than 0.02.
bool _prekryv_ramien(const std::vector<tekla::plech_konce::CeleRameno>& cele);

// Whether every line of `segs` but axis lines (solid and hidden alike) is
// horizontal, or vertical within 0.02 of an end Fx0 or Fx1 of the view.
bool _rovny_obrys(const std::vector<Ciara>& segs, double Fx0, double Fx1);

// Whether height y lies on a whole leg, within 0.02 of its range.
bool _v_celom_ramene(double y, const std::vector<tekla::plech_konce::CeleRameno>& cele);

// Whether some solid slanted line (x and y both differing by more than
// 0.001) has an end off every whole leg: it runs into a band the view shows
// edge-on, so an end is cut across the bends.
bool _sikma_mimo_ramien(const std::vector<Ciara>& segs, const std::vector<tekla::plech_konce::CeleRameno>& cele);

// Whether the steel grade names a patterned plate (teardrop, checker).
bool _vzorovany_plech(const QString& akost);

// Whether the holes of the face view F bear out the observer side `zlava`
// for a section S that was aligned with F by height only: the unfolded
// outline under that side (ends in Fx0_..Fx1_) exists, there are two whole
// legs or more, every hole that a leg can be found for is drawn solid where
// no nearer leg covers it and hidden where one does, lies on its own leg's
// outline, and at least one hole was tested. `pr` is the profile as the end
// solver reads it, t_k the drawn thickness, sS mm per drawn unit.
bool _strana_z_dier(const TPohlad& F, const TPohlad& S, const tekla::plech_konce::ProfilKoncov& pr,
                    const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double Fx0_, double Fx1_, double t_k,
                    double sS, bool zlava);

}  // namespace tekla::plech_rozbal
