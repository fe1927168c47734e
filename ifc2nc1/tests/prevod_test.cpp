// The front end's side of the IFC converter: the report read back into rows,
// the pre-check and its sentences, the proposed folder, one run with a
// stand-in converter, and the run in a real child process with its stop.
//
// The stand-in converter is installed for the whole test program, so that
// the children this program starts (fresh starts of it) use it too. What it
// does is written in the IFC file's comment: "FAKE:<action>".

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "ifc/errors.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/run/run.hpp"
#include "testsupport/fixtures.hpp"
#include "ifc2nc1/prevod.hpp"
#include "ifc2nc1/prevod_detail.hpp"

namespace prevod_test {

using namespace ifc2nc1;

using base::Json;

namespace {

std::optional<Konverzia> posledna;  // what the last in-process run handed the converter

// The rows a converter run leaves: A accepted, B suspect, C refused; an NC1
// file of an earlier run (OLD) that this run does not name.
void zapis_vystup(const QString& vystup) {
    const QDir d(vystup);
    std::vector<ifc2nc1::driver::Row> rows(3);
    rows[0].mark = "A";
    rows[0].status = "OK";
    rows[0].qty = 2;
    rows[0].profile = "HEA200";
    rows[0].nc1 = d.filePath("nc1/A.nc1");
    rows[0].warnings = {"NOTE: fine"};
    rows[1].mark = "B";
    rows[1].status = "SUSPECT";
    rows[1].ifc_profile = "PL10*200";
    rows[1].check = "DEV";
    rows[1].warnings = {"CHECK: rebuilt NC1 differs", "WARN: x"};
    rows[1].nc1 = d.filePath("suspect/B.nc1");
    rows[2].mark = "C";
    rows[2].status = "REJECT";
    rows[2].error = "separate solids";
    for (const char* f : {"nc1/A.nc1", "suspect/B.nc1", "nc1/OLD.nc1", "step/A.stp", "zostava.stp"})
        testsupport::write_file(d.filePath(f), "x");
    ifc2nc1::driver::write_report(rows, d.filePath("report.csv"));
}

QString vnuk_pid_subor(const QString& vystup) { return QDir(vystup).filePath("vnuk.pid"); }

// The stand-in converter.
void falosny_prevod(const QString& ifc, const QString& vystup, const Konverzia& k) {
    posledna = k;
    const QString text = QString::fromUtf8(base::read_bytes(ifc));
    const qsizetype at = text.indexOf("FAKE:");
    if (at < 0) {  // a real model: the real converter
        ifc2nc1::run::ConvertOptions o;
        o.jobs = k.jobs;
        o.step = k.step;
        o.zostava = k.zostava;
        o.log = k.log;
        o.vola = k.vola;
        ifc2nc1::run::convert_ifc(ifc, vystup, o);
        return;
    }
    const QString action = at < 0 ? QString() : text.mid(at + 5).section(u'*', 0, 0).trimmed();
    if (action == "rows") {
        zapis_vystup(vystup);
    } else if (action.startsWith("schema:")) {
        throw ifc::SchemaError(action.mid(7).toStdString());
    } else if (action.startsWith("io:")) {
        throw ifc::IoError(action.mid(3).toStdString());
    } else if (action.startsWith("worker:")) {
        throw base::Error("worker for m.ifc failed before converting a group: " + action.mid(7), "RuntimeError");
    } else if (action == "value") {
        throw base::ValueError(QStringLiteral("bad"));
    } else if (action == "hang") {
        // A worker of its own, started as the real converter starts its
        // workers, then no end.
        base::child::Options o;
        o.task = "ifcwrap-test-vnuk";
        o.ends_with_parent = true;
        static base::child::Process vnuk(o);
        if (!vnuk.start()) throw base::Error(QStringLiteral("no grandchild"));
        base::atomic_write(vnuk_pid_subor(vystup), QByteArray::number(vnuk.pid()));
        std::this_thread::sleep_for(std::chrono::seconds(120));
    } else if (action == "crash") {
        std::abort();
    }
}

const base::child::TaskRegistration vnuk_uloha("ifcwrap-test-vnuk", [](const Json&, base::child::Channel&) {
    std::this_thread::sleep_for(std::chrono::seconds(120));
    return 0;
});

const bool nastavene = [] {
    sluzby().prevodnik = falosny_prevod;
    return true;
}();

QByteArray ifc_text(const char* action) {
    return QByteArray("ISO-10303-21;\nHEADER;\n/* FAKE:") + action + " */\nENDSEC;\nEND-ISO-10303-21;\n";
}

// Whether a process still runs (a zombie counts as ended).
bool bezi(long long pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray s = f.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close > 0 && close + 2 < s.size() && s[close + 2] != 'Z';
}

class Prevod : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return QDir(tmp.path()).filePath(rel); }
    QString model(const char* action, const QString& name = "model.ifc") {
        const QString p = path(name);
        testsupport::write_file(p, ifc_text(action));
        return p;
    }
    void TearDown() override { sluzby().dostupnost = {}; }
};

