// What becomes of a model's products and figures through the ifc2nc1
// program, with models the tests write: every product with a
// representation is a part written or named; identical bodies modelled
// otherwise share one automatic mark; an angle's toe radius the NC1 cannot
// state is the rebuild's too; a fastener's size in a property set is read
// as millimetres, and the refusal says so.

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"

namespace model_account_test {

namespace {

using ifc2nc1::testy::convert_model;
using ifc2nc1::testy::Outcome;
using ifc2nc1::testy::slurp;
using modeltest::Model;

QStringList column(const Outcome& o, const char* name) {
    QStringList out;
    for (qsizetype k = 0; k < qsizetype(o.csv.rows.size()); ++k) out << o.csv.cell(k, name);
    return out;
}

}  // namespace

// Two beams, beside them a plate exported as a proxy, a slab, a projection
// that adds to a beam, and a member without a shape: the beams are written;
// each other product is named in the run's account (by class and record),
// none passed over in silence.
TEST(IfcModelAccount, EveryProductIsAPartWrittenOrNamed) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const int prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)");
    const int b1 = m.element("IFCBEAM", "beam-1", "'BEAM'", m.body({m.extrusion(prof, 3000)}), "'B1'");
    const int b2 =
        m.element("IFCBEAM", "beam-2", "'BEAM'", m.body({m.extrusion(prof, 2000)}), "'B2'", m.local({0, 2000, 0}));
    m.material({b1, b2}, steel);
    const int proxy = m.element("IFCBUILDINGELEMENTPROXY", "proxy-1", "'PLATE'",
                                m.body({m.extrusion(m.rect(300, 200), 10)}), "'P1'", m.local({0, 4000, 0}), ",$");
    const int slab = m.element("IFCSLAB", "slab-1", "'SLAB'", m.body({m.extrusion(m.rect(3000, 1000), 200)}), "$",
                               m.local({0, 6000, 0}), ",$");
    const int stud = m.element("IFCPROJECTIONELEMENT", "stud-1", "'STUD'", m.body({m.extrusion(m.circle(10), 80)}), "$",
                               m.local({0, 0, 100}));
    m.add("IFCRELPROJECTSELEMENT('rp',$,$,$," + Model::ref(b1) + "," + Model::ref(stud) + ")");
    const int bare = m.element("IFCMEMBER", "bare-1", "'MEMBER'", 0, "'M1'");
    QTemporaryDir dir;
    const Outcome o = convert_model(m.text(), dir.path());
    EXPECT_EQ(column(o, "name"), (QStringList{"B1", "B2"})) << o.all_text.toStdString();
    EXPECT_EQ(column(o, "status"), (QStringList{"OK", "OK"})) << o.all_text.toStdString();
    const QString notes = o.csv.at("B1", "warnings");
    EXPECT_TRUE(
        notes.contains("NOTE: 3 product(s) of the model with a representation are no part the converter "
                       "reads, so no NC1 is written for them (1 IfcBuildingElementProxy, 1 "
                       "IfcProjectionElement, 1 IfcSlab): "))
        << notes.toStdString();
    for (const int id : {proxy, slab, stud}) EXPECT_TRUE(notes.contains(QStringLiteral("#%1=").arg(id))) << id;
    EXPECT_TRUE(notes.contains(QStringLiteral("NOTE: 1 product(s) of a part's class have no shape, so no part is "
                                              "written for them: #%1=IfcMember (bare-1)")
                                   .arg(bare)))
        << notes.toStdString();
}

