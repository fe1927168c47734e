// The NC1 text of a part record: header, contour blocks AK and IK, hole
// blocks BO, bends KA. Every number goes through one field format; every
// text of the header is folded to ASCII and cannot break its line.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "base/akost.hpp"
#include "base/figury.hpp"
#include "base/nc1field.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/diery/hmotnost.hpp"
#include "profiles/core/hustota.hpp"
#include "nc1/model.hpp"

namespace drawing::diery {

// Numbering starts at 1 and each call takes a number of its own, also when threads call at once.
// Relaxed ordering is enough because nothing but the counter itself is shared through it.
std::uint64_t nova_identita_diery() {
    static std::atomic<std::uint64_t> dalsia{1};
    return dalsia.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// A point's radius bends the edge that leaves it, so this asks whether the edge to the next point
// is an arc; an absent radius and a zero one both mean straight.
bool obl(const Bod& p) { return p.r && std::abs(*p.r) > 1e-9; }
double uk(const Bod& p) { return p.uk.value_or(0.0); }

QString nc1_cislo(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QString vpravo(const QString& s, int w) { return s.size() >= w ? s : QString(w - s.size(), QLatin1Char(' ')) + s; }

void konecne(double v) {
    if (!std::isfinite(v))
        throw base::ValueError(QStringLiteral("NC1 field: %1 is no number").arg(nc1_cislo(base::py::repr(v))));
}

// "%11.3f": no zero guard, so a negative zero keeps its sign.
QString G(double v) {
    // The record's own numbers have passed nefinitne by the time nc1_text gets here; this check
    // stands for the derived ones, the weight per metre and the surface per metre.
    konecne(v);
    return vpravo(nc1_cislo(base::py::fmt_f(v, 3)), 11);
}

// A header text: folded to ASCII, every control character a blank, so that
// no value can start a line of its own.
QString nc1_A(const QString& s) { return base::nc1_header_text(s); }

QString F(double v, int w, const QString& suf = {}) { return _f(v, w, 2, suf); }

// Gives the reference letter glued to the x field of a block's first row. AK, IK and BO each have
// their own rule: for code U on face v, AK writes u, IK writes s and bo() writes o, so the three
// cannot share one table.
QString mb_ak(const QString& code, const QString& face) {
    if ((code == u"RO" || code == u"RU" || code == u"B" || code == u"L") && face == u"v") return QStringLiteral("u");
    if (code == u"U") {
        if (face == u"v") return QStringLiteral("u");
        if (face == u"o" || face == u"u") return QStringLiteral("o");
    }
    if (code == u"M" && face == u"v") return QStringLiteral("o");
    return QStringLiteral("s");
}

QString mb_ik(const QString& code, const QString& face) {
    if ((code == u"RO" || code == u"RU") && face == u"v") return QStringLiteral("u");
    return QStringLiteral("s");
}

// A round tube with a slanted end and no outline of its own on v gets no AK block. Without this,
// ak() would fall back to a full rectangle, which says square ends against the angles in the
// header.
bool bez_ak(const Vysledok& r, const QString& code) {
    if (code != u"RO") return false;
    const bool sikmy = std::any_of(r.uhly.begin(), r.uhly.end(), [](double u) { return std::abs(u) > 1e-06; });
    const Obrys* v = r.ak.get(QStringLiteral("v"));
    return sikmy && (!v || v->empty());
}

// Writes the contour blocks of one record. It holds references to the caller's code, faces and
// output list, so it must not outlive them; the const methods still append to the list through its
// reference.
struct Bloky {
    const Vysledok& r;
    const QString& code;
    double L;
    const QString& plochy;
    std::optional<double> sirka;
    const KatalogPolozka* kat;
    QStringList& out;

    // The depth that goes with a bevel: tf for a plate on whichever face, otherwise tw on v and h
    // and tf on the remaining faces.
    double hrubka_ukosu(const QString& face) const {
        if (code == u"B") return r.tf;
        return (face == u"v" || face == u"h") ? r.tw : r.tf;
    }

    // The outline comes from `kus` if it has points, else from the record's outline for the face,
    // else it is the plain rectangle of the part's length by w. So w matters just for that last
    // case.
    void ak(const QString& face, double w, const Obrys* kus = nullptr) const {
        Obrys body;
        if (kus && !kus->empty()) body = _vycisti_obrys(*kus);
        else if (const Obrys* o = r.ak.get(face); o && !o->empty()) body = _vycisti_obrys(*o);
        else body = {bod(0, 0), bod(L, 0), bod(L, w), bod(0, w)};
        const size_t n = body.size();
        // The first point is repeated to close the contour, giving n + 1 rows. Radius and bevel
        // belong to the edge leaving a point, so the closing row writes zeros and body[i + 1] is
        // not read past the end.
        body.push_back(body.front());
        out << QStringLiteral("AK");
        for (size_t i = 0; i <= n; ++i) {
            const Bod& p = body[i];
            const bool uzaver = i == n;
            const double rad = (p.r && !uzaver) ? _polkruh_r(p, body[i + 1]) : 0.0;
            const double uhol = (p.uk && !uzaver) ? *p.uk : 0.0;
            const double hlbka = uhol < 0 ? hrubka_ukosu(face) : 0.0;
            const QString pre = i == 0 ? QStringLiteral("  ") + face : QStringLiteral("   ");
            out << pre + F(p.x, 11, i == 0 ? mb_ak(code, face) : QString()) + F(p.y, 10) + F(rad, 11) + F(uhol, 11) +
                       F(hlbka, 11) + F(0, 11) + F(0, 11);
        }
    }

    void ak_katalog() const {
        const OkopMitra* m = r.okop_mitra ? &*r.okop_mitra : nullptr;
        const double z_o = kat->z_o.value_or(30.68), z_u = kat->z_u.value_or(0.3);
        for (const auto& [face, body0] : kat->ak) {
            std::vector<KatalogBod> body = body0;
            const size_t n = body.size();
            body.push_back(body.front());
            out << QStringLiteral("AK");
            for (size_t i = 0; i <= n; ++i) {
                const KatalogBod& p = body[i];
                double x = p.kx * L;
                if (m) {
                    // With a mitre, kx merely picks the end and x is interpolated between its two
                    // values by the height z. For an end of (0, 30.68) and the default heights,
                    // face u gets x = 0.3, a point at y = 15.34 on v gets 15.34, and face o gets
                    // 30.68.
                    const double z = face == u"o" ? z_o : face == u"u" ? z_u : p.y;
                    const auto& [xd, xh] = p.kx != 0 ? m->kon : m->zac;
                    x = xd + (xh - xd) * z / z_o;
                }
                const QString pre = i == 0 ? QStringLiteral("  ") + face : QStringLiteral("   ");
                out << pre + F(x, 11, i == 0 ? QStringLiteral("s") : QString()) + F(p.y, 10) + F(0, 11) +
                           F(i == n ? 0.0 : p.uhol, 11) + F(0, 11) + F(0, 11) + F(0, 11);
            }
        }
    }

    void ik(const QString& face, const Obrys& obrys) const {
        struct T {
            double x, y, r;
        };
        std::vector<T> p;
        for (const Bod& b : obrys) p.push_back({b.x, b.y, b.r.value_or(0.0)});
        const size_t n = p.size();
        if (n == 0) return;
        // A positive signed area means the outline has to be run backwards, so that no cut-out is
        // written in that sense. An outline whose points enclose nothing, such as a disc of two
        // points, stays as it is.
        if (nc1::twice_signed_area(p) > 0) {
            std::vector<T> q(n);
            for (size_t i = 0; i < n; ++i) {
                // Reversing keeps the first point first but moves each radius to the other end of
                // its edge and flips its sign. With four points the order becomes 0, 3, 2, 1 and
                // the radii come from 3, 2, 1, 0. A negative zero is turned into plain zero.
                const double rr = -p[(2 * n - i - 1) % n].r;
                q[i] = {p[(n - i) % n].x, p[(n - i) % n].y, rr == 0.0 ? 0.0 : rr};
            }
            p = std::move(q);
        }
        p.push_back({p[0].x, p[0].y, 0.0});
        out << QStringLiteral("IK");
        for (size_t i = 0; i <= n; ++i) {
            const QString pre = i == 0 ? QStringLiteral("  ") + face : QStringLiteral("   ");
            out << pre + F(p[i].x, 11, i == 0 ? mb_ik(code, face) : QString()) + F(p[i].y, 10) + F(p[i].r, 11) +
                       F(0, 11) + F(0, 11) + F(0, 11) + F(0, 11);
        }
    }

    void zapis() const {
        // A strip from the catalogue takes its outlines from there and the record's own AK
        // outlines are not used. Cut-outs are written below in each case, also for a tube that
        // gets no AK.
        if (kat) {
            ak_katalog();
        } else if (!bez_ak(r, code)) {
            for (const QChar c : plochy) {
                const QString face(c);
                // The fallback width is the unrolled circumference for round sections (h = 100
                // gives 314.16), otherwise h on v and h and b on the rest.
                const double w = sirka ? *sirka : (face == u"v" || face == u"h") ? r.h : r.b;
                ak(face, w);
                if (const auto* dalsie = r.ak_dalsie.get(face))
                    for (const Obrys& kus : *dalsie)
                        if (!kus.empty()) ak(face, 0.0, &kus);  // an empty further outline writes nothing
            }
        }
        for (const QChar c : plochy) {
            const QString face(c);
            if (const auto* vnutorne = r.ik.get(face))
                for (const Obrys& o : *vnutorne) ik(face, o);
        }
    }
};

// The faces that get a BO block, in order: the code's faces, then each of
// "vouh" that some hole's `strana` names.
QStringList bo_plochy(const Vysledok& r, const QString& plochy) {
    QStringList f;
    for (const QChar c : plochy) f << QString(c);
    for (const QChar c : QStringLiteral("vouh")) {
        const QString face(c);
        if (plochy.contains(c)) continue;
        if (std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return d.strana == face; })) f << face;
    }
    return f;
}

// `strana` wins over `plocha` when set. Both bo() and nc1_nezapisane go by this one rule, so a
// hole reported as left out is one that bo() does not write.
QString plocha_diery(const Diera& d) { return d.strana.isEmpty() ? d.plocha : d.strana; }

void bo(const Vysledok& r, const QString& code, const QString& plochy, QStringList& out) {
    for (const QString& f : bo_plochy(r, plochy)) {
        std::vector<const Diera*> diery;
        for (const Diera& d : r.diery)
            if (plocha_diery(d) == f) diery.push_back(&d);
        if (diery.empty()) continue;
        // Rows go by x, then y. The sort is stable, so holes at the same place keep the record's
        // order, and none is merged.
        std::stable_sort(diery.begin(), diery.end(), [](const Diera* a, const Diera* b) {
            return a->x < b->x || (a->x == b->x && a->y < b->y);
        });
        const QString m = code == u"U" ? (f == u"v" ? QStringLiteral("o") : (f == u"o" || f == u"u") ? QStringLiteral("u")
                                                                                                     : QStringLiteral("s"))
                                       : QStringLiteral("s");
        out << QStringLiteral("BO");
        const QString pre = QStringLiteral("  ") + f;
        for (const Diera* d : diery) {
            // The record holds the middle of a slot, while the row starts from the centre of its
            // first rounded end: a slot of 20 at x = 100 is written from x = 90. For a plain hole
            // both shifts are zero.
            QString row = pre + F(d->x - d->slot / 2, 11, m) + F(d->y - d->slot_y / 2, 10) + F(d->d, 11);
            if (d->zavit) {
                row = pre + F(d->x, 11, m) + F(d->y, 10, d->zavit_lavy ? QStringLiteral("l") : QStringLiteral("g")) +
                      F(d->d, 10);
            } else if (d->zahlbenie) {
                const Zahlbenie& z = *d->zahlbenie;
                // The countersink gets a row of its own, written straight away so that it stands
                // before the row of the hole it belongs to.
                out << pre + F(d->x, 11, m) + F(d->y, 10, QStringLiteral("s")) + F(z.D, 10) + F(z.t, 10) + F(0, 11) +
                           F(0, 10) + F(z.uhol, 10);
                row += F(0, 10);
            } else if (d->hlbka > 0.0 && d->slot == 0.0 && d->slot_y == 0.0) {
                row += F(d->hlbka, 10);
            }
            if (d->slot != 0.0 || d->slot_y != 0.0) {
                if (d->slot_uhol) {
                    // A slanted slot's row is built afresh, because its first end lies back along
                    // the angle and not along the axes. An extension of 20 at 90° round (100, 50)
                    // starts at (100, 40).
                    const double e = predlzenie_ovalu(*d);
                    const double a = *d->slot_uhol * std::numbers::pi / 180.0;
                    row = pre + F(d->x - (e / 2) * std::cos(a), 11, m) + F(d->y - (e / 2) * std::sin(a), 10) +
                          F(d->d, 11) + F(0, 10, QStringLiteral("l")) + F(e, 10) + F(0, 10) + F(*d->slot_uhol, 10);
                } else {
                    row += F(0, 10, QStringLiteral("l")) + F(d->slot, 10) + F(d->slot_y, 10) + F(0, 10);
                }
            }
            out << row;
        }
    }
}

void ka(const Vysledok& r, QStringList& out) {
    if (r.ka.empty()) return;
    out << QStringLiteral("KA");
    for (const Ohyb& o : r.ka) {
        if (const auto* p = std::get_if<OhybPlechu>(&o)) {
            QString row = F(p->x1, 11) + F(p->y1, 10) + F(p->x2, 10) + F(p->y2, 10) + F(p->uhol, 10);
            if (p->R != 0.0) row += F(p->R, 10);
            out << row;
        } else {
            const auto& t = std::get<OhybRury>(o);
            // A tube's bend is written as a line straight across the face at one x, from y = 0 to
            // the height h. The radius column is left off when no radius is known.
            QString row = F(t.x, 11) + F(0, 10) + F(t.x, 10) + F(r.h, 10) + F(t.uhol, 10);
            if (t.R) row += F(*t.R, 10);
            out << row;
        }
    }
}

// Names of the record's values that are no finite number.
QStringList nefinitne(const Vysledok& r) {
    QStringList n;
    // Every bad value is collected, so one message can name them all. nc1_text refuses the record
    // on this list and nc1_nezapisane reports it; a number added to the record needs a line here
    // to be named in either.
    auto over = [&](double v, const QString& co) {
        if (!std::isfinite(v)) n << co + QStringLiteral(" = ") + nc1_cislo(base::py::repr(v));
    };
    over(r.dlzka, QStringLiteral("dlzka"));
    over(r.h, QStringLiteral("h"));
    over(r.b, QStringLiteral("b"));
    over(r.tf, QStringLiteral("tf"));
    over(r.tw, QStringLiteral("tw"));
    over(r.r, QStringLiteral("r"));
    for (size_t i = 0; i < r.uhly.size(); ++i) over(r.uhly[i], QStringLiteral("uhly[%1]").arg(i));
    auto obrys = [&](const Obrys& o, const QString& co) {
        for (size_t i = 0; i < o.size(); ++i) {
            const QString b = co + QStringLiteral(" bod %1 ").arg(i + 1);
            over(o[i].x, b + QStringLiteral("x"));
            over(o[i].y, b + QStringLiteral("y"));
            if (o[i].r) over(*o[i].r, b + QStringLiteral("r"));
            if (o[i].uk) over(*o[i].uk, b + QStringLiteral("úkos"));
        }
    };
    for (const auto& [f, o] : r.ak) obrys(o, QStringLiteral("AK ") + f);
    for (const auto& [f, l] : r.ak_dalsie)
        for (const Obrys& o : l) obrys(o, QStringLiteral("AK ") + f);
    for (const auto& [f, l] : r.ik)
        for (const Obrys& o : l) obrys(o, QStringLiteral("IK ") + f);
    if (r.okop_mitra)
        for (const double v : {r.okop_mitra->zac[0], r.okop_mitra->zac[1], r.okop_mitra->kon[0], r.okop_mitra->kon[1]})
            over(v, QStringLiteral("okop_mitra"));
    for (size_t i = 0; i < r.diery.size(); ++i) {
        const Diera& d = r.diery[i];
        const QString c = QStringLiteral("diera %1 ").arg(i + 1);
        over(d.x, c + QStringLiteral("x"));
        over(d.y, c + QStringLiteral("y"));
        over(d.d, c + QStringLiteral("d"));
        over(d.slot, c + QStringLiteral("slot"));
        over(d.slot_y, c + QStringLiteral("slot_y"));
        over(d.hlbka, c + QStringLiteral("hlbka"));
        if (d.slot_uhol) over(*d.slot_uhol, c + QStringLiteral("slot_uhol"));
        if (d.zahlbenie)
            for (const double v : {d.zahlbenie->D, d.zahlbenie->t, d.zahlbenie->uhol}) over(v, c + QStringLiteral("zahlbenie"));
    }
    for (size_t i = 0; i < r.ka.size(); ++i) {
        const QString c = QStringLiteral("ohyb %1").arg(i + 1);
        if (const auto* p = std::get_if<OhybPlechu>(&r.ka[i])) {
            for (const double v : {p->x1, p->y1, p->x2, p->y2, p->uhol, p->R}) over(v, c);
        } else {
            const auto& t = std::get<OhybRury>(r.ka[i]);
            over(t.x, c);
            over(t.uhol, c);
            if (t.R) over(*t.R, c);
        }
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------

QString _f(double v, int w, int d, const QString& suf) { return base::nc1_field(v, w, d, suf); }

Obrys _vycisti_obrys(const Obrys& pts, double tol) {
    Obrys res;
    for (const Bod& q : pts) {
        if (!res.empty()) {
            Bod& p = res.back();
            if (!obl(p) && !obl(q) && std::abs(q.x - p.x) < tol && std::abs(q.y - p.y) < tol) {
                // The earlier point keeps its place but takes over the later one's bevel, because
                // the bevel belongs to the edge that goes on from there.
                if (uk(q) != uk(p)) p = bod(p.x, p.y, 0.0, uk(q));
                continue;
            }
        }
        res.push_back(q);
    }
    // Drops a last point that merely repeats the first; ak() closes the contour itself and would
    // otherwise write an edge of no length. At least three points are left.
    while (res.size() > 3 && !obl(res.back()) && !obl(res.front()) && std::abs(res.front().x - res.back().x) < tol &&
           std::abs(res.front().y - res.back().y) < tol)
        res.pop_back();
    bool zmena = true;
    while (res.size() > 3 && zmena) {
        zmena = false;
        const size_t n = res.size();
        for (size_t i = 0; i < n; ++i) {
            const Bod& a = res[(i + n - 1) % n];
            const Bod& q = res[i];
            const Bod& c = res[(i + 1) % n];
            // A point can go when the edges on both its sides are straight and carry the same
            // bevel; otherwise it marks a change that the contour must keep.
            if (obl(a) || obl(q) || uk(a) != uk(q)) continue;
            const double dx = c.x - a.x, dy = c.y - a.y;
            const double D = std::hypot(dx, dy);
            if (D < 1e-9) continue;
            const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (D * D);
            const double e = std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) / D;
            // The point must lie between its neighbours and within 0.02 of their line: (50, 0.01)
            // between (0, 0) and (100, 0) goes. The tip of a spike, (100, 0) between (0, 0) and
            // (60, 0), has t = 1.67 and stays.
            if (t > 0 && t < 1 && e < 0.02) {
                res.erase(res.begin() + static_cast<std::ptrdiff_t>(i));
                zmena = true;
                // Erasing shifts the indices and gives the neighbours new partners, so the search
                // begins again from the start.
                break;
            }
        }
    }
    return res;
}

double _polkruh_r(const Bod& q, const Bod& nxt) {
    const double rr = q.r.value_or(0.0);
    if (std::abs(rr) < 1e-9) return rr;
    const double half = std::sqrt((nxt.x - q.x) * (nxt.x - q.x) + (nxt.y - q.y) * (nxt.y - q.y)) / 2.0;
    // An arc cannot join two points farther apart than its diameter. For points 20.05 apart and a
    // radius of 10, half the distance is 10.025, so 10.03 is written with the sign kept. Rounding
    // goes up so the radius still reaches, and 1e-6 keeps an exact hundredth from being pushed to
    // the next. A shortfall above 0.15 is left unchanged.
    if (std::abs(rr) < half - 0.005 && half - std::abs(rr) <= 0.15)
        return std::copysign(std::ceil(half * 100.0 - 1e-6) / 100.0, rr);
    return rr;
}

QString nc1_text(const Vysledok& r, const QString& zakazka, const QString& vykres) {
    // Checked before any line is built, so a bad record yields an exception that names its values
    // and no partial text.
    if (const QStringList zle = nefinitne(r); !zle.isEmpty())
        throw Nc1Chyba(QStringLiteral("NC1 diela ") + r.pozicia + QStringLiteral(" sa nezapíše: hodnota nie je číslo (") +
                       zle.join(QStringLiteral(", ")) + QStringLiteral(")"));
    auto [name, code] = dstv_name(r.profil);
    // The record's own code overrides the one from the name rules. This has to come before the
    // weight lookup and the list of faces, which both depend on it.
    if (!r.kod.isEmpty()) code = r.kod;
    const VahaNc1 vaha = vaha_nc1(r, name, code);
    name = vaha.nazov;
    const QString plochy = plochy_profilu(code);
    // The perimeter in mm, which divided by 1000 is the surface in m² per metre. With h = b = 200
    // and tw = 6.5 the last formula gives 400 + 800 − 13 = 1187, so 1.187. A plate counts its two
    // broad sides and not its edges.
    double obvod;
    if (code == u"L" || code == u"M") obvod = 2 * (r.h + r.b);
    else if (code == u"B") obvod = 2 * r.h;
    else if (code == u"RO" || code == u"RU") obvod = std::numbers::pi * r.h;
    else obvod = 2 * r.h + 4 * r.b - 2 * r.tw;
    const double natier = obvod / 1000.0;
    std::optional<double> sirka;
    if (code == u"RO" || code == u"RU") sirka = std::numbers::pi * r.h;
    const double L = r.dlzka;
    const QString poz = nc1_A(r.pozicia);
    const QString zrk = r.zrkadlovy_k.isEmpty() ? QString() : QStringLiteral(" - zrkadlovy kus k ") + nc1_A(r.zrkadlovy_k);
    const QString dva = QStringLiteral("  ");

    // A reader of NC1 takes these header lines by position, so their order and number must stay,
    // including the position written twice and the four blank text lines at the end.
    QStringList out;
    out << QStringLiteral("ST") << QStringLiteral("** ") + poz + QStringLiteral(".nc1") + zrk << dva + nc1_A(zakazka)
        << dva + nc1_A(vykres) << dva + poz << dva + poz << dva + nc1_A(base::akost::zapis(r.akost))
        << dva + QString::number(r.pocet) << dva + nc1_A(name) << dva + nc1_A(code);
    for (const double v : {r.dlzka, r.h, r.b, r.tf, r.tw, r.r}) out << F(v, 11);
    out << G(vaha.kgm) << G(natier);
    // A plate's end angles are written as zero whatever the record holds.
    for (const double u : r.uhly) out << G(code == u"B" ? 0.0 : u);
    out << QString() << QString() << QString() << QString();

    Bloky{r, code, L, plochy, sirka, vaha.katalog, out}.zapis();
    bo(r, code, plochy, out);
    ka(r, out);
    out << QStringLiteral("EN");
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// The area an outline encloses, never above it: the polygon of its points
// less the circular segments of its arcs (a point's radius bends the edge
// to the next point), or the segments alone where they are all of it (a
// disc of two points). A rounded corner so counts a little short.
double plocha_obrysu(const Obrys& o) {
    double obluky = 0.0;
    for (size_t i = 0; i < o.size(); ++i) {
        const Bod& p = o[i];
        const Bod& q = o[(i + 1) % o.size()];
        const double r = std::abs(p.r.value_or(0.0)), c = std::hypot(q.x - p.x, q.y - p.y);
        if (!(r > 0.0) || !(c > 0.0)) continue;
        // The radius is raised to at least half the chord, which keeps asin within its range. Two
        // points 100 apart with r = 50 give two half circles of 3927 each, together the full disc
        // of 7854.
        const double R = std::max(r, c / 2.0), th = 2.0 * std::asin(std::min(1.0, c / (2.0 * R)));
        obluky += R * R * (th - std::sin(th)) / 2.0;
    }
    const double a = std::abs(nc1::twice_signed_area(o)) / 2.0;
    // Segments are subtracted whichever way the arc bends. A square of 100 with corners rounded by
    // 10 has a point polygon of 9800 and counts as 9686, where its true area is 9914.
    return a > obluky ? a - obluky : obluky;
}

}  // namespace

std::optional<HmotnostKusa> hmotnost_kusa(const Vysledok& r) {
    // Plain names, not a structured binding: the wall lambda below takes code.
    const Meno meno = dstv_name(r.profil);
    const QString name = meno.nazov;
    QString code = meno.kod;
    if (!r.kod.isEmpty()) code = r.kod;
    double kgm = 0.0;
    // Name, code and weight are found by the same steps as in nc1_text, so the stock weight agrees
    // with the header. Missing section tables become no value here instead of an exception.
    try {
        kgm = vaha_nc1(r, name, code).kgm;
    } catch (const Nc1Chyba&) {
        return std::nullopt;
    }
    if (!(kgm > 0.0) || !std::isfinite(kgm) || !(r.dlzka > 0.0) || !std::isfinite(r.dlzka)) return std::nullopt;
    HmotnostKusa w;
    w.brutto = kgm * r.dlzka / 1000.0;
    // What the outlines, cut-outs and holes take of the stock, wall by
    // wall: a wall's width and thickness as the section code lays its faces.
    const auto stena = [&](const QString& f) -> std::optional<std::pair<double, double>> {
        if (code == u"B") return f == u"v" ? std::optional(std::pair{r.h, r.tw}) : std::nullopt;
        if (code == u"I" || code == u"U" || code == u"T" || code == u"L")
            return f == u"v" ? std::optional(std::pair{r.h, r.tw}) : std::optional(std::pair{r.b, r.tf});
        if (code == u"M") return std::pair{f == u"v" || f == u"h" ? r.h : r.b, r.tw};
        return std::nullopt;
    };
    double ubytok = 0.0;
    // An outline of two points is a disc (each point's radius bending its
    // edge), one of more a polygon.
    const auto plocha = [](const Obrys& o) {
        return o.size() >= 3 || (o.size() == 2 && o[0].r && o[1].r && *o[0].r != 0.0 && *o[1].r != 0.0);
    };
    // The loss is the full face less the outline, times the wall. A plate 1000 × 200 × 10 with an
    // outline of 180000 mm² loses 200000 mm³, or 1.57 kg of its 15.7. An outline larger than the
    // face counts as no loss and does not add weight.
    for (const auto& [f, o] : r.ak)
        if (const auto s = stena(f); s && plocha(o))
            ubytok += std::max(0.0, r.dlzka * s->first - plocha_obrysu(o)) * s->second;
    for (const auto& [f, l] : r.ik)
        if (const auto s = stena(f))
            for (const Obrys& o : l) ubytok += plocha_obrysu(o) * s->second;
    for (const Diera& d : r.diery)
        // A plate's holes go through its one wall, whichever face names them.
        if (const auto s = stena(code == u"B" ? QStringLiteral("v") : d.plocha); s && d.d > 0.0)
            ubytok += (std::numbers::pi * d.d * d.d / 4.0 + d.d * (d.slot + d.slot_y)) * s->second;
    w.netto = std::clamp(w.brutto - ubytok * profiles::core::HUSTOTA_KG_MM3, 0.0, w.brutto);
    return w;
}

bool hmotnost_sedi(double kg, const QString& text, const HmotnostKusa& w) {
    if (!std::isfinite(kg)) return false;
    // Text without a readable last digit adds no allowance of its own. For 40 kg net and 44.8 kg
    // stock, a stated \"44,8\" may range from 38 to 47.04. For a piece of 0.5 kg both ways, a
    // stated \"1\" still fits, because half its last digit is 0.5.
    const double pisane = base::figury::pol_cislice(text).value_or(0.0);
    const double dole = std::max({HMOTNOST_PODIEL * w.netto, HMOTNOST_KG, pisane});
    const double hore = std::max({HMOTNOST_PODIEL * w.brutto, HMOTNOST_KG, pisane});
    return kg >= w.netto - dole && kg <= w.brutto + hore;
}

QString text_hmotnosti_kusa(const HmotnostKusa& w) {
    const QString n = base::py::qfmt_g(base::py::round(w.netto, 2)) + QStringLiteral(" kg");
    // Weights this close would read alike at two decimals, so the stock is not mentioned.
    if (std::abs(w.brutto - w.netto) < 0.005) return n;
    return n + QStringLiteral(" (z polotovaru ") + base::py::qfmt_g(base::py::round(w.brutto, 2)) +
           QStringLiteral(" kg)");
}

// Follows the same choices of code and faces as nc1_text but writes nothing, and returns its
// findings as texts where nc1_text throws over a bad number. An empty list means that neither kind
// of problem was found.
QStringList nc1_nezapisane(const Vysledok& r) {
    QStringList chyby;
    for (const QString& n : nefinitne(r))
        chyby << QStringLiteral("hodnota ") + n + QStringLiteral(" nie je číslo — do NC1 ju nemožno zapísať, ručne");
    auto [name, code] = dstv_name(r.profil);
    if (!r.kod.isEmpty()) code = r.kod;
    const QString plochy = plochy_profilu(code);
    const bool kat = katalog(r.profil) != nullptr;
    const QStringList bo_f = bo_plochy(r, plochy);
    for (const Diera& d : r.diery) {
        const QString f = plocha_diery(d);
        if (!bo_f.contains(f))
            chyby << QStringLiteral("diera na ploche %1 (x=%2, y=%3) sa do NC1 nezapíše: profil %4 nemá plochu %1 — ručne")
                         .arg(f, base::py::qfmt_g(d.x),
                              base::py::qfmt_g(d.y), code);
    }
    // The length test is needed because contains() looks for a substring: an empty face name or
    // \"vo\" would be found in \"vou\", yet the writer asks for outlines one letter at a time and
    // would not reach them.
    auto mimo = [&](const QString& f) { return !plochy.contains(f) || f.size() != 1; };
    // The AK outlines of a catalogue strip are not reported, since its contour comes from the
    // catalogue; its cut-outs are still checked below.
    if (!kat) {
        for (const auto& [f, o] : r.ak)
            if (!o.empty() && mimo(f))
                chyby << QStringLiteral("obrys AK na ploche %1 sa do NC1 nezapíše: profil %2 nemá plochu %1 — ručne").arg(f, code);
        for (const auto& [f, l] : r.ak_dalsie)
            if (mimo(f) && std::any_of(l.begin(), l.end(), [](const Obrys& o) { return !o.empty(); }))
                chyby << QStringLiteral("ďalší obrys AK na ploche %1 sa do NC1 nezapíše: profil %2 nemá plochu %1 — ručne")
                             .arg(f, code);
    }
    for (const auto& [f, l] : r.ik)
        if (mimo(f) && std::any_of(l.begin(), l.end(), [](const Obrys& o) { return !o.empty(); }))
            chyby << QStringLiteral("výrez IK na ploche %1 sa do NC1 nezapíše: profil %2 nemá plochu %1 — ručne").arg(f, code);
    return chyby;
}

}  // namespace drawing::diery
