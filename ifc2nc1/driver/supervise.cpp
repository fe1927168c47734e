// The supervisor of one shard's worker processes: culprit rows for marks that
// hang, crash or fail, restarts after them, and the limit on failures
// outside any mark.

#include <chrono>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/run.hpp"
#include "base/text.hpp"
#include "ifc2nc1/driver/driver.hpp"

namespace ifc2nc1::driver {

namespace {
double now_s() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
QString last_component(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut >= 0 ? path.mid(cut + 1) : path;
}
}  // namespace

base::Json event_message(const ShardEvent& e) {
    base::Json m = base::Json::array();
    switch (e.kind) {
        case ShardEvent::Kind::Plan: {
            m.push_back("plan");
            base::Json entries = base::Json::array();
            for (const PlanEntry& p : e.entries)
                entries.push_back(base::Json::array({p.mark.toStdString(), p.qty, p.name.toStdString()}));
            m.push_back(entries);
            m.push_back(e.info);
            break;
        }
        case ShardEvent::Kind::Start:
            m.push_back("start");
            m.push_back(e.i);
            break;
        case ShardEvent::Kind::Variant:
            m.push_back("variant");
            m.push_back(e.i);
            m.push_back(e.k);
            m.push_back(e.variant.mark.toStdString());
            m.push_back(e.variant.qty);
            m.push_back(e.variant.name.toStdString());
            m.push_back(e.n_variants);
            break;
        case ShardEvent::Kind::Rows:
        case ShardEvent::Kind::End: {
            const bool part = e.kind == ShardEvent::Kind::Rows && e.k >= 0;
            m.push_back(part ? "vrow" : "row");
            m.push_back(e.i);
            if (part) m.push_back(e.k);
            base::Json rows = base::Json::array();
            for (const Row& r : e.rows) rows.push_back(row_to_json(r));
            m.push_back(rows);
            break;
        }
    }
    return m;
}

QString fatal_text(const QString& cause) { return base::py::cp_slice(cause, std::nullopt, 200); }

ShardResult run_supervised(const QString& path, double timeout, const WorkerStart& start_worker,
                           const std::function<void(const Row&)>& log, const SuperviseTimes& times) {
    ShardResult out;
    std::optional<std::vector<PlanEntry>> plan;
    int start = 0;
    int start_variant = 0;
    int tries = 0;
    for (;;) {
        std::unique_ptr<Worker> p = start_worker(start, start_variant);
        std::optional<int> cur;
        std::optional<std::pair<int, PlanEntry>> cur_variant;  // the sub-group in conversion
        int n_variants = 1;                                     // of the mark in conversion
        double t_cur = now_s();
        bool finished = false;
        bool idle_kill = false;
        QString fatal;
        for (;;) {
            // A stop asked of the run ends the worker at once: the rows of
            // the marks done are the shard's.
            if (base::stop_requested()) {
                p->kill();
                p->wait_end(times.join);
                return out;
            }
            const std::optional<base::Json> msg = p->next(times.poll);
            if (!msg) {
                if (!p->alive()) break;
                if (now_s() - t_cur > timeout) {
                    // A mark that runs too long, or a worker silent outside
                    // any mark (reading, planning, between marks).
                    idle_kill = !cur;
                    p->kill();
                    break;
                }
                continue;
            }
            if (!msg->is_array() || msg->empty() || !(*msg)[0].is_string()) continue;
            const std::string tag = (*msg)[0].get<std::string>();
            if (tag == "plan" && msg->size() >= 3) {
                std::vector<PlanEntry> entries;
                for (const auto& e : (*msg)[1])
                    entries.push_back({QString::fromStdString(e.at(0).get<std::string>()), e.at(1).get<int>(),
                                       QString::fromStdString(e.at(2).get<std::string>())});
                plan = std::move(entries);
                out.info = (*msg)[2];
                t_cur = now_s();
            } else if (tag == "start" && msg->size() >= 2) {
                cur = (*msg)[1].get<int>();
                cur_variant.reset();
                t_cur = now_s();
            } else if (tag == "variant" && msg->size() >= 6) {
                cur = (*msg)[1].get<int>();
                cur_variant = {(*msg)[2].get<int>(),
                               PlanEntry{QString::fromStdString((*msg)[3].get<std::string>()), (*msg)[4].get<int>(),
                                         QString::fromStdString((*msg)[5].get<std::string>())}};
                n_variants = msg->size() >= 7 ? (*msg)[6].get<int>() : cur_variant->first + 2;
                t_cur = now_s();
            } else if (tag == "vrow" && msg->size() >= 4) {
                const size_t first = out.rows.size();
                for (const auto& r : (*msg)[3]) out.rows.push_back(row_from_json(r));
                // A worker started again goes on with the next sub-group.
                start = (*msg)[1].get<int>();
                start_variant = (*msg)[2].get<int>() + 1;
                cur_variant.reset();
                tries = 0;
                t_cur = now_s();
                if (log)
                    for (size_t k = first; k < out.rows.size(); ++k) log(out.rows[k]);
            } else if (tag == "row" && msg->size() >= 3) {
                const size_t first = out.rows.size();
                for (const auto& r : (*msg)[2]) out.rows.push_back(row_from_json(r));
                start = (*msg)[1].get<int>() + 1;
                start_variant = 0;
                cur.reset();
                cur_variant.reset();
                tries = 0;
                t_cur = now_s();
                if (log)
                    for (size_t k = first; k < out.rows.size(); ++k) log(out.rows[k]);
            } else if (tag == "done") {
                finished = true;
                break;
            } else if (tag == "fatal" && msg->size() >= 2) {
                fatal = QString::fromStdString((*msg)[1].get<std::string>());
                break;
            }
        }
        // The mark's clock stops when the reading does: the time the worker
        // then gets to end is not the mark's (a worker that died within the
        // limit and is slow to be reaped is still a crash, not a timeout).
        const double elapsed = now_s() - t_cur;
        if (!p->wait_end(times.join)) p->kill();
        if (finished) return out;
        const bool in_group = plan && cur && *cur >= 0 && *cur < static_cast<int>(plan->size());
        if (!in_group || idle_kill) {
            if (++tries >= 2)
                throw base::Error(QStringLiteral("worker for %1 failed before converting a group: %2")
                                      .arg(last_component(path), fatal.isEmpty() ? QStringLiteral("crash") : fatal),
                                  "RuntimeError");
            continue;
        }
        QString why = fatal;
        if (why.isEmpty())
            why = elapsed > timeout
                      ? QStringLiteral("timeout after %1 s").arg(base::py::qfmt_g(timeout, 12))
                      : QStringLiteral("worker process died (OCCT crash)");
        // The culprit: the sub-group in conversion, else the whole mark.
        const PlanEntry& e = cur_variant ? cur_variant->second : (*plan)[static_cast<size_t>(*cur)];
        Row bad;
        bad.file = path;
        bad.mark = e.mark;
        bad.qty = e.qty;
        bad.name = e.name;
        bad.status = "ERROR";
        bad.error = why;
        bad.time_s = elapsed;
        out.rows.push_back(bad);
        if (cur_variant && cur_variant->first + 1 < n_variants) {
            start = *cur;
            start_variant = cur_variant->first + 1;
        } else {
            start = *cur + 1;
            start_variant = 0;
        }
    }
}

}  // namespace ifc2nc1::driver
