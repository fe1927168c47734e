#pragma once
// The drawing converter's common ground: the section lookup by designation
// (user substitutions, name rules, the standard I and U table, the world
// catalogue, angle root radii), the face class of a drawn view, the rules
// that keep fasteners, accessories, gratings and elbow pieces out of NC1, the
// weight per metre, and the NC1 text writer with its contour blocks and
// number fields. The records they work on (the part record `Vysledok`, its
// holes `Diera`, the section and strip records) are in vysledok.hpp,
// included here.
//
// Everything here is a pure function of its arguments except the user's
// profile substitutions (one process-wide map) and the memo of the angle
// root-radius rule; both are guarded by a mutex, so any thread may call
// anything.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/diery/vysledok.hpp"
#include "profiles/prierez/prierez.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace drawing::diery {

// ---------------------------------------------------------------------------
// Standard I and U table, faces

using Tab = profiles::katalog::EuTabulka;
using Riadok = std::array<double, 5>;  // h, b, tw, tf, r

// The 94 rows of IPE, HEA, HEB, HEM, UPN and UPE.
const Tab& TAB();

// ---------------------------------------------------------------------------
// Special strips, user substitutions, name list

// LSP35, LSP25 and OKOPP, in this order.
const base::OrderedMap<QString, KatalogPolozka>& TEKLA_KATALOG();
// The entry of a profile text (upper case, white space and underscores
// removed), or null.
const KatalogPolozka* katalog(const std::optional<QString>& profil);

// Substitution key: stripped, inner white space as one blank, upper case.
QString kluc_zameny(const std::optional<QString>& profil);
// The process-wide substitutions, keyed by kluc_zameny of the drawn name.
void nastav_zamenu(const QString& kluc, const QString& nazov);
void zrus_zamenu(const QString& kluc);
void vymaz_zameny();
bool ma_zamenu(const QString& kluc);

// Every profile name of the tables, sorted for display.
QStringList katalog_mien();

// ---------------------------------------------------------------------------
// Profile names and section lookup

using Meno = profiles::prierez::Meno;

// prierez(profil): the section of a designation (prierez.hpp).

// Tekla's own root radii (five angles, legs in either order), or none.
std::optional<double> polomer_tekla(double a, double b, double t);
// (r1, r2, area mm²) of an angle of the section table, legs in either order.
std::optional<UholnikKatalog> katalog_uholnika(double a, double b, double t);

// (root radius, source): "tekla", "katalog", "nahrada_katalog", "nahrada".
std::pair<double, QString> polomer_uholnika(double a, double b, double t);
// HiCAD convention for an angle record: r = round(1.5 tf, 1).
void polomer_podla_zdroja(Vysledok& r);
// The note for an angle that the catalogue holds without radii, or "".
QString poznamka_polomera(const QString& profil);

// ---------------------------------------------------------------------------
// View face classification

struct Trieda {
    std::optional<QString> trieda{};  // "v", "u", "p", "f", "x"
    std::optional<QString> hrana{};   // "dole", "hore"
    QString chyba{};
    bool operator==(const Trieda&) const = default;
};
Trieda klasifikuj(const QString& code, double H, double h, double b, double tf, double tw, int i_vw,
                  const std::vector<double>& hlines);

// ---------------------------------------------------------------------------
// Parts without NC1, weight per metre

extern const QString VYRADENE;
extern const QString VYRADENE_KOLIENKO;
// The beginning of the stand-in section name a reader gives a part whose
// drawing states no section ("výpalok Stir_1 160x119.2": the flame-cut
// file's name and size). Such a name says nothing of what the part is.
extern const QString ZASTUPNY_PROFIL;
bool je_spojovaci(const std::optional<QString>& profil);
// An accessory by its section name; never a stand-in name (ZASTUPNY_PROFIL),
// which holds a file name rather than anything the drawing states.
bool je_prislusenstvo(const std::optional<QString>& profil);
bool je_rost(const std::optional<QString>& akost);
bool vyradene(const Vysledok& r);
// kg/m from the section's sizes; a hollow section (M) with the corner radii
// of its make: cold-formed (EN 10219) unless `za_tepla` (EN 10210).
double hmotnost_m(const QString& code, double h, double b, double tw, double tf, bool za_tepla = false);
// The make of a hollow section that texts of its drawing state (its name,
// grade, parts-list row, part mark): true cold-formed (EN 10219, "cold
// formed", "za studena", a CF name, a grade of the M or ML delivery), false
// hot-finished (EN 10210, "hot finished", "za tepla", an HF name, a grade of
// the N or NL delivery); none when no text does or they contradict.
std::optional<bool> vyroba_jakla(const QStringList& texty);
// The outer corner radius of a hollow section's wall t: cold-formed after
// EN 10219-2 (2t up to 6, 2.5t up to 10, 3t beyond), hot-finished after
// EN 10210-2 (1.5t).
double polomer_rohu_jakla(double t, bool za_studena);

// The NC1 writer's failure: missing section tables, a value that is no
// finite number.
struct Nc1Chyba : base::Error {
    explicit Nc1Chyba(const QString& r) : base::Error(r, "RuntimeError") {}
};

struct VahaNc1 {
    double kgm = 0.0;
    QString zdroj;                            // where kgm came from ("EN 10210-2" for a hot-finished formula, …)
    QString nazov;                            // the name to write
    const KatalogPolozka* katalog = nullptr;  // the strip's entry, when it is one
};
// kg/m of the header: section table (I, U, L; a source "unknown" is never
// taken), strip catalogue, world catalogue, dimensions.
VahaNc1 vaha_nc1(const Vysledok& r, const QString& nazov, const QString& code);

// ---------------------------------------------------------------------------
// NC1 text

// The whole NC1 text of a record: LF line ends, a final LF after "EN".
// Throws Nc1Chyba for missing section tables or a value that is no finite
// number (no field ever reads "nan" or "inf").
QString nc1_text(const Vysledok& r, const QString& zakazka, const QString& vykres);

// What nc1_text would not carry or cannot write, one Slovak error text each
// (for the record's `kontrola`): values that are no finite number, holes and
// contours on faces the section code has no block for.
QStringList nc1_nezapisane(const Vysledok& r);

// Substitution, name rules, then the world catalogue.
Meno dstv_name(const QString& profil);

// A designation some section table, the world catalogue or a name rule
// knows (a section after a part's mark, a list's column of sections).
bool znamy_profil(const QString& profil);

// A number written with a decimal comma or point ("12,5" -> 12.5; "1,000"
// -> 1.0). base::ValueError for anything else, "inf" and "nan" included.
double cislo_s_ciarkou(const QString& s);

// The faces of a profile code: I, U "vou"; L "vu"; M "vouh"; B, RO, RU "v";
// every other code "vou".
QString plochy_profilu(const QString& code);

// The user's chosen name for a drawn profile name, else the name itself.
QString zamena(const QString& profil);

}  // namespace drawing::diery
