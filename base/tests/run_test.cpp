#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "base/run.hpp"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace run_test {

namespace {

// One run holds the folder; a second is refused at once naming the first's
// process, and takes it once the first has let it go. A lock file left by a
// run that ended without removing it (killed) is taken over.
TEST(OutputFolder, OneRunAtATimeAndALeftLockIsTakenOver) {
    QTemporaryDir tmp;
    const QString out = tmp.filePath("out");
    const QString lock = QDir(out).filePath(base::OutputFolder::lock_name());
    {
        base::OutputFolder first(out, QStringLiteral("nc1_step"));
        ASSERT_TRUE(QFile::exists(lock));
        try {
            base::OutputFolder second(out, QStringLiteral("nc1_step"));
            ADD_FAILURE() << "a second run took the folder";
        } catch (const base::FolderInUse& e) {
            EXPECT_EQ(e.reason(),
                      QStringLiteral("the output folder %1 is in use by another run, process %2 (nc1_step): "
                                     "wait for it to end or choose another folder")
                          .arg(out)
                          .arg(QCoreApplication::applicationPid()));
        }
    }
    EXPECT_FALSE(QFile::exists(lock));
    base::atomic_write(lock, "1 dxf2nc1\n");
    { base::OutputFolder again(out, QStringLiteral("dxf2nc1")); }
    EXPECT_FALSE(QFile::exists(lock));
}

#ifndef _WIN32
// Something under the lock's name that is no lock file (a folder, a link, a
// pipe) would let every run in untaken: the folder is refused naming it, and
// what stands there is left as it was.
TEST(OutputFolder, ALockNameThatIsNoFileIsRefusedNamingIt) {
    struct Case {
        const char* what;
        std::function<void(const QByteArray&, const QString&)> make;
    };
    QTemporaryDir tmp;
    const QString elsewhere = tmp.filePath("elsewhere.txt");
    base::atomic_write(elsewhere, "kept\n");
    const Case cases[] = {
        {"a folder", [](const QByteArray& n, const QString&) { ASSERT_EQ(::mkdir(n.constData(), 0755), 0); }},
        {"a symbolic link",
         [](const QByteArray& n, const QString& to) {
             ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), n.constData()), 0);
         }},
        {"a named pipe", [](const QByteArray& n, const QString&) { ASSERT_EQ(::mkfifo(n.constData(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = tmp.filePath(QString::fromLatin1(c.what).replace(u' ', u'_'));
        ASSERT_TRUE(QDir().mkpath(out));
        const QString lock = QDir(out).filePath(base::OutputFolder::lock_name());
        c.make(QFile::encodeName(lock), elsewhere);
        try {
            base::OutputFolder taken(out, QStringLiteral("nc1_step"));
            ADD_FAILURE() << "the folder was taken";
        } catch (const base::FolderInUse& e) {
            EXPECT_EQ(e.reason(),
                      QStringLiteral("the output folder %1 holds %2 under the name .velbrant-run.lock, where "
                                     "a run keeps its lock: no run can take the folder while it is there; "
                                     "remove it or choose another folder")
                          .arg(out, QString::fromLatin1(c.what)));
        }
        EXPECT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
    }
    EXPECT_EQ(base::read_bytes(elsewhere), QByteArray("kept\n"));
}
#endif

#ifndef _WIN32
// A signal becomes a request with its exit status and words; the file-size
// limit's signal no longer ends the process: the write fails and says why.
TEST(StopRequest, SignalsAreRequestsAndTheSizeLimitAFailedWrite) {
    struct Case {
        int signal;
        int status;
        const char* words;
    };
    for (const Case& c : {Case{SIGINT, 130, "interrupted"}, Case{SIGTERM, 143, "stopped by SIGTERM"},
                          Case{SIGHUP, 129, "stopped by SIGHUP"}, Case{SIGUSR1, 128 + SIGUSR1, "stopped by SIGUSR1"},
                          Case{SIGALRM, 128 + SIGALRM, "stopped by SIGALRM"}}) {
        base::clear_stop();
        base::install_stop_handlers();
        ASSERT_EQ(::raise(c.signal), 0);
        EXPECT_TRUE(base::stop_requested());
        EXPECT_EQ(base::stop_signal(), c.signal);
        EXPECT_EQ(base::stop_exit_status(), c.status);
        EXPECT_EQ(base::stop_words(), QString::fromLatin1(c.words));
    }
    base::clear_stop();
    EXPECT_FALSE(base::stop_requested());
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM}) std::signal(s, SIG_DFL);

    QTemporaryDir tmp;
    const QString big = tmp.filePath("big.bin");
    base::install_stop_handlers();  // SIGXFSZ ignored, in the child too
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        struct rlimit r {};
        r.rlim_cur = r.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &r);
        int rc = 3;
        try {
            base::atomic_write(big, QByteArray(10000, 'x'));
        } catch (const base::IOError& e) {
            const QString want =
                big +
                QStringLiteral(": not written: the file would be larger than the file-size limit of this run (4 kB)");
            rc = e.reason() == want ? 0 : 4;
        }
        ::_exit(rc);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(QFile::exists(big));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
#endif

}  // namespace

}  // namespace run_test
