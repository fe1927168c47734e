/*
 * Interprets the views of a drawn steel part: it drops repeated sets of views, settles scales the
 * dimensions don't give, stretches views broken across their height to full size, and judges which
 * side of a profile faces the viewer. Two kinds of coordinates meet here: lines and X0, X1, Y0, Y1
 * are in drawing units, while x0, x1 and the segments (useky) are multiplied by the scale. The
 * central path is _rozbal_vysku, which turns dimensions and slanted lines into equations between
 * segments, has posuny_vysky solve them for each candidate height, and there prazdny decides
 * whether a segment no equation reaches may be placed freely. Functions that take a list of views
 * return a new one, and report their decisions as text in the result r.
 */
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include <Eigen/Dense>

#include "base/disjoint_sets.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"

#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::zlomy {

namespace {

const QString CHRBAT = QStringLiteral("chrbát");
const QString OTVORENA = QStringLiteral("otvorená");
// HORE and DOLE are compared with the ref of a PohladDielu as well as stored as marks, so their
// spelling has to match the text that field carries.
const QString HORE = QStringLiteral("hore");
const QString DOLE = QStringLiteral("dole");

}  // namespace

// Keeps one set of views when the same detail is drawn several times. Aligned views are joined
// into sets, a set counts as complete when a horizontal dimension in it gives the part length
// r.dlzka within 1.0, and the views of every complete set after the first are dropped.
std::vector<TPohlad> _jedna_sada(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs) {
    // Two sets of at least two views each need four views, and without a positive length no set
    // could be recognised as complete.
    if (vs.size() < 4 || !(r.dlzka > 0)) return vs;
    const size_t n = vs.size();
    std::vector<std::optional<Pohlad11>> pp;
    pp.reserve(n);
    for (TPohlad& v : vs) {
        // A view without a solid line gets an empty slot rather than being skipped, so pp, vs and
        // the indices in the disjoint sets stay parallel.
        if (tekla::zahlbenia::_ma_plnu_ciaru(v)) pp.emplace_back(std::in_place, v, 1.0);
        else
            pp.emplace_back();
    }
    base::DisjointSets zarovnane(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (!pp[i] || !pp[j]) continue;
            const Pohlad11& a = *pp[i];
            const Pohlad11& b_ = *pp[j];
            // Equal left and right edges mean one view stands under the other, equal bottom and
            // top edges that they stand side by side. Joining is transitive: a plan below the
            // front view and an end view beside it land in one set although those two are not
            // aligned with each other.
            const bool pod_sebou = std::fabs(a.X0 - b_.X0) <= 0.05 && std::fabs(a.X1 - b_.X1) <= 0.05;
            const bool vedla = std::fabs(a.Y0 - b_.Y0) <= 0.05 && std::fabs(a.Y1 - b_.Y1) <= 0.05;
            if (!pod_sebou && !vedla) continue;
            zarovnane.join(i, j);
        }
    }
    // By the smallest position of each set.
    const std::vector<std::vector<size_t>> sady = zarovnane.sets();
    // These pointers refer to elements of sady, which must therefore stay unchanged while uplne is
    // in use.
    std::vector<const std::vector<size_t>*> uplne;
    for (const auto& sada : sady) {
        if (sada.size() < 2) continue;
        const bool cela = std::any_of(sada.begin(), sada.end(), [&](size_t i) {
            return std::any_of(vs[i].koty.begin(), vs[i].koty.end(),
                               [&](const Kota& k) { return k.vodorovna && std::fabs(k.hodnota - r.dlzka) <= 1.0; });
        });
        if (cela) uplne.push_back(&sada);
    }
    // With a single complete set nothing is repeated, so all views are kept.
    if (uplne.size() < 2) return vs;
    std::stable_sort(uplne.begin(), uplne.end(), [](const auto* a, const auto* b) { return a->front() < b->front(); });
    std::vector<bool> von(n, false);
    QStringList skupiny;
    for (size_t u = 0; u < uplne.size(); ++u) {
        QStringList vidy;
        for (size_t i : *uplne[u]) {
            vidy << vs[i].vid;
            // Only members of later complete sets are marked. Lone views and sets lacking the full
            // length dimension remain in the result, since nothing shows them to be repeats.
            if (u > 0) von[i] = true;
        }
        skupiny << vidy.join(QLatin1Char(','));
    }
    r.info << QStringLiteral("detail nakreslený %1× (pohľady %2) — použitá prvá sada")
                  .arg(QString::number(uplne.size()), skupiny.join(QStringLiteral(" / ")));
    std::vector<TPohlad> out;
    for (size_t i = 0; i < n; ++i)
        if (!von[i]) out.push_back(vs[i]);
    return out;
}

