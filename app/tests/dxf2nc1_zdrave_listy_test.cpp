// Sound sheets drawn as fabricators' CAD programs export them, through the
// converter's command on sheets the test writes: a part's title block placed
// as a block (its texts, attributes or constant attributes, with its frame
// or without), a dimension's figure with its thousands grouped by a blank,
// and entities drawn twice over. Each sheet's truth is its own figures,
// written down here by hand.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_zdrave_listy_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::List;
using listy::PeroVykresu;

// The plate 12, 300 × 200 × 10 drawn 1:1 with its two dimensions and holes
// Ø22 at (50, 50) and (250, 150).
void plech_12(List& l, double dlzka = 300) {
    l.obdlznik(0, 0, dlzka, 200);
    l.kruh(50, 50, 11);
    l.kruh(dlzka - 50, 150, 11);
}
Diel diel_12(int pocet, double dlzka = 300) {
    return {u"12"_s, pocet, dlzka, 200, 10, {{50, 50, 22}, {dlzka - 50, 150, 22}}};
}

// How the title block states the part.
enum class Forma { texty, konstantne, atributy, atributy_ine_predvolene };

// The plate 12 beside its title block: the block TITUL holding "Pos. 12",
// "PL10*200", "QTY: 3" and "S235JR" 15 apart (as texts, constant attribute
// definitions, or attribute definitions whose values the reference gives,
// their defaults the same or another part's), inside its frame (-5, -60) –
// (200, 20) drawn with `ram` when given, placed at (500, 100).
List s_peciatkou(Forma forma, const PeroVykresu* ram) {
    List l;
    plech_12(l);
    l.kota(0, 300, 0, -30);
    l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
    const std::vector<std::pair<QString, QString>> polia{
        {u"POS"_s, u"Pos. 12"_s}, {u"PROFIL"_s, u"PL10*200"_s}, {u"QTY"_s, u"QTY: 3"_s}, {u"MAT"_s, u"S235JR"_s}};
    const std::vector<QString> ine{u"Pos. 99"_s, u"PL20*400"_s, u"QTY: 9"_s, u"S355J2"_s};
    dxf::entities::BaseLayout& b = l.v.blok(u"TITUL"_s);
    if (ram) l.v.lwpoly(b, {{-5, -60}, {200, -60}, {200, 20}, {-5, 20}}, true, *ram);
    for (size_t i = 0; i < polia.size(); ++i) {
        const double y = -15.0 * double(i);
        const auto& [tag, hodnota] = polia[i];
        if (forma == Forma::texty) {
            l.v.text_perom(b, hodnota, 0, y, 8, 0);
            continue;
        }
        const QString predvolena = forma == Forma::atributy_ine_predvolene ? ine[i] : hodnota;
        b.new_entity("ATTDEF", {{"tag", dxf::tags::Value(tag)},
                                {"text", dxf::tags::Value(predvolena)},
                                {"insert", dxf::tags::Value(dxf::tags::Vec3{0, y, 0})},
                                {"height", dxf::tags::Value(8.0)},
                                {"flags", dxf::tags::Value(forma == Forma::konstantne ? 2LL : 0LL)}});
    }
    dxf::entities::Insert* v = l.v.vloz_na(l.m(), u"TITUL"_s, 500, 100);
    if (forma == Forma::atributy || forma == Forma::atributy_ine_predvolene)
        for (size_t i = 0; i < polia.size(); ++i)
            v->add_attrib(polia[i].first, polia[i].second, {500, 100 - 15.0 * double(i), 0},
                          {{"height", dxf::tags::Value(8.0)}});
    return l;
}

