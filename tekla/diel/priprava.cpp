/*
 * Brings a part's views and main sizes into one agreed form before further work on it. The steps
 * run in a fixed order on one shared Stav: they replace the views in st.vs, settle length and
 * width, turn upright parts to lie lengthwise and unfold broken views. The length has to be found
 * early, since turning, unfolding and the final checks compare against it and do nothing without
 * it. A corrected width goes to both st.h and the result, so later steps read the same number. A
 * step that completes the part by itself ends the run early.
 */
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/priprava_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/zhluky.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/texty.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "tekla/diel/cisla.hpp"
#include "tekla/diel/pohlady.hpp"
#include "tekla/diel/pravidla_dlzka.hpp"
#include "tekla/diel/pravidla_dlzka_detail.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/spracuj_diel_detail.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/diery_obrysu_detail.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace tekla::diel {

namespace py = base::py;

namespace {

const QString PRIPRAVA_POHLAD = QStringLiteral("pohľad ");

// A usable scale: given and above 0 (a zero or negative scale counts as none).
std::optional<double> kladna(std::optional<double> s) {
    if (s && *s > 0) return s;
    return std::nullopt;
}

// Moves each view into its own shared object, so the caller's vector holds moved-from views
// afterwards and must not be read again.
Pohlady zabal(std::vector<TPohlad>&& vs) {
    Pohlady out;
    out.reserve(vs.size());
    for (TPohlad& v : vs) out.push_back(std::make_shared<TPohlad>(std::move(v)));
    return out;
}

// Copies the views, so changes to the result do not reach the objects in st.vs. Null pointers are
// dropped, which can shorten the list and shift its indices.
std::vector<TPohlad> rozbal(const Pohlady& vs) {
    std::vector<TPohlad> out;
    out.reserve(vs.size());
    for (const TPohladPtr& v : vs)
        if (v) out.push_back(*v);
    return out;
}

}  // namespace

// Wraps the scale functions as callables, so code that is handed these services reaches the same
// _mierka_pohladu as the steps here. The pair carries h first, then b.
tekla::zlomy::SluzbyMierky sluzby_mierky() {
    tekla::zlomy::SluzbyMierky sl;
    sl.mierka_pohladu = [](TPohlad& v, std::optional<double> m, std::pair<double, double> hb) {
        return tekla::zlomy::_mierka_pohladu(v, m, {hb.first, hb.second});
    };
    sl.zlomy_y = [](TPohlad& v) { return tekla::zlomy::_zlomy_y(v); };
    return sl;
}

tekla::zlomy::SluzbyRozbalenia sluzby_rozbalenia() {
    tekla::zlomy::SluzbyRozbalenia sl;
    sl.mierka = sluzby_mierky();
    sl.transponuj = [](const TPohlad& v) { return *tekla::zlomy::_transponuj(v); };
    sl.rozbal_zlomy = [](const TPohlad& t, double s, double celkom, const std::vector<double>& zlomy_k,
                         const std::vector<double>& posuny) -> std::optional<TPohlad> {
        // An empty list of shifts is passed on as no value, not as an empty list; given shifts all
        // become known entries.
        std::optional<std::vector<std::optional<double>>> pos;
        if (!posuny.empty()) pos.emplace(posuny.begin(), posuny.end());
        // The function works on shared pointers, so the view is copied into one; a null answer
        // becomes nullopt.
        const TPohladPtr w = tekla::zlomy::_rozbal_zlomy(std::make_shared<TPohlad>(t), s, celkom, zlomy_k, pos);
        if (!w) return std::nullopt;
        return *w;
    };
    return sl;
}

RieseniePosunov posuny_z_kot(const Pohlad11& p, double dlzka) {
    drawing::diery::RieseniePosunov r = tekla::zlomy::posuny_pohladu(p, dlzka);
    return {std::move(r.posuny), r.zvysok, std::move(r.chyba)};
}

double kota_tol() { return drawing::diery::KOTA_TOL; }

std::optional<std::pair<double, int>> mierka_z_dlzky(TPohlad& tv, std::optional<double> s, double dl, double dlzka) {
    return tekla::zlomy::_mierka_z_dlzky(tv, s, dl, dlzka);
}

// Reads h and b from st at the moment of the call, so a step that corrects st.h changes what later
// calls are given. Callers in this file filter the answer with kladna before they calculate with
// it.
std::optional<double> mierka_pohladu(const Stav& st, TPohlad& tv) {
    return tekla::zlomy::_mierka_pohladu(tv, st.mierka, {st.h, st.b});
}

// ---------------------------------------------------------------------------
// Section-code shortcuts and the view set

