// Reading DXF files: the per-run cache, notes of repairs, encodings, and the
// preparations of paper-space drawings and QUENSAR sheets.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cmath>
#include <limits>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "base/encoding.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "dxf/dxf.hpp"
#include "podpora.hpp"

namespace dd = drawing::diely;

namespace dxf_diely_test {

using namespace drawing::testsupport;

namespace {

using namespace Qt::StringLiterals;

// Source literals are UTF-8, so this turns them into the bytes a file in the named code page would
// really hold.
std::string cp(const char* utf8, const char* codec) {
    return base::encode(QString::fromUtf8(utf8), codec).toStdString();
}

// An empty model space gives a null string instead of calling front() on an empty result, so a
// reading that lost the text shows up as a failed comparison and not as a crash.
QString prvy_text(const dxf::entities::Document& d) {
    auto t = d.modelspace().query("TEXT");
    return t.empty() ? QString() : t.front()->dxf().get_str("text");
}

// The exact note for a readable UTF-16 file. Where the structure was repaired as well, this one
// comes second, joined with "; ".
const QString kUtf16 = u"výkres bol uložený v kódovaní UTF-16 — prekódovaný pri čítaní"_s;

// The number of repairs is part of the expected note, so callers pass the count that the library
// reports for the same content.
QString struktura(const QString& pricina, size_t opravy) {
    return u"výkres má poškodenú štruktúru (%1) — opravený pri čítaní (%2 opráv), overiť"_s
        .arg(pricina)
        .arg(opravy);
}

// A drawing whose ENTITIES section holds a line that is no group code: the
// strict reader refuses it, recovery skips the line.
std::string poskodeny(const std::string& hodnota, const std::string& codepage = "ANSI_1250") {
    // The text stands before the damage and a line after it, so a test can check that the content
    // outside the bad lines survives the repair.
    return vykres(hlavicka("AC1015", codepage), text(hodnota) + "abc\nnie je kód\n" + ciara(0, 0, 1, 1));
}

// Runs the library's recovery on the bytes directly and counts its fixes, which keeps the expected
// notes free of a number written by hand. For UTF-16 cases the tests pass the UTF-8 form of the
// same content.
size_t opravy_kniznice(const std::string& data) {
    return dxf::entities::recover::read(std::string_view(data)).auditor.fixes.size();
}

// ReadWrite opens the file without truncating it, and Qt sets a time only on an open file. Seconds
// and milliseconds are joined into one value: 1700000000 and 999 give 1700000000999 ms. A failed
// ASSERT leaves this helper only; the calling test goes on.
void nastav_cas(const QString& p, qint64 sekundy, int ms = 0) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::fromMSecsSinceEpoch(sekundy * 1000 + ms, QTimeZone::utc()),
                              QFileDevice::FileModificationTime));
}

// The working directory belongs to the whole process, so the destructor puts it back even when a
// test leaves early; otherwise later tests would resolve relative paths in a deleted folder.
struct Priecinok {
    QString povodny = QDir::currentPath();
    ~Priecinok() { QDir::setCurrent(povodny); }
};

TEST(DxfDiely, OneKeyForEverySpellingOfAPathCaseSensitiveHere) {
    QTemporaryDir dir;
    // The folder has to exist for the spellings through "sub/.." to be real paths for the file
    // system too.
    QDir(dir.path()).mkdir("sub");
    const QString p = zapis(dir, "a.dxf", vykres(hlavicka(), ciara(0, 0, 1, 1)));
    // Declared after the temporary directory and so destroyed before it: the process leaves the
    // folder before it is removed.
    Priecinok obnov;
    QDir::setCurrent(dir.path());
    // The reference key comes from the full path, while most spellings below are relative to the
    // current directory. Equal keys therefore need the path made absolute and cleaned of "." and
    // ".." parts and doubled slashes.
    const dd::Kluc k = dd::kluc(p);
    for (const QString& iny : {QStringLiteral("a.dxf"), QStringLiteral("./sub/../a.dxf"), dir.path() + "//a.dxf",
                               QStringLiteral("sub/../sub/./../a.dxf")})
        EXPECT_EQ(dd::kluc(iny), k) << iny.toStdString();
    EXPECT_EQ(k.cesta, QDir::cleanPath(p));
    EXPECT_EQ(k.velkost, QFileInfo(p).size());
    // Files differing in letter case are two files on this platform.
    EXPECT_THROW(dd::kluc(QStringLiteral("A.DXF")), base::IOError);
    zapis(dir, "A.dxf", vykres(hlavicka(), ciara(0, 0, 1, 1)));
    EXPECT_NE(dd::kluc(QStringLiteral("A.dxf")), k);
    // The modification time counts in whole seconds, the fraction cut off.
    nastav_cas(p, 1700000000, 999);
    // The file carries 1700000000.999 s; rounding to the nearest second would give 1700000001
    // here.
    EXPECT_EQ(dd::kluc(p).cas, 1700000000);
}

