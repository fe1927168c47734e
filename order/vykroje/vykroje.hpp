#pragma once
// Manual cut-outs: on a sheet that holds several parts the user drags one or
// more rectangles around the views of one part (a cut-out); the converter
// reads that part only from the entities in its rectangles, on a private
// copy of the drawing that is cut, converted to millimetres, brought to
// 1 : 1 and straightened, and takes the part's header from the row of the
// drawing's part table assigned to the cut-out. Here: the record and its
// stored form, the choice of a cut-out's entities, the preparation of its
// document, the reading and finishing of its part records, the processing
// of all cut-outs of a drawing with unique positions, the preview
// registrations, the merge with the automatic parts, the checks over a set
// of cut-outs and the row proposal for the cut-out dialog.
//
// Every record read from a cut-out says what was read from where and where
// the table row and the drawing disagree; a cut-out that cannot be read
// gives one error record. Readings run on private documents only; the
// process-wide statistics cache and the preview registry are locked.

#include <array>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/figury.hpp"
#include "base/json.hpp"
#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace drawing::obrazok_originalu {
struct Susedia;
}

namespace order::vykroje {

using drawing::prevod::Obdlznik;
using drawing::prevod::Vykroj;
using DielVykroj = Vykroj;
using drawing::diery::Vysledok;
using Zoznam = std::vector<Vysledok>;
using flat::plochy::RiadokTabulky;
using Riadky = std::vector<RiadokTabulky>;
// The header of a cut-out: a JSON object with the keys of _KLUCE_HLAVICKY.
using Hlavicka = base::Json;
using Mnozina = std::unordered_set<const dxf::entities::Entity*>;

// ---------------------------------------------------------------------------
// Constants

inline constexpr int VERZIA_JSON = 1;
inline constexpr double TOL_HRANA_MM = 0.6;
inline constexpr double OKRAJ_KOT_NASOBOK = 8.0;
inline constexpr double TOL_DLZKA = order::tabulky_dxf::TOL_DLZKA;

inline const QString PR_ZNACKA = QStringLiteral("znacka");
inline const QString PR_STITOK = QStringLiteral("stitok");
inline const QString PR_GEOMETRIA = QStringLiteral("geometria");
inline const QString PR_UZIVATEL = QStringLiteral("uzivatel");
inline const QString PR_BEZ = QStringLiteral("bez_tabulky");

inline const QString TIP_TEKLA = QStringLiteral("Tekla výkresy delí program sám");
inline const QString TIP_HICAD = QStringLiteral("HiCAD výkresy delí program sám");
inline const QString TIP_BOCAD = QStringLiteral("Bocad výkresy delí program sám");
// "ok" -> ✓, "pozor" -> ⚠, "chyba" -> ✗.
const base::OrderedMap<QString, QString>& ZNACKA_STAVU();

// Texts of the cut-out reading.
inline const QString TEXT_BEZ_OBDLZNIKA = QStringLiteral("Výkroj nemá žiadny obdĺžnik.");
inline const QString TEXT_BEZ_KRESBY = QStringLiteral("Vo výkroji nie je žiadna kresba dielu (0 čiar).");
inline const QString TEXT_NEPODPOROVANY = QStringLiteral("Výkroje zatiaľ nie sú pre tento druh výkresu: ");
inline const QString TEXT_ZIADNY_DIEL = QStringLiteral("Z výkroja sa nenačítal žiadny diel.");
// The note of the scale taken from a label or by the user, and of a drawing
// without dimensions whose scale came from the length (the reader's).
inline const QString MIERKA_ZADANA = QStringLiteral("mierka 1 :");
inline const QString BEZ_KOT_MIERKA = QStringLiteral("výkres bez kót — mierka");
// "N entít výkroja sa nedalo prepočítať / posúdiť — vynechané, diel môže byť neúplný".
QString text_vynechane(int n, bool pri_vybere);

// ---------------------------------------------------------------------------
// Records and their stored form

// A rectangle of four values (numbers or number texts) with its corners in
// order; base::ValueError for anything else.
Obdlznik norm_obdlznik(const base::Json& o);
Obdlznik norm_obdlznik(const Obdlznik& o);
// A deep copy (a plain copy of the record).
inline Vykroj kopia(const Vykroj& v) { return v; }
// The bounding rectangle of the stored rectangles, or none.
std::optional<Obdlznik> bbox(const Vykroj& v);
// The dictionary form (id, obdlzniky, hlavicka, riadok_kluc, zdroj,
// priradenie, potvrdene) and back; z_dict raises for a damaged dictionary.
base::Json na_dict(const Vykroj& v);
Vykroj z_dict(const base::Json& d);
// 40 lower-case hex digits of the SHA-1 of the file's content.
QString kluc_zdroja(const QString& zdrojova_cesta);
// The stored record of a drawing's cut-outs, and back (never fails).
base::Json na_json(const std::vector<Vykroj>& vykroje, const QString& zdroj_nazov = {}, const QString& sha1 = {});
std::vector<Vykroj> z_json(const base::Json& d);
std::vector<Vykroj> z_json(const QByteArray& text);

// A header's count read whole: a whole number from 1 written as an integer
// or as a text of a count ("2", "2x", "2 Stk."); a decimal number (2.5,
// 1e3), 0, a negative number or a text that is no count ("1O", "8/10") is
// none, its figure naming the value.
base::figury::Figura pocet_hlavicky(const base::Json& v);
// A stored header's size ("dlzka", "mierka": the scale's denominator) or
// plate thickness ("plech_t") read whole: a number above 0, as a number or
// a text.
base::figury::Figura figura_hlavicky(const QString& kluc, const base::Json& v);

// Cut-outs stored beside a drawing, in the file named after the drawing's
// file with ".vykroje.json" appended ("list.dxf" → "list.dxf.vykroje.json"),
// holding the drawing's stored record (na_json) with the drawing's content
// key as "sha1". The key tells the cut-outs of another version of the drawing
// (their rectangles would cut it elsewhere): those are not taken.
QString subor_vykrojov(const QString& vykres);
struct UlozeneVykroje {
    std::vector<Vykroj> vykroje{};
    // Why the stored cut-outs are not taken (a damaged file, another version
    // of the drawing); empty when they are.
    QString chyba{};
    // Stored entries that could not be read and were left out.
    int vynechane = 0;
};
// The cut-outs stored beside the drawing; none when there is no such file.
std::optional<UlozeneVykroje> ulozene_vykroje(const QString& vykres);

// ---------------------------------------------------------------------------
// Drawing kind

// The kind of the drawing at `path` as the driver reads it: "bocad",
// "tekla", "plochy", "hicad" or "ine" (the entry of the dispatch that reads
// it; "ine" where the engine is not connected).
QString druh_vykresu(const QString& path);
// Whether cut-outs are offered on the drawing at `path` (offered, tooltip;
// empty when offered): not on a sheet its reader divides itself (Bocad,
// Tekla); on a HiCAD sheet not over HiCAD's views, which its reader reads,
// but round another kind's part beside them, which it leaves (a cut-out
// whose rectangles meet no view). Without rectangles, the sheet's answer.
std::pair<bool, QString> podpora_vykrojov(const QString& path, const std::vector<Obdlznik>& obdlzniky = {});

// ---------------------------------------------------------------------------
// Selecting a cut-out's entities

double okraj_kot_default(const dxf::entities::Document& doc);
int rozbal_vlozene(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky,
                   std::optional<double> okraj_kot = std::nullopt, int urovne = 3);
// The entities of the cut-out; `vynechane` (when given) receives the number
// of entities whose test failed and that were left out.
Mnozina vyber_entit(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky,
                    std::optional<double> okraj_kot = std::nullopt, std::optional<double> tol = std::nullopt,
                    const std::vector<Obdlznik>& ine_obdlzniky = {}, int* vynechane = nullptr);

// ---------------------------------------------------------------------------
// Cut edges and texts

int pocet_hran(const Mnozina& entity);
int pretinajuce_hrany(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky,
                      std::optional<double> tol = std::nullopt, const std::vector<Obdlznik>& ine_obdlzniky = {});
Mnozina cudzie_texty(const Mnozina& keep, const std::vector<Obdlznik>& obdlzniky, const Riadky* riadky);

// ---------------------------------------------------------------------------
// Profile names and sheet statistics

QString normalizuj_profil(const std::optional<QString>& text);
bool profil_znamy(const std::optional<QString>& profil);

struct Statistiky {
    std::optional<int> hrana_lw{};
    std::optional<std::map<QString, int>> hrany_vrstiev{};
    flat::plochy::BezHrubok bez_hrubok{};
    bool list = false;
};
void vycisti_cache();

// ---------------------------------------------------------------------------
// Preparation

struct _Priprava {
    std::shared_ptr<dxf::entities::Document> doc{};
    flat::plochy::Jedn jedn{};
    Statistiky stat{};
    QString druh{};
    QString nepodporovany{};
    int pocet_hran = 0;
    QStringList viac_dielov{};
    QStringList poznamky{};
    QStringList upozornenia{};
    QStringList chyby{};  // what leaves each part of the cut-out manual
    double mierka_do_1_1 = 1.0;
    int pretina = 0;
    double zmensenie = 1.0;
    double narovnanie = 0.0;
    Riadky riadky{};
};
using Priprava = _Priprava;

// The cut: (edge count, entities left out because their test failed).
struct Rez {
    int pocet_hran = 0;
    int vynechane = 0;
};
using Vyrob = std::function<std::unique_ptr<dxf::entities::Document>()>;
struct Jednotky {
    double mm = 1.0;
    QString poznamka;
    std::shared_ptr<dxf::entities::Document> doc;
    int neprepocitane = 0;
};

// ---------------------------------------------------------------------------
// Reading one cut-out

struct MoznostiCitania {
    std::optional<Hlavicka> hlavicka{};
    std::optional<Riadky> riadky{};
    bool registruj = true;
    std::optional<double> okraj_kot{};
    std::vector<Obdlznik> ine{};
};
Zoznam cti_vyrez(const QString& path, const Vykroj& vk, const MoznostiCitania& m = {});

// ---------------------------------------------------------------------------
// All cut-outs of a drawing

using VykrojAleboSlovnik = std::variant<Vykroj, base::Json>;
Zoznam spracuj_vykroje(const QString& path, const std::vector<VykrojAleboSlovnik>& vykroje,
                       const std::optional<Riadky>& riadky = std::nullopt, std::optional<double> okraj_kot = std::nullopt);
Zoznam spracuj_vykroje(const QString& path, const std::vector<Vykroj>& vykroje,
                       const std::optional<Riadky>& riadky = std::nullopt, std::optional<double> okraj_kot = std::nullopt);
QString stav_vysledku(const Vysledok& r);
bool je_z_vykroja(const Vysledok& r);

// ---------------------------------------------------------------------------
// Preview registrations

bool ma_vyrez(const QString& path, const QString& pozicia);
int odregistruj(const QString& path);
// The drawing of a cut-out entry made anew, or null (no file, no entry, or a
// sheet-field entry).
std::shared_ptr<dxf::entities::Document> kresba_vyrezu(const QString& path, const QString& pozicia);

// ---------------------------------------------------------------------------
// Merge with the automatic parts

struct Suhrn {
    int vyrezy = 0;
    QStringList nahradene;
    QStringList pridane;
    QStringList odstranene;
    QStringList ponechane;
    friend bool operator==(const Suhrn&, const Suhrn&) = default;
};
Zoznam zluc(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto = true,
            std::optional<bool> keep_auto = std::nullopt);
std::pair<Zoznam, Suhrn> zluc_so_suhrnom(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto = true);
Suhrn suhrn_z_vysledkov(const Zoznam& auto_, const Zoznam& zlucene);
QString suhrn_text(const Suhrn& s);

// The merge the converter's driver returns: the merged list, and every
// automatic record the merge dropped whose position no record of that list
// writes, after it with an error that begins with ODSTRANENY_AUTOMATICKY and
// names the summary. A dropped record whose position is written is named in
// the info of the record that writes it. Nothing the automatic reading found
// leaves the list without a word.
inline const QString ODSTRANENY_AUTOMATICKY =
    QString::fromUtf8("pri zlúčení s výkrojmi odstránený automatický záznam ");
Zoznam zluc_bez_straty(const Zoznam& auto_, const Zoznam& vyrezy, bool ponechat_auto = true);

// ---------------------------------------------------------------------------
// Set checks and row proposal

base::OrderedMap<QString, QStringList> skontroluj_sadu(const std::vector<Vykroj>& vykroje, const Zoznam& vysledky,
                                                      const std::optional<Riadky>& riadky = std::nullopt);
order::tabulky_dxf::Vyrez popis_vyrezu(dxf::entities::Document& doc, const Vykroj& vk, const QString& path = {},
                                       bool citaj_geometriu = true, const std::vector<Obdlznik>& ine = {},
                                       const std::optional<Riadky>& riadky = std::nullopt);
order::tabulky_dxf::Navrh navrh_pre_vykroj(dxf::entities::Document& doc, const Vykroj& vk, const Riadky& riadky,
                                           const QString& path = {}, bool citaj_geometriu = true,
                                           const std::vector<Obdlznik>& ine = {});
Hlavicka hlavicka_z_riadka(const RiadokTabulky& r);

// ---------------------------------------------------------------------------
// Connection to the drawing converter and its preview

// The driver's cut-out entries (processing and merge).
void pripoj(drawing::prevod::Citacky& c);
// The preview's cut-out entries (whether a part has one, and its drawing;
// other fields keep the drawing the table gave before).
void pripoj(drawing::obrazok_originalu::Susedia& s);

}  // namespace order::vykroje
