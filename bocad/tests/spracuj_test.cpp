// The Bocad sheet conversion end to end on synthetic sheets, with the flat
// reader replaced by a recorder (the 1:1 drawing it is handed is read back
// and checked), then with the real flat reader: every refusal of the
// failure table, the completion from the parts list, the mirror twin's
// borrowed view, one assembly's failure leaving the others alone, the
// temporary folder, and the 1:1 drawing read back through our DXF reader
// and the flat reader's own classification of it. Also the check of a
// profile drawn turned, the mirror twin, the preview's blocks, and both
// connections (the conversion driver, the preview).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "dxf/tools/dimension.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "order/citacky.hpp"
#include "testsupport/qt_print.hpp"

namespace spracuj_test {

using namespace bocad;

using bocadtest::HarokBocad;
using bocadtest::Volby;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// A sheet saved under `meno` in a folder of its own.
struct Subor {
    QTemporaryDir dir;
    QString cesta;
    Subor(HarokBocad& h, const char* meno = "list.dxf") : cesta(dir.filePath(base::to_q(meno))) { h.v.uloz(cesta); }
};

// The flat reader's stand-in: keeps the paths and the drawings it was given
// and answers with the records of `odpoved` (or throws what `chyba` makes).
struct Citac {
    std::vector<QString> cesty;
    std::vector<std::unique_ptr<dxf::entities::Document>> vykresy;
    std::function<Zoznam(const QString&)> odpoved = [](const QString&) {
        Vysledok v(u"X"_s, 1, u"HEA 200"_s, 3000);
        v.varovania << u"počet kusov výkres neuvádza — počíta sa 1"_s << u"akosť (materiál) výkres neuvádza"_s
                    << u"iné varovanie"_s;
        return Zoznam{v};
    };
    CitacPlochych f() {
        return [this](const QString& p) {
            cesty.push_back(p);
            vykresy.push_back(drawing::diely::citaj_subor(p).doc);
            return odpoved(p);
        };
    }
};

// One assembly "2001" at 1:10 (unless `mierka` is empty) with the rows given
// (Nr., Tnr, Pos., Benennung, Stk., Profil, Material, Länge, Gewicht).
void jeden(HarokBocad& h, const std::vector<HarokBocad::Riadok>& riadky, const char* pocet = "3 x",
           const char* mierka = "1:10") {
    auto& ram = h.blok(u"99_Rahmen"_s);
    if (mierka) h.text(ram, base::to_q(mierka), 500, 15);
    h.kusovnik(u"97_Stücklisten"_s, 140, 300, u"2001"_s, base::to_q(pocet), riadky);
}
// A labelled view block of layer 3.
void bocad_spracuj_pohlad(HarokBocad& h, const char* meno, Box bb, const char* stitok = "2001") {
    h.obdlznik(h.blok(u"3_Teile"_s, base::to_q(meno)), bb.x0, bb.y0, bb.x1, bb.y1);
    if (!stitok) return;
    auto& l = h.blok(u"23_Teilbezeichnung"_s);
    h.text(l, base::to_q(stitok), bb.x0 + 20, bb.y1 + 5);
    h.poly(l, {{bb.x0 + 21, bb.y1 + 4}, {bb.x0 + 25, 0.5 * (bb.y0 + bb.y1)}});
}

HarokBocad::Riadok r(const char* poz, const char* ks, const char* profil, const char* material, const char* dlzka) {
    return {{u"1"_s, QString(), base::to_q(poz), u"TRAEGER"_s, base::to_q(ks), base::to_q(profil), base::to_q(material), base::to_q(dlzka), u"10"_s}};
}

struct Zaznam {
    QString pozicia;
    int pocet;
    QString profil;
    double dlzka;
    QString dovod;
    friend bool operator==(const Zaznam&, const Zaznam&) = default;
};
void PrintTo(const Zaznam& z, std::ostream* os) {
    *os << z.pozicia.toStdString() << " " << z.pocet << " " << z.profil.toStdString() << " " << z.dlzka << " "
        << z.dovod.toStdString();
}
std::vector<Zaznam> zaznamy(const Zoznam& l) {
    std::vector<Zaznam> out;
    for (const Vysledok& v : l) {
        EXPECT_EQ(v.zdroj, v.kontrola.isEmpty() ? v.zdroj : u"BOCAD"_s);
        out.push_back({v.pozicia, v.pocet, v.profil, v.dlzka, v.kontrola.isEmpty() ? QString() : v.kontrola.front()});
    }
    return out;
}

const QString ZV = u"zvarenec 2001 (3 ks), hlavný diel pozícia 2001 TRAEGER"_s;

}  // namespace

// ---------------------------------------------------------------------------
// The failure table

