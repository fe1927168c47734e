#pragma once
// What the tests of flat sheets through the drawing converter's command
// share: a part as its sheet states it, the command run on a sheet the test
// writes (each in a folder of its own), the part held against its row and
// NC1 file read back, the manual row that names a text, a changed sheet
// held against what it states, and the sound sheets with their parts
// (headed plates, Advance Steel cells, labels, a framed plate, a flame-cut
// plate).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_diely {

using namespace Qt::StringLiterals;

using dxf2nc1_beh::Beh;
using dxf2nc1_beh::Report;
using listy::List;

using Riadok = std::map<QString, QString>;
using Diera = std::array<double, 3>;  // x, y, Ø

using listy::Diel;

// One drawing through the command: its exit code, output, report and the
// folder it wrote into.
struct Beh1 {
    Beh beh;
    Report rep;
    QString out;
};

inline QTemporaryDir& priecinok() {
    static QTemporaryDir d;
    return d;
}

// The sheet written as `meno` (in a folder of its own, so that no order
// context of another file stands beside it) and converted.
inline Beh1 preved(const List& l, const QString& meno) {
    const QString d = priecinok().filePath(meno);
    QDir().mkpath(d);
    const QString c = QDir(d).filePath(meno + u".dxf"_s);
    l.uloz(c);
    Beh1 b;
    b.out = QDir(d).filePath(u"out"_s);
    QDir(b.out).removeRecursively();
    b.beh = dxf2nc1_beh::spusti({u"-o"_s, b.out, c});
    b.rep = dxf2nc1_beh::report(b.out);
    return b;
}

inline std::string spoj(const Beh1& b) {
    QString t = b.beh.out + b.beh.err;
    for (const Riadok& r : b.rep.riadky)
        t += u"\n  "_s + r.at(u"position"_s) + u" ["_s + r.at(u"count"_s) + u"] "_s + r.at(u"kontrola"_s) + u" ⚠ "_s +
             r.at(u"varovania"_s);
    return t.toStdString();
}

// The rows of a position.
inline std::vector<const Riadok*> riadky(const Beh1& b, const QString& poz) {
    std::vector<const Riadok*> out;
    for (const Riadok& r : b.rep.riadky)
        if (r.at(u"position"_s) == poz) out.push_back(&r);
    return out;
}

// The part written as stated: one row without an error and its NC1 file,
// read back by the NC1 reader, of its count, size, thickness and holes.
inline void napisany(const Beh1& b, const Diel& d) {
    SCOPED_TRACE(d.poz.toStdString());
    const std::vector<const Riadok*> rs = riadky(b, d.poz);
    ASSERT_EQ(rs.size(), 1u) << spoj(b);
    const Riadok& r = *rs.front();
    ASSERT_EQ(r.at(u"kontrola"_s), QString()) << spoj(b);
    ASSERT_FALSE(r.at(u"nc1"_s).isEmpty());
    QFile f(QDir(b.out).filePath(r.at(u"nc1"_s)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
    EXPECT_EQ(p.header.quantity, d.pocet);
    EXPECT_DOUBLE_EQ(p.header.length, d.L);
    EXPECT_DOUBLE_EQ(p.header.height, d.H);
    EXPECT_DOUBLE_EQ(p.header.web_thickness, d.t);
    std::multiset<std::tuple<double, double, double>> diery, ocak;
    for (const auto& h : p.holes) diery.insert({h.x, h.y, h.diameter});
    for (const auto& [x, y, dd] : d.diery) ocak.insert({x, y, dd});
    EXPECT_EQ(diery, ocak);
}

// The part a manual row: no NC1, its count, and an error that names `meno`.
inline void rucne(const Beh1& b, const QString& poz, int pocet, const QString& meno) {
    SCOPED_TRACE(poz.toStdString());
    const std::vector<const Riadok*> rs = riadky(b, poz);
    ASSERT_EQ(rs.size(), 1u) << spoj(b);
    const Riadok& r = *rs.front();
    EXPECT_EQ(r.at(u"nc1"_s), QString());
    EXPECT_EQ(r.at(u"count"_s), QString::number(pocet));
    EXPECT_TRUE(r.at(u"kontrola"_s).contains(meno)) << meno.toStdString() << "\n" << spoj(b);
}

// The user's stored cut-out of drawing `c`: cut-out V1 over the rectangle
// (-5, -5)–(205, 105) with its header: position 7, PL10*100, 2 off (or the
// JSON value `pocet`), S235JR, length 200 at 1:1, thickness 10; or, with
// `diely`, the record's "diely" written as that JSON text.
inline void uloz_vykroj(const QString& c, const QString& pocet = u"2"_s, const QString& diely = {}) {
    QFile dxf(c);
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    const QString sha1 = QString::fromLatin1(QCryptographicHash::hash(dxf.readAll(), QCryptographicHash::Sha1).toHex());
    QFile j(c + u".vykroje.json"_s);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    const QString d = !diely.isEmpty()
                          ? diely
                          : QStringLiteral(R"([{"id": "V1", "obdlzniky": [[-5, -5, 205, 105]], "priradenie": "uzivatel",
                   "hlavicka": {"pozicia": "7", "profil": "PL10*100", "pocet": %1, "akost": "S235JR",
                                "dlzka": 200, "mierka": 1, "plech_t": 10}}])")
                                .arg(pocet);
    j.write(QStringLiteral(R"({"v": 1, "zdroj": {"sha1": "%1", "nazov": "%2"}, "diely": %3})")
                .arg(sha1, QFileInfo(c).fileName(), d)
                .toUtf8());
}

