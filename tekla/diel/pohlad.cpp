#include "tekla/diel/pohlad.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <QRegularExpression>

#include "base/json.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/zhluky.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/diel/pravidla_pasnice_detail.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/diel/pravidla_stojiny.hpp"
#include "tekla/diel/pravidla_stojiny_detail.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"
#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace tekla::diel {

using namespace detail;
using drawing::rezy::Koniec;
using drawing::rezy::Zarez;

namespace {

using drawing::diery::Bod;
using drawing::diery::Obrys;

drawing::diery::Ciary ciary(const std::vector<Ciara>& c) {
    drawing::diery::Ciary out;
    out.reserve(c.size());
    for (const Ciara& q : c) out.push_back({q.x1, q.y1, q.x2, q.y2});
    return out;
}
std::vector<drawing::rezy::HranaPohladu> hrany_pohladu(const std::vector<Ciara>& c) {
    std::vector<drawing::rezy::HranaPohladu> out;
    out.reserve(c.size());
    for (const Ciara& q : c) out.push_back({q.x1, q.y1, q.x2, q.y2});
    return out;
}
std::vector<drawing::diery::Oblk> oblky(const std::vector<Obluk>& a) {
    std::vector<drawing::diery::Oblk> out;
    out.reserve(a.size());
    for (const Obluk& o : a) out.push_back({o.cx, o.cy, o.r, o.a0, o.a1});
    return out;
}

const QString V = QStringLiteral("v"), P = QStringLiteral("p"), F = QStringLiteral("f"), O = QStringLiteral("o"),
              U_ = QStringLiteral("u"), HORE = QStringLiteral("hore");

bool je(const QString& a, std::initializer_list<const char*> mena) {
    for (const char* m : mena)
        if (a == QLatin1String(m)) return true;
    return false;
}

// Real y of a drawn y, from the bottom edge or, for ref "hore", the top.
double fy_v(const Pohlad11& p, const QString& ref, double y) {
    return ref == HORE ? p.vyska_r() - p.yr(y) : p.yr(y);
}

bool pohlad_mimo(const Pohlad11& p, double xa, double ya, double xb, double yb) { return mimo_dielu(p, xa, ya, xb, yb); }

// The distinct values of a list in ascending order.
std::vector<double> rozne_vzostupne(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

QString zarez_txt(const Zarez& z) { return u"x "_s + g(z.x1) + u"–"_s + g(z.x2) + u" hĺbka "_s + g(z.hlbka); }

QString zarezy_txt(const std::vector<Zarez>& zar, std::size_t kolko) {
    QStringList casti;
    for (std::size_t k = 0; k < zar.size() && k < kolko; ++k) casti << zarez_txt(zar[k]);
    return casti.join(u", "_s) + (zar.size() > kolko ? u" …"_s : QString());
}

}  // namespace

// ---------------------------------------------------------------------------
// Hole symbols and the view map

void symboly_a_mapa(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const QString& plocha = e.plocha;
    st.kruhy.clear();
    for (const Bolt& bb : tv.bolty)
        for (const Kruh& k : bb.kruhy) st.kruhy.push_back(k);
    const bool krize = plocha == P || (plocha == F && st.code == u"M"_s) ||
                       (st.skrutky_bez_kruznice && (plocha == V || plocha == U_));
    if (krize) {
        for (const Bolt& bb : tv.bolty) {
            std::vector<tekla::symboly_dier::KruhZnacky> kr = tekla::symboly_dier::_krize(bb.ciary);
            if (st.skrutky_bez_kruznice) {
                const std::vector<tekla::symboly_dier::KruhZnacky> povodne = kr;
                for (const tekla::symboly_dier::KruhZnacky& q : tekla::symboly_dier::_plus_krize(bb.ciary))
                    if (!_plus_at_known_cross(q, povodne)) kr.push_back(q);
            }
            for (const tekla::symboly_dier::KruhZnacky& c : kr)
                if (!_circle_at_cross(c.cx, c.cy, bb.kruhy)) st.kruhy.push_back(Kruh{c.cx, c.cy, c.r, HIDDEN_KRIZ});
        }
    }
    st.mapa.reset();
    base::Json mapa = mapa_pohladu(p, e.posuny, plocha, e.ref);
    if (mapa.empty()) return;
    mapa["vid"] = tv.vid.toStdString();
    // The view's drawn extent across (X0, Y0 and Y1 the map's own): a
    // dimension of the sheet lies in the view whose extent holds its points.
    mapa["X1"] = p.X1;
    base::Json kr = base::Json::array();
    for (const Kruh& k : st.kruhy)
        if (!pohlad_mimo(p, k.cx - k.r, k.cy - k.r, k.cx + k.r, k.cy + k.r)) kr.push_back({k.cx, k.cy, k.r});
    mapa["kruhy"] = kr;
    // The part's arcs (centre, radius, start and end angle in degrees), for
    // the dimensions that end at one.
    base::Json ob = base::Json::array();
    for (const Obluk& o : tv.arcs) ob.push_back({o.cx, o.cy, o.r, o.a0, o.a1});
    mapa["obluky"] = ob;
    base::Json koty = base::Json::array();
    for (const Kota& k : tv.koty) {
        if (k.vodorovna) {
            if (!_feet_within_view(k.a.x, k.b.x, p.X0, p.X1)) continue;
            koty.push_back({k.hodnota, true, {k.a.x, k.b.x}});
        } else {
            koty.push_back({k.hodnota, false, {k.a.y, k.b.y}});
        }
    }
    mapa["koty"] = koty;
    if (tv.ciary_ohybu && (!tv.ciary_ohybu->first.empty() || !tv.ciary_ohybu->second.empty()))
        mapa["ciary_ohybu"] = {tv.ciary_ohybu->first, tv.ciary_ohybu->second};
    mapa["neistota"] = e.zv;
    auto zvisla = [](const Usecka& c) { return std::fabs(c.x1 - c.x2) <= 0.02 * std::fabs(c.y1 - c.y2) + 0.001; };
    auto vodorovna = [](const Usecka& c) { return std::fabs(c.y1 - c.y2) <= 0.02 * std::fabs(c.x1 - c.x2) + 0.001; };
    if (st.skrutky_bez_kruznice) {
        base::Json xs = base::Json::array(), ys = base::Json::array();
        for (const Bolt& bb : tv.bolty)
            for (const Usecka& c : bb.ciary) {
                if (zvisla(c)) xs.push_back((c.x1 + c.x2) / 2);
                if (vodorovna(c)) ys.push_back((c.y1 + c.y2) / 2);
            }
        mapa["_skrutky"] = {xs, ys};
    }
    base::Json dx = base::Json::array(), dy = base::Json::array(), zx = base::Json::array(), zy = base::Json::array();
    for (const Bolt& bb : tv.bolty)
        for (const Kruh& k : bb.kruhy)
            if (!pohlad_mimo(p, k.cx - k.r, k.cy - k.r, k.cx + k.r, k.cy + k.r)) {
                dx.push_back(k.cx);
                dy.push_back(k.cy);
            }
    for (const Bolt& bb : tv.bolty)
        for (const Usecka& c : bb.ciary)
            if (zvisla(c) && !pohlad_mimo(p, c.x1, c.y1, c.x2, c.y2)) dx.push_back((c.x1 + c.x2) / 2);
    for (const Bolt& bb : tv.bolty)
        for (const Usecka& c : bb.ciary)
            if (vodorovna(c) && !pohlad_mimo(p, c.x1, c.y1, c.x2, c.y2)) dy.push_back((c.y1 + c.y2) / 2);
    for (const Bolt& bb : tv.bolty)
        for (const Usecka& c : bb.ciary)
            if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-06 && !pohlad_mimo(p, c.x1, c.y1, c.x2, c.y2)) {
                zx.push_back(c.x1);
                zy.push_back(c.y1);
            }
    mapa["diery_x"] = dx;
    mapa["diery_y"] = dy;
    mapa["znacky0_x"] = zx;
    mapa["znacky0_y"] = zy;
    base::Json cx = base::Json::array(), cy = base::Json::array();
    for (const Ciara& c : tv.segs) {
        cx.push_back(c.x1);
        cx.push_back(c.x2);
        cy.push_back(c.y1);
        cy.push_back(c.y2);
    }
    mapa["ciary_x"] = cx;
    mapa["ciary_y"] = cy;
    st.r->mapa.push_back(std::move(mapa));
    st.mapa = st.r->mapa.size() - 1;
    st.mapy_pp[i] = *st.mapa;
}

// ---------------------------------------------------------------------------
// Which flange a flange view shows

std::optional<CiaryCezPasnice> ciary_cez_pasnice(const Stav& st, double tol_pohladu) {
    if (!je(st.code, {"I", "U"}) || !(st.tf_t > 0)) return std::nullopt;
    const PouzitelnyPohlad* cel = nullptr;
    for (const PouzitelnyPohlad& w : st.pp)
        if (w.plocha == V && w.p && w.tv) {
            cel = &w;
            break;
        }
    if (!cel) return std::nullopt;
    const Pohlad11& pc = *cel->p;
    const double H = st.h, tf = st.tf_t;
    CiaryCezPasnice out;
    out.tol = 0.6 + std::max(0.02 * pc.s, tol_pohladu);
    const double tol = out.tol;
    for (const Ciara& c : cel->tv->segs) {
        if (!(std::fabs(c.x1 - c.x2) <= 1e-6 && std::fabs(c.y1 - c.y2) > 1e-6)) continue;
        const std::optional<double> x = rx(st, pc, cel->posuny, pc.x(c.x1));
        if (!x) continue;
        const double ya = fy_v(pc, cel->ref, std::min(c.y1, c.y2)), yb = fy_v(pc, cel->ref, std::max(c.y1, c.y2));
        const double lo = std::min(ya, yb), hi = std::max(ya, yb);
        if (lo >= H - tf - tol && hi <= H + tol) out.o.push_back(*x);
        if (lo >= -tol && hi <= tf + tol) out.u.push_back(*x);
    }
    return out;
}

