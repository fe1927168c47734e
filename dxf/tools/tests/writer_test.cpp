// New documents: made, saved and read back by the strict reader.

#include <gtest/gtest.h>

#include <set>

#include <QTemporaryDir>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/textlayout.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf_writer_test {

using namespace dxf::tags;

using namespace dxf::entities;

using namespace dxf::tools;

namespace {

using namespace Qt::StringLiterals;

// The flat drawing of one part: edges, a hole, two dimensions and the
// description lines, as the drawing converter writes it.
std::unique_ptr<Document> flat_drawing() {
    auto doc = Document::new_document("R2010");
    doc->header().set("$INSUNITS", 4LL);
    // The reference stays valid only as long as doc owns the layout, and returning the unique_ptr
    // moves that ownership without moving the document.
    Layout& msp = doc->modelspace();
    msp.add_lwpolyline({{0, 0}, {1000, 0}}, false,
                       {{"lineweight", 50LL}, {"linetype", QStringLiteral("CONTINUOUS")}});
    msp.add_lwpolyline({{0, 10}, {1000, 10}}, false, {{"lineweight", 50LL}, {"linetype", QStringLiteral("DASHED")}});
    // No linetype is passed here, unlike for the two polylines, so the reader test can check that
    // an unset attribute stays unset.
    msp.add_circle({100, 50, 0}, 11, {{"lineweight", 50LL}});
    msp.add_linear_dim({100, 120, 0}, {100, 50, 0}, {400, 50, 0}, 0, QStringLiteral("950"));
    // The points arrive as defpoint, defpoint2 and defpoint3 in this order. The text replaces the
    // measured value: 12.5 is shown although the points lie 350 apart along the 90 degree
    // direction.
    msp.add_linear_dim({120, 50, 0}, {100, 50, 0}, {100, 400, 0}, 90, QStringLiteral("12.5"));
    int i = 0;
    // Each line sits 60 below the one before, because i++ runs once per text: y is -400, -460,
    // -520 and -580. The three spaces in the second text are deliberate, since runs of blanks have
    // to survive the file.
    for (QString t : {u"Pos. P1"_s, u"1 x HEB200   L = 450"_s, u"Material S355J2"_s, u"M 1:1"_s})
        msp.add_text(t, {{"insert", Vec3{0, -400 - 60.0 * i++, 0}}, {"height", 25.0}, {"rotation", 0.0}});
    return doc;
}

}  // namespace

