// The kernel boundary of the solid module: booleans, face merging, shape
// checks and clean-up, topology builders.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <sched.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Type.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp.hxx>
#include <gp_Vec.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

// Wraps the Open CASCADE calls the rest of the module builds on, so that results come back as
// plain shapes and failures as exceptions. Booleans all go through run_bop, reached by bop and its
// short forms or by the shared variants, which leave their input unmodified. The validity check
// either analyses a shape whole or, past a face count, in batches, and heal and unify_safe use it
// to decide whether a changed shape may replace its input. Kernel calls sit inside kernel_guard,
// and run_tasks puts that same guard around each task on its worker threads.
std::string kernel_text(const Standard_Failure& e) {
    const char* name = e.DynamicType()->Name();
    const char* msg = e.GetMessageString();
    std::string out = name ? name : "Standard_Failure";
    if (msg && *msg) out += std::string(": ") + msg;
    return out;
}

// Builds one boolean of class Op from the two lists and returns its result shape. With shared set,
// the kernel works on copies of whatever sub-shapes it must alter, so the arguments stay as they
// were and other threads may read them meanwhile.
template <class Op>
TopoDS_Shape run_bop(std::span<const TopoDS_Shape> args, std::span<const TopoDS_Shape> tools, double fuzzy,
                     const char* name, bool shared = false) {
    Op op;
    op.SetArguments(_tl(args));
    op.SetTools(_tl(tools));
    // Zero means no extra tolerance is asked for, and the kernel then works with the tolerances of
    // the shapes themselves.
    if (fuzzy != 0.0) op.SetFuzzyValue(fuzzy);
    op.SetRunParallel(true);
    if (shared) op.SetNonDestructive(true);
    op.Build();
    // The result may only be taken from a finished operation, so the state is checked before Shape
    // is called.
    if (!op.IsDone()) throw BuildError(std::string("boolean ") + name + " failed");
    return op.Shape();
}

}  // namespace

// The base error takes the full text and, beside it, the bare class name, with the same fallback
// name as in the text when the type has none.
KernelError::KernelError(const Standard_Failure& e)
    : base::Error(kernel_text(e), e.DynamicType()->Name() ? e.DynamicType()->Name() : "Standard_Failure") {}


gp_Pnt P(const Vec3& v) { return gp_Pnt(v[0], v[1], v[2]); }

// Keeps the order of the span. The list entries are light handles, so the geometry itself is
// shared with the caller's shapes.
TopTools_ListOfShape _tl(std::span<const TopoDS_Shape> shapes) {
    TopTools_ListOfShape out;
    for (const TopoDS_Shape& s : shapes) out.Append(s);
    return out;
}

const char* bop_class_name(Bop op) {
    switch (op) {
        case Bop::Cut: return "BRepAlgoAPI_Cut";
        case Bop::Common: return "BRepAlgoAPI_Common";
        case Bop::Fuse: return "BRepAlgoAPI_Fuse";
    }
    // Reached only by a value outside the three enumerators, so that the function returns a name
    // on every path.
    return "BRepAlgoAPI_BooleanOperation";
}

// Picks the boolean class from op at run time. For a cut, args are what is cut and tools what is
// taken away, so swapping them changes the result.
TopoDS_Shape bop(Bop op, std::span<const TopoDS_Shape> args, std::span<const TopoDS_Shape> tools, double fuzzy) {
    // A NaN also passes the test for non-zero in run_bop and would reach the kernel as a
    // tolerance, hence the check before anything is built.
    if (!std::isfinite(fuzzy)) throw base::ValueError(std::string("boolean with a non-finite fuzzy value"));
    return kernel_guard([&] {
        switch (op) {
            case Bop::Cut: return run_bop<BRepAlgoAPI_Cut>(args, tools, fuzzy, bop_class_name(op));
            case Bop::Common: return run_bop<BRepAlgoAPI_Common>(args, tools, fuzzy, bop_class_name(op));
            // Leaves the switch for the return below it, which gives the lambda a result for any
            // value of op.
            case Bop::Fuse: break;
        }
        return run_bop<BRepAlgoAPI_Fuse>(args, tools, fuzzy, bop_class_name(op));
    });
}

// The span of length one points straight at the caller's shape, which therefore has to live until
// the call returns.
TopoDS_Shape cut(const TopoDS_Shape& a, std::span<const TopoDS_Shape> tools) {
    return bop(Bop::Cut, std::span<const TopoDS_Shape>(&a, 1), tools);
}

