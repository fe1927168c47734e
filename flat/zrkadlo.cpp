/*
 * Turns a drawn piece that also stands for mirrored pieces into the records to be written. For
 * each result, rozvin settles the counts, builds the twin with zrkadli (x becomes L − x) and asks
 * zhodne whether some rigid turning lays the twin back onto the drawn piece. If so the counts are
 * added up on one record, otherwise the twin follows as a record of its own. Pieces that carry a
 * note in kontrola are not mirrored, and their twin becomes a record with a note instead. Corner
 * lists are compared within tolerances and without regard to their order, since mirroring and
 * turning change where a contour starts and which way it runs.
 */
#include "flat/zrkadlo.hpp"
#include "flat/zrkadlo_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "drawing/diery/diery.hpp"
#include "family/upravy.hpp"

namespace flat::zrkadlo {

namespace {

QString cislo(long long n) { return QString::number(n); }

// Adding 0.0 turns a negative zero into a plain one: -0.004 rounds to -0.0 and leaves as 0.0, so
// no coordinate is later written as "-0".
double r2(double v) { return base::py::round(v, 2) + 0.0; }

// A mitre end cut at either end: the strip is not square there.
bool ma_mitru(const Vysledok& r) {
    if (!r.okop_mitra) return false;
    const auto& m = *r.okop_mitra;
    const double L = r.dlzka;
    auto nula = [](double v, double c) { return std::fabs(v - c) <= 1e-6; };
    // Square means both start values at 0 and both end values at L. With L = 1000, a start of {0,
    // 0} and an end of {1000, 950} counts as a mitre.
    return !(nula(m.zac[0], 0.0) && nula(m.zac[1], 0.0) && nula(m.kon[0], L) && nula(m.kon[1], L));
}

// Only the positions survive; whatever else a contour point carries, such as its bevel uk, is left
// out of the comparison.
std::vector<Bod2> dvojice(const Obrys& o) {
    std::vector<Bod2> out;
    out.reserve(o.size());
    for (const auto& b : o) out.emplace_back(b.x, b.y);
    return out;
}

// A contour's corners, its closing repeat removed first.
std::vector<Bod2> rohy(const Obrys& o) {
    std::vector<Bod2> p = dvojice(o);
    // The repeat has to go before _vrcholy looks at neighbours. With it, the first and last points
    // would each have a neighbour in their own place, the cross product would be 0, and both would
    // be dropped as lying on a straight line, losing that corner.
    if (p.size() >= 2 && std::hypot(p.back().first - p.front().first, p.back().second - p.front().second) < 1e-6)
        p.pop_back();
    return _vrcholy(p);
}

// Counts contours over all faces, so an empty list under a face weighs the same as a missing face.
template <class Mapa>
size_t pocet_obrysov(const Mapa& m) {
    size_t n = 0;
    for (const auto& [f, l] : m) n += l.size();
    return n;
}

// A face the turning does not name stays where it is, which is why the turnings below list only
// the faces they swap.
QString obraz(const Otocenie& o, const QString& f) {
    const QString* g = o.mapa.get(f);
    return g ? *g : f;
}

// The face of `b` whose image under the turning is `f`: the first of
// `plochy` that maps onto it, else `f` itself.
QString vzor(const Otocenie& o, const std::vector<QString>& plochy, const QString& f) {
    for (const QString& g : plochy)
        if (obraz(o, g) == f) return g;
    return f;
}

// Every contour of a face of `a` takes the first unused turned contour of
// the matching face of `b` with the same corners; the faces must hold as
// many contours as each other.
bool rovnake_zoznamy(const base::OrderedMap<QString, std::vector<Obrys>>& a,
                     const base::OrderedMap<QString, std::vector<Obrys>>& b, const Otocenie& o,
                     const std::vector<QString>& plochy_b) {
    std::vector<QString> plochy = plochy_b;
    // plochy_b holds the profile's usual faces; a face that appears only in this map is added so
    // that vzor can find it as well.
    for (const auto& [g, l] : b)
        if (std::find(plochy.begin(), plochy.end(), g) == plochy.end()) plochy.push_back(g);
    // Faces of `b` that some face of `a` was matched with.
    std::vector<QString> pouzite;
    for (const auto& [f, la] : a) {
        const QString g = vzor(o, plochy, f);
        pouzite.push_back(g);
        const std::vector<Obrys>* lb = b.get(g);
        // A face missing from b counts as holding no contours, so an empty list in a and no entry
        // in b are equal.
        const size_t nb = lb ? lb->size() : 0;
        if (la.size() != nb) return false;
        if (nb == 0) continue;
        std::vector<std::vector<Bod2>> otocene;
        for (const Obrys& ob : *lb) {
            std::vector<Bod2> t;
            // The turning is asked with b's face name g, not with f: its formulas depend on the
            // face the point comes from.
            for (const auto& [x, y] : rohy(ob)) t.push_back(o.fn(g, x, y));
            otocene.push_back(std::move(t));
        }
        std::vector<bool> vzate(otocene.size(), false);
        for (const Obrys& oa : la) {
            const std::vector<Bod2> ra = rohy(oa);
            bool nasiel = false;
            // Each turned contour may serve once. Two equal holes in a thus need two in b, and a
            // single one cannot answer for both.
            for (size_t j = 0; j < otocene.size() && !nasiel; ++j)
                if (!vzate[j] && _rovnake_body(ra, otocene[j])) vzate[j] = nasiel = true;
            if (!nasiel) return false;
        }
    }
    // A face of `b` with contours that no face of `a` was matched with.
    for (const auto& [g, l] : b)
        if (!l.empty() && std::find(pouzite.begin(), pouzite.end(), g) == pouzite.end()) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mirrored twins

Obrys _obrat(const Obrys& pts, double L) {
    // Only x changes, and it is rounded to 0.01: with L = 1000 a corner at x = 120 goes to 880,
    // its y as it was.
    return family::upravy::_obrat_ak(
        pts, [L](double x) { return r2(L - x); }, [](double y) { return y; });
}

// Starts from a full copy, so fields not touched here, among them the count, the notes and the
// mirror request, are still the drawn piece's; rozvin replaces those. Contour maps are cleared and
// refilled from r, never from z, so nothing is mirrored twice.
Vysledok zrkadli(const Vysledok& r) {
    const double L = r.dlzka;
    Vysledok z = r;
    for (auto& d : z.diery) {
        d.x = r2(L - d.x);
        // A slot's direction repeats every 180 degrees, so the mirrored angle is brought back into
        // 0 to 180: 30 becomes 150, and 0 becomes 180 and then 0 again.
        if (d.slot_uhol) d.slot_uhol = r2(base::py::floor_mod(180.0 - *d.slot_uhol, 180.0));
    }
    z.ak.clear();
    for (const auto& [f, o] : r.ak) z.ak.insert_or_assign(f, _obrat(o, L));
    z.ak_dalsie.clear();
    for (const auto& [f, l] : r.ak_dalsie) {
        std::vector<Obrys> n;
        for (const Obrys& o : l) n.push_back(_obrat(o, L));
        z.ak_dalsie.insert_or_assign(f, std::move(n));
    }
    z.ik.clear();
    for (const auto& [f, l] : r.ik) {
        std::vector<Obrys> n;
        for (const Obrys& o : l) n.push_back(_obrat(o, L));
        z.ik.insert_or_assign(f, std::move(n));
    }
    const auto& u = r.uhly;
    // The two ends change places within each pair and the angles change sign: {10, -5, 0, 0}
    // becomes {5, -10, 0, 0}. The added 0.0 again removes a negative zero.
    z.uhly = {-u[1] + 0.0, -u[0] + 0.0, -u[3] + 0.0, -u[2] + 0.0};
    // The mitre strip's end cuts: the start of the twin is the drawn piece's
    // end seen from the other side, and the other way round.
    if (r.okop_mitra) {
        const auto& m = *r.okop_mitra;
        // The ends swap, but index 0 and index 1 within an end do not. With L = 1000, a start of
        // {0, 50} and an end of {1000, 1000} give a start of {0, 0} and an end of {1000, 950}.
        z.okop_mitra = drawing::diery::OkopMitra{{r2(L - m.kon[0]), r2(L - m.kon[1])}, {r2(L - m.zac[0]), r2(L - m.zac[1])}};
    }
    for (base::Json& m : z.mapa) {
        if (!m.is_object() || m.empty()) continue;
        // The key works as a toggle: a record already reversed in x loses it, since two mirrorings
        // about the same length cancel out. Empty or non-object records are left alone.
        if (m.contains("obrat_x")) m.erase("obrat_x");
        else m["obrat_x"] = L;
    }
    bool ukos = false;
    for (const auto& [f, o] : r.ak)
        for (const auto& b : o)
            if (b.uk && std::fabs(*b.uk) > 1e-9) ukos = true;
    // This note, like the one on ka, keeps rozvin from merging the twin with the drawn piece,
    // because a twin with anything in kontrola skips the zhodne test.
    if (ukos) z.kontrola << TEXT_UKOS_AK;
    if (!r.ka.empty()) z.kontrola << TEXT_OHYBY_KA;
    return z;
}

// The result keeps the input order, and a twin stands directly after its drawn piece. A piece
// without a mirror request passes through unchanged.
std::vector<Vysledok> rozvin(const std::vector<Vysledok>& out) {
    std::vector<Vysledok> vysledok;
    vysledok.reserve(out.size());
    for (const Vysledok& zdroj : out) {
        vysledok.push_back(zdroj);
        const drawing::diery::Zrkadlo zr = zdroj.zrkadlo;
        if (zr.empty()) continue;
        // A request without a count cannot be carried out; the whole expansion stops with a
        // KeyError instead of assuming a number.
        if (!zr.pocet) throw base::KeyError(QStringLiteral("pocet"));
        const int n = *zr.pocet;
        // This reference points into the vector, and appending a twin may move the vector's
        // storage. Every change to r must therefore come before the push_back of its branch, as it
        // does in all branches below.
        Vysledok& r = vysledok.back();
        // Mirrored pieces stated as a share of the count: the drawn piece
        // keeps the rest of it, and a share of the whole count or more
        // leaves none as drawn.
        if (zr.z_poctu && n >= 1 && r.kontrola.isEmpty()) {
            // Of 10 pieces with 4 mirrored, 6 stay as drawn. With 4 of 4 the count is left alone
            // and a note is set, and that note then sends the twin into the branch for pieces with
            // kontrola further down.
            if (r.pocet > n) {
                r.info << QStringLiteral("počet kusov ") + cislo(r.pocet) + QStringLiteral(" je aj so zrkadlovými (") +
                              zr.dovod + QStringLiteral("): ") + cislo(r.pocet - n) +
                              QStringLiteral(" ako nakreslený, ") + cislo(n) + QStringLiteral(" zrkadlovo");
                r.pocet -= n;
            } else {
                r.kontrola << QStringLiteral("zrkadlových kusov ") + cislo(n) + QStringLiteral(" z počtu ") +
                                  cislo(r.pocet) + QStringLiteral(" (") + zr.dovod +
                                  QStringLiteral(") — ako nakreslený nezostáva žiadny kus, ručne");
            }
        }
        if (n < 1) {
            // A twin of no pieces is no twin to write: it asks for a look.
            Vysledok p(zr.pozicia, n, r.profil, 0.0);
            p.zdroj = r.zdroj;
            p.zrkadlovy_k = r.pozicia;
            p.kontrola << QStringLiteral("zrkadlový kus k ") + r.pozicia + QStringLiteral(" (") + zr.dovod +
                              QStringLiteral("): počet kusov ") + cislo(n) + QStringLiteral(" nie je kladný — ručne");
            vysledok.push_back(std::move(p));
            continue;
        }
        // Covers notes the piece arrived with as well as the one set just above. The twin record
        // carries the mark, count and profile but no mirrored geometry, since a doubtful drawing
        // would only be doubted twice.
        if (!r.kontrola.isEmpty()) {
            Vysledok p(zr.pozicia, n, r.profil, 0.0);
            p.zdroj = r.zdroj;
            p.zrkadlovy_k = r.pozicia;
            p.kontrola << QStringLiteral("zrkadlový kus k ") + r.pozicia + QStringLiteral(" (") + zr.dovod +
                              QStringLiteral(") — ") + r.pozicia +
                              QStringLiteral(" ide ručne, zrkadlo z neho až po jeho oprave");
            vysledok.push_back(std::move(p));
            continue;
        }
        Vysledok z = zrkadli(r);
        // Added in long long, because the sum of two int counts may not fit an int.
        const long long spolu = static_cast<long long>(r.pocet) + n;
        // A sum beyond the count's range keeps the twin as a record of its own.
        const bool v_rozsahu = spolu >= std::numeric_limits<int>::min() && spolu <= std::numeric_limits<int>::max();
        // The order matters: a twin with notes is not compared at all, and the cast below is
        // reached only when the sum fits. For a share taken from the count, the sum restores the
        // stated total, 6 + 4 = 10.
        if (z.kontrola.isEmpty() && v_rozsahu && zhodne(r, z)) {
            r.info << QStringLiteral("zrkadlový kus ") + zr.pozicia + QStringLiteral(" (") + zr.dovod +
                          QStringLiteral(", ") + cislo(n) +
                          QStringLiteral(" ks) je ten istý kus — súmerný, zrkadlo je len otočený kus → jedno NC1, ") +
                          cislo(r.pocet) + QStringLiteral(" + ") + cislo(n) + QStringLiteral(" ks");
            r.pocet = static_cast<int>(spolu);
            continue;
        }
        z.pozicia = zr.pozicia;
        z.pocet = n;
        z.zrkadlovy_k = r.pozicia;
        // The copy brought the drawn piece's mirror request along; it is replaced by a blank one
        // so that the twin does not ask for a twin itself.
        z.zrkadlo = drawing::diery::Zrkadlo{};
        QStringList info;
        // Notes that begin with the mirrored-piece prefix speak of the drawn piece's request and
        // would be wrong on the twin. The rest are carried over, and the line on its origin comes
        // last.
        for (const QString& t : r.info)
            if (!t.startsWith(PREDPONA_ZRKADLOVY)) info << t;
        info << QStringLiteral("ZRKADLOVÝ kus k ") + r.pozicia + QStringLiteral(" (") + zr.dovod +
                    QStringLiteral("): x → L − x — nakreslený je ") + r.pozicia;
        z.info = info;
        r.info << QStringLiteral("zrkadlový kus: ") + z.pozicia + QStringLiteral(" (") + cislo(n) +
                      QStringLiteral(" ks, vlastné NC1)");
        vysledok.push_back(std::move(z));
    }
    return vysledok;
}

// Hooks the expansion into the readers' table, so that code holding only the Citacky can run it.
void pripoj_zrkadlo(drawing::prevod::Citacky& c) {
    c.rozvin = [](const std::vector<Vysledok>& out) { return rozvin(out); };
}

// ---------------------------------------------------------------------------
// Rigid turnings

std::vector<Otocenie> _varianty(const QString& code, double L, double h, double b) {
    // Lists the rigid turnings that bring a profile of this code back into its own shape, each as
    // a map of swapped faces and a formula for points. A mirror image is not among them as such.
    // The first entry leaves everything in place, and it is the only one for a code not handled
    // below. The formulas capture by value, so they outlive this call.
    const QString V = QStringLiteral("v"), O = QStringLiteral("o"), U = QStringLiteral("u"), H = QStringLiteral("h");
    std::vector<Otocenie> out;
    out.push_back({{}, [](const QString&, double x, double y) { return Bod2{x, y}; }});
    auto vymena = [](std::initializer_list<std::pair<QString, QString>> dvojice) {
        base::OrderedMap<QString, QString> m;
        for (const auto& [p, q] : dvojice) {
            // Entered both ways, so each turning is its own inverse on the faces and every face
            // has exactly one source.
            m.insert_or_assign(p, q);
            m.insert_or_assign(q, p);
        }
        return m;
    };
    if (code == QLatin1String("I") || code == QLatin1String("U")) {
        // End for end within the plane of face v. For a U this is the only turning besides
        // standing still: with L = 1000 and h = 200, a hole at (100, 60) on v has its twin at
        // (900, 60), which turns to (100, 140) and so matches only if such a hole exists too.
        out.push_back({vymena({{O, U}}), [=](const QString& f, double x, double y) {
                           return f == V ? Bod2{L - x, h - y} : Bod2{L - x, y};
                       }});
        if (code == QLatin1String("I")) {
            out.push_back({{}, [=](const QString& f, double x, double y) {
                               return f == V ? Bod2{L - x, y} : Bod2{L - x, b - y};
                           }});
            out.push_back({vymena({{O, U}}), [=](const QString& f, double x, double y) {
                               return f == V ? Bod2{x, h - y} : Bod2{x, b - y};
                           }});
        }
    } else if (code == QLatin1String("L")) {
        // An angle can be turned end for end only by swapping its legs, which needs legs of equal
        // width; 100 and 100 pass, 100 and 75 leave just the unturned position.
        if (std::fabs(h - b) < 0.1)
            out.push_back({vymena({{V, U}}), [=](const QString&, double x, double y) { return Bod2{L - x, y}; }});
    } else if (code == QLatin1String("M")) {
        // Faces v and h are measured across h, the other two across b, so the two groups need
        // different formulas when y is reversed.
        auto stena = [=](const QString& f) { return f == V || f == H; };
        out.push_back({vymena({{O, U}}), [=](const QString& f, double x, double y) {
                           return stena(f) ? Bod2{L - x, h - y} : Bod2{L - x, y};
                       }});
        out.push_back({vymena({{V, H}}), [=](const QString& f, double x, double y) {
                           return stena(f) ? Bod2{L - x, y} : Bod2{L - x, b - y};
                       }});
        out.push_back({vymena({{O, U}, {V, H}}), [=](const QString& f, double x, double y) {
                           return stena(f) ? Bod2{x, h - y} : Bod2{x, b - y};
                       }});
    } else if (code == QLatin1String("B")) {
        // Here one formula serves for every face and no faces swap: both directions reversed, x
        // alone, or y alone.
        out.push_back({{}, [=](const QString&, double x, double y) { return Bod2{L - x, h - y}; }});
        out.push_back({{}, [=](const QString&, double x, double y) { return Bod2{L - x, y}; }});
        out.push_back({{}, [=](const QString&, double x, double y) { return Bod2{x, h - y}; }});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Same-part test

std::vector<Bod2> _vrcholy(const std::vector<Bod2>& pts) {
    // Reduces a closed contour to its real corners, treating the list as a ring in which the last
    // point neighbours the first. Neighbours are taken from the input, not from the points kept so
    // far.
    const size_t n = pts.size();
    std::vector<Bod2> out;
    for (size_t i = 0; i < n; ++i) {
        const Bod2& p = pts[i];
        const Bod2& q = pts[(i + n - 1) % n];
        const Bod2& s = pts[(i + 1) % n];
        const double dl = std::hypot(s.first - q.first, s.second - q.second);
        if (dl > 1e-09) {
            const double kriz = (p.first - q.first) * (s.second - q.second) - (p.second - q.second) * (s.first - q.first);
            // The cross product divided by the base length is the point's distance from the line
            // through its neighbours. For (50, 0.2) between (0, 0) and (100, 0) it is 20 / 100 =
            // 0.2, so the point is dropped. When the neighbours coincide there is no line to
            // measure against, and this test is skipped.
            if (std::fabs(kriz) / dl <= 0.3) continue;
        }
        // Of points closer than 0.05 to the last one kept, only the first remains, so a doubled
        // point does not spoil the corner count.
        if (!out.empty() && std::hypot(p.first - out.back().first, p.second - out.back().second) < 0.05) continue;
        out.push_back(p);
    }
    return out;
}

base::OrderedMap<QString, std::vector<Bod2>> _obrysy(const Vysledok& r) {
    base::OrderedMap<QString, std::vector<Bod2>> out;
    const QString plochy = drawing::diery::plochy_profilu(r.kod.isEmpty() ? QStringLiteral("I") : r.kod);
    for (const QChar c : plochy) {
        const QString f(c);
        const double w = (f == QLatin1String("v") || f == QLatin1String("h")) ? r.h : r.b;
        std::vector<Bod2> p;
        if (const Obrys* o = r.ak.get(f)) p = dvojice(*o);
        if (p.size() >= 2 && std::hypot(p.back().first - p.front().first, p.back().second - p.front().second) < 1e-06)
            p.pop_back();
        // A face without a contour is uncut and stands for its full rectangle. A piece of 1000 by
        // 200 with no contour therefore equals one whose contour spells out the same four corners.
        if (p.empty()) p = {{0.0, 0.0}, {r.dlzka, 0.0}, {r.dlzka, w}, {0.0, w}};
        out.insert_or_assign(f, _vrcholy(p));
    }
    return out;
}

// Compares two corner lists as bags of points: start corner and direction do not count, repeats
// do. Each match is taken out of the pool, so one point of B cannot stand for two of A.
bool _rovnake_body(const std::vector<Bod2>& A, const std::vector<Bod2>& B) {
    if (A.size() != B.size()) return false;
    std::vector<Bod2> pool = B;
    for (const Bod2& p : A) {
        auto it = std::find_if(pool.begin(), pool.end(), [&](const Bod2& q) {
            return std::fabs(p.first - q.first) <= TOL && std::fabs(p.second - q.second) <= TOL;
        });
        if (it == pool.end()) return false;
        pool.erase(it);
    }
    return true;
}

// Decides whether b, turned as a rigid body, is the same part as a. Cheap checks that no turning
// can change come first; then each turning must fit holes, outer outlines and further contours all
// at once. It answers false wherever the comparison could not tell, so a twin is then kept
// separate.
bool zhodne(const Vysledok& a, const Vysledok& b) {
    using base::py::round;
    if (a.kod != b.kod || round(a.h, 1) != round(b.h, 1) || round(a.b, 1) != round(b.b, 1)) return false;
    if (std::fabs(a.dlzka - b.dlzka) > TOL) return false;
    for (const Vysledok* r : {&a, &b})
        for (const auto& d : r->diery)
            // An oblique slot; a countersink, whose side a turning over would
            // swap while the mirror keeps it.
            if (d.slot_uhol || d.zahlbenie) return false;
    // The mitre is not part of the compared outlines, so a piece with one is never declared the
    // same.
    if (ma_mitru(a) || ma_mitru(b)) return false;
    // Sign and order within a pair are ignored, because turning and mirroring change both: {10,
    // -5} and {5, -10} each give {5, 10}.
    auto par = [](double p, double q) {
        std::array<double, 2> v{round(std::fabs(p), 1), round(std::fabs(q), 1)};
        std::sort(v.begin(), v.end());
        return v;
    };
    if (par(a.uhly[0], a.uhly[1]) != par(b.uhly[0], b.uhly[1])) return false;
    if (par(a.uhly[2], a.uhly[3]) != par(b.uhly[2], b.uhly[3])) return false;
    if (pocet_obrysov(a.ik) != pocet_obrysov(b.ik)) return false;
    if (pocet_obrysov(a.ak_dalsie) != pocet_obrysov(b.ak_dalsie)) return false;
    const auto oa = _obrysy(a), ob = _obrysy(b);
    const std::vector<QString> plochy_b = ob.keys();
    for (const Otocenie& o : _varianty(a.kod, a.dlzka, a.h, a.b)) {
        struct Kluc {
            QString plocha;
            double x, y, d, slot, slot_y;
        };
        std::vector<Kluc> kluce;
        kluce.reserve(b.diery.size());
        for (const auto& d : b.diery) {
            const auto [x, y] = o.fn(d.plocha, d.x, d.y);
            // The hole's face is renamed to where the turning puts it, while its coordinates are
            // computed from the face it came from.
            kluce.push_back({obraz(o, d.plocha), x, y, d.d, d.slot, d.slot_y});
        }
        if (kluce.size() != a.diery.size()) continue;
        bool diery = true;
        for (const auto& d : a.diery) {
            auto it = std::find_if(kluce.begin(), kluce.end(), [&](const Kluc& k) {
                return k.plocha == d.plocha && std::fabs(k.x - d.x) <= TOL && std::fabs(k.y - d.y) <= TOL &&
                       std::fabs(k.d - d.d) <= TOL_D && std::fabs(k.slot - d.slot) <= TOL &&
                       std::fabs(k.slot_y - d.slot_y) <= TOL;
            });
            if (it == kluce.end()) {
                diery = false;
                break;
            }
            // A matched hole is used up. As the counts were equal at the start, matching every
            // hole of a also means none of b is left over.
            kluce.erase(it);
        }
        if (!diery) continue;
        bool plochy = true;
        for (const auto& [f, rohy_a] : oa) {
            // Outlines are looked up from a's side, so the search runs backwards: which face of b
            // lands on f under this turning.
            const QString g = vzor(o, plochy_b, f);
            std::vector<Bod2> otocene;
            if (const auto* rb = ob.get(g))
                for (const auto& [x, y] : *rb) otocene.push_back(o.fn(g, x, y));
            if (!_rovnake_body(rohy_a, otocene)) {
                plochy = false;
                break;
            }
        }
        if (!plochy) continue;
        // Where the inner and further outer contours lie counts as well.
        if (!rovnake_zoznamy(a.ik, b.ik, o, plochy_b) || !rovnake_zoznamy(a.ak_dalsie, b.ak_dalsie, o, plochy_b))
            continue;
        return true;
    }
    return false;
}

}  // namespace flat::zrkadlo
