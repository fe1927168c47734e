/*
 * Writes three steel test models as IFC text: a grid of I-beams with holes through the web, a
 * rectangular plate with a grid of holes, and a plate given as a faceted solid. Each function puts
 * a header with fixed ids into a Writer, adds records whose returned ids feed the records after
 * them, then closes the data section and returns the text. Lengths are in millimetres. Holes to be
 * cut are opening elements tied to their part by a void relation; the faceted plate also has holes
 * already present in its faces.
 */
#include "beam_model.hpp"

#include "ifc/geom/tests/model_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace benchifc {

using ifcmodels::Writer;

// Each beam gets its placement, profile, extrusion and product, then its openings, which need the
// beam's id. Beam ids are gathered for one containment record at the end.
std::string beam_model(int beams, int openings, bool fillets) {
    Writer w;
    // Ids #1 to #14 are fixed here and used by number below: #6, #13 and #5 are the x, y and z
    // directions. The ids handed out by the Writer must start above them, since an id may be
    // defined only once in a file.
    w.out =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
        "FILE_NAME('beams.ifc','2024-01-01T00:00:00',(''),(''),'benchmark','benchmark','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#3=IFCUNITASSIGNMENT((#1,#2));\n#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n"
        "#6=IFCDIRECTION((1.,0.,0.));\n#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
        "#9=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Benchmark',$,$,$,$,(#8),#3);\n"
        "#10=IFCLOCALPLACEMENT($,#7);\n#11=IFCSITE('1YvctVUKr0kugbFTf53O9L',$,'Site',$,$,#10,$,$,.ELEMENT.,$,$,$,$,$);\n"
        "#12=IFCRELAGGREGATES('2YvctVUKr0kugbFTf53O9L',$,$,$,#9,(#11));\n"
        "#13=IFCDIRECTION((0.,1.,0.));\n#14=IFCDIRECTION((0.,-1.,0.));\n";
    std::string contained;
    const int columns = 100;
    for (int b = 0; b < beams; ++b) {
        // For b = 205 this gives x = 7500, y = 3000 and, as 205 % 7 is 2, a length of 4500.
        // Lengths repeat after seven beams, from 4000 to 5500.
        const double x = (b % columns) * 1500.0, y = (b / columns) * 1500.0;
        const double length = 4000.0 + (b % 7) * 250.0;
        const int pt = w.add("IFCCARTESIANPOINT((%.1f,%.1f,0.))", x, y);
        // Local z is world x and local x is world y, so local y points up: the extrusion runs
        // along world x with the web upright.
        const int ax = w.add("IFCAXIS2PLACEMENT3D(#%d,#6,#13)", pt);  // the beam runs along x
        const int pl = w.add("IFCLOCALPLACEMENT(#10,#%d)", ax);
        const int prof_pos_pt = w.add("IFCCARTESIANPOINT((0.,0.))");
        const int prof_pos = w.add("IFCAXIS2PLACEMENT2D(#%d,$)", prof_pos_pt);
        // Width 300, depth 290, web 8.5, flange 14, then the root radius, where $ leaves the
        // attribute unset. A STEP real needs its decimal point, hence "27." and not "27".
        const int prof = w.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA300',#%d,300.,290.,8.5,14.,%s)", prof_pos,
                               fillets ? "27." : "$");
        const int ext = w.add("IFCEXTRUDEDAREASOLID(#%d,#7,#5,%.1f)", prof, length);
        const int rep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d))", ext);
        const int pds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", rep);
        const int beam = w.add("IFCBEAM('%06dVUKr0kugbFTf53O9L',$,'B%d','HEA300',$,#%d,#%d,'%d')", b, b, pl, pds, b);
        contained += (contained.empty() ? "#" : ",#") + std::to_string(beam);
        for (int o = 0; o < openings; ++o) {
            // A hole of 22 mm across the web, along the beam's local x.
            const double z = length * (o + 1) / (openings + 1);
            // Holes alternate below and above mid-depth. The flat web reaches 145 - 14 - 27 = 104
            // from the middle and a hole 60 + 11 = 71, so fillets and flanges stay uncut.
            const int opt = w.add("IFCCARTESIANPOINT((0.,%.1f,%.1f))", (o % 2 ? 60.0 : -60.0), z);
            const int oax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", opt);
            const int opl = w.add("IFCLOCALPLACEMENT(#%d,#%d)", pl, oax);
            const int cpos_pt = w.add("IFCCARTESIANPOINT((0.,0.))");
            const int cpos = w.add("IFCAXIS2PLACEMENT2D(#%d,$)", cpos_pt);
            const int circ = w.add("IFCCIRCLEPROFILEDEF(.AREA.,$,#%d,11.)", cpos);
            // The cylinder runs along local x from -50 to 50, right through the web, which fills
            // only -4.25 to 4.25.
            const int spt = w.add("IFCCARTESIANPOINT((-50.,0.,0.))");
            const int sax = w.add("IFCAXIS2PLACEMENT3D(#%d,#6,#13)", spt);
            const int oext = w.add("IFCEXTRUDEDAREASOLID(#%d,#%d,#5,100.)", circ, sax);
            const int orep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d))", oext);
            const int opds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", orep);
            const int op = w.add("IFCOPENINGELEMENT('%06d%02dKr0kugbFTf53O9',$,'Hole',$,$,#%d,#%d,$)", b, o, opl, opds);
            w.add("IFCRELVOIDSELEMENT('%06d%02dKr0kugbFTf53O9',$,$,$,#%d,#%d)", b, o, beam, op);
        }
    }
    // The relation needs at least one element, so a model without beams omits it. The list grows
    // with the number of beams, so the record is appended directly and takes its id from w.next by
    // hand.
    if (!contained.empty())
        w.out += "#" + std::to_string(w.next++) + "=IFCRELCONTAINEDINSPATIALSTRUCTURE('3YvctVUKr0kugbFTf53O9L',$,$,$,(" +
                 contained + "),#11);\n";
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

