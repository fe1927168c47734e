// The customer-NC check's driver: conversion of every solid, pairing,
// comparison part by part, the report files, the console lines and the
// summaries.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QDir>
#include <QFileInfo>

#include "base/ascii.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "step2nc1/read/read.hpp"

namespace step2nc1::nccheck {

namespace py = base::py;

namespace {

using SteadyClock = std::chrono::steady_clock;

QString file_name(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash >= 0 ? path.mid(slash + 1) : path;
}

QString stem(const QString& path) {
    const QString name = file_name(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    qsizetype lead = 0;
    while (lead < name.size() && name[lead] == u'.') ++lead;
    return dot > 0 && dot >= lead ? name.left(dot) : name;
}

// s filled up with blanks to n code points; never cut.
QString ljust(const QString& s, qsizetype n) {
    const qsizetype len = py::cp_len(s);
    return len >= n ? s : s + QString(n - len, u' ');
}

// UTF-8 with a byte-order mark, every line feed as CR LF.
QByteArray crlf_bom(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\n"), CRLF);
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

void write_line(const QString& line) {
    const QByteArray b = line.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout);
    std::fflush(stdout);
}

QString csv_field(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n')) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The folder a path lies in, resolved; empty when it does not exist.
QString canonical_dir_of(const QString& path) { return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath(); }

}  // namespace

// ---------------------------------------------------------------------------
// Report files and console lines

QString _safe(const QString& s) {
    QString out;
    bool in_run = false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
                        u == '.' || u == '+' || u == '-';
        if (ok) {
            out += c;
            in_run = false;
        } else if (!in_run) {
            // A surrogate pair is one character outside the set: one run.
            out += u'_';
            in_run = true;
        }
    }
    out = out.left(80);
    return out.isEmpty() ? QStringLiteral("part") : out;
}

void _write_one(PartReport& rep, const QString& repdir, QSet<QString>& taken) {
    const QString base = _safe(rep.mark);
    QString name = base;
    for (int k = 2; taken.contains(py::lower(name)); ++k) name = base + u'_' + QString::number(k);
    taken.insert(py::lower(name));
    const QString path = driver::join_path(repdir, name + QStringLiteral(".txt"));
    base::atomic_write(path, crlf_bom(rep.text()));
    rep.report_path = path;
}

QString _log_line(const PartReport& rep) {
    const Label* lab = LABEL.get(rep.status);
    const QString en = lab ? lab->en : rep.status;
    const QString nc = rep.nc_file.isEmpty() ? QStringLiteral("-") : file_name(rep.nc_file);
    return ljust(en, 14) + u' ' + ljust(rep.mark, 24) + u' ' + ljust(rep.our_profile, 20) + QStringLiteral(" <-> ") +
           ljust(nc, 28) + u' ' + py::cp_slice(rep.summary_en, 0, 160);
}

void _log_one(const PartReport& rep, const driver::Log& log) {
    const QString line = _log_line(rep);
    try {
        log(line);
    } catch (const base::Error& e) {
        if (e.type_name() != "UnicodeEncodeError") throw;
        log(base::ascii_replace(line));
    }
}

// ---------------------------------------------------------------------------
// Summaries

QByteArray _summary_text(const std::vector<PartReport>& reports, const std::vector<const NcFile*>& unused,
                         double secs, const std::vector<const NcFile*>& unreadable) {
    const auto count = [&](const QString& st) {
        return std::count_if(reports.begin(), reports.end(), [&](const PartReport& r) { return r.status == st; });
    };
    QStringList L;
    L << QStringLiteral("POROVNANIE NC PROJEKTANTA S 3D MODELOM / CUSTOMER NC AGAINST 3D MODEL") << QString(100, u'=')
      << QString();
    L << QStringLiteral("Dielov zo STEP / parts in the STEP: ") + QString::number(reports.size()) +
             QStringLiteral(";   ZHODA / MATCH ") + QString::number(count(MATCH)) +
             QStringLiteral(";  ROZDIEL / DIFFERENT ") + QString::number(count(DIFFERENT)) +
             QStringLiteral(";  NEISTÉ / UNCERTAIN ") + QString::number(count(UNCERTAIN)) +
             QStringLiteral(";  NEPORIADNE / NOT COMPARABLE ") + QString::number(count(NOT_COMPARABLE)) +
             QStringLiteral("   (") + py::qfmt_f(secs, 0) + QStringLiteral(" s)");
    QStringList tiers;
    bool any_tier = false;
    for (const auto& [tier, en] : _TIER_EN) {
        const auto n =
            std::count_if(reports.begin(), reports.end(), [&tier = tier](const PartReport& r) { return r.tier == tier; });
        any_tier = any_tier || n > 0;
        tiers << tier + QStringLiteral(" / ") + en + u' ' + QString::number(n);
    }
    if (any_tier) L << QStringLiteral("Rozdiely podľa istoty / differences by certainty: ") + tiers.join(QStringLiteral(";  "));
    L << QString();

    std::vector<const PartReport*> order;
    order.reserve(reports.size());
    for (const PartReport& r : reports) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const PartReport* x, const PartReport* y) {
        const bool xd = x->status != DIFFERENT, yd = y->status != DIFFERENT;
        if (xd != yd) return !xd;
        const bool xu = x->status != UNCERTAIN, yu = y->status != UNCERTAIN;
        if (xu != yu) return !xu;
        return py::cp_less(x->mark, y->mark);
    });
    for (const PartReport* r : order) {
        const Label* lab = LABEL.get(r->status);
        QString head = u'[' + ljust(lab ? lab->sk : r->status, 10) + QStringLiteral("] ") + r->mark + QStringLiteral("  (") +
                       (r->nc_file.isEmpty() ? QStringLiteral("bez NC") : file_name(r->nc_file)) + u')';
        if (!r->tier.isEmpty()) head += QStringLiteral("  [") + r->tier + u']';
        L << head << QStringLiteral("    SK: ") + r->summary_sk << QStringLiteral("    EN: ") + r->summary_en;
    }
    if (!unused.empty()) {
        L << QString()
          << QStringLiteral("NC súbory bez dielu v STEP / NC files without a part in the STEP (") +
                 QString::number(unused.size()) + QStringLiteral("):");
        for (size_t i = 0; i < unused.size() && i < 200; ++i) {
            const NcFile& nc = *unused[i];
            const Facts f = nc.facts.value_or(Facts{});
            L << QStringLiteral("  ") + nc.path + QStringLiteral("  (") + f.type + u' ' + f.name + QStringLiteral(", L=") +
                     py::qfmt_g(f.L, 6) + u')';
        }
    }
    if (!unreadable.empty()) {
        L << QString()
          << QStringLiteral("NC súbory, ktoré sa nepodarilo prečítať / NC files that could not be read (") +
                 QString::number(unreadable.size()) + QStringLiteral("):");
        for (size_t i = 0; i < unreadable.size() && i < 200; ++i)
            L << QStringLiteral("  ") + unreadable[i]->path + QStringLiteral("  (") + unreadable[i]->error + u')';
    }
    return crlf_bom(L.join(u'\n') + u'\n');
}

