#pragma once
// Graphics scenes of DXF sheets for the window: the message scenes that
// stand in for a drawing that cannot be shown, and the extract of one part
// of a shop drawing as it was drawn (drawing::obrazok_originalu::Original),
// each drawn through the configured front end of the sheets.
//
// Qt scenes are made and filled on the GUI thread only.

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <QString>
#include <QStringList>

#include "drawing/obrazok_originalu.hpp"

class QGraphicsScene;

namespace app::scena_originalu {

// A new scene showing `text` as an error, and as a neutral note, in the
// colours of the theme in use (drawing::obrazok_originalu::TMAVA). The text
// is plain (never markup), wraps at 520 units and reads upright in a view
// flipped in y; the scene rectangle is the text grown by 20 on every side.
std::unique_ptr<QGraphicsScene> chybova_scena(const QString& text);
std::unique_ptr<QGraphicsScene> info_scena(const QString& text);

// The vector scenes of one drawing's extracts, cached for the object's life.
// The Original must outlive it.
class Sceny {
public:
    explicit Sceny(drawing::obrazok_originalu::Original& original) : o_(original) {}

    // The part's extract, or the whole drawing when nothing of the part was
    // drawn, on the background of the theme in use when it was made. The
    // scene stays owned by the cache as well.
    std::shared_ptr<QGraphicsScene> scena(const QString& pozicia, const std::optional<QStringList>& montaz = {});
    // The whole drawing from a fresh copy of the file, in the file's
    // coordinates, with a margin of 3 %.
    std::shared_ptr<QGraphicsScene> scena_celeho();

private:
    drawing::obrazok_originalu::Original& o_;
    std::mutex lock_;
    std::map<QString, std::shared_ptr<QGraphicsScene>> sceny_;
    std::shared_ptr<QGraphicsScene> cely_;
};

}  // namespace app::scena_originalu