// Square tubes 80 x 80 x 4 without a mark, faceted breps of one length, one
// with its corners listed from another (the same body in other records):
// one part, one automatic mark of quantity 2 (they kept two marks, their
// NC1 files alike). One a step of 0.01 mm longer: two marks.
TEST(IfcModelAccount, IdenticalBodiesModelledOtherwiseShareOneAutomaticMark) {
    for (const double longer : {0.0, 0.01}) {
        SCOPED_TRACE(longer);
        Model m;
        const int steel = m.add("IFCMATERIAL('S355J2')");
        std::vector<int> els;
        for (int k = 0; k < 2; ++k) {
            const int tube = m.faceted_tube(4, 40 * std::numbers::sqrt2, 4 * std::numbers::sqrt2, 3610 + k * longer, k);
            const int el = m.element("IFCCOLUMN", "column-" + std::to_string(k), "'COLUMN'", m.body({tube}, "Brep"),
                                     "$", m.local({1000.0 * k, 0, 0}));
            m.pset({el}, "Tekla Common", {{"Profile", "IFCLABEL('SHS80x4')"}});
            els.push_back(el);
        }
        m.material(els, steel);
        QTemporaryDir dir;
        const Outcome o = convert_model(m.text(), dir.path());
        EXPECT_EQ(o.rc, 0) << o.all_text.toStdString();
        if (longer == 0.0) {
            EXPECT_EQ(column(o, "mark"), QStringList{"SHS80x4-001"}) << o.all_text.toStdString();
            EXPECT_EQ(column(o, "qty"), QStringList{"2"});
        } else {
            EXPECT_EQ(column(o, "mark"), (QStringList{"SHS80x4-001", "SHS80x4-002"})) << o.all_text.toStdString();
            EXPECT_EQ(column(o, "qty"), (QStringList{"1", "1"}));
            EXPECT_EQ(column(o, "length"), (QStringList{"3610.0", "3610.01"}));
        }
        EXPECT_EQ(column(o, "status").filter("OK").size(), o.csv.rows.size()) << o.all_text.toStdString();
    }
}

// An L 100 x 100 x 10 whose toes the model rounds at 8 (its catalogue row at
// 6; the NC1 states no toe radius), six of one mark: OK and PASS, the
// rebuild's toes the model's (it was SUSPECT, 0.83 mm off a rebuild with
// the catalogue's toes).
TEST(IfcModelAccount, AnAnglesToeRadiusIsTheRebuildsToo) {
    Model m;
    const int place = m.add("IFCAXIS2PLACEMENT2D(" + Model::ref(m.add("IFCCARTESIANPOINT((0.,0.))")) + ",$)");
    const int prof =
        m.add("IFCLSHAPEPROFILEDEF(.AREA.,'L100X100X10'," + Model::ref(place) + ",100.,100.,10.,12.,8.,$,$,$)");
    std::vector<int> els;
    for (int k = 0; k < 6; ++k)
        els.push_back(m.element("IFCMEMBER", "angle-" + std::to_string(k), "'ANGLE'", m.body({m.extrusion(prof, 2400)}),
                                "'A1'", m.local({1000.0 * k, 0, 0})));
    m.material(els, m.add("IFCMATERIAL('S355J2')"));
    QTemporaryDir dir;
    const Outcome o = convert_model(m.text(), dir.path());
    EXPECT_EQ(o.rc, 0) << o.all_text.toStdString();
    EXPECT_EQ(o.csv.at("A1", "qty"), "6");
    EXPECT_EQ(o.csv.at("A1", "status"), "OK") << o.all_text.toStdString();
    EXPECT_EQ(o.csv.at("A1", "check"), "PASS") << o.all_text.toStdString();
}

