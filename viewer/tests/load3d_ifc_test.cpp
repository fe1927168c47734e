// The IFC model loader: meshes, instances in both frames, part records, the
// offset, errors of single elements, cancelling, bolts, and the sample
// models; and an IFC file loaded end to end in the loader child.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "ifc/geom/tests/recess_model.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/ifc_models.hpp"
#include "testsupport/qt_print.hpp"
#include "viewer/model3d/nacitaj_ifc.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/model3d/vlastnosti.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/model3d/tests/ifc_support.hpp"

namespace m3 = viewer::model3d;
namespace n3 = viewer::nacitanie_3d;
using base::Json;

namespace {

QString zapis_ifc(const QTemporaryDir& tmp, const std::string& data, const char* meno = "model.ifc") {
    const QString path = tmp.filePath(meno);
    base::atomic_write(path, QByteArray::fromStdString(
                                 "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                                 "FILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n" +
                                 data + "ENDSEC;\nEND-ISO-10303-21;\n"));
    return path;
}

const char* kHlavicka = R"(#1=IFCPROJECT('0proj',$,'P',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#30=IFCBUILDINGSTOREY('0stor',$,'Level 1',$,$,#24,$,$,.ELEMENT.,0.);
#31=IFCRELAGGREGATES('r1',$,$,$,#1,(#30));
#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
)";

// In millimetres:
//   0box (IfcColumn, mark C1): identity placement, its body the box from
//     (2000, 4000, 1000) to (6000, 10000, 3000), which is the model's box;
//   0plate (IfcPlate, no name): 200 x 100 x 10 standing on its edge (local z
//     along world x) at (3000, 5000, 1500), a hole of radius 9 at local
//     (40, 0) cut by an opening element;
//   0m1 "M1" and 0m2 "M2" (IfcMember): one representation map, a 100 x 100
//     x 500 block, placed at (3000, 5000, 1200) and (5000, 8000, 1200);
//   0bad (IfcPlate): a profile of zero size, which gives no mesh;
//   0norep (IfcColumn): no representation.
std::string maly_model(bool so_zlym_plechom = true) {
    std::string s = std::string(kHlavicka) + R"(#100=IFCAXIS2PLACEMENT2D(#101,$);
#101=IFCCARTESIANPOINT((4000.,7000.));
#102=IFCRECTANGLEPROFILEDEF(.AREA.,$,#100,4000.,6000.);
#103=IFCCARTESIANPOINT((0.,0.,1000.));
#104=IFCAXIS2PLACEMENT3D(#103,$,$);
#105=IFCEXTRUDEDAREASOLID(#102,#104,#22,2000.);
#106=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#105));
#107=IFCPRODUCTDEFINITIONSHAPE($,$,(#106));
#108=IFCCOLUMN('0box',$,'BOX',$,$,#24,#107,$);
#110=IFCPROPERTYSINGLEVALUE('Part mark',$,IFCLABEL('C1'),$);
#111=IFCPROPERTYSET('ps1',$,'Tekla Common',$,(#110));
#112=IFCRELDEFINESBYPROPERTIES('r2',$,$,$,(#108),#111);
#200=IFCCARTESIANPOINT((3000.,5000.,1500.));
#201=IFCDIRECTION((1.,0.,0.));
#202=IFCDIRECTION((0.,1.,0.));
#203=IFCAXIS2PLACEMENT3D(#200,#201,#202);
#204=IFCLOCALPLACEMENT(#24,#203);
#205=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,100.);
#206=IFCEXTRUDEDAREASOLID(#205,#23,#22,10.);
#207=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#206));
#208=IFCPRODUCTDEFINITIONSHAPE($,$,(#207));
#209=IFCPLATE('0plate',$,'',$,$,#204,#208,$);
#210=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,9.);
#211=IFCCARTESIANPOINT((40.,0.,-5.));
#212=IFCAXIS2PLACEMENT3D(#211,$,$);
#213=IFCLOCALPLACEMENT(#204,#212);
#214=IFCEXTRUDEDAREASOLID(#210,#23,#22,20.);
#215=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#214));
#216=IFCPRODUCTDEFINITIONSHAPE($,$,(#215));
#217=IFCOPENINGELEMENT('0hole',$,$,$,$,#213,#216,$);
#218=IFCRELVOIDSELEMENT('r3',$,$,$,#209,#217);
#300=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,100.,100.);
#301=IFCEXTRUDEDAREASOLID(#300,#23,#22,500.);
#302=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#301));
#303=IFCREPRESENTATIONMAP(#23,#302);
#304=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#21,$,$);
#305=IFCMAPPEDITEM(#303,#304);
#306=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#305));
#307=IFCPRODUCTDEFINITIONSHAPE($,$,(#306));
#308=IFCMAPPEDITEM(#303,#304);
#309=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#308));
#310=IFCPRODUCTDEFINITIONSHAPE($,$,(#309));
#311=IFCCARTESIANPOINT((3000.,5000.,1200.));
#312=IFCAXIS2PLACEMENT3D(#311,$,$);
#313=IFCLOCALPLACEMENT(#24,#312);
#314=IFCCARTESIANPOINT((5000.,8000.,1200.));
#315=IFCAXIS2PLACEMENT3D(#314,$,$);
#316=IFCLOCALPLACEMENT(#24,#315);
#317=IFCMEMBER('0m1',$,'M1',$,$,#313,#307,$);
#318=IFCMEMBER('0m2',$,'M2',$,$,#316,#310,$);
#410=IFCCOLUMN('0norep',$,'NOREP',$,$,#24,$,$);
)";
    if (!so_zlym_plechom) return s + "#500=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#108,#209,#317,#318,#410),#30);\n";
    return s + R"(#400=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,0.,0.);
