#pragma once
// A part's NC1 file (a plate, a flat bar, an I, a channel, an angle or a
// hollow section) drawn as a Tekla single-part sheet, as the export draws
// one: the view of face v at 1:s with its outline as the file gives it
// (lines, and arcs where a corner carries a radius), the inner faces of the
// flanges (solid) or walls (hidden) clipped to that outline, v's holes as
// solid circles and the back wall's as dashed ones, the edges of the flange
// holes across their flange; on request the view from above below it (face
// o's outline, the web's or the side walls' faces hidden, o's holes solid
// and u's dashed, each face's holes of one diameter a bolt group of their
// own); of a plate on request its edge view beside the face view, and its
// cut-outs' extremes in the chains. Each view is dimensioned with the
// chains of every corner and hole
// place along and across it and its overall size, texts in hundredths; then
// the hole marks asked for (with or without a leader), the part mark, the
// heading, the single-part parts list and the title block.
//
// Every text the sheet states passes through a hook with its kind and its
// number among the texts of that kind, so that a test may write any one of
// them otherwise. The file is the oracle: the part read back from the sheet
// is the file.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include "nc1/model.hpp"
#include "order/tests/nc1_harok.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace nc1profil {

using tekla::testy::Harok;

// The kinds of text the sheet states.
enum class Druh {
    pozdlz,        // a dimension along a view (a piece of its chain or the overall length)
    napriec,       // a dimension across a view (a piece of its chain or the overall size)
    znacka_dier,   // a hole mark
    znacka_dielu,  // the part mark
    nadpis,        // the heading's count
    pocet,         // the single-part list's count
    dlzka,         // the single-part list's length
    hrubka,        // a plate's thickness across its edge view
    vyrez,         // a cut-out's size across the face view
};

// A text as the sheet writes it: its kind, its number among the texts of
// that kind (in the order the sheet writes them) and the text.
struct Text {
    Druh druh;
    int i = 0;
    std::string text;
};

// A hole mark at the bolt group of `plocha`'s holes of Ø d: the text; with a
// leader from the group's first hole, or standing beside it without one.
struct ZnackaDier {
    std::string plocha;
    double d = 0;
    std::string text;
    bool odkaz = true;
    // A flange's group marked in the view of face v, its leader ending
    // between the edges of the group's first hole.
    bool pri_hranach = false;
    // The leader drawn from the text to the hole, in two lines.
    bool od_textu = false;
    // Written in the model space as a text of its own, its leader a line
    // from the text to the hole: a mark block exploded.
    bool volna = false;
    // Written in a block of that kind ("Text": the export's free text with
    // its leader) rather than a mark block.
    const char* blok = "Mark";
};

struct Volby {
    double s = 10;  // 1:s
    std::string poz = "P1";
    int pocet = 1;
    bool zhora = false;  // the view from above below the view of face v
    // The view from below above the view of face v (an I, a channel or a
    // hollow section): face u's outline, face o's edges behind it; of a
    // tee face o's outline, the stem's faces before it.
    bool zdola = false;
    // Third angle: the view from above drawn above the view of face v, the
    // view from below, if any, below it (each drawn as in first angle: the
    // side toward the viewer of face v at the bottom); of an angle its one
    // view of leg u on the other side of the view of face v.
    bool tretie = false;
    // An angle drawn heel down with its other leg toward the viewer: leg u
    // seen from above (its inner face, leg v standing toward the viewer),
    // below the view of face v.
    bool zvnutra = false;
    bool celny = true;  // the view of face v (a part mitred across its width is drawn from above alone)
    // The pose of the view of face v: turned end for end (x from the far
    // end), upside down (the heel or the bottom flange at the top), the
    // angle's other leg (the flanges) away from the viewer (its inner face
    // hidden).
    bool obrat_x = false, obrat_y = false, odvratene = false;
    // The edges that lie behind or are seen edge-on, as the export draws
    // them: in a flange view the far flange's (wall's) outline (dashed
    // under the near one, solid where the near one is cut away), in the
    // view of face v every corner of a flange's (wall's, the other leg's)
    // outline where an edge runs across it, a line across its thickness
    // (solid where the edge reaches the side toward the viewer, dashed
    // behind).
    bool hrany = true;
    // The other side's edge of an edge cut through the thickness at an
    // angle (a mitre's bevel), as the export draws it.
    bool ukosy = true;
    // Exported without hidden lines: every dashed line and circle left out,
    // a hole mark drawn at a view that shows its group on the near face.
    bool bez_skrytych = false;
    // A break (zlom) drawn by its cut edges alone: at each side of its gap a
    // line across the view from its bottom to its top, no symbol.
    bool zlom_hranami = false;
    // A break drawn by a zigzag symbol at each side of its gap: the side
    // broken by a Z across the view's middle, reaching `zlom_presah` past
    // the view's edges above and below (as the export draws its shortening
    // symbol; 0: up to the edges).
    bool zlom_cik_cak = false;
    double zlom_presah = 1;
    std::vector<ZnackaDier> znacky;
    // Without the heading and the single-part list: the part mark alone
    // states the part.
    bool len_znacka = false;
    // Without the part mark: the heading and the single-part list alone
    // state the part, the view carries only its hole marks.
    bool bez_znacky_dielu = false;
    std::string akost = "S355J2";
    std::string profil;  // the section as the sheet names it; the header's without blanks when empty
    std::string mierka;  // the title block's scale text; "1:s" when empty
    // A perforated plate's: its holes drawn in its outline, each as two half
    // circles (no bolt group), their places not dimensioned.
    bool diery_v_obryse = false;
    // The holes of face v drawn as the export's broken crosses, without
    // their circles (a slot keeps its outline).
    bool krize = false;
    // A hollow section bolted through: the holes of its front and back
    // walls at one place one bolt group, each such hole drawn from above as
    // its two lines through both walls over the whole depth.
    bool skrz_steny = false;
    // The holes of face v in its view one bolt group of every diameter (a
    // bolt object and the holes cut beside it drawn as one block), not one
    // group per diameter.
    bool jedna_skupina_v = false;
    // Each hole of face v in the view of face v a bolt group of its own (a
    // one-hole Bolt block, as single bolts are exported), not one group per
    // diameter.
    bool skupina_na_dieru = false;
    // With skrz_steny: the back wall's holes at a front hole's place not
    // drawn in the front view (no dashed circle), only their lines from above.
    bool bez_zadnych_kruznic = false;
    // A plate's edge view beside its face view: 0 none, 1 the plate seen
    // from its upper edge, 2 from its lower edge; drawn below the face view
    // when seen from above in first angle or from below in third angle,
    // above it otherwise (hrana_plechu).
    int hrana = 0;
    // The edge view drawn with square ends, its bevels left out (a twin's:
    // the edge view of another plate).
    bool hrana_bez_ukosov = false;
    // A plate's holes of face v of this diameter or more (0: none) drawn as
    // a round cut-out, two half circles in the outline and no bolt group,
    // its place dimensioned to its middle or (`polkruhy_k_hranam`) to its
    // edges along the part.
    double polkruhy_od = 0;
    bool polkruhy_k_hranam = false;
    // Every text before it is written; returns the text the sheet states.
    std::function<std::string(const Text&)> text;
    // The edges of the part's first hole drawn this far along the part (mm)
    // wherever a view draws them across a thickness (a plate's edge view,
    // a web's hole in the views onto the flanges, a flange's hole in the
    // view of face v); `hrana_posunuta` is told the file's x of each edge
    // so drawn.
    double posun_hran_diery = 0.0;
    std::function<void(double)> hrana_posunuta;
};

// A face's outline written as an NC1 AK block of its corners (x, y, a
// bevel with its depth on the edge from the corner on, and the radius of
// that edge when it is an arc: > 0 counter-clockwise), closed.
struct Roh {
    double x, y, uhol = 0, hlbka = 0, r = 0;
};
inline std::string ak(const char* plocha, const std::vector<Roh>& b) {
    const auto f = [](double v) { return nc1harok::text_koty(v); };
    std::string t = "AK\n";
    for (std::size_t i = 0; i <= b.size(); ++i) {
        const Roh& r = b[i % b.size()];
        t += std::string("  ") + (i == 0 ? std::string(plocha) + " " : "") + f(r.x) + " " + f(r.y) + " " +
             (i < b.size() ? f(r.r) : "0");
        if (r.uhol != 0 && i < b.size()) t += " " + f(r.uhol) + " " + f(r.hlbka);
        t += "\n";
    }
    return t;
}
// A rectangle L × w from the origin.
inline std::vector<Roh> obdlznik(double L, double w) { return {{0, 0}, {L, 0}, {L, w}, {0, w}}; }

