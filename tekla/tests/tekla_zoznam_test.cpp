// Exploded Tekla drawings: the raw-byte prefilter, the parts-list reader,
// the records for manual handling and the plate data of flame-cut files, on
// temporary folder trees of drawings written by the DXF library and raw
// byte files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/tekla_zoznam_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace tekla_zoznam_test {

using namespace tekla::tekla_zoznam;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// One text to place on a drawing: its content, its insertion point and its height. The default
// height lets a cell be written with three values, so {"14", 60, 203} is 2.5 high.
struct Bunka {
    QString text;
    double x, y, h = 2.5;
};

// A temporary tree of drawings.
struct Strom {
    // The folder and everything in it are removed when this member is destroyed, so the paths the
    // methods return are good only while the tree lives.
    QTemporaryDir dir;
    QString cesta(const QString& rel) const { return dir.filePath(rel); }

    // An exploded Tekla sheet: the program's name and the given texts.
    QString vykres(const QString& rel, const std::vector<Bunka>& texty, bool tekla = true) {
        VzorkaVykresu v;
        // The name goes to y -50, well below the rows the tests place, so it never falls on a
        // table line.
        if (tekla) v.text_na(v.model(), u"Tekla Structures"_s, 0, -50);
        for (const Bunka& b : texty)
            v.model().add_text(b.text, {{"insert", dxf::tags::Vec3{b.x, b.y, 0}}, {"height", b.h}});
        v.ciara(v.model(), 0, 0, 100, 0);
        const QString p = cesta(rel);
        // Writing a file does not create its folders, so a relative path such as "bez/Zostava
        // A-7.dxf" needs its parent made first.
        QDir().mkpath(QFileInfo(p).absolutePath());
        v.uloz(p);
        return p;
    }
    // Writes the bytes as they are, with no drawing library between, and replaces a file that
    // already exists. The default content is enough where a test needs only a file name to exist;
    // the prefilter and cache tests pass their own bytes to control size and content exactly.
    void prazdny(const QString& rel, const QByteArray& obsah = "0\nEOF\n") {
        const QString p = cesta(rel);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(obsah);
    }
};

// One table line: cells left to right from x 10, 20 apart.
std::vector<Bunka> riadok(std::initializer_list<QString> bunky, double y, double h = 2.5) {
    std::vector<Bunka> out;
    double x = 10;
    // The comma makes the step of x part of the loop body, so the six cells of a plate row land at
    // x 10, 30, 50, 70, 90 and 110.
    for (const QString& b : bunky) out.push_back({b, x, y, h}), x += 20;
    return out;
}
// Puts the parts one after another in the order given. The order of the texts in the file says
// nothing of their place on the sheet, which comes from each cell's own x and y.
std::vector<Bunka> spoj(std::initializer_list<std::vector<Bunka>> casti) {
    std::vector<Bunka> out;
    for (const auto& c : casti) out.insert(out.end(), c.begin(), c.end());
    return out;
}
// A plate sheet row: mark, assembly mark, profile, grade, count, length.
std::vector<Bunka> plech(const QString& poz, const char* profil, const char* ks, const char* dlzka, double y) {
    // The assembly mark and the grade are the same in each row; a test that needs another grade or
    // text height builds its line with riadok instead.
    return riadok({poz, u"C48"_s, base::to_q(profil), u"S235JR"_s, base::to_q(ks), base::to_q(dlzka)}, y);
}
// An assembly list row: mark, profile, grade, count, length, area, weight.
std::vector<Bunka> clen(const QString& poz, const char* profil, const char* ks, const char* dlzka, double y) {
    // Unlike a plate sheet row, the profile follows the mark directly, with no assembly mark
    // between them, and two more numbers follow the length. The reader has to take both layouts.
    return riadok({poz, base::to_q(profil), u"S235JR"_s, base::to_q(ks), base::to_q(dlzka), u"0.0"_s, u"1.1"_s}, y);
}
// The number stands on the label's line and 50 to its right, which satisfies the reader's limits
// on a total: more than 5 to the right and less than 3 higher.
std::vector<Bunka> celkom(const char* n) { return {{u"TOTAL NUMBER"_s, 10, 200}, {base::to_q(n), 60, 200}}; }

// ---------------------------------------------------------------------------

TEST(TeklaZoznam, MarksInRawBytes) {
    struct Pripad {
        const char* bajty;
        // An empty set means that the program's name was found but no mark. That differs from no
        // value at all, which is the answer for bytes without the name.
        QSet<QString> ocak;
    };
    // Marks come back in lower case, and only whole words count. In the fourth case p97a ends in a
    // letter, abcd12 has four letters, p12345 has five digits and 12ab starts with digits, so the
    // set stays empty. In the third, xp97 is one mark and not p97 with a letter before it.
    const std::vector<Pripad> pripady = {
        {"Tekla Structures p97, Ks: 14", {u"p97"_s}},
        {"Tekla Structures P97", {u"p97"_s}},
        {"Tekla Structures xp97", {u"xp97"_s}},
        {"Tekla Structures p97a abcd12 p12345 12ab", {}},
        {"Tekla Structures\n1\nC48\n", {u"c48"_s}},
        {"TEKLA p97", {}},
    };
    for (const Pripad& p : pripady) {
        const auto z = _znacky_v_bajtoch(p.bajty);
        // The program's name is matched with its exact capitals, so "TEKLA p97" takes the other
        // branch and its expected set is not looked at.
        if (QByteArray(p.bajty).contains("Tekla Structures")) {
            ASSERT_TRUE(z) << p.bajty;
            EXPECT_EQ(*z, p.ocak) << p.bajty;
        } else {
            EXPECT_FALSE(z) << p.bajty;
        }
    }
}