TEST(DxfDiely, TheCacheReadsAFileOncePerKeyAndKeepsOldVersions) {
    QTemporaryDir dir;
    const QString p = zapis(dir, "plech.dxf", vykres(hlavicka(), text("AAAA")));
    nastav_cas(p, 1700000000, 100);
    // The cache is shared by the whole process and may hold entries of earlier tests, so sizes are
    // compared with this starting count.
    const size_t pred = dd::DOCS().size();
    const dd::Dokument d1 = dd::nacitaj(p);
    // Equality of two handles means the same document object, not equal content; the last reading
    // of this file below relies on that.
    EXPECT_EQ(dd::nacitaj(p), d1);
    EXPECT_EQ(dd::nacitaj(dir.path() + "/./plech.dxf"), d1);
    EXPECT_EQ(d1->filename(), p);

    // Rewritten with the same size within the same second: same key, the
    // cached document is returned without reading the file again.
    zapis(dir, "plech.dxf", vykres(hlavicka(), text("BBBB")));
    // The first version was stamped .100 and this one .900 of the same second, and "BBBB" is as
    // long as "AAAA". Path, size and whole second all agree, so the key cannot tell the versions
    // apart.
    nastav_cas(p, 1700000000, 900);
    EXPECT_EQ(dd::nacitaj(p), d1);
    EXPECT_EQ(prvy_text(*d1), QStringLiteral("AAAA"));

    // Another second, then another size: new readings; older entries stay.
    nastav_cas(p, 1700000001);
    // Only the time moved, by one second, and that alone makes a new key; this is the first time
    // "BBBB" is read.
    const dd::Dokument d2 = dd::nacitaj(p);
    EXPECT_NE(d2, d1);
    EXPECT_EQ(prvy_text(*d2), QStringLiteral("BBBB"));
    zapis(dir, "plech.dxf", vykres(hlavicka(), text("CCCCC")));
    const dd::Dokument d3 = dd::nacitaj(p);
    EXPECT_EQ(prvy_text(*d3), QStringLiteral("CCCCC"));
    // One entry each for the AAAA, BBBB and CCCCC versions: a new version does not push out the
    // entries of older ones.
    EXPECT_EQ(dd::DOCS().size(), pred + 3);

    // Callers evict by key; the next request reads again.
    EXPECT_TRUE(dd::DOCS().erase(dd::kluc(p)));
    // The second call finds nothing left under the key, so the result tells whether an entry was
    // really removed.
    EXPECT_FALSE(dd::DOCS().erase(dd::kluc(p)));
    // The file has not changed, but d3 still holds the evicted document, so a different handle
    // proves a new reading.
    EXPECT_NE(dd::nacitaj(p), d3);

    EXPECT_THROW(dd::nacitaj(dir.filePath("chyba.dxf")), base::IOError);
    // One entry was evicted and one read again, which leaves three; the missing file added none.
    EXPECT_EQ(dd::DOCS().size(), pred + 3);
}

TEST(DxfDiely, ARefusedDrawingIsNeverCached) {
    QTemporaryDir dir;
    // Block A inserts itself, the shortest possible cycle, which the message writes as "A > A".
    const QString p =
        zapis(dir, "bomba.dxf", vykres(hlavicka(), vlozenie("A"), blok("A", vlozenie("A") + ciara(0, 0, 1, 1))));
    // The second attempt must fail exactly like the first. Had the refused document been cached,
    // the second call would return it without an error.
    for (int pokus = 0; pokus < 2; ++pokus) {
        try {
            dd::nacitaj(p);
            FAIL() << "accepted";
        } catch (const drawing::ChybaZlozitosti& e) {
            EXPECT_EQ(e.reason(), u"Výkres „bomba.dxf“ je poškodený: blok „A“ sa odkazuje sám na seba (cyklus A > " u"A). Opravte ho v CAD programe."_s);
        }
        // Neither the document nor a note about it may stay behind under the key of a refused
        // file.
        EXPECT_FALSE(dd::DOCS().contains(dd::kluc(p)));
        EXPECT_FALSE(dd::OPRAVENE().contains(dd::kluc(p)));
    }
    // A fresh reading is not checked: its callers run the guard themselves.
    EXPECT_NO_THROW(dd::citaj_subor(p));
}

