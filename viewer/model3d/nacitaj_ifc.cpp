#include "viewer/model3d/nacitaj_ifc.hpp"

#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/py/pynum.hpp"
#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "ifc/util.hpp"
#include "viewer/model3d/fastener.hpp"
#include "viewer/model3d/hrany_ifc.hpp"
#include "viewer/model3d/ifc_diely.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"
#include "viewer/model3d/skrutky.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::model3d {

namespace {

using NacitajIfcClock = std::chrono::steady_clock;

constexpr double MM = 1000.0;
// The parts shown: beams, columns, members, plates, and the accessories
// with a body (embedded plates, studs, anchors), which a fabricator expects
// to see among the model's parts.
constexpr const char* GEOM_TYPY[] = {"IfcBeam", "IfcColumn", "IfcMember", "IfcPlate", "IfcDiscreteAccessory"};

double sekundy_od(NacitajIfcClock::time_point t) {
    return base::py::round(std::chrono::duration<double>(NacitajIfcClock::now() - t).count(), 3);
}

// A product of the load: the mesh as the library gave it (CAD frame,
// metres) and, once products are built, its circles in the same frame.
struct ProduktDat {
    ProduktIfc data;
    std::vector<Kruh> kruhy_m;
};

// The product data by key, in insertion order; storing under an existing key
// replaces the entry in its place.
class ProduktyDat {
public:
    ProduktDat* najdi(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &polozky_[it->second].second;
    }
    void uloz(const std::string& key, ProduktDat p) {
        auto [it, nove] = index_.emplace(key, polozky_.size());
        if (nove) polozky_.emplace_back(key, std::move(p));
        else polozky_[it->second].second = std::move(p);
    }
    std::vector<std::pair<std::string, ProduktDat>>& polozky() { return polozky_; }
    bool empty() const { return polozky_.empty(); }
    // The meshes of the given keys, for lookups by key.
    std::unordered_map<std::string, ProduktIfc> mapa(const std::unordered_set<std::string>& kluce) const {
        std::unordered_map<std::string, ProduktIfc> m;
        for (const auto& [k, p] : polozky_)
            if (kluce.count(k)) m.emplace(k, p.data);
        return m;
    }

private:
    std::vector<std::pair<std::string, ProduktDat>> polozky_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Property rows by id, in the order ids were first stored.
class RiadkyDielov {
public:
    void uloz(const std::string& id, Json row) {
        auto [it, nove] = index_.emplace(id, polozky_.size());
        if (nove) polozky_.emplace_back(id, std::move(row));
        else polozky_[it->second].second = std::move(row);
    }
    const Json* najdi(const std::string& id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : &polozky_[it->second].second;
    }
    const std::vector<std::pair<std::string, Json>>& polozky() const { return polozky_; }

private:
    std::vector<std::pair<std::string, Json>> polozky_;
    std::unordered_map<std::string, std::size_t> index_;
};

std::string trieda_prvku(const ifc::Entity& el) { return std::string(el.is_a()); }

// The GlobalId for a message; "" when it cannot be read.
std::string gid_prvku(const ifc::Entity& el) {
    try {
        return ifc_text(el, "GlobalId");
    } catch (...) {
        return {};
    }
}

Vec3 transformuj(const Mat4& M, const Vec3& p) {
    Vec3 q{};
    for (int r = 0; r < 3; ++r) q[r] = M[4 * r] * p[0] + M[4 * r + 1] * p[1] + M[4 * r + 2] * p[2] + M[4 * r + 3];
    return q;
}

Vec3 otoc(const Mat4& M, const Vec3& v) {
    Vec3 q{};
    for (int r = 0; r < 3; ++r) q[r] = M[4 * r] * v[0] + M[4 * r + 1] * v[1] + M[4 * r + 2] * v[2];
    return q;
}

void rozsir(Vec3& lo, Vec3& hi, const Vec3& p) {
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
    }
}

// The world box of a local box placed by M.
std::pair<Vec3, Vec3> svetovy_box(const Mat4& M, const Vec3& bmin, const Vec3& bmax) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Vec3& c : corners(bmin, bmax)) rozsir(lo, hi, transformuj(M, c));
    return {lo, hi};
}

Json mm_od_offsetu(const Vec3& p, const Vec3& offset) {
    return Json::array({(p[0] - offset[0]) * MM, (p[1] - offset[1]) * MM, (p[2] - offset[2]) * MM});
}

// A row's value under `kluc`, or `inak` when the row lacks the key.
Json hodnota_alebo(const Json& row, const char* kluc, Json inak) {
    auto it = row.find(kluc);
    return it == row.end() ? std::move(inak) : *it;
}

