#pragma once
// The validation harness `step2nc1_real`: runs convert, compare and judge
// over whole sets of real paired files (our STEP conversion against a
// customer's or detailer's NC file of the same part), writes one row per
// part and prints a summary. Customer data is only read; everything written
// lies below the output folder.
//
// - quermo: the detailer data set (out_ref/pairs.csv beside the harness),
//   one child process of the harness per pair;
// - gt: a stratified, seeded sample of the ground-truth list
//   (out_gstep/pairs.csv), jobs of up to --chunk pairs of one STEP file,
//   each in a child process ("gtworker") under a time limit; resumable from
//   the result files of an earlier run;
// - gtworker: one job of a gt run.
//
// Rows, pair rows and pair descriptions are JSON objects (member order
// kept): they cross the process boundary as they are.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "base/errors.hpp"
#include "base/json.hpp"
#include "base/marks.hpp"

#include "step2nc1/driver/driver.hpp"
#include "step2nc1/judge/judge.hpp"

namespace step2nc1::real {

using Row = base::Json;
using Log = std::function<void(const QString& line)>;

// ---------------------------------------------------------------------------
// Settings of the installation

// HERE: the folder of the harness's own files (the pair lists are found
// relative to it). ROOT_G: the ground-truth data root, ending with a
// separator; relative paths of the list are appended to it as they stand.
// The project table: (path fragment, label) rows; its labels are the
// projects a sample may draw from.
struct Settings {
    QString here{};
    QString root_g{};
    std::vector<std::pair<QString, QString>> projects{};
    // The worker program a gt job starts; empty: this program.
    QString program{};
};
Settings& settings();

// The settings file beside the harness.
inline constexpr const char* kSettingsFile = "step2nc1_real.json";
// Reads {"root_g": "...", "projects": [["fragment", "label"], ...]} (four
// rows) from `path` into settings(): root_g gains a trailing "/" when it
// has none. Throws base::ValueError naming the file and what is wrong.
void load_settings(const QString& path);
// HERE = the harness's folder; the settings file there is read when present.
void init_settings(const QString& here);

// ---------------------------------------------------------------------------
// Constants, the pair list, project labels

// pair key -> the known conflict in the detailer's data.
extern const std::array<std::pair<const char*, const char*>, 3> KNOWN_CONFLICT;
std::optional<QString> known_conflict(const QString& key);

// The 31 columns of quermo.csv / gt.csv, in order.
extern const std::array<const char*, 31> COLS;

// Angles in "%g" form joined by single blanks ("0 0 -45 20.8333").
QString angles_g(const std::vector<double>& angles);

// ---------------------------------------------------------------------------
// The sample

// MT19937 seeded by init_by_array with the absolute value of seed in 32-bit
// words (least significant first; the single word 0 for 0), with the
// uniform choices the sample draws from it.
class Mt {
public:
    explicit Mt(long long seed);
    explicit Mt(const std::vector<uint32_t>& key);
    uint32_t next();
    // A uniform integer in [0, m) for 1 <= m < 2^32, by rejection on the top
    // bit-length(m) bits of each output.
    uint32_t below(uint64_t m);
    template <class T>
    const T& choice(const std::vector<T>& v) {
        return v[below(v.size())];
    }
    // k distinct positions of a list of length n, in drawn order (a pool or
    // a set of chosen positions, as n compares with the threshold).
    std::vector<size_t> draw_positions(size_t n, long long k);
    template <class T>
    std::vector<T> draw(const std::vector<T>& v, long long k) {
        std::vector<T> out;
        for (size_t i : draw_positions(v.size(), k)) out.push_back(v[i]);
        return out;
    }

private:
    void init_genrand(uint32_t s);
    std::array<uint32_t, 624> mt_{};
    int mti_ = 625;
};

// Places per type for n: B 90, M 70, I 70, U 55, L 60, RO 55 scaled by
// n / 400, each rounded half to even.
std::vector<std::pair<QString, long long>> places(long long n);

// The stratified sample of about n pairs (tiers A and B1, six types, the
// projects of the table), reproducible from the seed. A negative count
// asked of a draw: base::ValueError "sample larger than population or is
// negative".
std::vector<Row> sample(const std::vector<Row>& rows, long long n, long long seed);

// ---------------------------------------------------------------------------
// Rows and the summary

// {'PASS': 3, 'FAIL': 1}: entries in first-counted order.
using Tally = std::vector<std::pair<QString, long long>>;
void count_in(Tally& t, const QString& word, long long by = 1);
QString tally_text(const Tally& t);

// The run summary, one call of out per line. A row without "verdict" stops
// it (base::Error KeyError) before the first line; one without a group
// field in the group tables, after the lines before them.
void summarise(const std::vector<Row>& rows, const Log& out);

// The table: UTF-8 with a BOM, "," separated, quoted only when a field holds
// a comma, a quote, CR or LF, CR LF line ends; whole numbers in decimal,
// reals in their shortest form ("12.0"), null and missing columns empty.
QByteArray rows_bytes(const std::vector<Row>& rows);
// Creates the folder and writes the table atomically.
void write_rows(const std::vector<Row>& rows, const QString& path);

// Rows as a result file holds them: a JSON array, non-finite reals as the
// NaN / Infinity tokens, and back. A text that is not such an array throws
// base::JsonError.
std::string rows_json(const std::vector<Row>& rows);
std::vector<Row> rows_from_json(std::string_view text);

// ---------------------------------------------------------------------------
// The command line

struct Args {
    QString cmd{};
    QStringList args{};
    QString outdir = QStringLiteral("out_s2n_real");
    long long jobs = 6;
    long long limit = 0;
    long long n = 400;
    long long seed = 7;
    long long chunk = 12;
    long long timeout = 3600;
};

// A command line the parser refuses (code 2) or help (code 0): the text to
// print (usage and error on standard error, help on standard output).
struct UsageExit {
    int code = 2;
    QString text{};
};
// Throws UsageExit.
Args parse_args(const QStringList& argv);

struct Io {
    Log out{};  // empty: standard output
    Log err{};  // empty: standard error
};
// Parses, switches the console to UTF-8 and runs the command; returns the
// exit status (2 for a refused command line). An error of the command
// leaves as it is.
int main(const QStringList& argv, const Io& io = {});

// ---------------------------------------------------------------------------
// Conversion, verdict and rows of one pair

// The per-solid conversion convert_keep calls (empty: convert_record).
using RecordFn = std::function<driver::Result(read::PartRec& rec, const QString& mark, int qty, const QString& src,
                                              const QString& outdir, bool check, double snap_angles)>;

// Every distinct solid of a STEP file converted into outdir, its input
// solid kept. Marks are made unique against `used` (case-folded; an empty
// set when null) and added to it. A file that cannot be read or named: one
// "ERROR" result naming the failure, no solid.
std::vector<std::pair<driver::Result, TopoDS_Shape>> convert_keep(const QString& path, const QString& outdir,
                                                                  base::MarkSet* used = nullptr,
                                                                  const RecordFn& convert = {});

// The verdict wrapper: looks the pair key up in KNOWN_CONFLICT, judges,
// leaves tier, evidence and code in inv; (verdict, causes).
std::pair<QString, QStringList> judge(const driver::Result& res, const judge::CmpRes& cmpres, const QString& key,
                                      judge::PairRecord& inv, const QString& meta_tier);

// One row of the 31 columns; meta without "id" throws base::KeyError.
Row make_row(const Row& meta, const driver::Result& res, const QString& their_path, const judge::CmpRes& cmpres,
             judge::PairRecord& inv, const QString& key);

// ---------------------------------------------------------------------------
// The runs

// A job of a gt run: (STEP number, chunk number, STEP path, pair rows).
struct Job {
    int step_no = 0;
    int chunk_no = 0;
    QString step{};
    std::vector<Row> rows{};
};

// The pair descriptions of a job's rows (11 keys each).
std::vector<Row> pair_descriptions(const Job& job);
// "job_001_002.json" / "res_001_002.json".
QString job_file_name(const Job& job, const char* prefix);
// The 14-key failure rows of a job's pair descriptions.
std::vector<Row> fail_rows(const std::vector<Row>& meta, const QString& why,
                           std::chrono::steady_clock::time_point t0);

// The launcher: a stored, readable result file is the job's rows; else the
// job file is written and a gtworker child run under the time limit.
std::vector<Row> run(const Job& job, const Args& a, const QString& wdir);

// The ground-truth jobs of a sample: STEP files by sampled pairs, most
// first, cut into chunks.
std::vector<Job> make_jobs(const std::vector<Row>& pick, long long chunk);

void cmd_quermo(const Args& a, const Log& out);
void cmd_gt(const Args& a, const Log& out);
void cmd_gtworker(const Args& a);

// The child tasks of this program (quermo jobs); call before dispatching.
void register_tasks();

// ---------------------------------------------------------------------------
// The solid order of a STEP file

struct IndexedSolid {
    int index = 0;
    TopoDS_Solid solid{};
};

}  // namespace step2nc1::real
