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

#include <optional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::stitky {

// Position balloons with their descriptions: (anchors, number of balloons
// found, with or without a description). Reads the model space only.
std::pair<plochy::Kotvy, int> kruzky_listu(const dxf::entities::Document& doc, const plochy::Texty& texty);

// Position headings that state a count after their description.
plochy::Kotvy nadpisy_listu(const plochy::Texty& texty);

}  // namespace flat::stitky