TopoDS_Shape common(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    return bop(Bop::Common, std::span<const TopoDS_Shape>(&a, 1), std::span<const TopoDS_Shape>(&b, 1));
}

// The cut for an argument that several threads use at once. It goes to run_bop directly because
// bop has no way to ask for the non-destructive mode, and it fixes the fuzzy value at 1e-06.
TopoDS_Shape cut_shared(const TopoDS_Shape& a, std::span<const TopoDS_Shape> tools) {
    return kernel_guard([&] {
        return run_bop<BRepAlgoAPI_Cut>(std::span<const TopoDS_Shape>(&a, 1), tools, 1e-06,
                                        bop_class_name(Bop::Cut), true);
    });
}

// The counterpart of cut_shared for the common part, with the same fuzzy value and the same
// protection of both inputs.
TopoDS_Shape common_shared(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    return kernel_guard([&] {
        return run_bop<BRepAlgoAPI_Common>(std::span<const TopoDS_Shape>(&a, 1), std::span<const TopoDS_Shape>(&b, 1),
                                           1e-06, bop_class_name(Bop::Common), true);
    });
}

// The flags ask for new geometry but no copied mesh: the result shares no curves or surfaces with
// s, and a triangulation has to be made again if needed. A null shape comes back as it is.
TopoDS_Shape copy_shape(const TopoDS_Shape& s) {
    if (s.IsNull()) return s;
    return kernel_guard([&] { return BRepBuilderAPI_Copy(s, true, false).Shape(); });
}

// Counts the cores in the process's affinity mask, for example 4 on a machine of 64 when only 4
// are allowed. The result is at least 1.
size_t usable_cores() {
    // The machine's count alone would start a thread per core of the
    // machine on the few cores the process is allowed, each slowing the
    // others.
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the machine has more processors than the fixed-size set can hold; the
    // count of the standard library then stands in.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return size_t(n);
    }
    // hardware_concurrency may return 0 when the count is unknown, and callers need at least one.
    return std::max<size_t>(1, std::thread::hardware_concurrency());
}

namespace {
// The helpers' priority: a tenth of a core's share beside a thread of the
// default priority that wants the same core.
constexpr int HELPER_NICE = 10;
}  // namespace

// Tells whether a shape has so many faces that it is better handled in parts. Counting stops at
// the limit, so a huge shape costs no more than one just at it. A face met in two places counts
// twice.
bool one_at_a_time(const TopoDS_Shape& shape) {
    size_t n = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More() && n < ONE_AT_A_TIME_FACES; ex.Next()) ++n;
    return n >= ONE_AT_A_TIME_FACES;
}

void release_free_memory() {
#ifdef __GLIBC__
    // Hands free pages of the heap back to the system; with another C library the function does
    // nothing.
    malloc_trim(0);
#endif
}

// Lowers the calling thread's priority to HELPER_NICE. A thread without privileges generally
// cannot raise it again, so this belongs in threads that do background work to their end.
void yield_to_others() {
    // On this system the priority set for the process id 0 is the calling
    // thread's own. A failure leaves the thread as it was: only slower.
    errno = 0;
    // getpriority may return -1 as a true priority, so only errno, cleared beforehand, tells a
    // failure from a value.
    const int now = getpriority(PRIO_PROCESS, 0);
    // A thread already at this nice value or a higher one keeps it, so the call never raises a
    // priority.
    if (errno == 0 && now < HELPER_NICE) (void)setpriority(PRIO_PROCESS, 0, HELPER_NICE);
}

// SIZE_MAX sets no limit of the caller's own, which leaves the number of threads to the usable
// cores.
void run_tasks(size_t n, const std::function<void(size_t)>& task) { run_tasks(n, task, SIZE_MAX); }

