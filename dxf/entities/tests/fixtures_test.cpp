// Every third-party sample drawing reads (strictly, or in recovery for the
// damaged ones) with the entities its layouts hold.

#include <gtest/gtest.h>

#include <set>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf_fixtures_test {

using namespace dxf::tags;

using namespace dxf::entities;

namespace {

enum Mode { Strict, Recover };

// One sample and what reading it must give. The texts are compared literally, so an empty
// strict_error demands that the strict reader does not throw.
struct Row {
    const char* path;
    Mode mode;
    const char* strict_error;  // the strict reader's error for files that need recovery
    const char* version;       // $ACADVER, empty when the file has none
    const char* layouts;       // "name=entities, ..." in the library's layout order
};

// The layouts text must match the output of counts() to the letter, with ", " between the layouts
// and in the library's order, which is why Model comes first in some rows and last in others.
// RecoveryReadsEverySample counts the equals signs to get the number of layouts, so a layout name
// with such a sign in it would upset that test. Paths are UTF-8, as one of them has Polish
// letters.
const Row kRows[] = {
        {"dxf2gcode-plasma/dxf/1997.DXF", Strict, "", "AC1003", "Model=6, Layout1=0"},
        {"dxf2gcode-plasma/dxf/1997_simplified.dxf", Strict, "", "", "Model=454, Layout1=0"},
        {"dxf2gcode-plasma/dxf/ATT00079.dxf", Strict, "", "AC1015", "Layout1=0, Layout2=0, Model=423"},
        {"dxf2gcode-plasma/dxf/Część1.DXF", Strict, "", "AC1015", "Layout1=0, Layout2=0, Model=297"},
        {"dxf2gcode-plasma/dxf/DEMO.DXF", Strict, "", "AC1006", "Model=86, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Drawing2.dxf", Strict, "", "AC1018", "DIN A4 Title Block=5, Model=0"},
        {"dxf2gcode-plasma/dxf/FLH-001.dxf", Strict, "", "AC1009", "Model=13, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Frontplatte_Texte_aufgebrochen.dxf", Strict, "", "AC1015", "Layout1=0, Layout2=0, Model=78"},
        {"dxf2gcode-plasma/dxf/Inkspace_dxf_export_kreis_splines.dxf", Strict, "", "", "Model=8, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Lueftergitter_R14.dxf", Strict, "", "AC1014", "Model=16, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Spline_Problem.dxf", Strict, "", "", "Model=1, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Stir_1.dxf", Strict, "", "AC1009", "Model=73, Layout1=0"},
        {"dxf2gcode-plasma/dxf/Wiele.DXF", Strict, "", "AC1015", "Layout1=0, Layout2=0, Model=45"},
        {"dxf2gcode-plasma/dxf/numbers.dxf", Strict, "", "AC1014", "Model=82, Layout1=0"},
        {"dxf2gcode-plasma/dxf/pumpenteile.dxf", Strict, "", "AC1015", "Layout1=0, Layout2=0, Model=114"},
        {"ezdxf/examples_dxf/Minimal_DXF_AC1006.dxf", Strict, "", "AC1006", "Model=3, Layout1=0"},
        {"ezdxf/examples_dxf/Minimal_DXF_AC1009.dxf", Strict, "", "", "Model=0, Layout1=0"},
        {"ezdxf/examples_dxf/acad_table_simple.dxf", Strict, "", "AC1027", "Layout1=0, Layout2=0, Model=1"},
        {"ezdxf/examples_dxf/caret_encoding.dxf", Strict, "", "AC1027", "Model=61, Layout1=0"},
        {"ezdxf/examples_dxf/clockwise_arcs_hatch.dxf", Strict, "", "AC1027", "Model=1, Layout1=0"},
        {"ezdxf/examples_dxf/colors.dxf", Strict, "", "AC1032", "Layout1=0, Layout2=0, Model=28"},
        {"ezdxf/examples_dxf/dimension_in_nested_blocks.dxf", Strict, "", "AC1027", "Layout1=0, Layout2=0, Model=4"},
        {"ezdxf/examples_dxf/insert_bricscad_level_1.dxf", Strict, "", "AC1027", "Layout1=0, Layout2=0, Model=24"},
        {"ezdxf/examples_dxf/mtext_complex_inline_codes.dxf", Strict, "", "AC1027", "Layout1=0, Layout2=0, Model=12"},
        {"ezdxf/examples_dxf/multi_insert_with_attribs.dxf", Strict, "", "AC1027", "Model=1, Layout1=0"},
        {"ezdxf/examples_dxf/text_alignments.dxf", Strict, "", "AC1018", "Model=58, Layout1=0"},
        {"ezdxf/examples_dxf/text_negative_extrusion.dxf", Strict, "", "AC1032", "Layout1=2, Layout2=2, Model=222"},
        {"ezdxf/examples_dxf/uncommon.dxf", Strict, "", "AC1032", "Layout1=2, Layout2=0, Model=82"},
        {"ezdxf/examples_dxf/valid_lineweights.dxf", Strict, "", "AC1027", "Model=50, Layout1=0"},
        {"ezdxf/examples_dxf/visibility.dxf", Strict, "", "AC1032", "Layout1=0, Layout2=0, Model=6"},
        {"ezdxf/examples_dxf/xclip.dxf", Strict, "", "AC1027", "Layout1=7, Layout2=2, Model=18"},
        {"ezdxf/integration_tests/data/ASCII_R12.dxf", Strict, "", "AC1009", "Model=3, Layout1=0"},
        {"ezdxf/integration_tests/data/Leica_Disto_S910.dxf", Strict, "", "AC1009", "Model=32, Layout1=0"},
        {"ezdxf/integration_tests/data/POLI-ALL210_12.DXF", Strict, "", "AC1009", "Model=31, Layout1=0"},
        {"ezdxf/integration_tests/data/R12_with_trash_beyond_EOF.dxf", Strict, "", "", "Model=1, Layout1=0"},
        {"ezdxf/integration_tests/data/bin_dxf_r12.dxf", Strict, "", "AC1009", "Model=3, Layout1=0"},
        {"ezdxf/integration_tests/data/bin_dxf_r13.dxf", Strict, "", "AC1012", "Model=3, Layout1=0"},
        {"ezdxf/integration_tests/data/bin_dxf_r2000.dxf", Strict, "", "AC1015", "Model=1, Layout1=0"},
        {"ezdxf/integration_tests/data/cc_dxflib.dxf", Strict, "", "AC1009", "Layout1=0, Layout2=0, Model=1"},
        {"ezdxf/integration_tests/data/duplicate_handles.dxf", Strict, "", "AC1012", "Model=145, Layout1=0"},
        {"ezdxf/integration_tests/data/dxf_unicode.dxf", Strict, "", "AC1027", "Model=0, Layout1=0"},
        {"ezdxf/integration_tests/data/groups.dxf", Strict, "", "AC1027", "Layout1=0, Layout2=0, Model=13"},
        {"ezdxf/integration_tests/data/issue1106.dxf", Strict, "", "AC1009", "Model=10, Layout1=0"},
        {"ezdxf/integration_tests/data/issue_1359_2.dxf", Strict, "", "AC1032", "Layout1=0, Layout2=0, Model=1"},
        {"ezdxf/integration_tests/data/layout_broken_links.dxf", Strict, "", "AC1027", "Model=0, Layout1=0, Layout2=0"},
        {"ezdxf/integration_tests/data/layout_missing_block_definition.dxf", Strict, "", "AC1027", "Model=0, Layout1=0, Layout2=0"},
        {"ezdxf/integration_tests/data/layout_missing_block_record.dxf", Strict, "", "AC1027", "Model=0, Layout1=0, Layout2=0"},
        {"ezdxf/integration_tests/data/mtext_columns_R2018.dxf", Strict, "", "AC1032", "Model=3, Layout1=0"},
        {"ezdxf/integration_tests/data/mtext_framed_columns.dxf", Strict, "", "AC1027", "Layout1=0, Model=2"},
        {"ezdxf/integration_tests/data/no_layouts.dxf", Strict, "", "AC1021", "Model=2, Layout1=0"},
        {"ezdxf/integration_tests/data/r12_blocks_with_no_names.dxf", Strict, "", "AC1009", "Model=0, Layout1=0"},
        {"ezdxf/integration_tests/data/r2000_blocks_with_no_names.dxf", Strict, "", "AC1015", "Model=0, Layout1=0"},
        {"ezdxf/integration_tests/data/recover01.dxf", Recover, "DXFStructureError", "", "Model=1504, Layout1=0"},
        {"ezdxf/integration_tests/data/small_r13.dxf", Strict, "", "AC1012", "Model=16, Layout1=0"},
        {"ezdxf/integration_tests/data/small_r14.dxf", Strict, "", "AC1014", "Model=0, Layout1=0"},
};

// Builds the text the rows are written in: two layouts of 6 and 0 entities give "Model=6,
// Layout1=0". The separator goes in front of every layout but the first, so there is none at the
// end.
std::string counts(const Document& d) {
    std::string s;
    for (Layout* l : d.layouts()) {
        if (!s.empty()) s += ", ";
        s += l->name().toStdString() + "=" + std::to_string(l->size());
    }
    return s;
}

}  // namespace

