#pragma once
// The driver twin of a part-sheet test: the sheet the test gave the part
// interpreter, completed as a real part sheet (its single-part parts list
// with the listed length, the title block with the scale), goes through the
// whole converter with the complete reader table. The part it gives must be
// the interpreter's: the same length, section sizes, header angles,
// outlines, holes and bend rows, and every message the interpreter wrote
// (the finishing steps may add warnings and move weak ones to the notes).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/prevod/prevod.hpp"
#include "family/upravy.hpp"
#include "order/citacky.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace tekla::testy {

// The sheet written to a temporary DXF file and converted by the drawing
// converter's driver with the complete reader table: the finished records.
inline drawing::prevod::Zoznam cez_ovladac(Harok& h, const char* subor) {
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(QString::fromUtf8(subor));
    h.v.uloz(cesta);
    return drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
}

inline void dvojca(Harok& h, const drawing::diery::Vysledok& priamo, const char* profil, double dlzka,
                   std::optional<double> mierka, const char* akost = "") {
    static QTemporaryDir dir;
    static int n = 0;
    kusovnik_dielu(h, "1", profil, akost, 1, QString::number(dlzka, 'g', 10).toUtf8().constData());
    if (mierka) peciatka(h, *mierka);
    const QString cesta = dir.filePath(QStringLiteral("dvojca%1.dxf").arg(++n));
    h.v.uloz(cesta);
    const drawing::prevod::Zoznam out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u) << "the driver's twin";
    const drawing::diery::Vysledok& r = out.front();
    SCOPED_TRACE("the driver's twin");
    // The driver turns a part without errors into the DSTV position (an
    // angle drawn end for end is reversed along its length): the
    // interpreter's part in that position.
    drawing::diery::Vysledok v_polohe = priamo;
    if (v_polohe.kontrola.isEmpty()) family::upravy::do_polohy_dstv(v_polohe);
    EXPECT_EQ(r.dlzka, v_polohe.dlzka);
    EXPECT_EQ(r.h, v_polohe.h);
    EXPECT_EQ(r.b, v_polohe.b);
    EXPECT_EQ(r.uhly, v_polohe.uhly);
    EXPECT_EQ(r.ak, v_polohe.ak);
    EXPECT_EQ(r.ak_dalsie, v_polohe.ak_dalsie);
    EXPECT_EQ(r.ik, v_polohe.ik);
    EXPECT_EQ(diery(r), diery(v_polohe));
    EXPECT_EQ(r.ka, v_polohe.ka);
    // The interpreter's errors lead the record's (the self-check may add
    // its own after them); each of its warnings and notes is kept.
    ASSERT_GE(r.kontrola.size(), priamo.kontrola.size()) << r.kontrola.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.kontrola.mid(0, priamo.kontrola.size()), priamo.kontrola);
    if (priamo.kontrola.isEmpty()) EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(QLatin1Char('\n')).toStdString();
    // A flange or front-side assumption the symmetry rules find needless
    // becomes their note instead.
    for (const QString& t : priamo.varovania)
        if (!t.startsWith(QStringLiteral("pásnica: bočný pohľad nepotvrdil, ktorá")) &&
            !t.startsWith(QStringLiteral("U: nezistené, z ktorej strany je čelný pohľad")))
            EXPECT_TRUE(r.varovania.contains(t) || r.info.contains(t)) << t.toStdString();
    for (const QString& t : priamo.info) EXPECT_TRUE(r.info.contains(t)) << t.toStdString();
}

}  // namespace tekla::testy
