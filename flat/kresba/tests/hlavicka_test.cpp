// The title block reader: title block, scale, file name, Advance Steel
// header (through a test double of the sheet-label neighbour), free texts,
// counts, description texts, lengths after a section and the one-row tables.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/hlavicka_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/qt_print.hpp"

namespace hlavicka_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

TextovyZaznam hlavicka_T(const char* t, double x = 0, double y = 0, double h = 2.5) { return TextovyZaznam{base::to_q(t), x, y, 0, h}; }

struct Citaj {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    Hlavicka operator()(const Texty& tx, const char* path = "x.dxf") { return hlavicka(*doc, base::to_q(path), tx); }
};

TEST(Hlavicka, DefaultsAndFileStems) {
    Citaj c;
    const Hlavicka h = c({}, "/a/b/A12 - Beam 3.dxf");
    EXPECT_EQ(h.pozicia, u"A12"_s);
    EXPECT_EQ(h.profil, QString());
    EXPECT_EQ(h.pocet, 1);
    EXPECT_EQ(h.pocet_z, false);
    EXPECT_EQ(h.material, QString());
    EXPECT_EQ(h.mierka, std::optional<std::optional<double>>(std::optional<double>()));
    EXPECT_EQ(h.nazov, QString());
    EXPECT_EQ(c({}, "C:\\v\\B7.dxf").pozicia, u"B7"_s);
    EXPECT_EQ(c({}, " - x.dxf").pozicia, u" - x"_s);
    EXPECT_EQ(kmen_suboru(u"/a/.dxf"_s), u".dxf"_s);
    EXPECT_EQ(kmen_suboru(u"a.b.dxf"_s), u"a.b"_s);
}

TEST(Hlavicka, TitleBlockColumns) {
    Citaj c;
    auto blok = [](const char* matiere, const char* qte, const char* hlava = "QTE") {
        return Texty{hlavicka_T("DESIGNATION", 10, 100), hlavicka_T(hlava, 60, 100),   hlavicka_T(matiere, 90, 100.5),
                     hlavicka_T("IPE 200", 12, 95),      hlavicka_T(qte, 61, 95),      hlavicka_T("S235", 88, 95),
                     hlavicka_T("Pos. 9", 200, 300),     hlavicka_T("QTY 7", 200, 200)};
    };
    const Hlavicka h = c(blok("MATIERE", "3"));
    EXPECT_EQ(h.nazov, u"IPE 200"_s);
    EXPECT_EQ(h.profil, u"IPE 200"_s);
    EXPECT_EQ(h.pocet, 3);
    EXPECT_EQ(h.pocet_z, true);
    EXPECT_EQ(h.material, u"S235"_s);
    // The sheet's position text is the part's mark with a title block too;
    // a QTY label changes nothing there.
    EXPECT_EQ(h.pozicia, u"9"_s);
    // The count column headed by another count caption of the one list.
    for (const char* hlava : {"NOMBRE", "QUANTIT\xc3\x89", "Qt\xc3\xa9"}) {
        const Hlavicka k = c(blok("MATIERE", "3", hlava));
        EXPECT_EQ(k.pocet, 3) << hlava;
        EXPECT_EQ(k.pocet_z, true) << hlava;
    }
    EXPECT_EQ(c(blok("MATIERE", "1O", "NOMBRE")).pocet_chyba, u"NOMBRE: 1O"_s);
    // The head written with its accent is the same title block.
    const Hlavicka d = c(Texty{hlavicka_T("D\xc3\xa9signation", 10, 100), hlavicka_T("QUANTIT\xc3\x89", 60, 100),
                               hlavicka_T("IPE 200", 12, 95), hlavicka_T("3", 61, 95)});
    EXPECT_EQ(d.nazov, u"IPE 200"_s);
    EXPECT_EQ(d.pocet, 3);
    // MATIÈRE is a column read with its accent.
    EXPECT_EQ(c(blok("MATI\xc3\x88RE", "3")).material, u"S235"_s);
    EXPECT_EQ(c(blok("MATI\xc3\x88RE", "3")).nazov, u"IPE 200"_s);
    // A cell that states a count of no pieces is kept for the part's error.
    const struct {
        const char* qte;
        int pocet;
        bool z;
        const char* chyba;
    } qte[] = {{"2,0", 2, true, nullptr},     {"0", 1, false, "QTE: 0"},
               {"-", 1, false, nullptr},      {"2 pcs", 2, true, nullptr},
               {"0,5", 1, false, "QTE: 0,5"}, {"99999999999", 1, false, "QTE: 99999999999"}};
    for (const auto& q : qte) {
        const Hlavicka k = c(blok("MATIERE", q.qte));
        EXPECT_EQ(k.pocet, q.pocet) << q.qte;
        EXPECT_EQ(k.pocet_z, q.z) << q.qte;
        EXPECT_EQ(k.pocet_chyba, q.chyba ? std::optional<QString>(base::to_q(q.chyba)) : std::nullopt) << q.qte;
    }
    // ipe200 in the description gives IPE 200; L 60x60x6 stays.
    EXPECT_EQ(c({hlavicka_T("DESIGNATION", 10, 100), hlavicka_T("ipe200", 10, 95)}).profil, u"IPE 200"_s);
    EXPECT_EQ(c({hlavicka_T("DESIGNATION", 10, 100), hlavicka_T("L 60x60x6", 10, 95)}).profil, u"L 60x60x6"_s);
}

