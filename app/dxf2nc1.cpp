// dxf2nc1: DXF shop drawings to DSTV NC1 part files through the assembled
// drawing engine, with a report, and on request the order check against a
// bill of materials.
//
//   dxf2nc1 -o OUT [--isolate] [--jobs N] [--timeout S] [--kusovnik BILL] FILE|FOLDER…
//
// Folders are searched recursively for *.dxf. Cut-outs the user stored
// beside a drawing (<drawing>.vykroje.json) are read with it. Every part
// without an error in `kontrola` is written as OUT/<position>.nc1 (a
// position that names no file safely has its characters replaced; one met
// again gets "-2", "-3", …, which the report says); OUT/report.csv has one
// row per part (file, position, count, section, length, holes, nc1,
// kontrola, varovania, info, kolizie, seconds) and one row per drawing that
// failed or gave no part, with the reason. With --kusovnik the parts are
// paired with the bill's items and the order check is written as
// OUT/kontrola_zakazky.csv and .xlsx. One line per drawing and a summary
// are printed. The exit status is 0 only when every part was written
// without a collision, no drawing failed, no position came twice and every
// row of the order check agrees; 1 otherwise; 2 on a wrong command line.
// An automatic part that the merge with stored cut-outs dropped and no
// cut-out replaced keeps its row, with an error naming the merge, and its
// line under the drawing's.
// With --isolate (implied by --jobs N > 1 and --timeout) each drawing is
// converted in a worker process of this program within --timeout seconds
// (300), --jobs of them at once, so that a crash or a hang costs only that
// drawing.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"
#include "base/csv.hpp"
#include "base/py/pynum.hpp"
#include "base/pricina.hpp"
#include "base/run.hpp"
#include "base/text.hpp"
#include "base/walk.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/hmotnost.hpp"
#include "drawing/prevod/prevod.hpp"
#include "order/citacky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/vykroje/vykroje.hpp"
#include "profiles/svet/svet.hpp"

