#pragma once
// The SolidSpec builder: one parsed NC1 part in, the record of the
// solid to build out (spec/record.hpp), or a refusal `Unsupported` with
// the reason. Sections and plates go through the header, face, contour and
// hole stages; special profiles (SO) through their PR section or the channel
// reading; round tubes and bars through the tube path.
//
// Every feature that is dropped or approximated becomes one warning line of
// the record ("SKIPPED: ", "APPROX: ", "WARN: ", "NOTE: "); other code finds
// lines by their beginnings, so the texts are fixed.
//
// Pure logic over the interpreter (interpreter.hpp): no geometry kernel.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/record.hpp"

namespace nc1::builder {

// ---------------------------------------------------------------------------
// Settings

// Press-brake folding of plates with bend lines: on unless NC1_BEND_PLATES
// is exactly "0" when first read. A caller may switch it; each build reads
// the current value.
bool bend_plates();
void set_bend_plates(bool on);
// The flag a value of NC1_BEND_PLATES gives (null: the variable is unset).
bool bend_plates_from(const char* value);

// ---------------------------------------------------------------------------
// Constants and patterns

// Sections whose web is one wall: what the file writes on face h is the
// back of face v.
extern const QStringList SINGLE_WALL;
// The face the builder cuts an operation written on `face` of a part of
// type `code` on: h of a section of one web wall and of a plate is v, o of
// an angle is u; any other as written.
QString built_face(const QString& code, const QString& face);

// Per face of a round tube: the outward normal and the lateral direction in
// the cross-section (Y to the rear, Z up), and the sign of the lateral
// offset.
struct TubeFace {
    std::array<double, 2> n{0.0, 0.0};
    std::array<double, 2> m{0.0, 0.0};
    int sign = 1;
};
// Face o, u, v or h; null for any other letter.
const TubeFace* tube_face(const QString& f);

// The end angles in their fixed order: web start, web end, flange start,
// flange end.
extern const std::array<QString, 4> _ANGLE_KEYS;
using Angles = std::array<double, 4>;

// Share of the part volume (percent) below which an unmodelled bevel on
// inner cut-outs is only a note.
inline constexpr double IK_NOTE_PCT = 0.25;

// A profile name that begins with T and a digit ("T 80", "t100x10").
bool is_t_name(const QString& profile_name);
// A fastener's profile name ("BOLT M16", "nut_M12"; not "BOLTED").
bool is_fastener(const QString& profile_name);

// ---------------------------------------------------------------------------
// The IFC model of the same job, for exact tube end angles. The builder only
// hands it on; the converter passes an implementation over its cut model.

// An estimated or read-back angle and its interval (degrees).
struct AngleBand {
    QString key;  // "ws", "we", "fs" or "fe"
    double lo = 0.0;
    double hi = 0.0;
    bool operator==(const AngleBand&) const = default;
};
using AngleBounds = base::OrderedMap<QString, std::pair<double, double>>;

class TubeCutModel {
public:
    virtual ~TubeCutModel() = default;
    struct Supplement {
        std::optional<std::vector<std::pair<QString, double>>> values;  // key -> exact angle
        QString note;
    };
    // Exact angles for some keys of `est` (none when the model cannot be
    // used) and a note saying what was taken or why not. May throw.
    virtual Supplement supplement_angles(const QString& mark, double D, double t, double L, const Angles& angles,
                                         const std::vector<AngleBand>& est) = 0;
    // None when the model has no usable instance of the mark or one that
    // fits; else a note of at most 400 characters. May throw.
    virtual std::optional<QString> conflict_note(const QString& mark, double D, double t, double L,
                                                 const Angles& angles, const Angles& angles_header) = 0;
};

// ---------------------------------------------------------------------------
// Entry

struct SpecOptions {
    QString name{};                      // empty: the piece mark, else "part"
    bool swap_tf_tw = false;             // exchange the header thicknesses first
    QString relief = QStringLiteral("disc");  // "disc" or "collapse"
    TubeCutModel* model = nullptr;       // exact tube end angles
    bool no_bevel = false;               // every AK edge cut square
    bool fold = true;                    // press-brake folding of plates
    std::optional<std::array<double, 3>> dims{};  // (tf, tw, r) replacing the header's
};

// The record of the part, or Unsupported. The part is read only, except
// that a special profile recognised as a channel is changed in place to
// that channel (and keeps that reading for later builds).
// The most contour points (AK and IK rows of all faces, each contour's
// closing row not counted) of a part that is built into a solid; a part
// with more is refused.
inline constexpr size_t MAX_CONTOUR_POINTS = 4000;
// The most holes (BO rows) of a part that is built into a solid: far beyond
// any real part; a part with more is refused before any work on it.
inline constexpr size_t MAX_HOLES = 20000;
// The work of cutting a part's holes, counted in holes of a flat plate cut
// in strips (each of those costs alike: about 5 ms of a conversion on four
// cores and 0.2 MB). Any other part (a section, a tube, a bevelled or folded
// plate) has the holes of each face cut from that face whole, where a hole
// costs more the more holes and contour points the face holds: H holes and
// P points of one face count H + H (H + 5 P) / 1000. A part whose holes come
// to more than MAX_HOLE_WORK (a strip plate of 3,000 holes: about 16 s and
// 600 MB) is refused before any work on it; a plate of 20,000 holes would
// take minutes and gigabytes.
inline constexpr double MAX_HOLE_WORK = 3000.0;
double hole_work(const interpreter::SolidSpec& spec);
interpreter::SolidSpec spec_from_part(nc1::Part& part, const SpecOptions& options = {});

// ---------------------------------------------------------------------------
// Press-brake folding of plates

// What the planner gets: the KA rows, the blank L x W x t, the outer contour
// of face v, the plate's holes and the cut-outs of face v.
struct PlateFoldRequest {
    const std::vector<std::vector<double>>& rows;
    double L = 0.0;
    double W = 0.0;
    double t = 0.0;
    const interpreter::Pts& ak;
    const std::vector<interpreter::SpecHole>& holes;
    const std::vector<interpreter::Pts>& iks;
};
struct PlateFold {
    std::shared_ptr<const nc1::PlatePlan> plan;
    int bend_holes = 0;  // holes whose centre lies on a bend
};
// The planner's refusal: the plate stays flat, the reason is noted.
class PlateBendRefusal : public base::Error {
public:
    explicit PlateBendRefusal(const QString& reason) : base::Error(reason, "PlateBendError") {}
};
using PlatePlanner = std::function<PlateFold(const PlateFoldRequest&)>;
// The planner the builder asks (the bend layout's, once it is part of the
// program; until then one that refuses). Set before building, never during.
PlatePlanner& plate_planner();

// ---------------------------------------------------------------------------
// Special profiles

// The closed loops of the PR block (+1 outer, -1 inner), in file order.
std::vector<interpreter::SectionLoop> pr_loops(const nc1::Part& part);

// ---------------------------------------------------------------------------
// Tube end angles from the IFC model

struct IfcSupplement {
    Angles angles{};
    QStringList notes{};
    AngleBounds bounds{};
    base::OrderedMap<QString, QString> source{};
};

}  // namespace nc1::builder