// One product in the glTF frame from its CAD-frame mesh.
Produkt postav_produkt(const std::string& key, ProduktDat& pd, bool hrany) {
    const ProduktIfc& d = pd.data;
    const std::size_t n = d.verts.size() / 3;
    Produkt p;
    p.key = key;
    p.meno = d.meno;
    p.verts.resize(3 * n);
    std::vector<double> gltf(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = d.verts[3 * i], y = d.verts[3 * i + 1], z = d.verts[3 * i + 2];
        p.verts[3 * i] = static_cast<float>(x);
        p.verts[3 * i + 1] = static_cast<float>(z);
        p.verts[3 * i + 2] = static_cast<float>(-y);
    }
    for (std::size_t i = 0; i < 3 * n; ++i) gltf[i] = p.verts[i];
    const std::vector<long long> faces(d.faces.begin(), d.faces.end());
    const std::vector<double> normals = compute_vertex_normals(gltf, faces);
    p.normals.assign(normals.begin(), normals.end());
    p.indices.reserve(d.faces.size());
    for (std::int64_t f : d.faces) p.indices.push_back(static_cast<std::uint32_t>(f));

    pd.kruhy_m.clear();
    if (hrany) {
        const std::vector<Hrana> pary = ifc_mesh_edges(d.verts, d.faces);
        if (!pary.empty()) {
            p.hrany.reserve(pary.size() * 6);
            for (const Hrana& h : pary)
                for (std::int64_t v : {h[0], h[1]}) {
                    const double* q = &d.verts[3 * static_cast<std::size_t>(v)];
                    p.hrany.push_back(static_cast<float>(q[0]));
                    p.hrany.push_back(static_cast<float>(q[2]));
                    p.hrany.push_back(static_cast<float>(-q[1]));
                }
            pd.kruhy_m = find_circles(pary, d.verts, 8, 0.01, 0.0002);
        }
    }
    for (const Kruh& c : pd.kruhy_m) p.kruhy.push_back({c[0], c[2], -c[1], c[3], c[5], -c[4], c[6]});
    p.bbox_min_local = d.bbox_min;
    p.bbox_max_local = d.bbox_max;
    p.pocet_trojuholnikov = static_cast<long long>(p.indices.size() / 3);
    std::vector<double> cad_mm(d.verts.size());
    for (std::size_t i = 0; i < cad_mm.size(); ++i) cad_mm[i] = d.verts[i] * MM;
    p.verts_cad_mm = std::move(cad_mm);
    p.faces_cad = faces;
    return p;
}

}  // namespace

