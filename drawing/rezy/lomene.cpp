// Stepped part ends: the flange band crossing, the shortened flange with its
// web strip and the outline builder with its section-specific stages.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/rezy/lomene.hpp"
#include "drawing/rezy/lomene_detail.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/rezy/rezy_detail.hpp"
#include "drawing/rezy/zarezy_detail.hpp"

namespace drawing::rezy {

using drawing::diery::bod;
using drawing::diery::Vysledok;

namespace {


}  // namespace

QString lomene_texty::stojina_a_sikma_pasnica(double x_stojiny, double x_pasnice) {
    return QStringLiteral("lomený koniec stojiny (") + base::py::qfmt_f(x_stojiny, 1) +
           QStringLiteral(") a šikmý rez pásnice (") + base::py::qfmt_f(x_pasnice, 1) + QStringLiteral(") nesedia ") +
           RUCNE;
}

QString lomene_texty::skrateny_koniec_mimo_obrysu(const QString& pasnica) {
    return QStringLiteral("pásnica ") + pasnica + QStringLiteral(": skrátený koniec sa nedá vložiť do obrysu ") + RUCNE;
}

// Looks for one straight edge that crosses the whole band from ya to yb. A corner inside the band
// or an arc over it gives nothing, since the end is then not a plain slant.
std::optional<double> _sikmo_cez_pas(const Obrys& body, double ya, double yb, bool zaciatok) {
    for (const Bod& q : body)
        if (ya + 0.05 < q.y && q.y < yb - 0.05) return std::nullopt;
    for (size_t k = 0; k + 1 < body.size(); ++k) {
        const Bod& a = body[k];
        const Bod& c = body[k + 1];
        const double lo = std::min(a.y, c.y), hi = std::max(a.y, c.y);
        // The minimum height difference also protects the division in the lambda below.
        if (!(lo <= ya + 0.05 && hi >= yb - 0.05 && hi - lo > 1e-6)) continue;
        if (std::abs(polomer(a)) > 1e-9) return std::nullopt;
        const auto x = [&](double y) { return a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y); };
        const double xa = x(ya), xb = x(yb);
        // The x that leaves the most material: for an edge from (0, 0) to (20, 20) and the band 0
        // … 10, the start gets 0 and the far end 10.
        return zaciatok ? std::min(xa, xb) : std::max(xa, xb);
    }
    return std::nullopt;
}

// Rebuilds a flange whose ends are cut back while a strip at the web runs on. pts must hold the
// four corners in the order start bottom, far bottom, far top, start top; an empty entry in
// konce_fl leaves that end alone.
Obrys _pasnica_s_pasom(const Obrys& pts, const std::array<std::optional<double>, 2>& konce_fl,
                       const std::optional<Obrys>& obr_v, const QString& code, const QString& fl, double h, double b,
                       double tw, double tf) {
    const double x00 = pts[0].x, x10 = pts[1].x, x1b = pts[2].x, x0b = pts[3].x;
    const bool u = code == "U";
    const double w1 = u ? 0.0 : (b - tw) / 2, w2 = u ? tw : (b + tw) / 2;
    const auto& [xa, xb] = konce_fl;
    // s0 and s1 are the ends of the strip; they begin at the outermost corners and the web outline
    // can only shorten it.
    double s0 = std::min(x00, x0b), s1 = std::max(x10, x1b);
    if (obr_v && !obr_v->empty()) {
        // Height band of the flange in the web view: with h = 200 and tf = 10, "o" is 190 … 200
        // and the other flange 0 … 10.
        const double lo = fl == "o" ? h - tf : 0.0, hi = fl == "o" ? h : tf;
        std::vector<double> xs;
        for (const Bod& p : *obr_v)
            if (lo - 0.6 <= p.y && p.y <= hi + 0.6) xs.push_back(p.x);
        const size_t n = obr_v->size();
        for (size_t i = 0; i < n; ++i) {
            const Bod& a = (*obr_v)[i];
            const Bod& c = (*obr_v)[(i + 1) % n];
            if (!(std::abs(a.y - c.y) > 1e-9)) continue;
            // Crossings with both band limits are added because a long web edge may pass through
            // the band without a corner in it.
            for (double y_ : {lo, hi})
                if (std::min(a.y, c.y) <= y_ && y_ <= std::max(a.y, c.y))
                    xs.push_back(a.x + (c.x - a.x) * (y_ - a.y) / (c.y - a.y));
        }
        if (!xs.empty()) {
            s0 = std::max(s0, *std::min_element(xs.begin(), xs.end()));
            s1 = std::min(s1, *std::max_element(xs.begin(), xs.end()));
        }
    }
    // A strip reaching no more than 0.5 past the cut is set equal to it, so no sliver of a step
    // remains; the points that then coincide are removed at the end.
    if (xa && s0 >= *xa - 0.5) s0 = *xa;
    if (xb && s1 <= *xb + 0.5) s1 = *xb;
    Obrys o;
    const auto p = [&](double x, double y) { o.push_back(bod(x, y)); };
    // For "U" the strip lies along y = 0, so the outline starts at the strip's end; otherwise it
    // starts at the cut and the strip appears halfway up.
    if (!xa) p(x00, 0.0);
    else p(u ? s0 : *xa, 0.0);
    if (!xb) {
        p(x10, 0.0), p(x1b, b);
    } else if (u) {
        p(s1, 0.0), p(s1, w2), p(*xb, w2), p(*xb, b);
    } else {
        // With b = 100, tw = 10, a cut at 480 and the strip ending at 500 this gives (480, 0),
        // (480, 45), (500, 45), (500, 55), (480, 55), (480, 100).
        p(*xb, 0.0), p(*xb, w1), p(s1, w1), p(s1, w2), p(*xb, w2), p(*xb, b);
    }
    if (xa && u) {
        p(*xa, b), p(*xa, w2), p(s0, w2);
    } else if (xa) {
        p(*xa, b), p(*xa, w2), p(s0, w2), p(s0, w1), p(*xa, w1);
    } else {
        p(x0b, b);
    }
    Obrys out;
    for (const Bod& q : _bez_zdvojenych(o)) out.push_back(bod(q.x, q.y, 0.0));
    return out;
}

