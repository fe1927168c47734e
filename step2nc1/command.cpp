/*
 * Turns a command line into one run and its exit status. parse walks the arguments once and hands
 * each option's text to apply, which checks it and stores it in Args; a bad argument becomes a
 * Usage exception, which main prints below the usage text and answers with 2. main then takes one
 * of three routes: a worker converting a single input, a comparison with NC files, or a batch
 * conversion. The last two first claim the output folder through take and hold it until main
 * returns; the worker route goes ahead without claiming it.
 */
#include "step2nc1/command.hpp"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/run.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/driver/driver_detail.hpp"

namespace step2nc1 {

namespace py = base::py;

namespace {

const char* const kDescription = "STEP -> DSTV NC1 (plates, I U L M RO profiles)";

// The parsed command line, its defaults being the values used when an option is absent. An option
// given twice keeps its last value, except the comparison paths, which add up.
struct Args {
    QStringList inputs;
    // Optional so that parse can tell a folder not given from one given; once parse returns
    // without help set, it holds a value.
    std::optional<QString> outdir;
    bool no_check = false;
    bool isolate = false;
    int timeout = 300;
    int jobs = 1;
    double snap_angles = 0.0;
    QStringList compare_nc;
    bool no_locate = false;
    std::optional<QString> worker;
    size_t from = 0;  // a worker's first solid
    bool help = false;
};

// Raised for a command line that cannot be run. The text goes to UTF-8 here and main reads it back
// with fromStdString, so an argument with letters outside ASCII is still shown as typed.
struct Usage : std::runtime_error {
    explicit Usage(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// Printed both by help_text and before every usage error. Both read it as Latin-1, so a character
// written here as several UTF-8 bytes would come out garbled; keep it to ASCII.
const char* const kUsage =
    "usage: step2nc1 [-h] -o OUTDIR [--no-check] [--isolate] [--timeout TIMEOUT] [--jobs JOBS]\n"
    "                [--snap-angles DEG] [--porovnaj-nc NC] [--no-locate]\n"
    "                inputs [inputs ...]";

QString help_text() {
    return QString::fromLatin1(kUsage) + QStringLiteral("\n\n") + QString::fromLatin1(kDescription) +
           QStringLiteral(
               "\n\npositional arguments:\n"
               "  inputs                STEP files and/or folders (searched recursively for *.stp / *.step)\n"
               "\noptions:\n"
               "  -h, --help            show this help message and exit\n"
               "  -o OUTDIR, --outdir OUTDIR\n"
               "  --no-check            skip the rebuild/compare self-check\n"
               "  --isolate             one subprocess per file (crash / hang safe)\n"
               "  --timeout TIMEOUT     seconds for reading a file and then for each solid (with --isolate)\n"
               "  --jobs JOBS           parallel workers (needs --isolate)\n"
               "  --snap-angles DEG     snap header angles to 0/15/22.5/30/45/60/67.5/75/90 when within DEG\n"
               "                        (default: exact)\n"
               "  --porovnaj-nc NC, --compare-nc NC\n"
               "                        customer / detailer NC file or folder (*.nc1, *.nc, *.nc2, *.dstv) for the\n"
               "                        same parts: compare it with the 3D model and write a Slovak + English\n"
               "                        report per part into <outdir>/nc_porovnanie/ (may be repeated)\n"
               "  --no-locate           with --porovnaj-nc: skip the 3D localisation of the differences");
}

// What an option means, apart from how it is spelt: both spellings of the comparison option lead
// to Compare.
enum class Opt { Help, Outdir, NoCheck, Isolate, Timeout, Jobs, Snap, Compare, NoLocate, Worker, From };

struct LongOpt {
    const char* name;
    Opt opt;
    // Whether the option needs a value; parse refuses "=text" after one that does not.
    bool value;
};
// The long names parse matches, in full or by any beginning that fits just one entry: "--out" is
// --outdir, while "--no" fits both --no-check and --no-locate and is refused. A new entry can
// therefore make a shortening ambiguous that worked before.
constexpr LongOpt kLong[] = {
    {"--help", Opt::Help, false},       {"--outdir", Opt::Outdir, true},   {"--no-check", Opt::NoCheck, false},
    {"--isolate", Opt::Isolate, false}, {"--timeout", Opt::Timeout, true}, {"--jobs", Opt::Jobs, true},
    {"--snap-angles", Opt::Snap, true}, {"--porovnaj-nc", Opt::Compare, true},
    {"--compare-nc", Opt::Compare, true}, {"--no-locate", Opt::NoLocate, false}, {"--worker", Opt::Worker, true},
    {"--from", Opt::From, true},
};

// The option's name in messages about its value. Flags fall to the empty default, as such messages
// concern only options that take a value; a new one of those needs its case here.
QString display(Opt o) {
    switch (o) {
    case Opt::Outdir: return QStringLiteral("-o/--outdir");
    case Opt::Timeout: return QStringLiteral("--timeout");
    case Opt::Jobs: return QStringLiteral("--jobs");
    case Opt::Snap: return QStringLiteral("--snap-angles");
    case Opt::Compare: return QStringLiteral("--porovnaj-nc/--compare-nc");
    case Opt::Worker: return QStringLiteral("--worker");
    case Opt::From: return QStringLiteral("--from");
    default: return {};
    }
}

// Tells a number such as "-5" or "-.5" from an option, so that it can stand as an input or as an
// option's value. "-" alone and "-5x" are not numbers.
bool negative_number(const QString& s) {
    return s.size() > 1 && s[0] == u'-' && (s[1].isDigit() || s[1] == u'.') && py::parse_float(s).has_value();
}

void apply(Args& a, Opt o, const QString& v) {
    switch (o) {
    case Opt::Help: a.help = true; return;
    case Opt::Outdir: a.outdir = v; return;
    case Opt::NoCheck: a.no_check = true; return;
    case Opt::Isolate: a.isolate = true; return;
    case Opt::NoLocate: a.no_locate = true; return;
    case Opt::Worker: a.worker = v; return;
    case Opt::From: {
        const auto n = py::parse_int(v.toStdString());
        // The range is checked before the cast, as a negative number would turn into a huge
        // size_t.
        if (!n || *n < 0 || *n > 1000000000)
            throw Usage(QStringLiteral("argument --from: invalid int value: %1").arg(py::repr(v)));
        a.from = static_cast<size_t>(*n);
        return;
    }
    case Opt::Compare: a.compare_nc << v; return;
    case Opt::Timeout:
    case Opt::Jobs: {
        const auto n = py::parse_int(v.toStdString());
        // The bounds keep the later cast to int within 32 bits.
        if (!n || *n > 1000000000 || *n < -1000000000)
            throw Usage(QStringLiteral("argument %1: invalid int value: %2").arg(display(o), py::repr(v)));
        // A worker limit below one second would kill every worker at once.
        if (o == Opt::Timeout && *n < 1)
            throw Usage(QStringLiteral("argument --timeout: must be at least 1 second: %1").arg(py::repr(v)));
        // No run has fewer than one worker.
        if (o == Opt::Jobs && *n < 1)
            throw Usage(QStringLiteral("argument --jobs: must be at least 1: %1").arg(py::repr(v)));
        (o == Opt::Timeout ? a.timeout : a.jobs) = static_cast<int>(*n);
        return;
    }
    case Opt::Snap: {
        const auto x = py::parse_float(v.toStdString());
        if (!x) throw Usage(QStringLiteral("argument --snap-angles: invalid float value: %1").arg(py::repr(v)));
        // Infinity and NaN stop here, so the conversion gets a finite angle tolerance.
        if (!std::isfinite(*x))
            throw Usage(QStringLiteral("argument --snap-angles: not a finite number: %1").arg(py::repr(v)));
        a.snap_angles = *x;
        return;
    }
    }
}

// Reads from left to right and throws Usage at the first argument that does not fit. Whether
// inputs and an output folder were given is tested only after the loop, since they may stand
// anywhere among the options.
Args parse(const QStringList& argv) {
    Args a;
    bool only_positional = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString& s = argv[i];
        // After "--" everything is an input, even a name beginning with a dash. A lone "-" and a
        // negative number are inputs too.
        if (only_positional || s == QLatin1String("-") || !s.startsWith(u'-') || negative_number(s)) {
            a.inputs << s;
            continue;
        }
        if (s == QLatin1String("--")) {
            only_positional = true;
            continue;
        }
        // Engaged when the value came in the same argument, even if it is empty: "--jobs=" has an
        // empty value and does not take the next argument.
        std::optional<QString> joined;
        Opt opt{};
        bool takes = false;
        if (s.startsWith(QLatin1String("--"))) {
            QString name = s;
            const qsizetype eq = s.indexOf(u'=');
            // Splits at the first "=" only, so "--outdir=a=b" gives the value "a=b".
            if (eq > 0) {
                name = s.left(eq);
                joined = s.mid(eq + 1);
            }
            const LongOpt* exact = nullptr;
            std::vector<const LongOpt*> hits;
            for (const LongOpt& l : kLong) {
                if (name == QLatin1String(l.name)) exact = &l;
                if (QLatin1String(l.name).startsWith(name)) hits.push_back(&l);
            }
            const LongOpt* l = exact;
            if (!l) {
                if (hits.empty()) throw Usage(QStringLiteral("unrecognized arguments: ") + s);
                if (hits.size() > 1) {
                    QStringList names;
                    for (const LongOpt* h : hits) names << QString::fromLatin1(h->name);
                    throw Usage(QStringLiteral("ambiguous option: %1 could match %2")
                                    .arg(name, names.join(QStringLiteral(", "))));
                }
                l = hits.front();
            }
            opt = l->opt;
            takes = l->value;
            if (!takes && joined)
                throw Usage(QStringLiteral("argument %1: ignored explicit argument %2").arg(QString::fromLatin1(l->name), py::repr(*joined)));
        } else if (s.startsWith(QLatin1String("-o"))) {
            opt = Opt::Outdir;
            takes = true;
            // "-oout" and "-o=out" both give "out"; a bare "-o" leaves joined unset and takes the
            // next argument.
            if (s.size() > 2) joined = s.mid(2).startsWith(u'=') ? s.mid(3) : s.mid(2);
        } else if (s == QLatin1String("-h")) {
            opt = Opt::Help;
        } else {
            throw Usage(QStringLiteral("unrecognized arguments: ") + s);
        }
        if (opt == Opt::Help) {
            a.help = true;
            // Returns at once, so help works without inputs or an output folder, and nothing after
            // it is read.
            return a;
        }
        if (!takes) {
            apply(a, opt, {});
            continue;
        }
        QString value;
        if (joined) {
            value = *joined;
        } else {
            // Something that looks like an option is not taken as a value: "--outdir --jobs 2" is
            // an error. A value beginning with a dash can still be given joined, as "--outdir=-x".
            if (i + 1 >= argv.size() || (argv[i + 1].startsWith(u'-') && !negative_number(argv[i + 1]) &&
                                         argv[i + 1] != QLatin1String("-")))
                throw Usage(QStringLiteral("argument %1: expected one argument").arg(display(opt)));
            // Moves the loop past the value, which would otherwise be read again as an input.
            value = argv[++i];
        }
        apply(a, opt, value);
    }
    QStringList missing;
    if (a.inputs.isEmpty()) missing << QStringLiteral("inputs");
    if (!a.outdir) missing << QStringLiteral("-o/--outdir");
    if (!missing.isEmpty())
        throw Usage(QStringLiteral("the following arguments are required: ") + missing.join(QStringLiteral(", ")));
    return a;
}

}  // namespace

// Returns 2 for a usage error, a folder in use or inputs without STEP files, and 1 for a run that
// failed; otherwise the status follows from the results.
int main(const QStringList& argv, const Io& io) {
    const driver::Log out = io.out ? io.out : driver::Log([](const QString& l) { driver::write_line(stdout, l); });
    const driver::Log err = io.err ? io.err : driver::Log([](const QString& l) { driver::write_line(stderr, l); });
    Args a;
    try {
        a = parse(argv);
    } catch (const Usage& u) {
        err(QString::fromLatin1(kUsage));
        err(QStringLiteral("step2nc1: error: ") + QString::fromStdString(u.what()));
        return 2;
    }
    if (a.help) {
        out(help_text());
        return 0;
    }
    driver::_quiet_occt();
    const QString& outdir = *a.outdir;
    // A worker converts only the first input, starting at solid a.from, and writes its results as
    // JSON to the path given with --worker.
    if (a.worker && !a.worker->isEmpty()) {
        try {
            std::vector<driver::Result> rs;
            driver::write_worker_progress(*a.worker, [&](const driver::FileProgress& p) {
                rs = driver::convert_file(a.inputs.front(), outdir, !a.no_check, a.snap_angles, nullptr, io.convert, &p,
                                          a.from);
            });
            // Reached only when the conversion has returned; if it throws, no results are written
            // here and the exit status is 1.
            base::atomic_write(*a.worker, QByteArray::fromStdString(driver::results_json(rs)));
        } catch (const std::exception& e) {
            err(QStringLiteral("step2nc1: worker: ") + base::reason_of(e));
            return 1;
        }
        return 0;
    }
    // The output folder is this run's until it ends: a second run into it
    // is refused at once, naming this one's process.
    // A folder that cannot be the one asked for is refused the same way.
    std::optional<base::OutputFolder> taken;
    // Gives 0 once the folder is held, else the exit status to return. The claim lives in taken,
    // outside the lambda, and so lasts until main returns.
    const auto take = [&]() -> int {
        try {
            taken.emplace(outdir, QStringLiteral("step2nc1"));
            return 0;
        } catch (const base::FolderInUse& e) {
            err(QStringLiteral("step2nc1: error: ") + e.reason());
            return 2;
        } catch (const base::FolderNameNotUtf8& e) {
            err(QStringLiteral("step2nc1: error: ") + e.reason());
            return 1;
        }
    };
    // A comparison returns from this block whatever happens. The isolate, timeout and jobs
    // settings are not passed on to it.
    if (!a.compare_nc.isEmpty()) {
        if (const int rc = take()) return rc;
        nccheck::RunOptions ro;
        ro.check = !a.no_check;
        ro.snap_angles = a.snap_angles;
        ro.localise = !a.no_locate;
        ro.log = out;
        ro.convert = io.convert;
        try {
            const std::vector<nccheck::PartReport> reps = nccheck::run(a.inputs, a.compare_nc, outdir, ro);
            QStringList statuses;
            for (const nccheck::PartReport& r : reps) statuses << r.status;
            return driver::compare_exit_status(statuses);
        } catch (const nccheck::CheckRefused& e) {
            err(e.reason());
            return 1;
        } catch (...) {
            const driver::Failure f = driver::failure_in_flight();
            err(QStringLiteral("step2nc1: error: ") + f.message);
            return 1;
        }
    }
    // Inputs that name no STEP file at all are no run that wrote everything.
    if (driver::expand(a.inputs).isEmpty()) {
        err(QStringLiteral("step2nc1: error: no STEP file found (*.stp, *.step) in: ") +
            a.inputs.join(QStringLiteral(", ")));
        return 2;
    }
    driver::ManyOptions o;
    o.check = !a.no_check;
    o.isolate = a.isolate;
    o.timeout = a.timeout;
    o.jobs = a.jobs;
    o.snap_angles = a.snap_angles;
    o.log = out;
    o.program = io.program;
    o.convert = io.convert;
    if (const int rc = take()) return rc;
    std::vector<driver::Result> results;
    try {
        results = driver::convert_many(a.inputs, outdir, o);
    } catch (const driver::Interrupted&) {
        // A stopped run is not reported as a failure: it names the report of the files already
        // done and returns the status for stopping. This handler must come before the general one,
        // which would otherwise catch it.
        err(QStringLiteral("step2nc1: ") + base::stop_words() + QStringLiteral("; report of the files done: ") +
            driver::join_path(outdir, QStringLiteral("report.csv")));
        return base::stop_exit_status();
    } catch (...) {
        const driver::Failure f = driver::failure_in_flight();
        err(QStringLiteral("step2nc1: error: ") + f.message);
        return 1;
    }
    const driver::Tally t = driver::tally(results);
    out(QString());
    out(driver::summary_line(t, outdir));
    return driver::batch_exit_status(t);
}

}  // namespace step2nc1
