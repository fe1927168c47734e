#pragma once
// The internal helpers of flat/kresba/ behind koty.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/koty.hpp"

namespace flat::kresba {

// Junction dots of dimension chains: small circles on a thin line through
// their centre become arrows both ways along it.
std::vector<plochy::Sipka> _bodky_kot(dxf::entities::Document& doc);
// Oblique 45° ticks at the ends of dimension lines (chain mode from the
// document's `_vlb_retaz`).
std::vector<plochy::Sipka> _cierky_kot(dxf::entities::Document& doc);

// The measured coordinate (x for a horizontal dimension, y for a vertical
// one) of an arrow tip: through the first extension line with a kink at
// either end, else the tip's own. The index's tolerance governs an index.
double _pata(plochy::Bod hrot, bool vod, const std::vector<plochy::TenkaCiara>& tenke, double tol = 0.05);
double _pata(plochy::Bod hrot, bool vod, const _PataIndex& index);

// Every plausible pairing of a number text with two arrows of its band.
// `poskodene`: instead, of a text with digits that is no figure of a
// dimension ("31O", "3l0": base::figury::kota names it), its value 0, for a
// reader that names such a dimension.
std::vector<plochy::KandidatKoty> _kandidati(const plochy::Texty& texty, const std::vector<plochy::Sipka>& sipky,
                                             const std::vector<plochy::TenkaCiara>& tenke, double jednotka,
                                             bool poskodene = false);
// The rating of a candidate at a scale (lower is better): |deviation| / value
// when span x scale fits the value within 0.15 + 0.0005 value mm; a
// horizontal one drawn shorter (across a view break) 0.5 + (|deviation| /
// value) / 100, 0.1 more when its tips are not on one line; none when the
// pair is drawn longer than the value allows or a vertical one is shorter.
std::optional<double> _hodnotenie(const plochy::KandidatKoty& k, double mierka);

// "D" + the diameter in mm of every plain number standing beside a drawn
// diameter sign (an LWPOLYLINE of at least 12 vertices inside 4 × 4).
// `body`, where given, gets the place of each text read so (for the sheet's
// account: the number is the hole mark's, no part's mark).
QStringList _znacky_dier(dxf::entities::Document& doc, const plochy::Texty& texty, double jednotka = 1.0,
                         std::vector<std::pair<double, double>>* body = nullptr);

// The scale with which all (else the most) records agree within the rounding
// of their values, starting from `mierka` and keeping it when no scale does
// better; records across a view break take no part.
std::optional<double> _mierka_z_kot(const std::vector<plochy::Kota>& koty, std::optional<double> mierka);
// How many records agree with the scale.
int _sedi_koty(const std::vector<plochy::Kota>& koty, double mierka);
// Whether the title-block scale holds although the dimensions gave another:
// no record drawn longer than it allows, and a view as high as the
// section's h or b at it. Any error gives false.
bool _pecat_potvrdena_vyskou(dxf::entities::Document& doc, const std::vector<plochy::Kota>& koty,
                             const plochy::Hlavicka& hl, const std::optional<std::vector<plochy::Prvky>>& cast);

}  // namespace flat::kresba
