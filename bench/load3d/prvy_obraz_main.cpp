// load3d-first-frame [--model PATH] [--parts N] [--runs K] [--before-page DIR] [--keep DIR]:
// the time from opening a 3D model to the first frame of the 3D page, the
// way the window does it: a load started with nacitanie_3d::spusti, its
// queue read every 80 ms, the cache entry's files handed to the web view as
// soon as the load names them (else with the result), which reports
// "ready:" once the model is drawn. The first run meets an empty cache, the
// others a warm one. Without --model a steel structure of N parts (default
// 2000) is written as IFC. Needs a display with WebGL (bench/load3d/first-frame
// runs it under xvfb-run). Prints one line per run (with the page's own
// steps: both files fetched, sidecar read, GLB read, scene built, first frame
// drawn; the stand-in's first frame where the cache has one), the load
// average before and after, and at the end "whole_cold_s", "whole_cached_s"
// (the whole model drawn), "cached_median_s", "cached_min_s", "cold_s X" and
// "cached_s Y" (the first frame: the median of the cached runs).
//
// --before-page DIR measures an earlier road instead, for comparisons: the
// page built in DIR, and loads answered by the child alone (no lookup in
// this process). Runs of both, taken in turn, meet the same load of the
// machine.
//
// --idle S keeps the page open S seconds after the runs (for a debugger).
// --keep DIR leaves the generated model and its cache in a new folder under
// DIR (its name is printed) for a closer look.

#include <algorithm>
#include <optional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#if VELBRANT_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include "base/child.hpp"
#include "base/files.hpp"
#include "testsupport/ifc_generated.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace n3 = viewer::nacitanie_3d;
namespace v3 = viewer::viewer3d_qt;