// ---------------------------------------------------------------------------
// The outline builder

namespace {

namespace T = lomene_texty;

// A stage that cannot decide a shape: its sentence, written by the builder.
struct Vzdat {
    // Thrown from any stage of Stavba and caught in _lomene_ak, which adds the sentence to
    // kontrola.
    QString veta;
};

using KlucKlipu = std::pair<int, QString>;

// A line that is present but empty counts as no stepped end.
bool ma_body(const std::optional<Obrys>& o) { return o && !o->empty(); }
bool ma_konce(const Lomene& l, const QString& f) {
    const auto it = l.find(f);
    return it != l.end() && (ma_body(it->second[0]) || ma_body(it->second[1]));
}

double min_x(const Obrys& o) {
    // An empty outline returns infinity, which passes no range test as a lower limit.
    double v = INFINITY;
    for (const Bod& p : o) v = std::min(v, p.x);
    return v;
}
double max_x(const Obrys& o) {
    double v = -INFINITY;
    for (const Bod& p : o) v = std::max(v, p.x);
    return v;
}

// Least and greatest y of a closed outline with arc bulges.
std::pair<double, double> rozsah_y(const Obrys& o) {
    const std::array<double, 4> r = _rozsah(o);
    return {r[2], r[3]};
}

// The x where the closed outline's edges cross height y strictly inside
// their y range (arcs as chords).
std::vector<double> prechody(const Obrys& o, double y) {
    std::vector<double> xs;
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
        const Bod& a = o[i];
        const Bod& c = o[(i + 1) % n];
        // The strict comparison skips horizontal edges, so the division is defined, and a corner
        // exactly at y counts for neither of its edges. The result follows the edge order and is
        // not sorted by x.
        if (std::min(a.y, c.y) < y && y < std::max(a.y, c.y)) xs.push_back(a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y));
    }
    return xs;
}

// Corners of a four-corner saw-model outline that an end moves: 0 and 3 at
// the start, 1 and 2 at the far end.
std::array<size_t, 2> rohy(int i) { return i == 0 ? std::array<size_t, 2>{0, 3} : std::array<size_t, 2>{1, 2}; }

// Builds the outlines of all faces in obr, stage by stage, and writes them to r in the last one.
// It keeps references, so the arguments must outlive it, and it may rewrite the "v" entry of
// lomene. A stage that cannot go on throws Vzdat.
class Stavba {
public:
    Stavba(Vysledok& r, Lomene& lomene, const Rez& zac, const Rez& kon, const Obrysy& kontury, const Skrat& skrat,
           const Obrysy& kontury_sur)
        : r(r), lomene(lomene), zac(zac), kon(kon), kontury(kontury), skrat(skrat), kontury_sur(kontury_sur),
          code(r.kod), h(r.h), b(r.b), tw(r.tw), tf(r.tf) {}

    // The order of the stages matters. Drawn contours replace computed outlines before the heel
    // and flange corrections, which measure on the replaced shapes, and the write-out must come
    // last because it shifts and rounds everything.
    void bez() {
        sikme_konce();
        klip.clear();
        // Has to run before plochy_s_koncami: it rewrites the web's end lines and fills klip, and
        // both are read there.
        if ((code == "I" || code == "U") && ma_konce(lomene, QStringLiteral("p"))) pasnice_z_pohladu();
        // For "B" no outline is computed from the saw planes; obr is filled from the stepped ends
        // and the contours alone.
        if (code != "B") obr = obrysy(code, h, b, tw, zac, kon, tf > 0 ? std::optional<double>(tf) : std::nullopt, false);
        // The extent of a face across the part. plochy_s_koncami skips a face that has no entry
        // here.
        sirka = {{QStringLiteral("v"), h}, {QStringLiteral("u"), b}, {QStringLiteral("p"), b}};
        plochy_s_koncami();
        for (const auto& [f, o] : kontury) obr.insert_or_assign(f, o);
        if (code == "L") pata();
        skratene_pasnice();
        if (code == "L") priemet();
        // The walls a saw plane cuts through their thickness carry its bevel
        // on the end edge, whatever else the end's outline holds.
        if (tf > 0) ukosy_sten(obr, code, h, b, tw, tf, zac, kon);
        zapis();
    }

private:
    const Rez& rez(int i) const { return i == 0 ? zac : kon; }
    // The web's range across the width: 0 … tw for "U", otherwise centred, so b = 100 and tw = 8
    // give 46 … 54.
    std::pair<double, double> y_st() const { return code == "U" ? std::pair{0.0, tw} : std::pair{(b - tw) / 2, (b + tw) / 2}; }

