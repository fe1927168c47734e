#include "viewer/model3d/cache.hpp"

#include "platform/paths.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/json.hpp"
#include "platform/process.hpp"
#include "viewer/model3d/glb.hpp"
#include "viewer/model3d/sidecar.hpp"

#ifndef _WIN32
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace viewer::model3d {

namespace {

using CacheClock = std::chrono::steady_clock;

#ifdef _WIN32
// The lock file's owner, when it can be told: nullopt for an empty or
// unreadable file.
std::optional<long long> vlastnik_zamku(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = f.read(32).trimmed();
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    bool ok = false;
    const long long pid = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return pid;
}
#endif

bool zamok_stary(const QString& path) {
#ifndef _WIN32
    // Held while its holder's lock on it stands, whatever it says.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool volny = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return volny;
#else
    if (auto pid = vlastnik_zamku(path)) return !platform::process_alive(*pid);
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const qint64 age_ms = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return age_ms > static_cast<qint64>(ZAMOK_BEZ_PID_S * 1000.0);
#endif
}

// What an entry's ".sum" says.
struct Kontrola {
    unsigned long long glb_bajty = 0, json_bajty = 0;
    std::uint32_t glb_crc = 0, json_crc = 0;
    std::vector<UsekClena> cleny;
};

Json dvojica(unsigned long long bajty, std::uint32_t crc) { return Json::array({bajty, crc}); }

void zapis_kontrolu(const QString& cesta, unsigned long long glb_bajty, std::uint32_t glb_crc,
                    const ZapisanySidecar& json) {
    Json cleny = Json::array();
    for (const UsekClena& c : json.cleny)
        cleny.push_back(Json::array({c.meno, static_cast<unsigned long long>(c.od), static_cast<unsigned long long>(c.po)}));
    Json k = Json::object();
    k["verzia"] = VERZIA;
    k["glb"] = dvojica(glb_bajty, glb_crc);
    k["json"] = dvojica(json.bajty, json.crc32);
    k["cleny"] = std::move(cleny);
    const std::string text = base::dumps(k);
    atomicky_zapis(cesta, [&](QIODevice& fh) { zapis_vsetko(fh, text.data(), text.size()); });
}

// The entry's check, or nothing when there is none or it does not read as
// one (the entry is then checked by reading it whole).
std::optional<Kontrola> citaj_kontrolu(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // A check is small; anything larger is no check of this program.
    if (f.size() > (64 << 10)) return std::nullopt;
    try {
        const Json k = base::parse_json(f.readAll().toStdString());
        if (!k.is_object() || k.value("verzia", Json()) != Json(VERZIA)) return std::nullopt;
        auto dvojica = [&](const char* kluc, unsigned long long& bajty, std::uint32_t& crc) {
            const Json& d = k.at(kluc);
            if (!d.is_array() || d.size() != 2 || !d[0].is_number_unsigned() || !d[1].is_number_unsigned() ||
                d[1].get<unsigned long long>() > 0xffffffffull)
                throw base::ValueError(QStringLiteral("not a length and a CRC"));
            bajty = d[0].get<unsigned long long>();
            crc = static_cast<std::uint32_t>(d[1].get<unsigned long long>());
        };
        Kontrola out;
        dvojica("glb", out.glb_bajty, out.glb_crc);
        dvojica("json", out.json_bajty, out.json_crc);
        const Json& cleny = k.at("cleny");
        if (!cleny.is_array()) return std::nullopt;
        for (const Json& c : cleny) {
            if (!c.is_array() || c.size() != 3 || !c[0].is_string() || !c[1].is_number_unsigned() ||
                !c[2].is_number_unsigned())
                return std::nullopt;
            out.cleny.push_back({c[0].get<std::string>(), c[1].get<std::size_t>(), c[2].get<std::size_t>()});
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The CRC-32 of a file read in 1 MiB chunks, or nothing when it cannot be
// read to its end; gives up (base::Error) when `zrusit` turns true.
std::optional<std::uint32_t> crc_suboru(const QString& cesta, const std::atomic<bool>* zrusit) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    std::uint32_t crc = 0;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        if (zrusit && zrusit->load()) throw base::Error(QStringLiteral("zrušené"));
        const qint64 n = f.read(chunk.data(), chunk.size());
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        crc = crc32_pridaj(crc, chunk.constData(), static_cast<std::size_t>(n));
    }
    return crc;
}

// A hit with a check: both files as they were written, then the sidecar's
// members from their places. Nothing when a file changed since (a miss), or
// when the check itself does not fit the sidecar (then read whole).
std::optional<Model3D> z_kontrolovanych(const QString& glb, const QString& json, const Kontrola& k,
                                        const CitanieSidecaru& citanie, const Najdene& najdene, bool& citat_cely) {
    citat_cely = false;
    if (static_cast<unsigned long long>(QFileInfo(glb).size()) != k.glb_bajty ||
        static_cast<unsigned long long>(QFileInfo(json).size()) != k.json_bajty)
        return std::nullopt;
    // Both whole: the page may start on them while their contents are checked.
    if (najdene) najdene(glb, json);
    // The GLB on a thread of its own while the sidecar is read here.
    std::future<std::optional<std::uint32_t>> glb_crc;
    try {
        glb_crc = std::async(std::launch::async, [glb, zrusit = citanie.zrusit] { return crc_suboru(glb, zrusit); });
    } catch (const std::system_error&) {
    }
    QByteArray bytes;
    bool json_ok = false;
    try {
        bytes = base::read_bytes(json);
        json_ok = static_cast<unsigned long long>(bytes.size()) == k.json_bajty &&
                  crc32_pridaj(0, bytes.constData(), static_cast<std::size_t>(bytes.size())) == k.json_crc;
    } catch (const std::exception&) {
        json_ok = false;
    }
    const std::optional<std::uint32_t> g = glb_crc.valid() ? glb_crc.get() : crc_suboru(glb, citanie.zrusit);
    if (!json_ok || g != k.glb_crc) return std::nullopt;
    try {
        return nacitaj_z_usekov(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), k.cleny,
                                citanie);
    } catch (const std::exception&) {
        if (citanie.zrusit && citanie.zrusit->load()) throw;
        citat_cely = true;
        return std::nullopt;
    }
}

std::optional<Model3D> z_cache(const QString& glb, const QString& json, const QString& cesta, const Priebeh& priebeh,
                               const CitanieSidecaru& citanie, const Najdene& najdene) {
    if (!QFileInfo(glb).isFile() || !QFileInfo(json).isFile()) return std::nullopt;
    // A GLB cut short (a crash or power loss during its write) or a sidecar
    // that cannot be read is a miss: the entry is computed and written again.
    if (!glb_cely(glb)) return std::nullopt;
    Model3D m;
    bool oznamene = false;
    // An entry without its check (its write did not end) is a miss: a GLB
    // damaged inside, at its whole length, would read as a model.
    const std::optional<Kontrola> k = citaj_kontrolu(kontrola_k_json(json));
    if (!k) return std::nullopt;
    bool citat_cely = false;
    {
        try {
            if (auto hit = z_kontrolovanych(glb, json, *k, citanie, najdene, citat_cely)) {
                m = std::move(*hit);
            } else if (!citat_cely) {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;  // called off
        }
        oznamene = true;
    }
    if (citat_cely) {
        try {
            m = nacitaj_z_json(json, citanie);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (najdene && !oznamene) najdene(glb, json);
    }
    m.glb_cesta = glb;
    m.z_cache = true;
    m.zdroj = cesta;
    ohlas_priebeh(priebeh, static_cast<long long>(m.diely.size()), static_cast<long long>(m.diely.size()));
    return m;
}

}  // namespace

// The model cache lives in the user's local application-data folder
// (%LOCALAPPDATA% on Windows, $XDG_DATA_HOME or ~/.local/share elsewhere).
QString cache_adresar() {
    return QDir::toNativeSeparators(QDir(platform::local_app_data()).filePath(QStringLiteral("Velbrant/cache3d")));
}

QString sha256_suboru(const QString& cesta, const std::atomic<bool>* zrusit) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) throw base::IOError(QStringLiteral("%1: %2").arg(cesta, f.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk;
    for (;;) {
        if (zrusit && zrusit->load()) throw base::Error(QStringLiteral("zrušené"));
        chunk = f.read(1 << 20);
        if (chunk.isEmpty()) break;
        hash.addData(chunk);
    }
    if (f.error() != QFileDevice::NoError) throw base::IOError(QStringLiteral("%1: %2").arg(cesta, f.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

QString kluc_cache(const QString& sha256, const QString& kvalita, bool hrany, bool skrutky) {
    return QStringLiteral("%1_%2_h%3_s%4_%5")
        .arg(sha256, kvalita)
        .arg(hrany ? 1 : 0)
        .arg(skrutky ? 1 : 0)
        .arg(QLatin1String(VERZIA));
}

ZamokCache::~ZamokCache() {
    // Removed while still held: a process that opens it now finds it gone
    // once it holds it, and opens the new one.
    QFile::remove(cesta_);
#ifndef _WIN32
    if (fd_ >= 0) ::close(fd_);
#endif
}

std::unique_ptr<ZamokCache> medziprocesovy_zamok(const QString& adresar, const QString& kluc, double casovy_limit) {
    const QString path = QDir(adresar).filePath(kluc + QStringLiteral(".lock"));
    const auto t0 = CacheClock::now();
    const auto caka_dlho = [&] { return std::chrono::duration<double>(CacheClock::now() - t0).count() > casovy_limit; };
#ifndef _WIN32
    const QByteArray name = QFile::encodeName(path);
    const QByteArray pid = QByteArray::number(platform::current_pid());
    for (;;) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            throw base::IOError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before may have removed the file between our open
            // and our lock: the lock then holds a file no one else opens.
            struct stat held {
            }, named{};
            if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_ino == named.st_ino &&
                held.st_dev == named.st_dev) {
                if (::ftruncate(fd, 0) != 0 ||
                    ::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0) != pid.size()) {
                    // Taken; only the holder's id could not be written.
                }
                return std::make_unique<ZamokCache>(path, fd);
            }
            ::close(fd);
            continue;
        }
        const int e = errno;
        ::close(fd);
        if (e != EWOULDBLOCK)
            throw base::IOError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e))));
        if (caka_dlho()) throw base::TimeoutError(QStringLiteral("cache lock prekročil časový limit: ") + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
#else
    int vanished = 0;
    for (;;) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray pid = QByteArray::number(platform::current_pid());
            const bool written = f.write(pid) == pid.size() && f.flush();
            const QString err = f.errorString();
            f.close();
            if (!written) throw base::IOError(QStringLiteral("%1: %2").arg(path, err));
            return std::make_unique<ZamokCache>(path);
        }
        if (!QFileInfo::exists(path)) {
            // Either the owner removed it just now, or the file cannot be
            // created at all (no permission, no folder).
            if (++vanished > 20) throw base::IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
            continue;
        }
        vanished = 0;
        // A stale lock that cannot be removed (a read-only folder, a folder
        // under its name) is no lock this process can take.
        if (zamok_stary(path) && !QFile::remove(path) && QFileInfo::exists(path))
            throw base::IOError(QStringLiteral("%1: a stale lock that cannot be removed").arg(path));
        if (caka_dlho()) throw base::TimeoutError(QStringLiteral("cache lock prekročil časový limit: ") + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
#endif
}

