// The harness's command line.

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "step2nc1/real/real.hpp"

namespace step2nc1::real {

namespace py = base::py;

namespace {

// Turns the command line into an Args record and runs one of three commands. parse_args() walks
// the arguments once, sorting them into options and positionals, and apply() stores each option's
// value. Help and every usage error leave the parser as a UsageExit carrying exit code and text,
// which main() catches, prints and returns, so parsing itself writes nothing. A command starts
// only after the whole line has been accepted.
const char* const kUsage =
    "usage: step2nc1_real [-h] [-o OUTDIR] [--jobs JOBS] [--limit LIMIT] [--n N] [--seed SEED] [--chunk CHUNK]\n"
    "                     [--timeout TIMEOUT]\n"
    "                     {quermo,gt,gtworker} [args ...]";

const char* const kHelp =
    "\n\nValidation harness of the STEP -> NC1 converter on real paired files\n"
    "\npositional arguments:\n"
    "  {quermo,gt,gtworker}\n"
    "  args\n"
    "\noptions:\n"
    "  -h, --help            show this help message and exit\n"
    "  -o OUTDIR, --outdir OUTDIR\n"
    "  --jobs JOBS\n"
    "  --limit LIMIT\n"
    "  --n N\n"
    "  --seed SEED\n"
    "  --chunk CHUNK\n"
    "  --timeout TIMEOUT";

enum class Opt { Help, Outdir, Jobs, Limit, N, Seed, Chunk, Timeout };

struct LongOpt {
    const char* name;
    Opt opt;
};
// The first letters all differ, so a single letter such as --l is enough to select an option.
constexpr LongOpt kLong[] = {
    {"--help", Opt::Help}, {"--outdir", Opt::Outdir}, {"--jobs", Opt::Jobs},   {"--limit", Opt::Limit},
    {"--n", Opt::N},       {"--seed", Opt::Seed},     {"--chunk", Opt::Chunk}, {"--timeout", Opt::Timeout},
};

QString shown(Opt o) {
    switch (o) {
    case Opt::Outdir: return QStringLiteral("-o/--outdir");
    case Opt::Jobs: return QStringLiteral("--jobs");
    case Opt::Limit: return QStringLiteral("--limit");
    case Opt::N: return QStringLiteral("--n");
    case Opt::Seed: return QStringLiteral("--seed");
    case Opt::Chunk: return QStringLiteral("--chunk");
    case Opt::Timeout: return QStringLiteral("--timeout");
    default: return QStringLiteral("-h/--help");
    }
}

// Does not return, which callers rely on: they use the parsed value or the matched option straight
// after the check.
[[noreturn]] void refuse(const QString& why) {
    throw UsageExit{2, QString::fromLatin1(kUsage) + QStringLiteral("\nstep2nc1_real: error: ") + why};
}

// Lets -5 and -.5 pass as values, so --seed -3 works. Something like -5x does not parse as a
// number and is treated as an option.
bool negative_number(const QString& s) {
    return s.size() > 1 && s[0] == u'-' && (s[1].isDigit() || s[1] == u'.') && py::parse_float(s).has_value();
}

// A lone dash is too short to be an option and counts as a positional.
bool option_like(const QString& s) { return s.size() > 1 && s.startsWith(u'-') && !negative_number(s); }

// The output folder is kept as text; every other option must parse as an integer. An option given
// twice keeps its last value.
void apply(Args& a, Opt o, const QString& v) {
    if (o == Opt::Outdir) {
        a.outdir = v;
        return;
    }
    const auto n = py::parse_int(v.toStdString());
    if (!n) refuse(QStringLiteral("argument %1: invalid int value: %2").arg(shown(o), py::repr(v)));
    switch (o) {
    case Opt::Jobs: a.jobs = *n; break;
    case Opt::Limit: a.limit = *n; break;
    case Opt::N: a.n = *n; break;
    case Opt::Seed: a.seed = *n; break;
    case Opt::Chunk: a.chunk = *n; break;
    case Opt::Timeout: a.timeout = *n; break;
    default: break;
    }
}

}  // namespace

Args parse_args(const QStringList& argv) {
    Args a;
    QStringList positional;
    bool only_positional = false;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        const QString& s = argv[i];
        if (only_positional || !option_like(s)) {
            positional << s;
            continue;
        }
        // Everything after a bare -- is positional, even if it starts with a dash.
        if (s == QLatin1String("--")) {
            only_positional = true;
            continue;
        }
        Opt opt{};
        std::optional<QString> joined;
        if (s.startsWith(QLatin1String("--"))) {
            QString name = s;
            const qsizetype eq = s.indexOf(u'=');
            // Split at the first equals sign, so the value may contain further ones.
            if (eq > 0) {
                name = s.left(eq);
                joined = s.mid(eq + 1);
            }
            const LongOpt* hit = nullptr;
            QStringList hits;
            for (const LongOpt& l : kLong) {
                // An exact name wins outright and discards prefix matches collected before it.
                if (name == QLatin1String(l.name)) {
                    hit = &l;
                    hits = {QString::fromLatin1(l.name)};
                    break;
                }
                if (QLatin1String(l.name).startsWith(name)) {
                    hit = &l;
                    hits << QString::fromLatin1(l.name);
                }
            }
            if (!hit) refuse(QStringLiteral("unrecognized arguments: ") + s);
            // Reached by --=5, for instance: the name is then just --, a prefix of every entry.
            if (hits.size() > 1)
                refuse(QStringLiteral("ambiguous option: %1 could match %2").arg(name, hits.join(QStringLiteral(", "))));
            opt = hit->opt;
        } else if (s == QLatin1String("-h")) {
            opt = Opt::Help;
        } else if (s.startsWith(QLatin1String("-o"))) {
            opt = Opt::Outdir;
            // Accepts -oDIR and -o=DIR; a bare -o takes the next argument below.
            if (s.size() > 2) joined = s.mid(s[2] == u'=' ? 3 : 2);
        } else {
            refuse(QStringLiteral("unrecognized arguments: ") + s);
        }
        // Help ends parsing at once, so errors further along the line, or a missing command, are
        // not reported.
        if (opt == Opt::Help) throw UsageExit{0, QString::fromLatin1(kUsage) + QString::fromLatin1(kHelp)};
        if (!joined) {
            // The next argument is not taken if it looks like an option, so --jobs --n 3 reports a
            // missing value for --jobs.
            if (i + 1 >= argv.size() || option_like(argv[i + 1]))
                refuse(QStringLiteral("argument %1: expected one argument").arg(shown(opt)));
            joined = argv[++i];
        }
        apply(a, opt, *joined);
    }
    if (positional.isEmpty()) refuse(QStringLiteral("the following arguments are required: cmd"));
    const QString& cmd = positional.front();
    if (cmd != QLatin1String("quermo") && cmd != QLatin1String("gt") && cmd != QLatin1String("gtworker"))
        refuse(QStringLiteral("argument cmd: invalid choice: %1 (choose from 'quermo', 'gt', 'gtworker')")
                   .arg(py::repr(cmd)));
    a.cmd = cmd;
    // Options may stand before, between or after the positionals, as these were collected
    // separately.
    a.args = positional.mid(1);
    return a;
}

namespace {

// Flushing after each line lets a reader on a pipe see it at once.
void print_line(FILE* f, const QString& line) {
    const QByteArray b = line.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fputc('\n', f);
    std::fflush(f);
}

void utf8_console() {
#ifdef _WIN32
    // Characters the console cannot show come out replaced, never as an
    // encoding failure.
    SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace

int main(const QStringList& argv, const Io& io) {
    // Lines go to the caller's sinks where given, otherwise to the standard streams.
    const Log out = io.out ? io.out : Log([](const QString& l) { print_line(stdout, l); });
    const Log err = io.err ? io.err : Log([](const QString& l) { print_line(stderr, l); });
    Args a;
    try {
        a = parse_args(argv);
    } catch (const UsageExit& u) {
        (u.code == 0 ? out : err)(u.text);
        return u.code;
    }
    utf8_console();
    if (a.cmd == QLatin1String("quermo"))
        cmd_quermo(a, out);
    else if (a.cmd == QLatin1String("gt"))
        cmd_gt(a, out);
    else
        cmd_gtworker(a);
    return 0;
}

}  // namespace step2nc1::real
