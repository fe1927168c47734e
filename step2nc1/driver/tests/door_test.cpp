// STEP files damaged as users meet them, made here: what the kernel must
// not read is refused with its cause before it reads anything, and a batch
// with such a file beside a good one converts the good one, reports the
// other and ends by its own exit status, never by a signal.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/files.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/read/read.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace door_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;

// A small exchange file around one record (written after the header).
QByteArray step_text(const QByteArray& record) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a /* b'),'2;1');\nFILE_NAME('x.stp','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n" +
           record + "\nENDSEC;\nEND-ISO-10303-21;\n";
}

QByteArray nested(int depth) {
    return "#1=CARTESIAN_POINT(''," + QByteArray(depth, '(') + "0." + QByteArray(depth, ')') + ");";
}

QString write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The text of the refusal, or "" when the file passes.
QString refusal(const QString& path) {
    try {
        check_step_file(path);
        return {};
    } catch (const ReadError& e) {
        return e.reason();
    }
}

TEST(StepDoor, WhatTheKernelMustNotReadIsRefusedWithItsCause) {
    QTemporaryDir d;
    const QString cannot = QStringLiteral("STEP file could not be read: ");
    // The outer list of a record is level 1: "(''," and the point's list.
    const QByteArray list = QByteArray("0.,").repeated(200'000);
    struct Case {
        const char* name;
        QByteArray text;
        QString cause;  // empty: passes
    };
    const Case cases[] = {
        {"plain.stp", step_text("#1=CARTESIAN_POINT('',(0.,0.,0.));"), {}},
        {"deepest_kept.stp", step_text(nested(63)), {}},
        {"one_level_more.stp", step_text(nested(64)), "values nested too deeply (more than 64 levels) (line 8)"},
        {"deep.stp", step_text(nested(200'000)), "values nested too deeply (more than 64 levels) (line 8)"},
        // Parentheses, quotes, references and the ';' inside strings and
        // comments are text.
        {"quoted.stp",
         step_text(
             "#1=PRODUCT('(((((;; #5 /* ((((','it''s (#6 ;','',()); /* ((((((((( ; #7 */ #2=PRODUCT(\"0F\",'','',());"),
         {}},
        // A quote before a ',' or a ')' ends a string, as the kernel's reader
        // ends it: the standard's '' stands for a quote only elsewhere, and
        // here the reader sees a reference to #5.
        {"quote_then_comma.stp", step_text("#1=PRODUCT('a'',#5','b','',());"),
         "instance #5 is referred to but not defined"},
        // A '"' that no hexadecimal digits and '"' follow is no binary.
        {"lone_double_quote.stp", step_text("#1=PRODUCT('a','b','',(\"));\n#2=PRODUCT('c','d','',(#9));"),
         "instance #9 is referred to but not defined"},
        {"long_list.stp", step_text("#1=CARTESIAN_POINT('',(" + list + "0.));"),
         "a list of more than 100000 values (line 8)"},
        {"long_record.stp", step_text("#1=PRODUCT('" + QByteArray(16'000'001, 'x') + "','','',());"),
         "a record longer than 16 MB (line 8)"},
        {"defined_twice.stp",
         step_text("#7 =CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('#7=',(0.,0.,1.));\n#7= DIRECTION('',(#2,#7));"),
         "instance #7 is defined twice"},
        // A record cut short: the kernel's reader, recovering from the error,
        // takes "#1=" inside it for a record of its own.
        {"definition_inside_a_record.stp",
         step_text("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('',(#1=DIRECTION('',(0.,0.,1.));"),
         "instance #1 is defined twice"},
        // Found by the STEP fuzz target: a name where a value belongs. Names
        // before their values, exponents and enumerations pass.
        {"name_as_a_value.stp",
         step_text("#1=B_SPLINE_CURVE_WITH_KNOTS('',5,(#2),.UNSPECIFIED.,.F.,.U.,(6,keis,(0.,1.),.UNSPECIFIED.);"),
         "instance #1: a name where a value belongs, in #1=B_SPLINE_CURVE_WITH_KNOTS('',5,(#2),.UNSPECIFIED.,.F.,.U.,"
         "(6,keis,(0.,1.),.UNSPECIFIED.); (line 8)"},
        // Numbers in every form the format writes, two-value points and
        // enumerations pass; a value that is no number waits for its
        // record's end and names the record (cut at 160 characters), the
        // record written over two lines.
        {"numbers_in_their_forms.stp",
         step_text("#1=CARTESIAN_POINT('',(-.5,+3,1.));\n#2=DIRECTION('',(1.E-05,0.,-1.5e3));\n"
                   "#3=CARTESIAN_POINT('',(12.,-7E2));\n#4=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));"),
         {}},
        {"no_number_in_a_long_record.stp", step_text("#5=PRODUCT('" + QByteArray(200, 'x') + "',\n'',2.5.1,());"),
         "instance #5: the value '2.5.1' is no number, in #5=PRODUCT('" + QString(148, 'x') + "… (line 9)"},
        // A number of many digits is read whole; a value of hundreds of
        // characters is no number of a model.
        {"many_digits.stp",
         step_text("#1=CARTESIAN_POINT('',(0." + QByteArray(60, '0') + "1,-1" + QByteArray(60, '0') + ".,0.));"),
         {}},
        {"hundreds_of_digits.stp", step_text("#1=CARTESIAN_POINT('',(" + QByteArray(500, '1') + ",0.,0.));"),
         "instance #1: the value '" + QString(40, '1') + "'… is no number, in #1=CARTESIAN_POINT('',(" +
             QString(137, '1') + "… (line 8)"},
        {"no_number_glued_to_a_name.stp", step_text("#1=CARTESIAN_POINT('',(0.,6keis,0.));"),
         "instance #1: the value '6keis' is no number, in #1=CARTESIAN_POINT('',(0.,6keis,0.)); (line 8)"},
        {"direction_of_four.stp", step_text("#1=DIRECTION('',(0,5,0.,1.));"),
         "instance #1: a direction of 4 values (a comma inside a number?), at most 3, in "
         "#1=DIRECTION('',(0,5,0.,1.)); (line 8)"},
        {"no_number_in_the_last_record.stp",
         "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(1.2.3,0.,0.))",
         "instance #1: the value '1.2.3' is no number, in #1=CARTESIAN_POINT('',(1.2.3,0.,0.)) (line 5)"},
        {"names_before_values.stp",
         step_text(
             "#2=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
             "#3=MEASURE_REPRESENTATION_ITEM('',VOLUME_MEASURE(1.5E+03),#2);\n#4=DIRECTION('',(1.E-05,0.,-1.5e3));"),
         {}},
        // Found by the STEP fuzz target: a list with a value missing, a list
        // after it (the kernel's recovery read through a null instance).
        // Empty lists pass.
        {"value_missing.stp",
         step_text("#1=B_SPLINE_CURVE_WITH_KNOTS('',5,(#2),.UNSPECIFIED.,.F.,.U.,(6,,(),0.,1.),.UNSPECIFIED.);"),
         "a value missing in a list (line 8)"},
        {"value_missing_first.stp", step_text("#1=CARTESIAN_POINT('',( ,0.,0.));"),
         "a value missing in a list (line 8)"},
        {"value_missing_last.stp", step_text("#1=CARTESIAN_POINT('',(0.,0.,\n));"),
         "a value missing in a list (line 9)"},
        {"value_missing_but_a_comment.stp", step_text("#1=CARTESIAN_POINT('',(0., /* 1. */ ,0.));"),
         "a value missing in a list (line 8)"},
        // Found by the STEP fuzz target: NUL bytes in place of a list's
        // last value and its ')' (the kernel's reader read through an
        // instance of nothing).
        {"nul_bytes.stp",
         step_text(QByteArray("#1=B_SPLINE_CURVE_WITH_KNOTS('',5,(#2),.UNSPECIFIED.,.F.,.U.,(6,3,") +
                   QByteArray(2, '\0') + QByteArray(",(0.,1.),.UNSPECIFIED.);")),
         "a NUL byte in the text (line 8)"},
        {"empty_lists.stp", step_text("#1=PRODUCT('a','b','', ( ) );\n#2=PRODUCT('c','d','',(/* none */));"), {}},
        // Found by the STEP fuzz target: an empty list where the kernel
        // follows one (it reads "()" as no list), and a vertex standing for
        // no place (the kernel took it for a vertex point). The records of
        // a solid's geometry and topology never hold either; a complex
        // record's part of no values, a representation of no items and an
        // edge between two vertex points pass.
        {"direction_of_no_values.stp", step_text("#1=DIRECTION('', (\n) );"),
         "instance #1: an empty list, in #1=DIRECTION('', ( ) ); (line 9)"},
        {"loop_of_no_edges.stp", step_text("#4=EDGE_LOOP('',());"),
         "instance #4: an empty list, in #4=EDGE_LOOP('',()); (line 8)"},
        {"trims_of_a_complex_curve.stp",
         step_text("#1=(BOUNDED_CURVE()CURVE()GEOMETRIC_REPRESENTATION_ITEM()TRIMMED_CURVE(#2,(),(),.T.,.PARAMETER.)"
                   "REPRESENTATION_ITEM(''));\n#2=LINE('',#3,#4);"),
         "instance #1: an empty list, in #1=(BOUNDED_CURVE()CURVE()GEOMETRIC_REPRESENTATION_ITEM()TRIMMED_CURVE(#2,(),(),.T."
         ",.PARAMETER.)REPRESENTATION_ITEM('')); (line 8)"},
        {"a_representation_of_nothing.stp",
         step_text("#1=SHAPE_REPRESENTATION('',(),#2);\n#2=(GEOMETRIC_REPRESENTATION_CONTEXT(3)"
                   "GLOBAL_UNIT_ASSIGNED_CONTEXT(())REPRESENTATION_CONTEXT('',''));\n#3=STYLED_ITEM('',(),#1);"),
         {}},
        {"edge_from_a_plain_vertex.stp",
         step_text(
             "#1=VERTEX('');\n#2=CARTESIAN_POINT('',(0.,0.,0.));\n#3=VERTEX_POINT('',#2);\n"
             "#4=EDGE_CURVE('',#3,#1,#5,.T.);\n#5=LINE('',#2,#6);\n#6=VECTOR('',#7,1.);\n#7=DIRECTION('',(1.,0.,0.));"),
         "instance #4 (EDGE_CURVE) starts or ends at #1, which is no VERTEX_POINT"},
        {"vertex_at_a_plain_point.stp", step_text("#1=POINT('');\n#2=VERTEX_POINT('',#1);"),
         "instance #2 (VERTEX_POINT) stands at #1, which is no CARTESIAN_POINT"},
        {"edge_between_vertex_points.stp",
         step_text("#1=CARTESIAN_POINT('',(1.,0.,0.));\n#2=CARTESIAN_POINT('',(0.,0.,0.));\n#3=VERTEX_POINT('',#2);\n"
                   "#8=VERTEX_POINT('',#1);\n#4=EDGE_CURVE('',#3,#8,#5,.T.);\n#5=LINE('',#2,#6);\n"
                   "#6=VECTOR('',#7,1.);\n#7=DIRECTION('',(1.,0.,0.));"),
         {}},
        {"zero_twice.stp", step_text("#0=CARTESIAN_POINT('',(0.,0.,0.));\n#0=DIRECTION('',(0.,0.,1.));"),
         "instance #0 is defined twice"},
        // Found by the STEP fuzz target: records that begin "#=" define no
        // instance (and they hid the instance defined twice after them).
        {"hash_without_digits.stp",
         step_text("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#=DIRECTION('',(0.,0.,1.));\n#=DIRECTION('',(0.,0.,1.));\n"
                   "#1=DIRECTION('',(0.,0.,1.));"),
         "a '#' without an instance number (line 9)"},
        {"dangling.stp",
         step_text("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=VERTEX_POINT('',#1);\n#3=EDGE_CURVE('',#2,#9,#1,.T.);"),
         "instance #9 is referred to but not defined"},
        // A quote lost: every string after it begins where one ended.
        {"quote_lost.stp", step_text("#1=PRODUCT('a','b','',());\n#2=PRODUCT('c;"), "the file ends inside a string"},
        {"comment_open.stp", step_text("#1=PRODUCT('a','b','',()); /* open"), "the file ends inside a comment"},
        // A record whose number was damaged: what follows is no record.
        {"reference_outside_a_record.stp",
         step_text("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2x=DIRECTION('',(0.,0.,1.));"),
         "a reference (#2) outside any record (line 9)"},
        {"number_minus.stp", step_text("#-5=CARTESIAN_POINT('',(0.,0.,0.));"),
         "a '#' without an instance number (line 8)"},
        {"empty.stp", QByteArray(), "the file is empty"},
        {"references_are_no_definitions.stp",
         step_text(
             "#7=CARTESIAN_POINT('',(0.,0.,0.));\n#8=(NAMED_UNIT(#7)SI_UNIT($,.METRE.));\n#9=PRODUCT('',#7,#8,());"),
         {}},
    };
    for (const Case& c : cases) {
        const QString got = refusal(write(d.filePath(c.name), c.text));
        EXPECT_EQ(got, c.cause.isEmpty() ? QString() : cannot + c.cause) << c.name;
    }
    EXPECT_EQ(refusal(d.filePath("missing.stp")), cannot + "No such file or directory");
    QDir(d.path()).mkdir("folder.stp");
    EXPECT_EQ(refusal(d.filePath("folder.stp")), cannot + "Is a directory");