void kruhy_plechu(Stav& st) { _kruhy_z_oblukov_dielu(*st.r, st.vs, st.desatinne); }

bool rura_ohyb(Stav& st) {
    if (st.code != QStringLiteral("RO") || st.desatinne) return false;
    Vysledok& r = *st.r;
    // ohyb_rury needs a known length and is asked first; cast_kolienka is asked even without one.
    // A service that is not set counts as a no, and true ends the preparation.
    if (r.dlzka > 0 && st.sluzby.ohyb_rury && st.sluzby.ohyb_rury(r, st.vs, st.mierka)) return true;
    return st.sluzby.cast_kolienka && st.sluzby.cast_kolienka(r, st.vs, st.mierka);
}

void sada_pohladov(Stav& st) {
    if (st.desatinne) return;
    Vysledok& r = *st.r;
    std::vector<TPohlad> vs = rozbal(st.vs);
    // Each call works on the list the previous one returned, so their order matters. The views
    // pass through copies, so st.vs ends up with new pointers and older ones no longer refer to
    // its views.
    std::vector<TPohlad> a = tekla::zlomy::_jedna_sada(r, vs);
    std::vector<TPohlad> b = tekla::zlomy::_mierka_zo_zarovnaneho(r, a, st.mierka, sluzby_mierky());
    st.vs = zabal(tekla::zlomy::_rozbal_vysku(r, b, st.mierka, sluzby_rozbalenia()));
}

// ---------------------------------------------------------------------------
// Length from whole-view dimensions; discs

void dlzka_z_koty_celeho(Stav& st) {
    Vysledok& r = *st.r;
    if (st.desatinne || r.dlzka > 0) return;
    // Gathers the distinct values of dimensions that span a whole view. Only a single value is
    // accepted as the length; two, say 1200 and 1250, settle nothing here.
    std::vector<double> hodnoty;
    for (const TPohladPtr& tv : st.vs) {
        if (!tv) continue;
        const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
        if (!s || !je_std_mierka(*s) || !tekla::zahlbenia::_ma_plnu_ciaru(*tv)) continue;
        const Pohlad11 p(*tv, *s);
        const bool zlomy_x = !p.zlomy.empty();
        const bool zlomy_y = !tekla::zlomy::_zlomy_y(*tv).empty();
        for (const Kota& k : tv->koty) {
            const double a = k.vodorovna ? k.a.x : k.a.y;
            const double b = k.vodorovna ? k.b.x : k.b.y;
            const double z0 = k.vodorovna ? p.X0 : p.Y0;
            const double z1 = k.vodorovna ? p.X1 : p.Y1;
            const bool zlomy = k.vodorovna ? zlomy_x : zlomy_y;
            // In a broken view only dimensions along a broken direction may give the length.
            if ((zlomy_x || zlomy_y) && !zlomy) continue;
            const double kreslena = (z1 - z0) * *s;
            // Extents are in drawn units, values in mm. An extent of 30 at scale 10 makes 300:
            // unbroken, 300.8 fits and 301.5 does not. With a break part of the length is not
            // drawn, so 450 fits as well, but 298 does not.
            const bool sedi = zlomy ? k.hodnota >= kreslena - 1.0 : std::fabs(kreslena - k.hodnota) <= 1.0;
            if (!(std::fabs(std::min(a, b) - z0) < 0.05 && std::fabs(std::max(a, b) - z1) < 0.05)) continue;
            if (!sedi) continue;
            // A plate may show its length in either direction, so a value within 1.0 of st.h is
            // dropped as its width. Other sections are read from horizontal dimensions only, and a
            // value within 1.0 of st.b is dropped for both.
            if (st.code == QStringLiteral("B") && !(std::fabs(k.hodnota - st.h) > 1.0)) continue;
            if (st.code != QStringLiteral("B") && !k.vodorovna) continue;
            if (!(std::fabs(k.hodnota - st.b) > 1.0)) continue;
            if (std::find(hodnoty.begin(), hodnoty.end(), k.hodnota) == hodnoty.end()) hodnoty.push_back(k.hodnota);
        }
    }
    if (hodnoty.size() == 1) {
        r.dlzka = hodnoty.front();
        r.dlzka_popis = r.dlzka;
        r.varovania.append(QStringLiteral("položka nie je v kusovníku výkresu — dĺžka ") + g(r.dlzka) +
                           QStringLiteral(" z kóty celého pohľadu, počet ") + QString::number(r.pocet) +
                           QStringLiteral(" — overiť"));
    }
    static const QStringList KODY{QStringLiteral("B"), QStringLiteral("RO"), QStringLiteral("RU"), QStringLiteral("L"),
                                  QStringLiteral("U"), QStringLiteral("M"), QStringLiteral("I")};
    if (r.dlzka > 0 || !KODY.contains(st.code)) return;
    // Second way to a length: one outlined view that is not a bare rectangle blocks it for the
    // whole part. Views without a whole-view dimension stay in the list as empty entries for
    // dlzka_z_holych to judge.
    Pohlady obrysove;
    for (const TPohladPtr& t : st.vs)
        if (t && _ma_obrys(*t)) obrysove.push_back(t);
    if (obrysove.empty() || !_all_bare_rectangles(obrysove, st.mierka, st.h, st.b, st.code, st.tw_t, st.tf_t)) return;
    std::vector<std::optional<double>> cel_;
    for (const TPohladPtr& t : obrysove) cel_.push_back(tekla::zlomy::_kota_celeho(*t));
    const std::optional<double> dlzka = dlzka_z_holych(cel_, st.h, st.b);
    if (!dlzka) return;
    r.dlzka = *dlzka;
    r.dlzka_popis = r.dlzka;
    r.info.append(QStringLiteral("dĺžka ") + g(r.dlzka) +
                  QStringLiteral(" z kóty cez celý prelomený pohľad (holý obdĺžnik bez dier a rezov; dĺžka nie je v "
                                 "popise dielu)"));
}

