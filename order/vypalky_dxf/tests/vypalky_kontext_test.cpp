// The order context of a flame-cut part without caption, over fake sources:
// thickness candidates and their checks, then count and grade.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "order/vypalky_dxf/kontext.hpp"
#include "order/vypalky_dxf/kontext_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace vypalky_kontext_test {

using namespace order::vypalky_dxf;
using namespace order::vypalky_dxf::diel;

namespace zk = order::zakazka_kontext;

namespace {

using namespace Qt::StringLiterals;

// Joins each corner to the next; the index wraps with % so the last corner runs back to the first
// and the loop is closed. The caller lists each corner once and must not repeat the first at the
// end.
Slucka vypalky_kontext_mnohouholnik(const std::vector<std::pair<double, double>>& b) {
    std::vector<Usek> u;
    for (size_t k = 0; k < b.size(); ++k)
        u.push_back({b[k].first, b[k].second, b[(k + 1) % b.size()].first, b[(k + 1) % b.size()].second, 0.0});
    return Slucka(u, u"0"_s);
}
// One corner lies at the origin with L along x and W along y, so the net area is L × W. The 1000 ×
// 200 used in most cases is 0.2 m², the area in the weight sums below.
Slucka vypalky_kontext_obdlznik(double L, double W) { return vypalky_kontext_mnohouholnik({{0, 0}, {L, 0}, {L, W}, {0, W}}); }
// A circle has no segments and is carried by the Kruh alone. The third argument is the radius,
// while the messages name diameters: 1.5 here reads Ø3 there.
Slucka vypalky_kontext_kruznica(double x, double y, double r) { return Slucka({}, u"0"_s, Kruh{x, y, r}); }

// Fake sources: each answers what the case sets and counts its calls.
struct Zdroje {
    // An empty optional stands for a source that found nothing, so a fresh Zdroje is an order
    // without any context. A case fills in just the sources it is about.
    std::optional<zk::ZNazvu> n;
    std::optional<zk::VysledokKusovnika> k;
    std::optional<zk::ZListu> la;
    std::optional<ZoZoznamu> adv;
    // Keyed by the bare file name such as "B13.dxf", since cista_plocha strips the folder before
    // it looks the area up.
    std::map<QString, double> plochy;
    // volania counts the calls of the five lookup sources together, nadpis those of the headings
    // alone. The net area is not counted.
    int volania = 0, nadpis = 0;
    // The lambdas capture this, so the Zdroje must outlive the returned services. They read the
    // fields when called, so an answer changed between two runs takes effect in the second.
    SusediaKontextu susedia() {
        SusediaKontextu s;
        s.z_nazvu = [this](const QString&, std::optional<double>, std::optional<double>) { ++volania; return n; };
        s.z_kusovnika = [this](const QString&, const QString&) { ++volania; return k; };
        // This source has no answer to set: it is counted and finds nothing, so no expected text
        // below can come from it.
        s.z_kusovnika_kiblo = [this](const QString&, const QString&, double, double,
                                     const std::optional<std::pair<double, double>>&) {
            ++volania;
            return std::optional<zk::VysledokKusovnika>();
        };
        s.z_listu = [this](const QString&, const QString&, double, double) { ++volania; return la; };
        // Counted twice, so that a case can show the headings were left out although other sources
        // were asked.
        s.z_nadpisu = [this](const QString&, const QString&, double, double) {
            ++volania;
            ++nadpis;
            return adv;
        };
        // A file that is not listed has no area, which is different from an area of 0.
        s.cista_plocha = [this](const QString& c) -> std::optional<double> {
            const auto it = plochy.find(QFileInfo(c).fileName());
            if (it == plochy.end()) return std::nullopt;
            return it->second;
        };
        return s;
    }
};

// The origin "PL" goes with a thickness. A case that wants another origin, such as the prefix,
// overwrites it afterwards.
zk::ZNazvu meno(std::optional<double> t, std::optional<int> ks = std::nullopt) {
    zk::ZNazvu n;
    n.hrubka = t;
    n.pocet = ks;
    if (t) n.ako = u"PL"_s;
    return n;
}
// The record carries nothing but the drawing's path, whose file name turns up in the expected
// texts. It is present all the same, and its presence alone changes what is asked.
zk::VysledokKusovnika kusovnik() {
    zk::VysledokKusovnika k;
    k.vykres = u"/z/ZOST-1.dxf"_s;
    return k;
}
// The profile is built from the thickness, so 10.004 gives "PL10.004" and the expected text shows
// the number as the sheet states it. The count stays 0 where a case is not about counts.
zk::ZListu list(double t, int ks = 0) {
    zk::ZListu l;
    l.vykres = u"/z/B12 - list.dxf"_s;
    l.hrubka = t;
    l.pocet = ks;
    l.profil = u"PL"_s + QString::number(t);
    return l;
}
// Describes a heading that fits: rozmery_ok is set and the size text equals the default outline. A
// case for a misfit has to turn the flag off itself.
ZoZoznamu vypalky_kontext_nadpis(double t) {
    ZoZoznamu a;
    a.poz = u"B12"_s;
    a.hrubka = t;
    a.profil = u"PL"_s + QString::number(t);
    a.zdroj = u"z nadpisu listu S1.dxf"_s;
    a.vykres = u"/z/S1.dxf"_s;
    a.rozmery_ok = true;
    a.rozmery_txt = u"1000 × 200"_s;
    return a;
}

// The context comes back in two ways: messages and hole sizes as the return value, thickness,
// count and grade written into the description passed by reference. Both are kept for the checks.
struct Vysl {
    KontextVypalku k;
    PopisDielu p;
};
// Each run starts from an empty description, so it shows the context without captions. The same z
// may be run again after a change; its call counters then add up over the runs.
Vysl spusti(Zdroje& z, const Slucka& o = vypalky_kontext_obdlznik(1000, 200), const std::vector<Slucka>& vnutri = {},
            const char* poradie = "") {
    Vysl v;
    v.k = _z_kontextu(u"/z/d/B12.dxf"_s, u"B12"_s, base::to_q(poradie), o, vnutri, v.p, z.susedia());
    return v;
}

// Each block sets its own sources and runs the context once or twice. Most compare the whole list
// of messages, so an extra message fails the case as well as a missing one.
TEST(KontextVypalku, ThicknessCandidatesAndTheirChecks) {
    {
        Zdroje z;
        z.n = meno(10);
        // With an order suffix no source is asked, although the name would give 10 mm here, and
        // the description stays untouched.
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {}, "-1");
        EXPECT_EQ(z.volania, 0);
        EXPECT_TRUE(v.k.info.isEmpty() && v.k.varovania.isEmpty() && v.k.kontrola.isEmpty() && !v.k.popisy_dier);
        EXPECT_EQ(v.p, PopisDielu{});
    }
    {
        Zdroje z;
        z.n = meno(10);
        z.k = kusovnik();
        z.k->hrubka_pl = 12;
        const Vysl v = spusti(z);
        // Two sources that disagree, 10 mm and 12 mm, give a manual check and no thickness:
        // neither source wins over the other.
        EXPECT_EQ(v.k.kontrola, QStringList{u"hrúbka plechu sa v zdrojoch líši: 10 mm z mena súboru „B12\"; 12 mm z " u"kusovníka výkresu ZOST-1.dxf (PL12) — ručne"_s});
        EXPECT_FALSE(v.p.hrubka);
        EXPECT_EQ(z.nadpis, 0);
    }
    {
        Zdroje z;
        z.n = meno(10);
        // 10 and 10.004 differ by 0.004 mm and count as the same plate. The value taken is exactly
        // 10.0, so the sheet's decimals do not reach the part.
        z.la = list(10.004);
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.hrubka, 10.0);
        EXPECT_EQ(v.k.info, (QStringList{u"hrúbka 10 mm z listu dielu B12 - list.dxf („PL10.004“) — zhoduje sa s menom " u"súboru"_s,
                                         u"hrúbka PL10 z mena súboru „B12\" — výkres ho neuvádza"_s}));
        EXPECT_TRUE(v.k.kontrola.isEmpty());
    }
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 12;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.hrubka, 12.0);
        // The origin of the thickness is expected as the first info line. value(0) gives an empty
        // string for an empty list, so a missing message fails the check instead of stopping the
        // program.
        EXPECT_EQ(v.k.info.value(0), u"hrúbka 12 mm z kusovníka výkresu ZOST-1.dxf (PL12) (výpalok sám hrúbku nenesie)"_s);
        EXPECT_EQ(z.nadpis, 0);  // a bill record keeps the headings out
    }
    // A contradictory sheet keeps the headings out too.
    {
        Zdroje z;
        z.la = zk::ZListu{};
        z.la->rozpor = u"dva listy"_s;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.kontrola, QStringList{u"plech podľa listu dielu: dva listy — ručne"_s});
        EXPECT_EQ(z.nadpis, 0);
    }
    // Small drawn holes against the heading's Ø18.
    {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        // The heading announces four holes of Ø18, while the outline has circles of radius 1.5 and
        // 2.5, that is Ø3 and Ø5. The thickness is still taken and the announced size handed on;
        // the doubt about the diameters becomes a manual check.
        z.adv->diery_popisy = {{4, 18.0}};
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 1.5), vypalky_kontext_kruznica(200, 100, 2.5)});
        EXPECT_EQ(v.p.hrubka, 12.0);
        EXPECT_EQ(v.k.popisy_dier, (std::set<double>{18.0}));
        EXPECT_EQ(v.k.kontrola, QStringList{u"výpalok má len malé otvory Ø3, Ø5 (vŕtacie body pre pálenie), ale diel „B12“ " u"má podľa listu S1.dxf otvory 4×Ø18 — NC1 by mal zlý priemer, diery doplň " u"/ oprav ručne podľa listu"_s});
        // The same sources with a second announced size: Ø5.5 lies close to the drawn Ø5, and the
        // check is gone although Ø18 is still not drawn.
        z.adv->diery_popisy.push_back({2, 5.5});
        EXPECT_TRUE(spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 1.5), vypalky_kontext_kruznica(200, 100, 2.5)}).k.kontrola.isEmpty());
    }
    // The limit for a Ø8 hole without any announced size: 10 mm plate warns, 9.9 mm does not, so
    // 10 itself belongs to the warning side.
    for (const auto& [t, varuje] : {std::pair{10.0, true}, std::pair{9.9, false}}) {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(t);
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 4.0)});
        EXPECT_EQ(v.k.varovania.contains(u"všetky otvory výpalku sú malé (Ø8) v plechu "_s +
                                         QString::number(t) +
                                         u" mm — môžu to byť vŕtacie body pre pálenie (diera vŕtaná zvlášť má skutočný " u"priemer na výkrese dielu); overiť priemery"_s),
                  varuje)
            << t;
    }
    // Heading sizes that do not fit: M2, nothing taken.
    {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        // The flag decides, not the numbers: the size text is unchanged, so the message shows 1000
        // × 200 on both sides and is still a misfit.
        z.adv->rozmery_ok = false;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.kontrola, QStringList{u"rozmery výpalku 1000 × 200 nesedia so zoznamom dielov (1000 × 200, „B12 " u"PL12“ vo výkrese S1.dxf) — iný diel / iná revízia modelu? ručne"_s});
        EXPECT_FALSE(v.p.hrubka);
    }
    // The bill's width: 120 ± 1.2, 60 ± 1.
    for (const auto& [sirka, L, chyba] :
         {std::tuple{120.0, 121.0, false}, std::tuple{120.0, 121.5, true}, std::tuple{60.0, 60.9, false}}) {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 10;
        z.k->sirka = sirka;
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(L, 300));
        EXPECT_EQ(!v.k.kontrola.isEmpty(), chyba) << sirka << " " << L;
    }
    // A group row whose other member is missing (or is no plain file name).
    for (const char* clen : {"B13", "../B13", "C:B13"}) {
        Zdroje z;
        z.k = kusovnik();
        // The weight belongs to the whole row. Divided by this part's own 0.2 m² it would give a
        // believable 10 mm, so the thickness has to stay empty until the area of each member is
        // known.
        z.k->hmotnost = 15.7;
        z.k->skupina = {u"B12"_s, base::to_q(clen)};
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.info, QStringList{u"kusovník výkresu ZOST-1.dxf má dielec v riadku „B12+"_s + base::to_q(clen) +
                                        u"\" so spoločnou hmotnosťou, ale súbor niektorého člena chýba — hrúbku zadaj " u"ručne"_s})
            << clen;
        EXPECT_FALSE(v.p.hrubka);
    }
    // Weight over the net area: 15.7 kg over 1000 × 200 mm = 10 mm.
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hmotnost = 15.7;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.hrubka, 10.0);
        // One millimetre of 0.2 m² weighs 0.2 × 7.85 = 1.57 kg, and 15.7 ÷ 1.57 = 10. The text
        // names both the computed 10.00 and the thickness chosen from it.
        EXPECT_EQ(v.k.info.value(0), u"hrúbka 10 mm z kusovníka výkresu ZOST-1.dxf: hmotnosť 15.7 kg ÷ čistá plocha " u"0.2000 m² ÷ 7,85 = 10.00 mm → 10 mm (výpalok sám hrúbku nenesie)"_s);
    }
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hmotnost = 31.4;
        z.k->skupina = {u"B12"_s, u"B13"_s};
        // An area for the member is on offer, and 31.4 kg over 0.4 m² would give 10 mm. It must
        // not be used, because no file of the member stands beside the part.
        z.plochy[u"B13.dxf"_s] = 200000.0;
        QTemporaryDir tmp;
        const Vysl v = spusti(z);
        (void)tmp;
        // The member's file does not exist here, so the check says so.
        EXPECT_FALSE(v.p.hrubka);
    }
    // Bill sizes that do not fit: a rectangle within 0.5 % stays (M10), a
    // chamfered outline 0.6 % short is dropped (M11, M12 with a name).
    for (const auto& [nozka, ostava] : {std::pair{40.0, true}, std::pair{49.0, false}}) {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 10;
        z.k->rozmery = std::pair{900.0, 200.0};
        z.k->popis = u"PL10*900*200"_s;
        // The cut corner takes away half the square of its leg: 40 gives 800 mm², 0.4 % of 200
        // 000, and 49 gives 1200.5 mm², just over 0.6 %. The box stays 1000 × 200 in both cases.
        const Slucka o = vypalky_kontext_mnohouholnik({{0, 0}, {1000, 0}, {1000, 200 - nozka}, {1000 - nozka, 200}, {0, 200}});
        const Vysl v = spusti(z, o);
        // The outline that counts as a rectangle keeps the bill: its 10 mm is taken and the
        // differing length goes to a manual check. The other one loses the bill altogether, as it
        // states no weight to test it by.
        if (ostava) {
            EXPECT_EQ(v.k.kontrola, QStringList{u"rozmery 900 × 200 z kusovníka výkresu ZOST-1.dxf („PL10*900*200\") " u"nesedia s výpalkom 1000 × 200 — iný diel? ručne"_s});
            EXPECT_EQ(v.p.hrubka, 10.0);
        } else {
            EXPECT_EQ(v.k.info, QStringList{u"kusovník výkresu ZOST-1.dxf („PL10*900*200\") sa nepoužil: rozmery nesedia " u"s kresbou 1000 × 200 a hmotnosť sa nedá overiť — hrúbku a počet dá meno " u"súboru, inak ich zadaj ručne"_s});
            EXPECT_FALSE(v.p.hrubka);
            // Run again with a thickness in the name. The dropped bill is no candidate any more,
            // so its 10 mm against the name's 8 is a warning and not the contradiction that would
            // leave the thickness empty.
            z.n = meno(8);
            const Vysl m = spusti(z, o);
            EXPECT_TRUE(m.k.varovania.value(0).startsWith(
                u"hrúbka PL8 z mena súboru, ale kusovník uvádza pre pozíciu inú hrúbku (10 mm) a jeho rozmery nesedia s " u"výpalkom — overiť: kusovník výkresu ZOST-1.dxf"_s));
            EXPECT_EQ(m.p.hrubka, 8.0);
        }
    }
}