TEST(DxfWriter, FlatDrawingSurvivesSaveAndStrictRead) {
    QTemporaryDir tmp;
    QString path = tmp.filePath("P1.dxf");
    // The drawing is a temporary that is gone after this statement, so everything checked below
    // comes from the file alone.
    flat_drawing()->saveas(path);
    auto d = readfile(path);
    // AC1024 is the version code that stands in the file for R2010.
    EXPECT_EQ(d->dxfversion(), QStringLiteral("AC1024"));
    EXPECT_EQ(d->header().get("$INSUNITS"), Value(4LL));
    EXPECT_EQ(d->layout_names(), (QStringList{QStringLiteral("Model"), QStringLiteral("Layout1")}));
    // Standard resources.
    for (const char* lt : {"CONTINUOUS", "DASHED", "ByLayer", "ByBlock", "HIDDEN", "CENTER"})
        EXPECT_NE(d->linetypes().get(QString::fromLatin1(lt)), nullptr) << lt;
    // The lower case name finds the entry listed as DASHED above, so table lookups have to ignore
    // case.
    EXPECT_EQ(d->linetypes().get(QStringLiteral("dashed"))->as<LinetypeEntry>()->simplified_line_pattern(),
              (std::vector<double>{0.5, 0.25}));
    // A solid line has no dashes or gaps, which is expressed as an empty pattern.
    EXPECT_TRUE(d->linetypes().get(QStringLiteral("Continuous"))->as<LinetypeEntry>()->simplified_line_pattern().empty());
    EXPECT_NE(d->styles().get(QStringLiteral("Standard")), nullptr);
    EXPECT_NE(d->dimstyles().get(QStringLiteral("Standard")), nullptr);
    EXPECT_NE(d->layers().get(QStringLiteral("0")), nullptr);
    // Entities in order, with exactly the attributes they were given.
    auto all = d->modelspace().snapshot();
    // Two polylines, one circle, two dimensions and four texts make 9. This has to be an ASSERT,
    // as the code below indexes up to all[8].
    ASSERT_EQ(all.size(), 9u);
    QStringList types;
    for (Entity* e : all) types << QString::fromLatin1(e->dxftype().data(), qsizetype(e->dxftype().size()));
    EXPECT_EQ(types.join(' '), QStringLiteral("LWPOLYLINE LWPOLYLINE CIRCLE DIMENSION DIMENSION TEXT TEXT TEXT TEXT"));
    auto* p0 = all[0]->as<LWPolyline>();
    // Each vertex gives x, y, start width, end width and bulge; only x and y were supplied, so the
    // other three must read as zero.
    EXPECT_EQ(p0->get_points("xyseb"), (std::vector<std::vector<double>>{{0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0}}));
    EXPECT_FALSE(p0->closed());
    EXPECT_EQ(p0->dxf().get("lineweight"), Value(50LL));
    EXPECT_EQ(p0->dxf().get_str("linetype"), QStringLiteral("CONTINUOUS"));
    EXPECT_EQ(all[1]->dxf().get_str("linetype"), QStringLiteral("DASHED"));
    EXPECT_EQ(all[2]->dxf().get("lineweight"), Value(50LL));
    EXPECT_FALSE(all[2]->dxf().has("linetype"));
    EXPECT_EQ(all[2]->as<Circle>()->radius(), 11);
    // No layer was given, so the entity must land on layer 0.
    EXPECT_EQ(all[0]->dxf().get_str("layer"), QStringLiteral("0"));
    EXPECT_FALSE(all[0]->dxf().has("color"));  // BYLAYER by absence
    // Index 4 is the second, vertical dimension; its three points all differ, so swapped
    // definition points would show.
    auto* dim = all[4]->as<Dimension>();
    EXPECT_EQ(dim->dimtype(), 0);
    EXPECT_EQ(dim->dxf().get_vec3("defpoint"), (Vec3{120, 50, 0}));
    EXPECT_EQ(dim->dxf().get_vec3("defpoint2"), (Vec3{100, 50, 0}));
    EXPECT_EQ(dim->dxf().get_vec3("defpoint3"), (Vec3{100, 400, 0}));
    EXPECT_EQ(dim->dxf().get("angle"), Value(90.0));
    EXPECT_EQ(dim->dxf().get_str("text"), QStringLiteral("12.5"));
    EXPECT_EQ(dim->dimstyle(), QStringLiteral("Standard"));
    EXPECT_EQ(dim->geometry_block(), nullptr);  // no generated graphics
    auto* t3 = all[8]->as<Text>();
    EXPECT_EQ(t3->text(), QStringLiteral("M 1:1"));
    // This is the fourth text, i = 3: -400 - 60 * 3 = -580.
    EXPECT_EQ(t3->insert(), (Vec3{0, -580, 0}));
    EXPECT_EQ(t3->height(), 25);
    EXPECT_EQ(t3->rotation(), 0);
    EXPECT_EQ(all[6]->as<Text>()->text(), u"1 x HEB200   L = 450"_s);
    // Handles are unique and the seed lies above them.
    uint64_t seed = parse_handle(to_string(d->header().get("$HANDSEED")));
    // The set spans all blocks, so a handle used in two different blocks is caught as well: insert
    // reports false for a value already present.
    std::set<uint64_t> seen;
    for (BlockLayout* b : d->blocks())
        for (Entity* e : *b) {
            EXPECT_TRUE(seen.insert(e->handle_value()).second);
            EXPECT_LT(e->handle_value(), seed);
        }
}

TEST(DxfWriter, TextOutsideAsciiInEveryRelease) {
    // DXF is UTF-8 only from R2007 on, so R2000 and R2004 have to carry these characters by
    // another route than R2010 and R2018.
    for (const char* release : {"R2000", "R2004", "R2010", "R2018"}) {
        auto doc = Document::new_document(release);
        doc->modelspace().add_text(u"Čiara ∅20 żółw"_s);
        // Long MTEXT content is stored in chunks of 250 characters, so over 300 characters force a
        // split that the reader must join again.
        doc->modelspace().add_mtext(u"Dlhý\\Ptext "_s + QString(300, QLatin1Char('x')) + u" koniec é"_s);
        auto d = read_bytes(doc->to_dxf().toStdString());
        EXPECT_EQ(d->modelspace().query("TEXT").at(0)->as<Text>()->text(), u"Čiara ∅20 żółw"_s) << release;
        EXPECT_TRUE(d->modelspace().query("MTEXT").at(0)->as<MText>()->text().endsWith(u" koniec é"_s)) << release;
        // 11 characters before the filler, 300 of filler and 9 after it make 320. The paragraph
        // code \P counts as two, since text() keeps the codes.
        EXPECT_EQ(d->modelspace().query("MTEXT").at(0)->as<MText>()->text().size(), 320) << release;
    }
    EXPECT_THROW(Document::new_document("R12"), ValueError);
}