namespace {

// Which flange a view onto the flanges sees from its side, by the front
// view: the edges the view draws across the part inside its length (a
// notch's or a cut-out's flanks) stand, in the front view, as lines across
// the thickness of the flange they are in (solid or hidden, by the side of
// the flange they are on). Drawn solid, they are the near flange's; hidden,
// the far one's, seen through the near one. Either flange alone: seen from
// above (o) or below (u); none, or both: the front view does not tell.
bool zvisla(const Ciara& c) { return std::fabs(c.x1 - c.x2) <= 1e-6 && std::fabs(c.y1 - c.y2) > 1e-6; }

// Whether real x lies in one of the view's breaks (or a break end's place
// is unknown): the view draws nothing there.
bool v_zlome(const Stav& st, const Pohlad11& p, const Posuny& pos, double x, double tol) {
    for (std::size_t k = 0; k + 1 < p.zlomy.size(); k += 2) {
        const std::optional<double> a = rx(st, p, pos, p.zlomy[k]), b = rx(st, p, pos, p.zlomy[k + 1]);
        if (!a || !b || (x >= std::min(*a, *b) - tol && x <= std::max(*a, *b) + tol)) return true;
    }
    return false;
}

// Whether the view draws a hole's or an arc's side at real x: a hole's edges
// the front view draws across a flange stand there, not an edge.
bool bok_kruhu(const Stav& st, const PouzitelnyPohlad& e, double x, double tol) {
    const Pohlad11& p = *e.p;
    const auto pri = [&](double cx, double r) {
        for (const double xk : {cx - r, cx + r})
            if (const std::optional<double> xr = rx(st, p, e.posuny, p.x(xk)); !xr || std::fabs(*xr - x) <= tol)
                return true;
        return false;
    };
    for (const Kruh& k : st.kruhy)
        if (pri(k.cx, k.r)) return true;
    for (const Obluk& o : e.tv->arcs)
        if (pri(o.cx, o.r)) return true;
    return false;
}

std::optional<bool> zhora_z_celneho(const Stav& st, const PouzitelnyPohlad& e) {
    if (!je(st.code, {"I", "U"}) || !(st.tf_t > 0)) return std::nullopt;
    const Pohlad11& p = *e.p;
    const std::optional<CiaryCezPasnice> cez = ciary_cez_pasnice(st, 0.02 * p.s);
    if (!cez) return std::nullopt;
    std::vector<double> v_o = cez->o, v_u = cez->u;
    const double L = st.r->dlzka, tol = cez->tol;
    // A cope's flank ends that flange alone as well: the front view draws it
    // from the flange's outer face across its band into the web, short of
    // the other flange.
    for (const PouzitelnyPohlad& w : st.pp) {
        if (w.plocha != V || !w.p || !w.tv) continue;
        const double H = st.h, tf = st.tf_t;
        for (const Ciara& c : w.tv->segs) {
            if (!zvisla(c) || !tekla::zahlbenia::_plna(c.lt)) continue;
            const std::optional<double> x = rx(st, *w.p, w.posuny, w.p->x(c.x1));
            if (!x) continue;
            const double ya = fy_v(*w.p, w.ref, std::min(c.y1, c.y2)), yb = fy_v(*w.p, w.ref, std::max(c.y1, c.y2));
            const double lo = std::min(ya, yb), hi = std::max(ya, yb);
            if (lo <= tol && hi >= tf - tol && hi < H - tf - tol) v_u.push_back(*x);
            if (hi >= H - tol && lo <= H - tf + tol && lo > tf + tol) v_o.push_back(*x);
        }
        break;
    }
    const auto pri = [&](const std::vector<double>& xs, double x) {
        return std::any_of(xs.begin(), xs.end(), [&](double q) { return std::fabs(q - x) <= tol; });
    };
    int o = 0, u = 0;
    for (const Ciara& c : e.tv->segs) {
        if (!zvisla(c)) continue;
        const std::optional<double> x = rx(st, p, e.posuny, p.x(c.x1));
        if (!x || *x < 2.0 || *x > L - 2.0) continue;
        const bool vo = pri(v_o, *x), vu = pri(v_u, *x);
        if (vo == vu) continue;
        const bool blizka = tekla::zahlbenia::_plna(c.lt);
        if (vo == blizka) ++o;
        else
            ++u;
    }
    // An edge the front view draws across one flange alone that the view
    // does not draw at all: seen from that flange's side the edge would be
    // drawn solid, so the view sees the other flange, which hides it (and
    // the export draws no hidden line there or none at all).
    const auto nekresli = [&](double x) {
        if (x < 2.0 || x > L - 2.0 || v_zlome(st, p, e.posuny, x, tol) || bok_kruhu(st, e, x, tol)) return false;
        return std::none_of(e.tv->segs.begin(), e.tv->segs.end(), [&](const Ciara& c) {
            if (!zvisla(c)) return false;
            const std::optional<double> xr = rx(st, p, e.posuny, p.x(c.x1));
            return !xr || std::fabs(*xr - x) <= tol;
        });
    };
    for (const double x : v_o)
        if (!pri(v_u, x) && nekresli(x)) ++u;
    for (const double x : v_u)
        if (!pri(v_o, x) && nekresli(x)) ++o;
    if ((o > 0) == (u > 0)) return std::nullopt;
    return o > 0;
}

// The projection by the side of a notch in a flange's toe: the front view
// draws the notch's flanks across the flange's band solid where the notch
// is in the toe toward the viewer, hidden where it is in the far one, and
// the view onto the flange draws them from that toe's edge. First angle
// puts the side toward the viewer at the edge away from the front view,
// third angle at the edge next to it, whichever flange the view shows (a
// notch in both flanges at one place tells no flange, but its side still
// tells the projection). 'A' third angle, 'E' first, none where no notch
// tells or the notches disagree.
std::optional<char> znak_zo_strany_zarezu(const Stav& st, const PouzitelnyPohlad& e, const Pohlad11& cel) {
    if (!je(st.code, {"I", "U"}) || !(st.tf_t > 0)) return std::nullopt;
    const PouzitelnyPohlad* v = nullptr;
    for (const PouzitelnyPohlad& w : st.pp)
        if (w.plocha == V && w.p == &cel && w.tv) v = &w;
    if (!v) return std::nullopt;
    const bool nad = e.p->Y0 >= cel.Y1 - 1e-06;
    if (!nad && !(e.p->Y1 <= cel.Y0 + 1e-06)) return std::nullopt;
    const Pohlad11& p = *e.p;
    const double H = st.h, tf = st.tf_t, L = st.r->dlzka;
    const double tol = 0.6 + 0.02 * std::max(cel.s, p.s);
    // The front view's lines across a flange's band: real x, solid.
    std::vector<std::pair<double, bool>> cez;
    for (const Ciara& c : v->tv->segs) {
        if (!zvisla(c)) continue;
        const std::optional<double> x = rx(st, cel, v->posuny, cel.x(c.x1));
        if (!x) continue;
        const double ya = fy_v(cel, v->ref, std::min(c.y1, c.y2)), yb = fy_v(cel, v->ref, std::max(c.y1, c.y2));
        const double lo = std::min(ya, yb), hi = std::max(ya, yb);
        if ((lo >= H - tf - tol && hi <= H + tol) || (lo >= -tol && hi <= tf + tol))
            cez.emplace_back(*x, tekla::zahlbenia::_plna(c.lt));
    }
    const double tk = tol / p.s;
    int tretie = 0, prve = 0;
    for (const Ciara& c : e.tv->segs) {
        if (!zvisla(c)) continue;
        const double ya = std::min(c.y1, c.y2), yb = std::max(c.y1, c.y2);
        const bool dole = std::fabs(ya - p.Y0) <= tk, hore = std::fabs(yb - p.Y1) <= tk;
        // From one edge into the flange, short of the other: a toe notch's flank.
        if (dole == hore) continue;
        const std::optional<double> x = rx(st, p, e.posuny, p.x(c.x1));
        if (!x || *x < 2.0 || *x > L - 2.0) continue;
        int plne = 0, skryte = 0;
        for (const auto& [xc, pl] : cez)
            if (std::fabs(xc - *x) <= tol) ++(pl ? plne : skryte);
        if ((plne > 0) == (skryte > 0)) continue;
        // The edge next to the front view.
        const bool pri_celnom = nad ? dole : hore;
        if ((plne > 0) == pri_celnom) ++tretie;
        else
            ++prve;
    }
    if ((tretie > 0) == (prve > 0)) return std::nullopt;
    return tretie > 0 ? 'A' : 'E';
}

// The projection by a hollow section's front or back wall hole: the front
// view draws a hole of the wall toward the viewer solid and one of the back
// wall hidden, and the view onto the side walls draws its edges across the
// wall it is in. First angle puts the back wall at the edge next to the
// front view, third angle the front wall. 'A' third angle, 'E' first, none
// where no hole tells or the holes disagree.
std::optional<char> znak_zo_stien(const Stav& st, const PouzitelnyPohlad& e, const Pohlad11& cel) {
    if (st.code != u"M"_s || !(st.tw_t > 0)) return std::nullopt;
    const PouzitelnyPohlad* f = nullptr;
    for (const PouzitelnyPohlad& w : st.pp)
        if (w.p == &cel && w.tv) f = &w;
    if (!f) return std::nullopt;
    const Pohlad11& p = *e.p;
    const bool pod = p.Y1 <= cel.Y0 + 1e-06, nad = p.Y0 >= cel.Y1 - 1e-06;
    if (!pod && !nad) return std::nullopt;
    const double H = p.vyska, tw = st.tw_t, tol = 0.6 + 0.02 * std::max(cel.s, p.s);
    int tretie = 0, prve = 0;
    for (const Pohlad11::Znacka& z : p.znacky) {
        const bool hore = z.ya >= H - tw - 0.6 && z.yb <= H + 0.6, dole = z.ya >= -0.6 && z.yb <= tw + 0.6;
        if (hore == dole) continue;
        const std::optional<double> x = rx(st, p, e.posuny, z.x);
        if (!x) continue;
        // The front view's circles whose side stands at this edge.
        int plne = 0, skryte = 0;
        for (const Bolt& b : f->tv->bolty)
            for (const Kruh& k : b.kruhy)
                for (const double xk : {k.cx - k.r, k.cx + k.r})
                    if (const std::optional<double> xr = rx(st, cel, f->posuny, cel.x(xk));
                        xr && std::fabs(*xr - *x) <= tol)
                        ++(tekla::zahlbenia::_plna(k.lt) ? plne : skryte);
        if ((plne > 0) == (skryte > 0)) continue;
        const bool pri_celnom = pod ? hore : dole;
        if ((plne > 0) == pri_celnom) ++tretie;
        else
            ++prve;
    }
    if ((tretie > 0) == (prve > 0)) return std::nullopt;
    return tretie > 0 ? 'A' : 'E';
}

}  // namespace