namespace {

std::string zataz() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readLine().trimmed().split(' ').mid(0, 3).join(' ').toStdString();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool caka(QApplication& app, const std::function<bool()>& podmienka, int ms) {
    QElapsedTimer t;
    t.start();
    while (!podmienka()) {
        if (t.elapsed() > ms) return false;
        app.processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One web view with its page and what it reported.
struct Pohlad {
    std::unique_ptr<v3::Prehliadac3D> w;
    QStringList stav, chyby;
    // When the page reported its stand-in's frame in the current run.
    const QElapsedTimer* hodiny = nullptr;
    double nahlad_s = -1;
    bool hladat_v_cache = true;
    const char* meno = "";
};

}  // namespace

int main(int argc, char** argv) {
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    QString model, stara_stranka, ponechat;
    int diely = 2000, behy = 3, necinny_s = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--model") model = QString::fromLocal8Bit(argv[i + 1]);
        else if (a == "--parts") diely = std::atoi(argv[i + 1]);
        else if (a == "--runs") behy = std::max(2, std::atoi(argv[i + 1]));
        else if (a == "--before-page") stara_stranka = QString::fromLocal8Bit(argv[i + 1]);
        else if (a == "--keep") ponechat = QString::fromLocal8Bit(argv[i + 1]);
        else if (a == "--idle") necinny_s = std::atoi(argv[i + 1]);
    }
    QTemporaryDir tmp(ponechat.isEmpty() ? QDir::tempPath() + QStringLiteral("/load3d-XXXXXX") : ponechat + QStringLiteral("/load3d-XXXXXX"));
    if (!ponechat.isEmpty()) tmp.setAutoRemove(false);
    if (model.isEmpty()) {
        // Written before the application object exists (it sets the locale).
        const auto pocty = testsupport::ifc_generated::pocty_pre(diely);
        model = tmp.filePath("structure.ifc");
        base::atomic_write(model, QByteArray::fromStdString(testsupport::ifc_generated::ifc_model(pocty)));
        std::printf("model: %d parts (%d columns, %d beams, %d plates, %d bolt groups), %.1f MB\n", pocty.spolu(),
                    pocty.stlpy, pocty.nosniky, pocty.plechy, pocty.skrutky, QFileInfo(model).size() / 1e6);
    }
    const QString cache = tmp.filePath("cache");
    if (!ponechat.isEmpty()) std::printf("kept in %s\n", qPrintable(tmp.path()));

    v3::zaregistruj_schemu();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The page's own start (browser engine, page, bridge) is reported apart:
    // the runs below start from a connected page.
    QElapsedTimer od_startu;
    od_startu.start();
    std::vector<std::unique_ptr<Pohlad>> pohlady;
    auto otvor = [&](const QString& stranka, bool hladat, const char* meno) {
        auto p = std::make_unique<Pohlad>();
        p->w = std::make_unique<v3::Prehliadac3D>(stranka, cache);
        p->hladat_v_cache = hladat;
        p->meno = meno;
        Pohlad* q = p.get();
        QObject::connect(q->w.get(), &v3::Prehliadac3D::stav, [q](const QString& t) {
            if (t.startsWith(QLatin1String("nahlad:")) && q->hodiny && q->nahlad_s < 0)
                q->nahlad_s = q->hodiny->elapsed() / 1000.0;
            q->stav << t;
        });
        QObject::connect(q->w.get(), &v3::Prehliadac3D::chyba, [q](const QString& t) { q->chyby << t; });
        q->w->resize(1280, 900);
        q->w->show();
        pohlady.push_back(std::move(p));
        return q;
    };
    // The earlier road: its page, and loads answered by the child alone.
    const bool predtym = !stara_stranka.isEmpty();
    Pohlad* v = predtym ? otvor(stara_stranka, false, "before") : otvor(QStringLiteral(VELBRANT_WEB3D_PAGE_DIR), true, "cached");
    for (const auto& p : pohlady)
        if (!caka(app, [&] { return p->stav.contains("bridge"); }, 60000)) {
            std::fprintf(stderr, "the page did not connect its bridge\n");
            return 2;
        }
    std::printf("page_bridge_s %.2f\n", od_startu.elapsed() / 1000.0);

    // One load into one view; the time to its first frame, or < 0 (the
    // time to its whole model's frame goes to `celky`).
    std::vector<double> celky;
    auto beh = [&](Pohlad& v, int cislo, bool studeny) -> double {
        v.stav.clear();
        QElapsedTimer t;
        t.start();
        v.hodiny = &t;
        v.nahlad_s = -1;
        auto p = n3::spusti(model, "hruba", cache, true, n3::CASOVY_LIMIT, v.hladat_v_cache);
        double t_ok = -1;
        bool koniec = false;
        int dielov = 0;
        double glb_mb = 0, json_mb = 0, nahlad_mb = 0;
        double t_stranka = -1;
        std::optional<std::pair<QString, QString>> v_stranke;
        auto do_stranky = [&](const QString& glb, const QString& json) {
            t_stranka = t.elapsed() / 1000.0;
            v.w->nacitaj(glb, json);
            v.w->farbit("profil");
            v.w->tema("light");
        };
        QTimer timer;
        timer.setInterval(80);
        auto obnov = [&] {
            // As the window: a computed model's stand-in, then the entry's
            // files start the page at once.
            if (auto nahlad = p->prevezmi_nahlad()) v.w->nahlad(*nahlad);
            if (auto subory = p->prevezmi_subory()) {
                do_stranky(subory->first, subory->second);
                v_stranke = std::move(subory);
            }
            auto z = p->get_nowait();
            if (!z) {
                if (!p->is_alive()) koniec = true;
                return;
            }
            const std::string druh = n3::druh_spravy(*z);
            if (druh == "priebeh") return;
            timer.stop();
            koniec = true;
            if (druh != "ok") {
                v.chyby << QString::fromStdString(z->dump());
                return;
            }
            t_ok = t.elapsed() / 1000.0;
            const base::Json& d = (*z)[1];
            dielov = d["pocet_dielov"].get<int>();
            glb_mb = QFileInfo(QString::fromStdString(d["glb"])).size() / 1e6;
            nahlad_mb = QFileInfo(viewer::model3d::nahlad_k_glb(QString::fromStdString(d["glb"]))).size() / 1e6;
            json_mb = QFileInfo(QString::fromStdString(d["json"])).size() / 1e6;
            const auto subory = std::make_pair(QString::fromStdString(d["glb"]), QString::fromStdString(d["json"]));
            if (v_stranke != subory) do_stranky(subory.first, subory.second);
        };
        QObject::connect(&timer, &QTimer::timeout, obnov);
        // As the window: the lookup's news is taken at once (posted to the
        // application, which outlives this run; a late one finds it over).
        auto zivy = std::make_shared<bool>(true);
        p->pri_novinke([zivy, &obnov] {
            QMetaObject::invokeMethod(qApp, [zivy, &obnov] { if (*zivy) obnov(); }, Qt::QueuedConnection);
        });
        timer.start();
        const bool hotovo = caka(
            app,
            [&] {
                return (koniec && t_ok < 0) ||
                       std::any_of(v.stav.begin(), v.stav.end(), [](const QString& s) { return s.startsWith("ready:"); }) ||
                       !v.chyby.isEmpty();
            },
            300000);
        *zivy = false;
        if (!hotovo || t_ok < 0 || !v.chyby.isEmpty()) {
            std::fprintf(stderr, "run %d failed: %s\n", cislo, qPrintable(v.chyby.join(" | ")));
            return -1;
        }
        const double t_obraz = t.elapsed() / 1000.0;
        // The first frame: the stand-in's when it came first, else the
        // model's own (the time the page reports for its stand-in).
        // The page's own account of its steps.
        QString casy;
#if VELBRANT_WEBENGINE
        bool precitane = false;
        v.w->view()->page()->runJavaScript(
            QStringLiteral("JSON.stringify(window.vlb3dTest && window.vlb3dTest.casy())"), [&](const QVariant& x) {
                casy = x.toString();
                precitane = true;
            });
        caka(app, [&] { return precitane; }, 5000);
#endif
        const double t_prvy = v.nahlad_s >= 0 ? std::min(t_obraz, v.nahlad_s) : t_obraz;
        v.hodiny = nullptr;
        std::printf("run %d (%s): %d parts (GLB %.1f MB, stand-in %.2f MB, sidecar %.1f MB), result %.2f s, page "
                    "started %.2f s, first frame %.2f s, whole model drawn %.2f s (page %.2f s: %s)\n",
                    cislo, studeny ? "cold" : v.meno, dielov, glb_mb, nahlad_mb, json_mb, t_ok, t_stranka, t_prvy,
                    t_obraz, t_obraz - t_stranka, qPrintable(casy));
        std::fflush(stdout);
        celky.push_back(t_obraz);
        return t_prvy;
    };

    std::printf("load average before: %s\n", zataz().c_str());
    const double prvy = beh(*v, 1, true);
    if (prvy < 0) return 1;
    std::vector<double> teple;
    for (int k = 2; k <= behy; ++k) {
        const double t = beh(*v, k, false);
        if (t < 0) return 1;
        teple.push_back(t);
    }
    std::printf("load average after: %s\n", zataz().c_str());
    std::printf("whole_cold_s %.2f\nwhole_cached_s %.2f\n", celky.front(),
                median(std::vector<double>(celky.begin() + 1, celky.end())));
    std::printf("cached_median_s %.2f\ncached_min_s %.2f\n", median(teple), *std::min_element(teple.begin(), teple.end()));
    std::printf("cold_s %.2f\ncached_s %.2f\n", prvy, median(teple));
    if (necinny_s > 0) {
        std::fflush(stdout);
        caka(app, [] { return false; }, necinny_s * 1000);
    }
    return 0;
}
