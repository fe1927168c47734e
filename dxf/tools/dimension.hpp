#pragma once
// DIMENSION helpers: the measurement, the geometry block content of virtual
// copies, and the dimension style override (XDATA "ACAD" / "DSTYLE").

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"

namespace dxf::tools {

// The measured value of a DIMENSION (or ARC_DIMENSION ...) in drawing units,
// before DIMLFAC: the length of a linear (rotated), aligned, radius or
// diameter dimension, the angle in degrees of an angular one, the ordinate
// difference of an ordinate one. TypeError for other entities.
double get_measurement(const entities::Entity& dimension);

// The linear factor a dimension states (DIMLFAC: its own override, else its
// style's, else 1; 0 stands for 1). The figure it shows for a length is that
// length times this factor. None where the value is no finite number.
std::optional<double> linear_factor(const entities::Entity& dimension);

// A span as a dimension's style shows it: times its linear factor, rounded
// to its count of decimals (DIMDEC, default 2). `factor` and `decimals` are
// what the style gave. None where a style value is no finite number.
struct ShownLength {
    double value = 0.0;
    double factor = 1.0;
    int decimals = 2;
};
std::optional<ShownLength> shown_length(const entities::Entity& dimension, double span);

// The side record of a DIMENSION that is a virtual copy (made by expanding
// a block): it carries its own copies of its geometry block's entities, so
// that transforming the copy never changes the block the document shares.
struct DimensionExtra : entities::Extra {
    std::unique_ptr<entities::Extra> clone() const override;
    std::vector<std::unique_ptr<entities::Entity>> content;
    bool materialized = false;
};

// The entities a dimension is drawn with, in WCS of the dimension's space:
// a virtual copy's own content, else the geometry block's entities. Empty
// when the dimension has no geometry block.
std::vector<const entities::Entity*> dimension_content(const entities::Entity& dimension);
// The transformation applied to the geometry block's entities when the
// dimension is drawn (the translation by its `insert` point, if any).
geom::Matrix44 dimension_block_matrix(const entities::Entity& dimension);
// Gives a detached dimension its own copies of the geometry block content
// (no-op when it has them or when it lies in a layout).
void materialize_dimension_content(entities::Entity& dimension);

// The dimension variables of a DIMENSION: its own overrides (XDATA of the
// application "ACAD", list "DSTYLE"), then its dimension style, then the
// given default.
class DimStyleOverride {
public:
    explicit DimStyleOverride(entities::Entity& dimension);
    // The resolved value of a variable ("dimlfac", "dimdec" ...).
    tags::Value get(const std::string& name, const tags::Value& dflt = {}) const;
    bool has_override(const std::string& name) const { return overrides_.count(name) > 0; }
    // Sets an override (kept until commit()); AttributeError for a name that
    // is no dimension variable.
    void set(const std::string& name, const tags::Value& v);
    void discard(const std::string& name);
    // Writes the overrides into the entity's XDATA.
    void commit();
    entities::Entity* dimstyle() const;

private:
    entities::Entity* dim_;
    std::map<std::string, tags::Value> overrides_;
    std::vector<std::string> order_;
};

}  // namespace dxf::tools