bool kotuc(Stav& st) {
    const bool hotovo = _kotuc_dielu(*st.r, st.vs, st.mierka, st.desatinne);
    // _kotuc_dielu is not given st, so the h it leaves in the result is copied back here.
    if (hotovo) st.h = st.r->h;
    return hotovo;
}

void kotuc_s_dierami(Stav& st) {
    Vysledok& r = *st.r;
    // Cleared first and set only once a view is replaced; orientacia reads the flag and leaves
    // such a disc unturned.
    st.kotuc = false;
    if (r.kod != QStringLiteral("B") || st.desatinne) return;
    for (TPohladPtr& tv : st.vs) {
        if (!tv) continue;
        const std::optional<KruhyKotuca> k = _kruhy_kotuca(*tv);
        if (!k) continue;
        // A disc without holes is passed over: it takes an inner circle or a hole group with
        // circles to go on.
        bool diery = !k->vnutorne.empty();
        for (const Bolt& b : tv->bolty) diery = diery || !b.kruhy.empty();
        if (!diery) continue;
        std::optional<double> s = kladna(mierka_pohladu(st, *tv));
        if (!s) s = kladna(st.mierka);
        if (!s || !je_std_mierka(*s)) continue;
        // A radius of 12.5 at scale 20 gives D = 500. With r.h at 498.5 the difference of 1.5
        // passes; at 497 the circle is not taken for the part's outline.
        const double D = py::round(2.0 * k->vonkajsi.r * *s, 1);
        if (std::fabs(D - r.h) > 2.0) continue;
        QString nota = QStringLiteral("kotúč Ø") + g(D) + QStringLiteral(" — obrys AK dva polkruhy ako Tekla");
        // Has to run before r.dlzka is overwritten below, because it quotes the old length.
        if (r.dlzka != 0.0 && std::fabs(r.dlzka - D) >= 0.05) nota += QStringLiteral("; kusovník ") + g(r.dlzka);
        r.info.append(nota);
        // A disc is as long as it is wide, so all three sizes become D. The first view that fits
        // ends the search and the others stay unchanged.
        r.dlzka = D;
        r.h = st.h = D;
        tv = _pohlad_kotuca(*tv, *k, s);
        st.kotuc = true;
        return;
    }
}

// ---------------------------------------------------------------------------
// Orientation

std::optional<Rozmery> _rozmery(const Stav& st, const TPohladPtr& tv) {
    if (!tv) return std::nullopt;
    const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
    if (!s || !_ma_obrys(*tv)) return std::nullopt;
    const Pohlad11 p(*tv, *s);
    if (p.zlomy.empty()) return Rozmery{p.x1 - p.x0, p.vyska, false, *s};
    // The drawn length of a broken view is too short, so a whole-view dimension replaces it, from
    // the view itself or from an aligned one. With neither, the drawn length is kept and the third
    // field marks it as unreliable.
    std::optional<double> cel = tekla::zlomy::_kota_celeho(*tv);
    if (!cel) cel = _aligned_whole_dimension(tv, st.vs);
    return Rozmery{cel.value_or(p.x1 - p.x0), p.vyska, !cel, *s};
}

