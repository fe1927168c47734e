#include "tekla/diel/pohlady.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/posuny.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "tekla/diel/cisla.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/diel/pravidla_dlzka.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/spracuj_diel_detail.hpp"
#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/mierka_detail.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::diel {

namespace py = base::py;

namespace {

const QString POHLADY_POHLAD = QStringLiteral("pohľad ");

std::optional<double> mierka_z(const Stav& st, std::size_t i) {
    if (!st.mierky_vs || i >= st.mierky_vs->size()) return std::nullopt;
    const std::optional<double> s = (*st.mierky_vs)[i];
    if (s && *s > 0) return s;
    return std::nullopt;
}

// The distinct scales of the views, in the order they first occur; the view
// `okrem` and the value `ina_nez` left out when given.
std::vector<double> kandidati(const Stav& st, std::optional<std::size_t> okrem = std::nullopt,
                              std::optional<double> ina_nez = std::nullopt) {
    if (!st.mierky_vs) return {};
    return _other_view_scales(*st.mierky_vs, okrem, ina_nez);
}

std::vector<std::optional<double>> hrubky(const Stav& st) { return hrubky_stien(st.code, st.tw_t, st.tf_t); }

// Builds the model at the step's scale (the drawing is exact when the
// dimensions are whole millimetres).
void postav_model(const Stav& st, KrokPohladu& k) {
    const std::size_t pred = k.tv->segs.size();
    k.p = std::make_shared<Pohlad11>(k.tv, *k.s);
    k.p->kresba_presna = !st.desatinne;
    k.dl = k.p->x1 - k.p->x0;
    // A filtered copy shares its lines with the view of `vs`: the break
    // teeth the model takes out are gone from both.
    const TPohladPtr& orig = st.vs[k.i_vw];
    if (orig && orig != k.tv && k.tv->segs.size() != pred && orig->segs.size() == pred) orig->segs = k.tv->segs;
}

drawing::rezy::Strbina strbina(const tekla::profil_pohlady::Strbina& s) {
    drawing::rezy::Strbina out;
    out.druh = s.druh;
    out.x1 = s.x1;
    out.x2 = s.x2;
    out.rovina = s.rovina;
    out.w1 = s.w1;
    out.w2 = s.w2;
    if (s.dalej) out.dalej = drawing::rezy::Strbina::Dalej{s.dalej->x1, s.dalej->x2, s.dalej->blizsia};
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and foreign holes

// A view of several Part blocks draws the parts welded to this one (an end
// plate, a stiffener, a gusset) each in a block of its own: the part's block
// is the one whose extent, at one of the view's scales `mierky` (real mm per
// drawn unit), is the part's length by its height or width (within 1 %);
// with no scale known, the one whose extent stands as the length to the
// height or width. A welded part of the part's proportions is drawn at
// another size. The other blocks' lines are no edges of the part. The view
// narrowed to that block, or nothing when no one block is the part's alone.
std::optional<TPohlad> len_blok_dielu(const TPohlad& v, double L, double h, double b,
                                      const std::vector<double>& mierky) {
    const std::vector<PartRozsah>& r = v.part_rozsahy;
    if (r.size() < 2 || !(L > 0) || !(h > 0) || !std::isfinite(L) || !std::isfinite(h) || !std::isfinite(b))
        return std::nullopt;
    const std::size_t ns = v.segs.size(), na = v.arcs.size();
    std::optional<std::size_t> vybrany;
    std::size_t dielov = 0;
    std::size_t s0v = 0, s1v = 0, a0v = 0, a1v = 0;
    std::array<double, 4> boxv{};
    std::vector<std::pair<std::size_t, std::array<double, 4>>> boxy;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t s0 = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, r[i].segs_od)), ns);
        const std::size_t a0 = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, r[i].arcs_od)), na);
        const std::size_t s1 =
            i + 1 < r.size() ? std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, r[i + 1].segs_od)), s0, ns)
                             : ns;
        const std::size_t a1 =
            i + 1 < r.size() ? std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, r[i + 1].arcs_od)), a0, na)
                             : na;
        if (r[i].zlom || s1 <= s0) continue;
        ++dielov;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool prvy = true;
        for (std::size_t j = s0; j < s1; ++j) {
            const Ciara& c = v.segs[j];
            if (_os(c.lt)) continue;
            if (prvy) x0 = x1 = c.x1, y0 = y1 = c.y1, prvy = false;
            x0 = std::min({x0, c.x1, c.x2});
            x1 = std::max({x1, c.x1, c.x2});
            y0 = std::min({y0, c.y1, c.y2});
            y1 = std::max({y1, c.y1, c.y2});
        }
        if (!prvy) boxy.push_back({i, {x0, y0, x1, y1}});
        const double dx = x1 - x0, dy = y1 - y0;
        if (prvy || !(dx > 0) || !(dy > 0)) continue;
        const auto blizko = [](double a, double z, double s) {
            return std::fabs(a - z) <= std::max(0.01 * z, drawing::diery::presnost_kresby(s));
        };
        const auto sedi = [&](double rozmer) {
            if (!(rozmer > 0)) return false;
            if (mierky.empty()) return std::fabs(dx / dy - L / rozmer) <= 0.01 * (L / rozmer);
            return std::any_of(mierky.begin(), mierky.end(),
                               [&](double s) { return blizko(dx * s, L, s) && blizko(dy * s, rozmer, s); });
        };
        if (!sedi(h) && !sedi(b)) continue;
        if (vybrany) return std::nullopt;
        vybrany = i;
        s0v = s0, s1v = s1, a0v = a0, a1v = a1;
        boxv = {x0, y0, x1, y1};
    }
    if (!vybrany || dielov < 2) return std::nullopt;
    TPohlad u = v;
    u.segs.assign(v.segs.begin() + static_cast<std::ptrdiff_t>(s0v), v.segs.begin() + static_cast<std::ptrdiff_t>(s1v));
    u.arcs.assign(v.arcs.begin() + static_cast<std::ptrdiff_t>(a0v), v.arcs.begin() + static_cast<std::ptrdiff_t>(a1v));
    u.part_rozsahy = {PartRozsah{r[*vybrany].blok, 0, 0}};
    len_kruhy_bloku(u, boxv);
    for (const auto& [i, b] : boxy)
        if (i != *vybrany) u.ine_diely.push_back(b);
    return u;
}

