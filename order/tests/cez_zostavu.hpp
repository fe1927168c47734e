#pragma once
// Sheets through the engine as this build assembles it: written to a DXF
// file and converted by the drawing converter's entry with the complete
// reader table, the records it finishes.

#include <QString>
#include <QTemporaryDir>

#include "drawing/prevod/prevod.hpp"
#include "order/citacky.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace zostava {

inline drawing::prevod::Zoznam preved_subor(const QString& cesta) {
    return drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
}

// The sheet written under `meno` in a folder of the test run, converted.
inline drawing::prevod::Zoznam preved(tekla::testy::Harok& h, const QString& meno) {
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(meno);
    h.v.uloz(cesta);
    return preved_subor(cesta);
}

inline QString spoj(const QStringList& l) { return l.join(QStringLiteral("\n")); }

}  // namespace zostava
