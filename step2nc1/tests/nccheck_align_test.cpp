// The 3D localisation of the customer-NC check on kernel-made solids and on
// NC files rebuilt into solids: turns of the frame group, the common
// fraction, the differing pieces and their sentences.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/cmp.hpp"
#include "step2nc1/geom.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace nccheck_align_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::nccheck;

using namespace Qt::StringLiterals;

// A copy turned by R about the origin and moved by t.
TopoDS_Shape turned(const TopoDS_Shape& s, const Mat3& R, const Vec3& t = Vec3::Zero()) { return rigid(s, R, t); }

// An unequal angle, 500 long: a vertical leg 100 × 10 the whole length, a
// horizontal leg 60 × 10 over the first half only. No proper turn maps its
// mirror image onto it by more than 80 % of the volume.
TopoDS_Shape odd_angle() {
    const TopoDS_Shape vertical = shapes::box(0, 0, 0, 500, 10, 100);
    const TopoDS_Shape horizontal = shapes::box(0, 0, 0, 250, 60, 10);
    return shapes::solid(shapes::fuse2(vertical, horizontal));
}

// A plate in the x-z plane (thickness along y) with a corner notch and a hole.
TopoDS_Shape notched_plate() {
    TopoDS_Shape p = shapes::box(0, -5, 0, 400, 5, 200);
    p = shapes::solid(shapes::cut(p, shapes::box(-1, -6, -1, 100, 6, 50)));
    const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(300, -10, 150), gp_Dir(0, 1, 0)), 11, 20).Shape();
    return shapes::solid(shapes::cut(p, hole));
}

// A round tube along x (R 50, wall 5, 300 long) with a 20 × 20 window
// through the top wall at x = 100 (flat sides: cheap commons).
TopoDS_Shape windowed_tube() {
    return shapes::solid(shapes::cut(shapes::xtube(50, 45, 300), shapes::box(90, -10, 30, 110, 10, 60)));
}

TEST(NccheckAlign, RotationsOfTheFrame) {
    struct Row {
        int axis;
        Vec3 in, out;
    };
    const Row rows[] = {
        {2, {1, 0, 0}, {0, 1, 0}},
        {0, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}},
        {5, {1, 0, 0}, {0, 1, 0}},  // any other axis number turns about z
    };
    for (const Row& r : rows) EXPECT_LT((_rot(r.axis, 90) * r.in - r.out).norm(), 1e-12) << r.axis;
    EXPECT_LT((_rot(0, 180) * Vec3(1, 2, 3) - Vec3(1, -2, -3)).norm(), 1e-12);

    const TopoDS_Shape a = shapes::box(0, 0, 0, 10, 20, 30);
    const TopoDS_Shape p = _place(a, _rot(2, 90), Vec3(100, 100, 100));
    EXPECT_LT((_bbox_center(p) - Vec3(100, 100, 100)).norm(), 1e-6);
    const Box b = tight_bbox(p);
    EXPECT_NEAR(b.hi.x() - b.lo.x(), 20.0, 1e-6);
    EXPECT_NEAR(b.hi.y() - b.lo.y(), 10.0, 1e-6);

    EXPECT_EQ(_common_vol(a, shapes::box(50, 50, 50, 60, 60, 60)), 0.0);
    EXPECT_NEAR(_common_vol(a, shapes::box(5, 0, 0, 20, 20, 30)), 5 * 20 * 30, 1e-6);
}

TEST(NccheckAlign, CountsTheCommonsOfEachFrameGroup) {
    int n = -1;
    // An identical part: the identity covers it, one common.
    const TopoDS_Shape beam = odd_angle();
    std::optional<Aligned> al = align(beam, beam, u"L"_s, &n);
    ASSERT_TRUE(al);
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(al->common_frac, 1.0, 1e-6);

    // The beam described from its other end (a half turn about z, shifted).
    al = align(beam, turned(beam, _rot(2, 180), Vec3(40, -7, 3)), u"L"_s, &n);
    ASSERT_TRUE(al);
    EXPECT_LE(n, 4);
    EXPECT_NEAR(al->common_frac, 1.0, 1e-6);
    EXPECT_LT((_bbox_center(al->shape) - _bbox_center(beam)).norm(), 1e-6);

    // Its mirror image is another part.
    Mat3 mirror = Mat3::Identity();
    mirror(1, 1) = -1;
    EXPECT_FALSE(align(beam, turned(beam, mirror), u"L"_s, &n));
    EXPECT_EQ(n, 6);  // an angle's four half turns and the two that exchange its legs

    // A plate with length and width exchanged, and one also turned over.
    const TopoDS_Shape pl = notched_plate();
    for (const Mat3& R : {Mat3(_rot(1, 90)), Mat3(_rot(0, 180) * _rot(1, 270))}) {
        al = align(pl, turned(pl, R, Vec3(-20, 0, 500)), u"B"_s, &n);
        ASSERT_TRUE(al);
        EXPECT_LE(n, 8);
        EXPECT_NEAR(al->common_frac, 1.0, 1e-6);
    }
}

