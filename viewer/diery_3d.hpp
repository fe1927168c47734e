#pragma once
// Bolt holes of 3D models: the holes that bolt axes make in the triangulated
// parts of a model, hole diameters and bolt names, and a part's holes in its
// fabrication frame. Pure functions over the records of the model's sidecar.
//
// Positions are model millimetres (CAD coordinates less the model offset);
// product mesh vertices are local and are placed by the part's CAD instance
// matrix as R v + t.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "base/json.hpp"
#include "profiles/hole_table/hole_table.hpp"

namespace viewer::diery_3d {

using Json = base::Json;
using Vec3 = std::array<double, 3>;
using Mat4 = std::array<double, 16>;  // row by row
// The clearance rule lives with the section tables.
using profiles::hole_table::NastavenieDier;

// --- diameters, lengths, names --------------------------------------------

// The standard bolt lengths in mm, ascending.
const std::vector<int>& NORMA_DLZKY();

// hole_for(size, pset, vola).first.
double priemer_diery(const Json& size_mm, const Json& pset_hole = Json(), const NastavenieDier* vola = nullptr);

// The nearest standard length (ties to the shorter); absent for an absent,
// unreadable, non-finite or non-positive value.
std::optional<int> zaokruhli_dlzku(const Json& L_mm);

// "M16×60", "M16" without a length, "" without a size (numbers in %g).
// Throws base::ValueError for values that are no numbers.
QString skrutka_nazov(const Json& d_mm, const Json& L_mm = Json());

// A copy of the hole record with "d" set from the current settings.
Json diera_s_priemerom(const Json& diera, const NastavenieDier* vola = nullptr);
// Part id -> holes, each with its diameter; absent or empty input gives {}.
Json diery_s_priemerom(const Json& diery, const NastavenieDier* vola = nullptr);

// --- holes from bolt axes ------------------------------------------------------

// A matrix given as 16 numbers, flat or as four rows; absent for null or any
// other count. Throws base::ValueError for entries that are no numbers.
std::optional<Mat4> cad_matrix(const Json& x);

// Whether box a and box b overlap (touching counts), with tolerance.
bool bbox_pretinaju(const Vec3& amin, const Vec3& amax, const Vec3& bmin, const Vec3& bmax, double tol = 1e-6);

// The parameters t in [0, L] at which the segment p0 + t d meets the
// triangles (three vertex indices each into verts, three numbers per vertex),
// in triangle order; a crossing on a shared edge counts once per triangle.
// An index outside the vertices throws IndexError.
std::vector<double> seg_triangle_ts(const Vec3& p0, const Vec3& d, double L, const std::vector<double>& verts,
                                    const std::vector<long long>& faces);

// Whether the axis through c0 and c1 (unit direction dvec) passes through one
// of the circles [cx, cy, cz, nx, ny, nz, r]: a circle whose normal is within
// |n . d| >= 0.7 of the axis and whose centre lies within r + 1 mm of the
// hole's middle. Six numbers mean radius 0.
bool v_existujucom_otvore(const Vec3& c0, const Vec3& c1, const Vec3& dvec, const Json& kruhy);

// The holes of the parts: part id -> hole records {c, c0, c1, n, d_mm,
// pset_hole, skrutka_id}, one per bolt that crosses the part's surface at
// least twice, in bolt order. skrutky: bolt records (id, p0, p1, d_mm,
// pset_hole); diely: part records; instancie: part id -> CAD matrix;
// produkty: key -> {verts, faces}; ids: limits the parts examined;
// existujuce: part id -> circles of openings the part already has.
Json spocitaj_diery(const Json& skrutky, const Json& diely, const Json& instancie, const Json& produkty,
                    const std::vector<std::string>* ids = nullptr, const Json& existujuce = Json());

// --- fabrication frame -------------------------------------------------------------

// Origin (the placed corner of the smallest local coordinates) and the axes:
// X along the longest local extent; a plate ("plech") has Y along the middle
// and Z along the shortest, a profile Z along the middle and Y along the
// shortest. Each axis is a column of the matrix's rotation, unnormalised.
struct Sustava {
    Vec3 origin{}, X{}, Y{}, Z{};
};

Sustava vyrobna_sustava(const Json& diel, const Json& verts = Json(), const Json& cad_matrix = Json());
// "čelo", "bok" or "plocha": the axis the hole direction lies most along.
QString plocha(const Vec3& n, const Vec3& X, const Vec3& Y, const Vec3& Z);

struct VyrobnaDiera {
    QString plocha;
    double x = 0.0;  // along X from the origin, mm
    double y = 0.0;  // along Y from the origin, mm
    double d = 0.0;  // diameter, mm
};

// The part's holes in its fabrication frame, in hole order.
std::vector<VyrobnaDiera> diery_vyrobne(const Json& diel, const Json& diery, const Json& verts = Json(),
                                        const Json& cad_matrix = Json(), const NastavenieDier* vola = nullptr);

}  // namespace viewer::diery_3d
