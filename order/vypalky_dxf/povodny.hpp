#pragma once
// The CAD program's unedited export of a flame-cut part often lies in a
// neighbouring folder under the same file name, with the holes that the
// edited copy lost. This check points to such a file (same single outline,
// more openings) in one sentence; it never takes holes from it.

#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace order::vypalky_dxf {

// What one sibling file showed: its single outer loop (none when it is no
// flame-cutting file or has not exactly one outline) and its openings;
// `chyba` when reading it failed.
struct NahladSurodenca {
    bool chyba = false;
    std::optional<Slucka> obrys{};
    std::vector<Slucka> otvory{};
};
// Sibling files already examined within one conversion of a file, by path,
// so that a nest of many parts reads each sibling once.
using PamatSurodencov = std::map<QString, NahladSurodenca>;

}  // namespace order::vypalky_dxf
