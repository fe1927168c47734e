#pragma once
// What the customer-NC fuzz target does with one input, shared with the
// test that replays its corpus folder step2nc1/fuzz/step2nc1_customer_nc/:
// the bytes written as a customer's NC file and read as the comparison
// (--porovnaj-nc) reads one: its part, its facts and its names. A bad file
// is kept with its reason, never thrown; a part compared with itself shows
// no difference. Anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "step2nc1/nccheck/nccheck.hpp"

namespace step2nc1::fuzz {

struct CustomerNcOutcome {
    std::string broken;  // the rule the input breaks; empty when none
    nccheck::NcFile nc;
};

inline CustomerNcOutcome customer_nc_input(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    CustomerNcOutcome out;
    const QString path = dir.filePath(QStringLiteral("P1.nc1"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            out.broken = "the input could not be written";
            return out;
        }
    }
    try {
        out.nc = nccheck::load_nc(path);
        if (out.nc.error.isEmpty() != out.nc.facts.has_value()) {
            out.broken = "a file read without facts, or facts with an error";
            return out;
        }
        if (out.nc.facts && out.nc.part) {
            const nccheck::FactDiffs self = nccheck::diff_facts(*out.nc.facts, *out.nc.facts, *out.nc.part, *out.nc.part);
            if (!self.diffs.empty())
                out.broken = "a part differs from itself: " + self.diffs.front().code.toStdString();
        }
    } catch (const std::exception& e) {
        out.broken = std::string("an exception: ") + e.what();
    } catch (...) {
        out.broken = "an exception";
    }
    return out;
}

}  // namespace step2nc1::fuzz