TEST(TeklaZoznam, PrefilterLimitsBudgetAndCache) {
    Strom s;
    auto subor = [&](const char* meno, qint64 velkost, const QByteArray& zaciatok = "Tekla Structures p97 ") {
        QByteArray b = zaciatok;
        // Fills the file with blanks up to the exact size wanted. The size must not be smaller
        // than the starting text, or the count of blanks would be negative.
        b.append(QByteArray(velkost - b.size(), ' '));
        s.prazdny(base::to_q(meno), b);
        return s.cesta(base::to_q(meno));
    };
    const QString presne = subor("presne.dxf", MAX_BAJTOV), viac = subor("viac.dxf", MAX_BAJTOV + 1);
    // The counter of bytes read outlives a single call and may hold what earlier scans added, so
    // it is cleared before exact values are compared.
    _precitane() = 0;
    EXPECT_EQ(_znacky_suboru(presne), (QSet<QString>{u"p97"_s}));
    EXPECT_EQ(_znacky_suboru(viac), std::nullopt);
    // The total equals the size of the first file alone, which proves that the file one byte over
    // the limit was turned down without being read.
    EXPECT_EQ(_precitane().load(), MAX_BAJTOV);

    // A file without the program's name: none, and read once only.
    const QString ina = subor("ina.dxf", 100, "AutoCAD p97");
    EXPECT_EQ(_znacky_suboru(ina), std::nullopt);
    // The counter is noted after the first scan; that it stays the same over the second shows that
    // a negative answer is remembered too, not just a set of marks.
    const qint64 po = _precitane().load();
    EXPECT_EQ(_znacky_suboru(ina), std::nullopt);
    EXPECT_EQ(_precitane().load(), po);

    // At exactly the budget one more file is read; beyond it only the files
    // scanned before answer.
    const QString a = subor("a.dxf", 100), b = subor("b.dxf", 100, "Tekla Structures q5 ");
    // Puts the counter exactly on the budget. The first file is still read and carries the counter
    // past it, the next new file is refused, and the file scanned at the start of the test still
    // answers from memory.
    _precitane() = MAX_PRECITANE;
    EXPECT_EQ(_znacky_suboru(a), (QSet<QString>{u"p97"_s}));
    EXPECT_GT(_precitane().load(), MAX_PRECITANE);
    EXPECT_EQ(_znacky_suboru(b), std::nullopt);
    EXPECT_EQ(_znacky_suboru(presne), (QSet<QString>{u"p97"_s}));
    // With the budget free again the refused file gives its mark, so a refusal for lack of budget
    // must not be remembered as the file's answer. The reset also leaves the counter low for tests
    // that run later in the same process.
    _precitane() = 0;
    EXPECT_EQ(_znacky_suboru(b), (QSet<QString>{u"q5"_s}));

    // A drawing saved in UTF-16 holds no ASCII program name; a missing file
    // has no key.
    QByteArray utf16("\xff\xfe", 2);
    // Each letter is followed by a zero byte, so the name never stands in the file as one unbroken
    // run of ASCII bytes.
    for (char c : QByteArray("Tekla Structures p97")) utf16.append(c).append('\0');
    s.prazdny(u"utf16.dxf"_s, utf16);
    EXPECT_EQ(_znacky_suboru(s.cesta(u"utf16.dxf"_s)), std::nullopt);
    EXPECT_EQ(_znacky_suboru(s.cesta(u"nie_je.dxf"_s)), std::nullopt);
    EXPECT_EQ(_kluc(s.cesta(u"nie_je.dxf"_s)), std::nullopt);
}

TEST(TeklaZoznam, TextHelpers) {
    // The items are given as x, y, height and text, out of order. Those at y 10.0 and 9.5 form one
    // line, which is then sorted by x into a, d, c. The item at 9.0 is only 0.5 below a but 1.0
    // below the line's own y of 10.0, so it starts a new line: distance is measured from the line,
    // not from the last item added.
    const std::vector<RiadokTextu> r =
        _riadky({{50, 10.0, 2.5, u"c"_s}, {10, 9.5, 2.5, u"a"_s}, {30, 9.0, 2.5, u"b"_s}, {30, 10.0, 2.5, u"d"_s}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].y, 10.0);
    ASSERT_EQ(r[0].polozky.size(), 3u);
    EXPECT_EQ(r[0].polozky[0].text, u"a"_s);
    EXPECT_EQ(r[0].polozky[1].text, u"d"_s);
    EXPECT_EQ(r[0].polozky[2].text, u"c"_s);
    EXPECT_EQ(r[1].polozky.front().text, u"b"_s);

    // A drawing code such as C-31 is picked out of a longer name. AB-1234 is not taken for such a
    // code, so that name is cut to its first 24 characters, and a shorter name stays whole.
    EXPECT_EQ(_kratko(u"zostava dielec- -C-31-(594x420)"_s), u"C-31"_s);
    EXPECT_EQ(_kratko(u"AB-1234 a long drawing name here"_s), u"AB-1234 a long drawing n"_s);
    EXPECT_EQ(_kratko(u"short name"_s), u"short name"_s);
    // A decimal comma is read as a point. Text with two commas throws rather than giving the
    // number up to the second one.
    EXPECT_EQ(_c(u"183,5"_s), 183.5);
    EXPECT_THROW(_c(u"1,234,5"_s), std::exception);
    // Blanks inside a grade are dropped, so differently spaced spellings compare equal; a profile
    // such as PL10*107 is not accepted as a grade.
    EXPECT_EQ(_akost(u"S355 J2 +N"_s), u"S355J2+N"_s);
    EXPECT_EQ(_akost(u"St 37-2"_s), u"St37-2"_s);
    EXPECT_EQ(_akost(u"PL10*107"_s), base::to_q(""));
}

