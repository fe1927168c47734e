#pragma once
// The text rows of a drawing (its texts banded into rows by height) and the
// rows of the parts lists it draws as plain texts, with their count and
// weight cells.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/py/pyregex.hpp"
#include "flat/plochy/zakazka_bunky.hpp"

namespace dxf::entities {
class Document;
}

namespace order::riadky_kusovnika {

// A cell of a text row: x, text, character height.
struct BunkaRiadku {
    double x = 0.0;
    QString text;
    double vyska = 0.0;
    friend bool operator==(const BunkaRiadku&, const BunkaRiadku&) = default;
};
// A band of texts at one level: the y of its first (topmost) cell, the
// greatest height in it, its cells in the order they joined.
struct TextovyRiadok {
    double y = 0.0;
    double vyska = 0.0;
    std::vector<BunkaRiadku> bunky;
    friend bool operator==(const TextovyRiadok&, const TextovyRiadok&) = default;
};
// The cells banded into rows, top to bottom; a cell joins the row when it
// lies within max(0.8, half the smaller height) of the cell before it.
std::vector<TextovyRiadok> _zhluky(const std::vector<flat::plochy::Bunka>& bunky);

// The position and count headings of a parts list (case-insensitive, at the
// start of a cell).
const base::py::Re& _HLAVICKA_POZ();
const base::py::Re& _HLAVICKA_KS();
// The rows of the drawing's parts-list tables: for each header row (a cell
// beginning "Poz"/"Pos"/"Item" and one beginning "Ks") the band of rows
// above it within its column range, each row its cell texts left to right.
// Parts lists standing side by side share a header band; each is read over
// its own columns (see the source).
std::vector<QStringList> kusovnik_riadky(const dxf::entities::Document& doc);
// The count per assembly: a second cell of 1 to 4 digits.
std::optional<int> _ks_riadku(const QStringList& r);
// The piece weight: the last cell of a row of three or more as a plain number.
std::optional<double> _hmotnost_riadku(const QStringList& r);
// A plain unsigned decimal number, comma or point ("12,5"); none otherwise.
std::optional<double> _cislo(const std::optional<QString>& t);

}  // namespace order::riadky_kusovnika
