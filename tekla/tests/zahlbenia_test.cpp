// Countersink and thread marks: the vocabulary of screw texts, the solid
// line-type and polygon-circle tests, and the marks of a view.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace zahlbenia_test {

using namespace tekla;
using namespace tekla::zahlbenia;

namespace {
using namespace Qt::StringLiterals;

// The pointer is tested, not the text, so a null in a table becomes no value while a literal with
// nothing in it still becomes a present string. The tables below use null for "no standard".
std::optional<QString> zahlbenia_nq(const char* s) { return s ? std::optional(base::to_q(s)) : std::nullopt; }
}  // namespace

// Two functions share the work: _norma_zapustna_m gives the standard together with the place where
// it ends in the text, and _norma_zapustna gives the standard alone. Each row asks both, so they
// cannot drift apart.
TEST(ScrewTexts, StandardsOfCountersunkScrews) {
    // The near misses are the point of this table. DIN 7504 counts only with the shape letter P or
    // O, and the letter must not run straight into a number: "7504P 5.5" is taken, "7504P5.5" is
    // not. A refused candidate does not end the search, so "DIN 7504 K, DIN 7991" still yields the
    // second standard. A DIN written before ISO is dropped from the result.
    struct Pripad {
        const char* text;
        const char* norma;  // null: none
        // The offset lies just past the last character of the standard. In "2*M16 - DIN ISO 10642"
        // that is 21, the length of the whole text. The default of -1 means that the row does not
        // check the offset.
        qsizetype koniec = -1;
    } pripady[] = {
        {"2*M16 - DIN ISO 10642", "ISO 10642", 21},
        {"DIN EN ISO 10642", "ISO 10642"},
        {"iso10642", "ISO 10642"},
        {"DIN7504-P", "DIN 7504 P"},
        {"din 7504 p", "DIN 7504 P"},
        {"DIN 7504 O", "DIN 7504 O"},
        {"DIN 7504 K", nullptr},
        {"DIN 7504", nullptr},
        {"DIN 7504 K, DIN 7991", "DIN 7991"},
        {"DIN 7991 A", "DIN 7991"},
        {"DIN 9631", nullptr},
        {"ISO 70461", "ISO 7046"},
        {"DIN 7504P5.5", nullptr},
        {"DIN 7504P 5.5", "DIN 7504 P"},
        {"ISO 4017 M16", nullptr},
        {"", nullptr},
    };
    for (const Pripad& p : pripady) {
        const auto [norma, koniec] = _norma_zapustna_m(base::to_q(p.text));
        EXPECT_EQ(norma, zahlbenia_nq(p.norma)) << p.text;
        EXPECT_EQ(_norma_zapustna(base::to_q(p.text)), zahlbenia_nq(p.norma)) << p.text;
        // An end position must be present exactly when a standard was found; a caller may
        // therefore test either one.
        EXPECT_EQ(koniec.has_value(), p.norma != nullptr) << p.text;
        if (p.koniec >= 0) {
            EXPECT_EQ(koniec, p.koniec) << p.text;
        }
    }
}