TEST(TeklaZoznam, PartsListReader) {
    Strom s;
    struct Pripad {
        const char* popis;
        std::vector<Bunka> texty;
        // Expected piece count per mark, taken from headings of the form "p97, Ks: 14"; the marks
        // are in lower case.
        QHash<QString, int> nadpisy;
        std::vector<RiadokZoznamu> riadky;  // `vykres` filled in below
    };
    // Builds an expected row with the grade the helpers use. The last argument is the number of
    // assemblies and stays unset where the sheet has no usable TOTAL NUMBER; the path is left open
    // because the file does not exist yet.
    auto r = [](const char* poz, const char* profil, int ks, double dl, std::optional<int> cel) {
        return RiadokZoznamu{base::to_q(poz), base::to_q(profil), u"S235JR"_s, ks, dl, cel, {}};
    };
    // In the total cases the label stands at (10, 200). A 14 at y 203 is too high and a 7 at x 15
    // too close, so no total is taken; with 14 at (90, 202.9) and 6 at (60, 199) both qualify and
    // the nearer 6 wins. In the height case 12 row cells are 2.5 high, 6 are 2.76 and 6 are 5.0,
    // so the upper of the two middle heights is 2.76: the rows at 2.5 and 2.76 stay and the one at
    // 5.0 is dropped.
    const std::vector<Pripad> pripady = {
        {"plate-sheet line", plech("p97", "PL10*107", "1", "183", 100), {}, {r("p97", "PL10*107", 1, 183, {})}},
        {"assembly line with TOTAL NUMBER", spoj({clen("p97", "PL10*107", "1", "183", 100), celkom("14")}), {},
         {r("p97", "PL10*107", 1, 183, 14)}},
        {"mark in capitals, decimal comma", plech("P97", "PL10*107", "2", "183,5", 100), {},
         {r("p97", "PL10*107", 2, 183.5, {})}},
        {"five digits or no digit after the letters",
         spoj({plech("p12345", "PL10*107", "1", "183", 100), plech("pp", "PL10*107", "1", "183", 90)}), {}, {}},
        {"a count of five digits", plech("p97", "PL10*107", "12345", "183", 100), {}, {}},
        {"headings, with and without blanks; KS: is none",
         spoj({{{"P97, Ks: 14", 0, 300}, {"p98,Ks:3", 0, 310}, {"p99, KS: 5", 0, 320}},
               plech("p97", "PL10*107", "1", "183", 100)}),
         {{u"p97"_s, 14}, {u"p98"_s, 3}},
         {r("p97", "PL10*107", 1, 183, {})}},
        {"TOTAL NUMBER 3 higher, or within 5 to the right: no assemblies",
         spoj({clen("p97", "PL10*107", "1", "183", 100), {{"TOTAL NUMBER", 10, 200}, {"14", 60, 203}, {"7", 15, 200}}}),
         {},
         {r("p97", "PL10*107", 1, 183, {})}},
        {"TOTAL NUMBER 2.9 higher: the nearest number to the right",
         spoj({clen("p97", "PL10*107", "1", "183", 100), {{"TOTAL NUMBER", 10, 200}, {"14", 90, 202.9}, {"6", 60, 199}}}),
         {},
         {r("p97", "PL10*107", 1, 183, 6)}},
        {"no S grade: headings only",
         spoj({{{"p97, Ks: 14", 0, 300}}, riadok({"p97", "C48", "PL10*107", "1.4301", "1", "183"}, 100)}),
         {{u"p97"_s, 14}},
         {}},
        {"two heights: the upper median band",
         spoj({plech("p1", "PL10*100", "1", "100", 100), plech("p2", "PL10*100", "1", "100", 90),
               riadok({"p3", "C48", "PL10*100", "S235JR", "1", "100"}, 80, 5.0),
               riadok({"p4", "C48", "PL10*100", "S235JR", "1", "100"}, 70, 2.76)}),
         {},
         {r("p1", "PL10*100", 1, 100, {}), r("p2", "PL10*100", 1, 100, {}), r("p4", "PL10*100", 1, 100, {})}},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        // Each case gets a file of its own, z1.dxf, z2.dxf and so on, so a list remembered for one
        // case cannot answer for another.
        const QString cesta = s.vykres(QStringLiteral("z%1.dxf").arg(++i), p.texty);
        const ZoznamPtr z = _cti(cesta);
        // A sheet that reads well but has no usable row still gives a list, an empty one. A null
        // pointer is kept for files that could not be read.
        ASSERT_TRUE(z) << p.popis;
        EXPECT_EQ(z->nadpisy, p.nadpisy) << p.popis;
        std::vector<RiadokZoznamu> ocak = p.riadky;
        // Rows are compared together with the drawing they came from, so the path is filled in
        // once it is known.
        for (RiadokZoznamu& x : ocak) x.vykres = cesta;
        EXPECT_EQ(z->riadky, ocak) << p.popis;
    }
}

