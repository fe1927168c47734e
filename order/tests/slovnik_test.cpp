// The drawing-text vocabulary's cases that its own tests leave out, as the
// flame-cut and order readers rely on them.

#include <gtest/gtest.h>

#include "base/figury.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "tekla/harky_suboru.hpp"

namespace slovnik_test {

namespace {

using namespace Qt::StringLiterals;

TEST(SlovnikZakazky, GradesAfterAMaterialWordAndTheirEndings) {
    // A ČSN number after a material word, or after ČSN; alone it is none.
    for (const auto& [t, a] : {std::pair{"Materiál 11 375", "11 375"}, std::pair{"Werkstoff: 11 523", "11 523"},
                               std::pair{"ČSN 11 523", "11 523"}, std::pair{"11 523", ""}})
        EXPECT_EQ(drawing::slovnik::akost_ina(base::to_q(t)), base::to_q(a)) << t;
    // A grade with one or two further characters is a grade; with a word of
    // three or more it is not (texts that begin with S and three digits
    // always are).
    for (const char* t : {"St 37-2 N", "1.4301 AB", "Hardox 450 x", "S355 plech", "S235JR mit Zeugnis"})
        EXPECT_TRUE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    for (const char* t : {"St 37-2 ABC", "1.4301 roh", "HB450 plech"}) EXPECT_FALSE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    // The order readers take the S grade first, then any other.
    EXPECT_EQ(drawing::slovnik::akost_z_textu(u"1.4301 / S355J2"_s), u"S355J2"_s);
    EXPECT_EQ(drawing::slovnik::akost_z_textu(u"Material: 1.4301"_s), u"1.4301"_s);
    EXPECT_EQ(drawing::slovnik::akost_z_textu(std::nullopt), QString());
}

TEST(SlovnikZakazky, OneListOfLengthCaptionsForEveryReaderOfOne) {
    // Every reader that takes a length after its caption or under its head
    // reads base::figury's one list: a bill's cell ("Lg. 4200"), a Tekla
    // list's or a drawing part table's head, a flame-cut file's caption
    // text, the list's own test of a head. Each caption is a length's in
    // every reader or in none: "Lg." once stood in the bill reader's own
    // list alone, and "Lunghezza" or "Longueur" only beside it. A caption
    // of another figure, or a word only starting like one, is a length in
    // none, and a figure after a length's caption that is no length is none.
    namespace fg = base::figury;
    namespace kp = order::kusovnik_parser;
    const struct {
        const char* popis;
        bool dlzka;
    } popisy[] = {
        {"Lg.", true},    {"Lg", true},       {"LG", true},    {"Länge", true},     {"Laenge", true},
        {"Length", true}, {"Dĺžka", true},    {"Délka", true}, {"Lunghezza", true}, {"Longueur", true},
        {"Lage", false},  {"Lfd.", false},    {"LGA", false},  {"Lg.-Nr.", false},  {"Log", false},
        {"Menge", false}, {"Gewicht", false}, {"Stk.", false}, {"Dicke", false},    {"Pos.", false},
    };
    for (const auto& p : popisy) {
        const QString t = QString::fromUtf8(p.popis);
        SCOPED_TRACE(p.popis);
        EXPECT_EQ(fg::len_popis(t, fg::Slovnik::dlzka_pred), p.dlzka);
        EXPECT_EQ(tekla::harky_suboru::rola_stlpca(t) == u"LENGTH"_s, p.dlzka);
        EXPECT_EQ(order::tabulky_dxf::_rola(t) == std::optional<QString>(order::tabulky_dxf::DLZKA), p.dlzka);
        EXPECT_EQ(order::vypalky_dxf::_kluc_textu(t) == std::optional<QString>(u"dlzka"_s), p.dlzka);
        // In a bill's cell, the length after it, with or without a blank.
        for (const QString& c : {t + u" 4200"_s, t + u"4200"_s, t + u" 4200 mm"_s})
            EXPECT_EQ(kp::length_figure(kp::Bunka(c)), p.dlzka ? std::optional<double>(4200.0) : std::nullopt)
                << c.toStdString();
    }
    // After a length's caption, a figure that is no length is none.
    for (const char* c : {"Lg. 42O0", "Lg. 4200x", "Lg. 4 Stk", "Lg. 4200 kg", "Lg.", "Lg. -", "Lunghezza 4200 lang"})
        EXPECT_EQ(kp::length_figure(kp::Bunka(QString::fromUtf8(c))), std::nullopt) << c;
}

}  // namespace

}  // namespace slovnik_test
