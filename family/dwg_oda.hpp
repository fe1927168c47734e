#pragma once
// The converter module for DWG drawings: turns a DWG file into a temporary
// DXF with the DWG-to-DXF converter the user installed (ODA File Converter),
// and shows the window that offers the converter when it is missing.
//
// The converter is the program named by the setting the application provides
// (nastav_nastavenie), else "ODAFileConverter" found on PATH. It is started
// directly with an argument vector (never through a shell), in a private
// temporary folder (owner-only permissions) that holds a copy of the DWG
// under a fixed name, so that no part of the user's file name can act as an
// option or a file-name pattern of the converter. The temporary folders are
// removed when the program ends.

#include <functional>
#include <optional>

#include <QString>

#include "base/errors.hpp"

class QWidget;
class QMessageBox;

namespace family::dwg_oda {

// A failed conversion; the message is the text for the user. When the
// converter is missing, the text contains ODA_CHYBA().
struct ChybaOda : base::Error {
    explicit ChybaOda(const QString& sprava) : base::Error(sprava, "ChybaOda") {}
};

// The marker of the error text of a missing converter.
const QString& ODA_CHYBA();

// The converter program as the user configured it (a path), or absent.
using Nastavenie = std::function<std::optional<QString>()>;
void nastav_nastavenie(Nastavenie zdroj);
// Translation of the module's texts by their Slovak source (absent: Slovak).
void nastav_prekladac(std::function<QString(const QString&)> tr);

// The converter program: the configured one when set, else the one on PATH;
// absent when neither exists.
std::optional<QString> najdi_prevodnik();

// Converts `path` and returns the path of the temporary DXF. ChybaOda when
// the file is missing, the converter is missing (text with ODA_CHYBA()),
// fails, runs past `limit_ms` (it is then killed) or makes no DXF.
QString dwg_na_dxf(const QString& path);
QString dwg_na_dxf(const QString& path, const QString& prevodnik, int limit_ms = 300000);

// Shows the window that explains the missing converter and offers its
// download; `poslat` is shown as the details. Runs on the GUI thread.
void ukaz_chybu_oda(QWidget* okno, const QString& text, const QString& poslat);
// The window itself, not yet shown.
QMessageBox* _okno_chyby(QWidget* okno, const QString& text, const QString& poslat);

// Where the converter can be downloaded.
const QString& ADRESA_STIAHNUTIA();

}  // namespace family::dwg_oda