TEST(BocadSpracuj, FailureTable) {
    Citac c;
    // The file cannot be read: the error reaches the caller.
    EXPECT_THROW(spracuj(QDir::temp().filePath(u"niet-tu-velbrant.dxf"_s), c.f()), base::IOError);

    struct Pripad {
        const char* meno;
        std::function<void(HarokBocad&)> kresli;
        std::vector<Zaznam> ocakavane;
        const char* subor = "list.dxf";
    };
    const std::vector<Pripad> pripady{
        {"a reference to a missing block",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "1", "HEA200", "S355J2", "3000")});
             h.v.model().add_blockref(u"CHYBA"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(u"3_Teile"_s)}});
         },
         {{u"list"_s,
           1,
           {},
           0,
           u"list BOCAD sa nepodarilo prečítať (KeyError: blok 'CHYBA' odkazu vo vrstve 3_Teile nie je vo "
           u"výkrese) — ručne"_s}}},
        {"no parts list",
         [](HarokBocad& h) { h.text(h.blok(u"97_x"_s), u"Pos."_s, 0, 0); },
         {{u"bez.kusovnika"_s, 1, {}, 0, u"list BOCAD bez kusovníka zvarenca — hlavný diel sa nedá určiť, ručne"_s}},
         "bez.kusovnika.dxf"},
        {"no main row",
         [](HarokBocad& h) { jeden(h, {r("1001", "1", "HEA200", "S355J2", "3000")}); },
         {{u"2001"_s, 3, {}, 0, u"kusovník zvarenca 2001 nemá riadok hlavného dielu — ručne"_s}}},
        {"a profile the tables do not know",
         [](HarokBocad& h) { jeden(h, {r("2001", "1", "XYZ999", "S355J2", "3000")}); },
         {{u"2001"_s, 3, u"XYZ999"_s, 3000, ZV + u": profil XYZ999 nie je v tabuľke profilov — ručne"_s}}},
        {"no scale",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "2", "HEA200", "S355J2", "3000")}, "3 x", nullptr);
             bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
         },
         {{u"2001"_s, 6, u"HEA200"_s, 3000, ZV + u": list nemá mierku v pečiatke — ručne"_s}}},
        {"a purlin drawn turned",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "1", "IPE220", "S235JR", "3000")});
             bocad_spracuj_pohlad(h, "E", {100, 100, 400, 124.496});
         },
         {{u"2001"_s, 3, u"IPE220"_s, 3000,
           ZV +
               u": v pohľadoch je profil natočený (výška obrysu 245 mm, profil 220 × 110 — väznica v sklone) — ručne"_s}}},
        {"no view otherwise",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "1", "HEA200", "S355J2", "3000")});
             bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119}, nullptr);
         },
         {{u"2001"_s, 3, u"HEA200"_s, 3000,
           ZV + u": hlavný diel nie je nakreslený v plnej dĺžke (3000 mm pri 1:10) — diel je v pohľadoch natočený / "
                u"ohnutý alebo sa jeho obrys nenašiel, ručne"_s}}},
        {"one view of a hollow section",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "1", "RHS200*100*5", "S355J2H", "3000")});
             bocad_spracuj_pohlad(h, "E", {100, 100, 400, 120});
         },
         {{u"2001"_s, 3, u"RHS200*100*5"_s, 3000,
           ZV +
               u": list ukazuje len 1 pohľad hlavného profilu (výška 200 mm) — chýba pohľad na druhú plochu, jej diery "
               u"by výkres neurčoval, ručne"_s}}},
        // A row's count and length are read whole: the part names the cell.
        {"a count that is not positive",
         [](HarokBocad& h) {
             jeden(h, {r("2001", "-2", "HEA200", "S355J2", "3000")});
             bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
         },
         {{u"2001"_s, 0, u"HEA200"_s, 3000,
           ZV + u": riadok kusovníka 2001 „-2“ neudáva počet kusov (celé číslo od 1) (stĺpec Stk.) — ručne"_s}}},
        {"a count of 0",
         [](HarokBocad& h) { jeden(h, {r("2001", "0", "HEA200", "S355J2", "3000")}); },
         {{u"2001"_s, 0, u"HEA200"_s, 3000,
           ZV + u": riadok kusovníka 2001 „0“ neudáva počet kusov (celé číslo od 1) (stĺpec Stk.) — ručne"_s}}},
    };
    for (const Pripad& p : pripady) {
        HarokBocad h;
        p.kresli(h);
        Subor s(h, p.subor);
        EXPECT_EQ(zaznamy(spracuj(s.cesta, c.f())), p.ocakavane) << p.meno;
    }
    EXPECT_TRUE(c.cesty.empty());  // none of them reached the flat reader

    // A count whose product overflows is refused as well, and a count
    // beyond any count is no count of assemblies.
    const struct {
        const char* pocet;
        QString chyba;
    } pocty[] = {
        {"1073741824 x",
         u"zvarenec 2001 (1073741824 ks), hlavný diel pozícia 2001 TRAEGER: počet kusov z kusovníka "
         u"1073741824 × 2 sa nedá zapísať — ručne"_s},
        {"9223372036854775807 x",
         u"zvarenec 2001: „TOTAL 9223372036854775807 x“ neudáva počet zvarencov (celé číslo od 1) — ručne"_s},
    };
    for (const auto& p : pocty) {
        HarokBocad h;
        jeden(h, {r("2001", "2", "HEA200", "S355J2", "3000")}, p.pocet);
        bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
        Subor s(h);
        const auto l = spracuj(s.cesta, c.f());
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].kontrola.front(), p.chyba);
    }
}

// An "M" section with two views goes on; so does any other code with one.
TEST(BocadSpracuj, ViewsEnoughForTheSection) {
    for (const char* profil : {"RHS200*100*5", "BL20*200"}) {
        HarokBocad h;
        jeden(h, {r("2001", "1", profil, "S355J2H", "3000")});
        bocad_spracuj_pohlad(h, "E", {100, 100, 400, 120});
        if (QString(profil).startsWith(u"RHS"_s)) bocad_spracuj_pohlad(h, "P", {100, 140, 400, 150}, nullptr);
        Subor s(h);
        Citac c;
        const auto l = spracuj(s.cesta, c.f());
        EXPECT_EQ(c.cesty.size(), 1u) << profil;
        ASSERT_EQ(l.size(), 1u);
        EXPECT_TRUE(l[0].kontrola.isEmpty()) << profil << " " << qPrintable(l[0].kontrola.join(u"; "_s));
    }
}

// ---------------------------------------------------------------------------
// Sheet A through the recorder

