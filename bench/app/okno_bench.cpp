// The viewer's start-up and the opening of a large NC1 folder.
//
//   BM_start_okna          the window built and shown with its real pages
//                          (the 3D page's web view included, its page load
//                          not waited for); requirement with the process's
//                          own set-up (counter "aplikacia_ms"): under 1.5 s
//   BM_priecinok_1000_nc1  a folder of 1,000 NC1 files read into the list;
//                          requirement: under 2 s
//   BM_3d_hotovo_2800      a 3D load result of 2,800 parts in 560 assemblies
//                          taken into the window (part list and 3D state),
//                          the window's own share of the first frame: the
//                          page loads meanwhile, and the files it fetches
//                          are served by this same thread
//
// Run offscreen: QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/okno/okno_sluzby.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace bench::okno_bench {

using namespace app::okno;

namespace {

double g_aplikacia_ms = 0;

void BM_start_okna(benchmark::State& state) {
    QTemporaryDir cache;
    for (auto _ : state) {
        ViewerOkno w(cache.path());
        w.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
        state.PauseTiming();
        w.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["aplikacia_ms"] = g_aplikacia_ms;
}
BENCHMARK(BM_start_okna)->Unit(benchmark::kMillisecond)->Iterations(3);

QByteArray nc1_text(int i) {
    QByteArray t = "ST\n  ZAK\n  V" + QByteArray::number(i) + "\n  F1\n  P" + QByteArray::number(i) +
                   "\n  S355J2\n  2\n  HEA200\n  I\n  " + QByteArray::number(1000 + i) +
                   ".00\n  190.00\n  200.00\n  10.00\n  6.50\n  18.00\n  42.30\n  1.136\n  0.00\n  0.00\n  0.00\n"
                   "  0.00\n  -\n  -\n  -\n  -\nAK\n  v     0.00u     0.00     0.00\n  v  1000.00u     0.00     0.00\n"
                   "  v  1000.00u   190.00     0.00\n  v     0.00u   190.00     0.00\n  v     0.00u     0.00     0.00\nBO\n";
    for (int k = 0; k < 12; ++k) t += "  v  " + QByteArray::number(50 + 70 * k) + ".00s    60.00    22.00\n";
    return t + "EN\n";
}

// A plate 15 mm thick with 12 holes; its header's weight field is the mass
// per square metre, and its mass is worked out from its shape.
QByteArray nc1_plech(int i) {
    const QByteArray L = QByteArray::number(1000 + i) + ".00";
    QByteArray t = "ST\n  ZAK\n  V" + QByteArray::number(i) + "\n  F1\n  B" + QByteArray::number(i) +
                   "\n  S355J2\n  2\n  PL15*300\n  B\n  " + L +
                   "\n  300.00\n  15.00\n  15.00\n  15.00\n  0.00\n  117.75\n  0.60\n  0.00\n  0.00\n  0.00\n"
                   "  0.00\n  -\n  -\n  -\n  -\nAK\n";
    const QByteArray rohy[] = {"0 0", L + " 0", L + " 300", "0 300", "0 0"};
    for (const QByteArray& xy : rohy) t += "  v  " + xy + "\n";
    t += "BO\n";
    for (int k = 0; k < 12; ++k) t += "  v  " + QByteArray::number(50 + 70 * k) + ".00s    60.00    22.00\n";
    return t + "EN\n";
}

// Fake pages: only the NC1 reading and the list are measured.
struct TichyPrehliadac final : Prehliadac {
    QWidget* w;
    explicit TichyPrehliadac(QWidget* r) : w(new QWidget(r)) {}
    QWidget* widget() override { return w; }
    void nacitaj(const QString&, const QString&) override {}
    void vyber(const QStringList&) override {}
    void pribliz(const QStringList&) override {}
    void skry(const QStringList&) override {}
    void izoluj(const QStringList&) override {}
    void orientuj(const QStringList&) override {}
    void priehladne_okolie(bool) override {}
    void skrutky(bool) override {}
    void rez(bool) override {}
    void meranie(bool) override {}
    void hrany(bool) override {}
    void drot(bool) override {}
    void rozloz(const QVariantMap&) override {}
    void diery(const QVariantMap&) override {}
    void farbit(const QString&) override {}
    void pohlad(const QString&) override {}
    void tema(const QString&) override {}
    void prisposob() override {}
    void prisposob_zostavu() override {}
    void zobraz_vsetko() override {}
    void vyprazdni() override {}
};

// A folder of 1000 sections (arg 0) or of 1000 plates (arg 1).
void BM_priecinok_1000_nc1(benchmark::State& state) {
    QTemporaryDir d;
    for (int i = 0; i < 1000; ++i) {
        QFile f(d.filePath(QStringLiteral("P%1.nc1").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the folder");
        f.write(state.range(0) ? nc1_plech(i) : nc1_text(i));
    }
    Sluzby s = predvolene_sluzby();
    s.prehliadac = [](const QString&, QWidget* r) -> std::unique_ptr<Prehliadac> {
        return std::make_unique<TichyPrehliadac>(r);
    };
    ViewerOkno w(d.filePath("cache"), s);
    for (auto _ : state) {
        w.otvor_subory({d.path()});
        benchmark::DoNotOptimize(w.zoznam->topLevelItemCount());
    }
    state.counters["polozky"] = w.zoznam->topLevelItemCount();
}
BENCHMARK(BM_priecinok_1000_nc1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A load result shaped as the loader sends it: columns, beams, plates and
// bolts in assemblies of five, with their placements and property rows.
base::Json vysledok_3d(int dielov) {
    using base::Json;
    Json diely = Json::array(), instancie = Json::array(), riadky = Json::array(), skrutky = Json::array();
    const char* typy[] = {"IfcColumn", "IfcBeam", "IfcBeam", "IfcPlate", "IfcMechanicalFastener"};
    const char* profily[] = {"HEA300", "IPE300", "IPE300", "PL10*200", "M20"};
    const char* rodiny[] = {"HEA", "IPE", "IPE", "PL", ""};
    for (int i = 0; i < dielov; ++i) {
        const int k = i % 5;
        const std::string id = "P" + std::to_string(i), zostava = "Z" + std::to_string(i / 5);
        const std::string mark = std::string(k == 4 ? "M" : "B") + std::to_string(i % 97);
        const double x = 1000.0 * (i / 5);
        diely.push_back(Json{{"id", id}, {"meno", typy[k]}, {"typ", typy[k]}, {"rodic", zostava}, {"mark", mark},
                             {"trieda", "3"}, {"profil", profily[k]}, {"profil_rodina", rodiny[k]},
                             {"material", "S355J2"}, {"druh", k == 4 ? "skrutka" : k == 3 ? "plech" : "profil"},
                             {"zostava", zostava}, {"bez_zostavy", false},
                             {"bbox_min_mm", Json::array({x, 0.0, 0.0})}, {"bbox_max_mm", Json::array({x + 300, 150.0, 5700.0})},
                             {"trojuholniky", 108}, {"produkt", std::to_string(i)}, {"kruhy", Json::array()}});
        const Json m = Json::array({Json::array({1.0, 0.0, 0.0, x / 1000}), Json::array({0.0, 1.0, 0.0, 0.0}),
                                    Json::array({0.0, 0.0, 1.0, 0.0}), Json::array({0.0, 0.0, 0.0, 1.0})});
        instancie.push_back(Json{{"id", id}, {"meno", typy[k]}, {"typ", typy[k]}, {"produkt", std::to_string(i)},
                                 {"matrix", m}, {"cad_matrix", m}});
        riadky.push_back(Json{{"mark", mark}, {"znacka", mark}, {"profil", profily[k]}, {"material", "S355J2"},
                              {"dlzka", 5700.0}, {"hmotnost", 240.5}, {"zostava", zostava}});
        if (k == 4)
            skrutky.push_back(Json{{"id", id + "#0"}, {"d_mm", 20.0}, {"L_mm", 60}, {"pset_hole", nullptr},
                                   {"p0", Json::array({x, 0.0, 0.0})}, {"p1", Json::array({x + 60, 0.0, 0.0})}});
    }
    Json podla_id = Json::object();
    auto& cleny = static_cast<Json::object_t::Container&>(podla_id.get_ref<Json::object_t&>());
    for (int i = 0; i < dielov; ++i) cleny.emplace_back("P" + std::to_string(i), i);
    return Json{{"glb", "/nikde/m.glb"}, {"json", "/nikde/m.json"}, {"diely", diely},
                {"vlastnosti", Json{{"riadky", riadky}, {"podla_id", podla_id}}}, {"skrutky", skrutky}, {"diery", Json::object()},
                {"instancie", instancie}, {"offset_mm", Json::array({0.0, 0.0, 0.0})}, {"pocet_dielov", dielov},
                {"pocet_trojuholnikov", 108 * dielov}, {"z_cache", true}};
}

void BM_3d_hotovo_2800(benchmark::State& state) {
    QTemporaryDir d;
    Sluzby s = predvolene_sluzby();
    s.prehliadac = [](const QString&, QWidget* r) -> std::unique_ptr<Prehliadac> {
        return std::make_unique<TichyPrehliadac>(r);
    };
    ViewerOkno w(d.filePath("cache"), s);
    const base::Json v = vysledok_3d(2800);
    for (auto _ : state) {
        state.PauseTiming();
        base::Json kopia = v;  // the window takes the result over, as from its loader
        state.ResumeTiming();
        w._3d_hotovo(std::move(kopia));
        benchmark::DoNotOptimize(w.zoznam->topLevelItemCount());
    }
    state.counters["riadky"] = w.zoznam->topLevelItemCount();
}
BENCHMARK(BM_3d_hotovo_2800)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace bench::okno_bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer t;
    t.start();
    app::ui_tema::APLIKACIA = QStringLiteral("Viewer");
    viewer::viewer3d_qt::zaregistruj_schemu();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int qargc = 1;
    static char name[] = "bench_app_okno";
    static char* qargv[] = {name, nullptr};
    QApplication app(qargc, qargv);
    platform::ui_preklad::nacitaj();
    app::ui_tema::apply_theme(&app);
    bench::okno_bench::g_aplikacia_ms = double(t.nsecsElapsed()) / 1e6;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
