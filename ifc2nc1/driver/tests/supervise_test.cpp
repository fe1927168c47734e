// The supervisor of a shard's workers, with scripted stand-in workers that
// convert, hang, die or fail at chosen moments, on short time limits.

#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "ifc2nc1/driver/driver.hpp"

namespace supervise_test {

using namespace ifc2nc1;
using namespace ifc2nc1::driver;

using base::Json;

namespace {

enum class End { Hang, Die };

struct Script {
    std::deque<Json> messages;
    End end = End::Die;
};

class FakeWorker : public Worker {
public:
    explicit FakeWorker(Script s) : s_(std::move(s)) {}
    std::optional<Json> next(std::chrono::milliseconds wait) override {
        if (!s_.messages.empty() && !killed_) {
            Json m = s_.messages.front();
            s_.messages.pop_front();
            return m;
        }
        // A dead worker's pipe is at its end at once; a live one is waited for.
        if (s_.end == End::Hang && !killed_) std::this_thread::sleep_for(wait);
        return std::nullopt;
    }
    bool alive() override { return !killed_ && (s_.end == End::Hang || !s_.messages.empty()); }
    void kill() override { killed_ = true; }
    bool wait_end(std::chrono::milliseconds) override { return !alive(); }

private:
    Script s_;
    bool killed_ = false;
};

Json plan_msg(int n, const char* schema = "IFC2X3") {
    ShardEvent e;
    e.kind = ShardEvent::Kind::Plan;
    for (int k = 0; k < n; ++k) e.entries.push_back({QString("M%1").arg(k), k + 1, QString("m%1").arg(k)});
    e.info = Json::object();
    e.info["schema"] = schema;
    return event_message(e);
}
Json start_msg(int i) {
    ShardEvent e;
    e.kind = ShardEvent::Kind::Start;
    e.i = i;
    return event_message(e);
}
Json row_msg(int i) {
    ShardEvent e;
    e.kind = ShardEvent::Kind::Rows;
    e.i = i;
    Row r;
    r.name = QString("m%1").arg(i);
    r.status = "OK";
    r.reg_err = std::numeric_limits<double>::infinity();
    e.rows = {r};
    return event_message(e);
}
Json done() { return Json::array({"done"}); }
Json fatal(const char* t) { return Json::array({"fatal", t}); }

const SuperviseTimes FAST{std::chrono::milliseconds(5), std::chrono::milliseconds(5)};

struct Supervised {
    std::vector<int> starts;
    std::vector<QString> logged;
    std::function<Script(int start, int pass)> script;
    ShardResult operator()(double timeout = 0.05) {
        int pass = 0;
        return run_supervised(
            "dir/m.ifc", timeout,
            [&](int start, int) {
                starts.push_back(start);
                return std::make_unique<FakeWorker>(script(start, pass++));
            },
            [&](const Row& r) { logged.push_back(r.name); }, FAST);
    }
};

QStringList supervise_names(const ShardResult& r) {
    QStringList out;
    for (const Row& row : r.rows) out << row.name;
    return out;
}

TEST(IfcSupervise, CulpritsGetOneRowAndTheShardGoesOn) {
    {
        Supervised s;
        s.script = [](int, int) { return Script{{plan_msg(0), done()}, End::Die}; };
        const ShardResult r = s();
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.info["schema"], "IFC2X3");
    }
    {
        // Hangs in mark 1; dies in mark 3; fails in mark 4.
        Supervised s;
        s.script = [](int start, int) {
            if (start == 0) return Script{{plan_msg(6), start_msg(0), row_msg(0), start_msg(1)}, End::Hang};
            if (start == 2) return Script{{plan_msg(6), start_msg(2), row_msg(2), start_msg(3)}, End::Die};
            if (start == 4) return Script{{plan_msg(6), start_msg(4), fatal("bad number")}, End::Die};
            return Script{{plan_msg(6, "IFC4"), start_msg(5), row_msg(5), done()}, End::Die};
        };
        // The limit is a hundred times the poll, so that the worker that
        // dies is seen dead within it on a loaded machine too.
        const ShardResult r = s(0.5);
        EXPECT_EQ(s.starts, (std::vector<int>{0, 2, 4, 5}));
        EXPECT_EQ(supervise_names(r), (QStringList{"m0", "m1", "m2", "m3", "m4", "m5"}));
        EXPECT_EQ(r.rows[1].status, "ERROR");
        EXPECT_EQ(r.rows[1].error, "timeout after 0.5 s");
        EXPECT_EQ(r.rows[1].mark, "M1");
        EXPECT_EQ(r.rows[1].qty, 2);
        EXPECT_EQ(r.rows[1].file, "dir/m.ifc");
        EXPECT_GT(r.rows[1].time_s, 0.5);
        EXPECT_EQ(r.rows[3].error, "worker process died (OCCT crash)");
        EXPECT_EQ(r.rows[4].error, "bad number");
        EXPECT_FALSE(r.rows[3].reg_err.has_value());
        ASSERT_TRUE(r.rows[0].reg_err);
        EXPECT_TRUE(std::isinf(*r.rows[0].reg_err));  // infinity survives the way
        EXPECT_EQ(s.logged, (std::vector<QString>{"m0", "m2", "m5"}));  // never a culprit
        EXPECT_EQ(r.info["schema"], "IFC4");  // the latest plan
    }
}

TEST(IfcSupervise, FailuresOutsideAMark) {
    struct Case {
        const char* what;
        std::function<Script(int, int)> script;
        const char* error;  // empty: the call succeeds
    };
    const Case cases[] = {
        {"unreadable twice",
         [](int, int pass) {
             return Script{{fatal(pass ? "second" : "first")}, End::Die};
         },
         "worker for m.ifc failed before converting a group: second"},
        {"dies silently twice",
         [](int, int) {
             return Script{{}, End::Die};
         },
         "worker for m.ifc failed before converting a group: crash"},
        {"hangs before its plan twice",
         [](int, int) {
             return Script{{}, End::Hang};
         },
         "worker for m.ifc failed before converting a group: crash"},
        {"once, then fine",
         [](int, int pass) {
             return pass == 0 ? Script{{}, End::Die} : Script{{plan_msg(1), start_msg(0), row_msg(0), done()}, End::Die};
         },
         ""},
        {"between marks, a row resets the count",
         [](int start, int) {
             if (start < 3) return Script{{plan_msg(4), start_msg(start), row_msg(start)}, End::Die};
             return Script{{plan_msg(4), start_msg(3), row_msg(3), done()}, End::Die};
         },
         ""},
        {"outside, culprit, outside",
         [](int, int pass) {
             if (pass == 1) return Script{{plan_msg(3), start_msg(0)}, End::Die};
             return Script{{plan_msg(3)}, End::Die};
         },
         "worker for m.ifc failed before converting a group: crash"},
    };
    for (const Case& c : cases) {
        Supervised s;
        s.script = c.script;
        if (*c.error) {
            try {
                s();
                ADD_FAILURE() << c.what << ": no failure";
            } catch (const base::Error& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), c.error) << c.what;
                EXPECT_EQ(e.type_name(), "RuntimeError") << c.what;
            }
        } else {
            EXPECT_NO_THROW(s()) << c.what;
        }
    }
}

