// The hole pass of one usable view.

#include "tekla/diel/diery.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include <QRegularExpression>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/pravidla_dier.hpp"
#include "tekla/diel/pravidla_dier_detail.hpp"
#include "tekla/diel/pravidla_pasnice.hpp"
#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/diel/zahlbenia.hpp"

namespace tekla::diel {

using namespace Qt::StringLiterals;

namespace {

// A number matched by \d in any script, decimal comma or point.
std::optional<double> cislo(QString t) {
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return base::py::parse_finite(t);
}

const std::vector<double>& hrany_steny(const Stav& st, const QString& stena) {
    static const std::vector<double> prazdne;
    const auto* v = st.hrany_stien.get(stena);
    return v ? *v : prazdne;
}

bool je_zhora(const Stav& st) { return st.zhora; }

// A circle (drawn centre and radius) added to the current view's map, when
// the view has a non-empty one.
void pridaj_kruh_do_mapy(Stav& st, double cx, double cy, double r) {
    if (!st.mapa || *st.mapa >= st.r->mapa.size()) return;
    base::Json& m = st.r->mapa[*st.mapa];
    if (!m.is_object() || m.empty()) return;
    m["kruhy"].push_back(base::Json::array({cx, cy, r}));
}

Diera nova_diera(const QString& plocha, double x, double y, double d, double neistota) {
    Diera h(plocha, x, y, d);
    h.neistota = neistota;
    return h;
}

// y of a hole from the face's reference edge, rounded as the drawing's
// dimensions are (one decimal when they do not tell). The edge is the
// view's own for this pass: a flange view's is set from the viewing
// direction, not kept from the face classification.
double y_od_hrany(const Stav& st, const PouzitelnyPohlad& e, double yk) {
    const double y = st.ref_v == QStringLiteral("dole") ? yk : e.p->vyska_r() - yk;
    return base::py::round(y, st.desatinne.value_or(1));
}

// "1 diera", "3 diery", "5 dier".
QString pocet_dier(int n) {
    if (n == 1) return QStringLiteral("1 diera");
    return QString::number(n) + (n > 1 && n < 5 ? QStringLiteral(" diery") : QStringLiteral(" dier"));
}

// The holes r.diery[pred..] were made in view e from a drawn size `merany`
// (mm) that no mark states (none: a mark states it), a slot also from a
// drawn length that no oval mark states (drawn and written): kept by
// identity for the check of the finished hole list.
void zapis_rozmer_kresby(Stav& st, const PouzitelnyPohlad& e, std::size_t pred, std::optional<double> merany,
                         std::optional<std::pair<double, double>> dlzka = std::nullopt) {
    if (merany) merany = std::isfinite(*merany) ? std::optional(base::py::round(*merany, 2)) : std::nullopt;
    if (dlzka && !std::isfinite(dlzka->first)) dlzka.reset();
    if (dlzka) dlzka->first = base::py::round(dlzka->first, 2);
    if (!merany && !dlzka) return;
    for (std::size_t j = pred; j < st.r->diery.size(); ++j)
        st.rozmery_kresby[st.r->diery[j].ident.v] = {e.tv->vid, merany, dlzka};
}

}  // namespace

double pol_mm(double w) { return base::py::round_half_even(2.0 * w) / 2.0; }
double priemer_pol_mm(double polomer, double s) { return base::py::round_half_even(4.0 * polomer * s) / 2.0; }
double priemer_kresby(const Stav& st, const PouzitelnyPohlad& e, double polomer) {
    const int des = e.tv ? desatinne_obrysu(st, *e.tv) : st.desatinne.value_or(1);
    return base::py::round(2.0 * polomer * e.p->s, des);
}

namespace {

// Whether a mark's leader starting at (x, y) points at a hole of group b:
// inside one of its circles or arcs, or within the extent of its lines.
bool ukazuje_na(const Bolt& b, double x, double y) {
    auto v_kruhu = [&](double cx, double cy, double rr) { return std::hypot(x - cx, y - cy) <= rr + 0.05; };
    for (const Kruh& k : b.kruhy)
        if (v_kruhu(k.cx, k.cy, k.r)) return true;
    for (const KruhG& k : b.oblukyg)
        if (v_kruhu(k.cx, k.cy, k.r)) return true;
    if (b.ciary.empty()) return false;
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Usecka& u : b.ciary) {
        x0 = std::min({x0, u.x1, u.x2}), x1 = std::max({x1, u.x1, u.x2});
        y0 = std::min({y0, u.y1, u.y2}), y1 = std::max({y1, u.y1, u.y2});
    }
    return x0 - 0.05 <= x && x <= x1 + 0.05 && y0 - 0.05 <= y && y <= y1 + 0.05;
}

// How far the point (x, y) lies from the holes of group b: from the edge of
// its nearest circle or arc, or from its nearest line.
double vzdialenost_od(const Bolt& b, double x, double y) {
    double d = INFINITY;
    for (const Kruh& k : b.kruhy) d = std::min(d, std::max(0.0, std::hypot(x - k.cx, y - k.cy) - k.r));
    for (const KruhG& k : b.oblukyg) d = std::min(d, std::max(0.0, std::hypot(x - k.cx, y - k.cy) - k.r));
    for (const Usecka& u : b.ciary) {
        const double dx = u.x2 - u.x1, dy = u.y2 - u.y1, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - u.x1) * dx + (y - u.y1) * dy) / l2, 0.0, 1.0) : 0.0;
        d = std::min(d, std::hypot(x - (u.x1 + t * dx), y - (u.y1 + t * dy)));
    }
    return d;
}

// Whether (x, y) lies in a hole group b draws: inside one of its circles
// or arcs, or inside one of its slots' outlines (`ovaly`, the group's).
bool v_diere(const Bolt& b, const std::vector<tekla::symboly_dier::Oval>& ovaly, double x, double y) {
    auto v_kruhu = [&](double cx, double cy, double rr) { return std::hypot(x - cx, y - cy) <= rr + 0.05; };
    if (std::any_of(b.kruhy.begin(), b.kruhy.end(), [&](const Kruh& k) { return v_kruhu(k.cx, k.cy, k.r); }) ||
        std::any_of(b.oblukyg.begin(), b.oblukyg.end(), [&](const KruhG& k) { return v_kruhu(k.cx, k.cy, k.r); }))
        return true;
    return std::any_of(ovaly.begin(), ovaly.end(), [&](const tekla::symboly_dier::Oval& ov) {
        // The point in the slot's own axes: along its direction, across it.
        const double u = ov.uhol ? *ov.uhol * (std::numbers::pi / 180.0) : 0.0;
        const double c = std::cos(u), sn = std::sin(u);
        const double px = (x - ov.cx) * c + (y - ov.cy) * sn, py = -(x - ov.cx) * sn + (y - ov.cy) * c;
        const double qx = std::clamp(px, -ov.dx / 2, ov.dx / 2), qy = std::clamp(py, -ov.dy / 2, ov.dy / 2);
        return std::hypot(px - qx, py - qy) <= ov.d / 2 + 0.05;
    });
}

}  // namespace

std::vector<QStringList> znacky_skupin(const TPohlad& tv, double s) {
    const std::size_t n = tv.bolty.size();
    std::vector<QStringList> vlastne(n), pridelene(n);
    QStringList nikoho = tv.znacky_dier;
    // Each group's slots, found when a leader first needs them.
    std::vector<std::optional<std::vector<tekla::symboly_dier::Oval>>> ovaly_skupin(n);
    const auto ovaly_skupiny = [&](std::size_t g) -> const std::vector<tekla::symboly_dier::Oval>& {
        if (!ovaly_skupin[g]) {
            const Bolt& b = tv.bolty[g];
            ovaly_skupin[g] = b.ciary.empty() && b.oblukyg.empty()
                                  ? std::vector<tekla::symboly_dier::Oval>{}
                                  : tekla::symboly_dier::_ovaly_vsetky(b.ciary, b.oblukyg);
        }
        return *ovaly_skupin[g];
    };
    for (const ZnackaDieryGeo& z : tv.znacky_dier_geo) {
        std::vector<std::size_t> na;
        for (std::size_t g = 0; g < n; ++g)
            if (ukazuje_na(tv.bolty[g], z.x, z.y)) na.push_back(g);
        // A leader that ends in a hole drawn is that hole's group's, whatever
        // other group's lines span the end (a row of slots seen through the
        // near flange's between the far flange's, or round a row of holes).
        if (na.size() > 1) {
            const auto drzi = [&](std::size_t g) { return v_diere(tv.bolty[g], ovaly_skupiny(g), z.x, z.y); };
            if (std::any_of(na.begin(), na.end(), drzi)) std::erase_if(na, [&](std::size_t g) { return !drzi(g); });
        }
        for (const std::size_t g : na) vlastne[g] << z.text;
        if (!na.empty()) nikoho.removeOne(z.text);
    }
    // A mark without a leader stands beside its group: of the groups drawn
    // at a width it states (a slot's for a slot mark, a circle's for a
    // diameter), the nearest takes it. A mark no group's width fits is held
    // against every group with no mark of its own, and so named.
    if (!tv.znacky_dier_bez_odkazu.empty() && s > 0 && std::isfinite(s)) {
        // Each group's drawn widths (mm): its circles', then its slots'.
        std::vector<std::vector<double>> kruhy(n), ovaly(n);
        for (std::size_t g = 0; g < n; ++g) {
            const Bolt& b = tv.bolty[g];
            for (const Kruh& k : b.kruhy) kruhy[g].push_back(2.0 * k.r * s);
            if (!b.ciary.empty() || !b.oblukyg.empty())
                for (const tekla::symboly_dier::Oval& ov : tekla::symboly_dier::_ovaly_vsetky(b.ciary, b.oblukyg))
                    ovaly[g].push_back(ov.d * s);
        }
        constexpr double BLIZKO = 0.6 - 1e-9;
        const auto ma_sirku = [&](const std::vector<double>& sirky, const std::vector<double>& uvedene) {
            return std::any_of(sirky.begin(), sirky.end(), [&](double w) {
                return std::isfinite(w) &&
                       std::any_of(uvedene.begin(), uvedene.end(), [&](double u) { return std::fabs(w - u) < BLIZKO; });
            });
        };
        for (const ZnackaDieryGeo& z : tv.znacky_dier_bez_odkazu) {
            const std::vector<std::pair<double, double>> ov = popisy_ovalov({z.text});
            std::vector<double> uvedene;
            for (const auto& [a, b] : ov) uvedene.insert(uvedene.end(), {a, b});
            const bool oval = !uvedene.empty();
            if (!oval) uvedene = priemery_znaciek({z.text});
            if (uvedene.empty()) continue;
            std::optional<std::size_t> najblizsia;
            double najblizsie = INFINITY;
            for (std::size_t g = 0; g < n; ++g) {
                if (!ma_sirku(oval ? ovaly[g] : kruhy[g], uvedene)) continue;
                const double d = vzdialenost_od(tv.bolty[g], z.x, z.y);
                if (std::isfinite(d) && d < najblizsie) najblizsie = d, najblizsia = g;
            }
            if (!najblizsia || !nikoho.contains(z.text)) continue;
            nikoho.removeOne(z.text);
            pridelene[*najblizsia] << z.text;
        }
    }
    std::vector<QStringList> out(n);
    for (std::size_t g = 0; g < n; ++g) out[g] = (vlastne[g].isEmpty() ? nikoho : vlastne[g]) + pridelene[g];
    return out;
}