#ifndef _WIN32
    const QString fifo = d.filePath("fifo.stp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(refusal(fifo), cannot + "not a regular file");
    const QString zero = d.filePath("zero.step");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(refusal(zero), cannot + "not a regular file");
    // The reader itself refuses as the check does, before the kernel runs.
    EXPECT_THROW(read_step(fifo), ReadError);
#endif
}

// A plate P1 made a STEP model by nc1_step, one number of it damaged in the
// representation's placement (which moves nothing, and the part's mark was
// lost: the part was written as "g", OK) and in a vertex (SUSPECT or REJECT
// under a wrong cause), through the command over a folder: each an ERROR
// row naming the instance, the value and the record, no NC1 written; the
// sound copy beside them converts as P1.
TEST(StepDoor, ANumberTheKernelWouldMisreadIsAnErrorRowNamingItsInstance) {
    QTemporaryDir d;
    const QString nc = write(d.filePath("p1.nc1"),
                             "ST\n  O7\n  D7\n  1\n  P1\n  S235JR\n  2\n  PL10\n  B\n  300.00\n  200.00\n  10.00\n"
                             "  10.00\n  10.00\n  0.00\n  78.50\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n"
                             "  -\n  -\nAK\n  v 0.00u 0.00 0.00\n  v 300.00 0.00 0.00\n  v 300.00 200.00 0.00\n"
                             "  v 0.00 200.00 0.00\n  v 0.00 0.00 0.00\nBO\n  v 50.00s 50.00 22.00 0.00\nEN\n");
    QProcess make;
    make.start(QStringLiteral(NC1_STEP_EXE), {"-o", d.filePath("made"), "--no-png", nc});
    ASSERT_TRUE(make.waitForFinished(300000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();
    const QString sound = QString::fromLatin1(base::read_bytes(d.filePath("made/p1.step")));
    // The first point of the file (the representation's origin) and the
    // point of the first vertex.
    const QRegularExpression point(QStringLiteral("^#(\\d+) = CARTESIAN_POINT\\('',\\(([^,]+),"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch origin = point.match(sound);
    ASSERT_TRUE(origin.hasMatch());
    const QRegularExpressionMatch vertex_of =
        QRegularExpression(QStringLiteral("VERTEX_POINT\\('',#(\\d+)\\)")).match(sound);
    ASSERT_TRUE(vertex_of.hasMatch());
    const QRegularExpressionMatch vertex = QRegularExpression(QStringLiteral("^#") + vertex_of.captured(1) +
                                                                  QStringLiteral(" = CARTESIAN_POINT\\('',\\(([^,]+),"),
                                                              QRegularExpression::MultilineOption)
                                               .match(sound);
    ASSERT_TRUE(vertex.hasMatch());
    struct Damage {
        const char* value;
        QString cause;
    };
    const Damage damages[] = {
        {"1.2.3", "the value '1.2.3' is no number"},
        {"1,5", "a point of 4 values (a comma inside a number?), at most 3"},
        {"1e", "the value '1e' is no number"},
        {"--1", "the value '--1' is no number"},
        {".", "the value '.' is no number"},
        {"1.0E+", "the value '1.0E+' is no number"},
        {"nan", "a name where a value belongs"},
    };
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    write(in + "/P1.stp", sound.toLatin1());
    struct Where {
        const char* name;
        QString instance;
        qsizetype at, size;  // the damaged coordinate's place in the text
    };
    const Where places[] = {{"origin", origin.captured(1), origin.capturedStart(2), origin.capturedLength(2)},
                            {"vertex", vertex_of.captured(1), vertex.capturedStart(1), vertex.capturedLength(1)}};
    for (const Where& w : places)
        for (size_t k = 0; k < std::size(damages); ++k) {
            QString t = sound;
            t.replace(w.at, w.size, QString::fromLatin1(damages[k].value));
            write(in + QStringLiteral("/%1_%2.stp").arg(QLatin1String(w.name)).arg(k), t.toLatin1());
        }
    const QString out = d.filePath("out");
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), {"-o", out, in});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2 + 2 * qsizetype(std::size(damages))) << rows.join('\n').toStdString();
    auto row_of = [&](const QString& file) {
        for (const QString& r : rows)
            if (r.contains(QStringLiteral("/in/") + file + QStringLiteral(".stp,"))) return r;
        return QStringLiteral("<no row>");
    };
    EXPECT_TRUE(row_of("P1").contains(",P1,1,B,PL10*200,300.0,200.0,10.0,")) << row_of("P1").toStdString();
    for (const Where& w : places)
        for (size_t k = 0; k < std::size(damages); ++k) {
            const QString r = row_of(QStringLiteral("%1_%2").arg(QLatin1String(w.name)).arg(k));
            const QString cause =
                QStringLiteral("STEP file could not be read: instance #%1: %2, in #%1=CARTESIAN_POINT('',(%3,")
                    .arg(w.instance, damages[k].cause, QLatin1String(damages[k].value));
            EXPECT_TRUE(r.contains(",ERROR,False,") && r.contains(cause))
                << w.name << ' ' << damages[k].value << ": " << r.toStdString();
        }
    // Only the sound plate is written, nothing under suspect/ or elsewhere.
    QStringList written;
    for (QDirIterator it(out, {"*.nc1"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << QDir(out).relativeFilePath(it.next());
    EXPECT_EQ(written, QStringList{"P1.nc1"});
}

// Records of a context, an origin and one representation, then `levels`
// mapped items each placing the representation before it: the kernel's
// translation goes down the chain by recursion (3 records a level).
QByteArray mapped_chain(int levels) {
    QByteArray t =
        "#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('',(0.,0.,1.));\n#3=DIRECTION('',(1.,0.,0.));\n"
        "#4=AXIS2_PLACEMENT_3D('',#1,#2,#3);\n#5=GEOMETRIC_REPRESENTATION_CONTEXT('','',3);\n"
        "#6=SHAPE_REPRESENTATION('',(#4),#5);\n";
    int rep = 6, id = 7;
    for (int k = 0; k < levels; ++k, id += 3) {
        t += "#" + QByteArray::number(id) + "=REPRESENTATION_MAP(#4,#" + QByteArray::number(rep) + ");\n";
        t += "#" + QByteArray::number(id + 1) + "=MAPPED_ITEM('',#" + QByteArray::number(id) + ",#4);\n";
        t += "#" + QByteArray::number(id + 2) + "=SHAPE_REPRESENTATION('',(#" + QByteArray::number(id + 1) +
             ",#4),#5);\n";
        rep = id + 2;
    }
    return t;
}

// Product definitions and the assembly usages between them: a chain of n
// definitions each the component of the one before (nested assemblies), or
// n usages of the same component in the same assembly.
QByteArray assemblies(int n, bool chain) {
    QByteArray t = "#1=PRODUCT_DEFINITION_CONTEXT('',$,'design');\n";
    const int defs = chain ? n + 1 : 2;
    for (int k = 0; k < defs; ++k) t += "#" + QByteArray::number(10 + k) + "=PRODUCT_DEFINITION('','',$,#1);\n";
    for (int k = 0; k < n; ++k)
        t += "#" + QByteArray::number(10 + defs + k) + "=NEXT_ASSEMBLY_USAGE_OCCURRENCE('','','',#" +
             QByteArray::number(chain ? 10 + k : 10) + ",#" + QByteArray::number(chain ? 11 + k : 11) + ",$);\n";
    return t;
}

// One representation of n mapped items of one map, or n solids of one shell.
QByteArray many(int n, bool mapped) {
    QByteArray t = mapped
                       ? mapped_chain(0) + "#7=REPRESENTATION_MAP(#4,#6);\n"
                       : "#1=CLOSED_SHELL('',(#2)); #2=ADVANCED_FACE('',(#3),#4,.T.); #3=FACE_OUTER_BOUND('',#5,.T.); "
                         "#5=VERTEX_LOOP('',#6); #6=VERTEX_POINT('',#7); "
                         "#7=CARTESIAN_POINT('',(0.,0.,0.)); #4=PLANE('',#8); "
                         "#8=AXIS2_PLACEMENT_3D('',#7,$,$);\n";
    QByteArray items;
    for (int k = 0; k < n; ++k) {
        const QByteArray id = QByteArray::number(100 + k);
        t += "#" + id + (mapped ? "=MAPPED_ITEM('',#7,#4);\n" : "=MANIFOLD_SOLID_BREP('',#1);\n");
        items += (k ? ",#" : "#") + id;
    }
    if (mapped) t += "#99=SHAPE_REPRESENTATION('',(" + items + "),#5);\n";
    return t;
}

// What the kernel's translation cannot bear, bounded by a count before it
// runs: chains of records thousands deep (mapped items placing mapped
// items, assemblies of assemblies), tens of thousands of mapped items in one
// representation or components of one part (the kernel looks through all
// of them for each), tens of thousands of solids. Each just under its bound
// passes; the refusal names the count.
TEST(StepDoor, ChainsAndCrowdsBeyondTheKernelsBoundsAreRefusedWithTheCount) {
    QTemporaryDir d;
    const QString cannot = QStringLiteral("STEP file could not be read: ");
    struct Case {
        const char* name;
        QByteArray records;
        QString cause;  // empty: passes; else the start of the cause
    } cases[] = {
        {"mapped_chain_300.stp", mapped_chain(300), {}},
        {"mapped_chain_400.stp", mapped_chain(400),
         "instances rest on one another 1203 deep, deeper than 1000 (#1206 > #1205 > #1204 > … > #4 > #1)"},
        {"nested_assemblies_990.stp", assemblies(990, true), {}},
        {"nested_assemblies_1000.stp", assemblies(1000, true),
         "instances rest on one another 1003 deep, deeper than 1000 (#1011 > #10 > #11 > … > #1010 > #1)"},
        {"mapped_19000.stp", many(19000, true), {}},
        {"mapped_20001.stp", many(20001, true),
         "instance #99 holds 20001 mapped items among 20002 items: placing them is 4.0006e+08 steps of the kernel, more than 4e+08"},
        {"components_14000.stp", assemblies(14000, false), {}},
        {"components_14143.stp", assemblies(14143, false),
         "instance #10 takes part in 14143 joins of assemblies or representations: translating them is 4.00049e+08 steps of the kernel, more than 4e+08"},
        {"solids_20000.stp", many(20000, false), {}},
        {"solids_20001.stp", many(20001, false), "more than 20000 solids in one file (line 20009)"},
    };
    for (const Case& c : cases) {
        const QString got = refusal(write(d.filePath(c.name), step_text(c.records)));
        if (c.cause.isEmpty()) EXPECT_EQ(got, QString()) << c.name;
        else
            EXPECT_EQ(got, cannot + c.cause) << c.name;
    }
}

// A chain of 5,000 mapped items (which the kernel's translation met with a
// stack overflow: the process ended by a signal, no report) through the
// command in its default mode: an ERROR row naming the depth, exit 1.
TEST(StepDoor, AChainOfMappedItemsEndsWithItsRowNotASignal) {
    QTemporaryDir d;
    const QString file = write(d.filePath("chain.stp"), step_text(mapped_chain(5000)));
    const QString out = d.filePath("out");
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), {"-o", out, file});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[1].contains(",ERROR,False,") &&
                rows[1].contains("STEP file could not be read: instances rest on one another 15003 deep, "
                                 "deeper than 1000 (#15006 > #15005 > #15004 > … > #4 > #1)"))
        << rows[1].toStdString();
}

// The command over a folder of a good plate and a file nested 200,000
// levels deep (which the kernel's reader met with a stack overflow), in its
// default mode, in this process's place: the report holds both rows.
TEST(StepDoor, BatchWithADeeplyNestedFileEndsWithItsReport) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    ASSERT_TRUE(QFile::copy(plate, in + "/a.stp"));
    QByteArray deep = base::read_bytes(plate);
    const qsizetype data = deep.indexOf("DATA;") + 6;
    ASSERT_GT(data, 6);
    deep.insert(data, nested(200'000) + "\n");
    write(in + "/b.stp", deep);
    const QString out = d.filePath("out");
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), {"--no-check", "-o", out, in});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[1].contains(",plate,1,B,PL20*150,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(",ERROR,False,") &&
                rows[2].contains(",STEP file could not be read: values nested too deeply (more than 64 "
                                 "levels) (line "))
        << rows[2].toStdString();
    EXPECT_TRUE(QFileInfo(out + "/plate.nc1").isFile());
}