// Joins slanted lines interrupted by a break into one line. zlomy_k holds break edges in pairs,
// left then right; a line ending at the left edge is matched with one of equal slope starting at
// the right edge, and both are replaced by a line between their far ends. Lines without a partner
// are returned as they are.
std::vector<Ciara> _sikme_cez_zlomy(const std::vector<Ciara>& plne, const std::vector<double>& zlomy_k, double tol) {
    // Entries carry an identity, so that a line is told from an equal copy.
    struct Zaznam {
        size_t id;
        Ciara c;
    };
    std::vector<Zaznam> out;
    out.reserve(plne.size());
    for (const Ciara& c : plne) out.push_back({out.size(), c});
    size_t dalsie_id = out.size();
    auto je_v_out = [&](const Ciara& c) {
        return std::any_of(out.begin(), out.end(), [&](const Zaznam& z) { return z.c == c; });
    };
    // Vertical lines must be excluded before sklon is called, because it divides by the difference
    // in x.
    auto zvisla_alebo_vodorovna = [](const Ciara& c) {
        return std::fabs(c.x2 - c.x1) < 1e-6 || std::fabs(c.y2 - c.y1) < 0.001;
    };
    auto sklon = [](const Ciara& c) { return (c.y2 - c.y1) / (c.x2 - c.x1); };
    using B = std::pair<double, double>;
    auto konce = [](const Ciara& c, auto&& pred) {
        std::vector<B> r;
        for (const B& b : {B{c.x1, c.y1}, B{c.x2, c.y2}})
            if (pred(b.first)) r.push_back(b);
        return r;
    };
    auto odober = [&](const Ciara& c) {
        const auto it = std::find_if(out.begin(), out.end(), [&](const Zaznam& z) { return z.c == c; });
        if (it != out.end()) out.erase(it);
    };
    // A last edge without a partner is left out by the loop condition. Since out is copied anew
    // for each break, a line joined across one break can be joined again across the next.
    for (size_t k = 0; k + 1 < zlomy_k.size(); k += 2) {
        const double xl = zlomy_k[k], xp = zlomy_k[k + 1];
        // The loops run over copies because odober and push_back change out; g1 and g2 refer into
        // the copies and so stay valid after their entries are erased.
        const std::vector<Zaznam> snimka = out;
        for (const Zaznam& z1 : snimka) {
            const Ciara& g1 = z1.c;
            // The copy may hold a line that an earlier match has already used up, so its presence
            // in out is checked again here.
            if (!je_v_out(g1) || zvisla_alebo_vodorovna(g1)) continue;
            const double k1 = sklon(g1);
            // One end must lie at the left edge and the other clearly to the left of it, so a line
            // that merely touches the edge or lies inside the break is no candidate.
            const auto e1 = konce(g1, [&](double x) { return std::fabs(x - xl) < tol; });
            const auto f1 = konce(g1, [&](double x) { return x < xl - tol; });
            if (e1.empty() || f1.empty()) continue;
            const std::vector<Zaznam> snimka2 = out;
            for (const Zaznam& z2 : snimka2) {
                const Ciara& g2 = z2.c;
                if (z2.id == z1.id || !je_v_out(g2) || zvisla_alebo_vodorovna(g2)) continue;
                const double k2 = sklon(g2);
                const auto e2 = konce(g2, [&](double x) { return std::fabs(x - xp) < tol; });
                const auto f2 = konce(g2, [&](double x) { return x > xp + tol; });
                // The slope may differ by 2 percent of k1, but by no less than 0.02: for k1 = 0.5
                // the limit is 0.02, for k1 = 3 it is 0.06.
                if (e2.empty() || f2.empty() || !(std::fabs(k1 - k2) <= 0.02 * std::max(1.0, std::fabs(k1)))) continue;
                // The continuation has to lie on the side the line is heading for: a rising line
                // may not resume lower beyond the break, nor a falling one higher.
                if ((e2.front().second - e1.front().second) * k1 < 0) continue;
                const Ciara spojena{f1.front().first, f1.front().second, f2.front().first, f2.front().second, g1.lt};
                odober(g1);
                odober(g2);
                out.push_back({dalsie_id++, spojena});
                break;
            }
        }
    }
    std::vector<Ciara> vysledok;
    vysledok.reserve(out.size());
    for (const Zaznam& z : out) vysledok.push_back(z.c);
    return vysledok;
}

// Finds drawn features in the segments that have no offset, whose true position is therefore
// unknown. Line ends, slanted or vertical lines and arcs are collected per segment, and
// neighbouring segments with findings are merged into one run that records its range in x, whether
// something touches the outer edge, and whether everything lies within the given bands.
std::vector<PrvkyBezKoty> _prvky_bez_koty(const Pohlad11& p, const std::vector<std::optional<double>>& posuny,
                                          double tol, const std::vector<Usek>& pasy) {
    // When every segment has an offset there is nothing to look for; an empty list ends here too.
    if (std::none_of(posuny.begin(), posuny.end(), [](const auto& v) { return !v; })) return {};
    const TPohlad& v = *p.view;
    auto na_okraji = [&](double y) { return std::min(std::fabs(y - p.Y0), std::fabs(y - p.Y1)) <= tol; };
    // Both heights must fall into the same band; a line running from one band into another is not
    // inside.
    auto v_pase = [&](double ya, double yb) {
        return std::any_of(pasy.begin(), pasy.end(), [&](const Usek& b) {
            return b.first - tol <= std::min(ya, yb) && std::max(ya, yb) <= b.second + tol;
        });
    };
    using Kluc4 = std::tuple<double, double, double, double>;
    auto kluc4 = [](double x1, double y1, double x2, double y2) {
        return Kluc4{base::py::round(x1, 4), base::py::round(y1, 4), base::py::round(x2, 4), base::py::round(y2, 4)};
    };
    // Bolt symbols are also matched against the plain lines of the view. Keys are rounded to 4
    // decimals and keep the direction, so a line with its ends swapped has a different key.
    std::set<Kluc4> znacky_dier;
    for (const Bolt& b : v.bolty)
        for (const Usecka& c : b.ciary) znacky_dier.insert(kluc4(c.x1, c.y1, c.x2, c.y2));
    std::vector<const Ciara*> vod, ine;
    for (const Ciara& c : v.segs) {
        if (_os(c.lt) || !(std::hypot(c.x2 - c.x1, c.y2 - c.y1) > 0.0001) || znacky_dier.count(kluc4(c.x1, c.y1, c.x2, c.y2)))
            continue;
        (std::fabs(c.y1 - c.y2) < std::max(0.001, 0.0005 * std::fabs(c.x1 - c.x2)) ? vod : ine).push_back(&c);
    }
    // Sorting by height lets the grouping below compare each line with the last level alone.
    std::stable_sort(vod.begin(), vod.end(), [](const Ciara* a, const Ciara* b) { return a->y1 + a->y2 < b->y1 + b->y2; });
    std::vector<std::pair<double, std::vector<Usek>>> vyska;
    for (const Ciara* c : vod) {
        const double ym = (c->y1 + c->y2) / 2;
        const Usek iv{std::min(c->x1, c->x2), std::max(c->x1, c->x2)};
        if (!vyska.empty() && ym - vyska.back().first <= 0.001)
            vyska.back().second.push_back(iv);
        else
            vyska.push_back({ym, {iv}});
    }
    std::vector<std::pair<double, double>> konce_vod;  // (x, level y)
    // Touching or overlapping pieces at one height are fused first, so a joint between pieces is
    // not taken for a feature. Pieces 0 to 4 and 4 to 9 become 0 to 9 and leave only the ends 0
    // and 9.
    for (auto& [y, iv] : vyska) {
        std::sort(iv.begin(), iv.end());
        std::vector<Usek> spoj{iv.front()};
        for (size_t i = 1; i < iv.size(); ++i) {
            if (iv[i].first <= spoj.back().second + 0.001)
                spoj.back().second = std::max(spoj.back().second, iv[i].second);
            else
                spoj.push_back(iv[i]);
        }
        for (const Usek& u : spoj) {
            konce_vod.emplace_back(u.first, y);
            konce_vod.emplace_back(u.second, y);
        }
    }
    struct Nalez {
        int i;
        double x_od, x_do;
        bool okraj, pas;
    };
    std::vector<Nalez> nalez;
    for (size_t i = 0; i < p.useky.size() && i < posuny.size(); ++i) {
        if (posuny[i]) continue;
        // Segments are stored scaled and measured from X0, so they are divided by the scale to
        // compare them with the lines: with X0 = 20 and scale 10, a segment from 50 to 150 covers
        // 25 to 35 on the drawing.
        const double ka = p.X0 + p.useky[i].first / p.s, kb = p.X0 + p.useky[i].second / p.s;
        struct Bod {
            double x;
            bool okraj, pas;
        };
        std::vector<Bod> body;
        for (const auto& [x, y] : konce_vod)
            if (ka + tol < x && x < kb - tol) body.push_back({x, na_okraji(y), v_pase(y, y)});
        auto clamp = [&](double x) { return std::min(std::max(x, ka), kb); };
        for (const Ciara* c : ine) {
            // A line counts when any part of it reaches into the segment, even if both its ends
            // lie outside; the ends are then clamped to the segment.
            if (!(std::max(c->x1, c->x2) > ka + tol && std::min(c->x1, c->x2) < kb - tol)) continue;
            const bool okraj = na_okraji(c->y1) || na_okraji(c->y2), pas = v_pase(c->y1, c->y2);
            body.push_back({clamp(c->x1), okraj, pas});
            body.push_back({clamp(c->x2), okraj, pas});
        }
        for (const Obluk& o : v.arcs) {
            // An arc belongs to the segment holding its centre, so clamping its left side to ka
            // and its right side to kb is enough.
            if (!(ka + tol < o.cx && o.cx < kb - tol)) continue;
            const bool okraj = o.cy - o.r <= p.Y0 + tol || o.cy + o.r >= p.Y1 - tol;
            const bool pas = v_pase(o.cy - o.r, o.cy + o.r);
            body.push_back({std::max(o.cx - o.r, ka), okraj, pas});
            body.push_back({std::min(o.cx + o.r, kb), okraj, pas});
        }
        if (body.empty()) continue;
        // The starting values false and true are neutral for the "any" and "all" tests that
        // follow.
        Nalez n{static_cast<int>(i), body.front().x, body.front().x, false, true};
        for (const Bod& b : body) {
            n.x_od = std::min(n.x_od, b.x);
            n.x_do = std::max(n.x_do, b.x);
            n.okraj = n.okraj || b.okraj;
            n.pas = n.pas && b.pas;
        }
        nalez.push_back(n);
    }
    std::vector<PrvkyBezKoty> out;
    for (const Nalez& n : nalez) {
        // Runs grow only over consecutive indices: findings in segments 2, 3 and 5 give the runs 2
        // to 3 and 5 to 5. The edge flag holds if one segment sets it, the band flag only if all
        // do.
        if (!out.empty() && out.back().posledny == n.i - 1) {
            PrvkyBezKoty& b = out.back();
            b.posledny = n.i;
            b.x_do = std::max(b.x_do, n.x_do);
            b.na_okraji = b.na_okraji || n.okraj;
            b.v_pase = b.v_pase && n.pas;
        } else {
            out.push_back({n.i, n.i, n.x_od, n.x_do, n.okraj, n.pas});
        }
    }
    return out;
}

