#pragma once
// The labels of multi-part sheets: the division of a sheet among its part
// descriptions ("Pos. …" texts with no frame or balloon), position balloons
// (a block of two arcs around a short mark, the description to its right)
// and position headings (one text with the position, the description and a
// count) as the anchors of the sheet's part fields, and the check of a
// heading's angle against the field's drawn end view.
//
// The anchor record is `KotvaListu` (flat/plochy/zaznamy.hpp); every list of
// anchors handed on is sorted top to bottom, then left to right (stable).

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace flat::stitky {

// A position balloon: a block reference of two arcs around one text of at
// most twelve characters with a digit in it, at most six entities in all.
// Its text (white space collapsed), the text's place and height, and why
// the text is no mark of the sheet's form (read whole by base::figury;
// empty when it is one). None for any other reference.
struct Kruzok {
    QString text{};
    QString znacka{};  // the mark it states, its number sign no part of it ("#12": 12)
    double x = 0.0, y = 0.0, vys = 2.5;
    QString chyba{};
};
std::optional<Kruzok> kruzok(const dxf::entities::Entity& insert);

// Position balloons with their descriptions: (anchors, number of balloons
// found, with or without a description). Reads the model space only; a
// balloon whose text is no mark is none of them.
std::pair<plochy::Kotvy, int> kruzky_listu(const dxf::entities::Document& doc, const plochy::Texty& texty);

// Position headings ("Pos. 301 Blech t=10 ... 2x"). A heading whose count
// is no count of pieces, whose mark is longer than the sheet's marks, or
// that states no count where other headings do is an anchor too, with its
// error in `chyba` (naming the heading) and its count `n` 0 when it gave
// none: it holds its field, so its views never fall to a neighbour.
// Headings taken carry their count in `n`.
plochy::Kotvy nadpisy_listu(const plochy::Texty& texty);
// A heading written in pieces on one line ("Pos. 011", "Blech t=14", "3x",
// each a text of its own): the texts with each heading that has nothing
// after its mark joined with the pieces that follow it on its baseline, at
// its height, each beginning within its predecessor's length and four
// heights of it, as the lines of one heading (as an MTEXT heading writes
// them); the pieces are no texts of their own any more. `kusy`: for each
// joined heading (by its index in the texts given back) the points of its
// pieces, whose texts its field keeps as it keeps the heading's own.
struct NadpisyZKusov {
    plochy::Texty texty;
    std::map<size_t, std::vector<std::pair<double, double>>> kusy;
};
NadpisyZKusov nadpisy_z_kusov(const plochy::Texty& texty);

}  // namespace flat::stitky
