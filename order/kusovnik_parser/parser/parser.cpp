#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"

#include <limits>

#include <QFileInfo>
#include <QSet>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pytext.hpp"

namespace order::kusovnik_parser::parser {

QString extension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    qsizetype zaciatok = 0;
    while (zaciatok < name.size() && name[zaciatok] == QLatin1Char('.')) ++zaciatok;
    const qsizetype bodka = name.lastIndexOf(QLatin1Char('.'));
    if (bodka < zaciatok) return {};
    return base::py::lower(name.mid(bodka));
}

Grid split_text(const QByteArray& bytes, QStringList* notes) {
    if (bytes.size() > 3 * CHAR_BUDGET)
        throw ReadError(QStringLiteral("the table holds more than %1 characters").arg(CHAR_BUDGET));
    QString text;
    try {
        text = base::decode(bytes, "utf-8-sig");
    } catch (const base::UnicodeError&) {
        try {
            text = base::decode(bytes, "cp1250");
        } catch (const base::UnicodeError&) {
            text = base::decode(bytes, "latin-1");
        }
    }
    if (text.size() > CHAR_BUDGET) throw ReadError(QStringLiteral("the table holds more than %1 characters").arg(CHAR_BUDGET));
    const QString vzorka = base::py::cp_slice(text, 0, 4096);
    const int n_bodkociarka = static_cast<int>(vzorka.count(QLatin1Char(';')));
    const int n_ciarka = static_cast<int>(vzorka.count(QLatin1Char(',')));
    const int n_tab = static_cast<int>(vzorka.count(QLatin1Char('\t')));
    QChar oddelovac = QLatin1Char(';');
    int najviac = n_bodkociarka;
    if (n_ciarka > najviac) oddelovac = QLatin1Char(','), najviac = n_ciarka;
    if (n_tab > najviac) oddelovac = QLatin1Char('\t');
    base::csv::Dialect d;
    d.delimiter = oddelovac;
    d.field_size_limit = std::numeric_limits<qsizetype>::max();
    // Short texts repeat down a bill (sections, grades, counts): one copy
    // each, shared by the cells that hold it.
    QSet<QString> rovnake;
    constexpr qsizetype KRATKY = 32;
    constexpr qsizetype ROVNAKYCH = 200000;
    Grid out;
    long long buniek = 0;
    base::csv::read_rows(text, d, [&](QStringList& z) {
        if (static_cast<long long>(out.size()) >= MAX_ROWS)
            throw ReadError(QStringLiteral("the table has more than %1 rows, more than a worksheet holds").arg(MAX_ROWS));
        buniek += z.size();
        if (buniek > CELL_BUDGET) throw ReadError(QStringLiteral("the table holds more than %1 cells").arg(CELL_BUDGET));
        Row r;
        r.reserve(static_cast<size_t>(z.size()));
        for (qsizetype i = 0; i < z.size(); ++i) {
            QString& f = z[i];
            if (f.size() > CELL_TEXT_LIMIT) {
                if (notes)
                    *notes << QStringLiteral("cell %1%2 holds %3 characters; only the first %4 are read")
                                  .arg(_col_letter(i))
                                  .arg(out.size() + 1)
                                  .arg(f.size())
                                  .arg(CELL_TEXT_LIMIT);
                f.truncate(CELL_TEXT_LIMIT);
                f.squeeze();
            } else if (!f.isEmpty() && f.size() <= KRATKY) {
                if (const auto it = rovnake.constFind(f); it != rovnake.constEnd()) f = *it;
                else if (rovnake.size() < ROVNAKYCH) rovnake.insert(f);
            }
            r.emplace_back(std::move(f));
        }
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

std::vector<Sheet> load_sheets(const QString& path) {
    const QString ext = extension(path);
    if (ext == QLatin1String(".xlsx") || ext == QLatin1String(".xlsm")) return read_xlsx(path);
    if (ext == QLatin1String(".xls")) return read_xls(path);
    if (ext == QLatin1String(".csv") || ext == QLatin1String(".txt")) {
        // A file too large to be a table is refused before it is read.
        const QFileInfo info(path);
        if (info.isFile() && info.size() > 3 * CHAR_BUDGET)
            throw ReadError(QStringLiteral("the table holds more than %1 characters").arg(CHAR_BUDGET));
        Sheet s{{}, info.fileName()};
        s.rows = split_text(base::read_bytes(path), &s.notes);
        std::vector<Sheet> out;
        out.push_back(std::move(s));  // moved, not copied through an initialiser list
        return out;
    }
    throw base::ValueError(QString::fromUtf8("nepodporovaný formát: ") + ext);
}

Sheet load_grid(const QString& path) {
    std::vector<Sheet> harky = load_sheets(path);
    if (harky.empty()) return {};
    return std::move(harky.front());
}

}  // namespace order::kusovnik_parser::parser
