// STEP reading into part records: the document read, the assembly walk, the
// per-solid steps and the merge of identical solids.

#include <map>
#include <mutex>
#include <unordered_map>
#include <sstream>
#include <utility>
#include <string>

#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <StepGeom_CartesianTransformationOperator.hxx>
#include <StepBasic_ConversionBasedUnitAndLengthUnit.hxx>
#include <StepBasic_HArray1OfNamedUnit.hxx>
#include <StepBasic_SiUnitAndLengthUnit.hxx>
#include <StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx.hxx>
#include <StepGeom_GeometricRepresentationContextAndGlobalUnitAssignedContext.hxx>
#include <StepRepr_GlobalUnitAssignedContext.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <TCollection_HAsciiString.hxx>
#include <STEPControl_Reader.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDataStd_TreeNode.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_MaterialTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>
#include <BRep_Builder.hxx>
#include <gp_Trsf.hxx>

#include <QFile>
#include <QRegularExpression>

#include "base/encoding.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/read/read_detail.hpp"

namespace step2nc1::read {

namespace {

const char* const kCannotRead = "STEP file could not be read";

// One placed part instance of the document.
struct Leaf {
    QString name;
    TopoDS_Shape shape;
    std::string product;  // entry of the part definition's label; empty for the plain reader's shape
    bool mirrored = false;  // placed by a transformation with a reflection
    QString grade{};        // the material of the part definition, else of the instance
};

// The name of the material a label's shape is of (its STEP product's
// material designation), or empty.
QString _material_of(const TDF_Label& label) {
    Handle(TDataStd_TreeNode) node;
    if (label.IsNull() || !label.FindAttribute(XCAFDoc::MaterialRefGUID(), node) || !node->HasFather()) return {};
    const Handle(XCAFDoc_MaterialTool) tool = XCAFDoc_DocumentTool::MaterialTool(label);
    Handle(TCollection_HAsciiString) name, description, density_name, density_type;
    Standard_Real density = 0.0;
    if (tool.IsNull() ||
        !tool->GetMaterial(node->Father()->Label(), name, description, density, density_name, density_type) ||
        name.IsNull())
        return {};
    return QString::fromLatin1(name->ToCString()).trimmed();
}

class Walker {
public:
    explicit Walker(std::vector<Leaf>& leaves) : leaves_(leaves) {}

