// Face stage of the SolidSpec builder: the outer contour of every face
// (cut-away flanges, several pieces, second views, differing plate
// outlines), corner reliefs, contour repair, inner cut-outs and the weld
// preparation summary.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <set>

#include "nc1/builder/build_detail.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::builder::detail {

namespace {

const QString kBuildFacesV = QStringLiteral("v");
const QString kH = QStringLiteral("h");

// Corners run from (x0, 0) along y = 0 and back along y = w, and the first point is not repeated
// at the end. The x values may lie outside the part: face_stage widens them by its reach when the
// header's angles cut the ends.
interpreter::Pts rectangle(double x0, double x1, double w) {
    return {interpreter::pt(x0, 0), interpreter::pt(x1, 0), interpreter::pt(x1, w), interpreter::pt(x0, w)};
}

// The sign of a radius only tells the sense of the arc, so its size is tested; anything up to
// 1e-06 counts as a straight edge.
bool has_arc(const interpreter::Pts& p) {
    return std::any_of(p.begin(), p.end(), [](const interpreter::Pt& q) { return std::abs(q.r) > 1e-06; });
}

// Arcs are turned into short chords first, so a bulge counts towards the area. The absolute value
// makes the result the same for both directions of writing.
double flat_area(const interpreter::Pts& p) { return std::abs(interpreter::area(interpreter::flat_polyline(p))); }

// Counts are gathered per reason text over all faces: 2 points on one flange and 3 on the other
// with the same text end as one entry of 5. The text is the key, so two wordings of one cause
// would be reported apart.
void add_reason(Build& B, const QString& reason, int count) {
    for (auto& [r, n] : B.weld_reasons)
        if (r == reason) {
            n += count;
            return;
        }
    B.weld_reasons.emplace_back(reason, count);
}

// Each comparison adds 0 or 1. The sum serves the SKIPPED lines for a flange that is cut away,
// where neither cut-outs nor holes have a wall to cut.
int face_operations(const Build& B, const QString& f) {
    int n = 0;
    for (const interpreter::FaceContour& c : B.contours) n += c.face == f && c.kind == QLatin1String("IK");
    for (const interpreter::FaceHole& h : B.holes) n += h.face == f;
    return n;
}

// The contours are taken by value and moved into the record. The base field is left at its default
// here; face_stage sets it afterwards for the second and later pieces of a wall.
interpreter::FaceSpec face_record(double t, double w, interpreter::Pts ak, std::vector<interpreter::Pts> ik,
                                  const QString& frame) {
    interpreter::FaceSpec fs;
    fs.t = t;
    fs.w = w;
    fs.ak = std::move(ak);
    fs.ik = std::move(ik);
    fs.frame = frame;
    return fs;
}

// Two outlines of a plate on v and h that are not the same writing: the
// mirror NOTE, or the choice with its APPROX line.
void compare_plate_outline(Build& B, const QString& f, const interpreter::FaceContour* own, const interpreter::Pts& ref,
                           const interpreter::FaceContour* other, const interpreter::Pts& o,
                           std::vector<const interpreter::FaceContour*>& primary) {
    // Called for a pair that same_contour has already told apart, so differences of up to 0.15 mm
    // are passed over without a message and the face's own outline stays in use.
    const double dist = interpreter::outline_distance(o, ref);
    if (dist <= 0.15) return;
    // Mirroring turns y into h - y: on a plate 200 high a point at 30 goes to 170. A true mirror
    // also reverses the sense of each arc, but a file may have kept the written sign, so both
    // forms are tried and the nearer one decides.
    interpreter::Pts my = o, my2 = o;
    for (interpreter::Pt& p : my) p.y = B.h - p.y;
    for (interpreter::Pt& p : my2) p.y = B.h - p.y, p.r = -p.r;
    if (std::min(interpreter::outline_distance(my, ref), interpreter::outline_distance(my2, ref)) <= 0.15) {
        B.warn.append(QStringLiteral("NOTE: the AK on face %1 is the mirror image (y) of the AK on face %2: the same "
                                     "outline written from the other side; face %2 used")
                          .arg(other->source, own->source));
        // The caller's primary is left as it was, so the outline written on the face itself is
        // built.
        return;
    }
    // The order matters: index 0 is the face's own outline and index 1 the other one, and the
    // replacement of primary and both area figures below read the choice that way.
    const std::vector<interpreter::OutlineCandidate> cands{{own->source, ref}, {other->source, o}};
    const interpreter::OutlineChoice ch = interpreter::pick_plate_outline(cands, B.L, B.h, B.holes);
    const double a_ref = flat_area(ref), a_oth = flat_area(o);
    // primary belongs to face_stage, which builds from its first entry after this call. Replacing
    // it here is what switches the plate to the other outline.
    if (ch.index == 1) primary = {other};
    const double rate = B.H.weight_per_m;
    const double tf = B.t_of(f).value_or(0.0);
    // The weight is quoted only if the header's figure agrees within 3 % with density times
    // thickness, which shows that it is given per square metre. Areas are in mm2, hence the
    // division by 1000000: 500000 mm2 at 78.5 kg/m2 is 39.25 kg. With an unknown thickness tf is
    // 0, the test fails and the text stays empty.
    QString weight;
    if (rate > 0 &&
        std::abs(rate - profiles::core::HUSTOTA_KG_M2_MM * tf) <= 0.03 * profiles::core::HUSTOTA_KG_M2_MM * tf)
        weight = QStringLiteral(" = %1 / %2 kg at %3 kg/m2")
                     .arg(fixed(rate * a_ref / 1000000.0, 3), fixed(rate * a_oth / 1000000.0, 3), g(rate));
    // The percentage takes the unused outline as its base: 10000 mm2 built against 8000 mm2 left
    // reads +25.0, the other way round -20.0.
    const double a_built = ch.index == 0 ? a_ref : a_oth;
    const double a_left = ch.index == 0 ? a_oth : a_ref;
    // A degenerate outline left unused has no area: the percentage reads as
    // IEEE infinity (or nan), never an error.
    const double pct = (a_built - a_left) / a_left * 100;
    B.warn.append(QStringLiteral("APPROX: the AK of the plate on faces v and h really differ (outlines up to %1 mm "
                                 "apart): face %2 %3 mm2 / face %4 %5 mm2%6, the built one is %7% against the other; "
                                 "built from face %8 (%9); the other face's contour is not used")
                      .arg(fixed(dist, 2), own->source, fixed(a_ref, 0), other->source, fixed(a_oth, 0), weight,
                           fmt(pct, "+.1f"), primary[0]->source, ch.reason));
}

}  // namespace

