#pragma once
// Through-holes cut without a general boolean (see holes.cpp).

#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

namespace ifc::geom {

// A face's wire (as the face running forward holds it) with its box and
// its edges' boxes, kept while holes are added to the face.
struct BoxedWire {
    TopoDS_Wire wire;
    Bnd_Box box;
    std::vector<std::pair<TopoDS_Shape, Bnd_Box>> edges;
};

class Drill {
public:
    // False when the base is not one solid of one shell (then no hole can be
    // drilled and the base is kept).
    bool init(const TopoDS_Shape& base);
    // The prism swept by `section` (a planar face normal to `d`, of area
    // `area`) along `d` for `depth`: drilled when it is a plain through-hole
    // or pocket, else false and nothing changes.
    bool hole(const TopoDS_Face& section, double area, const gp_Dir& d, double depth, double tol);
    // The solid with its holes (the base itself when none was drilled).
    TopoDS_Shape result() const;
    // How much the holes changed the solid's volume (negative: taken),
    // measured over the faces they changed and added alone, and the size of
    // those faces' terms, for the rounding of the sum; none when a face
    // they added is not a plane or a plain piece of a cylinder.
    std::optional<double> volume_change(double* magnitude = nullptr) const;

private:
    // The prism entering through faces_[entry] only and ending inside.
    bool pocket(const TopoDS_Face& section, double area, const gp_Dir& d, double depth, double tol, size_t entry);
    struct Face {
        TopoDS_Face face;
        Bnd_Box box;
        std::vector<BoxedWire> wires;  // filled at the first hole through the face
    };
    TopoDS_Shape original_;
    std::vector<Face> faces_;
    size_t initial_ = 0;                            // faces of the base
    std::vector<std::pair<size_t, double>> opened_;  // a face of the base and the area its holes take
    bool changed_ = false;
    void opening(size_t k, double area);
};

}  // namespace ifc::geom
