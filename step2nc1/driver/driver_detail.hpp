#pragma once
// The internal helpers of step2nc1/driver/ behind driver.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/driver/driver.hpp"

namespace step2nc1::driver {

// Seconds since t0 on the steady clock.
double _seconds_since(Clock::time_point t0);

// The first of 0, 15, 22.5, 30, 45, 60, 67.5, 75, 90 (each +, then -)
// within tol of a; a itself when none is.
double _snap_angle(double a, double tol);

// Writes text (Latin-1, line ends as they stand) as <mark>.nc1 into outdir
// when ok, else into outdir/suspect, sets nc1, then complete, status and
// time_s; a record already in ERROR keeps it.
Result& _finish(Result& res, const QString& text, const QString& mark, const QString& outdir, bool ok,
                Clock::time_point t0);

// The part as extracted; "relief" when corner reliefs were replaced; when
// it has a bevel above 0.005°, "nobevel" and ("relief+nobevel").
std::vector<Variant> _variants(const walls::PartData& pd);

// One check of one text; measures copied into res. Its fit is the
// comparison's own, widened by 0.45 × the toe radius a square-toed source
// leaves out and by `gap`, how far the source's faceted roots lie from
// their arcs.
// Takes a check's verdict into the result row: volumes, percentages (absent
// when nothing was rebuilt), warnings, and an error as status ERROR. Gives
// whether the part passed.
bool _take_check(Result& res, const Checked& cr);
std::pair<bool, Checked> _checked(Result& res, const QString& text, const QString& mark, const TopoDS_Shape& S,
                                  const walls::PartData& pd, bool tapered, const Header* hd, double toe, double toe_r,
                                  const CheckFn& check, double gap = 0.0);

// Tries the variants in order until one passes (else keeps the best), the
// relief retry, and fills res from the winner.
VariantChoice _check_variants(Result& res, const Header& hd, const TopoDS_Shape& S, const walls::PartData& pd,
                              const QString& mark, bool tapered, double toe, double toe_r, const CheckFn& check,
                              double gap = 0.0);

// The NC1 header of a recognised, placed part (a plate: "PL{t}*{h}").
// The header fields every route fills alike: mark, order (the file's stem),
// drawing (its name), quantity, section name and code, length.
Header _header_of_source(const profile::Found& found, double L, const QString& mark, int qty, const QString& src);
Header _header(const profile::Found& found, const Canon& canon, double L, const QString& mark, int qty,
               const QString& src);

// Removes every printer from the kernel's default messenger, once per
// process; failures are ignored.
void _quiet_occt();

// The converter-wide lock of the collection step.
std::mutex& _LOCK();

WorkerRun _run_worker(const QString& path, const QString& outdir, int timeout, bool check, double snap, int idx,
                      const QString& program = {});
// Moves a worker's NC1 files into the output folder under names unique in
// the run (compared without letter case) and removes its work folder. With
// the run's marks given, each record first takes the mark the run gives it,
// as a conversion in this process would (the first free one, in the order
// the records are collected), in its file as well.
std::vector<Result> _collect_run(WorkerRun run, const QString& outdir, Taken& taken, MarkSet* used = nullptr);
// Both in one.
std::vector<Result> _isolated(const QString& path, const QString& outdir, int timeout, bool check, double snap,
                              Taken& taken, int idx, const QString& program = {}, MarkSet* used = nullptr);

void _log(const Log& log, int i, int n, const std::vector<Result>& rs);

// For tests: clears the flag.
void _reset_interrupt();

}  // namespace step2nc1::driver