TEST(DxfFixtures, EverySampleReadsWithItsLayouts) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    for (const Row& r : kRows) {
        QString path = testsupport::fixture(QString::fromUtf8(r.path));
        // An ASSERT ends the whole test, so later rows are not read after it fails; the EXPECT
        // lines note the failure and go on. That is why they name the path of the row.
        ASSERT_FALSE(path.isEmpty()) << r.path;
        std::unique_ptr<Document> d;
        // Stays empty unless readfile throws, so the one comparison below covers both kinds of
        // row: "" for a clean read, the type name of the error for a damaged file. An exception
        // that is not a dxf Error is not caught here and fails the test.
        std::string error;
        try {
            d = readfile(path);
        } catch (const Error& e) {
            error = e.type_name();
        }
        EXPECT_EQ(error, r.strict_error) << r.path;
        // For a damaged file the strict read must have thrown and left d null. Recovery then has
        // to report fixes, since a file that needed none should have been read strictly.
        if (r.mode == Recover) {
            ASSERT_FALSE(d) << r.path;
            auto rec = recover::readfile(path);
            EXPECT_TRUE(rec.auditor.has_fixes()) << r.path;
            // The recovered document takes the place of the strict one, so both kinds of row go
            // through the same checks of version, layouts and file name.
            d = std::move(rec.doc);
        }
        ASSERT_TRUE(d) << r.path;
        EXPECT_EQ(d->dxfversion().toStdString(), r.version) << r.path;
        EXPECT_EQ(counts(*d), r.layouts) << r.path;
        EXPECT_EQ(d->filename(), path);
    }
}

