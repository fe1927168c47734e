#pragma once
// A folder of every kind of entry that the one walk through folders
// (base/walk.hpp) must hand over, for the test every program shares: files
// whose names hold a blank, quotes and a line break, a file in a folder
// below and one behind a link to a folder elsewhere, which a program
// converts; a link to one of those files, which is that file (converted
// once, under the name the walk meets first); and a file whose name is no UTF-8 (a Latin-2 0xE1), a
// link that loops, a link to nothing, a FIFO and a folder that cannot be
// listed (only where the process cannot list it: not as root), which it
// names with their cause.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

struct WalkTree {
    QString root{};           // the folder to give the program
    QStringList converted{};  // the sound files under it, as the walk names them
    QStringList named{};      // what is to be named, as the walk names it (fs_decode's text)
    // A sound file whose name is no UTF-8, outside the folder, for the
    // command line (as the walk would name it).
    QString bad_name_alone{};
    // The folder that cannot be listed while the tree lives; its right to be
    // listed is given back when the tree goes (so that it can be removed).
    QString locked{};
    WalkTree() = default;
    WalkTree(const WalkTree&) = delete;
    WalkTree& operator=(const WalkTree&) = delete;
    WalkTree(WalkTree&&) = default;
    ~WalkTree();
};

// Makes the tree in `dir` (which must exist): every file of a name that
// ends in `ext` (".nc1") holds `content`.
WalkTree make_walk_tree(const QString& dir, const QString& ext, const QByteArray& content);

}  // namespace testsupport
