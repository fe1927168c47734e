// Advance Steel sheet context: hole callouts of a part field, plate
// designations, the raw-byte mark filter with its limits, the sheet texts
// from the paper-space layout, the heading index with its caches, and the
// plate data of a flame-cut file from the headings on sheets in the folders
// beside it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/reader.hpp"
#include "flat/advance/kontext.hpp"
#include "flat/advance/kontext_detail.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/plechy/stitky_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace advance_kontext_test {

using namespace flat::advance;

namespace fs = std::filesystem;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

flat::plochy::TextovyZaznam tx(const QString& t, double x, double y) { return {t, x, y, 0, 2.5}; }

Kotva kotva(double x, double y) {
    auto k = std::make_shared<flat::plochy::KotvaListu>();
    k->x = x;
    k->y = y;
    return k;
}

void advance_kontext_text(dxf::entities::BaseLayout& kde, const QString& t, double x, double y, double h = 2.5) {
    kde.add_text(t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}

// One Advance Steel part heading: count, mark (larger), profile on one
// line, the grade and scale under the count.
void nadpis(dxf::entities::BaseLayout& kde, const QString& pocet, const QString& znacka, const QString& profil,
            const QString& akost, double x, double y) {
    advance_kontext_text(kde, pocet, x - 10, y);
    advance_kontext_text(kde, znacka, x, y, 5.0);
    advance_kontext_text(kde, profil, x + 30, y);
    advance_kontext_text(kde, akost, x - 10, y - 8);
}

// A sheet with its headings in the paper-space layout (with enough texts to
// be read from there) and the marker as a layer name.
void list_s_nadpismi(const QString& cesta, const std::vector<std::array<QString, 3>>& nadpisy,
                     const QStringList& dalsie = {}, bool znacka = true) {
    drawing::testsupport::VzorkaVykresu v;
    if (znacka) v.vrstvy({QStringLiteral("AS_DIM_ON")});
    double y = 200;
    for (const auto& [n, poz, profil] : nadpisy) {
        nadpis(v.papier(), n, poz, profil, QStringLiteral("S235JR - 1:10"), 50, y);
        y -= 120;
    }
    // further texts in the first heading's field
    double x = 50;
    for (const QString& t : dalsie) advance_kontext_text(v.papier(), t, x += 10, 180);
    for (int i = 0; i < 5; ++i) advance_kontext_text(v.papier(), QStringLiteral("poznámka %1").arg(i), 400, 10.0 + 5 * i);
    // model-space copies of views carry headings of other parts: never read
    nadpis(v.model(), QStringLiteral("9x"), QStringLiteral("cudzi1"), QStringLiteral("PL 5x50x50"),
           QStringLiteral("S355 - 1:5"), 0, 0);
    fs::create_directories(fs::path(cesta.toStdString()).parent_path());
    v.uloz(cesta);
}

void zapis(const QString& cesta, const std::string& obsah) {
    fs::create_directories(fs::path(cesta.toStdString()).parent_path());
    std::ofstream f(cesta.toStdString(), std::ios::binary);
    f << obsah;
}

}  // namespace