TEST(TeklaZoznam, PartsListCacheAndDocumentCache) {
    Strom s;
    const QString cesta = s.vykres(u"a.dxf"_s, plech("p97", "PL10*107", "1", "183", 100));
    // The second argument false leaves the parsed drawing in the document cache. With the default,
    // as for b.dxf below, the drawing is dropped from that cache once its list has been read.
    const ZoznamPtr z = _cti(cesta, false);
    ASSERT_TRUE(z);
    EXPECT_TRUE(drawing::diely::DOCS().contains(drawing::diely::kluc(cesta)));
    EXPECT_EQ(_cti(cesta).get(), z.get());  // a cache hit reads nothing and drops nothing
    EXPECT_TRUE(drawing::diely::DOCS().contains(drawing::diely::kluc(cesta)));

    const QString b = s.vykres(u"b.dxf"_s, plech("p97", "PL10*107", "1", "183", 100));
    ASSERT_TRUE(_cti(b));
    EXPECT_FALSE(drawing::diely::DOCS().contains(drawing::diely::kluc(b)));
    // A rewritten file is read again.
    const auto cas = QFileInfo(b).lastModified();
    s.vykres(u"b.dxf"_s, plech("p97", "PL12*107", "1", "183", 100));
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // PL10 and PL12 are equally long, so the file's size may not change. The time is moved 1.5 s
    // past the old one to make this a new version even where file times are coarse.
    ASSERT_TRUE(f.setFileTime(cas.addMSecs(1500), QFileDevice::FileModificationTime));
    f.close();
    const ZoznamPtr z2 = _cti(b);
    ASSERT_TRUE(z2);
    EXPECT_EQ(z2->riadky.at(0).profil, u"PL12*107"_s);

    // A failure is kept for that version of the file: the same bytes count
    // and time give no value again, even once the content would read.
    const QString dobry = s.vykres(u"dobry.dxf"_s, plech("p97", "PL10*107", "1", "183", 100));
    QFile df(dobry);
    ASSERT_TRUE(df.open(QIODevice::ReadOnly));
    // The bytes of a good drawing are kept to be written later under the name of the bad file.
    const QByteArray obsah = df.readAll();
    df.close();
    const QString zly = s.cesta(u"zly.dxf"_s);
    // The bad content is padded to the length of the good one, so that after the swap the two
    // versions differ in nothing but their bytes.
    s.prazdny(u"zly.dxf"_s, QByteArray("\x01\x02 not a drawing").leftJustified(obsah.size(), ' '));
    const QDateTime t0 = QFileInfo(zly).lastModified();
    EXPECT_FALSE(_cti(zly));
    s.prazdny(u"zly.dxf"_s, obsah);
    QFile zf(zly);
    ASSERT_TRUE(zf.open(QIODevice::ReadWrite));
    ASSERT_TRUE(zf.setFileTime(t0, QFileDevice::FileModificationTime));
    zf.close();
    EXPECT_FALSE(_cti(zly));
    ASSERT_TRUE(zf.open(QIODevice::ReadWrite));
    // Three seconds on, the same bytes count as another version, so the remembered failure no
    // longer applies and the list is read.
    ASSERT_TRUE(zf.setFileTime(t0.addSecs(3), QFileDevice::FileModificationTime));
    zf.close();
    EXPECT_TRUE(_cti(zly));
    EXPECT_FALSE(_cti(s.cesta(u"nie_je.dxf"_s)));
}

TEST(TeklaZoznam, ExplodedDrawingTest) {
    struct Pripad {
        const char* popis;
        std::function<void(VzorkaVykresu&)> obsah;
        bool ocak;
    };
    // The name must be the whole of a TEXT once the outer blanks are trimmed, in exact capitals,
    // and model space must hold no block reference. The last two cases differ only in the space
    // that holds the reference.
    const std::vector<Pripad> pripady = {
        {"the name with blanks around it", [](VzorkaVykresu& v) { v.text(v.model(), u"  Tekla Structures "_s); }, true},
        {"capitals", [](VzorkaVykresu& v) { v.text(v.model(), u"TEKLA STRUCTURES"_s); }, false},
        {"a longer text", [](VzorkaVykresu& v) { v.text(v.model(), u"Tekla Structures 2021"_s); }, false},
        {"an MTEXT", [](VzorkaVykresu& v) { v.mtext(v.model(), u"Tekla Structures"_s); }, false},
        {"one block reference anywhere",
         [](VzorkaVykresu& v) {
             v.text(v.model(), u"Tekla Structures"_s);
             v.blok(u"B"_s);
             v.vloz(v.model(), u"B"_s);
         },
         false},
        {"a reference in paper space does not count",
         [](VzorkaVykresu& v) {
             v.text(v.model(), u"Tekla Structures"_s);
             v.blok(u"B"_s);
             v.vloz(v.papier(), u"B"_s);
         },
         true},
    };
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        p.obsah(v);
        EXPECT_EQ(je_tekla_rozbita(v.doc()), p.ocak) << p.popis;
        // The record maker has to apply the same test itself: for a drawing that is not an
        // exploded Tekla sheet it returns nothing rather than a summary record.
        if (!p.ocak) {
            EXPECT_TRUE(spracuj(u"x.dxf"_s, v.doc()).empty()) << p.popis;
        }
    }
}

// Loads a drawing and makes its records in one step. The result of loading is dereferenced at
// once, so the path must lead to a drawing that loads.
std::vector<Vysledok> spracuj_subor(const QString& cesta) { return spracuj(cesta, *drawing::diely::nacitaj(cesta)); }

