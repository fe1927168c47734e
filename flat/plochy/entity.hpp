#pragma once
// What the flat-drawing reader asks about single entities: the layer record,
// the effective line type, weight and colour (BYLAYER resolved through the
// layer), the line-type kind (hidden, centre or break line), the drawing's
// edge weight, whether an entity is a part edge, the rule by which drawings
// without line weights tell their edges, and the leaders of hole callouts.
//
// Answers that need the whole drawing (the edge weight, the no-weight rule,
// the kind of a line type from its pattern, the callout texts and leader
// indexes) are computed once per drawing and kept in its memory (pamat).
// A drawing whose geometry changes in place must have its memory emptied.

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QString>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace flat::plochy {

// Upper case as Python's str.upper, with a fast path for ASCII text.
QString velke(const QString& s);

// How the drawing tells its edges when its lines carry no weights; none for
// a drawing whose weights tell them (or when no rule applies). The answer
// is the one kept in the drawing's memory (a stamped `_vlb_bez_hrubok` is
// adopted first); it stays valid until the memory is emptied.
const BezHrubok& bez_hrubok(dxf::entities::Document& doc);

// Whether the entity is a part edge.
bool je_hrana(const dxf::entities::Entity& e);

// Whether the entity is drawn in a centre or axis line type (its own or,
// BYLAYER, its layer's).
bool je_os(const dxf::entities::Entity& e);

// The drawing's edge weight: the thickest level of a drawing drawn with thin
// pens only (or carried over from its sheet), none otherwise.
std::optional<int> hrana_lw(dxf::entities::Document& doc);

// Whether arcs of one circle, each given by its start and its span (degrees),
// draw it all round: their spans cut at 360°, sorted and joined cover it to
// a tenth of a degree.
bool obluky_dookola(const std::vector<std::pair<double, double>>& od_rozpatie);

}  // namespace flat::plochy
