/*
 * Turns a plain description of a tube and its cuts into numbered exchange-format records. The
 * writer appends each record to one string and hands back its number, so operands are written
 * first and later records refer to them by the returned number. Several tubes can go into one
 * writer; they share the numbering and one representation context, which the first tube creates.
 * Asking for the text wraps the collected records in header and trailer without changing them, so
 * more can be added afterwards.
 */
#pragma once
// A small writer of IFC2x3 text for tests: products with a part mark whose
// body is an extruded profile, optionally cut by half-spaces and wrapped in
// a mapped item.

#include <cmath>
#include <string>
#include <vector>

#include <Eigen/Dense>
#include <QByteArray>
#include <QString>

namespace ifctest {

// One half-space to be subtracted. The entity names are free text, so a test can write kinds of
// surface or solid that the converter has to refuse.
struct Cut {
    Eigen::Vector3d normal{0, 0, 1};  // the plane's z axis
    Eigen::Vector3d point{0, 0, 0};   // the plane's location
    // True puts the removed material behind the normal, so a difference keeps the side the normal
    // points to. With normal (0, 0, 1) at z = 700, false keeps the part below 700.
    bool agree = true;                // AgreementFlag
    std::string surface = "IFCPLANE";
    std::string solid = "IFCHALFSPACESOLID";
};

// The defaults describe an uncut tube of length 1000 along z that the converter accepts; a test
// changes just the fields it is about.
struct Tube {
    std::string product = "IFCBEAM";
    std::string mark = "746";
    std::string mark_prop = "Part mark";
    std::string name = "PIPE";
    std::string profile = "IFCCIRCLEHOLLOWPROFILEDEF";
    double R = 84.15, t = 8.0, depth = 1000.0;
    Eigen::Vector3d dir{0, 0, 1};             // ExtrudedDirection
    Eigen::Vector3d origin{0, 0, 0};          // extrusion Position
    Eigen::Vector3d axis{0, 0, 1}, ref{1, 0, 0};
    bool profile_position = true;
    std::vector<Cut> cuts;
    // Written once per cut, so it has no effect while cuts is empty.
    std::string op = ".DIFFERENCE.";
    bool mapped = false;
    double map_scale = 1.0;
    // False leaves the product's shape argument as $, though the geometry records are still
    // written.
    bool shape = true;
    // Repeats the reference to the same item; 0 gives an empty list.
    int body_items = 1;
};

class Writer {
public:
    // The caller's text is complete before the number is raised, so records nested in it have
    // lower numbers than the record itself.
    int add(const std::string& rec) {
        out_ += "#" + std::to_string(++id_) + "=" + rec + ";\n";
        return id_;
    }
    // Seventeen digits bring a double back unchanged. A whole number gets a trailing point, 1000
    // becoming "1000.", because the format tells reals from integers by it. The "n" in the search
    // leaves nan and inf as they are, which lets a test write a radius that is not a number.
    static std::string num(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        std::string s = buf;
        if (s.find_first_of(".eEn") == std::string::npos) s += ".";
        return s;
    }
    static std::string ref(int id) { return "#" + std::to_string(id); }
    int point(const Eigen::Vector3d& p) {
        return add("IFCCARTESIANPOINT((" + num(p.x()) + "," + num(p.y()) + "," + num(p.z()) + "))");
    }
    int direction(const Eigen::Vector3d& d) {
        return add("IFCDIRECTION((" + num(d.x()) + "," + num(d.y()) + "," + num(d.z()) + "))");
    }
    int placement(const Eigen::Vector3d& o, const Eigen::Vector3d& z, const Eigen::Vector3d& x) {
        const int po = point(o), pz = direction(z), px = direction(x);
        return add("IFCAXIS2PLACEMENT3D(" + ref(po) + "," + ref(pz) + "," + ref(px) + ")");
    }

