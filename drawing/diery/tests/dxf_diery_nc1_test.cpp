// The NC1 writer: number fields, outline clean-up, half-circle radii, the
// rows of each block kind, the header rules, and the round trip of every
// sample NC1 file through reader, record, writer and reader again.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "nc1/parser.hpp"
#include "profiles/core/profile_tables.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf_diery_nc1_test {

using namespace drawing::diery;

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using namespace Qt::StringLiterals;

QStringList riadky(const QString& text) { return text.split(u'\n'); }

// The lines of one block kind ("BO", "KA", "AK" ...), without the block line.
QStringList blok(const QString& text, const char* kind) {
    QStringList out;
    bool in = false;
    for (const QString& l : riadky(text)) {
        // A block line is exactly two characters and starts with a capital, while data rows start
        // with blanks. Blocks of the same kind are gathered into one list, so the tests below find
        // a later face by its row index.
        if (l.size() == 2 && l.at(0).isUpper()) {
            in = l == QString::fromLatin1(kind);
            continue;
        }
        if (in) out << l;
    }
    return out;
}

TEST(Nc1Field, FixedTwoDecimalsRoundedFromTheStoredDoubleAndNeverCut) {
    // Rounding works on the binary value: 2.675 is stored slightly below and gives 2.67, -0.005
    // slightly beyond and gives -0.01, while 0.125 is an exact tie and goes to the even 0.12. A
    // result of zero loses its minus sign. The width is a minimum, so -1.5 in three columns still
    // takes five characters.
    const struct {
        double v;
        int w, d;
        const char* suf;
        const char* out;
    } cases[] = {
        {-0.004, 10, 2, "", "      0.00"},
        {-0.005, 10, 2, "", "     -0.01"},
        {12.5, 10, 2, "", "     12.50"},
        {3.14159, 11, 3, "s", "      3.142s"},
        {-12.5, 11, 2, "l", "     -12.50l"},
        {-1.5, 3, 2, "", "-1.50"},
        {0.0, 10, 2, "", "      0.00"},
        {-0.0, 10, 2, "", "      0.00"},
        {0.125, 10, 2, "", "      0.12"},
        {2.675, 10, 2, "", "      2.67"},
        {1e16, 11, 2, "", "10000000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(_f(c.v, c.w, c.d, base::to_q(c.suf)), base::to_q(c.out)) << c.v;
    // A value that is no number raises an error instead of being printed, since "nan" in a column
    // would be no valid field.
    for (const double bad : {kNan, kInf, -kInf}) EXPECT_THROW(_f(bad), base::ValueError);
}

TEST(Nc1Outline, CleanUpMergesMicroStepsAndDropsPointsOnALine) {
    // A point's radius and bevel belong to the edge that leaves it, which explains most cases:
    // merging at either end of an arc would move the arc, and a point where the bevel changes has
    // to stay. The outline is closed, so its last point is also compared with the first. A point
    // goes only when it lies between its neighbours: 12 on the way from 0 to 10 is a spike and is
    // kept.
    const struct {
        const char* what;
        Obrys in, out;
    } cases[] = {
        {"empty", {}, {}},
        {"micro step merged",
         {bod(0, 0, 0), bod(10, 0, 0), bod(10.01, 0, 0), bod(10, 5, 0)},
         {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0)}},
        {"merged point hands its bevel on",
         {bod(0, 0, 0), bod(10, 0, 0), bod(10.01, 0.01, 0, 30), bod(10, 5, 0)},
         {bod(0, 0, 0), bod(10, 0, 0, 30), bod(10, 5, 0)}},
        {"an arc point is not merged",
         {bod(0, 0, 0), bod(0.01, 0, 2), bod(5, 5, 0)},
         {bod(0, 0, 0), bod(0.01, 0, 2), bod(5, 5, 0)}},
        {"nor the point after an arc",
         {bod(0, 0, 2), bod(0.01, 0, 0), bod(5, 5, 0)},
         {bod(0, 0, 2), bod(0.01, 0, 0), bod(5, 5, 0)}},
        {"the point before an arc goes when it lies on the line",
         {bod(0, 0, 0), bod(10, 0, 0), bod(10.01, 0, 2), bod(10, 5, 0)},
         {bod(0, 0, 0), bod(10.01, 0, 2), bod(10, 5, 0)}},
        {"three collinear points stay", {bod(0, 0), bod(5, 0), bod(10, 0)}, {bod(0, 0), bod(5, 0), bod(10, 0)}},
        {"creeping run merged into the kept point",
         {bod(0, 0, 0), bod(0.03, 0, 0), bod(0.06, 0, 0), bod(10, 0, 0), bod(10, 5, 0)},
         {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0)}},
        {"0.019 off the line dropped",
         {bod(0, 0, 0), bod(5, 0.019, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)},
         {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}},
        {"0.02 off the line kept",
         {bod(0, 0, 0), bod(5, 0.02, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)},
         {bod(0, 0, 0), bod(5, 0.02, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}},
        {"beyond a neighbour kept",
         {bod(0, 0, 0), bod(12, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)},
         {bod(0, 0, 0), bod(12, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}},
        {"different bevels on the line kept",
         {bod(0, 0, 0), bod(5, 0, 0, 30), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)},
         {bod(0, 0, 0), bod(5, 0, 0, 30), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}},
        {"last point on the first dropped",
         {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0), bod(0.01, 0.01, 0)},
         {bod(0, 0, 0), bod(10, 0, 0), bod(10, 5, 0), bod(0, 5, 0)}},
    };
    for (const auto& c : cases) EXPECT_EQ(_vycisti_obrys(c.in), c.out) << c.what;
}

