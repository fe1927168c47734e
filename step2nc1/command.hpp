#pragma once
// The step2nc1 command: batch, worker and compare modes over the driver and
// the NC1 comparison, report.csv, progress lines, summary line, exit status.

#include <QString>
#include <QStringList>

#include "step2nc1/driver/driver.hpp"

namespace step2nc1 {

// The command line. out / err receive whole lines (empty: the standard
// streams).
struct Io {
    driver::Log out{};
    driver::Log err{};
    QString program{};        // the worker program; empty: this one
    driver::RecordFn convert{};
};
int main(const QStringList& args, const Io& io = {});

}  // namespace step2nc1