// Through the program: a UTF-8 byte-order mark before a STEP file's first
// line is passed over (the part is the one the plain file gives), a UTF-16
// text is refused as such, and every cause is in plain words, without the
// names of error types.
TEST(StepDoor, ByteOrderMarksAndCausesInPlainWords) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    const QByteArray text = base::read_bytes(plate);
    write(in + "/a.stp", text);
    write(in + "/b_utf8.stp", "\xEF\xBB\xBF" + text);
    const QString wide = QString::fromLatin1(text);
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : wide) utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    write(in + "/c_utf16.stp", utf16);
    write(in + "/d_deep.stp", step_text(nested(100)));
    const QString out = d.filePath("out");
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), {"--no-check", "-o", out, in});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[1].contains(",plate,1,B,PL20*150,")) << rows[1].toStdString();
    // The marked copy gives the same part under the next free mark.
    EXPECT_TRUE(rows[2].contains(",1,B,PL20*150,") && rows[2].contains("b_utf8.stp")) << rows[2].toStdString();
    EXPECT_EQ(base::read_bytes(out + "/plate.nc1").size() > 0, true);
    EXPECT_TRUE(rows[3].contains(",ERROR,False,") &&
                rows[3].contains(",STEP file could not be read: the file is UTF-16 text (it begins with a UTF-16 "
                                 "byte-order mark); a STEP file is 8-bit text: save it as UTF-8 or ASCII"))
        << rows[3].toStdString();
    EXPECT_TRUE(rows[4].contains(",ERROR,False,") &&
                rows[4].contains(",STEP file could not be read: values nested too deeply (more than 64 levels)"))
        << rows[4].toStdString();
    static const QRegularExpression type_name(QStringLiteral("\\b[A-Z][A-Za-z_]*(Error|Failure|Exception)\\b"));
    for (const QString& r : rows) EXPECT_FALSE(type_name.match(r).hasMatch()) << r.toStdString();
}

