#pragma once
// The internal helpers of drawing/diely/ behind diely.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diely/diely.hpp"

namespace drawing::diely {

// The whole content of a file saved in UTF-16 (either byte-order mark),
// decoded, the mark dropped and line ends turned into "\n"; absent for any
// other file and for one whose content is not valid UTF-16.
std::optional<QString> _text_utf16(const QString& path);

// Removes the entities that have no layer attribute (types the DXF library
// keeps as raw tags) from the model space and every block; counts by type
// name (sorted by character code).
std::map<std::string, int> _vyrad_neznamy_typ(dxf::entities::Document& doc);

// The value text of a HiCAD dimension: digits, optionally a point or comma
// and more digits (Unicode digits, as the drawing's text may hold them).
const QRegularExpression& _NUM();

// The texts of block `name` and of every block nested in it, depth first
// in stored order. A missing block raises dxf's KeyError.
std::vector<TextHicad> _texts(const dxf::entities::Document& doc, const QString& name);
// One dimension block (its own entities only): exactly one number text,
// one dimension line and at least two extension lines at distinct
// positions; none otherwise. The number is its text read whole (blanks
// only between groups of three digits); a text that states a figure and is
// none ("5 00", "5O0") is added to `zle`, where given, for the view to name.
std::optional<Kota> _kota(const dxf::entities::Document& doc, const QString& name, QStringList* zle = nullptr);

std::optional<PopisHicad> _popis(const QStringList& texts);
// The end points of every LINE of block `name` and its nested blocks.
std::vector<Bod> _points(const dxf::entities::Document& doc, const QString& name);

// The view records of the drawing in block-table order, built afresh.
std::vector<Pohlad> _pohlady(const QString& path);

// Entity types that count as drawing.
const std::vector<std::string_view>& _KRESBA();
// The five layers and the title-block phrases of a QUENSAR sheet.
const QStringList& _HLADINY_QUENSAR();
const QStringList& _TEXT_QUENSAR();

// Copies a drawing that lies wholly in a paper-space layout (the one with
// the most drawing entities, when kresba_dielu_v_rozlozeni takes it) into
// the model space, unchanged, when the model space holds no drawing. Gives the note naming each entity
// that could not be copied, none where all were. Lets no error escape.
std::optional<QString> _kresba_z_rozlozenia(dxf::entities::Document& doc);

// A drawing in the model space without a text of its own (no TEXT, MTEXT
// or attributes there: its title block lies in a layout, as plotted) takes
// the texts of the layout with the most texts, mapped through that
// layout's viewport to where the sheet shows them beside the drawing, so
// every reader of the model's texts reads that title block. Gives the note
// naming the layout (and each text that could not be copied), none where
// nothing was taken (a model space with a text, no layout with texts, no
// viewport showing the model). Lets no error escape.
std::optional<QString> _texty_z_rozlozenia(dxf::entities::Document& doc);

// Removes the sheet frame, centre marks and axis lines of a QUENSAR sheet and
// stamps its edge rule; everything is decided before anything is deleted, so
// an error during the analysis leaves the document unchanged. Lets no error
// escape.
void _vyrad_ram_listu(dxf::entities::Document& doc);

}  // namespace drawing::diely
