#include "viewer/model3d/model3d.hpp"

#include "base/pricina.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "viewer/model3d/glb.hpp"
#include "viewer/model3d/sidecar.hpp"
#include "viewer/model3d/step.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace viewer::model3d {

namespace {

const QRegularExpression& vzor(const char* text) {
    // Patterns are compiled once; QRegularExpression is safe to share for matching.
    static std::mutex guard;
    static std::unordered_map<std::string, std::unique_ptr<QRegularExpression>> cache;
    std::lock_guard lock(guard);
    auto& slot = cache[text];
    if (!slot)
        slot = std::make_unique<QRegularExpression>(QString::fromUtf8(text),
                                                    QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::UseUnicodePropertiesOption);
    return *slot;
}

std::filesystem::path fs_path(const QString& s) { return std::filesystem::path(s.toStdU16String()); }

NacitavacIfc& nacitavac_ifc() {
    static NacitavacIfc n;
    return n;
}

}  // namespace

const QRegularExpression& PLECH_VZOR() { return vzor("(^|[^A-Za-z])(PL|BL|FL)"); }
const QRegularExpression& SKRUTKA_AKOST_VZOR() { return vzor("(4\\.6|5\\.6|8\\.8|10\\.9|12\\.9)"); }
const QRegularExpression& SKRUTKA_PROFIL_VZOR() { return vzor("^(ANCHOR|NUT|WASHER|BOLT)"); }
const QRegularExpression& SKRUTKA_MATERIAL_VZOR() { return vzor("(^|/)(4\\.6|5\\.6|8\\.8|10\\.9|12\\.9)(/|$)"); }

std::string profilova_rodina(const QString& profil) {
    const QString p = base::py::upper(base::py::strip(profil));
    if (p.isEmpty()) return "iné";
    auto zacina = [&](std::initializer_list<const char*> prefixes) {
        for (const char* x : prefixes)
            if (p.startsWith(QString::fromUtf8(x))) return true;
        return false;
    };
    if (zacina({"HEA"})) return "HEA";
    if (zacina({"HEB"})) return "HEB";
    if (zacina({"HEM"})) return "HEM";
    if (zacina({"I"})) return "IPE";
    if (zacina({"U"})) return "U";
    if (zacina({"SHS", "RHS"})) return "SHS/RHS";
    if (zacina({"CHS"})) return "CHS";
    if (zacina({"L"})) return "L";
    if (zacina({"PL", "BL", "FL"})) return "PL";
    if (zacina({"T"})) return "T";
    if (zacina({"Z", "C"})) return "Z/C";
    if (zacina({"RO", "D", "Ø"})) return "CHS";
    // REC<x>x<y> names a rectangle profile, which is a plate by kind.
    if (zacina({"REC"})) return "PL";
    if (zacina({"R"})) return "CHS";
    return "iné";
}

// --- products ---------------------------------------------------------------

Produkt& Produkty::uloz(Produkt p) {
    auto it = index_.find(p.key);
    if (it != index_.end()) {
        items_[it->second] = std::move(p);
        return items_[it->second];
    }
    index_.emplace(p.key, items_.size());
    items_.push_back(std::move(p));
    return items_.back();
}

const Produkt* Produkty::najdi(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second];
}

Produkt* Produkty::najdi(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second];
}

long long Produkty::index(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<long long>(it->second);
}

// --- record -----------------------------------------------------------------

Json novy_koren() {
    Json root = Json::object();
    root["id"] = "root";
    root["meno"] = "Model";
    root["typ"] = "root";
    root["deti"] = Json::array();
    return root;
}

long long pocet_trojuholnikov(const Model3D& m) {
    long long total = 0;
    for (const Json& d : m.diely) {
        if (!d.is_object()) continue;
        auto it = d.find("trojuholniky");
        if (it == d.end() || it->is_null()) continue;
        if (it->is_boolean()) total += it->get<bool>() ? 1 : 0;
        else if (it->is_number_integer()) total += it->get<long long>();
        else if (it->is_number_float()) {
            const double v = it->get<double>();
            if (!std::isfinite(v)) throw base::ValueError("cannot convert float " + base::py::repr(v) + " to integer");
            total += static_cast<long long>(std::trunc(v));
        } else if (it->is_string()) {
            auto v = base::py::parse_int(it->get_ref<const std::string&>());
            if (!v) throw base::ValueError("invalid literal for int(): " + it->get<std::string>());
            total += *v;
        } else {
            throw base::ValueError(std::string("trojuholniky is not a number"));
        }
    }
    return total;
}