// Runs task(0) to task(n - 1), the calling thread working alongside the helpers, and returns when
// all are done. One failing task does not stop the others. Tasks may run in any order and at the
// same time, so they must not write to common data without their own protection.
void run_tasks(size_t n, const std::function<void(size_t)>& task, size_t threads) {
    // One slot per task: each slot is written by the one thread that took that index, so no lock
    // is needed.
    std::vector<std::exception_ptr> failed(n);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // fetch_add hands each index to exactly one thread. A thread that finishes early simply
        // takes the next, which evens out tasks of unequal length.
        for (size_t i; (i = next.fetch_add(1)) < n;) {
            try {
                kernel_guard([&] { task(i); });
            } catch (...) {
                // An exception leaving a std::thread would end the program, so it is stored here
                // and thrown again in the calling thread.
                failed[i] = std::current_exception();
            }
        }
    };
    // At least two threads are used even on a single core, unless the caller's limit is lower. A
    // limit of 1 runs everything in the calling thread.
    const size_t cores = std::min(threads, std::max<size_t>(2, usable_cores()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is one of the workers: 3 tasks on 8 cores start 2
    // helpers.
    for (size_t k = 1; k < std::min(n, cores); ++k) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to spare: the threads there are do the rest
        }
    }
    work();
    // The join comes before failed is read, which makes the helpers' writes visible here; it also
    // keeps the locals that work refers to alive while helpers use them.
    for (std::thread& t : pool) t.join();
    // With several failures the one of the lowest index is thrown, whichever happened first, so
    // the reported error does not depend on timing.
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

// A single shape is returned untouched, without a boolean. Otherwise the first is the argument and
// the rest are tools, as the kernel needs both lists filled.
TopoDS_Shape fuse(std::span<const TopoDS_Shape> shapes) {
    if (shapes.empty()) throw base::ValueError(std::string("fuse of no shapes"));
    if (shapes.size() == 1) return shapes[0];
    return bop(Bop::Fuse, shapes.first(1), shapes.subspan(1));
}

// Merges neighbouring faces on the same surface and edges on the same curve; the last flag also
// lets B-spline pieces be joined into one.
TopoDS_Shape unify(const TopoDS_Shape& s) {
    return kernel_guard([&] {
        ShapeUpgrade_UnifySameDomain u(s, true, true, true);
        u.Build();
        return u.Shape();
    });
}

// Returns the merged shape unless merging is what broke it. The caller's test replaces is_valid
// when one is given.
TopoDS_Shape unify_safe(const TopoDS_Shape& s, const std::function<bool(const TopoDS_Shape&)>& valid) {
    const auto ok = [&](const TopoDS_Shape& x) { return valid ? valid(x) : is_valid(x); };
    TopoDS_Shape u = unify(s);
    if (ok(u)) return u;
    // The input is tested only after the merged shape has failed, which spares a costly check in
    // the usual case. If both fail, the input is no better and the merged shape is returned.
    if (!ok(s)) return u;
    return s;
}

namespace {

bool no_error(const BRepCheck_ListOfStatus& l) {
    for (const BRepCheck_Status st : l)
        if (st != BRepCheck_NoError) return false;
    return true;
}

// The solids of `s` (itself or a compound's), each of shells of faces;
// nothing when `s` is made otherwise.
std::vector<TopoDS_Solid> solids_of_faces(const TopoDS_Shape& s) {
    // An empty result tells the caller to check the shape whole. That covers an empty compound, a
    // compound inside a compound and a solid with a loose edge in it.
    std::vector<TopoDS_Solid> out;
    if (s.ShapeType() == TopAbs_SOLID) {
        out.push_back(TopoDS::Solid(s));
    } else if (s.ShapeType() == TopAbs_COMPOUND) {
        for (TopoDS_Iterator it(s); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_SOLID) return {};
            out.push_back(TopoDS::Solid(it.Value()));
        }
    } else {
        return {};
    }
    for (const TopoDS_Solid& so : out)
        for (TopoDS_Iterator it(so); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_SHELL) return {};
            for (TopoDS_Iterator f(it.Value()); f.More(); f.Next())
                if (f.Value().ShapeType() != TopAbs_FACE) return {};
        }
    return out;
}

// The kernel's analyser over the whole shape at once.
bool valid_whole(const TopoDS_Shape& s) {
    return kernel_guard([&] {
        BRepCheck_Analyzer an(s);
        return bool(an.IsValid());
    });
}

}  // namespace

