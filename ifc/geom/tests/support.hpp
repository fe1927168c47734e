#pragma once
// Helpers for the geometry tests: small models from text, volumes, counts.

#include <initializer_list>
#include <memory>
#include <string>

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
    bb.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) bb.Add(c, s);
    return c;
}

// A model in `schema` whose length unit is the millimetre.
inline std::unique_ptr<ifc::File> model(const std::string& data, const std::string& schema = "IFC4") {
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

inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum type) {
    int n = 0;
    for (TopExp_Explorer ex(s, type); ex.More(); ex.Next()) ++n;
    return n;
}

inline bool valid(const TopoDS_Shape& s) { return !s.IsNull() && BRepCheck_Analyzer(s).IsValid(); }

inline Bnd_Box box(const TopoDS_Shape& s) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    return b;
}

}  // namespace geomtest
