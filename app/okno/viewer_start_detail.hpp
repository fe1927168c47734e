#pragma once
// The internal helpers of app/okno/ behind viewer_start.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "app/okno/viewer_start.hpp"

namespace app::okno {

// The self-test: shows the window, checks it, opens each file, renders,
// closes the window and writes the report `vystup`. Returns 0 or 1; errors
// while closing or writing the report are thrown.
int _samotest(QApplication& app, ViewerOkno& w, const QString& vystup, const QStringList& subory);

// How the readings of the NC1 file `cesta` that the window shows (the
// list and the panel, the drawing) differ from the converter's reading of
// it: one text naming each pair of readings and what differs, empty when
// they agree. Throws what the converter's reading throws.
QString _rozdiely_citani(const ViewerOkno& w, const QString& cesta);

// Why the window could not open `cesta`, in words: what the path is when
// it is no file to read (nothing, a link that loops or leads nowhere, a
// FIFO, a device, a socket, a file without the right to read it), else the
// window's own message `stav`.
QString _pricina_neotvorenia(const QString& cesta, const QString& stav);

// Visible top-level windows of the application.
int _spocitaj_viditelne_okna();

// Writes the self-test's report: the entries in order, each ended by the
// platform's line end (a multi-line entry keeps its lines). The report's
// folder is made first. Throws base::IOError when it cannot be written.
void _zapis_vysledok(const QString& vystup, const QStringList& riadky);
// The failure entry of the self-test: where it failed, then a line with the
// cause in words (no name of an error type), at most the last 1500
// characters.
QString _popis_zlyhania(const QString& kde, const QString& sprava);

// Why the 3D view's browser engine would end this process as it starts: it
// refuses to run as root (real user id 0) while its sandbox is on. The
// sandbox is off when QTWEBENGINE_DISABLE_SANDBOX is set and not empty, or
// when the engine's switches (QTWEBENGINE_CHROMIUM_FLAGS) hold
// --no-sandbox. Empty when nothing stands in the way.
QString _prekazka_3d(bool root, const QByteArray& bez_sandboxu, const QByteArray& prepinace);

// The same for this process and its environment (never on Windows).
QString _prekazka_3d();

QString _skus_3d();

}  // namespace app::okno
