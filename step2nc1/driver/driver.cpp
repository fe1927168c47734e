// The driver's records and rules: the result row, report.csv and the
// worker's JSON hand-over, the tallies and exit statuses, angle snapping,
// block counts, the file of a part and its status, the rewrite variants and
// their round-trip choice, and the failure guard's view of an exception.

#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"

#include <cmath>
#include <filesystem>
#include <new>

#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>

#include <QDir>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/profile/profile.hpp"

namespace step2nc1::driver {

namespace py = base::py;

// Column names of the report, paired with the cells of row() by position alone. A column added,
// dropped or moved here needs the same change at the same place in row(), or the values after it
// land under the wrong heading.
const std::array<const char*, 26> REPORT_FIELDS = {
    "file",   "mark",     "qty",       "type",      "profile",        "length",  "h",            "b",
    "tw",     "tf",       "r",         "angles",    "n_ak",           "n_ik",    "n_holes",      "n_slots",
    "status", "complete", "volume_in", "volume_rebuilt", "dev_pct",   "mismatch_pct", "time_s", "nc1",
    "warnings", "error"};

namespace {

// Both overloads round to three decimals, for the report only; the JSON hand-over keeps the full
// values. An unset optional becomes a default Cell instead of 0, so a deviation that was not
// measured cannot be read as a perfect match.
Cell r3(double v) { return py::round(v, 3); }
Cell r3(const std::optional<double>& v) { return v ? Cell(py::round(*v, 3)) : Cell(); }

}  // namespace

// Builds one report line in the order of REPORT_FIELDS. The warnings share a single cell, joined
// by " | ".
std::vector<Cell> row(const Result& res) {
    return {res.file,
            res.mark,
            static_cast<long long>(res.qty),
            res.type,
            res.profile,
            r3(res.length),
            r3(res.h),
            r3(res.b),
            r3(res.tw),
            r3(res.tf),
            r3(res.r),
            res.angles,
            static_cast<long long>(res.n_ak),
            static_cast<long long>(res.n_ik),
            static_cast<long long>(res.n_holes),
            static_cast<long long>(res.n_slots),
            res.status,
            res.complete,
            r3(res.volume_in),
            r3(res.volume_rebuilt),
            r3(res.dev_pct),
            r3(res.mismatch_pct),
            r3(res.time_s),
            res.nc1,
            res.warnings.join(QStringLiteral(" | ")),
            res.error};
}

// Numbers and booleans go through the Python-style formatters, so a flag reads True or False with
// a capital. An empty cell gives an empty string, which shows in the CSV as two adjacent commas.
QString cell_text(const Cell& c) {
    struct V {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(long long n) const { return base::to_q(py::int_str(n)); }
        QString operator()(double d) const { return base::to_q(py::repr(d)); }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
    };
    return std::visit(V{}, c);
}

namespace {

// Quotes a cell only when it holds a comma, a double quote, CR or LF, and doubles the quotes
// inside. For example 10" pipe, long becomes "10"" pipe, long" with the outer quotes added last,
// so that they are not doubled themselves.
QString csv_cell(const QString& s) {
    bool quote = false;
    for (QChar ch : s)
        if (ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n') {
            quote = true;
            break;
        }
    if (!quote) return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

}  // namespace

// Lines end in CRLF, the last one too, and an empty result list still gives the header line. Each
// cell is turned into text first and escaped afterwards, since the text decides whether quotes are
// needed.
QByteArray report_bytes(const std::vector<Result>& results) {
    QString text;
    QStringList head;
    for (const char* f : REPORT_FIELDS) head << QString::fromLatin1(f);
    text += head.join(u',') + QStringLiteral("\r\n");
    for (const Result& r : results) {
        QStringList cells;
        for (const Cell& c : row(r)) cells << csv_cell(cell_text(c));
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheet programs
    // recognise the encoding; without it, letters outside ASCII may be shown wrongly.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// The whole report is put together in memory before the file is touched.
void write_report(const std::vector<Result>& results, const QString& path) {
    base::atomic_write(path, report_bytes(results));
}

// ---------------------------------------------------------------------------
// The worker's JSON

namespace {

// Writes a record under the keys that from_json() reads back. The two lists of keys must stay in
// step, because a key missing on the reading side is passed over silently. The disagrees flag has
// no key, so it comes back with its default value.
base::Json to_json(const Result& r) {
    base::Json o = base::Json::object();
    base::Json warnings = base::Json::array();
    for (const QString& w : r.warnings) warnings.push_back(w.toStdString());
    o["file"] = r.file.toStdString();
    o["mark"] = r.mark.toStdString();
    o["qty"] = r.qty;
    o["type"] = r.type.toStdString();
    o["profile"] = r.profile.toStdString();
    o["length"] = r.length;
    o["h"] = r.h;
    o["b"] = r.b;
    o["tw"] = r.tw;
    o["tf"] = r.tf;
    o["r"] = r.r;
    o["angles"] = r.angles.toStdString();
    o["n_ak"] = r.n_ak;
    o["n_ik"] = r.n_ik;
    o["n_holes"] = r.n_holes;
    o["n_slots"] = r.n_slots;
    o["status"] = r.status.toStdString();
    o["complete"] = r.complete;
    o["volume_in"] = r.volume_in;
    o["volume_rebuilt"] = r.volume_rebuilt;
    // An unset percentage travels as null, which the optional overload of take() turns back into
    // an unset value.
    o["dev_pct"] = base::json_or_null(r.dev_pct);
    o["mismatch_pct"] = base::json_or_null(r.mismatch_pct);
    o["time_s"] = r.time_s;
    o["nc1"] = r.nc1.toStdString();
    o["warnings"] = std::move(warnings);
    o["error"] = r.error.toStdString();
    return o;
}

[[noreturn]] void bad(const char* key) {
    throw base::JsonError(std::string("worker result: the value of \"") + key + "\" is of the wrong kind");
}

// The take() overloads share one contract: a missing key leaves the field at its default, and a
// value of the wrong kind throws through bad(). Null counts as the wrong kind for every overload
// except the one for optional numbers.
void take(const base::Json& o, const char* key, QString& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_string()) bad(key);
    out = QString::fromStdString(it->get<std::string>());
}
// Only a JSON integer is accepted, so 3 passes while 3.0 is refused.
void take(const base::Json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number_integer()) bad(key);
    out = static_cast<int>(it->get<long long>());
}
// Any JSON number will do here, so a length written as 12 is read as 12.0.
void take(const base::Json& o, const char* key, double& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number()) bad(key);
    out = it->get<double>();
}
// Null and a missing key differ: null clears the value, a missing key leaves it as it was.
void take(const base::Json& o, const char* key, std::optional<double>& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_number()) bad(key);
    out = it->get<double>();
}
void take(const base::Json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_boolean()) bad(key);
    out = it->get<bool>();
}
// The list is replaced, not extended. An element that is not a string throws with the list half
// filled, which does no harm in from_json(), where the record being filled is then discarded.
void take(const base::Json& o, const char* key, QStringList& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_array()) bad(key);
    out.clear();
    for (const auto& w : *it) {
        if (!w.is_string()) bad(key);
        out << QString::fromStdString(w.get<std::string>());
    }
}

