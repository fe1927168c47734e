// The order context of a flame-cut part without caption, over fake sources:
// thickness candidates and their checks, then count and grade.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "drawing/tests/vzorka_vykresu.hpp"
#include "order/vypalky_dxf/kontext.hpp"
#include "testsupport/qt_print.hpp"

using namespace vypalky_dxf;
namespace zk = zakazka_kontext;

namespace {

QString vypalky_kontext_U(const char* s) { return QString::fromUtf8(s); }

// Joins the corners in the order given; the modulo leads the last one back to the first, so the
// caller must not repeat the first corner at the end.
Slucka vypalky_kontext_mnohouholnik(const std::vector<std::pair<double, double>>& b) {
    std::vector<Usek> u;
    for (size_t k = 0; k < b.size(); ++k)
        u.push_back({b[k].first, b[k].second, b[(k + 1) % b.size()].first, b[(k + 1) % b.size()].second, 0.0});
    return Slucka(u, vypalky_kontext_U("0"));
}
Slucka vypalky_kontext_obdlznik(double L, double W) { return vypalky_kontext_mnohouholnik({{0, 0}, {L, 0}, {L, W}, {0, W}}); }
// A circle has no segments and is held by its centre and radius alone. The messages speak of
// diameters, so a radius of 1.5 here appears as Ø3 in the expected texts.
Slucka vypalky_kontext_kruznica(double x, double y, double r) { return Slucka({}, vypalky_kontext_U("0"), Kruh{x, y, r}); }

// Fake sources: each answers what the case sets and counts its calls.
struct Zdroje {
    // An empty optional means that the source found nothing, which is the state each case starts
    // from; it then fills in just the sources it is about.
    std::optional<zk::ZNazvu> n;
    std::optional<zk::VysledokKusovnika> k;
    std::optional<zk::ZListu> la;
    std::optional<ZoZoznamu> adv;
    // Net areas in mm², keyed by the bare file name without its directory.
    std::map<QString, double> plochy;
    // `volania` counts the calls of the five lookups, `nadpis` those of the heading lookup alone,
    // so a case can prove that the headings were not even asked. Requests for a net area are not
    // counted.
    int volania = 0, nadpis = 0;
    // The functions hold a pointer to this object, so it must outlive the services made from it.
    // They read the fields when called, not when built, so a value changed between two runs is
    // seen by the next one.
    SusediaKontextu susedia() {
        SusediaKontextu s;
        s.z_nazvu = [this](const QString&, std::optional<double>, std::optional<double>) { ++volania; return n; };
        s.z_kusovnika = [this](const QString&, const QString&) { ++volania; return k; };
        s.z_kusovnika_kiblo = [this](const QString&, const QString&, double, double,
                                     const std::optional<std::pair<double, double>>&) {
            ++volania;
            // This lookup has no field to set: it is counted but finds nothing in any case.
            return std::optional<zk::VysledokKusovnika>();
        };
        s.z_listu = [this](const QString&, const QString&, double, double) { ++volania; return la; };
        s.z_nadpisu = [this](const QString&, const QString&, double, double) {
            ++volania;
            ++nadpis;
            return adv;
        };
        s.cista_plocha = [this](const QString& c) -> std::optional<double> {
            const auto it = plochy.find(QFileInfo(c).fileName());
            // An area that was not set is reported as unknown, not as 0, which would pass for a
            // real area.
            if (it == plochy.end()) return std::nullopt;
            return it->second;
        };
        return s;
    }
};

// `ako`, how the name states the thickness, is set only together with a thickness; a case that
// needs another form overwrites it afterwards.
zk::ZNazvu meno(std::optional<double> t, std::optional<int> ks = std::nullopt) {
    zk::ZNazvu n;
    n.hrubka = t;
    n.pocet = ks;
    if (t) n.ako = vypalky_kontext_U("PL");
    return n;
}
// The barest bill record, with nothing but its drawing. The context must cope with any of the
// other fields missing, so each case adds only those it tests.
zk::VysledokKusovnika kusovnik() {
    zk::VysledokKusovnika k;
    k.vykres = vypalky_kontext_U("/z/ZOST-1.dxf");
    return k;
}
// The profile text is built from the same number as the thickness, so list(10.004) reads
// "PL10.004" in the expected message. A count left at 0 leads to no line about the count there.
zk::ZListu list(double t, int ks = 0) {
    zk::ZListu l;
    l.vykres = vypalky_kontext_U("/z/B12 - list.dxf");
    l.hrubka = t;
    l.pocet = ks;
    l.profil = vypalky_kontext_U("PL") + QString::number(t);
    return l;
}
ZoZoznamu vypalky_kontext_nadpis(double t) {
    ZoZoznamu a;
    a.poz = vypalky_kontext_U("B12");
    a.hrubka = t;
    a.profil = vypalky_kontext_U("PL") + QString::number(t);
    a.zdroj = vypalky_kontext_U("z nadpisu listu S1.dxf");
    a.vykres = vypalky_kontext_U("/z/S1.dxf");
    // Whether the sizes fit is an answer of the source, which the context takes over without
    // measuring again: with the flag set to false the error is raised although the text still
    // gives the drawn 1000 × 200.
    a.rozmery_ok = true;
    a.rozmery_txt = vypalky_kontext_U("1000 × 200");
    return a;
}

struct Vysl {
    KontextVypalku k;
    PopisDielu p;
};
// Runs the context for the part B12 with captions that state nothing. `p` is filled in place by
// the call while the messages come back as its result, so both are kept together for the checks.
Vysl spusti(Zdroje& z, const Slucka& o = vypalky_kontext_obdlznik(1000, 200), const std::vector<Slucka>& vnutri = {},
            const char* poradie = "") {
    Vysl v;
    v.k = _z_kontextu(vypalky_kontext_U("/z/d/B12.dxf"), vypalky_kontext_U("B12"), vypalky_kontext_U(poradie), o, vnutri, v.p, z.susedia());
    return v;
}

TEST(KontextVypalku, ThicknessCandidatesAndTheirChecks) {
    {
        Zdroje z;
        z.n = meno(10);
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {}, "-1");
        // A part numbered within its file ("-1") gets no context at all: no source is called,
        // although the name would give 10 mm, and both the messages and the captions stay empty.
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
        EXPECT_EQ(v.k.kontrola, QStringList{vypalky_kontext_U("hrúbka plechu sa v zdrojoch líši: 10 mm z mena súboru „B12\"; 12 mm z "
                                              "kusovníka výkresu ZOST-1.dxf (PL12) — ručne")});
        // Neither of the two contradicting values is taken, and the headings are not called in to
        // decide between them.
        EXPECT_FALSE(v.p.hrubka);
        EXPECT_EQ(z.nadpis, 0);
    }
    {
        Zdroje z;
        z.n = meno(10);
        z.la = list(10.004);
        const Vysl v = spusti(z);
        // 10.004 counts as agreeing with 10, and the result is exactly 10.0, not the figure of the
        // sheet.
        EXPECT_EQ(v.p.hrubka, 10.0);
        EXPECT_EQ(v.k.info, (QStringList{vypalky_kontext_U("hrúbka 10 mm z listu dielu B12 - list.dxf („PL10.004“) — zhoduje sa s menom "
                                           "súboru"),
                                         vypalky_kontext_U("hrúbka PL10 z mena súboru „B12\" — výkres ho neuvádza")}));
        EXPECT_TRUE(v.k.kontrola.isEmpty());
    }
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 12;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.hrubka, 12.0);
        EXPECT_EQ(v.k.info.value(0), vypalky_kontext_U("hrúbka 12 mm z kusovníka výkresu ZOST-1.dxf (PL12) (výpalok sám hrúbku nenesie)"));
        EXPECT_EQ(z.nadpis, 0);  // a bill record keeps the headings out
    }
    // A contradictory sheet keeps the headings out too.
    {
        Zdroje z;
        z.la = zk::ZListu{};
        z.la->rozpor = vypalky_kontext_U("dva listy");
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.kontrola, QStringList{vypalky_kontext_U("plech podľa listu dielu: dva listy — ručne")});
        EXPECT_EQ(z.nadpis, 0);
    }
    // Small drawn holes against the heading's Ø18.
    {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        // Pairs of count and diameter, shown as "4×Ø18" in the message; only the diameters go on
        // into `popisy_dier`.
        z.adv->diery_popisy = {{4, 18.0}};
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 1.5), vypalky_kontext_kruznica(200, 100, 2.5)});
        EXPECT_EQ(v.p.hrubka, 12.0);
        EXPECT_EQ(v.k.popisy_dier, (std::set<double>{18.0}));
        EXPECT_EQ(v.k.kontrola, QStringList{vypalky_kontext_U("výpalok má len malé otvory Ø3, Ø5 (vŕtacie body pre pálenie), ale diel „B12“ "
                                              "má podľa listu S1.dxf otvory 4×Ø18 — NC1 by mal zlý priemer, diery doplň "
                                              "/ oprav ručne podľa listu")});
        // Once the heading also names a small diameter, 5.5, the drawn Ø3 and Ø5 no longer
        // contradict it and the error must go. The services are built anew from the same `z`, so
        // the second run sees the added pair.
        z.adv->diery_popisy.push_back({2, 5.5});
        EXPECT_TRUE(spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 1.5), vypalky_kontext_kruznica(200, 100, 2.5)}).k.kontrola.isEmpty());
    }
    // A radius of 4 gives Ø8. The two thicknesses enclose the limit: in a plate of 10 mm such a
    // hole is suspiciously small, in one of 9.9 mm it is not.
    for (const auto& [t, varuje] : {std::pair{10.0, true}, std::pair{9.9, false}}) {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(t);
        const Vysl v = spusti(z, vypalky_kontext_obdlznik(1000, 200), {vypalky_kontext_kruznica(100, 100, 4.0)});
        EXPECT_EQ(v.k.varovania.contains(vypalky_kontext_U("všetky otvory výpalku sú malé (Ø8) v plechu ") +
                                         QString::number(t) +
                                         vypalky_kontext_U(" mm — môžu to byť vŕtacie body pre pálenie (diera vŕtaná zvlášť má skutočný "
                                           "priemer na výkrese dielu); overiť priemery")),
                  varuje)
            << t;
    }
    // Heading sizes that do not fit: M2, nothing taken.
    {
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        z.adv->rozmery_ok = false;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.kontrola, QStringList{vypalky_kontext_U("rozmery výpalku 1000 × 200 nesedia so zoznamom dielov (1000 × 200, „B12 "
                                              "PL12“ vo výkrese S1.dxf) — iný diel / iná revízia modelu? ručne")});
        // An error about the sizes also bars the thickness of that heading, since it may belong to
        // another part.
        EXPECT_FALSE(v.p.hrubka);
    }
    // The bill's width: 120 ± 1.2, 60 ± 1.
    for (const auto& [sirka, L, chyba] :
         {std::tuple{120.0, 121.0, false}, std::tuple{120.0, 121.5, true}, std::tuple{60.0, 60.9, false}}) {
        // The tolerance is 1 % but at least 1 mm. For 120 it is 1.2, so 121 passes and 121.5, off
        // by 1.5, does not; for 60 one per cent would be 0.6 and would refuse 60.9, which the
        // minimum of 1 mm lets through. The other side of 300 is far from both widths, so it is
        // the side L that is matched.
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
        // The weight covers both members of the row. Divided by the area of B12 alone it would
        // give a believable 10 mm, so without the area of the other member the thickness must stay
        // open.
        z.k->hmotnost = 15.7;
        z.k->skupina = {vypalky_kontext_U("B12"), vypalky_kontext_U(clen)};
        const Vysl v = spusti(z);
        EXPECT_EQ(v.k.info, QStringList{vypalky_kontext_U("kusovník výkresu ZOST-1.dxf má dielec v riadku „B12+") + vypalky_kontext_U(clen) +
                                        vypalky_kontext_U("\" so spoločnou hmotnosťou, ale súbor niektorého člena chýba — hrúbku zadaj "
                                          "ručne")})
            << clen;
        EXPECT_FALSE(v.p.hrubka);
    }
    // Weight over the net area: 15.7 kg over 1000 × 200 mm = 10 mm.
    {
        Zdroje z;
        z.k = kusovnik();
        // The area of 0.2 m² times 7.85 kg per m² and mm gives 1.57 kg for each mm of thickness,
        // and 15.7 / 1.57 = 10.
        z.k->hmotnost = 15.7;
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.hrubka, 10.0);
        EXPECT_EQ(v.k.info.value(0), vypalky_kontext_U("hrúbka 10 mm z kusovníka výkresu ZOST-1.dxf: hmotnosť 15.7 kg ÷ čistá plocha "
                                       "0.2000 m² ÷ 7,85 = 10.00 mm → 10 mm (výpalok sám hrúbku nenesie)"));
    }
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hmotnost = 31.4;
        z.k->skupina = {vypalky_kontext_U("B12"), vypalky_kontext_U("B13")};
        // This area would complete the sum, 31.4 / (0.4 × 7.85) = 10 mm. That no thickness comes
        // out shows that the member's file is looked for before its area is used.
        z.plochy[vypalky_kontext_U("B13.dxf")] = 200000.0;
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
        z.k->popis = vypalky_kontext_U("PL10*900*200");
        // One corner is cut off by equal legs while the box stays 1000 × 200, so only the area
        // tells the two cases apart. A leg of 40 removes 800 of 200000 mm², 0.4 %, which still
        // counts as a rectangle; a leg of 49 removes 1200.5 mm², 0.6 %, which does not.
        const Slucka o = vypalky_kontext_mnohouholnik({{0, 0}, {1000, 0}, {1000, 200 - nozka}, {1000 - nozka, 200}, {0, 200}});
        const Vysl v = spusti(z, o);
        if (ostava) {
            EXPECT_EQ(v.k.kontrola, QStringList{vypalky_kontext_U("rozmery 900 × 200 z kusovníka výkresu ZOST-1.dxf („PL10*900*200\") "
                                                  "nesedia s výpalkom 1000 × 200 — iný diel? ručne")});
            // For a rectangle the mismatch is an error, yet the thickness of the bill is still
            // filled in beside it.
            EXPECT_EQ(v.p.hrubka, 10.0);
        } else {
            // With the outline no longer a rectangle the bill is dropped with a mere note, and
            // nothing is taken from it.
            EXPECT_EQ(v.k.info, QStringList{vypalky_kontext_U("kusovník výkresu ZOST-1.dxf („PL10*900*200\") sa nepoužil: rozmery nesedia "
                                              "s kresbou 1000 × 200 a hmotnosť sa nedá overiť — hrúbku a počet dá meno "
                                              "súboru, inak ich zadaj ručne")});
            EXPECT_FALSE(v.p.hrubka);
            // The dropped bill still serves as a check: the name now gives 8 mm, which is used,
            // but the 10 mm of the bill turn into a warning.
            z.n = meno(8);
            const Vysl m = spusti(z, o);
            EXPECT_TRUE(m.k.varovania.value(0).startsWith(
                vypalky_kontext_U("hrúbka PL8 z mena súboru, ale kusovník uvádza pre pozíciu inú hrúbku (10 mm) a jeho rozmery nesedia s "
                  "výpalkom — overiť: kusovník výkresu ZOST-1.dxf")));
            EXPECT_EQ(m.p.hrubka, 8.0);
        }
    }
}