bool glb_cely(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    if (head.size() != 12 || !head.startsWith("glTF")) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    const unsigned long long length = b[8] | (b[9] << 8) | (b[10] << 16) | (static_cast<unsigned long long>(b[11]) << 24);
    return length == static_cast<unsigned long long>(f.size());
}

QString nahlad_k_glb(const QString& glb) {
    QString out = glb;
    if (out.endsWith(QLatin1String(".glb"), Qt::CaseInsensitive)) out.chop(4);
    return out + QStringLiteral(".nahlad.glb");
}

QString kontrola_k_json(const QString& json) {
    QString k = json;
    if (k.endsWith(QLatin1String(".json"))) k.chop(5);
    return k + QStringLiteral(".sum");
}

std::optional<Model3D> najdi_v_cache(const QString& cesta, const QString& kvalita, const QString& adresar, bool hrany,
                                     bool skrutky, const CitanieSidecaru& citanie, const Najdene& najdene) {
    try {
        const QString key = kluc_cache(sha256_suboru(cesta, citanie.zrusit), kvalita, hrany, skrutky);
        const QDir dir(adresar);
        return z_cache(dir.filePath(key + QStringLiteral(".glb")), dir.filePath(key + QStringLiteral(".json")), cesta, {},
                       citanie, najdene);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Model3D nacitaj_cache(const QString& cesta, const QString& kvalita, const QString& adresar, const Priebeh& priebeh,
                      const Zrusit& zrusit, bool hrany, bool skrutky) {
    return nacitaj_cache(cesta, kvalita, adresar, priebeh, zrusit, hrany, skrutky, CitanieSidecaru{});
}

QString zalozny_adresar() {
    const QString kto = QString::number(static_cast<unsigned long long>(
#ifndef _WIN32
        ::getuid()
#else
        0
#endif
            ));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("velbrant-cache3d-") + kto);
}

namespace {

// Makes the spare folder, this user's alone: a folder of that name that is
// a link or another user's is not used.
bool priprav_zalozny(const QString& dir) {
#ifndef _WIN32
    const QByteArray n = QFile::encodeName(dir);
    ::mkdir(n.constData(), 0700);
    struct stat st {};
    return ::lstat(n.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
#else
    return QDir().mkpath(dir);
#endif
}

// An entry of `key` in `adresar`: its GLB and sidecar.
struct Zaznam {
    QString glb, json;
    Zaznam(const QString& adresar, const QString& key)
        : glb(QDir(adresar).filePath(key + QStringLiteral(".glb"))),
          json(QDir(adresar).filePath(key + QStringLiteral(".json"))) {}
};

// Writes the model computed as the entry `z` (its stand-in first, its check
// last). Throws when the folder does not take it; what was written of it
// then goes.
void zapis_zaznam(Model3D& m, const Zaznam& z, bool hrany, const Najdene& najdene,
                  const std::function<void(const QString&)>& nahlad) {
    // An entry being replaced loses its check first: until the new one is
    // written, it is a miss.
    QFile::remove(kontrola_k_json(z.json));
    try {
        // The stand-in first, for a page that starts on it while the rest is
        // written; without it the page waits for the GLB, as before.
        try {
            zapis_nahlad_glb(nahlad_k_glb(z.glb), m);
            if (nahlad) nahlad(nahlad_k_glb(z.glb));
        } catch (const std::exception&) {
            QFile::remove(nahlad_k_glb(z.glb));
        }
        std::uint32_t glb_crc = 0;
        const long long glb_bajty = zapis_glb(z.glb, m, hrany, &glb_crc);
        ZapisanySidecar zapisany;
        zapis_json(z.json, m, &zapisany);
        zapis_kontrolu(kontrola_k_json(z.json), static_cast<unsigned long long>(glb_bajty), glb_crc, zapisany);
    } catch (...) {
        for (const QString& f : {nahlad_k_glb(z.glb), z.glb, z.json, kontrola_k_json(z.json)}) QFile::remove(f);
        throw;
    }
    m.glb_cesta = z.glb;
    if (najdene) najdene(z.glb, z.json);
}

}  // namespace

Model3D nacitaj_cache(const QString& cesta, const QString& kvalita, const QString& adresar, const Priebeh& priebeh,
                      const Zrusit& zrusit, bool hrany, bool skrutky, const CitanieSidecaru& citanie,
                      const Najdene& najdene, const std::function<void(const QString&)>& nahlad) {
    QDir().mkpath(adresar);
    const QString key = kluc_cache(sha256_suboru(cesta), kvalita, hrany, skrutky);
    // The cache folder, and the spare one when the cache folder cannot take
    // the model (read-only, full, no lock can be made there): a model is
    // shown whether or not it can be kept.
    const QString zalozny = zalozny_adresar();
    std::unique_ptr<ZamokCache> lock;
    QString kam = adresar;
    for (const QString& dir : {adresar, zalozny}) {
        if (dir == zalozny && !priprav_zalozny(dir)) continue;
        const Zaznam z(dir, key);
        if (auto hit = z_cache(z.glb, z.json, cesta, priebeh, citanie, najdene)) return std::move(*hit);
        if (!QDir().mkpath(dir)) continue;
        try {
            lock = medziprocesovy_zamok(dir, key);
        } catch (const base::TimeoutError&) {
            throw;
        } catch (const base::IOError&) {
            continue;
        }
        if (auto hit = z_cache(z.glb, z.json, cesta, priebeh, citanie, najdene)) return std::move(*hit);
        kam = dir;
        break;
    }
    Model3D m = nacitaj(cesta, kvalita, priebeh, zrusit, hrany, skrutky);
    if (!m.zrusene && !m.nekompletny && !m.produkty.empty()) {
        try {
            zapis_zaznam(m, Zaznam(kam, key), hrany, najdene, nahlad);
        } catch (const std::exception&) {
            // A folder that took the lock but not the entry (full, its files
            // read-only): the spare folder takes it, or the failure is told.
            if (kam == zalozny) throw;
            lock.reset();
            if (!priprav_zalozny(zalozny)) throw;
            lock = medziprocesovy_zamok(zalozny, key);
            zapis_zaznam(m, Zaznam(zalozny, key), hrany, najdene, nahlad);
        }
    }
    m.z_cache = false;
    return m;
}

namespace {

// Whether the file name ends in `pripona` (lower-case ASCII), in any case.
bool ma_priponu(const std::filesystem::path& p, const char* pripona) {
    const std::u8string name = p.filename().u8string();
    const std::size_t n = std::char_traits<char>::length(pripona);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char8_t c = name[name.size() - n + i];
        if (c >= u8'A' && c <= u8'Z') c = static_cast<char8_t>(c - u8'A' + u8'a');
        if (c != static_cast<char8_t>(pripona[i])) return false;
    }
    return true;
}

double vek_s(std::filesystem::file_time_type mtime) {
    return std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - mtime).count();
}

}  // namespace

