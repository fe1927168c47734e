// The solid numbering of the ground-truth pairs list: every leaf of a STEP
// file's assembly tree, depth first, a prototype's solids repeated per
// instance, untransformed.

#include <map>
#include <string>

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "nc1/solid/solid.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/real/real.hpp"
#include "step2nc1/real/real_detail.hpp"

namespace step2nc1::real {

namespace {

std::vector<IndexedSolid> read_in_order(const QString& path, size_t cap) {
    // What the converter's reading refuses before the kernel reads is
    // refused here alike.
    read::check_step_file(path);
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    app->InitDocument(doc);
    // The document's attributes hold the whole model: released on every way
    // out of the call.
    struct Release {
        Handle(TDocStd_Document) d;
        ~Release() { d->Main().Root().ForgetAllAttributes(Standard_True); }
    } release{doc};

    STEPCAFControl_Reader reader;
    // The same unit as the converter's own reader: the solids go to it.
    Interface_Static::SetCVal("xstep.cascade.unit", "MM");
    reader.SetNameMode(true);
    const QByteArray p = path.toUtf8();
    if (reader.ReadFile(p.constData()) != IFSelect_RetDone) throw base::Error(std::string("STEP not readable"), "RuntimeError");
    reader.Transfer(doc);

    const Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    std::vector<IndexedSolid> out;
    std::map<std::string, std::vector<TopoDS_Solid>> cache;

    auto leaf = [&](const TDF_Label& label) {
        TCollection_AsciiString e;
        TDF_Tool::Entry(label, e);
        const std::string key(e.ToCString());
        auto it = cache.find(key);
        if (it == cache.end()) {
            std::vector<TopoDS_Solid> sols;
            for (TopExp_Explorer ex(XCAFDoc_ShapeTool::GetShape(label), TopAbs_SOLID); ex.More(); ex.Next()) {
                sols.push_back(TopoDS::Solid(ex.Current()));
                if (sols.size() > cap) break;
            }
            it = cache.emplace(key, std::move(sols)).first;
        }
        for (const TopoDS_Solid& s : it->second) out.push_back({int(out.size()), s});
    };
    // Depth first; a reference is resolved before it is looked at. The
    // document cannot hold a cycle of references, but a damaged file must
    // not exhaust the stack: the depth is bounded.
    std::function<void(const TDF_Label&, int)> walk = [&](const TDF_Label& label, int depth) {
        if (depth > 256) throw base::Error(std::string("STEP assembly nested deeper than 256 levels"), "RecursionError");
        TDF_Label l = label;
        if (XCAFDoc_ShapeTool::IsReference(label)) {
            TDF_Label ref;
            XCAFDoc_ShapeTool::GetReferredShape(label, ref);
            l = ref;
        }
        if (XCAFDoc_ShapeTool::IsAssembly(l)) {
            TDF_LabelSequence comps;
            XCAFDoc_ShapeTool::GetComponents(l, comps, false);
            for (int i = 1; i <= comps.Length(); ++i) walk(comps.Value(i), depth + 1);
        } else {
            leaf(l);
        }
    };
    TDF_LabelSequence free_shapes;
    tool->GetFreeShapes(free_shapes);
    for (int i = 1; i <= free_shapes.Length(); ++i) walk(free_shapes.Value(i), 0);
    return out;
}

}  // namespace

std::vector<IndexedSolid> _solids_in_order(const QString& path, size_t cap) {
    return nc1::solid::kernel_guard([&] { return read_in_order(path, cap); });
}

}  // namespace step2nc1::real