TEST(Hlavicka, SheetScale) {
    Citaj c;
    const struct {
        Texty tx;
        std::optional<double> mierka;
    } pripady[] = {
        {{hlavicka_T("Ech.", 0, 0), hlavicka_T("1 : 7,69", 20, 1)}, 7.69},
        {{hlavicka_T("1:20", 0, 0)}, 20.0},
        {{hlavicka_T("M 1:5", 0, 0)}, 5.0},
        {{hlavicka_T("0:5", 0, 0)}, std::nullopt},
        {{hlavicka_T("Ech", 0, 0), hlavicka_T("2:1", 10, 0)}, 0.5},
        {{hlavicka_T("2:1", 0, 0)}, std::nullopt},  // a bare scale must begin with 1
        // A text that is a scale alone, in any form of the one reader of
        // scales: one with its sheet size, "1/10" after its word; a bare
        // "1:5" among other words states no sheet's scale.
        {{hlavicka_T("1:10 (A3)", 0, 0)}, 10.0},
        {{hlavicka_T("SCALE: 1/10", 0, 0)}, 10.0},
        {{hlavicka_T("Scale 1 : 10 (A3)", 0, 0)}, 10.0},
        {{hlavicka_T("Detail A 1:5", 0, 0)}, std::nullopt},
    };
    for (const auto& p : pripady) {
        const Hlavicka h = c(p.tx);
        ASSERT_TRUE(h.mierka.has_value());
        EXPECT_EQ(*h.mierka, p.mierka) << p.tx[0].text.toStdString();
    }
}

TEST(Hlavicka, AdvanceSteelHeaderAndBill) {
    Citaj c;
    for (int riadkov : {1, 2}) {
        Susedia s;
        s.hlavicka_advance_detail = [](const Texty&) {
            return std::optional<AdvanceHlavicka>(AdvanceHlavicka{u"A5"_s, 2, u"HEB160"_s, u"S355J2"_s, 20.0});
        };
        s.kusovnik_advance = [&](dxf::entities::Document&, const QString&, const AdvanceHlavicka&) {
            std::vector<RiadokTabulky> r{RiadokTabulky{u"A5"_s, u"HEB160"_s, 4, base::to_q(""), 1200.0}};
            if (riadkov == 2) r.push_back(RiadokTabulky{u"A6"_s, u"PL10"_s, 1});
            return std::make_pair(std::optional<RiadokTabulky>(), r);
        };
        s.profil_advance = [](const QString& p) { return QString(p).remove(QLatin1Char(' ')); };
        ZmenaSusedov z(s);
        const Hlavicka h = c({hlavicka_T("P 10-135x85", 0, 0)});
        SCOPED_TRACE(riadkov);
        EXPECT_EQ(h.pozicia, u"A5"_s);
        EXPECT_EQ(h.mierka, std::optional<std::optional<double>>(20.0));
        EXPECT_EQ(h.nazov, u"HEB160"_s);
        EXPECT_EQ(h.material, u"S355J2"_s);
        EXPECT_EQ(h.profil, u"HEB160"_s);
        ASSERT_TRUE(h.advance.has_value());
        if (riadkov == 1) {
            EXPECT_EQ(h.pocet, 4);
            EXPECT_EQ(h.dlzka, 1200.0);
            EXPECT_TRUE(h.advance->bom.has_value());
            EXPECT_TRUE(h.advance->zostava.isEmpty());
        } else {
            EXPECT_EQ(h.pocet, 2);
            EXPECT_FALSE(h.dlzka.has_value());
            EXPECT_FALSE(h.advance->bom.has_value());
            EXPECT_EQ(h.advance->zostava, (QStringList{u"A5"_s, u"A6"_s}));
        }
        EXPECT_EQ(h.pocet_z, true);
        EXPECT_FALSE(h.tabulka_kiblo.has_value());  // no KIBLO table with a header
    }
}

