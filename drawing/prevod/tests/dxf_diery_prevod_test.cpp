// The converter's entry: which reader a drawing reaches, cut-outs, and the
// finishing phases in their order, with every reader and service faked
// through the reader table.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/poistka.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"

namespace dxf_diery_prevod_test {

using namespace drawing::diery;
using namespace drawing::prevod;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

Vysledok diel(const char* poz, const char* profil = "HEA200", const char* kod = "I") {
    Vysledok r(base::to_q(poz), 1, base::to_q(profil), 1000);
    r.kod = base::to_q(kod);
    r.h = 190;
    r.b = 200;
    return r;
}

// A table whose every entry is a fake recording what was called.
struct Svet {
    QStringList volania;
    bool bocad = false, anonym = false, tekla = false, plochy = false;
    Zoznam z_citacky = {diel("A")};
    Zoznam z_hicad;
    Kontrola kontrola{};
    QStringList poznamky_kontroly;
    bool kontrola_zlyha = false;
    int je_hicad_volania = 0;
    bool hicad_vykres = false;

    Citacky tabulka() {
        Citacky c;
        c.nacitaj = [this](const QString&) {
            volania << u"nacitaj"_s;
            return VzorkaVykresu().zdielany();
        };
        c.opravene = [](const QString&) { return QString(); };
        c.je_bocad = [this](const dxf::entities::Document&) { return bocad; };
        c.bocad = [this](const QString&) {
            volania << u"bocad"_s;
            return z_citacky;
        };
        c.je_anonym = [this](const dxf::entities::Document&) { return anonym; };
        c.pomenuj = [this](dxf::entities::Document&) {
            volania << u"pomenuj"_s;
            tekla = true;  // renamed: now a direct Tekla export
        };
        c.je_tekla = [this](const dxf::entities::Document&) { return tekla; };
        c.tekla = [this](const QString&) {
            volania << u"tekla"_s;
            return z_citacky;
        };
        c.je_plochy = [this](const dxf::entities::Document&) { return plochy; };
        c.plochy = [this](const QString&) {
            volania << u"plochy"_s;
            return z_citacky;
        };
        c.hicad = [this](const QString&, dxf::entities::Document&) {
            volania << u"hicad"_s;
            return z_hicad;
        };
        c.je_hicad = [this](const QString&) {
            ++je_hicad_volania;
            return hicad_vykres;
        };
        c.bez_dielov = [](const QString&, dxf::entities::Document&) {
            Vysledok r(u"diag"_s, 0, QString(), 0);
            r.kontrola << u"výkres nemá diely"_s;
            return Zoznam{r};
        };
        c.spracuj_vykroje = [](const QString&, const std::vector<Vykroj>& v) {
            Zoznam z;
            for (const Vykroj& x : v) z.push_back(diel(x.id.toUtf8().constData()));
            return z;
        };
        c.zluc = [](const Zoznam& a, const Zoznam& b, bool ponechat) {
            Zoznam z = ponechat ? a : Zoznam{};
            z.insert(z.end(), b.begin(), b.end());
            return z;
        };
        c.zahlbenie = [this](const QString&, Zoznam&) { volania << u"zahlbenie"_s; };
        c.do_polohy_dstv = [this](Vysledok& r) { volania << u"dstv "_s + r.pozicia; };
        c.rozvin = [](const Zoznam& z) { return z; };
        c.skontroluj = [this](const Vysledok&, QStringList& info) {
            if (kontrola_zlyha) throw base::ValueError(std::string("zlý obrys"));
            info += poznamky_kontroly;
            return kontrola;
        };
        c.je_kolizia = family::samokontrola::je_kolizia;
        return c;
    }
};

TEST(ConversionDispatch, FirstRecognisingReaderWins) {
    const struct {
        const char* nazov;
        bool bocad, anonym, tekla, plochy;
        bool hicad_najde;
        QStringList volania;
        const char* prva;  // position of the first record
    } cases[] = {
        {"bocad before tekla", true, false, true, false, false, {u"nacitaj"_s, u"bocad"_s}, "A"},
        {"anonymous tekla renamed", false, true, false, false, false, {u"nacitaj"_s, u"pomenuj"_s, u"tekla"_s}, "A"},
        {"tekla", false, false, true, true, false, {u"nacitaj"_s, u"tekla"_s}, "A"},
        // HiCAD's reader looks before the flat reader and lets a sheet in
        // which it finds no parts go on to it; one in which it finds parts
        // (a HiCAD sheet with a label part beside it) is its.
        {"flat", false, false, false, true, false, {u"nacitaj"_s, u"hicad"_s, u"plochy"_s}, "A"},
        {"hicad finds parts on a flat sheet", false, false, false, true, true, {u"nacitaj"_s, u"hicad"_s}, "H"},
        {"tekla before hicad", false, false, true, false, true, {u"nacitaj"_s, u"tekla"_s}, "A"},
        {"hicad finds parts", false, false, false, false, true, {u"nacitaj"_s, u"hicad"_s}, "H"},
        {"nothing: diagnosis", false, false, false, false, false, {u"nacitaj"_s, u"hicad"_s}, "diag"},
    };
    for (const auto& c : cases) {
        Svet s;
        s.bocad = c.bocad;
        s.anonym = c.anonym;
        s.tekla = c.tekla;
        s.plochy = c.plochy;
        if (c.hicad_najde) s.z_hicad = {diel("H")};
        const Zoznam out = _spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka());
        EXPECT_EQ(s.volania, c.volania) << c.nazov;
        ASSERT_FALSE(out.empty()) << c.nazov;
        EXPECT_EQ(out[0].pozicia, base::to_q(c.prva)) << c.nazov;
    }
    // A recognised reader's empty answer stays empty (no diagnosis).
    for (int i = 0; i < 3; ++i) {
        Svet s;
        s.z_citacky = {};
        (i == 0 ? s.bocad : i == 1 ? s.tekla : s.plochy) = true;
        EXPECT_TRUE(_spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka()).empty()) << i;
    }
}

