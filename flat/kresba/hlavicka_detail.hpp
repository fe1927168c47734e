#pragma once
// The internal helpers of flat/kresba/ behind hlavicka.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/hlavicka.hpp"

namespace flat::kresba {

// One-row part tables: the KIBLO layout (from the texts given) and the
// QUENSAR layout (read once per document and kept on it as
// `_vlb_quensar_tab`, whatever `tx` a later call gives). An empty record:
// no table, a table of more than one row, or (QUENSAR) nothing recognised.
plochy::Hlavicka _tabulka_kiblo(const plochy::Texty& tx);
plochy::Hlavicka _tabulka_quensar(dxf::entities::Document& doc, const plochy::Texty& tx);
plochy::Hlavicka _tabulka_quensar_cti(const plochy::Texty& tx);

// A bare count such as "2x" near the description `popis` (an index into
// `tx`) or a position label or a text equal to the file stem; writes the
// count, its text and the other counts into `out` when one is found.
void _pocet_samostatny(const plochy::Texty& tx, plochy::Hlavicka& out, std::optional<size_t> popis,
                       const QString& stem);
// The section (with count and length), a plate, or the section of the file
// name, from the description texts; each search runs only while `profil`
// is empty.
void _profil_z_popisu(const plochy::Texty& tx, plochy::Hlavicka& out, const QString& stem);

}  // namespace flat::kresba
