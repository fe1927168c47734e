/*
 * Works out from drawn lines alone whether the stacked views of an I, U or M section follow
 * first-angle ("E") or third-angle ("A") projection, and acts on that layout. `_premietanie` pairs
 * views of one column, decides which is the front view, and hands each usable pair to the evidence
 * methods of `DokazyPremietania`. These write signs into one shared record, whose set of values
 * gives the final code. View lists and extents are parallel and addressed by the same index; `m`
 * turns drawing units into millimetres. The remaining functions find the front view by height,
 * mirror its neighbours to the opposite side, and list the letters of faces that the views leave
 * open.
 */
#include "flat/kresba/premietanie.hpp"
#include "flat/kresba/premietanie_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"

namespace flat::kresba {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// The value of a sign that speaks for first-angle projection, where the view drawn below the front
// view looks at the part from above.
const QString E_ = QStringLiteral("E");
// The value of a sign that speaks for third-angle projection, where neighbouring views have the
// faces they look at side by side.
const QString A_ = QStringLiteral("A");

// Tolerances of the evidence (drawing units unless said otherwise).
constexpr double ZVISLA = 1e-6;     // a line is vertical / horizontal
// In drawing units, so the slack in millimetres grows with `m`.
constexpr double POLOHA = 0.05;     // x match, band slack
constexpr double SUSTREDNE = 1.5;   // mm: concentric circles
constexpr double VACSI_KRUH = 1.2;  // a larger concentric solid circle: far face
constexpr double OKRAJ_HLBKY = 0.5; // depth positions keep off the view's ends
constexpr double ROLA = 1.5;        // mm: view heights against the section
constexpr double ZAROVNANE = 1.0;   // views of one column
constexpr double STYK = 1e-6;       // touching views count as above / below

// Dashed counts as hidden; every other line type counts as solid in the tests below.
bool premietanie_skryta(const plochy::Prvok& p) { return p.lt() == plochy::Lt::Dashed; }

// The vertical lines of a view, in element order.
std::vector<const plochy::Prvok::L*> zvisle(const plochy::Prvky& v) {
    // The pointers refer to elements of `v`, so the view has to outlive the result and stay
    // unchanged while it is used.
    std::vector<const plochy::Prvok::L*> out;
    for (const plochy::Prvok& p : v)
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>(); l && std::fabs(l->x1 - l->x2) < ZVISLA)
            out.push_back(l);
    return out;
}

// Both the left and the right edge must agree within one drawing unit, so a shorter view centred
// under a longer one is not in its column.
bool zarovnane(const plochy::Rozsah& a, const plochy::Rozsah& b) {
    return std::fabs(a.x0 - b.x0) <= ZAROVNANE && std::fabs(a.x1 - b.x1) <= ZAROVNANE;
}
// a lies above b / below b (touching counts).
bool nad(const plochy::Rozsah& a, const plochy::Rozsah& b) { return a.y0 >= b.y1 - STYK; }
// Views whose heights overlap by more than STYK are neither above nor below one another, so they
// form no pair.
bool pod(const plochy::Rozsah& a, const plochy::Rozsah& b) { return a.y1 <= b.y0 + STYK; }

}  // namespace

// ---------------------------------------------------------------------------
// The sign record

void ZnakyPremietania::nastav(const QString& text, const QString& hodnota) {
    // The value is noted before the text is looked up and is not taken back when the same text
    // later gets the other value. Such a contradiction therefore still leads to "?", although the
    // record shows just the latest value.
    hodnoty_.insert(hodnota);
    auto it = index_.find(text);
    if (it != index_.end()) {
        // A known text keeps its first place in the record and takes the new value; the record
        // does not grow.
        zaznam_[size_t(*it)].second = hodnota;
        return;
    }
    // The position is read from the record's size, so this must come before the append.
    index_.insert(text, qsizetype(zaznam_.size()));
    zaznam_.emplace_back(text, hodnota);
}

// ---------------------------------------------------------------------------
// Long horizontal lines

std::vector<std::pair<double, bool>> DokazyPremietania::vodorovne(int k, double y0, double x0, double x1) const {
    // Gives the height above y0 in millimetres and whether the line is solid. A line must span at
    // least 0.3 of the width: in a view 400 wide, lines shorter than 120 are left out.
    std::vector<std::pair<double, bool>> out;
    for (const plochy::Prvok& p : sk[size_t(k)]) {
        const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
        if (!l || !(std::fabs(l->y1 - l->y2) < ZVISLA)) continue;
        if (!(std::fabs(l->x2 - l->x1) >= 0.3 * (x1 - x0))) continue;
        out.emplace_back((l->y1 - y0) * m, !premietanie_skryta(p));
    }
    return out;
}