    // A stepped end next to an oblique saw cut: only a web end of an I or U
    // section whose cut is square across the web.
    void sikme_konce() {
        for (int i = 0; i < 2; ++i) {
            std::vector<QString> plochy;
            for (const auto& [f, pair] : lomene)
                if (ma_body(pair[i])) plochy.push_back(f);
            if (plochy.empty() || rez(i).rovny()) continue;
            // With kz near 0 the cut's x does not change with height, so a stepped web line can be
            // combined with it. A stepped line on any face besides "v" at such an end stops the
            // build.
            if ((code == "I" || code == "U" || code == "T") && std::abs(rez(i).kz) < 1e-06 &&
                plochy == std::vector<QString>{"v"})
                pas_sikmo[i] = true;
            else
                throw Vzdat{T::SO_SIKMYM_REZOM};
        }
    }

    // The flange view's stepped end rebuilds the web's end at that part end;
    // a web cut-out passing a flange further in ends that flange there.
    void pasnice_z_pohladu() {
        const auto [ys0, ys1] = y_st();
        // Without a root radius the flange thickness stands in: h = 200, tf = 10 and r = 12 give
        // web heights 22 … 178, and r = 0 gives 20 … 180.
        const double rr_ = r.r != 0.0 ? r.r : tf;
        const double lo = tf + rr_, hi = h - tf - rr_;
        std::array<std::optional<Obrys>, 2> lv{};
        if (const auto it = lomene.find(QStringLiteral("v")); it != lomene.end()) lv = it->second;
        const auto& lp = lomene.at(QStringLiteral("p"));
        for (int i = 0; i < 2; ++i) {
            if (!ma_body(lp[i])) continue;
            const Obrys& bp = *lp[i];
            std::vector<double> xs_w;
            // The samples sit 0.05 inside the web because _x_na_vyske finds nothing exactly at a
            // corner's height. The corners within the web are added below, so an extreme between
            // samples is not missed.
            for (double y : {ys0 + 0.05, (ys0 + ys1) / 2, ys1 - 0.05}) {
                const auto x = _x_na_vyske(bp, y);
                if (!x) throw Vzdat{T::PASNICA_PRI_STOJINE};
                xs_w.push_back(*x);
            }
            for (const Bod& q : bp)
                if (ys0 + 0.05 < q.y && q.y < ys1 - 0.05) xs_w.push_back(q.x);
            // The outermost x wins, so the web keeps the most material found across its thickness.
            const double x_w = i == 0 ? *std::min_element(xs_w.begin(), xs_w.end())
                                      : *std::max_element(xs_w.begin(), xs_w.end());
            const bool s_bv = ma_body(lv[i]);
            double x_lo, x_hi;
            Obrys stred;
            if (s_bv) {
                // The web's own line supplies the shape between the flange roots; without one, the
                // saw plane's x at mid-height is used for the whole web.
                const auto a = _x_na_vyske(*lv[i], lo), c = _x_na_vyske(*lv[i], hi);
                if (!a || !c) throw Vzdat{T::STOJINA_NEURCENA};
                x_lo = *a, x_hi = *c;
                for (const Bod& q : *lv[i])
                    if (lo < q.y && q.y < hi) stred.push_back(q);
            } else {
                x_lo = x_hi = rez(i).x(h / 2, (ys0 + ys1) / 2);
            }
            std::array<double, 2> x_pas{};  // bottom "u", top "o"
            const std::array<std::pair<const char*, double>, 2> pasy{{{"u", tf / 2}, {"o", h - tf / 2}}};
            for (size_t k = 0; k < 2; ++k) {
                x_pas[k] = x_w;
                const auto x_b = s_bv ? _x_na_vyske(*lv[i], pasy[k].second) : std::nullopt;
                // At the start, x_w = 0 and a web line at 30 in the bottom band end the web's band
                // at 30 and record {0, "u"} in klip. pasnice_z_p later clips the flange itself to
                // that x.
                if (x_b && (i == 0 ? *x_b > x_w + 0.6 : *x_b < x_w - 0.6)) {
                    x_pas[k] = *x_b;
                    klip.insert_or_assign({i, QString::fromLatin1(pasy[k].first)}, *x_b);
                }
            }
            // The new end line from bottom to top: bottom flange band, step to the web, the web's
            // own points, step back, top flange band.
            Obrys nova{bod(x_pas[0], 0.0, 0.0), bod(x_pas[0], tf, 0.0), bod(x_lo, tf, 0.0)};
            nova.insert(nova.end(), stred.begin(), stred.end());
            nova.insert(nova.end(), {bod(x_hi, h - tf, 0.0), bod(x_pas[1], h - tf, 0.0), bod(x_pas[1], h, 0.0)});
            Obrys cist;
            for (const Bod& q : nova) {
                if (!cist.empty() && std::abs(cist.back().x - q.x) < 0.05 && std::abs(cist.back().y - q.y) < 0.05)
                    continue;
                // The middle point of a vertical run is replaced by the next one, unless an arc
                // starts at it, which would be lost.
                if (cist.size() >= 2 && std::abs(cist.back().x - q.x) < 0.05 &&
                    std::abs(cist[cist.size() - 2].x - q.x) < 0.05 && std::abs(polomer(cist.back())) < 1e-09)
                    cist.back() = q;
                else
                    cist.push_back(q);
            }
            lv[i] = cist;
        }
        // From here on the web counts as having a stepped end, even if no web view gave one.
        lomene.insert_or_assign(QStringLiteral("v"), lv);
    }

