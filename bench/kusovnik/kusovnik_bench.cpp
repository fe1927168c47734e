// Bills of materials and the order check: the 5,000 × 30 workbook through
// the bill parser (xlsx and its xls twin), 10 000 bill items against 10 000
// drawing parts of which 1 000 are missing, and the peak memory of one parse
// of the large and sparse bill files, each measured in a fresh process of
// this program.
//
// The program is also the tool of bench/kusovnik-vs-openpyxl:
//   bench_kusovnik generate DIR          writes bill.xlsx and bill.xls (5,000 × 30) into DIR
//   bench_kusovnik time RUNS FILE...     the median time of load_sheets per file: "seconds<TAB>file"
//   bench_kusovnik measure KIND FILE     one parse in this process: "peak_kib<TAB>seconds<TAB>outcome"
//                                        (KIND: sheets, parse, kusovnik)

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/tests/kusovnik_subory.hpp"

namespace {

namespace ks = kusovnik_subory;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// One parse of `path` in this process; prints "peak_kib<TAB>seconds<TAB>outcome".
int measure(const std::string& kind, const QString& path) {
    const double t0 = now();
    QString outcome;
    try {
        if (kind == "sheets") {
            long long cells = 0;
            for (const auto& s : order::kusovnik_parser::load_sheets(path))
                for (const auto& r : s.rows) cells += static_cast<long long>(r.size());
            outcome = QStringLiteral("%1 cells").arg(cells);
        } else if (kind == "parse") {
            const base::Json r = order::kusovnik_parser::parse_file(path);
            outcome = r.value("ok", false) ? QStringLiteral("%1 parts").arg(r.value("n_parts", 0LL))
                                           : QString::fromStdString(r.value("error", std::string()));
        } else {
            const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(path);
            outcome = k.chyba.isEmpty() ? QStringLiteral("%1 items").arg(k.diely.size()) : k.chyba;
        }
    } catch (const base::Error& e) {
        outcome = QStringLiteral("%1: %2").arg(QString::fromStdString(e.type_name()), e.reason());
    }
    const double t = now() - t0;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%ld\t%.3f\t%s\n", ru.ru_maxrss, t, outcome.left(300).toUtf8().constData());
    return 0;
}

// `measure` of a file in a fresh process of this program: its peak RSS in
// MiB and its seconds.
struct Measured {
    double peak_mib = 0, seconds = 0;
};
Measured measure_child(const char* kind, const QString& path) {
    int fd[2];
    if (::pipe(fd) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fd[1], 1);
        ::close(fd[0]);
        const QByteArray p = QFile::encodeName(path);
        ::execl("/proc/self/exe", "bench_kusovnik", "measure", kind, p.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fd[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    Measured m;
    long kib = 0;
    if (std::sscanf(out.c_str(), "%ld\t%lf", &kib, &m.seconds) == 2) m.peak_mib = static_cast<double>(kib) / 1024.0;
    return m;
}

void BM_parse_file_5000x30(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("bill.xlsx"));
    ks::xlsx_5000x30(path);
    for (auto _ : state) benchmark::DoNotOptimize(order::kusovnik_parser::parse_file(path));
}
BENCHMARK(BM_parse_file_5000x30)->Unit(benchmark::kMillisecond);

void BM_load_sheets_5000x30(benchmark::State& state) {
    QTemporaryDir tmp;
    const bool xls = state.range(0) != 0;
    const QString path = tmp.filePath(xls ? QStringLiteral("bill.xls") : QStringLiteral("bill.xlsx"));
    if (xls) ks::zapis(path, ks::xls_5000x30());
    else ks::xlsx_5000x30(path);
    state.SetLabel(xls ? "xls" : "xlsx");
    for (auto _ : state) benchmark::DoNotOptimize(order::kusovnik_parser::load_sheets(path));
}
BENCHMARK(BM_load_sheets_5000x30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Peak memory of one parse (parse_file, in a fresh process) of the large and
// sparse files: the 10 MB CSV of 300,000 part rows, the workbooks whose two
// cells span XFD1 to A1220 and IV65536, and the small archives that expand
// into 20 and 400 million characters or 30 million shared strings.
void BM_peak_memory(benchmark::State& state) {
    QTemporaryDir tmp;
    const int which = static_cast<int>(state.range(0));
    QString path;
    switch (which) {
    case 0: path = tmp.filePath("bill_10mb.csv"), ks::csv_kusovnik(path, 300000), state.SetLabel("CSV 300,000 rows"); break;
    case 1: path = tmp.filePath("bill_50mb.csv"), ks::csv_kusovnik(path, 1500000), state.SetLabel("CSV 1,500,000 rows"); break;
    case 2: path = tmp.filePath("sparse.xlsx"), ks::xlsx_riedky(path), state.SetLabel("xlsx XFD1+A1220"); break;
    case 3: path = tmp.filePath("sparse.xls"), ks::zapis(path, ks::xls_riedky()), state.SetLabel("xls IV65536"); break;
    case 4: path = tmp.filePath("cell.xlsx"), ks::xlsx_dlha_bunka(path, 20000000), state.SetLabel("xlsx one 20M-char cell"); break;
    case 5: path = tmp.filePath("text.xlsx"), ks::xlsx_vela_textu(path, 400, 1000000), state.SetLabel("xlsx 400M chars"); break;
    case 6: path = tmp.filePath("sst.xlsx"), ks::xlsx_vela_retazcov(path, 30000000), state.SetLabel("xlsx 30M shared strings"); break;
    default: path = tmp.filePath("cobie.xlsx"), ks::cobie(path), state.SetLabel("COBie workbook"); break;
    }
    Measured m;
    for (auto _ : state) m = measure_child("parse", path);
    state.counters["peak_MiB"] = m.peak_mib;
    state.counters["parse_s"] = m.seconds;
}
BENCHMARK(BM_peak_memory)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_porovnaj_10000(benchmark::State& state) {
    using namespace order::kontrola_zakazky;
    Kusovnik kus{QStringLiteral("k")};
    std::deque<drawing::diery::Vysledok> rec;
    std::vector<DielZVykresu> diely;
    const char* prof[] = {"HEA 160", "IPE 200", "L 50x5", "PL10*200", "RHS 100x50x4"};
    for (int i = 0; i < 10000; ++i) {
        const QString poz = QStringLiteral("b_k%1_%2").arg(i % 37).arg(i);
        PolozkaKusovnika p{poz};
        p.profil = QString::fromLatin1(prof[i % 5]);
        p.dlzka = 1000.0 + i % 500;
        p.dlzky = {*p.dlzka};
        p.pocet = p.pocet_v_zostave = 1 + i % 3;
        kus.diely.push_back(p);
        if (i % 10 != 0) {
            rec.emplace_back(poz, 1 + i % 3, p.profil, *p.dlzka);
            diely.push_back({QStringLiteral("V"), &rec.back(), QStringLiteral("ok")});
        }
    }
    for (int i = 0; i < 1000; ++i) {
        rec.emplace_back(QStringLiteral("Z%1").arg(i), 1, QStringLiteral("HEB 300"), 5000.0);
        diely.push_back({QStringLiteral("V"), &rec.back(), QStringLiteral("ok")});
    }
    for (auto _ : state) benchmark::DoNotOptimize(porovnaj(kus, diely));
}
BENCHMARK(BM_porovnaj_10000)->Unit(benchmark::kMillisecond);

int tool(int argc, char** argv) {
    const std::string mode = argv[1];
    if (mode == "generate" && argc == 3) {
        const QDir d(QString::fromLocal8Bit(argv[2]));
        const bool ok = ks::xlsx_5000x30(d.filePath(QStringLiteral("bill.xlsx"))) &&
                        ks::zapis(d.filePath(QStringLiteral("bill.xls")), ks::xls_5000x30());
        return ok ? 0 : 1;
    }
    if (mode == "time" && argc >= 4) {
        const int runs = std::max(1, std::atoi(argv[2]));
        for (int i = 3; i < argc; ++i) {
            const QString path = QString::fromLocal8Bit(argv[i]);
            std::vector<double> t;
            try {
                for (int k = 0; k < runs; ++k) {
                    const double t0 = now();
                    benchmark::DoNotOptimize(order::kusovnik_parser::load_sheets(path));
                    t.push_back(now() - t0);
                }
                std::sort(t.begin(), t.end());
                std::printf("%.6f\t%s\n", t[t.size() / 2], argv[i]);
            } catch (const base::Error& e) {
                std::printf("-1\t%s\t%s\n", argv[i], e.reason().toUtf8().constData());
            }
        }
        return 0;
    }
    if (mode == "measure" && argc == 4) return measure(argv[2], QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: %s generate DIR | time RUNS FILE... | measure sheets|parse|kusovnik FILE\n", argv[0]);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "generate") == 0 || std::strcmp(argv[1], "time") == 0 || std::strcmp(argv[1], "measure") == 0))
        return tool(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