TEST(KontextVypalku, CountAndGrade) {
    // Route A: the parts list gave the thickness.
    for (const auto& [pocet, ok, zoznam, text] :
         {std::tuple{std::optional<int>(4), true, 'i', vypalky_kontext_U("počet 4 ks (zoznam) — výpalok ho neuvádza; rozmery 1000 × 200 "
                                                         "zo zoznamu sedia s kresbou")},
          std::tuple{std::optional<int>(4), false, 'v', vypalky_kontext_U("počet 4 ks (zoznam) — nepotvrdený druhým zdrojom, overiť")},
          std::tuple{std::optional<int>(), false, 'v', vypalky_kontext_U("zoznam dielov počet kusov neuvádza — 1 ks, overiť")}}) {
        // The letter in the table picks the list that must hold the text: 'i' for the notes, 'v'
        // for the warnings. A count confirmed by a second source is a note, an unconfirmed one a
        // warning.
        Zdroje z;
        z.adv = vypalky_kontext_nadpis(12);
        z.adv->pocet = pocet;
        z.adv->pocet_ok = ok;
        z.adv->pocet_popis = vypalky_kontext_U("4 ks (zoznam)");
        // Only the grade itself may be taken out of the text, without the words around it.
        z.adv->akost = vypalky_kontext_U("Material: S355J2 a iné");
        const Vysl v = spusti(z);
        // Where the list states no count the field stays empty, though the warning speaks of 1
        // piece; the caller can thus tell an assumed count from a stated one.
        EXPECT_EQ(v.p.pocet, pocet);
        EXPECT_TRUE((zoznam == 'i' ? v.k.info : v.k.varovania).contains(text)) << text.toStdString();
        EXPECT_EQ(v.p.akost, vypalky_kontext_U("S355J2"));
    }
    // Route B.
    struct Pripad {
        const char* meno;
        // Fills a fresh set of sources, so nothing carries over from one case to the next.
        std::function<void(Zdroje&)> zdroje;
        std::optional<int> pocet;
        // Messages that must be among those returned; further ones do not fail the case.
        QStringList info, varovania;
    };
    const std::vector<Pripad> pripady = {
        {"a prefix name",
         [](Zdroje& z) {
             // The helper sets "PL" for a name with a thickness, so the prefix form has to be
             // written over it afterwards.
             z.n = meno(4, 1);
             z.n->ako = vypalky_kontext_U("predpona");
             z.n->nerez = true;
         },
         1,
         {},
         {vypalky_kontext_U("hrúbka 4 mm a počet 1 ks sú len z mena súboru „B12\" (predpona 4N- a koncovka -k1) — výkres ani výpalok ich "
            "neuvádza, overiť"),
          vypalky_kontext_U("„N\" v predpone mena súboru = nerez? akosť výpalok neuvádza — NC1 bez akosti, doplniť")}},
        {"thickness and count from the name", [](Zdroje& z) { z.n = meno(10, 2); }, 2,
         {vypalky_kontext_U("počet 2 ks … z mena")}, {}},
        {"name count 8, bill total 4 with sizes",
         [](Zdroje& z) {
             // 8 is twice the 4 of the bill. Because the sizes of the bill also match the drawn
             // 1000 × 200, the factor is explained as an assembly made more than once and gives a
             // note only.
             z.n = meno(10, 8);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
             z.k->rozmery = std::pair{1000.0, 200.0};
         },
         8, {vypalky_kontext_U("počet 8 ks z mena súboru = 2 × 4 ks z kusovníka výkresu ZOST-1.dxf (zostava sa zhotovuje viackrát)")}, {}},
        {"name count 8, bill total 4 without sizes",
         [](Zdroje& z) {
             // The same figures without sizes: nothing confirms that the bill row is this part, so
             // the multiple is not accepted and a warning is due.
             z.n = meno(10, 8);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
         },
         8, {}, {vypalky_kontext_U("počet 8 ks z mena súboru, kusovník výkresu ZOST-1.dxf dáva 4 ks — overiť")}},
        {"a bill total of 0 divides nothing",
         [](Zdroje& z) {
             // A total of 0 must be caught before the count is divided by it, as an integer
             // division by zero is undefined in C++. It ends in the ordinary warning about
             // differing counts.
             z.n = meno(10, 8);
             z.k = kusovnik();
             z.k->ks_celkom = 0;
             z.k->rozmery = std::pair{1000.0, 200.0};
         },
         8, {}, {vypalky_kontext_U("počet 8 ks z mena súboru, kusovník výkresu ZOST-1.dxf dáva 0 ks — overiť")}},
        {"name 5, sheet 6",
         [](Zdroje& z) {
             // The count of the name goes before that of the sheet, which only adds a warning.
             z.n = meno(10, 5);
             z.la = list(10, 6);
         },
         5, {}, {vypalky_kontext_U("počet 5 ks z mena súboru, list dielu B12 - list.dxf uvádza 6× — overiť")}},
        {"sheet 2, bill 4",
         [](Zdroje& z) {
             // Without a count in the name the sheet goes before the bill, for the count as well
             // as for the grade (S355, not S235JR).
             z.la = list(10, 2);
             z.k = kusovnik();
             z.k->ks_celkom = 4;
             z.k->hrubka_pl = 10;
             z.k->akost = vypalky_kontext_U("S235JR");
             z.la->akost = vypalky_kontext_U("S355");
         },
         2, {vypalky_kontext_U("počet 2 ks z hlavičky listu dielu B12 - list.dxf")},
         {vypalky_kontext_U("počet 2 ks z listu dielu, kusovník výkresu ZOST-1.dxf dáva 4 ks — overiť")}},
        {"bill only, assemblies stated",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             z.k->ks_celkom = 6;
             // Each entry gives the pieces in one assembly and the number of assemblies: 2 × 2 + 1
             // × 2 = 6. An assembly without a name is written as "?". A count reached by such a
             // sum is used but comes with a warning.
             z.k->pocty = {{vypalky_kontext_U("Z1"), 2, 2, vypalky_kontext_U("a.dxf")}, {vypalky_kontext_U(""), 1, 2, vypalky_kontext_U("b.dxf")}};
         },
         6, {vypalky_kontext_U("počet 6 ks z kusovníka výkresu ZOST-1.dxf: 2 ks v zostave Z1 × 2 + 1 ks v zostave ? × 2")},
         {vypalky_kontext_U("počet 6 ks je vypočítaný z kusovníkov (Ks × počet zostáv), nie z mena súboru ani z popisu výpalku — "
            "overiť")}},
        {"bill only, one assembly count missing",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             z.k->ks_celkom = 2;
             // An unknown number of assemblies is counted as one, 2 × 1 = 2, and the warning says
             // so.
             z.k->pocty = {{vypalky_kontext_U("Z1"), 2, std::nullopt, vypalky_kontext_U("a.dxf")}};
         },
         2, {vypalky_kontext_U("počet 2 ks z kusovníka výkresu ZOST-1.dxf: 2 ks v zostave Z1 × 1")},
         {vypalky_kontext_U("počet 2 ks = Ks v zostave Z1; počet zostáv výkres neuvádza (počítaná 1×) — overiť")}},
        {"bill without a total",
         [](Zdroje& z) {
             z.k = kusovnik();
             z.k->hrubka_pl = 10;
             // With no total, and one assembly not stating its pieces, no count is returned, not
             // even the 3 that are known for Z2.
             z.k->pocty = {{vypalky_kontext_U("Z1"), std::nullopt, 1, vypalky_kontext_U("a.dxf")}, {vypalky_kontext_U("Z2"), 3, 1, vypalky_kontext_U("b.dxf")}};
         },
         std::nullopt, {}, {vypalky_kontext_U("počet kusov z kusovníkov nie je jednoznačný (? ks v zostave Z1; 3 ks v zostave Z2) — "
                              "zapísaný 1 ks, overiť")}},
    };
    for (const auto& p : pripady) {
        Zdroje z;
        p.zdroje(z);
        const Vysl v = spusti(z);
        EXPECT_EQ(v.p.pocet, p.pocet) << p.meno;
        for (const QString& t : p.info) {
            // An entry with "…" is a shortened text, not a full message, and is passed over; such
            // a case checks the count and its warnings.
            if (t.contains(vypalky_kontext_U("…"))) continue;
            EXPECT_TRUE(v.k.info.contains(t)) << p.meno << "\n  " << v.k.info.join(vypalky_kontext_U("\n  ")).toStdString();
        }
        for (const QString& t : p.varovania)
            EXPECT_TRUE(v.k.varovania.contains(t)) << p.meno << "\n  " << v.k.varovania.join(vypalky_kontext_U("\n  ")).toStdString();
        // This check finds its case by the name, so a case renamed in the table must be renamed
        // here too.
        if (std::string(p.meno) == "sheet 2, bill 4") EXPECT_EQ(v.p.akost, vypalky_kontext_U("S355"));
    }
    // The name's parts: "ich" for two, "ho" for one.
    {
        Zdroje z;
        z.n = meno(10, 2);
        z.n->rozmery_ok = QStringList{vypalky_kontext_U("1000×200")};
        EXPECT_TRUE(spusti(z).k.info.contains(vypalky_kontext_U("hrúbka PL10 a počet 2 ks z mena súboru „B12\" — výkres ich neuvádza; "
                                               "rozmer 1000×200 z mena sedí s kresbou")));
    }
    // A grade of the captions is never overwritten.
    {
        Zdroje z;
        z.k = kusovnik();
        z.k->hrubka_pl = 10;
        z.k->akost = vypalky_kontext_U("S235JR");
        // The captions must hold their grade before the call, so this case calls the context
        // directly instead of using `spusti`, which starts from empty ones.
        Vysl v;
        v.p.akost = vypalky_kontext_U("S355");
        _z_kontextu(vypalky_kontext_U("/z/d/B12.dxf"), vypalky_kontext_U("B12"), vypalky_kontext_U(""), vypalky_kontext_obdlznik(1000, 200), {}, v.p, z.susedia());
        EXPECT_EQ(v.p.akost, vypalky_kontext_U("S355"));
    }
}