QByteArray prevod_report(const QByteArray& header, const QList<QByteArray>& lines) {
    QByteArray b = "\xEF\xBB\xBF" + header + "\r\n";
    for (const QByteArray& l : lines) b += l + "\r\n";
    return b;
}

}  // namespace

// --- the report read back ------------------------------------------------------

TEST_F(Prevod, ReportRowsAndTheirReasons) {
    EXPECT_TRUE(precitaj_report(path("none")).empty());
    QDir().mkpath(path("folder/report.csv"));
    EXPECT_TRUE(precitaj_report(path("folder")).empty());
    testsupport::write_file(path("empty/report.csv"), "");
    EXPECT_TRUE(precitaj_report(path("empty")).empty());
    testsupport::write_file(path("head/report.csv"), prevod_report("mark,status,qty", {}));
    EXPECT_TRUE(precitaj_report(path("head")).empty());

    // Columns found by name (BOM before the first), in any order; one more
    // column and a blank line do not matter; a quoted cell holds a line break.
    testsupport::write_file(
        path("r/report.csv"),
        prevod_report(
            "mark,extra,status,qty,profile,ifc_profile,check,warnings,error",
            {"A,x,OK,2,HEA200,,,W1 | W2,", "B,x,WARN,2.9,,IPE300,, W1 | W2 ,", "C,x,SUSPECT,n/a,,,DEV,W1,  boom  ", "",
             "D,x,REJECT,,,,LIMIT ,\"W1\r\nW2\",", "E,x,ok,-2.7,\" \",P,,W,", "F,x, OK,1e3,,,,,", "G,x,,3,,,,,"}));
    const std::vector<Riadok> rows = precitaj_report(path("r"));
    const std::vector<Riadok> expected = {
        {"A", "OK", 2, "HEA200", ""},
        {"B", "WARN", 2, "IPE300", "W1 | W2"},
        {"C", "SUSPECT", 1, "", "boom"},
        {"D", "REJECT", 1, "", "LIMIT | W1\r\nW2"},
        {"E", "ok", -2, " ", "W"},
        {"F", " OK", 1000, "", ""},
        {"G", "", 3, "", ""},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << i;

    // A file without the qty column and with a short last row.
    testsupport::write_file(path("short/report.csv"), prevod_report("mark,status,error", {"A,OK,e", "B"}));
    const std::vector<Riadok> s = precitaj_report(path("short"));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Riadok{"A", "OK", 1, "", "e"}));
    EXPECT_EQ(s[1], (Riadok{"B", "", 1, "", ""}));

    // Bytes that are no UTF-8 are a failure of the caller's run.
    testsupport::write_file(path("bad/report.csv"), "mark,status\r\n\xff,OK\r\n");
    EXPECT_THROW(precitaj_report(path("bad")), base::Error);
}