TEST(Hlavicka, PositionsAndCounts) {
    Citaj c;
    // The label nearest to the description, whatever the order of the labels.
    const Texty pos{hlavicka_T("Pos. 5", 0, 0), hlavicka_T("Pos. 7", 100, 0), hlavicka_T("IPE 200 L=1200", 101, -5)};
    EXPECT_EQ(c(pos).pozicia, u"7"_s);
    const Texty pos2{hlavicka_T("Pos. 7", 100, 0), hlavicka_T("Pos. 5", 0, 0), hlavicka_T("IPE 200 L=1200", 101, -5)};
    EXPECT_EQ(c(pos2).pozicia, u"7"_s);
    EXPECT_EQ(c(pos).dlzka, 1200.0);
    // Count words 2 and 4 with no anchor: unclear.
    const Hlavicka n = c({hlavicka_T("2 Stk", 0, 0), hlavicka_T("4 Stk", 50, 0)});
    EXPECT_EQ(n.pocet, 1);
    EXPECT_EQ(n.pocet_z, false);
    EXPECT_EQ(n.pocet_nejasny, (std::vector<int>{2, 4}));
    // With a position label nearer to the text of 4.
    const Hlavicka k = c({hlavicka_T("2 Stk", 0, 0), hlavicka_T("4 Stk", 50, 0), hlavicka_T("Pos. 3", 52, 2)});
    EXPECT_EQ(k.pocet, 4);
    EXPECT_EQ(k.pocet_z, true);
    EXPECT_EQ(k.pocet_ine, std::vector<int>{2});
    // Two counts each after its caption are two statements of the part's one
    // count, wherever a position stands: both named.
    for (const Texty& dva :
         {Texty{hlavicka_T("Anz. 2 Stk", 0, 0), hlavicka_T("Anz. 4 Stk", 50, 0)},
          Texty{hlavicka_T("Anz. 2 Stk", 0, 0), hlavicka_T("Anz. 4 Stk", 50, 0), hlavicka_T("Pos. 3", 52, 2)}}) {
        const Hlavicka h = c(dva);
        ASSERT_TRUE(h.figura_chyba.has_value());
        EXPECT_TRUE(h.figura_chyba->contains(u"„Anz. 2 Stk“, „Anz. 4 Stk“"_s)) << h.figura_chyba->toStdString();
    }
    const Hlavicka t = c({hlavicka_T("Anz. 3", 0, 0), hlavicka_T("3 Stk", 50, 0)});
    EXPECT_EQ(t.pocet, 3);
    EXPECT_EQ(t.pocet_text, u"Anz. 3"_s);
    EXPECT_FALSE(t.pocet_ine.has_value());
    // A QTY label gives the count; a 20-digit count is no count.
    EXPECT_EQ(c({hlavicka_T("QTY: 6")}).pocet, 6);
    EXPECT_EQ(c({hlavicka_T("QTY: 99999999999999999999")}).pocet_z, false);
    EXPECT_EQ(c({hlavicka_T("ITEM: B4")}).pozicia, u"B4"_s);
}