std::array<Vec3, 8> corners(const Vec3& bmin, const Vec3& bmax) {
    std::array<Vec3, 8> out{};
    for (int i = 0; i < 8; ++i) {
        out[i][0] = (i & 1) ? bmax[0] : bmin[0];
        out[i][1] = (i & 2) ? bmax[1] : bmin[1];
        out[i][2] = (i & 4) ? bmax[2] : bmin[2];
    }
    return out;
}

std::vector<double> compute_vertex_normals(const std::vector<double>& verts, const std::vector<long long>& faces) {
    const std::size_t nv = verts.size() / 3;
    std::vector<double> acc(nv * 3, 0.0);
    const std::size_t nf = faces.size() / 3;
    for (std::size_t f = 0; f < nf; ++f) {
        long long idx[3] = {faces[3 * f], faces[3 * f + 1], faces[3 * f + 2]};
        for (long long i : idx)
            if (i < 0 || static_cast<std::size_t>(i) >= nv)
                throw IndexError(QStringLiteral("index %1 is out of bounds for %2 vertices").arg(i).arg(nv));
        const double* a = &verts[3 * idx[0]];
        const double* b = &verts[3 * idx[1]];
        const double* c = &verts[3 * idx[2]];
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        for (long long i : idx)
            for (int k = 0; k < 3; ++k) acc[3 * i + k] += n[k];
    }
    for (std::size_t v = 0; v < nv; ++v) {
        double* n = &acc[3 * v];
        double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len == 0.0) len = 1.0;
        for (int k = 0; k < 3; ++k) n[k] /= len;
    }
    return acc;
}

// --- files ------------------------------------------------------------------

void zapis_vsetko(QIODevice& out, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const qint64 chunk = static_cast<qint64>(std::min<std::size_t>(size - done, std::size_t(1) << 30));
        const qint64 w = out.write(data + done, chunk);
        if (w <= 0) throw base::IOError(QStringLiteral("write failed: %1").arg(out.errorString()));
        done += static_cast<std::size_t>(w);
    }
}

void atomicky_zapis(const QString& cesta, const std::function<void(QIODevice&)>& zapis) {
    const QFileInfo target(QFileInfo(cesta).absoluteFilePath());
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder)) throw base::IOError(QStringLiteral("cannot create folder %1").arg(folder));

    // Made new beside the target under a name of bounded length, whatever
    // the target's.
    QFile tmp(base::new_temp_file(target.filePath()));
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString why = tmp.errorString();
        QFile::remove(tmp.fileName());
        throw base::IOError(QStringLiteral("%1: %2").arg(tmp.fileName(), why));
    }
    try {
        zapis(tmp);
        if (!tmp.flush()) throw base::IOError(QStringLiteral("%1: %2").arg(tmp.fileName(), tmp.errorString()));
#ifdef _WIN32
        _commit(tmp.handle());
#else
        ::fsync(tmp.handle());
#endif
        tmp.close();
        std::filesystem::rename(fs_path(tmp.fileName()), fs_path(target.filePath()));
    } catch (const std::filesystem::filesystem_error& e) {
        tmp.close();
        QFile::remove(tmp.fileName());
        throw base::IOError(QStringLiteral("%1: %2").arg(cesta, QString::fromLocal8Bit(e.code().message().c_str())));
    } catch (...) {
        tmp.close();
        QFile::remove(tmp.fileName());
        throw;
    }
}

// --- matrices ---------------------------------------------------------------

