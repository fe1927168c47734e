// What a model states of its parts, held against what ifc2nc1 writes: the
// instances one NC1 counts (plates of one volume and two shapes, square
// tubes of two lengths, under mapped items as detailing programs export
// them), openings the part lacks, materials that name no steel, and the
// file's length unit against the part's size. Each through the program
// itself, with the volumes against a hand calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "testsupport/qt_print.hpp"

namespace witness_test {

using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;
using modeltest::Model;

namespace {

QString write_model(const QTemporaryDir& dir, const QString& name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(text));
    return path;
}

struct Conversion {
    int exit_code = -1;
    Csv csv;
    QString out;
};

Conversion convert(const QTemporaryDir& dir, const QString& name, const std::string& text,
                   const QStringList& extra = {}) {
    const QString model = write_model(dir, name + ".ifc", text);
    Conversion r;
    r.out = dir.filePath("out_" + name);
    const base::child::Result run = run_program(QStringList{model, "-o", r.out} + extra);
    EXPECT_EQ(run.outcome, base::child::Outcome::Exited) << run.stderr_tail;
    r.exit_code = run.exit_code;
    r.csv = read_csv(QDir(r.out).filePath("report.csv"));
    return r;
}

// Plates x × y × 10 of one steel, each a faceted brep, under an
// IfcMappedItem or plain, with a mark (Tag) or none.
std::string plates(const std::vector<std::pair<double, double>>& sizes, bool mapped, const std::string& tag = "$") {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    std::vector<int> els;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const int b = m.box(sizes[k].first, sizes[k].second, 10);
        const int shape =
            mapped ? m.body({m.mapped({b}, {0, 0, 0}, "Brep")}, "MappedRepresentation") : m.body({b}, "Brep");
        els.push_back(m.element("IFCPLATE", "plate-" + std::to_string(k), "$", shape, tag,
                                m.local({0, 1000.0 * static_cast<double>(k), 0})));
    }
    m.material(els, steel);
    return m.text();
}

QStringList rows_of(const Csv& csv, const char* column) {
    QStringList out;
    for (qsizetype k = 0; k < qsizetype(csv.rows.size()); ++k) out << csv.cell(k, column);
    return out;
}