void zaciatok_prechodu(Stav& st) {
    for (TPohladPtr& tv : st.vs) {
        if (!tv || tv->part_rozsahy.size() < 2) continue;
        // The sheet's scale and the one the view's own dimensions give.
        std::vector<double> mierky;
        for (const std::optional<double> s : {st.mierka, mierka_pohladu(st, *tv)})
            if (s && *s > 0 && std::isfinite(*s) && std::find(mierky.begin(), mierky.end(), *s) == mierky.end())
                mierky.push_back(*s);
        if (std::optional<TPohlad> u = len_blok_dielu(*tv, st.r->dlzka, st.h, st.b, mierky))
            tv = std::make_shared<TPohlad>(std::move(*u));
    }
    st.pp.clear();
    st.hole_pohlady = 0;
    st.holy_dlzka = false;
    st.kratke_pohlady.clear();
    st.koncove.clear();
    st.hranove.clear();
    st.detaily.clear();
    std::vector<std::optional<double>> mierky;
    mierky.reserve(st.vs.size());
    for (const TPohladPtr& tv : st.vs) mierky.push_back(mierka_pohladu(st, *tv));
    st.mierky_vs = std::move(mierky);
    tekla::profil_pohlady::StrbinyRury sr = tekla::profil_pohlady::_strbiny_rury(*st.r, st.vs, *st.mierky_vs);
    st.kresba_pohladu.clear();
    st.nepouzite.clear();
    for (std::size_t i = 0; i < sr.vs.size() && i < st.vs.size(); ++i)
        if (sr.vs[i] && st.vs[i] && sr.vs[i] != st.vs[i]) st.kresba_pohladu[sr.vs[i].get()] = st.vs[i];
    st.vs = std::move(sr.vs);
    std::vector<drawing::rezy::Strbina> strbiny;
    strbiny.reserve(sr.strbiny.size());
    for (const tekla::profil_pohlady::Strbina& s : sr.strbiny) strbiny.push_back(strbina(s));
    st.strbiny = std::move(strbiny);
}

bool nie_privela_ciar(Stav& st, KrokPohladu& k) {
    const std::size_t n = static_cast<std::size_t>(std::count_if(
        k.tv->segs.begin(), k.tv->segs.end(), [](const Ciara& c) { return tekla::zahlbenia::_plna(c.lt); }));
    if (n <= MAX_CIAR_POHLADU) return true;
    _mak(*st.r,
         POHLADY_POHLAD + k.tv->vid + QStringLiteral(": ") + QString::number(n) +
             QStringLiteral(" čiar — viac, ako má pohľad dielu (vzor alebo text rozložený na čiary?), nečítaný"));
    return false;
}

bool cudzie_diery(Stav& st, KrokPohladu& k) {
    const TPohlad& tv = *k.tv;
    if (!_ma_obrys(tv)) return false;
    const auto rx = _rozsah_plnych_x(tv);
    if (!rx || tv.bolty.empty()) return true;
    const auto [X0, X1] = *rx;
    std::vector<char> cudzia(tv.bolty.size(), 0);
    std::vector<double> xs_m, ys_m, ys_ost;
    bool nejaka = false;
    for (std::size_t i = 0; i < tv.bolty.size(); ++i) {
        if (_cudzia_skupina(tv.bolty[i], X0, X1)) cudzia[i] = nejaka = 1;
    }
    if (!nejaka) return true;
    auto kopia = std::make_shared<TPohlad>(tv);
    kopia->bolty.clear();
    for (std::size_t i = 0; i < tv.bolty.size(); ++i) {
        if (cudzia[i]) {
            for (const Kruh& c : tv.bolty[i].kruhy) {
                xs_m.push_back(c.cx);
                ys_m.push_back(c.cy);
            }
        } else {
            kopia->bolty.push_back(tv.bolty[i]);
            for (const Kruh& c : tv.bolty[i].kruhy) ys_ost.push_back(c.cy);
        }
    }
    const auto mimo = [X0 = X0, X1 = X1](double x) { return x > X1 + 0.05 || x < X0 - 0.05; };
    kopia->koty.clear();
    for (const Kota& kt : tv.koty) {
        const bool von = kt.vodorovna ? _foot_at_removed_x(kt.a.x, kt.b.x, xs_m, X0, X1)
                                      : mimo(kt.ciara) && _foot_at_removed_y(kt.a.y, kt.b.y, ys_m, ys_ost);
        if (!von) kopia->koty.push_back(kt);
    }
    st.r->info.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": ") + QString::number(xs_m.size()) +
                      QStringLiteral(" dier za koncom dielu (iný diel spoja) — vynechané"));
    k.tv = std::move(kopia);
    return true;
}

// ---------------------------------------------------------------------------
// Views without a scale of their own

bool bez_mierky(Stav& st, KrokPohladu& k) {
    if (k.s && *k.s > 0) return true;
    k.s.reset();
    Vysledok& r = *st.r;
    TPohlad& tv = *k.tv;
    for (const double s2 : kandidati(st)) {
        const Pohlad11 p2(tv, s2);
        const double dl2 = p2.x1 - p2.x0;
        if (std::fabs(dl2 - r.dlzka) <= 1.0 || (dl2 < 0.5 * r.dlzka && _height_fits_section(p2.vyska, st.h, st.b) &&
                                                _length_fits_section(dl2, st.h, st.b))) {
            k.s = s2;
            r.info.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": bez kót — mierka 1:") + g(s2) +
                          QStringLiteral(" z ostatných pohľadov dielu"));
            return true;
        }
    }
    if (tv.koty.empty()) {
        std::vector<Ciara> pl;
        for (const Ciara& c : tv.segs)
            if (tekla::zahlbenia::_plna(c.lt)) pl.push_back(c);
        if (_axonometricky(pl)) {
            r.info.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": axonometrický (3D) bez kót — preskočený"));
            return false;
        }
    }
    if (_holy_bez_mierky(tv)) {
        r.info.append(POHLADY_POHLAD + tv.vid +
                      QStringLiteral(": bez mierky (prelomený), len obdĺžnik bez dier — preskočený"));
        ++st.hole_pohlady;
        return false;
    }
    _mak(r, POHLADY_POHLAD + tv.vid + QStringLiteral(": ") + NEZISTENA_MIERKA);
    return false;
}

// ---------------------------------------------------------------------------
// View model, scale correction and length check

