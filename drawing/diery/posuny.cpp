/*
 * Recovers real positions along a shortened view, whose drawn segments each get one shift so that
 * real x = drawn x + shift. ries_posuny finds the shifts by least squares from the horizontal
 * dimensions and the part length, mapa_pohladu_z_usekov stores them in a JSON map, and kresba_x
 * and kresba_y use that map to go from a part's point back to the drawing. Separately,
 * _dlzka_z_kot derives the part length from the dimension chain and _dlzka_podla_kot weighs such a
 * figure against the described length. The tolerance functions decide when a stated figure and a
 * drawn span disagree.
 */
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/posuny_detail.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "drawing/diery/retaz_kot_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "family/samokontrola/zaznam.hpp"

namespace drawing::diery {

namespace {

using namespace Qt::StringLiterals;

// Carries the message for a dimension foot that lies on no segment; it is caught inside
// _posuny_riesenie and ends up in `chyba`.
struct ChybaBodu {
    QString text;
};

}  // namespace

std::optional<int> usek_pohladu(const std::vector<Usek>& useky, double x, double tol) {
    // Neighbouring segments may overlap once widened by `tol`; the left one then wins, so with (0,
    // 100) and (100.5, 200) x = 100.4 gives 0.
    for (size_t i = 0; i < useky.size(); ++i)
        if (useky[i].first - tol <= x && x <= useky[i].second + tol) return static_cast<int>(i);
    return std::nullopt;
}

// Unknowns are the n segment shifts, followed with `medzery` by one real position for each gap
// between neighbouring segments. For segments (0, 100) and (120, 200) and a length of 500, the end
// rows alone give shifts 0 and 300. A large residual is not reported in `chyba`, so the caller has
// to judge `zvysok` itself.
RieseniePosunov _posuny_riesenie(const PohladUseky& p, double dlzka, bool medzery) {
    const int n = static_cast<int>(p.useky.size());
    if (n == 0) return {std::nullopt, 0.0, u"nepárny počet zlomov ("_s + QString::number(p.zlomy.size()) + u")"_s};
    const int ng = medzery ? n - 1 : 0;
    const int ncol = n + ng;
    std::set<int> pouzite_gap;
    auto gap_id = [&](double x) -> std::optional<int> {
        for (int g = 0; g < ng; ++g) {
            const double s = p.useky[g].second, e = p.useky[g + 1].first, w = e - s;
            // Only a foot near the middle of a gap belongs to it: for a gap 20 wide, within 3.05
            // of its centre.
            if (w > 1e-6 && std::fabs(x - (s + e) / 2.0) <= 0.15 * w + 0.05) return g;
        }
        return std::nullopt;
    };
    auto usek = [&](double x) { return p.usek ? p.usek(x) : usek_pohladu(p.useky, x); };
    // Returns an unknown's column and a constant whose sum is the foot's real x: shift plus drawn
    // x on a segment, the bare unknown in a gap. Gaps are tried first because a narrow one also
    // lies within the segment tolerance.
    auto term = [&](double x) -> std::pair<int, double> {
        if (ng > 0)
            if (const auto g = gap_id(x)) {
                pouzite_gap.insert(*g);
                return {n + *g, 0.0};
            }
        if (const auto i = usek(x)) return {*i, x};
        throw ChybaBodu{u"bod "_s + base::py::qfmt_f(x, 1) + u" mimo dielu"_s};
    };

    std::vector<std::vector<double>> riadky;
    std::vector<double> prava;
    try {
        for (const Kota& k : p.vod) {
            const auto [ca, ka] = term(k.a.x);
            const auto [cb, kb] = term(k.b.x);
            std::vector<double> r(static_cast<size_t>(ncol), 0.0);
            // Adding rather than assigning matters when both feet share a segment: the entries
            // cancel to a zero row, which moves no shift but still puts the dimension's
            // disagreement with the drawing into the residual. The value is counted from foot a to
            // foot b.
            r[static_cast<size_t>(cb)] += 1.0;
            r[static_cast<size_t>(ca)] -= 1.0;
            riadky.push_back(std::move(r));
            prava.push_back(k.hodnota - (kb - ka));
        }
    } catch (const ChybaBodu& e) {
        return {std::nullopt, 0.0, e.text};
    }
    {
        std::vector<double> r(static_cast<size_t>(ncol), 0.0);
        // The last segment's drawn end must land on the part length. This row weighs the same as a
        // dimension, so a contradiction between them is spread over both and shows in `zvysok`.
        r[static_cast<size_t>(n - 1)] = 1.0;
        riadky.push_back(std::move(r));
        prava.push_back(dlzka - p.x1);
    }
    {
        std::vector<double> r(static_cast<size_t>(ncol), 0.0);
        // The weight of 1000 all but fixes the drawn start at real 0, which keeps the other rows'
        // errors from sliding the whole part.
        r[0] = 1000.0;
        riadky.push_back(std::move(r));
        prava.push_back(-1000.0 * p.x0);
    }
    // Columns no row touches would make the matrix rank deficient. They are dropped, and a segment
    // without any equation keeps an absent shift instead of failing the solve.
    std::vector<int> drzane;
    for (int c = 0; c < ncol; ++c)
        for (const auto& r : riadky)
            if (r[static_cast<size_t>(c)] != 0.0) {
                drzane.push_back(c);
                break;
            }
    const Eigen::Index M = static_cast<Eigen::Index>(riadky.size());
    const Eigen::Index N = static_cast<Eigen::Index>(drzane.size());
    Eigen::MatrixXd A(M, N);
    Eigen::VectorXd b(M);
    for (Eigen::Index i = 0; i < M; ++i) {
        for (Eigen::Index j = 0; j < N; ++j) A(i, j) = riadky[static_cast<size_t>(i)][static_cast<size_t>(drzane[j])];
        b(i) = prava[static_cast<size_t>(i)];
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // numpy's matrix_rank and lstsq cut-off: σmax · max(M, N) · ε.
    svd.setThreshold(static_cast<double>(std::max(M, N)) * std::numeric_limits<double>::epsilon());
    // This happens, for example, when a dimension joins two inner segments and nothing links them
    // to either end: only the difference of their shifts is known.
    if (svd.rank() < N) return {std::nullopt, 0.0, u"kóty neurčujú polohu úsekov jednoznačne"_s};
    const Eigen::VectorXd x = svd.solve(b);
    const Eigen::VectorXd res = (A * x - b).cwiseAbs();
    double zvysok = 0.0;
    // The start row is the last one, and its residual is divided by its weight to be in mm again.
    for (Eigen::Index i = 0; i < M; ++i) zvysok = std::max(zvysok, i == M - 1 ? res(i) / 1000.0 : res(i));

    std::vector<std::optional<double>> hodnoty(static_cast<size_t>(ncol));
    for (Eigen::Index j = 0; j < N; ++j) hodnoty[static_cast<size_t>(drzane[j])] = x(j);
    for (int g : pouzite_gap) {
        const auto& u = hodnoty[static_cast<size_t>(n + g)];
        const auto& a = hodnoty[static_cast<size_t>(g)];
        const auto& bb = hodnoty[static_cast<size_t>(g + 1)];
        if (!u || !a || !bb) continue;
        // A foot in a gap stands for a point in the piece left out, so its solved position must
        // fall between the shifted edges of the two neighbouring segments, with 0.6 to spare.
        if (!(p.useky[g].second + *a - 0.6 <= *u && *u <= p.useky[g + 1].first + *bb + 0.6))
            return {std::nullopt, 0.0, u"päta kóty v medzere zlomu leží mimo vynechaného kusa"_s};
    }
    ZoznamPosunov posuny(hodnoty.begin(), hodnoty.begin() + n);
    return {std::move(posuny), zvysok, QString()};
}

RieseniePosunov ries_posuny(const PohladUseky& p, double dlzka) {
    RieseniePosunov res = _posuny_riesenie(p, dlzka, false);
    // The gap solve replaces the first only if it succeeds within 1.5 mm and has the smaller
    // residual, or the first gave no shifts. Otherwise the first result goes back as it is, with
    // its error or large residual.
    if ((!res.chyba.isEmpty() || res.zvysok > KOTA_TOL + 0.5) && p.useky.size() > 1) {
        RieseniePosunov res2 = _posuny_riesenie(p, dlzka, true);
        if (res2.posuny && res2.chyba.isEmpty() && res2.zvysok <= KOTA_TOL + 0.5 &&
            (!res.posuny || res2.zvysok < res.zvysok))
            return res2;
    }
    return res;
}

double neistota_koty(double v) { return 0.5 * std::pow(10.0, -pocet_desatinnych(v)) + 0.01; }

double presnost_kresby(double s) { return 0.05 + 0.01 * std::fabs(s); }

double tolerancia_koty(double hodnota, double s) { return neistota_koty(hodnota) + presnost_kresby(s); }

double tolerancia_koty(double hodnota, double kresba, double s) {
    const double m = std::fabs(s);
    const double stotiny = kresba / m * 100.0;
    // A zero scale makes the quotient infinite or not a number and falls back here too, as does a
    // span off the hundredth grid.
    if (!(m > 0) || !std::isfinite(stotiny) || std::fabs(stotiny - std::nearbyint(stotiny)) > 1e-5)
        return tolerancia_koty(hodnota, s);
    // Each point less than half a hundredth of a drawn unit off, the span
    // less than a hundredth; the figure at most half its last digit off.
    // Both limits are reached together only where every one is a tie.
    const double cislica = std::pow(10.0, -pocet_desatinnych(hodnota));
    // A hundredth of a drawn unit that is the figure's last digit (1 mm at
    // 1:100 beside a whole figure): points on that grid are the figure's own
    // units, so the span is drawn exactly, and the figure states it to half
    // its last digit (a whole figure 1 mm off is no rounding).
    if (std::fabs(0.01 * m - cislica) <= 1e-9 * cislica) return 0.5 * cislica + 0.01;
    // The small deduction keeps an exact tie outside: at 1:50 a whole figure is allowed 0.5 + 0.5
    // − 0.000001, so 101 against a drawn 100 is a contradiction.
    return 0.5 * cislica + 0.01 * m - 1e-6;
}

std::optional<double> kota_mimo_kresby(double hodnota, double kresba, double s) {
    const double d = std::fabs(hodnota - kresba);
    if (d <= tolerancia_koty(hodnota, kresba, s)) return std::nullopt;
    return d;
}

// Adapts the chain solver to the types of RetazKot. The names cross over: the solver's `rozsah`
// becomes `rozpory` here, and its `rozpory` are the texts.
RetazRiesenie _retaz_riesenie(const std::map<int, std::pair<double, double>>& kotvy,
                              const std::vector<HranaKoty>& koty, const std::function<std::optional<double>(int)>& geo) {
    std::map<int, NodeValue> k;
    for (const auto& [u, z] : kotvy) k[u] = {z.first, z.second};
    std::vector<ChainDimension> d;
    d.reserve(koty.size());
    for (const HranaKoty& h : koty) d.push_back({h.od, h.po, h.hodnota});
    const ChainSolution r = ries_retaz_kot(k, d, geo);
    RetazRiesenie out;
    for (const auto& [u, z] : r.znam) out.znam[u] = {z.hodnota, z.neistota};
    for (const auto& [u, z] : r.rozsah) out.rozpory[u] = {z.lo, z.hi};
    out.texty = r.rozpory;
    return out;
}

std::optional<std::pair<double, double>> _dlzka_z_kot(const PohladUseky& p, const RetazKot& retaz) {
    std::vector<double> uzly;
    // Feet within TOL_USEKU of a known node join it, and the node keeps its first x. The part's
    // ends are entered first so that dimensions attach to them.
    auto uzol = [&](double x) {
        for (size_t i = 0; i < uzly.size(); ++i)
            if (std::fabs(uzly[i] - x) <= TOL_USEKU) return static_cast<int>(i);
        uzly.push_back(x);
        return static_cast<int>(uzly.size() - 1);
    };
    const int i0 = uzol(p.x0);
    const int i1 = uzol(p.x1);
    std::vector<HranaKoty> hrany;
    for (const Kota& k : p.vod) {
        // Each edge runs left to right whichever foot was drawn first, so its value counts as a
        // positive step from the start.
        const double lo = std::min(k.a.x, k.b.x), hi = std::max(k.a.x, k.b.x);
        const int a = uzol(lo);
        const int b = uzol(hi);
        hrany.push_back({a, b, k.hodnota});
    }
    if (hrany.empty()) return std::nullopt;
    const auto geo = [&](int i) -> std::optional<double> {
        if (i < 0 || static_cast<size_t>(i) >= uzly.size()) return std::nullopt;
        return uzly[static_cast<size_t>(i)] - p.x0;
    };
    const RetazRiesenie r = retaz ? retaz({{i0, {0.0, 0.0}}}, hrany, geo) : _retaz_riesenie({{i0, {0.0, 0.0}}}, hrany, geo);
    const auto it = r.znam.find(i1);
    // No length is given if the chain does not reach the right end or the solver reports a
    // conflict there.
    if (it == r.znam.end() || r.rozpory.count(i1)) return std::nullopt;
    return it->second;
}

// The described length stands if the dimension's rounding explains the difference: 1250.4 against
// a dimension of 1250 differs by 0.4, within 0.51. Beyond that, but within the added production
// tolerance, the dimension wins; farther apart, neither is returned.
std::optional<double> _dlzka_podla_kot(double popis, double kota, double neistota) {
    (void)neistota;
    const double z = neistota_koty(kota);
    const double d = std::fabs(kota - popis);
    if (d <= z) return popis;
    if (d <= z + family::samokontrola::TOLERANCIA_VYROBY) return base::py::round(kota, 2);
    return std::nullopt;
}

double _x_pri_konci(const PohladUseky& p, const std::optional<ZoznamPosunov>& posuny, int i, double xd) {
    if (posuny && !posuny->empty() && !p.useky.empty()) {
        // Index 0 means the first segment and any other index the last. Without a shift there, the
        // result is the plain drawn distance from the start.
        const size_t j = i == 0 ? 0 : p.useky.size() - 1;
        if (j < posuny->size() && (*posuny)[j]) return xd + *(*posuny)[j];
    }
    return xd - p.x0;
}

bool _je_okotovana(const PohladUseky& p, double x, const std::vector<double>& vsetky_x) {
    (void)vsetky_x;
    for (const Kota& k : p.vod)
        if (std::fabs(x - k.a.x) <= TOL_USEKU) return true;
    for (const Kota& k : p.vod)
        if (std::fabs(x - k.b.x) <= TOL_USEKU) return true;
    return false;
}

base::Json mapa_pohladu_z_usekov(const std::vector<Usek>& useky, const std::optional<ZoznamPosunov>& posuny, double X0,
                                 double s, double Y0, double Y1, const QString& plocha, const QString& ref) {
    // Callers must test for the empty map before a lookup, since reading its keys with at()
    // throws.
    if (!posuny || posuny->empty()) return base::Json::object();
    base::Json segs = base::Json::array();
    for (size_t i = 0; i < useky.size(); ++i)
        if (i < posuny->size() && (*posuny)[i]) segs.push_back({useky[i].first, useky[i].second, *(*posuny)[i]});
    base::Json m = base::Json::object();
    m["segs"] = std::move(segs);
    m["X0"] = X0;
    m["s"] = s;
    m["Y0"] = Y0;
    m["Y1"] = Y1;
    m["plocha"] = plocha.toStdString();
    m["ref"] = ref.toStdString();
    return m;
}

namespace {

// The drawing's X of x along the view (the part's x as the view draws it).
std::optional<double> x_pohladu(const base::Json& mapa, double x) {
    const double X0 = mapa.at("X0").get<double>();
    const double s = mapa.at("s").get<double>();
    for (const base::Json& t : mapa.at("segs")) {
        const double a = t.at(0).get<double>(), b = t.at(1).get<double>(), posun = t.at(2).get<double>();
        // Undoes the shift before scaling: with shift 300, X0 = 5 and s = 10, real x 400 lies at
        // drawn 100 and gives 15. The segment bounds are widened by 1.
        const double u = x - posun;
        if (a - 1.0 <= u && u <= b + 1.0) return X0 + u / s;
    }
    return std::nullopt;
}

// The part's x after the mirror of the map, if any.
double bez_obratu(const base::Json& mapa, double x) {
    const auto ob = mapa.find("obrat_x");
    return ob != mapa.end() && ob->is_number() ? ob->get<double>() - x : x;
}

// The part's point in the view's own frame: a part written turned back
// to it, (x, y) to (W − y, x).
std::array<double, 2> v_pohlade(const base::Json& mapa, double x, double y) {
    // The mirror acts on the part's own x, so it has to be undone before the axes are swapped.
    // With W = 200 and no mirror, (30, 50) becomes (150, 30).
    x = bez_obratu(mapa, x);
    if (!mapa_otocena(mapa)) return {x, y};
    return {mapa.at("otocena_w").get<double>() - y, x};
}

}  // namespace

bool mapa_otocena(const base::Json& mapa) {
    const auto w = mapa.find("otocena_w");
    return w != mapa.end() && w->is_number();
}

// Undoes the mirror but not the quarter turn; a turned part needs the overload that takes both
// coordinates.
std::optional<double> kresba_x(const base::Json& mapa, double x) { return x_pohladu(mapa, bez_obratu(mapa, x)); }

double kresba_y(const base::Json& mapa, double y) {
    const double s = mapa.at("s").get<double>();
    const auto ref = mapa.find("ref");
    // With "hore" y is measured down from the top edge: Y1 = 50, s = 10 and y = 100 give 40.
    // Otherwise it is measured up from Y0.
    if (ref != mapa.end() && ref->is_string() && ref->get<std::string>() == "hore")
        return mapa.at("Y1").get<double>() - y / s;
    return mapa.at("Y0").get<double>() + y / s;
}

std::optional<double> kresba_x(const base::Json& mapa, double x, double y) {
    return x_pohladu(mapa, v_pohlade(mapa, x, y)[0]);
}

double kresba_y(const base::Json& mapa, double x, double y) { return kresba_y(mapa, v_pohlade(mapa, x, y)[1]); }

}  // namespace drawing::diery
