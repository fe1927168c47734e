#pragma once
// The state of one NC1 drawing view, every field with its default. The view
// holds it as a base; tests and the window read it through Nc1Pohlad::stav().
// Qt Core only.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

struct Nc1Stav {
    // The part shown.
    std::optional<DrawingModel> _model{};  // none without an NC1 text
    QStringList _chyby{};                   // reader messages classed as errors; load failures
    QString _info{};                        // one-line note about the part
    bool _rozvin = false;                   // a round tube drawn as its unrolled shell
    QString _text{};                        // the NC1 text last given
    bool _uprava = false;                   // edit mode: a click on a face asks for a new hole
    std::optional<BodPlochy> _vyber{};      // selected hole, drawing coordinates
    // The view.
    double _zoom = 1.0;
    QPointF _pan{0.0, 0.0};
    std::optional<QPointF> _drag{};   // pointer at the press minus _pan, while panning
    std::optional<QPointF> _press{};  // pointer at the last press
    // Layout of the last paint (layout pixels: zoom 1, no pan). Loading a
    // part empties the bands; until the part is painted the view's queries
    // lay it out themselves (hence mutable: the layout is what a paint would
    // publish, worked out on demand).
    mutable std::vector<Pas> _pasy{};
    mutable double _sx = 1.0;  // pixels per mm of drawn x
    mutable double _sy = 1.0;  // pixels per mm across the faces
    mutable double _x0 = 0.0;  // layout x of drawn x = 0
    mutable std::pair<double, double> _okraj{0.0, 640.0};  // left and right edge of the widget area
    std::vector<double> _y_retaze{};     // widget x of the line of every Y chain drawn by the last paint
    std::vector<Kotovane> _kotovane{};   // annotations drawn by the last paint
    // More holes than any real part has (MAX_DIER_S_KOTAMI): the holes are
    // drawn without their dimensions, axes and labels, a note says so.
    bool _zjednodusene = false;
    size_t _kreslene_diery = 0;  // hole symbols the last paint drew
    // Options.
    bool _zozadu = false;                    // the view from behind
    std::optional<Zrk> _zrk{};               // how the current part was turned, none when not
    std::optional<BodPlochy> _vyber_nc1{};   // selected hole, NC1 coordinates
    QString _koty_x = QStringLiteral("postupne");  // "postupne" or "retaz"
    mutable std::optional<std::vector<Seg>> _skrat{};      // the shortened-view mapping
    mutable std::vector<std::pair<double, double>> _zlomy{};  // real stretches drawn shortened
    bool _skratit = false;
    std::array<int, 2> _pila{0, 0};  // first-cut mode per end: [start, far end]
    QString _pila_text{};
    // Measuring.
    std::optional<QString> _meranie{};
    std::optional<BodPlochy> _mer_a{};
    std::optional<BodPlochy> _mer_b{};
    std::optional<BodPlochy> _mer_c{};
    std::optional<BodPlochy> _mer_kurzor{};
    std::vector<BodPlochy> _mer_body{};
    std::optional<std::pair<QString, Hole>> _mer_diera{};
    // Set by the text set-up and the drawing, read with these values before.
    std::vector<Ohyb> _ohyby{};
    std::optional<Part> _part_ozn{};  // the parsed (turned) part, for its markings
    bool _plech = false;
    std::optional<Header> _hdr{};
    QSet<QString> _bez_pasnic{};  // I-section flange faces whose views were dropped
    double _dno_stojiny = 0.0;
    // How far the web view was moved up (only the bottom flange cut away):
    // NC1 coordinates given out or taken in on face v are corrected by it.
    double _posun_stojiny = 0.0;
    std::optional<std::vector<double>> _znacky{};  // x positions from a check report
};

}  // namespace viewer::nc1_kreslenie