// Tells whether segment k of the transposed view shows nothing that would fix its position along
// the break direction, so that it may be shifted freely. Lines passing straight through are
// allowed; ends, corners, bolts, arcs and dimension points inside it are not. An index outside the
// segments throws, because of at().
bool prazdny(const KontextRozbalenia& kx, int k) {
    const Usek& u = kx.p->useky.at(static_cast<size_t>(k));
    // The range is narrowed by 0.05 on each side, so that points on the break edges or on the
    // outline don't count as content.
    const double lo = kx.Y0 + u.first / kx.s + 0.05, hi = kx.Y0 + u.second / kx.s - 0.05;
    auto dnu = [&](double x) { return lo < x && x < hi; };
    // End points (rounded to 3 decimals) in the order first entered, with
    // the lines ending there.
    std::vector<std::pair<std::pair<double, double>, std::vector<const Ciara*>>> konce;
    std::map<std::pair<double, double>, size_t> index;
    // The map only finds the slot of a point; the slots themselves stay in a vector in order of
    // entry.
    auto pridaj = [&](double x, double y, const Ciara* c) {
        const std::pair<double, double> kl{base::py::round(x, 3), base::py::round(y, 3)};
        const auto [it, novy] = index.emplace(kl, konce.size());
        if (novy) konce.push_back({kl, {}});
        konce[it->second].second.push_back(c);
    };
    for (const Ciara& c : kx.t->segs) {
        if (_os(c.lt)) continue;
        pridaj(c.x1, c.y1, &c);
        pridaj(c.x2, c.y2, &c);
    }
    for (const auto& [kl, ciary] : konce) {
        if (!dnu(kl.first)) continue;
        // A point inside is harmless only where at least two lines meet and all are parallel, that
        // is, where one straight line is drawn in pieces. A single line ending there is a feature.
        bool rovnobezne = ciary.size() >= 2;
        const double dx0 = ciary.front()->x2 - ciary.front()->x1, dy0 = ciary.front()->y2 - ciary.front()->y1;
        for (size_t i = 1; rovnobezne && i < ciary.size(); ++i) {
            const double dx = ciary[i]->x2 - ciary[i]->x1, dy = ciary[i]->y2 - ciary[i]->y1;
            // The cross product is compared with the product of the lengths, which limits the sine
            // of the angle to 0.001 whatever the lengths, and accepts opposite directions.
            rovnobezne = std::fabs(dx0 * dy - dy0 * dx) <= 0.001 * std::hypot(dx0, dy0) * std::hypot(dx, dy);
        }
        if (!rovnobezne) return false;
    }
    for (const Bolt& b : kx.t->bolty) {
        for (const Kruh& c : b.kruhy)
            if (dnu(c.cx)) return false;
        for (const KruhG& c : b.oblukyg)
            if (dnu(c.cx)) return false;
        for (const Usecka& c : b.ciary)
            if (dnu(c.x1) || dnu(c.x2)) return false;
    }
    for (const Obluk& o : kx.t->arcs)
        if (dnu(o.cx)) return false;
    // Horizontal in the transposed view means along the height; a dimension point inside the
    // segment ties it to a definite place.
    for (const Kota& kt : kx.t->koty)
        if (kt.vodorovna && (dnu(kt.a.x) || dnu(kt.b.x))) return false;
    return true;
}

