#pragma once
// Tekla drawings saved exploded into plain lines: no Part or Mark blocks,
// outlines, dimensions and labels in one layer, so no geometry is read from
// them. What they hold in clean text are their parts lists. This unit reads
// those lists: an exploded drawing gives one record per list entry with an
// instruction for manual handling (never NC1 from guessed geometry), and a
// flame-cut file without description gets its plate's thickness, size,
// grade and count from the lists of the exploded drawings around it.
//
// Sibling drawings are looked at through a raw-byte prefilter (12 MiB per
// file, 800 MiB per process) before any is loaded; prefilter results,
// parts lists and folder listings are kept per file or folder version for
// the life of the process, behind locks.

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"

namespace dxf::entities {
class Document;
}

namespace tekla::tekla_zoznam {

using drawing::diery::Vysledok;

// Sources of the records.
extern const QString ZDROJ;        // "výkres Tekly (čiary bez blokov)"
extern const QString ZDROJ_SUHRN;  // "nerozpoznaný výkres"

// A folder with more DXF files than this is not searched.
inline constexpr int MAX_SUBOROV = 300;
// A file larger than this is not scanned; no file is read once more than
// the budget has been charged in this process.
inline constexpr qint64 MAX_BAJTOV = 12LL * 1024 * 1024;
inline constexpr qint64 MAX_PRECITANE = 800LL * 1024 * 1024;

// ---------------------------------------------------------------------------
// Prefilter and text helpers

// A file version: the path exactly as passed, the modification time in
// seconds (with its fraction) and the size.
struct KlucSuboru {
    QString cesta;
    double cas = 0.0;
    qint64 velkost = 0;
    friend bool operator==(const KlucSuboru&, const KlucSuboru&) = default;
};

// One text of a parts list: insertion point, height, text.
struct PolozkaTextu {
    double x = 0.0, y = 0.0, vyska = 0.0;
    QString text;
    friend bool operator==(const PolozkaTextu&, const PolozkaTextu&) = default;
};
struct RiadokTextu {
    double y = 0.0;
    std::vector<PolozkaTextu> polozky;
};

// ---------------------------------------------------------------------------
// Parts lists

struct RiadokZoznamu {
    QString poz;     // mark, lower case
    QString profil;  // as written ("PL10*107")
    QString akost;
    int ks = 0;
    double dlzka = 0.0;
    std::optional<int> celkom;  // assemblies, on rows of an assembly list
    QString vykres;             // the drawing's path as passed
    friend bool operator==(const RiadokZoznamu&, const RiadokZoznamu&) = default;
};
struct ZoznamDielov {
    QHash<QString, int> nadpisy;  // plate headings: mark -> count
    std::vector<RiadokZoznamu> riadky;
};
using ZoznamPtr = std::shared_ptr<const ZoznamDielov>;

// ---------------------------------------------------------------------------
// Exploded drawings

// No block reference in model space and a TEXT reading exactly "Tekla
// Structures".
bool je_tekla_rozbita(const dxf::entities::Document& doc);

// One record per parts-list entry to be made from this drawing, each with a
// check that says what to do, or one summary record that says why there is
// none; empty when the drawing is not an exploded Tekla drawing.
std::vector<Vysledok> spracuj(const QString& path, const dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// Plate data for flame-cut files

struct UdajePlechu {
    QString poz;  // the mark as passed
    double hrubka = 0.0, a = 0.0, b = 0.0;
    QString akost, profil, vykres;
    QString rozpor;  // empty, or the message on conflicting sizes
    bool rozmery_ok = true;
    QString rozmery_txt;
    std::optional<int> pocet;
    bool pocet_ok = false;
    QString pocet_popis;
    // Empty, or why the headings state no count: a heading of no count of
    // pieces ("p97, Ks: 0") or headings of other counts, each named.
    QString pocet_chyba;
    QString zdroj;
};

// The plate data of mark `znacka` from the parts lists around the flame-cut
// file `cesta`, checked against its outline L × W (either orientation);
// none when the mark is no mark, no list row names it, or a row names it
// with a profile that is no plate.
std::optional<UdajePlechu> z_zoznamu(const QString& cesta, const std::optional<QString>& znacka,
                                     std::optional<double> L = std::nullopt, std::optional<double> W = std::nullopt);

}  // namespace tekla::tekla_zoznam
