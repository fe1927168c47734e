#pragma once
// The IFC converter as a front end calls it: whether the conversion can run
// here, a quick test of the chosen file, one conversion run that returns the
// summary read back from report.csv, the same run in a child process that
// can be stopped with its whole process tree, progress by the NC1 files
// written, and the proposed output folder.
//
// User-facing failures are ChybaIfc: one finished Slovak sentence with every
// datum inserted, never translated here (the run may happen in a child that
// does not know the window's language); the side that shows it translates.
// Failures of single parts are no failures of the run: they are rows of the
// summary with their status word and reason.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/json.hpp"
#include "base/ordered_map.hpp"
#include "profiles/hole_table/hole_table.hpp"

namespace ifc2nc1 {

using HoleSettings = profiles::hole_table::NastavenieDier;
using profiles::hole_table::NASTAVENIE_DIERY;

// --- records -------------------------------------------------------------------------

// A failure the user can cure (export the model again): its message is the
// whole Slovak sentence.
struct ChybaIfc : base::Error {
    explicit ChybaIfc(const QString& veta) : base::Error(veta, "ChybaIfc") {}
};

// The options of one run. vola none: the default hole settings.
struct Moznosti {
    bool nc1 = true;           // keep the NC1 files (off: a STEP-only result)
    bool step_diely = true;    // one STEP file per part in step/
    bool step_zostava = true;  // the whole assembly as zostava.stp
    int jobs = 0;              // worker processes; 0 chooses (auto_jobs)
    std::optional<HoleSettings> vola;
};

// One row of report.csv as the front end shows it.
struct Riadok {
    QString znacka;  // mark
    QString stav;    // status word as the file holds it
    int kusov = 1;   // pieces
    QString profil;  // profile, or ifc_profile when profile is empty
    QString dovod;   // error, else (for a row not exactly "OK") check | warnings
    bool operator==(const Riadok&) const = default;
};

using Pocty = base::OrderedMap<QString, int>;

// The summary of one run.
struct Suhrn {
    QString ifc;
    QString vystup;
    std::vector<Riadok> riadky;
    Pocty pocty;         // rows per status word, in order of first appearance
    int nc1 = 0;         // NC1 files in nc1/ (suspect/ not counted)
    int step_diely = 0;  // STEP files in step/
    bool zostava = false;
    double sekundy = 0.0;  // 0.0 in a summary made from the disk
    // The rows whose status is neither exactly "OK" nor exactly "WARN".
    std::vector<Riadok> problemy() const;
};

// The rows of report.csv in `vystup`, in file order; none when the file is
// not there (or is a folder). A file that cannot be read, or is not UTF-8,
// throws.
std::vector<Riadok> precitaj_report(const QString& vystup);

// Rows per status word, in order of first appearance.
Pocty pocty_stavov(const std::vector<Riadok>& riadky);

// --- availability and pre-check ---------------------------------------------------

// (true, "") when the IFC library and the converter can run here; otherwise
// false and "ifcopenshell: {kind}: {message}" or "OCP / ifc2nc1: {kind}:
// {message}" naming the group that failed. Tries again on every call.
std::pair<bool, QString> dostupne();

// The user text of a failure: a ChybaIfc's sentence alone, any other failure
// as "{kind}: {text}".
QString sprava_chyby(const std::exception_ptr& e);

// The last component of a path; both / and \ separate.
QString meno(const QString& cesta);

// Refuses (ChybaIfc) a path that is no regular file, an empty file, and a
// file whose first 4096 bytes, after any BOM bytes and white space, do not
// begin "ISO-10303-21" (letter case ignored). Reads nothing more. Other
// failures of reading reach the caller.
void skontroluj_ifc(const QString& ifc);

// ~/Documents/Velbrant Converter/IFC/<base name>: the file name without its
// last extension, every character that is no letter, digit, ".", "_", "-" or
// blank as "_", trimmed; "prevod" when nothing usable remains.
QString predvoleny_vystup(const QString& ifc = {});

// --- the conversion run -----------------------------------------------------------

// What the run hands the converter; the other options keep the converter's
// defaults (check and bolts on, every mark, instance check on, 300 s per mark).
struct Konverzia {
    int jobs = 1;
    bool step = true;
    bool zostava = true;
    std::function<void(const QString&)> log;
    HoleSettings vola;
};
using Prevodnik = std::function<void(const QString& ifc, const QString& vystup, const Konverzia& k)>;

// The services the run uses; tests (and the test programs' children) replace
// them. Unset members use the real ones.
struct Sluzby {
    std::function<std::pair<bool, QString>()> dostupnost;
    Prevodnik prevodnik;
};
Sluzby& sluzby();

// The worker count: `jobs` when it is not 0, else the processor count
// clamped to 1..4, or 2 when the system reports none.
int auto_jobs(int jobs, std::optional<unsigned> procesory);

// Converts one IFC file into `vystup` and returns the summary read back from
// report.csv. Throws RuntimeError (kind "RuntimeError") with the reason when
// the libraries are missing, ChybaIfc when the file must be exported again
// (missing, empty, no IFC text, unsupported schema, unreadable, no
// convertible element); any other failure passes unchanged. With `nc1` off
// the NC1 files this run named are removed, then nc1/ and suspect/ when empty.
Suhrn prevod(const QString& ifc, const QString& vystup, const std::optional<Moznosti>& moznosti = std::nullopt,
             const std::function<void(const QString&)>& log = {});

// --- child process, progress and stop ----------------------------------------------

// The child's one message: ("ok", summary) or ("chyba", text).
struct Sprava {
    QString druh;
    std::optional<Suhrn> suhrn;
    QString text;
};

// A started conversion child and its message queue.
class Beh {
public:
    explicit Beh(std::unique_ptr<base::child::Process> p) : proces_(std::move(p)) {}
    // The child's message once it came (taken once), without waiting.
    std::optional<Sprava> sprava();
    bool zije();
    base::child::Process* proces() { return proces_.get(); }

private:
    std::unique_ptr<base::child::Process> proces_;
    std::vector<base::Json> cakajuce_;
};

// Starts the conversion in a fresh start of this program's executable (task
// "ifc-prevod"), ended together with this program. Throws RuntimeError when
// the child cannot be started.
std::unique_ptr<Beh> spusti_proces(const QString& ifc, const QString& vystup,
                                   const std::optional<Moznosti>& moznosti = std::nullopt);

// Ends the child and every process it started; waits up to 5 s. Nothing for
// none or an ended child; never throws.
void zastav(base::child::Process* proc);

// The NC1 files written so far: nc1/*.nc1 and suspect/*.nc1.
int priebeh(const QString& vystup);

// The summary from the disk after a stop or a crash (sekundy 0.0).
Suhrn ciastocny_suhrn(const QString& ifc, const QString& vystup);

// --- transport ------------------------------------------------------------------------

base::Json moznosti_to_json(const Moznosti& m);
Moznosti moznosti_from_json(const base::Json& j);
base::Json suhrn_to_json(const Suhrn& s);
Suhrn suhrn_from_json(const base::Json& j);

}  // namespace ifc2nc1
