// Replays the fuzz targets' corpus folders (dxf/fuzz/dxf_tags/,
// dxf/fuzz/dxf_reader/ and dxf/fuzz/dxf_draw/: our own seeds and the inputs
// that once crashed or hung a target) through the targets' own code
// (dxf/fuzz/harness.hpp, dxf/fuzz/draw_harness.hpp), and checks what the
// seeds and the kept inputs read and draw as.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "dxf/fuzz/draw_harness.hpp"
#include "dxf/fuzz/harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

using Types = std::vector<std::string>;

QByteArray bytes(const char* target, const QString& name) {
    QFile f(testsupport::source_dir() + QStringLiteral("/dxf/fuzz/") + QString::fromLatin1(target) + u'/' + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

QStringList inputs(const char* target) {
    return QDir(testsupport::source_dir() + QStringLiteral("/dxf/fuzz/") + QString::fromLatin1(target))
        .entryList(QDir::Files);
}

std::string_view view(const QByteArray& b) { return std::string_view(b.constData(), size_t(b.size())); }

TEST(DxfFuzzCorpus, TagReaderInputs) {
    const QStringList names = inputs("dxf_tags");
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(dxf::fuzz::tags_input(view(bytes("dxf_tags", name))).broken, "");
    }
    // Blanks around the codes, CR LF and a comment: ten tags either way.
    const auto crlf = dxf::fuzz::tags_input(view(bytes("dxf_tags", QStringLiteral("seed-crlf-comments.dxf"))));
    EXPECT_EQ(crlf.strict_tags, 10u);
    EXPECT_EQ(crlf.tolerant_tags, 10u);
    // A stray line is skipped by the tolerant reader only.
    const auto garbage = dxf::fuzz::tags_input(view(bytes("dxf_tags", QStringLiteral("mixed-line-ends-and-garbage"))));
    EXPECT_FALSE(garbage.strict_tags.has_value());
    EXPECT_GT(garbage.skipped, 0u);
}

TEST(DxfFuzzCorpus, BinarySeedConvertsToItsLine) {
    std::string bin = "AutoCAD Binary DXF\r\n\x1a";
    bin.push_back('\0');
    bin.append(view(bytes("dxf_tags", QStringLiteral("seed-binary-line"))));
    const std::string ascii = dxf::tags::binary_to_ascii(bin, false);
    auto doc = dxf::entities::read_bytes(ascii);
    const auto lines = doc->modelspace().query("LINE");
    ASSERT_EQ(lines.size(), 1u);
    const dxf::tags::Vec3 end = std::get<dxf::tags::Vec3>(lines[0]->dxf().get("end"));
    EXPECT_EQ(end.x, 100.0);
    EXPECT_EQ(end.y, 50.0);
    // Cut short inside the last value: strict refuses, tolerant keeps what is whole.
    const std::string cut = bin.substr(0, bin.size() - 3);
    EXPECT_THROW(dxf::tags::binary_to_ascii(cut, false), dxf::tags::StructureError);
    EXPECT_NE(dxf::tags::binary_to_ascii(cut, true).find("ENTITIES"), std::string::npos);
}

TEST(DxfFuzzCorpus, ReaderInputs) {
    const QStringList names = inputs("dxf_reader");
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto out = dxf::fuzz::reader_input(view(bytes("dxf_reader", name)));
        EXPECT_EQ(out.broken, "");
        // What the strict reader accepts, recovery reads the same.
        if (!out.strict_refusal) {
            EXPECT_FALSE(out.recovery_refusal.has_value());
            EXPECT_EQ(out.recovered_types, out.strict_types);
        }
    }
    struct Pripad {
        const char* name;
        std::optional<std::string> strict_refusal;
        std::optional<Types> types;  // recovered, in model-space order
    };
    const Pripad pripady[] = {
        {"seed-r12-entities.dxf", std::nullopt, Types{"LINE", "ARC", "CIRCLE", "POLYLINE", "INSERT", "TEXT"}},
        {"seed-r2000-curves-text.dxf", std::nullopt, Types{"LWPOLYLINE", "MTEXT", "ELLIPSE", "SPLINE", "POINT"}},
        // A knot list broken after the side record: the spline is recovered.
        {"malformed-knot-after-side-record", "DXFStructureError", Types{"SPLINE"}},
        {"unnamed-section-raw-entity", "DXFStructureError", std::nullopt},
        // A repeated x without its y is kept raw, and strictly read back.
        {"second-x-without-its-y.dxf", std::nullopt, Types{"INSERT", "MTEXT"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.name);
        const auto out = dxf::fuzz::reader_input(view(bytes("dxf_reader", QString::fromLatin1(p.name))));
        EXPECT_EQ(out.strict_refusal, p.strict_refusal);
        EXPECT_FALSE(out.recovery_refusal.has_value());
        if (p.types) {
            EXPECT_EQ(out.recovered_types, *p.types);
        }
    }
}

// The drawing target: every kept input and every reader input draws within
// its rules; the seeds of huge dashed hatches draw their lines solid.
TEST(DxfFuzzCorpus, DrawInputs) {
    const QStringList names = inputs("dxf_draw");
    ASSERT_GE(names.size(), 2);
    for (const char* target : {"dxf_draw", "dxf_reader"})
        for (const QString& name : inputs(target)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(dxf::fuzz::draw_input(view(bytes(target, name))).broken, "");
        }
    struct Case {
        const char* name;
        size_t lines;  // one solid line per pattern line across the square
    } cases[] = {{"hatch-dashes-on-a-square-of-1e12.dxf", 10000}, {"hatch-dashes-on-a-square-at-1e16.dxf", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = dxf::fuzz::draw_input(view(bytes("dxf_draw", QString::fromLatin1(c.name))));
        EXPECT_TRUE(out.read);
        EXPECT_EQ(out.drawn, 1u);
        EXPECT_EQ(out.lines, c.lines);
    }
    // Found by the drawing target: a MINSERT of 5 x 58,823,422 copies of a
    // block whose one entity cannot be transformed. Each copy leaves it out
    // and nothing is drawn, so the count of drawn entities never stopped the
    // walk over 294 million copies. The parts left out count as well.
    const auto out = dxf::fuzz::draw_input(view(bytes("dxf_draw", "minsert-of-millions-of-copies-left-out.dxf")));
    EXPECT_TRUE(out.read);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.drawn, 1u);  // the MINSERT itself
    EXPECT_EQ(out.drawn + out.left_out, dxf::fuzz::kMaxDrawn + 1);
    // Then, from that seed: the block empty, so that its copies give nothing
    // at all. The walk stops at its count of steps.
    const auto empty =
        dxf::fuzz::draw_input(view(bytes("dxf_draw", "minsert-of-millions-of-copies-of-an-empty-block.dxf")));
    EXPECT_TRUE(empty.read);
    EXPECT_TRUE(empty.stopped);
    EXPECT_EQ(empty.drawn, 1u);
    EXPECT_EQ(empty.left_out, 0u);
}

}  // namespace