// A group row cut from one plate: the other member's own flame-cut file is
// read for its net area, also when its name differs in letter case.
TEST(KontextVypalku, GroupWeightOverTheMembersNetAreas) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    drawingtest::VzorkaVykresu v;
    v.model().add_lwpolyline({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}, true,
                             drawingtest::VzorkaVykresu::vrstva(vypalky_kontext_U("0")));
    // The group names the member "B13", the file is "b13.DXF": both the stem and the extension
    // differ in case, so on a case-sensitive file system it is found only by a search that ignores
    // case.
    v.uloz(tmp.filePath(vypalky_kontext_U("b13.DXF")));
    Zdroje z;
    z.k = kusovnik();
    z.k->hmotnost = 31.4;
    z.k->skupina = {vypalky_kontext_U("B12"), vypalky_kontext_U("B13")};
    SusediaKontextu s = z.susedia();
    // With the fake removed the context has to open the member's drawing and work out its area
    // itself.
    s.cista_plocha = {};  // the real reading
    PopisDielu p;
    const KontextVypalku k =
        _z_kontextu(tmp.filePath(vypalky_kontext_U("B12.dxf")), vypalky_kontext_U("B12"), vypalky_kontext_U(""), vypalky_kontext_obdlznik(1000, 200), {}, p, s);
    EXPECT_EQ(p.hrubka, 10.0);
    EXPECT_EQ(k.info.value(0), vypalky_kontext_U("hrúbka 10 mm z kusovníka výkresu ZOST-1.dxf: hmotnosť 31.4 kg ÷ súčet čistých plôch 2 "
                                 "dielcov B12+B13 0.4000 m² ÷ 7,85 = 10.00 mm → 10 mm (výpalok sám hrúbku nenesie)"));
}

}  // namespace