QByteArray _summary_csv(const std::vector<PartReport>& reports) {
    static const char* const kCols[] = {"mark",         "status",       "verdict",       "conflict_tier",
                                        "pairing",      "step",         "nc_file",       "our_status",
                                        "model_profile", "nc_profile",  "n_differences", "difference_codes",
                                        "evidence_en",  "summary_sk",   "summary_en",    "report"};
    QStringList rows;
    QStringList head;
    for (const char* c : kCols) head << QString::fromLatin1(c);
    rows << head.join(u',');
    for (const PartReport& r : reports) {
        QStringList codes;
        for (const Diff& d : r.diffs) codes << d.code;
        const QStringList cells{r.mark,
                                r.status,
                                r.verdict,
                                r.tier,
                                r.pairing,
                                r.step,
                                r.nc_file,
                                r.our_status,
                                r.our_profile,
                                r.their_profile,
                                QString::number(r.diffs.size()),
                                codes.join(u' '),
                                py::cp_slice(r.evidence_en.join(QStringLiteral(" | ")), 0, 600),
                                r.summary_sk,
                                r.summary_en,
                                r.report_path};
        QStringList out;
        for (const QString& c : cells) out << csv_field(c);
        rows << out.join(u',');
    }
    // The fields keep their own line feeds; only the row ends are CR LF.
    return QByteArray("\xEF\xBB\xBF") + (rows.join(CRLF) + CRLF).toUtf8();
}

