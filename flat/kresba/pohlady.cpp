/*
 * Splits the model-space geometry of a flat drawing into its views and turns a view into a
 * tekla::TPohlad record. pohlady() drives the first part: it trims the geometry at break bands,
 * clusters it by extents, drops frames and tables, joins neighbouring clusters and filters out
 * underlines and isometric pictures. Frames have to go before the joining, because _spoj joins any
 * cluster lying inside another and a frame would swallow the views. Several helpers answer with
 * indices into the list they were given, so that list must stay unchanged until the answer is
 * used. The functions after pohlady() work on finished clusters, extents and dimensions.
 */
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.hpp"
#include "base/zhluky.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entity.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "flat/kresba/geometria_detail.hpp"

namespace flat::kresba {

namespace py = base::py;

namespace {

double pohlady_dlzka(const plochy::Prvok::L& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

// The points of a drawing's line ends: ends within half a hundredth of a
// unit of one another are one point, however their digits round.
using KlucBodu = std::size_t;
struct BodyKoncov {
    // The set grows with each point asked for, so a key means something only beside other keys of
    // the same BodyKoncov; two instances may give one point different keys.
    base::Zhluky<2> z{0.005};
    KlucBodu operator()(double x, double y) { return z.pridaj({x, y}); }
};

// Union-find with path halving; a join hangs the first root under the second.
struct Zlucenie {
    std::vector<int> rodic;
    // Every index starts as its own root, so an element that is not joined to anything ends as a
    // set of one.
    explicit Zlucenie(size_t n) : rodic(n) { std::iota(rodic.begin(), rodic.end(), 0); }
    int koren(int i) {
        while (rodic[size_t(i)] != i) {
            // Each step hangs the visited node under its grandparent, which shortens the path for
            // later searches without changing which root is found.
            rodic[size_t(i)] = rodic[size_t(rodic[size_t(i)])];
            i = rodic[size_t(i)];
        }
        return i;
    }
    // Joining two members of one set writes the root over itself and changes nothing. A root may
    // stop being one at any later join, so roots are worth storing only once the joins are done.
    void spoj(int i, int j) { rodic[size_t(koren(i))] = koren(j); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Extents and clusters

plochy::Rozsah _bbox(const plochy::Prvok& g) {
    // The extent is that of the drawn shape, not of its defining points: an arc counts only the
    // part it sweeps, and an oval reaches its radius beyond both centres.
    if (const plochy::Prvok::K* k = g.ako<plochy::Prvok::K>()) {
        const std::vector<plochy::Bod>& b = k->body();
        // There is no neutral extent to hand back: a zero one would pull the origin into whatever
        // it is merged with.
        if (b.empty()) throw base::ValueError(QStringLiteral("krivka bez bodov nemá rozsah"));
        plochy::Rozsah r{b[0].x, b[0].y, b[0].x, b[0].y};
        for (const plochy::Bod& p : b)
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
        return r;
    }
    if (const plochy::Prvok::L* l = g.ako<plochy::Prvok::L>())
        return {std::min(l->x1, l->x2), std::min(l->y1, l->y2), std::max(l->x1, l->x2), std::max(l->y1, l->y2)};
    if (const plochy::Prvok::C* c = g.ako<plochy::Prvok::C>())
        return {c->cx - c->r, c->cy - c->r, c->cx + c->r, c->cy + c->r};
    if (const plochy::Prvok::O* o = g.ako<plochy::Prvok::O>())
        return {std::min(o->cx1, o->cx2) - o->r, std::min(o->cy1, o->cy2) - o->r, std::max(o->cx1, o->cx2) + o->r,
                std::max(o->cy1, o->cy2) + o->r};
    if (const plochy::Prvok::A* a = g.ako<plochy::Prvok::A>()) {
        // The sweep runs counter-clockwise and may cross 0°: an arc from 350 to 10 gives
        // floor_mod(−340, 360) = 20. Equal angles give 0, which the next line takes for a full
        // circle.
        double rozp = py::floor_mod(a->a1 - a->a0, 360.0);
        if (rozp == 0.0) rozp = 360.0;
        // Room for the two ends and at most the four axis directions.
        double uhly[6] = {a->a0, a->a0 + rozp};
        int n = 2;
        // An arc reaches its extremes at its ends or where it crosses an axis direction. For 350
        // to 10 only t = 0 lies strictly inside the sweep (o = 10, below 20), so x1 becomes cx +
        // r, while both ends alone would stop short of it.
        for (double t : {0.0, 90.0, 180.0, 270.0}) {
            const double o = py::floor_mod(t - a->a0, 360.0);
            if (o > 0 && o < rozp) uhly[n++] = t;
        }
        plochy::Rozsah r{};
        for (int i = 0; i < n; ++i) {
            const double x = a->cx + a->r * std::cos(py::radians(uhly[i])), y = a->cy + a->r * std::sin(py::radians(uhly[i]));
            r = i == 0 ? plochy::Rozsah{x, y, x, y}
                       : plochy::Rozsah{std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
        }
        return r;
    }
    // Whatever passed the tests above is taken for an E without asking, so a new kind of element
    // needs its own branch before this line.
    const plochy::Prvok::E& e = *g.ako<plochy::Prvok::E>();
    return {e.xmin, e.ymin, e.xmax, e.ymax};
}

plochy::Rozsah rozsah_prvkov(const plochy::Prvky& prvky) {
    // Callers must hold at least one element. The clusters made by _zhluky meet this, since each
    // is created together with its first member.
    if (prvky.empty()) throw base::ValueError(QStringLiteral("prázdny zoznam prvkov nemá rozsah"));
    plochy::Rozsah r = _bbox(prvky[0]);
    for (size_t i = 1; i < prvky.size(); ++i) {
        const plochy::Rozsah b = _bbox(prvky[i]);
        r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
    }
    return r;
}

// Groups elements whose extents come within `medzera` of one another in both x and y. The relation
// chains: with a gap of 2, extents 0…10, 11…20 and 21…30 along x end in one cluster although the
// first and last are 11 apart. Extents are compared, not shapes, so a circle inside an outline
// joins it without touching a line.
std::vector<plochy::Prvky> _zhluky(const plochy::Prvky& geo, double medzera) {
    const size_t n = geo.size();
    std::vector<plochy::Rozsah> bb(n);
    for (size_t i = 0; i < n; ++i) bb[i] = _bbox(geo[i]);
    std::vector<int> poradie(n);
    std::iota(poradie.begin(), poradie.end(), 0);
    // Sorting by left edge is what allows the early break below; a pair is then tested once, from
    // the member that starts further left.
    std::stable_sort(poradie.begin(), poradie.end(), [&](int a, int b) { return bb[size_t(a)].x0 < bb[size_t(b)].x0; });
    Zlucenie uf(n);
    for (size_t k = 0; k < n; ++k) {
        const plochy::Rozsah& a = bb[size_t(poradie[k])];
        for (size_t m = k + 1; m < n; ++m) {
            const plochy::Rozsah& b = bb[size_t(poradie[m])];
            // All later extents start at least as far right as b, so none of them can reach a
            // either.
            if (b.x0 - medzera > a.x1) break;
            if (a.y0 - medzera <= b.y1 && b.y0 - medzera <= a.y1) uf.spoj(poradie[k], poradie[m]);
        }
    }
    std::vector<plochy::Prvky> out;
    std::unordered_map<int, size_t> zhluk;
    // Clusters come out in the order of their first element in `geo`, and elements keep their
    // order inside a cluster, whatever the sorting and the roots did. Callers that pick the first
    // fitting cluster depend on this for a stable answer.
    for (size_t i = 0; i < n; ++i) {
        auto [it, nove] = zhluk.try_emplace(uf.koren(int(i)), out.size());
        if (nove) out.emplace_back();
        out[it->second].push_back(geo[i]);
    }
    return out;
}

// Returns a moved copy and leaves `g` as it was. It is used to bring the second half of a broken
// view to the height of the first before the two are joined.
plochy::Prvok _posun_y(const plochy::Prvok& g, double dy) {
    plochy::Prvok p = g;
    if (plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) l->y1 += dy, l->y2 += dy;
    else if (plochy::Prvok::A* a = p.ako<plochy::Prvok::A>())
        a->cy += dy;
    else if (plochy::Prvok::C* c = p.ako<plochy::Prvok::C>())
        c->cy += dy;
    else if (plochy::Prvok::O* o = p.ako<plochy::Prvok::O>())
        o->cy1 += dy, o->cy2 += dy;
    else if (plochy::Prvok::E* e = p.ako<plochy::Prvok::E>())
        e->ymin += dy, e->ymax += dy;
    else if (const plochy::Prvok::K* k = g.ako<plochy::Prvok::K>()) {
        // The curve's points are copied, moved and put into a new element that keeps the line
        // type; the other kinds are changed in place in the copy.
        std::vector<plochy::Bod> b = k->body();
        for (plochy::Bod& q : b) q.y += dy;
        p = plochy::Prvok::K(std::move(b), k->lt);
    }
    return p;
}

// ---------------------------------------------------------------------------
// Isometric and oblique views

namespace {

// The direction of a line folded into [0, 180).
double smer_180(const plochy::Prvok::L& l) {
    // Folding makes the direction independent of which end was drawn first: −30° and 150° both
    // give 150, and 180° gives 0.
    return py::floor_mod(py::degrees(std::atan2(l.y2 - l.y1, l.x2 - l.x1)), 180.0);
}

// Directions wrap at 180, so 179 and 1 are 2 apart, not 178. The answer lies between 0 and 90 for
// directions between 0 and 180.
double cyklicka(double k, double s) { return std::min(std::fabs(k - s), 180.0 - std::fabs(k - s)); }

}  // namespace

// Recognises an oblique picture by its directions: almost no horizontal length, and two dominant
// directions that are not square to one another. The length of a line comes from `dl`, so the
// caller decides what a line weighs.
bool _je_kosouhle_premietanie(const plochy::Prvky& ciary, const std::function<double(const plochy::Prvok::L&)>& dl) {
    double spolu = 0.0, vodorovne = 0.0;
    for (const plochy::Prvok& p : ciary)
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) {
            spolu += dl(*l);
            // Horizontal is judged by the height difference in drawing units, not by angle, so a
            // very short slanted line counts as horizontal too.
            if (std::fabs(l->y2 - l->y1) <= 0.05) vodorovne += dl(*l);
        }
    // Without measurable length there is nothing to judge. Passing this test also means at least
    // one line exists, so `smery` is not empty when its maximum is taken below.
    if (spolu < 1e-06) return false;
    if (vodorovne / spolu >= 0.02) return false;
    std::vector<std::pair<double, double>> smery;  // key in the order first met, total
    for (const plochy::Prvok& p : ciary)
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) {
            // Directions are gathered by whole degrees. A line at 179.6 gets the key 180, separate
            // from 0, but cyklicka puts the two 0 apart and the merging below counts them
            // together.
            const double k = py::round_half_even(smer_180(*l)) + 0.0;
            auto it = std::find_if(smery.begin(), smery.end(), [&](const auto& s) { return s.first == k; });
            if (it == smery.end()) smery.emplace_back(k, dl(*l));
            else it->second += dl(*l);
        }
    // Each direction also collects its neighbours within 1°, so a bundle split by rounding is not
    // weakened: 40 units at 30° and 35 units at 31° give both keys 75.
    std::vector<double> zlite(smery.size(), 0.0);
    for (size_t s = 0; s < smery.size(); ++s)
        for (const auto& [k, v] : smery)
            if (cyklicka(k, smery[s].first) <= 1) zlite[s] += v;
    const size_t a = size_t(std::max_element(zlite.begin(), zlite.end()) - zlite.begin());
    std::optional<size_t> b;
    // The second direction must lie more than 2° off the first, because the ±1° windows of two
    // keys 2 apart would share the key between them and its length would count twice in the 70 %
    // test.
    for (size_t s = 0; s < smery.size(); ++s)
        if (cyklicka(smery[s].first, smery[a].first) > 2 && (!b || zlite[s] > zlite[*b])) b = s;
    if (!b || zlite[a] + zlite[*b] < 0.7 * spolu) return false;
    const double uhol = cyklicka(smery[a].first, smery[*b].first);
    // A level part that was merely turned also has two dominant directions, but square to one
    // another: 20 and 110 give 90 and answer false, while 30 and 150 give 60 and answer true.
    return std::fabs(uhol - 90) > 3;
}

// Decides whether a cluster is a spatial picture and not a view to measure. The shares of
// horizontal and slanted length are taken over the lines, and vertical lines count in the total
// but in neither share.
bool _je_izometria(const plochy::Prvky& prvky) {
    plochy::Prvky ciary;
    // Lengths are measured on the lines _rozloz_krivky returns, while the presence tests for C and
    // E below look at the list as it was given.
    for (plochy::Prvok& p : _rozloz_krivky(prvky))
        if (p.je<plochy::Prvok::L>()) ciary.push_back(std::move(p));
    auto dl = [](const plochy::Prvok::L& l) { return pohlady_dlzka(l); };
    // When a C is present, the two-direction test decides alone; the weaker test by shares further
    // down is not tried.
    if (std::any_of(prvky.begin(), prvky.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::C>(); }))
        return _je_kosouhle_premietanie(ciary, dl);
    double spolu = 0.0, sikme = 0.0, vodorovne = 0.0;
    for (const plochy::Prvok& p : ciary) {
        const plochy::Prvok::L& l = *p.ako<plochy::Prvok::L>();
        const double d = pohlady_dlzka(l), dx = std::fabs(l.x2 - l.x1), dy = std::fabs(l.y2 - l.y1);
        spolu += d;
        if (dx > 0.05 && dy > 0.05) sikme += d;
        if (dy <= 0.05) vodorovne += d;
    }
    // Prevents a division by zero. The shares then come out as 0, so a cluster without line length
    // is called isometric exactly when it holds an E.
    if (spolu == 0.0) spolu = 1.0;
    const bool ma_e =
        std::any_of(prvky.begin(), prvky.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::E>(); });
    // Little horizontal and much slanted length is not enough without an E: an irregular outline
    // with many slopes would pass too. The slanted length must therefore gather in a few
    // directions.
    if (vodorovne / spolu < 0.05 && !ma_e && sikme / spolu > 0.3) {
        std::map<double, double> kose;
        for (const plochy::Prvok& p : ciary) {
            const plochy::Prvok::L& l = *p.ako<plochy::Prvok::L>();
            if (!(std::fabs(l.x2 - l.x1) > 0.05 && std::fabs(l.y2 - l.y1) > 0.05)) continue;
            // Directions fall into 10° buckets numbered 0 to 17. The modulo closes the circle:
            // 176° rounds to bucket 18 and becomes 0, the bucket of 3°.
            kose[py::floor_mod(py::round_half_even(smer_180(l) / 10.0), 18.0) + 0.0] += pohlady_dlzka(l);
        }
        std::vector<double> hlavne;
        for (const auto& [k, v] : kose) hlavne.push_back(v);
        std::sort(hlavne.rbegin(), hlavne.rend());
        // The two strongest buckets must hold 60 % of the slanted length. With 50 slanted units
        // spread as 15, 10, 10, 10 and 5, two buckets give 25, below 30, and the cluster stays a
        // view.
        const double dve = hlavne.size() >= 2 ? hlavne[0] + hlavne[1] : (hlavne.empty() ? 0.0 : hlavne[0]);
        if (dve < 0.6 * sikme) return false;
    }
    return vodorovne / spolu < 0.05 && (ma_e || sikme / spolu > 0.3);
}

// ---------------------------------------------------------------------------
// Break bands and broken-view boundaries

std::vector<ZlomS> _zlomy_s(dxf::entities::Document& doc, const SluzbyGeometrie& s) {
    // The lock is recursive, so a caller that already holds the document's lock may call this. It
    // covers the whole search, since the entities are used through pointers into the model space.
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    std::vector<ZlomS> kriv;
    for (const dxf::entities::Entity* e : doc.modelspace().query("SPLINE")) {
        // Splines that the service counts as edges belong to the part and cannot mark a break.
        if (s.hrana(*e)) continue;
        std::vector<plochy::Bod> body;
        try {
            body = s.body_splajnu(*e, 0.5);
        } catch (const base::Error&) {
            continue;  // a spline that cannot be flattened is no break
        }
        if (body.size() < 3) continue;
        // ZlomS is filled as x0, x1, y0, y1, whereas Rozsah goes x0, y0, x1, y1; mixing the two
        // orders compiles without complaint.
        ZlomS z{body[0].x, body[0].x, body[0].y, body[0].y};
        for (const plochy::Bod& p : body)
            z = {std::min(z.x0, p.x), std::max(z.x1, p.x), std::min(z.y0, p.y), std::max(z.y1, p.y)};
        const double w = z.x1 - z.x0, h = z.y1 - z.y0;
        // Upright curves alone are candidates, so the bands found here interrupt a part along x. A
        // perfectly straight vertical spline has width 0 and still passes, provided it has some
        // height.
        if (h > 1.5 * w && h > 1e-06) kriv.push_back(z);
    }
    std::vector<ZlomS> out;
    std::vector<char> pouzite(kriv.size(), 0);
    // A break is a pair of curves; one without a partner yields nothing. Pairing is greedy: a
    // curve takes the first later one that fits, and both are then used up.
    for (size_t i = 0; i < kriv.size(); ++i) {
        if (pouzite[i]) continue;
        const ZlomS& a = kriv[i];
        const double h = a.y1 - a.y0;
        for (size_t j = i + 1; j < kriv.size(); ++j) {
            if (pouzite[j]) continue;
            const ZlomS& b = kriv[j];
            const double sirka = std::max(a.x1 - a.x0, b.x1 - b.x0);
            // The tolerances scale with the curves: for a first curve 100 high and 8 wide beside
            // an equal one, the ends may differ by 10 and the middles may lie 16 apart.
            if (std::fabs(a.y0 - b.y0) <= 0.1 * h && std::fabs(a.y1 - b.y1) <= 0.1 * h &&
                std::fabs((a.x0 + a.x1) / 2 - (b.x0 + b.x1) / 2) <= 2 * sirka) {
                out.push_back({std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)});
                pouzite[i] = pouzite[j] = 1;
                break;
            }
        }
    }
    return out;
}

// Cuts near-horizontal lines back to the edges of the break bands, so that what is drawn inside a
// band does not tie the two halves of a view together. Elements other than lines pass unchanged.
plochy::Prvky _orez_zlomy(const plochy::Prvky& geo, const std::vector<ZlomS>& zlomy) {
    if (zlomy.empty()) return geo;
    plochy::Prvky out;
    out.reserve(geo.size());
    for (const plochy::Prvok& g : geo) {
        const plochy::Prvok::L* l = g.ako<plochy::Prvok::L>();
        if (!l) {
            out.push_back(g);
            continue;
        }
        plochy::Prvok::L c = *l;
        bool zrus = false;
        for (const ZlomS& z : zlomy) {
            // The slope limit is 2 % of the length along x. It is tested again for every band
            // because an earlier band may already have shortened the line.
            if (!(std::fabs(c.y2 - c.y1) <= 0.02 * std::fabs(c.x2 - c.x1) + 0.000001)) continue;
            // Looking at one end is enough here, as the line is nearly level.
            if (!(z.y0 - 0.5 <= c.y1 && c.y1 <= z.y1 + 0.5)) continue;
            const bool v1 = z.x0 - 0.5 <= c.x1 && c.x1 <= z.x1 + 0.5, v2 = z.x0 - 0.5 <= c.x2 && c.x2 <= z.x1 + 0.5;
            // A line that lies wholly inside the band, widened by 0.5, is part of the break and
            // goes away.
            if (v1 && v2) {
                zrus = true;
                break;
            }
            // The end inside the band moves to the band's edge on the side of the other end. With
            // a band 100…110, a line from 20 to 105 ends at 100 and one from 200 to 105 ends at
            // 110. A line whose two ends both lie outside is not cut, even when it crosses the
            // band.
            if (v1) c.x1 = c.x2 < z.x0 ? z.x0 : z.x1;
            else if (v2) c.x2 = c.x1 < z.x0 ? z.x0 : z.x1;
        }
        if (!zrus) out.push_back(c);
    }
    return out;
}

// Finds the E elements that enclose at least five other elements, as the border round a detail
// does; one drawn round fewer stays geometry. The answer holds indices into `geo`.
std::set<int> _hranice_pohladov(const plochy::Prvky& geo) {
    std::vector<plochy::Rozsah> bb(geo.size());
    for (size_t i = 0; i < geo.size(); ++i) bb[i] = _bbox(geo[i]);
    std::set<int> out;
    for (size_t i = 0; i < geo.size(); ++i) {
        if (!geo[i].je<plochy::Prvok::E>()) continue;
        const plochy::Rozsah& a = bb[i];
        int vnu = 0;
        // Counting stops at five, the number that decides, which spares the rest of a long list.
        for (size_t j = 0; j < geo.size() && vnu < 5; ++j) {
            if (j == i) continue;
            const plochy::Rozsah& b = bb[j];
            if (a.x0 - 0.000001 <= b.x0 && b.x1 <= a.x1 + 0.000001 && a.y0 - 0.000001 <= b.y0 && b.y1 <= a.y1 + 0.000001) ++vnu;
        }
        if (vnu >= 5) out.insert(int(i));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Arrowheads drawn as lines

std::set<int> _sipky_ciarami(const plochy::Prvky& geo, double maximum) {
    // A side: the unordered pair of its ends' keys (one key when both fall on it).
    using Strana = std::pair<KlucBodu, KlucBodu>;
    // Ordering the two keys makes a line drawn from a to b the same side as one drawn from b to a,
    // so doubled lines count as one side below.
    auto strana = [](const KlucBodu& a, const KlucBodu& b) { return a < b ? Strana{a, b} : Strana{b, a}; };
    std::vector<char> kratka(geo.size(), 0);
    std::vector<std::pair<KlucBodu, KlucBodu>> konce_ciary(geo.size());
    // From a point to the lines that end there. Long lines are entered too, because one of them
    // touching a corner has to spoil the triangle.
    std::unordered_map<KlucBodu, std::vector<int>> konce;
    BodyKoncov kluc;
    std::vector<int> kratke;
    for (int i = 0; i < int(geo.size()); ++i) {
        const plochy::Prvok::L* l = geo[size_t(i)].ako<plochy::Prvok::L>();
        if (!l) continue;
        const KlucBodu a = kluc(l->x1, l->y1), b = kluc(l->x2, l->y2);
        konce_ciary[size_t(i)] = {a, b};
        konce[a].push_back(i);
        // A line so short that both ends share a key is entered once, or it would be listed twice
        // at its point.
        if (!(b == a)) konce[b].push_back(i);
        if (pohlady_dlzka(*l) <= maximum) {
            kratka[size_t(i)] = 1;
            kratke.push_back(i);
        }
    }
    auto strana_ciary = [&](int i) { return strana(konce_ciary[size_t(i)].first, konce_ciary[size_t(i)].second); };
    std::set<int> out;
    for (int i : kratke) {
        // The triangle of this line has already been found from another of its sides.
        if (out.count(i)) continue;
        const auto& [a, b] = konce_ciary[size_t(i)];
        // The sides of the lines at the two ends; more than three ends the test.
        std::vector<Strana> strany{strana_ciary(i)};
        bool ok = true;
        // Starting from one short line, the sides at its two ends must be exactly itself and two
        // more. The loop stops at the fourth side, which keeps crowded points cheap.
        for (const KlucBodu* k : {&a, &b}) {
            for (int j : konce.at(*k)) {
                const Strana s = strana_ciary(j);
                if (std::find(strany.begin(), strany.end(), s) == strany.end()) strany.push_back(s);
                if (strany.size() > 3) {
                    ok = false;
                    break;
                }
            }
            if (!ok) break;
        }
        if (!ok || strany.size() != 3) continue;
        std::vector<KlucBodu> body;
        for (const Strana& s : strany)
            for (const KlucBodu& k : {s.first, s.second})
                if (std::find(body.begin(), body.end(), k) == body.end()) body.push_back(k);
        // Three sides can also form an open chain or a star, which touch four points; a closed
        // triangle touches three.
        if (body.size() != 3) continue;
        std::vector<int> vsetky;
        for (const KlucBodu& k : body)
            for (int j : konce.at(k)) {
                // No long line and no foreign side may end at a corner, so a triangle that is
                // connected to the rest of the drawing is kept as geometry.
                if (!kratka[size_t(j)] || std::find(strany.begin(), strany.end(), strana_ciary(j)) == strany.end()) {
                    ok = false;
                    break;
                }
                vsetky.push_back(j);
            }
        if (!ok) continue;
        // A line is met at both of its corners and so gathered twice; the set keeps one index.
        // Lines drawn over a side are included as well.
        out.insert(vsetky.begin(), vsetky.end());
    }
    return out;
}

// ---------------------------------------------------------------------------
// Text underlines

namespace {

// The height and x range of a cluster that is one horizontal line; none otherwise.
struct Podciarknutie {
    double y = 0.0, x0 = 0.0, x1 = 0.0;
};
// Accepts a line drawn in several pieces as long as all of them are level and at one height. Any
// other element in the cluster refutes it.
std::optional<Podciarknutie> tvar_podciarknutia(const plochy::Prvky& s) {
    if (s.empty()) return std::nullopt;
    std::optional<double> vyska;
    Podciarknutie p;
    for (const plochy::Prvok& g : s) {
        const plochy::Prvok::L* l = g.ako<plochy::Prvok::L>();
        if (!l || !(std::fabs(l->y1 - l->y2) <= 0.000001)) return std::nullopt;
        // Heights are compared after rounding to 4 places, so pieces that differ by less than the
        // rounding shows still form one line; the height reported is the unrounded one of the
        // first piece.
        const double y = py::round(l->y1, 4);
        if (vyska && *vyska != y) return std::nullopt;
        vyska = y;
    }
    const plochy::Prvok::L& prva = *s[0].ako<plochy::Prvok::L>();
    p.y = prva.y1;
    p.x0 = std::min(prva.x1, prva.x2);
    p.x1 = std::max(prva.x1, prva.x2);
    for (const plochy::Prvok& g : s) {
        const plochy::Prvok::L& l = *g.ako<plochy::Prvok::L>();
        // The range runs from the leftmost to the rightmost end, gaps between the pieces included.
        p.x0 = std::min({p.x0, l.x1, l.x2});
        p.x1 = std::max({p.x1, l.x1, l.x2});
    }
    return p;
}

}  // namespace

// Answers with the indices of clusters that are a line under a text. The texts come through a
// function, so that they are read at most once, and not at all when no cluster has the shape of an
// underline.
std::set<int> _podciarknutia(const std::function<plochy::Texty()>& texty, const std::vector<plochy::Prvky>& sk) {
    std::set<int> out;
    std::optional<plochy::Texty> tx;
    for (int i = 0; i < int(sk.size()); ++i) {
        const std::optional<Podciarknutie> p = tvar_podciarknutia(sk[size_t(i)]);
        if (!p) continue;
        if (!tx) tx = texty();
        for (const plochy::TextovyZaznam& t : *tx) {
            // The tests below measure height along y and width along x, which holds for unturned
            // texts alone.
            if (t.rot != 0) continue;
            const double h = t.h;
            // The line may lie from 0.2 of the letter height above the text's y to 1.5 heights
            // below it: for height 3 at y 100, that is from 95.5 to 100.6.
            if (!(-0.2 * h <= t.y - p->y && t.y - p->y <= 1.5 * h)) continue;
            qsizetype znaky = 0;
            for (const QString& r : py::splitlines(t.text)) znaky = std::max(znaky, py::cp_len(r));
            // An estimate of the text's width from its longest row, 0.9 of the height per
            // character: 10 characters at height 3 make 27.
            const double sirka = 0.9 * h * double(znaky);
            // The line has to begin near the text or under it and may exceed the estimated width
            // by three letter heights. For the width of 27 it may be 36 long; a longer one is
            // taken for part of the drawing.
            if (t.x - 1.5 * h <= p->x0 && p->x0 <= t.x + sirka && p->x1 >= t.x - 0.5 * h && p->x1 - p->x0 <= sirka + 3 * h) {
                out.insert(i);
                break;
            }
        }
    }
    return out;
}

std::set<int> _podciarknutia(dxf::entities::Document& doc, const std::vector<plochy::Prvky>& sk) {
    return _podciarknutia(
        [&] {
            // The lock is held just while the texts are read; the comparison works on the records
            // already fetched.
            std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
            return plochy::zaznamy_textov(doc);
        },
        sk);
}

// ---------------------------------------------------------------------------
// Sheet frame and stadium plates

std::optional<int> _ram_listu(const std::vector<plochy::Prvky>& sk) {
    // A frame needs at least two views inside it, so fewer than three clusters cannot contain one.
    if (sk.size() < 3) return std::nullopt;
    std::vector<plochy::Rozsah> rz(sk.size());
    std::vector<int> ciar(sk.size(), 0);
    for (size_t i = 0; i < sk.size(); ++i) {
        rz[i] = rozsah_prvkov(sk[i]);
        // Lines and curves are counted to tell a view from small marks: a cluster with fewer than
        // three does not count as enclosed content below.
        ciar[i] = int(std::count_if(sk[i].begin(), sk[i].end(), [](const plochy::Prvok& p) {
            return p.je<plochy::Prvok::L>() || p.je<plochy::Prvok::K>();
        }));
    }
    double x0 = rz[0].x0, y0 = rz[0].y0, x1 = rz[0].x1, y1 = rz[0].y1;
    for (const plochy::Rozsah& r : rz)
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
    const double W = x1 - x0, H = y1 - y0;
    for (size_t i = 0; i < sk.size(); ++i) {
        const plochy::Rozsah& a = rz[i];
        // The candidate must span 80 % of the whole extent in both directions; a margin strip or
        // title block fails in one of them.
        if (a.x1 - a.x0 < 0.8 * W || a.y1 - a.y0 < 0.8 * H) continue;
        int vnutri = 0;
        for (size_t j = 0; j < sk.size() && vnutri < 2; ++j) {
            if (j == i || ciar[j] < 3) continue;
            const plochy::Rozsah& b = rz[j];
            if (a.x0 <= b.x0 && b.x1 <= a.x1 && a.y0 <= b.y0 && b.y1 <= a.y1) ++vnutri;
        }
        // The first fitting cluster is returned, one per call. After its removal the extents
        // change, so the caller asks again to find a frame inside the frame.
        if (vnutri >= 2) return int(i);
    }
    return std::nullopt;
}

bool _ram_okolo(const plochy::Prvky& z) {
    const plochy::Rozsah a = rozsah_prvkov(z);
    const double W = a.x1 - a.x0, H = a.y1 - a.y0;
    if (!(W > 0 && H > 0)) return false;
    // The tolerance grows with the frame: for 420 × 297 it is 0.84, and for anything up to 250 it
    // stays at 0.5.
    const double tol = std::max(0.5, 0.002 * std::max(W, H));
    double dole = 0, hore = 0, vlavo = 0, vpravo = 0;
    int vnutri = 0;
    for (const plochy::Prvok& p : z) {
        if (p.je<plochy::Prvok::K>()) {
            ++vnutri;
            continue;
        }
        const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
        if (!l) continue;
        const double dx = std::fabs(l->x2 - l->x1), dy = std::fabs(l->y2 - l->y1);
        auto na = [&](double u, double v, double c) { return std::fabs(u - c) <= tol && std::fabs(v - c) <= tol; };
        // Lines with both ends on a side add their length to that side, so a border drawn in
        // pieces is recognised too. Lines elsewhere count as content, as curves do.
        if (na(l->y1, l->y2, a.y0)) dole += dx;
        else if (na(l->y1, l->y2, a.y1)) hore += dx;
        else if (na(l->x1, l->x2, a.x0)) vlavo += dy;
        else if (na(l->x1, l->x2, a.x1)) vpravo += dy;
        else ++vnutri;
    }
    // All four sides must be drawn to 90 %, for a width of 420 at least 378, with three or more
    // lines or curves inside; a bare rectangle is therefore no frame here.
    return dole >= 0.9 * W && hore >= 0.9 * W && vlavo >= 0.9 * H && vpravo >= 0.9 * H && vnutri >= 3;
}

bool _koty_vnutri(const plochy::Rozsah& r, const std::vector<plochy::Kota>& koty) {
    // Having no dimensions proves nothing about a frame, so the answer is false and not the
    // vacuous true.
    if (koty.empty()) return false;
    auto v = [&](double x, double y) { return r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1; };
    for (const plochy::Kota& k : koty) {
        if (!v(k.a.x, k.a.y) || !v(k.b.x, k.b.y)) return false;
        // The dimension line: along x at y `ciara`, or along y at x `ciara`.
        if (k.vodorovna ? !v(k.a.x, k.ciara) || !v(k.b.x, k.ciara) : !v(k.ciara, k.a.y) || !v(k.ciara, k.b.y)) return false;
    }
    return true;
}

std::optional<int> _ram_vykresu(const std::vector<plochy::Prvky>& sk, const dxf::entities::Document& doc,
                                const std::optional<std::vector<plochy::Kota>>& koty,
                                const std::vector<std::pair<double, double>>& stitky) {
    // Removing a part's own outline would be worse than keeping a frame, so the search needs
    // evidence: some dimensions or at least two labels.
    const bool s_kotami = koty && !koty->empty();
    if (sk.size() < 2 || (!s_kotami && stitky.size() < 2)) return std::nullopt;
    std::vector<plochy::Rozsah> rz;
    rz.reserve(sk.size());
    for (const plochy::Prvky& z : sk) rz.push_back(rozsah_prvkov(z));
    // The only cluster whose extent may enclose all others is the one that
    // reaches furthest.
    size_t i = 0;
    // Compared by area; on a tie the earlier cluster stays.
    for (size_t j = 1; j < sk.size(); ++j)
        if ((rz[j].x1 - rz[j].x0) * (rz[j].y1 - rz[j].y0) > (rz[i].x1 - rz[i].x0) * (rz[i].y1 - rz[i].y0)) i = j;
    const plochy::Rozsah& a = rz[i];
    auto v = [&](double x, double y) { return a.x0 <= x && x <= a.x1 && a.y0 <= y && y <= a.y1; };
    bool pohlad = false;
    for (size_t j = 0; j < sk.size(); ++j) {
        if (j == i) continue;
        // One cluster reaching outside is enough to refuse the frame.
        if (!v(rz[j].x0, rz[j].y0) || !v(rz[j].x1, rz[j].y1)) return std::nullopt;
        // At least one enclosed cluster must have three lines or curves, or there is no view for
        // the frame to surround.
        pohlad = pohlad || std::count_if(sk[j].begin(), sk[j].end(), [](const plochy::Prvok& p) {
                               return p.je<plochy::Prvok::L>() || p.je<plochy::Prvok::K>();
                           }) >= 3;
    }
    if (!pohlad) return std::nullopt;
    // The border with what it encloses: the clusters inside are the lines
    // off its border.
    plochy::Prvky spolu = sk[i];
    for (size_t j = 0; j < sk.size(); ++j)
        if (j != i) spolu.insert(spolu.end(), sk[j].begin(), sk[j].end());
    if (!_ram_okolo(spolu) || (s_kotami && !_koty_vnutri(a, *koty))) return std::nullopt;
    // A sheet's part labels stand above their views, never inside a part's
    // outline: a border round all of them is the sheet's frame.
    for (const auto& [x, y] : stitky)
        if (!v(x, y)) return std::nullopt;
    // Every text that can be placed must lie inside the border as well. This comes last, after the
    // cheaper tests on extents have refused most candidates.
    for (const plochy::TextovyZaznam& t : plochy::zaznamy_textov(doc))
        if (std::isfinite(t.x) && std::isfinite(t.y) && !v(t.x, t.y)) return std::nullopt;
    return int(i);
}

TextyMriezky texty_mriezky(plochy::Texty texty) {
    // Removing non-finite positions first is needed for the sort: a NaN compares false with
    // everything and would break the ordering std::sort requires.
    std::erase_if(texty, [](const plochy::TextovyZaznam& t) { return !std::isfinite(t.x) || !std::isfinite(t.y); });
    // The order by x is what mriezka_tabulky and ram_textov rely on for their binary search; a
    // list put together otherwise gives them wrong answers.
    std::sort(texty.begin(), texty.end(),
              [](const plochy::TextovyZaznam& x, const plochy::TextovyZaznam& y) { return x.x < y.x; });
    return {std::move(texty)};
}

std::optional<RamOsi> ram_osi(const plochy::Prvky& z) {
    // Accepts a cluster made solely of lines along the axes whose four outer sides are drawn to 90
    // %. Along the way it records the y of the horizontal and the x of the vertical lines,
    // unsorted and with repeats, for the table test.
    if (z.size() < 4) return std::nullopt;
    RamOsi o;
    o.r = rozsah_prvkov(z);
    const plochy::Rozsah& a = o.r;
    const double W = a.x1 - a.x0, H = a.y1 - a.y0;
    if (!(W > 0 && H > 0)) return std::nullopt;
    const double tol = o.tol = std::max(1e-6, 0.002 * std::max(W, H));
    double dole = 0, hore = 0, vlavo = 0, vpravo = 0;
    for (const plochy::Prvok& p : z) {
        const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
        if (!l) return std::nullopt;
        const double dx = std::fabs(l->x2 - l->x1), dy = std::fabs(l->y2 - l->y1);
        // A line counts as horizontal or vertical only when it is longer than the tolerance. A
        // slanted line, or one too short to have a direction, ends the whole test with none.
        if (dy <= tol && dx > tol) {
            const double y = 0.5 * (l->y1 + l->y2);
            o.ys.push_back(y);
            if (std::fabs(y - a.y0) <= tol) dole += dx;
            else if (std::fabs(y - a.y1) <= tol)
                hore += dx;
        } else if (dx <= tol && dy > tol) {
            const double x = 0.5 * (l->x1 + l->x2);
            o.xs.push_back(x);
            if (std::fabs(x - a.x0) <= tol) vlavo += dy;
            else if (std::fabs(x - a.x1) <= tol)
                vpravo += dy;
        } else {
            return std::nullopt;
        }
    }
    if (!(dole >= 0.9 * W && hore >= 0.9 * W && vlavo >= 0.9 * H && vpravo >= 0.9 * H)) return std::nullopt;
    return o;
}

bool mriezka_tabulky(const plochy::Prvky& z, const TextyMriezky& texty_x) {
    const plochy::Texty& texty = texty_x.texty;
    // Six lines are the least a grid of two rows and two columns can have: four sides, one line
    // across and one upright.
    if (z.size() < 6) return false;
    std::optional<RamOsi> ram = ram_osi(z);
    if (!ram) return false;
    const plochy::Rozsah& a = ram->r;
    const double tol = ram->tol;
    std::vector<double>& ys = ram->ys;
    std::vector<double>& xs = ram->xs;
    // The distinct heights and widths of the lines across, in order.
    const auto rozne = [tol](std::vector<double>& v) {
        // Sorted values closer than `tol` to the last kept one are dropped, so a border drawn
        // twice or in pieces yields a single grid line.
        std::sort(v.begin(), v.end());
        std::vector<double> out;
        for (const double c : v)
            if (out.empty() || c - out.back() > tol) out.push_back(c);
        v = std::move(out);
    };
    rozne(ys);
    rozne(xs);
    // Three distinct lines in each direction make at least two rows and two columns.
    if (ys.size() < 3 || xs.size() < 3) return false;
    // The cells (row, column) that hold a text's insertion point.
    std::set<std::pair<size_t, size_t>> bunky;
    // Texts are sorted by x, so the search starts at the left edge and the loop can stop at the
    // right one.
    const auto od = std::lower_bound(texty.begin(), texty.end(), a.x0,
                                     [](const plochy::TextovyZaznam& t, double x) { return t.x < x; });
    for (auto it = od; it != texty.end() && it->x <= a.x1; ++it) {
        const plochy::TextovyZaznam& t = *it;
        if (!std::isfinite(t.y) || !(a.y0 < t.y && t.y < a.y1) || !(a.x0 < t.x)) continue;
        // The cell index is that of the last grid line at or below the text: with lines at 0, 10
        // and 20, a text at 12 has upper_bound 2 and so lies in row 1.
        const size_t r = size_t(std::upper_bound(ys.begin(), ys.end(), t.y) - ys.begin()) - 1;
        const size_t c = size_t(std::upper_bound(xs.begin(), xs.end(), t.x) - xs.begin()) - 1;
        // Merged lines may leave the last kept one a little short of the extent; a text beyond it
        // belongs to no cell.
        if (r + 1 >= ys.size() || c + 1 >= xs.size()) continue;
        bunky.emplace(r, c);
    }
    // Since `bunky` is a set, several texts in one cell count once, and the number per row is the
    // number of filled columns.
    std::map<size_t, int> v_riadku;
    for (const auto& [r, c] : bunky) ++v_riadku[r];
    // Two rows with two filled cells each are required, so a part drawn with crossing lines and a
    // single row of labels is not taken for a table.
    return std::count_if(v_riadku.begin(), v_riadku.end(), [](const auto& x) { return x.second >= 2; }) >= 2;
}

namespace {

// A frame round texts: a frame of lines along the axes (ram_osi), texts
// standing inside it, no other
// cluster inside it and no dimension at its edges, its short side no longer
// than a dozen of its tallest text's heights (a heading's cell, a title
// block's frame round its values). A plate's outline holds its holes, is
// measured, or is large beside the letters written in it: a view.
bool ram_textov(const plochy::Prvky& z, size_t i, const std::vector<plochy::Rozsah>& rz,
                const std::vector<size_t>& podla_x, const TextyMriezky& texty_x,
                const std::optional<std::vector<plochy::Kota>>& koty) {
    const std::optional<RamOsi> ram = ram_osi(z);
    if (!ram) return false;
    const plochy::Rozsah& a = ram->r;
    const double W = a.x1 - a.x0, H = a.y1 - a.y0, tol = ram->tol;
    const plochy::Texty& texty = texty_x.texty;
    // The tallest letter inside gives the scale for the size test. Texts without a finite positive
    // height are passed over, and with none left the frame holds no text and the answer is false.
    double vyska = 0.0;
    const auto od = std::lower_bound(texty.begin(), texty.end(), a.x0,
                                     [](const plochy::TextovyZaznam& t, double x) { return t.x < x; });
    for (auto it = od; it != texty.end() && it->x <= a.x1; ++it)
        if (a.x0 < it->x && a.y0 < it->y && it->y < a.y1 && std::isfinite(it->h) && it->h > 0)
            vyska = std::max(vyska, it->h);
    // With letters 3.5 high the short side may reach 42: a 180 × 30 box passes, a 100 × 60 plate
    // with the same letters stays a view.
    if (!(vyska > 0) || std::min(W, H) > 12.0 * vyska) return false;
    // The clusters starting within its width (`podla_x`: their indices by
    // their left edges).
    const auto zac =
        std::lower_bound(podla_x.begin(), podla_x.end(), a.x0 - tol, [&](size_t j, double x) { return rz[j].x0 < x; });
    // `podla_x` and `rz` must describe the same cluster list as `i`. A cluster that starts further
    // left than the frame cannot lie inside it, so the scan may begin at the left edge.
    for (auto it = zac; it != podla_x.end() && rz[*it].x0 <= a.x1 + tol; ++it)
        if (const size_t j = *it; j != i && rz[j].x1 <= a.x1 + tol && a.y0 - tol <= rz[j].y0 && rz[j].y1 <= a.y1 + tol)
            return false;
    if (koty) {
        // A dimension point counts when it lies on one of the four sides within the tolerance. One
        // such point means the rectangle is measured, and so belongs to a part. Without a
        // dimension list this test is skipped.
        const auto na_okraji = [&](const drawing::diely::Bod& b) {
            const bool vo_x = a.x0 - tol <= b.x && b.x <= a.x1 + tol, vo_y = a.y0 - tol <= b.y && b.y <= a.y1 + tol;
            return (vo_x && (std::fabs(b.y - a.y0) <= tol || std::fabs(b.y - a.y1) <= tol)) ||
                   (vo_y && (std::fabs(b.x - a.x0) <= tol || std::fabs(b.x - a.x1) <= tol));
        };
        for (const plochy::Kota& k : *koty)
            if (na_okraji(k.a) || na_okraji(k.b)) return false;
    }
    return true;
}

}  // namespace

plochy::Prvky _obrys_z_ovalu(const plochy::Prvky& prvky) {
    // An oval that spans its whole cluster is the outline of a part and not a slot in it. It is
    // replaced by two lines and two arcs, because _tpohlad would record an oval as a bolt. An oval
    // standing alone is returned as it is.
    if (prvky.size() < 2 ||
        std::none_of(prvky.begin(), prvky.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::O>(); }))
        return prvky;
    const plochy::Rozsah rz = rozsah_prvkov(prvky);
    plochy::Prvky out;
    for (const plochy::Prvok& g : prvky) {
        const plochy::Prvok::O* o = g.ako<plochy::Prvok::O>();
        if (!o) {
            out.push_back(g);
            continue;
        }
        const plochy::Rozsah b = _bbox(g);
        const double dl = std::hypot(o->cx2 - o->cx1, o->cy2 - o->cy1);
        // An oval whose centres coincide has no axis to turn into an outline.
        if (std::fabs(b.x0 - rz.x0) > 0.001 || std::fabs(b.y0 - rz.y0) > 0.001 || std::fabs(b.x1 - rz.x1) > 0.001 ||
            std::fabs(b.y1 - rz.y1) > 0.001 || !(dl > 0)) {
            out.push_back(g);
            continue;
        }
        // (ux, uy) points from the first centre to the second and (nx, ny) is its left-hand
        // normal; the sides lie one radius off the axis along it.
        const double ux = (o->cx2 - o->cx1) / dl, uy = (o->cy2 - o->cy1) / dl;
        const double nx = -uy, ny = ux, rr = o->r;
        const double an = py::floor_mod(py::degrees(std::atan2(ny, nx)), 360.0);
        const double op = py::floor_mod(an + 180, 360.0);
        out.push_back(plochy::Prvok::L{o->cx1 + rr * nx, o->cy1 + rr * ny, o->cx2 + rr * nx, o->cy2 + rr * ny, o->lt});
        out.push_back(plochy::Prvok::L{o->cx1 - rr * nx, o->cy1 - rr * ny, o->cx2 - rr * nx, o->cy2 - rr * ny, o->lt});
        // For centres (0, 0) and (40, 0) with radius 10 the normal points to 90°, so this arc runs
        // from 90 to 270 through 180 and closes the left end. The next one runs from 270 to 90
        // through 0 and closes the right.
        out.push_back(plochy::Prvok::A{o->cx1, o->cy1, rr, an, op, o->lt});
        out.push_back(plochy::Prvok::A{o->cx2, o->cy2, rr, op, an, o->lt});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Joining clusters

Spojenie _spoj(const plochy::Rozsah& a, const plochy::Rozsah& b, const std::optional<std::vector<plochy::Kota>>& koty,
               const std::vector<ZlomS>& zlomy) {
    // Tells whether some horizontal dimension bridges the gap between two parts. With no dimension
    // list at all the answer is yes, so nearness alone decides; a list that exists but has no such
    // dimension says no.
    auto kota_cez = [&](double x_l, double x_p) {
        if (!koty) return true;
        return std::any_of(koty->begin(), koty->end(), [&](const plochy::Kota& k) {
            return k.vodorovna && std::min(k.a.x, k.b.x) <= x_l + 0.5 && std::max(k.a.x, k.b.x) >= x_p - 0.5;
        });
    };
    // The test is one-sided: b has to fit within a's height, not the reverse. The caller therefore
    // tries a pair in both orders.
    const bool vo_vyske = a.y0 - 0.5 <= b.y0 && b.y1 <= a.y1 + 0.5;
    const bool vnutri = a.x0 - 0.5 <= b.x0 && b.x1 <= a.x1 + 0.5 && vo_vyske;
    // Side by side means a gap of 0 to 15 units; overlapping extents give a negative gap and are
    // not accepted here.
    bool vedla = vo_vyske && ((0 <= b.x0 - a.x1 && b.x0 - a.x1 <= 15 && kota_cez(a.x1, b.x0)) ||
                              (0 <= a.x0 - b.x1 && a.x0 - b.x1 <= 15 && kota_cez(b.x1, a.x0)));
    double posun = 0.0;
    // A second chance for parts further apart: equal heights within 0.5, and a dimension that runs
    // from the outer edge of the left part to the outer edge of the right one.
    if (!vedla && koty && std::fabs(a.y0 - b.y0) <= 0.5 && std::fabs(a.y1 - b.y1) <= 0.5) {
        const plochy::Rozsah& l = a.x1 <= b.x0 ? a : b;
        const plochy::Rozsah& p = a.x1 <= b.x0 ? b : a;
        const bool v_zlome = std::any_of(zlomy.begin(), zlomy.end(), [&](const ZlomS& z) { return z.x0 - 1 <= l.x1 && p.x0 <= z.x1 + 1; });
        const double g = p.x0 - l.x1;
        // Without a break the gap may be 60 units or 6 % of the joint length, whichever is more:
        // for 2000 units that is 120. At a break the drawn gap means nothing, so the limit is
        // practically lifted.
        const double limit = v_zlome ? 1000000000.0 : std::max(60.0, 0.06 * (p.x1 - l.x0));
        vedla = 0 <= g && g <= limit && std::any_of(koty->begin(), koty->end(), [&](const plochy::Kota& k) {
                    return k.vodorovna && std::fabs(std::min(k.a.x, k.b.x) - l.x0) <= 0.5 &&
                           std::fabs(std::max(k.a.x, k.b.x) - p.x1) <= 0.5;
                });
        // The two halves of a broken view may be drawn slightly apart in height. When bottoms and
        // tops differ by the same amount, b is to be moved by it: a from 0 to 100 and b from 0.3
        // to 100.3 give −0.3. Unequal differences mean different shapes and no shift.
        const double dy = a.y0 - b.y0;
        if (vedla && v_zlome && std::fabs(dy) > 0.001 && std::fabs(dy - (a.y1 - b.y1)) <= 0.001) posun = dy;
    }
    return {vnutri || vedla, posun};
}

void _spoj_zhluky(std::vector<plochy::Prvky>& sk, std::vector<plochy::Rozsah>& rz,
                  const std::optional<std::vector<plochy::Kota>>& koty, const std::vector<ZlomS>& zlomy) {
    // The answer for a pair depends only on the two extents (the shift is
    // made only for the pair that is joined), so after a join only the
    // absorbing cluster's pairs can have changed. Rows below `f` hold no
    // joinable pair except in the column of `m`, the cluster changed last;
    // row m itself is searched whole. This finds the same first joinable
    // pair in row-major order as a scan from (0, 0) would.
    int f = 0;
    std::optional<int> m;
    auto spoj = [&](int i, int j, const Spojenie& s) {
        // A copy, taken before anything in the two lists is changed.
        const plochy::Rozsah a = rz[size_t(i)];
        // The shift has to come before the extents are merged, or the joined cluster would keep
        // the height of the unshifted half in its extent.
        if (s.posun != 0.0) {
            for (plochy::Prvok& g : sk[size_t(j)]) g = _posun_y(g, s.posun);
            rz[size_t(j)] = rozsah_prvkov(sk[size_t(j)]);
        }
        const plochy::Rozsah& c = rz[size_t(j)];
        rz[size_t(i)] = {std::min(a.x0, c.x0), std::min(a.y0, c.y0), std::max(a.x1, c.x1), std::max(a.y1, c.y1)};
        plochy::Prvky& ci = sk[size_t(i)];
        ci.insert(ci.end(), sk[size_t(j)].begin(), sk[size_t(j)].end());
        // Both lists lose the same place, so rz[k] stays the extent of sk[k]. All indices above j
        // drop by one, which the bookkeeping after the call makes up for.
        sk.erase(sk.begin() + j);
        rz.erase(rz.begin() + j);
    };
    for (;;) {
        const int n = int(sk.size());
        std::optional<std::pair<int, int>> par;
        std::optional<Spojenie> odp;
        for (int r = 0; r < n && !par; ++r) {
            const bool cely = r >= f || (m && r == *m);
            if (cely) {
                for (int c = 0; c < n; ++c) {
                    if (c == r) continue;
                    // Order matters: r absorbs c, so the pair (r, c) may fail where (c, r)
                    // succeeds, and both are met in the course of the scan.
                    const Spojenie s = _spoj(rz[size_t(r)], rz[size_t(c)], koty, zlomy);
                    if (s.spoj) {
                        par = {r, c};
                        odp = s;
                        break;
                    }
                }
                // Row f has been searched to its end without success, so the boundary moves past
                // it.
                if (!par && r >= f) f = r + 1;
            } else if (m && *m != r) {
                const Spojenie s = _spoj(rz[size_t(r)], rz[size_t(*m)], koty, zlomy);
                if (s.spoj) {
                    par = {r, *m};
                    odp = s;
                }
            }
            // Once the rows below f are passed, they hold no joinable pair at all.
            if (!par && r + 1 == f) m.reset();
        }
        // Each join shortens the list by one, so this exit is reached at the latest when a single
        // cluster is left.
        if (!par) return;
        const auto [i, j] = *par;
        if (i >= f) f = i;
        spoj(i, j, *odp);
        // The removed row lay below the boundary, which moves down along with the rows behind it.
        if (j < f) --f;
        // The absorbing cluster changed, so its row and column need a new look. Removing a lower
        // index shifted it: after 5 absorbs 2 it is found at 4.
        m = i < j ? i : i - 1;
    }
}

// ---------------------------------------------------------------------------
// The views of a drawing

std::vector<plochy::Prvky> pohlady(dxf::entities::Document& doc, const std::optional<std::vector<plochy::Kota>>& koty,
                                   std::optional<double> list_, const SluzbyGeometrie& s,
                                   const std::vector<std::pair<double, double>>& stitky) {
    const std::vector<ZlomS> zlomy = _zlomy_s(doc, s);
    plochy::Prvky geo = _geometria(doc, s);
    // A missing value and 0.0 both mean a single drawing, not a whole sheet. Otherwise the value
    // is also the greatest length of an arrowhead's line.
    const bool cely_list = list_ && *list_ != 0.0;
    if (cely_list) {
        const std::set<int> sipky = _sipky_ciarami(geo, *list_);
        // Both searches run on the unchanged geometry and the removal follows in one pass;
        // removing the arrowheads first would make these indices point elsewhere.
        const std::set<int> hranice = _hranice_pohladov(geo);
        if (!sipky.empty() || !hranice.empty()) {
            plochy::Prvky ostava;
            for (int i = 0; i < int(geo.size()); ++i)
                if (!sipky.count(i) && !hranice.count(i)) ostava.push_back(geo[size_t(i)]);
            geo = std::move(ostava);
        }
    }
    std::vector<plochy::Prvky> sk;
    // Trimming has to precede the clustering, which would otherwise see the lines reaching into a
    // break as a bridge between the halves.
    for (plochy::Prvky& z : _zhluky(_orez_zlomy(geo, zlomy)))
        if (!z.empty()) sk.push_back(std::move(z));
    if (cely_list) {
        while (const std::optional<int> ram = _ram_listu(sk)) sk.erase(sk.begin() + *ram);
    } else {
        while (const std::optional<int> ram = _ram_vykresu(sk, doc, koty, stitky)) sk.erase(sk.begin() + *ram);
    }
    // A table drawn with its grid is the table's, no view, and so is a
    // frame round texts alone beside other views (the texts are read only
    // when some cluster is lines alone).
    {
        std::optional<TextyMriezky> texty;
        std::vector<plochy::Rozsah> rz;
        std::vector<size_t> podla_x;
        // 0 keeps the cluster, 1 marks a table and 2 a frame round texts. Marks are used in place
        // of erasing because `rz` and `podla_x` refer to the clusters by index.
        std::vector<char> pryc(sk.size(), 0);
        for (size_t i = 0; i < sk.size(); ++i) {
            const plochy::Prvky& z = sk[i];
            // ram_osi needs at least four elements, all of them lines, so other clusters are
            // passed over before any text is read.
            if (z.size() < 4 ||
                !std::all_of(z.begin(), z.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::L>(); }))
                continue;
            if (!texty) {
                std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
                texty = texty_mriezky(plochy::zaznamy_textov(doc));
                rz.reserve(sk.size());
                for (const plochy::Prvky& v : sk) rz.push_back(rozsah_prvkov(v));
                podla_x.resize(sk.size());
                std::iota(podla_x.begin(), podla_x.end(), size_t(0));
                std::sort(podla_x.begin(), podla_x.end(), [&](size_t x, size_t y) { return rz[x].x0 < rz[y].x0; });
            }
            // The table test goes first, since a table also counts as a frame holding texts and
            // mark 2 may be taken back below, while a table stays out even when nothing else is
            // left.
            if (z.size() >= 6 && mriezka_tabulky(z, *texty)) pryc[i] = 1;
            else if (ram_textov(z, i, rz, podla_x, *texty, koty))
                pryc[i] = 2;
        }
        // A drawing whose only outline is such a frame is that plate's, its
        // texts written in it (a flame-cut plate with no hole).
        if (std::none_of(pryc.begin(), pryc.end(), [](char c) { return c == 0; }))
            for (char& c : pryc)
                if (c == 2) c = 0;
        std::vector<plochy::Prvky> ostava;
        ostava.reserve(sk.size());
        for (size_t i = 0; i < sk.size(); ++i)
            if (!pryc[i]) ostava.push_back(std::move(sk[i]));
        sk = std::move(ostava);
    }
    // Computed anew for the clusters that remained; _spoj_zhluky expects one extent for every
    // cluster, in the same order.
    std::vector<plochy::Rozsah> rz;
    rz.reserve(sk.size());
    for (const plochy::Prvky& z : sk) rz.push_back(rozsah_prvkov(z));
    _spoj_zhluky(sk, rz, koty, zlomy);
    // An oval is compared with the extent of its cluster, which is final only after the joining.
    for (plochy::Prvky& z : sk) z = _obrys_z_ovalu(z);
    // Underlines are sought among the joined clusters, so a line that has become part of a view no
    // longer stands alone and cannot be mistaken for one.
    const std::set<int> podc = _podciarknutia(doc, sk);
    std::vector<plochy::Prvky> out;
    for (int i = 0; i < int(sk.size()); ++i) {
        if (podc.count(i)) continue;
        const plochy::Prvky& z = sk[size_t(i)];
        const bool ciara = std::any_of(z.begin(), z.end(), [](const plochy::Prvok& p) {
            return p.je<plochy::Prvok::L>() || p.je<plochy::Prvok::K>();
        });
        const auto oblukov =
            std::count_if(z.begin(), z.end(), [](const plochy::Prvok& p) { return p.je<plochy::Prvok::A>(); });
        // A view needs a line, a curve or at least two arcs. Clusters of circles alone, or with a
        // single arc, are left out, as are spatial pictures.
        if ((ciara || oblukov >= 2) && !_je_izometria(z)) out.push_back(z);
    }
    return out;
}

// ---------------------------------------------------------------------------
// View records

plochy::Prvky _ciastocne_diery(const plochy::Prvky& prvky, double vyska) {
    // Leaves out small solid arcs whose two ends lie on one and the same solid line, as where a
    // hole is drawn only up to an edge. The rest passes through in order.
    std::vector<const plochy::Prvok::L*> ciary;
    for (const plochy::Prvok& p : prvky)
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>(); l && l->lt == plochy::Lt::Continuous)
            ciary.push_back(l);
    plochy::Prvky out;
    out.reserve(prvky.size());
    for (const plochy::Prvok& g : prvky) {
        const plochy::Prvok::A* a = g.ako<plochy::Prvok::A>();
        // The limit is 15 % of the view's height: in a view 200 high, an arc of radius above 30
        // belongs to the outline and stays.
        if (!a || a->lt != plochy::Lt::Continuous || a->r > 0.15 * vyska) {
            out.push_back(g);
            continue;
        }
        const double rozp = py::floor_mod(a->a1 - a->a0, 360.0);
        // The ends of an almost closed or almost empty arc coincide, so both would lie on any line
        // through that point and prove nothing.
        if (rozp < 1 || rozp > 359) {
            out.push_back(g);
            continue;
        }
        const plochy::Bod k[2] = {
            {a->cx + a->r * std::cos(py::radians(a->a0)), a->cy + a->r * std::sin(py::radians(a->a0))},
            {a->cx + a->r * std::cos(py::radians(a->a1)), a->cy + a->r * std::sin(py::radians(a->a1))}};
        auto na = [&](const plochy::Bod& q, const plochy::Prvok::L& ln) {
            const double dx = ln.x2 - ln.x1, dy = ln.y2 - ln.y1, d = std::hypot(dx, dy);
            if (d < 1e-9) return false;
            // t is the place of the foot of the perpendicular along the line, 0 at its start and 1
            // at its end; a point beyond the ends lies off the drawn line.
            const double t = ((q.x - ln.x1) * dx + (q.y - ln.y1) * dy) / (d * d);
            if (!(-0.000001 <= t && t <= 1.000001)) return false;
            // The distance allowed grows with the arc: 0.52 for a radius of 10.
            return std::fabs((q.x - ln.x1) * dy - (q.y - ln.y1) * dx) / d <= 0.05 * a->r + 0.02;
        };
        if (std::none_of(ciary.begin(), ciary.end(),
                         [&](const plochy::Prvok::L* l) { return na(k[0], *l) && na(k[1], *l); }))
            out.push_back(g);
    }
    return out;
}

// Builds the record of one view. `prvky` must not be empty, as its extent is needed. Arcs that
// belong to holes are taken out first, so that they count neither among the outline's arcs nor
// among the inner ones.
tekla::TPohladPtr _tpohlad(const QString& vid, const plochy::Prvky& prvky, const std::vector<plochy::Kota>& koty,
                           const QStringList& znacky) {
    auto tp = std::make_shared<tekla::TPohlad>();
    tp->vid = vid;
    // The list is created even when nothing goes into it, so an empty list can be told from a
    // missing one.
    tp->elipsy.emplace();
    tp->len_hrany_dielu = true;
    const plochy::Rozsah rz = rozsah_prvkov(prvky);

    // Arcs drawn across a solid circle.
    plochy::Prvky prvky2;
    // Pointers into `prvky`, which is not changed while they are in use. Dashed circles are left
    // out.
    std::vector<const plochy::Prvok::C*> kruhy;
    for (const plochy::Prvok& p : prvky)
        if (const plochy::Prvok::C* c = p.ako<plochy::Prvok::C>(); c && c->lt != plochy::Lt::Dashed) kruhy.push_back(c);
    for (const plochy::Prvok& p : prvky) {
        const plochy::Prvok::A* a = p.ako<plochy::Prvok::A>();
        if (a && !kruhy.empty()) {
            // Raising the end angle keeps the middle on the arc: for 350 to 10 the end becomes 370
            // and the middle 360, where the plain mean of 180 would lie opposite.
            const double a1 = a->a1 > a->a0 ? a->a1 : a->a1 + 360;
            auto bod = [&](double t) {
                return plochy::Bod{a->cx + a->r * std::cos(py::radians(t)), a->cy + a->r * std::sin(py::radians(t))};
            };
            const plochy::Bod z = bod(a->a0), s = bod((a->a0 + a1) / 2), k = bod(a1);
            // An arc cuts across a circle when both its ends lie on the circumference, within 1 %
            // of the radius plus 0.001, and its middle lies inside. An arc along the circumference
            // itself does not reliably meet the last condition and is not what is sought.
            const bool cez = std::any_of(kruhy.begin(), kruhy.end(), [&](const plochy::Prvok::C* c) {
                auto na_obvode = [&](const plochy::Bod& q) {
                    return std::fabs(std::hypot(q.x - c->cx, q.y - c->cy) - c->r) <= 0.01 * c->r + 0.001;
                };
                return na_obvode(z) && na_obvode(k) && std::hypot(s.x - c->cx, s.y - c->cy) < c->r;
            });
            if (cez) continue;
        }
        prvky2.push_back(p);
    }
    // The height is that of the view before the arcs were dropped, so the 15 % limit does not
    // depend on what was removed.
    const plochy::Prvky el = _ciastocne_diery(prvky2, rz.y1 - rz.y0);

    // Solid arcs off the outline.
    std::vector<std::pair<plochy::Bod, plochy::Bod>> konce;
    // Kept in step with `konce`: the flag at an index tells whether that pair of ends came from an
    // arc.
    std::vector<char> je_obluk;
    for (const plochy::Prvok& p : el) {
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>(); l && l->lt == plochy::Lt::Continuous) {
            konce.push_back({{l->x1, l->y1}, {l->x2, l->y2}});
            je_obluk.push_back(0);
        } else if (const plochy::Prvok::A* a = p.ako<plochy::Prvok::A>(); a && a->lt == plochy::Lt::Continuous) {
            konce.push_back({{a->cx + a->r * std::cos(py::radians(a->a0)), a->cy + a->r * std::sin(py::radians(a->a0))},
                             {a->cx + a->r * std::cos(py::radians(a->a1)), a->cy + a->r * std::sin(py::radians(a->a1))}});
            je_obluk.push_back(1);
        }
    }
    if (!konce.empty()) {
        // Solid lines and arcs that share an end point fall into one component, so a closed
        // contour becomes one set.
        Zlucenie uf(konce.size());
        std::unordered_map<KlucBodu, int> body;
        BodyKoncov kluc;
        for (int i = 0; i < int(konce.size()); ++i)
            for (const plochy::Bod* b : {&konce[size_t(i)].first, &konce[size_t(i)].second}) {
                // The first element at a point is remembered, and every later one ending there is
                // joined to it.
                auto [it, nove] = body.try_emplace(kluc(b->x, b->y), i);
                if (!nove) uf.rodic[size_t(uf.koren(i))] = uf.koren(it->second);
            }
        size_t kraj = 0;
        auto lavy = [&](size_t i) { return std::min(konce[i].first.x, konce[i].second.x); };
        for (size_t i = 1; i < konce.size(); ++i)
            if (lavy(i) < lavy(kraj)) kraj = i;
        // The component reaching furthest left, by its end points, is taken for the outline. Roots
        // may be stored now because no more joins follow.
        std::unordered_set<int> vonk{uf.koren(int(kraj))};
        const double vyska = rz.y1 - rz.y0;
        if (vyska > 1e-06) {
            std::unordered_map<int, std::pair<double, double>> zlozky;
            for (int i = 0; i < int(konce.size()); ++i) {
                const int k = uf.koren(i);
                auto [it, nove] = zlozky.try_emplace(k, konce[size_t(i)].first.y, konce[size_t(i)].first.y);
                for (double y : {konce[size_t(i)].first.y, konce[size_t(i)].second.y})
                    it->second = {std::min(it->second.first, y), std::max(it->second.second, y)};
            }
            // An outline drawn in unconnected parts has pieces that do not touch the left edge;
            // those spanning 90 % of the height are counted to it as well.
            for (const auto& [k, yy] : zlozky)
                if (yy.second - yy.first >= 0.9 * vyska) vonk.insert(k);
        }
        // Arcs left over belong to inner contours. In a view 100 high, a separate slot from y 40
        // to 60 spans 20, below 90, and its two arcs add 2.
        for (int i = 0; i < int(konce.size()); ++i)
            if (je_obluk[size_t(i)] && !vonk.count(uf.koren(i))) ++tp->obluky_diel;
    }

    // The record's lists.
    std::vector<tekla::Usecka> bocne;
    for (const plochy::Prvok& p : el) {
        if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) {
            tp->segs.push_back({l->x1, l->y1, l->x2, l->y2, plochy::lt_text(l->lt)});
            // Dashed vertical lines are entered twice on purpose of the record: once among the
            // segments above and once in the list that becomes a bolt at the end.
            if (l->lt == plochy::Lt::Dashed && std::fabs(l->x1 - l->x2) < 1e-06)
                bocne.push_back({l->x1, l->y1, l->x2, l->y2});
        } else if (const plochy::Prvok::A* a = p.ako<plochy::Prvok::A>()) {
            if (a->lt == plochy::Lt::Continuous) tp->arcs.push_back({a->cx, a->cy, a->r, a->a0, a->a1});
        } else if (const plochy::Prvok::C* c = p.ako<plochy::Prvok::C>()) {
            tekla::Bolt b;
            // Each circle becomes a bolt of its own, whatever its line type, which is passed along
            // for the reader of the record to weigh.
            b.kruhy.push_back({c->cx, c->cy, c->r, plochy::lt_text(c->lt)});
            tp->bolty.push_back(std::move(b));
        } else if (const plochy::Prvok::O* o = p.ako<plochy::Prvok::O>()) {
            tekla::Bolt b;
            // An oval is described by its two end arcs; only an oval that _obrys_z_ovalu left in
            // place gets here as a slot.
            b.obluky = 2;
            b.oblukyg = {{o->cx1, o->cy1, o->r}, {o->cx2, o->cy2, o->r}};
            tp->bolty.push_back(std::move(b));
        } else if (const plochy::Prvok::E* e = p.ako<plochy::Prvok::E>()) {
            // The bounds are put in order here, so the record does not depend on which way they
            // were stored.
            if (e->lt == plochy::Lt::Continuous)
                tp->elipsy->push_back({std::min(e->xmin, e->xmax), std::min(e->ymin, e->ymax), std::max(e->xmin, e->xmax),
                                       std::max(e->ymin, e->ymax)});
        } else if (p.plna()) {
            ++tp->obluky_diel;  // a visible smooth curve
        }
    }
    // All dashed verticals of the view share one bolt; without any, no empty bolt is added.
    if (!bocne.empty()) {
        tekla::Bolt b;
        b.ciary = std::move(bocne);
        tp->bolty.push_back(std::move(b));
    }
    tp->koty = koty;
    tp->znacky_dier = znacky;
    return tp;
}