TEST(AdvancePopisyDier, TextyOknoABlizsiNadpis) {
    const Kotva k = kotva(100, 100);
    struct C { const char* t; double dx, dy; std::vector<PopisDiery> ok; };
    const C pripady[] = {
        {"4ø27", 10, -10, {{4, 27.0}}},
        {"Ø22", 10, -10, {{1, 22.0}}},
        {"2x ⌀17,5", 10, -10, {{2, 17.5}}},
        {"4 × Ø 27  ", 10, -10, {{4, 27.0}}},
        {"3ФФ10", 10, -10, {}},
        {"φ8", 10, -10, {{1, 8.0}}},
        {"ø27 H7", 10, -10, {}},
        {"4xM20", 10, -10, {}},
        {"2 holes ø18", 10, -10, {}},
        {"99999999999999999999ø18", 10, -10, {}}, // a count beyond any integer is no callout
        {"4ø27", 110, -10, {}},
        {"4ø27", 109.9, -99.9, {{4, 27.0}}},
        {"4ø27", 10, -100, {}},
        {"4ø27", 10, 3, {}},
        {"4ø27", -3, -10, {}},
        {"4ø27", -2.9, 2.9, {{4, 27.0}}},
    };
    for (const auto& c : pripady)
        EXPECT_EQ(_popisy_dier_v_poli({tx(base::to_q(c.t), 100 + c.dx, 100 + c.dy)}, {k}, k), c.ok) << c.t << " " << c.dx;

    // a heading above the callout that is strictly nearer takes it; equal stays
    const Kotva ina = kotva(100, 50);
    const Kotvy obe{k, ina};
    EXPECT_TRUE(_popisy_dier_v_poli({tx(u"4ø27"_s, 105, 40)}, obe, k).empty());
    EXPECT_EQ(_popisy_dier_v_poli({tx(u"4ø27"_s, 105, 40)}, obe, ina), (std::vector<PopisDiery>{{4, 27.0}}));
    // k at (100,100), ina at (100,50): a text at y 75 is 12.5 from both
    EXPECT_EQ(_popisy_dier_v_poli({tx(u"Ø9"_s, 100, 75)}, obe, k), (std::vector<PopisDiery>{{1, 9.0}}));
    // a heading below the text never takes it, however near
    const Kotva pod = kotva(105, 39);
    EXPECT_EQ(_popisy_dier_v_poli({tx(u"Ø9"_s, 105, 40)}, {k, pod}, k), (std::vector<PopisDiery>{{1, 9.0}}));
    // identity, not content: a copy of k among the others is another heading
    const Kotva kopia = std::make_shared<flat::plochy::KotvaListu>(*k);
    kopia->y = 100;
    EXPECT_EQ(_popisy_dier_v_poli({tx(u"Ø9"_s, 110, 90)}, {k, kopia}, k).size(), 1u);
    // several in text order, the same size twice
    EXPECT_EQ(_popisy_dier_v_poli({tx(u"Ø9"_s, 110, 90), tx(u"2ø9"_s, 120, 80), tx(u"M9"_s, 120, 80)}, {k}, k),
              (std::vector<PopisDiery>{{1, 9.0}, {2, 9.0}}));
}

TEST(AdvancePlech, NadpisyPlechov) {
    using T = std::optional<std::tuple<double, double, double>>;
    struct C { const char* t; T ok; };
    const C pripady[] = {
        {"PL 14x132x226", T{{14, 132, 226}}},
        {"PL30x300x440", T{{30, 300, 440}}},
        {"BL 8 X 100,5 × 200", T{{8, 100.5, 200}}},
        {"PL  14 x 132 x 226", T{{14, 132, 226}}},
        {"  PL 14x132x226\t", T{{14, 132, 226}}},
        {"PL 226x132x14", {}},  // a thickness over half the width states none
        {"pl 14x132x226", T{{14, 132, 226}}},
        // Every form the one reading of designations takes.
        {"Blech 10x200x300", T{{10, 200, 300}}},
        {"PL10_200_300", T{{10, 200, 300}}},
        {"PL 10x200-300", T{{10, 200, 300}}},
        {"PL 1/2x200x300", {}},
        {"PL 14x132", {}},
        {"PL 14x132x226 S235", {}},
        {"HEB200", {}},
        {"", {}},
    };
    for (const auto& c : pripady) EXPECT_EQ(plech_z_nadpisu(base::to_q(c.t)), c.ok) << c.t;
    EXPECT_FALSE(plech_z_nadpisu(QString()));
    EXPECT_EQ(plech_z_nadpisu(QStringLiteral("PL 1") + QString(400, QLatin1Char('0')) + QStringLiteral("x1x1")), T{});
}

