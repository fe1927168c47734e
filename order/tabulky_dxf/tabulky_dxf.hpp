#pragma once
// The part rows that a drawing itself carries: grid part tables, sheet
// labels of plates and profiles, Advance Steel field headers, field headings
// and position circles, Tekla assembly lists and view balloons, parts-list
// tables and free part descriptions. The rows of one mark are merged in a
// fixed order of trust (a disagreement on length or count becomes a note on
// the kept row), every row is placed on the sheet in words ("vpravo hore"),
// and a row is proposed for a cut-out that the user drew around one part's
// views (only proposed: the user decides).
//
// Everything here only reads the drawing; nothing outlives a call and
// nothing is stored on the document, so a reader of the drawing may call
// riadky_tabuliek again while it runs.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "order/susedia.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika.hpp"

namespace dxf::entities {
class Document;
}

namespace order::tabulky_dxf {

using flat::plochy::Bod;
using flat::plochy::RiadokTabulky;
using flat::plochy::TextovyZaznam;
using flat::plochy::Texty;
// A rectangle (x0, y0, x1, y1): least x, least y, greatest x, greatest y.
using Bbox = flat::plochy::Rozsah;
using Obdlznik = drawing::prevod::Obdlznik;

// The largest difference (mm) at which two lengths of one mark agree.
inline constexpr double TOL_DLZKA = 1.0;

// ---------------------------------------------------------------------------
// Row record and merging

// The canonical form of the row's mark, the key rows are merged by.
QString kluc(const RiadokTabulky& r);
// "1006 · PL10*120 · 36× · S355J2 · 1320 mm · tabuľka (vpravo hore)".
QString popis(const RiadokTabulky& r);
// A number for people: two decimals, trailing zeros and point dropped, a
// decimal comma ("1318,5", "1320"); absent gives "".
QString cs(std::optional<double> x);

// ---------------------------------------------------------------------------
// Table cells and column roles

// Role names: the row fields a table column fills.
inline const QString ZNACKA = QStringLiteral("znacka");
inline const QString PROFIL = QStringLiteral("profil");
inline const QString POCET = QStringLiteral("pocet");
inline const QString AKOST = QStringLiteral("akost");
inline const QString DLZKA = QStringLiteral("dlzka");
inline const QString HMOTNOST = QStringLiteral("hmotnost");

// Role -> cell text of one table row (a role present with no value counts
// as missing).
using Zaznam = base::OrderedMap<QString, std::optional<QString>>;

// ---------------------------------------------------------------------------
// Grid tables

// Header columns: (x, role) of every header cell in x order.
using HlavickaStlpcov = std::vector<std::pair<double, std::optional<QString>>>;
// The x range [od, po) of one of several tables whose headers share a band.
struct RozsahStlpcov {
    double od = 0.0;
    double po = 0.0;
};

// ---------------------------------------------------------------------------
// Row proposal for a manual cut-out

inline constexpr double OKNO_VYSKY = 6.0;
inline constexpr double VLASTNIK_VYSKY = 15.0;

// A text of the drawing in or around a cut-out: text, insertion point, height.
struct TextVyrezu {
    QString text;
    double x = 0.0, y = 0.0;
    double h = 0.0;
    friend bool operator==(const TextVyrezu&, const TextVyrezu&) = default;
};

// What is known of one cut-out for pairing it with a row.
struct Vyrez {
    std::vector<Obdlznik> obdlzniky;
    std::vector<TextVyrezu> texty{};
    QString profil{};
    std::optional<double> dlzka{};
    std::vector<double> hodnoty{};
    double vyska_pisma = 2.5;
    std::vector<Obdlznik> ine{};
};

// The proposal: the row (the caller's own record) or none, the rows to offer,
// "ok" / "pozor" / "nic", what it rests on ("stitok", "znacka",
// "geometria" or ""), and the reason for the user.
struct Navrh {
    const RiadokTabulky* riadok = nullptr;
    std::vector<const RiadokTabulky*> kandidati;
    QString stav;
    QString priradenie;
    QString dovod;
};

Navrh navrhni_riadky(const Vyrez& vyrez, const std::vector<RiadokTabulky>& riadky);

// ---------------------------------------------------------------------------
// Part rows of a drawing

// The row sources' labels, in the order of trust.
inline const QString& ZDROJ_TABULKA = flat::plochy::ZDROJ_TABULKY;
inline const QString ZDROJ_STITOK = QStringLiteral("štítok ZORVAND");
inline const QString ZDROJ_ADVANCE = QStringLiteral("hlavička Advance Steel");
inline const QString ZDROJ_NADPIS = QStringLiteral("nadpis TQZ");
inline const QString ZDROJ_TEKLA_ZOZNAM = QStringLiteral("kusovník Tekla");
inline const QString ZDROJ_TEKLA_BALON = QStringLiteral("balón Tekla");
inline const QString ZDROJ_KUSOVNIK = QStringLiteral("kusovník");
inline const QString ZDROJ_POPIS = QStringLiteral("popis vo výkrese");

// Every part row the drawing carries, merged by mark, placed. The text
// records are read once; a source that fails contributes nothing (the
// guard's ChybaZlozitosti passes to the caller). The texts it reads figures
// from are not noted as a reading's (base::figury::Zapis): a caller that
// takes a row's figure for a part notes it.
std::vector<RiadokTabulky> riadky_tabuliek(dxf::entities::Document& doc, const QString& path = {});

// The box of each grid table of text cells in the model space (its header
// line and its part rows): where the drawing's parts table stands.
std::vector<Bbox> oblasti_mriezok(const dxf::entities::Document& doc);

}  // namespace order::tabulky_dxf
