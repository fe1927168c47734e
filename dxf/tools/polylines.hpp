#pragma once
// Polylines in one form. A drawing may draw a flat outline as a 2D POLYLINE
// of VERTEX entities or as an LWPOLYLINE, and close it by its flag or by a
// last vertex standing on its first; the readers of outlines see one form:
// every 2D polyline becomes the LWPOLYLINE it draws (its vertices with their
// widths and bulges, its elevation, extrusion, thickness, display
// attributes and XDATA), in its place in its space's order, and a polyline
// whose last vertex stands on its first (within `tol` drawing units) is
// closed by its flag, that last vertex dropped. 3D polylines, meshes and
// curve- or spline-fitted polylines (whose vertices are no corners of what
// they draw) stay as they are.

#include <cstddef>

#include "dxf/entities/document.hpp"

namespace dxf::tools {

// Whether the polyline's last vertex stands on its first.
bool closed_by_vertex(const entities::Entity& e, double tol = 1e-6);

// Brings every polyline of the document's spaces and blocks to the one form
// above; the number of polylines changed.
size_t one_polyline_form(entities::Document& doc, double tol = 1e-6);

}  // namespace dxf::tools
