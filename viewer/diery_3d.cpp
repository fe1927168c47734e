/*
 * Turns bolt axes into hole records for the parts they pass through, and turns those records into
 * rows measured in a part's own axes. A bolt is first compared with a part's bounding box; only
 * when the boxes meet is the part's mesh placed in model space, indexed in a box tree and cut by
 * the axis, with the outermost crossings becoming the ends of the hole. Placed meshes and parsed
 * products are kept for the length of one call, so later bolts reuse them. The second path derives
 * an origin and three axes from a part's extents and projects hole centres and directions on them.
 * Input is loosely shaped JSON, read through small helpers that settle what counts as absent and
 * what throws.
 */
#include "viewer/diery_3d.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace viewer::diery_3d {

namespace {

using profiles::hole_table::na_cislo;

using base::IndexError;

// Absent covers a null pointer, JSON null, an empty list or object and an empty string. The number
// 0 and false are values, not absences.
bool prazdne(const Json* v) {
    if (!v || v->is_null()) return true;
    if (v->is_array() || v->is_object()) return v->empty();
    if (v->is_string()) return v->get_ref<const std::string&>().empty();
    return false;
}

// The pointer refers into obj, so it holds only while obj is alive and unchanged. A value that is
// no object acts like an object without the key.
const Json* clen(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool je_skrutka(const Json& diel) {
    const Json* d = clen(diel, "druh");
    return d && d->is_string() && d->get_ref<const std::string&>() == "skrutka";
}

// All numbers of a flat list or of a list of rows, in order.
std::vector<double> cisla(const Json& v) {
    // Rows are joined and their lengths are lost: [[1, 2], [3]] and [1, 2, 3] read the same.
    // Callers can therefore check only the total count.
    std::vector<double> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw base::ValueError(std::string("expected a sequence of numbers"));
    out.reserve(v.size());
    for (const Json& x : v) {
        if (x.is_array()) {
            for (const Json& y : x) out.push_back(na_cislo(y));
        } else {
            out.push_back(na_cislo(x));
        }
    }
    return out;
}

Vec3 vektor(const Json& v) {
    const std::vector<double> n = cisla(v);
    if (n.size() != 3) throw base::ValueError(std::string("expected three numbers"));
    return {n[0], n[1], n[2]};
}

// A box corner: a missing or empty value is the origin.
Vec3 roh(const Json& obj, const char* key) {
    // Only an absent corner falls back to the origin; a present one that does not hold three
    // numbers still throws through vektor.
    const Json* v = clen(obj, key);
    if (prazdne(v)) return {0.0, 0.0, 0.0};
    return vektor(*v);
}

std::vector<double> diery_3d_vrcholy(const Json* v) {
    if (prazdne(v)) return {};
    std::vector<double> out = cisla(*v);
    if (out.size() % 3) throw base::ValueError(std::string("vertex coordinates are not a multiple of three"));
    return out;
}

std::vector<long long> indexy(const Json* v) {
    std::vector<long long> out;
    if (prazdne(v)) return out;
    for (double d : cisla(*v)) {
        // The trunc comparison catches fractions and also NaN, which equals nothing, itself
        // included. Infinity equals its own trunc, so it needs the isfinite test before the cast
        // to an integer. Negative indices pass here and are refused later by the range checks
        // against the vertex count.
        if (d != std::trunc(d) || !std::isfinite(d)) throw base::ValueError(std::string("a face index is not an integer"));
        out.push_back(static_cast<long long>(d));
    }
    if (out.size() % 3) throw base::ValueError(std::string("face indices are not a multiple of three"));
    return out;
}

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Json json3(const Vec3& v) { return Json::array({v[0], v[1], v[2]}); }

// Appends straight to the container beneath the JSON object, without the search for an equal key
// that operator[] makes. The caller must guarantee that the key is not there yet, or the object
// would hold it twice.
void pripoj(Json& obj, std::string key, Json value) {
    auto& members = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    members.emplace_back(std::move(key), std::move(value));
}

}  // namespace

// --- diameters, lengths, names --------------------------------------------

const std::vector<int>& NORMA_DLZKY() {
    // Built once, at the first call. zaokruhli_dlzku relies on the ascending order to settle ties.
    static const std::vector<int> lengths = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70,
                                             80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    return lengths;
}

double priemer_diery(const Json& size_mm, const Json& pset_hole, const NastavenieDier* vola) {
    return profiles::hole_table::hole_for(size_mm, pset_hole, vola).first;
}

std::optional<int> zaokruhli_dlzku(const Json& L_mm) {
    if (L_mm.is_null()) return std::nullopt;
    double L = 0.0;
    // A length that cannot be read as a number becomes an absent one instead of an error for the
    // caller.
    try {
        L = na_cislo(L_mm);
    } catch (const base::Error&) {
        return std::nullopt;
    }
    // NaN has to be turned away here: each comparison with it below would be false and the first
    // length would win.
    if (!std::isfinite(L) || L <= 0.0) return std::nullopt;
    int best = NORMA_DLZKY().front();
    double best_gap = std::fabs(best - L);
    // Examples: 62 is 2 from 60 and 3 from 65, so it gives 60; 75 is 5 from both 70 and 80 and
    // gives 70. Values beyond the ends settle on them, 3 on 10 and 250 on 200.
    for (int n : NORMA_DLZKY()) {
        const double gap = std::fabs(n - L);
        if (gap < best_gap) {  // ties keep the shorter, met first
            best = n;
            best_gap = gap;
        }
    }
    return best;
}

QString skrutka_nazov(const Json& d_mm, const Json& L_mm) {
    // Booleans count as 1 and 0; text is refused even when it spells a number.
    auto cislo = [](const Json& v) {
        if (v.is_number()) return v.get<double>();
        if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
        throw base::ValueError(std::string("a bolt size or length must be a number"));
    };
    // Returns before the length is looked at, so without a size a length of the wrong type does
    // not throw.
    if (d_mm.is_null()) return QString();
    const QString d = base::py::qfmt_g(cislo(d_mm));
    if (L_mm.is_null()) return QStringLiteral("M") + d;
    return QStringLiteral("M") + d + QChar(0x00D7) + base::py::qfmt_g(cislo(L_mm));
}

Json diera_s_priemerom(const Json& diera, const NastavenieDier* vola) {
    // The caller's record stays as it was. Something that is no object yields a record holding
    // just "d", worked out from a null size and a null hole value.
    Json copy = diera.is_object() ? diera : Json::object();
    const Json* d = clen(diera, "d_mm");
    const Json* p = clen(diera, "pset_hole");
    copy["d"] = priemer_diery(d ? *d : Json(), p ? *p : Json(), vola);
    return copy;
}

Json diery_s_priemerom(const Json& diery, const NastavenieDier* vola) {
    Json out = Json::object();
    if (!diery.is_object()) return out;
    for (auto it = diery.begin(); it != diery.end(); ++it) {
        // A part whose value is no list keeps its id, with an empty list of holes.
        Json holes = Json::array();
        if (it.value().is_array())
            for (const Json& h : it.value()) holes.push_back(diera_s_priemerom(h, vola));
        // The keys come from an object being walked, so they are already distinct, as pripoj
        // requires.
        pripoj(out, it.key(), std::move(holes));
    }
    return out;
}

// --- holes from bolt axes ------------------------------------------------------

std::optional<Mat4> cad_matrix(const Json& x) {
    if (x.is_null()) return std::nullopt;
    // cisla flattens rows, so 16 numbers in a line and four rows of four take the same way from
    // here.
    const std::vector<double> n = cisla(x);
    if (n.size() != 16) return std::nullopt;
    Mat4 m{};
    std::copy(n.begin(), n.end(), m.begin());
    return m;
}

bool bbox_pretinaju(const Vec3& amin, const Vec3& amax, const Vec3& bmin, const Vec3& bmax, double tol) {
    // Boxes overlap when their intervals overlap on all three axes. With the tolerance, a box
    // ending at 10 meets one starting at 10. The condition is written as a negated "overlaps" so
    // that a NaN coordinate, which makes comparisons false, counts as no overlap.
    for (int k = 0; k < 3; ++k)
        if (!(amax[k] + tol >= bmin[k] && bmax[k] + tol >= amin[k])) return false;
    return true;
}

namespace {

// The segment p0 + t d, t in [0, L], against the triangle (a, b, c) by the
// Moeller-Trumbore test with its tolerances: t when it hits.
std::optional<double> trojuholnik_t(const Vec3& p0, const Vec3& d, double L, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Example: the triangle (0,0,0), (10,0,0), (0,10,0) and the segment from (2,3,-5) along
    // (0,0,1). Then pvec is (-10,0,0), det is -100, u is 0.2, v is 0.3 and t is 5, which is the
    // distance to the plane because d has unit length.
    const Vec3 e1 = sub(b, a), e2 = sub(c, a);
    const Vec3 pvec = cross(d, e2);
    const double det = dot(e1, pvec);
    // det nears zero when the segment runs parallel to the triangle's plane or the triangle has
    // almost no area; dividing by it would give meaningless values. The negated form also turns
    // away NaN.
    if (!(std::fabs(det) > 1e-9)) return std::nullopt;
    const double inv = 1.0 / det;
    const Vec3 tvec = sub(p0, a);
    const double u = dot(tvec, pvec) * inv;
    const Vec3 qvec = cross(tvec, e1);
    const double v = dot(qvec, d) * inv;
    const double t = dot(e2, qvec) * inv;
    // The slack in u and v keeps a crossing on an edge between two triangles from slipping past
    // both through rounding. The limits on t have no slack, so a surface just beyond an end of the
    // segment is not hit.
    if (u >= -1e-9 && v >= -1e-9 && u + v <= 1.000000001 && t >= 0.0 && t <= L) return t;
    return std::nullopt;
}

// Reads without a range check: the index must have been compared with the vertex count before.
Vec3 vrchol(const std::vector<double>& verts, long long i) { return {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]}; }

void over_indexy(const std::vector<long long>& faces, std::size_t nv) {
    for (long long k : faces)
        if (k < 0 || static_cast<std::size_t>(k) >= nv)
            throw IndexError(QStringLiteral("index %1 is out of bounds for %2 vertices").arg(k).arg(nv));
}

// A box tree over the triangles of one placed mesh, so that a bolt axis is
// tested only against the triangles near it: nodes split at the median of
// their longest side down to leaves of a few triangles. Each node's box
// holds its triangles' boxes grown by a margin that covers the test's own
// tolerance, so no triangle that the plain test over all triangles finds is
// left out (the test itself decides, triangle by triangle).
class StromTrojuholnikov {
public:
    // Keeps references to both vectors instead of copies, so they must outlive the tree and keep
    // their contents. The indices must already be checked, as vrchol reads them unchecked.
    StromTrojuholnikov(const std::vector<double>& verts, const std::vector<long long>& faces) : verts_(verts), faces_(faces) {
        const std::size_t n = faces.size() / 3;
        // With no triangles no root is made, and pretni takes the empty node list as nothing to
        // hit.
        if (n == 0) return;
        std::vector<Vec3> lo(n), hi(n), stred(n);
        double velkost = 0.0;
        for (std::size_t f = 0; f < n; ++f) {
            const Vec3 a = vrchol(verts, faces[3 * f]), b = vrchol(verts, faces[3 * f + 1]), c = vrchol(verts, faces[3 * f + 2]);
            for (int k = 0; k < 3; ++k) {
                lo[f][k] = std::min({a[k], b[k], c[k]});
                hi[f][k] = std::max({a[k], b[k], c[k]});
                stred[f][k] = (lo[f][k] + hi[f][k]) / 2;
                // The largest absolute coordinate sets the margin below: at 50000 it is 0.001 +
                // 0.0005 = 0.0015.
                velkost = std::max({velkost, std::fabs(lo[f][k]), std::fabs(hi[f][k])});
            }
        }
        // The barycentric tolerance lets a hit lie outside its triangle by a
        // billionth of its size, rounding by far less; a micrometre plus a
        // hundred-millionth of the coordinates' size covers both.
        const double okraj = 1e-3 + 1e-8 * velkost;
        // A permutation of the triangle numbers. Each node owns one contiguous range of it, and a
        // split reorders entries only inside its own range, so ranges settled earlier stay right.
        poradie_.resize(n);
        for (std::size_t f = 0; f < n; ++f) poradie_[f] = static_cast<std::uint32_t>(f);
        // An estimate, not a bound: 18 triangles reserve 18 * 2 / 8 + 2 = 6 places but make 7
        // nodes, through ranges of 18, then 9 and 9, then 4 and 5 twice. The list may therefore
        // move while it grows.
        uzly_.reserve(2 * n / kList + 2);
        // A node still to be filled and its half-open range [od, po) of poradie_.
        struct Uloha {
            std::size_t uzol, od, po;
        };
        std::vector<Uloha> zasobnik;
        uzly_.push_back({});
        zasobnik.push_back({0, 0, n});
        while (!zasobnik.empty()) {
            const Uloha u = zasobnik.back();
            zasobnik.pop_back();
            Vec3 blo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
            // blo and bhi bound the triangles themselves and become the node's box; slo and shi
            // bound only the middles of their boxes and serve to choose the split. They start
            // inside out, so the first triangle sets them.
            Vec3 bhi{-blo[0], -blo[1], -blo[2]}, slo = blo, shi = bhi;
            for (std::size_t i = u.od; i < u.po; ++i) {
                const std::uint32_t f = poradie_[i];
                for (int k = 0; k < 3; ++k) {
                    blo[k] = std::min(blo[k], lo[f][k]);
                    bhi[k] = std::max(bhi[k], hi[f][k]);
                    slo[k] = std::min(slo[k], stred[f][k]);
                    shi[k] = std::max(shi[k], stred[f][k]);
                }
            }
            // This reference is good only until nodes are added below, which may move the list.
            // Anything written to the node after that must go through its index.
            Uzol& uzol = uzly_[u.uzol];
            for (int k = 0; k < 3; ++k) {
                uzol.lo[k] = blo[k] - okraj;
                uzol.hi[k] = bhi[k] + okraj;
            }
            int os = 0;
            for (int k = 1; k < 3; ++k)
                if (shi[k] - slo[k] > shi[os] - slo[os]) os = k;
            // When all the middles coincide no axis can separate the triangles, so they stay
            // together in one leaf even if there are more than kList of them.
            if (u.po - u.od <= kList || !(shi[os] > slo[os])) {
                uzol.od = static_cast<std::uint32_t>(u.od);
                uzol.pocet = static_cast<std::uint32_t>(u.po - u.od);
                continue;
            }
            // Splitting by count and not by position leaves neither half empty, so the work always
            // ends. A range of 20 becomes 10 and 10, one of 9 becomes 4 and 5. nth_element only
            // puts smaller middles before the median and larger ones after, which is enough here
            // and cheaper than a full sort.
            const std::size_t stredny = u.od + (u.po - u.od) / 2;
            std::nth_element(poradie_.begin() + static_cast<std::ptrdiff_t>(u.od),
                             poradie_.begin() + static_cast<std::ptrdiff_t>(stredny),
                             poradie_.begin() + static_cast<std::ptrdiff_t>(u.po),
                             [&](std::uint32_t x, std::uint32_t y) { return stred[x][os] < stred[y][os]; });
            // The two children are added side by side, so one index serves for both.
            const std::size_t lavy = uzly_.size();
            uzly_[u.uzol].lavy = static_cast<std::uint32_t>(lavy);
            uzly_.push_back({});
            uzly_.push_back({});
            zasobnik.push_back({lavy, u.od, stredny});
            zasobnik.push_back({lavy + 1, stredny, u.po});
        }
    }

