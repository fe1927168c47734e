// Text records, plain numbers, the value beside a label, world coordinates
// of mirrored curves, the flat-drawing test and the text cells of blocks,
// on small drawings and on the sample files.

#include <gtest/gtest.h>

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/zakazka_bunky.hpp"
#include "flat/plochy/zakazka_bunky_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_texty_test {

using namespace flat;
using namespace flat::plochy;

namespace {

using namespace Qt::StringLiterals;

// Wraps a point as a tag value, so that attribute lists can carry insertion points, text
// directions and extrusions alike. z falls to 0 when left out, so an extrusion has to name all
// three numbers.
dxf::tags::Value plochy_texty_V(double x, double y, double z = 0) { return dxf::tags::Value(dxf::tags::Vec3{x, y, z}); }

// The last two fields are fixed at rotation 0 and height 2.5, so that records made here differ in
// nothing but wording and place.
TextovyZaznam plochy_texty_T(const char* t, double x, double y) { return TextovyZaznam{base::to_q(t), x, y, 0, 2.5}; }

// Records come in the order in which the texts are added, with the blank ones left out. The
// indices below rest on both, so a text added in the middle shifts the ones after it.
TEST(PlochyTexty, RecordsRotationsHeightsAndEmptyTexts) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    // This text of spaces and the empty MTEXT after it must leave no record, which is why the
    // expected count of 2 + 7 + 5 = 14 has no place for them.
    m.add_text(u"   "_s);
    m.add_mtext(base::to_q(""));
    // The spaces around the letter are trimmed, so the record reads "A".
    m.add_text(u" A "_s, {{"insert", plochy_texty_V(1, 2)}});  // no height: 2.5
    // A height of 0 counts as no height at all, and the record gets 2.5 like a text that has none.
    m.add_text(u"B"_s, {{"height", dxf::tags::Value(0.0)}});
    // Rotations become whole degrees from 0 to 359. A half goes to the even neighbour, so 89.5 and
    // 90.5 both give 90. Values that round to 360, such as 359.5, wrap to 0, and -90 wraps to 270.
    const struct {
        double rot;
        int ocak;
    } rotacie[] = {{270.4, 270}, {-0.4, 0}, {359.5, 0}, {89.5, 90}, {90.5, 90}, {-90, 270}, {359.6, 0}};
    for (const auto& r : rotacie) m.add_text(u"R"_s, {{"rotation", dxf::tags::Value(r.rot)}});
    // With no rotation given, an MTEXT takes its angle from the direction vector: (0, 1) gives 90,
    // and (0, -1) below gives 270, not -90.
    m.add_mtext(u"D1"_s, {{"text_direction", plochy_texty_V(0, 1)}});
    m.add_mtext(u"D2"_s, {{"text_direction", plochy_texty_V(0, -1)}});
    // Where both are given, the rotation of 0 wins over the direction that alone would give 90. A
    // zero must therefore be told apart from an absent attribute.
    m.add_mtext(u"D3"_s, {{"text_direction", plochy_texty_V(0, 1)}, {"rotation", dxf::tags::Value(0.0)}});
    // The inline code \P becomes a line break in the record, and the height comes from
    // char_height, the MTEXT counterpart of a TEXT's height.
    m.add_mtext(u"riadok 1\\Priadok 2"_s, {{"char_height", dxf::tags::Value(3.5)}});
    // A NaN rotation must end as 0 and an infinite height as 2.5; neither may reach the record.
    m.add_text(u"nan"_s,
               {{"rotation", dxf::tags::Value(std::nan(""))}, {"height", dxf::tags::Value(HUGE_VAL)}});  // no numbers
    const Texty t = zaznamy_textov(*doc);
    // Asserted, not just expected, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(t.size(), 2 + std::size(rotacie) + 5);
    EXPECT_EQ(t.back().h, 2.5);
    EXPECT_EQ(t[0], (TextovyZaznam{u"A"_s, 1, 2, 0, 2.5}));
    EXPECT_EQ(t[1].h, 2.5);
    for (size_t i = 0; i < std::size(rotacie); ++i) EXPECT_EQ(t[2 + i].rot, rotacie[i].ocak) << rotacie[i].rot;
    // Index of the first text after the rotation table, 2 + 7 = 9. It is worked out from the
    // table's size, so rows can be added there without touching the checks below.
    const size_t d = 2 + std::size(rotacie);
    EXPECT_EQ(t[d].rot, 90);
    EXPECT_EQ(t[d + 1].rot, 270);
    EXPECT_EQ(t[d + 2].rot, 0);
    EXPECT_EQ(t[d + 3].text, u"riadok 1\nriadok 2"_s);
    EXPECT_EQ(t[d + 3].h, 3.5);
    EXPECT_EQ(t[d + 4].rot, 0);
}

