#include "step2nc1/check.hpp"
#include "step2nc1/check_detail.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <mutex>
#include <new>
#include <numbers>

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepExtrema_ExtPC.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <GProp_GProps.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <QDir>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1 {
namespace {

namespace py = base::py;

QString sgn2(double v) { return py::format(py::Value(v), "+.2f"); }

std::atomic<SpecEntry> patched{nullptr};

nc1::interpreter::SolidSpec plain_entry(nc1::Part& part, const nc1::builder::SpecOptions& options) {
    return nc1::builder::spec_from_part(part, options);
}

bool in_window(double v, double lo, double hi) { return lo < v && v <= hi; }

// One in-process attempt; any failure is no result.
std::optional<double> common_here(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, double fz) {
    try {
        const TopoDS_Shape a[] = {s_in};
        const TopoDS_Shape b[] = {s_out};
        return vol(nc1::solid::bop(nc1::solid::Bop::Common, a, b, fz));
    } catch (...) {
        return std::nullopt;
    }
}

// The common volume from an intersection already made.
std::optional<double> common_of(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, const BOPAlgo_PaveFiller& pf) {
    try {
        return nc1::solid::kernel_guard([&]() -> std::optional<double> {
            BRepAlgoAPI_Common op(s_in, s_out, pf);
            if (!op.IsDone()) return std::nullopt;
            return vol(op.Shape());
        });
    } catch (...) {
        return std::nullopt;
    }
}

std::string utf8_path(const QString& p) { return QDir::toNativeSeparators(p).toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------

QString current_failure() {
    try {
        throw;
    } catch (const base::Error& e) {
        return QString::fromStdString(e.type_name()) + QStringLiteral(": ") + e.reason();
    } catch (const Standard_Failure& e) {
        return QString::fromLatin1(e.DynamicType()->Name()) + QStringLiteral(": ") +
               QString::fromUtf8(e.GetMessageString());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("MemoryError: out of memory");
    } catch (const std::filesystem::filesystem_error& e) {
        return QStringLiteral("OSError: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("RuntimeError: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("RuntimeError: unknown failure");
    }
}

void register_bop_mode() { nc1::solid::register_bop_mode(); }

void quiet_kernel_messages() { nc1::solid::quiet_kernel_messages(); }

// ---------------------------------------------------------------------------
// Read back

SpecEntry patched_spec_from_part() {
    SpecEntry e = patched.load();
    if (!e) {
        SpecEntry fresh = &plain_entry;
        patched.compare_exchange_strong(e, fresh);
        e = patched.load();
    }
    return e;
}

ReadBack spec_of_text(const QString& text, const QString& mark, bool angled_slot, std::optional<double> root) {
    ReadBack rb;
    rb.part = nc1::interpreter::parse_text(text);
    if (root) rb.part.header.radius = *root;
    const SpecEntry entry = angled_slot ? patched_spec_from_part() : &plain_entry;
    nc1::builder::SpecOptions options;
    options.name = mark;
    rb.spec = entry(rb.part, options);
    return rb;
}

Rebuilt rebuild(const QString& text, const QString& mark, bool angled_slot, std::optional<double> toe,
                std::optional<double> root) {
    ReadBack rb = spec_of_text(text, mark, angled_slot, root);
    if (toe) rb.spec.r2 = *toe;
    Rebuilt r;
    r.part = std::move(rb.part);
    r.spec = std::move(rb.spec);
    nc1::solid::Built b = nc1::solid::build_solid(r.spec);
    r.shape = b.shape;
    r.info = std::move(b.info);
    return r;
}

std::optional<double> written_section_area(const QString& text, const QString& mark) {
    try {
        ReadBack rb = spec_of_text(text, mark, false);
        if (rb.spec.code == QLatin1String("B") || rb.spec.code == QLatin1String("RO")) return std::nullopt;
        return nc1::solid::kernel_guard([&]() -> std::optional<double> {
            const nc1::solid::SolidBuilder b(rb.spec);
            return b.section_area();
        });
    } catch (...) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Volume comparison

namespace {
std::atomic<long> g_intersections{0};
}  // namespace

long intersections_made() { return g_intersections.load(); }

std::unique_ptr<BOPAlgo_PaveFiller> intersect(const TopoDS_Shape& a, const TopoDS_Shape& b, double fz) {
    g_intersections.fetch_add(1);
    try {
        return nc1::solid::kernel_guard([&]() -> std::unique_ptr<BOPAlgo_PaveFiller> {
            auto pf = std::make_unique<BOPAlgo_PaveFiller>();
            TopTools_ListOfShape both;
            both.Append(a);
            both.Append(b);
            pf->SetArguments(both);
            pf->SetRunParallel(true);
            if (fz != 0.0) pf->SetFuzzyValue(fz);
            pf->Perform();
            if (pf->HasErrors()) return nullptr;
            return pf;
        });
    } catch (...) {
        return nullptr;
    }
}

bool free_form_faces(const TopoDS_Shape& s) {
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
        switch (BRepAdaptor_Surface(TopoDS::Face(ex.Current()), false).GetType()) {
        case GeomAbs_Plane:
        case GeomAbs_Cylinder:
        case GeomAbs_Cone:
        case GeomAbs_Sphere:
        case GeomAbs_Torus: continue;
        default: return true;
        }
    }
    return false;
}

bool free_form_edges(const TopoDS_Shape& s) {
    for (TopExp_Explorer ex(s, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e)) continue;
        double a = 0.0, b = 0.0;
        if (BRep_Tool::Curve(e, a, b).IsNull()) continue;
        switch (BRepAdaptor_Curve(e).GetType()) {
            case GeomAbs_Line:
            case GeomAbs_Circle:
            case GeomAbs_Ellipse:
            case GeomAbs_Hyperbola:
            case GeomAbs_Parabola: continue;
            default: return true;
        }
    }
    return false;
}

double measured_volume(const TopoDS_Shape& s) {
    if (!free_form_faces(s) && !free_form_edges(s)) return vol(s);
    return nc1::solid::kernel_guard([&] {
        GProp_GProps g;
        BRepGProp::VolumePropertiesGK(s, g, 1e-7);
        return g.Mass();
    });
}

VolumeComparison compare(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, const BopChild& child) {
    VolumeComparison c;
    c.v_in = measured_volume(s_in);
    c.v_out = measured_volume(s_out);
    // A solid of free-form faces (an ellipse, a B-spline) or edges (the
    // saddle of a tube cut by another, as a STEP file writes it) against its
    // rebuild of chords: the boolean meets faces that touch along the
    // chords' corners and costs minutes (a saddle-cut tube's ladder of six
    // attempts took 80 s) or fails; the boundary distance compares them
    // instead.
    if (free_form_faces(s_in) || free_form_edges(s_in)) return c;
    const double mn = std::min(c.v_in, c.v_out);
    // No common volume can be plausible: six attempts, three of them child
    // processes, could not change the answer.
    if (!(mn > 0)) return c;
    const double lo = 0.5 * mn;
    const double hi = mn * 1.0001;
    auto here = [&](double fz) {
        std::optional<double> v = common_here(s_in, s_out, fz);
        return v && in_window(*v, lo, hi) ? v : std::nullopt;
    };
    // A plate of many openings, in parts: one boolean over all of them
    // grows with the square of their count.
    if (std::optional<PartsComparison> p = compare_in_parts(s_in, s_out)) {
        if (in_window(p->v_common, lo, hi)) {
            c.v_common = p->v_common;
            c.slivers = p->sliver;
            return c;
        }
    }
    // The first attempt keeps its intersection for the slivers.
    if (std::shared_ptr<BOPAlgo_PaveFiller> pf = intersect(s_in, s_out, 1e-6)) {
        const std::optional<double> v = common_of(s_in, s_out, *pf);
        if (v && in_window(*v, lo, hi)) {
            c.v_common = v;
            c.intersected = std::move(pf);
            return c;
        }
    }
    for (double fz : {1e-4, 1e-3, 1e-2}) {
        std::optional<double> v = _common_isolated(s_in, s_out, fz, child);
        if (v && in_window(*v, lo, hi)) {
            c.v_common = v;
            return c;
        }
    }
    for (double fz : {0.0, 1e-7})
        if ((c.v_common = here(fz))) return c;
    return c;
}

std::optional<double> _common_isolated(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, double fz,
                                       const BopChild& child) {
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/s2n_bop_XXXXXX"));
    if (!dir.isValid())
        throw base::IOError(QStringLiteral("cannot create a temporary folder for the boolean child: ") +
                            dir.errorString());
    try {
        const QString a = dir.filePath(QStringLiteral("a.bin"));
        const QString b = dir.filePath(QStringLiteral("b.bin"));
        // Without triangulations: a meshed shape would make the files large.
        if (!BinTools::Write(s_in, utf8_path(a).c_str(), false, false, BinTools_FormatVersion_CURRENT) ||
            !BinTools::Write(s_out, utf8_path(b).c_str(), false, false, BinTools_FormatVersion_CURRENT))
            return std::nullopt;
        base::child::Options o;
        o.raw = true;
        o.program = child.program;
        o.extra_args = {QString::fromLatin1(BOP_MODE), a, b, base::to_q(py::repr(fz))};
        o.timeout = child.timeout;
        const base::child::Result r = base::child::run(o);
        if (r.outcome != base::child::Outcome::Exited || r.exit_code != 0) return std::nullopt;
        size_t start = 0;
        while (start < r.output.size()) {
            size_t nl = r.output.find('\n', start);
            if (nl == std::string::npos) nl = r.output.size();
            std::string_view line(r.output.data() + start, nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.substr(0, 4) == "VOL ") return py::parse_float(line.substr(4));
            start = nl + 1;
        }
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

int bop_cli(const QString& pa, const QString& pb, const QString& fz) { return nc1::solid::bop_cli(pa, pb, fz); }

// ---------------------------------------------------------------------------
// Slivers

std::optional<Sliver> sliver_thickness(const TopoDS_Shape& s_a, const TopoDS_Shape& s_b,
                                       const BOPAlgo_PaveFiller* intersected) {
    try {
        Sliver worst;
        // One intersection of the two shapes serves both differences: the
        // comparison's where it is given, else one made here.
        std::unique_ptr<BOPAlgo_PaveFiller> own;
        if (!intersected) {
            own = intersect(s_a, s_b, 0.0);
            if (!own) return std::nullopt;
            intersected = own.get();
        }
        return nc1::solid::kernel_guard([&]() -> std::optional<Sliver> {
            for (int k = 0; k < 2; ++k) {
                BRepAlgoAPI_Cut cut(s_a, s_b, *intersected, k == 0);
                if (!cut.IsDone()) return std::nullopt;
                for (TopExp_Explorer ex(cut.Shape(), TopAbs_SOLID); ex.More(); ex.Next()) {
                    GProp_GProps vp, sp;
                    BRepGProp::VolumeProperties(ex.Current(), vp);
                    BRepGProp::SurfaceProperties(ex.Current(), sp);
                    const double V = std::abs(vp.Mass());
                    const double S = std::abs(sp.Mass());
                    worst.total += V;
                    if (V > 1.0 && S > 0 && 2 * V / S > worst.thickness) {
                        worst.thickness = 2 * V / S;
                        worst.volume = V;
                    }
                }
            }
            return worst;
        });
    } catch (...) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// The last plain rebuild

namespace {

std::mutex g_last_mutex;
std::optional<LastRebuild> g_last;

void keep_rebuild(nc1::interpreter::SolidSpec read, const nc1::interpreter::SolidSpec& built_spec,
                  const nc1::solid::Built& built) {
    LastRebuild r;
    r.read = std::move(read);
    r.built_spec = built_spec;
    r.built = built;
    const std::lock_guard<std::mutex> lock(g_last_mutex);
    g_last = std::move(r);
}

}  // namespace

std::optional<LastRebuild> last_rebuild() {
    const std::lock_guard<std::mutex> lock(g_last_mutex);
    return g_last;
}

bool same_build(const nc1::interpreter::SolidSpec& a, const nc1::interpreter::SolidSpec& b) {
    auto figures = [](const nc1::interpreter::SolidSpec& s) {
        nc1::interpreter::SolidSpec f = s;
        for (QString* text : {&f.name, &f.piece, &f.grade, &f.profile}) text->clear();
        f.warnings.clear();
        return f;
    };
    return figures(a) == figures(b);
}

// ---------------------------------------------------------------------------
// The self-check

CheckResult check(const QString& text, const QString& mark, const TopoDS_Shape& s_in, const CheckOptions& o,
                  const CheckMeasures& m) {
    CheckResult res;
    // 1-2. Read back.
    ReadBack rb;
    try {
        rb = spec_of_text(text, mark, o.angled_slot);
    } catch (...) {
        res.error = QStringLiteral("NC1 not readable by the Velbrant parser / spec: ") + current_failure();
        return res;
    }
    res.parsed = true;
    if (o.toe_r) rb.spec.r2 = *o.toe_r;
    // 3. The builder's remarks that matter.
    for (const QString& w : rb.spec.warnings) {
        if (w.startsWith(u"NOTE: blind hole depth")) {
            res.warnings << w;  // the depth as written, read back
            continue;
        }
        if (!(w.startsWith(u"SKIPPED") || w.startsWith(u"APPROX") || w.startsWith(u"WARN"))) continue;
        if (w.contains(u"on an unrolled tube")) res.warnings << QStringLiteral("NOTE: ") + w;
        else
            res.warnings << QStringLiteral("READ-BACK ") + w;
    }
    // 4. What was read.
    int ak = 0, ik = 0;
    for (const auto& c : rb.part.contours) {
        if (c.kind == u"AK") ++ak;
        if (c.kind == u"IK") ++ik;
    }
    res.counts.insert_or_assign(QStringLiteral("ak"), ak);
    res.counts.insert_or_assign(QStringLiteral("ik"), ik);
    res.counts.insert_or_assign(QStringLiteral("bo"), static_cast<int>(rb.part.holes.size()));
    // 5. The header as read against the header as written.
    if (o.header) {
        const Header& w = *o.header;
        const auto& r = rb.part.header;
        const QString rcode = py::upper(r.type_code);
        const double rv[] = {r.length, r.height, r.width, r.web_thickness, r.flange_thickness, r.radius};
        const double wv[] = {w.L, w.h, w.b, w.tw, w.tf, w.r};
        bool differs = rcode != w.code;
        for (int i = 0; i < 6; ++i) differs = differs || std::abs(rv[i] - wv[i]) > 0.006 || std::isnan(rv[i] - wv[i]);
        if (differs) {
            auto group = [](const QString& code, const double* v) {
                return py::repr(py::Value::tuple({py::Value(code), py::Value(v[0]), py::Value(v[1]), py::Value(v[2]),
                                                  py::Value(v[3]), py::Value(v[4]), py::Value(v[5])}));
            };
            res.warnings << QStringLiteral("WARN: the parser reads the header as ") + group(rcode, rv) +
                                QStringLiteral(", written was ") + group(w.code, wv);
        }
        if (r.quantity != w.qty)
            res.warnings << QStringLiteral("WARN: the parser reads quantity %1, written was %2").arg(r.quantity).arg(w.qty);
    }
    // 6. Block counts.
    for (const auto& [k, n] : o.expect) {
        const int* got = res.counts.get(k);
        const int g = got ? *got : 0;
        if (g != n)
            res.warnings << QStringLiteral("WARN: parser reads %1 %2 blocks, the writer produced %3")
                                .arg(g)
                                .arg(py::upper(k))
                                .arg(n);
    }
    // 7-8. Rebuild.
    nc1::solid::Built built;
    try {
        if (m.build_solid) {
            built = m.build_solid(rb.spec);
        } else {
            // Square toes are a figure of the record (r2), held by its
            // comparison; the angled-slot reading is not the plain one.
            std::optional<nc1::interpreter::SolidSpec> read;
            if (!o.angled_slot) read = rb.spec;
            built = nc1::solid::build_solid(rb.spec);
            if (read) keep_rebuild(std::move(*read), rb.spec, built);
        }
    } catch (...) {
        res.error = QStringLiteral("rebuild failed: ") + current_failure();
        return res;
    }
    res.built = true;
    res.shape = built.shape;
    for (const QString& label : built.info.missed_cutters)
        res.warnings << QStringLiteral("WARN: rebuilt cutter ") + label + QStringLiteral(" does not touch the material");

    // 9-10. Volumes.
    const VolumeComparison vc = m.compare ? m.compare(s_in, res.shape) : compare(s_in, res.shape, o.child);
    res.v_in = vc.v_in;
    res.v_out = vc.v_out;
    res.v_common = vc.v_common;
    if (res.v_in > 0) {
        res.dev_pct = (res.v_out - res.v_in) / res.v_in * 100.0;
        res.mismatch_pct =
            res.v_common ? (res.v_in + res.v_out - 2 * *res.v_common) / res.v_in * 100.0 : std::abs(res.dev_pct);
    }
    // 11. The one comparison of shapes: the rebuilt solid is the source only
    // where every face of each lies within the fit of the other, its holes
    // and end cuts the source's; a boundary point found beyond it is looked
    // at once more on the finer mesh (the coarse one cuts across curves).
    const double fit = o.surf_tol + o.surf_extra;
    std::optional<same::Finding> found;
    if (res.v_in > 0) {
        try {
            const auto measure = [&](bool fine) {
                if (m.same) return m.same(s_in, res.shape, fit, fine);
                same::Sampling sampling;
                if (fine) {
                    sampling.n = 2500;
                    sampling.per_face = 6;
                    sampling.fine = true;
                }
                same::Measured source(s_in, {}, sampling), rebuilt(res.shape, {}, sampling);
                same::Tolerance tol;
                tol.fit = fit;
                return same::compare(source, rebuilt, same::Mat4::Identity(), tol);
            };
            found = measure(false);
            if (found->kind == same::Finding::Kind::Boundary) {
                const same::Finding finer = measure(true);
                if (finer.kind == same::Finding::Kind::None || finer.kind == same::Finding::Kind::Boundary)
                    found = finer;
            }
        } catch (...) {
            found.reset();
        }
    }
    if (found && (found->same() || found->kind == same::Finding::Kind::Boundary)) {
        res.surf_dev = found->largest;
        res.notes << QStringLiteral("surface deviation ") + py::qfmt_f(found->largest, 3) +
                         QStringLiteral(" mm (the largest distance between the two boundaries)");
    }
    // 12. Limits and the verdict: the shapes the same and the volumes
    // within their limits. A symmetric difference beyond its limit whose
    // shapes the comparison finds the same is the boolean's (coincident
    // faces make the common part too small); a difference the comparison
    // finds no volume excuses.
    const double td = o.tapered ? o.tol_dev + 0.037 : o.tol_dev;
    const double tm = o.tapered ? o.tol_mis + 0.064 : o.tol_mis;
    bool good = std::abs(res.dev_pct) <= td * 100;
    if (!(res.v_in > 0)) {
        good = false;
    } else if (!found) {
        good = false;
        res.warnings << QStringLiteral(
            "WARN: the rebuilt solid could not be compared with the input (the comparison of the two shapes failed)");
    } else if (!found->same()) {
        good = false;
        res.warnings << QStringLiteral("WARN: the rebuilt solid is not the input: ") +
                            same::describe(*found, QStringLiteral("the input"), QStringLiteral("the rebuilt solid"));
    } else if (good && res.v_common && res.mismatch_pct > tm * 100) {
        res.notes << QStringLiteral("symmetric difference ") + py::qfmt_f(res.mismatch_pct, 2) +
                         QStringLiteral("% overruled by the comparison of the shapes (coincident faces)");
    }
    // An input without positive volume cannot be compared at all: it must
    // not pass as a match.
    if (!(res.v_in > 0)) {
        good = false;
        res.warnings << QStringLiteral("WARN: the input solid has no positive volume (%1 mm3); the rebuilt solid cannot be compared")
                            .arg(py::qfmt_g(res.v_in));
    }
    // 13.
    res.ok = good;
    // 14. Slivers: a thick piece can hide in a small difference.
    if (good && res.v_common && res.v_in > 0 && res.mismatch_pct / 100.0 * res.v_in > SLIVER_MIN_MM3) {
        std::optional<Sliver> sl = m.sliver_thickness ? m.sliver_thickness(s_in, res.shape)
                                   : vc.slivers       ? vc.slivers
                                                      : sliver_thickness(s_in, res.shape, vc.intersected.get());
        // Pieces larger than the whole difference are no pieces of it: the
        // boolean went wrong (an intersection made for the common volume,
        // taken again): once more on its own intersection, else named.
        const double diff = res.mismatch_pct / 100.0 * res.v_in;
        const auto of_the_difference = [&](const Sliver& s) { return s.total <= 1.5 * diff + SLIVER_MIN_MM3; };
        if (sl && !of_the_difference(*sl) && !m.sliver_thickness) sl = sliver_thickness(s_in, res.shape);
        if (sl && !of_the_difference(*sl)) {
            res.notes << QStringLiteral(
                             "NOTE: the pieces of the difference could not be measured: the boolean gives ") +
                             py::qfmt_f(sl->total, 0) + QStringLiteral(" mm3 where the two differ by ") +
                             py::qfmt_f(diff, 0) +
                             QStringLiteral(" mm3 in all; the comparison of the shapes holds the part");
            sl.reset();
        }
        if (sl && sl->thickness > SLIVER_MM)
            res.warnings << QStringLiteral("WARN: local deviation from the input: a piece of the difference is ") +
                                py::qfmt_f(sl->thickness, 1) + QStringLiteral(" mm thick (") + py::qfmt_f(sl->volume, 0) +
                                QStringLiteral(" mm3; ") + py::qfmt_f(sl->total, 0) + QStringLiteral(" mm3 in all, ") +
                                py::qfmt_f(res.mismatch_pct, 3) + QStringLiteral("% of the volume)");
    }
    // 15. The closing line (an input without volume has its own warning:
    // percentages of nothing would read like a match).
    if (!good && res.v_in > 0)
        res.warnings << QStringLiteral("WARN: rebuilt solid differs from the input (volume ") + sgn2(res.dev_pct) +
                            QStringLiteral("%, symmetric difference ") + py::qfmt_f(res.mismatch_pct, 2) + QStringLiteral("%)");
    else if (o.tapered && (std::abs(res.dev_pct) > o.tol_dev * 100 || res.mismatch_pct > o.tol_mis * 100))
        res.warnings << QStringLiteral("NOTE: catalog profile with sloped flanges is modelled with parallel flanges (volume ") +
                            sgn2(res.dev_pct) + QStringLiteral("%)");
    return res;
}

}  // namespace step2nc1