TEST(TeklaZoznam, RecordsForManualHandling) {
    Strom s;
    // No parts list: one summary record named after the file.
    {
        // The one text besides the program's name is no parts row, and that leads to the summary
        // record; its mark is the file name without folder and extension.
        const auto out = spracuj_subor(s.vykres(u"bez/Zostava A-7.dxf"_s, {{"PREPARED BY", 0, 0}}));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].pozicia, u"Zostava A-7"_s);
        EXPECT_EQ(out[0].pocet, 1);
        EXPECT_EQ(out[0].zdroj, u"nerozpoznaný výkres"_s);
        EXPECT_EQ(out[0].kontrola,
                  QStringList{u"výkres Tekly uložený rozbitý do čiar (bez blokov Part / Mark) a bez zoznamu dielov " u"(zostava, rezy, axonometria) — nie je z čoho robiť NC1; diely sú vo výkresoch " u"dielcov a na listoch plechov"_s});
    }
    // A plate sheet: first row per mark, the heading's count, profiles left out.
    {
        // The four rows give two records. For p97 the first row wins, so PL12*99 is ignored, and
        // the heading's 14 replaces the row's count of 1. No heading names p5, so it keeps its own
        // 3, and p6 is an HEA200 and no plate.
        const auto out = spracuj_subor(s.vykres(
            u"plechy/list.dxf"_s,
            spoj({{{"p97, Ks: 14", 0, 300}}, plech("p97", "PL10*107", "1", "183", 100),
                  plech("p97", "PL12*99", "1", "200", 90), plech("p5", "PL8*50", "3", "75.5", 80),
                  plech("p6", "HEA200", "3", "500", 70)})));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].pozicia, u"p97"_s);
        EXPECT_EQ(out[0].pocet, 14);
        EXPECT_EQ(out[0].profil, u"PL10*107"_s);
        EXPECT_EQ(out[0].dlzka, 183.0);
        EXPECT_EQ(out[0].akost, u"S235JR"_s);
        EXPECT_EQ(out[0].zdroj, u"výkres Tekly (čiary bez blokov)"_s);
        EXPECT_EQ(out[0].kontrola,
                  QStringList{u"plech p97 PL10*107 L=183 (14 ks): list plechov je výkres Tekly uložený rozbitý do čiar " u"(bez blokov) — obrys, rezy a diery sa z neho spoľahlivo čítať nedajú a výpalok P97.dxf " u"v zákazke nie je; použi „✂ Vykrojiť diely“ (vyber pole plechu na liste) alebo zadaj " u"ručne"_s});
        EXPECT_EQ(out[1].pocet, 3);
        EXPECT_TRUE(out[0].info.isEmpty());
    }
    // An assembly without a total line counts one assembly; plates are left out.
    {
        // The two rows of b1 stay two records and are not added up, although mark, profile and
        // length agree. Their counts are 2 and 1, each times one assembly.
        const auto out = spracuj_subor(s.vykres(
            u"zost/A1.dxf"_s, spoj({clen("b1", "HEA200", "2", "1500", 100), clen("p1", "PL10*100", "2", "100", 90),
                                    clen("b1", "HEA200", "1", "1500", 80)})));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].pocet, 2);
        EXPECT_EQ(out[0].kontrola,
                  QStringList{u"HEA200 L=1500 (2 ks × 1 zostáv): výkres zostavy Tekly je uložený rozbitý do čiar (bez " u"blokov Part / Mark) — diery a rezy profilu sa z neho spoľahlivo čítať nedajú (kóty, " u"popisy a skryté hrany sú v tej istej hladine), ručne podľa výkresu"_s});
        const auto s14 = spracuj_subor(
            s.vykres(u"zost/A2.dxf"_s, spoj({clen("b1", "HEA200", "2", "1500", 100), celkom("14")})));
        ASSERT_EQ(s14.size(), 1u);
        // The row's count times the number of assemblies: 2 × 14 = 28.
        EXPECT_EQ(s14[0].pocet, 28);
        EXPECT_TRUE(s14[0].kontrola.at(0).startsWith(u"HEA200 L=1500 (2 ks × 14 zostáv)"_s));
    }
    // An assembly of plates only: six marks and the ellipsis.
    {
        std::vector<Bunka> t;
        // Seven rows at y 190 down to 130, one more than the message names, so that its list of
        // marks has to be cut.
        for (int i = 1; i <= 7; ++i)
            for (const Bunka& b : clen(QStringLiteral("p%1").arg(i), "PL10*100", "1", "100", 200 - 10.0 * i)) t.push_back(b);
        const auto out = spracuj_subor(s.vykres(u"zost/len_plechy.dxf"_s, t));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kontrola,
                  QStringList{u"zostava Tekly (čiary bez blokov) len z plechov (p1, p2, p3, p4, p5, p6 …) — plechy sú " u"na listoch plechov a vo výpalkoch DXF; z tohto výkresu NC1 nevzniká"_s});
    }
}

TEST(TeklaZoznam, ConversionDriverAsksTheExplodedSheetReader) {
    // A drawing in which no reader finds a part: the driver's diagnosis asks
    // this reader, and its records are the drawing's result.
    Strom s;
    // The heading says 4 and the row says 1, so the count of 4 checked below shows that the
    // heading's value comes through the driver unchanged.
    const QString cesta = s.vykres(u"plechy/A-3 plechy.dxf"_s,
                                   spoj({{{"p5, Ks: 4", 0, 300}}, plech("p5", "PL8*50", "1", "75.5", 100)}));
    const auto out = drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"p5"_s);
    EXPECT_EQ(out[0].pocet, 4);
    EXPECT_EQ(out[0].zdroj, u"výkres Tekly (čiary bez blokov)"_s);
    ASSERT_FALSE(out[0].kontrola.isEmpty());
    EXPECT_TRUE(out[0].kontrola[0].startsWith(u"plech p5 PL8*50 L=75.5 (4 ks): list plechov"_s));
}

// A plate sheet in folder `list` with plates p1..pN, the flame-cut files of
// the first `vypalky` of them (named P<n>.DXF) in folder `vyp` beside it.
std::vector<Vysledok> list_s_vypalkami(Strom& s, const QString& koren, int n, int vypalky) {
    // Only p1 has a heading, with 2 pieces; the other plates take the count of 1 from their rows.
    // The rows run downwards from y 195 in steps of 5.
    std::vector<Bunka> t{{u"p1, Ks: 2"_s, 0, 300}};
    for (int i = 1; i <= n; ++i)
        for (const Bunka& b : plech(QStringLiteral("p%1").arg(i), "PL10*100", "1", "100", 200 - 5.0 * i)) t.push_back(b);
    // The flame-cut files must be on disk before the drawing is processed, because the folders
    // beside it are searched then. Their marks and extension are in capitals while the rows say
    // p1, so the match must ignore case.
    for (int i = 1; i <= vypalky; ++i) s.prazdny(koren + QStringLiteral("/vyp/P%1.DXF").arg(i));
    return spracuj_subor(s.vykres(koren + u"/list/list.dxf"_s, t));
}