TEST(DxfDiely, NotesOfTheRepairsAndTheirOrder) {
    QTemporaryDir dir;
    const std::string cisty = vykres(hlavicka("AC1015", "ANSI_1250"), text(cp("Plech č. 5", "cp1250")));
    // The header names ANSI_1250 although the bytes are UTF-8. After conversion to UTF-16 the text
    // comes out right only if the reader does not decode it by the header's code page.
    const std::string utf8_cisty = vykres(hlavicka("AC1015", "ANSI_1250"), text("Plech č. 5"));
    const std::string utf8_poskodeny = poskodeny("Plech č. 5");
    const std::string poskodeny_1250 = poskodeny(cp("Plech č. 5", "cp1250"));
    // After the mark FF FE a lone high surrogate: no valid UTF-16.
    const std::string nie_utf16 = std::string("\xFF\xFE\x00\xD8", 4) + "\n" + cisty;
    // A group code with no value after it: enough to begin like a DXF file, but it ends before the
    // first pair is complete.
    const std::string prazdny = "0\n";
    // A missing poznamka means that the reading must report nothing at all, which differs from an
    // empty note.
    const struct {
        const char* nazov;
        QByteArray data;
        std::optional<QString> poznamka;
    } cases[] = {
        {"clean cp1250", QByteArray::fromStdString(cisty), std::nullopt},
        {"UTF-16 LE", utf16(utf8_cisty, false), kUtf16},
        {"UTF-16 BE", utf16(utf8_cisty, true), kUtf16},
        {"damaged UTF-16", utf16(utf8_poskodeny, false),
         struktura(u"sekcie alebo skupiny v nesprávnom poradí"_s, opravy_kniznice(utf8_poskodeny)) + "; " + kUtf16},
        {"damaged 8-bit", QByteArray::fromStdString(poskodeny_1250),
         struktura(u"sekcie alebo skupiny v nesprávnom poradí"_s, opravy_kniznice(poskodeny_1250))},
    };
    // Makes sure the damaged sample really needs repairs; with a count of zero the expected notes
    // would prove little.
    ASSERT_GT(opravy_kniznice(poskodeny_1250), 0u);
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        // Each case gets a file name of its own and with it a cache key of its own, so no case can
        // be answered with the document of another.
        const QString p = zapis(dir, QString("n%1.dxf").arg(i++), c.data);
        const dd::Citanie r = dd::citaj_subor(p);
        // The direct reading hands its note back in the result. The cached reading below has to
        // store the same note in OPRAVENE under the file's key, and nothing for a file read
        // without repairs.
        EXPECT_EQ(r.poznamka, c.poznamka);
        // Every reading gives the Slovak text back unchanged, also a damaged
        // UTF-16 file whose header names another code page.
        EXPECT_EQ(prvy_text(*r.doc), u"Plech č. 5"_s);
        EXPECT_EQ(r.doc->filename(), p);
        dd::nacitaj(p);
        EXPECT_EQ(dd::OPRAVENE().get(dd::kluc(p)), c.poznamka);
    }

    // A mark FF FE before text that is no UTF-16: the file goes to the 8-bit
    // reader, which finds no DXF group code in its first line.
    const QString falosny = zapis(dir, "falosny.dxf", nie_utf16);
    // The mark alone does not decide: when the units after it do not decode, there is no UTF-16
    // text, and the caller can try the 8-bit way.
    EXPECT_EQ(dd::_text_utf16(falosny), std::nullopt);
    // The mark goes, line ends become "\n".
    EXPECT_EQ(dd::_text_utf16(zapis(dir, "u16.dxf", utf16("0\r\nSECTION\r2\nč\r\n", true))),
              u"0\nSECTION\n2\nč\n"_s);
    // What is no drawing is refused in the user's words, the cause named.
    try {
        dd::citaj_subor(falosny);
        FAIL();
    } catch (const dxf::tags::NotDxfFile& e) {
        EXPECT_EQ(e.reason(), u"súbor nie je výkres DXF (nezačína skupinou DXF)"_s);
    }
    // A drawing cut short inside its entities: repaired, the note names the
    // cut instead of the reader's exception.
    const QString odseknuty = zapis(dir, "odseknuty.dxf", QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n"));
    EXPECT_EQ(dd::citaj_subor(odseknuty).poznamka,
              struktura(u"súbor sa skončil pred koncom výkresu"_s,
                        opravy_kniznice("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n")));
#ifndef _WIN32
    const QString rura = dir.filePath("rura.dxf");
    // Opening a pipe for reading waits until somebody writes to it. The kind of file must
    // therefore be checked before it is opened, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(rura).constData(), 0600), 0);
    try {
        dd::citaj_subor(rura);
        FAIL();
    } catch (const dxf::tags::FileError& e) {
        EXPECT_EQ(e.reason(), u"súbor nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka) — nečíta sa"_s);
    }
#endif

    // Without repairs the strict reader's own error passes.
    const QString zly = zapis(dir, "zly.dxf", poskodeny_1250);
    try {
        // The second argument switches recovery off. The same bytes were repaired with a note in
        // the "damaged 8-bit" case above.
        dd::citaj_subor(zly, false);
        FAIL();
    } catch (const dxf::tags::Error& e) {
        EXPECT_EQ(e.type_name(), "DXFStructureError");
    }
    // A recovery that fails without a text names the end of the file.
    const QString kratky = zapis(dir, "kratky.dxf", utf16(prazdny, false));
    try {
        dd::citaj_subor(kratky);
        FAIL();
    } catch (const dxf::tags::StructureError& e) {
        EXPECT_EQ(e.reason(), u"súbor sa skončil pred koncom výkresu"_s);
        try {
            // Throws the stored cause if there is one and simply returns otherwise, so reaching
            // the next line means the original end-of-file error was lost.
            std::rethrow_if_nested(e);
            ADD_FAILURE() << "no cause";
        } catch (const dxf::tags::EndOfFile&) {
        }
    }
    // The cached way passes the same error on to its caller.
    EXPECT_THROW(dd::nacitaj(kratky), dxf::tags::StructureError);
    // File-system errors pass without recovery.
    EXPECT_THROW(dd::citaj_subor(dir.filePath("nie.dxf")), base::IOError);
}