TEST(BocadSpracuj, SheetACompletedFromThePartsList) {
    HarokBocad h;
    h.harok_a();
    Subor s(h);
    Citac c;
    const Zoznam l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 2u);
    ASSERT_EQ(c.cesty.size(), 2u);
    // Each 1:1 drawing lay alone in a fresh folder of the system's temporary
    // folder, named after the main part's position; the folders are gone.
    for (std::size_t i = 0; i < 2; ++i) {
        const QFileInfo f(c.cesty[i]);
        EXPECT_EQ(f.fileName(), i == 0 ? u"1001.dxf"_s : u"1003.dxf"_s);
        EXPECT_EQ(QFileInfo(f.absolutePath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_FALSE(QDir(f.absolutePath()).exists());
    }
    EXPECT_NE(QFileInfo(c.cesty[0]).absolutePath(), QFileInfo(c.cesty[1]).absolutePath());

    const Vysledok& a = l[0];
    EXPECT_EQ(a.pozicia, u"1001"_s);
    EXPECT_EQ(a.pocet, 2);  // 2 assemblies × 1
    EXPECT_EQ(a.profil, u"HEA200"_s);
    EXPECT_EQ(a.akost, u"S355J2"_s);
    EXPECT_EQ(a.varovania, QStringList{u"iné varovanie"_s});
    EXPECT_EQ(a.info, QStringList{u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: pripojené plechy, skrutky, zvary " u"a ich kóty odstránené, prečítané 2 pohľady hlavného profilu, 4 kót"_s});
    EXPECT_TRUE(a.kontrola.isEmpty());
    EXPECT_EQ(a.dlzka, 3000.0);
    const Vysledok& b = l[1];
    EXPECT_EQ(b.pozicia, u"1003"_s);
    EXPECT_EQ(b.pocet, 1);
    ASSERT_EQ(b.info.size(), 2u);
    EXPECT_EQ(b.info[1], u"chýbajúci pohľad na pásnicu prevzatý od zrkadlového zvarenca 2001 („spiegelgleich\" na liste) — " u"bez otvorov, zrkadlenie nič nemení"_s);
    EXPECT_TRUE(b.info[0].endsWith(u"prečítané 2 pohľady hlavného profilu, 0 kót"_s));

    // The drawing handed over for 1001: at 1:1 in millimetres.
    const dxf::entities::Document& d = *c.vykresy[0];
    QStringList texty;
    for (const dxf::entities::Entity* e : d.modelspace().query("TEXT")) texty << e->dxf().get_str("text");
    EXPECT_EQ(texty, (QStringList{u"Pos. 1001"_s, u"1 x HEA200   L = 3000"_s, u"Material S355J2"_s, u"M 1:1"_s}));
    std::vector<std::pair<double, double>> body;
    for (const dxf::entities::Entity* e : d.modelspace().query("CIRCLE")) {
        const dxf::tags::Vec3 p = e->dxf().get_vec3("center");
        body.emplace_back(p.x, p.y);
        EXPECT_DOUBLE_EQ(e->dxf().get_double("radius"), 11.0);
    }
    EXPECT_EQ(body, (std::vector<std::pair<double, double>>{{1500, 1095}, {3500, 1095}}));
    EXPECT_EQ(d.modelspace().query("DIMENSION").size(), 4u);
}

// The completion of the reader's records: grade, warnings, length.
TEST(BocadSpracuj, CompletionRules) {
    struct Pripad {
        const char* meno;
        const char* material;
        double dlzka;
        bool obrys;
        QStringList kontrola;
        QString akost;
        bool varovanie_akosti;
        double dlzka_po;
        QString posledna_info;
    };
    const QString Z = u"zvarenec 2001 (1 ks), hlavný diel pozícia 2001 TRAEGER"_s;
    const std::vector<Pripad> pripady{
        {"length 1.0 off, no contour", "S355J2", 3001.0, false, {}, u"S355J2"_s, false, 3000,
         u"dĺžka z kresby 3001 → 3000 z kusovníka"_s},
        {"length 1.0 off with a contour", "S355J2", 3001.0, true, {}, u"S355J2"_s, false, 3001, QString()},
        {"length 1.01 off", "S355J2", 3001.01, false, {Z + u": dĺžka z pohľadov 3001.01 ≠ kusovník 3000 — ručne"_s}, u"S355J2"_s,
         false, 3001.01, QString()},
        {"a material that is no S grade", "1.4301", 3000, false, {}, QString(), true, 3000, QString()},
        {"no material", "", 3000, false, {}, QString(), true, 3000, QString()},
    };
    for (const Pripad& p : pripady) {
        HarokBocad h;
        jeden(h, {r("2001", "1", "HEA200", p.material, "3000")}, "1 x");
        bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
        bocad_spracuj_pohlad(h, "P", {100, 139, 400, 159}, nullptr);
        Subor s(h);
        Citac c;
        c.odpoved = [&](const QString&) {
            Vysledok v(u"X"_s, 1, u"HEA 200"_s, p.dlzka);
            if (p.obrys) v.ak.insert_or_assign(u"v"_s, {drawing::diery::bod(0, 0), drawing::diery::bod(3001, 0), drawing::diery::bod(3001, 190)});
            v.varovania << u"akosť (materiál) výkres neuvádza — S235?"_s << u"počet kusov výkres neuvádza"_s;
            return Zoznam{v};
        };
        const Zoznam l = spracuj(s.cesta, c.f());
        ASSERT_EQ(l.size(), 1u) << p.meno;
        const Vysledok& v = l[0];
        EXPECT_EQ(v.kontrola, p.kontrola) << p.meno;
        EXPECT_EQ(v.akost, p.akost) << p.meno;
        EXPECT_EQ(v.varovania.size(), p.varovanie_akosti ? 1 : 0) << p.meno;
        EXPECT_EQ(v.dlzka, p.dlzka_po) << p.meno;
        EXPECT_EQ(v.info.size(), p.posledna_info.isEmpty() ? 1 : 2) << p.meno;
        if (!p.posledna_info.isEmpty()) {
            EXPECT_EQ(v.info.back(), p.posledna_info) << p.meno;
        }
    }
    // A record the reader already refused gets neither check nor change.
    HarokBocad h;
    jeden(h, {r("2001", "1", "HEA200", "S355J2", "3000")}, "1 x");
    bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
    bocad_spracuj_pohlad(h, "P", {100, 139, 400, 159}, nullptr);
    Subor s(h);
    Citac c;
    c.odpoved = [](const QString&) {
        Vysledok v(u"X"_s, 1, u"HEA 200"_s, 2500);
        v.kontrola << u"chyba čítačky"_s;
        return Zoznam{v};
    };
    const Zoznam l = spracuj(s.cesta, c.f());
    EXPECT_EQ(l[0].kontrola, QStringList{u"chyba čítačky"_s});
    EXPECT_EQ(l[0].dlzka, 2500.0);
}

// The twin's view is borrowed only when it shows no hole and its outline is
// the same end for end.
TEST(BocadSpracuj, BorrowedMirrorView) {
    const QString odmietnutie = u"zvarenec 2002 (1 ks), hlavný diel pozícia 1003 TRAEGER: list ukazuje len 1 pohľad hlavného " u"profilu (výška 190 mm) — chýba pohľad na druhú plochu, jej diery by výkres neurčoval, ručne"_s;
    for (const Volby& o : {Volby{.diera_v_podorysu = true}, Volby{.nesumerny_podorys = true}, Volby{.bez_poznamky = true}}) {
        HarokBocad h;
        h.harok_a(o);
        Subor s(h);
        Citac c;
        const Zoznam l = spracuj(s.cesta, c.f());
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[1].kontrola, QStringList{odmietnutie});
        EXPECT_EQ(l[1].pocet, 1);
        EXPECT_EQ(c.cesty.size(), 1u);
    }
}

// A failure inside one assembly is that assembly's record; the empty and the
// double answer of the reader are findings, not silence.
TEST(BocadSpracuj, OneAssemblyFailsTheOthersGoOn) {
    HarokBocad h;
    h.harok_a();
    Subor s(h);
    Citac c;
    c.odpoved = [&](const QString& p) -> Zoznam {
        if (p.endsWith(u"1001.dxf"_s)) throw base::ValueError(u"zlý výkres"_s);
        return {Vysledok(u"X"_s, 1, u"HEA200"_s, 3000)};
    };
    auto l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(zaznamy(l)[0], (Zaznam{u"1001"_s, 2, u"HEA200"_s, 3000,
                                     u"zvarenec 2001: chyba pri čítaní listu (ValueError: zlý výkres) — ručne"_s}));
    EXPECT_TRUE(l[1].kontrola.isEmpty());
    for (const QString& p : c.cesty) EXPECT_FALSE(QDir(QFileInfo(p).absolutePath()).exists());

    c.odpoved = [](const QString&) { return Zoznam{}; };
    l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(zaznamy(l)[0], (Zaznam{u"1001"_s, 2, u"HEA200"_s, 3000,
                                     u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: plochý výkres hlavného dielu " u"nedal žiadny diel — ručne"_s}));
    c.odpoved = [](const QString&) { return Zoznam{Vysledok(u"A"_s, 1, u"HEA200"_s, 3000), Vysledok(u"B"_s, 1, u"HEA200"_s, 3000)}; };
    l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 4u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(l[size_t(i)].kontrola, QStringList{u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: plochý výkres " u"hlavného dielu dal 2 diely — ručne"_s});
}

// A broken view whose dimensions disagree with the parts list: the refusal
// names both numbers.
TEST(BocadSpracuj, BrokenViewRefused) {
    HarokBocad h;
    h.harok_a({.zlom = true});
    Subor s(h);
    Citac c;
    auto l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[0].kontrola.isEmpty());
    EXPECT_TRUE(l[1].kontrola.isEmpty());
    // The 1:1 drawing of the broken elevation is full length.
    double x_max = 0;
    for (const dxf::entities::Entity* e : c.vykresy[0]->modelspace().query("LWPOLYLINE"))
        for (const auto& v : e->as<dxf::entities::LWPolyline>()->vertices()) x_max = std::max(x_max, v.x);
    EXPECT_EQ(x_max, 4000.0);

    // The same sheet whose parts list says 3100.
    HarokBocad h2;
    h2.harok_a({.zlom = true});
    for (dxf::entities::BlockLayout* b : h2.v.doc().blocks())
        for (dxf::entities::Entity* e : *b)
            if (e->dxftype() == "TEXT" && e->dxf().get_str("text") == u"3000"_s && b->name().startsWith(u"B"_s) &&
                e->dxf().get_vec3("insert").y > 200)
                e->dxf().set("text", dxf::tags::Value(u"3100"_s));
    Subor s2(h2);
    l = spracuj(s2.cesta, c.f());
    EXPECT_EQ(l[0].kontrola,
              QStringList{u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: prerušený pohľad (zlomy) — kóty cez zlomy " u"si odporujú alebo nesedia s dĺžkou dielu z kusovníka (1000.0 ≠ 1100.0), ručne"_s});
}

// A parts list that stands twice, one main position in two assemblies and a
// count that "TOTAL" does not give.
TEST(BocadSpracuj, CountsThatWouldDoubleOrGoMissing) {
    HarokBocad h;
    jeden(h, {r("2001", "1", "HEA200", "S355J2", "3000")}, "2 x");
    h.kusovnik(u"97_Stücklisten"_s, 140, 200, u"2001"_s, u"2 x"_s, {r("2001", "1", "HEA200", "S355J2", "3000")});
    h.kusovnik(u"97_Stücklisten"_s, 340, 200, u"2002"_s, u"TOTAL"_s, {r("2002", "1", "HEA200", "S355J2", "3000"),
                                                                     r("2001", "1", "HEA200", "S355J2", "3000")});
    bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
    bocad_spracuj_pohlad(h, "P", {100, 139, 400, 159}, nullptr);
    bocad_spracuj_pohlad(h, "E2", {100, 400, 400, 419}, "2002");
    bocad_spracuj_pohlad(h, "P2", {100, 439, 400, 459}, nullptr);
    Subor s(h);
    Citac c;
    c.odpoved = [](const QString&) { return Zoznam{Vysledok(u"X"_s, 1, u"HEA200"_s, 3000)}; };
    const Zoznam l = spracuj(s.cesta, c.f());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].pozicia, u"2001"_s);
    EXPECT_EQ(l[1].kontrola, QStringList{u"zvarenec 2001: kusovník zvarenca je na liste viackrát — ručne"_s});
    // 2002's main part is the separate row 2001: the same position as 2001's.
    EXPECT_EQ(l[2].pozicia, u"2001"_s);
    const QString dvakrat = u"pozícia 2001 je hlavným dielom viacerých zvarencov (2001, 2002) — počty sú v samostatných záznamoch"_s;
    EXPECT_TRUE(l[0].varovania.contains(dvakrat));
    EXPECT_TRUE(l[2].varovania.contains(dvakrat));
    EXPECT_TRUE(l[2].varovania.contains(u"počet zvarencov za TOTAL sa neprečítal — počíta sa 1"_s));
    EXPECT_FALSE(l[0].varovania.contains(u"počet zvarencov za TOTAL sa neprečítal — počíta sa 1"_s));
}

// The temporary file's name never leaves its folder; a name no file system
// takes, a reader's failure and success all leave no folder behind.
TEST(BocadSpracuj, TemporaryFolder) {
    const std::pair<const char*, const char*> mena[] = {
        {"../x", ".._x"}, {"a/b:c", "a_b_c"}, {"1001", "1001"}, {"..", "diel"}, {".", "diel"}, {"", "diel"},
        {"x. ", "x"},     {"a\\b*?\"<>|", "a_b______"}, {"tab\tx", "tab_x"},
    };
    for (const auto& [poz, meno] : mena) EXPECT_EQ(_meno_suboru(base::to_q(poz)), base::to_q(meno)) << poz;

    QTemporaryDir tmp;
    const QByteArray predtym = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(tmp.path()).canonicalPath());
    for (const char* poz : std::initializer_list<const char*>{"../x", "a/b:c", nullptr}) {
        HarokBocad h;
        const QString dlhe(300, QLatin1Char('d'));
        // The assembly's own row is its summary; the main part is the
        // separate row of that position.
        jeden(h, {r("2001", "1", "HEA200", "", "3000"), r(poz ? poz : "x", "1", "HEA200", "S355J2", "3000")}, "1 x");
        bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
        bocad_spracuj_pohlad(h, "P", {100, 139, 400, 159}, nullptr);
        if (!poz) {
            // A position too long for a file name: saving fails.
            for (dxf::entities::BlockLayout* b : h.v.doc().blocks())
                for (dxf::entities::Entity* e : *b)
                    if (e->dxftype() == "TEXT" && e->dxf().get_str("text") == u"x"_s)
                        e->dxf().set("text", dxf::tags::Value(dlhe));
        }
        Subor s(h);
        Citac c;
        const Zoznam l = spracuj(s.cesta, c.f());
        ASSERT_EQ(l.size(), 1u);
        if (poz) {
            ASSERT_EQ(c.cesty.size(), 1u);
            EXPECT_EQ(QFileInfo(QFileInfo(c.cesty[0]).absolutePath()).absolutePath(), QDir(tmp.path()).absolutePath());
        } else {
            EXPECT_TRUE(c.cesty.empty());
            EXPECT_TRUE(l[0].kontrola.front().startsWith(u"zvarenec 2001: chyba pri čítaní listu ("_s)) << qPrintable(l[0].kontrola.front());
        }
        // Only the sheet's own folder is left in the temporary folder.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1) << (poz ? poz : "long");
    }
    if (predtym.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", predtym);
}

// The per-run cache forgets the temporary drawing with its folder.
TEST(BocadSpracuj, TheTemporaryDrawingLeavesTheCache) {
    HarokBocad h;
    jeden(h, {r("2001", "1", "HEA200", "S355J2", "3000")}, "1 x");
    bocad_spracuj_pohlad(h, "E", {100, 100, 400, 119});
    bocad_spracuj_pohlad(h, "P", {100, 139, 400, 159}, nullptr);
    Subor s(h);
    std::optional<drawing::diely::Kluc> kluc;
    const Zoznam l = spracuj(s.cesta, [&](const QString& p) {
        drawing::diely::nacitaj(p);  // as the flat reader reads it
        kluc = drawing::diely::kluc(p);
        EXPECT_TRUE(drawing::diely::DOCS().contains(*kluc));
        return Zoznam{Vysledok(u"X"_s, 1, u"HEA200"_s, 3000)};
    });
    ASSERT_TRUE(kluc);
    EXPECT_FALSE(drawing::diely::DOCS().contains(*kluc));
    // The sheet itself stays.
    EXPECT_EQ(drawing::diely::nacitaj(s.cesta), drawing::diely::nacitaj(s.cesta));
}

// Sheet A through the flat reader itself. The reader finds the part's views
// with its view detection; without it in the build there is nothing to
// compare.
TEST(BocadSpracuj, SheetAThroughTheFlatReader) {
    HarokBocad h;
    h.harok_a();
    Subor s(h);
    const Zoznam l = spracuj(s.cesta);
    ASSERT_EQ(l.size(), 2u);
    // The flat reader's view detection is in every build: a record without
    // views is a failure of this reading, never a reason to stop checking.
    ASSERT_FALSE(l[0].kontrola.contains(u"vo výkrese sa nenašiel pohľad dielu"_s))
        << qPrintable(l[0].kontrola.join(u" | "_s));
    const Vysledok& v = l[0];
    EXPECT_EQ(v.pozicia, u"1001"_s);
    EXPECT_EQ(v.pocet, 2);
    EXPECT_EQ(v.dlzka, 3000.0);
    ASSERT_EQ(v.diery.size(), 2u) << qPrintable(v.kontrola.join(u" | "_s)) << " / " << qPrintable(v.varovania.join(u" | "_s));
    EXPECT_NEAR(v.diery[0].x, 500, 0.05);
    EXPECT_NEAR(v.diery[1].x, 2500, 0.05);
    EXPECT_NEAR(v.diery[0].d, 22, 0.05);
}

// ---------------------------------------------------------------------------
// The 1:1 drawing

TEST(BocadPlochyVykres, WrittenAndReadBack) {
    HlavnyDiel h;
    h.pohlady.push_back(PohladDielu{Box{0, 30, 50, 49}, {Usecka{0, 30, 50, 30, false}, Usecka{0, 31, 50, 31, true}}, {Kruh{5, 40, 1.1}}});
    h.pohlady.push_back(PohladDielu{Box{2, 10, 52, 29}, {Usecka{2, 10, 52, 10, false}}, {}});
    h.koty = {KotaListu{true, {10, 5}, {40, 5}, 12, 950.0}, KotaListu{false, {10, 5}, {40, 5}, 12, 12.5},
              KotaListu{true, {0, 0}, {1, 0}, 3, 123.4567, true}};
    const auto doc = plochy_vykres(h, 10, u"1001"_s, u"HEA200"_s, 450.0, u"S355J2"_s);
    QTemporaryDir dir;
    const QString cesta = dir.filePath(u"v.dxf"_s);
    doc->saveas(cesta);
    const auto c = drawing::diely::citaj_subor(cesta);
    dxf::entities::Document& d = *c.doc;
    EXPECT_EQ(d.dxfversion(), u"AC1024"_s);
    EXPECT_EQ(dxf::tags::to_int(d.header().get("$INSUNITS")), 4);
    QStringList typy;
    for (const dxf::entities::Entity* e : d.modelspace()) typy << QString::fromUtf8(e->dxftype());
    EXPECT_EQ(typy, (QStringList{u"LWPOLYLINE"_s, u"LWPOLYLINE"_s, u"CIRCLE"_s, u"LWPOLYLINE"_s, u"DIMENSION"_s, u"DIMENSION"_s,
                                 u"DIMENSION"_s, u"TEXT"_s, u"TEXT"_s, u"TEXT"_s, u"TEXT"_s}));
    const auto ms = d.modelspace().snapshot();
    for (const dxf::entities::Entity* e : ms) {
        EXPECT_EQ(e->dxf().get_str("layer"), u"0"_s);
        EXPECT_FALSE(e->dxf().has("color"));
    }
    // Segments: two vertices ×S, lineweight 50, the line type set on them.
    const auto* s0 = ms[0]->as<dxf::entities::LWPolyline>();
    ASSERT_EQ(s0->vertices().size(), 2u);
    EXPECT_EQ(s0->vertices()[0].x, 0.0);
    EXPECT_EQ(s0->vertices()[0].y, 300.0);
    EXPECT_EQ(s0->vertices()[1].x, 500.0);
    EXPECT_FALSE(s0->closed());
    EXPECT_EQ(ms[0]->dxf().get_int("lineweight"), 50);
    EXPECT_EQ(ms[0]->dxf().get_str("linetype"), u"CONTINUOUS"_s);
    EXPECT_EQ(ms[1]->dxf().get_str("linetype"), u"DASHED"_s);
    EXPECT_EQ(ms[2]->dxf().get_int("lineweight"), 50);
    EXPECT_FALSE(ms[2]->dxf().has("linetype"));
    EXPECT_EQ(ms[2]->dxf().get_vec3("center").x, 50.0);
    EXPECT_EQ(ms[2]->dxf().get_double("radius"), 11.0);
    // Dimensions: groups 10, 13, 14, 50, the value text, no block.
    struct Kota {
        dxf::tags::Vec3 d10, d13, d14;
        double uhol;
        QString text;
    };
    const Kota ocak[] = {{{100, 120, 0}, {100, 50, 0}, {400, 50, 0}, 0, u"950"_s},
                         {{120, 50, 0}, {100, 50, 0}, {400, 50, 0}, 90, u"12.5"_s},
                         {{0, 30, 0}, {0, 0, 0}, {10, 0, 0}, 0, u"123.457"_s}};
    for (int i = 0; i < 3; ++i) {
        const dxf::entities::Entity* e = ms[size_t(4 + i)];
        const Kota& k = ocak[i];
        EXPECT_EQ(e->dxf().get_vec3("defpoint").x, k.d10.x) << i;
        EXPECT_EQ(e->dxf().get_vec3("defpoint").y, k.d10.y) << i;
        EXPECT_EQ(e->dxf().get_vec3("defpoint2").x, k.d13.x) << i;
        EXPECT_EQ(e->dxf().get_vec3("defpoint2").y, k.d13.y) << i;
        EXPECT_EQ(e->dxf().get_vec3("defpoint3").x, k.d14.x) << i;
        EXPECT_EQ(e->dxf().get_double("angle"), k.uhol) << i;
        EXPECT_EQ(e->dxf().get_str("text"), k.text) << i;
        EXPECT_EQ(e->dxf().get_str("geometry"), QString()) << i;
        EXPECT_EQ(e->dxf().get_str("dimstyle"), u"Standard"_s) << i;
        EXPECT_EQ(e->dxf().get_int("dimtype") & 7, 0) << i;
    }
    EXPECT_TRUE(d.dimstyles().has(u"Standard"_s));
    // The description: X from the first view, Y from the second.
    const QString riadky[] = {u"Pos. 1001"_s, u"1 x HEA200   L = 450"_s, u"Material S355J2"_s, u"M 1:1"_s};
    for (int i = 0; i < 4; ++i) {
        const dxf::entities::Entity* e = ms[size_t(7 + i)];
        EXPECT_EQ(e->dxf().get_str("text"), riadky[i]);
        EXPECT_EQ(e->dxf().get_vec3("insert").x, 0.0);
        EXPECT_EQ(e->dxf().get_vec3("insert").y, -300.0 - 60 * i);
        EXPECT_EQ(e->dxf().get_double("height"), 25.0);
        EXPECT_EQ(e->dxf().get_double("rotation", 0.0), 0.0);
        EXPECT_EQ(e->dxf().get_str("style", u"Standard"_s), u"Standard"_s);
    }

    // What the flat reader takes from it: every segment and circle is a part
    // edge, the dashed one hidden; the dimensions with the sheet's values;
    // position, count, section, length, grade and scale from the texts.
    for (const dxf::entities::Entity* e : {ms[0], ms[1], ms[2], ms[3]}) EXPECT_TRUE(flat::plochy::je_hrana(*e));
    EXPECT_EQ(flat::plochy::_druh_lt(*ms[0]), QString());
    EXPECT_EQ(flat::plochy::_druh_lt(*ms[1]), u"skryta"_s);
    const auto koty = flat::kresba::koty_z_dimension(d, 1.0);
    ASSERT_EQ(koty.size(), 3u);
    EXPECT_EQ(koty[0].hodnota, 950.0);
    EXPECT_TRUE(koty[0].vodorovna);
    EXPECT_EQ(koty[0].ciara, 120.0);
    EXPECT_EQ(koty[1].hodnota, 12.5);
    EXPECT_FALSE(koty[1].vodorovna);
    EXPECT_EQ(koty[1].ciara, 120.0);
    EXPECT_EQ(koty[2].hodnota, 123.457);
    const flat::plochy::Hlavicka hl = flat::kresba::hlavicka(d, cesta);
    EXPECT_EQ(hl.pozicia, u"1001"_s);
    EXPECT_EQ(hl.pocet, 1);
    EXPECT_EQ(hl.material, u"S355J2"_s);
    EXPECT_EQ(hl.dlzka, 450.0);
    EXPECT_EQ(hl.mierka_alebo_0(), 1.0);

    // Without a material: three texts, "M 1:1" still 180 below the first.
    const auto bez = plochy_vykres(h, 10, u"1001"_s, u"HEA200"_s, 450.0, QString());
    QStringList t;
    for (const dxf::entities::Entity* e : bez->modelspace().query("TEXT"))
        t << e->dxf().get_str("text") + u" @"_s + QString::number(e->dxf().get_vec3("insert").y);
    EXPECT_EQ(t, (QStringList{u"Pos. 1001 @-300"_s, u"1 x HEA200   L = 450 @-360"_s, u"M 1:1 @-480"_s}));
    // Without dimensions and holes: no DIMENSION, no CIRCLE.
    HlavnyDiel holy;
    holy.pohlady.push_back(PohladDielu{Box{0, 0, 10, 2}, {Usecka{0, 0, 10, 0, false}}, {}});
    const auto hd = plochy_vykres(holy, 10, u"1"_s, u"FL20"_s, 100, QString());
    EXPECT_TRUE(hd->modelspace().query("DIMENSION CIRCLE").empty());
    EXPECT_THROW(plochy_vykres(HlavnyDiel{}, 10, u"1"_s, u"FL20"_s, 100, QString()), base::ValueError);
}

// ---------------------------------------------------------------------------
// A profile drawn turned, the mirror twin

TEST(BocadNatocene, HeightsOfLabelledLongOutlines) {
    // IPE220 (220 × 110) × 3000 at 1:10: long means 30 … 301.85 wide.
    struct Blok {
        const char* meno;
        Box bb;
        const char* stitok;
        Bod2 koniec;
    };
    auto vysky = [](const std::vector<Blok>& bloky, const char* dlzka = "3000", const char* profil = "IPE220") {
        HarokBocad h;
        jeden(h, {r("2001", "1", profil, "", dlzka), r("1001", "1", profil, "S235JR", dlzka)});
        for (const Blok& b : bloky) {
            h.obdlznik(h.blok(u"3_Teile"_s, base::to_q(b.meno)), b.bb.x0, b.bb.y0, b.bb.x1, b.bb.y1);
            if (!b.stitok) continue;
            auto& l = h.blok(u"23_x"_s);
            h.text(l, base::to_q(b.stitok), 0, 0);
            h.poly(l, {{0, 0}, b.koniec});
        }
        auto& t = h.blok(u"3_Teile"_s, u"TEXTY"_s);  // a block of texts only, away from the views
        h.text(t, u"2001"_s, 1000, 1000);
        const auto doc = h.zdielany();
        const Prvky pr(*doc);
        const auto z = kusovniky(pr);
        return _natocene_pohlady(pr, z.at(0), *hlavny_riadok(z.at(0)), 10);
    };
    EXPECT_EQ(vysky({{"A", {100, 100, 400, 124.496}, "2001", {150, 110}}}), std::vector<double>{245.0});
    // The main part's position labels it as well; another number does not.
    EXPECT_EQ(vysky({{"A", {100, 100, 400, 124.5}, "1001", {150, 110}}}), std::vector<double>{245.0});
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 124.5}, "1002", {150, 110}}}).empty());
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 124.5}, "10011", {150, 110}}}).empty());
    // 1.5 above h is an ordinary view, 1.6 is returned; b never is.
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 122.149}, "2001", {150, 110}}}).empty());
    EXPECT_EQ(vysky({{"A", {100, 100, 400, 122.16}, "2001", {150, 110}}}), std::vector<double>{221.6});
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 111}, "2001", {150, 105}}}).empty());
    // Width bounds; a label point 0.3 outside counts, 0.31 not.
    EXPECT_EQ(vysky({{"A", {100, 100, 130, 124.5}, "2001", {110, 110}}}).size(), 1u);
    EXPECT_TRUE(vysky({{"A", {100, 100, 129.99, 124.5}, "2001", {110, 110}}}).empty());
    EXPECT_EQ(vysky({{"A", {100, 100, 401.84, 124.5}, "2001", {150, 110}}}).size(), 1u);
    EXPECT_TRUE(vysky({{"A", {100, 100, 401.9, 124.5}, "2001", {150, 110}}}).empty());
    EXPECT_EQ(vysky({{"A", {100, 100, 400, 124.5}, "2001", {150, 124.75}}}).size(), 1u);
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 124.5}, "2001", {150, 124.82}}}).empty());
    // Drawn with its length upright: not recognised.
    EXPECT_TRUE(vysky({{"A", {100, 100, 124.5, 400}, "2001", {110, 150}}}).empty());
    // Plan and elevation turned: both, in block order.
    EXPECT_EQ(vysky({{"A", {100, 100, 400, 124.5}, "2001", {150, 110}}, {"B", {100, 200, 400, 224.5}, "2001", {150, 210}}}),
              (std::vector<double>{245.0, 245.0}));
    // No length, an unknown profile.
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 124.5}, "2001", {150, 110}}}, "0").empty());
    EXPECT_TRUE(vysky({{"A", {100, 100, 400, 124.5}, "2001", {150, 110}}}, "3000", "XYZ9").empty());
}

