#pragma once
// Solid recognition and section classification: one solid of a model, on
// its exact boundary representation, becomes a descriptive record (Found)
// of a plate, a straight rolled or hollow section, or a round tube or bar,
// or is refused with a one-line reason (Reject).
//
// - analyze: the single entry. The generic route (plate test, profile axis,
//   constant clean cross-section, classification, fillets, catalogue) comes
//   first; round tubes and bars are also read from their coaxial cylinders
//   or from a prism of flat facets.
// - A profile or tube is described after turning the solid about the world
//   origin so that its axis is +X (shape0, R0); sections are planes
//   x = const with the 2D axes +y and +z. A plate stays in the world frame.
// - classify_section puts a clean cross-section into a DSTV family (I, U, T,
//   L, M, B, RO, RU) with its dimensions and section directions; identify
//   names it against the section catalogue with weight and surface per
//   metre.
//
// Millimetres, mm², mm³; radians inside, degrees in texts. Report lines are
// English and begin "NOTE: ", "WARN: " or "LIMIT: ". Nothing keeps state;
// shapes given are never changed (moved shapes are copies).

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "profiles/core/profile_tables.hpp"
#include "step2nc1/geom.hpp"
#include "profiles/core/hustota.hpp"

namespace step2nc1::profile {

// ---------------------------------------------------------------------------
// Records and settings

// The plate catalogue: hot-rolled steel plates are made from 3 mm up to
// 400 mm thick (EN 10029); a plate reading thicker than that is a block.
inline constexpr double PLATE_T_MIN = 3.0;
inline constexpr double PLATE_T_MAX = 400.0;
// Series never offered to an I section; the only series offered to a U.
extern const QStringList I_SERIES_NOT;
extern const QStringList U_SERIES;
// A series of the rolled-section table whose rows slope their flanges.
bool is_tapered_series(const QString& series);
// The rows of the world section tables (American, British, Australian,
// Chinese, Japanese, Indian) that give their figures and area, as records of
// the rolled-section table's form under series of their own: the sections a
// measured solid may be beside the rolled-section table's. Empty when the
// tables cannot be read.
std::span<const profiles::core::Profil> world_catalog();
// Whether a record is one of world_catalog's.
bool is_world_row(const profiles::core::Profil& p);
// The NC1 name of a catalogue row: the rolled-section table's key, a world
// row's own name ("W8X31", "ISA100x100x10").
QString catalog_name(const profiles::core::Profil& p);
// A catalogue row whose flanges are sloped, as its table gives it (the
// rolled-section table's tapered series but their parallel-flange rows,
// "ISLB(P) 200"; a world table that slopes its rows' flanges).
bool is_tapered_row(const profiles::core::Profil& p);
// A measure of a section equals the catalogue's within this (mm): half the
// tenth of a millimetre to which the tables state their figures.
inline constexpr double CATALOG_EQUAL_MM = 0.05;
// The folder of a separate section-table installation (NC1_PARSER_ROOT, read
// once); nothing is ever loaded from it.
QString parser_root();

// A further axis assignment that fits the section as well.
struct AxisAssignment {
    V3 ya = V3::Zero();
    V3 za = V3::Zero();
    int web_at = 0;
    std::pair<int, int> corner{0, 0};
};

// Named facts of the recognition; absent unless the step that writes it ran.
struct Extra {
    std::optional<double> section_area{};
    std::optional<P2> centre{};
    std::optional<double> ecc_vol_frac{};
    std::optional<double> sloped{};
    std::optional<bool> tapered{};
    std::optional<double> root_r{};
    std::optional<double> toe_r{};
    std::optional<double> toe_vol_frac{};
    std::optional<bool> faceted_fillets{};
    // The area (mm²) the facets of faceted roots add to the section beyond
    // their arcs.
    std::optional<double> facet_root_area{};
    // How far (mm) those facets lie from their arcs at most.
    std::optional<double> facet_root_gap{};
    std::optional<double> plate_share{};
    // A plate reading's volume against its outline over its thickness.
    std::optional<double> plate_fill{};
    std::optional<int> facets{};
    std::optional<double> facet_frac{};
    std::optional<double> facet_mis{};
    std::optional<double> facet_R{};
    std::optional<double> facet_r{};
    std::optional<int> facet_groove{};
};

// The recognition result of one solid. code: "B" plate, "I", "U", "L", "T",
// "M" rectangular hollow section, "RO" round tube, "RU" round bar ("?"
// while classification decides). Dimensions per family: h height (plate:
// width; round: outer diameter), b width (plate: thickness), tw web (M: the
// walls across b; RO: the wall), tf flange (M: the walls across h).
struct Found {
    QString code{};
    double h = 0.0;
    double b = 0.0;
    double tw = 0.0;
    double tf = 0.0;
    double r = 0.0;
    double L = 0.0;
    QString name{};
    double kgm = 0.0;
    double surface = 0.0;
    const profiles::core::Profil* cat = nullptr;
    std::optional<V3> ax{};  // member axis, world frame (none for plates)
    std::optional<V3> ya{};  // NC y (width) direction, frame of shape0
    std::optional<V3> za{};  // NC z (height) direction, frame of shape0
    int web_at = 0;
    std::pair<int, int> corner{0, 0};
    std::vector<AxisAssignment> alts{};
    QStringList warnings{};
    QStringList notes{};
    Extra extra{};
    TopoDS_Shape shape0{};   // null: none
    std::optional<V3> xa{};  // NC x (length) direction, frame of shape0
    std::optional<M3> R0{};  // world solid -> shape0

