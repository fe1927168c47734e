// Options and context, the mark plan with its automatic marks, the split of
// a mark by instance volume, and the shard run.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include <QHash>
#include <QSet>
#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/header.hpp"
#include "step2nc1/geom.hpp"

namespace ifc2nc1::driver {

using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;

namespace py = base::py;

// --- options and context ---------------------------------------------------------

base::Json opts_to_json(const Opts& o) {
    // An unset only or vola is written as null and not left out, and opts_from_json takes null as
    // unset again. An empty only list stays an empty array, so the two states survive the round
    // trip.
    base::Json j = base::Json::object();
    j["check"] = o.check;
    j["bolts"] = o.bolts;
    if (o.only) {
        base::Json a = base::Json::array();
        for (const QString& s : *o.only) a.push_back(s.toStdString());
        j["only"] = a;
    } else {
        j["only"] = nullptr;
    }
    j["instance_check"] = o.instance_check;
    j["keep_shapes"] = o.keep_shapes;
    // The table comes as JSON text and is parsed here so that it nests as a value and not as a
    // quoted string; the reader dumps that value back to text before it hands it on.
    if (o.vola)
        j["vola"] = base::Json::parse(profiles::hole_table::vola_do_json(*o.vola));
    else
        j["vola"] = nullptr;
    return j;
}

// A missing or null key falls back to its default: check, bolts and instance_check on, keep_shapes
// off. A flag of another JSON type is an error, since get<bool> throws on it.
Opts opts_from_json(const base::Json& j) {
    Opts o;
    auto flag = [&](const char* k, bool dflt) {
        const auto it = j.find(k);
        return it == j.end() || it->is_null() ? dflt : it->get<bool>();
    };
    o.check = flag("check", true);
    o.bolts = flag("bolts", true);
    o.instance_check = flag("instance_check", true);
    o.keep_shapes = flag("keep_shapes", false);
    // Anything but an array, null included, leaves the selection unset, which plan_groups takes as
    // every mark.
    if (const auto it = j.find("only"); it != j.end() && it->is_array()) {
        QStringList l;
        for (const auto& s : *it) l << QString::fromStdString(s.get<std::string>());
        o.only = l;
    }
    if (const auto it = j.find("vola"); it != j.end() && !it->is_null())
        o.vola = profiles::hole_table::vola_z_json(QString::fromStdString(it->dump()));
    return o;
}

// The path is cut as plain text at the last slash of either kind, so a path written on Windows
// gives the same stem on other platforms. "jobs/hall.v2.ifc" gives "hall.v2": only the last
// extension goes.
QString path_stem(const QString& path) {
    QString name = path;
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0) name = name.mid(cut + 1);
    // A drive letter can remain when no separator follows it: "C:hall.ifc" becomes "hall.ifc"
    // here.
    if (name.size() >= 2 && name[1] == u':' && name[0].unicode() < 128 && name[0].isLetter()) name = name.mid(2);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name;
    // A name with nothing but dots before its last dot has no extension to remove. For ".ifc" the
    // dot is at 0, the loop does not run and the whole name is returned, so the stem does not come
    // out empty.
    bool only_dots = true;
    for (qsizetype i = 0; i < dot; ++i)
        if (name[i] != u'.') {
            only_dots = false;
            break;
        }
    return only_dots ? name : name.left(dot);
}

// A null bolt list leaves the context's own default in place. The units and the unread bolts are
// not set here; iter_shard fills them in after it has planned the marks.
Ctx make_ctx(const QString& path, const QString& outdir, const Opts& opts, BoltList bolts) {
    Ctx c;
    c.path = path;
    c.outdir = outdir;
    c.stem = path_stem(path);
    c.check = opts.check;
    c.bolts = opts.bolts;
    if (bolts) c.bolt_list = std::move(bolts);
    c.keep_shapes = opts.keep_shapes;
    c.instance_check = opts.instance_check;
    // Only the exact value "1" switches this on; "true" or an empty value leaves it off.
    c.union_instances = qEnvironmentVariableIsSet("IFC2NC1_UNION") && qgetenv("IFC2NC1_UNION") == "1";
    return c;
}

// --- plan ------------------------------------------------------------------------------

