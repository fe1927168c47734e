#pragma once
// Binary glTF 2.0 (GLB) of a loaded model, the file the 3D web page shows.
// Each product becomes one mesh (a triangle primitive and, unless switched
// off, a line primitive with its edges); each instance becomes one root node
// named by the part id, with extras {id, meno, typ, produkt} and a
// column-major matrix unless its placement is the identity. An instance with
// a part record of its id also carries, as extras.zaznam, the members of
// that record that the 3D page draws by (ZAZNAM_STRANKY, those present), so
// that the page needs nothing else before its first frame.
//
// Layout (integers unsigned 32-bit little-endian): "glTF", 2, total length;
// JSON chunk length, "JSON", the compact ASCII JSON padded with spaces to a
// multiple of 4; binary chunk length, "BIN\0", the buffer (always present).
// The buffer holds two views: first every point (per product, in product
// order: positions, normals, edge points; float VEC3, byteStride 12), then
// every index (per product: 16-bit up to 65535 vertices, else 32-bit). Each
// accessor places its data in its view by byteOffset; each array is padded
// with zeros to a multiple of 4. A view without data is left out.

#include <cstdint>
#include <string>

#include <QString>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// sRGB component in [0, 1] to linear light.
double lin(double c);

// The two chunks of a GLB: the padded JSON text and the binary buffer.
struct GlbObsah {
    std::string json;
    std::string bin;
    // 28 + J + B.
    unsigned long long dlzka() const { return 28ull + json.size() + bin.size(); }
};

// The members of a part record that a node's extras.zaznam carries: its
// colours (profile family, class, material), bolts and plates.
inline constexpr const char* ZAZNAM_STRANKY[] = {"typ", "druh", "profil", "profil_rodina", "trieda", "material"};

// Builds the chunks. Throws for an instance without id, meno, typ, produkt
// or matrix, an instance whose product does not exist, a product without
// vertices, arrays of inconsistent sizes, a triangle index outside the
// product's vertices, and a file of 4 GiB or more.
GlbObsah priprav_glb(const Model3D& model, bool hrany = true);

// Writes the GLB to `cesta` atomically and returns its length in bytes;
// `crc32`, when given, learns the file's CRC-32.
long long zapis_glb(const QString& cesta, const Model3D& model, bool hrany = true, std::uint32_t* crc32 = nullptr);

// The model's stand-in for its first frame, a few per cent of its GLB: one
// unit box mesh (faces with their normals and its twelve edges), and for
// every instance of a product with points a root node as the GLB's (the same
// name, extras and record members) whose matrix places the box over its
// product's bounds (a flat product keeps a sliver of thickness) in the
// instance's frame. A node holds only what the page reads: extras {id, typ,
// z} where z indexes the file's table of distinct record members
// (asset.extras.zaznamy) and typ is left out where the record has it; the
// matrix rounded to 1e-5. The same layout as the GLB otherwise, so that the
// page reads it the same way while the GLB still arrives.
GlbObsah priprav_nahlad_glb(const Model3D& model);
long long zapis_nahlad_glb(const QString& cesta, const Model3D& model);

}  // namespace viewer::model3d
