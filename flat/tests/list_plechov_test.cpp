// The label sheet reader with its neighbours replaced: the document
// attributes each reading sees and leaves, scoring and the late-scale
// retry, stepped tubes and foreign views, and the records of plate, disc,
// blank, shared-view, bent-plate and profile labels with their texts.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plechy/list_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/vlb.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "testsupport/fixtures.hpp"

namespace list_plechov_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::plechy;

namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

Prvok list_plechov_L(double x1, double y1, double x2, double y2, Lt lt = Lt::Continuous) { return PrvokL{x1, y1, x2, y2, lt}; }

struct Stav {
    std::optional<QString> profil;
    std::optional<double> mierka;
    bool neskoro = false, retaz = false;
    friend bool operator==(const Stav&, const Stav&) = default;
};
Stav stav(const dxf::entities::Document& d) {
    return {vlb_text(d, dd::VLB_PROFIL), vlb_cislo(d, dd::VLB_MIERKA_STITKU), vlb_pravda(d, dd::VLB_MIERKA_NESKORO),
            vlb_pravda(d, dd::VLB_RETAZ)};
}
std::ostream& operator<<(std::ostream& o, const Stav& s) {
    return o << "{" << s.profil.value_or("-").toStdString() << ", " << (s.mierka ? *s.mierka : -1.0) << ", "
             << s.neskoro << ", " << s.retaz << "}";
}

Vysledok list_plechov_zaznam(double dlzka = 100, double h = 50) {
    Vysledok r(QStringLiteral("x"), 1, QStringLiteral("PL4*50"), dlzka);
    r.h = h;
    return r;
}

// A sheet whose neighbours are scripted: the views and circles, a part
// reader answering from a script, the self-check counting what the record's
// `info` asks for ("chyba", "varovanie"), and the regions recorded.
struct Harok {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    std::vector<Prvky> sk;
    Prvky kruhy;
    std::vector<Stav> videne;       // at every part reading
    std::vector<Stav> pri_detekcii; // at the view detection
    std::vector<std::vector<Vysledok>> odpovede; // one per part reading, the last repeats
    std::vector<Texty> texty_citania;
    bool hadz = false;
    int citani = 0, kontrol = 0;
    std::vector<std::pair<QString, Rozsah>> oblasti;

    SluzbyPlechov s() {
        SluzbyPlechov t;
        t.diel = [this](const QString&, dxf::entities::Document& d, const Texty& tx,
                        const std::optional<std::vector<Prvky>>&, const Jedn&, bool) {
            videne.push_back(stav(d));
            texty_citania.push_back(tx);
            if (hadz) throw std::runtime_error("reader failed");
            const std::size_t i = std::min<std::size_t>(std::size_t(citani++), odpovede.empty() ? 0 : odpovede.size() - 1);
            return odpovede.empty() ? std::vector<Vysledok>{list_plechov_zaznam()} : odpovede[i];
        };
        t.sipky = [](dxf::entities::Document&) { return std::vector<Sipka>{}; };
        t.tenke_ciary = [](dxf::entities::Document&) { return std::vector<TenkaCiara>{}; };
        t.koty = [](const Texty&, const std::vector<Sipka>&, std::optional<double>, const std::vector<TenkaCiara>&,
                    double) { return std::vector<Kota>{}; };
        t.koty_dimension = [](dxf::entities::Document&, double) { return std::vector<Kota>{}; };
        t.pohlady = [this](dxf::entities::Document& d, const std::vector<Kota>&,
                           const std::vector<std::pair<double, double>>&) {
            pri_detekcii.push_back(stav(d));
            return sk;
        };
        t.rozsah = sluzby_plechov().rozsah;
        t.geometria = [this](dxf::entities::Document&) { return kruhy; };
        t.oblast_stitku = sluzby_plechov().oblast_stitku;
        t.zapis_oblasti = [this](const QString&, const dxf::entities::Document&, const std::vector<Vysledok>& rs,
                                 const Rozsah& o) {
            for (const auto& r : rs) oblasti.emplace_back(r.pozicia, o);
        };
        t.skontroluj = [this](const Vysledok& r, QStringList&) {
            ++kontrol;
            drawing::prevod::Kontrola k;
            for (const QString& i : r.info) {
                if (i == QStringLiteral("chyba")) k.chyby << i;
                if (i == QStringLiteral("varovanie")) k.varovania << i;
                if (i == QStringLiteral("zlyhaj")) throw std::runtime_error("check failed");
            }
            return k;
        };
        return t;
    }
};

StitokPlechu plech(double x, double y, double hr, double a, double b, std::optional<double> m, const char* poz = "",
                   const char* akost = "S235JR") {
    StitokPlechu s;
    s.druh = StitokPlechu::Druh::Plech2;
    s.t = QStringLiteral(" %1x P%2x%3-%4 ").arg(2).arg(hr).arg(a).arg(b);
    s.x = x;
    s.y = y;
    s.hgt = 2.5;
    s.hr = hr;
    s.a = a;
    s.b = b;
    s.n = 2;
    s.akost = base::to_q(akost);
    s.poz = base::to_q(poz);
    s.mierka = m;
    return s;
}
StitokPlechu list_plechov_profil(double x, double y, const char* p, double list_plechov_L, std::optional<double> m, const char* poz = "") {
    StitokPlechu s;
    s.druh = StitokPlechu::Druh::Profil;
    s.t = QStringLiteral("3x %1x%2").arg(base::to_q(p)).arg(list_plechov_L);
    s.x = x;
    s.y = y;
    s.hgt = 2.5;
    s.profil = base::to_q(p);
    s.L = list_plechov_L;
    s.a = list_plechov_L;
    s.n = 3;
    s.akost = QStringLiteral("S355J2");
    s.poz = base::to_q(poz);
    s.mierka = m;
    return s;
}

// A rectangle view (w × h drawing units) with its lower left corner at (x, y).
Prvky obdlznik(double x, double y, double w, double h) {
    return {list_plechov_L(x, y, x + w, y), list_plechov_L(x + w, y, x + w, y + h), list_plechov_L(x + w, y + h, x, y + h), list_plechov_L(x, y + h, x, y)};
}

}  // namespace