namespace {

// The readable front of an automatic mark: the profile reduced to ASCII letters, digits and . * +
// -, at most 24 characters, so "IPE 200" gives "IPE200". Without a profile, or when no character
// of it passes, the class name less its first three characters serves: "IfcBeam" gives "Beam".
QString auto_base(const IfcPart& p) {
    const QString src = !p.profile.isEmpty() ? p.profile : p.cls.mid(3);
    QString b;
    for (const QChar ch : src) {
        const char16_t u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '*' ||
            u == '+' || u == '-')
            b += ch;
    }
    b.truncate(24);
    return b.isEmpty() ? p.cls.mid(3) : b;
}

// The result is a piece of a grouping key, so a missing value needs a fixed text of its own: two
// parts that both lack a weight agree on it, and neither agrees with a part that has one.
QString rounded(const std::optional<double>& v, int nd) {
    return v ? QString::fromStdString(py::repr(py::round(*v, nd))) : QStringLiteral("None");
}

}  // namespace

// Works in three passes: parts with the nomark flag go into buckets by exact key, buckets of one
// coarse key are merged where same says so, and the remaining roots are numbered. Numbers follow
// the order of the parts, so the same list must come in the same order to get the same marks.
// Parts that have a mark are left untouched.
void assign_auto_marks(std::vector<IfcPart>& parts, const SamePartFn& same) {
    // The buckets in the order their first parts come: each of one full key,
    // the key of class, base, material, length and weight, and the bucket
    // it shares its mark with (itself, or an earlier one of its key).
    struct Bucket {
        QString base, coarse;
        size_t first = 0;
        int root = -1;
        QString mark;
    };
    std::vector<Bucket> buckets;
    QHash<QString, int> by_key;
    std::vector<int> bucket_of(parts.size(), -1);
    for (size_t i = 0; i < parts.size(); ++i) {
        const IfcPart& p = parts[i];
        if (!p.nomark) continue;
        const QString base = auto_base(p);
        // A part without an element has no representation to fingerprint; its guid stands in, so
        // it does not fall into one bucket with parts of another guid.
        const QString fp = p.el ? rep_fingerprint(*p.el) : p.guid;
        // A control character keeps the fields apart, so that "AB" with "C" and "A" with "BC" do
        // not run together into one key.
        const QChar sep(0x1f);
        // Length counts to one decimal and weight to two: 1999.96 and 2000.04 both give 2000.0 and
        // can share a mark, while 2000.04 and 2000.06 give 2000.0 and 2000.1 and are never
        // compared, however alike their shapes.
        const QString coarse =
            p.cls + sep + base + sep + p.material + sep + rounded(p.length_q, 1) + sep + rounded(p.weight, 2);
        const QString key = coarse + sep + fp;
        auto it = by_key.find(key);
        if (it == by_key.end()) {
            it = by_key.insert(key, static_cast<int>(buckets.size()));
            // The bucket starts as its own root. Its index is the size before the push, the same
            // number that was just stored in by_key.
            buckets.push_back({base, coarse, i, static_cast<int>(buckets.size()), {}});
        }
        bucket_of[i] = *it;
    }
    // Each later bucket is tried against earlier roots only, and the first match wins. With
    // buckets 0, 1 and 2 of one coarse key, if 1 joins 0, then 2 is compared with 0 and not with
    // 1. Roots therefore never point to another bucket that has been merged away, and one step
    // from bucket to root is enough.
    if (same)
        for (size_t b = 1; b < buckets.size(); ++b)
            for (size_t a = 0; a < b; ++a) {
                if (buckets[a].root != static_cast<int>(a) || buckets[a].coarse != buckets[b].coarse) continue;
                // One part speaks for its whole bucket, since the others share its fingerprint;
                // this keeps the number of costly shape comparisons to pairs of buckets and not
                // pairs of parts.
                if (!same(parts[buckets[a].first], parts[buckets[b].first])) continue;
                buckets[b].root = static_cast<int>(a);
                break;
            }
    QHash<QString, int> n_by_base;
    // Only roots take a number, so merged buckets leave no gap. The count runs per base and not
    // per coarse key: IPE200 in two lengths gives IPE200-001 and IPE200-002.
    for (Bucket& k : buckets)
        if (k.root == static_cast<int>(&k - buckets.data()))
            k.mark = k.base + "-" + QString::number(++n_by_base[k.base]).rightJustified(3, u'0');
    for (size_t i = 0; i < parts.size(); ++i) {
        if (bucket_of[i] < 0) continue;
        // The mark is read through the root, because a merged bucket's own mark stays empty. The
        // source text set next is what iter_shard looks for when it words its split warning.
        parts[i].mark = buckets[static_cast<size_t>(buckets[static_cast<size_t>(bucket_of[i])].root)].mark;
        parts[i].mark_src = QStringLiteral("auto-group");
    }
}

