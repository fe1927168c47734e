#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "testsupport/fixtures.hpp"

namespace {

TEST(Json, DumpsMatchesPythonJsonDumps) {
    base::Json v = base::Json::parse(R"({"b": 1, "a": [1.0, 2.5, 1e16, "ž\"\n"], "c": {}, "d": []})");
    EXPECT_EQ(base::dumps(v), R"({"b": 1, "a": [1.0, 2.5, 1e+16, "\u017e\"\n"], "c": {}, "d": []})");
    base::DumpOptions o;
    o.ensure_ascii = false;
    o.indent = 2;
    EXPECT_EQ(base::dumps(v, o),
              "{\n  \"b\": 1,\n  \"a\": [\n    1.0,\n    2.5,\n    1e+16,\n    \"ž\\\"\\n\"\n  ],\n"
              "  \"c\": {},\n  \"d\": []\n}");
    o = {};
    o.sort_keys = true;
    o.item_separator = ",";
    o.key_separator = ":";
    EXPECT_EQ(base::dumps(base::Json::parse(R"({"z":1,"a":2})"), o), R"({"a":2,"z":1})");
    EXPECT_EQ(base::dumps(base::Json("\xf0\x9f\x98\x80\x01")), R"("\ud83d\ude00\u0001")");
    EXPECT_THROW(base::dumps(base::Json(std::numeric_limits<double>::quiet_NaN())), base::JsonError);
    EXPECT_THROW(base::dumps(base::Json::array({std::numeric_limits<double>::infinity()})), base::JsonError);
}

TEST(Json, ParseKeepsOrderAndChecksTheBom) {
    auto j = base::parse_json(R"({"z": 1, "a": 2})");
    EXPECT_EQ(j.begin().key(), "z");
    const std::string with_bom = "\xef\xbb\xbf{}";
    EXPECT_THROW(base::parse_json(with_bom), base::JsonError);
    EXPECT_TRUE(base::parse_json(with_bom, false).empty());
    EXPECT_THROW(base::parse_json("{\"a\": NaN}"), base::JsonError);
    EXPECT_THROW(base::parse_json("{"), base::JsonError);
}