std::optional<double> priemer_zo_znacky(double merany, const std::vector<double>& priemery) {
    // 0.6 itself is another size, also where the drawn radius times the
    // scale leaves the last digit's noise (a Ø26 at 1:23 measures
    // 25.999999999999996, 0.5999999999999979 off a mark of 25.4).
    constexpr double BLIZKO = 0.6 - 1e-9;
    std::optional<double> best;
    for (const double q : priemery)
        if (std::fabs(merany - q) < BLIZKO && (!best || std::fabs(merany - q) < std::fabs(merany - *best))) best = q;
    return best;
}

bool sustredna_dvojica(const Kruh& c1, const Kruh& c2, double s) {
    return tekla::zahlbenia::_plna(c1.lt) && tekla::zahlbenia::_plna(c2.lt) && c1.r > 1.2 * c2.r &&
           std::hypot(c1.cx - c2.cx, c1.cy - c2.cy) * s <= 1.5;
}

// ---------------------------------------------------------------------------
// Concentric holes

bool koniec_tej_istej(const Stav& st, const PouzitelnyPohlad& e, const std::vector<Kruh>& kruhy, const Kruh& c) {
    if (tekla::zahlbenia::_plna(c.lt) || c.lt == HIDDEN_KRIZ) return false;
    const double tol = 0.02 * c.r + 0.001;
    const bool na_plnej = std::any_of(kruhy.begin(), kruhy.end(), [&](const Kruh& c2) {
        return tekla::zahlbenia::_plna(c2.lt) && std::hypot(c2.cx - c.cx, c2.cy - c.cy) <= tol &&
               std::fabs(c2.r - c.r) <= tol;
    });
    if (!na_plnej) return false;
    const auto xr = realne_x(st, *e.p, e.posuny, e.p->x(c.cx));
    if (!xr) return false;
    const double d = priemer_pol_mm(c.r, e.p->s);
    return tekla::profil_pohlady::_hrany_diery(hrany_steny(st, QStringLiteral("v")), *xr, d) &&
           !tekla::profil_pohlady::_hrany_diery(hrany_steny(st, QStringLiteral("h")), *xr, d);
}

void sustredne_diery(Stav& st, const PouzitelnyPohlad& e) {
    Vysledok& r = *st.r;
    const Pohlad11& p = *e.p;
    st.do_h.clear();
    if (e.plocha == QStringLiteral("f")) {
        const std::vector<Kruh> povodne = st.kruhy;
        std::vector<Kruh> ostava;
        for (const Kruh& c : povodne) {
            if (!koniec_tej_istej(st, e, povodne, c)) {
                ostava.push_back(c);
                continue;
            }
            // Not a hole of its own: said, so that a back wall's hole the
            // view from above does not show is not lost without a word.
            const auto xr = realne_x(st, p, e.posuny, p.x(c.cx));
            const QString t = QStringLiteral("x=") + base::py::qfmt_g(base::py::round(xr.value_or(0.0), 1)) +
                              QStringLiteral(": čiarkovaná kružnica Ø") + base::py::qfmt_g(priemer_pol_mm(c.r, p.s)) +
                              QStringLiteral(
                                  " na diere prednej steny je jej druhý koniec — pohľad zhora ukazuje "
                                  "hrany diery len v prednej stene (v), v zadnej (h) nie");
            if (!r.info.contains(t)) r.info.append(t);
        }
        st.kruhy = std::move(ostava);

        struct Par {
            double vpredu, vzadu;
            QString dovod;
            bool operator==(const Par&) const = default;
        };
        std::vector<Par> sustredne;
        const auto& kr = st.kruhy;
        for (std::size_t i1 = 0; i1 < kr.size(); ++i1)
            for (std::size_t i2 = 0; i2 < kr.size(); ++i2) {
                if (i1 == i2 || !sustredna_dvojica(kr[i1], kr[i2], p.s)) continue;
                const auto x1 = realne_x(st, p, e.posuny, p.x(kr[i1].cx));
                const auto x2 = realne_x(st, p, e.posuny, p.x(kr[i2].cx));
                const double d1 = priemer_pol_mm(kr[i1].r, p.s), d2 = priemer_pol_mm(kr[i2].r, p.s);
                bool vpredu = false, vzadu = false;
                if (x1 && x2) {
                    const auto& hv = hrany_steny(st, QStringLiteral("v"));
                    const auto& hh = hrany_steny(st, QStringLiteral("h"));
                    vpredu = tekla::profil_pohlady::_hrany_diery(hv, *x1, d1) ||
                             tekla::profil_pohlady::_hrany_diery(hh, *x2, d2);
                    vzadu = tekla::profil_pohlady::_hrany_diery(hh, *x1, d1) ||
                            tekla::profil_pohlady::_hrany_diery(hv, *x2, d2);
                }
                bool vacsia_vpredu;
                QString dovod;
                if (vpredu != vzadu) {
                    vacsia_vpredu = vpredu;
                    dovod = QStringLiteral("podľa hrán dier v pohľade zhora");
                } else if (r.zdroj == QStringLiteral("Tekla")) {
                    vacsia_vpredu = false;
                    dovod = QStringLiteral("Tekla kreslí väčšiu dieru zadnej steny plnou kružnicou");
                } else {
                    vacsia_vpredu = true;
                    dovod = QStringLiteral("menšia je vidieť cez väčšiu (skutočný pohľad)");
                }
                st.do_h.insert(int(vacsia_vpredu ? i2 : i1));
                sustredne.push_back(vacsia_vpredu ? Par{d1, d2, dovod} : Par{d2, d1, dovod});
            }
        std::vector<Par> videne;
        for (const Par& s : sustredne) {
            if (std::find(videne.begin(), videne.end(), s) != videne.end()) continue;
            videne.push_back(s);
            r.info.append(QStringLiteral("jäkel: sústredné diery — Ø") + base::py::qfmt_g(s.vpredu) +
                          QStringLiteral(" v prednej stene (v), Ø") + base::py::qfmt_g(s.vzadu) + QStringLiteral(" v zadnej (h), ") +
                          s.dovod);
        }
    }
    st.za_vacsou.clear();
    if (e.plocha == QStringLiteral("p") && r.zdroj != QStringLiteral("Tekla")) {
        const auto& kr = st.kruhy;
        for (std::size_t i1 = 0; i1 < kr.size(); ++i1)
            for (std::size_t i2 = 0; i2 < kr.size(); ++i2)
                if (i1 != i2 && sustredna_dvojica(kr[i1], kr[i2], p.s)) st.za_vacsou.insert(int(i2));
    }
}

// ---------------------------------------------------------------------------
// The hole loop

void kriz_celneho_pohladu(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k) {
    Vysledok& r = *st.r;
    std::vector<std::pair<QString, double>> steny;
    for (const QString& stena : {QStringLiteral("v"), QStringLiteral("h")}) {
        const auto dd =
            tekla::profil_pohlady::_priemer_z_hran(hrany_steny(st, stena), k.xr, k.d, detail::rovna_sirka_stien_m(st));
        if (dd && std::fabs(*dd - k.d) <= 1.0) steny.emplace_back(stena, *dd);
    }
    if (steny.empty()) {
        const bool bez_p = !_any_flange_face_view(st.pp);
        if (bez_p) {
            steny.emplace_back(QStringLiteral("h"), k.d);
            r.info.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) + QStringLiteral(": krížik Ø") + base::py::qfmt_g(k.d) +
                          QStringLiteral(" v čelnom pohľade jäkla (iný pohľad nie je) = diera v zadnej stene h"));
            const QString v = QStringLiteral("jäkel: krížik Ø") + base::py::qfmt_g(k.d) +
                              QStringLiteral(" bez pohľadu zhora — diera zapísaná len v zadnej stene (h); či ide aj "
                                             "cez prednú (v), výkres nehovorí — overiť");
            if (!r.varovania.contains(v)) r.varovania.append(v);
        } else {
            r.kontrola.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) + QStringLiteral(": krížik Ø") + base::py::qfmt_g(k.d) +
                              QStringLiteral(" v čelnom pohľade jäkla — pohľad zhora nemá jej hrany, v ktorej stene "
                                             "je diera (predná / zadná / obe), výkres nehovorí — ručne"));
        }
    }
    for (const auto& [stena, d] : steny) {
        r.diery.push_back(nova_diera(stena, k.xr, k.yr, d, e.zv));
        st.krizove.insert(r.diery.back().ident.v);
    }
}