// The returned function holds ctx by reference, so the context must outlive it and must already
// carry its bolt list. The measures are cached by guid behind a shared pointer, so copies of the
// function use one cache and a part compared several times is built once.
SamePartFn same_part_by_shape(Ctx& ctx) {
    auto measured = std::make_shared<std::map<QString, std::shared_ptr<step2nc1::same::Measured>>>();
    return [&ctx, measured](const IfcPart& a, const IfcPart& b) {
        try {
            const auto of = [&](const IfcPart& p) {
                auto it = measured->find(p.guid);
                if (it != measured->end()) return it->second;
                // The throw ends in the outer handler and makes the answer "not the same". A
                // failed part is not entered in the cache, so its next comparison tries it again.
                if (!p.el) throw GeomError(QStringLiteral("the instance has no IFC element"));
                TopoDS_Shape solid;
                try {
                    solid = part_solid(*p.el).solid;
                } catch (const Standard_Failure& f) {
                    throw kernel_error(f);
                }
                // The bolt holes go into the measures along with the solid, so the comparison has
                // both to judge by.
                std::shared_ptr<step2nc1::same::Measured> m = measured_instance(solid, instance_holes(ctx, p, solid));
                return measured->emplace(p.guid, std::move(m)).first->second;
            };
            const std::shared_ptr<step2nc1::same::Measured> ma = of(a), mb = of(b);
            try {
                return instance_same(*ma, *mb).same;
            } catch (const Standard_Failure& f) {
                throw kernel_error(f);
            }
        } catch (const std::exception&) {
            // A comparison that fails keeps the two buckets apart: at worst one part gets two
            // marks, and different parts are not put under one.
            return false;
        }
    };
}

// Accessories are left out before the numbering, so they use up no automatic mark. The selection
// is applied last, after every mark is assigned, so a part's automatic mark does not change with
// what was selected.
std::vector<MarkGroup> plan_groups(std::vector<IfcPart>& parts, const std::optional<QStringList>& only,
                                   const SamePartFn& same) {
    std::vector<IfcPart> kept;
    std::vector<size_t> where;
    kept.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].accessory) {
            // The marks are assigned on copies, and where maps each copy back to its original: of
            // three parts with the middle one an accessory, where is {0, 2}.
            kept.push_back(parts[i]);
            where.push_back(i);
        }
    assign_auto_marks(kept, same);
    for (size_t k = 0; k < kept.size(); ++k)
        if (kept[k].nomark) {
            // The caller's list gets the new marks too, so that it agrees with the groups
            // returned.
            parts[where[k]].mark = kept[k].mark;
            parts[where[k]].mark_src = kept[k].mark_src;
        }
    // Must come after the marks are assigned, since grouping goes by mark.
    std::vector<MarkGroup> groups = group_by_mark(kept);
    // An empty selection means no restriction, not an empty plan.
    if (!only || only->isEmpty()) return groups;
    std::vector<MarkGroup> out;
    for (MarkGroup& g : groups)
        if (only_selects(*only, g.mark)) out.push_back(std::move(g));
    return out;
}

// Compares without regard to case, and both as written and as cleaned for a file name, so a
// selection may give the mark or the name its file gets.
bool only_selects(const QStringList& only, const QString& mark) {
    auto clean_lower = [](const QString& s) {
        // A fresh set for each call means that no name counts as taken, so the cleaned text
        // carries no collision suffix.
        QSet<QString> fresh;
        return py::lower(safe_name(s, fresh));
    };
    const QString m = py::lower(mark), mc = clean_lower(mark);
    for (const QString& s : only) {
        const QString a = py::lower(s), b = clean_lower(s);
        if (a == m || a == mc || b == m || b == mc) return true;
    }
    return false;
}

// --- instance split ---------------------------------------------------------------------