TEST(SkoreDielov, PocetAPary) {
    Harok h;
    const auto s = h.s();
    EXPECT_EQ(skore_dielov({}, s), (std::pair<long long, long long>{0, 0}));
    Vysledok a = list_plechov_zaznam(), b = list_plechov_zaznam();
    a.kontrola << QStringLiteral("x");
    b.info << QStringLiteral("chyba") << QStringLiteral("chyba") << QStringLiteral("varovanie");
    EXPECT_EQ(skore_dielov({a, b}, s), (std::pair<long long, long long>{1002, 1}));
    EXPECT_EQ(h.kontrol, 1) << "no check of a record that already has an error";
    Vysledok c = list_plechov_zaznam();
    c.info << QStringLiteral("zlyhaj");
    EXPECT_EQ(skore_dielov({c}, s), (std::pair<long long, long long>{1, 0}));
    EXPECT_EQ(_chyby_dielov({a, b}, s), 1002);
    EXPECT_LT((std::pair<long long, long long>{1, 5}), (std::pair<long long, long long>{2, 0}));
    EXPECT_LT((std::pair<long long, long long>{999, 50}), (std::pair<long long, long long>{1000, 0}));
    // the check sees a copy: a check that changes its record changes nothing here
    auto s2 = s;
    s2.skontroluj = [](const Vysledok& r, QStringList&) {
        const_cast<Vysledok&>(r).pozicia = QStringLiteral("zmenene");
        return drawing::prevod::Kontrola{};
    };
    std::vector<Vysledok> rs{list_plechov_zaznam()};
    (void)skore_dielov(rs, s2);
    EXPECT_EQ(rs[0].pozicia, QStringLiteral("x"));
}

TEST(SkoreDielov, NeskoraMierka) {
    Harok h;
    const auto s = h.s();
    Vysledok zly = list_plechov_zaznam();
    zly.info << QStringLiteral("chyba");
    Vysledok dobry = list_plechov_zaznam(200);
    // equal score: the caller's reading stays
    h.odpovede = {{zly}};
    h.doc->set_attr(dd::VLB_RETAZ, true);
    auto rs = _diel_mierka_neskoro({}, *h.doc, {}, {}, {}, false, {zly}, {false, true}, s);
    EXPECT_EQ(rs[0].dlzka, 100);
    EXPECT_EQ(h.citani, 2);
    ASSERT_EQ(h.videne.size(), 2u);
    EXPECT_TRUE(h.videne[0].neskoro);
    EXPECT_FALSE(h.videne[0].retaz);
    EXPECT_TRUE(h.videne[1].retaz);
    EXPECT_EQ(stav(*h.doc), Stav{}) << "both false afterwards, the chain mode too";
    // a clean first late reading ends the tries
    h.citani = 0;
    h.odpovede = {{dobry}};
    rs = _diel_mierka_neskoro({}, *h.doc, {}, {}, {}, false, {zly}, {false, true}, s);
    EXPECT_EQ(rs[0].dlzka, 200);
    EXPECT_EQ(h.citani, 1);
    // empty chain list: no reading
    h.citani = 0;
    rs = _diel_mierka_neskoro({}, *h.doc, {}, {}, {}, false, {zly}, {}, s);
    EXPECT_EQ(h.citani, 0);
    EXPECT_EQ(rs[0].dlzka, 100);
    EXPECT_EQ(stav(*h.doc), Stav{});
    // a failing reading passes on, the attributes reset
    h.hadz = true;
    h.doc->set_attr(dd::VLB_RETAZ, true);
    EXPECT_THROW(_diel_mierka_neskoro({}, *h.doc, {}, {}, {}, false, {zly}, {false}, s), std::runtime_error);
    EXPECT_EQ(stav(*h.doc), Stav{});
}

TEST(BezStupnaRury, RuraSoStupnom) {
    StitokPlechu st = list_plechov_profil(0, 0, "RO80x4", 6000, 10.0);
    ASSERT_TRUE(drawing::diery::prierez(st.profil)) << "the section table knows RO80x4";
    const Prvky rura{list_plechov_L(8, 0, 592, 0),       list_plechov_L(0, 0.05, 8, 0.05),   list_plechov_L(592, 0.05, 600, 0.05), list_plechov_L(8, 8.0, 592, 8.0),
                     list_plechov_L(0, 7.95, 8, 7.95),   list_plechov_L(592, 7.95, 600, 7.95), list_plechov_L(8, 0.05, 8, 0),      list_plechov_L(8, 7.95, 8, 8.0),
                     list_plechov_L(592, 0.05, 592, 0),  list_plechov_L(592, 7.95, 592, 8.0), list_plechov_L(0, 0.05, 0, 7.95),    list_plechov_L(600, 0.05, 600, 7.95),
                     PrvokC{300, 0.05, 0.5}};
    auto [v, stupen] = _bez_stupna_rury(st, {rura});
    EXPECT_EQ(stupen, 0.5);
    ASSERT_EQ(v.size(), 1u);
    const Prvky ocak{list_plechov_L(8, 0, 592, 0), list_plechov_L(0, 0, 8, 0), list_plechov_L(592, 0, 600, 0), list_plechov_L(8, 8.0, 592, 8.0), list_plechov_L(0, 8.0, 8, 8.0),
                     list_plechov_L(592, 8.0, 600, 8.0), list_plechov_L(0, 0, 0, 8.0), list_plechov_L(600, 0, 600, 8.0), PrvokC{300, 0.05, 0.5}};
    EXPECT_EQ(v[0], ocak);
    // hidden inner lines step too; a shoulder across the wall goes, a line across the tube stays
    Prvky s_vnutrom = rura;
    for (const Prvok& p : Prvky{list_plechov_L(8, 0.4, 592, 0.4, Lt::Dashed), list_plechov_L(0, 0.45, 8, 0.45, Lt::Dashed),
                                list_plechov_L(8, 7.6, 592, 7.6, Lt::Dashed), list_plechov_L(0, 7.55, 8, 7.55, Lt::Dashed),
                                list_plechov_L(8, 7.55, 8, 7.95), list_plechov_L(8, 0, 8, 8.0)})
        s_vnutrom.push_back(p);
    auto [v2, st2] = _bez_stupna_rury(st, {s_vnutrom});
    EXPECT_EQ(st2, 0.5);
    EXPECT_NE(std::find(v2[0].begin(), v2[0].end(), Prvok(list_plechov_L(0, 0.4, 8, 0.4, Lt::Dashed))), v2[0].end());
    EXPECT_EQ(std::find(v2[0].begin(), v2[0].end(), Prvok(list_plechov_L(8, 7.6, 8, 8.0))), v2[0].end());
    EXPECT_NE(std::find(v2[0].begin(), v2[0].end(), Prvok(list_plechov_L(8, 0, 8, 8.0))), v2[0].end());
    // 1.5 mm goes, 2 mm stays; 0.0005 never merges; three levels map once
    struct C { Prvky p; double stupen; };
    const C pripady[] = {
        {{list_plechov_L(8, 0, 592, 0), list_plechov_L(0, 0.15, 8, 0.15)}, 1.5},
        {{list_plechov_L(8, 0, 592, 0), list_plechov_L(0, 0.2, 8, 0.2)}, 0.0},
        {{list_plechov_L(8, 0, 592, 0), list_plechov_L(0, 0.0005, 8, 0.0005)}, 0.0},
        {{list_plechov_L(0, 0, 300, 0), list_plechov_L(0, 0.1, 8, 0.1), list_plechov_L(0, 0.1, 192, 0.1)}, 1.0},
        {{list_plechov_L(0, 0, 100, 0), list_plechov_L(0, 0.1, 100, 0.1)}, 0.0},
        {{list_plechov_L(8, 0, 592, 0), list_plechov_L(0, 0.123, 8, 0.123)}, 1.2},
    };
    for (const auto& c : pripady) EXPECT_EQ(_bez_stupna_rury(st, {c.p}).second, c.stupen);
    auto [tri, _t] = _bez_stupna_rury(st, {{list_plechov_L(0, 0, 300, 0), list_plechov_L(0, 0.1, 200, 0.1), list_plechov_L(0, 0.2, 100, 0.2)}});
    EXPECT_EQ(tri[0], (Prvky{list_plechov_L(0, 0, 300, 0), list_plechov_L(0, 0, 200, 0), list_plechov_L(0, 0.1, 100, 0.1)}));
    // not a round tube, no scale: the views as given
    EXPECT_EQ(_bez_stupna_rury(list_plechov_profil(0, 0, "HEA160", 6000, 10.0), {rura}).first[0], rura);
    EXPECT_EQ(_bez_stupna_rury(list_plechov_profil(0, 0, "RO80x4", 6000, {}), {rura}).first[0], rura);
    EXPECT_TRUE(_bez_stupna_rury(st, {}).first.empty());
}

