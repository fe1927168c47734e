#include "tekla/plech_rozbal/obrys.hpp"
#include "tekla/plech_rozbal/obrys_detail.hpp"

#include <memory>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "nc1/model.hpp"

namespace tekla::plech_rozbal {

const QString ROZBAL_SIKMA_HRANA = QStringLiteral("ohýbaný plech: šikmá hrana v ramene videnom z hrany — ručne");
const QString ROZBAL_UKOS_NEURCITY = QStringLiteral(
    "ohýbaný plech: úkos rezu cez hrúbku na konci sa mení zo strany na stranu (alebo strana pozorovateľa "
    "neurčená) — úkos v AK sa nedá zapísať jednou hodnotou — ručne");
const QString ROZBAL_UKOS_INFO = QStringLiteral(
    "ohýbaný plech: úkos rezu cez hrúbku na koncoch (rovina rezu šikmo k ramenu) → AK 4./5. stĺpec, najväčší ");
const QString ROZBAL_KONIEC_NEROVINNY = QStringLiteral(
    "ohýbaný plech: ramená sa v pohľade prekrývajú a koniec nie je rovný ani rez jednou rovinou — ručne");
const QString ROZBAL_DIERA_PREKRYV =
    QStringLiteral("ohýbaný plech: diera v ramenách, ktoré sa v pohľade prekrývajú — ručne");
const QString ROZBAL_OBLUK_Z_HRANY = QStringLiteral("ohýbaný plech: oblúk v ramene videnom z hrany — ručne");

namespace {

constexpr double plech_rozbal_obrys_NaN = std::numeric_limits<double>::quiet_NaN();

const QString& SPOJITA() {
    static const QString s = QStringLiteral("Continuous");
    return s;
}

}  // namespace

// --- bend boundaries and the straight lines ---

double _kluc_hranice(double y) { return base::py::round(y, 3); }

std::vector<double> _hranice_ohybu(const std::vector<tekla::plech_konce::CeleRameno>& cele, double W) {
    std::vector<double> out;
    auto pridaj = [&](double y, double d) {
        if (!(d > 1e-06 && d < W - 1e-06)) return;
        const double k = _kluc_hranice(y);
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    };
    for (const tekla::plech_konce::CeleRameno& c : cele) {
        pridaj(c.ya, c.da);
        pridaj(c.yb, c.db);
    }
    return out;
}

std::vector<Ciara> _zdroj_ciar(const TPohlad& F, bool prekryv, double Fx0, double Fx1, double FY0, double FY1) {
    if (!prekryv) return F.segs;
    return {{Fx0, FY0, Fx1, FY0, SPOJITA()},
            {Fx1, FY0, Fx1, FY1, SPOJITA()},
            {Fx1, FY1, Fx0, FY1, SPOJITA()},
            {Fx0, FY1, Fx0, FY0, SPOJITA()}};
}

std::optional<std::vector<Ciara>> _ciary_rozvinu(const std::vector<Ciara>& zdroj, const std::vector<double>& hranice,
                                                 const DevYFn& dev_y, const YSynFn& y_syn, double FY0, double FY1) {
    std::vector<Ciara> out;
    out.reserve(zdroj.size());
    for (const Ciara& c : zdroj) {
        if (std::fabs(c.y1 - c.y2) < 1e-06) {
            const double k = _kluc_hranice(c.y1);
            if (std::find(hranice.begin(), hranice.end(), k) != hranice.end()) continue;
            if (!dev_y(c.y1).second && std::fabs(c.y1 - FY0) > 0.001 && std::fabs(c.y1 - FY1) > 0.001) continue;
        } else {
            const bool na1 = dev_y(c.y1).second, na2 = dev_y(c.y2).second;
            if (!(na1 && na2) && std::fabs(c.x1 - c.x2) > 0.001 && tekla::zahlbenia::_plna(c.lt)) return std::nullopt;
        }
        out.push_back({c.x1, y_syn(c.y1), c.x2, y_syn(c.y2), c.lt});
    }
    return out;
}

// --- plane-cut ends ---

double _najvacsia_rozvinuta(const std::vector<tekla::plech_konce::BodRozvinu>& sikmy) {
    double m = plech_rozbal_obrys_NaN;
    for (const tekla::plech_konce::BodRozvinu& p : sikmy)
        if (std::isnan(m) || p.d > m) m = p.d;
    return m;
}

std::vector<tekla::plech_konce::BodObrysuKonca> _bod_obrysu(const std::vector<tekla::plech_konce::BodRozvinu>& sikmy,
                                                            const std::vector<tekla::plech_konce::Odsadenie>& ods,
                                                            double dmax, double FY0, double W_, double sS,
                                                            bool rastie) {
    std::vector<tekla::plech_konce::BodObrysuKonca> out;
    out.reserve(sikmy.size());
    for (std::size_t i = 0; i < sikmy.size(); ++i) {
        const tekla::plech_konce::BodRozvinu& p = sikmy[i];
        const tekla::plech_konce::Odsadenie& o = ods.at(i);
        out.push_back({p.x, vyska_rozvinu(p.d / dmax * W_, FY0, W_, sS, rastie), o.koniec, o.o});
    }
    return out;
}

std::vector<Ciara> _hrany_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod) {
    std::vector<Ciara> out;
    const std::size_t n = bod.size();
    for (std::size_t i = 0; i < n; ++i) {
        const tekla::plech_konce::BodObrysuKonca& a = bod[i];
        const tekla::plech_konce::BodObrysuKonca& b = bod[(i + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) > 1e-09) out.push_back({a.x, a.y, b.x, b.y, SPOJITA()});
    }
    return out;
}