// Drops the solid flag, so the two tests built on it accept hidden lines as well as solid ones.
std::vector<double> DokazyPremietania::ciary(int k) const {
    const plochy::Rozsah& r = rozsahy[size_t(k)];
    std::vector<double> out;
    for (const auto& [y, vid] : vodorovne(k, r.y0, r.x0, r.x1)) out.push_back(y);
    return out;
}

bool DokazyPremietania::je_stojina(int k, double h, double tf) const {
    // A view onto the web shows the inner faces of both flanges. With h = 200 and tf = 10, long
    // lines are needed within 0.6 mm of 10 and of 190.
    const std::vector<double> ys = ciary(k);
    auto je = [&](double c) { return std::any_of(ys.begin(), ys.end(), [&](double y) { return std::fabs(y - c) < 0.6; }); };
    return je(tf) && je(h - tf);
}

bool DokazyPremietania::je_pasnica(int k, double h, double tw) const {
    // A view onto a flange shows the web in the middle. With h = 200 and tw = 8, the lines are
    // looked for at 96 and 104. The height h stands for the width here, which holds because the
    // caller asks this just for sections with h and b nearly equal.
    const std::vector<double> ys = ciary(k);
    auto je = [&](double c) { return std::any_of(ys.begin(), ys.end(), [&](double y) { return std::fabs(y - c) < 0.6; }); };
    return je((h - tw) / 2.0) && je((h + tw) / 2.0);
}

// ---------------------------------------------------------------------------
// Holes

void DokazyPremietania::diery(int A, int B, double t, int horny) {
    // View A shows the holes as circles, view B shows the same plate edge on. The question is
    // whether the hole's edges lie in B's band next to A or in the one on the far side.
    const plochy::Rozsah& rb = rozsahy[size_t(B)];
    const std::vector<const plochy::Prvok::L*> zv = zvisle(sk[size_t(B)]);
    // The edge of B that faces A: its top when A is the upper view of the pair, otherwise its
    // bottom.
    const double blizka = A == horny ? rb.y1 : rb.y0;
    const double dalsia = A == horny ? rb.y0 : rb.y1;
    const double tk = t / m;

    // Whether a vertical line at x lies wholly inside the band of thickness t along the given
    // edge. Lines running through the whole view are thereby refused.
    auto v_pase = [&](double x, double hrana) {
        double lo, hi;
        // The exact comparison works because `hrana` is a plain copy of rb.y0 or rb.y1.
        if (hrana == rb.y0) {
            lo = rb.y0;
            hi = rb.y0 + tk;
        } else {
            lo = hrana - tk;
            hi = hrana;
        }
        for (const plochy::Prvok::L* l : zv)
            if (std::fabs(l->x1 - x) <= POLOHA && std::min(l->y1, l->y2) >= lo - POLOHA &&
                std::max(l->y1, l->y2) <= hi + POLOHA)
                return true;
        return false;
    };

    struct Kruh {
        double cx, cy, r;
        bool plny;
    };
    std::vector<Kruh> kruhy;
    for (const plochy::Prvok& p : sk[size_t(A)])
        if (const plochy::Prvok::C* c = p.ako<plochy::Prvok::C>())
            kruhy.push_back({c->cx, c->cy, c->r, !premietanie_skryta(p)});

    for (size_t i = 0; i < kruhy.size(); ++i) {
        const Kruh& k = kruhy[i];
        // Solid circles around the same centre, within 1.5 mm; the circle itself is left out by
        // its index.
        std::vector<const Kruh*> plne_ok;
        for (size_t j = 0; j < kruhy.size(); ++j)
            if (j != i && kruhy[j].plny && std::hypot(kruhy[j].cx - k.cx, kruhy[j].cy - k.cy) * m <= SUSTREDNE)
                plne_ok.push_back(&kruhy[j]);
        // A hidden circle under a solid one of the same radius adds nothing, as the solid one is
        // judged in its own turn. Other hidden circles count for M alone.
        if (!k.plny) {
            if (std::any_of(plne_ok.begin(), plne_ok.end(), [&](const Kruh* o) { return std::fabs(o->r - k.r) <= POLOHA; }))
                continue;
            if (code != QLatin1String("M")) continue;
        }
        // Both sides of the hole, cx - r and cx + r, must be found in the same band, which guards
        // against a chance match with one unrelated line.
        const bool pri = v_pase(k.cx - k.r, blizka) && v_pase(k.cx + k.r, blizka);
        const bool dal = v_pase(k.cx - k.r, dalsia) && v_pase(k.cx + k.r, dalsia);
        // Edges in both bands mean a hole through both walls, and edges in neither give no depth;
        // the two cases say nothing about the projection.
        if (pri == dal) continue;
        // The circle lies on the face turned to the viewer when it is solid and no clearly larger
        // solid circle surrounds it. For r = 5 a concentric solid circle of 7 exceeds 6, so the
        // smaller one is taken for the far face.
        const bool predna =
            k.plny && std::none_of(plne_ok.begin(), plne_ok.end(), [&](const Kruh* o) { return o->r > VACSI_KRUH * k.r; });
        // In third-angle views the visible face of A borders on B, so a front hole with its edges
        // in the near band gives "A" and in the far band "E". For a hole on the far face the two
        // are swapped.
        znaky.nastav(code + u": diera x≈"_s + py::qfmt_f(k.cx, 1) + QLatin1Char(' ') +
                         (predna ? u"plná"_s : u"skrytá"_s) + u", hrany v páse "_s + (pri ? u"pri"_s : u"ďalej od"_s) +
                         u" susednom pohľade"_s,
                     dal == predna ? E_ : A_);
    }

    // Ovals count when solid and lying along x. Their ends take the place of the hole's sides:
    // centres at 100 and 120 with r = 8 give 92 and 128.
    for (const plochy::Prvok& p : sk[size_t(A)]) {
        const plochy::Prvok::O* o = p.ako<plochy::Prvok::O>();
        if (!o || premietanie_skryta(p) || !(std::fabs(o->cy1 - o->cy2) <= ZVISLA)) continue;
        const double xa = std::min(o->cx1, o->cx2) - o->r;
        const double xb = std::max(o->cx1, o->cx2) + o->r;
        const bool pri = v_pase(xa, blizka) && v_pase(xb, blizka);
        const bool dal = v_pase(xa, dalsia) && v_pase(xb, dalsia);
        if (pri == dal) continue;
        znaky.nastav(code + u": ovál x≈"_s + py::qfmt_f((xa + xb) / 2.0, 1) + u" plný, hrany v páse "_s +
                         (pri ? u"pri"_s : u"ďalej od"_s) + u" susednom pohľade"_s,
                     dal ? E_ : A_);
    }
}