namespace detail {

// How far the edges of the part's first hole at the drawn x `hrany` are
// drawn along (Volby::posun_hran_diery), each edge so drawn told by the
// file's x (the view turned end for end draws x from the far end). Hidden
// edges of a sheet without hidden lines are not drawn, nor moved.
inline double posun_hran(const Volby& vo, double L, std::initializer_list<double> hrany, bool skryte) {
    if (vo.posun_hran_diery == 0.0 || (skryte && vo.bez_skrytych)) return 0.0;
    if (vo.hrana_posunuta)
        for (const double x : hrany) {
            const double kreslena = x + vo.posun_hran_diery;
            vo.hrana_posunuta(vo.obrat_x ? L - kreslena : kreslena);
        }
    return vo.posun_hran_diery;
}

inline std::vector<nc1::ContourPoint> body(const nc1::Part& p, const char* plocha) {
    for (const nc1::Contour* c : p.contours_on(QString::fromLatin1(plocha), QStringLiteral("AK"))) {
        std::vector<nc1::ContourPoint> b = c->points;
        if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
        return b;
    }
    return {};
}

// The rings of a face's inner outlines (its cut-outs).
inline std::vector<std::vector<nc1::ContourPoint>> vnutorne(const nc1::Part& p, const char* plocha) {
    std::vector<std::vector<nc1::ContourPoint>> out;
    for (const nc1::Contour* c : p.contours_on(QString::fromLatin1(plocha), QStringLiteral("IK"))) {
        std::vector<nc1::ContourPoint> b = c->points;
        if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
        out.push_back(b);
    }
    return out;
}

// The x where the horizontal line y crosses the ring's edges (arcs as
// chords), ascending.
inline std::vector<double> prechody(const std::vector<nc1::ContourPoint>& b, double y) {
    std::vector<double> xs;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& a = b[i];
        const nc1::ContourPoint& c = b[(i + 1) % b.size()];
        if ((a.y < y) != (c.y < y)) xs.push_back(a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Places to the hundredth, ascending, each once.
inline std::vector<double> miesta(std::vector<double> v) {
    for (double& x : v) x = std::round(x * 100) / 100 + 0.0;
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// A hole of a flange view drawn at its middle (cx, cy), a slot as its two
// half circles and the lines between them.
inline void diera(Harok& h, dxf::entities::BaseLayout& bolt, double cx, double cy, const nc1::Hole& o, double s,
                  const char* lt) {
    const double r = o.diameter / 2 / s;
    if (!o.slot) {
        if (lt) h.v.kruh_typ(bolt, cx, cy, r, base::to_q(lt));
        else
            h.v.kruh(bolt, cx, cy, r);
        return;
    }
    const double ex = std::fabs(o.slot_dx) / 2 / s, ey = std::fabs(o.slot_dy) / 2 / s;
    const bool lezi = ex >= ey;
    const double ax = cx - ex, ay = cy - ey, bx = cx + ex, by = cy + ey;
    const double nx = lezi ? 0 : 1, ny = lezi ? 1 : 0;
    const QString t = lt ? base::to_q(lt) : QString();
    h.v.oblk_typ(bolt, ax, ay, r, lezi ? 90 : 180, lezi ? 270 : 360, t);
    h.v.oblk_typ(bolt, bx, by, r, lezi ? -90 : 0, lezi ? 90 : 180, t);
    h.v.ciara_typ(bolt, ax + nx * r, ay + ny * r, bx + nx * r, by + ny * r, QStringLiteral("0"),
                  lt ? t : QStringLiteral("Continuous"));
    h.v.ciara_typ(bolt, ax - nx * r, ay - ny * r, bx - nx * r, by - ny * r, QStringLiteral("0"),
                  lt ? t : QStringLiteral("Continuous"));
}

// The other side's edge of every edge of ring `b` (in a view's real
// coordinates, its bottom edge at drawn y0) that is cut through the
// thickness t at an angle: inside the ring by t·tan of the angle. A bevel
// written to depth 0 has the ring at the far side of the face and its near
// side shorter: that edge is seen (solid); one written to the thickness
// has it at the near side: the edge lies behind it (dashed), as every edge
// of a face behind the near one does.
// A face seen edge-on across the view: its thickness between ya and yb, its
// reach along x. An edge across it inside that reach is no edge: there it
// is one body with the face the edge belongs to.
struct Pas {
    double ya, yb, x0, x1;
};

// `zvnutra`: the face is seen from its other side (a bevel's other edge is
// seen where it lies on the side the bevel faces).
inline void ukosy(Harok::Diel& d, const std::vector<nc1::ContourPoint>& b, double t, double y0, double s, bool za,
                  const std::vector<Pas>& pasy = {}, bool zvnutra = false) {
    double a = 0;
    for (std::size_t i = 0; i < b.size(); ++i) a += b[i].x * b[(i + 1) % b.size()].y - b[(i + 1) % b.size()].x * b[i].y;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& p = b[i];
        const nc1::ContourPoint& q = b[(i + 1) % b.size()];
        if (p.extra.empty() || std::fabs(p.extra[0]) < 1e-9) continue;
        const double dx = q.x - p.x, dy = q.y - p.y, n = std::hypot(dx, dy);
        if (n <= 0) continue;
        const double o = t * std::tan(std::fabs(p.extra[0]) * std::numbers::pi / 180), z = a > 0 ? 1.0 : -1.0;
        const double ox = -dy / n * o * z, oy = dx / n * o * z;
        const bool vidno = !za && ((p.extra.size() < 2 || std::fabs(p.extra[1]) < 1e-9) != zvnutra);
        const double xa = p.x + ox, ya = p.y + oy, xb = q.x + ox, yb = q.y + oy;
        // Across the thickness of a face seen edge-on: the pieces outside it.
        std::vector<double> ts{0.0, 1.0};
        if (std::fabs(xa - xb) < 1e-9)
            for (const Pas& f : pasy)
                if (f.x0 < xa - 0.05 && xa + 0.05 < f.x1)
                    for (const double y : {f.ya, f.yb})
                        if ((ya - y) * (yb - y) < 0) ts.push_back((y - ya) / (yb - ya));
        std::sort(ts.begin(), ts.end());
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            const double ym = ya + (ts[k] + ts[k + 1]) / 2 * (yb - ya);
            if (std::fabs(xa - xb) < 1e-9 && std::any_of(pasy.begin(), pasy.end(), [&](const Pas& f) {
                    return f.x0 < xa - 0.05 && xa + 0.05 < f.x1 && std::min(f.ya, f.yb) < ym &&
                           ym < std::max(f.ya, f.yb);
                }))
                continue;
            d.ciara((xa + ts[k] * (xb - xa)) / s, y0 + (ya + ts[k] * (yb - ya)) / s, (xa + ts[k + 1] * (xb - xa)) / s,
                    y0 + (ya + ts[k + 1] * (yb - ya)) / s, vidno ? nullptr : "DASHED");
        }
    }
}

// The web (the side walls) seen from above or below where the near flange
// is cut back over its whole width: its faces as solid lines at heights
// `ys` of the view, from each end of face v's outline to where the flange
// begins, and the web's end across them.
inline void stojina_mimo(Harok::Diel& d, const std::vector<nc1::ContourPoint>& bv,
                         const std::vector<nc1::ContourPoint>& bp, const std::vector<double>& ys, double y0, double s) {
    if (bv.empty() || bp.empty() || ys.size() < 2) return;
    const auto [v0, v1] =
        std::minmax_element(bv.begin(), bv.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [p0, p1] =
        std::minmax_element(bp.begin(), bp.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const double lo = *std::min_element(ys.begin(), ys.end()), hi = *std::max_element(ys.begin(), ys.end());
    for (const auto& [a, b, koniec] : {std::tuple{v0->x, p0->x, v0->x}, std::tuple{p1->x, v1->x, v1->x}}) {
        if (b - a < 1e-6) continue;
        for (const double y : ys) d.ciara(a / s, y0 + y / s, b / s, y0 + y / s);
        d.ciara(koniec / s, y0 + lo / s, koniec / s, y0 + hi / s);
    }
}

// A piece of a drawn edge, with its line type (none: solid).
struct Kus {
    double x1, y1, x2, y2;
    const char* lt;
};

// Whether (x, y) lies inside the ring (edges as chords), and whether it
// lies on one of its edges.
inline bool vnutri_kruhu(const std::vector<nc1::ContourPoint>& b, double x, double y) {
    bool in = false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& a = b[i];
        const nc1::ContourPoint& c = b[(i + 1) % b.size()];
        if ((a.y < y) != (c.y < y) && x < a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y)) in = !in;
    }
    return in;
}
inline bool na_hrane(const std::vector<nc1::ContourPoint>& b, double x, double y, double tol = 1e-6) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& a = b[i];
        const nc1::ContourPoint& c = b[(i + 1) % b.size()];
        const double dx = c.x - a.x, dy = c.y - a.y, l2 = dx * dx + dy * dy;
        if (l2 <= 0) continue;
        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0);
        if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) < tol) return true;
    }
    return false;
}

// The piece a..c (in a view's real coordinates) seen through the rings
// `predne` (a near face's outline and its cut-outs): dashed where they
// cover it, solid where they do not, left out where it runs on their edges.
inline std::vector<Kus> za_kruhmi(double ax, double ay, double cx, double cy,
                                  const std::vector<std::vector<nc1::ContourPoint>>& predne) {
    std::vector<Kus> out;
    const double dx = cx - ax, dy = cy - ay;
    std::vector<double> ts{0, 1};
    for (const std::vector<nc1::ContourPoint>& predny : predne)
        for (std::size_t j = 0; j < predny.size(); ++j) {
            const nc1::ContourPoint& p = predny[j];
            const nc1::ContourPoint& q = predny[(j + 1) % predny.size()];
            const double ex = q.x - p.x, ey = q.y - p.y, den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-12) {
                // Along an edge of the near ring: its ends split the piece.
                for (const nc1::ContourPoint* k : {&p, &q}) {
                    const double l2 = dx * dx + dy * dy;
                    if (l2 > 0) ts.push_back(((k->x - ax) * dx + (k->y - ay) * dy) / l2);
                }
                continue;
            }
            const double t = ((p.x - ax) * ey - (p.y - ay) * ex) / den;
            const double u = ((p.x - ax) * dy - (p.y - ay) * dx) / den;
            if (u >= -1e-9 && u <= 1 + 1e-9) ts.push_back(t);
        }
    std::sort(ts.begin(), ts.end());
    for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
        const double t0 = std::max(0.0, ts[k]), t1 = std::min(1.0, ts[k + 1]);
        if (t1 - t0 < 1e-9) continue;
        const double tm = (t0 + t1) / 2, mx = ax + tm * dx, my = ay + tm * dy;
        if (std::any_of(predne.begin(), predne.end(), [&](const auto& r) { return na_hrane(r, mx, my); })) continue;
        bool vnutri = false;
        for (const std::vector<nc1::ContourPoint>& r : predne) vnutri = vnutri != vnutri_kruhu(r, mx, my);
        const char* lt = vnutri ? "DASHED" : nullptr;
        if (!out.empty() && out.back().lt == lt && std::fabs(out.back().x2 - (ax + t0 * dx)) < 1e-9 &&
            std::fabs(out.back().y2 - (ay + t0 * dy)) < 1e-9) {
            out.back().x2 = ax + t1 * dx, out.back().y2 = ay + t1 * dy;
            continue;
        }
        out.push_back({ax + t0 * dx, ay + t0 * dy, ax + t1 * dx, ay + t1 * dy, lt});
    }
    return out;
}