// The whole text, once trimmed, must be digits with at most one fraction behind a comma or a dot,
// and with digits on both sides of it. Signs, exponents, spaces between digits and units make it
// no number.
TEST(PlochyTexty, PlainNumbers) {
    const struct {
        const char* text;
        // A negative value is free to mark refusal, because a text with a sign is itself refused.
        // Zero could not serve, as "0" is a valid number.
        double hodnota;  // -1: none
    } pripady[] = {{" 12,5 ", 12.5}, {"007", 7.0}, {"0.75", 0.75}, {"1185", 1185}, {"0", 0},
                   {"\xd9\xa1\xd9\xa2", 12},  // Arabic-Indic digits read by value
                   {"+3", -1}, {"-3", -1}, {"1e3", -1}, {".5", -1}, {"5.", -1}, {"1,5,0", -1}, {"1 000", -1},
                   {"12 mm", -1}, {"", -1}};
    for (const auto& p : pripady) {
        // The result is optional so that a text reading 0 stays distinct from one that is no
        // number.
        const std::optional<double> v = cislo_textu(base::to_q(p.text));
        if (p.hodnota < 0) EXPECT_FALSE(v.has_value()) << p.text;
        else EXPECT_EQ(v, p.hodnota) << p.text;
    }
    // 400 digits pass the pattern but are no finite number.
    EXPECT_FALSE(cislo_textu(QString(400, QLatin1Char('9'))).has_value());
}

// The block's PL10 at x 100.04 and the model-space PL10 at x 100.0 round to the same place, so
// they count as one text. QTY stands in the block alone and has to be added.
TEST(PlochyTexty, BlockTextsAddedOnceByRoundedPlace) {
    auto doc = dxf::entities::Document::new_document();
    dxf::entities::BlockLayout* b = doc->blocks().new_block(u"TAB"_s);
    b->add_text(u"PL10"_s, {{"insert", plochy_texty_V(100.04, 50)}});
    b->add_text(u"QTY"_s, {{"insert", plochy_texty_V(100.06, 40)}, {"height", dxf::tags::Value(1.8)}});
    doc->modelspace().add_blockref(u"TAB"_s, {0, 0, 0});
    doc->modelspace().add_text(u"PL10"_s, {{"insert", plochy_texty_V(100.0, 50)}});
    doc->modelspace().add_text(u"dva  medzery"_s, {{"insert", plochy_texty_V(5, 5)}});
    const Texty tx = zaznamy_textov(*doc);
    // The records already found come first and unchanged, then the cells whose text and rounded
    // place are not yet among them. Here that is 2 records, QTY and the collapsed text, 4 in all.
    const Texty s = _texty_s_blokmi(*doc, tx);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], tx[0]);
    // Rounding serves the comparison alone: the added record keeps x 100.06 as drawn, and the
    // block text's own height of 1.8.
    EXPECT_EQ(s[2], (TextovyZaznam{u"QTY"_s, 100.06, 40, 0, 1.8}));
    // A model-space text whose inner white space differs from its collapsed cell comes again, collapsed.
    EXPECT_EQ(s[3].text, u"dva medzery"_s);

    const std::vector<flat::plochy::Bunka> bunky = flat::plochy::bunky(*doc);
    // The cells themselves are not thinned out: both PL10 texts are here, beside QTY and the text
    // with the double space. Duplicates go later, when the cells are joined to the records.
    ASSERT_EQ(bunky.size(), 4u);
    EXPECT_EQ(bunky[0], (flat::plochy::Bunka{100.04, 50, 0.0, u"PL10"_s}));  // the block's cells at the insert's place
    // A block of pure geometry is not expanded; a third level is not entered.
    auto doc2 = dxf::entities::Document::new_document();
    // Three blocks nested in one another, with model space inserting the outermost. L1 is the
    // first level, L2 the second, and L3 with its text the third, which has to stay unread.
    doc2->blocks().new_block(u"L3"_s)->add_text(u"treti"_s);
    doc2->blocks().new_block(u"L2"_s)->add_blockref(u"L3"_s, {0, 0, 0});
    // The text's own point adds to both inserts: x = 100 + 10 + 1 = 111 and y = 0 + 0 + 1 = 1.
    doc2->blocks().get(u"L2"_s)->add_text(u"druhy"_s, {{"insert", plochy_texty_V(1, 1)}});
    doc2->blocks().new_block(u"L1"_s)->add_blockref(u"L2"_s, {10, 0, 0});
    doc2->modelspace().add_blockref(u"L1"_s, {100, 0, 0});
    // No block of this name was created. Such an insert must be passed over, giving no cell and no
    // exception.
    doc2->modelspace().add_blockref(u"CHYBA"_s, {0, 0, 0});
    const auto b2 = flat::plochy::bunky(*doc2);
    ASSERT_EQ(b2.size(), 1u);
    EXPECT_EQ(b2[0].text, u"druhy"_s);
    EXPECT_EQ(b2[0].x, 111);  // placed by both inserts
    EXPECT_EQ(b2[0].y, 1);
}

