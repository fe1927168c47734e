#pragma once
// The internal helpers of flat/kresba/ behind jednotky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/jednotky.hpp"

namespace flat::kresba {

// The scale 1:k of a drawing without dimensions, from the longest view
// against the label's length L (mm) and the views against the section
// (a plate: width within 1.5 mm and the thickness from a view on edge).
// Exactly one standard scale that fits gives (k, note); otherwise (none,
// the reason, which ends the sentence "nezistená mierka výkresu — výkres
// bez kót, ").
std::pair<std::optional<double>, QString> _mierka_z_kresby(const std::vector<plochy::Rozsah>& rozsahy, double L,
                                                           const QString& code, double h, double b);

// An equal-leg angle named only by its leg ("L60"): the thickness from the
// drawn section (the scale module), as (designation, warning); none unless
// exactly one leg text, a single fitting thickness and a known section.
std::optional<std::pair<QString, QString>> _uholnik_bez_hrubky(const plochy::Texty& texty,
                                                               const std::vector<plochy::Prvky>& sk,
                                                               const std::vector<plochy::Rozsah>& rozsahy,
                                                               std::optional<double> mierka);

// The refusal of a part whose texts name an equal-leg angle by its leg
// alone ("L60", a leg that some equal-leg angle of the section tables has)
// when `_uholnik_bez_hrubky` found no thickness for it: the label, and why
// the drawn section gave none. None when no text names such a leg.
std::optional<QString> _uholnik_bez_hrubky_odmietnutie(const plochy::Texty& texty, const std::vector<plochy::Prvky>& sk,
                                                       const std::vector<plochy::Rozsah>& rozsahy,
                                                       std::optional<double> mierka);

// The drawing units: (millimetres per unit as drawn, note, the document to
// read). $INSUNITS 4 gives (1.0, "", doc) without reading anything; other
// units are checked against the section `profil` names (unknown units tried
// as inches).
std::tuple<double, QString, drawing::diely::Dokument> _jednotka(const drawing::diely::Dokument& doc,
                                                                const QString& path, const QString& profil);

RozhodnutieJednotiek _rozhodnutie_jednotiek(long long ins, const QString& profil, bool prierez,
                                            std::optional<int> sedi_mm, std::optional<int> sedi_k);

// A sheet whose dimension numbers are drawn over 8 units high (median of at
// least three): a copy scaled to text about 3 high, with its note; else the
// document itself and "".
std::pair<drawing::diely::Dokument, QString> _velke_pismo(const drawing::diely::Dokument& doc, const QString& path);

// The number of fresh reads v_mm has made in this process.
std::atomic<long long>& _citania_v_mm();

}  // namespace flat::kresba