TEST(ScrewTexts, SizesWordsAndNames) {
    // A letter straight before the M spoils the size (DM16, HM8), a digit does not (2M8). The
    // Latin x after the number spoils it too, while * and × are accepted. A decimal comma reads as
    // a point. For DIN 7504 the size is the number before the length, so "5,5x25" gives 5.5 and a
    // bare "5,5" gives nothing.
    struct Velkost {
        const char* text;
        std::optional<double> M;
    } velkosti[] = {
        {"2*M16", 16},        {"M 12", 12},       {"M_6", 6},           {"M6,5", 6.5},   {"m16", std::nullopt},
        {"DM16", std::nullopt}, {"HM8", std::nullopt}, {"2M8", 8},       {"M16x1.5", std::nullopt},
        {"M16x40", std::nullopt}, {"M16*40", 16},   {"M16×40", 16},       {"DIN 7504 P 5,5x25", 5.5},
        {"DIN 7504 P - ST4,8x25", 4.8}, {"DIN 7504 P 5,5", std::nullopt}, {"DIN 7504 P M5x25", std::nullopt},
        {"ISO 10642 16x40", 16}, {"no size", std::nullopt},
    };
    for (const Velkost& v : velkosti) EXPECT_EQ(_velkost_skrutky(base::to_q(v.text)), v.M) << v.text;

    for (const char* t : {"TAP M30", "tapped", "Gewinde", "ZÁVIT M12", "závitový", "taraudé"})
        EXPECT_TRUE(_ZAVIT_TEXT().match(base::to_q(t)).hasMatch()) << t;
    // The first letter of the sample doubles as the expected answer: "zavitt-" must match, "tape"
    // and "threads" must not. A sample added here has to keep to that convention.
    for (const char* t : {"tape", "threads", "zavitt-"}) EXPECT_EQ(_ZAVIT_TEXT().match(base::to_q(t)).hasMatch(), t[0] == 'z') << t;
    for (const char* t : {"Countersunk hole", "CSK", "Senkung", "zahĺbenie", "ZAHĹBENIE", "zapustná", "fraisé", "⌵"})
        EXPECT_TRUE(_ZAHLBENIE_TEXT().match(base::to_q(t)).hasMatch()) << t;
    // The same convention as for the thread words: the stem "zahlb" is enough for a match, whereas
    // CSK must not run on into another letter and "senkung" inside a longer word does not count.
    for (const char* t : {"CSKD", "versenkung", "zahlb"}) EXPECT_EQ(_ZAHLBENIE_TEXT().match(base::to_q(t)).hasMatch(), t[0] == 'z') << t;

    // The dimensions are looked up by standard and size together. ISO 10642 has an entry for 16
    // but none for 12, and the missing size gives no value instead of a neighbouring entry.
    EXPECT_EQ(_ZAHLBENIE_TEKLA(u"ISO 10642"_s, 16.0), (Zahlbenie{29.09, 10.56, 90.0}));
    EXPECT_EQ(_ZAHLBENIE_TEKLA(u"DIN 7504 P"_s, 5.5), (Zahlbenie{10.0, 2.8, 90.0}));
    EXPECT_EQ(_ZAHLBENIE_TEKLA(u"ISO 10642"_s, 12.0), std::nullopt);
    // The shape letters come back as one string, which agrees with P and O being accepted and K
    // refused above. No value for 7991 is not a refusal: that standard was recognised above
    // without a letter.
    EXPECT_EQ(_DIN_ZAPUSTNE_TVARY(u"7504"_s), u"PO"_s);
    EXPECT_EQ(_DIN_ZAPUSTNE_TVARY(u"7991"_s), std::nullopt);

    // The place of the size depends on the standard: "M16 ISO 10642" puts it in front with an M,
    // "DIN 7504 P 5.5" and "ISO 15065 4.2" put it behind without one. A standard without a size
    // stands alone, and so does a size without a standard. Numbers keep six significant digits,
    // hence 1234567 becomes 1.23457e+06.
    struct Nazov {
        const char* norma;
        std::optional<double> M;
        const char* nazov;
    } nazvy[] = {
        {nullptr, std::nullopt, "skrutka so zápustnou hlavou"},
        {"", 0.0, "skrutka so zápustnou hlavou"},
        {"ISO 10642", std::nullopt, "ISO 10642"},
        {"DIN 7504 P", 5.5, "DIN 7504 P 5.5"},
        {"ISO 15065", 4.2, "ISO 15065 4.2"},
        {"ISO 10642", 16.0, "M16 ISO 10642"},
        {nullptr, 12.0, "M12"},
        {"DIN 7991", 1234567.0, "M1.23457e+06 DIN 7991"},
    };
    for (const Nazov& n : nazvy) EXPECT_EQ(_nazov_skrutky(zahlbenia_nq(n.norma), n.M), base::to_q(n.nazov)) << n.nazov;
}

