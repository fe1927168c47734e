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

// Proxy entities directly in the model space and the paper-space layouts;
// 0 when they cannot be counted.
int _proxy_objekty(const dxf::entities::Document& doc);

void _pasnica_je_jedno(Vysledok& r);
void _strana_u_je_jedno(Vysledok& r);
// The outline is nothing but the corners of an axis-parallel rectangle
// (true for an absent or empty outline).
bool _obdlznik(const Obrys* body);

// The thread size of a text ("M12", "M 12,5"), beside the shared patterns.
const QRegularExpression& _M_ROZMER();

}  // namespace drawing::prevod
