// nc1-parse DIR [ROUNDS]: parses every .nc1 / .nc file under DIR
// (recursively) ROUNDS times (5 by default) on one thread, then scans their
// headers as often, and reports the rates. The last line is
// "files_per_s X" for the full parse.

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QString>

#include "base/pynum.hpp"
#include "nc1_corpus.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nc1-parse DIR [ROUNDS]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir(dir).exists()) {
        std::fprintf(stderr, "nc1-parse: no such folder: %s\n", argv[1]);
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QStringList files = nc1bench::nc1_files(dir);
    if (files.isEmpty()) {
        std::fprintf(stderr, "nc1-parse: no .nc1 or .nc files under %s\n", argv[1]);
        return 1;
    }
    const nc1bench::Rates r = nc1bench::measure(files, rounds);
    const double ratio = r.parse_files_per_s > 0 ? r.scan_files_per_s / r.parse_files_per_s : 0;
    std::printf("files %d\nrounds %d\n", r.files, rounds);
    std::printf("scan_header_files_per_s %s\n", base::py::fmt_f(r.scan_files_per_s, 0).c_str());
    std::printf("scan_header_speedup %s\n", base::py::fmt_f(ratio, 2).c_str());
    std::printf("files_per_s %s\n", base::py::fmt_f(r.parse_files_per_s, 0).c_str());
    return 0;
}