std::vector<double> priemery_znaciek(const QStringList& znacky_dier) {
    std::set<double> pri;
    for (const QString& t : znacky_dier)
        for (const FiguraZnacky& f : tekla::symboly_dier::figury_dier(t))
            if (f.priemer) pri.insert(*f.priemer);
    return {pri.begin(), pri.end()};
}

std::pair<double, std::optional<double>> priemer_krizika(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k) {
    const bool kriz = k.c.lt == HIDDEN_KRIZ;
    double d = k.d;
    std::optional<double> d_znacka;
    if (kriz && st.skrutky_bez_kruznice) {
        // The diameters the marks state, with a count or after "*".
        std::set<double> ds;
        for (const QString& t : e.tv->znacky_dier)
            for (const FiguraZnacky& f : tekla::symboly_dier::figury_dier(t))
                if (f.priemer && (f.s_poctom || t.left(t.indexOf(f.text)).trimmed().endsWith(u'*')))
                    ds.insert(*f.priemer);
        if (ds.size() == 1) d_znacka = *ds.begin();
    }
    std::optional<double> d_bok;
    if (!kriz) return {d, d_bok};

    std::vector<double> pri_zn;
    {
        std::set<double> vsetky;
        for (const TPohladPtr& v : st.vs)
            for (double q : priemery_znaciek(v->znacky_dier)) vsetky.insert(q);
        pri_zn.assign(vsetky.begin(), vsetky.end());
    }
    auto hrany_pasnice = [&](const QString& f) {
        const auto* z = st.znacky.get(f);
        std::vector<double> zs = z ? *z : std::vector<double>{};
        std::sort(zs.begin(), zs.end());
        return zs;
    };
    const QString poradie[] = {QStringLiteral("u"), QStringLiteral("o")};
    for (const QString& f : poradie) {
        const auto zs = hrany_pasnice(f);
        for (double e1 : zs) {
            for (double e2 : zs) {
                const double w = e2 - e1;
                if (w >= 6 && w <= 45 && std::fabs((e1 + e2) / 2 - k.xr) <= 1.0) {
                    d_bok = pol_mm(w);
                    break;
                }
            }
            if (d_bok) break;
        }
        if (d_bok) break;
    }
    const bool i_alebo_u = st.code == QStringLiteral("I") || st.code == QStringLiteral("U");
    if (d_bok && !pri_zn.empty() && i_alebo_u && !_side_diameter_marked(pri_zn, *d_bok)) {
        std::optional<std::pair<double, double>> najd;  // (distance of the pair's centre, mark diameter)
        for (const QString& f : poradie) {
            const auto zs = hrany_pasnice(f);
            for (double e1 : zs)
                for (double e2 : zs) {
                    const double w = e2 - e1;
                    const double vzd = std::fabs((e1 + e2) / 2 - k.xr);
                    if (!(w >= 6 && w <= 45 && vzd <= 1.0)) continue;
                    const std::optional<double> q = _marked_diameter_for_width(pri_zn, w);
                    if (q && (!najd || vzd < najd->first)) najd = std::pair{vzd, *q};
                }
        }
        if (najd) d_bok = najd->second;
    }
    if (d_bok)
        d = *d_bok;
    else if (d_znacka)
        d = *d_znacka;
    else
        st.r->varovania.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) + QStringLiteral(": skrytá diera (krížik) — Ø") + base::py::qfmt_g(d) +
                               QStringLiteral(" odhadnutý z krížika, overiť"));
    return {d, d_bok};
}

void diera_zhora(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k, std::optional<double> d_bok) {
    Vysledok& r = *st.r;
    const Pohlad11& p = *e.p;
    const QString o = QStringLiteral("o"), u = QStringLiteral("u");
    const bool zhora = je_zhora(st);
    const QString blizka = zhora ? o : u, vzdialena = zhora ? u : o;
    const bool skryta = !tekla::zahlbenia::_plna(k.c.lt);
    const bool o_ = v_pasnici(st, o, k.xr, k.d), u_ = v_pasnici(st, u, k.xr, k.d);
    const bool za_vacsou = st.za_vacsou.count(k.i_k) > 0;
    const RealneXKruhu xr2 = [&](double cx) { return realne_x(st, p, e.posuny, p.x(cx)); };

    std::vector<QString> plochy;
    const auto opacny = [&] { return _opposite_twin_circle(st.kruhy, k.c.lt, k.yk, k.xr, p, xr2); };
    const auto dvojca = [&] { return _visible_twin_circle(st.kruhy, k.d, k.yk, k.xr, p, xr2); };
    // The near flange's holes as this view draws them.
    st.pasnice_zblizka.insert(blizka);
    if (!skryta) st.diery_zblizka.emplace_back(blizka, k.xr, k.yr, k.d);
    bool pod = false;  // the far flange's hole only as one under a near one
    if (o_ && u_ && opacny()) {
        plochy = {skryta ? vzdialena : blizka};
    } else if (o_ || u_) {
        if (o_) plochy.push_back(o);
        if (u_) plochy.push_back(u);
        pod = o_ && u_ && !skryta;
    } else if (skryta && !za_vacsou && dvojca()) {
        r.info.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) + QStringLiteral(" y=") + base::py::qfmt_g(k.yr) +
                      QStringLiteral(": skrytá kružnica pod viditeľnou dierou Ø") + base::py::qfmt_g(k.d) +
                      QStringLiteral(" — tá istá diera (len pásnica ") + blizka +
                      QStringLiteral("; v oboch pásniciach by to musel ukázať bočný pohľad)"));
        return;
    } else {
        plochy = {(skryta || za_vacsou) ? vzdialena : blizka};
        if (za_vacsou)
            r.info.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) + QStringLiteral(": Ø") + base::py::qfmt_g(k.d) +
                          QStringLiteral(" vidieť cez väčšiu sústrednú dieru → v ďalekej ") +
                          (st.code == QStringLiteral("M") ? QStringLiteral("stene") : QStringLiteral("pásnici")) +
                          QStringLiteral(" ") + vzdialena);
        if (st.bocny) {
            r.varovania.append(QStringLiteral("x=") + base::py::qfmt_g(k.xr) +
                               QStringLiteral(": diera v pásnici nie je v bočnom pohľade — plocha z kresby"));
            st.mimo_bocneho.push_back({k.xr, k.d, e.tv ? e.tv->vid : QString(), plochy});
        }
    }
    for (const QString& f : plochy) {
        r.diery.push_back(nova_diera(f, k.xr, k.yr, k.d, e.zv));
        if (pod && f == vzdialena) st.pod_blizkou.insert(r.diery.back().ident.v);
        if (k.c.lt == HIDDEN_KRIZ) {
            st.krizove.insert(r.diery.back().ident.v);
            st.bok[r.diery.back().ident.v] = d_bok;
        }
    }
}

void diery_pod_blizkou(Stav& st) {
    if (st.pod_blizkou.empty()) return;
    Vysledok& r = *st.r;
    // The holes each flange's own view draws, by face and whole millimetre.
    std::map<std::tuple<QString, long, long>, std::vector<std::size_t>> zblizka;
    for (std::size_t i = 0; i < st.diery_zblizka.size(); ++i) {
        const auto& [f, x, y, dz] = st.diery_zblizka[i];
        (void)dz;
        if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9)) continue;
        zblizka[{f, static_cast<long>(std::floor(x)), static_cast<long>(std::floor(y))}].push_back(i);
    }
    std::vector<Diera> ostatne;
    for (Diera& d : r.diery) {
        bool vidno = false;
        const bool konecna = std::fabs(d.x) < 1e9 && std::fabs(d.y) < 1e9;
        for (long dx = -1; dx <= 1 && konecna && !vidno; ++dx)
            for (long dy = -1; dy <= 1 && !vidno; ++dy) {
                const auto it = zblizka.find(
                    {d.plocha, static_cast<long>(std::floor(d.x)) + dx, static_cast<long>(std::floor(d.y)) + dy});
                if (it == zblizka.end()) continue;
                for (const std::size_t i : it->second) {
                    const auto& [f, x, y, dz] = st.diery_zblizka[i];
                    (void)f;
                    if (std::fabs(x - d.x) <= 1.0 && std::fabs(y - d.y) <= 1.0 && std::fabs(dz - d.d) <= 0.6)
                        vidno = true;
                }
            }
        if (st.pod_blizkou.count(d.ident.v) && st.pasnice_zblizka.count(d.plocha) && !vidno) {
            r.info.append(QStringLiteral("x=") + base::py::qfmt_g(d.x) + QStringLiteral(" y=") + base::py::qfmt_g(d.y) +
                          QStringLiteral(": Ø") + base::py::qfmt_g(d.d) + QStringLiteral(" nie je v pásnici ") +
                          d.plocha +
                          QStringLiteral(" — pohľad na ňu z jej strany ju nekreslí (diera len v druhej pásnici)"));
            continue;
        }
        ostatne.push_back(std::move(d));
    }
    r.diery = std::move(ostatne);
}

