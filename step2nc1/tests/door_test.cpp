// STEP files damaged as users meet them, made here: what the kernel must
// not read is refused with its cause before it reads anything, and a batch
// with such a file beside a good one converts the good one, reports the
// other and ends by its own exit status, never by a signal.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/files.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/read/read.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace {

using namespace step2nc1;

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
    const QByteArray list(200'000, ',');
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
        // Parentheses, quotes and the ';' inside strings and comments are text.
        {"quoted.stp", step_text("#1=PRODUCT('((((('')))'';;','/* (((( ',''); /* ((((((((( ; */ #2=PRODUCT(\"0F\",'','',());"),
         {}},
        {"long_list.stp", step_text("#1=CARTESIAN_POINT('',(" + QByteArray::number(0) + list + "0.));"),
         "a list of more than 100000 values (line 8)"},
        {"long_record.stp", step_text("#1=PRODUCT('" + QByteArray(16'000'001, 'x') + "','','',());"),
         "a record longer than 16 MB (line 8)"},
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
                rows[2].contains(",RuntimeError: STEP file could not be read: values nested too deeply (more than 64 "
                                 "levels) (line "))
        << rows[2].toStdString();
    EXPECT_TRUE(QFileInfo(out + "/plate.nc1").isFile());
}

}  // namespace