// A file the kernel does not survive ends an in-process run by a signal;
// what the run did before it stays in report.csv, which is on disk after
// every file while the run goes.
TEST(StepDoor, TheReportOfTheFilesDoneIsOnDiskWhileTheRunGoes) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    for (const char* f : {"a.stp", "b.stp", "c.stp"}) ASSERT_TRUE(QFile::copy(plate, in + "/" + f));
    const QString out = d.filePath("out");
    QList<int> rows_seen;  // data rows of report.csv when each file is converted
    ManyOptions o;
    o.check = false;
    o.log = [](const QString&) {};
    o.convert = [&](PartRec&, const QString& mark, int qty, const QString& src, const QString&, bool, double) {
        const QString report = out + "/report.csv";
        rows_seen << (QFileInfo::exists(report) ? int(base::read_bytes(report).count("\r\n")) - 1 : -1);
        Result r;
        r.file = src;
        r.mark = mark;
        r.qty = qty;
        r.status = QStringLiteral("OK");
        return r;
    };
    ASSERT_EQ(convert_many({in}, out, o).size(), 3u);
    EXPECT_EQ(rows_seen, (QList<int>{-1, 1, 2}));
    EXPECT_EQ(base::read_bytes(out + "/report.csv").count("\r\n"), 4);
    // Within one file too: a model of five parts has the rows of the parts
    // done on disk while the next one converts (a file of thousands of
    // solids cut short leaves the rows it finished).
    VELBRANT_REQUIRE_FIXTURE(model, "OCCT/data/step/trj6_as1-pe-203.stp");
    rows_seen.clear();
    QDir(out).removeRecursively();
    ASSERT_EQ(convert_many({model}, out, o).size(), 5u);
    EXPECT_EQ(rows_seen, (QList<int>{-1, 1, 2, 3, 4}));
}