TEST(NccheckAlign, TurnedTubeRefinedWithinFourTenthsOfADegree) {
    const TopoDS_Shape tube = windowed_tube();
    int n = -1;
    const std::optional<Aligned> al = align(tube, turned(tube, _rot(0, 37)), u"RO"_s, &n);
    ASSERT_TRUE(al);
    EXPECT_EQ(n, 104);  // no 15° step fits well enough to stop early
    // The window's flat sides (normals ±y in ours) lie within 0.4° of ours.
    int found = 0;
    for (const FaceRec& f : face_census(al->shape)) {
        if (f.type != Surf::Plane || !f.n || std::fabs(f.n->x()) > 0.5) continue;
        ++found;
        const double off = std::atan2(std::fabs(f.n->z()), std::fabs(f.n->y())) * 180.0 / std::numbers::pi;
        EXPECT_LT(off, 0.4);
    }
    EXPECT_EQ(found, 2);
    EXPECT_GT(al->common_frac, 0.999);
}

TEST(NccheckAlign, EmptySolidsAreErrorsOfOurOwn) {
    // No volume to divide by; no geometry to box (a kernel failure, rethrown
    // with the kernel's class name).
    const TopoDS_Shape a = shapes::box(0, 0, 0, 10, 10, 10);
    const std::pair<TopoDS_Shape, TopoDS_Shape> cases[] = {{a, TopoDS_Shape()}, {TopoDS_Shape(), a}};
    std::vector<std::string> kinds;
    for (const auto& [ours, theirs] : cases) {
        try {
            (void)align(ours, theirs, u"I"_s);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            kinds.push_back(e.type_name());
        }
    }
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], "ZeroDivisionError");
    EXPECT_NE(kinds[1], "ZeroDivisionError");
    EXPECT_NE(kinds[1], "Error");
}

// ---------------------------------------------------------------------------
// Pieces

TEST(NccheckPieces, PlugsOfHolesAndTheirDiameter) {
    // Ø22 through 10 mm: a round plug; through 30 mm: deeper than wide;
    // through 1 mm: a disc whose faces are mostly flat.
    for (const auto& [t, d] : {std::pair{10.0, 22.0}, std::pair{30.0, 0.0}, std::pair{1.0, 0.0}}) {
        const TopoDS_Shape full = shapes::plate(200, 100, t);
        const TopoDS_Shape holed = shapes::plate(200, 100, t, {{100, 50, 22}});
        const std::vector<Piece> ps = pieces(full, holed);
        ASSERT_EQ(ps.size(), 1u) << t;
        EXPECT_EQ(ps[0].d, d) << t;
        EXPECT_NEAR(ps[0].v, std::numbers::pi * 121 * t, 1e-3 * t);
        EXPECT_NEAR(ps[0].c.x(), 100, 1e-6);
        EXPECT_FALSE(ps[0].at_end);
        // The holed plate lies wholly inside the full one.
        EXPECT_TRUE(pieces(holed, full).empty());
    }
}

TEST(NccheckPieces, FloorEndsAndOrder) {
    // a of 10 000 000 mm3: the floor is 2000 mm3.
    const TopoDS_Shape a = shapes::box(0, 0, 0, 1000, 100, 100);
    const TopoDS_Shape notches[] = {shapes::box(100, 40, 90, 119.99, 50, 101),   // 1999 mm3
                                    shapes::box(300, 40, 90, 320.01, 50, 101),   // 2001 mm3
                                    shapes::box(500, 40, 80, 540, 60, 101)};     // 16000 mm3
    TopoDS_Shape b = a;
    for (const TopoDS_Shape& n : notches) b = shapes::solid(shapes::cut(b, n));
    std::vector<Piece> ps = pieces(a, b);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_NEAR(ps[0].v, 16000, 1e-3);
    EXPECT_NEAR(ps[1].v, 2001, 1e-3);
    EXPECT_NEAR(ps[1].size[0], 20.01, 1e-6);
    EXPECT_NEAR(ps[1].size[1], 10, 1e-6);
    EXPECT_NEAR(ps[1].size[2], 10, 1e-6);
    EXPECT_EQ(ps[0].d, 0.0);

    // Ends: within 1.0 mm of a's box counts.
    struct Row {
        double x0, x1;
        bool at_end;
    };
    const Row rows[] = {{0.8, 50, true}, {1.2, 50, false}, {900, 999, true}, {900, 998.8, false}};
    for (const Row& r : rows) {
        const TopoDS_Shape c = shapes::solid(shapes::cut(a, shapes::box(r.x0, 40, 80, r.x1, 60, 101)));
        ps = pieces(a, c);
        ASSERT_EQ(ps.size(), 1u) << r.x0;
        EXPECT_EQ(ps[0].at_end, r.at_end) << r.x0 << " " << r.x1;
    }
}

