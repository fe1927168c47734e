#pragma once
// Small IFC models written as text for the model-reader tests: elements with
// property sets, materials, assemblies, bodies of extrusions, mapped items,
// booleans and faceted breps, and mechanical fasteners.

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include "ifc/file.hpp"

namespace modeltest {

using Props = std::vector<std::pair<std::string, std::string>>;  // name, P21 value ("IFCLABEL('A')", "$")

class Model {
public:
    // unit: "MILLI", "" (metre), "none" (no unit assignment), "bad" (a
    // malformed unit), "five" (a unit record of a value more), "inch".
    explicit Model(std::string schema = "IFC2X3", std::string unit = "MILLI") : schema_(std::move(schema)) {
        if (unit == "none") {
            add("IFCPROJECT('proj',$,$,$,$,$,$,$,$)");
            return;
        }
        add("IFCPROJECT('proj',$,$,$,$,$,$,$,#2)");
        add("IFCUNITASSIGNMENT((#3))");
        if (unit == "inch") {
            add("IFCCONVERSIONBASEDUNIT(#4,.LENGTHUNIT.,'INCH',#5)");
            add("IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0)");
            add("IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.0254),#6)");
            add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
        } else if (unit == "five") {
            add("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.,$)");
        } else if (unit == "bad") {
            add("IFCSIUNIT(*,.LENGTHUNIT.,.WHOPPING.,.METRE.)");
        } else {
            add("IFCSIUNIT(*,.LENGTHUNIT.," + (unit.empty() ? std::string("$") : "." + unit + ".") + ",.METRE.)");
        }
    }

    int add(const std::string& rec) {
        lines_ += "#" + std::to_string(++id_) + "=" + rec + ";\n";
        return id_;
    }
    int next_id() const { return id_ + 1; }
    static std::string ref(int id) { return "#" + std::to_string(id); }
    static std::string num(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        std::string s = buf;
        if (s.find_first_of(".eEn") == std::string::npos) s += ".";
        return s;
    }
    static std::string str(const std::string& s) { return "'" + s + "'"; }
    static std::string refs(const std::vector<int>& ids) {
        std::string s = "(";
        for (size_t k = 0; k < ids.size(); ++k) s += (k ? "," : "") + ref(ids[k]);
        return s + ")";
    }

    int point(const Eigen::Vector3d& p) {
        return add("IFCCARTESIANPOINT((" + num(p.x()) + "," + num(p.y()) + "," + num(p.z()) + "))");
    }
    int direction(const Eigen::Vector3d& d) {
        return add("IFCDIRECTION((" + num(d.x()) + "," + num(d.y()) + "," + num(d.z()) + "))");
    }
    // An axis placement; axis/ref of zero length are written as unset.
    int axes(const Eigen::Vector3d& o, const Eigen::Vector3d& z = Eigen::Vector3d::Zero(),
             const Eigen::Vector3d& x = Eigen::Vector3d::Zero()) {
        const int po = point(o);
        const std::string pz = z.norm() > 0 ? ref(direction(z)) : "$", px = x.norm() > 0 ? ref(direction(x)) : "$";
        return add("IFCAXIS2PLACEMENT3D(" + ref(po) + "," + pz + "," + px + ")");
    }
    int local(const Eigen::Vector3d& o, const Eigen::Vector3d& z = Eigen::Vector3d::Zero(),
              const Eigen::Vector3d& x = Eigen::Vector3d::Zero()) {
        return add("IFCLOCALPLACEMENT($," + ref(axes(o, z, x)) + ")");
    }