    explicit Found(QString c = QStringLiteral("?")) : code(std::move(c)) {}
};

// A clean cross-section of an aligned solid at one station.
struct Sec {
    std::vector<Loop> loops;
    double area;   // outer loops less holes
    double x;      // station along X
    int n_agree;   // stations in its cluster of equal net area
    int n_total;   // stations that gave a section
    Sec(std::vector<Loop> l, double a, double xx, int agree, int total)
        : loops(std::move(l)), area(a), x(xx), n_agree(agree), n_total(total) {}
};

// The solid cannot become a DSTV part; the text says why.
class Reject : public base::Error {
public:
    explicit Reject(const QString& why) : base::Error(why, "Reject") {}
};

// A pair of caps whose plate reading is thicker than it is wide: no plate,
// though the part may still be a section read along its axis (a heavy tee,
// whose flange face and stem tip hold its volume between them).
class NotAPlate : public Reject {
public:
    using Reject::Reject;
};

// ---------------------------------------------------------------------------
// Recognition entry and round tubes

// The recognition of one world solid, or Reject. Kernel failures leave as
// base::Error named by the kernel's class.
Found analyze(const TopoDS_Shape& shape);

// A round tube or bar read from its coaxial cylinders or facets. facets 0:
// read from cylinders.
struct TubeFit {
    V3 d = V3::Zero();  // unit axis, world
    V3 p = V3::Zero();  // point of the axis
    double R = 0.0;
    double r = 0.0;
    double share = 0.0;
    bool hollow = false;
    int facets = 0;
    int facets_in = 0;
    double ro = 0.0;
    double ri = 0.0;
    std::optional<int> groove_facets{};
    double facet_frac = 0.0;
    double facet_mis = 0.0;
};

// The dominant group of coaxial cylinders (>= 60 % of the surface, at most
// two radius classes, an inner class only when it is a bore, inside the
// tube blank), or none.
std::optional<TubeFit> tube_detect(const TopoDS_Shape& shape, const Census& census, double V);
// The "RO"/"RU" record of a tube description, turned so that its axis is +X.
Found found_tube(const TopoDS_Shape& shape, double V, const TubeFit& tube);
// A round tube or bar modelled as a prism of at least 8 flat facets, read
// from the census alone, or none.
std::optional<TubeFit> facet_tube_detect(const TopoDS_Shape& shape, const Census& census, double V);

// ---------------------------------------------------------------------------
// Generic route, plate route

// Two opposite parallel caps whose distance times their mean area explains
// the volume.
struct PlateCaps {
    V3 n = V3::Zero();  // outward normal of the first cap
    double t = 0.0;
    double acap = 0.0;
    double share = 0.0;
};
std::optional<PlateCaps> plate_test(const Census& census, double V);

struct AxisCandidate {
    V3 d = V3::Zero();
    double score = 0.0;
};
// Candidate profile axes, best first, no two within 0.57° of each other.
std::vector<AxisCandidate> axis_candidates(const Census& census, const GProp_GProps& g);
// Least-squares refinement towards the planes and cylinder axes parallel to
// d within tol; d itself when it cannot improve.
V3 refine_axis(const V3& d, const Census& census, int iters = 3, double tol = 0.004);
// The proper rotation R with R·d/|d| = +X (Rodrigues; diag(-1, -1, 1) for -X).
M3 rot_to_x(const V3& d);

// The section of the aligned solid S (axis X from lo to hi) at the largest
// net area shared by two or more of its stations; rank k >= 1: the k-th
// cluster of equal area, largest first. None when no station gives a
// section or the rank exceeds the clusters.
std::optional<Sec> clean_section(const TopoDS_Shape& S, const Census& census, double lo, double hi, int nst = 15,
                                 int rank = 0);

// The length of the section's loops; the bores of M and RO left out.
double perimeter(const Sec& sec, const QString& code);

// ---------------------------------------------------------------------------
// Section classification

// Family, dimensions and section axes of a clean section, or Reject.
Found classify_section(const Sec& sec, double ext_len);
void finish_hollow(Found& f, double twa, double twb, double W, double H, const P2& e, const P2& fv);

// Root fillet radii and toes (radius, area the rounding takes off the
// square corner).
struct Toe {
    double R = 0.0;
    double area = 0.0;
};
struct Fillets {
    std::vector<double> roots;
    std::vector<Toe> toes;
    // Of roots written as facets: the area between their chords and arcs,
    // material the faceted section holds beyond the rounded one.
    double root_facet_area = 0.0;
    double root_facet_gap = 0.0;  // mm, the largest distance of a chord from its arc
};
// The corner area of a rounding of radius R over the angle theta.
double corner_area(double R, double theta);
// Fillets that the model carries as cylinders along X (axis outside the
// material: a root, inside: a toe).
Fillets axial_cylinders(const TopoDS_Shape& shape0, const Census& census, double Lx);
// Fillets written as chains of short flat facets of an outline.
Fillets facet_arcs(std::span<const P2> poly, std::optional<double> max_seg = std::nullopt);

// ---------------------------------------------------------------------------
// Catalogue identification

// The compiled-in section table (empty when the rows are unavailable).
std::span<const profiles::core::Profil> catalog();
// Catalogue match or fitted name, weight and surface per metre.
void identify(Found& f, double perim);

// The NC1 name of a catalogue designation: its lookup key, "*" for "x" in
// angles ("HE 240 B" -> "HEB240", "L 80x80x8" -> "L80*80*8").
QString nc1_name(const QString& designation);

}  // namespace step2nc1::profile