TEST(ConversionDispatch, ReadersMissingFromTheBuildAreReportedNeverEmpty) {
    Svet s;
    s.tekla = true;
    Citacky c = s.tabulka();
    c.tekla = nullptr;
    Zoznam out = _spracuj(u"/v/A.12.dxf"_s, std::nullopt, true, c);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"A.12"_s);
    EXPECT_EQ(out[0].kontrola, QStringList{text_chyba_citacky(u"Tekla"_s)});

    // No recogniser, no HiCAD reader, no diagnosis: one error record naming them.
    Citacky prazdna;
    prazdna.nacitaj = c.nacitaj;
    out = spracuj(u"/v/B.dxf"_s, std::nullopt, true, prazdna);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].kontrola.size(), 1);
    EXPECT_TRUE(out[0].kontrola[0].contains(u"Bocad, Tekla cez DWG, Tekla, HiCAD, plochý výkres"_s));

    // The build's own table: every reader not yet connected says so.
    QTemporaryDir dir;
    VzorkaVykresu v;
    v.text(v.model(), u"POS 1"_s);
    v.uloz(dir.filePath(u"C.dxf"_s));
    out = spracuj(dir.filePath(u"C.dxf"_s), std::nullopt, true, CITACKY());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].kontrola.isEmpty());
}

TEST(ConversionDispatch, ManualCutOuts) {
    const std::vector<Vykroj> vykroje = {Vykroj{u"V1"_s, {Obdlznik{0, 0, 1, 1}}}};
    Svet s;
    s.tekla = true;
    Zoznam out = spracuj(u"x.dxf"_s, vykroje, true, s.tabulka());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].pozicia, u"V1"_s);
    out = spracuj(u"x.dxf"_s, vykroje, false, s.tabulka());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"V1"_s);
    out = spracuj(u"x.dxf"_s, std::vector<Vykroj>{}, false, s.tabulka());  // an empty list is none
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"A"_s);

    // A failing automatic reading does not stop the cut-outs when only they
    // are kept; with the automatic records kept it reaches the caller.
    Citacky c = s.tabulka();
    c.tekla = [](const QString&) -> Zoznam { throw base::ValueError(std::string("poškodený blok")); };
    out = spracuj(u"x.dxf"_s, vykroje, false, c);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"V1"_s);
    EXPECT_THROW(spracuj(u"x.dxf"_s, vykroje, true, c), base::ValueError);
    c.tekla = [](const QString&) -> Zoznam { throw drawing::ChybaZlozitosti(u"príliš zložité"_s); };
    EXPECT_THROW(spracuj(u"x.dxf"_s, vykroje, false, c), drawing::ChybaZlozitosti);
}

