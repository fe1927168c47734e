#pragma once
// Loading a whole 3D model (IFC or STEP) for the window's 3D page in a child
// process, one child per model: the child reads and meshes the model through
// the model cache (model3d::nacitaj_cache), which writes the GLB file and its
// JSON sidecar, and reports progress and one final message; the window reads
// the messages on a timer and keeps its event loop running. A crash inside
// the geometry kernel ends the child only.
//
// Messages are JSON arrays whose first element is their kind:
//   ["priebeh", hotovo, spolu]   hotovo of spolu units of work are done
//   ["ok", payload]              the model stands in the cache (sprava_vysledku)
//   ["zrusene"]                  the load was cancelled
//   ["chyba", text]              the load failed; text is for the user
// Any number of "priebeh" messages come first, then at most one final
// message; nothing follows it. A child that dies sends no final message: the
// queue stays empty and is_alive() turns false.
//
// Apart from the queue, a load tells the cache entry's files as soon as they
// are known whole (ProcesNacitania::prevezmi_subory): the 3D page can load
// them while the rest of the result is still read. The child sends them as
// ["subory", {"glb": path, "json": path}], which is not queued.
//
// Also here: the cache folder's housekeeping (ocisti_cache), part marks made
// from part names (cisty_mark, mapa_znaciek) and the final message of a load
// (sprava_vysledku).

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <QString>
#include <QStringList>

#include "base/child.hpp"
#include "base/json.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/model3d/model3d.hpp"

namespace viewer::nacitanie_3d {

using Json = base::Json;

// The cache folder ("Velbrant/cache3d" in %LOCALAPPDATA%, else in the home
// folder) and its default size limit (2 GiB) are those of the model cache.
using model3d::cache_adresar;
using model3d::LIMIT_CACHE;
using model3d::LIMIT_CACHE_NC1;
using model3d::zalozny_adresar;

// --- messages -----------------------------------------------------------------

// The kind of a message, or "" for a value that is no message.
std::string druh_spravy(const Json& sprava);

// --- cache housekeeping -------------------------------------------------------

// The trim of the model cache (model3d/cache.hpp), which never deletes the
// model being opened, a live lock or a young temporary file.
using model3d::MLADY_TMP_S;
using model3d::ocisti_cache;

// --- part marks ----------------------------------------------------------------

// The text folded to plain ASCII: NFKD, then only characters of combining
// class 0 below U+0080 are kept ("Čelo" -> "Celo", "ß" vanishes).
QString ascii(const QString& s);

// The part mark of a name: ASCII-folded and trimmed; runs of \ / : * ? " < > |
// and white space become "_"; characters other than letters, digits and
// "_.+-" are dropped; "_" and "." are trimmed from both ends; the first
// `limit` characters are kept; an empty result is "part".
QString cisty_mark(const QString& s, int limit = 20);

// For part records {id, meno}: each mark (of meno, else of id) with the ids
// that bear it, in first-seen order ({mark: [id, ...]}); entries that are no
// objects are skipped, a missing id is null.
Json mapa_znaciek(const Json& diely);

// --- the final message of a load ------------------------------------------------

inline constexpr const char* TEXT_ZIADNY_DIEL = "V modeli sa nenašiel žiadny diel s geometriou.";
inline constexpr const char* TEXT_CIASTOCNE = "Model sa načítal len čiastočne (nepodarilo sa vygenerovať 3D cache).";
// A load that outlived its time limit; {s_s} is the limit in seconds.
inline constexpr const char* TEXT_CAS = "TimeoutError: načítanie modelu trvalo dlhšie ako {s_s} s";

// The final message of a finished load: ["zrusene"] for a cancelled load;
// ["chyba", TEXT_ZIADNY_DIEL] without products or parts; ["chyba",
// TEXT_CIASTOCNE + " " + the first five errors joined by "; "] when no GLB was
// written; else ["ok", payload] with the eleven fields glb, json, diely,
// vlastnosti, skrutky, diery, instancie, offset_mm, pocet_dielov,
// pocet_trojuholnikov, z_cache (in this order). Each instance keeps its own
// fields, then matrix, then cad_matrix (null when the instance has none).
// An instance without a matrix throws base::KeyError.
Json sprava_vysledku(model3d::Model3D m);

// --- the child ---------------------------------------------------------------------

// The child task's name (base::child) of a load. The task makes the model
// reader read IFC files with model3d::nacitaj_ifc, then runs pracuj.
inline constexpr const char* ULOHA = "vlb3d-nacitaj";

// Seconds of a clock; the default is a monotonic clock.
using Hodiny = std::function<double()>;

// The child's progress throttle: a report goes out when 0.1 s have passed
// since the last one sent, or when hotovo is not below spolu; the first
// report always goes out. Counts are cut to integers towards zero. A failure
// of `posli` is ignored.
class PriebehDietata {
public:
    explicit PriebehDietata(std::function<void(const Json&)> posli, Hodiny hodiny = {});
    void operator()(double hotovo, double spolu);

private:
    std::function<void(const Json&)> posli_;
    Hodiny hodiny_;
    std::optional<double> posledna_;
};

// The child's body: loads uloha {"cesta", "kvalita", "adresar", "skrutky"}
// through the model cache (edges on, no cancelling), sending throttled
// progress, the entry's stand-in once a computed load has written it
// (["nahlad", path]), the entry's files once they are whole ("subory") and
// then sprava_vysledku of the model. Every failure becomes
// ["chyba", "<error type>: <message>"]. Never throws.
void pracuj(const Json& uloha, base::child::Channel& kanal);

// --- the window's side ----------------------------------------------------------------

// The default time limit of a load: a child still loading after it is ended
// with its process tree and reported as a "chyba" (TimeoutError).
inline constexpr std::chrono::minutes CASOVY_LIMIT{20};

// One loading child: its process handle and its message queue. All calls
// come from one thread (the window's).
class ProcesNacitania {
public:
    ProcesNacitania(base::child::Options moznosti, QString adresar);
    // A child still running is killed with its tree; a cache lookup still
    // running is called off and waited for.
    ~ProcesNacitania();
    ProcesNacitania(const ProcesNacitania&) = delete;
    ProcesNacitania& operator=(const ProcesNacitania&) = delete;