// ---------------------------------------------------------------------------
// View depth

void DokazyPremietania::hlbka(int V1, int V2, int horny, double t) {
    // V1 tells whether an edge is in front or behind, V2 tells at what depth the edge at the same
    // x lies: in its half next to V1 or in the other.
    const plochy::Rozsah& r2 = rozsahy[size_t(V2)];
    const plochy::Rozsah& r1 = rozsahy[size_t(V1)];
    const double stred = (r2.y0 + r2.y1) / 2.0;
    const std::vector<const plochy::Prvok::L*> zv1 = zvisle(sk[size_t(V1)]);
    std::vector<std::pair<const plochy::Prvok::L*, bool>> zv2;
    for (const plochy::Prvok& p : sk[size_t(V2)])
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>(); l && std::fabs(l->x1 - l->x2) < ZVISLA)
            zv2.emplace_back(l, premietanie_skryta(p));
    // Keyed by the address of the line, so the lookup below relies on both passes yielding the
    // same pointers for the unchanged view.
    std::map<const plochy::Prvok::L*, bool> skryte1;
    for (const plochy::Prvok& p : sk[size_t(V1)])
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) skryte1[l] = premietanie_skryta(p);

    // Rounding to 0.01 merges lines drawn at practically one x, so a position is judged once.
    // Positions within 0.5 of the view's ends are dropped, since the part's outline stands there
    // in both views.
    std::set<double> polohy;
    for (const auto& [l, s] : zv2)
        if (r2.x0 + OKRAJ_HLBKY < l->x1 && l->x1 < r2.x1 - OKRAJ_HLBKY) polohy.insert(py::round(l->x1, 2));
    const double tk = t / m;

    for (double x : polohy) {
        std::vector<const plochy::Prvok::L*> g1;
        for (const plochy::Prvok::L* l : zv1)
            if (std::fabs(l->x1 - x) <= POLOHA) g1.push_back(l);
        std::vector<const plochy::Prvok::L*> g2;
        bool g2_skryta = false;
        for (const auto& [l, s] : zv2)
            if (std::fabs(l->x1 - x) <= POLOHA) {
                g2.push_back(l);
                g2_skryta = g2_skryta || s;
            }
        // An edge missing from V1 cannot be compared, and a hidden line in V2 leaves the depth
        // open.
        if (g1.empty() || g2_skryta) continue;
        size_t skrytych = 0;
        for (const plochy::Prvok::L* l : g1) skrytych += skryte1[l] ? 1 : 0;
        // Solid and hidden lines at one x contradict each other, so the position is skipped.
        if (skrytych != 0 && skrytych != g1.size()) continue;
        const bool vzadu = skrytych != 0;
        // Hidden edges are used for M alone, and just when one of them reaches into the space
        // between the walls. With a view from 0 to 100 and a wall of 5, it must rise above 5.05
        // and start below 94.95; an edge inside a single wall is not enough.
        if (vzadu) {
            const bool cez_steny =
                code == QLatin1String("M") && std::any_of(g1.begin(), g1.end(), [&](const plochy::Prvok::L* l) {
                    return std::max(l->y1, l->y2) > r1.y0 + tk + POLOHA && std::min(l->y1, l->y2) < r1.y1 - tk - POLOHA;
                });
            if (!cez_steny) continue;
        }
        // All lines at this x must keep to one half of V2. If they cross the middle, or are spread
        // over both halves, `hore` and `dole` are equal and no sign is written.
        const bool hore = std::all_of(
            g2.begin(), g2.end(), [&](const plochy::Prvok::L* l) { return std::min(l->y1, l->y2) >= stred - ZVISLA; });
        const bool dole = std::all_of(
            g2.begin(), g2.end(), [&](const plochy::Prvok::L* l) { return std::max(l->y1, l->y2) <= stred + ZVISLA; });
        if (hore == dole) continue;
        // The half next to V1 is the upper one when V1 is the upper view.
        const bool pri_v1 = V1 == horny ? hore : dole;
        // A visible edge close to V1 means the viewed side borders on V2, which is third-angle; a
        // visible edge in the far half is first-angle. A hidden edge reverses this.
        znaky.nastav(code + u": hrana x≈"_s + py::qfmt_f(x, 1) + QLatin1Char(' ') + (vzadu ? u"skrytá"_s : u"plná"_s) +
                         u", v susednom pohľade v polovici "_s + (pri_v1 ? u"pri"_s : u"ďalej od"_s) + u" ňom"_s,
                     pri_v1 == vzadu ? E_ : A_);
    }
}