TEST(ConversionFinishing, PlatesDiscsAndExclusions) {
    Svet s;
    s.tekla = true;
    Vysledok kotuc = diel("K", "PL5 54", "B");
    kotuc.dlzka = 54;
    kotuc.h = 54;
    kotuc.ak.insert_or_assign(u"v"_s, Obrys{bod(10, 20, 27.17, 30.0), bod(64.34, 20, 27.17)});
    Vysledok bez_kodu = kotuc;
    bez_kodu.pozicia = u"K2"_s;
    bez_kodu.profil = u"BL 5x54"_s;
    bez_kodu.kod.clear();
    Vysledok dlhy = kotuc;
    dlhy.pozicia = u"K3"_s;
    dlhy.dlzka = 56;
    Vysledok rozne = kotuc;
    rozne.pozicia = u"K4"_s;
    rozne.ak.at(u"v"_s)[1].r = 27.19;
    Vysledok skrutka = diel("S", " bolt_M16x60 ", "");
    Vysledok skrutka_chyba = skrutka;
    skrutka_chyba.kontrola << u"nečitateľné"_s;
    skrutka_chyba.varovania << u"w"_s;
    skrutka_chyba.diery.emplace_back(u"v"_s, 1, 1, 1);
    Vysledok rost = diel("R", "P 30x3/30x19", "");
    rost.akost = u" P 30x3/30x19 "_s;
    Vysledok rost_chyba = rost;
    rost_chyba.kontrola << u"chyba"_s;
    Vysledok lano = diel("L", "Reťaz 10", "");
    s.z_citacky = {kotuc, bez_kodu, dlhy, rozne, skrutka, skrutka_chyba, rost, rost_chyba, lano};
    Citacky c = s.tabulka();
    c.opravene = [](const QString&) { return u"výkres obsahuje 2 prvkov neznámeho typu (X/Y) — preskočené"_s; };
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, c);
    ASSERT_EQ(out.size(), 9u);
    for (int i : {0, 1}) {
        EXPECT_EQ(out[i].dlzka, 54.34) << i;
        EXPECT_EQ(out[i].h, 54.34) << i;
        EXPECT_EQ(out[i].ak.at(u"v"_s), (Obrys{bod(0, 27.17, 27.17, 30.0), bod(54.34, 27.17, 27.17)})) << i;
    }
    EXPECT_EQ(out[2].dlzka, 56);
    EXPECT_EQ(out[3].dlzka, 54);
    EXPECT_TRUE(out[4].kontrola.isEmpty());
    EXPECT_EQ(out[5].kontrola, QStringList{VYRADENE + u" (bolt_M16x60)"_s});
    EXPECT_TRUE(out[5].diery.empty());
    EXPECT_TRUE(out[6].kontrola.isEmpty());
    EXPECT_EQ(out[7].kontrola, QStringList{VYRADENE + u" (rošt P 30x3/30x19, materiál P 30x3/30x19)"_s});
    EXPECT_EQ(out[8].kontrola, QStringList{VYRADENE + u" (Reťaz 10)"_s});
    // The repair note reaches excluded records too, after their warnings were emptied.
    for (int i : {5, 7, 8})
        EXPECT_EQ(out[i].varovania, QStringList{u"výkres obsahuje 2 prvkov neznámeho typu (X/Y) — preskočené"_s});
}