TEST(Hlavicka, BareCounts) {
    const struct {
        double vzd;  // distance from the description of height 2.5
        bool pocet;
    } dosah[] = {{30 * 2.5, true}, {45 * 2.5, false}};
    for (const auto& d : dosah) {
        Hlavicka out;
        _pocet_samostatny({hlavicka_T("IPE 200"), hlavicka_T("2x", d.vzd, 0)}, out, 0, u"stem"_s);
        EXPECT_EQ(out.pocet_z.has_value(), d.pocet) << d.vzd;
        if (d.pocet) {
            EXPECT_EQ(out.pocet, 2);
            EXPECT_EQ(out.pocet_text, u"2x"_s);
        }
    }
    {
        // Measured in the anchor's height: 60 units from a height 2.5 (24) counts, from height 1 (60) not.
        Hlavicka a, b;
        _pocet_samostatny({hlavicka_T("popis", 0, 0, 2.5), hlavicka_T("2x", 60, 0)}, a, 0, u"s"_s);
        _pocet_samostatny({hlavicka_T("popis", 0, 0, 1.0), hlavicka_T("2x", 60, 0)}, b, 0, u"s"_s);
        EXPECT_TRUE(a.pocet_z.has_value());
        EXPECT_FALSE(b.pocet_z.has_value());
    }
    {
        // No anchor: unchanged; a text equal to the stem (other case) is an anchor.
        Hlavicka a;
        _pocet_samostatny({hlavicka_T("2x", 0, 0)}, a, std::nullopt, u"S1"_s);
        EXPECT_TRUE(a.empty());
        _pocet_samostatny({hlavicka_T("s1", 0, 0), hlavicka_T("2x", 5, 0)}, a, std::nullopt, u"S1"_s);
        EXPECT_EQ(a.pocet, 2);
    }
    for (const char* diera : {"\xc3\x98" "14", "%%C14", "M12"}) {
        Hlavicka a;
        _pocet_samostatny({hlavicka_T("popis"), hlavicka_T("4x", 10, 0), hlavicka_T(diera, 12, 0)}, a, 0, u"s"_s);
        EXPECT_FALSE(a.pocet_z.has_value()) << diera;
    }
    {
        Hlavicka a;
        _pocet_samostatny({hlavicka_T("popis"), hlavicka_T("4x", 10, 0), hlavicka_T("M16x50", 12, 0)}, a, 0, u"s"_s);
        EXPECT_EQ(a.pocet, 4);
    }
    {
        Hlavicka a, b;
        _pocet_samostatny({hlavicka_T("popis"), hlavicka_T("2x", 12.5, 0), hlavicka_T("3x", 25, 0)}, a, 0, u"s"_s);
        EXPECT_EQ(a.pocet, 2);
        EXPECT_EQ(a.pocet_ine, std::vector<int>{3});
        _pocet_samostatny({hlavicka_T("popis"), hlavicka_T("2x", 12.5, 0), hlavicka_T("2 x", 20, 0), hlavicka_T("4x", 22.5, 0)}, b, 0, u"s"_s);
        EXPECT_EQ(b.pocet, 2);
        EXPECT_EQ(b.pocet_ine, std::vector<int>{4});
    }
}

TEST(Hlavicka, LengthAfterTheSection) {
    const struct {
        const char* text;
        std::optional<double> dlzka;
    } pripady[] = {{"L120x80x8 - 70,000 mm, Anz. 4x", 70}, {"Fl 100x6 - 180", 180},   {"IPE200 \xe2\x80\x93 1407,34", 1407.34},
                   {"IPE200 - 100x200", std::nullopt},    {"IPE200 - 1:10", std::nullopt}, {"IPE200 -", std::nullopt},
                   {"IPE200 L=5996", 5996},                {"IPE200 L 5996 mm", 5996},     {"IPE200L=5996", std::nullopt},
                   {"IPE200 l=5996", std::nullopt},        {"IPE200 L=3500x2", std::nullopt}, {"IPE200 \xe2\x80\x94 180", std::nullopt}};
    for (const auto& p : pripady) {
        const QString t = base::to_q(p.text);
        const QRegularExpressionMatch m = PROFIL_RE().search(t);
        ASSERT_TRUE(m.hasMatch()) << p.text;
        QString zly;
        EXPECT_EQ(dlzka_za_profilom(t, m, &zly), p.dlzka) << p.text;
        EXPECT_EQ(zly, QString()) << p.text;
    }
    // A length token that is no length is none, and given back to be named
    // (never its first digits).
    for (const char* t : {"IPE200 - 3OOO", "IPE200 - 3000-", "IPE200 L=3O00", "IPE200 - 3000.5.1"}) {
        const QString s = base::to_q(t);
        QString zly;
        EXPECT_EQ(dlzka_za_profilom(s, PROFIL_RE().search(s), &zly), std::nullopt) << t;
        EXPECT_FALSE(zly.isEmpty()) << t;
    }
}