    void walk(const TDF_Label& lab, const TopLoc_Location& parent) {
        TDF_Label tgt = lab;
        const bool ref = XCAFDoc_ShapeTool::IsReference(lab);
        if (ref) {
            TDF_Label r;
            XCAFDoc_ShapeTool::GetReferredShape(lab, r);
            tgt = r;
        }
        if (XCAFDoc_ShapeTool::IsAssembly(tgt)) {
            const TopLoc_Location here = ref ? parent * XCAFDoc_ShapeTool::GetLocation(lab) : parent;
            TDF_LabelSequence comps;
            XCAFDoc_ShapeTool::GetComponents(tgt, comps, false);
            for (int i = 1; i <= comps.Length(); ++i) walk(comps.Value(i), here);
            return;
        }
        QString name;
        if (const auto n = _name_of(tgt); n && !n->isEmpty())
            name = *n;
        else if (const auto m = _name_of(lab); m && !m->isEmpty())
            name = *m;
        TopoDS_Shape sh = XCAFDoc_ShapeTool::GetShape(lab);
        // The whole chain of placements: every enclosing instance too.
        if (!parent.IsIdentity()) sh = sh.Moved(parent);
        TCollection_AsciiString entry;
        TDF_Tool::Entry(tgt, entry);
        const bool mirrored = !sh.Location().IsIdentity() && sh.Location().Transformation().IsNegative();
        QString grade = _material_of(tgt);
        if (grade.isEmpty()) grade = _material_of(lab);
        leaves_.push_back({name, sh, std::string(entry.ToCString()), mirrored, grade});
    }

private:
    std::vector<Leaf>& leaves_;
};

// A solid waiting for the per-solid steps, healed already (or refused
// before any kernel work, with its reason).
struct Job {
    QString name{};
    QString grade{};
    TopoDS_Shape sol{};
    QStringList seed{};  // leaf-level notes (the sewing note of loose faces)
    int slot = -1;       // product slot whose later instances repeat this solid
    double ext = 0.0;    // largest extent of its exact box
    QString reject{};
    int copy_of = -1;    // another placement of the solid of this job (none read here)
    double scale = 1.0;  // ... at this scale of the first placement
};

// A leaf in the order of the walk: its jobs, or a repeat of a product read
// before (at `scale` of its first placement).
struct Work {
    std::vector<Job> jobs{};
    int repeat = -1;
    double scale = 1.0;
};

double largest_extent(const TopoDS_Shape& s) {
    const Box b = tight_bbox(s);
    return (b.hi - b.lo).maxCoeff();
}

// Whether the file holds a byte above 127 anywhere (read in blocks; the
// common ASCII file is not kept in memory).
bool has_high_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray block;
    while (!(block = f.read(1 << 22)).isEmpty())
        for (const char c : block)
            if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The kernel's messages of failure while it parses a file, kept for the
// cause of a refusal (the converter has no printer of its own on the
// kernel's messenger). Added for one reading.
class ParserMessages : public Message_Printer {
public:
    QStringList texts() const {
        std::lock_guard<std::mutex> lock(mu_);
        return texts_;
    }

protected:
    void send(const TCollection_AsciiString& text, const Message_Gravity gravity) const override {
        if (gravity < Message_Alarm) return;
        std::lock_guard<std::mutex> lock(mu_);
        if (texts_.size() < 16) texts_ << QString::fromLatin1(text.ToCString());
    }

private:
    mutable std::mutex mu_;
    mutable QStringList texts_;
};

class ListenToParser {
public:
    ListenToParser() : printer_(new ParserMessages) {
        guarded([&] { Message::DefaultMessenger()->AddPrinter(printer_); });
    }
    ~ListenToParser() {
        guarded([&] { Message::DefaultMessenger()->RemovePrinter(printer_); });
    }
    ListenToParser(const ListenToParser&) = delete;
    ListenToParser& operator=(const ListenToParser&) = delete;
    QStringList texts() const { return printer_->texts(); }

private:
    Handle(ParserMessages) printer_;
};

// The refusal of a file the kernel's parser did not read, with the first
// cause it gave (its model's own check, else its messages).
[[noreturn]] void cannot_read(const Handle(Interface_InterfaceModel) & model, const ListenToParser& heard) {
    QStringList texts;
    if (!model.IsNull()) {
        const Handle(Interface_Check) check = model->GlobalCheck();
        for (int k = 1; k <= check->NbFails(); ++k)
            if (const Handle(TCollection_HAsciiString) f = check->Fail(k); !f.IsNull())
                texts << QString::fromLatin1(f->ToCString());
    }
    texts += heard.texts();
    std::optional<QString> cause;
    for (const QString& t : texts) {
        const std::optional<QString> c = parser_cause(t);
        if (!c) continue;
        // A syntax fault of the text says more than the counts after it.
        if (t.contains(QLatin1String("Incorrect syntax"))) {
            cause = c;
            break;
        }
        if (!cause) cause = c;
    }
    throw ReadError(QString::fromLatin1(kCannotRead) + QStringLiteral(": ") +
                    cause.value_or(QStringLiteral("the kernel's reader gave no reason")));
}

// The name of a product definition's product, or its instance number.
QString product_name(const StepData_StepModel& model, const Handle(StepBasic_ProductDefinition) & pd) {
    if (!pd.IsNull() && !pd->Formation().IsNull() && !pd->Formation()->OfProduct().IsNull()) {
        const Handle(StepBasic_Product) p = pd->Formation()->OfProduct();
        if (!p->Name().IsNull() && p->Name()->Length() > 0) return QString::fromUtf8(p->Name()->ToCString());
        if (!p->Id().IsNull() && p->Id()->Length() > 0) return QString::fromUtf8(p->Id()->ToCString());
    }
    return QStringLiteral("#%1").arg(pd.IsNull() ? 0 : model.IdentLabel(pd));
}

// The uses of a product with a shape in an assembly that state no place
// for it (a NEXT_ASSEMBLY_USAGE_OCCURRENCE that no
// CONTEXT_DEPENDENT_SHAPE_REPRESENTATION places): the kernel reads no part
// of them, so each is the record of a part not read, naming the product and
// the use. Their product's name and the reason, in file order.
std::vector<std::pair<QString, QString>> unplaced_uses(const Interface_InterfaceModel& parsed) {
    std::vector<std::pair<QString, QString>> out;
    const auto* model = dynamic_cast<const StepData_StepModel*>(&parsed);
    if (!model) return out;
    std::set<const Standard_Transient*> placed, shaped;
    for (int num = 1; num <= parsed.NbEntities(); ++num) {
        const Handle(Standard_Transient) e = parsed.Value(num);
        if (const auto c = Handle(StepShape_ContextDependentShapeRepresentation)::DownCast(e); !c.IsNull()) {
            const Handle(StepRepr_ProductDefinitionShape) pds = c->RepresentedProductRelation();
            if (!pds.IsNull()) placed.insert(pds->Definition().ProductDefinitionRelationship().get());
        } else if (const auto sdr = Handle(StepShape_ShapeDefinitionRepresentation)::DownCast(e); !sdr.IsNull()) {
            const Handle(StepRepr_PropertyDefinition) def = sdr->Definition().PropertyDefinition();
            if (!def.IsNull()) shaped.insert(def->Definition().ProductDefinition().get());
        }
    }
    for (int num = 1; num <= parsed.NbEntities(); ++num) {
        const auto u = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(parsed.Value(num));
        if (u.IsNull() || placed.count(u.get())) continue;
        const Handle(StepBasic_ProductDefinition) part = u->RelatedProductDefinition();
        if (part.IsNull() || !shaped.count(part.get())) continue;
        const QString name = product_name(*model, part);
        out.emplace_back(name,
                         QStringLiteral("the assembly %1 uses %2 (#%3=NEXT_ASSEMBLY_USAGE_OCCURRENCE) without stating "
                                        "where: no CONTEXT_DEPENDENT_SHAPE_REPRESENTATION places it, so the part of "
                                        "that use is not read (where it stands and how many there are are not known)")
                             .arg(product_name(*model, u->RelatingProductDefinition()), name)
                             .arg(model->IdentLabel(u)));
    }
    return out;
}

// The scale of a placement (1 for none).
double scale_of(const TopLoc_Location& loc) { return loc.IsIdentity() ? 1.0 : loc.Transformation().ScaleFactor(); }
bool negative(const TopLoc_Location& loc) { return !loc.IsIdentity() && loc.Transformation().IsNegative(); }

std::vector<PartRec> read_file(const QString& path) {
    const QByteArray p = path.toUtf8();
    STEPCAFControl_Reader reader;
    Interface_Static::SetCVal("xstep.cascade.unit", "MM");
    reader.SetNameMode(true);
    reader.SetMatMode(true);
    reader.SetColorMode(false);
    reader.SetLayerMode(false);
    reader.SetPropsMode(false);
    std::optional<Recoded> recoded;
    std::optional<QByteArray> from_memory;  // the text the kernel reads, when not the file as it stands
    if (has_high_bytes(path)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray all = f.readAll();
            // A UTF-8 byte-order mark at the start is no part of the text.
            const bool mark = all.startsWith("\xEF\xBB\xBF");
            if (mark) all.remove(0, 3);
            recoded = recode_step_texts(all);
            if (recoded) {
                from_memory = std::exchange(recoded->text, QByteArray());
            } else if (mark) {
                from_memory = std::move(all);
            }
        }
    }
    {
        const ListenToParser heard;
        IFSelect_ReturnStatus status = IFSelect_RetVoid;
        if (from_memory) {
            std::istringstream in(std::string(from_memory->constData(), static_cast<size_t>(from_memory->size())));
            from_memory.reset();
            status = reader.ChangeReader().ReadStream(p.constData(), in);
        } else {
            status = reader.ReadFile(p.constData());
        }
        // The parser skips what it cannot read and still calls the file read:
        // a damaged file would convert with parts missing, without a word.
        const Handle(Interface_InterfaceModel) parsed = reader.ChangeReader().WS()->Model();
        if (status != IFSelect_RetDone || parsed.IsNull() || parsed->GlobalCheck()->HasFailed())
            cannot_read(parsed, heard);
    }
    const Handle(Interface_InterfaceModel) parsed = reader.ChangeReader().WS()->Model();
    check_parsed_step(*parsed);
    const std::vector<std::pair<QString, QString>> unplaced = unplaced_uses(*parsed);
    const QStringList units = declared_length_units(*parsed);
    // Placements that scale what they place: the kernel places the part at
    // its own size, so what the file states (a larger or smaller part,
    // counted in this quantity or another) is not what is read.
    QStringList unscaled;
    if (const auto* step = dynamic_cast<const StepData_StepModel*>(parsed.get()))
        for (int num = 1; num <= parsed->NbEntities(); ++num) {
            const auto op = Handle(StepGeom_CartesianTransformationOperator)::DownCast(parsed->Value(num));
            if (op.IsNull() || !op->HasScale() || !(std::abs(op->Scale() - 1.0) > 1e-9)) continue;
            unscaled << QStringLiteral(
                            "WARN: the file places a part at %1 times its size (instance #%2), which "
                            "the reading does not apply: this part's size or quantity may not be what "
                            "the file states")
                            .arg(base::py::qfmt_g(op->Scale()))
                            .arg(step->IdentLabel(op));
            break;
        }
    const std::optional<QString> unit = units.isEmpty() ? std::nullopt : std::optional<QString>(units.join(u'/'));
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    app->InitDocument(doc);
    struct Forget {
        Handle(TDocStd_Document) d;
        ~Forget() { d->Main().Root().ForgetAllAttributes(Standard_True); }
    } forget{doc};
    if (!reader.Transfer(doc)) throw ReadError(QStringLiteral("STEP transfer failed"));