std::vector<std::vector<int>> group_by_volume(const std::vector<std::optional<double>>& vols, double tol) {
    // First fit against the volume that opened the group, which does not move as members join.
    // With a tolerance of 0.01 the volumes 1000, 1009 and 1018 give {0, 1} and {2}: 1018 is 18
    // away from 1000, though only 9 from 1009.
    std::vector<std::optional<double>> refs;
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(vols.size()); ++i) {
        const auto& v = vols[static_cast<size_t>(i)];
        bool placed = false;
        for (size_t g = 0; g < groups.size() && !placed; ++g) {
            const auto& V = refs[g];
            // A missing volume proves no difference, so it fits the first group, and a group
            // opened by a missing volume takes everything after it. The floor of 1e-9 keeps the
            // tolerance above zero when the reference volume is zero.
            if (!v || !V || std::abs(*v - *V) <= tol * std::max(std::abs(*V), 1e-9)) {
                groups[g].push_back(i);
                placed = true;
            }
        }
        if (!placed) {
            refs.push_back(v);
            groups.push_back({i});
        }
    }
    return groups;
}

bool same_box(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    // The tolerance is a fixed part plus a share of the longest side of either box, so the result
    // does not depend on the order of the two arguments. Sides are compared place by place, so
    // both boxes must list them in the same order.
    const double widest = std::max({a[0], a[1], a[2], b[0], b[1], b[2]});
    const double tol = INSTANCE_BOX_MM + INSTANCE_BOX_REL * widest;
    for (size_t k = 0; k < 3; ++k)
        if (!(std::abs(a[k] - b[k]) <= tol)) return false;  // NaN fails too
    return true;
}

QString box_text(const std::array<double, 3>& box) {
    return QStringLiteral("%1 x %2 x %3")
        .arg(py::qfmt_g(py::round(box[0], 1)), py::qfmt_g(py::round(box[1], 1)), py::qfmt_g(py::round(box[2], 1)));
}

// The bolts field stays unset when bolts are switched off or the list is null or empty. Callers
// test for that before they read the hits.
InstanceHoles instance_holes(const Ctx& ctx, const IfcPart& p, const TopoDS_Shape& solid, const KnownOverlap& known) {
    InstanceHoles h;
    if (ctx.bolts && ctx.bolt_list && !ctx.bolt_list->empty())
        h.bolts = bolt_hits(solid, p.world, ctx.bolt_list, 0.5, ctx.shanks.get(), known);
    return h;
}

// Unset bolts count as no holes, so an instance can be measured on its solid alone.
std::unique_ptr<step2nc1::same::Measured> measured_instance(const TopoDS_Shape& solid, const InstanceHoles& holes) {
    return std::make_unique<step2nc1::same::Measured>(
        solid, holes.bolts ? drilled_holes(solid, holes.bolts->hits) : std::vector<step2nc1::same::Hole>{});
}

// Both the automatic marks and the instance split judge through this one function, so they share
// its tolerances. Changing them here changes which parts share a mark as well as which are split
// off as variants.
SameShape instance_same(step2nc1::same::Measured& a, step2nc1::same::Measured& b,
                        std::optional<std::vector<Mat4>>* symmetries_of_a, const RegisterFn& reg) {
    SameShapeArgs args;
    args.fit = INSTANCE_REG_MM;
    args.rel = step2nc1::same::REGISTERED_REL;
    args.length = step2nc1::same::STATED_MM;
    return same_shape(a, b, args, symmetries_of_a, reg);
}

namespace {

QString instance_name(const QString& guid) { return QStringLiteral("instance ") + guid; }

// One group of the instance split: its first instance's measures, solid
// and holes.
struct ShapeGroup {
    // Empty when the first instance could not be built; such a group takes every later instance.
    std::optional<double> volume;
    Signature sig{};
    std::array<double, 3> box{};
    QString guid;
    InstanceHoles holes;
    // Set for each group that has a volume. The comparison in split_by_shape dereferences it on
    // that condition without a further test.
    std::unique_ptr<step2nc1::same::Measured> measured;
    // Handed to each comparison with this group, so it belongs to the group's first instance and
    // must not be shared between groups.
    std::optional<std::vector<Mat4>> symmetries;
    // Indexes into the list being split, in ascending order.
    std::vector<int> members;
};

}  // namespace