TEST(Hlavicka, DescriptionTexts) {
    auto popis = [](const Texty& tx, const char* stem = "x") {
        Hlavicka h;
        h.profil = QString();
        h.nazov = QString();
        h.material = QString();
        _profil_z_popisu(tx, h, base::to_q(stem));
        return h;
    };
    {
        const Hlavicka h = popis({hlavicka_T("L120x80x8 - 70,000 mm, Anz. 4x")});
        EXPECT_EQ(h.profil, u"L120x80x8"_s);
        EXPECT_EQ(h.nazov, u"L120x80x8 - 70,000 mm, Anz. 4x"_s);
        EXPECT_EQ(h.dlzka, 70.0);
        EXPECT_EQ(h.pocet, 4);
    }
    EXPECT_EQ(popis({hlavicka_T("IPE200 ... 2x")}).pocet, 2);
    EXPECT_EQ(popis({hlavicka_T("2 x IPE200")}).pocet, 2);
    EXPECT_EQ(popis({hlavicka_T("3 Stk. HEB160")}).pocet, 3);
    EXPECT_EQ(popis({hlavicka_T("IPE200 - L=1200 mm - 2x")}).pocet, 2);
    {
        const Hlavicka h = popis({hlavicka_T("2 x L 100 x 100 x 10 L=1200")});
        EXPECT_EQ(h.profil, u"L 100 x 100 x 10"_s);
        EXPECT_EQ(h.pocet, 2);
        // Sizes alone name no shape (an angle or a hollow section): no section.
        EXPECT_EQ(popis({hlavicka_T("2 x 100 x 100 x 10 L=1200")}).profil, QString());
    }
    {
        // The first recognised section ends the search even without a count.
        const Hlavicka h = popis({hlavicka_T("XYZ 123x4"), hlavicka_T("IPE 240"), hlavicka_T("HEB 300 2x")});
        EXPECT_EQ(h.profil, u"IPE 240"_s);
        EXPECT_FALSE(h.pocet.has_value());
    }
    {
        const Hlavicka h = popis({hlavicka_T("Blech t=12 S355J2")});
        EXPECT_EQ(h.plech_t, 12.0);
        EXPECT_FALSE(h.plech_rozmery.has_value());
        EXPECT_EQ(h.material, u"S355J2"_s);
        EXPECT_EQ(h.profil, QString());
        const Hlavicka p = popis({hlavicka_T("Plate 200 x 300 t=10")});
        EXPECT_EQ(p.plech_rozmery, std::make_pair(200.0, 300.0));
        EXPECT_EQ(p.plech_t, 10.0);
    }
    {
        const Hlavicka h = popis({hlavicka_T("Pos. 001\nBlech / metal sheet t=12\n2x")});
        EXPECT_EQ(h.plech_t, 12.0);
        EXPECT_EQ(h.nazov, u"Pos. 001 Blech / metal sheet t=12 2x"_s);
        EXPECT_EQ(h.pocet, 2);
    }
    // A count after the description's dots is a count of pieces or the text
    // the part's error names, never no count at all.
    {
        const struct {
            const char* text;
            std::optional<int> pocet;
        } pripady[] = {
            {"Pos. 31 Blech t=10 ... 4x", 4},    {"Pos. 31 HEA200 ... 4x", 4},       {"Pos. 31 Blech t=10 ... -3x", {}},
            {"Pos. 31 Blech t=10 ... 1e3x", {}}, {"Pos. 31 Blech t=10 ...2x45", {}}, {"Pos. 31 HEA200 ... -3x", {}},
            {"Pos. 31 HEA200 ..... 1,5x", {}},
        };
        for (const auto& c : pripady) {
            const Hlavicka h = popis({hlavicka_T(c.text)});
            EXPECT_EQ(h.pocet, c.pocet) << c.text;
            EXPECT_EQ(h.pocet_chyba, c.pocet ? std::nullopt : std::optional<QString>(base::to_q(c.text))) << c.text;
        }
        const Hlavicka slovo = popis({hlavicka_T("Pos. 31 Blech t=10 10 Stk.")});
        EXPECT_EQ(slovo.pocet, 10);
        EXPECT_FALSE(slovo.pocet_chyba.has_value());
    }
    {
        const Hlavicka h = popis({hlavicka_T("190"), hlavicka_T("200")}, "HEA_200");
        EXPECT_EQ(h.profil, u"HEA 200"_s);
        EXPECT_EQ(h.profil_z_nazvu, u"potvrdený"_s);
        EXPECT_EQ(popis({hlavicka_T("190")}, "HEA_200").profil_z_nazvu, u"nepotvrdený"_s);
        EXPECT_FALSE(popis({hlavicka_T("Blech t=12")}, "HEA_200").profil_z_nazvu.has_value());  // a plate was found
        EXPECT_FALSE(popis({}, "vykres_7").profil_z_nazvu.has_value());
    }
}