// ---------------------------------------------------------------------------
// Plates, dimensions per view, length from a chain

std::optional<Plech> _plech(const std::vector<plochy::Rozsah>& rozsahy, std::optional<double> mierka) {
    // A plate needs a scale other than zero and two views, one for its face and one for its edge.
    if (!mierka || *mierka == 0.0 || rozsahy.size() < 2) return std::nullopt;
    std::vector<std::pair<double, double>> rozm;
    for (const plochy::Rozsah& r : rozsahy) rozm.emplace_back(r.x1 - r.x0, r.y1 - r.y0);
    // The largest extent is taken for the face; on a tie the earlier view wins.
    size_t plocha = 0;
    for (size_t i = 1; i < rozm.size(); ++i)
        if (rozm[i].first * rozm[i].second > rozm[plocha].first * rozm[plocha].second) plocha = i;
    const auto [W, H] = rozm[plocha];
    for (size_t i = 0; i < rozm.size(); ++i) {
        if (i == plocha) continue;
        const auto [a, b] = rozm[i];
        std::optional<double> t;
        // An edge view shares one dimension with the face within 0.5 drawing units and is under 30
        // % of it in the other. With scale 10, a face 50 × 30 and a strip 1.2 × 30 give a
        // thickness of 12 and a height of 300.
        if (std::fabs(b - H) < 0.5 && a < 0.3 * W) t = a;
        else if (std::fabs(a - W) < 0.5 && b < 0.3 * H) t = b;
        if (!t) continue;
        const double hrubka = py::round(*t * *mierka, 1);
        // A strip without drawn thickness (a lone line beside the face view)
        // is no edge view: a plate 0 mm thick is no plate.
        if (hrubka == 0.0) continue;
        // The first strip that fits decides, in the order of the views.
        return Plech{int(plocha), hrubka, py::round(H * *mierka, 1)};
    }
    return std::nullopt;
}