    // The default end line of face f at end i (bottom to top).
    Obrys predvolena(const QString& f, int i, double W) const {
        // For face "v" the cut is judged over the thickness of the wall the face stands for; for
        // other faces it is read at z = 0.
        const Rez& rz = rez(i);
        if (f == "v") {
            std::vector<double> ys;
            if (code == "I" || code == "T") ys = {(b - tw) / 2, (b + tw) / 2};
            else if (code == "U") ys = {0.0, tw};
            else if (code == "M") ys = {b - tw, b};
            else ys = {hlbka_v(code, b, tw)};
            // Takes the outermost x over the thickness: with ky = 0.5 and a web at 45 … 55, the
            // start gets a + 22.5 and the far end a + 27.5 at z = 0.
            const auto krajne = [&](double z) {
                double v = rz.x(z, ys[0]);
                for (double y : ys) v = i == 0 ? std::min(v, rz.x(z, y)) : std::max(v, rz.x(z, y));
                return v;
            };
            return {bod(krajne(0), 0.0, 0.0), bod(krajne(W), W, 0.0)};
        }
        return {bod(rz.x(0, 0), 0.0, 0.0), bod(rz.x(0, W), W, 0.0)};
    }

    void plochy_s_koncami() {
        // Works on a copy with "p" moved to the end. The web's stage moves flange corners, and the
        // flange view's outline must replace the result afterwards, not be altered by it.
        std::vector<std::pair<QString, std::array<std::optional<Obrys>, 2>>> poradie(lomene.begin(), lomene.end());
        std::stable_sort(poradie.begin(), poradie.end(),
                         [](const auto& a, const auto& c) { return (a.first == "p") < (c.first == "p"); });
        for (const auto& [f, konce] : poradie) {
            const auto w = sirka.find(f);
            if (w == sirka.end()) continue;  // a face no view of these sections gives a stepped end
            const double W = w->second;
            // An end without a stepped line gets the saw plane's line, so polygon is given two
            // chains.
            const Obrys lava = ma_body(konce[0]) ? *konce[0] : predvolena(f, 0, W);
            const Obrys prava = ma_body(konce[1]) ? *konce[1] : predvolena(f, 1, W);
            obr.insert_or_assign(f, polygon(lava, prava));
            if (f == "p" && (code == "I" || code == "U" || code == "T")) pasnice_z_p();
            if (code == "M" && f == "v") steny(konce);
            else if (((code == "I" || code == "U" || code == "T") && f == "v") || code == "L")
                pasy(f, konce);
        }
    }

    // The flange view's outline serves both flanges (a tee's one), clipped
    // where a web cut-out ends a flange further in.
    void pasnice_z_p() {
        // Taken by value, because the entry "p" is erased while its outline is still needed for
        // both flanges.
        const Obrys p = obr.at(QStringLiteral("p"));
        obr.insert_or_assign(QStringLiteral("o"), p);
        if (code != "T") obr.insert_or_assign(QStringLiteral("u"), p);
        obr.erase(QStringLiteral("p"));
        for (const auto& [k, x] : klip) {
            if (!obr.contains(k.second)) continue;
            // A clip at the start keeps what lies beyond x, one at the far end what lies before
            // it. If fewer than three points are left, the flange keeps its unclipped outline.
            const auto o = _orez_x(obr.at(k.second), k.first == 0 ? x : -1e9, k.first == 0 ? 1e9 : x);
            if (o && o->size() >= 3) obr.insert_or_assign(k.second, *o);
        }
    }