    int circle(double r, bool hollow = false) {
        return hollow ? add("IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$," + num(r) + ",2.)")
                      : add("IFCCIRCLEPROFILEDEF(.AREA.,$,$," + num(r) + ")");
    }
    int rect(double x, double y, const std::string& name = "$") {
        return add("IFCRECTANGLEPROFILEDEF(.AREA.," + name + ",$," + num(x) + "," + num(y) + ")");
    }
    // An extrusion of `profile`; position -1: none.
    int extrusion(int profile, double depth, const Eigen::Vector3d& dir = {0, 0, 1}, int position = 0) {
        if (position == 0) position = axes({0, 0, 0});
        return add("IFCEXTRUDEDAREASOLID(" + ref(profile) + "," + (position < 0 ? std::string("$") : ref(position)) +
                   "," + ref(direction(dir)) + "," + num(depth) + ")");
    }
    int mapped(const std::vector<int>& items, const Eigen::Vector3d& shift = {0, 0, 0},
               const std::string& rep_type = "SweptSolid") {
        const int rep = add("IFCSHAPEREPRESENTATION($,'Body','" + rep_type + "'," + refs(items) + ")");
        const int map = add("IFCREPRESENTATIONMAP(" + ref(axes({0, 0, 0})) + "," + ref(rep) + ")");
        const int op = add("IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$," + ref(point(shift)) + ",$,$)");
        return add("IFCMAPPEDITEM(" + ref(map) + "," + ref(op) + ")");
    }
    int boolean(int a, int b, const std::string& op = ".DIFFERENCE.") {
        return add("IFCBOOLEANRESULT(" + op + "," + ref(a) + "," + ref(b) + ")");
    }
    // A closed faceted brep from polygon faces (vertex indices into `pts`);
    // `inner` faces get an extra IfcFaceBound.
    int brep(const std::vector<Eigen::Vector3d>& pts, const std::vector<std::vector<int>>& faces, int inner = 0) {
        std::vector<int> p;
        for (const auto& v : pts) p.push_back(point(v));
        std::vector<int> fs;
        for (size_t k = 0; k < faces.size(); ++k) {
            std::vector<int> loop;
            for (int i : faces[k]) loop.push_back(p[static_cast<size_t>(i)]);
            const int l = add("IFCPOLYLOOP(" + refs(loop) + ")");
            std::vector<int> bounds = {add("IFCFACEOUTERBOUND(" + ref(l) + ",.T.)")};
            if (static_cast<int>(k) < inner) bounds.push_back(add("IFCFACEBOUND(" + ref(l) + ",.T.)"));
            fs.push_back(add("IFCFACE(" + refs(bounds) + ")"));
        }
        return add("IFCFACETEDBREP(" + ref(add("IFCCLOSEDSHELL(" + refs(fs) + ")")) + ")");
    }
    // A prism around the z axis: `n` corners at radius `r`, rings at the
    // given heights, as a faceted brep.
    int prism(int n, double r, const std::vector<double>& z) {
        std::vector<Eigen::Vector3d> pts;
        for (double h : z)
            for (int k = 0; k < n; ++k) {
                const double a = 2 * std::numbers::pi * k / n;
                pts.emplace_back(r * std::cos(a), r * std::sin(a), h);
            }
        std::vector<std::vector<int>> faces;
        std::vector<int> bottom, top;
        for (int k = n - 1; k >= 0; --k) bottom.push_back(k);
        const int last = static_cast<int>(z.size()) - 1;
        for (int k = 0; k < n; ++k) top.push_back(last * n + k);
        faces.push_back(bottom);
        faces.push_back(top);
        for (int ring = 0; ring < last; ++ring)
            for (int k = 0; k < n; ++k) {
                const int a = ring * n + k, b = ring * n + (k + 1) % n;
                faces.push_back({a, b, b + n, a + n});
            }
        return brep(pts, faces);
    }