namespace {

using base::Json;
using Clock = std::chrono::steady_clock;

std::string s8(const QString& t) { return t.toStdString(); }
const QStringList STLPCE = {QStringLiteral("file"),     QStringLiteral("position"),  QStringLiteral("count"),
                            QStringLiteral("section"),  QStringLiteral("length"),    QStringLiteral("holes"),
                            QStringLiteral("nc1"),      QStringLiteral("kontrola"),  QStringLiteral("varovania"),
                            QStringLiteral("info"),     QStringLiteral("kolizie"),   QStringLiteral("seconds")};

// One part of a drawing as the report, the writer and the order check need it.
struct Riadok {
    QString pozicia, profil, kod, akost;
    int pocet = 0;
    double dlzka = 0.0, h = 0.0, b = 0.0, tw = 0.0, tf = 0.0;
    int diery = 0;
    // What the piece weighs, read from the whole record (its outlines,
    // cut-outs and holes): for the order check, which holds the bill's
    // weights against it.
    std::optional<drawing::diery::HmotnostKusa> hmotnost;
    QStringList kontrola, varovania, info, kolizie;
    QString nc1;  // the NC1 text of a part that passed
};

// One drawing: its parts, and the reasons it failed or gave none.
struct Vykres {
    QString subor;
    double sekundy = 0.0;
    std::vector<Riadok> riadky;
    QStringList chyby;
};

// One drawing through the engine: its parts, their NC1 texts, the time
// taken. The drawing leaves the reading cache afterwards, so that a run over
// many drawings keeps one in memory at a time.
Vykres preved(const QString& subor) {
    Vykres v;
    v.subor = subor;
    const auto t0 = Clock::now();
    try {
        std::optional<std::vector<drawing::prevod::Vykroj>> vykroje;
        if (const std::optional<order::vykroje::UlozeneVykroje> u = order::vykroje::ulozene_vykroje(subor)) {
            if (!u->chyba.isEmpty()) v.chyby << u->chyba;
            if (u->vynechane > 0)
                v.chyby << QStringLiteral("%1 z uložených výkrojov (%2) sa nedá prečítať — vynechané, diely z nich chýbajú")
                               .arg(u->vynechane)
                               .arg(QFileInfo(order::vykroje::subor_vykrojov(subor)).fileName());
            if (!u->vykroje.empty()) vykroje = u->vykroje;
        }
        const drawing::prevod::Zoznam out = drawing::prevod::spracuj(subor, vykroje, true, order::uplne_citacky());
        const QString meno = QFileInfo(subor).completeBaseName();
        for (const drawing::diery::Vysledok& r : out) {
            Riadok x;
            x.pozicia = r.pozicia;
            x.profil = r.profil;
            x.kod = r.kod;
            x.akost = r.akost;
            x.pocet = r.pocet;
            x.dlzka = r.dlzka;
            x.h = r.h, x.b = r.b, x.tw = r.tw, x.tf = r.tf;
            x.diery = static_cast<int>(r.diery.size());
            x.hmotnost = drawing::diery::hmotnost_kusa(r);
            x.kontrola = r.kontrola;
            x.varovania = r.varovania;
            x.info = r.info;
            x.kolizie = r.kolizie;
            if (x.kontrola.isEmpty()) {
                try {
                    x.nc1 = drawing::diery::nc1_text(r, QString(), meno);
                } catch (const std::exception& e) {
                    x.kontrola << QStringLiteral("NC1 sa nezapísal: ") + QString::fromUtf8(e.what());
                }
            }
            v.riadky.push_back(std::move(x));
        }
        if (out.empty()) v.chyby << QStringLiteral("výkres nedal žiadny diel");
    } catch (const std::exception& e) {
        v.chyby << QString::fromUtf8(e.what());
    } catch (...) {
        v.chyby << QStringLiteral("neznáma chyba");
    }
    v.sekundy = std::chrono::duration<double>(Clock::now() - t0).count();
    try {
        namespace ddl = drawing::diely;
        const ddl::Kluc k = ddl::kluc(subor);
        ddl::DOCS().erase(k);
        ddl::POHLADY().erase(k);
        ddl::OPRAVENE().erase(k);
    } catch (const std::exception&) {
    }
    return v;
}

Json zoznam(const QStringList& l) {
    Json a = Json::array();
    for (const QString& t : l) a.push_back(s8(t));
    return a;
}

QStringList zo_zoznamu(const Json& a) {
    QStringList l;
    if (a.is_array())
        for (const Json& t : a)
            if (t.is_string()) l << base::to_q(t.get<std::string>());
    return l;
}

Json do_json(const Vykres& v) {
    Json j = {{"subor", s8(v.subor)}, {"sekundy", v.sekundy}, {"chyby", zoznam(v.chyby)}, {"riadky", Json::array()}};
    for (const Riadok& r : v.riadky)
        j["riadky"].push_back({{"pozicia", s8(r.pozicia)},
                               {"profil", s8(r.profil)},
                               {"kod", s8(r.kod)},
                               {"akost", s8(r.akost)},
                               {"pocet", r.pocet},
                               {"dlzka", r.dlzka},
                               {"h", r.h},
                               {"b", r.b},
                               {"tw", r.tw},
                               {"tf", r.tf},
                               {"diery", r.diery},
                               {"hmotnost", r.hmotnost ? Json::array({r.hmotnost->netto, r.hmotnost->brutto}) : Json()},
                               {"kontrola", zoznam(r.kontrola)},
                               {"varovania", zoznam(r.varovania)},
                               {"info", zoznam(r.info)},
                               {"kolizie", zoznam(r.kolizie)},
                               {"nc1", s8(r.nc1)}});
    return j;
}

Vykres z_json(const Json& j) {
    Vykres v;
    v.subor = base::to_q(j.value("subor", std::string()));
    v.sekundy = j.value("sekundy", 0.0);
    v.chyby = zo_zoznamu(j.value("chyby", Json::array()));
    for (const Json& r : j.value("riadky", Json::array())) {
        Riadok x;
        x.pozicia = base::to_q(r.value("pozicia", std::string()));
        x.profil = base::to_q(r.value("profil", std::string()));
        x.kod = base::to_q(r.value("kod", std::string()));
        x.akost = base::to_q(r.value("akost", std::string()));
        x.pocet = r.value("pocet", 0);
        x.dlzka = r.value("dlzka", 0.0);
        x.h = r.value("h", 0.0), x.b = r.value("b", 0.0), x.tw = r.value("tw", 0.0), x.tf = r.value("tf", 0.0);
        x.diery = r.value("diery", 0);
        if (const Json& w = r.value("hmotnost", Json());
            w.is_array() && w.size() == 2 && w[0].is_number() && w[1].is_number())
            x.hmotnost = drawing::diery::HmotnostKusa{w[0].get<double>(), w[1].get<double>()};
        x.kontrola = zo_zoznamu(r.value("kontrola", Json::array()));
        x.varovania = zo_zoznamu(r.value("varovania", Json::array()));
        x.info = zo_zoznamu(r.value("info", Json::array()));
        x.kolizie = zo_zoznamu(r.value("kolizie", Json::array()));
        x.nc1 = base::to_q(r.value("nc1", std::string()));
        v.riadky.push_back(std::move(x));
    }
    return v;
}

// The worker: converts the drawings it is given, one message each, in order.
const base::child::TaskRegistration PRACOVNIK("dxf2nc1", [](const Json& args, base::child::Channel& ch) {
    for (const Json& s : args.value("subory", Json::array())) ch.send(do_json(preved(base::to_q(s.get<std::string>()))));
    return 0;
});

// A path that names no drawing to read, with the reason.
struct Nenajdeny {
    QString cesta;
    QString dovod;
};

// Why `fi` is no drawing file to read; empty for a regular file. A device,
// a FIFO or a socket under a drawing's name would block the reader or never
// end.
QString nie_je_vykres(const QFileInfo& fi) {
    if (fi.isFile()) return {};
    if (!fi.exists()) {
        // A link that leads to a loop or to nothing is named as such.
        const base::PricinaNeotvorenia p = base::pricina_neotvorenia(fi.filePath());
        if (p.druh == base::Neotvorenie::SluckaOdkazov || p.druh == base::Neotvorenie::OdkazNaNic)
            return base::pricina_slovom(p);
        return QStringLiteral("súbor neexistuje");
    }
    return QStringLiteral("nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka) — nečíta sa");
}

// The drawings named on the command line, folders searched for *.dxf in
// any letter case through the one walk of base/walk.hpp, each file once, in
// the order given (a folder's files sorted). What is named or found but is
// no regular file, or no file a reader opens (a name that is no UTF-8, a
// folder that cannot be listed), goes to `chyby`.
QStringList vykresy(const QStringList& vstupy, std::vector<Nenajdeny>& chyby) {
    QStringList out;
    std::set<QString> videne;
    for (const base::WalkEntry& e : base::walk(vstupy, base::ends_with_any({QStringLiteral(".dxf")}))) {
        if (e.why.druh != base::Neotvorenie::Nic) {
            chyby.push_back({QFileInfo(base::fs_shown(e.path)).absoluteFilePath(), base::pricina_slovom(e.why)});
            continue;
        }
        const QFileInfo fi(e.path);
        const QString a = fi.absoluteFilePath();
        if (!videne.insert(a).second) continue;
        if (const QString dovod = nie_je_vykres(fi); !dovod.isEmpty())
            chyby.push_back({fi.exists() ? a : e.path, dovod});
        else
            out << a;
    }
    return out;
}

// A file name for a position: characters no file system takes become "_".
QString bezpecne(const QString& pozicia) {
    QString t = pozicia.trimmed();
    for (QChar& c : t)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    if (t.isEmpty() || t == QStringLiteral(".") || t == QStringLiteral("..")) t = QStringLiteral("_") + t;
    return t;
}

// Writes one NC1 file: a temporary file made new beside it, renamed over it,
// so a reader never sees half a file and a link under its name is replaced,
// never written through. Unlike the program's own files it is not synced to
// the disk one by one (thousands of parts would wait on it).
void zapis_nc1(const QString& cesta, const QByteArray& data) { base::atomic_write(cesta, data, false); }

const char* const USAGE =
    "usage: dxf2nc1 [-h] -o OUTDIR [--isolate] [--jobs JOBS] [--timeout TIMEOUT] [--kusovnik BILL]\n"
    "               inputs [inputs ...]\n";

const char* const POMOC =
    "\n"
    "DXF shop drawings (Tekla, Bocad, HiCAD, Advance Steel, flat drawings of any CAD program, 1:1 flame-cut\n"
    "files) to DSTV NC1 part files, with report.csv and, on request, the order check against a bill.\n"
    "\n"
    "positional arguments:\n"
    "  inputs                DXF files and/or folders (searched recursively for *.dxf); cut-outs stored\n"
    "                        beside a drawing as <drawing>.vykroje.json are read with it\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  -o OUTDIR, --outdir OUTDIR\n"
    "                        <position>.nc1 per part without errors, report.csv\n"
    "  --isolate             convert every drawing in a worker process of its own (crash / hang safe)\n"
    "  --jobs JOBS           worker processes at once (more than 1 implies --isolate)\n"
    "  --timeout TIMEOUT     seconds per drawing in a worker (default 300; implies --isolate)\n"
    "  --kusovnik BILL, --bill BILL\n"
    "                        bill of materials (.xlsx, .xlsm, .xls, .csv, .txt, .pdf): pair its items with\n"
    "                        the parts read and write kontrola_zakazky.csv and kontrola_zakazky.xlsx\n"
    "\n"
    "exit status: 0 when every part was written without a collision and every row of the order check\n"
    "agrees, 1 when a part needs a manual fix, collides, comes twice, a drawing failed or the order check\n"
    "differs, 2 on a wrong command line\n";

int pouzitie(const QString& chyba = {}) {
    if (!chyba.isEmpty()) {
        std::fprintf(stderr, "%s", USAGE);
        std::fprintf(stderr, "dxf2nc1: error: %s\n", qPrintable(chyba));
        return 2;
    }
    std::printf("%s%s", USAGE, POMOC);
    return 0;
}

struct Moznosti {
    QString out_dir;
    bool izoluj = false;
    int jobs = 1;
    double timeout = 300.0;
    QString kusovnik;
    QStringList vstupy;
};

// The command line; an error text, or none.
std::optional<QString> citaj_prikaz(QStringList args, Moznosti& m, bool& pomoc) {
    bool len_vstupy = false;  // after "--" every word is an input
    for (int i = 0; i < args.size(); ++i) {
        QString a = args[i];
        if (len_vstupy) {
            m.vstupy << a;
            continue;
        }
        if (a == QStringLiteral("--")) {
            len_vstupy = true;
            continue;
        }
        std::optional<QString> hodnota;
        if (a.startsWith(QStringLiteral("--")) && a.contains(QLatin1Char('='))) {
            hodnota = a.section(QLatin1Char('='), 1);
            a = a.section(QLatin1Char('='), 0, 0);
        }
        auto dalsi = [&]() -> std::optional<QString> {
            if (hodnota) return hodnota;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == QStringLiteral("-h") || a == QStringLiteral("--help")) {
            pomoc = true;
            return std::nullopt;
        }
        if (a == QStringLiteral("-o") || a == QStringLiteral("--outdir") || a == QStringLiteral("--out")) {
            const auto v = dalsi();
            if (!v || v->isEmpty()) return QStringLiteral("argument -o/--outdir: expected one argument");
            m.out_dir = *v;
        } else if (a == QStringLiteral("--isolate")) {
            m.izoluj = true;
        } else if (a == QStringLiteral("--jobs") || a == QStringLiteral("-j")) {
            const auto v = dalsi();
            bool ok = false;
            m.jobs = v ? v->toInt(&ok) : 0;
            if (!ok || m.jobs < 1) return QStringLiteral("argument --jobs: a whole number of at least 1 expected");
            if (m.jobs > 1) m.izoluj = true;
        } else if (a == QStringLiteral("--timeout")) {
            const auto v = dalsi();
            bool ok = false;
            m.timeout = v ? v->toDouble(&ok) : 0.0;
            if (!ok || !(m.timeout > 0) || !std::isfinite(m.timeout) || m.timeout > 1e7)
                return QStringLiteral("argument --timeout: a positive number of seconds expected");
            m.izoluj = true;
        } else if (a == QStringLiteral("--kusovnik") || a == QStringLiteral("--bill")) {
            const auto v = dalsi();
            if (!v || v->isEmpty()) return QStringLiteral("argument --kusovnik: expected one argument");
            if (!m.kusovnik.isEmpty()) return QStringLiteral("argument --kusovnik: one bill per run");
            m.kusovnik = *v;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return QStringLiteral("unrecognized arguments: ") + a;
        } else {
            m.vstupy << a;
        }
    }
    if (m.out_dir.isEmpty()) return QStringLiteral("the following arguments are required: -o/--outdir");
    if (m.vstupy.isEmpty()) return QStringLiteral("the following arguments are required: inputs");
    return std::nullopt;
}

// The drawings in worker processes: batches of drawings to workers, each
// drawing within the time limit from the worker's last answer. A worker
// that crashes or overruns costs the drawing it was on; the rest of its
// batch goes to another worker.
std::vector<Vykres> v_pracovnikoch(const QStringList& subory, const Moznosti& m,
                                   const std::function<void(const Vykres&)>& hotovy) {
    const int jobs = std::min<int>(m.jobs, std::max<int>(1, static_cast<int>(subory.size())));
    // A few batches per worker keep them all busy to the end.
    const qsizetype davka = std::max<qsizetype>(1, subory.size() / (4 * jobs));
    std::deque<QStringList> fronta;
    for (qsizetype i = 0; i < subory.size(); i += davka) fronta.push_back(subory.mid(i, davka));
    const auto limit = std::chrono::milliseconds(static_cast<long long>(m.timeout * 1000.0));
    struct Beh {
        std::unique_ptr<base::child::Process> p;
        QStringList subory;  // the batch
        qsizetype hotovych = 0;
        Clock::time_point posledna;
    };
    std::vector<Beh> behy;
    std::map<QString, Vykres> podla_suboru;
    auto prijmi = [&](Beh& b, const std::vector<Json>& spravy) {
        for (const Json& s : spravy) {
            if (!s.is_object() || !s.contains("subor")) continue;
            Vykres v = z_json(s);
            ++b.hotovych;
            b.posledna = Clock::now();
            hotovy(v);
            podla_suboru[v.subor] = std::move(v);
        }
    };
    auto dokonci = [&](Beh& b, const base::child::Result& res, bool prekrocil) {
        prijmi(b, res.messages);
        if (b.hotovych >= b.subory.size()) return;
        // The drawing the worker was on when it ended; the rest are sent again.
        Vykres v;
        v.subor = b.subory[b.hotovych];
        if (prekrocil)
            v.chyby << QStringLiteral("prevod nedobehol do %1 s").arg(base::py::qfmt_g(m.timeout));
        else
            v.chyby << QStringLiteral("pracovný proces skončil (%1, kód %2): %3")
                           .arg(QString::fromLatin1(base::child::outcome_name(res.outcome)))
                           .arg(res.exit_code)
                           .arg(base::to_q(res.stderr_tail).trimmed().right(300));
        hotovy(v);
        podla_suboru[v.subor] = std::move(v);
        if (b.hotovych + 1 < b.subory.size()) fronta.push_front(b.subory.mid(b.hotovych + 1));
    };
    while (!fronta.empty() || !behy.empty()) {
        // A stop asked of the run: the workers end at once, the drawings
        // they finished keep their rows, the rest is not converted.
        if (base::stop_requested()) {
            for (Beh& b : behy) {
                b.p->kill();
                prijmi(b, b.p->wait().messages);
            }
            break;
        }
        while (!fronta.empty() && static_cast<int>(behy.size()) < jobs) {
            Beh b;
            b.subory = fronta.front();
            fronta.pop_front();
            base::child::Options o;
            o.task = "dxf2nc1";
            Json zoz = Json::array();
            for (const QString& s : b.subory) zoz.push_back(s8(s));
            o.args = {{"subory", zoz}};
            o.ends_with_parent = true;
            b.p = std::make_unique<base::child::Process>(o);
            b.posledna = Clock::now();
            if (!b.p->start()) {
                dokonci(b, b.p->wait(), false);
                continue;
            }
            behy.push_back(std::move(b));
        }
        bool skoncil = false;
        for (auto it = behy.begin(); it != behy.end();) {
            prijmi(*it, it->p->poll());
            const bool prekrocil = it->p->running() && Clock::now() - it->posledna > limit;
            if (prekrocil) it->p->kill();
            if (prekrocil || !it->p->running()) {
                dokonci(*it, it->p->wait(), prekrocil);
                it = behy.erase(it);
                skoncil = true;
            } else {
                ++it;
            }
        }
        if (!skoncil && !behy.empty()) {
            // Wait for the first worker's next answer, but never past anyone's limit.
            auto cakaj = std::chrono::milliseconds(50);
            for (const Beh& b : behy) {
                const auto zostava = std::chrono::duration_cast<std::chrono::milliseconds>(b.posledna + limit - Clock::now());
                cakaj = std::max(std::chrono::milliseconds(1), std::min(cakaj, zostava));
            }
            prijmi(behy.front(), behy.front().p->poll(cakaj));
        }
    }
    std::vector<Vykres> out;
    out.reserve(static_cast<size_t>(subory.size()));
    for (const QString& s : subory)
        if (const auto it = podla_suboru.find(s); it != podla_suboru.end()) out.push_back(std::move(it->second));
    return out;
}

QString spoj(const QStringList& l) { return l.join(QStringLiteral(" | ")); }

// Why a file of the run was not written, in the program's words: a write
// past the file-size limit of the run is named so; another reason is the
// system's.
QString dovod_zapisu(const std::exception& e) {
    static const QString limit =
        QStringLiteral(": not written: the file would be larger than the file-size limit of this run (");
    const QString dovod = QString::fromUtf8(e.what());
    const qsizetype k = dovod.indexOf(limit);
    if (k < 0) return dovod;
    return dovod.left(k) + QStringLiteral(": súbor by bol väčší ako limit veľkosti súborov tohto behu (") +
           dovod.mid(k + limit.size());
}

// The workbook library writes lines of its own on the standard error when
// a write fails (naming its temporary file); the run names the failure
// itself, so they are kept off the console while the workbook is written.
class BezHlasovKniznice {
public:
    BezHlasovKniznice() {
#ifndef _WIN32
        std::fflush(stderr);
        povodny_ = ::dup(2);
        const int nic = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (povodny_ >= 0 && nic >= 0) ::dup2(nic, 2);
        if (nic >= 0) ::close(nic);
#endif
    }
    ~BezHlasovKniznice() {
#ifndef _WIN32
        std::fflush(stderr);
        if (povodny_ >= 0) {
            ::dup2(povodny_, 2);
            ::close(povodny_);
        }
#endif
    }
    BezHlasovKniznice(const BezHlasovKniznice&) = delete;
    BezHlasovKniznice& operator=(const BezHlasovKniznice&) = delete;

private:
    int povodny_ = -1;
};

void riadok_priebehu(int i, int n, const Vykres& v) {
    int nc1 = 0, rucne = 0;
    for (const Riadok& r : v.riadky) (r.kontrola.isEmpty() ? nc1 : rucne) += 1;
    std::printf("[%d/%d] %s: %d dielov, %d bez chyby, %d na ručnú prácu%s (%.2f s)\n", i, n,
                qPrintable(QFileInfo(v.subor).fileName()), static_cast<int>(v.riadky.size()), nc1, rucne,
                v.chyby.isEmpty() ? "" : qPrintable(QStringLiteral(" — ") + v.chyby.join(QStringLiteral("; "))),
                v.sekundy);
    // What the merge with the user's cut-outs dropped is named here too, not
    // only in report.csv.
    for (const Riadok& r : v.riadky)
        for (const QString& k : r.kontrola)
            if (k.startsWith(order::vykroje::ODSTRANENY_AUTOMATICKY)) std::printf("  %s\n", qPrintable(k));
    std::fflush(stdout);
}

int beh(const Moznosti& m);

}  // namespace

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    QCoreApplication app(argc, argv);
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;
    base::install_stop_handlers();

    // A name that is no UTF-8 is read as the system gives it, not lost.
    const QStringList args = base::fs_arguments(argc, argv);
    Moznosti m;
    bool pomoc = false;
    if (const std::optional<QString> chyba = citaj_prikaz(args, m, pomoc)) return pouzitie(*chyba);
    if (pomoc) return pouzitie();
    // A bill that is there but no file to read (a folder, a device, a FIFO)
    // is refused by the bill reader with the reason, as the run's result.
    if (!m.kusovnik.isEmpty() && !QFileInfo::exists(m.kusovnik))
        return pouzitie(QStringLiteral("argument --kusovnik: no such file: ") + m.kusovnik);
    // Whatever the run meets (an output folder it cannot write, a bill it
    // cannot read), it ends with the reason and a failure, never by an
    // exception that leaves it.
    try {
        return beh(m);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "dxf2nc1: error: %s\n", qPrintable(base::describe(e)));
        return 1;
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "dxf2nc1: error: unknown failure\n");
        return 1;
    }
}

