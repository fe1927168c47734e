/*
 * Puts the edition check in front of the DWG converter module and reports on both in self-test
 * rows. Conversion, the error window and the self-test each have a form that takes the edition and
 * the module loader as arguments, and a short form that passes in the build's own values, so both
 * run the same logic. Conversion and window ask the edition first and call the loader only after
 * it agrees.
 */
#include "drawing/dwg_vstup.hpp"
#include "drawing/dwg_vstup_detail.hpp"

#include <new>

#include "base/py/pytext.hpp"
#include "drawing/poistka.hpp"
#include "drawing/poistka_detail.hpp"
#include "drawing/edicia.hpp"
#include "drawing/preklad.hpp"


namespace drawing::dwg_vstup {

bool je_dwg(const QString& cesta) { return base::py::lower(cesta).endsWith(QLatin1String(".dwg")); }

QString sprava_dwg_nepodporovane() {
    return tr("DWG výkresy táto verzia neotvára — ulož výkres v CAD ako DXF (napr. AutoCAD: Uložiť ako → DXF)");
}

const ModulDwg& nacitaj_modul(const QString& meno) {
#if defined(VELBRANT_DWG_ODA) && VELBRANT_DWG_ODA
    if (meno == QLatin1String("dwg_oda")) {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid for callers.
        static const ModulDwg modul{
            [](const QString& path) { return family::dwg_oda::dwg_na_dxf(path); },
            family::dwg_oda::ODA_CHYBA(),
            [](const QString& text, const QString& poslat) { return family::dwg_oda::okno_chyby(text, poslat); },
        };
        return modul;
    }
#endif
    throw ModulNenajdeny(meno);
}

bool _da_sa_importovat(const QString& modul) {
    // The DXF library of this program has no wrapper of an outside DWG
    // converter; the converter module is built in where the edition has it.
    try {
        // Loading is itself the test. Only ModulNenajdeny counts as absent; any other exception
        // passes to the caller.
        nacitaj_modul(modul);
        return true;
    } catch (const ModulNenajdeny&) {
        return false;
    }
}

QString dwg_na_dxf(const QString& path, std::string_view ed, const NacitajModul& nacitaj) {
    if (!edicia::dwg_povolene(ed))
        throw DwgNepodporovane(poistka::_meno_suboru(path) + QStringLiteral(": ") + sprava_dwg_nepodporovane());
    return nacitaj(QStringLiteral("dwg_oda")).dwg_na_dxf(path);
}

QString dwg_na_dxf(const QString& path) { return dwg_na_dxf(path, edicia::EDICIA(), nacitaj_modul); }

std::optional<family::dwg_oda::OknoChyby> okno_prevodnika(const QString& text, const QString& poslat,
                                                         std::string_view ed, const NacitajModul& nacitaj) {
    if (!edicia::dwg_povolene(ed)) return std::nullopt;
    const ModulDwg& m = nacitaj(QStringLiteral("dwg_oda"));
    // The empty marker must be ruled out first, because `contains` with an empty string is true
    // for every text. An unset `okno_chyby` would throw when called.
    if (m.ODA_CHYBA.isEmpty() || !text.contains(m.ODA_CHYBA) || !m.okno_chyby) return std::nullopt;
    return m.okno_chyby(text, poslat);
}

std::optional<family::dwg_oda::OknoChyby> okno_prevodnika(const QString& text, const QString& poslat) {
    return okno_prevodnika(text, poslat, edicia::EDICIA(), nacitaj_modul);
}

namespace {

QString meno_chyby(const std::exception& e) {
    // The program's own errors carry a type name; a std::runtime_error, for example, ends as
    // "Exception".
    if (auto* be = dynamic_cast<const base::Error*>(&e)) return QString::fromStdString(be->type_name());
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("MemoryError");
    return QStringLiteral("Exception");
}

}  // namespace

std::vector<Riadok> samotest_riadky(std::string_view ed, bool z_balika,
                                    const std::function<bool(const QString&)>& da_sa_importovat,
                                    const NacitajModul& nacitaj) {
    std::vector<Riadok> riadky;
    riadky.emplace_back(true, QStringLiteral("edicia: ") + edicia::edicia(ed));
    try {
        if (edicia::je_predaj(ed)) {
            bool odmietnute = false;
            try {
                // The refusal comes before the path is used, so the file need not exist. Any error
                // other than the refusal leaves this block and becomes the failed row of the outer
                // catch.
                dwg_na_dxf(QStringLiteral("samotest.dwg"), ed, nacitaj);
            } catch (const DwgNepodporovane&) {
                odmietnute = true;
            }
            riadky.emplace_back(odmietnute, QStringLiteral("predaj: DWG sa neotvara"));
        }
        if (z_balika) {
            riadky.emplace_back(!da_sa_importovat(QStringLiteral("ezdxf.addons.odafc")),
                                QStringLiteral("v baliku nie je obal prevodnika DWG (ezdxf odafc)"));
            const bool beta = edicia::je_beta(ed);
            // Passes when presence and edition agree: module present outside beta gives true ==
            // false, a failed row.
            riadky.emplace_back(da_sa_importovat(QStringLiteral("dwg_oda")) == beta,
                                beta ? QStringLiteral("beta: modul pre DWG je v baliku")
                                     : QStringLiteral("predaj: modul pre DWG nie je v baliku"));
        }
    } catch (const std::exception& e) {
        // Rows added before the error stay in the list.
        riadky.emplace_back(false, QStringLiteral("edicia: kontrola DWG ") + meno_chyby(e));
    }
    return riadky;
}

std::vector<Riadok> samotest_riadky() {
#if defined(VELBRANT_PACKAGED) && VELBRANT_PACKAGED
    constexpr bool z_balika = true;
#else
    // Without packaging, the two component rows are left out.
    constexpr bool z_balika = false;
#endif
    return samotest_riadky(edicia::EDICIA(), z_balika, _da_sa_importovat, nacitaj_modul);
}

}  // namespace drawing::dwg_vstup
