// The IFC side of the 3D reader on generated models: feature edges and
// circles of a large plate mesh with many holes, property rows and the
// spatial tree of 6,000 parts in 1,000 assemblies, real bolt geometry of
// 2,000 bolt groups of four bolts over ten representation maps, and 20,000
// simplified bolts added to a model.

#include <benchmark/benchmark.h>

#include <string>

#include "ifc/geometry.hpp"
#include "viewer/model3d/fastener.hpp"
#include "viewer/model3d/hrany_ifc.hpp"
#include "viewer/model3d/ifc_diely.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"
#include "viewer/model3d/skrutky.hpp"

namespace m3 = viewer::model3d;

namespace {

std::string hlavicka() {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
           "#1=IFCPROJECT('0proj',$,'P',$,$,$,$,(#20),#10);\n#10=IFCUNITASSIGNMENT((#11));\n"
           "#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
           "#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);\n"
           "#21=IFCCARTESIANPOINT((0.,0.,0.));\n#22=IFCDIRECTION((0.,0.,1.));\n#23=IFCAXIS2PLACEMENT3D(#21,$,$);\n"
           "#24=IFCLOCALPLACEMENT($,#23);\n#56=IFCAXIS2PLACEMENT2D(#57,$);\n#57=IFCCARTESIANPOINT((0.,0.));\n"
           "#30=IFCSITE('0site',$,'Site',$,$,#24,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#31=IFCBUILDING('0bldg',$,'B',$,$,#24,$,$,.ELEMENT.,$,$,$);\n"
           "#32=IFCBUILDINGSTOREY('0stor',$,'L1',$,$,#24,$,$,.ELEMENT.,0.);\n"
           "#33=IFCRELAGGREGATES('r1',$,$,$,#1,(#30));\n#34=IFCRELAGGREGATES('r2',$,$,$,#30,(#31));\n"
           "#35=IFCRELAGGREGATES('r3',$,$,$,#31,(#32));\n";
}

const char* konec() { return "ENDSEC;\nEND-ISO-10303-21;\n"; }

// A 3000 x 1500 x 20 mm plate with `holes` round holes of 22 mm as openings.
std::string plech_s_dierami(int holes) {
    std::string t = hlavicka();
    t += "#60=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,3000.,1500.);\n#61=IFCEXTRUDEDAREASOLID(#60,#23,#22,20.);\n"
         "#62=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#61));\n#63=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));\n"
         "#64=IFCPLATE('0plate',$,'PL20',$,$,#24,#63,$);\n"
         "#70=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,11.);\n#71=IFCCARTESIANPOINT((0.,0.,-5.));\n"
         "#72=IFCAXIS2PLACEMENT3D(#71,$,$);\n#73=IFCEXTRUDEDAREASOLID(#70,#72,#22,30.);\n"
         "#74=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#73));\n#75=IFCPRODUCTDEFINITIONSHAPE($,$,(#74));\n";
    const int cols = 40;
    int id = 1000;
    for (int k = 0; k < holes; ++k) {
        const double x = -1450.0 + (k % cols) * 72.0, y = -700.0 + (k / cols) * 60.0;
        const int p = id++, a = id++, l = id++, o = id++, r = id++;
        t += "#" + std::to_string(p) + "=IFCCARTESIANPOINT((" + std::to_string(x) + "," + std::to_string(y) + ",0.));\n";
        t += "#" + std::to_string(a) + "=IFCAXIS2PLACEMENT3D(#" + std::to_string(p) + ",$,$);\n";
        t += "#" + std::to_string(l) + "=IFCLOCALPLACEMENT(#24,#" + std::to_string(a) + ");\n";
        t += "#" + std::to_string(o) + "=IFCOPENINGELEMENT('0o" + std::to_string(k) + "',$,$,$,$,#" + std::to_string(l) +
             ",#75,$);\n";
        t += "#" + std::to_string(r) + "=IFCRELVOIDSELEMENT('rv" + std::to_string(k) + "',$,$,$,#64,#" +
             std::to_string(o) + ");\n";
    }
    return t + konec();
}

const ifc::Mesh& siet_plechu() {
    static const ifc::Mesh mesh = [] {
        auto f = ifc::File::from_text(plech_s_dierami(800));
        const ifc::GeomSettings s;
        return ifc::tessellate(ifc::build_product(*f->by_type("IfcPlate").front(), s), s);
    }();
    return mesh;
}

void pocet(benchmark::State& state, double n, const char* what) {
    state.counters[what] = n;
    state.counters[std::string(what) + "_per_s"] =
        benchmark::Counter(n * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MeshEdges_Plate800Holes(benchmark::State& state) {
    const ifc::Mesh& m = siet_plechu();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto e = m3::ifc_mesh_edges(m.verts, m.faces);
        k = e.size();
        benchmark::DoNotOptimize(e.data());
    }
    pocet(state, static_cast<double>(m.faces.size() / 3), "triangles");
    state.counters["edges"] = static_cast<double>(k);
}

void BM_FindCircles_Plate800Holes(benchmark::State& state) {
    const ifc::Mesh& m = siet_plechu();
    const auto edges = m3::ifc_mesh_edges(m.verts, m.faces);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto c = m3::find_circles(edges, m.verts);
        k = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    pocet(state, static_cast<double>(edges.size()), "edges");
    state.counters["circles"] = static_cast<double>(k);  // at most two rims per hole
}

// 1,000 assemblies of six parts (a beam and five plates), each part with
// the three CAD property sets, a material and an extruded profile.
const ifc::File& model_dielov() {
    static const std::unique_ptr<ifc::File> f = [] {
        std::string t = hlavicka();
        t += "#40=IFCISHAPEPROFILEDEF(.AREA.,$,#56,150.,300.,7.1,10.7,15.);\n"
             "#41=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,10.);\n#42=IFCMATERIAL('S355J2');\n";
        int id = 100;
        auto n = [&] { return "#" + std::to_string(id++); };
        std::string elements_in_storey;
        for (int a = 0; a < 1000; ++a) {
            const std::string as = n();
            t += as + "=IFCELEMENTASSEMBLY('A" + std::to_string(a) + "',$,'BEAM',$,$,#24,$,$,.FACTORY.,.NOTDEFINED.);\n";
            elements_in_storey += (elements_in_storey.empty() ? "" : ",") + as;
            const std::string am = n(), aw = n(), aps = n();
            t += am + "=IFCPROPERTYSINGLEVALUE('Assembly mark',$,IFCLABEL('B" + std::to_string(a) + "'),$);\n";
            t += aw + "=IFCPROPERTYSINGLEVALUE('Assembly weight',$,IFCREAL(412.5),$);\n";
            t += aps + "=IFCPROPERTYSET('pa" + std::to_string(a) + "',$,'Tekla Assembly',$,(" + am + "," + aw + "));\n";
            t += n() + "=IFCRELDEFINESBYPROPERTIES('ra" + std::to_string(a) + "',$,$,$,(" + as + ")," + aps + ");\n";
            std::string parts;
            for (int p = 0; p < 6; ++p) {
                const std::string prof = p == 0 ? "#40" : "#41";
                const std::string solid = n(), rep = n(), pds = n(), el = n();
                t += solid + "=IFCEXTRUDEDAREASOLID(" + prof + ",#23,#22,6000.);\n";
                t += rep + "=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(" + solid + "));\n";
                t += pds + "=IFCPRODUCTDEFINITIONSHAPE($,$,(" + rep + "));\n";
                const std::string gid = "'P" + std::to_string(a) + "_" + std::to_string(p) + "'";
                t += el + (p == 0 ? "=IFCBEAM(" : "=IFCPLATE(") + gid + ",$,'PART',$,$,#24," + pds + ",$);\n";
                parts += (parts.empty() ? "" : ",") + el;
                const std::string v1 = n(), v2 = n(), v3 = n(), v4 = n(), v5 = n(), c = n(), q = n(), s = n();
                t += v1 + "=IFCPROPERTYSINGLEVALUE('Part mark',$,IFCLABEL('P" + std::to_string(p) + "'),$);\n";
                t += v2 + "=IFCPROPERTYSINGLEVALUE('Class',$,IFCLABEL('3'),$);\n";
                t += v3 + "=IFCPROPERTYSINGLEVALUE('Weight',$,IFCREAL(94.2),$);\n";
                t += v4 + "=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(6000.),$);\n";
                t += v5 + "=IFCPROPERTYSINGLEVALUE('Main part',$,IFCLABEL('P0'),$);\n";
                t += c + "=IFCPROPERTYSET('c" + gid.substr(1) + ",$,'Tekla Common',$,(" + v1 + "," + v2 + "));\n";
                t += q + "=IFCPROPERTYSET('q" + gid.substr(1) + ",$,'Tekla Quantity',$,(" + v3 + "," + v4 + "));\n";
                t += s + "=IFCPROPERTYSET('s" + gid.substr(1) + ",$,'Tekla Assembly',$,(" + v5 + "));\n";
                for (const std::string& set : {c, q, s})
                    t += n() + "=IFCRELDEFINESBYPROPERTIES('d" + std::to_string(id) + "',$,$,$,(" + el + ")," + set + ");\n";
                t += n() + "=IFCRELASSOCIATESMATERIAL('m" + std::to_string(id) + "',$,$,$,(" + el + "),#42);\n";
            }
            t += n() + "=IFCRELAGGREGATES('g" + std::to_string(a) + "',$,$,$," + as + ",(" + parts + "));\n";
        }
        t += "#50=IFCRELCONTAINEDINSPATIALSTRUCTURE('rc',$,$,$,(" + elements_in_storey + "),#32);\n";
        return ifc::File::from_text(t + konec());
    }();
    return *f;
}

std::vector<const ifc::Entity*> diely_modelu() {
    auto v = model_dielov().by_type("IfcBeam");
    const auto plates = model_dielov().by_type("IfcPlate");
    v.insert(v.end(), plates.begin(), plates.end());
    return v;
}

void BM_PartInfo_6000Parts(benchmark::State& state) {
    const auto parts = diely_modelu();
    for (auto _ : state)
        for (const ifc::Entity* el : parts) benchmark::DoNotOptimize(m3::ifc_part_info(*el).size());
    pocet(state, static_cast<double>(parts.size()), "parts");
}

void BM_SpatialTree_6000Parts(benchmark::State& state) {
    const auto parts = diely_modelu();
    for (auto _ : state) {
        const m3::StromIfc s = m3::build_ifc_tree(parts);
        benchmark::DoNotOptimize(s.strom_json().size());
    }
    pocet(state, static_cast<double>(parts.size()), "parts");
}

// 2,000 fasteners of four mapped items each over ten bolt maps (head and
// shank extrusions), each fastener with its "Tekla Bolt" set.
const ifc::File& model_skrutiek() {
    static const std::unique_ptr<ifc::File> f = [] {
        std::string t = hlavicka();
        int id = 100;
        auto n = [&] { return "#" + std::to_string(id++); };
        std::vector<std::string> maps;
        for (int m = 0; m < 10; ++m) {
            const std::string hp = n(), hs = n(), o = n(), a = n(), sp = n(), ss = n(), rep = n(), map = n();
            const double d = 12.0 + 2.0 * m;
            t += hp + "=IFCCIRCLEPROFILEDEF(.AREA.,$,#56," + std::to_string(0.9 * d) + ");\n";
            t += hs + "=IFCEXTRUDEDAREASOLID(" + hp + ",#23,#22," + std::to_string(0.7 * d) + ");\n";
            t += o + "=IFCCARTESIANPOINT((0.,0.," + std::to_string(0.7 * d) + "));\n";
            t += a + "=IFCAXIS2PLACEMENT3D(" + o + ",$,$);\n";
            t += sp + "=IFCCIRCLEPROFILEDEF(.AREA.,$,#56," + std::to_string(d / 2) + ");\n";
            t += ss + "=IFCEXTRUDEDAREASOLID(" + sp + "," + a + ",#22,60.);\n";
            t += rep + "=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(" + hs + "," + ss + "));\n";
            t += map + "=IFCREPRESENTATIONMAP(#23," + rep + ");\n";
            maps.push_back(map);
        }
        for (int b = 0; b < 2000; ++b) {
            std::string items;
            for (int k = 0; k < 4; ++k) {
                const std::string p = n(), op = n(), mi = n();
                t += p + "=IFCCARTESIANPOINT((" + std::to_string(80 * k) + ".,0.,0.));\n";
                t += op + "=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$," + p + ",$,$);\n";
                t += mi + "=IFCMAPPEDITEM(" + maps[static_cast<std::size_t>(b % 10)] + "," + op + ");\n";
                items += (items.empty() ? "" : ",") + mi;
            }
            const std::string rep = n(), pds = n(), pt = n(), ax = n(), lp = n(), el = n();
            t += rep + "=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(" + items + "));\n";
            t += pds + "=IFCPRODUCTDEFINITIONSHAPE($,$,(" + rep + "));\n";
            t += pt + "=IFCCARTESIANPOINT((" + std::to_string(500 * (b % 50)) + ".," + std::to_string(400 * (b / 50)) +
                 ".,0.));\n";
            t += ax + "=IFCAXIS2PLACEMENT3D(" + pt + ",$,$);\n";
            t += lp + "=IFCLOCALPLACEMENT(#24," + ax + ");\n";
            t += el + "=IFCMECHANICALFASTENER('F" + std::to_string(b) + "',$,'BOLT',$,$," + lp + "," + pds + ",$,$,$);\n";
            const std::string v1 = n(), v2 = n(), v3 = n(), v4 = n(), s = n();
            t += v1 + "=IFCPROPERTYSINGLEVALUE('Bolt size',$,IFCLENGTHMEASURE(" + std::to_string(12 + 2 * (b % 10)) +
                 ".),$);\n";
            t += v2 + "=IFCPROPERTYSINGLEVALUE('Bolt length',$,IFCLENGTHMEASURE(60.),$);\n";
            t += v3 + "=IFCPROPERTYSINGLEVALUE('Bolt grade',$,IFCLABEL('8.8'),$);\n";
            t += v4 + "=IFCPROPERTYSINGLEVALUE('Bolt hole diameter',$,IFCLABEL('22'),$);\n";
            t += s + "=IFCPROPERTYSET('b" + std::to_string(b) + "',$,'Tekla Bolt',$,(" + v1 + "," + v2 + "," + v3 + "," +
                 v4 + "));\n";
            t += n() + "=IFCRELDEFINESBYPROPERTIES('rb" + std::to_string(b) + "',$,$,$,(" + el + ")," + s + ");\n";
        }
        return ifc::File::from_text(t + konec());
    }();
    return *f;
}

void BM_FastenerGeometria_8000Bolts(benchmark::State& state) {
    const auto fasteners = model_skrutiek().by_type("IfcMechanicalFastener");
    std::size_t placed = 0;
    for (auto _ : state) {
        const auto g = m3::fastener_geometria(fasteners, ifc::GeomSettings{}, 0.001);
        placed = g.instancie.size();
        benchmark::DoNotOptimize(g.info_podla_id.size());
    }
    pocet(state, static_cast<double>(placed), "bolts");
}

void BM_PridajSkrutky_20000(benchmark::State& state) {
    std::vector<m3::UdajeSkrutky> bolts(20000);
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        m3::UdajeSkrutky& u = bolts[i];
        u.gid = "G" + std::to_string(i);
        u.meno = "BOLT";
        u.d_mm = 12.0 + 2.0 * static_cast<double>(i % 10);
        u.L_mm = 40.0 + 10.0 * static_cast<double>(i % 5);
        u.d = u.d_mm * 0.001;
        u.L = u.L_mm * 0.001;
        m3::Mat4 m = m3::jednotkova();
        m[3] = 0.1 * static_cast<double>(i % 100);
        m[7] = 0.1 * static_cast<double>(i / 100);
        u.matice = {m};
        std::tie(u.bmin_local, u.bmax_local) = m3::bolt_local_bbox(u.d);
    }
    for (auto _ : state) {
        m3::Model3D model;
        m3::KolektorVlastnosti kolektor;
        m3::pridaj_skrutky(model, bolts, {5.0, 5.0, 0.0}, kolektor);
        benchmark::DoNotOptimize(kolektor.vysledok().size());
    }
    pocet(state, static_cast<double>(bolts.size()), "bolts");
}

}  // namespace

BENCHMARK(BM_MeshEdges_Plate800Holes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindCircles_Plate800Holes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartInfo_6000Parts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpatialTree_6000Parts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastenerGeometria_8000Bolts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PridajSkrutky_20000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
