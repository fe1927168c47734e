// The account of a bill: every non-empty row of every table a reader handed
// over (the grid of a worksheet or text table, the table rows of a PDF) is
// held against the rows and columns the readers say they took of it. What no
// reader took is named: a row or a block of cells holding a bill's figures
// is a difference of the run, a text row below the table's start a note; a
// text row above it is the sheet's title. The readers only list what they
// took, so a reader that passes a row over is caught without knowing it.

#include <algorithm>
#include <map>
#include <set>

#include "base/py/pytext.hpp"
#include "drawing/preklad.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"

namespace order::kontrola_zakazky {

namespace py = base::py;
namespace np = order::kusovnik_parser::parser;
namespace kp = order::kusovnik_parser;

namespace {

QString ucet_T(const char* s) { return drawing::tr(QString::fromUtf8(s)); }

// Spreadsheet column letters of a 0-based index.
QString stlpec(long long c) {
    QString out;
    for (long long n = c + 1; n > 0; n = (n - 1) / 26) out.prepend(QChar(static_cast<char16_t>('A' + (n - 1) % 26)));
    return out;
}

// At most eight cells of a row, each as the bill parser quotes a value.
QString bunky(const std::vector<const np::Cell*>& c) {
    QStringList t;
    for (size_t i = 0; i < c.size() && i < 8; ++i) t << kp::repr_ukazka(*c[i]);
    if (c.size() > 8) t << QStringLiteral("…");
    return t.join(QStringLiteral(" | "));
}

// Whether cells hold what a bill's row holds: a section or a grade, a
// fastener or a description naming a section ("HEA 200 nach Skizze") with a
// count beside it, a text naming a section with a figure, or two numbers (a count and a length, a count and a weight). A fastener
// named alone is a note's ("Schrauben M16x50 bauseits", "Schraubenliste").
bool udaje_kusovnika(const std::vector<const np::Cell*>& c) {
    int cisla = 0;
    bool skrutka = false, opis = false;  // a description naming a section ("HEA 200 nach Skizze")
    for (const np::Cell* x : c) {
        if (kp::cell_number(*x)) {
            ++cisla;
            continue;
        }
        if (kp::is_fastener(*x)) {
            skrutka = true;
            continue;
        }
        if (kp::is_profile(*x) || kp::is_material_grade(*x)) return true;
        if (x->kind == np::Cell::Kind::Str && kp::names_section_with_figure(x->s)) return true;
        if (x->kind == np::Cell::Kind::Str && kp::names_section_among_words(x->s)) opis = true;
    }
    return cisla >= 2 || ((skrutka || opis) && cisla >= 1);
}

// Whether a row is the header of a bill table: its cells name a section
// and a length or a count.
bool hlavicka_kusovnika(const std::vector<const np::Cell*>& c) {
    std::vector<std::optional<QString>> h;
    h.reserve(c.size());
    for (const np::Cell* x : c) h.emplace_back(py::str(*x));
    const std::map<QString, int> m = kp::match_header_row(h);
    return m.count(QStringLiteral("profile")) &&
           (m.count(QStringLiteral("length")) || m.count(QStringLiteral("count")));
}

}  // namespace

UcetHarku _uctuj(const np::Grid& rows, const std::vector<const base::Json*>& reporty, const QString& miesto) {
    std::set<long long> vzate;
    std::vector<std::pair<long long, long long>> stlpce;
    for (const base::Json* r : reporty) {
        if (!r || !r->is_object()) continue;
        const auto u = r->find("_ucet");
        if (u == r->end() || !u->is_object()) continue;
        if (const auto k = u->find("riadky"); k != u->end() && k->is_array())
            for (const base::Json& n : *k)
                if (n.is_number_integer()) vzate.insert(n.get<long long>());
        if (const auto s = u->find("stlpce"); s != u->end() && s->is_array())
            for (const base::Json& p : *s)
                if (p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer())
                    stlpce.emplace_back(p[0].get<long long>(), p[1].get<long long>());
    }
    UcetHarku out;
    if (vzate.empty()) return out;
    const long long prvy = *vzate.begin();
    const QString kde = miesto.isEmpty() ? QString() : miesto + QStringLiteral(", ");
    auto v_tabulke = [&](long long c) {
        return stlpce.empty() ||
               std::any_of(stlpce.begin(), stlpce.end(), [c](const auto& s) { return s.first <= c && c <= s.second; });
    };
    // Cells outside the tables, gathered into blocks of consecutive rows.
    struct Blok {
        long long od = 0, po = 0, c0 = 0, c1 = 0;
        std::vector<const np::Cell*> bunky;
        bool udaje = false;
    };
    std::vector<Blok> bloky;
    auto do_bloku = [&](long long riadok, const std::vector<std::pair<long long, const np::Cell*>>& c) {
        if (bloky.empty() || bloky.back().po + 1 < riadok)
            bloky.push_back(Blok{riadok, riadok, c.front().first, c.front().first, {}, false});
        Blok& b = bloky.back();
        b.po = riadok;
        std::vector<const np::Cell*> len;
        for (const auto& [k, x] : c) {
            b.c0 = std::min(b.c0, k), b.c1 = std::max(b.c1, k);
            b.bunky.push_back(x);
            len.push_back(x);
        }
        b.udaje = b.udaje || udaje_kusovnika(len) || hlavicka_kusovnika(len);
    };
    // Text rows no reader took, consecutive ones as one note; the rows
    // holding a bill's figures each named, the first MAX_NAMED of them.
    constexpr int MAX_NAMED = 50;
    int nepomenovane = 0;
    long long text_od = 0, text_po = 0;
    QString text_bunky;
    auto text_koniec = [&] {
        if (text_od == 0) return;
        const QString r =
            text_od == text_po ? QString::number(text_od) : QStringLiteral("%1–%2").arg(text_od).arg(text_po);
        out.poznamky << drawing::vypln(
            ucet_T(text_od == text_po ? "{k}riadok {n} bez údajov dielu: {b}" : "{k}riadky {n} bez údajov dielu: {b}"),
            {{QStringLiteral("k"), kde}, {QStringLiteral("n"), r}, {QStringLiteral("b"), text_bunky}});
        text_od = text_po = 0;
    };
    auto rozdiel = [&](const QString& t) {
        if (out.rozdiely.size() < MAX_NAMED) out.rozdiely << t;
        else
            ++nepomenovane;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const long long riadok = static_cast<long long>(i) + 1;
        std::vector<std::pair<long long, const np::Cell*>> plne;
        // The columns a bill is read from: the grid reader names the cells beyond.
        for (size_t c = 0; c < rows[i].size() && c < static_cast<size_t>(np::MAX_BILL_COLUMNS); ++c)
            if (!np::cell_empty(rows[i][c])) plne.emplace_back(static_cast<long long>(c), &rows[i][c]);
        if (plne.empty()) continue;
        if (vzate.count(riadok)) {
            text_koniec();
            std::vector<std::pair<long long, const np::Cell*>> mimo;
            for (const auto& p : plne)
                if (!v_tabulke(p.first)) mimo.push_back(p);
            if (!mimo.empty()) do_bloku(riadok, mimo);
            continue;
        }
        std::vector<const np::Cell*> c;
        for (const auto& p : plne) c.push_back(p.second);
        const bool udaje = udaje_kusovnika(c);
        if (udaje || !(riadok > prvy)) text_koniec();
        if (hlavicka_kusovnika(c)) {
            rozdiel(drawing::vypln(ucet_T("{k}riadok {n}: hlavička ďalšej tabuľky sa nečíta: {b}"),
                                   {{QStringLiteral("k"), kde},
                                    {QStringLiteral("n"), QString::number(riadok)},
                                    {QStringLiteral("b"), bunky(c)}}));
        } else if (udaje) {
            rozdiel(
                drawing::vypln(ucet_T("{k}riadok {n} sa nečíta: {b}"), {{QStringLiteral("k"), kde},
                                                                        {QStringLiteral("n"), QString::number(riadok)},
                                                                        {QStringLiteral("b"), bunky(c)}}));
        } else if (riadok > prvy) {
            if (text_od == 0) text_od = riadok, text_bunky = bunky(c);
            text_po = riadok;
        }
    }
    text_koniec();
    if (nepomenovane > 0)
        out.rozdiely << drawing::vypln(
            ucet_T("{k}ďalších {n} riadkov sa nečíta"),
            {{QStringLiteral("k"), kde}, {QStringLiteral("n"), QString::number(nepomenovane)}});
    for (const Blok& b : bloky) {
        const QString rozsah =
            stlpec(b.c0) + QString::number(b.od) + QLatin1Char(':') + stlpec(b.c1) + QString::number(b.po);
        const QString t = drawing::vypln(
            ucet_T("{k}bunky {r} mimo čítanej tabuľky sa nečítajú: {b}"),
            {{QStringLiteral("k"), kde}, {QStringLiteral("r"), rozsah}, {QStringLiteral("b"), bunky(b.bunky)}});
        (b.udaje ? out.rozdiely : out.poznamky) << t;
    }
    return out;
}

QStringList _riadky_dielov(const np::Grid& rows, const QString& miesto) {
    // A row of a part: a section (no fastener), a count beside it and one
    // more cell (its position, length or grade). A cover sheet's lines, a
    // list of bolts and a note naming a section are none.
    auto dielu = [](const np::Row& r) {
        qsizetype profil = -1, plne = 0;
        for (size_t c = 0; c < r.size() && c < static_cast<size_t>(np::MAX_BILL_COLUMNS); ++c) {
            if (np::cell_empty(r[c])) continue;
            ++plne;
            if (profil < 0 && kp::is_profile(r[c]) && !kp::is_fastener(r[c])) profil = static_cast<qsizetype>(c);
        }
        if (profil < 0 || plne < 3) return false;
        for (size_t c = 0; c < r.size() && c < static_cast<size_t>(np::MAX_BILL_COLUMNS); ++c)
            if (static_cast<qsizetype>(c) != profil && !np::cell_empty(r[c]) && kp::is_count(r[c], 10000)) return true;
        return false;
    };
    QStringList ukazky;
    long long n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!dielu(rows[i])) continue;
        if (n++ >= 3) continue;
        std::vector<const np::Cell*> c;
        for (size_t k = 0; k < rows[i].size() && k < static_cast<size_t>(np::MAX_BILL_COLUMNS); ++k)
            if (!np::cell_empty(rows[i][k])) c.push_back(&rows[i][k]);
        ukazky << drawing::vypln(ucet_T("riadok {n}: {b}"),
                                 {{QStringLiteral("n"), QString::number(i + 1)}, {QStringLiteral("b"), bunky(c)}});
    }
    if (n == 0) return {};
    if (n > 3) ukazky << QStringLiteral("…");
    return {
        drawing::vypln(ucet_T("{k}{n} riadkov s údajmi dielov sa nečíta (žiadna tabuľka kusovníka ich neberie): {u}"),
                       {{QStringLiteral("k"), miesto.isEmpty() ? QString() : miesto + QStringLiteral(", ")},
                        {QStringLiteral("n"), QString::number(n)},
                        {QStringLiteral("u"), ukazky.join(QStringLiteral("; "))}})};
}