double _plocha_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod) {
    return nc1::twice_signed_area(bod);
}

std::array<double, 3> _skrut_obrysu(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                                    const UholOdsFn& uhol_ods) {
    std::optional<std::array<double, 3>> naj;
    const std::size_t n = bod.size();
    for (std::size_t i = 0; i < n; ++i) {
        const tekla::plech_konce::BodObrysuKonca& a = bod[i];
        const tekla::plech_konce::BodObrysuKonca& b = bod[(i + 1) % n];
        if (a.koniec != b.koniec || std::isnan(a.o) || std::isnan(b.o)) continue;
        const std::array<double, 3> k{std::fabs(uhol_ods(a.o) - uhol_ods(b.o)), a.o, b.o};
        if (!naj || *naj < k) naj = k;
    }
    return naj.value_or(std::array<double, 3>{0.0, 0.0, 0.0});
}

double _zluc_odsadenia(double o1, double o2) {
    if (std::isnan(o1) || std::isnan(o2)) return plech_rozbal_obrys_NaN;
    if (o1 * o2 < 0.0 && std::min(std::fabs(o1), std::fabs(o2)) > 0.001) return plech_rozbal_obrys_NaN;
    return std::fabs(o2) > std::fabs(o1) ? o2 : o1;
}

void _zluc_kolinearne(std::vector<tekla::plech_konce::BodObrysuKonca>& bod, std::vector<double>& uk, double sS) {
    // Each pass drops at most one point, so the passes are bounded by the
    // number of points.
    bool zlucil = true;
    while (zlucil && bod.size() > 3) {
        zlucil = false;
        const std::size_t n = bod.size();
        for (std::size_t i = 0; i < n; ++i) {
            const tekla::plech_konce::BodObrysuKonca& a = bod[i == 0 ? n - 1 : i - 1];
            const tekla::plech_konce::BodObrysuKonca& q = bod[i];
            const tekla::plech_konce::BodObrysuKonca& c = bod[(i + 1) % n];
            const double dl = std::hypot(c.x - a.x, c.y - a.y);
            if (!(dl > 1e-09)) continue;
            const double vzd = std::fabs((q.x - a.x) * (c.y - a.y) - (q.y - a.y) * (c.x - a.x)) / dl * sS;
            if (!(vzd <= 0.1)) continue;
            const std::size_t i1 = i == 0 ? n - 1 : i - 1;
            uk.at(i1) = _zluc_odsadenia(uk.at(i1), uk.at(i));
            uk.erase(uk.begin() + static_cast<std::ptrdiff_t>(i));
            bod.erase(bod.begin() + static_cast<std::ptrdiff_t>(i));
            zlucil = true;
            break;
        }
    }
}

