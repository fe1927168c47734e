#pragma once
// Folders of NC1 files for the speed measurements.

#include <QString>
#include <QStringList>

namespace nc1bench {

// Every .nc1 / .nc file under `dir`, recursively, sorted.
QStringList nc1_files(const QString& dir);

// Writes `count` files into `target` by cycling through the files of
// `sources` (unchanged copies under new names); returns their paths.
QStringList generate_folder(const QStringList& sources, const QString& target, int count);

struct Rates {
    int files = 0;
    double parse_files_per_s = 0;
    double scan_files_per_s = 0;
};
// Parses (and scans) every file `rounds` times on the calling thread.
Rates measure(const QStringList& files, int rounds);

}  // namespace nc1bench