TEST(DxfWriter, SaveRefusesAMissingFolder) {
    EXPECT_THROW(flat_drawing()->saveas(QStringLiteral("/nonexistent/dir/x.dxf")), FileError);
}

// From R2018 on an MTEXT's linked columns are written as the release
// holds them: one MTEXT with the text of every column and the column setup
// as an embedded object, without the columns' own MTEXTs (ezdxf read each
// column as a text of its own otherwise). The lines laid out from the saved file are
// the lines of the linked columns, and saving the embedded form again before
// R2018 keeps the one MTEXT.
TEST(DxfWriter, LinkedColumnsAreEmbeddedFromR2018) {
    VELBRANT_REQUIRE_FIXTURE(path, "ezdxf/integration_tests/data/mtext_framed_columns.dxf");
    auto d = readfile(path);
    // These entities belong to d and are read again after the save, so d must stay alive until the
    // end of the loop over the results.
    const auto before = d->modelspace().query("MTEXT");
    ASSERT_EQ(before.size(), 2u);
    std::vector<std::vector<TextLine>> lines;
    std::vector<QString> texts;
    size_t columns = 0;
    for (Entity* e : before) {
        lines.push_back(layout_mtext(*e));
        // The expected text is the MTEXT's own followed by that of its columns, in column order
        // and with no separator.
        QString t = e->dxf().get_str("text");
        for (Entity* c : e->as<MText>()->columns()) t += c->dxf().get_str("text");
        columns += e->as<MText>()->columns().size();
        texts.push_back(t);
    }
    // Makes sure the fixture really has linked columns; without them the checks below would prove
    // nothing about merging.
    EXPECT_EQ(columns, 4u);
    const QByteArray saved = d->to_dxf("R2018");
    const std::string text(saved.constData(), size_t(saved.size()));
    size_t mtexts = 0;
    // Counted in the raw bytes, because the query already returned 2 while four columns were
    // linked. Columns written as their own MTEXTs would give 6 here. The newlines on both sides
    // match only a whole line.
    for (size_t at = text.find("\nMTEXT\n"); at != std::string::npos; at = text.find("\nMTEXT\n", at + 1)) ++mtexts;
    EXPECT_EQ(mtexts, 2u);
    auto back = read_bytes(text);
    const auto after = back->modelspace().query("MTEXT");
    ASSERT_EQ(after.size(), 2u);
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(after[k]->as<MText>()->columns().empty());
        EXPECT_EQ(after[k]->dxf().get_str("text"), texts[k]);
        // The frames stay parts of their MTEXT.
        EXPECT_EQ(after[k]->as<MText>()->text_frames().size(), before[k]->as<MText>()->text_frames().size());
        const std::vector<TextLine> again = layout_mtext(*after[k]);
        // Stops before lines[k] is indexed with a count that does not match.
        ASSERT_EQ(again.size(), lines[k].size());
        for (size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].text, lines[k][i].text);
            EXPECT_TRUE(again[i].origin.isclose(lines[k][i].origin, 1e-9)) << i;
        }
        // Flattens the tags to code=value| so that one search can check neighbouring tags and
        // their order.
        const std::string raw = [&] {
            std::string s;
            for (const RawTag& t : after[k]->raw_tags()) s += std::to_string(t.code) + "=" + t.value + "|";
            return s;
        }();
        EXPECT_NE(raw.find("101=Embedded Object|70=1|"), std::string::npos) << raw;
        // The search text is only the start of a name, so any longer name beginning with it is
        // caught too.
        EXPECT_EQ(raw.find("ACAD_MTEXT_COLUMN"), std::string::npos) << raw;
    }
    auto r2013 = read_bytes(std::string_view(back->to_dxf("R2013").constData()));
    EXPECT_EQ(r2013->modelspace().query("MTEXT").size(), 2u);
}

}  // namespace dxf_writer_test
