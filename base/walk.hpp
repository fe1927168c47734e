#pragma once
// The one walk through the folders a program is given. Every entry is
// handed over whatever bytes its name holds (a name that is no UTF-8, one
// with blanks, line breaks or quotes); what the walk finds it cannot hand
// to a reader is handed over too, with the cause: a name that is no UTF-8
// (base/fsname.hpp), a folder it cannot list, a symbolic link that loops
// (whose kind no one can tell, so its name does not decide). A program
// names each of them in its report, beside the files it read.
//
// A folder's files come first, their names in code-point order, then its
// folders in the same order, each gone through the same way. A link to a
// folder is entered after the folder's own folders; every folder is listed
// once, however many links lead to it (a link back to a folder above is no
// loop of the walk), under its own path where the walk meets that first. Paths
// named directly are handed over as given, in their order (a program's
// reader names a missing one in its own words); only their names are
// looked at. Every file is handed over once, by its device and inode, under
// the path where the walk meets it first: a file named twice, named and in
// a folder given too, in a folder given twice or in a folder and its
// subfolder, or behind a link or a hard link, is one file, read once.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/pricina.hpp"

namespace base {

struct WalkEntry {
    QString path{};
    // Why the entry is not to be read (druh Nic: it is handed to the reader).
    PricinaNeotvorenia why{};
    // Found in a folder, not named directly.
    bool found = false;
};

// Which entries of a folder the program takes, by their name (the last
// component, decoded as fs_decode does). A link that loops is taken
// whatever its name.
using WalkWanted = std::function<bool(const QString& name)>;

struct WalkOptions {
    // Folders below the ones named are gone through too.
    bool recursive = true;
};

std::vector<WalkEntry> walk(const QStringList& inputs, const WalkWanted& wanted, const WalkOptions& options = {});

// A wanted-test of file names ending in one of `suffixes` (".nc1"), in any
// letter case.
WalkWanted ends_with_any(QStringList suffixes);

}  // namespace base
