// The flat-drawing reader's entry and sheet driver on drawings written to a
// file and read through the drawing input: the order of the readers, the
// units and oversized-text notes, straightening and turning with their
// notes, sheets of several parts and the refusals of an unclear split, the
// European cross-check of a weak third-angle reading, and a second reading
// of the same shared document.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/spracuj.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_spracuj_test {

using namespace flat;
using namespace flat::plochy;

using drawing::testsupport::VzorkaVykresu;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// Writes the drawing under a name and returns its path. A loaded document is shared between
// readings of the same path, so each drawing in these tests gets a file name of its own.
QString uloz(VzorkaVykresu& v, const QString& meno) {
    // One static directory serves the whole test run, so a file is still there when a test reads
    // it a second time.
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(meno);
    v.uloz(cesta);
    return cesta;
}

// Four edges that start at the lower left corner and run round to close the outline. The caller
// gives the lower left corner first.
Prvky plochy_spracuj_obdlznik(double x0, double y0, double x1, double y1) {
    return {Prvok::L{x0, y0, x1, y0}, Prvok::L{x1, y0, x1, y1}, Prvok::L{x1, y1, x0, y1}, Prvok::L{x0, y1, x0, y0}};
}
// Only straight edges widen the extent, so a circle added inside a view leaves its size as it was.
// A view without elements has no extent.
std::optional<Rozsah> plochy_spracuj_rozsah(const Prvky& p) {
    if (p.empty()) return std::nullopt;
    // Starts as an inverted box, larger than any coordinate, so the first edge sets all four sides
    // without a special case.
    Rozsah r{1e300, 1e300, -1e300, -1e300};
    for (const Prvok& e : p)
        if (const Prvok::L* l = e.ako<Prvok::L>())
            r = {std::min({r.x0, l->x1, l->x2}), std::min({r.y0, l->y1, l->y2}), std::max({r.x1, l->x1, l->x2}),
                 std::max({r.y1, l->y1, l->y2})};
    return r;
}

// The neighbours of a reading that gets as far as the part interpreter: one
// view 1500 × 200 at 1:1, recorded by a fake interpreter.
struct Susedstvo {
    // The set of replaceable functions. Tests change it first and then build a ZmenaSusedov from
    // it, which makes the reader use it.
    Susedia s;
    // Counts the runs of the part interpreter, so a test can tell a real reading from one that
    // never got that far.
    int interpretov = 0;
    Susedstvo() {
        s.rozsah = plochy_spracuj_rozsah;
        s.pohlady = [](dxf::entities::Document&, const std::vector<Kota>&) {
            return std::vector<Prvky>{plochy_spracuj_obdlznik(0, 0, 1500, 200)};
        };
        // Fixes the scale at 1:1 whatever the drawing says, so the tests do not depend on how a
        // scale is found.
        s.mierka_z_profilu = [](const auto&, const auto&, const auto&, std::optional<double>) {
            return std::tuple{std::optional<double>(1.0), u"mierka z prierezu IPE200: 1:1"_s, base::to_q("")};
        };
        // The function keeps a pointer to this object, so a Susedstvo must not be copied or moved
        // once built and has to outlive the readings. Its note gives the number of views and marks
        // where in the notes the interpreter ran.
        s.spracuj_diel = [this](Vysledok& r, const tekla::Pohlady& vs, std::optional<double>, int) {
            ++interpretov;
            r.info << QStringLiteral("interpret %1").arg(vs.size());
        };
    }
};

// A part drawing: a description and a DIMENSION per given angle.
QString vykres(const QString& meno, const std::vector<double>& uhly_kot = {}, const QStringList& texty = {u"IPE 200"_s}) {
    VzorkaVykresu v;
    double y = 300;
    // Texts go downwards in steps of 10, the first at y = 290, and at x = 2000 they stand clear of
    // the edge, which ends at 1500.
    for (const QString& t : texty) v.text_na(v.model(), t, 2000, y -= 10);
    // All dimensions share the same points and differ only in angle, since the angle is what the
    // straightening tests are about.
    for (double u : uhly_kot) v.model().add_linear_dim({0, -50, 0}, {0, 0, 0}, {100, 0, 0}, u);
    // DXF line weights are in hundredths of a millimetre, so this edge is 0.50 mm thick.
    v.model().add_line({0, 0, 0}, {1500, 0, 0}, {{"lineweight", 50LL}});
    return uloz(v, meno);
}

