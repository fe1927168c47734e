#pragma once
// The DXF page's loader: one DXF file read (plainly, every time) and drawn
// into a Qt graphics scene in model coordinates with y up, with the record
// of its basic properties.

#include <memory>
#include <utility>

#include <QStringList>

#include "app/okno/okno_sluzby.hpp"
#include "app/okno/viewer_app.hpp"

class QGraphicsScene;
namespace dxf::entities {
class Document;
}

namespace app::okno {

// Reads and draws `cesta`. Every error of reading or drawing (including the
// drawing budget's) reaches the caller; no scene comes back then.
std::pair<std::unique_ptr<QGraphicsScene>, PolozkaDXF> nacitaj_dxf_scenu(const QString& cesta);
// The same, keeping the document read (shared by the redrawing function) so
// that a theme switch draws it again without reading the file.
KresbaDxf nacitaj_dxf_kresbu(const QString& cesta);

// Draws the model space of `doc` into a new scene in the colours of the
// theme (dark: true): the drawing flag set first, the theme's background,
// the margin of nastav_okraj_sceny. Returns the scene and the drawing's
// width and height (rounded to one decimal). Errors reach the caller.
std::pair<std::unique_ptr<QGraphicsScene>, std::pair<double, double>> kresli_dxf_scenu(
    const dxf::entities::Document& doc, bool tmava);

// The record of a read document: version, top-level entity count, layers,
// top-level circles and the file's size (the extent is the scene's).
PolozkaDXF udaje_dxf(const dxf::entities::Document& doc, const QString& cesta);

// The drawing colours' theme flag (dark: white lines on "#0b0f19").
void nastav_tmavu_kresbu(bool tmava);
bool tmava_kresba();

// Sets the scene rectangle to the items' bounds grown by 4 % of the larger
// side (at least 1) and returns the bounds' width and height rounded to one
// decimal; (0, 0) and no rectangle for a scene without items.
std::pair<double, double> nastav_okraj_sceny(QGraphicsScene& scena);

// Distinct layer names in code-point order.
QStringList zorad_vrstvy(const QStringList& mena);

}  // namespace app::okno
