// The IFC model reader on small models written by the tests and on the
// sample models: units and placements, the part listing with its mark,
// quantity, profile and material rules, the proxy rules, fingerprints.

#include <gtest/gtest.h>

#include <map>

#include "ifc2nc1/model/model.hpp"
#include "ifc2nc1/model/model_detail.hpp"
#include "model_text.hpp"
#include "testsupport/fixtures.hpp"

namespace model_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;

using modeltest::Model;

namespace {

std::map<QString, IfcPart> by_guid(const std::vector<IfcPart>& parts) {
    std::map<QString, IfcPart> m;
    for (const IfcPart& p : parts) m[p.guid] = p;
    return m;
}

TEST(IfcModel, HeaderUnitsAndWorldPlacement) {
    Model h;
    h.description_ = "'first','second'";
    h.file_name_ = "'name.ifc','2020-01-01',('a'),('o'),'PRE 1','ORIG 2','AUTH'";
    const auto hf = h.open();
    const inv_scan::HeaderInfo info = inv_scan::header_info(*hf);
    EXPECT_EQ(info.originating_system, "ORIG 2");
    EXPECT_EQ(info.preprocessor, "PRE 1");
    EXPECT_EQ(info.authorization, "AUTH");
    EXPECT_EQ(info.fname, "name.ifc");
    EXPECT_EQ(info.description, "first; second");
    h.description_ = "";
    EXPECT_EQ(inv_scan::header_info(*h.open()).description, "");

    const struct {
        const char* unit;
        double mm;
    } units[] = {{"MILLI", 1.0}, {"", 1000.0}, {"inch", 25.4}, {"none", 1.0}, {"bad", 1.0}};
    for (const auto& c : units) {
        Model m("IFC2X3", c.unit);
        EXPECT_NEAR(ifc2nc1::model::unit_scale(*m.open()), c.mm, 1e-12) << c.unit;
    }
    Model metres("IFC2X3", "");
    const int pl = metres.local({1, 2, 3}, {0, 0, 1}, {0, 1, 0});
    const int el = metres.element("IFCBEAM", "g1", "'B'", 0, "$", pl);
    const auto f = metres.open();
    const Mat4 w = _world(f->by_id(el), ifc2nc1::model::unit_scale(*f));
    EXPECT_NEAR(w(0, 3), 1000.0, 1e-9);
    EXPECT_NEAR(w(1, 3), 2000.0, 1e-9);
    EXPECT_NEAR(w(2, 3), 3000.0, 1e-9);
    EXPECT_NEAR(w(1, 0), 1.0, 1e-12);  // x axis along world y, unscaled
    EXPECT_NEAR(w(0, 1), -1.0, 1e-12);
    EXPECT_EQ(w(3, 3), 1.0);
}

// One model, one part per rule: where the mark, the quantities, the profile,
// the grade and the accessory flag come from.
TEST(IfcModel, PartRecordsTakeEachFactFromItsSource) {
    Model m;
    auto beam = [&](const char* guid, const char* name, const std::string& tag = "$", int body = 0,
                    const char* cls = "IFCBEAM") {
        if (!body) body = m.body({m.extrusion(m.rect(100, 200), 1000)});
        return m.element(cls, guid, name, body, tag);
    };
    const int b1 = beam("b1-mark-from-first-set", "'Beam'", "'T1'", m.body({m.extrusion(m.rect(100, 200, "'HEA200'"), 6000)}));
    m.pset({b1}, "Pset_BeamCommon", {{"Reference", "IFCIDENTIFIER(' R1 ')"}, {"Weight", "IFCREAL(1.)"}});
    m.pset({b1}, "Tekla Common", {{"Position", "IFCLABEL('P9')"}});
    m.qset({b1}, "BaseQuantities", {{"IFCQUANTITYWEIGHT", "NetWeight", 95.0}});
    m.pset({b1}, "Tekla Quantity", {{"Weight", "IFCREAL(96.2)"}, {"Length", "IFCREAL(6000.)"}});
    m.material({b1}, m.add("IFCMATERIAL('S355')"));

    const int b2 = beam("b2-blank-then-second-set", "$");
    m.pset({b2}, "A", {{"Position", "IFCLABEL('   ')"}, {"Mark", "IFCLABEL('ignored')"}, {"Material", "IFCINTEGER(355)"}});
    m.pset({b2}, "B", {{"Mark", "IFCLABEL('M2')"}, {"Grade", "IFCLABEL(' S235 ')"}});
    m.qset({b2}, "Qto_BeamBaseQuantities", {{"IFCQUANTITYLENGTH", "Length", 4000.0}});

    const int b3 = beam("b3-integer-mark", "$");
    m.pset({b3}, "S", {{"Mark", "IFCINTEGER(12)"}, {"Profile", "IFCINTEGER(203)"}});
    m.pset({b3}, "T", {{"Profile", "IFCLABEL(' HEA200 ')"}, {"Material", "IFCLABEL('   ')"}, {"Grade", "IFCLABEL('X')"}});
    m.material({b3}, m.add("IFCMATERIAL('FromAssociation')"));
    const int b4 = beam("b4-real-mark", "$");
    m.pset({b4}, "S", {{"Mark", "IFCREAL(12.)"}, {"Length", "IFCREAL(5.)"}});  // not a quantity set

    beam("b5ABCDEFGH-default-tag-and-generic-name", "'Beam'", "'ID1A2B3C4D-5E6F'");
    beam("b6-short-id-tag", "'Beam'", "'ID12-'");
    beam("b7-name-IFC", "'IFC'", "'id1a2b3c4d-x'");
    beam("b8-name-like-default-tag", "'ID1A2B3C4D-9'");

    const int nut = beam("p1-nut", "'NUT'", "$", 0, "IFCPLATE");
    m.pset({nut}, "S", {{"Profile", "IFCLABEL('M20')"}});
    beam("p2-walnut", "'Walnut bracket'", "$", 0, "IFCPLATE");
    beam("p3-anchor", "'Anchor plate'", "$", 0, "IFCPLATE");
    beam("p4-washer", "'washer'", "$", 0, "IFCPLATE");

    const int a1 = beam("a1-in-assembly", "'Part in assembly'");
    const int asm_id = m.element("IFCELEMENTASSEMBLY", "asm", "'ASM1'", 0, "'AT'", 0, ",.FACTORY.,.NOTDEFINED.");
    m.aggregate(asm_id, {a1});
    const int ot = beam("o1-object-type", "$", "$", m.body({m.brep({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                                     {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}})}));
    (void)ot;
    m.element("IFCCOLUMN", "c1-no-representation", "'C'", 0);
    m.element("IFCCOLUMN", "c2-axis-only", "'C2'", m.shape({{"'Axis'", "Curve3D", {}}}));

    const auto f = m.open();
    const std::vector<IfcPart> parts = parts_of(*f);
    auto p = by_guid(parts);
    ASSERT_EQ(p.count("b1-mark-from-first-set"), 1u);

    const IfcPart& r1 = p["b1-mark-from-first-set"];
    EXPECT_EQ(r1.mark, "R1");
    EXPECT_EQ(r1.mark_src, "Pset_BeamCommon.Reference");
    EXPECT_FALSE(r1.nomark);
    EXPECT_EQ(r1.tag, "T1");
    EXPECT_EQ(r1.weight, 95.0);       // the first quantity set; Pset_BeamCommon is none
    EXPECT_EQ(r1.length_q, 6000.0);   // the later Tekla set fills what is still absent
    EXPECT_EQ(r1.profile, "HEA200");  // the extrusion's ProfileName
    EXPECT_EQ(r1.profile_def, "IfcRectangleProfileDef");
    EXPECT_EQ(r1.material, "S355");
    EXPECT_EQ(r1.cls, "IfcBeam");

    const IfcPart& r2 = p["b2-blank-then-second-set"];
    EXPECT_EQ(r2.mark, "M2");
    EXPECT_EQ(r2.mark_src, "B.Mark");
    EXPECT_EQ(r2.material, "S235");
    EXPECT_EQ(r2.length_q, 4000.0);
    EXPECT_FALSE(r2.weight);

    EXPECT_EQ(p["b3-integer-mark"].mark, "12");
    EXPECT_EQ(p["b3-integer-mark"].profile, "HEA200");
    EXPECT_EQ(p["b3-integer-mark"].material, "FromAssociation");
    EXPECT_EQ(p["b4-real-mark"].mark, "12.0");
    EXPECT_FALSE(p["b4-real-mark"].length_q);

    const IfcPart& auto5 = p["b5ABCDEFGH-default-tag-and-generic-name"];
    EXPECT_EQ(auto5.mark, "Beam_b5ABCDEF");
    EXPECT_EQ(auto5.mark_src, "auto");
    EXPECT_TRUE(auto5.nomark);
    EXPECT_EQ(p["b6-short-id-tag"].mark, "ID12-");
    EXPECT_EQ(p["b6-short-id-tag"].mark_src, "Tag");
    EXPECT_EQ(p["b7-name-IFC"].mark, "IFC");
    EXPECT_EQ(p["b7-name-IFC"].mark_src, "Name");
    EXPECT_TRUE(p["b8-name-like-default-tag"].nomark);

    EXPECT_TRUE(p["p1-nut"].accessory);
    EXPECT_EQ(p["p1-nut"].mark, "NUT");
    EXPECT_EQ(p["p1-nut"].cls, "IfcPlate");
    EXPECT_FALSE(p["p2-walnut"].accessory);
    EXPECT_TRUE(p["p3-anchor"].accessory);
    EXPECT_TRUE(p["p4-washer"].accessory);

    EXPECT_EQ(p["a1-in-assembly"].assembly, "ASM1");
    EXPECT_EQ(p["o1-object-type"].profile_def, "");
    EXPECT_EQ(p.count("c1-no-representation"), 0u);
    EXPECT_EQ(p.count("c2-axis-only"), 1u);

    // Class by class in PART_CLASSES order, file order within a class.
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front().guid, "b1-mark-from-first-set");
    EXPECT_EQ(parts.back().guid, "p4-washer");
    EXPECT_EQ(parts[parts.size() - 5].guid, "c2-axis-only");
}