Result from_json(const base::Json& o) {
    if (!o.is_object()) throw base::JsonError("worker result: a record is not an object");
    Result r;
    take(o, "file", r.file);
    take(o, "mark", r.mark);
    take(o, "qty", r.qty);
    take(o, "type", r.type);
    take(o, "profile", r.profile);
    take(o, "length", r.length);
    take(o, "h", r.h);
    take(o, "b", r.b);
    take(o, "tw", r.tw);
    take(o, "tf", r.tf);
    take(o, "r", r.r);
    take(o, "angles", r.angles);
    take(o, "n_ak", r.n_ak);
    take(o, "n_ik", r.n_ik);
    take(o, "n_holes", r.n_holes);
    take(o, "n_slots", r.n_slots);
    take(o, "status", r.status);
    take(o, "complete", r.complete);
    take(o, "volume_in", r.volume_in);
    take(o, "volume_rebuilt", r.volume_rebuilt);
    take(o, "dev_pct", r.dev_pct);
    take(o, "mismatch_pct", r.mismatch_pct);
    take(o, "time_s", r.time_s);
    take(o, "nc1", r.nc1);
    take(o, "warnings", r.warnings);
    take(o, "error", r.error);
    return r;
}

}  // namespace

// NaN and infinity have no form in standard JSON, so they are allowed explicitly;
// results_from_json() uses the matching tolerant parser. Both ends must keep the same setting.
std::string results_json(const std::vector<Result>& results) {
    base::Json a = base::Json::array();
    for (const Result& r : results) a.push_back(to_json(r));
    base::DumpOptions o;
    o.allow_nan = true;
    return base::dumps(a, o);
}

