#pragma once
// Fillets of rolled sections drawn from models with real radii, turned back
// into the sharp-cornered profile that NC1 describes: the curve where an
// oblique cut meets a root radius or a rounded corner becomes a sharp
// corner, the tangent line and the fillet face at a flange end inside the
// length are dropped or shortened, and an oblique cut edge split into
// pieces becomes one line again. Each pass works on one view's edge
// elements and gives a new list; at most one line goes to `info`.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "flat/plochy/zaznamy.hpp"

namespace flat::kresba {

// The texts that follow the count in `info` (the count written directly before them).
extern const QString INFO_OSTRE_ROHY;
extern const QString INFO_KONCE_ZAOBLENIA;

// A fillet band: the height of a wall face in mm above the view's bottom
// edge, and +1 when the fillet lies above it, -1 when below.
struct Zona {
    double f = 0.0;
    int sm = 1;
    friend bool operator==(const Zona&, const Zona&) = default;
};

// The working state of the sharp-corner pass over one view, with the
// operations its decisions are made of. The lines are the view's lines by
// index, ends that the pass moves included; `nove` the lines it adds.
class RohyPrace {
public:
    struct Krivka {
        std::vector<plochy::Bod> pts;
        plochy::Lt lt0 = plochy::Lt::Continuous;  // line kind at the first point
        plochy::Lt lt1 = plochy::Lt::Continuous;  // at the last point
    };
    enum class Dotyk { Koniec, T };
    struct KoniecKrivky {
        plochy::Bod P;
        double d = 0.0;              // direction into the curve (its first chord), radians
        std::optional<int> t;        // the tangent line
        std::vector<int> ine;        // other lines that end at P
    };

    double tol = 0.02;
    std::vector<plochy::Prvok::L> ciary;
    std::vector<plochy::Prvok::L> nove;
    double Y0 = 0.0;
    double mierka = 1.0;
    double rr = 0.0;
    std::vector<Zona> zony;

    bool blizko(const plochy::Bod& p, const plochy::Bod& q) const;
    // Whether q lies on the segment within tol (tol beyond either end counts).
    bool na_useku(const plochy::Bod& q, const plochy::Prvok::L& c) const;
    // Whether the curve's height range lies inside one fillet band.
    bool v_pase(const Krivka& k) const;
    // The lines touching P: at an end (Koniec) or on the line (T), in index order.
    std::vector<std::pair<int, Dotyk>> pripojene(const plochy::Bod& P) const;
    // One end of a curve (kon 0: the first, else the last) with its tangent line.
    KoniecKrivky koniec(const Krivka& k, int kon) const;
    // The crossing of the two lines' infinite lines; none within 3 degrees of
    // parallel or for a line of no length.
    std::optional<plochy::Bod> priesecnik(const plochy::Prvok::L& c1, const plochy::Prvok::L& c2) const;
    // Whether C lies ahead of P in direction d (or at most tol behind it).
    bool pred_krivkou(const plochy::Bod& C, const plochy::Bod& P, double d) const;
    // Adds the line from A to B unless it is shorter than tol or a line of
    // the same kind or a visible one already covers both ends.
    void pridaj(const plochy::Bod& A, const plochy::Bod& B, plochy::Lt lt);
};

}  // namespace flat::kresba