long long ocisti_cache(const QString& adresar, long long limit, const QStringList& chranene) {
    namespace fs = std::filesystem;
    struct Subor {
        fs::file_time_type mtime;
        std::uintmax_t size;
        fs::path path;
        std::u8string key;
        bool chraneny;
    };
    try {
        std::vector<QString> chranene_cesty;
        for (const QString& c : chranene)
            if (!c.isEmpty()) chranene_cesty.push_back(base::abspath(c));
        std::error_code ec;
        fs::directory_iterator it(fs::path(adresar.toStdU16String()), ec);
        if (ec) return 0;
        std::vector<Subor> files;
        unsigned long long total = 0;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) return 0;
            std::error_code e;
            const fs::path p = it->path();
            if (!fs::is_regular_file(p, e) || e) continue;
            const auto mtime = fs::last_write_time(p, e);
            if (e) continue;
            const auto size = fs::file_size(p, e);
            if (e) continue;
            files.push_back({mtime, size, p, p.u8string(), false});
            total += size;
        }
        if (total <= static_cast<unsigned long long>(std::max(limit, 0LL))) return 0;
        for (Subor& f : files) {
            const QString q = QString::fromStdU16String(f.path.u16string());
            if (std::find(chranene_cesty.begin(), chranene_cesty.end(), base::abspath(q)) != chranene_cesty.end())
                f.chraneny = true;
            else if (ma_priponu(f.path, ".lock"))
                f.chraneny = !zamok_stary(q);
            else if (ma_priponu(f.path, ".tmp"))
                f.chraneny = vek_s(f.mtime) < MLADY_TMP_S;
        }
        std::sort(files.begin(), files.end(), [](const Subor& a, const Subor& b) {
            if (a.mtime != b.mtime) return a.mtime < b.mtime;
            if (a.size != b.size) return a.size < b.size;
            return a.key < b.key;
        });
        long long freed = 0;
        for (const Subor& f : files) {
            if (static_cast<long long>(total) - freed <= limit) break;
            if (f.chraneny) continue;
            std::error_code e;
            if (fs::remove(f.path, e) && !e) freed += static_cast<long long>(f.size);
        }
        return freed;
    } catch (...) {
        return 0;
    }
}

}  // namespace viewer::model3d