    // The t of every triangle that the segment hits (in no particular order;
    // a crossing on an edge shared by two triangles counts for each).
    std::vector<double> pretni(const Vec3& p0, const Vec3& d, double L) const {
        std::vector<double> ts;
        if (uzly_.empty()) return ts;
        // Starts at node 0, the root. The order in which nodes leave the stack sets the order of
        // the results, which is why callers must not expect them sorted.
        std::vector<std::uint32_t> zasobnik{0};
        while (!zasobnik.empty()) {
            const Uzol& u = uzly_[zasobnik.back()];
            zasobnik.pop_back();
            // Missing a node's box rules out the whole subtree, since the box encloses all
            // triangles below it.
            if (!segment_v_boxe(p0, d, L, u.lo, u.hi)) continue;
            if (u.pocet == 0) {
                zasobnik.push_back(u.lavy);
                zasobnik.push_back(u.lavy + 1);
                continue;
            }
            for (std::uint32_t i = u.od; i < u.od + u.pocet; ++i) {
                const std::size_t f = poradie_[i];
                if (auto t = trojuholnik_t(p0, d, L, vrchol(verts_, faces_[3 * f]), vrchol(verts_, faces_[3 * f + 1]),
                                           vrchol(verts_, faces_[3 * f + 2])))
                    ts.push_back(*t);
            }
        }
        return ts;
    }

private:
    static constexpr std::size_t kList = 8;
    struct Uzol {
        Vec3 lo{}, hi{};
        std::uint32_t lavy = 0;   // children lavy and lavy + 1, for an inner node
        std::uint32_t od = 0;     // first triangle of a leaf in poradie_
        std::uint32_t pocet = 0;  // triangles of a leaf; 0 for an inner node
    };

