#pragma once
// The internal helpers of flat/advance/ behind kontext.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/advance/kontext.hpp"

namespace flat::advance {

// The hole callouts ("4ø27", "Ø22") in the field of heading `k`, one of
// `kotvy` (told apart by identity): inside the window right of and below the
// heading, and not strictly nearer to another heading standing above them.
std::vector<PopisDiery> _popisy_dier_v_poli(const plochy::Texty& tx, const plochy::Kotvy& kotvy,
                                            const plochy::Kotva& k);

// The sheet's texts: the paper-space layout with the most TEXT entities
// (the first of equal ones); the model space's texts when there is no such
// layout or it holds fewer than 5 TEXT entities. Errors of the DXF library
// pass.
plochy::Texty _texty_listu(const dxf::entities::Document& doc);
// The choice among the layouts (name, TEXT count) in layout order: the index
// of the layout read, none for the model space.
std::optional<std::size_t> _vyber_listu(const std::vector<std::pair<QString, std::size_t>>& listy);

std::optional<KlucSuboru> _kluc(const QString& cesta);

// The mark-like words (lower case) of an Advance Steel sheet, from its raw
// bytes; none for a file that is not one (no "Advance Steel", "AS_DIM_ON" or
// "HYPERSTEEL"), cannot be examined or read, is no regular file, is larger
// than MAX_MB MiB, or when the run's read budget is spent. Never raises.
std::optional<SlovaSuboru> _znacky_suboru(const QString& cesta);

// The words of raw bytes as the filter finds them (exposed for tests).
std::unordered_set<std::uint64_t> _slova(std::string_view data);

// Bytes the filter set out to read in this run (tests preset it).
std::atomic<long long>& _precitane();

// The heading index of one sheet file version, read once per run (the same
// object on every later call); empty when the file cannot be examined,
// holds no heading or cannot be read. The sheet's document leaves the DXF
// reader's cache afterwards.
Nadpisy _nadpisy(const QString& cesta);
// How many sheets _nadpisy has parsed in this run (tests count re-reads).
long long _citani_nadpisov();

// The DXF files of the sibling folders of the file's folder and below
// (levels 0 to MAX_HLBKA), in search order. Never raises.
QStringList _zdroje(const QString& cesta);

}  // namespace flat::advance
