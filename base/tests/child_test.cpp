#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

#include "base/child.hpp"
#include "base/errors.hpp"
#include "testsupport/timing.hpp"

namespace child = base::child;
using base::Json;

namespace {

// Tasks this test binary runs when it is re-launched as a child.
const child::TaskRegistration echo_task("test-echo", [](const Json& args, child::Channel& ch) {
    std::printf("stray text on standard output\n");  // must not reach the channel
    std::fflush(stdout);
    for (int k = 0; k < args.value("count", 0); ++k) ch.send(Json{{"type", "progress"}, {"k", k}});
    ch.send(Json{{"type", "done"}, {"echo", args.value("text", "")}});
    return args.value("code", 0);
});

const child::TaskRegistration crash_task("test-crash", [](const Json&, child::Channel& ch) {
    ch.send(Json{{"type", "before-crash"}});
    std::abort();
    return 0;
});

const child::TaskRegistration throw_task("test-throw", [](const Json&, child::Channel&) -> int {
    throw base::ValueError(std::string("bad input"));
});

// Starts a grandchild that would sleep for a long time, reports both pids
// and then hangs.
const child::TaskRegistration hang_task("test-hang", [](const Json&, child::Channel& ch) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
        ::execlp("sleep", "sleep", "1000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ch.send(Json{{"type", "pids"}, {"child", ::getpid()}, {"grandchild", grandchild}});
    for (;;) ::pause();
    return 0;
});

// A short message once it runs, then one of several megabytes (a whole
// model's data on one line); then the child waits to be ended.
const child::TaskRegistration big_task("test-big", [](const Json& args, child::Channel& ch) {
    ch.send(Json{{"type", "ready"}});
    ch.send(Json{{"type", "big"}, {"data", std::string(args.value("bytes", 0), 'x')}});
    for (;;) ::pause();
    return 0;
});

// Waits, silent, until it is ended.
const child::TaskRegistration pause_task("test-pause", [](const Json&, child::Channel& ch) {
    ch.send(Json{{"type", "started"}});
    for (;;) ::pause();
    return 0;
});

// Starts "test-pause" as its own child (ending with this one when args say
// "ends"), reports its pid once it runs, then waits to be ended.
const child::TaskRegistration parent_task("test-parent", [](const Json& args, child::Channel& ch) {
    child::Options o;
    o.task = "test-pause";
    o.ends_with_parent = args.value("ends", false);
    static child::Process* kid = new child::Process(o);  // lives as long as this process
    if (!kid->start()) return 3;
    for (int k = 0; k < 500 && kid->poll().empty(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ch.send(Json{{"type", "pid"}, {"grandchild", kid->pid()}});
    for (;;) ::pause();
    return 0;
});

// One message, a pause, a second message, then the end.
const child::TaskRegistration slow_task("test-slow", [](const Json& args, child::Channel& ch) {
    ch.send(Json{{"type", "first"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(args.value("pause_ms", 300)));
    ch.send(Json{{"type", "second"}});
    return 0;
});

// Writes its pid into the file args name, then waits until it is ended.
const child::TaskRegistration pause_file_task("test-pause-file", [](const Json& args, child::Channel&) {
    FILE* f = std::fopen(args.value("file", "").c_str(), "w");
    if (!f) return 3;
    std::fprintf(f, "%ld\n", static_cast<long>(::getpid()));
    std::fclose(f);
    for (;;) ::pause();
    return 0;
});

// Runs "test-pause-file" with child::run, which never returns here.
const child::TaskRegistration run_parent_task("test-run-parent", [](const Json& args, child::Channel&) {
    child::Options o;
    o.task = "test-pause-file";
    o.args = args;
    child::run(o);
    return 0;
});

// A process counts as alive while it exists and is no zombie (a zombie waits
// only for its new parent to reap it, which a container's init may never do).
bool alive(long long pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return false;
    char state = '?';
    int ignored = std::fscanf(f, "%*d %*s %c", &state);
    (void)ignored;
    std::fclose(f);
    return state != 'Z';
}

TEST(ChildProcess, NormalExitDeliversMessagesInOrder) {
    child::Options o;
    o.task = "test-echo";
    o.args = Json{{"count", 3}, {"text", "žltý"}, {"code", 7}};
    o.timeout = std::chrono::seconds(30);
    child::Result r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::Exited);
    EXPECT_EQ(r.exit_code, 7);
    ASSERT_EQ(r.messages.size(), 4u);
    EXPECT_EQ(r.messages[2]["k"], 2);
    EXPECT_EQ(r.messages[3]["echo"], "žltý");
    EXPECT_NE(r.stderr_tail.find("stray text"), std::string::npos);
}

TEST(ChildProcess, CrashAndExceptionAreReported) {
    child::Options o;
    o.task = "test-crash";
    o.timeout = std::chrono::seconds(30);
    child::Result r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::Crashed);
    EXPECT_EQ(r.signal, SIGABRT);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0]["type"], "before-crash");

    o.task = "test-throw";
    r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::Exited);
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0]["error"], "ValueError");
    EXPECT_EQ(r.messages[0]["message"], "bad input");

    o.task = "no-such-task";
    r = child::run(o);
    EXPECT_EQ(r.exit_code, 2);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0]["error"], "KeyError");

    o.program = "/nonexistent/program";
    r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::FailedToStart);
    EXPECT_FALSE(r.error.empty());
}

