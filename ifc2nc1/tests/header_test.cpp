// The NC1 header patch from the model: identification lines, catalogue
// sections, hollow sections with sharp corners, the model-name rule, and the
// converter's patterns.

#include <gtest/gtest.h>

#include <QStringList>

#include "base/errors.hpp"
#include "ifc2nc1/header.hpp"
#include "ifc2nc1/header_detail.hpp"
#include "step2nc1/driver/driver.hpp"

namespace header_test {

using namespace ifc2nc1;
using namespace ifc2nc1::header;

namespace {

// Right-aligns a figure in eleven columns with two decimals, so 300 becomes five blanks and
// "300.00". The tests build both the input lines and the expected lines with it, so a comparison
// also holds the column width, not just the value.
QString f2(double x) { return QString::asprintf("%11.2f", x); }

// An NC1 text as the per-solid conversion writes it: 17 header lines, one
// contour line and "EN", every line ending with CR LF.
QString nc1_text(const QString& code, const QString& name, double h, double b, double tf, double tw, double r) {
    // The position in this list is the index the tests read after splitting: 4 and 5 the mark, 6
    // the grade, 7 the quantity, 8 the name, 9 the code, 10 the length, then h, b, tf, tw and r at
    // 11 to 15 and the weight at 16. Adding or removing an entry shifts every later index the
    // tests use.
    QStringList l = {"ST",   "** P.nc1",  "  old",       "  old.stp",   "  P", "  P",          "  S235",
                     "  1",  "  " + name, "  " + code,   f2(6000.0),    f2(h), f2(b),          f2(tf),
                     f2(tw), f2(r),       "     40.515", "      1.160", "AK",  "  v     0.00", "EN"};
    // join puts CR LF between the lines but not after the last, so the closing one is added here.
    // Splitting such a text again therefore gives one empty element after "EN".
    return l.join("\r\n") + "\r\n";
}

// What one run of patch_header leaves behind: the text cut at CR LF, so that an index is a header
// line, the result record, and the notes in the order they were added.
struct Patched {
    QStringList lines;
    step2nc1::driver::Result res;
    QStringList notes;
};
// Runs patch_header with a fixed quantity, grade and model name, so that a case varies just the
// NC1 text, the model's section name, the mark and the flange slope.
Patched patch(const QString& text, const QString& ifc_profile, const QString& mark = "P", bool sloped = false) {
    Patched p;
    // A marker that no section name in the tests equals: if it is still there after the call, the
    // patch did not set the profile name.
    p.res.profile = "recognised";
    p.res.sloped = sloped;
    // The notes start empty here, so their number afterwards is the number this one call added.
    // With the default mark "P", which is plain ASCII, the mark itself adds none.
    p.lines = patch_header(text, mark, 1, "S355", "model", "model.ifc", ifc_profile, p.res, p.notes).split("\r\n");
    return p;
}

// Compares the whole text, so a line the patch should leave alone is held as firmly as one it
// rewrites. The length, height, width, surface line, the four zero lines and the contour must come
// through unchanged.
TEST(IfcHeader, RolledSectionTakesTheCatalogueValuesByteForByte) {
    const QString in =
        "ST\r\n** B1.nc1\r\n  old\r\n  old.stp\r\n  B1\r\n  B1\r\n  \r\n  1\r\n  I300*150\r\n  I\r\n"
        "    6000.00\r\n     300.00\r\n     150.00\r\n      10.70\r\n       7.10\r\n       0.00\r\n"
        "     40.515\r\n      1.160\r\n       0.00\r\n       0.00\r\n       0.00\r\n       0.00\r\n"
        "\r\n\r\n\r\n\r\nAK\r\n  v       0.00u      0.00       0.00\r\nEN\r\n";
    // Against the input, the radius goes from 0.00 to 15.00 and the weight from 40.515 to 42.200,
    // both from the row of IPE300. The accents are folded ("Nosník č. 5" to "Nosnik c. 5"), while
    // the "** B1.nc1" line keeps its old text although the mark is now "B/1 x".
    const QString want =
        "ST\r\n** B1.nc1\r\n  Nosnik c. 5\r\n  Nosnik c. 5.ifc\r\n  B/1 x\r\n  B/1 x\r\n  Ocel S355\r\n  3\r\n"
        "  IPE300\r\n  I\r\n"
        "    6000.00\r\n     300.00\r\n     150.00\r\n      10.70\r\n       7.10\r\n      15.00\r\n"
        "     42.200\r\n      1.160\r\n       0.00\r\n       0.00\r\n       0.00\r\n       0.00\r\n"
        "\r\n\r\n\r\n\r\nAK\r\n  v       0.00u      0.00       0.00\r\nEN\r\n";
    step2nc1::driver::Result res;
    res.profile = "I300*150";
    // An entry from before the call, to show that the patch appends to the list and does not
    // replace it: the new note must be the second.
    QStringList notes = {"NOTE: earlier"};
    const QString out =
        patch_header(in, QString::fromUtf8("B/1 x"), 3, QString::fromUtf8("Oceľ S355"),
                     QString::fromUtf8("Nosník č. 5"), QString::fromUtf8("Nosník č. 5.ifc"), "IPE300", res, notes);
    EXPECT_EQ(out, want);
    EXPECT_EQ(res.profile, "IPE300");
    EXPECT_TRUE(res.hdr_changed);
    // This has to be an ASSERT, because notes[1] below would be out of range if the patch had
    // added nothing.
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[1],
              "NOTE: root radius r=15 (was 0), flange / web thickness and kg/m 42.2 of IPE300 come from the catalog: "
              "the IFC solid has sharp / approximate corners, the rebuilt NC1 is heavier than it by the fillets");
}

// Empty grade, model name and file name still overwrite the old values: the lines that read "old"
// and "S235" end as the two leading blanks alone. The section name is empty too, so no name or
// catalogue rule adds a note of its own.
TEST(IfcHeader, IdentificationLinesAreFoldedModelTexts) {
    step2nc1::driver::Result res;
    QStringList notes;
    const QStringList l = patch_header(nc1_text("B", "PL10*200", 10, 200, 10, 10, 0), QString::fromUtf8("  Ž 12/a  "),
                                       12, "", "", "", "", res, notes)
                              .split("\r\n");
    EXPECT_EQ(l[2], "  ");
    EXPECT_EQ(l[3], "  ");
    EXPECT_EQ(l[4], "  Z 12/a");  // folded and trimmed, otherwise as the model writes it
    EXPECT_EQ(l[5], "  Z 12/a");
    EXPECT_EQ(l[6], "  ");
    EXPECT_EQ(l[7], "  12");
    // Rewriting the identification lines does not count as a header change; the flag stays false
    // although the mark, grade and quantity lines all differ from the input.
    EXPECT_FALSE(res.hdr_changed);
    // The note quotes the mark already trimmed, so the outer blanks are not reported; the folded
    // "Ž" is what brings it about.
    EXPECT_EQ(notes, QStringList{QString::fromUtf8("NOTE: the part mark 'Ž 12/a' of the model is written 'Z 12/a' in "
                                                   "the NC1 header (a header carries ASCII alone)")});
}

// The mark as the header carries it: a letter folded to its base or a dash
// to "-" named with both texts, a character that leaves no trace (the mark
// "12Ø3" would read "123", another part's) a warning naming it; a mark of
// ASCII alone says nothing.
TEST(IfcHeader, AMarkTheHeaderCannotCarryAsItIsIsNamed) {
    // The three outcomes side by side: no note, a NOTE where the folded text still shows the
    // character, and a WARN where a character disappears. "Ü" becomes "U" and the long dash "-",
    // but "Ø" leaves nothing, so "12Ø3" turns into "123".
    const struct {
        const char* mark;
        const char* line;  // the mark's header line
        const char* note;  // nullptr: none
    } cases[] = {
        {"B12", "  B12", nullptr},
        {"Ü-7", "  U-7",
         "NOTE: the part mark 'Ü-7' of the model is written 'U-7' in the NC1 header (a header carries "
         "ASCII alone)"},
        {"12–3", "  12-3",
         "NOTE: the part mark '12–3' of the model is written '12-3' in the NC1 header (a header "
         "carries ASCII alone)"},
        {"12Ø3", "  123",
         "WARN: the part mark '12Ø3' of the model is written '123' in the NC1 header: 'Ø' leaves no "
         "trace in the ASCII a header carries, and another part's mark may read so - check the mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        step2nc1::driver::Result res;
        QStringList notes;
        const QStringList l = patch_header(nc1_text("B", "PL10*200", 10, 200, 10, 10, 0), QString::fromUtf8(c.mark), 1,
                                           "", "", "", "", res, notes)
                                  .split("\r\n");
        EXPECT_EQ(l[4], QString::fromUtf8(c.line));
        EXPECT_EQ(l[5], QString::fromUtf8(c.line));
        // Comparing whole lists also holds the number of notes: a plain mark must give an empty
        // list, and the others exactly one entry.
        EXPECT_EQ(notes, c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList{});
    }
}

// Each case gives a measured section and the name the model has for it, then the name, figures and
// weight expected in the header. Where name and figures agree, the row supplies radius and weight;
// where they contradict each other, the measured figures and the old name stay and a warning says
// why.
TEST(IfcHeader, CatalogueRuleCases) {
    // The weight line tells the outcomes apart: 40.515 is what nc1_text writes, so a case that
    // still expects it took nothing from the catalogue. Cases may leave out the last three fields,
    // which then mean no warning, parallel flanges and the default written name.
    struct Case {
        const char* what;
        const char* code;
        double h, b, tf, tw, r;
        const char* ifc;
        const char* name;  // the name line after the patch
        double r_after, tf_after, tw_after;
        const char* kgm;  // the weight line after the patch
        bool changed;
        // A figure the section states that is not its row's: the header
        // keeps the model's figures, a warning names both.
        const char* warned = nullptr;
        // The solid was measured with sloped flanges.
        bool sloped = false;
        // The name the section was written with, when not "I300" ("L100").
        const char* written = nullptr;
    };
    // The tolerances differ by figure: a height of 300.5 against 300 is accepted and 300.7 is not,
    // while a web of 6.6 against 7.1 is already refused. A radius of 15.03 is written as 15.00
    // with the flag left false, whereas a radius of 0 replaced by the row's sets it. A new weight
    // alone does not set it either, as the first case shows with 88.300.
    const Case cases[] = {
        {"model name without blanks", "I", 290, 300, 14, 8.5, 27, "HE 300 A", "HE300A", 27, 14, 8.5, "     88.300",
         false},
        {"leading blank: the short name", "I", 290, 300, 14, 8.5, 0, " HE 300 A", "HEA300", 27, 14, 8.5, "     88.300",
         true},
        {"hyphen after the letters; angles keep tf", "L", 80, 80, 7.9, 8, 0, "L-80x80x8", "L80*80*8", 10, 7.9, 8,
         "      9.630", true},
        {"unequal angle, short leg as h", "L", 50, 100, 8, 8, 0, "L 100x50x8", "L100", 0, 8, 8, "     40.515", false},
        {"height off by 0.5", "I", 300.5, 150, 10.7, 7.1, 0, "IPE300", "IPE300", 15, 10.7, 7.1, "     42.200", true},
        {"height off by 0.7", "I", 300.7, 150, 10.7, 7.1, 0, "IPE300", "I300", 0, 10.7, 7.1, "     40.515", false,
         "WARN: the model names the section IPE300, but its own has h 300.7 (the catalogue's 300): the NC1 keeps the "
         "model's figures under I300"},
        {"web off by 0.5", "I", 300, 150, 10.7, 6.6, 0, "IPE 300", "I300", 0, 10.7, 6.6, "     40.515", false,
         "WARN: the model names the section IPE 300, but its own has tw 6.6 (the catalogue's 7.1): the NC1 keeps the "
         "model's figures under I300"},
        {"flange beyond 0.6", "I", 300, 150, 12, 7.1, 0, "IPE300", "I300", 0, 12, 7.1, "     40.515", false,
         "WARN: the model names the section IPE300, but its own has tf 12 (the catalogue's 10.7): the NC1 keeps the "
         "model's figures under I300"},
        {"both thicknesses off", "I", 300, 150, 10.5, 7.0, 15.03, "IPE300", "I300", 15.03, 10.5, 7.0, "     40.515",
         false,
         "WARN: the model names the section IPE300, but its own has tw 7 (the catalogue's 7.1), tf 10.5 (the "
         "catalogue's 10.7): the NC1 keeps the model's figures under I300"},
        {"radius within 0.05", "I", 300, 150, 10.7, 7.1, 15.03, "IPE300", "IPE300", 15, 10.7, 7.1, "     42.200",
         false},
        {"not in the catalogue", "I", 300, 150, 10.7, 7.1, 0, "Q 300", "I300", 0, 10.7, 7.1, "     40.515", false},
        // A name two rows of IS 808 share is the row of the part's figures.
        {"ISMC 200 of b 76 and tw 7.5", "U", 200, 76, 11.4, 7.5, 0, "ISMC 200", "ISMC200", 11, 11.4, 7.5, "     24.300",
         true, nullptr, true},
        {"ISMC 200 of b 75 and tw 6.2", "U", 200, 75, 11.4, 6.2, 0, "ISMC 200", "ISMC200", 11, 11.4, 6.2, "     22.300",
         true, nullptr, true},
        {"ISHB 300 of tw 9.4", "I", 300, 250, 10.6, 9.4, 0, "ISHB 300", "ISHB300", 11, 10.6, 9.4, "     63.000", true,
         nullptr, true},
        {"ISHB 300 of tw 7.6", "I", 300, 250, 10.6, 7.6, 0, "ISHB 300", "ISHB300", 11, 10.6, 7.6, "     58.800", true,
         nullptr, true},
        {"ISHB 300 of neither row's web", "I", 300, 250, 10.6, 8.5, 0, "ISHB 300", "I300", 0, 10.6, 8.5, "     40.515",
         false,
         "WARN: the model names the section ISHB 300, but its own figures (h 300, b 250, tw 8.5, tf 10.6) are none of "
         "its rows' (ISHB 300 (58.8): tw 8.5 (the catalogue's 7.6); ISHB 300 (63.0): tw 8.5 (the catalogue's 9.4)): "
         "the NC1 keeps the model's figures under I300",
         true},
        // A name of a series whose flanges slope is never the name of a
        // solid measured with parallel flanges, though its figures are the
        // row's.
        {"ISMB 300 measured with parallel flanges", "I", 300, 140, 13.1, 7.7, 0, "ISMB300", "I300", 0, 13.1, 7.7,
         "     40.515", false,
         "WARN: the model names the section ISMB300, whose flanges slope, but the solid's flanges are parallel: the "
         "NC1 keeps the model's figures under I300"},
        {"ISMB 300 measured with sloped flanges", "I", 300, 140, 13.1, 7.7, 0, "ISMB300", "ISMB300", 14, 13.1, 7.7,
         "     46.020", true, nullptr, true},
        // A section written as the row whose parallel-flange solid the
        // builder makes (with the row's radius and toes) is that row.
        {"ISMB 300 written as the builder's section of the row", "I", 300, 140, 13.1, 7.7, 14, "ISMB 300", "ISMB300",
         14, 13.1, 7.7, "     46.020", false, nullptr, false, "ISMB300"},
        {"ISMC 200 measured with parallel flanges", "U", 200, 76, 11.4, 7.5, 0, "ISMC 200", "I300", 0, 11.4, 7.5,
         "     40.515", false,
         "WARN: the model names the section ISMC 200, whose flanges slope, but the solid's flanges are parallel: the "
         "NC1 keeps the model's figures under I300"},
        // A name its figures contradict: the section keeps its own, the
        // warning names the model's name and what its row has.
        {"IPE200 with a web of 7", "I", 200, 100, 8.5, 7.0, 12, "IPE200", "I300", 12, 8.5, 7.0, "     40.515", false,
         "WARN: the model names the section IPE200, but its own has tw 7 (the catalogue's 5.6): the NC1 keeps the "
         "model's figures under I300"},
        {"HEB200 over the figures of HE 200 A", "I", 190, 200, 10, 6.5, 18, "HEB200", "I300", 18, 10, 6.5,
         "     40.515", false,
         "WARN: the model names the section HEB200, but its own has h 190 (the catalogue's 200), tw 6.5 (the "
         "catalogue's 9), tf 10 (the catalogue's 15): the NC1 keeps the model's figures under I300"},
        {"no model name", "U", 300, 150, 10.7, 7.1, 0, "", "I300", 0, 10.7, 7.1, "     40.515", false},
        // A name of another family than the solid's, over the figures of its
        // row: the solid keeps its own name and figures.
        {"a channel named IPE200", "U", 200, 100, 8.5, 5.6, 0, "IPE200", "I300", 0, 8.5, 5.6, "     40.515", false,
         "WARN: the model names the section IPE200, a section of type I, but its solid is of type U: the NC1 keeps "
         "the model's figures under I300"},
        {"an I named UPE 200", "I", 200, 80, 11, 6, 13, "UPE 200", "I300", 13, 11, 6, "     40.515", false,
         "WARN: the model names the section UPE 200, a section of type U, but its solid is of type I: the NC1 keeps "
         "the model's figures under I300"},
        {"an angle named HEA 100", "L", 96, 100, 8, 5, 0, "HEA 100", "L100", 0, 8, 5, "     40.515", false,
         "WARN: the model names the section HEA 100, a section of type I, but its solid is of type L: the NC1 keeps "
         "the model's figures under L100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name the header carries before the patch: the case's own if given, else "L100" for
        // angles and "I300" for everything else, channels included. That is why a refused channel
        // is expected to read "I300". Wrapping "L" in a QString makes this a comparison of text
        // and not of two pointers.
        const QString name = c.written ? c.written : c.code == QString("L") ? "L100" : "I300";
        const Patched p = patch(nc1_text(c.code, name, c.h, c.b, c.tf, c.tw, c.r), c.ifc, "P", c.sloped);
        EXPECT_EQ(p.lines[8], QString("  ") + c.name);
        EXPECT_EQ(p.lines[15], f2(c.r_after));
        EXPECT_EQ(p.lines[13], f2(c.tf_after));
        EXPECT_EQ(p.lines[14], f2(c.tw_after));
        EXPECT_EQ(p.lines[16], c.kgm);
        EXPECT_EQ(p.res.hdr_changed, c.changed);
        // A case gives one note at most, for changed figures or for a warning. A case with
        // neither, such as a name the catalogue does not have, must stay silent.
        EXPECT_EQ(p.notes.size(), c.changed || c.warned ? 1 : 0);
        // The size check above does not stop the test when it fails, so the list is tested for
        // being empty before its first entry is read.
        if (c.warned && !p.notes.isEmpty()) EXPECT_EQ(p.notes[0], c.warned);
        // The profile keeps its marker where the name line did not change. The exception is a
        // section already written under the row's name: "ISMB300" stays "ISMB300" in the header,
        // yet the result must now carry that name, so those cases are told apart by c.written.
        EXPECT_EQ(p.res.profile, QString(c.name) == name && !c.written ? "recognised" : c.name);
    }
}

// The radius follows from the wall in three steps: twice the wall up to 6, two and a half times up
// to 10, three times above. A wall of 6 gives 12, 6.3 gives 15.75, 10 gives 25 and 12 gives 36, so
// 6 and 10 hold the upper ends of their steps.
TEST(IfcHeader, HollowSectionsGetTheCornerRadiusOfTheirWall) {
    // The radius appears twice because it is written in two ways: padded to two decimals in the
    // header line, and without trailing zeros in the note ("10.00" against "10").
    const struct {
        double tw;
        const char* r_line;
        const char* r_note;
    } cases[] = {{5, "      10.00", "10"},
                 {6, "      12.00", "12"},
                 {6.3, "      15.75", "15.75"},
                 {10, "      25.00", "25"},
                 {12, "      36.00", "36"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tw);
        const Patched p = patch(nc1_text("M", "RHS100*100", 100, 100, c.tw, c.tw, 0), "RHS 100x100");
        EXPECT_EQ(p.lines[15], c.r_line);
        EXPECT_TRUE(p.res.hdr_changed);
        ASSERT_EQ(p.notes.size(), 1);
        EXPECT_EQ(p.notes[0],
                  QString("NOTE: hollow section with sharp corners in the IFC solid; outer corner radius r=") +
                      c.r_note +
                      " (2t / 2.5t / 3t of EN 10219) as in rolled tubes - the rebuilt NC1 is lighter "
                      "than the IFC solid by the corner material");
        EXPECT_EQ(p.lines[8], "  RHS100*100");  // the model-name rule does not run
    }
    // A radius of 0.05 or no wall: the model-name rule instead.
    for (const auto& [r, tw] : {std::pair{0.05, 5.0}, std::pair{0.0, 0.0}}) {
        // The model's name now replaces the header's, with its blank removed and its "x" kept,
        // since both hold the numbers 100 and 100. No figure changes, so the flag stays false and
        // no note is added.
        const Patched p = patch(nc1_text("M", "RHS100*100", 100, 100, tw, tw, r), "RHS 100x100");
        EXPECT_EQ(p.lines[15], f2(r));
        EXPECT_FALSE(p.res.hdr_changed);
        EXPECT_TRUE(p.notes.isEmpty());
        EXPECT_EQ(p.lines[8], "  RHS100x100");
    }
}

// The model's name is taken when its numbers equal those of the header's name; the letters may
// differ, so "Rundstahl 20" replaces "RD20". "PL 10x250" fails on 250 against 200, and a name that
// begins with a digit or a blank is not taken even though its numbers agree.
TEST(IfcHeader, ModelNameRuleNeedsTheSameNumbers) {
    const struct {
        const char* header;
        const char* ifc;
        const char* name;
    } cases[] = {
        {"PL10*200", "PL 10x200", "PL10x200"}, {"PL10*200", "PL 10x250", "PL10*200"},
        {"PL10*200", "10x200", "PL10*200"},    {"PL10*200", " PL 10x200", "PL10*200"},
        {"PLATE", "PLATE", "PLATE"},           {"RD20", "Rundstahl 20", "Rundstahl20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ifc);
        const Patched p = patch(nc1_text("B", c.header, 10, 200, 10, 10, 0), c.ifc);
        EXPECT_EQ(p.lines[8], QString("  ") + c.name);
        // The marker stays where the header's name stays; otherwise the result carries the new
        // name, the same text as the header line without its two leading blanks.
        EXPECT_EQ(p.res.profile, QString(c.name) == c.header ? "recognised" : c.name);
        EXPECT_FALSE(p.res.hdr_changed);
    }
}

// Two kinds of refusal: a text with too few lines, and one whose figure lines are not numbers. The
// section name is IPE300 in both, so the figures are needed for the comparison with the catalogue.
TEST(IfcHeader, RefusesTextsItCannotPatch) {
    step2nc1::driver::Result res;
    QStringList notes;
    QStringList l = nc1_text("I", "I300", 300, 150, 10.7, 7.1, 0).split("\r\n");
    // Sixteen lines end with the radius, so the weight line at index 16 is missing: one line short
    // of the least the patch accepts.
    const QString short_text = l.mid(0, 16).join("\r\n");
    EXPECT_THROW(patch_header(short_text, "P", 1, "", "", "", "IPE300", res, notes), base::Error);
    // Index 11 is the height. mid copied the lines above, so the list is still complete here and
    // this bad number is its one difference from a valid header.
    l[11] = "  abc";
    EXPECT_THROW(patch_header(l.join("\r\n"), "P", 1, "", "", "", "IPE300", res, notes), base::ValueError);
    // Seventeen lines without a closing line end are enough.
    const QString exact = nc1_text("B", "PL", 1, 1, 1, 1, 0).split("\r\n").mid(0, 17).join("\r\n");
    // Seventeen lines in and seventeen out: the patch rewrites lines in place and adds neither a
    // line nor a closing line end.
    EXPECT_EQ(patch_header(exact, "P", 1, "", "", "", "", res, notes).split("\r\n").size(), 17);
}

TEST(IfcHeader, NumbersOfANameAndThePatterns) {
    // A comma separates numbers and is no decimal sign, so "48,3" gives 48 and 3. A hyphen is no
    // minus, and values are rounded to two decimals: "PL-10x200.456" gives 10 and 200.46. A text
    // without digits gives an empty list.
    const std::pair<const char*, std::vector<double>> nums[] = {
        {"", {}}, {"CHS 48.3x3.2", {48.3, 3.2}}, {"48,3", {48, 3}}, {"PL-10x200.456", {10, 200.46}}, {"1.", {1}}};
    for (const auto& [s, want] : nums) EXPECT_EQ(_nums(s), want) << s;

    // A plate's name needs its letters at the start, after blanks at most, and two dimensions:
    // "PL10" has one and "XPL10*200" starts with another letter. Case does not matter, and text
    // may follow, as in "PLECH10X100 S235".
    const std::pair<const char*, bool> plates[] = {
        {"PL10*200", true}, {" fl 8 x 80", true}, {"PLECH10X100 S235", true}, {"TOLE 5.5*100", true},
        {"HEA200", false},  {"PL10", false},      {"XPL10*200", false}};
    for (const auto& [s, want] : plates) EXPECT_EQ(PLATE_NAME.match(s).hasMatch(), want) << s;

    // The patterns read a percentage back out of a message, so the wording of the message and the
    // pattern have to change together. This one must keep the sign: the captured text is "-2.40".
    const auto sloped = LIMIT_RX[0].match(
        "NOTE: catalog profile with sloped flanges is modelled with parallel flanges (volume -2.40%)");
    ASSERT_TRUE(sloped.hasMatch());
    EXPECT_EQ(sloped.captured(1), "-2.40");
    const auto tube =
        LIMIT_RX[1].match("APPROX: the rebuilt solid is 3.1 % heavier than the faceted model by construction");
    ASSERT_TRUE(tube.hasMatch());
    EXPECT_EQ(tube.captured(1), "3.1");
    // The same statement without its "APPROX: the" opening must not match, so a message that
    // merely resembles the converter's does not yield a percentage.
    EXPECT_FALSE(LIMIT_RX[1].match("Rebuilt solid is 3.1 % heavier than the faceted model by construction").hasMatch());
}

}  // namespace

}  // namespace header_test
