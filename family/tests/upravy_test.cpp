// The DSTV position step on small records worked out by hand: an angle
// reversed along its length and a channel turned about its axis (holes,
// slots and their angles, outlines with an arc, inner contours, header
// angles, view maps), and the poses that cannot be told.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/ordered_map.hpp"
#include "base/text.hpp"
#include "family/upravy.hpp"

namespace upravy_test {

namespace {

using namespace Qt::StringLiterals;

// A record of the members the step reads, as the drawing converter's part
// record has them.
struct Bod {
    double x = 0.0, y = 0.0;
    std::optional<double> r{};
    std::optional<double> uk{};
    bool operator==(const Bod&) const = default;
};
using Obrys = std::vector<Bod>;
struct Zahlbenie {
    double D = 0.0;
    bool operator==(const Zahlbenie&) const = default;
};
struct Diera {
    QString plocha;
    double x = 0.0, y = 0.0, d = 0.0;
    double slot = 0.0, slot_y = 0.0;
    std::optional<double> slot_uhol{};
    std::optional<Zahlbenie> zahlbenie{};
    QString strana{};
    bool zavit = false;
    bool operator==(const Diera&) const = default;
};
struct Strana {
    QString kod;
    std::vector<std::pair<QString, QString>> znaky{};
    std::optional<bool> od_chrbta{};
    std::optional<bool> zrkadlit_x{};
    bool rozpor = false;
};
struct Zaznam {
    QString kod;
    std::optional<Strana> strana{};
    double dlzka = 0.0, h = 0.0, b = 0.0;
    std::vector<Diera> diery{};
    base::OrderedMap<QString, Obrys> ak{};
    base::OrderedMap<QString, std::vector<Obrys>> ak_dalsie{};
    base::OrderedMap<QString, std::vector<Obrys>> ik{};
    std::array<double, 4> uhly{0, 0, 0, 0};
    std::vector<base::Json> mapa{};
    QStringList kontrola{}, varovania{}, info{};
};

Diera diera(const char* f, double x, double y, double d) { return Diera{base::to_q(f), x, y, d}; }
Bod b(double x, double y, std::optional<double> r = std::nullopt) { return Bod{x, y, r, std::nullopt}; }

base::Json mapa(const char* plocha, const char* ref) {
    base::Json m = base::Json::object();
    m["plocha"] = plocha;
    m["ref"] = ref;
    m["X0"] = 0.0;
    return m;
}

}  // namespace

// L 100 × 100 × 1000 lying end for end: every x becomes 1000 − x on both
// legs; an inclined slot's axis at 30° becomes 150°; the leg's outline with
// its start cut and an inner contour with a quarter arc (centre (190, 70),
// r 10) are mirrored and still run counter-clockwise, the arc's sign kept
// on the corner where it now starts; the start and end angles change
// places and sign; the view map learns the length.
TEST(DstvPosition, AngleReversedAlongItsLength) {
    Zaznam r{u"L"_s};
    r.strana = Strana{u"L"_s, {{u"päta"_s, u"dole"_s}, {u"rameno"_s, u"od pozorovateľa"_s}}, std::nullopt, true};
    r.dlzka = 1000, r.h = 100, r.b = 100;
    r.diery = {diera("v", 100, 60, 22), diera("u", 200, 30, 18)};
    r.diery[1].slot = 17.32, r.diery[1].slot_y = 10, r.diery[1].slot_uhol = 30.0;
    r.ak.insert_or_assign(u"v"_s, Obrys{b(10, 0), b(1000, 0), b(1000, 100), b(0, 100)});
    r.ik.insert_or_assign(u"v"_s, std::vector<Obrys>{{b(100, 40), b(200, 40), b(200, 70, 10), b(190, 80), b(100, 80)}});
    r.uhly = {-5.71, 0, 2, -3};
    r.mapa = {mapa("v", "dole"), base::Json::object()};
    family::upravy::do_polohy_dstv(r);

    std::vector<Diera> diery{diera("v", 900, 60, 22), diera("u", 800, 30, 18)};
    diery[1].slot = 17.32, diery[1].slot_y = 10, diery[1].slot_uhol = 150.0;
    EXPECT_EQ(r.diery, diery);
    EXPECT_EQ(r.ak.at(u"v"_s), (Obrys{b(0, 0), b(990, 0), b(1000, 100), b(0, 100)}));
    EXPECT_EQ(r.ik.at(u"v"_s), (std::vector<Obrys>{{b(800, 40), b(900, 40), b(900, 80), b(810, 80, 10), b(800, 70)}}));
    EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 5.71, 3, -2}));
    EXPECT_EQ(r.mapa[0]["obrat_x"], 1000.0);
    EXPECT_TRUE(r.mapa[1].empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    ASSERT_EQ(r.info.size(), 1);
    EXPECT_TRUE(r.info[0].startsWith(u"poloha DSTV: L kreslený obrátene (päta: dole, rameno: od pozorovateľa)"_s));
}