namespace {

int beh(const Moznosti& m) {
    std::vector<Nenajdeny> nenajdene;
    const QStringList subory = vykresy(m.vstupy, nenajdene);
    // Inputs that name no drawing at all are no run that converted everything.
    if (subory.isEmpty() && nenajdene.empty()) {
        std::fprintf(stderr, "dxf2nc1: error: no DXF file found (*.dxf) in: %s\n",
                     qPrintable(m.vstupy.join(QStringLiteral(", "))));
        return 2;
    }
    // Without the world section tables beside the program (a program
    // copied elsewhere) a section they hold would be taken from its name
    // alone: no conversion starts.
    if (const std::optional<QString> chyba = profiles::svet::chyba_tabuliek()) {
        std::fprintf(stderr, "dxf2nc1: error: %s\n", qPrintable(*chyba));
        return 2;
    }
    // The output folder is this run's until it ends: a second run into it
    // is refused at once, naming this one's process; a folder that cannot be
    // the one asked for is refused before anything is made.
    std::optional<base::OutputFolder> drzany;
    try {
        drzany.emplace(m.out_dir, QStringLiteral("dxf2nc1"));
    } catch (const base::FolderInUse& e) {
        std::fprintf(stderr, "dxf2nc1: error: %s\n", qPrintable(e.reason()));
        return 2;
    } catch (const base::FolderNameNotUtf8& e) {
        std::fprintf(stderr, "dxf2nc1: error: %s\n", qPrintable(e.reason()));
        return 1;
    }
    if (!base::make_output_folder(m.out_dir)) {
        std::fprintf(stderr, "dxf2nc1: error: the folder %s cannot be made\n", qPrintable(m.out_dir));
        return 1;
    }
    // The engine, assembled before any drawing (the workers assemble their own).
    (void)order::uplne_citacky();

    for (const Nenajdeny& n : nenajdene)
        std::fprintf(stderr, "dxf2nc1: %s: %s\n", qPrintable(n.cesta), qPrintable(n.dovod));

    const auto t0 = Clock::now();
    const int n = static_cast<int>(subory.size());
    int poradie = 0;
    auto hotovy = [&](const Vykres& v) { riadok_priebehu(++poradie, n, v); };
    std::vector<Vykres> vysledky;
    if (m.izoluj && n > 0) {
        vysledky = v_pracovnikoch(subory, m, hotovy);
    } else {
        vysledky.reserve(static_cast<size_t>(n));
        for (const QString& s : subory) {
            if (base::stop_requested()) break;
            vysledky.push_back(preved(s));
            hotovy(vysledky.back());
        }
    }
    // Stopped: the drawings read are written and reported, the order check
    // (which would miss the parts of the others) is not made. A stop asked
    // once every drawing is read, while the NC1 files are written, ends the
    // writing after the drawing under way: the report holds the drawings
    // whose files are written.
    const bool pri_citani = base::stop_requested();
    bool zastavene = pri_citani;

    // The NC1 files and the report, in the order of the drawings.
    std::map<QString, QString> mena;  // lower-case file name -> the drawing it came from
    std::vector<QStringList> report{STLPCE};
    int n_dielov = 0, n_nc1 = 0, n_rucne = 0, n_kolizie = 0, n_dvakrat = 0, n_zlyhalo = 0;
    // The drawn parts for the order check, with their NC1 state.
    std::vector<std::unique_ptr<drawing::diery::Vysledok>> zaznamy;
    std::vector<order::kontrola_zakazky::DielZVykresu> diely;
    for (const Vykres& v : vysledky) {
        if (!pri_citani && base::stop_requested()) {
            zastavene = true;
            break;
        }
        const QString sek = base::py::qfmt_f(v.sekundy, 3);
        const QString vykres = QFileInfo(v.subor).fileName();
        for (const Riadok& r : v.riadky) {
            ++n_dielov;
            QStringList kontrola = r.kontrola;
            QStringList varovania = r.varovania;
            QString subor_nc1;
            if (kontrola.isEmpty()) {
                const QString zaklad = bezpecne(r.pozicia);
                QString meno = zaklad;
                for (int k = 2; mena.count(meno.toLower()); ++k) meno = zaklad + QStringLiteral("-%1").arg(k);
                if (meno != zaklad) {
                    ++n_dvakrat;
                    const QString prvy = mena.at(zaklad.toLower());
                    varovania << QStringLiteral("pozícia %1 je už zapísaná z výkresu %2 — NC1 ako %3.nc1, over, ktorý diel je "
                                                "ktorý")
                                     .arg(r.pozicia, prvy, meno);
                    std::fprintf(stderr, "dxf2nc1: %s: pozícia %s už je zapísaná z %s, NC1 ako %s.nc1\n",
                                 qPrintable(vykres), qPrintable(r.pozicia), qPrintable(prvy), qPrintable(meno));
                }
                try {
                    zapis_nc1(QDir(m.out_dir).filePath(meno + QStringLiteral(".nc1")), r.nc1.toUtf8());
                    mena[meno.toLower()] = vykres;
                    subor_nc1 = meno + QStringLiteral(".nc1");
                    ++n_nc1;
                } catch (const std::exception& e) {
                    kontrola << QStringLiteral("NC1 sa nezapísal: ") + dovod_zapisu(e);
                }
            }
            // A manual part leaves the file of its position that an earlier
            // run wrote into the folder: it is no file of this run, and the
            // row and the console say so.
            if (!kontrola.isEmpty() && !r.pozicia.isEmpty()) {
                const QString stary = bezpecne(r.pozicia) + QStringLiteral(".nc1");
                if (!mena.count(bezpecne(r.pozicia).toLower()) && QFileInfo(QDir(m.out_dir).filePath(stary)).isFile()) {
                    kontrola << QStringLiteral(
                                    "%1 v priečinku je z predošlého behu — tento beh ho nezapísal ani "
                                    "nenahradil, diel je na ručnú prácu")
                                    .arg(stary);
                    std::fprintf(stderr,
                                 "dxf2nc1: %s: pozícia %s je na ručnú prácu, %s v priečinku je z predošlého behu\n",
                                 qPrintable(vykres), qPrintable(r.pozicia), qPrintable(stary));
                }
            }
            if (!kontrola.isEmpty()) ++n_rucne;
            if (!r.kolizie.isEmpty()) ++n_kolizie;
            report.push_back({v.subor, r.pozicia, QString::number(r.pocet), r.profil, base::py::qfmt_g(r.dlzka), QString::number(r.diery),
                              subor_nc1, spoj(kontrola), spoj(varovania), spoj(r.info), spoj(r.kolizie), sek});
            if (!m.kusovnik.isEmpty()) {
                auto z = std::make_unique<drawing::diery::Vysledok>(r.pozicia, r.pocet, r.profil, r.dlzka);
                z->kod = r.kod;
                z->akost = r.akost;
                z->h = r.h, z->b = r.b, z->tw = r.tw, z->tf = r.tf;
                const QString stav = !kontrola.isEmpty()      ? QStringLiteral("rucne")
                                     : !r.kolizie.isEmpty()   ? QStringLiteral("overit")
                                                              : QStringLiteral("ulozene");
                diely.push_back({vykres, z.get(), stav, r.hmotnost});
                zaznamy.push_back(std::move(z));
            }
        }
        if (!v.chyby.isEmpty()) {
            ++n_zlyhalo;
            report.push_back({v.subor, QString(), QString(), QString(), QString(), QString(), QString(), spoj(v.chyby),
                              QString(), QString(), QString(), sek});
        }
    }
    for (const Nenajdeny& nn : zastavene ? std::vector<Nenajdeny>{} : nenajdene) {
        ++n_zlyhalo;
        report.push_back({nn.cesta, QString(), QString(), QString(), QString(), QString(), QString(), nn.dovod,
                          QString(), QString(), QString(), QString()});
    }
    bool zapisane = true;
    try {
        base::atomic_write_text(QDir(m.out_dir).filePath(QStringLiteral("report.csv")), base::csv::format_rows(report));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dxf2nc1: report.csv sa nezapísal: %s\n", e.what());
        zapisane = false;
    }
    const double spolu = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("dxf2nc1: %lld výkresov, %d dielov, %d NC1, %d na ručnú prácu, %d s kolíziou, %d pozícií dvakrát, "
                "%d výkresov bez dielov alebo s chybou, %.2f s\n",
                static_cast<long long>(subory.size() + nenajdene.size()), n_dielov, n_nc1, n_rucne, n_kolizie, n_dvakrat,
                n_zlyhalo, spolu);

    auto zastav = [&]() {
        std::fflush(stdout);
        std::fprintf(stderr, "dxf2nc1: %s; report of the files done: %s\n", qPrintable(base::stop_words()),
                     qPrintable(QDir(m.out_dir).filePath(QStringLiteral("report.csv"))));
        return base::stop_exit_status();
    };
    if (zastavene || base::stop_requested()) return zastav();

    // The order check against the bill.
    bool zakazka_sedi = true;
    if (!m.kusovnik.isEmpty()) {
        namespace kz = order::kontrola_zakazky;
        const kz::Kusovnik kus = kz::nacitaj_kusovnik(m.kusovnik);
        // A stop asked while the bill is read or compared: no order check
        // is written.
        if (base::stop_requested()) return zastav();
        if (!kus.chyba.isEmpty()) {
            std::printf("kontrola zakázky (%s): %s\n", qPrintable(QFileInfo(m.kusovnik).fileName()),
                        qPrintable(kus.chyba));
            zakazka_sedi = false;
        } else {
            const std::vector<kz::RiadokPorovnania> riadky = kz::porovnaj(kus, diely);
            if (base::stop_requested()) return zastav();
            try {
                kz::export_csv(riadky, QDir(m.out_dir).filePath(QStringLiteral("kontrola_zakazky.csv")));
                BezHlasovKniznice ticho;
                kz::export_xlsx(riadky, QDir(m.out_dir).filePath(QStringLiteral("kontrola_zakazky.xlsx")), &kus);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "dxf2nc1: kontrola zakázky sa nezapísala: %s\n", qPrintable(dovod_zapisu(e)));
                zapisane = false;
            }
            QStringList casti;
            for (const auto& [stav, pocet] : kz::suhrn(riadky)) {
                casti << kz::popis_stavu(stav) + QStringLiteral(" ") + QString::number(pocet);
                // Items not for processing (fasteners, assemblies) have no
                // drawing by their nature; every other state but "ok" differs.
                if (pocet > 0 && stav != QStringLiteral("ok") && stav != QStringLiteral("nespracovat")) zakazka_sedi = false;
            }
            std::printf("kontrola zakázky (%s, %lld riadkov): %s\n", qPrintable(QFileInfo(m.kusovnik).fileName()),
                        static_cast<long long>(riadky.size()), qPrintable(casti.join(QStringLiteral(", "))));
            // A workbook of several bills: the sheet taken and those passed over.
            if (const QString h = kz::harky_kusovnika(kus); !h.isEmpty()) std::printf("  %s\n", qPrintable(h));
            // Every row that differs, every agreeing one with a note (a
            // count the bill reader repaired, a section it could not judge),
            // and the remarks on the whole bill; what the reader left out of
            // the bill and what its own check found are rows without a
            // position. A long position is shown as an excerpt.
            for (const kz::RiadokPorovnania& r : riadky) {
                if ((r.stav == QStringLiteral("nespracovat") && !r.o_kusovniku) ||
                    (r.stav == QStringLiteral("ok") && r.poznamky.isEmpty()))
                    continue;
                QString l = QStringLiteral("  ") + kz::popis_stavu(r.stav);
                if (!r.pozicia.isEmpty()) l += QLatin1Char(' ') + order::kusovnik_parser::ukazka(r.pozicia);
                if (!r.poznamky.isEmpty()) l += QStringLiteral(": ") + r.poznamky.join(QStringLiteral("; "));
                std::printf("%s\n", qPrintable(l));
            }
        }
    }
    std::fflush(stdout);
    const bool vsetko = n_rucne == 0 && n_kolizie == 0 && n_dvakrat == 0 && n_zlyhalo == 0 && zakazka_sedi && zapisane;
    return vsetko ? 0 : 1;
}

}  // namespace