TEST(ProfilZoStitku, CudziePohladyAAtributy) {
    Harok h;
    // HEA180: h 171, b 180 at 1:10; a smooth strip 8.1 high (81 mm) is foreign when the other view is 17.1 high
    StitokPlechu st = list_plechov_profil(0, 100, "HEA180", 950, 10.0, "1000");
    ASSERT_TRUE(drawing::diery::prierez(st.profil));
    const double hv = drawing::diery::prierez(st.profil)->h / 10;
    h.sk = {obdlznik(0, 70, 95, hv), {list_plechov_L(0, 50, 95, 50), list_plechov_L(0, 58.1, 95, 58.1)}, obdlznik(0, 20, 95, 8.1)};
    h.sk[2].push_back(PrvokC{50, 24, 1}); // a hole: never taken out
    std::vector<Rozsah> rz;
    for (const auto& p : h.sk) rz.push_back(sluzby_plechov().rozsah(p));
    auto [c, vysky] = _bez_cudzich_pohladov(st, h.sk, rz, {0, 1, 2});
    EXPECT_EQ(c, (std::vector<int>{0, 2}));
    EXPECT_EQ(vysky, (std::vector<double>{81.0}));
    EXPECT_EQ(_bez_cudzich_pohladov(st, h.sk, rz, {1, 2}).first, (std::vector<int>{1, 2})) << "no view confirms";
    EXPECT_EQ(_bez_cudzich_pohladov(st, h.sk, rz, {1}).first, (std::vector<int>{1}));

    // the readings: errors, a chain reading that is no better, then the late scale
    Vysledok zly = list_plechov_zaznam(951.5);
    zly.info << QStringLiteral("chyba");
    zly.varovania << u"dĺžka len z kresby (x)"_s << u"počet kusov?"_s << u"akosť?"_s;
    h.odpovede = {{zly}};
    const auto s = h.s();
    const std::vector<StitokPlechu> stitky{st, st};
    auto r = _profil_zo_stitku({}, *h.doc, {}, stitky, st, h.sk, rz, {}, false, std::vector<int>{0, 1}, s);
    ASSERT_EQ(h.videne.size(), 4u);
    const Stav prvy{st.profil, 10.0, false, false};
    EXPECT_EQ(h.videne[0], prvy);
    EXPECT_EQ(h.videne[1], (Stav{st.profil, 10.0, false, true}));
    EXPECT_EQ(h.videne[2], (Stav{st.profil, 10.0, true, false}));
    EXPECT_EQ(h.videne[3], (Stav{st.profil, 10.0, true, true}));
    EXPECT_EQ(stav(*h.doc), Stav{});
    ASSERT_EQ(r.rs.size(), 1u);
    const Vysledok& v = r.rs[0];
    EXPECT_EQ(v.pozicia, QStringLiteral("1000"));
    EXPECT_EQ(v.pocet, 3);
    EXPECT_EQ(v.akost, QStringLiteral("S355J2"));
    EXPECT_EQ(v.kontrola, QStringList{u"dĺžka z kresby 951.5 nesedí so štítkom 950 — ručne"_s});
    EXPECT_EQ(v.varovania, QStringList{u"dĺžka len z kresby (x)"_s});
    EXPECT_EQ(v.info.back(), u"vynechané pohľady bez dier a výrezov, ktorých výška nesedí s profilom (cudzí pohľad " u"pod štítkom): 81 mm"_s);
    EXPECT_EQ(v.info[v.info.size() - 2], u"list profilov (2 štítkov) — profil zo štítku „3x HEA180x950“ a pohľadov pod ním"_s);
    ASSERT_TRUE(r.oblast);

    // a clean first reading: once, the chain mode never set; its length
    // within the label's rounding at the sheet's precision (a whole figure
    // at 1:10: 0.66 mm)
    h.videne.clear();
    h.citani = 0;
    h.odpovede = {{list_plechov_zaznam(950.6)}};
    r = _profil_zo_stitku({}, *h.doc, {}, stitky, st, h.sk, rz, {}, false, std::vector<int>{0}, s);
    EXPECT_EQ(h.videne, std::vector<Stav>{prvy});
    EXPECT_TRUE(r.rs[0].kontrola.isEmpty());
    // a whole unit off the label's figure is another length
    h.videne.clear();
    h.citani = 0;
    h.odpovede = {{list_plechov_zaznam(951)}};
    r = _profil_zo_stitku({}, *h.doc, {}, stitky, st, h.sk, rz, {}, false, std::vector<int>{0}, s);
    EXPECT_EQ(r.rs[0].kontrola, QStringList{u"dĺžka z kresby 951 nesedí so štítkom 950 — ručne"_s});
    // a throwing reader: the attributes reset, the error passes
    h.hadz = true;
    EXPECT_THROW(_profil_zo_stitku({}, *h.doc, {}, stitky, st, h.sk, rz, {}, false, std::vector<int>{0}, s),
                 std::runtime_error);
    EXPECT_EQ(stav(*h.doc), Stav{});
    // no views: one record, no reading, no attribute touched
    h.hadz = false;
    h.videne.clear();
    StitokPlechu bez = st;
    bez.poz.clear();
    r = _profil_zo_stitku({}, *h.doc, {}, stitky, bez, h.sk, rz, {}, false, std::nullopt, s);
    EXPECT_TRUE(h.videne.empty());
    ASSERT_EQ(r.rs.size(), 1u);
    EXPECT_EQ(r.rs[0].pozicia, QStringLiteral("3x HEA180x950"));
    EXPECT_EQ(r.rs[0].dlzka, 950);
    EXPECT_EQ(r.rs[0].akost, QString());
    EXPECT_EQ(r.rs[0].kontrola, QStringList{u"štítok „3x HEA180x950“: pohľad profilu pod ním sa nenašiel — ručne"_s});
}