namespace {

// A view the part's reading takes without its chain of figures (a section,
// a detail, an end view, a plate's edge): each of its straight dimensions
// held against the distance it spans at the view's scale, as the views the
// chain reads are. A figure farther off than its rounding and the drawing's
// precision is a second statement of one size: named with the drawn one.
// `zvisle`: the figures across the view as well (an edge view's thickness
// is held by its own check). A direction the view is broken in draws no
// true distance; nor does a view drawn shorter than half the part with a
// figure along it of half the part or more (a shortened view whose break
// was not found).
void koty_pohladu_proti_kresbe(Stav& st, const KrokPohladu& k, bool zvisle) {
    if (st.desatinne || !k.p || !k.tv) return;
    const double s = k.p->s, L = st.r->dlzka;
    if (!(s > 0) || !std::isfinite(s)) return;
    const bool skrateny = k.dl < 0.5 * L && std::any_of(k.tv->koty.begin(), k.tv->koty.end(), [&](const Kota& q) {
                              return q.vodorovna && q.hodnota >= 0.5 * L;
                          });
    const bool zlom_x = !k.p->zlomy.empty() || skrateny, zlom_y = !tekla::zlomy::_zlomy_y(*k.tv).empty();
    for (const Kota& q : k.tv->koty) {
        if (!q.zdroj.isEmpty() || !(q.hodnota > 0) || !std::isfinite(q.hodnota)) continue;
        if (q.vodorovna ? zlom_x : (zlom_y || !zvisle)) continue;
        const double kresba = (q.vodorovna ? std::fabs(q.b.x - q.a.x) : std::fabs(q.b.y - q.a.y)) * s;
        if (!std::isfinite(kresba)) continue;
        const std::optional<double> mimo = drawing::diery::kota_mimo_kresby(q.hodnota, kresba, s);
        if (!mimo) continue;
        const QString t = POHLADY_POHLAD + k.tv->vid + QStringLiteral(": kóta ") + g(q.hodnota) +
                          QStringLiteral(" ≠ ") + g(base::py::round(kresba, 2)) + QStringLiteral(" v kresbe (o ") +
                          g(base::py::round(*mimo, 2)) + QStringLiteral(" mm) — výkres si protirečí, ručne");
        if (!st.r->kontrola.contains(t)) st.r->kontrola.append(t);
    }
}

}  // namespace

bool model_pohladu(Stav& st, KrokPohladu& k) {
    Vysledok& r = *st.r;
    const double L = r.dlzka;
    postav_model(st, k);
    if (std::fabs(k.dl - L) > 1.0 && k.p->zlomy.empty()) {
        for (const double s2 : kandidati(st, k.i_vw, k.s)) {
            if (std::fabs(k.dl * s2 / *k.s - L) <= 1.0) {
                k.s = s2;
                postav_model(st, k);
                break;
            }
        }
    }
    if (std::fabs(k.dl - L) > 1.0 && k.p->zlomy.empty() && L > 0) {
        const auto md = mierka_z_dlzky(*k.tv, k.s, k.dl, L);
        if (md && md->first > 0) {
            r.info.append(POHLADY_POHLAD + k.tv->vid + QStringLiteral(": mierka 1:") + g(md->first, 4) +
                          QStringLiteral(" z dĺžky dielu, potvrdená ") + QString::number(md->second) +
                          QStringLiteral(" kótami (mierka výkresu 1:") + g(*k.s, 4) + QStringLiteral(" nesedela)"));
            k.s = md->first;
            postav_model(st, k);
        }
    }
    const bool rozpor = r._dl_rozpor && !(r._dl_rozpor->first.isEmpty() && r._dl_rozpor->second.isEmpty());
    // The part's length held against the view's drawn one at the tolerance
    // of every stated figure.
    const double tol = rozpor ? 1.6 : drawing::diery::tolerancia_koty(L, k.dl, k.s.value_or(0.0));
    if (!(std::fabs(k.dl - L) > tol) || !k.p->zlomy.empty()) return true;
    const Pohlad11& p = *k.p;
    const auto blizko = [](double a, double b) { return std::fabs(a - b) <= 1.0; };
    // The section's extent, upright or lying: an end view, held against the
    // written part at the end.
    const auto blizko_rez = [](double a, double b) { return std::fabs(a - b) <= 1.5; };
    if ((blizko_rez(k.dl, st.b) && blizko_rez(p.vyska, st.h)) || (blizko_rez(k.dl, st.h) && blizko_rez(p.vyska, st.b)))
        st.koncove.push_back({k.tv, k.p, {}});
    if (k.dl < 0.5 * L) {
        // A detail: read at the scale its title states, its figures held
        // against its spans there, the view held against the written part.
        if (const auto m = tekla::mierka_nadpisu(*k.tv); m && !k.tv->bolty.empty()) {
            KrokPohladu d = k;
            if (!(d.s && std::fabs(*d.s - m->first) <= 1e-9)) {
                d.s = m->first;
                postav_model(st, d);
            }
            koty_pohladu_proti_kresbe(st, d, true);
            st.detaily.push_back({d.tv, d.p, m->second, m->first});
            return false;
        }
        koty_pohladu_proti_kresbe(st, k, true);
        // A detail or a section; said all the same, so that a shortened view
        // whose break was not found never vanishes without a word.
        st.kratke_pohlady.append(POHLADY_POHLAD + k.tv->vid + QStringLiteral(": dĺžka v mierke ") + f(k.dl, 1) +
                                 QStringLiteral(" ≠ ") + g(L) + KRATSI_POHLAD);
        return false;
    }
    const int oblukov = static_cast<int>(k.tv->arcs.size());
    if (((st.code == QStringLiteral("I") || st.code == QStringLiteral("U")) && oblukov >= 2 && blizko(k.dl, st.b) &&
         blizko(p.vyska, st.h)) ||
        (st.code == QStringLiteral("L") && oblukov >= 1 &&
         ((blizko(k.dl, st.b) && blizko(p.vyska, st.h)) || (blizko(k.dl, st.h) && blizko(p.vyska, st.b))))) {
        koty_pohladu_proti_kresbe(st, k, true);
        return false;
    }
    // A dimension over the whole drawn length whose figure is not the
    // part's: the figure that took the view off its length, named.
    QStringList cele;
    for (const Kota& q : p.vod)
        if (std::fabs(std::fabs(q.b.x - q.a.x) - k.dl) <= 1.0 + 0.02 * p.s && std::fabs(q.hodnota - L) > tol) {
            const QString t = QStringLiteral(", kóta celej dĺžky ") + g(q.hodnota) + QStringLiteral(" ≠ ") + g(L);
            if (!cele.contains(t)) cele << t;
        }
    _mak(r, POHLADY_POHLAD + k.tv->vid + QStringLiteral(": dĺžka v mierke ") + f(k.dl, 1) + QStringLiteral(" ≠ ") +
                g(L) + cele.join(QString()));
    st.nepouzite.push_back({k.tv, k.p, k.i_vw});
    return false;
}

// ---------------------------------------------------------------------------
// Face of a view

