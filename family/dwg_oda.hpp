#pragma once
// The converter module for DWG drawings: turns a DWG file into a temporary
// DXF with the DWG-to-DXF converter the user installed (ODA File Converter),
// and the texts of the window that offers the converter when it is missing
// (the application's window shows it: app/dwg_okno).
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

// The window that explains the missing converter and offers its download,
// as the texts it shows, translated. Every text is plain (never markup).
struct OknoChyby {
    QString nadpis;       // the window's title
    QString text;         // the error text without the marker, trimmed
    QString vysvetlenie;  // what is needed, and the download address on a line of its own
    QString podrobnosti;  // the details (`poslat`); empty for none
    QString stiahnut;     // the button that opens the download address
    QString adresa;       // ADRESA_STIAHNUTIA()
};
OknoChyby okno_chyby(const QString& text, const QString& poslat);

// Where the converter can be downloaded.
const QString& ADRESA_STIAHNUTIA();

}  // namespace family::dwg_oda