    // Writes one tube product with its mark; returns the product's id.
    int tube(const Tube& s) {
        // Zero means not written yet, since numbers start at 1.
        if (!ctx_) ctx_ = add("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05," +
                              ref(placement({0, 0, 0}, {0, 0, 1}, {1, 0, 0})) + ",$)");
        std::string pos2 = "$";
        if (s.profile_position) {
            const int p = add("IFCCARTESIANPOINT((0.,0.))"), d = add("IFCDIRECTION((1.,0.))");
            pos2 = ref(add("IFCAXIS2PLACEMENT2D(" + ref(p) + "," + ref(d) + ")"));
        }
        const int prof = add(s.profile + "(.AREA.,$," + pos2 + "," + num(s.R) + "," + num(s.t) + ")");
        // The nested calls may run in either order, so rely on returned numbers and never on
        // counted ones.
        const int ext = add("IFCEXTRUDEDAREASOLID(" + ref(prof) + "," + ref(placement(s.origin, s.axis, s.ref)) + "," +
                            ref(direction(s.dir)) + "," + num(s.depth) + ")");
        int item = ext;
        // Each cut takes the item so far as its first operand, so the first cut in the list ends
        // up innermost.
        for (const Cut& c : s.cuts) {
            // The reference direction must not be parallel to the normal: a normal along x gets y
            // instead.
            const Eigen::Vector3d x = std::abs(c.normal.x()) < 0.9 ? Eigen::Vector3d(1, 0, 0) : Eigen::Vector3d(0, 1, 0);
            const int plane = add(c.surface + "(" + ref(placement(c.point, c.normal, x)) + ")");
            const int hs = add(c.solid + "(" + ref(plane) + "," + (c.agree ? ".T." : ".F.") + ")");
            item = add("IFCBOOLEANCLIPPINGRESULT(" + s.op + "," + ref(item) + "," + ref(hs) + ")");
        }
        // The cuts lie inside the mapped representation, so the mapping moves or scales them
        // together with the extrusion.
        if (s.mapped) {
            const int inner = add("IFCSHAPEREPRESENTATION(" + ref(ctx_) + ",'Body','SweptSolid',(" + ref(item) + "))");
            const int map = add("IFCREPRESENTATIONMAP(" + ref(placement({0, 0, 0}, {0, 0, 1}, {1, 0, 0})) + "," +
                                ref(inner) + ")");
            const int op = add("IFCCARTESIANTRANSFORMATIONOPERATOR3D(" + ref(direction({1, 0, 0})) + "," +
                               ref(direction({0, 1, 0})) + "," + ref(point({0, 0, 0})) + "," + num(s.map_scale) + ",$)");
            item = add("IFCMAPPEDITEM(" + ref(map) + "," + ref(op) + ")");
        }
        std::string items;
        for (int k = 0; k < s.body_items; ++k) items += (k ? "," : "") + ref(item);
        const int rep = add("IFCSHAPEREPRESENTATION(" + ref(ctx_) + ",'Body','SweptSolid',(" + items + "))");
        const int pds = add("IFCPRODUCTDEFINITIONSHAPE($,$,(" + ref(rep) + "))");
        // The id used in the quoted identifier is that of the record written last, which differs
        // from product to product.
        const int prod = add(s.product + "('guid" + std::to_string(id_) + "',$,'" + s.name + "',$,$,$," +
                             (s.shape ? ref(pds) : std::string("$")) + ",$)");
        mark(prod, s.mark_prop, "IFCLABEL('" + s.mark + "')");
        return prod;
    }

    // A property set with one single value, related to `product`.
    void mark(int product, const std::string& prop, const std::string& value) {
        const int p = add("IFCPROPERTYSINGLEVALUE('" + prop + "',$," + value + ",$)");
        const int set = add("IFCPROPERTYSET('pset" + std::to_string(id_) + "',$,'Tekla Common',$,(" + ref(p) + "))");
        add("IFCRELDEFINESBYPROPERTIES('rel" + std::to_string(id_) + "',$,$,$,(" + ref(product) + ")," + ref(set) + ")");
    }

    // Can be called repeatedly; the records collected so far stay in place.
    QByteArray text() const {
        return QByteArray::fromStdString("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                                         "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n" +
                                         out_ + "ENDSEC;\nEND-ISO-10303-21;\n");
    }

private:
    std::string out_;
    int id_ = 0;
    int ctx_ = 0;
};

}  // namespace ifctest