void write_summary(const std::vector<PartReport>& reports, const std::vector<const NcFile*>& unused,
                   const QString& repdir, double secs, const std::vector<const NcFile*>& unreadable) {
    base::atomic_write(driver::join_path(repdir, QStringLiteral("SUMMARY.txt")),
                       _summary_text(reports, unused, secs, unreadable));
    base::atomic_write(driver::join_path(repdir, QStringLiteral("summary.csv")), _summary_csv(reports));
}

// ---------------------------------------------------------------------------
// The driver

std::vector<PartReport> run(const QStringList& step_inputs, const QStringList& nc_inputs, const QString& outdir,
                            const RunOptions& o) {
    const SteadyClock::time_point t0 = SteadyClock::now();
    const driver::Log log = o.log ? o.log : driver::Log(write_line);
    const QStringList steps = driver::expand(step_inputs);
    const QStringList nc_paths = expand_nc(nc_inputs);
    if (steps.isEmpty()) throw CheckRefused(QStringLiteral("no STEP file found in the inputs"));
    if (nc_paths.isEmpty())
        throw CheckRefused(QStringLiteral("no NC file (*.nc1, *.nc, *.nc2, *.dstv) found in --porovnaj-nc"));
    // Our own files go into the output folder, its "suspect" folder and the
    // report folder: a customer file there would be overwritten before it is
    // read, and a later run would take our old files for the customer's.
    {
        QStringList ours;
        for (const char* sub : {"", "suspect", "nc_porovnanie"}) {
            const QString d =
                QFileInfo(*sub ? driver::join_path(outdir, QString::fromLatin1(sub)) : outdir).canonicalFilePath();
            if (!d.isEmpty()) ours << d;
        }
        for (const QString& p : nc_paths) {
            const QString d = canonical_dir_of(p);
            if (!d.isEmpty() && ours.contains(d))
                throw CheckRefused(QStringLiteral("the output folder must not hold the customer NC files: ") + p);
        }
    }
    const QString repdir = driver::join_path(outdir, QStringLiteral("nc_porovnanie"));
    if (!base::make_output_folder(repdir))
        throw base::IOError(QStringLiteral("cannot create the report folder: ") + repdir);
    log(QString::number(steps.size()) + QStringLiteral(" STEP file(s), ") + QString::number(nc_paths.size()) +
        QStringLiteral(" NC file(s)"));

    std::vector<NcFile> ncs;
    ncs.reserve(static_cast<size_t>(nc_paths.size()));
    for (const QString& p : nc_paths) ncs.push_back(load_nc(p));
    for (const NcFile& nc : ncs)
        if (!nc.error.isEmpty())
            log(QStringLiteral("  NC not readable: ") + nc.path + QStringLiteral(" (") + nc.error + u')');

    std::vector<PartItem> items;
    base::MarkSet used;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& path = steps[i];
        std::vector<read::PartRec> recs;
        std::vector<read::MarkQty> names;
        try {
            recs = read::read_step(path);
            names = read::name_parts(recs, path);
        } catch (...) {
            const driver::Failure f = driver::failure_in_flight();
            PartItem it;
            it.res.file = QDir::toNativeSeparators(base::abspath(path));
            it.res.status = QStringLiteral("ERROR");
            it.res.error = f.kind + QStringLiteral(": ") + f.message;
            items.push_back(std::move(it));
            continue;
        }
        for (size_t k = 0; k < recs.size(); ++k) {
            const QString mark = base::unique_mark(names[k].mark, used);
            PartItem it;
            it.shape = recs[k].shape;  // as read: the conversion may rework the record's faces
            it.res = o.convert
                         ? o.convert(recs[k], mark, names[k].qty, path, outdir, o.check, o.snap_angles)
                         : driver::convert_record(recs[k], mark, names[k].qty, path, outdir, o.check, o.snap_angles);
            it.keys = part_keys(mark, recs[k].name, stem(path));
            it.facts = _facts_of_our_nc1(it.res);
            items.push_back(std::move(it));
        }
        log(u'[' + QString::number(i + 1) + u'/' + QString::number(steps.size()) + QStringLiteral("] ") +
            file_name(path) + QStringLiteral(": ") + QString::number(recs.size()) +
            QStringLiteral(" solid(s) converted"));
    }

    const std::vector<Pairing> pairs = pair_parts(items, ncs, items.size() == 1);
    std::vector<PartReport> reports;
    reports.reserve(items.size());
    QSet<QString> taken;
    for (size_t k = 0; k < items.size(); ++k) {
        const PartItem& it = items[k];
        const driver::Result& res = it.res;
        const Pairing& p = pairs[k];
        PartReport rep;
        if (!p.nc) {
            rep.mark = res.mark.isEmpty() ? file_name(res.file) : res.mark;
            rep.step = res.file;
            rep.our_status = res.status;
            rep.our_profile = res.profile;
            rep.our_nc1 = res.nc1;
            rep.qty = res.qty;
            rep.status = NOT_COMPARABLE;
            rep.summary_sk = QStringLiteral("K dielu sa nenašiel NC súbor (ani podľa značky, ani podľa geometrie).");
            rep.summary_en = QStringLiteral("No NC file was found for this part (neither by mark nor by geometry).");
            if (res.status == QLatin1String("REJECT") || res.status == QLatin1String("ERROR")) {
                rep.summary_sk += QStringLiteral(" Prevod 3D modelu na NC1 zlyhal (") + res.status + QStringLiteral(": ") +
                                  res.error + QStringLiteral(").");
                rep.summary_en += QStringLiteral(" The conversion of the 3D model to NC1 failed too (") + res.status +
                                  QStringLiteral(": ") + res.error + QStringLiteral(").");
            }
        } else {
            NcFile& nc = ncs[static_cast<size_t>(p.nc - ncs.data())];
            nc.used_by << res.mark;
            try {
                rep = o.compare ? o.compare(res, it.shape, nc, p.kind, o.localise)
                                : compare_part(res, it.shape, nc, p.kind, o.localise);
            } catch (...) {
                const driver::Failure f = driver::failure_in_flight();
                rep = PartReport{};
                rep.mark = res.mark;
                rep.step = res.file;
                rep.nc_file = nc.path;
                rep.our_status = res.status;
                rep.status = NOT_COMPARABLE;
                const QString why = f.kind + QStringLiteral(": ") + py::cp_slice(f.message, 0, 120);
                rep.summary_sk = QStringLiteral("Porovnanie zlyhalo: ") + why;
                rep.summary_en = QStringLiteral("The comparison failed: ") + why;
            }
            rep.pairing = p.kind;
            rep.pairing_note = p.note;
        }
        reports.push_back(std::move(rep));
        _write_one(reports.back(), repdir, taken);
        _log_one(reports.back(), log);
    }

    std::vector<driver::Result> results;
    results.reserve(items.size());
    for (const PartItem& it : items) results.push_back(it.res);
    driver::write_report(results, driver::join_path(outdir, QStringLiteral("report.csv")));

    std::vector<const NcFile*> unused, unreadable;
    for (const NcFile& nc : ncs) {
        if (!nc.error.isEmpty())
            unreadable.push_back(&nc);
        else if (nc.used_by.isEmpty())
            unused.push_back(&nc);
    }
    const double secs = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    write_summary(reports, unused, repdir, secs, unreadable);
    log(u'\n' + QStringLiteral("reports: ") + repdir + QStringLiteral("  (SUMMARY.txt, summary.csv, one <mark>.txt per part)"));
    return reports;
}

}  // namespace step2nc1::nccheck