TEST(IfcModel, ProfileNameSourcesAndFirstProfileDefinition) {
    Model m("IFC4");
    const int e1 = m.extrusion(m.rect(10, 10), 10), e2 = m.extrusion(m.circle(5), 10), e3 = m.extrusion(m.rect(1, 1), 1);
    const int mapped_first = m.element("IFCBEAM", "mapped-first", "$", m.body({m.mapped({e1}), e2}), "$", 0, ",$");
    const int bool_first = m.element("IFCBEAM", "bool-first", "$", m.body({m.boolean(e1, e3), e2}), "$", 0, ",$");
    const int faceted = m.element("IFCBEAM", "faceted", "$",
                                  m.body({m.brep({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                 {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}})}),
                                  "$", 0, ",$");
    const int lower = m.element("IFCBEAM", "lower-body", "$", m.shape({{"'body'", "SweptSolid", {e1}}}), "$", 0, ",$");
    // A mapped representation that holds its own mapped item.
    const int self = m.next_id();
    m.add("IFCMAPPEDITEM(#" + std::to_string(self + 1) + ",#" + std::to_string(self + 4) + ")");
    m.add("IFCREPRESENTATIONMAP(#" + std::to_string(self + 2) + ",#" + std::to_string(self + 3) + ")");
    m.add("IFCAXIS2PLACEMENT3D(#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#" + std::to_string(self) + "))");
    m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#" + std::to_string(self + 5) + ",$,$)");
    m.add("IFCCARTESIANPOINT((0.,0.,0.))");
    const int loop = m.element("IFCBEAM", "self-mapped", "$", m.body({self}), "$", 0, ",$");
    const int type_named = m.element("IFCBEAM", "type-named", "$", m.body({e1}), "$", 0, ",$", "'OT'");
    const int type_obj = m.add("IFCBEAMTYPE('bt',$,'TypeName',$,$,$,$,$,$,.BEAM.)");
    m.add("IFCRELDEFINESBYTYPE('rt',$,$,$,(#" + std::to_string(type_named) + "),#" + std::to_string(type_obj) + ")");
    const int obj_only = m.element("IFCBEAM", "object-type", "$", m.body({e1}), "$", 0, ",$", "'  OT  '");
    const auto f = m.open();
    auto sw = [&](int id) { return _first_profile_def(f->by_id(id)); };
    ASSERT_NE(sw(mapped_first), nullptr);
    EXPECT_EQ(sw(mapped_first)->id(), f->by_id(e2).get("SweptArea").as_entity()->id());
    EXPECT_EQ(sw(bool_first)->id(), f->by_id(e1).get("SweptArea").as_entity()->id());
    EXPECT_EQ(sw(faceted), nullptr);
    EXPECT_EQ(sw(lower), nullptr);
    EXPECT_EQ(sw(loop), nullptr);  // ends, finding nothing
    EXPECT_EQ(_profile_name(f->by_id(type_named), {}), "TypeName");
    EXPECT_EQ(_profile_name(f->by_id(obj_only), {}), "  OT  ");  // as written
    EXPECT_EQ(_profile_name(f->by_id(faceted), {}), "");
}

