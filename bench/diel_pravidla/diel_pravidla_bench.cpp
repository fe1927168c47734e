// The part drawing interpreter's local rules at their sizes of concern:
// an IPE 300 × 6000 at 1:20 in six views of 2 000 lines each (the web view,
// both flange views, a second web view, a flange view from below and the
// end view), every view dimensioned, run through the whole interpreter, once
// plain and once with breaks, flange notches, crosses, ovals and marks; and
// a floor plate whose view has 20 000 lines through one point, grouped by
// shared end points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "bench/diel/diel_vzorky.hpp"

namespace {

using tekla::testy::StavbaPohladu;

constexpr std::size_t CIARY = 2000;

// Short strokes (weld marks, hatching) inside the outline of a lengthwise
// view H high, solid and hidden, up to the line count; then the part's mark.
void dopln(StavbaPohladu& b, double H) {
    for (std::size_t k = 0; b.zaznam().segs.size() < CIARY; ++k) {
        const double x = 5 + static_cast<double>(k % 290);
        const double y = H * (0.2 + 0.6 * static_cast<double>(k % 7) / 7.0);
        if (k % 3 == 0) b.skryta(x, y, x, y + 0.3);
        else b.ciara(x, y, x + 0.4, y + 0.4);
    }
    b.diel(QStringLiteral("B1"), QStringLiteral("IPE300"), 6000);
}

tekla::Pohlady sest_pohladov() {
    tekla::Pohlady vs;
    auto pozdlzny = [&](const char* vid, double H, int diery, std::vector<double> hrany) {
        StavbaPohladu b(QString::fromLatin1(vid));
        bench_diel::pozdlzny_ipe300(b, H, diery, hrany);
        dopln(b, H);
        return b.ptr();
    };
    vs.push_back(pozdlzny("1", 15, 100, {0.535, 14.465}));
    vs.push_back(pozdlzny("2", 7.5, 50, {3.5725, 3.9275}));
    vs.push_back(pozdlzny("3", 7.5, 50, {3.5725, 3.9275}));
    vs.push_back(pozdlzny("5", 15, 100, {0.535, 14.465}));
    vs.push_back(pozdlzny("6", 7.5, 50, {3.5725, 3.9275}));
    vs.push_back(bench_diel::celny_ipe300(CIARY));
    return vs;
}

// The same part with the shapes that the section rules look at: both web
// views broken (their edges bridged across the break, the outer lines'
// gaps tested), a notch in each flange view's edge, hidden crosses and
// hole marks in the flange views, and an oval with its size mark in the
// web views.
tekla::Pohlady sest_pohladov_s_tvarmi() {
    constexpr double s = 20.0;
    tekla::Pohlady vs;
    auto stojina = [&](const char* vid) {
        constexpr double H = 15;
        StavbaPohladu b(QString::fromLatin1(vid));
        b.obrys(0, 0, 300, H, {{140, 142}});
        for (double y : {0.535, 14.465}) b.ciara(0, y, 140, y).ciara(142, y, 300, y);
        std::vector<double> xs{0};
        for (int i = 0; i < 100; ++i) {
            const double x = 3 + 294.0 * i / 99;
            if (x > 138 && x < 144) continue;
            b.diera(x, H / 2, 22 / s);
            xs.push_back(x);
        }
        xs.push_back(300);
        b.oval(60.5, 62.5, 11, 22 / s).znacka_diery(QStringLiteral("(22 x 62)")).znacka_diery(QStringLiteral("D22"));
        b.retaz_x(xs, s, -4).kota_x(0, 300, 6000, -8).kota_y(0, H, H * s, -5);
        dopln(b, H);
        return b.ptr();
    };
    auto pasnica = [&](const char* vid) {
        constexpr double H = 7.5;
        StavbaPohladu b(QString::fromLatin1(vid));
        b.lomena({{0, 0}, {20, 0}, {20, 2}, {30, 2}, {30, 0}, {300, 0}, {300, H}, {0, H}}, true);
        for (double y : {3.5725, 3.9275}) b.ciara(0, y, 300, y);
        std::vector<double> xs{0, 20, 30};
        for (int i = 0; i < 50; ++i) {
            const double x = 40 + 250.0 * i / 49;
            if (i % 5 == 0) b.kriz(x, 1.5, 0.1, 0.55);
            else b.diera(x, 1.5, 22 / s);
            xs.push_back(x);
        }
        xs.push_back(300);
        b.znacka_diery(QStringLiteral("D22"));
        b.retaz_x(xs, s, -4).kota_x(0, 300, 6000, -8).kota_y(0, H, H * s, -5);
        dopln(b, H);
        return b.ptr();
    };
    vs.push_back(stojina("1"));
    vs.push_back(pasnica("2"));
    vs.push_back(pasnica("3"));
    vs.push_back(stojina("5"));
    vs.push_back(pasnica("6"));
    vs.push_back(bench_diel::celny_ipe300(CIARY));
    return vs;
}

void beh(benchmark::State& state, const tekla::Pohlady& vzor) {
    std::size_t diery = 0, spravy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tekla::Pohlady vs;  // views are edited in place: fresh copies every run
        for (const auto& v : vzor) vs.push_back(std::make_shared<tekla::TPohlad>(*v));
        drawing::diery::Vysledok r = bench_diel::ipe300();
        state.ResumeTiming();
        tekla::diel::spracuj_diel(r, vs, 20.0);
        diery = r.diery.size();
        spravy = static_cast<std::size_t>(r.info.size() + r.varovania.size() + r.kontrola.size());
        if (std::getenv("VYPIS_SPRAVY"))
            for (const auto* l : {&r.kontrola, &r.varovania, &r.info})
                for (const QString& t : *l) std::fprintf(stderr, "%s\n", t.toUtf8().constData());
        benchmark::DoNotOptimize(r);
    }
    state.counters["diery"] = static_cast<double>(diery);
    state.counters["spravy"] = static_cast<double>(spravy);
}

void BM_SestPohladov_IPE(benchmark::State& state) { beh(state, sest_pohladov()); }
BENCHMARK(BM_SestPohladov_IPE)->Unit(benchmark::kMillisecond);
void BM_SestPohladov_IPE_Tvary(benchmark::State& state) { beh(state, sest_pohladov_s_tvarmi()); }
BENCHMARK(BM_SestPohladov_IPE_Tvary)->Unit(benchmark::kMillisecond);

void BM_SpolocnyBod(benchmark::State& state) {
    const tekla::TPohladPtr v = bench_diel::vejar(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drawing::diery::Vysledok r = bench_diel::podlahovy_plech(QStringLiteral("S235JR CHECKER"));
        tekla::diel::Stav st;
        st.r = &r;
        st.code = r.kod;
        st.vs = {v};
        tekla::diel::slzickovy_vzor(st);
        benchmark::DoNotOptimize(st.vs);
    }
}
BENCHMARK(BM_SpolocnyBod)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