// The result is the thickness, then the two sizes in the order written. They are not sorted, so
// 135 x 85 stays 135 and 85.
TEST(PlochyTexty, KibloPlateDescriptions) {
    using flat::plochy::plech_kiblo;
    EXPECT_EQ(plech_kiblo(u"P 10-135x85"_s), std::make_pair(10.0, std::make_pair(135.0, 85.0)));
    // The longer prefix, a decimal comma, spaces around the separator and the escaped sign in
    // place of the letter x are all accepted.
    EXPECT_EQ(plech_kiblo(base::to_q("PL 12,5 x 140 \xc3\x97 90")), std::make_pair(12.5, std::make_pair(140.0, 90.0)));
    // One size behind the escaped sign stands for both dimensions, so 310 is returned twice.
    EXPECT_EQ(plech_kiblo(base::to_q("P 20 x \xc3\x98 310")), std::make_pair(20.0, std::make_pair(310.0, 310.0)));
    // The pattern covers the whole text and minds case: a steel grade at the end or a small p is
    // enough to refuse it. The sign before 310 here is a different character from the accepted one
    // above.
    for (const char* t : {"L 60x60x6-60", "P 10-135x85 S235", "p 10-135x85", "P 20 x \xe2\x8c\x80 310", ""})
        EXPECT_FALSE(plech_kiblo(base::to_q(t)).has_value()) << t;
    // An absent description gives an absent result, so an optional can be passed on without a
    // check.
    EXPECT_FALSE(plech_kiblo(std::nullopt).has_value());
}

// The value is the nearest text to the right of the label whose y lies within the tolerance, other
// labels being passed over. Each line below changes one condition of that search.
TEST(PlochyTexty, ValueBesideALabel) {
    const Texty tx{plochy_texty_T("Ech.", 0, 0), plochy_texty_T("1 : 10", 50, 1.9), plochy_texty_T("Mat:", 20, 0), plochy_texty_T("x", 0, 0), plochy_texty_T("far", 30, -2.0)};
    // The label is found despite its full stop. Of the texts to its right, "Mat:" at x 20 is
    // skipped, and "far" at x 30 beats "1 : 10" at x 50. Its y offset of -2.0 equals the tolerance
    // and still counts.
    EXPECT_EQ(_vedla(tx, u"Ech"_s, 2.0), u"far"_s);  // "Mat:" is another label; the nearest to the right
    // Upper and lower case are alike for the label.
    EXPECT_EQ(_vedla({plochy_texty_T("ECH", 0, 0), plochy_texty_T("1:5", 10, 0)}, u"Ech"_s), u"1:5"_s);
    EXPECT_EQ(_vedla({plochy_texty_T("\xc3\x89" "ch", 0, 0), plochy_texty_T("1:5", 10, 0)}, u"Ech"_s), QString());  // an accent matters
    EXPECT_EQ(_vedla({plochy_texty_T("Ech 1:5", 0, 0)}, u"Ech"_s), QString());                            // the label's own value
    // Called without a tolerance, the search allows 2.0, limit included. So "b" is refused at 2.01
    // although it stands nearer, and "a" at exactly 2.0 is taken.
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("a", 10, 2.0), plochy_texty_T("b", 9, 2.01)}, u"Ech"_s), u"a"_s);
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("a", 0, 0)}, u"Ech"_s), QString());  // the same x
    // The spaces after the colon do not hide that this text is a label, so the search goes on to
    // "b".
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("Pozn.:  ", 5, 0), plochy_texty_T("b", 9, 0)}, u"Ech"_s), u"b"_s);
    // The second label has a value on its own line at y 10, yet it is not tried when the first
    // finds nothing.
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("Ech", 0, 10), plochy_texty_T("v", 5, 10)}, u"Ech"_s), QString());  // only the first label
    // At equal distance the earlier record wins, so the order of the list is part of the result.
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("a", 5, 0), plochy_texty_T("b", 5, 0)}, u"Ech"_s), u"a"_s);
    EXPECT_EQ(_vedla({plochy_texty_T("x", 0, 0)}, u"Ech"_s), QString());
    // The wider tolerance admits an offset of 3.9, which the default would refuse. A colon inside
    // a text, as in a scale, does not make it a label.
    EXPECT_EQ(_vedla({plochy_texty_T("Ech", 0, 0), plochy_texty_T("1 : 7,69", 10, 3.9)}, u"Ech"_s, 4.0), u"1 : 7,69"_s);
}