// ---------------------------------------------------------------------------
// Flange ends

void DokazyPremietania::konce(int F, int P, double t, int horny) {
    // F shows both flanges edge on, P looks onto one of them. Where one flange stops and the other
    // runs on, the line in P is solid if the flange that stops is in front, and hidden if it lies
    // behind.
    const plochy::Rozsah& rf = rozsahy[size_t(F)];
    const plochy::Rozsah& rp = rozsahy[size_t(P)];
    const double fy0 = rf.y0, fy1 = rf.y1, py0 = rp.y0, py1 = rp.y1;
    const double tk = t / m;
    const std::vector<const plochy::Prvok::L*> zv = zvisle(sk[size_t(F)]);

    // Whether a vertical line stays inside the upper or lower flange band. It must be at least 0.3
    // of the flange thickness long, so tiny strokes do not pass for a flange end.
    auto v_pase = [&](const plochy::Prvok::L* g, bool hore) {
        const double lo = std::min(g->y1, g->y2), hi = std::max(g->y1, g->y2);
        if (hi - lo < 0.3 * tk) return false;
        if (hore) return lo >= fy1 - tk - POLOHA && hi <= fy1 + POLOHA;
        return lo >= fy0 - POLOHA && hi <= fy0 + tk + POLOHA;
    };

    // 0: "hore" (upper flange), 1: "dole".
    std::set<double> X[2];
    // Ends come from two sources: short verticals inside the flange bands, and further below the
    // outermost points of the lines along F's top and bottom edges.
    for (const plochy::Prvok::L* g : zv) {
        if (v_pase(g, true)) X[0].insert(py::round(g->x1, 3));
        if (v_pase(g, false)) X[1].insert(py::round(g->x1, 3));
    }
    std::vector<std::pair<double, double>> okraj[2];
    for (const plochy::Prvok& p : sk[size_t(F)]) {
        const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
        if (!l || !(std::fabs(l->y1 - l->y2) < ZVISLA)) continue;
        const std::pair<double, double> iv{std::min(l->x1, l->x2), std::max(l->x1, l->x2)};
        if (std::fabs(l->y1 - fy1) < POLOHA) okraj[0].push_back(iv);
        if (std::fabs(l->y1 - fy0) < POLOHA) okraj[1].push_back(iv);
    }
    for (int s = 0; s < 2; ++s) {
        if (okraj[s].empty()) continue;
        // The pieces of one edge line are reduced to their overall span, so gaps inside it yield
        // no ends here.
        double a = okraj[s].front().first, b = okraj[s].front().second;
        for (const auto& [x0, x1] : okraj[s]) a = std::min(a, x0), b = std::max(b, x1);
        X[s].insert(py::round(a, 3));
        X[s].insert(py::round(b, 3));
    }

    std::vector<std::pair<const plochy::Prvok::L*, bool>> zvP;  // (line, solid)
    for (const plochy::Prvok& p : sk[size_t(P)])
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>(); l && std::fabs(l->x1 - l->x2) < ZVISLA)
            zvP.emplace_back(l, !premietanie_skryta(p));

    for (int strana = 0; strana < 2; ++strana) {
        const int druha = 1 - strana;
        for (double x : X[strana]) {
            // Both flanges ending at the same x look alike from either side and prove nothing.
            if (std::any_of(X[druha].begin(), X[druha].end(), [&](double x2) { return std::fabs(x - x2) <= POLOHA; }))
                continue;
            // The other flange's edge line must run past x on both sides, otherwise there is
            // nothing to hide the end or to stand behind it.
            if (std::none_of(okraj[druha].begin(), okraj[druha].end(),
                             [&](const auto& iv) { return iv.first + POLOHA < x && x < iv.second - POLOHA; }))
                continue;
            std::set<bool> typy;
            double dlzka = 0.0;
            for (const auto& [l, plna] : zvP)
                if (std::fabs(l->x1 - x) <= POLOHA) {
                    typy.insert(plna);
                    dlzka += std::fabs(l->y2 - l->y1);
                }
            // No line at x, or a mix of solid and hidden ones, gives no sign.
            if (typy.size() != 1) continue;
            // The pieces at x are added up and must reach about 0.3 of P's height, so an end drawn
            // in several parts still counts.
            if (dlzka < 0.3 * (py1 - py0) - POLOHA) continue;
            const bool plna = *typy.begin();
            // The flange P looks at: the one that ends here when its line is solid, the other when
            // it is hidden.
            const int na = plna ? strana : druha;
            const bool P_pod = P != horny;
            // Seeing the upper flange in a view placed below F, or the lower flange in a view
            // above, is first-angle; the other two combinations are third-angle.
            znaky.nastav(code + u": koniec "_s + (strana == 0 ? u"hornej"_s : u"dolnej"_s) + u" pásnice x≈"_s +
                             py::qfmt_f(x, 1) + u" v susednom pohľade "_s + (na == strana ? u"plný"_s : u"skrytý"_s),
                         (na == 0) == P_pod ? E_ : A_);
        }
    }
}

