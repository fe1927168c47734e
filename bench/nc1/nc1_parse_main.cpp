// nc1-parse DIR [ROUNDS]: reads every .nc1 / .nc file under DIR (recursively)
// on one thread, in ROUNDS rounds (5 by default, at least 5) of one full
// parse of each file, and prints per file the median of its rounds (time and
// files a second), the median of those, and the header scan's rate. The last
// line is "files_per_s X": the files divided by the median round's time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QDir>
#include <QString>

#include "base/py/pynum.hpp"
#include "nc1/parser.hpp"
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
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (rounds < 5) {
        std::fprintf(stderr, "nc1-parse: ROUNDS must be at least 5\n");
        return 2;
    }
    const QStringList files = nc1bench::nc1_files(dir);
    if (files.isEmpty()) {
        std::fprintf(stderr, "nc1-parse: no .nc1 or .nc files under %s\n", argv[1]);
        return 1;
    }
    using clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> per_file(size_t(files.size()));
    std::vector<double> round_s;
    size_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto r0 = clock::now();
        for (qsizetype i = 0; i < files.size(); ++i) {
            const auto t0 = clock::now();
            sink += size_t(nc1::parse_file(files[i]).warnings.size());
            per_file[size_t(i)].push_back(std::chrono::duration<double>(clock::now() - t0).count());
        }
        round_s.push_back(std::chrono::duration<double>(clock::now() - r0).count());
    }
    std::vector<double> medians;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const double m = base::py::median(per_file[size_t(i)]);
        medians.push_back(m);
        std::printf("%s us\t%s files/s\t%s\n", base::py::fmt_f(1e6 * m, 1).c_str(),
                    base::py::fmt_f(m > 0 ? 1 / m : 0, 0).c_str(), QDir(dir).relativeFilePath(files[i]).toUtf8().constData());
    }
    const nc1bench::Rates scan = nc1bench::measure(files, rounds);
    const double m = base::py::median(medians);
    const double files_per_s = double(files.size()) / base::py::median(round_s);
    std::printf("files %d\nrounds %d\n", int(files.size()), rounds);
    std::printf("median_file_us %s (%s files/s)\n", base::py::fmt_f(1e6 * m, 1).c_str(),
                base::py::fmt_f(m > 0 ? 1 / m : 0, 0).c_str());
    std::printf("scan_header_files_per_s %s\n", base::py::fmt_f(scan.scan_files_per_s, 0).c_str());
    std::printf("files_per_s %s\n", base::py::fmt_f(files_per_s, 0).c_str());
    return sink == size_t(-1) ? 1 : 0;  // keeps the work from being optimised away
}
