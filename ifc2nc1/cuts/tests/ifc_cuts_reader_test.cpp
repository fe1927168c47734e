// The IFC text reader of the tube end cuts: record splitting, arguments,
// string escapes and placements.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <random>

#include <QDirIterator>

#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/cuts_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace ifc_cuts_reader_test {

using namespace ifc2nc1::cuts;

namespace {

// "id TYPE args" for every record, in the reader's order.
std::vector<std::string> records(const IfcFile& f) {
    // The argument text goes in unparsed, so kept blanks and doubled quotes count in comparisons.
    // An empty argument list leaves a trailing blank, as in "6 IFCC ".
    std::vector<std::string> out;
    for (int64_t id : f.ids()) {
        // No null check is needed, since the id comes from ids().
        const RawRecord* r = f.raw(id);
        out.push_back(std::to_string(id) + " " + r->type + " " + r->args);
    }
    return out;
}

IfcFile read(const char* text) { return IfcFile::from_bytes(QByteArray(text)); }

TEST(IfcCutsReader, RecordSplitting) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> records;
        // The counters default to zero, so a case lists them only up to the last one it expects to
        // be non-zero.
        int skipped = 0, unterminated = 0, truncated = 0, duplicates = 0;
    };
    // Line breaks vanish even inside strings, and a removed comment leaves the blanks on both
    // sides, hence the two blanks in "1.,  2.". A line starting with "#2=" ends an open record as
    // unterminated, while "#3)," has no '=' and continues it. A repeated id takes the later
    // content but keeps the first place. Complex instances, lower-case or '!' type names, trailing
    // text and ids too large for 64 bits are counted as skipped.
    const Case cases[] = {
        {"header and data", "ISO-10303-21;\nHEADER;\nFILE_NAME('a;b',\n'c');\nENDSEC;\nDATA;\n#1=IFCX(1.);\nENDSEC;\n",
         {"1 IFCX 1."}},
        {"record over three lines, joined with nothing", "#1=IFCX('ab\ncd',\n#2,\n3.);\n", {"1 IFCX 'abcd',#2,3."}},
        {"comment after the ';'", "#1=IFCD((1.,0.,0.)); /* local z; 'axis' */\n#2=IFCD((0.,1.,0.));\n",
         {"1 IFCD (1.,0.,0.)", "2 IFCD (0.,1.,0.)"}},
        {"two records on one line", "#1=IFCA(1.);#2=IFCB(2.);\n", {"1 IFCA 1.", "2 IFCB 2."}},
        {"indented record", "  #5=IFCA(1.);\n\t#6 = IFCB (2.) ;\n", {"5 IFCA 1.", "6 IFCB 2."}},
        {"';' at a line end inside a string", "#1=IFCA('a;\nb');\n#2=IFCB(1.);\n", {"1 IFCA 'a;b'", "2 IFCB 1."}},
        {"blank before the ';'", "#1=IFCA(1.) ;\n", {"1 IFCA 1."}},
        {"missing ';' before a new record", "#1=IFCA(1.)\n#2=IFCB(2.);\n#3=IFCC(3.);\n", {"2 IFCB 2.", "3 IFCC 3."}, 0, 1},
        {"continuation line with references stays", "#1=IFCA((#2,\n#3),\n#4);\n", {"1 IFCA (#2,#3),#4"}},
        {"comment inside a record", "#1=IFCA(1., /* two */ 2.);\n", {"1 IFCA 1.,  2."}},
        {"comment over lines hides records", "/* #1=IFCA(1.);\n#2=IFCB(2.); */\n#3=IFCC(3.);\n", {"3 IFCC 3."}},
        {"complex instance", "#5=(IFCA()IFCB());\n#6=IFCC();\n", {"6 IFCC "}, 1},
        {"lower-case type name", "#5=ifca(1.);\n", {}, 1},
        {"user-defined entity", "#5=!USER(1.);\n", {}, 1},
        {"trailing text after the last ')'", "#5=IFCA(1.)x;\n", {}, 1},
        {"truncated end", "#1=IFCA(1.);\n#2=IFCB(2.,\n", {"1 IFCA 1."}, 0, 0, 1},
        {"duplicate id keeps its first place", "#1=IFCA(1.);\n#2=IFCB(2.);\n#1=IFCC(3.);\n", {"1 IFCC 3.", "2 IFCB 2."},
         0, 0, 0, 1},
        {"leading zeros", "#007=IFCA(1.);\n", {"7 IFCA 1."}},
        {"quote doubled inside a string", "#1=IFCA('it''s;');\n", {"1 IFCA 'it''s;'"}},
        {"blanks around '=' and before '('", "#1 =  IFCA  ( 1. );\n", {"1 IFCA  1. "}},
        {"CR LF and lone CR", "#1=IFCA(\r\n1.);\r#2=IFCB(2.);\r\n", {"1 IFCA 1.", "2 IFCB 2."}},
        {"id beyond 64 bits", "#99999999999999999999=IFCA(1.);\n#2=IFCB(2.);\n", {"2 IFCB 2."}, 1},
        {"empty arguments", "#1=IFCA();\n", {"1 IFCA "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IfcFile f = read(c.text);
        EXPECT_EQ(records(f), c.records);
        EXPECT_EQ(f.counts().skipped, c.skipped);
        EXPECT_EQ(f.counts().unterminated, c.unterminated);
        EXPECT_EQ(f.counts().truncated, c.truncated);
        EXPECT_EQ(f.counts().duplicates, c.duplicates);
    }
}

IfcArg num(double v) { return IfcArg::number(v); }
// Also stands for enumerations, $ and *, which the parser returns as plain text.
IfcArg txt(const QString& s) { return IfcArg::string(s); }
IfcArg ref(int64_t id) { return IfcArg::reference(id); }
IfcArg lst(std::vector<IfcArg> v) { return IfcArg::of_list(std::move(v)); }

TEST(IfcCutsReader, Arguments) {
    struct Case {
        const char* text;
        Args args;
    };
    // A typed value becomes a list of its type name and its value, so IFCLABEL('746') gives
    // (IFCLABEL, 746). What looks like a number but does not convert stays text: 1e999 overflows a
    // double and 1.2.3 is malformed. An unclosed string runs to the end of the text.
    const Case cases[] = {
        {"", {}},
        {"()", {lst({})}},
        {"(1.,0.,2.5)", {lst({num(1), num(0), num(2.5)})}},
        {"12", {num(12)}},
        {"-1.5E-3", {num(-1.5e-3)}},
        {" .5 , +3. ", {num(0.5), num(3)}},
        {".T.,$,*,.DIFFERENCE.", {txt(".T."), txt("$"), txt("*"), txt(".DIFFERENCE.")}},
        {"'Part mark',$,IFCLABEL('746'),$", {txt("Part mark"), txt("$"), lst({txt("IFCLABEL"), txt("746")}), txt("$")}},
        {"IFCLABEL ('x')", {lst({txt("IFCLABEL"), txt("x")})}},
        {"'it''s'", {txt("it's")}},
        {"'open", {txt("open")}},
        {"#12,(#1,#007)", {ref(12), lst({ref(1), ref(7)})}},
        {"1e999", {txt("1e999")}},
        {"1.2.3", {txt("1.2.3")}},
        {"\"0FF\"", {txt("\"0FF\"")}},
        {"((1.))", {lst({lst({num(1)})})}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_args(c.text), c.args) << c.text;
    // A surplus ')' is an error, as is a '#' without digits or with a number beyond 64 bits.
    for (const char* bad : {")", "(1.))", "#", "#x", "#12345678901234567890"})
        EXPECT_THROW(parse_args(bad), base::ValueError) << bad;
    // Nesting is allowed up to 1000 levels inclusive. The case also shows that unclosed
    // parentheses are accepted, unlike surplus closing ones.
    EXPECT_NO_THROW(parse_args(std::string(1000, '(')));
    EXPECT_THROW(parse_args(std::string(1001, '(')), base::ValueError);
}

TEST(IfcCutsReader, StringEscapes) {
    struct Case {
        const char* raw;
        QString decoded;
    };
    const Case cases[] = {
        {"\\X2\\00C400D6\\X0\\", QString::fromUtf8("\xC3\x84\xC3\x96")},
        {"\\S\\D", QString::fromUtf8("\xC3\x84")},
        {"\\X\\E4", QString::fromUtf8("\xC3\xA4")},
        {"\\X\\e4", "\\X\\e4"},
        {"\\X2\\00c4\\X0\\", "\\X2\\00c4\\X0\\"},
        {"a\\\\b", "a\\b"},
        {"\\\\X\\E4", "\\X\\E4"},
        {"\\X2\\D83DDE00\\X0\\", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"\\X2\\D83D\\X0\\", QString(QChar(0xFFFD))},
        {"\\X4\\0001F600\\X0\\", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"\\X2\\00C4", "\\X2\\00C4"},
        {"caf\xE9", QString::fromUtf8("caf\xC3\xA9")},
        {"\\P\\A", "\\P\\A"},
    };
    for (const Case& c : cases) EXPECT_EQ(_decode(c.raw), c.decoded) << c.raw;
}

TEST(IfcCutsReader, GetAndByType) {
    // Record #3 splits correctly, but its lone '#' fails once the arguments are parsed, which
    // happens in get().
    IfcFile f = read("#1=IFCA(#2,'x');\n#2=IFCB((1.,2.));\n#3=IFCA(#);\n#4=IFCB($);\n");
    const Record& a = f.get(1);
    // A reference argument and a plain id lead to the same stored record, not to two parsed
    // copies.
    EXPECT_EQ(&f.get(ref(1)), &a);
    EXPECT_EQ(a.type, "IFCA");
    EXPECT_EQ(a.args, (Args{ref(2), txt("x")}));
    // A missing id throws KeyError, while a record that exists but cannot be parsed throws
    // ValueError.
    EXPECT_THROW(f.get(9), base::KeyError);
    EXPECT_THROW(f.get(3), base::ValueError);
    EXPECT_THROW(f.get(3), base::ValueError);  // a failed parse is not kept
    EXPECT_THROW(f.get(txt("$")), base::Error);
    // by_type() goes by the raw type name, so #3 is listed although get(3) throws.
    EXPECT_EQ(f.by_type({"IFCA"}), (std::vector<int64_t>{1, 3}));
    // The result does not follow the order of the requested types.
    EXPECT_EQ(f.by_type({"IFCB", "IFCA"}), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(f.by_type({"ifca"}).empty());
    EXPECT_EQ(f.type_of(2), "IFCB");
    // An unknown id gives an empty type here, where get() would throw.
    EXPECT_EQ(f.type_of(9), "");
    EXPECT_THROW(IfcFile(QStringLiteral("/nonexistent/x.ifc")), base::IOError);
}

TEST(IfcCutsReader, Placements) {
    IfcFile f = read(
        "#1=IFCCARTESIANPOINT((5.,6.,7.));\n#2=IFCCARTESIANPOINT((5.,6.));\n"
        "#10=IFCDIRECTION((0.,0.,2.));\n#11=IFCDIRECTION((1.,1.,0.));\n#12=IFCDIRECTION((1.,0.,1.));\n"
        "#13=IFCDIRECTION((0.,0.,1.));\n#14=IFCDIRECTION((1.,0.,0.));\n#15=IFCDIRECTION((0.,3.));\n"
        "#16=IFCDIRECTION((2.,0.,0.));\n#17=IFCDIRECTION((0.,5.,0.));\n#18=IFCDIRECTION((1.,1.,0.));\n"
        "#20=IFCAXIS2PLACEMENT3D(#1,$,$);\n#21=IFCAXIS2PLACEMENT3D(#1,#10,#11);\n#22=IFCAXIS2PLACEMENT3D(#1,#13,#12);\n"
        "#23=IFCAXIS2PLACEMENT3D(#1,#14,$);\n#24=IFCAXIS2PLACEMENT3D(#2,$,$);\n"
        "#30=IFCAXIS2PLACEMENT2D(#2);\n#31=IFCAXIS2PLACEMENT2D(#2,#15);\n#32=IFCAXIS2PLACEMENT2D(#1,$);\n"
        "#40=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#16,#17,#1,2.,$);\n"
        "#41=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#16,#17,#1,$,$);\n"
        "#42=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#14,#18,#1,$);\n"
        "#43=IFCCARTESIANTRANSFORMATIONOPERATORNONUNIFORM3D(#14,$,#1,3.,#13,5.,7.);\n"
        "#50=IFCAXIS2PLACEMENT3D(#1,$);\n#51=IFCCARTESIANPOINT(());\n");
    // Each non-zero component of (1,1,0) once it is scaled to unit length.
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        Eigen::Matrix4d got;
        // The expected matrix columns: x, y and z axis, then the origin.
        std::array<Eigen::Vector3d, 4> cols;
    };
    const Eigen::Vector3d o(5, 6, 7);
    // In #21 the axis (0,0,2) gives z = (0,0,1), the direction (1,1,0) gives x = (h,h,0), and z
    // cross x gives y = (-h,h,0). In #22 the direction (1,0,1) loses its part along z and becomes
    // (1,0,0). cto() does no such correction: #42 keeps (1,0,0) and (h,h,0), which are not
    // perpendicular. In #43 the first scale, 3, applies to all three axes, and 5 and 7 are
    // ignored.
    const Case cases[] = {
        {"both axes unset", f.axis2_3d(ref(20)), {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, o}}},
        {"axis scaled, ref direction diagonal", f.axis2_3d(ref(21)), {{{h, h, 0}, {-h, h, 0}, {0, 0, 1}, o}}},
        {"ref direction made perpendicular", f.axis2_3d(ref(22)), {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, o}}},
        {"two-coordinate location", f.axis2_3d(ref(24)), {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 0}}}},
        {"cto with scale 2", f.cto(ref(40)), {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, o}}},
        {"cto with scale unset", f.cto(ref(41)), {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, o}}},
        {"cto axes only normalised", f.cto(ref(42)), {{{1, 0, 0}, {h, h, 0}, {0, 0, 1}, o}}},
        {"non-uniform operator: first scale", f.cto(ref(43)), {{{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, o}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; ++k)
            EXPECT_LT((Eigen::Vector3d(c.got.block<3, 1>(0, k)) - c.cols[size_t(k)]).norm(), 1e-12)
                << k << ": " << c.got.block<3, 1>(0, k).transpose();
        EXPECT_EQ(Eigen::RowVector4d(c.got.row(3)), Eigen::RowVector4d(0, 0, 0, 1));
    }
    // Axis along the default RefDirection: NaN, no error.
    const Eigen::Matrix4d bad = f.axis2_3d(ref(23));
    // In #23 the axis is (1,0,0), the same as the default direction. Removing the part along the
    // axis leaves a zero vector, and normalising it makes x, and y with it, NaN. Callers have to
    // check for this themselves; the z column stays valid.
    EXPECT_TRUE(std::isnan(bad(0, 0)) && std::isnan(bad(1, 1)));
    EXPECT_EQ(Eigen::Vector3d(bad.block<3, 1>(0, 2)), Eigen::Vector3d(1, 0, 0));

    // axis2_2d() returns the origin and the unit x direction. The 2D placement may omit its
    // direction altogether, as #30 does, whereas the 3D one below throws when an attribute is
    // missing rather than $.
    const auto [o2, x2] = f.axis2_2d(ref(30));
    EXPECT_EQ(o2, Eigen::Vector2d(5, 6));
    EXPECT_EQ(x2, Eigen::Vector2d(1, 0));
    EXPECT_EQ(f.axis2_2d(ref(31)).second, Eigen::Vector2d(0, 1));
    EXPECT_EQ(f.axis2_2d(ref(32)).first, Eigen::Vector2d(5, 6));  // z cut off
    // vec() pads missing coordinates with zero up to the requested size, so even the empty point
    // #51 gives (0,0).
    EXPECT_EQ(f.vec(ref(2), 3), Eigen::Vector3d(5, 6, 0));
    EXPECT_THROW(f.axis2_3d(ref(50)), base::Error);  // too few attributes
    EXPECT_EQ(f.vec(ref(51), 2), Eigen::Vector2d(0, 0));
}

