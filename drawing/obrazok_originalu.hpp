#pragma once
// Pictures of DXF sheets: the configured scene frontend every sheet is drawn
// through (monochrome in the theme's colours, a minimum line weight, no
// wipeout masks, under the expansion budget), the message scenes that stand
// in for a drawing that cannot be shown, and the extract of one part of a
// shop drawing as it was drawn (Original).
//
// Qt scenes are made and filled on the GUI thread only.

#include <atomic>
#include <memory>

#include <QString>

class QGraphicsScene;

namespace drawing::obrazok_originalu {

// True while the dark theme is in use. The host sets it before it draws;
// every function reads it at the moment it is called.
inline std::atomic<bool> TMAVA{false};

// Colours of the message scenes (Qt colour names) by theme.
QString farba_pozadia(bool tmava);
QString farba_chyby(bool tmava);
QString farba_info(bool tmava);

// A new scene showing `text` as an error, and as a neutral note. The text is
// plain (never markup), wraps at 520 units and reads upright in a view
// flipped in y; the scene rectangle is the text grown by 20 on every side.
std::unique_ptr<QGraphicsScene> chybova_scena(const QString& text);
std::unique_ptr<QGraphicsScene> info_scena(const QString& text);

}  // namespace drawing::obrazok_originalu