TEST(ConversionFinishing, OrderOfTheDrawingWidePhasesAndTheHiCadTest) {
    Svet s;
    s.tekla = true;
    Vysledok chybny = diel("E", "L 60x6", "L");
    chybny.kontrola << u"chyba"_s;
    s.z_citacky = {diel("A"), chybny};
    spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka());
    EXPECT_EQ(s.volania, (QStringList{u"nacitaj"_s, u"tekla"_s, u"zahlbenie"_s, u"dstv A"_s}));
    EXPECT_EQ(s.je_hicad_volania, 0);  // no angle without errors

    // An angle without errors asks once. On a HiCAD drawing the root-radius
    // rule is offered every angle (it refuses one with an error itself);
    // the radius note goes only to angles without errors.
    Svet h;
    h.hicad_vykres = true;
    Vysledok l = diel("L1", "L 60x6", "L");
    l.h = l.b = 60;
    l.tf = 6;
    Vysledok l_chyba = diel("L2", "L 75x50x5", "L");
    l_chyba.kontrola << u"chyba"_s;
    Vysledok l_pozn = diel("L3", "L 75x50x5", "L");
    h.z_hicad = {l, l_chyba, l_pozn};
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, h.tabulka());
    EXPECT_EQ(h.je_hicad_volania, 1);
    EXPECT_EQ(out[0].r, 9.0);
    EXPECT_EQ(out[1].r, 0.0);
    for (const QString& t : out[1].info) EXPECT_FALSE(t.startsWith(u"polomer zaoblenia"_s)) << t.toStdString();
    EXPECT_TRUE(out[2].info.contains(poznamka_polomera(u"L 75x50x5"_s)));
    Svet n;
    n.tekla = true;
    n.z_citacky = {l};
    const Zoznam bez_hicad = spracuj(u"x.dxf"_s, std::nullopt, true, n.tabulka());
    EXPECT_EQ(bez_hicad[0].r, 0.0);

    // The origin tests before HiCAD's decide first: a Bocad sheet, a Tekla
    // drawing saved through DWG or a Tekla export that also carries a HiCAD
    // block name is not a HiCAD drawing.
    for (int i = 0; i < 3; ++i) {
        Svet t;
        t.hicad_vykres = true;
        t.z_citacky = {l};
        (i == 0 ? t.bocad : i == 1 ? t.anonym : t.tekla) = true;
        const Zoznam o = spracuj(u"x.dxf"_s, std::nullopt, true, t.tabulka());
        EXPECT_EQ(o[0].r, 0.0) << i;  // 9 = 1.5 t under HiCAD's rule
    }
}

TEST(ConversionFinishing, SubstitutionNote) {
    vymaz_zameny();
    nastav_zamenu(kluc_zameny(u"HE 200 A"_s), u"HEA200"_s);
    Svet s;
    s.tekla = true;
    s.z_citacky = {diel("A", "HE 200 A")};
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka());
    vymaz_zameny();
    ASSERT_FALSE(out[0].info.isEmpty());
    EXPECT_EQ(out[0].info[0],
              u"profil „HE 200 A\" zamenený na HEA200 podľa tvojho výberu (pole Profil v paneli dielu; "
              u"„podľa výkresu\" zámenu zruší)"_s);
}

