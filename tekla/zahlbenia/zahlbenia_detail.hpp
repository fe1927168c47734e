#pragma once
// The internal helpers of tekla/zahlbenia/ behind zahlbenia.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/zahlbenia/zahlbenia.hpp"

namespace tekla::zahlbenia {

// A solid line type: none, CONTINUOUS, BYLAYER or BYBLOCK (any case).
bool _plna(const QString& lt);
// Some line of the view is drawn in a solid line type (coordinates are not
// looked at).
bool _ma_plnu_ciaru(const TPohlad& tv);

// A countersunk-screw standard (ISO or DIN number, DIN form letter).
const QRegularExpression& _ZAPUSTNE_NORMY();
// A text that speaks of a countersink.
const QRegularExpression& _ZAHLBENIE_TEXT();
// A text that speaks of a thread.
const QRegularExpression& _ZAVIT_TEXT();
// A metric size "M16", "M 12", "M_6" (capital M not after a Latin letter).
const QRegularExpression& _M_ROZMER();
// Diameter x length right behind a standard ("5,5x25", "- ST4,8x25").
const QRegularExpression& _VELKOST_ZA_NORMOU();

// DIN standards whose countersunk head exists only in some forms: number ->
// admissible form letters; none for the other numbers.
std::optional<QString> _DIN_ZAPUSTNE_TVARY(const QString& din);

std::optional<Zahlbenie> _ZAHLBENIE_TEKLA(const QString& norma, double velkost);

// The first countersunk-screw standard of `t`, normalised ("ISO 10642",
// "DIN 7504 P"), and the index just past its match; none when none.
std::pair<std::optional<QString>, std::optional<qsizetype>> _norma_zapustna_m(const QString& t);
std::optional<QString> _norma_zapustna(const QString& t);
// The nominal screw size of `t` in mm: an M size, else the size right
// behind the standard; none.
std::optional<double> _velkost_skrutky(const QString& t);
// The screw's name in messages ("M16 ISO 10642", "DIN 7504 P 5.5").
QString _nazov_skrutky(const std::optional<QString>& norma, std::optional<double> M);

// The smallest radius at which the segments' end points ring the centre
// (x0, y0) with at least 8 distinct directions and no gap of 60° or more.
std::optional<double> _mnohouholnik_okolo(const std::vector<Usecka>& ciary, double x0, double y0);

// The marks of a view in the order of its reference texts.
std::vector<std::shared_ptr<ZnackaZahlbenia>> _zahlbenia_pohladu(const TPohlad& v);

}  // namespace tekla::zahlbenia
