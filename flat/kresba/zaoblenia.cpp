/*
 * Rewrites the edge elements of one view so that a section modelled with root radii reads as a
 * sharp-cornered one. One pass replaces smooth curves near the wall faces by legs running to the
 * crossing of their tangent lines, another drops root tangent lines and shortens the end faces
 * beside them, and a third merges collinear oblique pieces. Each takes a list and returns a list,
 * leaving its input untouched. The corner pass keeps its lines, bands and tolerance in one
 * RohyPrace whose line indices its steps share, so lines there are moved but not removed. The
 * scale links drawn units to millimetres; where it is absent or zero, no corner, face or merge is
 * attempted.
 */
#include "flat/kresba/zaoblenia.hpp"
#include "flat/kresba/zaoblenia_detail.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/py/pynum.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"

namespace flat::kresba {

namespace py = base::py;

const QString INFO_OSTRE_ROHY = QString::fromUtf8(
    "× priesečník rezu so zaoblením koreňa / oblým rohom profilu → ostrý roh ako Tekla (profil bez zaoblení)");
const QString INFO_KONCE_ZAOBLENIA = QString::fromUtf8(
    "× čelo zaoblenia koreňa na konci pásnice skrátené, čiara dotyku zaoblenia vypustená (model s polomermi → ako "
    "Tekla)");

namespace {

// The angle between two directions taken as undirected lines, degrees 0..90.
double odchylka(double u, double v) {
    // The modulo folds opposite directions together and the minimum folds the rest to at most 90.
    // Directions of 350° and 10° differ by 340, which leaves 160 and then 20.
    const double d = py::floor_mod(std::fabs(py::degrees(u - v)), 180.0);
    return std::min(d, 180.0 - d);
}
plochy::Bod zaciatok(const plochy::Prvok::L& l) { return {l.x1, l.y1}; }
plochy::Bod koniec_ciary(const plochy::Prvok::L& l) { return {l.x2, l.y2}; }

// Gates the sharp-corner pass: curves of a section with another code are merely turned into arcs
// or chords.
bool je_profil(const QString& c) {
    return c == QLatin1String("I") || c == QLatin1String("U") || c == QLatin1String("L") || c == QLatin1String("M");
}

}  // namespace

// ---------------------------------------------------------------------------
// Fillet bands

std::vector<Zona> _zony_zaoblenia(const QString& code, double h, double b, double tw, double tf, double W) {
    std::vector<Zona> z;
    const bool m = code == QLatin1String("M");
    if (std::fabs(W - h) <= 1.5) {
        // For code M the bands start at the outer faces, 0 and the full height, and wall thickness
        // plays no part.
        if (m) z.insert(z.end(), {{0.0, 1}, {h, -1}});
        else z.insert(z.end(), {{tf, 1}, {h - tf, -1}});
    }
    if (std::fabs(W - b) <= 1.5) {
        if (code == QLatin1String("I")) z.insert(z.end(), {{(b - tw) / 2, -1}, {(b + tw) / 2, 1}});
        else if (m) z.insert(z.end(), {{0.0, 1}, {b, -1}});
        else z.insert(z.end(), {{tw, 1}, {b - tw, -1}});
    }
    return z;
}

// ---------------------------------------------------------------------------
// The sharp-corner pass's operations

bool RohyPrace::blizko(const plochy::Bod& p, const plochy::Bod& q) const { return _vzd(p, q) <= tol; }

bool RohyPrace::na_useku(const plochy::Bod& q, const plochy::Prvok::L& c) const {
    const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, L2 = dx * dx + dy * dy;
    // A segment of practically no length is treated as a point, which also keeps the divisions by
    // L below away from zero.
    if (L2 < 1e-12) return blizko(q, zaciatok(c));
    const double L = std::sqrt(L2);
    // s is how far along the segment the foot of q falls, and the cross product over L is q's
    // distance from the line. On the segment (0,0)-(10,0) with tol 0.02, the point (10.01, 0.01)
    // has s 10.01 and distance 0.01, so it counts.
    const double s = ((q.x - c.x1) * dx + (q.y - c.y1) * dy) / L;
    return -tol <= s && s <= L + tol && std::fabs((q.x - c.x1) * dy - (q.y - c.y1) * dx) / L <= tol;
}

bool RohyPrace::v_pase(const Krivka& k) const {
    if (k.pts.empty()) return false;
    // Heights are converted to mm above the view's bottom edge, because the bands and rr are in
    // mm.
    double lo = (k.pts[0].y - Y0) * mierka, hi = lo;
    for (const plochy::Bod& p : k.pts) {
        const double v = (p.y - Y0) * mierka;
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // The whole curve has to fit one band; a curve reaching over two of them fails. With f 10, rr
    // 12 and the fillet above, the accepted range is 9.7 to 29.5; with f 190 and the fillet below,
    // it is 170.5 to 190.3.
    return std::any_of(zony.begin(), zony.end(), [&](const Zona& z) {
        if (z.sm > 0) return z.f - 0.3 <= lo && hi <= z.f + 1.6 * rr + 0.3;
        return z.f - 1.6 * rr - 0.3 <= lo && hi <= z.f + 0.3;
    });
}

std::vector<std::pair<int, RohyPrace::Dotyk>> RohyPrace::pripojene(const plochy::Bod& P) const {
    std::vector<std::pair<int, Dotyk>> out;
    for (int n = 0; n < int(ciary.size()); ++n) {
        const plochy::Prvok::L& c = ciary[size_t(n)];
        // The end test comes first because na_useku accepts the ends too; in the other order an
        // end contact would be reported as T and koniec would skip its check of the line's
        // direction.
        if (blizko(P, zaciatok(c)) || blizko(P, koniec_ciary(c))) out.emplace_back(n, Dotyk::Koniec);
        else if (na_useku(P, c)) out.emplace_back(n, Dotyk::T);
    }
    return out;
}

RohyPrace::KoniecKrivky RohyPrace::koniec(const Krivka& k, int kon) const {
    KoniecKrivky out;
    if (k.pts.empty()) return out;
    // Counts inward from the chosen end and stops at the last point. A two-point curve therefore
    // gets p2 equal to p1, s2 equal to s1, and keeps the first chord's direction as its tangent.
    auto bod = [&](size_t i) {
        const size_t j = std::min(i, k.pts.size() - 1);
        return kon == 0 ? k.pts[j] : k.pts[k.pts.size() - 1 - j];
    };
    const plochy::Bod P = bod(0), p1 = bod(1), p2 = bod(2);
    out.P = P;
    out.d = _smer(P, p1);
    const double s1 = _vzd(p1, P), s2 = s1 + _vzd(p2, p1);
    // The tangent of the quadratic through the first three points (chord
    // length as parameter); where that has no answer (coinciding points),
    // the first chord's direction.
    double dt = out.d;
    if (s1 != 0.0 && s2 != s1) {
        // The chord alone leans into the bend, so the derivative at P is used for matching lines.
        // For points (0,0), (1,0.1), (2,0.4) the first chord stands at 5.7° while this gives about
        // 0.4°.
        const double mn = s1 * s2 * (s2 - s1);
        const double qx = ((p1.x - P.x) * (s2 * s2) - (p2.x - P.x) * (s1 * s1)) / mn;
        const double qy = ((p1.y - P.y) * (s2 * s2) - (p2.y - P.y) * (s1 * s1)) / mn;
        if (std::isfinite(qx) && std::isfinite(qy)) dt = std::atan2(qy, qx);
    }
    std::optional<std::pair<double, int>> naj;
    for (const auto& [n, druh] : pripojene(P)) {
        const plochy::Prvok::L& c = ciary[size_t(n)];
        const double od = odchylka(_smer(zaciatok(c), koniec_ciary(c)), dt);
        // The line's far end as seen from P. It matters for an end contact alone, since the T case
        // below is decided without it.
        const plochy::Bod Q = blizko(P, zaciatok(c)) ? koniec_ciary(c) : zaciatok(c);
        // A tangent line deviates by at most 20° from the curve. One that ends at P must also run
        // away from the curve, its far end behind P, otherwise it would lie alongside the curve
        // instead of continuing it.
        if (od <= 20 && (druh == Dotyk::T || (Q.x - P.x) * std::cos(out.d) + (Q.y - P.y) * std::sin(out.d) < 0)) {
            // The smallest deviation wins, and at equal deviation the lower index, so the choice
            // does not depend on anything but the line order.
            if (!naj || std::make_pair(od, n) < *naj) naj = {od, n};
        } else if (druh == Dotyk::Koniec) {
            // Lines that end here without being tangent are what the second pass may extend to the
            // corner. T contacts that fail the test are left out, as they have no end at P to
            // move.
            out.ine.push_back(n);
        }
    }
    if (naj) out.t = naj->second;
    return out;
}

std::optional<plochy::Bod> RohyPrace::priesecnik(const plochy::Prvok::L& c1, const plochy::Prvok::L& c2) const {
    const double d1x = c1.x2 - c1.x1, d1y = c1.y2 - c1.y1, d2x = c2.x2 - c2.x1, d2y = c2.y2 - c2.y1;
    const double n1 = std::hypot(d1x, d1y), n2 = std::hypot(d2x, d2y);
    // A line of no length has no direction to cross.
    if (n1 == 0.0 || n2 == 0.0) return std::nullopt;
    // The cross product equals the two lengths times the sine of the angle between the lines,
    // hence the scaled 3° limit below.
    const double den = d1x * d2y - d1y * d2x;
    if (std::fabs(den) < std::sin(py::radians(3)) * n1 * n2) return std::nullopt;
    // t is measured along c1 and is not clamped, so the crossing may lie beyond both segments. For
    // (0,0)-(10,0) and (15,5)-(15,10), den is 50 and t is 75/50 = 1.5, giving (15,0).
    const double t = ((c2.x1 - c1.x1) * d2y - (c2.y1 - c1.y1) * d2x) / den;
    return plochy::Bod{c1.x1 + t * d1x, c1.y1 + t * d1y};
}

bool RohyPrace::pred_krivkou(const plochy::Bod& C, const plochy::Bod& P, double d) const {
    return (C.x - P.x) * std::cos(d) + (C.y - P.y) * std::sin(d) >= -tol;
}

void RohyPrace::pridaj(const plochy::Bod& A, const plochy::Bod& B, plochy::Lt lt) {
    if (_vzd(B, A) <= tol) return;
    // One single line must cover both A and B; two lines that cover the stretch together do not
    // count. Lines added earlier in the pass are checked as well, so two curves sharing a leg do
    // not draw it twice.
    auto kryje = [&](const plochy::Prvok::L& c) {
        return na_useku(A, c) && na_useku(B, c) && (c.lt == lt || c.lt == plochy::Lt::Continuous);
    };
    if (std::any_of(ciary.begin(), ciary.end(), kryje) || std::any_of(nove.begin(), nove.end(), kryje)) return;
    nove.push_back({A.x, A.y, B.x, B.y, lt});
}

// ---------------------------------------------------------------------------
// Remaining curves

plochy::Prvky _krivky_inak(const plochy::Prvky& prvky) {
    plochy::Prvky out;
    out.reserve(prvky.size());
    for (const plochy::Prvok& p : prvky) {
        const plochy::Prvok::K* k = p.ako<plochy::Prvok::K>();
        if (!k) {
            out.push_back(p);
            continue;
        }
        // A result of another kind than an arc is refused like no result, and the curve falls back
        // to chords. Either way the pieces take the curve's place in the list, so the order of
        // elements is kept.
        const std::optional<plochy::Prvok> a = _ako_kruh(k->body(), false);
        if (a && a->je<plochy::Prvok::A>()) {
            out.push_back(a->s_lt(k->lt));
        } else {
            const plochy::Prvky ciary = _rozloz_krivky({p});
            out.insert(out.end(), ciary.begin(), ciary.end());
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Sharp corners

plochy::Prvky _ostre_rohy(const plochy::Prvky& prvky, const QString& code, double h, double b, double tw, double tf,
                          std::optional<double> rr, std::optional<double> mierka, QStringList* info) {
    if (std::none_of(prvky.begin(), prvky.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::K>(); }))
        return prvky;
    // Without the radius, the scale or a known code no band can be laid out, but the curves are
    // still converted.
    if (!je_profil(code) || !mierka || *mierka == 0.0 || !rr || *rr == 0.0) return _krivky_inak(prvky);
    const plochy::Rozsah rz = rozsah_prvkov(prvky);
    RohyPrace w;
    // The bands depend on the view's height in mm, so the extent is taken from the complete
    // element list before anything is moved.
    w.zony = _zony_zaoblenia(code, h, b, tw, tf, (rz.y1 - rz.y0) * *mierka);
    if (w.zony.empty()) return _krivky_inak(prvky);
    w.Y0 = rz.y0;
    w.mierka = *mierka;
    w.rr = *rr;
    std::vector<RohyPrace::Krivka> krivky;
    for (const plochy::Prvok& p : prvky) {
        // The lines are copies: the second pass moves their ends, and the input list must stay as
        // it was.
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) w.ciary.push_back(*l);
        else if (const plochy::Prvok::K* k = p.ako<plochy::Prvok::K>())
            krivky.push_back({k->body(), k->lt, k->lt});
    }

    // Curve pieces that continue each other are joined.
    auto koniec_k = [&](const RohyPrace::Krivka& k, int e) { return e == 0 ? k.pts.front() : k.pts.back(); };
    // Each join erases a curve and shifts the indices, so the search starts afresh after it. The
    // number of curves falls by one each time, which bounds the loop.
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t i = 0; i < krivky.size() && !zmena; ++i)
            for (size_t j = i + 1; j < krivky.size() && !zmena; ++j)
                for (int e1 = 0; e1 < 2 && !zmena; ++e1)
                    for (int e2 = 0; e2 < 2 && !zmena; ++e2) {
                        const plochy::Bod P = koniec_k(krivky[i], e1), Q = koniec_k(krivky[j], e2);
                        if (!w.blizko(P, Q)) continue;
                        // A joint where a line ends is a real corner of the outline, and the
                        // passes need the curve's end there to find its tangent line.
                        if (std::any_of(w.ciary.begin(), w.ciary.end(), [&](const plochy::Prvok::L& c) {
                                return w.blizko(zaciatok(c), P) || w.blizko(koniec_ciary(c), P);
                            }))
                            continue;
                        int koncov = 0;
                        for (const RohyPrace::Krivka& k : krivky)
                            koncov += int(w.blizko(k.pts.front(), P)) + int(w.blizko(k.pts.back(), P));
                        // Exactly the two ends being compared may meet at P. With a third one it
                        // would be unclear which pieces continue each other.
                        if (koncov != 2) continue;
                        std::vector<plochy::Bod> a = krivky[i].pts, c = krivky[j].pts;
                        // Both copies are turned so that a ends at P and c starts there; the
                        // direction test and the append below rely on this.
                        if (e1 == 0) std::reverse(a.begin(), a.end());
                        if (e2 == 1) std::reverse(c.begin(), c.end());
                        if (a.size() < 2 || c.size() < 2) continue;
                        if (odchylka(_smer(a[a.size() - 2], a.back()), _smer(c[0], c[1])) > 30) continue;
                        // The joined curve keeps the line kinds of its two outer ends, the ones
                        // away from the joint. With e1 at the last point, a was not reversed and
                        // its outer end is lt0.
                        const plochy::Lt lt_i = e1 == 1 ? krivky[i].lt0 : krivky[i].lt1;
                        const plochy::Lt lt_j = e2 == 0 ? krivky[j].lt1 : krivky[j].lt0;
                        // The first point of c is skipped because it is the joint, already the
                        // last point of a.
                        a.insert(a.end(), c.begin() + 1, c.end());
                        krivky[i] = {std::move(a), lt_i, lt_j};
                        krivky.erase(krivky.begin() + long(j));
                        zmena = true;
                    }
    }

    // The passes: both tangents; one tangent and the line at the free end;
    // one tangent and a replaced neighbour's tangent (twice).
    std::vector<std::optional<std::vector<int>>> hotove(krivky.size());
    // A replaced curve stores the indices of its tangent lines in hotove. The third pass runs
    // twice so that a curve solved in its first run can serve as the neighbour of another in the
    // second.
    for (int prechod : {1, 2, 3, 3}) {
        for (size_t k = 0; k < krivky.size(); ++k) {
            if (hotove[k] || !w.v_pase(krivky[k])) continue;
            // The ends are evaluated anew in every pass, because the second pass moves line ends
            // and so changes which lines touch a curve.
            RohyPrace::KoniecKrivky e1 = w.koniec(krivky[k], 0), e2 = w.koniec(krivky[k], -1);
            const double dlz = _vzd(e1.P, e2.P);
            if (prechod == 1) {
                if (!e1.t || !e2.t) continue;
                const std::optional<plochy::Bod> C = w.priesecnik(w.ciary[size_t(*e1.t)], w.ciary[size_t(*e2.t)]);
                if (!C || !w.pred_krivkou(*C, e1.P, e1.d) || !w.pred_krivkou(*C, e2.P, e2.d)) continue;
                // Rejects corners far out on nearly parallel tangents. A quarter round of radius
                // 10 has legs of 10 + 10 = 20 against a chord of 14.1 and a limit of about 42.
                if (_vzd(*C, e1.P) + _vzd(*C, e2.P) > 3 * dlz + w.tol) continue;
                w.pridaj(e1.P, *C, krivky[k].lt0);
                w.pridaj(*C, e2.P, krivky[k].lt1);
                hotove[k] = std::vector<int>{*e1.t, *e2.t};
                continue;
            }
            // From here on exactly one end has a tangent. Curves with two that failed the first
            // pass, and those with none, stay unreplaced.
            if (bool(e1.t) == bool(e2.t)) continue;
            plochy::Lt lt_t = krivky[k].lt0;
            // After the swap e1 is the end with the tangent and e2 the free end, and lt_t is the
            // line kind at e1.
            if (e2.t) {
                std::swap(e1, e2);
                lt_t = krivky[k].lt1;
            }
            // The reference stays valid because pridaj appends to nove, while ciary keeps its size
            // throughout the passes.
            const plochy::Prvok::L& t1 = w.ciary[size_t(*e1.t)];
            std::vector<std::pair<int, plochy::Bod>> kand;
            if (prechod == 2) {
                for (int n : e2.ine) {
                    const std::optional<plochy::Bod> C = w.priesecnik(t1, w.ciary[size_t(n)]);
                    // The corner may lie at most one chord length from the free end, so that the
                    // line there is not dragged far along its direction.
                    if (C && w.pred_krivkou(*C, e1.P, e1.d) && _vzd(*C, e2.P) <= dlz + w.tol) kand.emplace_back(n, *C);
                }
                // With several candidates the corner is ambiguous and the curve is left as it is.
                if (kand.size() != 1) continue;
                const auto [n, C] = kand[0];
                plochy::Prvok::L& ln = w.ciary[size_t(n)];
                // The end that touched the curve moves to the corner, lengthening or trimming the
                // line, so no second leg has to be added.
                if (w.blizko(zaciatok(ln), e2.P)) ln.x1 = C.x, ln.y1 = C.y;
                else ln.x2 = C.x, ln.y2 = C.y;
                w.pridaj(e1.P, C, lt_t);
            } else {
                for (size_t k2 = 0; k2 < krivky.size(); ++k2) {
                    if (k2 == k || !hotove[k2]) continue;
                    // The neighbour must have been replaced already and must share the free end,
                    // which after its replacement belongs to no drawn curve.
                    if (!w.blizko(krivky[k2].pts.front(), e2.P) && !w.blizko(krivky[k2].pts.back(), e2.P)) continue;
                    for (int n : *hotove[k2]) {
                        const std::optional<plochy::Bod> C = w.priesecnik(w.ciary[size_t(*e1.t)], w.ciary[size_t(n)]);
                        if (C && w.pred_krivkou(*C, e1.P, e1.d) && _vzd(*C, e1.P) <= 3 * dlz + w.tol)
                            kand.emplace_back(n, *C);
                    }
                }
                // Candidates are counted, not distinct points: two tangents crossing at the same
                // place also leave the curve unreplaced.
                if (kand.size() != 1) continue;
                w.pridaj(e1.P, kand[0].second, lt_t);
            }
            hotove[k] = std::vector<int>{*e1.t};
        }
    }

    // The result: the other elements and the curves outside the bands, all
    // lines, the new lines, then the band curves as chords.
    plochy::Prvky vonku, v_pase;
    for (const plochy::Prvok& p : prvky)
        if (!p.je<plochy::Prvok::L>() && !p.je<plochy::Prvok::K>()) vonku.push_back(p);
    int nahradene = 0;
    for (size_t k = 0; k < krivky.size(); ++k) {
        if (hotove[k]) {
            ++nahradene;
            continue;
        }
        // A curve that stays is rebuilt from its points, which may be joined ones, with the line
        // kind of its first point. Those in a band are kept apart because they must come out as
        // chords and not as arcs.
        plochy::Prvok krivka = plochy::Prvok::K(krivky[k].pts, krivky[k].lt0);
        (w.v_pase(krivky[k]) ? v_pase : vonku).push_back(std::move(krivka));
    }
    if (info && nahradene > 0) info->append(QString::number(nahradene) + INFO_OSTRE_ROHY);
    plochy::Prvky out = _krivky_inak(vonku);
    for (const plochy::Prvok::L& l : w.ciary) out.push_back(l);
    for (const plochy::Prvok::L& l : w.nove) out.push_back(l);
    const plochy::Prvky chordy = _rozloz_krivky(v_pase);
    out.insert(out.end(), chordy.begin(), chordy.end());
    return out;
}

// ---------------------------------------------------------------------------
// Fillet faces at flange ends

plochy::Prvky _konce_zaoblenia(const plochy::Prvky& prvky, const QString& code, double h, double tf,
                               std::optional<double> rr, std::optional<double> mierka, QStringList* info) {
    if ((code != QLatin1String("I") && code != QLatin1String("U")) || !rr || *rr == 0.0 || !mierka || *mierka == 0.0)
        return prvky;
    if (std::none_of(prvky.begin(), prvky.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::L>(); }))
        return prvky;
    const plochy::Rozsah rz = rozsah_prvkov(prvky);
    // Just the view showing the section's full height h has flange ends in this form; other views
    // are returned unchanged.
    if (std::fabs((rz.y1 - rz.y0) * *mierka - h) > 1.5) return prvky;
    // The tolerance is 0.05 mm on the part, expressed in drawn units: 0.005 at scale 10.
    const double m = *mierka, r = *rr, tol = 0.05 / m;
    plochy::Prvky out = prvky;
    // May be called with indices of lines alone, since the result of ako is dereferenced
    // unchecked; ciary, vod and zvi hold nothing else. The list out keeps its size until the
    // result is built, so references and indices remain valid.
    auto ln = [&](int i) -> plochy::Prvok::L& { return *out[size_t(i)].ako<plochy::Prvok::L>(); };
    std::vector<int> ciary, vod, zvi;
    std::vector<char> je_vod(out.size(), 0);
    for (int i = 0; i < int(out.size()); ++i) {
        const plochy::Prvok::L* l = out[size_t(i)].ako<plochy::Prvok::L>();
        // Lines of other kinds take no part in the decisions and are not shortened.
        if (!l || l->lt != plochy::Lt::Continuous) continue;
        ciary.push_back(i);
        const double dx = std::fabs(l->x1 - l->x2), dy = std::fabs(l->y1 - l->y2);
        if (dy <= tol && dx > tol) {
            vod.push_back(i);
            je_vod[size_t(i)] = 1;
        } else if (dx <= tol && dy > tol) {
            zvi.push_back(i);
        }
    }
    std::vector<char> zrus(out.size(), 0);
    int pocet = 0;
    auto kryje = [&](double y_, double xa, double xb) {
        return std::any_of(vod.begin(), vod.end(), [&](int i) {
            const plochy::Prvok::L& g = ln(i);
            return std::fabs(g.y1 - y_) <= tol && std::min(g.x1, g.x2) <= xa + tol && std::max(g.x1, g.x2) >= xb - tol;
        });
    };
    // For each flange the heights in mm of the root tangent line, the inner face and the outer
    // edge. With h 200, tf 10 and r 12 these are 22, 10, 0 at the bottom and 178, 190, 200 at the
    // top.
    const double pasy[2][3] = {{tf + r, tf, 0.0}, {h - tf - r, h - tf, h}};
    for (const auto& pas : pasy) {
        const double yt = rz.y0 + pas[0] / m, yf = rz.y0 + pas[1] / m, ye = rz.y0 + pas[2] / m;
        const bool dole = ye < yt;
        const double pas_lo = std::min(yf, yt) - tol, pas_hi = std::max(yf, yt) + tol;
        for (int gi : vod) {
            if (zrus[size_t(gi)] || std::fabs(ln(gi).y1 - yt) > tol) continue;
            const double xa = std::min(ln(gi).x1, ln(gi).x2), xb = std::max(ln(gi).x1, ln(gi).x2);
            // A line at the tangent's height counts as one when the flange's inner face and outer
            // edge both run along its whole length, each as a single line.
            if (!kryje(yf, xa, xb) || !kryje(ye, xa, xb)) continue;
            std::vector<std::pair<double, std::vector<int>>> cela;
            bool pokazena = false;
            for (double xe : {xa, xb}) {
                std::vector<int> v;
                for (int z : zvi) {
                    const plochy::Prvok::L& c = ln(z);
                    // Collects the vertical pieces at this end that lie on the flange's side of
                    // the tangent line.
                    if (std::fabs(c.x1 - xe) > tol || std::fabs(c.x2 - xe) > tol) continue;
                    if (dole ? std::max(c.y1, c.y2) <= yt + tol : std::min(c.y1, c.y2) >= yt - tol) v.push_back(z);
                }
                // Follows touching pieces from the tangent line towards the outer edge, repeating
                // because they come in no particular order. Pieces 22..10 and 10..0 take pokr from
                // 22 to 10 and then to 0.
                double pokr = yt;
                for (bool zmena = true; zmena;) {
                    zmena = false;
                    for (int z : v) {
                        const double lo = std::min(ln(z).y1, ln(z).y2), hi = std::max(ln(z).y1, ln(z).y2);
                        if (dole && lo < pokr - tol && pokr - tol <= hi) pokr = lo, zmena = true;
                        else if (!dole && lo <= pokr + tol && pokr + tol < hi) pokr = hi, zmena = true;
                    }
                }
                // Besides the reach, one piece has to stop exactly at the tangent line, which is
                // what marks it as the fillet's end face.
                const bool konci = std::any_of(v.begin(), v.end(), [&](int z) {
                    const plochy::Prvok::L& c = ln(z);
                    return dole ? std::fabs(std::max(c.y1, c.y2) - yt) <= tol : std::fabs(std::min(c.y1, c.y2) - yt) <= tol;
                });
                // Three outcomes: a face that reaches the inner flange face is kept for
                // shortening; an end at the view's own left or right limit is neutral; an end
                // inside the length without a face means the tangent line really stops there, and
                // it is then retained.
                if (konci && (dole ? pokr <= yf + tol : pokr >= yf - tol)) cela.emplace_back(xe, std::move(v));
                else if (std::fabs(xe - rz.x0) <= tol || std::fabs(xe - rz.x1) <= tol) continue;
                else pokazena = true;
            }
            if (pokazena || cela.empty()) continue;
            for (const auto& [xe, v] : cela) {
                // The face is cut back to the inner flange face unless another edge enters the
                // fillet zone at this x. The entry nearest the tangent line then decides, so that
                // edge keeps something to end on.
                std::vector<double> ys{yf};
                for (int q : ciary) {
                    if (q == gi || zrus[size_t(q)] || std::find(v.begin(), v.end(), q) != v.end()) continue;
                    const plochy::Prvok::L& c = ln(q);
                    for (const plochy::Bod& p : {zaciatok(c), koniec_ciary(c)})
                        if (std::fabs(p.x - xe) <= tol && pas_lo <= p.y && p.y <= pas_hi) ys.push_back(p.y);
                    // A horizontal line passing through this x has no end here, so the endpoint
                    // test above misses it.
                    if (je_vod[size_t(q)] && std::min(c.x1, c.x2) < xe - tol && std::max(c.x1, c.x2) > xe + tol &&
                        pas_lo <= c.y1 && c.y1 <= pas_hi)
                        ys.push_back(c.y1);
                }
                const double y_n = dole ? *std::max_element(ys.begin(), ys.end()) : *std::min_element(ys.begin(), ys.end());
                // An edge entering right at the tangent line leaves nothing to cut; the tangent
                // line itself is still dropped below.
                if (std::fabs(y_n - yt) <= tol) continue;
                for (int z : v) {
                    plochy::Prvok::L& c = ln(z);
                    const double lo = std::min(c.y1, c.y2), hi = std::max(c.y1, c.y2);
                    // With the tangent at 22 and the new end at 10, a piece 22..10 is dropped, a
                    // piece 22..0 becomes 10..0, and a piece 10..0 stays.
                    if (dole ? lo >= y_n - tol : hi <= y_n + tol) {
                        zrus[size_t(z)] = 1;
                    } else if (dole ? hi > y_n : lo < y_n) {
                        // The end nearer the tangent line moves to the new end.
                        const bool prvy = dole ? c.y1 >= c.y2 : c.y1 <= c.y2;
                        (prvy ? c.y1 : c.y2) = y_n;
                    }
                }
                ++pocet;
            }
            zrus[size_t(gi)] = 1;
        }
    }
    if (std::none_of(zrus.begin(), zrus.end(), [](char z) { return z != 0; }) && pocet == 0) return prvky;
    // The number counts shortened faces, not dropped tangent lines.
    if (info) info->append(QString::number(pocet) + INFO_KONCE_ZAOBLENIA);
    plochy::Prvky vysledok;
    for (size_t i = 0; i < out.size(); ++i) {
        if (zrus[i]) continue;
        // Lines cut down to practically nothing are left out. The test covers every line in the
        // list, including those this pass did not touch.
        if (const plochy::Prvok::L* l = out[i].ako<plochy::Prvok::L>();
            l && std::hypot(l->x2 - l->x1, l->y2 - l->y1) <= tol)
            continue;
        vysledok.push_back(out[i]);
    }
    return vysledok;
}

