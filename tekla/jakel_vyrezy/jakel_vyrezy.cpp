// The cell model of box cut-outs in a hollow section, the probes that read a
// view's longitudinal and transverse lines, and the texts of the unit.

#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::jakel_vyrezy {

namespace {

}  // namespace

// ---------------------------------------------------------------------------
// Texts

QString kontrola_nejednoznacny_vyrez(double x) {
    return QStringLiteral("výrez pri konci jäkla (x≈%1): tvar z pohľadov nie je jednoznačný — ručne")
        .arg(base::py::qfmt_f(x, 0));
}

QString info_vyrezov_konca(const std::vector<VyrezKonca>& vyrezy) {
    QStringList casti;
    for (const VyrezKonca& v : vyrezy)
        casti << (v.koniec == 0 ? QStringLiteral("začiatok") : QStringLiteral("koniec")) + QStringLiteral(" po x=") +
                     base::py::qfmt_g(v.x);
    return QStringLiteral("výrez pri konci jäkla: ") + casti.join(QStringLiteral(", ")) +
           QStringLiteral(" — obrys AK v NC1");
}

QString kontrola_vyrezu_stredu(const QString& dovod) {
    return QStringLiteral("výrez v strede dĺžky jäkla: ") + dovod + QStringLiteral(" — ručne");
}

// An empty list still yields the opening and closing words with nothing between them.
QString info_vyrezov_stredu(const std::vector<VyrezStredu>& vyrezy) {
    QStringList casti;
    // With six cut-outs, four ranges are listed and the ellipsis below stands for the other two.
    for (std::size_t i = 0; i < vyrezy.size() && i < 4; ++i)
        casti << QStringLiteral("x ") + base::py::qfmt_g(vyrezy[i].x_od) + QChar(0x2013) + base::py::qfmt_g(vyrezy[i].x_do);
    QString t = QStringLiteral("výrezy v strede dĺžky jäkla: ") + casti.join(QStringLiteral(", "));
    if (vyrezy.size() > 4) t += QStringLiteral(" …");
    return t + QStringLiteral(" — zárezy / otvory v obrysoch stien");
}

// ---------------------------------------------------------------------------
// The cell model

namespace {

// The cut as one flag per cell of the grid, column-major by row.
struct Rezane {
    int nc = 0, nr = 0;
    // Cell (c, rr) sits at rr * nc + c, so on a grid of 5 columns cell (2, 1) is entry 7. The
    // three queries below answer false outside the grid, which lets callers step one strip past
    // either border.
    std::vector<char> bunky;
    bool vyrez(int c, int rr) const { return c >= 0 && c < nc && rr >= 0 && rr < nr && bunky[rr * nc + c]; }
    // The wall is the outer ring of cells; cells within it are the hollow. A cut flag on a hollow
    // cell changes nothing, because that cell holds no material anyway.
    bool stena(int c, int rr) const {
        return c >= 0 && c < nc && rr >= 0 && rr < nr && (c == 0 || c == nc - 1 || rr == 0 || rr == nr - 1);
    }
    bool plna(int c, int rr) const { return stena(c, rr) && !vyrez(c, rr); }
};

// Looks along the depth at every boundary between neighbouring strips, then at every strip. An
// uncut 3 × 3 grid seen from the front gives solid boundaries 0 and 3 and hidden ones 1 and 2.
// Cutting cell (0, 1) opens the front wall, so 1 and 2 become solid too and hrana gets strip 1 as
// true; cutting (2, 1) instead leaves 1 and 2 hidden and gives strip 1 as false.
CiaryKvadra jakel_vyrezy_model(const Rezane& m, const QString& smer) {
    const int nc = m.nc, nr = m.nr;
    enum { F, ZHORA, ZDOLA } sm = smer == QLatin1String("f") ? F : smer == QLatin1String("zhora") ? ZHORA : ZDOLA;
    const int n = sm == F ? nr : nc;
    const int hlbka = sm == F ? nc : nr;
    // Cell at depth d of strip k, in viewing order (outside the grid for
    // k = -1 and k = n, as the tests of the cell operations say).
    auto bunka = [&](int k, int d) -> Bunka {
        if (sm == F) return {d, k};
        if (sm == ZHORA) return {k, nr - 1 - d};
        return {k, d};
    };
    CiaryKvadra out;
    // n strips have n + 1 boundaries; the first and last compare a border strip with empty space.
    for (int k = 0; k <= n; ++k) {
        bool prva = true;
        for (int d = 0; d < hlbka; ++d) {
            const Bunka A = bunka(k - 1, d), B = bunka(k, d);
            const bool a = m.plna(A.first, A.second), c = m.plna(B.first, B.second);
            if (!a && !c) continue;
            if (a != c) (prva ? out.plne : out.skryte).insert(k);
            // Material on either side ends the first layer, even when both sides are full and no
            // line arises, so any edge deeper down counts as hidden.
            prva = false;
        }
    }
    for (int j = 0; j < n; ++j) {
        bool prva_stena = true;
        for (int d = 0; d < hlbka; ++d) {
            const Bunka A = bunka(j, d);
            // Hollow cells neither show an edge nor cover one, so they leave prva_stena as it is.
            if (!m.stena(A.first, A.second)) continue;
            if (m.vyrez(A.first, A.second)) {
                out.hrana.emplace(j, prva_stena);
                // The cut wall cell nearest the viewer decides for the strip; deeper cuts add
                // nothing.
                break;
            }
            prva_stena = false;
        }
    }
    // One boundary can be solid at one depth and hidden at another; the solid line wins, which
    // keeps the two sets disjoint.
    for (int k : out.plne) out.skryte.erase(k);
    return out;
}

// Negative sizes become 0, and a grid without cells then gives an empty set of lines.
Rezane prazdne(int nc, int nr) {
    Rezane m;
    m.nc = std::max(nc, 0);
    m.nr = std::max(nr, 0);
    m.bunky.assign(static_cast<std::size_t>(m.nc) * static_cast<std::size_t>(m.nr), 0);
    return m;
}

}  // namespace