// Found by the STEP fuzz target: a crossing of two models whose records
// share instance numbers. Read alone the kernel refused it at once; after a
// good AP203 model in the same process its reader looped without end. The
// batch in its default mode (one process) now refuses it before the
// kernel, and converts the good model.
TEST(StepDoor, AFileWithInstancesDefinedTwiceAfterAGoodModel) {
    VELBRANT_REQUIRE_FIXTURE(good, "OCCT/data/step/trj6_as1-pe-203.stp");
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    ASSERT_TRUE(QFile::copy(good, in + "/a.stp"));
    ASSERT_TRUE(QFile::copy(
        testsupport::source_dir() + "/step2nc1/fuzz/step2nc1_read/crash-886c069f1e62c0a6b0a74713dbc889594400c29d",
        in + "/b.stp"));
    const QString out = d.filePath("out");
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), {"--no-check", "-o", out, in});
    ASSERT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString report = QString::fromUtf8(base::read_bytes(out + "/report.csv"));
    EXPECT_EQ(report.count("\r\n"), 7) << report.toStdString();  // the header, five parts, the refusal
    // Its first fault now: "#" without a number where it was cut.
    EXPECT_TRUE(report.contains("STEP file could not be read: a '#' without an instance number (line "))
        << report.toStdString();
}

