#pragma once
// The internal helpers of ifc2nc1/run/ behind run.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/run/run.hpp"

namespace ifc2nc1::run {

// The rotation nearest to R (polar decomposition; a mirror becomes the
// proper rotation that flips the axis of the smallest singular value).
Eigen::Matrix3d _ortho(const Eigen::Matrix3d& R);

// Removes every printer of the geometry kernel's default messenger.
void _quiet();

// The body of a worker process: every event of the shard run from `start`
// on, then ["done"]; any failure becomes ["fatal", "{type}: {message[:200]}"].
// Each message travels as {"ev": text} with the event written by base::dumps
// with allow_nan, so non-finite numbers arrive intact. `args` holds path,
// outdir, shard, nshards, start and opts (opts_to_json).
int _worker_main(const base::Json& args, base::child::Channel& channel, const driver::ShardSteps& steps);

// The report of a file that could not be converted (one ERROR row naming
// the cause, in place of an earlier run's), and its summary head logged.
void _write_failed_file(const QString& path, const QString& outdir, const QString& cause,
                        const std::function<void(const QString&)>& log, double secs);

// The notes of a file's account, for its first row: what the reading's
// account named (info "account_notes"), and the fasteners read that no row's
// part was held against (info "bolt_ids" against the rows' fasteners; not
// for a run of some marks, nor without bolts).
QStringList _account_of_the_run(const driver::ShardResult& res, const driver::Opts& opts);

}  // namespace ifc2nc1::run