// ---------------------------------------------------------------------------
// Split oblique edges

plochy::Prvky _zluc_sikme(const plochy::Prvky& prvky, std::optional<double> mierka) {
    if (!mierka || *mierka == 0.0) return prvky;
    // The tolerance is 0.02 mm on the part in drawn units. A cell is four times as wide, so two
    // ends within tol of each other lie in the same or in adjacent cells.
    const double tol = 0.02 / *mierka, bunka = 4 * tol;
    auto plna = [&](int i) -> const plochy::Prvok::L* {
        const plochy::Prvok::L* l = prvky[size_t(i)].ako<plochy::Prvok::L>();
        return l && l->lt == plochy::Lt::Continuous ? l : nullptr;
    };
    auto sikma = [&](int i) {
        const plochy::Prvok::L* l = plna(i);
        return l && std::fabs(l->x1 - l->x2) > tol && std::fabs(l->y1 - l->y2) > tol;
    };
    auto bl = [&](const plochy::Bod& p, const plochy::Bod& q) { return _vzd(p, q) <= tol; };
    std::vector<int> sik;
    for (int i = 0; i < int(prvky.size()); ++i)
        if (sikma(i)) sik.push_back(i);
    // Fewer than two oblique lines can neither repeat nor continue each other.
    if (sik.size() < 2) return prvky;
    // The grid of line ends: (cell, line) pairs sorted by cell, each cell's
    // lines one range (floored cells, so negative coordinates fall into
    // negative cells).
    struct Koniec {
        // Cell numbers stay floating point, so large coordinates over a tiny cell cannot overflow
        // an integer.
        double gx, gy;
        int i;
    };
    auto bunka_bodu = [&](const plochy::Bod& p) {
        return std::pair{std::floor(p.x / bunka) + 0.0, std::floor(p.y / bunka) + 0.0};
    };
    std::vector<Koniec> mriezka;
    // Solid lines of every direction enter the grid, not just oblique ones: a horizontal edge
    // meeting a joint has to be seen there, because it prevents the merge.
    for (int i = 0; i < int(prvky.size()); ++i)
        if (const plochy::Prvok::L* l = plna(i))
            for (const plochy::Bod& p : {zaciatok(*l), koniec_ciary(*l)}) {
                const auto [gx, gy] = bunka_bodu(p);
                mriezka.push_back({gx, gy, i});
            }
    auto menej = [](const Koniec& a, const Koniec& b) { return a.gx < b.gx || (a.gx == b.gx && a.gy < b.gy); };
    std::stable_sort(mriezka.begin(), mriezka.end(), menej);
    std::vector<int> znacka(prvky.size(), -1);  // the last query that listed a line
    int dotaz = 0;
    auto v_bode = [&](const plochy::Bod& q) {
        std::vector<int> out;
        ++dotaz;
        const auto [cx, cy] = bunka_bodu(q);
        for (double dx = -1; dx <= 1; ++dx)
            for (double dy = -1; dy <= 1; ++dy) {
                const auto [od, po] = std::equal_range(mriezka.begin(), mriezka.end(), Koniec{cx + dx, cy + dy, 0}, menej);
                for (auto it = od; it != po; ++it) {
                    const int g = it->i;
                    // The stamp lists a line once even if both its ends are near q. It is set on a
                    // match alone, so a line whose first end was too far still gets its second end
                    // tested.
                    if (znacka[size_t(g)] == dotaz) continue;
                    const plochy::Prvok::L& l = *plna(g);
                    if (bl(zaciatok(l), q) || bl(koniec_ciary(l), q)) {
                        znacka[size_t(g)] = dotaz;
                        out.push_back(g);
                    }
                }
            }
        return out;
    };

    // Repeated copies of an oblique line: the earliest stays.
    std::vector<char> dup(prvky.size(), 0);
    bool ma_dup = false;
    for (int g : sik) {
        if (dup[size_t(g)]) continue;
        const plochy::Prvok::L& a = *plna(g);
        for (int h : v_bode(zaciatok(a))) {
            if (h == g || !sikma(h) || dup[size_t(h)]) continue;
            const plochy::Prvok::L& b = *plna(h);
            // Copies drawn in the opposite direction count too. As sik is in ascending order, the
            // line that survives is the one with the lowest index.
            if ((bl(zaciatok(b), zaciatok(a)) && bl(koniec_ciary(b), koniec_ciary(a))) ||
                (bl(zaciatok(b), koniec_ciary(a)) && bl(koniec_ciary(b), zaciatok(a)))) {
                dup[size_t(h)] = 1;
                ma_dup = true;
            }
        }
    }
    if (ma_dup) {
        // Copies must leave the grid before chaining, or a joint would show three lines and never
        // merge. Removal keeps the sorted order that equal_range needs.
        mriezka.erase(std::remove_if(mriezka.begin(), mriezka.end(), [&](const Koniec& k) { return dup[size_t(k.i)] != 0; }),
                      mriezka.end());
        sik.erase(std::remove_if(sik.begin(), sik.end(), [&](int i) { return dup[size_t(i)] != 0; }), sik.end());
    }

    auto vzdialeny = [&](const plochy::Prvok::L& l, const plochy::Bod& p) {
        return bl(zaciatok(l), p) ? koniec_ciary(l) : zaciatok(l);
    };
    // The distance of q from the infinite line through A and B, where d is their distance; callers
    // first make sure d exceeds tol.
    auto mimo_priamky = [](const plochy::Bod& A, const plochy::Bod& B, const plochy::Bod& q, double d) {
        return std::fabs((B.x - A.x) * (q.y - A.y) - (B.y - A.y) * (q.x - A.x)) / d;
    };
    auto partner = [&](int g, const plochy::Bod& kg) -> std::optional<int> {
        const std::vector<int> vb = v_bode(kg);
        // Exactly two lines may meet at the joint; a third one makes it a real corner.
        if (vb.size() != 2) return std::nullopt;
        const int h = vb[0] == g ? vb[1] : vb[0];
        if (!sikma(h)) return std::nullopt;
        const plochy::Bod A = vzdialeny(*plna(g), kg), B = vzdialeny(*plna(h), kg);
        const double d = _vzd(A, B);
        if (d <= tol) return std::nullopt;
        if (mimo_priamky(A, B, kg, d) > tol) return std::nullopt;
        // The joint must lie between the far ends. For A (0,0) and joint (5,5), B (9,9) gives 40
        // and passes, while B (2,2), folded back over the first piece, gives -30 and is refused.
        if ((kg.x - A.x) * (B.x - kg.x) + (kg.y - A.y) * (B.y - kg.y) <= 0) return std::nullopt;
        return h;
    };

    // Chains of collinear pieces.
    std::vector<char> hotove(prvky.size(), 0), v_retazi(prvky.size(), 0);
    plochy::Prvky nove;
    for (int g : sik) {
        if (hotove[size_t(g)]) continue;
        std::vector<int> retaz{g};
        v_retazi[size_t(g)] = 1;
        std::vector<plochy::Bod> konce;
        // Walks from both ends of g in turn, each walk going on until no partner is left; konce
        // receives the two outermost points.
        for (const plochy::Bod& zac : {zaciatok(*plna(g)), koniec_ciary(*plna(g))}) {
            int cur = g;
            plochy::Bod bod = zac;
            for (;;) {
                const std::optional<int> h = partner(cur, bod);
                // Stopping at a line already in the chain keeps a closed run of pieces from
                // looping forever.
                if (!h || v_retazi[size_t(*h)]) break;
                retaz.push_back(*h);
                v_retazi[size_t(*h)] = 1;
                bod = vzdialeny(*plna(*h), bod);
                cur = *h;
            }
            konce.push_back(bod);
        }
        // The marks belong to this chain and are cleared, so pieces of a chain that is rejected
        // can be tried again from another start.
        for (int c : retaz) v_retazi[size_t(c)] = 0;
        if (retaz.size() == 1) continue;
        const plochy::Bod A = konce[0], B = konce[1];
        const double d = _vzd(A, B);
        if (d <= tol) continue;
        // Each joint was straight within tol, but small bends can add up over a long chain. Every
        // end is therefore held against the final line, and a chain that bows is left in pieces.
        const bool rovna = std::all_of(retaz.begin(), retaz.end(), [&](int c) {
            const plochy::Prvok::L& l = *plna(c);
            return mimo_priamky(A, B, zaciatok(l), d) <= tol && mimo_priamky(A, B, koniec_ciary(l), d) <= tol;
        });
        if (!rovna) continue;
        for (int c : retaz) hotove[size_t(c)] = 1;
        nove.push_back(plochy::Prvok::L{A.x, A.y, B.x, B.y, plochy::Lt::Continuous});
    }
    if (nove.empty() && !ma_dup) return prvky;
    plochy::Prvky out;
    // Untouched elements keep their order, and the merged lines follow at the end.
    for (size_t i = 0; i < prvky.size(); ++i)
        if (!dup[i] && !hotove[i]) out.push_back(prvky[i]);
    out.insert(out.end(), nove.begin(), nove.end());
    return out;
}

}  // namespace flat::kresba