TEST(LineTests, SolidTypesAndPolygonCircles) {
    for (const char* lt : {"", "Continuous", "continuous", "BYLAYER", "ByBlock"}) EXPECT_TRUE(_plna(base::to_q(lt))) << lt;
    // CONTINUOUS2 guards against a prefix test: the whole name has to agree, although upper and
    // lower case do not matter.
    for (const char* lt : {"DOT3", "CENTER", "HIDDEN", "DASHED", "CONTINUOUS2"}) EXPECT_FALSE(_plna(base::to_q(lt))) << lt;

    // Builds the sides of a regular n-gon with its corners at distance r from the centre, leaving
    // out the first vynechaj sides. With n 16 and vynechaj 4, twelve sides remain with thirteen
    // corners from 90 to 360 degrees, so a quarter stays open.
    auto polygon = [](int n, double r, double cx = 0, double cy = 0, int vynechaj = 0) {
        std::vector<Usecka> out;
        for (int i = vynechaj; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n, b = 2 * std::numbers::pi * (i + 1) / n;
            out.push_back({cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b)});
        }
        return out;
    };
    // The first list is taken by value, so the second is appended to a copy and the caller's list
    // is unchanged.
    auto spolu = [](std::vector<Usecka> a, const std::vector<Usecka>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A circle needs enough directions and no wide opening. The hexagon has too few corners; the
    // ring with a missing quarter has thirteen and is still refused. The shifted octagon fails
    // because its corners lie between 2 and 8 from the tested point. Of two rings the smaller
    // radius wins, even though the larger one is listed first.
    struct Pripad {
        const char* popis;
        std::vector<Usecka> ciary;
        std::optional<double> r;
    } pripady[] = {
        {"octagon", polygon(8, 5), 5.0},
        {"hexagon", polygon(6, 5), std::nullopt},
        {"sixteen sides", polygon(16, 5), 5.0},
        {"a quarter missing", polygon(16, 5, 0, 0, 4), std::nullopt},
        {"concentric rings: the inner one", spolu(polygon(8, 8), polygon(8, 4)), 4.0},
        {"points at the centre only", {{0, 0, 0, 0}}, std::nullopt},
        {"off centre", polygon(8, 5, 3, 0), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    // The radius is compared exactly, without a tolerance, so a change in how it is rounded can
    // fail here.
    for (const Pripad& p : pripady) EXPECT_EQ(_mnohouholnik_okolo(p.ciary, 0, 0), p.r) << p.popis;
    // Eight directions of which one rounds to 360.0: a direction of its own.
    std::vector<Usecka> kruh;
    // Each line runs from the circle to the centre, and the centre end has no direction of its
    // own. If 359.96 were folded into 0.0, seven directions would remain instead of eight.
    for (double u : {0.0, 55.0, 110.0, 165.0, 220.0, 275.0, 330.0, 359.96}) {
        const double a = u * std::numbers::pi / 180;
        kruh.push_back({5 * std::cos(a), 5 * std::sin(a), 0, 0});
    }
    EXPECT_EQ(_mnohouholnik_okolo(kruh, 0, 0), 5.0);
    // Seven directions are left and the widest opening is still 55 degrees, so it is the count
    // that now refuses the circle.
    kruh.pop_back();
    EXPECT_EQ(_mnohouholnik_okolo(kruh, 0, 0), std::nullopt);
}

namespace {

// The expected content of one mark. A null norma, an M without value and a bolt without value each
// demand that the mark has none either.
struct Zaznam {
    const char* druh;
    const char* text;
    const char* norma;
    std::optional<double> M;
    bool vyslovne;
    std::optional<int> bolt;
};

// Uses non-fatal checks, so one wrong field does not hide the others. The view id is left to the
// callers because it is not part of the expected record.
void porovnaj(const ZnackaZahlbenia& z, const Zaznam& e, const char* popis) {
    EXPECT_EQ(z.druh, base::to_q(e.druh)) << popis;
    EXPECT_EQ(z.text, base::to_q(e.text)) << popis;
    EXPECT_EQ(z.norma, zahlbenia_nq(e.norma)) << popis;
    EXPECT_EQ(z.M, e.M) << popis;
    EXPECT_EQ(z.vyslovne, e.vyslovne) << popis;
    EXPECT_EQ(z.bolt, e.bolt) << popis;
    // A mark fresh from the view has not been used yet; the flag is set later on the shared
    // record.
    EXPECT_FALSE(z._vyhodnotene);
}

}  // namespace

TEST(ViewMarks, KindsOfTexts) {
    // A thread word outranks a countersink word, as in "TAP M16 countersunk". A standard alone is
    // enough for a mark, but DIN 7991 leaves vyslovne false while ISO 10642 sets it. Thread sizes
    // are read differently from screw sizes: "M20x1,5" gives 20 here, while M0, "M20-24" and M2O
    // give no size. The text is trimmed, and a capital Ř before a digit becomes Ø.
    struct Pripad {
        const char* text;
        std::optional<Zaznam> z;
    } pripady[] = {
        {"2*M16 - DIN ISO 10642", Zaznam{"zahlbenie", "2*M16 - DIN ISO 10642", "ISO 10642", 16, true, {}}},
        {"Countersunk hole", Zaznam{"zahlbenie", "Countersunk hole", nullptr, {}, true, {}}},
        {"TAP M30", Zaznam{"zavit", "TAP M30", nullptr, 30, true, {}}},
        {"závit M12", Zaznam{"zavit", "závit M12", nullptr, 12, true, {}}},
        {"Závit pre skrutku M_6", Zaznam{"zavit", "Závit pre skrutku M_6", nullptr, 6, true, {}}},
        {"M10 DIN 7991", Zaznam{"zahlbenie", "M10 DIN 7991", "DIN 7991", 10, false, {}}},
        {"2*M16 - ISO 4017", std::nullopt},
        {"2*M16", std::nullopt},
        {"TAP M16 countersunk", Zaznam{"zavit", "TAP M16 countersunk", nullptr, 16, true, {}}},
        {"thread M0", Zaznam{"zavit", "thread M0", nullptr, {}, true, {}}},
        {"TAP M20x1,5", Zaznam{"zavit", "TAP M20x1,5", nullptr, 20, true, {}}},
        {"Gewinde M20-24", Zaznam{"zavit", "Gewinde M20-24", nullptr, {}, true, {}}},
        {"TAP M2O", Zaznam{"zavit", "TAP M2O", nullptr, {}, true, {}}},
        {"thread", Zaznam{"zavit", "thread", nullptr, {}, true, {}}},
        {"  CSK Ř13 ř13 Řx  ", Zaznam{"zahlbenie", "CSK Ø13 ř13 Řx", nullptr, {}, true, {}}},
        {"CSK %%c13", Zaznam{"zahlbenie", "CSK %%c13", nullptr, {}, true, {}}},
        {"TAP %%cM16", Zaznam{"zavit", "TAP %%cM16", nullptr, 16, true, {}}},
        {"", std::nullopt},
    };
    for (const Pripad& p : pripady) {
        TPohlad v;
        v.vid = u"4"_s;
        v.texty_odkaz.push_back({base::to_q(p.text), std::nullopt, std::nullopt});
        const auto zs = _zahlbenia_pohladu(v);
        // This check must be fatal, since zs[0] is read below.
        ASSERT_EQ(zs.size(), p.z ? 1u : 0u) << p.text;
        if (!p.z) continue;
        porovnaj(*zs[0], *p.z, p.text);
        EXPECT_EQ(zs[0]->vid, u"4"_s);
    }
}

TEST(ViewMarks, LeaderStartsInHoleGroups) {
    TPohlad v;
    v.vid = u"1"_s;
    // An octagon of radius 2 around (50, 0), made of lines alone. Group 9 can be hit at its centre
    // only if its lines are recognised as a circle.
    std::vector<Usecka> osem;
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4, b = (i + 1) * std::numbers::pi / 4;
        osem.push_back({50 + 2 * std::cos(a), 2 * std::sin(a), 50 + 2 * std::cos(b), 2 * std::sin(b)});
    }
    v.bolty = {
        Bolt{7, {{0, 0, 1, u"DASHED"_s}}, {}, {}, 0},
        Bolt{8, {{0, 0, 1, base::to_q("")}}, {}, {{20, 0, 1}}, 1},  // the same circle: the earlier group wins
        Bolt{9, {}, osem, {}, 0},
        Bolt{std::nullopt, {{80, 0, 1, base::to_q("")}}, {}, {}, 0},
    };
    // The reach is the radius plus 0.05, with the limit included: for radius 1 a start at 1.05
    // hits and 1.06 misses. Arcs count as full circles. A hit in a group without an id looks the
    // same in the result as no hit.
    struct Pripad {
        const char* popis;
        std::optional<double> x, y;
        std::optional<int> bolt;
    } pripady[] = {
        {"on the circle's edge + 0.05", 1.05, 0, 7},
        {"beyond r + 0.05", 1.06, 0, std::nullopt},
        {"inside an arc's full circle", 20, -0.9, 8},
        {"at a polygon's centre", 50, 0, 9},
        {"in a group without id", 80, 0, std::nullopt},
        {"no leader", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        // The texts are replaced while the holes stay, so each pass has to evaluate the view anew.
        v.texty_odkaz = {{u"CSK"_s, p.x, p.y}};
        const auto zs = _zahlbenia_pohladu(v);
        ASSERT_EQ(zs.size(), 1u);
        EXPECT_EQ(zs[0]->bolt, p.bolt) << p.popis;
    }
    // Two equal texts are two records.
    v.texty_odkaz = {{u"CSK"_s, 0, 0}, {u"CSK"_s, 0, 0}};
    const auto zs = _zahlbenia_pohladu(v);
    ASSERT_EQ(zs.size(), 2u);
    // This compares the pointers, not the contents, which are equal.
    EXPECT_NE(zs[0], zs[1]);
}

// A sheet whose marks carry countersink and thread texts, each led from a
// hole of a bolt block, written to a file and read back: the marks reach the
// view with the id of the group their leader starts in.
TEST(ViewMarks, SheetWithCountersinkAndThreadMarks) {
    drawing::testsupport::VzorkaVykresu v;
    // Creates a block and inserts it into model space under the same name. The insert refers to
    // the block by name, so the geometry can be added through the returned reference afterwards.
    // The "- 3" ending of the names is what puts all the objects into view 3.
    auto objekt = [&](const char* meno) -> dxf::entities::BaseLayout& {
        auto& b = v.blok(base::to_q(meno));
        v.vloz(v.model(), base::to_q(meno));
        return b;
    };
    auto& p = objekt("Part-1-100 - 3");
    v.ciara(p, 0, 0, 100, 0);
    v.ciara(p, 100, 0, 100, 20);
    v.ciara(p, 100, 20, 0, 20);
    v.ciara(p, 0, 20, 0, 0);
    auto& b1 = objekt("Bolt-1-0011 - 3");
    v.kruh(b1, 20, 10, 0.9);
    v.kruh(b1, 40, 10, 0.9);
    auto& b2 = objekt("Bolt-1-0012 - 3");  // a hatched hole
    // A bulge of 1 is a half circle, so the two vertices (79, 10) and (81, 10) close a full circle
    // of radius 1 around (80, 10).
    v.vypln(b2, {drawing::testsupport::VzorkaVykresu::cesta_vrcholov({{79, 10, 1}, {81, 10, 1}})});
    // ty is raised before each text is placed, so the texts stand at heights 33, 36 and so on,
    // above the end of the leader at 30. The leader starts at (x, y), the point that decides the
    // bolt group.
    auto znacka = [&](const char* meno, std::vector<const char*> texty, double x, double y) {
        auto& m = objekt(meno);
        double ty = 30;
        for (const char* t : texty) v.text_na(m, base::to_q(t), x + 5, ty += 3);
        v.ciara(m, x, y, x + 5, 30);
    };
    // The start is about 0.36 from the hole centre (20, 10), well inside its radius of 0.9.
    znacka("Mark-1-200 - 3", {"2*M16 - DIN ISO 10642"}, 20.3, 10.2);
    znacka("Text-1-201 - 3", {"TAP", "M12"}, 80, 10);
    znacka("Mark-1-202 - 3", {"DIN 7991 M10"}, 60, 10);  // led to no hole
    znacka("Mark-1-203 - 3", {"2*D17.5"}, 40, 10);        // a plain hole mark

    static QTemporaryDir dir;
    const QString cesta = dir.filePath(u"zahlbenia.dxf"_s);
    v.uloz(cesta);
    // The pointer to the document is a temporary that ends with this statement, so the views must
    // not count on this test to keep the document alive.
    const Pohlady vs = nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    ASSERT_EQ(vs.size(), 1u);
    const auto& zs = vs[0]->zahlbenia;
    // Four marks were drawn but there are three records: "2*D17.5" names neither a countersink nor
    // a thread, and appears among the hole marks alone.
    ASSERT_EQ(zs.size(), 3u);
    porovnaj(*zs[0], {"zahlbenie", "2*M16 - DIN ISO 10642", "ISO 10642", 16, true, 11}, "bolt mark");
    porovnaj(*zs[1], {"zavit", "TAP M12", nullptr, 12, true, 12}, "thread text");
    porovnaj(*zs[2], {"zahlbenie", "DIN 7991 M10", "DIN 7991", 10, false, {}}, "hint");
    for (const auto& z : zs) EXPECT_EQ(z->vid, u"3"_s);
    // The marks of a screw's size are hole marks as the plain one is, and a
    // thread's in a Text block as in a mark block; no part's marks.
    EXPECT_EQ(vs[0]->znacky_dier,
              (QStringList{u"2*M16 - DIN ISO 10642"_s, u"TAP M12"_s, u"DIN 7991 M10"_s, u"2*D17.5"_s}));
    EXPECT_TRUE(vs[0]->znacky_dielu.empty());
    // A copy of the view shares the records: the used flag is seen by both.
    TPohlad kopia = *vs[0];
    kopia.zahlbenia[0]->_vyhodnotene = true;
    EXPECT_TRUE(vs[0]->zahlbenia[0]->_vyhodnotene);
}

}  // namespace zahlbenia_test
