#pragma once
// The order check: are all parts of an order's bill of materials among the
// parts read from its drawings, with the same section, length and count?
// The bill is read into a Kusovnik (one item per position), the drawing
// parts are merged per position, both sides are paired by their position
// marks (exact key, then regardless of case, then by the last number when
// section or length confirms it), and every item and every drawing part
// ends in one comparison row with one of five states, its notes, and the
// counts and exports that users read.
//
// Also here: the canonical position key and the section comparison that the
// readers of drawing part tables share.
//
// Pure functions over patterns compiled once; no state between calls; any
// thread may call them. User texts pass through drawing::tr at every call.

#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "drawing/diery/hmotnost.hpp"
#include "drawing/diery/vysledok.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"

namespace order::kontrola_zakazky {

// The canonical key of a part position: the text trimmed, a leading position
// word (pos, position, poz, pozícia, teil, nr, no as a whole word) and one
// trailing ".nc1" removed, the rest split at white space, "_", "/", "\",
// ".", "-", ":" and "#", pieces of the digits 0 to 9 written without leading
// zeros, joined with "/". Letter case stays. "Pos. 364" gives "364",
// "SL10651746-007" gives "SL10651746/7"; an absent or empty value gives "".
QString kanon(const std::optional<QString>& pozicia);
// A number as position: its text as Python writes it (364.0 gives "364/0").
QString kanon(double pozicia);
QString kanon(long long pozicia);
inline QString kanon(int pozicia) { return kanon(static_cast<long long>(pozicia)); }
inline QString kanon(const char* pozicia) { return kanon(std::optional<QString>(QString::fromUtf8(pozicia))); }
inline QString kanon(const QString& pozicia) { return kanon(std::optional<QString>(pozicia)); }

// A section text's DSTV code and (h, b, tw, tf) in mm, each possibly absent:
// the section lookup, else the strip catalogue, else a plate in a bill's
// notation ("Blech 12x250", "PL12-250", "12x250"), of the text as written
// and then without a grade or standard after its designation; else a plate
// written as "Blech s=15" (thickness only). Absent when none of them knows
// the text.
struct Rozmery {
    QString kod;
    std::array<std::optional<double>, 4> d{};  // h, b, tw, tf
    friend bool operator==(const Rozmery&, const Rozmery&) = default;
};

// Whether the parts-list section text `prof_k` and the drawing's `prof_v`
// name the same section: absent when either is empty or when the lookups do
// not resolve both and the reduced texts (a grade or standard after the
// designation set aside) are not equal (never false then); false
// for different codes or a dimension beyond its tolerance (h, b 1.0 mm; tw,
// tf 0.15 mm); true otherwise. The drawn record `r` stands in for a drawing
// text that the lookups do not know.
std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const drawing::diery::Vysledok* r = nullptr);
// _rozmery remembered per text for one run over many pairs (it is pure, so
// the answers are those of _rozmery).
class PamatRozmerov {
public:
    std::optional<Rozmery> operator()(const std::optional<QString>& profil);

private:
    QHash<QString, std::optional<Rozmery>> m_;
};
std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const drawing::diery::Vysledok* r, PamatRozmerov& pamat);

// The last number of a position without leading zeros ("D204-007" gives
// "7"), else its last piece in lower case, else "".
QString chvost(const std::optional<QString>& pozicia);
inline QString chvost(const QString& pozicia) { return chvost(std::optional<QString>(pozicia)); }
inline QString chvost(const char* pozicia) { return chvost(std::optional<QString>(QString::fromUtf8(pozicia))); }

// ---------------------------------------------------------------- records ----

// One bill item: the rows of one position (and reason) merged.
struct PolozkaKusovnika {
    QString pozicia;
    QString profil{};
    std::optional<double> dlzka{};
    long long pocet = 0;            // pieces over all assemblies
    long long pocet_v_zostave = 0;  // sum of the rows' own counts
    QString akost{};
    QStringList akosti{};  // every grade its rows write, trimmed, in order
    QStringList zostavy{};
    long long riadkov = 0;
    std::vector<double> dlzky{};
    QStringList profily{};
    QString dovod{};  // reason code of an item not for processing
    QStringList chyby{};
    // What the bill parser could not read of the item's own rows: a count
    // that is no whole number of pieces (its total unknown) or a length, as
    // "zlý počet: 'abc'" and "zlá dĺžka: None" (at most three texts). Such an
    // item never agrees plainly with a drawing.
    QStringList necitatelne{};
    bool zly_pocet = false;
    bool zla_dlzka = false;
    // What the bill parser decided for the item's rows that is no error (a
    // count repaired from the row's weights), shown on its row.
    QStringList opravy{};
    // The item's first row as the bill writes it ("„12 | 3 | PL10x200 | 300“"),
    // and the rows that write its mark otherwise ("0012" beside "12", "a/12"
    // beside "a_12"): each a doubled mark naming both rows (at most three).
    // The rows are added up as one position; which of them the bill means,
    // one part or two, it does not tell, so the item never agrees plainly.
    QString prvy_riadok{};
    QStringList zdvojene{};
    // The parser's warnings of the item's rows ("neznámy materiál
    // (varovanie): 'XYZ'"), at most three, shown on its row without making
    // it differ.
    QStringList varovania{};
    // The lengths the rows' section texts state ("PL12x200x700"), each with
    // its text and the row's own length column: figures of the bill, held
    // against the drawings as billed lengths and against that column.
    struct DlzkaZProfilu {
        QString profil;
        double dlzka = 0.0;
        std::optional<double> stlpec{};
        friend bool operator==(const DlzkaZProfilu&, const DlzkaZProfilu&) = default;
    };
    std::vector<DlzkaZProfilu> dlzky_z_profilu{};
    // The piece weights its rows state (kg, each figure read whole), each
    // with its text: held against the weight of the drawn piece.
    struct Hmotnost {
        QString text;
        double kg = 0.0;
        friend bool operator==(const Hmotnost&, const Hmotnost&) = default;
    };
    std::vector<Hmotnost> hmotnosti{};
};

