/*
 * Reads a bent round tube from the solid lines of a view and turns it into a straight developed
 * tube with a list of bends. The lines become a graph of nodes and edges, which is walked from one
 * tube end to the other as straight pieces and bends in drawn units; a scale s turns these into
 * millimetres. _ohyb_rury drives this: it joins lines across breaks, tries the candidate scales,
 * tries the parse for rounded bends before the one for mitred corners, and keeps a result only
 * when its length agrees with the parts list. The piece list then feeds the bends, the messages
 * and the check of each arm against the view. _cast_kolienka is a separate path for a tube that is
 * a single arc without arms. In both, a return of true can also mean that only a message was left.
 */
#include "tekla/rura_ohnuta.hpp"
#include "tekla/rura_ohnuta_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <numeric>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/diel/stav.hpp"
#include "nc1/parser.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/proti_kresbe/proti_kresbe.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla {

// Left by _ohyb_rury for a tube whose bends and length were read but where some view draws bolt
// figures; the length and bends are then not written.
const QString RURA_S_DIERAMI = QStringLiteral("ohýbaná rúra s dierami — ručne");

namespace {

using base::py::degrees;
using base::py::radians;

// Positive when v lies counter-clockwise of u. The sign gives the direction of a bend, the size
// its sine when both vectors have length 1.
double cross(BodR u, BodR v) { return u.x * v.y - u.y * v.x; }
double dot(BodR u, BodR v) { return u.x * v.x + u.y * v.y; }
BodR operator-(BodR a, BodR b) { return {a.x - b.x, a.y - b.y}; }
BodR operator+(BodR a, BodR b) { return {a.x + b.x, a.y + b.y}; }
BodR operator*(double t, BodR a) { return {t * a.x, t * a.y}; }
double dlzka(BodR u) { return std::hypot(u.x, u.y); }

// A scale of 0 counts as no scale, because drawn sizes are got by dividing by it.
bool rura_ohnuta_ma_mierku(std::optional<double> s) { return s && *s != 0.0; }

// The tube as written (straight, developed along its axis) held against its
// view arm by arm: the view turned and moved so that the arm lies along x
// where its stretch of the axis lies in the developed tube, its sides at
// 0 and D; only what lies in the arm's band is held, the lines across the
// tube where a bend begins or ends taken as the export draws them. One
// record per arm that differs.
QStringList proti_ramenam(const Vysledok& r, const TPohlad& v, const std::vector<KusRury>& kusy, double s, double D) {
    // The part is built by writing r out as NC1 text and parsing it back, so the comparison sees
    // what is written. r must therefore already hold the developed length and the bends. Text that
    // cannot be parsed gives no records.
    nc1::Part diel;
    try {
        diel = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    } catch (const std::exception&) {
        return {};
    }
    // Start and end of each bend along the developed axis, in millimetres. An arm of 100 drawn
    // units and an arc of 50 at s = 10 give 1000 and 1500. A sharp corner has length 0 and gives
    // the same place twice.
    base::Json ohyby = base::Json::array();
    double x = 0.0;
    for (const KusRury& k : kusy) {
        if (k.typ == 'o') ohyby.push_back(x * s), ohyby.push_back((x + k.dl) * s);
        x += k.dl;
    }
    QStringList out;
    x = 0.0;
    // x advances before pieces are skipped, so bends still take up their stretch and the next arm
    // starts at the right place.
    for (const KusRury& k : kusy) {
        const double x0 = x;
        x += k.dl;
        const double n = dlzka(k.b - k.a);
        if (k.typ != 'r' || !(n > 0.0)) continue;
        // Unit vector along the arm in the direction of the walk. bod measures along it from the
        // arm's start and across it to the left, then lifts the axis to half a diameter. With an
        // arm going up from (10, 0), x0 = 0 and a drawn diameter of 6, the point (7, 5) goes to
        // (5, 6) and (13, 5) to (5, 0).
        const BodR u = (1.0 / n) * (k.b - k.a);
        const auto bod = [&](double px, double py) {
            const BodR d = BodR{px, py} - k.a;
            return BodR{x0 + dot(d, u), cross(u, d) + D / 2 / s};
        };
        // Moving points is not enough for an arc: its angles are in degrees from the x axis, so
        // they turn back by the arm's own direction.
        const double fi = std::atan2(u.y, u.x) * 180 / std::numbers::pi;
        // Each arm works on a fresh copy, since the coordinates are overwritten and the next arm
        // has to start from the drawn ones.
        auto w = std::make_shared<TPohlad>(v);
        for (Ciara& c : w->segs) {
            const BodR a = bod(c.x1, c.y1), b = bod(c.x2, c.y2);
            c.x1 = a.x, c.y1 = a.y, c.x2 = b.x, c.y2 = b.y;
        }
        for (Obluk& o : w->arcs) {
            const BodR c = bod(o.cx, o.cy);
            o.cx = c.x, o.cy = c.y, o.a0 -= fi, o.a1 -= fi;
        }
        for (Bolt& b : w->bolty) {
            for (Kruh& q : b.kruhy) {
                const BodR c = bod(q.cx, q.cy);
                q.cx = c.x, q.cy = c.y;
            }
            for (Usecka& q : b.ciary) {
                const BodR a = bod(q.x1, q.y1), c = bod(q.x2, q.y2);
                q.x1 = a.x, q.y1 = a.y, q.x2 = c.x, q.y2 = c.y;
            }
            for (KruhG& q : b.oblukyg) {
                const BodR c = bod(q.cx, q.cy);
                q.cx = c.x, q.cy = c.y;
            }
        }
        // The map ties the moved view to the one stretch of the developed tube this arm covers: x0
        // * s to x * s in millimetres, with the sides at 0 and D / s in drawn units, where bod has
        // put them.
        base::Json m = base::Json::object();
        m["segs"] = base::Json::array({base::Json::array({x0 * s, x * s, 0.0})});
        m["X0"] = 0.0;
        m["s"] = s;
        m["Y0"] = 0.0;
        m["Y1"] = D / s;
        m["plocha"] = "v";
        m["ref"] = "dole";
        m["vid"] = v.vid.toStdString();
        m["pasy"] = base::Json::array({base::Json::array({0.0, D / s, 0.0, D / s})});
        m["ohyby_x"] = ohyby;
        try {
            // The model is built after the lines have been moved, so that it is made from the
            // turned view. The record passed to porovnaj holds only pointers to w and p, so both
            // must live until the call returns. An exception skips this arm alone.
            const Pohlad11 p(*w, s);
            out.append(tekla::proti_kresbe::porovnaj(diel, {{w.get(), &p, m}}));
        } catch (const std::exception&) {
            continue;
        }
    }
    // Two arms of one view can yield the same text, which is kept once.
    out.removeDuplicates();
    return out;
}

// Nodes of a view: a point within 0.005 in x and in y of a node is that node
// (the first created wins). A grid of 0.005 cells keeps the lookup local.
class Uzly {
public:
    // A node's number is its index here. Entries are not removed, so numbers held by edges stay
    // valid even after a node has lost its edges.
    std::vector<BodR> body;

