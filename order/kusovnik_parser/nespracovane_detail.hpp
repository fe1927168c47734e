#pragma once
// The internal helpers of order/kusovnik_parser/ behind nespracovane.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/kusovnik_parser/nespracovane.hpp"

namespace order::kusovnik_parser {

// The kind of a row from its section text: none → "zostava", then fastener
// ("spojovaci"), fitting ("tvarovka"), grating ("rost"), else "zostava".
QString _druh(const Cell& profil);

}  // namespace order::kusovnik_parser