// All or nothing: a single malformed record throws and the records read before it are lost with
// it.
std::vector<Result> results_from_json(std::string_view text) {
    const base::Json a = base::parse_json_allow_nan(text, false);
    if (!a.is_array()) throw base::JsonError("worker result: not a list of records");
    std::vector<Result> out;
    out.reserve(a.size());
    for (const auto& o : a) out.push_back(from_json(o));
    return out;
}

// ---------------------------------------------------------------------------
// Rules

Tally tally(const std::vector<Result>& results) {
    Tally t;
    t.solids = static_cast<int>(results.size());
    for (const Result& r : results) {
        // A WARN part counts as written but not as clean. The statuses OK, WARN, SUSPECT and
        // ERROR, one each, give 4 solids, 2 written, 1 clean, 1 suspect and 1 failed. A status
        // outside the five named here adds to solids alone.
        if (r.status == QLatin1String("OK") || r.status == QLatin1String("WARN")) ++t.written;
        if (r.status == QLatin1String("OK")) ++t.clean;
        if (r.status == QLatin1String("SUSPECT")) ++t.suspect;
        if (r.status == QLatin1String("REJECT") || r.status == QLatin1String("ERROR")) ++t.failed;
    }
    return t;
}

// An empty folder yields the bare name, not a path from the root. A folder that already ends in a
// slash or the native separator gets no second one: "out/" and "report.csv" give "out/report.csv".
QString join_path(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    const QChar last = folder.back();
    const bool sep = last == u'/' || last == QDir::separator();
    return sep ? folder + name : folder + QDir::separator() + name;
}

QString summary_line(const Tally& t, const QString& outdir) {
    // The path is filled in last on purpose. Each arg() call replaces the lowest placeholder left
    // in the string, so a folder name containing something like %2 would swallow a later number if
    // it went in earlier.
    return QStringLiteral("%1 solids: %2 written (%3 clean), %4 suspect, %5 rejected / failed; report: %6")
        .arg(t.solids)
        .arg(t.written)
        .arg(t.clean)
        .arg(t.suspect)
        .arg(t.failed)
        .arg(join_path(outdir, QStringLiteral("report.csv")));
}

// SUSPECT parts are not in the written count, so one of them is enough for status 1. A run without
// solids compares 0 with 0 and returns 0.
int batch_exit_status(const Tally& t) { return t.written == t.solids ? 0 : 1; }

// One status other than MATCH makes the result 1; an empty list returns 0.
int compare_exit_status(const QStringList& statuses) {
    for (const QString& s : statuses)
        if (s != QLatin1String("MATCH")) return 1;
    return 0;
}

// Returns the first listed angle, of either sign, that lies within tol, and otherwise the input
// unchanged. With tol 0.05, 44.97 becomes 45 and -67.48 becomes -67.5, while 44.9 stays. The
// positive sign is tried first, so -0.01 becomes plain 0.0 and not a negative zero.
double _snap_angle(double a, double tol) {
    static constexpr double kSnap[] = {0.0, 15.0, 22.5, 30.0, 45.0, 60.0, 67.5, 75.0, 90.0};
    for (double c : kSnap)
        for (double s : {1.0, -1.0})
            if (std::abs(a - s * c) <= tol) return s * c;
    return a;
}

QString angles_text(const std::array<double, 4>& angles) {
    QStringList parts;
    for (double a : angles) parts << py::qfmt_g(a);
    return parts.join(u' ');
}

