#pragma once
// Shared pieces of the SolidSpec builder's stages: number texts in the
// formats of the warning lines, and the working state of one build.

#include <QString>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace nc1::builder::detail {

// {v:g}
inline QString g(double x) { return base::py::qfmt_g(x); }
// {v:.Nf}
inline QString fixed(double x, int decimals) { return base::py::qfmt_f(x, decimals); }
// Any other format specification ("+.2f", "+.1f").
inline QString fmt(double x, const char* spec) { return base::py::format(base::py::Value(x), spec); }
// {v} of a count.
inline QString n(long long v) { return QString::number(v); }
// A number rounded to two decimals, as a key of a set or map: -0.0 and 0.0
// are one key.
inline double key2(double v) {
    const double r = base::py::round(v, 2);
    return r == 0.0 ? 0.0 : r;
}

}  // namespace nc1::builder::detail

#include <set>
#include <vector>

#include "base/text.hpp"
#include "nc1/builder/builder.hpp"

namespace nc1::builder::detail {

// A corner relief circle to be cut as a disc.
struct ReliefHole {
    QString face;
    QString source;
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

// The working state of one build of a section or plate.
struct Build {
    nc1::Part& part;
    const nc1::Header& H;
    SpecOptions opt;
    QStringList warn{};
    QString code{};
    int nka = 0;       // KA blocks of the file (text or kept)
    int nka_tube = 0;  // KA blocks the reader kept

    // Header stage.
    double L = 0.0, h = 0.0, b = 0.0, tf = 0.0, tw = 0.0, r = 0.0;
    double hdr_tf = 0.0, hdr_tw = 0.0;
    QString faces{};  // the face letters of the code
    interpreter::FaceValues t{};
    interpreter::FaceValues t_hdr{};
    std::vector<interpreter::FaceContour> contours{};
    std::vector<interpreter::FaceHole> holes{};

    // Face stage.
    int collapsed = 0;
    int reflex = 0;
    std::vector<ReliefHole> relief_holes{};
    std::set<QString> absent{};
    interpreter::Faces res_faces{};
    double shift_v = 0.0;
    bool header_ends = false;  // the ends cut as the header's angles give them

    // Contour stage.
    std::vector<std::pair<QString, int>> weld_reasons{};  // first-seen order; sorted when reported
    interpreter::IkBevelEffect ik_eff{};
    double part_vol = 0.0;
    int nbev = 0;

    // Holes stage.
    std::vector<interpreter::SpecHole> out_holes{};

    std::optional<double> t_of(const QString& f) const { return interpreter::face_value(t, f); }
    std::optional<double> t_hdr_of(const QString& f) const { return interpreter::face_value(t_hdr, f); }
};

// Whether f is one of the section's face letters.
inline bool has_face(const Build& B, const QString& f) { return f.size() == 1 && B.faces.contains(f); }

// Stages, in the order the entry runs them. The header stage returns the
// record itself when it leaves through a tube route.
std::optional<interpreter::SolidSpec> header_stage(Build& B);
void face_stage(Build& B);
void holes_stage(Build& B);
// Every hole of B.out_holes held against its face (outline, the flat part
// of a rolled section's wall, a countersink's wall); `centre_off` marks the
// holes already named as lying off their face.
void hold_holes_to_faces(Build& B, const std::vector<bool>& centre_off);
// Every inner contour of face f held inside the face's outer contour (its
// pieces `outer`: the AK, or the header's box): one that reaches past it is
// named with how far, by the line of its first row (`lines`); one wholly
// within another of the face cuts nothing and is named too, unless the two
// are one cut-out written on both faces of the wall (`sources`, the face
// each was written on).
void hold_inner_contours(Build& B, const QString& f, const std::vector<interpreter::Pts>& outer,
                         const std::vector<interpreter::Pts>& iks, const std::vector<int>& lines,
                         const std::vector<QString>& sources);
std::shared_ptr<const nc1::PlatePlan> _try_bend_plate(Build& B);
interpreter::SolidSpec _spec_so(nc1::Part& part, const nc1::Header& H, const QString& name, QStringList& warn);

// The contour points of a block prepared for face f (relief bookkeeping,
// thicknesses and the web shift); without a face: plain points.
interpreter::Pts cpts(Build& B, const nc1::Contour& c, const QString& f = QString(), const QString& src = QString());

}  // namespace nc1::builder::detail