std::vector<double> _uhly_hran(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                               const std::vector<double>& uk, double t, double sS) {
    std::vector<double> out;
    const std::size_t n = bod.size();
    out.reserve(n);
    const double hrubka = t / sS;
    for (std::size_t k = 0; k < n; ++k) {
        const tekla::plech_konce::BodObrysuKonca& a = bod[k];
        const tekla::plech_konce::BodObrysuKonca& c = bod[(k + 1) % n];
        const double o = uk.at(k);
        const double dl = std::hypot(c.x - a.x, c.y - a.y);
        double u = 0.0;
        if (std::isnan(o)) {
            u = plech_rozbal_obrys_NaN;
        } else if (dl < 1e-09) {
            u = 0.0;
        } else {
            u = std::copysign(base::py::degrees(std::atan(std::fabs(o) * std::fabs(c.y - a.y) / dl / hrubka)), o);
        }
        out.push_back(std::isnan(u) || std::fabs(u) >= 0.05 ? u : 0.0);
    }
    return out;
}

bool _neurcity_ukos(const std::vector<double>& uhly) {
    return std::any_of(uhly.begin(), uhly.end(), [](double u) { return std::isnan(u); });
}

std::array<double, 2> _uhly_skrutu(const std::array<double, 3>& skrut, const UholOdsFn& uhol_ods) {
    double u1 = uhol_ods(skrut[1]), u2 = uhol_ods(skrut[2]);
    if (u2 < u1) std::swap(u1, u2);
    return {u1, u2};
}

UkosyKonca _ukosy_konca(std::vector<tekla::plech_konce::BodObrysuKonca> bod, double t, double sS,
                        const UholOdsFn& uhol_ods) {
    UkosyKonca out;
    if (!(_plocha_obrysu(bod) > 0.0)) std::reverse(bod.begin(), bod.end());
    out.uk = tekla::plech_konce::_ukos_rezu_ohybu(bod);
    out.skrut = _skrut_obrysu(bod, uhol_ods);
    _zluc_kolinearne(bod, out.uk, sS);
    out.uhly = _uhly_hran(bod, out.uk, t, sS);
    out.bod = std::move(bod);
    return out;
}

SpravyUkosu _spravy_ukosu(const std::vector<double>& uhly, const std::array<double, 3>& skrut,
                          const UholOdsFn& uhol_ods) {
    SpravyUkosu out;
    double naj = 0.0;
    for (double u : uhly) naj = std::max(naj, std::fabs(u));
    if (!(naj != 0.0)) return out;
    out.info = ROZBAL_UKOS_INFO + base::py::qfmt_f(naj, 2) + QStringLiteral("°");
    if (skrut[0] > 0.5) {
        const auto u = _uhly_skrutu(skrut, uhol_ods);
        out.varovanie = QStringLiteral("ohýbaný plech: úkos rezu cez oblúk ohybu len približne — plocha rezu je na "
                                       "fazete v rozvinutí skrútená (na jednej hrane ") +
                        base::py::qfmt_f(u[0], 1) + QStringLiteral("° … ") + base::py::qfmt_f(u[1], 1) +
                        QStringLiteral("°), v NC1 jeden uhol na hranu — skosenie na oblúku ohybu podľa výkresu");
    }
    return out;
}

// --- the outline as drawn and the arcs ---

std::vector<std::vector<double>> _obrys_kresba(const std::vector<tekla::plech_konce::BodObrysuKonca>& bod,
                                               const std::vector<double>& uhly) {
    std::vector<std::vector<double>> out;
    out.reserve(bod.size());
    for (std::size_t i = 0; i < bod.size(); ++i) out.push_back({bod[i].x, bod[i].y, 0.0, uhly.at(i)});
    return out;
}

std::optional<std::vector<Obluk>> _obluky_rozvinu(const std::vector<Obluk>& arcs, bool sikmy_rez,
                                                  const DevYFn& dev_y, const YSynFn& y_syn) {
    std::vector<Obluk> out;
    if (sikmy_rez) return out;
    out.reserve(arcs.size());
    for (const Obluk& a : arcs) {
        if (!dev_y(a.cy - a.r).second || !dev_y(a.cy + a.r).second) return std::nullopt;
        out.push_back({a.cx, y_syn(a.cy), a.r, a.a0, a.a1});
    }
    return out;
}

// --- hole groups ---

std::vector<double> _ys_skupiny(const Bolt& bb) {
    std::vector<double> ys;
    ys.reserve(bb.kruhy.size() + 2 * bb.ciary.size() + bb.oblukyg.size());
    for (const Kruh& k : bb.kruhy) ys.push_back(k.cy);
    for (const Usecka& c : bb.ciary) {
        ys.push_back(c.y1);
        ys.push_back(c.y2);
    }
    for (const KruhG& o : bb.oblukyg) ys.push_back(o.cy);
    return ys;
}

