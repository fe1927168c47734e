/*
 * Converts heights in the face view into positions along the unfolded plate, and holds the small
 * conversions and endings the phases share. A height first becomes a developed coordinate in mm
 * through the whole legs in `cele`, then a drawn height counted from FY0. The mappings read
 * `cele`, `rastie` and `W_` from the shared state, so faza_konce has to sort and set these first.
 */
#include "tekla/plech_rozbal/stav.hpp"

#include <algorithm>
#include <cmath>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_rozbal {

namespace {

constexpr double TOL_CELE = 0.02;

// Throws on an empty list, because dev_y takes its front and back.
const std::vector<tekla::plech_konce::CeleRameno>& cele_neprazdne(const RozbalStav& st) {
    if (st.cele.empty()) throw base::ValueError(QStringLiteral("ohýbaný plech: výška mapovaná bez celého ramena"));
    return st.cele;
}

// Along one leg from its first end (ya, da) to its second (yb, db). A leg of
// no drawn height maps every height onto its first end.
double pozdlz(double y, double ya, double yb, double da, double db) {
    if (yb == ya) return da;
    return da + (y - ya) / (yb - ya) * (db - da);
}

double do_rozvinu(const RozbalStav& st, double d) { return vyska_rozvinu(d, st.FY0, st.W_, st.sS, st.rastie); }

}  // namespace

// With FY0 = 100, W = 200, sS = 10 and dev = 30 the result is 103 when rising and 117 when
// falling.
double vyska_rozvinu(double dev, double FY0, double W, double sS, bool rastie) {
    return rastie ? FY0 + dev / sS : FY0 + (W - dev) / sS;
}

// The flag is true when y lies on a whole leg; false marks a value interpolated between a leg's
// end and the view's edge.
std::pair<double, bool> dev_y(const RozbalStav& st, double y) {
    const auto& cele = cele_neprazdne(st);
    for (const tekla::plech_konce::CeleRameno& c : cele)
        if (c.lo - TOL_CELE <= y && y <= c.hi + TOL_CELE) return {pozdlz(y, c.ya, c.yb, c.da, c.db), true};
    const tekla::plech_konce::CeleRameno& c = y < cele.front().lo ? cele.front() : cele.back();
    double blizka = 0.0, d_blizka = 0.0, vonkajsia = 0.0;
    if (y < c.lo) {
        blizka = c.lo;
        d_blizka = c.ya == c.lo ? c.da : c.db;
        vonkajsia = st.FY0;
    } else {
        blizka = c.hi;
        d_blizka = c.yb == c.hi ? c.db : c.da;
        vonkajsia = st.FY1;
    }
    // The plate's edge has developed coordinate W beyond the leg's larger end and 0 beyond its
    // smaller one. The exact comparison holds because d_blizka is a copy of da or db.
    const double d_vonkajsia = d_blizka == std::max(c.da, c.db) ? st.W : 0.0;
    // A leg reaching the view's edge leaves no band to interpolate over, and the division below
    // would be by almost zero.
    if (std::fabs(vonkajsia - blizka) < 1e-09) return {d_blizka, false};
    // A leg end at 60 with coordinate 70, edge 70 and W = 100 give y = 65 the value 70 + 5/10 * 30
    // = 85.
    return {d_blizka + (y - blizka) / (vonkajsia - blizka) * (d_vonkajsia - d_blizka), false};
}

// Unlike dev_y, the result is in drawn units, and a height off every whole leg gives none instead
// of an estimate.
std::optional<double> dev_cele(const RozbalStav& st, double y_) {
    for (const tekla::plech_konce::CeleRameno& c : st.cele)
        if (c.lo - TOL_CELE <= y_ && y_ <= c.hi + TOL_CELE) return pozdlz(y_, c.ya, c.yb, c.da, c.db) / st.sS;
    return std::nullopt;
}

double y_syn(const RozbalStav& st, double y) { return do_rozvinu(st, dev_y(st, y).first); }

double y_r(const RozbalStav& st, double y, double ya_, double yb_, double da_, double db_) {
    return do_rozvinu(st, pozdlz(y, ya_, yb_, da_, db_));
}

// The offset is in drawn units, like t / sS; one equal to the drawn thickness gives 45 degrees,
// whatever its sign.
double uhol_ods(const RozbalStav& st, double o_) {
    return base::py::degrees(std::atan(std::fabs(o_) / (st.t / st.sS)));
}

tekla::plech_varianty::ProfilOhybov profil_ohybov(const profil_rezu::ProfilRezu& pr) {
    tekla::plech_varianty::ProfilOhybov out;
    out.ohyby.reserve(pr.ohyby.size());
    for (const auto& o : pr.ohyby) out.ohyby.push_back({o.uhol, o.znam, o.r_in, o.ostry, o.n_tet, o.dlhe_tetivy});
    out.poloha = pr.poloha;
    out.obluky = pr.obluky;
    out.sirka = pr.sirka;
    return out;
}

// The developed coordinates stay in drawn units here, whereas _cele_ramena scales them to mm.
std::vector<tekla::plech_konce::RamenoProfilu> ramena_profilu(const profil_rezu::ProfilRezu& pr) {
    std::vector<tekla::plech_konce::RamenoProfilu> out;
    out.reserve(pr.ramena.size());
    for (const auto& rm : pr.ramena)
        out.push_back({{rm.od.x, rm.od.y}, {rm.do_.x, rm.do_.y}, rm.dev[0], rm.dev[1]});
    return out;
}

tekla::plech_konce::ProfilKoncov profil_koncov(const profil_rezu::ProfilRezu& pr) {
    tekla::plech_konce::ProfilKoncov out;
    out.A.reserve(pr.A.size());
    out.B.reserve(pr.B.size());
    for (const auto& b : pr.A) out.A.push_back({b.x, b.y});
    for (const auto& b : pr.B) out.B.push_back({b.x, b.y});
    out.ramena = ramena_profilu(pr);
    return out;
}

// Returns false so that a phase can end with `return skonci(...)`; any result set earlier is
// dropped.
bool skonci(RozbalStav& st, const QString& kontrola) {
    st.r.kontrola << kontrola;
    st.vysledok = Pohlady{};
    return false;
}

bool koniec(RozbalStav& st, Pohlady v) {
    st.vysledok = std::move(v);
    return false;
}

Pohlady otocene_pohlady(const Pohlady& vs) {
    Pohlady otocene;
    otocene.reserve(vs.size());
    // A null view keeps its place, so indices match those of the input.
    for (const TPohladPtr& v : vs) otocene.push_back(v ? tekla::zlomy::_otoc_pohlad(*v) : nullptr);
    return otocene;
}

}  // namespace tekla::plech_rozbal