TEST(PrevodRecords, CountsDefaultsAndProblems) {
    const struct {
        std::optional<QString> t;
        int inak;
        int expected;
    } cases[] = {
        {"3", 1, 3},        {"2.7", 1, 2},     {"-2.7", 1, -2},   {" 1e3 ", 1, 1000}, {"", 1, 1},
        {std::nullopt, 5, 5}, {"n/a", 7, 7},  {"nan", 1, 1},     {"inf", 4, 4},      {"1e300", 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(_cislo(c.t, c.inak), c.expected) << c.t.value_or("<none>").toStdString();

    const Moznosti m;
    EXPECT_TRUE(m.nc1 && m.step_diely && m.step_zostava);
    EXPECT_EQ(m.jobs, 0);
    EXPECT_FALSE(m.vola.has_value());
    Suhrn s{"a.ifc", "out", {}, {}};
    EXPECT_EQ(s.nc1, 0);
    EXPECT_EQ(s.step_diely, 0);
    EXPECT_FALSE(s.zostava);
    EXPECT_EQ(s.sekundy, 0.0);
    EXPECT_STREQ(NASTAVENIE_DIERY, "ifc_diery");

    s.riadky = {{"1", "OK", 1, "", ""}, {"2", "WARN", 1, "", ""}, {"3", "SUSPECT", 1, "", ""},
                {"4", "ERROR", 1, "", ""}, {"5", "", 1, "", ""},   {"6", "ok", 1, "", ""}};
    QStringList problems;
    for (const Riadok& r : s.problemy()) problems << r.znacka;
    EXPECT_EQ(problems, (QStringList{"3", "4", "5", "6"}));

    const Pocty p = pocty_stavov({{"a", "WARN", 1, "", ""}, {"b", "OK", 1, "", ""}, {"c", "WARN", 9, "", ""}});
    EXPECT_EQ(p, (Pocty{{"WARN", 2}, {"OK", 1}}));
}

// --- pre-check, messages, proposed folder -------------------------------------------

TEST_F(Prevod, PreCheckSentences) {
    const QString missing = "Súbor „%1“ sa nenašiel.";
    const QString empty = "Súbor „%1“ je prázdny (0 bajtov), nie je v ňom žiadny model IFC.";
    const QString not_ifc =
        "Súbor „%1“ nie je model IFC (chýba hlavička ISO-10303-21). Exportuj model z CAD programu znova ako IFC.";
    QDir().mkpath(path("dir.ifc"));
    testsupport::write_file(path("zero.ifc"), "");
    testsupport::write_file(path("bom.ifc"), "\xEF\xBB\xBF\r\n\t  \niso-10303-21;\n");
    testsupport::write_file(path("plain.ifc"), "ISO-10303-21;");
    testsupport::write_file(path("blank.ifc"), QByteArray(4096, ' ') + "ISO-10303-21;");
    testsupport::write_file(path("late.ifc"), QByteArray(4000, '\n') + "ISO-10303-21;");
    testsupport::write_file(path("zip.ifczip"), "PK\x03\x04ISO-10303-21");
    testsupport::write_file(path("utf16.ifc"), QByteArray("\xFF\xFE") + QByteArray("I\0S\0O\0-\0", 8));
    const struct {
        QString file;
        QString sentence;  // empty: passes
    } cases[] = {
        {path("nothing/here.ifc"), missing.arg("here.ifc")},
        {"C:\\models\\win.ifc", missing.arg("win.ifc")},
        {path("dir.ifc"), missing.arg("dir.ifc")},
        {path("zero.ifc"), empty.arg("zero.ifc")},
        {path("bom.ifc"), ""},
        {path("plain.ifc"), ""},
        {path("late.ifc"), ""},
        {path("blank.ifc"), not_ifc.arg("blank.ifc")},
        {path("zip.ifczip"), not_ifc.arg("zip.ifczip")},
        {path("utf16.ifc"), not_ifc.arg("utf16.ifc")},
    };
    for (const auto& c : cases) {
        try {
            skontroluj_ifc(c.file);
            EXPECT_TRUE(c.sentence.isEmpty()) << c.file.toStdString();
        } catch (const ChybaIfc& e) {
            EXPECT_EQ(e.reason(), c.sentence) << c.file.toStdString();
            EXPECT_EQ(e.type_name(), "ChybaIfc");
        }
    }
}

TEST(PrevodMessages, UserTextOfFailures) {
    const auto of = [](auto e) { return sprava_chyby(std::make_exception_ptr(e)); };
    EXPECT_EQ(of(ChybaIfc("Súbor „a“ sa nenašiel.")), "Súbor „a“ sa nenašiel.");
    EXPECT_EQ(of(base::Error(QStringLiteral("ifcopenshell: x"), "RuntimeError")), "RuntimeError: ifcopenshell: x");
    EXPECT_EQ(of(base::ValueError(QString())), "ValueError: ");
    EXPECT_EQ(of(std::runtime_error("plain")), "RuntimeError: plain");

    EXPECT_EQ(meno("a/b\\c.ifc"), "c.ifc");
    EXPECT_EQ(meno("c.ifc"), "c.ifc");
    EXPECT_EQ(meno("dir/"), "");
}

TEST(PrevodFolder, ProposedOutputFolder) {
    const QString root = QDir::toNativeSeparators(QDir::homePath() + "/Documents/Velbrant Converter/IFC/");
    const struct {
        QString ifc;
        QString base;
    } cases[] = {
        {"", "prevod"},
        {"/x/Hala – západ, (v2).ifc", "Hala _ západ_ _v2_"},
        {"/x/Objekt 7.B-1_ž.ifc", "Objekt 7.B-1_ž"},
        {"/x/   .ifc", "prevod"},
        {"/x/a.b.ifc", "a.b"},
        {"/x/.ifc", ".ifc"},
        {"/x/..", "prevod"},
        {"C:\\proj\\Most.IFC", "Most"},
        {"/x/日本.ifc", "日本"},
    };
    for (const auto& c : cases) EXPECT_EQ(predvoleny_vystup(c.ifc), root + c.base) << c.ifc.toStdString();
}

// --- one run ----------------------------------------------------------------------------

TEST(PrevodRun, WorkerCount) {
    const struct {
        int jobs;
        std::optional<unsigned> cpu;
        int expected;
    } cases[] = {{0, 8, 4}, {0, 1, 1}, {0, 2, 2}, {0, std::nullopt, 2}, {0, 0u, 2}, {6, 8, 6}, {1, 8, 1}};
    for (const auto& c : cases) EXPECT_EQ(auto_jobs(c.jobs, c.cpu), c.expected) << c.jobs;
}

TEST_F(Prevod, RunReadsTheSummaryFromTheDisk) {
    posledna.reset();
    std::vector<QString> lines;
    const Suhrn s = prevod(model("rows"), path("out/deep"), std::nullopt, [&](const QString& l) { lines.push_back(l); });
    ASSERT_TRUE(posledna);
    EXPECT_TRUE(posledna->step && posledna->zostava);
    EXPECT_GE(posledna->jobs, 1);
    EXPECT_LE(posledna->jobs, 4);
    EXPECT_EQ(posledna->vola, profiles::hole_table::vola_predvolena());
    ASSERT_TRUE(posledna->log);
    posledna->log("line");
    EXPECT_EQ(lines, std::vector<QString>{"line"});

    EXPECT_EQ(s.ifc, path("model.ifc"));
    EXPECT_EQ(s.vystup, path("out/deep"));
    ASSERT_EQ(s.riadky.size(), 3u);
    EXPECT_EQ(s.riadky[1], (Riadok{"B", "SUSPECT", 1, "PL10*200", "DEV | CHECK: rebuilt NC1 differs | WARN: x"}));
    EXPECT_EQ(s.pocty, (Pocty{{"OK", 1}, {"SUSPECT", 1}, {"REJECT", 1}}));
    EXPECT_EQ(s.nc1, 2);  // A and the earlier OLD; suspect/ not counted
    EXPECT_EQ(s.step_diely, 1);
    EXPECT_TRUE(s.zostava);
    EXPECT_GT(s.sekundy, 0.0);

    // The options reach the converter: six workers, no STEP, own holes.
    Moznosti m;
    m.jobs = 6;
    m.step_diely = false;
    m.step_zostava = false;
    m.vola = HoleSettings{false, {{std::nullopt, 20.0, 1.5}}};
    prevod(model("rows"), path("out2"), m);
    EXPECT_EQ(posledna->jobs, 6);
    EXPECT_FALSE(posledna->step || posledna->zostava);
    EXPECT_EQ(posledna->vola, *m.vola);
}

TEST_F(Prevod, StepOnlyRemovesOnlyTheFilesOfTheRun) {
    Moznosti m;
    m.nc1 = false;
    const Suhrn s = prevod(model("rows"), path("out"), m);
    EXPECT_EQ(s.nc1, 0);
    EXPECT_EQ(s.riadky.size(), 3u);
    EXPECT_EQ(s.pocty.size(), 3u);
    // suspect/ held only the run's file and goes; nc1/ keeps a file that this
    // run did not write, and so stays with it.
    EXPECT_FALSE(QFileInfo::exists(path("out/suspect")));
    EXPECT_FALSE(QFileInfo::exists(path("out/nc1/A.nc1")));
    EXPECT_TRUE(QFileInfo::exists(path("out/nc1/OLD.nc1")));
    EXPECT_TRUE(QFileInfo::exists(path("out/report.csv")));
    EXPECT_TRUE(QFileInfo::exists(path("out/step/A.stp")));
}

TEST_F(Prevod, ConverterFailuresBecomeSentences) {
    const QString schema = "Súbor „%1“ má nepodporovanú schému IFC (%2). Podporované sú IFC2X3, IFC4 a IFC4X3 — "
                           "exportuj model z CAD programu znova v niektorej z nich.";
    const QString unreadable =
        "Súbor „%1“ sa nedá prečítať ako IFC (poškodený alebo neúplný). Exportuj model z CAD programu znova.";
    const QString nothing = "V súbore „%1“ sa nenašiel žiadny prvok s geometriou, ktorý by sa dal previesť "
                            "(nosník, stĺp, plech). Skontroluj, či export IFC obsahuje 3D geometriu "
                            "(Representation) oceľových prvkov.";
    const struct {
        const char* action;
        QString sentence;  // ChybaIfc
        QString other;     // otherwise: the failure's own text
    } cases[] = {
        {"schema:Unsupported schema: IFC5", schema.arg("m.ifc", "IFC5"), ""},
        {"schema:  no colon here ", schema.arg("m.ifc", "no colon here"), ""},
        {"io:UNABLE to Open File for reading", unreadable.arg("m.ifc"), ""},
        {"io:disk on fire", "", "IoError: disk on fire"},
        {"worker:SchemaError: Unsupported schema: IFC9", schema.arg("m.ifc", "IFC9"), ""},
        {"worker:IoError: Unable to open file x", unreadable.arg("m.ifc"), ""},
        {"worker:ValueError: odd", "", "RuntimeError: worker for m.ifc failed before converting a group: ValueError: odd"},
        {"value", "", "ValueError: bad"},
        {"none", nothing.arg("m.ifc"), ""},
    };
    for (const auto& c : cases) {
        const QString ifc = model(c.action, "sub/m.ifc");
        try {
            prevod(ifc, path("o"));
            ADD_FAILURE() << c.action;
        } catch (const ChybaIfc& e) {
            EXPECT_EQ(e.reason(), c.sentence) << c.action;
        } catch (...) {
            EXPECT_EQ(sprava_chyby(std::current_exception()), c.other) << c.action;
        }
    }
}

TEST_F(Prevod, RefusalsBeforeAnythingIsCreated) {
    sluzby().dostupnost = [] { return std::pair<bool, QString>(false, "OCP / ifc2nc1: ValueError: odd"); };
    try {
        prevod(model("rows"), path("never"));
        ADD_FAILURE();
    } catch (const ChybaIfc&) {
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.type_name(), "RuntimeError");
        EXPECT_EQ(e.reason(), "OCP / ifc2nc1: ValueError: odd");
    }
    sluzby().dostupnost = {};
    EXPECT_THROW(prevod(path("missing.ifc"), path("never")), ChybaIfc);
    EXPECT_FALSE(QFileInfo::exists(path("never")));
    // This installation has what a conversion needs.
    EXPECT_EQ(dostupne(), (std::pair<bool, QString>(true, "")));
}

// --- progress and the summary from the disk -----------------------------------------

TEST_F(Prevod, ProgressCountsAndPartialSummary) {
    EXPECT_EQ(priebeh(path("none")), 0);
    EXPECT_EQ(_pocet_suborov(path("none"), ".nc1"), 0);
    for (const char* f : {"o/nc1/a.nc1", "o/nc1/B.NC1", "o/nc1/c.nc1", "o/nc1/a.nc1.tmp", "o/suspect/d.nc1",
                          "o/step/a.stp", "o/step/b.STP"})
        testsupport::write_file(path(f), "x");
    QDir().mkpath(path("o/nc1/sub.nc1"));
    EXPECT_EQ(_pocet_suborov(path("o/nc1"), ".nc1"), 4);
    EXPECT_EQ(priebeh(path("o")), 5);

    Suhrn s = ciastocny_suhrn("m.ifc", path("o"));
    EXPECT_TRUE(s.riadky.empty());
    EXPECT_TRUE(s.pocty.empty());
    EXPECT_EQ(s.nc1, 4);
    EXPECT_EQ(s.step_diely, 2);
    EXPECT_FALSE(s.zostava);
    EXPECT_EQ(s.sekundy, 0.0);
    zapis_vystup(path("o"));
    s = ciastocny_suhrn("m.ifc", path("o"));
    EXPECT_EQ(s.riadky.size(), 3u);
    EXPECT_EQ(s.pocty.size(), 3u);
    EXPECT_TRUE(s.zostava);
}

TEST(PrevodTransport, OptionsAndSummaryCrossProcessesWhole) {
    Moznosti m;
    m.nc1 = false;
    m.jobs = 3;
    m.vola = HoleSettings{false, {{std::nullopt, 14.0, 1.0}, {16.0, std::nullopt, 0.1 + 0.2}}};
    const Moznosti back = moznosti_from_json(base::parse_json(moznosti_to_json(m).dump()));
    EXPECT_EQ(back.nc1, false);
    EXPECT_EQ(back.jobs, 3);
    EXPECT_EQ(back.vola, m.vola);
    EXPECT_FALSE(moznosti_from_json(moznosti_to_json(Moznosti{})).vola.has_value());

    Suhrn s{"ž.ifc", "out", {{"A", "OK", 2, "HEA200", ""}, {"B", "", -1, "", "a | b"}}, {{"OK", 1}, {"", 1}}};
    s.nc1 = 7;
    s.step_diely = 2;
    s.zostava = true;
    s.sekundy = 0.1 + 0.2;
    const Suhrn t = suhrn_from_json(base::parse_json(suhrn_to_json(s).dump()));
    EXPECT_EQ(t.ifc, s.ifc);
    EXPECT_EQ(t.riadky, s.riadky);
    EXPECT_EQ(t.pocty, s.pocty);
    EXPECT_EQ(t.nc1, 7);
    EXPECT_EQ(t.step_diely, 2);
    EXPECT_TRUE(t.zostava);
    EXPECT_EQ(t.sekundy, s.sekundy);
}

// --- the real child ----------------------------------------------------------------------

namespace {
std::optional<Sprava> cakaj(Beh& b, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - t0 < limit) {
        if (auto s = b.sprava()) return s;
        if (!b.zije()) return b.sprava();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}
}  // namespace

TEST_F(Prevod, ChildReportsItsOneResult) {
    // A finished run: the whole summary comes back.
    auto b = spusti_proces(model("rows"), path("ok"));
    std::optional<Sprava> s = cakaj(*b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->druh, "ok");
    ASSERT_TRUE(s->suhrn);
    EXPECT_EQ(s->suhrn->riadky, precitaj_report(path("ok")));
    EXPECT_EQ(s->suhrn->nc1, 2);
    EXPECT_TRUE(s->suhrn->zostava);
    const auto t0 = std::chrono::steady_clock::now();
    while (b->zije() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(b->zije());
    EXPECT_FALSE(b->sprava());  // one message only

    // A refused file: its sentence alone; another failure with its kind.
    b = spusti_proces(path("missing.ifc"), path("no"));
    s = cakaj(*b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->druh, "chyba");
    EXPECT_EQ(s->text, "Súbor „missing.ifc“ sa nenašiel.");
    b = spusti_proces(model("value"), path("no"));
    s = cakaj(*b);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "ValueError: bad");

    // A crash leaves no message; the folder tells what was done.
    b = spusti_proces(model("crash"), path("crash"));
    EXPECT_FALSE(cakaj(*b));
    EXPECT_FALSE(b->zije());
    EXPECT_TRUE(ciastocny_suhrn("m.ifc", path("crash")).riadky.empty());
}

TEST_F(Prevod, StopEndsTheWholeTree) {
    zastav(nullptr);
    auto b = spusti_proces(model("hang"), path("hang"));
    const QString pid_file = vnuk_pid_subor(path("hang"));
    const auto t0 = std::chrono::steady_clock::now();
    while (!QFileInfo::exists(pid_file) && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(QFileInfo::exists(pid_file));
    const long long vnuk = base::read_bytes(pid_file).toLongLong();
    const long long dieta = b->proces()->pid();
    ASSERT_GT(vnuk, 0);
    EXPECT_TRUE(bezi(vnuk));
    EXPECT_TRUE(b->zije());

    zastav(b->proces());
    EXPECT_FALSE(b->zije());
    EXPECT_FALSE(bezi(dieta));
    const auto t1 = std::chrono::steady_clock::now();
    while (bezi(vnuk) && std::chrono::steady_clock::now() - t1 < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(bezi(vnuk)) << "the worker of the stopped child survived";
    EXPECT_FALSE(b->sprava());
    zastav(b->proces());  // an ended child: nothing
}

TEST_F(Prevod, RealModelsThroughTheConverter) {
    VELBRANT_REQUIRE_FIXTURE(slabs, "IfcOpenShell/test/input/ifcopenshell_halfspaces.ifc");
    VELBRANT_REQUIRE_FIXTURE(beam, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    Moznosti one;
    one.jobs = 1;
    try {
        prevod(slabs, path("slabs"), one, [](const QString&) {});
        ADD_FAILURE() << "a model of slabs only has nothing to convert";
    } catch (const ChybaIfc& e) {
        EXPECT_EQ(e.reason(), "V súbore „ifcopenshell_halfspaces.ifc“ sa nenašiel žiadny prvok s geometriou, ktorý by "
                              "sa dal previesť (nosník, stĺp, plech). Skontroluj, či export IFC obsahuje 3D geometriu "
                              "(Representation) oceľových prvkov.");
    }
    const Suhrn s = prevod(beam, path("beam"), one, [](const QString&) {});
    ASSERT_EQ(s.riadky.size(), 1u);
    EXPECT_EQ(s.riadky[0].znacka, "Spikerslag");
    EXPECT_EQ(s.riadky[0].kusov, 1);
    EXPECT_EQ(s.pocty.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(path("beam/report.csv")));
    EXPECT_TRUE(QFileInfo::exists(path("beam/SUMMARY.txt")));

    // In a child with two workers of its own (grandchildren of this program).
    Moznosti two;
    two.jobs = 2;
    auto b = spusti_proces(beam, path("beam2"), two);
    const std::optional<Sprava> m = cakaj(*b, std::chrono::seconds(240));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->druh, "ok") << m->text.toStdString();
    ASSERT_EQ(m->suhrn->riadky.size(), 1u);
    EXPECT_EQ(m->suhrn->riadky[0], s.riadky[0]);
}

}  // namespace prevod_test