TEST(ListPlechov, PlechyKotucPrirezZdielanyPohlad) {
    Harok h;
    // 0: a flat plate over its view; 1: a square label over a standalone circle; 2: no view at all;
    // 3 and 4: two labels over one view (4 a profile)
    h.sk = {obdlznik(0, 70, 15.8, 5), obdlznik(300, 70, 20, 20)};
    h.kruhy = {PrvokC{100, 80, 15}};
    const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, 10.0, "101"), plech(90, 100, 10, 300, 300, 10.0),
                                       plech(200, 300, 6, 100, 200, {}), plech(300, 95, 8, 200, 200, 10.0),
                                       list_plechov_profil(305, 96, "HEA160", 200, 10.0)};
    Vysledok drawn = list_plechov_zaznam(158, 50);
    drawn.varovania << u"dĺžka len z kresby (x)"_s << u"akosť z kresby"_s;
    h.odpovede = {{drawn}};
    const auto rs = _list_plechov(QStringLiteral("s.dxf"), *h.doc, {}, st, {}, false, h.s());
    ASSERT_EQ(rs.size(), 5u);
    // the flat plate: read with its plate name and scale, both cleared afterwards
    EXPECT_EQ(h.videne.front(), (Stav{QStringLiteral("PL4*50"), 10.0, false, false}));
    EXPECT_EQ(rs[0].pozicia, QStringLiteral("101"));
    EXPECT_EQ(rs[0].pocet, 2);
    EXPECT_EQ(rs[0].akost, QStringLiteral("S235JR"));
    EXPECT_TRUE(rs[0].kontrola.isEmpty());
    EXPECT_TRUE(rs[0].varovania.isEmpty()) << rs[0].varovania.join('|').toStdString();
    EXPECT_EQ(rs[0].info.back(), u"list plechov (5 štítkov) — plech zo štítku „2x P4x158-50“ a pohľadu pod ním"_s);
    // the disc
    EXPECT_EQ(rs[1].pozicia, QStringLiteral("P10-300x300"));
    EXPECT_EQ(rs[1].profil, QStringLiteral("PL10*300"));
    EXPECT_EQ(rs[1].dlzka, 300);
    EXPECT_EQ(rs[1].h, 300);
    EXPECT_EQ(rs[1].kod, QStringLiteral("B"));
    EXPECT_EQ(rs[1].ak.at(QStringLiteral("v")),
              (drawing::diery::Obrys{drawing::diery::bod(0.0, 150.0, 150.0), drawing::diery::bod(300.0, 150.0, 150.0)}));
    EXPECT_EQ(rs[1].info, QStringList{u"kotúč Ø300 zo štítku „2x P10x300-300“ a kružnice pod ním (mierka 1:10)"_s});
    // the blank without a view: neither its shape nor its holes are drawn, manual
    EXPECT_EQ(rs[2].dlzka, 200);
    EXPECT_EQ(rs[2].h, 100);
    EXPECT_EQ(rs[2].kontrola,
              QStringList{u"štítok „2x P6x100-200“: pod štítkom nie je nakreslený pohľad — obdĺžnik "
                          u"200 × 100 zo štítku by bol bez tvaru a dier dielu, diel ručne podľa výkresu"_s});
    // the shared view: a manual-fix record for the plate; the profile is read
    EXPECT_EQ(rs[3].kontrola, QStringList{u"štítok „2x P8x200-200“: pohľad plechu pod ním sa nenašiel jednoznačne — ručne"_s});
    EXPECT_EQ(rs[3].kod, QString());
    EXPECT_EQ(rs[3].h, 0.0);
    // the profile's view has the plate label between it and the profile label: none of its own
    EXPECT_EQ(rs[4].profil, QStringLiteral("HEA160"));
    EXPECT_EQ(rs[4].kontrola, QStringList{u"štítok „3x HEA160x200“: pohľad profilu pod ním sa nenašiel — ručne"_s});
    // regions: one per record, under its position
    ASSERT_EQ(h.oblasti.size(), 5u);
    EXPECT_EQ(h.oblasti[1].first, QStringLiteral("P10-300x300"));
    // a profile label makes the detection run in chain mode, and it ends false
    ASSERT_EQ(h.pri_detekcii.size(), 1u);
    EXPECT_TRUE(h.pri_detekcii[0].retaz);
    EXPECT_EQ(stav(*h.doc), Stav{});
}

TEST(ListPlechov, ObrysAKontrolaRozmeru) {
    // the reading keeps an error: the outline from the view's edges replaces it when it fits the
    // label within its rounding at the sheet's precision (158 at 1:10: 0.66 mm); a whole unit off is
    // another plate
    for (double w : {15.8, 15.86, 15.87, 15.9}) {
        Harok h;
        h.sk = {obdlznik(0, 70, w, 5)};
        Vysledok zly = list_plechov_zaznam(158, 50);
        zly.kontrola << QStringLiteral("x");
        h.odpovede = {{zly}};
        const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, 10.0), plech(500, 80, 4, 10, 10, {})};
        const auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        ASSERT_EQ(rs.size(), 2u);
        const bool sedi = w < 15.865;
        EXPECT_EQ(rs[0].kontrola.isEmpty(), sedi) << w;
        if (sedi) {
            EXPECT_NEAR(rs[0].dlzka, w * 10, 1e-9);
            EXPECT_EQ(rs[0].h, 50);
            EXPECT_EQ(rs[0].profil, QStringLiteral("PL4*50"));
            EXPECT_EQ(rs[0].info.front(), u"obrys priamo z hrán pohľadu (úsečky a oblúky) — rozmer sedí so štítkom"_s) << rs[0].info.join('|').toStdString();
            EXPECT_EQ(rs[0].ak.at(QStringLiteral("v")).size(), 4u);
        }
        // late scale tried once (plate labels: one chain value)
        EXPECT_EQ(h.citani, 2) << w;
    }
    // size check: h 0 judged by the length; dlzka 0 never; a misfit quotes the label's sizes as written
    struct C { double dlzka, h; bool chyba; };
    const C pripady[] = {{158, 0, false}, {0, 0, false}, {159.5, 50, true}, {50, 158, false}};
    for (const auto& c : pripady) {
        Harok h;
        h.sk = {obdlznik(0, 70, 15.8, 5)};
        Vysledok r = list_plechov_zaznam(c.dlzka, c.h);
        r.varovania << u"dĺžka len z kresby (x)"_s;
        h.odpovede = {{r}};
        const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, {}), plech(500, 80, 4, 10, 10, {})};
        const auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        EXPECT_EQ(h.citani, 1) << "no late scale without a scale";
        EXPECT_EQ(!rs[0].kontrola.isEmpty(), c.chyba) << c.dlzka;
        if (c.chyba) {
            EXPECT_EQ(rs[0].kontrola[0], u"rozmer z kresby 159.5 × 50 nesedí so štítkom 158 × 50 — ručne"_s);
            EXPECT_EQ(rs[0].varovania.size(), 1);
        } else {
            EXPECT_TRUE(rs[0].varovania.isEmpty());
        }
    }
}