// UPN 200 × 1500 drawn from its back, turned about its axis: the web's
// holes at 200 − y (an inclined slot's 30° becomes 150°), the flanges'
// holes, outlines and inner contours change flange keeping their y from
// the back, a countersink's face with them; the web's outline as mirrored
// across its height and its angles change sign, the flange angles stay; the
// web's view map measures from its other edge.
TEST(DstvPosition, ChannelTurnedAboutItsAxis) {
    Zaznam r{u"U"_s};
    r.strana = Strana{u"U"_s, {{u"čelný pohľad"_s, u"chrbát"_s}}, true, std::nullopt};
    r.dlzka = 1500, r.h = 200, r.b = 75;
    r.diery = {diera("v", 100, 140, 22), diera("o", 300, 25, 18), diera("u", 900, 45, 18), diera("v", 500, 150, 18)};
    r.diery[2].strana = u"o"_s;
    r.diery[3].slot = 17.32, r.diery[3].slot_y = 10, r.diery[3].slot_uhol = 30.0;
    r.ak.insert_or_assign(u"v"_s, Obrys{b(0, 0), b(1480, 0), b(1500, 200), b(0, 200)});
    const Obrys zarez{b(0, 0), b(1500, 0), b(1500, 75), b(600, 75), b(600, 40), b(500, 40), b(500, 75), b(0, 75)};
    r.ak.insert_or_assign(u"o"_s, zarez);
    r.ik.insert_or_assign(u"u"_s, std::vector<Obrys>{{b(100, 20), b(200, 20), b(200, 50), b(100, 50)}});
    r.uhly = {0, -5.71, 4, 0};
    r.mapa = {mapa("v", "dole"), mapa("p", "hore")};
    r.mapa[1]["zhora"] = true;
    family::upravy::do_polohy_dstv(r);

    std::vector<Diera> diery{diera("v", 100, 60, 22), diera("u", 300, 25, 18), diera("o", 900, 45, 18),
                             diera("v", 500, 50, 18)};
    diery[2].strana = u"u"_s;
    diery[3].slot = 17.32, diery[3].slot_y = 10, diery[3].slot_uhol = 150.0;
    EXPECT_EQ(r.diery, diery);
    EXPECT_EQ(r.ak.at(u"v"_s), (Obrys{b(0, 0), b(1500, 0), b(1480, 200), b(0, 200)}));
    EXPECT_FALSE(r.ak.contains(u"o"_s));
    EXPECT_EQ(r.ak.at(u"u"_s), zarez);
    EXPECT_FALSE(r.ik.contains(u"u"_s));
    EXPECT_EQ(r.ik.at(u"o"_s), (std::vector<Obrys>{{b(100, 20), b(200, 20), b(200, 50), b(100, 50)}}));
    EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 5.71, 4, 0}));
    EXPECT_EQ(r.mapa[0]["ref"], "hore");
    EXPECT_EQ(r.mapa[1]["ref"], "hore");
    EXPECT_EQ(r.mapa[1]["zhora"], false);
    EXPECT_FALSE(r.mapa[0].contains("obrat_x"));
    ASSERT_EQ(r.info.size(), 1);
    EXPECT_TRUE(r.info[0].startsWith(u"poloha DSTV: U kreslený od chrbta (čelný pohľad: chrbát)"_s));
}

// A channel seen from its open side, an angle in the DSTV position and an I
// section are left as they are.
TEST(DstvPosition, PartsAlreadyInPositionStayAsTheyAre) {
    for (const char* kod : {"U", "L", "I"}) {
        Zaznam r{base::to_q(kod)};
        if (std::string(kod) == "U") r.strana = Strana{u"U"_s, {{u"čelný pohľad"_s, u"otvorená"_s}}, false, std::nullopt};
        if (std::string(kod) == "L") r.strana = Strana{u"L"_s, {{u"päta"_s, u"dole"_s}}, std::nullopt, false};
        r.dlzka = 1000, r.h = 200, r.b = 100;
        r.diery = {diera("v", 100, 60, 22), diera("o", 300, 25, 18)};
        r.ak.insert_or_assign(u"v"_s, Obrys{b(10, 0), b(1000, 0), b(1000, 200), b(0, 200)});
        r.uhly = {-5.71, 0, 0, 0};
        const Zaznam pred = r;
        family::upravy::do_polohy_dstv(r);
        EXPECT_EQ(r.diery, pred.diery) << kod;
        EXPECT_EQ(r.ak.at(u"v"_s), pred.ak.at(u"v"_s)) << kod;
        EXPECT_EQ(r.uhly, pred.uhly) << kod;
        EXPECT_TRUE(r.info.isEmpty() && r.varovania.isEmpty() && r.kontrola.isEmpty()) << kod;
    }
}