TEST(IfcModel, ProxyRulesAndStandardCaseBeams) {
    {
        Model m;
        auto proxy = [&](const char* guid, const std::vector<std::tuple<std::string, std::string, std::vector<int>>>& reps) {
            return m.element("IFCBUILDINGELEMENTPROXY", guid, "$", m.shape(reps), "$", 0, ",$");
        };
        const int e = m.extrusion(m.rect(1, 1), 1);
        proxy("body", {{"'Body'", "SweptSolid", {e}}});
        proxy("axis-only", {{"'Axis'", "Curve3D", {}}});
        proxy("lower-case-body", {{"'Axis'", "Curve3D", {}}, {"'body'", "SweptSolid", {e}}});
        proxy("axis-and-body", {{"'Axis'", "Curve3D", {}}, {"'Body'", "SweptSolid", {e}}});
        const auto f = m.open();
        const auto parts = parts_of(*f);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].guid, "body");
        EXPECT_EQ(parts[0].cls, "IfcBuildingElementProxy");
        EXPECT_EQ(parts[0].mark, "BuildingElementProxy_body");
        EXPECT_EQ(parts[1].guid, "axis-and-body");
        EXPECT_TRUE(parts_of(*f, std::nullopt, false).empty());
    }
    {
        Model m;
        const int e = m.extrusion(m.rect(1, 1), 1);
        m.element("IFCBUILDINGELEMENTPROXY", "proxy", "$", m.body({e}), "$", 0, ",$");
        m.element("IFCPLATE", "plate", "'PL1'", m.body({e}));
        const auto f = m.open();
        ASSERT_EQ(parts_of(*f).size(), 1u);
        EXPECT_EQ(parts_of(*f)[0].guid, "plate");
        EXPECT_EQ(parts_of(*f, std::nullopt, true).size(), 2u);
    }
    {
        // IFC4: StandardCase beams are listed as beams, in file order with
        // the plain ones, and they keep proxies out.
        Model m("IFC4");
        const int e = m.extrusion(m.rect(1, 1), 1);
        m.element("IFCBEAMSTANDARDCASE", "sc1", "'S1'", m.body({e}), "$", 0, ",$");
        m.element("IFCBEAM", "plain", "'B'", m.body({e}), "$", 0, ",$");
        m.element("IFCBEAMSTANDARDCASE", "sc2", "$", m.body({e}), "$", 0, ",$");
        m.element("IFCPLATESTANDARDCASE", "psc", "'P'", m.body({e}), "$", 0, ",$");
        m.element("IFCBUILDINGELEMENTPROXY", "proxy", "$", m.body({e}), "$", 0, ",$");
        const auto parts = parts_of(*m.open());
        ASSERT_EQ(parts.size(), 4u);
        const char* order[] = {"sc1", "plain", "sc2", "psc"};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(parts[k].guid, order[k]);
        EXPECT_EQ(parts[2].cls, "IfcBeam");
        EXPECT_EQ(parts[2].mark, "Beam_sc2");
        EXPECT_EQ(parts[3].cls, "IfcPlate");
    }
}

