#pragma once
// Measuring on the NC1 drawing, without a painter: face points and widget
// pixels through the layout of the last paint, snapping to outline corners,
// hole centres and edges, the hole under the pointer, and the texts and
// label boxes of the measuring overlay. Results are always computed from
// millimetres; screen positions only place marks and catch the pointer.
// Qt Core only.

#include <optional>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The layout of the last paint (bands and scales at zoom 1) with the view's
// zoom, pan and shortening: what maps a face point to the screen.
struct Mapa {
    const std::vector<Pas>& pasy;
    const std::optional<std::vector<Seg>>& skrat;
    double x0 = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    double zoom = 1.0;
    QPointF pan{};
};

// Widget pixels of a face point in the first band of its face; none when
// the face has no band.
std::optional<QPointF> na_obrazovku(const Mapa& m, const QString& face, double x, double y);

// Width in mm of the first band of the face; 0 when there is none.
double sirka_plochy(const std::vector<Pas>& pasy, const QString& face);

// Snapping of the pointer's face point `bod` (true x, mm): the nearest
// outline or cut-out corner or hole centre (slot middle) of that face's
// views closer than 10 screen pixels, else the nearest point of a contour
// chord closer than 6 pixels, else `bod` itself. Distances are taken on the
// screen with x on the drawn (shortened) axis; ties go to the earlier one.
BodPlochy prichyt(const DrawingModel& model, const Mapa& m, const BodPlochy& bod);

// The hole of `bod`'s face nearest to it (slot: the middle along x, its own
// y), within max(3, sy * d / 2) + 5 pixels at zoom 1, among each view's holes
// and its circular cut-outs; none when no hole is that close.
std::optional<std::pair<QString, Hole>> diera_pod(const DrawingModel& model, double sx, double sy,
                                                  const BodPlochy& bod);

// --- angle measuring
// "sklon 12.50° k osi X  (77.50° k osi Y)" for the leg (ux, uy), mm.
QString text_sklonu(double ux, double uy);
// The unsigned angle between two legs in degrees (0..180); 0 for a zero leg.
double uhol_ramien(double ux, double uy, double wx, double wy);
// "uhol 90.00°  (doplnok 90.00°, od kolmice 0.00°)", with the note for
// points on several faces.
QString text_uhla(double g, bool rozne_plochy);
// The shorter turn from screen direction t1 to t2 (degrees, counter-
// clockwise positive), in [-180, 180).
double otocenie(double t1, double t2);

// --- distance between two points
struct Vzdialenost {
    enum class Druh { X, Y, Priamo };
    Druh druh = Druh::Priamo;
    QString text{};
};
// What modes "volne", "x" and "y" (any other key counts as "volne") show
// for the points a and b.
Vzdialenost vzdialenost(const QString& rezim, const BodPlochy& a, const BodPlochy& b);

// --- pitch chain
// The clicked points, and the pointer's point as a provisional last one
// when it lies on the chain's face.
std::vector<BodPlochy> retaz_roztece(const std::vector<BodPlochy>& body, const std::optional<BodPlochy>& kurzor);
// The label of one segment: its length with one decimal, or |dx| + |dy|
// when it runs along x or y within 0.05 mm.
QString popis_useku(double dx, double dy);
// "0" for the first point, "Σ 123.4" with the running sum for later ones.
std::vector<QString> priebezne_sucty(const std::vector<BodPlochy>& retaz);
// The two summary rows of a chain of at least two points.
QStringList suhrn_roztece(const std::vector<BodPlochy>& retaz);

// --- point and hole information
// The three rows for an NC1 point on a face of width w of a part of length L:
// position, distances from the ends, distances from the edges.
QStringList riadky_od_hran(const BodPlochy& nc1, double L, double w);
// The first row of the hole information: diameter, slot, type, depth and
// the NC1 position `nc1` of the hole's own point.
QString riadok_diery(const Hole& h, const BodPlochy& nc1);
// The row that explains a slot's NC1 position.
QString poznamka_ovalu();

// --- label box
// The box of `riadkov` rows (widest advance `sirka_textu`, line height
// `vyska_riadku`) beside `pos` in a widget of `sirka` x `vyska`: right of and
// above the point (below with `pod`), kept off the right, top and bottom
// edges.
QRectF box_popisu(const QPointF& pos, double sirka_textu, double vyska_riadku, int riadkov, double sirka,
                  double vyska, bool pod);

// --- the hint line
// Mode name, procedure and the common tail, each translated.
QString pokyn_merania(const QString& rezim);

}  // namespace viewer::nc1_kreslenie