std::vector<std::vector<plochy::Kota>> _prirad_koty(const std::vector<plochy::Kota>& koty,
                                                    const std::vector<plochy::Rozsah>& rozsahy, double dosah) {
    // One list for each view, empty where nothing was assigned. A dimension goes to one view at
    // most, the nearest that covers its measured points.
    std::vector<std::vector<plochy::Kota>> out(rozsahy.size());
    for (const plochy::Kota& k : koty) {
        std::optional<std::pair<double, size_t>> naj;
        for (size_t i = 0; i < rozsahy.size(); ++i) {
            const plochy::Rozsah& r = rozsahy[i];
            double d;
            if (k.vodorovna) {
                // The measured points must fall within the view's range along the dimension, with
                // 2 units to spare; a dimension spanning two views fits neither.
                if (!(r.x0 - 2 <= std::min(k.a.x, k.b.x) && std::max(k.a.x, k.b.x) <= r.x1 + 2)) continue;
                // How far the dimension line lies outside the view: for a view from y 0 to 100 and
                // a line at 115 it is 15, and inside the view it is 0.
                d = std::max({r.y0 - k.ciara, k.ciara - r.y1, 0.0});
            } else {
                if (!(r.y0 - 2 <= std::min(k.a.y, k.b.y) && std::max(k.a.y, k.b.y) <= r.y1 + 2)) continue;
                d = std::max({r.x0 - k.ciara, k.ciara - r.x1, 0.0});
            }
            // The strict comparison leaves a dimension equally far from two views with the earlier
            // one.
            if (d <= dosah && (!naj || d < naj->first)) naj = {d, i};
        }
        // A dimension beyond `dosah` of every fitting view is dropped without notice.
        if (naj) out[naj->second].push_back(k);
    }
    return out;
}