void diery_z_kruhov(Stav& st, const PouzitelnyPohlad& e) {
    Vysledok& r = *st.r;
    const Pohlad11& p = *e.p;
    std::map<std::pair<double, double>, std::optional<int>> skupina_kruhu;
    std::map<std::pair<double, double>, std::pair<int, std::size_t>> miesto_kruhu;
    std::map<std::pair<double, double>, std::vector<double>> priemery_kruhu;  // diameters its group's marks state
    const std::vector<QStringList> zn = znacky_skupin(*e.tv, p.s);
    for (std::size_t g = 0; g < e.tv->bolty.size(); ++g) {
        const Bolt& b = e.tv->bolty[g];
        const std::vector<double> pri = priemery_znaciek(zn[g]);
        for (std::size_t i = 0; i < b.kruhy.size(); ++i) {
            const Kruh& c = b.kruhy[i];
            const std::pair<double, double> k{base::py::round(c.cx, 4), base::py::round(c.cy, 4)};
            skupina_kruhu[k] = b.id;
            priemery_kruhu[k] = pri;
            if (b.poradie) miesto_kruhu[k] = {*b.poradie, i};
        }
    }
    st.ozn_kruhy.clear();
    // The list may not change under the loop; a copy keeps the indices.
    const std::vector<Kruh> kruhy = st.kruhy;
    for (std::size_t i = 0; i < kruhy.size(); ++i) {
        const Kruh& c = kruhy[i];
        const std::pair<double, double> kluc{base::py::round(c.cx, 4), base::py::round(c.cy, 4)};
        const auto sk = skupina_kruhu.find(kluc);
        const auto mk = miesto_kruhu.find(kluc);
        st.ozn_kruhy.push_back({r.diery.size(), sk == skupina_kruhu.end() ? std::nullopt : sk->second,
                                mk == miesto_kruhu.end() ? std::nullopt : std::optional(mk->second)});

        if (c.cx + c.r < p.X0 - 0.05 || c.cx - c.r > p.X1 + 0.05 || c.cy + c.r < p.Y0 - 0.05 ||
            c.cy - c.r > p.Y1 + 0.05) {
            const QString t = QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": kružnica Ø") +
                              base::py::qfmt_f(2 * c.r * p.s, 0) +
                              QStringLiteral(" mimo dielu — diera iného dielu spoja");
            if (!r.info.contains(t)) r.info.append(t);
            continue;
        }
        KruhDiery k;
        k.i_k = int(i);
        k.c = c;
        const double x11 = p.x(c.cx);
        const auto xr = realne_x(st, p, e.posuny, x11);
        if (!xr) {
            r.kontrola.append(QStringLiteral("diera v úseku bez kóty") + kde_bez_koty(p, e.posuny, x11));
            continue;
        }
        k.xr = *xr;
        k.yk = p.yr(c.cy);
        k.yr = y_od_hrany(st, e, k.yk);
        // A circle states its size; a cross's arms only estimate it.
        k.d = c.lt == HIDDEN_KRIZ ? priemer_pol_mm(c.r, p.s) : priemer_kresby(st, e, c.r);
        // A diameter its mark states and the circle agrees with is the hole's
        // (an inch is no half millimetre); a cross's size has its own rules.
        // A circle off its mark by more than the drawing's accuracy leaves
        // the hole undecided: both are named.
        bool zo_znacky = false;
        if (c.lt != HIDDEN_KRIZ) {
            const auto pk = priemery_kruhu.find({base::py::round(c.cx, 4), base::py::round(c.cy, 4)});
            const double merany = 2.0 * c.r * p.s;
            if (pk != priemery_kruhu.end())
                if (const auto q = priemer_zo_znacky(merany, pk->second)) {
                    if (std::fabs(merany - *q) > drawing::diery::presnost_kresby(p.s) + 1e-9) {
                        const QString t = u"pohľad "_s + e.tv->vid + u": kružnica Ø"_s + base::py::qfmt_g(k.d) +
                                          u" pri x "_s + base::py::qfmt_g(k.xr) + u" a značka dier Ø"_s +
                                          base::py::qfmt_g(*q) + u" sa líšia o viac než presnosť kresby ("_s +
                                          base::py::qfmt_g(base::py::round(drawing::diery::presnost_kresby(p.s), 2)) +
                                          u" mm) — priemer diery výkres neurčuje, ručne"_s;
                        if (!r.kontrola.contains(t)) r.kontrola.append(t);
                    }
                    k.d = *q, zo_znacky = true;
                }
        }
        if (c.lt == HIDDEN_KRIZ && e.plocha == QStringLiteral("f")) {
            kriz_celneho_pohladu(st, e, k);
            continue;
        }
        const auto [d, d_bok] = priemer_krizika(st, e, k);
        k.d = d;
        const bool skryta = !tekla::zahlbenia::_plna(c.lt);
        if (e.plocha == QStringLiteral("x")) continue;
        const std::size_t pred = r.diery.size();
        if (e.plocha == QStringLiteral("p")) {
            diera_zhora(st, e, k, d_bok);
        } else {
            QString plocha = e.plocha;
            if (plocha == QStringLiteral("f"))
                plocha = (skryta || st.do_h.count(k.i_k)) ? QStringLiteral("h") : QStringLiteral("v");
            r.diery.push_back(nova_diera(plocha, k.xr, k.yr, k.d, e.zv));
            if (c.lt == HIDDEN_KRIZ)
                for (std::size_t j = pred; j < r.diery.size(); ++j) st.krizove.insert(r.diery[j].ident.v);
        }
        // The size as drawn, where no mark states the written one (a cross
        // has none of its own).
        if (c.lt != HIDDEN_KRIZ && !zo_znacky) zapis_rozmer_kresby(st, e, pred, 2.0 * c.r * p.s);
    }
}

// ---------------------------------------------------------------------------
// Countersink and thread marks per bolt group

// A countersink mark, and a thread mark without a size read whole, holds
// for every hole of the group its leader starts in. A thread note of a
// size names the holes of that group drawn at its nominal diameter or its
// tap drill, and the hole its leader starts in whatever its size (one of
// another size is then named against it); holes of other sizes in the
// group are not its holes. Without a leader it names, likewise, the holes
// of its size in the group of the circle of its size nearest to its text,
// when that circle stands about as near as the nearest or a few drawn
// millimetres off the text; with none such it names no hole.
void zahlbenia_skupin(Stav& st, const PouzitelnyPohlad& e) {
    const Vysledok& r = *st.r;
    if (e.tv->zahlbenia.empty()) return;
    using Znacka = tekla::zahlbenia::ZnackaZahlbenia;
    const auto po = [&](std::size_t k) {
        return std::min(k + 1 < st.ozn_kruhy.size() ? st.ozn_kruhy[k + 1].od : r.diery.size(), r.diery.size());
    };
    // Whether every hole of circle k is one of the thread M (and it has one).
    const auto velkosti = [&](std::size_t k, std::optional<double> M) {
        const std::size_t od = st.ozn_kruhy[k].od, koniec = po(k);
        bool ano = od < koniec;
        for (std::size_t j = od; j < koniec; ++j) ano = ano && diera_zavitu(r.diery[j].d, M);
        return ano;
    };
    const auto kruh_na = [&](const std::optional<std::pair<int, std::size_t>>& m) -> std::optional<std::size_t> {
        if (!m) return std::nullopt;
        for (std::size_t k = 0; k < st.ozn_kruhy.size(); ++k)
            if (st.ozn_kruhy[k].miesto == m) return k;
        return std::nullopt;
    };
    const auto zavit_s_velkostou = [](const Znacka& z) {
        return z.druh == QStringLiteral("zavit") && z.M && *z.M != 0.0 && z.chyba_M.isEmpty();
    };
    // Per mark: the circle it names of itself (its leader's, or the one
    // nearest to a thread note's text) and whether that circle is of its size.
    struct Vlastny {
        std::optional<std::size_t> kruh;
        bool velkost = false;
    };
    std::vector<Vlastny> vlastne(e.tv->zahlbenia.size());
    for (std::size_t i = 0; i < e.tv->zahlbenia.size(); ++i) {
        const Znacka* z = e.tv->zahlbenia[i].get();
        if (!z || !zavit_s_velkostou(*z)) continue;
        Vlastny& w = vlastne[i];
        w.kruh = z->bolt ? kruh_na(z->kruh_odkazu) : kruh_na(z->kruh_pri_texte);
        w.velkost = w.kruh && velkosti(*w.kruh, z->M);
        // Without a leader, of the circles about as near to the text as the
        // nearest or beside it, the nearest of the note's size.
        if (!z->bolt && !w.velkost)
            for (const std::pair<int, std::size_t>& m : z->kruhy_pri_texte)
                if (const std::optional<std::size_t> k = kruh_na(m); k && velkosti(*k, z->M)) {
                    w.kruh = k;
                    w.velkost = true;
                    break;
                }
    }
    // A leader starting in a group drawn as lines names no circle: then the
    // note takes the group's holes of its size, and every hole of it where
    // none is of its size.
    std::map<std::size_t, bool> skupina_ma_velkost;
    for (std::size_t i = 0; i < e.tv->zahlbenia.size(); ++i) {
        const Znacka* z = e.tv->zahlbenia[i].get();
        if (!z || !zavit_s_velkostou(*z) || !z->bolt || vlastne[i].kruh) continue;
        bool ma = false;
        for (std::size_t k = 0; k < st.ozn_kruhy.size(); ++k)
            ma = ma || (st.ozn_kruhy[k].bid == z->bolt && velkosti(k, z->M));
        skupina_ma_velkost[i] = ma;
    }
    for (std::size_t k = 0; k < st.ozn_kruhy.size(); ++k) {
        const Stav::OznacenyKruh& c = st.ozn_kruhy[k];
        std::vector<std::shared_ptr<Znacka>> inds;
        for (std::size_t i = 0; i < e.tv->zahlbenia.size(); ++i) {
            const std::shared_ptr<Znacka>& z = e.tv->zahlbenia[i];
            if (!z) continue;
            bool berie;
            if (!zavit_s_velkostou(*z)) {
                berie = c.bid && z->bolt == c.bid;
            } else if (z->bolt) {
                const auto it = skupina_ma_velkost.find(i);
                berie = z->bolt == c.bid &&
                        (vlastne[i].kruh == k || velkosti(k, z->M) || (it != skupina_ma_velkost.end() && !it->second));
            } else {
                const std::optional<std::size_t> vk = vlastne[i].kruh;
                berie = vk && vlastne[i].velkost && c.miesto && st.ozn_kruhy[*vk].miesto &&
                        c.miesto->first == st.ozn_kruhy[*vk].miesto->first && velkosti(k, z->M);
            }
            if (berie) inds.push_back(z);
        }
        if (inds.empty()) continue;
        for (std::size_t j = c.od; j < po(k); ++j) {
            auto& zoznam = st.zahl[r.diery[j].ident.v];
            zoznam.insert(zoznam.end(), inds.begin(), inds.end());
        }
    }
}