// Found by the STEP fuzz target: one byte changed in the type of a control
// point of a B-spline curve (CARTESIAN_POINT in a sample file). The
// kernel's parser keeps the curve with the point lost, and its translation
// then ended the process by a signal; the instance is refused instead.
TEST(StepDoor, AnInstanceThatTheParserCouldNotReadIsRefusedBeforeTheTranslation) {
    VELBRANT_REQUIRE_FIXTURE(rod, "OCCT/data/step/bug3883_xr2-ct-214_rod.stp");
    QTemporaryDir d;
    QByteArray text = base::read_bytes(rod);
    const qsizetype at = text.indexOf("CARTESIAN_POINT('Control Point',(2.01519607201");
    ASSERT_GT(at, 0);
    text.replace(at, 3, "CARX");  // a type the standard does not have
    const QString path = write(d.filePath("rod.stp"), text);
    try {
        read_step(path);
        FAIL() << "read";
    } catch (const ReadError& e) {
        EXPECT_TRUE(e.reason().startsWith("STEP file could not be read: instance #")) << e.reason().toStdString();
        EXPECT_TRUE(e.reason().contains(" is damaged")) << e.reason().toStdString();
    }
    // The sample itself reads.
    EXPECT_FALSE(read_step(rod).empty());
}

// Found by the STEP fuzz target: one control point of a bolt's B-spline
// moved 8.6e9 mm away. The kernel's healing of the transfer took minutes
// over it, the longer the farther the point. It is refused once the file is
// parsed, naming the curve; a point moved less than 1e6 mm passes, and so do
// the samples whose B-spline surfaces reach beyond their faces.
TEST(StepDoor, AControlPointFarFromEveryVertexIsRefusedBeforeTheTranslation) {
    VELBRANT_REQUIRE_FIXTURE(bolt, "OCCT/data/step/bug3883_xr2-ct-214_bolt.stp");
    const QByteArray sample = base::read_bytes(bolt);
    const QByteArray point = "#78=CARTESIAN_POINT('Control Point',(-2.31161439686,7.1826592184,3.))";
    ASSERT_TRUE(sample.contains(point));
    QTemporaryDir d;
    auto moved = [&](const char* y) {
        QByteArray text = sample;
        text.replace(point, "#78=CARTESIAN_POINT('Control Point',(-2.31161439686," + QByteArray(y) + ",3.))");
        return write(d.filePath(QStringLiteral("bolt_%1.stp").arg(QLatin1String(y))), text);
    };
    try {
        read_step(moved("8626592184."));
        FAIL() << "read";
    } catch (const ReadError& e) {
        EXPECT_TRUE(
            e.reason().startsWith("STEP file could not be read: instance #68: a control point lies 8.62659e+09 "
                                  "away from every vertex of the model (which spans "))
            << e.reason().toStdString();
    }
    EXPECT_FALSE(read_step(moved("862659.")).empty());
    EXPECT_FALSE(read_step(bolt).empty());
    VELBRANT_REQUIRE_FIXTURE(rod, "OCCT/data/step/bug3883_xr2-ct-214_rod.stp");
    EXPECT_FALSE(read_step(rod).empty());
}

