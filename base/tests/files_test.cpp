#include <gtest/gtest.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/pricina.hpp"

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
#ifndef _WIN32
// Why a path cannot be opened, from its status alone (a FIFO is not opened,
// so nothing waits): each kind by the system's own making of it.
TEST(Files, WhyAPathCannotBeOpened) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray d = QFile::encodeName(tmp.path());
    base::atomic_write(tmp.filePath("a.nc1"), "x");
    ASSERT_EQ(::symlink((d + "/loop").constData(), (d + "/loop").constData()), 0);
    ASSERT_EQ(::symlink((d + "/none").constData(), (d + "/dangling").constData()), 0);
    ASSERT_EQ(::mkfifo((d + "/fifo").constData(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sp = d + "/sock";
    ASSERT_LT(size_t(sp.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sp.constData(), size_t(sp.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        QString path;
        base::Neotvorenie kind;
        QString slovom, words;
    };
    const Case cases[] = {
        {tmp.filePath("a.nc1"), base::Neotvorenie::Nic, "", ""},
        {tmp.filePath("none"), base::Neotvorenie::Neexistuje, "nič také neexistuje", "no such file"},
        {tmp.filePath("loop"), base::Neotvorenie::SluckaOdkazov, "odkaz vedie do slučky odkazov",
         "a loop of symbolic links"},
        {tmp.filePath("loop/x"), base::Neotvorenie::SluckaOdkazov, "odkaz vedie do slučky odkazov",
         "a loop of symbolic links"},
        {tmp.filePath("dangling"), base::Neotvorenie::OdkazNaNic, "odkaz vedie na nič", "a symbolic link to nothing"},
        {tmp.path(), base::Neotvorenie::Priecinok, "je to priečinok, nie súbor", "a folder"},
        {tmp.filePath("fifo"), base::Neotvorenie::Rura, "je to rúra (FIFO), nie súbor", "a FIFO, not a file"},
        {"/dev/null", base::Neotvorenie::Zariadenie, "je to zariadenie, nie súbor", "a device, not a file"},
        {tmp.filePath("sock"), base::Neotvorenie::Zasuvka, "je to zásuvka (socket), nie súbor", "a socket, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const base::PricinaNeotvorenia p = base::pricina_neotvorenia(c.path);
        EXPECT_EQ(p.druh, c.kind);
        EXPECT_EQ(base::pricina_slovom(p), c.slovom);
        EXPECT_EQ(base::cause_in_words(p), c.words);
    }
    ::close(sock);
}
#endif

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
