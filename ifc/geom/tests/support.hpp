/*
 * Wraps a few entity lines into a parsed IFC model, then measures what is built from it, either as
 * an exact kernel shape or as a triangle mesh. The shape helpers ask the kernel for properties,
 * while `measure` reduces a mesh to plain numbers that `expect_alike` compares. The helpers share
 * no state.
 */
#pragma once
// Helpers for the geometry tests: small models from text, volumes, counts.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include "ifc/file.hpp"
#include "ifc/geometry.hpp"

namespace geomtest {

// The shapes as one compound.
inline TopoDS_Shape compound(std::initializer_list<TopoDS_Shape> shapes) {
    TopoDS_Compound c;
    BRep_Builder bb;
    // Has to precede Add, since a default compound is null. The shapes are not fused, so
    // overlapping solids count twice in `volume`.
    bb.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) bb.Add(c, s);
    return c;
}

// A model in `schema` whose length unit is the millimetre.
inline std::unique_ptr<ifc::File> model(const std::string& data, const std::string& schema = "IFC4") {
    // Ids 900001 to 900004 are taken here, so `data` has to number its entities otherwise.
    return ifc::File::from_text(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('" + schema + "'));\nENDSEC;\nDATA;\n"
        "#900001=IFCPROJECT('p',$,$,$,$,$,$,$,#900002);\n#900002=IFCUNITASSIGNMENT((#900003,#900004));\n"
        "#900003=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
        "#900004=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n" +
        data + "ENDSEC;\nEND-ISO-10303-21;\n");
}

// Millimetre output.
inline ifc::GeomSettings mm() {
    ifc::GeomSettings s;
    // Unscaled output is in metres: a radius of 11 mm comes out as 0.011, and with this factor as
    // 11.
    s.out_scale = 1000.0;
    return s;
}

inline double volume(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}

inline double area(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::SurfaceProperties(s, p);
    return p.Mass();
}

// The explorer visits a shared subshape once per parent, so a plain box gives 6 faces but 24
// edges.
inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum type) {
    int n = 0;
    for (TopExp_Explorer ex(s, type); ex.More(); ex.Next()) ++n;
    return n;
}

inline bool valid(const TopoDS_Shape& s) { return !s.IsNull() && BRepCheck_Analyzer(s).IsValid(); }

// The two false flags keep stored triangulations and shape tolerances out of the box.
inline Bnd_Box box(const TopoDS_Shape& s) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    return b;
}

// What a mesh encloses and covers: its signed volume (positive when its
// triangles face out), surface area, triangle count and box.
struct MeshMeasure {
    double volume = 0, area = 0;
    size_t triangles = 0;
    // Inverted bounds let the first vertex set both; a mesh without vertices keeps lo above hi.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};
inline MeshMeasure measure(const ifc::Mesh& m) {
    MeshMeasure r;
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        const double* a = &m.verts[3 * static_cast<size_t>(m.faces[t])];
        const double* b = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
        const double* c = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
        // Signed tetrahedron from the origin: corners (1,0,0), (0,1,0), (0,0,1) give 1/6. The sum
        // is independent of the origin only for a closed mesh.
        r.volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                     a[2] * (b[0] * c[1] - b[1] * c[0])) /
                    6;
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        r.area += std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
        ++r.triangles;
    }
    // Takes in every vertex, even one that no triangle uses.
    for (size_t k = 0; k < m.verts.size(); ++k) {
        r.lo[k % 3] = std::min(r.lo[k % 3], m.verts[k]);
        r.hi[k % 3] = std::max(r.hi[k % 3], m.verts[k]);
    }
    return r;
}
// Two meshes of one shape alike: the same triangles, volume, area and box
// (to the rounding of the points).
inline void expect_alike(const MeshMeasure& a, const MeshMeasure& b, const std::string& what) {
    EXPECT_EQ(a.triangles, b.triangles) << what;
    // Relative to `b`, so a zero volume there demands an exact match.
    EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::abs(b.volume)) << what;
    EXPECT_NEAR(a.area, b.area, 1e-9 * b.area) << what;
    for (int k = 0; k < 3; ++k) {
        // The absolute term keeps a tolerance along an axis where the mesh is flat.
        EXPECT_NEAR(a.lo[k], b.lo[k], 1e-9 * (b.hi[k] - b.lo[k]) + 1e-9) << what;
        EXPECT_NEAR(a.hi[k], b.hi[k], 1e-9 * (b.hi[k] - b.lo[k]) + 1e-9) << what;
    }
}

}  // namespace geomtest
