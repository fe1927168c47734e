// The projection symbol of a sheet's title area: a truncated cone drawn as
// two concentric circles (its view along the axis from the narrow end) and
// a trapezoid (its view across the axis). Where the circles stand beyond
// the trapezoid's wide end, the view from the narrow end is drawn on the
// far side: first angle; beyond its narrow end, on the near side: third
// angle. The trapezoid's side decides, not the sheet's left or right, so a
// symbol turned or mirrored reads alike.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/py/pynum.hpp"

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"

namespace tekla::tekla_dxf {

namespace {

using namespace Qt::StringLiterals;

struct Bod2 {
    double x = 0.0, y = 0.0;
};
Bod2 operator-(Bod2 a, Bod2 b) { return {a.x - b.x, a.y - b.y}; }
double dlzka(Bod2 a) { return std::hypot(a.x, a.y); }
double skalar(Bod2 a, Bod2 b) { return a.x * b.x + a.y * b.y; }

struct Kruh {
    Bod2 s;
    double r = 0.0;
    QString handle;
};
struct Usek2 {
    Bod2 a, b;
    QString handle;  // of the line or polyline drawing it
};

// The circles and straight lines a block draws, nested blocks with it (read
// where they stand, as drawing::diely::bloky_na_miesto leaves them).
struct Kresba {
    std::vector<Kruh> kruhy;
    std::vector<Usek2> useky;
};

constexpr int MAX_HLBKA = 4;
constexpr std::size_t MAX_KRUHOV = 400;

bool konecny(Bod2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void pridaj_body(Kresba& k, const std::vector<dxf::tags::Vec3>& body, bool zavrety, const QString& handle) {
    for (std::size_t i = 0; i + 1 < body.size(); ++i)
        k.useky.push_back({{body[i].x, body[i].y}, {body[i + 1].x, body[i + 1].y}, handle});
    if (zavrety && body.size() > 2)
        k.useky.push_back({{body.back().x, body.back().y}, {body.front().x, body.front().y}, handle});
}

template <class Entity>
void citaj(const dxf::entities::Document& doc, const Entity& l, Kresba& k, int hlbka, bool bez_vlozeni) {
    for (const dxf::entities::Entity* e : l) {
        if (!e) continue;
        try {
            if (const auto* c = e->as<dxf::entities::Circle>(); c && e->type() == dxf::entities::TypeId::Circle) {
                const dxf::tags::Vec3 s = c->center();
                const double r = c->radius();
                if (std::isfinite(r) && r > 0.0 && konecny({s.x, s.y})) k.kruhy.push_back({{s.x, s.y}, r, e->handle()});
            } else if (const auto* ln = e->as<dxf::entities::Line>()) {
                const dxf::tags::Vec3 a = ln->dxf().get_vec3("start"), b = ln->dxf().get_vec3("end");
                k.useky.push_back({{a.x, a.y}, {b.x, b.y}, e->handle()});
            } else if (const auto* p = e->as<dxf::entities::LWPolyline>()) {
                pridaj_body(k, p->vertices_in_wcs(), p->closed(), e->handle());
            } else if (const auto* q = e->as<dxf::entities::Polyline>()) {
                pridaj_body(k, q->points_in_wcs(), q->is_closed(), e->handle());
            } else if (const auto* i = e->as<dxf::entities::Insert>(); i && !bez_vlozeni && hlbka < MAX_HLBKA) {
                if (const dxf::entities::BlockLayout* b = doc.blocks().get(i->name()))
                    citaj(doc, *b, k, hlbka + 1, false);
            }
        } catch (const std::exception&) {
            // an entity the library cannot read draws no part of a symbol
        }
    }
    std::erase_if(k.useky, [](const Usek2& u) { return !konecny(u.a) || !konecny(u.b); });
}

// Where the circles stand from the trapezoid, as the sheet shows it.
QString strana(Bod2 os) {
    if (std::fabs(os.x) >= std::fabs(os.y)) return os.x > 0 ? u"vpravo od kužeľa"_s : u"vľavo od kužeľa"_s;
    return os.y > 0 ? u"nad kužeľom"_s : u"pod kužeľom"_s;
}

struct Koniec {
    std::size_t u;
    Bod2 stred, smer;  // its middle; the way from the circles' centre to it
    double d, t;       // its length; how far its middle stands from the centre
};

// The line that joins p and q, drawn either way.
const Usek2* spaja(const Kresba& k, Bod2 p, Bod2 q, double tol) {
    for (const Usek2& s : k.useky)
        if ((dlzka(s.a - p) <= tol && dlzka(s.b - q) <= tol) || (dlzka(s.a - q) <= tol && dlzka(s.b - p) <= tol))
            return &s;
    return nullptr;
}

// The trapezoid of two of the ends on one side of the circles, the one
// nearer to them `a`, the sides joining their ends: its projection.
std::optional<PremietanieVykresu> lichobeznik(const Kresba& k, const std::vector<Koniec>& konce, double tol) {
    for (const Koniec& a : konce)
        for (const Koniec& b : konce) {
            if (a.u == b.u || !(a.t < b.t) || skalar(a.smer, b.smer) < 0.999) continue;
            if (std::fabs(a.d - b.d) < 0.1 * std::max(a.d, b.d)) continue;
            const Usek2 &sa = k.useky[a.u], &sb = k.useky[b.u];
            // The slanted sides join the ends on the same side of the axis.
            const Bod2 n{-a.smer.y, a.smer.x};
            const bool rovnako = (skalar(sa.a - a.stred, n) > 0) == (skalar(sb.a - b.stred, n) > 0);
            const Bod2 b1 = rovnako ? sb.a : sb.b, b2 = rovnako ? sb.b : sb.a;
            const Usek2* s1 = spaja(k, sa.a, b1, tol);
            const Usek2* s2 = s1 ? spaja(k, sa.b, b2, tol) : nullptr;
            if (!s2) continue;
            const bool siroky_pri_kruhoch = a.d > b.d;
            const Bod2 os{-a.smer.x, -a.smer.y};  // from the trapezoid to the circles
            PremietanieVykresu z{siroky_pri_kruhoch ? 'E' : 'A',
                                 u"značka premietania (kružnice "_s + strana(os) +
                                     (siroky_pri_kruhoch ? u" pri jeho širšom konci)"_s : u" pri jeho užšom konci)"_s),
                                 {}};
            for (const Usek2* s : {&sa, &sb, s1, s2})
                if (!z.prvky.contains(s->handle)) z.prvky << s->handle;
            return z;
        }
    return std::nullopt;
}

// Every pair of concentric circles of a drawing in the symbol's
// proportion (the inner radius above a fifth of the outer and under 0.95
// of it): f(outer, inner, the tolerance of their places).
template <class F>
void sustredne(const Kresba& k, F&& f) {
    const std::size_t nk = std::min(k.kruhy.size(), MAX_KRUHOV);
    for (std::size_t i = 0; i < nk; ++i)
        for (std::size_t j = 0; j < nk; ++j) {
            const Kruh& velky = k.kruhy[i];
            const Kruh& maly = k.kruhy[j];
            if (!(maly.r < 0.95 * velky.r) || !(maly.r > 0.2 * velky.r)) continue;
            const double tol = std::max(0.03 * velky.r, 1e-3);
            if (dlzka(velky.s - maly.s) > tol) continue;
            f(velky, maly, tol);
        }
}

// The symbols of one drawing: for every pair of concentric circles, the
// trapezoid beside them whose parallel ends stand across the line through
// their centre, the wide end another length than the narrow one, its two
// slanted sides joining their ends.
void znacky(const Kresba& k, std::vector<PremietanieVykresu>& out) {
    sustredne(k, [&](const Kruh& velky, const Kruh& maly, double tol) {
        const double R = velky.r;
        const Bod2 C = velky.s;
        // The ends: lines across the line from C to their middle, within a
        // few diameters of the circles and outside them.
        std::vector<Koniec> konce;
        for (std::size_t u = 0; u < k.useky.size(); ++u) {
            const Usek2& s = k.useky[u];
            const Bod2 m{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
            const double d = dlzka(s.b - s.a), t = dlzka(m - C);
            if (!(d > tol) || !(t > 0.9 * R) || !(t < 8.0 * R) || d > 4.0 * R) continue;
            const Bod2 smer{(m.x - C.x) / t, (m.y - C.y) / t};
            if (std::fabs(skalar(s.b - s.a, smer)) > 0.05 * d) continue;
            konce.push_back({u, m, smer, d, t});
        }
        if (std::optional<PremietanieVykresu> z = lichobeznik(k, konce, tol)) {
            z->prvky << velky.handle << maly.handle;
            out.push_back(std::move(*z));
        }
    });
}

QString cislo_znacky(double v) { return base::py::qfmt_g(base::py::round(v, 1)); }

// The trapezoids of a drawing: two parallel ends of unequal length (the
// shorter under nine tenths of the longer), their ends joined by two more
// lines; each once, by the handles it is drawn with.
std::vector<std::vector<const Usek2*>> lichobezniky(const Kresba& k) {
    std::vector<std::vector<const Usek2*>> out;
    const std::size_t n = std::min(k.useky.size(), MAX_KRUHOV);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const Usek2 &a = k.useky[i], &b = k.useky[j];
            const Bod2 da = a.b - a.a, db = b.b - b.a;
            const double la = dlzka(da), lb = dlzka(db);
            if (!(la > 0.0) || !(lb > 0.0)) continue;
            if (std::fabs(da.x * db.y - da.y * db.x) > 0.01 * la * lb) continue;
            if (std::min(la, lb) > 0.9 * std::max(la, lb)) continue;
            const double tol = std::max(0.03 * std::max(la, lb), 1e-3);
            const bool rovnako = skalar(da, db) > 0;
            const Bod2 b1 = rovnako ? b.a : b.b, b2 = rovnako ? b.b : b.a;
            const Usek2* s1 = spaja(k, a.a, b1, tol);
            const Usek2* s2 = s1 ? spaja(k, a.b, b2, tol) : nullptr;
            if (!s2 || s1 == s2) continue;
            out.push_back({&a, &b, s1, s2});
        }
    return out;
}

}  // namespace

QStringList _ako_znacka_premietania(const dxf::entities::Document& doc,
                                    const std::vector<const dxf::entities::Entity*>& e, const QStringList& znacky) {
    Kresba k;
    citaj(doc, e, k, 0, false);
    QStringList out;
    const auto v_znacke = [&](const QString& h) { return !h.isEmpty() && znacky.contains(h); };
    sustredne(k, [&](const Kruh& velky, const Kruh& maly, double) {
        if (v_znacke(velky.handle) || v_znacke(maly.handle)) return;
        out << u"dve sústredné kružnice r "_s + cislo_znacky(velky.r) + u" a r "_s + cislo_znacky(maly.r) +
                   u" so stredom x "_s + cislo_znacky(velky.s.x) + u", y "_s + cislo_znacky(velky.s.y) +
                   u" bez lichobežníka značky"_s;
    });
    for (const std::vector<const Usek2*>& l : lichobezniky(k)) {
        if (std::any_of(l.begin(), l.end(), [&](const Usek2* s) { return v_znacke(s->handle); })) continue;
        double x0 = l.front()->a.x, x1 = x0, y0 = l.front()->a.y, y1 = y0;
        for (const Usek2* s : l)
            for (const Bod2& b : {s->a, s->b}) {
                x0 = std::min(x0, b.x), x1 = std::max(x1, b.x);
                y0 = std::min(y0, b.y), y1 = std::max(y1, b.y);
            }
        out << u"lichobežník x "_s + cislo_znacky(x0) + u"…"_s + cislo_znacky(x1) + u", y "_s + cislo_znacky(y0) +
                   u"…"_s + cislo_znacky(y1) + u" bez kružníc značky"_s;
    }
    return out;
}

std::vector<PremietanieVykresu> _znacky_premietania(const dxf::entities::Document& doc) {
    std::vector<PremietanieVykresu> out;
    for (const QString& meno : _bloky_tabuliek(doc)) {
        const dxf::entities::BlockLayout* b = doc.blocks().get(meno);
        if (!b) continue;
        Kresba k;
        citaj(doc, *b, k, 0, false);
        znacky(k, out);
    }
    // A symbol drawn loose in the model space or in a paper-space layout;
    // the blocks they reference were read above.
    for (const dxf::entities::Layout* l : doc.layouts()) {
        Kresba k;
        citaj(doc, *l, k, 0, true);
        znacky(k, out);
    }
    return out;
}

}  // namespace tekla::tekla_dxf
