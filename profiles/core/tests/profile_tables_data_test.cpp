// Integrity of the rolled-section table: the designations, their order,
// series and standards; the compiled rows against their reviewed CSV; the
// reference rows; the pattern of absent radii; and every row's area and mass
// recomputed from its dimensions, which catches transcription errors.

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "profiles/core/profile_tables_data.hpp"
#include "profiles/core/tests/csv_subor.hpp"

namespace {

using profiles::core::RIADKY;
using profiles::core::Riadok;
using profiles::testing::nacitaj_csv;

// One expected block of the table. The order of the blocks, and of the designations within each,
// is itself expected, because the flattened list is compared with the CSV row by row.
struct OcakavanaSeria {
    QString series;
    QString norma;
    QStringList designations;
};

// Skipping empty parts lets the size lists be broken over several string literals, where doubled
// or trailing blanks would otherwise become empty sizes.
QStringList slova(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// prefix + each size + suffix.
QStringList rad(const QString& prefix, const char* sizes, const QString& suffix = {}) {
    QStringList out;
    // Prefix and suffix carry their own blanks: "HE " + "100" + " AA" gives "HE 100 AA".
    for (const QString& s : slova(sizes)) out << prefix + s + suffix;
    return out;
}

// "HE 400 x 299" for a nominal size and its masses.
QStringList hmotnosti(const QString& prefix, const char* groups) {
    QStringList out;
    for (const QString& group : QString::fromUtf8(groups).split(QLatin1Char(';'))) {
        // Every group needs its colon, since the part behind it is read without a check.
        const QStringList parts = group.split(QLatin1Char(':'));
        const QString size = parts[0].trimmed();
        // Masses stay text and are never parsed, so "93.0" yields "HD 260 x 93.0" with its zero,
        // as the table writes it.
        for (const QString& m : parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out << prefix + size + QStringLiteral(" x ") + m;
    }
    return out;
}

// "L 200x200x12" for leg pairs and thicknesses ("200x200: 12-28" is a run).
QStringList uholniky(const char* groups) {
    QStringList out;
    for (const QString& group : QString::fromUtf8(groups).split(QLatin1Char(';'))) {
        const QStringList parts = group.split(QLatin1Char(':'));
        const QString pair = parts[0].trimmed();
        for (const QString& t : parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (t.contains(QLatin1Char('-'))) {
                // A run includes both ends: "10-20" gives eleven thicknesses. Runs and single
                // values can be mixed, so "13-20 22" gives nine. Runs work in whole millimetres
                // only; a thickness such as 4.5 must be listed singly and is passed on as text.
                const int a = t.section(QLatin1Char('-'), 0, 0).toInt(), b = t.section(QLatin1Char('-'), 1, 1).toInt();
                for (int x = a; x <= b; ++x) out << QStringLiteral("L ") + pair + QLatin1Char('x') + QString::number(x);
            } else {
                out << QStringLiteral("L ") + pair + QLatin1Char('x') + t;
            }
        }
    }
    return out;
}

// ISLB n, with "ISLB(P) n" right after the sizes that have it.
QStringList s_variantom_p(const QString& series, const char* sizes, const char* p_sizes) {
    const QStringList p = slova(p_sizes);
    QStringList out;
    for (const QString& s : slova(sizes)) {
        out << series + QLatin1Char(' ') + s;
        // The list is searched for the whole size, not for a part of the text. For ISLB this puts
        // "ISLB(P) 100" between "ISLB 100" and "ISLB 125", which is the order the table must have.
        if (p.contains(s)) out << series + QStringLiteral("(P) ") + s;
    }
    return out;
}

// The table's series and designations as the standards list them.
std::vector<OcakavanaSeria> ocakavane_serie() {
    // Size lists shared by several series: 18 sizes serve both IPE A and IPE, and 24 serve the
    // four HE series AA, A, B and M. A change here alters each of them.
    const char* ipe18 = "80 100 120 140 160 180 200 220 240 270 300 330 360 400 450 500 550 600";
    const char* he24 = "100 120 140 160 180 200 220 240 260 280 300 320 340 360 400 450 500 550 600 650 700 800 900 1000";
    const QString en = QStringLiteral("EN 10365"), is = QStringLiteral("IS 808"), jis = QStringLiteral("JIS G 3192");
    // The underscore holds a place for a blank inside a designation, because the list itself is
    // split at blanks; with_blank puts the blank back, so "125_(13.1)" ends as "ISMC 125 (13.1)".
    // ISMC and ISMCP share this list and differ only in the prefix.
    const char* ismc =
        "75 100 125_(13.1) 125_(13.7) 150_(16.8) 150_(17.7) 175_(19.6) 175_(21.7) 200_(22.3) 200_(24.3) "
        "225_(26.1) 225_(30.7) 250_(30.6) 250_(34.2) 250_(38.1) 300_(36.3) 300_(41.5) 300_(46.2) 350 400";
    auto with_blank = [](QStringList l) {
        for (auto& s : l) s.replace(QLatin1Char('_'), QLatin1Char(' '));
        return l;
    };
    // The entries stand in table order, and one test also takes the angles by their position, so a
    // new series has to go where its rows stand. The series code need not be the start of the
    // designation: HPA rows begin with "HP", JISH rows with "H", JISC rows with "C", and the
    // smallest UPN rows with "U". HP and HPA share the size 360 but no mass there, which keeps
    // their designations distinct.
    return {
        {"IPEAA", en, rad("IPE AA ", "80 100 120 140 160 180 200 220 240")},
        {"IPEA", en, rad("IPE A ", ipe18)},
        {"IPE", en, rad("IPE ", ipe18)},
        {"IPEO", en, rad("IPE O ", "180 200 220 240 270 300 330 360 400 450 500 550 600")},
        {"IPEV", en, rad("IPE V ", "400 450 500 550 600")},
        {"IPE750", en, rad("IPE 750 x ", "134 137 147 173 196 210 220")},
        {"HEAA", en, rad("HE ", he24, " AA")},
        {"HEA", en, rad("HE ", he24, " A")},
        {"HEB", en, rad("HE ", he24, " B")},
        {"HEM", en, rad("HE ", he24, " M")},
        {"HEC", QStringLiteral("ArcelorMittal"), rad("HE ", "100 120 140 160 180 200 220 240 260 280 300 320", " C")},
        {"HEX", en,
         hmotnosti("HE ", "400: 299 347 403; 450: 312 368 436 519; 500: 320 379 451 534; 550: 330 393 466 552;"
                          "600: 337 340 399 402 477 564; 650: 343 347 407 410 487 579; 700: 352 356 418 421 500 594;"
                          "800: 373 377 444 448 531 627; 900: 391 396 466 471 557 661;"
                          "1000: 249 393 415 438 494 584 694")},
        {"HL", en,
         hmotnosti("HL ", "920: 342 344 365 368 387 390 417 420 446 449 488 491 534 537 585 588 653 656 725 784 787 "
                          "967 970 1077 1194 1269 1377")
             + rad("HL 1000 ", "M B A AA")
             + hmotnosti("HL ", "1000: 443 477 483 539 554 591 642 748 825 883 976")
             + rad("HL 1100 ", "R M C B A") + hmotnosti("HL ", "1100: 366 466 548 607")},
        {"HLZ", QStringLiteral("ArcelorMittal"), rad("HLZ 1100 ", "D C B A")},
        {"HD", en,
         hmotnosti("HD ", "260: 54.1 68.2 93.0 114 142 172 225 299; 320: 74.2 97.6 127 158 198 245 300;"
                          "360: 134 147 162 179 196;"
                          "400: 187 216 237 262 287 314 347 382 421 463 509 551 592 634 677 744 818 900 990 1086 "
                          "1202 1299 1384")},
        {"HP", en,
         hmotnosti("HP ", "200: 43 53; 220: 57; 260: 75 87; 305: 79 88 95 110 126 149 180 186 223;"
                          "320: 88 103 117 147 184; 360: 109 133 152 174 180; 400: 122 140 158 176 194 213 231;"
                          "460: 202 234 269 304")},
        {"HPA", QStringLiteral("ASTM A6M"),
         hmotnosti("HP ", "250: 62 85; 310: 79 93 110 125 132; 360: 108 132; 410: 151 181 211 242 272")},
        {"IPN", en,
         rad("IPN ", "80 100 120 140 160 180 200 220 240 260 280 300 320 340 360 380 400 425 450 475 500 550 600")},
        {"UPN", en,
         QStringList{"U 30", "U 30x15", "U 40", "U 40x20", "U 50", "U 50x25", "U 60", "U 65"}
             + rad("UPN ", "80 100 120 140 160 180 200 220 240 260 280 300 320 350 380 400")},
        {"UPE", en, rad("UPE ", "80 100 120 140 160 180 200 220 240 270 300 330 360 400")},
        {"UAP", QStringLiteral("NF A 45-255"), rad("UAP ", "80 100 130 150 175 200 220 250 300")},
        {"T", QStringLiteral("EN 10055"), rad("T ", "20 25 30 35 40 45 50 60 70 80 90 100 120 140")},
        {"L", QStringLiteral("EN 10056-1"),
         uholniky("20x20: 3; 25x25: 3 4 5; 30x20: 3 4; 30x30: 3 4 5; 35x35: 4 5; 40x20: 3 4; 40x25: 4;"
                  "40x40: 3 4 5 6; 45x30: 3 4 5; 45x45: 3 4 4.5 5 6 7; 50x30: 4 5; 50x40: 4 5;"
                  "50x50: 3 4 5 6 7 8 9; 55x55: 4 5 6; 60x30: 5 7; 60x40: 5 6 7; 60x60: 4 5 6 7 8 10;"
                  "63x63: 5 6 6.5; 65x50: 5 7 9; 65x65: 4 5 6 7 8 9 10 11; 70x50: 6; 70x70: 5 6 7 8 9 10;"
                  "75x50: 5 6 7 8 9; 75x55: 5 7 9; 75x75: 4 5 6 7 8 9 10; 80x40: 6 8; 80x60: 7; 80x65: 6 8 10;"
                  "80x80: 5 6 7 8 9 10; 90x60: 6 8; 90x90: 5 6 7 8 9 10 11 12 16; 100x50: 6 8 10;"
                  "100x65: 7 8 9 10 11 12; 100x75: 7 8 9 10 11 12; 100x100: 6 7 8 9 10 11 12 13 14 15 16 18;"
                  "110x70: 10 12; 110x110: 6 7 8 9 10 11 12 14; 120x80: 8 10 12; 120x120: 7 8 9 10 11 12 13 14 15 16;"
                  "125x75: 8 10 12; 130x65: 8 10 12; 130x75: 8 10; 130x90: 10 12 14;"
                  "130x130: 8 9 10 11 12 13 14 15 16; 135x65: 8 10; 140x90: 8 10 12 14;"
                  "140x140: 9 10 11 12 13 14 15 16 18; 150x75: 9 10 11 12 15; 150x90: 10 11 12 15;"
                  "150x100: 10 12 14; 150x150: 10-20; 160x80: 10 12 14; 160x160: 12-20; 180x90: 10 12;"
                  "180x180: 13-20 22; 200x100: 10 12 14 15 16; 200x150: 12 15 18; 200x200: 12-28;"
                  "250x90: 12 14 16; 250x250: 17-35; 300x300: 25-35")},
        {"ISJB", is, rad("ISJB ", "150 175 200 225")},
        {"ISLB", is,
         s_variantom_p("ISLB", "75 100 125 150 175 200 225 250 275 300 325 350 400 450 500 550 600", "100 175 200 300")},
        {"ISMB", is, rad("ISMB ", "100 125 150 175 200 225 250 300 350 400 450 500 550 600")},
        {"ISWB", is,
         with_blank(rad("ISWB ", "150 175 200_(28.8) 200_(52.0) 225 250 300 350 400 450 500 550 600_(134) 600_(145)"))},
        {"ISHB", is,
         with_blank(rad("ISHB ", "150_(27.1) 150_(30.6) 150_(34.6) 200_(37.3) 200_(40.0) 225_(43.1) 225_(46.8) "
                                 "250_(51.0) 250_(54.7) 300_(58.8) 300_(63.0) 350_(67.4) 350_(72.4) 400_(77.4) "
                                 "400_(82.2) 450_(87.2) 450_(92.5)"))},
        {"ISSC", is, rad("ISSC ", "100 120 140 150 160 180 200 220 250")},
        {"ISJC", is, rad("ISJC ", "100 125 150 175 200")},
        {"ISLC", is, s_variantom_p("ISLC", "75 100 125 150 175 200 225 250 300 350 400", "125 150 200 300")},
        {"ISMC", is, with_blank(rad("ISMC ", ismc))},
        {"ISMCP", is, with_blank(rad("ISMCP ", ismc))},
        {"JISH", jis,
         rad("H ", "100x50x5x7 100x100x6x8 125x60x6x8 125x125x6.5x9 148x100x6x9 150x75x5x7 150x150x7x10 "
                   "175x90x5x8 175x175x7.5x11 194x150x6x9 198x99x4.5x7 200x100x5.5x8 200x200x8x12 200x204x12x12 "
                   "244x175x7x11 248x124x5x8 250x125x6x9 250x250x9x14 250x255x14x14 294x200x8x12 294x302x12x12 "
                   "298x149x5.5x8 300x150x6.5x9 300x300x10x15 300x305x15x15 340x250x9x14 344x348x10x16 "
                   "346x174x6x9 350x175x7x11 350x350x12x19 388x402x15x15 390x300x10x16 394x398x11x18 "
                   "396x199x7x11 400x200x8x13 400x400x13x21 400x408x21x21 414x405x18x28 428x407x20x35 "
                   "440x300x11x18 446x199x8x12 450x200x9x14 458x417x30x50 482x300x11x15 488x300x11x18 "
                   "496x199x9x14 498x432x45x70 500x200x10x16 506x201x11x19 582x300x12x17 588x300x12x20 "
                   "594x302x14x23 600x200x11x17 692x300x13x20 700x300x13x24 792x300x14x22 800x300x14x26 "
                   "890x299x15x23 900x300x16x28 912x302x18x34 918x303x19x37")},
        {"JISC", jis,
         rad("C ", "75x40x5x7 100x50x5x7.5 125x65x6x8 150x75x6.5x10 150x75x9x12.5 180x75x7x10.5 200x80x7.5x11 "
                   "200x90x8x13.5 250x90x9x13 250x90x11x14.5 300x90x9x13 300x90x10x15.5 300x90x12x16 "
                   "380x100x10.5x16 380x100x13x16.5 380x100x13x20")},
    };
}

std::optional<double> profile_tables_data_cislo(const QString& s) {
    if (s.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    EXPECT_TRUE(ok) << s.toStdString();
    return v;
}

// Relative to the source directory that nacitaj_csv puts in front.
const QString kCsv = QStringLiteral("profiles/data/riadky.csv");

TEST(RolledSectionData, DesignationsSeriesAndStandardsAreThoseOfTheStandards) {
    const auto csv = nacitaj_csv(kCsv);
    std::vector<std::array<QString, 3>> expected;
    std::map<QString, int> per_series;
    for (const OcakavanaSeria& s : ocakavane_serie())
        for (const QString& d : s.designations) expected.push_back({s.series, d, s.norma});
    // Both size checks are ASSERTs because the loop reads the two lists with the same index; the
    // second also catches a CSV that could not be read or had rows skipped.
    ASSERT_EQ(expected.size(), 977u);
    ASSERT_EQ(csv.riadky.size(), expected.size());
    std::set<QString> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The row is const, so asking for a column that the file lacks yields an empty string and
        // inserts nothing, and the comparison then fails.
        const auto& row = csv.riadky[i];
        EXPECT_EQ(row["series"], expected[i][0]) << "row " << i;
        EXPECT_EQ(row["designation"], expected[i][1]) << "row " << i;
        EXPECT_EQ(row["norma"], expected[i][2]) << "row " << i;
        // insert reports false for a designation already seen. Designations must be unique across
        // all series, because the tests below pick out rows by the designation alone.
        EXPECT_TRUE(seen.insert(row["designation"]).second) << "twice: " << row["designation"].toStdString();
    }
    // The angle listing: 61 leg pairs, 198 equal-leg and 102 unequal-leg rows.
    int equal = 0, unequal = 0;
    std::set<QString> pairs;
    const auto listing = ocakavane_serie();
    // Guards the fixed position: a series added ahead of the angles would shift them, and the
    // counts below would describe other rows.
    ASSERT_EQ(listing[22].series, QStringLiteral("L"));
    for (const QString& d : listing[22].designations) {
        // Dropping "L " and splitting "45x45x4.5" leaves the two legs and the thickness. The legs
        // are compared as text, which is enough because both are written the same way.
        const QStringList n = d.mid(2).split(QLatin1Char('x'));
        pairs.insert(n[0] + QLatin1Char('x') + n[1]);
        (n[0] == n[1] ? equal : unequal)++;
    }
    EXPECT_EQ(pairs.size(), 61u);
    EXPECT_EQ(equal, 198);
    EXPECT_EQ(unequal, 102);
}

// The values a row of its series has when the standard gives all of them:
// h, b, tw, tf, area and mass always; the radii where the standard has them.
const std::set<std::string> kBezPaty = {"IPEAA", "IPEA", "IPE", "IPEO", "IPEV", "IPE750", "HEAA",
                                        "HEA",   "HEB",  "HEM", "HEC",  "HEX",  "HL",     "HLZ",
                                        "HD",    "HP",   "HPA", "UPE",  "UAP",  "JISH"};
// Angles for which neither radius is given. Both predicates below consult this set, so that their
// missing radii do not count as gaps in the table.
const std::set<std::string> kBezPolomerov = {"L 60x30x7", "L 75x50x5", "L 80x65x6", "L 130x75x8", "L 130x75x10"};
// False means that the root radius is absent by rule, not by oversight. chybajuce then leaves it
// out of the missing values, and the radii test insists that the row has none.
bool ma_r1(const std::string& series, const std::string& designation) {
    return series != "HLZ" && !kBezPolomerov.count(designation);
}
// T 45 is an exception within its series: the other tees are expected to have a toe radius.
bool ma_r2(const std::string& series, const std::string& designation) {
    return !kBezPaty.count(series) && designation != "T 45" && !kBezPolomerov.count(designation);
}

// The names of the values a row lacks of those its series has, in column order.
QStringList chybajuce(const Riadok& r) {
    // The names and their order are those of the CSV columns, because the joined list is matched
    // word for word against the source text. A row lacking h and the mass must say "PARTIAL (h,
    // kg_per_m missing): ".
    QStringList out;
    const std::pair<const char*, const std::optional<double>*> stlpce[] = {
        {"h", &r.h},   {"b", &r.b},   {"tw", &r.tw},          {"tf", &r.tf},
        {"r1", &r.r1}, {"r2", &r.r2}, {"area_cm2", &r.A_cm2}, {"kg_per_m", &r.kg_m}};
    for (const auto& [meno, hodnota] : stlpce) {
        // A radius the row is not supposed to have is no gap; without these two checks every
        // complete IPE row would be reported as partial for its toe radius.
        if (std::string_view(meno) == "r1" && !ma_r1(r.series, r.designation)) continue;
        if (std::string_view(meno) == "r2" && !ma_r2(r.series, r.designation)) continue;
        if (!*hodnota) out << QString::fromLatin1(meno);
    }
    return out;
}

TEST(RolledSectionData, CompiledRowsAreTheRowsOfTheReviewedTable) {
    const auto csv = nacitaj_csv(kCsv);
    // Ends the test on a different row count, since the loop reads both tables with one index.
    ASSERT_EQ(RIADKY.size(), csv.riadky.size());
    const char* numeric[] = {"h", "b", "tw", "tf", "r1", "r2", "area_cm2", "kg_per_m"};
    int full = 0, partial = 0, absent = 0;
    for (size_t k = 0; k < RIADKY.size(); ++k) {
        const auto& row = csv.riadky[k];
        const Riadok& r = RIADKY[k];
        const std::string d = row["designation"].toStdString();
        SCOPED_TRACE(d);
        EXPECT_EQ(QString::fromUtf8(r.series), row["series"]);
        EXPECT_EQ(QString::fromUtf8(r.designation), row["designation"]);
        EXPECT_EQ(QString::fromUtf8(r.norma), row["norma"]);
        // Optionals are compared exactly and without tolerance: both sides come from the same
        // decimal text, and an absent value equals only another absent one. A compiled 0 for an
        // empty field would therefore fail.
        EXPECT_EQ(r.h, profile_tables_data_cislo(row["h"]));
        EXPECT_EQ(r.b, profile_tables_data_cislo(row["b"]));
        EXPECT_EQ(r.tw, profile_tables_data_cislo(row["tw"]));
        EXPECT_EQ(r.tf, profile_tables_data_cislo(row["tf"]));
        EXPECT_EQ(r.r1, profile_tables_data_cislo(row["r1"]));
        EXPECT_EQ(r.r2, profile_tables_data_cislo(row["r2"]));
        EXPECT_EQ(r.A_cm2, profile_tables_data_cislo(row["area_cm2"]));
        EXPECT_EQ(r.kg_m, profile_tables_data_cislo(row["kg_per_m"]));
        // Every row names where its values come from, or that none was found;
        // a partial row names exactly the values it lacks.
        const QString& source = row["source"];
        const QStringList missing = chybajuce(r);
        // This looks at the CSV fields, whereas the missing names come from the compiled row. A
        // row without any number has missing values as well, so the wholly empty case must be
        // tested before the partial one.
        bool any = false;
        for (const char* c : numeric) any = any || !row[c].isEmpty();
        if (!any) {
            ++absent;
            EXPECT_TRUE(source.startsWith(QLatin1String("NOT FILLED"))) << source.toStdString();
        } else if (!missing.isEmpty()) {
            ++partial;
            EXPECT_TRUE(source.startsWith(QStringLiteral("PARTIAL (") + missing.join(QStringLiteral(", ")) +
                                          QStringLiteral(" missing): ")))
                << source.toStdString();
        } else {
            ++full;
            EXPECT_FALSE(source.isEmpty() || source.startsWith(QLatin1String("NOT FILLED")) ||
                         source.startsWith(QLatin1String("PARTIAL")))
                << source.toStdString();
        }
    }
    // The shared section data and its supplement give these.
    EXPECT_EQ(full, 869);
    // The three classes divide the table: 869 + 22 + 86 = 977. Filling in or clearing a value can
    // move a row from one class to another, and then its source text and these counts must change
    // together.
    EXPECT_EQ(partial, 22);
    EXPECT_EQ(absent, 86);
}

TEST(RolledSectionData, ReferenceRowsHoldTheirValues) {
    // Marks a value the row must not have; an empty optional equals only another empty one, so a 0
    // in its place fails.
    const std::optional<double> x;
    struct Case {
        const char* series;
        const char* designation;
        const char* norma;
        std::optional<double> h, b, tw, tf, r1, r2, A, kg;
    };
    // Besides plain rows the list holds special cases: HLZ 1100 A and L 60x30x7 have no radii, U
    // 30x15 belongs to the UPN series, and HP 250 x 62 weighs 62.7, so the number in a name is not
    // always the table's mass. The columns follow the order h, b, tw, tf, r1, r2, area, mass.
    const Case cases[] = {
        {"IPE", "IPE 200", "EN 10365", 200, 100, 5.6, 8.5, 12, x, 28.48, 22.4},
        {"HEA", "HE 200 A", "EN 10365", 190, 200, 6.5, 10, 18, x, 53.8, 42.3},
        {"HEX", "HE 1000 x 249", "EN 10365", 980, 300, 16.5, 26, 30, x, 316.8, 249},
        {"HD", "HD 400 x 187", "EN 10365", 368, 391, 15, 24, 20, x, 237.6, 187},
        {"HLZ", "HLZ 1100 A", "ArcelorMittal", 1075.4, 458, 20, 31, x, x, 500.8, 393},
        {"HPA", "HP 250 x 62", "ASTM A6M", 246, 256, 10.5, 10.7, 13, x, 79.82, 62.7},
        {"UPN", "U 30x15", "EN 10365", 30, 15, 4, 4.5, 4.5, 2, 2.21, 1.74},
        {"UPN", "UPN 100", "EN 10365", 100, 50, 6, 8.5, 8.5, 4.5, 13.5, 10.6},
        {"T", "T 50", "EN 10055", 50, 50, 6, 6, 6, 3, 5.66, 4.44},
        {"L", "L 80x80x8", "EN 10056-1", 80, 80, 8, 8, 10, 5, 12.3, 9.63},
        {"L", "L 60x30x7", "EN 10056-1", 60, 30, 7, 7, x, x, 5.85, 4.59},
        {"ISHB", "ISHB 150 (27.1)", "IS 808", 150, 150, 5.4, 9, 8, 4, 34.5, 27.1},
        {"JISH", "H 200x100x5.5x8", "JIS G 3192", 200, 100, 5.5, 8, 8, x, 26.67, 20.9},
        {"JISC", "C 100x50x5x7.5", "JIS G 3192", 100, 50, 5, 7.5, 8, 4, 11.92, 9.36},
    };
    // The rows are found by designation and not by index, so these checks do not depend on the
    // table order. The string_view compares characters; two plain char pointers would compare
    // addresses.
    for (const Case& c : cases) {
        const Riadok* found = nullptr;
        for (const Riadok& r : RIADKY)
            if (std::string_view(r.designation) == c.designation) found = &r;
        ASSERT_NE(found, nullptr) << c.designation;
        EXPECT_STREQ(found->series, c.series);
        EXPECT_STREQ(found->norma, c.norma);
        EXPECT_EQ(found->h, c.h) << c.designation;
        EXPECT_EQ(found->b, c.b) << c.designation;
        EXPECT_EQ(found->tw, c.tw) << c.designation;
        EXPECT_EQ(found->tf, c.tf) << c.designation;
        EXPECT_EQ(found->r1, c.r1) << c.designation;
        EXPECT_EQ(found->r2, c.r2) << c.designation;
        EXPECT_EQ(found->A_cm2, c.A) << c.designation;
        EXPECT_EQ(found->kg_m, c.kg) << c.designation;
    }
}

// This checks one direction only, that no radius stands where none belongs. A radius that is
// missing although its series has one is not an error here; chybajuce lists it, and the row then
// counts as partial in the test of the compiled rows.
TEST(RolledSectionData, RadiiAreAbsentExactlyWhereTheStandardsGiveNone) {
    for (const Riadok& r : RIADKY) {
        // No row carries a radius that its standard does not give ...
        if (!ma_r1(r.series, r.designation)) {
            EXPECT_FALSE(r.r1) << r.designation;
        }
        if (!ma_r2(r.series, r.designation)) {
            EXPECT_FALSE(r.r2) << r.designation;
        }
        // ... and every value present is a size.
        for (const auto* v : {&r.h, &r.b, &r.tw, &r.tf, &r.A_cm2, &r.kg_m}) {
            // Absent values are passed over, but a 0 that takes the place of an unknown value is
            // caught here.
            if (*v) {
                EXPECT_GT(**v, 0) << r.designation;
            }
        }
        // Angles and tees have a single thickness, stored in both fields.
        if ((std::string_view(r.series) == "L" || std::string_view(r.series) == "T") && r.tw) {
            EXPECT_EQ(r.tw, r.tf) << r.designation;
        }
    }
}

// The cross-section area in cm² from the dimensions. Flanges of IPN, UPN and
// the IS 808 sections are tapered; their tf is the mean thickness, so the
// rectangles are exact up to the fillets (UPN states tf at half the width,
// the outstand's mean lies 4 % of tw thinner).
double plocha_z_rozmerov(const Riadok& r) {
    // Needs h, b, tw and tf to be present, as they are dereferenced unchecked; the callers see to
    // that. Absent radii count as 0. Lengths are in mm, and the division at the end turns mm² into
    // cm².
    const std::string_view s = r.series;
    const double h = *r.h, b = *r.b, tw = *r.tw, tf = *r.tf, r1 = r.r1.value_or(0), r2 = r.r2.value_or(0);
    double a;
    if (s == "L") {
        // One fillet of r1 is added at the root and two corners of r2 are taken off at the toes,
        // each worth (1 - pi/4) * r². For L 80x80x8 with radii 10 and 5 this is 8 * 152 + 0.2146 *
        // 50 = 1226.7 mm², or 12.27 cm².
        a = tw * (h + b - tw) + (1 - std::numbers::pi / 4) * (r1 * r1 - 2 * r2 * r2);
    } else if (s == "T") {
        // The flange counts over its full width and the stem only below it, so the overlap is not
        // counted twice. Two root fillets are added and four corner areas of r2 are removed.
        a = b * tf + (h - tf) * tw + (1 - std::numbers::pi / 4) * (2 * r1 * r1 - 4 * r2 * r2);
    } else if (s == "UPN") {
        // A channel has two fillets and two toes, hence 2 - pi/2. UPN 100 gives 600 + 2 * 8.26 *
        // 44 + 0.4292 * 52 = 1349.2 mm², against 13.5 cm² in the table.
        a = h * tw + 2 * (tf - 0.04 * tw) * (b - tw) + (2 - std::numbers::pi / 2) * (r1 * r1 - r2 * r2);
    } else if (s == "UPE" || s == "UAP" || s == "JISC" || s == "ISJC" || s == "ISLC" || s == "ISMC" || s == "ISMCP") {
        a = h * tw + 2 * tf * (b - tw) + (2 - std::numbers::pi / 2) * (r1 * r1 - r2 * r2);
    } else {
        a = h * tw + 2 * tf * (b - tw) + (4 - std::numbers::pi) * (r1 * r1 - r2 * r2);
    }
    return a / 100.0;
}

TEST(RolledSectionData, AreaAgreesWithTheDimensions) {
    // IPE 200 gives the table's 28.48 cm² to the hundredth.
    for (const Riadok& r : RIADKY) {
        if (std::string_view(r.designation) == "IPE 200") {
            EXPECT_NEAR(plocha_z_rozmerov(r), 28.48, 0.005);
        }
        if (std::string_view(r.designation) == "L 80x80x8") {
            // The table rounds this area to 12.3; the formula is held against the finer value
            // here.
            EXPECT_NEAR(plocha_z_rozmerov(r), 12.27, 0.005);
        }
    }
    for (const Riadok& r : RIADKY) {
        // Without the root radius the fillets are unknown (HLZ, five angles,
        // rows whose source gives none): the check would measure the missing
        // radius, not the row.
        if (!r.r1 || !r.h || !r.b || !r.tw || !r.tf || !r.A_cm2) continue;
        // The margin is relative, 2 % of the table's area, which leaves room for rounded small
        // areas and for the mean-thickness treatment of tapered flanges. For IPE 200 it is about
        // 0.57 cm². A row with only the toe radius absent is still checked, with 0 in its place.
        EXPECT_NEAR(plocha_z_rozmerov(r), *r.A_cm2, 0.02 * *r.A_cm2) << r.designation;
    }
}

TEST(RolledSectionData, MassAgreesWithTheArea) {
    // Rows whose published mass and area disagree by more than their rounding:
    // the values are the standards' (kept as published), pinned here so that
    // any other disagreement shows up as a transcription error.
    const std::map<std::string, std::pair<double, double>> published = {
        {"IPE V 450", {132, 107}},         {"IPN 80", {7.6, 5.9}},
        {"U 50x25", {4.9, 3.9}},           {"L 100x100x18", {32.9, 26.2}},
        {"L 110x110x14", {29, 23.3}},      {"ISHB 150 (30.6)", {38.4, 30.6}},
        {"ISHB 150 (34.6)", {42.9, 34.6}}, {"ISMC 175 (21.7)", {27.3, 21.7}},
        {"ISMC 225 (30.7)", {38.7, 30.7}},
    };
    // Counts the listed rows actually met, so that an entry in the list that no longer matches any
    // row is noticed at the end.
    size_t pinned = 0;
    for (const Riadok& r : RIADKY) {
        if (!r.A_cm2 || !r.kg_m) continue;
        // One cm² over one metre is 0.0001 m³, which weighs 0.785 kg. IPE 200 gives 28.48 * 0.785
        // = 22.36 against 22.4 in the table, well within the 1 % allowed below.
        const double from_area = *r.A_cm2 * 0.785;  // 7850 kg/m³
        // A listed row must keep exactly its published pair and is then spared the tolerance
        // check, which it would fail: IPN 80 gives 7.6 * 0.785 = 5.97, and 1 % of 5.9 allows a
        // difference of only 0.059.
        if (auto it = published.find(r.designation); it != published.end()) {
            EXPECT_EQ(r.A_cm2, it->second.first) << r.designation;
            EXPECT_EQ(r.kg_m, it->second.second) << r.designation;
            ++pinned;
            continue;
        }
        EXPECT_NEAR(from_area, *r.kg_m, 0.01 * *r.kg_m) << r.designation;
    }
    // Falls short if a listed designation is renamed or loses its area or mass, as such a row is
    // skipped or no longer found.
    EXPECT_EQ(pinned, published.size());
}

TEST(RolledSectionData, IsMassInParenthesesIsTheRowsMass) {
    for (const Riadok& r : RIADKY) {
        const QString d = QString::fromUtf8(r.designation);
        const qsizetype open = d.indexOf(QLatin1Char('('));
        // In "ISLB(P) 100" the parentheses mark a variant and hold no mass. Designations without
        // any parenthesis are skipped too.
        if (open < 0 || d.mid(open, 3) == QLatin1String("(P)")) continue;
        // The text between the parentheses is the mass: for "ISHB 150 (27.1)" they stand at 9 and
        // 14, so four characters are read, "27.1". The match is exact, and a row whose mass is
        // absent fails as well.
        EXPECT_EQ(d.mid(open + 1, d.indexOf(QLatin1Char(')')) - open - 1).toDouble(), r.kg_m) << r.designation;
    }
}

}  // namespace
