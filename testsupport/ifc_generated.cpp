#include "testsupport/ifc_generated.hpp"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

namespace testsupport::ifc_generated {
namespace {

// Numbers in IFC text: shortest round-trip form with a decimal point, and no
// dependence on the C locale.
std::string cislo(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    if (s.find_first_of(".e") == std::string::npos) s += ".";
    return s;
}

// Globally unique ids in the IFC base-64 alphabet, 22 characters.
std::string guid(long long n) {
    static const char* abc = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    std::string g(22, '0');
    g[0] = '1';
    for (int i = 21; i > 0 && n > 0; --i) {
        g[i] = abc[n % 64];
        n /= 64;
    }
    g[1] = 'V';
    return g;
}

struct Zapis {
    std::string out;
    int dalsi = 1;
    long long guidy = 0;
    int riadok(const std::string& telo) {
        const int id = dalsi++;
        out += '#';
        out += std::to_string(id);
        out += '=';
        out += telo;
        out += ";\n";
        return id;
    }
    std::string ref(int id) const { return "#" + std::to_string(id); }
    std::string zoznam(const std::vector<int>& ids) const {
        std::string s = "(";
        for (std::size_t i = 0; i < ids.size(); ++i) s += (i ? ",#" : "#") + std::to_string(ids[i]);
        return s + ")";
    }
    std::string novy_guid() { return "'" + guid(++guidy) + "'"; }
    int bod(double x, double y, double z) {
        return riadok("IFCCARTESIANPOINT((" + cislo(x) + "," + cislo(y) + "," + cislo(z) + "))");
    }
    int bod2(double x, double y) { return riadok("IFCCARTESIANPOINT((" + cislo(x) + "," + cislo(y) + "))"); }
    int smer(double x, double y, double z) {
        return riadok("IFCDIRECTION((" + cislo(x) + "," + cislo(y) + "," + cislo(z) + "))");
    }
};

}  // namespace

IfcPocty pocty_pre(int diely) {
    IfcPocty p;
    p.stlpy = std::max(1, diely / 5);
    p.nosniky = std::max(1, diely * 2 / 5);
    p.plechy = std::max(0, diely - p.stlpy - p.nosniky);
    p.skrutky = p.plechy / 2;
    return p;
}

std::string ifc_model(const IfcPocty& pocty) {
    Zapis w;
    w.out =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\n"
        "FILE_NAME('structure.ifc','2024-01-01T00:00:00',(''),(''),'benchmark','benchmark','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n";
    const int osoba = w.riadok("IFCPERSON($,'Bench',$,$,$,$,$,$)");
    const int org = w.riadok("IFCORGANIZATION($,'Bench',$,$,$)");
    const int po = w.riadok("IFCPERSONANDORGANIZATION(" + w.ref(osoba) + "," + w.ref(org) + ",$)");
    const int appl = w.riadok("IFCAPPLICATION(" + w.ref(org) + ",'1.0','Bench','bench')");
    const std::string oh = w.ref(w.riadok("IFCOWNERHISTORY(" + w.ref(po) + "," + w.ref(appl) + ",$,.ADDED.,$,$,$,0)"));
    const int mm = w.riadok("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
    const int rad = w.riadok("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int kg = w.riadok("IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)");
    const int jednotky = w.riadok("IFCUNITASSIGNMENT(" + w.zoznam({mm, rad, kg}) + ")");
    const int o = w.bod(0, 0, 0);
    const int dz = w.smer(0, 0, 1), dx = w.smer(1, 0, 0), dy = w.smer(0, 1, 0);
    const int svet = w.riadok("IFCAXIS2PLACEMENT3D(" + w.ref(o) + ",$,$)");
    const std::string ctx =
        w.ref(w.riadok("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05," + w.ref(svet) + ",$)"));
    const int projekt = w.riadok("IFCPROJECT(" + w.novy_guid() + "," + oh + ",'Structure',$,$,$,$,(" + ctx + ")," +
                                 w.ref(jednotky) + ")");
    const int pl_site = w.riadok("IFCLOCALPLACEMENT($," + w.ref(svet) + ")");
    const int site = w.riadok("IFCSITE(" + w.novy_guid() + "," + oh + ",'Site',$,$," + w.ref(pl_site) +
                              ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int pl_bud = w.riadok("IFCLOCALPLACEMENT(" + w.ref(pl_site) + "," + w.ref(svet) + ")");
    const int budova = w.riadok("IFCBUILDING(" + w.novy_guid() + "," + oh + ",'Hall',$,$," + w.ref(pl_bud) +
                                ",$,$,.ELEMENT.,$,$,$)");
    const int pl_pod = w.riadok("IFCLOCALPLACEMENT(" + w.ref(pl_bud) + "," + w.ref(svet) + ")");
    const int podlazie = w.riadok("IFCBUILDINGSTOREY(" + w.novy_guid() + "," + oh + ",'Level 0',$,$," +
                                  w.ref(pl_pod) + ",$,$,.ELEMENT.,0.)");
    w.riadok("IFCRELAGGREGATES(" + w.novy_guid() + "," + oh + ",$,$," + w.ref(projekt) + ",(" + w.ref(site) + "))");
    w.riadok("IFCRELAGGREGATES(" + w.novy_guid() + "," + oh + ",$,$," + w.ref(site) + ",(" + w.ref(budova) + "))");
    w.riadok("IFCRELAGGREGATES(" + w.novy_guid() + "," + oh + ",$,$," + w.ref(budova) + ",(" + w.ref(podlazie) + "))");

    const int pos2d = w.riadok("IFCAXIS2PLACEMENT2D(" + w.ref(w.bod2(0, 0)) + ",$)");
    const std::string ocel = "'S355J2'";
    const int material = w.riadok("IFCMATERIAL(" + ocel + ")");
    std::vector<int> v_podlazi;       // contained in the storey
    std::vector<int> s_materialom;    // with the steel material
    int n_zostava = 0;

    auto vlastnosti = [&](int prvok, const std::string& mark, const std::string& trieda, double dlzka,
                          double hmotnost) {
        auto hodnota = [&](const char* meno, const std::string& v) {
            return w.riadok(std::string("IFCPROPERTYSINGLEVALUE('") + meno + "',$," + v + ",$)");
        };
        const int c = w.riadok("IFCPROPERTYSET(" + w.novy_guid() + "," + oh + ",'Tekla Common',$," +
                               w.zoznam({hodnota("Part mark", "IFCLABEL('" + mark + "')"),
                                         hodnota("Class", "IFCLABEL('" + trieda + "')"),
                                         hodnota("Phase", "IFCINTEGER(1)")}) +
                               ")");
        const int q = w.riadok("IFCPROPERTYSET(" + w.novy_guid() + "," + oh + ",'Tekla Quantity',$," +
                               w.zoznam({hodnota("Length", "IFCLENGTHMEASURE(" + cislo(dlzka) + ")"),
                                         hodnota("Weight", "IFCMASSMEASURE(" + cislo(hmotnost) + ")")}) +
                               ")");
        for (int ps : {c, q})
            w.riadok("IFCRELDEFINESBYPROPERTIES(" + w.novy_guid() + "," + oh + ",$,$,(" + w.ref(prvok) + ")," +
                     w.ref(ps) + ")");
    };
    auto zostava = [&](const std::vector<int>& casti, double x, double y, double z) {
        const int ax = w.riadok("IFCAXIS2PLACEMENT3D(" + w.ref(w.bod(x, y, z)) + ",$,$)");
        const int pl = w.riadok("IFCLOCALPLACEMENT(" + w.ref(pl_pod) + "," + w.ref(ax) + ")");
        const int z_id = w.riadok("IFCELEMENTASSEMBLY(" + w.novy_guid() + "," + oh + ",'A" +
                                  std::to_string(++n_zostava) + "',$,$," + w.ref(pl) +
                                  ",$,$,.FACTORY.,.NOTDEFINED.)");
        w.riadok("IFCRELAGGREGATES(" + w.novy_guid() + "," + oh + ",$,$," + w.ref(z_id) + "," + w.zoznam(casti) + ")");
        v_podlazi.push_back(z_id);
    };
    auto vytlacok = [&](int profil, double dlzka) {
        const int solid = w.riadok("IFCEXTRUDEDAREASOLID(" + w.ref(profil) + "," + w.ref(svet) + "," + w.ref(dz) +
                                   "," + cislo(dlzka) + ")");
        const int rep = w.riadok("IFCSHAPEREPRESENTATION(" + ctx + ",'Body','SweptSolid',(" + w.ref(solid) + "))");
        return w.riadok("IFCPRODUCTDEFINITIONSHAPE($,$,(" + w.ref(rep) + "))");
    };
    auto umiestnenie = [&](int rodic, double x, double y, double z, int os, int ref) {
        const int ax = w.riadok("IFCAXIS2PLACEMENT3D(" + w.ref(w.bod(x, y, z)) + "," +
                                (os ? w.ref(os) : std::string("$")) + "," + (ref ? w.ref(ref) : std::string("$")) + ")");
        return w.riadok("IFCLOCALPLACEMENT(" + w.ref(rodic) + "," + w.ref(ax) + ")");
    };

    // The grid: columns 6 m apart in a square; each beam spans one bay along
    // x at the column tops; end plates at both ends of the beams.
    const double rozpon = 6000.0, vyska = 4000.0;
    int mriezka = 1;
    while (mriezka * mriezka < pocty.stlpy) ++mriezka;
    auto stlp_xy = [&](int i) { return std::pair<double, double>{(i % mriezka) * rozpon, (i / mriezka) * rozpon}; };

    for (int i = 0; i < pocty.stlpy; ++i) {
        const auto [x, y] = stlp_xy(i);
        const int profil =
            w.riadok("IFCISHAPEPROFILEDEF(.AREA.,'HEA300'," + w.ref(pos2d) + ",300.,290.,8.5,14.,27.)");
        const int pl = umiestnenie(pl_pod, x, y, 0, 0, 0);
        const int s = w.riadok("IFCCOLUMN(" + w.novy_guid() + "," + oh + ",'COLUMN',$,'HEA300'," + w.ref(pl) + "," +
                               w.ref(vytlacok(profil, vyska)) + ",'C" + std::to_string(i + 1) + "')");
        vlastnosti(s, "C" + std::to_string(i % 40 + 1), "2", vyska, 88.3 * vyska / 1000.0);
        s_materialom.push_back(s);
        zostava({s}, x, y, 0);
    }

    // Bolt bodies: one representation map for every bolt (M20 x 60).
    const int bolt_profil = w.riadok("IFCCIRCLEPROFILEDEF(.AREA.,'D20'," + w.ref(pos2d) + ",10.)");
    const int bolt_solid = w.riadok("IFCEXTRUDEDAREASOLID(" + w.ref(bolt_profil) + "," + w.ref(svet) + "," +
                                    w.ref(dz) + ",60.)");
    const int bolt_rep =
        w.riadok("IFCSHAPEREPRESENTATION(" + ctx + ",'Body','SweptSolid',(" + w.ref(bolt_solid) + "))");
    const int bolt_map = w.riadok("IFCREPRESENTATIONMAP(" + w.ref(svet) + "," + w.ref(bolt_rep) + ")");

    int plechy = 0, skrutky = 0;
    const double dlzka_nosnika = rozpon - 300.0;
    for (int b = 0; b < pocty.nosniky; ++b) {
        const auto [x0, y0] = stlp_xy(b % pocty.stlpy);
        const double x = x0 + 150.0 + 15.0, y = y0, z = vyska - 150.0 - 400.0 * (b / std::max(1, pocty.stlpy) % 8);
        std::vector<int> casti;
        const int profil = w.riadok("IFCISHAPEPROFILEDEF(.AREA.,'IPE300'," + w.ref(pos2d) + ",150.,300.,7.1,10.7,15.)");
        const int pl = umiestnenie(pl_pod, x, y, z, dx, dy);  // runs along x, web vertical
        const int n = w.riadok("IFCBEAM(" + w.novy_guid() + "," + oh + ",'BEAM',$,'IPE300'," + w.ref(pl) + "," +
                               w.ref(vytlacok(profil, dlzka_nosnika - 30.0)) + ",'B" + std::to_string(b + 1) + "')");
        vlastnosti(n, "B" + std::to_string(b % 60 + 1), "3", dlzka_nosnika, 42.2 * dlzka_nosnika / 1000.0);
        s_materialom.push_back(n);
        casti.push_back(n);
        // End plates at both ends while plates remain, each 200 x 300 x 15
        // with two holes of 22 mm.
        for (int k = 0; k < 2 && plechy < pocty.plechy; ++k, ++plechy) {
            const double px = k == 0 ? x - 15.0 : x + dlzka_nosnika - 30.0;
            const int rect = w.riadok("IFCRECTANGLEPROFILEDEF(.AREA.,'PL15*200'," + w.ref(pos2d) + ",200.,300.)");
            const int ppl = umiestnenie(pl_pod, px, y, z, dx, dy);
            const int p = w.riadok("IFCPLATE(" + w.novy_guid() + "," + oh + ",'PLATE',$,'PL15*200'," + w.ref(ppl) +
                                   "," + w.ref(vytlacok(rect, 15.0)) + ",'P" + std::to_string(plechy + 1) + "')");
            vlastnosti(p, "P" + std::to_string(plechy % 30 + 1), "4", 300.0, 7.1);
            s_materialom.push_back(p);
            casti.push_back(p);
            for (double hx : {-50.0, 50.0}) {
                const int kruh = w.riadok("IFCCIRCLEPROFILEDEF(.AREA.,$," + w.ref(pos2d) + ",11.)");
                const int opl = umiestnenie(ppl, hx, 100.0, -5.0, 0, 0);
                const int otvor = w.riadok("IFCOPENINGELEMENT(" + w.novy_guid() + "," + oh + ",'HOLE',$,$," +
                                           w.ref(opl) + "," + w.ref(vytlacok(kruh, 25.0)) + ",$)");
                w.riadok("IFCRELVOIDSELEMENT(" + w.novy_guid() + "," + oh + ",$,$," + w.ref(p) + "," + w.ref(otvor) +
                         ")");
            }
            if (skrutky < pocty.skrutky && plechy % 2 == 0) {
                ++skrutky;
                std::vector<int> polozky;
                for (double hx : {-50.0, 50.0}) {
                    const int op = w.riadok("IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$," + w.ref(w.bod(hx, 100.0, -20.0)) +
                                            ",1.,$)");
                    polozky.push_back(w.riadok("IFCMAPPEDITEM(" + w.ref(bolt_map) + "," + w.ref(op) + ")"));
                }
                const int rep =
                    w.riadok("IFCSHAPEREPRESENTATION(" + ctx + ",'Body','MappedRepresentation'," + w.zoznam(polozky) + ")");
                const int pds = w.riadok("IFCPRODUCTDEFINITIONSHAPE($,$,(" + w.ref(rep) + "))");
                const int f = w.riadok("IFCMECHANICALFASTENER(" + w.novy_guid() + "," + oh + ",'BOLT',$,'M20'," +
                                       w.ref(ppl) + "," + w.ref(pds) + ",$,20.,60.)");
                casti.push_back(f);
            }
        }
        zostava(casti, x, y, z);
    }
    w.riadok("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + w.novy_guid() + "," + oh + ",$,$," + w.zoznam(v_podlazi) + "," +
             w.ref(podlazie) + ")");
    w.riadok("IFCRELASSOCIATESMATERIAL(" + w.novy_guid() + "," + oh + ",$,$," + w.zoznam(s_materialom) + "," +
             w.ref(material) + ")");
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

}  // namespace testsupport::ifc_generated