// ---------------------------------------------------------------------------
// Groups and sentences

Piece piece(double v, std::array<double, 3> size, double x, double xe, double d = 0.0, bool at_end = false) {
    Piece p;
    p.v = v;
    p.size = size;
    p.x = x;
    p.xe = xe;
    p.d = d;
    p.at_end = at_end;
    return p;
}

TEST(NccheckPieceTexts, GroupsAndSentences) {
    // Two 9 mm holes 6 deep at 150 mm from either end of a 600 mm part.
    std::vector<PieceGroup> g = _group_pieces({piece(381.7, {9, 9, 6}, 450, 150, 9), piece(381.7, {9, 9, 6}, 150, 150, 9)});
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(_piece_text(g[0], true), u"2× diera Ø9, objem 382 mm³, rozmer 9×9×6 mm, x=150, 450 mm od začiatku (150 od najbližšieho konca)"_s);
    EXPECT_EQ(_piece_text(g[0], false), u"2× hole Ø9, volume 382 mm³, size 9×9×6 mm, x=150, 450 mm from the start (150 from the nearest end)"_s);

    // 5 mm bins with halves to even: 152.5 and 147.5 share bin 30, 157.5 is bin 32.
    g = _group_pieces({piece(100, {10, 10, 10}, 152.5, 152.5), piece(100, {10, 10, 10}, 147.5, 147.5),
                       piece(100, {10, 10, 10}, 157.5, 157.5)});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].size(), 2u);
    EXPECT_EQ(_piece_text(g[0], true), u"2× výrez / vybranie, objem 100 mm³, rozmer 10×10×10 mm, x=148, 152 mm od začiatku (152 od najbližšieho konca)"_s);

    // The biggest volume × count first; sizes compared sorted; the kind words.
    g = _group_pieces({piece(500, {30, 5, 4}, 10, 10, 0, true), piece(300, {4, 5, 30}, 20, 10, 0, true),
                       piece(700, {20, 20, 20}, 300, 300)});
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].size(), 2u);  // 500 × 2 beats 700 × 1
    EXPECT_EQ(_piece_text(g[0], false), u"2× cut-out / groove at the end of the part, volume 500 mm³, size 30×5×4 mm, x=10, 20 mm from the start (10 from the nearest end)"_s);
    EXPECT_EQ(_piece_text(g[0], true), u"2× výrez / drážka na konci dielu, objem 500 mm³, rozmer 30×5×4 mm, x=10, 20 mm od začiatku (10 od najbližšieho konca)"_s);

    // Eight like pieces: the six smallest x, once each, in order.
    PieceGroup eight;
    for (double x : {80.0, 70.0, 10.0, 60.0, 20.0, 20.4, 50.0, 40.0}) eight.push_back(piece(50, {5, 5, 5}, x, 10));
    EXPECT_TRUE(_piece_text(eight, true).contains(u"x=10, 20, 40, 50, 60 mm od začiatku"_s)) << _piece_text(eight, true).toStdString();

    // Diameters with a decimal, material beyond our end.
    const PieceGroup odd{piece(50, {17.5, 17.5, 10}, -3, -3, 17.5)};
    EXPECT_TRUE(_piece_text(odd, true).startsWith(u"1× diera Ø17,5, objem 50 mm³"_s));
    EXPECT_TRUE(_piece_text(odd, false).startsWith(u"1× hole Ø17.5, volume 50 mm³"_s));
    EXPECT_TRUE(_piece_text(odd, false).endsWith(u"x=-3 mm from the start (-3 from the nearest end)"_s));
}

// ---------------------------------------------------------------------------
// The localisation note on NC files