TEST(PlochyKruhy, PolylinesArcsAndCirclesInWorldCoordinates) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    // An extrusion of (0, 0, -1) turns the entity's own plane over: in world coordinates x changes
    // sign and y stays. The mirrored cases below all use it.
    const dxf::entities::AttrList zrk{{"extrusion", plochy_texty_V(0, 0, -1)}};
    // The last vertex carries a bulge of 0.5 as its fifth number. The result holds the corner
    // points alone, and the closed outline does not repeat its first point at the end.
    auto* p = m.add_lwpolyline({{10, 0}, {20, 0}, {20, 5, 0, 0, 0.5}}, true, zrk);
    EXPECT_EQ(_body_wcs(*p), (std::vector<std::pair<double, double>>{{-10, 0}, {-20, 0}, {-20, 5}}));
    // Compares angles as directions, whatever full turns lie between them. The difference is
    // shifted by 180 before the modulo, so equal angles land in the middle of the range: 420
    // against 60 gives 540, and that leaves 180. Without the shift, a tiny negative error would
    // come out near 360.
    auto uhly = [](const Kruh& k, double a0, double a1) {
        EXPECT_NEAR(base::py::floor_mod(k.a0 - a0 + 180.0, 360.0), 180.0, 1e-9);
        EXPECT_NEAR(base::py::floor_mod(k.a1 - a1 + 180.0, 360.0), 180.0, 1e-9);
    };
    const Kruh rovny = _kruh_wcs(*m.add_arc({10, 5, 0}, 3, 30, 120));
    EXPECT_NEAR(rovny.cx, 10, 1e-12);
    uhly(rovny, 30, 120);
    // Mirroring sends an angle a to 180 - a and reverses the sweep, so the ends change places: the
    // new start is 180 - 120 = 60 and the new end 180 - 30 = 150.
    const Kruh zrkadleny = _kruh_wcs(*m.add_arc({10, 5, 0}, 3, 30, 120, zrk));
    EXPECT_NEAR(zrkadleny.cx, -10, 1e-12);
    EXPECT_NEAR(zrkadleny.cy, 5, 1e-12);
    EXPECT_EQ(zrkadleny.r, 3);
    uhly(zrkadleny, 60, 150);
    // An arc over the zero direction: the start is 180 - 45 = 135, and the end 180 - 300 = -120,
    // the same direction as 240. The sweep stays 105 degrees.
    uhly(_kruh_wcs(*m.add_arc({0, 0, 0}, 1, 300, 45, zrk)), 135, 240);
    // An arc across zero keeps its start above its end and is not unrolled to 370, so whoever
    // measures its sweep has to allow for the wrap.
    const Kruh cez_nulu = _kruh_wcs(*m.add_arc({0, 0, 0}, 1, 350, 10));
    uhly(cez_nulu, 350, 10);
    EXPECT_GT(cez_nulu.a0, cez_nulu.a1);
    // A full circle stays 0 to 360 when mirrored; just its centre moves, from x 4 to x -4.
    EXPECT_EQ(_kruh_wcs(*m.add_circle({4, 2, 0}, 1, zrk)), (Kruh{-4, 2, 1, 0.0, 360.0}));
    // An entity of the wrong type throws here and in the next line, so a caller has to choose by
    // type first.
    EXPECT_THROW(_kruh_wcs(*m.add_line({0, 0, 0}, {1, 1, 0})), base::Error);
    EXPECT_THROW(_body_wcs(*m.add_line({0, 0, 0}, {1, 1, 0})), base::Error);
}