// Without a conclusion in the side record the step turns a copy: when the
// turned part differs, the record gets an error; when it is the same part
// (holes symmetric to the turn), a warning for a channel, which the
// channel's own symmetry rule later turns into a note, and a note for an
// angle. Signs that disagree are named.
TEST(DstvPosition, APoseThatCannotBeToldIsNeverGuessed) {
    const struct {
        const char* popis;
        const char* kod;
        bool rozpor;
        std::vector<Diera> diery;
        int kontrola, varovania, info;
        const char* zaciatok;
    } pripady[] = {
        {"channel, web hole off the middle", "U", false, {diera("v", 100, 60, 22)}, 1, 0, 0,
         "U: nezistené, z ktorej strany je čelný pohľad — výkres to neukazuje"},
        {"channel, signs that disagree", "U", true, {diera("v", 100, 60, 22)}, 1, 0, 0,
         "U: nezistené, z ktorej strany je čelný pohľad — znaky si odporujú (čelný pohľad: chrbát, pohľad 2 pod: "
         "otvorená)"},
        {"channel, flange hole", "U", false, {diera("o", 300, 25, 18)}, 1, 0, 0,
         "U: nezistené, z ktorej strany je čelný pohľad"},
        {"channel, web holes symmetric about the middle", "U", false,
         {diera("v", 100, 60, 22), diera("v", 100, 140, 22)}, 0, 1, 0, "U: nezistené, z ktorej strany je čelný pohľad"},
        {"angle, hole off the middle", "L", false, {diera("v", 100, 60, 22)}, 1, 0, 0,
         "L: nezistené, či druhé rameno smeruje k pozorovateľovi alebo od neho"},
        {"angle, holes symmetric along the length", "L", false, {diera("v", 100, 60, 22), diera("v", 900, 60, 22)}, 0,
         0, 1, "L: nezistené, či druhé rameno smeruje k pozorovateľovi alebo od neho"},
    };
    for (const auto& c : pripady) {
        Zaznam r{base::to_q(c.kod)};
        Strana s{base::to_q(c.kod)};
        if (c.rozpor) {
            s.znaky = {{u"čelný pohľad"_s, u"chrbát"_s}, {u"pohľad 2 pod"_s, u"otvorená"_s}};
            s.rozpor = true;
        }
        r.strana = s;
        r.dlzka = 1000, r.h = 200, r.b = 75;
        r.diery = c.diery;
        family::upravy::do_polohy_dstv(r);
        EXPECT_EQ(r.diery, c.diery) << c.popis;  // nothing moves
        EXPECT_EQ(r.kontrola.size(), c.kontrola) << c.popis;
        EXPECT_EQ(r.varovania.size(), c.varovania) << c.popis;
        EXPECT_EQ(r.info.size(), c.info) << c.popis;
        const QStringList vsetky = r.kontrola + r.varovania + r.info;
        ASSERT_EQ(vsetky.size(), 1) << c.popis;
        EXPECT_TRUE(vsetky[0].startsWith(base::to_q(c.zaciatok))) << c.popis << ": " << vsetky[0].toStdString();
    }
}

// The contour reversal of a mirror, on an outline with one arc and one
// bevel: each point comes where its mirror image stands in reversed order
// and takes the edge values of the point whose edge it now starts, so the
// arc and the bevel stay on their edges; a closing repeat is dropped, two-
// value points stay so, and the contour given is not changed.
TEST(ContourReversal, EachEdgeKeepsItsArcAndBevel) {
    auto p = [](double x, double y, std::optional<double> r, std::optional<double> uk) { return Bod{x, y, r, uk}; };
    // (0,0) → (1000,0) → bevel 30 up to (1000,200) → (100,200) → arc r 100
    // about (100,100) → (0,100) → (0,0).
    const Obrys o{p(0, 0, 0, 0), p(1000, 0, 0, 30), p(1000, 200, 0, 0), p(100, 200, 100, 0), p(0, 100, 0, 0)};
    const Obrys kopia = o;
    const auto zrkadlo_x = [](double x) { return 1000 - x; };
    const auto ako_je = [](double y) { return y; };
    // The mirror x → 1000 − x: (1000,100) → arc r 100 about (900,100) →
    // (900,200) → (0,200) → bevel down to (0,0) → (1000,0) → (1000,100).
    const Obrys ocak{p(1000, 100, 100, 0), p(900, 200, 0, 0), p(0, 200, 0, 30), p(0, 0, 0, 0), p(1000, 0, 0, 0)};
    EXPECT_EQ(family::upravy::_obrat_ak(o, zrkadlo_x, ako_je), ocak);
    EXPECT_EQ(o, kopia);
    // The same contour given closed: the repeat goes first.
    Obrys uzavrety = o;
    uzavrety.push_back(o.front());
    EXPECT_EQ(family::upravy::_obrat_ak(uzavrety, zrkadlo_x, ako_je), ocak);
    // Points of two values.
    EXPECT_EQ(family::upravy::_obrat_ak(Obrys{b(0, 0), b(10, 0), b(10, 5)}, zrkadlo_x, ako_je),
              (Obrys{b(990, 5), b(990, 0), b(1000, 0)}));
    EXPECT_TRUE(family::upravy::_obrat_ak(Obrys{}, zrkadlo_x, ako_je).empty());
    EXPECT_EQ(family::upravy::_obrat_ak(Obrys{b(3, 4)}, zrkadlo_x, ako_je), (Obrys{b(997, 4)}));
}

}  // namespace upravy_test
