// The per-solid pipeline: one part record of a STEP file through face
// cleaning, recognition, the DSTV frame, the header, the walls and end
// angles, the NC1 text and the round-trip choice of its rewrite variants,
// to its file and status. Refusals become REJECT, other failures ERROR
// with a TRACE note naming the stage; nothing is written then.

#include <cmath>

#include "base/files.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/frame.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/driver/tube_route.hpp"

#include <QDir>
#include <QFileInfo>

namespace step2nc1::driver {

namespace py = base::py;

namespace {

// The share of the volume that faceted roots hold beyond the rounded
// section the rebuild has: room the round trip gives them (a tenth more,
// as a faceted tube gets).
double faceted_roots_frac(const profile::Found& found) {
    const double a = found.extra.section_area.value_or(0.0);
    return a > 0 ? 1.1 * found.extra.facet_root_area.value_or(0.0) / a : 0.0;
}

QString base_name(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut >= 0 ? path.mid(cut + 1) : path;
}

}  // namespace

namespace {

// The program's round-trip check, reduced to what the variant choice reads.
Checked program_check(const QString& text, const QString& mark, const TopoDS_Shape& S, const CheckArgs& a) {
    CheckOptions o;
    o.expect.insert_or_assign(QStringLiteral("ak"), a.expect.ak);
    o.expect.insert_or_assign(QStringLiteral("ik"), a.expect.ik);
    o.expect.insert_or_assign(QStringLiteral("bo"), a.expect.bo);
    o.angled_slot = a.angled_slot;
    o.tol_dev = a.tol_dev;
    o.tol_mis = a.tol_mis;
    o.tapered = a.tapered;
    if (a.header) o.header = *a.header;
    o.surf_extra = a.surf_extra;
    o.surf_tol = a.surf_tol;
    o.toe_r = a.toe_r;
    const CheckResult cr = check(text, mark, S, o);
    Checked c;
    c.ok = cr.ok;
    c.built = cr.built;
    c.v_in = cr.v_in;
    c.v_out = cr.v_out;
    c.dev_pct = cr.dev_pct;
    c.mismatch_pct = cr.mismatch_pct;
    c.warnings = cr.warnings;
    c.error = cr.error;
    return c;
}

}  // namespace

CheckFn& check_service() {
    static CheckFn f = program_check;
    return f;
}

TubeRoute& tube_route() {
    static TubeRoute f = [](read::PartRec& rec, profile::Found& found, Result& res, const QString& mark, int qty,
                            const QString& src, const QString& outdir, bool check, double snap_angles,
                            Clock::time_point t0) {
        return convert_tube(rec, found, res, mark, qty, src, outdir, check, snap_angles, t0, _finish, _snap_angle);
    };
    return f;
}

Header _header_of_source(const profile::Found& found, double L, const QString& mark, int qty, const QString& src) {
    Header hd;
    hd.mark = mark;
    hd.order = read::file_stem(src);
    hd.drawing = base_name(src);
    hd.qty = qty;
    hd.name = found.name;
    hd.code = found.code;
    hd.L = L;
    return hd;
}

Header _header(const profile::Found& found, const Canon& canon, double L, const QString& mark, int qty,
               const QString& src) {
    Header hd = _header_of_source(found, L, mark, qty, src);
    hd.h = py::round(found.h, 2);
    hd.b = py::round(found.b, 2);
    hd.tf = py::round(found.tf, 2);
    hd.tw = py::round(found.tw, 2);
    hd.r = py::round(found.r, 2);
    hd.kgm = found.kgm;
    hd.surface = found.surface;
    if (found.code == QLatin1String("B")) {
        const double t = py::round(found.b, 2);
        hd.h = py::round(canon.ext[2], 2);
        hd.b = hd.tf = hd.tw = t;
        hd.r = 0.0;
        hd.kgm = t * hd.h * profiles::core::HUSTOTA_KG_MM2_M;
        hd.name = QStringLiteral("PL") + py::qfmt_g(t) + u'*' + py::qfmt_g(hd.h);
    }
    return hd;
}

Result convert_record(read::PartRec& rec, const QString& mark, int qty, const QString& src, const QString& outdir,
                      bool check, double snap_angles) {
    _quiet_occt();
    const Clock::time_point t0 = Clock::now();
    Result res;
    res.file = QDir::toNativeSeparators(base::abspath(src));
    res.mark = mark;
    res.qty = qty;
    res.warnings += rec.notes;
    res.warnings += rec.warnings;
    res.warnings += rec.witness;
    res.disagrees = !rec.witness.isEmpty();
    QString stage = QStringLiteral("start");
    if (rec.unread) {
        res.status = QStringLiteral("ERROR");
        res.error = rec.reject;
        res.complete = false;
        res.time_s = _seconds_since(t0);
        return res;
    }
    try {
        if (!rec.reject.isEmpty()) throw profile::Reject(rec.reject);
        stage = QStringLiteral("canonical_faces");
        rec.shape = read::canonical_faces(rec.shape, res.warnings);
        stage = QStringLiteral("analyze");
        profile::Found found = profile::analyze(rec.shape);
        res.warnings += found.notes;
        res.warnings += found.warnings;
        res.type = found.code;
        res.profile = found.name;
        res.sloped = found.extra.sloped.value_or(0.0) != 0.0;
        // No plate is rolled thicker than the plate catalogue's thickest: a
        // block read as a plate is no steel part an NC1 describes.
        if (found.code == QLatin1String("B") && found.b > profile::PLATE_T_MAX) {
            res.warnings << QStringLiteral(
                                "WARN: the plate reading is %1 mm thick, thicker than the thickest plate of "
                                "the plate catalogue (%2 mm): the solid is no steel plate")
                                .arg(py::qfmt_g(py::round(found.b, 2)), py::qfmt_g(profile::PLATE_T_MAX));
            res.disagrees = true;
        }
        if (found.code == QLatin1String("RO") || found.code == QLatin1String("RU")) {
            stage = QStringLiteral("convert_tube");
            const TubeRoute& tube = tube_route();
            if (!tube)
                throw base::Error(std::string("round tubes and bars are not converted in this build"),
                                  "NotImplementedError");
            return tube(rec, found, res, mark, qty, src, outdir, check, snap_angles, t0);
        }
        stage = QStringLiteral("canonicalize");
        const Canon canon = canonicalize(found, found.R0.value_or(M3::Identity()));
        if (canon.n_alt > 1)
            res.warnings << QStringLiteral(
                "NOTE: the profile has a symmetry group; start / end and sides were resolved by the closest-to-world "
                "rule");
        const TopoDS_Shape& S = canon.shape;
        const double L = py::round(canon.ext[0], 2);
        stage = QStringLiteral("_header");
        Header hd = _header(found, canon, L, mark, qty, src);
        hd.grade = rec.grade;
        // The report names the section as the file's header does (a plate's
        // width is its exact extent, not the section polygon's).
        res.profile = hd.name;
        res.length = hd.L;
        res.h = hd.h;
        res.b = hd.b;
        res.tw = hd.tw;
        res.tf = hd.tf;
        res.r = hd.r;
        const std::pair<const char*, std::pair<double, double>> measured[] = {{"height", {canon.ext[2], hd.h}},
                                                                             {"width", {canon.ext[1], hd.b}}};
        for (const auto& [what, mv] : measured) {
            if (found.code == QLatin1String("B") && QLatin1String(what) == QLatin1String("width")) continue;
            if (std::abs(mv.first - mv.second) > 0.6)
                res.warnings << QStringLiteral("WARN: measured %1 %2 differs from the header value %3")
                                    .arg(QLatin1String(what), py::qfmt_f(mv.first, 2), py::qfmt_g(mv.second));
        }
        stage = QStringLiteral("extract");
        walls::PartData pd = walls::extract(S, found.code, hd.L, hd.h, hd.b, hd.tw, hd.tf, hd.r);
        stage = QStringLiteral("header_angles");
        walls::header_angles(pd, hd.h, hd.b);
        if (snap_angles > 0)
            for (double& a : pd.angles) a = _snap_angle(a, snap_angles);
        hd.angles.assign(pd.angles.begin(), pd.angles.end());
        res.angles = angles_text(pd.angles);
        res.warnings += pd.warnings;
        res.warnings += pd.notes;
        stage = QStringLiteral("nc1_text");
        QString text = nc1_text(hd, pd.faces, pd.holes);
        set_counts(res, pd);
        if (res.n_ak == 0) throw profile::Reject(QStringLiteral("no AK outline could be read from any wall"));
        bool ok = true;
        if (!check) {
            res.warnings << QStringLiteral("NOTE: self-check skipped (--no-check)");
            // Without the round trip, a section is written only where what
            // its rows describe (the header's section, read back by our own
            // builder, over the length, less the walls' cuts and holes) holds
            // the solid's volume: a solid that is no rolled section of those
            // measures (a short piece whose section is not constant, a block
            // with grooves) is not accepted.
            static const QStringList kSections = {"I", "U", "L", "T", "M"};
            if (kSections.contains(found.code)) {
                stage = QStringLiteral("written_section_area");
                const double v_in = nc1::solid::volume(S);
                const std::optional<double> a_nc = written_section_area(text, mark);
                const std::optional<double> v_rows =
                    a_nc ? std::optional<double>(walls::section_rows_volume(pd, *a_nc, hd.L)) : std::nullopt;
                // The round trip's own allowance for a catalogue section with
                // sloped flanges and for toes the model rounds otherwise.
                const double tol = NO_CHECK_VOLUME_TOL + found.extra.toe_vol_frac.value_or(0.0) +
                                   found.extra.ecc_vol_frac.value_or(0.0) + faceted_roots_frac(found) +
                                   (found.extra.tapered.value_or(false) ? 0.037 : 0.0);
                if (!v_rows || !(v_in > 0) || std::abs(*v_rows - v_in) > tol * v_in) {
                    res.warnings << (v_rows && v_in > 0
                                         ? QStringLiteral("WARN: the section reading holds %1 mm3 (%2 over its length "
                                                          "less the cuts and holes of its walls) against the solid's "
                                                          "%3 mm3 (%4 %): the solid is no rolled section of those "
                                                          "measures")
                                               .arg(py::qfmt_f(*v_rows, 0), hd.name, py::qfmt_f(v_in, 0),
                                                    py::format(py::Value((*v_rows - v_in) / v_in * 100), "+.2f"))
                                         : QStringLiteral("WARN: the section %1 could not be read back to hold it "
                                                          "against the solid's volume")
                                               .arg(hd.name));
                    ok = false;
                }
            }
            // Without the round trip, a plate reading whose own measures
            // hold far from the solid's volume (a grooved block taken for a
            // plate across its groove, a short piece cut aslant read as a
            // plate of its length) is not accepted. The rows leave out the
            // bevels of a weld preparation: a bevelled plate is given room
            // for them.
            if (found.code == QLatin1String("B")) {
                const double v_in = nc1::solid::volume(S);
                const double v_rows = walls::plate_rows_volume(pd);
                const double tol = has_bevel_above(pd, 0.01) ? 0.15 : NO_CHECK_VOLUME_TOL;
                if (v_in > 0 && std::abs(v_rows - v_in) > tol * v_in) {
                    res.warnings << QStringLiteral("WARN: the plate reading holds %1 mm3 (its outline less its cut-outs "
                                                   "and holes, times its thickness) against the solid's %2 mm3 (%3 %): "
                                                   "the solid is no plate of that outline")
                                        .arg(py::qfmt_f(v_rows, 0), py::qfmt_f(v_in, 0),
                                             py::qfmt_f((v_rows - v_in) / v_in * 100, 1));
                    ok = false;
                }
            }
        } else {
            stage = QStringLiteral("_check_variants");
            const CheckFn& checker = check_service();
            if (!checker)
                throw base::Error(std::string("the round-trip self-check is not available in this build"),
                                  "ImportError");
            const bool tapered = found.extra.tapered.value_or(false);
            const double toe = found.extra.toe_vol_frac.value_or(0.0) + found.extra.ecc_vol_frac.value_or(0.0) +
                               faceted_roots_frac(found);
            const double toe_r = found.extra.toe_r.value_or(0.0);
            VariantChoice vc = _check_variants(res, hd, S, pd, mark, tapered, toe, toe_r, checker,
                                               found.extra.facet_root_gap.value_or(0.0));
            res.toe_r = toe_r;
            ok = vc.passed;
            text = std::move(vc.text);
            pd = std::move(vc.pd);
            // A section whose rebuild misses a thick piece may hold a blind
            // pocket, which no NC1 can hold: not accepted beside the others.
            static const QStringList kSections = {"I", "U", "L", "T", "M"};
            const bool thick_piece = std::any_of(res.warnings.begin(), res.warnings.end(), [](const QString& w) {
                return w.startsWith(QLatin1String("WARN: local deviation from the input"));
            });
            if (kSections.contains(found.code) && (thick_piece || !ok) && res.status != QLatin1String("ERROR")) {
                stage = QStringLiteral("section_pocket_note");
                const QString note = walls::section_pocket_note(S, found.code, hd.L, hd.h, hd.b, hd.tw, hd.tf, hd.r);
                if (!note.isEmpty()) {
                    res.warnings << note;
                    ok = false;
                }
            }
            if (!ok && found.code == QLatin1String("B")) {
                stage = QStringLiteral("plate_blind_note");
                const QString note = walls::plate_blind_note(S, hd.L, hd.h, hd.b);
                if (!note.isEmpty()) res.warnings << note;
            } else if (!ok && res.status != QLatin1String("ERROR")) {
                stage = QStringLiteral("defect_note");
                const QString note = walls::defect_note(S);
                if (!note.isEmpty()) {
                    res.warnings << note;
                } else {
                    static const QStringList kBevelled = {"I", "U", "L", "T", "M"};
                    if (kBevelled.contains(found.code) && std::abs(res.dev_pct.value_or(0.0)) <= 2.0 &&
                        res.mismatch_pct.value_or(0.0) <= 3.0 && has_bevel_above(pd, 0.01))
                        res.warnings << compound_bevel_note(res.dev_pct, res.mismatch_pct);
                }
            }
        }
        stage = QStringLiteral("_finish");
        return _finish(res, text, mark, outdir, ok, t0);
    } catch (...) {
        const Failure f = failure_in_flight();
        if (f.kind == QLatin1String("KeyboardInterrupt")) throw;
        if (f.refusal) {
            res.status = QStringLiteral("REJECT");
            res.error = f.message;
        } else {
            res.status = QStringLiteral("ERROR");
            res.error = f.message;
            res.warnings << QStringLiteral("TRACE: ") +
                                py::cp_slice(QStringLiteral("step2nc1 convert_record, at: ") + stage, 0, 160);
        }
        res.complete = false;
        res.nc1.clear();
        res.time_s = _seconds_since(t0);
        return res;
    }
}

}  // namespace step2nc1::driver