#401=IFCEXTRUDEDAREASOLID(#400,#23,#22,10.);
#402=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#401));
#403=IFCPRODUCTDEFINITIONSHAPE($,$,(#402));
#404=IFCPLATE('0bad',$,'BAD',$,$,#24,#403,$);
#500=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#108,#209,#317,#318,#404,#410),#30);
)";
}

std::vector<std::string> idcka(const Json& zaznamy) {
    std::vector<std::string> out;
    for (const Json& z : zaznamy) out.push_back(z["id"]);
    return out;
}

const Json& podla_id(const Json& zaznamy, const std::string& id) {
    for (const Json& z : zaznamy)
        if (z["id"] == id) return z;
    static const Json prazdny;
    ADD_FAILURE() << "no record " << id;
    return prazdny;
}

std::vector<double> cisla(const Json& a) {
    std::vector<double> out;
    for (const Json& v : a) out.push_back(v.get<double>());
    return out;
}

void blizko(const std::vector<double>& a, const std::vector<double>& b, double tol, const std::string& co) {
    ASSERT_EQ(a.size(), b.size()) << co;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol) << co << " [" << i << "]";
}

// p' = M p for a 4x4 record matrix (rows) and a point.
std::array<double, 3> aplikuj(const Json& M, double x, double y, double z) {
    std::array<double, 3> q{};
    for (int r = 0; r < 3; ++r)
        q[r] = M[r][0].get<double>() * x + M[r][1].get<double>() * y + M[r][2].get<double>() * z + M[r][3].get<double>();
    return q;
}

std::set<std::string> nody_stromu(const Json& uzol) {
    std::set<std::string> out{uzol["id"].get<std::string>()};
    for (const Json& d : uzol["deti"]) out.merge(nody_stromu(d));
    return out;
}