TEST(Tabulky, KibloOneRowTable) {
    auto tab = [](const char* popis, const char* qty = "2", std::vector<TextovyZaznam> navyse = {}) {
        Texty tx{hlavicka_T("QTY", 0, 0), hlavicka_T("POS", 10, 0), hlavicka_T("DESCRIPTION", 30, 0), hlavicka_T("MATERIAL", 80, 0), hlavicka_T("WEIGHT", 110, 0),
                 hlavicka_T(qty, 0, 5), hlavicka_T("7", 10, 5), hlavicka_T(popis, 30, 5), hlavicka_T("S235JR", 80, 5), hlavicka_T("1,2", 110, 5)};
        tx.insert(tx.end(), navyse.begin(), navyse.end());
        return _tabulka_kiblo(tx);
    };
    {
        const Hlavicka h = tab("P 10-135x85");
        EXPECT_EQ(h.plech_t, 10.0);
        EXPECT_EQ(h.plech_rozmery, std::make_pair(135.0, 85.0));
        EXPECT_FALSE(h.profil.has_value());
        EXPECT_EQ(h.nazov, u"P 10-135x85"_s);
        EXPECT_EQ(h.tabulka_kiblo, true);
        EXPECT_EQ(h.pocet, 2);
        EXPECT_EQ(h.material, u"S235JR"_s);
    }
    {
        const Hlavicka h = tab("L 60x60x6-60");
        EXPECT_EQ(h.profil, u"L 60x60x6"_s);
        EXPECT_EQ(h.dlzka, 60.0);
        EXPECT_FALSE(h.tabulka_nerozpoznana.has_value());
        EXPECT_EQ(tab("L 60x60x6-60,5").dlzka, 60.5);
    }
    for (const char* nezname : {"L 60x60x6-60 mm", "L 60*60*6-60", "SKRUTKA M10x25", "ABCDE 60-60"}) {
        const Hlavicka h = tab(nezname);
        EXPECT_EQ(h.tabulka_nerozpoznana, true) << nezname;
        EXPECT_EQ(h.nazov, base::to_q(nezname));
        EXPECT_EQ(h.pocet, 2);
    }
    for (const char* q : {"0", "00", "12345"}) EXPECT_FALSE(tab("P 10-135x85", q).pocet.has_value()) << q;
    EXPECT_EQ(tab("P 10-135x85", "7").pocet, 7);
    // A second row (a quantity 4 h above the header, 5 h left of QTY) empties the result.
    EXPECT_TRUE(tab("P 10-135x85", "2", {hlavicka_T("3", -12.5, 10)}).empty());
    EXPECT_FALSE(tab("P 10-135x85", "2", {hlavicka_T("1234", -12.5, 10)}).empty());
    // A first QTY without POS and DESCRIPTION on its line is skipped.
    Texty zle{hlavicka_T("QTY", 0, 50)};
    Texty dobre{hlavicka_T("QTY", 0, 0, 2.0), hlavicka_T("POS", 10, 0), hlavicka_T("DESCRIPTION", 30, 0), hlavicka_T("3", 0, 6.4), hlavicka_T("P 8-10x20", 30, 6.4)};
    zle.insert(zle.end(), dobre.begin(), dobre.end());
    EXPECT_EQ(_tabulka_kiblo(zle).pocet, 3);  // 6.4 = 3.2 h of the second anchor
    EXPECT_TRUE(_tabulka_kiblo({hlavicka_T("qty ", 0, 0), hlavicka_T("POS", 10, 0)}).empty());
}

