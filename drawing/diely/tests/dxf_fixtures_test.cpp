// Real sample drawings and generated block bombs through the shared reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "dxf/dxf.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace dd = drawing::diely;

namespace {

// Each sample may end in one of three ways: read, refused as structurally broken, or refused as
// not DXF. The catch blocks sort the refusals. An exception of another type leaves the loop and
// ends the test, so later samples go untested.
TEST(DxfFixtures, EverySampleDrawingReadsOrFailsWithItsMessage) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    QDirIterator it(root, {"*.dxf", "*.DXF"}, QDir::Files, QDirIterator::Subdirectories);
    int precitane = 0, opravene = 0, odmietnute = 0;
    while (it.hasNext()) {
        const QString p = it.next();
        SCOPED_TRACE(p.toStdString());
        try {
            const dd::Dokument d = dd::nacitaj(p);
            ASSERT_TRUE(d);
            // A second reading of the same path must compare equal to the first.
            EXPECT_EQ(dd::nacitaj(p), d);
            ++precitane;
            // The note is looked up after the reading, under the key of the same path. A repaired
            // drawing counts in both precitane and opravene, so the two numbers must not be added
            // together.
            if (auto poznamka = dd::OPRAVENE().get(dd::kluc(p))) {
                ++opravene;
                EXPECT_FALSE(poznamka->isEmpty());
            }
        } catch (const dxf::tags::StructureError& e) {
            // Recovery could not make a drawing of it.
            EXPECT_FALSE(e.reason().isEmpty());
            ++odmietnute;
        } catch (const dxf::tags::NotDxfFile& e) {
            // Not a DXF file at all.
            EXPECT_EQ(e.reason(), QString::fromUtf8("súbor nie je výkres DXF (nezačína skupinou DXF)"));
            ++odmietnute;
        } catch (const drawing::ChybaZlozitosti& e) {
            // This failure is non-fatal, so the sweep goes on to the remaining samples; the file
            // enters none of the counters.
            ADD_FAILURE() << "refused by the guard: " << e.what();
        }
    }
    // A missing or nearly empty sample set would pass the loop without a check, so at least 31
    // drawings must really be read. Refused files do not count towards this.
    EXPECT_GT(precitane, 30);
    std::printf("read %d (repaired %d), failed %d\n", precitane, opravene, odmietnute);
}

// A drawing made by the writer, saved to a file.
QString dxf_fixtures_uloz(const QTemporaryDir& dir, const char* meno,
                          const std::function<void(dxf::entities::Document&)>& stavba) {
    // The file lives in dir, so the caller must keep the QTemporaryDir alive for as long as it
    // uses the returned path.
    auto doc = dxf::entities::Document::new_document();
    stavba(*doc);
    const QString p = dir.filePath(meno);
    doc->saveas(p);
    return p;
}

// Block M0: nine levels of ten references each, 10^9 expanded lines.
void miliarda(dxf::entities::Document& d) {
    d.blocks().new_block("M9")->add_line({0, 0, 0}, {1, 1, 0});
    // Counting down means M(i+1) already exists when M(i) refers to it. The file stays tiny: 9
    // blocks × 10 references plus one line, yet M0 expands to 10^9 lines.
    for (int i = 8; i >= 0; --i) {
        dxf::entities::BlockLayout* b = d.blocks().new_block(QString("M%1").arg(i));
        for (int k = 0; k < 10; ++k) b->add_blockref(QString("M%1").arg(i + 1), {double(k), 0, 0});
    }
}