// Checks what must hold for every loaded model: each part record has its
// instance and product; each instance's two matrices place the product's
// glTF and CAD vertices at the same point; the part's box holds its placed
// vertices; the model box is centred in x and y with its floor at 0.
void over_ramce(const m3::Model3D& m, const std::string& co) {
    ASSERT_EQ(idcka(m.diely), idcka(m.instancie)) << co;
    for (std::size_t k = 0; k < m.diely.size(); ++k) {
        const Json& d = m.diely[k];
        const Json& inst = m.instancie[k];
        const m3::Produkt* p = m.produkty.najdi(d["produkt"]);
        ASSERT_NE(p, nullptr) << co << " " << d["id"];
        EXPECT_EQ(d["trojuholniky"], p->pocet_trojuholnikov);
        if (!p->verts_cad_mm) continue;  // a simplified bolt
        const auto& cad = *p->verts_cad_mm;
        ASSERT_EQ(cad.size(), p->verts.size()) << co;
        const std::vector<double> lo = cisla(d["bbox_min_mm"]), hi = cisla(d["bbox_max_mm"]);
        const std::size_t krok = std::max<std::size_t>(1, cad.size() / 3 / 50);
        for (std::size_t i = 0; i < cad.size() / 3; i += krok) {
            const auto w = aplikuj(inst["cad_matrix"], cad[3 * i], cad[3 * i + 1], cad[3 * i + 2]);
            const auto g = aplikuj(inst["matrix"], p->verts[3 * i], p->verts[3 * i + 1], p->verts[3 * i + 2]);
            // glTF (x, y, z) in metres is CAD (x, -z, y) in millimetres.
            EXPECT_NEAR(g[0] * 1000.0, w[0], 0.05) << co << " " << d["id"];
            EXPECT_NEAR(-g[2] * 1000.0, w[1], 0.05) << co << " " << d["id"];
            EXPECT_NEAR(g[1] * 1000.0, w[2], 0.05) << co << " " << d["id"];
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(w[a], lo[a] - 1e-6) << co << " " << d["id"];
                EXPECT_LE(w[a], hi[a] + 1e-6) << co << " " << d["id"];
            }
        }
        // Circles of the part: its product's circles placed by cad_matrix.
        ASSERT_EQ(d["kruhy"].size(), p->kruhy.size()) << co;
        for (std::size_t c = 0; c < p->kruhy.size(); ++c) {
            const m3::Kruh& g = p->kruhy[c];
            const auto w = aplikuj(inst["cad_matrix"], g[0] * 1000.0, -g[2] * 1000.0, g[1] * 1000.0);
            const std::vector<double> kruh = cisla(d["kruhy"][c]);
            blizko({kruh[0], kruh[1], kruh[2], kruh[6]}, {w[0], w[1], w[2], g[6] * 1000.0}, 1e-6, co + " circle");
        }
    }
    if (!m.diely.empty()) {
        EXPECT_NEAR(m.bbox_min_mm[2], 0.0, 1e-9) << co;
        EXPECT_NEAR(m.bbox_min_mm[0], -m.bbox_max_mm[0], 1e-6) << co;
        EXPECT_NEAR(m.bbox_min_mm[1], -m.bbox_max_mm[1], 1e-6) << co;
    }
}

}  // namespace

