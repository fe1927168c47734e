#pragma once
// The model cache: per entry "<key>.glb" and "<key>.json" directly in the
// cache folder, and "<key>.lock" while one process computes the entry. The
// key is the file's SHA-256 hex digest, "_", the quality text unchanged,
// "_h" 0/1 (edges), "_s" 0/1 (fasteners), "_" and the cache version, e.g.
// "<sha>_hruba_h1_s0_9". An entry counts only when both files are regular
// files, the GLB's length field equals its size and the sidecar reads; the
// GLB is written before the JSON, each by an atomic rename.
//
// After both, "<key>.sum" is written (atomically too): the length and CRC-32
// of each file and where the sidecar's top-level members lie, as JSON
// {"verzia", "glb": [bytes, crc], "json": [bytes, crc], "cleny": [[name,
// from, to], ...]}. An entry with it counts only when both files still have
// their length and CRC-32; it is then read from the members' places alone
// (sidecar.hpp, nacitaj_z_usekov), without scanning the rest of the sidecar.
// An entry without a readable ".sum" (an older one, or one whose ".sum" the
// trim took) is read and checked whole, as before.
//
// The lock file is created exclusively and holds the decimal process id of
// its creator. A lock whose owner no longer runs, or an empty or unreadable
// one older than a few seconds, is stale: it is removed and taken anew.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "viewer/model3d/model3d.hpp"
#include "viewer/model3d/sidecar.hpp"

namespace viewer::model3d {

// The default size limit of the cache folder: 2 GiB.
inline constexpr long long LIMIT_CACHE = 2147483648LL;
// The size limit of the folder of solids made from NC1 parts (the cache
// folder's "nc1_3d"): 512 MiB.
inline constexpr long long LIMIT_CACHE_NC1 = 536870912LL;

// The cache folder: %LOCALAPPDATA% (else the home folder) / Velbrant / cache3d.
QString cache_adresar();

// The lower-case SHA-256 hex digest of the file, read in 1 MiB chunks.
// Throws base::IOError when it cannot be read, and base::Error when
// `zrusit` turns true between chunks.
QString sha256_suboru(const QString& cesta, const std::atomic<bool>* zrusit = nullptr);

QString kluc_cache(const QString& sha256, const QString& kvalita, bool hrany, bool skrutky);

// Holds the lock of one key; the lock file is deleted when it ends.
class ZamokCache {
public:
    explicit ZamokCache(QString cesta, int fd = -1) : cesta_(std::move(cesta)), fd_(fd) {}
    ~ZamokCache();
    ZamokCache(const ZamokCache&) = delete;
    ZamokCache& operator=(const ZamokCache&) = delete;
    const QString& cesta() const { return cesta_; }

private:
    QString cesta_;
    int fd_ = -1;
};

// How long an empty or unreadable lock file may exist before it is stale
// (where locks are told by their owner's process id: Windows).
inline constexpr double ZAMOK_BEZ_PID_S = 5.0;

// Waits for and takes the lock of `kluc` in `adresar`, polling every 0.05 s.
// The lock is the system's lock on the file (released by the system when
// its holder ends in any way, so a lock left by a process that ended, or
// naming a process id that another program has taken since, is free); the
// file holds the holder's process id for people to read. After more than
// `casovy_limit` seconds it throws base::TimeoutError "cache lock prekročil
// časový limit: <lock path>"; a lock file that cannot be made or taken (a
// read-only folder, a folder under its name) throws base::IOError at once.
std::unique_ptr<ZamokCache> medziprocesovy_zamok(const QString& adresar, const QString& kluc,
                                                 double casovy_limit = 120.0);

// Told the entry's files (GLB, sidecar) once they are known whole: on a hit
// as soon as both have the lengths their check records (before their
// contents are checked and the sidecar's members parsed, so that a page can
// start on them at once), or, for an entry without a check, once its
// sidecar reads; after a computed load once both are written. At most once
// per call. An entry whose contents then fail their check is a miss even
// so: the load computes it anew and tells its files again.
using Najdene = std::function<void(const QString& glb, const QString& json)>;

// The name of an entry's check file beside its sidecar: "<key>.sum".
QString kontrola_k_json(const QString& json);
// The name of an entry's stand-in for the first frame (glb.hpp,
// priprav_nahlad_glb) beside its GLB: "<key>.nahlad.glb". Written before the
// GLB when the entry is computed; an entry counts without it.
QString nahlad_k_glb(const QString& glb);

// nacitaj_cache (model3d.hpp), where a hit reads only what `citanie` keeps
// of the sidecar (a load computed anew still returns the whole model).
// `nahlad` is told the entry's stand-in (nahlad_k_glb) as soon as a load
// computed anew has written it, before its GLB and sidecar.
Model3D nacitaj_cache(const QString& cesta, const QString& kvalita, const QString& adresar, const Priebeh& priebeh,
                      const Zrusit& zrusit, bool hrany, bool skrutky, const CitanieSidecaru& citanie,
                      const Najdene& najdene = {}, const std::function<void(const QString&)>& nahlad = {});

// Whether a cached GLB is whole: its header says "glTF" and its length field
// equals the file's size.
bool glb_cely(const QString& cesta);

// How long a temporary file of a running write is left alone by the trim.
inline constexpr double MLADY_TMP_S = 15.0 * 60.0;

// Trims the folder until its files total at most `limit` bytes, oldest
// modification time first (then the smaller file, then the path in code-point
// order), and returns the bytes freed. Only regular files directly in the
// folder count; sub-folders are left alone. Files that may still be in use
// count but are never deleted: the paths in `chranene` (the model being
// opened: its .glb and .json), a ".lock" file that is held (on Windows: its
// owner still runs, or it has no owner id and is younger than
// ZAMOK_BEZ_PID_S), and
// a ".tmp" file modified within MLADY_TMP_S. A file that cannot be deleted is
// skipped. Never throws; a folder that cannot be listed gives 0.
long long ocisti_cache(const QString& adresar, long long limit = LIMIT_CACHE, const QStringList& chranene = {});

// The folder a model goes to when the cache folder cannot take it (read-only,
// full, a lock that cannot be made there): a folder of this user's in the
// system's temporary folder, trimmed as the cache is. The model is then
// shown all the same.
QString zalozny_adresar();

// The cached entry of the model, as a hit of nacitaj_cache reads it, or
// nothing: no entry, an entry that does not read, or a lookup that
// citanie.zrusit called off. Creates no folder and takes no lock (entries
// are whole once both files are there); never throws. For a reader that is
// not the loading child: the window's side looks a model up this way while
// the child starts.
std::optional<Model3D> najdi_v_cache(const QString& cesta, const QString& kvalita, const QString& adresar, bool hrany,
                                     bool skrutky, const CitanieSidecaru& citanie, const Najdene& najdene = {});

}  // namespace viewer::model3d
