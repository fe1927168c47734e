// Tags, text encodings, strict errors and recovery.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/tags.hpp"
#include "dxf/tags/textcodec.hpp"
#include "support.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace dxf_reader_test {

using namespace dxf::tags;

using namespace dxf::entities;
using namespace dxftest;

namespace {

using namespace Qt::StringLiterals;

std::string line_text(const QString& text, const char* acadver = "AC1015", const char* codepage = nullptr) {
    std::string head = tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, acadver}});
    if (codepage) head += tags({{9, "$DWGCODEPAGE"}, {3, codepage}});
    head += tags({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}});
    return head + "1\n" + text.toStdString() + "\n" + tags({{0, "ENDSEC"}, {0, "EOF"}});
}

std::string bytes_text(const std::string& raw_value, const char* acadver, const char* codepage) {
    std::string head = tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, acadver}});
    if (codepage) head += tags({{9, "$DWGCODEPAGE"}, {3, codepage}});
    head += tags({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {10, "0"}, {20, "0"}});
    return head + "1\n" + raw_value + "\n" + tags({{0, "ENDSEC"}, {0, "EOF"}});
}

QString first_text(const Document& d) { return d.modelspace().query("TEXT").at(0)->dxf().get_str("text"); }

std::string type_of_error(const std::string& text) {
    try {
        strict(text);
    } catch (const base::Error& e) {
        return e.type_name();
    }
    return "read";
}

}  // namespace

TEST(DxfTags, LineEndsCommentsAndTheLastTag) {
    struct Case { const char* name; std::string data; int tags; };
    const Case cases[] = {
        {"LF", "0\nSECTION\n2\nENTITIES\n", 2},
        {"CRLF", "0\r\nSECTION\r\n2\r\nENTITIES\r\n", 2},
        {"CR only", "0\rSECTION\r2\rENTITIES\r", 2},
        {"comment skipped", "999\nmade by hand\n0\nSECTION\n", 1},
        {"last value without newline", "0\nSECTION\n0\nEOF", 2},
        {"a code without value ends the stream", "0\nSECTION\n0\n", 1},
        {"spaces around codes", "  0\nSECTION\n 10\n1.5\n", 2},
    };
    for (const auto& c : cases) {
        TagReader r(c.data, false);
        TagView t;
        int n = 0;
        while (r.next(t)) ++n;
        EXPECT_EQ(n, c.tags) << c.name;
    }

    // Every form of code line, each read to its code, value and line, from a
    // buffer of exactly the text's size (a read beyond its end shows under
    // the sanitizers).
    struct Form { const char* name; std::string data; std::vector<std::tuple<int, std::string, uint32_t>> tags; };
    const Form forms[] = {
        {"three places", "  0\nSECTION\n 10\n1.5\n100\nAcDbLine\n", {{0, "SECTION", 1}, {10, "1.5", 3}, {100, "AcDbLine", 5}}},
        {"extended data", "1001\nACAD\n1000\nx\n1071\n7", {{1001, "ACAD", 1}, {1000, "x", 3}, {1071, "7", 5}}},
        {"left aligned and padded", "0\nA\n10\nB\n007\nC\n 0100\nD\n", {{0, "A", 1}, {10, "B", 3}, {7, "C", 5}, {100, "D", 7}}},
        {"blanks after the code", "  0 \nA\n10\t\nB\n", {{0, "A", 1}, {10, "B", 3}}},
        {"CR LF", " 10\r\n2.5\r\n1001\r\nACAD\r\n", {{10, "2.5", 1}, {1001, "ACAD", 3}}},
        {"a comment between", "  0\nA\n999\nnote\n  8\nL\n", {{0, "A", 1}, {8, "L", 5}}},
        {"a four-digit code as the last line", "  0\nA\n1001", {{0, "A", 1}}},
        {"a three-place code as the last line", "  0\nA\n 10", {{0, "A", 1}}},
        {"a code line at the very end", "  0\nA\n 10\n", {{0, "A", 1}}},
        {"five digits", "12345\nbig\n  0\nA\n", {{12345, "big", 1}, {0, "A", 3}}},
    };
    for (const auto& f : forms) {
        const std::unique_ptr<char[]> exact(new char[f.data.size()]);
        std::memcpy(exact.get(), f.data.data(), f.data.size());
        TagReader r(std::string_view(exact.get(), f.data.size()), false);
        std::vector<std::tuple<int, std::string, uint32_t>> got;
        for (TagView t; r.next(t);) got.emplace_back(t.code, std::string(t.value), t.line);
        EXPECT_EQ(got, f.tags) << f.name;
    }
    TagReader r("  0\r\nSECTION  \r\n", false);
    TagView t;
    ASSERT_TRUE(r.next(t));
    EXPECT_EQ(t.code, 0);
    EXPECT_EQ(t.value, "SECTION  ");  // value text is kept as it stands
}

TEST(DxfTags, InvalidGroupCodeIsAStructureErrorOrSkipped) {
    std::string data = "0\nSECTION\nxx\n2\nENTITIES\n";
    try {
        TagReader r(data, false);
        TagView t;
        while (r.next(t)) {}
        FAIL() << "no error";
    } catch (const StructureError& e) {
        EXPECT_EQ(e.type_name(), "DXFStructureError");
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    // Tolerant: the stray line is skipped and the pairs line up again.
    TagReader r(data, true);
    TagView t;
    std::vector<std::pair<int, std::string>> got;
    while (r.next(t)) got.emplace_back(t.code, std::string(t.value));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (std::pair<int, std::string>{2, "ENTITIES"}));
    EXPECT_EQ(r.skipped(), 1u);
}