// ---------------------------------------------------------------------------
// Oval holes

std::vector<std::pair<double, double>> popisy_ovalov(const QStringList& znacky_dier) {
    static const QRegularExpression zatvorka(QStringLiteral(R"(\((\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?)\))"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    // A slot's word before its sizes ("LL 18x28", "Langloch 18x70", "slot
    // 18x28"), or its width and length after the diameter's letter
    // ("D22x40").
    static const QRegularExpression ll(
        QStringLiteral(
            R"((?:\bLL|\bLangloch|\bslot(?:ted hole)?|\boblong|\bSchlitz|\bov[áa]l(?:na diera)?)\s*:?\s*f?\s*(\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?))"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression d_x(
        QStringLiteral(R"((?<![\p{L}\p{N}_.,])D\s*(\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?)(?![\d.]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    std::vector<std::pair<double, double>> out;
    for (QString t : znacky_dier) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QRegularExpression* vz : {&zatvorka, &ll, &d_x}) {
            auto it = vz->globalMatch(t);
            while (it.hasNext()) {
                const auto m = it.next();
                const auto a = cislo(m.captured(1)), b = cislo(m.captured(2));
                if (a && b) out.emplace_back(*a, *b);
            }
        }
    }
    return out;
}

void oval_diera(Stav& st, const PouzitelnyPohlad& e, const tekla::symboly_dier::Oval& ov,
                const std::vector<std::pair<double, double>>& popis_ov,
                const std::vector<tekla::symboly_dier::ZnackaOvalu>& znacky_ov, const std::vector<double>& priemery,
                bool skryty) {
    Vysledok& r = *st.r;
    const Pohlad11& p = *e.p;
    const double x11 = p.x(ov.cx);
    const auto xr = realne_x(st, p, e.posuny, x11);
    if (!xr) {
        r.kontrola.append(QStringLiteral("oválna diera v úseku bez kóty") + kde_bez_koty(p, e.posuny, x11));
        return;
    }
    const double yr = y_od_hrany(st, e, p.yr(ov.cy));
    // The width as the sides draw it, read as a circle's diameter; the
    // elongation so too between true arcs' centres, to the half millimetre
    // between chords, which fall short of the arc.
    const int des = desatinne_obrysu(st, *e.tv);
    const auto dlzka = [&](double v) { return ov.oblukmi ? base::py::round(v * p.s, des) : pol_mm(v * p.s); };
    double d = base::py::round(ov.d * p.s, des), ex = dlzka(ov.dx), ey = dlzka(ov.dy);
    bool zo_znacky = false;  // the width stated by a mark
    if (const auto q = priemer_zo_znacky(ov.d * p.s, priemery)) d = *q, zo_znacky = true;
    const bool sikmy = ov.uhol && *ov.uhol > 0;
    if (ex != 0 && ey != 0 && !ov.uhol) {
        r.kontrola.append(QStringLiteral("x=") + base::py::qfmt_g(*xr) + QStringLiteral(": šikmá oválna diera — ručne"));
        return;
    }
    if (sikmy && e.plocha == QStringLiteral("p")) {
        r.kontrola.append(QStringLiteral("x=") + base::py::qfmt_g(*xr) + QStringLiteral(": šikmá oválna diera v pásnici — ručne"));
        return;
    }
    const tekla::symboly_dier::RozmeryOvalu rz = tekla::symboly_dier::_oval_podla_znacky(d, ex, ey, sikmy, znacky_ov);
    // An oval mark of the slot's width states both its sizes.
    const bool ovalom = std::any_of(znacky_ov.begin(), znacky_ov.end(), [&](const auto& z) { return z.od == rz.d; });
    d = rz.d;
    ex = rz.ex;
    ey = rz.ey;
    const double dl = d + std::max(ex, ey);
    // The view's slot marks of this slot's width: a mark of another width is
    // another group's (the part-wide check holds it against every slot).
    std::vector<std::pair<double, double>> jeho_sirky;
    for (const auto& ab : popis_ov)
        if (std::fabs(ab.first - d) < 0.6 || std::fabs(ab.second - d) < 0.6) jeho_sirky.push_back(ab);
    if (!jeho_sirky.empty()) {
        if (!_oval_matches_mark(jeho_sirky, d, dl, ex, ey, sikmy)) {
            base::py::ValueList zoznam;
            for (const auto& [a, b] : jeho_sirky) zoznam.push_back(base::py::Value::tuple({a, b}));
            // The sheet states the slot twice: which is the part, a
            // fabricator asks.
            r.kontrola.append(QStringLiteral("oválna diera ") + base::py::qfmt_g(d) + QStringLiteral("×") +
                              base::py::qfmt_g(dl) + QStringLiteral(" nesedí so značkou ") +
                              base::py::repr(base::py::Value::list(std::move(zoznam))) + QStringLiteral(" — ručne"));
        }
    }
    if (e.plocha == QStringLiteral("x")) return;

    // The slot's faces.
    std::vector<QString> plochy;
    if (e.plocha == QStringLiteral("p")) {
        const bool o_ = v_pasnici(st, QStringLiteral("o"), *xr, d + ex);
        const bool u_ = v_pasnici(st, QStringLiteral("u"), *xr, d + ex);
        const bool celny = std::any_of(st.pp.begin(), st.pp.end(), [](const PouzitelnyPohlad& w) {
            return w.p && (w.plocha == QStringLiteral("v") || w.plocha == QStringLiteral("f"));
        });
        // A front view, or the edges of flange holes one draws, would place it.
        const bool hrany = std::any_of(st.znacky_vsetky.begin(), st.znacky_vsetky.end(),
                                       [](const auto& kv) { return !kv.second.empty(); });
        if (!o_ && !u_ && (celny || hrany)) {
            r.kontrola.append(QStringLiteral("x=") + base::py::qfmt_g(*xr) +
                              QStringLiteral(": oválna diera v pásnici — bočný pohľad neurčil o/u, ručne"));
            return;
        }
        if (o_) plochy.push_back(QStringLiteral("o"));
        if (u_) plochy.push_back(QStringLiteral("u"));
        // Without a front view the flange is the one the view shows, as a
        // round hole's: the near one, the far one where the slot is drawn
        // hidden behind it.
        if (!o_ && !u_) {
            plochy.push_back(je_zhora(st) != skryty ? QStringLiteral("o") : QStringLiteral("u"));
            r.varovania.append(QStringLiteral("x=") + base::py::qfmt_g(*xr) +
                               QStringLiteral(": oválna diera v pásnici ") + plochy.back() +
                               QStringLiteral(" — výkres nemá čelný pohľad, pásnica podľa pohľadu na ňu"));
        }
    } else {
        plochy.push_back(e.plocha == QStringLiteral("f") ? QStringLiteral("v") : e.plocha);
    }
    std::optional<double> uhol_dstv;
    if (sikmy) {
        const double u = st.ref_v == QStringLiteral("dole") ? *ov.uhol : base::py::floor_mod(180.0 - *ov.uhol, 180.0);
        uhol_dstv = base::py::round(u, 2);
        const double ext = ex;
        const double rad = *uhol_dstv * std::numbers::pi / 180.0;
        // Unrounded: the row states the length along the axis, which its
        // parts rounded apart would not give back (60 at 45° as 60.01).
        ex = ext * std::fabs(std::cos(rad));
        ey = ext * std::fabs(std::sin(rad));
    }
    const std::size_t pred = r.diery.size();
    for (const QString& f : plochy) {
        Diera h = nova_diera(f, *xr, yr, d, e.zv);
        h.slot = ex;
        h.slot_y = ey;
        h.slot_uhol = uhol_dstv;
        r.diery.push_back(std::move(h));
    }
    if (!ovalom) {
        // The slot's width and its length (width and elongation) as drawn.
        const double kreslena = (ov.d + std::max(ov.dx, ov.dy)) * p.s;
        zapis_rozmer_kresby(st, e, pred, zo_znacky ? std::nullopt : std::optional(ov.d * p.s), std::pair{kreslena, dl});
    }
    if (ex == 0 && ey == 0 && !sikmy) pridaj_kruh_do_mapy(st, ov.cx, ov.cy, ov.d / 2.0);
    QString msg = QStringLiteral("x=") + base::py::qfmt_g(*xr) + QStringLiteral(": oválna diera Ø") + base::py::qfmt_g(d) + QStringLiteral(" × ") + base::py::qfmt_g(dl);
    if (sikmy) msg += QStringLiteral(" pod ") + base::py::qfmt_g(*uhol_dstv) + QStringLiteral("°");
    if (!r.info.contains(msg)) r.info.append(msg);
}

void ovaly_pohladu(Stav& st, const PouzitelnyPohlad& e) {
    Vysledok& r = *st.r;
    std::vector<int> nerozp;
    // Each slot with its group's marks: the slot is held against those, a
    // slot of the same width in another group against its own.
    struct OvalSkupiny {
        tekla::symboly_dier::Oval ov;
        std::vector<double> priemery;
        std::vector<std::pair<double, double>> popis;
        std::vector<tekla::symboly_dier::ZnackaOvalu> znacky;
        bool skryty = false;  // the group drawn hidden only
    };
    std::vector<OvalSkupiny> ovaly;
    // Every group's slots, also of a group that has round holes besides
    // (a circle drawn inside a slot is dropped with the slots' checks).
    const std::vector<QStringList> zn_skupin = znacky_skupin(*e.tv, e.p->s);
    for (std::size_t g = 0; g < e.tv->bolty.size(); ++g) {
        const Bolt& b = e.tv->bolty[g];
        if (b.oblukyg.empty() && b.ciary.empty()) continue;
        const auto o = tekla::symboly_dier::_ovaly_vsetky(b.ciary, b.oblukyg, &nerozp);
        if (o.empty()) continue;
        const QStringList& zn = zn_skupin[g];
        const std::vector<double> pri = priemery_znaciek(zn);
        const auto popis = popisy_ovalov(zn);
        const auto znacky = tekla::symboly_dier::znacky_ovalov(zn);
        for (const tekla::symboly_dier::Oval& ov : o)
            ovaly.push_back({ov, pri, popis, znacky, b.skryte > 0 && b.plne == 0});
    }
    if (!nerozp.empty())
        r.kontrola.append(QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": neznámy tvar diery (uzavretá čiara z ") +
                          QString::number(nerozp.front()) + QStringLiteral(" úsečiek, nie ovál) — ručne"));

    for (const OvalSkupiny& o : ovaly) oval_diera(st, e, o.ov, o.popis, o.znacky, o.priemery, o.skryty);
}

// ---------------------------------------------------------------------------
// Diameters against the hole marks

void priemery_proti_znackam(Stav& st, const PouzitelnyPohlad& e) {
    const auto pri = priemery_znaciek(e.tv->znacky_dier);
    if (pri.empty()) return;
    const double s = e.p->s;
    for (const Kruh& c : st.kruhy) {
        if (c.lt == HIDDEN_KRIZ) continue;
        const double d = priemer_kresby(st, e, c.r);
        // A tapped hole is stated by its thread note.
        const bool zavitom = std::any_of(e.tv->zahlbenia.begin(), e.tv->zahlbenia.end(), [&](const auto& z) {
            return z && z->druh == QStringLiteral("zavit") && z->chyba_M.isEmpty() && diera_zavitu(d, z->M);
        });
        if (_diameter_in_marks(pri, d) || zavitom) continue;
        const bool presny = std::fabs(2 * c.r * s - d) <= 0.05;
        base::py::ValueList zoznam(pri.begin(), pri.end());
        st.r->varovania.append(QStringLiteral("Ø") + base::py::qfmt_g(d) + QStringLiteral(" nie je v značkách dier (") +
                               base::py::repr(base::py::Value::list(std::move(zoznam))) + QStringLiteral(")") +
                               (presny ? QStringLiteral(" — priemer z kresby presne v mierke, značky dier ho "
                                                        "neuvádzajú; overiť")
                                       : QStringLiteral(" — overiť")));
    }
}

// ---------------------------------------------------------------------------
// Slot marks against the part's slots

void ovaly_proti_znackam(Stav& st) {
    Vysledok& r = *st.r;
    QStringList videne;
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.tv) continue;
        for (const QString& t : e.tv->znacky_dier) {
            if (videne.contains(t)) continue;
            videne << t;
            for (const auto& ab : popisy_ovalov({t})) {
                const QString par = u"("_s + QString::fromStdString(base::py::repr(ab.first)) + u", "_s +
                                    QString::fromStdString(base::py::repr(ab.second)) + u")"_s;
                // Held by its own view already.
                if (std::any_of(r.kontrola.begin(), r.kontrola.end(), [&](const QString& v) {
                        return v.contains(u"nesedí so značkou"_s) && v.contains(par);
                    }))
                    continue;
                QStringList ovaly;
                bool sedi = false;
                for (const Diera& h : r.diery) {
                    if (!(h.slot > 0 || h.slot_y > 0)) continue;
                    const double dl = h.d + drawing::diery::predlzenie_ovalu(h);
                    if (_oval_matches_mark({ab}, h.d, dl, h.slot, h.slot_y, h.slot_uhol.has_value())) sedi = true;
                    const QString o =
                        base::py::qfmt_g(h.d) + u"×"_s + base::py::qfmt_g(dl) + u" ("_s + h.plocha + u")"_s;
                    if (!ovaly.contains(o)) ovaly << o;
                }
                if (sedi) continue;
                r.kontrola << u"pohľad "_s + e.tv->vid + u": značka dier „"_s + t + u"“ uvádza ovál "_s +
                                  base::py::qfmt_g(ab.first) + u"×"_s + base::py::qfmt_g(ab.second) +
                                  (ovaly.isEmpty() ? u", diel taký ovál nemá"_s
                                                   : u", diel má ovály "_s + ovaly.join(u", "_s)) +
                                  u" — ručne"_s;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Written sizes against the drawn ones

void rozmery_proti_kresbe(Stav& st) {
    Vysledok& r = *st.r;
    // Per view in the order the holes come, then by (drawn, written): the
    // number of holes and slots.
    std::vector<QString> vidy;
    std::map<std::tuple<std::size_t, double, double>, int> priemery, dlzky;
    for (const Diera& h : r.diery) {
        const auto it = st.rozmery_kresby.find(h.ident.v);
        // A countersink or a thread mark states the hole's size.
        if (it == st.rozmery_kresby.end() || h.zahlbenie || h.zavit) continue;
        const Stav::RozmerKresby& k = it->second;
        const auto v = std::find(vidy.begin(), vidy.end(), k.vid);
        const std::size_t iv = static_cast<std::size_t>(v - vidy.begin());
        if (v == vidy.end()) vidy.push_back(k.vid);
        // A drawn size the written one differs from by a tenth or more (a
        // slot's length between chords, taken to the half millimetre) is
        // named with what was written.
        if (k.d && std::fabs(h.d - *k.d) >= 0.1 - 1e-9) ++priemery[{iv, *k.d, h.d}];
        if (k.dlzka && std::fabs(k.dlzka->second - k.dlzka->first) >= 0.1 - 1e-9)
            ++dlzky[{iv, k.dlzka->first, k.dlzka->second}];
    }
    QStringList uz(r.varovania);
    const auto pridaj = [&](const QString& t) {
        if (!uz.contains(t)) uz << t, r.varovania << t;
    };
    for (const auto& [kluc, n] : priemery) {
        const auto& [iv, kreslena, zapisana] = kluc;
        pridaj(u"Ø z výkresu "_s + base::py::qfmt_g(kreslena) + u" (pohľad "_s + vidy[iv] + u", "_s + pocet_dier(n) +
               u") — v NC1 Ø"_s + base::py::qfmt_g(zapisana) + u", zaokrúhlený na pol milimetra; overiť priemer"_s);
    }
    for (const auto& [kluc, n] : dlzky) {
        const auto& [iv, kreslena, zapisana] = kluc;
        pridaj(u"dĺžka oválu z výkresu "_s + base::py::qfmt_g(kreslena) + u" (pohľad "_s + vidy[iv] + u", "_s +
               pocet_dier(n) + u") — v NC1 "_s + base::py::qfmt_g(zapisana) +
               u", zaokrúhlená na pol milimetra; overiť dĺžku"_s);
    }
}

// ---------------------------------------------------------------------------
// Hole marks' counts against the drawn holes

namespace {

// A group drawn hidden alone: its circles, lines and arcs none of them solid.
bool skryta_skupina(const Bolt& b) {
    const bool kruhy =
        std::all_of(b.kruhy.begin(), b.kruhy.end(), [](const Kruh& c) { return !tekla::zahlbenia::_plna(c.lt); });
    return kruhy && b.plne == 0 && (b.skryte > 0 || !b.kruhy.empty());
}

// The holes of a bolt group: one per place, a circle or a slot (a hole seen
// through both flanges, a countersink's two circles and a bolt drawn in its
// slot are one; places within a thousandth of a unit are one, however their
// digits round), each (x, y, the radius it is drawn with); and per place
// the radii its size is drawn with: its circles' and a slot's half width
// (none for a cross, whose arms give no size).
std::vector<std::array<double, 3>> miesta_skupiny(const Bolt& b, std::vector<std::vector<double>>& velkosti_miest) {
    std::vector<std::array<double, 3>> miesta;
    base::Zhluky<2> body(0.001);
    const auto pridaj = [&](double x, double y, double r) {
        const std::size_t i = body.pridaj({x, y});
        if (i == miesta.size()) miesta.push_back({x, y, r});
        return i;
    };
    const auto konecne = [](double x, double y) {
        return std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e12 && std::abs(y) < 1e12;
    };
    velkosti_miest.clear();
    const auto velkost = [&](std::size_t i, double r) {
        velkosti_miest.resize(std::max(velkosti_miest.size(), i + 1));
        velkosti_miest[i].push_back(r);
    };
    for (const Kruh& c : b.kruhy)
        if (konecne(c.cx, c.cy)) velkost(pridaj(c.cx, c.cy, c.r), c.r);
    if (!b.ciary.empty() || !b.oblukyg.empty())
        for (const tekla::symboly_dier::Oval& o : tekla::symboly_dier::_ovaly_vsetky(b.ciary, b.oblukyg, nullptr))
            if (konecne(o.cx, o.cy)) {
                const double dosah = o.d / 2 + std::max(o.dx, o.dy) / 2;
                bool v_kruhu = false;
                for (const Kruh& c : b.kruhy) v_kruhu = v_kruhu || std::hypot(c.cx - o.cx, c.cy - o.cy) <= dosah;
                if (!v_kruhu) velkost(pridaj(o.cx, o.cy, o.d / 2), o.d / 2);
            }
    // A hole drawn as the export's broken cross alone (no circle of its
    // own, no slot round it) is a hole of the group too.
    if (!b.ciary.empty()) {
        const auto ovaly = tekla::symboly_dier::_ovaly_vsetky(b.ciary, b.oblukyg, nullptr);
        for (const tekla::symboly_dier::KruhZnacky& k : tekla::symboly_dier::_krize(b.ciary)) {
            if (!konecne(k.cx, k.cy)) continue;
            const bool v_kruhu = std::any_of(b.kruhy.begin(), b.kruhy.end(), [&](const Kruh& c) {
                return std::hypot(c.cx - k.cx, c.cy - k.cy) <= c.r;
            });
            const bool v_ovale = std::any_of(ovaly.begin(), ovaly.end(), [&](const tekla::symboly_dier::Oval& o) {
                return std::hypot(o.cx - k.cx, o.cy - k.cy) <= o.d / 2 + std::max(o.dx, o.dy) / 2;
            });
            if (!v_kruhu && !v_ovale) pridaj(k.cx, k.cy, k.r);
        }
    }
    return miesta;
}

}  // namespace

std::vector<FiguraZnacky> figury_znacky(const QString& text) {
    std::vector<FiguraZnacky> out;
    for (FiguraZnacky& f : tekla::symboly_dier::figury_dier(text))
        if (f.s_poctom) out.push_back(std::move(f));
    return out;
}

std::optional<std::vector<std::optional<long long>>> pocty_znacky(const QString& text) {
    std::vector<std::optional<long long>> out;
    for (const FiguraZnacky& f : figury_znacky(text)) out.push_back(f.pocet);
    if (out.empty()) return std::nullopt;
    return out;
}

void pocty_zo_znaciek(Stav& st) {
    Vysledok& r = *st.r;
    if (st.desatinne) return;
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.tv || e.tv->bolty.empty()) continue;
        const std::vector<Bolt>& bolty = e.tv->bolty;
        std::vector<std::vector<std::array<double, 3>>> miesta;
        std::vector<std::vector<std::vector<double>>> velkosti_miest(bolty.size());
        for (std::size_t g = 0; g < bolty.size(); ++g) miesta.push_back(miesta_skupiny(bolty[g], velkosti_miest[g]));
        // The marks that state a count, each held against one group: the
        // group its leader ends at or, without a leader, the group it stands
        // by (the nearest hole). Where the leader ends at holes of several
        // groups (the far flange's under the near one's, each group with a
        // mark of its own), the mark takes a group no mark took yet, one
        // whose holes it counts before any other.
        struct Pocet {
            long long uvedene = 0;
            bool necitatelne = false;
            QStringList texty;
            std::vector<double> priemery;  // the diameters its marks state
        };
        struct Skupina : Pocet {
            // The same per set of diameters a mark states: a group of holes
            // of several sizes, each marked, holds each mark to the holes of
            // its own size.
            std::map<std::vector<double>, Pocet> podla_priemerov;
        };
        std::vector<Skupina> skupiny(bolty.size());
        // Every place of every group by its x, for the nearest hole to a
        // mark: (x, y, radius, group).
        std::vector<std::tuple<double, double, double, std::size_t>> podla_x;
        double r_max = 0;
        // Whether a place drawn with radius rr is of one of the diameters,
        // at the drawing's accuracy.
        const double s_v = e.p ? e.p->s : 0.0, presnost = drawing::diery::presnost_kresby(s_v);
        const auto priemer_z = [&](const std::vector<double>& priemery, double rr) {
            return s_v > 0 && std::isfinite(rr) && std::any_of(priemery.begin(), priemery.end(), [&](double d) {
                       return std::fabs(2 * rr * s_v - d) <= presnost;
                   });
        };
        // The places a group's marks of these diameters count: in a group
        // whose holes are drawn at several sizes, every place but those
        // drawn at none of the diameters, where some are drawn at one;
        // every place otherwise.
        const auto pocet_miest = [&](std::size_t g, const std::vector<double>& priemery) {
            std::size_t vlastne = 0, cudzie = 0;
            for (const std::vector<double>& polomery : velkosti_miest[g])
                if (!polomery.empty())
                    ++(std::any_of(polomery.begin(), polomery.end(), [&](double rr) { return priemer_z(priemery, rr); })
                           ? vlastne
                           : cudzie);
            return static_cast<long long>(miesta[g].size() - (vlastne > 0 ? cudzie : 0));
        };
        if (!e.tv->znacky_dier_bez_odkazu.empty() || !e.tv->znacky_dier_geo.empty()) {
            for (std::size_t g = 0; g < bolty.size(); ++g)
                for (const auto& [mx, my, rr] : miesta[g]) {
                    podla_x.emplace_back(mx, my, rr, g);
                    if (std::isfinite(rr)) r_max = std::max(r_max, rr);
                }
            std::sort(podla_x.begin(), podla_x.end());
        }
        // Every place by its x outward from x, while one may lie within
        // `hranica` of the point (which `skus` lowers as it finds nearer ones).
        const auto okolo = [&](double x, const double& hranica, const auto& skus) {
            const auto od =
                std::lower_bound(podla_x.begin(), podla_x.end(), std::tuple{x, -INFINITY, 0.0, std::size_t{0}});
            for (auto it = od; it != podla_x.end() && std::get<0>(*it) - x - r_max <= hranica + 1e-9; ++it) skus(*it);
            for (auto it = od; it != podla_x.begin() && x - std::get<0>(*std::prev(it)) - r_max <= hranica + 1e-9; --it)
                skus(*std::prev(it));
        };
        // The places of group g whose drawn size holds the point (x, y):
        // the holes a leader ending there points at.
        const auto miesta_v = [&](std::size_t g, double x, double y) {
            std::vector<std::size_t> out;
            for (std::size_t i = 0; i < miesta[g].size() && i < velkosti_miest[g].size(); ++i)
                for (const double rr : velkosti_miest[g][i])
                    if (std::hypot(x - miesta[g][i][0], y - miesta[g][i][1]) <= rr + 0.05) {
                        out.push_back(i);
                        break;
                    }
            return out;
        };
        // A drawn radius as the diameter it states, to the drawing's decimals.
        const auto priemer_miesta = [&](double rr) { return base::py::round(2 * rr * s_v, 1); };
        // The holes at (z.x, z.y) of group g are of a size the mark states: a
        // mark of another size is named with them. `odkaz`: its leader ends
        // there, else the mark stands by them.
        const auto pri_odkaze = [&](const ZnackaDieryGeo& z, std::size_t g, const std::vector<double>& priemery,
                                    bool odkaz) {
            if (!(s_v > 0)) return;
            // A diameter no hole of the part has is named as such (zluc_diery).
            if (std::none_of(r.diery.begin(), r.diery.end(), [&](const Diera& h) {
                    return std::any_of(priemery.begin(), priemery.end(),
                                       [&](double n) { return _diameter_in_marks({h.d}, n); });
                }))
                return;
            const std::vector<std::size_t> jeho_miesta = miesta_v(g, z.x, z.y);
            if (jeho_miesta.empty()) return;
            // A place of several circles (a countersink's, a bolt in its
            // hole) is of the mark's size where one of them is.
            std::set<double> ine;
            for (const std::size_t i : jeho_miesta) {
                const std::vector<double>& polomery = velkosti_miest[g][i];
                if (std::any_of(polomery.begin(), polomery.end(),
                                [&](double rr) { return priemer_zo_znacky(2 * rr * s_v, priemery).has_value(); }))
                    return;
                ine.insert(priemer_miesta(*std::min_element(polomery.begin(), polomery.end())));
            }
            // The group's holes of the sizes the leader ends at.
            QStringList diery;
            for (const double d : ine) {
                int n = 0;
                for (const std::vector<double>& polomery : velkosti_miest[g])
                    n += std::any_of(polomery.begin(), polomery.end(),
                                     [&](double rr) { return std::fabs(priemer_miesta(rr) - d) < 1e-9; });
                diery << pocet_dier(n) + u" Ø"_s + base::py::qfmt_g(d);
            }
            QStringList uvadza, na;
            for (const double d : std::set<double>(priemery.begin(), priemery.end()))
                uvadza << u"Ø"_s + base::py::qfmt_g(d);
            for (const double d : ine) na << u"Ø"_s + base::py::qfmt_g(d);
            const QString t = u"pohľad "_s + e.tv->vid + u": značka dier „"_s + z.text + u"“ uvádza "_s +
                              uvadza.join(u" a "_s) +
                              (odkaz ? u", jej odkaz ukazuje na dieru "_s : u", stojí pri diere "_s) +
                              na.join(u" a "_s) + u" (skupina: "_s + diery.join(u", "_s) + u") — ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola.append(t);
        };
        // A mark that states no count ("D26", "Ø26", "%%c26": one hole's) is
        // held against the hole its leader ends in or, without a leader, the
        // hole nearest to it, whatever other holes of its size the view has.
        const auto bez_poctu = [&](const ZnackaDieryGeo& z, bool odkaz) {
            std::vector<double> priemery;
            for (const FiguraZnacky& fz : tekla::symboly_dier::figury_dier(z.text))
                if (fz.priemer) priemery.push_back(*fz.priemer);
            if (priemery.empty() || !std::isfinite(z.x) || !std::isfinite(z.y)) return;
            if (odkaz) {
                for (std::size_t g = 0; g < bolty.size(); ++g)
                    if (!miesta[g].empty() && ukazuje_na(bolty[g], z.x, z.y)) pri_odkaze(z, g, priemery, true);
                return;
            }
            double najblizsie = INFINITY;
            std::optional<std::tuple<double, double, double, std::size_t>> miesto;
            okolo(z.x, najblizsie, [&](const std::tuple<double, double, double, std::size_t>& q) {
                const double d = std::max(0.0, std::hypot(std::get<0>(q) - z.x, std::get<1>(q) - z.y) - std::get<2>(q));
                if (std::isfinite(d) && d < najblizsie - 1e-9) najblizsie = d, miesto = q;
            });
            if (miesto)
                pri_odkaze({z.text, std::get<0>(*miesto), std::get<1>(*miesto)}, std::get<3>(*miesto), priemery, false);
        };
        const auto priradi = [&](const ZnackaDieryGeo& z, bool odkaz) {
            const auto pocty = pocty_znacky(z.text);
            if (!pocty) return bez_poctu(z, odkaz);
            long long n = 0;
            bool necitatelne = false;
            for (const std::optional<long long>& p : *pocty) {
                n += p.value_or(0);
                necitatelne = necitatelne || !p;
            }
            // The diameters the mark states, each held against a place's
            // drawn diameter at the drawing's accuracy.
            std::vector<double> priemery;
            for (const FiguraZnacky& fz : figury_znacky(z.text))
                if (fz.priemer) priemery.push_back(*fz.priemer);
            const auto jeho = [&](double rr) { return priemer_z(priemery, rr); };
            const auto ma_jeho = [&](std::size_t g) {
                return std::any_of(miesta[g].begin(), miesta[g].end(), [&](const std::array<double, 3>& m) {
                    return std::isfinite(m[2]) && jeho(m[2]);
                });
            };
            std::vector<std::size_t> kandidati;
            bool na_hrany = false;  // the leader ends at a group drawn by its edges alone (no cross)
            if (odkaz)
                for (std::size_t g = 0; g < bolty.size(); ++g)
                    if (ukazuje_na(bolty[g], z.x, z.y)) {
                        if (!miesta[g].empty()) kandidati.push_back(g);
                        else if (tekla::symboly_dier::_krize(bolty[g].ciary).empty() &&
                                 tekla::symboly_dier::_plus_krize(bolty[g].ciary).empty())
                            na_hrany = true;
                    }
            // A group of edges (holes seen from the side) has no places to
            // count here: its mark is no other group's, and its count is
            // said to be unchecked rather than passed.
            if (kandidati.empty() && na_hrany) {
                const QString t =
                    u"pohľad "_s + e.tv->vid + u": značka dier „"_s + z.text +
                    u"“ ukazuje na hrany dier z boku — počet dier sa v tomto pohľade overiť nedá, overiť"_s;
                if (!r.varovania.contains(t)) r.varovania.append(t);
                return;
            }
            if (kandidati.empty() && std::isfinite(z.x) && std::isfinite(z.y)) {
                // The nearest hole's groups: a mark beside its group, or a
                // leader that ends by a hole rather than in it. Outward from
                // the mark's x until no hole can lie nearer; among the holes
                // of the diameters it states where the view draws any (a
                // hole of another group may lie nearer, the groups side by
                // side).
                const bool podla_priemeru = std::any_of(podla_x.begin(), podla_x.end(), [&](const auto& q) {
                    const double rr = std::get<2>(q);
                    return std::isfinite(rr) && jeho(rr);
                });
                double najblizsie = INFINITY;
                const auto skus = [&](const std::tuple<double, double, double, std::size_t>& q) {
                    const auto& [x, y, rr, g] = q;
                    if (podla_priemeru && !(std::isfinite(rr) && jeho(rr))) return;
                    const double d = std::max(0.0, std::hypot(x - z.x, y - z.y) - rr);
                    if (!std::isfinite(d)) return;
                    if (d < najblizsie - 1e-9) {
                        najblizsie = d;
                        kandidati = {g};
                    } else if (d <= najblizsie + 1e-9 &&
                               std::find(kandidati.begin(), kandidati.end(), g) == kandidati.end()) {
                        kandidati.push_back(g);
                    }
                };
                okolo(z.x, najblizsie, skus);
                std::sort(kandidati.begin(), kandidati.end());
            }
            // A leader that ends in a hole drawn is that hole's group's,
            // whatever other group's lines enclose the end (a row of slots
            // whose lines span the holes between them): the mark is held
            // against the holes it points at, of whatever size it states.
            if (odkaz && kandidati.size() > 1) {
                const auto drzi = [&](std::size_t g) { return !miesta_v(g, z.x, z.y).empty(); };
                if (std::any_of(kandidati.begin(), kandidati.end(), drzi))
                    std::erase_if(kandidati, [&](std::size_t g) { return !drzi(g); });
            }
            // A leader ending where the lines of one group enclose the holes
            // of another (a row of slots round a row of holes) points at
            // both: the mark is the group's of the diameter it states.
            if (kandidati.size() > 1 && std::any_of(kandidati.begin(), kandidati.end(), ma_jeho))
                std::erase_if(kandidati, [&](std::size_t g) { return !ma_jeho(g); });
            if (kandidati.empty()) return;
            const auto volna = [&](std::size_t g) { return skupiny[g].texty.isEmpty(); };
            const auto sedi = [&](std::size_t g) { return !necitatelne && n == pocet_miest(g, priemery); };
            std::size_t g = kandidati.front();
            bool najdena = false;
            for (int krok = 0; krok < 3 && !najdena; ++krok)
                for (const std::size_t k : kandidati)
                    if (krok == 0 ? volna(k) && sedi(k) : krok == 1 ? volna(k) : sedi(k)) {
                        g = k, najdena = true;
                        break;
                    }
            Skupina& s = skupiny[g];
            std::vector<double> kluc = priemery;
            std::sort(kluc.begin(), kluc.end());
            kluc.erase(std::unique(kluc.begin(), kluc.end()), kluc.end());
            for (Pocet* t : {static_cast<Pocet*>(&s), &s.podla_priemerov[kluc]}) {
                t->uvedene += n;
                t->necitatelne = t->necitatelne || necitatelne;
                if (!t->texty.contains(z.text)) t->texty << z.text;
                t->priemery.insert(t->priemery.end(), priemery.begin(), priemery.end());
            }
            // The holes the leader ends in are of a size the mark states: a
            // mark of another size is named with them.
            if (odkaz && !priemery.empty()) pri_odkaze(z, g, priemery, true);
        };
        for (const ZnackaDieryGeo& z : e.tv->znacky_dier_geo) priradi(z, true);
        for (const ZnackaDieryGeo& z : e.tv->znacky_dier_bez_odkazu) priradi(z, false);
        // Marks of several sizes on one group each count the holes of their
        // sizes, where every size they state is drawn in the group and
        // every mark states one; else they count the group together.
        const auto po_velkostiach = [&](std::size_t g) {
            const Skupina& s = skupiny[g];
            if (s.podla_priemerov.size() < 2) return false;
            for (const auto& [priemery, t] : s.podla_priemerov) {
                if (priemery.empty()) return false;
                bool nakreslene = false;
                for (const std::vector<double>& polomery : velkosti_miest[g])
                    for (const double rr : polomery) nakreslene = nakreslene || priemer_z(priemery, rr);
                if (!nakreslene) return false;
            }
            return true;
        };
        // The view's holes drawn at one of the diameters, each in a group of
        // its own and drawn as the marked one is, seen or hidden: a group of
        // several holes is counted by its own mark, and its holes, or a lone
        // hole of the far wall or flange seen through the near one, make no
        // lone hole's mark right.
        const auto v_pohlade = [&](std::size_t ja, const std::vector<double>& priemery) {
            long long n = 0;
            for (std::size_t k = 0; k < velkosti_miest.size(); ++k) {
                const std::vector<std::vector<double>>& g = velkosti_miest[k];
                if (g.size() == 1 && skryta_skupina(bolty[k]) == skryta_skupina(bolty[ja]))
                    n += std::any_of(g.front().begin(), g.front().end(),
                                     [&](double rr) { return priemer_z(priemery, rr); });
            }
            return n;
        };
        const auto skontroluj = [&](std::size_t g, const Pocet& s) {
            const long long drawn = pocet_miest(g, s.priemery);
            if (s.texty.isEmpty() || (!s.necitatelne && s.uvedene == drawn)) return;
            // Holes drawn each in a group of its own (one hole a bolt
            // block) are held against the view's holes of the size: none
            // fewer than the mark states.
            const long long vo_view = s.priemery.empty() ? 0 : v_pohlade(g, s.priemery);
            const bool po_jednej = !s.necitatelne && drawn == 1 && s.uvedene > drawn && vo_view > 1;
            if (po_jednej && s.uvedene <= vo_view) return;
            const QString uvadza = s.necitatelne ? u"počet, ktorý nie je číslo"_s : QString::number(s.uvedene);
            // Held against the view's holes of its size, the mark is named
            // with their count, not its own one-hole group's.
            QString ma;
            if (po_jednej) {
                std::vector<double> d = s.priemery;
                std::sort(d.begin(), d.end());
                d.erase(std::unique(d.begin(), d.end()), d.end());
                QStringList na;
                for (const double x : d) na << u"Ø"_s + base::py::qfmt_g(x);
                ma = u", v pohľade sú "_s + pocet_dier(static_cast<int>(vo_view)) + u" "_s + na.join(u" a "_s) +
                     u", každá v skupine sama"_s;
            } else {
                ma = u", skupina má v kresbe "_s + pocet_dier(static_cast<int>(drawn));
            }
            const QString t = u"pohľad "_s + e.tv->vid + u": značka dier „"_s + s.texty.join(u"“, „"_s) +
                              u"“ uvádza "_s + uvadza + ma + u" — ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola.append(t);
        };
        for (std::size_t g = 0; g < bolty.size(); ++g) {
            if (!po_velkostiach(g)) {
                skontroluj(g, skupiny[g]);
                continue;
            }
            for (const auto& [priemery, t] : skupiny[g].podla_priemerov) skontroluj(g, t);
        }
    }
}

// ---------------------------------------------------------------------------

void diery_pohladu(Stav& st, std::size_t i) {
    const PouzitelnyPohlad e = st.pp.at(i);
    sustredne_diery(st, e);
    diery_z_kruhov(st, e);
    zahlbenia_skupin(st, e);
    ovaly_pohladu(st, e);
    priemery_proti_znackam(st, e);
}

}  // namespace tekla::diel