TEST(BocadDvojnik, TheNoteBesideTheViews) {
    struct Pripad {
        const char* meno;
        const char* poznamka;
        Bod2 kde;
        const char* profil2;
        const char* dlzka2;
        bool pohlady2;
        bool ocakavany;
    };
    // 2002's view (100, 400, 400, 419); 2001's views at y 100 … 159.
    const Pripad pripady[] = {
        {"150.0 away", "spiegelgleich wie Bauteil 2001", {550, 410}, "HEA200", "3000", true, true},
        {"150.01 away", "spiegelgleich wie Bauteil 2001", {550.01, 410}, "HEA200", "3000", true, false},
        {"inside the view", "spiegelgleich wie Bauteil 2001", {200, 410}, "HEA200", "3000", true, true},
        {"nearer to the other assembly", "spiegelgleich wie Bauteil 2001", {200, 170}, "HEA200", "3000", true, false},
        {"no blank before the number", "spiegelgleich wie Bauteil2001", {200, 410}, "HEA200", "3000", true, false},
        {"a capital S", "Spiegelgleich wie Bauteil 2001", {200, 410}, "HEA200", "3000", true, false},
        {"letters after the number", "spiegelgleich wie Bauteil 2001a", {200, 410}, "HEA200", "3000", true, false},
        {"a number no assembly has", "spiegelgleich wie Bauteil 2009", {200, 410}, "HEA200", "3000", true, false},
        {"another profile text", "spiegelgleich wie Bauteil 2001", {200, 410}, "HEA 200", "3000", true, false},
        {"lengths 0.5 apart", "spiegelgleich wie Bauteil 2001", {200, 410}, "HEA200", "3000.5", true, false},
        {"lengths 0.49 apart", "spiegelgleich wie Bauteil 2001", {200, 410}, "HEA200", "3000.49", true, true},
        {"a twin without views", "spiegelgleich wie Bauteil 2001", {200, 410}, "HEA200", "3000", false, false},
    };
    for (const Pripad& p : pripady) {
        HarokBocad h;
        auto& ram = h.blok(u"99_Rahmen"_s);
        h.text(ram, u"1:10"_s, 500, 15);
        h.kusovnik(u"97_x"_s, 140, 300, u"2001"_s, u"1 x"_s, {r("2001", "1", "HEA200", "S355J2", p.dlzka2)});
        h.kusovnik(u"97_x"_s, 290, 300, u"2002"_s, u"1 x"_s, {r("2002", "1", "HEA200", "S355J2", "3000")});
        if (p.pohlady2) {
            bocad_spracuj_pohlad(h, "E1", {100, 100, 400, 119}, "2001");
            bocad_spracuj_pohlad(h, "P1", {100, 139, 400, 159}, nullptr);
        }
        bocad_spracuj_pohlad(h, "E2", {100, 400, 400, 419}, "2002");
        h.text(h.blok(u"30_Schweissnaht"_s), base::to_q(p.poznamka), p.kde.first, p.kde.second);
        const auto doc = h.zdielany();
        const Prvky pr(*doc);
        auto z = kusovniky(pr);
        if (QString(p.profil2) != u"HEA200"_s) z[0].riadky[0].profil = base::to_q(p.profil2);
        const Pohlady pv = pohlady_dielov(pr, z, 10);
        const Zvarenec* d = _zrkadlovy_dvojnik(pr, z[1], *hlavny_riadok(z[1]), z, pv);
        EXPECT_EQ(d != nullptr, p.ocakavany) << p.meno;
        if (d) {
            EXPECT_EQ(d->poz, u"2001"_s);
        }
    }
}

