#pragma once
// The IFC model loader of the 3D page: an IFC file (.ifc, .ifczip) becomes a
// Model3D with one shared mesh (Produkt) per distinct geometry of its beams,
// columns, members, plates and discrete accessories, one instance and one
// part record per placed
// element, the bolts (modelled ones from their mapped bodies, others as
// simplified bolts), bolt axes, the circles found on the meshes, the spatial
// tree, de-duplicated property rows, the re-centring offset and box, timings
// and error texts. The IFC library meshes on all logical processors, in each
// product's own frame, so elements that share a geometry share one product.
//
// Frames: meshes and placements come from the library in metres whatever
// the file's length unit, in the CAD frame (Z up). Products are stored in
// the glTF frame (x, z, -y); each instance has `matrix` (glTF, metres) and
// `cad_matrix` (CAD, millimetres), both relative to the offset: the XY
// centre and the lowest Z of the model's world box. Part boxes, circles and
// bolt end points are CAD millimetres relative to the offset.

#include <QString>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// Loads the IFC file `cesta`. kvalita is only recorded; priebeh(done, total)
// is called once per meshed shape (total: the collected elements); zrusit()
// returning true cancels (zrusene, the phase that noticed it ends); hrany
// computes feature edges and circles; skrutky also loads the
// IfcMechanicalFastener elements. Elements that fail to mesh are listed in
// chyby and make the model incomplete (nekompletny); bolts without data are
// listed without that. An element meshed without part of its geometry (an
// opening the kernel could not cut, a clipping it could not apply) is shown
// as meshed and listed in chyby; its part record carries "nekompletny": true
// and "chyby_geometrie" (what is missing), which the sidecar keeps. Classes
// the file's schema lacks are listed in chyby once per class. A file that
// cannot be opened or read, and failures outside single elements, are thrown.
Model3D nacitaj_ifc(const QString& cesta, const QString& kvalita, const Priebeh& priebeh, const Zrusit& zrusit,
                    bool hrany, bool skrutky);

// Makes nacitaj (and so the model cache) read IFC files with nacitaj_ifc.
void zapni_nacitanie_ifc();

}  // namespace viewer::model3d
