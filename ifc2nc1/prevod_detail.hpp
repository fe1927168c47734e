#pragma once
// The internal helpers of ifc2nc1/ behind prevod.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/prevod.hpp"

namespace ifc2nc1 {

// A count as text: read as a decimal number and cut toward zero; `inak` for
// no text, an empty one, a non-number or a non-finite value.
int _cislo(const std::optional<QString>& t, int inak = 1);

// The child's body: prevod with its log lines dropped, then exactly one
// message, or none when even sending fails.
void _proces_main(const QString& ifc, const QString& vystup, const Moznosti& moznosti, base::child::Channel& q);

// Entries of `priecinok` (one level, folders too) whose lower-case name ends
// with `pripona`; 0 for a folder that cannot be listed.
int _pocet_suborov(const QString& priecinok, const QString& pripona);

}  // namespace ifc2nc1
