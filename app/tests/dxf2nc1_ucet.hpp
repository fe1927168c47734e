#pragma once
// The order of the bill-account tests: its drawings (three plates on a
// label sheet, beams, flats, a hollow section and a round bar on HiCAD
// sheets, each figure the sheet's own) and the bill of it written every way
// a fabricator receives one: a text table, a workbook of several (hidden)
// sheets written with libxlsxwriter, an xls workbook, and PDF pages of
// ruled tables, below or beside each other, upright or turned.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "order/kusovnik_parser/parser/tests/xls_zapis.hpp"
#include "order/tests/pdf_tabulka.hpp"

namespace dxf2nc1_ucet {

using dxf2nc1_kontrola::Tabulka;

// One part of the order: position, section as drawn, count, length (mm),
// grade, the weight of one piece and of the row's pieces (kg, 7.85 kg/dm³,
// the tables' kg/m for the sections).
struct Diel {
    QString poz, profil, pocet, dlzka, akost, kg, spolu;
};

inline const std::vector<Diel>& DIELY() {
    static const std::vector<Diel> d{
        {"101", "PL10*100", "1", "200", "S235JR", "1,57", "1,57"},
        {"102", "PL8*300", "4", "300", "S355J2", "5,65", "22,6"},
        {"103", "PL6*50", "2", "80", "S235JR", "0,19", "0,38"},
        {"1003", "IPE 200", "3", "4200", "S235JR", "94,1", "282,3"},
        {"1004", "HEA 160", "2", "1000", "S235JR", "30,4", "60,8"},
        {"2001", "FL 60x8", "2", "700", "S235JR", "2,64", "5,28"},
        {"2002", "SHS 100x100x5", "1", "6000", "S355J2H", "84,6", "84,6"},
        {"2003", "RD 16", "4", "40", "S235JR", "0,06", "0,24"},
        {"2004", "HEB 200", "1", "6000", "S355J2", "367,8", "367,8"},
        {"2006", "FL 150x10", "1", "500", "S235JR", "5,89", "5,89"},
    };
    return d;
}
// The weights of all rows: 1.57 + 22.6 + 0.38 + 282.3 + 60.8 + 5.28 + 84.6 + 0.24 + 367.8 + 5.89.
inline const QString SPOLU_KG = QStringLiteral("831,46");

// The drawings of the order, once per folder.
inline QString vykresy(const QTemporaryDir& d) {
    const QString v = d.filePath(QStringLiteral("vstup"));
    if (QFileInfo::exists(QDir(v).filePath(QStringLiteral("2006.dxf")))) return v;
    dxf2nc1_beh::zakazka(v);
    struct N {
        const char* profil;
        int pocet;
        double L, h, tf;
        const char* poz;
    };
    const N nosniky[] = {{"FL 60x8", 2, 700, 8, 0, "2001"},
                         {"SHS 100x100x5", 1, 6000, 100, 5, "2002"},
                         {"RD 16", 4, 40, 16, 0, "2003"},
                         {"HEB 200", 1, 6000, 200, 15, "2004"},
                         {"FL 150x10", 1, 500, 10, 0, "2006"}};
    for (const N& n : nosniky)
        dxf2nc1_beh::nosnik(QDir(v).filePath(QString::fromUtf8(n.poz) + QStringLiteral(".dxf")), n.profil, n.pocet, n.L,
                            n.h, n.tf, n.poz);
    return v;
}

// The positions of the order.
inline QStringList pozicie() {
    QStringList p;
    for (const Diel& d : DIELY()) p << d.poz;
    return p;
}

// The grid bill's table: header and one row per part.
inline const QStringList HLAVICKA{"Pos.", "Profil", "Länge [mm]", "Stück", "Güte", "Gewicht [kg]"};
inline QStringList riadok_gridu(const Diel& d) { return {d.poz, d.profil, d.dlzka, d.pocet, d.akost, d.kg}; }
inline Tabulka tabulka(const std::vector<Diel>& diely = DIELY()) {
    Tabulka t{HLAVICKA};
    for (const Diel& d : diely) t.push_back(riadok_gridu(d));
    return t;
}

// A text table, fields joined by ';'.
inline QString csv(const QTemporaryDir& d, const QString& meno, const Tabulka& t) {
    QByteArray b;
    for (const QStringList& r : t) b += r.join(QLatin1Char(';')).toUtf8() + "\n";
    return dxf2nc1_kontrola::zapis(d.filePath(meno), b);
}

struct Harok {
    QString titul;
    Tabulka riadky;
    bool skryty = false;
    // Cells merged down their column: (row, column, last row), 0-based; the
    // first cell holds the value, as a spreadsheet keeps it.
    std::vector<std::array<int, 3>> zlucene{};
};

// A workbook of the sheets (libxlsxwriter): a plain number as a number
// cell; `bunka` writes a cell (sheet, row, column) itself instead, where it
// returns true.
using XlsxBunka = std::function<bool(lxw_workbook*, lxw_worksheet*, size_t harok, int r, int c)>;
// A text table saved as Unicode text: UTF-16 behind its byte-order mark, fields between tabs.
inline QString text16(const QTemporaryDir& d, const QString& meno, const Tabulka& t) {
    QString s;
    for (const QStringList& r : t) s += r.join(u'\t') + QStringLiteral("\r\n");
    QByteArray b("\xFF\xFE", 2);
    b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return dxf2nc1_kontrola::zapis(d.filePath(meno), b);
}
inline QString xlsx(const QTemporaryDir& d, const QString& meno, const std::vector<Harok>& harky,
                    const XlsxBunka& bunka = {}) {
    const QString cesta = d.filePath(meno);
    lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
    for (size_t ih = 0; ih < harky.size(); ++ih) {
        const QByteArray t = harky[ih].titul.toUtf8();
        dxf2nc1_kontrola::harok_zosita(wb, t.constData(), harky[ih].riadky,
                                       bunka ? [&](lxw_worksheet* ws, int r, int c) { return bunka(wb, ws, ih, r, c); }
                                             : std::function<bool(lxw_worksheet*, int, int)>());
        lxw_worksheet* ws = workbook_get_worksheet_by_name(wb, t.constData());
        for (const auto& [r0, c, r1] : harky[ih].zlucene) {
            const QString v = harky[ih].riadky[static_cast<size_t>(r0)].value(c);
            worksheet_merge_range(ws, static_cast<lxw_row_t>(r0), static_cast<lxw_col_t>(c), static_cast<lxw_row_t>(r1),
                                  static_cast<lxw_col_t>(c), v.toUtf8().constData(), nullptr);
            bool cislo = false;
            const double x = v.toDouble(&cislo);
            if (cislo) worksheet_write_number(ws, static_cast<lxw_row_t>(r0), static_cast<lxw_col_t>(c), x, nullptr);
        }
    }
    for (const Harok& h : harky)
        if (!h.skryty) {
            worksheet_activate(workbook_get_worksheet_by_name(wb, h.titul.toUtf8().constData()));
            break;
        }
    for (const Harok& h : harky)
        if (h.skryty) worksheet_hide(workbook_get_worksheet_by_name(wb, h.titul.toUtf8().constData()));
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return cesta;
}

// An xls workbook (BIFF8) of the sheets; `bunka` gives the record of a cell
// (sheet, row, column) written instead of its text, where it gives one,
// with the number formats of `formaty` (cell formats 16 on).
using XlsBunka = std::function<std::optional<QByteArray>(size_t harok, int r, int c)>;
inline QString xls(const QTemporaryDir& d, const QString& meno, const std::vector<Harok>& harky,
                   const XlsBunka& bunka = {}, const std::vector<int>& formaty = {}) {
    using namespace xls_zapis;
    std::vector<QString> texty;
    std::map<QString, uint32_t> index;
    uint32_t refs = 0;
    std::vector<XlsSheet> sheets;
    for (size_t ih = 0; ih < harky.size(); ++ih) {
        const Harok& h = harky[ih];
        QByteArray cells;
        for (size_t r = 0; r < h.riadky.size(); ++r)
            for (qsizetype c = 0; c < h.riadky[r].size(); ++c) {
                if (bunka)
                    if (const std::optional<QByteArray> b = bunka(ih, static_cast<int>(r), static_cast<int>(c))) {
                        cells += *b;
                        continue;
                    }
                const QString& t = h.riadky[r][c];
                if (t.isEmpty()) continue;
                bool cislo = false;
                const double x = t.toDouble(&cislo);
                if (cislo && !t.contains(QLatin1Char(' '))) {
                    cells += number(static_cast<int>(r), static_cast<int>(c), x);
                    continue;
                }
                auto it = index.find(t);
                if (it == index.end())
                    it = index.emplace(t, static_cast<uint32_t>(texty.size())).first, texty.push_back(t);
                cells += labelsst(static_cast<int>(r), static_cast<int>(c), it->second);
                ++refs;
            }
        if (!h.zlucene.empty()) {
            QByteArray z;
            put16(z, static_cast<int>(h.zlucene.size()));
            for (const auto& [r0, c, r1] : h.zlucene) put16(z, r0), put16(z, r1), put16(z, c), put16(z, c);
            cells += record(0x00E5, z);
        }
        sheets.push_back(XlsSheet{h.titul, 0, cells, h.skryty});
    }
    QFile f(d.filePath(meno));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(compound(QStringLiteral("Workbook"), biff(true, sheets, sst(texty, refs), false, formaty)));
    return f.fileName();
}

// The PDF bill's columns and rows: an assembly B1 of every part, the rows
// with their weights, the footer.
inline const QStringList PDF_HLAVICKA{"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht", "Ges.Gew."};
inline QStringList riadok_pdf(const Diel& d) { return {d.poz, d.pocet, d.profil, d.akost, d.dlzka, d.kg, d.spolu}; }
inline Tabulka pdf_tabulka(const std::vector<Diel>& diely = DIELY(), const QString& kg = SPOLU_KG) {
    Tabulka t{PDF_HLAVICKA, {"B1", "1", {}, {}, {}, kg, {}}};
    for (const Diel& d : diely) t.push_back(riadok_pdf(d));
    t.push_back({"Gesamtgewicht", {}, {}, {}, {}, {}, kg});
    return t;
}

// A ruled table at (x, y) points of its page, columns `sirka` wide, rows 20 high.
struct PdfTabulka {
    Tabulka riadky;
    double x = 20, y = 40, sirka = 78;
};
struct Strana {
    std::vector<PdfTabulka> tabulky;
    bool otocena = false;  // drawn turned a quarter on the page, as a landscape table on an upright sheet
    std::vector<std::pair<QPointF, QString>> texty{};  // lines of text outside the tables, at their points
};

inline QString pdf(const QTemporaryDir& d, const QString& meno, const std::vector<Strana>& strany) {
    dxf2nc1_kontrola::gui();
    const QString cesta = d.filePath(meno);
    QPdfWriter w(cesta);
    order_tests::a4_pages(w);
    QPainter p(&w);
    p.setFont(order_tests::table_font(7));
    QPen pero(Qt::black);
    pero.setWidthF(0.5);
    for (size_t s = 0; s < strany.size(); ++s) {
        if (s) w.newPage();
        p.save();
        if (strany[s].otocena) {
            p.translate(595, 0);
            p.rotate(90);
        }
        for (const PdfTabulka& t : strany[s].tabulky) {
            qsizetype stlpcov = 0;
            for (const QStringList& r : t.riadky) stlpcov = std::max(stlpcov, r.size());
            const double RH = 20;
            p.setPen(pero);
            for (size_t r = 0; r < t.riadky.size(); ++r)
                for (qsizetype c = 0; c < t.riadky[r].size(); ++c) {
                    const QRectF bunka(t.x + static_cast<double>(c) * t.sirka, t.y + static_cast<double>(r) * RH,
                                       t.sirka, RH);
                    p.drawText(bunka.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, t.riadky[r][c]);
                }
            for (size_t r = 0; r <= t.riadky.size(); ++r)
                p.drawLine(QPointF(t.x, t.y + static_cast<double>(r) * RH),
                           QPointF(t.x + static_cast<double>(stlpcov) * t.sirka, t.y + static_cast<double>(r) * RH));
            for (qsizetype c = 0; c <= stlpcov; ++c)
                p.drawLine(
                    QPointF(t.x + static_cast<double>(c) * t.sirka, t.y),
                    QPointF(t.x + static_cast<double>(c) * t.sirka, t.y + static_cast<double>(t.riadky.size()) * RH));
        }
        for (const auto& [bod, text] : strany[s].texty) p.drawText(bod, text);
        p.restore();
    }
    p.end();
    return cesta;
}

// The ways a PDF page's content stream is damaged (its dictionary and data
// as order_tests::poskod_obsah hands them): cut in half, 64 bytes of
// garbage mid-stream, all of it random bytes, an unknown filter. The bytes
// are of a fixed sequence (a linear congruential one).
inline const char* const POSKODENIA[] = {"cut in half", "garbage mid-stream", "random data", "an unknown filter"};
inline void poskod(int druh, QByteArray& slovnik, QByteArray& data) {
    auto bajty = [](qsizetype n, uint32_t x) {
        QByteArray b;
        for (qsizetype i = 0; i < n; ++i) b.append(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
        return b;
    };
    switch (druh) {
        case 0: data.truncate(data.size() / 2); break;
        case 1: data.replace(data.size() / 2, 64, bajty(64, 7)); break;
        case 2: data = bajty(data.size(), 11); break;
        default: slovnik.replace("/FlateDecode", "/FooDecode");
    }
}

// What the tests of the order check assert of a run: the state of each
// position's row, and the rows without a position that name a text.
using dxf2nc1_kontrola::Kontrola;
using dxf2nc1_kontrola::POZICIA;
using dxf2nc1_kontrola::STAV;
inline const QString SEDI = QStringLiteral("✓ sedí"), NESEDI = QStringLiteral("⚠ nesedí"),
                     CHYBA = QStringLiteral("✗ chýba"), NESPRACOVAT = QStringLiteral("▢ nie je na spracovanie");

// The state of every position's row.
inline std::map<QString, QString> stavy(const Tabulka& t) {
    std::map<QString, QString> out;
    for (size_t i = 1; i < t.size(); ++i)
        if (!t[i].value(POZICIA).isEmpty()) out[t[i].value(POZICIA)] = t[i].value(STAV);
    return out;
}

// Every position of the order "sedí".
inline void vsetky_sedia(const Kontrola& k, const QStringList& okrem = {}) {
    const auto s = stavy(k.csv);
    for (const QString& p : pozicie())
        if (!okrem.contains(p))
            EXPECT_EQ(s.count(p) ? s.at(p) : QString(), SEDI) << p.toStdString() << "\n" << k.beh.out.toStdString();
}

// The run's rows without a position that name `text` (state | note), and
// the console lines that do.
inline bool pomenuje(const Kontrola& k, const QString& stav, const QString& text) {
    bool v_csv = false;
    for (const QString& r : dxf2nc1_kontrola::bez_pozicie(k.csv))
        v_csv |= r.startsWith(stav + QStringLiteral(" | ")) && r.contains(text);
    return v_csv && k.beh.out.contains(text);
}

// The order's parts with one field of position `poz` changed.
inline std::vector<Diel> so_zmenou(const QString& poz, QString Diel::*pole, const QString& text) {
    std::vector<Diel> d = DIELY();
    for (Diel& x : d)
        if (x.poz == poz) x.*pole = text;
    return d;
}

}  // namespace dxf2nc1_ucet
