#include "beam_model.hpp"

#include <cstdarg>
#include <cstdio>

namespace benchifc {
namespace {

struct Writer {
    std::string out;
    int next = 100;
    int add(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

int Writer::add(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    const int id = next++;
    out += "#" + std::to_string(id) + "=" + buf + ";\n";
    return id;
}

}  // namespace

std::string beam_model(int beams, int openings) {
    Writer w;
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
        const double x = (b % columns) * 1500.0, y = (b / columns) * 1500.0;
        const double length = 4000.0 + (b % 7) * 250.0;
        const int pt = w.add("IFCCARTESIANPOINT((%.1f,%.1f,0.))", x, y);
        const int ax = w.add("IFCAXIS2PLACEMENT3D(#%d,#6,#13)", pt);  // the beam runs along x
        const int pl = w.add("IFCLOCALPLACEMENT(#10,#%d)", ax);
        const int prof_pos_pt = w.add("IFCCARTESIANPOINT((0.,0.))");
        const int prof_pos = w.add("IFCAXIS2PLACEMENT2D(#%d,$)", prof_pos_pt);
        const int prof = w.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA300',#%d,300.,290.,8.5,14.,27.)", prof_pos);
        const int ext = w.add("IFCEXTRUDEDAREASOLID(#%d,#7,#5,%.1f)", prof, length);
        const int rep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d))", ext);
        const int pds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", rep);
        const int beam = w.add("IFCBEAM('%06dVUKr0kugbFTf53O9L',$,'B%d','HEA300',$,#%d,#%d,'%d')", b, b, pl, pds, b);
        contained += (contained.empty() ? "#" : ",#") + std::to_string(beam);
        for (int o = 0; o < openings; ++o) {
            // A hole of 22 mm across the web, along the beam's local x.
            const double z = length * (o + 1) / (openings + 1);
            const int opt = w.add("IFCCARTESIANPOINT((0.,%.1f,%.1f))", (o % 2 ? 60.0 : -60.0), z);
            const int oax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", opt);
            const int opl = w.add("IFCLOCALPLACEMENT(#%d,#%d)", pl, oax);
            const int cpos_pt = w.add("IFCCARTESIANPOINT((0.,0.))");
            const int cpos = w.add("IFCAXIS2PLACEMENT2D(#%d,$)", cpos_pt);
            const int circ = w.add("IFCCIRCLEPROFILEDEF(.AREA.,$,#%d,11.)", cpos);
            const int spt = w.add("IFCCARTESIANPOINT((-50.,0.,0.))");
            const int sax = w.add("IFCAXIS2PLACEMENT3D(#%d,#6,#13)", spt);
            const int oext = w.add("IFCEXTRUDEDAREASOLID(#%d,#%d,#5,100.)", circ, sax);
            const int orep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d))", oext);
            const int opds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", orep);
            const int op = w.add("IFCOPENINGELEMENT('%06d%02dKr0kugbFTf53O9',$,'Hole',$,$,#%d,#%d,$)", b, o, opl, opds);
            w.add("IFCRELVOIDSELEMENT('%06d%02dKr0kugbFTf53O9',$,$,$,#%d,#%d)", b, o, beam, op);
        }
    }
    if (!contained.empty())
        w.out += "#" + std::to_string(w.next++) + "=IFCRELCONTAINEDINSPATIALSTRUCTURE('3YvctVUKr0kugbFTf53O9L',$,$,$,(" +
                 contained + "),#11);\n";
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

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
    const int hpt = w.add("IFCCARTESIANPOINT((0.,0.,-5.))");
    const int hax = w.add("IFCAXIS2PLACEMENT3D(#%d,$,$)", hpt);
    const int hext = w.add("IFCEXTRUDEDAREASOLID(#%d,#%d,#5,30.)", circ, hax);
    const int hrep = w.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#%d))", hext);
    const int hpds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", hrep);
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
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

}  // namespace benchifc
