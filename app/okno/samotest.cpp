// The self-test: with no display and no user, the window must come up as
// exactly one window with the 3D view inside it, open every given file
// without another window appearing, and render. The report's texts are
// fixed and not translated.

#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStatusBar>
#include <QFileInfo>
#include <QPixmap>
#include <QEventLoop>
#include <QTimer>

#include "app/verzia.hpp"
#include "app/okno/viewer_okno.hpp"
#include "app/okno/viewer_start.hpp"
#include "app/okno/viewer_start_detail.hpp"
#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"
#include "base/pricina.hpp"
#include "base/run.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "viewer/viewer3d_qt.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace app::okno {

namespace {

struct ChybaSamotestu : base::Error {
    explicit ChybaSamotestu(const QString& r) : base::Error(r, "RuntimeError") {}
};

// A stop asked by a signal ends the self-test where it stands: the report
// names it, and the run ends with the signal's status.
struct Zastavene : ChybaSamotestu {
    Zastavene() : ChybaSamotestu(QStringLiteral("samotest zastavený: ") + base::stop_words()) {}
};

void pumpuj(QApplication& app) {
    if (base::stop_requested()) throw Zastavene();
    app.processEvents(QEventLoop::AllEvents);
    // Objects deleted later (the 3D loader's, the web view's) go now: the
    // event loop that would delete them never runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits `ms` with events served as they come (the 3D page's requests are
// answered on this thread; sleeping between rounds made its loading take
// seconds).
void cakaj(int ms) {
    QEventLoop slucka;
    QTimer::singleShot(ms, &slucka, &QEventLoop::quit);
    slucka.exec();
}

#ifdef Q_OS_WIN
const char* const kKoniecRiadku = "\r\n";
#else
const char* const kKoniecRiadku = "\n";
#endif

// The trial of the 3D view in a child: the browser engine with the caller's
// switches, the 3D page shown at the self-test's size until it reports its
// bridge (at most 8 s) and a little longer, as the window would show it.
// The engine may end the process for switches this machine cannot serve;
// the child ends so instead of the self-test.
int skuska_3d(int argc, char** argv) {
    // For the tests of the self-test: the child ends as one that the
    // browser engine brought down.
    if (qEnvironmentVariableIsSet("VELBRANT_SKUSKA_3D_ABORT")) std::abort();
    ::viewer::viewer3d_qt::zaregistruj_schemu();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // No model is loaded: the page's cache folder is the program's own
    // (nothing is written, and a child the engine ends leaves nothing behind).
    ::viewer::viewer3d_qt::Prehliadac3D w(QString(), QCoreApplication::applicationDirPath());
    bool most = false;
    QObject::connect(&w, &::viewer::viewer3d_qt::Prehliadac3D::stav, [&most](const QString& t) {
        if (t == QLatin1String("bridge")) most = true;
    });
    w.resize(1200, 760);
    w.show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 8000 && !most) cakaj(30);
    cakaj(1500);
    std::fprintf(stdout, "%s\n", most ? "bridge" : "bez bridge");
    return 0;
}

const base::child::ArgvModeRegistration kSkuska3D(SKUSKA_3D, skuska_3d);

// How long the self-test waits for a model to load on the 3D page.
constexpr int CAKANIE_NA_MODEL_MS = 20000;

// Serves the window until the 3D page's load has ended; false when it is
// still running after CAKANIE_NA_MODEL_MS.
bool pockaj_na_3d(QApplication& app, ViewerOkno& w) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        pumpuj(app);
        if (!w._3d_proc) return true;
        if (t.elapsed() >= CAKANIE_NA_MODEL_MS) return false;
        cakaj(30);
    }
}

}  // namespace

QString _skus_3d() {
    if (!::viewer::viewer3d_qt::dostupne()) return {};
    base::child::Options o;
    o.raw = true;
    o.extra_args = {QString::fromLatin1(SKUSKA_3D)};
    o.timeout = std::chrono::milliseconds(60000);
    o.ends_with_parent = true;
    const base::child::Result r = base::child::run(o);
    const QString prepinace = QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    const QString kde = QStringLiteral("3D prehliadač (Chromium) s prepínačmi QTWEBENGINE_CHROMIUM_FLAGS='") + prepinace +
                        QStringLiteral("' ");
    switch (r.outcome) {
        case base::child::Outcome::Exited:
            if (r.exit_code == 0) return {};
            return kde + QStringLiteral("sa nespustil (kód %1): ").arg(r.exit_code) +
                   QString::fromStdString(r.stderr_tail).trimmed().right(300);
        case base::child::Outcome::Crashed:
            return kde + QStringLiteral("spadol pri zobrazení stránky (signál %1): tento počítač tieto prepínače "
                                        "neobslúži; spustite samotest bez nich")
                             .arg(r.signal);
        case base::child::Outcome::TimedOut:
            return kde + QStringLiteral("sa nezobrazil ani za 60 s");
        default:
            return kde + QStringLiteral("sa nedal skúsiť: ") + QString::fromStdString(r.error);
    }
}

