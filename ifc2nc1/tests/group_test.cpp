// One mark through convert_group with a stand-in STEP pipeline, rebuild and
// header patch: the road's steps, refusals and failures, the NC1 folders
// and the notes; then a real IPE 300 beam through the real pipeline.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <numbers>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_ConstructionError.hxx>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/group/group.hpp"
#include "model_text.hpp"
#include "testsupport/fixtures.hpp"

namespace group_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;
using namespace ifc2nc1::group;

namespace {

QByteArray group_nc1_text(const QString& piece) {
    const QStringList l{"ST", "** test", "  A1", "  D1", "  1", "  " + piece, "  S235", "  1", "  PL10*100", "  B",
                        "    1000.00", "     100.00", "      10.00", "      10.00", "      10.00", "       0.00",
                        "       7.85", "EN", ""};
    return l.join("\r\n").toLatin1();
}
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
struct Mark {
    TopoDS_Shape solid = BRepPrimAPI_MakeBox(1000, 100, 10).Shape();
    QStringList solid_notes{};
    bool geom_error = false;
    bool kernel_failure = false;
    std::optional<double> length_q{};
    QString profile = "PL10*100";
    QString material = "STEEL/S355";
    // What the pipeline answers.
    QString status = "OK";
    QString type = "B";
    QStringList res_warnings{"NOTE: recognised"};
    bool patch_throws = false;
    std::shared_ptr<std::vector<Bolt>> bolts{};
    bool keep = false;
    int untested_shanks = 0;  // shanks whose overlap the kernel could not measure
    // The solid the written NC1 rebuilds to, where it is not `solid` (the
    // bolt holes cut, a pocket filled).
    std::optional<TopoDS_Shape> nc_solid{};
};

struct GroupOutcome {
    Row row;
    int records = 0;
    double rec_volume = 0;
    QStringList patch_args;
};

GroupOutcome group_run(const Mark& s, const QString& outdir) {
    GroupOutcome out;
    Ctx ctx = make_ctx(QDir(outdir).filePath("hall.ifc"), outdir, Opts{}, s.bolts ? s.bolts : BoltList{});
    ctx.keep_shapes = s.keep;
    IfcPart rep;
    rep.guid = "G1";
    rep.cls = "IfcPlate";
    rep.profile = s.profile;
    rep.material = s.material;
    rep.length_q = s.length_q;
    GroupSeams seams;
    seams.part_solid = [&](const IfcPart&) -> PartSolid {
        if (s.kernel_failure) throw Standard_ConstructionError("gp_Dir() - zero norm");
        if (s.geom_error) throw GeomError("the Body representation has 2 separate solids (one part = one solid expected)");
        return PartSolid{s.solid, s.solid_notes};
    };
    seams.convert_record = [&](step2nc1::read::PartRec& rec, const QString& name, int qty, const QString& src,
                               const QString& dir, bool check) {
        ++out.records;
        out.rec_volume = step2nc1::vol(rec.shape);
        EXPECT_EQ(rec.name, "M-1");
        EXPECT_EQ(name, "N");
        EXPECT_EQ(qty, 2);
        EXPECT_EQ(src, ctx.path);
        // The pipeline writes into the mark's work folder: nc1/ gets the
        // file only once the part is accepted.
        EXPECT_EQ(dir, QDir(outdir).filePath("nc1/.N.work"));
        EXPECT_TRUE(check);
        step2nc1::driver::Result r;
        r.status = s.status;
        r.type = s.type;
        r.profile = "PL10*100";
        r.length = 1000;
        r.warnings = s.res_warnings;
        if (s.status == "REJECT") {
            r.error = "not a plate";
            return r;
        }
        r.nc1 = QDir(dir).filePath(s.status == "SUSPECT" ? "suspect/N.nc1" : "N.nc1");
        testsupport::write_file(r.nc1, group_nc1_text("N"));
        return r;
    };
    seams.patch_header = [&](const QString& text, const QString& mark, int qty, const QString& grade,
                             const QString& order, const QString& drawing, const QString& ifc_profile,
                             step2nc1::driver::Result& res, QStringList& notes) {
        out.patch_args = {mark, QString::number(qty), grade, order, drawing, ifc_profile};
        if (s.patch_throws) throw base::ValueError(QString("the header line 11 is not a number"));
        res.profile = "FL10x100";
        notes << "NOTE: header from the model";
        QString t = text;
        return t.replace("  N\r\n", "  " + mark + "\r\n");
    };
    seams.nc_solid = [&](const QString&) { return NcSolid{s.nc_solid ? *s.nc_solid : s.solid, {}, {}}; };
    if (s.untested_shanks > 0)
        seams.bolt_hits = [&](const TopoDS_Shape& sol, const Mat4& w, const BoltList& bl, double min_vol,
                              ShankCache* cache) {
            BoltHits h = ifc2nc1::geom::bolt_hits(sol, w, bl, min_vol, cache);
            h.untested += s.untested_shanks;
            return h;
        };
    out.row = convert_group(ctx, "M-1", {rep, rep}, "N", seams);
    return out;
}

TEST(IfcGroup, RoadFoldersAndNotes) {
    QTemporaryDir dir;
    const QString nc1 = dir.filePath("nc1/N.nc1"), suspect = dir.filePath("suspect/N.nc1");
    {
        // An accepted plate; a stale suspect copy of an earlier run goes.
        testsupport::write_file(suspect, "old");
        const GroupOutcome r = group_run(Mark{}, dir.path());
        EXPECT_EQ(r.row.status, "OK");
        EXPECT_EQ(r.row.check, "PASS");
        EXPECT_EQ(r.row.frame, "nc1");
        EXPECT_EQ(r.row.cls, "Plate");
        EXPECT_EQ(r.row.qty, 2);
        EXPECT_EQ(r.row.profile, "FL10x100");  // taken again after the patch
        EXPECT_EQ(r.row.nc1, nc1);
        EXPECT_TRUE(read(nc1).contains("\r\n  M-1\r\n"));
        EXPECT_EQ(r.patch_args, (QStringList{"M-1", "2", "S355", "hall", "hall.ifc", "PL10*100"}));
        EXPECT_EQ(r.row.warnings, (QStringList{"NOTE: recognised", "NOTE: header from the model"}));
        EXPECT_FALSE(QFileInfo::exists(suspect));
        EXPECT_EQ(r.row.placements.size(), 2u);
        EXPECT_GT(r.row.time_s, 0.0);
    }
    {
        // A refused solid: REJECT with the reason; the accepted file of the
        // earlier run stays as it was, and the row's note names it.
        const QByteArray accepted = read(nc1);
        Mark s;
        s.geom_error = true;
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.status, "REJECT");
        EXPECT_EQ(r.row.error, "the Body representation has 2 separate solids (one part = one solid expected)");
        EXPECT_EQ(r.row.v_ifc, 0.0);
        EXPECT_EQ(r.row.warnings, QStringList{"NOTE: not accepted and no NC1 written; the accepted nc1/N.nc1 of an "
                                              "earlier run stays as it was"});
        EXPECT_TRUE(r.row.placements.empty());
        EXPECT_EQ(r.records, 0);
        EXPECT_EQ(read(nc1), accepted);
    }
    {
        // A kernel failure is an ERROR that says so in words, with the
        // kernel's message.
        Mark s;
        s.kernel_failure = true;
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.status, "ERROR");
        EXPECT_EQ(r.row.error, "the geometry kernel failed: gp_Dir() - zero norm");
        EXPECT_EQ(r.row.warnings.first(), "TRACE: convert_group, at: part_solid");
    }
    {
        // The pipeline's own check failed: moved to suspect/ before the
        // header is patched, patched there; the intermediate folder, empty
        // then, goes. The earlier run's accepted file stays beside it, and
        // the note names both.
        const QByteArray accepted = read(nc1);
        Mark s;
        s.status = "SUSPECT";
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.status, "SUSPECT");
        EXPECT_EQ(r.row.nc1, suspect);
        EXPECT_TRUE(read(suspect).contains("\r\n  M-1\r\n"));
        EXPECT_EQ(read(nc1), accepted);
        EXPECT_TRUE(
            r.row.warnings.contains("NOTE: not accepted, so written as suspect/N.nc1; the accepted nc1/N.nc1 of "
                                    "an earlier run stays as it was"))
            << r.row.warnings.join("\n").toStdString();
        EXPECT_EQ(QDir(dir.filePath("nc1")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"N.nc1"});
    }
    {
        // A lost opening of the model: the part is not the model's, however
        // well it matches its own solid.
        Mark s;
        s.solid_notes = {"WARN: opening #40 of the part could not be cut (no solid); the NC1 lacks it"};
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.status, "SUSPECT");
        EXPECT_EQ(r.row.nc1, suspect);
        EXPECT_EQ(r.row.warnings.first(), s.solid_notes.first());
        EXPECT_TRUE(
            r.row.warnings.contains("CHECK: the written part lacks what the model cuts from it (1 opening(s) "
                                    "or hole(s) named above): it is not the model's part"))
            << r.row.warnings.join("\n").toStdString();
    }
    {
        // A failure after the file was written: ERROR, TRACE, the file named
        // in suspect/, beside the accepted one of the run before.
        Mark s;
        s.patch_throws = true;
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.status, "ERROR");
        EXPECT_EQ(r.row.error, "the header line 11 is not a number");
        EXPECT_TRUE(r.row.warnings.contains("TRACE: convert_group, at: patch_header"));
        EXPECT_EQ(r.row.nc1, suspect);
        EXPECT_TRUE(QFileInfo::exists(suspect));
        EXPECT_TRUE(QFileInfo::exists(nc1));
    }
    {
        // A move the system refuses (a folder where the file should go): the
        // row keeps naming the real place and says so.
        QTemporaryDir other;
        ASSERT_TRUE(QDir().mkpath(other.filePath("suspect/N.nc1")));
        Mark s;
        s.status = "SUSPECT";
        const GroupOutcome r = group_run(s, other.path());
        EXPECT_EQ(r.row.status, "SUSPECT");
        EXPECT_EQ(r.row.nc1, other.filePath("nc1/.N.work/suspect/N.nc1"));
        EXPECT_TRUE(QFileInfo::exists(r.row.nc1));
        bool said = false;
        for (const QString& w : r.row.warnings) said = said || w.startsWith("WARN: could not move " + r.row.nc1 + " to ");
        EXPECT_TRUE(said) << r.row.warnings.join("\n").toStdString();
    }
}