void ktora_pasnica(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const Pohlad11& p = *e.p;
    st.zhora = true;
    st.ref_v = e.ref;
    if (e.plocha != P) return;
    int hore = 0, dole = 0, oba = 0;
    for (const Kruh& k : st.kruhy) {
        const std::optional<double> xr = rx(st, p, e.posuny, p.x(k.cx));
        if (!xr) continue;
        const double d = 2.0 * k.r * p.s;
        const bool o_ = v_pasnici_(st, O, *xr, d);
        const bool u_ = v_pasnici_(st, U_, *xr, d);
        if (o_ && u_) ++oba;
        if (o_ != u_) {
            const bool skr = !tekla::zahlbenia::_plna(k.lt);
            if ((o_ && !skr) || (u_ && skr)) ++hore;
            else ++dole;
        }
    }
    st.zhora = dole <= hore;
    bool nad_celnym = false;
    const bool i_m = st.code == u"I"_s || st.code == u"M"_s;
    // Without holes that tell, the view's place does: above the front view
    // it is the view from below (a channel's as an I's: which of its
    // flanges a notch or an outline is in rests on it).
    const std::optional<bool> z_celneho = hore == 0 && dole == 0 ? zhora_z_celneho(st, e) : std::nullopt;
    if (z_celneho) {
        st.zhora = *z_celneho;
        nad_celnym = true;
    }
    // What the holes or the flange ends tell against where the view stands.
    const std::optional<bool> zhora_znak = (hore > 0) != (dole > 0) ? std::optional<bool>(hore > 0) : z_celneho;
    if (const Pohlad11* cel = _first_front_view(st.pp); zhora_znak && cel) {
        if (p.Y1 <= cel->Y0 + 1e-06) st.znaky_premietania.push_back(*zhora_znak ? 'E' : 'A');
        else if (p.Y0 >= cel->Y1 - 1e-06)
            st.znaky_premietania.push_back(*zhora_znak ? 'A' : 'E');
    }
    if (const Pohlad11* cel = _first_front_view(st.pp); cel)
        for (const std::optional<char> z : {znak_zo_strany_zarezu(st, e, *cel), znak_zo_stien(st, e, *cel)})
            if (z) st.znaky_premietania.push_back(*z);
    if (hore == 0 && dole == 0 && !z_celneho && (i_m || st.code == u"U"_s)) {
        const Pohlad11* cel = _first_front_view(st.pp);
        if (cel && p.Y0 >= cel->Y1 - 1e-06) {
            st.zhora = false;
            nad_celnym = true;
        }
        // Without a front view, of two views onto the flanges the upper
        // one is the view from below.
        if (!cel && std::any_of(st.pp.begin(), st.pp.end(), [&](const PouzitelnyPohlad& w) {
                return w.p && w.p != &p && w.plocha == P && w.p->Y1 <= p.Y0 + 1e-06;
            })) {
            st.zhora = false;
            nad_celnym = true;
        }
    }
    if (!st.kruhy.empty() && hore == 0 && dole == 0 && oba == 0)
        st.r->varovania.push_back(PASNICA_NEPOTVRDENA + u" — predpoklad "_s +
                                 (nad_celnym ? u"pohľad zdola (je nad čelným pohľadom)"_s : u"pohľad zhora"_s));
    if (st.code == u"T"_s) {
        // A tee seen from below shows its stem's faces before the flange
        // drawn solid (from above they lie hidden under it): not read.
        // (Beyond a flange cut shorter the stem is seen from above too:
        // solid stem lines along most of the view and none hidden tell.)
        const double H = p.vyska;
        double plne = 0.0, skryte = 0.0;
        for (const Ciara& c : e.tv->segs) {
            if (std::fabs(c.y1 - c.y2) > 1e-6 || std::fabs(c.x1 - c.x2) <= 0.5) continue;
            const double y = p.y(c.y1);
            if (std::fabs(y - (H - st.tw_t) / 2) < 0.6 || std::fabs(y - (H + st.tw_t) / 2) < 0.6)
                (tekla::zahlbenia::_plna(c.lt) ? plne : skryte) += std::fabs(c.x1 - c.x2);
        }
        // Seen from below the flange is the mirror of its view from above:
        // its y runs from the view's other edge.
        const bool zdola = skryte == 0.0 && plne > (p.X1 - p.X0);
        if (zdola)
            st.r->info.push_back(
                pohlad_txt(e.tv->vid) +
                u"pohľad na pásnicu T-profilu zdola (stojina pred ňou): y pásnice od druhého okraja"_s);
        st.zhora = true;
        st.ref_v = zdola ? u"dole"_s : HORE;
    }
    if (i_m) st.ref_v = st.zhora ? HORE : u"dole"_s;
    if (st.mapa) {
        base::Json& m = st.r->mapa[*st.mapa];
        m["ref"] = st.ref_v.isEmpty() ? base::Json(nullptr) : base::Json(st.ref_v.toStdString());
        m["zhora"] = st.zhora;
    }
}

// ---------------------------------------------------------------------------
// Web cut-outs

void vyrezy_stojiny(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    Pohlad11& p = *e.model;
    st.arcs_v = tv.arcs;
    if (!(je(st.code, {"I", "U", "T"}) && e.plocha == V && st.tf_t != 0.0)) return;
    const double tf = st.tf_t;
    const double tol_koniec = p.s != 0.0 ? std::min(0.6, 0.6 / p.s) : 0.6;
    std::vector<drawing::rezy::OblukPohladu> obl;
    for (const Obluk& o : tv.arcs) obl.push_back({o.cx, o.cy, o.r, o.a0, o.a1});
    // The web between the flanges; a tee's from its stem's tip (the edge
    // its y runs from) to its one flange.
    std::pair<double, double> pas{p.Y0 + tf / p.s, p.Y1 - tf / p.s};
    if (st.code == u"T"_s) (st.ref_v == HORE ? pas.second : pas.first) = st.ref_v == HORE ? p.Y1 : p.Y0;
    const drawing::rezy::VyrezyStojiny vyr =
        drawing::rezy::vyrezy_v_stojine(hrany_pohladu(p.plne), obl, p.X0, p.X1, pas, 0.02, tol_koniec);
    const QString ref = st.ref_v;
    const bool obrat = ref == HORE;
    const int des = st.desatinne && *st.desatinne != 0 ? *st.desatinne : 1;
    const Posuny pos = e.posuny;
    const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
    const drawing::rezy::Prevod fy = [&](double y) -> std::optional<double> { return fy_v(p, ref, y); };
    for (const Obrys& body : vyr.obrysy) {
        const std::optional<Obrys> obr = drawing::rezy::prevod_obrys(body, fx, fy, p.s, obrat, des);
        if (!obr) {
            st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"výrez v stojine v úseku "_s + BEZ_KOT);
            continue;
        }
        // An empty outline cannot be recorded either.
        if (obr->empty() || _outline_has_repeated_point(*obr)) {
            st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"výrez v stojine — obrys sa nepodarilo zostaviť"_s);
            continue;
        }
        // Its reach with its arcs' bulges (a slot at an angle reaches past
        // its corners).
        const std::array<double, 4> rozsah = drawing::rezy::rozsah_obrysu(*obr);
        const double x_od = base::py::round(rozsah[0], des) + 0.0, x_do = base::py::round(rozsah[1], des) + 0.0;
        const double y_od = base::py::round(rozsah[2], des) + 0.0, y_do = base::py::round(rozsah[3], des) + 0.0;
        if (const std::vector<Obrys>* ik_v = st.r->ik.get(V); ik_v && _same_x_range_contour(*obr, *ik_v)) continue;
        // A tee's stem ends in a free edge at its tip (y 0): a square
        // cut-out open to it, short of the flange, is a notch in the stem's
        // outline, not an opening.
        const bool hranaty = obr->size() == 4 && std::none_of(obr->begin(), obr->end(), [](const Bod& b) {
                                 return b.r && std::abs(*b.r) > 1e-9;
                             });
        if (st.code == u"T"_s && hranaty && y_od <= 0.6 && st.h != 0.0 && y_do < st.h - tf - 0.6) {
            ZarezOkraja z;
            z.x1 = x_od, z.x2 = x_do, z.druh = 0, z.hlbka = y_do;
            st.zarezy_st.push_back(z);
            st.r->info.push_back(u"zárez v hrane stojiny x "_s + g(x_od) + u"–"_s + g(x_do) + u", hĺbka "_s + g(y_do) +
                                 u" — AK v"_s);
            continue;
        }
        st.r->ik[V].push_back(*obr);
        const QString oblu = text_oblukov(*obr);
        st.r->info.push_back(u"výrez v stojine x "_s + g(x_od) + u"–"_s + g(x_do) + u", y "_s + g(y_od) + u"–"_s +
                            g(y_do) + oblu + u" — IK v"_s);
        if (st.h != 0.0 && (y_do >= st.h - tf - 0.6 || (st.code != u"T"_s && y_od <= tf + 0.6)))
            st.r->varovania.push_back(u"výrez v stojine x "_s + g(x_od) + u"–"_s + g(x_do) +
                                     u" siaha po pásnicu — pri prechode rúry má NC1 Tekly často aj otvor v pásnici " u"a stojinu otvorenú po okraj profilu; overiť na výkrese dielu"_s);
    }
    if (!vyr.useky.empty() || !vyr.obluky.empty()) {
        std::vector<Ciara> plne;
        for (std::size_t k = 0; k < p.plne.size(); ++k)
            if (!vyr.useky.count(static_cast<int>(k))) plne.push_back(p.plne[k]);
        p.plne = std::move(plne);
        std::vector<Obluk> arcs;
        for (std::size_t k = 0; k < tv.arcs.size(); ++k)
            if (!vyr.obluky.count(static_cast<int>(k))) arcs.push_back(tv.arcs[k]);
        st.arcs_v = std::move(arcs);
    }
}

// ---------------------------------------------------------------------------
// End shapes

void tvary_koncov(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    const QString ref = st.ref_v;
    const std::vector<Ciara> ciary_ = tekla::zlomy::_sikme_cez_zlomy(p.plne, p.zlomy_k);
    auto konce = drawing::rezy::koniec_v_pohlade(ciary(ciary_), p.X0, p.X1, p.Y0, p.Y1, 0.05, oblky(st.arcs_v));
    konce = {tekla::profil_pohlady::_lomeny_ako_sikmy(konce.first, p),
             tekla::profil_pohlady::_lomeny_ako_sikmy(konce.second, p)};
    // An angle leg's view shows the other leg edge-on in its heel band, on
    // beyond the leg's own end where a mitre leaves the other leg longer.
    if (st.code == u"L"_s && (e.plocha == V || e.plocha == U_))
        konce = {tekla::profil_pohlady::_lomeny_bez_priemetu(konce.first, p, 0, ref != HORE, st.tf_t),
                 tekla::profil_pohlady::_lomeny_bez_priemetu(konce.second, p, 1, ref != HORE, st.tf_t)};
    if (je(st.code, {"RO", "RU"}))
        konce = {tekla::profil_pohlady::_jemny_pokos_rury(tekla::profil_pohlady::_spic_rury(konce.first, p, 0), p),
                 tekla::profil_pohlady::_jemny_pokos_rury(tekla::profil_pohlady::_spic_rury(konce.second, p, 1), p)};
    if (st.code == u"M"_s && e.plocha == F) tekla::profil_pohlady::_hranol_cez_hlbku(*st.r, tv, p, konce, st.tw_t);
    st.konce_r.reset();
    if (!(konce.first && konce.first->typ && konce.second && konce.second->typ)) return;
    st.konce_r.emplace();
    for (const drawing::diery::TvarKonca* k : {&*konce.first, &*konce.second}) {
        const QString typ = *k->typ;
        std::optional<double> xb_r = rx(st, p, pos, p.x(k->x_dole));
        std::optional<double> xt_r = rx(st, p, pos, p.x(k->x_hore));
        if (!xb_r || !xt_r) {
            st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"šikmý rez v úseku "_s + BEZ_KOT);
            xb_r = 0.0;
            xt_r = 0.0;
        }
        std::optional<Obrys> body = k->body;
        if (typ == u"spic"_s && k->body.size() == 3) {
            const Obrys& b = k->body;
            const double tip = b[1].x;
            std::array<double, 3> hl{(tip - b[0].x) * p.s, 0.0, (tip - b[2].x) * p.s};
            if (std::fabs(hl[0] - hl[2]) <= 0.05) hl[0] = hl[2] = (hl[0] + hl[2]) / 2.0;
            std::optional<double> xh_r;
            if (st.konce_r->empty()) {
                xh_r = rx(st, p, pos, p.x(tip));
            } else {
                const auto x0 = rx(st, p, pos, p.x(b[0].x)), x2 = rx(st, p, pos, p.x(b[2].x));
                if (x0 && x2) {
                    const double n_ = 0.5 * std::pow(10.0, -drawing::diery::pocet_desatinnych(st.r->dlzka));
                    const double stred = ((*x0 + hl[0]) + (*x2 + hl[2])) / 2.0;
                    xh_r = std::min(std::max(stred, st.r->dlzka - n_), st.r->dlzka + n_);
                }
            }
            if (!xh_r) {
                st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"špic rúry v úseku "_s + BEZ_KOT);
                xh_r = 0.0;
            }
            Obrys nove;
            for (int j = 0; j < 3; ++j) nove.push_back(drawing::diery::bod(base::py::round(*xh_r - hl[j], 3), p.y(b[j].y), 0.0));
            xb_r = nove[0].x;
            xt_r = nove[2].x;
            body = nove;
        } else if (typ == u"lomeny"_s) {
            const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
            const drawing::rezy::Prevod fy = [&](double y) -> std::optional<double> { return fy_v(p, ref, y); };
            body = drawing::rezy::prevod_body(k->body, fx, fy, p.s, ref == HORE);
            if (!body) {
                st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"tvarovaný koniec v úseku "_s + BEZ_KOT);
                body = Obrys{};
            }
        }
        double dx = p.x(k->x_hore) - p.x(k->x_dole);
        if (!pos.empty()) {
            const auto a = p.xr(p.x(k->x_hore)), b = p.xr(p.x(k->x_dole));
            if (a && b) dx = *a - *b;
        }
        st.konce_r->push_back(Koniec{typ, *xb_r, *xt_r, body, dx});
    }
}