TEST(TeklaZoznam, PlatesWithTheirOwnFlameCutFiles) {
    Strom s;
    {
        // No plate is left to report, so the result is one summary record named after the sheet
        // and not after a mark.
        const auto out = list_s_vypalkami(s, u"vsetky"_s, 3, 3);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].pozicia, u"list"_s);
        EXPECT_EQ(out[0].kontrola, QStringList{u"list plechov Tekly (čiary bez blokov): všetky plechy (3) majú " u"výpalok DXF v zákazke — NC1 sa robí z výpalkov"_s});
    }
    // There is always one plate more than there are files, so one record remains to carry the
    // note. Eight marks are listed in full; the ninth is replaced by the ellipsis.
    for (const int n : {8, 9}) {
        const auto out = list_s_vypalkami(s, QStringLiteral("n%1").arg(n), n + 1, n);
        ASSERT_EQ(out.size(), 1u) << n;
        EXPECT_EQ(out[0].pozicia, QStringLiteral("p%1").arg(n + 1));
        const QString ocak = n == 8 ? u"plechy so samostatným výpalkom v zákazke (p1, p2, p3, p4, p5, p6, p7, p8) sa z " u"listu neberú — NC1 sa robí z výpalkov"_s
                                    : u"plechy so samostatným výpalkom v zákazke (p1, p2, p3, p4, p5, p6, p7, p8 …) " u"sa z listu neberú — NC1 sa robí z výpalkov"_s;
        EXPECT_EQ(out[0].info, QStringList{ocak}) << n;
    }
    // A folder beside the drawing with 300 DXF files is searched, with 301
    // it is not.
    for (const int n : {300, 301}) {
        const QString koren = QStringLiteral("sto%1").arg(n);
        // Starts at 2 because the helper adds P1.DXF, which makes exactly n files. With 300 the
        // folder is searched, p1 is found there and only p2 remains; with 301 the folder is
        // skipped and both plates are reported.
        for (int i = 2; i <= n; ++i) s.prazdny(koren + QStringLiteral("/vyp/x%1.dxf").arg(i));
        const auto out = list_s_vypalkami(s, koren, 2, 1);
        EXPECT_EQ(out.size(), n == 300 ? 1u : 2u) << n;
    }
    // A flame-cut file added later in the run is seen.
    {
        const auto pred = list_s_vypalkami(s, u"neskor"_s, 2, 0);
        EXPECT_EQ(pred.size(), 2u);
        s.prazdny(u"neskor/vyp/P2.dxf"_s);
        // Moves the folder's time 5 s ahead, so the change shows against the listing made just
        // before even where file times are coarse.
        std::filesystem::last_write_time(s.cesta(u"neskor/vyp"_s).toStdString(),
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
        const auto po = spracuj_subor(s.cesta(u"neskor/list/list.dxf"_s));
        ASSERT_EQ(po.size(), 1u);
        EXPECT_EQ(po[0].pozicia, u"p1"_s);
    }
    // Also when it is added within the same tick of the folder's time stamp
    // as the listing before it (the stamp put back as it was): the folder
    // beside the drawing is read again while its last change is recent.
    {
        const auto pred = list_s_vypalkami(s, u"tik"_s, 2, 0);
        EXPECT_EQ(pred.size(), 2u);
        const std::string koren = s.cesta(u"tik"_s).toStdString();
        // This is the stamp of the folder that holds both list and vyp. Creating vyp with the new
        // file changes it, and putting it back hides the change from a check that compares time
        // stamps alone.
        const auto stamp = std::filesystem::last_write_time(koren);
        s.prazdny(u"tik/vyp/P2.dxf"_s);
        std::filesystem::last_write_time(koren, stamp);
        const auto po = spracuj_subor(s.cesta(u"tik/list/list.dxf"_s));
        ASSERT_EQ(po.size(), 1u);
        EXPECT_EQ(po[0].pozicia, u"p1"_s);
    }
}

TEST(TeklaZoznam, TheDrawingItselfIsNoFlameCutFile) {
    Strom s;
    // The drawing's own name is never taken for a flame-cut file, however its
    // path is spelled.
    s.vykres(u"rel/list/p1.dxf"_s, spoj({{{"p1, Ks: 2", 0, 300}}, plech("p1", "PL10*100", "1", "100", 100)}));
    const QString pred = QDir::currentPath();
    QDir::setCurrent(s.cesta(u"rel"_s));
    // A relative path with a step up and down again names the same file as the plain path. If the
    // two were compared as text, p1.dxf would pass for the flame-cut file of plate p1 and the
    // record would turn into a summary.
    const auto out = spracuj_subor(u"list/../list/p1.dxf"_s);
    // The working directory belongs to the whole process. It is restored before the assertions
    // because a failing ASSERT leaves the test at once.
    QDir::setCurrent(pred);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"p1"_s);
    EXPECT_EQ(out[0].zdroj, u"výkres Tekly (čiary bez blokov)"_s);
}

TEST(TeklaZoznam, UnreadableFolderIsPassedOver) {
    if (geteuid() == 0) GTEST_SKIP() << "this machine runs the tests as root, who reads a folder without read permission too";
    Strom s;
    // A folder that cannot be read is passed over; the folders after it count.
    s.prazdny(u"cit/a_zamknuty/x.dxf"_s);
    s.prazdny(u"cit/z_vyp/P1.dxf"_s);
    // Takes away all permissions. The locked folder's name sorts before z_vyp, so a search in name
    // order that gave up here would never reach P1.dxf.
    QFile::setPermissions(s.cesta(u"cit/a_zamknuty"_s), QFileDevice::Permissions());
    const auto z = list_s_vypalkami(s, u"cit"_s, 2, 0);
    // The rights are given back before the assertion, which may leave the test early; without them
    // the temporary tree could not be removed completely.
    QFile::setPermissions(s.cesta(u"cit/a_zamknuty"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].pozicia, u"p2"_s);
}

