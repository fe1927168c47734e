#pragma once
// The window that explains a missing DWG converter and offers its download:
// the texts of the converter module (family/dwg_oda, reached through the DWG
// entry drawing/dwg_vstup) in a message box of the program.

#include <QString>

#include "family/dwg_oda.hpp"

class QMessageBox;
class QWidget;

namespace app::dwg_okno {

// The window of those texts, not yet shown: a warning with the plain texts,
// the details when there are any, a button that opens the download address
// and Close.
QMessageBox* okno_chyby(QWidget* rodic, const family::dwg_oda::OknoChyby& okno);

// Shows that window (modal) when the error of a failed conversion is the
// converter module's missing converter, and then tells true. `poslat` goes
// unchanged to the window's details. Runs on the GUI thread.
bool ukaz_chybu_prevodnika(QWidget* rodic, const QString& text, const QString& poslat = {});

}  // namespace app::dwg_okno