TEST(IfcGroup, BentAndFoldedMembers) {
    const QString note = "LIMIT: the model profile PL10*100 is a flat plate / bar but the solid is not (folded or "
                         "rolled plate): the DSTV B plate is flat, unfolding is not implemented";
    struct Case {
        const char* what;
        double box_length;
        std::optional<double> length_q;
        QString type, status, profile;
        QString want_limit, want_status;
        bool converted;
    };
    const Case cases[] = {
        {"no stated length", 900, std::nullopt, "B", "OK", "PL10*100", "", "OK", true},
        {"stated length 0", 900, 0.0, "B", "OK", "PL10*100", "", "OK", true},
        {"exactly 93 %", 930, 1000.0, "B", "OK", "PL10*100", "", "OK", true},
        {"below 93 %", 929, 1000.0, "B", "OK", "PL10*100", "BENT", "REJECT", false},
        {"plate name, angle solid", 1000, std::nullopt, "L", "OK", "PL10*100", "FOLDED", "OK", true},
        {"plate name, plate solid", 1000, std::nullopt, "B", "OK", "pl 10 x 100", "", "OK", true},
        {"plate name, refused", 1000, std::nullopt, "", "REJECT", "PL10*100", "FOLDED", "REJECT", true},
        {"section name, angle solid", 1000, std::nullopt, "L", "OK", "L80x80x8", "", "OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        Mark s;
        s.solid = BRepPrimAPI_MakeBox(c.box_length, 100, 10).Shape();
        s.length_q = c.length_q;
        s.type = c.type;
        s.status = c.status;
        s.profile = c.profile;
        const GroupOutcome r = group_run(s, dir.path());
        EXPECT_EQ(r.row.limit, c.want_limit);
        EXPECT_EQ(r.row.status, c.want_status);
        EXPECT_EQ(r.records, c.converted ? 1 : 0);
        EXPECT_EQ(r.row.warnings.contains(note), c.want_limit == "FOLDED");
        if (c.want_limit == "BENT") {
            EXPECT_EQ(r.row.error,
                      "bent / curved member: developed length 1000 mm but the largest extent is 929 mm (93 %); a "
                      "straight DSTV profile cannot describe it (exact STEP is written)");
            EXPECT_EQ(r.row.frame, "ifc-local");
            EXPECT_TRUE(r.row.nc1.isEmpty());
            EXPECT_EQ(r.row.placements.size(), 2u);  // the exact shape is still kept
        }
        if (c.status == "REJECT") {
            EXPECT_EQ(r.row.frame, "ifc-local");
            EXPECT_EQ(r.row.warnings.indexOf(note), r.row.warnings.indexOf("NOTE: recognised") + 1);
        }
    }
}

TEST(IfcGroup, BoltHolesAndPocketsBeforeRecognition) {
    QTemporaryDir dir;
    auto bolts = std::make_shared<std::vector<Bolt>>();
    auto bolt = [](const QString& n, double x, double d) {
        Bolt b;
        b.guid = b.name = n;
        b.hole_d = d;
        b.shanks.push_back({Vec3(x, 50, -20), Vec3(x, 50, 30), d / 2 - 1});
        return b;
    };
    bolts->push_back(bolt("B1", 100, 22));
    bolts->push_back(bolt("B2", 300, 9));
    bolts->push_back(bolt("far", 5000, 22));  // pierces nothing
    Mark s;
    s.bolts = bolts;
    // A blind pocket 40 × 40 × 4 from the top of the 1000 × 100 × 10 plate.
    s.solid = BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(1000, 100, 10).Shape(),
                              BRepPrimAPI_MakeBox(gp_Pnt(600, 30, 6), 40, 40, 10).Shape())
                  .Shape();
    s.keep = true;
    // The NC1 the pipeline writes holds the holes and the pocket filled.
    TopoDS_Shape nc = BRepPrimAPI_MakeBox(1000, 100, 10).Shape();
    for (const auto& [x, r] : {std::pair{100.0, 11.0}, std::pair{300.0, 4.5}})
        nc = BRepAlgoAPI_Cut(nc, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, 50, -1), gp_Dir(0, 0, 1)), r, 12).Shape())
                 .Shape();
    s.nc_solid = nc;
    const GroupOutcome r = group_run(s, dir.path());
    ASSERT_EQ(r.row.status, "OK") << r.row.error.toStdString() << r.row.warnings.join("\n").toStdString();
    EXPECT_EQ(r.row.n_bolt_holes, 2);
    const double holes = std::numbers::pi * (11 * 11 + 4.5 * 4.5) * 10;
    const double full = 1e6;  // the plate with the pocket filled and the holes cut
    EXPECT_NEAR(r.row.v_ifc, full - holes, 1e-3 * holes);
    EXPECT_NEAR(r.rec_volume, full - holes, 1e-3 * holes);  // the pipeline gets the filled solid
    const double cut = full - holes - 6400;
    ASSERT_GE(r.row.warnings.size(), 2);
    EXPECT_EQ(r.row.warnings[0],
              "NOTE: 2 bolt hole(s) cut from the fastener axes (d 22, 9); bolts of 1 instance(s) of the mark were merged");
    EXPECT_EQ(r.row.warnings[1],
              QString("LIMIT: 1 blind pocket(s) in the plate (floor area 1600 mm2, depth 4.00 mm) filled for the NC1: "
                      "DSTV NC1 holds through cut-outs only (volume +%1 %)")
                  .arg(QString::number(100.0 * 6400 / cut, 'f', 2)));
    // The kept shape is the exact solid (pocket open); the filled one is
    // kept beside it as the check's reference.
    EXPECT_FALSE(r.row.brep.isEmpty());
    EXPECT_FALSE(r.row.ref_brep.isEmpty());
}