// ---------------------------------------------------------------------------
// The preview's blocks

TEST(BocadNahlad, BlocksOfEveryMainPart) {
    HarokBocad h;
    h.harok_a();
    // Beside 2001's views: a dimension block with one vertex outside the
    // rectangle, a bolt whose circle crosses it, a label whose text runs past
    // it, blocks of the excluded layers, one of lines only.
    auto& k = h.blok(u"11_x"_s, u"VON"_s);
    h.poly(k, {{110, 90}, {110, 60}});
    auto& s = h.blok(u"5_x"_s, u"SKRUTKA"_s);
    h.kruh(s, 429, 120, 5);
    auto& l = h.blok(u"23_x"_s, u"NAPIS"_s);
    h.text(l, u"dlhý text cez okraj"_s, 425, 120);
    for (const char* v : {"97_x", "98_x", "96_x", "99_x"}) h.text(h.blok(base::to_q(v)), u"t"_s, 200, 120);
    auto& c = h.blok(u"3_Teile"_s, u"CIARY"_s);
    h.ciara(c, 120, 110, 130, 110);
    h.odkaz(u"3_Teile"_s, u"PL1002"_s);
    const auto doc = h.zdielany();
    const auto m = bloky_dielov(*doc);
    EXPECT_EQ(m.size(), 4u);
    const QStringList hlavny = m.at(u"1001"_s);
    EXPECT_EQ(m.at(u"2001"_s), hlavny);
    // The rectangle is 70 … 430 × 65 … 194.
    EXPECT_EQ(hlavny, (QStringList{u"E2001"_s, u"P2001"_s, u"PL1002"_s, u"B3"_s, u"B4"_s, u"B5"_s, u"B6"_s, u"B7"_s,
                                   u"B8"_s, u"B9"_s, u"SKRUTKA"_s, u"NAPIS"_s, u"PL1002"_s}));
    EXPECT_EQ(m.at(u"1003"_s), m.at(u"2002"_s));
    EXPECT_TRUE(m.at(u"1003"_s).contains(u"E2002"_s));
}

