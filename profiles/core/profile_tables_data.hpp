#pragma once
// The rolled-section table: 35 series of European, American, Indian and
// Japanese hot-rolled sections with their dimensions, area and mass per metre,
// in table order. The rows are compiled in from profiles/data/riadky.csv (the
// reviewed source of truth, with the provenance of every row); designations
// listed there without published values are left out, so a lookup of them
// finds nothing rather than a made-up number.

#include <optional>
#include <span>

namespace profiles::core {

// One row: the eleven values of a section record in field order. Lengths in
// mm, area in cm², mass in kg/m; an absent value is std::nullopt.
struct Riadok {
    const char* series = "";
    const char* designation = "";
    const char* norma = "";
    double h = 0.0;
    double b = 0.0;
    std::optional<double> tw;
    std::optional<double> tf;
    std::optional<double> r1;
    std::optional<double> r2;
    double A_cm2 = 0.0;
    double kg_m = 0.0;
};

// Every filled row of the table, in table order.
extern const std::span<const Riadok> RIADKY;

}  // namespace profiles::core