// Every IFC file of the fixtures: every record read and parsed, and the
// records independent of line breaks and comments.
QStringList ifc_files() {
    QStringList out;
    const QString root = testsupport::fixture(QStringLiteral("IfcOpenShell"));
    // An empty path means the fixtures are not installed; the tests then skip instead of failing.
    if (root.isEmpty()) return out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.toLower().endsWith(QLatin1String(".ifc"))) out.append(p);
    }
    // Directory iteration has no fixed order. The line break test draws from one random sequence
    // across all files, so without sorting its breaks would fall differently from run to run.
    out.sort();
    return out;
}

TEST(IfcCutsReader, EveryFixtureRecordIsRead) {
    const QStringList files = ifc_files();
    if (files.isEmpty()) GTEST_SKIP() << "fixture not available: IfcOpenShell";
    size_t total = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        IfcFile f(path);
        // The data section's records, counted as lines that start an
        // instance: every one is read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        size_t starts = 0;
        // The '=' tells a new instance from a continuation line that merely begins with a
        // reference. The count holds only for fixtures with at most one record starting per line.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.trimmed().startsWith('#') && line.contains('=')) ++starts;
        EXPECT_EQ(f.ids().size(), starts);
        // Duplicates are left out of this sum, but they would show above, because a repeated id
        // appears once in ids() and twice in the line count.
        EXPECT_EQ(f.counts().skipped + f.counts().unterminated + f.counts().truncated, 0);
        // Splitting keeps the arguments as raw text; only get() parses them, so every record has
        // to be fetched to find a bad one.
        for (int64_t id : f.ids()) ASSERT_NO_THROW(f.get(id)) << id;
        total += f.ids().size();
    }
    // Keeps the test from passing on a nearly empty fixture folder.
    EXPECT_GT(total, 5000u);

    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/standard_case_element_beam.ifc");
    IfcFile f(beam);
    EXPECT_EQ(f.ids().size(), 369u);
    EXPECT_EQ(f.raw(1004)->args, "(1.,0.,0.)");
    EXPECT_EQ(IfcFile(testsupport::fixture(QStringLiteral("IfcOpenShell/test/input/mapped_shape_transformation.ifc")))
                  .ids()
                  .size(),
              45u);
}

