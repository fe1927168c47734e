#pragma once
// One view of a Tekla drawing as its part, bolt and dimension blocks give
// it, in drawn sheet coordinates (shared by all views of the sheet).

#include <optional>
#include <vector>

#include <QString>

#include "drawing/dxf_diely.hpp"

namespace tekla {

using Kota = drawing::dxf_diely::Kota;

// A LINE of a part block, with its own line type name ("" when it has none).
struct Ciara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    QString lt;
    friend bool operator==(const Ciara&, const Ciara&) = default;
};

// A solid ARC of a part block; degrees, swept counter-clockwise a0 -> a1.
struct Obluk {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
};

struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    QString lt;
};
struct Usecka {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
struct KruhG {
    double cx = 0.0, cy = 0.0, r = 0.0;
};

// One bolt block: one hole group.
struct Bolt {
    int id = 0;
    std::vector<Kruh> kruhy;
    std::vector<Usecka> ciary;
    std::vector<KruhG> oblukyg;
    int obluky = 0;
};

// A hole mark, a countersink or thread mark and an ellipse of a view; the
// view reader fills in what it reads of them.
struct ZnackaDiery {
    QString text;
    double x = 0.0, y = 0.0;
};
struct Zahlbenie {
    QString text;
    double x = 0.0, y = 0.0;
};
struct Elipsa {
    double cx = 0.0, cy = 0.0;
};

struct TPohlad {
    QString vid;
    std::vector<Ciara> segs;   // lines of every line type, in reading order
    std::vector<Obluk> arcs;  // solid arcs
    int obluky_diel = 0;       // solid CIRCLE and ELLIPSE entities of the part blocks
    std::optional<std::vector<Elipsa>> elipsy;  // absent on records built without it: none
    std::vector<ZnackaDiery> znacky_dier;
    std::vector<Zahlbenie> zahlbenia;
    std::vector<Bolt> bolty;
    std::vector<Kota> koty;
    // A fixed, verified scale (n of 1:n), set only on copies of view records.
    std::optional<double> mierka_pevna;
};

}  // namespace tekla