TEST(Load3dIfc, ElementsBecomeProductsInstancesAndRecords) {
    QTemporaryDir tmp;
    std::vector<std::pair<int, int>> priebeh;
    const m3::Model3D m = m3::nacitaj_ifc(zapis_ifc(tmp, maly_model()), "jemna",
                                          [&](int h, int s) { priebeh.emplace_back(h, s); }, {}, true, false);
    EXPECT_EQ(m.kvalita, "jemna");
    EXPECT_FALSE(m.zrusene);
    // Parts come in the order the shapes are finished; compare as sets.
    std::vector<std::string> ids = idcka(m.diely);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"0box", "0m1", "0m2", "0plate"}));
    over_ramce(m, "small model");
    // Six elements collected; one report per delivered shape.
    ASSERT_EQ(priebeh.size(), 4u);
    for (std::size_t k = 0; k < priebeh.size(); ++k) EXPECT_EQ(priebeh[k], std::make_pair(int(k) + 1, 6));

    // The unmeshable plate is reported; the column without body is not.
    EXPECT_EQ(m.chyby, QStringList{"0bad (IfcPlate): sieť sa nepodarilo vytvoriť"});
    EXPECT_TRUE(m.nekompletny);
    const std::set<std::string> v_strome = nody_stromu(m.strom);
    for (const char* id : {"root", "0proj", "0stor", "0box", "0plate", "0m1", "0m2", "0bad", "0norep"})
        EXPECT_TRUE(v_strome.count(id)) << id;

    // The box is the model: offset, box and its identity placement.
    blizko({m.offset_mm.begin(), m.offset_mm.end()}, {4000, 7000, 1000}, 1e-6, "offset");
    blizko({m.bbox_min_mm.begin(), m.bbox_min_mm.end()}, {-2000, -3000, 0}, 1e-6, "bbox min");
    blizko({m.bbox_max_mm.begin(), m.bbox_max_mm.end()}, {2000, 3000, 2000}, 1e-6, "bbox max");
    const Json& box_inst = podla_id(m.instancie, "0box");
    EXPECT_EQ(box_inst["cad_matrix"], m3::matica_json({1, 0, 0, -4000, 0, 1, 0, -7000, 0, 0, 1, -1000, 0, 0, 0, 1}));
    blizko(cisla(box_inst["matrix"][0]), {1, 0, 0, -4}, 1e-12, "matrix row 0");
    blizko(cisla(box_inst["matrix"][1]), {0, 1, 0, -1}, 1e-12, "matrix row 1");
    blizko(cisla(box_inst["matrix"][2]), {0, 0, 1, 7}, 1e-12, "matrix row 2");
    const Json& box = podla_id(m.diely, "0box");
    EXPECT_EQ(box["mark"], "C1");
    EXPECT_EQ(box["typ"], "IfcColumn");
    EXPECT_EQ(box["rodic"], "0stor");
    EXPECT_EQ(box["bez_zostavy"], true);
    EXPECT_TRUE(box["zostava"].is_null());
    std::vector<std::string> kluce;
    for (auto it = box.begin(); it != box.end(); ++it) kluce.push_back(it.key());
    EXPECT_EQ(kluce, (std::vector<std::string>{"id", "meno", "typ", "rodic", "mark", "trieda", "profil",
                                               "profil_rodina", "material", "druh", "zostava", "bez_zostavy",
                                               "bbox_min_mm", "bbox_max_mm", "trojuholniky", "produkt", "kruhy"}));
    kluce.clear();
    for (auto it = box_inst.begin(); it != box_inst.end(); ++it) kluce.push_back(it.key());
    EXPECT_EQ(kluce, (std::vector<std::string>{"id", "meno", "typ", "druh", "produkt", "matrix", "cad_matrix"}));

    // Two members of one representation map share one product, named after
    // the member delivered first.
    const Json& m1 = podla_id(m.diely, "0m1");
    const Json& m2 = podla_id(m.diely, "0m2");
    EXPECT_EQ(m1["produkt"], m2["produkt"]);
    EXPECT_NE(m1["bbox_min_mm"], m2["bbox_min_mm"]);
    for (const Json& d : m.diely)
        if (d["produkt"] == m1["produkt"]) {
            EXPECT_EQ(m.produkty.najdi(d["produkt"])->meno, d["meno"]);
            break;
        }
    EXPECT_EQ(m.produkty.size(), 3u);
    blizko(cisla(m1["bbox_min_mm"]), {3000 - 50 - 4000, 5000 - 50 - 7000, 200}, 1e-6, "member box");

    // A plate without a name: the instance takes its id, the product its class.
    const Json& plate = podla_id(m.diely, "0plate");
    EXPECT_EQ(plate["meno"], "0plate");
    EXPECT_EQ(plate["mark"], "0plate");
    EXPECT_EQ(m.produkty.najdi(plate["produkt"])->meno, "IfcPlate");
    // Its hole: circles of radius 9 mm around the hole's axis, which the
    // placement turns from local z to world x, centred 40 mm along world y.
    ASSERT_FALSE(plate["kruhy"].empty());
    for (const Json& k : plate["kruhy"]) {
        const std::vector<double> c = cisla(k);
        EXPECT_NEAR(c[6], 9.0, 0.05);
        EXPECT_NEAR(std::abs(c[3]), 1.0, 1e-6);
        EXPECT_NEAR(c[1], 5040.0 - 7000.0, 0.05);
        EXPECT_NEAR(c[2], 1500.0 - 1000.0, 0.05);
    }
    const m3::Produkt& pp = *m.produkty.najdi(plate["produkt"]);
    ASSERT_FALSE(pp.kruhy.empty());
    EXPECT_NEAR(pp.kruhy[0][6], 0.009, 5e-5);
    EXPECT_FALSE(pp.hrany.empty());
    EXPECT_EQ(pp.hrany.size() % 6, 0u);
    EXPECT_TRUE(m.skrutky.empty());
    EXPECT_EQ(m.diery, Json::object());
    EXPECT_TRUE(m.casy.contains("siet_s") && m.casy.contains("hrany_s") && m.casy.contains("celkom_s"));
    EXPECT_EQ(m.vlastnosti["podla_id"].size(), 6u);  // every collected element with a row, meshed or not
}

