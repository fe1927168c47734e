#include "viewer/nc1_kreslenie/teleso.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/py/pynum.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"

namespace viewer::nc1_kreslenie {

namespace {

using nc1::interpreter::Opening;
using nc1::interpreter::OpeningBox;
using nc1::interpreter::Openings;

// One figure the page draws through a wall.
struct Kreslene {
    QString plocha{};  // the face of its view
    QString stena{};   // the solid's wall it goes through
    QString popis{};
    OpeningBox box{};
    Point2 vnutri{};
    // A countersink: drawn at its diameter on the surface, narrower inside.
    bool zahlbenie = false;
    bool vyrez = false;  // a cut-out (IK), not a hole or slot
    bool parovane = false;
};

// The solid's wall of a view's face (see the header).
QString stena_telesa(const QString& kod, const QString& plocha) {
    static const QStringList jedna_stena{"B", "I", "U", "C", "L", "T"};
    if (plocha == QLatin1String("h") && jedna_stena.contains(kod)) return QStringLiteral("v");
    if (plocha == QLatin1String("o") && kod == QLatin1String("L")) return QStringLiteral("u");
    return plocha;
}

OpeningBox okolo(double x0, double x1, double y0, double y1) {
    return {std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
}

OpeningBox zjednot(const OpeningBox& a, const OpeningBox& b) {
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

bool vnutri_boxu(const OpeningBox& a, const OpeningBox& b, double tol) {
    return a.x0 >= b.x0 - tol && a.x1 <= b.x1 + tol && a.y0 >= b.y0 - tol && a.y1 <= b.y1 + tol;
}

bool rovnake(const OpeningBox& a, const OpeningBox& b, double tol) {
    return std::abs(a.x0 - b.x0) <= tol && std::abs(a.x1 - b.x1) <= tol && std::abs(a.y0 - b.y0) <= tol &&
           std::abs(a.y1 - b.y1) <= tol;
}

// A box as its figures to a tenth of a millimetre (the solid's are measured
// on its section, to a hundredth).
QString box_text(const OpeningBox& b) {
    const auto f = [](double v) { return g6(base::py::round(v, 1)); };
    return QStringLiteral("x %1–%2 y %3–%4").arg(f(b.x0), f(b.x1), f(b.y0), f(b.y1));
}

// A point inside a closed polyline: the middle of the first stretch of the
// line across the middle of its height that lies inside it.
std::optional<Point2> bod_vnutri(const Polyline& p) {
    if (p.size() < 3) return std::nullopt;
    double y0 = p.front().y, y1 = p.front().y;
    for (const Point2& q : p) {
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    const double y = (y0 + y1) / 2;
    std::vector<double> xs;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Point2 a = p[i], b = p[i + 1];
        if ((a.y > y) == (b.y > y)) continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    if (xs.size() < 2) return std::nullopt;
    return Point2{(xs[0] + xs[1]) / 2, y};
}

// Whether the point lies in the material of the solid's wall at mid
// thickness: inside an odd number of the wall's outer loops.
bool v_materiali(const std::vector<const Opening*>& obrysy, Point2 p) {
    bool dnu = false;
    for (const Opening* o : obrysy) {
        const std::vector<nc1::interpreter::XY>& b = o->points;
        for (size_t i = 0, n = b.size(); i < n; ++i) {
            const nc1::interpreter::XY& a = b[i];
            const nc1::interpreter::XY& c = b[(i + 1) % n];
            if ((a.y > p.y) == (c.y > p.y)) continue;
            if (a.x + (p.y - a.y) / (c.y - a.y) * (c.x - a.x) > p.x) dnu = !dnu;
        }
    }
    return dnu;
}

// The figures a view draws through its wall: the holes as the solid builder
// takes them (marking points and blind holes, their depth short of the wall
// `steny` gives, do not go through), the slots at their full stadium, the
// cut-outs with their arcs.
void kreslene_pohladu(const FaceView& v, const QString& stena, double posun, const FaceValues& steny,
                      std::vector<Kreslene>& out) {
    for (const Hole& h : v.holes) {
        const QString typ = h.hole_type.toLower();
        if (typ == QLatin1String("m") || !(h.diameter > 0.5)) continue;
        const bool zahlbenie = !h.slot && typ == QLatin1String("s") && h.depth > 0;
        if (!zahlbenie && slepa_diera(h, steny)) continue;
        const TvarDiery t = tvar_diery(h);
        const double r = t.d / 2, dy = v.face == QLatin1String("v") ? -posun : 0.0;
        Kreslene k;
        k.plocha = v.face;
        k.stena = stena;
        k.zahlbenie = zahlbenie;
        k.box = okolo(std::min(t.a.x, t.b.x) - r, std::max(t.a.x, t.b.x) + r, std::min(t.a.y, t.b.y) - r + dy,
                      std::max(t.a.y, t.b.y) + r + dy);
        k.vnutri = Point2{t.a.x, t.a.y + dy};
        k.popis = QStringLiteral("%1 Ø%2 x %3 y %4")
                      .arg(h.slot      ? QStringLiteral("štrbinu")
                           : zahlbenie ? QStringLiteral("zahĺbenie")
                                       : QStringLiteral("dieru"),
                           g6(t.d), g6(h.x), g6(h.y));
        out.push_back(std::move(k));
    }
    for (const Contour& c : v.cutouts) {
        const std::optional<KrajneBody> kb = krajne_body(c);
        if (!kb) continue;
        FaceView samotny;
        samotny.face = v.face;
        samotny.cutouts = {c};
        const std::vector<Polyline> ciary = body_kriviek(samotny, 16);
        const double dy = v.face == QLatin1String("v") ? -posun : 0.0;
        Kreslene k;
        k.plocha = v.face;
        k.stena = stena;
        k.box = okolo(kb->lavy.x, kb->pravy.x, kb->dolny.y + dy, kb->horny.y + dy);
        const std::optional<Point2> p = ciary.empty() ? std::nullopt : bod_vnutri(ciary.front());
        k.vnutri = p ? Point2{p->x, p->y + dy} : Point2{(k.box.x0 + k.box.x1) / 2, (k.box.y0 + k.box.y1) / 2};
        k.popis = QStringLiteral("výrez %1").arg(box_text(k.box));
        k.vyrez = true;
        out.push_back(std::move(k));
    }
}

// How far a plate's outline at mid thickness may lie inside its drawn AK: a
// weld preparation cuts the edge on a slant, at most the thickness times the
// tangent of its steepest bevel (89 degrees at most), plus the tolerance.
double odstup_ukosu(const Contour& c, double t) {
    double tg = 0.0;
    for (const ContourPoint& p : c.points)
        for (size_t k = 0; k + 1 < p.extra.size(); k += 2)
            tg = std::max(tg, std::tan(std::min(std::fabs(p.extra[k]), 89.0) * 3.14159265358979323846 / 180.0));
    return t * tg;
}

// A plate's outlines against the solid's outer loops of its wall v: as many,
// each drawn one's box holding one loop's (material never beyond the AK) and
// no farther out than its bevels allow.
void obrysy_plechu(const DrawingModel& model, double t, const Openings& teleso, double tol, QStringList& out) {
    struct Obrys {
        OpeningBox box;
        double ukos;
    };
    std::vector<Obrys> kreslene;
    for (const FaceView& v : model.views) {
        if (v.face != QLatin1String("v") && v.face != QLatin1String("h")) continue;
        for (const Contour& c : v.outlines) {
            const std::optional<KrajneBody> kb = krajne_body(c);
            if (!kb) continue;
            const OpeningBox b = okolo(kb->lavy.x, kb->pravy.x, kb->dolny.y, kb->horny.y);
            // The back face's copy of the front face's outline is one outline.
            if (std::none_of(kreslene.begin(), kreslene.end(), [&](const Obrys& o) { return rovnake(o.box, b, tol); }))
                kreslene.push_back({b, odstup_ukosu(c, t) + tol});
        }
    }
    std::vector<const Opening*> slucky;
    for (const Opening& o : teleso.outlines)
        if (o.face == QLatin1String("v")) slucky.push_back(&o);
    if (kreslene.size() != slucky.size()) {
        out << QStringLiteral("stena v: 2D strana kreslí %1 vonkajších obrysov, teleso ich má %2")
                   .arg(kreslene.size())
                   .arg(slucky.size());
        return;
    }
    for (const Obrys& k : kreslene) {
        const bool najdeny = std::any_of(slucky.begin(), slucky.end(), [&](const Opening* o) {
            return vnutri_boxu(o->box, k.box, tol) && vnutri_boxu(k.box, o->box, k.ukos);
        });
        if (!najdeny)
            out << QStringLiteral("stena v: teleso nemá obrys %1, ktorý 2D strana kreslí").arg(box_text(k.box));
    }
}

}  // namespace

QStringList rozdiely_s_telesom(const DrawingModel& model, const QString& kod, double posun_stojiny,
                               const Openings& teleso, bool* porovnane, double hrubka_plechu, const FaceValues& steny,
                               QStringList* pri_obryse) {
    if (porovnane) *porovnane = false;
    if (pri_obryse) pri_obryse->clear();
    const bool rura = kod == QLatin1String("RO") || kod == QLatin1String("RU") ||
                      std::any_of(model.views.begin(), model.views.end(), [](const FaceView& v) {
                          return !v.nazov.isEmpty() || v.face == QLatin1String("v90");
                      });
    if (rura || teleso.walls.isEmpty()) return {};
    if (porovnane) *porovnane = true;
    const double tol = ZHODA_S_TELESOM_MM;

    std::vector<Kreslene> kreslene;
    for (const FaceView& v : model.views)
        kreslene_pohladu(v, stena_telesa(kod, v.face), posun_stojiny, steny, kreslene);

    QStringList out;
    if (kod == QLatin1String("B")) obrysy_plechu(model, hrubka_plechu, teleso, tol, out);
    // A wall the solid does not have: what the page draws on it is in no solid.
    for (const Kreslene& k : kreslene)
        if (!teleso.walls.contains(k.stena))
            out << QStringLiteral("plocha %1: 2D strana kreslí %2, teleso stenu %3 nemá")
                       .arg(k.plocha, k.popis, k.stena);

    for (const QString& stena : teleso.walls) {
        std::vector<const Opening*> obrysy;
        for (const Opening& o : teleso.outlines)
            if (o.face == stena) obrysy.push_back(&o);
        std::vector<Kreslene*> tu;
        for (Kreslene& k : kreslene)
            if (k.stena == stena) tu.push_back(&k);
        // Each opening of the solid against the figures drawn inside it: their
        // union is the opening (figures that overlap are one opening).
        for (const Opening& o : teleso.openings) {
            if (o.face != stena || !o.through) continue;
            std::optional<OpeningBox> spolu;
            for (Kreslene* k : tu) {
                const double cx = (o.box.x0 + o.box.x1) / 2, cy = (o.box.y0 + o.box.y1) / 2;
                const bool ide = k->zahlbenie ? std::hypot(cx - (k->box.x0 + k->box.x1) / 2,
                                                           cy - (k->box.y0 + k->box.y1) / 2) <= tol &&
                                                    vnutri_boxu(o.box, k->box, tol)
                                              : vnutri_boxu(k->box, o.box, tol);
                if (!ide) continue;
                k->parovane = true;
                const OpeningBox b = k->zahlbenie ? o.box : k->box;
                spolu = spolu ? zjednot(*spolu, b) : b;
            }
            if (!spolu)
                out << QStringLiteral("stena %1: teleso má otvor %2, ktorý 2D strana nekreslí")
                           .arg(stena, box_text(o.box));
            else if (!rovnake(*spolu, o.box, tol))
                out << QStringLiteral("stena %1: otvor telesa %2 nie je to, čo 2D strana kreslí (%3)")
                           .arg(stena, box_text(o.box), box_text(*spolu));
        }
        // A hole or slot drawn wholly inside another figure of its wall cuts
        // nothing there: unless the solid has an opening of its own size,
        // the page draws a hole the solid lacks. A countersink round a hole
        // is no such figure: the hole is its bore, through the wall below
        // the cone.
        for (const Kreslene* k : tu) {
            if (k->vyrez || k->zahlbenie) continue;
            const bool vlastny = std::any_of(teleso.openings.begin(), teleso.openings.end(), [&](const Opening& o) {
                return o.face == stena && o.through && rovnake(o.box, k->box, tol);
            });
            if (vlastny) continue;
            const auto okolo_k = std::find_if(tu.begin(), tu.end(), [&](const Kreslene* j) {
                return j != k && !j->zahlbenie && vnutri_boxu(k->box, j->box, tol) && !rovnake(k->box, j->box, tol);
            });
            if (okolo_k != tu.end())
                out << QStringLiteral(
                           "plocha %1: 2D strana kreslí %2 vnútri %3, kde teleso nemá materiál: telesu "
                           "tá diera chýba")
                           .arg(k->plocha, k->popis, (*okolo_k)->popis);
        }
        // A figure drawn where the solid has material at mid thickness; one
        // that reaches the outline is open to it. An opening of the wall at
        // mid thickness of the figure's own size is the figure's, though a
        // face of another wall lies under part of it (a cut-out of a flange
        // over the web: the web's top closes it there).
        for (const Kreslene* k : tu) {
            if (k->parovane) continue;
            if (!v_materiali(obrysy, k->vnutri)) {
                // Open to the outline: the solid's outer loop runs through
                // the figure.
                const bool na_obryse = std::any_of(obrysy.begin(), obrysy.end(), [&](const Opening* o) {
                    return std::any_of(o->points.begin(), o->points.end(), [&](const nc1::interpreter::XY& q) {
                        return q.x > k->box.x0 + tol && q.x < k->box.x1 - tol && q.y > k->box.y0 + tol &&
                               q.y < k->box.y1 - tol;
                    });
                });
                if (na_obryse && pri_obryse)
                    pri_obryse->append(QStringLiteral("plocha %1: %2").arg(k->plocha, k->popis));
                continue;
            }
            const bool jeho_otvor = std::any_of(teleso.openings.begin(), teleso.openings.end(), [&](const Opening& o) {
                return o.face == stena && !o.through && rovnake(o.box, k->box, tol);
            });
            if (!jeho_otvor)
                out << QStringLiteral("plocha %1: 2D strana kreslí %2, teleso má na tom mieste materiál")
                           .arg(k->plocha, k->popis);
        }
    }
    return out;
}

}  // namespace viewer::nc1_kreslenie