// ---------------------------------------------------------------------------
// The channel rule

bool DokazyPremietania::kanal(int F, int P, int i, double tf, double tw) {
    const plochy::Rozsah& rf = rozsahy[size_t(F)];
    const plochy::Rozsah& rp = rozsahy[size_t(P)];
    const double Hf = (rf.y1 - rf.y0) * m;
    // The inner faces of the flanges lie between 0.5 and tf + 3 mm from either edge of F. Solid
    // lines there mean that F looks into the open side, hidden ones that it looks at the back of
    // the web.
    std::set<bool> vnut;
    for (const auto& [y, vid] : vodorovne(F, rf.y0, rf.x0, rf.x1)) {
        const double d = std::min(y, Hf - y);
        if (d > 0.5 && d <= tf + 3.0) vnut.insert(vid);
    }
    // Without such lines, or with both kinds, the viewing side is unknown.
    if (vnut.size() != 1) return false;
    const bool otvorena = *vnut.begin();
    const double Hp = (rp.y1 - rp.y0) * m;
    bool dole = false, hore = false;
    for (const auto& [y, vid] : vodorovne(P, rp.y0, rp.x0, rp.x1)) {
        // The web shows in P as a line tw away from one edge; the edge it belongs to tells on
        // which side the web stands.
        dole = dole || std::fabs(y - tw) < 0.6;
        hore = hore || std::fabs(Hp - y - tw) < 0.6;
    }
    if (dole == hore) return false;
    // `i` is the upper view of the pair. When P is that view, its lower edge faces F, so a web at
    // the bottom is next to F; with P below, it is the web at the top.
    const bool stojina_pri = (dole && P == i) || (hore && P != i);
    // In third-angle views the side F looks at lies next to F in P. An open side in front with the
    // web next to F therefore contradicts it and gives "E", as does a back view with the web far
    // away.
    znaky.nastav(u"U: čelný pohľad od "_s + (otvorena ? u"otvorenej strany"_s : u"chrbta"_s) + u", stojina "_s +
                     (stojina_pri ? u"pri"_s : u"ďalej od"_s) + u" čelnom"_s,
                 stojina_pri == otvorena ? E_ : A_);
    return true;
}

