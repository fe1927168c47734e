#include <QFile>

#include "viewer/model3d/step.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_map>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <XSControl_WorkSession.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "base/py/pynum.hpp"
#include "base/encoding.hpp"
#include "platform/kernel_lexer.hpp"
#include "step2nc1/read/door.hpp"
#include "step2nc1/read/read.hpp"
#include "viewer/model3d/mesh.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::model3d {

namespace {

using StepClock = std::chrono::steady_clock;

double sekundy(StepClock::duration d) { return std::chrono::duration<double>(d).count(); }

Mat4 nasob(const Mat4& a, const Mat4& b) {
    Mat4 c{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) {
            double s = 0.0;
            for (int j = 0; j < 4; ++j) s += a[4 * r + j] * b[4 * j + k];
            c[4 * r + k] = s;
        }
    return c;
}

Vec3 umiestni(const Mat4& m, const Vec3& p) {
    Vec3 out{};
    for (int r = 0; r < 3; ++r) out[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
    return out;
}

struct ProduktStep {
    std::string key;
    TopoDS_Shape shape;
    std::string meno;
};

struct InstanciaStep {
    std::string id;
    std::string meno;
    std::string produkt;
    Mat4 matrix;
};

struct SietProduktu {
    std::vector<double> pos, nrm;
    std::vector<long long> idx;
    Vec3 bmin{}, bmax{};
    std::vector<double> hrany_mm;
    std::vector<Kruh> kruhy_mm;
};

Json uzol(const std::string& id, const std::string& meno, const char* typ, const std::string& rodic_path) {
    Json n = Json::object();
    n["id"] = id;
    n["meno"] = meno;
    n["typ"] = typ;
    n["deti"] = Json::array();
    n["rodic"] = rodic_path.empty() ? Json() : Json(rodic_path);
    return n;
}

class Prechod {
public:
    std::vector<ProduktStep> products;
    std::unordered_map<std::string, std::size_t> product_index;
    std::vector<InstanciaStep> instances;
    std::unordered_map<std::string, int> path_counts;

    std::string make_id(const std::string& path) {
        auto [it, fresh] = path_counts.emplace(path, 0);
        if (fresh) return path;
        it->second += 1;
        return path + "#" + std::to_string(it->second);
    }

    void walk_comp(const TDF_Label& comp, const Mat4& mat, const std::string& parent_path, Json& parent_children) {
        TDF_Label ref = comp;
        Mat4 m = mat;
        if (XCAFDoc_ShapeTool::IsReference(comp)) {
            XCAFDoc_ShapeTool::GetReferredShape(comp, ref);
            const TopLoc_Location loc = XCAFDoc_ShapeTool::GetLocation(comp);
            if (!loc.IsIdentity()) m = nasob(mat, trsf_to_np(loc.Transformation()));
        }
        QString name = meno_stitku(comp);
        if (name.isEmpty()) name = meno_stitku(ref);
        if (name.isEmpty()) name = QStringLiteral("?");
        const std::string meno = name.toStdString();
        const std::string path = parent_path.empty() ? meno : parent_path + "/" + meno;
        const std::string id = make_id(path);

        if (XCAFDoc_ShapeTool::IsAssembly(ref)) {
            parent_children.push_back(uzol(id, meno, "zostava", parent_path));
            Json& deti = parent_children.back()["deti"];
            TDF_LabelSequence comps;
            XCAFDoc_ShapeTool::GetComponents(ref, comps);
            for (int i = 1; i <= comps.Length(); ++i) walk_comp(comps.Value(i), m, path, deti);
            return;
        }
        const std::string key = "P" + std::to_string(ref.Tag());
        if (!product_index.count(key)) {
            QString pname = meno_stitku(ref);
            product_index.emplace(key, products.size());
            products.push_back({key, XCAFDoc_ShapeTool::GetShape(ref), pname.isEmpty() ? meno : pname.toStdString()});
        }
        parent_children.push_back(uzol(id, meno, "diel", parent_path));
        instances.push_back({id, meno, key, m});
    }
};

void walk_tree(const Json& node, std::unordered_map<std::string, std::string>& parent_by_id) {
    const std::string& id = node["id"].get_ref<const std::string&>();
    for (const Json& child : node["deti"]) {
        parent_by_id[child["id"].get<std::string>()] = id;
        walk_tree(child, parent_by_id);
    }
}

std::string popis_chyby(const Standard_Failure& e) {
    const char* msg = e.GetMessageString();
    return std::string(e.DynamicType()->Name()) + ": " + (msg ? msg : "");
}

// Meshes the products [from, to) together with the same deflections: the
// kernel's mesher then works in parallel over all their faces, which a
// product of a few faces alone cannot use. False when the kernel failed;
// the products are then meshed one by one, which reports each failure.
bool predmeshuj(const std::vector<ProduktStep>& products, std::size_t from, std::size_t to, double lin, double ang) {
    if (to - from < 2) return false;
    try {
        TopoDS_Compound all;
        BRep_Builder builder;
        builder.MakeCompound(all);
        for (std::size_t i = from; i < to; ++i)
            if (!products[i].shape.IsNull()) builder.Add(all, products[i].shape);
        BRepMesh_IncrementalMesh mesher(all, lin, Standard_False, ang, Standard_True);
        return true;
    } catch (...) {
        return false;
    }
}

std::size_t koniec_davky(const std::vector<ProduktStep>& products, std::size_t from) {
    constexpr std::size_t kFaces = 4096;
    constexpr std::size_t kProducts = 512;
    std::size_t faces = 0;
    std::size_t i = from;
    while (i < products.size() && i - from < kProducts && faces < kFaces) {
        if (!products[i].shape.IsNull())
            for (TopExp_Explorer ex(products[i].shape, TopAbs_FACE); ex.More(); ex.Next()) ++faces;
        ++i;
    }
    return i;
}

float normuj(float* v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const float d = len == 0.0f ? 1.0f : len;
    for (int k = 0; k < 3; ++k) v[k] /= d;
    return len;
}

}  // namespace

std::pair<double, double> odchylky(const QString& kvalita) {
    if (kvalita == QLatin1String("jemna")) return {0.1, 0.2};
    return {1.0, 0.5};
}

QString meno_stitku(const TDF_Label& label) {
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return QString();
    const TCollection_ExtendedString& s = name->Get();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.ToExtString()), s.Length());
}