TEST(PlochyKruhy, MirroredArcsOfTheSampleMatchTheClosedForms) {
    // The file as stored, and as the drawing reading hands it to every
    // reader (turned to face the viewer): each arc and circle at the closed
    // form's place and sweep, worked out from the stored entity.
    VELBRANT_REQUIRE_FIXTURE(cesta, "dxf2gcode-plasma/dxf/Stir_1.dxf");
    const auto doc = dxf::entities::readfile(cesta);
    const auto precitany = drawing::diely::citaj_subor(cesta).doc;
    // Counts the mirrored entities, so that the test cannot pass on a file in which the loop met
    // none of them.
    int zrkadlene = 0;
    for (const dxf::entities::Entity* e : doc->modelspace().query("ARC CIRCLE")) {
        // Arcs are read through the Circle type as well, for the centre, radius and extrusion that
        // both kinds share.
        const dxf::entities::Circle* c = e->as<dxf::entities::Circle>();
        // The two readings are paired by handle, not by position in the model space.
        const dxf::entities::Entity* p = precitany->entitydb().get(e->handle());
        ASSERT_TRUE(p);
        // An entity without an extrusion faces the viewer by default, hence the fallback of (0, 0,
        // 1).
        EXPECT_GT(p->dxf().get_vec3("extrusion", {0, 0, 1}).z, 0);
        const bool zrk = c->extrusion().z < 0;
        zrkadlene += zrk;
        // Both readings are held against the same numbers, taken from the stored entity. A turn
        // that moved a centre or an angle while reading would show here.
        for (const Kruh& k : {_kruh_wcs(*e), _kruh_wcs(*p)}) {
            EXPECT_NEAR(k.cx, zrk ? -c->center().x : c->center().x, 1e-9);
            EXPECT_NEAR(k.cy, c->center().y, 1e-9);
            EXPECT_EQ(k.r, c->radius());
            if (e->type() == dxf::entities::TypeId::Circle) {
                EXPECT_EQ(k.a0, 0.0);
                EXPECT_EQ(k.a1, 360.0);
                // Goes on to the other reading of the same circle, not to the next entity; the
                // angles below exist for arcs alone.
                continue;
            }
            const dxf::entities::Arc* a = e->as<dxf::entities::Arc>();
            // For a mirrored arc the start comes from the stored end and the other way round. The
            // values may be negative, which the modulo below absorbs.
            const double a0 = zrk ? 180.0 - a->end_angle() : a->start_angle();
            const double a1 = zrk ? 180.0 - a->start_angle() : a->end_angle();
            EXPECT_NEAR(base::py::floor_mod(k.a0 - a0 + 180.0, 360.0), 180.0, 1e-9);
            EXPECT_NEAR(base::py::floor_mod(k.a1 - a1 + 180.0, 360.0), 180.0, 1e-9);
        }
    }
    EXPECT_EQ(zrkadlene, 22);  // 20 arcs and 2 circles
}

