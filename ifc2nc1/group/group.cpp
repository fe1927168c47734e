// One mark of an IFC model to one NC1 file and one report row.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc2nc1/group/group.hpp"
#include "ifc2nc1/group/group_detail.hpp"
#include "ifc2nc1/header_detail.hpp"
#include "ifc2nc1/group/util.hpp"
#include "step2nc1/geom.hpp"

namespace ifc2nc1::group {

using namespace ifc2nc1::header;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::lib;

namespace py = base::py;
namespace fs = std::filesystem;

namespace {

// PartError naming the first fastener that could not be read and that
// passes through an instance (the representative's solid at each
// instance's placement), or that cannot be placed at all.
void unread_fasteners_at(const Ctx& ctx, const std::vector<IfcPart>& insts, const TopoDS_Shape& solid) {
    for (const Bolt& b : *ctx.unread_bolts)
        if (b.shanks.empty())
            throw PartError(QStringLiteral("%1: a fastener that cannot be read nor placed; the holes it cuts "
                                           "are not known, so no part is written")
                                .arg(b.unread));
    for (const Bolt& b : *ctx.unread_bolts) {
        const BoltList one = std::make_shared<const std::vector<Bolt>>(1, b);
        for (const IfcPart& p : insts) {
            const BoltHits h = bolt_hits(solid, p.world, one, 0.5);
            if (!h.hits.empty() || h.untested > 0)
                throw PartError(QStringLiteral("%1: a fastener that cannot be read passes through the part "
                                               "(instance %2), whose hole it makes is not cut")
                                    .arg(b.unread, p.guid));
        }
    }
}

// The fasteners the other instances of the mark were held against, for the
// account of the run: the hits the instance check measured on each, else
// the shanks that reach its box.
void held_fasteners(const Ctx& ctx, const std::vector<IfcPart>& insts, const TopoDS_Shape& rep_solid,
                    std::vector<int>& into) {
    std::optional<Box> box;
    for (size_t k = 1; k < insts.size(); ++k) {
        const auto measured = ctx.holes.find(insts[k].guid);
        if (measured != ctx.holes.end() && measured->second.bolts) {
            for (const BoltHit& h : measured->second.bolts->hits) into.push_back(h.fastener);
            continue;
        }
        if (!box) box = step2nc1::tight_bbox(rep_solid);
        for (const Candidate& c : bolt_tools(insts[k].world, ctx.bolt_list, *box, 1.0, ctx.shanks.get()))
            into.push_back(c.bolt->id);
    }
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

}  // namespace

QString bent_reason(const IfcPart& rep, const TopoDS_Shape& sol) {
    if (!rep.length_q || !(*rep.length_q > 0)) return {};
    const double L = *rep.length_q;
    const double E = principal_extent(sol);
    if (!(E < 0.93 * L)) return {};
    return QStringLiteral(
               "bent / curved member: developed length %1 mm but the largest extent is %2 mm (%3 %); a straight "
               "DSTV profile cannot describe it (exact STEP is written)")
        .arg(py::qfmt_g(L), py::qfmt_f(E, 0), py::qfmt_f(100.0 * E / L, 0));
}

void _move_suspect(const Ctx& ctx, Row& row, bool back) {
    const QString folder = QDir(ctx.outdir).filePath(back ? QStringLiteral("nc1") : QStringLiteral("suspect"));
    if (!base::make_output_folder(folder))
        throw base::IOError(QStringLiteral("cannot create the folder %1").arg(folder));
    const QString target = QDir(folder).filePath(QFileInfo(row.nc1).fileName());
    if (base::abspath(row.nc1) == base::abspath(target)) return;
    std::error_code ec;
    fs::rename(fs::path(row.nc1.toStdString()), fs::path(target.toStdString()), ec);
    if (ec) {
        row.warnings << QStringLiteral("WARN: could not move %1 to %2: %3")
                            .arg(row.nc1, folder, QString::fromStdString(ec.message()));
        return;
    }
    // The folder the file left (the STEP pipeline's nc1/suspect, or
    // suspect/ on the way back) goes when nothing else is in it.
    const QDir from = QFileInfo(row.nc1).absoluteDir();
    if (from.dirName() == QLatin1String("suspect")) QDir().rmdir(from.absolutePath());
    row.nc1 = target;
}

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The notes that say the part lost something the model cuts from it (an
// opening, bolt holes): every WARN note of the solid and of the holes.
QStringList losses(const QStringList& notes) {
    QStringList out;
    for (const QString& n : notes)
        if (n.startsWith(QLatin1String("WARN: "))) out << n;
    return out;
}

// The diameters of the hits, each once in %g form, sorted as text.
QString diameters(const std::vector<BoltHit>& hits) {
    std::set<QString> ds;
    for (const BoltHit& h : hits) ds.insert(py::qfmt_g(h.d));
    QStringList out(ds.begin(), ds.end());
    return out.join(QStringLiteral(", "));
}

// Where the holes' diameters come from, each diameter once: the model's
// "Bolt hole diameter", the bolt's size + 2 mm (the model states none), or
// the clearance table of the hole settings.
QString hole_sources(const std::vector<BoltHit>& hits) {
    std::map<QString, std::set<double>> by_source;
    for (const BoltHit& h : hits)
        if (!h.hole_src.isEmpty()) by_source[h.hole_src].insert(h.d);
    if (by_source.empty()) return {};
    QStringList parts;
    for (const auto& [src, ds] : by_source) {
        QStringList d;
        for (const double v : ds) d << py::qfmt_g(v);
        const QString from = src == QLatin1String("pset") ? QStringLiteral("the model's \"Bolt hole diameter\"")
                             : src == QLatin1String("size+2")
                                 ? QStringLiteral("the bolt's size + 2 mm (the model states no hole)")
                             : src == QLatin1String("tab")
                                 ? QStringLiteral("the bolt's size and the clearance table of the hole settings")
                                 : QStringLiteral("no rule named");
        parts << QStringLiteral("d %1 from %2").arg(d.join(QStringLiteral(", ")), from);
    }
    return QStringLiteral("NOTE: the bolt holes' diameters: ") + parts.join(QStringLiteral("; "));
}

QString same_path(const QString& p) { return p.isEmpty() ? p : base::abspath(p); }

// The folder in which the STEP pipeline writes the mark's NC1 file while it
// is checked: a file in nc1/ is there only once the part is accepted.
QString work_folder(const Ctx& ctx, const QString& name) {
    return QDir(ctx.outdir).filePath(QStringLiteral("nc1/.") + name + QStringLiteral(".work"));
}

// The row's file where its verdict puts it, beside what an earlier run left.
// An accepted part's file goes from the work folder to nc1/ (replacing an
// earlier run's) and an earlier run's suspect file of the same name goes;
// any other file still in the work folder goes to suspect/. A part that is
// not accepted never replaces or removes an accepted file of the same name
// in nc1/: it stays, and the row's note names both.
void settle_files(const Ctx& ctx, Row& row) {
    if (row.name.isEmpty() || ctx.outdir.isEmpty()) return;
    const QString work = same_path(work_folder(ctx, row.name));
    bool in_work = !row.nc1.isEmpty() && same_path(row.nc1).startsWith(work + u'/');
    if (in_work) {
        const bool accepted = row.status == QLatin1String("OK") || row.status == QLatin1String("WARN");
        const QString folder = QDir(ctx.outdir).filePath(accepted ? QStringLiteral("nc1") : QStringLiteral("suspect"));
        const QString target = QDir(folder).filePath(QFileInfo(row.nc1).fileName());
        std::error_code ec;
        // A link inside the output folder is never written through.
        QString link;
        try {
            if (!base::make_output_folder(folder)) ec = std::make_error_code(std::errc::permission_denied);
        } catch (const base::OutputLink& e) {
            link = e.reason();
            ec = std::make_error_code(std::errc::not_a_directory);
        }
        // A folder under the file's name would take the file in (or refuse it).
        const bool blocked = ec ? false : QFileInfo(target).isDir();
        if (!ec && !blocked) fs::rename(fs::path(row.nc1.toStdString()), fs::path(target.toStdString()), ec);
        if (blocked || ec) {
            const QString why = blocked           ? QStringLiteral("a folder of that name is in the way")
                                : !link.isEmpty() ? link
                                                  : QString::fromStdString(ec.message());
            if (accepted) {
                // An accepted part whose file cannot take its place is no
                // part written: the run fails with the reason.
                row.status = QStringLiteral("ERROR");
                row.error = QStringLiteral("the NC1 file cannot be written as %1: %2").arg(target, why);
                QDir(work).removeRecursively();
                row.nc1.clear();
                return;
            }
            row.warnings << QStringLiteral("WARN: could not move %1 to %2: %3").arg(row.nc1, folder, why);
        } else {
            row.nc1 = target;
            in_work = false;
        }
    }
    // The work folder goes unless the row's file could not leave it.
    if (!in_work) QDir(work).removeRecursively();
    const QString file = row.name + QStringLiteral(".nc1");
    const QString in_nc1 = same_path(QDir(ctx.outdir).filePath(QStringLiteral("nc1/") + file));
    const QString in_suspect = same_path(QDir(ctx.outdir).filePath(QStringLiteral("suspect/") + file));
    const QString now = same_path(row.nc1);
    if (now == in_nc1) {
        if (QFileInfo::exists(in_suspect)) QFile::remove(in_suspect);
        return;
    }
    if (!QFileInfo(in_nc1).isFile()) return;
    row.warnings << (now.isEmpty()
                         ? QStringLiteral("NOTE: not accepted and no NC1 written; the accepted nc1/%1 of an earlier "
                                          "run stays as it was")
                               .arg(file)
                         : QStringLiteral("NOTE: not accepted, so written as suspect/%1; the accepted nc1/%1 of an "
                                          "earlier run stays as it was")
                               .arg(file));
}

}  // namespace

Row convert_group(Ctx& ctx, const QString& mark, const std::vector<IfcPart>& insts, const QString& name) {
    return convert_group(ctx, mark, insts, name, GroupSeams{});
}

Row convert_group(Ctx& ctx, const QString& mark, const std::vector<IfcPart>& insts, const QString& name,
                  const GroupSeams& seams) {
    const auto t0 = std::chrono::steady_clock::now();
    if (insts.empty()) throw base::ValueError(QStringLiteral("a mark without instances: %1").arg(mark));
    const IfcPart& rep = insts.front();
    const int qty = static_cast<int>(insts.size());
    Row row;
    row.file = ctx.path;
    row.mark = mark;
    row.name = name;
    row.qty = qty;
    row.cls = rep.cls.mid(3);
    row.ifc_profile = rep.profile;
    row.material = rep.material;

    QString stage = QStringLiteral("part_solid");
    auto fail = [&](const QString& cause) {
        row.status = QStringLiteral("ERROR");
        row.error = py::cp_slice(cause, 0, 160);
        row.warnings << py::cp_slice(QStringLiteral("TRACE: convert_group, at: ") + stage, 0, 160);
    };
    try {
        try {
            // A part placed or shaped by an instance the model lacks would be
            // converted somewhere else, or with less, without a word.
            for (const IfcPart& p : insts)
                if (!p.damaged.isEmpty()) throw PartError(p.damaged);
            // The exact solid of the representative.
            if (!seams.part_solid && !rep.el)
                throw GeomError(QStringLiteral("the instance %1 has no IFC element").arg(rep.guid));
            PartSolid ps = seams.part_solid ? seams.part_solid(rep) : part_solid(*rep.el);
            row.warnings += ps.notes;
            QStringList lost = losses(ps.notes);
            const TopoDS_Shape rep_raw = ps.solid;
            TopoDS_Shape sol = ps.solid;
            row.v_ifc = step2nc1::vol(sol);

            // A fastener that could not be read cuts no hole: a part it
            // passes through (any part, when it cannot be placed) would be
            // written short of that hole.
            if (ctx.bolts && ctx.unread_bolts && !ctx.unread_bolts->empty()) {
                stage = QStringLiteral("unread_fasteners");
                unread_fasteners_at(ctx, insts, rep_raw);
            }

            // Bolt holes from the fastener axes.
            if (ctx.bolts && ctx.bolt_list && !ctx.bolt_list->empty()) {
                stage = QStringLiteral("collect_bolt_hits");
                const CollectedHits ch = collect_bolt_hits(ctx, rep, insts, sol, rep_raw, seams);
                row.fasteners = ch.fasteners;
                held_fasteners(ctx, insts, rep_raw, row.fasteners);
                if (!ch.hits.empty()) {
                    stage = QStringLiteral("cut_hits");
                    CutResult cut = cut_hits(sol, ch.hits);
                    row.warnings += cut.notes;
                    lost += losses(cut.notes);
                    sol = cut.solid;
                    row.warnings << QStringLiteral(
                                        "NOTE: %1 bolt hole(s) cut from the fastener axes (d %2); bolts of %3 "
                                        "instance(s) of the mark were merged")
                                        .arg(ch.hits.size())
                                        .arg(diameters(ch.hits))
                                        .arg(ch.used);
                    if (const QString src = hole_sources(ch.hits); !src.isEmpty()) row.warnings << src;
                    row.n_bolt_holes = static_cast<int>(ch.hits.size());
                    row.v_ifc = step2nc1::vol(sol);
                }
                if (ch.untested > 0) {
                    row.warnings << QStringLiteral(
                                        "WARN: %1 bolt shank(s) could not be tested against the part (boolean "
                                        "failed); their holes may be missing")
                                        .arg(ch.untested);
                    lost << row.warnings.back();
                }
            }
            const TopoDS_Shape exact_solid = sol;
            TopoDS_Shape ifc_solid = sol;
            std::optional<TopoDS_Shape> ref_solid;

            // Blind pockets of plates.
            stage = QStringLiteral("fill_plate_pockets");
            PocketFill pf;
            try {
                pf = fill_plate_pockets(sol);
            } catch (const std::exception&) {
                pf = PocketFill{sol, {}};
            } catch (const Standard_Failure&) {
                pf = PocketFill{sol, {}};
            }
            if (!pf.fills.empty()) {
                ifc_solid = pf.solid;
                ref_solid = pf.solid;
                double area = 0.0, depth = 0.0;
                for (const auto& [a, d] : pf.fills) {
                    area += a;
                    depth = std::max(depth, d);
                }
                const double v0 = step2nc1::vol(sol);
                const double v1 = step2nc1::vol(pf.solid);
                row.warnings << QStringLiteral(
                                    "LIMIT: %1 blind pocket(s) in the plate (floor area %2 mm2, depth %3 mm) filled "
                                    "for the NC1: DSTV NC1 holds through cut-outs only (volume %4 %)")
                                    .arg(pf.fills.size())
                                    .arg(fixed(area, 0), fixed(depth, 2), signed2(100.0 * (v1 - v0) / v0));
                sol = pf.solid;
                row.v_ifc = v1;
            }

            // Bent or curved members.
            stage = QStringLiteral("bent_reason");
            if (const QString why = bent_reason(rep, sol); !why.isEmpty()) {
                row.status = QStringLiteral("REJECT");
                row.error = why;
                row.limit = QStringLiteral("BENT");
                row.frame = QStringLiteral("ifc-local");
                stage = QStringLiteral("_keep_shape");
                _keep_shape(ctx, row, exact_solid, Mat4::Identity(), insts, std::nullopt, std::nullopt, rep_raw,
                            ref_solid, seams);
                row.time_s = seconds_since(t0);
                settle_files(ctx, row);
                return row;
            }

            // Recognition and the NC1 file.
            stage = QStringLiteral("convert_record");
            step2nc1::read::PartRec rec;
            rec.shape = sol;
            rec.name = mark;
            rec.count = 1;
            rec.index = 0;
            // Written into a work folder: an earlier run's accepted file in
            // nc1/ is replaced only by a part that is accepted.
            const QString nc1_dir = work_folder(ctx, name);
            QDir(nc1_dir).removeRecursively();
            step2nc1::driver::Result res =
                seams.convert_record ? seams.convert_record(rec, name, qty, ctx.path, nc1_dir, ctx.check)
                                     : step2nc1::driver::convert_record(rec, name, qty, ctx.path, nc1_dir, ctx.check);
            row.type = res.type;
            row.profile = res.profile;
            row.length = res.length;
            row.h = res.h;
            row.b = res.b;
            row.tw = res.tw;
            row.tf = res.tf;
            row.n_ak = res.n_ak;
            row.n_ik = res.n_ik;
            row.n_bo = res.n_holes;
            row.warnings += res.warnings;
            row.status = res.status;
            row.error = res.error;
            row.nc1 = res.nc1;
            // A part whose own geometry lost holes or openings is not plainly OK.
            if (row.status == QLatin1String("OK") && !lost.isEmpty()) row.status = QStringLiteral("WARN");

            stage = QStringLiteral("_move_suspect");
            if (res.status == QLatin1String("SUSPECT") && !res.nc1.isEmpty()) {
                _move_suspect(ctx, row);
                res.nc1 = row.nc1;
            }

            // Folded plates.
            if (PLATE_NAME.match(rep.profile).hasMatch() &&
                (res.status == QLatin1String("REJECT") || res.status == QLatin1String("ERROR") ||
                 (!res.type.isEmpty() && res.type != QLatin1String("B")))) {
                row.limit = QStringLiteral("FOLDED");
                row.warnings << QStringLiteral(
                                    "LIMIT: the model profile %1 is a flat plate / bar but the solid is not (folded "
                                    "or rolled plate): the DSTV B plate is flat, unfolding is not implemented")
                                    .arg(rep.profile);
            }

            if (res.status == QLatin1String("REJECT") || res.status == QLatin1String("ERROR") || res.nc1.isEmpty()) {
                row.frame = QStringLiteral("ifc-local");
                stage = QStringLiteral("_keep_shape");
                _keep_shape(ctx, row, exact_solid, Mat4::Identity(), insts, std::nullopt, std::nullopt, rep_raw,
                            ref_solid, seams);
                row.time_s = seconds_since(t0);
                settle_files(ctx, row);
                return row;
            }

            // The model's data in the NC1 header.
            stage = QStringLiteral("patch_header");
            QFile in(res.nc1);
            if (!in.open(QIODevice::ReadOnly))
                throw base::IOError(QStringLiteral("cannot read %1: %2").arg(res.nc1, in.errorString()));
            const QString text = QString::fromLatin1(in.readAll());
            in.close();
            QStringList hn;
            const QString grade = header::grade_of_material(rep.material);
            const QString drawing = QFileInfo(ctx.path).fileName();
            // The model may name its section elsewhere than where the
            // profile was found (the element's Name, a "Profiel" property).
            const QString section = _catalog_section(rep.section_names, rep.profile, res);
            const QString fitted = res.profile;
            const QString patched =
                seams.patch_header ? seams.patch_header(text, mark, qty, grade, ctx.stem, drawing, section, res, hn)
                                   : patch_header(text, mark, qty, grade, ctx.stem, drawing, section, res, hn);
            row.profile = res.profile;
            // A name the model gives and the tables hold took the place of
            // the figures fitted to the solid.
            if (res.profile != fitted)
                row.warnings.removeIf([&fitted](const QString& w) {
                    return w ==
                           QStringLiteral("NOTE: profile not in the catalog; dimensions fitted to the section (%1)")
                               .arg(fitted);
                });
            row.warnings += hn;
            // A section the model names otherwise than its figures (a row
            // they are not, a series whose flanges slope) needs a look.
            if (row.status == QLatin1String("OK") && std::any_of(hn.begin(), hn.end(), [](const QString& n) {
                    return n.startsWith(QLatin1String("WARN: "));
                }))
                row.status = QStringLiteral("WARN");
            base::atomic_write(res.nc1, patched.toLatin1());

            // What the model states of the part, then the self-check against
            // the IFC solid with its verdict, then the kept shape.
            stage = QStringLiteral("witness");
            const QStringList witness = _witness(ctx, insts, rep_raw, lost, seams);
            stage = QStringLiteral("self-check");
            self_check(ctx, row, res, insts, ifc_solid, exact_solid, rep_raw, ref_solid, seams, witness);
        } catch (const Standard_Failure& f) {
            throw kernel_error(f);
        }
    } catch (const PartError& e) {
        // A part the converter could not take on at all: an error of the
        // run, said in a sentence of its own.
        row.status = QStringLiteral("ERROR");
        row.error = e.reason();
    } catch (const GeomError& e) {
        row.status = QStringLiteral("REJECT");
        row.error = e.reason();
    } catch (const std::exception& e) {
        fail(cause_of(e));
    } catch (...) {
        fail(QStringLiteral("an unexpected failure"));
    }
    row.time_s = seconds_since(t0);
    settle_files(ctx, row);
    return row;
}

}  // namespace ifc2nc1::group
