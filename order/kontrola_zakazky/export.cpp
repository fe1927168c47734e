// Counts of the comparison rows, the table's columns and values, and the
// two exports: CSV and a workbook with a state fill on every cell. Both are
// written to a temporary file beside the target and renamed over it, so a
// failure leaves the previous file.

#include <cmath>
#include <cstdio>

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pytext.hpp"
#include "drawing/preklad.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"

namespace order::kontrola_zakazky {

namespace py = base::py;

namespace {

QString kontrola_zakazky_export_T(const char* s) { return drawing::tr(QString::fromUtf8(s)); }

// Throws KeyError for a state outside STAVY(). suhrn relies on it: indexOf would return -1 there,
// and the cast to size_t would index far past the vector.
void over_stav(const QString& stav) {
    if (!STAVY().contains(stav)) throw base::KeyError(py::repr(stav));
}

// Keeps the first 20 entries and counts the rest: 23 drawings give 20 names followed by " (+3)".
QString orez_20(const QStringList& l) {
    QString s = l.mid(0, 20).join(QStringLiteral(", "));
    if (l.size() > 20) s += QStringLiteral(" (+%1)").arg(l.size() - 20);
    return s;
}

// Fill colour as 0xRRGGBB. The last value serves whatever state is not named above, so a state
// added to STAVY() gets that colour until it has its own line.
uint32_t farba(const QString& stav) {
    if (stav == QLatin1String("ok")) return 0xD9F2D0;
    if (stav == QLatin1String("nesedi")) return 0xFFF2B3;
    if (stav == QLatin1String("chyba")) return 0xF8D0CC;
    if (stav == QLatin1String("nespracovat")) return 0xE8EAED;
    return 0xC8E1FF;
}

}  // namespace

// Seeded with every state at zero, so the result has the order and length of STAVY() even for no
// rows. The summary sheet depends on that length.
std::vector<std::pair<QString, long long>> suhrn(const std::vector<RiadokPorovnania>& riadky) {
    std::vector<std::pair<QString, long long>> out;
    for (const QString& s : STAVY()) out.emplace_back(s, 0);
    for (const RiadokPorovnania& r : riadky) {
        over_stav(r.stav);
        ++out[static_cast<size_t>(STAVY().indexOf(r.stav))].second;
    }
    return out;
}

// Counts the rows in state `stav` by their NC1 result. A result outside NC1_SUHRN() is left out,
// so the counts may add up to less than the number of such rows. An unknown state throws even in a
// row that the filter would skip.
std::vector<std::pair<QString, long long>> suhrn_nc1(const std::vector<RiadokPorovnania>& riadky, const QString& stav) {
    std::vector<std::pair<QString, long long>> out;
    for (const QString& s : NC1_SUHRN()) out.emplace_back(s, 0);
    for (const RiadokPorovnania& r : riadky) {
        over_stav(r.stav);
        if (r.stav != stav) continue;
        const qsizetype i = NC1_SUHRN().indexOf(r.nc1);
        if (i >= 0) ++out[static_cast<size_t>(i)].second;
    }
    return out;
}

// The order is shared by position with the values of riadok_textu, the widths in export_xlsx and
// its filter range, which ends at column 13. A new or moved column has to be changed in all of
// them.
QStringList stlpce() {
    return {kontrola_zakazky_export_T("Stav"),          kontrola_zakazky_export_T("Pozícia (kusovník)"), kontrola_zakazky_export_T("Profil (kusovník)"), kontrola_zakazky_export_T("Profil (výkres)"), kontrola_zakazky_export_T("Dĺžka (kusovník)"),
            kontrola_zakazky_export_T("Dĺžka (výkres)"), kontrola_zakazky_export_T("Počet (kusovník)"),   kontrola_zakazky_export_T("Počet (výkresy)"),   kontrola_zakazky_export_T("Poznámka"),        kontrola_zakazky_export_T("NC1"),
            kontrola_zakazky_export_T("Akosť"),          kontrola_zakazky_export_T("Pozícia (výkres)"),   kontrola_zakazky_export_T("Výkresy"),           kontrola_zakazky_export_T("Zostavy")};
}

// Yields exactly 14 values on every path: an absent value becomes an empty Hodnota instead of
// being left out, which keeps the later columns under their headings.
std::vector<Hodnota> riadok_textu(const RiadokPorovnania& r) {
    std::vector<Hodnota> v;
    v.reserve(14);
    // Texts with their control characters written out: a workbook cell
    // holds none of them (nor the rest of the text after a NUL), and the CSV
    // shows what the workbook shows.
    auto t = [](const QString& s) { return py::escape_controls(s); };
    v.emplace_back(popis_stavu(r.stav));
    v.emplace_back(t(r.pozicia));
    v.emplace_back(t(r.profil_k));
    v.emplace_back(t(r.profil_v));
    v.push_back(r.dlzka_k ? Hodnota(*r.dlzka_k) : Hodnota());
    // A single length stays a number, so a workbook can sort and calculate with it; several
    // lengths become one text joined with ", ".
    if (r.dlzka_v.size() == 1) {
        v.emplace_back(r.dlzka_v.front());
    } else if (r.dlzka_v.size() > 1) {
        QStringList l;
        for (double x : r.dlzka_v) l << _fmt(x);
        v.emplace_back(l.join(QStringLiteral(", ")));
    } else {
        v.emplace_back();
    }
    v.push_back(r.pocet_k ? Hodnota(*r.pocet_k) : Hodnota());
    v.push_back(r.pocet_v ? Hodnota(*r.pocet_v) : Hodnota());
    v.emplace_back(t(r.poznamky.join(QStringLiteral("; "))));
    v.emplace_back(popis_nc1(r.nc1));
    v.emplace_back(t(r.akost));
    v.emplace_back(t(r.pozicia_vykres));
    v.emplace_back(t(orez_20(r.vykresy)));
    v.emplace_back(t(orez_20(r.zostavy)));
    return v;
}

void export_csv(const std::vector<RiadokPorovnania>& riadky, const QString& cesta) {
    std::vector<QStringList> zaznamy{stlpce()};
    zaznamy.reserve(riadky.size() + 1);
    for (const RiadokPorovnania& r : riadky) {
        QStringList l;
        for (const Hodnota& h : riadok_textu(r)) {
            if (const QString* s = std::get_if<QString>(&h)) l << *s;
            else if (const double* d = std::get_if<double>(&h)) l << _fmt(*d);
            else if (const long long* n = std::get_if<long long>(&h)) l << _fmt(*n);
            else l << QString();
        }
        zaznamy.push_back(std::move(l));
    }
    base::csv::Dialect d;
    d.delimiter = QLatin1Char(';');
    d.lineterminator = QStringLiteral("\r\n");
    // The three leading bytes are the UTF-8 byte order mark, by which Excel recognises the
    // encoding and shows the accented letters correctly.
    base::atomic_write(cesta, QByteArray("\xEF\xBB\xBF") + base::csv::format_rows(zaznamy, d).toUtf8());
}

namespace {

// libxlsxwriter reports failure by return code, so each cell write goes through here. The
// exception then unwinds through the guards of export_xlsx, which close the workbook and remove
// the temporary file.
void over(lxw_error e, const char* co) {
    if (e != LXW_NO_ERROR) throw base::IOError(QStringLiteral("%1: %2").arg(QLatin1String(co), QString::fromUtf8(lxw_strerror(e))));
}

// Excel allows at most 31 characters in a sheet name and libxlsxwriter refuses a longer one, so a
// long translation is cut.
QByteArray nazov_harku(const char* text) { return py::cp_slice(kontrola_zakazky_export_T(text), 0, 31).toUtf8(); }

// The text of a cell as the workbook holds it: a worksheet cell holds at
// most 32,767 characters, so a longer text (a position or section the bill
// gave at that length) ends in "…" at that length instead of refusing the
// workbook.
QByteArray text_bunky_xlsx(const QString& s) {
    constexpr qsizetype MAX_ZNAKOV = 32767;
    // The UTF-16 size is never smaller than the number of code points, so the cheap first test
    // settles ordinary texts without counting.
    if (s.size() <= MAX_ZNAKOV || py::cp_len(s) <= MAX_ZNAKOV) return s.toUtf8();
    return (py::cp_slice(s, 0, MAX_ZNAKOV - 1) + QChar(0x2026)).toUtf8();
}

}  // namespace

// Builds the table sheet and, when `kus` is given, a second sheet with the counts. States are
// checked before any file exists, so an unknown one ends in KeyError with nothing to clean up.
void export_xlsx(const std::vector<RiadokPorovnania>& riadky, const QString& cesta, const Kusovnik* kus) {
    for (const RiadokPorovnania& r : riadky) over_stav(r.stav);
    // The workbook is written beside the target and renamed over it.
    const QString docasny = base::new_temp_file(cesta, QStringLiteral(".xlsx.tmp"));
    // Declared before the workbook guard and therefore destroyed after it. workbook_close writes
    // the file even on the error path, so removing it first would leave a new temporary file
    // behind.
    struct Upratanie {
        QString cesta;
        bool hotovo = false;
        ~Upratanie() {
            if (!hotovo) QFile::remove(cesta);
        }
    } upratanie{docasny};
    lxw_workbook* wb = workbook_new(QFile::encodeName(docasny).constData());
    if (!wb) throw base::IOError(QStringLiteral("%1: the workbook cannot be created").arg(cesta));
    struct Zavri {
        lxw_workbook* wb;
        bool zatvoreny = false;
        ~Zavri() {
            if (!zatvoreny) workbook_close(wb);  // frees it; the temporary file is removed afterwards
        }
    } zavri{wb};
    const QByteArray titul = nazov_harku("Kontrola zákazky");
    lxw_worksheet* ws = workbook_add_worksheet(wb, titul.constData());
    if (!ws) throw base::ValueError(QStringLiteral("sheet title refused: ") + QString::fromUtf8(titul));
    lxw_format* tucne = workbook_add_format(wb);
    format_set_bold(tucne);
    // One format per state, shared by all cells of that state. The workbook owns the formats, so
    // these pointers are valid only until workbook_close.
    std::map<QString, lxw_format*> vypln;
    for (const QString& s : STAVY()) {
        lxw_format* f = workbook_add_format(wb);
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_fg_color(f, farba(s));
        vypln[s] = f;
    }
    const QStringList hlavicka = stlpce();
    for (int c = 0; c < hlavicka.size(); ++c)
        over(worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), hlavicka[c].toUtf8().constData(), tucne), "header");
    lxw_row_t riadok = 1;
    for (const RiadokPorovnania& r : riadky) {
        lxw_format* f = vypln.at(r.stav);
        const std::vector<Hodnota> v = riadok_textu(r);
        for (size_t c = 0; c < v.size(); ++c) {
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            if (const QString* s = std::get_if<QString>(&v[c])) {
                // Always a text cell: a position or note beginning with "=" stays text.
                if (s->isEmpty()) over(worksheet_write_blank(ws, riadok, col, f), "cell");
                else
                    over(worksheet_write_string(ws, riadok, col, text_bunky_xlsx(*s).constData(), f), "cell");
            } else if (const double* d = std::get_if<double>(&v[c])) {
                // An xlsx number cell cannot hold infinity or NaN, so such a value is written as
                // text.
                if (std::isfinite(*d)) over(worksheet_write_number(ws, riadok, col, *d, f), "cell");
                else over(worksheet_write_string(ws, riadok, col, _fmt(*d).toUtf8().constData(), f), "cell");
            } else if (const long long* n = std::get_if<long long>(&v[c])) {
                // A double holds whole numbers exactly up to 2^53, far above a realistic piece
                // count.
                over(worksheet_write_number(ws, riadok, col, static_cast<double>(*n), f), "cell");
            } else {
                // An absent value still gets a formatted blank cell, so the state colour runs
                // across the row without gaps.
                over(worksheet_write_blank(ws, riadok, col, f), "cell");
            }
        }
        ++riadok;
    }
    static constexpr double SIRKY[14] = {16, 16, 16, 16, 10, 10, 9, 9, 90, 14, 10, 16, 30, 24};
    for (lxw_col_t c = 0; c < 14; ++c) worksheet_set_column(ws, c, c, SIRKY[c], nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    // `riadok` is one past the last data row here: three rows leave it at 4 and the filter ends at
    // row 3. Without rows the filter covers the heading alone.
    over(worksheet_autofilter(ws, 0, 0, riadok == 1 ? 0 : riadok - 1, 13), "filter");
    if (kus) {
        const QByteArray t2 = nazov_harku("Súhrn");
        lxw_worksheet* s = workbook_add_worksheet(wb, t2.constData());
        if (!s) throw base::ValueError(QStringLiteral("sheet title refused: ") + QString::fromUtf8(t2));
        auto text = [&](lxw_row_t r, lxw_col_t c, const QString& v) {
            if (!v.isEmpty()) over(worksheet_write_string(s, r, c, text_bunky_xlsx(v).constData(), nullptr), "summary");
        };
        text(0, 0, kontrola_zakazky_export_T("Kusovník"));
        text(0, 1, kus->cesta);
        text(1, 0, kontrola_zakazky_export_T("Hárok"));
        text(1, 1, kus->harok);
        // State counts start at row 2 and the next heading stands fixed at row 8, which leaves
        // room for six states. A seventh would have its row overwritten by that heading.
        lxw_row_t r = 2;
        for (const auto& [stav, n] : suhrn(riadky)) {
            text(r, 0, popis_stavu(stav));
            over(worksheet_write_number(s, r, 1, static_cast<double>(n), nullptr), "summary");
            ++r;
        }
        text(8, 0, kontrola_zakazky_export_T("NC1 pri ✓ sedí"));
        r = 9;
        for (const auto& [stav, n] : suhrn_nc1(riadky, QStringLiteral("ok"))) {
            text(r, 0, popis_nc1(stav));
            over(worksheet_write_number(s, r, 1, static_cast<double>(n), nullptr), "summary");
            ++r;
        }
        worksheet_set_column(s, 0, 0, 26, nullptr);
        worksheet_set_column(s, 1, 1, 90, nullptr);
    }
    // Set before the call because workbook_close frees the workbook even when it fails; the guard
    // would otherwise close it a second time during unwinding.
    zavri.zatvoreny = true;
    // The workbook is written out here: a write the disk or the file-size
    // limit refuses names the file.
    if (const lxw_error e = workbook_close(wb); e != LXW_NO_ERROR)
        throw base::IOError(base::write_failure(cesta, QString::fromUtf8(lxw_strerror(e)), QFileInfo(docasny).size()));
    // On POSIX, rename replaces an existing target in one step, which works because the temporary
    // file lies in the same folder. Until then the previous export is untouched.
    if (std::rename(QFile::encodeName(docasny).constData(), QFile::encodeName(cesta).constData()) != 0)
        throw base::IOError(QStringLiteral("%1: the workbook cannot be put in place").arg(cesta));
    // Reached only after the rename; every earlier exception leaves the flag false, and the guard
    // deletes the temporary file.
    upratanie.hotovo = true;
}

}  // namespace order::kontrola_zakazky