TEST(Tabulky, QuensarTableKeptOnTheDocument) {
    const Texty tx{hlavicka_T("MARK", 0, 0), hlavicka_T("PROFILE", 20, 0), hlavicka_T("MATERIAL", 40, 0), hlavicka_T("PCS", 60, 0), hlavicka_T("LENGTH (mm)", 80, 0),
                   hlavicka_T("a21", 0, 5), hlavicka_T("PL10*114", 20, 5), hlavicka_T("s355j2", 40, 5), hlavicka_T("4", 60, 5), hlavicka_T("145,0", 80, 5)};
    const Hlavicka h = _tabulka_quensar_cti(tx);
    EXPECT_EQ(h.profil, u"PL10*114"_s);
    EXPECT_EQ(h.nazov, u"PL10*114"_s);
    EXPECT_EQ(h.dlzka, 145.0);
    EXPECT_EQ(h.pocet, 4);
    EXPECT_EQ(h.material, u"s355j2"_s);
    // A second row: a mark 6 h above within 6 h of MARK; not the word MARK itself.
    Texty druhy = tx;
    druhy.push_back(hlavicka_T("a102", 5, 15));
    EXPECT_TRUE(_tabulka_quensar_cti(druhy).empty());
    Texty mark = tx;
    mark.push_back(hlavicka_T("MARK", 5, 15));
    EXPECT_FALSE(_tabulka_quensar_cti(mark).empty());
    // Kept on the document: a later call with other texts returns the first result.
    auto doc = dxf::entities::Document::new_document();
    EXPECT_EQ(_tabulka_quensar(*doc, tx), h);
    EXPECT_EQ(_tabulka_quensar(*doc, {}), h);
    // The title block reader merges it over the free texts on a QUENSAR sheet,
    // and a count it sets removes an unclear one.
    auto q = dxf::entities::Document::new_document();
    q->set_attr(drawing::diely::VLB_QUENSAR, 5);
    Texty s_textami = tx;
    s_textami.push_back(hlavicka_T("Anz. 2 Stk", 500, 500));
    s_textami.push_back(hlavicka_T("Anz. 3 Stk", 600, 600));
    const Hlavicka r = hlavicka(*q, u"x.dxf"_s, s_textami);
    EXPECT_EQ(r.profil, u"PL10*114"_s);
    EXPECT_EQ(r.pocet, 4);
    EXPECT_FALSE(r.pocet_nejasny.has_value());

    // A KIBLO table then overwrites both: the section and the length go, its
    // plate stands; its count and grade replace the others.
    auto obe = dxf::entities::Document::new_document();
    obe->set_attr(drawing::diely::VLB_QUENSAR, 5);
    Texty s_kiblo = tx;
    for (const TextovyZaznam& t : {hlavicka_T("QTY", 300, 0), hlavicka_T("POS", 310, 0), hlavicka_T("DESCRIPTION", 330, 0), hlavicka_T("3", 300, 5),
                                   hlavicka_T("P 12-140x90", 330, 5)})
        s_kiblo.push_back(t);
    const Hlavicka k = hlavicka(*obe, u"x.dxf"_s, s_kiblo);
    EXPECT_EQ(k.profil, QString());
    EXPECT_FALSE(k.dlzka.has_value());
    EXPECT_EQ(k.plech_t, 12.0);
    EXPECT_EQ(k.plech_rozmery, std::make_pair(140.0, 90.0));
    EXPECT_EQ(k.pocet, 3);
    EXPECT_EQ(k.material, u"s355j2"_s);  // the KIBLO row has no grade: the QUENSAR one stays
    EXPECT_EQ(k.tabulka_kiblo, true);
}

}  // namespace

}  // namespace hlavicka_test