Mat4 jednotkova() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Json matica_json(const Mat4& m) {
    Json rows = Json::array();
    for (int r = 0; r < 4; ++r) {
        Json row = Json::array();
        for (int c = 0; c < 4; ++c) row.push_back(m[4 * r + c]);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {
double cislo_matice(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_null()) return std::numeric_limits<double>::quiet_NaN();
    throw base::ValueError(QStringLiteral("matrix entry is not a number"));
}
}  // namespace

Mat4 matica_z_json(const Json& v) {
    Mat4 m{};
    if (v.is_array() && v.size() == 4 && v[0].is_array()) {
        for (int r = 0; r < 4; ++r) {
            const Json& row = v[r];
            if (!row.is_array() || row.size() != 4) throw base::ValueError(QStringLiteral("matrix is not 4x4"));
            for (int c = 0; c < 4; ++c) m[4 * r + c] = cislo_matice(row[c]);
        }
        return m;
    }
    if (v.is_array() && v.size() == 16) {
        for (int i = 0; i < 16; ++i) m[i] = cislo_matice(v[i]);
        return m;
    }
    throw base::ValueError(QStringLiteral("matrix does not hold 16 numbers"));
}

// --- load entry -------------------------------------------------------------

void ohlas_priebeh(const Priebeh& priebeh, long long hotovo, long long spolu) {
    if (!priebeh) return;
    try {
        priebeh(static_cast<int>(hotovo), static_cast<int>(spolu));
    } catch (...) {
        // A failing progress display must not stop the load.
    }
}

void nastav_nacitavac_ifc(NacitavacIfc nacitavac) { nacitavac_ifc() = std::move(nacitavac); }

FileNotFoundError::FileNotFoundError(const QString& path)
    : base::Error(
          path + QStringLiteral(": ") +
              [&path] {
                  const base::PricinaNeotvorenia p = base::pricina_neotvorenia(path);
                  return p.druh == base::Neotvorenie::Nic ? QStringLiteral("no such file") : base::cause_in_words(p);
              }(),
          "FileNotFoundError") {}

Model3D nacitaj(const QString& cesta, const QString& kvalita, const Priebeh& priebeh, const Zrusit& zrusit, bool hrany,
                bool skrutky) {
    if (!QFileInfo(cesta).isFile()) throw FileNotFoundError(cesta);
    const QString name = QFileInfo(cesta).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : base::py::lower(name.mid(dot));
    if (ext == QLatin1String(".ifc") || ext == QLatin1String(".ifczip")) {
        const NacitavacIfc& ifc = nacitavac_ifc();
        if (!ifc) throw base::Error(QStringLiteral("IFC models cannot be read in this build: ") + cesta, "NotImplementedError");
        return ifc(cesta, kvalita, priebeh, zrusit, hrany, skrutky);
    }
    if (ext == QLatin1String(".step") || ext == QLatin1String(".stp"))
        return nacitaj_step(cesta, kvalita, priebeh, zrusit, hrany);
    throw base::ValueError(QStringLiteral("unsupported file type: ") + ext);
}

void uloz_glb(Model3D& m, const QString& cesta) {
    if (m.glb_cesta && QFileInfo(*m.glb_cesta).isFile()) {
        if (base::abspath(cesta) == base::abspath(*m.glb_cesta)) return;
        const QString abs = QFileInfo(cesta).absoluteFilePath();
        const QString folder = QFileInfo(abs).absolutePath();
        if (!QDir().mkpath(folder)) throw base::IOError(QStringLiteral("cannot create folder %1").arg(folder));
        try {
            const auto src = fs_path(*m.glb_cesta);
            const auto dst = fs_path(abs);
            std::filesystem::copy_file(src, dst, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::last_write_time(dst, std::filesystem::last_write_time(src));
            std::filesystem::permissions(dst, std::filesystem::status(src).permissions());
        } catch (const std::filesystem::filesystem_error& e) {
            throw base::IOError(QStringLiteral("%1: %2").arg(cesta, QString::fromLocal8Bit(e.code().message().c_str())));
        }
        return;
    }
    if (m.z_cache)
        throw base::ValueError(QStringLiteral("the model was read from the cache and its GLB file is gone: ") +
                               m.glb_cesta.value_or(QString()));
    zapis_glb(cesta, m, true);
    m.glb_cesta = cesta;
}

std::uint32_t crc32_pridaj(std::uint32_t crc, const char* data, std::size_t size) {
    // zlib takes lengths of 32 bits.
    constexpr std::size_t kKus = std::size_t{1} << 30;
    uLong c = crc;
    while (size > 0) {
        const std::size_t n = std::min(size, kKus);
        c = ::crc32(c, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n));
        data += n;
        size -= n;
    }
    return static_cast<std::uint32_t>(c);
}

}  // namespace viewer::model3d
