// The decisions of the tube end cuts: exact values for the end angles that
// the AK band only estimates, and the cross-check of a tube converted from
// its NC1 data alone.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc2nc1/cuts/cuts.hpp"

namespace ifc2nc1::cuts {

namespace py = base::py;

namespace {


// Weighs the tubes that a CutSource holds for one part mark against the NC data. supplement_angles
// replaces estimated end angles with exact ones when the fitting instances agree, and
// conflict_note reports a tube that no placement of the model reproduces. Both filter by profile,
// then by length, then try the placements of FRAMES() through nc_angles, whose four results share
// the order of KEY_NAME. tilts describes the same instances without reference to a placement and
// supplies the evidence text. Refusals come back as notes or empty values, not as exceptions
// raised here.
bool within(double a, double b, double tol) { return std::abs(a - b) <= tol; }

// The position in KEY_NAME doubles as the index into Angles, so "fe" gives 3 and pred[3] is its
// angle. An unknown key gives -1, which callers must test before indexing.
int key_index(const QString& key) {
    for (size_t k = 0; k < KEY_NAME.size(); ++k)
        if (KEY_NAME[k].first == key) return int(k);
    return -1;
}

// Compares diameters, not radii: R 84.15 gives 168.3, so the tolerance applies to the full
// diameter.
bool profile_fits(const TubeInstance& inst, double D, double t) {
    return within(2 * inst.R, D, TOL_DIM) && within(inst.t, t, TOL_DIM);
}

}  // namespace

// An instance must pass profile, length and placement in turn, and the first failure becomes its
// reason. Values are returned when at least one instance passes and no two readings checked here
// differ; otherwise the note says why.
Supplement supplement_angles(CutSource& model, const QString& mark, double D, double t, double L,
                             const Angles& angles, const std::vector<Band>& est) {
    const std::vector<Entry>& entries = model.instances(mark);
    if (entries.empty())
        return {std::nullopt, QStringLiteral("NOTE: part ") + mark + QStringLiteral(" not in the IFC model (") +
                                  QString::number(model.file_count()) + QStringLiteral(" files)")};
    std::vector<int> est_index;
    for (const Band& b : est) est_index.push_back(key_index(b.key));

    std::vector<std::pair<QString, KeyValues>> found;  // insertion order
    QStringList reasons;
    // Expects both lists to be built from the same est, since entries are paired by position. NaN
    // counts as a difference because within() is false for it.
    auto differs = [&](const KeyValues& a, const KeyValues& b) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!within(a[k].second, b[k].second, TOL_SAME)) return true;
        return false;
    };
    for (const Entry& e : entries) {
        // A refused part stays in play as a reason, so the final note can tell it from a mark the
        // model does not have.
        if (const NotATube* no = std::get_if<NotATube>(&e)) {
            reasons.append(repr(*no));
            continue;
        }
        const TubeInstance& inst = std::get<TubeInstance>(e);
        if (!profile_fits(inst, D, t)) {
            reasons.append(QStringLiteral("profile D") + py::qfmt_f(2 * inst.R, 2) + QLatin1Char('x') + py::qfmt_f(inst.t, 2));
            continue;
        }
        if (!within(inst.length, L, TOL_L)) {
            reasons.append(QStringLiteral("length ") + py::qfmt_f(inst.length, 2));
            continue;
        }
        std::vector<KeyValues> kept;
        for (const Frame& fr : FRAMES()) {
            const Angles pred = nc_angles(inst, fr.F);
            bool pass = true;
            // A band replaces the header check for its angle, widened by 1e-9 so that rounding at
            // an edge does not refuse. Without a band, a nonzero header angle must match within
            // TOL_ANGLE_HDR, while a zero one has its own limit, TOL_ANGLE_ZERO. A tube with ws
            // 0.09 therefore passes against header 0 but not against header 0.005.
            for (int k = 0; k < 4 && pass; ++k) {
                const auto band = std::find_if(est.begin(), est.end(), [&](const Band& b) { return b.key == KEY_NAME[size_t(k)].first; });
                if (band != est.end())
                    pass = band->lo - 1e-9 <= pred[size_t(k)] && pred[size_t(k)] <= band->hi + 1e-9;
                else if (std::abs(angles[size_t(k)]) > 1e-9)
                    pass = within(pred[size_t(k)], angles[size_t(k)], TOL_ANGLE_HDR);
                else
                    pass = std::abs(pred[size_t(k)]) <= TOL_ANGLE_ZERO;
            }
            if (!pass) continue;
            KeyValues v;
            // Values follow the order of est, not of KEY_NAME, so the caller can match them to its
            // bands by position.
            for (size_t k = 0; k < est.size(); ++k)
                v.push_back({est[k].key, est_index[k] >= 0 ? pred[size_t(est_index[k])] : std::nan("")});
            kept.push_back(std::move(v));
        }
        if (kept.empty()) {
            reasons.append(QStringLiteral("no placement reproduces the NC header"));
            continue;
        }
        // Several placements may fit as long as they give the same angles. One ambiguous instance
        // ends the whole query, even if others would fit.
        for (const KeyValues& v : kept)
            if (differs(v, kept[0]))
                return {std::nullopt, QStringLiteral("NOTE: IFC part ") + mark +
                                          QStringLiteral(" fits the NC in several placements with different angles (not used)")};
        // Instances with an equal key share one slot, so the count of further instances in the
        // note is not inflated; the later values replace the earlier ones.
        const QString key = instance_key(inst);
        const auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == key; });
        if (it != found.end())
            it->second = kept[0];
        else
            found.push_back({key, kept[0]});
    }
    if (found.empty()) {
        QStringList distinct;
        for (const QString& r : reasons)
            if (!distinct.contains(r)) distinct.append(r);
        // Sorting by code point makes the text independent of the order of the entries; the cut to
        // 160 characters comes after it.
        std::stable_sort(distinct.begin(), distinct.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
        return {std::nullopt, QStringLiteral("NOTE: IFC part ") + mark + QStringLiteral(" not usable (") +
                                  py::cp_slice(distinct.join(QStringLiteral("; ")), 0, 160) + QLatin1Char(')')};
    }
    // The values come from the first instance found, while the note names the first source in
    // sorted order. With b.ifc#5 at 30 and a.ifc#9 at 30.0005, the result is 30 and the note reads
    // "a.ifc#9 + 1 more instance(s)".
    const KeyValues& first = found[0].second;
    for (const auto& f : found)
        if (differs(f.second, first))
            return {std::nullopt, QStringLiteral("NOTE: the IFC instances of part ") + mark +
                                      QStringLiteral(" disagree on the end angle (not used)")};
    QStringList sources;
    for (const auto& f : found) sources.append(f.first);
    std::stable_sort(sources.begin(), sources.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    const QString more = sources.size() > 1
                             ? QStringLiteral(" + ") + QString::number(sources.size() - 1) + QStringLiteral(" more instance(s)")
                             : QString();
    QStringList what;
    // The note lists angles in KEY_NAME order whatever the order of est; k indexes both est and
    // first, which run in parallel.
    for (const auto& [key, name] : KEY_NAME)
        for (size_t k = 0; k < est.size(); ++k)
            if (est[k].key == key) {
                what.append(name + QLatin1Char(' ') + py::qfmt_f(first[k].second, 3) + QStringLiteral(" deg (the AK band allows ") +
                            py::qfmt_f(est[k].lo, 2) + QStringLiteral("..") + py::qfmt_f(est[k].hi, 2) + QLatin1Char(')'));
                break;
            }
    return {first, QStringLiteral("NOTE: ") + what.join(QStringLiteral(", ")) + QStringLiteral(" taken from the IFC model (") +
                       sources[0] + more + QStringLiteral("); the IFC part fits L, the header angles and the band")};
}

// Keeps one row per entry, in entry order. A refusal has its repr as source and no numbers, so
// length tells whether the two tilts may be read.
std::vector<Tilt> tilts(CutSource& model, const QString& mark) {
    std::vector<Tilt> out;
    for (const Entry& e : model.instances(mark)) {
        if (const NotATube* no = std::get_if<NotATube>(&e)) {
            out.push_back({repr(*no), std::nullopt, std::nullopt, std::nullopt});
            continue;
        }
        const TubeInstance& inst = std::get<TubeInstance>(e);
        auto tilt = [](const Plane& p) {
            // The angle between the end's normal and the tube axis: 0 for a square cut, 45 for a
            // mitre of 45 degrees. The absolute value makes both ends read alike, and min() keeps
            // a component rounded just above 1 from turning acos into NaN.
            return std::acos(std::min(1.0, std::abs(p.m.z()))) * (180.0 / std::numbers::pi);
        };
        out.push_back({instance_key(inst), inst.length, tilt(inst.ends[0]), tilt(inst.ends[1])});
    }
    return out;
}

// Empty means no objection: either no tube has this profile, so there is nothing to compare, or
// one instance fits in one placement.
std::optional<QString> conflict_note(CutSource& model, const QString& mark, double D, double t, double L,
                                     const Angles& angles, const Angles& angles_header) {
    std::vector<const TubeInstance*> candidates;
    for (const Entry& e : model.instances(mark))
        if (const TubeInstance* inst = std::get_if<TubeInstance>(&e))
            if (profile_fits(*inst, D, t)) candidates.push_back(inst);
    if (candidates.empty()) return std::nullopt;
    for (const TubeInstance* inst : candidates) {
        if (!within(inst->length, L, TOL_L)) continue;
        for (const Frame& fr : FRAMES()) {
            const Angles pred = nc_angles(*inst, fr.F);
            bool fits = true;
            for (size_t k = 0; k < 4 && fits; ++k) {
                // The header picks the tolerance, but the comparison is with the converted angles.
                // With header fs 0 and converted fs 12.3, the model must show 12.3 within
                // TOL_ANGLE_ZERO.
                const double tol = std::abs(angles_header[k]) > 1e-9 ? TOL_ANGLE_HDR : TOL_ANGLE_ZERO;
                fits = within(pred[k], angles[k], tol);
            }
            if (fits) return std::nullopt;
        }
    }
    QStringList evidence;
    // Lists the tubes of the mark, including those whose profile or length did not fit; refusals
    // have no length and are left out.
    for (const Tilt& tl : tilts(model, mark))
        if (tl.length)
            evidence.append(tl.source + QStringLiteral(" L ") + py::qfmt_f(*tl.length, 2) + QStringLiteral(", end tilts ") +
                            py::qfmt_f(*tl.tilt0, 3) + QStringLiteral(" / ") + py::qfmt_f(*tl.tilt1, 3) + QStringLiteral(" deg"));
    const QString note = QStringLiteral("NOTE: the IFC model differs from the NC for part ") + mark + QStringLiteral(" (") +
                         evidence.join(QStringLiteral("; ")) + QStringLiteral("; NC L ") + py::qfmt_g(L) +
                         QStringLiteral(", end angles ") + py::qfmt_g(angles[0]) + QLatin1Char('/') + py::qfmt_g(angles[1]) +
                         QLatin1Char('/') + py::qfmt_g(angles[2]) + QLatin1Char('/') + py::qfmt_g(angles[3]) +
                         QStringLiteral("): converted from the NC");
    // Cuts by code points, so a character made of two UTF-16 units is not split.
    return py::cp_slice(note, 0, 400);
}

}  // namespace ifc2nc1::cuts