// A section named by its catalogue row whose root radius the model states
// otherwise (an L 120 x 80 x 8 at 10 where the row has 11, an IPE 200 at 10
// where it has 12): the NC1 states the model's radius, and its rebuild is
// the IFC solid, OK and PASS (the header once took the row's radius and the
// part failed its own check, SUSPECT). At the row's radius the NC1 states
// the row's.
TEST(IfcModelAccount, ASectionsRootRadiusIsTheRebuildsToo) {
    const struct Case {
        const char* what;
        std::string profile;
        const char* radius;  // the header's radius line
    } cases[] = {
        {"an angle at r 10", "IFCLSHAPEPROFILEDEF(.AREA.,'L120X80X8',$,120.,80.,8.,10.,$,$,$,$)", "10.00"},
        {"an angle at the row's r 11", "IFCLSHAPEPROFILEDEF(.AREA.,'L120X80X8',$,120.,80.,8.,11.,$,$,$,$)", "11.00"},
        {"an IPE at r 10", "IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,10.)", "10.00"},
        {"an IPE at the row's r 12", "IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)", "12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        const int place = m.add("IFCAXIS2PLACEMENT2D(" + Model::ref(m.add("IFCCARTESIANPOINT((0.,0.))")) + ",$)");
        std::string text = c.profile;
        text.replace(text.find("',$,"), 4, "'," + Model::ref(place) + ",");
        const int prof = m.add(text);
        const int el =
            m.element("IFCMEMBER", "member-1", "'MEMBER'", m.body({m.extrusion(prof, 2000)}), "'B1'", m.local({0, 0, 0}));
        m.material({el}, m.add("IFCMATERIAL('S355J2')"));
        QTemporaryDir dir;
        const Outcome o = convert_model(m.text(), dir.path());
        EXPECT_EQ(o.rc, 0) << o.all_text.toStdString();
        EXPECT_TRUE(o.csv.at("B1", "status") == "OK" || o.csv.at("B1", "status") == "WARN") << o.all_text.toStdString();
        EXPECT_EQ(o.csv.at("B1", "check"), "PASS") << o.all_text.toStdString();
        const QStringList lines = QString::fromLatin1(slurp(o.csv.at("B1", "nc1"))).split("\r\n");
        ASSERT_GT(lines.size(), 16) << o.all_text.toStdString();
        EXPECT_EQ(lines[15].trimmed(), c.radius) << o.all_text.toStdString();
    }
}

// A model in metres whose fastener's property set states "Bolt size" 0.020:
// no shank of that size, an ERROR whose reason says the set's lengths are
// read as millimetres and what the file's unit is; the same model with the
// size 20 in its set converts, its hole Ø22.
TEST(IfcModelAccount, APropertySetsLengthsAreReadAsMillimetres) {
    for (const char* size : {"0.02", "20."}) {
        SCOPED_TRACE(size);
        Model m("IFC2X3", "");
        const int p =
            m.element("IFCPLATE", "plate-1", "'PLATE'", m.body({m.extrusion(m.rect(0.3, 0.2), 0.015)}), "'P1'");
        m.material({p}, m.add("IFCMATERIAL('S355J2')"));
        const int body = m.body({m.extrusion(m.circle(0.01), 0.065, {0, 0, 1}, m.axes({0, 0, -0.025}))});
        const int b = m.element("IFCMECHANICALFASTENER", "bolt-1", "'BOLT'", body, "$", m.local({0, 0, 0}), ",$,$");
        m.pset({b}, "Tekla Bolt", {{"Bolt size", std::string("IFCREAL(") + size + ")"}});
        QTemporaryDir dir;
        const Outcome o = convert_model(m.text(), dir.path());
        if (std::string(size) == "20.") {
            EXPECT_EQ(o.rc, 0) << o.all_text.toStdString();
            EXPECT_EQ(o.csv.at("P1", "n_bolt_holes"), "1") << o.all_text.toStdString();
            continue;
        }
        EXPECT_EQ(o.rc, 1);
        EXPECT_EQ(o.csv.at("P1", "status"), "ERROR");
        EXPECT_TRUE(o.csv.at("P1", "error").contains("holds no shank of its size Ø0.02")) << o.all_text.toStdString();
        EXPECT_TRUE(o.csv.at("P1", "error")
                        .contains("the size is its property set's \"Bolt size\", whose lengths "
                                  "are read as millimetres (the file's length unit is 1000 mm)"))
            << o.all_text.toStdString();
    }
}

}  // namespace model_account_test