// Children that end without reading what they are handed (a program that
// is no worker, one killed at once) leave their pipes without a reader:
// handing over the arguments fails, and never ends this program by
// SIGPIPE, also while several threads start such children at once and the
// signal has its default action (as in a program that did not ignore it).
TEST(ChildProcess, AChildThatEndsUnreadNeverEndsItsParent) {
    struct sigaction dfl {
    }, old{};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &dfl, &old);
    std::vector<std::thread> threads;
    std::atomic<int> exited{0};
    constexpr int kThreads = 4, kRuns = 12;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&exited] {
            for (int k = 0; k < kRuns; ++k) {
                child::Options o;
                o.program = QStringLiteral("/bin/true");
                // More than a pipe holds: the write waits for a reader and
                // finds none.
                o.args = Json{{"text", std::string(1 << 20, 'x')}};
                o.timeout = std::chrono::seconds(60);
                const child::Result r = child::run(o);
                if (r.outcome == child::Outcome::Exited && r.exit_code == 0) ++exited;
            }
        });
    for (std::thread& t : threads) t.join();
    ::sigaction(SIGPIPE, &old, nullptr);
    EXPECT_EQ(exited.load(), kThreads * kRuns);
}

TEST(ChildProcess, HangPastTheLimitKillsTheWholeTree) {
    child::Options o;
    o.task = "test-hang";
    o.timeout = std::chrono::milliseconds(1500);
    child::Process p(o);
    ASSERT_TRUE(p.start());
    const auto t0 = std::chrono::steady_clock::now();
    child::Result r = p.wait();
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(r.outcome, child::Outcome::TimedOut);
    EXPECT_LT(took, 10 * o.timeout);  // killed at its limit, not at some later time
    ASSERT_EQ(r.messages.size(), 1u);
    const long long kid = r.messages[0]["child"].get<long long>();
    const long long grandkid = r.messages[0]["grandchild"].get<long long>();
    // The grandchild was reparented; give the kernel a moment to reap it.
    for (int k = 0; k < 100 && alive(grandkid); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(alive(kid));
    EXPECT_FALSE(alive(grandkid));
}

TEST(ChildProcess, PollingAndExplicitKill) {
    child::Options o;
    o.task = "test-hang";
    child::Process p(o);
    ASSERT_TRUE(p.start());
    std::vector<Json> got;
    for (int k = 0; k < 500 && got.empty(); ++k) {
        got = p.poll();
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(p.running());
    const long long grandkid = got[0]["grandchild"].get<long long>();
    p.kill();
    EXPECT_FALSE(p.running());
    EXPECT_EQ(p.wait().outcome, child::Outcome::Killed);
    for (int k = 0; k < 100 && alive(grandkid); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(alive(grandkid));
}

// A timed poll waits for the next message without spinning, returns as soon
// as one is there, and returns at once for a child that has ended.
TEST(ChildProcess, TimedPollWaitsForTheNextMessage) {
    using clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    child::Options o;
    o.task = "test-slow";
    o.args = Json{{"pause_ms", 400}};
    child::Process p(o);
    ASSERT_TRUE(p.start());
    std::vector<Json> got = p.poll(milliseconds(5000));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["type"], "first");

    // The bounds from above are ten times the waits asked for (a loaded
    // machine wakes a sleeper late); the one from below is the wait itself.
    auto t0 = clock::now();
    const testsupport::CpuTimer cpu;
    EXPECT_TRUE(p.poll(milliseconds(100)).empty());  // the pause is longer
    const auto waited = clock::now() - t0;
    EXPECT_GE(waited, milliseconds(100));
    EXPECT_LT(waited, milliseconds(1000));

    got = p.poll(milliseconds(5000));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["type"], "second");
    EXPECT_LT(clock::now() - t0, milliseconds(4000));  // the child's pause of 400 ms, not the 5 s asked for
    // Waiting is sleeping: its processor time is a small part of the 400 ms
    // spent (a poll that spun would use them all).
    EXPECT_LT(cpu.seconds(), 0.15);

    t0 = clock::now();
    EXPECT_TRUE(p.poll(milliseconds(5000)).empty());  // ended: nothing more can come
    EXPECT_LT(clock::now() - t0, milliseconds(2000));
    EXPECT_EQ(p.wait().exit_code, 0);
}

// A poll takes everything the child has written by then, however long the
// line: a caller polling on a timer is not held up a pipe buffer per tick.
TEST(ChildProcess, PollTakesAllAvailableOutput) {
    child::Options o;
    o.task = "test-big";
    o.args = Json{{"bytes", 16 << 20}};
    o.timeout = std::chrono::seconds(60);
    child::Process p(o);
    ASSERT_TRUE(p.start());
    // Polls are counted from when the child runs: its start-up is no part of
    // reading its output (and takes long on a loaded machine).
    std::vector<Json> got;
    for (int k = 0; k < 60 && got.empty(); ++k) got = p.poll(std::chrono::milliseconds(1000));
    ASSERT_FALSE(got.empty());
    ASSERT_EQ(got[0]["type"], "ready");
    got.erase(got.begin());
    int polls = 0;
    while (got.empty() && polls < 400) {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        got = p.poll();
        ++polls;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["data"].get_ref<const std::string&>().size(), 16u << 20);
    // A poll that took one pipe buffer (64 KiB) per tick would need 256 of
    // them; taking all there is needs as many ticks as the child takes to
    // write, a handful on a quiet machine and a few dozen on a loaded one.
    EXPECT_LT(polls, 128);
    p.kill();
}

// A child started with ends_with_parent dies when its parent is killed (here
// with SIGKILL, as a crash would end it), even while it sends nothing; one
// started without goes on running.
TEST(ChildProcess, EndsWithItsParent) {
    for (bool ends : {true, false}) {
        child::Options o;
        o.task = "test-parent";
        o.args = Json{{"ends", ends}};
        o.timeout = std::chrono::seconds(60);
        child::Process p(o);
        ASSERT_TRUE(p.start());
        std::vector<Json> got;
        for (int k = 0; k < 1000 && got.empty(); ++k) {
            got = p.poll();
            if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(got.size(), 1u) << ends;
        const long long grandkid = got[0]["grandchild"].get<long long>();
        ASSERT_GT(grandkid, 0);
        ASSERT_TRUE(alive(grandkid));
        p.kill();  // the parent's own process group; the grandchild has its own
        EXPECT_EQ(p.wait().outcome, child::Outcome::Killed);
        // One that ends does so at once; the other is given a while to show it stays.
        for (int k = 0; k < (ends ? 250 : 15) && alive(grandkid); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(alive(grandkid), !ends) << ends;
        if (alive(grandkid)) ::kill(static_cast<pid_t>(grandkid), SIGKILL);
    }
}

// A child run with child::run ends when the program that waits for it is
// killed, without being asked to.
TEST(ChildProcess, RunChildEndsWithItsParent) {
    const std::string file = ::testing::TempDir() + "/run-grandchild.pid";
    std::remove(file.c_str());
    child::Options o;
    o.task = "test-run-parent";
    o.args = Json{{"file", file}};
    o.timeout = std::chrono::seconds(60);
    child::Process p(o);
    ASSERT_TRUE(p.start());
    long grandkid = 0;
    for (int k = 0; k < 1000 && grandkid <= 0; ++k) {
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            if (std::fscanf(f, "%ld", &grandkid) != 1) grandkid = 0;
            std::fclose(f);
        }
        if (grandkid <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(grandkid, 0);
    ASSERT_TRUE(alive(grandkid));
    p.kill();
    for (int k = 0; k < 250 && alive(grandkid); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(alive(grandkid));
    if (alive(grandkid)) ::kill(static_cast<pid_t>(grandkid), SIGKILL);
    std::remove(file.c_str());
}

}  // namespace

namespace {

// An argv mode of this test binary: prints its arguments and working folder
// as lines, then as many bytes as asked, and exits with the code asked for.
const child::ArgvModeRegistration argv_echo("--test-argv", [](int argc, char** argv) {
    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd)) cwd[0] = 0;
    std::printf("cwd %s\n", cwd);
    for (int k = 2; k < argc; ++k) std::printf("arg %s\n", argv[k]);
    const long bytes = argc > 3 ? std::atol(argv[3]) : 0;
    for (long k = 0; k < bytes; ++k) std::putchar('x');
    std::printf("\n");
    return argc > 2 ? std::atoi(argv[2]) : 0;
});

const child::ArgvModeRegistration argv_throw("--test-argv-throw", [](int, char**) -> int {
    throw base::ValueError(std::string("unreadable shape file"));
});

child::Options raw(QStringList args) {
    child::Options o;
    o.raw = true;
    o.extra_args = std::move(args);
    o.timeout = std::chrono::seconds(30);
    return o;
}

TEST(ChildProcess, RawRunsAndArgvModes) {
    // Arguments reach the mode verbatim (a negative number, blanks), in the
    // given working folder; standard output comes back as text.
    child::Options o = raw({"--test-argv", "5", "0", "-0.5", "a b"});
    o.working_dir = QStringLiteral("/tmp");
    child::Result r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::Exited);
    EXPECT_EQ(r.exit_code, 5);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.output, "cwd /tmp\narg 5\narg 0\narg -0.5\narg a b\n\n");

    // Much more output than a pipe holds is read while the child runs.
    r = child::run(raw({"--test-argv", "0", "3000000"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_GT(r.output.size(), 3000000u);
    // ... and dropped when the caller does not keep it.
    child::Options drop = raw({"--test-argv", "0", "3000000"});
    drop.keep_output = false;
    r = child::run(drop);
    EXPECT_EQ(r.outcome, child::Outcome::Exited);
    EXPECT_TRUE(r.output.empty());

    // A failing mode: exit code 1, its error on standard error.
    r = child::run(raw({"--test-argv-throw"}));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.output.empty());
    EXPECT_NE(r.stderr_tail.find("ValueError: unreadable shape file"), std::string::npos);

    // Another program, past its limit: killed.
    o = raw({"1000"});
    o.program = QStringLiteral("/bin/sleep");
    o.timeout = std::chrono::milliseconds(300);
    const auto t0 = std::chrono::steady_clock::now();
    r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));  // many times the limit

    // A working folder that does not exist: the child is not started.
    o = raw({"--test-argv"});
    o.working_dir = QStringLiteral("/nonexistent/folder");
    r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::FailedToStart);
}

}  // namespace

namespace {

// Waits, printing one line first, until it is killed.
const child::ArgvModeRegistration argv_hang("--test-argv-hang", [](int, char**) -> int {
    std::printf("before the hang\n");
    std::fflush(stdout);
    for (;;) ::pause();
});

}  // namespace

// A raw run past its limit is killed with its tree; what it printed before
// is kept. A working folder that does not exist starts nothing.
TEST(ChildProcess, RawRunPastTheLimitAndAMissingFolder) {
    child::Options o;
    o.raw = true;
    o.extra_args = {"--test-argv-hang"};
    o.timeout = std::chrono::milliseconds(800);
    const auto t0 = std::chrono::steady_clock::now();
    child::Result r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));  // many times the limit
    EXPECT_EQ(r.output, "before the hang\n");

    o.extra_args = {"--test-argv", "0"};
    o.working_dir = QStringLiteral("/nonexistent-folder-of-a-test");
    r = child::run(o);
    EXPECT_EQ(r.outcome, child::Outcome::FailedToStart);
}