TEST(Load3dIfc, WithoutEdgesNoSegmentsAndNoCircles) {
    QTemporaryDir tmp;
    const m3::Model3D m = m3::nacitaj_ifc(zapis_ifc(tmp, maly_model()), "hruba", {}, {}, false, false);
    ASSERT_EQ(m.diely.size(), 4u);
    for (const m3::Produkt& p : m.produkty) {
        EXPECT_TRUE(p.hrany.empty());
        EXPECT_TRUE(p.kruhy.empty());
    }
    for (const Json& d : m.diely) EXPECT_EQ(d["kruhy"], Json::array());
}

TEST(Load3dIfc, CancellingAndEmptyModels) {
    QTemporaryDir tmp;
    const QString cesta = zapis_ifc(tmp, maly_model());
    // At the first check: nothing meshed, every element with a body reported.
    const m3::Model3D hned = m3::nacitaj_ifc(cesta, "hruba", {}, [] { return true; }, true, false);
    EXPECT_TRUE(hned.zrusene);
    EXPECT_TRUE(hned.nekompletny);
    EXPECT_EQ(hned.chyby.size(), 5);
    for (const char* id : {"0box", "0m1", "0m2", "0plate", "0bad"})
        EXPECT_TRUE(hned.chyby.join("|").contains(QString(id) + " (")) << id;
    EXPECT_TRUE(hned.diely.empty());
    EXPECT_TRUE(hned.produkty.empty());

    // After meshing, at the first product: the call ends without products.
    int hlasene = 0;
    const m3::Model3D neskoro =
        m3::nacitaj_ifc(cesta, "hruba", [&](int, int) { ++hlasene; }, [&] { return hlasene >= 4; }, true, false);
    EXPECT_TRUE(neskoro.zrusene);
    EXPECT_TRUE(neskoro.produkty.empty());
    EXPECT_TRUE(neskoro.diely.empty());
    EXPECT_EQ(neskoro.strom, m3::novy_koren());
    EXPECT_EQ(neskoro.offset_mm, (m3::Vec3{0, 0, 0}));
    EXPECT_TRUE(neskoro.casy.contains("hrany_s"));

    // A file with none of the four classes.
    const m3::Model3D prazdny = m3::nacitaj_ifc(zapis_ifc(tmp, kHlavicka, "empty.ifc"), "hruba", {}, {}, true, false);
    EXPECT_TRUE(prazdny.produkty.empty());
    EXPECT_TRUE(prazdny.diely.empty());
    EXPECT_TRUE(prazdny.instancie.empty());
    EXPECT_TRUE(prazdny.chyby.isEmpty());
    EXPECT_FALSE(prazdny.nekompletny);
    EXPECT_EQ(prazdny.strom, m3::novy_koren());
    EXPECT_EQ(prazdny.casy.size(), 1u);
    EXPECT_TRUE(prazdny.casy.contains("siet_s"));

    // A file that is no IFC text reaches the caller.
    base::atomic_write(tmp.filePath("bad.ifc"), "not a model");
    EXPECT_THROW(m3::nacitaj_ifc(tmp.filePath("bad.ifc"), "hruba", {}, {}, true, false), base::Error);
}