// Takes every row through recovery, including those the strict reader accepts, so that the
// tolerant path does not lose anything on sound files.
TEST(DxfFixtures, RecoveryReadsEverySample) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    for (const Row& r : kRows) {
        QString path = testsupport::fixture(QString::fromUtf8(r.path));
        auto rec = recover::readfile(path);
        // Recovery may drop references it cannot resolve, never whole layouts.
        EXPECT_EQ(rec.doc->layouts().size(), size_t(std::count(r.layouts, r.layouts + strlen(r.layouts), '=')))
            << r.path;
        // The R12 format has no BLOCK_RECORD table, yet those rows must have block records too
        // once they are loaded.
        EXPECT_GT(rec.doc->block_records().size(), 0u) << r.path;
    }
}

TEST(DxfFixtures, TextsLayersAndGeometryOfRealFiles) {
    VELBRANT_REQUIRE_FIXTURE(plasma, "dxf2gcode-plasma/dxf");
    // Looks at the model space alone and returns the stored text attribute of each entity, in
    // query order.
    auto texts = [](const Document& d) {
        QStringList out;
        for (Entity* e : d.modelspace().query("TEXT MTEXT")) out << e->dxf().get_str("text");
        return out;
    };
    auto layers = [](const Document& d) {
        QStringList out;
        for (Entity* l : d.layers()) out << l->dxf().get_str("name");
        return out;
    };
    // ANSI_1250 with Polish letters.
    auto pl = readfile(testsupport::fixture(QStringLiteral("dxf2gcode-plasma/dxf/Część1.DXF")));
    EXPECT_EQ(pl->encoding(), QStringLiteral("cp1250"));
    // QStringList::contains compares whole entries, so the complete text of one entity must match,
    // not a part of it.
    EXPECT_TRUE(texts(*pl).contains(QString::fromUtf8("Tylko do użytku instruktażowego.")));
    // R12 without a code page: cp1252 letters in layer names.
    auto de = readfile(testsupport::fixture(QStringLiteral("dxf2gcode-plasma/dxf/FLH-001.dxf")));
    EXPECT_TRUE(layers(*de).contains(QString::fromUtf8("BEMAßUNG")));
    EXPECT_TRUE(layers(*de).contains(QString::fromUtf8("WERKSTÜCK")));
    // \U+ escapes in layer names.
    auto gr = readfile(testsupport::fixture(QStringLiteral("ezdxf/integration_tests/data/ASCII_R12.dxf")));
    EXPECT_TRUE(layers(*gr).contains(QString::fromUtf8("ΛΑΓΕΡÄÜÖ")));
    // A binary file's values arrive typed like an ASCII file's.
    auto bin = readfile(testsupport::fixture(QStringLiteral("ezdxf/integration_tests/data/bin_dxf_r2000.dxf")));
    // Takes the first TEXT of the model space; the row of this file in kRows expects a single
    // entity there.
    auto* bt = bin->modelspace().query("TEXT").at(0)->as<Text>();
    EXPECT_EQ(bt->text(), QStringLiteral("ezdxf"));
    // 2.5 has an exact binary form, so comparing for equality is sound whether the number was
    // parsed from text or read as bytes.
    EXPECT_EQ(bt->height(), 2.5);
    // Light-weight polylines keep every vertex (paper-space ones here).
    struct Lw { const char* path; size_t polylines, vertices; };
    // The numbers are totals over the file: 3 polylines with 12 vertices together, 4 with 16. Both
    // are checked, because a polyline lost whole and a vertex lost from one are different
    // failures.
    for (const Lw& c : {Lw{"dxf2gcode-plasma/dxf/Drawing2.dxf", 3, 12}, Lw{"ezdxf/examples_dxf/colors.dxf", 4, 16}}) {
        auto d = readfile(testsupport::fixture(QString::fromLatin1(c.path)));
        size_t n = 0, v = 0;
        // Goes through every layout and not just the model space, which in Drawing2.dxf is empty
        // according to kRows.
        for (Layout* l : d->layouts())
            for (Entity* e : l->query("LWPOLYLINE")) ++n, v += e->as<LWPolyline>()->size();
        EXPECT_EQ(n, c.polylines) << c.path;
        EXPECT_EQ(v, c.vertices) << c.path;
    }
    // Splines keep knots and control points: n knots = n points + degree + 1.
    for (const char* f : {"dxf2gcode-plasma/dxf/Spline_Problem.dxf", "dxf2gcode-plasma/dxf/Lueftergitter_R14.dxf"}) {
        auto sp = readfile(testsupport::fixture(QString::fromLatin1(f)));
        for (Entity* e : sp->modelspace().query("SPLINE")) {
            auto* s = e->as<Spline>();
            // A cubic spline with 4 control points must have 4 + 3 + 1 = 8 knots. The degree is
            // cast so that the sum stays unsigned like the sizes.
            EXPECT_EQ(s->data().knots.size(), s->data().control_points.size() + size_t(s->degree()) + 1) << f;
            // The count stored as an attribute has to agree with the list actually read, or the
            // two would contradict each other.
            EXPECT_EQ(s->data().knots.size(), size_t(s->dxf().get_int("n_knots"))) << f;
        }
    }
    // Every entity of every layout lies in it and is found by its handle.
    auto ezd = readfile(testsupport::fixture(QStringLiteral("ezdxf/examples_dxf/uncommon.dxf")));
    // blocks() covers the block definitions as well as the blocks behind the layouts, so nested
    // content is checked too.
    for (BlockLayout* b : ezd->blocks())
        for (Entity* e : *b) {
            EXPECT_EQ(e->space(), b);
            // Pointers are compared, not contents: if two entities shared a handle, the lookup
            // could return one of them at most and the check would fail for the other.
            EXPECT_EQ(ezd->entitydb().get(e->handle()), e);
        }
}

