#pragma once
// Comparison of two NC1 files of one part, ours and theirs, on facts that no
// change of local frame alters (start and end swapped, the section turned
// about its axis, a plate laid out along its other side), and fingerprints
// of the solids rebuilt from NC1 files.
//
// Every difference is a cause: one short English text naming the fact, our
// value first, theirs after " vs ". Other parts of the program sort causes
// by their first words, so the wording is part of the interface.

#include <array>
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "nc1/model.hpp"
#include "nc1/solid/records.hpp"
#include "step2nc1/same/tolerance.hpp"

namespace step2nc1 {

// The facts of two files are held figure by figure as they are stated
// (same::STATED_FACTS), unless a caller looks for a file near a part
// (same::PAIRING_FACTS); the table is step2nc1/same/tolerance.hpp.
using same::FactTolerance;
bool is_tube_type(const QString& type);  // M, RO, RU

// ---------------------------------------------------------------------------
// Facts

// A hole of the facts: a BO row or an inner contour that is a whole circle.
struct NcHole {
    QString face{};
    double x = 0.0;  // of a slot, its middle
    double y = 0.0;
    double d = 0.0;
    bool slot = false;
    double sl = 0.0;  // overall length
    double depth = 0.0;
    QString typ{};  // the row's hole type letter, "ik" for a circle
    bool operator==(const NcHole&) const = default;
};

struct Facts {
    QString type{};
    QString name{};
    double L = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    int qty = 0;
    double r = 0.0;
    int holes_redundant = 0;
    std::vector<NcHole> holes{};
    int n_ak = 0;
    int n_ik = 0;      // inner cut-outs (not whole circles)
    double ik_area = 0.0;
    double ak_area = 0.0;  // of the largest AK
    QStringList ak_faces{};
    std::vector<double> ak_defic{};
    // A plate's outline box's low corner (x, y): its holes' places are held
    // from there (a file may draw the plate about another origin).
    double ox = 0.0;
    double oy = 0.0;
    bool operator==(const Facts&) const = default;
};

struct ContourGeom {
    double area = 0.0;
    std::optional<std::array<double, 3>> circle{};  // cx, cy, R
    // A slot drawn as its outline: two half circles of one radius joined by
    // two parallel lines; the middle, its width (2 R), its overall length.
    std::optional<std::array<double, 4>> slot{};  // cx, cy, width, length
};

// The circle that the arcs of an all-arc contour make, or none: every arc's
// centre less than 1.0 mm from the first arc's and its radius less than
// 0.5 mm from the first's. The centre is the mean of all centres, the
// radius the first arc's.
std::optional<std::array<double, 3>> one_circle(const std::vector<nc1::solid::Circle2D>& arcs);

// Area with exact arcs, the whole-circle and the slot test of one contour.
ContourGeom contour_geom(const nc1::Contour& c);
double contour_area(const nc1::Contour& c);

// The holes without those drawn inside a larger concentric round hole on
// the same face (diameter more than 0.01 mm larger, centres less than
// 0.3 mm apart; slots neither go nor make others go), and how many went.
std::pair<std::vector<NcHole>, int> drop_redundant_holes(const std::vector<NcHole>& holes);

// The facts of a part as the one NC1 reading gives it, each operation on
// the face the builder cuts it on (nc1::builder::built_face: a plate's or
// a web's back h is its v, an angle's o its u).
Facts facts(const nc1::Part& part);

// ---------------------------------------------------------------------------
// Profile, length, end angles

// The (start, end) angles of one wall.
using AnglePair = std::array<double, 2>;
struct AngleVariant {
    AnglePair p{};
    AnglePair q{};
    bool rev = false;
};
// The two readings of a web pair p and a flange pair q: as written, and
// from the other end (on both walls start and end swap and change sign).
std::array<AngleVariant, 2> variants(const AnglePair& p, const AnglePair& q);
// Every arrangement of their four angles that still describes the same
// ends: both readings, each wall's sign flipped, for tubes web and flange
// exchanged, and each of those with start and end exchanged within each
// wall: 16 arrangements, 32 for tubes.
std::vector<std::array<double, 4>> angle_candidates(const std::array<double, 4>& theirs, bool tube);
QStringList cmp_profile(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);
QStringList cmp_length(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);
QStringList cmp_angles(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);

// ---------------------------------------------------------------------------
// Holes and contours

// One way the frame of a part may be written: the proper symmetries of
// its bare section over its length (end for end, turned over about its
// axis or across it), each as it moves a hole of one file into the frame
// of the other: x to L − x, a face to the face it becomes, y kept or to
// the face's width less y.
struct FrameTurn {
    bool end_for_end = false;
    // face → (the face it becomes, y mirrored across the face's width);
    // a face not listed stays with its y.
    std::vector<std::pair<QString, std::pair<QString, bool>>> faces{};
};
// The turns of a part's type, the frame as written first: I and M
// sections 4, U and T 2, an L of equal legs 2 (its legs exchanged), a
// plate 4; any other type (tubes, bars) none but the frame as written,
// and its holes are held by their distance from the nearer end alone.
std::vector<FrameTurn> frame_turns(const Facts& f, const FactTolerance& t = same::STATED_FACTS);
// Whether the holes of a type are held by face and place (else by the
// distance from the nearer end alone).
bool holes_by_place(const QString& type);

// Every hole of either file paired, or not, with one of the other: their
// holes placed in our frame by each turn of the part (see frame_turns),
// paired greedily (theirs largest first, each with the nearest free hole of
// ours on the same face, of the same kind and size: diameter and slot
// length within t) when their places lie within t.place; the turn that
// pairs the most (the first on a tie) is taken. Plates of another size
// (length or width beyond the pairing's tolerance: their places cannot be
// held against each other) are paired by kind and size alone, keys (0, 0).
// The keys: ours (x, y), theirs (x, y) as placed in our frame; of a type
// held by the nearer end, (xe).
struct HolePairing {
    std::vector<std::vector<double>> keys_ours{};
    std::vector<std::vector<double>> keys_theirs{};
    std::vector<long> partner{};  // of each of theirs, ours (−1 for none)
    std::vector<size_t> order{};  // theirs in the order they were served
    std::vector<bool> used{};     // of each of ours, whether it has a partner
    bool comparable = true;
    size_t turn = 0;
};
HolePairing pair_holes(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);

struct HoleComparison {
    QStringList causes{};
    QStringList notes{};
};
HoleComparison cmp_holes(const Facts& a, const Facts& b, const FactTolerance& t = same::STATED_FACTS);
QStringList cmp_contours(const Facts& a, const Facts& b);

// ---------------------------------------------------------------------------
// Whole files

struct FileComparison {
    QStringList causes{};
    QStringList notes{};
    Facts ours{};
    Facts theirs{};
    bool name_diff = false;
};
// Nothing is caught: unreadable files and refused texts reach the caller.
FileComparison compare_files(const QString& our_path, const QString& their_path);

// ---------------------------------------------------------------------------
// Solids of two files laid on each other

// The turns a customer's solid may need to lie on ours, their NC frames
// written otherwise (about ours's axes): a plate's quarter turns in its
// plane, each also turned over; a round tube's or bar's 24 steps of 15°
// about its axis, after each half turn about an axis; a section's half
// turns about the three axes, an angle's also about the lines between its
// legs (its legs exchanged); the frame as written first.
std::vector<Eigen::Matrix3d> nc_turns(const QString& code);
// Theirs turned by R laid on ours: the low ends along x together (x is
// measured from there), the box centres together across; x_ours = M·x_theirs.
Eigen::Matrix4d laid_on(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const Eigen::Matrix3d& R);
// laid_on for each of nc_turns, in its order.
std::vector<Eigen::Matrix4d> nc_poses(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const QString& code);

// ---------------------------------------------------------------------------
// Solid fingerprints

struct Invariants {
    double V = 0.0;
    double A = 0.0;
    std::array<double, 3> I{0.0, 0.0, 0.0};  // principal moments, ascending
};
Invariants invariants(const TopoDS_Shape& shape);
bool same_solid(const Invariants& i1, const Invariants& i2, double tol = same::SOLID_REL);

// A rebuild's value, or why there is none ("Kind: message" cut to 100
// characters).
template <class T>
struct Fallible {
    std::optional<T> value{};
    QString error{};
};

// The solid an NC1 file rebuilds to (the angled-slot reading); with r, the
// root radius its header states, as the one NC1 reading reads it, replaced
// by r. A toe radius given is the toes' (see step2nc1::rebuild): two files
// of one part compared are built with one.
Fallible<TopoDS_Shape> rebuilt_shape(const QString& path, const QString& mark = QStringLiteral("x"),
                                     std::optional<double> toe = std::nullopt);
Fallible<TopoDS_Shape> rebuilt_shape_radius(const QString& path, double r, const QString& mark = QStringLiteral("x0"),
                                            std::optional<double> toe = std::nullopt);

// The fingerprint of a rebuilt solid, or its rebuild's error.
Fallible<Invariants> invariants_of(const Fallible<TopoDS_Shape>& s);
Fallible<Invariants> rebuilt_invariants(const QString& path, const QString& mark = QStringLiteral("x"));
Fallible<Invariants> rebuilt_invariants_radius(const QString& path, double r, const QString& mark = QStringLiteral("x0"));
Fallible<double> theirs_solid(const QString& their_path, const QString& mark = QStringLiteral("t"));

}  // namespace step2nc1
