#pragma once
// The viewer's start-up and its self-test mode.
//
// spusti_viewer reads the command line, names the settings store, registers
// the 3D page's URL scheme, creates the application, loads the language and
// the theme, builds the window and then either runs the self-test or shows
// the window and enters the event loop. Child processes of the program are
// dispatched by main() before it is called.

#include <QString>
#include <QStringList>

class QApplication;

namespace app::okno {

class ViewerOkno;

// The whole run; returns the process's exit code. `argc` must outlive the
// application object (Qt keeps a reference to it).
int spusti_viewer(int& argc, char** argv);

// The self-test: shows the window, checks it, opens each file, renders,
// closes the window and writes the report `vystup`. Returns 0 or 1; errors
// while closing or writing the report are thrown.
int _samotest(QApplication& app, ViewerOkno& w, const QString& vystup, const QStringList& subory);

// Visible top-level windows of the application.
int _spocitaj_viditelne_okna();

// Writes the self-test's report: the entries in order, each ended by the
// platform's line end (a multi-line entry keeps its lines). The report's
// folder is made first. Throws base::IOError when it cannot be written.
void _zapis_vysledok(const QString& vystup, const QStringList& riadky);
// The failure entry of the self-test: where it failed, then a line with the
// kind of error and its message, at most the last 1500 characters.
QString _popis_zlyhania(const QString& kde, const QString& druh, const QString& sprava);

// Why the 3D view's browser engine would end this process as it starts: it
// refuses to run as root (real user id 0) while its sandbox is on. The
// sandbox is off when QTWEBENGINE_DISABLE_SANDBOX is set and not empty, or
// when the engine's switches (QTWEBENGINE_CHROMIUM_FLAGS) hold
// --no-sandbox. Empty when nothing stands in the way.
QString _prekazka_3d(bool root, const QByteArray& bez_sandboxu, const QByteArray& prepinace);
inline constexpr const char* TEXT_ROOT_SANDBOX =
    "3D prehliadač (Chromium) sa pod používateľom root so zapnutým sandboxom nespustí a ukončil by program: "
    "spustite ho ako bežný používateľ alebo nastavte QTWEBENGINE_DISABLE_SANDBOX=1.";
// The same for this process and its environment (never on Windows).
QString _prekazka_3d();

// The command line of the self-test's trial of the 3D view (a child of the
// program that shows the 3D page once), and the trial itself: why the
// browser engine cannot show the page with the switches and the platform
// of this run (it ended the child, or did not show the page within 60 s);
// empty when it can, or without the browser engine.
inline constexpr char SKUSKA_3D[] = "--samotest-3d";
QString _skus_3d();

}  // namespace app::okno
