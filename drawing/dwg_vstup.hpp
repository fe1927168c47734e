#pragma once
// The entry for DWG drawings (the shared error of known conversion failures
// is drawing/chyba_prevodu.hpp).
//
// DWG is not read by the system itself: where the build edition allows it,
// a DWG file is handed to the converter module `dwg_oda` (family/dwg_oda),
// which turns it into a temporary DXF with the DWG-to-DXF converter the user
// installed; in the other edition a DWG file is refused and no converter is
// searched for or started. The self-test rows check the build edition and
// the DWG components of the program; a build step reads their texts.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "base/errors.hpp"
#include "drawing/chyba_prevodu.hpp"
#include "family/dwg_oda.hpp"

namespace drawing {

// The edition does not open DWG at all; nothing was searched for or started.
struct DwgNepodporovane : ChybaPrevodu {
    explicit DwgNepodporovane(const QString& sprava) : ChybaPrevodu(sprava, "DwgNepodporovane") {}
};

}  // namespace drawing

namespace drawing::dwg_vstup {

// True when the path, in lower case, ends with ".dwg".
bool je_dwg(const QString& cesta);

// The refusal text, translated.
QString sprava_dwg_nepodporovane();

// The operations of the converter module, as the DWG entry uses them.
struct ModulDwg {
    // Path of a temporary DXF converted from the DWG file.
    std::function<QString(const QString&)> dwg_na_dxf;
    // The marker the module puts into its error text when the user's
    // converter is missing.
    QString ODA_CHYBA;
    // The texts of the window that explains the missing converter and
    // offers it, for an error text and its details.
    std::function<family::dwg_oda::OknoChyby(const QString& text, const QString& poslat)> okno_chyby;
};

// Raised when a named module is not part of this program.
struct ModulNenajdeny : base::Error {
    explicit ModulNenajdeny(const QString& meno)
        : base::Error(QStringLiteral("No module named '%1'").arg(meno), "ModuleNotFoundError") {}
};

// The module of that name as this build holds it; ModulNenajdeny when the
// build does not have it. Modules are parts of the program itself: nothing
// is searched for on a path or in the current folder.
using NacitajModul = std::function<const ModulDwg&(const QString& meno)>;
const ModulDwg& nacitaj_modul(const QString& meno);

// The path of a temporary DXF made from the DWG file. DwgNepodporovane in
// an edition without DWG; errors of loading the converter module and of the
// module itself pass unchanged.
QString dwg_na_dxf(const QString& path);

// The converter module's download window for the error of a failed
// conversion, when the error is the module's missing converter; nothing
// otherwise (and nothing in an edition without DWG). `poslat` goes unchanged
// to the window's details. The window itself is the application's to show
// (app/dwg_okno).
std::optional<family::dwg_oda::OknoChyby> okno_prevodnika(const QString& text, const QString& poslat = {});

// One self-test row: whether the check passed, and its plain-ASCII text.
using Riadok = std::pair<bool, QString>;
std::vector<Riadok> samotest_riadky();

// The same operations for a given edition value, module loader and packaged
// state (the build's values above).
QString dwg_na_dxf(const QString& path, std::string_view ed, const NacitajModul& nacitaj);
std::optional<family::dwg_oda::OknoChyby> okno_prevodnika(const QString& text, const QString& poslat,
                                                         std::string_view ed, const NacitajModul& nacitaj);
std::vector<Riadok> samotest_riadky(std::string_view ed, bool z_balika,
                                    const std::function<bool(const QString&)>& da_sa_importovat,
                                    const NacitajModul& nacitaj);

}  // namespace drawing::dwg_vstup