TEST(ListPlechov, OhybanyPlech) {
    // a smooth strip under the label: its height at scale decides
    struct C { double vyska; bool ohyb; };
    const C pripady[] = {{8.01, true}, {16.0, false}, {0.45, false}};
    for (const auto& c : pripady) {
        Harok h;
        h.sk = {{list_plechov_L(0, 70, 598, 70), list_plechov_L(0, 70 + c.vyska, 598, 70 + c.vyska)}};
        const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 5980, 10.0), plech(900, 80, 4, 10, 10, {})};
        const auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        EXPECT_EQ(rs[0].varovania.size() == 1 && rs[0].varovania[0].startsWith(u"ohýbať"_s), c.ohyb) << c.vyska;
        if (!c.ohyb) continue;
        EXPECT_EQ(h.citani, 0);
        EXPECT_EQ(rs[0].dlzka, 5980);
        EXPECT_EQ(rs[0].h, 158);
        EXPECT_EQ(rs[0].b, 4);
        EXPECT_EQ(rs[0].varovania[0],
                  u"ohýbať — NC1 = rozvinutý prístrih 158 × 5980 zo štítku „2x P4x158-5980“; ohyby (a diery, ak sú) " u"podľa výkresu — overiť (pohľad pod štítkom je 80.1 mm vysoký (nie šírka 158 ani hrúbka 4) a bez " u"dier — ohýbaný plech)"_s);
    }
    // a bend text under the label, no view at all: bent, no reason in the warning
    Harok h;
    const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 5980, 10.0), plech(900, 80, 4, 10, 10, {})};
    const Texty tx{{u"OHÝBANÝ"_s, 2.5, 80 - 3.75, 0, 2.5}};
    auto rs = _list_plechov({}, *h.doc, tx, st, {}, false, h.s());
    EXPECT_EQ(rs[0].varovania, QStringList{u"ohýbať — NC1 = rozvinutý prístrih 158 × 5980 zo štítku „2x P4x158-5980“; " u"ohyby (a diery, ak sú) podľa výkresu — overiť"_s});
    // the same text at the label's own height, or 3 heights lower: not bent
    for (double dy : {0.0, 7.5}) {
        Harok h2;
        const Texty t2{{u"ohýbať"_s, 2.5, 80 - dy, 0, 2.5}};
        rs = _list_plechov({}, *h2.doc, t2, st, {}, false, h2.s());
        EXPECT_FALSE(rs[0].varovania.join('|').startsWith(u"ohýbať"_s)) << dy;
    }
    // a channel in two stacked strips at 1:10: a cross-section and its bend lines
    Harok k;
    auto pas = [](double y0, std::vector<double> vysky) {
        Prvky p;
        for (double v : vysky) p.push_back(list_plechov_L(0, y0 + v / 10, 600, y0 + v / 10));
        return p;
    };
    k.sk = {pas(70, {0, 4, 40}), pas(40, {0, 4, 96, 100})};
    const std::vector<StitokPlechu> sk{plech(0, 80, 4, 172, 6000, 10.0, "", "S355J2"), plech(900, 80, 4, 10, 10, {})};
    rs = _list_plechov({}, *k.doc, {}, sk, {}, false, k.s());
    ASSERT_EQ(rs[0].ka.size(), 2u);
    EXPECT_EQ(rs[0].info.front(), u"ohýbaný plech: prierez z pohľadov pod štítkom (vnútorné dĺžky ramien 40.0, 100.0, " u"40.0, rozvinutá šírka 172.00 pri štítku 172) — ohyb 90.0° na y 38.00, R6; " u"ohyb 90.0° na y 134.00, R6"_s);
    EXPECT_EQ(rs[0].varovania.front(), u"ohýbať — NC1 = rozvinutý prístrih 172 × 6000 zo štítku „2x P4x172-6000“ s " u"čiarou ohybu (KA); vnútorný polomer R6 podľa hrúbky (výkres ho neudáva) — overiť"_s);
    // written by the NC1 writer and read back: the KA rows of a real bent plate's shape
    // (x1 0, y1 = y2 across the width, x2 the length, the angle; here also R)
    const auto part = nc1::interpreter::parse_text(drawing::diery::nc1_text(rs[0], QStringLiteral("Z"), QStringLiteral("V")));
    const auto ka = nc1::interpreter::ka_rows(part);
    ASSERT_EQ(ka.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(ka[i].size(), 6u);
        const auto& o = std::get<drawing::diery::OhybPlechu>(rs[0].ka[i]);
        EXPECT_EQ(ka[i], (std::vector<double>{0.0, o.y1, 6000.0, o.y1, o.uhol, 6.0}));
    }
    const QString f5001 = testsupport::fixture(QStringLiteral("TOPSTEELCAD/test-files/dstv/f5001.nc1"));
    if (!f5001.isEmpty()) {
        const auto real = nc1::interpreter::ka_rows(nc1::interpreter::parse(f5001));
        ASSERT_EQ(real.size(), 1u);
        ASSERT_GE(real[0].size(), 5u);
        EXPECT_EQ(real[0][0], 0.0);
        EXPECT_EQ(real[0][1], real[0][3]);
        EXPECT_EQ(real[0][4], 90.0);
    }
}

