#pragma once
// Local rules of the interpreter's pass over the views and of the per-view
// phases that follow it: hole groups of another part beyond the part's
// ends, a scale borrowed from the other views, axonometric and bare views,
// the checks of a classified view, flange marks at flange-view corners,
// crosses turned into hidden holes, the feet of a view's dimensions, the
// front view a flange view is judged against, web openings and the break
// gaps and taper lines of the web view. They only answer (or compose the
// one message a rule decides); the phases write the messages.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zlomy/mierka.hpp"

namespace tekla::diel {

// --- holes of another part and borrowed scales ---

// --- views without a scale ---

// --- checks of a classified view ---

// The message on a residual `zvysok` (mm) of a view's dimensions when it is
// above 0.3 and the view draws holes: the text and whether it is a note
// (within the production tolerance) rather than a warning.
struct SpravaZvysku {
    QString text;
    bool info = false;
};
std::optional<SpravaZvysku> sprava_zvysku(const QString& vid, double zvysok, bool diery, bool desatinne,
                                          double tolerancia_vyroby);

// --- marks, crosses, the view map and the flange side ---

// --- web openings ---

// " (oblúky R10/5)": the radii of the arcs in general format, each once,
// sorted as text; "" without arcs.
QString text_oblukov(const drawing::diery::Obrys& obr);

// --- break gaps and the channel's taper lines ---

}  // namespace tekla::diel