// Checks a shape made of solids of faces without holding the analyser's data for all faces at
// once; any other shape goes to valid_whole.
bool is_valid_in_parts(const TopoDS_Shape& s, size_t faces_at_once) {
    if (s.IsNull()) return false;
    const std::vector<TopoDS_Solid> solids = solids_of_faces(s);
    if (solids.empty()) return valid_whole(s);
    return kernel_guard([&] {
        // The analyser of the whole shape checks each face with its wires,
        // edges and vertices in the face's own context, and each shell (closed,
        // oriented) in its solid's: the faces are checked here a batch at a
        // time, as they lie in their shell, and the shells and solids by
        // themselves.
        std::vector<TopoDS_Shape> faces;
        for (const TopoDS_Solid& so : solids) {
            const Handle(BRepCheck_Solid) rs = new BRepCheck_Solid(so);
            if (!no_error(rs->Status())) return false;
            for (TopoDS_Iterator it(so); it.More(); it.Next()) {
                const TopoDS_Shell& sh = TopoDS::Shell(it.Value());
                const Handle(BRepCheck_Shell) rh = new BRepCheck_Shell(sh);
                // The shell has to be put in the solid's context first, as only then is there a
                // status of the shell within that solid to ask for below.
                rh->InContext(so);
                if (!no_error(rh->Status())) return false;
                if (rh->IsStatusOnShape(so) && !no_error(rh->StatusOnShape(so))) return false;
                // The iterator passes on the orientation and location of the shell, so the
                // collected faces stand where they do in the solid.
                for (TopoDS_Iterator f(sh); f.More(); f.Next()) faces.push_back(f.Value());
            }
        }
        // A batch size of 0 would never advance the loop, so it becomes 1. With 7 faces and a step
        // of 3 the batches hold 3, 3 and 1.
        const size_t step = std::max<size_t>(1, faces_at_once);
        for (size_t i = 0; i < faces.size(); i += step) {
            BRep_Builder bb;
            TopoDS_Compound batch;
            bb.MakeCompound(batch);
            for (size_t k = i; k < std::min(faces.size(), i + step); ++k) bb.Add(batch, faces[k]);
            // The analyser lives for one batch only, which releases its data before the next batch
            // is built.
            BRepCheck_Analyzer an(batch);
            if (!an.IsValid()) return false;
        }
        return true;
    });
}

bool is_valid(const TopoDS_Shape& s) {
    // A null shape (a wall that was never made) is no valid solid; the
    // analyser would raise on it.
    if (s.IsNull()) return false;
    // A shape of many faces, where it is made of solids of faces, a part at
    // a time (is_valid_in_parts checks any other shape whole).
    if (one_at_a_time(s)) return is_valid_in_parts(s, CHECK_FACES_AT_ONCE);
    return valid_whole(s);
}

// The volume is signed: a solid whose faces point inwards gives a negative number, which is why
// the callers that compare sizes take the absolute value.
double volume(const TopoDS_Shape& s) {
    return kernel_guard([&] {
        GProp_GProps props;
        BRepGProp::VolumeProperties(s, props);
        return props.Mass();
    });
}

// Finds solids at any depth of nested compounds. A solid placed twice is listed twice, and a shape
// without solids gives an empty list.
std::vector<TopoDS_Solid> solids_of(const TopoDS_Shape& s) {
    return kernel_guard([&] {
        std::vector<TopoDS_Solid> out;
        for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) out.push_back(TopoDS::Solid(ex.Current()));
        return out;
    });
}

// Tries to repair an invalid shape and accepts the repair only if it is still the same part by
// volume and number of solids. In every other case the shape comes back as it was.
Healed heal(const TopoDS_Shape& s) {
    if (is_valid(s)) return {s, false, true};
    try {
        const double V = volume(s);
        const size_t N = solids_of(s).size();
        TopoDS_Shape fx = kernel_guard([&] {
            // The fixer works on a copy with its own geometry, so that s is still intact when the
            // repair is rejected.
            BRepBuilderAPI_Copy copy(s, true);
            Handle(ShapeFix_Shape) fix = new ShapeFix_Shape(copy.Shape());
            fix->Perform();
            return fix->Shape();
        });
        // The volume may change by 5e-05 of its size, with 1 as the smallest size counted: 200000
        // allows a change of 10, and 0.2 allows 5e-05. The validity test stands first so that a
        // broken result is not measured.
        if (is_valid(fx) && std::abs(volume(fx) - V) <= 5e-05 * std::max(std::abs(V), 1.0) &&
            solids_of(fx).size() == N)
            return {fx, true, true};
    } catch (const std::exception&) {
        // A repair that fails leaves the shape as it was.
    } catch (const Standard_Failure&) {
    }
    return {s, false};
}