// Slots are counted twice, among the holes and on their own: four holes of which one is a slot
// give n_holes 4 and n_slots 1.
BlockCounts block_counts(const walls::PartData& pd) {
    BlockCounts c;
    for (const auto& [f, fd] : pd.faces) {
        c.n_ak += static_cast<int>(fd.aks.size());
        c.n_ik += static_cast<int>(fd.iks.size());
    }
    c.n_holes = static_cast<int>(pd.holes.size());
    for (const walls::Hole& h : pd.holes)
        if (h.kind == QLatin1String("slot")) ++c.n_slots;
    return c;
}

void set_counts(Result& res, const walls::PartData& pd) {
    const BlockCounts c = block_counts(pd);
    res.n_ak = c.n_ak;
    res.n_ik = c.n_ik;
    res.n_holes = c.n_holes;
    res.n_slots = c.n_slots;
}

// Element 3 of a contour row is the bevel value, the same one that _variants() sets to zero. The
// sign does not matter, and a value equal to the limit does not count.
bool has_bevel_above(const walls::PartData& pd, double limit) {
    for (const auto& [f, fd] : pd.faces)
        for (const walls::Rows& ak : fd.aks)
            for (const walls::Row& p : ak)
                if (std::abs(p[3]) > limit) return true;
    return false;
}

// The counts the round-trip check is told to look for. A countersunk hole remains in the hole
// count and adds to bo as well.
Expect expect_counts(const walls::PartData& pd) {
    const BlockCounts c = block_counts(pd);
    Expect e{c.n_ak, c.n_ik, c.n_holes};
    for (const walls::Hole& h : pd.holes)
        if (h.kind == QLatin1String("countersink")) ++e.bo;
    return e;
}