// ---------------------------------------------------------------------------
// The decision

Premietanie _premietanie(const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rozsahy,
                         const QString& code, double h, double b, double tw, double tf, double m) {
    Premietanie out;
    const bool ipu = code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("M");
    // Other section codes, a zero scale and a scale that is not finite give an empty result,
    // before any division by `m`.
    if (!ipu || !(m != 0.0) || !std::isfinite(m)) return out;
    DokazyPremietania d{sk, rozsahy, code, m};
    const int n = int(std::min(sk.size(), rozsahy.size()));

    // Pairs hold the upper view first. They need not be direct neighbours: three views of one
    // column give three pairs, the outer two included.
    std::vector<std::pair<int, int>> pary;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && zarovnane(rozsahy[size_t(i)], rozsahy[size_t(j)]) && nad(rozsahy[size_t(i)], rozsahy[size_t(j)]))
                pary.emplace_back(i, j);

    std::optional<int> celny;
    for (const auto& [i, j] : pary) {
        const double Hi = (rozsahy[size_t(i)].y1 - rozsahy[size_t(i)].y0) * m;
        const double Hj = (rozsahy[size_t(j)].y1 - rozsahy[size_t(j)].y0) * m;
        if (code == QLatin1String("M")) {
            const qsizetype pred = d.znaky.size();
            // With M nothing tells the front view from its neighbour, so both directions are tried
            // with tw as the wall. The fourth argument stays the upper view in both.
            for (const auto& [a, bb] : {std::pair{i, j}, std::pair{j, i}}) {
                d.diery(a, bb, tw, i);
                d.konce(bb, a, tw, i);
                d.hlbka(bb, a, i, tw);
            }
            // The first pair that adds a sign settles the front view for M, as its upper view;
            // later pairs still add evidence.
            if (d.znaky.size() > pred && !celny) celny = i;
            continue;
        }
        int F = -1, P = -1;
        // View heights identify the roles: h for the front view, b for the one onto the flange.
        // With h = 200 and b = 100, heights of 200.8 and 99.4 fit. Where h and b are within 1.5 mm
        // this cannot decide.
        if (std::fabs(Hi - h) <= ROLA && std::fabs(Hj - b) <= ROLA && std::fabs(h - b) > ROLA) {
            F = i, P = j;
        } else if (std::fabs(Hj - h) <= ROLA && std::fabs(Hi - b) <= ROLA && std::fabs(h - b) > ROLA) {
            F = j, P = i;
        } else if (code == QLatin1String("I") && std::fabs(h - b) <= ROLA && std::fabs(Hi - h) <= ROLA &&
                   std::fabs(Hj - h) <= ROLA) {
            const bool si = d.je_stojina(i, h, tf), sj = d.je_stojina(j, h, tf);
            const bool pi = d.je_pasnica(i, h, tw), pj = d.je_pasnica(j, h, tw);
            if (si && pj && !pi && !sj) F = i, P = j;
            else if (sj && pi && !pj && !si) F = j, P = i;
        }
        if (F < 0) continue;
        const qsizetype pred = d.znaky.size();
        d.diery(P, F, tf, i);
        d.konce(F, P, tf, i);
        d.hlbka(F, P, i, tf);
        // Here a later pair replaces the front view found by an earlier one, unlike for M.
        if (d.znaky.size() > pred) celny = F;
        if (code == QLatin1String("U") && d.kanal(F, P, i, tf, tw)) celny = F;
    }

    out.znaky = d.znaky.zaznam();
    const std::set<QString>& hodn = d.znaky.hodnoty();
    if (hodn.empty()) return out;
    // One value throughout is the answer; signs for both give "?", and the record is returned with
    // them so that the conflict can be traced.
    out.kod = hodn.size() == 1 ? *hodn.begin() : QStringLiteral("?");
    out.celny = celny;
    return out;
}