TEST(DxfEncoding, CodecFromVersionAndCodePage) {
    struct Case { const char* ver; const char* cp; const char* codec; };
    const Case cases[] = {
        {"AC1015", "ANSI_1250", "cp1250"}, {"AC1015", "ANSI_1252", "cp1252"}, {"AC1015", "ansi_1251", "cp1251"},
        {"AC1009", "dos932", "cp932"},     {"AC1018", "ANSI_936", "gbk"},     {"AC1015", "ANSI_949", "cp949"},
        {"AC1015", "ANSI_950", "cp950"},   {"AC1015", "ANSI_874", "cp874"},   {"AC1015", "ANSI_1258", "cp1258"},
        {"AC1015", "DOS850", "cp850"},     {"AC1009", "dos852", "cp852"},     {"AC1009", "DOS437", "cp437"},
        {"AC1009", "DOS866", "cp866"},     {"AC1009", "DOS864", "cp1252"},    {"AC1009", "ANSI_850", "cp1252"},
           {"AC1015", "ASCII", "cp1252"},     {"AC1015", "", "cp1252"},
        {"", "", "cp1252"},                {"AC1021", "ANSI_1250", "utf-8"},  {"AC1032", "", "utf-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(encoding_for(c.ver, c.cp), c.codec) << c.ver << " " << c.cp;
}

TEST(DxfEncoding, TextValuesDecodeByTheFilesCodePage) {
    struct Case { const char* name; std::string raw; const char* ver; const char* cp; QString text; };
    const Case cases[] = {
        {"cp1250 Polish", "\xbf\xf3\xb3w", "AC1015", "ANSI_1250", u"żółw"_s},
        {"cp1252 default", "Ma\xdf", "AC1015", nullptr, u"Maß"_s},
        {"cp1251", "\xc4\xe0", "AC1015", "ANSI_1251", u"Да"_s},
        {"cp932", "\x93\xfa\x96\x7b", "AC1009", "dos932", u"日本"_s},
        {"UTF-8 from R2007", "\xc5\xbe\xc4\xbe", "AC1021", "ANSI_1250", u"žľ"_s},
        {"\\U+ escape", "\\U+2205 40", "AC1015", nullptr, u"∅ 40"_s},
        {"\\U+ among letters", "A\\U+00FCB\\U+03B1", "AC1009", nullptr, u"AüBα"_s},
        {"\\U+ with bad hex stays", "\\U+ZZ12", "AC1015", nullptr, u"\\U+ZZ12"_s},
        {"\\M+ double byte (cp932)", "\\M+193FA", "AC1015", nullptr, u"日"_s},
        {"%%c kept raw", "%%c20", "AC1015", nullptr, u"%%c20"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(first_text(*strict(bytes_text(c.raw, c.ver, c.cp))), c.text) << c.name;
}

// Values that need decoding among plain ones in one file, the first of them
// far into it: each value is decoded (or kept) by itself, whatever stands
// before and after it; layer names (shared between entities) too.
TEST(DxfEncoding, EveryValueDecodesOnItsOwnAmongPlainOnes) {
    struct Value { std::string raw; QString text; };
    const Value values[] = {
        {"plain", u"plain"_s},        {"Ma\xdf", u"Maß"_s},      {"plain again", u"plain again"_s},
        {"\\U+2205 40", u"∅ 40"_s},   {"back\\slash", u"back\\slash"_s},
        {"\\U+00E9t\xe9", u"été"_s}, {"end\\U+", u"end\\U+"_s}, {"last", u"last"_s},
    };
    std::string text = tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
                             {0, "SECTION"}, {2, "ENTITIES"}});
    // Plain entities first, so that the first value to decode lies far in.
    for (int k = 0; k < 200; ++k) text += tags({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {1, "filler"}});
    for (const Value& v : values) {
        text += tags({{0, "TEXT"}, {10, "0"}, {20, "0"}});
        text += "  8\n" + v.raw + "\n  1\n" + v.raw + "\n";
    }
    text += tags({{0, "ENDSEC"}, {0, "EOF"}});
    const auto d = strict(text);
    const auto texts = d->modelspace().query("TEXT");
    ASSERT_EQ(texts.size(), 200u + std::size(values));
    for (size_t k = 0; k < std::size(values); ++k) {
        EXPECT_EQ(texts[200 + k]->dxf().get_str("text"), values[k].text) << values[k].raw;
        EXPECT_EQ(texts[200 + k]->dxf().get_str("layer"), values[k].text) << values[k].raw;
    }
}

TEST(DxfEncoding, UndefinedBytesNeverFailTheRead) {
    // 0x81 is undefined in cp1252; an invalid UTF-8 byte likewise: both
    // become escaped surrogates (U+DC00 + byte) and the read goes on.
    QString cp = first_text(*strict(bytes_text("a\x81z", "AC1015", nullptr)));
    ASSERT_EQ(cp.size(), 3);
    EXPECT_EQ(cp[1].unicode(), 0xDC81);
    QString u8 = first_text(*strict(bytes_text("a\xffz", "AC1024", nullptr)));
    ASSERT_EQ(u8.size(), 3);
    EXPECT_EQ(u8[1].unicode(), 0xDCFF);
    // Stored and given back unchanged.
    EXPECT_EQ(to_qstring(to_utf8(cp)), cp);
}

TEST(DxfEncoding, ReadTakesDecodedText) {
    auto d = read(QString::fromStdString(line_text(u"Čiara \\U+00B0"_s.toStdString().c_str())) , QStringLiteral("x.dxf"));
    EXPECT_EQ(first_text(*d), u"Čiara °"_s);
    EXPECT_EQ(d->filename(), QStringLiteral("x.dxf"));
    // Already decoded text is not decoded again by the header's code page.
    auto d2 = read(QString::fromStdString(line_text(u"żółw"_s, "AC1015", "ANSI_1250")));
    EXPECT_EQ(first_text(*d2), u"żółw"_s);
}

TEST(DxfEncoding, RecoveryTakesDecodedTextToo) {
    // Letters of the header's code page and beyond it, one outside the BMP
    // (a surrogate pair in UTF-16): a damaged file recovers with the text a
    // clean one reads, the header's code page is not applied to it, and the
    // text survives saving and reading back in an 8-bit and a UTF-8 release.
    const QString word = u"żółw čiara 鋼 𝛼"_s;
    for (const char* acadver : {"AC1015", "AC1021"}) {
        SCOPED_TRACE(acadver);
        const std::string clean = line_text(word, acadver, "ANSI_1250");
        auto strict_doc = read(QString::fromStdString(clean));
        auto r = recover::read(QString::fromStdString("junk\n" + clean), QStringLiteral("x.dxf"));
        EXPECT_TRUE(r.auditor.has_fixes());
        EXPECT_EQ(r.doc->filename(), QStringLiteral("x.dxf"));
        for (const Document* d : {strict_doc.get(), r.doc.get()}) {
            EXPECT_EQ(first_text(*d), word);
            const QByteArray saved = d->to_dxf();
            EXPECT_EQ(first_text(*read_bytes(std::string_view(saved.constData(), size_t(saved.size())))), word);
        }
    }
}

TEST(DxfStrict, DamagedFilesRaiseTheirErrorKinds) {
    const std::string line = tags({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    struct Case { const char* name; std::string text; const char* type; };
    const Case cases[] = {
        {"clean", entities(line), "read"},
        {"empty", "", "StopIteration"},
        {"ends inside ENTITIES", tags({{0, "SECTION"}, {2, "ENTITIES"}}) + line, "StopIteration"},
        {"no EOF", tags({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}), "StopIteration"},
        {"invalid group code", entities("LINE\n"), "DXFStructureError"},
        {"malformed real", entities(tags({{0, "LINE"}, {10, "1,5"}, {20, "0"}})), "DXFStructureError"},
        {"malformed integer", entities(tags({{0, "LINE"}, {62, "1.0"}})), "DXFStructureError"},
        {"point without y", entities(tags({{0, "LINE"}, {10, "1"}, {30, "0"}})), "DXFStructureError"},
        {"vertex without polyline", entities(tags({{0, "VERTEX"}, {10, "1"}, {20, "0"}})), "DXFStructureError"},
        {"tags between sections", tags({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {9, "$EXTMIN"}, {0, "EOF"}}),
         "DXFStructureError"},
        {"section without ENDSEC", tags({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SECTION"}, {2, "OBJECTS"},
                                         {0, "ENDSEC"}, {0, "EOF"}}),
         "DXFStructureError"},
        {"block without ENDBLK", tags({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDSEC"}, {0, "EOF"}}),
         "DXFStructureError"},
        {"entity in BLOCKS outside a block", tags({{0, "SECTION"}, {2, "BLOCKS"}}) + line + tags({{0, "ENDSEC"}, {0, "EOF"}}),
         "DXFStructureError"},
        {"huge integer", entities(tags({{0, "LINE"}, {62, "99999999999"}})), "DXFStructureError"},
    };
    for (const auto& c : cases) EXPECT_EQ(type_of_error(c.text), c.type) << c.name;
    // Numbers take Python's float(): white space around, exponents, underscores.
    auto d = strict(entities(tags({{0, "LINE"}, {10, " 1e1 "}, {20, "2_0.5"}, {11, "+3"}, {21, "-.5"}})));
    auto* l = d->modelspace().query("LINE").at(0)->as<Line>();
    EXPECT_EQ(l->start(), (Vec3{10, 20.5, 0}));
    EXPECT_EQ(l->end(), (Vec3{3, -0.5, 0}));
}

TEST(DxfStrict, ReadfileRefusesMissingAndNonDxfFilesAsFileErrors) {
    QTemporaryDir tmp;
    auto write = [&](const char* name, const QByteArray& data) {
        QFile f(tmp.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    struct Case { const char* name; QString path; };
    const Case cases[] = {
        {"missing", tmp.filePath("none.dxf")},
        {"text file", write("notes.dxf", "hello\nworld\n")},
        {"numbers only", write("num.dxf", "1\n2\n3\n4\n")},
        {"empty", write("empty.dxf", "")},
        {"xdata code first", write("x.dxf", "1001\nACAD\n0\nSECTION\n")},
    };
    for (const auto& c : cases) {
        try {
            readfile(c.path);
            ADD_FAILURE() << c.name << ": read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.type_name(), "OSError") << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
    // Tags in front of the first SECTION are accepted, as CAD programs do.
    QString ok = write("lead.dxf", QByteArray::fromStdString("999\ncomment\n5\n1A\n" + entities("")));
    EXPECT_EQ(readfile(ok)->filename(), ok);
}

TEST(DxfRecover, RepairsAreMadeAndCounted) {
    const std::string line = tags({{0, "LINE"}, {5, "A1"}, {8, "WALL"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    struct Case {
        const char* name;
        std::string text;
        size_t lines;  // LINE entities in model space after recovery
    };
    const Case cases[] = {
        {"invalid group code lines", entities("junk\n" + line), 1},
        {"damaged number", entities(tags({{0, "LINE"}, {10, "42xyz"}, {20, "1"}, {11, "1"}, {21, "1"}})), 1},
        {"point without y", entities(tags({{0, "LINE"}, {10, "4"}, {11, "1"}, {21, "1"}})), 1},
        {"no ENDSEC, no EOF", tags({{0, "SECTION"}, {2, "ENTITIES"}}) + line, 1},
        {"entities outside a section", line + entities(""), 1},
        {"two ENTITIES sections",
         tags({{0, "SECTION"}, {2, "ENTITIES"}}) + line + tags({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) + line +
             tags({{0, "ENDSEC"}, {0, "EOF"}}),
         2},
        {"VERTEX without POLYLINE", entities(tags({{0, "VERTEX"}, {10, "1"}, {20, "0"}}) + line), 1},
        {"block without ENDBLK", tags({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "ENDSEC"}}) +
                                      entities(line),
         1},
    };
    for (const auto& c : cases) {
        auto r = recovered(c.text);
        EXPECT_EQ(r.doc->modelspace().query("LINE").size(), c.lines) << c.name;
        EXPECT_TRUE(r.auditor.has_fixes()) << c.name;
    }
    // A value that should be a number is read whole or not at all: never
    // as the number it begins with. The one dropped is kept with its group,
    // for the entity's reader to name.
    {
        const struct {
            const char* value;
            bool kept;  // the circle keeps a radius read from it
        } radii[] = {{"42xyz", false}, {"9..0", false}, {"abc", false}, {"", false},
                     {"400x", false},  {" 9.0 ", true}, {"9.", true},   {"1e1", true}};
        for (const auto& c : radii) {
            auto rc = recovered(
                entities(tags({{0, "CIRCLE"}, {5, "2F"}, {8, "0"}, {10, "50"}, {20, "60"}, {40, c.value}, {62, "1"}})));
            const auto circles = rc.doc->modelspace().query("CIRCLE");
            ASSERT_EQ(circles.size(), 1u) << c.value;
            const double r = circles[0]->dxf().get_double("radius", -1.0);
            if (c.kept) {
                EXPECT_TRUE(r == 9.0 || r == 10.0) << c.value << " " << r;
                EXPECT_TRUE(rc.auditor.damaged.empty()) << c.value;
                continue;
            }
            EXPECT_NE(r, 9.0) << c.value;
            EXPECT_NE(r, 42.0) << c.value;
            EXPECT_NE(r, 400.0) << c.value;
            ASSERT_EQ(rc.auditor.damaged.size(), 1u) << c.value;
            const recover::DamagedValue& d = rc.auditor.damaged.front();
            EXPECT_EQ(d.entity, QStringLiteral("CIRCLE")) << c.value;
            EXPECT_EQ(d.handle, QStringLiteral("2F")) << c.value;
            EXPECT_EQ(d.code, 40) << c.value;
            EXPECT_EQ(d.value, QString::fromUtf8(c.value).trimmed()) << c.value;
            EXPECT_TRUE(std::any_of(rc.auditor.fixes.begin(), rc.auditor.fixes.end(), [&](const QString& f) {
                return f.contains(QStringLiteral("CIRCLE 2F"));
            })) << c.value;
        }
        // An integer written with its decimals is that integer; one that goes
        // on past its number is none.
        auto ri = recovered(entities(tags({{0, "LINE"},
                                           {5, "A2"},
                                           {8, "0"},
                                           {10, "0"},
                                           {20, "0"},
                                           {11, "1"},
                                           {21, "1"},
                                           {62, "3.0"},
                                           {370, "50x"}})));
        const Entity* l = ri.doc->modelspace().query("LINE")[0];
        EXPECT_EQ(l->dxf().get_int("color", -1), 3);
        EXPECT_NE(l->dxf().get_int("lineweight", -1), 50);
        ASSERT_EQ(ri.auditor.damaged.size(), 1u);
        EXPECT_EQ(ri.auditor.damaged.front().code, 370);
        EXPECT_EQ(ri.auditor.damaged.front().value, QStringLiteral("50x"));
    }
    // The layer the line names exists afterwards.
    auto r2 = recovered(entities(line + "junk\n"));
    EXPECT_NE(r2.doc->layers().get(QStringLiteral("WALL")), nullptr);
    // A clean file needs no fix.
    EXPECT_FALSE(recovered(Document::new_document()->to_dxf().toStdString()).auditor.has_fixes());
}

// Old files (AC1003) write a LINE's codes as 10, 11, 20, 21, 30, 31:
// recovery reads x, y and z by their codes, in any order within the
// entity, and completes a coordinate only where the entity has none. The
// numbers are ezdxf's reading of the file (recover.readfile).
TEST(DxfRecover, PointsAreReadByTheirCodesInAnyOrder) {
    const QString path = testsupport::source_dir() + QStringLiteral("/dxf/fuzz/dxf_reader/ac1003-line-axes.dxf");
    EXPECT_THROW(readfile(path), StructureError);
    auto r = recover::readfile(path);
    for (const QString& f : r.auditor.fixes) EXPECT_FALSE(f.contains(QLatin1String("completed"))) << f.toStdString();
    const std::vector<std::pair<Vec3, Vec3>> ezdxf = {{{0.125, 1.0, 0.0}, {0.875, 1.0, 0.0}},
                                                      {{0.875, 1.0, 0.0}, {0.875, 0.25, 0.5}},
                                                      {{0.875, 0.25, 0.5}, {0.125, 0.25, 0.5}},
                                                      {{0.125, 0.25, 0.5}, {0.125, 1.0, 0.0}}};
    const auto lines = r.doc->modelspace().query("LINE");
    ASSERT_EQ(lines.size(), ezdxf.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k]->dxf().get_vec3("start"), ezdxf[k].first) << k;
        EXPECT_EQ(lines[k]->dxf().get_vec3("end"), ezdxf[k].second) << k;
    }
    EXPECT_EQ(r.doc->modelspace().query("CIRCLE").at(0)->dxf().get_vec3("center"), (Vec3{0.5, 0.625, 0}));
    // A y or z before its x. The points are ezdxf's reading of the same
    // files (recover.readfile), except where the y is really absent: ezdxf
    // then drops the whole start point, this reader keeps its x and z and
    // completes the y with 0 (and says so).
    const auto completed = [](const recover::Result& rc) {
        return std::any_of(rc.auditor.fixes.begin(), rc.auditor.fixes.end(),
                           [](const QString& f) { return f.contains(QLatin1String("completed")); });
    };
    struct LineCase {
        const char* name;
        std::string entity;
        Vec3 start, end;
        const char* layer;
        bool completed;
    } line_cases[] = {
        {"y before x", tags({{0, "LINE"}, {8, "0"}, {20, "0.25"}, {10, "0.5"}, {11, "1.5"}, {21, "2.25"}}),
         {0.5, 0.25, 0}, {1.5, 2.25, 0}, "0", false},
        {"21, 11, 20, 10", tags({{0, "LINE"}, {8, "0"}, {21, "2.25"}, {11, "1.5"}, {20, "0.25"}, {10, "0.5"}}),
         {0.5, 0.25, 0}, {1.5, 2.25, 0}, "0", false},
        {"z before x", tags({{0, "LINE"}, {8, "0"}, {30, "4.5"}, {10, "0.5"}, {20, "0.25"}, {11, "1.5"}, {21, "2.25"}, {31, "-3"}}),
         {0.5, 0.25, 4.5}, {1.5, 2.25, -3}, "0", false},
        {"all reversed among other tags",
         tags({{0, "LINE"}, {31, "-3"}, {21, "2.25"}, {8, "WALL"}, {30, "4.5"}, {11, "1.5"}, {20, "0.25"}, {62, "1"}, {10, "0.5"}}),
         {0.5, 0.25, 4.5}, {1.5, 2.25, -3}, "WALL", false},
        {"10, 11, 20, 21, 30, 31", tags({{0, "LINE"}, {8, "0"}, {10, "0.5"}, {11, "1.5"}, {20, "0.25"}, {21, "2.25"}, {30, "4.5"}, {31, "-3"}}),
         {0.5, 0.25, 4.5}, {1.5, 2.25, -3}, "0", false},
        {"a really absent y", tags({{0, "LINE"}, {8, "0"}, {10, "0.5"}, {30, "4.5"}, {11, "1.5"}, {21, "2.25"}}),
         {0.5, 0, 4.5}, {1.5, 2.25, 0}, "0", true},
        {"a really absent y among 10, 11, 21, 30, 31",
         tags({{0, "LINE"}, {8, "0"}, {10, "0.5"}, {11, "1.5"}, {21, "2.25"}, {30, "4.5"}, {31, "-3"}}),
         {0.5, 0, 4.5}, {1.5, 2.25, -3}, "0", true},
    };
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.name);
        auto rc = recovered(entities(c.entity));
        const auto found = rc.doc->modelspace().query("LINE");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->dxf().get_vec3("start"), c.start);
        EXPECT_EQ(found[0]->dxf().get_vec3("end"), c.end);
        EXPECT_EQ(found[0]->dxf().get_str("layer"), QString::fromLatin1(c.layer));
        EXPECT_EQ(completed(rc), c.completed);
        EXPECT_TRUE(found[0]->raw_tags().empty());  // no axis left over as an unknown tag
    }
    // A y inside an application group is that group's: the start lacks
    // one, and the group keeps it.
    auto ra = recovered(entities(tags({{0, "LINE"}, {8, "0"}, {10, "0.5"}, {102, "{APP"}, {20, "9"}, {102, "}"}, {11, "1.5"}, {21, "2.25"}})));
    const Entity* grouped = ra.doc->modelspace().query("LINE").at(0);
    EXPECT_EQ(grouped->dxf().get_vec3("start"), (Vec3{0.5, 0, 0}));
    EXPECT_TRUE(completed(ra));
    EXPECT_TRUE(std::any_of(grouped->raw_tags().begin(), grouped->raw_tags().end(),
                            [](const RawTag& t) { return t.code == 20 && t.value == "9"; }));
    // The point of a header variable, by hand.
    auto rh = recovered(tags({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$INSBASE"},
                              {20, "2"}, {10, "1"}, {30, "3"}, {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(rh.doc->header().get("$INSBASE"), Value(Vec3{1, 2, 3}));
    EXPECT_FALSE(completed(rh));
    // Repeated points keep each y with its own x; a y that is really absent
    // is completed (and said).
    struct Case {
        const char* name;
        std::string entity;
        std::vector<Vec3> points;  // LWPOLYLINE vertices
        bool completed;
    } cases[] = {
        {"vertices in order", tags({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"}, {10, "5"}, {20, "6"}}),
         {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, false},
        {"a vertex without y", tags({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {10, "1"}, {20, "2"}, {10, "3"}, {10, "5"}, {20, "6"}}),
         {{1, 2, 0}, {3, 0, 0}, {5, 6, 0}}, true},
        {"a width between x and y", tags({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {10, "1"}, {40, "0.5"}, {20, "2"}, {10, "3"}, {20, "4"}}),
         {{1, 2, 0}, {3, 4, 0}}, false},
        // ezdxf drops y tags before their x outside a LINE; by their codes
        // these vertices are the following, by hand.
        {"vertices written y before x",
         tags({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {20, "2"}, {10, "1"}, {20, "4"}, {10, "3"}, {20, "6"}, {10, "5"}}),
         {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, false},
        {"a y before the first x, then in order",
         tags({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {20, "2"}, {10, "1"}, {10, "3"}, {20, "4"}, {10, "5"}, {20, "6"}}),
         {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rc = recovered(entities(c.entity));
        auto* pl = rc.doc->modelspace().query("LWPOLYLINE").at(0)->as<LWPolyline>();
        std::vector<Vec3> got;
        for (const auto& v : pl->vertices()) got.push_back({v.x, v.y, 0});
        EXPECT_EQ(got, c.points);
        EXPECT_EQ(completed(rc), c.completed);
    }
}

TEST(DxfRecover, HandlesAreRepairedDeterministically) {
    std::string body;
    for (const char* h : {"10", "10", "zz", "11", ""})
        body += tags({{0, "LINE"}, {5, h}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    std::string text = entities(body);
    auto a = recovered(text), b = recovered(text);
    auto la = a.doc->modelspace().snapshot(), lb = b.doc->modelspace().snapshot();
    ASSERT_EQ(la.size(), 5u);
    QStringList ha, hb;
    for (size_t i = 0; i < la.size(); ++i) ha << la[i]->handle(), hb << lb[i]->handle();
    EXPECT_EQ(ha, hb);
    EXPECT_EQ(ha.mid(0, 1), QStringList{QStringLiteral("10")});
    EXPECT_EQ(ha[3], QStringLiteral("11"));
    EXPECT_EQ(QSet<QString>(ha.begin(), ha.end()).size(), 5);  // all distinct
    EXPECT_GE(a.auditor.fixes.size(), 2u);                       // the duplicate and the invalid one
    // The strict reader keeps the same entities with the same handles.
    auto s = strict(text);
    QStringList hs;
    for (Entity* e : s->modelspace()) hs << e->handle();
    EXPECT_EQ(hs, ha);
}

TEST(DxfRecover, AuditRemovesDanglingReferencesAndKeepsADimensionsPoints) {
    std::string body = tags({{0, "INSERT"}, {8, "0"}, {2, "NOWHERE"}, {10, "0"}, {20, "0"},
                             {0, "DIMENSION"}, {8, "0"}, {2, "*D9"}, {10, "0"}, {20, "0"},
                             {0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}});
    // The reference to no block goes; the dimension whose geometry block is
    // missing stays with its definition points, the missing name dropped.
    auto r = recovered(entities(body));
    ASSERT_EQ(r.doc->modelspace().size(), 2u);
    EXPECT_EQ(std::count_if(r.auditor.fixes.begin(), r.auditor.fixes.end(),
                            [](const QString& f) { return f.contains(QLatin1String("removed")); }),
              1);
    EXPECT_EQ(std::count_if(r.auditor.fixes.begin(), r.auditor.fixes.end(),
                            [](const QString& f) { return f.contains(QLatin1String("\"*D9\" is missing")); }),
              1);
    const dxf::entities::Entity* kota = r.doc->modelspace().query("DIMENSION").front();
    EXPECT_EQ(kota->dxf().get_str("geometry"), QString());
    // The strict reader keeps them: the reference fails only when walked.
    auto d = strict(entities(body));
    EXPECT_EQ(d->modelspace().size(), 3u);
    EXPECT_THROW(d->blocks().at(QStringLiteral("NOWHERE")), KeyError);
}

TEST(DxfRecover, HopelessInputsRaise) {
    EXPECT_THROW(recover::read(std::string_view("")), EndOfFile);
    EXPECT_THROW(recover::read(std::string_view("just words\nno tags\n")), EndOfFile);
    try {
        recover::read(std::string_view("1\nhello\n2\nworld\n"));
        FAIL();
    } catch (const StructureError& e) {
        EXPECT_EQ(e.type_name(), "DXFStructureError");
    }
    EXPECT_EQ(EndOfFile().type_name(), "EOFError");
    EXPECT_STREQ(EndOfFile().what(), "");
    EXPECT_THROW(recover::readfile(QStringLiteral("/nonexistent/x.dxf")), FileError);
}

TEST(DxfBinary, TruncatedBinaryIsRefusedStrictlyAndReadWhenRecovering) {
    // A minimal binary R13 file: sentinel, then two-byte group codes.
    std::string b("AutoCAD Binary DXF\r\n\x1a\0", 22);
    auto code = [&](int c) { b.push_back(char(c & 0xff)), b.push_back(char(c >> 8)); };
    auto str = [&](int c, const char* s) { code(c), b += s, b.push_back('\0'); };
    auto real = [&](int c, double d) {
        code(c);
        char buf[8];
        std::memcpy(buf, &d, 8);
        b.append(buf, 8);
    };
    str(0, "SECTION");
    str(2, "ENTITIES");
    str(0, "LINE");
    str(8, "0");
    real(10, 1.5), real(20, 2.0), real(30, 0.0), real(11, 3.0), real(21, 4.0), real(31, 0.0);
    std::string whole = b;
    str(0, "ENDSEC");
    str(0, "EOF");
    auto d = read_bytes(b);
    auto* l = d->modelspace().query("LINE").at(0)->as<Line>();
    EXPECT_EQ(l->start(), (Vec3{1.5, 2, 0}));
    EXPECT_EQ(l->end(), (Vec3{3, 4, 0}));
    std::string cut = whole.substr(0, whole.size() - 3);
    EXPECT_THROW(read_bytes(cut), StructureError);
    auto r = recover::read(std::string_view(cut));
    EXPECT_EQ(r.doc->modelspace().size(), 1u);
    EXPECT_TRUE(r.auditor.has_fixes());
}

TEST(DxfRecover, CraftedRepetitionsStayLinear) {
    // Each input repeats one pattern that a quadratic repair would walk over
    // again and again: four times the repetitions cost at most six times the
    // processor time.
    auto repeat = [](int n, auto&& one) {
        std::string s;
        for (int i = 0; i < n; ++i) s += one(i);
        return s;
    };
    // quiet: the larger input's processor seconds on a quiet machine.
    struct Case {
        const char* name;
        double quiet;
        std::function<std::string(int)> text;
    };
    const Case cases[] = {
        {"one handle for every entity", 0.05,
         [&](int n) {
             return entities(repeat(n, [](int) { return tags({{0, "POINT"}, {5, "AB"}, {8, "0"}, {10, "0"}, {20, "0"}}); }));
         }},
        {"layout blocks of R12 again and again", 0.2,
         [&](int n) {
             return tags({{0, "SECTION"}, {2, "BLOCKS"}}) +
                    repeat(n, [](int) { return tags({{0, "BLOCK"}, {2, "$MODEL_SPACE"}, {0, "ENDBLK"}}); }) +
                    tags({{0, "ENDSEC"}, {0, "EOF"}});
         }},
        {"block records of one name", 0.12,
         [&](int n) {
             return tags({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}}) +
                    repeat(n, [](int) { return tags({{0, "BLOCK_RECORD"}, {2, "SAME"}}); }) +
                    tags({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
         }},
        {"layouts with broken block links", 0.05,
         [&](int n) {
             return tags({{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "A"}, {3, "ACAD_LAYOUT"}, {350, "B"},
                          {0, "DICTIONARY"}, {5, "B"}}) +
                    repeat(n,
                           [](int i) {
                               std::string h = std::to_string(1000 + i);
                               return tags({{3, "L"}, {350, h.c_str()}});
                           }) +
                    repeat(n,
                           [](int i) {
                               std::string h = std::to_string(1000 + i);
                               return tags({{0, "LAYOUT"}, {5, h.c_str()}, {100, "AcDbLayout"}, {1, "L"}, {330, "FFFFF"}});
                           }) +
                    tags({{0, "ENDSEC"}, {0, "EOF"}});
         }},
    };
    for (const auto& c : cases) {
        const std::string texts[] = {c.text(40000 / testsupport::kGrowthFactor), c.text(40000)};
        bool read = true;
        const testsupport::Growth g = testsupport::growth([&](int k) {
            const std::string& text = texts[k == 1 ? 0 : 1];
            auto r = recovered(text);
            strict(text);
            read = read && r.doc != nullptr;
        });
        EXPECT_TRUE(testsupport::grows_linearly(g, c.quiet)) << c.name;
        EXPECT_TRUE(read) << c.name;
    }
    // Renaming many blocks, one after the other.
    auto d = Document::new_document();
    for (int i = 0; i < 20000; ++i) d->blocks().new_block(QStringLiteral("*U%1").arg(i));
    for (int i = 0; i < 20000; ++i)
        d->blocks().rename_block(QStringLiteral("*U%1").arg(i), QStringLiteral("Part-%1").arg(i));
    EXPECT_NE(d->blocks().get(QStringLiteral("part-19999")), nullptr);
    EXPECT_EQ(d->blocks().get(QStringLiteral("*U5")), nullptr);
}

// The line type an entity is drawn with, by the drawing's own rules: its
// own name; BYLAYER (or none stored) its layer's, the reference's layer for
// an entity of a block on layer 0; BYBLOCK the reference's as it is drawn;
// CONTINUOUS where the layer names none, is missing, or the entity stands
// on its own.
TEST(DxfLinetypes, AnEntitysLineTypeIsItsOwnItsLayersOrItsReferences) {
    auto d = Document::new_document();
    d->layers().add(u"Verdeckt"_s)->dxf().set("linetype", u"ACAD_ISO02W100"_s);
    d->layers().add(u"Mitte"_s)->dxf().set("linetype", u"CENTER"_s);
    d->layers().add(u"Leer"_s);
    BlockLayout* b = d->blocks().new_block(u"B"_s);
    Insert* ref = d->modelspace().add_blockref(u"B"_s, {0, 0, 0}, {{"layer", Value(u"Mitte"_s)}});
    Insert* ref_dashed = d->modelspace().add_blockref(u"B"_s, {0, 0, 0}, {{"linetype", Value(u"DASHED"_s)}});
    Insert* ref_bylayer = d->modelspace().add_blockref(
        u"B"_s, {0, 0, 0}, {{"layer", Value(u"Verdeckt"_s)}, {"linetype", Value(u"BYBLOCK"_s)}});
    struct Pripad {
        const char* nazov;
        QString vrstva, typ;  // typ empty: none stored
        const Entity* odkaz;
        QString je;
    };
    const std::vector<Pripad> pripady = {
        {"own name", u"Verdeckt"_s, u"HIDDEN2"_s, nullptr, u"HIDDEN2"_s},
        {"none stored: the layer's", u"Verdeckt"_s, {}, nullptr, u"ACAD_ISO02W100"_s},
        {"BYLAYER in any case: the layer's", u"verdeckt"_s, u"ByLayer"_s, nullptr, u"ACAD_ISO02W100"_s},
        {"a layer naming none", u"Leer"_s, u"BYLAYER"_s, nullptr, u"Continuous"_s},
        {"a layer not in the table", u"Nowhere"_s, u"BYLAYER"_s, nullptr, u"CONTINUOUS"_s},
        {"layer 0 of a block: the reference's layer", u"0"_s, u"BYLAYER"_s, ref, u"CENTER"_s},
        {"another layer of a block keeps its own", u"Verdeckt"_s, u"BYLAYER"_s, ref, u"ACAD_ISO02W100"_s},
        {"BYBLOCK: the reference's own", u"0"_s, u"BYBLOCK"_s, ref_dashed, u"DASHED"_s},
        {"BYBLOCK under a reference BYLAYER", u"0"_s, u"BYBLOCK"_s, ref, u"CENTER"_s},
        {"BYBLOCK under a reference BYBLOCK on its own", u"0"_s, u"BYBLOCK"_s, ref_bylayer, u"CONTINUOUS"_s},
        {"BYBLOCK with no reference", u"Verdeckt"_s, u"BYBLOCK"_s, nullptr, u"CONTINUOUS"_s},
    };
    for (const Pripad& p : pripady) {
        AttrList a{{"layer", Value(p.vrstva)}};
        if (!p.typ.isEmpty()) a.push_back({"linetype", Value(p.typ)});
        const Entity* e = b->add_line({0, 0, 0}, {1, 0, 0}, a);
        EXPECT_EQ(shown_linetype(*e, p.odkaz).toUpper(), p.je.toUpper()) << p.nazov;
    }
}

// A million tags in one entity, every y before its x: a search over the
// entity's tags for each point would take hours.
TEST(DxfRecover, PointTagsOutOfOrderStayLinear) {
    {
        auto spline = [](int m) {
            std::string body = tags({{0, "SPLINE"}, {8, "0"}, {100, "AcDbEntity"}, {100, "AcDbSpline"}, {71, "3"}});
            for (int i = 0; i < m; ++i) {
                const std::string a = std::to_string(i), b = std::to_string(-i);
                body += tags({{21, b.c_str()}, {11, a.c_str()}, {20, a.c_str()}, {10, b.c_str()}});
            }
            return entities(body);
        };
        const int m = 250000;
        const std::string texts[] = {spline(m / testsupport::kGrowthFactor), spline(m)};
        const testsupport::Growth g = testsupport::growth([&](int k) { recovered(texts[k == 1 ? 0 : 1]); });
        // About 0.11 s for the larger on a quiet machine.
        EXPECT_TRUE(testsupport::grows_linearly(g, 0.11));
        auto r = recovered(texts[1]);
        const auto& sx = r.doc->modelspace().query("SPLINE").at(0)->as<Spline>()->data();
        ASSERT_EQ(sx.control_points.size(), size_t(m));
        ASSERT_EQ(sx.fit_points.size(), size_t(m));
        EXPECT_EQ(sx.control_points.back(), (Vec3{-(m - 1.0), m - 1.0, 0}));
        EXPECT_EQ(sx.fit_points.back(), (Vec3{m - 1.0, -(m - 1.0), 0}));
        for (const QString& f : r.auditor.fixes) EXPECT_FALSE(f.contains(QLatin1String("completed"))) << f.toStdString();
    }
}

}  // namespace dxf_reader_test