// ---------------------------------------------------------------------------
// Plate data for flame-cut files

struct Zakazka {
    Strom s;
    QString vypalok;
    // Sets up the flame-cut file P97.dxf and, beside it, a list with values of its own. If that
    // list were read, its heading of 99 or its thickness of 20 would show up in the results.
    explicit Zakazka() {
        s.prazdny(u"job/vypalky/P97.dxf"_s);
        vypalok = s.cesta(u"job/vypalky/P97.dxf"_s);
        // A list in the flame-cut file's own folder is never searched.
        s.vykres(u"job/vypalky/vlastny.dxf"_s, spoj({{{"p97, Ks: 99", 0, 300}}, plech("p97", "PL20*999", "1", "9", 100)}));
    }
    // Adds a plate sheet for p97. The row's own count is always 1, so any other count in a result
    // must come from the heading.
    void list(const char* rel, int nadpis, const char* profil = "PL10*107", const char* dlzka = "183") {
        s.vykres(base::to_q(rel), spoj({{{QStringLiteral("p97, Ks: %1").arg(nadpis), 0, 300}}, plech(u"p97"_s, profil, "1", dlzka, 100)}));
    }
    // Adds an assembly drawing with one row for p97. A null celk leaves out the TOTAL NUMBER line,
    // and such a drawing adds nothing to the sum of assemblies.
    void zostava(const char* rel, const char* ks, const char* celk, const char* profil = "PL10*107") {
        std::vector<Bunka> t = clen(u"p97"_s, profil, ks, "183", 100);
        if (celk) t = spoj({t, celkom(celk)});
        s.vykres(base::to_q(rel), t);
    }
};

TEST(TeklaZoznam, PlateDataCountCases) {
    const QString HLAVNY = u"job/plechy.dxf"_s;
    struct Pripad {
        const char* popis;
        std::function<void(Zakazka&)> strom;
        // Unset where the sources give no count to rely on; the reason is then expected in chyba
        // and popis_poctu stays without text.
        std::optional<int> pocet;
        // True only where a heading and the sum of assemblies agree; a count from one source alone
        // is still given, but not confirmed.
        bool pocet_ok;
        const char* popis_poctu;
        const char* chyba = "";  // why no count is taken
    };
    // The sum of assemblies is 1 × 14 = 14 in the first case and 2 × 6 = 12 in the second, where
    // the heading's 14 is kept but not confirmed. Headings of 14 and 16, or a heading of 0, give
    // no count even though an assembly sum is there. In the last case 1 × 4 + 2 × 3 = 10, and C-33
    // with its 5 is left out for want of a total.
    const std::vector<Pripad> pripady = {
        {"heading 14 and one assembly 1 x 14",
         [](Zakazka& z) {
             z.list("job/plechy.dxf", 14);
             z.zostava("job/zostavy/dielec- -C-31-(594x420).dxf", "1", "14");
         },
         14, true,
         "14 ks: nadpis „p97, Ks: 14“ listu plechov aj súčet zostáv (Ks × CELKOM KS: 1 × 14 (C-31)) sa zhodujú"},
        {"heading 14, assemblies 12",
         [](Zakazka& z) {
             z.list("job/plechy.dxf", 14);
             z.zostava("job/zostavy/C-31.dxf", "2", "6");
         },
         14, false, "14 ks z nadpisu listu plechov, ale súčet zostáv dáva 12 ks (2 × 6 (C-31))"},
        {"headings 14 and 16",
         [](Zakazka& z) {
             z.list("job/plechy.dxf", 14);
             z.list("job/ine/plechy2.dxf", 16);
             z.zostava("job/zostavy/C-31.dxf", "1", "14");
         },
         std::nullopt, false, "", "nadpisy listov plechov uvádzajú pre značku „p97“ rôzne počty kusov (14, 16)"},
        {"heading 0, assemblies 8",
         [](Zakazka& z) {
             z.list("job/plechy.dxf", 0);
             z.zostava("job/zostavy/C-31.dxf", "1", "8");
         },
         std::nullopt, false, "", "nadpis „p97, Ks: 0“ listu plechov neudáva počet kusov (celé číslo od 1)"},
        {"the same heading on two sheets counts once",
         [](Zakazka& z) {
             z.list("job/plechy.dxf", 14);
             z.list("job/ine/plechy2.dxf", 14);
         },
         14, false, "14 ks len z nadpisu „p97, Ks: N“ listu plechov (súčet zostáv sa nenašiel)"},
        {"assembly rows only",
         [](Zakazka& z) {
             z.zostava("job/zostavy/C-31.dxf", "1", "4");
             z.zostava("job/zostavy/C-32.dxf", "2", "3");
             z.zostava("job/zostavy/C-33.dxf", "5", nullptr);
         },
         10, false,
         "10 ks len zo súčtu zostáv (Ks × CELKOM KS: 1 × 4 (C-31) + 2 × 3 (C-32)), list plechov diel neuvádza"},
    };
    for (const Pripad& p : pripady) {
        // Each case starts from a new tree, so the lists of one case are not found in the next.
        Zakazka z;
        p.strom(z);
        const auto u = z_zoznamu(z.vypalok, u"P97"_s);
        ASSERT_TRUE(u) << p.popis;
        EXPECT_EQ(u->pocet, p.pocet) << p.popis;
        EXPECT_EQ(u->pocet_ok, p.pocet_ok) << p.popis;
        EXPECT_EQ(u->pocet_popis, base::to_q(p.popis_poctu)) << p.popis;
        EXPECT_EQ(u->pocet_chyba, base::to_q(p.chyba)) << p.popis;
        EXPECT_EQ(u->hrubka, 10.0) << p.popis;  // never the own folder's PL20
    }
    (void)HLAVNY;
}