TEST(ListPlechov, DielBezZaznamuAPridelenia) {
    // a reading that gives no record: the label is not lost
    Harok h;
    h.sk = {obdlznik(0, 70, 15.8, 5)};
    h.odpovede = {{}};
    const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, {}), list_plechov_profil(500, 80, "HEA160", 950, 10.0, "77")};
    auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].kontrola, QStringList{u"štítok „2x P4x158-50“: z pohľadu pod ním sa diel neprečítal — ručne"_s});
    EXPECT_EQ(rs[0].pozicia, QStringLiteral("P4-158x50"));
    EXPECT_EQ(rs[1].kontrola, QStringList{u"štítok „3x HEA160x950“: pohľad profilu pod ním sa nenašiel — ručne"_s});
    EXPECT_EQ(rs[1].pozicia, QStringLiteral("77"));

    // a profile whose positional views read cleanly: no other pairing is made
    Harok p;
    p.sk = {obdlznik(500, 60, 95, 15.2)};
    const std::vector<StitokPlechu> sp{plech(0, 80, 4, 158, 50, {}), list_plechov_profil(500, 80, "HEA160", 950, 10.0, "77")};
    rs = _list_plechov({}, *p.doc, {}, sp, {}, false, p.s());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(p.citani, 1) << "the blank is not read; the profile once";
    // with errors, the positional views are read again only with a pairing that differs
    Harok q;
    q.sk = {obdlznik(500, 60, 95, 15.2)};
    Vysledok zly = list_plechov_zaznam(950);
    zly.info << QStringLiteral("chyba");
    q.odpovede = {{zly}};
    rs = _list_plechov({}, *q.doc, {}, sp, {}, false, q.s());
    EXPECT_EQ(q.citani, 4) << "first, chain and two late readings; both pairings give the same view";
}

}  // namespace list_plechov_test

// A plate label sheet written by the DXF writer and read through the flat
// reader's entry: a plate over its view with a hole, a square label over a
// circle (a disc), a label without a view.
#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/spracuj.hpp"

#include <QTemporaryDir>

namespace list_plechov_test {

TEST(ListPlechov, HarokPlechovCezCitacku) {
    QTemporaryDir d;
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));  // millimetres
    const drawing::testsupport::PeroVykresu hrana{QStringLiteral("0"), 50};
    auto& m = v.model();
    // plate 101: 200 × 100 at 1:10, one hole Ø20 at (50, 50)
    v.text_perom(m, QStringLiteral("1x P10x100-200"), 0, 30, 2.5);
    v.text_perom(m, QStringLiteral("101"), 36, 30, 2.5);
    v.text_perom(m, QStringLiteral("1:10 S235JR"), 0, 27, 2.5);
    v.ciara_perom(m, 0, 0, 20, 0, hrana);
    v.ciara_perom(m, 20, 0, 20, 10, hrana);
    v.ciara_perom(m, 20, 10, 0, 10, hrana);
    v.ciara_perom(m, 0, 10, 0, 0, hrana);
    v.kruh_perom(m, 5, 5, 1, hrana);
    // a disc Ø300 at 1:10
    v.text_perom(m, QStringLiteral("4x P8x300-300"), 200, 60, 2.5);
    v.text_perom(m, QStringLiteral("1:10 S355J2"), 200, 57, 2.5);
    v.kruh_perom(m, 215, 35, 15, hrana);
    // no view at all
    v.text_perom(m, QStringLiteral("2x P6x50-80"), 500, 30, 2.5);
    const QString p = d.filePath(QStringLiteral("stitky.dxf"));
    v.uloz(p);
    const auto rs = flat::spracuj(p);
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].pozicia, QStringLiteral("101"));
    EXPECT_EQ(rs[0].pocet, 1);
    EXPECT_EQ(rs[0].akost, QStringLiteral("S235JR"));
    EXPECT_EQ(rs[0].info.back(), u"list plechov (3 štítkov) — plech zo štítku „1x P10x100-200“ a pohľadu pod ním"_s);
    EXPECT_NEAR(rs[0].dlzka, 200, 1e-6) << rs[0].kontrola.join('|').toStdString();
    EXPECT_NEAR(rs[0].h, 100, 1e-6);
    ASSERT_EQ(rs[0].diery.size(), 1u) << rs[0].kontrola.join('|').toStdString();
    EXPECT_NEAR(rs[0].diery[0].d, 20, 1e-6);
    EXPECT_NEAR(rs[0].diery[0].x, 50, 1e-6);
    EXPECT_NEAR(rs[0].diery[0].y, 50, 1e-6);
    // the single-part reader reads the view under the label itself (its view
    // detection is connected), so the outline needs no reading of its own
    EXPECT_EQ(rs[0].info, QStringList{u"list plechov (3 štítkov) — plech zo štítku „1x P10x100-200“ a pohľadu pod ním"_s})
        << rs[0].info.join('|').toStdString();
    // the records pass the NC1 self-check (written and read back)
    for (int i = 0; i < 3; ++i) {
        QStringList info;
        EXPECT_TRUE(drawing::prevod::kontrola_nc1(rs[size_t(i)], info).chyby.isEmpty()) << i;
    }
    EXPECT_EQ(rs[1].pozicia, QStringLiteral("P8-300x300"));
    EXPECT_EQ(rs[1].pocet, 4);
    EXPECT_EQ(rs[1].dlzka, 300);
    EXPECT_EQ(rs[1].akost, QStringLiteral("S355J2"));
    EXPECT_EQ(rs[1].info, QStringList{u"kotúč Ø300 zo štítku „4x P8x300-300“ a kružnice pod ním (mierka 1:10)"_s});
    EXPECT_EQ(rs[2].pozicia, QStringLiteral("P6-50x80"));
    EXPECT_EQ(rs[2].dlzka, 80);
    EXPECT_EQ(rs[2].h, 50);
    EXPECT_EQ(rs[2].kontrola.size(), 1);
}