// Turns one contour into the points of face f and, on the way, records its relief circles,
// counters and notes in B. Because of these side effects a contour that is merely compared goes
// through contour_points instead; a second call here would count its reliefs and notes twice. An
// empty f gives the bare points and records nothing.
interpreter::Pts cpts(Build& B, const nc1::Contour& c, const QString& f, const QString& src) {
    std::vector<interpreter::Circle> circles = interpreter::relief_circles(c);
    if (!circles.empty() && !f.isEmpty()) {
        if (B.opt.relief == QLatin1String("collapse")) {
            B.collapsed += int(circles.size());
        } else {
            // On a plate, circles flagged as reflex are counted and taken out of the list, so they
            // do not become relief holes. A circle beyond the end of the flag list is kept.
            if (B.code == QLatin1String("B")) {
                const interpreter::Pts plain = interpreter::contour_points(c);
                const std::vector<bool> flags =
                    interpreter::reflex_relief_flags(c, circles, plain, B.t_of(f), interpreter::Dims{B.L, B.h});
                std::vector<interpreter::Circle> keep;
                for (size_t k = 0; k < circles.size(); ++k) {
                    if (k < flags.size() && flags[k])
                        ++B.reflex;
                    else
                        keep.push_back(circles[k]);
                }
                circles = std::move(keep);
            }
            // The centre gets the same shift as the contour points below; with one moved and the
            // other not, the relief would miss its corner on a web measured from a lower edge.
            for (const interpreter::Circle& ci : circles)
                B.relief_holes.push_back(
                    {f, src.isEmpty() ? f : src, ci.cx, ci.cy + (f == kBuildFacesV ? B.shift_v : 0.0), ci.r});
        }
    }
    if (!f.isEmpty()) B.warn.append(interpreter::contour_notes(c));
    interpreter::Pts pts =
        f.isEmpty() ? interpreter::contour_points(c) : interpreter::contour_points(c, B.t_of(f), B.t_hdr_of(f));
    // Contours on v alone are moved, and just once, after the conversion. face_stage sets shift_v
    // before its first call of this function.
    if (B.shift_v != 0.0 && f == kBuildFacesV)
        for (interpreter::Pt& p : pts) p.y += B.shift_v;
    return pts;
}