QString _pricina_neotvorenia(const QString& cesta, const QString& stav) {
    if (const QString p = base::pricina_slovom(base::pricina_neotvorenia(cesta)); !p.isEmpty()) return p;
    return stav.isEmpty() ? QStringLiteral("okno ho neotvorilo a nepovedalo prečo") : stav;
}

QString _rozdiely_citani(const ViewerOkno& w, const QString& cesta) {
    const nc1::Part prevodnik = nc1::interpreter::parse(cesta);
    QStringList casti;
    if (const QStringList r = rozdiely_citania(*w._nc1_aktualna, prevodnik); !r.isEmpty())
        casti << QStringLiteral("zoznam a panel / prevodník: ") + r.join(QStringLiteral("; "));
    if (const nc1::Part* kresba = w.nc1_pohlad->precitany_diel())
        if (const QStringList r = rozdiely_citania(*w._nc1_aktualna, *kresba, false); !r.isEmpty())
            casti << QStringLiteral("zoznam a panel / 2D strana: ") + r.join(QStringLiteral("; "));
    if (casti.isEmpty()) return {};
    return QStringLiteral("Čítania NC1 ") + QFileInfo(cesta).fileName() + QStringLiteral(" sa líšia — ") +
           casti.join(QStringLiteral(" — "));
}

int _spocitaj_viditelne_okna() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow()) ++n;
    return n;
}

QString _popis_zlyhania(const QString& kde, const QString& sprava) {
    return chvost(QStringLiteral("samotest: ") + kde + QStringLiteral("\n") + sprava + QStringLiteral("\n"), 1500);
}

void _zapis_vysledok(const QString& vystup, const QStringList& riadky) {
    const QString abs = QFileInfo(vystup).absoluteFilePath();
    if (vystup.isEmpty() || !QDir().mkpath(QFileInfo(abs).absolutePath()))
        throw base::IOError(QStringLiteral("priečinok pre výsledok samotestu sa nepodarilo vytvoriť: ") + vystup);
    QString text;
    for (const QString& r : riadky) {
        QString riadok = r;
        if (riadok.endsWith(u'\n')) riadok.chop(1);
        riadok.replace(QStringLiteral("\n"), QString::fromLatin1(kKoniecRiadku));
        text += riadok + QString::fromLatin1(kKoniecRiadku);
    }
    base::atomic_write(abs, text.toUtf8());
}

