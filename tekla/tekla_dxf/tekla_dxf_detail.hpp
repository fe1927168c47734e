#pragma once
// The internal helpers of tekla/tekla_dxf/ behind tekla_dxf.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "tekla/harky_suboru.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"

namespace dxf::entities {
class BlockLayout;
class Entity;
class Insert;
}  // namespace dxf::entities

namespace tekla::tekla_dxf {

// The sheets of one file (harky_suboru::rozdel over the model space), each
// its model space's entities in their order: the drawings the parts' names
// give ("Part-<drawing>-<id> - <view>", a drawing no part carries naming no
// sheet), else the frames round the sheets (closed rectangles loose in the
// model space or in a block of no view), else the title blocks (a block of
// no view stating a scale in any form, in its texts or its reference's
// attributes), else the parts lists. Fewer than two sheets: the file is one.
// Where the split is not decided, `nerozhodnute` says why.
struct HarkyVykresu {
    std::vector<std::vector<dxf::entities::Entity*>> harky;
    QStringList mena;  // each sheet as a record names it ("výkres 2")
    // Where each sheet stands, for the records of its views ("hárok 2 z 3
    // (výkres 2, pri x 3000, y 0)").
    QStringList kde;
    QString nerozhodnute;    // empty where the split is decided
    std::size_t krokov = 0;  // the rectangles the split looked at
};
HarkyVykresu _harky_vykresu(const dxf::entities::Document& doc);

// A title block: a block reference of no view's object whose texts, or the
// attributes of the reference, state the sheet's scale in any form the one
// reader of scales takes ("1:10", "M 1:10", "Scale 1 : 10").
bool _je_peciatka(const dxf::entities::Document& doc, const dxf::entities::Entity* e);
// A parts list: a block reference of no view's object whose block the
// export (or the renamer of the export through DWG) names a parts list.
bool _je_zoznam(const dxf::entities::Entity* e);

// The drawing of the sheet's title blocks, which their reading takes: each
// title block's reference (everything its block draws, nested blocks with
// it; its texts stand for themselves), and what the model space draws in a
// title block's field (the frame round it that holds no view, else its
// extent and TITULNE_POLE around it, what stands at most half as far from
// the title block as from any view) and in no view: loose lines, circles,
// outlines and hatches, blocks of drawing without texts. A group among them
// drawn like a part of the projection symbol but none (two concentric
// circles with no trapezoid, a trapezoid with no circles; `znacky`: the
// entities of the symbols read) is described in `podobne`.
struct KresbaPeciatok {
    std::vector<QString> vlozenia;
    std::vector<QString> volne;
    QStringList podobne;
};
inline constexpr double TITULNE_POLE = 40.0;
KresbaPeciatok _kresba_peciatok(const dxf::entities::Document& doc, const QStringList& znacky);

using harky_suboru::ModelHarku;

// The blocks that may hold a parts list: every block referenced directly
// from a layout, each once, drawing-content blocks left out, names with
// "part_list" first.
QStringList _bloky_tabuliek(const dxf::entities::Document& doc);
// The block references of every layout by their block's name, in the
// layouts' order: one walk for every name a reading looks up.
using VlozeniaBlokov = std::unordered_map<QString, std::vector<const dxf::entities::Insert*>>;
VlozeniaBlokov _vlozenia_blokov(const dxf::entities::Document& doc);
// The texts of a block of no view (a list, a heading, a title block) with
// the visible attributes its references carry, where they stand: one
// reading of TEXT, MTEXT and ATTRIB cells. By name: the attributes of every
// reference of a block that defines one; by reference: that reference's.
std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const QString& meno);
std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const QString& meno,
                                      const VlozeniaBlokov& vlozenia_blokov);
std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const dxf::entities::Insert& i);
// The measure of the list of block `meno` against one drawn at full size:
// its texts' median height (its own and its references' visible attributes)
// over 2.5, at least 1. A sheet placed scaled (a whole sheet in one block
// placed at scale 2) draws its rows and columns that much apart, and every
// distance the list is read by grows with it.
double _miera_zoznamu(const dxf::entities::Document& doc, const QString& meno);
double _miera_zoznamu(const dxf::entities::Document& doc, const QString& meno, const VlozeniaBlokov& vlozenia_blokov);
// Texts grouped into rows, top row first, each left to right; a text joins
// a row when it lies at most `tol` below the row's first (highest) text.
// Coordinates must be finite.
std::vector<std::vector<TextBloku>> _rady_textov(const std::vector<TextBloku>& tx, double tol = 1.0);

