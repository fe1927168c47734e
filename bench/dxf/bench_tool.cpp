// Helper of bench/dxf-vs-ezdxf:
//   dxf_bench_tool generate N FILE    writes the generated drawing of N entities
//   dxf_bench_tool time RUNS FILE...  reads each file RUNS times (strictly, or
//                                     in recovery when the strict read fails)
//                                     and prints "seconds<TAB>objects<TAB>file"
//                                     with the median time of the runs
//   dxf_bench_tool save RELEASE IN OUT  reads IN (strictly, or in recovery)
//                                     and saves it as OUT in RELEASE ("R2018",
//                                     "AC1024" ...; "own" for its own release)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QFile>
#include <QString>

#include "bench/dxf/generate.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/entities/schema.hpp"
#include "dxf/tags/errors.hpp"

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "generate") {
        std::string s = dxfbench::generated_drawing(std::atol(argv[2]));
        QFile f(QString::fromLocal8Bit(argv[3]));
        if (!f.open(QIODevice::WriteOnly) || f.write(s.data(), qint64(s.size())) != qint64(s.size())) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc >= 4 && std::string(argv[1]) == "time") {
        int runs = std::max(1, std::atoi(argv[2]));
        // The type tables are built once per process, as Python builds its
        // classes on import before the timing starts.
        (void)dxf::entities::find_type("LINE");
        for (int i = 3; i < argc; ++i) {
            QString path = QString::fromLocal8Bit(argv[i]);
            std::vector<double> t;
            size_t objects = 0;
            std::string why;
            for (int r = 0; r < runs && why.empty(); ++r) {
                auto t0 = std::chrono::steady_clock::now();
                std::unique_ptr<dxf::entities::Document> d;
                try {
                    try {
                        d = dxf::entities::readfile(path);
                    } catch (const dxf::tags::Error&) {
                        d = dxf::entities::recover::readfile(path).doc;
                    }
                } catch (const std::exception& e) {
                    why = e.what();
                    break;
                }
                t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                objects = d->entitydb().size();
            }
            if (!why.empty()) {
                // Named, and left out of the comparison.
                std::replace(why.begin(), why.end(), '\t', ' ');
                std::replace(why.begin(), why.end(), '\n', ' ');
                std::printf("-1\t0\t%s\t%s\n", argv[i], why.c_str());
                continue;
            }
            std::sort(t.begin(), t.end());
            std::printf("%.7f\t%zu\t%s\t\n", t[t.size() / 2], objects, argv[i]);
        }
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "save") {
        const std::string release = argv[2] == std::string("own") ? std::string() : std::string(argv[2]);
        try {
            std::unique_ptr<dxf::entities::Document> d;
            const QString in = QString::fromLocal8Bit(argv[3]);
            try {
                d = dxf::entities::readfile(in);
            } catch (const dxf::tags::Error&) {
                d = dxf::entities::recover::readfile(in).doc;
            }
            d->saveas(QString::fromLocal8Bit(argv[4]), release);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[3], e.what());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: %s generate N FILE | time RUNS FILE... | save RELEASE IN OUT\n", argv[0]);
    return 2;
}
