// Bills of any size and shape cost bounded work and memory: files written
// here at run time (a cell of twenty million characters, archives that
// expand into 400 million characters or 30 million shared strings, sheets
// whose two cells span a whole worksheet, CSV tables of 300,000 and
// 1,500,000 rows, a COBie handover workbook) are each read in a fresh
// process of this program, which reports what it read and its peak memory.
// The contents are known from how they were written.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/tests/kusovnik_subory.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace np = order::kusovnik_parser::parser;
namespace ks = kusovnik_subory;
using base::Json;

namespace {


Json zoznam(const QStringList& l) {
    Json a = Json::array();
    for (const QString& t : l) a.push_back(t.toStdString());
    return a;
}

// One reading of a file in this process: "sheets" (load_sheets), "parse"
// (parse_file) or "kusovnik" (the order check's loader), or nothing at all
// ("none", the process's own start); what it gave, or its refusal, and the
// peak resident memory in KiB.
const base::child::TaskRegistration citanie("kusovnik-citanie", [](const Json& a, base::child::Channel& ch) {
    const QString path = QString::fromStdString(a.at("path").get<std::string>());
    const std::string mode = a.at("mode").get<std::string>();
    Json out = Json::object();
    try {
        if (mode == "sheets") {
            long long rows = 0, cells = 0;
            qsizetype longest = 0;
            Json dlzky = Json::array(), notes = Json::array();
            for (const np::Sheet& s : np::load_sheets(path)) {
                rows += static_cast<long long>(s.rows.size());
                for (size_t i = 0; i < s.rows.size(); ++i) {
                    cells += static_cast<long long>(s.rows[i].size());
                    if (!s.rows[i].empty() && dlzky.size() < 100) dlzky.push_back({i, s.rows[i].size()});
                    for (const np::Cell& c : s.rows[i])
                        if (c.kind == np::Cell::Kind::Str) longest = std::max(longest, c.s.size());
                }
                for (const QString& n : s.notes) notes.push_back(n.toStdString());
            }
            out = {{"rows", rows}, {"cells", cells}, {"longest", longest}, {"lengths", dlzky}, {"notes", notes}};
        } else if (mode == "parse") {
            Json r = np::parse_file(path);
            out = {{"ok", r.value("ok", false)},
                   {"error", r.value("error", std::string())},
                   {"n_parts", r.value("n_parts", 0LL)},
                   {"notes", r.value("notes", Json::array())}};
        } else if (mode == "kusovnik") {
            const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(path);
            out = {{"chyba", k.chyba.toStdString()}, {"items", k.diely.size()}, {"upozornenia", zoznam(k.upozornenia)}};
        }
    } catch (const base::Error& e) {
        out = {{"refused", e.type_name()}, {"reason", e.reason().toStdString()}};
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    out["peak_kib"] = static_cast<long long>(ru.ru_maxrss);
    ch.send(out);
    return 0;
});

Json v_procese(const QString& path, const char* mode) {
    base::child::Options o;
    o.task = "kusovnik-citanie";
    o.args = {{"path", path.toStdString()}, {"mode", mode}};
    const base::child::Result r = base::child::run(o);
    if (r.messages.size() != 1) {
        ADD_FAILURE() << "the reading process gave no answer: " << r.stderr_tail;
        return Json::object();
    }
    return r.messages[0];
}

constexpr long long MB = 1024;  // KiB

// What a reading may add to the memory of a process that reads nothing.
// AddressSanitizer's builds hold a shadow of every byte and red zones around
// every allocation: there the bounds are four times as wide.
#if VELBRANT_ADDRESS_SANITIZER
constexpr long long SCALE = 4;
#else
constexpr long long SCALE = 1;
#endif
long long grown(const Json& r) {
    static const long long base = v_procese(QString(), "none").value("peak_kib", 0LL);
    return r.value("peak_kib", 0LL) - base;
}

// A cell is cut at Excel's 32,767 characters with a note naming it; the
// characters a workbook holds are budgeted whether they stand inline, in the
// shared-string table or in the cells that name a shared string.
TEST(HraniceKusovnika, TextOfAnyLengthCostsBoundedWork) {
    QTemporaryDir tmp;
    const struct {
        const char* co;
        std::function<bool(const QString&)> zapis;
        const char* refused;  // the reason's start, or nullptr when it is read
        const char* note;     // a note the reading gives
    } pripady[] = {
        {"one cell of 20 million characters", [](const QString& p) { return ks::xlsx_dlha_bunka(p, 20000000); },
         nullptr, "hárok Kusovnik, bunka E3 má 20000000 znakov; číta sa len prvých 32767"},
        // A run of one letter packs a thousand times: refused by its expansion before it is read.
        {"400 cells of a million characters (400 million)",
         [](const QString& p) { return ks::xlsx_vela_textu(p, 400, 1000000); },
         "časť zošita xl/worksheets/sheet1.xml sa rozbalí z ", nullptr},
        {"30 million shared strings", [](const QString& p) { return ks::xlsx_vela_retazcov(p, 30000000); },
         "zošit obsahuje viac ako 64000000 znakov textu", nullptr},
        {"a shared string of 32,767 characters named by 5,000 cells",
         [](const QString& p) { return ks::xlsx_jeden_retazec(p, 32767, 5000); },
         "zošit obsahuje viac ako 64000000 znakov textu", nullptr},
        {"a shared string of 40,000 characters named by 3 cells",
         [](const QString& p) { return ks::xlsx_jeden_retazec(p, 40000, 3); }, nullptr,
         "hárok Kusovnik, bunka D2 má 40000 znakov; číta sa len prvých 32767"},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const QString path = tmp.filePath(QStringLiteral("t%1.xlsx").arg(n++));
        ASSERT_TRUE(p.zapis(path)) << p.co;
        const Json r = v_procese(path, "sheets");
        if (p.refused) {
            EXPECT_EQ(r.value("refused", std::string()), "ReadError") << p.co;
            EXPECT_TRUE(r.value("reason", std::string()).starts_with(p.refused)) << p.co << ": " << r.dump();
        } else {
            EXPECT_FALSE(r.contains("refused")) << p.co << ": " << r.dump();
            EXPECT_EQ(r.value("longest", 0LL), np::CELL_TEXT_LIMIT) << p.co;
            ASSERT_TRUE(r.contains("notes") && !r["notes"].empty()) << p.co;
            EXPECT_EQ(r["notes"][0], p.note) << p.co;
        }
        EXPECT_LT(grown(r), 200 * MB * SCALE) << p.co;
        QFile::remove(path);
    }
    // The cut cell's workbook is still read as the bill it holds, its note in the report.
    const QString dlha = tmp.filePath(QStringLiteral("dlha.xlsx"));
    ASSERT_TRUE(ks::xlsx_dlha_bunka(dlha, 20000000));
    const Json r = v_procese(dlha, "parse");
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["n_parts"], 1);
    EXPECT_EQ(r["notes"], Json::array({"hárok Kusovnik, bunka E3 má 20000000 znakov; číta sa len prvých 32767"}));
    // A CSV cell of a million characters: cut, and the note reaches the order check.
    const QString csv = tmp.filePath(QStringLiteral("dlha.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Pos;Profil;L\xC3\xA4nge;St\xC3\xBC" "ck\n1;IPE200;6000;2\n2;IPE200;6000;1;" + QByteArray(1000000, 'x') + "\n");
    f.close();
    const Json k = v_procese(csv, "kusovnik");
    EXPECT_EQ(k["chyba"], "");
    EXPECT_EQ(k["items"], 2);
    EXPECT_EQ(k["upozornenia"], Json::array({"bunka E3 má 1000000 znakov; číta sa len prvých 32767"}));
}

// Sheets whose few values span a whole worksheet stay as small as their
// values; a table of 300,000 part rows is read in a fraction of what its rows
// once cost (1.65 GB), and one beyond a worksheet's rows is refused before
// memory runs out (a test each: each takes long under the sanitizers).
TEST(HraniceKusovnika, SparseSheetsStaySmall) {
    QTemporaryDir tmp;
    const QString xlsx = tmp.filePath(QStringLiteral("riedky.xlsx")), xls = tmp.filePath(QStringLiteral("riedky.xls"));
    ASSERT_TRUE(ks::xlsx_riedky(xlsx));
    ASSERT_TRUE(ks::zapis(xls, ks::xls_riedky()));
    const Json a = v_procese(xlsx, "sheets");
    EXPECT_EQ(a["rows"], 1220);
    EXPECT_EQ(a["lengths"], Json::parse("[[0, 16384], [1219, 1]]"));
    EXPECT_LT(grown(a), 100 * MB * SCALE);
    const Json b = v_procese(xls, "sheets");
    EXPECT_EQ(b["rows"], 65536);
    EXPECT_EQ(b["lengths"], Json::parse("[[65535, 256]]"));
    EXPECT_LT(grown(b), 100 * MB * SCALE);
    EXPECT_EQ(v_procese(xlsx, "parse")["error"], "Nenašiel som stĺpce profil+dĺžka podľa hodnôt (neznámy/nepodporovaný layout).");
}

TEST(HraniceKusovnika, ATableOf300000RowsStaysSmall) {
    QTemporaryDir tmp;
    const QString csv10 = tmp.filePath(QStringLiteral("bill_10mb.csv"));
    ASSERT_TRUE(ks::csv_kusovnik(csv10, 300000));
    ASSERT_GT(QFile(csv10).size(), 10'000'000);
    const Json c = v_procese(csv10, "parse");
    EXPECT_EQ(c["ok"], true);
    EXPECT_EQ(c["n_parts"], 300000);
    EXPECT_LT(grown(c), 1024 * MB * SCALE);
    QFile::remove(csv10);
}

TEST(HraniceKusovnika, ATableBeyondAWorksheetIsRefusedBeforeMemoryRunsOut) {
    QTemporaryDir tmp;
    const QString csv50 = tmp.filePath(QStringLiteral("bill_50mb.csv"));
    ASSERT_TRUE(ks::csv_kusovnik(csv50, 1500000));
    ASSERT_GT(QFile(csv50).size(), 50'000'000);
    const Json d = v_procese(csv50, "parse");
    EXPECT_EQ(d.value("refused", std::string()), "ReadError");
    EXPECT_EQ(d.value("reason", std::string()), "tabuľka má viac ako 1048576 riadkov, viac, ako pojme hárok zošita");
    EXPECT_LT(grown(d), 1024 * MB * SCALE);
}

// A COBie workbook (a building model's handover sheets) has sections,
// lengths and grades in its Type sheet but no part marks: it is no bill of
// materials, and both entries say why.
TEST(HraniceKusovnika, CobieWorkbookIsNoBill) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cobie.xlsx"));
    ASSERT_TRUE(ks::cobie(path));
    const Json r = np::parse_file(path);
    EXPECT_EQ(r["ok"], false);
    EXPECT_EQ(r["error"], np::NOT_A_BILL);
    EXPECT_EQ(r["sheet"], "Type");
    // Its Type sheet alone gives the 65 types as parts, every one without a mark.
    for (const np::Sheet& s : np::load_sheets(path)) {
        if (s.title != QLatin1String("Type")) continue;
        const Json t = np::parse_grid(s.rows, s.title, QStringLiteral("cobie.xlsx"));
        EXPECT_EQ(t["n_parts"], 65);
        for (const Json& p : t["parts"]) EXPECT_TRUE(p["part"].is_null());
        EXPECT_FALSE(np::has_bill_columns(t));
    }
    const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(path);
    EXPECT_EQ(k.chyba, base::to_q(np::NOT_A_BILL));
    EXPECT_TRUE(k.diely.empty());
}

}  // namespace