// The edges of ring `zadny` seen through the rings `predne` (all in one
// view's real coordinates), piece by piece as za_kruhmi gives them.
inline std::vector<Kus> za_obrysom(const std::vector<nc1::ContourPoint>& zadny,
                                   const std::vector<std::vector<nc1::ContourPoint>>& predne) {
    std::vector<Kus> out;
    for (std::size_t i = 0; i < zadny.size(); ++i) {
        const nc1::ContourPoint& a = zadny[i];
        const nc1::ContourPoint& c = zadny[(i + 1) % zadny.size()];
        for (const Kus& k : za_kruhmi(a.x, a.y, c.x, c.y, predne)) out.push_back(k);
    }
    return out;
}

// The x of every corner of ring `b` where an edge runs across the face (y
// changes along it), with whether such an edge reaches the face's edge y =
// `predok` (the side toward the viewer), each x once. An edge cut through
// the thickness at an angle (a bevel) is seen as the slope the outline of
// the other face draws: none of its own.
inline std::vector<std::pair<double, bool>> hrany_napriec(const std::vector<nc1::ContourPoint>& b, double predok) {
    std::map<double, bool> xs;
    std::set<double> ukos;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& a = b[i];
        const nc1::ContourPoint& c = b[(i + 1) % b.size()];
        if (std::fabs(a.y - c.y) < 1e-6) continue;
        const bool zosikmena = !a.extra.empty() && std::fabs(a.extra[0]) > 1e-9;
        const bool vpredu =
            std::fabs(std::max(a.y, c.y) - predok) < 1e-6 || std::fabs(std::min(a.y, c.y) - predok) < 1e-6;
        for (const double x : {a.x, c.x}) {
            const double k = std::round(x * 1e6) / 1e6;
            if (zosikmena) {
                ukos.insert(k);
                continue;
            }
            xs[k] = xs.count(k) ? (xs[k] || vpredu) : vpredu;
        }
    }
    std::vector<std::pair<double, bool>> out;
    for (const auto& [x, v] : xs)
        if (!ukos.count(x)) out.emplace_back(x, v);
    return out;
}

using Kruhy = std::vector<std::vector<nc1::ContourPoint>>;

// The lines of block d from its entity `od` on (an outline just drawn)
// without their pieces strictly inside ring `b` (drawn coordinates).
inline void bez_pasma(Harok::Diel& d, std::size_t od, const std::vector<nc1::ContourPoint>& b) {
    const std::vector<dxf::entities::Entity*> vsetky = d.b.query("*");
    for (std::size_t i = od; i < vsetky.size(); ++i) {
        if (vsetky[i]->dxftype() != "LINE") continue;
        const auto* l = vsetky[i]->as<dxf::entities::Line>();
        const double ax = l->start().x, ay = l->start().y, cx = l->end().x, cy = l->end().y;
        // Split where it crosses the ring's edges.
        std::vector<double> ts{0, 1};
        for (const Kus& k : za_kruhmi(ax, ay, cx, cy, {b})) {
            const double l2 = (cx - ax) * (cx - ax) + (cy - ay) * (cy - ay);
            if (l2 <= 0) continue;
            for (const auto& [x, y] : {std::pair{k.x1, k.y1}, std::pair{k.x2, k.y2}})
                ts.push_back(((x - ax) * (cx - ax) + (y - ay) * (cy - ay)) / l2);
        }
        std::sort(ts.begin(), ts.end());
        std::vector<std::pair<double, double>> zostava;
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            const double t0 = std::max(0.0, ts[k]), t1 = std::min(1.0, ts[k + 1]);
            if (t1 - t0 < 1e-9) continue;
            const double tm = (t0 + t1) / 2, mx = ax + tm * (cx - ax), my = ay + tm * (cy - ay);
            if (vnutri_kruhu(b, mx, my) && !na_hrane(b, mx, my)) continue;
            if (!zostava.empty() && std::fabs(zostava.back().second - t0) < 1e-9) zostava.back().second = t1;
            else
                zostava.emplace_back(t0, t1);
        }
        if (zostava.size() == 1 && zostava.front().first == 0 && zostava.front().second == 1) continue;
        d.b.delete_entity(vsetky[i]);
        for (const auto& [t0, t1] : zostava)
            d.ciara(ax + t0 * (cx - ax), ay + t0 * (cy - ay), ax + t1 * (cx - ax), ay + t1 * (cy - ay));
    }
}

// The other leg (ring `bv`, x as drawn) seen edge-on in the heel band y_lo
// .. y_hi of a leg view whose own outline is `bo`: from its least to its
// greatest x; where its end is cut through its thickness at an angle, the
// slope that cut leaves across the band, which this leg's outline draws
// when one plane cuts both (else the end of its shorter side).
inline std::vector<nc1::ContourPoint> pasmo_ramena(const std::vector<nc1::ContourPoint>& bv, double t,
                                                   const std::vector<nc1::ContourPoint>& bo, double y_lo, double y_hi) {
    if (bv.empty()) return {};
    double lo = INFINITY, hi = -INFINITY;
    for (const nc1::ContourPoint& q : bv) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    // The bevel of the end edge at x (none: 0).
    const auto ukos = [&](double x) {
        for (std::size_t i = 0; i < bv.size(); ++i) {
            const nc1::ContourPoint& a = bv[i];
            const nc1::ContourPoint& c = bv[(i + 1) % bv.size()];
            if (std::fabs(a.x - x) < 1e-6 && std::fabs(c.x - x) < 1e-6 && !a.extra.empty() &&
                std::fabs(a.extra[0]) > 1e-9)
                return t * std::tan(std::fabs(a.extra[0]) * std::numbers::pi / 180);
        }
        return 0.0;
    };
    // Each end's x at the band's low and high side.
    // Whether (x, y) lies on an edge of bo (to the source's hundredths).
    const auto na_obryse = [&](double x, double y) { return na_hrane(bo, x, y, 0.01); };
    const auto koniec = [&](double x, double dnu) -> std::pair<double, double> {
        const double o = ukos(x);
        if (o <= 0) return {x, x};
        for (const auto& [a, c] : {std::pair{x, x + dnu * o}, std::pair{x + dnu * o, x}})
            if (na_obryse(a, y_lo) && na_obryse(c, y_hi)) return {a, c};
        return {x + dnu * o, x + dnu * o};
    };
    const auto [z_lo, z_hi] = koniec(lo, 1);
    const auto [k_lo, k_hi] = koniec(hi, -1);
    return {{z_lo, y_lo}, {k_lo, y_lo}, {k_hi, y_hi}, {z_hi, y_hi}};
}

struct Pisar {
    Harok& h;
    const Volby& vo;
    std::map<Druh, int> pocty;

    std::string text(Druh d, const std::string& t) {
        const Text x{d, pocty[d]++, t};
        return vo.text ? vo.text(x) : t;
    }
    // The chain of `xs` (real mm from the view's left end, ascending) at
    // drawn height y, and the whole 5 further out; across a view the same
    // for heights above the view's bottom edge y0 at drawn x.
    void retaz_x(const char* vid, const std::vector<double>& xs, double y, double x0) {
        const double s = vo.s;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            h.kota_vod(vid, x0 + xs[i] / s, x0 + xs[i + 1] / s, y,
                       text(Druh::pozdlz, nc1harok::text_koty(xs[i + 1] - xs[i])).c_str());
        h.kota_vod(vid, x0 + xs.front() / s, x0 + xs.back() / s, y - 5,
                   text(Druh::pozdlz, nc1harok::text_koty(xs.back() - xs.front())).c_str());
    }
    void retaz_y(const char* vid, const std::vector<double>& ys, double x, double y0) {
        const double s = vo.s;
        for (std::size_t i = 0; i + 1 < ys.size(); ++i)
            h.kota_zvi(vid, y0 + ys[i] / s, y0 + ys[i + 1] / s, x,
                       text(Druh::napriec, nc1harok::text_koty(ys[i + 1] - ys[i])).c_str());
        if (ys.size() > 2)
            h.kota_zvi(vid, y0 + ys.front() / s, y0 + ys.back() / s, x - 5,
                       text(Druh::napriec, nc1harok::text_koty(ys.back() - ys.front())).c_str());
    }
    // The parts of the line at height y (real, above the outline's bottom)
    // inside the outline `b`, drawn in block d from x x0, y0.
    void vnutri(Harok::Diel& d, const std::vector<nc1::ContourPoint>& b, double y, double yv, double y0,
                const char* lt) {
        const std::vector<double> xs = prechody(b, y);
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            d.ciara(xs[i] / vo.s, y0 + yv / vo.s, xs[i + 1] / vo.s, y0 + yv / vo.s, lt);
    }
};

// A ring's edges as a polyline (closed, its first point last again), each
// arc (a radius at its start point: > 0 counter-clockwise, the shorter arc)
// as chords of at most 2°; with each arc's centre, radius and the angles
// it runs through (from `ua` by `sweep`, radians).
struct Oblk {
    double cx, cy, r, ua, sweep;
};
inline std::vector<std::pair<double, double>> lomena_kruhu(const std::vector<nc1::ContourPoint>& b,
                                                           std::vector<Oblk>* oblky = nullptr) {
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const nc1::ContourPoint& p = b[i];
        const nc1::ContourPoint& q = b[(i + 1) % b.size()];
        out.emplace_back(p.x, p.y);
        if (std::fabs(p.radius) < 1e-9) continue;
        const double r = std::fabs(p.radius), zn = p.radius > 0 ? 1.0 : -1.0;
        const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2, dx = q.x - p.x, dy = q.y - p.y;
        const double c2 = std::hypot(dx, dy) / 2;
        if (c2 <= 0) continue;
        const double v = std::sqrt(std::max(0.0, r * r - c2 * c2));
        const double cx = mx - zn * v * dy / (2 * c2), cy = my + zn * v * dx / (2 * c2);
        const double ua = std::atan2(p.y - cy, p.x - cx);
        double sweep = std::atan2(q.y - cy, q.x - cx) - ua;
        while (zn * sweep <= 1e-12) sweep += zn * 2 * std::numbers::pi;
        while (zn * sweep > 2 * std::numbers::pi + 1e-12) sweep -= zn * 2 * std::numbers::pi;
        if (oblky) oblky->push_back({cx, cy, r, ua, sweep});
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi / 180))));
        for (int k = 1; k < n; ++k) {
            const double u = ua + sweep * k / n;
            out.emplace_back(cx + r * std::cos(u), cy + r * std::sin(u));
        }
    }
    if (!out.empty()) out.push_back(out.front());
    return out;
}

