#pragma once
// Round tubes and bars: the unrolled tube shell with curved ends, slots for
// plates pushed through a straight tube, and the tube and bar result that
// turns the end cuts into header angles, a length check, notes and the
// shell outline of face v.
//
// Shell frame: x along the part (mm), s along the outer circumference from 0
// to U = pi * D, theta = 2 pi s / U. The development starts at the rear
// generatrix at mid-height, as the NC1 reader and the STEP converter read
// it: theta = 0 at the rear, 90 deg at the bottom, 180 deg in front, 270 deg
// at the top. A point of the coaxial surface of radius rho at theta lies at
// height R - rho sin(theta) above the bottom and depth R - rho cos(theta)
// behind the back plane (bod_plasta).

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/errors.hpp"
#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

// Height z and depth y of the point at shell angle th (radians) on the
// coaxial surface of radius rho of a tube of outer radius R.
struct BodPlasta {
    double z = 0.0;
    double y = 0.0;
};
inline BodPlasta bod_plasta(double R, double rho, double th) {
    return {R - rho * std::sin(th), R - rho * std::cos(th)};
}

// The x of an end's surface on the generatrix at shell angle theta.
using KoncovaFunkcia = std::function<double(double)>;
using KoncoveFunkcie = std::pair<KoncovaFunkcia, KoncovaFunkcia>;  // start, end

// ---------------------------------------------------------------------------
// Unrolled shell

// The outline of the unrolled shell between the start and end functions,
// sampled every krok degrees (360 / krok rounded half to even intervals),
// counter-clockwise from the start curve's point at s = 0; x and s to 2
// decimals, every point with r = 0. The start curve's least x (of ref.first
// when given) lies at 0, the end curve's greatest (of ref.second) at L.
// Runs of points at one x keep their first and last point. A step giving
// no interval, or more than 360000, is refused with base::ValueError.
Obrys plast_rury_f(const KoncovaFunkcia& f_zac, const KoncovaFunkcia& f_kon, double D, double L, double krok = 5.0,
                   const std::optional<KoncoveFunkcie>& ref = std::nullopt);
// The same for two saw planes seen in the web view (their ky is not used).
Obrys plast_rury(const Rez& zac, const Rez& kon, double D, double L, double krok = 10.0);

// ---------------------------------------------------------------------------
// Slots in the shell

// A slot for a plate pushed through the tube: kind "zac" (open to the
// start), "kon" (open to the end) or "stred" (closed), its x range, the
// plate's plane ("vodorovna": w are heights; otherwise depths) and the two
// faces of the plate. dalej: for an oblique plate, the x range of the
// opening in the farther wall and the region number (0 or 1) of the nearer.
struct Strbina {
    QString druh{};
    double x1 = 0.0;
    double x2 = 0.0;
    QString rovina{};
    double w1 = 0.0;
    double w2 = 0.0;
    struct Dalej {
        double x1 = 0.0;
        double x2 = 0.0;
        int n = 0;
        bool operator==(const Dalej&) const = default;
    };
    std::optional<Dalej> dalej{};
    bool operator==(const Strbina&) const = default;
};
// One wall opening on the unrolled circumference (s to 2 decimals).
struct RozsahStrbiny {
    QString druh{};
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    bool operator==(const RozsahStrbiny&) const = default;
};

// The wall openings of the slots, slot by slot: none when the tube has no
// cavity, when a plate face does not pass through the cavity, or when a
// closed slot crosses the seam of the development.
std::optional<std::vector<RozsahStrbiny>> strbiny_plasta(const std::vector<Strbina>& strbiny, double D, double t);

struct PlastSoStrbinami {
    Obrys ak{};
    std::vector<Obrys> ik{};
};
// The straight tube's shell (L by pi D) with the end openings cut in as
// notches and one inner contour per closed opening. None when two openings
// overlap: the outline would cross itself.
std::optional<PlastSoStrbinami> plast_so_strbinami(double L, double D, const std::vector<RozsahStrbiny>& rozsahy);

// The manual-work notes of the slot writer: an opening outside the cavity
// or a closed slot across the seam, and openings that overlap.
QString kontrola_strbina_mimo_dutiny();
QString kontrola_strbiny_sa_prekryvaju();

// ---------------------------------------------------------------------------
// Tube and bar result

// Fragments of the tube notes that later rules look for.
inline const QString KONIEC_RURY_REZANY = QStringLiteral("koniec rúry rezaný ");
inline const QString DLZKA_Z_OBRYSU_REZU = QStringLiteral("dĺžka z obrysu rezu ");
inline const QString ANPASSEN_NENAJDENE =
    QStringLiteral("„anpassen an“ v popise, ale sedlo vo výkrese nenájdené — overiť");

// The end functions of a tube's outer surface, start then end, from its
// saddle records, prisms and planes (saddles first, then prisms, then the
// plane); the planes of saddle and wedge ends get kz = ky = 0. Notes go to
// r. No value when a saddle sits on a smaller tube (the manual-work note is
// written).
std::optional<std::array<KoncovaFunkcia, 2>> koncove_funkcie(drawing::diery::Vysledok& r, Rez& zac, Rez& kon,
                                                             const SedlaKoncov& sedla,
                                                             const std::array<std::optional<Prizma>, 2>& prizmy);

// The writers of this module for the end-cut evaluation; stepped-end
// outlines go to the writer given (a ChybaRezov when none is).
class ZapisovaceRezov : public Nadvaznosti {
public:
    using LomeneAk = std::function<void(drawing::diery::Vysledok&, const Lomene&, const Rez&, const Rez&, const Obrysy&,
                                        const Skrat&, const Obrysy&)>;
    explicit ZapisovaceRezov(LomeneAk lomene = {}) : lomene_(std::move(lomene)) {}
    void rura_vysledok(drawing::diery::Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla, bool sedlo_text,
                       const std::array<std::optional<Prizma>, 2>& prizmy) override;
    void lomene_ak(drawing::diery::Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon,
                   const Obrysy& kontury, const Skrat& skrat, const Obrysy& kontury_sur) override;
    void konce_pasnic_z_hran(drawing::diery::Vysledok& r, const std::vector<Zaznam>& zaznamy, Skrat& skrat,
                             const KoniecVPase& koniec_v_pase, std::vector<double>& povolene) override;

private:
    LomeneAk lomene_;
};

}  // namespace drawing::rezy
