#pragma once
// The internal helpers of order/kontrola_zakazky/ behind kontrola_zakazky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"

namespace order::kontrola_zakazky {

// A section text read whole: its section, and the length it states beside
// it. A plate written with three figures, thickness first ("PL12x200x700",
// "Blech 15x250x600", "12x200x700"), has the larger of the other two as its
// length, the smaller as its width (as the section lookup reads it); any
// other text that the lookups do not know whole is read as a designation
// and the one figure after it ("FL 60x8x700", "SHS 100x100x5x6000",
// "HEB200x6000", "HEB 200 - 6000"), that figure its length. Absent when the
// text cannot be read so: never a designation matched on its start.
struct CitanyProfil {
    Rozmery rozmery;
    std::optional<double> dlzka{};
};
std::optional<CitanyProfil> _citaj_profil(const QString& profil);
std::optional<Rozmery> _rozmery(const std::optional<QString>& profil);
// A section text reduced for a textual comparison: lower case, "," as ".",
// "×" and "*" as "x", a trailing EN 10xxx reference cut off, no white space.
QString _norm_profil(const std::optional<QString>& s);
// The length a section text states beside its section (_citaj_profil).
std::optional<double> _dlzka_z_profilu(const QString& profil);

// A bill length in mm: feet and inches ("2'-6 1/2\"") when the unit is
// "ft-in", else a metric number with spaces and a decimal comma; absent when
// unreadable or not above 0.
std::optional<double> _dlzka_mm(const base::Json& dlzka, const std::optional<QString>& jednotka = std::nullopt);

// The sheet with the most parts, unless a list of every position once
// covers at least 95 % of its positions.
const std::pair<QString, base::Json>& _vyber_harok(const std::vector<std::pair<QString, base::Json>>& reporty);
Kusovnik& _z_reportu(Kusovnik& kus, const base::Json& rep);
// A whole number from a cell, halves to even; `predvolene` when it is not above 0.
long long _cele(const base::Json& v, long long predvolene = 1);

// A number as the order check writes it: %g for reals, digits for integers
// and for reals of a million or more (to their tenth).
QString _fmt(double x);
QString _fmt(std::optional<double> x);
QString _fmt(long long x);

RiadokPorovnania _porovnaj_par(const PolozkaKusovnika& pk, const DielVykresov& dv, double tol);

KlucZoradenia _kluc_zoradenia(const QString& poz);

// The account of one sheet or of a PDF's table rows (`miesto` names it in
// the texts): the rows and blocks of cells that no report in `reporty` took
// (their "_ucet": the rows taken, 1-based, and the columns of each table
// read). A row holding a bill's figures (a section, grade or fastener, two
// numbers, a bill table's header) and a block of such cells beside the
// tables are differences; a text row below the first row taken, and a
// block of text beside, are notes; a text row above it is the title.
struct UcetHarku {
    QStringList rozdiely{};
    QStringList poznamky{};
};
UcetHarku _uctuj(const order::kusovnik_parser::parser::Grid& rows, const std::vector<const base::Json*>& reporty,
                 const QString& miesto = {});
// The rows of parts (a section with a count and one more cell) of a sheet
// that no reading takes, named in one difference ("hárok „Nachtrag“, 2
// riadkov s údajmi dielov sa nečíta …: riadok 1: …"); none for a sheet
// without them (a cover sheet, a list of bolts).
QStringList _riadky_dielov(const order::kusovnik_parser::parser::Grid& rows, const QString& miesto = {});
// PDF table rows as a grid of text cells.
order::kusovnik_parser::parser::Grid _mriezka_pdf(const std::vector<QStringList>& riadky);

// The lines of a PDF's text outside its tables (the reader's "_mimo": [page,
// text]) that hold what a bill's row holds, each named as not read with its
// page; titles, page texts and notes without a bill's figures are silent.
QStringList _mimo_tabuliek(const base::Json& mimo, const QString& miesto);

}  // namespace order::kontrola_zakazky