TEST(AdvanceZnacky, SlovaZBajtov) {
    auto ma = [](const std::string& data, const char* slovo) {
        return _slova(data).count(kluc_slova(slovo)) > 0;
    };
    const std::string nadpis = "356x pl1000 PL 30x300x440";
    EXPECT_TRUE(ma(nadpis, "pl1000"));
    EXPECT_EQ(_slova(nadpis).size(), 1u) << "no word from the count or the plate size";
    EXPECT_TRUE(ma("xpl1000", "xpl1000"));
    EXPECT_FALSE(ma("xpl1000", "pl1000"));
    EXPECT_TRUE(_slova("abcd1000").empty());
    EXPECT_TRUE(_slova("pl10000").empty());
    EXPECT_TRUE(ma("pl1000a", "pl1000a"));
    EXPECT_TRUE(ma("\\Fromans|c0;PL1000\\P", "pl1000")); // upper case folds, punctuation delimits
    EXPECT_FALSE(ma("\\PPL1000", "pl1000"));              // behind an inline code: no word of its own
    EXPECT_TRUE(ma("_b12_ \xc3\xa9z9\xc3", "b12"));
    EXPECT_TRUE(ma("_b12_ \xc3\xa9z9\xc3", "z9"));
}

TEST(AdvanceZnacky, SuborZnackaLimityARozpocet) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString s = d.filePath(QStringLiteral("s.dxf"));
    zapis(s, "0\nLAYER\n2\nAS_DIM_ON\n1\n356x pl1000 PL 30x300x440\n");
    auto z = _znacky_suboru(s);
    ASSERT_TRUE(z);
    EXPECT_TRUE(obsahuje(*z, QStringLiteral("pl1000")));
    EXPECT_FALSE(obsahuje(*z, QStringLiteral("pl1001")));
    // no marker, or a marker in another case: no result
    const QString bez = d.filePath(QStringLiteral("bez.dxf")), male = d.filePath(QStringLiteral("male.dxf"));
    zapis(bez, "pl1000 sp48\n");
    zapis(male, "advance steel pl1000\n");
    EXPECT_FALSE(_znacky_suboru(bez));
    EXPECT_FALSE(_znacky_suboru(male));
    for (const char* m : {"Advance Steel", "HYPERSTEEL"}) {
        const QString p = d.filePath(QStringLiteral("m%1.dxf").arg(int(std::strlen(m))));
        zapis(p, std::string("x ") + m + " sp48");
        auto zz = _znacky_suboru(p);
        ASSERT_TRUE(zz) << m;
        EXPECT_TRUE(obsahuje(*zz, QStringLiteral("sp48")));
    }
    EXPECT_FALSE(_znacky_suboru(d.filePath(QStringLiteral("nie.dxf"))));

    // exactly 24 MiB is read, one byte more is refused unread
    const long long limit = 25165824;
    for (long long velkost : {limit, limit + 1}) {
        const QString p = d.filePath(QStringLiteral("v%1.dxf").arg(velkost));
        zapis(p, "AS_DIM_ON q77 ");
        ASSERT_EQ(::truncate(p.toLocal8Bit().constData(), velkost), 0);
        const long long pred = _precitane().load();
        auto r = _znacky_suboru(p);
        EXPECT_EQ(r.has_value(), velkost == limit);
        if (r) {
            EXPECT_TRUE(obsahuje(*r, QStringLiteral("q77")));
        }
        EXPECT_EQ(_precitane().load() - pred, velkost == limit ? limit : 0);
    }

    // a FIFO named like a drawing is never opened (it would block)
    const QString fifo = d.filePath(QStringLiteral("x.dxf"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(_znacky_suboru(fifo));
    // an open would wait for a writer for ever; the bound is thousands of times the look at the file
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0 * testsupport::time_scale());

    // the run's budget: once passed, new files get nothing, known ones keep theirs
    const long long bylo = _precitane().load();
    const QString novy = d.filePath(QStringLiteral("novy.dxf"));
    zapis(novy, "AS_DIM_ON k5");
    _precitane() = 838860800; // at the budget: one more file may be read
    EXPECT_TRUE(_znacky_suboru(novy));
    const QString dalsi = d.filePath(QStringLiteral("dalsi.dxf"));
    zapis(dalsi, "AS_DIM_ON k6");
    EXPECT_GT(_precitane().load(), 838860800);
    EXPECT_FALSE(_znacky_suboru(dalsi));
    EXPECT_FALSE(_znacky_suboru(dalsi));
    EXPECT_TRUE(_znacky_suboru(s));
    EXPECT_TRUE(_znacky_suboru(novy));
    _precitane() = bylo;
    EXPECT_TRUE(_znacky_suboru(dalsi)); // refused for the budget, not remembered
}