TEST(DxfFixtures, BlockBombsAreStoppedQuicklyWithTheirMessage) {
    QTemporaryDir dir;
    const struct {
        const char* meno;
        std::function<void(dxf::entities::Document&)> stavba;
        const char* zaciatok;
    } cases[] = {
        {"hlboke.dxf",
         [](dxf::entities::Document& d) {
             // 5000 levels of nesting.
             for (int i = 0; i < 5000; ++i) {
                 dxf::entities::BlockLayout* b = d.blocks().new_block(QString("N%1").arg(i));
                 b->add_line({0, 0, 0}, {1, 1, 0});
                 // The previous block gets the reference, giving N0 > N1 > … > N4999. Fully
                 // expanded that is just 5000 lines, far below the 250000 limit, so this case
                 // exercises the depth limit and not the element count.
                 if (i > 0) d.blocks().get(QString("N%1").arg(i - 1))->add_blockref(b->name(), {0, 0, 0});
             }
             d.modelspace().add_blockref("N0", {0, 0, 0});
         },
         "Výkres „hlboke.dxf“ obsahuje príliš hlboko vnorené bloky (zanorenie viac než 16 úrovní)"},
        {"pole.dxf",
         [](dxf::entities::Document& d) {
             d.blocks().new_block("B")->add_line({0, 0, 0}, {1, 1, 0});
             // A single reference without nesting: the size comes from the row and column counts
             // alone.
             d.modelspace().add_blockref("B", {0, 0, 0}, {{"row_count", 30000LL}, {"column_count", 30000LL}});
         },
         "Výkres „pole.dxf“ obsahuje pole blokov (MINSERT) s 30000 × 30000 = 900000000 kópiami, limit je 10000."},
        {"sam.dxf",
         [](dxf::entities::Document& d) {
             // The block inserts itself, so following its references would never end; the expected
             // message spells out the cycle.
             d.blocks().new_block("Sam")->add_blockref("Sam", {0, 0, 0});
             d.modelspace().add_blockref("Sam", {0, 0, 0});
         },
         "Výkres „sam.dxf“ je poškodený: blok „Sam“ sa odkazuje sám na seba (cyklus Sam > Sam)."},
        {"miliarda.dxf",
         [](dxf::entities::Document& d) {
             miliarda(d);
             d.modelspace().add_blockref("M0", {0, 0, 0});
         },
         "Výkres „miliarda.dxf“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako 250000 prvkov"},
        {"sipka.dxf",
         [](dxf::entities::Document& d) {
             // The same bomb as the arrow block of the dimension style,
             // named by name (DIMBLK), behind a dimension without geometry.
             miliarda(d);
             // The model space holds no INSERT here, so M0 is reached through the style's arrow
             // name.
             d.dimstyles().get("Standard")->dxf().set("dimblk", QStringLiteral("M0"));
             d.modelspace().new_entity("DIMENSION");
         },
         "Výkres „sipka.dxf“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako 250000 prvkov"},
        {"odkaz.dxf",
         [](dxf::entities::Document& d) {
             // ... and as the content block in a multileader's context data.
             miliarda(d);
             dxf::entities::Entity* ml = d.modelspace().new_entity("MULTILEADER", {{"content_type", 1LL}});
             // Tags 300 and 301 open and close the context data. Tag 341 points to M0 by its block
             // record handle, not by name.
             ml->raw_tags_for_update() = {{300, "CONTEXT_DATA{"},
                                          {296, "1"},
                                          {341, d.blocks().get("M0")->block_record_handle().toStdString()},
                                          {301, "}"}};
         },
         "Výkres „odkaz.dxf“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako 250000 prvkov"},
        {"prepis.dxf",
         [](dxf::entities::Document& d) {
             // ... and as the arrow block of a leader's own style override
             // in its XDATA. The writer keeps no leader vertices, so they
             // are written as tags of their own.
             miliarda(d);
             dxf::entities::Entity* leader = d.modelspace().new_entity("LEADER");
             // Tag 76 gives the vertex count, 2, and must match the points that follow: (0, 0, 0)
             // and (10, 5, 0).
             leader->raw_tags_for_update() = {{76, "2"},  {10, "0"}, {20, "0"}, {30, "0"},
                                              {10, "10"}, {20, "5"}, {30, "0"}};
             dxf::tools::DimStyleOverride ov(*leader);
             ov.set("dimldrblk_handle", d.blocks().get("M0")->block_record_handle());
             // The override must be committed before the lambda returns, because dxf_fixtures_uloz
             // saves the document right after it.
             ov.commit();
         },
         "Výkres „prepis.dxf“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako 250000 prvkov"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meno);
        const QString p = dxf_fixtures_uloz(dir, c.meno, c.stavba);
        // Started after the file is built and saved, so the limit covers the reading alone.
        const testsupport::CpuTimer t;
        try {
            dd::nacitaj(p);
            ADD_FAILURE() << "accepted";
        } catch (const drawing::ChybaZlozitosti& e) {
            // The expected text is compared as a prefix, since several entries stop in the middle
            // of the message.
            EXPECT_TRUE(e.reason().startsWith(base::to_q(c.zaciatok))) << e.what();
        }
        // Placed after the try block, so the time is checked whether the drawing was refused or
        // accepted.
        EXPECT_LT(t.seconds(), 2.0 * testsupport::time_scale());
    }
}

}  // namespace