TEST(IfcModel, MaterialAssociationsGiveNamesAndProfiles) {
    Model m("IFC4");
    const int e = m.extrusion(m.rect(1, 1), 1);
    auto plate = [&](const char* guid) { return m.element("IFCPLATE", guid, "'P'", m.body({e}), "$", 0, ",$"); };
    const int s355 = m.add("IFCMATERIAL('S355',$,$)");
    const int ipe = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.,$,$)");
    const int prof = m.add("IFCMATERIALPROFILE('mp',$,#" + std::to_string(s355) + ",#" + std::to_string(ipe) + ",$,$)");
    const int pset = m.add("IFCMATERIALPROFILESET('set',$,(#" + std::to_string(prof) + "),$)");
    const int usage = m.add("IFCMATERIALPROFILESETUSAGE(#" + std::to_string(pset) + ",$,$)");
    const int empty = m.add("IFCMATERIALPROFILESET('none',$,(),$)");
    const int layer = m.add("IFCMATERIALLAYER(#" + std::to_string(s355) + ",10.,$,$,$,$,$)");
    const int layers = m.add("IFCMATERIALLAYERSET((#" + std::to_string(layer) + "),'LS',$)");
    const int bare_layers = m.add("IFCMATERIALLAYERSET((),'Only the set name',$)");
    const int list = m.add("IFCMATERIALLIST((#" + std::to_string(m.add("IFCMATERIAL('First',$,$)")) + ",#" +
                           std::to_string(s355) + "))");
    const int cons = m.add("IFCMATERIALCONSTITUENTSET('cs',$,(#" +
                           std::to_string(m.add("IFCMATERIALCONSTITUENT('c',$,#" + std::to_string(s355) + ",$,$)")) + "))");
    const struct {
        const char* guid;
        int material;
        const char* name;
        const char* profile;
    } cases[] = {
        {"bare", s355, "S355", ""},           {"usage", usage, "S355", "IPE200"},
        {"empty-profiles", empty, "", ""},    {"layers", layers, "S355", ""},
        {"set-name", bare_layers, "Only the set name", ""}, {"list", list, "First", ""},
        {"constituents", cons, "S355", ""},   {"none", 0, "", ""},
    };
    std::vector<int> ids;
    for (const auto& c : cases) {
        ids.push_back(plate(c.guid));
        if (c.material) m.material({ids.back()}, c.material);
    }
    const auto f = m.open();
    for (size_t k = 0; k < ids.size(); ++k) {
        const auto [name, profile] = inv_scan::material_name(f->by_id(ids[k]));
        EXPECT_EQ(name, cases[k].name) << cases[k].guid;
        EXPECT_EQ(profile, cases[k].profile) << cases[k].guid;
    }
    // The grade of a part without grade properties is the material profile's
    // material; its profile name comes from the material profile.
    const auto p = by_guid(parts_of(*f));
    EXPECT_EQ(p.at("usage").material, "S355");
    EXPECT_EQ(p.at("usage").profile, "IPE200");
    EXPECT_EQ(p.at("none").material, "");
    EXPECT_EQ(inv_scan::parent_assembly(f->by_id(ids[0])).name, "");
}

