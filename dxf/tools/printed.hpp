#pragma once
// What a plot of the drawing shows: the entities a printed sheet leaves out
// and the entities drawn in a plane of their own.
//
// Not printed are entities on a layer that is frozen, turned off (a
// negative colour number) or not plotted (its plot flag, group 290, 0),
// entities with the invisible flag (group 60), and entities on the layer
// "Defpoints", which no plot shows. An entity of a block on layer "0" takes
// the layer of the reference that places it: a reference on a frozen layer,
// or with the invisible flag, hides its whole block; one on a layer turned
// off or not plotted hides the block's entities on layer "0" (only when the
// block holds nothing else is the reference itself hidden).
// POINT entities, viewports and attribute definitions are never reported:
// they are not part of what is drawn.
//
// Entities whose extrusion points away from the viewer (the OCS of a
// mirrored object, (0,0,-1)) are drawn where their WCS points lie; turning
// them about the drawing plane (z -> -z) keeps every x and y and gives them
// the extrusion (0,0,1), so that a reader taking OCS coordinates as drawing
// coordinates reads them at their drawn place.

#include <vector>

#include <QString>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entity.hpp"

namespace dxf::tools {

enum class Unprinted { Frozen, Off, NoPlot, Invisible, Defpoints };

struct UnprintedEntity {
    entities::Entity* entity = nullptr;
    entities::BaseLayout* space = nullptr;  // model space, a paper space or a block
    Unprinted why = Unprinted::Off;
    QString layer;  // the layer that hides it (empty for the flag)
};

// Every entity of the document's layouts and blocks that a plot leaves out,
// in the order of the blocks and their entities.
std::vector<UnprintedEntity> unprinted(const entities::Document& doc);

// Turns every entity of the document whose extrusion points away from the
// viewer (z < 0) about the drawing plane; entities of a type that cannot be
// turned stay as they are. Dimensions keep their own plane (their geometry
// block is drawn in it). The number turned.
size_t face_viewer(entities::Document& doc);

// Whether an entity's plane is the drawing plane: its extrusion (0,0,1)
// within 1e-6 in direction; true for entities without an extrusion.
bool in_drawing_plane(const entities::Entity& e);

}  // namespace dxf::tools
