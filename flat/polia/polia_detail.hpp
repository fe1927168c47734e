#pragma once
// The internal helpers of flat/polia/ behind polia.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/polia/polia.hpp"

namespace flat::polia {

// The anchor whose field holds (x, y) taken as an upper-left corner (x1: the
// right edge of a view whose corner it is); null when no anchor lies above
// and to the left of it. Returns one of the records of `kotvy`. With the
// sheet's views (`pohlady`), a heading standing over the corner with no view
// between takes it before a lower heading of the row far to its left.
plochy::Kotva _bunka(const plochy::Kotvy& kotvy, double x, double y,
                     const std::optional<std::vector<DeliacaCiara>>& deliace = {},
                     std::optional<double> x1 = std::nullopt, const std::vector<plochy::Rozsah>* pohlady = nullptr);
// Strict crossing of segments p-q and a-b (no tolerance: touching, an end on
// the other segment and collinear overlap do not cross).
bool _pretina(plochy::Bod p, plochy::Bod q, plochy::Bod a, plochy::Bod b);
// The long horizontal and vertical solid LINEs of the label layer, but the
// sides of a heading's cell drawn as separate lines: a frame of the layer's
// lines along the axes (kresba::ram_osi) round the point of a heading of
// `kotvy`, its short side within 12 of the heading's heights, nothing of
// `geo` (the sheet's drawn elements, when given) wholly inside it.
std::vector<DeliacaCiara> _deliace_ciary(const dxf::entities::Document& doc, const std::optional<QString>& vrstva,
                                         double dlzka, const plochy::Kotvy& kotvy = {},
                                         const plochy::Prvky* geo = nullptr);
// A box holding at least 6 texts with three letters in a row is a table.
bool _tabulka(const plochy::Rozsah& r, const plochy::Texty& texty);

// The largest closed axis-parallel rectangle around each header's point that
// holds no other anchor, in anchor order; empty unless at least 80 % of the
// headers have one, 80 % share one (colour, layer) and no two overlap.
std::vector<std::pair<plochy::Kotva, plochy::Rozsah>> _ramce_buniek(const dxf::entities::Document& doc,
                                                                    const plochy::Kotvy& kotvy);

// The message of an assembly sheet drawn without balloons (at least five
// bare position numbers, no section or plate description); "" otherwise.
QString _zostava_bez_kruzkov(const plochy::Texty& texty, const QString& stem = {});

std::optional<ZrkadloListu> _zrkadlo_listu(const plochy::Texty& texty, const plochy::Kotvy& kotvy);

// Whether the compact view v lies in line with the long view p.
bool _zarovnane(const plochy::Rozsah& v, const plochy::Rozsah& p);

// The copy holding only the entities of `drzat`, stamped with the sheet's
// edge weights and no-weight finding (a finding of nothing leaves a stamp
// the copy's own preparation made). A copy that then finds no rule of its
// own takes `bez_hrubok_listu`, the whole sheet's: a field without
// dimensions has nothing to tell its lines by, the sheet has.
std::unique_ptr<dxf::entities::Document> _vyrez(
    const QString& path, const std::unordered_set<QString>& drzat, std::optional<int> hrana_lw,
    const std::optional<std::map<QString, int>>& hrany_vrstiev = std::nullopt,
    const plochy::BezHrubok& bez_hrubok = std::nullopt, const plochy::BezHrubok& bez_hrubok_listu = std::nullopt);
// The field of anchor k as a drawing of its own.
std::unique_ptr<dxf::entities::Document> _vyrez_pola(const QString& path, const PoliaListu& polia,
                                                     const plochy::KotvaListu& k);

// The bend mark nearest the heading k (text on one line), "" when none.
QString _znacka_ohybu(const dxf::entities::Document& doc, const plochy::Kotvy& kotvy, const plochy::KotvaListu& k);
// The unfolded plate drawn in the label layer within k's field.
std::optional<RozvinutyTvar> _rozvinuty_tvar(const dxf::entities::Document& doc, const PoliaListu& polia,
                                             const plochy::KotvaListu& k);

plochy::Rozsah _oblast_stitku(const StitokOblasti& st, const std::vector<plochy::Rozsah>& boxy = {});
// Records the region under each record's position when `doc` is the file's
// shared document (a region already recorded widens).
void _zapis_oblasti(const QString& path, const dxf::entities::Document& doc, const std::vector<Vysledok>& rs,
                    const plochy::Rozsah& obl);

// The angles a field states as texts ("45°", "135,5 °"), in text order.
std::vector<double> _uhly_textu(const std::vector<QString>& texty);

// The records of a multi-part sheet, field by field; none when the drawing
// is no such sheet.
std::optional<std::vector<Vysledok>> _list_dielov(const QString& path, dxf::entities::Document& doc,
                                                  const plochy::Jedn& jedn = {}, bool len_eur = false);

}  // namespace flat::polia