// Some row of the run names `text` in its errors.
inline bool menuje(const Beh1& b, const QString& text) {
    return std::any_of(b.rep.riadky.begin(), b.rep.riadky.end(),
                       [&](const Riadok& r) { return r.at(u"kontrola"_s).contains(text); });
}
// A row of the sheet is a manual one: alone, the sheet would end with exit 1.
inline bool rucny_riadok(const Beh1& b) {
    return std::any_of(b.rep.riadky.begin(), b.rep.riadky.end(),
                       [](const Riadok& r) { return !r.at(u"kontrola"_s).isEmpty(); });
}

// Sheets converted in one run, each in a folder of its own: each sheet's
// rows apart, the run's exit code and output shared. A sheet's file is
// named after it or as given (a flame-cut file's name states figures), and
// what must stand beside it (a stored cut-out) is written after it.
struct Davka {
    struct Harok {
        QString meno, subor;
        List list;
        std::function<void(const QString& cesta)> po{};
    };
    std::vector<Harok> listy;
    void pridaj(const QString& meno, List l, const QString& subor = {}, std::function<void(const QString&)> po = {}) {
        listy.push_back({meno, subor.isEmpty() ? meno : subor, std::move(l), std::move(po)});
    }

    std::map<QString, Beh1> preved(const QString& meno) const {
        const QString koren = priecinok().filePath(meno);
        QDir(koren).removeRecursively();
        for (const Harok& h : listy) {
            const QString d = QDir(koren).filePath(u"listy/"_s + h.meno);
            QDir().mkpath(d);
            const QString cesta = QDir(d).filePath(h.subor + u".dxf"_s);
            h.list.uloz(cesta);
            if (h.po) h.po(cesta);
        }
        Beh1 spolu;
        spolu.out = QDir(koren).filePath(u"out"_s);
        spolu.beh = dxf2nc1_beh::spusti({u"-o"_s, spolu.out, QDir(koren).filePath(u"listy"_s)});
        const Report rep = dxf2nc1_beh::report(spolu.out);
        std::map<QString, Beh1> out;
        for (const Harok& h : listy) out[h.meno] = Beh1{spolu.beh, {rep.stlpce, {}}, spolu.out};
        for (const Riadok& r : rep.riadky)
            for (const Harok& h : listy)
                if (r.at(u"file"_s).endsWith(u"/"_s + h.meno + u"/"_s + h.subor + u".dxf"_s))
                    out[h.meno].rep.riadky.push_back(r);
        return out;
    }
};

// A flame-cut plate 200 × 100 drawn 1:1 with four holes Ø18 (listy::vypalok)
// and its captions, 10 apart.
inline List vypalok(const QStringList& texty) {
    List f;
    f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, drawing::testsupport::PeroVykresu{u"0"_s});
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
        f.v.kruh(f.m(), x, y, 9);
    double y = 40;
    for (const QString& t : texty) f.v.text_na(f.m(), t, 50, y), y += 10;
    return f;
}

// The plate 12 of `ramik_diel` (300 × 200 × 10, a hole Ø18) drawn 1:1 with
// its dimensions, "Pos. 12" and its one-line description `popis` under the
// view: a single-part sheet.
inline List jediny_list(const QString& popis) {
    List l;
    l.obdlznik(0, 0, 300, 200);
    l.kruh(50, 50, 9);
    l.kota(0, 300, 0, -30);
    l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0, u"200"_s);
    l.text(u"Pos. 12"_s, 0, -60, 10);
    l.text(popis, 0, -75, 10);
    return l;
}

