#pragma once
// How a program that writes a report ends its run: a stop asked by a signal
// (SIGINT, SIGTERM, SIGHUP, SIGUSR1 or SIGALRM) is a request the run takes up between its steps, so
// that it writes the report of what it finished and removes its temporary
// files; a write that goes past the file-size limit of the process fails
// with its reason (base::write_failure; the limit's signal, which would end
// the process, is ignored); and the output folder is taken by one run at a
// time.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "base/errors.hpp"

namespace base {

// --- stop requests -----------------------------------------------------------

// SIGINT, SIGTERM, SIGHUP (a closed terminal, a dropped session), SIGUSR1
// and SIGALRM become a stop request (the first one's signal is kept);
// SIGXFSZ is ignored, so a write past the file-size limit fails with EFBIG
// instead of ending the process; SIGPIPE is ignored, so a console that is
// gone (`| head -1`) ends the printing, whose writes then fail with EPIPE,
// and not the run, which writes its report and removes its lock.
// Idempotent. Worker processes started after it inherit both.
void install_stop_handlers();
// SIGPIPE ignored alone: the first thing every program's main does, before
// the Qt application object (whose start-up may already write a warning to
// a console that is gone, and end the process by the signal) or anything
// else can write. Idempotent.
void ignore_broken_pipe();
bool stop_requested() noexcept;
// The signal of the request; 0 without one.
int stop_signal() noexcept;
// The exit status of a run that ended on the request: 128 + its signal
// (130 for SIGINT, 143 for SIGTERM).
int stop_exit_status() noexcept;
// The request as the run's last line names it: "interrupted" (SIGINT),
// "stopped by SIGTERM", "stopped by SIGHUP" and so on.
QString stop_words();
// For tests: asks a stop as the signal would, or forgets the request.
void request_stop(int signal) noexcept;
void clear_stop() noexcept;

// --- the output folder ----------------------------------------------------------

// The output folder is in use by another run: its process is named.
struct FolderInUse : Error {
    FolderInUse(const QString& folder, const QString& holder);

protected:
    FolderInUse(const QString& reason, const char* kind);
};

// The output folder holds something under the lock file's name that is no
// lock file (a folder, a link, a pipe): no run could hold the folder, so none
// may run in it. Caught with FolderInUse.
struct LockNotAFile : FolderInUse {
    LockNotAFile(const QString& folder, const QString& what);
};

// The output folder cannot be the folder asked for: its name is not valid
// UTF-8, and the file layers the runs write through take UTF-8 names only
// (they would make and write another folder). Refused before anything is
// made.
struct FolderNameNotUtf8 : Error {
    explicit FolderNameNotUtf8(const QString& folder);
};

// The output folder of one run, taken for it while this object lives (a
// lock file in the folder, released when the process ends in any way; the
// folder is created when missing). A second run into the same folder is
// refused at once with FolderInUse, and so is a run into a folder inside
// the output folder of a run under way (that run named); a lock left by a
// run that has ended is taken over, and a lock name that is no file is
// refused with LockNotAFile. While it lives the folder is the
// process's output folder (base::output_folder): no file of the run is
// written through a link inside it. The lock file is removed when the
// object goes. A folder whose name is no UTF-8 is refused with
// FolderNameNotUtf8 before anything is made.
class OutputFolder {
public:
    OutputFolder(const QString& folder, const QString& program);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // The lock file's name inside the folder.
    static QString lock_name();

private:
    QString path_;
    QString previous_folder_;
    bool taken_ = false;
    int fd_ = -1;
    void* handle_ = nullptr;
};

}  // namespace base