QStringList _mimo_tabuliek(const base::Json& mimo, const QString& miesto) {
    QStringList out;
    if (!mimo.is_array()) return out;
    int nepomenovane = 0;
    for (const base::Json& m : mimo) {
        if (!m.is_array() || m.size() != 2 || !m[0].is_number_integer() || !m[1].is_string()) continue;
        const np::Cell c(QString::fromStdString(m[1].get<std::string>()));
        if (!udaje_kusovnika({&c})) continue;
        if (out.size() >= 50) {
            ++nepomenovane;
            continue;
        }
        out << drawing::vypln(ucet_T("{k}, strana {s}: text mimo tabuliek sa nečíta: {b}"),
                              {{QStringLiteral("k"), miesto},
                               {QStringLiteral("s"), QString::number(m[0].get<long long>())},
                               {QStringLiteral("b"), kp::repr_ukazka(c)}});
    }
    if (nepomenovane > 0)
        out << drawing::vypln(ucet_T("{k}: ďalších {n} riadkov textu mimo tabuliek sa nečíta"),
                              {{QStringLiteral("k"), miesto}, {QStringLiteral("n"), QString::number(nepomenovane)}});
    return out;
}

np::Grid _mriezka_pdf(const std::vector<QStringList>& riadky) {
    np::Grid g;
    g.reserve(riadky.size());
    for (const QStringList& r : riadky) {
        np::Row row;
        row.reserve(static_cast<size_t>(r.size()));
        for (const QString& t : r) row.emplace_back(t);
        g.push_back(std::move(row));
    }
    return g;
}

}  // namespace order::kontrola_zakazky
