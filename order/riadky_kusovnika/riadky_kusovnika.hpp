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

// The rows of the drawing's parts-list tables: for each header row (a cell
// beginning "Poz"/"Pos"/"Item" and one beginning "Ks") the band of rows
// above it within its column range, each row its cell texts left to right.
// Parts lists standing side by side share a header band; each is read over
// its own columns (see the source).
std::vector<QStringList> kusovnik_riadky(const dxf::entities::Document& doc);

}  // namespace order::riadky_kusovnika
