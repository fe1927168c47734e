// The section lookup with note, its tables, the C and MC channels, the world
// fallback with its ambiguity rules and the reason sentence.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "profiles/katalog/katalog.hpp"
#include "testsupport/qt_print.hpp"

namespace katalog_test {

namespace {

using namespace profiles::katalog;
using profiles::svet::Profil;

using namespace Qt::StringLiterals;

// Fills in the norm, family and canonical name alone. Dimensions and the DSTV code keep the
// defaults of Profil, so a case that needs a height, a wall or a code sets it on the result, as
// the reason-sentence cases further down do.
Profil zaznam(const char* norma, const char* rodina, const char* nazov) {
    Profil p;
    p.norma = QString::fromUtf8(norma);
    p.rodina = QString::fromUtf8(rodina);
    p.nazov_kanonicky = QString::fromUtf8(nazov);
    return p;
}
// The optional is engaged even for "", so an empty designation and std::nullopt are different
// inputs; both have their own checks below.
std::optional<QString> oq(const char* s) { return QString::fromUtf8(s); }

// A part of the drawing converter's European table.
const EuTabulka& tab() {
    // Static, so the address handed out as &tab() stays valid between calls. The rows also lend
    // radii to relatives: IPE 200 gives its 12 to IPEA200 and IPEO200, and HEA 200 gives its 18 to
    // HEAA200. Changing a radius here changes those expectations too.
    static const EuTabulka t = {
        {u"IPE"_s, {{200, {200, 100, 5.6, 8.5, 12}}}},
        {u"HEA"_s, {{200, {190, 200, 6.5, 10, 18}}, {500, {490, 300, 12, 23, 27}}}},
        {u"UPN"_s, {{100, {100, 50, 6, 8.5, 8.5}}}},
    };
    return t;
}

// The five strings are only the tails of notes; the loop puts "profil " and the name in front.
// They must match the catalogue's wording to the character, since the whole note is compared.
const char* A = ": rozmery z názvu, polomer zaoblenia nie je v katalógu — v NC1 r = 0";
const char* B = ": rozmery v palcoch prepočítané na mm";
const char* C = ": rozmery podľa ASME B36.10 v palcoch prepočítané na mm";
const char* D = ": rozmery v palcoch prepočítané na mm, polomer zaoblenia nie je v katalógu — v NC1 r = 0";
const char* EF = ": polomer zaoblenia nie je v katalógu — v NC1 r = 0";

struct Case {
    const char* text;
    bool with_tab;
    profiles::katalog::Rez rez;
    const char* note_name;  // nullptr: no note
    const char* note_end;
};

// Runs the whole chain of lookup steps, so a row also pins which step wins. W10x12 must come back
// as 251 x 101 from the AISC table, although the FREECAD row W10X12 holds 250.698 x 100.584.
TEST(SectionCatalogue, LookupWithNote) {
    // Code M rows carry an outer radius of twice the wall: 4 gives 8, 2.65 gives 5.3 and 1/4 in,
    // which is 6.35 mm, gives 12.7. Round tubes carry 0. Texts listed both with and without the
    // European table show what it adds: HE 200 AA has r = 18 and no note with it, r = 0 and a note
    // without it.
    const Case cases[] = {
        {"HI400-15-20*300", true, {"HI400-15-20*300", "I", 400, 300, 15, 20, 0}, nullptr, nullptr},
        {"hi 400-15-20*300", true, {"HI400-15-20*300", "I", 400, 300, 15, 20, 0}, nullptr, nullptr},
        {"TUBE-C-100*50*4", true, {"TUBE-C-100*50*4", "M", 100, 50, 4, 4, 8.0}, nullptr, nullptr},
        {"tube-c-100x50x2,65", true, {"TUBE-C-100X50X2,65", "M", 100, 50, 2.65, 2.65, 5.3}, nullptr, nullptr},
        {"BH500x250x10x16", true, {"BH500X250X10X16", "I", 500, 250, 10, 16, 0}, nullptr, nullptr},
        {"H-300x150x6.5x9", true, {"H-300X150X6.5X9", "I", 300, 150, 6.5, 9, 0}, "H-300X150X6.5X9", A},
        {"HW 300x300x10x15", true, {"HW300X300X10X15", "I", 300, 300, 10, 15, 0}, "HW300X300X10X15", A},
        {"HSS 6x4x1/4", true, {"HSS6X4X1/4", "M", 152.4, 101.6, 6.35, 6.35, 12.7}, "HSS6X4X1/4", B},
        {"HSS6x4x,250", true, {"HSS6X4X,250", "M", 152.4, 101.6, 6.35, 6.35, 12.7}, "HSS6X4X,250", B},
        {"HSS 152x102x6.4", true, {"HSS152X102X6.4", "M", 152, 102, 6.4, 6.4, 12.8}, nullptr, nullptr},
        // A wall of 1 is an inch (no hollow section has a wall of 1 mm):
        // HSS34X10X1 was a section of 34 × 10 × 1 mm.
        {"HSS 6x4x1", true, {"HSS6X4X1", "M", 152.4, 101.6, 25.4, 25.4, 50.8}, "HSS6X4X1", B},
        {"HSS34X10X1", true, {"HSS34X10X1", "M", 863.6, 254, 25.4, 25.4, 50.8}, "HSS34X10X1", B},
        {"HSS18X1.000", true, {"HSS18X1.000", "RO", 457.2, 457.2, 25.4, 25.4, 0}, "HSS18X1.000", B},
        {"HSS 60x60x1.5", true, {"HSS60X60X1.5", "M", 60, 60, 1.5, 1.5, 3}, nullptr, nullptr},
        {"HSS 6.625x.280", true, {"HSS6.625X.280", "RO", 168.27, 168.27, 7.11, 7.11, 0}, "HSS6.625X.280", B},
        {"PIPE 4 STD", true, {"PIPE4STD", "RO", 114.3, 114.3, 6.02, 6.02, 0}, "PIPE4STD", C},
        {"PIPE 4 XS", true, {"PIPE4XS", "RO", 114.3, 114.3, 8.56, 8.56, 0}, "PIPE4XS", C},
        {"PIPE 1 1/2 XS", true, {"PIPE1-1/2XS", "RO", 48.26, 48.26, 5.08, 5.08, 0}, "PIPE1-1/2XS", C},
        {"PIPE 2 STD", true, {"PIPE2STD", "RO", 60.32, 60.32, 3.91, 3.91, 0}, "PIPE2STD", C},
        {"L4x4x1/2", true, {"L4X4X1/2", "L", 101.6, 101.6, 12.7, 12.7, 0}, "L4X4X1/2", D},
        {"L 3 1/2 x 3 1/2 x 1/4", true, {"L3-1/2X3-1/2X1/4", "L", 88.9, 88.9, 6.35, 6.35, 0}, "L3-1/2X3-1/2X1/4", D},
        {"L12x12x1", true, {"L12X12X1", "L", 304.8, 304.8, 25.4, 25.4, 0}, "L12X12X1", D},
        {"ISA 50x50x6", true, {"L50x50x6", "L", 50, 50, 6, 6, 0}, "ISA50X50X6", EF},
        {"ISA 50,5x50x6", true, {"L50,5x50x6", "L", 50.5, 50, 6, 6, 0}, "ISA50,5X50X6", EF},
        {"U60/30", true, {"U60/30", "U", 60, 30, 6, 6, 6}, nullptr, nullptr},
        {"U 60/30", true, {"U60/30", "U", 60, 30, 6, 6, 6}, nullptr, nullptr},
        {"UNP60/30", true, {"UNP60/30", "U", 60, 30, 6, 6, 6}, nullptr, nullptr},
        {"UPN 320", false, {"UPN320", "U", 320, 100, 14, 17.5, 17.5}, nullptr, nullptr},
        {"U 50", false, {"UPN50", "U", 50, 38, 5, 7, 7}, nullptr, nullptr},
        {"HE 200 A", true, {"HEA200", "I", 190, 200, 6.5, 10, 18}, nullptr, nullptr},
        {"UPN 100", true, {"UPN100", "U", 100, 50, 6, 8.5, 8.5}, nullptr, nullptr},
        {"HE 200 AA", true, {"HEAA200", "I", 186, 200, 5.5, 8, 18}, nullptr, nullptr},
        {"HE 200 AA", false, {"HEAA200", "I", 186, 200, 5.5, 8, 0}, "HEAA200", EF},
        {"HEA 650", true, {"HEA650", "I", 640, 300, 13.5, 26, 27}, nullptr, nullptr},
        {"HEM 1000", true, {"HEM1000", "I", 1008, 302, 21, 40, 30}, nullptr, nullptr},
        {"HEM 500", true, {"HEM500", "I", 524, 306, 21, 40, 27}, nullptr, nullptr},
        {"HEM 500", false, {"HEM500", "I", 524, 306, 21, 40, 27}, nullptr, nullptr},
        {"UPE 360", true, {"UPE360", "U", 360, 110, 12, 17, 18}, nullptr, nullptr},
        {"IPE A 200", true, {"IPEA200", "I", 197, 100, 4.5, 7, 12}, nullptr, nullptr},
        {"IPE A 200", false, {"IPEA200", "I", 197, 100, 4.5, 7, 0}, "IPEA200", EF},
        {"IPE R 300", true, {"IPER300", "I", 306, 147, 8.5, 13.7, 0}, "IPER300", EF},
        {"IPE 750x137", true, {"IPE750X137", "I", 753, 263, 11.5, 17, 0}, "IPE750X137", EF},
        {"I 200", true, {"IPN200", "I", 200, 90, 7.5, 11.3, 7.5}, nullptr, nullptr},
        {"I-160", true, {"IPN160", "I", 160, 74, 6.3, 9.5, 6.3}, nullptr, nullptr},
        {"INP 160", true, {"IPN160", "I", 160, 74, 6.3, 9.5, 6.3}, nullptr, nullptr},
        {"254x146x31 UB", true, {"UB254X146X31", "I", 251.4, 146.1, 6, 8.6, 7.6}, nullptr, nullptr},
        {"UB 254x146x31", true, {"UB254X146X31", "I", 251.4, 146.1, 6, 8.6, 7.6}, nullptr, nullptr},
        {"UC 356x406x634", true, {"UC356X406X634", "I", 474.6, 424, 47.6, 77, 15.2}, nullptr, nullptr},
        // The AISC table's row, not the FreeCAD list's inch-converted one.
        {"W10x12",
         true,
         {"W10X12", "I", 251, 101, 4.83, 5.33, 7.7},
         "W10X12",
         " (AISC (ASTM A6)): rozmery z tabuľky normy"},
        {"W 10 x 12",
         true,
         {"W10X12", "I", 251, 101, 4.83, 5.33, 7.7},
         "W10X12",
         " (AISC (ASTM A6)): rozmery z tabuľky normy"},
        {"MB 300", true, {"ISMB300", "I", 300, 140, 7.5, 12.4, 0}, "ISMB300", EF},
        {"MC 100", true, {"ISMC100", "U", 100, 50, 4.7, 7.5, 0}, "ISMC100", EF},
        {"ISHB 150(2)", true, {"ISHB150(2)", "I", 150, 150, 8.4, 9, 0}, "ISHB150(2)", EF},
    };
    for (const Case& c : cases) {
        // The flag turns into a pointer or nullptr, which is how a caller says that it has no
        // European table.
        const auto [rez, note] = najdi_s_poznamkou(oq(c.text), c.with_tab ? &tab() : nullptr);
        // Has to be fatal: the next check dereferences rez, and an empty optional there would be
        // undefined behaviour instead of a readable failure.
        ASSERT_TRUE(rez) << c.text;
        // The defaulted operator== compares the doubles exactly, with no tolerance. Expected
        // values therefore have to be the rounded ones the lookup returns, such as 168.27 and not
        // 168.275.
        EXPECT_EQ(*rez, c.rez) << c.text << " -> " << rez->nazov.toStdString() << " " << rez->h << " " << rez->b
                               << " " << rez->tw << " " << rez->tf << " " << rez->r;
        if (c.note_name)
            EXPECT_EQ(note, QStringLiteral("profil ") + base::to_q(c.note_name) + base::to_q(c.note_end)) << c.text;
        else
            EXPECT_EQ(note, std::nullopt) << c.text;
    }
    // Steps that do not answer pass the designation on.
    EXPECT_EQ(profiles::katalog::najdi(oq("PIPE 4-1/2 STD")), std::nullopt);
    // Marks the upper end of the inch angles: L12x12x1 is answered above as 304.8 mm legs, and
    // with 13 no step answers.
    EXPECT_EQ(profiles::katalog::najdi(oq("L13x13x1")), std::nullopt);
    // A metric angle is no inch angle: the world tables answer it.
    EXPECT_EQ(poznamka(oq("L100x100x10")), u"profil L100x100x10 (GB/T 706): rozmery z tabuľky normy"_s);
    // Has the form of U60/30, but the numbers have no entry, so the narrow-channel form alone is
    // not enough for an answer.
    EXPECT_EQ(profiles::katalog::najdi(oq("U65/42")), std::nullopt);
    EXPECT_EQ(profiles::katalog::najdi(oq("HE 200 A")), std::nullopt);  // without the European table: the world fallback knows nothing
    // Missing, empty and blank designations all give a default Odpoved, with neither record nor
    // note; callers need not filter such input first.
    EXPECT_EQ(najdi_s_poznamkou(std::nullopt), (Odpoved{}));
    EXPECT_EQ(najdi_s_poznamkou(oq("")), (Odpoved{}));
    EXPECT_EQ(najdi_s_poznamkou(oq("   ")), (Odpoved{}));
    // An inch number without a value makes its step not answer.
    EXPECT_EQ(profiles::katalog::najdi(oq("HSS6X4X1/0")), std::nullopt);
    EXPECT_EQ(profiles::katalog::najdi(oq("L4X4X1/0")), std::nullopt);
    // The channel step answers with the channel's own record and note.
    const auto ch = najdi_s_poznamkou(oq("C180x15"), &tab());
    // The number in the name is nominal: C180x15 is 178 mm deep. The record keeps the channel's
    // own spelling with a small x, not the upper-case normalised text.
    EXPECT_EQ(ch.first, (profiles::katalog::Rez{"C180x15", "U", 178, 53, 5.3, 9.3, 0}));
    EXPECT_TRUE(ch.second->contains(QLatin1String("(C7x9.8)")));
    EXPECT_EQ(poznamka(oq("HE 200 AA"), &tab()), std::nullopt);
    // No European table is passed, and the answer still comes, because IPN rows belong to the
    // catalogue's own non-EN tables.
    EXPECT_EQ(profiles::katalog::najdi(oq("I 200"))->kod, u"I"_s);
}

TEST(SectionCatalogue, NormalisationAndNumbers) {
    // The blank inside a mixed number has to become a hyphen before white space is dropped.
    // Otherwise "1 1/2" would collapse to "11/2", which reads as 5.5 instead of 1.5.
    EXPECT_EQ(norm(u"pipe 1 1/2 std"_s), u"PIPE1-1/2STD"_s);
    EXPECT_EQ(norm(u"L 3 1/2 x 3 1/2 x 1/4"_s), u"L3-1/2X3-1/2X1/4"_s);
    EXPECT_EQ(norm(u"hss 6 × 4 × 1/4"_s), u"HSS6X4X1/4"_s);
    // The no-break space counts as white space as well, so text pasted from a document finds the
    // same key.
    EXPECT_EQ(norm(u"  ipe\u00a0200 "_s), u"IPE200"_s);
    // Exact comparison is fine for these values: 3.5 and 0.25 have exact binary forms, and 6.5
    // does too.
    EXPECT_EQ(profiles::katalog::cislo(u"3-1/2"_s), 3.5);
    EXPECT_EQ(profiles::katalog::cislo(u"1/4"_s), 0.25);
    EXPECT_EQ(profiles::katalog::cislo(u".25"_s), 0.25);
    // A decimal comma is read like a point, also when no digit stands before it.
    EXPECT_EQ(profiles::katalog::cislo(u",250"_s), 0.25);
    EXPECT_EQ(profiles::katalog::cislo(u"6,5"_s), 6.5);
    // A zero denominator gives no number at all instead of infinity. The HSS6X4X1/0 and L4X4X1/0
    // lookups above rely on this to end without a record.
    EXPECT_EQ(profiles::katalog::cislo(u"1/0"_s), std::nullopt);
    EXPECT_EQ(kluc_tabulky(u"I200"_s), u"IPN200"_s);
    EXPECT_EQ(kluc_tabulky(u"I-200"_s), u"IPN200"_s);
    EXPECT_EQ(kluc_tabulky(u"INP200"_s), u"IPN200"_s);
    // The letter behind the size moves in front of it. The double A has to travel as a whole, as
    // the next line shows: HE1000AA becomes HEAA1000, not a key of the HEA series.
    EXPECT_EQ(kluc_tabulky(u"HE200A"_s), u"HEA200"_s);
    EXPECT_EQ(kluc_tabulky(u"HE1000AA"_s), u"HEAA1000"_s);
    EXPECT_EQ(kluc_tabulky(u"U100"_s), u"UPN100"_s);
    EXPECT_EQ(kluc_tabulky(u"254X146X31UB"_s), u"UB254X146X31"_s);
    EXPECT_EQ(kluc_tabulky(u"MB300"_s), u"ISMB300"_s);
    // Text that already is a table key must come through unchanged, so converting twice does no
    // harm.
    for (const char* same : {"HEAA200", "IPEA200", "W10X12", "ISMB300"}) EXPECT_EQ(kluc_tabulky(base::to_q(same)), base::to_q(same));
    // 6.625 in is 168.27 mm at two decimals: the product lies below 168.275.
    EXPECT_EQ(base::py::round(6.625 * profiles::katalog::PALEC, 2), 168.27);
}

TEST(SectionCatalogue, ANumberTooLargeToHaveAValueAnswersNothing) {
    // A rule whose numbers have no value (309 digits) answers nothing rather
    // than a record of NaN dimensions; the lookup goes on and finds nothing.
    const QString n(309, u'9');
    // One text for each kind of rule. 309 nines are about 1e309, above the largest double of
    // roughly 1.8e308, so the conversion overflows. The long number stands first, second or last,
    // so that checking only one position would not be enough.
    for (const QString& t : {"H" + n + "x100x5x7", "HN200x" + n + "x5.5x8", "BH" + n + "x100x5x7",
                             "HI" + n + "-5-7*100", "TUBE-C-" + n + "*50*3", "ISA" + n + "x50x5", "C" + n + "x20",
                             "HSS6x4x" + n}) {
        // Only the first twelve characters go into the failure message, which would otherwise
        // carry more than 300 digits.
        EXPECT_EQ(profiles::katalog::najdi(t, &tab()), std::nullopt) << t.left(12).toStdString();
        EXPECT_EQ(hmotnost_kgm(t), std::nullopt);
    }
}

// Checks the compiled-in rows in three ways: the form of every key, the number of rows in each
// series, and exact figures for selected rows. The radius rules that go with the keys follow at
// the end.
TEST(SectionCatalogue, NonEnTables) {
    EXPECT_EQ(FREECAD.size(), 456u);
    std::set<QString> keys;
    for (const FreecadRiadok& r : FREECAD) {
        const QString k = QString::fromLatin1(r.kluc);
        // insert() reports false for a key that is already there, so a repeated row fails here
        // instead of hiding behind the first one.
        EXPECT_TRUE(keys.insert(k).second) << r.kluc;
        // Lookups arrive with normalised text, which is upper case and free of blanks. A key in
        // any other form could never be matched.
        EXPECT_EQ(k, k.toUpper()) << r.kluc;
        EXPECT_FALSE(k.contains(QLatin1Char(' ')) || k.contains(QLatin1Char('.'))) << r.kluc;
        // The code is a plain const char*, so it is wrapped in string_view; comparing the pointers
        // would test addresses, not text.
        EXPECT_TRUE(std::string_view(r.kod) == "I" || std::string_view(r.kod) == "U") << r.kluc;
        EXPECT_TRUE(r.h > 0 && r.b > 0 && r.tw > 0 && r.tf > 0) << r.kluc;
        // Every British key's depth and width has its root radius.
        if (k.startsWith(QLatin1String("UB")) || k.startsWith(QLatin1String("UC"))) {
            // UB254X146X31 loses its two letters and splits into 254, 146 and 31. The first two
            // numbers select the row of R_BS; the third is the mass and plays no part in the
            // radius.
            const QStringList n = k.mid(2).split(QLatin1Char('X'));
            bool found = false;
            for (const RBs& b : R_BS) found = found || (b.hlbka == n[0].toInt() && b.sirka == n[1].toInt());
            EXPECT_TRUE(found) << r.kluc;
        }
    }
    // The series, their first keys and row counts.
    const std::pair<const char*, int> series[] = {
        {"IPN", 17}, {"IPEA", 17}, {"IPEO", 13}, {"IPER", 15}, {"IPEV", 5},  {"IPE750X", 8}, {"HEAA", 24},
        {"HEA", 5},  {"HEB", 5},   {"HEM", 9},   {"UPE", 3},   {"UB", 80},   {"UC", 31},     {"W", 132},
        {"ISMB", 14}, {"ISLB", 17}, {"ISJB", 4}, {"ISWB", 13}, {"ISHB", 17}, {"ISMC", 11},   {"ISLC", 11},
        {"ISJC", 5},
    };
    // The counts add up to 456, the size of the whole table, so no row lies outside the listed
    // series. A new row needs its series count and the total above changed together.
    for (const auto& [prefix, count] : series) {
        int n = 0;
        for (const QString& k : keys) {
            if (!k.startsWith(QLatin1String(prefix))) continue;
            // The character behind the prefix must be a digit, or HEA would also count HEAA200. A
            // key no longer than the prefix yields a null QChar, which is no digit. IPE750X ends
            // inside the size, so it is exempt from the digit rule.
            const QChar next = k.size() > qsizetype(strlen(prefix)) ? k[strlen(prefix)] : QChar();
            if (std::string_view(prefix) == "IPE750X" || next.isDigit()) ++n;
        }
        EXPECT_EQ(n, count) << prefix;
    }
    // The rows this table fixes.
    const std::tuple<const char*, const char*, double, double, double, double> telling[] = {
        {"IPN80", "I", 80, 42, 3.9, 5.9},           {"IPN200", "I", 200, 90, 7.5, 11.3},
        {"IPN400", "I", 400, 155, 14.4, 21.6},      {"IPEA100", "I", 98, 55, 3.6, 4.7},
        {"IPEA360", "I", 357.6, 170, 6.6, 11.5},    {"IPEO180", "I", 182, 89, 6.4, 9.5},
        {"IPER140", "I", 142, 72, 5.3, 7.8},        {"IPEV600", "I", 618, 228, 18, 28},
        {"IPE750X137", "I", 753, 263, 11.5, 17},    {"HEAA100", "I", 91, 100, 4.2, 5.5},
        {"HEAA1000", "I", 970, 300, 16, 21},        {"HEA650", "I", 640, 300, 13.5, 26},
        {"HEB1000", "I", 1000, 300, 19, 36},        {"HEM450", "I", 478, 307, 21, 40},
        {"HEM1000", "I", 1008, 302, 21, 40},        {"UPE330", "U", 330, 105, 11, 16},
        {"UPE400", "U", 400, 115, 13.5, 18},        {"UB127X76X13", "I", 127, 76, 4, 7.6},
        {"UB254X146X31", "I", 251.4, 146.1, 6, 8.6}, {"UB1016X305X487", "I", 1036.1, 308.5, 30, 54.1},
        {"UC152X152X23", "I", 152.4, 152.2, 5.8, 6.8}, {"UC356X406X634", "I", 474.6, 424, 47.6, 77},
        {"W4X13", "I", 105.664, 103.124, 7.112, 8.763}, {"W10X12", "I", 250.698, 100.584, 4.826, 5.334},
        {"W27X178", "I", 706.12, 357.886, 18.415, 30.226}, {"ISMB300", "I", 300, 140, 7.5, 12.4},
        {"ISHB150(1)", "I", 150, 150, 5.4, 9},      {"ISHB150(2)", "I", 150, 150, 8.4, 9},
        {"ISWB600(1)", "I", 600, 250, 11.2, 21.3},  {"ISWB600(2)", "I", 600, 250, 11.8, 23.6},
        {"ISMC100", "U", 100, 50, 4.7, 7.5},        {"ISJC100", "U", 100, 45, 3, 5.1},
        {"ISLC400", "U", 400, 100, 8, 14},
    };
    for (const auto& [k, code, h, b, tw, tf] : telling) {
        // Goes straight to the table, past normalisation and the other steps, so these are the raw
        // figures: W10X12 has 250.698 here, not the 251 of the complete lookup.
        const FreecadRiadok* r = freecad(base::to_q(k));
        ASSERT_NE(r, nullptr) << k;
        EXPECT_STREQ(r->kod, code);
        EXPECT_EQ(r->h, h) << k;
        EXPECT_EQ(r->b, b) << k;
        EXPECT_EQ(r->tw, tw) << k;
        EXPECT_EQ(r->tf, tf) << k;
    }
    // The match is exact. A blank, lower case, a missing variant number as in ISHB150 or an added
    // ".0" all miss. IPE200 and UPN100 are sizes the table does not hold.
    for (const char* none : {"HEA 650", "hea650", "ISHB150", "UB254X146X31.0", "IPE200", "UPN100"})
        EXPECT_EQ(freecad(base::to_q(none)), nullptr) << none;
    // Radii by rule.
    EXPECT_EQ(r_tabulkovy(u"UB254X146X31"_s, 0, 0, 0, 0, nullptr), 7.6);
    EXPECT_EQ(r_tabulkovy(u"UB1016X305X487"_s, 0, 0, 0, 0, nullptr), 30.0);
    EXPECT_EQ(r_tabulkovy(u"UB533X165X66"_s, 0, 0, 0, 0, nullptr), 10.2);
    EXPECT_EQ(r_tabulkovy(u"HEB800"_s, 0, 0, 0, 0, nullptr), 30.0);
    EXPECT_EQ(r_tabulkovy(u"HEM450"_s, 0, 0, 0, 0, nullptr), 27.0);
    // HEM400 is not among the large HE sizes with a radius of their own, and no European table is
    // given, so there is no radius to return. HEM450 one line above has one.
    EXPECT_EQ(r_tabulkovy(u"HEM400"_s, 0, 0, 0, 0, nullptr), std::nullopt);
    // HEAA borrows the radius of HEA of the same size, and IPEO that of IPE. IPER does not,
    // although the table holds IPE 200, so the lookup ends with r = 0 and a note for it.
    EXPECT_EQ(r_tabulkovy(u"HEAA200"_s, 0, 0, 0, 0, &tab()), 18.0);
    EXPECT_EQ(r_tabulkovy(u"IPEO200"_s, 0, 0, 0, 0, &tab()), 12.0);
    EXPECT_EQ(r_tabulkovy(u"IPER200"_s, 0, 0, 0, 0, &tab()), std::nullopt);
    EXPECT_EQ(r_tabulkovy(u"ISWB600(1)"_s, 0, 0, 0, 0, &tab()), std::nullopt);
    // For UPN the radius equals the flange thickness passed in, here 17.5, which makes tf the one
    // dimension in these calls that decides the result.
    EXPECT_EQ(r_tabulkovy(u"UPN320"_s, 0, 0, 14, 17.5, nullptr), 17.5);
}

// British and American keys carry the nominal mass: the dimensions must give
// it back (BS 4-1 root radii; W shapes without their fillets, so a lower
// bound within a few per cent).
TEST(SectionCatalogue, NonEnDimensionsAgreeWithTheMassInTheKey) {
    for (const FreecadRiadok& r : FREECAD) {
        const QString k = QString::fromLatin1(r.kluc);
        // Cross-section in mm² without fillets: two full flanges plus the web between them.
        // Subtracting 2 tf from the height keeps the corners from being counted twice.
        const double flanges_web = 2 * r.b * r.tf + (r.h - 2 * r.tf) * r.tw;
        if (k.startsWith(QLatin1String("UB")) || k.startsWith(QLatin1String("UC"))) {
            const QStringList n = k.mid(2).split(QLatin1Char('X'));
            // Dereferenced without a check; this depends on R_BS covering every British key, which
            // the table test above verifies.
            const double radius = *r_tabulkovy(k, 0, 0, 0, 0, nullptr);
            // Each of the four fillets adds a square of side r less a quarter circle, together (4
            // - pi) r². Steel weighs 0.00785 kg per mm² and metre. For UB254X146X31 that is 3918.1
            // + 49.6 mm², or 31.15 kg/m against the 31 in the key.
            const double kg = (flanges_web + (4 - std::numbers::pi) * radius * radius) * 0.00785;
            EXPECT_NEAR(kg, n[2].toDouble(), 0.02 * n[2].toDouble()) << r.kluc;
        } else if (k.startsWith(QLatin1String("W"))) {
            // The number behind the X is lb/ft, so it is converted first: W10X12 means 17.86 kg/m.
            // Its bare plates give 17.52, about 98 %, which lies inside the limits of 93 % and
            // 100.5 % checked below.
            const double kg = k.section(QLatin1Char('X'), 1).toDouble() * 1.48816394;
            const double from_dims = flanges_web * 0.00785;
            EXPECT_LT(from_dims, kg * 1.005) << r.kluc;
            EXPECT_GT(from_dims, kg * 0.93) << r.kluc;
        }
    }
}

TEST(Channels, MetricAndAmericanDesignations) {
    const std::string cisc = ": rozmery podľa tabuľky CISC, polomer zaoblenia nie je v katalógu — v NC1 r = 0";
    // A metric name leads to the CISC row, whose American name appears in the note and whose
    // nominal lb/ft comes along. The metric 15 is thus not the figure that weights are worked out
    // from.
    const auto z = kanal_zaznam(oq("C180x15"));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->nazov, u"C180x15"_s);
    EXPECT_EQ((std::tuple{z->kod, z->h, z->b, z->tw, z->tf}), (std::tuple{u"U"_s, 178.0, 53.0, 5.3, 9.3}));
    EXPECT_EQ(z->poznamka.toStdString(), "profil C180x15 (C7x9.8)" + cisc);
    EXPECT_EQ(z->lb_ft, 9.8);
    // The numbers are compared by value and not as text, which is why 15,0 and 15.00 and 0180 all
    // reach the row. The name returned is always the canonical one of that row.
    for (const char* same : {"C 180x15", "c180x15", "C180×15", "C180*15", "C-180X15", "C180x15,0", "C180x15.00",
                             "C0180*15"})
        EXPECT_EQ(kanal_zaznam(oq(same))->nazov, u"C180x15"_s) << same;