    // Whether p0 + t d, t in [0, L], passes through the box.
    static bool segment_v_boxe(const Vec3& p0, const Vec3& d, double L, const Vec3& lo, const Vec3& hi) {
        // The stretch of t still inside the box, narrowed axis by axis; once it is empty the
        // segment misses. Example: p0 at 0, d 0.5 and a box from 10 to 20 on one axis allow t from
        // 20 to 40, which with L = 30 leaves 20 to 30.
        double t0 = 0.0, t1 = L;
        for (int k = 0; k < 3; ++k) {
            // A segment square to this axis never changes its coordinate on it, so it is either
            // between the two sides all along or not at all. Dividing would give 0/0 when p0 lies
            // exactly on a side.
            if (d[k] == 0.0) {
                if (p0[k] < lo[k] || p0[k] > hi[k]) return false;
                continue;
            }
            double a = (lo[k] - p0[k]) / d[k], b = (hi[k] - p0[k]) / d[k];
            // When d points down the axis, the upper side is reached first.
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        return true;
    }

    const std::vector<double>& verts_;
    const std::vector<long long>& faces_;
    std::vector<Uzol> uzly_;
    std::vector<std::uint32_t> poradie_;
};

}  // namespace

std::vector<double> seg_triangle_ts(const Vec3& p0, const Vec3& d, double L, const std::vector<double>& verts,
                                    const std::vector<long long>& faces) {
    std::vector<double> ts;
    const std::size_t nv = verts.size() / 3;
    const std::size_t nf = faces.size() / 3;
    // With no vertices this returns before the indices are looked at, so faces over an empty
    // vertex list give no hits and no error.
    if (nf == 0 || nv == 0) return ts;
    for (std::size_t f = 0; f < nf; ++f) {
        const long long i[3] = {faces[3 * f], faces[3 * f + 1], faces[3 * f + 2]};
        for (long long k : i)
            if (k < 0 || static_cast<std::size_t>(k) >= nv)
                throw IndexError(QStringLiteral("index %1 is out of bounds for %2 vertices").arg(k).arg(nv));
        if (auto t = trojuholnik_t(p0, d, L, vrchol(verts, i[0]), vrchol(verts, i[1]), vrchol(verts, i[2]))) ts.push_back(*t);
    }
    return ts;
}

bool v_existujucom_otvore(const Vec3& c0, const Vec3& c1, const Vec3& dvec, const Json& kruhy) {
    if (prazdne(&kruhy)) return false;
    if (!kruhy.is_array()) throw base::ValueError(std::string("circles are not a list"));
    // The middle of the hole stands for it, so the distance to a circle's centre counts along the
    // axis as well as across it. For r = 9 a middle up to 10 mm away in any direction matches.
    const Vec3 mid{(c0[0] + c1[0]) / 2, (c0[1] + c1[1]) / 2, (c0[2] + c1[2]) / 2};
    for (const Json& k : kruhy) {
        const std::vector<double> n = cisla(k);
        if (n.size() < 6) throw base::ValueError(std::string("a circle has fewer than six numbers"));
        const Vec3 centre{n[0], n[1], n[2]};
        const Vec3 normal{n[3], n[4], n[5]};
        const double r = n.size() > 6 ? n[6] : 0.0;
        // The absolute value makes a normal pointing either way along the axis equal. For a unit
        // normal 0.7 allows a tilt of about 45 degrees; the normal is not scaled to unit length
        // here.
        if (std::fabs(dot(normal, dvec)) < 0.7) continue;
        const Vec3 off = sub(mid, centre);
        if (std::sqrt(dot(off, off)) <= r + 1.0) return true;
    }
    return false;
}

Json spocitaj_diery(const Json& skrutky, const Json& diely, const Json& instancie, const Json& produkty,
                    const std::vector<std::string>* ids, const Json& existujuce) {
    Json result = Json::object();
    if (!skrutky.is_array() || skrutky.empty()) return result;

    // Parts by id (a later record replaces an earlier one).
    std::unordered_map<std::string, const Json*> index;
    if (diely.is_array())
        for (const Json& d : diely) {
            const Json* id = clen(d, "id");
            // The index points at the records inside diely and does not copy them. Only records
            // with a text id that is not empty get in.
            if (!prazdne(id) && id->is_string()) index[id->get<std::string>()] = &d;
        }
    std::vector<std::string> examined;
    std::unordered_set<std::string> seen;
    if (ids) {
        // The given order is kept, while unknown and repeated ids drop out.
        for (const std::string& id : *ids)
            if (index.count(id) && seen.insert(id).second) examined.push_back(id);
    } else if (diely.is_array()) {
        for (const Json& d : diely) {
            if (!d.is_object()) throw base::KeyError(std::string("id"));
            // Comes before the id is asked for, so a bolt record without an id does no harm, while
            // any other record without one throws.
            if (je_skrutka(d)) continue;
            const Json* id = clen(d, "id");
            if (!id) throw base::KeyError(std::string("id"));
            const std::string key = id->is_string() ? id->get<std::string>() : id->dump();
            if (seen.insert(key).second) examined.push_back(key);
        }
    }

    // Everything about a part that does not depend on the bolt, worked out
    // at most once: its box, and when a bolt's box reaches it its placed mesh.
    struct Diel {
        const Json* rec = nullptr;
        Vec3 bmin{}, bmax{};
        bool placed = false;   // the mesh below was attempted
        bool usable = false;   // it has a matrix, a product, vertices and faces
        std::vector<double> world;
        const std::vector<long long>* faces = nullptr;
        // Over world and faces, which it refers to: made once `parts` has
        // all its entries, so neither moves afterwards.
        std::unique_ptr<StromTrojuholnikov> strom;
    };
    struct Siet {
        std::vector<double> verts;
        std::vector<long long> faces;
    };
    std::vector<Diel> parts;
    // parts[i] belongs to examined[i]. An entry is therefore added even for an id that leads to no
    // usable record; its rec stays null and the main loop passes it over.
    parts.reserve(examined.size());
    for (const std::string& id : examined) {
        auto it = index.find(id);
        Diel p;
        // Bolts are tested again because a list of ids given by the caller is not filtered for
        // them above.
        if (it != index.end() && !je_skrutka(*it->second)) {
            p.rec = it->second;
            p.bmin = roh(*p.rec, "bbox_min_mm");
            p.bmax = roh(*p.rec, "bbox_max_mm");
        }
        parts.push_back(std::move(p));
    }
    // Meshes by product key, so parts of one product share one parsed mesh. Trees keep references
    // to the faces in here; an unordered_map does not move its elements when others are added.
    std::unordered_map<std::string, Siet> meshes;
    const Json no_circles;

    struct Vysledok {
        std::string id;
        Json holes = Json::array();
    };
    // Holes by part in the order in which parts got their first hole, with found_at giving each
    // part's place. The result keeps this order.
    std::vector<Vysledok> found;
    std::unordered_map<std::string, std::size_t> found_at;

    for (const Json& bolt : skrutky) {
        const Json* j0 = clen(bolt, "p0");
        const Json* j1 = clen(bolt, "p1");
        if (!j0) throw base::KeyError(std::string("p0"));
        if (!j1) throw base::KeyError(std::string("p1"));
        const Vec3 p0 = vektor(*j0), p1 = vektor(*j1);
        const Vec3 seg = sub(p1, p0);
        const double L = std::sqrt(dot(seg, seg));
        // A bolt whose ends coincide has no direction, and the division below would be by zero.
        if (L <= 0.0) continue;
        const Vec3 dvec{seg[0] / L, seg[1] / L, seg[2] / L};
        const Vec3 bmin{std::min(p0[0], p1[0]), std::min(p0[1], p1[1]), std::min(p0[2], p1[2])};
        const Vec3 bmax{std::max(p0[0], p1[0]), std::max(p0[1], p1[1]), std::max(p0[2], p1[2])};

        for (std::size_t pi = 0; pi < parts.size(); ++pi) {
            Diel& part = parts[pi];
            if (!part.rec) continue;
            // The cheap test comes first, so a part that no bolt comes near never has its mesh
            // read or placed.
            if (!bbox_pretinaju(bmin, bmax, part.bmin, part.bmax)) continue;
            if (!part.placed) {
                // Set before the attempt, so a part lacking a matrix, product or mesh is tried
                // once and not again for each bolt; usable then stays false.
                part.placed = true;
                const std::string& id = examined[pi];
                std::optional<Mat4> m;
                if (instancie.is_object())
                    if (auto in = instancie.find(id); in != instancie.end()) m = cad_matrix(*in);
                const Json* product = nullptr;
                const Json* key = clen(*part.rec, "produkt");
                if (produkty.is_object() && key && key->is_string())
                    if (auto pr = produkty.find(key->get<std::string>()); pr != produkty.end()) product = &*pr;
                if (!m || !product) continue;
                auto [mesh, fresh] = meshes.try_emplace(key->get<std::string>());
                // Read only when the key is new. A product with an empty mesh stays stored too,
                // and its other parts find it empty without reading it again.
                if (fresh) {
                    mesh->second.verts = diery_3d_vrcholy(clen(*product, "verts"));
                    mesh->second.faces = indexy(clen(*product, "faces"));
                }
                const Siet& s = mesh->second;
                if (s.verts.empty() || s.faces.empty()) continue;
                part.world.resize(s.verts.size());
                const Mat4& M = *m;
                // Applies the top three rows of the matrix: for r = 0 the entries 0, 1 and 2
                // multiply x, y and z and entry 3 is the shift. The fourth row is not used.
                for (std::size_t v = 0; v < s.verts.size(); v += 3)
                    for (int r = 0; r < 3; ++r)
                        part.world[v + r] = M[4 * r] * s.verts[v] + M[4 * r + 1] * s.verts[v + 1] +
                                            M[4 * r + 2] * s.verts[v + 2] + M[4 * r + 3];
                part.faces = &s.faces;
                // Must come before the tree is built, as its constructor reads vertices by these
                // indices unchecked.
                over_indexy(s.faces, s.verts.size() / 3);
                // The tree refers to part.world, so the vector must not be resized or replaced
                // from here on.
                part.strom = std::make_unique<StromTrojuholnikov>(part.world, s.faces);
                part.usable = true;
            }
            if (!part.usable) continue;
            const std::vector<double> ts = part.strom->pretni(p0, dvec, L);
            // A single crossing means that the bolt starts or ends inside the part, so there is no
            // second face to close the hole.
            if (ts.size() < 2) continue;
            // The outermost crossings make one hole however many walls lie between. A bolt through
            // a hollow section with t = 5, 10, 95 and 100 gives one hole from 5 to 100, its middle
            // at 52.5.
            const auto [lo, hi] = std::minmax_element(ts.begin(), ts.end());
            const Vec3 c0{p0[0] + dvec[0] * *lo, p0[1] + dvec[1] * *lo, p0[2] + dvec[2] * *lo};
            const Vec3 c1{p0[0] + dvec[0] * *hi, p0[1] + dvec[1] * *hi, p0[2] + dvec[2] * *hi};
            const std::string& id = examined[pi];
            const Json* circles = nullptr;
            if (existujuce.is_object())
                if (auto e = existujuce.find(id); e != existujuce.end()) circles = &*e;
            if (v_existujucom_otvore(c0, c1, dvec, circles ? *circles : no_circles)) continue;
            Json hole = Json::object();
            hole["c"] = json3({(c0[0] + c1[0]) / 2, (c0[1] + c1[1]) / 2, (c0[2] + c1[2]) / 2});
            hole["c0"] = json3(c0);
            hole["c1"] = json3(c1);
            hole["n"] = json3(dvec);
            const Json* d = clen(bolt, "d_mm");
            const Json* ph = clen(bolt, "pset_hole");
            const Json* bid = clen(bolt, "id");
            // Values missing in the bolt are stored as null, so hole records have the same keys
            // whatever the bolt carries.
            hole["d_mm"] = d ? *d : Json();
            hole["pset_hole"] = ph ? *ph : Json();
            hole["skrutka_id"] = bid ? *bid : Json();
            // found.size() is taken before the entry is added, so it is the place the new entry is
            // about to get. For a known id it is ignored and the stored place is used.
            auto [at, fresh] = found_at.try_emplace(id, found.size());
            if (fresh) found.push_back({id, Json::array()});
            found[at->second].holes.push_back(std::move(hole));
        }
    }
    // found_at lets an id into the list once, which keeps the keys distinct as pripoj requires.
    for (Vysledok& v : found) pripoj(result, std::move(v.id), std::move(v.holes));
    return result;
}

// --- fabrication frame -------------------------------------------------------------

Sustava vyrobna_sustava(const Json& diel, const Json& verts, const Json& cad) {
    // Without a usable matrix this stays the identity with no shift, so local and model
    // coordinates are the same.
    double R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t{0.0, 0.0, 0.0};
    if (auto m = cad_matrix(cad)) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) R[r][c] = (*m)[4 * r + c];
            t[r] = (*m)[4 * r + 3];
        }
    }
    Vec3 lmin{}, lmax{};
    const std::vector<double> v = verts.is_null() ? std::vector<double>{} : cisla(verts);
    // Fewer than three numbers count as no vertices and lead to the box of the part record; from
    // three on, a count that is no multiple of three throws.
    if (v.size() >= 3) {
        if (v.size() % 3) throw base::ValueError(std::string("vertex coordinates are not a multiple of three"));
        lmin = {v[0], v[1], v[2]};
        lmax = lmin;
        for (std::size_t i = 3; i < v.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                lmin[k] = std::min(lmin[k], v[i + k]);
                lmax[k] = std::max(lmax[k], v[i + k]);
            }
    } else {
        if (diel.is_null()) throw base::ValueError(std::string("a part record is needed when no vertices are given"));
        lmin = roh(diel, "bbox_min_mm");
        lmax = roh(diel, "bbox_max_mm");
    }
    const Vec3 ext = sub(lmax, lmin);
    // Local axes ordered by extent. Example: extents 200, 6000 and 10 give the order 1, 0, 2, so X
    // is local axis 1; a plate then takes Y from axis 0 and Z from axis 2, a profile the other way
    // round.
    std::array<int, 3> order{0, 1, 2};
    // Largest first; equal extents keep the lower axis first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ext[a] > ext[b]; });
    auto axis = [&](int i) { return Vec3{R[0][i], R[1][i], R[2][i]}; };
    const Json* druh = clen(diel, "druh");
    const bool plech = druh && druh->is_string() && druh->get_ref<const std::string&>() == "plech";
    Sustava s;
    s.X = axis(order[0]);
    s.Y = plech ? axis(order[1]) : axis(order[2]);
    s.Z = plech ? axis(order[2]) : axis(order[1]);
    // The smallest local corner is moved by R v + t like any vertex, so the origin can be compared
    // with hole centres in model coordinates.
    for (int r = 0; r < 3; ++r) s.origin[r] = R[r][0] * lmin[0] + R[r][1] * lmin[1] + R[r][2] * lmin[2] + t[r];
    return s;
}

