#pragma once
// The numbers behind the painting of the NC1 drawing, without a painter: the
// page layout of the stacked views, the walls whose holes are projected into
// a view, the bends of a view with their labels and zone width, and the
// points and text sizes of the marking. Qt Core only.

#include <optional>
#include <utility>
#include <vector>

#include <QRectF>
#include <QString>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// --- page layout
// One scale for x and y, the page x of drawn x = 0, and each view's band
// (top, bottom) in page pixels at zoom 1, stacked from the top margin with a
// dimension row and a gap below each band. None when the free width or
// height is below 20 px or there is nothing to lay out.
struct Rozlozenie {
    double s = 0.0;
    double x0 = 0.0;
    std::vector<std::pair<double, double>> pasy{};
};
// `L` is the drawn length (mm) from the drawn x `od` on, `sirky` the views'
// widths (mm) in order, `sirka_prierezu` the side view's width (mm) when one
// is drawn; drawn x `od` lies at the left margin.
std::optional<Rozlozenie> rozloz_stranu(const QRectF& rect, const std::vector<double>& sirky, double L,
                                        std::optional<double> sirka_prierezu, double od = 0.0);

// Where the part lies along x (mm). Its X rows run from 0, or from where its
// outlines begin when they lie before 0 (a part written about its centre),
// to its length measured from that start, or further where its outlines
// reach beyond it; the numbers of a row are measured from its start. The
// drawing is fitted to that stretch and to whatever of its cut-outs and
// holes lies outside it.
struct RozsahDielu {
    double od = 0.0;
    double po = 0.0;
    double kresba_od = 0.0;
    double kresba_po = 0.0;
    bool operator==(const RozsahDielu&) const = default;
};
RozsahDielu rozsah_dielu(const DrawingModel& m);

// --- projections
// A wall seen edge-on in a view: its face, whose holes are projected, and
// the y of its two surfaces in the view's coordinates (mm).
struct PasProjekcie {
    QString zdroj{};
    double ya = 0.0;
    double yb = 0.0;
    bool operator==(const PasProjekcie&) const = default;
};
// The walls of section `kod` seen edge-on in the view of `face` (width W),
// moved to the view's other edge from behind where the wall changes side
// (angles, and the flange views of channels). A C-section is drawn like a
// channel.
std::vector<PasProjekcie> pasy_projekcie(const QString& kod, const QString& face, const Header& h, bool zozadu,
                                         double W);
// The opposite wall of a rectangular hollow section ("v" <-> "h",
// "o" <-> "u"); empty for any other face.
QString protilahla_stena(const QString& face);

// --- bends
// The bends drawn in the view of `face`, turned for the view from behind
// (angle negated); the view turned by 90 degrees ("v90") shows those of v.
std::vector<Ohyb> ohyby_pohladu(const std::vector<Ohyb>& ohyby, const std::optional<Zrk>& zrk,
                                const QString& face);
// "ohyb 90° R10 · y 120": angle and radius rounded to two decimals, the y of a
// bend line along the part.
QString text_ohybu(const Ohyb& o);
// Half the width of the bend zone: half the neutral fibre's arc,
// (R + t/2) * |angle| / 2.
double polsirka_zony(double R, double t, double uhol);

// --- marking
// The point of a KO or PU row: a leading face letter dropped, the first two
// tokens must begin with a number ("120.5s" gives 120.5); none otherwise.
std::optional<std::pair<double, double>> bod_znacky(const QString& riadok);
// Pixel size of an inscription of text height `h` mm (10 when 0) at `sy`
// px/mm, truncated and kept within 9 .. 60.
int velkost_pisma(double sy, double h);

}  // namespace viewer::nc1_kreslenie
