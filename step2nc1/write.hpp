#pragma once
// The NC1 text of a converted part: the model converters' only NC1 writer.
// A pure function of its arguments: the header record, the outer (AK) and
// inner (IK) contours of each face and the holes. The text is plain ASCII,
// every line ended by CR LF ("EN" included), to be stored byte for byte.
//
// Layout: 26 header lines at fixed positions (other programs rewrite rows 2
// to 16 in place by position), then every AK block of every face, then every
// IK block, then one BO block per face that has holes, then "EN". Faces are
// taken in the order v, o, u, h.
//
// Refusals (base::ValueError, no partial text): a face key or a hole face
// other than v, o, u, h (nothing may be dropped without a word), a contour
// without points, a number that is not finite.

#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "step2nc1/walls/walls.hpp"

namespace step2nc1 {

// The header of a written NC1 file. Not the header record of the NC1 reader
// (nc1::Header): this one is what the writer is given.
struct Header {
    QString mark{};
    QString order{};
    QString drawing{};
    QString grade{};
    int qty = 1;
    QString name{};
    QString code = QStringLiteral("I");
    double L = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    double r = 0.0;
    double kgm = 0.0;
    double surface = 0.0;
    // Web start, web end, flange start, flange end (one header row each).
    std::vector<double> angles{0.0, 0.0, 0.0, 0.0};
};

using Faces = base::OrderedMap<QString, walls::FaceData>;

// The whole file text.
QString nc1_text(const Header& hd, const Faces& faces, const std::vector<walls::Hole>& holes);

// The reference letters of the contour and hole rows for (code, face);
// any pair without its own letter gives "s".
QString MB_AK(const QString& code, const QString& face);
QString MB_IK(const QString& code, const QString& face);
QString MB_BO(const QString& code, const QString& face);

// The face a hole is written on: its side when set, else its face.
inline const QString& hole_face(const walls::Hole& h) { return h.side.isEmpty() ? h.f : h.side; }

}  // namespace step2nc1