// Computes how far each segment has to be moved so that the whole measures c, starting at 0. Each
// equation in kx.rov demands offset j minus offset i equal to v; these are solved by least squares
// together with the two outer ends. Returns nothing if the equations contradict each other, if a
// segment with content stays undetermined, or if segments would overlap.
std::optional<std::vector<double>> posuny_vysky(const KontextRozbalenia& kx, double c) {
    const int n = kx.n;
    const auto& useky = kx.p->useky;
    if (n < 2 || useky.size() < static_cast<size_t>(n)) return std::nullopt;
    // The indices are used unchecked in the matrix and in urc below, so a bad equation has to end
    // the calculation here.
    for (const RovnicaPosunu& r : kx.rov)
        if (r.i < 0 || r.j < 0 || r.i >= n || r.j >= n || r.i == r.j) return std::nullopt;
    struct Riadok {
        std::optional<int> i;
        int j;
        double v;
    };
    std::vector<Riadok> riadky;
    for (const RovnicaPosunu& r : kx.rov) riadky.push_back({r.i, r.j, r.v});
    // The last segment must end at c and the first start at 0. With x0 = 0, x1 = 80 and c = 100
    // the last offset is 20 and the first 0. The row for the start has to stay last, because its
    // residual is later addressed as m - 1.
    riadky.push_back({std::nullopt, n - 1, c - kx.p->x1});
    riadky.push_back({std::nullopt, 0, -kx.p->x0});
    const Eigen::Index m = static_cast<Eigen::Index>(riadky.size());
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(m, n);
    Eigen::VectorXd B(m);
    for (Eigen::Index r = 0; r < m; ++r) {
        const Riadok& ri = riadky[static_cast<size_t>(r)];
        // The start is weighted 1000 times, so small disagreements among dimensions are spread
        // over the other offsets and the first segment practically stays at 0.
        const double w = ri.j == 0 && !ri.i ? 1000.0 : 1.0;
        A(r, ri.j) += w;
        if (ri.i) A(r, *ri.i) -= w;
        B(r) = ri.v * w;
    }
    // A segment is determined when a chain of equations links it to the first or last one. The
    // loop repeats until a pass adds nothing, since the equations come in no particular order.
    std::vector<bool> urc(static_cast<size_t>(n), false);
    urc[0] = urc[static_cast<size_t>(n - 1)] = true;
    for (bool pridal = true; pridal;) {
        pridal = false;
        for (const RovnicaPosunu& r : kx.rov) {
            if (urc[static_cast<size_t>(r.i)] != urc[static_cast<size_t>(r.j)]) {
                urc[static_cast<size_t>(r.i)] = urc[static_cast<size_t>(r.j)] = true;
                pridal = true;
            }
        }
    }
    // Guessing a place is acceptable only for a segment without content; otherwise its features
    // would get invented positions.
    for (int k = 0; k < n; ++k)
        if (!urc[static_cast<size_t>(k)] && !prazdny(kx, k)) return std::nullopt;
    std::vector<int> cols;
    for (int k = 0; k < n; ++k)
        if (urc[static_cast<size_t>(k)]) cols.push_back(k);
    // Only determined segments remain as unknowns, since a column without a link to either end
    // would leave the solution ambiguous.
    Eigen::MatrixXd Ac(m, static_cast<Eigen::Index>(cols.size()));
    for (size_t q = 0; q < cols.size(); ++q) Ac.col(static_cast<Eigen::Index>(q)) = A.col(cols[q]);
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(Ac, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const double eps = std::numeric_limits<double>::epsilon();
    // Singular values below this fraction of the largest count as zero. The same threshold is
    // handed to the solver before solve, so its rank agrees with the one counted here.
    const double prah = static_cast<double>(std::max<Eigen::Index>(Ac.rows(), Ac.cols())) * eps;
    const Eigen::VectorXd sv = svd.singularValues();
    const double smax = sv.size() ? sv.maxCoeff() : 0.0;
    Eigen::Index rank = 0;
    for (Eigen::Index q = 0; q < sv.size(); ++q)
        if (sv(q) > smax * prah) ++rank;
    if (rank < Ac.cols()) return std::nullopt;
    svd.setThreshold(prah);
    const Eigen::VectorXd x = svd.solve(B);
    Eigen::VectorXd res = (Ac * x - B).cwiseAbs();
    // The weight is taken out of the residual of the start row, so that the limit of 1.0 means the
    // same for every equation.
    res(m - 1) /= 1000.0;
    if (!(res.maxCoeff() <= 1.0)) return std::nullopt;
    std::vector<std::optional<double>> pos(static_cast<size_t>(n));
    for (size_t q = 0; q < cols.size(); ++q) pos[static_cast<size_t>(cols[q])] = x(static_cast<Eigen::Index>(q));
    // Undetermined segments are spread evenly between their determined neighbours. The first and
    // last are always determined, so k - 1 exists and the search for j ends in time.
    for (int k = 0; k < n;) {
        if (pos[static_cast<size_t>(k)]) {
            ++k;
            continue;
        }
        int j = k + 1;
        while (!pos[static_cast<size_t>(j)]) ++j;
        const double zac_ = useky[static_cast<size_t>(k - 1)].second + *pos[static_cast<size_t>(k - 1)];
        const double kon_ = useky[static_cast<size_t>(j)].first + *pos[static_cast<size_t>(j)];
        double dlz_ = 0.0;
        for (int q = k; q < j; ++q) dlz_ += useky[static_cast<size_t>(q)].second - useky[static_cast<size_t>(q)].first;
        // A run of j - k segments leaves one gap more than it has members. One segment 10 long
        // between 50 and 90 gets gaps of (90 - 50 - 10) / 2 = 15 and lies from 65 to 75.
        const double mez = (kon_ - zac_ - dlz_) / (j - k + 1);
        double poloha = zac_;
        for (int q = k; q < j; ++q) {
            poloha += mez;
            pos[static_cast<size_t>(q)] = poloha - useky[static_cast<size_t>(q)].first;
            poloha += useky[static_cast<size_t>(q)].second - useky[static_cast<size_t>(q)].first;
        }
        k = j;
    }
    std::vector<double> out(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) out[static_cast<size_t>(k)] = *pos[static_cast<size_t>(k)];
    // A segment may begin at most 0.6 before its predecessor ends. This also catches the negative
    // gaps that arise when free segments don't fit between their neighbours.
    for (int k = 0; k + 1 < n; ++k)
        if (useky[static_cast<size_t>(k + 1)].first + out[static_cast<size_t>(k + 1)] <
            useky[static_cast<size_t>(k)].second + out[static_cast<size_t>(k)] - 0.6)
            return std::nullopt;
    return out;
}

std::vector<TPohlad> _mierka_zo_zarovnaneho(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs,
                                            std::optional<double> mierka, const SluzbyMierky& sl) {
    // All scales are determined before any is borrowed and the list isn't updated later, so a
    // borrowed scale is never lent on to a third view.
    std::vector<std::optional<double>> mierky;
    mierky.reserve(vs.size());
    for (TPohlad& v : vs) mierky.push_back(sl.mierka_pohladu(v, mierka, {r.h, r.b}));
    auto standardna = [](double m) { return std::find(_STD_MIERKY.begin(), _STD_MIERKY.end(), m) != _STD_MIERKY.end(); };
    std::vector<TPohlad> out;
    out.reserve(vs.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        TPohlad& tv = vs[i];
        if ((mierky[i] && *mierky[i] != 0) || !tekla::zahlbenia::_ma_plnu_ciaru(tv)) {
            out.push_back(tv);
            continue;
        }
        std::optional<double> s;
        for (size_t j = 0; j < vs.size() && !s; ++j) {
            if (j == i || !mierky[j] || !standardna(*mierky[j]) || !_zarovnane_pohlady(tv, vs[j])) continue;
            s = mierky[j];
            r.info << QStringLiteral("pohľad %1: mierka 1:%2 zo zarovnaného pohľadu (kóty len cez zlom)")
                          .arg(tv.vid, base::py::format(*s, "g"));
        }
        if (!s && (r.kod == QLatin1String("I") || r.kod == QLatin1String("U")) && r.tf != 0 && !sl.zlomy_y(tv).empty()) {
            const Pohlad11 p(tv, 1.0);
            // Lengths are summed per height because a break divides an edge into pieces, none of
            // which need be long by itself.
            std::vector<std::pair<double, double>> dlz;  // height -> summed length, first seen first
            for (const Ciara& c : p.plne) {
                if (!(std::fabs(c.y1 - c.y2) < 0.001)) continue;
                const double y = base::py::round(c.y1, 3);
                auto it = std::find_if(dlz.begin(), dlz.end(), [&](const auto& e) { return e.first == y; });
                if (it == dlz.end())
                    dlz.emplace_back(y, std::fabs(c.x2 - c.x1));
                else
                    it->second += std::fabs(c.x2 - c.x1);
            }
            const double H = p.Y1 - p.Y0;
            std::set<double> dole, hore;
            for (const auto& [y, sucet] : dlz) {
                // Only heights where solid lines cover at least half the width count as flange
                // lines; the distances are then taken from the nearer outer edge, up to a quarter
                // of the height.
                if (!(sucet >= 0.5 * (p.X1 - p.X0))) continue;
                if (0.05 < y - p.Y0 && y - p.Y0 < 0.25 * H) dole.insert(base::py::round(y - p.Y0, 3));
                if (0.05 < p.Y1 - y && p.Y1 - y < 0.25 * H) hore.insert(base::py::round(p.Y1 - y, 3));
            }
            std::vector<double> sedi;
            for (double m : _STD_MIERKY) {
                // A scale fits if a distance from the bottom gives tf and the same distance
                // appears at the top. With a = 0.5 and tf = 10 a scale of 20 fits (0.5 * 20 = 10),
                // while 15 gives 7.5 and does not.
                const bool ok = std::any_of(dole.begin(), dole.end(), [&](double a) {
                    return std::fabs(a * m - r.tf) <= 0.15 &&
                           std::any_of(hore.begin(), hore.end(), [&](double b) { return std::fabs(a - b) <= 0.02; });
                });
                if (ok) sedi.push_back(m);
            }
            // If several standard scales fit, the evidence is ambiguous and the view stays without
            // one.
            if (sedi.size() == 1) {
                s = sedi.front();
                r.info << QStringLiteral("pohľad %1: mierka 1:%2 z hrúbky pásníc tf %3 (kóty len cez zlom)")
                              .arg(tv.vid, base::py::format(*s, "g"), base::py::format(r.tf, "g"));
            }
        }
        out.push_back(tv);
        if (s) out.back().mierka_pevna = s;
    }
    return out;
}

// Replaces views broken across their height by ones at full height. A view is transposed so that
// the height runs along x, candidate heights are tried with posuny_vysky, and the stretched view
// is transposed back. Views without a break, without a usable scale or without a clear height pass
// through unchanged.
std::vector<TPohlad> _rozbal_vysku(drawing::diery::Vysledok& r, std::vector<TPohlad>& vs, std::optional<double> mierka,
                                   const SluzbyRozbalenia& sl) {
    std::vector<TPohlad> out;
    out.reserve(vs.size());
    for (TPohlad& tv : vs) {
        const std::vector<Usek> zl = sl.mierka.zlomy_y(tv);
        if (zl.empty()) {
            out.push_back(tv);
            continue;
        }
        const std::optional<double> sm = sl.mierka.mierka_pohladu(tv, mierka, {r.h, r.b});
        if (!sm || !(*sm > 0)) {  // no scale, or none usable
            out.push_back(tv);
            continue;
        }
        const double s = *sm;
        TPohlad t = sl.transponuj(tv);
        std::vector<double> zk;
        for (const Usek& z : zl) zk.insert(zk.end(), {z.first, z.second});
        // The breaks found by zlomy_y replace those the constructor worked out, so zlomy_k, zlomy
        // and useky must all be rebuilt together from the same edges.
        Pohlad11 p(t, s);
        p.zlomy_k = zk;
        p.zlomy.clear();
        for (double z : zk) p.zlomy.push_back(p.x(z));
        std::vector<double> hranice{p.x0};
        hranice.insert(hranice.end(), p.zlomy.begin(), p.zlomy.end());
        hranice.push_back(p.x1);
        p.useky.clear();
        // Every second interval is a drawn segment, the others are breaks: one break from a to b
        // gives x0 to a and b to x1.
        for (size_t i = 0; i + 1 < hranice.size(); i += 2) p.useky.emplace_back(hranice[i], hranice[i + 1]);
        const int n = static_cast<int>(p.useky.size());
        // Because of the transposition, the X limits of p are the bottom and top of the original
        // view.
        const double Y0 = p.X0, Y1 = p.X1;
        double kresl = 0.0;
        for (const Usek& u : p.useky) kresl += u.second - u.first;

        std::vector<RovnicaPosunu> rov;
        for (const Kota& k : p.vod) {
            const auto ia = p.usek(k.a.x), ib = p.usek(k.b.x);
            // A dimension between two segments shows how much the breaks hide: a value of 500 over
            // a drawn distance of 120 demands offsets that differ by 380. Dimensions within one
            // segment say nothing about the break.
            if (ia && ib && *ia != *ib) rov.push_back({*ia, *ib, k.hodnota - (k.b.x - k.a.x)});
        }
        std::vector<const Ciara*> plne_t;
        for (const Ciara& c : t.segs)
            if (tekla::zahlbenia::_plna(c.lt)) plne_t.push_back(&c);
        // Breaks of the untransposed view run across the other direction, so in the transposed
        // view these are y positions.
        const std::vector<double> zl_x = Pohlad11(tv, s).zlomy_k;
        using B = std::pair<double, double>;
        auto pri = [](const Ciara& c, double x) {
            std::vector<B> e;
            for (const B& b : {B{c.x1, c.y1}, B{c.x2, c.y2}})
                if (std::fabs(b.first - x) < 0.02) e.push_back(b);
            return e;
        };
        // Break k lies between segments k and k + 1. A slanted line continuing beyond it reveals
        // the hidden length, because its slope is known and its rise across the break can be
        // measured.
        for (int k = 0; k + 1 < n && static_cast<size_t>(2 * k + 1) < zk.size(); ++k) {
            const double xl = zk[static_cast<size_t>(2 * k)], xp = zk[static_cast<size_t>(2 * k + 1)];
            for (const Ciara* g1 : plne_t) {
                const std::vector<B> e1 = pri(*g1, xl);
                const double d1 = g1->x2 - g1->x1;
                // Nearly flat lines are skipped since the rise is later divided by the slope,
                // which would magnify small drawing errors.
                if (e1.empty() || std::fabs(d1) < 1e-6 || std::fabs(g1->y2 - g1->y1) < 0.02 * std::fabs(d1)) continue;
                const double k1 = (g1->y2 - g1->y1) / d1;
                const Ciara* g2 = nullptr;
                for (const Ciara* c : plne_t) {
                    if (c == g1 || !(std::fabs(c->x2 - c->x1) > 1e-6)) continue;
                    const double k2 = (c->y2 - c->y1) / (c->x2 - c->x1);
                    if (!(std::fabs(k2 - k1) <= 0.01 * std::max(1.0, std::fabs(k1)))) continue;
                    if (std::fabs(c->x1 - xp) < 0.02 || std::fabs(c->x2 - xp) < 0.02) {
                        g2 = c;
                        break;
                    }
                }
                if (!g2) continue;
                // The call to pri can't come back empty: g2 was chosen by the same limit of 0.02
                // from xp.
                const double ya = e1.front().second, yb = pri(*g2, xp).front().second;
                const double lo = std::min(ya, yb), hi = std::max(ya, yb);
                // If a break of the other direction lies between the two heights, the drawn rise
                // is shortened too and can't be turned into a length.
                if (std::any_of(zl_x.begin(), zl_x.end(), [&](double z) { return lo < z && z < hi; })) continue;
                // With a rise of 0.5, slope 0.5 and scale 10, the hidden length is 0.5 / 0.5 * 10
                // = 10. The equation then places segment k + 1 that far behind the end of segment
                // k.
                const double medzera = (yb - ya) / k1 * s;
                rov.push_back({k, k + 1,
                               p.useky[static_cast<size_t>(k)].second + medzera - p.useky[static_cast<size_t>(k + 1)].first});
                // One matching line per break is enough; further ones are not consulted.
                break;
            }
        }
        const bool cez = !rov.empty();

        std::vector<double> cele;
        for (const Kota& k : tv.koty) {
            if (k.vodorovna) continue;
            if (std::fabs(std::min(k.a.y, k.b.y) - Y0) < 0.05 && std::fabs(std::max(k.a.y, k.b.y) - Y1) < 0.05)
                cele.push_back(k.hodnota);
        }
        const std::vector<double> menovite =
            r.kod == QLatin1String("B") ? std::vector<double>{r.h, r.dlzka} : std::vector<double>{r.h, r.b};
        // Order matters, as the first usable candidate wins: heights dimensioned over the whole
        // view come before the nominal sizes of the part.
        std::vector<double> kandidati;
        for (double c : cele)
            if (std::find(kandidati.begin(), kandidati.end(), c) == kandidati.end()) kandidati.push_back(c);
        for (double c : menovite)
            if (c != 0 && std::find(cele.begin(), cele.end(), c) == cele.end()) kandidati.push_back(c);
        const KontextRozbalenia kx{&t, &p, s, Y0, n, rov};
        std::vector<double> kand;
        std::vector<std::pair<double, std::vector<double>>> pos_k;
        for (double c : kandidati) {
            // A height smaller than the drawn segments together can't be right, as they would have
            // to overlap.
            if (c < kresl - 0.6) continue;
            auto pos = posuny_vysky(kx, c);
            if (!pos) continue;
            kand.push_back(c);
            auto it = std::find_if(pos_k.begin(), pos_k.end(), [&](const auto& e) { return e.first == c; });
            if (it == pos_k.end())
                pos_k.emplace_back(c, std::move(*pos));
            else
                it->second = std::move(*pos);
        }
        // With only nominal sizes to go by, several may fit. Solid lines at distance tf from both
        // the bottom and the top show that the view looks at the full profile height, which
        // settles it in favour of r.h.
        if (kand.size() > 1 && cele.empty() && !cez && (r.kod == QLatin1String("I") || r.kod == QLatin1String("U")) &&
            std::find(kand.begin(), kand.end(), r.h) != kand.end()) {
            std::set<double> hl, hl_h;
            for (const Ciara& c : tv.segs) {
                if (!tekla::zahlbenia::_plna(c.lt) || !(std::fabs(c.y1 - c.y2) < 0.001)) continue;
                hl.insert(base::py::round((c.y1 - Y0) * s, 1));
                hl_h.insert(base::py::round((Y1 - c.y1) * s, 1));
            }
            auto pri_tf = [&](const std::set<double>& m) {
                return std::any_of(m.begin(), m.end(), [&](double v) { return std::fabs(v - r.tf) <= 0.3; });
            };
            if (pri_tf(hl) && pri_tf(hl_h)) kand = {r.h};
        }
        // Several candidates are acceptable only with support from a full dimension or an equation
        // across a break; otherwise the choice would be a guess and the view stays as drawn.
        if (kand.empty() || (kand.size() > 1 && cele.empty() && !cez)) {
            out.push_back(tv);
            continue;
        }
        const double vyska = kand.front();
        const auto it = std::find_if(pos_k.begin(), pos_k.end(), [&](const auto& e) { return e.first == vyska; });
        // The iterator is valid because each value in kand was entered in pos_k along with its
        // offsets.
        std::optional<TPohlad> w = sl.rozbal_zlomy(t, s, vyska, zk, it->second);
        if (!w) {
            out.push_back(tv);
            continue;
        }
        const QString v = base::py::format(vyska, "g");
        r.info << QStringLiteral("pohľad %1: prelomený naprieč výškou — rozbalený na %2").arg(tv.vid, v);
        // The warning goes out beside the info because the height is known but the shape hidden in
        // the break is not.
        r.varovania << QStringLiteral(
                           "pohľad %1: prelomený naprieč výškou — výška rozbalená podľa kót na %2, tvar vo zlome nie je "
                           "nakreslený, over")
                           .arg(tv.vid, v);
        out.push_back(sl.transponuj(*w));
    }
    return out;
}

// Returns the value of the first horizontal dimension that spans the whole outline within 0.05 at
// both ends, or nothing. Scale 1.0 keeps the outline in the same units as the dimension points.
std::optional<double> _kota_celeho(TPohlad& v) {
    if (!tekla::zahlbenia::_ma_plnu_ciaru(v)) return std::nullopt;
    const Pohlad11 p(v, 1.0);
    for (const Kota& k : v.koty) {
        if (!k.vodorovna) continue;
        if (std::fabs(std::min(k.a.x, k.b.x) - p.X0) < 0.05 && std::fabs(std::max(k.a.x, k.b.x) - p.X1) < 0.05)
            return k.hodnota;
    }
    return std::nullopt;
}

bool _zarovnane_pohlady(TPohlad& v1, TPohlad& v2) {
    if (!tekla::zahlbenia::_ma_plnu_ciaru(v1) || !tekla::zahlbenia::_ma_plnu_ciaru(v2)) return false;
    const Pohlad11 p1(v1, 1.0);
    const Pohlad11 p2(v2, 1.0);
    if (!(p1.X1 - p1.X0 > 5.0) || !(std::fabs(p1.X0 - p2.X0) <= 0.05) || !(std::fabs(p1.X1 - p2.X1) <= 0.05) ||
        p1.zlomy_k.size() != p2.zlomy_k.size())
        return false;
    // Equal length of both lists was checked above, so one index serves both.
    for (size_t n = 0; n < p1.zlomy_k.size(); ++n)
        if (!(std::fabs(p1.zlomy_k[n] - p2.zlomy_k[n]) <= 0.05)) return false;
    return true;
}

// Tells whether a view shows nothing but a rectangle: an outline of horizontal and vertical solid
// lines, with inner lines tolerated only where a plate thickness or a long hidden edge explains
// them. Arcs, ellipses, bolts with drawn geometry, hole marks and countersinks rule it out.
bool _holy_obdlznik(const TPohlad& tv, std::optional<double> s, const std::vector<std::optional<double>>& hrubky) {
    std::vector<const Ciara*> pl;
    for (const Ciara& c : tv.segs)
        if (tekla::zahlbenia::_plna(c.lt)) pl.push_back(&c);
    if (pl.empty()) return false;
    if (!tv.arcs.empty() || tv.obluky_diel != 0 || (tv.elipsy && !tv.elipsy->empty()) || !tv.znacky_dier.empty() ||
        !tv.zahlbenia.empty())
        return false;
    for (const Bolt& b : tv.bolty)
        if (!b.kruhy.empty() || !b.ciary.empty() || !b.oblukyg.empty() || b.obluky != 0) return false;
    auto zvisla = [](const Ciara& c) { return std::fabs(c.x1 - c.x2) < 0.001; };
    auto vodorovna = [](const Ciara& c) { return std::fabs(c.y1 - c.y2) < 0.001; };
    for (const Ciara* c : pl)
        if (!zvisla(*c) && !vodorovna(*c)) return false;
    // The limits come from solid lines alone, so projecting lines of other types don't enlarge the
    // rectangle.
    double x0 = pl.front()->x1, x1 = x0, y0 = pl.front()->y1, y1 = y0;
    for (const Ciara* c : pl) {
        x0 = std::min({x0, c->x1, c->x2});
        x1 = std::max({x1, c->x1, c->x2});
        y0 = std::min({y0, c->y1, c->y2});
        y1 = std::max({y1, c->y1, c->y2});
    }
    auto na_konci = [&](const Ciara& c) { return std::min(std::fabs(c.x1 - x0), std::fabs(c.x1 - x1)); };
    for (const Ciara& c : tv.segs) {
        if (tekla::zahlbenia::_plna(c.lt) || _os(c.lt)) continue;
        const double dl = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        // Two kinds of non-solid lines are tolerated: horizontal ones strictly inside and at least
        // 30 percent of the width long, and vertical ones lying on an end and no longer than the
        // height.
        const bool pozdlzna = vodorovna(c) && std::min(c.y1, c.y2) > y0 + 0.02 && std::max(c.y1, c.y2) < y1 - 0.02 &&
                              dl >= 0.3 * (x1 - x0);
        const bool koncova = zvisla(c) && dl <= (y1 - y0) + 0.02 && na_konci(c) < 0.02;
        if (!pozdlzna && !koncova) return false;
    }
    std::vector<double> hr_;
    for (const auto& t : hrubky)
        if (t && *t > 0) hr_.push_back(*t);
    for (const Ciara* c : pl) {
        if (zvisla(*c)) {
            if (na_konci(*c) > 0.02) return false;
            continue;
        }
        const double od_hrany = std::min(std::fabs(c->y1 - y0), std::fabs(c->y1 - y1));
        if (od_hrany <= 0.02) continue;
        // A solid horizontal line away from the edges can be explained only by a thickness, and
        // comparing it needs both a scale and a positive thickness.
        if (!s || *s == 0 || hr_.empty()) return false;
        const double d_ = od_hrany * *s;
        if (std::none_of(hr_.begin(), hr_.end(), [&](double t) { return std::fabs(d_ - t) <= std::max(0.5, 0.15 * t); }))
            return false;
    }
    return true;
}

// Counts horizontal lines strictly between two scaled heights, solid ones first and the remaining
// ones second. Lines under 1.0 in real length and those _os picks out are left out.
std::pair<int, int> typy_ciar(double y_od, double y_do, const TPohlad& tv_, const Pohlad11& p_) {
    int plne = 0, skryte = 0;
    for (const Ciara& c : tv_.segs) {
        if (std::fabs(c.y1 - c.y2) > 1e-6 || std::fabs(c.x1 - c.x2) * p_.s < 1.0 || _os(c.lt)) continue;
        const double y = p_.y(c.y1);
        if (!(y_od < y && y < y_do)) continue;
        ++(tekla::zahlbenia::_plna(c.lt) ? plne : skryte);
    }
    return {plne, skryte};
}

// Judges which side of a U or L part the main view shows. For U each view contributes a mark and
// the marks must agree; for L the heel edge and the line type of the leg decide about mirroring.
// Nothing is returned when the code or the views give no basis for judging.
std::optional<drawing::diery::StranaDielu> _strana_pohladu(const QString& code, const std::vector<PohladDielu>& pp,
                                                     double tf, double tw) {
    (void)tw;
    if (code != QLatin1String("U") && code != QLatin1String("L")) return std::nullopt;
    const PohladDielu* hlavny = nullptr;
    for (const PohladDielu& e : pp)
        if (e.plocha == QLatin1String("v") && e.tv && e.p) {
            hlavny = &e;
            break;
        }
    if (!hlavny) {
        // A channel drawn in views onto its flanges alone: one, the view
        // from above, or two, one over the other, the front view's place
        // between them. The flange a view sees and the edge its web stands
        // at tell the side as they do beside a front view (a view below it
        // with the web at its top edge, one above with the web at its
        // bottom edge: the open side toward the viewer).
        if (code != QLatin1String("U")) return std::nullopt;
        std::vector<const PohladDielu*> pasnice;
        for (const PohladDielu& e : pp)
            if (e.plocha == QLatin1String("p") && e.p && e.tv) pasnice.push_back(&e);
        if (pasnice.empty() || pasnice.size() > 2) return std::nullopt;
        // Afterwards index 0 is the upper view, on which the meaning of i == 0 below rests.
        if (pasnice.size() == 2 && pasnice[0]->p->Y0 < pasnice[1]->p->Y0) std::swap(pasnice[0], pasnice[1]);
        // The two must stand clear of each other in height and overlap in width, otherwise the
        // place of the front view between them can't be inferred.
        if (pasnice.size() == 2 && (!(pasnice[1]->p->Y1 <= pasnice[0]->p->Y0 + 1e-6) ||
                                    pasnice[0]->p->X0 > pasnice[1]->p->X1 || pasnice[1]->p->X0 > pasnice[0]->p->X1))
            return std::nullopt;
        drawing::diery::StranaDielu out;
        out.kod = code;
        for (std::size_t i = 0; i < pasnice.size(); ++i) {
            const PohladDielu& e = *pasnice[i];
            if (e.ref != HORE && e.ref != DOLE) return std::nullopt;
            const bool nad = pasnice.size() == 2 && i == 0;
            const bool otvorena = nad ? e.ref == DOLE : e.ref == HORE;
            out.znaky.emplace_back(QStringLiteral("pohľad %1 bez čelného").arg(e.tv->vid),
                                   otvorena ? OTVORENA : CHRBAT);
        }
        bool ma_chrbat = false, ma_otvorenu = false;
        for (const auto& [k, v] : out.znaky) (v == CHRBAT ? ma_chrbat : ma_otvorenu) = true;
        out.rozpor = ma_chrbat && ma_otvorenu;
        // The side is set only when all marks agree; on a contradiction just rozpor is raised and
        // od_chrbta stays as it was.
        if (ma_chrbat != ma_otvorenu) out.od_chrbta = ma_chrbat;
        return out;
    }
    const TPohlad& tv = *hlavny->tv;
    const Pohlad11& p = *hlavny->p;
    const double H = p.vyska;
    drawing::diery::StranaDielu out;
    out.kod = code;

    if (code == QLatin1String("U")) {
        // The inner flange edges are sought in bands at bottom and top. With tf = 10 they run from
        // 0.5 to 13 and from H - 13 to H - 0.5, which leaves out the outline itself.
        const auto [p1, s1] = typy_ciar(0.5, tf + 3.0, tv, p);
        const auto [p2, s2] = typy_ciar(H - tf - 3.0, H - 0.5, tv, p);
        const int plne = p1 + p2, skryte = s1 + s2;
        // Mostly non-solid flange edges mean the web covers them, so the back is seen; a tie
        // counts as open. With no lines at all the front view gives no mark.
        if (plne || skryte) out.znaky.emplace_back(QStringLiteral("čelný pohľad"), skryte > plne ? CHRBAT : OTVORENA);
        for (const PohladDielu& e : pp) {
            if (e.plocha != QLatin1String("p") || (e.ref != HORE && e.ref != DOLE) || !e.p || !e.tv) continue;
            const bool pod = e.p->Y1 <= p.Y0 + 1e-6;
            const bool nad = !pod && e.p->Y0 >= p.Y1 - 1e-6;
            // A view overlapping the main one in height is neither below nor above it and gives no
            // evidence.
            if (!pod && !nad) continue;
            const bool web_pri = (pod && e.ref == HORE) || (nad && e.ref == DOLE);
            out.znaky.emplace_back(QStringLiteral("pohľad %1 %2").arg(e.tv->vid, pod ? QStringLiteral("pod") : QStringLiteral("nad")),
                                   web_pri ? OTVORENA : CHRBAT);
        }
        bool ma_chrbat = false, ma_otvorenu = false;
        for (const auto& [k, v] : out.znaky) (v == CHRBAT ? ma_chrbat : ma_otvorenu) = true;
        out.rozpor = ma_chrbat && ma_otvorenu;
        if (ma_chrbat != ma_otvorenu) out.od_chrbta = ma_chrbat;
        return out;
    }

    const QString ref_v = hlavny->ref;
    if (ref_v != HORE && ref_v != DOLE) return std::nullopt;
    // The inner line of the leg lies tf from the heel edge, and the narrow band of 0.6 on either
    // side keeps other lines out of the count.
    const double y_t = ref_v == DOLE ? tf : H - tf;
    const auto [plne, skryte] = typy_ciar(y_t - 0.6, y_t + 0.6, tv, p);
    out.znaky.emplace_back(QStringLiteral("päta"), ref_v);
    // Without a line there the result carries the heel mark alone and zrkadlit_x is not assigned.
    if (plne == 0 && skryte == 0) return out;
    const bool k_pozorovatelovi = plne >= skryte;
    out.znaky.emplace_back(QStringLiteral("rameno"),
                           k_pozorovatelovi ? QStringLiteral("k pozorovateľovi") : QStringLiteral("od pozorovateľa"));
    // Mirroring is needed for a heel at the top with the leg toward the viewer, or at the bottom
    // with the leg away; in the other two cases it is false.
    out.zrkadlit_x = (ref_v == HORE) == k_pozorovatelovi;
    return out;
}

}  // namespace tekla::zlomy
