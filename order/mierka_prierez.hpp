#pragma once
// The scale of a part drawing that has neither dimensions nor a scale in its
// title block, from the profile it shows. When the drawing shows the
// profile's cross-section as a closed outline of solid lines and arcs, every
// independent measurement of that section (widths, heights, web, flange,
// leg or wall thicknesses, root and toe radii, the area) must give one scale
// around their median, or no scale is given. Without such a section the
// heights of the main views and the drawn thickness line are tried at every
// standard scale, and exactly one must fit. A scale found either way must
// agree with the part's length. Nothing is guessed: a refusal carries a
// Slovak reason, an accepted scale a Slovak description of how it was found.
//
// The same machinery gives the thickness of an equal-leg angle named only by
// its leg size from its drawn section, and the catalogue radii and area of
// an angle. Everything is a function of its arguments and the read-only
// section table.
//
// A scale factor k is real size (mm) ÷ drawn size: k = 5 is 1:5, k = 0.5 is 2:1.

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace profiles::core {
struct Profil;
}
namespace flat::plochy {
struct Susedia;
}

namespace order::mierka_prierez {

using flat::plochy::Prvky;
using flat::plochy::Prvok;
using flat::plochy::Rozsah;
using Profil = drawing::diery::Rez;  // name, code, h, b, tw, tf, r

// ---------------------------------------------------------------------------
// Scale values and the verdict over measurements

// The standard scale factors, 20:1 … 1:100.
inline constexpr std::array<double, 20> STD_MIERKY{0.05, 0.1, 0.2, 0.25, 0.5, 1,  2,  2.5, 3,  4,
                                                   5,    10,  15,  20,   25,  30, 40, 50,  75, 100};
inline constexpr double TOL_REL = 0.005;
inline constexpr double TOL_ABS = 0.0015;
inline constexpr double TOL_SNAP = 0.002;
inline constexpr double TOL_PLOCHA = 0.015;
inline constexpr int MAX_PRVKOV = 160;
inline constexpr double REZ_RAMENA = 0.65;
inline constexpr double REZ_PASNICE = 0.2;

// One measurement: what was measured, its drawn size, the scale it gives.
struct Meranie {
    QString nazov;
    double hodnota = 0.0;
    double k = 0.0;
    friend bool operator==(const Meranie&, const Meranie&) = default;
};

// The verdict of one match.
struct Zhoda {
    double k = 0.0;
    bool bezna = false;
    std::vector<Meranie> merania{};
    double odchylka = 0.0;
    QString popis{};
};

// (standard scale, true) within TOL_SNAP of one, else (k, false).
std::pair<double, bool> zaokruhli_mierku(double k);
// "1:5", "2:1"; "?" for a factor that is not positive.
QString text_mierky(double k);

// ---------------------------------------------------------------------------
// Closed loops of a view

using Bod = std::pair<double, double>;
using Polygon = std::vector<Bod>;
// (element index, walked forward)
using Slucka = std::vector<std::pair<int, bool>>;

// ---------------------------------------------------------------------------
// Cross-section of a view

struct Prierez {
    int pohlad = 0;
    std::vector<Polygon> slucky{};
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    double plocha = 0.0;
    std::vector<double> polomery{};
    double W() const { return x1 - x0; }
    double H() const { return y1 - y0; }
};
// The section a view draws (closed outlines of solid lines and arcs only), or none.
std::optional<Prierez> prierez_zo_pohladu(const Prvky& prvky, int pohlad = 0);

// ---------------------------------------------------------------------------
// Section probes

using Tetiva = std::pair<double, double>;

// ---------------------------------------------------------------------------
// Section catalogue

// (r1, r2, area mm²) of an angle, legs in either order; none without a table
// or for an angle it lacks.
std::optional<drawing::diery::UholnikKatalog> katalog_uholnika(double a, double b, double t);
// The thicknesses of the equal-leg angle a × a, ascending.
std::vector<double> hrubky_rovnoramenneho(double a);
// The table's row of a profile name, or null.
const profiles::core::Profil* katalog_profilu(const QString& nazov);

// ---------------------------------------------------------------------------
// Matchers

struct Uholnik {
    double W = 0.0, H = 0.0, tx = 0.0, ty = 0.0;
};
std::optional<Uholnik> meraj_uholnik(const Prierez& p);
std::optional<Zhoda> zhoda_uholnika(const Prierez& p, double a, double b, double t);
std::optional<Zhoda> zhoda_i(const Prierez& p, double h, double b, double tw, double tf, std::optional<double> plocha_kat);
std::optional<Zhoda> zhoda_u(const Prierez& p, double h, double b, double tw, std::optional<double> plocha_kat);
std::optional<Zhoda> zhoda_dutej(const Prierez& p, double a, double b, double t, std::optional<double> plocha_kat);

// ---------------------------------------------------------------------------
// The scale of a drawing

// (scale, method text, reason, whether a section of the profile's kind was drawn)
struct MierkaPrierezu {
    std::optional<double> k{};
    QString popis{};
    QString dovod{};
    bool nasiel = false;
};
// (scale, method text, reason)
struct Mierka {
    std::optional<double> k{};
    QString popis{};
    QString dovod{};
};

std::vector<Prierez> prierezy_pohladov(const std::vector<Prvky>& sk);
// Whether the main views' heights at scale k are profile sizes.
std::pair<bool, QString> vysky_pohladov_sedia(const std::optional<std::vector<Rozsah>>& rozsahy, const std::set<int>& vynechat,
                                              double k, const std::vector<double>& rozmery);
MierkaPrierezu mierka_z_prierezu(const std::vector<Prvky>& sk, const Profil& pr, const std::vector<Rozsah>& rozsahy);
Mierka mierka_z_pohladov(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, const Profil& pr);
// The section first, the view heights only when no section of the profile's
// kind is drawn; then the drawn length against L (none or 0: no check).
Mierka mierka_z_profilu(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, const Profil& pr,
                        std::optional<double> dlzka);

// The thickness of an equal-leg angle a × ? from its drawn sections.
struct HrubkaUholnika {
    std::optional<double> hrubka{};
    std::optional<Zhoda> zhoda{};
    QString dovod{};
};
HrubkaUholnika hrubka_uholnika_z_prierezu(const std::vector<Prvky>& sk, double a, std::optional<double> mierka = std::nullopt,
                                          const std::optional<std::vector<Rozsah>>& rozsahy = std::nullopt);

// Connects the scale from a drawn section to the flat reader's neighbour table.
void pripoj_mierku(flat::plochy::Susedia& s);

}  // namespace order::mierka_prierez