namespace {

// A plate seen from its edge: its place along the part from the view's
// dimensions, kept with its view map to be held against the written part.
// One whose dimensions do not give the place stays out.
void hranovy_pohlad(Stav& st, const KrokPohladu& k) {
    Pohlad11& p = *k.p;
    // A figure across the plate's edge from face to face states its
    // thickness: held against the drawn one and the section's.
    const double s = p.s;
    for (const Kota& q : k.tv->koty) {
        if (q.vodorovna || !(q.hodnota > 0) || !std::isfinite(q.hodnota) || !(s > 0)) continue;
        const double lo = std::min(q.a.y, q.b.y), hi = std::max(q.a.y, q.b.y);
        if (!(std::fabs(lo - p.Y0) < 0.05 && std::fabs(hi - p.Y1) < 0.05)) continue;
        const double kresba = (p.Y1 - p.Y0) * s;
        if (!drawing::diery::kota_mimo_kresby(q.hodnota, kresba, s) &&
            !(st.tf_t > 0 && drawing::diery::kota_mimo_kresby(q.hodnota, st.tf_t, s)))
            continue;
        const QString t = POHLADY_POHLAD + k.tv->vid + QStringLiteral(": kóta hrúbky ") + g(q.hodnota) +
                          QStringLiteral(" ≠ hrúbka prierezu ") + g(st.tf_t) + QStringLiteral(" (v kresbe ") +
                          g(base::py::round(kresba, 2)) + QStringLiteral(") — výkres si protirečí, ručne");
        if (!st.r->kontrola.contains(t)) st.r->kontrola.append(t);
    }
    const RieseniePosunov ries = st.riesic_posunov ? st.riesic_posunov(p, st.r->dlzka) : posuny_z_kot(p, st.r->dlzka);
    if (!ries.posuny || !ries.chyba.isEmpty() || ries.zvysok > kota_tol() + 0.5) return;
    st.hranove.push_back({k.tv, k.p, detail::mapa_pohladu(p, *ries.posuny, QStringLiteral("o"), QString())});
}

}  // namespace

namespace {

// The section's size a view of face `plocha` shows across it: 'h' (the web,
// a front wall, an angle's leg v, a plate's face), 'b' (a flange, a side
// wall, leg u); none for a view edge-on.
std::optional<char> rozmer_pohladu(const QString& plocha) {
    if (plocha == QStringLiteral("v") || plocha == QStringLiteral("f")) return 'h';
    if (plocha == QStringLiteral("u") || plocha == QStringLiteral("p")) return 'b';
    return std::nullopt;
}

// Half the last digit the part's dimensions are written to (the most
// decimals any of its views' dimensions shows, at most two; a drawing of
// whole millimetres 0.5): how far the figure a dimension rounds may lie
// from its text.
double polovica_cifry(const Stav& st) {
    int des = st.desatinne.value_or(0);
    for (const TPohladPtr& v : st.vs)
        if (v)
            for (const Kota& k : v->koty) des = std::max(des, drawing::diery::pocet_desatinnych(k.hodnota));
    return 0.5 * std::pow(10.0, -std::clamp(des, 0, 2));
}

// The height a view's chain is anchored at: the table's size across it,
// or, where one dimension of the view states the size from its bottom edge
// to its top, as drawn and other than the table's beyond its rounding (a
// section dimensioned to its inch figures, the table holding the rounded
// metric ones), the stated one: a hole, a notch's bottom or a cope
// measured from the top edge is then measured from the edge the drawing
// dimensions. A sum of pieces of a chain, each rounded, states no size,
// and an overall dimension its chain's pieces do not add up to beyond
// their rounding is named. Each figure a section's view states is kept
// for the part.
double kotva_prierezu(Stav& st, const KrokPohladu& k, char rozmer) {
    const double tabulka = rozmer == 'h' ? st.h : st.b;
    if (st.code != QStringLiteral("I") && st.code != QStringLiteral("U") && st.code != QStringLiteral("L") &&
        st.code != QStringLiteral("M"))
        return tabulka;
    const Pohlad11& p = *k.p;
    std::optional<double> w;
    for (const drawing::diery::YKota& c : p._y_koty)
        if (std::fabs(c.a - p.Y0) <= p._y_tol && std::fabs(c.b - p.Y1) <= p._y_tol && std::isfinite(c.val) &&
            c.val > 0) {
            if (w && std::fabs(*w - c.val) > 1e-9) return tabulka;
            w = c.val;
        }
    if (!w) return tabulka;
    // The chain of pieces from the bottom edge to the top: an overall size
    // its pieces do not add up to beyond their rounding is the drawing
    // contradicting itself, named.
    std::optional<std::pair<double, double>> retaz;  // the pieces' sum and their rounding
    {
        std::vector<drawing::diery::YKota> kusy;
        for (const drawing::diery::YKota& c : p._y_koty)
            if (!(std::fabs(c.a - p.Y0) <= p._y_tol && std::fabs(c.b - p.Y1) <= p._y_tol)) kusy.push_back(c);
        std::sort(kusy.begin(), kusy.end(), [](const auto& u, const auto& v) { return u.a < v.a; });
        // The export draws a dimension's feet at the places it measures:
        // a piece follows the last where its foot stands at that one's.
        constexpr double PATA = 0.005;
        double y = p.Y0, sucet = 0.0, zaokr = 0.0;
        for (const drawing::diery::YKota& c : kusy)
            if (std::fabs(c.a - y) <= PATA && c.b > y + PATA) y = c.b, sucet += c.val, zaokr += polovica_cifry(st);
        if (sucet > 0 && std::fabs(y - p.Y1) <= PATA) retaz = {sucet, zaokr};
    }
    if (retaz && std::fabs(retaz->first - *w) > retaz->second + polovica_cifry(st) + 1e-9) {
        st.r->kontrola.append(POHLADY_POHLAD + k.tv->vid + QStringLiteral(": kóta ") + g(*w) +
                              QStringLiteral(" naprieč pohľadom ≠ súčet kót reťaze ") + g(retaz->first) +
                              QStringLiteral(" — výkres si protirečí, ručne"));
        return tabulka;
    }
    const std::optional<double> z_kot = p.vyska_z_kot();
    if (!(std::fabs(*w - p.vyska) <= drawing::diery::presnost_kresby(p.s)) || !z_kot ||
        !(std::fabs(*z_kot - *w) <= 0.005))
        return tabulka;
    st.rozmery_z_kot.push_back({rozmer, k.tv->vid, *w});
    return std::fabs(*w - tabulka) > polovica_cifry(st) + 1e-9 ? *w : tabulka;
}

// The section's sizes its views state (kotva_prierezu): where one differs
// from the table's beyond the rounding of the sheet's dimensions, it is
// the part's size, and each view across that size is anchored at it;
// views that state two sizes leave the part to the hand, naming both.
// False: refused.
bool rozmery_prierezu(Stav& st) {
    Vysledok& r = *st.r;
    for (const char rozmer : {'h', 'b'}) {
        double& tabulka = rozmer == 'h' ? st.h : st.b;
        const double zaokr = polovica_cifry(st);
        const Stav::RozmerZKot* naj = nullptr;
        bool ine = false;
        for (const Stav::RozmerZKot& z : st.rozmery_z_kot) {
            if (z.rozmer != rozmer) continue;
            ine = ine || std::fabs(z.hodnota - tabulka) > zaokr + 1e-9;
            if (!naj) naj = &z;
        }
        if (!naj || !ine) continue;
        const QString co = rozmer == 'h' ? QStringLiteral("výška") : QStringLiteral("šírka");
        for (const Stav::RozmerZKot& z : st.rozmery_z_kot)
            if (z.rozmer == rozmer && std::fabs(z.hodnota - naj->hodnota) > zaokr + 1e-9) {
                r.kontrola.append(co + QStringLiteral(" prierezu: pohľad ") + naj->vid + QStringLiteral(" kóty ") +
                                  g(naj->hodnota) + QStringLiteral(", pohľad ") + z.vid + QStringLiteral(" kóty ") +
                                  g(z.hodnota) + QStringLiteral(" (tabuľka ") + g(tabulka) +
                                  QStringLiteral(") — výkres neuvádza jeden rozmer, ručne"));
                return false;
            }
        r.info.append(co + QStringLiteral(" prierezu z kót ") + g(naj->hodnota) + QStringLiteral(" (tabuľka ") +
                      g(tabulka) + QStringLiteral(")"));
        tabulka = naj->hodnota;
        (rozmer == 'h' ? r.h : r.b) = naj->hodnota;
        for (const PouzitelnyPohlad& e : st.pp)
            if (e.model && rozmer_pohladu(e.plocha) == rozmer) e.model->kotva_vysky(naj->hodnota);
    }
    return true;
}

}  // namespace

