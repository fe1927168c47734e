#pragma once
// A steel grade as the bills and drawings write it, read as one
// designation: its strength (S235, S355, 1.4301) and its quality (JR, J0,
// J2, K2, N, M, …), whatever spelling names it: "S355 J2", "S355J2+N",
// "S355J2G3", "1.0577", "St 52-3", "S355J2 (1.0577)", "S355J2 EN 10025-2".
// The delivery condition (+N, +AR, +M), the marks of the withdrawn
// standards (G1 to G4) and the hollow-section mark H name no other steel;
// a weathering (W) or cold-forming (C) mark does.
//
// Pure functions over tables built once; any thread may call them.

#include <optional>

#include <QString>

namespace order::kusovnik_parser {

struct Akost {
    QString pevnost;  // "S235", "S355", "E295", "1.4301"
    QString kvalita;  // "JR", "J2", "K2", "N", "NL", "W": empty when the text names none ("S355", "St 52")
    friend bool operator==(const Akost&, const Akost&) = default;
};

// The grade a text names; absent when it is no designation these tables
// know (a text without a figure, "A36", "Q235B").
std::optional<Akost> citaj_akost(const QString& text);

// Whether two grade texts name one grade: absent when either names none (an
// empty text, a dash, a text without a figure: a row or drawing without a
// grade); true when both are read and their strengths agree and so do
// their qualities where both name one ("S355" is "S355J2"); false when they
// differ. A text the tables do not know agrees only with its own spelling
// (letter case, blanks and the delivery condition aside).
std::optional<bool> rovnaka_akost(const QString& a, const QString& b);

}  // namespace order::kusovnik_parser