TEST(PlochySpracuj, ReadersInTheirOrder) {
    Susedstvo n;
    int tabuliek = 0;
    // Counts the call and returns an empty table, so this reader is seen to run but contributes no
    // parts.
    n.s.tabulka_dielov = [&](dxf::entities::Document&) { return ++tabuliek, std::vector<RiadokTabulky>{}; };
    n.s.advance_zostava = [](const QString&, dxf::entities::Document&) {
        Vysledok r(u"Z1"_s, 1, QString(), 0.0);
        r.kontrola << u"zostava Advance Steel"_s;
        return std::vector<Vysledok>{r};
    };
    {
        // The block limits the first replacement. It ends before the functions are changed below
        // and installed again.
        ZmenaSusedov z(n.s);
        const auto out = spracuj(vykres(u"adv.dxf"_s));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].pozicia, u"Z1"_s);
        // The assembly check answered first, so the part table was not read.
        EXPECT_EQ(tabuliek, 0);
        // The European-only reading skips the assembly check.
        const auto eu = spracuj(vykres(u"adv2.dxf"_s), true);
        ASSERT_EQ(eu.size(), 1u);
        EXPECT_NE(eu[0].pozicia, u"Z1"_s);
        // With the European-only flag set the same assembly function is passed over, and the
        // reading goes on as far as the part table.
        EXPECT_EQ(tabuliek, 1);
    }
    // The sheet-field reader answering an empty list ends the reading.
    n.s.advance_zostava = {};
    n.s.list_dielov = [](const QString&, dxf::entities::Document&, const Jedn&, bool) {
        // An engaged optional holding an empty list. It means the reader has dealt with the sheet
        // and found nothing, which differs from an empty optional.
        return std::optional<std::vector<Vysledok>>(std::vector<Vysledok>{});
    };
    ZmenaSusedov z(n.s);
    EXPECT_TRUE(spracuj(vykres(u"listy.dxf"_s)).empty());
    // The count is still 1 from the earlier reading, so the sheet-field reader comes before the
    // part table and its answer stops the search.
    EXPECT_EQ(tabuliek, 1);
}

TEST(PlochySpracuj, UnitsAndOversizedTextNotes) {
    struct Pripad {
        const char* popis;
        double jednotka;
        const char* pozn_jedn;
        const char* pozn_pisma;
        const char* ocak;  // the first note of the record, none when empty
        bool pismo_volane;
    };
    // The first row offers an oversized-text note too, so the expected text would show it if that
    // step ran on an inch drawing. The second row fixes the order of the joined notes: units, then
    // lettering.
    const std::vector<Pripad> pripady = {
        {"inches: the oversized-text step is skipped", 25.4, "výkres v palcoch", "písmo zmenšené", "výkres v palcoch", false},
        {"both notes joined", 1.0, "jednotky mm", "písmo zmenšené 10×", "jednotky mm; písmo zmenšené 10×", true},
        {"the oversized-text note alone", 1.0, "", "písmo zmenšené 10×", "písmo zmenšené 10×", true},
        {"no note", 1.0, "", "", nullptr, true},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        Susedstvo n;
        bool volane = false;
        n.s.jednotka = [&](const drawing::diely::Dokument& d, const QString&, const QString&) {
            // The document is passed back unchanged. Only the unit and its note vary, so the case
            // tests the driver and not the conversion.
            return std::tuple{p.jednotka, base::to_q(p.pozn_jedn), d};
        };
        n.s.velke_pismo = [&](const drawing::diely::Dokument& d, const QString&) {
            volane = true;
            return std::pair{d, base::to_q(p.pozn_pisma)};
        };
        ZmenaSusedov z(n.s);
        // A fresh name for each case keeps one case from meeting the document loaded for another.
        const auto out = spracuj(vykres(QStringLiteral("jedn%1.dxf").arg(++i)));
        ASSERT_EQ(out.size(), 1u) << p.popis;
        EXPECT_EQ(volane, p.pismo_volane) << p.popis;
        // A null expectation means that neither step left a note, but the interpreter's own note
        // may still come first, so only the lettering word is excluded. Asking for value 0 is
        // harmless on an empty list.
        if (p.ocak)
            EXPECT_EQ(out[0].info.value(0), base::to_q(p.ocak)) << p.popis;
        else
            EXPECT_FALSE(out[0].info.value(0).contains(u"písmo"_s)) << p.popis;
    }
}

