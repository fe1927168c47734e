// Bills of materials and the order check: a 5000-row, 30-column workbook
// through the bill parser, and 10 000 bill items against 10 000 drawing
// parts of which 1 000 are missing.

#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <deque>

#include <QTemporaryDir>

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/new_parser.hpp"

namespace {

QString bill(const QString& path, int n) {
    lxw_workbook* wb = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Parts");
    const char* h[] = {"Pos.", "Profil", "Länge", "Stück", "Gewicht", "Güte"};
    for (int c = 0; c < 30; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), c < 6 ? h[c] : "Info", nullptr);
    const char* prof[] = {"HEA 160", "IPE 200", "L 50x5", "FL 10x100", "RHS 100x50x4"};
    for (int r = 1; r <= n; ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(r);
        worksheet_write_number(ws, row, 0, r, nullptr);
        worksheet_write_string(ws, row, 1, prof[r % 5], nullptr);
        worksheet_write_number(ws, row, 2, 1000 + r % 900, nullptr);
        worksheet_write_number(ws, row, 3, 1 + r % 4, nullptr);
        worksheet_write_number(ws, row, 4, 12.5, nullptr);
        worksheet_write_string(ws, row, 5, "S235JR", nullptr);
        for (int c = 6; c < 30; ++c) worksheet_write_string(ws, row, static_cast<lxw_col_t>(c), "x", nullptr);
    }
    workbook_close(wb);
    return path;
}

void BM_parse_file_5000x30(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString path = bill(tmp.filePath(QStringLiteral("bill.xlsx")), 5000);
    for (auto _ : state) benchmark::DoNotOptimize(kusovnik_parser::parse_file(path));
}
BENCHMARK(BM_parse_file_5000x30)->Unit(benchmark::kMillisecond);

void BM_porovnaj_10000(benchmark::State& state) {
    using namespace kontrola_zakazky;
    Kusovnik kus{QStringLiteral("k")};
    std::deque<dxf_diery::Vysledok> rec;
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

}  // namespace

BENCHMARK_MAIN();