TEST(DxfDiely, UnknownEntitiesAreRemovedFromEverySpaceOfTheSharedDocumentOnly) {
    QTemporaryDir dir;
    // Three unknown entities, two in the model space and one inside block B. The note counts all
    // three but names each type once, in alphabetical order.
    const std::string data = vykres(hlavicka(), nezname("ACME_FOO") + ciara(0, 0, 1, 1) + nezname("ACME_FOO") +
                                                    vlozenie("B"),
                                    blok("B", nezname("ACME_BAR") + ciara(0, 0, 2, 2)));
    // With a damaged structure and UTF-16 as well, the notes come in order.
    const std::string data_poskodeny =
        vykres(hlavicka(), nezname("ACME_FOO") + "abc\nx\n" + ciara(0, 0, 1, 1), blok("B", nezname("ACME_BAR")));
    const QString p = zapis(dir, "nezname.dxf", data);
    const QString p2 = zapis(dir, "vsetko.dxf", utf16(data_poskodeny, true));

    const dd::Citanie fresh = dd::citaj_subor(p);
    EXPECT_EQ(fresh.poznamka, std::nullopt);
    // The fresh reading still holds both unknown entities beside the line and the block reference;
    // only the shared document is cleaned, down to 2 here and 1 in the block.
    EXPECT_EQ(fresh.doc->modelspace().size(), 4u);

    const dd::Dokument d = dd::nacitaj(p);
    EXPECT_EQ(dd::OPRAVENE().get(dd::kluc(p)),
              u"výkres obsahuje 3 prvkov neznámeho typu (ACME_BAR/ACME_FOO) — preskočené"_s);
    // The sheet recognition reads the layer of entities, and one that has none stops it, so none
    // may remain in a shared document.
    for (const dxf::entities::BlockLayout* b : d->blocks())
        for (const dxf::entities::Entity* e : *b) EXPECT_TRUE(e->dxf().supports("layer")) << e->dxftype();
    EXPECT_EQ(d->modelspace().size(), 2u);
    EXPECT_EQ(d->blocks().get("B")->size(), 1u);

    dd::nacitaj(p2);
    EXPECT_EQ(dd::OPRAVENE().get(dd::kluc(p2)),
              struktura(u"sekcie alebo skupiny v nesprávnom poradí"_s, opravy_kniznice(data_poskodeny)) + "; " +
                  kUtf16 + "; " + u"výkres obsahuje 2 prvkov neznámeho typu (ACME_BAR/ACME_FOO) — preskočené"_s);
}