bool plocha_pohladu(Stav& st, KrokPohladu& k) {
    Vysledok& r = *st.r;
    Pohlad11& p = *k.p;
    const TPohlad& tv = *k.tv;
    k.H = p.vyska;
    const drawing::diery::Trieda t = trieda_pohladu(st, k.H, static_cast<int>(k.i_vw), p);
    k.plocha = t.trieda.value_or(QString());
    k.ref = t.hrana.value_or(QString());
    k.chyba_kl = t.chyba;
    const std::vector<std::optional<double>>& mierky = *st.mierky_vs;
    if (!k.chyba_kl.isEmpty() && st.code == QStringLiteral("U") &&
        k.chyba_kl.startsWith(QStringLiteral("nenašiel sa chrbát U"))) {
        if (const auto ref = tekla::profil_pohlady::_chrbat_z_polohy(p, st.vs, mierky, st.h, st.tf_t)) {
            k.plocha = QStringLiteral("p");
            k.ref = *ref;
            k.chyba_kl.clear();
            st.chrbat_z_polohy.push_back(tv.vid);
            r.info.append(POHLADY_POHLAD + tv.vid +
                          QStringLiteral(": chrbát U z polohy pohľadu voči čelnému (čiara stojiny nie je)"));
        }
    }
    if (!k.chyba_kl.isEmpty() && st.code == QStringLiteral("L") &&
        k.chyba_kl.startsWith(QStringLiteral("nenašla sa päta L"))) {
        // Where the views stand tells the heel as the projection places
        // them. On a sheet without hidden lines the view looks onto the
        // leg's outer face, which the other leg's view shows facing up or
        // down: where the view stands then tells the projection, a sign
        // held against the sheet's statement. Else the sheet's statement of
        // third angle turns them round.
        const std::optional<char> z = bez_skrytych_ciar(st.vs) ? tekla::profil_pohlady::_premietanie_bez_paty(
                                                                     p, st.vs, mierky, st.h, st.b, st.tf_t)
                                                               : std::nullopt;
        const bool tretie = z ? *z == 'A' : tv.premietanie_uvedene == 'A';
        if (const auto ref = tekla::profil_pohlady::_pata_z_polohy(p, st.vs, mierky, st.h, st.b, st.tf_t, tretie)) {
            const bool je_h = std::fabs(k.H - st.h) <= 1.5, je_b = std::fabs(k.H - st.b) <= 1.5;
            if (je_h && je_b) k.plocha = k.i_vw == 0 ? QStringLiteral("v") : QStringLiteral("u");
            else
                k.plocha = je_h ? QStringLiteral("v") : QStringLiteral("u");
            k.ref = *ref;
            k.chyba_kl.clear();
            if (z) st.znaky_premietania.push_back(*z);
            r.info.append(POHLADY_POHLAD + tv.vid +
                          QStringLiteral(": päta L z polohy pohľadu voči pohľadu na druhé rameno (čiara hrúbky pri "
                                         "okraji nie je)") +
                          (z == 'A' ? QStringLiteral(" — pohľad na vonkajšiu plochu ramena stojí, kde ho kladie "
                                                     "tretie (americké) premietanie")
                                    : QString()));
        }
    }
    if (!k.chyba_kl.isEmpty() && st.code == QStringLiteral("B") && !_draws_hole_geometry(tv.bolty)) {
        for (std::size_t j = 0; j < st.vs.size(); ++j) {
            if (j == k.i_vw) continue;
            const TPohladPtr& w = st.vs[j];
            const std::optional<double> sj = mierka_z(st, j);
            if (!w || !sj || !_ma_obrys(*w)) continue;
            const Pohlad11 pw(*w, *sj);
            if (!(std::fabs(pw.vyska - st.h) <= 1.5) || !tekla::zlomy::_zarovnane_pohlady(*k.tv, *w)) continue;
            r.info.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": šikmý priemet plechu (výška ") + f(k.H, 1) +
                          QStringLiteral(") — tvar z pohľadu ") + w->vid);
            return false;
        }
    }
    if (!k.chyba_kl.isEmpty()) {
        // A height the section's figures do not hold: the section as the
        // sheet states it (its list's row, its heading) is the other side.
        const bool vyska =
            k.chyba_kl.contains(QStringLiteral(" nie je h=")) || k.chyba_kl.contains(QStringLiteral(" nie je rameno "));
        // An angle's heel not at the stated thickness: the thickness the
        // view draws its heel at instead (the line along the part nearest to
        // an edge, within half the view's height), against the section.
        const bool pata = st.code == QStringLiteral("L") && k.chyba_kl.startsWith(QStringLiteral("nenašla sa päta L"));
        QString kreslena;
        if (pata) {
            std::optional<double> naj;
            for (const double y : p.hlines_pozdlz) {
                const double d = std::min(y, k.H - y);
                if (std::isfinite(d) && d >= 0.6 && d < k.H / 2 && (!naj || d < *naj)) naj = d;
            }
            if (naj)
                kreslena = QStringLiteral(", v kresbe čiara hrúbky ") + base::py::qfmt_g(base::py::round(*naj, 1)) +
                           QStringLiteral(" pri okraji");
        }
        r.kontrola.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": ") + k.chyba_kl +
                          ((vyska || pata) && !base::py::strip(r.profil).isEmpty()
                               ? QStringLiteral(" profilu „") + base::py::strip(r.profil) + QStringLiteral("“")
                               : QString()) +
                          kreslena);
        return false;
    }
    if (k.plocha == QStringLiteral("x") && st.code == QStringLiteral("B")) {
        koty_pohladu_proti_kresbe(st, k, false);
        hranovy_pohlad(st, k);
        return false;
    }
    if (const std::optional<char> rozmer = rozmer_pohladu(k.plocha)) p.kotva_vysky(kotva_prierezu(st, k, *rozmer));
    k.kruhy.clear();
    for (const Bolt& b : tv.bolty) k.kruhy.insert(k.kruhy.end(), b.kruhy.begin(), b.kruhy.end());
    if ((st.code == QStringLiteral("RO") || st.code == QStringLiteral("RU")) && !k.kruhy.empty()) {
        r.kontrola.append(DIERY_V_RURE);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Segment shifts and the usable-view record

namespace {

// The dimensions along view `p` whose text the distance they span does not
// hold beyond the text's rounding and the drawing's own precision (the
// distance across a break is no true one): each an error naming both, so
// that one figure off the drawing is named even where the chain still adds
// up. `nesedia`: the view's dimensions do not add up; where no dimension
// within the view is off, those across a break are named.
// A figure along a view from `a` to `b` (scaled x) with its value.
struct KotaPozdlz {
    double a = 0.0, b = 0.0, hodnota = 0.0;
};

// Each chain of the figures `d` other than `d[i]` that runs end to end from
// `d[i]`'s one end to its other (the pieces of each in order), at most a
// few per figure: ends meet within `tol`.
std::vector<std::vector<std::size_t>> retaze_cez(const std::vector<KotaPozdlz>& d, std::size_t i, double tol) {
    constexpr std::size_t NAJVIAC = 4;
    const KotaPozdlz& k = d[i];
    std::vector<std::size_t> poradie;
    for (std::size_t j = 0; j < d.size(); ++j)
        if (j != i && d[j].a >= k.a - tol && d[j].b <= k.b + tol && d[j].b - d[j].a > tol) poradie.push_back(j);
    std::sort(poradie.begin(), poradie.end(), [&](std::size_t x, std::size_t y) { return d[x].a < d[y].a; });
    // The chains reaching each piece's far end, grown in the order of the
    // pieces' near ends (every piece runs forward).
    std::vector<std::vector<std::vector<std::size_t>>> do_konca(d.size());
    std::vector<std::vector<std::size_t>> hotove;
    for (const std::size_t j : poradie) {
        std::vector<std::vector<std::size_t>> sem;
        if (std::fabs(d[j].a - k.a) <= tol) sem.push_back({j});
        for (const std::size_t q : poradie) {
            if (q == j || std::fabs(d[q].b - d[j].a) > tol) continue;
            for (const std::vector<std::size_t>& c : do_konca[q]) {
                if (sem.size() >= NAJVIAC) break;
                std::vector<std::size_t> n = c;
                n.push_back(j);
                sem.push_back(std::move(n));
            }
        }
        if (std::fabs(d[j].b - k.b) <= tol)
            for (const std::vector<std::size_t>& c : sem)
                if (hotove.size() < NAJVIAC) hotove.push_back(c);
        do_konca[j] = std::move(sem);
    }
    return hotove;
}

// The least and the greatest x the figures `d` reach.
std::pair<double, double> rozsah_kot(const std::vector<KotaPozdlz>& d) {
    std::pair<double, double> out{INFINITY, -INFINITY};
    for (const KotaPozdlz& k : d) out.first = std::min(out.first, k.a), out.second = std::max(out.second, k.b);
    return out;
}

// Whether figure `k` runs over the whole view (`cely` long, drawn at 1:s)
// whose figures reach over `rozsah`: it spans the view to within 0.6 of a
// drawn unit, and no other figure reaches out past either of its ends by
// more than the drawing's precision. At a mitred end the chain's piece to
// the shorter edge stops short of the tip by less than that 0.6 at a few
// degrees (L 80×8 at 6°, 8.41 mm: 0.49 drawn at 1:17), and the piece on to
// the tip and the figure over the whole view run out past it: that piece
// states no length of the part.
bool cez_cely_pohlad(const KotaPozdlz& k, std::pair<double, double> rozsah, double cely, double s) {
    const double tol = drawing::diery::presnost_kresby(s);
    return k.b - k.a >= cely - 0.6 * s && k.a <= rozsah.first + tol && k.b >= rozsah.second - tol;
}

// The figures across a break held against what states the same length: the
// chain of the other figures that spans it, and for a figure over the whole
// view the part's length. A disagreement names both.
void koty_cez_zlom_proti_retazi(Vysledok& r, const TPohlad& tv, const std::vector<KotaPozdlz>& d,
                                const std::vector<std::size_t>& cez, double s, double dlzka, double cely) {
    const double tol = drawing::diery::presnost_kresby(s);
    const std::pair<double, double> rozsah = rozsah_kot(d);
    const auto pridaj = [&](const QString& t) {
        if (!r.kontrola.contains(t)) r.kontrola.append(t);
    };
    for (const std::size_t i : cez) {
        const KotaPozdlz& k = d[i];
        for (const std::vector<std::size_t>& c : retaze_cez(d, i, tol)) {
            // Two figures of one extent are one pair, named once.
            if (c.size() == 1 && c.front() < i && std::find(cez.begin(), cez.end(), c.front()) != cez.end()) continue;
            double sucet = 0.0;
            QStringList kusy;
            for (const std::size_t j : c) {
                sucet += d[j].hodnota;
                kusy << g(d[j].hodnota);
            }
            const std::optional<double> mimo = drawing::diery::kota_mimo_kresby(k.hodnota, sucet, s);
            if (!mimo) continue;
            pridaj(POHLADY_POHLAD + tv.vid + QStringLiteral(": kóta ") + g(k.hodnota) +
                   QStringLiteral(" cez prerušenie pohľadu ≠ ") + g(base::py::round(sucet, 2)) +
                   QStringLiteral(" súčet kót ") + kusy.join(QStringLiteral(" + ")) + QStringLiteral(" (o ") +
                   g(base::py::round(*mimo, 2)) + QStringLiteral(" mm) — výkres si protirečí, ručne"));
        }
        if (!(dlzka > 0) || !cez_cely_pohlad(k, rozsah, cely, s)) continue;
        if (const std::optional<double> mimo = drawing::diery::kota_mimo_kresby(k.hodnota, dlzka, s))
            pridaj(POHLADY_POHLAD + tv.vid + QStringLiteral(": kóta ") + g(k.hodnota) +
                   QStringLiteral(" cez celý prerušený pohľad ≠ dĺžka dielu ") + g(dlzka) + QStringLiteral(" (o ") +
                   g(base::py::round(*mimo, 2)) + QStringLiteral(" mm) — výkres si protirečí, ručne"));
    }
}

void koty_pozdlz_proti_kresbe(Vysledok& r, const TPohlad& tv, const Pohlad11& p, bool nesedia, bool len_cez = false) {
    const double s = p.s;
    if (!(s > 0) || !std::isfinite(s)) return;
    const qsizetype pred = r.kontrola.size();
    // Across a break, those within the view and those over the whole view
    // (the latter named only where no other crosses the break).
    std::vector<double> cez_zlom, cez_cely;
    std::vector<KotaPozdlz> vsetky;
    std::vector<std::size_t> cez_i;
    for (const Kota& k : tv.koty) {
        if (!k.vodorovna || !k.zdroj.isEmpty() || !(k.hodnota > 0) || !std::isfinite(k.hodnota)) continue;
        const double a = std::min(p.x(k.a.x), p.x(k.b.x)), b = std::max(p.x(k.a.x), p.x(k.b.x));
        if (!std::isfinite(a) || !std::isfinite(b) || a < p.x(p.X0) - 0.6 * s || b > p.x(p.X1) + 0.6 * s) continue;
        vsetky.push_back({a, b, k.hodnota});
        // Across a break: over one of its ends, or spanning its gap from
        // end to end.
        bool cez = std::any_of(p.zlomy.begin(), p.zlomy.end(), [&](double z) { return a < z && z < b; });
        for (std::size_t i = 0; i + 1 < p.zlomy.size(); i += 2)
            cez = cez || (a < p.zlomy[i + 1] - 1e-6 && b > p.zlomy[i] + 1e-6);
        if (cez) {
            // Across a break: not held by its drawn length, but by the
            // chain that spans it, and one of the dimensions the view does
            // not add up with when all others do.
            cez_i.push_back(vsetky.size() - 1);
            continue;
        }
        if (len_cez) continue;
        const double kresba = b - a;
        const std::optional<double> mimo = drawing::diery::kota_mimo_kresby(k.hodnota, kresba, s);
        if (!mimo) continue;
        const double d = *mimo;
        const QString t = POHLADY_POHLAD + tv.vid + QStringLiteral(": kóta ") + g(k.hodnota) +
                          QStringLiteral(" pozdĺž dielu ≠ ") + g(base::py::round(kresba, 2)) +
                          QStringLiteral(" v kresbe (o ") + g(base::py::round(d, 2)) +
                          QStringLiteral(" mm) — výkres si protirečí, ručne");
        if (!r.kontrola.contains(t)) r.kontrola.append(t);
    }
    const double cely = p.x(p.X1) - p.x(p.X0);
    const std::pair<double, double> rozsah = rozsah_kot(vsetky);
    for (const std::size_t i : cez_i) {
        std::vector<double>& kam = cez_cely_pohlad(vsetky[i], rozsah, cely, s) ? cez_cely : cez_zlom;
        if (std::find(kam.begin(), kam.end(), vsetky[i].hodnota) == kam.end()) kam.push_back(vsetky[i].hodnota);
    }
    koty_cez_zlom_proti_retazi(r, tv, vsetky, cez_i, s, r.dlzka, cely);
    if (cez_zlom.empty()) cez_zlom = std::move(cez_cely);
    if (len_cez || !nesedia || r.kontrola.size() != pred || cez_zlom.empty()) return;
    QStringList t;
    for (std::size_t i = 0; i < cez_zlom.size() && i < 6; ++i) t << g(cez_zlom[i]);
    r.kontrola.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": kóty cez prerušenie pohľadu (") +
                      t.join(QStringLiteral(", ")) +
                      QStringLiteral(") sa so zvyškom nezhodujú, jedna z nich nesedí — výkres si protirečí, ručne"));
}

}  // namespace