// A DXF-like text of about `velkost` bytes full of mark-like words.
std::string advance_kontext_subor(std::size_t velkost) {
    std::string s;
    s.reserve(velkost);
    s += "999\nAdvance Steel\n";
    int i = 0;
    while (s.size() + 64 < velkost) {
        s += "  0\nTEXT\n  5\n" + std::to_string(1000 + i % 9000) + "\n  1\npl" + std::to_string(i % 10000) +
             " PL 10x150x320\n";
        ++i;
    }
    return s;
}

// A file of the largest size read is scanned whole, in time linear in its
// size (the benchmark holds the speed).
TEST(AdvanceZnacky, Subor24MiBRychlo) {
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("velky.dxf"));
    const std::string s = advance_kontext_subor(25165824);
    zapis(p, s);
    const long long bylo = _precitane().load();
    auto z = _znacky_suboru(p);
    _precitane() = bylo;
    ASSERT_TRUE(z);
    EXPECT_TRUE(obsahuje(*z, QStringLiteral("pl777")));
    const std::string stvrtina = advance_kontext_subor(25165824 / testsupport::kGrowthFactor);
    EXPECT_TRUE(testsupport::grows_linearly(
        testsupport::growth([&](int k) { EXPECT_FALSE(_slova(k == 1 ? stvrtina : s).empty()); })));
}

TEST(AdvanceTexty, VrstvaListuAleboModel) {
    // the choice among layouts: the most TEXT entities, the first of equal ones, at least 5
    using L = std::vector<std::pair<QString, std::size_t>>;
    EXPECT_EQ(_vyber_listu(L{{"Model", 50}, {"A", 10}, {"B", 12}}), std::optional<std::size_t>(2));
    EXPECT_EQ(_vyber_listu(L{{"Model", 50}, {"A", 12}, {"B", 12}}), std::optional<std::size_t>(1));
    EXPECT_EQ(_vyber_listu(L{{"Model", 50}, {"A", 4}}), std::nullopt);
    EXPECT_EQ(_vyber_listu(L{{"A", 5}}), std::optional<std::size_t>(0));
    EXPECT_EQ(_vyber_listu(L{{"Model", 50}}), std::nullopt);

    for (int n : {4, 5}) {
        drawing::testsupport::VzorkaVykresu v;
        advance_kontext_text(v.model(), QStringLiteral("modelovy"), 0, 0);
        for (int i = 0; i < n; ++i) advance_kontext_text(v.papier(), QStringLiteral("t%1").arg(i), i, 0);
        for (int i = 0; i < 3; ++i) v.mtext_na(v.papier(), QStringLiteral("m%1").arg(i), 0, i);
        const Texty t = _texty_listu(v.doc());
        if (n == 4) {
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0].text, QStringLiteral("modelovy"));
        } else {
            EXPECT_EQ(t.size(), 8u);
        }
    }

    // heights and rotations of layout records
    drawing::testsupport::VzorkaVykresu v;
    for (int i = 0; i < 5; ++i) advance_kontext_text(v.papier(), QStringLiteral("vypln"), 0, 100 + i);
    struct R { double rot; int ok; };
    const R rotacie[] = {{-90, 270}, {359.6, 0}, {0.5, 0}, {1.5, 2}, {720.4, 0}};
    for (const auto& r : rotacie)
        v.papier().add_text(
            QStringLiteral("r%1").arg(r.rot),
            {{"insert", dxf::tags::Value(dxf::tags::Vec3{r.rot, 0, 0})}, {"rotation", dxf::tags::Value(r.rot)}});
    v.papier().add_text(QStringLiteral("h0"),
                        {{"insert", dxf::tags::Value(dxf::tags::Vec3{1, 1, 0})}, {"height", dxf::tags::Value(0.0)}});
    v.papier().add_text(QStringLiteral("  "), {{"insert", dxf::tags::Value(dxf::tags::Vec3{1, 1, 0})}});
    auto* m = v.mtext_na(v.papier(), QStringLiteral(" zvisly "), 2, 2);
    m->dxf().set("text_direction", dxf::tags::Value(dxf::tags::Vec3{0, 1, 0}));
    m->dxf().set("char_height", dxf::tags::Value(3.5));
    const Texty t = _texty_listu(v.doc());
    ASSERT_EQ(t.size(), 5u + 5u + 1u + 1u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(t[5 + i].rot, rotacie[i].ok) << rotacie[i].rot;
    EXPECT_EQ(t[10].text, QStringLiteral("h0"));
    EXPECT_EQ(t[10].h, 2.5);
    EXPECT_EQ(t[11].text, QStringLiteral("zvisly"));
    EXPECT_EQ(t[11].rot, 0);
    EXPECT_EQ(t[11].h, 3.5);
}