// The small threshold keeps rounding noise around zero from counting as an angle.
bool angled_slot(const walls::PartData& pd) {
    for (const walls::Hole& h : pd.holes)
        if (std::abs(h.slot_angle) > 1e-06) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The part's file and status

bool unsafe_mark(const QString& mark) {
    if (mark.isEmpty() || mark == QLatin1String(".") || mark == QLatin1String("..")) return true;
    for (QChar c : mark) {
        const char16_t u = c.unicode();
        // Separators would let a mark lead out of the output folder, and a colon has a meaning of
        // its own in Windows paths, so these are refused on every platform along with control
        // characters.
        if (u < 0x20 || u == 0x7f || u == u'/' || u == u'\\' || u == u':') return true;
#ifdef _WIN32
        // Characters that Windows forbids in file names. A mark such as A*1 is therefore accepted
        // on other systems and refused here.
        if (u == u'<' || u == u'>' || u == u'"' || u == u'|' || u == u'?' || u == u'*') return true;
#endif
    }
    return false;
}

// Windows reserves its device names whatever the case and even with an extension, so an underscore
// is put behind the part before the first dot: "con" becomes "con_" and "AUX.7" becomes "AUX_.7".
// This is done on every platform, so a part gets the same file name everywhere.
QString nc1_file_stem(const QString& mark) {
    const qsizetype dot = mark.indexOf(u'.');
    const QString base = (dot < 0 ? mark : mark.left(dot)).toUpper();
    static const QStringList devices = {"CON", "PRN", "AUX", "NUL"};
    // The length test must come first, since it is what makes reading base[3] valid. COM1 to COM9
    // and LPT1 to LPT9 match; COM0 and COM10 do not.
    const bool numbered = base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
                          base[3] >= u'1' && base[3] <= u'9';
    if (!devices.contains(base) && !numbered) return mark;
    return dot < 0 ? mark + u'_' : mark.left(dot) + u'_' + mark.mid(dot);
}

// Decides by the case-sensitive start of a note whether it lowers a passing part from OK to WARN.
// Notes beginning with NOTE: or LIMIT: do not, so the relief rewrite can stay OK while the APPROX:
// note of the bevel-free one cannot.
bool flagging(const QString& note) {
    for (const char* p : {"SKIPPED", "APPROX", "WARN", "READ-BACK"})
        if (note.startsWith(QLatin1String(p))) return true;
    return false;
}

double _seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Writes the part's file and settles its final status. The file is written even for a part that
// failed its check; ok decides only between the output folder and its "suspect" subfolder. Throws
// on an unusable mark, a folder that cannot be made, or a failed write.
Result& _finish(Result& res, const QString& text, const QString& mark, const QString& outdir, bool ok,
                Clock::time_point t0) {
    // A part that disagrees with what its file states goes with the
    // suspect ones, however its rebuild compares.
    ok = ok && !res.disagrees;
    const bool failed = res.status == QLatin1String("ERROR");
    // Checked before any folder or file is created, so a refused mark leaves nothing on disk.
    if (unsafe_mark(mark))
        throw base::ValueError(QStringLiteral("unsafe part mark for a file name: ") + py::repr(mark));
    const QString folder = ok ? outdir : QDir(outdir).filePath(QStringLiteral("suspect"));
    if (!base::make_output_folder(folder)) throw base::IOError(QStringLiteral("cannot create the folder ") + folder);
    const QString path = QDir(folder).filePath(nc1_file_stem(mark) + QStringLiteral(".nc1"));
    base::atomic_write(path, base::encode(text, "latin-1"));
    // Set only after the write has returned, so that the row does not name a file whose writing
    // threw.
    res.nc1 = QDir::toNativeSeparators(path);
    // An ERROR from _take_check() must survive: going on would overwrite it with SUSPECT, and
    // tally() would no longer count the part as failed.
    if (failed) {
        res.time_s = _seconds_since(t0);
        return res;
    }
    bool bad = false;
    for (const QString& w : res.warnings)
        if (flagging(w)) {
            bad = true;
            break;
        }
    res.complete = ok && !bad;
    // SUSPECT outranks WARN, so flagging notes matter only for a part that passed.
    res.status = !ok ? QStringLiteral("SUSPECT") : bad ? QStringLiteral("WARN") : QStringLiteral("OK");
    res.time_s = _seconds_since(t0);
    return res;
}

// ---------------------------------------------------------------------------
// Variants and the round-trip choice

std::vector<Variant> _variants(const walls::PartData& pd) {
    // The order of the variants is relied upon. The plain part comes first and the relief rewrite,
    // if there is one, second; _check_variants() stops at the first that passes and looks for
    // relief at index 1. A part with both notches and bevels yields four variants, a part with
    // neither just the plain one.
    std::vector<Variant> out;
    out.push_back({QString(), pd, QString()});
    auto [relief, n] = walls::relief_discs(pd);
    const bool bevel = has_bevel_above(pd, 0.005);
    if (n > 0)
        out.push_back({QStringLiteral("relief"), relief,
                       QStringLiteral("NOTE: %1 circular relief notch(es) written as a sharp corner plus a hole (the "
                                      "solid builder cannot build the arcs of this part)")
                           .arg(n)});
    if (bevel) {
        const QString approx = QStringLiteral(
            "APPROX: bevel columns left out - the builder could not realise the bevel planes of this part (cut "
            "full-thickness)");
        // Points at relief itself, which is still intact because the push above copied it. Moving
        // it there would leave the last variant without its data.
        const std::pair<const char*, const walls::PartData*> pairs[] = {{"nobevel", &pd}, {"relief+nobevel", &relief}};
        for (const auto& [label, src] : pairs) {
            // Without relief notches this variant would only repeat "nobevel".
            if (src == &relief && n == 0) continue;
            // Works on a copy, since the caller's part and the relief variant must keep their
            // bevels.
            walls::PartData copy = *src;
            for (auto& [f, fd] : copy.faces)
                for (walls::Rows& ak : fd.aks)
                    for (walls::Row& p : ak) p[3] = 0.0;
            out.push_back({QString::fromLatin1(label), std::move(copy), approx});
        }
    }
    return out;
}

// Runs one round-trip check: derives the expectations from the part data, calls the supplied check
// and stores its findings in res. The returned flag is the verdict to use, because it is false
// whenever the check reported an error.
std::pair<bool, Checked> _checked(Result& res, const QString& text, const QString& mark, const TopoDS_Shape& S,
                                  const walls::PartData& pd, bool tapered, const Header* hd, double toe, double toe_r,
                                  const CheckFn& check, double gap) {
    CheckArgs a;
    a.expect = expect_counts(pd);
    a.angled_slot = angled_slot(pd);
    a.tapered = tapered;
    // The toe allowance widens both limits by the same amount, and the surface allowance grows
    // with the toe radius: toe_r 10 and gap 0.2 give 0.45 * 10 + 0.2 = 4.7.
    a.tol_dev = same::ROUNDTRIP_DEV + toe;
    a.tol_mis = same::ROUNDTRIP_MIS + toe;
    a.surf_extra = 0.45 * toe_r + gap;
    a.toe_r = toe_r;
    a.header = hd;
    const Checked cr = check(text, mark, S, a);
    // _take_check() sets a status only on error, so an ERROR left from an earlier check would
    // otherwise stick to a part that now passes.
    res.status.clear();
    const bool ok = _take_check(res, cr);
    return {ok, cr};
}

// Copies the findings of a check into the row. Warnings are appended to those already there. On
// success the status is left alone, as _finish() settles it later.
bool _take_check(Result& res, const Checked& cr) {
    res.volume_in = cr.v_in;
    res.volume_rebuilt = cr.v_out;
    if (cr.built) {
        res.dev_pct = cr.dev_pct;
        res.mismatch_pct = cr.mismatch_pct;
    } else {
        // Without a rebuilt solid there is nothing to compare, so the percentages are cleared and
        // appear as empty cells.
        res.dev_pct.reset();
        res.mismatch_pct.reset();
    }
    res.warnings += cr.warnings;
    if (!cr.error.isEmpty()) {
        res.error = cr.error;
        res.status = QStringLiteral("ERROR");
        return false;
    }
    return cr.ok;
}

namespace {

// One variant's attempt. The scratch row keeps its warnings and numbers away from the real row
// until a winner is known. The variant pointer refers into the vector of variants, which must
// outlive the trial and not be resized.
struct Trial {
    bool passed = false;
    std::pair<int, double> score{0, 0.0};
    const Variant* variant = nullptr;
    QString text{};
    Result scratch{};
};

// Pairs compare by their first element, then the second: a check without error beats one with an
// error, and then the smaller mismatch wins. Mismatches of 0.3 and 1.2 score (1, -0.3) and (1,
// -1.2), so the first is higher. A part that was not rebuilt ranks behind with -1e9.
std::pair<int, double> score_of(const Checked& cr) {
    return {cr.error.isEmpty() ? 1 : 0, cr.built ? -cr.mismatch_pct : -1e9};
}

}  // namespace

// Tries the variants in order, keeps the best and copies only that one into res. The returned text
// and part data belong to the chosen variant, so a caller must go on with these and not with the
// pd it passed in.
VariantChoice _check_variants(Result& res, const Header& hd, const TopoDS_Shape& S, const walls::PartData& pd,
                              const QString& mark, bool tapered, double toe, double toe_r, const CheckFn& check,
                              double gap) {
    const QStringList w0 = res.warnings;
    const std::vector<Variant> vs = _variants(pd);
    auto run = [&](const Variant& v) {
        Trial t;
        t.variant = &v;
        t.text = nc1_text(hd, v.pd.faces, v.pd.holes);
        t.scratch.file = res.file;
        auto [passed, cr] = _checked(t.scratch, t.text, mark, S, v.pd, tapered, &hd, toe, toe_r, check, gap);
        t.passed = passed;
        t.score = score_of(cr);
        return std::make_pair(std::move(t), cr);
    };
    std::optional<Trial> best;
    for (const Variant& v : vs) {
        auto [t, cr] = run(v);
        (void)cr;
        // A pass beats a failure whatever the scores. Between equals the score must be strictly
        // higher, so a tie keeps the earlier variant, which is the one less altered.
        if (!best || (t.passed && !best->passed) || (t.passed == best->passed && t.score > best->score))
            best = std::move(t);
        // The first pass ends the search, so approximations further down the list are not even
        // checked.
        if (best->passed && best->variant == &v) break;
    }
    // A passing plain variant with a visible mismatch: the relief rewrite
    // once more, kept when it passes at less than half the mismatch.
    if (best->passed && best->variant == &vs.front() && vs.size() > 1 && vs[1].label == QLatin1String("relief") &&
        best->scratch.mismatch_pct.value_or(0.0) > 0.005) {
        auto [t, cr] = run(vs[1]);
        const double mis = cr.mismatch_pct != 0.0 ? cr.mismatch_pct : 1e9;
        // The rewrite has to be clearly better to replace the plain form: against a plain mismatch
        // of 0.40 it must come in below 0.20.
        if (t.passed && cr.built && best->scratch.mismatch_pct && mis < *best->scratch.mismatch_pct / 2.0) {
            t.score = {1, -cr.mismatch_pct};
            best = std::move(t);
        }
    }
    // There is always a best trial, because _variants() returns at least the plain part.
    Trial& b = *best;
    // Rebuilt in a fixed order: the warnings from before the check, then the note of the chosen
    // variant, then those of its check. Warnings of the losing variants disappear with their
    // scratch rows.
    res.warnings = w0;
    if (!b.variant->note.isEmpty()) res.warnings << b.variant->note;
    res.warnings += b.scratch.warnings;
    res.volume_in = b.scratch.volume_in;
    res.volume_rebuilt = b.scratch.volume_rebuilt;
    res.dev_pct = b.scratch.dev_pct;
    res.mismatch_pct = b.scratch.mismatch_pct;
    res.error = b.scratch.error;
    res.status = b.scratch.status;
    // Counted from the chosen variant, because the relief rewrite turns notches into holes and the
    // row has to match the text that is written.
    set_counts(res, b.variant->pd);
    return {b.passed, b.text, b.variant->pd};
}

// The volume deviation carries its sign, so 0.1234 is shown as +0.12; the symmetric difference has
// none. A value that is missing reads n/a.
QString compound_bevel_note(const std::optional<double>& dev, const std::optional<double>& mis) {
    const QString d = dev ? py::format(py::Value(*dev), "+.2f") : QStringLiteral("n/a");
    const QString m = mis ? py::qfmt_f(*mis, 2) : QStringLiteral("n/a");
    return QStringLiteral(
               "LIMIT: compound bevel cut (end planes tilted through the thickness of the flanges / web): the NC1 "
               "carries the angles and bevel columns, but the rebuilder cannot realise them exactly (rebuild %1 % in "
               "volume, %2 % symmetric difference)")
        .arg(d, m);
}

// ---------------------------------------------------------------------------
// The guard

Failure failure_in_flight() {
    // Rethrows the exception being handled in order to sort it by type. This works only inside a
    // catch handler; with no exception in flight, the bare throw ends the program.
    try {
        throw;
    } catch (const profile::Reject& e) {
        // The only branch that sets the third member, which tells a deliberate rejection from a
        // failure.
        return {QStringLiteral("Reject"), e.reason(), true};
    } catch (const base::Error& e) {
        return {QString::fromStdString(e.type_name()), e.reason()};
    } catch (const Standard_Failure& e) {
        // The kernel's message may be blank, so it is trimmed and the general sentence has to
        // stand on its own.
        const QString m = QString::fromUtf8(e.GetMessageString()).trimmed();
        return {QString::fromLatin1(e.DynamicType()->Name()), m.isEmpty()
                                                                  ? QStringLiteral("the geometry kernel failed")
                                                                  : QStringLiteral("the geometry kernel failed: ") + m};
    } catch (const std::bad_alloc&) {
        // This handler and the one for filesystem errors must stay ahead of std::exception, their
        // base class, which would otherwise catch both and report RuntimeError.
        return {QStringLiteral("MemoryError"), QStringLiteral("out of memory")};
    } catch (const std::filesystem::filesystem_error& e) {
        return {QStringLiteral("OSError"), QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        return {QStringLiteral("RuntimeError"), m.isEmpty() ? QStringLiteral("an unexpected failure") : m};
    } catch (...) {
        // Catches thrown values that are not derived from any type above, so that nothing escapes
        // the guard.
        return {QStringLiteral("RuntimeError"), QStringLiteral("an unexpected failure")};
    }
}

}  // namespace step2nc1::driver