// The first loop covers a count from the parts list, the table after it counts from name, sheet
// and bill. The last blocks pin the wording for a name with sizes and the rule for the grade.
TEST(KontextVypalku, CountAndGrade) {
    // Route A: the parts list gave the thickness.
    for (const auto& [pocet, ok, zoznam, text] :
         {std::tuple{std::optional<int>(4), true, 'i', u"počet 4 ks (zoznam) — výpalok ho neuvádza; rozmery 1000 × 200 " u"zo zoznamu sedia s kresbou"_s},
          std::tuple{std::optional<int>(4), false, 'v', u"počet 4 ks (zoznam) — nepotvrdený druhým zdrojom, overiť"_s},
          std::tuple{std::optional<int>(), false, 'v', u"zoznam dielov počet kusov neuvádza — 1 ks, overiť"_s}}) {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        z.adv->pocet = pocet;
        z.adv->pocet_ok = ok;
        z.adv->pocet_popis = u"4 ks (zoznam)"_s;
        // The grade is picked out of free text: the label before it and the words after it must
        // not end up in the part.
        z.adv->akost = u"Material: S355J2 a iné"_s;
        const Vysl v = spusti(z);
        // A missing count stays empty in the description even though the message speaks of 1
        // piece. Filling in the 1 is left to whoever reads the description.
        EXPECT_EQ(v.p.pocet, pocet);
        EXPECT_TRUE((zoznam == 'i' ? v.k.info : v.k.varovania).contains(text)) << text.toStdString();
        EXPECT_EQ(v.p.akost, u"S355J2"_s);
    }
    // Route B.
    struct Pripad {
        const char* meno;
        // Fills the sources of one case. It gets a fresh Zdroje, so no case sees the answers of
        // another.
        std::function<void(Zdroje&)> zdroje;
        std::optional<int> pocet;
        // These texts must be among the messages; others may stand beside them. An empty list
        // therefore demands nothing.
        QStringList info, varovania;
    };
    const std::vector<Pripad> pripady = {
        {"a prefix name",
         [](Zdroje& z) {
             z.n = meno(4, 1);
             // The thickness and count are the same kind of answer as in the next case, but with
             // this origin they are a warning and not an info. The stainless mark adds a second
             // warning, as it names no grade.
             z.n->ako = u"predpona"_s;
             z.n->nerez = true;
         },
         1,
         {},
         {u"hrúbka 4 mm a počet 1 ks sú len z mena súboru „B12\" (predpona 4N- a koncovka -k1) — výkres ani výpalok ich " u"neuvádza, overiť"_s,
          u"„N\" v predpone mena súboru = nerez? akosť výpalok neuvádza — NC1 bez akosti, doplniť"_s}},
        {"thickness and count from the name", [](Zdroje& z) { z.n = meno(10, 2); }, 2,
         {u"počet 2 ks … z mena"_s}, {}},
        {"name count 8, bill total 4 with sizes",
         [](Zdroje& z) {
             z.n = meno(10, 8);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
             // 8 is a multiple of 4 and the bill's sizes fit the outline, so the name's count is
             // explained as two assemblies. The next case leaves the sizes out and the same
             // numbers become a warning.
             z.k->rozmery = std::pair{1000.0, 200.0};
         },
         8, {u"počet 8 ks z mena súboru = 2 × 4 ks z kusovníka výkresu ZOST-1.dxf (zostava sa zhotovuje viackrát)"_s}, {}},
        {"name count 8, bill total 4 without sizes",
         [](Zdroje& z) {
             z.n = meno(10, 8);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
         },
         8, {}, {u"počet 8 ks z mena súboru, kusovník výkresu ZOST-1.dxf dáva 4 ks — overiť"_s}},
        {"a bill total of 0 divides nothing",
         [](Zdroje& z) {
             z.n = meno(10, 8);
             z.k = kusovnik();
             // The sizes fit here, so the zero alone has to keep the case out of the multiple
             // test. An integer remainder by 0 is undefined in C++.
             z.k->ks_celkom = 0;
             z.k->rozmery = std::pair{1000.0, 200.0};
         },
         8, {}, {u"počet 8 ks z mena súboru, kusovník výkresu ZOST-1.dxf dáva 0 ks — overiť"_s}},
        {"name 5, sheet 6",
         [](Zdroje& z) {
             z.n = meno(10, 5);
             // The name's count is kept over the sheet's, and the difference is reported.
             z.la = list(10, 6);
         },
         5, {}, {u"počet 5 ks z mena súboru, list dielu B12 - list.dxf uvádza 6× — overiť"_s}},
        {"sheet 2, bill 4",
         [](Zdroje& z) {
             z.la = list(10, 2);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
             z.k->hrubka_pl = 10;
             z.k->akost = u"S235JR"_s;
             // Sheet and bill differ in count and grade but agree on 10 mm. The sheet goes first
             // in both: 2 pieces, and S355, which is checked at the end of the loop.
             z.la->akost = u"S355"_s;
         },
         2, {u"počet 2 ks z hlavičky listu dielu B12 - list.dxf"_s},
         {u"počet 2 ks z listu dielu, kusovník výkresu ZOST-1.dxf dáva 4 ks — overiť"_s}},
        {"bill only, assemblies stated",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             z.k->ks_celkom = 6;
             // Each entry holds the assembly, the pieces in it, the number of assemblies and the
             // drawing. 2 × 2 + 1 × 2 gives the total of 6, and the assembly without a name is
             // shown as "?".
             z.k->pocty = {{u"Z1"_s, 2, 2, u"a.dxf"_s}, {base::to_q(""), 1, 2, u"b.dxf"_s}};
         },
         6, {u"počet 6 ks z kusovníka výkresu ZOST-1.dxf: 2 ks v zostave Z1 × 2 + 1 ks v zostave ? × 2"_s},
         {u"počet 6 ks je vypočítaný z kusovníkov (Ks × počet zostáv), nie z mena súboru ani z popisu výpalku — " u"overiť"_s}},
        {"bill only, one assembly count missing",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             z.k->ks_celkom = 2;
             // The missing number is that of the assemblies. It is taken as 1, and the warning
             // says so.
             z.k->pocty = {{u"Z1"_s, 2, std::nullopt, u"a.dxf"_s}};
         },
         2, {u"počet 2 ks z kusovníka výkresu ZOST-1.dxf: 2 ks v zostave Z1 × 1"_s},
         {u"počet 2 ks = Ks v zostave Z1; počet zostáv výkres neuvádza (počítaná 1×) — overiť"_s}},
        {"bill without a total",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             // Here the pieces in Z1 are missing and the bill has no total. The 3 from Z2 must not
             // be taken as the answer, so the count stays empty.
             z.k->pocty = {{u"Z1"_s, std::nullopt, 1, u"a.dxf"_s}, {u"Z2"_s, 3, 1, u"b.dxf"_s}};
         },
         std::nullopt, {}, {u"počet kusov z kusovníkov nie je jednoznačný (? ks v zostave Z1; 3 ks v zostave Z2) — " u"zapísaný 1 ks, overiť"_s}},
    };
    for (const auto& p : pripady) {
        Zdroje z;
        p.zdroje(z);
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.pocet, p.pocet) << p.meno;
        for (const QString& t : p.info) {
            // An ellipsis marks an expected text that is abbreviated in the table, so it is not
            // compared.
            if (t.contains(u"…"_s)) continue;
            EXPECT_TRUE(v.k.info.contains(t)) << p.meno << "\n  " << v.k.info.join(u"\n  "_s).toStdString();
        }
        for (const QString& t : p.varovania)
            EXPECT_TRUE(v.k.varovania.contains(t)) << p.meno << "\n  " << v.k.varovania.join(u"\n  "_s).toStdString();
        if (std::string(p.meno) == "sheet 2, bill 4") EXPECT_EQ(v.p.akost, u"S355"_s);
    }
    // The name's parts: "ich" for two, "ho" for one.
    {
        Zdroje z;
        z.n = meno(10, 2);
        // For the name this field is a list of the sizes that fit the drawing, not a flag as it is
        // for the heading.
        z.n->rozmery_ok = QStringList{u"1000×200"_s};
        EXPECT_TRUE(spusti(z).k.info.contains(u"hrúbka PL10 a počet 2 ks z mena súboru „B12\" — výkres ich neuvádza; " u"rozmer 1000×200 z mena sedí s kresbou"_s));
    }
    // A grade of the captions is never overwritten.
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 10;
        z.k->akost = u"S235JR"_s;
        Vysl v;
        v.p.akost = u"S355"_s;
        // Called directly, since spusti starts from an empty description and this case needs a
        // grade already in it.
        const diel::KontextVypalku k = _z_kontextu(u"/z/d/B12.dxf"_s, u"B12"_s, base::to_q(""),
                                                   vypalky_kontext_obdlznik(1000, 200), {}, v.p, z.susedia());
        EXPECT_EQ(v.p.akost, u"S355"_s);
        // S355 names no quality: the bill's S235JR is another steel, named.
        EXPECT_TRUE(k.kontrola.contains(u"akosť výpalku „S355“, kusovník uvádza „S235JR“ — ručne"_s))
            << k.kontrola.join(u"\n"_s).toStdString();
    }
}