// One bill as read from a file.
struct Kusovnik {
    QString cesta;
    QString harok{};
    std::vector<PolozkaKusovnika> diely{};
    std::vector<PolozkaKusovnika> nespracovat{};
    std::vector<std::pair<QString, long long>> harky{};
    // The sheets read with `harok`: visible sheets of bill rows none of
    // whose positions it bills (a bill split by kind, "Profile" and "Bleche").
    QStringList pripojene_harky{};
    base::Json mapovanie = base::Json::object();
    base::Json overenie = base::Json::object();
    long long riadkov = 0;
    QString chyba{};
    bool bez_pozicii = false;
    // What the reader changed or left out on the way (a cell cut to its
    // longest text, columns beyond those read) and what the bill's own check
    // found of the whole bill (its footer total against its rows, the share
    // of rows whose weights contradict their counts): each a row "nesedi" of
    // the comparison, for the person who checks the bill.
    QStringList upozornenia{};
    // What the bill's own check could not settle and that is no difference
    // (a footer it could not verify): each a row "nespracovat" of the
    // comparison without a position, shown with the rows that differ.
    QStringList poznamky{};
};

// One position over all drawings read.
struct DielVykresov {
    QString pozicia;
    long long pocet = 0;
    QStringList profily{};
    std::vector<double> dlzky{};
    QStringList akosti{};  // every grade its drawings state, in order
    QStringList vykresy{};
    QString nc1{};
    const drawing::diery::Vysledok* r = nullptr;  // the caller's record, which must outlive the comparison
    QStringList stavy{};
    // What the piece of `r` weighs (its stock, and net of its outlines,
    // cut-outs and holes); none when its section's weight per metre is not
    // known.
    std::optional<drawing::diery::HmotnostKusa> hmotnost{};
};

// One comparison row; _k the bill side, _v the drawing side.
struct RiadokPorovnania {
    QString stav;
    QString pozicia{};
    QString pozicia_vykres{};
    QString profil_k{};
    QString profil_v{};
    std::optional<double> dlzka_k{};
    std::vector<double> dlzka_v{};
    std::optional<long long> pocet_k{};
    std::optional<long long> pocet_v{};
    QString akost{};
    QString nc1{};
    QStringList vykresy{};
    QStringList zostavy{};
    QStringList nesedi{};
    QStringList poznamky{};
    bool o_kusovniku = false;  // a remark on the whole bill (Kusovnik::poznamky), no item of it
};

// ------------------------------------------------------------- vocabulary ----

// Row states in the order summaries and exports list them.
const QStringList& STAVY();
// The one-character mark of a row state ("✓", "⚠", "✗", "▢", "+"); empty for another code.
QString ZNACKA(const QString& stav);
// NC1 states the NC1 summary counts, and those still to be resolved.
const QStringList& NC1_SUHRN();
const QStringList& NC1_NA_RIESENIE();
// File-name extensions of bill files.
const QStringList& PRIPONY();

// The user text of a row state; base::KeyError for any other code.
QString popis_stavu(const QString& stav);
// The user text of an NC1 state; "" for "", any other code unchanged.
QString popis_nc1(const QString& stav);
// The user text of a reason not to process an item; any other code unchanged.
QString popis_dovodu(const QString& dovod);

// ------------------------------------------------------------ bill loading ----