    std::vector<Leaf> leaves;
    {
        const Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free_shapes;
        tool->GetFreeShapes(free_shapes);
        Walker w(leaves);
        for (int i = 1; i <= free_shapes.Length(); ++i) w.walk(free_shapes.Value(i), TopLoc_Location());
    }
    if (leaves.empty()) {
        STEPControl_Reader plain;
        const ListenToParser heard;
        if (plain.ReadFile(p.constData()) != IFSelect_RetDone) cannot_read(plain.WS()->Model(), heard);
        plain.TransferRoots();
        leaves.push_back({QString(), plain.OneShape(), std::string(), false});
    }

    // First pass: repeats of products read before, further placements of a
    // solid read before (the same solid of the kernel, moved: mapped items),
    // healed solids with their extents, the loose faces sewn.
    std::vector<Work> work;
    std::map<std::string, int> slot_of;
    std::vector<double> slot_scale;  // the scale of each product's first placement
    // Each solid of the kernel read so far: its job and the scale and
    // handedness of its first placement.
    struct Seen {
        int job = -1;
        double scale = 1.0;
        bool negative = false;
    };
    std::unordered_map<const TopoDS_TShape*, Seen> seen;
    int n_jobs = 0;
    BRep_Builder bb;
    TopoDS_Compound loose;
    bb.MakeCompound(loose);
    int n_loose = 0, n_empty = 0;
    QString loose_name;
    std::optional<double> file_ext;
    auto note_ext = [&](double e) { file_ext = file_ext ? std::max(*file_ext, e) : e; };
    QStringList scratch;
    for (const Leaf& leaf : leaves) {
        const bool shareable = !leaf.product.empty() && !leaf.mirrored;
        if (shareable) {
            if (const auto it = slot_of.find(leaf.product); it != slot_of.end()) {
                Work w;
                w.repeat = it->second;
                w.scale = scale_of(leaf.shape.Location()) / slot_scale[size_t(it->second)];
                work.push_back(std::move(w));
                continue;
            }
        }
        const std::vector<TopoDS_Solid> sols = solids_of(leaf.shape);
        if (!sols.empty()) {
            const int slot = shareable ? int(slot_scale.size()) : -1;
            if (shareable) {
                slot_of.emplace(leaf.product, slot);
                slot_scale.push_back(scale_of(leaf.shape.Location()));
            }
            Work w;
            for (const TopoDS_Solid& s : sols) {
                const double sc = scale_of(s.Location());
                const bool neg = negative(s.Location());
                if (const auto it = seen.find(s.TShape().get()); it != seen.end() && it->second.negative == neg) {
                    // Another placement of a solid read before: counted with
                    // it, its scale held against the first one's.
                    Job j;
                    j.copy_of = it->second.job;
                    j.scale = sc / it->second.scale;
                    j.slot = slot;
                    w.jobs.push_back(std::move(j));
                    continue;
                }
                seen.emplace(s.TShape().get(), Seen{n_jobs, sc, neg});
                ++n_jobs;
                if (const std::optional<QString> why = absurd_geometry(s)) {
                    Job j{leaf.name, leaf.grade, s, {}, slot, 0.0, *why};
                    w.jobs.push_back(std::move(j));
                    continue;
                }
                std::optional<QString> damage;
                Job j{leaf.name, leaf.grade, _heal(s, scratch, &damage), {}, slot, 0.0, damage.value_or(QString())};
                j.ext = largest_extent(j.sol);
                note_ext(j.ext);
                w.jobs.push_back(std::move(j));
            }
            work.push_back(std::move(w));
            continue;
        }
        const int nf = face_count(leaf.shape);
        if (nf > 0) {
            bb.Add(loose, leaf.shape);
            n_loose += nf;
            if (loose_name.isEmpty()) loose_name = leaf.name;
        } else {
            ++n_empty;
        }
    }
    std::vector<Job> sewn;
    std::optional<QString> sew_error;
    if (n_loose > 0) {
        QStringList sew_notes;
        if (const std::optional<QString> why = absurd_geometry(loose)) {
            sew_error = *why;
        } else {
            try {
                for (const TopoDS_Solid& s : _solids_or_sew(loose, sew_notes)) {
                    std::optional<QString> damage;
                    Job j{loose_name, {}, _heal(s, scratch, &damage), sew_notes, -1, 0.0, damage.value_or(QString())};
                    j.ext = largest_extent(j.sol);
                    note_ext(j.ext);
                    sewn.push_back(std::move(j));
                }
            } catch (const base::ValueError& e) {
                sew_error = e.reason();
                sewn.clear();
            }
        }
    }