TEST(PlochyTexty, TextRecordsOfTheSamplesTakeThePointsAsStored) {
    // Counts, points and rotations as ezdxf 0.18 reads the same files; an
    // MTEXT's point the start of its first line: its insertion point (as
    // ezdxf reads it) less one cap height along its glyphs' vertical, for
    // the top-left attachment of these samples.
    const struct {
        const char* subor;
        size_t pocet;
        TextovyZaznam prvy;
    } vzorky[] = {
        {"ezdxf/examples_dxf/text_alignments.dxf", 16, {u"BASELINE ADJUSTMENTS"_s, 0.0, -1.5, 0, 0.2}},
        // An MTEXT of cap height 100 under the extrusion (0, 0, −1): its
        // glyphs' vertical is −y, its line 100 above its insertion point.
        {"ezdxf/examples_dxf/text_negative_extrusion.dxf", 92, {u"X"_s, 1657.956252, 2717.727337 + 100.0, 0, 100.0}},
    };
    for (const auto& v : vzorky) {
        const QString cesta = testsupport::fixture(base::to_q(v.subor));
        // A missing sample skips the rest of the whole test, including the checks after the loop.
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << v.subor;
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        const Texty t = zaznamy_textov(*doc);
        ASSERT_EQ(t.size(), v.pocet) << v.subor;
        EXPECT_EQ(t[0].text, v.prvy.text);
        EXPECT_NEAR(t[0].x, v.prvy.x, 1e-6);
        EXPECT_NEAR(t[0].y, v.prvy.y, 1e-6);
        EXPECT_EQ(t[0].rot, v.prvy.rot);
        EXPECT_EQ(t[0].h, v.prvy.h);
    }
    VELBRANT_REQUIRE_FIXTURE(mtext, "ezdxf/examples_dxf/mtext_complex_inline_codes.dxf");
    const Texty t = zaznamy_textov(*drawing::diely::citaj_subor(mtext).doc);
    ASSERT_EQ(t.size(), 8u);
    // The empty line between the heading and the text survives as two line breaks in a row.
    EXPECT_TRUE(t[0].text.startsWith(u"Complex MTEXT content:\n\nHEADLI"_s));
    EXPECT_EQ(t[1].rot, 180);  // from the text direction
    EXPECT_EQ(t[7].rot, 225);
    // Turned 225°: its glyphs' vertical points at 315°, its line one cap
    // height (2.5) back from the insertion point x 666.807069.
    EXPECT_NEAR(t[7].x, 666.807069 - 2.5 * std::cos(base::py::radians(315.0)), 1e-6);
}

// The flat-drawing test's decision table.
TEST(PlochyRozpoznanie, DecisionTable) {
    // Each row describes a drawing built below and the expected answer. From the rows, two thick
    // lines are enough without an insert, while with one it takes 8, or fewer if a header or a
    // part balloon speaks for a flat drawing.
    struct Pripad {
        const char* nazov;
        int hrube;
        bool vlozenie, text, prazdny_text, kotva_diel, advance;
        bool plochy;
    };
    const Pripad pripady[] = {
        {"two thick lines and a text", 2, false, true, false, false, false, true},
        {"one thick line", 1, false, true, false, false, false, false},
        {"no text", 9, false, false, false, false, false, false},
        {"an empty TEXT counts", 2, false, false, true, false, false, true},
        {"insert, 7 thick", 7, true, true, false, false, false, false},
        {"insert, 8 thick", 8, true, true, false, false, false, true},
        {"insert, 3 thick, one header", 3, true, true, false, false, true, true},
        {"insert, 1 thick, one header", 1, true, true, false, false, true, false},
        {"insert, a part balloon, no line", 0, true, false, false, true, false, true},
    };
    for (const Pripad& p : pripady) {
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        for (int i = 0; i < p.hrube; ++i)
            m.add_line({0, double(i), 0}, {10, double(i), 0}, {{"lineweight", dxf::tags::Value(35LL)}});
        // Three thin lines are in every case, even in the one named as having no line. They must
        // not add to the thick ones.
        for (int i = 0; i < 3; ++i) m.add_line({0, 0, 0}, {1, 1, 0}, {{"lineweight", dxf::tags::Value(13LL)}});
        if (p.text) m.add_text(u"POS 1"_s);
        if (p.prazdny_text) m.add_text(base::to_q(""));
        if (p.vlozenie) {
            // The block is left empty, so the insert matters by its presence and brings no lines
            // or texts.
            doc->blocks().new_block(u"RAM"_s);
            m.add_blockref(u"RAM"_s, {0, 0, 0});
        }
        Susedia s;
        s.kruzky_listu = [&](dxf::entities::Document&, const Texty&) {
            std::vector<KotvaListu> k;
            if (p.kotva_diel) k.push_back(KotvaListu{u"1"_s, 0, 0, 2.5, 0, 0, u"diel"_s});
            // A balloon of this other kind is present in all rows. The refused row with an insert
            // and 7 thick lines shows that it does not make a drawing flat by itself.
            k.push_back(KotvaListu{u"2"_s, 0, 0, 2.5, 0, 0, u"zvarok"_s});
            return std::make_pair(k, int(k.size()));
        };
        s.hlavicka_advance_detail = [&](const Texty&) {
            return p.advance ? std::optional<AdvanceHlavicka>(AdvanceHlavicka{u"A5"_s, 2}) : std::nullopt;
        };
        // Has to be a named object that outlives the call below: a temporary would be gone at the
        // end of its own statement.
        ZmenaSusedov z(s);
        EXPECT_EQ(je_plochy(*doc), p.plochy) << p.nazov;
    }
    // A thick centre line does not count; a thick dashed one does; circles and arcs never.
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    m.add_text(u"x"_s);
    m.add_line({0, 0, 0}, {1, 0, 0},
               {{"lineweight", dxf::tags::Value(50LL)}, {"linetype", dxf::tags::Value(u"CENTER"_s)}});
    m.add_circle({0, 0, 0}, 5, {{"lineweight", dxf::tags::Value(50LL)}});
    m.add_arc({0, 0, 0}, 5, 0, 90, {{"lineweight", dxf::tags::Value(50LL)}});
    m.add_line({0, 0, 0}, {1, 0, 0},
               {{"lineweight", dxf::tags::Value(50LL)}, {"linetype", dxf::tags::Value(u"DASHED"_s)}});
    // Of the four thick entities the dashed line alone counts, which makes one where two are
    // needed. The closed outline added next makes the second.
    EXPECT_FALSE(je_plochy(*doc));
    m.add_lwpolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true, {{"lineweight", dxf::tags::Value(50LL)}});
    EXPECT_TRUE(je_plochy(*doc));  // a closed plate outline counts once
}