TEST(PlochySpracuj, StraighteningAndTurningNotesInTheirOrder) {
    Susedstvo n;
    ZmenaSusedov z(n.s);
    // The three angles differ by whole quarter turns and share the remainder 0.0022, so they agree
    // on one skew of the sheet.
    const auto out = spracuj(vykres(u"sikmy.dxf"_s, {0.0022, 90.0022, 180.0022}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].info.back(), u"výkres pootočený o 0.0022° (kóty aj hrany) — narovnaný"_s);
    // The skew is signed and taken to the nearest quarter turn: 359.998 is 0.002 short of 360 and
    // 89.998 is 0.002 short of 90, hence -0.0020 and not a turn of almost 90°.
    const auto zaporny = spracuj(vykres(u"sikmy2.dxf"_s, {359.998, 359.998, 89.998}));
    EXPECT_EQ(zaporny.at(0).info.back(), u"výkres pootočený o -0.0020° (kóty aj hrany) — narovnaný"_s);

    // Straightened and turned: the readers' notes, the turn, the straightening.
    VzorkaVykresu v;
    v.text_na(v.model(), u"IPE 200 - 2500"_s, 2000, 300);
    for (double u : {0.0022, 90.0022, 180.0022}) v.model().add_linear_dim({0, -50, 0}, {0, 0, 0}, {100, 0, 0}, u);
    // The vertical dimension of 2500 agrees with the length in the description and is what makes
    // the part count as drawn upright. It carries the same skew as the others.
    v.model().add_linear_dim({-50, 0, 0}, {0, 0, 0}, {0, 2500, 0}, 90.0022);
    const QString cesta = uloz(v, u"zvisly.dxf"_s);
    const auto obe = spracuj(cesta);
    ASSERT_EQ(obe.size(), 1u);
    const QStringList& info = obe[0].info;
    // Stops the test here if there are too few notes, because the next lines index three places
    // back from the end.
    ASSERT_GE(info.size(), 3);
    // The interpreter's note comes before both driver notes, so these are added after the part has
    // been read, although the sheet was changed before.
    EXPECT_EQ(info[info.size() - 3], u"interpret 1"_s);
    EXPECT_EQ(info[info.size() - 2], u"diel kreslený zvislo — výkres otočený o 90° (najdlhšie hrany dielu sú zvislé)"_s);
    EXPECT_EQ(info[info.size() - 1], u"výkres pootočený o 0.0022° (kóty aj hrany) — narovnaný"_s);

    // A second reading of the same shared document gives the same records:
    // it is neither straightened nor turned again.
    const auto znova = spracuj(cesta);
    ASSERT_EQ(znova.size(), 1u);
    EXPECT_EQ(znova[0].info, obe[0].info);
    EXPECT_EQ(znova[0].kontrola, obe[0].kontrola);
    EXPECT_EQ(znova[0].varovania, obe[0].varovania);
    EXPECT_EQ(znova[0].dlzka, obe[0].dlzka);
    // The finished NC1 text is compared as well, so a difference that leaves no trace in the notes
    // would still show.
    EXPECT_EQ(drawing::diery::nc1_text(znova[0], {}, {}), drawing::diery::nc1_text(obe[0], {}, {}));
    // Two skewed drawings and two readings of the third make four runs. The second reading is
    // therefore interpreted afresh and not answered from stored records.
    EXPECT_EQ(n.interpretov, 4);
}

// A sheet of parts with position descriptions and known sections.
QString harok(const QString& meno, int dielov, bool designation = false) {
    VzorkaVykresu v;
    // Positions count from 1 and stand 400 apart, with the section 10 below its label, so each
    // description is closest to its own position.
    for (int i = 1; i <= dielov; ++i) {
        v.text_na(v.model(), QStringLiteral("Pos. %1").arg(i), 400.0 * i, 300);
        v.text_na(v.model(), i % 2 ? u"IPE 200"_s : u"HEA 200"_s, 400.0 * i, 290);
    }
    if (designation) v.text_na(v.model(), u"Designation"_s, 0, 0);
    v.model().add_line({0, 0, 0}, {1500, 0, 0}, {{"lineweight", 50LL}});
    return uloz(v, meno);
}

