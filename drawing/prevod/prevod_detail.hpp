#pragma once
// The internal helpers of drawing/prevod/ behind prevod.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/prevod/prevod.hpp"

namespace drawing::prevod {

// The readers' records before finishing.
Zoznam _spracuj(const QString& path, const std::optional<std::vector<Vykroj>>& vykroje, bool ponechat_auto,
                const Citacky& c);

// A plate drawn as one whole disc gets length and width = the measured
// diameter, the outline centred at (D/2, D/2).
void _kotuc_rozmer(Vysledok& r);

Zoznam _bez_dielov(const QString& path, dxf::entities::Document& doc, const DiagnozaSluzby& s);
// Proxy entities directly in the model space and the paper-space layouts;
// 0 when they cannot be counted.
int _proxy_objekty(const dxf::entities::Document& doc);

void _pasnica_je_jedno(Vysledok& r);
void _strana_u_je_jedno(Vysledok& r);
// The outline is nothing but the corners of an axis-parallel rectangle
// (true for an absent or empty outline).
bool _obdlznik(const Obrys* body);

void _zahlbenie_mimo_tekly(const QString& path, Zoznam& out, const ZahlbenieSluzby& s);
// The patterns the step shares with the Tekla reader's marks.
const QRegularExpression& _ZAHLBENIE_TEXT();
const QRegularExpression& _ZAVIT_TEXT();
const QRegularExpression& _M_ROZMER();
// The standard of the first countersunk-head screw named in `t`.
std::optional<QString> _norma_zapustna(const QString& t);

}  // namespace drawing::prevod