// Real files, as the drawing input reads them.
TEST(PlochyRozpoznanie, SampleFiles) {
    const struct {
        const char* subor;
        bool plochy;
    } vzorky[] = {{"ezdxf/examples_dxf/valid_lineweights.dxf", true},
                  {"dxf2gcode-plasma/dxf/Wiele.DXF", true},
                  {"dxf2gcode-plasma/dxf/Cz\xc4\x99\xc5\x9b\xc4\x87" "1.DXF", true},
                  {"dxf2gcode-plasma/dxf/ATT00079.dxf", false},
                  {"ezdxf/integration_tests/data/duplicate_handles.dxf", false}};
    for (const auto& v : vzorky) {
        const QString cesta = testsupport::fixture(base::to_q(v.subor));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << v.subor;
        const auto doc = drawing::diely::nacitaj(cesta);
        // Held while the document is being examined, and released at the end of each pass. The
        // mutex is recursive, so code that locks it again on this thread does not block.
        std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*doc));
        EXPECT_EQ(je_plochy(*doc), v.plochy) << v.subor;
    }
    {
        // valid_lineweights: the raw weight of every LINE is its own (0 ... 211, as ezdxf reads them); no edge weight.
        VELBRANT_REQUIRE_FIXTURE(cesta, "ezdxf/examples_dxf/valid_lineweights.dxf");
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        std::vector<int> vahy;
        // The weights are gathered in the order of the query, so the expected list fixes the order
        // as well as the values.
        for (const dxf::entities::Entity* e : doc->modelspace().query("LINE")) vahy.push_back(_lw_surova(*e));
        EXPECT_EQ(vahy, (std::vector<int>{0, 5, 9, 10, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100,
                                          106, 120, 140, 158, 200, 211}));
        EXPECT_EQ(hrana_lw(*doc), std::nullopt);
    }
    {
        VELBRANT_REQUIRE_FIXTURE(cesta, "dxf2gcode-plasma/dxf/ATT00079.dxf");
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        EXPECT_EQ(hrana_lw(*doc), std::nullopt);
        // Equality with a default object means that nothing was found to tell edges by when line
        // weights do not help.
        EXPECT_EQ(bez_hrubok(*doc), BezHrubok());
    }
    {
        // The DIMENSIONs share the one layer of all lines: their layer, and
        // so no edges (their colour would leave no line of another colour
        // off that layer, so it tells nothing and is not kept).
        VELBRANT_REQUIRE_FIXTURE(cesta, "ezdxf/integration_tests/data/duplicate_handles.dxf");
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        EXPECT_EQ(bez_hrubok(*doc), BezHrubok(ParKot{u"CK_LEVEL_1"_s, std::nullopt}));
        std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*doc));
        for (const dxf::entities::Entity* e : doc->modelspace().query("LINE LWPOLYLINE ARC CIRCLE"))
            EXPECT_FALSE(je_hrana(*e));
    }
}

}  // namespace

}  // namespace plochy_texty_test
