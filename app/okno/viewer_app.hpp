#pragma once
// What the viewer's window shares and what has no state: the edition's
// constants, the program's folder and asset files, the number formatters of
// the property panels and measuring read-outs, the records of opened files,
// and the data carried by the rows of the file list.
//
// Every text for the user is a Slovak source text translated through
// preloz(); placeholders in braces are filled afterwards, in one pass
// (vypln), so a value can never expand another placeholder.

#include <optional>
#include <utility>
#include <vector>

#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "nc1/model.hpp"

namespace app::okno {

// The edition's name: application name, window title, dialogs, self-test.
inline const QString NAZOV = QStringLiteral("Velbrant Viewer");

// Update channel and the only installer path an offer may carry. Windows
// builds use the Windows channel; other systems ask for their own channel
// and its package.
#ifdef Q_OS_WIN
inline constexpr const char* OTA_PLATFORMA = "viewer-windows";
inline constexpr const char* OTA_URL_VZOR = R"(^/app/download/velbrant-viewer-windows-[0-9]{1,9}\.exe$)";
#else
inline constexpr const char* OTA_PLATFORMA = "viewer-linux";
inline constexpr const char* OTA_URL_VZOR = R"(^/app/download/velbrant-viewer-linux-[0-9]{1,9}\.tar\.gz$)";
#endif
// The base address of the update service (https, host only, no trailing
// "/"), set when the program is built (CMake VELBRANT_OTA_SERVER).
QString OTA_SERVER();
// OTA_URL_VZOR compiled once. Use it only through plna_zhoda(): "$" also
// matches before a final line feed.
const QRegularExpression& OTA_URL_RE();
// True when the whole of `text` matches `re` (no trailing line feed
// allowed).
bool plna_zhoda(const QRegularExpression& re, const QString& text);

inline constexpr int MAX_POSLEDNE = 10;

const QStringList& PRIPONY_3D();
const QStringList& PRIPONY_NC1();
const QStringList& PRIPONY_DXF();
const QStringList& PRIPONY_VSETKY();
// True when the lower-cased `meno` ends with one of `pripony`.
bool ma_priponu(const QString& meno, const QStringList& pripony);

inline constexpr int STRANKA_UVOD = 0;
inline constexpr int STRANKA_3D = 1;
inline constexpr int STRANKA_NC1 = 2;
inline constexpr int STRANKA_DXF = 3;

// round(x, n) of Python: ties to even on the stored double.
double zaokruhli(double x, int n);

// Translation of a Slovak source text (never QObject::tr).
QString preloz(const char* text);
QString preloz(const QString& text);
// Fills placeholders "{name}" of `sablona` in one pass: the values inserted
// are never searched again. Unknown placeholders stay as they are.
QString vypln(const QString& sablona, std::initializer_list<std::pair<QString, QString>> hodnoty);

// The last component of a path, "/" and "\" both counting as separators.
QString meno_suboru(const QString& cesta);

// The last `n` code points of `text`, never splitting a surrogate pair.
QString chvost(const QString& text, qsizetype n);

// Data of one row of the file list (column 0, Qt::UserRole): ("3d", list
// of part ids), ("nc1", index into the NC1 items) or ("dxf", index into the
// DXF items).
struct RiadokData {
    QString druh;
    QVariant hodnota;
};

// One opened NC1 file.
struct Diera1 {
    QString plocha;  // face letter as read
    double x = 0.0;
    double y = 0.0;
    double d = 0.0;
};
struct PolozkaNC1 {
    QString cesta;
    QString text;     // the whole file as nc1::interpreter::read_text gives it
    // The reading's key: a hash of the file's name and of `text`, what the
    // part is made of. The solid of the 3D page is made from this reading
    // and kept under this key, so a file revised on disk (whatever its file
    // time says) is never shown as the solid of its earlier text.
    QString kluc;
    QString pozicia;  // nc1::part_mark: the piece, else the file's stem
    QString profil;
    double dlzka = 0.0;
    QString akost;
    int pocet = 1;  // 0: the file states no whole count of at least one
    double h = 0.0;
    double b = 0.0;
    double tw = 0.0;
    double tf = 0.0;
    double r = 0.0;
    std::optional<double> hmotnost;  // kg of one piece of a section (a plate's: hmotnost_kusu)
    bool plech = false;              // type code B: its mass comes from its shape
    std::vector<Diera1> diery;
    QStringList varovania;
    QStringList opravy;  // what the reading mended in the file, as the panel shows it
    // The lines of the file the reading did not read, each note naming its
    // lines: what the panel shows of the part may lack what they hold.
    QStringList neprecitane;
    // The header's figures not taken as the file writes them (no number,
    // below zero, an exponent form), as the converters name them.
    QStringList hlavicka;
};

// Reads one NC1 file for viewing. Throws base::ValueError when the header
// names no section, base::IOError when the file cannot be read.
PolozkaNC1 nacitaj_nc1_polozku(const QString& cesta);

// How another reading of the same file differs from the record in what the
// list and the panel show of a part: section, length, count, grade and
// holes (each hole's face, position and diameter, or only their number
// when `polohy_dier` is false: a part turned for the view from behind).
// One "what: record / other" text per difference; empty when they agree.
QStringList rozdiely_citania(const PolozkaNC1& p, const nc1::Part& iny, bool polohy_dier = true);

// The mass of one piece in kg, rounded to 2 decimals; none when it cannot be
// worked out. A section's is its weight per metre times its length (read
// with the file). A plate's comes from its shape, the net area of its face
// times its thickness less the wedges of its weld preparations at 7.85
// kg/dm³, as nc1_step measures the solid (its header's weight field is a
// mass per square metre or per metre of its full width); that takes a few
// milliseconds of the geometry kernel, so it is worked out for the part
// shown, from the record's text.
std::optional<double> hmotnost_kusu(const PolozkaNC1& p);

// One opened DXF file.
struct PolozkaDXF {
    QString cesta;
    QString verzia_dxf;
    int pocet_entit = 0;
    QStringList vrstvy;
    double sirka_mm = 0.0;
    double vyska_mm = 0.0;
    int pocet_kruhov = 0;
    QString velkost = QStringLiteral("—");
    // The drawing's length unit ($INSUNITS): sizes and measures are in it.
    QString jednotka = QStringLiteral("mm");
};

// The command line of the viewer.
struct Argumenty {
    std::optional<QString> samotest_out;  // set: self-test mode (may be empty)
    QStringList subory;
    bool verzia = false;  // --version: print the version and end
    bool pomoc = false;   // --help or -h: print the usage and end
};
Argumenty rozober_argumenty(const QStringList& args);
// What --version and --help print (each ends in a line feed).
QString text_verzie();
QString text_pomoci();

}  // namespace app::okno

Q_DECLARE_METATYPE(app::okno::RiadokData)