    // A rectangular hollow section's bottom and top walls follow the front
    // wall's stepped end through their thickness (the most material).
    void steny(const std::array<std::optional<Obrys>, 2>& konce) {
        // The wall "h" takes over the outline of "v" whole, including arcs.
        obr.insert_or_assign(QStringLiteral("h"), obr.at(QStringLiteral("v")));
        for (int i = 0; i < 2; ++i) {
            if (!ma_body(konce[i])) continue;
            const Obrys& body = *konce[i];
            for (const auto& [fl, ya, yb] : {std::tuple{"u", 0.0, tw}, std::tuple{"o", h - tw, h}}) {
                const QString f = QString::fromLatin1(fl);
                if (!obr.contains(f)) continue;
                std::vector<double> ys;
                // x jumps at a step, and at a corner's own height _x_na_vyske gives nothing.
                // Heights 0.01 below and above each corner are therefore added to the five
                // samples.
                for (double t : {0.02, 0.25, 0.5, 0.75, 0.98}) ys.push_back(ya + t * (yb - ya));
                for (const Bod& q : body)
                    for (double d : {-0.01, 0.01})
                        if (ya < q.y + d && q.y + d < yb) ys.push_back(q.y + d);
                std::vector<double> xs;
                for (double y : ys) {
                    const auto x = _x_na_vyske(body, y);
                    if (!x) throw Vzdat{T::STENA_JAKLA};
                    xs.push_back(*x);
                }
                const double xk = i == 0 ? *std::min_element(xs.begin(), xs.end()) : *std::max_element(xs.begin(), xs.end());
                Obrys pts = obr.at(f);
                if (pts.size() < 4) throw Vzdat{T::STENA_JAKLA};
                // Moves both corners of that end to one x, so the wall ends square; this relies on
                // the corner order described at rohy.
                for (size_t k : rohy(i)) pts[k].x = xk;
                obr.insert_or_assign(f, pts);
            }
        }
    }