namespace {

// One file of the self-test: opened, its readings compared, its model or
// solid loaded and its drawing held against the solid. A failure throws with
// its reason; the lines of what held go to `riadky`.
void _skus_subor(QApplication& app, ViewerOkno& w, const QString& s, QStringList& riadky) {
    const bool otvorene = w.otvor_subory({s});
    // A file that its page refused counts as not opened.
    bool nacitane = otvorene;
    if (otvorene && ma_priponu(s, PRIPONY_NC1())) nacitane = !w._nc1_polozky.empty();
    if (otvorene && ma_priponu(s, PRIPONY_DXF())) nacitane = !w._dxf_polozky.empty();
    if (!nacitane)
        throw ChybaSamotestu(QStringLiteral("Nepodarilo sa otvoriť ") + base::fs_shown(s) + QStringLiteral(": ") +
                             _pricina_neotvorenia(s, w.statusBar()->currentMessage()));
    // The list, the panel and the drawing show the part the
    // converter builds: a reading of its own would show another.
    if (ma_priponu(s, PRIPONY_NC1()) && w._nc1_aktualna)
        if (const QString rozdiel = _rozdiely_citani(w, s); !rozdiel.isEmpty()) throw ChybaSamotestu(rozdiel);
    const QString meno = QFileInfo(s).fileName();
    // A model still loading when the wait is over is no model shown.
    if (!pockaj_na_3d(app, w))
        throw ChybaSamotestu(
            QStringLiteral("Model ") + meno +
            QStringLiteral(" sa nenačítal do %1 s, ktoré samotest čaká na model").arg(CAKANIE_NA_MODEL_MS / 1000));
    if (_spocitaj_viditelne_okna() != 1)
        throw ChybaSamotestu(QStringLiteral("Po otvorení ") + meno + QStringLiteral(" vzniklo ďalšie okno: ") +
                             QString::number(_spocitaj_viditelne_okna()));
    riadky << QStringLiteral("otvorene: ") + meno + QStringLiteral(" (rezim=") + w._rezim + QStringLiteral(", okna=1)");
    // A model that gave nothing to show (no part, a failed load) is a
    // failure with the loader's reason; one still loading is not.
    if (w._rezim == QStringLiteral("3d") && !w._3d_chyba.isEmpty())
        throw ChybaSamotestu(QStringLiteral("Model ") + meno + QStringLiteral(" sa nenačítal: ") + w._3d_chyba);
    // An NC1 part also goes through the 2D/3D switch: converted to a
    // solid in a child process and loaded on the 3D page.
    if (ma_priponu(s, PRIPONY_NC1()) && w._nc1_aktualna) {
        w.btn_rezim_3d->click();
        if (!pockaj_na_3d(app, w))
            throw ChybaSamotestu(QStringLiteral("Teleso NC1 ") + meno +
                                 QStringLiteral(" sa na 3D strane nenačítalo do %1 s, ktoré samotest čaká na "
                                                "model")
                                     .arg(CAKANIE_NA_MODEL_MS / 1000));
        // A part whose solid cannot be built, or whose solid the 3D
        // page could not show, is a failure with its reason.
        const bool teleso = w._rezim == QStringLiteral("3d") && w._nc1_step_cache.contains(w._nc1_aktualna->kluc);
        if (!teleso || !w._3d_chyba.isEmpty()) {
            QString dovod = !w._nc1_3d_chyba.isEmpty() ? w._nc1_3d_chyba : w._3d_chyba;
            if (dovod.isEmpty()) dovod = w.statusBar()->currentMessage();
            throw ChybaSamotestu(QStringLiteral("Teleso NC1 ") + meno + QStringLiteral(" sa nepodarilo pripraviť: ") +
                                 dovod);
        }
        // A solid built with geometry missing is no passed part.
        if (const QString neuplne = w._nc1_neuplne.value(w._nc1_aktualna->kluc); !neuplne.isEmpty())
            throw ChybaSamotestu(QStringLiteral("Teleso NC1 ") + meno + QStringLiteral(" je neúplné: ") + neuplne);
        riadky << QStringLiteral("NC1 3D: ") + meno + QStringLiteral(": teleso OK (rezim=3d)");
        // What the 2D page draws is what the solid holds: every hole,
        // slot and cut-out through a wall on the face it goes through.
        if (const auto otvory = w._nc1_otvory.constFind(w._nc1_aktualna->kluc); otvory != w._nc1_otvory.constEnd()) {
            bool porovnane = false;
            QStringList pri_obryse;
            const QStringList r = w.nc1_pohlad->rozdiely_s_telesom(*otvory, porovnane, pri_obryse);
            if (!r.isEmpty()) {
                QString text = r.mid(0, 6).join(QStringLiteral("; "));
                if (r.size() > 6) text += QStringLiteral("; … (+%1)").arg(r.size() - 6);
                throw ChybaSamotestu(QStringLiteral("2D strana NC1 ") + meno + QStringLiteral(" nekreslí teleso: ") +
                                     text);
            }
            // A figure the solid holds open to its outline (a hole touching
            // the edge) is an opening through its wall as well: counted, and
            // named.
            if (porovnane)
                riadky << QStringLiteral("NC1 2D: ") + meno +
                              QStringLiteral(": kresba = teleso (%1 otvorov v stenách %2%3)")
                                  .arg(otvory->openings.size() + size_t(pri_obryse.size()))
                                  .arg(otvory->walls.join(QStringLiteral(", ")),
                                       pri_obryse.isEmpty() ? QString()
                                                            : QStringLiteral(", z toho %1 otvorené k obrysu telesa: %2")
                                                                  .arg(pri_obryse.size())
                                                                  .arg(pri_obryse.join(QStringLiteral("; "))));
        }
        w.btn_rezim_2d->click();
        pumpuj(app);
    }
}

}  // namespace