TEST(DxfDiely, TheSharedDocumentIsPrepared) {
    // A QUENSAR sheet drawn wholly in paper space: copied into the model
    // space, then recognised there and stripped of its frame.
    auto doc = dxf::entities::Document::new_document();
    dxf::entities::Layout& ps = *doc->layout("Layout1");
    // Each layer's text where it stands of its own (one drawn over another
    // would be one item drawn twice).
    double y = 0;
    // The texts land at y = 10, 20, 30 and 40. The marker text below adds LAYOUT, the fifth layer
    // needed to recognise the sheet.
    for (const char* v : {"MARKS", "DIMENSIONS", "TITLES", "PARTS"})
        ps.add_text("x", {{"layer", v}, {"insert", dxf::tags::Value(dxf::tags::Vec3{0, y += 10, 0})}});
    ps.add_text("STRUCTURAL DESIGN BY", {{"layer", "LAYOUT"}});
    // These ten lines are the frame that has to go. With the PARTS line the layout holds eleven,
    // enough to be copied into the empty model space.
    for (int i = 0; i < 10; ++i) ps.add_line({0, 0, 0}, {double(i), 0, 0}, {{"layer", "LAYOUT"}});
    ps.add_line({0, 0, 0}, {5, 5, 0}, {{"layer", "PARTS"}});
    QTemporaryDir dir;
    const QString p = dir.filePath("list.dxf");
    doc->saveas(p);

    const dd::Dokument d = dd::nacitaj(p);
    EXPECT_EQ(std::any_cast<QString>(*d->attr(dd::VLB_ROZLOZENIE)), QStringLiteral("Layout1"));
    // The copying must run before the recognition, since the model space starts out empty. The ten
    // LAYOUT lines are then deleted there and the one PARTS line stays.
    EXPECT_EQ(std::any_cast<int>(*d->attr(dd::VLB_QUENSAR)), 10);
    EXPECT_EQ(d->modelspace().query("LINE").size(), 1u);
    // The deletion touches the copies only: the layout keeps all 10 + 1 lines.
    EXPECT_EQ(d->layout("Layout1")->query("LINE").size(), 11u);
    // Copying and removing the frame are preparation, not repair, so no note is recorded.
    EXPECT_FALSE(dd::OPRAVENE().contains(dd::kluc(p)));
    // A fresh copy is read as stored.
    const dd::Citanie c = dd::citaj_subor(p);
    EXPECT_TRUE(c.doc->modelspace().empty());
    EXPECT_FALSE(c.doc->has_attr(dd::VLB_QUENSAR));
}

TEST(DxfDiely, SlovakTextInEveryEncoding) {
    const QString slovak = u"Plech č. 5 ľavý šikmý žľab ôsmy"_s;
    // Letters a code page lacks are written as \U+ escapes, as CAD programs do.
    const std::string esc_c = "\\U+010D", esc_l = "\\U+013E", esc_s = "\\U+0161", esc_z = "\\U+017E",
                      esc_o = "\\U+00F4";
    // cp1252 has š, ž, ý and ô but neither č nor ľ, so one text mixes raw bytes with escapes and
    // the reader has to handle both.
    const std::string cp1252 = "Plech " + esc_c + ". 5 " + esc_l + "av" + cp("ý ", "cp1252") + cp("š", "cp1252") +
                               "ikm" + cp("ý ž", "cp1252") + esc_l + "ab " + cp("ô", "cp1252") + "smy";
    // cp850 lacks š and ž as well, which leaves only ý and ô as raw bytes.
    const std::string cp850 = "Plech " + esc_c + ". 5 " + esc_l + "av" + cp("ý ", "cp850") + esc_s + "ikm" +
                              cp("ý ", "cp850") + esc_z + esc_l + "ab " + cp("ô", "cp850") + "smy";
    // For the Japanese code page every Slovak letter is escaped; only the two leading characters
    // use its own multi-byte codes.
    const std::string ascii = "Plech " + esc_c + ". 5 " + esc_l + "av\\U+00FD " + esc_s + "ikm\\U+00FD " + esc_z +
                              esc_l + "ab " + esc_o + "smy";
    // In the last three cases the header names a code page the bytes do not use: an AC1021 file is
    // UTF-8 and the other two are UTF-16. Decoding by the header would garble the Slovak letters.
    const struct {
        const char* nazov;
        QByteArray data;
        QString text;
    } cases[] = {
        {"cp1250", QByteArray::fromStdString(vykres(hlavicka("AC1015", "ANSI_1250"), text(cp(slovak.toUtf8().constData(), "cp1250")))),
         slovak},
        {"cp1252", QByteArray::fromStdString(vykres(hlavicka("AC1015", "ANSI_1252"), text(cp1252))), slovak},
        {"dos850", QByteArray::fromStdString(vykres(hlavicka("AC1009", "dos850"), text(cp850))), slovak},
        {"cp932", QByteArray::fromStdString(vykres(hlavicka("AC1015", "ANSI_932"), text(cp("鋼板 ", "cp932") + ascii))),
         u"鋼板 "_s + slovak},
        {"UTF-8 from R2007", QByteArray::fromStdString(vykres(hlavicka("AC1021", "ANSI_1250"), text(slovak.toStdString()))),
         slovak},
        {"UTF-16 LE", utf16(vykres(hlavicka("AC1015", "ANSI_1250"), text(slovak.toStdString())), false), slovak},
        {"UTF-16 BE", utf16(vykres(hlavicka("AC1015", "ANSI_1252"), text(slovak.toStdString())), true), slovak},
    };
    QTemporaryDir dir;
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        const QString p = zapis(dir, QString("k%1.dxf").arg(i++), c.data);
        EXPECT_EQ(prvy_text(*dd::nacitaj(p)), c.text);
    }
}