Result nccheck_align_ours_of(const QString& nc1, const char* type) {
    Result r;
    r.nc1 = nc1;
    r.type = base::to_q(type);
    return r;
}

TEST(NccheckPiecesNote, IdenticalFilesAndUnreadableOnes) {
    VELBRANT_REQUIRE_FIXTURE(a, "TOPSTEELCAD/export/test-export-result.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "TOPSTEELCAD/test-files/dstv/1.nc");
    PartReport rep;
    const std::optional<PieceGroups> g = _pieces_note(rep, nccheck_align_ours_of(a, "I"), b);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->extra.empty());
    EXPECT_TRUE(g->missing.empty());
    EXPECT_EQ(rep.evidence_sk,
              QStringList{u"3D lokalizácia: po preložení cez seba (zhoda 100.0 %) nie je rozdiel väčší ako prahová hodnota."_s});
    EXPECT_EQ(rep.evidence_en,
              QStringList{u"3D location: after laying the solids on top of each other (100.0 % common) no difference above the threshold."_s});

    QTemporaryDir tmp;
    const QString junk = tmp.filePath(QStringLiteral("junk.nc1"));
    base::atomic_write(junk, QByteArray("not an NC file\n"));
    rep = {};
    EXPECT_FALSE(_pieces_note(rep, nccheck_align_ours_of(a, "I"), junk));
    EXPECT_FALSE(_pieces_note(rep, nccheck_align_ours_of(a, "I"), tmp.filePath(QStringLiteral("missing.nc1"))));
    EXPECT_TRUE(rep.evidence_sk.isEmpty());
    EXPECT_TRUE(rep.evidence_en.isEmpty());
}

TEST(NccheckPiecesNote, MovedHoleOfADisc) {
    // A Ø18 hole through 20 mm moved by 6 mm: two crescents, deeper than
    // wide, so cut-outs rather than holes; theirs at 130, ours at 136.
    VELBRANT_REQUIRE_FIXTURE(a, "dstv-rust/tests/data/P2663.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "dstv-rust/tests/data/P2683.nc");
    PartReport rep;
    const std::optional<PieceGroups> g = _pieces_note(rep, nccheck_align_ours_of(a, "B"), b);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->extra.size(), 1u);
    ASSERT_EQ(g->missing.size(), 1u);
    EXPECT_EQ(rep.evidence_sk,
              (QStringList{u"3D lokalizácia: NC má odobratý materiál, ktorý 3D model nemá odobratý (v NC je navyše diera / výrez / " u"drážka): 1× výrez / vybranie, objem 2119 mm³, rozmer 20×18×12 mm, x=127 mm od začiatku (127 od " u"najbližšieho konca)."_s,
                           u"3D lokalizácia: NC nemá odobratý materiál, ktorý 3D model má odobratý (v NC chýba diera / výrez / " u"drážka): 1× výrez / vybranie, objem 2119 mm³, rozmer 20×18×12 mm, x=139 mm od začiatku (139 od " u"najbližšieho konca)."_s}));
    EXPECT_EQ(rep.evidence_en[1],
              u"3D location: the NC keeps material the model removes (a hole / cut-out / groove is missing in the NC): 1× " u"cut-out / recess, volume 2119 mm³, size 20×18×12 mm, x=139 mm from the start (139 from the nearest end)."_s);
}

TEST(NccheckPiecesNote, AByteOrderMarkIsNoPartOfTheText) {
    VELBRANT_REQUIRE_FIXTURE(a, "DSTV.Net/DSTV.Net.Test/Data/product2.NC1");
    QTemporaryDir tmp;
    const QString bom = tmp.filePath(QStringLiteral("bom.nc1"));
    base::atomic_write(bom, QByteArray("\xEF\xBB\xBF") + base::read_bytes(a));
    PartReport rep;
    const std::optional<PieceGroups> g = _pieces_note(rep, nccheck_align_ours_of(a, "B"), bom);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->extra.empty() && g->missing.empty());
    EXPECT_EQ(rep.evidence_en.size(), 1);
}

TEST(NccheckPiecesNote, BevelMissingAtTheEnd) {
    // product2 carries a 45° weld bevel along one 300 mm edge that product3
    // lacks: the customer solid keeps the wedge.
    VELBRANT_REQUIRE_FIXTURE(a, "DSTV.Net/DSTV.Net.Test/Data/product2.NC1");
    VELBRANT_REQUIRE_FIXTURE(b, "DSTV.Net/DSTV.Net.Test/Data/product3.NC1");
    PartReport rep;
    const std::optional<PieceGroups> g = _pieces_note(rep, nccheck_align_ours_of(a, "B"), b);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->extra.empty());
    ASSERT_EQ(g->missing.size(), 1u);
    EXPECT_TRUE(g->missing[0].front().at_end);
    EXPECT_EQ(rep.evidence_en,
              QStringList{u"3D location: the NC keeps material the model removes (a hole / cut-out / groove is missing in the NC): " u"1× cut-out / groove at the end of the part, volume 60000 mm³, size 300×20×20 mm, x=310 mm from the " u"start (10 from the nearest end)."_s});
}

