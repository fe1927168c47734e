#pragma once
// 3D models for the viewer's 3D page: an IFC or STEP file becomes one
// in-memory record, Model3D, with the shared meshes of its distinct shapes
// (Produkt), their placed instances, the part list, the assembly or spatial
// tree, compact part properties, bolts and timings. The record is written as
// one binary glTF file (glb.hpp) and a sidecar JSON file (sidecar.hpp), kept
// in a model cache keyed by the file's SHA-256 digest (cache.hpp).
//
// Frames: the CAD frame of the source file (Z up; millimetres for STEP,
// metres for IFC geometry) and the glTF frame (Y up, metres) of every product
// mesh and instance matrix; a CAD vector (x, y, z) becomes (x, z, -y).
// Fields named *_mm are CAD-frame millimetres relative to the model offset.
// Every model is re-centred: the offset is the centre of the model's world
// box in X and Y and its lowest Z.
//
// Records hold the readers' mixed-type maps (part records, instances, tree,
// properties, bolts) as base::Json, whose member order is kept: both output
// files depend on it. A key that is "absent" in a record is present with
// null.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QIODevice>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/json.hpp"

namespace viewer::model3d {

using Json = base::Json;
using Vec3 = std::array<double, 3>;
// A 4x4 matrix stored row by row; it acts on column vectors, the
// translation in the fourth column.
using Mat4 = std::array<double, 16>;
// A circle: centre x, y, z, unit axis x, y, z, radius.
using Kruh = std::array<double, 7>;

// Version of the cached data: part of the cache key, written into the GLB
// and the sidecar.
inline constexpr const char* VERZIA = "9";

// CAD -> glTF rotation, rows (1, 0, 0), (0, 0, 1), (0, -1, 0).
inline constexpr double R[3][3] = {{1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, -1.0, 0.0}};

// Proportions of the simplified bolt (relative to the nominal diameter).
inline constexpr double BOLT_HLAVA = 0.7;
inline constexpr double BOLT_MATICA = 0.8;
inline constexpr double BOLT_PODLOZKA = 0.12;
inline constexpr double BOLT_R_HEX = 0.9;
inline constexpr double BOLT_R_PODLOZKA = 1.1;
inline constexpr int BOLT_N_HEX = 6;

// Case-insensitive patterns shared by the readers.
const QRegularExpression& PLECH_VZOR();             // plate or flat bar profile name
const QRegularExpression& SKRUTKA_AKOST_VZOR();     // bolt property class inside a text
const QRegularExpression& SKRUTKA_PROFIL_VZOR();    // fastener profile name
const QRegularExpression& SKRUTKA_MATERIAL_VZOR();  // material name that is a property class

// The family of a profile name, after trimming and full Unicode upper case
// (ø -> Ø): the first matching prefix of HEA, HEB, HEM, I -> IPE, U,
// SHS/RHS, CHS, L, PL/BL/FL -> PL, T, Z and C -> Z/C, RO/D/Ø -> CHS, R ->
// CHS; a name beginning with REC (a rectangle profile without a name) is a
// flat bar, PL. Anything else, and a blank name, is "iné". The one rule of
// section families: the readers write it into the part records, the
// window's colours and the 3D page take it from there.
std::string profilova_rodina(const QString& profil);

// Errors of a whole load.
// "<path>: <why it is no file to read>" (base/pricina.hpp's words).
struct FileNotFoundError : base::Error {
    explicit FileNotFoundError(const QString& path);
};
struct RuntimeError : base::Error {
    explicit RuntimeError(const QString& r) : base::Error(r, "RuntimeError") {}
};
using base::IndexError;

// One shared geometry (one mesh of the GLB) in its own local frame, glTF
// axes, metres. Arrays are flat and row-major: three floats per vertex,
// three indices per triangle, six floats per edge segment.
struct Produkt {
    std::string key;   // key in Model3D::produkty
    std::string meno;  // display name of the shape
    std::vector<float> verts;
    std::vector<float> normals;
    std::vector<std::uint32_t> indices;
    std::vector<float> hrany;  // segments: start x, y, z, end x, y, z
    std::vector<Kruh> kruhy;   // same frame, metres
    Vec3 bbox_min_local{0.0, 0.0, 0.0};
    Vec3 bbox_max_local{0.0, 0.0, 0.0};
    long long pocet_trojuholnikov = 0;
    // Source vertices in the CAD frame, millimetres (three per vertex), and
    // three indices into them per triangle; the IFC reader sets them.
    std::optional<std::vector<double>> verts_cad_mm;
    std::optional<std::vector<long long>> faces_cad;

