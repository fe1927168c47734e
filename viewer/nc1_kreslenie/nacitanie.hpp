#pragma once
// Loading one NC1 text into the state of the drawing view: the bends read
// from the text, the parsed part (turned over for the view from behind),
// the reader's messages sorted into errors and notes, how a round tube is
// shown (its unrolled shell as a plate, its two side views drawn from the
// shell, or its outline from the header's cut angles), and the drawing
// model with the view's own adjustments (plates without their header
// rectangles, I-section flanges that are cut away, the web then moved up).
// Computed aside, so that the view takes the whole result or nothing.
// Qt Core only.

#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

struct Nacitanie {
    // Which fields the load sets: an empty text sets neither group below;
    // a tube drawn in its side views sets `_zrk`, `_plech` and `_hdr` but
    // leaves the flange fields as they were.
    enum class Cesta { Prazdny, Plast, Plna };
    Cesta cesta = Cesta::Plna;
    QString _text{};
    QString _info{};
    std::vector<Ohyb> _ohyby{};
    std::optional<DrawingModel> _model{};
    QStringList _chyby{};
    std::optional<Part> _part_ozn{};
    // Set unless the text is empty.
    std::optional<Zrk> _zrk{};
    bool _plech = false;
    std::optional<Header> _hdr{};
    // Set on the full path only.
    QSet<QString> _bez_pasnic{};
    double _dno_stojiny = 0.0;
    // How far the web view (face v) was moved up to meet the full height
    // when only the bottom flange is cut away; 0 otherwise. Always set.
    double _posun_stojiny = 0.0;
};

// The captions of a tube's two side views, and their phases (radians).
inline constexpr double FAZA_BOK = 0.0;
inline constexpr double FAZA_90 = -1.5707963267948966;

// The load of `text` with the view's options. Throws what the reader or the
// geometry may throw.
Nacitanie nacitaj_nc1(const QString& text, bool zozadu, bool rozvin);

}  // namespace viewer::nc1_kreslenie