CiaryKvadra _kvader_v_pohlade(const Kvader& box, const QString& smer, int nc, int nr) {
    Rezane m = prazdne(nc, nr);
    // The box is clipped to the grid, and an empty or reversed range cuts nothing, leaving the
    // lines of the uncut section.
    for (int rr = std::max(box[2], 0); rr < std::min(box[3], m.nr); ++rr)
        for (int c = std::max(box[0], 0); c < std::min(box[1], m.nc); ++c) m.bunky[rr * m.nc + c] = 1;
    return jakel_vyrezy_model(m, smer);
}

CiaryKvadra _kvader_v_pohlade(const Bunky& box, const QString& smer, int nc, int nr) {
    Rezane m = prazdne(nc, nr);
    for (const auto& [c, rr] : box)
        if (c >= 0 && c < m.nc && rr >= 0 && rr < m.nr) m.bunky[rr * m.nc + c] = 1;
    return jakel_vyrezy_model(m, smer);
}

// ---------------------------------------------------------------------------
// View probes

double kresba(const QString& sm, double u, double b) { return sm == QLatin1String("zdola") ? b - u : u; }

std::vector<PozdlznaCiara> pozdlzne(const TPohlad& tv, const Pohlad11& p, double X) {
    std::vector<PozdlznaCiara> out;
    for (const Ciara& s : tv.segs) {
        if (_os(s.lt) || !konecna_ciara(s)) continue;
        // Straightness and minimum length are measured in drawn units, while the reach around X
        // below is measured after conversion to 1:1.
        if (!(std::abs(s.y1 - s.y2) <= 0.001)) continue;
        if (!(std::abs(s.x1 - s.x2) >= 0.1)) continue;
        const double a = p.x(s.x1), c = p.x(s.x2);
        if (!(std::min(a, c) - 0.05 <= X && X <= std::max(a, c) + 0.05)) continue;
        out.push_back({p.y(s.y1), tekla::zahlbenia::_plna(s.lt)});
    }
    return out;
}

std::vector<PriecnaCiara> zvisle(const TPohlad& tv, const Pohlad11& p, double xk) {
    std::vector<PriecnaCiara> out;
    for (const Ciara& s : tv.segs) {
        if (_os(s.lt) || !konecna_ciara(s)) continue;
        if (!(std::abs(s.x1 - s.x2) <= 0.001)) continue;
        if (!(std::abs(s.y1 - s.y2) >= 0.001)) continue;
        // Testing one end is enough, since the two x values were just found to differ by at most
        // 0.001 drawn.
        if (!(std::abs(p.x(s.x1) - xk) <= 0.3)) continue;
        const double a = p.y(s.y1), c = p.y(s.y2);
        out.push_back({std::min(a, c), std::max(a, c), tekla::zahlbenia::_plna(s.lt)});
    }
    return out;
}

// The order of ys matters: 40, 40.5, 41 gives planes 40 and 41, while 40.5 coming first absorbs
// both others.
std::optional<std::vector<double>> roviny(const std::array<double, 4>& zakl, double W, const std::vector<double>& ys) {
    std::vector<double> out(zakl.begin(), zakl.end());
    for (double y : ys) {
        bool zlucena = false;
        // Wall planes take part in the merging, so with a wall plane at 5 a position of 5.3 adds
        // no plane.
        for (double u : out)
            if (std::abs(y - u) <= 0.6) {
                zlucena = true;
                break;
            }
        if (zlucena) continue;
        // Takes the wall thickness from zakl[1] for both sides. With planes 0, 5, 95, 100 a
        // position of 3 is near no plane and not inside the hollow, so the whole result is
        // dropped, not just that position.
        if (!(zakl[1] + 0.6 < y && y < W - zakl[1] - 0.6)) return std::nullopt;
        out.push_back(base::py::round(y, 2));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<PohladPP> celny_pohlad(const std::vector<PohladPP>& pp) {
    for (const PohladPP& e : pp)
        if (e.plocha == QLatin1String("f") && e.tv && e.p) return e;
    return std::nullopt;
}

}  // namespace tekla::jakel_vyrezy