// ---------------------------------------------------------------------------
// Third-angle views

std::optional<int> _celny_v_stlpci(const std::vector<plochy::Rozsah>& rozsahy, double h, double m) {
    // The key is compared as a pair: a view with neighbours both above and below beats one with a
    // neighbour on one side, whatever their positions. Among equals the higher index wins, so
    // {true, 1} beats {false, 3}.
    std::optional<std::pair<bool, int>> naj;
    for (int k = 0; k < int(rozsahy.size()); ++k) {
        const plochy::Rozsah& r = rozsahy[size_t(k)];
        if (!(std::fabs((r.y1 - r.y0) * m - h) <= ROLA)) continue;
        bool n = false, p = false;
        for (int j = 0; j < int(rozsahy.size()); ++j) {
            if (j == k || !zarovnane(rozsahy[size_t(j)], r)) continue;
            n = n || nad(rozsahy[size_t(j)], r);
            p = p || pod(rozsahy[size_t(j)], r);
        }
        // A view of the right height that stands alone in its column is no candidate.
        if (!n && !p) continue;
        const std::pair<bool, int> kl{n && p, k};
        if (!naj || kl > *naj) naj = kl;
    }
    if (!naj) return std::nullopt;
    return naj->second;
}

std::pair<std::vector<plochy::Prvky>, std::vector<std::vector<plochy::Kota>>> _na_europske(
    const std::vector<plochy::Prvky>& sk, const std::vector<std::vector<plochy::Kota>>& pk,
    const std::vector<plochy::Rozsah>& rozsahy, int celny) {
    // Works on copies. The extents passed in are not updated, so a caller needing boxes of the
    // moved views has to compute them from the result.
    std::vector<plochy::Prvky> nsk = sk;
    std::vector<std::vector<plochy::Kota>> npk = pk;
    if (celny < 0 || size_t(celny) >= rozsahy.size()) return {nsk, npk};
    const plochy::Rozsah& f = rozsahy[size_t(celny)];
    for (int k = 0; k < int(std::min(sk.size(), rozsahy.size())); ++k) {
        const plochy::Rozsah& r = rozsahy[size_t(k)];
        if (k == celny || std::fabs(r.x0 - f.x0) > ZAROVNANE || std::fabs(r.x1 - f.x1) > ZAROVNANE) continue;
        double dy;
        if (nad(r, f)) {
            // The gap is kept while the view changes sides. With the front view at 0 to 100 and
            // this one at 120 to 170, g = 20 and dy = -190, which puts it at -70 to -20.
            const double g = r.y0 - f.y1;
            dy = f.y0 - g - r.y1;
        } else if (pod(r, f)) {
            // The same mirrored: from -70 to -20 the gap is 20 and dy = 190, which leads back to
            // 120 to 170.
            const double g = f.y0 - r.y1;
            dy = f.y1 + g - r.y0;
        } else {
            continue;
        }
        plochy::Prvky moved;
        moved.reserve(sk[size_t(k)].size());
        for (const plochy::Prvok& p : sk[size_t(k)]) moved.push_back(_posun_y(p, dy));
        nsk[size_t(k)] = std::move(moved);
        // The list of dimensions may be shorter than the list of views; it is padded with empty
        // lists up to this view.
        if (npk.size() <= size_t(k)) npk.resize(size_t(k) + 1);
        std::vector<plochy::Kota> koty = size_t(k) < pk.size() ? pk[size_t(k)] : std::vector<plochy::Kota>{};
        for (plochy::Kota& kt : koty) {
            // Dimensions travel with their view. The dimension line's position is shifted just for
            // horizontal dimensions, where it is a height.
            kt.a.y += dy;
            kt.b.y += dy;
            if (kt.vodorovna) kt.ciara += dy;
        }
        npk[size_t(k)] = std::move(koty);
    }
    return {nsk, npk};
}

// ---------------------------------------------------------------------------
// Faces no view shows