// A model whose only product is a discrete accessory with a body (an
// embedded plate 300 x 200 x 20 as a faceted brep) shows it as its one part;
// one whose accessory has no body has no part at all.
TEST(Load3dIfc, AccessoriesWithABodyAreParts) {
    QTemporaryDir tmp;
    const QString s_telom = tmp.filePath("accessory.ifc"), bez_tela = tmp.filePath("bare.ifc");
    base::atomic_write(s_telom, QByteArray::fromStdString(testsupport::ifc_models::model_prislusenstva(true)));
    base::atomic_write(bez_tela, QByteArray::fromStdString(testsupport::ifc_models::model_prislusenstva(false)));
    const m3::Model3D m = m3::nacitaj_ifc(s_telom, "hruba", {}, {}, true, false);
    ASSERT_EQ(m.diely.size(), 1u);
    EXPECT_EQ(m.diely[0]["id"], "0acc");
    EXPECT_EQ(m.diely[0]["typ"], "IfcDiscreteAccessory");
    // Its box is the plate's: 300 x 200 x 20 mm.
    const Json& lo = m.diely[0]["bbox_min_mm"];
    const Json& hi = m.diely[0]["bbox_max_mm"];
    EXPECT_NEAR(hi[0].get<double>() - lo[0].get<double>(), 300, 1e-6);
    EXPECT_NEAR(hi[1].get<double>() - lo[1].get<double>(), 200, 1e-6);
    EXPECT_NEAR(hi[2].get<double>() - lo[2].get<double>(), 20, 1e-6);
    EXPECT_FALSE(m.nekompletny);

    const m3::Model3D prazdny = m3::nacitaj_ifc(bez_tela, "hruba", {}, {}, true, false);
    EXPECT_TRUE(prazdny.diely.empty());
    EXPECT_EQ(n3::sprava_vysledku(prazdny), Json::array({"chyba", n3::TEXT_ZIADNY_DIEL}));
}

// A model whose parts are building element proxies (an exporter that writes
// no beam, column, member or plate) shows each proxy with a body, as the
// converter takes them: the embedded plate of 300 x 200 x 20 written as a
// proxy is the model's one part. A proxy without a body is none, and beside
// a beam a proxy is no part either.
TEST(Load3dIfc, ProxiesWithABodyAreThePartsOfAModelWithoutPartClasses) {
    QTemporaryDir tmp;
    const std::string akc = "IFCDISCRETEACCESSORY('0acc',$,'EMBED',$,$,#24,";
    const auto ako_proxy = [&](std::string text, const std::string& rep) {
        const std::size_t i = text.find(akc);
        EXPECT_NE(i, std::string::npos);
        const std::size_t end = text.find(";\n", i);
        text.replace(i, end - i, "IFCBUILDINGELEMENTPROXY('0prx',$,'P1',$,$,#24," + rep + ",$,$)");
        return text;
    };
    const std::string s_telom = ako_proxy(testsupport::ifc_models::model_prislusenstva(true), "#340");
    const QString proxy = tmp.filePath("proxy.ifc");
    base::atomic_write(proxy, QByteArray::fromStdString(s_telom));
    const m3::Model3D m = m3::nacitaj_ifc(proxy, "hruba", {}, {}, true, false);
    ASSERT_EQ(m.diely.size(), 1u);
    EXPECT_EQ(m.diely[0]["id"], "0prx");
    EXPECT_EQ(m.diely[0]["typ"], "IfcBuildingElementProxy");
    const Json& lo = m.diely[0]["bbox_min_mm"];
    const Json& hi = m.diely[0]["bbox_max_mm"];
    EXPECT_NEAR(hi[0].get<double>() - lo[0].get<double>(), 300, 1e-6);
    EXPECT_NEAR(hi[1].get<double>() - lo[1].get<double>(), 200, 1e-6);
    EXPECT_NEAR(hi[2].get<double>() - lo[2].get<double>(), 20, 1e-6);
    EXPECT_FALSE(m.nekompletny);
    EXPECT_NE(n3::sprava_vysledku(m), Json::array({"chyba", n3::TEXT_ZIADNY_DIEL}));

    // The same body under another identifier than "Body": no part.
    std::string bez_tela = s_telom;
    bez_tela.replace(bez_tela.find("'Body','Brep'"), 13, "'Axis','Brep'");
    base::atomic_write(tmp.filePath("axis.ifc"), QByteArray::fromStdString(bez_tela));
    const m3::Model3D os = m3::nacitaj_ifc(tmp.filePath("axis.ifc"), "hruba", {}, {}, true, false);
    EXPECT_TRUE(os.diely.empty());
    EXPECT_EQ(n3::sprava_vysledku(os), Json::array({"chyba", n3::TEXT_ZIADNY_DIEL}));

    // Beside a beam the proxy is not a part: the beam is the one shown.
    std::string s_nosnikom = s_telom;
    s_nosnikom.insert(s_nosnikom.find("#341="), "#342=IFCBEAM('0beam',$,'B1',$,$,#24,#340,$);\n");
    base::atomic_write(tmp.filePath("beam.ifc"), QByteArray::fromStdString(s_nosnikom));
    const m3::Model3D n = m3::nacitaj_ifc(tmp.filePath("beam.ifc"), "hruba", {}, {}, true, false);
    ASSERT_EQ(n.diely.size(), 1u);
    EXPECT_EQ(n.diely[0]["id"], "0beam");
}

