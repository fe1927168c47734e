#pragma once
// The order context's view of the file system: folder listings with every
// entry (hidden files and broken links included) sorted by code point, file
// kinds that follow links, file status, and a top-down walk of a folder
// tree that does not follow links to folders and passes over folders it
// cannot list. Nothing here raises for file-system trouble.

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

namespace order::zakazka_kontext::detail {

// The names in a folder, sorted by code point; none when it cannot be listed.
std::optional<QStringList> zoznam(const QString& priecinok);
// The folder joined with a name.
QString spoj(const QString& priecinok, const QString& meno);
// The folder part of a path (a root stays itself).
QString priecinok(const QString& cesta);
bool je_subor(const QString& cesta);
bool je_priecinok(const QString& cesta);

// Size in bytes and modification time in milliseconds.
struct Stav {
    qint64 velkost = 0;
    qint64 cas_ms = 0;
};
std::optional<Stav> stav(const QString& cesta);

// Walks the tree under `koren` top-down: for each folder its path and its
// file names (in the order the file system lists them), then its
// sub-folders. A folder that cannot be listed is passed over; links to
// folders are not followed. `navsteva` returning false ends the walk.
void prejdi(const QString& koren, const std::function<bool(const QString& priecinok, const QStringList& subory)>& navsteva);

}  // namespace order::zakazka_kontext::detail