// The file name of a changed sheet (a sheet's number is its name up to the
// first "_", so there is none).
inline QString meno_zmeny(const QString& nazov) {
    return u"z"_s +
           QString::fromLatin1(QCryptographicHash::hash(nazov.toUtf8(), QCryptographicHash::Md5).toHex().left(10));
}

// One changed sheet: the parts it still states as they are written, and
// the manual row (position, count, the text it names) the change must give;
// none when the changed sheet states every part readably.
struct Zmena {
    QString nazov;
    List list;
    std::vector<Diel> zapisane;
    std::optional<std::tuple<QString, int, QString>> rucny{};
};

// The changed sheet through the command: exit 0 with every part written as
// stated and nothing else, or exit 1 with the manual row and every other
// part written, no NC1 file but theirs.
inline void over(const Zmena& z) {
    SCOPED_TRACE(z.nazov.toStdString());
    const Beh1 b = preved(z.list, meno_zmeny(z.nazov));
    for (const Diel& d : z.zapisane) napisany(b, d);
    EXPECT_EQ(dxf2nc1_beh::nc1_subory(b.out).size(), qsizetype(z.zapisane.size())) << spoj(b);
    if (!z.rucny) {
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), z.zapisane.size()) << spoj(b);
        return;
    }
    EXPECT_EQ(b.beh.kod, 1) << spoj(b);
    const auto& [poz, pocet, meno] = *z.rucny;
    rucne(b, poz, pocet, meno);
}

// ---------------------------------------------------------------------------
// The sound sheets, each with the parts it states

// A sheet of headed parts drawn 1:1 side by side, 700 apart: each heading
// over its plate, a hole group inside, a DIMENSION along and one across.
struct DielNadpisu {
    QString nadpis;
    double w, h;
    std::vector<Diera> diery;
    double dx = 0, dy = 0;  // where its view is moved to, from its place under the heading
    double uhol = 0;        // the heading's angle
    bool mtext = false;     // the heading an MTEXT of lines ("\\P"), its first line where the TEXT stands
    double zdvih = 0;       // the heading and its view raised together by this
};
// The headed parts drawn where `l` draws (its model space or a block).
inline void nakresli_nadpisy(List& l, const std::vector<DielNadpisu>& diely) {
    for (size_t i = 0; i < diely.size(); ++i) {
        const DielNadpisu& d = diely[i];
        const double x = 700.0 * double(i);
        if (d.mtext)
            l.m().add_mtext(d.nadpis, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, 33.5 + d.zdvih, 0})},
                                       {"char_height", dxf::tags::Value(3.5)}});
        else
            l.text(d.nadpis, x, 30 + d.zdvih, 3.5, d.uhol);
        const double x0 = x + d.dx, y0 = -20 - d.h + d.dy + d.zdvih;
        l.obdlznik(x0, y0, x0 + d.w, y0 + d.h);
        for (const auto& [cx, cy, dd] : d.diery) l.kruh(x0 + cx, y0 + cy, dd / 2);
        l.v.kota(l.m(), {x0 + d.w / 2, y0 - 30, 0}, {x0, y0, 0}, {x0 + d.w, y0, 0});
        l.v.kota(l.m(), {x0 - 30, y0 + d.h / 2, 0}, {x0, y0, 0}, {x0, y0 + d.h, 0}, 90.0);
    }
}
inline List nadpisovy_list(const std::vector<DielNadpisu>& diely) {
    List l;
    nakresli_nadpisy(l, diely);
    return l;
}
inline const std::vector<DielNadpisu>& NADPISY() {
    static const std::vector<DielNadpisu> d{
        {u"Pos. 401 Blech t=10 ... 2x"_s, 400, 200, {{50, 130, 22}, {350, 130, 22}}},
        {u"Pos. 402 Blech t=8 ... 3x"_s, 300, 150, {{100, 75, 18}}},
        {u"Pos. 403 Blech t=12 ... 4x"_s, 250, 120, {{60, 60, 14}, {190, 60, 14}}},
    };
    return d;
}
inline std::vector<Diel> nadpisy_diely(const QString& stem, size_t n) {
    const std::vector<Diel> d{{stem + u"-401"_s, 2, 400, 200, 10, {{50, 130, 22}, {350, 130, 22}}},
                              {stem + u"-402"_s, 3, 300, 150, 8, {{100, 75, 18}}},
                              {stem + u"-403"_s, 4, 250, 120, 12, {{60, 60, 14}, {190, 60, 14}}}};
    return {d.begin(), d.begin() + std::ptrdiff_t(n)};
}