// Each instance is held against the first instance of each group in turn and joins the first that
// matches; if none does, it opens a group. The context may be null. If given, it collects
// signatures, holes, fits and the reasons for failures and differences, all under the instance's
// guid, for the later steps.
std::vector<std::vector<IfcPart>> split_by_shape(const std::vector<IfcPart>& insts, double tol, Ctx* ctx) {
    // Without a context there is no bolt list, so this substitute switches bolts off and only the
    // solids are compared.
    const Ctx no_ctx = [] {
        Ctx c;
        c.bolts = false;
        return c;
    }();
    const Ctx& holes_ctx = ctx ? *ctx : no_ctx;
    std::vector<ShapeGroup> groups;
    for (int i = 0; i < static_cast<int>(insts.size()); ++i) {
        const IfcPart& p = insts[static_cast<size_t>(i)];
        std::optional<double> v;
        TopoDS_Shape solid;
        Signature sig{};
        try {
            try {
                if (!p.el) throw GeomError(QStringLiteral("the instance has no IFC element"));
                solid = part_solid(*p.el).solid;
                v = step2nc1::vol(solid);
                sig = signature(solid);
            } catch (const Standard_Failure& f) {
                throw kernel_error(f);
            }
            if (ctx) ctx->sigs[p.guid] = sig;
        } catch (const std::exception& e) {
            // The volume may have been taken before the signature failed. Clearing it makes an
            // empty v the one sign, in all that follows, that the instance was not built.
            v.reset();
            if (ctx) ctx->unbuilt[p.guid] = base::reason_of(e);
        }
        // The zero box of an unbuilt instance is not compared, because the test for a missing
        // volume comes first in the loop.
        const std::array<double, 3> box = v ? inertia_box(sig) : std::array<double, 3>{};
        // The instance's bolt holes and its measures, taken once: the first
        // group it is compared with vouches for the shanks its own hits
        // share.
        std::optional<InstanceHoles> holes;
        std::unique_ptr<step2nc1::same::Measured> mine;
        // Called only once volume and box agree, so instances that differ plainly cost no bolt
        // search on this path. The results outlive the call and serve the comparisons with later
        // groups too.
        auto measured_on = [&](const ShapeGroup& g) -> step2nc1::same::Measured& {
            if (!holes)
                holes =
                    instance_holes(holes_ctx, p, solid,
                                   g.holes.bolts ? twin_overlap(g.holes.bolts->hits, Mat4::Identity(), INSTANCE_REG_MM)
                                                 : KnownOverlap{});
            if (!mine) mine = measured_instance(solid, *holes);
            return *mine;
        };
        ShapeGroup* home = nullptr;
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            ShapeGroup& g = groups[gi];
            // An unbuilt instance joins the first group there is. A group without a volume can
            // therefore only be the very first, and then all instances end up in it: nothing is
            // split off without a measured difference.
            if (!v || !g.volume) {
                home = &g;
                break;
            }
            // Another volume or box is another part; the same is no proof.
            if (!(std::abs(*v - *g.volume) <= tol * std::max(std::abs(*g.volume), 1e-9)) || !same_box(g.box, box))
                continue;
            SameShape r;
            try {
                try {
                    step2nc1::same::Measured& m = measured_on(g);
                    r = instance_same(*g.measured, m, &g.symmetries);
                } catch (const Standard_Failure& f) {
                    throw kernel_error(f);
                }
            } catch (const std::exception& e) {
                // Instances that could not be compared are not known to be one part.
                if (ctx && gi == 0)
                    ctx->shape_diffs[p.guid] = QStringLiteral("instance %1 could not be compared with %2 (%3)")
                                                   .arg(p.guid, g.guid, base::reason_of(e));
                continue;
            }
            if (!r.same) {
                // Only the difference from the first group is kept, because the split warning sets
                // a variant against the mark's first sub-group. Instances ruled out by volume or
                // box leave no entry here, and shape_difference then reports those figures.
                if (ctx && gi == 0)
                    ctx->shape_diffs[p.guid] =
                        step2nc1::same::describe(r.finding, instance_name(g.guid), instance_name(p.guid));
                continue;
            }
            if (ctx) {
                // A fit is stored only when the comparison registered the two bodies on each
                // other; same_as is stored for every match.
                if (r.registered) ctx->fits[p.guid] = Fit{g.guid, r.M, r.finding.largest};
                ctx->same_as[p.guid] = g.guid;
            }
            // The pointer into the vector stays valid, since groups grows only when no home was
            // found.
            home = &g;
            break;
        }
        // Holes are still untaken when no comparison got that far, as for the first instance or
        // one that differs in volume from every group. They are taken here, without a twin to
        // vouch for overlaps, so that the context has them for each built instance.
        if (v && !holes) {
            try {
                try {
                    holes = instance_holes(holes_ctx, p, solid);
                } catch (const Standard_Failure& f) {
                    throw kernel_error(f);
                }
            } catch (const std::exception&) {
                // A failed bolt search counts as no bolts for this instance, and the split goes
                // on.
                holes = InstanceHoles{};
            }
        }
        if (ctx && holes) ctx->holes[p.guid] = *holes;
        if (!home) {
            ShapeGroup g{v, sig, box, p.guid, holes ? *holes : InstanceHoles{}, std::move(mine), {}, {}};
            // The measures are missing here if no comparison took them. They must exist before the
            // next instance is held against this group.
            if (v && !g.measured) g.measured = measured_instance(solid, g.holes);
            groups.push_back(std::move(g));
            // Taken after the push, which may move the groups in memory.
            home = &groups.back();
        }
        home->members.push_back(i);
    }
    std::vector<std::vector<IfcPart>> out;
    for (const ShapeGroup& g : groups) {
        std::vector<IfcPart> members;
        members.reserve(g.members.size());
        for (int i : g.members) members.push_back(insts[static_cast<size_t>(i)]);
        out.push_back(std::move(members));
    }
    return out;
}