TEST(AdvanceNadpisy, IndexListuAPamat) {
    QTemporaryDir d;
    const QString s = d.filePath(QStringLiteral("list.dxf"));
    list_s_nadpismi(s, {{QStringLiteral("356x"), QStringLiteral("PL1000"), QStringLiteral("PL 30x300x440")},
                        {QStringLiteral("12x"), QStringLiteral("pl1000"), QStringLiteral("PL  25x300x440")}},
                    {u"4ø27"_s});
    const long long pred = _citani_nadpisov();
    const Nadpisy idx = _nadpisy(s);
    ASSERT_EQ(idx->size(), 1u) << "one entry per lower-case mark; the model-space copy is not read";
    const auto& zoz = idx->at(QStringLiteral("pl1000"));
    ASSERT_EQ(zoz.size(), 2u);
    EXPECT_EQ(zoz[0].poz, QStringLiteral("PL1000"));
    EXPECT_EQ(zoz[0].pocet, 356);
    EXPECT_EQ(zoz[0].profil, QStringLiteral("PL 30x300x440"));
    EXPECT_EQ(zoz[0].akost, QStringLiteral("S235JR"));
    EXPECT_EQ(zoz[0].vykres, s);
    EXPECT_EQ(zoz[1].poz, QStringLiteral("pl1000"));
    EXPECT_EQ(zoz[1].profil, QStringLiteral("PL 25x300x440"));
    EXPECT_EQ(zoz[0].diery, (std::vector<PopisDiery>{{4, 27.0}}));
    EXPECT_EQ(zoz[1].diery, (std::vector<PopisDiery>{}));
    EXPECT_EQ(_citani_nadpisov(), pred + 1);
    // the same object again, not parsed twice; the document left the reader's cache
    EXPECT_EQ(_nadpisy(s).get(), idx.get());
    EXPECT_EQ(_citani_nadpisov(), pred + 1);
    EXPECT_FALSE(dd::DOCS().contains(dd::kluc(s)));

    // a sheet that fails to parse: empty, remembered, parsed again once rewritten
    const QString zly = d.filePath(QStringLiteral("zly.dxf"));
    zapis(zly, "this is no drawing\n");
    EXPECT_TRUE(_nadpisy(zly)->empty());
    EXPECT_TRUE(_nadpisy(zly)->empty());
    EXPECT_EQ(_citani_nadpisov(), pred + 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    list_s_nadpismi(zly, {{QStringLiteral("2x"), QStringLiteral("sp48"), QStringLiteral("PL 8x100x200")}});
    EXPECT_EQ(_nadpisy(zly)->count(QStringLiteral("sp48")), 1u);
    EXPECT_EQ(_citani_nadpisov(), pred + 3);
    EXPECT_TRUE(_nadpisy(d.filePath(QStringLiteral("chyba.dxf")))->empty());
}

// The broken-layout samples: the texts fall back to the model space without
// raising, and none is an Advance Steel sheet.
TEST(AdvanceTexty, VzorkyBezListov) {
    for (const char* rel : {"ezdxf/integration_tests/data/layout_missing_block_record.dxf",
                            "ezdxf/integration_tests/data/layout_missing_block_definition.dxf",
                            "ezdxf/integration_tests/data/no_layouts.dxf", "dxf2gcode-plasma/dxf/Drawing2.dxf",
                            "dxf2gcode-plasma/dxf/FLH-001.dxf", "ezdxf/examples_dxf/mtext_complex_inline_codes.dxf",
                            "ezdxf/examples_dxf/text_alignments.dxf"}) {
        const QString p = testsupport::fixture(QString::fromUtf8(rel));
        if (p.isEmpty()) GTEST_SKIP() << "fixture not available: " << rel;
        const dd::Dokument doc = dd::nacitaj(p);
        EXPECT_NO_THROW((void)_texty_listu(*doc)) << rel;
        // no paper layout with 5 TEXT entities: the model space's texts, unchanged
        EXPECT_EQ(_texty_listu(*doc), flat::plochy::zaznamy_textov(*doc)) << rel;
        // and no label of a label sheet among them
        EXPECT_TRUE(flat::plechy::stitky_plechov(flat::plochy::zaznamy_textov(*doc)).empty()) << rel;
        EXPECT_FALSE(_znacky_suboru(p)) << rel;
        EXPECT_TRUE(_nadpisy(p)->empty()) << rel;
    }
}

// ---------------------------------------------------------------------------
// Sheets near a flame-cut file

namespace {

struct Strom {
    QTemporaryDir d;
    QString koren() const { return d.path(); }
    QString cesta(const QString& rel) const { return d.filePath(rel); }
    QString vypalok() const { return cesta(QStringLiteral("vypalky/pl1000.dxf")); }
    Strom() {
        zapis(vypalok(), "0\nEOF\n");
    }
};

QStringList relativne(const QStringList& p, const QString& koren) {
    QStringList out;
    for (const QString& s : p) out.push_back(QDir(koren).relativeFilePath(s));
    return out;
}

}  // namespace

TEST(AdvanceZdroje, SurodenciHlbkaPocty) {
    Strom s;
    zapis(s.cesta(QStringLiteral("vypalky/vlastny.dxf")), "x");
    zapis(s.cesta(QStringLiteral("rodic.dxf")), "x");
    zapis(s.cesta(QStringLiteral("b/LIST.DXF")), "x");
    zapis(s.cesta(QStringLiteral("b/c/d/e/hlbka3.dxf")), "x");
    zapis(s.cesta(QStringLiteral("b/c/d/e/f/hlbka4.dxf")), "x");
    zapis(s.cesta(QStringLiteral("b/iny.txt")), "x");
    for (int i = 0; i < 81; ++i) zapis(s.cesta(QStringLiteral("a/v81/%1.dxf").arg(i, 2, 10, QLatin1Char('0'))), "x");
    for (int i = 0; i < 80; ++i) zapis(s.cesta(QStringLiteral("a/v80/%1.dxf").arg(i, 2, 10, QLatin1Char('0'))), "x");
    zapis(s.cesta(QStringLiteral("a/v81/pod/vnutri.dxf")), "x");
    // a link below a sibling is not followed; the sibling itself is a folder
    ASSERT_EQ(::symlink(s.cesta(QStringLiteral("b")).toLocal8Bit().constData(),
                        s.cesta(QStringLiteral("a/odkaz")).toLocal8Bit().constData()),
              0);
    const QStringList z = relativne(_zdroje(s.vypalok()), s.koren());
    QStringList ocak;
    for (int i = 0; i < 80; ++i) ocak.push_back(QStringLiteral("a/v80/%1.dxf").arg(i, 2, 10, QLatin1Char('0')));
    ocak << QStringLiteral("a/v81/pod/vnutri.dxf") << QStringLiteral("b/LIST.DXF") << QStringLiteral("b/c/d/e/hlbka3.dxf");
    EXPECT_EQ(z, ocak);
}

TEST(AdvanceZdroje, NajviacPriecinkov) {
    Strom s;
    // 130 folders in walk order: a/000 .. a/129 below sibling a (a itself is the first)
    for (int i = 0; i < 130; ++i) zapis(s.cesta(QStringLiteral("a/%1/x.dxf").arg(i, 3, 10, QLatin1Char('0'))), "x");
    zapis(s.cesta(QStringLiteral("z/x.dxf")), "x");
    const QStringList z = relativne(_zdroje(s.vypalok()), s.koren());
    ASSERT_EQ(z.size(), 119); // folder 1 is a, folders 2..120 are a/000..a/118
    EXPECT_EQ(z.front(), QStringLiteral("a/000/x.dxf"));
    EXPECT_EQ(z.back(), QStringLiteral("a/118/x.dxf"));
}

TEST(AdvanceZNadpisu, ZaznamRozporARozmery) {
    Strom s;
    list_s_nadpismi(s.cesta(QStringLiteral("listy/A-listy.dxf")),
                    {{QStringLiteral("356x"), QStringLiteral("PL1000"), QStringLiteral("PL 30x300x440")}},
                    {u"4ø27"_s});
    auto r = z_nadpisu(s.vypalok(), QStringLiteral(" PL1000 "), 440.4, 300);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->poz, QStringLiteral("PL1000"));
    EXPECT_EQ(r->hrubka, 30);
    EXPECT_EQ(r->a, 300);
    EXPECT_EQ(r->b, 440);
    EXPECT_EQ(r->pocet, 356);
    EXPECT_EQ(r->akost, QStringLiteral("S235JR"));
    EXPECT_EQ(r->rozpor, QString());
    EXPECT_TRUE(r->rozmery_ok);
    EXPECT_TRUE(r->pocet_ok);
    EXPECT_EQ(r->rozmery_txt, u"300 × 440"_s);
    EXPECT_EQ(r->pocet_popis, u"356 ks z nadpisu dielu „PL1000“ (počet v celej zákazke)"_s);
    EXPECT_EQ(r->zdroj, u"z nadpisu dielu „PL1000 PL 30x300x440“ na liste A-listy"_s);
    EXPECT_EQ(r->diery_popisy, (std::vector<PopisDiery>{{4, 27.0}}));

    // marks not of mark form never touch the disk
    for (const char* m : {"1001", "abcd1", "p12345", "pl10-16ks", ""}) EXPECT_FALSE(z_nadpisu(s.vypalok(), base::to_q(m))) << m;
    EXPECT_FALSE(z_nadpisu(s.vypalok(), QStringLiteral("pl1001")));

    // size check: the tolerance follows the heading's value
    struct R { double L, W; bool ok; };
    const R rozmery[] = {{300, 440, true}, {441, 300, true}, {441.01, 300, false}, {0, 300, true}};
    for (const auto& c : rozmery) {
        auto rr = z_nadpisu(s.vypalok(), QStringLiteral("pl1000"), c.L, c.W);
        ASSERT_TRUE(rr);
        EXPECT_EQ(rr->rozmery_ok, c.ok) << c.L << " " << c.W;
    }
    EXPECT_TRUE(z_nadpisu(s.vypalok(), QStringLiteral("pl1000"))->rozmery_ok);
}

