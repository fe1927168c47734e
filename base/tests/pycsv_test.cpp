#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/csv.hpp"
#include "base/text.hpp"

namespace csv = base::csv;

namespace pycsv_test {

namespace {

using namespace Qt::StringLiterals;

TEST(PyCsv, ReaderSplitsRecordsAsPythonsCsvModule) {
    struct Case {
        const char* in;
        std::vector<QStringList> out;
    } cases[] = {
        {"a;b\r\nc;d\n", {{"a", "b"}, {"c", "d"}}},
        {"x;\"multi\r\nline\";z\n", {{"x", "multi\r\nline", "z"}}},  // line ends inside quotes stay raw
        {"\"a\"\"b\";\"c\"x;d\n", {{"a\"b", "cx", "d"}}},            // text after the closing quote goes on
        {"a\"b;c\n", {{"a\"b", "c"}}},                               // a quote inside an unquoted field
        {"\n\r\n;\n", {{}, {}, {"", ""}}},                           // blank lines are empty records
        {"\"open", {{"open"}}},                                      // the end of text closes the quotes
        {"a;b", {{"a", "b"}}},
        {" a; \"b\"\n", {{" a", " \"b\""}}},                         // a quote after a blank is literal
        {"\"q\" ;r\n", {{"q ", "r"}}},
        {"\ra\rb\r", {{}, {"a"}, {"b"}}},                             // a lone CR ends a line
        {"\"\"\n", {{""}}},
        {"a;\"\"\"\"\n", {{"a", "\""}}},
        {"k;\"x\ny\"\n\nlast;\n", {{"k", "x\ny"}, {}, {"last", ""}}},
        {"", {}},
        {"\xc5\xbd;\xf0\x9f\x98\x80\n", {{u"Ž"_s, base::to_q("\xf0\x9f\x98\x80")}}},
    };
    csv::Dialect semi;
    semi.delimiter = u';';
    for (const auto& c : cases) EXPECT_EQ(csv::read_rows(base::to_q(c.in), semi), c.out) << c.in;

    // The comma dialect does not split at ";", and leading blanks can be skipped.
    EXPECT_EQ(csv::read_rows(u"a;b,c\n"_s), (std::vector<QStringList>{{"a;b", "c"}}));
    csv::Dialect skip = semi;
    skip.skipinitialspace = true;
    EXPECT_EQ(csv::read_rows(u" a; \"b\"\n"_s, skip), (std::vector<QStringList>{{"a", "b"}}));
}

TEST(PyCsv, StrictModeAndTheFieldLimitRefuse) {
    csv::Dialect strict;
    strict.strict = true;
    EXPECT_THROW(csv::read_rows(u"\"open"_s, strict), base::Error);
    EXPECT_THROW(csv::read_rows(u"\"a\"x,b\n"_s, strict), base::Error);
    EXPECT_EQ(csv::read_rows(u"\"a\",b\n"_s, strict), (std::vector<QStringList>{{"a", "b"}}));

    csv::Dialect small;
    small.field_size_limit = 4;
    EXPECT_EQ(csv::read_rows(base::to_q("abcd,\xf0\x9f\x98\x80\xf0\x9f\x98\x80\n"), small).size(), 1u);  // code points count
    try {
        csv::read_rows(u"ab,\"abcde\"\n"_s, small);
        FAIL() << "no refusal";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.type_name(), "Error");
        EXPECT_EQ(e.reason(), u"field larger than field limit (4)"_s);
    }
}

TEST(PyCsv, DictReaderKeepsShortAndLongRecordsApart) {
    csv::Dialect semi;
    semi.delimiter = u';';
    const auto t = csv::read_dicts(u"id;step;nc\r\n1;a\r\n\r\n2;b;c;d;e\r\n3;x;\"y\r\nz\"\r\n"_s, semi);
    ASSERT_TRUE(t.has_fieldnames);
    EXPECT_EQ(t.fieldnames, (QStringList{"id", "step", "nc"}));
    ASSERT_EQ(t.rows.size(), 3u);  // the blank line is skipped
    EXPECT_EQ(t.rows[0].get("step"), u"a"_s);
    EXPECT_EQ(t.rows[0].get("nc"), std::nullopt);  // short record: the name has no value
    EXPECT_EQ(t.rows[0].value("nc", "-"), u"-"_s);
    EXPECT_FALSE(t.rows[0].has_rest);
    EXPECT_EQ(t.rows[1].rest, (QStringList{"d", "e"}));
    EXPECT_TRUE(t.rows[1].has_rest);
    EXPECT_EQ(t.rows[2].get("nc"), u"y\r\nz"_s);
    EXPECT_EQ(t.rows[2].get("other"), std::nullopt);

    // A repeated name keeps its first place and the later value.
    const auto dup = csv::read_dicts(u"a,a,b\n1,2,3\n"_s);
    ASSERT_EQ(dup.rows.size(), 1u);
    ASSERT_EQ(dup.rows[0].cells.size(), 2u);
    EXPECT_EQ(dup.rows[0].cells[0].first, u"a"_s);
    EXPECT_EQ(dup.rows[0].cells[0].second, u"2"_s);
    EXPECT_EQ(dup.rows[0].get("b"), u"3"_s);

    // Given names make the first record data; an empty text has no names.
    const auto given = csv::read_dicts(u"1,2\n"_s, {}, QStringList{"x", "y"});
    ASSERT_EQ(given.rows.size(), 1u);
    EXPECT_EQ(given.rows[0].get("y"), u"2"_s);
    const auto none = csv::read_dicts(QString());
    EXPECT_FALSE(none.has_fieldnames);
    EXPECT_TRUE(none.rows.empty());
}

TEST(PyCsv, WriterQuotesMinimallyAndRoundTrips) {
    struct Case {
        QStringList in;
        const char* out;
    } cases[] = {
        {{"a", "b,c", "d\"e", "f\ng", "h\rk", ""}, "a,\"b,c\",\"d\"\"e\",\"f\ng\",\"h\rk\",\r\n"},
        {{""}, "\"\"\r\n"},  // a lone empty field must read back as one field
        {{"", ""}, ",\r\n"},
        {{" sp", "12.0", "x;y"}, " sp,12.0,x;y\r\n"},
        {{}, "\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(csv::format_row(c.in), base::to_q(c.out)) << c.out;

    csv::Dialect semi;
    semi.delimiter = u';';
    semi.lineterminator = QStringLiteral("\n");
    EXPECT_EQ(csv::format_row({"a;b", "c,d"}, semi), u"\"a;b\";c,d\n"_s);

    const std::vector<QStringList> rows{{"id", "note"}, {"1", "two\r\nlines, \"quoted\""}, {""}, {"", "x"}};
    EXPECT_EQ(csv::read_rows(csv::format_rows(rows)), rows);
}

}  // namespace

}  // namespace pycsv_test
