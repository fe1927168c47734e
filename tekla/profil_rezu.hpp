#pragma once
// The section profile of a bent plate read from its drawn section: the solid
// straight lines of the section (arcs already cut into chords) and the plate
// thickness, both in drawing units, give the two faces as polylines, the legs
// with their straight lengths, every bend with its angle, turning sense and
// inner radius, the unfolded width along the mid-thickness line and where
// each leg and bend lies along that width.
//
// Pure geometry on points; nothing here writes a message. An absent result
// means the lines are not one clean bent-plate section; the caller reports.
// Lives in tekla/ because the unfolder of Tekla drawings calls it; the flat
// drawing reader (above tekla/) includes it from here.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tekla::profil_rezu {

// A point of the drawn section (drawing units).
struct Bod {
    double x = 0.0, y = 0.0;
    friend bool operator==(const Bod&, const Bod&) = default;
};

// One drawn straight line: start and end (drawing units). Callers drop any
// further values a line carries (its line type) when they build these.
struct Usek {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    friend bool operator==(const Usek&, const Usek&) = default;
};

// One bend of the profile, between leg k and leg k + 1.
struct OhybRezu {
    double uhol = 0.0;        // bend angle, degrees, not negative
    int znam = 1;             // +1 when face A turns counter-clockwise here, else -1
    double r_in = 0.0;        // inner radius (the smaller face radius)
    bool ostry = false;       // r_in below 1e-06: a sharp corner
    char vnutorna = 'A';      // 'A' when A's radius <= B's, else 'B'
    int n_tet = 0;            // chords of A inside the bend, 0 for a sharp corner
    bool dlhe_tetivy = false; // >= 3 chords and the longest longer than 3 t
    // The arc fitted through a bend of several corners spans less than the
    // bend turns (by more than 1°): the corners are sharp kinks rather than
    // chords of one arc, and the width developed over one arc is uncertain.
    // The fitted arc's span in degrees; absent otherwise.
    std::optional<double> rozpatie{};
    friend bool operator==(const OhybRezu&, const OhybRezu&) = default;
};

// One straight leg: its mid-thickness line's ends (section coordinates) and
// their developed coordinates across the unfolded width.
struct RamenoRezu {
    Bod od, do_;
    std::array<double, 2> dev{0.0, 0.0};
    friend bool operator==(const RamenoRezu&, const RamenoRezu&) = default;
};

// The profile. dlzky and ramena have one entry more than ohyby; obluky and
// poloha one per bend, at least one bend. Legs and bends alternate along the
// developed width, which starts at 0 with leg 0 and ends at sirka.
struct ProfilRezu {
    std::vector<Bod> A, B;             // the faces; vertex i of A faces vertex i of B
    std::vector<double> dlzky;         // straight length of every leg (mean of both faces)
    std::vector<OhybRezu> ohyby;       // in order along A
    std::vector<double> obluky;        // arc of every bend at mid-thickness, 0 when sharp
    double sirka = 0.0;                // unfolded width: sum of dlzky and obluky
    std::vector<double> poloha;        // developed position of every bend's middle
    std::vector<RamenoRezu> ramena;    // in order along A
    std::array<std::pair<int, int>, 2> priecky{}; // the two cross lines at the ends, as node numbers
    std::vector<Bod> uzly;             // every node of the call
};

// The default tolerance of a reading (drawing units): line ends closer than
// this on both axes are one node, pieces not longer than this are dropped.
inline constexpr double TOL_REZU = 0.02;

// The most work one reading may do in splitting its lines (cells and end
// points looked at): a view of hundreds of thousands of lines needs far less
// with the grid, and a reading beyond this is refused, never left to run.
inline constexpr long long PRACA_REZU = 20'000'000;
// The most lines a section may have: a bent plate's section, its arcs cut
// into chords no longer than the thickness, has a few thousand at most; a
// view of more is no section and is refused before any work.
inline constexpr std::size_t MAX_CIAR_REZU = 20'000;

// Reads the profile of a drawn section; absent when the lines are not one
// clean bent-plate section, or when reading them would take more than
// PRACA_REZU or the lines are more than MAX_CIAR_REZU (then
// `prilis_zlozity`, when given, is set). Edges are numbered
// in the order their first copy appears in the split line list, each stored
// (first node met, second node met): that fixes which face is A and where A
// starts.
std::optional<ProfilRezu> profil_rezu(const std::vector<Usek>& segs, double t, double tol = TOL_REZU,
                                      bool* prilis_zlozity = nullptr);

// --- inner steps, exposed for the unfolder and for tests ---

// The node list of one reading: a point snaps to the lowest-numbered node
// within tol on both axes, else becomes a new node. The nodes sit in a grid
// of cells 2 tol wide, so a node is found without a walk over all of them.
struct Uzly {
    double tol = TOL_REZU;
    std::vector<Bod> body;
    int uzol(double x, double y);
    // Unit direction from node m to node n; (0, 0) for coincident nodes.
    std::pair<double, double> smer(int m, int n) const;

    // The grid (cell -> node numbers) over body[0, indexovane_), and the
    // nodes too far out for it.
    std::size_t indexovane_ = 0;
    std::unordered_map<std::uint64_t, std::vector<int>> mriezka_{};
    std::vector<int> mimo_{};
};

// The points of a chain of nodes without its collinear interior vertices
// (sine of the turn up to 1e-4, reversals included); ends always stay.
std::vector<Bod> zluc(const std::vector<Bod>& uzly, const std::vector<int>& ret);

// A bend group of one face: first and last vertex index and total turn in
// degrees (positive counter-clockwise); i_od == i_do is a sharp corner.
struct SkupinaOhybu {
    int i_od = 0, i_do = 0;
    double uhol = 0.0;
    friend bool operator==(const SkupinaOhybu&, const SkupinaOhybu&) = default;
};

// The bend groups of a face polyline P for thickness t, in vertex order.
std::vector<SkupinaOhybu> skupiny(const std::vector<Bod>& P, double t);

// Centre and radius of the group i0..i1 of P; absent when no centre can be
// built (a two-vertex group between parallel legs). A sharp corner gives the
// vertex itself and radius 0.
struct StredOhybu {
    Bod stred;
    double r = 0.0;
};
std::optional<StredOhybu> stred(const std::vector<Bod>& P, int i0, int i1);

}  // namespace tekla::profil_rezu