// Why the kernel's reader could not read a STEP file, in words: a file that
// does not end in its closing line was cut off.
QString pricina_necitania(const QString& cesta) {
    QFile f(cesta);
    if (f.open(QIODevice::ReadOnly)) {
        const qint64 n = f.size();
        f.seek(std::max<qint64>(0, n - 4096));
        if (!f.read(4096).contains("END-ISO-10303-21"))
            return QStringLiteral(": the file ends before its closing line END-ISO-10303-21; (cut off?)");
    }
    return QStringLiteral(": its text holds records the STEP reader cannot read");
}

Handle(TDocStd_Document) citaj_step_dokument(const QString& cesta) {
    STEPCAFControl_Reader reader;
    reader.SetNameMode(true);
    reader.SetColorMode(true);
    reader.SetLayerMode(false);
    const QByteArray path = cesta.toUtf8();
    std::ifstream in(std::filesystem::path(cesta.toStdU16String()), std::ios::in | std::ios::binary);
    if (!in) throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta);
    // A UTF-8 byte-order mark at the start is passed over; a UTF-16 text is
    // no STEP file, and is refused as what it is.
    char head[4] = {};
    in.read(head, sizeof head);
    const base::Bom mark = base::detect_bom(std::string_view(head, static_cast<size_t>(in.gcount())));
    if (mark == base::Bom::Utf16LE || mark == base::Bom::Utf16BE)
        throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta +
                           QStringLiteral(": the file is UTF-16 text, a STEP file is 8-bit text"));
    // What the kernel's parser misreads without a word (a value that is no
    // number: "1.2.3" read as 1.2) or cannot bear is refused before it
    // reads, naming the instance, as the converter refuses it.
    try {
        step2nc1::read::check_step_text(cesta);
    } catch (const step2nc1::read::ReadError& e) {
        // A file cut off before its closing line lacks the records its last
        // references name: the cut is the cause to tell.
        const QString pricina = pricina_necitania(cesta);
        if (pricina.contains(QLatin1String("cut off")))
            throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta + pricina);
        QString why = e.reason();
        const QString lead = QStringLiteral("STEP file could not be read: ");
        if (why.startsWith(lead)) why = why.mid(lead.size());
        throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta + QStringLiteral(": ") + why);
    }
    in.clear();
    in.seekg(mark == base::Bom::Utf8 ? 3 : 0);
    const platform::StepInBlocks in_blocks(in);
    // The document reader reads its file through its STEP reader, as here.
    if (reader.ChangeReader().ReadStream(path.constData(), in) != IFSelect_RetDone)
        throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta + pricina_necitania(cesta));
    // The kernel's parser skips what it cannot read and still reports the
    // file as read; a file with syntax errors would load as a model that
    // silently lacks parts, so it is refused like an unreadable one.
    const Handle(Interface_InterfaceModel) parsed = reader.ChangeReader().WS()->Model();
    if (parsed.IsNull() || parsed->GlobalCheck()->HasFailed())
        throw RuntimeError(QStringLiteral("cannot read STEP ") + cesta + pricina_necitania(cesta));
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    app->InitDocument(doc);
    if (!reader.Transfer(doc)) throw RuntimeError(QStringLiteral("STEP transfer failed ") + cesta);
    return doc;
}