// The single-part parts list of a part sheet, or the empty record: the
// row of one of `znacky` (the marks the sheet's views and headings state)
// in the first list that holds one, else the row nearest the header of the
// first list read. A cell belongs to the caption nearest to it across
// within the column's span. `blok`, when given, receives the name of the
// block the record was read from (empty for none).
Zaznam _tabulka(const dxf::entities::Document& doc, QString* blok = nullptr, const QStringList& znacky = {});
// Every row of the single-part parts list in block `blok` (the rows stand
// above its captions, the nearest first, as `_tabulka` reads the first): one
// record a row, by the same captions; none without a block or a MARK caption.
std::vector<Zaznam> _riadky_zoznamu(const dxf::entities::Document& doc, const QString& blok);

// The cells of the row of mark `znacka` in the list of block `blok` that
// stand under a head no column role reads ("MATERIALE" in a language the
// captions do not know, "WEIGHT"): (head, cell), in the heads' order.
std::vector<std::pair<QString, QString>> _necitane_stlpce(const dxf::entities::Document& doc, const QString& blok,
                                                          const QString& znacka);
// The row of a list that states the part of mark `znacka` while none of the
// list's heads is a caption of its mark ("TUNNUS", "TÄHIS"): the texts of
// the row holding the mark as a cell beside a known section or a grade, in
// their order across, joined by blanks; empty where no list of the sheet
// holds one. Such a list's count, grade and length are no figures the
// sheet's reading takes.
QString _riadok_zoznamu_bez_popisov(const dxf::entities::Document& doc, const QString& znacka);
// The topmost row of a list none of whose heads is a caption of a mark that
// states a part while nothing on the sheet states a mark: three texts or
// more on one baseline, one of them a known section or a grade (a heading
// is no list); `blok` receives the list's block. Empty where no list holds
// one.
QString _riadok_dielu_bez_znacky(const dxf::entities::Document& doc, QString* blok = nullptr);

// The texts a block reference shows: its block's (_texty, stripped) and
// the values of its attributes, in that order.
QStringList _texty_vlozenia(const dxf::entities::Document& doc, const dxf::entities::Insert& i);
// The scale the first text stating one (_mierka_textu) of the model space's
// block references shows (_texty_vlozenia); a scale that is not above 0
// counts as none.
std::optional<double> _mierka_vykresu(const dxf::entities::Document& doc);
// The scale a whole text states (harky_suboru::mierka_textu).
inline std::optional<double> _mierka_textu(const QString& text) { return harky_suboru::mierka_textu(text); }

// Every text the sheet shows outside its drawing objects (the blocks of
// _BLOKY_KRESBY, whose marks and dimensions are the part's): the TEXT and
// MTEXT standing in the model space or in a paper-space layout, the
// attributes of every block reference there or inside a block (but those
// flagged invisible), and the TEXT, MTEXT and constant attributes (ATTDEF
// of flag 2) of every block those reference, nested blocks with them; each
// block's texts once however often it is placed, at their place in it.
std::vector<TextBloku> _texty_harku(const dxf::entities::Document& doc);

// The projection a sheet states in words, in the forms of the templates
// ("first angle", "1st angle projection", "1. Winkel",
// "Projektionsmethode 1", "projekcia E", "Projektion E", "európske
// premietanie"; "third angle", "3. Winkel", "projekcia A", "americké
// premietanie"): 'E' for first angle, 'A' for third, with the text that
// states it, in any text the sheet shows (_texty_harku); the projection
// symbol (_znacky_premietania) is one more such statement. 'X' with both
// texts where the sheet states both. None where it states neither. A
// count before the word ("1 Winkel L50x5" of a note) states nothing.
// `prvky`: the handles of the entities a symbol is drawn with (of every
// symbol the sheet states by), which the reading takes.
struct PremietanieVykresu {
    char druh = 'E';
    QString text;
    QStringList prvky{};
};
std::optional<PremietanieVykresu> premietanie_vykresu(const dxf::entities::Document& doc);
// The projection symbols drawn in the blocks of the title area (those of
// _bloky_tabuliek, nested blocks with them) or loose in the model space or
// a paper-space layout: the truncated cone as two concentric circles beside
// a trapezoid whose parallel ends stand across the line through the
// circles' centre. The circles beyond the wide end:
// first angle ('E'); beyond the narrow end: third ('A'); each with the
// words that name the symbol. premietanie_vykresu takes them as the sheet's
// statements of its projection.
std::vector<PremietanieVykresu> _znacky_premietania(const dxf::entities::Document& doc);
// What entities `e` draw (nested blocks with them) like a part of the
// projection symbol that is none: two concentric circles in the symbol's
// proportion with no trapezoid (every circle among `znacky`, the entities
// of the symbols read, aside), a trapezoid of two parallel ends of unequal
// length with no circles; each described where it stands.
QStringList _ako_znacka_premietania(const dxf::entities::Document& doc,
                                    const std::vector<const dxf::entities::Entity*>& e, const QStringList& znacky);