// Fills B.res_faces with one record per wall or piece, and B.absent with the flanges that are cut
// away. body() runs it after header_stage and before holes_stage, and assemble() then moves the
// records out. Within it, the web-strip test comes first, then the walls one by one, then the
// steps that need all walls together, and last the summaries of what was counted on the way.
void face_stage(Build& B) {
    const QString& code = B.code;
    const bool plate = code == QLatin1String("B");

    // A flange cut away completely.
    const interpreter::StripFlange sf = interpreter::web_strip_flange(code, B.contours, B.h, B.b, B.tw);
    // Set before any contour is read, since cpts adds it to everything on v.
    B.shift_v = sf.shift;
    if (!sf.face.isEmpty()) {
        B.absent.insert(sf.face);
        B.warn.append(QStringLiteral("NOTE: AK %1 is only the web-thickness strip: the %2 flange is cut away, the strip "
                                     "is the view of the web edge and is not built as a flange")
                          .arg(sf.face, sf.face == QLatin1String("o") ? QStringLiteral("upper") : QStringLiteral("lower")));
        if (B.shift_v != 0.0)
            B.warn.append(QStringLiteral("APPROX: web contour (AK v, IK, holes on v) measured from the lowest remaining "
                                         "edge: shifted up by %1 so that its top is the top of the profile (exporter "
                                         "convention of cut profiles, proven on the end cut planes, not by a CAD "
                                         "reference)")
                              .arg(g(B.shift_v)));
    }

    // A section without any AK: the header alone gives its ends. Where it
    // gives an end angle, the ends are the header's cut planes (web angle:
    // the end line of the web view leans back by tan(angle) per mm of the
    // web's height; flange angle: of the flange's width), as a substitute
    // part from its dimensions draws them; the faces' rectangles reach
    // beyond them for the profile's planes to cut.
    double reach = 0.0;
    if (!plate && B.contours.empty() && (code == QLatin1String("I") || code == QLatin1String("U") ||
                                         code == QLatin1String("L") || code == QLatin1String("T") ||
                                         code == QLatin1String("M"))) {
        // An angle of one step (0.01°) is an angle the file states: only
        // one below half a step is no cut.
        bool any = false, usable = true;
        // One unusable angle outweighs the others: with 45, 0, 90 and 0 degrees all ends become
        // square, although the 45 alone could have been cut. The finite test comes first because a
        // comparison with a NaN would let it through as a small angle.
        for (const double a : B.H.angles) {
            if (!std::isfinite(a) || std::abs(a) >= 89.5) usable = false;
            else if (std::abs(a) > 0.005) any = true;
        }
        if (!usable) {
            // A cut at 90° or more runs along the part or past it: no saw
            // cuts it, and the square ends built instead are not the file's.
            const auto& A = B.H.angles;
            B.warn.append(QStringLiteral("WARN: the header's end angles (web start %1, web end %2, flange start %3, "
                                         "flange end %4 deg) hold one of 89.5 deg or more, which cuts no end: the ends "
                                         "are built square")
                              .arg(g(A[0]), g(A[1]), g(A[2]), g(A[3])));
        } else if (any) {
            // This flag travels to the finished record through assemble().
            B.header_ends = true;
            double most = 0.0;
            for (const double a : B.H.angles) most = std::max(most, std::abs(std::tan(a * std::numbers::pi / 180.0)));
            // The steepest of the four angles, leaning over web height plus flange width, gives an
            // upper bound of how far a cut can run, and 1 mm is added on top. At 45 degrees with h
            // = 200 and b = 100 this is 301, so a rectangle runs from -301 to L + 301 and the
            // planes have material to cut.
            reach = most * (B.h + B.b) + 1.0;
            const auto& A = B.H.angles;
            B.warn.append(QStringLiteral("NOTE: no AK contour: the ends are cut as the header's angles give them (web "
                                         "start %1, web end %2, flange start %3, flange end %4 deg)")
                              .arg(g(A[0]), g(A[1]), g(A[2]), g(A[3])));
        }
    }

    // The walls are handled in the order of B.faces, and that order counts: a flange without its
    // own AK takes its length from the web records already stored, so v has to come before o and
    // u.
    for (const QChar fc : B.faces) {
        const QString f(fc);
        // v and h, and any face of a plate, span the profile height; the remaining faces span the
        // flange width.
        const double w = plate || f == kBuildFacesV || f == kH ? B.h : B.b;
        const double tf = B.t_of(f).value_or(0.0);
        const std::optional<double> t_alt = B.t_hdr_of(f);
        std::vector<const interpreter::FaceContour*> aks;
        // These are pointers into B.contours, so that container must not grow or be reordered
        // while the loop uses them.
        for (const interpreter::FaceContour& c : B.contours)
            if (c.face == f && c.kind == QLatin1String("AK")) aks.push_back(&c);

        if (B.absent.count(f)) {
            const int n = face_operations(B, f);
            if (n > 0)
                B.warn.append(
                    QStringLiteral("SKIPPED: %1 IK/hole operation(s) on face '%2', whose flange is cut away").arg(n).arg(f));
            // A face that is cut away still gets a record with its full rectangle. What marks it
            // as not to be built is its name in B.absent, so code that walks the records has to
            // look there too.
            B.res_faces.insert_or_assign(f, face_record(tf, w, rectangle(0, B.L, w), {}, f));
            continue;
        }

        std::vector<const interpreter::FaceContour*> pieces;
        if (aks.size() > 1) {
            std::vector<const interpreter::FaceContour*> primary;
            // An AK written on the face itself goes before one written on another face and
            // assigned to this wall. If none was written here, all of them stand as candidates.
            for (const interpreter::FaceContour* c : aks)
                if (c->source == f) primary.push_back(c);
            if (primary.empty()) primary = aks;
            if (primary.size() > 1) {
                if (plate)
                    throw interpreter::Unsupported(
                        QStringLiteral("more than one AK on face %1 (several pieces?)").arg(f));
                // Several outlines from the face itself are read as separate pieces of one wall. A
                // plate has been refused just above, so this holds for sections.
                pieces = primary;
                const size_t nother = aks.size() - primary.size();
                if (nother > 0)
                    B.warn.append(QStringLiteral("SKIPPED: %1 AK on face h of the single wall ignored (several pieces on "
                                                 "face %2)")
                                      .arg(nother)
                                      .arg(f));
            } else {
                const interpreter::FaceContour* own = primary[0];
                // Read without cpts, so that comparing leaves the relief and warning records
                // alone; the outline finally chosen passes through cpts further down.
                const interpreter::Pts ref = interpreter::contour_points(own->contour);
                for (const interpreter::FaceContour* other : aks) {
                    if (other == own) continue;
                    const interpreter::Pts o = interpreter::contour_points(other->contour);
                    if (interpreter::same_contour(o, ref)) continue;
                    if (plate)
                        compare_plate_outline(B, f, own, ref, other, o, primary);
                    else
                        B.warn.append(QStringLiteral("SKIPPED: second AK on face %1 (the other view of the same wall) "
                                                     "differs; first used")
                                          .arg(f));
                }
            }
            // Also done for several pieces: aks then merely tells that an outline exists and where
            // it was written, while the loop below takes its contours from pieces.
            aks = {primary[0]};
        }

        // Outer contours.
        QString frame = f;
        std::vector<interpreter::Pts> akl;
        if (!aks.empty()) {
            // An outline for v that was written on h keeps h as its frame, so later steps can tell
            // which view its coordinates come from.
            if (f == kBuildFacesV && aks[0]->source == kH) frame = kH;
            for (const interpreter::FaceContour* e : pieces.empty() ? aks : pieces) {
                interpreter::Pts points = cpts(B, e->contour, f, e->source);
                // Two points are enough when one of them carries an arc, since an arc with its
                // chord, or two arcs, already enclose an area. Two points joined by straight lines
                // enclose none and are refused.
                if (points.size() < 3 && !(points.size() == 2 && has_arc(points)))
                    throw interpreter::Unsupported(QStringLiteral("AK %1 has fewer than 3 points").arg(f));
                akl.push_back(std::move(points));
                for (const interpreter::WeldReason& wr : interpreter::weld_prep_counts(e->contour, tf, false, t_alt))
                    add_reason(B, wr.reason, wr.count);
            }
        } else {
            // Without an AK the wall is the full header length, unless the web contour shows that
            // a flange is shorter.
            double x0 = 0.0, x1 = B.L;
            const bool flange =
                (code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("T")) &&
                (f == QLatin1String("o") || f == QLatin1String("u"));
            const bool web_ak =
                std::any_of(B.contours.begin(), B.contours.end(), [](const interpreter::FaceContour& c) {
                    return c.kind == QLatin1String("AK") && c.face == QLatin1String("v");
                });
            if (flange && web_ak) {
                std::vector<interpreter::Pts> webs;
                // base_face brings further pieces such as v#2 back to v, so a web in several
                // pieces is looked at as a whole.
                for (const auto& [k, fs] : B.res_faces)
                    if (interpreter::base_face(k) == kBuildFacesV) webs.push_back(fs.ak);
                const std::optional<std::pair<double, double>> span = interpreter::flange_from_web(webs, f, B.h, tf);
                if (!span) {
                    // The flange is marked as absent but the code runs on, so it gets a
                    // full-length rectangle as its record, like a flange found to be a web strip.
                    B.absent.insert(f);
                    B.warn.append(QStringLiteral("APPROX: AK %1 is missing and the web contour does not reach the "
                                                 "flange: the flange is cut away (left out)")
                                      .arg(f));
                    // Its cut-outs and holes are not cut either: say so.
                    const int n = face_operations(B, f);
                    if (n > 0)
                        B.warn.append(QStringLiteral("SKIPPED: %1 IK/hole operation(s) on face '%2', whose flange is "
                                                     "cut away")
                                          .arg(n)
                                          .arg(f));
                } else if (span->first > 0.5 || span->second < B.L - 0.5) {
                    // Ends within 0.5 mm of the part's own are left alone. With L = 6000 a span of
                    // 300 to 6000 clips the flange to start at 300, one of 0.3 to 5999.8 changes
                    // nothing, and one of -2 to 5500 is held to 0 to 5500.
                    x0 = std::max(0.0, span->first);
                    x1 = std::min(B.L, span->second);
                    B.warn.append(QStringLiteral("APPROX: AK %1 is missing: the flange is clipped to the x-range of the "
                                                 "web contour in the flange zone (%2..%3)")
                                      .arg(f, g(x0), g(x1)));
                }
            }
            // reach is above zero only if the part has no contours at all, and the clipping above
            // needs a web AK, so a rectangle is either clipped or widened, not both.
            akl.push_back(rectangle(x0 - reach, x1 + reach, w));
        }

        // Without bevels.
        if (B.opt.no_bevel)
            for (interpreter::Pts& ak : akl)
                for (interpreter::Pt& p : ak) {
                    // Bevels below 0.01 degrees are cleared as well but not counted, so the
                    // warning at the end names real losses only. The weld-preparation reasons were
                    // taken from the written contour before this.
                    if (std::abs(p.bev.angle()) > 0.01) ++B.nbev;
                    p.bev = interpreter::Bev{};
                }

        // Repairs.
        for (interpreter::Pts& ak : akl) {
            int arcbev = 0;
            // Runs after the option above: once all bevels are dropped there is nothing left here,
            // and the same point is not reported twice.
            for (interpreter::Pt& p : ak)
                if (std::abs(p.r) > 1e-06 && std::abs(p.bev.angle()) > 0.01) {
                    ++arcbev;
                    p.bev = interpreter::Bev{};
                }
            if (arcbev)
                B.warn.append(
                    QStringLiteral("APPROX: bevel on %1 arc edge(s) of face %2 ignored (arc cut square)").arg(arcbev).arg(f));
            // Written as a negated comparison so that a NaN area is refused too, which a plain
            // "less than 1" would let pass.
            if (!(flat_area(ak) >= 1.0)) throw interpreter::Unsupported(QStringLiteral("AK %1 has zero area").arg(f));
            // Overlapping edges are mended before the crossing test, because a wrongly ordered
            // slot mouth could otherwise be taken for a crossing and lose a loop or be refused.
            interpreter::OverlapRepair ov = interpreter::heal_overlaps(ak);
            if (ov.repairs) {
                ak = std::move(ov.points);
                B.warn.append(QStringLiteral("APPROX: %1 pair(s) of overlapping collinear edges of AK %2 (a slot mouth "
                                             "written in the wrong order): the vertex order was repaired")
                                  .arg(ov.repairs)
                                  .arg(f));
            }
            if (interpreter::self_intersects(ak)) {
                if (std::optional<interpreter::LoopHealing> healed = interpreter::heal_loops(ak)) {
                    // Just the points are moved out; the list of loops is still read below. As ak
                    // is replaced first, the total area in the message is that of the healed
                    // contour, without the loops.
                    ak = std::move(healed->points);
                    double cut = 0.0;
                    for (double a : healed->loops) cut += a;
                    B.warn.append(QStringLiteral("APPROX: %1 self-intersection loop(s) of face %2 cut off the contour "
                                                 "(%3 mm2 of %4 mm2, writer noise at a curve end)")
                                      .arg(healed->loops.size())
                                      .arg(f, fixed(cut, 3), fixed(flat_area(ak), 0)));
                } else {
                    // Last attempt: all arc signs are turned at once and the result is taken if it
                    // no longer crosses itself. A contour of straight edges has nothing to turn
                    // and is refused.
                    interpreter::Pts flipped = ak;
                    for (interpreter::Pt& p : flipped) p.r = -p.r;
                    if (has_arc(ak) && !interpreter::self_intersects(flipped)) {
                        ak = std::move(flipped);
                        B.warn.append(QStringLiteral("APPROX: arc sign of AK %1 read the opposite way (the written sign "
                                                     "gives a contour that crosses itself)")
                                          .arg(f));
                    } else {
                        throw interpreter::Unsupported(QStringLiteral("AK %1 self-intersects").arg(f));
                    }
                }
            }
        }

        // Inner contours.
        std::vector<interpreter::Pts> iks;
        std::vector<int> ik_lines;  // the line of each one's first row
        std::vector<QString> ik_sources;  // the face each one was written on
        // Each contour met: the line of its first row, the face it was written on.
        std::map<interpreter::PointKey, std::pair<int, QString>> seen;
        for (const interpreter::FaceContour& c : B.contours) {
            if (c.kind != QLatin1String("IK") || c.face != f) continue;
            interpreter::Pts ik = cpts(B, c.contour, f, c.source);
            if (ik.size() < 2) continue;
            // Both points need an arc, as in a round opening written as two half circles. Here a
            // bad contour is skipped with a warning, whereas a bad outer contour refuses the part.
            if (ik.size() == 2 && !(std::abs(ik[0].r) > 1e-06 && std::abs(ik[1].r) > 1e-06)) {
                B.warn.append(QStringLiteral("SKIPPED: IK on %1 with 2 points and no arcs").arg(f));
                continue;
            }
            // The two-point contours have passed the arc test above and are left out of this one.
            // The negated comparison also catches a NaN area.
            if (ik.size() >= 3 && (!(std::abs(interpreter::area(ik)) >= 0.01) || interpreter::self_intersects(ik))) {
                B.warn.append(QStringLiteral("SKIPPED: degenerate IK on %1").arg(f));
                continue;
            }
            if (std::any_of(ik.begin(), ik.end(), [](const interpreter::Pt& p) {
                    return std::abs(p.r) > 1e-06 && std::abs(p.bev.angle()) > 0.01;
                }))
                B.warn.append(QStringLiteral("NOTE: bevel on IK of face %1 ignored").arg(f));
            for (const interpreter::WeldReason& wr : interpreter::weld_prep_counts(c.contour, tf, true, t_alt)) {
                add_reason(B, wr.reason, wr.count);
                if (wr.reason == QLatin1String("bevel on an IK cutout")) {
                    const interpreter::IkBevelEffect e = interpreter::ik_bevel_effect(ik, tf);
                    // Volume and edge count add up over all cut-outs, while the offset keeps its
                    // largest value. The summary at the end of the stage weighs the volume against
                    // the part.
                    B.ik_eff.vol += e.vol;
                    B.ik_eff.off = std::max(B.ik_eff.off, e.off);
                    B.ik_eff.n += e.n;
                }
            }
            // A contour written again on its face cuts nothing the first did
            // not: cut once and named, as a hole row written twice is. The
            // same cut-out written on the wall's other face as well states
            // it from both sides: cut once.
            const int line = c.contour.points.empty() ? 0 : c.contour.points.front().line_no;
            // emplace leaves an existing entry untouched, so a third writing still refers to the
            // first line. The map is made anew for each face, so equal cut-outs on two different
            // walls are both kept.
            if (const auto [first, fresh] = seen.emplace(interpreter::_key_pts(ik), std::pair{line, c.source});
                !fresh) {
                const int first_line = first->second.first;
                if (first->second.second != c.source) continue;
                B.warn.append(
                    QStringLiteral("WARN: inner contour (IK) of face %1%2 is written twice%3: the repeated "
                                   "contour cuts nothing of the part")
                        .arg(f, line > 0 ? QStringLiteral(" at line %1").arg(line) : QString(),
                             first_line > 0 ? QStringLiteral(" (first at line %1)").arg(first_line) : QString()));
                continue;
            }
            // The three lists run in parallel, with one entry each per kept contour.
            // hold_inner_contours receives them together, so an entry must not be added to one
            // alone.
            iks.push_back(std::move(ik));
            ik_lines.push_back(line);
            ik_sources.push_back(c.source);
        }
        // Has to stand before the face record below, which moves iks away.
        hold_inner_contours(B, f, akl, iks, ik_lines, ik_sources);

        // Face records: the face, then its further pieces.
        B.part_vol += flat_area(akl[0]) * tf;
        // The cut-outs all go to the first piece's record; further pieces are stored with an empty
        // list.
        B.res_faces.insert_or_assign(f, face_record(tf, w, akl[0], std::move(iks), frame));
        // Numbering starts at 2: the second piece of v gets the key v#2 and the third v#3, with
        // base naming the wall they belong to.
        for (size_t k = 1; k < akl.size(); ++k) {
            interpreter::FaceSpec piece = face_record(tf, w, akl[k], {}, frame);
            piece.base = f;
            B.res_faces.insert_or_assign(f + QStringLiteral("#") + QString::number(k + 1), std::move(piece));
        }
        if (akl.size() > 1)
            B.warn.append(QStringLiteral("NOTE: %1 AK contours on face %2 are separate pieces of the wall; united into "
                                         "one solid")
                              .arg(akl.size())
                              .arg(f));
    }

    // Whole-part steps: end bevels of hollow sections, wall bridging.
    interpreter::ResFaces rf;
    // The shared steps work on copies. Of these only the outlines are written back below, so a
    // change they made to thickness, width or cut-outs would be lost.
    for (const auto& [k, fs] : B.res_faces)
        rf.emplace_back(k, interpreter::WallPiece{fs.t, fs.w, fs.ak, fs.ik, fs.base});
    if (code == QLatin1String("M")) interpreter::_check_end_bevels(rf, B.H, B.warn);
    QStringList absent;
    for (const QString& a : B.absent) absent.append(a);
    interpreter::bridge_walls(code, rf, B.t, B.h, B.b, B.r, absent, B.warn);
    // get returns a pointer, and a key without a record is passed over.
    for (const auto& [k, wp] : rf)
        if (interpreter::FaceSpec* fs = B.res_faces.get(k)) fs->ak = wp.ak;

    if (B.nbev)
        B.warn.append(QStringLiteral("APPROX: bevel angle of %1 AK point(s) dropped (the build with the bevels failed): "
                                     "the edges are cut square through the full thickness")
                          .arg(B.nbev));

    // A sorted copy makes the order of the messages depend on their text and not on which face was
    // read first.
    std::vector<std::pair<QString, int>> reasons = B.weld_reasons;
    std::sort(reasons.begin(), reasons.end(), [](const auto& a, const auto& z) { return a.first < z.first; });
    for (const auto& [reason, n] : reasons) {
        // The branches are chosen by the wording that weld_prep_counts returns. If a text changes
        // there, its points fall into the general APPROX line at the end, and the volume sum
        // above, which tests the same words, stays empty.
        if (reason.startsWith(QLatin1String("steep facet (>= 80 deg) under"))) {
            B.warn.append(
                QStringLiteral("NOTE: %1 steep facet(s) (>= 80 deg) under %2 mm deep are the polygonised edge "
                               "of a curve, not a bevel; cut square")
                    .arg(n)
                    .arg(g(interpreter::NOISE_DEPTH)));
        } else if (reason == QLatin1String("bevel on an IK cutout")) {
            // With no part volume the share is taken as 100 %. Otherwise 500 mm3 of 1000000 mm3
            // gives 0.05 %, and the limit decides between a mere NOTE and an APPROX line.
            const double pct = B.part_vol > 0 ? B.ik_eff.vol / B.part_vol * 100.0 : 100.0;
            if (pct < IK_NOTE_PCT)
                B.warn.append(QStringLiteral("NOTE: bevel on IK cut-out(s) ignored: %1 edge(s), offset up to %2 mm, "
                                             "together %3 mm3 = %4 % of the part (under %5 %); the cut-outs are square")
                                  .arg(B.ik_eff.n)
                                  .arg(fixed(B.ik_eff.off, 2), fixed(B.ik_eff.vol, 0), fixed(pct, 3), g(IK_NOTE_PCT)));
            else
                B.warn.append(QStringLiteral("APPROX: bevel on IK cut-out(s) not modelled: %1 edge(s), offset up to %2 "
                                             "mm = %3 % of the part volume; no original solid of the archive carries a "
                                             "weld preparation on a cut-out, so the surface the cut-out widens on is not "
                                             "proven; the cut-outs are square")
                                  .arg(B.ik_eff.n)
                                  .arg(fixed(B.ik_eff.off, 1), fixed(pct, 2)));
        } else {
            B.warn.append(QStringLiteral("APPROX: weld-preparation data (bevel columns) not modelled: %1, %2 contour "
                                         "point(s); the solid is cut full-thickness there")
                              .arg(reason)
                              .arg(n));
        }
    }
    // Counted by cpts when the relief option is "collapse"; those circles were not stored as
    // relief holes.
    if (B.collapsed)
        B.warn.append(QStringLiteral("APPROX: %1 corner relief circle(s) replaced by sharp corners (the NC1 removes a "
                                     "little more material there)")
                          .arg(B.collapsed));
}

}  // namespace nc1::builder::detail
