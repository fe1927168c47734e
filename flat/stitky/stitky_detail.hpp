#pragma once
// The internal helpers of flat/stitky/ behind stitky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/stitky/stitky.hpp"

namespace flat::stitky {

// The distance from (px, py) to the box; 0 inside and on the border.
double _vzd_bbox(double px, double py, const plochy::Rozsah& bb);

// The kind of a label from its description: "zvarok" (welded-assembly
// words, tested first), "diel" (a section or a plate word) or "ine".
QString _druh_popisu(const QString& popis);

// Anchors sorted by descending y, then ascending x (stable).
void _zorad_kotvy(plochy::Kotvy& kotvy);

// A sheet of several parts described by position texts: per position (in
// the order of its first description) its views and texts, or an error text
// when the division is not unambiguous. `popisky`: (position, insertion
// point of the description) in text order.
std::variant<std::vector<plochy::CastListu>, QString> _casti_listu(
    dxf::entities::Document& doc, const plochy::Texty& texty,
    const std::vector<std::pair<QString, plochy::Bod>>& popisky, double jednotka = 1.0);

// The end view of an angle in a field drawing at 1:1: (larger leg, smaller
// leg, thickness), each rounded to 0.1; none when no view is one.
std::optional<std::tuple<double, double, double>> _uholnik_z_kresby(dxf::entities::Document& doc);

// A heading that names an angle no view fits, in a field that shows the end
// view of a known angle that does fit: (the drawn angle's designation, the
// warning); two empty texts when the heading stands.
std::pair<QString, QString> _profil_z_kresby(dxf::entities::Document& doc, const QString& nadpis);

}  // namespace flat::stitky
