#pragma once
// The internal helpers of tekla/diel/ behind spracuj_diel.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/spracuj_diel.hpp"

namespace tekla::diel {

// The core: the phases in order over one working state. Called by the entry.
void _spracuj_diel_jadro(Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                         std::optional<int> desatinne = std::nullopt, const SluzbyDielu& sluzby = {});
// The core over a prepared state (the record, the views and the sheet facts
// set); the phases run until one ends the call.
void _spracuj_diel_jadro(Stav& st);
// The last phase of a Tekla part: the part as it will be written, held
// against every view it was read from; each view that differs is an error.
void _proti_kresbe(Stav& st);

// Holds back a message about a view that cannot be used; outside the
// interpreter's call it goes to `r.kontrola` at once.
void _mak(Vysledok& r, const QString& sprava);
// Resolves the held-back messages: with usable views each becomes a warning
// naming (up to three of) them, else an error unchanged.
void _mak_vypis(Vysledok& r, const std::vector<PouzitelnyPohlad>& pp);

// Whether the views draw no hidden line: every line and circle of them
// solid (an export without hidden lines, which leaves the projection to the
// views' places alone).
bool bez_skrytych_ciar(const Pohlady& vs);

}  // namespace tekla::diel