// Bolt groups: a modelled group of four shares one product and has an axis
// per bolt; fasteners without a modelled body become simplified bolts;
// broken ones are listed without making the model incomplete.
TEST(Load3dIfc, BoltsModelledAndSimplified) {
    QTemporaryDir tmp;
    const m3::Model3D m =
        m3::nacitaj_ifc(zapis_ifc(tmp, testsupport::ifc_models::skrutkovy_model()), "hruba", {}, {}, true, true);
    over_ramce(m, "bolts");
    const std::string src = podla_id(m.diely, "0bolts#0")["produkt"];
    EXPECT_EQ(src.rfind("BOLT_SRC_", 0), 0u) << src;
    for (const char* id : {"0bolts#0", "0bolts#1", "0bolts#2", "0bolts#3"}) {
        const Json& d = podla_id(m.diely, id);
        EXPECT_EQ(d["produkt"], src);
        EXPECT_EQ(d["typ"], "IfcMechanicalFastener");
        EXPECT_EQ(d["druh"], "skrutka");
        EXPECT_EQ(d["rodic"], "0asm");
    }
    const Json& simple = podla_id(m.diely, "0simple");
    EXPECT_EQ(simple["produkt"], "BOLT_20x60");
    EXPECT_FALSE(m.nekompletny);
    EXPECT_TRUE(m.chyby.join("|").contains("0broken (IfcMechanicalFastener): geometria skrutky sa nepodarilo vytvoriť"))
        << m.chyby.join("|").toStdString();

    // Axes of the modelled bolts: 70 mm along z from each bolt's head.
    const Json& os = podla_id(m.skrutky, "0bolts#1");
    EXPECT_EQ(os["d_mm"], 16.0);
    const std::vector<double> p0 = cisla(os["p0"]), p1 = cisla(os["p1"]);
    blizko(p0, {1100 - m.offset_mm[0], 2000 - m.offset_mm[1], 0 - m.offset_mm[2]}, 1e-6, "p0");
    blizko({p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]}, {0, 0, 70}, 1e-6, "axis");
    // Every bolt has its property row.
    const m3::IndexVlastnosti vl(m.vlastnosti);
    for (const Json& d : m.diely) EXPECT_FALSE(vl.riadok(d["id"]).empty()) << d["id"];
}

// Every sample model of the IFC library's tests loads (or is refused with an
// error) and keeps the frames consistent.
TEST(Load3dIfc, SampleModels) {
    const QString dir = testsupport::fixture("IfcOpenShell");
    if (dir.isEmpty()) GTEST_SKIP() << "fixture not available: IfcOpenShell";
    int nacitane = 0, dielov = 0;
    QDirIterator it(dir, {"*.ifc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        try {
            const m3::Model3D m = m3::nacitaj_ifc(path, "hruba", {}, {}, true, true);
            over_ramce(m, QFileInfo(path).fileName().toStdString());
            ++nacitane;
            dielov += static_cast<int>(m.diely.size());
        } catch (const base::Error& e) {
            ADD_FAILURE() << path.toStdString() << ": " << e.type_name() << ": " << e.what();
        }
    }
    EXPECT_GE(nacitane, 10);
    EXPECT_GT(dielov, 0);
}