TEST(BocadNahlad, RectangleBoundsAndMissingPieces) {
    // Views (10, 100, 510, 140) and (10, 20, 510, 60): −20 … 540 × −15 … 175.
    auto mapa = [](const std::vector<Box>& bloky, bool mierka = true, bool hlavny = true) {
        HarokBocad h;
        jeden(h, {r(hlavny ? "2001" : "1001", "1", "SHS400*400*10", "S235JR", "5000")}, "1 x", mierka ? "1:10" : nullptr);
        bocad_spracuj_pohlad(h, "V1", {10, 100, 510, 140});
        bocad_spracuj_pohlad(h, "V2", {10, 20, 510, 60}, nullptr);
        int i = 0;
        for (const Box& b : bloky) h.obdlznik(h.blok(u"3_Teile"_s, QStringLiteral("X%1").arg(++i)), b.x0, b.y0, b.x1, b.y1);
        const auto doc = h.zdielany();
        return bloky_dielov(*doc);
    };
    const auto m = mapa({{-20, -15, 540, 175}, {-20.001, 0, 0, 10}, {0, 0, 540.001, 10}, {0, 175.001, 1, 176}});
    ASSERT_EQ(m.size(), 1u);
    const QStringList l = m.at(u"2001"_s);
    EXPECT_TRUE(l.contains(u"X1"_s));
    for (const char* x : {"X2", "X3", "X4"}) EXPECT_FALSE(l.contains(base::to_q(x))) << x;
    EXPECT_TRUE(mapa({}, false).empty());   // no scale
    EXPECT_TRUE(mapa({}, true, false).empty());  // no main row
}