// ---------------------------------------------------------------------------
// Edges across the length

void hrany_napriec(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    st.hrany.clear();
    st.hrany_xy.clear();
    // The solid lines' ends by their place (ends within a thousandth of a
    // unit are one place, however their digits round), in one sorted
    // list (a map of lists costs a node and a list per end), and for each
    // end (2k, 2k + 1 of line k) where its run of ends at that place begins.
    struct KoniecPl {
        std::size_t kde;
        std::size_t k;
        std::size_t koniec;
    };
    std::vector<KoniecPl> konce_pl;
    base::Zhluky<2> miesta(0.001);
    konce_pl.reserve(2 * p.plne.size());
    for (std::size_t k = 0; k < p.plne.size(); ++k) {
        const Ciara& c = p.plne[k];
        konce_pl.push_back({miesta.pridaj({c.x1, c.y1}), k, 2 * k});
        konce_pl.push_back({miesta.pridaj({c.x2, c.y2}), k, 2 * k + 1});
    }
    const auto pred = [](const KoniecPl& u, const KoniecPl& w) { return u.kde < w.kde; };
    std::stable_sort(konce_pl.begin(), konce_pl.end(), pred);
    std::vector<std::size_t> beh_od(konce_pl.size()), beh_dlzka(konce_pl.size());
    for (std::size_t a = 0; a < konce_pl.size();) {
        std::size_t b = a;
        while (b < konce_pl.size() && konce_pl[b].kde == konce_pl[a].kde) ++b;
        for (std::size_t j = a; j < b; ++j) beh_od[konce_pl[j].koniec] = a, beh_dlzka[konce_pl[j].koniec] = b - a;
        a = b;
    }
    struct Vod {
        double a, b, y;
    };
    std::vector<Vod> vod_pl;
    for (const Ciara& c : p.plne)
        if (std::fabs(c.y1 - c.y2) < std::max(0.001, 0.0005 * std::fabs(c.x1 - c.x2)) && std::fabs(c.x1 - c.x2) > 0.001)
            vod_pl.push_back({std::min(c.x1, c.x2), std::max(c.x1, c.x2), (c.y1 + c.y2) / 2});
    // End `koniec` of a line is inner: exactly two lines end there, in line.
    auto vnutorny = [&](std::size_t koniec) {
        if (beh_dlzka[koniec] != 2) return false;
        const Ciara& a = p.plne[konce_pl[beh_od[koniec]].k];
        const Ciara& b = p.plne[konce_pl[beh_od[koniec] + 1].k];
        const double ux = a.x2 - a.x1, uy = a.y2 - a.y1, vx = b.x2 - b.x1, vy = b.y2 - b.y1;
        return std::fabs(ux * vy - uy * vx) <= 0.001 * std::hypot(ux, uy) * std::hypot(vx, vy);
    };
    auto vod_strana = [&](double xd, double yd) {
        bool l = false, r = false;
        for (const Vod& v : vod_pl) {
            if (!(std::fabs(v.y - yd) < 0.001)) continue;
            if (v.a < xd - 0.001 && v.b >= xd - 0.001) l = true;
            if (v.b > xd + 0.001 && v.a <= xd + 0.001) r = true;
        }
        return std::pair{l, r};
    };
    auto sev_ramena = [&](const Ciara& c) {
        if (st.code != u"L"_s) return false;
        if (!(std::fabs(c.x1 - c.x2) <= 0.001 && std::fabs(c.y1 - c.y2) >= 0.001)) return false;
        const auto sa = vod_strana(c.x1, c.y1), sb = vod_strana(c.x2, c.y2);
        if (sa.first && sa.second && sb.first && sb.second) return true;
        auto dnu = [&](double y) { return p.Y0 + 0.05 < y && y < p.Y1 - 0.05; };
        if (!(dnu(c.y1) && dnu(c.y2))) return false;
        return sa.first != sa.second && sb.first != sb.second && sa.first != sb.first;
    };
    // Places of hrany_y by key, so that many vertical lines stay linear.
    std::map<double, std::size_t> poradie_y;
    for (auto it = st.hrany_y.begin(); it != st.hrany_y.end(); ++it)
        poradie_y.emplace(it->first, static_cast<std::size_t>(it - st.hrany_y.begin()));
    for (std::size_t k = 0; k < p.plne.size(); ++k) {
        const Ciara& c = p.plne[k];
        const bool vod = st.code == u"B"_s ? std::fabs(c.y1 - c.y2) < 1e-06
                                            : std::fabs(c.y1 - c.y2) < std::max(0.001, 0.0005 * std::fabs(c.x1 - c.x2));
        if (vod || sev_ramena(c)) continue;
        for (const auto& [xd, yd, koniec] : {std::tuple{c.x1, c.y1, 2 * k}, std::tuple{c.x2, c.y2, 2 * k + 1}}) {
            if (vnutorny(koniec)) continue;
            if (_in_break_gap(xd, p.zlomy_k)) continue;
            const std::optional<double> xr = rx(st, p, pos, p.x(xd));
            if (!xr) continue;
            st.hrany.push_back(*xr);
            st.hrany_xy.emplace_back(*xr, p.y(yd));
            if (std::fabs(c.x1 - c.x2) < 0.001) {
                const double ya = std::min(p.y(c.y1), p.y(c.y2)), yb = std::max(p.y(c.y1), p.y(c.y2));
                const double k_ = base::py::round(*xr, 1);
                const auto it = poradie_y.find(k_);
                if (it == poradie_y.end()) {
                    poradie_y.emplace(k_, st.hrany_y.size());
                    st.hrany_y.insert_or_assign(k_, drawing::rezy::Rozsah{ya, yb});
                } else {
                    drawing::rezy::Rozsah& lohi = (st.hrany_y.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
                    lohi = {std::min(lohi.first, ya), std::max(lohi.second, yb)};
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Channel flange widths from the web view

void sirky_kanala(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const Pohlad11& p = *e.p;
    if (!(st.code == u"U"_s && e.plocha == V)) return;
    static const QRegularExpression UNP(QStringLiteral("^\\s*UNP"), QRegularExpression::CaseInsensitiveOption |
                                                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!UNP.match(st.r->profil).hasMatch()) return;
    const double dl_k = (p.X1 - p.X0) - _total_gap_width(p.zlomy_k);
    base::OrderedMap<double, double> pokrytie;
    for (const Ciara& c : p.plne)
        if (std::fabs(c.y1 - c.y2) < 0.001 && std::fabs(c.x1 - c.x2) > 1e-06)
            pokrytie[base::py::round(c.y1, 3)] += std::fabs(c.x2 - c.x1);
    std::vector<double> cele;
    for (const auto& [y, d] : pokrytie)
        if (d >= 0.98 * dl_k) cele.push_back(y);
    const bool hore = st.ref_v == HORE;
    for (int prechod = 0; prechod < 2; ++prechod) {
        const QString f_u = (prechod == 0) != hore ? U_ : O;
        std::vector<double> hrubky;
        for (double y : cele) hrubky.push_back(prechod == 0 ? (y - p.Y0) * p.s : (p.Y1 - y) * p.s);
        const std::vector<double> t_ = _taper_line_distances(hrubky, st.tf_t);
        if (t_.size() == 2) st.sirky_unp[f_u].push_back(base::py::round(st.tw_t + (t_[1] - t_[0]) / 0.08, 1));
    }
}

// ---------------------------------------------------------------------------
// Notches from the web edge

void zarezy_stojiny(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    if (!(je(st.code, {"I", "U"}) && e.plocha == V)) return;
    const QString ref = st.ref_v;
    auto fy = [&](double y) { return fy_v(p, ref, y); };
    auto x_r = [&](double x) { return rx(st, p, pos, p.x(x)); };
    std::vector<drawing::rezy::HranaPohladu> sg;
    base::OrderedMap<double, std::vector<std::pair<double, double>>> zvis;
    for (const Ciara& c : p.plne) {
        const auto xa = x_r(c.x1), xb = x_r(c.x2);
        if (!xa || !xb) continue;
        if (std::fabs(c.x1 - c.x2) < 0.001)
            zvis[base::py::round(*xa, 1)].emplace_back(std::min(fy(c.y1), fy(c.y2)), std::max(fy(c.y1), fy(c.y2)));
        else
            sg.push_back({*xa, fy(c.y1), *xb, fy(c.y2)});
    }
    auto vod = [](const Ciara& c) { return std::fabs(c.y1 - c.y2) < 0.001; };
    for (std::size_t k = 0; k + 1 < p.zlomy_k.size(); k += 2) {
        const double zl_a = p.zlomy_k[k], zl_b = p.zlomy_k[k + 1];
        for (const Ciara& c : p.plne) {
            if (!vod(c) || !_touches_gap_start(c.x1, c.x2, zl_a)) continue;
            for (const Ciara& c2 : p.plne) {
                if (!(std::fabs(c2.y1 - c.y1) < 0.001 && std::fabs(c2.y2 - c2.y1) < 0.001 && _join_piece_at_break_end(c2, zl_b)))
                    continue;
                const auto xa = x_r(std::min(c.x1, c.x2)), xb = x_r(std::max(c2.x1, c2.x2));
                if (xa && xb) sg.push_back({*xa, fy(c.y1), *xb, fy(c.y1)});
            }
        }
    }
    auto zluc = [](std::vector<std::pair<double, double>> kusy) {
        std::sort(kusy.begin(), kusy.end());
        std::vector<std::pair<double, double>> spoj{kusy.front()};
        for (std::size_t k = 1; k < kusy.size(); ++k) {
            if (kusy[k].first <= spoj.back().second + 0.05) spoj.back().second = std::max(spoj.back().second, kusy[k].second);
            else spoj.push_back(kusy[k]);
        }
        return spoj;
    };
    for (const auto& [x_, kusy] : zvis)
        for (const auto& [lo, hi] : zluc(kusy)) sg.push_back({x_, lo, x_, hi});
    for (std::size_t k = 0; k + 1 < p.zlomy_k.size(); k += 2) {
        const double zl = p.zlomy_k[k], zp = p.zlomy_k[k + 1];
        for (const Ciara& c1 : p.plne) {
            if (!vod(c1) || !_bridge_edge_at_break_start(c1, zl) || !_bridge_edge_resumes(c1, zp, p.plne)) continue;
            const auto xa = x_r(zl), xb = x_r(zp);
            if (xa && xb) sg.push_back({*xa, fy(c1.y1), *xb, fy(c1.y1)});
        }
    }
    base::OrderedMap<double, std::vector<std::pair<double, double>>> vod_w;
    std::vector<drawing::rezy::HranaPohladu> zvysok;
    for (const auto& q : sg) {
        if (std::fabs(q[1] - q[3]) <= 0.05 && std::fabs(q[0] - q[2]) > 1e-06)
            vod_w[base::py::round((q[1] + q[3]) / 2, 2)].emplace_back(std::min(q[0], q[2]), std::max(q[0], q[2]));
        else
            zvysok.push_back(q);
    }
    sg = std::move(zvysok);
    for (const auto& [y_, kusy] : vod_w)
        for (const auto& [lo, hi] : zluc(kusy)) sg.push_back({lo, y_, hi, y_});
    // A notch at a part end has a single side: its floor runs out to the end.
    const drawing::rezy::ZarezyOkraja zo = drawing::rezy::zarezy_okraja(sg, st.h, st.r->dlzka, 0.6, {}, true);
    std::vector<Zarez> zar;
    for (const Zarez& z : zo.zarezy)
        if (z.hlbka > st.tf_t + 0.6) zar.push_back(z);
    if (zar.empty()) return;
    st.zarezy_st.insert(st.zarezy_st.end(), zar.begin(), zar.end());
    std::set<double> hr;
    for (const Zarez& z : zar) {
        hr.insert(base::py::round(z.x1, 1));
        hr.insert(base::py::round(z.x2, 1));
    }
    std::erase_if(st.hrany, [&](double x) { return hr.count(base::py::round(x, 1)) > 0; });
    st.r->info.push_back(u"zárezy z okraja stojiny: "_s + zarezy_txt(zar, 4));
}

// ---------------------------------------------------------------------------
// Flange interruptions in the web view

void prerusenia_stojiny(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const Pohlad11& p = *e.p;
    if (!(je(st.code, {"I", "U"}) && e.plocha == V)) return;
    const bool hore = st.ref_v == HORE;
    for (int prechod = 0; prechod < 2; ++prechod) {
        const double y_k = prechod == 0 ? p.Y0 : p.Y1;
        const QString f_k = (prechod == 0) != hore ? U_ : O;
        const std::vector<std::pair<double, double>> kusy = _edge_line_pieces(p.plne, y_k);
        std::vector<std::pair<double, double>> spoj;
        for (const auto& [a, b] : kusy) {
            if (!spoj.empty() && a <= spoj.back().second + 0.001) spoj.back().second = std::max(spoj.back().second, b);
            else spoj.emplace_back(a, b);
        }
        auto cez_pas = [&](double xk) { return _cez_pas(p, xk, y_k, st.tf_t); };
        for (std::size_t k = 0; k + 1 < spoj.size(); ++k) {
            const double b1 = spoj[k].second, a2 = spoj[k + 1].first;
            if (a2 - b1 < 0.1 || _gap_is_view_break(b1, a2, p.zlomy_k) || !cez_pas(b1) || !cez_pas(a2)) continue;
            const auto xa = rx(st, p, e.posuny, p.x(b1)), xb = rx(st, p, e.posuny, p.x(a2));
            if (xa && xb) {
                auto& l = st.prerusenia_pl[f_k];
                l.push_back(*xa);
                l.push_back(*xb);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Outline of a plate or angle leg

void obrys_plochy(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    st.obrys.reset();
    if (!(je(st.code, {"B", "L"}) && p.zlomy_k.empty())) return;
    st.ukosy.clear();
    std::vector<drawing::prevod::UkosSprava> ukosy;
    st.ohyb_ = !st.r->ka.empty();
    const int des = desatinne_obrysu(st, tv);
    const QString ref = st.ref_v;
    const bool obrat = ref == HORE;
    const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
    if (tv.obrys_kresba && !tv.obrys_kresba->empty()) {
        Obrys body;
        for (const std::vector<double>& b : *tv.obrys_kresba) {
            if (b.size() < 2) continue;
            Bod q = drawing::diery::bod(b[0], b[1], b.size() > 2 ? b[2] : 0.0);
            if (b.size() > 3) q.uk = b[3];
            body.push_back(q);
        }
        const drawing::rezy::Prevod fy = [&](double y) -> std::optional<double> { return fy_v(p, ref, y); };
        st.obrys = drawing::rezy::prevod_obrys(body, fx, fy, p.s, obrat, des);
        // The drawn inner outlines are the face's inner contours (once).
        if (st.obrys && !st.obrys->empty() && tv.vnutorne_kresba)
            for (const std::vector<std::vector<double>>& o : *tv.vnutorne_kresba) {
                Obrys vb;
                for (const std::vector<double>& b : o)
                    if (b.size() >= 2) vb.push_back(drawing::diery::bod(b[0], b[1], b.size() > 2 ? b[2] : 0.0));
                if (vb.empty()) continue;
                std::optional<Obrys> ik = drawing::rezy::prevod_obrys(vb, fx, fy, p.s, obrat, des);
                if (!ik) continue;
                std::vector<Obrys>& l = st.r->ik[e.plocha];
                if (std::find(l.begin(), l.end(), *ik) == l.end()) l.push_back(std::move(*ik));
            }
        return;
    }
    drawing::diery::Ciary skryte;
    if (!st.ohyb_)
        for (const Ciara& c : tv.segs)
            if (!tekla::zahlbenia::_plna(c.lt) && !_os(c.lt)) skryte.push_back({c.x1, c.y1, c.x2, c.y2});
    std::vector<Obrys> okna_pl;
    const int casti = bloky_dielov(tv);
    const drawing::rezy::Prevod fy = [&](double y) -> std::optional<double> {
        return obrat ? p.vyska_r() - p.yr_kontura(y) : p.yr_kontura(y);
    };
    drawing::prevod::VolbyKontury volby;
    volby.des = des;
    volby.ukosy = &ukosy;
    volby.skryte = std::move(skryte);
    volby.okna = casti == 1 || (casti == 0 && tv.len_hrany_dielu) ? &okna_pl : nullptr;
    volby.fx_presne = [&](double x) { return rx(st, p, pos, p.x(x), false); };
    const drawing::diery::SledovacObrysu sledovac = [](const drawing::diery::Ciary& segs, double x0, double x1, double y0,
                                                  double y1, const std::vector<drawing::diery::Oblk>& obl,
                                                  std::optional<double> mm) {
        return drawing::rezy::obrys_plochy(segs, x0, x1, y0, y1, 0.05, obl, mm);
    };
    st.obrys = drawing::prevod::kontura(ciary(p.plne), oblky(st.arcs_v), {p.X0, p.X1, p.Y0, p.Y1}, st.code, st.tf_t, fx,
                                        fy, p.s, obrat, sledovac, volby);
    for (const drawing::prevod::UkosSprava& u : ukosy) st.ukosy.emplace_back(u.druh, u.text);
    // The windows the tracer found inside the face are its inner contours
    // (once, should another view of the face show them again).
    if (st.obrys && !st.obrys->empty() && !okna_pl.empty()) {
        std::vector<Obrys>& ik = st.r->ik[e.plocha];
        for (Obrys& o : okna_pl)
            if (std::find(ik.begin(), ik.end(), o) == ik.end()) ik.push_back(std::move(o));
    }
}

// ---------------------------------------------------------------------------
// Bevels of a plate outline and the other flange's end

void ukosy_a_druha_pasnica(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    if (st.obrys && !st.obrys->empty()) {
        if (st.ohyb_ && !st.ukosy.empty()) {
            for (Bod& b : *st.obrys) b.uk.reset();
            st.r->varovania.push_back(pohlad_txt(tv.vid) +
                                     u"hrana úkosu cez hrúbku ohýbaného plechu — v NC1 nie je, skosenie podľa výkresu"_s);
        } else {
            for (const auto& [druh, text] : st.ukosy)
                (druh == u"varovanie"_s ? st.r->varovania : st.r->info).push_back(pohlad_txt(tv.vid) + text);
        }
    }
    if (!(e.plocha == P && je(st.code, {"I", "U"}) && st.konce_r && !st.konce_r->empty())) return;
    const QString ref = st.ref_v;
    const double rr = st.r->r;
    std::vector<double> y_dot;
    if (rr != 0.0) {
        std::vector<double> kand = st.code == u"I"_s
                                       ? std::vector<double>{(st.b - st.tw_t) / 2 - rr, (st.b + st.tw_t) / 2 + rr}
                                       : std::vector<double>{st.tw_t + rr, st.b - st.tw_t - rr};
        const auto fy_ = [&](double y) { return fy_v(p, ref, y); };
        for (double yk : kand)
            if (_hidden_line_length_at(tv.segs, yk, fy_, p.s) >= 0.5 * st.r->dlzka) y_dot.push_back(yk);
    }
    for (const Koniec& k : *st.konce_r) {
        if (!(k.typ && *k.typ == u"lomeny"_s && k.body && !k.body->empty())) continue;
        const Koniec k2 = drawing::rezy::pasnica_pri_stojine(k, st.code, st.b, st.tw_t);
        if (!(k2.typ && *k2.typ == u"lomeny"_s)) continue;
        Obrys bd = *k.body;
        double x_od = bd[0].x, x_do = bd[0].x;
        for (const Bod& b : bd) x_od = std::min(x_od, b.x), x_do = std::max(x_do, b.x);
        x_od -= 0.6;
        x_do += 0.6;
        const double sm = x_od > st.r->dlzka / 2 ? -1.0 : 1.0;
        bd.insert(bd.begin(), drawing::diery::bod(bd.front().x + 5 * sm, bd.front().y, 0.0));
        bd.push_back(drawing::diery::bod(bd.back().x + 5 * sm, bd.back().y, 0.0));
        std::vector<double> zle;
        for (const Ciara& c : tv.segs) {
            if (tekla::zahlbenia::_plna(c.lt) || _os(c.lt)) continue;
            for (const auto& [xd, yd] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
                const auto xr = rx(st, p, pos, p.x(xd));
                if (!xr || *xr < x_od || *xr > x_do) continue;
                const double yr = fy_v(p, ref, yd);
                if (_on_web_root_line(yr, y_dot)) continue;
                if (_distance_to_end_outline(*xr, yr, bd) > 0.6) zle.push_back(*xr);
            }
        }
        if (zle.empty()) continue;
        std::vector<double> zaokr;
        for (double x : zle) zaokr.push_back(base::py::round_half_even(x));
        zaokr = rozne_vzostupne(zaokr);
        QStringList casti;
        for (std::size_t j = 0; j < zaokr.size() && j < 4; ++j) casti << base::py::qfmt_f(zaokr[j], 0);
        st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"druhá pásnica má na konci iný tvar (skryté hrany x≈"_s +
                                casti.join(u", "_s) + u") — ručne"_s);
    }
}

// ---------------------------------------------------------------------------
// Tube saddles, hollow-section mitres and the cut record

void zaznam_rezu(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    std::vector<std::pair<double, drawing::rezy::Rozsah>> hrany_y_pohl(st.hrany_y.begin(), st.hrany_y.end());
    st.hrany_y.clear();
    std::array<std::optional<drawing::rezy::SedloZ>, 2> sedla{};
    std::array<std::optional<drawing::rezy::Pokos>, 2> pokos{};
    auto xe_r = [&](int k) -> std::optional<double> { return k == 0 ? std::optional(0.0) : rx(st, p, pos, p.x(p.X1)); };
    if (je(st.code, {"RO", "RU"})) {
        for (int k = 0; k < 2; ++k) {
            const std::optional<tekla::jakel_vyrezy::SedloRury> sd = tekla::jakel_vyrezy::_sedlo_rury(p, k);
            const auto xe = xe_r(k);
            if (sd && xe)
                sedla[k] = drawing::rezy::SedloZ{base::py::round(*xe + (sd->x - (k == 0 ? p.X0 : p.X1)) * p.s, 2),
                                        base::py::round(sd->velkost * p.s, 2), sd->tvar};
        }
    }
    // Every front view of a rectangular hollow section shows the mitre
    // through its depth: the section's classification never gives "v" there.
    if (st.code == u"M"_s && (e.plocha == V || e.plocha == F)) {
        const double r_o = st.r->r != 0.0 ? st.r->r : 2.0 * st.tw_t;
        for (int k = 0; k < 2; ++k) {
            const std::optional<tekla::jakel_vyrezy::PokosJakla> pj =
                tekla::jakel_vyrezy::_pokos_jakla(p, tv, k, st.b, r_o);
            const auto xe = xe_r(k);
            if (pj && xe) pokos[k] = drawing::rezy::Pokos{base::py::round(*xe, 2), base::py::round(pj->w * p.s, 2), pj->predna_kratsia};
        }
    }
    const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
    drawing::rezy::Zaznam z;
    z.vid = tv.vid;
    z.plocha = e.plocha;
    z.ref = st.ref_v;
    z.H = p.vyska;
    z.hrany_y = std::move(hrany_y_pohl);
    if (st.konce_r) z.konce = *st.konce_r;
    z.hrany = st.hrany;
    z.hrany_xy = st.hrany_xy;
    z.sedlo = sedla[0].has_value() || sedla[1].has_value();
    z.sedla = sedla;
    z.obluky = static_cast<int>(st.arcs_v.size());
    z.obluky_x = rozsahy_oblukov(st.arcs_v, fx);
    z.pokos_hlbka = pokos;
    z.obrys = st.obrys;
    const drawing::rezy::Prevod fy = [&](double y) -> std::optional<double> { return p.yr(y); };
    const bool stojina = je(st.code, {"I", "U"}) && e.plocha == V;
    if (stojina) z.pasnice = drawing::prevod::rozsah_pasnic(ciary(p.plne), fx, fy, st.h, st.tf_t);
    st.zaznamy.push_back(std::move(z));
    drawing::rezy::Zaznam& zz = st.zaznamy.back();
    if (stojina) {
        zz.pasnice_useky = drawing::prevod::useky_pasnic(ciary(p.plne), fx, fy, st.h, st.tf_t, p.zlomy_k);
    } else if (je(st.code, {"I", "U"}) && e.plocha == P) {
        for (const Ciara& c : tv.segs) {
            if (_os(c.lt) || !(std::fabs(c.x1 - c.x2) <= 0.001) || !(std::fabs(c.y1 - c.y2) >= 1e-06)) continue;
            if (const auto xr = rx(st, p, pos, p.x(c.x1)))
                zz.zvisle.push_back(drawing::rezy::Zvisla{*xr, std::min(p.yr(c.y1), p.yr(c.y2)), std::max(p.yr(c.y1), p.yr(c.y2))});
        }
    }
}

// ---------------------------------------------------------------------------
// The flange view of an I or U section

namespace {

using Seg = drawing::rezy::HranaPohladu;  // x1, y1, x2, y2 in real mm

// The corners of notch z inside the face (width W): the ends of its
// floor, where its flanks meet it.
std::array<std::pair<double, double>, 2> vnutorne_rohy(const ZarezOkraja& z, double W) {
    switch (z.druh) {
        case 0: return {{{z.x1, z.hlbka}, {z.x2, z.hlbka}}};
        case 1: return {{{z.x1, W - z.hlbka}, {z.x2, W - z.hlbka}}};
        case 2: return {{{z.x1, z.y1}, {z.x1, z.y2}}};
        default: return {{{z.x2, z.y1}, {z.x2, z.y2}}};
    }
}

// Whether end `koniec` of the view, drawn stepped, is notch z at that end:
// every point of the step on the part end or on the notch's flank, or an
// end of an arc that rounds the corner at the flank (within its radius
// of the flank, the arc from it or to it from a point on the flank).
bool je_stupen_zarezu(const Koniec& k, const ZarezOkraja& z, int koniec, double L) {
    if (!(k.typ && *k.typ == u"lomeny"_s && k.body && !k.body->empty())) return false;
    const double xe = koniec == 0 ? 0.0 : L, xz = koniec == 0 ? z.x2 : z.x1;
    if (!(koniec == 0 ? z.x1 <= 0.6 : z.x2 >= L - 0.6) || !(std::fabs(xz - xe) > 0.6)) return false;
    const std::vector<Bod>& b = *k.body;
    const auto na_hrane = [&](const Bod& q) { return std::min(std::fabs(q.x - xe), std::fabs(q.x - xz)) <= 0.6; };
    const auto polomer_bodu = [](const Bod& q) { return q.r ? std::abs(*q.r) : 0.0; };
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (na_hrane(b[j])) continue;
        const Bod* pred = j > 0 ? &b[j - 1] : nullptr;
        const Bod* po = j + 1 < b.size() ? &b[j + 1] : nullptr;
        const double r_pred = pred ? polomer_bodu(*pred) : 0.0, r_tu = polomer_bodu(b[j]);
        const bool z_obluka =
            pred && r_pred > 1e-9 && std::fabs(pred->x - xz) <= 0.6 && std::fabs(b[j].x - xz) <= r_pred + 0.6;
        const bool do_obluka =
            po && r_tu > 1e-9 && std::fabs(po->x - xz) <= 0.6 && std::fabs(b[j].x - xz) <= r_tu + 0.6;
        if (!z_obluka && !do_obluka) return false;
    }
    return true;
}

}  // namespace

void pohlad_na_pasnicu(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    const Posuny& pos = e.posuny;
    if (!(e.plocha == P && je(st.code, {"I", "U", "T"}))) return;
    const QString ref = st.ref_v;
    // A tee's web centred as an I's, under its one flange.
    const bool je_i = st.code == u"I"_s || st.code == u"T"_s;
    const double b = st.b, tw = st.tw_t, L = st.r->dlzka;
    const double rr = st.r->r;
    auto fy = [&](double y) { return fy_v(p, ref, y); };
    bool bez_koty = false;
    std::vector<Zarez> zar_vid;
    auto seg_r = [&](const Ciara& c) -> std::optional<Seg> {
        for (double zk : p.zlomy_k)
            if (std::fabs(c.x1 - zk) < 0.6 || std::fabs(c.x2 - zk) < 0.6) return std::nullopt;
        const auto xa = rx(st, p, pos, p.x(c.x1)), xb = rx(st, p, pos, p.x(c.x2));
        if (!xa || !xb) {
            if (std::fabs(c.y1 - c.y2) * p.s > 0.5) bez_koty = true;
            return std::nullopt;
        }
        return Seg{*xa, fy(c.y1), *xb, fy(c.y2)};
    };
    st.kr_pl.clear();
    for (const Bolt& bb : tv.bolty)
        for (const Kruh& k : bb.kruhy)
            if (const auto xr = rx(st, p, pos, p.x(k.cx))) st.kr_pl.push_back({*xr, fy(k.cy), k.r * p.s});
    drawing::rezy::Zaznam& zaz = st.zaznamy.back();
    const QString f_vid = st.zhora ? O : U_;
    st.pasnica_pohladu.insert_or_assign(tv.vid, f_vid);
    // The near flange's lines solid, the far one's hidden (a tee has none:
    // its hidden lines are its stem's, under the flange).
    const int prechodov = st.code == u"T"_s ? 1 : 2;
    for (int prechod = 0; prechod < prechodov; ++prechod) {
        const bool plne_ = prechod == 0;
        const QString f_z = plne_ ? (st.zhora ? O : U_) : (st.zhora ? U_ : O);
        std::vector<Seg> sg;
        for (const Ciara& c : tv.segs) {
            if (tekla::zahlbenia::_plna(c.lt) != plne_ || _os(c.lt)) continue;
            if (const auto q = seg_r(c)) sg.push_back(*q);
        }
        sg = _spoj_zvisle(sg);
        // The view's arcs inside the flange (solid, so only in the pass of
        // the near flange), each as its chord, for the cut-outs they close:
        // the chord's ends in real mm, the arc's radius and whether it runs
        // counter-clockwise from the first end to the second in real mm (a
        // view measured from its top edge turns it).
        struct Tetiva {
            Seg s;
            double r;
            bool ccw;
            std::size_t oblk;
            Obluk obluk;
        };
        std::vector<Tetiva> tetivy;
        if (plne_)
            for (std::size_t k = 0; k < st.arcs_v.size(); ++k) {
                const Obluk& o = st.arcs_v[k];
                const double a0 = base::py::radians(o.a0), a1 = base::py::radians(o.a1);
                const Ciara c{o.cx + o.r * std::cos(a0), o.cy + o.r * std::sin(a0), o.cx + o.r * std::cos(a1),
                              o.cy + o.r * std::sin(a1), QString()};
                const auto q = seg_r(c);
                if (!q || std::hypot((*q)[2] - (*q)[0], (*q)[3] - (*q)[1]) < 1e-6) continue;
                tetivy.push_back({*q, o.r * p.s, ref != HORE, k, o});
            }
        const std::size_t bez_tetiv = sg.size();
        for (const Tetiva& t : tetivy) sg.push_back(t.s);
        // Interruptions of the flange.
        {
            auto& xs = st.prerusenia_pl[f_z];
            for (const double xm : prerusenia_pasnice(sg, b, L)) xs.push_back(xm);
        }
        std::pair<double, double> pas_st = je_i ? std::pair{(b - tw) / 2, (b + tw) / 2} : std::pair{0.0, tw};
        if (!plne_ && rr != 0.0) {
            auto ciara_dotyku = [&](double y_) { return _ciara_dotyku(sg, y_, L); };
            if (st.code == u"U"_s) {
                if (ciara_dotyku(tw + rr)) pas_st = {0.0, tw + rr};
            } else if (ciara_dotyku(pas_st.first - rr) && ciara_dotyku(pas_st.second + rr)) {
                pas_st = {pas_st.first - rr, pas_st.second + rr};
            }
        }
        const std::pair<double, double> pas_zao = je_i ? std::pair{(b - tw) / 2 - rr, (b + tw) / 2 + rr} : std::pair{0.0, tw + rr};

        // Cut-outs inside the flange.
        std::vector<drawing::rezy::KruhDiery> kruhy;
        for (const auto& k : st.kr_pl) kruhy.push_back({k[0], k[1], k[2]});
        drawing::rezy::VyrezyPlochy vp =
            drawing::rezy::vyrezy_plochy(sg, b, L, 0.6, plne_ ? std::nullopt : std::optional(pas_zao), kruhy);
        if (!vp.ine.empty())
            st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"uzavretý tvar vnútri pásnice "_s + f_z + u" x "_s +
                                    base::py::qfmt_f(vp.ine[0].first, 0) + u"–"_s + base::py::qfmt_f(vp.ine[0].second, 0) +
                                    u" — nie je jednoduchý výrez, ručne"_s);
        std::set<std::size_t> obluky_vyrezov;
        for (Obrys obr : vp.vyrezy) {
            if (obr.empty()) continue;
            // An edge that is an arc's chord: the arc's radius on its first
            // corner, positive where the ring runs the arc counter-clockwise.
            bool s_tetivou = false;
            for (std::size_t k = 0; k < obr.size(); ++k) {
                const Bod &a = obr[k], &c = obr[(k + 1) % obr.size()];
                for (const Tetiva& t : tetivy) {
                    const bool tam =
                        std::hypot(a.x - t.s[0], a.y - t.s[1]) < 0.1 && std::hypot(c.x - t.s[2], c.y - t.s[3]) < 0.1;
                    const bool spat =
                        std::hypot(a.x - t.s[2], a.y - t.s[3]) < 0.1 && std::hypot(c.x - t.s[0], c.y - t.s[1]) < 0.1;
                    if (!tam && !spat) continue;
                    obr[k].r = base::py::round(tam == t.ccw ? t.r : -t.r, 2);
                    obluky_vyrezov.insert(t.oblk);
                    s_tetivou = true;
                }
            }
            (void)s_tetivou;
            double x0 = obr[0].x, x1 = obr[0].x, y0 = obr[0].y, y1 = obr[0].y;
            for (const Bod& q : obr) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            if (_cutout_already_recorded(st.ik_pl.get(f_z), x0, x1, y0, y1)) continue;
            st.ik_pl[f_z].push_back(obr);
            st.r->info.push_back(u"výrez v pásnici "_s + f_z + u" x "_s + g(x0) + u"–"_s + g(x1) + u", y "_s + g(y0) +
                                u"–"_s + g(y1) + u" — IK "_s + f_z);
        }
        // The arcs of the cut-outs are theirs: no arc of the outline left
        // for the cut evaluation.
        if (!obluky_vyrezov.empty()) {
            std::vector<Obluk> ost;
            for (std::size_t k = 0; k < st.arcs_v.size(); ++k)
                if (!obluky_vyrezov.count(k)) ost.push_back(st.arcs_v[k]);
            st.arcs_v = std::move(ost);
            const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
            zaz.obluky = static_cast<int>(st.arcs_v.size());
            zaz.obluky_x = rozsahy_oblukov(st.arcs_v, fx);
        }
        {
            // The chords of arcs no cut-out took are no edges of the flange.
            std::vector<Seg> bez;
            for (std::size_t k = 0; k < sg.size(); ++k)
                if (k < bez_tetiv || vp.pouzite.count(static_cast<int>(k))) bez.push_back(sg[k]);
            if (bez.size() != sg.size()) {
                std::set<int> pouzite;
                for (const int k : vp.pouzite) {
                    int nove = 0;
                    for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j)
                        if (j < bez_tetiv || vp.pouzite.count(static_cast<int>(j))) ++nove;
                    pouzite.insert(nove);
                }
                sg = std::move(bez);
                vp.pouzite = std::move(pouzite);
            }
        }
        if (!vp.vyrezy.empty()) {
            std::vector<Seg> ost;
            for (std::size_t k = 0; k < sg.size(); ++k)
                if (!vp.pouzite.count(static_cast<int>(k))) ost.push_back(sg[k]);
            sg = std::move(ost);
            if (plne_) {
                std::set<double> hr;
                for (const Obrys& o : vp.vyrezy)
                    for (const Bod& q : o) hr.insert(base::py::round(q.x, 1));
                std::erase_if(zaz.hrany, [&](double x) { return hr.count(base::py::round(x, 1)) > 0; });
            }
        }

        // A notch's inner corner rounded: a quarter arc from the end of its
        // flank to the end of its floor, tangent to both. The two edges run
        // on to their corner for the notch's detection; the corner keeps
        // the radius for the outline once a notch has it.
        struct ZaoblenyRoh {
            double x, y, r;
            Obluk obluk;
        };
        std::vector<ZaoblenyRoh> zaoblene;
        // The edges' ends by a 0.2 grid, to find those at an arc's ends.
        std::map<std::pair<long long, long long>, std::vector<std::pair<std::size_t, int>>> konce_hran;
        const auto bunka = [](double x, double y) {
            return std::pair{static_cast<long long>(std::floor(x / 0.2)), static_cast<long long>(std::floor(y / 0.2))};
        };
        if (!tetivy.empty())
            for (std::size_t k = 0; k < sg.size(); ++k)
                for (int j = 0; j < 2; ++j)
                    if (std::isfinite(sg[k][2 * j]) && std::isfinite(sg[k][2 * j + 1]) &&
                        std::fabs(sg[k][2 * j]) < 1e12 && std::fabs(sg[k][2 * j + 1]) < 1e12)
                        konce_hran[bunka(sg[k][2 * j], sg[k][2 * j + 1])].emplace_back(k, j);
        for (const Tetiva& t : tetivy) {
            if (obluky_vyrezov.count(t.oblk) || !(t.r > 0.0) || !std::isfinite(t.r)) continue;
            const std::array<std::array<double, 2>, 2> konce_t{{{t.s[0], t.s[1]}, {t.s[2], t.s[3]}}};
            if (!std::all_of(t.s.begin(), t.s.end(), [](double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }))
                continue;
            // The first edge, vertical or horizontal, with an end within 0.1
            // of the point: its index and which end.
            const auto hrana_pri = [&](double x, double y, bool zvisla_) -> std::optional<std::pair<std::size_t, int>> {
                const auto [bx, by] = bunka(x, y);
                std::optional<std::pair<std::size_t, int>> best;
                for (long long i = bx - 1; i <= bx + 1; ++i)
                    for (long long j = by - 1; j <= by + 1; ++j) {
                        const auto it = konce_hran.find({i, j});
                        if (it == konce_hran.end()) continue;
                        for (const auto& [k, e] : it->second) {
                            const Seg& q = sg[k];
                            const bool je_zvisla = std::fabs(q[0] - q[2]) <= 0.05 && std::fabs(q[1] - q[3]) > 0.5;
                            const bool je_vodorovna = std::fabs(q[1] - q[3]) <= 0.05 && std::fabs(q[0] - q[2]) > 0.5;
                            if (!(zvisla_ ? je_zvisla : je_vodorovna)) continue;
                            if (std::hypot(q[2 * e] - x, q[2 * e + 1] - y) > 0.1) continue;
                            if (!best || k < best->first) best = std::pair{k, e};
                        }
                    }
                return best;
            };
            std::optional<std::size_t> zvisla, vodorovna;
            int kz = -1, kv = -1;
            for (int a = 0; a < 2 && !(zvisla && vodorovna); ++a) {
                const auto z_ = hrana_pri(konce_t[a][0], konce_t[a][1], true);
                const auto v_ = hrana_pri(konce_t[1 - a][0], konce_t[1 - a][1], false);
                zvisla.reset(), vodorovna.reset();
                if (z_ && v_) zvisla = z_->first, kz = z_->second, vodorovna = v_->first, kv = v_->second;
            }
            if (!zvisla || !vodorovna) continue;
            Seg& qz = sg[*zvisla];
            Seg& qv = sg[*vodorovna];
            const double xr = qz[2 * kz], yr = qv[2 * kv + 1];
            const double yz = qz[2 * kz + 1], xv = qv[2 * kv];
            // Both edges leave the corner away from the arc, each the
            // radius from the corner, the arc's centre across from it.
            const double dz = yz - yr, dv = xv - xr;
            if (std::fabs(std::fabs(dz) - t.r) > 0.15 || std::fabs(std::fabs(dv) - t.r) > 0.15) continue;
            if ((qz[2 * (1 - kz) + 1] - yz) * dz <= 0.0 || (qv[2 * (1 - kv)] - xv) * dv <= 0.0) continue;
            const Ciara stred{t.obluk.cx, t.obluk.cy, t.obluk.cx, t.obluk.cy, QString()};
            const auto qs = seg_r(stred);
            if (!qs || std::hypot((*qs)[0] - (xr + dv), (*qs)[1] - (yr + dz)) > 0.6) continue;
            qz[2 * kz + 1] = yr;
            qv[2 * kv] = xr;
            zaoblene.push_back({xr, yr, base::py::round(t.r, 2), t.obluk});
        }

        // Notches in the edges and ends of the flange: detection.
        std::vector<double> koniec_x;
        if (!plne_)
            if (const auto* l = st.prerusenia_pl.get(f_vid)) koniec_x = *l;
        drawing::rezy::ZarezyOkraja zo = drawing::rezy::zarezy_okraja(sg, b, L, 0.6, pas_st, true, koniec_x);
        std::vector<Zarez> zar = std::move(zo.zarezy);
        std::vector<double> nevysv = std::move(zo.nevysvetlene);
        if (je_i && zar.size() >= 2) {
            const std::vector<std::size_t> par = pary_hlbokych_zarezov(zar, st.h, L, (b - tw) / 2 - 1.0);
            if (!par.empty()) {
                std::set<double> hr;
                std::vector<Zarez> ost;
                for (std::size_t k = 0; k < zar.size(); ++k) {
                    if (std::find(par.begin(), par.end(), k) != par.end()) {
                        hr.insert(base::py::round(zar[k].x1, 1));
                        hr.insert(base::py::round(zar[k].x2, 1));
                    } else {
                        ost.push_back(zar[k]);
                    }
                }
                zar = std::move(ost);
                std::erase_if(zaz.hrany, [&](double x) { return hr.count(base::py::round(x, 1)) > 0; });
            }
        }
        if (!plne_) {
            std::vector<double> vid_x;
            if (const auto* l = st.prerusenia_pl.get(f_vid)) vid_x = *l;
            std::erase_if(zar, [&](const Zarez& z) {
                return (z.x1 <= 0.6 || z.x2 >= L - 0.6) && _notch_ends_at_visible_cut(vid_x, z);
            });
        } else {
            for (const Zarez& z : zar)
                if (z.druh == 0 || z.druh == 1) zar_vid.push_back(z);
        }
        std::vector<Zarez> cela;
        for (const Zarez& c : drawing::rezy::zarezy_cela(sg, b, L))
            if (!(pas_st.first - 0.6 <= c.y1 && c.y2 <= pas_st.second + 0.6)) cela.push_back(c);
        if (!cela.empty()) {
            zar.insert(zar.end(), cela.begin(), cela.end());
            std::erase_if(nevysv, [&](double x) { return _edge_at_end_notch(cela, x); });
        }
        if (!plne_ && !nevysv.empty() && !zar_vid.empty()) {
            std::erase_if(nevysv, [&](double x) { return _zo_zarezu(sg, zar_vid, b, x); });
        }

        // Longitudinal lines of the flange.
        std::vector<std::pair<double, double>> kon_x;
        if (st.konce_r)
            for (const Koniec& k : *st.konce_r)
                if (k.typ && *k.typ == u"lomeny"_s && k.body && !k.body->empty()) {
                    double a = (*k.body)[0].x, c = a;
                    for (const Bod& q : *k.body) a = std::min(a, q.x), c = std::max(c, q.x);
                    kon_x.emplace_back(a - 0.6, c + 0.6);
                }
        auto dno = [&](const Seg& q) { return _dno(zar, b, q); };
        std::vector<std::pair<double, double>> spicky;
        const QString dstv = drawing::diery::dstv_name(st.r->profil).nazov;
        if (dstv.startsWith(u"UPN"_s) || dstv.startsWith(u"IPN"_s)) {
            if (st.code == u"U"_s) spicky = {{b - st.tf_t, b}};
            else spicky = {{0.0, st.tf_t}, {b - st.tf_t, b}};
        }
        std::map<double, std::vector<std::pair<double, double>>> pozdl;
        for (const Seg& q : sg) {
            const double y_ = (q[1] + q[3]) / 2, qa = std::min(q[0], q[2]), qb = std::max(q[0], q[2]);
            if (std::fabs(q[1] - q[3]) > 0.05 || std::fabs(q[0] - q[2]) <= 0.5) continue;
            if (!(0.6 < y_ && y_ < b - 0.6)) continue;
            if (pas_zao.first - 0.6 <= y_ && y_ <= pas_zao.second + 0.6) continue;
            if (dno(q)) continue;
            if (_in_flange_tip_band(spicky, y_) || _within_stepped_end(kon_x, q)) continue;
            pozdl[base::py::round(y_, 1)].emplace_back(qa, qb);
        }
        for (auto& [y, kusy] : pozdl) {
            std::sort(kusy.begin(), kusy.end());
            std::vector<std::pair<double, double>> spoj{kusy.front()};
            for (std::size_t k = 1; k < kusy.size(); ++k) {
                if (kusy[k].first <= spoj.back().second + 0.6) spoj.back().second = std::max(spoj.back().second, kusy[k].second);
                else spoj.push_back(kusy[k]);
            }
            st.zuzenie_pl[f_z].push_back(Stav::PozdlznaCiara{y, spoj, plne_, tv.vid});
        }

        // A notch drawn solid inside a larger one in the same edge is the
        // far flange's, seen through the near flange's notch (where the near
        // flange is whole, the far one's is hidden under it).
        if (plne_ && zar.size() >= 2) {
            std::vector<Zarez> blizke, cez;
            for (const Zarez& z : zar) {
                const bool vnutri = std::any_of(zar.begin(), zar.end(), [&](const Zarez& w) {
                    return !(w == z) && w.druh == z.druh && w.x1 <= z.x1 + 0.6 && z.x2 <= w.x2 + 0.6 &&
                           z.hlbka < w.hlbka - 0.6;
                });
                (vnutri ? cez : blizke).push_back(z);
            }
            if (!cez.empty()) {
                // The view's end stepped as a notch seen through is no cut of
                // the part: the near flange there has its larger notch, the
                // far one the notch its step shows (each an edge notch of its
                // flange), and the part's end runs straight under both.
                if (st.konce_r && st.konce_r->size() == 2 && !st.zaznamy.empty())
                    for (const Zarez& z : cez)
                        for (int k = 0; k < 2; ++k)
                            if (je_stupen_zarezu((*st.konce_r)[std::size_t(k)], z, k, L)) {
                                const double xe = k == 0 ? 0.0 : L;
                                const Koniec rovny{u"rovny"_s, xe, xe, std::nullopt, 0.0};
                                (*st.konce_r)[std::size_t(k)] = rovny;
                                if (st.zaznamy.back().vid == tv.vid && st.zaznamy.back().konce.size() == 2)
                                    st.zaznamy.back().konce[std::size_t(k)] = rovny;
                            }
                const QString f_d = st.zhora ? U_ : O;
                auto& zd = st.zarezy_pl[f_d];
                zd.insert(zd.end(), cez.begin(), cez.end());
                st.r->info.push_back(u"zárezy v okraji pásnice "_s + f_d + u": "_s + zarezy_txt(cez, 4) +
                                     u" (vidno cez zárez bližšej pásnice)"_s);
                st.r->varovania.push_back(
                    u"zárezy v okraji pásnice "_s + f_d + u": "_s + zarezy_txt(cez, 3) +
                    u" — rozsah a hĺbka odmerané z kresby, tvar zárezu (roh, polomer) neoverený, over"_s);
                zar = std::move(blizke);
            }
        }
        // Notches: recording; one at a part end that the view draws as the
        // end's step, for the views that tell which flanges it is in.
        if (plne_ && st.konce_r && st.konce_r->size() == 2)
            for (const Zarez& z : zar)
                for (int k = 0; k < 2; ++k)
                    if (je_stupen_zarezu((*st.konce_r)[std::size_t(k)], z, k, L))
                        st.zarezy_na_konci.push_back({st.zaznamy.size() - 1, tv.vid, f_z, k, z});
        // The rounded corners of the notches recorded: their arcs leave the
        // outline's arcs for the cut evaluation.
        if (!zaoblene.empty() && !zar.empty()) {
            std::vector<std::pair<double, double>> rohy;
            for (const Zarez& z : zar)
                for (const auto& q : vnutorne_rohy(z, b)) rohy.push_back(q);
            std::sort(rohy.begin(), rohy.end());
            const auto kluc = [](const Obluk& o) { return std::tuple{o.cx, o.cy, o.r, o.a0, o.a1}; };
            std::vector<std::tuple<double, double, double, double, double>> vzate;
            for (const ZaoblenyRoh& c : zaoblene) {
                bool roh_zarezu = false;
                for (auto it = std::lower_bound(rohy.begin(), rohy.end(), std::pair{c.x - 0.6, -HUGE_VAL});
                     it != rohy.end() && it->first <= c.x + 0.6 && !roh_zarezu; ++it)
                    roh_zarezu = std::fabs(it->second - c.y) <= 0.6;
                if (!roh_zarezu) continue;
                st.rohy_zarezov[f_z].push_back({c.x, c.y, c.r});
                vzate.push_back(kluc(c.obluk));
            }
            if (!vzate.empty()) {
                std::sort(vzate.begin(), vzate.end());
                std::erase_if(st.arcs_v,
                              [&](const Obluk& o) { return std::binary_search(vzate.begin(), vzate.end(), kluc(o)); });
                const drawing::rezy::Prevod fx = [&](double x) { return rx(st, p, pos, p.x(x)); };
                zaz.obluky = static_cast<int>(st.arcs_v.size());
                zaz.obluky_x = rozsahy_oblukov(st.arcs_v, fx);
            }
        }
        if (!zar.empty()) {
            auto& zp = st.zarezy_pl[f_z];
            zp.insert(zp.end(), zar.begin(), zar.end());
            if (!plne_)
                for (const Zarez& z : zar) st.zarezy_skryte.insert({f_z, z});
            std::set<double> hr;
            for (const Zarez& z : zar) {
                hr.insert(base::py::round(z.x1, 1));
                hr.insert(base::py::round(z.x2, 1));
            }
            std::erase_if(zaz.hrany, [&](double x) { return hr.count(base::py::round(x, 1)) > 0; });
            st.r->info.push_back(u"zárezy v okraji pásnice "_s + f_z + u": "_s + zarezy_txt(zar, 4));
            st.r->varovania.push_back(u"zárezy v okraji pásnice "_s + f_z + u": "_s + zarezy_txt(zar, 3) +
                                     u" — rozsah a hĺbka odmerané z kresby, tvar zárezu (roh, polomer) neoverený, over"_s);
        }
        if (!plne_ && !nevysv.empty()) zaz.skryte.insert(zaz.skryte.end(), nevysv.begin(), nevysv.end());
    }
    if (bez_koty)
        st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"hrana pásnice (zárez) v úseku bez kóty — poloha neznáma, ručne"_s);
}

// ---------------------------------------------------------------------------
// Round shapes in the outline and the ends of ellipse arcs

void oblukove_tvary(Stav& st, std::size_t i) {
    auto& e = st.pp[i];
    const TPohlad& tv = *e.tv;
    const Pohlad11& p = *e.p;
    if (tv.obluky_diel != 0) st.r->kontrola.push_back(pohlad_txt(tv.vid) + u"oblúk v obryse — ručne"_s);
    if (tv.elipsy)
        for (const Elipsa& el : *tv.elipsy)
            st.elipsy_r.push_back(Stav::ElipsaR{tv.vid, rx(st, p, e.posuny, p.x(el.x0)), rx(st, p, e.posuny, p.x(el.x1))});
}

// ---------------------------------------------------------------------------

bool pohlad_po_pohlade(Stav& st, std::size_t i) {
    // The ends and the face outline of the view read one graph of its lines.
    const drawing::rezy::PamatGrafu graf;
    symboly_a_mapa(st, i);
    ktora_pasnica(st, i);
    vyrezy_stojiny(st, i);
    tvary_koncov(st, i);
    hrany_napriec(st, i);
    if (je(st.code, {"I", "U"}) && st.pp[i].plocha == V) {
        sirky_kanala(st, i);
        zarezy_stojiny(st, i);
        prerusenia_stojiny(st, i);
    }
    obrys_plochy(st, i);
    ukosy_a_druha_pasnica(st, i);
    zaznam_rezu(st, i);
    pohlad_na_pasnicu(st, i);
    oblukove_tvary(st, i);
    return true;
}

}  // namespace tekla::diel