// The attributes after failures, the side-view warnings counted against a
// reading, and the remaining message texts.
TEST(ListPlechov, ChybyAVarovania) {
    // a failing plate reading: the error passes, the two attributes are none
    {
        Harok h;
        h.sk = {obdlznik(0, 70, 15.8, 5)};
        h.hadz = true;
        const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, 10.0), plech(500, 80, 4, 10, 10, {})};
        EXPECT_THROW(_list_plechov({}, *h.doc, {}, st, {}, false, h.s()), std::runtime_error);
        EXPECT_EQ(stav(*h.doc), Stav{});
    }
    // a failing view detection: the chain mode is false afterwards
    {
        Harok h;
        auto s = h.s();
        s.pohlady = [](dxf::entities::Document&, const std::vector<Kota>&,
                       const std::vector<std::pair<double, double>>&) -> std::vector<Prvky> {
            throw std::runtime_error("views failed");
        };
        const std::vector<StitokPlechu> st{list_plechov_profil(0, 80, "HEA160", 950, 10.0), plech(500, 80, 4, 10, 10, {})};
        EXPECT_THROW(_list_plechov({}, *h.doc, {}, st, {}, false, s), std::runtime_error);
        EXPECT_EQ(stav(*h.doc), Stav{});
    }
    // without a profile label the detection runs without chain mode
    {
        Harok h;
        const std::vector<StitokPlechu> st{plech(0, 80, 4, 158, 50, {}), plech(500, 80, 4, 10, 10, {})};
        (void)_list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        ASSERT_EQ(h.pri_detekcii.size(), 1u);
        EXPECT_FALSE(h.pri_detekcii[0].retaz);
    }
    // a tube drawn with a step: the warning with the step
    {
        Harok h;
        h.sk = {{list_plechov_L(8, 70, 592, 70), list_plechov_L(0, 70.1, 8, 70.1), list_plechov_L(8, 78, 592, 78), list_plechov_L(0, 77.9, 8, 77.9), list_plechov_L(0, 70.1, 0, 77.9)}};
        const std::vector<StitokPlechu> st{list_plechov_profil(0, 80, "RO80x4", 6000, 10.0, "55"), plech(900, 80, 4, 10, 10, {})};
        Vysledok r = list_plechov_zaznam(6000);
        h.odpovede = {{r}};
        const auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        EXPECT_EQ(rs[0].varovania, QStringList{u"rúra kreslená so stupňom obrysu 1 mm (zúžený / osadený koniec?) — NC1 " u"má len rovný rez na dĺžku, tvarovanie konca podľa výkresu — overiť"_s});
    }
    // a bent plate with a section view under its label: the bend line from the section
    {
        Harok h;
        // an L of centre-line legs 268.5 and 173.8 (t 3) at 1:10, with a bend text under the label
        auto bod = [](double x, double y) { return std::pair{x / 10, y / 10}; };
        Prvky rez;
        const std::vector<std::pair<double, double>> vnu{{270, 3}, {3, 3}, {3, 175.3}}, von{{270, 0}, {0, 0}, {0, 175.3}};
        for (std::size_t i = 0; i + 1 < vnu.size(); ++i) {
            auto [a, b] = bod(vnu[i].first, vnu[i].second);
            auto [c, d] = bod(vnu[i + 1].first, vnu[i + 1].second);
            rez.push_back(list_plechov_L(a, b, c, d));
        }
        for (std::size_t i = 0; i + 1 < von.size(); ++i) {
            auto [a, b] = bod(von[i].first, von[i].second);
            auto [c, d] = bod(von[i + 1].first, von[i + 1].second);
            rez.push_back(list_plechov_L(a, b, c, d));
        }
        rez.push_back(list_plechov_L(27, 0, 27, 0.3));
        rez.push_back(list_plechov_L(0, 17.53, 0.3, 17.53));
        h.sk = {rez};
        const std::vector<StitokPlechu> st{plech(0, 25, 3, 439, 1160, 10.0), plech(900, 80, 4, 10, 10, {})};
        const Texty tx{{u"ohýbaný plech"_s, 1, 22, 0, 2.5}};
        const auto rs = _list_plechov({}, *h.doc, tx, st, {}, false, h.s());
        ASSERT_EQ(rs[0].ka.size(), 1u);
        EXPECT_EQ(rs[0].varovania, QStringList{u"ohýbať — NC1 = rozvinutý prístrih 439 × 1160 zo štítku „2x P3x439-1160“ s " u"čiarou ohybu (KA) z rezu; polomer R6.2 dopočítaný z rozvinutej šírky, " u"smer ohybu podľa výkresu — overiť"_s});
        EXPECT_EQ(rs[0].info, QStringList{u"ohýbaný plech: rez pod štítkom (ramená po strednej čiare 268.5, 173.8, " u"ostré rohy 442.3) — polomer R6.2 z rozvinutej šírky štítku 439; ohyb 90° na " u"y 266.85"_s});
    }
    // a profile label with a plate label between it and the view: no view of its own by position, so
    // the pairing by position and length gives it that view, and its reading (a side-view warning
    // scores (0, 1)) replaces the manual-fix record (1000, 0); the plate label reads the view too
    {
        Harok h;
        h.sk = {obdlznik(500, 40, 95, 15)};
        Vysledok bocny = list_plechov_zaznam(950);
        bocny.varovania << u"diery hornej pásnice (x≈128) len v bočnom pohľade — y …"_s;
        h.odpovede = {{bocny}};
        const std::vector<StitokPlechu> st{list_plechov_profil(500, 100, "HEA160", 950, 10.0, "77"), plech(500, 70, 4, 10, 10, {})};
        const auto rs = _list_plechov({}, *h.doc, {}, st, {}, false, h.s());
        ASSERT_EQ(rs.size(), 2u);
        EXPECT_EQ(rs[0].pozicia, QStringLiteral("77"));
        EXPECT_TRUE(rs[0].kontrola.isEmpty());
        EXPECT_EQ(rs[0].varovania.size(), 1);
        EXPECT_EQ(h.citani, 2);
    }
}

// A bent plate drawn as two stacked strips (a channel at 1:10: front view
// lines at 0, 4 and 40 mm, top view at 0, 4, 96 and 100 mm) under its label,
// read through the flat reader's entry: the developed blank with two bend
// lines at the mid-thickness positions 38 and 134 of its 172 mm width.
TEST(ListPlechov, OhybanyPlechCezCitacku) {
    QTemporaryDir d;
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    const drawing::testsupport::PeroVykresu hrana{QStringLiteral("0"), 50};
    auto& m = v.model();
    v.text_perom(m, QStringLiteral("1x P4x172-6000"), 0, 90, 2.5);
    v.text_perom(m, QStringLiteral("1:10 S355J2"), 0, 87, 2.5);
    for (double z : {0.0, 4.0, 40.0}) v.ciara_perom(m, 0, 70 + z / 10, 600, 70 + z / 10, hrana);
    v.ciara_perom(m, 0, 70, 0, 74, hrana);
    v.ciara_perom(m, 600, 70, 600, 74, hrana);
    for (double dd_ : {0.0, 4.0, 96.0, 100.0}) v.ciara_perom(m, 0, 40 + dd_ / 10, 600, 40 + dd_ / 10, hrana);
    v.ciara_perom(m, 0, 40, 0, 50, hrana);
    v.ciara_perom(m, 600, 40, 600, 50, hrana);
    v.text_perom(m, QStringLiteral("2x P6x50-80"), 900, 90, 2.5);
    const QString p = d.filePath(QStringLiteral("ohyb.dxf"));
    v.uloz(p);
    const auto rs = flat::spracuj(p);
    ASSERT_EQ(rs.size(), 2u);
    const Vysledok& r = rs[0];
    EXPECT_EQ(r.dlzka, 6000);
    EXPECT_EQ(r.h, 172);
    EXPECT_EQ(r.b, 4);
    EXPECT_EQ(r.akost, QStringLiteral("S355J2"));
    ASSERT_EQ(r.ka.size(), 2u) << r.varovania.join('|').toStdString();
    EXPECT_EQ(std::get<drawing::diery::OhybPlechu>(r.ka[0]), (drawing::diery::OhybPlechu{0.0, 38.0, 6000.0, 38.0, -90.0, 6.0}));
    EXPECT_EQ(std::get<drawing::diery::OhybPlechu>(r.ka[1]), (drawing::diery::OhybPlechu{0.0, 134.0, 6000.0, 134.0, -90.0, 6.0}));
    EXPECT_TRUE(r.kontrola.isEmpty());
    QStringList info;
    EXPECT_TRUE(drawing::prevod::kontrola_nc1(r, info).chyby.isEmpty());
}