void koty_cez_zlom(Vysledok& r, const TPohlad& tv, const Pohlad11& p) {
    koty_pozdlz_proti_kresbe(r, tv, p, false, true);
}

bool posuny_pohladu(Stav& st, KrokPohladu& k) {
    Vysledok& r = *st.r;
    Pohlad11& p = *k.p;
    const TPohlad& tv = *k.tv;
    const RieseniePosunov ries = st.riesic_posunov ? st.riesic_posunov(p, r.dlzka) : posuny_z_kot(p, r.dlzka);
    Posuny posuny = ries.posuny.value_or(Posuny{});
    const double zvysok = ries.zvysok;
    const QString& chyba = ries.chyba;
    const double medza = kota_tol() + 0.5;
    if (!p.zlomy.empty() && (!chyba.isEmpty() || zvysok > medza) && k.kruhy.empty() &&
        tekla::zlomy::_holy_obdlznik(tv, k.s, hrubky(st))) {
        const std::optional<double> vlastna = tekla::zlomy::_kota_celeho(*k.tv);
        double cel = vlastna.value_or(0.0);
        bool je_cel = vlastna && cel != 0.0;
        if (!je_cel) {
            for (const TPohladPtr& w : st.vs) {
                if (!w || w == st.vs[k.i_vw] || w == k.tv || !tekla::zlomy::_zarovnane_pohlady(*k.tv, *w)) continue;
                if (const auto c = tekla::zlomy::_kota_celeho(*w)) {
                    cel = *c;
                    je_cel = true;
                    break;
                }
            }
        }
        if (je_cel && std::fabs(cel - r.dlzka) <= 1.0) {
            r.info.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": holý prelomený obdĺžnik, kóta cez celý pohľad ") +
                          g(cel) + QStringLiteral(" = dĺžka dielu — pohľad nenesie diery ani rezy"));
            ++st.hole_pohlady;
            st.holy_dlzka = true;
            return false;
        }
    }
    if (!chyba.isEmpty() && (!k.kruhy.empty() || !p.zlomy.empty())) {
        r.kontrola.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": ") + chyba);
        return false;
    }
    if (zvysok > medza) {
        r.kontrola.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": kóty nesedia (zvyšok ") + f(zvysok, 1) +
                          QStringLiteral(" mm)"));
        if (!st.desatinne) koty_pozdlz_proti_kresbe(r, tv, p, true);
        return false;
    }
    // Within the chain's tolerance one figure may still be off the drawing
    // (a chain pair whose sum holds, an overall dimension): named, the view
    // not used.
    if (!st.desatinne) {
        const qsizetype pred = r.kontrola.size();
        koty_pozdlz_proti_kresbe(r, tv, p, false);
        if (r.kontrola.size() != pred) return false;
    }
    if (_has_unexplained_arcs(tv.bolty, k.plocha)) r.kontrola.append(NEZNAMY_TVAR);
    const std::vector<QString> rozpory = p.nastav_x(posuny, r.dlzka, st.desatinne.has_value());
    if (st.desatinne)
        for (const QString& c : rozpory)
            r.varovania.append(POHLADY_POHLAD + tv.vid + QStringLiteral(": ") + c + QStringLiteral(" — overiť"));
    if (const auto sprava = sprava_zvysku(tv.vid, zvysok, _has_hole_or_arc(tv.bolty), st.desatinne.has_value(),
                                          family::samokontrola::TOLERANCIA_VYROBY))
        (sprava->info ? r.info : r.varovania).append(sprava->text);
    st.pp.push_back(pouzitelny_pohlad(k.tv, k.p, k.plocha, k.ref, std::move(posuny), zvysok));
    return true;
}