TEST(DxfDiely, HicadDimensionValuePattern) {
    // A number needs digits on both sides of its separator, takes a point or a comma, and at most
    // one of them. Digits of other scripts count too, and a final line end does not spoil the
    // match.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"120", true},   {"12.5", true}, {"12,5", true}, {"١٢٣", true}, {"12.", false},
                 {".5", false},   {"1 2", false}, {"12.5.1", false}, {"", false}, {"12\n", true}};
    for (const auto& c : cases) EXPECT_EQ(dd::_NUM().match(base::to_q(c.text)).hasMatch(), c.ok) << c.text;
}

// ---------------------------------------------------------------------------
// Paper-space drawings

struct Papier {
    // Members are initialised in the order they are declared, so the document must stay first:
    // both references below are taken from it.
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::Layout& msp = doc->modelspace();
    dxf::entities::Layout& ps = *doc->layout("Layout1");
    void ciary(dxf::entities::BaseLayout& l, int n) {
        for (int i = 0; i < n; ++i) l.add_line({double(i), 0, 0}, {double(i), 10, 0});
    }
    void texty(dxf::entities::BaseLayout& l, int n) {
        for (int i = 0; i < n; ++i) l.add_text("t", {{"insert", dxf::tags::Vec3{0, double(i), 0}}});
    }
};

TEST(DxfDiely, PaperSpaceDrawingIsCopiedIntoAnEmptyModelSpace) {
    // Two things decide: the model space must hold no drawing of its own, where texts do not
    // count, and the layout must hold enough. Nine lines are too few even beside 500 texts and ten
    // suffice, while four lines with two circles already pass as a small part.
    const struct {
        const char* nazov;
        int msp_ciary, msp_texty, ps_ciary, ps_texty;
        bool kopia;
        int ps_kruhy = 0;  // circles beside the layout's lines: a small part's holes
    } cases[] = {
        {"model space with one line", 1, 0, 50, 0, false},
        {"9 drawing entities and 500 texts", 0, 0, 9, 500, false},
        {"10 drawing entities into a model space of texts", 0, 3, 10, 5, true},
        {"4 lines and 2 circles, a small plate with its holes", 0, 0, 4, 3, true, 2},
        {"model space with one line, a small plate in the layout", 1, 0, 4, 0, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        Papier p;
        p.ciary(p.msp, c.msp_ciary);
        p.texty(p.msp, c.msp_texty);
        // The viewport belongs to the sheet and must not be copied, so it is missing from the
        // expected model space count but adds the 1 to the layout's count.
        p.ps.new_entity("VIEWPORT");
        p.ciary(p.ps, c.ps_ciary);
        p.texty(p.ps, c.ps_texty);
        for (int i = 0; i < c.ps_kruhy; ++i) p.ps.add_circle({double(i), 5, 0}, 0.5);
        const size_t pred = p.msp.size();
        dd::_kresba_z_rozlozenia(*p.doc);
        if (c.kopia) {
            EXPECT_EQ(p.msp.size(), pred + size_t(c.ps_ciary + c.ps_texty + c.ps_kruhy));
            EXPECT_TRUE(p.msp.query("VIEWPORT").empty());
            ASSERT_TRUE(p.doc->has_attr(dd::VLB_ROZLOZENIE));
            EXPECT_EQ(std::any_cast<QString>(*p.doc->attr(dd::VLB_ROZLOZENIE)), QStringLiteral("Layout1"));
            EXPECT_EQ(p.ps.size(), size_t(1 + c.ps_ciary + c.ps_texty + c.ps_kruhy));  // the layout keeps its own
        } else {
            EXPECT_EQ(p.msp.size(), pred);
            EXPECT_FALSE(p.doc->has_attr(dd::VLB_ROZLOZENIE));
        }
    }

    Papier p;
    // Nine lines and the one below make exactly ten, the smallest number of plain lines that the
    // cases above show being copied.
    p.ciary(p.ps, 9);
    p.ps.add_line({10, 20, 0}, {30, 40, 0}, {{"layer", "HRANY"}});
    dd::_kresba_z_rozlozenia(*p.doc);
    const auto lines = p.msp.query("LINE");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.back()->as<dxf::entities::Line>()->start(), (dxf::tags::Vec3{10, 20, 0}));
    EXPECT_EQ(lines.back()->as<dxf::entities::Line>()->end(), (dxf::tags::Vec3{30, 40, 0}));
    EXPECT_EQ(lines.back()->dxf().get_str("layer"), QStringLiteral("HRANY"));
    // A second run must change nothing; copying again would give 20 lines.
    dd::_kresba_z_rozlozenia(*p.doc);
    EXPECT_EQ(p.msp.size(), 10u);
}

// ---------------------------------------------------------------------------
// QUENSAR sheets