TEST(IfcWitness, PlatesOfOneVolumeAndTwoShapesAreTwoParts) {
    // 400 x 100 x 10 and 200 x 200 x 10 both hold 400,000 mm3.
    const std::vector<std::pair<double, double>> sizes = {{400, 100}, {200, 200}, {400, 100}};
    for (const bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "plain");
        QTemporaryDir dir;
        const Conversion r = convert(dir, "plates", plates(sizes, mapped));
        EXPECT_EQ(r.exit_code, 0);
        ASSERT_EQ(r.csv.rows.size(), 2u);
        EXPECT_EQ(rows_of(r.csv, "name"), (QStringList{"Plate-001", "Plate-002"}));
        EXPECT_EQ(rows_of(r.csv, "qty"), (QStringList{"2", "1"}));
        EXPECT_EQ(rows_of(r.csv, "profile"), (QStringList{"PL10*100", "PL10*200"}));
        EXPECT_EQ(rows_of(r.csv, "length"), (QStringList{"400.0", "200.0"}));
        EXPECT_EQ(rows_of(r.csv, "status"), (QStringList{"OK", "OK"}));
        EXPECT_EQ(rows_of(r.csv, "v_ifc"), (QStringList{"400000.0", "400000.0"}));
        for (const QString& w : rows_of(r.csv, "warnings")) EXPECT_FALSE(w.contains("detailer")) << w.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(r.out).filePath("nc1/Plate-002.nc1")));
    }

    // Under one mark of the model: the mark's second shape is a part of
    // its own, and both rows say that the mark holds two, with the figures.
    QTemporaryDir dir;
    const Conversion r = convert(dir, "marked", plates(sizes, true, "'P1'"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(rows_of(r.csv, "name"), (QStringList{"P1", "P1_v2"}));
    EXPECT_EQ(rows_of(r.csv, "qty"), (QStringList{"2", "1"}));
    EXPECT_EQ(rows_of(r.csv, "profile"), (QStringList{"PL10*100", "PL10*200"}));
    EXPECT_EQ(rows_of(r.csv, "status"), (QStringList{"WARN", "WARN"}));
    EXPECT_TRUE(r.csv.at("P1_v2", "warnings")
                    .contains("WARN: mark P1 occurs with another geometry (1 instance(s): volume 400000 mm3 and box "
                              "200 x 200 x 10 mm against 400000 mm3 and 400 x 100 x 10 mm); written as P1_v2"))
        << r.csv.at("P1_v2", "warnings").toStdString();
    EXPECT_TRUE(r.csv.at("P1", "warnings").contains("WARN: mark P1 holds 2 shapes: this row counts the 2 instance(s)"));

    // Without the instance check the quantity is the model's, and the row
    // says that nothing was compared.
    const Conversion off = convert(dir, "unchecked", plates(sizes, true, "'P1'"), {"--no-instance-check"});
    EXPECT_EQ(rows_of(off.csv, "qty"), QStringList{"3"});
    EXPECT_EQ(rows_of(off.csv, "status"), QStringList{"WARN"});
    EXPECT_TRUE(off.csv.at("P1", "warnings")
                    .contains("WARN: the 3 instances of the mark were not held against its shape (the instance check "
                              "is off)"));
}

TEST(IfcWitness, BarsWithinTheVolumeToleranceButOfAnotherLengthAreTwoParts) {
    // 6000 and 6010 x 100 x 10: 0.17 % apart in volume, 10 mm in length.
    QTemporaryDir dir;
    const Conversion r = convert(dir, "bars", plates({{6000, 100}, {6010, 100}}, false, "'F1'"));
    EXPECT_EQ(rows_of(r.csv, "name"), (QStringList{"F1", "F1_v2"}));
    EXPECT_EQ(rows_of(r.csv, "length"), (QStringList{"6000.0", "6010.0"}));
    EXPECT_EQ(rows_of(r.csv, "v_ifc"), (QStringList{"6000000.0", "6010000.0"}));
    EXPECT_TRUE(
        r.csv.at("F1_v2", "warnings").contains("box 6010 x 100 x 10 mm against 6000000 mm3 and 6000 x 100 x 10 mm"))
        << r.csv.at("F1_v2", "warnings").toStdString();
}

// Square tubes 80 x 80 x 4 without a mark, as faceted breps under mapped
// items, two of each length: the automatic marks keep the lengths apart.
TEST(IfcWitness, UnmarkedSquareTubesOfTwoLengthsKeepTheirLengths) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const double lengths[] = {3610, 2720, 3610, 2720};
    std::vector<int> els;
    for (int k = 0; k < 4; ++k) {
        // Corners 40·√2 from the axis outside, 36·√2 inside: walls 4 thick.
        const int tube = m.faceted_tube(4, 40 * std::numbers::sqrt2, 4 * std::numbers::sqrt2, lengths[k]);
        const int el = m.element("IFCCOLUMN", "column-" + std::to_string(k), "'COLUMN'",
                                 m.body({m.mapped({tube}, {0, 0, 0}, "Brep")}, "MappedRepresentation"), "$",
                                 m.local({1000.0 * k, 0, 0}));
        m.pset({el}, "Tekla Common", {{"Profile", "IFCLABEL('SHS80x4')"}});
        els.push_back(el);
    }
    m.material(els, steel);
    QTemporaryDir dir;
    const Conversion r = convert(dir, "columns", m.text());
    ASSERT_EQ(r.csv.rows.size(), 2u);
    EXPECT_EQ(rows_of(r.csv, "mark"), (QStringList{"SHS80x4-001", "SHS80x4-002"}));
    EXPECT_EQ(rows_of(r.csv, "qty"), (QStringList{"2", "2"}));
    EXPECT_EQ(rows_of(r.csv, "length"), (QStringList{"3610.0", "2720.0"}));
    // (80² − 72²) · L
    EXPECT_NEAR(r.csv.cell(0, "v_ifc").toDouble(), 1216.0 * 3610, 0.01);
    EXPECT_NEAR(r.csv.cell(1, "v_ifc").toDouble(), 1216.0 * 2720, 0.01);
    for (const QString& w : rows_of(r.csv, "warnings")) EXPECT_FALSE(w.contains("detailer")) << w.toStdString();
}

