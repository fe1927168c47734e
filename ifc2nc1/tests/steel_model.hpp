#pragma once
// A synthetic IFC2X3 steel model: beams with an opening through the web
// (one of them an opening that cannot be built), bolted plates (one a copy
// turned in its own frame), a plate with a blind pocket, a member shorter
// than its stated length and a faceted tube, with French and English
// detailing sets.

#include <string>

#include <Eigen/Core>
#include <Eigen/Geometry>

#include "ifc2nc1/tests/model_text.hpp"

namespace steelmodel {

using Eigen::Vector3d;
using modeltest::Model;

// Bolts of one plate: shanks of radius 10 through z = -25 … 35, as
// fasteners with a head, a washer and a nut, placed in the plate's axes
// (x along `xdir`), the first one slotted along x.
inline void bolts(Model& m, const std::string& prefix, const Vector3d& origin, const Vector3d& xdir, bool slotted) {
    const Vector3d ydir = Vector3d::UnitZ().cross(xdir);
    const double at[4][2] = {{-200, -50}, {200, -50}, {-200, 50}, {200, 50}};
    for (int k = 0; k < 4; ++k) {
        const Vector3d p = origin + at[k][0] * xdir + at[k][1] * ydir + Vector3d(0, 0, -25);
        const int shank = m.extrusion(m.circle(10), 60);
        const int head = m.extrusion(m.circle(17), 8, {0, 0, 1}, m.axes({0, 0, -8}));
        const int washer = m.extrusion(m.circle(20), 3, {0, 0, 1}, m.axes({0, 0, 57}));
        const int nut = m.extrusion(m.circle(16), 12, {0, 0, 1}, m.axes({0, 0, 60}));
        const int item = m.mapped({shank, head, washer, nut});
        const int el = m.element("IFCMECHANICALFASTENER", prefix + std::to_string(k), "'BOLT'",
                                 m.body({item}, "MappedRepresentation"), "$", m.local(p, {0, 0, 1}, xdir), ",$,$");
        modeltest::Props props = {{"Bolt size", "IFCLABEL('20')"}, {"Bolt hole diameter", "IFCLENGTHMEASURE(22.)"}};
        if (slotted && k == 0) props.push_back({"Slotted hole x", "IFCLENGTHMEASURE(20.)"});
        m.pset({el}, "Tekla Bolt", props);
    }
}

// The model: a beam with an opening through its web, a second beam whose
// opening cannot be built, a bolted plate and a copy of it turned 90° in
// its own frame, a plate with a blind pocket, a member whose stated length
// its solid does not reach (bent), a faceted 16-gon tube; French and
// English detailing sets (marks, profiles, quantities).
inline std::string steel_model() {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    auto common = [&](int el, const char* mark, const char* profile, bool french) {
        if (french)
            m.pset({el}, "Tekla Commun",
                   {{"Rep\\X2\\00E8\\X0\\re", std::string("IFCLABEL('") + mark + "')"},
                    {"Profil", std::string("IFCLABEL('") + profile + "')"}});
        else
            m.pset({el}, "Tekla Common",
                   {{"Part mark", std::string("IFCLABEL('") + mark + "')"},
                    {"Profile", std::string("IFCLABEL('") + profile + "')"}});
        m.material({el}, steel);
    };

    // B1: HEA 200 x 6000 along z, a 100 x 60 opening through the web.
    const int hea = m.add("IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.)");
    const int b1 = m.element("IFCBEAM", "beam-1", "'BEAM'", m.body({m.extrusion(hea, 6000)}), "$", m.local({0, 0, 0}));
    common(b1, "B1", "HEA200", false);
    m.pset({b1}, "Tekla Quantity", {{"Length", "IFCLENGTHMEASURE(6000.)"}});
    const int hole = m.extrusion(m.rect(100, 60), 40, {0, 0, 1}, m.axes({-20, 0, 3000}, {1, 0, 0}, {0, 0, 1}));
    const int open1 = m.element("IFCOPENINGELEMENT", "open-1", "'HOLE'", m.body({hole}), "$", m.local({0, 0, 0}));
    m.add("IFCRELVOIDSELEMENT('rv1',$,$,$," + Model::ref(b1) + "," + Model::ref(open1) + ")");

    // B2: the same section, 2000 long, with an opening whose profile is no area.
    const int b2 =
        m.element("IFCBEAM", "beam-2", "'BEAM'", m.body({m.extrusion(hea, 2000)}), "$", m.local({3000, 0, 0}));
    common(b2, "B2", "HEA200", true);
    const int line = m.add("IFCPOLYLINE((" + Model::ref(m.add("IFCCARTESIANPOINT((0.,0.))")) + "," +
                           Model::ref(m.add("IFCCARTESIANPOINT((50.,0.))")) + "))");
    const int open_prof = m.add("IFCARBITRARYOPENPROFILEDEF(.CURVE.,$," + Model::ref(line) + ")");
    const int bad = m.extrusion(open_prof, 40, {0, 0, 1}, m.axes({-20, 0, 1000}, {1, 0, 0}, {0, 0, 1}));
    const int open2 = m.element("IFCOPENINGELEMENT", "open-2", "'HOLE'", m.body({bad}), "$", m.local({3000, 0, 0}));
    m.add("IFCRELVOIDSELEMENT('rv2',$,$,$," + Model::ref(b2) + "," + Model::ref(open2) + ")");

    // P1: PL10*200 x 500 with four bolts, and a copy turned 90° about z.
    const int pl = m.rect(500, 200, "'PL10*200'");
    const Vector3d at1(0, 2000, 0), at2(2000, 2000, 0);
    const int p1 = m.element("IFCPLATE", "plate-1", "'PLATE'", m.body({m.extrusion(pl, 10)}), "$", m.local(at1));
    common(p1, "P1", "PL10*200", true);
    bolts(m, "bolt-a", at1, {1, 0, 0}, true);
    const int turned = m.extrusion(pl, 10, {0, 0, 1}, m.axes({0, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    const int p1b = m.element("IFCPLATE", "plate-2", "'PLATE'", m.body({turned}), "$", m.local(at2));
    common(p1b, "P1", "PL10*200", true);
    bolts(m, "bolt-b", at2, {0, 1, 0}, true);

    // P2: a 300 x 150 x 20 plate with a 40 x 40 x 4 pocket from the top.
    const int slab = m.extrusion(m.rect(300, 150, "'PL20*150'"), 20);
    const int pocket = m.extrusion(m.rect(40, 40), 4, {0, 0, 1}, m.axes({0, 0, 16}));
    const int p2 = m.element("IFCPLATE", "plate-3", "'PLATE'", m.body({m.boolean(slab, pocket)}, "Clipping"), "$",
                             m.local({0, 4000, 0}));
    common(p2, "P2", "PL20*150", false);

    // M1: a member stated 6000 long whose solid is 4000 long.
    const int m1 = m.element("IFCMEMBER", "member-1", "'MEMBER'", m.body({m.extrusion(m.rect(60, 60, "'SQ60'"), 4000)}),
                             "$", m.local({0, 6000, 0}));
    common(m1, "M1", "SQ60", false);
    m.pset({m1}, "Tekla Quantit\\X2\\00E9\\X0\\s",
           {{"Longueur", "IFCLENGTHMEASURE(6000.)"}, {"Poids", "IFCMASSMEASURE(113.)"}});

    // T1: a 16-gon tube of 100 mm, wall 5, 1500 long, as a faceted brep.
    const int t1 = m.element("IFCMEMBER", "tube-1", "'TUBE'", m.body({m.faceted_tube(16, 50, 5, 1500)}, "Brep"), "$",
                             m.local({0, 8000, 0}));
    common(t1, "T1", "TUBE100*5", false);
    return m.text();
}

}  // namespace steelmodel