// Found by the STEP fuzz target: an oriented edge whose edge is the
// oriented edge itself. The kernel's translation asks an oriented edge for
// its start by asking its edge, and ran to the end of its stack; a circle of
// two is the same. Both are refused before the translation, with the circle
// named.
TEST(StepDoor, InstancesThatRestOnThemselvesAreRefusedWithTheCircle) {
    VELBRANT_REQUIRE_FIXTURE(rod, "OCCT/data/step/bug3883_xr2-ct-214_rod.stp");
    const QByteArray sample = base::read_bytes(rod);
    struct Case {
        std::vector<std::pair<const char*, const char*>> edits;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{{"#95=ORIENTED_EDGE('',*,*,#67,.F.)", "#95=ORIENTED_EDGE('',*,*,#95,.F.)"}},
         "STEP file could not be read: instance #95 rests on itself (#95 > #95)"},
        {{{"#95=ORIENTED_EDGE('',*,*,#67,.F.)", "#95=ORIENTED_EDGE('',*,*,#96,.F.)"},
          {"#96=ORIENTED_EDGE('',*,*,#93,.F.)", "#96=ORIENTED_EDGE('',*,*,#95,.F.)"}},
         "STEP file could not be read: instance #95 rests on itself (#95 > #96 > #95)"},
    };
    QTemporaryDir d;
    for (const Case& c : cases) {
        QByteArray text = sample;
        for (const auto& [from, to] : c.edits) {
            ASSERT_TRUE(text.contains(from)) << from;
            text.replace(from, to);
        }
        const QString path = write(d.filePath("rod.stp"), text);
        try {
            read_step(path);
            ADD_FAILURE() << "read: " << c.reason;
        } catch (const ReadError& e) {
            EXPECT_EQ(e.reason().toStdString(), c.reason);
        }
    }
    // The sample itself, whose edges share their curves and points, reads.
    EXPECT_FALSE(read_step(rod).empty());
}

}  // namespace

}  // namespace door_test