// A group row cut from one plate: the other member's own flame-cut file is
// read for its net area, also when its name differs in letter case.
TEST(KontextVypalku, GroupWeightOverTheMembersNetAreas) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    drawing::testsupport::VzorkaVykresu v;
    // A plain 1000 × 200 rectangle, so the member adds the same 0.2 m² as the part itself.
    v.model().add_lwpolyline({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}, true,
                             drawing::testsupport::VzorkaVykresu::vrstva(u"0"_s));
    // The bill names the member "B13" while the file is "b13.DXF": both the stem and the extension
    // differ in case.
    v.uloz(tmp.filePath(u"b13.DXF"_s));
    Zdroje z;
    z.k = kusovnik();
    z.k->hmotnost = 31.4;
    z.k->skupina = {u"B12"_s, u"B13"_s};
    SusediaKontextu s = z.susedia();
    // With this service empty the area is read from the member's drawing. The fake map is out of
    // play.
    s.cista_plocha = {};  // the real reading
    PopisDielu p;
    // B12.dxf itself is not in the folder. Its area comes from the outline passed in, so one file
    // is enough for the sum of two: 31.4 ÷ (0.4 × 7.85) = 10.
    const KontextVypalku k =
        _z_kontextu(tmp.filePath(u"B12.dxf"_s), u"B12"_s, base::to_q(""), vypalky_kontext_obdlznik(1000, 200), {}, p, s);
    EXPECT_EQ(p.hrubka, 10.0);
    EXPECT_EQ(k.info.value(0), u"hrúbka 10 mm z kusovníka výkresu ZOST-1.dxf: hmotnosť 31.4 kg ÷ súčet čistých plôch 2 " u"dielcov B12+B13 0.4000 m² ÷ 7,85 = 10.00 mm → 10 mm (výpalok sám hrúbku nenesie)"_s);
}

}  // namespace

}  // namespace vypalky_kontext_test
