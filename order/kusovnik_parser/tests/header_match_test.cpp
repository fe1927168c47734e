// The similarity ratio of the bill header matcher against values computed
// once with Python's difflib.SequenceMatcher (matching characters M of each
// pair; ratio 2·M / (|a| + |b|)).

#include <gtest/gtest.h>

#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"
#include "testsupport/timing.hpp"

namespace header_match_test {

using namespace Qt::StringLiterals;

TEST(HeaderMatch, RatiosStoredFromDifflib) {
    const struct {
        const char* a;
        const char* b;
        int m;
    } pary[] = {
        {"akost", "akost", 5},
        {"akost", "length", 1},
        {"akost", "profilbezeichung", 1},
        {"akost", "rozmer", 1},
        {"akot", "weight", 1},
        {"anz", "profil", 0},
        {"anzahl", "baugruppe", 1},
        {"anzahl", "kg", 0},
        {"anzahl", "position", 1},
        {"anzahl", "schnittlange", 2},
        {"aost", "akost", 4},
        {"art", "bauteil", 2},
        {"asembly", "lange", 2},
        {"assembly", "anz", 1},
        {"assembly", "baugruppe", 2},
        {"az", "profile", 0},
        {"bateil", "gewicht", 1},
        {"baueil", "pos", 0},
        {"baugrupe", "laenge", 3},
        {"baugruppe", "assembly", 1},
        {"baugruppe", "kusov", 1},
        {"bauruppe", "zuschnitlange", 2},
        {"bauteil", "profilbezeichung", 3},
        {"bauteil", "stuckjebaugruppe", 4},
        {"bauteil", "zeichnungsnr", 2},
        {"bautel", "stk", 1},
        {"bezeichnung", "gewicht", 4},
        {"bezeichnung", "zuschnitlange", 6},
        {"bezeicnung", "schnittlange", 3},
        {"dimenia", "kusov", 0},
        {"dimenzia", "stablange", 1},
        {"dimenzia", "stk", 0},
        {"dlzk", "querschnitt", 0},
        {"dlzka", "profile", 1},
        {"dlzka", "stkjebaugruppe", 2},
        {"einzelgewicht", "dimenzia", 4},
        {"einzelgewicht", "gesamtgewicht", 8},
        {"einzelgewicht", "weight", 5},
        {"einzelgwicht", "material", 3},
        {"g", "dimenzia", 0},
        {"gade", "gesamtgewicht", 3},
        {"gade", "rozmer", 1},
        {"gesamtgeicht", "polozka", 1},
        {"gesamtgewicht", "menge", 2},
        {"gesamtgewicht", "part", 2},
        {"gesamtgewicht", "stuckjebaugruppe", 2},
        {"gesamtlange", "gesamtgewicht", 8},
        {"gesamtlange", "rozmer", 1},
        {"gesamtlange", "zeichnungsnr", 3},
        {"gewicht", "assembly", 1},
        {"gewicht", "dimenzia", 2},
        {"gewicht", "material", 2},
        {"gewicht", "section", 2},
        {"grad", "bezeichnung", 1},
        {"grad", "powloka", 1},
        {"grade", "pocet", 1},
        {"grade", "teil", 1},
        {"grade", "zeichnungsnr", 2},
        {"grae", "section", 1},
        {"hmotnost", "assembly", 1},
        {"hmotnost", "position", 3},
        {"hmotnost", "stuckjebaugruppe", 2},
        {"hmtnost", "werkstoff", 2},
        {"k", "pos", 0},
        {"k", "querschnitt", 0},
        {"k", "zeichnungsnr", 0},
        {"kg", "polozka", 1},
        {"ks", "assembly", 1},
        {"ks", "gewicht", 0},
        {"ks", "profilbezeichung", 0},
        {"kusov", "querschnitt", 2},
        {"kusov", "stueck", 1},
        {"laenge", "stueck", 1},
        {"lagemm", "teilenr", 2},
        {"lange", "menge", 3},
        {"langemm", "pos", 0},
        {"langemm", "profil", 1},
        {"lenge", "einzelgewicht", 3},
        {"lengt", "polozka", 1},
        {"length", "pozicia", 0},
        {"length", "teilenr", 3},
        {"lngemm", "dlzka", 1},
        {"lngth", "bauteil", 1},
        {"lngth", "gesamtlange", 3},
        {"mass", "profilbezeichung", 0},
        {"masse", "akost", 2},
        {"masse", "anz", 1},
        {"masse", "stuck", 1},
        {"masse", "stueck", 2},
        {"masse", "zeichnungsnr", 1},
        {"mateial", "stuckjebaugruppe", 2},
        {"materal", "querschnitt", 2},
        {"material", "kusov", 0},
        {"material", "length", 1},
        {"material", "weight", 1},
        {"menge", "einzelgewicht", 4},
        {"menge", "ks", 0},
        {"motnost", "teilenr", 2},
        {"nz", "bezeichnung", 1},
        {"nz", "profil", 0},
        {"nzahl", "part", 1},
        {"oberflache", "einzelgewicht", 4},
        {"oberflache", "profilbezeichung", 5},
        {"oberflache", "profile", 2},
        {"oberflache", "schnittlange", 3},
        {"part", "bezeichnung", 0},
        {"po", "stuckjebaugruppe", 1},
        {"pocet", "oberflache", 3},
        {"poet", "einzelgewicht", 2},
        {"pofilbezeichung", "powloka", 3},
        {"polozka", "dlzka", 4},
        {"polozka", "gewicht", 0},
        {"polozka", "stkjebaugruppe", 1},
        {"polozka", "teil", 1},
        {"posnr", "pocet", 2},
        {"posnr", "quantity", 1},
        {"powloa", "pocet", 2},
        {"powloka", "position", 3},
        {"powloka", "profilbezeichung", 3},
        {"powloka", "zuschnittlange", 2},
        {"profilbeeichung", "querschnitt", 4},
        {"profilbezeichung", "langemm", 3},
        {"profile", "kg", 0},
        {"proile", "akost", 1},
        {"prt", "material", 1},
        {"ps", "stuckjebaugruppe", 1},
        {"ps", "weight", 0},
        {"psnr", "einzelgewicht", 1},
        {"qantity", "dlzka", 1},
        {"qt", "masse", 0},
        {"qty", "masse", 0},
        {"qty", "menge", 0},
        {"qty", "stk", 1},
        {"qty", "zuschnittlange", 1},
        {"rozer", "stablange", 1},
        {"rozmer", "dimenzia", 2},
        {"s", "teil", 0},
        {"schnittlange", "stuckjebaugruppe", 5},
        {"sectio", "anz", 0},
        {"sectio", "zostava", 2},
        {"section", "einzelgewicht", 3},
        {"sk", "bezeichnung", 0},
        {"stablange", "bauteil", 2},
        {"stablange", "gewicht", 2},
        {"stablange", "hmotnost", 2},
        {"stablange", "profil", 1},
        {"stablange", "stk", 2},
        {"stk", "kg", 1},
        {"stkjebaugruppe", "section", 2},
        {"stkjebaugruppe", "stk", 3},
        {"stkjebaugruppe", "zuschnittlange", 3},
        {"stkjebugruppe", "gesamtlange", 3},
        {"stuck", "lange", 0},
        {"stuck", "stk", 3},
        {"stuck", "zeichnungsnr", 1},
        {"stuckjebaugruppe", "anzahl", 1},
        {"stuckjebaugruppe", "grade", 3},
        {"stuckjebaugruppe", "pozicia", 2},
        {"stueck", "powloka", 1},
        {"stueck", "stablange", 3},
        {"sueck", "posnr", 1},
        {"tablange", "werkstoff", 1},
        {"teil", "profil", 2},
        {"teilnr", "laenge", 2},
        {"tel", "teilenr", 3},
        {"totalweght", "querschnitt", 2},
        {"totalweight", "einzelgewicht", 5},
        {"totalweight", "lange", 2},
        {"totalweight", "position", 2},
        {"totalweight", "profilbezeichung", 5},
        {"totalweight", "qty", 1},
        {"totalweight", "quantity", 2},
        {"totalweight", "rozmer", 2},
        {"uerschnitt", "part", 2},
        {"uschnitlange", "ks", 1},
        {"weight", "akost", 1},
        {"weight", "dlzka", 0},
        {"weight", "hmotnost", 2},
        {"weight", "pocet", 2},
        {"weight", "stueck", 1},
        {"werkstoff", "anz", 0},
        {"werkstoff", "assembly", 1},
        {"werkstoff", "gesamtlange", 3},
        {"werkstoff", "hmotnost", 2},
        {"werkstoff", "pocet", 2},
        {"zeicnungsnr", "quantity", 1},
        {"zeihnungsnr", "anz", 1},
        {"zostava", "masse", 1},
        {"zostava", "stueck", 2},
        {"zstava", "zeichnungsnr", 2},
        {"zuchnitlange", "position", 3},
        {"zuschnilange", "polozka", 2},
        {"zuschnitlange", "anzahl", 2},
        {"zuschnitlange", "position", 4},
        {"zuschnittlange", "anz", 2},
        {"zuschnittlange", "bauteil", 3},
        {"zuschnittlange", "dlzka", 2},
        {"zuschnittlange", "powloka", 2},
        {"zuschnittlange", "qty", 1},
        {"zuschnittlange", "zuschnittlange", 14},
    };
    for (const auto& p : pary) {
        const QString a = QString::fromLatin1(p.a), b = QString::fromLatin1(p.b);
        EXPECT_NEAR(order::kusovnik_parser::_ratio(a, b), 2.0 * p.m / double(a.size() + b.size()), 1e-12)
            << p.a << " " << p.b;
    }
}

// The positions' column of a header row: a running number ("Nr.", "Lfd.
// Nr.", "No.") yields to a column naming the positions, wherever it
// stands; alone it is the mark.
TEST(HeaderMatch, ARunningNumberYieldsToThePositions) {
    namespace kp = order::kusovnik_parser;
    const struct {
        std::vector<std::optional<QString>> hlavicka;
        int pozicie, profil;  // the columns of the positions and of the sections
    } pripady[] = {
        {{u"Nr."_s, u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s}, 1, 3},
        {{u"Nr."_s, u"Pos.-Nr."_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s}, 1, 3},
        {{u"Position"_s, u"Lfd. Nr."_s, u"Stück"_s, u"Profil"_s}, 0, 3},
        {{u"No."_s, u"Part mark"_s, u"Qty"_s, u"Section"_s, u"Length"_s}, 1, 3},
        {{u"Lfd. Nr."_s, u"Teil-Nr."_s, u"Menge"_s, u"Profil"_s}, 1, 3},
        {{u"Nr."_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s}, 0, 2},
    };
    for (const auto& p : pripady) {
        const std::map<QString, int> m = kp::match_header_row(p.hlavicka);
        ASSERT_TRUE(m.count(kp::PART)) << p.hlavicka[0]->toStdString();
        EXPECT_EQ(m.at(kp::PART), p.pozicie) << p.hlavicka[0]->toStdString();
        EXPECT_EQ(m.at(kp::PROFILE), p.profil) << p.hlavicka[0]->toStdString();
    }
    for (const char* t : {"Nr.", "Lfd. Nr.", "No.", "lfd Nr"})
        EXPECT_TRUE(kp::running_number(QString::fromUtf8(t))) << t;
    for (const char* t : {"Pos", "Pos.-Nr.", "Teil-Nr.", "Position", "Anzahl"})
        EXPECT_FALSE(kp::running_number(QString::fromUtf8(t))) << t;
}

TEST(HeaderMatch, ThousandDistinctHeadersQuickly) {
    std::vector<QString> hlavicky;
    for (int k = 0; k < 1000; ++k)
        hlavicky.push_back(QStringLiteral("Spalte%1 Bezeichnung x%2").arg(k).arg(k * 7919 % 1000));
    // Ten times the processor time they take in the release build (0.09 s)
    // only stops a runaway; the benchmark holds the half second.
    const testsupport::CpuTimer t;
    for (const QString& h : hlavicky) order::kusovnik_parser::match_header(h);
    EXPECT_LT(t.seconds(), 1.0 * testsupport::time_scale());
}

}  // namespace header_match_test
