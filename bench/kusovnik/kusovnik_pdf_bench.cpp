// A PDF bill of twenty ruled pages of 30 parts each (drawn with QPdfWriter,
// as a detailer's program prints one) through the ruled-table reader and the
// bill parser.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen (set when absent).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/kusovnik_parser/pdf_tabulky.hpp"
#include "order/tests/pdf_tabulka.hpp"

namespace {

// `pages` pages of a table of 7 columns (72 pt wide, 20 pt high) at (40, 60)
// in points, with its rules: the heading, an assembly row and 30 parts.
QString ruled_bill(const QString& path, int pages) {
    std::vector<std::vector<QStringList>> strany;
    for (int pg = 0; pg < pages; ++pg) {
        std::vector<QStringList> rows{
            {QStringLiteral("Pos."), QStringLiteral("Stück"), QStringLiteral("Profil"), QStringLiteral("Güte"),
             QStringLiteral("Länge"), QStringLiteral("Gewicht"), QStringLiteral("Ges.Gew.")},
            {QStringLiteral("B%1").arg(pg), QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("300"), QString()}};
        for (int i = 0; i < 30; ++i)
            rows.push_back({QString::number(pg * 100 + i), QStringLiteral("1"), QStringLiteral("HEA200"), QStringLiteral("S235JR"),
                            QStringLiteral("1500"), QStringLiteral("10"), QStringLiteral("10")});
        strany.push_back(std::move(rows));
    }
    order_tests::draw_pdf(path, strany);
    return path;
}

void BM_parse_pdf_20_stran(benchmark::State& state) {
    order::kusovnik_parser::install_pdf_table_reader();
    QTemporaryDir tmp;
    const QString path = ruled_bill(tmp.filePath(QStringLiteral("bill.pdf")), 20);
    for (auto _ : state) {
        const auto r = order::kusovnik_parser::parse_pdf(path);
        if (!r || (*r)["n_parts"] != 600) state.SkipWithError("the bill did not read as 600 parts");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_parse_pdf_20_stran)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qargc = 1;
    static char name[] = "bench_kusovnik_pdf";
    static char* qargv[] = {name, nullptr};
    QGuiApplication app(qargc, qargv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
