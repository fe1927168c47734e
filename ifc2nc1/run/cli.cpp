// The command line "ifc2nc1": options in the manner of Python's argparse
// (unambiguous prefixes of long options, "--opt=value"), the input walk and
// the per-file output folders.

#include <algorithm>
#include <iostream>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/fsname.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/run.hpp"
#include "base/walk.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/run/run.hpp"

namespace ifc2nc1::run {

using namespace ifc2nc1::driver;

namespace py = base::py;

namespace {

const char* DESCRIPTION = "IFC -> DSTV NC1 (+ exact STEP, assembly STEP in world coordinates)";
// Written by hand and not built from OPTIONS, so a new option has to be entered here, in HELP and
// in OPTIONS. main decodes these texts as Latin-1, and a character beyond that set would come out
// garbled.
const char* USAGE =
    "usage: ifc2nc1 [-h] -o OUTDIR [--step] [--zostava] [--only MARK [MARK ...]] [--jobs JOBS] [--isolate]\n"
    "               [--timeout TIMEOUT] [--no-check] [--no-bolts] [--no-instance-check]\n"
    "               inputs [inputs ...]\n";
const char* HELP =
    "\n"
    "positional arguments:\n"
    "  inputs                IFC files and/or folders (searched recursively for *.ifc and *.ifczip)\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  -o OUTDIR, --outdir OUTDIR\n"
    "  --step                exact per-part STEP in the NC1 part frame (outdir/step)\n"
    "  --zostava             one assembly STEP, every instance in IFC world coordinates\n"
    "  --only MARK [MARK ...]\n"
    "                        convert only these marks\n"
    "  --jobs JOBS           worker processes per IFC (marks are sharded; implies --isolate)\n"
    "  --isolate             run in a worker process that is killed after --timeout seconds per mark\n"
    "  --timeout TIMEOUT     seconds per mark with --isolate / --jobs\n"
    "  --no-check            skip the step2nc1 rebuild check\n"
    "  --no-bolts            do not cut bolt holes from fastener axes (IfcFastener, IfcMechanicalFastener)\n"
    "  --no-instance-check   do not compare the instances of a mark\n";

// Thrown by parse and its helpers to end the parsing at the first problem. It does not derive from
// std::exception, so a handler for that type would not see it.
struct Usage {
    QString message;  // empty: --help
};

enum class Kind { Flag, One, Many };
struct Option {
    const char* long_name;
    const char* short_name;  // or nullptr
    const char* dest;
    Kind kind;
};
// dest is the name that parse compares to store the result. An entry without a matching branch
// there would be accepted and have no effect, so table and branches must change together.
const Option OPTIONS[] = {
    {"--outdir", "-o", "outdir", Kind::One},     {"--step", nullptr, "step", Kind::Flag},
    {"--zostava", nullptr, "zostava", Kind::Flag}, {"--only", nullptr, "only", Kind::Many},
    {"--jobs", nullptr, "jobs", Kind::One},       {"--isolate", nullptr, "isolate", Kind::Flag},
    {"--timeout", nullptr, "timeout", Kind::One}, {"--no-check", nullptr, "no_check", Kind::Flag},
    {"--no-bolts", nullptr, "no_bolts", Kind::Flag}, {"--no-instance-check", nullptr, "no_instance_check", Kind::Flag},
    {"--help", "-h", "help", Kind::Flag},
};

QString display(const Option& o) {
    return o.short_name ? QString::fromLatin1(o.short_name) + u'/' + QString::fromLatin1(o.long_name)
                        : QString::fromLatin1(o.long_name);
}

// A word that argparse takes as an option rather than a value: it starts
// with "-" and is not a negative number.
bool option_like(const QString& a) {
    // A lone "-" counts as a plain word, and so does "-5": in "--jobs -5" the number is taken as
    // the value and refused by the range check. "--" does count as option-like, which is how parse
    // gets to see it.
    if (!a.startsWith(u'-') || a == u"-") return false;
    return !py::parse_float(a).has_value();
}

struct Parsed {
    QStringList inputs;
    QString outdir;
    bool have_outdir = false;
    bool step = false, zostava = false, isolate = false, no_check = false, no_bolts = false, no_instance_check = false;
    std::optional<QStringList> only;
    int jobs = 1;
    int timeout = 300;
};

int as_int(const Option& o, const QString& v) {
    const std::optional<long long> n = py::parse_int(v.toStdString());
    // The range is tested while the number is still a long long: 3000000000 parses, but would not
    // survive the cast to int below.
    if (!n || *n < INT_MIN || *n > INT_MAX)
        throw Usage{QStringLiteral("argument %1: invalid int value: %2").arg(display(o), py::repr(v))};
    return static_cast<int>(*n);
}

const Option& find_long(const QString& name) {
    // An exact name wins before prefixes are looked at; otherwise a name that is also the start of
    // a longer one could not be given at all.
    for (const Option& o : OPTIONS)
        if (name == QLatin1String(o.long_name)) return o;
    // A prefix must fit exactly one entry: --no-b finds --no-bolts, while --no fits three names
    // and is refused with the list of them. The pointers and the returned reference point into
    // OPTIONS, which lives as long as the program.
    std::vector<const Option*> hits;
    for (const Option& o : OPTIONS)
        if (QString::fromLatin1(o.long_name).startsWith(name)) hits.push_back(&o);
    if (hits.size() == 1) return *hits[0];
    if (hits.empty()) throw Usage{QStringLiteral("unrecognized arguments: ") + name};
    QStringList names;
    for (const Option* o : hits) names << QString::fromLatin1(o->long_name);
    throw Usage{QStringLiteral("ambiguous option: %1 could match %2").arg(name, names.join(QStringLiteral(", ")))};
}

// Goes through the words once from left to right; an option consumes its values by moving i
// forward. The first problem throws Usage, but the test for required arguments waits until the
// end, which lets --help work without them.
Parsed parse(const QStringList& argv) {
    Parsed p;
    bool only_options_done = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString a = argv[i];
        if (only_options_done || !option_like(a)) {
            p.inputs << a;
            continue;
        }
        if (a == u"--") {
            only_options_done = true;
            continue;
        }
        const Option* opt = nullptr;
        std::optional<QString> attached;
        if (a.startsWith(QLatin1String("--"))) {
            const qsizetype eq = a.indexOf(u'=');
            // "--jobs=4" splits into the name --jobs and the attached 4. Just the first "="
            // counts, so a folder name may hold others.
            opt = &find_long(eq < 0 ? a : a.left(eq));
            if (eq >= 0) attached = a.mid(eq + 1);
        } else {
            for (const Option& o : OPTIONS)
                if (o.short_name && a.startsWith(QLatin1String(o.short_name))) opt = &o;
            if (!opt) throw Usage{QStringLiteral("unrecognized arguments: ") + a};
            if (a.size() > 2) {
                if (opt->kind == Kind::Flag)
                    throw Usage{QStringLiteral("argument %1: ignored explicit argument %2")
                                    .arg(display(*opt), py::repr(a.mid(2)))};
                attached = a.mid(2);
                // -oOUT and -o=OUT both give OUT: one leading "=" is dropped.
                if (attached->startsWith(u'=')) attached = attached->mid(1);
            }
        }
        const QString dest = QString::fromLatin1(opt->dest);
        if (opt->kind == Kind::Flag) {
            if (attached)
                throw Usage{QStringLiteral("argument %1: ignored explicit argument %2").arg(display(*opt), py::repr(*attached))};
            // The empty message stands for help. It is thrown as soon as the word is met, so wrong
            // words after it are not looked at, while an error before it wins.
            if (dest == u"help") throw Usage{};
            if (dest == u"step") p.step = true;
            if (dest == u"zostava") p.zostava = true;
            if (dest == u"isolate") p.isolate = true;
            if (dest == u"no_check") p.no_check = true;
            if (dest == u"no_bolts") p.no_bolts = true;
            if (dest == u"no_instance_check") p.no_instance_check = true;
            continue;
        }
        QStringList values;
        if (attached) values << *attached;
        if (opt->kind == Kind::One && !attached) {
            if (i + 1 >= argv.size() || option_like(argv[i + 1]))
                throw Usage{QStringLiteral("argument %1: expected one argument").arg(display(*opt))};
            values << argv[++i];
        }
        // Takes the words up to the next option, file names too: in "--only A B model.ifc" the
        // file becomes a third mark and is no input. "--only A B -- model.ifc" ends the list
        // first, and --only=A takes just that one mark.
        if (opt->kind == Kind::Many && !attached) {
            while (i + 1 < argv.size() && !option_like(argv[i + 1]) && argv[i + 1] != u"--") values << argv[++i];
            if (values.isEmpty())
                throw Usage{QStringLiteral("argument %1: expected at least one argument").arg(display(*opt))};
        }
        if (dest == u"outdir") {
            p.outdir = values[0];
            p.have_outdir = true;
        } else if (dest == u"only") {
            p.only = values;
        } else if (dest == u"jobs" || dest == u"timeout") {
            // No run has fewer than one worker, and a limit below one second
            // would end every mark at once: neither is a count to take.
            const int n = as_int(*opt, values[0]);
            if (n < 1)
                throw Usage{QStringLiteral("argument %1: must be at least %2: %3")
                                .arg(display(*opt), dest == u"jobs" ? QStringLiteral("1") : QStringLiteral("1 second"),
                                     py::repr(values[0]))};
            (dest == u"jobs" ? p.jobs : p.timeout) = n;
        }
    }
    QStringList missing;
    if (p.inputs.isEmpty()) missing << QStringLiteral("inputs");
    if (!p.have_outdir) missing << QStringLiteral("-o/--outdir");
    if (!missing.isEmpty())
        throw Usage{QStringLiteral("the following arguments are required: ") + missing.join(QStringLiteral(", "))};
    return p;
}

void std_out(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::cout.write(b.constData(), b.size());
    std::cout << '\n' << std::flush;
}
void std_err(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::cerr.write(b.constData(), b.size());
    std::cerr << '\n' << std::flush;
}

QString joined(const QString& dir, const QString& name) {
    return dir.endsWith(u'/') || dir.endsWith(u'\\') ? dir + name : dir + u'/' + name;
}

std::vector<base::WalkEntry> walk_inputs(const QStringList& paths) {
    return base::walk(paths, base::ends_with_any({QStringLiteral(".ifc"), QStringLiteral(".ifczip")}));
}

}  // namespace

