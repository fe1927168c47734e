#pragma once
// What the STEP fuzz target does with one input, shared with the test that
// replays its corpus folder step2nc1/fuzz/step2nc1_read/ (our own seeds and
// the inputs that once failed): the bytes written as a STEP file of a
// folder of the process's own, read as the converter reads a file (the
// checks before the kernel, the kernel's reading, the healing, the marks),
// and every solid of it recognised and written as NC1 without the rebuild
// of its check, at most the first four. A file the reader refuses gives a
// refusal of ours (base::Error); the conversion of a record reports its own
// failures in its result and never throws. Any other exception is a
// finding, and so is a result whose status is unknown or whose header
// values or volume are no finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/read.hpp"

namespace step2nc1::fuzz {

struct ReadOutcome {
    std::string broken;   // the rule the input breaks; empty when none
    std::string refusal;  // "Kind: reason" of a refused file
    std::vector<driver::Result> results;
};

inline std::string result_rule(const driver::Result& r) {
    static const QStringList statuses = {"OK", "WARN", "SUSPECT", "REJECT", "ERROR"};
    if (!statuses.contains(r.status)) return "a result of status '" + r.status.toStdString() + "'";
    for (double v : {r.length, r.h, r.b, r.tw, r.tf, r.r, r.volume_in, r.volume_rebuilt, r.time_s})
        if (!std::isfinite(v)) return "a value of the result of " + r.mark.toStdString() + " is not finite";
    return {};
}

inline ReadOutcome read_input(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    ReadOutcome out;
    const QString path = dir.filePath(QStringLiteral("input.stp"));
    const QString outdir = dir.filePath(QStringLiteral("out"));
    QDir(outdir).removeRecursively();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            out.broken = "the input could not be written";
            return out;
        }
    }
    std::vector<read::PartRec> recs;
    std::vector<read::MarkQty> names;
    try {
        recs = read::read_step(path);
        names = read::name_parts(recs, path);
    } catch (const base::Error& e) {
        out.refusal = e.type_name() + ": " + e.what();
        return out;
    } catch (const std::exception& e) {
        out.broken = std::string("reading: an exception that is no refusal: ") + e.what();
        return out;
    } catch (...) {
        out.broken = "reading: an exception that is no refusal";
        return out;
    }
    for (size_t i = 0; i < recs.size() && i < names.size() && i < 4; ++i) {
        try {
            out.results.push_back(driver::convert_record(recs[i], names[i].mark, names[i].qty, path, outdir, false));
        } catch (const std::exception& e) {
            out.broken = std::string("the conversion of a record threw: ") + e.what();
            return out;
        } catch (...) {
            out.broken = "the conversion of a record threw";
            return out;
        }
        if (const std::string why = result_rule(out.results.back()); !why.empty()) {
            out.broken = why;
            return out;
        }
    }
    return out;
}

}  // namespace step2nc1::fuzz