bool _skupina_v_celom_ramene(const std::vector<double>& ys, const DevYFn& dev_y) {
    return std::all_of(ys.begin(), ys.end(), [&](double y) { return dev_y(y).second; });
}

bool _mimo_celych_ramien(const std::vector<double>& ys, const DevYFn& dev_y) {
    return std::any_of(ys.begin(), ys.end(), [&](double y) { return !dev_y(y).second; });
}

bool _kriz_na_kruhu(const tekla::symboly_dier::KruhZnacky& k, const std::vector<Kruh>& kruhy) {
    return std::any_of(kruhy.begin(), kruhy.end(),
                       [&](const Kruh& c) { return std::hypot(k.cx - c.cx, k.cy - c.cy) < 0.05; });
}

bool _na_osi(double cy, const std::vector<tekla::plech_varianty::DieraVPase>& d_s) {
    return std::any_of(d_s.begin(), d_s.end(),
                       [&](const tekla::plech_varianty::DieraVPase& d) { return std::fabs(cy - d.poz) <= 0.05; });
}

bool _krize_na_osiach(const std::vector<tekla::symboly_dier::KruhZnacky>& krize,
                      const std::vector<tekla::plech_varianty::DieraVPase>& d_s) {
    return std::all_of(krize.begin(), krize.end(),
                       [&](const tekla::symboly_dier::KruhZnacky& k) { return _na_osi(k.cy, d_s); });
}

std::optional<double> _polomer_z_rezu(const std::vector<tekla::plech_varianty::DieraVPase>& d_s, double cy) {
    for (const tekla::plech_varianty::DieraVPase& d : d_s)
        if (std::fabs(cy - d.poz) <= 0.05) return d.pol;
    return std::nullopt;
}

Bolt _mapuj_skupinu(const Bolt& bb, const std::function<double(double)>& y) {
    Bolt out;
    out.kruhy.reserve(bb.kruhy.size());
    for (const Kruh& k : bb.kruhy) out.kruhy.push_back({k.cx, y(k.cy), k.r, k.lt});
    out.ciary.reserve(bb.ciary.size());
    for (const Usecka& c : bb.ciary) out.ciary.push_back({c.x1, y(c.y1), c.x2, y(c.y2)});
    out.obluky = bb.obluky;
    out.oblukyg.reserve(bb.oblukyg.size());
    for (const KruhG& o : bb.oblukyg) out.oblukyg.push_back({o.cx, y(o.cy), o.r});
    return out;
}

SkupinyRozvinu _skupiny_rozvinu(const TPohlad& F, const std::vector<tekla::plech_konce::CeleRameno>& cele_x,
                                bool prekryv, const DevYFn& dev_y, const YSynFn& y_syn, const YRFn& y_r,
                                const RamenoFn& rameno) {
    SkupinyRozvinu out;
    for (std::size_t i = 0; i < F.bolty.size(); ++i) {
        const Bolt& bb = F.bolty[i];
        const std::vector<double> ys = _ys_skupiny(bb);
        if (!(prekryv && !ys.empty() && _skupina_v_celom_ramene(ys, dev_y))) {
            if (_mimo_celych_ramien(ys, dev_y))
                out.z_hrany.push_back(i);
            else
                out.bolty.push_back(_mapuj_skupinu(bb, y_syn));
            continue;
        }

        // Where the legs overlap, a group within the whole legs' heights may
        // belong to any of them: the section decides.
        std::optional<tekla::plech_varianty::RamenoSkupiny> ram = rameno(i);
        std::vector<tekla::symboly_dier::KruhZnacky> krize;
        if (bb.oblukyg.empty())
            for (const tekla::symboly_dier::KruhZnacky& k : tekla::symboly_dier::_krize(bb.ciary))
                if (!_kriz_na_kruhu(k, bb.kruhy)) krize.push_back(k);
        std::vector<tekla::plech_varianty::DieraVPase> d_s;
        if (ram && !krize.empty()) {
            if (ram->diery) d_s = *ram->diery;
            if (d_s.size() != krize.size() + bb.kruhy.size() || !_krize_na_osiach(krize, d_s)) ram.reset();
        }
        if (!ram || (bb.kruhy.empty() && krize.empty())) {
            out.chyba = true;
            return out;
        }
        const tekla::plech_konce::CeleRameno rm = cele_x.at(ram->rm);
        auto y = [&](double v) { return y_r(v, rm); };
        Bolt nova;
        for (const Kruh& k : bb.kruhy) nova.kruhy.push_back({k.cx, y(k.cy), k.r, k.lt});
        for (const tekla::symboly_dier::KruhZnacky& k : krize)
            nova.kruhy.push_back({k.cx, y(k.cy), _polomer_z_rezu(d_s, k.cy).value(), SPOJITA()});
        if (krize.empty())
            for (const Usecka& c : bb.ciary) nova.ciary.push_back({c.x1, y(c.y1), c.x2, y(c.y2)});
        nova.obluky = bb.obluky;
        for (const KruhG& o : bb.oblukyg) nova.oblukyg.push_back({o.cx, y(o.cy), o.r});
        out.bolty.push_back(std::move(nova));
    }
    return out;
}