TEST(ConversionFinishing, SelfCheckAndItsConsequences) {
    const QString rozpor_chyba =
        u"dĺžka z kresby 1002 ≠ kusovník 1000 — výkres si protirečí (detail z iného stavu dielu?), ručne"_s;
    const QString rozpor_var =
        u"dĺžka z kresby 1002 (kusovník 1000 mm) — NC1 s dĺžkou z kusovníka, over (detail z iného stavu dielu?)"_s;
    const QString kolizia = family::samokontrola::KOLIZIA + u"diery Ø18 a Ø18 sa prekrývajú"_s;
    const QString nesiaha = u"obrys AK plochy v "_s + drawing::diery::NESIAHA_PO_DLZKU + u" dielu"_s;
    auto s_rozporom = [&] {
        Vysledok r = diel("A");
        r._dl_rozpor = std::pair{rozpor_chyba, rozpor_var};
        r.varovania << rozpor_var << u"dvakrát"_s << u"dvakrát"_s;
        r.ik[u"v"_s] = {Obrys{bod(1, 1), bod(2, 1), bod(2, 2)}, Obrys{bod(5, 5), bod(6, 5), bod(6, 6)}};
        return r;
    };
    const struct {
        const char* nazov;
        Kontrola kontrola;
        bool zlyha;
        QStringList chyby;
        QStringList varovania;
        QStringList kolizie;
    } cases[] = {
        {"clean",
         {},
         false,
         {},
         {rozpor_var, u"dvakrát"_s,
          u"vnútorný výrez IK (2 ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over výrez"_s},
         {}},
        {"error",
         {{u"dĺžka dielu 0 nie je kladná"_s}, {}},
         false,
         {rozpor_chyba, u"samokontrola: dĺžka dielu 0 nie je kladná"_s},
         {u"dvakrát"_s,
          u"vnútorný výrez IK (2 ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over výrez"_s},
         {}},
        {"short outline, collisions, repeated check warnings",
         {{}, {nesiaha, kolizia, nesiaha}},
         false,
         {rozpor_chyba},
         {u"dvakrát"_s,
          u"vnútorný výrez IK (2 ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over výrez"_s,
          u"samokontrola: "_s + nesiaha, u"samokontrola: "_s + nesiaha},
         {u"samokontrola: "_s + kolizia}},
        {"failure",
         {},
         true,
         {rozpor_chyba, u"samokontrola: samokontrola zlyhala (ValueError('zlý obrys'))"_s},
         {u"dvakrát"_s,
          u"vnútorný výrez IK (2 ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over výrez"_s},
         {}},
    };
    for (const auto& c : cases) {
        Svet s;
        s.tekla = true;
        s.kontrola = c.kontrola;
        s.kontrola_zlyha = c.zlyha;
        s.poznamky_kontroly = {u"diera 12.5 od konca dielu (presná kresba = model)"_s};
        s.z_citacky = {s_rozporom()};
        const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka());
        EXPECT_EQ(out[0].kontrola, c.chyby) << c.nazov;
        EXPECT_EQ(out[0].kolizie, c.kolizie) << c.nazov;
        if (c.chyby.isEmpty()) {
            // The note is promoted by the quiet-risk engine and, being weak
            // like nothing else here, keeps the other warnings company.
            QStringList ocakavane = c.varovania;
            ocakavane << u"samokontrola: diera 12.5 od konca dielu (presná kresba = model) — poloha diery je z presnej "
                         u"kresby, kóta je zaokrúhlená; overiť"_s;
            EXPECT_EQ(out[0].varovania, ocakavane) << c.nazov;
        } else {
            EXPECT_EQ(out[0].varovania, c.varovania) << c.nazov;
        }
        EXPECT_EQ(out[0].info.contains(u"samokontrola: diera 12.5 od konca dielu (presná kresba = model)"_s), !c.zlyha)
            << c.nazov;
    }

    // The component missing from the build is a failure like any other.
    Svet s;
    s.tekla = true;
    Citacky bez = s.tabulka();
    bez.skontroluj = nullptr;
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, bez);
    EXPECT_EQ(
        out[0].kontrola,
        QStringList{u"samokontrola: samokontrola zlyhala (ImportError('samokontrola nie je v tejto zostave'))"_s});

    // A record with an earlier error passes none of the per-record checks.
    Svet e;
    e.tekla = true;
    e.kontrola = {{u"x"_s}, {u"y"_s}};
    Vysledok chybny = s_rozporom();
    chybny.kontrola << u"skoršia chyba"_s;
    e.z_citacky = {chybny};
    const Zoznam o2 = spracuj(u"x.dxf"_s, std::nullopt, true, e.tabulka());
    EXPECT_EQ(o2[0].kontrola, QStringList{u"skoršia chyba"_s});
    EXPECT_EQ(o2[0].varovania, chybny.varovania);
    EXPECT_FALSE(o2[0]._cesta.has_value());
}

TEST(ConversionFinishing, MirroredPiecesWithoutTheirModuleAreAnError) {
    Svet s;
    s.tekla = true;
    Vysledok r = diel("A");
    r.zrkadlo.pozicia = u"A-z"_s;
    s.z_citacky = {r};
    Citacky c = s.tabulka();
    c.rozvin = nullptr;
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, c);
    ASSERT_EQ(out[0].kontrola.size(), 1);
    EXPECT_TRUE(out[0].kontrola[0].startsWith(u"zrkadlový kus A-z: "_s));
}

