#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include "base/errors.hpp"
#include "base/files.hpp"

namespace {

// What a reader is handed under a file's name, and what it must make of it:
// the content of a regular file within the bound, a refusal of its own kind
// for everything else, never a wait or an endless read.
TEST(Files, ReadersTakeRegularFilesWithinTheirBoundOnly) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString small = tmp.filePath("a.nc1");
    base::atomic_write(small, QByteArray(1000, 'x'));
    EXPECT_EQ(base::read_bytes(small, 1000).size(), 1000);
    EXPECT_NO_THROW(base::check_regular_file(small, 1000));
    try {
        base::read_bytes(small, 999);
        ADD_FAILURE() << "a file above the bound was read";
    } catch (const base::FileTooLarge& e) {
        EXPECT_EQ(e.reason(), small + QStringLiteral(": larger than 999 B (1 kB)"));
    }
    EXPECT_THROW(base::check_regular_file(small, 999), base::FileTooLarge);

    // A folder and a missing path stay plain file-system failures.
    for (const QString& p : {tmp.path(), tmp.filePath("missing.nc1")}) {
        EXPECT_THROW(base::read_bytes(p), base::IOError) << p.toStdString();
        EXPECT_THROW(base::check_regular_file(p), base::IOError) << p.toStdString();
        try {
            base::read_bytes(p);
        } catch (const base::NotRegularFile&) {
            ADD_FAILURE() << p.toStdString() << " taken for a device";
        } catch (const base::IOError&) {
        }
    }
#ifndef _WIN32
    // A FIFO nobody writes to, a link to an endless device and the device
    // itself: refused at once, without a byte read.
    const QString fifo = tmp.filePath("fifo.dxf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = tmp.filePath("zero.stp");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& p : {fifo, zero, QStringLiteral("/dev/zero")}) {
        try {
            base::read_bytes(p);
            ADD_FAILURE() << p.toStdString() << " was read";
        } catch (const base::NotRegularFile& e) {
            EXPECT_EQ(e.reason(), p + QStringLiteral(": not a regular file"));
            EXPECT_EQ(e.type_name(), "OSError");
        }
        EXPECT_THROW(base::check_regular_file(p), base::NotRegularFile) << p.toStdString();
    }
#endif
    EXPECT_EQ(base::size_text(4'100'000'000), QStringLiteral("4.1 GB"));
    EXPECT_EQ(base::size_text(64'000'000), QStringLiteral("64 MB"));
}

// What Python's os.path.abspath gives for the same paths on a POSIX system.
TEST(Files, AbspathIsPythonsAbspath) {
    const QString cwd = QDir::currentPath();
    struct Case {
        const char* in;
        QString out;
    } cases[] = {
        {"a/./b/../c", cwd + QStringLiteral("/a/c")}, {"/x//y/", QStringLiteral("/x/y")},
        {"/x/../../y", QStringLiteral("/y")},         {"/..", QStringLiteral("/")},
        {"/..a/b", QStringLiteral("/..a/b")},         {".", cwd},
    };
    for (const auto& c : cases) EXPECT_EQ(base::abspath(QString::fromUtf8(c.in)), c.out) << c.in;
}

}  // namespace