// A profile label over its view with an overall dimension, read through the
// flat reader's entry with the label's section, scale, length and position.
TEST(ListPlechov, ProfilSKotouCezCitacku) {
    QTemporaryDir d;
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    const drawing::testsupport::PeroVykresu hrana{QStringLiteral("0"), 50};
    auto& m = v.model();
    v.text_perom(m, QStringLiteral("1x HEA160x950"), 0, 40, 2.5);
    v.text_perom(m, QStringLiteral("1000"), 30, 40, 2.5);
    v.text_perom(m, QStringLiteral("1:10 S235JR"), 0, 37, 2.5);
    // the web view: 950 × 152 at 1:10, flanges 9 thick
    v.ciara_perom(m, 0, 10, 95, 10, hrana);
    v.ciara_perom(m, 95, 10, 95, 25.2, hrana);
    v.ciara_perom(m, 95, 25.2, 0, 25.2, hrana);
    v.ciara_perom(m, 0, 25.2, 0, 10, hrana);
    v.ciara_perom(m, 0, 10.9, 95, 10.9, hrana);
    v.ciara_perom(m, 0, 24.3, 95, 24.3, hrana);
    m.add_linear_dim({0, 5, 0}, {0, 10, 0}, {95, 10, 0}, 0.0, QStringLiteral("950"));
    v.text_perom(m, QStringLiteral("2x P6x50-80"), 900, 90, 2.5);
    const QString p = d.filePath(QStringLiteral("profil.dxf"));
    v.uloz(p);
    const auto rs = flat::spracuj(p);
    ASSERT_EQ(rs.size(), 2u);
    const Vysledok& r = rs[0];
    EXPECT_EQ(r.pozicia, QStringLiteral("1000"));
    EXPECT_EQ(r.pocet, 1);
    EXPECT_EQ(r.profil, QStringLiteral("HEA160"));
    EXPECT_EQ(r.akost, QStringLiteral("S235JR"));
    EXPECT_NEAR(r.dlzka, 950, 1.0) << r.kontrola.join('|').toStdString() << " / " << r.varovania.join('|').toStdString();
    // the single-part reader takes no part from one web view alone ("žiadny použiteľný pohľad"); the label's
    // data and the length check are this reader's own
    EXPECT_FALSE(r.kontrola.join('|').contains(u"nesedí so štítkom"_s));
    EXPECT_EQ(r.info.back(), u"list profilov (2 štítkov) — profil zo štítku „1x HEA160x950“ a pohľadov pod ním"_s);
}

// A bent plate with a sharp-cornered L section (centre-line legs 268.5 and
// 173.8, t 3) drawn at 1:10 under its label with a bend note, read through the
// flat reader's entry: the radius is solved from the label's width 439.
TEST(ListPlechov, OhybanyPlechSRezomCezCitacku) {
    QTemporaryDir d;
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    const drawing::testsupport::PeroVykresu hrana{QStringLiteral("0"), 50};
    auto& m = v.model();
    v.text_perom(m, QStringLiteral("1x P3x439-1160"), 0, 25, 2.5);
    v.text_perom(m, QStringLiteral("1:10 S235JR"), 0, 22.5, 2.5);
    v.text_perom(m, QStringLiteral("ohýbaný"), 2.5, 20.5, 2.5);
    v.ciara_perom(m, 27, 0.3, 0.3, 0.3, hrana);
    v.ciara_perom(m, 0.3, 0.3, 0.3, 17.53, hrana);
    v.ciara_perom(m, 27, 0, 0, 0, hrana);
    v.ciara_perom(m, 0, 0, 0, 17.53, hrana);
    v.ciara_perom(m, 27, 0, 27, 0.3, hrana);
    v.ciara_perom(m, 0, 17.53, 0.3, 17.53, hrana);
    v.text_perom(m, QStringLiteral("2x P6x50-80"), 900, 90, 2.5);
    const QString p = d.filePath(QStringLiteral("rez.dxf"));
    v.uloz(p);
    const auto rs = flat::spracuj(p);
    ASSERT_EQ(rs.size(), 2u);
    const Vysledok& r = rs[0];
    EXPECT_EQ(r.dlzka, 1160);
    EXPECT_EQ(r.h, 439);
    ASSERT_EQ(r.ka.size(), 1u) << r.varovania.join('|').toStdString();
    EXPECT_EQ(std::get<drawing::diery::OhybPlechu>(r.ka[0]), (drawing::diery::OhybPlechu{0.0, 266.85, 1160.0, 266.85, 90.0, 6.2}));
}

// ---------------------------------------------------------------------------
// The grid of a sheet's boxes against a plain scan of every box

TEST(MriezkaRozsahov, WindowsGiveWhatAScanOfEveryBoxGives) {
    // Boxes in rows and columns as labels and views lie, some long across
    // many cells, some points, one without numbers; windows small and large,
    // beyond the boxes and without a bottom.
    std::vector<Rozsah> boxy;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j) boxy.push_back({i * 100.0, -j * 80.0, i * 100.0 + 20, -j * 80.0 + 30});
    for (int i = 0; i < 30; ++i) boxy.push_back({i * 37.0, 15.0 * i, i * 37.0, 15.0 * i});
    boxy.push_back({-500, -100, 4500, -90});
    boxy.push_back({NAN, 0, NAN, 10});
    const MriezkaRozsahov m(boxy);
    const double okna[][4] = {{-10, -10, 30, 40},        {150, -300, 260, -100}, {-1e9, -1e9, 1e9, 1e9}, {5000, 5000, 6000, 6000},
                              {120, -2000, 180, 35},     {0, -1e18, 400, -1000}, {399.5, 29.5, 400.5, 30.5}, {20, 30, 20, 30}};
    for (const auto& o : okna) {
        std::vector<int> ocak, dostal;
        for (int i = 0; i < int(boxy.size()); ++i) {
            const Rozsah& b = boxy[size_t(i)];
            const bool konecny = std::isfinite(b.x0) && std::isfinite(b.x1) && std::isfinite(b.y0) && std::isfinite(b.y1);
            if (!konecny || !(b.x1 < o[0] || b.x0 > o[2] || b.y1 < o[1] || b.y0 > o[3])) ocak.push_back(i);
        }
        m.v_okne(o[0], o[1], o[2], o[3], [&](int i) { dostal.push_back(i); });
        EXPECT_EQ(dostal, ocak) << o[0] << " " << o[1] << " " << o[2] << " " << o[3];
    }
}

}  // namespace list_plechov_test
