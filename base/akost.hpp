#pragma once
// A steel grade as the bills, drawings, part lists and flame-cut files write
// it, read as one designation (every reader and every comparison of two
// grades goes through here): its strength (S235, S355, 1.4301) and its quality (JR, J0,
// J2, K2, N, M, …), whatever spelling names it: "S355 J2", "S355J2+N",
// "S355J2G3", "1.0577", "St 52-3", "S355J2 (1.0577)", "S355J2 EN 10025-2".
// The delivery condition (+N, +AR, +M), the marks of the withdrawn
// standards (G1 to G4) and the hollow-section mark H name no other steel;
// a weathering (W) or cold-forming (C) mark does.
//
// Pure functions over tables built once; any thread may call them.

#include <optional>

#include <QString>

namespace base::akost {

struct Akost {
    QString pevnost;  // "S235", "S355", "E295", "1.4301"
    QString kvalita;  // "JR", "J2", "K2", "N", "NL", "W": empty when the text names none ("S355", "St 52")
    friend bool operator==(const Akost&, const Akost&) = default;
};

// The grade a text names; absent when it is no designation these tables
// know (a text without a figure, "A36", "Q235B").
std::optional<Akost> citaj(const QString& text);

// Whether two grade texts name one grade: absent when either names none (an
// empty text, a dash, a text without a figure: a row or drawing without a
// grade); true when both are read and their strengths agree and so do
// their qualities where both name one ("S355" is "S355J2"); false when they
// differ. A text the tables do not know agrees only with its own spelling
// (letter case, blanks and the delivery condition aside).
std::optional<bool> rovnaka(const QString& a, const QString& b);

// The grade as an NC1 header or a report writes it: a text that is one
// EN 10025 designation in its standard spelling, capitals and no blanks
// ("s235jr" and "S 235 JR" are "S235JR", "s355j2 +n" is "S355J2+N"); any
// other text (a DIN or stainless name, a material number, a grade these
// tables do not know, several designations) as given, its white space
// collapsed.
QString zapis(const QString& text);

// Whether a text is one stainless or alloy steel name of EN 10088 (an X,
// the carbon in hundredths, the alloying elements' symbols and their
// shares: "X5CrNi18-10", "X2CrNiMo17-12-2", "X6Cr17"; its X in either
// case, blanks between its parts).
bool nazov_legovanej(const QString& text);

}  // namespace base::akost