QStringList expand(const QStringList& paths) {
    QStringList out;
    for (const base::WalkEntry& e : walk_inputs(paths)) out << e.path;
    return out;
}

// Each run of other characters becomes a single "_", letters with accents included: the stem "Hala
// č. 3" gives "Hala_._3". Different files can end up with the same name, which main resolves.
QString folder_name(const QString& file) {
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_.-]+"));
    return QString(path_stem(file)).replace(other, QStringLiteral("_"));
}

// Returns 0 for help or a run without failures, 1 when something failed or a setting or folder
// name rules the run out, 2 for wrong arguments, no IFC file or a folder in use, and the stop
// status after a stop.
int main(const QStringList& argv, const std::function<void(const QString&)>& out_fn,
         const std::function<void(const QString&)>& err_fn, const ConvertSeams& seams) {
    const auto out = out_fn ? out_fn : std::function<void(const QString&)>(std_out);
    const auto err = err_fn ? err_fn : std::function<void(const QString&)>(std_err);
    Parsed p;
    try {
        p = parse(argv);
    } catch (const Usage& u) {
        if (u.message.isEmpty()) {
            out(QString::fromLatin1(USAGE) + u'\n' + QString::fromLatin1(DESCRIPTION) + u'\n' + QString::fromLatin1(HELP));
            return 0;
        }
        err(QString::fromLatin1(USAGE) + QStringLiteral("ifc2nc1: error: ") + u.message);
        return 2;
    }
    const std::vector<base::WalkEntry> found = walk_inputs(p.inputs);
    if (found.empty()) {
        out(QStringLiteral("no IFC file found"));
        return 2;
    }
    // A setting no model can be converted with refuses the run before the
    // output folder is made.
    if (const QString why = geom::min_overlap_problem(); !why.isEmpty()) {
        err(QStringLiteral("ifc2nc1: error: ") + why);
        return 1;
    }
    // The output folder is this run's until it ends: a second run into it
    // is refused at once, naming this one's process.
    std::optional<base::OutputFolder> held;
    // emplace runs inside the try to have its failures named, while held itself is declared
    // outside so that the claim lasts until main returns.
    try {
        held.emplace(p.outdir, QStringLiteral("ifc2nc1"));
    } catch (const base::FolderInUse& e) {
        err(QStringLiteral("ifc2nc1: error: ") + e.reason());
        return 2;
    } catch (const base::FolderNameNotUtf8& e) {
        err(QStringLiteral("ifc2nc1: error: ") + e.reason());
        return 1;
    }
    // One set of options serves every input; model and model_at alone change inside the loop. The
    // --no- switches are turned round here, since these options say what to do.
    ConvertOptions o;
    o.jobs = p.jobs;
    o.check = !p.no_check;
    o.bolts = !p.no_bolts;
    o.step = p.step;
    o.zostava = p.zostava;
    o.only = p.only;
    o.instance_check = !p.no_instance_check;
    o.isolate = p.isolate;
    o.timeout = p.timeout;
    o.log = out;
    // Every model of an archive that holds several is converted, each as an
    // input of its own.
    struct Input {
        QString file;
        QString model;             // its label in the archive, "" for the whole file
        std::optional<size_t> at;  // its place among the archive's models
    };
    std::vector<Input> inputs;
    int bad = 0;
    for (const base::WalkEntry& e : found) {
        const QString& f = e.path;
        // An input no reader opens (a name that is no UTF-8, a folder that
        // cannot be listed, a link that loops) is named with its cause.
        if (e.why.druh != base::Neotvorenie::Nic) {
            err(QStringLiteral("ifc2nc1: %1: %2").arg(base::fs_shown(f), base::cause_in_words(e.why)));
            // Counted but not queued: when this is the fate of every entry, the loop below has
            // nothing to do and the run still ends with 1.
            ++bad;
            continue;
        }
        const QStringList models = archive_models(f);
        if (models.size() > 1)
            for (qsizetype k = 0; k < models.size(); ++k) inputs.push_back({f, models[k], static_cast<size_t>(k)});
        else
            inputs.push_back({f, QString(), std::nullopt});
    }
    QSet<QString> taken;  // folder names already given, case-folded
    for (const Input& in : inputs) {
        const QString& f = in.file;
        const QString& model = in.model;
        // A single input writes straight into outdir. Unreadable entries were not queued, so two
        // files of which one cannot be opened also count as a single input.
        QString folder = p.outdir;
        if (inputs.size() > 1) {
            // Two files with the same cleaned name get their own folders.
            const QString base = model.isEmpty() ? folder_name(f) : folder_name(f) + u'_' + folder_name(model);
            QString name = base;
            // Compared case-folded, because Hala and hala are one folder where the file system
            // ignores case: the second becomes hala_2. Numbers are tried until the name is free,
            // so a later file called hala_2 gets hala_2_2.
            for (int k = 2; taken.contains(py::casefold(name)); ++k) name = base + QStringLiteral("_%1").arg(k);
            taken.insert(py::casefold(name));
            folder = QDir(p.outdir).filePath(name);
        }
        // Both are set for every input, also to their empty values; otherwise a plain file after
        // an archive would keep the archive's last model.
        o.model = model;
        o.model_at = in.at;
        // A file that cannot be converted is named with its cause, and the
        // run goes on with the next. A run in this process converts each
        // file in a process of its own, so that a crash of the geometry
        // kernel costs that file alone.
        const bool apart = !seams.steps && !seams.worker && o.jobs <= 1 && !o.isolate;
        if (apart) {
            const FileOutcome r = convert_ifc_apart(f, folder, o);
            bad += r.bad;
            if (!r.failure.isEmpty()) {
                err(QStringLiteral("ifc2nc1: %1: %2").arg(model.isEmpty() ? f : f + u'/' + model, r.failure));
                ++bad;
            }
        } else {
            try {
                // The inner handler changes a kernel failure into the error that kernel_error
                // makes, so that the outer one can report it like other failures.
                try {
                    bad += exit_tally(convert_ifc(f, folder, o, seams).rows);
                } catch (const Standard_Failure& k) {
                    throw geom::kernel_error(k);
                }
            } catch (const std::exception& e) {
                err(QStringLiteral("ifc2nc1: %1: %2").arg(model.isEmpty() ? f : f + u'/' + model, geom::cause_of(e)));
                ++bad;
            }
        }
        // A stop asked of the run ends it with the report of the marks done.
        if (base::stop_requested()) {
            err(QStringLiteral("ifc2nc1: ") + base::stop_words() + QStringLiteral("; report of the files done: ") +
                joined(folder, QStringLiteral("report.csv")));
            // Leaves before the remaining inputs and with the stop's own status, whatever bad
            // holds. The test comes after each file, so a stop during the last one is reported as
            // a stop too.
            return base::stop_exit_status();
        }
    }
    // The count itself must not be the status: where the system keeps eight bits of it, 256
    // failures would read as 0.
    return bad > 0 ? 1 : 0;
}

}  // namespace ifc2nc1::run
