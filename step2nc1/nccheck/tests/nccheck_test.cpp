// The customer-NC check: names and keys, collection and loading of customer
// files, the geometric index and score, the pairing, the headline and the
// report text, the report files, console lines and summaries.

#include <gtest/gtest.h>

#include <set>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace nccheck_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::nccheck;

// A small NC1 plate: order, drawing and piece as given, holes (x, y, d) on v.
QByteArray plate_nc(const char* order, const char* drawing, const char* piece, double L = 500, double W = 200,
                    const std::vector<std::array<double, 3>>& holes = {}) {
    // The three-argument form of arg fills all placeholders in one pass, so a percent sign inside
    // an order, drawing or piece text is not substituted again. The piece sits after the fixed "1"
    // line, which matters because the header is read by line position, not by label.
    QString t = QStringLiteral("ST\n  %1\n  %2\n  1\n  %3\n  S235\n  1\n  PL10\n  B\n").arg(order, drawing, piece);
    // Twelve header numbers follow in fixed order, length first and width second, each with two
    // decimals. A test that writes L = 300 reads 300 back as the length, so inserting a value
    // before them would shift everything after it.
    for (double v : {L, W, 10.0, 10.0, 10.0, 0.0, 78.5, 1.0, 0.0, 0.0, 0.0, 0.0}) t += QStringLiteral("  %1\n").arg(v, 0, 'f', 2);
    t += QStringLiteral("  -\n  -\n  -\n  -\n");
    // The outline is a closed rectangle of five points, the last repeating the first. The first
    // arg call replaces both occurrences of %1 with the length, the second both occurrences of %2
    // with the width, so the order of the two calls must stay.
    t += QStringLiteral("AK\n  v      0.00u      0.00   0.00\n  v  %1u      0.00   0.00\n  v  %1u  %2   0.00\n"
                        "  v      0.00u  %2   0.00\n  v      0.00u      0.00   0.00\n")
             .arg(L, 0, 'f', 2)
             .arg(W, 0, 'f', 2);
    // The BO block is left out entirely for a plate without holes, so no empty block heading is
    // written.
    if (!holes.empty()) {
        t += QStringLiteral("BO\n");
        for (const auto& h : holes) t += QStringLiteral("  v  %1u  %2  %3\n").arg(h[0], 0, 'f', 2).arg(h[1], 0, 'f', 2).arg(h[2], 0, 'f', 2);
    }
    t += QStringLiteral("EN\n");
    // UTF-8 matters here because some tests put accented text, such as an order "Zákazka-9", into
    // the header and expect its key to come back without accents.
    return t.toUtf8();
}

// Builds facts directly, without any NC text or file. The default outline area of 0 means "no area
// known", and two such plates do not agree by area; a test of the area rule has to pass real
// areas.
Facts plate_facts(double L, double W, double ak_area = 0.0, std::vector<NcHole> holes = {}) {
    Facts f;
    f.type = QStringLiteral("B");
    f.name = QStringLiteral("PL10");
    f.L = L;
    f.h = W;
    f.b = 10;
    f.tf = 10;
    f.tw = 10;
    f.ak_area = ak_area;
    f.holes = std::move(holes);
    return f;
}

// The section sizes stay the same whatever name is passed. Two beams with different names
// therefore still have equal dimensions, and a test that needs a really different section must
// change a size as well, as the pairing test does with h = 96.
Facts beam_facts(double L, const char* name = "IPE100") {
    Facts f;
    f.type = QStringLiteral("I");
    f.name = QString::fromLatin1(name);
    f.L = L;
    f.h = 100;
    f.b = 55;
    f.tf = 5.7;
    f.tw = 4.1;
    return f;
}

// The diameter fills two fields of the aggregate, the fourth and the sixth. The initialisation is
// positional, so a field added to or moved within NcHole changes what these values mean.
NcHole nccheck_hole(double x, double y, double d) { return NcHole{QStringLiteral("v"), x, y, d, false, d, 0.0, QString()}; }

// Nothing is read from disk: the path is a label that later shows up as a file name. Passing
// nullopt as facts models a file that could not be read, though the error text stays empty unless
// the test sets it.
NcFile file_of(const char* path, std::optional<Facts> f, QStringList keys = {}) {
    NcFile nc;
    nc.path = QString::fromUtf8(path);
    nc.facts = std::move(f);
    nc.keys = std::move(keys);
    return nc;
}

// ---------------------------------------------------------------------------
// Names and keys

