#pragma once
// The internal helpers of tekla/ behind tekla_anonym.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/tekla_anonym.hpp"

namespace tekla::tekla_anonym {

// The part layers and the dimension layers among them.
const QSet<QString>& _DIEL();
const QSet<QString>& _KOTA();

// A view title (whole text, case-insensitive): "FRONT VIEW", "Řez", "A - A".
const QRegularExpression& _TITULOK();
// A text that states a scale, read whole by the one reader of scales
// (base::figury::mierka): "1:10", "1 : 20", "M 1:10", "Scale 1 : 10".
bool _je_mierka(const QString& text);

// The most frequent lower-cased layer of the block's entities (block
// references left out); of equally frequent layers the one met first. None
// for a block without such entities.
std::optional<QString> _vrstva_bloku(const dxf::entities::Document& doc, const QString& meno);
// Line ends, the corners of the square around each circle and arc, text
// insertion points, the first three corners of a solid and a dimension
// object's definition points, in block coordinates and entity order.
std::vector<Bod> _body(const dxf::entities::Document& doc, const QString& meno);
std::optional<Obdlznik> _bbox(const std::vector<Bod>& body);
// The Euclidean gap between two rectangles, 0 when they touch or overlap.
double _vzd(const Obdlznik& a, const Obdlznik& b);
// The TEXT values and MTEXT plain texts of the block, stripped, empty ones
// left out, in entity order.
QStringList _texty(const dxf::entities::Document& doc, const QString& meno);
// The texts are the heading of a parts list: PROFILE and one of PART, MARK,
// POS. (upper-cased, cut at "[", stripped, whole).
bool _je_kusovnik(const QStringList& texty);

// The circle through three points; none when they lie on one line
// (|determinant| < 1e-12).
std::optional<Kruznica> _kruh_3_body(Bod a, Bod b, Bod c);

}  // namespace tekla::tekla_anonym