    // A closed faceted tube: `n` sides, outer radius r (to the corners), the
    // inner corners r − t from the axis, length L along x; its corners
    // listed from the `first` on (one tube, other records).
    int faceted_tube(int n, double r, double t, double L, int first = 0) {
        std::vector<int> pts[2][2];  // [outer/inner][end]
        for (int ring = 0; ring < 2; ++ring)
            for (int end = 0; end < 2; ++end)
                for (int k = 0; k < n; ++k) {
                    const double a = 2 * std::numbers::pi * (k + first) / n, rr = ring ? r - t : r;
                    pts[ring][end].push_back(point({end * L, rr * std::cos(a), rr * std::sin(a)}));
                }
        auto loop = [&](std::vector<int> ids) { return add("IFCPOLYLOOP(" + refs(ids) + ")"); };
        auto face = [&](std::vector<int> bounds) { return add("IFCFACE(" + refs(bounds) + ")"); };
        auto outer = [&](int l) { return add("IFCFACEOUTERBOUND(" + ref(l) + ",.T.)"); };
        auto inner = [&](int l) { return add("IFCFACEBOUND(" + ref(l) + ",.T.)"); };
        std::vector<int> faces;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            faces.push_back(face({outer(loop({pts[0][0][k], pts[0][0][j], pts[0][1][j], pts[0][1][k]}))}));
            faces.push_back(face({outer(loop({pts[1][0][k], pts[1][1][k], pts[1][1][j], pts[1][0][j]}))}));
        }
        std::vector<int> o0, i0, o1, i1;
        for (int k = 0; k < n; ++k) {
            o0.push_back(pts[0][0][n - 1 - k]);
            i0.push_back(pts[1][0][k]);
            o1.push_back(pts[0][1][k]);
            i1.push_back(pts[1][1][n - 1 - k]);
        }
        faces.push_back(face({outer(loop(o0)), inner(loop(i0))}));
        faces.push_back(face({outer(loop(o1)), inner(loop(i1))}));
        return add("IFCFACETEDBREP(" + ref(add("IFCCLOSEDSHELL(" + refs(faces) + ")")) + ")");
    }
    // A closed faceted box x × y × z from the origin.
    int box(double x, double y, double z) {
        return brep({{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}},
                    {{3, 2, 1, 0}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
    }

    // Shape with representations (identifier, type, items).
    int shape(const std::vector<std::tuple<std::string, std::string, std::vector<int>>>& reps) {
        std::vector<int> ids;
        for (const auto& [ident, type, items] : reps)
            ids.push_back(add("IFCSHAPEREPRESENTATION($," + ident + ",'" + type + "'," + refs(items) + ")"));
        return add("IFCPRODUCTDEFINITIONSHAPE($,$," + refs(ids) + ")");
    }
    int body(const std::vector<int>& items, const std::string& type = "SweptSolid") {
        return shape({{"'Body'", type, items}});
    }

    // An element of `cls` (IFCBEAM ...) with a placement and a shape (0:
    // none); `extra` are the attributes after Tag.
    int element(const std::string& cls, const std::string& guid, const std::string& name, int shape_id,
                const std::string& tag = "$", int placement = 0, const std::string& extra = "",
                const std::string& object_type = "$") {
        if (placement == 0) placement = local({0, 0, 0});
        return add(cls + "(" + str(guid) + ",$," + name + ",$," + object_type + "," + ref(placement) + "," +
                   (shape_id ? ref(shape_id) : std::string("$")) + "," + tag + extra + ")");
    }

    int pset(const std::vector<int>& objects, const std::string& name, const Props& props) {
        std::vector<int> ps;
        for (const auto& [n, v] : props) ps.push_back(add("IFCPROPERTYSINGLEVALUE(" + str(n) + ",$," + v + ",$)"));
        const int set = add("IFCPROPERTYSET('ps" + std::to_string(id_) + "',$," + str(name) + ",$," + refs(ps) + ")");
        add("IFCRELDEFINESBYPROPERTIES('rd" + std::to_string(id_) + "',$,$,$," + refs(objects) + "," + ref(set) + ")");
        return set;
    }
    // Quantities: (IFCQUANTITYLENGTH or IFCQUANTITYWEIGHT, name, value).
    int qset(const std::vector<int>& objects, const std::string& name,
             const std::vector<std::tuple<std::string, std::string, double>>& qs) {
        std::vector<int> ids;
        for (const auto& [cls, n, v] : qs) ids.push_back(add(cls + "(" + str(n) + ",$,$," + num(v) + ")"));
        const int set = add("IFCELEMENTQUANTITY('eq" + std::to_string(id_) + "',$," + str(name) + ",$,$," + refs(ids) + ")");
        add("IFCRELDEFINESBYPROPERTIES('rq" + std::to_string(id_) + "',$,$,$," + refs(objects) + "," + ref(set) + ")");
        return set;
    }
    void material(const std::vector<int>& objects, int material) {
        add("IFCRELASSOCIATESMATERIAL('rm" + std::to_string(id_) + "',$,$,$," + refs(objects) + "," + ref(material) + ")");
    }
    void aggregate(int whole, const std::vector<int>& parts) {
        add("IFCRELAGGREGATES('ra" + std::to_string(id_) + "',$,$,$," + ref(whole) + "," + refs(parts) + ")");
    }

    std::string text() const {
        const std::string& data = lines_;
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((" + description_ + "),'2;1');\nFILE_NAME(" + file_name_ +
               ");\nFILE_SCHEMA(('" + schema_ + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
    }
    std::unique_ptr<ifc::File> open() const { return ifc::File::from_text(text(), "test.ifc"); }

    std::string description_ = "''";
    std::string file_name_ = "'','',(''),(''),'','',''";

private:
    std::string schema_;
    std::string lines_;
    int id_ = 0;
};

}  // namespace modeltest