// A mark split by geometry: each sub-group has its own time limit. The
// second of M0's three sub-groups hangs: it alone gets the ERROR row, the
// first keeps its row, and a new worker goes on with the third.
TEST(IfcSupervise, EachSubGroupHasItsOwnTimeLimit) {
    auto variant = [](int i, int k, const char* name, int qty) {
        ShardEvent e;
        e.kind = ShardEvent::Kind::Variant;
        e.i = i;
        e.k = k;
        e.n_variants = i == 0 ? 3 : 1;
        e.variant = {QString("M%1").arg(i), qty, QString::fromLatin1(name)};
        return event_message(e);
    };
    auto vrow = [](int i, int k, const char* name) {
        ShardEvent e;
        e.kind = ShardEvent::Kind::Rows;
        e.i = i;
        e.k = k;
        Row r;
        r.name = QString::fromLatin1(name);
        r.status = "OK";
        e.rows = {r};
        return event_message(e);
    };
    auto end = [](int i) {
        ShardEvent e;
        e.kind = ShardEvent::Kind::End;
        e.i = i;
        return event_message(e);
    };
    std::vector<std::pair<int, int>> starts;
    const ShardResult r = run_supervised(
        "dir/m.ifc", 0.05,
        [&](int start, int from) {
            starts.emplace_back(start, from);
            if (start == 0 && from == 0)
                return std::make_unique<FakeWorker>(Script{
                    {plan_msg(2), start_msg(0), variant(0, 0, "m0", 3), vrow(0, 0, "m0"), variant(0, 1, "m0_v2", 1)},
                    End::Hang});
            return std::make_unique<FakeWorker>(Script{{plan_msg(2), start_msg(0), variant(0, 2, "m0_v3", 2),
                                                        vrow(0, 2, "m0_v3"), end(0), start_msg(1), variant(1, 0, "m1", 2),
                                                        vrow(1, 0, "m1"), end(1), done()},
                                                       End::Die});
        },
        {}, FAST);
    EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
    EXPECT_EQ(supervise_names(r), (QStringList{"m0", "m0_v2", "m0_v3", "m1"}));
    EXPECT_EQ(r.rows[1].status, "ERROR");
    EXPECT_EQ(r.rows[1].error, "timeout after 0.05 s");
    EXPECT_EQ(r.rows[1].mark, "M0");
    EXPECT_EQ(r.rows[1].qty, 1);
    EXPECT_EQ(r.rows[2].status, "OK");
}

TEST(IfcSupervise, FatalTextsAreCut) {
    EXPECT_EQ(fatal_text(QString(300, u'x')), QString(200, u'x'));
    EXPECT_EQ(fatal_text("short"), "short");
}

}  // namespace

}  // namespace supervise_test