// Removes solids too small to be part of the result and returns the number removed. The volumes
// decide alone; where a piece lies does not matter.
SliversDropped drop_slivers(const TopoDS_Shape& shape) {
    const std::vector<TopoDS_Solid> sols = solids_of(shape);
    const size_t n = sols.size();
    if (n < 2) return {shape, 0};
    std::vector<double> vols;
    vols.reserve(n);
    for (const TopoDS_Solid& so : sols) vols.push_back(std::abs(volume(so)));
    const double main = *std::max_element(vols.begin(), vols.end());
    // The smaller of the fixed and the relative limit applies, so a large main solid cannot raise
    // the limit above SLIVER_SMALL_MM3.
    const double small = std::min(SLIVER_SMALL_MM3, SLIVER_REL * main);
    std::vector<size_t> keep;
    for (size_t i = 0; i < n; ++i) {
        const double v = vols[i];
        // Below SLIVER_MM3 a solid always goes. Above it, it stays if it reaches the limit or is
        // the largest; main is copied from vols, so the exact comparison holds.
        if (v >= SLIVER_MM3 && (v >= small || v == main)) keep.push_back(i);
    }
    // If all solids are slivers, dropping them would leave nothing, so the shape is returned
    // unchanged, as it is when none is dropped.
    if (keep.empty() || keep.size() == n) return {shape, 0};
    // One remaining solid is returned bare, not wrapped in a compound.
    if (keep.size() == 1) return {sols[keep[0]], int(n - 1)};
    return kernel_guard([&] {
        BRep_Builder bb;
        TopoDS_Compound comp;
        bb.MakeCompound(comp);
        for (size_t i : keep) bb.Add(comp, sols[i]);
        return SliversDropped{comp, int(n - keep.size())};
    });
}

// Keeps only the largest solid, provided that all the others together are at most rel times its
// volume. With volumes 1000, 6 and 3 and rel 0.01 the others make 9 against a limit of 10 and are
// dropped; 6 and 5 make 11, and the shape stays whole.
TabsDropped drop_cutoff_tabs(const TopoDS_Shape& shape, double rel) {
    const std::vector<TopoDS_Solid> sols = solids_of(shape);
    const size_t n = sols.size();
    if (n < 2) return {shape, 0, 0.0};
    std::vector<double> vols;
    vols.reserve(n);
    double sum = 0.0;
    for (const TopoDS_Solid& so : sols) {
        vols.push_back(std::abs(volume(so)));
        sum += vols.back();
    }
    const auto it = std::max_element(vols.begin(), vols.end());  // the first largest
    const double main = *it;
    const double others = sum - main;
    // Written as negated comparisons so that a NaN volume also leaves the shape unchanged.
    if (!(main > 0.0) || !(others <= rel * main)) return {shape, 0, 0.0};
    return {sols[size_t(it - vols.begin())], int(n - 1), others};
}

// The box comes from the geometry, not from a mesh, and includes the tolerance gap the kernel
// adds, so it can be slightly larger than the shape.
Aabb aabb_of(const TopoDS_Shape& s) {
    return kernel_guard([&] {
        Bnd_Box bb;
        BRepBndLib::Add(s, bb, false);
        // Get raises on a void box. The inverted infinite box returned instead changes nothing
        // when merged with another by minimum and maximum.
        if (bb.IsVoid()) return Aabb{Vec3::Constant(INFINITY), Vec3::Constant(-INFINITY)};
        double a, b, c, d, e, f;
        bb.Get(a, b, c, d, e, f);
        return Aabb{vec3(a, b, c), vec3(d, e, f)};
    });
}