void orientacia(Stav& st) {
    Vysledok& r = *st.r;
    const double L = r.dlzka;
    if (!(L > 0) || st.kotuc) return;
    std::vector<Rozmery> rz;
    for (const TPohladPtr& tv : st.vs)
        if (const auto m = _rozmery(st, tv)) rz.push_back(*m);
    bool vodorovne = _drawn_lengthwise(rz, L);
    bool zvisle = _height_matches_length(rz, L);
    // When neither heights nor x extents show the length, the dimensions within 1.0 of it are
    // asked for their direction instead.
    if (!zvisle && !_x_extent_matches_length(rz, L)) {
        std::vector<Kota> kz;
        for (const TPohladPtr& tv : st.vs)
            for (const Kota& k : tv->koty)
                if (std::fabs(k.hodnota - L) <= 1.0) kz.push_back(k);
        if (!kz.empty() && _length_dimensions_vertical(kz)) zvisle = true;
    }
    // Both readings can hold for a plate whose length and width are close, so each is scored by
    // its best view as length error plus width error. With L 202, st.h 200 and a view 200 long and
    // 202 high, lying scores 2 + 2 = 4 and upright 0, so the plate is turned.
    if (st.code == QStringLiteral("B") && zvisle && vodorovne) {
        double e_vod = 9000000000.0, e_zvi = 9000000000.0;
        const Rozmery* najvacsi = nullptr;
        for (const Rozmery& m : rz) {
            // A broken view of unknown length cannot be scored. If no other view is left, both
            // scores keep their start value, lying wins and nothing is turned.
            if (m.zl) continue;
            e_vod = std::min(e_vod, std::fabs(m.dl - L) + std::fabs(m.H - st.h));
            e_zvi = std::min(e_zvi, std::fabs(m.H - L) + std::fabs(m.dl - st.h));
            if (!najvacsi || m.dl * m.H > najvacsi->dl * najvacsi->H) najvacsi = &m;
        }
        vodorovne = e_vod <= e_zvi + 0.3;
        // A square plate lies as drawn: its length and height alike within
        // the drawing's precision.
        if (std::fabs(e_vod - e_zvi) <= 0.3 && najvacsi)
            vodorovne = najvacsi->dl >= najvacsi->H - drawing::diery::presnost_kresby(najvacsi->s);
    }
    if (!zvisle || vodorovne) return;
    if (st.code == QStringLiteral("B")) {
        // While the plate still stands upright its width runs along x, the direction _rozbal_zlomy
        // unfolds. Breaks across the width are therefore removed before the turn, with st.h as the
        // target when no whole-view dimension exists.
        Pohlady nove;
        nove.reserve(st.vs.size());
        for (const TPohladPtr& tv : st.vs) {
            const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
            TPohladPtr w = tv;
            if (s && _ma_obrys(*tv)) {
                std::optional<double> cel = tekla::zlomy::_kota_celeho(*tv);
                if (!cel) cel = _aligned_whole_dimension(tv, st.vs);
                w = tekla::zlomy::_rozbal_zlomy(tv, *s, (cel && *cel != 0.0) ? *cel : st.h);
            }
            // Null means the unfolding failed: the old view is kept and reported. The same pointer
            // coming back means nothing was unfolded, so no message is due.
            if (!w) {
                _mak(r, PRIPRAVA_POHLAD + tv->vid + QStringLiteral(": plech na výšku so zlomom naprieč — kóty zlomu nevyšli"));
                w = tv;
            } else if (w != tv) {
                r.info.append(PRIPRAVA_POHLAD + tv->vid + QStringLiteral(": zlom naprieč šírkou rozbalený podľa kót"));
                r.varovania.append(PRIPRAVA_POHLAD + tv->vid +
                                   QStringLiteral(": zlom naprieč šírkou — šírka plechu rozbalená podľa kót, tvar vo "
                                                  "zlome nie je nakreslený, over"));
            }
            nove.push_back(w);
        }
        st.vs = std::move(nove);
    }
    // Turns the views without a scale or outline too, so the whole set shares one direction.
    for (TPohladPtr& tv : st.vs) tv = tekla::zlomy::_otoc_pohlad(*tv);
    r.info.append(QStringLiteral("diel kreslený zvislo — pohľady otočené o 90°"));
}

// ---------------------------------------------------------------------------
// Pattern symbols of floor plates