TEST(ConversionFinishing, FailureKindText) {
    const base::KeyError k(std::string("it's"));
    EXPECT_EQ(druh_chyby(&k), u"KeyError(\"it's\")"_s);
    const std::runtime_error r("boom");
    EXPECT_EQ(druh_chyby(&r), u"RuntimeError('boom')"_s);
    EXPECT_EQ(druh_chyby(nullptr), u"Exception('neznáma chyba')"_s);
}

}  // namespace

namespace {

TEST(ConversionSelfCheck, TheBuildsCheckJudgesTheNc1) {
    Vysledok r(u"P1"_s, 1, u"PL10x100"_s, 500);
    r.kod = u"B"_s;
    r.h = 100;
    r.tf = r.tw = 10;
    r.ak.insert_or_assign(u"v"_s, Obrys{bod(0, 0), bod(500, 0), bod(500, 100), bod(0, 100)});
    r.diery.emplace_back(u"v"_s, 100, 50, 18);
    QStringList info;
    Kontrola k = kontrola_nc1(r, info);
    EXPECT_TRUE(k.chyby.isEmpty()) << k.chyby.join(u" | "_s).toStdString();
    EXPECT_TRUE(k.varovania.isEmpty());

    Vysledok kratky = r;
    kratky.ak.at(u"v"_s) = Obrys{bod(0, 0), bod(480, 0), bod(480, 100), bod(0, 100)};
    kratky.diery.emplace_back(u"v"_s, 110, 50, 18);
    k = kontrola_nc1(kratky, info);
    ASSERT_EQ(k.varovania.size(), 2);
    EXPECT_TRUE(k.varovania[0].contains(drawing::diery::NESIAHA_PO_DLZKU));
    EXPECT_TRUE(family::samokontrola::je_kolizia(k.varovania[1]));

    Vysledok zly = r;
    zly.diery[0].x = std::nan("");
    EXPECT_ANY_THROW(kontrola_nc1(zly, info));  // the NC1 cannot be written: the driver records the failure
    Svet s;
    s.tekla = true;
    s.z_citacky = {zly};
    Citacky c = s.tabulka();
    c.skontroluj = kontrola_nc1;
    const Zoznam out = spracuj(u"x.dxf"_s, std::nullopt, true, c);
    ASSERT_EQ(out[0].kontrola.size(), 1);
    EXPECT_TRUE(out[0].kontrola[0].startsWith(u"samokontrola: samokontrola zlyhala ("_s));
}

// A hole on a plate's back face h, whose file gives h no outline of its
// own, lying outside the plate's material: in the cut-away corner of an
// L-shaped plate 300 × 200 (the corner over x 150, y 100), in face v's
// window (20, 20)–(100, 80), or past the width of a plate with no outline
// at all. The check of its material holds face h to nothing but the
// length, but the part never passes: the NC1 of a plate has no face h, and
// the record names the hole.
TEST(ConversionSelfCheck, AHoleOnAPlatesBackFaceIsNeverWritten) {
    const Obrys l_tvar{bod(0, 0), bod(300, 0), bod(300, 100), bod(150, 100), bod(150, 200), bod(0, 200)};
    const Obrys okno{bod(20, 20), bod(100, 20), bod(100, 80), bod(20, 80)};
    const struct {
        const char* meno;
        bool obrys;   // face v's outline and window
        double x, y;  // the hole Ø18 on h
    } pripady[] = {
        {"in the cut-away corner", true, 225, 150},
        {"in v's window", true, 60, 50},
        {"no outline, past the width", false, 225, 195},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        Vysledok r(u"P1"_s, 1, u"PL10x200"_s, 300);
        r.kod = u"B"_s;
        r.h = 200;
        r.tf = r.tw = 10;
        if (c.obrys) {
            r.ak.insert_or_assign(u"v"_s, l_tvar);
            r.ik.insert_or_assign(u"v"_s, std::vector<Obrys>{okno});
        }
        r.diery.emplace_back(u"v"_s, 250, 50, 22);
        r.diery.emplace_back(u"h"_s, c.x, c.y, 18);
        QStringList info;
        const Kontrola k = kontrola_nc1(r, info);
        const QString menuje = u"diera na ploche h (x=%1, y=%2) sa do NC1 nezapíše: profil B nemá plochu h — ručne"_s;
        EXPECT_EQ(k.chyby, QStringList{menuje.arg(c.x).arg(c.y)});
    }
}

}  // namespace

