#pragma once
// The internal helpers of order/ behind mierka_prierez.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/mierka_prierez.hpp"

namespace order::mierka_prierez {

// The allowed relative deviation of a measurement of drawn size `hodnota`.
double _tol(double hodnota);
// A scale only when every measurement agrees with their median (and the
// area's scale when given); a non-standard scale needs four measurements.
std::optional<Zhoda> _vyhodnot(const std::vector<Meranie>& merania, std::optional<double> plocha_k = std::nullopt,
                               int min_merani = 3);

std::pair<Bod, Bod> _koncove(const Prvok& g);
QString _lt(const Prvok& g);
// Points merged into nodes (square tolerance, not transitive): the nodes and
// each point's node number.
std::pair<std::vector<Bod>, std::vector<int>> _uzly(const std::vector<Bod>& body, double eps);
// The closed loops of the lines and arcs of a view, or none when they do not
// close (an open end, a branch, a doubled line).
std::optional<std::vector<Slucka>> _slucky(const Prvky& prvky, double eps);
// An arc as points at most 2° apart with its multiples of 90°.
std::vector<Bod> _body_oblukov(const Prvok& g, bool vpred);
Polygon _body_slucky(const Prvky& prvky, const Slucka& slucka);

double _plocha(const Polygon& body);

// The pieces of material on the line x = c (os_x) or y = c, even-odd over all loops.
std::vector<Tetiva> _tetivy(const std::vector<Polygon>& slucky, bool os_x, double c);
std::optional<Tetiva> _jeden_usek(const std::vector<Polygon>& slucky, bool os_x, double c);
double _vzdialenost_od_obrysu(const Polygon& body, double x, double y);
bool _hrana_je_obrys(const Polygon& body, Bod a, Bod b, double tol);

// Whether the section table is available (holds rows).
bool _tabulka();
QString _cislo(double x);

bool _zhoda_radii(const std::vector<double>& polomery, std::optional<double> r1, std::optional<double> r2, double k0,
                  std::vector<Meranie>& merania);

std::optional<Zhoda> _zhoda_profilu(const Prierez& p, const QString& code, double h, double b, double tw, double tf,
                                    const QString& nazov);
std::vector<double> _urovne_pohladu(const Prvky& prvky, const Rozsah& r);

}  // namespace order::mierka_prierez