    // Returns the node's number, creating the node if needed. The tolerance equals the cell size,
    // so a match can lie only in the point's cell or one of its eight neighbours. A node keeps the
    // coordinates of its first point and does not drift: after 1.000, a point at 1.004 joins it,
    // but 1.008 becomes a new node.
    int uzol(double x, double y) {
        const auto kx = bunka(x), ky = bunka(y);
        int najlepsi = -1;
        for (std::int64_t i = kx - 1; i <= kx + 1; ++i)
            for (std::int64_t j = ky - 1; j <= ky + 1; ++j) {
                auto it = mriezka_.find(kluc(i, j));
                if (it == mriezka_.end()) continue;
                for (int n : it->second) {
                    const BodR& p = body[static_cast<std::size_t>(n)];
                    if (std::abs(p.x - x) <= 0.005 && std::abs(p.y - y) <= 0.005 && (najlepsi < 0 || n < najlepsi))
                        najlepsi = n;
                }
            }
        if (najlepsi >= 0) return najlepsi;
        const int n = static_cast<int>(body.size());
        body.push_back({x, y});
        mriezka_[kluc(kx, ky)].push_back(n);
        return n;
    }

private:
    // Cell numbers are held within ±1e15, because converting a double beyond the range of int64 is
    // undefined; the limit also leaves room for the ±1 in uzol.
    static std::int64_t bunka(double v) {
        const double c = std::floor(v / 0.005);
        return c > 1e15 ? std::int64_t(1e15) : (c < -1e15 ? std::int64_t(-1e15) : static_cast<std::int64_t>(c));
    }
    // Two different cells may share a key. That does no harm, since uzol compares the coordinates
    // of every node it finds under it.
    static std::uint64_t kluc(std::int64_t i, std::int64_t j) {
        return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(j);
    }
    std::unordered_map<std::uint64_t, std::vector<int>> mriezka_;
};

// An undirected edge between two node numbers. The order of a and b says nothing about the
// drawing, so code walking along an edge has to ask which end is the far one.
struct Hrana {
    int a = 0, b = 0;
};

// Steps shared by both parses: nodes, edges without repeats, then collinear
// edges joined at nodes of degree 2 until nothing joins.
void uzly_a_hrany(const std::vector<Ciara>& plne, Uzly& u, std::vector<Hrana>& hrany) {
    // The smaller node comes first in the key, so a line drawn twice, or once in each direction,
    // counts once. A repeat would raise the degree of its nodes and spoil the tests that rely on
    // it. Lines whose ends fall on one node are dropped.
    std::set<std::pair<int, int>> videne;
    for (const Ciara& c : plne) {
        const int a = u.uzol(c.x1, c.y1);
        const int b = u.uzol(c.x2, c.y2);
        if (a == b) continue;
        if (!videne.insert({std::min(a, b), std::max(a, b)}).second) continue;
        hrany.push_back({a, b});
    }
    // Passes until nothing joins, each joining at the first node (in order
    // of first appearance in the edge list) of degree 2 where the line runs
    // straight on. Edges are appended only, so a node's first appearance is
    // (its lowest live edge, its slot in that edge); the nodes that qualify
    // are kept ordered by it, and a join touches only its three nodes.
    std::vector<Hrana> vsetky = std::move(hrany);
    // A joined edge is marked dead instead of erased, so the indices in pri and in the ordering
    // keep their meaning.
    std::vector<char> zive(vsetky.size(), 1);
    const std::size_t n_uzlov = u.body.size();
    // Live edges at each node. New edges get the highest index and removal keeps the order, so the
    // first entry is always the lowest live edge, as the ordering key needs.
    std::vector<std::vector<std::size_t>> pri(n_uzlov);
    for (std::size_t i = 0; i < vsetky.size(); ++i) {
        pri[static_cast<std::size_t>(vsetky[i].a)].push_back(i);
        pri[static_cast<std::size_t>(vsetky[i].b)].push_back(i);
    }
    using Poradie = std::pair<std::size_t, int>;
    // The key under which a node now stands in kandidati. It must be remembered, because once the
    // node's edges change the old key can no longer be worked out to erase it.
    std::vector<std::optional<Poradie>> v_mnozine(n_uzlov);
    std::set<std::pair<Poradie, int>> kandidati;
    const auto vzdialeny = [&](std::size_t e, int n) { return vsetky[e].a == n ? vsetky[e].b : vsetky[e].a; };
    // Takes the node out of the candidates and puts it back only if it still qualifies. It has to
    // be called for every node whose edges have changed.
    const auto prepocitaj = [&](int n) {
        auto& stare = v_mnozine[static_cast<std::size_t>(n)];
        if (stare) kandidati.erase({*stare, n});
        stare.reset();
        const auto& e = pri[static_cast<std::size_t>(n)];
        if (e.size() != 2) return;
        const BodR P = u.body[static_cast<std::size_t>(vzdialeny(e[0], n))], N = u.body[static_cast<std::size_t>(n)],
                   Q = u.body[static_cast<std::size_t>(vzdialeny(e[1], n))];
        const BodR uu = N - P, vv = Q - N;
        // The sine of the turn may be at most 0.001, and the positive dot product rules out a line
        // folding back on itself. For (0, 0), (10, 0), (20, 0.005) the cross product is 0.05
        // against a limit of 0.1, so they join; with 0.05 as the last height it is 0.5, and they
        // stay apart. Chords of a bend that turn by whole degrees thus survive.
        if (!(std::abs(cross(uu, vv)) <= 0.001 * dlzka(uu) * dlzka(vv) && dot(uu, vv) > 0)) return;
        stare = Poradie{e[0], vsetky[e[0]].a == n ? 0 : 1};
        kandidati.insert({*stare, n});
    };
    for (std::size_t n = 0; n < n_uzlov; ++n) prepocitaj(static_cast<int>(n));
    while (!kandidati.empty()) {
        const int n = kandidati.begin()->second;
        // A copy, because the loop below removes entries from this very list.
        const auto e = pri[static_cast<std::size_t>(n)];
        const int p = vzdialeny(e[0], n), qn = vzdialeny(e[1], n);
        for (std::size_t i : e) {
            zive[i] = 0;
            for (int m : {vsetky[i].a, vsetky[i].b}) {
                auto& l = pri[static_cast<std::size_t>(m)];
                l.erase(std::remove(l.begin(), l.end(), i), l.end());
            }
        }
        vsetky.push_back({p, qn});
        zive.push_back(1);
        pri[static_cast<std::size_t>(p)].push_back(vsetky.size() - 1);
        pri[static_cast<std::size_t>(qn)].push_back(vsetky.size() - 1);
        // The joined node has lost both edges and drops out. Its two neighbours now see a longer
        // edge, perhaps in a slightly different direction, so they are judged again.
        for (int m : {n, p, qn}) prepocitaj(m);
    }
    // The live edges are returned in index order: untouched ones first, joined ones after them.
    hrany.clear();
    for (std::size_t i = 0; i < vsetky.size(); ++i)
        if (zive[i]) hrany.push_back(vsetky[i]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Arcs drawn with chords between crossbars

std::optional<ParsRury> _ohyb_pohlad(const std::vector<Ciara>& plne, double d) {
    // The parse finds the crossbars, follows the chains of chords between them and walks from one
    // tube end to the other. Here d is the diameter in drawn units, so the result depends on the
    // scale the caller tries. Anything that does not fit gives no result, which lets the caller go
    // on to the other parse or the next scale.
    constexpr double tol = 0.01;
    Uzly u;
    std::vector<Hrana> hrany;
    uzly_a_hrany(plne, u, hrany);
    const auto P = [&](int n) { return u.body[static_cast<std::size_t>(n)]; };
    const auto dlz = [&](const Hrana& h) { return dlzka(P(h.b) - P(h.a)); };

    // A crossbar meets the sides across: a line of the diameter's length that
    // another line carries on within 45° at one of its ends is a side's
    // chord (an inner arc's chord can come out as long as the diameter).
    std::vector<std::vector<std::size_t>> pri_uzle(u.body.size());
    for (std::size_t i = 0; i < hrany.size(); ++i) {
        pri_uzle[static_cast<std::size_t>(hrany[i].a)].push_back(i);
        pri_uzle[static_cast<std::size_t>(hrany[i].b)].push_back(i);
    }
    const auto napriec = [&](std::size_t i) {
        const Hrana& h = hrany[i];
        const BodR v = P(h.b) - P(h.a);
        for (const int n : {h.a, h.b})
            for (const std::size_t j : pri_uzle[static_cast<std::size_t>(n)]) {
                if (j == i) continue;
                const BodR w = P(hrany[j].b) - P(hrany[j].a);
                // The absolute value is needed because the direction an edge is stored in is
                // arbitrary. A side square to the bar gives 0; a neighbouring chord turned by 5°
                // gives 0.996 of the product of lengths, above 0.707, so the line is taken for
                // part of a side.
                if (std::abs(dot(v, w)) > std::cos(radians(45.0)) * dlzka(v) * dlzka(w)) return false;
            }
        return true;
    };
    std::vector<Hrana> pricky, ostatne;
    // The length may miss the diameter by 0.01 plus 0.2 %: for d = 20, lines from 19.95 to 20.05
    // can be crossbars. Everything else has to turn out to be part of a side.
    for (std::size_t i = 0; i < hrany.size(); ++i)
        (std::abs(dlz(hrany[i]) - d) <= tol + 0.002 * d && napriec(i) ? pricky : ostatne).push_back(hrany[i]);
    // Pieces lie between neighbouring crossbars, so three bars mean at least two pieces. A lone
    // arc with two ends does not pass here.
    if (pricky.size() < 3) return std::nullopt;
    const auto stred = [&](std::size_t i) { return 0.5 * (P(pricky[i].a) + P(pricky[i].b)); };
    // Unit vector across the tube, whose sign follows the stored edge and is arbitrary. The uses
    // below allow for that: they take absolute values, or a product in which the sign cancels, as
    // in the centre t * ni.
    const auto smer = [&](std::size_t i) {
        const BodR v = P(pricky[i].b) - P(pricky[i].a);
        const double l = dlzka(v);
        return BodR{v.x / l, v.y / l};
    };

    // From an end node of a crossbar to that bar; reaching such a node ends a chain.
    std::unordered_map<int, std::size_t> konce;
    for (std::size_t i = 0; i < pricky.size(); ++i) {
        konce[pricky[i].a] = i;
        konce[pricky[i].b] = i;
    }
    std::vector<std::vector<std::size_t>> pri(u.body.size());
    for (std::size_t i = 0; i < ostatne.size(); ++i) {
        pri[static_cast<std::size_t>(ostatne[i].a)].push_back(i);
        pri[static_cast<std::size_t>(ostatne[i].b)].push_back(i);
    }
    // Each side edge is walked once. The count is compared with the number of edges afterwards, so
    // a stray solid line makes the parse fail instead of being ignored.
    std::vector<char> pouzite(ostatne.size());
    std::size_t n_pouzitych = 0;
    // Chains per crossbar pair, in first-insertion order.
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::vector<std::vector<int>>>> kusy;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> kusy_ix;
    for (std::size_t i = 0; i < pricky.size(); ++i)
        for (int n0 : {pricky[i].a, pricky[i].b})
            for (std::size_t e0 : pri[static_cast<std::size_t>(n0)]) {
                if (pouzite[e0]) continue;
                // A chain is the list of nodes from one crossbar's end to the next crossbar end it
                // meets, both included.
                std::vector<int> retaz{n0};
                std::size_t e = e0;
                for (;;) {
                    pouzite[e] = 1;
                    ++n_pouzitych;
                    const int m = ostatne[e].a == retaz.back() ? ostatne[e].b : ostatne[e].a;
                    retaz.push_back(m);
                    if (konce.count(m)) break;
                    std::optional<std::size_t> dalsia;
                    int pocet = 0;
                    for (std::size_t f : pri[static_cast<std::size_t>(m)])
                        if (!pouzite[f]) {
                            ++pocet;
                            dalsia = f;
                        }
                    // Between crossbars a side neither forks nor stops, so exactly one unused edge
                    // must lead on.
                    if (pocet != 1) return std::nullopt;
                    e = *dalsia;
                }
                const std::size_t ci = konce.at(retaz.front()), cj = konce.at(retaz.back());
                // A side that comes back to its own crossbar bounds no piece of tube.
                if (ci == cj) return std::nullopt;
                // The lower bar comes first, so that both sides of a piece land under one key
                // whichever end they were walked from.
                const auto kl = std::make_pair(std::min(ci, cj), std::max(ci, cj));
                auto it = kusy_ix.find(kl);
                if (it == kusy_ix.end()) {
                    kusy_ix[kl] = kusy.size();
                    kusy.push_back({kl, {}});
                    it = kusy_ix.find(kl);
                }
                kusy[it->second].second.push_back(std::move(retaz));
            }
    if (n_pouzitych != ostatne.size()) return std::nullopt;
    // A piece of tube has two sides, so each pair of neighbouring bars needs exactly two chains.
    for (const auto& [kl, retaze] : kusy)
        if (retaze.size() != 2) return std::nullopt;

    std::vector<std::vector<std::size_t>> st(pricky.size());
    std::vector<char> v_st(pricky.size());
    for (const auto& [kl, retaze] : kusy) {
        st[kl.first].push_back(kl.second);
        st[kl.second].push_back(kl.first);
        v_st[kl.first] = v_st[kl.second] = 1;
    }
    // Bars with a single neighbour are the tube's ends. Two of them, and no bar with more than two
    // neighbours, make an open line of pieces; a closed ring standing apart is caught later by the
    // count of pieces.
    std::vector<std::size_t> zac;
    for (std::size_t i = 0; i < pricky.size(); ++i) {
        if (!v_st[i] || st[i].size() > 2) return std::nullopt;
        if (st[i].size() == 1) zac.push_back(i);
    }
    if (zac.size() != 2) return std::nullopt;

    ParsRury vysl;
    int oblukov = 0;
    // Crossbars within half a degree of parallel bound a straight piece, others a bend.
    const double sin05 = std::sin(radians(0.5));
    // The walk starts at the end bar with the lower index. This fixes where the developed length
    // begins and which way a bend counts as positive.
    std::size_t i = zac[0];
    std::optional<std::size_t> pred;
    for (std::size_t krok = 0; krok <= pricky.size(); ++krok) {
        std::optional<std::size_t> j;
        for (std::size_t k : st[i])
            if (!pred || k != *pred) {
                j = k;
                break;
            }
        if (!j) break;
        const BodR mi = stred(i), mj = stred(*j), ni = smer(i), nj = smer(*j);
        const double kr = cross(ni, nj);
        const auto& retaze = kusy[kusy_ix.at({std::min(i, *j), std::max(i, *j)})].second;
        if (std::abs(kr) < sin05) {
            // The bars of a straight piece must face each other: the line between their middles
            // may have no more than tol along the bar. Each side must also be a single edge, since
            // uzly_a_hrany has already joined what runs straight.
            if (std::abs(dot(mj - mi, ni)) > tol) return std::nullopt;
            for (const auto& r : retaze)
                if (r.size() != 2) return std::nullopt;
            vysl.kusy.push_back({'r', dlzka(mj - mi), 0.0, 0.0, 0, mi, mj});
        } else {
            // The bend's centre is where the lines of the two bars meet. With bar middles (0, 0)
            // and (10, 10) and directions (0, 1) and (1, 0), kr = -1 and t = 10, which puts the
            // centre at (0, 10) and the axis radius at 10 from both bars.
            const double t = cross(mj - mi, nj) / kr;
            const BodR c = mi + t * ni;
            const double Ri = dlzka(mi - c), Rj = dlzka(mj - c);
            // Both bars must stand at the same radius, and the axis radius must exceed half the
            // diameter, or the inner side would reach the centre.
            if (std::abs(Ri - Rj) > tol || Ri <= d / 2) return std::nullopt;
            for (const auto& r : retaze) {
                // Each side has to keep to one radius along its whole length, outer or inner. With
                // an axis radius of 10 and d = 6, the nodes of a chain all lie near 13 or all near
                // 7, within 0.02.
                bool von = true, dnu = true;
                for (int n : r) {
                    const double dd = dlzka(P(n) - c);
                    von = von && std::abs(dd - (Ri + d / 2)) <= 2 * tol;
                    dnu = dnu && std::abs(dd - (Ri - d / 2)) <= 2 * tol;
                }
                if (!von && !dnu) return std::nullopt;
            }
            const BodR a = mi - c, b = mj - c;
            // The angle comes out between 0 and 180°, and the sign kept beside it is 1 when the
            // walk turns counter-clockwise. In the example above it is 90° and positive, and the
            // axis length is 10 * 1.5708 = 15.71.
            const double th = std::atan2(std::abs(cross(a, b)), dot(a, b));
            vysl.kusy.push_back({'o', Ri * th, Ri, degrees(th), cross(a, b) > 0 ? 1 : -1, mi, mj});
            ++oblukov;
        }
        pred = i;
        i = *j;
    }
    // A tube with no bend is not for this reader. One piece fewer than bars proves that the walk
    // has passed every crossbar.
    if (oblukov == 0 || vysl.kusy.size() != pricky.size() - 1) return std::nullopt;
    vysl.uzly = std::move(u.body);
    return vysl;
}

// ---------------------------------------------------------------------------
// Sharp mitred corners

std::optional<ParsRury> _ostry_ohyb_pohlad(const std::vector<Ciara>& plne, double d) {
    // Here bends have no arc: arms meet in a slanted line across the tube. Such a line is longer
    // than the diameter, by 1 / cos of half the turn, so a 90° corner at d = 20 draws 28.28. The
    // walk goes arm by arm from one square end to the other.
    constexpr double tol = 0.01;
    const double tol_d = tol + 0.002 * d;
    Uzly u;
    std::vector<Hrana> hrany;
    uzly_a_hrany(plne, u, hrany);
    const auto P = [&](int n) { return u.body[static_cast<std::size_t>(n)]; };
    const auto dlz = [&](std::size_t h) { return dlzka(P(hrany[h].b) - P(hrany[h].a)); };
    const auto stred = [&](std::size_t h) { return 0.5 * (P(hrany[h].a) + P(hrany[h].b)); };
    struct Smer {
        BodR u;
        int b = 0;
    };
    // Direction away from node od along the edge, with the node at its far end; unlike in the
    // other parse, the sign matters here.
    const auto smer = [&](std::size_t h, int od) {
        const int b = hrany[h].a == od ? hrany[h].b : hrany[h].a;
        const BodR v = P(b) - P(od);
        const double l = dlzka(v);
        return Smer{{v.x / l, v.y / l}, b};
    };
    // Square means that the line's extent along s is no more than the tolerance.
    const auto kolmy = [&](std::size_t h, BodR s) { return std::abs(dot(P(hrany[h].b) - P(hrany[h].a), s)) <= tol_d; };

    std::vector<std::vector<std::size_t>> sus(u.body.size());
    for (std::size_t h = 0; h < hrany.size(); ++h) {
        sus[static_cast<std::size_t>(hrany[h].a)].push_back(h);
        sus[static_cast<std::size_t>(hrany[h].b)].push_back(h);
    }
    const auto stupen = [&](int n) { return sus[static_cast<std::size_t>(n)].size(); };
    std::vector<std::size_t> pricky, pokosy;
    std::vector<char> je_pricka(hrany.size()), je_pokos(hrany.size());
    for (std::size_t h = 0; h < hrany.size(); ++h) {
        const double l = dlz(h);
        // Node degrees tell the two kinds of line apart. At a tube end a corner joins the bar and
        // one side, so its degree is 2; at a mitre it joins the slanted line and a side of each
        // arm, so it is 3.
        if (std::abs(l - d) <= tol_d && stupen(hrany[h].a) == 2 && stupen(hrany[h].b) == 2) {
            pricky.push_back(h);
            je_pricka[h] = 1;
        } else if (l > d + tol && stupen(hrany[h].a) == 3 && stupen(hrany[h].b) == 3) {
            pokosy.push_back(h);
            je_pokos[h] = 1;
        }
    }
    if (pricky.size() != 2 || pokosy.empty()) return std::nullopt;
    // Only nodes that still carry an edge: a node joined away keeps degree 0.
    for (const auto& s : sus)
        if (!s.empty() && s.size() != 2 && s.size() != 3) return std::nullopt;

    // Marks edges already walked. It keeps the walk from turning back at a mitre, and shows at the
    // end whether some line was left over.
    std::vector<char> uz(hrany.size());
    std::size_t priecka = pricky[0];
    uz[priecka] = 1;
    BodR zaciatok = stred(priecka);
    ParsRury vysl;
    bool prvy = true, hotovo = false;
    for (std::size_t krok = 0; krok <= hrany.size() && !hotovo; ++krok) {
        std::pair<int, std::size_t> strany[2];
        // From each end of the current bar exactly one unused side must lead on. At a mitre the
        // sides of the arm just walked are already marked, which leaves those of the next arm.
        for (int k = 0; k < 2; ++k) {
            const int n = k == 0 ? hrany[priecka].a : hrany[priecka].b;
            int pocet = 0;
            for (std::size_t h : sus[static_cast<std::size_t>(n)])
                if (!uz[h] && !je_pricka[h]) {
                    ++pocet;
                    strany[k] = {n, h};
                }
            if (pocet != 1) return std::nullopt;
        }
        const auto [n1, h1] = strany[0];
        const auto [n2, h2] = strany[1];
        const Smer s1 = smer(h1, n1), s2 = smer(h2, n2);
        const BodR u1 = s1.u;
        // The two sides must run the same way and stand one diameter apart, measured across the
        // arm. At a mitre they start at different heights, so the plain distance between their
        // start nodes would be too long.
        if (std::abs(cross(u1, s2.u)) > 0.001 || dot(u1, s2.u) < 0) return std::nullopt;
        if (std::abs(std::abs(cross(P(n2) - P(n1), u1)) - d) > tol_d) return std::nullopt;
        // The first bar must be square to its arm; the last is held to the same when it is
        // reached.
        if (prvy && !kolmy(priecka, u1)) return std::nullopt;
        prvy = false;
        uz[h1] = uz[h2] = 1;
        const int k1 = s1.b, k2 = s2.b;
        std::optional<std::size_t> nasl;
        // The arm ends at the line that joins the far ends of both its sides. A mitre leads to
        // another arm, a bar ends the walk.
        for (const auto* zoznam : {&pokosy, &pricky}) {
            for (std::size_t h : *zoznam)
                if (!uz[h] && ((hrany[h].a == k1 && hrany[h].b == k2) || (hrany[h].a == k2 && hrany[h].b == k1))) {
                    nasl = h;
                    break;
                }
            if (nasl) break;
        }
        if (!nasl) return std::nullopt;
        uz[*nasl] = 1;
        if (je_pricka[*nasl]) {
            if (!kolmy(*nasl, u1)) return std::nullopt;
            const BodR kon = stred(*nasl);
            vysl.kusy.push_back({'r', dlzka(kon - zaciatok), 0.0, 0.0, 0, zaciatok, kon});
            hotovo = true;
            break;
        }
        std::vector<std::pair<int, std::size_t>> dalsie;
        for (int n : {hrany[*nasl].a, hrany[*nasl].b})
            for (std::size_t h : sus[static_cast<std::size_t>(n)])
                if (!uz[h]) dalsie.push_back({n, h});
        // Two unused sides must leave the mitre. Only the first gives the new direction here; that
        // the second runs parallel to it is tested in the next turn of the loop.
        if (dalsie.size() != 2) return std::nullopt;
        const BodR v = smer(dalsie[0].second, dalsie[0].first).u;
        const double kr = cross(u1, v);
        // A turn of less than 1° is not taken as a corner; it also keeps the division below away
        // from zero.
        if (std::abs(kr) < std::sin(radians(1.0))) return std::nullopt;
        const BodR sp = stred(*nasl);
        // Where the arm's axis meets the line through the mitre's middle in the next arm's
        // direction. For a true mitre this is the middle itself, which the next test confirms.
        const double t_ = cross(sp - zaciatok, v) / kr;
        const BodR roh = zaciatok + t_ * u1;
        if (dlzka(roh - sp) > tol_d) return std::nullopt;
        vysl.kusy.push_back({'r', t_, 0.0, 0.0, 0, zaciatok, roh});
        // A sharp corner has neither radius nor length, so the developed length is the sum of the
        // arms measured to the corners: arms of 100 and 50 give 150.
        vysl.kusy.push_back({'o', 0.0, 0.0, degrees(std::atan2(std::abs(kr), dot(u1, v))), kr > 0 ? 1 : -1, roh, roh});
        zaciatok = roh;
        priecka = *nasl;
    }
    if (!hotovo) return std::nullopt;
    // An edge left over belongs to something other than this tube, so the parse is refused.
    if (std::find(uz.begin(), uz.end(), 0) != uz.end()) return std::nullopt;
    if (std::none_of(vysl.kusy.begin(), vysl.kusy.end(), [](const KusRury& k) { return k.typ == 'o'; }))
        return std::nullopt;
    vysl.uzly = std::move(u.body);
    return vysl;
}

// ---------------------------------------------------------------------------
// The bent tube reader

namespace {

// A gap closed by spoj_zlomy. lo and hi are its edges on the running coordinate in drawn units;
// closing it does not restore the length left out of the drawing.
struct Zlom {
    char os = 'y';  // 'y': the broken line runs vertically, 'x': horizontally
    double lo = 0.0, hi = 0.0;
};

// Running (t) and fixed (c) coordinates of a segment's ends for a vertical
// (along y) or horizontal (along x) orientation.
double c_zac(const Ciara& g, bool zvisle) { return zvisle ? g.x1 : g.y1; }
double c_kon(const Ciara& g, bool zvisle) { return zvisle ? g.x2 : g.y2; }
double t_zac(const Ciara& g, bool zvisle) { return zvisle ? g.y1 : g.x1; }
double t_kon(const Ciara& g, bool zvisle) { return zvisle ? g.y2 : g.x2; }

// Sorted (key, index) pairs, searched by key ranges.
using Kluce = std::vector<std::pair<double, std::size_t>>;
// Calls f for each key from od to po, both included. Starting from index 0 makes sure that an
// entry whose key equals od is not passed over.
template <class F>
void v_rozsahu(const Kluce& k, double od, double po, F&& f) {
    auto it = std::lower_bound(k.begin(), k.end(), std::make_pair(od, std::size_t{0}));
    for (; it != k.end() && it->first <= po; ++it) f(it->second);
}

// Joins solid lines across drawn breaks (a gap 0.2 < g < 3.0 with a break
// mark at each end and nothing reaching into it), pair by pair in order,
// vertical before horizontal, starting again after each join.
void spoj_zlomy(std::vector<Ciara>& plne, const std::vector<Ciara>& zl_ciary, std::vector<Zlom>& zlomy_r) {
    // Break marks: lines across a vertical pair run horizontally (keyed by
    // y1), across a horizontal pair vertically (keyed by x1).
    Kluce znacky[2];
    for (std::size_t i = 0; i < zl_ciary.size(); ++i) {
        const Ciara& z = zl_ciary[i];
        if (std::abs(z.y1 - z.y2) < 0.001) znacky[1].push_back({z.y1, i});
        if (std::abs(z.x1 - z.x2) < 0.001) znacky[0].push_back({z.x1, i});
    }
    for (auto& k : znacky) std::sort(k.begin(), k.end());
    // Says whether a break mark stands within 0.05 of v. The search range is a hair wider, so that
    // rounding of its bounds cannot lose a mark; the test inside decides.
    const auto znacka = [&](double v, bool zvisle) {
        bool je = false;
        v_rozsahu(znacky[zvisle ? 1 : 0], v - 0.05 - 1e-12, v + 0.05 + 1e-12, [&](std::size_t i) {
            const Ciara& z = zl_ciary[i];
            if (std::abs((zvisle ? z.y1 : z.x1) - v) <= 0.05) je = true;
        });
        return je;
    };
    // Each join leaves one line fewer, so there are fewer passes than lines.
    const std::size_t kol = plne.size() + 1;
    for (std::size_t kolo = 0; kolo < kol; ++kolo) {
        // Built anew in each pass, because a join erases two lines and shifts the indices after
        // them.
        Kluce smery[2];  // [1] vertical, [0] horizontal
        for (std::size_t i = 0; i < plne.size(); ++i)
            for (int o = 0; o < 2; ++o)
                if (std::abs(c_zac(plne[i], o) - c_kon(plne[i], o)) < 0.03) smery[o].push_back({c_zac(plne[i], o), i});
        for (auto& k : smery) std::sort(k.begin(), k.end());
        std::vector<char> v_smere[2];
        for (int o = 0; o < 2; ++o) {
            v_smere[o].assign(plne.size(), 0);
            for (const auto& [c, i] : smery[o]) v_smere[o][i] = 1;
        }
        bool spojene = false;
        for (std::size_t i1 = 0; i1 < plne.size() && !spojene; ++i1) {
            std::vector<std::pair<std::size_t, int>> kandidati;  // (i2, 0 vertical / 1 horizontal)
            for (int o = 1; o >= 0; --o) {
                if (!v_smere[o][i1]) continue;
                const double c1 = c_zac(plne[i1], o);
                v_rozsahu(smery[o], c1 - 0.03, c1 + 0.03, [&](std::size_t i2) {
                    if (i2 > i1 && std::abs(c1 - c_zac(plne[i2], o)) < 0.03) kandidati.push_back({i2, o == 1 ? 0 : 1});
                });
            }
            // Sorting puts the lower partner first and, for the same partner, vertical before
            // horizontal. This fixes which of several possible joins is made.
            std::sort(kandidati.begin(), kandidati.end());
            for (const auto& [i2, poradie] : kandidati) {
                const bool zv = poradie == 0;
                const Ciara &g1 = plne[i1], &g2 = plne[i2];
                const double a1 = std::min(t_zac(g1, zv), t_kon(g1, zv)), b1 = std::max(t_zac(g1, zv), t_kon(g1, zv));
                const double a2 = std::min(t_zac(g2, zv), t_kon(g2, zv)), b2 = std::max(t_zac(g2, zv), t_kon(g2, zv));
                // The gap lies between the end of the lower line and the start of the upper one,
                // whichever comes first in the list: 0 to 40 and 41 to 90 give lo = 40 and hi =
                // 41. Overlapping lines give a negative gap, which the next test refuses.
                const double lo = b1 <= a2 ? b1 : b2, hi = b1 <= a2 ? a2 : a1;
                if (!(hi - lo > 0.2 && hi - lo < 3.0)) continue;
                if (!znacka(lo, zv) || !znacka(hi, zv)) continue;
                const double c1 = c_zac(g1, zv);
                // Another line on the same track that reaches into the gap by more than 0.05 shows
                // that the gap is not empty. The pair itself ends at the gap's edges and so
                // passes.
                bool otvorena = true;
                v_rozsahu(smery[zv ? 1 : 0], c1 - 0.03, c1 + 0.03, [&](std::size_t k) {
                    const Ciara& g = plne[k];
                    if (std::abs(c_zac(g, zv) - c1) < 0.03 && std::min(t_zac(g, zv), t_kon(g, zv)) < hi - 0.05 &&
                        std::max(t_zac(g, zv), t_kon(g, zv)) > lo + 0.05)
                        otvorena = false;
                });
                if (!otvorena) continue;
                std::vector<BodR> body{{g1.x1, g1.y1}, {g1.x2, g1.y2}, {g2.x1, g2.y1}, {g2.x2, g2.y2}};
                std::stable_sort(body.begin(), body.end(),
                                 [zv](BodR a, BodR b) { return zv ? a.y < b.y : a.x < b.x; });
                // The new line runs between the two outermost ends. It is built before the
                // erasing, because g1 and g2 refer into plne.
                const Ciara nova{body.front().x, body.front().y, body.back().x, body.back().y, g1.lt};
                // The higher index goes first, so that i1 still points at its line.
                plne.erase(plne.begin() + static_cast<std::ptrdiff_t>(i2));
                plne.erase(plne.begin() + static_cast<std::ptrdiff_t>(i1));
                plne.push_back(nova);
                // Each joined pair leaves a record, so a break across a tube can give one for each
                // side.
                zlomy_r.push_back({zv ? 'y' : 'x', lo, hi});
                spojene = true;
                break;
            }
        }
        if (!spojene) return;
    }
}

// A bolt counts only if it has something drawn: a circle, a line or an arc. One such bolt in one
// view is enough.
bool ma_diery(const Pohlady& vs) {
    for (const auto& v : vs)
        for (const Bolt& b : v->bolty)
            if (!b.kruhy.empty() || !b.ciary.empty() || !b.oblukyg.empty()) return true;
    return false;
}

// Lengths of straight pieces shortened by a drawn break, from dimensions of
// the view (then of the others) or, for one such piece, from the parts list.
// False when a length stays unsettled (or comes out not above 0).
bool dlzky_prerusenych(std::vector<KusRury>& kusy, std::vector<std::size_t>& prel, const std::vector<Zlom>& zlomy_r,
                       const Pohlady& vs, std::size_t iv, double s, double D, double dlzka_kus) {
    // A piece counts as broken when a gap lies strictly inside its extent along the gap's axis. It
    // is listed once, however many gaps it has.
    for (std::size_t k = 0; k < kusy.size(); ++k) {
        const KusRury& p = kusy[k];
        if (p.typ != 'r') continue;
        for (const Zlom& z : zlomy_r) {
            const double a = z.os == 'y' ? std::min(p.a.y, p.b.y) : std::min(p.a.x, p.b.x);
            const double b = z.os == 'y' ? std::max(p.a.y, p.b.y) : std::max(p.a.x, p.b.x);
            if (a < z.lo && z.hi < b) {
                prel.push_back(k);
                break;
            }
        }
    }
    if (prel.empty()) return true;
    // The view's own dimensions come first, so that where several fit equally well its own is the
    // one used.
    std::vector<const Kota*> koty_tv;
    for (const Kota& k : vs[iv]->koty) koty_tv.push_back(&k);
    for (std::size_t j = 0; j < vs.size(); ++j)
        if (j != iv)
            for (const Kota& k : vs[j]->koty) koty_tv.push_back(&k);
    std::vector<char> neurcena(kusy.size());
    for (std::size_t n : prel) {
        KusRury& p = kusy[n];
        const bool zvisly = std::abs(p.a.x - p.b.x) < std::abs(p.a.y - p.b.y);
        const auto t = [zvisly](const drawing::diely::Bod& b) { return zvisly ? b.y : b.x; };
        const double a = zvisly ? std::min(p.a.y, p.b.y) : std::min(p.a.x, p.b.x);
        const double b = zvisly ? std::max(p.a.y, p.b.y) : std::max(p.a.x, p.b.x);
        std::vector<const Kota*> kot;
        // The best match is a dimension along the piece's main direction whose feet stand at both
        // ends of its axis, within 0.15.
        for (const Kota* k : koty_tv)
            if (k->vodorovna == !zvisly && std::abs(std::min(t(k->a), t(k->b)) - a) < 0.15 &&
                std::abs(std::max(t(k->a), t(k->b)) - b) < 0.15)
                kot.push_back(k);
        std::optional<double> nova;
        if (kot.empty()) {
            // With no such dimension, one reaching past the piece's ends is looked for: to where
            // the axes meet, R beyond the start of a right-angle bend, or to the tube's outer or
            // inner side, half a diameter further or nearer. For R = 10 and a drawn diameter of 6
            // the offsets are 0, 10, 13 and 7.
            const double u0 = zvisly ? p.a.y : p.a.x, u1 = zvisly ? p.b.y : p.b.x;
            // Direction of the piece along the axis, so that the offsets extend it outward at both
            // ends.
            const double sg = u1 >= u0 ? 1.0 : -1.0, d_k = D / s;
            const auto posuny_p = [&](std::optional<std::size_t> sused) {
                if (!sused) return std::vector<double>{0.0};
                const double R = kusy[*sused].R;
                return std::vector<double>{0.0, R, R + d_k / 2, R - d_k / 2};
            };
            const auto pp = posuny_p(n > 0 ? std::optional<std::size_t>(n - 1) : std::nullopt);
            const auto pn = posuny_p(n + 1 < kusy.size() ? std::optional<std::size_t>(n + 1) : std::nullopt);
            const Kota* najdena = nullptr;
            double najdeny_sucet = 0.0;
            for (const Kota* k : koty_tv) {
                if (k->vodorovna != !zvisly) continue;
                const double lo_f = std::min(t(k->a), t(k->b)), hi_f = std::max(t(k->a), t(k->b));
                for (double d0 : pp)
                    for (double d1 : pn) {
                        const double e0 = u0 - sg * d0, e1 = u1 + sg * d1;
                        // The pair without offsets is left out, being the direct match already
                        // tried. Among the others the smallest total offset wins, and on a tie the
                        // first one found.
                        if (std::abs(std::min(e0, e1) - lo_f) <= 0.15 && std::abs(std::max(e0, e1) - hi_f) <= 0.15 &&
                            !(d0 == 0.0 && d1 == 0.0) && (!najdena || d0 + d1 < najdeny_sucet)) {
                            najdena = k;
                            najdeny_sucet = d0 + d1;
                        }
                    }
            }
            // The offsets are taken off again to leave the piece alone: a dimension of 1000 at s =
            // 10 reaching one axis corner at R = 10 gives 100 - 10 = 90 drawn units.
            if (najdena) nova = najdena->hodnota / s - najdeny_sucet;
        }
        if (!nova && !kot.empty()) nova = kot.front()->hodnota / s;
        // With a single broken piece the parts list settles it as what the others leave: 3000 at s
        // = 10 is 300, less 120 elsewhere, gives 180. With two broken pieces the rest could not be
        // shared out.
        if (!nova && prel.size() == 1) {
            double ostatne = 0.0;
            for (std::size_t k = 0; k < kusy.size(); ++k)
                if (k != n) ostatne += kusy[k].dl;
            nova = dlzka_kus / s - ostatne;
        }
        // A length that comes out not above 0 is no length.
        if (nova && *nova > 0.0)
            p.dl = *nova;
        else
            neurcena[n] = 1;
    }
    return std::find(neurcena.begin(), neurcena.end(), 1) == neurcena.end();
}

// The view's solid arcs as chords, none longer than `najviac` (drawn
// units) nor over more than 5 degrees: the export to DWG draws a bend's
// arcs as chords, and the renaming of its blocks makes arcs of them again
// (tekla_anonym), while a bent tube's parses walk chords between crossbars.
std::vector<Ciara> tetivy_oblukov(const TPohlad& v, double najviac) {
    std::vector<Ciara> out;
    for (const Obluk& o : v.arcs) {
        if (!(o.r > 0) || !std::isfinite(o.r) || !std::isfinite(o.a0) || !std::isfinite(o.a1)) continue;
        // Angles are brought into one turn and the end is raised above the start: 350° to 10°
        // becomes 350° to 370°, a sweep of 20° in at least four chords. Equal angles give a full
        // circle.
        const double a0 = std::fmod(o.a0, 360.0);
        double a1 = std::fmod(o.a1, 360.0);
        while (a1 <= a0) a1 += 360;
        const double dlz = radians(a1 - a0) * o.r;
        const double n =
            std::min(1000.0, std::max({1.0, std::ceil((a1 - a0) / 5), std::ceil(dlz / std::max(najviac, 1e-9))}));
        const auto bod = [&](double i) {
            const double u = radians(a0 + (a1 - a0) * i / n);
            return BodR{o.cx + o.r * std::cos(u), o.cy + o.r * std::sin(u)};
        };
        // A chord's end and the next one's start come from the same formula with the same number,
        // so they are equal and fall on one node.
        for (double i = 0; i < n; ++i) {
            const BodR a = bod(i), b = bod(i + 1);
            out.push_back({a.x, a.y, b.x, b.y, QString()});
        }
    }
    return out;
}

double sucet_dl(const std::vector<KusRury>& kusy) {
    double s = 0.0;
    for (const KusRury& k : kusy) s += k.dl;
    return s;
}

// A tube bent out of the view's plane shows an arm end-on: a circle of the
// tube's diameter with at least 12 distinct vertices, at least a diameter
// from the view's left and right ends.
bool mimo_roviny(Vysledok& r, const Pohlady& vs, const std::vector<std::optional<double>>& mierky, double D) {
    for (std::size_t iv = 0; iv < vs.size(); ++iv) {
        if (!rura_ohnuta_ma_mierku(mierky[iv])) continue;
        const double s = *mierky[iv];
        const double R_ = D / 2 / s;
        std::vector<BodR> body;
        for (const Ciara& c : vs[iv]->segs)
            if (!_os(c.lt)) {
                body.push_back({c.x1, c.y1});
                body.push_back({c.x2, c.y2});
            }
        // The 5° limit turns a full circle into 72 chords, far more vertices than the 12 asked for
        // below.
        for (const Ciara& c : tetivy_oblukov(*vs[iv], R_ / 2)) {
            body.push_back({c.x1, c.y1});
            body.push_back({c.x2, c.y2});
        }
        if (body.size() < 16) continue;
        double x0 = body[0].x, x1 = body[0].x;
        for (const BodR& p : body) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
        }
        // Pairs level within 0.005 and a diameter apart: points bucketed by
        // height (0.005 bands) and sorted by x within a band, so that each
        // point looks only at the two x windows one diameter away.
        const auto pas = [](double y) {
            const double c = std::floor(y / 0.005);
            return c > 1e15 ? std::int64_t(1e15) : (c < -1e15 ? std::int64_t(-1e15) : static_cast<std::int64_t>(c));
        };
        std::unordered_map<std::int64_t, std::vector<std::pair<double, std::size_t>>> pasy;
        for (std::size_t i = 0; i < body.size(); ++i) pasy[pas(body[i].y)].push_back({body[i].x, i});
        for (auto& [k, v] : pasy) std::sort(v.begin(), v.end());
        // Possible centres, each the middle of two points at one height and a diameter apart.
        // Rounding x to 3 decimals lets pairs that differ only by noise share a centre.
        std::set<std::pair<double, double>> strede;
        for (const BodR& p : body)
            for (std::int64_t c = pas(p.y) - 1; c <= pas(p.y) + 1; ++c) {
                auto it = pasy.find(c);
                if (it == pasy.end()) continue;
                for (double stred_x : {p.x - 2 * R_, p.x + 2 * R_}) {
                    auto j = std::lower_bound(it->second.begin(), it->second.end(),
                                              std::make_pair(stred_x - 0.01, std::size_t{0}));
                    for (; j != it->second.end() && j->first <= stred_x + 0.01; ++j) {
                        const BodR qq = body[j->second];
                        if (std::abs(p.y - qq.y) < 0.005 && std::abs(std::abs(qq.x - p.x) - 2 * R_) < 0.01)
                            strede.insert({base::py::round((p.x + qq.x) / 2, 3), p.y});
                    }
                }
            }
        // Points near a centre: a grid of cells one diameter wide.
        const double bunka = std::max(2 * R_ + 0.02, 1e-9);
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> mriezka;
        const auto kl = [](std::int64_t i, std::int64_t j) {
            return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(j);
        };
        const auto ix = [&](double v) {
            const double c = std::floor(v / bunka);
            return c > 1e15 ? std::int64_t(1e15) : (c < -1e15 ? std::int64_t(-1e15) : static_cast<std::int64_t>(c));
        };
        for (std::size_t i = 0; i < body.size(); ++i) mriezka[kl(ix(body[i].x), ix(body[i].y))].push_back(i);
        for (const auto& [cx, cy] : strede) {
            if (std::min(cx - x0, x1 - cx) < 2 * R_) continue;
            // A set of rounded points, so that a vertex shared by two chords counts once.
            std::set<std::pair<double, double>> na_kruhu;
            const auto bx = ix(cx), by = ix(cy);
            for (std::int64_t a = bx - 1; a <= bx + 1; ++a)
                for (std::int64_t b = by - 1; b <= by + 1; ++b) {
                    auto it = mriezka.find(kl(a, b));
                    if (it == mriezka.end()) continue;
                    for (std::size_t i : it->second) {
                        const BodR p = body[i];
                        if (std::abs(std::hypot(p.x - cx, p.y - cy) - R_) < 0.01)
                            na_kruhu.insert({base::py::round(p.x, 3), base::py::round(p.y, 3)});
                    }
                }
            if (na_kruhu.size() >= 12) {
                r.kontrola.append(QStringLiteral("pohľad ") + vs[iv]->vid +
                                  QStringLiteral(": rúra ohnutá mimo roviny pohľadu (rameno kolmo na pohľad, vidno "
                                                 "len jeho prierez) — dĺžky ramien z jedného pohľadu nejdú určiť, ručne"));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Returns true once the tube is settled, either with a length and bends written to r or with a
// message saying why not. On false r is unchanged.
bool _ohyb_rury(Vysledok& r, const Pohlady& vs, std::optional<double> mierka) {
    const double D = r.h;
    if (!(D != 0.0) || !std::isfinite(D)) return false;
    const std::vector<std::optional<double>> rozmery{D, D};
    std::vector<std::optional<double>> mierky;
    mierky.reserve(vs.size());
    // One entry per view in the same order, since mimo_roviny looks scales up by the view's index.
    for (const auto& v : vs) mierky.push_back(tekla::zlomy::_mierka_pohladu(*v, mierka, rozmery));

    for (std::size_t iv = 0; iv < vs.size(); ++iv) {
        TPohlad& v = *vs[iv];
        std::vector<Ciara> plne, zl_ciary;
        for (const Ciara& c : v.segs) {
            // Solid lines make up the tube; the others are kept only as possible break marks.
            // Solid lines of practically no length are dropped, as they have no direction.
            if (tekla::zahlbenia::_plna(c.lt)) {
                if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) > 0.000001) plne.push_back(c);
            } else {
                zl_ciary.push_back(c);
            }
        }
        if (plne.size() + v.arcs.size() < 8) continue;
        std::vector<Zlom> zlomy_r;
        spoj_zlomy(plne, zl_ciary, zlomy_r);
        // The chords of arcs depend on the scale being tried. This count lets each try cut plne
        // back to its straight lines before adding its own chords.
        const std::size_t rovnych = plne.size();

        // Scales in order of preference without repeats: the view's own, those of the other views,
        // then the one passed in. The first that passes the tests below is used.
        std::vector<double> kandidati;
        const auto pridaj = [&](std::optional<double> s) {
            if (rura_ohnuta_ma_mierku(s) && std::find(kandidati.begin(), kandidati.end(), *s) == kandidati.end())
                kandidati.push_back(*s);
        };
        pridaj(tekla::zlomy::_mierka_pohladu(v, mierka, rozmery));
        for (const auto& m : mierky) pridaj(m);
        pridaj(mierka);

        // The developed length of a parse at a scale the view's own figures
        // confirm, where the list states another: refused naming both when
        // no scale gives the list's.
        std::optional<double> proti_kusovniku;
        for (double s : kandidati) {
            const double d = D / s;
            plne.resize(rovnych);
            // Chords are held to half the diameter, so that none can be mistaken for a crossbar,
            // whose length is the whole diameter.
            const std::vector<Ciara> tetivy = tetivy_oblukov(v, d / 2);
            plne.insert(plne.end(), tetivy.begin(), tetivy.end());
            if (plne.size() < 8) continue;
            auto pars = _ohyb_pohlad(plne, d);
            if (!pars) pars = _ostry_ohyb_pohlad(plne, d);
            if (!pars) continue;
            std::vector<KusRury> kusy = std::move(pars->kusy);
            std::vector<std::size_t> prel;
            // Needs a finished parse, since a gap matters only for the piece it falls in. Lengths
            // left unsettled rule out this scale, not the whole view.
            if (!zlomy_r.empty() && !dlzky_prerusenych(kusy, prel, zlomy_r, vs, iv, s, D, r.dlzka)) continue;
            double Ldev = sucet_dl(kusy) * s;
            // A view broken across an arm draws no length there: the list's
            // settles it within a millimetre (the arms' lengths follow it).
            const bool mimo = zlomy_r.empty() ? drawing::diery::kota_mimo_kresby(r.dlzka, Ldev, s).has_value()
                                              : std::abs(Ldev - r.dlzka) > 1.0;
            // The parts list has to confirm the length. Without a length there, nothing does, and
            // no scale is accepted.
            if (!(r.dlzka > 0) || mimo) {
                // The view's figures confirm the scale only if there is at least one and each
                // agrees with the drawing. The first length confirmed like this is kept for the
                // message, while the other scales are still tried.
                const bool koty_sedia =
                    !v.koty.empty() && std::none_of(v.koty.begin(), v.koty.end(), [&](const Kota& k) {
                        const double kreslena = (k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y)) * s;
                        return drawing::diery::kota_mimo_kresby(k.hodnota, kreslena, s).has_value();
                    });
                if (r.dlzka > 0 && zlomy_r.empty() && koty_sedia && !proti_kusovniku) proti_kusovniku = Ldev;
                continue;
            }

            if (!prel.empty() && std::all_of(kusy.begin(), kusy.end(), [s](const KusRury& k) {
                    return k.typ != 'o' || std::abs(k.R * s - 100.0) <= 0.5;
                })) {
                double oblukL = 0.0;
                for (const KusRury& k : kusy)
                    if (k.typ == 'o') oblukL += k.dl;
                oblukL *= s;
                // The target is the list's length plus the fraction lost if the arcs entered it
                // rounded to a whole millimetre. A 90° bend at an axis radius of 100 is 157.08
                // long, so a list length of 1157 becomes 1157.08.
                const double cielova = r.dlzka + (oblukL - base::py::round_half_even(oblukL));
                if (std::abs(cielova - Ldev) <= 1.0) {
                    // The remainder is spread evenly over the broken pieces, since the lengths of
                    // the others are measured from the drawing; dividing by s brings it back to
                    // drawn units.
                    const double pridavok = (cielova - Ldev) / static_cast<double>(prel.size()) / s;
                    for (std::size_t k : prel) kusy[k].dl += pridavok;
                    Ldev = sucet_dl(kusy) * s;
                }
            }

            std::vector<drawing::diery::OhybRury> ka;
            double x = 0.0;
            for (const KusRury& k : kusy) {
                if (k.typ == 'o') {
                    drawing::diery::OhybRury o;
                    // A bend is placed at the middle of its arc along the developed axis. After an
                    // arm of 100, an arc of 15.71 at s = 10 is placed at (100 + 7.855) * 10 =
                    // 1078.55.
                    o.x = base::py::round((x + k.dl / 2) * s, 2);
                    o.uhol = base::py::round(k.zn * k.uhol, 2);
                    // The stored radius is that of the inner side: an axis radius of 100 mm and D
                    // = 60 give 70. A sharp corner leaves it unset, and the text below tells the
                    // two kinds apart by that.
                    if (k.R != 0.0) o.R = base::py::round(k.R * s - D / 2, 2);
                    ka.push_back(o);
                }
                x += k.dl;
            }
            // Asked only after the parse and the length agree, so the message goes to tubes that
            // really read as bent.
            if (ma_diery(vs)) {
                r.kontrola.append(RURA_S_DIERAMI);
                return true;
            }
            // Each dimension of the view held against the distance its feet
            // stand apart in the drawing (a broken view's are read with its
            // breaks).
            if (zlomy_r.empty()) {
                QStringList zle;
                for (const Kota& k : v.koty) {
                    if (!(k.hodnota > 0.0) || !std::isfinite(k.hodnota)) continue;
                    const double kreslena = (k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y)) * s;
                    // The allowance grows with the scale, as a small error in the drawing is then
                    // worth more millimetres: at s = 10 it is 1.2 mm. A figure that is out stops
                    // the reading before the length and bends are written.
                    if (std::fabs(k.hodnota - kreslena) > 1.0 + 0.02 * s)
                        zle.append(QStringLiteral("kóta ") + base::py::qfmt_g(k.hodnota) + QStringLiteral(" ≠ ") +
                                   base::py::qfmt_g(base::py::round(kreslena, 1)) + QStringLiteral(" v kresbe"));
                }
                if (!zle.isEmpty()) {
                    r.kontrola.append(QStringLiteral("ohýbaná rúra: pohľad ") + v.vid + QStringLiteral(": ") +
                                      zle.join(QStringLiteral(", ")) + QStringLiteral(" — výkres si protirečí, ručne"));
                    return true;
                }
            }
            QStringList ohyby;
            for (const auto& o : ka) {
                QString t = QStringLiteral("x ") + base::py::qfmt_g(o.x) + QStringLiteral(" ") +
                            base::py::qfmt_g(o.uhol) + QStringLiteral("° ");
                t += o.R ? QStringLiteral("R") + base::py::qfmt_g(*o.R + D / 2) + QStringLiteral(" (os)")
                         : QStringLiteral("ostrý roh (pokos)");
                ohyby.append(t);
            }
            // Written before r.dlzka is replaced, because the text quotes the length from the
            // parts list.
            r.info.append(QStringLiteral("ohýbaná rúra: rozvinutá dĺžka po osi ") + base::py::qfmt_f(Ldev, 2) +
                          QStringLiteral(" (kusovník ") + base::py::qfmt_g(r.dlzka) + QStringLiteral("); ohyby ") +
                          ohyby.join(QStringLiteral(", ")));
            r.dlzka = base::py::round(Ldev, 2);
            r.ka.assign(ka.begin(), ka.end());
            r.uhly = {0.0, 0.0, 0.0, 0.0};
            // Comes last, since proti_ramenam writes the part out from r. It needs an unbroken
            // view, where an arm's drawn length is also its developed length.
            if (zlomy_r.empty()) r.kontrola.append(proti_ramenam(r, v, kusy, s, D));
            return true;
        }
        // Reached only when no scale gave the list's length. The message replaces the earlier
        // records instead of joining them.
        if (proti_kusovniku) {
            r.kontrola = QStringList{
                QStringLiteral("ohýbaná rúra: pohľad ") + v.vid + QStringLiteral(": rozvinutá dĺžka po osi ") +
                base::py::qfmt_f(*proti_kusovniku, 2) + QStringLiteral(" v kresbe ≠ ") + base::py::qfmt_g(r.dlzka) +
                QStringLiteral(" v kusovníku — výkres si protirečí, ručne")};
            return true;
        }
    }
    // Tried only when no view could be read as a tube lying in its plane.
    return mimo_roviny(r, vs, mierky, D);
}

// ---------------------------------------------------------------------------
// Elbow segments

bool _cast_kolienka(Vysledok& r, const Pohlady& vs, std::optional<double> mierka) {
    // Looks for a view made of two end lines and two concentric sides between them. The centre
    // comes from the end lines and the radii from the side points; the length along the axis is
    // then held against the parts list. A view that fails a test is passed over for the next one.
    const double D = r.h;
    if (!(D != 0.0) || !std::isfinite(D)) return false;
    const std::vector<std::optional<double>> rozmery{D, D};
    for (const auto& vp : vs) {
        TPohlad& v = *vp;
        std::optional<double> s_ = tekla::zlomy::_mierka_pohladu(v, mierka, rozmery);
        if (!rura_ohnuta_ma_mierku(s_)) s_ = mierka;
        if (!rura_ohnuta_ma_mierku(s_) || !std::isfinite(*s_)) continue;
        const double s = *s_;
        const double d_ = D / s;
        // Chords of at most a quarter of the diameter cannot be taken for an end line, which must
        // be within 3 % of the whole diameter.
        std::vector<Ciara> konce, tetivy, ciary = tetivy_oblukov(v, d_ / 4);
        for (const Ciara& c : v.segs)
            if (tekla::zahlbenia::_plna(c.lt)) ciary.push_back(c);
        for (const Ciara& c : ciary) {
            const double l = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
            if (!(l > 1e-06)) continue;
            (std::abs(l - d_) <= 0.03 * d_ ? konce : tetivy).push_back(c);
        }
        if (konce.size() != 2 || tetivy.size() < 4) continue;
        const BodR A{konce[0].x1, konce[0].y1}, B{konce[0].x2, konce[0].y2};
        const BodR C{konce[1].x1, konce[1].y1}, E{konce[1].x2, konce[1].y2};
        const BodR uu = B - A, vv = E - C;
        const double k = cross(uu, vv);
        // Parallel end lines do not meet, so they give no centre.
        if (std::abs(k) < 1e-09) continue;
        const double t = ((C.x - A.x) * vv.y - (C.y - A.y) * vv.x) / k;
        const BodR stred = A + t * uu;
        double r_in = INFINITY, r_out = -INFINITY;
        for (const Ciara& c : tetivy)
            for (BodR p : {BodR{c.x1, c.y1}, BodR{c.x2, c.y2}}) {
                const double dd = dlzka(p - stred);
                r_in = std::min(r_in, dd);
                r_out = std::max(r_out, dd);
            }
        // The sides must be one diameter apart within 3 %, and the inner radius at least 0.3 of
        // the diameter. For a drawn diameter of 20, radii of 20 and 40 pass.
        if (std::abs(r_out - r_in - d_) > 0.03 * d_ || r_in < 0.3 * d_) continue;
        bool dobre = true;
        for (const Ciara& c : tetivy) {
            for (BodR p : {BodR{c.x1, c.y1}, BodR{c.x2, c.y2}}) {
                const double dd = dlzka(p - stred);
                // Both ends of each side line must lie on one of the two circles. At a drawn
                // diameter of 20 they may be off by 0.22.
                if (!(std::min(std::abs(dd - r_in), std::abs(dd - r_out)) <= 0.01 * d_ + 0.02)) dobre = false;
            }
            const double d1 = dlzka(BodR{c.x1, c.y1} - stred);
            const double polomer = std::abs(r_out - d1) < std::abs(r_in - d1) ? r_out : r_in;
            // Limits how coarsely an arc may be drawn: a chord over 30° is 0.518 of its radius and
            // still passes. A longer line, such as the side of a straight arm, does not.
            if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) > 0.52 * polomer) dobre = false;
            if (!dobre) break;
        }
        if (!dobre) continue;
        // The end lines have to stay in the ring, so neither may reach closer to the centre than
        // the inner side.
        for (const Ciara& c : konce)
            if (!(std::min(dlzka(BodR{c.x1, c.y1} - stred), dlzka(BodR{c.x2, c.y2} - stred)) >= r_in - 0.02))
                dobre = false;
        if (!dobre) continue;
        // The sweep between the two ends as seen from the centre (not the
        // acute angle of the end lines, which would read 120° as 60°).
        const BodR m1 = 0.5 * (A + B) - stred, m2 = 0.5 * (C + E) - stred;
        const double uhol = degrees(std::atan2(std::abs(cross(m1, m2)), dot(m1, m2)));
        // The axis runs midway between the sides. Radii of 20 and 40 at s = 5 give 150 mm, and a
        // 90° sweep then measures 235.6 mm along the axis.
        const double R_os = (r_in + r_out) / 2 * s;
        const double po_osi = radians(uhol) * R_os;
        // The list's length may differ by 2 mm or 3 %, whichever is more; 240 against 235.6
        // passes, as 7.2 is allowed. Without a length in the list this test is skipped.
        if (r.dlzka > 0 && std::abs(po_osi - r.dlzka) > std::max(2.0, 0.03 * r.dlzka)) continue;
        // The message replaces the earlier records, and the results gathered before are emptied,
        // so this verdict stands alone.
        r.kontrola = QStringList{drawing::diery::VYRADENE_KOLIENKO + QStringLiteral(" (oblúk ") +
                                 base::py::qfmt_f(uhol, 0) + QStringLiteral("°, R osi ") + base::py::qfmt_f(R_os, 0) +
                                 QStringLiteral(", po osi ") + base::py::qfmt_f(po_osi, 0) +
                                 QStringLiteral(" mm — pohľad ") + v.vid + QStringLiteral(")")};
        r.varovania = QStringList{};
        r.diery = {};
        r.ak = {};
        return true;
    }
    return false;
}

// Puts the readers into the table of services through which they are called. It has to run before
// the table's slots are used.
void pripoj_citatele_ohybov(diel::SluzbyDielu& s) {
    s.ohyb_rury = &_ohyb_rury;
    s.cast_kolienka = &_cast_kolienka;
    s.rozvinuty_plech = &tekla::plech_varianty::_rozvinuty_plech;
    // Wrapped in a lambda so that the slot offers just these three arguments.
    s.ohyb_plechu = [](Vysledok& r, const Pohlady& vs, std::optional<double> mierka) {
        return tekla::plech_rozbal::_ohyb_plechu(r, vs, mierka);
    };
}

}  // namespace tekla