TEST(Nc1Outline, HalfCircleRadiusRaisedOnlyWhenAFewHundredthsShort) {
    const Bod nxt = bod(61.3, 0);
    // The chord is 61.3 long, so no arc over it can have a radius below 30.65. 30.6 is 0.05 short
    // and is raised, -30.6 likewise with its sign; 30.4 is too far off to be a rounding and stays,
    // as does 31.0, which is long enough.
    const struct {
        double r, out;
    } cases[] = {{30.6, 30.65}, {-30.6, -30.65}, {30.648, 30.648}, {30.4, 30.4}, {31.0, 31.0}, {0.0, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(_polkruh_r(bod(0, 0, c.r), nxt), c.out) << c.r;
    EXPECT_EQ(_polkruh_r(bod(0, 0, 0), bod(kNan, kNan)), 0.0);  // a straight edge never reads the next point
}

TEST(Nc1Writer, HeaderLinesAndTheirRules) {
    // The line break sits inside the position, so that its "EN", if written on a line of its own,
    // would read as the end of the file's data. The break's two characters become two blanks, and
    // the accented letters lose their marks.
    Vysledok r(u"Pä 1\r\nEN"_s, 3, u"HEA 200"_s, 2000.0);
    r.h = 190, r.b = 200, r.tf = 10, r.tw = 6.5, r.r = 18;
    r.akost = u"S235\tJR"_s;
    r.zrkadlovy_k = u"Pä 2"_s;
    const QStringList l = riadky(nc1_text(r, QString(), u"výkres\n2"_s));
    // The fixed indices below need these lines, so a shorter text has to stop the test here.
    ASSERT_GE(l.size(), 27);
    EXPECT_EQ(l[0], u"ST"_s);
    EXPECT_EQ(l[1], u"** Pa 1  EN.nc1 - zrkadlovy kus k Pa 2"_s);  // no line of its own for "EN"
    // The order text is empty, yet its line keeps the two leading blanks; the four lines checked
    // further down are wholly empty instead.
    EXPECT_EQ(l[2], u"  "_s);
    EXPECT_EQ(l[3], u"  vykres 2"_s);
    EXPECT_EQ(l[4], u"  Pa 1  EN"_s);
    EXPECT_EQ(l[6], u"  S235JR"_s);  // the grade as its designation, the tab no blank
    EXPECT_EQ(l[7], u"  3"_s);
    EXPECT_EQ(l[8], u"  HEA200"_s);
    EXPECT_EQ(l[9], u"  I"_s);
    // For h 190, b 200 and tw 6.5 this is 380 + 800 - 13 = 1167, divided by 1000.
    EXPECT_EQ(l[17], u"      1.167"_s);  // 2h + 4b - 2tw over 1000
    for (int i = 22; i < 26; ++i) EXPECT_EQ(l[i], QString());
    EXPECT_EQ(l[26], u"AK"_s);
    // The text ends with a line break, so splitting it leaves one empty element after "EN".
    EXPECT_EQ(l.last(), QString());
    EXPECT_EQ(l[l.size() - 2], u"EN"_s);
    // Two calls with the same record must agree to the character, so nothing that varies between
    // runs may enter the text.
    EXPECT_EQ(nc1_text(r, QString(), u"výkres\n2"_s), nc1_text(r, QString(), u"výkres\n2"_s));
    EXPECT_EQ(l.count(u"EN"_s), 1);

    // A grade is written in its designation's spelling where the text is
    // one designation, any other as the drawing gives it.
    for (const auto& [akost, riadok] : {std::pair{u"s355j2 +n"_s, u"  S355J2+N"_s},
                                        {u"s235jr"_s, u"  S235JR"_s},
                                        {u"St 37-2"_s, u"  St 37-2"_s},
                                        {u"Hardox 450"_s, u"  Hardox 450"_s}}) {
        Vysledok g(u"G"_s, 1, u"PL 10x200"_s, 500.0);
        g.akost = akost;
        EXPECT_EQ(riadky(nc1_text(g, QString(), QString()))[6], riadok) << akost.toStdString();
    }

    Vysledok b(u"P"_s, 1, u"PL 10x200"_s, 500.0);
    b.uhly = {30, -0.0, 0, 0};
    const QStringList lb = riadky(nc1_text(b, QString(), QString()));
    for (int i = 18; i < 22; ++i) EXPECT_EQ(lb[i], u"      0.000"_s) << i;  // a plate writes no cut angles
    Vysledok t(u"T"_s, 1, u"CHS48,3x3,6"_s, 500.0);
    t.h = 48.3;
    // A round tube counts its circumference: 48.3 times pi is 151.74, over 1000 and rounded to
    // three places 0.152.
    EXPECT_EQ(riadky(nc1_text(t, QString(), QString()))[17], u"      0.152"_s);
}

TEST(Nc1Writer, HoleRowsOfEveryKind) {
    // Writes a one-part file with these holes and returns only its hole rows. The section sizes
    // stay the same for each profile, so differences in the rows come from the holes and the
    // profile's kind.
    auto bo = [](const QString& profil, const std::vector<Diera>& d) {
        Vysledok r(u"X"_s, 1, profil, 1000.0);
        r.h = 200, r.b = 75, r.tf = 11.5, r.tw = 8.5;
        r.diery = d;
        return blok(nc1_text(r, QString(), QString()), "BO");
    };
    Diera vodorovna(u"v"_s, 100, 50, 18);
    vodorovna.slot = 40;
    Diera nula = vodorovna;
    nula.slot_uhol = 0.0;
    EXPECT_EQ(bo(u"IPE 200"_s, {vodorovna}), bo(u"IPE 200"_s, {nula}));  // angle 0 is the same slot
    Diera zavit(u"v"_s, 100, 50, 16);
    zavit.zavit = true;
    // The letter after y gives the kind of hole, here g for a thread; the letter after x is the
    // reference edge.
    EXPECT_EQ(bo(u"IPE 200"_s, {zavit}), QStringList{u"  v     100.00s     50.00g     16.00"_s});
    Diera obdlznik(u"v"_s, 100, 50, 18);
    obdlznik.slot = 20, obdlznik.slot_y = 10;
    // The row starts at the slot's corner, the record at its middle: 100 - 20 / 2 = 90 and 50 - 10
    // / 2 = 45.
    EXPECT_EQ(bo(u"IPE 200"_s, {obdlznik}),
              QStringList{u"  v      90.00s     45.00      18.00      0.00l     20.00     10.00      0.00"_s});
    Diera zahl_slot(u"v"_s, 100, 50, 18);
    zahl_slot.zahlbenie = Zahlbenie{30, 5, 90};
    // The angle is a hair below a right angle, as a computed direction can be, and must still be
    // written as 90.00.
    zahl_slot.slot = 40, zahl_slot.slot_uhol = 90.0 - 1e-9;
    const QStringList zs = bo(u"IPE 200"_s, {zahl_slot});
    ASSERT_EQ(zs.size(), 2);  // the countersink row written before stays, the slot row replaces the hole row
    EXPECT_TRUE(zs[0].contains(u"50.00s     30.00      5.00"_s));
    EXPECT_TRUE(zs[1].contains(u"l     40.00      0.00     90.00"_s));
    // A channel: web holes refer to "o", flange holes to "u".
    const QStringList u = bo(u"UPN 200"_s, {Diera(u"o"_s, 10, 20, 13), Diera(u"v"_s, 10, 20, 13)});
    // The hole on v comes first although it was given second, so the rows follow the order of the
    // faces and not that of the record.
    EXPECT_EQ(u, (QStringList{u"  v      10.00o     20.00      13.00"_s, u"  o      10.00u     20.00      13.00"_s}));
    // A hole far out keeps all its digits, the letter glued on.
    EXPECT_EQ(bo(u"IPE 200"_s, {Diera(u"v"_s, 123456789.5, 1, 2)})[0], u"  v123456789.50s      1.00       2.00"_s);
}

TEST(Nc1Writer, ContourBlocksFollowTheCodeAndTheCatalogue) {
    // Bevel depth: web thickness on v, flange thickness on o, plate thickness anywhere.
    Vysledok i(u"I"_s, 1, u"IPE 300"_s, 1000.0);
    i.h = 300, i.b = 150, i.tf = 10.7, i.tw = 7.1;
    // The point at 120 lies on the straight bottom edge but survives the clean-up, because the
    // bevel changes there.
    i.ak[u"v"_s] = {bod(0, 0, 0), bod(120, 0, 0, -45), bod(1000, 0, 0), bod(1000, 300, 0), bod(0, 300, 0)};
    i.ak[u"o"_s] = {bod(0, 0, 0, -45), bod(1000, 0, 0), bod(1000, 150, 0), bod(0, 150, 0)};
    const QStringList ak = blok(nc1_text(i, QString(), QString()), "AK");
    // Only the first row of a block names the face and the reference edge. The point at 120 is the
    // second one, so its row starts with blanks.
    EXPECT_TRUE(ak.contains(u"        120.00      0.00       0.00     -45.00       7.10       0.00       0.00"_s));
    EXPECT_TRUE(ak.contains(u"  o       0.00s      0.00       0.00     -45.00      10.70       0.00       0.00"_s));

    // A round tube with a skew cut and no outline gets no AK; with straight cuts the developed rectangle.
    Vysledok t(u"T"_s, 1, u"CHS48,3x3,6"_s, 500.0);
    t.h = 48.3, t.uhly = {0, 0, 0, 12};
    EXPECT_TRUE(blok(nc1_text(t, QString(), QString()), "AK").isEmpty());
    t.uhly = {0, 0, 0, 0};
    // The ten characters from index 14 hold y of the third point, the far corner of the unrolled
    // wall: 48.3 times pi is 151.74.
    EXPECT_EQ(blok(nc1_text(t, QString(), QString()), "AK")[2].mid(14, 10), u"    151.74"_s);

    // The strip catalogue replaces the record's outlines; x from the mitre end at each face's height.
    Vysledok o(u"O"_s, 1, u"okop_p"_s, 1000.0);
    // This triangle must not appear in the output; it is there to show that the catalogue's
    // outlines take the place of the record's.
    o.ak[u"v"_s] = {bod(0, 0), bod(1, 0), bod(1, 1)};
    o.okop_mitra = OkopMitra{{0.0, 30.68}, {1000.0, 969.32}};
    const QStringList kat = blok(nc1_text(o, QString(), QString()), "AK");
    // Seven outlines with five rows each: a rectangle has four corners and the first is repeated
    // to close it.
    ASSERT_EQ(kat.size(), 7 * 5);
    EXPECT_EQ(kat[0], u"  v       0.00s     28.58       0.00       0.00       0.00       0.00       0.00"_s.replace(
                          u"       0.00s"_s, u"      28.58s"_s));  // x = y on face v
    EXPECT_EQ(kat[5].left(15), u"  o      30.68s"_s);              // face o lies at z_o
    EXPECT_EQ(riadky(nc1_text(o, QString(), QString()))[8], u"  okop_p"_s);
    EXPECT_EQ(riadky(nc1_text(o, QString(), QString()))[16], u"      3.774"_s);

    // An empty further outline writes no block; a further outline its own block after the face's.
    Vysledok d(u"D"_s, 1, u"IPE 300"_s, 1000.0);
    d.h = 300, d.b = 150;
    d.ak_dalsie[u"o"_s] = {Obrys{}, Obrys{bod(600, 0), bod(1000, 0), bod(1000, 150), bod(600, 150)}};
    const QStringList akd = blok(nc1_text(d, QString(), QString()), "AK");
    // Faces v, o and u get their default rectangle and the further outline on o adds a fourth
    // block, five rows each. The empty outline adds nothing.
    EXPECT_EQ(akd.size(), 4 * 5);
    // Rows 0 to 4 belong to v and 5 to 9 to the first outline on o, so the further one starts at
    // row 10, ahead of the block for u.
    EXPECT_EQ(akd[10].left(14), u"  o     600.00"_s);
}

TEST(Nc1Writer, BendRows) {
    Vysledok r(u"K"_s, 1, u"BL 8*300"_s, 600.0);
    r.h = 300;
    // The two kinds of bend treat a zero radius differently. A plate bend with 0 writes no radius
    // column, while a tube bend with 0.0 writes one and leaves it out only when the radius is
    // absent. A tube bend gives just its x, and its line is drawn across the full height, here
    // 300.
    r.ka = {OhybPlechu{200, 0, 200, 300, 90, 0}, OhybPlechu{400, 0, 400, 300, -45, 2}, OhybRury{100, 30, 0.0},
            OhybRury{150, 30, std::nullopt}};
    const QStringList ka = blok(nc1_text(r, QString(), QString()), "KA");
    EXPECT_EQ(ka, (QStringList{u"     200.00      0.00    200.00    300.00     90.00"_s,
                               u"     400.00      0.00    400.00    300.00    -45.00      2.00"_s,
                               u"     100.00      0.00    100.00    300.00     30.00      0.00"_s,
                               u"     150.00      0.00    150.00    300.00     30.00"_s}));
}

TEST(Nc1Writer, ValuesThatAreNoNumberNeverReachTheText) {
    Vysledok base(u"N"_s, 1, u"IPE 200"_s, 1000.0);
    // Each entry spoils a single field, in the header, the angles, a hole, an outline and a bend.
    // It is applied to a fresh copy of the base record, so a failure points to exactly one field.
    const std::vector<std::function<void(Vysledok&)>> zle = {
        [](Vysledok& r) { r.dlzka = kNan; },
        [](Vysledok& r) { r.uhly[2] = kInf; },
        [](Vysledok& r) { r.diery.emplace_back(u"v"_s, 10, kNan, 10); },
        [](Vysledok& r) {
            r.ak[u"v"_s] = {bod(0, 0), bod(kInf, 0), bod(0, 5)};
        },
        [](Vysledok& r) {
            r.ka.push_back(OhybRury{1, 2, kNan});
        },
    };
    for (size_t i = 0; i < zle.size(); ++i) {
        Vysledok r = base;
        zle[i](r);
        EXPECT_THROW(nc1_text(r, QString(), QString()), Nc1Chyba) << i;
        // The list of unwritten items has to name the trouble too, as a caller may consult it
        // without the exception.
        EXPECT_FALSE(nc1_nezapisane(r).isEmpty()) << i;
    }
}

TEST(Nc1Writer, HolesAndContoursWithoutABlockAreReported) {
    Vysledok p(u"P"_s, 1, u"PL 10x200"_s, 500.0);
    p.diery.emplace_back(u"o"_s, 10, 5, 8);  // a plate has only face v
    p.ik[u"o"_s] = {{bod(1, 1), bod(2, 1), bod(2, 2)}};
    p.ak[u"u"_s] = {bod(1, 1), bod(2, 1), bod(2, 2)};
    const QString text = nc1_text(p, QString(), QString());
    EXPECT_FALSE(text.contains(u"BO"_s));
    const QStringList chyby = nc1_nezapisane(p);
    // The reports come in a fixed order, holes first, then outer and inner outlines. The count is
    // asserted because the lines below index the list.
    ASSERT_EQ(chyby.size(), 3) << chyby.join(u'\n').toStdString();
    EXPECT_TRUE(chyby[0].startsWith(u"diera na ploche o (x=10, y=5)"_s));
    EXPECT_TRUE(chyby[1].startsWith(u"obrys AK na ploche u"_s));
    EXPECT_TRUE(chyby[2].startsWith(u"výrez IK na ploche o"_s));
    Diera zozadu(u"o"_s, 10, 5, 8);
    zozadu.strana = u"v"_s;  // a hole that opens on face v is written there
    p.diery = {zozadu};
    p.ik.clear(), p.ak.clear();
    EXPECT_TRUE(nc1_nezapisane(p).isEmpty());
}

TEST(Nc1Writer, MissingSectionTablesStopTheWriterForTableCodesOnly) {
    // The section rows are shared by the whole process. The destructor puts them back however the
    // test ends, so later tests do not run with an empty table.
    struct Obnov {
        ~Obnov() { profiles::core::detail::obnov_riadky(); }
    } obnov;
    profiles::core::detail::nahrad_riadky({});
    try {
        nc1_text(Vysledok(u"X"_s, 1, u"IPE 200"_s, 100.0), QString(), QString());
        // Reached only when the writer accepts the record without its table. The try block stands
        // in place of a plain throw check because the wording of the reason is compared too.
        ADD_FAILURE() << "no error";
    } catch (const Nc1Chyba& e) {
        EXPECT_EQ(e.reason(),
                  u"chýba tabuľka profilov v zostave programu (core.profile_tables_data) — hmotnosť kg/m "
                  u"by bola nepresná"_s);
    }
    // A plate needs no row from the section tables, so it can be written while they are empty.
    EXPECT_NO_THROW(nc1_text(Vysledok(u"X"_s, 1, u"PL 10x100"_s, 100.0), QString(), QString()));
}

// ---------------------------------------------------------------------------
// Round trip of the sample files

// The record the drawing converter would hold for a part read from NC1.
Vysledok dxf_diery_nc1_zaznam(const nc1::Part& p, int& znacky) {
    const nc1::Header& h = p.header;
    Vysledok r(h.piece, h.quantity, h.profile_name, h.length);
    r.h = h.height, r.b = h.width, r.tf = h.flange_thickness, r.tw = h.web_thickness, r.r = h.radius;
    r.akost = h.grade;
    // The code is taken from the header, so it does not depend on how the profile's name would be
    // understood.
    r.kod = h.type_code;
    r.uhly = h.angles;
    for (const nc1::Contour& c : p.contours) {
        Obrys o;
        for (const nc1::ContourPoint& b : c.points)
            o.push_back(c.kind == u"AK" && !b.extra.empty() ? bod(b.x, b.y, b.radius, b.extra[0])
                                                            : bod(b.x, b.y, b.radius));
        // The file closes an outline by repeating its first point, while the record keeps each
        // corner once.
        if (o.size() > 1 && o.front().x == o.back().x && o.front().y == o.back().y) o.pop_back();
        if (c.kind == u"AK") {
            // The first outline of a face is its main one, later ones follow in file order. The
            // comparison below pairs them by index and relies on this.
            if (!r.ak.contains(c.face)) r.ak[c.face] = o;
            else
                r.ak_dalsie[c.face].push_back(o);
        } else {
            r.ik[c.face].push_back(o);
        }
    }
    // A countersink has a row of its own ahead of its hole, so it is held here until the next hole
    // row takes it.
    std::optional<Zahlbenie> zahl;
    for (const nc1::Hole& d : p.holes) {
        if (d.hole_type == u"m") {
            ++znacky;  // a marking point is no hole
            continue;
        }
        if (d.hole_type == u"s") {
            zahl = Zahlbenie{d.diameter, d.depth, d.slot_angle};
            continue;
        }
        Diera n(d.face, d.x, d.y, d.diameter);
        if (d.slot) {
            n.slot = d.slot_dx, n.slot_y = d.slot_dy;
            // An inclined slot gives its start and direction in the file, its middle in the
            // record. Starting at (50, 50) with length 40 and 90 degrees, it moves by 20 along y
            // to (50, 70), and its length replaces the two separate extents.
            if (d.slot_angle != 0.0) {
                n.slot = std::hypot(d.slot_dx, d.slot_dy), n.slot_y = 0.0, n.slot_uhol = d.slot_angle;
                const double a = d.slot_angle * std::numbers::pi / 180.0;
                n.x += n.slot / 2 * std::cos(a), n.y += n.slot / 2 * std::sin(a);
            } else {
                // The reverse of the writer's shift: a row at (90, 45) with extents 20 and 10
                // gives the middle (100, 50).
                n.x += d.slot_dx / 2, n.y += d.slot_dy / 2;
            }
        }
        n.zavit = d.hole_type == u"g" || d.hole_type == u"l";
        n.zavit_lavy = d.hole_type == u"l";
        if (zahl && !n.zavit) n.zahlbenie = zahl;
        // Cleared even when a threaded hole did not take it; otherwise the countersink would pass
        // to the next hole.
        zahl.reset();
        r.diery.push_back(n);
    }
    return r;
}

// Distance of a point from the closed polyline through `o`.
double od_obrysu(const Bod& b, const Obrys& o) {
    double best = 1e300;
    for (size_t i = 0; i < o.size(); ++i) {
        const Bod& a = o[i];
        // The modulo joins the last point to the first, so the closing edge is measured too.
        const Bod& c = o[(i + 1) % o.size()];
        const double dx = c.x - a.x, dy = c.y - a.y, l2 = dx * dx + dy * dy;
        // t is the foot of the perpendicular along the edge, held to 0..1 so that a point beyond
        // an end is measured to that end. Two equal points give length 0 and would divide by zero,
        // hence the plain 0.
        double t = l2 > 0 ? ((b.x - a.x) * dx + (b.y - a.y) * dy) / l2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(b.x - a.x - t * dx, b.y - a.y - t * dy));
    }
    return best;
}

// Writing two decimals moves a value by up to 0.005; the small extra leaves room for binary error
// in the difference.
bool blizko(double a, double b) { return std::abs(a - b) <= 0.0051; }

TEST(Nc1RoundTrip, EverySampleFileKeepsItsHolesAndContourPoints) {
    const QString root = testsupport::fixtures_dir();
    QStringList files;
    QDirIterator it(root, {u"*.nc"_s, u"*.nc1"_s, u"*.NC"_s, u"*.NC1"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // The directory walk promises no order. Sorting makes failures appear in the same sequence on
    // each machine.
    files.sort();
    if (files.isEmpty()) GTEST_SKIP() << "no NC1 sample files under " << root.toStdString();
    int diery = 0, body = 0, znacky = 0, clean = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const nc1::Part p = nc1::parse_file(path);
        const Vysledok r = dxf_diery_nc1_zaznam(p, znacky);
        QString text;
        try {
            text = nc1_text(r, QString(), QString());
        } catch (const Nc1Chyba& e) {
            // Only a value that is no number may stop the writer; it is reported as well.
            EXPECT_FALSE(nc1_nezapisane(r).isEmpty()) << e.what();
            // A file that stops the writer has nothing to read back and does not count towards the
            // totals below.
            continue;
        }
        const nc1::Part z = nc1::parse_text(text);
        // The written text adds no doubt of its own: a file the reader takes
        // without a word comes back without one (damaged samples keep theirs).
        if (p.warnings.isEmpty()) {
            EXPECT_TRUE(z.warnings.isEmpty()) << z.warnings.join(u'\n').toStdString();
        }
        clean += p.warnings.isEmpty();
        // The second conversion counts its marking points into this throwaway, so that znacky
        // holds those of the sample files alone.
        int dole = 0;
        QStringList nezapisane = nc1_nezapisane(r);

        // Holes: every one comes back on its face at its place, or is reported.
        const Vysledok spat = dxf_diery_nc1_zaznam(z, dole);
        // A returned hole can answer for one original only. Without this, two equal holes would
        // both match a single survivor and the loss of one would go unnoticed.
        std::vector<bool> pouzita(spat.diery.size(), false);
        for (const Diera& d : r.diery) {
            bool najdena = false;
            for (size_t k = 0; k < spat.diery.size() && !najdena; ++k) {
                const Diera& e = spat.diery[k];
                if (pouzita[k] || e.plocha != d.plocha || !blizko(e.x, d.x) || !blizko(e.y, d.y) || !blizko(e.d, d.d) ||
                    !blizko(e.slot, d.slot) || !blizko(e.slot_y, d.slot_y) || e.zavit != d.zavit ||
                    e.zahlbenie.has_value() != d.zahlbenie.has_value())
                    continue;
                pouzita[k] = najdena = true;
            }
            // A hole not found is accepted if some report names its face. The report is matched by
            // face alone, not by the hole's position.
            const bool hlasena = std::any_of(nezapisane.begin(), nezapisane.end(), [&](const QString& t) {
                return t.startsWith(u"diera na ploche "_s + d.plocha);
            });
            EXPECT_TRUE(najdena || hlasena) << d.plocha.toStdString() << " " << d.x << " " << d.y << " " << d.d;
            diery += najdena;
        }

        // Outer contours: the written points are the file's own, and no point of
        // the file lies off the written outline (only redundant ones go).
        const QString plochy = plochy_profilu(r.kod);
        auto ak_spat = [&](const QString& f) {
            // Collects the main outline and then the further ones, the same order as povodne, so
            // that equal indices mean the same outline.
            std::vector<Obrys> v;
            if (const Obrys* a = spat.ak.get(f)) v.push_back(*a);
            if (const auto* d = spat.ak_dalsie.get(f)) v.insert(v.end(), d->begin(), d->end());
            return v;
        };
        for (const auto& [f, o] : r.ak) {
            // A face that this section's code does not write is left out here, as is an empty
            // outline, because neither gets a block to compare.
            if (!plochy.contains(f) || o.empty()) continue;
            std::vector<Obrys> povodne{o};
            if (const auto* d = r.ak_dalsie.get(f)) povodne.insert(povodne.end(), d->begin(), d->end());
            const std::vector<Obrys> nove = ak_spat(f);
            ASSERT_EQ(nove.size(), povodne.size()) << f.toStdString();
            // Both directions are needed. Written points must match points of the file, which
            // rules out invented ones; the file's points are measured to the written edges and not
            // to its corners, because the clean-up may drop a point lying on an edge.
            for (size_t k = 0; k < nove.size(); ++k) {
                for (const Bod& b : nove[k])
                    EXPECT_TRUE(std::any_of(povodne[k].begin(), povodne[k].end(),
                                            [&](const Bod& a) { return blizko(a.x, b.x) && blizko(a.y, b.y); }))
                        << f.toStdString() << " invented " << b.x << " " << b.y;
                for (const Bod& a : povodne[k])
                    EXPECT_LT(od_obrysu(a, nove[k]), 0.06) << f.toStdString() << " lost " << a.x << " " << a.y;
                body += static_cast<int>(nove[k].size());
            }
        }
        // Inner contours: every point comes back (the block runs clockwise).
        for (const auto& [f, l] : r.ik) {
            if (!plochy.contains(f)) {
                EXPECT_TRUE(std::any_of(nezapisane.begin(), nezapisane.end(), [&f = f](const QString& t) {
                    return t.startsWith(u"výrez IK na ploche "_s + f);
                }));
                continue;
            }
            const auto* nove = spat.ik.get(f);
            ASSERT_TRUE(nove);
            ASSERT_EQ(nove->size(), l.size());
            for (size_t k = 0; k < l.size(); ++k) {
                // Inner outlines must keep their number of points, unlike the outer ones, which
                // the clean-up may shorten. The points are looked up anywhere in the list, since a
                // changed direction also changes their order.
                EXPECT_EQ((*nove)[k].size(), l[k].size());
                for (const Bod& a : l[k])
                    EXPECT_TRUE(std::any_of((*nove)[k].begin(), (*nove)[k].end(),
                                            [&](const Bod& b) { return blizko(a.x, b.x) && blizko(a.y, b.y); }))
                        << f.toStdString() << " lost " << a.x << " " << a.y;
                body += static_cast<int>(l[k].size());
            }
        }
    }
    // These lower limits keep the test from passing when files are found but little or nothing in
    // them was compared.
    EXPECT_GT(clean, 50);
    EXPECT_GT(diery, 100);
    EXPECT_GT(body, 300);
    RecordProperty("holes", diery);
    RecordProperty("points", body);
    RecordProperty("clean_files", clean);
}

}  // namespace

}  // namespace dxf_diery_nc1_test