// ---------------------------------------------------------------------------
// Closing the pass

drawing::diery::Trieda trieda_pohladu(const Stav& st, double H, int i_vw, const Pohlad11& p) {
    // An angle's heel line, a channel's web line and a tee's flange and stem
    // lines run along the part; a line at the same distance from an edge
    // that does not (a notch's bottom as deep as the thickness) tells no
    // edge.
    const bool pozdlz =
        st.code == QStringLiteral("L") || st.code == QStringLiteral("U") || st.code == QStringLiteral("T");
    return drawing::diery::klasifikuj(st.code, H, st.h, st.b, st.tf_t, st.tw_t, i_vw,
                                      pozdlz ? p.hlines_pozdlz : p.hlines);
}

// The projection an angle's view onto its other leg tells, set above or
// below the front view: the line of its heel (the leg's thickness from the
// edge its reading took) drawn solid shows the leg that stands up from it,
// so the view looks from that leg's side; drawn hidden, from the other. The
// front view's heel says which way that leg stands. Seen from above and set
// below the front view (or from below and set above it): first angle ('E');
// else third ('A'). None where the heel line is absent or drawn both ways.
std::optional<char> znak_ramena(const PouzitelnyPohlad& e, const Pohlad11& cel, const QString& ref_cel, double tf) {
    const Pohlad11& p = *e.p;
    const bool pod = p.Y1 <= cel.Y0 + 1e-06, nad = p.Y0 >= cel.Y1 - 1e-06;
    const QString DOLE = QStringLiteral("dole"), HORE = QStringLiteral("hore");
    if (pod == nad || (e.ref != DOLE && e.ref != HORE) || (ref_cel != DOLE && ref_cel != HORE)) return std::nullopt;
    std::set<bool> plne;
    double dlzka = 0.0;
    for (const Ciara& c : e.tv->segs) {
        if (std::fabs(c.y1 - c.y2) > 1e-6 || std::fabs(c.x1 - c.x2) <= 0.5 || _os(c.lt)) continue;
        const double y = p.y(c.y1);
        if (std::fabs((e.ref == DOLE ? y : p.vyska - y) - tf) >= 0.6) continue;
        plne.insert(tekla::zahlbenia::_plna(c.lt));
        dlzka += std::fabs(c.x1 - c.x2);
    }
    // The heel runs along the part: shorter lines are something else.
    if (plne.size() != 1 || dlzka < (p.X1 - p.X0) / 2) return std::nullopt;
    const bool zhora = *plne.begin() == (ref_cel == DOLE);
    return zhora == pod ? 'E' : 'A';
}