int _samotest(QApplication& app, ViewerOkno& w, const QString& vystup, const QStringList& subory) {
    QStringList riadky;
    int kod = 0;
    int krok = 0;
    qsizetype dalsi = 0;   // the first file not yet checked
    QStringList zlyhania;  // of the files checked
    try {
        krok = 1;
        w.resize(1200, 760);
        w.show();

        krok = 2;
        QElapsedTimer t0;
        t0.start();
        while (t0.elapsed() < 400) {
            pumpuj(app);
            cakaj(20);
        }

        krok = 3;
        if (!w.windowTitle().contains(NAZOV))
            throw ChybaSamotestu(QStringLiteral("Neplatný titulok okna: '") + w.windowTitle() + QStringLiteral("'"));

        krok = 4;
        if (!w.prehliadac3d || !w.isAncestorOf(w.prehliadac3d->widget()))
            throw ChybaSamotestu(QStringLiteral("Prehliadac3D nie je potomok hlavného okna"));

        krok = 5;
        if (_spocitaj_viditelne_okna() != 1)
            throw ChybaSamotestu(QStringLiteral("Počet viditeľných okien != 1: %1").arg(_spocitaj_viditelne_okna()));
        riadky << QStringLiteral("viewer: %1 (kod %2), 1 okno, 3D vnorene OK")
                      .arg(QString::fromLatin1(verzia::VIEWER_VERZIA))
                      .arg(verzia::VIEWER_KOD);

        krok = 6;
        if (::viewer::viewer3d_qt::dostupne()) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 8000 && !w._3d_pripraveny) {
                pumpuj(app);
                cakaj(30);
            }
            riadky << QStringLiteral("3D WebEngine: ") + (w._3d_pripraveny ? QStringLiteral("stranka + QWebChannel OK")
                                                                           : QStringLiteral("bez bridge (offscreen)"));
        }

        krok = 7;
        // Every file is checked, whatever an earlier one gave: the failures
        // follow the lines of what held, each under its file's name.
        for (; dalsi < subory.size(); ++dalsi) {
            const QString& s = subory[dalsi];
            // A folder is not expanded here; a path where nothing exists
            // fails below like a refused file: a self-test that cannot see
            // its input proves nothing.
            if (QFileInfo(s).isDir()) continue;
            try {
                _skus_subor(app, w, s, riadky);
            } catch (const Zastavene&) {
                throw;
            } catch (const std::exception& e) {
                if (base::stop_requested()) throw Zastavene();
                zlyhania << _popis_zlyhania(QStringLiteral("krok 7 (%1)").arg(QFileInfo(s).fileName()),
                                            base::reason_of(e));
                // The next file starts in an empty window.
                w._3d_zastav();
                w.zavri_vsetko();
                pumpuj(app);
            }
        }

        krok = 8;
        const QPixmap obraz = w.grab();
        if (obraz.isNull() || obraz.width() < 200) throw ChybaSamotestu(QStringLiteral("Okno sa nevykreslilo"));
        if (zlyhania.isEmpty()) {
            riadky << QStringLiteral("SAMOTEST VIEWER OK");
        } else {
            riadky << zlyhania;
            zlyhania.clear();
            kod = 1;
        }
    } catch (const std::exception& e) {
        riadky << zlyhania;
        // The files a run that ended here did not reach are named.
        QStringList nekontrolovane;
        for (qsizetype i = dalsi; i < subory.size(); ++i)
            if (!QFileInfo(subory[i]).isDir()) nekontrolovane << QFileInfo(subory[i]).fileName();
        if (!nekontrolovane.isEmpty())
            riadky << QStringLiteral("nekontrolované: ") + nekontrolovane.join(QStringLiteral(", "));
        riadky << _popis_zlyhania(QStringLiteral("krok %1").arg(krok), base::reason_of(e));
        kod = base::stop_requested() ? base::stop_exit_status() : 1;
        // A stopped run says so where the caller looks, as the window does.
        if (base::stop_requested())
            std::fprintf(stderr, "velbrant-viewer: %s\n", base::stop_words().toLocal8Bit().constData());
    }

    w._3d_zastav();
    w.close();
    try {
        _zapis_vysledok(vystup, riadky);
    } catch (const std::exception& e) {
        // The report that cannot be written is told where the caller looks.
        std::fprintf(stderr, "samotest: výsledok sa nepodarilo zapísať (%s): %s\n",
                     QFile::encodeName(vystup).constData(), base::reason_of(e).toLocal8Bit().constData());
        return kod ? kod : 1;
    }
    return kod;
}

}  // namespace app::okno