QString plocha(const Vec3& n, const Vec3& X, const Vec3& Y, const Vec3& Z) {
    double len = std::sqrt(dot(n, n));
    // A zero direction stays zero instead of dividing by zero; all three shares are then 0 and the
    // first label is returned.
    if (len == 0.0) len = 1.0;
    const Vec3 u{n[0] / len, n[1] / len, n[2] / len};
    const double a[3] = {std::fabs(dot(u, X)), std::fabs(dot(u, Y)), std::fabs(dot(u, Z))};
    int best = 0;
    // The strict comparison leaves ties to the earlier axis. With unit axes along x, y and z, the
    // direction (0, 3, 4) gives shares 0, 0.6 and 0.8 and so the third label. The labels stand in
    // the order X, Y, Z.
    for (int i = 1; i < 3; ++i)
        if (a[i] > a[best]) best = i;
    static const char* const labels[3] = {"čelo", "bok", "plocha"};
    return QString::fromUtf8(labels[best]);
}

std::vector<VyrobnaDiera> diery_vyrobne(const Json& diel, const Json& diery, const Json& verts, const Json& cad,
                                        const NastavenieDier* vola) {
    // Worked out before the holes are looked at, so bad vertices or a missing part record throw
    // even when there are no holes.
    const Sustava s = vyrobna_sustava(diel, verts, cad);
    std::vector<VyrobnaDiera> rows;
    if (!diery.is_array()) return rows;
    for (const Json& h : diery) {
        const Json* jc = clen(h, "c");
        const Json* jn = clen(h, "n");
        // A missing centre is the origin of the model, not of the part, so its x and y still
        // depend on where the part stands. A missing direction is taken as the model's z axis.
        const Vec3 c = prazdne(jc) ? Vec3{0, 0, 0} : vektor(*jc);
        const Vec3 n = prazdne(jn) ? Vec3{0, 0, 1} : vektor(*jn);
        const Vec3 rel = sub(c, s.origin);
        const Json* d = clen(h, "d_mm");
        const Json* p = clen(h, "pset_hole");
        // Projects the centre on X and Y; the distance along Z is not kept. With the origin at
        // (100, 0, 0), X = (1, 0, 0) and Y = (0, 1, 0), a centre at (150, 20, 5) gives x = 50 and
        // y = 20. The diameter is worked out anew from "d_mm" and "pset_hole"; a "d" already in
        // the record is not read.
        rows.push_back({plocha(n, s.X, s.Y, s.Z), dot(rel, s.X), dot(rel, s.Y),
                        priemer_diery(d ? *d : Json(), p ? *p : Json(), vola)});
    }
    return rows;
}

}  // namespace viewer::diery_3d