TEST(PlochySpracuj, SheetsOfSeveralParts) {
    Susedstvo n;
    auto casti = [](int kolko, bool bez_profilu_druhej) {
        // Captures by copy, because the two parameters are gone by the time the reader calls the
        // returned function.
        return [=](dxf::entities::Document&, const Texty&, const std::vector<std::pair<QString, Bod>>&, double) {
            std::vector<CastListu> out;
            for (int i = 1; i <= kolko; ++i) {
                Texty t{{QStringLiteral("Pos. %1").arg(i), 0, 0, 0, 2.5}};
                if (!(bez_profilu_druhej && i == 2)) t.push_back({u"IPE 200"_s, 0, -10, 0, 2.5});
                out.push_back({QString::number(i), {plochy_spracuj_obdlznik(0, 0, 1500, 200)}, t});
            }
            // The variant holds either the parts or a text. The text alternative is the reason why
            // the sheet could not be split.
            return std::variant<std::vector<CastListu>, QString>(out);
        };
    };
    {
        n.s.casti_listu = casti(3, false);
        ZmenaSusedov z(n.s);
        const auto out = spracuj(harok(u"tri.dxf"_s, 3));
        ASSERT_EQ(out.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out[size_t(i)].pozicia, QString::number(i + 1));
            EXPECT_EQ(out[size_t(i)].info.back(),
                      QStringLiteral("list s 3 dielmi — diel %1 z vlastných pohľadov a popisu").arg(i + 1));
        }
        // A DESIGNATION heading keeps the sheet in one piece.
        EXPECT_EQ(spracuj(harok(u"designation.dxf"_s, 3, true)).size(), 1u);
    }
    {
        n.s.casti_listu = casti(2, true);
        ZmenaSusedov z(n.s);
        const auto out = spracuj(harok(u"bez_profilu.dxf"_s, 2));
        ASSERT_EQ(out.size(), 2u);
        // One part without a section refuses the whole sheet: part 1 is fully described and still
        // gets the same message instead of a result.
        for (const Vysledok& r : out) {
            EXPECT_EQ(r.kontrola, QStringList{u"na liste je 2 dielov (1, 2) — rozdelenie pohľadov nejednoznačné (diely 2 " u"bez popisu profilu), ručne"_s});
            EXPECT_EQ(r.zdroj, u"plochý výkres"_s);
            EXPECT_EQ(r.pocet, 1);
        }
    }
    {
        // Here the splitter itself gives up, and its text ends up in the brackets of the refusal
        // in place of the list of parts without a section.
        n.s.casti_listu = [](dxf::entities::Document&, const Texty&, const std::vector<std::pair<QString, Bod>>&,
                             double) {
            return std::variant<std::vector<CastListu>, QString>(u"dva popisy dielov sú najbližšie tomu istému pohľadu"_s);
        };
        ZmenaSusedov z(n.s);
        const auto out = spracuj(harok(u"osem.dxf"_s, 8));
        ASSERT_EQ(out.size(), 8u);
        // There is one record for each of the eight positions, although the message names just the
        // first six.
        EXPECT_EQ(out[7].pozicia, u"8"_s);
        EXPECT_EQ(out[0].kontrola,
                  QStringList{u"na liste je 8 dielov (1, 2, 3, 4, 5, 6) — rozdelenie pohľadov nejednoznačné (dva popisy " u"dielov sú najbližšie tomu istému pohľadu), ručne"_s});
    }
    {
        // One plate label does not make a label sheet.
        n.s.stitky_plechov = [](const Texty&) { return std::vector<std::any>(1); };
        n.s.casti_listu = casti(2, false);
        ZmenaSusedov z(n.s);
        // The sheet is still split into its two parts, so a single label does not divert it to the
        // label reader.
        EXPECT_EQ(spracuj(harok(u"stitok.dxf"_s, 2)).size(), 2u);
    }
}