Model3D model_z_dokumentu(const Handle(TDocStd_Document) & doc, const QString& zdroj, const QString& kvalita,
                          const Priebeh& priebeh, const Zrusit& zrusit, bool hrany, StepClock::time_point t0) {
    const auto [lin, ang] = odchylky(kvalita);
    constexpr double S = 0.001;

    Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    TDF_LabelSequence free_shapes;
    tool->GetFreeShapes(free_shapes);
    Prechod walk;
    Json roots = Json::array();
    for (int i = 1; i <= free_shapes.Length(); ++i) walk.walk_comp(free_shapes.Value(i), jednotkova(), "", roots);

    Model3D model;
    model.kvalita = kvalita;
    model.zdroj = zdroj;
    const std::size_t total = walk.products.size();
    std::size_t done = 0;
    const auto t_mesh = StepClock::now();
    StepClock::duration t_hran{};

    std::unordered_map<std::string, SietProduktu> meshes;
    std::vector<std::pair<std::size_t, std::string>> chybne;
    std::size_t batch_end = 0;
    bool batch_meshed = false;
    for (std::size_t pi = 0; pi < total; ++pi) {
        const ProduktStep& prod = walk.products[pi];
        if (zrusit && zrusit()) {
            model.zrusene = true;
            break;
        }
        if (pi >= batch_end) {
            batch_end = koniec_davky(walk.products, pi);
            batch_meshed = predmeshuj(walk.products, pi, batch_end, lin, ang);
        }
        std::optional<SietTvaru> siet;
        std::string failure;
        try {
            // Meshed with its batch: its faces carry their triangulations.
            if (batch_meshed) siet = citaj_siet(prod.shape);
            if (!siet) siet = mesh_shape(prod.shape, lin, ang);
        } catch (const Standard_Failure& e) {
            failure = popis_chyby(e);
        } catch (const base::Error& e) {
            failure = e.type_name() + ": " + e.what();
        } catch (const std::exception& e) {
            failure = std::string("Error: ") + e.what();
        }
        if (!siet) {
            chybne.emplace_back(pi, failure.empty() ? std::string("sieť sa nepodarilo vytvoriť") : failure);
            ++done;
            ohlas_priebeh(priebeh, static_cast<long long>(done), static_cast<long long>(total));
            continue;
        }
        SietProduktu rec;
        rec.pos = std::move(siet->pos);
        rec.idx = std::move(siet->idx);
        rec.nrm = std::move(siet->nrm);
        rec.bmin = {rec.pos[0], rec.pos[1], rec.pos[2]};
        rec.bmax = rec.bmin;
        for (std::size_t i = 3; i < rec.pos.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                rec.bmin[k] = std::min(rec.bmin[k], rec.pos[i + k]);
                rec.bmax[k] = std::max(rec.bmax[k], rec.pos[i + k]);
            }
        const auto t_e = StepClock::now();
        if (hrany) {
            try {
                rec.hrany_mm = edges_shape(prod.shape, lin, ang);
            } catch (...) {
                rec.hrany_mm.clear();
            }
            try {
                rec.kruhy_mm = circles_shape(prod.shape);
            } catch (...) {
                rec.kruhy_mm.clear();
            }
        }
        t_hran += StepClock::now() - t_e;
        meshes.emplace(prod.key, std::move(rec));
        ++done;
        ohlas_priebeh(priebeh, static_cast<long long>(done), static_cast<long long>(total));
    }

    const double mesh_all = sekundy(StepClock::now() - t_mesh);
    model.casy["siet_s"] = base::py::round(mesh_all - sekundy(t_hran), 3);
    model.casy["hrany_s"] = base::py::round(sekundy(t_hran), 3);
    for (const auto& [pi, text] : chybne) {
        const ProduktStep& p = walk.products[pi];
        model.chyby << QString::fromStdString(p.meno + " (" + p.key + "): " + text);
    }
    model.nekompletny = !chybne.empty();

    if (meshes.empty()) {
        model.offset_mm = {0.0, 0.0, 0.0};
        model.strom = novy_koren();
        return model;
    }

    // Model box over the placed product boxes, and the offset.
    constexpr double inf = std::numeric_limits<double>::infinity();
    Vec3 mmin{inf, inf, inf}, mmax{-inf, -inf, -inf};
    for (const InstanciaStep& inst : walk.instances) {
        auto it = meshes.find(inst.produkt);
        if (it == meshes.end()) continue;
        for (const Vec3& c : corners(it->second.bmin, it->second.bmax)) {
            const Vec3 w = umiestni(inst.matrix, c);
            for (int k = 0; k < 3; ++k) {
                mmin[k] = std::min(mmin[k], w[k]);
                mmax[k] = std::max(mmax[k], w[k]);
            }
        }
    }
    const Vec3 offset{(mmin[0] + mmax[0]) / 2.0, (mmin[1] + mmax[1]) / 2.0, mmin[2]};

    // Products into the glTF frame: (x, y, z) mm -> (x, z, -y) m.
    for (const ProduktStep& prod : walk.products) {
        auto it = meshes.find(prod.key);
        if (it == meshes.end()) continue;
        const SietProduktu& rec = it->second;
        Produkt p;
        p.key = prod.key;
        p.meno = prod.meno;
        const std::size_t n = rec.pos.size() / 3;
        p.verts.resize(3 * n);
        p.normals.resize(3 * n);
        for (std::size_t i = 0; i < n; ++i) {
            const double* v = &rec.pos[3 * i];
            p.verts[3 * i] = static_cast<float>(v[0] * S);
            p.verts[3 * i + 1] = static_cast<float>(v[2] * S);
            p.verts[3 * i + 2] = static_cast<float>(-v[1] * S);
            const double* q = &rec.nrm[3 * i];
            float* out = &p.normals[3 * i];
            out[0] = static_cast<float>(q[0]);
            out[1] = static_cast<float>(q[2]);
            out[2] = static_cast<float>(-q[1]);
            normuj(out);
        }
        p.indices.resize(rec.idx.size());
        for (std::size_t i = 0; i < rec.idx.size(); ++i) p.indices[i] = static_cast<std::uint32_t>(rec.idx[i]);
        p.hrany.resize(rec.hrany_mm.size());
        for (std::size_t i = 0; i + 2 < rec.hrany_mm.size(); i += 3) {
            p.hrany[i] = static_cast<float>(rec.hrany_mm[i] * S);
            p.hrany[i + 1] = static_cast<float>(rec.hrany_mm[i + 2] * S);
            p.hrany[i + 2] = static_cast<float>(-rec.hrany_mm[i + 1] * S);
        }
        for (const Kruh& k : rec.kruhy_mm)
            p.kruhy.push_back({k[0] * S, k[2] * S, -k[1] * S, k[3], k[5], -k[4], k[6] * S});
        p.bbox_min_local = rec.bmin;
        p.bbox_max_local = rec.bmax;
        p.pocet_trojuholnikov = static_cast<long long>(p.indices.size() / 3);
        model.produkty.uloz(std::move(p));
    }

    std::unordered_map<std::string, std::string> parent_by_id;
    for (const Json& root : roots) walk_tree(root, parent_by_id);

    KolektorVlastnosti kolektor;
    for (const InstanciaStep& inst : walk.instances) {
        auto it = meshes.find(inst.produkt);
        if (it == meshes.end()) continue;
        const Mat4& M = inst.matrix;
        Mat4 N = jednotkova();
        // N = R A R^T with R mapping (x, y, z) to (x, z, -y); translation R (t - offset) S.
        const int src[3] = {0, 2, 1};
        const double sgn[3] = {1.0, 1.0, -1.0};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) N[4 * r + c] = sgn[r] * sgn[c] * M[4 * src[r] + src[c]];
        const Vec3 t{M[3] - offset[0], M[7] - offset[1], M[11] - offset[2]};
        N[3] = t[0] * S;
        N[7] = t[2] * S;
        N[11] = -t[1] * S;

        Vec3 wmin{inf, inf, inf}, wmax{-inf, -inf, -inf};
        for (const Vec3& c : corners(it->second.bmin, it->second.bmax)) {
            const Vec3 w = umiestni(M, c);
            for (int k = 0; k < 3; ++k) {
                wmin[k] = std::min(wmin[k], w[k]);
                wmax[k] = std::max(wmax[k], w[k]);
            }
        }
        auto parent = parent_by_id.find(inst.id);
        const Json rodic = parent == parent_by_id.end() ? Json() : Json(parent->second);
        const std::string zostava = parent == parent_by_id.end() ? inst.id : parent->second;
        const QString qname = QString::fromStdString(inst.meno);
        const char* druh = PLECH_VZOR().match(qname).hasMatch() ? "plech" : "profil";
        const Produkt* prod = model.produkty.najdi(inst.produkt);

        Json d = Json::object();
        d["id"] = inst.id;
        d["meno"] = inst.meno;
        d["typ"] = "diel";
        d["rodic"] = rodic;
        d["mark"] = inst.meno;
        d["trieda"] = Json();
        d["profil"] = "";
        d["profil_rodina"] = "iné";
        d["material"] = "";
        d["druh"] = druh;
        d["zostava"] = zostava;
        d["bbox_min_mm"] = Json::array({wmin[0] - offset[0], wmin[1] - offset[1], wmin[2] - offset[2]});
        d["bbox_max_mm"] = Json::array({wmax[0] - offset[0], wmax[1] - offset[1], wmax[2] - offset[2]});
        d["trojuholniky"] = prod->pocet_trojuholnikov;
        d["produkt"] = inst.produkt;
        model.diely.push_back(std::move(d));

        Json in = Json::object();
        in["id"] = inst.id;
        in["meno"] = inst.meno;
        in["typ"] = "diel";
        in["druh"] = druh;
        in["produkt"] = inst.produkt;
        in["matrix"] = matica_json(N);
        model.instancie.push_back(std::move(in));

        Json row = Json::object();
        row["mark"] = inst.meno;
        row["meno"] = inst.meno;
        row["druh"] = druh;
        row["dlzka"] = wmax[0] - wmin[0];
        row["sirka"] = wmax[1] - wmin[1];
        row["vyska"] = wmax[2] - wmin[2];
        row["zostava"] = zostava;
        kolektor.pridaj(inst.id, std::move(row));
    }

    model.vlastnosti = kolektor.vysledok();
    model.strom = novy_koren();
    model.strom["deti"] = std::move(roots);
    model.offset_mm = offset;
    model.bbox_min_mm = {mmin[0] - offset[0], mmin[1] - offset[1], mmin[2] - offset[2]};
    model.bbox_max_mm = {mmax[0] - offset[0], mmax[1] - offset[1], mmax[2] - offset[2]};
    model.casy["celkom_s"] = base::py::round(sekundy(StepClock::now() - t0), 3);
    return model;
}

Model3D nacitaj_step(const QString& cesta, const QString& kvalita, const Priebeh& priebeh, const Zrusit& zrusit,
                     bool hrany) {
    const auto t0 = StepClock::now();
    try {
        Handle(TDocStd_Document) doc = citaj_step_dokument(cesta);
        Model3D m = model_z_dokumentu(doc, cesta, kvalita, priebeh, zrusit, hrany, t0);
        // The document's labels refer to one another; drop them explicitly.
        doc->Main().Root().ForgetAllAttributes(Standard_True);
        return m;
    } catch (const Standard_Failure& e) {
        const char* msg = e.GetMessageString();
        throw base::Error(QString::fromUtf8(msg ? msg : ""), e.DynamicType()->Name());
    }
}

}  // namespace viewer::model3d
