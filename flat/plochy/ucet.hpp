#pragma once
// What a record was read from, for the account of its sheet: the entities
// of a drawing within a region, found through an index of the drawing's
// part edges and texts kept in its memory, and the record's note of them.
// A reader that works on a fresh copy of the file picks the handles there,
// where they name the same entities as in the shared document.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

// The handles of the drawing's model-space entities (lines, arcs, circles,
// polylines, splines, ellipses and texts) whose box lies within one of the
// regions, widened by 1 % of its size; each once, in model-space order. A
// text of a part's mark alone (`len_znacka`) is none of them: a region
// says nothing of which mark its reading took, so a reader that took one
// hands its text over by itself (a mark no reading took is named).
std::vector<QString> prvky_v_oblastiach(dxf::entities::Document& doc, const std::vector<Rozsah>& oblasti);

// The handles of the model-space texts that stand at the points (their
// insertion point within a millionth of the drawing's reach): the texts a
// reading took there, a mark alone among them.
std::vector<QString> texty_v_bodoch(dxf::entities::Document& doc, const std::vector<std::pair<double, double>>& body);

// A part's mark written alone ("102", "4-02", "12a"): one token a mark reads
// whole, its first character a digit (a grade, a sheet's size "A3" or a
// section begins with a letter).
bool samotna_znacka(const QString& s);
// A text that is a part's mark alone and no figure of another shape ("905",
// "12a"; "2x" is a count).
bool len_znacka(const QString& s);

// The millimetres of a part per drawing unit of the file for a reading at
// `mierka` (mm per unit of `doc`): a copy of the file scaled by a factor
// (units converted, a field brought to 1:1) carries the factor. 0 when the
// scale is not known.
double mm_suboru(const dxf::entities::Document& doc, double mierka);
// Stamps the factor by which a fresh copy of the file was scaled (multiplied
// into the one it carries).
void zvacsenie_kopie(dxf::entities::Document& doc, double faktor);

// Notes on the record what it was read from, unless a reader noted it
// already.
void poznac_ucet(drawing::diery::Vysledok& r, std::vector<QString> prvky, double mm = 0.0,
                 std::vector<Rozsah> oblasti = {});
// The diameters (mm) a part gives a drawn circle or a written diameter:
// each of its round holes (`jednotlive`, one circle each), and what any
// number of circles may show (`lubovolne`): a countersink's diameter, a
// thread's core, a disc's outline, a round section's outside and inside.
// Round inner outlines count one each.
struct PriemeryDielu {
    std::vector<double> jednotlive;
    std::vector<double> lubovolne;
    std::vector<double> kotuce;  // the discs' outlines among `lubovolne`
};
PriemeryDielu priemery_dielu(const drawing::diery::Vysledok& r);
// A round bar or tube (its outside diameter h).
bool okruhly_prierez(const drawing::diery::Vysledok& r);
// A diameter `d` a text at (x, y) states is the part's section, no hole mark:
// it is the outside of the part's round bar or tube, and the text stands
// outside every view of the part (`pohlady`, in the text's units), where its
// heading and the rows of its list stand ("1  Ø30  1000  S235JR"). A hole
// mark stands at its view, at the end of its leader. With no views known,
// no text is taken for the section.
bool text_prierezu(const drawing::diery::Vysledok& r, double d, double x, double y, const std::vector<Rozsah>& pohlady);
// A drawn or written diameter that is one of the part's: within 0.6 mm or 2 %.
bool priemer_sedi(double d, double dielu);
// The part's error for a diameter `d` its drawing states (`co`: "text „Ø26“")
// that none of its holes, countersinks or round outlines has; empty when
// one has it. A disc's outline is the plate's size: a diameter no hole has
// agrees with it only to half a unit of its last written digit (`pol`,
// base::figury::pol_cislice of the figure's text; 0.5 when not given).
QString priemer_proti_dieram(const drawing::diery::Vysledok& r, double d, const QString& co,
                             std::optional<double> pol = std::nullopt);

// Adds entities the record was read from besides those noted (the balloons
// that anchor it).
void pridaj_do_uctu(drawing::diery::Vysledok& r, const std::vector<QString>& prvky);
// Notes where the texts stand that the reading takes as the record's part
// (`UcetDielu::okolie`).
void okolie_do_uctu(drawing::diery::Vysledok& r, const Rozsah& o);
// Adds entities the record's messages name (a view it passed over).
void pomenuj_v_ucte(drawing::diery::Vysledok& r, const std::vector<QString>& prvky);
// Notes that the record answers for the whole sheet (an assembly sheet, a
// sheet whose parts cannot be told apart).
void cely_list(drawing::diery::Vysledok& r);

}  // namespace flat::plochy
