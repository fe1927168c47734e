// Measures over one general fuse: the cells that a set of shapes splits
// each other into, and what each shape holds of them. One fuse of a part
// and its cutters gives both the subtraction of all cutters and the
// material each cutter shares with the part, where one intersection per
// cutter would compute the same intersections again and again.

#include <cmath>

#include <BOPAlgo_CellsBuilder.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <memory>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

TopTools_ListOfShape list_of(std::span<const TopoDS_Shape> shapes) { return _tl(shapes); }

// From this many cells on, the shared cells are measured on several threads.
constexpr size_t MANY_SHARED_CELLS = 16;

// The cells of each argument: the images of its solids, or a solid itself
// where the fuse left it whole.
FuseCells collect(const BOPAlgo_Builder& gf, std::span<const TopoDS_Shape> args) {
    FuseCells out;
    TopTools_IndexedMapOfShape index;
    const TopTools_DataMapOfShapeListOfShape& images = gf.Images();
    out.of.resize(args.size());
    for (size_t a = 0; a < args.size(); ++a) {
        for (TopExp_Explorer ex(args[a], TopAbs_SOLID); ex.More(); ex.Next()) {
            const TopTools_ListOfShape* im = images.Seek(ex.Current());
            const auto add = [&](const TopoDS_Shape& c) {
                const int k = index.Add(c) - 1;
                if (size_t(k) == out.cells.size()) out.cells.push_back(c);
                out.of[a].push_back(k);
            };
            if (!im) {
                add(ex.Current());
                continue;
            }
            for (const TopoDS_Shape& c : *im) add(c);
        }
    }
    out.vol.assign(out.cells.size(), NAN);
    return out;
}

}  // namespace

double FuseCells::volume_of(int k) const {
    if (std::isnan(vol[size_t(k)])) vol[size_t(k)] = std::abs(volume(cells[size_t(k)]));
    return vol[size_t(k)];
}

std::optional<std::vector<double>> each_volume(Bop op, std::span<const TopoDS_Shape> objects,
                                              std::span<const TopoDS_Shape> tools) {
    if (op != Bop::Cut && op != Bop::Common) throw base::ValueError(std::string("each_volume: a cut or a common"));
    return kernel_guard([&]() -> std::optional<std::vector<double>> {
        std::unique_ptr<BRepAlgoAPI_BooleanOperation> bop;
        if (op == Bop::Cut)
            bop = std::make_unique<BRepAlgoAPI_Cut>();
        else
            bop = std::make_unique<BRepAlgoAPI_Common>();
        bop->SetArguments(list_of(objects));
        bop->SetTools(list_of(tools));
        bop->SetRunParallel(true);
        bop->SetFuzzyValue(1e-6);
        bop->Build();
        if (!bop->IsDone()) return std::nullopt;
        // The pieces of the result that come from each object; a piece
        // where objects overlap belongs to each of them.
        TopTools_IndexedMapOfShape result;
        for (TopExp_Explorer ex(bop->Shape(), TopAbs_SOLID); ex.More(); ex.Next()) result.Add(ex.Current());
        std::vector<double> vol(size_t(result.Extent()), NAN);
        const auto vol_of = [&](int k) {
            if (std::isnan(vol[size_t(k)])) vol[size_t(k)] = std::abs(volume(result(k + 1)));
            return vol[size_t(k)];
        };
        std::vector<double> out;
        for (const TopoDS_Shape& o : objects) {
            double v = 0.0;
            for (TopExp_Explorer ex(o, TopAbs_SOLID); ex.More(); ex.Next()) {
                const TopoDS_Shape& so = ex.Current();
                const TopTools_ListOfShape& mod = bop->Modified(so);
                if (mod.IsEmpty()) {
                    const int k = result.FindIndex(so);
                    if (k > 0) v += vol_of(k - 1);
                    continue;
                }
                for (const TopoDS_Shape& piece : mod) {
                    const int k = result.FindIndex(piece);
                    if (k > 0) v += vol_of(k - 1);
                }
            }
            out.push_back(v);
        }
        return out;
    });
}

CutMeasure cut_measured(const TopoDS_Shape& shape, std::span<const TopoDS_Shape> cutters, bool measure) {
    CutMeasure out;
    out.common.assign(cutters.size(), std::nullopt);
    if (cutters.empty()) {
        out.shape = shape;
        return out;
    }
    std::vector<TopoDS_Shape> args{shape};
    args.insert(args.end(), cutters.begin(), cutters.end());
    const bool done = kernel_guard([&] {
        const TopTools_ListOfShape la = list_of(args);
        BOPAlgo_PaveFiller pf;
        pf.SetArguments(la);
        pf.SetRunParallel(true);
        pf.SetFuzzyValue(1e-6);
        pf.Perform();
        if (pf.HasErrors()) return false;
        if (measure) {
            BOPAlgo_CellsBuilder cb;
            cb.SetArguments(la);
            cb.SetRunParallel(true);
            cb.PerformWithFiller(pf);
            if (!cb.HasErrors()) {
                const FuseCells cells = collect(cb, args);
                std::vector<char> material(cells.cells.size(), 0);
                for (int k : cells.of[0]) material[size_t(k)] = 1;
                // The cells that cutters share with the part, each measured
                // once and side by side (each its own record); summed below
                // in the cutters' order as before.
                std::vector<int> shared;
                std::vector<char> listed(cells.cells.size(), 0);
                for (size_t c = 0; c < cutters.size(); ++c)
                    for (int k : cells.of[c + 1])
                        if (material[size_t(k)] && !listed[size_t(k)]) {
                            listed[size_t(k)] = 1;
                            shared.push_back(k);
                        }
                if (shared.size() >= MANY_SHARED_CELLS)
                    run_tasks(shared.size(), [&](size_t i) { cells.volume_of(shared[i]); });
                for (size_t c = 0; c < cutters.size(); ++c) {
                    double v = 0.0;
                    for (int k : cells.of[c + 1])
                        if (material[size_t(k)]) v += cells.volume_of(k);
                    out.common[c] = v;
                }
                // The part's cells outside every cutter: the subtraction.
                TopTools_ListOfShape take, avoid;
                take.Append(shape);
                for (const TopoDS_Shape& c : cutters) avoid.Append(c);
                cb.AddToResult(take, avoid, 0, false);
                if (!cb.HasErrors()) {
                    out.shape = cb.Shape();
                    return true;
                }
                out.common.assign(cutters.size(), std::nullopt);
            }
        }
        BRepAlgoAPI_Cut op(pf);
        op.SetArguments(list_of(std::span<const TopoDS_Shape>(&shape, 1)));
        op.SetTools(list_of(cutters));
        op.SetRunParallel(true);
        op.SetFuzzyValue(1e-6);
        op.Build();
        if (!op.IsDone()) throw BuildError(std::string("boolean BRepAlgoAPI_Cut failed"));
        out.shape = op.Shape();
        return true;
    });
    // The intersection itself failed: the plain subtraction, whose failure
    // is the usual "boolean BRepAlgoAPI_Cut failed".
    if (!done) out.shape = cut(shape, cutters);
    return out;
}

}  // namespace nc1::solid