TEST(IfcCutsReader, RecordsDoNotDependOnLineBreaksOrComments) {
    const QStringList files = ifc_files();
    if (files.isEmpty()) GTEST_SKIP() << "fixture not available: IfcOpenShell";
    // A fixed seed repeats the same break positions on each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::vector<std::string> want = records(IfcFile::from_bytes(bytes));
        QByteArray broken, joined, commented;
        // A small scanner of its own tracks strings and comments, so that extra comments go only
        // after a ';' that really ends something.
        enum { Normal, String, Comment } mode = Normal;
        char prev = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            // Original line breaks are dropped in all three variants, even inside strings, which
            // matches how the reader joins lines.
            if (c == '\n' || c == '\r') continue;
            broken += c;
            joined += c;
            commented += c;
            // About one character in seven is followed by a break, which may fall inside a name, a
            // number or a string.
            if (rng() % 7 == 0) broken += (rng() % 2 ? "\n" : "\r\n");
            if (mode == Comment) {
                // Clearing prev keeps the closing '/' from opening a new comment when a '*'
                // follows directly.
                if (prev == '*' && c == '/') mode = Normal, prev = 0;
                else prev = c;
                continue;
            }
            if (mode == String) {
                if (c == '\'') mode = Normal;  // a doubled quote re-enters at once
                continue;
            }
            if (prev == '/' && c == '*') {
                mode = Comment;
                prev = 0;
                continue;
            }
            prev = c;
            if (c == '\'') mode = String;
            // The inserted comment holds a ';' and a single quote; a reader that looked for either
            // inside comments would split records wrongly or run on as if in a string.
            if (c == ';') commented += "/* x; 'y */";
        }
        EXPECT_EQ(records(IfcFile::from_bytes(broken)), want) << "random line breaks";
        EXPECT_EQ(records(IfcFile::from_bytes(joined)), want) << "one line";
        EXPECT_EQ(records(IfcFile::from_bytes(commented)), want) << "comments after every ';'";
    }
}

}  // namespace

}  // namespace ifc_cuts_reader_test
