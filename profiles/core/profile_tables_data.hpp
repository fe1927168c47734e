#pragma once
// The rolled-section table: 35 series of European, American, Indian and
// Japanese hot-rolled sections with their dimensions, area and mass per metre,
// in table order. The rows are compiled in from profiles/data/riadky.csv (the
// reviewed source of truth, with the provenance of every row). Every
// designation is there; a value no source gives is absent (a row may lack
// some values or all of them), never a made-up number.

#include <optional>
#include <span>

namespace profiles::core {

// One row: the eleven values of a section record in field order. Lengths in
// mm, area in cm², mass in kg/m; an absent value is std::nullopt.
struct Riadok {
    const char* series = "";
    const char* designation = "";
    const char* norma = "";
    std::optional<double> h;
    std::optional<double> b;
    std::optional<double> tw;
    std::optional<double> tf;
    std::optional<double> r1;
    std::optional<double> r2;
    std::optional<double> A_cm2;
    std::optional<double> kg_m;
};

// Every row of the table (977), in table order.
extern const std::span<const Riadok> RIADKY;

}  // namespace profiles::core