// The digest of a known token walk, and what changes it.
TEST(IfcModel, RepresentationFingerprints) {
    auto plate = [](double ydim, double x, const std::string& extra = "", const std::string& ref = "$") {
        Model m;
        const int prof = m.add("IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.," + Model::num(ydim) + ")");
        const int pt = m.add("IFCCARTESIANPOINT((0.,0.,0.))");
        const int dir = m.add("IFCDIRECTION((0.,0.,1.))");
        const std::string r = ref == "$" ? ref : "#" + std::to_string(m.add("IFCDIRECTION(" + ref + ")"));
        const int ax = m.add("IFCAXIS2PLACEMENT3D(#" + std::to_string(pt) + ",#" + std::to_string(dir) + "," + r + ")");
        const int ext = m.add("IFCEXTRUDEDAREASOLID(#" + std::to_string(prof) + ",#" + std::to_string(ax) + ",#" +
                              std::to_string(dir) + ",50.)");
        const int body = extra.empty() ? m.body({ext}) : m.shape({{"'Body'", "SweptSolid", {ext}}, {"'Body'", "SweptSolid", {ext}}});
        const int el = m.element("IFCPLATE", "g", "'P'", body, "$", m.local({x, 0, 0}));
        return std::make_pair(m.open(), el);
    };
    const auto [f, id] = plate(10.0, 0.0);
    const QString fp = rep_fingerprint(f->by_id(id));
    EXPECT_EQ(fp, "2bcd60f3cead9a90");
    EXPECT_EQ(rep_fingerprint(plate(10.0, 5000.0).first->by_id(id)), fp);  // moved by its placement
    // Turned in its own axes (the lone extrusion's Position): the same shape.
    const auto [turned, id_t] = plate(10.0, 0.0, "", "(0.,1.,0.)");
    EXPECT_EQ(rep_fingerprint(turned->by_id(id_t)), fp);
    EXPECT_NE(rep_fingerprint(plate(10.01, 0.0).first->by_id(id)), fp);
    EXPECT_NE(rep_fingerprint(plate(-0.0004, 0.0).first->by_id(id)), rep_fingerprint(plate(0.0004, 0.0).first->by_id(id)));
    const auto [two, id2] = plate(10.0, 0.0, "twice");
    EXPECT_NE(rep_fingerprint(two->by_id(id2)), fp);

    Model m;
    const int axis_only = m.element("IFCPLATE", "axis-guid", "'A'", m.shape({{"'Axis'", "Curve3D", {}}}));
    const int no_rep = m.element("IFCPLATE", "no-rep-guid", "'N'", 0);
    const auto g = m.open();
    EXPECT_EQ(rep_fingerprint(g->by_id(axis_only)), "d41d8cd98f00b204");  // the empty text
    EXPECT_EQ(rep_fingerprint(g->by_id(no_rep)), "no-rep-guid");
}

