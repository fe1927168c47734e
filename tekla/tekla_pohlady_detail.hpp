#pragma once
// The internal helpers of tekla/ behind tekla_pohlady.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/tekla_pohlady.hpp"

namespace tekla {

// The entities of block `name` in stored order, nested INSERTs replaced by
// the entities of their blocks (depth first, coordinates untransformed).
// A missing block raises dxf's KeyError. A block that inserts itself, nesting
// deeper than the drawing guard allows or an expansion beyond its entity
// budget raises the guard's drawing::ChybaZlozitosti (such blocks may be
// ones no layout references, which the guard never counted). `visit`
// returning false ends the walk without reading further.
void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit);

// The TEXT and MTEXT records of a block (nested blocks included) in walk
// order: TEXT content raw ("%%c" kept), MTEXT as plain text.
std::vector<TextBloku> _texty(const dxf::entities::Document& doc, const QString& name);

// True when a dimension text states feet and inches or inches: 6'-6 3/4",
// 1'-0", 1 1/2", 13/16", 9", 3.5".
bool _text_v_palcoch(const QString& text);

// One straight dimension block read as a dimension, or none.
std::optional<Kota> _kota(const dxf::entities::Document& doc, const QString& name);
// One block of ordinate dimensions read as dimensions: along one line,
// every figure at its own extension line, one of them "0" at the origin;
// each other figure the span from the origin to its line. Empty where the
// block is none such.
std::vector<Kota> _koty_od_nuly(const dxf::entities::Document& doc, const QString& name);
// Every dimension one straight dimension block states: its one dimension
// (with equal spaces "n*a=L" also each space of the pitch a at its place),
// or its ordinate dimensions; empty where it states none.
std::vector<Kota> _koty_bloku(const dxf::entities::Document& doc, const QString& name);
// The texts of the DIMENSION entities of a dimension block that state no
// span it measures (none, where each does).
QStringList _texty_dimenzii(const dxf::entities::Document& doc, const QString& name);
// The radius, diameter and angular DIMENSIONs of a dimension block whose
// texts state a figure (an angle's "<>" states none), each read whole.
struct KotyOblukov {
    std::vector<KotaPolomeru> polomery;
    std::vector<KotaUhla> uhly;
    QStringList nedrzane;  // the texts whose points measure nothing (TPohlad::koty_nedrzane)
};
KotyOblukov _koty_oblukov(const dxf::entities::Document& doc, const QString& name);

// A fill whose one boundary is a whole circle: (cx, cy, r), or none.
std::optional<std::array<double, 3>> _hatch_kruh(const dxf::entities::Entity& h);
// The straight edges of a fill whose one boundary is a closed polyline of at
// least 8 straight vertices; empty otherwise.
std::vector<Usecka> _hatch_ovalne_hrany(const dxf::entities::Entity& h);

// A text that is a cut angle and nothing else: "45°", " 63,5 ° " (a DXF
// degree code "%%d" counts as the sign); the angle, or none.
std::optional<double> _uhol_textu(const QString& text);
// A dimension text that is a plain number (spaces removed first).
const QRegularExpression& _NUM();

// Coarse thread pitch by whole metric size; none for other sizes.
std::optional<double> _STUPANIE(int m);
// A text stating a thread of a size the pitch table holds ("TAP M16",
// "Gewinde M12", "1*M16 TAPPED"; base::figury::zavity reads the size).
bool znacka_zavitu(const QString& text);
// Width across flats of DIN 934 hex nuts by size; none for other sizes.
std::optional<double> _DIN934_S(int m);

}  // namespace tekla