QStringList _neurcene_plochy(const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rozsahy,
                             const QString& code, double h, double b, double tw, double tf, double m) {
    const bool ipu = code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("M");
    if (!ipu || !(m != 0.0) || !std::isfinite(m)) return {};
    // A single hidden line in any view ends the search with an empty list.
    for (const plochy::Prvky& v : sk)
        for (const plochy::Prvok& p : v)
            if (premietanie_skryta(p)) return {};
    const int n = int(std::min(sk.size(), rozsahy.size()));
    std::vector<double> vysky;
    for (int k = 0; k < n; ++k) vysky.push_back((rozsahy[size_t(k)].y1 - rozsahy[size_t(k)].y0) * m);

    // Whether horizontal lines at y_mm above the view's bottom edge cover its whole width, with at
    // most 1 mm left open in total.
    auto cela = [&](int k, double y_mm) {
        const plochy::Rozsah& r = rozsahy[size_t(k)];
        std::vector<std::pair<double, double>> iv;
        for (const plochy::Prvok& p : sk[size_t(k)]) {
            const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
            if (!l || !(std::fabs(l->y1 - l->y2) < ZVISLA)) continue;
            if (!(std::fabs((l->y1 - r.y0) * m - y_mm) < 0.6)) continue;
            iv.emplace_back(std::min(l->x1, l->x2), std::max(l->x1, l->x2));
        }
        std::stable_sort(iv.begin(), iv.end());
        // Overlaps are counted once because `koniec` marks how far the cover reaches. Pieces 0 to
        // 250 and 200 to 399.5 in a view 400 wide add 250 and 149.5, leaving 0.5 open.
        double spolu = 0.0, koniec = r.x0;
        for (const auto& [a, bb] : iv)
            if (bb > koniec) {
                spolu += bb - std::max(a, koniec);
                koniec = bb;
            }
        return (r.x1 - r.x0 - spolu) * m <= 1.0;
    };

    // Views are tried from the top of the sheet down, and the first one that fits is taken; equal
    // tops keep their input order.
    std::vector<int> poradie(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) poradie[size_t(k)] = k;
    std::stable_sort(poradie.begin(), poradie.end(),
                     [&](int a, int c) { return rozsahy[size_t(a)].y1 > rozsahy[size_t(c)].y1; });

    std::optional<int> F;
    std::vector<int> pasnice;
    for (int f : poradie) {
        if (std::fabs(vysky[size_t(f)] - h) > ROLA) continue;
        const plochy::Rozsah& rf = rozsahy[size_t(f)];
        std::vector<int> podF, nadF;
        for (int k = 0; k < n; ++k) {
            if (k == f || !zarovnane(rozsahy[size_t(k)], rf)) continue;
            if (pod(rozsahy[size_t(k)], rf)) podF.push_back(k);
            if (nad(rozsahy[size_t(k)], rf)) nadF.push_back(k);
        }
        // For M the first view of height h decides at once. A full-length line one wall thickness
        // from either edge yields an empty list; otherwise "h" is reported, with "o" if nothing
        // stands below and "u" if nothing stands above.
        if (code == QLatin1String("M")) {
            if (cela(f, tf) || cela(f, vysky[size_t(f)] - tf)) return {};
            QStringList out;
            if (podF.empty()) out << QStringLiteral("o");
            if (nadF.empty()) out << QStringLiteral("u");
            out << QStringLiteral("h");
            return out;
        }
        pasnice.clear();
        for (const std::vector<int>* zoz : {&podF, &nadF})
            for (int k : *zoz)
                if (std::fabs(vysky[size_t(k)] - b) <= ROLA) pasnice.push_back(k);
        if (!pasnice.empty()) {
            F = f;
            break;
        }
    }
    if (!F) return {};
    for (int k : pasnice) {
        const double H = vysky[size_t(k)];
        const bool stojina = code == QLatin1String("I") ? (cela(k, (H - tw) / 2.0) && cela(k, (H + tw) / 2.0))
                                                        : (cela(k, tw) || cela(k, H - tw));
        if (stojina) return {};
    }
    // Each view in `pasnice` stands above or below F, so at least one flag becomes true and at
    // most one letter is returned here.
    bool o = false, u = false;
    for (int k : pasnice) {
        o = o || pod(rozsahy[size_t(k)], rozsahy[size_t(*F)]);
        u = u || nad(rozsahy[size_t(k)], rozsahy[size_t(*F)]);
    }
    QStringList out;
    if (!o) out << QStringLiteral("o");
    if (!u) out << QStringLiteral("u");
    return out;
}

}  // namespace flat::kresba