    std::size_t pocet_vrcholov() const { return verts.size() / 3; }
};

// Products by key, in insertion order. Storing under an existing key
// replaces the product in its first position.
class Produkty {
public:
    Produkt& uloz(Produkt p);
    const Produkt* najdi(const std::string& key) const;
    Produkt* najdi(const std::string& key);
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    std::vector<Produkt>::const_iterator begin() const { return items_.begin(); }
    std::vector<Produkt>::const_iterator end() const { return items_.end(); }
    std::vector<Produkt>::iterator begin() { return items_.begin(); }
    std::vector<Produkt>::iterator end() { return items_.end(); }
    // Position of a key in insertion order, or -1.
    long long index(const std::string& key) const;

private:
    std::vector<Produkt> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A fresh root of the tree: {"id": "root", "meno": "Model", "typ": "root", "deti": []}.
Json novy_koren();

// The result of one load.
struct Model3D {
    Json diely = Json::array();  // one part record per placed part
    Produkty produkty;
    Json strom = novy_koren();
    Vec3 offset_mm{0.0, 0.0, 0.0};
    Vec3 bbox_min_mm{0.0, 0.0, 0.0};
    Vec3 bbox_max_mm{0.0, 0.0, 0.0};
    QString kvalita = QStringLiteral("hruba");
    QString zdroj;
    bool zrusene = false;      // the load was cancelled
    bool nekompletny = false;  // at least one part failed to mesh
    QStringList chyby;         // one message per part that failed
    std::optional<QString> glb_cesta;  // a GLB file that holds this model's geometry
    bool z_cache = false;              // read from the cache
    // One record per placed product: id, meno, typ, druh, produkt, matrix
    // (4x4 rows, glTF frame, metres, re-centred); IFC adds cad_matrix.
    Json instancie = Json::array();
    Json vlastnosti = Json::object();  // {riadky, podla_id}
    Json skrutky = Json::array();      // bolt axes (IFC)
    Json diery = Json::object();       // carried through unchanged
    Json casy = Json::object();        // siet_s, hrany_s, celkom_s
};

// The number of triangles shown: the sum of the part records' trojuholniky
// (each instance counts its product again); 0 where the key is missing.
long long pocet_trojuholnikov(const Model3D& m);

// The eight corners of the box from bmin to bmax; corner i takes x from bmax
// when bit 0 of i is set, y when bit 1 is, z when bit 2 is.
std::array<Vec3, 8> corners(const Vec3& bmin, const Vec3& bmax);

// Smooth vertex normals: every triangle's unnormalised cross product
// (b - a) x (c - a) is added to its three vertices, then each sum is divided
// by its length (a zero sum stays zero). verts: three per vertex; faces:
// three indices per triangle. An index outside the vertices throws IndexError.
std::vector<double> compute_vertex_normals(const std::vector<double>& verts, const std::vector<long long>& faces);

// Writes `cesta` atomically: a temporary file "<name>.<random>.tmp" in the
// target's folder (created with its parents) receives the content from
// `zapis`, is flushed to disk and renamed over the target. When writing or
// renaming fails the temporary file is deleted and the error continues; the
// target keeps its previous content.
void atomicky_zapis(const QString& cesta, const std::function<void(QIODevice&)>& zapis);
// Writes all bytes or throws base::IOError (for use inside `zapis`).
void zapis_vsetko(QIODevice& out, const char* data, std::size_t size);

// The CRC-32 (zlib's, as in ZIP and PNG) of `crc`'s bytes followed by
// `data`; start with 0.
std::uint32_t crc32_pridaj(std::uint32_t crc, const char* data, std::size_t size);

// Matrices in records: four rows of four numbers.
Json matica_json(const Mat4& m);
// Reads a matrix given as four rows of four numbers or as 16 numbers; null
// entries read as NaN. Throws base::ValueError for any other shape.
Mat4 matica_z_json(const Json& v);
Mat4 jednotkova();

// Progress (done, in all) and cancel callbacks of a load; both are called
// synchronously from the loading thread.
using Priebeh = std::function<void(int, int)>;
using Zrusit = std::function<bool()>;

// Calls the progress callback, ignoring anything it throws.
void ohlas_priebeh(const Priebeh& priebeh, long long hotovo, long long spolu);

// The IFC loader: (cesta, kvalita, priebeh, zrusit, hrany, skrutky).
using NacitavacIfc = std::function<Model3D(const QString&, const QString&, const Priebeh&, const Zrusit&, bool, bool)>;
// Installs the IFC loader that nacitaj uses for .ifc and .ifczip files.
void nastav_nacitavac_ifc(NacitavacIfc nacitavac);

// Loads an IFC or STEP file by its extension (case-insensitive): .ifc and
// .ifczip go to the IFC loader, .step and .stp to the STEP reader. A path
// that is no regular file throws FileNotFoundError (the path as message);
// another extension throws base::ValueError "unsupported file type: <ext>".
// kvalita "jemna" meshes finely, any other text coarsely; skrutky (load the
// fasteners) matters for IFC only.
Model3D nacitaj(const QString& cesta, const QString& kvalita = QStringLiteral("hruba"), const Priebeh& priebeh = {},
                const Zrusit& zrusit = {}, bool hrany = true, bool skrutky = false);

// Loads through the model cache in the folder `adresar` (created when
// missing): a second opening of the same content with the same options reads
// only the sidecar (z_cache true, glb_cesta the cached GLB, zdroj = cesta).
// See cache.hpp for the key, the lock and the rules of what is stored.
Model3D nacitaj_cache(const QString& cesta, const QString& kvalita, const QString& adresar, const Priebeh& priebeh = {},
                      const Zrusit& zrusit = {}, bool hrany = true, bool skrutky = false);

// Writes the model's GLB to `cesta`, or copies the GLB file that already
// holds it (glb_cesta) keeping its time stamps and permissions. A record read
// from the cache whose GLB file is gone holds no geometry: base::ValueError.
void uloz_glb(Model3D& m, const QString& cesta);

}  // namespace viewer::model3d
