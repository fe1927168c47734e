/*
 * Lists folders, joins and splits paths, tells files from folders and walks folder trees,
 * reporting trouble through empty or false results. File names pass between Qt strings and
 * `std::filesystem` as encoded bytes, by one pair of helpers. The functions share no state, so
 * each call sees the disk as it is at that moment. The listing is sorted, while the tree walk
 * hands names over in the order the file system gives them.
 */
#include "order/zakazka_kontext/subory.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/py/pytext.hpp"

namespace order::zakazka_kontext::detail {

namespace fs = std::filesystem;

namespace {

fs::path cesta_fs(const QString& p) { return fs::path(QFile::encodeName(p).toStdString()); }
QString meno_q(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.native())); }

}  // namespace

std::optional<QStringList> zoznam(const QString& priecinok) {
    // The overloads taking an error code report trouble through it instead of throwing.
    std::error_code ec;
    fs::directory_iterator it(cesta_fs(priecinok), ec);
    if (ec) return std::nullopt;
    QStringList out;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        out << meno_q(it->path().filename());
    }
    // A failed increment turns the iterator into the end iterator and so leaves the loop. This
    // check keeps a listing cut short from passing as a complete one.
    if (ec) return std::nullopt;
    std::sort(out.begin(), out.end(), base::py::cp_less);
    return out;
}

QString spoj(const QString& priecinok, const QString& meno) {
    if (priecinok.isEmpty()) return meno;
    if (priecinok.endsWith(QLatin1Char('/'))) return priecinok + meno;
    return priecinok + QLatin1Char('/') + meno;
}

QString priecinok(const QString& cesta) { return QFileInfo(cesta).path(); }

// Follows links, so a link to a file counts as a file; a missing path or an error gives false.
bool je_subor(const QString& cesta) {
    std::error_code ec;
    return fs::is_regular_file(cesta_fs(cesta), ec);
}

bool je_priecinok(const QString& cesta) {
    std::error_code ec;
    return fs::is_directory(cesta_fs(cesta), ec);
}

// A folder has no status here, only a file or a link to one.
std::optional<Stav> stav(const QString& cesta) {
    const QFileInfo fi(cesta);
    if (!fi.exists() || !fi.isFile()) return std::nullopt;
    return Stav{fi.size(), fi.lastModified().toMSecsSinceEpoch()};
}

void prejdi(const QString& koren,
            const std::function<bool(const QString& priecinok, const QStringList& subory)>& navsteva) {
    // An explicit stack instead of recursion: the last folder pushed is visited next, which keeps
    // the walk depth-first.
    std::vector<QString> zasobnik{koren};
    while (!zasobnik.empty()) {
        const QString p = zasobnik.back();
        zasobnik.pop_back();
        std::error_code ec;
        fs::directory_iterator it(cesta_fs(p), ec);
        if (ec) continue;
        QStringList subory, priecinky;
        bool chyba = false;
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) {
                chyba = true;
                break;
            }
            // A link to a folder is a folder (not a file), but it is not entered.
            std::error_code e2, e3;
            // A broken link is not a folder, so it lands among the files.
            if (it->is_directory(e2)) {
                if (!it->is_symlink(e3)) priecinky << meno_q(it->path().filename());
            } else {
                subory << meno_q(it->path().filename());
            }
        }
        if (chyba) continue;
        // Asked before the sub-folders are pushed; false ends the whole walk, not only this
        // branch.
        if (!navsteva(p, subory)) return;
        // Sub-folders in listing order, the first one walked first.
        for (qsizetype i = priecinky.size(); i-- > 0;) zasobnik.push_back(spoj(p, priecinky[i]));
    }
}

}  // namespace order::zakazka_kontext::detail