// Groups come in the order in which their grades first appear, and none is empty, which iter_shard
// relies on when it reads the front of each. Materials are compared by the grade read from them,
// not by their full text.
std::vector<std::vector<IfcPart>> split_by_grade(const std::vector<IfcPart>& insts) {
    std::vector<std::vector<IfcPart>> out;
    QHash<QString, size_t> of_grade;
    for (const IfcPart& p : insts) {
        const QString grade = header::grade_of_material(p.material);
        auto it = of_grade.find(grade);
        if (it == of_grade.end()) {
            // The map holds positions and not pointers, as the outer vector may move its elements
            // when it grows.
            it = of_grade.insert(grade, out.size());
            out.emplace_back();
        }
        out[*it].push_back(p);
    }
    return out;
}

// Prefers the reason recorded during the split and falls back on volume and box, the other
// instance's figures first. If either signature is missing, as for an unbuilt instance, the text
// is empty and split_warning leaves the reason out.
QString shape_difference(const Ctx& ctx, const IfcPart& first, const IfcPart& other) {
    if (const auto h = ctx.shape_diffs.find(other.guid); h != ctx.shape_diffs.end()) return h->second;
    const auto a = ctx.sigs.find(first.guid), b = ctx.sigs.find(other.guid);
    if (a == ctx.sigs.end() || b == ctx.sigs.end()) return {};
    const std::array<double, 3> ba = inertia_box(a->second), bb = inertia_box(b->second);
    return QStringLiteral("volume %1 mm3 and box %2 mm against %3 mm3 and %4 mm")
        .arg(py::qfmt_f(b->second[0], 0), box_text(bb), py::qfmt_f(a->second[0], 0), box_text(ba));
}

// --- shard run ---------------------------------------------------------------------------

QString split_warning(const QString& mark, int n, const QString& name, bool automatic, const QString& why) {
    const QString how = why.isEmpty() ? QString() : QStringLiteral(": ") + why;
    // An automatic mark is the program's own grouping, so this wording does not blame the
    // detailer's data.
    if (automatic)
        return QStringLiteral(
                   "WARN: the parts without a mark grouped as %1 hold another shape (%2 instance(s)%3); "
                   "written as %4")
            .arg(mark, QString::number(n), how, name);
    return QStringLiteral(
               "WARN: mark %1 occurs with another geometry (%2 instance(s)%3); written as %4 "
               "(detailer data error: one mark should be one part)")
        .arg(mark, QString::number(n), how, name);
}

namespace {

QString grade_text(const QString& grade) {
    return grade.isEmpty() ? QStringLiteral("no grade") : QStringLiteral("grade ") + grade;
}

}  // namespace

QString grade_split_warning(const QString& mark, int n, const QString& name, const QString& grade,
                            const QString& first_grade) {
    // All values go into one arg call, which fills the places in a single pass; chained calls
    // would take a "%2" inside a mark for a place to fill.
    return QStringLiteral(
               "WARN: mark %1 occurs in another grade (%2 instance(s): %3 against %4); written as %5 "
               "(detailer data error: one mark should be one part)")
        .arg(mark, QString::number(n), grade_text(grade), grade_text(first_grade), name);
}