TEST(Json, RepeatedKeysKeepTheFirstPlaceAndTheLastValue) {
    // As Python's json.loads: the dict keeps the key where it first appeared.
    auto small = base::parse_json(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(base::dumps(small), R"({"a": 3, "b": 2})");
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k5\": [true], \"z\": {\"x\": null, \"x\": 1}}";
    auto large = base::parse_json(text);
    ASSERT_EQ(large.size(), 41u);
    EXPECT_EQ(std::next(large.begin(), 5).key(), "k5");
    EXPECT_EQ(large["k5"], base::Json::array({true}));
    EXPECT_EQ(base::dumps(large["z"]), R"({"x": 1})");
    EXPECT_EQ(large.back(), base::Json({{"x", 1}}));
}

TEST(Json, DumpsEscapesDelAndCanWriteNonFiniteAsNull) {
    EXPECT_EQ(base::dumps(base::Json("a\x7f")), R"("a\u007f")");
    base::DumpOptions raw;
    raw.ensure_ascii = false;
    EXPECT_EQ(base::dumps(base::Json("a\x7f"), raw), "\"a\x7f\"");
    base::DumpOptions o;
    o.non_finite_as_null = true;
    base::Json v = {{"a", std::numeric_limits<double>::quiet_NaN()}, {"b", -std::numeric_limits<double>::infinity()}, {"c", 0.5}};
    EXPECT_EQ(base::dumps(v, o), R"({"a": null, "b": null, "c": 0.5})");
}

// Python's allow_nan: the bare tokens written and read back as numbers,
// also inside arrays and objects; the same letters inside strings stay text.
TEST(Json, NonFiniteTokensRoundTrip) {
    base::DumpOptions o;
    o.allow_nan = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    base::Json v = base::Json::array({base::Json{{"a", nan}, {"b", -inf}, {"c", nullptr}},
                                      base::Json::array({inf, "NaN", "x Infinity"})});
    const std::string text = base::dumps(v, o);
    EXPECT_EQ(text, R"([{"a": NaN, "b": -Infinity, "c": null}, [Infinity, "NaN", "x Infinity"]])");
    const base::Json back = base::parse_json_allow_nan(text);
    EXPECT_TRUE(std::isnan(back[0]["a"].get<double>()));
    EXPECT_EQ(back[0]["b"].get<double>(), -inf);
    EXPECT_TRUE(back[0]["c"].is_null());
    EXPECT_EQ(back[1][0].get<double>(), inf);
    EXPECT_EQ(back[1][1], "NaN");
    EXPECT_EQ(back[1][2], "x Infinity");
    EXPECT_EQ(back[1].size(), 3u);
    // The strict reader still refuses them; broken texts stay refused.
    EXPECT_THROW(base::parse_json(text), base::JsonError);
    EXPECT_THROW(base::parse_json_allow_nan(R"([NaNa])"), base::JsonError);
    EXPECT_THROW(base::parse_json_allow_nan(R"(["a\", NaN)"), base::JsonError);
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("state.json");
    base::atomic_write(path, "old");
    base::write_json_file(path, base::Json{{"k", "v"}});
    EXPECT_EQ(base::read_bytes(path), QByteArray(R"({"k": "v"})"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.json"});
    EXPECT_THROW(base::atomic_write(tmp.filePath("missing/dir/x"), "x"), base::IOError);
    EXPECT_THROW(base::read_bytes(tmp.filePath("nope")), base::IOError);
    base::atomic_write(tmp.filePath("cp.txt"), QByteArray("\x9e\x9a"));
    EXPECT_EQ(base::read_text(tmp.filePath("cp.txt"), "cp1250"), QString::fromUtf8("žš"));
}

// A file of a name of 255 bytes is written whole under it: its temporary
// file's name is bounded, a stem short enough kept as it is, a longer one
// cut at a whole letter and told apart from another of the same beginning
// by its hash.
TEST(Files, TheLongestNameIsWrittenThroughABoundedTemporaryName) {
    QTemporaryDir tmp;
    for (const QString& name :
         {QString(251, u'a') + QStringLiteral(".txt"),
          QString(1, u'b') + QString(125, QChar(0x010D)) + QStringLiteral(".txt"),
          QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60) + QStringLiteral("abc"), QStringLiteral("short.txt")}) {
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        const QString path = tmp.filePath(name);
        base::atomic_write(path, "whole");
        EXPECT_EQ(base::read_bytes(path), QByteArray("whole"));
        const QString t = base::new_temp_file(path, QStringLiteral(".incomplete.step.part"));
        EXPECT_LE(QFile::encodeName(QFileInfo(t).fileName()).size(), 255) << t.toStdString();
        EXPECT_TRUE(QFile::remove(t));
        const QString stem = QFileInfo(path).completeBaseName();
        const QString kept = base::bounded_stem(stem);
        if (QFile::encodeName(stem).size() <= 128) {
            EXPECT_EQ(kept, stem);
        } else {
            EXPECT_LE(kept.toUtf8().size(), 96 + 17);
            EXPECT_FALSE(kept.toUtf8().contains("\xEF\xBF\xBD"));  // no letter cut in two
            EXPECT_TRUE(stem.startsWith(kept.left(kept.lastIndexOf(u'~'))));
            EXPECT_NE(kept, base::bounded_stem(stem + u'x'));
        }
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// The quick read gives a regular file's bytes as QFile reads them, within
// its limit; anything else it leaves to the caller, and read_bytes still
// names the reason as before.
TEST(Files, QuickReadTakesRegularFilesWithinTheLimitOnly) {
    QTemporaryDir tmp;
    QByteArray big(200000, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = char(i * 7919 % 251);
    base::atomic_write(tmp.filePath("big.bin"), big);
    base::atomic_write(tmp.filePath("empty.bin"), QByteArray());
    QFile reference(tmp.filePath("big.bin"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QByteArray by_qfile = reference.readAll();

    std::string out;
    uint64_t size = 7;
    ASSERT_TRUE(base::read_regular_file(tmp.filePath("big.bin"), out, UINT64_MAX, &size));
    EXPECT_EQ(QByteArray::fromStdString(out), by_qfile);
    EXPECT_EQ(size, 200000u);
    EXPECT_EQ(base::read_bytes(tmp.filePath("big.bin")), by_qfile);
    // Larger than the limit: not read, its size told.
    out = "kept";
    EXPECT_FALSE(base::read_regular_file(tmp.filePath("big.bin"), out, 199999, &size));
    EXPECT_EQ(size, 200000u);
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(base::read_regular_file(tmp.filePath("big.bin"), out, 200000));
    // An empty file, a folder, a missing file.
    EXPECT_TRUE(base::read_regular_file(tmp.filePath("empty.bin"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(base::read_bytes(tmp.filePath("empty.bin")).isNull());
    EXPECT_FALSE(base::read_regular_file(tmp.path(), out));
    EXPECT_FALSE(base::read_regular_file(tmp.filePath("nope"), out));
    try {
        base::read_bytes(tmp.filePath("nope"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const base::IOError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("nope")), -1) << e.what();
    }
}

TEST(Files, ReadsARealCp1250DrawingText) {
    VELBRANT_REQUIRE_FIXTURE(path, "dxf2gcode-plasma/dxf/Wiele.DXF");
    const QString text = base::read_text(path, "cp1250");
    EXPECT_TRUE(text.contains(QString::fromUtf8("Tylko do użytku instruktażowego.")));
}

}  // namespace
