#pragma once
// The hole-symbol recognizer of the Tekla part interpreter: holes a drawing
// shows by symbols instead of circles (four-armed crosses of hidden holes,
// plus marks, stadium and rounded-rectangle outlines), and holes through the
// front and back walls of a rectangular hollow section that only the view of
// its top or bottom wall shows as edge pairs.
//
// The shape tests work in drawn units only; the interpreter converts their
// results. Every coordinate handed in must be finite.

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::symboly_dier {

// The fragment of the warning on flange holes seen only in the side view;
// readers that rank readings count the warnings that contain it.
inline const QString LEN_V_BOCNOM_POHLADE = QString::fromUtf8("len v bočnom pohľade");

// A recognised hole centre with its radius, drawn units.
struct KruhZnacky {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const KruhZnacky&, const KruhZnacky&) = default;
};

using Bod2 = std::array<double, 2>;

// A stadium: centre, width (its half circles' diameter), extent along the
// tested direction and across it.
struct Stadion {
    double cx = 0.0, cy = 0.0, d = 0.0, w = 0.0, h = 0.0;
    friend bool operator==(const Stadion&, const Stadion&) = default;
};

// An axis-parallel rectangle with four equal rounded corners: centre, twice
// the corner radius, elongation along x and along y.
struct ZaoblenyObdlznik {
    double cx = 0.0, cy = 0.0, d = 0.0, ex = 0.0, ey = 0.0;
    friend bool operator==(const ZaoblenyObdlznik&, const ZaoblenyObdlznik&) = default;
};

// An oval hole symbol: centre, width (its rounded ends' diameter),
// elongation along x and y (a skew oval: along its axis, dy 0) and
// direction: none for an arc pair along x or y (within 0.7°), 0 for an
// axis-parallel stadium or a rounded rectangle, else a skew oval's axis in
// degrees (0..180, 2 dp); `oblukmi`: its ends are true arcs, whose centres
// give the elongation exactly (chords only approximate it).
struct Oval {
    double cx = 0.0, cy = 0.0, d = 0.0, dx = 0.0, dy = 0.0;
    std::optional<double> uhol;
    bool oblukmi = false;
    friend bool operator==(const Oval&, const Oval&) = default;
};

// An oval's width and elongations (mm, 0.5 steps) snapped to the first
// agreeing mark (diameter, overall sizes as written, e.g. "D14(14x39)");
// the measured numbers when none agrees.
struct ZnackaOvalu {
    double od = 0.0, a = 0.0, b = 0.0;
    friend bool operator==(const ZnackaOvalu&, const ZnackaOvalu&) = default;
};
struct RozmeryOvalu {
    double d = 0.0, ex = 0.0, ey = 0.0;
    friend bool operator==(const RozmeryOvalu&, const RozmeryOvalu&) = default;
};
// The oval marks of a view's hole-mark texts, text by text, in order.
std::vector<ZnackaOvalu> znacky_ovalov(const QStringList& znacky_dier);

// One figure of a hole mark, "[<n> ×] D<d>" or "[<n> ×] f <d>" ("4*D18",
// "4 x D 5,5", "6 X D26", "2×D22", "2 x f 26", "D22(52x22)"), or with its
// count standing apart where it is the text's first figure or the first
// after a separator or a bracket ("4 D22", "D18, 4 D22"): the count
// (none where the mark writes none, and where it cannot be read) and the
// diameter, each read whole by base::figury: the diameter is the whole
// token after its letter ("D22O", "D22-26" are none, and no figure starts
// inside a word: "ROD22" is none). A figure that cannot be read keeps its
// text with the reason, for the reader to name.
struct FiguraDiery {
    bool s_poctom = false;  // the mark writes a count
    std::optional<long long> pocet;
    std::optional<double> priemer;
    QString text;   // the figure as written
    QString chyba;  // why it cannot be read; empty when it was read
};
// Every figure of a hole mark's text, in the order it states them, then
// the marks of the diameter sign base::figury::znacky_dier reads ("2xØ26",
// "Ø26 (2x)", "2 holes Ø26"), each with its count, or a diameter written
// alone ("Ø26", "%%c26"), one hole's mark: the one reading of a mark's
// counts and diameters.
std::vector<FiguraDiery> figury_dier(const QString& text);

}  // namespace tekla::symboly_dier
