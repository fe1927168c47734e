#pragma once
// Crash-prone work runs in a child process: the program re-launches its own
// executable with a marker argument, the child runs one registered task and
// reports through JSON lines; the parent enforces a time limit and kills the
// child with its whole process tree (its process group on Linux, a job
// object on Windows).
//
// Protocol: the parent writes the task's arguments as one JSON line to the
// child's standard input. The child's standard output carries its messages,
// one JSON object per line; anything a library prints to standard output in
// the child is redirected to standard error, so it cannot corrupt the
// message stream. Standard error is captured (its tail is kept for reports).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"

namespace base::child {

inline constexpr const char* kMarker = "--velbrant-child";

// Child side ---------------------------------------------------------------

class Channel {
public:
    virtual ~Channel() = default;
    // Sends one message (a JSON value written as one line and flushed).
    virtual void send(const Json& message) = 0;
};

// A task returns the child's exit code. An exception escaping the task is
// reported as the message {"type": "error", "error": type, "message": text}
// and exit code 1.
using Task = std::function<int(const Json& args, Channel& channel)>;

// Registers a task under a name; call at start-up (or from a static
// initialiser through TaskRegistration). Later registrations replace earlier.
void register_task(const std::string& name, Task task);

struct TaskRegistration {
    TaskRegistration(const std::string& name, Task task) { register_task(name, std::move(task)); }
};

// An argv mode: a command line of its own ("prog --mode a b c") that a
// child started by a raw run answers (see Options::raw). The mode gets the
// whole argv and returns the exit code; it prints what it reports itself.
// An exception escaping it is written to standard error as "Kind: message"
// and gives exit code 1.
using ArgvMode = std::function<int(int argc, char** argv)>;
void register_argv_mode(const std::string& flag, ArgvMode mode);

struct ArgvModeRegistration {
    ArgvModeRegistration(const std::string& flag, ArgvMode mode) { register_argv_mode(flag, std::move(mode)); }
};

// To be called first in main(): when argv[1] is a registered argv mode, runs
// it; when argv carries the marker, runs the named task; either way returns
// the exit code. Otherwise returns nullopt and does nothing.
std::optional<int> dispatch(int argc, char** argv);

// Parent side --------------------------------------------------------------

struct Options {
    std::string task;
    Json args = Json::object();
    // Zero means no limit.
    std::chrono::milliseconds timeout{0};
    // The executable to start; empty means this program's own executable.
    QString program;
    // Extra arguments placed after the marker and the task name.
    QStringList extra_args;
    // The child is killed when this program ends, also by a crash (on Linux
    // a parent-death signal, on Windows the job object it always has). The
    // Linux signal comes when the *thread* that started the child ends:
    // only for children started from a thread that outlives them, such as
    // the GUI thread.
    bool ends_with_parent = false;
    // A raw run: the program is started with extra_args alone (no marker,
    // no task, nothing on its standard input), and its standard output is
    // kept as text in Result::output instead of being read as messages.
    bool raw = false;
    // A raw run's standard output is read and dropped instead of kept.
    bool keep_output = true;
    // The child's working folder; empty keeps this program's.
    QString working_dir;
};

enum class Outcome {
    Exited,         // the child ended by itself; see exit_code
    Crashed,        // ended by a signal / abnormal termination
    TimedOut,       // killed by us after the time limit
    Killed,         // killed by us on request (kill() or destruction)
    FailedToStart,  // could not be started
};

const char* outcome_name(Outcome o);

struct Result {
    Outcome outcome = Outcome::FailedToStart;
    int exit_code = -1;
    int signal = 0;
    std::vector<Json> messages;  // messages not yet taken by poll()
    std::string stderr_tail;     // last part of the child's standard error
    std::string error;           // why it failed to start, if it did
    std::string output;          // a raw run's standard output (its first 64 MiB)
};

class Process {
public:
    explicit Process(Options options);
    ~Process();  // kills a child that is still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts the child and hands it the arguments. Returns false (and sets
    // the result's error) when it cannot be started.
    bool start();
    // Messages received so far, without blocking. Also enforces the time
    // limit: a child past its limit is killed here.
    std::vector<Json> poll();
    // The same, but when no message is there yet it waits for one, at most
    // `wait` (without spinning); it returns early, empty, once the child has
    // ended or closed its output. The time limit is enforced as by poll().
    std::vector<Json> poll(std::chrono::milliseconds wait);
    bool running();
    // Blocks until the child ends or its time limit passes (then it is
    // killed with its tree). Returns the final result.
    Result wait();
    // Kills the child and every process in its tree.
    void kill();
    long long pid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// start() + wait() in one call. The child always ends with this program
// (ends_with_parent), since the calling thread waits for it.
Result run(const Options& options);

// The running program's executable file.
QString executable_path();

}  // namespace base::child
