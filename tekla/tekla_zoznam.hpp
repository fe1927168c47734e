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
// None when the file's status cannot be read.
std::optional<KlucSuboru> _kluc(const QString& cesta);

// Bytes charged to the prefilter in this process.
std::atomic<qint64>& _precitane();

// Lower-cased marks of a Tekla drawing: every run of ASCII letters and digits
// that is one to three letters and one to four digits. None when the bytes
// do not hold "Tekla Structures".
std::optional<QSet<QString>> _znacky_v_bajtoch(std::string_view bajty);
// The same for a file, cached per file version; none when the file is not a
// Tekla drawing, cannot be read, is larger than MAX_BAJTOV, or the budget is
// spent.
std::optional<QSet<QString>> _znacky_suboru(const QString& cesta);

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
// Texts grouped into lines, top first: a text joins the last line when its y
// lies less than `tol` from the line's first y; each line left to right.
std::vector<RiadokTextu> _riadky(std::vector<PolozkaTextu> tx, double tol = 1.0);

// The short name of an assembly drawing: its first token of one to three
// letters, a hyphen and one to three digits, else its first 24 characters.
QString _kratko(const QString& meno);
// The grade in a text (an S grade first, else another grade), or empty.
QString _akost(const QString& t);
// A decimal number with a point or a comma; base::ValueError otherwise.
double _c(const QString& t);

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

// The parts lists of a drawing, read once per file version (a failure too,
// as null). With `pop` the drawing's document leaves the drawing input's
// cache once its texts are taken.
ZoznamPtr _cti(const QString& cesta, bool pop = true);

// ---------------------------------------------------------------------------
// Exploded drawings

// No block reference in model space and a TEXT reading exactly "Tekla
// Structures".
bool je_tekla_rozbita(const dxf::entities::Document& doc);

// One record per parts-list entry to be made from this drawing, each with a
// check that says what to do, or one summary record that says why there is
// none; empty when the drawing is not an exploded Tekla drawing.
std::vector<Vysledok> spracuj(const QString& path, const dxf::entities::Document& doc);

// The lower-case names, without extension, of the DXF files in the drawing's
// folder and in the folders beside it, the drawing itself left out. A
// folder that cannot be read, or that holds more than MAX_SUBOROV DXF files,
// adds nothing. Listings are kept per folder and its modification time.
QSet<QString> _vypalky_okolo(const QString& cesta);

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
    QString zdroj;
};

// The DXF drawings to search for a flame-cut file: those in the parent of
// its folder and in that parent's other subfolders, by name.
QStringList _zdroje(const QString& cesta);

// The plate data of mark `znacka` from the parts lists around the flame-cut
// file `cesta`, checked against its outline L × W (either orientation);
// none when the mark is no mark, no list row names it, or a row names it
// with a profile that is no plate.
std::optional<UdajePlechu> z_zoznamu(const QString& cesta, const std::optional<QString>& znacka,
                                     std::optional<double> L = std::nullopt, std::optional<double> W = std::nullopt);

}  // namespace tekla::tekla_zoznam