// The heights where the vertical line x runs through the rings' material
// (even-odd over the closed polylines): pairs lo, hi.
inline std::vector<std::pair<double, double>> material_pri(const std::vector<std::vector<std::pair<double, double>>>& r,
                                                           double x) {
    std::vector<double> ys;
    for (const auto& l : r)
        for (std::size_t i = 0; i + 1 < l.size(); ++i) {
            const auto& [ax, ay] = l[i];
            const auto& [cx, cy] = l[i + 1];
            if ((ax < x) != (cx < x)) ys.push_back(ay + (cy - ay) * (x - ax) / (cx - ax));
        }
    std::sort(ys.begin(), ys.end());
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i + 1 < ys.size(); i += 2) out.emplace_back(ys[i], ys[i + 1]);
    return out;
}

// A plate's edge view (Volby::hrana) of the outline `bv` and the cut-outs
// `ik` of face v (x as drawn): the plate seen from its upper edge (`zhora`)
// or its lower one, its thickness t across from drawn y0, face v's side
// toward the face view's viewer at its bottom seen from above, at its top
// seen from below. Each side reaches along the part as far as the outline
// does on it, an end edge cut through the thickness at an angle set back
// on the side its depth gives (0: the near side, the thickness: the far
// one), the end drawn as the slope between the sides' ends. A line across
// the thickness stands at every corner of an outline or cut-out edge that
// runs across the face: seen where, beside the corner, nothing of the
// plate lies beyond it toward the viewer, hidden otherwise; at a cut-out's
// arc where it turns along the part (hidden), and at each hole's sides
// (hidden). The length and the thickness dimensioned under and beside it.
inline void hrana_plechu(Harok& h, Pisar& w, const std::vector<nc1::ContourPoint>& bv,
                         const std::vector<std::vector<nc1::ContourPoint>>& ik,
                         const std::vector<std::pair<double, double>>& diery, double t, bool zhora, double y0) {
    if (bv.size() < 3) return;
    const double s = w.vo.s;
    const double yn = zhora ? 0 : t, yf = t - yn;
    auto e = h.diel("2");
    double xmin = INFINITY, xmax = -INFINITY;
    for (const nc1::ContourPoint& q : bv) xmin = std::min(xmin, q.x), xmax = std::max(xmax, q.x);
    // [0] the near side, [1] the far one.
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    std::set<double> ukosy;  // the x of the bevelled ends
    for (std::size_t i = 0; i < bv.size(); ++i) {
        const nc1::ContourPoint& p = bv[i];
        const nc1::ContourPoint& q = bv[(i + 1) % bv.size()];
        const nc1::ContourPoint& pred = bv[(i + bv.size() - 1) % bv.size()];
        for (int strana = 0; strana < 2; ++strana) {
            double x = p.x;
            // The edge into p or out of it a bevelled end.
            for (const auto& [a, c] : {std::pair{&pred, &p}, std::pair{&p, &q}}) {
                if (a->extra.empty() || std::fabs(a->extra[0]) < 1e-9 || std::fabs(a->x - c->x) > 1e-9 ||
                    w.vo.hrana_bez_ukosov)
                    continue;
                const bool dalsia = a->extra.size() > 1 && std::fabs(a->extra[1]) > 1e-9;
                ukosy.insert(a->x);
                if (dalsia != (strana == 1)) continue;
                const double o = t * std::tan(std::fabs(a->extra[0]) * std::numbers::pi / 180);
                x = a->x > (xmin + xmax) / 2 ? a->x - o : a->x + o;
            }
            lo[strana] = std::min(lo[strana], x), hi[strana] = std::max(hi[strana], x);
        }
    }
    const auto Yd = [&](double y) { return y0 + y / s; };
    e.ciara(lo[0] / s, Yd(yn), hi[0] / s, Yd(yn)).ciara(lo[1] / s, Yd(yf), hi[1] / s, Yd(yf));
    e.ciara(lo[0] / s, Yd(yn), lo[1] / s, Yd(yf)).ciara(hi[0] / s, Yd(yn), hi[1] / s, Yd(yf));
    // The lines across: their x, whether seen.
    std::vector<std::vector<std::pair<double, double>>> rings{lomena_kruhu(bv)};
    for (const auto& k : ik) rings.push_back(lomena_kruhu(k));
    std::map<double, bool> napriec;
    const auto pridaj = [&](double x, double yc) {
        const double k = std::round(x * 1e6) / 1e6;
        if (std::fabs(k - lo[0]) < 1e-6 || std::fabs(k - lo[1]) < 1e-6 || std::fabs(k - hi[0]) < 1e-6 ||
            std::fabs(k - hi[1]) < 1e-6 || ukosy.count(k))
            return;
        bool videna = false;
        for (const double dx : {-0.05, 0.05}) {
            bool pred = false;
            for (const auto& [a, b] : material_pri(rings, x + dx))
                if (zhora ? b > yc + 1e-3 : a < yc - 1e-3) pred = true;
            videna = videna || !pred;
        }
        napriec[k] = napriec.count(k) ? napriec[k] || videna : videna;
    };
    const auto smer = [](double ax, double ay, double bx, double by) {
        const double l = std::hypot(bx - ax, by - ay);
        return l > 0 ? std::pair{(bx - ax) / l, (by - ay) / l} : std::pair{0.0, 0.0};
    };
    std::vector<const std::vector<nc1::ContourPoint>*> vsetky{&bv};
    for (const auto& k : ik) vsetky.push_back(&k);
    for (std::size_t ri = 0; ri < vsetky.size(); ++ri) {
        const std::vector<nc1::ContourPoint>& b = *vsetky[ri];
        std::vector<Oblk> oblky;
        const std::vector<std::pair<double, double>> l = lomena_kruhu(b, &oblky);
        // The polyline's points of each corner of b: the corner's neighbours
        // along the polyline give the headings into it and out of it.
        std::size_t j = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            while (j < l.size() && (l[j].first != b[i].x || l[j].second != b[i].y)) ++j;
            if (j >= l.size()) break;
            const auto& pred = j == 0 ? l[l.size() - 2] : l[j - 1];
            const auto& po = l[j + 1];
            const auto u = smer(pred.first, pred.second, l[j].first, l[j].second);
            const auto v = smer(l[j].first, l[j].second, po.first, po.second);
            const bool hladko = u.first * v.first + u.second * v.second > std::cos(3 * std::numbers::pi / 180);
            if (hladko || (std::fabs(u.second) < 1e-9 && std::fabs(v.second) < 1e-9)) continue;
            pridaj(b[i].x, b[i].y);
        }
        // A cut-out's arc where it turns along the part.
        if (ri > 0)
            for (const Oblk& o : oblky)
                for (int k = -2; k <= 2; ++k) {
                    const double u = k * std::numbers::pi, f = (u - o.ua) / o.sweep;
                    if (f > 1e-6 && f < 1 - 1e-6) pridaj(o.cx + o.r * std::cos(u), o.cy);
                }
    }
    for (const auto& [x, videna] : napriec) e.ciara(x / s, Yd(yn), x / s, Yd(yf), videna ? nullptr : "DASHED");
    // The holes' sides, hidden.
    if (!diery.empty()) {
        auto& bolt = h.objekt("Bolt", "2");
        for (const auto& [x0, x1] : diery)
            for (const double x : {x0, x1})
                h.v.ciara_typ(bolt, x / s, Yd(0), x / s, Yd(t), QStringLiteral("0"), QStringLiteral("DASHED"));
    }
    const double a = std::min(lo[0], lo[1]), b = std::max(hi[0], hi[1]);
    h.kota_vod("2", a / s, b / s, y0 - 8, w.text(Druh::pozdlz, nc1harok::text_koty(b - a)).c_str());
    h.kota_zvi("2", y0, y0 + t / s, a / s - 5, w.text(Druh::hrubka, nc1harok::text_koty(t)).c_str());
}

}  // namespace detail