    // Second pass: unit guard, analytic faces, orientation, merge, and the
    // witness of every instance folded into a record.
    std::vector<PartRec> recs;
    std::vector<std::optional<StatsKey>> keys;
    std::vector<std::optional<Measures>> measured;  // of each record's solid, once asked
    std::vector<char> doubted;                      // a record holds an instance's doubt already
    std::vector<std::vector<int>> slot_recs(slot_scale.size());
    std::vector<int> rec_of_job;  // the record each solid of the kernel went into
    auto measures_of = [&](size_t i) -> const std::optional<Measures>& {
        if (!measured[i]) guarded([&] { measured[i] = measures(recs[i].shape); });
        return measured[i];
    };
    // An instance whose measures differ from its record's.
    auto doubt = [&](size_t i, const std::optional<Measures>& m) {
        if (doubted[i] || !m) return;
        const std::optional<Measures>& own = measures_of(i);
        if (!own) return;
        if (const std::optional<QString> d = instance_doubt(*own, *m)) {
            recs[i].witness << *d;
            doubted[i] = 1;
        }
    };
    // A placement of record i's solid at `scale` times its size.
    auto scaled_copy = [&](size_t i, double scale) {
        ++recs[i].count;
        if (std::abs(scale - 1.0) <= 1e-9 || doubted[i]) return;
        std::optional<Measures> m = measures_of(i);
        if (!m) return;
        m->volume *= scale * scale * scale;
        for (double& e : m->extents) e *= std::abs(scale);
        doubt(i, m);
    };
    auto push = [&](PartRec r, std::optional<StatsKey> k) {
        recs.push_back(std::move(r));
        keys.push_back(k);
        measured.emplace_back();
        doubted.push_back(0);
        return int(recs.size()) - 1;
    };
    auto add_solid = [&](const Job& j) -> int {
        if (!j.reject.isEmpty()) {
            PartRec r;
            r.shape = j.sol;
            r.name = j.name;
            r.grade = j.grade;
            r.reject = j.reject;
            return push(std::move(r), std::nullopt);
        }
        QStringList notes = j.seed, warns, witness;
        TopoDS_Shape sol = j.sol;
        if (unit) {
            // The file's own unit holds; a size that is no steel part's under
            // it is named, never corrected.
            if (const std::optional<QString> d = declared_unit_doubt(j.ext, file_ext.value_or(j.ext), *unit))
                witness << *d;
        } else {
            const qsizetype before = warns.size();
            sol = unit_guard(j.sol, notes, warns, file_ext);
            if (warns.size() > before)
                witness << QStringLiteral("WARN: the file declares no length unit: the scale above is a guess");
            else
                notes << QStringLiteral("NOTE: the file declares no length unit; its lengths are read as millimetres");
        }
        sol = canonical_faces(sol, notes);
        if (vol(sol) < 0) sol = TopoDS::Solid(sol.Reversed());
        std::optional<StatsKey> k;
        guarded([&] { k = _stats_key(sol); });
        if (k) {
            for (size_t i = 0; i < recs.size(); ++i) {
                if (!keys[i] || !recs[i].reject.isEmpty()) continue;
                const bool alike = _same(*k, *keys[i]);
                if (!alike && !_same(*k, *keys[i], same::STEP_COMPARED_REL)) continue;
                bool same_part = false;
                guarded([&] { same_part = (alike && congruent(recs[i].shape, sol)) || one_part(recs[i].shape, sol); });
                if (!same_part) continue;  // a mirror image, another shape: a part of its own
                ++recs[i].count;
                if (j.grade != recs[i].grade)
                    recs[i].witness << QStringLiteral(
                                           "WARN: an instance counted in this part's quantity is of the "
                                           "material %1, the part of %2")
                                           .arg(base::py::repr(j.grade), base::py::repr(recs[i].grade));
                if (!doubted[i]) {
                    std::optional<Measures> m;
                    guarded([&] { m = measures(sol); });
                    doubt(i, m);
                }
                return int(i);
            }
        }
        PartRec r;
        r.shape = sol;
        r.name = j.name;
        r.grade = j.grade;
        r.notes = notes;
        r.warnings = warns;
        r.witness = witness;
        return push(std::move(r), k);
    };
    for (const Work& w : work) {
        if (w.repeat >= 0) {
            for (int i : slot_recs[size_t(w.repeat)]) scaled_copy(size_t(i), w.scale);
            continue;
        }
        for (const Job& j : w.jobs) {
            int i = -1;
            if (j.copy_of >= 0) {
                i = rec_of_job[size_t(j.copy_of)];
                scaled_copy(size_t(i), j.scale);
            } else {
                i = add_solid(j);
                rec_of_job.push_back(i);
            }
            if (j.slot >= 0) slot_recs[size_t(j.slot)].push_back(i);
        }
    }
    auto reject = [&](const TopoDS_Shape& s, const QString& name, const QString& why) {
        PartRec r;
        r.shape = s;
        r.name = name;
        r.reject = why;
        push(std::move(r), std::nullopt);
    };
    if (n_loose > 0) {
        if (sew_error)
            reject(loose, loose_name, *sew_error);
        else if (sewn.empty())
            reject(loose, loose_name,
                   QStringLiteral("surface model (%1 faces) could not be sewn into a solid").arg(n_loose));
        else
            for (const Job& j : sewn) add_solid(j);
    } else if (n_empty > 0 && recs.empty() && unplaced.empty()) {
        reject(TopoDS_Shape(), QString(), QStringLiteral("no solid in the STEP (only curves / empty)"));
    }
    // A use of a part the assembly does not place: a record naming it.
    for (const auto& [name, why] : unplaced) {
        reject(TopoDS_Shape(), name, why);
        recs.back().unread = true;
    }
    for (size_t i = 0; i < recs.size(); ++i) recs[i].index = int(i);
    for (PartRec& r : recs) r.witness += unscaled;
    if (recoded)
        for (PartRec& r : recs)
            r.notes << QStringLiteral("NOTE: %1 text(s) of the file are not UTF-8; read as %2")
                           .arg(recoded->strings)
                           .arg(recoded->codec);
    return recs;
}

}  // namespace