Model3D nacitaj_ifc(const QString& cesta, const QString& kvalita, const Priebeh& priebeh, const Zrusit& zrusit,
                    bool hrany, bool skrutky) {
    const auto t_zaciatok = NacitajIfcClock::now();
    const std::unique_ptr<ifc::File> f = ifc::File::open(cesta);

    // The elements, class by class; a class the schema lacks gives none.
    std::vector<const ifc::Entity*> geom_prvky;
    for (const char* t : GEOM_TYPY) {
        try {
            for (const ifc::Entity* e : f->by_type(t)) geom_prvky.push_back(e);
        } catch (...) {
        }
    }
    // A model without beams, columns, members and plates has its parts as
    // building element proxies, each with a body (as the converter takes
    // them); one whose body cannot be told is meshed and named by the mesh.
    if (ifc::proxies_are_parts(*f)) {
        try {
            for (const ifc::Entity* e : f->by_type("IfcBuildingElementProxy")) {
                bool telo = true;
                try {
                    telo = !e->get("Representation").is_none() && ifc::has_body(*e);
                } catch (...) {
                }
                if (telo) geom_prvky.push_back(e);
            }
        } catch (...) {
        }
    }
    std::unordered_set<int> geom_id;
    for (const ifc::Entity* e : geom_prvky) geom_id.insert(e->id());
    std::vector<const ifc::Entity*> fasteners;
    double unit_scale = 1.0;
    if (skrutky) {
        try {
            fasteners = f->by_type("IfcMechanicalFastener");
            const double s = ifc::unit_scale(*f);
            unit_scale = std::isfinite(s) && s != 0.0 ? s : 1.0;
        } catch (...) {
            fasteners.clear();
            unit_scale = 1.0;
        }
    }

    std::vector<const ifc::Entity*> do_stromu = geom_prvky;
    do_stromu.insert(do_stromu.end(), fasteners.begin(), fasteners.end());
    const StromIfc strom = build_ifc_tree(do_stromu);

    // Product frames: shared geometry keeps one key, every shape its own
    // placement.
    ifc::GeomSettings settings;
    settings.world_coords = false;

    Model3D m;
    m.kvalita = kvalita;
    m.zdroj = cesta;
    // Classes the file's schema lacks, once per class.
    for (const std::string& w : f->class_warnings()) m.chyby << QString::fromStdString(w);
    std::vector<InstanciaIfc> instancie;
    ProduktyDat produkty;
    // Elements whose mesh lacks something (an opening not cut, a clipping
    // not applied): GlobalId -> what; shown, and marked in their records.
    std::unordered_map<std::string, std::vector<std::string>> neuplne;
    const long long spolu = static_cast<long long>(geom_prvky.size());
    long long hotovo = 0;
    const auto t_siet = NacitajIfcClock::now();
    if (!geom_prvky.empty()) {
        ifc::ShapeIterator it(*f, settings, geom_prvky, 0);
        auto vezmi = [&](const ifc::IteratorShape& tvar) {
            const ifc::Entity& el = f->by_id(tvar.id);
            if (!geom_id.contains(el.id()) || !tvar.mesh) return;
            const ifc::Mesh& sie = *tvar.mesh;
            if (sie.verts.size() < 3 || sie.faces.size() < 3) return;
            const std::string gid = ifc_text(el, "GlobalId");
            const std::string meno = ifc_text(el, "Name");
            const std::string typ = trieda_prvku(el);
            const std::string& key = tvar.geometry_id;
            const Mat4 matica = ifc_matrix(tvar);
            if (!produkty.najdi(key)) {
                ProduktDat pd;
                pd.data.meno = !meno.empty() ? meno : !typ.empty() ? typ : key;
                pd.data.verts = sie.verts;
                pd.data.verts.resize(sie.verts.size() / 3 * 3);
                pd.data.faces = sie.faces;
                pd.data.faces.resize(sie.faces.size() / 3 * 3);
                std::tie(pd.data.bbox_min, pd.data.bbox_max) = rozsah_vrcholov(pd.data.verts);
                produkty.uloz(key, std::move(pd));
            }
            if (!tvar.incomplete.empty() && neuplne.emplace(gid, tvar.incomplete).second) {
                QString text = QString::fromStdString(gid + " (" + typ + "): ") + QStringLiteral("sieť je neúplná: ");
                for (std::size_t k = 0; k < tvar.incomplete.size(); ++k)
                    text += (k ? QStringLiteral("; ") : QString()) + QString::fromStdString(tvar.incomplete[k]);
                m.chyby << text;
            }
            InstanciaIfc inst;
            inst.id = gid;
            inst.meno = meno.empty() ? gid : meno;
            inst.typ = typ;
            inst.produkt = key;
            inst.matrix = matica;
            instancie.push_back(std::move(inst));
        };
        if (it.initialize()) {
            for (;;) {
                if (zrusit && zrusit()) {
                    m.zrusene = true;
                    break;
                }
                try {
                    vezmi(it.get());
                } catch (...) {
                    // The shape is dropped; the meshing report names its element.
                }
                ++hotovo;
                ohlas_priebeh(priebeh, hotovo, spolu);
                if (!it.next()) break;
            }
        }
    }
    m.casy["siet_s"] = sekundy_od(t_siet);

    // Every collected element with a representation that gave no instance.
    {
        std::unordered_set<std::string> s_instanciou;
        for (const InstanciaIfc& i : instancie) s_instanciou.insert(i.id);
        for (const ifc::Entity* el : geom_prvky) {
            std::string gid;
            bool ma_reprezentaciu = false;
            try {
                gid = ifc_text(*el, "GlobalId");
                ma_reprezentaciu = !el->get("Representation").is_none();
            } catch (...) {
                continue;
            }
            if (ma_reprezentaciu && !s_instanciou.count(gid)) {
                m.chyby << QString::fromStdString(gid + " (" + trieda_prvku(*el) + "): ") +
                               QStringLiteral("sieť sa nepodarilo vytvoriť");
                m.nekompletny = true;
            }
        }
    }

    // Modelled bolts: one product per representation map.
    Json bolt_info = Json::object();
    std::vector<const ifc::Entity*> zaloha, zlyhane;
    if (skrutky && !fasteners.empty()) {
        GeometriaSkrutiek g = fastener_geometria(fasteners, settings, unit_scale);
        for (auto& [key, p] : g.produkty) produkty.uloz(key, ProduktDat{std::move(p), {}});
        for (InstanciaIfc& i : g.instancie) instancie.push_back(std::move(i));
        bolt_info = std::move(g.info_podla_id);
        zaloha = std::move(g.bez_reprezentacie);
        zlyhane = std::move(g.zlyhane);
    }
    if (instancie.empty()) {
        m.offset_mm = {0.0, 0.0, 0.0};
        m.strom = novy_koren();
        return m;
    }

    // Simplified bolts for the fasteners without a modelled body.
    std::vector<UdajeSkrutky> bolt_data;
    if (skrutky) {
        for (const ifc::Entity* el : zaloha) {
            const std::string gid = gid_prvku(*el);
            try {
                if (auto u = skrutka_udaje(*el, unit_scale))
                    bolt_data.push_back(std::move(*u));
                else
                    m.chyby << QString::fromStdString(gid) +
                                   QStringLiteral(" (IfcMechanicalFastener): chýbajú údaje skrutky (priemer/dĺžka)");
            } catch (...) {
                m.chyby << QString::fromStdString(gid) +
                               QStringLiteral(" (IfcMechanicalFastener): geometria skrutky sa nepodarilo vytvoriť");
            }
        }
        for (const ifc::Entity* el : zlyhane)
            m.chyby << QString::fromStdString(gid_prvku(*el)) +
                           QStringLiteral(" (IfcMechanicalFastener): geometria skrutky sa nepodarilo vytvoriť");
    }

    // The model's world box and the offset that re-centres it.
    constexpr double inf = std::numeric_limits<double>::infinity();
    Vec3 bmin{inf, inf, inf}, bmax{-inf, -inf, -inf};
    for (const InstanciaIfc& i : instancie) {
        const ProduktDat* pd = produkty.najdi(i.produkt);
        if (!pd) continue;
        const auto [lo, hi] = svetovy_box(i.matrix, pd->data.bbox_min, pd->data.bbox_max);
        rozsir(bmin, bmax, lo);
        rozsir(bmin, bmax, hi);
    }
    for (const UdajeSkrutky& b : bolt_data)
        for (const Mat4& M : b.matice) {
            const auto [lo, hi] = svetovy_box(M, b.bmin_local, b.bmax_local);
            rozsir(bmin, bmax, lo);
            rozsir(bmin, bmax, hi);
        }
    const Vec3 offset{(bmin[0] + bmax[0]) / 2.0, (bmin[1] + bmax[1]) / 2.0, bmin[2]};

    // Products in the glTF frame, with their edges and circles.
    const auto t_hrany = NacitajIfcClock::now();
    for (auto& [key, pd] : produkty.polozky()) {
        if (zrusit && zrusit()) {
            m.zrusene = true;
            break;
        }
        m.produkty.uloz(postav_produkt(key, pd, hrany));
    }
    m.casy["hrany_s"] = sekundy_od(t_hrany);
    if (m.produkty.empty()) {
        m.offset_mm = {0.0, 0.0, 0.0};
        m.strom = novy_koren();
        return m;
    }

    // Property rows: the elements', then the modelled bolts'.
    RiadkyDielov part_info;
    for (const ifc::Entity* el : geom_prvky) {
        try {
            Json row = ifc_part_info(*el);
            part_info.uloz(ifc_text(*el, "GlobalId"), std::move(row));
        } catch (...) {
        }
    }
    for (auto it = bolt_info.begin(); it != bolt_info.end(); ++it) part_info.uloz(it.key(), it.value());
    KolektorVlastnosti kolektor;
    for (const auto& [id, row] : part_info.polozky()) kolektor.pridaj(id, row);

    // Part and instance records of the meshed elements and modelled bolts.
    const Json prazdny = Json::object();
    for (const InstanciaIfc& inst : instancie) {
        if (!m.produkty.najdi(inst.produkt)) continue;
        const ProduktDat& pd = *produkty.najdi(inst.produkt);
        const Mat4& M = inst.matrix;
        Mat4 gltf = jednotkova(), cad = jednotkova();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                double s = 0.0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) s += R[r][i] * M[4 * i + j] * R[c][j];
                gltf[4 * r + c] = s;
                cad[4 * r + c] = M[4 * r + c];
            }
            double t = 0.0;
            for (int i = 0; i < 3; ++i) t += R[r][i] * (M[4 * i + 3] - offset[i]);
            gltf[4 * r + 3] = t;
            cad[4 * r + 3] = (M[4 * r + 3] - offset[r]) * MM;
        }
        const auto [wmin, wmax] = svetovy_box(M, pd.data.bbox_min, pd.data.bbox_max);
        const Json* najdeny = part_info.najdi(inst.id);
        const Json& info = najdeny && najdeny->is_object() ? *najdeny : prazdny;
        const Json mark_v = hodnota_alebo(info, "mark", Json());
        const Json zostava = hodnota_alebo(info, "zostava", Json());
        const UzolIfc* uzol = strom.najdi(!inst.fastener_gid.empty() ? inst.fastener_gid : inst.id);
        const Json rodic = uzol && uzol->rodic ? Json(*uzol->rodic) : Json();
        Json kruhy = Json::array();
        for (const Kruh& c : pd.kruhy_m) {
            const Vec3 cw = transformuj(M, {c[0], c[1], c[2]});
            const Vec3 nw = otoc(M, {c[3], c[4], c[5]});
            kruhy.push_back(Json::array({(cw[0] - offset[0]) * MM, (cw[1] - offset[1]) * MM,
                                         (cw[2] - offset[2]) * MM, nw[0], nw[1], nw[2], c[6] * MM}));
        }
        const Json druh = hodnota_alebo(info, "druh", "profil");

        Json diel = Json::object();
        diel["id"] = inst.id;
        diel["meno"] = inst.meno;
        diel["typ"] = inst.typ;
        diel["rodic"] = rodic;
        diel["mark"] = je_prazdna(mark_v) ? Json(inst.id) : mark_v;
        diel["trieda"] = hodnota_alebo(info, "trieda", Json());
        diel["profil"] = hodnota_alebo(info, "profil", "");
        diel["profil_rodina"] = hodnota_alebo(info, "profil_rodina", "iné");
        diel["material"] = hodnota_alebo(info, "material", "");
        diel["druh"] = druh;
        diel["zostava"] = zostava;
        diel["bez_zostavy"] = zostava.is_null();
        diel["bbox_min_mm"] = mm_od_offsetu(wmin, offset);
        diel["bbox_max_mm"] = mm_od_offsetu(wmax, offset);
        diel["trojuholniky"] = m.produkty.najdi(inst.produkt)->pocet_trojuholnikov;
        diel["produkt"] = inst.produkt;
        diel["kruhy"] = std::move(kruhy);
        if (const auto n = neuplne.find(inst.id); n != neuplne.end()) {
            diel["nekompletny"] = true;
            diel["chyby_geometrie"] = n->second;
        }
        m.diely.push_back(std::move(diel));

        Json zaznam = Json::object();
        zaznam["id"] = inst.id;
        zaznam["meno"] = inst.meno;
        zaznam["typ"] = inst.typ;
        zaznam["druh"] = druh;
        zaznam["produkt"] = inst.produkt;
        zaznam["matrix"] = matica_json(gltf);
        zaznam["cad_matrix"] = matica_json(cad);
        m.instancie.push_back(std::move(zaznam));
    }

    // Simplified bolts, with their rows in the same collector.
    if (skrutky && !bolt_data.empty()) pridaj_skrutky(m, bolt_data, offset, kolektor);
    m.vlastnosti = kolektor.vysledok();

    // Bolt axes of the modelled bolts (the simplified ones have none here).
    try {
        std::unordered_set<std::string> bolt_produkty;
        for (const InstanciaIfc& i : instancie)
            if (i.typ == "IfcMechanicalFastener") bolt_produkty.insert(i.produkt);
        const Json osy = bolt_osy(instancie, produkty.mapa(bolt_produkty), bolt_info);
        Json out = Json::array();
        for (const Json& o : osy) {
            Json rec = Json::object();
            rec["id"] = o.at("id");
            rec["d_mm"] = o.at("d_mm");
            rec["L_mm"] = o.at("L_mm");
            rec["pset_hole"] = o.at("pset_hole");
            for (const char* k : {"p0", "p1"}) {
                const Json& p = o.at(k);
                rec[k] = mm_od_offsetu({p.at(0).get<double>(), p.at(1).get<double>(), p.at(2).get<double>()}, offset);
            }
            out.push_back(std::move(rec));
        }
        m.skrutky = std::move(out);
        m.diery = Json::object();
    } catch (...) {
        m.skrutky = Json::array();
        m.diery = Json::object();
    }

    m.strom = strom.strom_json();
    m.offset_mm = {offset[0] * MM, offset[1] * MM, offset[2] * MM};
    m.bbox_min_mm = {(bmin[0] - offset[0]) * MM, (bmin[1] - offset[1]) * MM, (bmin[2] - offset[2]) * MM};
    m.bbox_max_mm = {(bmax[0] - offset[0]) * MM, (bmax[1] - offset[1]) * MM, (bmax[2] - offset[2]) * MM};
    m.casy["celkom_s"] = sekundy_od(t_zaciatok);
    return m;
}

void zapni_nacitanie_ifc() { nastav_nacitavac_ifc(nacitaj_ifc); }

}  // namespace viewer::model3d