struct Quensar {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::Layout& msp = doc->modelspace();
    dxf::entities::Entity* ciara(double x0, double y0, double x1, double y1, const char* vrstva = "PARTS") {
        return msp.add_line({x0, y0, 0}, {x1, y1, 0}, {{"layer", vrstva}});
    }
    // The default marker is in lower case and its layer is written "Layout", so sheets recognised
    // with the defaults also show that letter case does not matter. With vsetky false MARKS is
    // left out and only four of the five layers are present.
    void vrstvy(const QString& marker = u"prepared by: J. Novák"_s, const char* vrstva_markera = "Layout",
                const char* typ_markera = "TEXT", bool vsetky = true) {
        for (const char* v : {"MARKS", "DIMENSIONS", "TITLES", "LAYOUT", "PARTS"}) {
            if (!vsetky && QLatin1String(v) == QLatin1String("MARKS")) continue;
            msp.add_text("x", {{"layer", v}});
        }
        if (QLatin1String(typ_markera) == QLatin1String("TEXT")) msp.add_text(marker, {{"layer", vrstva_markera}});
        else msp.add_mtext(marker, {{"layer", vrstva_markera}});
    }
    bool je_nazive(const dxf::entities::Entity* e) const { return e->is_alive(); }
};

TEST(DxfDiely, QuensarFrameCentreMarksAndAxisLinesGo) {
    Quensar q;
    q.vrstvy();
    // On the LAYOUT and TITLES layers everything but text goes, whatever its type. The reference
    // on "titles" shows again that layer names are compared without regard to case.
    dxf::entities::Entity* ram = q.msp.add_lwpolyline({{0, 0}, {10, 0}, {10, 10}}, true, {{"layer", "LAYOUT"}});
    dxf::entities::Entity* srafa = q.msp.new_entity("HATCH", {{"layer", "TITLES"}});
    dxf::entities::Entity* vlozenie = q.msp.add_blockref("X", {0, 0, 0}, {{"layer", "titles"}});
    dxf::entities::Entity* kota =
        q.msp.add_linear_dim({0, 5, 0}, {0, 0, 0}, {10, 0, 0}, 0, "<>", "Standard", {{"layer", "LAYOUT"}});
    dxf::entities::Entity* mtext = q.msp.add_mtext("nadpis", {{"layer", "TITLES"}});

    // A centre mark runs along an axis through the centre of a circle on PARTS: 75 to 125 reaches
    // 25 to each side of x = 100. The second circle lies on MARKS, so an equally long line through
    // its centre stays.
    q.msp.add_circle({100, 50, 0}, 10, {{"layer", "PARTS"}});
    q.msp.add_circle({700, 50, 0}, 10, {{"layer", "MARKS"}});
    struct C {
        const char* nazov;
        dxf::entities::Entity* e;
        bool zmaze;
    };
    // The lines are created while this list is built, so all of them exist before the analysis
    // runs. An axis goes when shorter lines lie equally far on both sides: 996 and 1004 are both 4
    // from 1000, but 1996 and 2004.05 are 4 and 4.05 from 2000. Side lines as long as the axis do
    // not count as such a pair, and an axis only 0.9 long stays.
    const std::vector<C> cases = {
        {"frame polyline", ram, true},
        {"title hatch", srafa, true},
        {"block reference on titles", vlozenie, true},
        {"dimension on layout", kota, true},
        {"mtext on titles", mtext, false},
        {"horizontal mark 50 long", q.ciara(75, 50, 125, 50), true},
        {"horizontal line 52 long", q.ciara(74, 50, 126, 50), false},
        {"horizontal line 0.002 off", q.ciara(75, 50.002, 125, 50.002), false},
        {"vertical mark", q.ciara(100, 25, 100, 75), true},
        {"slanted line through the centre", q.ciara(90, 40, 110, 60), false},
        {"mark on another layer", q.ciara(75, 50, 125, 50, "MARKS"), false},
        {"mark of a circle on another layer", q.ciara(675, 50, 725, 50), false},
        {"axis between a symmetric pair", q.ciara(1000, 0, 1000, 20), true},
        {"its left side line", q.ciara(996, 5, 996, 15), false},
        {"its right side line", q.ciara(1004, 5, 1004, 15), false},
        {"axis with a pair 0.05 off", q.ciara(2000, 0, 2000, 20), false},
        {"left of it", q.ciara(1996, 5, 1996, 15), false},
        {"right of it, 4.05 away", q.ciara(2004.05, 5, 2004.05, 15), false},
        {"axis with full-length side lines", q.ciara(3000, 0, 3000, 20), false},
        {"full left", q.ciara(2996, 0, 2996, 20), false},
        {"full right", q.ciara(3004, 0, 3004, 20), false},
        {"short axis", q.ciara(4000, 0, 4000, 0.9), false},
        {"short left", q.ciara(3999.8, 0.1, 3999.8, 0.4), false},
        {"short right", q.ciara(4000.2, 0.1, 4000.2, 0.4), false},
    };
    dd::_vyrad_ram_listu(*q.doc);
    int zmazane = 0;
    for (const C& c : cases) {
        // The pointers are still read after the deletion, which relies on a deleted entity being
        // marked dead while its object remains in the document.
        EXPECT_EQ(!c.e->is_alive(), c.zmaze) << c.nazov;
        zmazane += c.zmaze;
    }
    for (const dxf::entities::Entity* t : q.msp.query("TEXT")) EXPECT_TRUE(t->is_alive());
    ASSERT_TRUE(q.doc->has_attr(dd::VLB_QUENSAR));
    // The stamp is the number of deleted entities, 7 here: four from the frame layers, two centre
    // marks and one axis.
    EXPECT_EQ(std::any_cast<int>(*q.doc->attr(dd::VLB_QUENSAR)), zmazane);
    EXPECT_EQ(std::any_cast<dd::PravidloHran>(*q.doc->attr(dd::VLB_BEZ_HRUBOK)),
              (dd::PravidloHran{"@hrany", "PARTS", std::nullopt, {"DIMENSIONS"}}));
}