TEST(IfcGroup, ShanksTheKernelCouldNotTestAreNamed) {
    // Two shanks whose common with the part the kernel could not build: their
    // holes may be missing, and the row says so instead of passing quietly.
    QTemporaryDir dir;
    auto bolts = std::make_shared<std::vector<Bolt>>();
    Bolt b;
    b.guid = b.name = "B1";
    b.hole_d = 22;
    b.shanks.push_back({Vec3(100, 50, -20), Vec3(100, 50, 30), 10});
    bolts->push_back(b);
    Mark s;
    s.bolts = bolts;
    s.untested_shanks = 2;
    const GroupOutcome r = group_run(s, dir.path());
    EXPECT_EQ(r.row.status, "SUSPECT") << r.row.error.toStdString();
    EXPECT_EQ(r.row.n_bolt_holes, 1);
    EXPECT_TRUE(r.row.warnings.contains(
        "WARN: 2 bolt shank(s) could not be tested against the part (boolean failed); their holes may be missing"))
        << r.row.warnings.join(" | ").toStdString();
}

// --- a real beam through the real pipeline ---------------------------------------------

TEST(IfcGroupReal, Ipe300ThroughThePipeline) {
    // IPE 300 (EN 10365: h 300, b 150, tw 7.1, tf 10.7, r 15), 2000 mm, as
    // a Tekla-like model writes it: a profile extrusion along the local z.
    modeltest::Model m;
    const int pos = m.add("IFCAXIS2PLACEMENT2D(" + m.ref(m.add("IFCCARTESIANPOINT((0.,0.))")) + ",$)");
    const int prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE300'," + m.ref(pos) + ",150.,300.,7.1,10.7,15.)");
    const int body = m.body({m.extrusion(prof, 2000)});
    const int beam = m.element("IFCBEAM", "beam-1", "'IPE300'", body, "'B12'", m.local({1000, 2000, 0}, {1, 0, 0}, {0, 1, 0}));
    m.pset({beam}, "Tekla Common", {{"Part mark", "IFCLABEL('B12')"}});
    QTemporaryDir dir;
    const QString path = dir.filePath("hall.ifc");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(m.text()));
    }
    const ModelRead mr = read_model(path);
    ASSERT_EQ(mr.parts.size(), 1u);
    Opts o;
    o.keep_shapes = true;
    Ctx ctx = make_ctx(path, dir.filePath("out"), o, std::make_shared<const std::vector<Bolt>>(mr.bolts));
    const Row row = convert_group(ctx, mr.parts[0].mark, mr.parts, "B12");
    SCOPED_TRACE(row.warnings.join("\n").toStdString() + "\n" + row.error.toStdString());
    EXPECT_EQ(row.mark, "B12");
    EXPECT_EQ(row.type, "I");
    EXPECT_EQ(row.profile, "IPE300");
    EXPECT_NEAR(row.length, 2000, 0.05);
    EXPECT_NEAR(row.h, 300, 0.05);
    EXPECT_NEAR(row.b, 150, 0.05);
    EXPECT_TRUE(row.status == "OK" || row.status == "WARN") << row.status.toStdString();
    EXPECT_TRUE(row.check == "PASS" || row.check == "LIMIT") << row.check.toStdString();
    EXPECT_EQ(row.frame, "nc1");
    EXPECT_EQ(row.nc1, QDir(ctx.outdir).filePath("nc1/B12.nc1"));
    ASSERT_TRUE(row.dev_pct && row.reg_err);
    EXPECT_LT(std::abs(*row.dev_pct), 0.5);
    EXPECT_LT(*row.reg_err, 0.2);
    const QStringList lines = QString::fromLatin1(read(row.nc1)).split("\r\n");
    ASSERT_GT(lines.size(), 16);
    EXPECT_EQ(lines[2], "  hall");
    EXPECT_EQ(lines[3], "  hall.ifc");
    EXPECT_EQ(lines[4], "  B12");
    EXPECT_EQ(lines[5], "  B12");
    EXPECT_EQ(lines[7], "  1");
    // The kept shape in the NC1 frame, placed by W·F: back where the beam stands.
    ASSERT_EQ(row.placements.size(), 1u);
    ASSERT_TRUE(QFileInfo::exists(row.brep));
    TopoDS_Shape kept;
    BRep_Builder builder;
    ASSERT_TRUE(BRepTools::Read(kept, row.brep.toStdString().c_str(), builder));
    Mat4 P;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) P(i, j) = row.placements[0]["world"][i][j].get<double>();
    const BBox placed = shape_bbox(transformed(kept, P));
    const BBox there = shape_bbox(transformed(part_solid(*mr.parts[0].el).solid, mr.parts[0].world));
    EXPECT_LT((placed - there).cwiseAbs().maxCoeff(), 0.01) << placed << "\n" << there;
    EXPECT_NEAR(there(0, 0), 1000, 0.01);  // the beam runs along world x from 1000
    if (qEnvironmentVariableIsSet("IFC2NC1_SHOW"))
        std::printf("%s %s %s dev %.4f err %.4f\n%s\n%s\n", qPrintable(row.status), qPrintable(row.check),
                    qPrintable(row.profile), *row.dev_pct, *row.reg_err, qPrintable(row.warnings.join("\n")),
                    read(row.nc1).constData());
}

}  // namespace

