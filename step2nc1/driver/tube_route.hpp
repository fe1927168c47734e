#pragma once
// The round tube and bar route of the STEP converter's per-solid driver:
// frame, radial holes, end planes or the unrolled shell, header, text,
// self-check, file.

#include <chrono>
#include <functional>

#include <QString>

#include "step2nc1/tube/tube.hpp"

namespace step2nc1::read {
struct PartRec;
}  // namespace step2nc1::read
namespace step2nc1::profile {
struct Found;
}  // namespace step2nc1::profile

namespace step2nc1::driver {

// The comparison and the boundary distance of the round-trip check as the
// bar check calls them (the program's own by default; tests put stand-ins
// here). Emptied, a bar to be checked fails with "ImportError: the
// round-trip self-check is not available in this build".
tube::CompareFn& compare_service();
tube::SurfaceDevFn& surface_dev_service();

// ---------------------------------------------------------------------------
// The route

struct Result;
using FinishFn = std::function<Result&(Result& res, const QString& text, const QString& mark, const QString& outdir,
                                       bool ok, std::chrono::steady_clock::time_point t0)>;
using SnapFn = std::function<double(double a, double tol)>;

// A solid recognised as a round tube (RO) or bar (RU) to its NC1 file: the
// NC frame from the radial holes, the end planes or (for a tube whose ends
// or cut-outs are not plain) the unrolled shell on face v, the header and
// hole rows, the text, the self-check (the program's check for a tube, the
// rebuilt bar for a bar), then finish (which writes the file and sets the
// status). Refuses with Reject: "tube ends are not planar" (a bar), "tube
// end / cut-outs need the unrolled shell and it could not be read: …".
// Other failures pass through.
Result convert_tube(read::PartRec& rec, profile::Found& found, Result& res, const QString& mark, int qty,
                    const QString& src, const QString& outdir, bool check, double snap_angles,
                    std::chrono::steady_clock::time_point t0, const FinishFn& finish, const SnapFn& snap);

}  // namespace step2nc1::driver
