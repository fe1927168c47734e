// Forms a sheet or a bill writes its parts in, through the converter's
// command: a label given only as a block reference's attributes, a parts
// table drawn on a label sheet whose columns hold a running number beside
// the marks, a bill whose header stands over a units row. Each form's truth
// is its own figures, written down here by hand: every part written as
// stated, or named.

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "base/text.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_formy_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::List;

// How a label block carries the texts of label 101 (its label, its mark,
// its scale line).
enum class Atributy {
    viditelne,    // ATTRIBs of the reference
    neviditelne,  // ATTRIBs flagged invisible
    len_attdef,   // ATTDEFs of the block with their default texts, no ATTRIB
    konstantne,   // constant ATTDEFs, which every reference shows
};

// The label sheet of 101, 102, 103 whose every label stands as a block
// reference at the label's place, the block drawing no text of its own:
// the label, the mark and the scale line are its attributes where the texts
// stood. 102 and 103 are references of the one label block "STITOK" with
// their ATTRIBs; 101 carries its texts as `a` says (ATTDEFs in a block of
// its own). With `balon` the label block draws a circle round the mark.
List stitky_v_atributoch(const QString& stitok101, Atributy a, bool balon) {
    using dxf::tags::Value;
    List l = stitkovy_list(STITKY());
    for (dxf::entities::Entity* e : l.m().snapshot())
        if (e->dxftype() == "TEXT") l.m().delete_entity(e);
    const QString tagy[] = {u"BEZEICHNUNG"_s, u"POS"_s, u"MASSSTAB"_s};
    const double miesta[][2] = {{0, 0}, {30, 0}, {0, -4}};
    const auto blok = [&](const QString& meno, const QStringList& texty, long long flags) {
        dxf::entities::BaseLayout& b = l.v.blok(meno);
        for (int k = 0; k < 3; ++k)
            b.new_entity("ATTDEF", {{"tag", Value(tagy[k])},
                                    {"text", Value(texty.value(k))},
                                    {"insert", Value(dxf::tags::Vec3{miesta[k][0], miesta[k][1], 0})},
                                    {"height", Value(2.5)},
                                    {"flags", Value(flags)}});
        if (balon) b.add_circle({31.5, 1.25, 0}, 3.0, {{"layer", Value(u"POZICIE"_s)}});
    };
    blok(u"STITOK"_s, {}, 0);
    for (int i = 0; i < 3; ++i) {
        const double x = 100.0 * i;
        const QStringList texty{i == 0 ? stitok101 : STITKY()[size_t(i)].text, base::to_q(STITKY()[size_t(i)].znacka),
                                STITKY()[size_t(i)].mierka};
        const bool vlastny = i == 0 && (a == Atributy::len_attdef || a == Atributy::konstantne);
        if (vlastny) blok(u"STITOK101"_s, texty, a == Atributy::konstantne ? 2 : 0);
        dxf::entities::Insert* ins = l.v.vloz_na(l.m(), vlastny ? u"STITOK101"_s : u"STITOK"_s, x, 0);
        if (vlastny) continue;
        const long long flags = i == 0 && a == Atributy::neviditelne ? 1 : 0;
        for (int k = 0; k < 3; ++k)
            ins->add_attrib(tagy[k], texty[k], {x + miesta[k][0], miesta[k][1], 0},
                            {{"height", Value(2.5)}, {"flags", Value(flags)}});
    }
    return l;
}

TEST(Dxf2nc1Formy, ALabelGivenOnlyAsABlocksAttributesIsReadOrNamed) {
    // Every label of the sheet ("2x P10x200-300", its mark, "1:10 S235JR")
    // given as the attributes of a reference of a block that draws no text,
    // with or without a balloon round the mark: shown (ATTRIBs, constant
    // ATTDEFs) a label is read where it stands and its plate written as
    // drawn; a label one unit off its view leaves it manual naming the
    // length. Attributes a reference does not show (flagged invisible, or
    // ATTDEFs with no ATTRIB) give 101's view no label: the view is named in
    // a manual row, never written under a guessed label.
    const struct {
        const char* meno;
        Atributy a;
        bool balon = false;
        const char* stitok = "2x P10x200-300";
        const char* menuje = nullptr;  // 101's view is manual naming it; none: written
    } pripady[] = {
        {"viditelne", Atributy::viditelne},
        {"balon", Atributy::viditelne, true},
        {"konstantne", Atributy::konstantne},
        {"viditelne_zle", Atributy::viditelne, false, "2x P10x200-301", "výška 300.0 nie je h=301"},
        {"balon_zle", Atributy::viditelne, true, "2x P10x200-301", "výška 300.0 nie je h=301"},
        {"konstantne_zle", Atributy::konstantne, false, "2x P10x200-301", "výška 300.0 nie je h=301"},
        {"neviditelne", Atributy::neviditelne, false, "2x P10x200-300", "pohľad bez štítku"},
        {"len_attdef", Atributy::len_attdef, false, "2x P10x200-300", "pohľad bez štítku"},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), stitky_v_atributoch(base::to_q(c.stitok), c.a, c.balon));
    const std::map<QString, Beh1> b = d.preved(u"stitky_v_atributoch"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, stitky_diely()[1]);
        napisany(r, stitky_diely()[2]);
        if (!c.menuje) {
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
            napisany(r, stitky_diely()[0]);
            continue;
        }
        EXPECT_TRUE(menuje(r, base::to_q(c.menuje))) << spoj(r);
        // Nothing of 101 is written.
        for (const Riadok& x : r.rep.riadky)
            if (x.at(u"position"_s) != u"102"_s && x.at(u"position"_s) != u"103"_s)
                EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
    }
}