void slzickovy_vzor(Stav& st) {
    Vysledok& r = *st.r;
    static const QRegularExpression VZOR(QStringLiteral("TEARDROP|SLZ|RIFF|CHECKER"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The pattern is recognised only by a word in r.akost, in upper or lower case; other plates
    // keep all their lines.
    if (st.code != QStringLiteral("B") || !VZOR.match(r.akost).hasMatch()) return;
    for (TPohladPtr& tv : st.vs) {
        std::vector<std::size_t> pl;  // indices into tv->segs of the solid lines
        for (std::size_t i = 0; i < tv->segs.size(); ++i)
            if (tekla::zahlbenia::_plna(tv->segs[i].lt)) pl.push_back(i);
        if (pl.empty() || tv->koty.empty()) continue;
        // The box comes from the solid lines alone and serves below to tell the outline from loose
        // marks inside it.
        double X0 = tv->segs[pl[0]].x1, X1 = X0, Y0 = tv->segs[pl[0]].y1, Y1 = Y0;
        for (std::size_t i : pl) {
            const Ciara& c = tv->segs[i];
            X0 = std::min({X0, c.x1, c.x2});
            X1 = std::max({X1, c.x1, c.x2});
            Y0 = std::min({Y0, c.y1, c.y2});
            Y1 = std::max({Y1, c.y1, c.y2});
        }
        // The solid lines followed by one chord per arc.
        std::vector<Usecka> pla;
        // Lines come first, so an index below pl.size() is a line that may be removed. From there
        // on the entries are arcs, which only link lines together.
        pla.reserve(pl.size() + tv->arcs.size());
        for (std::size_t i : pl) {
            const Ciara& c = tv->segs[i];
            pla.push_back({c.x1, c.y1, c.x2, c.y2});
        }
        for (const Obluk& a : tv->arcs) {
            // Arc angles are in degrees. An arc of radius 5 about (10, 10) from 0 to 90 gives the
            // chord from (15, 10) to (10, 15).
            const double a0 = a.a0 * std::numbers::pi / 180.0, a1 = a.a1 * std::numbers::pi / 180.0;
            pla.push_back({a.cx + a.r * std::cos(a0), a.cy + a.r * std::sin(a0), a.cx + a.r * std::cos(a1),
                           a.cy + a.r * std::sin(a1)});
        }
        // Lines meet where their ends lie within half a hundredth of a unit
        // of one another (one point, however its digits round); each point's
        // lines are taken in once, so a point shared by many lines costs no
        // more than its lines.
        base::Zhluky<2> body(0.005);
        std::vector<std::vector<std::size_t>> podla_cisla;                   // point -> its lines
        std::vector<std::pair<std::size_t, std::size_t>> kluce(pla.size());  // line -> its two points
        for (std::size_t i = 0; i < pla.size(); ++i) {
            for (int koniec = 0; koniec < 2; ++koniec) {
                const std::size_t k =
                    koniec == 0 ? body.pridaj({pla[i].x1, pla[i].y1}) : body.pridaj({pla[i].x2, pla[i].y2});
                // New points are numbered consecutively, so a number equal to the list's size is a
                // new point and needs its own entry before it is indexed.
                if (k == podla_cisla.size()) podla_cisla.emplace_back();
                podla_cisla[k].push_back(i);
                (koniec == 0 ? kluce[i].first : kluce[i].second) = k;
            }
        }
        // Lines joined through shared points form one group. Marking points and lines as taken
        // keeps the walk finite, and covers a line whose two ends fall into one point and is
        // listed there twice.
        std::vector<char> rozvinuty(podla_cisla.size(), 0), v_skupine(pla.size(), 0);
        std::vector<char> von(pl.size(), 0);
        bool nieco = false;
        for (std::size_t i0 = 0; i0 < pl.size(); ++i0) {
            if (v_skupine[i0]) continue;
            std::vector<std::size_t> comp, zas{i0};
            v_skupine[i0] = 1;
            while (!zas.empty()) {
                const std::size_t j = zas.back();
                zas.pop_back();
                comp.push_back(j);
                for (const std::size_t kc : {kluce[j].first, kluce[j].second}) {
                    if (rozvinuty[kc]) continue;
                    rozvinuty[kc] = 1;
                    for (const std::size_t n : podla_cisla[kc])
                        if (!v_skupine[n]) {
                            v_skupine[n] = 1;
                            zas.push_back(n);
                        }
                }
            }
            std::vector<std::pair<double, double>> body;
            body.reserve(2 * comp.size());
            for (const std::size_t j : comp) {
                body.emplace_back(pla[j].x1, pla[j].y1);
                body.emplace_back(pla[j].x2, pla[j].y2);
            }
            // A group is removed only if it stands clear of the box and has an oblique line. An
            // axis-parallel rectangular cut-out inside the plate therefore stays, and so does a
            // bevelled corner joined to the outline.
            const bool pri_okraji = _touches_outline_box(body, Ramcek{X0, X1, Y0, Y1});
            const bool sikme = _has_oblique_segment(comp, pla, pl.size());
            if (!pri_okraji && sikme)
                for (const std::size_t j : comp)
                    if (j < pl.size()) {
                        von[j] = 1;
                        nieco = true;
                    }
        }
        if (!nieco) continue;
        std::vector<char> von_segs(tv->segs.size(), 0);
        for (std::size_t j = 0; j < pl.size(); ++j)
            if (von[j]) von_segs[pl[j]] = 1;
        // Works on a copy, because other holders may share this view. The remaining lines keep
        // their order, and the arcs are kept even where their group's lines go.
        auto kopia = std::make_shared<TPohlad>(*tv);
        kopia->segs.clear();
        for (std::size_t i = 0; i < tv->segs.size(); ++i)
            if (!von_segs[i]) kopia->segs.push_back(tv->segs[i]);
        r.info.append(PRIPRAVA_POHLAD + tv->vid + QStringLiteral(": symbol slzičkového vzoru — nie je výrez"));
        if (!tv->arcs.empty())
            r.varovania.append(PRIPRAVA_POHLAD + tv->vid +
                               QStringLiteral(": slzičkový plech s oblúkmi v obryse — body oblúkov z kresby (±1 mm), "
                                              "overiť"));
        tv = std::move(kopia);
    }
}

// ---------------------------------------------------------------------------
// Broken views of plates and angles; bent plates

void rozbal_prelomene(Stav& st) {
    Vysledok& r = *st.r;
    if ((st.code != QStringLiteral("B") && st.code != QStringLiteral("L")) || !(r.dlzka > 0)) return;
    struct Zaznam {
        std::shared_ptr<Pohlad11> p;
        double s = 1.0;
        std::optional<double> celkom;
    };
    // Two passes are needed: a view without its own length asks its twins, so all broken views
    // must be gathered before the first is unfolded. The entries hold plain pointers to models
    // owned by zaznamy, which has to keep them alive until the end.
    std::vector<PrelomenyPohlad> pp_z;
    std::vector<std::optional<Zaznam>> zaznamy(st.vs.size());
    for (std::size_t i = 0; i < st.vs.size(); ++i) {
        const TPohladPtr& tv = st.vs[i];
        const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
        if (!s || !_ma_obrys(*tv)) continue;
        auto p = std::make_shared<Pohlad11>(*tv, *s);
        if (p->zlomy.empty()) continue;
        // This is 0.6 mm in drawn units: at scale 10 a dimension's feet may miss the view's ends
        // by 0.06. The first dimension that fits is used.
        const double tol = 0.6 / *s;
        std::optional<double> celkom;
        for (const Kota& k : tv->koty) {
            if (!k.vodorovna) continue;
            if (std::fabs(std::min(k.a.x, k.b.x) - p->X0) <= tol && std::fabs(std::max(k.a.x, k.b.x) - p->X1) <= tol) {
                celkom = k.hodnota;
                break;
            }
        }
        pp_z.push_back(PrelomenyPohlad{p.get(), *s, celkom});
        zaznamy[i] = Zaznam{std::move(p), *s, celkom};
    }
    Pohlady nove;
    nove.reserve(st.vs.size());
    for (std::size_t i = 0; i < st.vs.size(); ++i) {
        const TPohladPtr& tv = st.vs[i];
        if (!zaznamy[i]) {
            nove.push_back(tv);
            continue;
        }
        const Zaznam& z = *zaznamy[i];
        if (!st.desatinne) koty_cez_zlom(r, *tv, *z.p);
        // The view's own dimension comes first, then a twin's, then r.dlzka, which is above 0
        // here, so a target length always exists.
        std::optional<double> celkom = z.celkom;
        if (!celkom) celkom = _twin_view_lengths(pp_z, *z.p, z.s);
        if (!celkom) celkom = r.dlzka;
        TPohladPtr w = tekla::zlomy::_rozbal_zlomy(tv, z.s, *celkom);
        if (w) {
            r.info.append(drawing::diery::poznamka_prelomeny_pohlad(tv->vid));
            // If the same object came back it is copied before being marked, so the mark does not
            // reach its other holders. dlzka_z_kresby reads the mark when it judges a difference.
            if (w == tv) w = std::make_shared<TPohlad>(*tv);
            w->rozbaleny = true;
            nove.push_back(std::move(w));
        } else {
            // The view stays broken, which keeps it out of the width and length checks that
            // follow.
            nove.push_back(tv);
        }
    }
    st.vs = std::move(nove);
}

bool ohnuty_plech(Stav& st) {
    if (st.code != QStringLiteral("B") || st.desatinne) return false;
    Vysledok& r = *st.r;
    // A service answers in three ways: no value passes the plate on, an empty list means the part
    // is finished and true stops the preparation, and a filled list replaces the views while the
    // preparation continues.
    std::optional<Pohlady> nove;
    if (st.sluzby.rozvinuty_plech) nove = st.sluzby.rozvinuty_plech(r, st.vs, st.mierka);
    if (!nove && st.sluzby.ohyb_plechu) nove = st.sluzby.ohyb_plechu(r, st.vs, st.mierka);
    if (!nove) return false;
    if (nove->empty()) return true;
    st.vs = std::move(*nove);
    // The services receive the result but not st, so the h found there is taken over.
    st.h = r.h;
    return false;
}

// ---------------------------------------------------------------------------
// Width and length against the parts list

void sirka_z_kot(Stav& st) {
    Vysledok& r = *st.r;
    // Runs only with st.desatinne set, since its number of places rounds the width; dlzka_z_kresby
    // handles the case without it.
    if (!st.desatinne || st.code != QStringLiteral("B") || !(r.dlzka > 0)) return;
    std::vector<double> h_k;
    for (const TPohladPtr& tv : st.vs) {
        const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
        if (!s || !_ma_obrys(*tv)) continue;
        const Pohlad11 p(*tv, *s);
        const std::optional<double> w = p.vyska_z_kot();
        // Only an unbroken view that shows the length within 2.0 counts, and its dimensions must
        // match its drawn height within 0.05. A value within 1.0 of st.tf_t is not taken for the
        // width.
        if (p.zlomy.empty() && std::fabs((p.x1 - p.x0) - r.dlzka) <= 2.0 && w && std::fabs(*w - p.vyska) <= 0.05 &&
            std::fabs(*w - st.h) <= 2.0 && std::fabs(*w - st.tf_t) > 1.0)
            h_k.push_back(*w);
    }
    if (h_k.empty()) return;
    const auto [mn, mx] = std::minmax_element(h_k.begin(), h_k.end());
    // Views that differ by more than 0.01 leave h alone. With two places, 100.254 against a named
    // 100 becomes 100.25.
    if (!(*mx - *mn <= 0.01)) return;
    const double nova = py::round(h_k.front(), *st.desatinne);
    if (!(std::fabs(nova - st.h) >= 0.005)) return;
    r.info.append(QStringLiteral("šírka plechu z kót ") + g(nova) + QStringLiteral(" (názov ") + g(st.h) +
                  QStringLiteral(")"));
    r.h = st.h = nova;
}

void posud_dlzku(Vysledok& r, double nova, bool rozbalene, double tolerancia_vyroby, double s) {
    const double L = r.dlzka;
    const double d = std::fabs(nova - L);
    // Only a whole-number length is treated as rounded and open to contradiction; a listed 1200.4
    // leads to the plain note whatever the difference.
    const bool cela = std::fabs(L - std::nearbyint(L)) < 0.000001;
    // The list states the drawn length rounded: farther off than its
    // rounding and the drawing's precision (the length read to 0.1 beside)
    // it contradicts the drawing, and neither figure is written.
    if (d > drawing::diery::tolerancia_koty(L, s) + 0.05 && cela) {
        // The production tolerance is granted only when all views behind the length were unfolded
        // from dimensions; otherwise the difference goes to the manual check.
        if (rozbalene && d <= tolerancia_vyroby) {
            r.info.append(QStringLiteral("dĺžka ") + g(nova) + QStringLiteral(" z kót prelomeného pohľadu (kusovník ") +
                          g(L) + QStringLiteral(") — v tolerancii výroby ±") + g(tolerancia_vyroby) +
                          QStringLiteral(" mm"));
            r.varovania.append(QStringLiteral("dĺžka ") + g(nova) + QStringLiteral(" z kót prelomeného pohľadu ≠ ") +
                               g(L) + QStringLiteral(" v kusovníku (o ") + g(d, 2) +
                               QStringLiteral(" mm, v tolerancii výroby) — NC1 podľa kót, over"));
        } else {
            r.kontrola.append(QStringLiteral("dĺžka z kresby ") + g(nova) + QStringLiteral(" nesedí s kusovníkom ") +
                              g(L) + QStringLiteral(" (o ") + g(d, 2) +
                              QStringLiteral(" mm) — výkres si protirečí (detail z iného stavu dielu?), ručne"));
        }
    } else {
        r.info.append(QStringLiteral("dĺžka z kresby ") + g(nova) + QStringLiteral(" (popis/kusovník ") + g(L) +
                      QStringLiteral(")"));
    }
    // The drawn length is taken over in each branch, the contradicted one included; dlzka_popis is
    // not touched.
    r.dlzka = nova;
}

void dlzka_z_kresby(Stav& st, double tolerancia_vyroby) {
    Vysledok& r = *st.r;
    if (st.desatinne || !(r.dlzka > 0)) return;
    std::vector<double> dl_k, h_k;
    // A plate's width its figures across a view state as drawn.
    std::optional<double> h_kot;
    double mierka = 0.0;
    bool vsetky_rozbalene = true;
    for (const TPohladPtr& tv : st.vs) {
        const std::optional<double> s = kladna(mierka_pohladu(st, *tv));
        if (!s || !je_std_mierka(*s) || !_ma_obrys(*tv)) continue;
        const Pohlad11 p(*tv, *s);
        if (!p.zlomy.empty()) continue;
        const double dl = p.x1 - p.x0;
        if (!(std::fabs(dl - r.dlzka) <= 2.0)) continue;
        dl_k.push_back(dl);
        // The coarsest scale among the counted views is the one the tolerance checks below
        // receive.
        mierka = std::max(mierka, *s);
        vsetky_rozbalene = vsetky_rozbalene && tv->rozbaleny.value_or(false);
        if (st.code == QStringLiteral("B") && std::fabs(p.vyska - st.h) <= 2.0 && std::fabs(p.vyska - st.tf_t) > 1.0) {
            h_k.push_back(p.vyska);
            const std::optional<double> w = p.vyska_z_kot();
            // The first view whose dimensioned width agrees with its drawing supplies the figure;
            // later views do not replace it.
            if (w && !drawing::diery::kota_mimo_kresby(*w, p.vyska, *s) && !h_kot) h_kot = w;
        }
    }
    const auto priemer = [](const std::vector<double>& v) {
        double s = 0.0;
        for (const double x : v) s += x;
        return s / static_cast<double>(v.size());
    };
    const auto rozptyl = [](const std::vector<double>& v) {
        const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
        return *mx - *mn;
    };
    // The views must agree within 0.3 before their mean counts. For 1200.4 and 1200.6 it is
    // 1200.5, and against a listed 1200 the 0.5 goes to posud_dlzku; below 0.05 nothing changes.
    if (!dl_k.empty() && rozptyl(dl_k) <= 0.3) {
        const double nova = py::round(priemer(dl_k), 1);
        if (!(std::fabs(nova - r.dlzka) < 0.05)) posud_dlzku(r, nova, vsetky_rozbalene, tolerancia_vyroby, mierka);
    }
    // In a contradiction h keeps the named value; otherwise the mean replaces it once it differs
    // by 0.05 or more.
    if (!h_k.empty() && rozptyl(h_k) <= 0.3) {
        const double nova = py::round(priemer(h_k), 2);
        // The width the section's name states against the one the drawing
        // draws and dimensions: two statements of one size, neither written.
        if (h_kot && std::fabs(*h_kot - st.h) > drawing::diery::tolerancia_koty(st.h, mierka) + 0.05) {
            r.kontrola.append(QStringLiteral("šírka plechu ") + g(*h_kot) + QStringLiteral(" v kresbe a kótach ≠ ") +
                              g(st.h) + QStringLiteral(" v profile „") + r.profil + QStringLiteral("“ (o ") +
                              g(std::fabs(*h_kot - st.h), 2) + QStringLiteral(" mm) — výkres si protirečí, ručne"));
        } else if (std::fabs(nova - st.h) >= 0.05) {
            r.info.append(drawing::diery::poznamka_sirka_plechu(g(nova), g(st.h)));
            r.h = st.h = nova;
        }
    }
}

void skrutky_krizikom(Stav& st) {
    static const QStringList KODY{QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U")};
    // Reset before the early exits, so a value from before cannot survive them. A circle in the
    // views is enough to keep it false.
    st.skrutky_bez_kruznice = false;
    if (!KODY.contains(st.code)) return;
    if (!_views_have_crosses(st.vs) || _views_have_circles(st.vs)) return;
    st.skrutky_bez_kruznice = true;
    st.r->info.append(LEN_KRIZIKOM_POZNAMKA);
}

// ---------------------------------------------------------------------------

bool priprava(Stav& st) {
    // False tells the caller that a special case took the part over, true that work may continue.
    // Turning precedes rozbal_prelomene, which measures along x, and the size checks come after it
    // because they skip views that are still broken.
    kruhy_plechu(st);
    if (rura_ohyb(st)) return false;
    sada_pohladov(st);
    dlzka_z_koty_celeho(st);
    if (kotuc(st)) return false;
    kotuc_s_dierami(st);
    orientacia(st);
    slzickovy_vzor(st);
    rozbal_prelomene(st);
    if (ohnuty_plech(st)) return false;
    sirka_z_kot(st);
    dlzka_z_kresby(st);
    skrutky_krizikom(st);
    return true;
}

}  // namespace tekla::diel