// A 200 x 100 x 10 plate whose opening equals it, or holds it: the kernel
// cannot cut it, and the uncut plate is not the model's part.
TEST(IfcWitness, APlateWhoseOpeningIsLostIsSuspect) {
    for (const bool equal : {true, false}) {
        SCOPED_TRACE(equal ? "equal" : "containing");
        Model m;
        const int plate =
            m.element("IFCPLATE", "plate-1", "'PLATE'", m.body({m.extrusion(m.rect(200, 100), 10)}), "'P1'");
        m.material({plate}, m.add("IFCMATERIAL('S355J2')"));
        const int cut = equal ? m.extrusion(m.rect(200, 100), 10)
                              : m.extrusion(m.rect(300, 200), 30, {0, 0, 1}, m.axes({0, 0, -10}));
        const int opening = m.element("IFCOPENINGELEMENT", "open-1", "'HOLE'", m.body({cut}), "$");
        m.add("IFCRELVOIDSELEMENT('rv',$,$,$," + Model::ref(plate) + "," + Model::ref(opening) + ")");
        QTemporaryDir dir;
        const Conversion r = convert(dir, "opening", m.text());
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.csv.at("P1", "status"), "SUSPECT");
        EXPECT_EQ(r.csv.at("P1", "v_ifc"), "200000.0");  // uncut: 200 · 100 · 10
        EXPECT_EQ(r.csv.at("P1", "nc1"), QDir(r.out).filePath("suspect/P1.nc1"));
        EXPECT_FALSE(QFileInfo::exists(QDir(r.out).filePath("nc1/P1.nc1")));
        const QString notes = r.csv.at("P1", "warnings");
        EXPECT_TRUE(notes.startsWith("WARN: opening open-1 of the part could not be cut (")) << notes.toStdString();
        EXPECT_TRUE(
            notes.contains("CHECK: the written part lacks what the model cuts from it (1 opening(s) or "
                           "hole(s) named above)"))
            << notes.toStdString();
    }
}

// A 45 x 63 x 1000 batten of several materials, with and without the STEP
// pipeline's own check: no material but steel makes a steel part.
TEST(IfcWitness, AProductWhoseMaterialNamesNoSteelIsSuspectInBothModes) {
    const struct {
        const char* material;  // "" for none
        bool steel;
    } cases[] = {
        {"Tre", false},    {"Concrete C30/37", false}, {"Timber C24", false}, {"Aluminium EN AW-6060", false},
        {"S235JR", true},  {"Stahl verzinkt", true},   {"1.4301", true},      {"", true},
        {"Default", true},
    };
    for (const auto& c : cases)
        for (const bool check : {true, false}) {
            SCOPED_TRACE(std::string(c.material) + (check ? "" : " --no-check"));
            Model m;
            const int el =
                m.element("IFCMEMBER", "batten-1", "'BATTEN'", m.body({m.extrusion(m.rect(45, 63), 1000)}), "'B1'");
            if (*c.material) m.material({el}, m.add("IFCMATERIAL('" + std::string(c.material) + "')"));
            QTemporaryDir dir;
            const Conversion r = convert(dir, "batten", m.text(), check ? QStringList{} : QStringList{"--no-check"});
            EXPECT_EQ(r.csv.at("B1", "v_ifc"), "2835000.0");  // 45 · 63 · 1000
            const QString note = QStringLiteral("CHECK: the model's material '%1' names no steel").arg(c.material);
            if (c.steel) {
                EXPECT_EQ(r.exit_code, 0);
                EXPECT_NE(r.csv.at("B1", "status"), "SUSPECT");
                EXPECT_FALSE(r.csv.at("B1", "warnings").contains("names no steel"));
            } else {
                EXPECT_EQ(r.exit_code, 1);
                EXPECT_EQ(r.csv.at("B1", "status"), "SUSPECT");
                EXPECT_TRUE(r.csv.at("B1", "warnings").contains(note)) << r.csv.at("B1", "warnings").toStdString();
                EXPECT_TRUE(QFileInfo::exists(QDir(r.out).filePath("suspect/B1.nc1")));
            }
        }
}

// A plate of 400 x 100 x 10 written in millimetres in a file that declares
// metres: 400 m long, no steel part; in a file declaring millimetres it is
// the plate.
TEST(IfcWitness, TheDeclaredUnitIsHeldAgainstThePartsSize) {
    for (const char* unit : {"", "MILLI"}) {
        SCOPED_TRACE(unit);
        Model m("IFC2X3", unit);
        const int el = m.element("IFCPLATE", "plate-1", "'PLATE'", m.body({m.extrusion(m.rect(400, 100), 10)}), "'P1'");
        m.material({el}, m.add("IFCMATERIAL('S355J2')"));
        QTemporaryDir dir;
        const Conversion r = convert(dir, "unit", m.text());
        if (*unit) {
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_EQ(r.csv.at("P1", "status"), "OK");
            EXPECT_EQ(r.csv.at("P1", "v_ifc"), "400000.0");
        } else {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.csv.at("P1", "status"), "SUSPECT");
            EXPECT_EQ(r.csv.at("P1", "v_ifc"), "400000000000000.0");  // 4e5 · 1e5 · 1e4 mm
            EXPECT_TRUE(r.csv.at("P1", "warnings")
                            .contains("CHECK: in the file's declared unit (metre) the part is 400000 x 100000 x 10000 "
                                      "mm, which no steel part is (between 0.5 mm thick and 100 m long); read in "
                                      "millimetres it would be 400 x 100 x 10 mm"))
                << r.csv.at("P1", "warnings").toStdString();
        }
    }
    using ifc2nc1::group::_unit_witness;
    EXPECT_EQ(_unit_witness(1.0, {12000, 300, 10}), "");
    EXPECT_EQ(_unit_witness(25.4, {12000, 300, 10}), "");
    EXPECT_EQ(_unit_witness(1.0, {3.61, 0.08, 0.08}),
              "CHECK: in the file's declared unit (millimetre) the part is 3.6 x 0.1 x 0.1 mm, which no steel part is "
              "(between 0.5 mm thick and 100 m long); read in metres it would be 3610 x 80 x 80 mm");
    EXPECT_TRUE(_unit_witness(std::nullopt, {400, 100, 10}).startsWith("CHECK: the file declares no length unit"));
}