// An unknown short label: blank, or at most 3 characters without digits
// that neither the section table nor the Tekla catalogue knows.
bool _neznamy_stitok(const QString& profil);
// The grating designation among the drawing's texts ("" when none), cached
// on the document.
QString _rost_v_kresbe(dxf::entities::Document& doc);

VysledokMitry _okop_mitra(const Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs);
bool _okraj_nie_rovny(const Pohlady& vs, const Pasmo* pasmo = nullptr);
QString _diery_katalog(Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs,
                       std::optional<double> mierka);
// (count, diameter) of every hole mark in a text ("4*D5" -> (4, 5.0), "D5"
// one hole), read by the one reading of hole marks; a figure that cannot be
// read is left out and, when `necitatelne` is given, named there.
std::vector<std::pair<int, double>> _znacky_dier_katalog(const QString& text, QStringList* necitatelne = nullptr);
bool _podlozka(Vysledok& r, const Pohlady& vs);

// The countersink and thread marks that no part used, as warnings on the
// parts whose holes fit the mark's screw, else on every part with holes.
void _zahlbenia_nevyhodnotene(const Pohlady& views, std::vector<Vysledok>& out);

// The plate of position `poz` taken from an assembly view that marks it.
std::pair<std::optional<Pohlady>, QString> _plech_z_montaze(const dxf::entities::Document& doc, const Pohlady& views,
                                                            const QString& poz, const Vysledok& r,
                                                            std::optional<double> mierka,
                                                            const SluzbyTekly& sl = SLUZBY());

// Narrows an assembly view with several Part blocks and one mark leader
// naming its position to the block the leader starts at; hidden end lines of
// that block spanning its height become solid.
void _len_diel_znacky(TPohlad& v);

// Views that neither a label nor a heading placed, and that carry no mark:
// on a sheet whose single-part list names a position and whose views name
// no other, every such part view belongs to that position; elsewhere a view
// belongs to the marked view it adjoins (side by side, sharing its extent
// across, within the wider one's size and with no view between them), and
// stays unused when none or several positions adjoin it.
// The account of the views: a view of part lines (not an assembly view)
// that no record read, its record (the one it was handed to, else the one
// whose views lie nearest) gets an error when it draws holes (naming the
// part mark the reading did not take) and a note when no message names it.
// `podane` holds each record's views, in the order of `out`.
void _ucet_pohladov(const Pohlady& views, std::vector<Vysledok>& out, const std::vector<Pohlady>& podane);
// What the records hand to the sheet's account (drawing::diery::UcetDielu):
// each record the block references of the views it read (its own views);
// the views no record read, named by the account of the views or no part's
// drawing, the export's objects outside every view (headings, the title
// block) and the texts of the other blocks (the parts lists' templates), on
// the first record. A reader of the sheet's headings, list rows and marks
// hands over, in their place, the texts each record took. The entities of
// the projection symbols the sheet states by (`znacky_premietania`, their
// handles) go to the first record as well.
void _odovzdaj_ucet(const dxf::entities::Document& doc, const Pohlady& views, std::vector<Vysledok>& out,
                    const std::vector<Pohlady>& podane, const QStringList& znacky_premietania = {});

void _neoznacene_pohlady(const Pohlady& views, base::OrderedMap<QString, Pohlady>& podla_pozicie,
                         const QString& tab_mark);

// A part mark of a view with no position that stands at a block of a part
// welded on (an end plate's "P12" beside the plate, a gusset's "G7": no
// mark the single-part list, a heading or the assembly list states) marks
// that part, not the view: left out of the view's marks, the view is its
// own part's. A sheet that states no mark of its part keeps every mark.
void _znacky_privarenych(const Pohlady& views, const QString& tab_mark, const Nadpisy& nadpisy, const Kusovnik& kus);

// Views without a position whose part mark is the position alone ("66_",
// "Pos. 66_": the export's mark where it shows only the position) that the
// single-part list or a heading states: that position's views.
void _znacky_len_pozicie(const Pohlady& views, base::OrderedMap<QString, Pohlady>& podla_pozicie,
                         const QString& tab_mark, const Nadpisy& nadpisy);

