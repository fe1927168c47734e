#pragma once
// The stated figure of a bill's piece weight, read as base::figury reads
// every other stated figure (kept apart from figury.hpp, which most of the
// drawing readers include, as only the bill's readers read weights).

#include "base/figury.hpp"

namespace base::figury {

// A piece's weight ("7,85", "7.85 kg", "1 234,5 kg", "1.234,5"): a decimal
// number above 0 (`cislo`, kg), nothing before it but the known words and
// nothing after it but "kg"; its thousands grouped by blanks or by the mark
// that is not its decimal one. "7,8,5", "-7,85", "1e3", "abc" are none.
Figura hmotnost(const QString& text, const Slova& slova = {});

}  // namespace base::figury
