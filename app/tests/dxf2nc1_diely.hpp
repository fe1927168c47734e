#pragma once
// What the tests of flat sheets through the drawing converter's command
// share: a part as its sheet states it, the command run on a sheet the test
// writes (each in a folder of its own), the part held against its row and
// NC1 file read back, the manual row that names a text, and a changed sheet
// held against what it states.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "nc1/parser.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_diely {

using namespace Qt::StringLiterals;

using dxf2nc1_beh::Beh;
using dxf2nc1_beh::Report;
using listy::List;

using Riadok = std::map<QString, QString>;
using Diera = std::array<double, 3>;  // x, y, Ø

// A part as its sheet states it: its row's position, count, length, width,
// thickness and holes.
struct Diel {
    QString poz;
    int pocet = 0;
    double L = 0, H = 0, t = 0;
    std::vector<Diera> diery;
};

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

}  // namespace dxf2nc1_diely