// The plate 12 stretched to `dlzka` with its description beside it, its
// length dimension's text `text` over the measured span.
List s_kotou(const QString& text, double dlzka = 1234) {
    List l;
    plech_12(l, dlzka);
    l.v.kota(l.m(), {dlzka / 2, -40, 0}, {0, 0, 0}, {dlzka, 0, 0}, 0.0, text);
    l.v.kota(l.m(), {-40, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
    l.text(u"Pos. 12"_s, dlzka + 200, 100, 8);
    l.text(u"PL10*200"_s, dlzka + 200, 85, 8);
    l.text(u"QTY: 3"_s, dlzka + 200, 70, 8);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// A part's title block placed as a block

TEST(Dxf2nc1ZdraveListy, ATitleBlockPlacedAsABlockStatesItsPart) {
    // Whichever form the title block states the part in, with its frame in
    // the part's pen, a thin one or none: the part as the block states it,
    // the frame no outline of it (an attribute's value is its text, a
    // default the reference overrides none).
    const PeroVykresu tenke{u"0"_s, 13};
    const struct {
        const char* meno;
        const PeroVykresu* ram;
    } ramy[] = {{"hrany", &listy::HRANA}, {"tenky", &tenke}, {"bez", nullptr}};
    const struct {
        const char* meno;
        Forma forma;
    } formy[] = {{"texty", Forma::texty},
                 {"konstantne", Forma::konstantne},
                 {"atributy", Forma::atributy},
                 {"ine_predvolene", Forma::atributy_ine_predvolene}};
    for (const auto& r : ramy)
        for (const auto& f : formy) {
            const QString nazov = u"peciatka_"_s + QString::fromLatin1(f.meno) + u"_"_s + QString::fromLatin1(r.meno);
            over({nazov, s_peciatkou(f.forma, r.ram), {diel_12(3)}});
        }
}

TEST(Dxf2nc1ZdraveListy, AFlameCutFilesAttributeThatWritesItsCaptionAgainIsItsValue) {
    // A flame-cut plate (200 × 100 × 8, four holes Ø18) whose captions are
    // attributes of a block tagged by them, the value written with its
    // caption again ("Pos. 7" under POS) or alone ("7"): the part 7, 2 off.
    for (const bool s_popisom : {true, false}) {
        List l = vypalok(QStringList{});
        l.v.blok(u"POPIS"_s);
        dxf::entities::Insert* v = l.v.vloz_na(l.m(), u"POPIS"_s, 50, 40);
        v->add_attrib(u"POS"_s, s_popisom ? u"Pos. 7"_s : u"7"_s, {50, 60, 0});
        v->add_attrib(u"QTY"_s, s_popisom ? u"Qty: 2"_s : u"2"_s, {50, 50, 0});
        v->add_attrib(u"PROFIL"_s, u"PL8"_s, {50, 40, 0});
        over({s_popisom ? u"vypalok_atributy_s_popisom"_s : u"vypalok_atributy"_s,
              std::move(l),
              {{u"7"_s, 2, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}}}});
    }
}

// ---------------------------------------------------------------------------
// A dimension's figure with its thousands grouped

TEST(Dxf2nc1ZdraveListy, ADimensionsFigureMayGroupItsThousandsByABlank) {
    // The plate 1234 long, its length dimension's text "1 234" with a blank
    // of any width between its groups: the length the dimension states; a
    // grouped figure that is not the span ("1 243", read as 1243) is named.
    for (const char16_t* medzera : {u" ", u"\u00A0", u"\u202F", u"\u2009"}) {
        const QString m = QString::fromUtf16(medzera);
        over({u"kota_1"_s + m + u"234"_s, s_kotou(u"1"_s + m + u"234"_s), {diel_12(3, 1234)}});
        over({u"kota_1"_s + m + u"243"_s, s_kotou(u"1"_s + m + u"243"_s), {}, {{u"12"_s, 3, u"1243"_s}}});
    }
}

// ---------------------------------------------------------------------------
// Entities drawn twice over

TEST(Dxf2nc1ZdraveListy, AnEntityDrawnTwiceOverIsOneItemForEveryReader) {
    // The sound label, heading and flame-cut sheets with one of their
    // items drawn again exactly where it stands (whatever its layer), or a
    // flame-cut edge drawn again in pieces: every part as stated, the copy
    // noted on its rows. A hole drawn again half a
    // millimetre off is another circle, named.
    const auto stitky = [](const std::function<void(List&)>& navyse) {
        List l = stitkovy_list(STITKY());
        navyse(l);
        return l;
    };
    // The second label's plate (102: its view 15 × 25 at x 100, 39 down, a
    // hole r 0.9 at (5, 5) of it).
    const auto obrys_102 = [](List& l) { l.obdlznik(100, -39, 115, -14); };
    const auto diera_102 = [](List& l, double posun) {
        l.v.kruh_perom(l.m(), 105 + posun, -34, 0.9, PeroVykresu{u"INA"_s, 50});
    };
    const std::vector<Diel> st = stitky_diely();
    std::vector<Zmena> zmeny;
    zmeny.push_back({u"dvakrat_obrys_stitku"_s, stitky(obrys_102), st});
    zmeny.push_back({u"dvakrat_diera_stitku"_s, stitky([&](List& l) { diera_102(l, 0); }), st});
    zmeny.push_back({u"dvakrat_obrys_a_diera_stitku"_s, stitky([&](List& l) {
                         obrys_102(l);
                         diera_102(l, 0);
                     }),
                     st});
    zmeny.push_back({u"dvakrat_text_stitku"_s, stitky([](List& l) { l.text(u"5x P8x150-250"_s, 100, 0); }), st});
    {
        std::vector<DielNadpisu> n = NADPISY();
        n[0].nadpis = u"Pos. 401\\PBlech t=10\\P2x"_s;
        n[0].mtext = true;
        List l = nadpisovy_list(n);
        l.m().add_mtext(n[0].nadpis, {{"insert", dxf::tags::Value(dxf::tags::Vec3{0, 33.5, 0})},
                                      {"char_height", dxf::tags::Value(3.5)}});
        zmeny.push_back({u"dvakrat_nadpis"_s, std::move(l), nadpisy_diely(meno_zmeny(u"dvakrat_nadpis"_s), 3)});
    }
    {
        List l = vypalok(QStringList{u"Pos: 7"_s, u"Qty: 2"_s, u"Profil: PL8"_s});
        l.v.kruh(l.m(), 20, 20, 9);
        l.v.lwpoly(l.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, PeroVykresu{u"INA"_s});
        zmeny.push_back({u"dvakrat_vypalok"_s,
                         std::move(l),
                         {{u"7"_s, 2, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}}}});
    }
    {
        // The lower edge drawn again in two overlapping pieces.
        List l = vypalok(QStringList{u"Pos: 7"_s, u"Qty: 2"_s, u"Profil: PL8"_s});
        l.v.ciara(l.m(), 0, 0, 120, 0);
        l.v.ciara(l.m(), 80, 0, 200, 0);
        zmeny.push_back({u"dvakrat_hrana_vypalku"_s,
                         std::move(l),
                         {{u"7"_s, 2, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}}}});
    }
    for (const Zmena& z : zmeny) {
        over(z);
        const Beh1 b = preved(z.list, meno_zmeny(z.nazov));
        for (const Riadok& r : b.rep.riadky)
            EXPECT_TRUE(r.at(u"info"_s).contains(u"dvakrát"_s)) << z.nazov.toStdString() << spoj(b);
    }
    // Half a millimetre off (0.05 at 1:10): a circle no hole of the part
    // explains, named on its part; the other parts as stated.
    over({u"blizko_diera_stitku"_s,
          stitky([&](List& l) { diera_102(l, 0.05); }),
          {st[0], st[2]},
          {{u"102"_s, 5, u"kružnica Ø18 v pohľade dielu (stred x 105, y -34)"_s}}});
}

}  // namespace dxf2nc1_zdrave_listy_test
