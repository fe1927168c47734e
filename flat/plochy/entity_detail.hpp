#pragma once
// The internal helpers of flat/plochy/ behind entity.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/entity.hpp"

namespace flat::plochy {

// The record of the entity's layer in its document's layer table (found
// regardless of letter case), or null when there is none or it cannot be read.
const dxf::entities::Entity* _vrstva(const dxf::entities::Entity& e);
// The effective line-type name in upper case ("BYBLOCK" stays), or "".
QString _lt(const dxf::entities::Entity& e);
// The raw effective line weight (0.01 mm): BYLAYER through the layer;
// BYBLOCK, DEFAULT and anything unresolved count as 0.
int _lw_surova(const dxf::entities::Entity& e);
// The weight for edge decisions: HRUBA for a thin entity drawn with its
// layer's or the drawing's edge pen, else the raw weight.
int _lw(const dxf::entities::Entity& e);
// The line-type kind: "", "skryta" (hidden), "os" (centre, axis), "zlom" (break).
QString _druh_lt(const dxf::entities::Entity& e);
// The kind judged from a line type's pattern ("", "skryta" or "os"), kept
// per drawing and name; `meno` is the upper-case name.
QString _druh_vzoru(dxf::entities::Document* doc, const QString& meno);
bool _skryta(const dxf::entities::Entity& e);
bool _os(const dxf::entities::Entity& e);
// The effective colour: BYLAYER through the layer, BYBLOCK and none as 7, a
// switched-off layer's negative colour as positive.
int _farba(const dxf::entities::Entity& e);

// Whether a LINE or open LWPOLYLINE is the leader of a hole callout or a
// piece of one.
bool _je_odkaz(const dxf::entities::Entity& e);
// The handles of the leaders among the entities (an entity whose test fails
// with an error is left out).
std::unordered_set<QString> _odkazy_listu(const std::vector<const dxf::entities::Entity*>& geo);

}  // namespace flat::plochy