// The sheet's views along the part drawn broken, as the export shortens a
// long part: what lies between real x a and b (a < b, no hole, corner or
// dimensioned place in it) left out and the rest closed up to a gap 1 wide
// at the drawn place of a (b's in a view turned end for end), lines across
// the gap cut at its sides, dimensions across it drawn shorter with their
// texts as they were (the real lengths), and each view's break symbol: the
// gap's sides standing 2 out of the view and their teeth (with
// `vo.zlom_hranami` the gap's sides across the view alone). With `len_vid`
// only that view is drawn broken.
inline void zlom(Harok& h, const nc1::Part& p, const Volby& vo, double a, double b, const char* len_vid = nullptr) {
    const double L = p.header.length, s = vo.s;
    const double A = (vo.obrat_x ? L - b : a) / s, B = (vo.obrat_x ? L - a : b) / s, posun = B - A - 1;
    const auto x_nove = [&](double x) { return x <= A + 1e-9 ? x : x - posun; };
    const auto v_zlome = [&](double x) { return x > A + 1e-9 && x < B - 1e-9; };
    using dxf::tags::Value;
    using dxf::tags::Vec3;
    std::map<QString, std::pair<double, double>> vysky;  // each view's drawn y extent
    for (dxf::entities::BlockLayout* blok : h.v.doc().blocks().all()) {
        const QString meno = blok->name();
        const bool cast = meno.startsWith(QStringLiteral("Part-")), skupina = meno.startsWith(QStringLiteral("Bolt-")),
                   kota = meno.startsWith(QStringLiteral("StraightDimension-")),
                   znacka = meno.startsWith(QStringLiteral("Mark-"));
        if (!cast && !skupina && !kota && !znacka) continue;
        const QString vid = meno.section(QStringLiteral(" - "), -1);
        if (len_vid && vid != QLatin1String(len_vid)) continue;
        std::vector<dxf::entities::Entity*> zrus;
        bool cela_kota = false;
        for (dxf::entities::Entity* e : blok->query("*")) {
            const std::string_view typ = e->dxftype();
            if (typ == "LINE") {
                Vec3 z = e->dxf().get_vec3("start"), k = e->dxf().get_vec3("end");
                if (cast) {
                    auto& [lo, hi] = vysky.try_emplace(vid, z.y, z.y).first->second;
                    lo = std::min({lo, z.y, k.y}), hi = std::max({hi, z.y, k.y});
                }
                if (kota) {
                    // A dimension keeps its ends; one in the gap goes whole.
                    if (v_zlome(z.x) || v_zlome(k.x)) cela_kota = true;
                    z.x = x_nove(z.x), k.x = x_nove(k.x);
                    e->dxf().set("start", Value(z)), e->dxf().set("end", Value(k));
                    continue;
                }
                if (z.x > k.x) std::swap(z, k);
                const auto y_pri = [&](double x) {
                    return std::fabs(k.x - z.x) < 1e-12 ? z.y : z.y + (k.y - z.y) * (x - z.x) / (k.x - z.x);
                };
                const bool pred = z.x<A - 1e-9, za = k.x> B + 1e-9;
                if (!pred && !za && (v_zlome(z.x) || v_zlome(k.x) || (z.x <= A + 1e-9 && k.x >= B - 1e-9))) {
                    zrus.push_back(e);
                    continue;
                }
                if (pred && k.x > A + 1e-9) {
                    // Across the gap or ending in it: cut at its sides.
                    if (za) {
                        const QString lt = e->dxf().get_str("linetype");
                        h.v.ciara_typ(*blok, B - posun, y_pri(B), k.x - posun, k.y, QStringLiteral("0"),
                                      lt.isEmpty() ? QStringLiteral("Continuous") : lt);
                    }
                    k = {A, y_pri(A), 0};
                } else if (za && z.x < B - 1e-9) {
                    z = {B - posun, y_pri(B), 0}, k.x -= posun;
                } else {
                    z.x = x_nove(z.x), k.x = x_nove(k.x);
                }
                e->dxf().set("start", Value(z)), e->dxf().set("end", Value(k));
            } else if (typ == "CIRCLE" || typ == "ARC") {
                Vec3 c = e->dxf().get_vec3("center");
                const double r = e->dxf().get_double("radius");
                if (c.x + r > A + 1e-9 && c.x - r < B - 1e-9) {
                    zrus.push_back(e);
                    continue;
                }
                c.x = x_nove(c.x);
                e->dxf().set("center", Value(c));
            } else if (typ == "TEXT") {
                Vec3 t = e->dxf().get_vec3("insert");
                t.x = kota && v_zlome(t.x) ? A + 0.5 : x_nove(t.x);
                e->dxf().set("insert", Value(t));
            }
        }
        if (cela_kota)
            for (dxf::entities::Entity* e : blok->query("*")) blok->delete_entity(e);
        else
            for (dxf::entities::Entity* e : zrus) blok->delete_entity(e);
    }
    for (const auto& [vid, y] : vysky) {
        const double y0 = y.first, y1 = y.second;
        auto d = h.diel(vid.toLatin1().constData());
        if (vo.zlom_hranami) {
            for (const double x : {A, A + 1}) d.ciara(x, y0, x, y1);
            continue;
        }
        if (vo.zlom_cik_cak) {
            const double ym = (y0 + y1) / 2, z = std::min(1.5, 0.3 * (y1 - y0)), o = vo.zlom_presah;
            for (const double x : {A, A + 1})
                d.ciara(x, y0 - o, x, ym - z)
                    .ciara(x, ym - z, x + 0.4, ym - z / 3)
                    .ciara(x + 0.4, ym - z / 3, x - 0.4, ym + z / 3)
                    .ciara(x - 0.4, ym + z / 3, x, ym + z)
                    .ciara(x, ym + z, x, y1 + o);
            continue;
        }
        for (const double x : {A, A + 1}) d.ciara(x, y0 - 2, x, y1 + 2);
        d.ciara(A, y1 + 2, A - 1, y1 + 3).ciara(A - 1, y1 + 3, A + 2, y1 + 4);
        d.ciara(A + 1, y0 - 2, A + 2, y0 - 3).ciara(A + 2, y0 - 3, A - 1, y0 - 4);
    }
}

