#pragma once
// Loading one NC1 text into the state of the drawing view: the bends read
// from the text, the parsed part (turned over for the view from behind),
// the reader's messages sorted into errors and notes, and the drawing model
// with the view's own adjustments (plates without their header rectangles,
// I-section flanges that are cut away, the web then moved up). Computed
// aside, so that the view takes the whole result or nothing. Qt Core only.

#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

struct Nacitanie {
    QString _text{};
    QString _info{};
    std::vector<Ohyb> _ohyby{};
    std::optional<DrawingModel> _model{};
    QStringList _chyby{};
    std::optional<Part> _part_ozn{};
    // For an empty text the fields below keep the view's previous values.
    bool prazdny = false;
    std::optional<Zrk> _zrk{};
    bool _plech = false;
    std::optional<Header> _hdr{};
    QSet<QString> _bez_pasnic{};
    double _dno_stojiny = 0.0;
};

// The load of `text` with the view's options. Throws what the reader or the
// geometry may throw.
Nacitanie nacitaj_nc1(const QString& text, bool zozadu, bool rozvin);

}  // namespace viewer::nc1_kreslenie