    const auto a = kanal_zaznam(oq("C 7 x 9.8"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nazov, u"C7x9.8"_s);
    // The American name uses the inch table: 7 in becomes 177.8 mm, where the metric name of the
    // same channel gives 178. The two names therefore yield slightly different records on purpose
    // of their sources, and must not be compared by dimensions.
    EXPECT_EQ((std::tuple{a->h, a->b, a->tw, a->tf}), (std::tuple{177.8, 53.086, 5.334, 9.296}));
    EXPECT_EQ(a->poznamka, u"profil C7x9.8: rozmery AISC v palcoch prepočítané na mm, polomer zaoblenia nie je v " u"katalógu — v NC1 r = 0"_s);
    EXPECT_EQ(a->lb_ft, 9.8);
    const auto c15 = kanal_zaznam(oq("C15x50"));
    EXPECT_EQ((std::tuple{c15->h, c15->b, c15->tw, c15->tf}), (std::tuple{381.0, 94.488, 18.186, 16.51}));

    const auto mc = kanal_zaznam(oq("MC8x18.7"));
    ASSERT_TRUE(mc);
    // MC names take the CISC millimetres even in American form: 203, not 8 x 25.4 = 203.2. The
    // note says "v mm" for that reason and mentions no conversion from inches.
    EXPECT_EQ((std::tuple{mc->h, mc->b, mc->tw, mc->tf}), (std::tuple{203.0, 75.0, 9.0, 12.7}));
    EXPECT_EQ(mc->poznamka,
              u"profil MC8x18.7: rozmery podľa tabuľky CISC v mm, polomer zaoblenia nie je v katalógu — v NC1 r = 0"_s);
    EXPECT_EQ(kanal_zaznam(oq("MC200x27.8"))->poznamka.toStdString(), "profil MC200x27.8 (MC8x18.7)" + cisc);
    // The trailing zero goes away in the canonical name, so both spellings of this channel end up
    // under one name.
    EXPECT_EQ(kanal_zaznam(oq("MC6x7.0"))->nazov, u"MC6x7"_s);
    EXPECT_EQ(kanal_zaznam(oq("MC6x7"))->h, 152.0);
    // Shows the tolerance from both sides: a difference of 0.0000001 is accepted, while 0.00001,
    // the first entry of the list below, is refused.
    EXPECT_TRUE(kanal_zaznam(oq("C7x9.8000001")));
    // Near misses. The series has to fit as well as the numbers, so MC180x15 and C8x18.7 fail.
    // Text behind the designation is not ignored, and a hyphen may follow the letters but cannot
    // separate the two numbers.
    for (const char* none : {"C7x9.80001", "C180x16", "MC180x15", "C8x18.7", "C180x15 S355", "UPN 200", "HEA200", "",
                             "C180-15"})
        EXPECT_EQ(kanal_zaznam(oq(none)), std::nullopt) << none;
    EXPECT_EQ(kanal_zaznam(std::nullopt), std::nullopt);

    const std::pair<const char*, std::optional<double>> weights[] = {
        {"C180x15", 14.58}, {"C7x9.8", 14.58}, {"C15x50", 74.41}, {"MC8x18.7", 27.83}, {"MC6x7", 10.42},
        {"MC6x7.0", 10.42}, {"HEA200", std::nullopt}, {"", std::nullopt}};
    // Weights are lb/ft times LBFT_KGM at two decimals: 9.8 x 1.4881639 = 14.584 gives 14.58 for
    // C7x9.8 and for C180x15 alike, since both names share the row. Anything that is not a channel
    // gives no value, not zero.
    for (const auto& [n, kg] : weights) EXPECT_EQ(hmotnost_kgm(oq(n)), kg) << n;
    EXPECT_EQ(hmotnost_kgm(std::nullopt), std::nullopt);

    // Takes normalised text and only splits it; whether such a channel exists is decided later.
    // The numbers stay in the units of the name, so 7 here is inches.
    const auto k = kanal_kluc(u"C7X9.8"_s);
    EXPECT_EQ(k->rad, u"C"_s);
    EXPECT_EQ(k->prve, 7.0);
    EXPECT_EQ(k->druhe, 9.8);
    EXPECT_EQ(kanal_kluc(u"MC200X27.8"_s)->rad, u"MC"_s);
    EXPECT_EQ(kanal_kluc(u"C180-15"_s), std::nullopt);

    const auto ca = kanal_ca(u"C180X15"_s);
    EXPECT_EQ(ca->first, (profiles::katalog::Rez{"C180x15", "U", 178, 53, 5.3, 9.3, 0.0}));
}

TEST(Channels, PickerNames) {
    const auto names = kanaly_mena();
    // Each of the 32 C rows and 40 MC rows contributes its metric and its American name: 2 x 32 +
    // 2 x 40 = 144. As this is a set, two equal names would lower the count.
    EXPECT_EQ(names.size(), 144u);
    for (const char* n : {"C180x15", "MC200x27.8", "C7x9.8", "MC8x18.7", "MC6x7"}) EXPECT_TRUE(names.count(base::to_q(n))) << n;
    for (const QString& n : names) {
        // Every offered name has to resolve and come back unchanged, or the picker would list a
        // section that the lookup then refuses or renames.
        const auto z = kanal_zaznam(n);
        ASSERT_TRUE(z) << n.toStdString();
        EXPECT_EQ(z->nazov, n);  // every name is already in canonical form
    }
    // The nominal weight of a row is the number of its American designation.
    for (const std::span<const Kanal> table : {std::span<const Kanal>(CISC_C), std::span<const Kanal>(CISC_MC)})
        for (const Kanal& r : table)
            EXPECT_EQ(QString::fromLatin1(r.americky).section(QLatin1Char('x'), 1).toDouble(), r.lb_ft) << r.metricky;
}

// ---- world fallback ----

class SvetovePriecinky : public ::testing::Test {
protected:
    // Writes one table under the common header and then points the world tables at the temporary
    // folder. Rows follow the header's column order, with empty fields for missing values. Several
    // calls in one test add files to the same folder. A failed open leaves only this helper, not
    // the test.
    void subor(const char* name, const QByteArray& rows) {
        QFile f(dir_.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nazov_kanonicky,aliasy,h,b,tw,tf,r1,r2,t,hmotnost_kg_m,zdroj\n" + rows);
        profiles::svet::detail::nastav_priecinok(dir_.path());
    }
    // The folder setting outlives the fixture, while the temporary folder is deleted with it.
    // Without the reset, later tests that expect the delivered tables would look in a folder that
    // is gone.
    void TearDown() override { profiles::svet::detail::nastav_priecinok(QString()); }
    // A new fixture object is made for each test, so each one begins with an empty folder and sees
    // no rows of another.
    QTemporaryDir dir_;
};

TEST(WorldFallback, RecordsAndNotes) {
    const auto gb = svet_zaloha(u"HW150x150"_s);
    ASSERT_TRUE(gb.first);
    EXPECT_EQ(gb.first, (profiles::katalog::Rez{"HW150x150", "I", 150, 150, 7, 10, 8}));
    EXPECT_EQ(gb.second, u"profil HW150x150 (GB/T 11263): rozmery z tabuľky normy"_s);

    const auto hss = svet_zaloha(u"HSS 6 x 4 x 1/16"_s);
    // The wall is 25.4 / 16 = 1.5875, shown as 1.59. The radius of 3.17 comes from twice the
    // unrounded wall, 3.175; doubling the rounded 1.59 would give 3.18.
    EXPECT_EQ(hss.first, (profiles::katalog::Rez{"HSS6x4x1/16", "M", 152.4, 101.6, 1.59, 1.59, 3.17}));
    EXPECT_EQ(hss.second,
              u"profil HSS6x4x1/16 (ASTM A500): rozmery z tabuľky normy (rozmery v palcoch prepočítané "
              u"na mm)"_s);
    // A size of the AISC table: its published figures, which give no corner radius.
    EXPECT_EQ(svet_zaloha(u"HSS 6 x 4 x 1/4"_s).first,
              (profiles::katalog::Rez{"HSS6X4X.250", "M", 152, 102, 6.35, 6.35, 0}));
    // A round tube: r of 0 is no gap for M and RO.
    const auto pipe = svet_zaloha(u"PIPE 2 STD"_s);
    EXPECT_EQ(pipe.first, (profiles::katalog::Rez{"PIPE2STD", "RO", 60.32, 60.32, 3.91, 3.91, 0}));
    EXPECT_EQ(pipe.second, u"profil PIPE2STD (ASME B36.10): rozmery z tabuľky normy (rozmery podľa ASME B36.10 v " u"palcoch prepočítané na mm)"_s);
    // One side and a wall describe a square tube, so the side is repeated in the name. Two
    // different sides, as in the next line, make it an RHS.
    EXPECT_EQ(svet_zaloha(u"□100×4"_s).first->nazov, u"SHS100x100x4"_s);
    EXPECT_EQ(svet_zaloha(u"□120×80×5"_s).first->nazov, u"RHS120x80x5"_s);
    EXPECT_EQ(svet_zaloha(u"○89×4"_s).first->nazov, u"RO89x4"_s);
    // A JIS H section from its name: r = 0 noted once although the record's
    // own note says so too in other words.
    EXPECT_EQ(svet_zaloha(u"H 300x150x6.5x9"_s).second,
              u"profil H300x150x6.5x9 (JIS G 3192): rozmery z tabuľky normy, polomer zaoblenia nie je v tabuľke — v " u"NC1 r = 0 (rozmery z názvu; polomer zaoblenia nie je v tabuľke — r = 0)"_s);
    // A tee: its own row (us_wt_mt_st.csv), with code T, which the drawing
    // converter refuses by its reason.
    EXPECT_EQ(svet_zaloha(u"WT22x204"_s).first, (profiles::katalog::Rez{"WT22X204", "T", 569, 409, 31, 55.1, 20.1}));
    // No dimensions, an ambiguous text: no record.
    for (const char* none : {"20Б1", "C15x50", "I12", "i 12", "I12.5", "20P", "XYZ", ""})
        EXPECT_EQ(svet_zaloha(base::to_q(none)), (Odpoved{})) << none;
    // World designations reach the lookup with note as its last step.
    EXPECT_EQ(profiles::katalog::najdi(oq("HW150x150")), gb.first);
}

TEST(WorldFallback, Ambiguity) {
    // The record stays the same in the next checks; only the written text changes. Latin "20P"
    // does not settle that the Cyrillic row is meant, whereas the Cyrillic letter or the word
    // "gost" does.
    const Profil gost = zaznam("ГОСТ 8240-97", "U", "20П");
    EXPECT_TRUE(svet_je_nejasny(u"20P"_s, gost));
    EXPECT_FALSE(svet_je_nejasny(u"20П"_s, gost));
    EXPECT_FALSE(svet_je_nejasny(u"20P gost"_s, gost));
    EXPECT_TRUE(svet_je_nejasny(u"Ё20P"_s, gost));  // Ё lies outside А..я
    const Profil gb = zaznam("GB/T 706", "I", "I12");
    // The bare size is open because the variants differ by a letter. Adding a, b or c settles it,
    // and neither case, blanks nor the form 12.5 changes the verdict.
    for (const char* t : {"I12", "i 12", "I12.5", "I 12"}) EXPECT_TRUE(svet_je_nejasny(base::to_q(t), gb)) << t;
    for (const char* t : {"I12a", "I12b", "I12c"}) EXPECT_FALSE(svet_je_nejasny(base::to_q(t), gb)) << t;
    EXPECT_TRUE(svet_profil(u"I20a"_s));
    EXPECT_FALSE(svet_profil(u"I12"_s));
}

TEST(WorldFallback, EveryGbHVariantAndTheJisIBeams) {
    // GB/T 11263 lists several sections under one nominal size: written
    // without thicknesses the size is refused, with them each variant is found.
    for (const char* nejasny : {"HN200x100", "HN 500 x 200", "HM500x300", "HM550x300", "HW500x500", "hw 400x400",
                                "HT100x50", "HN650x300"})
        EXPECT_EQ(svet_zaloha(base::to_q(nejasny)), (Odpoved{})) << nejasny;
    // Thicknesses select the row, and the record then carries that row's real size:
    // HM500x300x11x15 is returned as HM482x300x11x15 with h = 482. Name and height can thus differ
    // from what was typed.
    const std::pair<const char*, profiles::katalog::Rez> cases[] = {
        {"HN400x150", profiles::katalog::Rez{"HN400x150", "I", 400, 150, 8, 13, 13}},  // one variant only
        {"HM350x250", profiles::katalog::Rez{"HM350x250", "I", 340, 250, 9, 14, 13}},
        {"HN100x50", profiles::katalog::Rez{"HN100x50x5x7", "I", 100, 50, 5, 7, 0}},
        {"HN200x100x5.5x8", profiles::katalog::Rez{"HN200x100", "I", 200, 100, 5.5, 8, 8}},
        {"HN198x99x4.5x7", profiles::katalog::Rez{"HN198x99x4.5x7", "I", 198, 99, 4.5, 7, 0}},
        {"HN200x100x4.5x7", profiles::katalog::Rez{"HN198x99x4.5x7", "I", 198, 99, 4.5, 7, 0}},
        {"HM500x300x11x15", profiles::katalog::Rez{"HM482x300x11x15", "I", 482, 300, 11, 15, 0}},
        {"HW500x500x15x20", profiles::katalog::Rez{"HW492x465x15x20", "I", 492, 465, 15, 20, 0}},
    };
    for (const auto& [text, rez] : cases) EXPECT_EQ(svet_zaloha(base::to_q(text)).first, rez) << text;
    // The second variants carry no radius: NC1 gets r = 0 with the note.
    EXPECT_TRUE(svet_zaloha(u"HN198x99x4.5x7"_s).second->contains(u"polomer zaoblenia nie je v tabuľke"_s));

    // JIS G 3192 I-beams from their table, radius included; one the table
    // lacks still comes from its name with r = 0.
    const auto jis = svet_zaloha(u"I 200x100x7x10"_s);
    // The radius of 10 shows that the table row was used; a section built from its name alone
    // would have r = 0 and a note about it.
    EXPECT_EQ(jis.first, (profiles::katalog::Rez{"I200x100x7x10", "I", 200, 100, 7, 10, 10}));
    EXPECT_EQ(jis.second, u"profil I200x100x7x10 (JIS G 3192): rozmery z tabuľky normy"_s);
    EXPECT_EQ(svet_zaloha(u"I 150x75x5.5x9.5"_s).first, (profiles::katalog::Rez{"I150x75x5.5x9.5", "I", 150, 75, 5.5, 9.5, 0}));
    EXPECT_TRUE(svet_zaloha(u"I 100x75x5x8"_s).second->contains(u"rozmery z názvu"_s));
}

TEST_F(SvetovePriecinky, GostNamesAndTheirNote) {
    // Values are test data: the delivered ГОСТ tables hold none.
    subor("gost_shveler.csv", "20П,,200,76,5.2,9,,,,18.4,t\n");
    subor("gost_dvojtavr.csv", "20,,200,100,5.2,8.4,,,,21,t\n");
    const auto gost = svet_zaloha(u"Швеллер 20П"_s);
    // The record name is plain ASCII, with 20П turned into U20P, while the note keeps the Cyrillic
    // name of the standard. The empty r1 field becomes r = 0 and is mentioned in the note.
    EXPECT_EQ(gost.first, (profiles::katalog::Rez{"GOST-U20P", "U", 200, 76, 5.2, 9, 0}));
    EXPECT_EQ(gost.second, u"profil GOST-U20P (ГОСТ 8240-97): rozmery z tabuľky normy, polomer zaoblenia nie je v " u"tabuľke — v NC1 r = 0"_s);
    EXPECT_EQ(svet_zaloha(u"Двутавр 20"_s).first->nazov, u"GOST-I20"_s);
    EXPECT_EQ(profiles::katalog::najdi(oq("Швеллер 20П")), gost.first);
}

TEST_F(SvetovePriecinky, HSectionWithoutThicknessesIsAmbiguousWithTwoRows) {
    // The alias column makes the size ambiguous: the second row is really 198 x 99, but its alias
    // carries the nominal 200 x 100 of the first.
    subor("gb_h.csv", "HN200x100,,200,100,5.5,8,13,,,21.3,\nHN198x99,HN200x100x4.5x7,198,99,4.5,7,11,,,17.8,\n");
    EXPECT_EQ(svet_profil(u"HN200x100"_s), std::nullopt);  // HN200x100 and HN200x100x4.5x7: two rows
    EXPECT_TRUE(svet_profil(u"HN 200x100x5.5x8"_s));       // both thicknesses: never ambiguous
    EXPECT_EQ(svet_zaloha(u"HN200x100"_s), (Odpoved{}));
}

TEST_F(SvetovePriecinky, HSectionWithOneRowIsAccepted) {
    // Here the alias with thicknesses belongs to the same row as the short name. Two names of one
    // row do not count as two candidates, so the size is accepted.
    subor("gb_h.csv", "HN200x100,HN200x100x5.5x8,200,100,5.5,8,13,,,21.3,\nHN198x99,,198,99,4.5,7,11,,,17.8,\n");
    const auto p = svet_profil(u"HN200x100"_s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->h, 200.0);
}

TEST_F(SvetovePriecinky, GapsAndTheReasonSentence) {
    subor("gb_l.csv", "L50x50x5,,50,50,5,5,0,,,,\n");     // r1 of 0 on an angle: noted
    subor("gb_c.csv", "[10,,100,48,,8.5,8.5,,,,\n");        // no web thickness
    subor("asnzs_pfc.csv", "75PFC,,75,40,3.8,6.1,8,,,,\n");
    const auto l = svet_zaloha(u"L50x50x5"_s);
    EXPECT_EQ(l.first, (profiles::katalog::Rez{"L50x50x5", "L", 50, 50, 5, 5, 0}));
    EXPECT_TRUE(l.second->endsWith(QStringLiteral(", polomer zaoblenia nie je v tabuľke — v NC1 r = 0")));
    EXPECT_EQ(svet_zaloha(u"[10"_s), (Odpoved{}));

    // The sentence lists only what is absent. The row has h, b and tf, and its empty third
    // dimension is tw. A missing radius would not be listed, since it does not keep a section out
    // of NC1.
    EXPECT_EQ(dovod_zalohy(oq("[10")),
              u"profil [10 rozpoznaný (GB/T 706), ale v tabuľke chýbajú rozmery (tw) — ručne"_s);
    EXPECT_EQ(dovod_zalohy(oq("75PFC")), QString());  // it reaches NC1
    EXPECT_EQ(dovod_zalohy(oq("I12")), QString());    // not recognised here
    EXPECT_EQ(dovod_zalohy(oq("")), QString());
    EXPECT_EQ(dovod_zalohy(std::nullopt), QString());
}

TEST_F(SvetovePriecinky, UnavailableTablesRecogniseNothing) {
    // A folder that does not exist must behave like empty tables: no record, no reason and no
    // exception. TearDown puts the normal folder back afterwards.
    profiles::svet::detail::nastav_priecinok(dir_.path() + QStringLiteral("/missing"));
    EXPECT_EQ(svet_profil(u"HW300x300"_s), std::nullopt);
    EXPECT_EQ(svet_zaloha(u"HW300x300"_s), (Odpoved{}));
    EXPECT_EQ(dovod_zalohy(oq("HW300x300")), QString());
    // Records built from the name need no table, but the loading comes first.
    EXPECT_EQ(profiles::katalog::najdi(oq("XYZ")), std::nullopt);
}

TEST(ReasonSentence, TeesAndMissingDimensions) {
    // The fallback does return a record for this tee, yet a reason is still given, because its
    // code T is not one the converter writes. The shape is named here, not missing dimensions.
    EXPECT_EQ(dovod_zalohy(oq("WT22x204")),
              u"profil WT22x204 rozpoznaný (AISC (ASTM A6)), ale tvar T Converter nepodporuje — ručne"_s);
    EXPECT_EQ(dovod_zalohy(oq("20Б1")),
              u"profil 20Б1 rozpoznaný (ГОСТ Р 57837), ale v tabuľke chýbajú rozmery (h, b, tw, tf) — ručne"_s);
    EXPECT_EQ(dovod_zalohy(oq("HW150x150")), QString());  // it reaches NC1
    // Three variants of one nominal size: named.
    EXPECT_EQ(dovod_zalohy(oq("HW300x300")),
              u"profil HW300x300 má v tabuľke GB/T 11263 viac riadkov (HW294x302x12x12, HW300x300, HW300x305x15x15) "
              u"a nič neurčuje ktorý — ručne"_s);
    // A tube record with its diameter and wall but no width names no gap.
    Profil ro = zaznam("X", "RO", "T1");
    ro.dstv_kod = QStringLiteral("RO");
    ro.h = 60;
    ro.t = 3;
    EXPECT_EQ(profiles::katalog::detail::dovod_pre_zaznam(u"T1"_s, ro, false),
              u"profil T1 rozpoznaný (X), ale v tabuľke chýbajú rozmery (?) — ručne"_s);
    // With true as the last argument the same incomplete record gives an empty text: once the
    // lookup resolves a designation there is nothing to explain.
    EXPECT_EQ(profiles::katalog::detail::dovod_pre_zaznam(u"T1"_s, ro, true), QString());
    Profil m = zaznam("X", "M", "T2");
    m.dstv_kod = QStringLiteral("M");
    m.h = 60;
    // A hollow section needs h, b and one wall t, so with only h set the sentence names b and t
    // and does not ask for tw and tf.
    EXPECT_EQ(profiles::katalog::detail::dovod_pre_zaznam(u"T2"_s, m, false),
              u"profil T2 rozpoznaný (X), ale v tabuľke chýbajú rozmery (b, t) — ručne"_s);
}

}  // namespace

}  // namespace katalog_test