TEST(DxfDiely, QuensarRecognitionNeedsTheFiveLayersAndATextMarker) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each failing row differs from a recognised sheet in one condition. The marker must be a TEXT
    // on LAYOUT with a complete phrase, so "PREPARED" alone is not enough.
    const struct {
        const char* nazov;
        const char* marker;
        const char* vrstva;
        const char* typ;
        bool vsetky_vrstvy;
        double x_kruhu;
        bool rozpoznany;
    } cases[] = {
        {"recognised", "DRAWING NUMBER 7", "LAYOUT", "TEXT", true, 0, true},
        {"marker in an MTEXT", "PREPARED BY", "LAYOUT", "MTEXT", true, 0, false},
        {"marker on TITLES", "PREPARED BY", "TITLES", "TEXT", true, 0, false},
        {"a layer missing", "PREPARED BY", "LAYOUT", "TEXT", false, 0, false},
        {"no phrase", "PREPARED", "LAYOUT", "TEXT", true, 0, false},
        // Coordinates that cannot be rounded to a grid cell fail the
        // analysis: the document stays as it was.
        {"circle at a non-finite x", "PREPARED BY", "LAYOUT", "TEXT", true, nan, false},
        {"circle at a huge x", "PREPARED BY", "LAYOUT", "TEXT", true, 1e300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        Quensar q;
        q.vrstvy(base::to_q(c.marker), c.vrstva, c.typ, c.vsetky_vrstvy);
        // The only entity that can be deleted, so a recognised sheet must report exactly 1, and in
        // the other cases its survival shows that nothing was touched.
        dxf::entities::Entity* ram = q.ciara(0, 0, 10, 0, "LAYOUT");
        // Zero stands for no circle. NaN differs from every number, zero included, so that case
        // does add its circle.
        if (c.x_kruhu != 0) q.msp.add_circle({c.x_kruhu, 0, 0}, 1, {{"layer", "PARTS"}});
        dd::_vyrad_ram_listu(*q.doc);
        EXPECT_EQ(q.doc->has_attr(dd::VLB_QUENSAR), c.rozpoznany);
        EXPECT_EQ(q.doc->has_attr(dd::VLB_BEZ_HRUBOK), c.rozpoznany);
        EXPECT_EQ(ram->is_alive(), !c.rozpoznany);
        if (c.rozpoznany) {
            EXPECT_EQ(std::any_cast<int>(*q.doc->attr(dd::VLB_QUENSAR)), 1);
        }
    }
    // A recognised sheet with nothing to delete still carries the stamp.
    Quensar q;
    // The sheet holds nothing but texts, which stay, so the stamp is 0. Its presence marks a
    // recognised sheet, not its value.
    q.vrstvy();
    dd::_vyrad_ram_listu(*q.doc);
    ASSERT_TRUE(q.doc->has_attr(dd::VLB_QUENSAR));
    EXPECT_EQ(std::any_cast<int>(*q.doc->attr(dd::VLB_QUENSAR)), 0);

    // An entity without a layer stops the recognition: nothing changes.
    const std::string data = vykres(hlavicka(), text("PREPARED BY", "LAYOUT") + text("a", "MARKS") +
                                                    text("a", "DIMENSIONS") + text("a", "TITLES") + text("a", "PARTS") +
                                                    ciara(0, 0, 1, 0, "LAYOUT") + nezname("ACME_X"));
    // Read by the library directly, because the cached reading would have removed the unknown
    // entity first.
    auto doc = dxf::entities::read_bytes(data);
    const size_t n = doc->modelspace().size();
    dd::_vyrad_ram_listu(*doc);
    EXPECT_EQ(doc->modelspace().size(), n);
    EXPECT_FALSE(doc->has_attr(dd::VLB_QUENSAR));
}

}  // namespace

}  // namespace dxf_diely_test