// ---------------------------------------------------------------------------
// Connections

TEST(BocadPripojenie, TheDriverAsksBocadFirstAndThePreviewDrawsItsBlocks) {
    HarokBocad h;
    h.harok_a();
    Subor s(h);
    drawing::prevod::Citacky c = order::uplne_citacky();
    // A Tekla recogniser that would take anything comes after Bocad.
    c.je_tekla = [](const dxf::entities::Document&) { return true; };
    c.tekla = [](const QString&) { return Zoznam{Vysledok(u"TEKLA"_s, 1, u"HEA200"_s, 1)}; };
    const Zoznam l = drawing::prevod::_spracuj(s.cesta, std::nullopt, true, c);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].pozicia, u"1001"_s);
    EXPECT_TRUE(l[0].info.front().startsWith(u"zvarenec 2001 (2 ks)"_s));

    drawing::obrazok_originalu::Original o(s.cesta, order::uplny_nahlad());
    EXPECT_TRUE(o.bocad);
    const auto doc = drawing::diely::nacitaj(s.cesta);
    std::map<QString, QStringList> m;
    {
        std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*doc));
        m = bloky_dielov(*doc);
    }
    EXPECT_EQ(o._bloky(u"1001"_s), m.at(u"1001"_s));
    EXPECT_FALSE(o._bloky(u"1001"_s).isEmpty());
}

}  // namespace spracuj_test
