#pragma once
// The order context's text machinery that the flat-drawing reader shares:
// every text of a drawing as a positioned cell (the texts inside inserted
// blocks included, two levels deep), and the plate descriptions of the
// KIBLO layout's tables.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

// One text of a drawing: the stored insertion point in world coordinates
// (block content as placed by its inserts), the character height (0 where
// the entity stores none) and the text with every run of white space
// collapsed to one blank, trimmed, never empty.
struct Bunka {
    double x = 0.0, y = 0.0;
    double vyska = 0.0;
    QString text;
    friend bool operator==(const Bunka&, const Bunka&) = default;
};

// The plate of a KIBLO description "P 12-140x90" or "PL 10 x 200 x 300":
// (thickness, (size 1, size 2)) in the order written; a disc "P 20 x Ø 310"
// gives its diameter twice. None for anything else (a section with a
// length, more text after the sizes, a lower-case p).
std::optional<std::pair<double, std::pair<double, double>>> plech_kiblo(const std::optional<QString>& popis);

// The cells of model space and of the blocks it inserts, down to two levels,
// in model-space order with an insert's cells at the insert's place. Only
// blocks that hold a TEXT, MTEXT or INSERT are expanded; an entity that
// cannot be read, or an insert that cannot be expanded, gives nothing and
// the walk goes on. The expansion counts against the drawing budget; the
// budget's error (ChybaZlozitosti) reaches the caller.
std::vector<Bunka> bunky(const dxf::entities::Document& doc);
// The document attribute (a std::unordered_set<QString> of handles) naming
// the model space's entities whose cells bunky() leaves out while it is set:
// the parts lists a sheet's reader reads itself.
inline constexpr std::string_view BUNKY_BEZ = "flat.plochy.bunky_bez";

// The cells of each paper-space layout the one reading of layout texts
// reads (drawing::diely::texty_rozlozeni), by layout in the document's
// order, each layout's in its reading's order; a layout without a text
// gives none.
std::vector<std::pair<QString, std::vector<Bunka>>> bunky_rozlozeni(const dxf::entities::Document& doc);

}  // namespace flat::plochy
