// Single-file conversion: one attempt in its fixed order of steps (read,
// specify in two relief modes, repair the header, build, check, measure,
// write and read back STEP, IGES, preview), and the fallback attempts of
// convert_file (the flat blank of a folded plate, square-cut edges).

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <new>

#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <Standard_Type.hxx>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "base/files.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/io_detail.hpp"
#include "nc1/step/step_detail.hpp"
#include "nc1/tube/tube.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::step {

namespace {

namespace py = base::py;

QString sgn(double v, int d) { return py::format(py::Value(v), QStringLiteral("+.%1f").arg(d)); }

// A failure as (kind, message) in the converter's terms. The message is the
// cause in words, without the kind: what the report and the progress line
// show.
struct Failure {
    QString kind;
    QString message;
    bool unsupported = false;
};

template <class F>
std::optional<Failure> guarded(F&& f) {
    try {
        f();
        return std::nullopt;
    } catch (const nc1::interpreter::Unsupported& e) {
        return Failure{QStringLiteral("Unsupported"), e.reason(), true};
    } catch (const base::Error& e) {
        return Failure{QString::fromStdString(e.type_name()), e.reason()};
    } catch (const Standard_Failure& e) {
        const QString m = QString::fromUtf8(e.GetMessageString()).trimmed();
        return Failure{QString::fromLatin1(e.DynamicType()->Name()),
                       m.isEmpty() ? QStringLiteral("the geometry kernel failed")
                                   : QStringLiteral("the geometry kernel failed: ") + m};
    } catch (const std::bad_alloc&) {
        return Failure{QStringLiteral("MemoryError"), QStringLiteral("out of memory")};
    } catch (const std::filesystem::filesystem_error& e) {
        return Failure{QStringLiteral("OSError"), QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        return Failure{QStringLiteral("RuntimeError"), m.isEmpty() ? QStringLiteral("an unexpected failure") : m};
    } catch (...) {
        return Failure{QStringLiteral("RuntimeError"), QStringLiteral("an unexpected failure")};
    }
}

// Runs `write`, which writes the temporary file `part` of `path`. A write that
// fails, or that stopped at the file-size limit of the process unnoticed by
// the writer, removes `part` and fails naming `path` and the cause.
template <class Write>
void written_whole(const QString& part, const QString& path, Write&& write) {
    const std::optional<qint64> limit = base::file_size_limit();
    try {
        write();
    } catch (const std::exception& e) {
        const qint64 size = QFileInfo(part).size();
        QFile::remove(part);
        throw ConvRuntimeError(base::write_failure(path, base::reason_of(e), size));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    if (limit && QFileInfo(part).size() >= *limit) {
        QFile::remove(part);
        throw ConvRuntimeError(base::write_failure(path, QString(), *limit));
    }
}

// Writes the STEP file under a temporary name in the folder of `path` and
// returns that name; commit_part renames it onto `path`, so no reader ever
// sees half a file.
QString write_step_part(const TopoDS_Shape& shape, const QString& path, const QString& mark, const QString& grade) {
    const QString t = base::new_temp_file(path, QStringLiteral(".step.part"));
    written_whole(t, path, [&] { write_step(shape, t, mark, grade); });
    return t;
}

void commit_part(const QString& part, const QString& path) {
    try {
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString());
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

// The STEP file of a build's final shape, written and read back while the
// builder's own check still measures that shape: a part file that becomes
// the output only when the solid passes the converter's checks.
struct Prewritten {
    TopoDS_Shape shape{};
    QString part_file{};                           // empty: not written
    std::optional<std::pair<double, int>> back{};  // read-back (volume, solids)
    std::optional<double> volume{};                // the shape's own
    std::exception_ptr write_failed{};
    std::exception_ptr read_failed{};
    // A shape of many faces: its file is read back right after the writing
    // and its preview waits until it is asked for, each running alone
    // (nc1::solid::one_at_a_time).
    bool one_at_a_time = false;
    // The preview's costly part, made ahead of the checks when one is drawn.
    std::shared_future<PreviewDrawing> preview{};
    // The read-back, still running when the build returns (last: it is
    // waited for before the fields it fills go).
    std::future<void> reading{};

    // Whether this was made of exactly that shape.
    bool of(const TopoDS_Shape& s) const { return !shape.IsNull() && shape.IsEqual(s); }
    void read_done() {
        if (reading.valid()) reading.get();
    }
    void discard() {
        // A reading not yet started is not wanted any more.
        if (one_at_a_time) reading = {};
        read_done();
        preview = {};
        if (!part_file.isEmpty()) QFile::remove(part_file);
        part_file.clear();
    }
};

// The read-back of the STEP file of a shape of `volume`. A shape of many
// faces is read first as it was written, without the reader's healing (whose
// time grows with the square of a face's edges), and that reading counts when
// it passes the gate; any other shape is read as any reader reads it.
size_t face_count(const TopoDS_Shape& shape) {
    size_t faces = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More() && faces < READ_AS_WRITTEN_FACES; ex.Next()) ++faces;
    return faces;
}

std::pair<double, int> read_back(const QString& file, size_t faces, const std::function<double()>& volume) {
    if (faces < READ_AS_WRITTEN_FACES) return read_step_volume(file);
    return read_step_volume(file, [&volume](double sv, int ns) {
        const double v = volume();
        return v > 0.0 && !_readback_mismatch(ns, (sv - v) / v * 100);
    });
}

nc1::solid::FinishedHook prewrite(Prewritten& pre, const QString& outdir, const QString& step_path, const QString& mark,
                                  const QString& grade, bool png) {
    return [&pre, outdir, step_path, mark, grade, png](const TopoDS_Shape& shape) {
        pre.shape = shape;
        const bool alone = nc1::solid::one_at_a_time(shape);
        pre.one_at_a_time = alone;
        const std::launch beside = alone ? std::launch::deferred : std::launch::async;
        // The shape's own volume is wanted only once its file has been read
        // back: measured on one thread beside the writer, which the cores
        // are left to (that thread gives way to the writer), as small beside
        // it as the shape. A shape of many faces has its file read back
        // right after the writing and its preview made when it is asked for.
        const auto measure = [shape] { return step_volume(shape, 1); };
        std::shared_future<double> vol;
        try {
            vol = std::async(std::launch::async, [measure] {
                nc1::solid::yield_to_others();
                return measure();
            });
        } catch (const std::system_error&) {
            vol = std::async(std::launch::deferred, measure);
        }
        try {
            if (!base::make_output_folder(outdir))
                throw base::IOError(QStringLiteral("cannot create the folder %1").arg(outdir));
            pre.part_file = write_step_part(shape, step_path, mark, grade);
        } catch (...) {
            pre.write_failed = std::current_exception();
        }
        // The file is read back on a thread of its own, which may outlive
        // the build: the converter meanwhile checks the solid and draws its
        // preview. The shape is not read there any more; the reading waits
        // for its volume only where it compares with it.
        const auto read = [&pre, vol, faces = face_count(shape)] {
            try {
                pre.back = read_back(pre.part_file, faces, [&vol] {
                    try {
                        return vol.get();
                    } catch (...) {
                        return 0.0;  // not measured: the healed reading decides
                    }
                });
            } catch (...) {
                pre.read_failed = std::current_exception();
            }
        };
        if (!pre.write_failed && alone) {
            // Read back at once, while no more memory is held than the
            // shape's and its builder's: the kernel's work on the checks
            // leaves the heaps of its threads larger.
            nc1::solid::release_free_memory();
            read();
        } else if (!pre.write_failed) {
            try {
                pre.reading = std::async(std::launch::async, read);
            } catch (const std::system_error&) {
                read();
            }
        }
        // The preview's mesh is made while the file is read back; made
        // beside the writer it would slow the writer, which the read-back
        // waits for.
        const PreviewRenderer& r = preview_renderer();
        if (png && r.prepare && r.render_png && (!r.available || r.available())) {
            try {
                pre.preview = std::async(beside, [prepare = r.prepare, shape] { return prepare(shape); });
            } catch (const std::system_error&) {
                // Drawn from the shape later.
            }
        }
        try {
            pre.volume = vol.get();
        } catch (...) {
            pre.volume.reset();
        }
    };
}

std::mutex& conversion_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

CutModelFactory& cut_model_factory() {
    static CutModelFactory f;
    return f;
}

PreviewRenderer& preview_renderer() {
    static PreviewRenderer r;
    return r;
}

TubeVolume& tube_expected_volume() {
    static TubeVolume v = [](const nc1::interpreter::TubeSpec& tube,
                             const std::vector<nc1::interpreter::SpecHole>& holes) {
        return nc1::tube::expected_volume(tube, holes);
    };
    return v;
}

bool _step_roundtrip_ok(const TopoDS_Shape& shape, const QString& mark) {
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/XXXXXX.step"));
    tmp.setAutoRemove(false);
    if (!tmp.open()) return false;
    const QString path = tmp.fileName();
    tmp.close();
    bool ok = false;
    const auto failed = guarded([&] {
        write_step(shape, path, mark);
        const auto [sv, ns] = read_step_volume(path);
        const double v = step_volume(shape);
        ok = ns == 1 && v > 0 && std::abs(sv - v) / v <= 1e-05;
    });
    QFile::remove(path);
    return !failed && ok;
}

std::optional<QString> _readback_mismatch(int solids, double dev_pct) {
    if (solids == 1 && std::abs(dev_pct) <= 0.001) return std::nullopt;
    return QStringLiteral("STEP re-read mismatch: %1 solid(s), volume dev %2%").arg(solids).arg(py::qfmt_f(dev_pct, 5));
}

// A round through hole wholly inside a bigger one of its face cuts nothing
// (a hole across the other's edge cuts the part and is cut as one opening
// with it). Each face's holes are taken in the order of x, so that a hole
// is held only against those within the largest radius of it.
QStringList _holes_in_bigger_holes(const SolidSpec& spec) {
    QStringList out;
    std::map<QString, std::vector<const nc1::interpreter::SpecHole*>> po_stenach;
    for (const nc1::interpreter::SpecHole& h : spec.holes)
        if (nc1::interpreter::kind_of(h) == QLatin1String("through") && h.d > 0 && !h.tube)
            po_stenach[h.f].push_back(&h);
    for (auto& [face, diery] : po_stenach) {
        if (diery.size() < 2) continue;
        std::sort(diery.begin(), diery.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
        double r_max = 0;
        for (const auto* h : diery) r_max = std::max(r_max, h->d / 2);
        for (std::size_t i = 0; i < diery.size(); ++i) {
            const nc1::interpreter::SpecHole& h = *diery[i];
            const double r = h.d / 2;
            // The containing holes lie within r_max - r of its centre in x.
            const double okno = r_max - r + 0.01;
            auto j = std::lower_bound(diery.begin(), diery.end(), h.x - okno,
                                      [](const auto* a, double x) { return a->x < x; });
            for (; j != diery.end() && (*j)->x <= h.x + okno; ++j) {
                const nc1::interpreter::SpecHole& v = **j;
                if (&v == &h || !(v.d > h.d)) continue;
                if (std::hypot(v.x - h.x, v.y - h.y) + r > v.d / 2 + 0.01) continue;
                out << QStringLiteral(
                           "WARN: hole Ø%4 (BO) on face %1 at x=%2 y=%3 lies wholly inside the hole Ø%7 at x=%5 "
                           "y=%6 of that face: it cuts nothing of the part")
                           .arg(face, py::qfmt_g(h.x), py::qfmt_g(h.y), py::qfmt_g(h.d), py::qfmt_g(v.x),
                                py::qfmt_g(v.y), py::qfmt_g(v.d));
                break;
            }
        }
    }
    return out;
}

void _build_checks(const nc1::solid::BuildInfo& info, Result& res) {
    res.warnings += info.notes;
    if (info.slivers_dropped && *info.slivers_dropped != 0)
        res.warnings << QStringLiteral(
                            "NOTE: %1 sliver solid(s) dropped (below %2 mm3, or below %3 mm3 and %4 % "
                            "of the part: zero-width tooth / 0.3 mm contour mismatch of the writer, "
                            "not part of the piece)")
                            .arg(*info.slivers_dropped)
                            .arg(py::qfmt_g(nc1::solid::SLIVER_MM3), py::qfmt_g(nc1::solid::SLIVER_SMALL_MM3),
                                 py::qfmt_g(nc1::solid::SLIVER_REL * 100));
    for (const QString& c : info.missed_cutters)
        res.warnings << QStringLiteral("WARN: cutter %1 does not touch the material (wrong face mapping?)").arg(c);
    double worst = 0.0;
    for (const auto& [face, pair] : info.fidelity) {
        const auto [a, dv] = pair;
        if (!(a > 1e-06)) continue;
        const double e = (dv - a) / a * 100;
        if (std::abs(e) > std::abs(worst)) worst = e;
        if (std::abs(e) > 2.0)
            res.warnings << QStringLiteral(
                                "WARN: wall %1 fidelity %2% (finished solid vs bare wall minus cuts at "
                                "mid thickness: walls disagree or material lost)")
                                .arg(face, sgn(e, 1));
    }
    if (!info.fidelity.empty()) res.wall_fidelity_dev_pct = worst;
    if (info.tube_check) {
        const auto [a, dv] = *info.tube_check;
        if (a > 1e-06) {
            const double d = (dv - a) / a * 100;
            res.wall_fidelity_dev_pct = d;
            if (std::abs(d) > 0.1) {
                if (info.tube_check_inexact.value_or(false))
                    res.warnings << QStringLiteral(
                                        "NOTE: bent tube volume %1% off the straight-tube check: an "
                                        "oblique end cut reaches into a bend, where that check is only "
                                        "approximate (the cut of the swept tube by the end plane is "
                                        "exact)")
                                        .arg(sgn(d, 3));
                else
                    res.warnings << QStringLiteral(
                                        "WARN: tube volume %1% off the unrolled-area check (B-rep "
                                        "construction lost or invented material)")
                                        .arg(sgn(d, 3));
            }
        } else {
            // The independent check could not run: the part is not
            // verified by it, and says so.
            res.warnings
                << QStringLiteral("WARN: tube volume check not possible (expected volume %1 mm3)").arg(py::qfmt_g(a));
        }
    }
    if (info.fidelity_skipped && !info.fidelity_skipped->isEmpty())
        res.warnings << QStringLiteral("NOTE: wall check skipped for face(s) ") +
                            info.fidelity_skipped->join(QStringLiteral(", ")) +
                            QStringLiteral(
                                ": the extruded outline is not a valid solid by itself (self-touching "
                                "contour)");
    if (info.fidelity_error)
        res.warnings << QStringLiteral("WARN: fidelity check failed: ") +
                            base::py::cp_slice(*info.fidelity_error, 0, 80);
}

Result _convert_file(const QString& path, const QString& outdir, bool iges, bool png,
                     const std::optional<QString>& stem_in, const CutModel* model, bool no_bevel, bool fold,
                     bool openings) {
    QElapsedTimer clock;
    clock.start();
    const QString abs = base::abspath(path);
    const QString stem = stem_in && !stem_in->isEmpty() ? *stem_in : safe_name(base_stem(path));
    Result res;
    res.file = abs;
    res.name = stem;

    QString stage = QStringLiteral("reading the NC1 file");
    const auto failure = guarded([&] {
        init();
        nc1::Part part = nc1::interpreter::parse(abs);
        // The part's mark, as every program names it (a blank piece row: the
        // file's stem, not the output's).
        const QString mark = nc1::part_mark(part.header, QFileInfo(abs).fileName());
        res.name = mark;
        res.profile = part.header.profile_name;
        res.type = part.header.type_code.toUpper();
        // A part refused before its notes are made still names the lines
        // its reading did not read (they may be why it is refused).
        res.warnings = nc1::interpreter::unread_line_notes(part);

        SolidSpec spec;
        nc1::solid::Built built;
        const QString step_path = QDir(outdir).filePath(stem + QStringLiteral(".step"));
        Prewritten pre;
        for (const QString& mode : {QStringLiteral("disc"), QStringLiteral("collapse")}) {
            pre.discard();
            pre = Prewritten{};
            stage = QStringLiteral("SolidSpec (relief %1)").arg(mode);
            nc1::builder::SpecOptions o;
            o.name = mark;
            o.relief = mode;
            o.model = model ? model->cuts.get() : nullptr;
            o.no_bevel = no_bevel;
            o.fold = fold;
            SolidSpec s = nc1::builder::spec_from_part(part, o);
            QStringList extra;
            s = consistency_fix(part, mark, std::move(s), extra, mode, no_bevel);
            s.warnings += extra;
            res.type = s.solid_bar ? QStringLiteral("RU") : s.code;
            res.warnings = s.warnings;

            stage = QStringLiteral("solid build (relief %1)").arg(mode);
            nc1::solid::Built b;
            const auto build_failed = guarded([&] {
                b = nc1::solid::kernel_guard([&] {
                    return nc1::solid::build_solid(s, true,
                                                   prewrite(pre, outdir, step_path, mark, part.header.grade, png));
                });
                if (!s.has_relief) return;
                if (mode == QLatin1String("disc") && nc1::solid::solids_of(b.shape).size() > 1) {
                    const auto tabs = nc1::solid::drop_cutoff_tabs(b.shape);
                    if (tabs.tabs > 0) {
                        b.shape = tabs.shape;
                        b.info.notes << QStringLiteral(
                                            "NOTE: %1 tab(s) of %2 mm3 cut off the piece by a corner "
                                            "relief disc (the disc runs out through the end face; the tab "
                                            "is waste, not part of the piece)")
                                            .arg(tabs.tabs)
                                            .arg(base::to_q(py::int_str(
                                                static_cast<long long>(py::round_half_even(tabs.tab_volume)))));
                    }
                }
                if (nc1::solid::solids_of(b.shape).size() != 1 || !nc1::solid::is_valid(b.shape))
                    throw nc1::solid::BuildError(QStringLiteral("relief discs gave an invalid solid"));
                b.info.valid = true;  // of the shape as it is now, tabs dropped
                if (needs_step_roundtrip(b.info.notes) && !_step_roundtrip_ok(b.shape, mark))
                    throw nc1::solid::BuildError(
                        QStringLiteral("relief discs: the repaired shape does not survive the STEP export"));
            });
            if (!build_failed) {
                spec = std::move(s);
                built = std::move(b);
                break;
            }
            pre.discard();
            if (mode == QLatin1String("disc") && s.has_relief) continue;
            // The failure of the build ends the attempt as it came.
            if (build_failed->unsupported) throw nc1::interpreter::Unsupported(build_failed->message);
            throw base::Error(build_failed->message, build_failed->kind.toStdString());
        }
        const nc1::solid::BuildInfo& info = built.info;
        const TopoDS_Shape& shape = built.shape;
        // What was written beside the builder's check belongs to this shape
        // only if nothing changed it since (a dropped relief tab does); it is
        // removed again unless it becomes the output.
        if (!pre.of(shape)) pre.discard();
        const bool ahead = pre.of(shape) && !pre.part_file.isEmpty();
        struct DiscardOnFailure {
            Prewritten& pre;
            bool keep = false;
            ~DiscardOnFailure() {
                if (!keep) pre.discard();
            }
        } guard{pre};

        stage = QStringLiteral("checks of the build");
        _build_checks(info, res);
        res.warnings += _holes_in_bigger_holes(spec);

        stage = QStringLiteral("measures of the solid");
        res.solids = static_cast<int>(nc1::solid::solids_of(shape).size());
        // The builder checked the finished shape already, unless the shape
        // was changed after it.
        res.valid = info.valid ? *info.valid : nc1::solid::is_valid(shape);
        // Measured as the read-back will be, so that the two compare the
        // geometry and not two integrations of it.
        res.volume_mm3 = ahead && pre.volume ? *pre.volume : step_volume(shape);
        res.mass_kg = res.volume_mm3 * profiles::core::HUSTOTA_KG_MM3;
        const HeaderMass hm = header_mass(spec);
        res.header_mass_kg = hm.mass;
        if (hm.mass && *hm.mass != 0.0) res.deviation_pct = (res.mass_kg - *hm.mass) / *hm.mass * 100;
        if (!hm.note.isEmpty()) res.warnings << QStringLiteral("NOTE: ") + hm.note;

        if (res.solids != 1) {
            std::vector<QString> keys;
            for (const auto& [key, face] : spec.faces) keys.push_back(key);
            const QString e = solid_count_error(res.solids, keys);
            const QString hole = res.solids == 0 ? hole_bigger_than_its_face(spec) : QString();
            throw ConvRuntimeError(hole.isEmpty() ? e : hole + QStringLiteral(" (") + e + QStringLiteral(")"));
        }
        if (!res.valid) throw ConvRuntimeError(QStringLiteral("BRepCheck_Analyzer: shape is not valid"));
        // An empty or inside-out solid weighs nothing or less: no success.
        if (!(res.volume_mm3 > 0.0))
            throw ConvRuntimeError(QStringLiteral("solid volume %1 mm3 is not positive (empty or inside-out solid)")
                                       .arg(py::qfmt_g(res.volume_mm3)));

        // The witness: the solid against the figures its file states beside
        // its geometry rows.
        stage = QStringLiteral("witness");
        std::optional<std::vector<size_t>> blocked;
        try {
            if (openings) {
                res.openings = nc1::solid::openings_of(spec, shape);
                if (res.openings) blocked = res.openings->blocked;
            } else {
                blocked = nc1::solid::holes_not_through(spec, shape);
            }
        } catch (const std::exception& e) {
            res.warnings << QStringLiteral(
                                "WARN: witness: the solid's holes could not be measured (%1): whether "
                                "they go through is not known")
                                .arg(base::reason_of(e));
        }
        res.warnings += witness(part.header, spec, shape, res.mass_kg, hm, blocked ? &*blocked : nullptr);

        // The files take the name of the verdict: a part that is not complete
        // is written as <stem>.incomplete beside a complete part's files of
        // the same name, which it never replaces.
        const QString out_stem = is_complete(res.warnings) ? stem : incomplete_stem(stem);

        // The preview: heading, sub-heading and the first four notes that are
        // not NOTEs, drawn by the renderer into png/ under a temporary name
        // that becomes <stem>.png once the part has passed every check.
        const QString png_path = QDir(outdir).filePath(QStringLiteral("png/") + out_stem + QStringLiteral(".png"));
        const auto draw = [&, shape]() -> QString {
            const PreviewRenderer& r = preview_renderer();
            if (!r.render_png || (r.available && !r.available()))
                throw base::Error(std::string("no preview renderer in this program"), "ImportError");
            if (!base::make_output_folder(QDir(outdir).filePath(QStringLiteral("png"))))
                throw base::IOError(QStringLiteral("cannot create the folder %1/png").arg(outdir));
            const QString heading =
                QStringLiteral("%1   %2   type %3   L=%4 mm").arg(mark, res.profile, spec.code, py::qfmt_g(spec.L));
            QString sub = QStringLiteral("mass %1 kg").arg(py::qfmt_f(res.mass_kg, 2));
            if (hm.mass && *hm.mass != 0.0)
                sub += QStringLiteral("  (header %1 kg, %2%)").arg(py::qfmt_f(*hm.mass, 2), sgn(*res.deviation_pct, 1));
            QStringList lines;
            for (const QString& w : res.warnings) {
                if (lines.size() == 4) break;
                if (!w.startsWith(QLatin1String("NOTE"))) lines << w;
            }
            // The drawing made ahead is of this very shape: the shape was
            // not changed since (or the drawing went with the rest).
            // Drawn under a name made new for it, so that the preview never
            // goes through a link under its final name.
            const QString into = base::new_temp_file(png_path, QStringLiteral("-part.png"));
            try {
                const QString drawn = pre.preview.valid() && pre.of(shape)
                                          ? pre.preview.get()(into, heading, sub, lines)
                                          : r.render_png(shape, into, heading, sub, lines);
                if (drawn != into) QFile::remove(into);
                return drawn;
            } catch (...) {
                QFile::remove(into);
                throw;
            }
        };
        // Drawn beside the read-back when that still runs: the notes are
        // final here, and only a failure of a later check drops the drawing.
        struct Drawing {
            std::future<QString> done{};
            ~Drawing() {
                if (done.valid()) {
                    try {
                        QFile::remove(done.get());
                    } catch (...) {
                        // Nothing was drawn.
                    }
                }
            }
        } early;
        if (png && ahead && pre.reading.valid() && !pre.one_at_a_time) {
            try {
                early.done = std::async(std::launch::async, [&draw] { return draw(); });
            } catch (const std::system_error&) {
                // Drawn after the checks.
            }
        }

        // Every file is written under a temporary name and takes its own only
        // when the part has passed the read-back and every file is written:
        // a failed run replaces nothing.
        stage = QStringLiteral("STEP write and read-back");
        std::pair<double, int> back;
        if (ahead) {
            pre.read_done();
            if (pre.one_at_a_time) nc1::solid::release_free_memory();
            if (pre.read_failed) std::rethrow_exception(pre.read_failed);
            back = *pre.back;
        } else {
            if (!base::make_output_folder(outdir))
                throw base::IOError(QStringLiteral("cannot create the folder %1").arg(outdir));
            pre.part_file = write_step_part(shape, step_path, mark, part.header.grade);
            back = read_back(pre.part_file, face_count(shape), [v = res.volume_mm3] { return v; });
        }
        const auto [sv, ns] = back;
        res.step_volume_dev_pct = (sv - res.volume_mm3) / res.volume_mm3 * 100;
        if (const auto mismatch = _readback_mismatch(ns, *res.step_volume_dev_pct)) throw ConvRuntimeError(*mismatch);
        const QString iges_path = QDir(outdir).filePath(out_stem + QStringLiteral(".igs"));
        QString iges_part;
        if (iges) {
            stage = QStringLiteral("IGES write");
            iges_part = base::new_temp_file(iges_path, QStringLiteral(".igs.part"));
            written_whole(iges_part, iges_path, [&] { write_iges(shape, iges_part); });
        }
        stage = QStringLiteral("output files");
        const QString final_step = QDir(outdir).filePath(out_stem + QStringLiteral(".step"));
        if (!iges_part.isEmpty()) {
            try {
                commit_part(iges_part, iges_path);
            } catch (...) {
                pre.discard();
                throw;
            }
        }
        commit_part(pre.part_file, final_step);
        pre.part_file.clear();
        guard.keep = true;
        res.step = final_step;
        res.ok = true;
        res.complete = is_complete(res.warnings);
        if (!png) return;

        stage = QStringLiteral("preview");
        const auto preview_failed = guarded([&] {
            QString drawn;
            if (early.done.valid()) {
                std::future<QString> done = std::move(early.done);
                drawn = done.get();
            } else {
                drawn = draw();
            }
            if (drawn.isEmpty()) return;
            QFile::remove(png_path);
            if (!QFile::rename(drawn, png_path)) {
                QFile::remove(drawn);
                throw base::IOError(QStringLiteral("cannot rename the preview to %1").arg(png_path));
            }
            res.png = png_path;
        });
        if (preview_failed) res.warnings << QStringLiteral("WARN: preview failed: ") + preview_failed->message;
    });
    if (failure) {
        if (failure->unsupported) {
            res.error = QStringLiteral("UNSUPPORTED: ") + failure->message;
        } else {
            res.error = failure->message;
            res.warnings << QStringLiteral("TRACE: ") +
                                base::py::cp_slice(QStringLiteral("failed at: ") + stage, 0, 160);
        }
        res.ok = false;
        res.complete = false;
    }
    res.time_s = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return res;
}

void _quantify_tube_bevels(const QString& path, const CutModel* model, Result& res) {
    static const QString drop = QStringLiteral(" (the build with the bevel offsets failed)");
    const std::optional<int> found = dropped_tube_bevel_note(res.warnings);
    if (!found) return;
    const qsizetype at = *found;
    const TubeVolume& integrate = tube_expected_volume();
    if (!integrate) return;
    double pct = 0.0;
    bool have = false;
    (void)guarded([&] {
        nc1::Part part = nc1::interpreter::parse(path);
        nc1::builder::SpecOptions o;
        o.name = res.name;
        o.model = model ? model->cuts.get() : nullptr;
        const SolidSpec spec = nc1::builder::spec_from_part(part, o);
        if (spec.code != QLatin1String("RO") || !spec.tube || !spec.tube->ak || spec.tube->ak->empty()) return;
        const double exp = integrate(*spec.tube, spec.holes);
        if (!(exp > 1e-06) || res.volume_mm3 == 0.0) return;
        pct = (res.volume_mm3 - exp) / exp * 100;
        have = std::isfinite(pct);
    });
    if (!have) return;
    QString& note = res.warnings[at];
    if (std::abs(pct) <= TUBE_BEVEL_NOTE_PCT) {
        QString body = note.mid(8);
        body.replace(drop, QString());
        note = QStringLiteral("NOTE: ") + body +
               QStringLiteral(
                   "; the volume integration with the bevel offsets differs from the built tube by %1 % "
                   "(under %2 %)")
                   .arg(sgn(pct, 3), py::qfmt_g(TUBE_BEVEL_NOTE_PCT));
    } else {
        note += QStringLiteral("; the volume integration with the bevel offsets differs from the built tube by %1 %")
                    .arg(sgn(pct, 2));
    }
}

namespace {

Result attempts(const QString& path, const QString& outdir, bool iges, bool png, const std::optional<QString>& stem,
                const CutModel* model, bool openings) {
    Result res = _convert_file(path, outdir, iges, png, stem, model, false, true, openings);
    if (!res.ok && from_folded_plate(res)) {
        Result flat = _convert_file(path, outdir, iges, png, stem, model, false, false, openings);
        if (flat.ok) {
            flat.warnings.prepend(fold_failed_note(res.error));
            return flat;
        }
        if (is_bevel_build_failure(flat.error)) res = std::move(flat);
    }
    if (res.ok || !is_bevel_build_failure(res.error)) return res;
    bool bevels = false;
    const auto parse_failed = guarded([&] {
        const nc1::Part part = nc1::interpreter::parse(base::abspath(path));
        bevels = nc1::interpreter::has_bevels(part);
    });
    if (parse_failed || !bevels) return res;
    Result res2 = _convert_file(path, outdir, iges, png, stem, model, true, true, openings);
    if (!res2.ok && from_folded_plate(res2)) {
        Result res3 = _convert_file(path, outdir, iges, png, stem, model, true, false, openings);
        if (res3.ok) {
            res3.warnings.prepend(fold_failed_note(res2.error));
            return res3;
        }
    }
    if (res2.ok) {
        _quantify_tube_bevels(base::abspath(path), model, res2);
        res2.complete = is_complete(res2.warnings);
        return res2;
    }
    return res;
}

}  // namespace

void _place_outputs(Result& res, const QString& outdir, const QString& stem, bool iges) {
    if (!res.ok || res.step.isEmpty()) return;
    const QDir dir(outdir);
    const QString want = res.complete ? stem : incomplete_stem(stem);
    const QString step_want = dir.filePath(want + QStringLiteral(".step"));
    if (base::abspath(res.step) != base::abspath(step_want)) {
        // The verdict changed after the files were written (a retry's note
        // settled or added): they follow it.
        const QString was = QFileInfo(res.step).completeBaseName();
        commit_part(res.step, step_want);
        res.step = step_want;
        if (iges && QFileInfo(dir.filePath(was + QStringLiteral(".igs"))).isFile())
            commit_part(dir.filePath(was + QStringLiteral(".igs")), dir.filePath(want + QStringLiteral(".igs")));
        if (!res.png.isEmpty()) {
            const QString png_want = dir.filePath(QStringLiteral("png/") + want + QStringLiteral(".png"));
            commit_part(res.png, png_want);
            res.png = png_want;
        }
    }
    const QString incomplete = incomplete_stem(stem);
    if (res.complete) {
        // What an earlier run left of this part as not complete goes.
        QFile::remove(dir.filePath(incomplete + QStringLiteral(".step")));
        QFile::remove(dir.filePath(incomplete + QStringLiteral(".igs")));
        QFile::remove(dir.filePath(QStringLiteral("png/") + incomplete + QStringLiteral(".png")));
        return;
    }
    if (incomplete != stem + QStringLiteral(".incomplete"))
        res.warnings << QStringLiteral(
                            "NOTE: not complete, and %1.incomplete.step would be a name of %2 bytes, more than "
                            "the %3 a file name holds: written as %4.step")
                            .arg(stem)
                            .arg((stem + QStringLiteral(".incomplete.step")).toUtf8().size())
                            .arg(base::NAME_MAX_BYTES)
                            .arg(incomplete);
    if (QFileInfo(dir.filePath(stem + QStringLiteral(".step"))).isFile())
        res.warnings << QStringLiteral(
                            "NOTE: not complete, so written as %1.step beside the complete %2.step of an "
                            "earlier run, which stays as it was")
                            .arg(incomplete, stem);
}

Result convert_file(const QString& path, const QString& outdir, bool iges, bool png, const std::optional<QString>& stem,
                    const CutModel* model, bool openings) {
    // One conversion at a time per process: the kernel's STEP settings and
    // its document application are shared.
    std::lock_guard lock(conversion_mutex());
    Result res;
    const auto failed = guarded([&] {
        res = attempts(path, outdir, iges, png, stem, model, openings);
        _place_outputs(res, outdir, stem && !stem->isEmpty() ? *stem : safe_name(base_stem(path)), iges);
    });
    if (failed) {
        res = Result{};
        res.file = base::abspath(path);
        res.name = stem && !stem->isEmpty() ? *stem : safe_name(base_stem(path));
        res.error = failed->message;
        res.warnings << QStringLiteral("TRACE: failed at: placing the outputs");
    }
    return res;
}

}  // namespace nc1::step