// The witness check of the instances of a mark, by the one comparison of
// shapes: what the instance check found already is used, a copy in other
// local axes is laid on by a registration, a copy of the mark's volume and
// box with a 5 mm chamfer is named, what could not be built is named.
TEST(IfcWitness, InstancesAgainstTheMarksShape) {
    using namespace ifc2nc1;
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(400, 100, 10).Shape();
    gp_Trsf quarter;
    quarter.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), std::numbers::pi / 2);
    quarter.SetTranslationPart(gp_Vec(30, -20, 0));
    const TopoDS_Shape turned = BRepBuilderAPI_Transform(block, quarter, true).Shape();
    BRepBuilderAPI_MakePolygon outline;
    for (const gp_Pnt& p :
         {gp_Pnt(0, 0, 0), gp_Pnt(395, 0, 0), gp_Pnt(400, 5, 0), gp_Pnt(400, 100, 0), gp_Pnt(0, 100, 0)})
        outline.Add(p);
    outline.Close();
    const TopoDS_Shape chamfered =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(outline.Wire()).Face(), gp_Vec(0, 0, 10)).Shape();
    const TopoDS_Shape square = BRepPrimAPI_MakeBox(200, 200, 10).Shape();
    auto inst = [](const char* guid) {
        model::IfcPart p;
        p.guid = guid;
        p.material = "S355";
        return p;
    };
    struct Case {
        const char* what;
        std::optional<TopoDS_Shape> second;  // none: not built
        bool found = false;                  // the instance check found it the mark's part
        bool check_on = true;
        QString note;  // "" for none; the start of the note where it names a place
        int regs = 0;
    };
    const Case cases[] = {
        {"the same", block, false, true, "", 0},
        {"the mark's part by the instance check", chamfered, true, true, "", 0},
        {"turned, laid on here", turned, false, true, "", 1},
        {"a 5 mm chamfer of the mark's volume and box", chamfered, false, true,
         "CHECK: instance G2 has the mark's volume and box but another shape: the faces of instance G2 lie up to ", 1},
        {"another box", square, false, true,
         "CHECK: instance G2 is not the mark's shape: volume 400000 mm3 and box 200 x 200 x 10 mm against 400000 mm3 "
         "and 400 x 100 x 10 mm (within 0.3 % and 0.5 mm)",
         0},
        {"not built", std::nullopt, false, true,
         "CHECK: the solid of instance G2 could not be built (a broken body): the quantity counts a part whose shape "
         "is not known",
         0},
        {"check off", block, false, false,
         "WARN: the 2 instances of the mark were not held against its shape (the instance check is off)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver::Ctx ctx;
        ctx.instance_check = c.check_on;
        ctx.bolts = false;
        ctx.sigs["G1"] = geom::signature(block);
        if (c.second) ctx.sigs["G2"] = geom::signature(*c.second);
        if (c.found) ctx.same_as["G2"] = "G1";
        if (!c.second) ctx.unbuilt["G2"] = "a broken body";
        int regs = 0;
        group::GroupSeams seams;
        seams.part_solid = [&](const model::IfcPart& p) {
            return geom::PartSolid{p.guid == "G1" ? block : *c.second, {}};
        };
        seams.reg = [&](const TopoDS_Shape& a, const TopoDS_Shape& b) {
            ++regs;
            return geom::register_(a, b);
        };
        const QStringList notes = group::_witness(ctx, {inst("G1"), inst("G2")}, block, {}, seams);
        if (c.note.isEmpty()) {
            EXPECT_EQ(notes, QStringList{});
        } else {
            ASSERT_EQ(notes.size(), 1) << notes.join("\n").toStdString();
            EXPECT_TRUE(notes[0].startsWith(c.note)) << notes[0].toStdString();
        }
        EXPECT_EQ(regs, c.regs);
        // A copy laid on here is laid on for the placements too.
        if (c.regs && c.note.isEmpty()) EXPECT_TRUE(ctx.fits.contains("G2"));
    }
}

}  // namespace

}  // namespace witness_test