inline Harok harok(const nc1::Part& p, const Volby& vo) {
    Harok h;
    detail::Pisar w{h, vo, {}};
    const double s = vo.s;
    const nc1::Header& hl = p.header;
    const QString kod = hl.type_code;
    const double H = hl.height, B = hl.width;
    const double L = hl.length, tf = hl.flange_thickness, tw = hl.web_thickness;
    const bool jakel = kod == QStringLiteral("M");
    const double pas = jakel ? tw : tf;  // a flange's (a wall's) thickness

    // The view of face v at the origin, in its pose.
    const auto X = [&](double x) { return vo.obrat_x ? L - x : x; };
    const auto Y = [&](double y) { return vo.obrat_y ? H - y : y; };
    std::vector<nc1::ContourPoint> bv = detail::body(p, "v");
    for (nc1::ContourPoint& b : bv) b.x = X(b.x), b.y = Y(b.y);
    std::vector<double> xs_v{0, L}, ys_v{0, H}, xs_p{0, L}, ys_p{0, B}, xs_d{0, L}, ys_d{0, B};
    dxf::entities::BaseLayout* blok_v = nullptr;
    if (vo.celny) {
        auto f = h.diel("1");
        blok_v = &f.b;
        for (const nc1::Contour* c : p.contours_on(QStringLiteral("v"))) {
            nc1::Contour k = *c;
            for (nc1::ContourPoint& b : k.points) {
                b.x = X(b.x), b.y = Y(b.y);
                // Turned over once, a ring runs the other way.
                if (vo.obrat_x != vo.obrat_y) b.radius = -b.radius;
            }
            nc1harok::obrys(f, k, s, 0, 0, 0);
        }
        if (vo.ukosy) {
            // The other leg (the flanges) seen edge-on across the view.
            std::vector<detail::Pas> pasy;
            const auto pas_plochy = [&](const char* plocha, double y_a, double y_b) {
                const std::vector<nc1::ContourPoint> bp = detail::body(p, plocha);
                if (bp.empty()) return;
                const auto [a, b] =
                    std::minmax_element(bp.begin(), bp.end(), [](const auto& m, const auto& n) { return m.x < n.x; });
                pasy.push_back({Y(y_a), Y(y_b), std::min(X(a->x), X(b->x)), std::max(X(a->x), X(b->x))});
            };
            if (kod == QStringLiteral("L")) pas_plochy("u", 0, tf);
            if (kod == QStringLiteral("I") || kod == QStringLiteral("U"))
                pas_plochy("o", H - pas, H), pas_plochy("u", 0, pas);
            if (kod == QStringLiteral("T")) pas_plochy("o", H - pas, H);
            detail::ukosy(f, bv,
                          kod == QStringLiteral("B")   ? B
                          : kod == QStringLiteral("L") ? tf
                                                       : tw,
                          0, s, false, pasy);
        }
        const char* skryte = vo.odvratene || jakel ? "DASHED" : nullptr;
        if (kod == QStringLiteral("I") || kod == QStringLiteral("U") || jakel)
            for (const double y : {pas, H - pas}) w.vnutri(f, bv, Y(y), Y(y), 0, skryte);
        if (kod == QStringLiteral("L")) w.vnutri(f, bv, Y(tf), Y(tf), 0, skryte);
        // A tee's flange: its underside seen along the top of the stem.
        if (kod == QStringLiteral("T")) w.vnutri(f, bv, Y(H - tf), Y(H - tf), 0, nullptr);
        if (jakel && vo.hrany) {
            // The back wall's cut-outs (windows) seen through the front wall:
            // hidden where it covers them, its edges left out where a window
            // of its own at that place draws them.
            detail::Kruhy predne{bv};
            for (auto k : detail::vnutorne(p, "v")) {
                for (nc1::ContourPoint& b : k) b.x = X(b.x), b.y = Y(b.y);
                predne.push_back(k);
            }
            // The back wall's outline as well: solid where it reaches past
            // the front wall (a part mitred across its side walls), hidden
            // behind it.
            detail::Kruhy zadne = detail::vnutorne(p, "h");
            if (const std::vector<nc1::ContourPoint> bh = detail::body(p, "h"); !bh.empty())
                zadne.insert(zadne.begin(), bh);
            for (auto z : zadne) {
                for (nc1::ContourPoint& b : z) b.x = X(b.x), b.y = Y(b.y);
                for (const detail::Kus& k : detail::za_obrysom(z, predne))
                    f.ciara(k.x1 / s, k.y1 / s, k.x2 / s, k.y2 / s, k.lt);
            }
        }
        for (const nc1::ContourPoint& b : bv) xs_v.push_back(b.x), ys_v.push_back(b.y);
        // A plate's cut-outs: their extremes along the part and their lowest
        // place in the chains, each one's size across beside the view.
        if (kod == QStringLiteral("B"))
            for (const nc1::Contour* c : p.contours_on(QStringLiteral("v"), QStringLiteral("IK"))) {
                nc1::Contour k = *c;
                for (nc1::ContourPoint& b : k.points) {
                    b.x = X(b.x), b.y = Y(b.y);
                    if (vo.obrat_x != vo.obrat_y) b.radius = -b.radius;
                }
                const auto [x0, x1, y0, y1] = nc1harok::rozsah(k);
                xs_v.push_back(x0), xs_v.push_back(x1), ys_v.push_back(y0);
                h.kota_zvi("1", y0 / s, y1 / s, L / s + 5, w.text(Druh::vyrez, nc1harok::text_koty(y1 - y0)).c_str());
            }
        if (vo.hrany) {
            // The flanges (walls, the other leg) seen edge-on: a line across
            // each one's thickness at its corners, where the outline of
            // face v does not already draw one there. Behind the web of a
            // channel seen from its back, the front wall of a hollow
            // section and an angle's leg v when the other leg points away,
            // every such line is hidden.
            std::vector<std::pair<const char*, std::pair<double, double>>> pasy;
            if (kod == QStringLiteral("I") || kod == QStringLiteral("U") || jakel)
                pasy = {{"o", {H - pas, H}}, {"u", {0, pas}}};
            if (kod == QStringLiteral("L")) pasy = {{"u", {0, tf}}};
            if (kod == QStringLiteral("T")) pasy = {{"o", {H - pas, H}}};
            const bool za = jakel || vo.odvratene;
            for (const auto& [plocha, rozsah] : pasy) {
                const double ya = Y(rozsah.first), yb = Y(rozsah.second);
                std::vector<std::pair<double, bool>> xs = detail::hrany_napriec(detail::body(p, plocha), B);
                // A cut-out inside the flange: its corners behind the flange's near edge.
                for (const auto& k : detail::vnutorne(p, plocha))
                    for (const auto& [x, v] : detail::hrany_napriec(k, -1e9)) xs.push_back({x, v});
                for (const auto& [x, vpredu] : xs) {
                    const double xd = X(x);
                    const bool kreslena = std::any_of(bv.begin(), bv.end(), [&](const nc1::ContourPoint& a) {
                        const nc1::ContourPoint& c = bv[(&a - bv.data() + 1) % bv.size()];
                        return std::fabs(a.x - xd) < 1e-6 && std::fabs(c.x - xd) < 1e-6 &&
                               std::min(a.y, c.y) <= std::min(ya, yb) + 1e-6 &&
                               std::max(a.y, c.y) >= std::max(ya, yb) - 1e-6;
                    });
                    if (!kreslena) f.ciara(xd / s, ya / s, xd / s, yb / s, vpredu && !za ? nullptr : "DASHED");
                }
            }
        }
    }

    // Holes: one group per face and diameter. A hole written on face h of
    // a section with one web (an I, a channel, an angle's leg v) is that
    // wall's hole, written from its back: the export draws it as face v's,
    // a circle through the wall seen, never a hidden one behind it.
    std::map<std::pair<std::string, double>, std::vector<const nc1::Hole*>> skupiny;
    for (const nc1::Hole& o : p.holes)
        skupiny[{!jakel && o.face == QStringLiteral("h") ? std::string("v") : o.face.toStdString(), o.diameter}]
            .push_back(&o);
    // Where each group's first hole is drawn, for its mark: view, x, y, radius.
    std::map<std::pair<std::string, double>, std::tuple<const char*, double, double, double>> prve;
    // The groups whose mark stands at a view of their near face.
    std::set<std::pair<std::string, double>> prve_blizko;
    // The same for a flange's group at its edges in the view of face v.
    std::map<std::pair<std::string, double>, std::tuple<const char*, double, double, double>> prve_hrany;
    // The second view: of an angle the view of leg u's outer face (from
    // below, above the front view, with the heel down; from above, below
    // it, with the heel up; its heel next to the front view when the other
    // leg points toward the viewer; in third angle each the same view on
    // the other side, its heel away from the front view then), leg v's
    // inner face hidden;
    // of any other section the view from above, the back edge at its top,
    // the web's (the side walls') faces hidden.
    const bool l = kod == QStringLiteral("L");
    const bool zvnutra = l && vo.zvnutra;
    const bool zdola = l && !vo.obrat_y && !zvnutra;
    const bool pata_dole = l && zdola == !vo.odvratene;
    const bool tretie = vo.tretie && !l;
    const double y_hore = !vo.celny                           ? 0
                          : (l ? zdola != vo.tretie : tretie) ? H / s + 14
                                                              : -30 - B / s;  // its bottom edge
    const QString plocha_hore = l ? QStringLiteral("u") : QStringLiteral("o");
    // Above its bottom edge: the heel of an angle, the back plane of any
    // other section at the top (at the bottom of a channel seen from its
    // back, turned end for end).
    const auto Yh = [&](double y) { return l ? (pata_dole ? y : B - y) : vo.odvratene ? y : B - y; };
    // The web's (the side walls') faces: of a channel the inner face of its
    // web at the back plane.
    const std::vector<double> skryte_hore =
        l                            ? std::vector<double>{Yh(tf)}
        : kod == QStringLiteral("U") ? std::vector<double>{Yh(tw)}
                                     : std::vector<double>{jakel ? tw : (B - tw) / 2, jakel ? B - tw : (B + tw) / 2};
    // The view from below above the view of face v (not of an angle, whose
    // second view is one), the back plane at its bottom; its bottom edge.
    // Of a tee it looks onto the flange's underside with the stem standing
    // before it: the stem's faces and its holes' edges seen, the flange's
    // holes beside the stem seen.
    const bool tee = kod == QStringLiteral("T");
    const bool spodny = vo.zdola && !l;
    const double y_dole = vo.celny ? (tretie ? -30 - B / s : H / s + 14) : vo.zhora ? B / s + 30 : 0;
    const auto Yd = [&](double y) { return vo.odvratene ? B - y : y; };
    // A hole of the front wall with one of the back wall at its place.
    const auto skrz = [&](const nc1::Hole& o) {
        if (!vo.skrz_steny || !jakel) return false;
        const QString druha = o.face == QStringLiteral("v") ? QStringLiteral("h") : QStringLiteral("v");
        return std::any_of(p.holes.begin(), p.holes.end(), [&](const nc1::Hole& q) {
            return q.face == druha && q.x == o.x && q.y == o.y && q.diameter == o.diameter && !q.slot && !o.slot;
        });
    };
    std::map<double, dxf::entities::BaseLayout*> skupina_skrz;  // by diameter
    dxf::entities::BaseLayout* skupina_v = nullptr;             // with jedna_skupina_v
    for (const auto& skupina : skupiny) {
        const auto& k = skupina.first;
        const std::vector<const nc1::Hole*>& diery = skupina.second;
        const std::string& plocha = k.first;
        const double d = k.second;
        if (plocha == "v" || plocha == "h") {
            // A web's hole in the views onto the flanges: its edges across
            // the web's thickness, hidden under the near flange.
            if (vo.hrany && !l && !jakel) {
                const double a = kod == QStringLiteral("U") ? 0 : (B - tw) / 2,
                             b = kod == QStringLiteral("U") ? tw : (B + tw) / 2;
                const auto hrany_stojiny = [&](const char* vid, double y0, const std::function<double(double)>& Yf,
                                               bool videne) {
                    auto& hr = h.objekt("Bolt", vid);
                    for (const nc1::Hole* o : diery) {
                        // A slot turned by its angle reaches along x as far as its turned axis.
                        const double u = o->slot_angle * std::numbers::pi / 180,
                                     ex = o->slot_dx * std::cos(u) - o->slot_dy * std::sin(u);
                        const double xm = X(o->x + ex / 2), pol = d / 2 + std::fabs(ex) / 2;
                        const double o_kolko =
                            o == &p.holes.front() ? detail::posun_hran(vo, L, {xm - pol, xm + pol}, true) : 0.0;
                        for (const double x : {xm - pol + o_kolko, xm + pol + o_kolko})
                            h.v.ciara_typ(hr, x / s, y0 + Yf(a) / s, x / s, y0 + Yf(b) / s, QStringLiteral("0"),
                                          videne ? QStringLiteral("Continuous") : QStringLiteral("DASHED"));
                    }
                };
                if (vo.zhora) hrany_stojiny("2", y_hore, Yh, false);
                if (spodny) hrany_stojiny("3", y_dole, Yd, tee);
            }
            // A hollow section's front or back wall hole seen from above or
            // below: its hidden edges across the wall (a hole through both
            // walls across both); the front wall is the side y = b of the
            // walls seen.
            if (jakel) {
                const auto hrany_steny = [&](const char* vid, double y0, const std::function<double(double)>& Yf) {
                    auto& hrany = h.objekt("Bolt", vid);
                    for (const nc1::Hole* o : diery) {
                        const bool obe = skrz(*o);
                        if (obe && plocha == "h") continue;
                        const double ya = obe || plocha == "h" ? 0 : B - tw, yb = obe || plocha == "v" ? B : tw;
                        for (const double x : {X(o->x) - d / 2, X(o->x) + d / 2})
                            h.v.ciara_typ(hrany, x / s, y0 + Yf(ya) / s, x / s, y0 + Yf(yb) / s, QStringLiteral("0"),
                                          QStringLiteral("DASHED"));
                    }
                };
                if (vo.zhora) hrany_steny("2", y_hore, Yh);
                if (spodny) hrany_steny("3", y_dole, Yd);
            }
            if (!vo.celny) continue;
            if (kod == QStringLiteral("B") && vo.polkruhy_od > 0 && d >= vo.polkruhy_od) {
                for (const nc1::Hole* o : diery) {
                    const double x = X(o->x), y = Y(o->y);
                    h.v.oblk(*blok_v, x / s, y / s, d / 2 / s, 0, 180);
                    h.v.oblk(*blok_v, x / s, y / s, d / 2 / s, 180, 360);
                    if (vo.polkruhy_k_hranam) xs_v.push_back(x - d / 2), xs_v.push_back(x + d / 2);
                    else
                        xs_v.push_back(x);
                    ys_v.push_back(y);
                }
                continue;
            }
            if (vo.diery_v_obryse) {
                for (const nc1::Hole* o : diery) {
                    h.v.oblk(*blok_v, X(o->x) / s, Y(o->y) / s, d / 2 / s, 240, 60);
                    h.v.oblk(*blok_v, X(o->x) / s, Y(o->y) / s, d / 2 / s, 60, 240);
                }
                continue;
            }
            const bool cez_obe = std::any_of(diery.begin(), diery.end(), [&](const nc1::Hole* o) { return skrz(*o); });
            const bool jedna = vo.jedna_skupina_v && plocha == "v";
            if (jedna && skupina_v) skupina_skrz[d] = skupina_v;
            else if (!cez_obe || !skupina_skrz.count(d))
                skupina_skrz[d] = &h.objekt("Bolt", "1");
            if (jedna) skupina_v = skupina_skrz[d];
            dxf::entities::BaseLayout* skupina_diery = skupina_skrz[d];
            for (const nc1::Hole* o : diery) {
                if (vo.skupina_na_dieru && plocha == "v" && o != diery.front()) skupina_diery = &h.objekt("Bolt", "1");
                auto& bolt = *skupina_diery;
                // A slot from its first end's centre: its two half circles
                // and the lines between them, its place its middle.
                const double x = X(o->x + o->slot_dx / 2), y = Y(o->y + o->slot_dy / 2);
                if (o->slot && std::fabs(o->slot_angle) > 1e-6) {
                    // A slot turned by its angle: its axis from its first
                    // end's centre, half circles across it at either end.
                    const double a = o->slot_angle * std::numbers::pi / 180;
                    const double ex = o->slot_dx * std::cos(a) - o->slot_dy * std::sin(a),
                                 ey = o->slot_dx * std::sin(a) + o->slot_dy * std::cos(a);
                    const double xs = X(o->x + ex / 2), ys = Y(o->y + ey / 2);
                    const double sx = (X(o->x + ex) - X(o->x)) / 2 / s, sy = (Y(o->y + ey) - Y(o->y)) / 2 / s;
                    const double r = d / 2 / s, dl = std::hypot(sx, sy), nx = -sy / dl * r, ny = sx / dl * r;
                    const double th = std::atan2(sy, sx) * 180 / std::numbers::pi;
                    const double ax = xs / s - sx, ay = ys / s - sy, bx = xs / s + sx, by = ys / s + sy;
                    h.v.oblk(bolt, ax, ay, r, th + 90, th + 270);
                    h.v.oblk(bolt, bx, by, r, th - 90, th + 90);
                    h.v.ciara(bolt, ax + nx, ay + ny, bx + nx, by + ny);
                    h.v.ciara(bolt, ax - nx, ay - ny, bx - nx, by - ny);
                    xs_v.push_back(xs), ys_v.push_back(ys);
                    continue;
                }
                if (o->slot) {
                    const double r = d / 2 / s, ex = o->slot_dx / 2 / s, ey = o->slot_dy / 2 / s;
                    const bool lezi = std::fabs(o->slot_dx) >= std::fabs(o->slot_dy);
                    const double ax = x / s - ex, ay = y / s - ey, bx = x / s + ex, by = y / s + ey;
                    const double nx = lezi ? 0 : 1, ny = lezi ? 1 : 0;
                    h.v.oblk(bolt, ax, ay, r, lezi ? 90 : 180, lezi ? 270 : 360);
                    h.v.oblk(bolt, bx, by, r, lezi ? -90 : 0, lezi ? 90 : 180);
                    h.v.ciara(bolt, ax + nx * r, ay + ny * r, bx + nx * r, by + ny * r);
                    h.v.ciara(bolt, ax - nx * r, ay - ny * r, bx - nx * r, by - ny * r);
                } else if (plocha == "v" && vo.krize) {
                    // The export's broken cross: four arms, the middle left open.
                    const double r = d / 2 / s, cx = x / s, cy = y / s;
                    h.v.ciara(bolt, cx - 1.3 * r, cy, cx - 0.3 * r, cy);
                    h.v.ciara(bolt, cx + 0.3 * r, cy, cx + 1.3 * r, cy);
                    h.v.ciara(bolt, cx, cy - 1.3 * r, cx, cy - 0.3 * r);
                    h.v.ciara(bolt, cx, cy + 0.3 * r, cx, cy + 1.3 * r);
                } else if (plocha == "v") {
                    h.v.kruh(bolt, x / s, y / s, d / 2 / s);
                } else if (!(vo.bez_zadnych_kruznic && skrz(*o))) {
                    h.v.kruh_typ(bolt, x / s, y / s, d / 2 / s, QStringLiteral("DASHED"));
                }
                xs_v.push_back(x), ys_v.push_back(y);
            }
            prve[k] = {"1", X(diery.front()->x + diery.front()->slot_dx / 2) / s,
                       Y(diery.front()->y + diery.front()->slot_dy / 2) / s, d / 2 / s};
            continue;
        }
        // A flange's (a wall's, the other leg's) hole: its edges across the
        // flange in the view of face v (a slot's at its two ends).
        if (vo.celny) {
            auto& hrany = h.objekt("Bolt", "1");
            for (const nc1::Hole* o : diery) {
                const double ya = Y(plocha == "u" ? 0 : H - pas), yb = Y(plocha == "u" ? pas : H);
                const double xm = X(o->x + o->slot_dx / 2), pol = d / 2 + std::fabs(o->slot_dx) / 2;
                const double o_kolko =
                    o == &p.holes.front() ? detail::posun_hran(vo, L, {xm - pol, xm + pol}, false) : 0.0;
                for (const double x : {xm - pol + o_kolko, xm + pol + o_kolko})
                    h.v.ciara(hrany, x / s, ya / s, x / s, yb / s);
                xs_v.push_back(xm);
                if (o == diery.front()) prve_hrany[k] = {"1", xm / s, (ya + yb) / 2 / s, d / 2 / s};
            }
        }
        // In the view from above (of an angle, of leg u) and the view from
        // below: the near face's holes solid, the far one's dashed.
        const auto flange_view = [&](const char* vid, double y0, const std::function<double(double)>& Yf,
                                     const QString& blizka, std::vector<double>& xs, std::vector<double>& ys) {
            auto& bolt = h.objekt("Bolt", vid);
            for (const nc1::Hole* o : diery) {
                const double xm = X(o->x + o->slot_dx / 2), yv = Yf(o->y + o->slot_dy / 2);
                detail::diera(h, bolt, xm / s, y0 + yv / s, *o, s, plocha == blizka.toStdString() ? nullptr : "DASHED");
                xs.push_back(xm), ys.push_back(yv);
            }
            const bool blizko = plocha == blizka.toStdString();
            if (!prve.count(k) || std::string(std::get<0>(prve[k])) == "1" ||
                (vo.bez_skrytych && blizko && !prve_blizko.count(k))) {
                prve[k] = {vid, X(diery.front()->x + diery.front()->slot_dx / 2) / s,
                           y0 + Yf(diery.front()->y + diery.front()->slot_dy / 2) / s, d / 2 / s};
                if (blizko) prve_blizko.insert(k);
            }
        };
        if (vo.zhora) flange_view("2", y_hore, Yh, plocha_hore, xs_p, ys_p);
        if (spodny) flange_view("3", y_dole, Yd, tee ? QStringLiteral("o") : QStringLiteral("u"), xs_d, ys_d);
    }
    if (vo.celny) {
        w.retaz_x("1", detail::miesta(xs_v), -8, 0);
        w.retaz_y("1", detail::miesta(ys_v), -8, 0);
    }
    if (kod == QStringLiteral("B") && vo.celny && vo.hrana != 0) {
        detail::Kruhy ik;
        for (auto k : detail::vnutorne(p, "v")) {
            for (nc1::ContourPoint& b : k) b.x = X(b.x), b.y = Y(b.y);
            ik.push_back(k);
        }
        std::vector<std::pair<double, double>> sirky;
        for (const nc1::Hole& o : p.holes)
            if (o.face == QStringLiteral("v")) {
                const double xm = X(o.x + o.slot_dx / 2), pol = o.diameter / 2 + std::fabs(o.slot_dx) / 2;
                const double o_kolko =
                    &o == &p.holes.front() ? detail::posun_hran(vo, L, {xm - pol, xm + pol}, true) : 0.0;
                sirky.emplace_back(xm - pol + o_kolko, xm + pol + o_kolko);
            }
        const bool zhora = vo.hrana == 1;
        detail::hrana_plechu(h, w, bv, ik, sirky, B, zhora, zhora != vo.tretie ? -30 - B / s : H / s + 14);
    }

    // A view onto the flanges (walls): the near face's cut-outs drawn in it
    // (their rings in the view's real coordinates, for the chains), and the
    // far face's outline and cut-outs seen through the near face's.
    using detail::Kruhy;
    const auto vyrezy = [&](Harok::Diel& t, const char* plocha, const std::function<double(double)>& Yf, bool obrat,
                            double y0, std::vector<double>& xs, std::vector<double>& ys) {
        Kruhy out = detail::vnutorne(p, plocha);
        for (std::vector<nc1::ContourPoint>& k : out) {
            for (nc1::ContourPoint& b : k) b.x = X(b.x), b.y = Yf(b.y);
            nc1::Contour ck;
            ck.points = k;
            if (obrat)
                for (nc1::ContourPoint& b : ck.points) b.radius = -b.radius;
            nc1harok::obrys(t, ck, s, 0, -y0 * s, 0);
            for (const nc1::ContourPoint& q : k) xs.push_back(q.x), ys.push_back(q.y);
        }
        return out;
    };
    const auto zadna = [&](Harok::Diel& t, const char* plocha, const std::vector<nc1::ContourPoint>& predny,
                           const Kruhy& predne_vyrezy, const std::function<double(double)>& Yf, double y0) {
        Kruhy predne{predny}, zadne{detail::body(p, plocha)};
        predne.insert(predne.end(), predne_vyrezy.begin(), predne_vyrezy.end());
        for (const auto& k : detail::vnutorne(p, plocha)) zadne.push_back(k);
        for (std::vector<nc1::ContourPoint>& z : zadne)
            for (nc1::ContourPoint& b : z) b.x = X(b.x), b.y = Yf(b.y);
        for (const std::vector<nc1::ContourPoint>& z : zadne)
            for (const detail::Kus& k : detail::za_obrysom(z, predne))
                t.ciara(k.x1 / s, y0 + k.y1 / s, k.x2 / s, y0 + k.y2 / s, k.lt);
        if (vo.ukosy) detail::ukosy(t, zadne.front(), pas, y0, s, true);
    };
    // A hollow section's side walls seen edge-on from above or below: a line
    // across each one's thickness at the corners of its cut-outs (windows),
    // hidden under the near wall. The front wall's band lies at the flange's
    // y B - tw … B, the back wall's at 0 … tw.
    const auto okna_stien = [&](Harok::Diel& t, const std::function<double(double)>& Yf, double y0) {
        if (!jakel || !vo.hrany) return;
        for (const auto& [stena, pas_y] : {std::pair{"v", std::pair{B - tw, B}}, {"h", std::pair{0.0, tw}}})
            for (const auto& k : detail::vnutorne(p, stena))
                for (const auto& [x, vpredu] : detail::hrany_napriec(k, -1e9)) {
                    (void)vpredu;
                    t.ciara(X(x) / s, y0 + Yf(pas_y.first) / s, X(x) / s, y0 + Yf(pas_y.second) / s, "DASHED");
                }
    };
    if (vo.zhora) {
        auto t = h.diel("2");
        std::vector<nc1::ContourPoint> bo = detail::body(p, plocha_hore.toLatin1().constData());
        for (nc1::ContourPoint& b : bo) b.x = X(b.x), b.y = Yh(b.y);
        nc1::Contour c;
        c.points = bo;
        // Turned over once, the ring runs the other way: each arc's sense
        // turns.
        if (vo.obrat_x != (l ? !pata_dole : !vo.odvratene))
            for (nc1::ContourPoint& b : c.points) b.radius = -b.radius;
        const std::size_t pred_obrysom = t.b.query("*").size();
        nc1harok::obrys(t, c, s, 0, -y_hore * s, 0);
        // Leg v seen edge-on in the heel band: where it runs on beyond leg u
        // (the tip of a mitre), leg u's outline does not cross the band.
        std::vector<nc1::ContourPoint> bvx = detail::body(p, "v");
        for (nc1::ContourPoint& b : bvx) b.x = X(b.x);
        const std::vector<nc1::ContourPoint> pasmo =
            l ? detail::pasmo_ramena(bvx, tf, bo, std::min(Yh(0), Yh(tf)), std::max(Yh(0), Yh(tf)))
              : std::vector<nc1::ContourPoint>{};
        if (l && vo.hrany && !pasmo.empty()) {
            std::vector<nc1::ContourPoint> kreslene = pasmo;
            for (nc1::ContourPoint& q : kreslene) q.x /= s, q.y = y_hore + q.y / s;
            detail::bez_pasma(t, pred_obrysom, kreslene);
        }
        // Its cut-outs.
        const std::vector<std::vector<nc1::ContourPoint>> ko =
            vyrezy(t, plocha_hore.toLatin1().constData(), Yh, vo.obrat_x != (l ? !pata_dole : !vo.odvratene), y_hore,
                   xs_p, ys_p);
        if (vo.ukosy) detail::ukosy(t, bo, pas, y_hore, s, false, {}, zvnutra);
        if (!(l && vo.hrany))
            for (const double y : skryte_hore) w.vnutri(t, bo, y, y, y_hore, zvnutra ? nullptr : "DASHED");
        if (vo.hrany && !l) {
            detail::stojina_mimo(
                t, bvx, bo, kod == QStringLiteral("U") ? std::vector<double>{Yh(0), Yh(tw)} : skryte_hore, y_hore, s);
        }
        okna_stien(t, Yh, y_hore);
        for (const nc1::ContourPoint& q : bo) xs_p.push_back(q.x), ys_p.push_back(q.y);
        if (vo.hrany) {
            if (!l && kod != QStringLiteral("T")) {
                // The far flange (wall) behind the near one.
                zadna(t, "u", bo, ko, Yh, y_hore);
            } else if (!pasmo.empty()) {
                // Leg v seen edge-on at the heel: its sides and ends, and a
                // line across it at its corners, behind leg u where leg u
                // covers it, seen where it runs on beyond (a mitre's tip);
                // seen from within, standing toward the viewer, all seen.
                detail::Kruhy predne{bo};
                predne.insert(predne.end(), ko.begin(), ko.end());
                std::vector<detail::Kus> kusy = detail::za_obrysom(pasmo, predne);
                for (const auto& hrana : detail::hrany_napriec(detail::body(p, "v"), H)) {
                    const double x = hrana.first;
                    // The band's ends are drawn with its sides.
                    if (std::any_of(pasmo.begin(), pasmo.end(),
                                    [&](const auto& q) { return std::fabs(X(x) - q.x) < 1e-6; }))
                        continue;
                    for (const detail::Kus& k : detail::za_kruhmi(X(x), pasmo[0].y, X(x), pasmo[2].y, predne))
                        kusy.push_back(k);
                }
                for (const detail::Kus& k : kusy)
                    if (std::hypot(k.x2 - k.x1, k.y2 - k.y1) > 1e-6)
                        t.ciara(k.x1 / s, y_hore + k.y1 / s, k.x2 / s, y_hore + k.y2 / s, zvnutra ? nullptr : k.lt);
            }
        }
        w.retaz_x("2", detail::miesta(xs_p), y_hore - 4, 0);
        w.retaz_y("2", detail::miesta(ys_p), L / s + 12, y_hore);
    }
    if (spodny) {
        // The view from below: face u's outline, the web's (the side walls')
        // faces and face o behind it; of a tee face o's outline and the
        // stem's faces before it.
        auto t = h.diel("3");
        const char* dolna = tee ? "o" : "u";
        std::vector<nc1::ContourPoint> bu = detail::body(p, dolna);
        for (nc1::ContourPoint& b : bu) b.x = X(b.x), b.y = Yd(b.y);
        nc1::Contour c;
        c.points = bu;
        if (vo.obrat_x != vo.odvratene)
            for (nc1::ContourPoint& b : c.points) b.radius = -b.radius;
        nc1harok::obrys(t, c, s, 0, -y_dole * s, 0);
        const std::vector<std::vector<nc1::ContourPoint>> ku =
            vyrezy(t, dolna, Yd, vo.obrat_x != vo.odvratene, y_dole, xs_d, ys_d);
        if (vo.ukosy) detail::ukosy(t, bu, pas, y_dole, s, false);
        const std::vector<double> steny =
            kod == QStringLiteral("U") ? std::vector<double>{Yd(tw)}
                                       : std::vector<double>{jakel ? tw : (B - tw) / 2, jakel ? B - tw : (B + tw) / 2};
        for (const double y : steny) w.vnutri(t, bu, y, y, y_dole, tee ? nullptr : "DASHED");
        if (vo.hrany) {
            std::vector<nc1::ContourPoint> bvx = detail::body(p, "v");
            for (nc1::ContourPoint& b : bvx) b.x = X(b.x);
            detail::stojina_mimo(t, bvx, bu, kod == QStringLiteral("U") ? std::vector<double>{Yd(0), Yd(tw)} : steny,
                                 y_dole, s);
        }
        for (const nc1::ContourPoint& q : bu) xs_d.push_back(q.x), ys_d.push_back(q.y);
        if (vo.hrany && !tee) {
            zadna(t, "o", bu, ku, Yd, y_dole);
        }
        okna_stien(t, Yd, y_dole);
        w.retaz_x("3", detail::miesta(xs_d), y_dole - 4, 0);
        w.retaz_y("3", detail::miesta(ys_d), L / s + 12, y_dole);
    }

    for (const ZnackaDier& z : vo.znacky) {
        const auto& kde = z.pri_hranach ? prve_hrany : prve;
        const auto it = kde.find({z.plocha, z.d});
        if (it == kde.end()) continue;
        const auto& [vid, x, y, r] = it->second;
        const std::string t = w.text(Druh::znacka_dier, z.text);
        if (z.volna) {
            dxf::entities::BaseLayout& m = h.v.model();
            if (z.odkaz) {
                h.v.text_na(m, base::to_q(t), x + 5, y + 5);
                h.v.ciara(m, x + 5, y + 5, x, y);
            } else {
                h.v.text_na(m, base::to_q(t), x + r + 1, y + r + 1);
            }
        } else if (z.odkaz && z.od_textu) {
            auto& m = h.objekt(z.blok, vid);
            h.v.text_na(m, base::to_q(t), x + 5, y + 5);
            h.v.ciara(m, x + 5, y + 5, x + 2.5, y + 2.5);
            h.v.ciara(m, x + 2.5, y + 2.5, x, y);
        } else if (z.odkaz) {
            auto& m = h.objekt(z.blok, vid);
            h.v.text_na(m, base::to_q(t), x + 5, y + 5);
            h.v.ciara(m, x, y, x + 5, y + 5);
        } else {
            // Beside the hole, no leader: a mark block of the text alone.
            auto& m = h.objekt(z.blok, vid);
            h.v.text_na(m, base::to_q(t), x + r + 1, y + r + 1);
        }
    }
    const std::string dlzka = nc1harok::text_koty(L);
    const std::string profil =
        vo.profil.empty() ? QString(hl.profile_name).remove(QLatin1Char(' ')).toStdString() : vo.profil;
    const char* vid_znacky = vo.celny ? "1" : vo.zhora ? "2" : "3";
    if (!vo.bez_znacky_dielu)
        h.znacka(vid_znacky, w.text(Druh::znacka_dielu, profil + " ... " + dlzka + " Pos. " + vo.poz).c_str(),
                 L / s / 2,
                 vo.celny   ? H / s / 2
                 : vo.zhora ? y_hore + B / s / 2
                            : y_dole + B / s / 2);
    if (!vo.len_znacka) {
        const std::string nadpis = w.text(Druh::nadpis, std::to_string(vo.pocet));
        tekla::testy::nadpis(h, vo.poz.c_str(), nadpis.c_str(), L / s / 2, H / s + B / s + 30);
        const std::string pocet = w.text(Druh::pocet, std::to_string(vo.pocet));
        const std::string d_listu = w.text(Druh::dlzka, dlzka);
        auto& zoznam = tekla::testy::blok_listu(h, QStringLiteral("workshop_part_list-1"));
        const char* st[] = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
        const std::string hodnoty[] = {vo.poz, profil, vo.akost, pocet, d_listu};
        for (int i = 0; i < 5; ++i) {
            tekla::testy::text_listu(zoznam, base::to_q(st[i]), 600 + 30 * i, -250);
            tekla::testy::text_listu(zoznam, base::to_q(hodnoty[i]), 600 + 30 * i, -247);
        }
    }
    if (vo.mierka.empty()) {
        tekla::testy::peciatka(h, s);
    } else {
        auto& titul = tekla::testy::blok_listu(h, QStringLiteral("Unknown-1-9000"));
        tekla::testy::text_listu(titul, QStringLiteral("Výkres dielca"), 610, -285);
        tekla::testy::text_listu(titul, base::to_q(vo.mierka), 610, -295);
    }
    if (vo.bez_skrytych)
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
            for (dxf::entities::Entity* e : b->query("*"))
                if (e->dxf().get_str("linetype") == QStringLiteral("DASHED")) b->delete_entity(e);
    return h;
}

}  // namespace nc1profil