    // Flanges of an I or U web, or the other leg of an angle, end where the
    // stepped end passes through their thickness band.
    void pasy(const QString& f, const std::array<std::optional<Obrys>, 2>& konce) {
        std::vector<std::tuple<QString, double, double>> pasy_;
        // For an angle the band 0 … tf of the drawn leg is the other leg seen edge on, so a step
        // in "v" shortens "u" and the reverse.
        if (code == "L") pasy_.emplace_back(f == "v" ? QStringLiteral("u") : QStringLiteral("v"), 0.0, tf);
        else if (code == "T")
            pasy_ = {{QStringLiteral("o"), h - tf, h}};
        else pasy_ = {{QStringLiteral("u"), 0.0, tf}, {QStringLiteral("o"), h - tf, h}};
        for (int i = 0; i < 2; ++i) {
            if (!ma_body(konce[i])) continue;
            const Obrys& body = *konce[i];
            for (const auto& [fl, ya, yb] : pasy_) {
                // An angle leg with a stepped end of its own keeps it and is not shortened from
                // the other view.
                if (!obr.contains(fl) || (code == "L" && ma_konce(lomene, fl))) continue;
                std::vector<std::optional<double>> vz;
                // Three heights through the flange must agree within 0.5 for a straight end:
                // 100.0, 100.2 and 100.4 pass and give 100.2, the middle sample.
                for (double t : {0.05, 0.5, 0.95}) vz.push_back(_x_na_vyske(body, ya + t * (yb - ya)));
                std::array<double, 3> xs{};
                bool rovno = std::all_of(vz.begin(), vz.end(), [](const auto& v) { return v.has_value(); });
                if (rovno) {
                    xs = {*vz[0], *vz[1], *vz[2]};
                    rovno = *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()) <= 0.5;
                }
                if (!rovno) {
                    // A single slanting edge through the band is still accepted, with its
                    // outermost x. At an oblique saw cut this way out is closed and the build
                    // stops.
                    const auto xk = pas_sikmo[i] ? std::nullopt : _sikmo_cez_pas(body, ya, yb, i == 0);
                    if (!xk) throw Vzdat{T::VYREZ_CIASTOCNE};
                    xs = {*xk, *xk, *xk};
                }
                if (pas_sikmo[i]) {
                    const auto [ys0, ys1] = y_st();
                    std::vector<double> v;
                    for (double z : {ya, yb})
                        for (double y : {ys0, ys1}) v.push_back(rez(i).x(z, y));
                    // The saw plane's outermost x over the flange's thickness and the web's, from
                    // the four combinations of z and y.
                    const double x_st = i == 0 ? *std::min_element(v.begin(), v.end()) : *std::max_element(v.begin(), v.end());
                    // The plane may cut deeper than the drawn line but not leave over 0.6 more
                    // material: at the start, a drawn 50 with the plane at 49 stops the build.
                    if (i == 0 ? x_st < xs[1] - 0.6 : x_st > xs[1] + 0.6)
                        throw Vzdat{T::stojina_a_sikma_pasnica(xs[1], x_st)};
                    const double x_r = base::py::round(x_st, 2);
                    Obrys v_ = obr.at(QStringLiteral("v"));
                    // Only the web's outline is moved here, so the flange keeps its oblique end.
                    // Band points near the drawn x, and points already within 0.06 of the plane's
                    // x, are put on the same value to form one vertical edge.
                    for (Bod& q : v_)
                        if ((ya - 0.6 <= q.y && q.y <= yb + 0.6 && std::abs(q.x - xs[1]) < 0.6) ||
                            std::abs(q.x - x_r) <= 0.06)
                            q.x = x_r;
                    obr.insert_or_assign(QStringLiteral("v"), _bez_zdvojenych(v_));
                } else {
                    Obrys pts = obr.at(fl);
                    if (pts.size() < 4) throw Vzdat{T::VYREZ_CIASTOCNE};
                    for (size_t k : rohy(i)) pts[k] = bod(xs[1], pts[k].y);
                    obr.insert_or_assign(fl, pts);
                }
            }
        }
    }

    // An angle's other leg cannot reach beyond the heel of a drawn leg. An
    // end where the drawn leg's outline crosses the heel band on the saw
    // plane (a mitre through the leg) is the plane's: the other leg's end
    // there is the plane's too, its outline from the cut with its bevel.
    void pata() {
        for (const auto& par : kontury) {
            const auto& f = par.first;
            const auto& kontura = par.second;
            if (f != "u" && f != "v") continue;
            const QString ine = f == "v" ? QStringLiteral("u") : QStringLiteral("v");
            // The other leg is corrected only while it is still the plain four-corner outline from
            // the saw planes; a contour or stepped end of its own takes priority.
            if (kontury.contains(ine) || ma_konce(lomene, ine) || !obr.contains(ine) || obr.at(ine).size() != 4) continue;
            const auto sur = kontury_sur.find(f);
            // Measures on the outline from kontury_sur when there is a non-empty one for this leg,
            // otherwise on the contour itself.
            const Obrys& body = sur != kontury_sur.end() && !sur->second.empty() ? sur->second : kontura;
            std::optional<double> xa, xb;
            // An oblique end starts as lying on the plane and loses that at the first sampled
            // height that does not fit. A square end starts as false and follows the drawn leg.
            std::array<bool, 2> na_reze{!rez(0).rovny(), !rez(1).rovny()};
            for (double t : {0.05, 0.5, 0.95}) {
                std::vector<double> xs = prechody(body, t * tf);
                std::sort(xs.begin(), xs.end());
                // More than one pair of crossings means the drawn leg is interrupted in the heel
                // band, so its start and end there are not clear.
                if (xs.size() / 2 != 1) throw Vzdat{T::PATA_PRERUSENA};
                xa = xa ? std::min(*xa, xs[0]) : xs[0];
                xb = xb ? std::max(*xb, xs[1]) : xs[1];
                // Leg v's own coordinates: its height z, its depth 0 … tf
                // (leg u's: its width y, its height z 0 … tf).
                for (int i = 0; i < 2; ++i) {
                    const double x = i == 0 ? xs[0] : xs[1];
                    // The plane is compared at both faces of the leg, depth 0 and tf, since the
                    // drawn edge may belong to either one.
                    const auto na_rovine = [&](double c) {
                        return std::abs(x - (f == "v" ? rez(i).x(t * tf, c) : rez(i).x(c, t * tf))) <= 0.15;
                    };
                    if (!na_rovine(0.0) && !na_rovine(tf)) na_reze[static_cast<std::size_t>(i)] = false;
                }
            }
            Obrys pts = obr.at(ine);
            // The leg is only ever shortened, and by more than 0.5: with the drawn leg starting at
            // 20 and this one at 0, corners 0 and 3 move to 20.
            if (*xa > min_x(pts) + 0.5 && !na_reze[0]) pts[0].x = pts[3].x = *xa;
            if (*xb < max_x(pts) - 0.5 && !na_reze[1]) pts[1].x = pts[2].x = *xb;
            obr.insert_or_assign(ine, pts);
        }
    }

    // Flanges drawn shorter than the saw planes allow.
    void skratene_pasnice() {
        for (const auto& [fl, konce_fl] : skrat) {
            if (!obr.contains(fl)) continue;
            Obrys pts = obr.at(fl);
            if ((code == "I" || code == "U") && pts.size() == 4) {
                const double lo = min_x(pts), hi = max_x(pts);
                const auto& [xa_, xb_] = konce_fl;
                // The cut must lie on the flange, with 0.5 allowed beyond its own end but not at
                // the opposite one. On a flange 0 … 500 a start cut at 120 passes and one at 499.8
                // does not; the flange then stays whole with a warning.
                const bool ok = (!xa_ || (lo - 0.5 <= *xa_ && *xa_ < hi - 0.5)) &&
                                (!xb_ || (lo + 0.5 < *xb_ && *xb_ <= hi + 0.5));
                if (!ok) {
                    QStringList dane;
                    for (const auto& x : konce_fl)
                        if (x) dane << base::py::qfmt_g(*x);
                    r.varovania << QStringLiteral("pásnica ") + fl + QStringLiteral(": koniec z čiary v jej páse (x=") +
                                       dane.join(QStringLiteral(", ")) + QStringLiteral(") leží mimo pásnice z pohľadu (") +
                                       base::py::qfmt_g(lo) + QStringLiteral("–") + base::py::qfmt_g(hi) +
                                       QStringLiteral(") — ponechaná celá pásnica z pohľadu, overiť tvar pásnice");
                    continue;
                }
                // The web outline as it stands now limits the strip, so changes to "v" have to be
                // finished before this stage.
                const auto v = obr.find(QStringLiteral("v"));
                obr.insert_or_assign(fl, _pasnica_s_pasom(pts, konce_fl,
                                                          v != obr.end() ? std::optional<Obrys>(v->second) : std::nullopt,
                                                          code, fl, h, b, tw, tf));
                continue;
            }
            // Any other outline: move the points on the flange's two edges
            // that are extreme at the cut end; without them the cut cannot
            // be placed.
            for (int i = 0; i < 2; ++i) {
                if (!konce_fl[i]) continue;
                // On each long edge, y = 0 and y = b, the point furthest towards the cut end moves
                // to the cut; the other points stay.
                for (double y_okraj : {0.0, b}) {
                    std::optional<size_t> k;
                    for (size_t j = 0; j < pts.size(); ++j) {
                        if (!(std::abs(pts[j].y - y_okraj) < 1e-6)) continue;
                        if (!k || (i == 0 ? pts[j].x < pts[*k].x : pts[j].x > pts[*k].x)) k = j;
                    }
                    if (!k) throw Vzdat{T::skrateny_koniec_mimo_obrysu(fl)};
                    pts[*k].x = *konce_fl[i];
                }
            }
            obr.insert_or_assign(fl, pts);
        }
    }

    // An angle leg drawn with the other leg's projection in its heel band.
    void priemet() {
        const bool aj_kontury = r.zdroj == "Tekla" || r.zdroj == QStringLiteral("plochý výkres");
        for (const QString& f : {QStringLiteral("v"), QStringLiteral("u")}) {
            // A stepped end always qualifies a leg for trimming, a drawn contour only for the two
            // sources tested above.
            if (!(lomene.contains(f) || (aj_kontury && kontury.contains(f))) || !obr.contains(f)) continue;
            const auto ine = obr.find(f == "v" ? QStringLiteral("u") : QStringLiteral("v"));
            const std::vector<double> xs_i = ine != obr.end() ? prechody(ine->second, tf / 2) : std::vector<double>{};
            std::vector<double> xs_f;
            for (const Bod& p : obr.at(f))
                if (p.y <= tf + 0.3) xs_f.push_back(p.x);
            // If the heel points stay within the other leg's span, allowing 0.3, nothing sticks
            // out and the leg is left alone. "v" goes first, so "u" is compared with a leg that
            // may already be trimmed.
            if (!xs_i.empty() && !xs_f.empty() &&
                *std::min_element(xs_i.begin(), xs_i.end()) - 0.3 <= *std::min_element(xs_f.begin(), xs_f.end()) &&
                *std::max_element(xs_f.begin(), xs_f.end()) <= *std::max_element(xs_i.begin(), xs_i.end()) + 0.3)
                continue;
            obr.insert_or_assign(f, _bez_priemetu_ramena(obr.at(f), tf));
        }
    }

    void zapis() {
        // One common shift is used for all faces: the smallest x of the whole part becomes 0 and
        // the faces stay aligned with each other.
        std::optional<double> x_min;
        for (const auto& [f, o] : obr)
            if (!o.empty()) x_min = x_min ? std::min(*x_min, _rozsah_x(o).first) : _rozsah_x(o).first;
        if (!x_min) throw Vzdat{T::ZIADNY_OBRYS};
        using base::py::round;
        Obrysy out;
        for (const auto& [f, o] : obr) {
            Obrys n;
            n.reserve(o.size());
            for (const Bod& q : o) {
                Bod p = bod(round(q.x - *x_min, 2), round(q.y, 2), round(polomer(q), 2));
                p.uk = q.uk;
                n.push_back(p);
            }
            out.insert_or_assign(f, std::move(n));
        }
        // The check above guarantees a non-empty outline, so L has a value when it is read below.
        std::optional<double> L;
        for (const auto& [f, o] : out)
            if (!o.empty()) L = L ? std::max(*L, _rozsah_x(o).second) : _rozsah_x(o).second;
        const double dlzka = r.dlzka;
        // Small differences are closed by moving the far points: with L = 1000.4 and a length of
        // 1000, points from x = 999.8 on go to 1000. The length itself is not changed.
        if (1e-06 < std::abs(*L - dlzka) && std::abs(*L - dlzka) <= 0.6) {
            for (auto& [f, o] : out)
                for (Bod& p : o)
                    if (std::abs(p.x - *L) <= 0.6) p.x = dlzka;
            L = dlzka;
        }
        // A larger difference is only reported; the outlines keep the measured length.
        if (std::abs(*L - dlzka) > 1.0)
            r.kontrola << QStringLiteral("tvarovaný koniec: dĺžka z obrysu ") + base::py::qfmt_f(*L, 1) +
                              QStringLiteral(" ≠ ") + base::py::qfmt_g(dlzka);
        r.ak = out;
        std::array<double, 4> u_ = uhly(zac, kon);
        if (code != "B") {
            const auto lv = lomene.find(QStringLiteral("v"));
            for (int i = 0; i < 2 && lv != lomene.end(); ++i) {
                // Only an end whose saw angle is 0 takes its angle from the stepped line, and a
                // line with arcs is passed over.
                if (!ma_body(lv->second[i]) || std::abs(u_[i]) > 1e-09) continue;
                const Obrys& body = *lv->second[i];
                if (std::any_of(body.begin(), body.end(), [](const Bod& p) { return std::abs(polomer(p)) > 1e-09; }))
                    continue;
                std::optional<std::pair<double, double>> usek;
                for (size_t k = 0; k + 1 < body.size(); ++k) {
                    const double dy = body[k + 1].y - body[k].y, dx = body[k + 1].x - body[k].x;
                    if (!usek || std::abs(dy) > std::abs(usek->first)) usek = std::pair{dy, dx};
                }
                // The tallest edge must cover 70 % of the height and lean more than 2 %. For h =
                // 200, an edge with dy = 200 and dx = 20 gives -5.711 degrees.
                if (usek && std::abs(usek->first) >= 0.7 * r.h && std::abs(usek->second) > 0.02 * std::abs(usek->first))
                    u_[i] = round(-(std::atan(usek->second / usek->first) * (180.0 / std::numbers::pi)), 3) + 0.0;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (!pas_sikmo[i]) continue;
            std::vector<double> xs;
            // Splits the web's points at half the length to get those of one end. If they spread
            // over more than 0.6 in x, entry 2 + i of the angles is set to 0.
            if (const auto v = out.find(QStringLiteral("v")); v != out.end())
                for (const Bod& p : v->second)
                    if (i == 0 ? p.x < r.dlzka / 2 : p.x >= r.dlzka / 2) xs.push_back(p.x);
            if (!xs.empty() && *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()) > 0.6)
                u_[2 + i] = 0.0;
        }
        r.uhly = u_;
        bool obl = false, sikma = false;
        for (const auto& [f, o] : out)
            for (size_t k = 0; k < o.size(); ++k) {
                const Bod& a = o[k];
                const Bod& c = o[(k + 1) % o.size()];
                if (std::abs(polomer(a)) > 1e-09) obl = true;
                // Slanting means more than 0.5 in both directions, so rounding on an upright or
                // level edge does not trigger the warning.
                if (std::abs(a.x - c.x) > 0.5 && std::abs(a.y - c.y) > 0.5) sikma = true;
            }
        if (code == "B") {
            if (const auto v = out.find(QStringLiteral("v")); v != out.end() && !v->second.empty()) {
                const auto [y0, y1] = rozsah_y(v->second);
                // For "B" the height measured on the outline replaces r.h when it is within 1.0:
                // 150 with a measured 149.6 becomes 149.6.
                if (std::abs((y1 - y0) - r.h) <= 1.0) r.h = round(y1 - y0, 2);
            }
            r.info << drawing::diery::TVAROVANY_PLECH + QStringLiteral(" (skosený roh / zárez") +
                          (obl ? QStringLiteral(" / zaoblenie") : QString()) + QStringLiteral(") — obrys AK v NC1");
            return;
        }
        const QString s_polomerom = obl ? QStringLiteral(" s polomerom") : QString();
        r.info << QStringLiteral("výrez/zárez") + s_polomerom + QStringLiteral(" — obrys AK v NC1");
        // Purely square steps get the information line alone; arcs and slants add the warning.
        if (obl || sikma)
            r.varovania << QStringLiteral("výrez/zárez v profile") + s_polomerom +
                               QStringLiteral(": rohy a rozmery odmerané z kresby v mierke, tvar neoverený kótami — over výrez");
    }

    // r is the working copy made by _lomene_ak. The section code and sizes below are copied once,
    // so a later change of r.h does not reach the stages.
    Vysledok& r;
    Lomene& lomene;
    const Rez& zac;
    const Rez& kon;
    const Obrysy& kontury;
    const Skrat& skrat;
    const Obrysy& kontury_sur;
    const QString code;
    const double h, b, tw, tf;
    // Set per end by sikme_konce and read by pasy and zapis; it marks a stepped web line combined
    // with an oblique saw cut.
    std::array<bool, 2> pas_sikmo{false, false};
    // Keyed by end (0 or 1) and flange, with the x at which the web cut-out ends that flange.
    base::OrderedMap<KlucKlipu, double> klip{};
    Obrysy obr{};
    base::OrderedMap<QString, double> sirka{};
};

}  // namespace

// lomene may be rewritten during the build and stays so even if a stage gives up; pass a copy if
// the ends are needed later.
void _lomene_ak(Vysledok& r, Lomene& lomene, const Rez& zac, const Rez& kon, const Obrysy& kontury, const Skrat& skrat,
                const Obrysy& kontury_sur) {
    // Every stage works on copies; the record changes only in the write-out,
    // so a stage that gives up leaves outlines, angles and width as they were.
    Vysledok pracovny = r;
    try {
        Stavba(pracovny, lomene, zac, kon, kontury, skrat, kontury_sur).bez();
    } catch (const Vzdat& v) {
        // Warnings gathered before the stop are kept, and the reason goes to kontrola. Exceptions
        // of other types pass through and leave r untouched.
        r.varovania = pracovny.varovania;
        r.kontrola << v.veta;
        return;
    }
    r = std::move(pracovny);
}

void zapis_lomenych(Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon, const Obrysy& kontury,
                    const Skrat& skrat, const Obrysy& kontury_sur) {
    // The build gets its own copy of the ends, so the caller's lomene stays as it was.
    Lomene l = lomene;
    _lomene_ak(r, l, zac, kon, kontury, skrat, kontury_sur);
}

}  // namespace drawing::rezy
