#pragma once
// Virtual entities and explode: the entities a block reference, dimension,
// leader, multileader, multiline, table or polyline stands for, as copies
// that belong to the caller ("virtual" entities: they carry the document but
// lie in no layout), and explode, which puts them into the layout in place
// of the original.
//
// A block reference yields copies of its block's entities transformed by its
// matrix, in block order: ATTDEF is skipped, attached ATTRIBs are not
// included, a nested reference comes as one transformed INSERT. An entity
// drawn with line weight BYBLOCK takes the reference's weight (its layer's
// where the reference is BYLAYER; a nested reference BYBLOCK hands on the
// weight of the reference holding it when that one is walked). Under a
// scaling that is not uniform in an entity's plane, circles and arcs become
// ellipses and bulged polylines their line and arc (ellipse) segments;
// entities that cannot follow the transformation are left out and reported.
// A MINSERT yields the entities of its first copy; multi_insert() gives every
// copy.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"

namespace dxf::entities {
class BaseLayout;
class Insert;
class BlockLayout;
}  // namespace dxf::entities

namespace dxf::tools {

// Receives each virtual entity; returns false to stop the walk.
using EntitySink = std::function<bool(std::unique_ptr<entities::Entity>)>;
// Told about each entity that was left out, with the reason.
using SkipReport = std::function<void(const entities::Entity& entity, const std::string& reason)>;

// Whether virtual_entities() applies to the entity's type.
bool has_virtual_entities(const entities::Entity& e);

// The virtual entities of an INSERT, DIMENSION (its geometry block),
// LEADER, MULTILEADER, MLINE, ACAD_TABLE (its block), LWPOLYLINE or POLYLINE
// (its segments as LINE and ARC, a mesh's faces as 3DFACE). A multileader's
// content is its MTEXT, or an INSERT of its block carrying as ATTRIBs the
// values it gives the block's attribute definitions. StructureError
// for a reference whose block does not exist, TypeError for other types.
void virtual_entities(const entities::Entity& e, const EntitySink& sink, const SkipReport& skipped = {});
std::vector<std::unique_ptr<entities::Entity>> virtual_entities(const entities::Entity& e);

// Every copy of a MINSERT array, rows first, each as a single INSERT with
// its attributes (a plain INSERT gives one copy).
void multi_insert(const entities::Insert& insert, const EntitySink& sink);

// Copies of `e` transformed by `m`, with the shape changes above for
// transformations that are not uniform. Entities that cannot be
// transformed are reported and left out.
void transformed_copies(const entities::Entity& e, const geom::Matrix44& m, const EntitySink& sink,
                        const SkipReport& skipped = {});

// Replaces an entity by its virtual entities in its layout and deletes it;
// returns the new entities. A block reference's attributes become TEXT
// entities, a MINSERT gives the content of every copy, and a dimension in the
// content gets a geometry block of its own. StructureError for a reference
// whose block does not exist, TypeError for an entity that lies in no layout
// or has no virtual entities.
std::vector<entities::Entity*> explode(entities::Entity& e);

// A TEXT with the text and placement of an ATTRIB (or ATTDEF), detached.
std::unique_ptr<entities::Entity> attrib_to_text(const entities::Entity& attrib);

// Whether a LEADER draws an arrow head at its first vertex: it has two
// vertices or more and its has_arrowhead flag is not 0. The arrow head is
// the block of DIMLDRBLK (the leader's own style override, else its
// dimension style), else a filled arrow.
bool leader_has_arrow(const entities::Entity& leader);

// The block content of a MULTILEADER, ACAD_TABLE or INSERT as the library
// expands it (null when it has none).
entities::BlockLayout* table_block(const entities::Entity& table);
geom::Matrix44 table_matrix(const entities::Entity& table);

}  // namespace dxf::tools
