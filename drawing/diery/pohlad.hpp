#pragma once
// One view of a HiCAD shop drawing, read from the block that holds its
// geometry, in the drawn units of that block: outline segments and arcs,
// extent and height, long horizontal edges, short vertical marks, round
// holes and slots, break lines and the drawn segments between them, shape
// notes, dimensions, texts and the hole callouts of its description blocks.
// The drawing of holes (slot polylines, centre lines, axis crosses, pieces
// of a hole's rim) never becomes part of the outline.

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/posuny.hpp"

namespace drawing::diery {

struct Segment {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    QString vrstva;
    bool operator==(const Segment&) const = default;
};
struct Slot {
    double cx = 0.0, cy = 0.0, sirka = 0.0, dx = 0.0, dy = 0.0;
    QString vrstva;
    bool operator==(const Slot&) const = default;
};
struct Kruh {
    double cx = 0.0, cy = 0.0, d = 0.0;
    QString vrstva;
    bool operator==(const Kruh&) const = default;
};
struct Znacka {
    double x = 0.0, dole = 0.0, hore = 0.0;
    bool operator==(const Znacka&) const = default;
};
struct Obluk {
    double cx = 0.0, cy = 0.0, r = 0.0, zaciatok = 0.0, koniec = 0.0;
    bool operator==(const Obluk&) const = default;
};
struct Popis {
    std::vector<std::pair<double, double>> body;
    QString text;
    bool operator==(const Popis&) const = default;
};

struct PohladHicad {
    drawing::diely::Pohlad view;
    std::vector<Slot> sloty;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, vyska = 0.0;
    std::vector<double> hlines;
    std::vector<double> hlines_skryte;
    std::vector<Znacka> znacky;
    std::vector<Kruh> kruhy;
    std::vector<double> zlomy;
    std::vector<Usek> useky;
    std::vector<Segment> obrys;
    int obluky = 0;
    std::vector<Obluk> obluky_obrys;
    int elipsy = 0;
    // Entities of the view's blocks left out for a coordinate, radius or
    // angle that is no finite number.
    int vynechane = 0;
    // Closed polylines drawn with a line width in the view: filled bands,
    // no hole or outline, each named as every reader names such a ring.
    QStringList pasy;
    QStringList tvar;
    std::vector<Kota> vod;
    std::vector<Kota> zvi;
    QStringList texty;
    std::vector<Popis> popisy;
    // What the view was read from, for the sheet's account: the handles of
    // its lines and polylines, outline arcs and hatches (`prvky`), of each
    // hole circle beside `kruhy` (every arc of a rim drawn in arcs), of each
    // slot beside `sloty` and of its ellipses, which its part's reading takes
    // where it reads them.
    std::vector<QString> prvky;
    std::vector<std::vector<QString>> kruhy_prvky;
    std::vector<QString> sloty_prvky;
    std::vector<QString> elipsy_prvky;
};

// A slot as a drawing draws it: one closed polyline of two straight sides
// and two half circles, or those four pieces apart (two half arcs of one
// radius bulging away from each other, two lines or two-vertex polylines
// between their ends). The centres of its two end circles in the order the
// drawing gives them, and the entities that draw it. Entities in `vzate`
// and centre lines are passed by; a piece that closes no slot is left to
// the caller.
struct SlotKresby {
    Slot slot;
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    std::vector<const dxf::entities::Entity*> prvky;
};
std::vector<SlotKresby> sloty_kresby(const std::vector<const dxf::entities::Entity*>& ents,
                                     const std::unordered_set<const dxf::entities::Entity*>& vzate = {});

// A view that cannot be read: no x extent, or no long horizontal edge.
struct ChybaPohladu : base::Error {
    explicit ChybaPohladu(const QString& r) : base::Error(r, "ValueError") {}
};

// Builds the record of `view` from block `ans`. `obluky_diery` false: no
// arc becomes a hole (round tubes and bars). Throws ChybaPohladu, the
// drawing guard's ChybaZlozitosti, or the library's error for a missing
// block.
PohladHicad pohlad_hicad(const dxf::entities::Document& doc, const drawing::diely::Pohlad& view, const QString& ans,
                         bool obluky_diery = true);
// The segment holding drawn x (±TOL_USEKU), or none.
std::optional<int> usek(const PohladHicad& p, double x);
// The view as the shift solver and the length rules read it.
PohladUseky pre_posuny(const PohladHicad& p);

}  // namespace drawing::diery
