#pragma once
// The drawing engine, assembled: the one place where every reader and every
// service of the drawing converter is connected to the tables through which
// the lower folders reach the higher ones. This folder is the highest of
// the converter, so it may include every reader.
//
// `uplne_citacky()` is the entry of every program and test that converts
// drawings: on its first call (once per process, whichever thread comes
// first; the others wait) it builds the complete reader table and installs
// the process-wide neighbour tables with every hook connected:
// - the reader table: the driver's own services and the HiCAD reader, the
//   Bocad reader, the Tekla readers (direct exports, exports through DWG
//   with anonymous blocks, the Tekla-aware countersink text step), the flat
//   reader, manual cut-outs and their merge, the mirrored pieces, and the
//   diagnosis of a drawing without parts (flame-cut files with their order
//   context, exploded Tekla sheets, Advance Steel assembly sheets, the flat
//   reader after the explosion, the line-weight judgement);
// - the flat reader's neighbours (flat::susedia: the scale from a
//   drawn section or the views' heights, the angle thickness from the drawn
//   section, the drawing part tables and parts lists);
// - the neighbours of the part tables, the order context and the cut-outs
//   (order::susedia);
// - the PDF table reader of the bill parser (the program pdf_tabulky, run
//   as a child for a PDF bill).
// The source-drawing preview takes its table from `uplny_nahlad()`.

#include <memory>

#include "drawing/prevod/prevod.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "order/vypalky_dxf/kontext.hpp"

namespace order {

// The complete reader table (connects the engine on the first call).
const drawing::prevod::Citacky& uplne_citacky();

// The complete table of the source-drawing preview (`Original`): the
// HiCAD views, the Tekla, flat and Bocad readers' answers, the fields of
// sheets read field by field and the manual cut-outs.
std::shared_ptr<const drawing::obrazok_originalu::Susedia> uplny_nahlad();

// The tables the assembly built that live inside other tables (the tests
// walk their hooks): the diagnosis services the reader table's `bez_dielov`
// runs with, and the order context its flame-cut reader asks.
struct Zostava {
    drawing::prevod::DiagnozaSluzby diagnoza{};
    order::vypalky_dxf::SusediaKontextu kontext_vypalkov{};
};
const Zostava& zostava();

}  // namespace order