namespace {

// Two instances of plate P1, the second modelled in local axes turned by a
// quarter turn (another signature), with a bolt through each at the same
// place of the part: one part of quantity 2, the bolts of both merged under
// the union. With one more bolt through the second only, the second is a
// part of its own (it was once counted in the first one's quantity, its
// hole lost or added to the plain plate by the order of the file).
TEST(IfcGroupReal, BoltUnionOverARotatedCopy) {
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "an extra bolt through the second" : "the same bolt through both");
        modeltest::Model m;
        m.element("IFCPLATE", "plate-a", "'PL10*100'", m.body({m.extrusion(m.rect(200, 100), 10)}), "'P1'");
        m.element("IFCPLATE", "plate-b", "'PL10*100'", m.body({m.extrusion(m.rect(100, 200), 10)}), "'P1'",
                  m.local({5000, 0, 0}, {0, 0, 1}, {0, 1, 0}));
        std::vector<Eigen::Vector3d> bolts = {{50, 20, -25}, {5050, 20, -25}};
        if (extra) bolts.emplace_back(4940, -30, -25);
        int n = 0;
        for (const Eigen::Vector3d& at : bolts) {
            const int el = m.element("IFCMECHANICALFASTENER", "bolt-" + std::to_string(++n), "'BOLT'",
                                     m.body({m.extrusion(m.circle(10), 60)}), "$", m.local(at), ",$,$");
            m.pset({el}, "Tekla Bolt", {{"Bolt size", "IFCREAL(20.)"}});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("plates.ifc");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(m.text()));
        }
        const ModelRead mr = read_model(path);
        ASSERT_EQ(mr.parts.size(), 2u);
        ASSERT_EQ(mr.bolts.size(), bolts.size());
        for (const bool union_on : {false, true}) {
            SCOPED_TRACE(union_on);
            Ctx ctx = make_ctx(path, dir.filePath(union_on ? "on" : "off"), Opts{},
                               std::make_shared<const std::vector<Bolt>>(mr.bolts));
            ctx.union_instances = union_on;
            const auto groups = split_by_shape(mr.parts, 0.003, &ctx);
            ASSERT_FALSE(same_signature(ctx.sigs.at("plate-a"), ctx.sigs.at("plate-b")));
            ASSERT_EQ(groups.size(), extra ? 2u : 1u);
            std::vector<Row> rows;
            for (size_t k = 0; k < groups.size(); ++k)
                rows.push_back(convert_group(ctx, "P1", groups[k], k ? "P1_v2" : "P1"));
            for (size_t k = 0; k < rows.size(); ++k) {
                const Row& row = rows[k];
                SCOPED_TRACE(row.warnings.join("\n").toStdString() + "\n" + row.error.toStdString());
                const int holes = k ? 2 : 1, merged = extra ? 1 : (union_on ? 2 : 1);
                EXPECT_EQ(row.status, "OK");
                EXPECT_EQ(row.check, "PASS");
                EXPECT_EQ(row.qty, extra ? 1 : 2);
                EXPECT_EQ(row.n_bolt_holes, holes);
                EXPECT_EQ(row.n_bo, holes);
                EXPECT_TRUE(
                    row.warnings.contains(QString("NOTE: %1 bolt hole(s) cut from the fastener axes (d 22); bolts of "
                                                  "%2 instance(s) of the mark were merged")
                                              .arg(holes)
                                              .arg(merged)));
                EXPECT_NEAR(row.v_ifc, 200.0 * 100 * 10 - holes * std::numbers::pi * 121 * 10, 1.0);
            }
            if (extra) {
                EXPECT_EQ(shape_difference(ctx, groups[0][0], groups[1][0]),
                          "instance plate-b has a hole Ø22 (bolt BOLT) at (-60, -30, 5) that instance plate-a lacks");
            } else {
                // Both instances are placed; the rotated copy through its registration.
                ASSERT_EQ(rows[0].placements.size(), 2u);
                EXPECT_TRUE(rows[0].warnings.contains(
                    "NOTE: 1 of 2 instances are modelled in another local frame than the first "
                    "one; their placement includes the registered rotation"));
            }
        }
    }
}

}  // namespace

}  // namespace group_test