// --- the phases ---

bool faza_hranice_ohybov(RozbalStav& st) {
    const DevYFn dev = [&st](double y) { return dev_y(st, y); };
    const YSynFn syn = [&st](double y) { return y_syn(st, y); };
    const UholOdsFn uhol = [&st](double o) { return uhol_ods(st, o); };

    st.hranice_ohyb = _hranice_ohybu(st.cele, st.W);
    st.w = std::make_shared<TPohlad>(*st.F);

    if (st.sikmy_rez) {
        // The outline is scaled so that its largest developed coordinate
        // falls on the whole width; without a positive one there is no
        // outline to scale.
        const double dmax = _najvacsia_rozvinuta(st.sikmy);
        if (!(dmax > 0.0) || !std::isfinite(dmax)) return skonci(st, ROZBAL_KONIEC_NEROVINNY);
        st.bod = _bod_obrysu(st.sikmy, st.ods_, dmax, st.FY0, st.W_, st.sS, st.rastie);
        st.w->segs = _hrany_obrysu(st.bod);
    } else {
        const auto segs = _ciary_rozvinu(_zdroj_ciar(*st.F, st.prekryv, st.Fx0, st.Fx1, st.FY0, st.FY1),
                                         st.hranice_ohyb, dev, syn, st.FY0, st.FY1);
        if (!segs) return skonci(st, ROZBAL_SIKMA_HRANA);
        st.w->segs = *segs;
        return true;
    }

    st.w->presnost = 2;
    UkosyKonca u = _ukosy_konca(std::move(st.bod), st.t, st.sS, uhol);
    st.bod = std::move(u.bod);
    st.uhly_ = std::move(u.uhly);
    if (_neurcity_ukos(st.uhly_)) return skonci(st, ROZBAL_UKOS_NEURCITY);
    const SpravyUkosu sp = _spravy_ukosu(st.uhly_, u.skrut, uhol);
    if (sp.info) st.r.info << *sp.info;
    if (sp.varovanie) st.r.varovania << *sp.varovanie;
    return true;
}

bool faza_obrys_a_diery(RozbalStav& st) {
    const DevYFn dev = [&st](double y) { return dev_y(st, y); };
    const YSynFn syn = [&st](double y) { return y_syn(st, y); };

    if (st.sikmy_rez) st.w->obrys_kresba = _obrys_kresba(st.bod, st.uhly_);
    auto arcs = _obluky_rozvinu(st.F->arcs, st.sikmy_rez, dev, syn);
    if (!arcs) return skonci(st, ROZBAL_OBLUK_Z_HRANY);
    st.w->arcs = std::move(*arcs);

    const double t_k = st.t / st.sS;
    SkupinyRozvinu s = _skupiny_rozvinu(
        *st.F, st.cele_x, st.prekryv, dev, syn,
        [&st](double y, const tekla::plech_konce::CeleRameno& c) { return y_r(st, y, c.ya, c.yb, c.da, c.db); },
        [&st, t_k](std::size_t i) { return tekla::plech_varianty::_rameno_skupiny(*st.F, *st.S, i, st.cele_x, t_k); });
    if (s.chyba) return skonci(st, ROZBAL_DIERA_PREKRYV);
    st.bolty = std::move(s.bolty);
    st.z_hrany = std::move(s.z_hrany);
    return true;
}

}  // namespace tekla::plech_rozbal