TEST(TeklaZoznam, PlateDataSizesMarksAndSources) {
    {
        Zakazka z;
        z.list("job/plechy.dxf", 14, "PL10*107", "183");
        // The two measured sizes may come in either order: 183 and 107.2 are matched with the
        // list's 107 and 183, and a difference of 0.2 is accepted. The mark is searched without
        // its outer blanks and in any case, but returned as it was given.
        auto u = z_zoznamu(z.vypalok, u"  P97 "_s, 183.0, 107.2);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->poz, u"  P97 "_s);
        EXPECT_EQ(u->hrubka, 10.0);
        EXPECT_EQ(u->a, 107.0);
        EXPECT_EQ(u->b, 183.0);
        EXPECT_EQ(u->akost, u"S235JR"_s);
        EXPECT_EQ(u->profil, u"PL10*107"_s);
        EXPECT_EQ(u->vykres, z.s.cesta(u"job/plechy.dxf"_s));
        EXPECT_EQ(u->rozpor, base::to_q(""));
        EXPECT_TRUE(u->rozmery_ok);
        EXPECT_EQ(u->rozmery_txt, u"107 × 183"_s);
        EXPECT_EQ(u->zdroj, u"zo zoznamu dielov výkresu plechy („p97 PL10*107“, dĺžka 183)"_s);
        // A size of 109 is 2 away from the listed 107, which is too much.
        EXPECT_FALSE(z_zoznamu(z.vypalok, u"P97"_s, 109.0, 183.0)->rozmery_ok);
        // With only one size given nothing is compared, so the same 109 raises no objection.
        EXPECT_TRUE(z_zoznamu(z.vypalok, u"P97"_s, 109.0)->rozmery_ok);
        // A mark with a blank inside is not repaired into p97, and without a mark there is nothing
        // to look for.
        for (const std::optional<QString>& m : {std::optional<QString>(u"p 97"_s), std::optional<QString>(base::to_q("")),
                                                std::optional<QString>()})
            EXPECT_FALSE(z_zoznamu(z.vypalok, m));
    }
    {
        Zakazka z;
        // The two lists agree in profile and count but not in length. The values come from
        // plechy.dxf, so b is 183, and the disagreement is reported beside them instead of
        // suppressing the result.
        z.list("job/plechy.dxf", 14, "PL10*107", "183");
        z.list("job/z_ine/plechy2.dxf", 14, "PL10*107", "185");
        const auto u = z_zoznamu(z.vypalok, u"p97"_s);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->b, 183.0);
        EXPECT_EQ(u->rozpor, u"zoznamy dielov uvádzajú pre značku „p97“ rôzne rozmery (PL10*107 L183 plechy; " u"PL10*107 L185 plechy2)"_s);
    }
    {
        // Only a heading names the mark; a row of another profile spoils it.
        Zakazka z;
        z.s.vykres(u"job/plechy.dxf"_s, {{"p97, Ks: 14", 0, 300}});
        // A heading gives a count but no profile, and so no thickness or size to return.
        EXPECT_FALSE(z_zoznamu(z.vypalok, u"p97"_s));
        Zakazka y;
        // The list alone would give plate data, as in the blocks above; the assembly row that
        // gives the same mark an HEA200 profile is what takes the result away.
        y.list("job/plechy.dxf", 14);
        y.zostava("job/zostavy/C-1.dxf", "1", "14", "HEA200");
        EXPECT_FALSE(z_zoznamu(y.vypalok, u"p97"_s));
    }
    {
        // Seven assembly rows: six named and the ellipsis.
        Zakazka z;
        // All seven rows are counted, 7 × (1 × 2) = 14; only the description stops after six of
        // them.
        for (int i = 1; i <= 7; ++i)
            z.zostava(QStringLiteral("job/zostavy/C-%1.dxf").arg(i).toUtf8().constData(), "1", "2");
        const auto u = z_zoznamu(z.vypalok, u"p97"_s);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->pocet, 14);
        EXPECT_EQ(u->pocet_popis, u"14 ks len zo súčtu zostáv (Ks × CELKOM KS: 1 × 2 (C-1) + 1 × 2 (C-2) + 1 × 2 (C-3) " u"+ 1 × 2 (C-4) + 1 × 2 (C-5) + 1 × 2 (C-6) …), list plechov diel neuvádza"_s);
    }
    {
        // A sibling folder of 300 DXF files is searched, one of 301 is not.
        for (const int n : {300, 301}) {
            Zakazka z;
            // Makes n - 1 filler files, and the plate list written next into the same folder is
            // the nth. The only source of data thus lies in the folder whose size is tested.
            for (int i = 1; i < n; ++i) z.s.prazdny(QStringLiteral("job/vela/x%1.dxf").arg(i));
            z.list("job/vela/plechy.dxf", 14);
            EXPECT_EQ(bool(z_zoznamu(z.vypalok, u"p97"_s)), n == 300) << n;
        }
    }
    {
        Zakazka z;
        z.list("job/plechy.dxf", 14);
        // The list in the flame-cut file's own folder is missing from the sources, and so is the
        // flame-cut file itself; only the sheet one folder up remains.
        const QStringList zdroje = _zdroje(z.vypalok);
        EXPECT_EQ(zdroje, QStringList{z.s.cesta(u"job/plechy.dxf"_s)});
    }
}

}  // namespace

}  // namespace tekla_zoznam_test