namespace {

TEST(ConversionDispatch, TheDiagnosisLeavesNoExplodedDocumentInTheCache) {
    // A drawing held in a block and recognised by no reader of the build:
    // the diagnosis explodes the shared document, then takes it out of the
    // reading cache, so the same file converts the same way again and the
    // next reader given only the path finds the drawing as saved.
    QTemporaryDir dir;
    VzorkaVykresu v;
    v.vloz(v.model(), u"KRESBA"_s);
    v.ciara(v.blok(u"KRESBA"_s), 0, 0, 100, 0);
    v.kruh(v.blok(u"KRESBA"_s), 50, 10, 5);
    v.text(v.blok(u"KRESBA"_s), u"POS 1"_s);
    const QString cesta = dir.filePath(u"v_bloku.dxf"_s);
    v.uloz(cesta);

    const Zoznam prvy = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(prvy.size(), 1u);
    ASSERT_EQ(prvy[0].kontrola.size(), 1);
    const auto doc = drawing::diely::nacitaj(cesta);
    EXPECT_EQ(doc->modelspace().query("INSERT").size(), 1u);
    EXPECT_FALSE(doc->has_attr(ZNACKA_ROZLOZENA));
    const Zoznam druhy = spracuj(cesta, std::nullopt, true, CITACKY());
    ASSERT_EQ(druhy.size(), 1u);
    EXPECT_EQ(druhy[0].kontrola, prvy[0].kontrola);
    EXPECT_EQ(druhy[0].info, prvy[0].info);
}

TEST(ConversionDispatch, AnUnrecognisedDrawingNamesTheMissingReaders) {
    // With readers missing from the table, "no reader recognised it" is no
    // verdict on the drawing: the record says which readers were absent.
    Svet s;
    Citacky c = s.tabulka();
    c.je_tekla = nullptr;
    c.je_plochy = nullptr;
    c.bez_dielov = [](const QString&, dxf::entities::Document&) {
        Vysledok r(u"diag"_s, 1, QString(), 0);
        r.kontrola << NEROZPOZNANY_FORMAT + u" (nie je Tekla, HiCAD ani plochý výkres) — ručne"_s;
        return Zoznam{r};
    };
    Zoznam out = _spracuj(u"x.dxf"_s, std::nullopt, true, c);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kontrola, QStringList{text_chybajuce_citacky({u"Tekla"_s, u"plochý výkres"_s})});
    EXPECT_TRUE(
        out[0].kontrola[0].startsWith(u"čítačka Tekla nie je v tejto zostave prevodníka; čítačka plochý "
                                      u"výkres nie je v tejto zostave prevodníka — "_s));
    EXPECT_FALSE(out[0].kontrola[0].contains(NEROZPOZNANY_FORMAT));
    // A reason that holds whatever reader looks (no lines at all) stays,
    // with the missing readers noted beside it.
    c.bez_dielov = [](const QString&, dxf::entities::Document&) {
        Vysledok r(u"diag"_s, 1, QString(), 0);
        r.kontrola << u"vo výkrese nie je kresba dielu (žiadne čiary v modelspace) — ručne"_s;
        return Zoznam{r};
    };
    out = _spracuj(u"x.dxf"_s, std::nullopt, true, c);
    EXPECT_EQ(out[0].kontrola, QStringList{u"vo výkrese nie je kresba dielu (žiadne čiary v modelspace) — ručne"_s});
    EXPECT_EQ(out[0].info, QStringList{u"čítačky Tekla, plochý výkres nie sú v tejto zostave prevodníka"_s});
    // With every recogniser present the diagnosis stands as it is.
    out = _spracuj(u"x.dxf"_s, std::nullopt, true, s.tabulka());
    EXPECT_EQ(out[0].kontrola, QStringList{u"výkres nemá diely"_s});
}

}  // namespace

}  // namespace dxf_diery_prevod_test