TEST(NccheckPiecesNote, RootRadiusStripsAreCountedNotReported) {
    // The same beam with root radius 10 (ours) and sharp (theirs): four
    // strips along the whole length, 10 mm across, counted only. Radius 15
    // strips are wider than 14 mm and reported.
    VELBRANT_REQUIRE_FIXTURE(a, "dstvparser/Examples/files/1001_HEA160.nc_N°4 pz.nc");
    const QString text = QString::fromLatin1(base::read_bytes(a));
    QTemporaryDir tmp;
    // The file's radius row (the 14th after ST, "15.00") written as r, as
    // the reading then reads it.
    auto with_radius = [&](double r) {
        QStringList lines = text.split(u'\n');
        const qsizetype row = lines.indexOf(QStringLiteral("ST")) + 14;
        EXPECT_EQ(lines.value(row).trimmed(), u"15.00");
        lines[row] = QStringLiteral("%1").arg(r, 11, 'f', 2);
        const QString t = lines.join(u'\n');
        EXPECT_EQ(nc1::interpreter::parse_text(t).header.radius, r);
        const QString p = tmp.filePath(QStringLiteral("r%1.nc1").arg(r));
        base::atomic_write(p, t.toLatin1());
        return p;
    };
    const QString r10 = with_radius(10.0), r0 = with_radius(0.0);
    PartReport rep;
    std::optional<PieceGroups> g = _pieces_note(rep, nccheck_align_ours_of(r10, "I"), r0);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->extra.empty());
    EXPECT_TRUE(g->missing.empty());
    ASSERT_EQ(rep.evidence_sk.size(), 2) << rep.evidence_sk.join(u'\n').toStdString();
    EXPECT_EQ(rep.evidence_sk[0], u"4 úzkych pásov po celej dĺžke dielu (rozdiel polomeru zaoblenia rohov / koreňa) sa medzi rozdiely nepočíta."_s);
    EXPECT_EQ(rep.evidence_en[0], u"4 narrow strips along the whole length (corner / root radius difference) are not counted as differences."_s);
    EXPECT_TRUE(rep.evidence_en[1].startsWith(u"3D location: after laying the solids on top of each other ("_s));

    rep = {};
    g = _pieces_note(rep, nccheck_align_ours_of(a, "I"), r0);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->extra.size(), 1u);
    EXPECT_EQ(g->extra[0].size(), 4u);
    EXPECT_TRUE(rep.evidence_en[0].contains(u"4× cut-out / groove at the end of the part"_s)) << rep.evidence_en[0].toStdString();
}

}  // namespace

namespace {

// A customer plate 10 mm longer than ours, its holes where ours are from the
// start: laid on ours at the start, the one difference is a 10 mm slab at
// the end; centred on ours, both ends and both holes would differ by 5 mm.
TEST(NccheckAlign, ALongerPartIsLaidOnOursAtItsStart) {
    auto plate = [](double L) {
        TopoDS_Shape p = shapes::box(0, -5, 0, L, 5, 200);
        for (const double x : {60.0, 240.0}) {
            const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, -10, 100), gp_Dir(0, 1, 0)), 11, 20).Shape();
            p = shapes::solid(shapes::cut(p, hole));
        }
        return p;
    };
    const TopoDS_Shape ours = plate(300);
    const std::optional<Aligned> al = align(ours, turned(plate(310), _rot(2, 0), Vec3(-40, 3, 17)), u"B"_s);
    ASSERT_TRUE(al);
    const Box b = tight_bbox(al->shape);
    EXPECT_NEAR(b.lo.x(), 0.0, 1e-6);
    const std::vector<Piece> extra = pieces(al->shape, ours);
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_NEAR(extra[0].size[0], 10.0, 1e-6);
    EXPECT_NEAR(extra[0].c.x(), 305.0, 1e-6);
    EXPECT_TRUE(extra[0].at_end);
    EXPECT_TRUE(pieces(ours, al->shape).empty());
}

}  // namespace

}  // namespace nccheck_align_test
