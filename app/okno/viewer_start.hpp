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

inline constexpr const char* TEXT_ROOT_SANDBOX =
    "3D prehliadač (Chromium) sa pod používateľom root so zapnutým sandboxom nespustí a ukončil by program: "
    "spustite ho ako bežný používateľ alebo nastavte QTWEBENGINE_DISABLE_SANDBOX=1.";

// The command line of the self-test's trial of the 3D view (a child of the
// program that shows the 3D page once), and the trial itself: why the
// browser engine cannot show the page with the switches and the platform
// of this run (it ended the child, or did not show the page within 60 s);
// empty when it can, or without the browser engine.
inline constexpr char SKUSKA_3D[] = "--samotest-3d";

}  // namespace app::okno