// A record's mark holding a letter no one sees (a zero-width space, a soft
// hyphen, a byte-order mark): that record's error. The headings read (their
// counts read whole in `pocty`) and the single-part
// parts list's mark that no record's position is: on a
// sheet of one part (`jeden`, the first record) that part's error naming its
// mark and each of theirs, as written (an invisible letter spelled out);
// elsewhere a record of its own for each, manual. `podane` grows with `out`.
// A further row of the single-part list (`riadky`, past the first) whose
// mark no record's position is: a manual record of its own naming the row.
void _nadpisy_bez_dielu(const std::vector<NadpisVykresu>& nadpisy, const Nadpisy& pocty, const QString& tab_mark,
                        bool jeden, std::vector<Vysledok>& out, std::vector<Pohlady>& podane,
                        const std::vector<Zaznam>& riadky = {});

// The position of the marked view a point of the sheet stands over: the
// nearest view below it whose x range holds it; empty when none.
QString _pozicia_pod(const Pohlady& views, std::pair<double, double> bod);

// What the sheet states of its parts outside their views, for the account
// of the sheet: the model space's references to each position's headings,
// to the single-part list's block (its mark `tab_mark`), the texts of each
// assembly list row by its key, and the position a starred row was lent to.
struct ZdrojeUdajov {
    std::map<QString, QStringList> nadpisy;
    QStringList tabulka;
    QString tab_mark;
    std::map<QString, QStringList> riadky;
    std::map<QString, QString> zastupca;
};
// Hands each record, as read from (drawing::diery::UcetDielu::prvky), the
// headings, list and rows of its position; what states a position no record
// has is named by the one part of a single-part sheet (`jeden`), so it goes
// to that part as named. Nothing else is handed here.
void _odovzdaj_udaje(const ZdrojeUdajov& z, bool jeden, std::vector<Vysledok>& out);

// A figure a sheet states of a part: where it stands ("nadpis", "kusovník
// dielu", "kusovník zostavy", "značka dielu") and its text.
struct UdajListu {
    QString kde;
    QString text;
    // The count the statement gives where its text is no count alone (a
    // heading's mirror request "Anz. 1 + 1 gespiegelt": both hands).
    std::optional<long long> pocet{};
};

// The mirrored pieces a heading's statement asks for ("Anz. 1 + 1
// gespiegelt", "Anz. 2 (1 + 1 opp. hand)", "1x gespiegelt" beside "Anz. 2"),
// read as the flat readers read theirs: `nadpis` the heading's own count
// beside the statement, `ine` the counts the part's list rows and title
// block state. A request beside the heading's count is a share of it where
// those state that count, else beside it. `spolu` the part's pieces of both
// hands, `zrkadlovych` the mirrored among them; `chyba` why it reads none.
struct ZrkadloNadpisu {
    std::optional<long long> spolu{};
    int zrkadlovych = 0;
    QString chyba{};
};
ZrkadloNadpisu _zrkadlo_nadpisu(const QString& text, const std::optional<long long>& nadpis,
                                const std::vector<long long>& ine);

// The counts and lengths the sheet states for record `r`, held against each
// other when the record is made: a count that is no whole number from 1 up
// or that differs from another (or from the record's) is an error naming
// every count and where it stands; lengths that differ by more than the
// rounding of their texts give a warning naming them all while the
// difference is within that rounding once more or within 1.5 mm (what the
// drawn length may miss the list by with a warning), an error beyond it (or
// for a length that is no number).
void _udaje_listu(Vysledok& r, const std::vector<UdajListu>& pocty, const std::vector<UdajListu>& dlzky);
// The sections the sheet states of a part (its marks, its lists): one
// section however spelled, else a check naming each where it stands.
bool _rovnaky_prierez(const QString& a, const QString& b);
void _profily_listu(Vysledok& r, const std::vector<UdajListu>& profily);
// The grades the sheet states for record `r` (its lists, its part mark):
// two that differ make it a manual row naming each where it stands.
void _akosti_listu(Vysledok& r, const std::vector<UdajListu>& akosti);
// The title blocks' scales (mierky_peciatky) held together as any figure
// met twice is (base::figury::Jedna): empty where they state one scale (or
// none), else the manual row naming the texts that differ.
QString _mierky_peciatok(const std::vector<MierkaPeciatky>& mierky);
// A part mark that states the section, with or without the position and
// the length ("1001 IPE200", "IPE200 ... 2000", "1001 - IPE200 - 2000",
// "L=2000" on a line of its own): its position when it is one of those
// the sheet states (`uvedene`), its section and its length text; none
// where a word is neither.
struct ZnackaSProfilom {
    QString pozicia, profil, dlzka;
};
std::optional<ZnackaSProfilom> _znacka_s_profilom(const QStringList& riadky, const QStringList& uvedene);

}  // namespace tekla::tekla_dxf