// Typed values (here the segments of an indexed poly curve) have no
// instance number: each is walked by its type and content, so two segment
// lists that differ only in their second segment differ.
TEST(IfcModel, FingerprintsWalkTypedValuesByContent) {
    auto plate = [](const std::string& second) {
        Model m("IFC4");
        const int pts = m.add("IFCCARTESIANPOINTLIST2D(((0.,0.),(100.,0.),(100.,10.),(0.,10.)))");
        const int curve = m.add("IFCINDEXEDPOLYCURVE(#" + std::to_string(pts) + ",(IFCLINEINDEX((1,2)),IFCLINEINDEX(" +
                                second + ")),.F.)");
        const int prof = m.add("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#" + std::to_string(curve) + ")");
        const int el = m.element("IFCPLATE", "g", "'P'", m.body({m.extrusion(prof, 10)}), "$", 0, ",$");
        return rep_fingerprint(m.open()->by_id(el));
    };
    EXPECT_EQ(plate("(2,3)"), plate("(2,3)"));
    EXPECT_NE(plate("(2,3)"), plate("(3,4)"));
    EXPECT_EQ(plate("(2,3)").size(), 16);
}

TEST(IfcModelSamples, MarksGradesUnitsAndPartsOfRealModels) {
    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    {
        const ModelRead r = read_model(beam);
        ASSERT_EQ(r.parts.size(), 1u);
        const IfcPart& p = r.parts[0];
        EXPECT_EQ(p.mark, "Spikerslag");
        EXPECT_EQ(p.mark_src, "Pset_BeamCommon.Reference");
        // A face of its shell has no bound: the part is read by no one.
        EXPECT_TRUE(p.damaged.startsWith("#41=IfcFace holds 0 values in Bounds")) << p.damaged.toStdString();
        EXPECT_FALSE(p.length_q);
        std::vector<std::string> keys;
        for (auto it = r.info.begin(); it != r.info.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"path", "schema", "unit_mm", "unit_declared", "app", "n_parts", "n_bolts",
                                            "n_shanks", "class_notes", "mark_notes", "account_notes", "bolt_ids"}));
        EXPECT_EQ(r.info["unit_declared"], true);
        EXPECT_TRUE(r.info["class_notes"].empty());
        EXPECT_TRUE(r.info["mark_notes"].empty());
        EXPECT_EQ(r.info["schema"], "IFC2X3");
        EXPECT_EQ(r.info["unit_mm"], 1.0);
        // The header names no program; the fourth application record is
        // "Tekla Structures", and the Tekla row comes first in the table.
        EXPECT_EQ(r.info["app"], "Tekla");
        EXPECT_EQ(r.info["n_parts"], 1);
        EXPECT_EQ(r.info["n_bolts"], 0);
        EXPECT_EQ(r.info["n_shanks"], 0);
    }
    VELBRANT_REQUIRE_FIXTURE(bare, "IfcOpenShell/src/bonsai/test/files/ifc2x3.ifc");
    EXPECT_EQ(ifc2nc1::model::unit_scale(*ifc::File::open(bare)), 1.0);
    EXPECT_TRUE(read_model(bare).parts.empty());
    for (const char* col : {"IfcOpenShell/src/ifcbimtester/examples/01_ifcschema_translated/IFC4_col.ifc",
                            "IfcOpenShell/src/ifcbimtester/examples/01_ifcschema_translated/IFC2X3_col.ifc"}) {
        const QString path = testsupport::fixture(col);
        if (path.isEmpty()) continue;
        const ModelRead r = read_model(path);
        EXPECT_EQ(r.info["unit_mm"], 1000.0) << col;
        EXPECT_EQ(r.info["app"], "FreeCAD") << col;
        ASSERT_EQ(r.parts.size(), 1u) << col;
        EXPECT_EQ(r.parts[0].cls, "IfcBuildingElementProxy");
        EXPECT_EQ(r.parts[0].mark, "Structure");
        EXPECT_EQ(r.parts[0].mark_src, "Name");
    }
    VELBRANT_REQUIRE_FIXTURE(sc, "IfcOpenShell/test/input/standard_case_element_beam.ifc");
    const auto f = ifc::File::open(sc);
    const auto parts = parts_of(*f);
    EXPECT_EQ(parts.size(), 18u);
    for (const IfcPart& p : parts) EXPECT_EQ(p.cls, "IfcBeam");
    // The same 18 beams in an IFC4X3 file.
    const QString sc4x3 =
        testsupport::fixture("IfcOpenShell/src/ifcopenshell-python/test/fixtures/units/beam-standard-case.ifc");
    if (!sc4x3.isEmpty()) {
        const auto g = ifc::File::open(sc4x3);
        const auto beams = parts_of(*g);
        EXPECT_EQ(beams.size(), 18u);
        for (const IfcPart& p : beams) EXPECT_EQ(p.cls, "IfcBeam");
    }
}

}  // namespace

}  // namespace model_test