TEST(NccheckNames, NormKeepsOnlyUpperLettersAndDigits) {
    // The cases cover two separate effects: characters are first brought to a plain upper-case
    // form (accents dropped, wide and superscript digits turned into ordinary ones, ß widened to
    // SS), then whatever is not a letter A to Z or a digit is removed. Text made of separators
    // ends up empty.
    const std::vector<std::pair<QString, QString>> cases = {
        {"2P1282_15_PL10", "2P128215PL10"},
        {QStringLiteral("Poz. č. 12-a"), "POZC12A"},
        {"pos_12", "POS12"},
        {"POS-12", "POS12"},
        {"----", ""},
        {"", ""},
        {QStringLiteral("Straße"), "STRASSE"},             // full upper-case mapping
        {QStringLiteral("ＡＢ１²"), "AB12"},                 // full-width and superscript forms
        {QStringLiteral("Nosník-5"), "NOSNIK5"},
        {QStringLiteral("1004_HEA160.nc_N°2 pz"), "1004HEA160NCN2PZ"},  // ° has no decomposition
        {QStringLiteral("a\tb"), "AB"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(_norm(in), want) << in.toStdString();
}

// Keys come from the mark, then the name, then the file stem. Each text gives its whole normalised
// form first and then shorter forms made by dropping the last piece at a separator:
// "2P1282_15_PL10_150" gives four keys ending in "2P1282". The order matters because pairing tries
// keys from the front.
TEST(NccheckNames, PartKeysMostSpecificFirst) {
    struct Case {
        const char* mark;
        const char* name;
        const char* stem;
        QStringList want;
    };
    // Two length limits are at work. A whole name needs two characters ("A1" is a key, "7" is
    // not), while a shortened form needs more: "P1-200" does not yield "P1", but "-X12-3" does
    // yield the three-character "X12". This keeps very short leading pieces from matching
    // unrelated files.
    const std::vector<Case> cases = {
        {"2P1282_15_PL10_150", "", "model", {"2P128215PL10150", "2P128215PL10", "2P128215", "2P1282", "MODEL"}},
        {"", "", "", {}},
        {"  ", nullptr, nullptr, {}},
        {"7", "", "", {}},                       // one character: no key
        {"A1", "", "", {"A1"}},                  // two characters suffice for the whole name
        {"P1-200", "", "", {"P1200"}},           // a two-character leading piece is no key
        {"-X12-3", "", "", {"X123", "X12"}},     // a leading separator gives no empty piece
        {"B12", "B12", "b12", {"B12"}},          // repeats are added once
        {"Nosník-5", "NOSNIK_5", "", {"NOSNIK5", "NOSNIK"}},
        {"AB\tCD-EF", "", "", {"ABCDEF", "ABCD"}},  // a tab is no cutting point
        {"X", "Beam 12 a", "st", {"BEAM12A", "BEAM12", "BEAM", "ST"}},
    };
    // A nullptr in the table becomes a null QString, so null and empty texts are both covered; the
    // mark is converted without that check and must be non-null in every case.
    for (const Case& c : cases)
        EXPECT_EQ(part_keys(QString::fromUtf8(c.mark), c.name ? QString::fromUtf8(c.name) : QString(),
                            c.stem ? QString::fromUtf8(c.stem) : QString()),
                  c.want)
            << c.mark;
}

// ---------------------------------------------------------------------------
// Collection and loading

TEST(NccheckFiles, ExpandTakesNcEndingsFromFoldersAndNamedFilesAsGiven) {
    // The folder holds endings in mixed case, one ending hidden by ".bak", a text file and nested
    // folders, so the filter, the recursion and the order are tested together.
    QTemporaryDir d;
    const QString root = d.filePath("nc");
    for (const char* f : {"b.nc", "A.NC1", "c.txt", "d.Dstv", "e.nc2", "f.nc1.bak", "sub/x.nc1", "sub/deep/y.nc", "Z/z.nc"})
        testsupport::write_file(root + "/" + f, "x");
    testsupport::write_file(d.filePath("notes.txt"), "x");
    // Of the single paths, notes.txt is taken despite its ending because it was named outright,
    // the missing file is dropped without an error, and b.nc appears a second time although the
    // folder already gave it: the list is not made unique.
    const QStringList got =
        expand_nc({root, d.filePath("notes.txt"), d.filePath("missing.nc1"), root + "/b.nc"});
    // Within a folder the files come before the subfolders, which is why sub/x.nc1 precedes
    // sub/deep/y.nc. Names sort by character code, so "Z" comes before "sub"; a case-insensitive
    // sort would swap them.
    const QStringList want = {root + "/A.NC1",   root + "/b.nc",     root + "/d.Dstv",  root + "/e.nc2",
                              root + "/Z/z.nc",  root + "/sub/x.nc1", root + "/sub/deep/y.nc",
                              d.filePath("notes.txt"), root + "/b.nc"};
    EXPECT_EQ(got, want);
}

TEST(NccheckFiles, LoadFormsKeysFromStemAndHeader) {
    QTemporaryDir d;
    // The stem has a separator but gives the single key 2P128215, without a shortened 2P1282.
    // Shortening is done for the parts by part_keys; a file keeps whole names, so a part can widen
    // its search while a file does not.
    const QString p = d.filePath("2P1282_15.nc1");
    testsupport::write_file(p, plate_nc("Zákazka-9", "", "7"));
    const NcFile nc = load_nc(p);
    ASSERT_TRUE(nc.error.isEmpty()) << nc.error.toStdString();
    ASSERT_TRUE(nc.facts && nc.part);
    EXPECT_EQ(nc.facts->type, "B");
    // The piece "7" is one character and the drawing empty: no keys.
    EXPECT_EQ(nc.keys, (QStringList{"2P128215", "ZAKAZKA9"}));

    // A stem and a piece that normalise alike give one key.
    const QString q = d.filePath("pos-12.nc");
    // The order "-" normalises to nothing and adds no key, and the piece "POS_12" equals the stem
    // "pos-12" once normalised. What remains is the stem's key followed by the drawing's.
    testsupport::write_file(q, plate_nc("-", "D 1", "POS_12"));
    EXPECT_EQ(load_nc(q).keys, (QStringList{"POS12", "D1"}));
    EXPECT_TRUE(load_nc(q).used_by.isEmpty());
}

// A file that fails to load is still returned as an NcFile with its error text, not thrown.
// Callers can therefore keep it in the list and name it in the summary, but must test facts before
// using them.
TEST(NccheckFiles, LoadKeepsTheFailureAndNoFactsOrKeys) {
    QTemporaryDir d;
    const NcFile missing = load_nc(d.filePath("gone.nc1"));
    EXPECT_TRUE(missing.error.startsWith("OSError: ")) << missing.error.toStdString();
    EXPECT_FALSE(missing.facts);
    EXPECT_TRUE(missing.keys.isEmpty());

    // The reader takes any text; what it cannot read is a file that is none.
    const QString folder = d.filePath("folder.nc1");
    // A folder with an NC ending passes a check by name, so the failure has to come from the
    // attempt to read it.
    QDir().mkpath(folder);
    const NcFile bad = load_nc(folder);
    EXPECT_TRUE(bad.error.startsWith("OSError: ")) << bad.error.toStdString();
    EXPECT_FALSE(bad.facts);

    // Only the message is cut to 120 characters, not the kind.
    const QString longname = d.filePath(QString(150, u'n') + ".nc1");
    // The 154-character file name makes the message longer than the limit. The expected size is 9
    // characters for "OSError: " plus 120 for the message, 129 in all.
    const NcFile cut = load_nc(longname);
    EXPECT_EQ(cut.error.size(), QStringLiteral("OSError: ").size() + 120) << cut.error.toStdString();
}

// Each way of having no usable NC1 of our own gives an empty optional: no path set, a path to
// nothing, and a path to a folder. None of them throws, so the comparison can go on without facts.
TEST(NccheckFiles, OurFactsAreAbsentRatherThanWrong) {
    QTemporaryDir d;
    Result r;
    EXPECT_FALSE(_facts_of_our_nc1(r));
    r.nc1 = d.filePath("none.nc1");
    EXPECT_FALSE(_facts_of_our_nc1(r));
    r.nc1 = d.path();  // a folder
    EXPECT_FALSE(_facts_of_our_nc1(r));
    r.nc1 = d.filePath("none.nc1");
    // The same path that gave nothing before now holds a plate, and the facts appear. The lookup
    // reads the file at each call, so an earlier miss is not remembered.
    testsupport::write_file(r.nc1, plate_nc("-", "-", "P1", 300, 120));
    const auto f = _facts_of_our_nc1(r);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->L, 300);
}

// ---------------------------------------------------------------------------
// The geometric index and score

TEST(NccheckIndex, NearFindsFilesWithinOneMillimetre) {
    // Lengths are compared after rounding to whole millimetres, so the window is not exactly one
    // millimetre. The query 1500.4 rounds to 1500 and visits 1499, 1500 and 1501: it finds 1498.6,
    // which is 1.8 away but rounds to 1499, and misses 1501.5, which is 1.1 away but rounds to
    // 1502.
    std::vector<NcFile> ncs;
    for (double L : {1498.6, 1499.0, 1500.0, 1501.0, 1502.0, 1500.5, 1501.5, 1502.5})
        ncs.push_back(file_of("f", beam_facts(L)));
    // A file without facts has no length to file under. It stays in the full list, as the size
    // check below shows, but no search by length can return it.
    ncs.push_back(file_of("unreadable", std::nullopt));
    const Index ix(ncs);
    EXPECT_EQ(ix.all.size(), ncs.size());
    std::vector<double> got;
    for (const NcFile* nc : ix.near(beam_facts(1500.4))) got.push_back(nc->facts->L);
    // Offsets -1, 0, +1; within a list the load order. 1500.5 files under
    // 1500 (ties to even); 1501.5 and 1502.5 both under 1502.
    EXPECT_EQ(got, (std::vector<double>{1498.6, 1499.0, 1500.0, 1500.5, 1501.0}));
    // The three entries are 1502.0, 1501.5 and 1502.5. Rounding halves upwards would put the last
    // one under 1503.
    EXPECT_EQ(ix.b.at(1502).size(), 3u);
    // An index with no files, or with nothing but unreadable ones, answers with an empty list, so
    // the caller needs no check beforehand.
    EXPECT_TRUE(Index(std::vector<NcFile>{}).near(beam_facts(1500)).empty());
    EXPECT_TRUE(Index(std::vector<NcFile>{file_of("x", std::nullopt)}).near(beam_facts(1500)).empty());
}

// A plate may be described with length and width swapped, so it is filed under both values and
// searched under both. The plate 300 x 500 is thus reachable twice from the query 500 x 300, and
// the search has to drop the repeat.
TEST(NccheckIndex, ATurnedPlateIsFoundOnceAndASquarePlateFilesOnce) {
    // The beam of length 500 is included on purpose: the index looks at lengths alone and returns
    // it for a plate query. Telling a profile from a plate is left to _geom_score.
    std::vector<NcFile> ncs{file_of("turned", plate_facts(300, 500)), file_of("beam", beam_facts(500)),
                            file_of("square", plate_facts(400, 400))};
    const Index ix(ncs);
    const auto hits = ix.near(plate_facts(500, 300));
    ASSERT_EQ(hits.size(), 2u);
    // The length value is visited first: the beam of length 500, then the
    // turned plate found under 500 (its width), not again under 300.
    EXPECT_EQ(hits[0]->path, "turned");
    EXPECT_EQ(hits[1]->path, "beam");
    // Length and width are both 400 here, and filing under each would put the same file twice in
    // one list.
    EXPECT_EQ(ix.b.at(400).size(), 1u);
    EXPECT_EQ(_filing_values(plate_facts(400, 400)), (std::vector<long long>{400}));
    // A value that is not a number files nowhere.
    EXPECT_TRUE(_filing_values(beam_facts(std::nan(""))).empty());
}

// A score holds whether the two agree, the number of holes paired, and the number of holes left
// over. Without agreement it is the fixed triple false, 0, 99, whatever the holes are, so such a
// file ranks behind one that agrees.
TEST(NccheckIndex, ScoreAgreesOnProfileAndLengthOrOnPlateArea) {
    // A profile against a plate of the same length never agrees.
    EXPECT_EQ(_geom_score(beam_facts(500), plate_facts(500, 200)), (GeomScore{false, 0, 99}));
    // The two differ in name alone; equal section sizes and length are enough to agree, because
    // customers write the same profile in different ways.
    EXPECT_EQ(_geom_score(beam_facts(500), beam_facts(500, "HEA100")), (GeomScore{true, 0, 0}))
        << "the names alone do not decide";
    // Two plates of other sizes: the outline areas within 1 % of the customer's.
    EXPECT_EQ(_geom_score(plate_facts(600, 200, 120000), plate_facts(605, 200, 120900)), (GeomScore{true, 0, 0}));
    // The area differs by 1300 of 121300, about 1.07 %, and just misses the limit; the pair above
    // differs by 900 of 120900, about 0.74 %, and passes. The lengths 600 and 605 are too far
    // apart to agree by size.
    EXPECT_EQ(_geom_score(plate_facts(600, 200, 120000), plate_facts(605, 200, 121300)), (GeomScore{false, 0, 99}));
    // Both areas are 0, which would count as equal in a plain comparison. An area of 0 means it is
    // unknown and must not make two plates of different size agree.
    EXPECT_EQ(_geom_score(plate_facts(600, 200, 0.0), plate_facts(605, 200, 0.0)), (GeomScore{false, 0, 99}));
    // 6 holes against 7, 5 of them paired.
    std::vector<NcHole> ours, theirs;
    // Five identical holes on both sides, at x = 50, 90, 130, 170 and 210, form the pairs.
    for (int i = 0; i < 5; ++i) {
        ours.push_back(nccheck_hole(50 + 40 * i, 50, 18));
        theirs.push_back(nccheck_hole(50 + 40 * i, 50, 18));
    }
    // The remaining holes are at least 20 mm apart in x and 50 mm in y, and differ by 8 mm in
    // diameter, so none can pair. One of ours and two of theirs are left, which gives the 3 in the
    // expected score.
    ours.push_back(nccheck_hole(400, 100, 22));
    theirs.push_back(nccheck_hole(420, 150, 14));
    theirs.push_back(nccheck_hole(440, 150, 14));
    EXPECT_EQ(_geom_score(plate_facts(500, 200, 1e5, ours), plate_facts(500, 200, 1e5, theirs)),
              (GeomScore{true, 5, 3}));
}

// ---------------------------------------------------------------------------
// Pairing

PartItem item(std::optional<Facts> f, QStringList keys) {
    // Either half may be missing: a part without facts can be paired by key or by force but not by
    // geometry, and a part without keys skips the search by mark.
    PartItem it;
    it.facts = std::move(f);
    it.keys = std::move(keys);
    return it;
}

// Keys are tried from the front, and the first one held by a readable file settles which files are
// considered; later keys are not looked at. Geometry then chooses among the files sharing that
// key.
TEST(NccheckPairing, ByMarkTheFirstKeyWithACandidateDecides) {
    // The wrong beam stands first under P1, so taking the first candidate and taking the best one
    // give different results. The keys are set by hand; part_keys would not produce a
    // one-character "P".
    std::vector<NcFile> ncs{
        file_of("wrong.nc1", beam_facts(2000), {"P1"}),
        file_of("plate.nc1", plate_facts(76, 76), {"P1"}),
        file_of("broad.nc1", plate_facts(76, 76), {"P"}),
        file_of("broken.nc1", std::nullopt, {"Q1"}),
    };
    const std::vector<PartItem> items{
        item(plate_facts(76, 76), {"P1", "P"}),           // two share P1: the agreeing one, with the note
        item(std::nullopt, {"P1"}),                       // no facts: the first candidate, no note
        item(plate_facts(76, 76), {"Q1", "P"}),           // Q1's file is unreadable: P decides
        item(beam_facts(999, "HEB300"), {"P1"}),          // neither agrees: the first, still with the note
    };
    // Each result points into ncs instead of holding a copy, as the address comparisons below
    // show. The vector must outlive the results and must not grow while they are in use.
    const auto ps = pair_parts(items, ncs);
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(ps[0].nc, &ncs[1]);
    EXPECT_EQ(ps[0].kind, "mark");
    // The number in the note counts the files sharing the deciding key, here wrong.nc1 and
    // plate.nc1, not the files that agree in geometry.
    EXPECT_EQ(ps[0].note, QStringLiteral("2 NC súborov má rovnakú značku, vybraný je najpodobnejší / 2 NC files share "
                                         "the mark, the closest was taken"));
    EXPECT_EQ(ps[1].nc, &ncs[0]);
    EXPECT_TRUE(ps[1].note.isEmpty());
    // P1 is not among this part's keys and Q1 has no readable file, so the search moves on to P.
    // It has one holder, hence no note about a choice.
    EXPECT_EQ(ps[2].nc, &ncs[2]);
    EXPECT_TRUE(ps[2].note.isEmpty());
    // A shared mark outweighs geometry that fits neither file: the part still gets a file, and the
    // comparison can then report the differences. It is the same file that the second part
    // received, so reuse is allowed here.
    EXPECT_EQ(ps[3].nc, &ncs[0]);
    EXPECT_FALSE(ps[3].note.isEmpty());
    // Nothing given is changed.
    EXPECT_TRUE(ncs[0].used_by.isEmpty());
}

// Geometry is tried when no key finds a file, and force comes last, when geometry finds nothing
// either. The kind of each result records which step succeeded.
TEST(NccheckPairing, ByGeometryThenForced) {
    std::vector<NcFile> ncs{
        file_of("a.nc1", beam_facts(1500), {"XA"}),
        file_of("b.nc1", beam_facts(1500.3), {"XB"}),
        file_of("c.nc1", beam_facts(1500, "HEA100"), {"XC"}),
    };
    // The name HEA100 alone would still agree with the part, because the score goes by sizes.
    // Changing the height from 100 to 96 takes the file out, so the note below counts two files
    // and not three.
    ncs[2].facts->h = 96;  // another section
    // The key "NOPE" belongs to no file, which sends the first part on to geometry. The second is
    // 700 mm shorter than the files, and the third has neither facts nor keys, so both end up
    // without a file.
    const auto ps = pair_parts({item(beam_facts(1500), {"NOPE"}), item(beam_facts(800), {}), item(std::nullopt, {})}, ncs);
    // Lengths 1500 and 1500.3 count as equally good, and the tie goes to the file that was loaded
    // first.
    EXPECT_EQ(ps[0].nc, &ncs[0]);
    EXPECT_EQ(ps[0].kind, "geometry");
    EXPECT_EQ(ps[0].note, QStringLiteral("2 NC súborov je rovnako podobných (rovnaký profil, dĺžka a diery) / 2 NC "
                                         "files are equally similar (same profile, length and holes)"));
    EXPECT_EQ(ps[1].nc, nullptr);
    EXPECT_TRUE(ps[1].kind.isEmpty());
    EXPECT_EQ(ps[2].nc, nullptr);

    // One part and one readable file pair whatever they are; two files, or an
    // unreadable single file, do not.
    std::vector<NcFile> one{file_of("only.nc1", plate_facts(10, 10), {"ZZ"})};
    const auto f = pair_parts({item(beam_facts(800), {"NOPE"})}, one, true);
    EXPECT_EQ(f[0].nc, &one[0]);
    EXPECT_EQ(f[0].kind, "forced");
    // Force needs no facts for the part, but it does need them for the file, as the unreadable
    // case below shows.
    EXPECT_EQ(pair_parts({item(std::nullopt, {})}, one, true)[0].kind, "forced");
    // The flag is set, yet three files are on offer, so it has no effect and the part stays
    // unpaired.
    EXPECT_EQ(pair_parts({item(beam_facts(800), {})}, ncs, true)[0].nc, nullptr);
    std::vector<NcFile> unreadable{file_of("bad.nc1", std::nullopt)};
    EXPECT_EQ(pair_parts({item(beam_facts(800), {})}, unreadable, true)[0].nc, nullptr);
}

// The part is 1500 long and fits.nc1 matches it exactly, but that file carries the shorter key
// B12. The key B12A is tried first and finds named.nc1, which wins although its length is 3000.
TEST(NccheckPairing, AMoreSpecificKeyWinsOverBetterGeometry) {
    std::vector<NcFile> ncs{file_of("fits.nc1", beam_facts(1500), {"B12"}),
                            file_of("named.nc1", beam_facts(3000), {"B12A"})};
    const auto ps = pair_parts({item(beam_facts(1500), {"B12A", "B12"}), item(beam_facts(1500), {"B12A", "B12"})}, ncs);
    EXPECT_EQ(ps[0].nc, &ncs[1]);
    EXPECT_EQ(ps[1].nc, &ncs[1]);  // two items with the same keys get the same file
}

// ---------------------------------------------------------------------------
// Headline and report text

Diff diff(const char* code, const char* sk, const char* en, const char* ssk = "", const char* sen = "") {
    // The two short texts are optional. The headline uses them when present and falls back to the
    // full sentence otherwise, which is how "diery; u" arises from one difference without a short
    // form and one with it.
    Diff d;
    d.code = QString::fromLatin1(code);
    d.sk = QString::fromUtf8(sk);
    d.en = QString::fromUtf8(en);
    d.short_sk = QString::fromUtf8(ssk);
    d.short_en = QString::fromUtf8(sen);
    return d;
}

// Pins the layout for a report in which almost nothing is set. The default status is NOT
// COMPARABLE, missing values print as "-", the empty conversion status leaves a trailing space,
// and empty lists produce no headings.
TEST(NccheckReport, ABareReportRendersFourteenLines) {
    PartReport rep;
    rep.mark = "B12";
    rep.step = "/m/model.stp";
    rep.summary_sk = "SK";
    rep.summary_en = "EN";
    const QString want = QString(100, u'=') + "\n" + QStringLiteral("B12   [NEPORIADNE / NOT COMPARABLE]\n") +
                         QString(100, u'=') + "\n" + "STEP:  /m/model.stp\n" + "NC:    -\n" +
                         "NC1 z 3D modelu / NC1 from the model: -\n" + QStringLiteral("Párovanie / pairing: - / -\n") +
                         "Profil 3D modelu / model profile: -    Profil v NC / NC profile: -    Stav prevodu / conversion: \n" +
                         "\n" + "--- SLOVENSKY ---\n" + "SK\n" + "\n" + "--- ENGLISH ---\n" + "EN\n";
    EXPECT_EQ(render(rep), want);
    // The text ends with a line feed, so the number of line feeds equals the number of lines.
    EXPECT_EQ(rep.text().count(u'\n'), 14);
    // Rendering must not change the report, since the same one may be printed more than once.
    EXPECT_EQ(render(rep), render(rep));
}

// Lines are checked by position: 0 to 2 are the framed title, 3 to 7 the file and profile lines, 8
// is blank and 9 opens the Slovak half. A line added near the top shifts every index used here.
TEST(NccheckReport, FullReportCarriesTierPairingAndNumberedLists) {
    PartReport rep;
    rep.mark = "B12";
    rep.step = "s.stp";
    rep.nc_file = "/c/B12.nc1";
    rep.our_nc1 = "/o/B12.nc1";
    rep.pairing = "geometry";
    rep.pairing_note = "n";
    rep.status = DIFFERENT;
    rep.tier = QStringLiteral("ISTÝ");
    rep.our_profile = "IPE100";
    rep.their_profile = "IPE 100";
    rep.our_status = "OK";
    rep.diffs = {diff("LENGTH", "d1", "e1"), diff("HOLES_EXTRA", "d2", "e2")};
    rep.evidence_sk = {"ev"};
    rep.evidence_en = {"ev-en"};
    rep.notes_sk = {"po"};
    rep.notes_en = {"no"};
    const QStringList lines = render(rep).split(u'\n');
    EXPECT_EQ(lines[1], QStringLiteral("B12   [ROZDIEL / DIFFERENT]   rozdiel / conflict: ISTÝ / CERTAIN"));
    EXPECT_EQ(lines[6], QStringLiteral("Párovanie / pairing: podľa geometrie (profil, dĺžka, diery) / by geometry "
                                       "(profile, length, holes)  – n"));
    EXPECT_EQ(lines[7], "Profil 3D modelu / model profile: IPE100    Profil v NC / NC profile: IPE 100    Stav prevodu / "
                        "conversion: OK");
    // Index 10 is the Slovak summary, which this test leaves empty; the second empty entry is the
    // gap before the list. The last entry of the expected list comes from splitting after the
    // final line feed.
    const QStringList tail = lines.mid(10);
    const QStringList want = {"",
                              "",
                              "Rozdiely:",
                              "  1. d1",
                              "  2. d2",
                              "",
                              QStringLiteral("Dôkazy z telesa:"),
                              "  - ev",
                              "",
                              QStringLiteral("Poznámky:"),
                              "  - po",
                              "",
                              "--- ENGLISH ---",
                              "",
                              "",
                              "Differences:",
                              "  1. e1",
                              "  2. e2",
                              "",
                              "Evidence from the solids:",
                              "  - ev-en",
                              "",
                              "Notes:",
                              "  - no",
                              ""};
    EXPECT_EQ(tail, want);
    // A tier is stored in Slovak and translated for the English half of the title. One that has no
    // translation is printed as it stands on both sides, not dropped.
    rep.tier = "X?";
    EXPECT_EQ(render(rep).split(u'\n')[1], "B12   [ROZDIEL / DIFFERENT]   rozdiel / conflict: X? / X?");
}

// Each case fixes the inputs that choose a headline and expects the sentence in both languages.
// Status decides first, then verdict and the other fields; where several reasons apply, the cases
// also fix which one wins.
TEST(NccheckReport, HeadlineRules) {
    struct Case {
        const char* what;
        QString status;
        const char* verdict;
        QString tier;
        std::vector<Diff> diffs;
        const char* our_status;
        QStringList limit;
        const char* convention;
        QStringList notes;
        QString sk;
        QString en;
    };
    // Given with the angles first, although holes rank higher. The headlines therefore read
    // "diery; u" and "holes; a", which shows that the list is sorted before the sentence is built.
    const std::vector<Diff> two = {diff("ANGLES", "uhly", "angles", "u", "a"), diff("HOLES_MISSING", "diery", "holes")};
    // For an uncertain result the reasons have a fixed priority. A format limit wins over an NC
    // that could not be built, which wins over our own SUSPECT conversion: the limit case carries
    // all three and names the limit. For a match, a convention likewise replaces the pointer to
    // the notes, and differences are not mentioned.
    const std::vector<Case> cases = {
        {"match", MATCH, "PASS", "", two, "OK", {}, "", {}, QStringLiteral("NC projektanta sedí s 3D modelom."),
         "The customer NC matches the 3D model."},
        {"match with notes", MATCH, "EQUIV", "", {}, "OK", {}, "", {"x"},
         QStringLiteral("NC projektanta sedí s 3D modelom. (poznámky nižšie)"),
         "The customer NC matches the 3D model. (notes below)"},
        {"match with convention", MATCH, "EQUIV", "", {}, "OK", {}, "r", {"x"},
         QStringLiteral("NC projektanta sedí s 3D modelom (r)."), "The customer NC matches the 3D model (r-en)."},
        {"pairing", DIFFERENT, "PAIRING", QStringLiteral("ISTÝ"), {}, "OK", {}, "", {},
         QStringLiteral("Pravdepodobne iný diel: NC súbor je s týmto dielom spárovaný zle alebo patrí inému dielu."),
         "Probably another part: the NC file is paired wrongly or belongs to a different part."},
        {"pairing with a list", DIFFERENT, "PAIRING", "", {diff("LENGTH", "dĺžka", "length")}, "OK", {}, "", {},
         QStringLiteral("Pravdepodobne iný diel: NC súbor je s týmto dielom spárovaný zle alebo patrí inému dielu – "
                        "dĺžka."),
         "Probably another part: the NC file is paired wrongly or belongs to a different part - length."},
        {"profile first", DIFFERENT, "CONFLICT", "", {diff("HOLES_MISSING", "h", "h"), diff("PROFILE", "p", "p")}, "OK",
         {}, "", {},
         QStringLiteral("Pravdepodobne iný diel alebo nesprávny rozmer v NC – profil / rozmery sa líšia: p; h."),
         "Probably another part or a wrong dimension in the NC - the profile / dimensions differ: p; h."},
        {"conflict with tier", DIFFERENT, "CONFLICT", QStringLiteral("PRAVDEPODOBNÝ"), two, "OK", {}, "", {},
         QStringLiteral("NC projektanta nesedí s 3D modelom [PRAVDEPODOBNÝ]: diery; u."),
         "The customer NC does not match the 3D model [PROBABLE]: holes; a."},
        {"uncertain limit", UNCERTAIN, "UNVERIFIED", "", {}, "SUSPECT", {"L1", "L2"}, "", {},
         QStringLiteral("Porovnanie je neisté – model obsahuje prvok, ktorý formát NC1 nevie vyjadriť (L1; L2). "
                        "Rozdiely vo faktoch sa nenašli."),
         "The comparison is uncertain - the model contains a feature the NC1 format cannot express (L1; L2). No "
         "fact differences found."},
        {"uncertain unverified", UNCERTAIN, "UNVERIFIED", "", two, "SUSPECT", {}, "", {},
         QStringLiteral("Porovnanie je neisté – NC projektanta sa nepodarilo zostaviť do telesa, údaje sa dajú "
                        "porovnať len v hlavičke a obryse. Zistené rozdiely (orientačne): diery; u."),
         "The comparison is uncertain - The customer NC could not be built into a solid; only the header and the "
         "outline could be compared. Differences found (indicative): holes; a."},
        {"uncertain suspect", UNCERTAIN, "PASS", "", {}, "SUSPECT", {}, "", {},
         QStringLiteral("Porovnanie je neisté – vlastný prevod 3D modelu je označený SUSPECT (prestavané teleso sa "
                        "nezhoduje so STEP). Rozdiely vo faktoch sa nenašli."),
         "The comparison is uncertain - our own conversion of the 3D model is flagged SUSPECT (the rebuilt solid "
         "does not match the STEP). No fact differences found."},
        {"uncertain other", UNCERTAIN, "FAIL", "", {}, "OK", {}, "", {},
         QStringLiteral("Porovnanie je neisté – rozdiel sa nedá jednoznačne pripísať ani NC, ani 3D modelu. Rozdiely "
                        "vo faktoch sa nenašli."),
         "The comparison is uncertain - the difference cannot be attributed to the NC or to the 3D model with "
         "certainty. No fact differences found."},
        {"not comparable keeps its headline", NOT_COMPARABLE, "", "", two, "OK", {}, "", {}, "old", "old-en"},
    };
    // Each case gets a fresh report and result, so no text or sorted list carries over from the
    // case before.
    for (const Case& c : cases) {
        PartReport rep;
        rep.status = c.status;
        rep.verdict = QString::fromLatin1(c.verdict);
        rep.tier = c.tier;
        rep.diffs = c.diffs;
        rep.limit_sk = c.limit;
        rep.limit_en = c.limit;
        rep.convention_sk = QString::fromLatin1(c.convention);
        // The English convention gets its own suffix, so a headline that took the Slovak field by
        // mistake would read "(r)" instead of "(r-en)".
        rep.convention_en = *c.convention ? QString::fromLatin1(c.convention) + "-en" : QString();
        // Just the Slovak notes are filled, yet the English headline also says "(notes below)".
        // One list decides for both languages, so the two lists have to be filled together.
        rep.notes_sk = c.notes;
        // These old texts show whether the headline was written at all: each status but NOT
        // COMPARABLE replaces them, while that one keeps the reason stored earlier.
        rep.summary_sk = "old";
        rep.summary_en = "old-en";
        Result res;
        res.status = QString::fromLatin1(c.our_status);
        _summarise(rep, res);
        EXPECT_EQ(rep.summary_sk, c.sk) << c.what;
        EXPECT_EQ(rep.summary_en, c.en) << c.what;
    }
}

// Summarising reorders the list inside the report itself, so the numbered list and the headline
// follow the same order. Equal codes keep their given order (x1 before x2), and an unknown code
// such as "ODD" goes last.
TEST(NccheckReport, DifferencesAreRankedStably) {
    PartReport rep;
    rep.status = DIFFERENT;
    rep.diffs = {diff("ANGLES", "a", "a"), diff("ODD", "o", "o"), diff("PROFILE", "p", "p"),
                 diff("HOLES_EXTRA", "x1", "x1"), diff("HOLES_MISSING", "m", "m"), diff("HOLES_EXTRA", "x2", "x2")};
    _summarise(rep, Result{});
    QStringList got;
    for (const Diff& d : rep.diffs) got << d.sk;
    EXPECT_EQ(got, (QStringList{"p", "x1", "x2", "m", "a", "o"}));
}

// Two small rules that look at the customer's data: whether a flat bar's header states end angles,
// and whether a conversion note reports a limit of the format.
TEST(NccheckRules, FlatBarHeaderAnglesAndLimitNotes) {
    const auto bar = [](const char* type, double a0, double a1) {
        Facts f;
        f.type = QString::fromLatin1(type);
        // The last two angles are 30 in every case, including those expected to be false, so the
        // result shows that just the first two count.
        f.angles = {a0, a1, 30.0, 30.0};
        return f;
    };
    EXPECT_FALSE(flat_bar_header_angles(Facts{}));
    // The limit is 0.05 degrees regardless of sign, and the limit itself still counts as zero:
    // 0.04 and -0.05 give false, while 0.06 and -0.06 give true. An angle that is not a number is
    // treated as none.
    EXPECT_FALSE(flat_bar_header_angles(bar("B", 0.04, -0.05)));
    EXPECT_TRUE(flat_bar_header_angles(bar("B", 0.0, 0.06)));
    EXPECT_TRUE(flat_bar_header_angles(bar("B", -0.06, 0.0)));
    EXPECT_FALSE(flat_bar_header_angles(bar("L", 12.5, 12.5)));
    EXPECT_FALSE(flat_bar_header_angles(bar("B", 0.0, std::nan(""))));
    // The word LIMIT has to open the note. A single leading blank is enough for the note not to
    // count.
    EXPECT_FALSE(_has_limit_note({"NOTE: a", "WARN: b", " LIMIT: c"}));
    EXPECT_TRUE(_has_limit_note({"NOTE: a", "LIMIT: the web is 2 mm off"}));
}

// ---------------------------------------------------------------------------
// Report files, console lines and summaries

TEST(NccheckWriting, SafeNames) {
    // A run of unsuitable characters becomes one underscore, so "ČŽ" gives "_" and an emoji, two
    // units in a QString, also gives one. Letters, digits, plus, dot, hyphen and underscore stay.
    // An empty mark becomes "part", and long names are cut to 80 characters.
    const std::vector<std::pair<QString, QString>> cases = {
        {"POS 1/2", "POS_1_2"}, {"POS_1_2", "POS_1_2"}, {"", "part"},       {QStringLiteral("ČŽ"), "_"},
        {"a+b.c-d", "a+b.c-d"}, {"  x  ", "_x_"},       {QStringLiteral("a😀b"), "a_b"},
        {QString(100, u'k'), QString(80, u'k')},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(_safe(in), want) << in.toStdString();
}

// Names differing in case alone would overwrite each other on some file systems. "b1" after "B1"
// therefore becomes b1_2, and the next "B1" has to skip to B1_3 because B1_2 now counts as taken.
TEST(NccheckWriting, ReportFilesAreUniqueWithoutRegardToCase) {
    QTemporaryDir d;
    // The set is passed to every call and grows with each name given out. It must be shared by all
    // reports of one run, or two parts could receive the same file.
    QSet<QString> taken;
    QStringList names;
    for (const char* m : {"B1", "b1", "B1", "POS 1/2", "POS_1_2", ""}) {
        PartReport rep;
        rep.mark = QString::fromLatin1(m);
        _write_one(rep, d.path(), taken);
        names << QFileInfo(rep.report_path).fileName();
        EXPECT_EQ(QFileInfo(rep.report_path).absolutePath(), d.path());
    }
    EXPECT_EQ(names, (QStringList{"B1.txt", "b1_2.txt", "B1_3.txt", "POS_1_2.txt", "POS_1_2_2.txt", "part.txt"}));
    // A fresh set in the same folder starts again at B1.txt, although that file exists. Uniqueness
    // comes from the set and not from the disk, so a new run replaces the earlier reports.
    QSet<QString> t2;
    QStringList n2;
    for (const char* m : {"B1", "B1", "B1_2"}) {
        PartReport rep;
        rep.mark = QString::fromLatin1(m);
        _write_one(rep, d.path(), t2);
        n2 << QFileInfo(rep.report_path).fileName();
    }
    // A suffix given out earlier can collide with a real mark: the second B1 took B1_2, so the
    // part really marked B1_2 is moved on to B1_2_2.
    EXPECT_EQ(n2, (QStringList{"B1.txt", "B1_2.txt", "B1_2_2.txt"}));
    // The file starts with a UTF-8 byte order mark and uses CR LF throughout; equal counts of LF
    // and CR LF prove that no bare line feed is left.
    const QByteArray bytes = base::read_bytes(d.filePath("B1.txt"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" + QByteArray(100, '=') + "\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

// The fields have fixed widths so that lines align on the console: status 14, mark 24, model
// profile 20 and NC file 28 characters, then the headline cut to 160. Here the mark "Č1" is
// followed by 22 blanks and the "-" for no file by 27.
TEST(NccheckWriting, ConsoleLineWidthsAndAsciiFallback) {
    PartReport rep;
    rep.mark = QStringLiteral("Č1");
    rep.our_profile = "PL10*200";
    rep.summary_en = QString(200, u's');
    EXPECT_EQ(_log_line(rep), QStringLiteral("NOT COMPARABLE Č1") + QString(22, u' ') + " PL10*200" + QString(12, u' ') +
                                  " <-> -" + QString(27, u' ') + " " + QString(160, u's'));
    rep.status = MATCH;
    // The folder part is removed at the backslash, so a Windows path shows just its file name.
    rep.nc_file = "C:\\nc\\a.nc1";
    rep.summary_en = "ok";
    EXPECT_TRUE(_log_line(rep).startsWith("MATCH          ")) << _log_line(rep).toStdString();
    EXPECT_TRUE(_log_line(rep).contains(" <-> a.nc1" + QString(23, u' ') + " ok"));
    QStringList got;
    int calls = 0;
    // The first attempt fails the way a console does that cannot show "Č". The line is then sent
    // once more with that character replaced by "?", and since the failed attempt stored nothing,
    // exactly one line arrives.
    _log_one(rep, [&](const QString& l) {
        if (++calls == 1 && l.contains(QChar(0x010C))) throw base::Error(std::string("cannot encode"), "UnicodeEncodeError");
        got << l;
    });
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains("?1 ")) << got[0].toStdString();
    // Any other failure of the console reaches the caller.
    EXPECT_THROW(_log_one(rep, [](const QString&) { throw base::IOError(std::string("broken pipe")); }), base::IOError);
}

// With no parts, both files are still written. The text holds the title and the zero counts
// without a line on certainty, and the table holds just its header row.
TEST(NccheckWriting, SummaryOfNothing) {
    QTemporaryDir d;
    // The time 2.5 appears as "2 s", because halves round to the even number.
    write_summary({}, {}, d.path(), 2.5);
    EXPECT_EQ(base::read_bytes(d.filePath("SUMMARY.txt")),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("POROVNANIE NC PROJEKTANTA S 3D MODELOM / CUSTOMER NC AGAINST 3D MODEL\r\n%1\r\n\r\n"
                                 "Dielov zo STEP / parts in the STEP: 0;   ZHODA / MATCH 0;  ROZDIEL / DIFFERENT 0;  "
                                 "NEISTÉ / UNCERTAIN 0;  NEPORIADNE / NOT COMPARABLE 0   (2 s)\r\n\r\n")
                      .arg(QString(100, u'='))
                      .toUtf8());
    EXPECT_EQ(base::read_bytes(d.filePath("summary.csv")),
              "\xEF\xBB\xBFmark,status,verdict,conflict_tier,pairing,step,nc_file,our_status,model_profile,nc_profile,"
              "n_differences,difference_codes,evidence_en,summary_sk,summary_en,report\r\n");
}

// The text puts DIFFERENT first, then UNCERTAIN, MATCH and NOT COMPARABLE; within DIFFERENT, C
// comes before Z although it was given later. The table is checked separately, since it keeps the
// order in which the reports were given.
TEST(NccheckWriting, SummarySortsWorstFirstAndListsFiles) {
    std::vector<PartReport> reps(5);
    const QString st[] = {MATCH, DIFFERENT, NOT_COMPARABLE, UNCERTAIN, DIFFERENT};
    const char* marks[] = {"A", "Z", "B", "M", "C"};
    for (int i = 0; i < 5; ++i) {
        reps[i].status = st[i];
        reps[i].mark = marks[i];
        reps[i].summary_sk = QStringLiteral("sk %1").arg(i);
        reps[i].summary_en = QStringLiteral("en %1").arg(i);
    }
    reps[1].tier = QStringLiteral("ISTÝ");
    reps[1].nc_file = "C:\\nc\\z.nc1";
    // Line feed, comma and quotes in one text exercise all the reasons for quoting a table field.
    reps[1].summary_en = "two\nlines, \"quoted\"";
    reps[1].diffs = {diff("LENGTH", "", ""), diff("SOLID", "", "")};
    // Joined with " | " the evidence would be 595 + 3 + 4 = 602 characters. The table cuts it at
    // 600, so "tail" arrives as "ta".
    reps[1].evidence_en = {QString(595, u'e'), "tail"};
    std::vector<NcFile> files;
    for (int i = 0; i < 250; ++i) files.push_back(file_of("x.nc1", beam_facts(850.0)));
    files.push_back(file_of("bad.nc1", std::nullopt));
    files.back().error = "OSError: gone";
    std::vector<const NcFile*> unused;
    // The addresses are taken after the last push_back, because a growing vector may move its
    // elements and leave earlier pointers dangling.
    for (int i = 0; i < 250; ++i) unused.push_back(&files[i]);
    const QString text = QString::fromUtf8(_summary_text(reps, unused, 61.5, {&files.back()})).remove(u'\r');
    const QStringList L = text.split(u'\n');
    EXPECT_EQ(L[3], QStringLiteral("Dielov zo STEP / parts in the STEP: 5;   ZHODA / MATCH 1;  ROZDIEL / DIFFERENT 2;  "
                                   "NEISTÉ / UNCERTAIN 1;  NEPORIADNE / NOT COMPARABLE 1   (62 s)"));
    // Two parts are DIFFERENT but the three counts add up to 1: part C has no tier and is counted
    // under none of them.
    EXPECT_EQ(L[4], QStringLiteral("Rozdiely podľa istoty / differences by certainty: ISTÝ / CERTAIN 1;  "
                                   "PRAVDEPODOBNÝ / PROBABLE 0;  NEPREUKÁZANÝ / UNPROVEN 0"));
    QStringList heads;
    // The part headings are picked out by their opening bracket, which makes the check independent
    // of how many lines each part takes.
    for (const QString& l : L)
        if (l.startsWith(u'[')) heads << l;
    EXPECT_EQ(heads, (QStringList{QStringLiteral("[ROZDIEL   ] C  (bez NC)"), QStringLiteral("[ROZDIEL   ] Z  (z.nc1)  [ISTÝ]"),
                                  QStringLiteral("[NEISTÉ    ] M  (bez NC)"), QStringLiteral("[ZHODA     ] A  (bez NC)"),
                                  QStringLiteral("[NEPORIADNE] B  (bez NC)")}));
    // A headline's own line feed breaks its line.
    EXPECT_TRUE(text.contains("    EN: two\nlines"));
    const qsizetype head = L.indexOf(QStringLiteral("NC súbory bez dielu v STEP / NC files without a part in the STEP (250):"));
    ASSERT_GT(head, 0);
    // The heading gives the full number, 250, but the list stops after 200 entries. These fill the
    // lines up to head + 200, so the blank line falls on head + 201 and the unreadable files
    // follow.
    EXPECT_EQ(L[head + 1], "  x.nc1  (I IPE100, L=850)");
    EXPECT_EQ(L[head + 201], "");
    EXPECT_EQ(L[head + 202], QStringLiteral("NC súbory, ktoré sa nepodarilo prečítať / NC files that could not be read (1):"));
    EXPECT_EQ(L[head + 203], "  bad.nc1  (OSError: gone)");

    const QString csv = QString::fromUtf8(_summary_csv(reps));
    // Splitting at CR LF keeps the bare line feed inside the quoted headline within its row. A
    // header, five parts and the empty rest after the last line end make 7.
    const QStringList rows = csv.mid(1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 7);
    EXPECT_TRUE(rows[1].startsWith("A,MATCH,"));
    // Empty fields stay empty between commas, the file path is written in full, and difference
    // codes are joined by a blank. Of these fields just the English headline needs quoting, with
    // its inner quotes doubled.
    EXPECT_EQ(rows[2].toStdString(), (QStringLiteral("Z,DIFFERENT,,ISTÝ,,,C:\\nc\\z.nc1,,,,2,LENGTH SOLID,") + QString(595, u'e') +
                           " | ta,sk 1,\"two\nlines, \"\"quoted\"\"\",").toStdString());
    EXPECT_EQ(rows[6], "");
}

}  // namespace

namespace {

// Damaged sample files either load or keep their failure as "Kind: message".
TEST(NccheckFiles, DamagedSamplesLoadOrSayWhy) {
    VELBRANT_REQUIRE_FIXTURE(dir, "DSTV.Net/DSTV.Net.Test/Data");
    for (const char* name : {"E1.nc", "E2.nc", "E3.nc", "E4.nc", "E5.nc", "E6.nc", "E7.nc", "E8.nc"}) {
        const NcFile nc = load_nc(dir + "/" + name);
        // The test does not fix which samples load. It checks that the result is one of two
        // complete states: facts, part and keys together, or an error with neither facts nor keys.
        if (nc.error.isEmpty()) {
            EXPECT_TRUE(nc.facts && nc.part) << name;
            // At least the stem gives a key whatever the header holds, since "E1" to "E8" have the
            // two characters a key needs.
            EXPECT_FALSE(nc.keys.isEmpty()) << name;
        } else {
            EXPECT_FALSE(nc.facts) << name;
            EXPECT_TRUE(nc.keys.isEmpty()) << name;
            // The first ": " separates the kind from the message. Requiring a position above 0
            // rejects both a missing separator and an empty kind, and the limit of 120 applies to
            // what follows it.
            const qsizetype colon = nc.error.indexOf(QStringLiteral(": "));
            ASSERT_GT(colon, 0) << name;
            EXPECT_LE(nc.error.size() - colon - 2, 120) << name;
        }
    }
}

}  // namespace

namespace {

// Four files of one mark and one geometry, as a mark split by geometry
// writes them (every header carries the base mark): each part takes the
// file whose own name is one of its names, 4 of 4; where no name tells
// them apart either, each takes a file no other part took.
TEST(NccheckPairing, AmongFilesOfOneMarkTheStemDecides) {
    const char* stems[] = {"profile", "profile_v2", "profile_v3", "profile_v4"};
    std::vector<NcFile> ncs;
    // Every file holds the shared key PROFILE beside the key of its own stem, and all have the
    // same size, so neither the shared mark nor the geometry can tell them apart.
    for (const char* s : stems)
        ncs.push_back(file_of((QString::fromLatin1(s) + ".nc1").toUtf8().constData(), plate_facts(76, 25),
                              {_norm(QString::fromLatin1(s)), _norm("profile")}));
    std::vector<PartItem> items;
    const char* marks[] = {"profile", "profile_2", "profile_3", "profile_4"};
    // The second part has the mark "profile_2" and the name "profile_v2", so its keys run
    // PROFILE2, PROFILE, PROFILEV2, ZOSTAVA. PROFILE is the first key with a holder and brings in
    // all four files; its own file is found because PROFILEV2, further down the list, is that
    // file's stem.
    for (int k = 0; k < 4; ++k)
        items.push_back(item(plate_facts(76, 25), part_keys(QString::fromLatin1(marks[k]), QString::fromLatin1(stems[k]), "zostava")));
    const auto ps = pair_parts(items, ncs);
    ASSERT_EQ(ps.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(ps[k].nc, &ncs[k]) << k;

    // With one key in common, the four parts have nothing that prefers a file. Taking the first
    // candidate each time would leave a single address in the set; four show that files already
    // taken are passed over while free ones remain.
    std::vector<PartItem> alike(4, item(plate_facts(76, 25), {_norm("profile")}));
    const auto qs = pair_parts(alike, ncs);
    std::set<const NcFile*> used;
    for (const Pairing& p : qs) used.insert(p.nc);
    EXPECT_EQ(used.size(), 4u);
}

}  // namespace

}  // namespace nccheck_test