std::optional<double> _dlzka_z_retaze(const std::vector<plochy::Kota>& koty, double x0, double x1, double mierka) {
    // Adds up a chain of dimensions from x0 to x1. `vodorovna` is not looked at here, so the list
    // has to hold dimensions measured along x alone.
    std::vector<double> uzly;
    auto uzol = [&](double x) {
        // Positions within 0.1 of a known node are that node, so dimensions whose points differ
        // slightly still link up. The nodes do not move: the first position met stays the
        // reference.
        for (size_t i = 0; i < uzly.size(); ++i)
            if (std::fabs(uzly[i] - x) <= 0.1) return int(i);
        uzly.push_back(x);
        return int(uzly.size() - 1);
    };
    // The two ends come first, so later points near them attach to them and not the other way
    // round.
    const int i0 = uzol(x0), i1 = uzol(x1);
    std::vector<drawing::diery::ChainDimension> vazby;
    for (const plochy::Kota& k : koty) {
        const int a = uzol(std::min(k.a.x, k.b.x));
        const int b = uzol(std::max(k.a.x, k.b.x));
        vazby.push_back({a, b, k.hodnota});
    }
    if (vazby.empty()) return std::nullopt;
    // The start is given as known at 0, and the function passed last supplies a node's drawn
    // position, scaled and measured from x0.
    const drawing::diery::ChainSolution r = drawing::diery::ries_retaz_kot(
        {{i0, {0.0, 0.0}}}, vazby, [&](int n) -> std::optional<double> { return (uzly[size_t(n)] - x0) * mierka; });
    auto it = r.znam.find(i1);
    if (it == r.znam.end()) return std::nullopt;
    // The solved length is trusted only within 2.0 of the drawn one: with 100 units at scale 10,
    // 1001.5 is accepted and 1003 is not.
    if (std::fabs(it->second.hodnota - (x1 - x0) * mierka) > 2.0) return std::nullopt;
    return py::round(it->second.hodnota, 2);
}