// One cylinder shape, hpds, serves every opening; only the placements differ. The schema here is
// IFC4, whose plate and opening records end with one attribute more than those of IFC2X3 in the
// other two models.
std::string plate_model(int cols, int rows) {
    Writer w;
    w.out =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCUNITASSIGNMENT((#1));\n"
        "#3=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Benchmark',$,$,$,$,$,#2);\n"
        "#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n#6=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#7=IFCLOCALPLACEMENT($,#6);\n";
    const double width = cols * 72.0, height = rows * 60.0;
    const int prof = w.add("IFCRECTANGLEPROFILEDEF(.AREA.,$,$,%.1f,%.1f)", width, height);
    const int ext = w.add("IFCEXTRUDEDAREASOLID(#%d,#6,#5,20.)", prof);
    const int rep = w.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#%d))", ext);
    const int pds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", rep);
    const int plate = w.add("IFCPLATE('1YvctVUKr0kugbFTf53O9L',$,'P1',$,$,#7,#%d,$,$)", pds);
    const int circ = w.add("IFCCIRCLEPROFILEDEF(.AREA.,$,$,11.)");
    // Starting 5 below the plate and running 30, the cylinder ends 5 above its top at 20, so no
    // end face coincides with a face of the plate.
    const int hpt = w.add("IFCCARTESIANPOINT((0.,0.,-5.))");
    const int hax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", hpt);
    const int hext = w.add("IFCEXTRUDEDAREASOLID(#%d,#%d,#5,30.)", circ, hax);
    const int hrep = w.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#%d))", hext);
    const int hpds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", hrep);
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            // The profile is centred on its origin, so the grid starts half a pitch in from the
            // corner. Two columns make a width of 144 and centres at -36 and 36.
            const int pt = w.add("IFCCARTESIANPOINT((%.1f,%.1f,0.))", -width / 2 + 36.0 + 72.0 * i,
                                 -height / 2 + 30.0 + 60.0 * j);
            const int ax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", pt);
            const int pl = w.add("IFCLOCALPLACEMENT(#7,#%d)", ax);
            const int op = w.add("IFCOPENINGELEMENT('%06d%02dKr0kugbFTf53O9',$,'Hole',$,$,#%d,#%d,$,$)", i, j, pl, hpds);
            w.add("IFCRELVOIDSELEMENT('%06d%02dKr0kugbFTf53O8',$,$,$,#%d,#%d)", i, j, plate, op);
        }
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

// Builds the solid face by face: bottom and top with four hole rims each, then 4 outer sides and
// 96 hole facets, 102 faces in all. Every loop must run counterclockwise seen from outside the
// material, or the shell's normals disagree.
std::string faceted_plate_model(int openings) {
    Writer w;
    w.out =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
        "FILE_NAME('plate.ifc','2024-01-01T00:00:00',(''),(''),'benchmark','benchmark','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCUNITASSIGNMENT((#1));\n"
        "#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
        "#9=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Benchmark',$,$,$,$,(#8),#2);\n#10=IFCLOCALPLACEMENT($,#7);\n"
        "#15=IFCCARTESIANPOINT((0.,0.));\n#16=IFCAXIS2PLACEMENT2D(#15,$);\n";
    // Points shared by the faces, as exporters write them.
    std::map<std::pair<std::pair<long, long>, long>, int> points;
    auto point = [&](double x, double y, double z) {
        // Rounded to the four decimals that are written, so equal printed coordinates share one id
        // and neighbouring faces meet in the same points.
        const auto key = std::make_pair(std::make_pair(std::lround(x * 1e4), std::lround(y * 1e4)), std::lround(z * 1e4));
        auto it = points.find(key);
        if (it != points.end()) return it->second;
        const int id = w.add("IFCCARTESIANPOINT((%.4f,%.4f,%.4f))", x, y, z);
        points.emplace(key, id);
        return id;
    };
    auto loop = [&](const std::vector<int>& ids) {
        std::string list;
        for (int id : ids) list += (list.empty() ? "#" : ",#") + std::to_string(id);
        return w.add("IFCPOLYLOOP((%s))", list.c_str());
    };
    using P = std::pair<double, double>;
    const double W = 300, H = 200, T = 20;
    const std::vector<P> outer{{0, 0}, {W, 0}, {W, H}, {0, H}};
    std::vector<std::vector<P>> holes;
    for (const P& c : {P{50, 50}, P{250, 50}, P{250, 150}, P{50, 150}}) {
        std::vector<P>& h = holes.emplace_back();
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * std::numbers::pi * k / 24;
            h.push_back({c.first + 11 * std::cos(a), c.second + 11 * std::sin(a)});
        }
    }
    std::vector<int> faces;
    auto face = [&](const std::vector<int>& bounds) {
        std::string list;
        for (int id : bounds) list += (list.empty() ? "#" : ",#") + std::to_string(id);
        faces.push_back(w.add("IFCFACE((%s))", list.c_str()));
    };
    for (const bool top : {false, true}) {
        const double z = top ? T : 0;
        std::vector<int> o;
        for (size_t k = 0; k < outer.size(); ++k) {
            // The outline is counterclockwise seen from above, which suits the top; the bottom
            // faces down and takes it reversed.
            const P& p = outer[top ? k : outer.size() - 1 - k];
            o.push_back(point(p.first, p.second, z));
        }
        std::vector<int> bounds{w.add("IFCFACEOUTERBOUND(#%d,.T.)", loop(o))};
        for (const auto& h : holes) {
            std::vector<int> ids;
            for (size_t k = 0; k < h.size(); ++k) {
                // Rims run against the outline of their face, so the choice is the opposite of the
                // one above.
                const P& p = h[top ? h.size() - 1 - k : k];
                ids.push_back(point(p.first, p.second, z));
            }
            bounds.push_back(w.add("IFCFACEBOUND(#%d,.T.)", loop(ids)));
        }
        face(bounds);
    }
    // Goes from a to b along the bottom and back along the top, so the normal points to the right
    // of a to b. Its corners were all written with the top and bottom faces, so it adds no new
    // points.
    auto side = [&](const P& a, const P& b) {
        const int l = loop({point(a.first, a.second, 0), point(b.first, b.second, 0), point(b.first, b.second, T),
                            point(a.first, a.second, T)});
        face({w.add("IFCFACEOUTERBOUND(#%d,.T.)", l)});
    };
    for (size_t k = 0; k < outer.size(); ++k) side(outer[k], outer[(k + 1) % outer.size()]);
    // The ends are swapped compared with the outline, which turns the normals into the hole, away
    // from the material.
    for (const auto& h : holes)
        for (size_t k = 0; k < h.size(); ++k) side(h[(k + 1) % h.size()], h[k]);
    std::string list;
    for (int id : faces) list += (list.empty() ? "#" : ",#") + std::to_string(id);
    // Longer than one formatted record holds.
    const int shell = w.next++;
    w.out += "#" + std::to_string(shell) + "=IFCCLOSEDSHELL((" + list + "));\n";
    const int brep = w.add("IFCFACETEDBREP(#%d)", shell);
    const int rep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','Brep',(#%d))", brep);
    const int pds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", rep);
    const int plate = w.add("IFCPLATE('1YvctVUKr0kugbFTf53O9L',$,'PL20',$,$,#10,#%d,'P1')", pds);
    for (int k = 0; k < openings; ++k) {
        const int c = w.add("IFCCIRCLEPROFILEDEF(.AREA.,$,#16,9.)");
        // Centres lie at x = 100, 200 and so on. Only two fit within the plate, as x = 300 is its
        // edge. The offset is in the extrusion's own position, while the opening shares the
        // plate's placement #10.
        const int pt = w.add("IFCCARTESIANPOINT((%.1f,100.,-5.))", 100.0 + 100.0 * k);
        const int ax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", pt);
        const int ext = w.add("IFCEXTRUDEDAREASOLID(#%d,#%d,#5,30.)", c, ax);
        const int r = w.add("IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d))", ext);
        const int pd = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", r);
        const int op = w.add("IFCOPENINGELEMENT('2Op%03dVUKr0kugbFTf53O9',$,'Hole',$,$,#10,#%d,$)", k, pd);
        w.add("IFCRELVOIDSELEMENT('3Rv%03dVUKr0kugbFTf53O9',$,$,$,#%d,#%d)", k, plate, op);
    }
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

}  // namespace benchifc
