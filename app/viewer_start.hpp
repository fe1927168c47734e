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

}  // namespace app::okno