// Asks for at least one line and one circle or oval lying strictly inside `r`, which tells a view
// with holes from a round outline that fills its own extent.
bool pohlad_s_dierami(const plochy::Prvky& p, const plochy::Rozsah& r) {
    bool ciary = false, diera = false;
    for (const plochy::Prvok& e : p) {
        ciary = ciary || e.je<plochy::Prvok::L>();
        double x0, y0, x1, y1;
        if (const auto* c = e.ako<plochy::PrvokC>())
            x0 = c->cx - c->r, x1 = c->cx + c->r, y0 = c->cy - c->r, y1 = c->cy + c->r;
        else if (const auto* o = e.ako<plochy::PrvokO>())
            x0 = std::min(o->cx1, o->cx2) - o->r, x1 = std::max(o->cx1, o->cx2) + o->r,
            y0 = std::min(o->cy1, o->cy2) - o->r, y1 = std::max(o->cy1, o->cy2) + o->r;
        else
            continue;
        // The margin follows the size of the coordinates, 0.1 for values near 100000 and never
        // below 0.000001, so rounding far from the origin does not make a circle touching the edge
        // look like a hole.
        const double m = 1e-6 * std::max({1.0, std::fabs(r.x0), std::fabs(r.x1), std::fabs(r.y0), std::fabs(r.y1)});
        diera = diera || (x0 > r.x0 + m && x1 < r.x1 - m && y0 > r.y0 + m && y1 < r.y1 - m);
    }
    return ciary && diera;
}

// Names a view by where it lies, in drawing units rounded to one decimal, so that a reader can
// find it in the drawing.
QString opis_pohladu(const plochy::Rozsah& r) {
    auto c = [](double v) { return py::qfmt_g(py::round(v, 1)); };
    return QString::fromUtf8("v kresbe x ") + c(r.x0) + QString::fromUtf8("…") + c(r.x1) + QString::fromUtf8(", y ") +
           c(r.y0) + QString::fromUtf8("…") + c(r.y1);
}

}  // namespace flat::kresba