std::optional<QString> _name_of(const TDF_Label& label) {
    Handle(TDataStd_Name) n;
    if (label.IsNull() || !label.FindAttribute(TDataStd_Name::GetID(), n)) return std::nullopt;
    const TCollection_ExtendedString& s = n->Get();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.ToExtString()), s.Length());
}

namespace {

bool valid_utf8(std::string_view b) {
    size_t i = 0;
    while (i < b.size()) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (n < 0 || (n == 1 && c < 0xC2)) return false;
        if (n > 0 && i + static_cast<size_t>(n) >= b.size()) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

// The code page a STEP header names, or empty.
QString declared_codec(const QByteArray& head) {
    static const QRegularExpression re(QStringLiteral("(?:windows|cp|ansi|code ?page)[-_ :=]*(125[0-8])|8859[-_]5"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(head));
    if (!m.hasMatch()) return {};
    return m.captured(1).isEmpty() ? QStringLiteral("iso8859-5") : QStringLiteral("cp") + m.captured(1);
}

}  // namespace

std::optional<Recoded> recode_step_texts(const QByteArray& file) {
    // The texts: quoted with ', a doubled quote inside; comments skipped.
    struct Span {
        qsizetype a, b;  // the text between the quotes
    };
    std::vector<Span> bad;
    qsizetype high = 0, runs = 0;
    const qsizetype n = file.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = file[i];
        if (c == '/' && i + 1 < n && file[i + 1] == '*') {
            const qsizetype e = file.indexOf("*/", i + 2);
            if (e < 0) break;
            i = e + 1;
            continue;
        }
        if (c != '\'') continue;
        qsizetype j = i + 1;
        bool any = false;
        while (j < n) {
            if (file[j] == '\'') {
                if (j + 1 < n && file[j + 1] == '\'') {
                    j += 2;
                    continue;
                }
                break;
            }
            any = any || static_cast<unsigned char>(file[j]) >= 0x80;
            ++j;
        }
        if (any && !valid_utf8(std::string_view(file.constData() + i + 1, static_cast<size_t>(j - i - 1)))) {
            bad.push_back({i + 1, j});
            for (qsizetype k = i + 1; k < j; ++k) {
                if (static_cast<unsigned char>(file[k]) < 0x80) continue;
                ++high;
                const bool prev = k > i + 1 && static_cast<unsigned char>(file[k - 1]) >= 0x80;
                const bool next = k + 1 < j && static_cast<unsigned char>(file[k + 1]) >= 0x80;
                runs += prev || next ? 1 : 0;
            }
        }
        i = j;
    }
    if (bad.empty()) return std::nullopt;
    const qsizetype data = file.indexOf("DATA;");
    QString codec = declared_codec(file.left(data > 0 ? data : std::min<qsizetype>(n, 4096)));
    if (codec.isEmpty() || !base::codec_known(codec.toStdString())) codec = 2 * runs >= high ? "cp1251" : "cp1252";
    Recoded out;
    out.codec = codec;
    out.strings = static_cast<int>(bad.size());
    out.text.reserve(n + n / 16);
    qsizetype at = 0;
    for (const Span& sp : bad) {
        out.text.append(file.constData() + at, sp.a - at);
        const QString t = base::decode(std::string_view(file.constData() + sp.a, static_cast<size_t>(sp.b - sp.a)),
                                       codec.toStdString(), base::DecodeErrors::Replace);
        QByteArray esc;
        bool open = false;
        for (const QChar ch : t) {
            if (ch.unicode() < 0x80) {
                if (open) esc += "\\X0\\";
                open = false;
                esc += static_cast<char>(ch.unicode());
            } else {
                if (!open) esc += "\\X2\\";
                open = true;
                esc += QByteArray::number(ch.unicode(), 16).toUpper().rightJustified(4, '0');
            }
        }
        if (open) esc += "\\X0\\";
        out.text += esc;
        at = sp.b;
    }
    out.text.append(file.constData() + at, n - at);
    return out;
}

QStringList declared_length_units(const Interface_InterfaceModel& model) {
    QStringList out;
    auto take = [&](const Handle(StepBasic_HArray1OfNamedUnit) & units) {
        if (units.IsNull()) return;
        for (int i = units->Lower(); i <= units->Upper(); ++i) {
            const Handle(StepBasic_NamedUnit)& u = units->Value(i);
            QString name;
            if (const auto si = Handle(StepBasic_SiUnitAndLengthUnit)::DownCast(u); !si.IsNull()) {
                static const char* const prefixes[] = {"exa",   "peta", "tera",  "giga",  "mega",  "kilo",
                                                       "hecto", "deca", "deci",  "centi", "milli", "micro",
                                                       "nano",  "pico", "femto", "atto"};
                QString prefix;
                if (si->HasPrefix() && si->Prefix() >= StepBasic_spExa && si->Prefix() <= StepBasic_spAtto)
                    prefix = QString::fromLatin1(prefixes[si->Prefix() - StepBasic_spExa]);
                name = prefix + QStringLiteral("metre");
            } else if (const auto cb = Handle(StepBasic_ConversionBasedUnitAndLengthUnit)::DownCast(u); !cb.IsNull()) {
                name = cb->Name().IsNull() ? QStringLiteral("unnamed unit")
                                           : QString::fromLatin1(cb->Name()->ToCString()).trimmed().toLower();
            } else {
                continue;
            }
            if (!out.contains(name)) out << name;
        }
    };
    for (int num = 1; num <= model.NbEntities(); ++num) {
        const Handle(Standard_Transient)& e = model.Value(num);
        if (const auto a = Handle(StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx)::DownCast(e);
            !a.IsNull()) {
            take(a->Units());
        } else if (const auto b =
                       Handle(StepGeom_GeometricRepresentationContextAndGlobalUnitAssignedContext)::DownCast(e);
                   !b.IsNull()) {
            take(b->Units());
        } else if (const auto c = Handle(StepRepr_GlobalUnitAssignedContext)::DownCast(e); !c.IsNull()) {
            take(c->Units());
        }
    }
    return out;
}

std::optional<QString> parser_cause(const QString& kernel_text) {
    QString t = kernel_text.trimmed();
    while (t.startsWith(u'*')) t = t.mid(1).trimmed();
    while (t.endsWith(u'*')) t.chop(1);
    t = t.trimmed();
    if (t.startsWith(QLatin1String("ERR StepFile :"))) t = t.mid(14).trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral(
        R"(Line\s+(\d+)\s*:\s*Incorrect syntax\s*:\s*unexpected\s+(.+?)(?:\s*,\s*expecting\s+(.+?))?\s*$)"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return t;
    auto word = [](QString tok) {
        tok = tok.trimmed();
        static const std::pair<const char*, const char*> words[] = {{"STEP", "ISO-10303-21;"},
                                                                    {"HEADER", "HEADER;"},
                                                                    {"ENDSEC", "ENDSEC;"},
                                                                    {"DATA", "DATA;"},
                                                                    {"ENDSTEP", "END-ISO-10303-21;"},
                                                                    {"ENTITY", "an instance (#n =)"},
                                                                    {"IDENT", "a reference (#n)"},
                                                                    {"QUID", "a value"},
                                                                    {"TYPE", "a name"},
                                                                    {"end of file", "the end of the file"},
                                                                    {"SCOPE", "&SCOPE"},
                                                                    {"ENDSCOPE", "ENDSCOPE"}};
        for (const auto& [k, w] : words)
            if (tok == QLatin1String(k)) return QString::fromLatin1(w);
        return tok;
    };
    auto words = [&](const QString& alternatives) {
        QStringList out;
        for (const QString& a : alternatives.split(QStringLiteral(" or "))) out << word(a);
        return out.join(QStringLiteral(" or "));
    };
    // The parser has read the line end after the token when it tells.
    const long line = std::max(1L, m.captured(1).toLong() - 1);
    QString out = QStringLiteral("line %1: %2").arg(line).arg(word(m.captured(2)));
    if (m.hasCaptured(3) && !m.captured(3).isEmpty())
        out += QStringLiteral(" where %1 belongs").arg(words(m.captured(3)));
    else
        out += QStringLiteral(" out of place");
    return out;
}

std::vector<PartRec> read_step(const QString& path) {
    check_step_file(path);
    return nc1::solid::kernel_guard([&] { return read_file(path); });
}

}  // namespace step2nc1::read