// Returns the exact extents if the shape is a single box along the axes, and nothing otherwise.
// They are taken from the vertices, without the gap of aabb_of.
std::optional<Aabb> box_of(const TopoDS_Shape& s) {
    return kernel_guard([&]() -> std::optional<Aabb> {
        constexpr double tol = 1e-7;
        int solids = 0;
        for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) ++solids;
        // The maps hold a shared vertex once, whereas an explorer would meet it again for each
        // edge. Their indices start at 1.
        TopTools_IndexedMapOfShape fs, vs;
        TopExp::MapShapes(s, TopAbs_FACE, fs);
        TopExp::MapShapes(s, TopAbs_VERTEX, vs);
        if (solids != 1 || fs.Extent() != 6 || vs.Extent() != 8) return std::nullopt;
        for (int k = 1; k <= fs.Extent(); ++k) {
            const BRepAdaptor_Surface sf(TopoDS::Face(fs(k)), false);
            if (sf.GetType() != GeomAbs_Plane) return std::nullopt;
            const gp_Dir n = sf.Plane().Axis().Direction();
            // A direction has unit length, so a component of exactly 1 in size means the normal
            // lies along an axis.
            if (std::max({std::abs(n.X()), std::abs(n.Y()), std::abs(n.Z())}) != 1.0) return std::nullopt;
        }
        std::vector<Vec3> pts;
        Aabb b{Vec3::Constant(INFINITY), Vec3::Constant(-INFINITY)};
        for (int k = 1; k <= vs.Extent(); ++k) {
            const gp_Pnt q = BRep_Tool::Pnt(TopoDS::Vertex(vs(k)));
            pts.push_back(vec3(q.X(), q.Y(), q.Z()));
            b.lo = b.lo.cwiseMin(pts.back());
            b.hi = b.hi.cwiseMax(pts.back());
        }
        // A box without thickness would put a vertex on both its low and high side, and the corner
        // numbers below would not be unique.
        if (!((b.hi - b.lo).minCoeff() > tol)) return std::nullopt;
        // Each vertex on a corner of their box, each corner taken once.
        unsigned corners = 0;
        for (const Vec3& p : pts) {
            // Bit k is set when the vertex is on the high side of axis k: high x, low y, high z
            // gives 5. Eight vertices with eight different numbers fill all corners.
            unsigned c = 0;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(p[k] - b.hi[k]) <= tol) c |= 1u << k;
                else if (std::abs(p[k] - b.lo[k]) > tol)
                    return std::nullopt;
            }
            if (corners & (1u << c)) return std::nullopt;
            corners |= 1u << c;
        }
        return b;
    });
}

// Two points that coincide give no edge, and asking for it then raises in the kernel.
TopoDS_Edge edge_line(const Vec3& a, const Vec3& b) {
    return kernel_guard([&] { return BRepBuilderAPI_MakeEdge(P(a), P(b)).Edge(); });
}

// The arc runs from a through m to b, so m settles both the circle and which way round it goes.
// Three points on a line give no circle and end in the BuildError.
TopoDS_Edge edge_arc(const Vec3& a, const Vec3& m, const Vec3& b) {
    return kernel_guard([&] {
        GC_MakeArcOfCircle arc(P(a), P(m), P(b));
        if (!arc.IsDone()) throw BuildError(std::string("arc construction failed"));
        return BRepBuilderAPI_MakeEdge(arc.Value()).Edge();
    });
}

// Edges are added in the order given, and each has to meet the wire built so far. An empty list
// makes no wire and throws.
TopoDS_Wire wire_of(std::span<const TopoDS_Edge> edges) {
    return kernel_guard([&] {
        BRepBuilderAPI_MakeWire mw;
        for (const TopoDS_Edge& e : edges) mw.Add(e);
        if (!mw.IsDone()) throw BuildError(std::string("wire construction failed"));
        return mw.Wire();
    });
}

TopoDS_Face face_of(const TopoDS_Wire& wire) {
    return kernel_guard([&] {
        // The flag accepts planar wires only; without it the kernel could look for a curved
        // surface through the wire.
        BRepBuilderAPI_MakeFace mf(wire, true);
        if (!mf.IsDone()) throw BuildError(std::string("face construction failed"));
        return mf.Face();
    });
}

// Sweeping raises the dimension by one: a face becomes a solid, an edge a face.
TopoDS_Shape prism(const TopoDS_Shape& shape, const Vec3& v) {
    return kernel_guard([&] { return BRepPrimAPI_MakePrism(shape, gp_Vec(v[0], v[1], v[2])).Shape(); });
}

// The limits come in pairs by axis and are regrouped here into two opposite corners. A box with no
// extent along an axis cannot be built.
TopoDS_Shape box(double x0, double x1, double y0, double y1, double z0, double z1) {
    return kernel_guard([&] { return BRepPrimAPI_MakeBox(P(x0, y0, z0), P(x1, y1, z1)).Shape(); });
}

}  // namespace nc1::solid
