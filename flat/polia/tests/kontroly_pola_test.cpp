// The checks of parts cut out of an Advance Steel field: the length taken
// from the drawing alone against the numbers of the field, and the notice
// of threads and countersinks the NC1 file does not carry.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "flat/polia/kontroly.hpp"
#include "flat/polia/kontroly_detail.hpp"

namespace kontroly_pola_test {

using namespace flat;
using namespace flat::polia;

namespace {

using namespace Qt::StringLiterals;

// Builds a part whose length counts as taken from the drawing alone. What marks it so is the
// warning text, not a flag, so the wording must stay in step with what _kontrola_dlzky_pola looks
// for.
drawing::diery::Vysledok kontroly_pola_zaznam(double dlzka) {
    drawing::diery::Vysledok r(QStringLiteral("p1"), 1, QStringLiteral("PL10*100"), dlzka);
    r.varovania << u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s;
    return r;
}

// The 800 is fixed in the text, so it fits only records built with that length.
QString chyba(const char* hodnoty) {
    return u"dĺžka z kresby 800 nesedí so žiadnou kótou poľa ("_s + base::to_q(hodnoty) +
           u") — kótu prevodník dielu nepriradil (skrátený pohľad so zlomom / skosenie), ručne"_s;
}

}  // namespace

// With a length of 800, a field number 0.5 away (800.5) settles the check, while 799.4, 0.6 away,
// does not. A field whose largest number is 960, 1.2 times the length, raises nothing; 960.5 does.
// The message quotes at most the last six numbers, so 30 drops out of the list of seven. An empty
// field gives no error.
TEST(KontrolaDlzkyPola, Pripady) {
    struct C { std::vector<double> hod; const char* chyba; };
    const C pripady[] = {
        {{150, 2500}, "150, 2500"},
        {{150, 800.5, 2500}, nullptr},
        {{150, 799.4, 2500}, "150, 799.4, 2500"},
        {{150, 960}, nullptr},
        {{150, 960.5}, "150, 960.5"},
        {{30, 40, 50, 60, 70, 80, 2500}, "40, 50, 60, 70, 80, 2500"},
        {{812.5, 2500}, "812.5, 2500"},
        {{}, nullptr},
    };
    for (const auto& c : pripady) {
        auto r = kontroly_pola_zaznam(800);
        _kontrola_dlzky_pola(r, c.hod);
        if (c.chyba) {
            // Stops the test here when no error was added, since the next line indexes the list.
            ASSERT_EQ(r.kontrola.size(), 1) << c.chyba;
            EXPECT_EQ(r.kontrola[0], chyba(c.chyba));
        } else {
            EXPECT_TRUE(r.kontrola.isEmpty());
        }
        // The check adds errors only; the warning it started from stays.
        EXPECT_EQ(r.varovania.size(), 1);
    }
    // an error already there, no length, or a length not from the drawing alone
    auto s_chybou = kontroly_pola_zaznam(800);
    s_chybou.kontrola << QStringLiteral("hrúbka");
    auto bez_dlzky = kontroly_pola_zaznam(0);
    auto z_koty = kontroly_pola_zaznam(800);
    // The known phrase stands inside this warning but not at its start, and that is not enough.
    z_koty.varovania = QStringList{u"iná dĺžka len z kresby"_s};
    for (auto* r : {&s_chybou, &bez_dlzky, &z_koty}) {
        // The first record already holds one error, so the count is compared with itself rather
        // than with zero.
        const qsizetype pred = r->kontrola.size();
        _kontrola_dlzky_pola(*r, {150, 2500});
        EXPECT_EQ(r->kontrola.size(), pred);
    }
}

// A text counts only when the whole of it, blanks trimmed, is a plain number with a decimal comma
// or point. 19.5 is too small and 20 is kept; repeats merge, the part's own position number 1001
// is left out, and the result comes sorted.
TEST(KontrolaDlzkyPola, HodnotyPola) {
    struct C { QStringList texty; QString poz; std::vector<double> hod; };
    const C pripady[] = {
        {{"19,5", "19.5"}, "", {}},
        {{"20", "20,0", " 20 "}, "", {20}},
        {{"2 500", "25a", "250 mm", "-300", "1e3"}, "", {}},
        {{"1001", "2500", "300,5"}, "1001", {300.5, 2500}},
        {{"١٢٠"}, "", {120}}, // digits of any script, as a number reads them
    };
    for (const auto& c : pripady) EXPECT_EQ(_hodnoty_pola(c.texty, c.poz), c.hod) << c.texty.join('|').toStdString();
}

TEST(PoznamkaZavitu, Pripady) {
    const QString dlhy = QStringLiteral("M20 závit cez celú hrúbku plechu podľa výkresu");  // 46 characters
    // Keeps the 40 character cut below a real one.
    ASSERT_GT(dlhy.size(), 40);
    // Five texts, of which the notice quotes the first three.
    const std::vector<QString> zav{dlhy, QStringLiteral("M16"), QStringLiteral("zahĺbenie 90°"), QStringLiteral("M12"),
                                   QStringLiteral("M10")};
    auto r = kontroly_pola_zaznam(800);
    // The notice needs at least one hole, as bez_dier shows.
    r.diery.push_back(drawing::diery::Diera(QStringLiteral("v"), 10, 10, 18));
    _poznamka_zavitu(r, zav);
    ASSERT_EQ(r.varovania.size(), 2);
    EXPECT_EQ(r.varovania[1], u"výkres spomína závit / zahĺbenie („"_s + dlhy.left(40) +
                                  u"“; „M16“; „zahĺbenie 90°“) — NC1 ho nezapisuje (diera podľa kresby), závit / " u"zahĺbenie doplniť podľa výkresu"_s);
    auto bez_dier = kontroly_pola_zaznam(800);
    _poznamka_zavitu(bez_dier, zav);
    EXPECT_EQ(bez_dier.varovania.size(), 1);
    // A copy that keeps the hole, so only the empty text list can hold the notice back.
    auto bez_textov = r;
    bez_textov.varovania.removeLast();
    _poznamka_zavitu(bez_textov, {});
    EXPECT_EQ(bez_textov.varovania.size(), 1);
}

}  // namespace kontroly_pola_test
