#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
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

TEST(Files, ReadsARealCp1250DrawingText) {
    VELBRANT_REQUIRE_FIXTURE(path, "dxf2gcode-plasma/dxf/Wiele.DXF");
    const QString text = base::read_text(path, "cp1250");
    EXPECT_TRUE(text.contains(QString::fromUtf8("Tylko do użytku instruktażowego.")));
}

}  // namespace
