#pragma once
// The internal helpers of app/okno/ behind viewer_app.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "app/okno/viewer_app.hpp"

namespace app::okno {

// The program's folder (the executable's, or the one a test set through
// ui_tema::nastav_priecinok_programu), without a trailing separator.
QString _zaklad_programu();
QString _logo_cesta();
// assets/app.ico when it is a regular file, else the logo's path.
QString _ikona_cesta();
// The licence notices as a local-file URL, or the free viewer's web page.
QString _licencie_url();

// "—" for none or empty; "%g" for whole numbers, "%.1f" otherwise; a text
// that is no number, and a non-finite value, as its own text.
QString _fmt_cislo(const QVariant& v);
QString _fmt_cislo(double v);
// An area in square metres: "0 m²", "x mm²" below 0.01 m², else "x.xx m²".
QString _fmt_plocha(const QVariant& v);
// A file's size in B, kB or MB (powers of 1024), "—" when it cannot be read.
QString _fmt_velkost(const QString& cesta);

}  // namespace app::okno