// The bill parser's operations the loader calls: the sheet loader by
// default, the grid and PDF parsers as the bill parser gives them (tests
// give scripted ones).
struct CitacKusovnika {
    // Every sheet of the file; throws on an unreadable file.
    std::function<std::vector<order::kusovnik_parser::parser::Sheet>(const QString& cesta)> load_sheets =
        order::kusovnik_parser::parser::load_sheets;
    // The report of one sheet.
    std::function<base::Json(const order::kusovnik_parser::parser::Sheet& sheet, const QString& fname)> parse_sheet =
        [](const order::kusovnik_parser::parser::Sheet& sheet, const QString& fname) {
            return order::kusovnik_parser::parser::parse_sheet(sheet, fname);
        };
    // The report of a structured PDF bill, or absent; a MissingLibraryError
    // when no PDF table reader is installed. A path that is there but no
    // regular file (a folder, a device, a FIFO) is refused first, with the
    // reason (base::IOError), as is a PDF that cannot be read (damaged, a
    // page's stream unreadable): the bill is named as unreadable, not its
    // rows as missing.
    std::function<std::optional<base::Json>(const QString& cesta)> parse_pdf = [](const QString& cesta) {
        if (QFileInfo::exists(cesta)) order::kusovnik_parser::parser::check_bill_file(cesta);
        return order::kusovnik_parser::read_pdf_bill(cesta);
    };
};

// The bill of a file, read by the bill parser (PDF bills: see CitacKusovnika::parse_pdf).
Kusovnik nacitaj_kusovnik(const QString& cesta, const std::optional<QString>& harok = std::nullopt);
// The bill of a file through the given parser; never throws for an
// unreadable bill: `chyba` then says why. `harok` picks a sheet by its exact
// title; otherwise (or when it has no bill) _vyber_harok chooses.
Kusovnik nacitaj_kusovnik_cez(const CitacKusovnika& citac, const QString& cesta,
                              const std::optional<QString>& harok = std::nullopt);

// The sheet the bill was read from (and those read with it) and the other
// sheets holding a bill that were passed over ("hárok „Kusovník“ (12
// dielov); nečítané hárky s kusovníkom: „Zostavy“ (4 dielov)"); empty when
// the file held one bill.
QString harky_kusovnika(const Kusovnik& kus);

// ---------------------------------------------------- drawing parts merge ----

struct DielZVykresu {
    QString vykres;
    const drawing::diery::Vysledok* r = nullptr;
    QString nc1{};
    // What the drawn piece weighs, where `r` does not hold all the piece
    // (a record that carries the header's figures only); else its weight
    // is that of `r` (drawing::diery::hmotnost_kusa).
    std::optional<drawing::diery::HmotnostKusa> hmotnost{};
};

// The merged positions, in the order their first part was met.
class VykresoveDiely {
public:
    DielVykresov* get(const QString& k);
    const DielVykresov* get(const QString& k) const;
    DielVykresov& add(const QString& k, DielVykresov d);
    // Every position in order.
    std::vector<std::pair<QString, DielVykresov>>& polozky() { return items_; }
    const std::vector<std::pair<QString, DielVykresov>>& polozky() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<std::pair<QString, DielVykresov>> items_;
    QHash<QString, size_t> index_;
};

VykresoveDiely zluc_vykresy(const std::vector<DielZVykresu>& diely);

// ---------------------------------------------------------------- comparison ----

std::vector<RiadokPorovnania> porovnaj(const Kusovnik& kus, const std::vector<DielZVykresu>& diely, double tolerancia = 1.0);

// How far a bill's piece weight may lie from the drawn piece's: the band of
// every stated piece weight (drawing::diery::hmotnost_sedi).
inline constexpr double HMOTNOST_PODIEL = drawing::diery::HMOTNOST_PODIEL;
inline constexpr double HMOTNOST_KG = drawing::diery::HMOTNOST_KG;

// Natural order of positions: digit runs by value, other runs regardless of case.
struct KlucZoradenia {
    std::vector<std::tuple<int, QString, QString>> kusy;  // (0 number | 1 text, digits without leading zeros, text)
    friend bool operator<(const KlucZoradenia& a, const KlucZoradenia& b);
    friend bool operator==(const KlucZoradenia& a, const KlucZoradenia& b);
};

// ------------------------------------------------------- summaries, export ----

// Rows per state, every state of STAVY present.
std::vector<std::pair<QString, long long>> suhrn(const std::vector<RiadokPorovnania>& riadky);
// NC1 states of NC1_SUHRN among the rows of state `stav`.
std::vector<std::pair<QString, long long>> suhrn_nc1(const std::vector<RiadokPorovnania>& riadky,
                                                     const QString& stav = QStringLiteral("ok"));
QStringList stlpce();
// The fourteen values of a row: texts, reals, integers or absent.
using Hodnota = std::variant<std::monostate, QString, double, long long>;
std::vector<Hodnota> riadok_textu(const RiadokPorovnania& r);
// The table as CSV (UTF-8 with BOM, ";", CRLF), written whole through a temporary file.
void export_csv(const std::vector<RiadokPorovnania>& riadky, const QString& cesta);
// The table as a workbook with a state fill on every cell, and a summary sheet when the bill is given.
void export_xlsx(const std::vector<RiadokPorovnania>& riadky, const QString& cesta, const Kusovnik* kus = nullptr);

}  // namespace order::kontrola_zakazky