TEST(PlochySpracuj, WeakThirdAngleAgainstTheEuropeanReading) {
    // An inch drawing of an I section with no projection sign: read third
    // angle (the views moved), checked by a European re-read.
    struct Pripad {
        const char* popis;
        bool zrkadlovy;  // the move changes what the interpreter makes
        bool chyba_citania;
        bool ocak_kontrola;
    };
    // The check compares two readings of one part. Equal results raise nothing, while a different
    // result and a failed second reading lead to the same request to verify by hand.
    const std::vector<Pripad> pripady = {
        {"the same part both ways", false, false, false},
        {"the European reading gives a mirrored part", true, false, true},
        {"the re-read fails", false, true, true},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        Susedstvo n;
        // Counts how often the views are taken from the drawing, once for each reading.
        int citani = 0;
        n.s.jednotka = [](const drawing::diely::Dokument& d, const QString&, const QString&) {
            return std::tuple{25.4, u"výkres v palcoch"_s, d};
        };
        n.s.pohlady = [&](dxf::entities::Document&, const std::vector<Kota>&) {
            // The first call must succeed so that there is a result to check. Throwing on the
            // second one makes only the European reading fail.
            if (++citani == 2 && p.chyba_citania) throw std::runtime_error("re-read");
            // The second view stands above the first and shares its width, an arrangement that a
            // projection sign would normally settle.
            return std::vector<Prvky>{plochy_spracuj_obdlznik(0, 0, 1500, 200), plochy_spracuj_obdlznik(0, 300, 1500, 400)};
        };
        n.s.celny_v_stlpci = [](const auto&, double, double) { return std::optional<int>(0); };
        n.s.na_europske = [&](const std::vector<Prvky>& sk, const auto& pk, const auto&, std::optional<int>) {
            std::vector<Prvky> nove = sk;
            // Stands for a move that mirrors the part: a circle at (10, 350) inside the second
            // view, which leaves the extent unchanged.
            if (p.zrkadlovy) nove[1].push_back(Prvok::C{10, 350, 5});
            return std::pair{nove, pk};
        };
        n.s.tpohlad = [](const QString& vid, const Prvky& e, const std::vector<Kota>&, const QStringList&) {
            auto v = std::make_shared<tekla::TPohlad>();
            v->vid = vid;
            for (const Prvok& x : e) v->obluky_diel += x.druh() == 'C';
            return v;
        };
        n.s.spracuj_diel = [](Vysledok& r, const tekla::Pohlady& vs, std::optional<double>, int) {
            int kruhov = 0;
            for (const auto& v : vs) kruhov += v->obluky_diel;
            // Turns the circle count into a value of the finished part: 8.5 without the added
            // circle, 9.5 with it. Without such a difference the two readings would compare equal.
            r.tf = 8.5 + kruhov;
        };
        ZmenaSusedov z(n.s);
        const auto out = spracuj(vykres(QStringLiteral("palce%1.dxf").arg(++i)));
        ASSERT_EQ(out.size(), 1u) << p.popis;
        // The check goes both ways: the message must be there in the second and third case and
        // must be missing in the first.
        EXPECT_EQ(out[0].kontrola.contains(
                      u"premietanie: výkres ho neurčuje (bez značky, pohľady sedia aj európsky) a európske čítanie dá " u"zrkadlový kus — NC1 pripravené podľa amerického (výkres v palcoch, ASME), over na výkrese — " u"ručne"_s),
                  p.ocak_kontrola)
            << p.popis;
        EXPECT_EQ(citani, 2) << p.popis;  // the reading and one European re-read
        // Expected in all three cases, because the drawing is read third angle on the strength of
        // its inches whatever the check finds later.
        EXPECT_TRUE(out[0].info.contains(
            u"americké premietanie (obsah pohľadov ho neurčuje — podľa jednotiek výkresu: palce) — pohľady nad / pod " u"čelným čítané ako pri európskom"_s))
            << p.popis;
    }
}

TEST(PlochySpracuj, OneEuropeanReReadForTheWholeSheet) {
    Susedstvo n;
    int rozdeleni = 0;
    n.s.jednotka = [](const drawing::diely::Dokument& d, const QString&, const QString&) {
        return std::tuple{25.4, QString(), d};
    };
    n.s.casti_listu = [&](dxf::entities::Document&, const Texty&, const std::vector<std::pair<QString, Bod>>&, double) {
        // Counts the splits of the sheet. A European reading made separately for each part would
        // bring the count to 1 + 3 = 4.
        ++rozdeleni;
        std::vector<CastListu> out;
        for (int i = 1; i <= 3; ++i)
            out.push_back({QString::number(i),
                           {plochy_spracuj_obdlznik(0, 0, 1500, 200), plochy_spracuj_obdlznik(0, 300, 1500, 400)},
                           {{QStringLiteral("Pos. %1").arg(i), 0, 0, 0, 2.5}, {u"IPE 200"_s, 0, -10, 0, 2.5}}});
        return std::variant<std::vector<CastListu>, QString>(out);
    };
    n.s.celny_v_stlpci = [](const auto&, double, double) { return std::optional<int>(0); };
    ZmenaSusedov z(n.s);
    const auto out = spracuj(harok(u"palce_harok.dxf"_s, 3));
    ASSERT_EQ(out.size(), 3u);
    // Both readings get the same views and the interpreter makes the same of them, so no part is
    // marked for checking.
    for (const Vysledok& r : out) EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
    EXPECT_EQ(rozdeleni, 2);  // the sheet, and one European re-read shared by its three parts
}

