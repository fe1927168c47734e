#include "order/kusovnik_parser/new_parser.hpp"

#include <limits>

#include <QFileInfo>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/pycsv.hpp"
#include "base/pytext.hpp"

namespace kusovnik_parser::new_parser {

QString extension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    qsizetype zaciatok = 0;
    while (zaciatok < name.size() && name[zaciatok] == QLatin1Char('.')) ++zaciatok;
    const qsizetype bodka = name.lastIndexOf(QLatin1Char('.'));
    if (bodka < zaciatok) return {};
    return base::py::lower(name.mid(bodka));
}

Grid split_text(const QByteArray& bytes) {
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
    const std::vector<QStringList> zaznamy = base::csv::read_rows(text, d);
    Grid out;
    out.reserve(zaznamy.size());
    for (const QStringList& z : zaznamy) {
        Row r;
        r.reserve(static_cast<size_t>(z.size()));
        for (const QString& f : z) r.emplace_back(f);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Sheet> load_sheets(const QString& path) {
    const QString ext = extension(path);
    if (ext == QLatin1String(".xlsx") || ext == QLatin1String(".xlsm")) return read_xlsx(path);
    if (ext == QLatin1String(".xls")) return read_xls(path);
    if (ext == QLatin1String(".csv") || ext == QLatin1String(".txt"))
        return {Sheet{split_text(base::read_bytes(path)), QFileInfo(path).fileName()}};
    throw base::ValueError(QString::fromUtf8("nepodporovaný formát: ") + ext);
}

Sheet load_grid(const QString& path) {
    std::vector<Sheet> harky = load_sheets(path);
    if (harky.empty()) return {};
    return std::move(harky.front());
}

}  // namespace kusovnik_parser::new_parser