// The plates of the label sheet as a parts table writes them: mark, count,
// section, length, grade.
const QStringList PLECHY[] = {{u"101"_s, u"2"_s, u"P10x200"_s, u"300"_s, u"S235JR"_s},
                              {u"102"_s, u"5"_s, u"P8x150"_s, u"250"_s, u"S235JR"_s},
                              {u"103"_s, u"3"_s, u"P12x250"_s, u"400"_s, u"S235JR"_s}};

TEST(Dxf2nc1Formy, APartsTableOfTheLabelSheetIsReadByItsCaptions) {
    // The label sheet of 101, 102, 103 with a parts table drawn under it,
    // its columns by their captions: "Nr." a running number (1, 2, 3, no
    // mark), "Pos" / "Pos." / "Item" the mark; its section with the length
    // in a column of its own or after a dash in the description. Every row
    // the same as its label: three plates written as drawn. A row of 101
    // one off its label (count, thickness, length) leaves 101 manual
    // naming the row.
    using Riadok = std::function<QStringList(int i, QStringList p)>;  // p: mark, count, section, length, grade
    const Riadok nr_pos = [](int i, QStringList p) {
        return QStringList{QString::number(i + 1), p[0], p[1], p[2], p[3], p[4]};
    };
    const Riadok pos_nr = [](int i, QStringList p) {
        return QStringList{p[0], QString::number(i + 1), p[1], p[2], p[3], p[4]};
    };
    const Riadok popis = [](int, QStringList p) { return QStringList{p[0], p[1], p[2] + u"-"_s + p[3]}; };
    const QStringList NR_POS{u"Nr."_s, u"Pos"_s, u"Anz."_s, u"Profil"_s, u"Länge"_s, u"Material"_s},
        POS_STK{u"Pos."_s, u"Stk."_s, u"Bezeichnung"_s}, ITEM{u"Item"_s, u"Qty"_s, u"Description"_s};
    const struct {
        const char* meno;
        QStringList hlavicka;
        Riadok riadok;
        int stlpec = -1;  // 101's figure changed: its index in PLECHY
        const char* ina = nullptr;
        const char* menuje = nullptr;  // 101's manual row names it
    } pripady[] = {
        {"nr_pos", NR_POS, nr_pos},
        {"pos_nr", {u"Pos"_s, u"Lfd. Nr."_s, u"Anz."_s, u"Profil"_s, u"Länge"_s, u"Material"_s}, pos_nr},
        // "Nr." alone heads the marks.
        {"nr",
         {u"Nr."_s, u"Anz."_s, u"Profil"_s, u"Länge"_s, u"Material"_s},
         [](int, QStringList p) {
             return QStringList{p[0], p[1], p[2], p[3], p[4]};
         }},
        {"pos_stk", POS_STK, popis},
        {"item_qty", ITEM, popis},
        {"nr_pos_pocet", NR_POS, nr_pos, 1, "3", "(počet 3 ks, diel má 2 ks)"},
        {"nr_pos_hrubka", NR_POS, nr_pos, 2, "P12x200", "(hrúbka 12 mm, diel má 10 mm)"},
        {"nr_pos_dlzka", NR_POS, nr_pos, 3, "301", "(dĺžka 301 mm, diel má 300 mm)"},
        {"pos_stk_pocet", POS_STK, popis, 1, "3", "(počet 3 ks, diel má 2 ks)"},
        {"item_qty_dlzka", ITEM, popis, 3, "301", "(dĺžka 301 mm, diel má 300 mm)"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = stitkovy_list(STITKY());
        std::vector<QStringList> riadky{c.hlavicka};
        for (int i = 0; i < 3; ++i) {
            QStringList p = PLECHY[i];
            if (i == 0 && c.ina) p[c.stlpec] = base::to_q(c.ina);
            riadky.push_back(c.riadok(i, p));
        }
        for (size_t i = 0; i < riadky.size(); ++i)
            for (qsizetype j = 0; j < riadky[i].size(); ++j)
                l.text(riadky[i][j], 30.0 * double(j), -120 - 5 * double(i));
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulka_stitkov"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        napisany(r, stitky_diely()[1]);
        napisany(r, stitky_diely()[2]);
        if (!c.ina) {
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            napisany(r, stitky_diely()[0]);
            continue;
        }
        rucne(r, u"101"_s, 2, u"riadok tabuľky dielov „101 · "_s);
        rucne(r, u"101"_s, 2, base::to_q(c.menuje));
    }
}

// The label sheet of three plates (101 PL10*100 × 200, 1 off; 102 PL8*300 ×
// 300, 4 off; 103 PL6*50 × 80, 2 off) checked against a bill (a workbook, a
// CSV table) whose captions stand over a units row, the columns without a
// unit written with a dash, under a group row "Stückliste" or none: the
// units row is the header's, every plate's row is read and agrees; 102
// billed 330 long is the one row that differs.
TEST(Dxf2nc1Formy, ABillsUnitsRowUnderItsCaptionsIsNoPart) {
    const struct {
        const char* co;
        const char* skupina;  // the group row's caption; none: no group row
        const char* bez;      // the units row's cell of a column without a unit
    } pripady[] = {
        {"a group row, dashes", "Stückliste", "-"},
        {"a group row, en dashes", "Stückliste", "–"},
        {"no group row, dashes", nullptr, "-"},
        {"a group row, empty cells", "Stückliste", ""},
    };
    const QStringList plechy[] = {{u"101"_s, u"1"_s, u"PL10*100"_s, u"200"_s, u"S235JR"_s},
                                  {u"102"_s, u"4"_s, u"PL8*300"_s, u"300"_s, u"S355J2"_s},
                                  {u"103"_s, u"2"_s, u"PL6*50"_s, u"80"_s, u"S235JR"_s}};
    for (const auto& p : pripady)
        for (const char* druh : {"xlsx", "csv", "pdf"})
            for (const bool dvojca : {false, true}) {
                SCOPED_TRACE(std::string(p.co) + ", " + druh + (dvojca ? " (102 billed 330 long)" : ""));
                QTemporaryDir d;
                const QString bez = QString::fromUtf8(p.bez);
                dxf2nc1_kontrola::Tabulka t;
                if (p.skupina) t.push_back({QString::fromUtf8(p.skupina)});
                t.push_back({u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Werkstoff"_s});
                t.push_back({bez, u"Stk"_s, bez, u"mm"_s, bez});
                for (int i = 0; i < 3; ++i) {
                    QStringList r = plechy[i];
                    if (dvojca && i == 1) r[3] = u"330"_s;
                    t.push_back(r);
                }
                QString cesta;
                if (druh == std::string_view("pdf")) {
                    cesta = dxf2nc1_kontrola::pdf_kusovnik(d.filePath(u"kusovnik.pdf"_s), t);
                } else if (druh == std::string_view("xlsx")) {
                    cesta = d.filePath(u"kusovnik.xlsx"_s);
                    lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
                    dxf2nc1_kontrola::harok_zosita(wb, "Kusovnik", t);
                    if (p.skupina)
                        worksheet_merge_range(workbook_get_worksheet_by_name(wb, "Kusovnik"), 0, 0, 0, 4, p.skupina,
                                              nullptr);
                    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
                } else {
                    QByteArray csv;
                    for (const QStringList& r : t) csv += r.join(u';').toUtf8() + "\n";
                    cesta = dxf2nc1_kontrola::zapis(d.filePath(u"kusovnik.csv"_s), csv);
                }
                const dxf2nc1_kontrola::Kontrola k = dxf2nc1_kontrola::over(d, cesta);
                const std::string out = k.beh.out.toStdString();
                EXPECT_EQ(k.beh.kod, dvojca ? 1 : 0) << out;
                // The header and the three plates: no units row read as a part.
                EXPECT_EQ(k.csv.size(), 4u) << out;
                EXPECT_EQ(dxf2nc1_kontrola::bez_pozicie(k.csv), QStringList()) << out;
                for (const QStringList& r : plechy) {
                    const QStringList z = dxf2nc1_kontrola::riadok(k.csv, r[0]);
                    const bool ina = dvojca && r[0] == u"102"_s;
                    EXPECT_EQ(z.value(dxf2nc1_kontrola::STAV), ina ? u"⚠ nesedí"_s : u"✓ sedí"_s)
                        << r[0].toStdString() << out;
                    EXPECT_EQ(z.value(dxf2nc1_kontrola::POZNAMKA),
                              ina ? u"dĺžka: kusovník 330, výkres 300 (rozdiel 30 mm)"_s : QString())
                        << r[0].toStdString();
                }
            }
}

}  // namespace

}  // namespace dxf2nc1_formy_test