TEST(PlochySpracuj, KibloTableAgainstTheRecordsOfTheReadingOnly) {
    // A one-row Kiblo table of a plate 10 × 20 × 8; the interpreter makes
    // the plate 30 × 40.
    auto kiblo = [](const QString& meno) {
        VzorkaVykresu v;
        // Text, x, y and height. The row lies above its headings, at y = 6.4, and its cells line
        // up with QTY at x = 0 and DESCRIPTION at x = 30. The POS cell is left out.
        const std::vector<std::tuple<const char*, double, double, double>> t = {
            {"QTY", 0, 0, 2.0}, {"POS", 10, 0, 2.5}, {"DESCRIPTION", 30, 0, 2.5}, {"3", 0, 6.4, 2.5},
            {"P 8-10x20", 30, 6.4, 2.5}};
        for (const auto& [text, x, y, h] : t)
            v.model().add_text(base::to_q(text), {{"insert", dxf::tags::Vec3{x, y, 0}}, {"height", h}});
        v.model().add_line({0, 0, 0}, {1500, 0, 0}, {{"lineweight", 50LL}});
        const QString cesta = uloz(v, meno);
        // A label's scale, as a label-sheet reader would leave it.
        drawing::diely::nacitaj(cesta)->set_attr(drawing::diely::VLB_MIERKA_STITKU, 1.0);
        // The attribute was set on the loaded document, not in the file. It takes effect because
        // the driver receives the same shared document when it reads this path.
        return cesta;
    };
    Susedstvo n;
    n.s.spracuj_diel = [](Vysledok& r, const tekla::Pohlady&, std::optional<double>, int) {
        // The thickness 8 agrees with the table and the sides 30 × 40 contradict its 10 × 20, so a
        // complaint can only concern the sides.
        r.kod = u"B"_s, r.dlzka = 30, r.h = 40, r.b = 8;
    };
    {
        ZmenaSusedov z(n.s);
        const auto out = spracuj(kiblo(u"kiblo1.dxf"_s));
        ASSERT_EQ(out.size(), 1u);
        // The table's description is the first statement of the plate held
        // against the drawing; whichever check names it, both sizes are named.
        const QString k = out[0].kontrola.join(u" | "_s);
        EXPECT_TRUE(k.contains(u"10 × 20"_s) && k.contains(u"30 × 40"_s) && k.contains(u"ručne"_s)) << k.toStdString();
    }
    // Records of the sheet-field reader are never compared.
    n.s.list_dielov = [](const QString&, dxf::entities::Document&, const Jedn&, bool) {
        // The same 30 × 40 × 8 plate as above, now delivered by the sheet-field reader, so the
        // table still contradicts it.
        Vysledok r(u"P"_s, 1, u"BL8*40"_s, 30);
        r.kod = u"B"_s, r.h = 40, r.b = 8;
        return std::optional<std::vector<Vysledok>>(std::vector<Vysledok>{r});
    };
    ZmenaSusedov z(n.s);
    const auto out = spracuj(kiblo(u"kiblo2.dxf"_s));
    ASSERT_EQ(out.size(), 1u);
    // The conflict is there but nothing is reported, which shows that the comparison depends on
    // which reader made the record.
    EXPECT_TRUE(out[0].kontrola.isEmpty());
}

TEST(PlochySpracuj, ConversionDriverSendsFlatDrawingsHere) {
    // Thick edges and a description: the driver's flat test takes it, and
    // the record is this reader's, finished by the driver.
    Susedstvo n;
    ZmenaSusedov z(n.s);
    VzorkaVykresu v;
    v.text_na(v.model(), u"IPE 200"_s, 2000, 300);
    // Eight edges of 0.50 mm, 30 apart, instead of the single one used elsewhere, because here the
    // conversion driver must recognise the drawing as flat by itself.
    for (int i = 0; i < 8; ++i) v.model().add_line({0, 30.0 * i, 0}, {1500, 30.0 * i, 0}, {{"lineweight", 50LL}});
    const auto out =
        drawing::prevod::spracuj(uloz(v, u"P 12 - plochy.dxf"_s), std::nullopt, true, order::uplne_citacky());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].zdroj, u"plochý výkres"_s);
    EXPECT_EQ(out[0].profil, u"IPE 200"_s);
    // A single run shows that the conversion driver hands the drawing over once and does not read
    // it again while finishing the record.
    EXPECT_EQ(n.interpretov, 1);
}

}  // namespace

}  // namespace plochy_spracuj_test
