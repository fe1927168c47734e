#pragma once
// A program of the project run as a user runs it, in a folder of its own,
// and what the tests read of its run: the rows and columns of its report.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/csv.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"

namespace proces {

// A program started in `dir` with its output and errors in files there,
// and, when given, a file-size limit (RLIMIT_FSIZE, bytes) of its own. With
// `zavrety_vystup` its standard output is a pipe that no one reads any more
// (a console closed, `| head -1` that has read its line): writing to it
// fails; with `aj_chyby` its errors go into that pipe too (`2>&1 | true`),
// and the program starts without XDG_RUNTIME_DIR, as cron and sudo start it
// (Qt then warns on its error stream as it starts).
class Proces {
public:
    Proces(const QString& exe, const QStringList& args, const QString& dir, std::optional<rlim_t> limit = {},
           bool zavrety_vystup = false, bool aj_chyby = false)
        : out_(QDir(dir).filePath(QStringLiteral("stdout.txt"))),
          err_(QDir(dir).filePath(QStringLiteral("stderr.txt"))) {
        std::vector<std::string> own{exe.toStdString()};
        // Each argument as the bytes of its name (one that is no UTF-8 too).
        for (const QString& a : args) own.push_back(base::fs_encode(a).toStdString());
        std::vector<char*> argv;
        for (std::string& a : own) argv.push_back(a.data());
        argv.push_back(nullptr);
        const QByteArray o = QFile::encodeName(out_), e = QFile::encodeName(err_);
        // Both there before the program starts, so that they can be read
        // while it runs.
        for (const QByteArray& f : {o, e}) ::close(::open(f.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        int rura[2] = {-1, -1};
        if (zavrety_vystup && ::pipe(rura) != 0) rura[0] = rura[1] = -1;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Relative paths of the arguments are below `dir`.
            if (::chdir(QFile::encodeName(dir).constData()) != 0) ::_exit(126);
            const int fo = rura[1] >= 0 ? rura[1] : ::open(o.constData(), O_WRONLY);
            const int fe = rura[1] >= 0 && aj_chyby ? rura[1] : ::open(e.constData(), O_WRONLY);
            if (aj_chyby) ::unsetenv("XDG_RUNTIME_DIR");
            if (rura[0] >= 0) ::close(rura[0]);
            // The default action of SIGPIPE, as a shell gives it.
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(fo, 1);
            ::dup2(fe, 2);
            if (limit) {
                struct rlimit r {};
                r.rlim_cur = r.rlim_max = *limit;
                ::setrlimit(RLIMIT_FSIZE, &r);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // No one reads the program's output.
        for (const int fd : rura)
            if (fd >= 0) ::close(fd);
    }
    ~Proces() {
        if (pid_ > 0 && !koniec_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Proces(const Proces&) = delete;
    Proces& operator=(const Proces&) = delete;

    pid_t pid() const { return pid_; }
    QString vystup() const { return QString::fromUtf8(base::read_bytes(out_)); }
    QString chyby() const { return QString::fromUtf8(base::read_bytes(err_)); }
    // Waits until `kym` holds; false when the program ended first.
    bool cakaj_kym(const std::function<bool()>& kym) {
        while (!kym()) {
            if (skoncil()) return kym();
            ::usleep(20'000);
        }
        return true;
    }
    void posli(int signal) { ::kill(pid_, signal); }
    // Waits for the end: the exit status, or -signal when a signal ended it.
    int koniec() {
        if (!koniec_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            koniec_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        return *koniec_;
    }

private:
    bool skoncil() {
        if (koniec_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        koniec_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return true;
    }
    QString out_, err_;
    pid_t pid_ = -1;
    std::optional<int> koniec_;
};

// An IPE 300 of 6000 mm with two web holes, its header's own figures: the
// NC1 part the tests of the programs convert.
inline QByteArray ipe(const QByteArray& mark) {
    return "ST\n  Z1\n  V1\n  F1\n  " + mark +
           "\n  S235JR\n  1\n  IPE300\n  I\n  6000.00\n  300.00\n  150.00\n  10.70\n  7.10\n  15.00\n  42.20\n"
           "  1.160\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n"
           "BO\n  v   500.00s  150.00  22.00\n  v  5500.00s  150.00  22.00\nEN\n";
}

inline QString zapis(const QString& cesta, const QByteArray& obsah) {
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    base::atomic_write(cesta, obsah);
    return cesta;
}

// The rows of a report (its first row the header), a byte-order mark and
// CR LF read as any reader takes them.
inline std::vector<QStringList> riadky(const QString& report) {
    QString text = QString::fromUtf8(base::read_bytes(report));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    std::vector<QStringList> out = base::csv::read_rows(text);
    while (!out.empty() && (out.back().isEmpty() || (out.back().size() == 1 && out.back()[0].isEmpty())))
        out.pop_back();
    return out;
}

// The column of a report by its header's name, for every row but the header.
inline QStringList stlpec(const std::vector<QStringList>& rows, const QString& meno) {
    QStringList out;
    if (rows.empty()) return out;
    const qsizetype k = rows.front().indexOf(meno);
    for (size_t i = 1; i < rows.size(); ++i) out << rows[i].value(k);
    return out;
}

}  // namespace proces