void iter_shard(const QString& path, const QString& outdir, int shard, int nshards, const Opts& opts, int start,
                const ShardSink& sink, const ShardSteps& steps, int start_variant) {
    // Events reach the sink in a fixed order: the plan once, then for each mark of this shard a
    // start, a variant and a rows event per sub-group, and an end. A sink that returns false stops
    // the run at once. The conversion is the one step without a default, so its absence is caught
    // before the model is read.
    if (!steps.convert) throw base::Error(std::string("the shard run has no per-mark conversion"));
    // This also keeps the shard count above zero for the remainder taken in the loop below.
    if (!(nshards >= 1) || shard < 0 || shard >= nshards)
        throw base::ValueError(QStringLiteral("shard %1 of %2 does not exist").arg(shard).arg(nshards));
    if (steps.quiet) steps.quiet();
    const HoleSettings* vola = opts.vola ? &*opts.vola : nullptr;
    ModelRead m = steps.read ? steps.read(path, vola) : read_model(path, vola);
    int n_accessory = 0;
    for (const IfcPart& p : m.parts) n_accessory += p.accessory ? 1 : 0;
    // The bolts are moved into a shared constant list, so m.bolts must not be read after this. The
    // context has to exist before the plan, as the shape comparison takes its bolts from it.
    Ctx ctx = make_ctx(path, outdir, opts, std::make_shared<const std::vector<Bolt>>(std::move(m.bolts)));
    // The automatic marks are the one comparison's answer where the instance
    // check is on (bodies modelled otherwise, one part); without it, their
    // fingerprints alone.
    std::vector<MarkGroup> plan =
        plan_groups(m.parts, opts.only, opts.instance_check ? same_part_by_shape(ctx) : SamePartFn{});
    // Every mark of the plan gets its file name here, before this shard picks its share, so the
    // name does not depend on the shard. It also reserves them all: a variant that would be called
    // "B1_v2" gives way to a real mark of that name.
    QSet<QString> taken;
    std::vector<QString> names;
    names.reserve(plan.size());
    for (const MarkGroup& g : plan) names.push_back(safe_name(g.mark, taken));
    ctx.unread_bolts = std::make_shared<const std::vector<Bolt>>(std::move(m.unread_bolts));
    if (m.info.is_object()) {
        // A reader that does not say whether the unit was declared (a stand-in)
        // declares millimetres.
        const auto mm = m.info.find("unit_mm");
        const auto declared = m.info.find("unit_declared");
        // A unit stated to be undeclared clears the value even if unit_mm holds a number. With
        // neither entry usable, the context keeps its default.
        if (declared != m.info.end() && declared->is_boolean() && !declared->get<bool>()) ctx.unit_mm.reset();
        else if (mm != m.info.end() && mm->is_number())
            ctx.unit_mm = mm->get<double>();
        if (const auto ud = m.info.find("unit_damage"); ud != m.info.end() && ud->is_string())
            ctx.unit_damage = QString::fromStdString(ud->get<std::string>());
    }

    // Each shard reports the whole plan, not its share, and the index i in the later events is a
    // position in these entries.
    ShardEvent ev;
    ev.kind = ShardEvent::Kind::Plan;
    ev.entries.reserve(plan.size());
    for (size_t i = 0; i < plan.size(); ++i)
        ev.entries.push_back({plan[i].mark, static_cast<int>(plan[i].parts.size()), names[i]});
    ev.info = m.info.is_object() ? m.info : base::Json::object();
    ev.info["n_accessory"] = n_accessory;
    ev.info["n_groups"] = plan.size();
    if (!sink(ev)) return;

    for (int i = std::max(start, 0); i < static_cast<int>(plan.size()); ++i) {
        // Marks are dealt out in turn: of three shards, shard 1 takes marks 1, 4, 7 and so on. The
        // start index counts positions in the whole plan, so it means the same in every shard.
        if (i % nshards != shard) continue;
        const MarkGroup& g = plan[static_cast<size_t>(i)];
        ShardEvent s;
        s.kind = ShardEvent::Kind::Start;
        s.i = i;
        if (!sink(s)) return;
        // A mark's instances of one grade are split by shape; those of
        // another grade are another part whatever their shape (the NC1
        // header holds one grade), with or without the instance check.
        std::vector<std::vector<IfcPart>> subs;
        std::vector<QString> grades;
        for (std::vector<IfcPart>& same_grade : split_by_grade(g.parts)) {
            // Read before the instances may be moved into by_shape below.
            const QString grade = header::grade_of_material(same_grade.front().material);
            std::vector<std::vector<IfcPart>> by_shape;
            if (opts.instance_check && same_grade.size() > 1)
                by_shape =
                    steps.split ? steps.split(same_grade, ctx) : split_by_shape(same_grade, INSTANCE_VOLUME_TOL, &ctx);
            else
                by_shape = {std::move(same_grade)};
            for (std::vector<IfcPart>& s : by_shape) {
                // A split passed in through steps may return an empty group; dropping it keeps the
                // later front() calls valid. subs and grades are filled together, so one index
                // serves both.
                if (s.empty()) continue;
                subs.push_back(std::move(s));
                grades.push_back(grade);
            }
        }
        // Reached when no sub-group came out at all. The mark still gets one conversion and one
        // row; grades stays empty then, and the warnings that read it are skipped because there is
        // only one sub-group.
        if (subs.empty()) subs = {g.parts};
        QStringList all_grades;
        QSet<QString> seen_grades;
        for (const QString& gr : grades)
            if (!seen_grades.contains(gr)) {
                seen_grades.insert(gr);
                all_grades << gr;
            }
        // Each sub-group's conversion is an event of its own, so that the
        // time limit applies to it alone; a run started again within the
        // mark goes on with the sub-group after the one that failed.
        const int first = i == start ? std::max(start_variant, 0) : 0;
        for (size_t k = 0; k < subs.size(); ++k) {
            QString name = names[static_cast<size_t>(i)];
            if (k > 0) {
                // The variant keeps its whole "_v<k>" suffix; only a collision
                // suffix is added.
                name = safe_name(name + "_v" + QString::number(k + 1), taken, std::numeric_limits<int>::max());
            }
            // The skip comes after the naming on purpose: names of skipped variants are entered in
            // taken as in a full run, so those after them come out the same.
            if (static_cast<int>(k) < first) continue;
            ShardEvent v;
            v.kind = ShardEvent::Kind::Variant;
            v.i = i;
            v.k = static_cast<int>(k);
            v.variant = {g.mark, static_cast<int>(subs[k].size()), name};
            v.n_variants = static_cast<int>(subs.size());
            if (!sink(v)) return;
            // A variant is a piece of its own: its NC1 header carries the
            // variant's mark, the one its file is named by; the report's row
            // stays under the model's mark and names the variant.
            const QString piece = k > 0 ? name : g.mark;
            Row row = steps.convert(ctx, piece, subs[k], name);
            row.mark = g.mark;
            if (subs.size() > 1) {
                // Every row of a mark of several shapes says so: the first
                // one's quantity is not the mark's.
                const bool other_grade = k < grades.size() && grades[k] != grades.front();
                if (k > 0 && other_grade)
                    row.warnings << grade_split_warning(g.mark, static_cast<int>(subs[k].size()), name, grades[k],
                                                        grades.front());
                else if (k > 0)
                    row.warnings << split_warning(g.mark, static_cast<int>(subs[k].size()), name,
                                                  subs[k].front().mark_src == QLatin1String("auto-group"),
                                                  shape_difference(ctx, subs[0].front(), subs[k].front()));
                else if (all_grades.size() > 1) {
                    // For the first sub-group, when several grades are present. Shapes split
                    // within a grade count as parts as well, so the text can speak of 3 parts in 2
                    // grades.
                    QStringList named;
                    for (const QString& gr : all_grades) named << grade_text(gr);
                    row.warnings << QStringLiteral(
                                        "WARN: mark %1 holds %2 parts in %3 grades (%4): this row counts the %5 "
                                        "instance(s) of the first, in %6; the others are written as variants of "
                                        "its name")
                                        .arg(g.mark)
                                        .arg(subs.size())
                                        .arg(all_grades.size())
                                        .arg(named.join(QStringLiteral(", ")), QString::number(subs[0].size()),
                                             grade_text(grades.front()));
                } else
                    row.warnings << QStringLiteral(
                                        "WARN: mark %1 holds %2 shapes: this row counts the %3 instance(s) of the "
                                        "first, the others are written as variants of its name")
                                        .arg(g.mark)
                                        .arg(subs.size())
                                        .arg(subs[0].size());
                // Only OK is raised to WARN; any other status the conversion gave is kept.
                if (row.status == QLatin1String("OK")) row.status = QStringLiteral("WARN");
            }
            ShardEvent r;
            r.kind = ShardEvent::Kind::Rows;
            r.i = i;
            r.k = static_cast<int>(k);
            r.rows.push_back(std::move(row));
            if (!sink(r)) return;
        }
        // Sent even when the resume point lies past the last sub-group, so each start has its end
        // unless the sink stops the run or a step throws.
        ShardEvent end;
        end.kind = ShardEvent::Kind::End;
        end.i = i;
        if (!sink(end)) return;
    }
}

}  // namespace ifc2nc1::driver