TEST(DxfFixtures, FramedMtextIsOneEntityWithItsColumnsAndFrame) {
    // Two MTEXTs of three columns each, one with static and one with dynamic
    // columns, both framed: 12 entities in the file's model space, 2 in the
    // layout as CAD programs show them. Columns and frame polylines become
    // parts of their MTEXT, survive saving and come back the same.
    VELBRANT_REQUIRE_FIXTURE(path, "ezdxf/integration_tests/data/mtext_framed_columns.dxf");
    // Joins the handles in list order, so one comparison checks number, identity and order of the
    // parts.
    auto handles = [](const std::vector<Entity*>& v) {
        QStringList out;
        for (Entity* e : v) out << e->handle();
        return out.join(QLatin1Char(' '));
    };
    // Run on three documents: the file as read, and its saved form read strictly and in recovery.
    // An ASSERT inside the lambda leaves just this call, so the remaining documents are still
    // checked.
    auto check = [&](const Document& d) {
        const auto& ms = d.modelspace();
        // Each MTEXT takes in 2 further columns and 3 frames, which makes 6 entities, and two of
        // them account for the 12 in the file. Only the 2 main ones may remain in the layout.
        ASSERT_EQ(ms.size(), 2u);
        EXPECT_TRUE(ms.query("LWPOLYLINE").empty());
        const struct {
            const char* main;
            const char* columns;
            const char* frames;
        } want[] = {{"2D", "71 72", "6E 6F 70"}, {"33", "76 77", "73 74 75"}};
        // Summed over both MTEXTs: 3 + 3 frames with 24 vertices in all, as six frames of four
        // corners give.
        size_t vertices = 0;
        for (size_t i = 0; i < 2; ++i) {
            // Relies on the query returning the MTEXTs in the order of the want table, the static
            // one first.
            auto* mt = ms.query("MTEXT").at(i)->as<MText>();
            EXPECT_EQ(mt->handle(), QString::fromLatin1(want[i].main));
            // The main MTEXT is itself the first column, so columns() holds the second and third:
            // two handles for three columns.
            EXPECT_EQ(handles(mt->columns()), QString::fromLatin1(want[i].columns));
            EXPECT_EQ(handles(mt->text_frames()), QString::fromLatin1(want[i].frames));
            // A linked column belongs to its MTEXT and lies in no layout, but must stay reachable
            // by handle. If it still had a space it would count as an entity of its own.
            for (Entity* part : mt->columns()) {
                EXPECT_EQ(part->parent(), mt);
                EXPECT_EQ(part->space(), nullptr);
                EXPECT_EQ(d.entitydb().get(part->handle()), part);
            }
            for (Entity* f : mt->text_frames()) vertices += f->as<LWPolyline>()->size();
        }
        EXPECT_EQ(vertices, 24u);
        // The second column of the static MTEXT keeps its own text.
        EXPECT_TRUE(ms.query("MTEXT")[0]->as<MText>()->columns()[0]->as<MText>()->plain_text().startsWith(
            QStringLiteral("Lorem ipsum")));
    };
    auto d = readfile(path);
    check(*d);
    // Kept in a named variable, because the string_view below borrows its bytes and does not own
    // them.
    const QByteArray saved = d->to_dxf();
    // The document returned here is a temporary that lives until the end of the statement, so the
    // reference handed to check() is valid throughout the call. The same goes for the recovery
    // result in the next line.
    check(*read_bytes(std::string_view(saved.constData(), size_t(saved.size()))));
    check(*recover::read(saved).doc);
}

}  // namespace dxf_fixtures_test
