#pragma once
// What the bill fuzz target does with one input, shared with the test that
// replays its corpus folder order/fuzz/order_kusovnik/ (our own seeds and
// the inputs that once failed): the bytes written as a bill of the kind
// their first bytes name (a zip archive as .xlsx, a compound file as .xls,
// %PDF as .pdf, anything else as .csv) and read as the order check reads a
// bill, PDF tables in this process. The reading never throws: a bill it
// cannot read says why. Anything else is a finding, and so is an item whose
// count is negative or whose lengths are no finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/pdf_tabulky.hpp"

namespace order::fuzz {

struct BillOutcome {
    std::string broken;  // the rule the input breaks; empty when none
    QString kind;        // the extension the bytes were read as
    order::kontrola_zakazky::Kusovnik bill;
};

inline QString bill_kind(const uint8_t* data, size_t size) {
    auto starts = [&](const char* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
    if (starts("PK\x03\x04", 4)) return QStringLiteral("xlsx");
    if (starts("\xD0\xCF\x11\xE0", 4)) return QStringLiteral("xls");
    if (starts("%PDF", 4)) return QStringLiteral("pdf");
    return QStringLiteral("csv");
}

inline std::string item_rule(const order::kontrola_zakazky::PolozkaKusovnika& p) {
    if (p.pocet < 0 || p.pocet_v_zostave < 0) return "a negative count of " + p.pozicia.toStdString();
    if (p.dlzka && !std::isfinite(*p.dlzka)) return "a length of " + p.pozicia.toStdString() + " is not finite";
    for (double d : p.dlzky)
        if (!std::isfinite(d)) return "a length of " + p.pozicia.toStdString() + " is not finite";
    return {};
}

inline BillOutcome bill_input(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const bool pdf = (order::kusovnik_parser::install_pdf_table_reader(), true);
    (void)pdf;
    BillOutcome out;
    out.kind = bill_kind(data, size);
    const QString path = dir.filePath(QStringLiteral("bill.") + out.kind);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            out.broken = "the input could not be written";
            return out;
        }
    }
    try {
        out.bill = order::kontrola_zakazky::nacitaj_kusovnik(path);
    } catch (const std::exception& e) {
        out.broken = std::string("the reading threw: ") + e.what();
        return out;
    } catch (...) {
        out.broken = "the reading threw";
        return out;
    }
    for (const auto* list : {&out.bill.diely, &out.bill.nespracovat})
        for (const order::kontrola_zakazky::PolozkaKusovnika& p : *list)
            if (const std::string why = item_rule(p); !why.empty()) {
                out.broken = why;
                return out;
            }
    return out;
}

}  // namespace order::fuzz
