#pragma once
// The drawing converter's entry: one DXF shop drawing in, its part records
// out. The drawing is read once and handed to the first reader that
// recognises it (Bocad, Tekla saved through DWG with anonymous blocks,
// Tekla, HiCAD, flat drawing); a drawing in which no reader finds a part
// gets a diagnosis. Every record then passes one fixed sequence of
// finishing steps: disc plates, exclusions, the file-repair note,
// countersink and thread texts, the DSTV position, the symmetry rules,
// profile notes, angle root radii, mirrored pieces, the guarded NC1
// self-check, and last the quiet-risk warnings.
//
// The readers and some finishing services come from their own modules; the
// driver reaches them through a table of functions (`Citacky`). An entry
// that is empty means that module is not in this build: a drawing that
// would need it gets an error record saying so, never an empty answer.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/figury.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/vysledok.hpp"

namespace drawing::prevod {

using drawing::diery::Obrys;
using drawing::diery::Vysledok;

using Zoznam = std::vector<Vysledok>;

// A rectangle of a manual cut-out (x0, y0, x1, y1) in the drawing units of
// the unchanged file; a mouse drag may give its corners in any order.
struct Obdlznik {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    friend bool operator==(const Obdlznik&, const Obdlznik&) = default;
};

// A manual cut-out: the rectangles the user drew around the views of one
// part, the part's final header (keys pozicia, profil, pocet, akost, dlzka,
// mierka, plech_t; a JSON object as the dialog stores it), the key of the
// drawing-table row assigned to it, a free source text, how the row was
// assigned and whether the user confirmed it. The cut-out reader owns its
// behaviour; the driver only passes the list on.
struct Vykroj {
    QString id;
    std::vector<Obdlznik> obdlzniky{};
    base::Json hlavicka = base::Json::object();
    QString riadok_kluc{};
    QString zdroj{};
    QString priradenie{};
    bool potvrdene = false;
    friend bool operator==(const Vykroj&, const Vykroj&) = default;
};

// What the self-check of one record gives: errors and warnings.
struct Kontrola {
    QStringList chyby;
    QStringList varovania;
};

struct CitackaVykresu;

struct Citacky {
    using Doc = dxf::entities::Document;
    // Reading of the drawing (the per-run cache) and its repair note.
    std::function<drawing::diely::Dokument(const QString&)> nacitaj;
    std::function<QString(const QString&)> opravene;
    // Recognisers and readers, in dispatch order.
    std::function<bool(const Doc&)> je_bocad;
    std::function<Zoznam(const QString&)> bocad;
    std::function<bool(const Doc&)> je_anonym;
    std::function<void(Doc&)> pomenuj;
    std::function<bool(const Doc&)> je_tekla;
    std::function<Zoznam(const QString&)> tekla;
    std::function<bool(Doc&)> je_plochy;  // keeps its findings on the document
    std::function<Zoznam(const QString&)> plochy;
    std::function<Zoznam(const QString&, Doc&)> hicad;
    std::function<bool(const QString&)> je_hicad;
    // Diagnosis of a drawing without parts.
    std::function<Zoznam(const QString&, Doc&)> bez_dielov;
    // The account of the sheet, after every reader (flat/ucet.hpp): every
    // item of the drawing that no record used or named is named; the stated
    // figures the reading was given are in the notes, and the reader whose
    // records they are is the entry of the dispatch that read the drawing.
    std::function<void(const QString&, Doc&, Zoznam&, const base::figury::Zapis&, const CitackaVykresu&)> ucet;
    // Manual cut-outs.
    std::function<Zoznam(const QString&, const std::vector<Vykroj>&)> spracuj_vykroje;
    std::function<Zoznam(const Zoznam&, const Zoznam&, bool)> zluc;
    // Finishing services.
    std::function<Obrys(const Obrys&)> obluky_v_obryse;
    std::function<void(const QString&, Zoznam&)> zahlbenie;
    std::function<void(Vysledok&)> do_polohy_dstv;
    std::function<Zoznam(const Zoznam&)> rozvin;
    std::function<Kontrola(const Vysledok&, QStringList&)> skontroluj;
    std::function<bool(const QString&)> je_kolizia;
};

// One reader of the dispatch, as the driver walks them in order: the first
// whose test recognises the drawing reads it. `rozpozna` is empty when this
// build lacks the reader (the driver then names it where no reader took the
// drawing); `citaj` gives the records, or none when the drawing proves not
// to be this reader's after all (a Tekla drawing through DWG is renamed and
// handed on to the Tekla reader; a drawing in which HiCAD finds no part goes
// on to the diagnosis); it is told the readers missing so far.
//
// Whatever entry reads the drawing, its records reach the caller through the
// sheet's account (`Citacky::ucet`), run in one place after the dispatch:
// a reader added to this list is accounted like every other.
struct CitackaVykresu {
    using Doc = dxf::entities::Document;
    QString meno;
    std::function<bool(Doc&)> rozpozna;
    std::function<std::optional<Zoznam>(const QString&, Doc&, const QStringList& chybajuce)> citaj;
    // What the account takes for the drawing's items. `hrany_podla_hrubky`:
    // the reader tells a part's edges from annotation lines by their line
    // weight (flat drawings and what is read as one), so of the model space
    // only part edges count as drawn items; otherwise every item there does.
    // `kresba_v_blokoch`: the reader's drawing stands in blocks (its parts,
    // dimensions and lists), so every block placed in the model space is
    // walked too; a flat reading explodes the blocks that hold parts, and
    // those it keeps (frames, title blocks, balloons) hold none.
    bool hrany_podla_hrubky = false;
    bool kresba_v_blokoch = true;
    // The kind of sheet the entry reads ("bocad", "tekla", "hicad",
    // "plochy", "ine"): what the other rooms ask of a sheet's kind (whether
    // manual cut-outs are offered) is the answer of the entry that reads it.
    QString druh{};
    // Whether the entry's reading takes the drawing where its test alone
    // does not say (HiCAD's reader looks for its parts in its view blocks):
    // the reader's own finding, nothing read. Empty: the test decides.
    std::function<bool(const QString&, Doc&)> berie{};
};

// The dispatch of `c`, in the order the driver tries it: Bocad, Tekla
// through DWG (anonymous blocks renamed, then on), Tekla, HiCAD (when its
// reader finds parts), flat drawing, and the diagnosis of a drawing without
// parts.
std::vector<CitackaVykresu> citacky_vykresu(const Citacky& c);

// The entry of `citacky` that reads the drawing at `path` (`d`, the document
// the driver reads): the first whose test and reader's finding take it, in
// the driver's order; none where no entry's test is connected.
const CitackaVykresu* citacka_listu(const QString& path, dxf::entities::Document& d,
                                    const std::vector<CitackaVykresu>& citacky);

// The driver's own services and the HiCAD reader, the base the engine's
// assembly (order::uplne_citacky, the table every program and test uses)
// adds the other readers to. Alone it serves this folder's unit tests.
Citacky CITACKY();

// Every hook of a table by name, in the order of its definition, and
// whether it is set. A hook added to a table is named here too (the build
// checks the count), so the engine's assembly test sees it.
std::vector<std::pair<const char*, bool>> haky(const Citacky& c);

// Texts of the driver.
extern const QString TEXT_VNUTORNY_VYREZ_ZACIATOK;  // "vnútorný výrez IK ("
// The error of a drawing whose reader is not in this build.
QString text_chyba_citacky(const QString& citacka);
// The error of a drawing that no reader of this build recognised while the
// named readers are missing from it.
QString text_chybajuce_citacky(const QStringList& citacky);

// The conversion of one drawing through the reader table `c` (programs and
// tests pass order::uplne_citacky()): the finished records. Any failure
// other than the self-check's reaches the caller (no partial list).
// Conversions are serialised: the document cache and the user's
// substitutions are shared by every conversion of the process.
Zoznam spracuj(const QString& path, const std::optional<std::vector<Vykroj>>& vykroje, bool ponechat_auto,
               const Citacky& c);

// The NC1 self-check of one record as this build has it: the NC1 text must
// be writable, the values it could not carry are errors, and the family's
// part check judges lengths, outlines and holes.
Kontrola kontrola_nc1(const Vysledok& r, QStringList& info);

// kind('message') of a failure, as the self-check failure text quotes it.
QString druh_chyby(const std::exception* e);

// ---------------------------------------------------------------------------
// A drawing in which no reader found a part: the special readers in turn,
// then the model space's block references exploded (three levels) and the
// flat reader asked again; else one record whose single error says why.

struct DiagnozaSluzby {
    // Each answers an empty list for a drawing not of its kind.
    std::function<Zoznam(const QString&, dxf::entities::Document&)> vypalky;
    std::function<Zoznam(const QString&, dxf::entities::Document&)> tekla_zoznam;
    std::function<Zoznam(const QString&, dxf::entities::Document&)> advance;
    std::function<bool(dxf::entities::Document&)> je_plochy;
    std::function<Zoznam(const QString&)> plochy;
    // True for a drawing without line weights that has dimension objects.
    // Both keep their findings in the document's memory.
    std::function<bool(dxf::entities::Document&)> bez_hrubok;
    // The line weight of an entity as the flat reader judges part edges.
    std::function<int(const dxf::entities::Entity&)> lw;
    // The drawing aids that keep a drawing from being read as a flame-cut
    // file (lines in a broken line type, on a layer of axes, centre lines,
    // frames or dimensions), each described with its line type or layer.
    std::function<QStringList(const dxf::entities::Document&)> pomocna_kresba;
};
std::vector<std::pair<const char*, bool>> haky(const DiagnozaSluzby& s);
inline constexpr int HRUBA = 25;
// The note on records read after the explosion, and the document mark.
// The diagnosis explodes the shared document of the reading cache, and then
// takes it out of the cache: a later conversion of the file reads it afresh.
extern const QString POZNAMKA_ROZLOZENA;
// The beginning of the diagnosis of a drawing no reader recognised.
extern const QString NEROZPOZNANY_FORMAT;
// The end of the warning on the records of a drawing whose blocks are placed
// mirrored (the blocks and factors stand before it).
extern const QString ZRKADLOVY_BLOK_KONIEC;
inline constexpr const char* ZNACKA_ROZLOZENA = "_vlb_rozlozene";

// ---------------------------------------------------------------------------
// Orientation-free symmetry rules: an assumption about the flange or the
// channel's front side that cannot change the part (a 180° turn gives the
// same piece) becomes a note instead of a warning.

extern const QString POZNAMKA_U_STRANA;

// ---------------------------------------------------------------------------
// Countersink and thread texts that no reader assigned to holes: one
// warning on the records whose holes fit a named thread size (else on all
// records with holes), never twice. `je_tekla` tells a Tekla drawing (whose
// view marks the Tekla reader handles itself); `norma_zapustna` names the
// standard of a countersunk-head screw in a text, when it is known.
struct ZahlbenieSluzby {
    std::function<drawing::diely::Dokument(const QString&)> nacitaj;
    std::function<bool(const dxf::entities::Document&)> je_tekla;
    std::function<std::optional<QString>(const QString&)> norma_zapustna;
    // The diameters a text states as a hole mark, the reader's own forms
    // among them; none set: `priemery_znacky`.
    std::function<std::vector<double>(const QString&)> priemery_znacky;
};
const QRegularExpression& NAZOV();

// The patterns the step shares with the Tekla reader's marks: a text that
// names a countersink, and one that names a thread.
const QRegularExpression& ZAHLBENIE_TEXT();
const QRegularExpression& ZAVIT_TEXT();
// An angle a mark states ("90°", "90 °", "82,5°"; no digit or decimal mark
// before its figure): a countersink's, whose size the mark may not give.
const QRegularExpression& UHOL_ZNACKY();

// The parts of a drawing no reader took: the readers of the services tried
// first, then the drawing with its blocks exploded, read as a flat drawing
// when it is one, otherwise one unrecognised part whose check names why.
Zoznam bez_dielov(const QString& path, dxf::entities::Document& doc, const DiagnozaSluzby& s);

// The standard of the first countersunk-head screw named in `t`.
std::optional<QString> norma_zapustna(const QString& t);

// A countersink line that states its angle and no size of the countersink
// (a countersink word and an angle, at most one diameter, the hole's, no
// screw standard, no thread: "2x Ø22 countersunk 90°", "Senkung 90°",
// "%%c" read as "Ø"): its angle as written ("90°"); none for any other
// line. The NC1 of its holes would hold plain holes: its parts are manual,
// the record's tail `kontrola_zahlbenia_len_uhol` saying why.
std::optional<QString> zahlbenie_len_uhol(const QString& riadok);
QString kontrola_zahlbenia_len_uhol(const QString& uhol);

// Warns on the parts with holes of `out` when the drawing mentions a
// countersink or a thread that the conversion does not write (every text of
// a Tekla sheet outside its view marks, every text of any other drawing).
// A countersink text that states its angle and no size of the countersink
// (no second diameter, no screw standard, no thread: "2x Ø22 countersunk
// 90°", "Senkung 90°") is no warning: the parts it is for (those with
// round holes of the diameter it states, else every part with holes) are
// manual rows naming it, as the NC1 would hold plain holes.
void zahlbenie_mimo_tekly(const QString& path, Zoznam& out, const ZahlbenieSluzby& s);

// The diameters a text states as a hole mark in the forms every drawing
// writes: the marks of the diameter sign ("4x Ø18", "Ø18 (4x)") and a
// diameter alone ("Ø18", "%%c18").
std::vector<double> priemery_znacky(const QString& text);

// A general note of the drawing's holes ("ALL HOLES Ø22 UNLESS NOTED", a
// line of any text `texty` of the drawing or of its view marks `znacky`,
// base::figury::poznamka_dier)
// held against every part of `out`: a round hole with no thread or
// countersink of another diameter that no mark of `texty` or `znacky` (a
// Tekla sheet's view marks) states makes the part manual naming the note
// and the holes; a note whose figure cannot be read is a warning naming
// it on every part with holes.
void poznamky_dier(const QStringList& texty, const QStringList& znacky, Zoznam& out, const ZahlbenieSluzby& s);

}  // namespace drawing::prevod