// A beam meshed without one of its openings is shown, flagged in its part
// record (and so in the sidecar), and listed; the model stays complete, so it
// is cached and opens.
TEST(Load3dIfc, PartsMeshedWithoutAnOpeningAreFlagged) {
    const std::string broken =
        "#2000=IFCCIRCLEPROFILEDEF(.AREA.,$,#16,0.);\n#2001=IFCEXTRUDEDAREASOLID(#2000,#62,#5,40.);\n"
        "#2002=IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#2001));\n#2003=IFCPRODUCTDEFINITIONSHAPE($,$,(#2002));\n"
        "#2004=IFCLOCALPLACEMENT(#22,#7);\n"
        "#2007=IFCOPENINGELEMENT('2BrokenOpeningxxxxxxxx',$,'Hole',$,'Opening',#2004,#2003,$);\n"
        "#2008=IFCRELVOIDSELEMENT('2BrokenVoidsxxxxxxxxxx',$,$,$,#50,#2007);\n";
    QTemporaryDir tmp;
    const QString path = tmp.filePath("recess.ifc");
    base::atomic_write(path, QByteArray::fromStdString(ifcmodels::recess_beam_model(broken)));
    const m3::Model3D m = m3::nacitaj_ifc(path, "hruba", {}, {}, false, false);
    EXPECT_FALSE(m.nekompletny);
    ASSERT_EQ(m.diely.size(), 1u);
    const Json& d = m.diely[0];
    EXPECT_EQ(d.value("nekompletny", false), true);
    ASSERT_EQ(d["chyby_geometrie"].size(), 1u);
    EXPECT_NE(d["chyby_geometrie"][0].get<std::string>().find("opening '2BrokenOpeningxxxxxxxx'"), std::string::npos);
    ASSERT_EQ(m.chyby.size(), 1);
    EXPECT_TRUE(m.chyby[0].startsWith("3a4T1xIfv5wBzZ4eT1cA0b (IfcBeam): sieť je neúplná: ")) << m.chyby[0].toStdString();

    const QString sidecar = tmp.filePath("recess.json");
    m3::zapis_json(sidecar, m);
    const m3::Model3D z = m3::nacitaj_z_json(sidecar);
    EXPECT_EQ(z.diely[0]["nekompletny"], true);
    EXPECT_EQ(z.diely[0]["chyby_geometrie"], d["chyby_geometrie"]);

    // A complete beam's record has neither key.
    base::atomic_write(path, QByteArray::fromStdString(ifcmodels::recess_beam_model()));
    const m3::Model3D ok = m3::nacitaj_ifc(path, "hruba", {}, {}, false, false);
    ASSERT_EQ(ok.diely.size(), 1u);
    EXPECT_FALSE(ok.diely[0].contains("nekompletny"));
    EXPECT_TRUE(ok.chyby.isEmpty());
}

// An IFC file through the loader child, the way the window opens it.
TEST(Load3dIfc, LoadsInTheChildAndThenFromTheCache) {
    QTemporaryDir tmp;
    const QString model = zapis_ifc(tmp, maly_model());
    for (bool z_cache : {false, true}) {
        SCOPED_TRACE(z_cache);
        auto p = n3::spusti(model, "hruba", tmp.filePath("cache"), true);
        std::optional<Json> koniec;
        while (auto z = p->get(120.0))
            if (n3::druh_spravy(*z) != "priebeh") {
                koniec = z;
                break;
            }
        ASSERT_TRUE(koniec);
        // The unmeshable plate makes the model incomplete: it is not cached,
        // so both loads report it.
        ASSERT_EQ(n3::druh_spravy(*koniec), "chyba") << koniec->dump();
        EXPECT_EQ((*koniec)[1], std::string(n3::TEXT_CIASTOCNE) + " 0bad (IfcPlate): sieť sa nepodarilo vytvoriť");
    }
    // Without the broken plate the model is cached and the second load hits.
    const QString dobry = zapis_ifc(tmp, maly_model(false), "good.ifc");
    for (bool z_cache : {false, true}) {
        auto p = n3::spusti(dobry, "hruba", tmp.filePath("cache"), true);
        std::optional<Json> koniec;
        while (auto z = p->get(120.0))
            if (n3::druh_spravy(*z) != "priebeh") {
                koniec = z;
                break;
            }
        ASSERT_TRUE(koniec);
        ASSERT_EQ(n3::druh_spravy(*koniec), "ok") << koniec->dump();
        const Json& ok = (*koniec)[1];
        EXPECT_EQ(ok["pocet_dielov"], 4);
        EXPECT_EQ(ok["z_cache"], z_cache);
        EXPECT_EQ(podla_id(ok["instancie"], "0box")["cad_matrix"][0][3], -4000.0);
    }
}