    // Starts the child; throws base::IOError when it cannot be started.
    void start();
    // Instead of start(): looks the model up in the cache first, on a thread
    // of this process (a hit needs no geometry, so no child). On a hit the
    // queue gets the messages a child sends for one (a report n of n and the
    // result); on a miss the child is started when the queue is next asked
    // (from the asking thread, which must outlive it), and a child that
    // cannot be started becomes a "chyba" message. False when no thread
    // could be started (then nothing happened).
    bool hladaj_v_cache(const QString& cesta, const QString& kvalita, bool skrutky);

    // The child's process id; -1 while none was started.
    long long pid() const;
    // True while the child runs (or the cache lookup before it), and also
    // while messages that it sent before it ended are still waiting in the
    // queue: false means the queue holds everything the child will ever
    // send, and it is empty.
    bool is_alive();
    // True while the child process or the cache lookup runs.
    bool bezi();
    // The oldest message, at once; nothing when none has come.
    std::optional<Json> get_nowait();
    // The cache entry's files (GLB, sidecar) when the load has just come to
    // know them whole, before its result: a hit once both files are
    // checked, a load computed anew once both are written. Each such news
    // is given once; a load may give it again (an entry found damaged after
    // all and computed anew), and every time the files' content may have
    // changed. A later "ok" names the same files.
    std::optional<std::pair<QString, QString>> prevezmi_subory();
    // The entry's stand-in for the first frame (model3d::nahlad_k_glb) when
    // a load computed anew has just written it, before its GLB and sidecar;
    // given once.
    std::optional<QString> prevezmi_nahlad();
    // Waits up to `timeout` seconds (nothing: without limit) for a message.
    std::optional<Json> get(std::optional<double> timeout = std::nullopt);
    // Ends the child at once, with every process it started.
    void kill();
    // Waits until the child has ended or `timeout` seconds have passed;
    // reading its output meanwhile.
    void join(std::optional<double> timeout = std::nullopt);

    // `budik` is called (from the lookup's thread) each time the cache
    // lookup has news for the queue or for prevezmi_subory, so that the
    // reader need not wait for its next poll; at once when it has some
    // already. A reader's event loop posts itself a poll from it. Only the
    // lookup wakes it: a child's messages are read when asked for.
    void pri_novinke(std::function<void()> budik);

    // The queue does not announce a child that dies without a final message;
    // the reader asks is_alive() instead.
    static constexpr bool oznamuje_koniec = false;

    // The cache folder of the load (already resolved).
    const QString& adresar() const { return adresar_; }

private:
    struct Hladanie;
    void citaj();
    void vybav_hladanie();
    void prijmi(Json zaznam);

    base::child::Process proces_;
    QString adresar_;
    std::chrono::milliseconds limit_;
    std::deque<Json> fronta_;
    bool koniec_ = false;    // a final message is queued: later ones are dropped
    std::optional<std::pair<QString, QString>> subory_;
    std::optional<QString> nahlad_;
    bool dobehol_ = false;   // the child has ended and its output is read
    std::shared_ptr<Hladanie> hladanie_;  // the cache lookup, while it counts
    std::thread vlakno_;
};

// Starts one child that loads `cesta` into the cache folder `adresar` (empty:
// cache_adresar()); it does not create the folder. kvalita "hruba" or
// "jemna" is passed on unchecked; skrutky also loads an IFC model's bolts.
// The model is first looked up in the cache in this process
// (ProcesNacitania::hladaj_v_cache), which starts the child only on a miss,
// unless hladat_v_cache is false (the benchmarks compare both ways). Throws
// base::IOError when a child started at once cannot be started.
std::unique_ptr<ProcesNacitania> spusti(const QString& cesta, const QString& kvalita = QStringLiteral("hruba"),
                                        const QString& adresar = {}, bool skrutky = false,
                                        std::chrono::milliseconds casovy_limit = CASOVY_LIMIT,
                                        bool hladat_v_cache = true);

// The same with another child task (tests run their own bodies this way).
std::unique_ptr<ProcesNacitania> spusti_ulohu(const std::string& uloha, const QString& cesta, const QString& kvalita,
                                              const QString& adresar, bool skrutky,
                                              std::chrono::milliseconds casovy_limit, bool hladat_v_cache = true);

// Ends a running child with its whole process tree and waits up to 5 s for
// it; the cache lock that the killed child held is removed, so the next load
// of the same model does not wait for it. Does nothing for nullptr or a child
// that has ended. Never throws.
void zastav(ProcesNacitania* proc);

}  // namespace viewer::nacitanie_3d