TEST(AdvanceZNadpisu, NadpisyViacerychListov) {
    Strom s;
    // a sheet in the own folder and one in the parent are never searched
    list_s_nadpismi(s.cesta(QStringLiteral("vypalky/vlastny.dxf")),
                    {{QStringLiteral("1x"), QStringLiteral("pl5"), QStringLiteral("PL 5x10x20")}});
    list_s_nadpismi(s.cesta(QStringLiteral("rodic.dxf")),
                    {{QStringLiteral("1x"), QStringLiteral("pl5"), QStringLiteral("PL 5x10x20")}});
    EXPECT_FALSE(z_nadpisu(s.vypalok(), QStringLiteral("pl5")));

    list_s_nadpismi(s.cesta(QStringLiteral("a/L1.dxf")),
                    {{QStringLiteral("12x"), QStringLiteral("pl7"), QStringLiteral("PL 30x300x440")},
                     {QStringLiteral("12x"), QStringLiteral("sp1"), QStringLiteral("PL 12,5x100x200")},
                     {QStringLiteral("12x"), QStringLiteral("h1"), QStringLiteral("HEB200")}});
    list_s_nadpismi(s.cesta(QStringLiteral("b/L2.dxf")),
                    {{QStringLiteral("12x"), QStringLiteral("PL7"), QStringLiteral("PL 25x300x440")},
                     {QStringLiteral("12x"), QStringLiteral("SP1"), QStringLiteral("PL 12.5X100X200")},
                     {QStringLiteral("14x"), QStringLiteral("sp2"), QStringLiteral("PL 8x100x1000")},
                     {QStringLiteral("1x"), QStringLiteral("h1"), QStringLiteral("PL 8x100x1000")}});
    list_s_nadpismi(s.cesta(QStringLiteral("c/L3.dxf")),
                    {{QStringLiteral("12x"), QStringLiteral("sp2"), QStringLiteral("PL 8x100x1000")}});
    // a sheet without the marker is not parsed at all
    list_s_nadpismi(s.cesta(QStringLiteral("d/L4.dxf")),
                    {{QStringLiteral("1x"), QStringLiteral("pl7"), QStringLiteral("PL 99x300x440")}}, {}, false);

    auto r = z_nadpisu(s.vypalok(), QStringLiteral("Pl7"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hrubka, 30);
    EXPECT_EQ(r->poz, QStringLiteral("pl7"));
    EXPECT_EQ(r->rozpor, u"nadpisy značky „Pl7“ sa líšia (PL 30x300x440 12x L1; PL 25x300x440 12x L2)"_s);

    auto zhoda = z_nadpisu(s.vypalok(), QStringLiteral("sp1"));
    ASSERT_TRUE(zhoda);
    EXPECT_EQ(zhoda->rozpor, QString()) << "letter case and decimal comma agree";
    EXPECT_EQ(zhoda->hrubka, 12.5);

    auto pocty = z_nadpisu(s.vypalok(), QStringLiteral("sp2"), 1001.9, 100);
    ASSERT_TRUE(pocty);
    EXPECT_EQ(pocty->rozpor, u"nadpisy značky „sp2“ sa líšia (PL 8x100x1000 14x L2; PL 8x100x1000 12x L3)"_s);
    EXPECT_TRUE(pocty->rozmery_ok); // 1000 tolerates 2.0
    EXPECT_FALSE(z_nadpisu(s.vypalok(), QStringLiteral("sp2"), 1002.1, 100)->rozmery_ok);

    EXPECT_FALSE(z_nadpisu(s.vypalok(), QStringLiteral("h1"))) << "one heading of the mark is no plate";
}

}  // namespace advance_kontext_test