bool koniec_prechodu(Stav& st) {
    Vysledok& r = *st.r;
    _mak_vypis(r, st.pp);
    if (!rozmery_prierezu(st)) return false;
    if (st.code == QStringLiteral("I") && std::fabs(st.h - st.b) <= 1.5)
        tekla::profil_pohlady::_stojina_pasnica_heb(r, st.pp, st.tf_t, st.tw_t);
    if (st.pp.empty() && st.hole_pohlady > 0 && r.dlzka > 0 && r.kontrola.isEmpty()) {
        // Every view with an outline was skipped as bare, and the length is
        // confirmed by a dimension over a bare broken view or every such view
        // is a bare rectangle at its own scale.
        const std::vector<std::optional<double>> mierky = st.mierky_vs.value_or(std::vector<std::optional<double>>{});
        if (st.hole_pohlady == _count_outline_views(st.vs) &&
            (st.holy_dlzka || _all_outline_views_bare(st.vs, mierky, hrubky(st)))) {
            r.info.append(QStringLiteral("rovný kus bez dier a rezov — dĺžka ") + g(r.dlzka) +
                          QStringLiteral(" z kusovníka"));
            return false;
        }
    }
    if (st.pp.empty()) {
        r.kontrola.append(st.kratke_pohlady);
        r.kontrola.append(ZIADNY_POHLAD);
        return false;
    }
    r.info.append(st.kratke_pohlady);
    r.strana = tekla::zlomy::_strana_pohladu(st.code, st.pp, st.tf_t, st.tw_t);
    // A channel's side the front view shows against that of each view onto
    // a flange, each read where first-angle projection puts it: all alike,
    // first angle; the front view against all of them, third angle. A view
    // whose back was taken from its place tells nothing of the projection.
    if (r.strana && r.strana->kod == QLatin1String("U") && r.strana->znaky.size() >= 2 &&
        r.strana->znaky.front().first == QStringLiteral("čelný pohľad")) {
        const QString& f = r.strana->znaky.front().second;
        int rovnake = 0, ine = 0;
        for (auto z = r.strana->znaky.begin() + 1; z != r.strana->znaky.end(); ++z) {
            const bool z_polohy =
                std::any_of(st.chrbat_z_polohy.begin(), st.chrbat_z_polohy.end(), [&](const QString& vid) {
                    return z->first.startsWith(QStringLiteral("pohľad ") + vid + QLatin1Char(' '));
                });
            if (!z_polohy) ++(z->second == f ? rovnake : ine);
        }
        if (ine > 0 && rovnake == 0) st.znaky_premietania.push_back('A');
        else if (rovnake > 0 && ine == 0)
            st.znaky_premietania.push_back('E');
    }
    if (st.code == QStringLiteral("L"))
        if (const Pohlad11* cel = _first_front_view(st.pp)) {
            const auto c =
                std::find_if(st.pp.begin(), st.pp.end(), [&](const PouzitelnyPohlad& e) { return e.p == cel; });
            for (const PouzitelnyPohlad& e : st.pp)
                if (e.p && e.tv && e.p != cel && e.plocha == QStringLiteral("u"))
                    if (const std::optional<char> z = znak_ramena(e, *cel, c->ref, st.tf_t))
                        st.znaky_premietania.push_back(*z);
        }
    return true;
}

bool prechod_pohladov(Stav& st) {
    zaciatok_prechodu(st);
    for (std::size_t i = 0; i < st.vs.size(); ++i) {
        KrokPohladu k;
        k.i_vw = i;
        k.tv = st.vs[i];
        k.s = mierka_z(st, i);
        if (!k.tv) continue;
        if (!nie_privela_ciar(st, k) || !cudzie_diery(st, k) || !bez_mierky(st, k) || !model_pohladu(st, k) ||
            !plocha_pohladu(st, k) || !posuny_pohladu(st, k))
            continue;
    }
    return koniec_prechodu(st);
}

}  // namespace tekla::diel