// An Advance Steel sheet of three cells 320 apart: count, mark, profile and
// the grade line over each part drawn at 1:10 with a hole.
struct Bunka {
    const char* pocet;
    const char* znacka;
    const char* profil;
    flat::plochy::Rozsah pohlad;
    Diera diera;  // in the cell's coordinates, Ø drawn
    QString akost = u"S355J2 - 1:10"_s;
    listy::TvarHlavicky tvar{};
};
inline List advance_list(const std::vector<Bunka>& bunky) {
    List l;
    for (size_t i = 0; i < bunky.size(); ++i) {
        const Bunka& b = bunky[i];
        const double x = 320.0 * double(i);
        listy::advance_bunka(l, x, b.pocet, b.znacka, b.profil, b.pohlad, b.akost, b.tvar);
        l.kruh(x + b.diera[0], b.diera[1], b.diera[2] / 2);
    }
    return l;
}
inline const std::vector<Bunka>& BUNKY() {
    static const std::vector<Bunka> b{
        {"2x", "501", "PL 10x100x1000", {20, -100, 120, -90}, {40, -95, 2.2}},
        {"3x", "502", "PL 8x80x600", {20, -150, 80, -142}, {50, -146, 1.8}},
        {"4x", "503", "PL 12x120x800", {20, -60, 100, -48}, {30, -54, 1.4}},
    };
    return b;
}
inline std::vector<Diel> advance_diely(size_t n) {
    const std::vector<Diel> d{{u"501"_s, 2, 1000, 100, 10, {{200, 50, 22}}},
                              {u"502"_s, 3, 600, 80, 8, {{300, 40, 18}}},
                              {u"503"_s, 4, 800, 120, 12, {{100, 60, 14}}}};
    return {d.begin(), d.begin() + std::ptrdiff_t(n)};
}

// A label sheet of three plates at 1:10, 100 apart: the label, its mark to
// the right and the scale line under it, the plate's view below with a hole.
struct Stitok {
    QString text;
    const char* znacka;
    double w, h;  // the drawn view
    Diera diera;  // drawn, in the view
    QString mierka = u"1:10 S235JR"_s;
    double dx = 0, dy = 0;  // where its view is moved to
};
inline List stitkovy_list(const std::vector<Stitok>& st) {
    List l;
    for (size_t i = 0; i < st.size(); ++i) {
        const Stitok& s = st[i];
        const double x = 100.0 * double(i);
        l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
        const double x0 = x + s.dx, y0 = -14 - s.h + s.dy;
        l.obdlznik(x0, y0, x0 + s.w, y0 + s.h);
        l.kruh(x0 + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
    }
    return l;
}
inline const std::vector<Stitok>& STITKY() {
    static const std::vector<Stitok> s{
        {u"2x P10x200-300"_s, "101", 20, 30, {10, 15, 2.2}},
        {u"5x P8x150-250"_s, "102", 15, 25, {5, 5, 1.8}},
        {u"3x P12x250-400"_s, "103", 25, 40, {15, 10, 1.4}},
    };
    return s;
}
// Each view is drawn with the label's length upright: the NC1 runs along
// that length, the view turned a quarter clockwise, a hole drawn at (x, y)
// of a view w wide at (y, w − x).
// The same plates under labels that name no length (the first notation,
// "P10 - 200 x 300 - 2 ks"): written in the drawing's frame, as drawn.
inline std::vector<Diel> stitky_diely_kreslene() {
    return {{u"101"_s, 2, 200, 300, 10, {{100, 150, 22}}},
            {u"102"_s, 5, 150, 250, 8, {{50, 50, 18}}},
            {u"103"_s, 3, 250, 400, 12, {{150, 100, 14}}}};
}
inline std::vector<Diel> stitky_diely() {
    return {{u"101"_s, 2, 300, 200, 10, {{150, 100, 22}}},
            {u"102"_s, 5, 250, 150, 8, {{50, 100, 18}}},
            {u"103"_s, 3, 400, 250, 12, {{100, 100, 14}}}};
}

// The framed plate 300 × 200 of its title block ("Pos. 12", "PL10*200",
// "1:10") with a count line, and a flame-cut plate 200 × 100 of PL8.
inline Diel ramik_diel(int pocet) { return {u"12"_s, pocet, 300, 200, 10, {{50, 50, 18}}}; }
inline Diel vypalok_diel(const QString& stem, int pocet) {
    return {stem, pocet, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}};
}

}  // namespace dxf2nc1_diely
