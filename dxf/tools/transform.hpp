#pragma once
// In-place transformation of entities by a 4x4 matrix.
//
// Every graphic type with geometry the library models can be moved, rotated,
// mirrored and scaled uniformly. Types whose geometry cannot follow a
// transformation raise NotTransformable (NotImplementedError); circles, arcs,
// bulged polylines and the like under a scaling that is not uniform in their
// plane raise NonUniformScaling (NonUniformScalingError). Ellipses, splines,
// lines, points, faces, images and straight polylines follow any affine map;
// texts follow it approximately (height, width factor and oblique angle).
//
// A DIMENSION in a layout moves its definition points, turns its angles and
// transforms its geometry block's content in place (a block shared by two
// dimensions changes for both). A virtual copy of a dimension transforms its
// own copy of the block content instead.

#include "dxf/entities/entity.hpp"
#include "dxf/geom/geometry.hpp"

namespace dxf::tools {

void transform(entities::Entity& entity, const geom::Matrix44& m);

// transform() for an entity a block reference draws elsewhere: a dimension
// keeps the figure it shows (its span where it was drawn times its linear
// factor, as its geometry block, scaled with it, still reads), its factor
// taking the scale back. transform() alone leaves the factor, for a sheet
// rescaled to other units whose readers take the units back themselves.
void transform_placed(entities::Entity& entity, const geom::Matrix44& m);

// Whether transform() would accept this matrix for the entity without raising
// NonUniformScaling (it may still raise NotTransformable for its type).
bool keeps_shape(const entities::Entity& entity, const geom::Matrix44& m);

// How a transformation acts on the plane of an OCS.
struct OcsTransform {
    OcsTransform(const tags::Vec3& extrusion, const geom::Matrix44& m);
    geom::OCS old_ocs, new_ocs;
    geom::Matrix44 m;
    tags::Vec3 new_extrusion;
    tags::Vec3 ux, uy;    // images of the old OCS x and y axes, in the new OCS
    double uz_scale = 1;  // signed scale along the extrusion
    bool mirrored = false;
    bool conformal = true;  // circles stay circles
    double scale = 1;       // of lengths in the plane (when conformal)

    tags::Vec3 point(const tags::Vec3& ocs_point) const {
        return new_ocs.from_wcs(m.transform(old_ocs.to_wcs(ocs_point)));
    }
    tags::Vec3 direction(const tags::Vec3& ocs_dir) const {
        return new_ocs.from_wcs(m.transform_direction(old_ocs.to_wcs(ocs_dir)));
    }
    double angle_deg(double deg) const;
};

}  // namespace dxf::tools
