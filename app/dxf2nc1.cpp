// dxf_nc1: whole DXF shop drawings through the drawing converter with its
// complete reader table, for measuring and checking the converter on real
// and generated sheets. A tool beside the benchmarks, not a feature of the
// program.
//
//   dxf_nc1 -o OUT [--jobs N] [--timeout S] FILE|FOLDER…
//
// Folders are searched recursively for *.dxf. Every record that passed (no
// error in `kontrola`) is written as OUT/<position>.nc1 (a position that
// names no file safely has its characters replaced, one met again gets
// "-2", "-3", … and a line on standard error); OUT/report.csv has one row per
// record (file, position, count, section, length, holes, kontrola,
// varovania, info, seconds), a drawing that failed or gave no record one row
// with the reason. One summary line ends the run; the exit status is 0 only
// when every record of every drawing passed, 1 otherwise, 2 on a wrong
// command line. With --jobs N the drawings are converted in N worker
// processes of this program (the converter runs one drawing at a time per
// process), each drawing within --timeout seconds (300).

#include <algorithm>
#include <chrono>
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
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/child.hpp"
#include "base/files.hpp"
#include "base/pycsv.hpp"
#include "base/pynum.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/prevod.hpp"
#include "order/citacky.hpp"

namespace {

using base::Json;
using Clock = std::chrono::steady_clock;

QString g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }
std::string s8(const QString& t) { return t.toStdString(); }
QString q8(const std::string& t) { return QString::fromStdString(t); }

const QStringList STLPCE = {QStringLiteral("file"),     QStringLiteral("position"), QStringLiteral("count"),
                            QStringLiteral("section"),  QStringLiteral("length"),   QStringLiteral("holes"),
                            QStringLiteral("kontrola"), QStringLiteral("varovania"), QStringLiteral("info"),
                            QStringLiteral("seconds")};

// One record of a drawing as the report and the writer need it.
struct Riadok {
    QString pozicia, profil;
    int pocet = 0;
    double dlzka = 0.0;
    int diery = 0;
    QStringList kontrola, varovania, info;
    QString nc1;  // the NC1 text of a record that passed
};

// One drawing: its records, or the reason it gave none.
struct Vykres {
    QString subor;
    double sekundy = 0.0;
    std::vector<Riadok> riadky;
    QString chyba;
};

// One drawing through the converter: records, their NC1 texts, the time
// taken. The drawing leaves the reading cache afterwards, so that a run over
// many drawings keeps one in memory at a time.
Vykres preved(const QString& subor) {
    Vykres v;
    v.subor = subor;
    const auto t0 = Clock::now();
    try {
        const dxf_diery::Zoznam out = dxf_diery::spracuj(subor, std::nullopt, true, order::uplne_citacky());
        const QString meno = QFileInfo(subor).completeBaseName();
        for (const dxf_diery::Vysledok& r : out) {
            Riadok x;
            x.pozicia = r.pozicia;
            x.profil = r.profil;
            x.pocet = r.pocet;
            x.dlzka = r.dlzka;
            x.diery = static_cast<int>(r.diery.size());
            x.kontrola = r.kontrola;
            x.varovania = r.varovania;
            x.info = r.info;
            if (x.kontrola.isEmpty()) {
                try {
                    x.nc1 = dxf_diery::nc1_text(r, QString(), meno);
                } catch (const std::exception& e) {
                    x.kontrola << QStringLiteral("NC1 sa nezapísal: ") + QString::fromUtf8(e.what());
                }
            }
            v.riadky.push_back(std::move(x));
        }
        if (out.empty()) v.chyba = QStringLiteral("výkres nedal žiadny diel");
    } catch (const std::exception& e) {
        v.chyba = QString::fromUtf8(e.what());
    } catch (...) {
        v.chyba = QStringLiteral("neznáma chyba");
    }
    v.sekundy = std::chrono::duration<double>(Clock::now() - t0).count();
    try {
        namespace ddl = drawing::dxf_diely;
        const ddl::Kluc k = ddl::_kluc(subor);
        ddl::_DOCS().erase(k);
        ddl::_POHLADY().erase(k);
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
        for (const Json& t : a) l << q8(t.get<std::string>());
    return l;
}

Json do_json(const Vykres& v) {
    Json j = {{"subor", s8(v.subor)}, {"sekundy", v.sekundy}, {"chyba", s8(v.chyba)}, {"riadky", Json::array()}};
    for (const Riadok& r : v.riadky)
        j["riadky"].push_back({{"pozicia", s8(r.pozicia)},
                               {"profil", s8(r.profil)},
                               {"pocet", r.pocet},
                               {"dlzka", r.dlzka},
                               {"diery", r.diery},
                               {"kontrola", zoznam(r.kontrola)},
                               {"varovania", zoznam(r.varovania)},
                               {"info", zoznam(r.info)},
                               {"nc1", s8(r.nc1)}});
    return j;
}

Vykres z_json(const Json& j) {
    Vykres v;
    v.subor = q8(j.value("subor", std::string()));
    v.sekundy = j.value("sekundy", 0.0);
    v.chyba = q8(j.value("chyba", std::string()));
    for (const Json& r : j.value("riadky", Json::array())) {
        Riadok x;
        x.pozicia = q8(r.value("pozicia", std::string()));
        x.profil = q8(r.value("profil", std::string()));
        x.pocet = r.value("pocet", 0);
        x.dlzka = r.value("dlzka", 0.0);
        x.diery = r.value("diery", 0);
        x.kontrola = zo_zoznamu(r.value("kontrola", Json::array()));
        x.varovania = zo_zoznamu(r.value("varovania", Json::array()));
        x.info = zo_zoznamu(r.value("info", Json::array()));
        x.nc1 = q8(r.value("nc1", std::string()));
        v.riadky.push_back(std::move(x));
    }
    return v;
}

// The worker: converts the drawings it is given, one message each.
const base::child::TaskRegistration PRACOVNIK("dxf_nc1", [](const Json& args, base::child::Channel& ch) {
    for (const Json& s : args.value("subory", Json::array())) ch.send(do_json(preved(q8(s.get<std::string>()))));
    return 0;
});

// The drawings named on the command line, folders searched for *.dxf,
// each file once, in the order given (a folder's files sorted).
QStringList vykresy(const QStringList& vstupy, QStringList& chyby) {
    QStringList out;
    std::set<QString> videne;
    auto pridaj = [&](const QString& p) {
        const QString a = QFileInfo(p).absoluteFilePath();
        if (videne.insert(a).second) out << a;
    };
    for (const QString& v : vstupy) {
        const QFileInfo fi(v);
        if (fi.isDir()) {
            QStringList subory;
            QDirIterator it(v, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF"), QStringLiteral("*.Dxf")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) subory << it.next();
            subory.sort();
            for (const QString& s : subory) pridaj(s);
        } else if (fi.isFile()) {
            pridaj(v);
        } else {
            chyby << v;
        }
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

// Writes one NC1 file: a temporary file beside it, renamed over it, so a
// reader never sees half a file. Unlike the program's own files it is not
// synced to the disk one by one (thousands of parts would wait on it).
void zapis_nc1(const QString& cesta, const QByteArray& data) {
    const QString docasny = cesta + QStringLiteral(".tmp");
    QFile f(docasny);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush())
        throw base::IOError(QStringLiteral("%1: %2").arg(docasny, f.errorString()));
    f.close();
    QFile::remove(cesta);
    if (!QFile::rename(docasny, cesta)) {
        QFile::remove(docasny);
        throw base::IOError(QStringLiteral("%1: premenovanie zlyhalo").arg(cesta));
    }
}

int pouzitie(const char* chyba = nullptr) {
    if (chyba) std::fprintf(stderr, "dxf_nc1: %s\n", chyba);
    std::fprintf(chyba ? stderr : stdout,
                 "použitie: dxf_nc1 -o OUT [--jobs N] [--timeout S] SÚBOR|PRIEČINOK…\n"
                 "  prevedie výkresy DXF úplnou zostavou čítačiek: OUT/<pozícia>.nc1 pre každý diel bez chyby,\n"
                 "  OUT/report.csv a súhrnný riadok; návratový kód 0, keď prešli všetky diely\n");
    return chyba ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (auto rc = base::child::dispatch(argc, argv)) return *rc;

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QString out_dir;
    int jobs = 1;
    double timeout = 300.0;
    QStringList vstupy;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto dalsi = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == QStringLiteral("-h") || a == QStringLiteral("--help")) return pouzitie();
        if (a == QStringLiteral("-o") || a == QStringLiteral("--out")) {
            const auto v = dalsi();
            if (!v) return pouzitie("-o potrebuje priečinok");
            out_dir = *v;
        } else if (a == QStringLiteral("--jobs") || a == QStringLiteral("-j")) {
            const auto v = dalsi();
            bool ok = false;
            jobs = v ? v->toInt(&ok) : 0;
            if (!ok || jobs < 1) return pouzitie("--jobs potrebuje kladné celé číslo");
        } else if (a == QStringLiteral("--timeout")) {
            const auto v = dalsi();
            bool ok = false;
            timeout = v ? v->toDouble(&ok) : 0.0;
            if (!ok || !(timeout > 0)) return pouzitie("--timeout potrebuje kladný počet sekúnd");
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return pouzitie(("neznáma voľba " + a.toStdString()).c_str());
        } else {
            vstupy << a;
        }
    }
    if (out_dir.isEmpty()) return pouzitie("chýba -o OUT");
    if (vstupy.isEmpty()) return pouzitie("chýbajú výkresy");
    QStringList nenajdene;
    const QStringList subory = vykresy(vstupy, nenajdene);
    for (const QString& n : nenajdene) std::fprintf(stderr, "dxf_nc1: %s neexistuje\n", qPrintable(n));
    if (!QDir().mkpath(out_dir)) {
        std::fprintf(stderr, "dxf_nc1: priečinok %s sa nedá vytvoriť\n", qPrintable(out_dir));
        return 2;
    }

    const auto t0 = Clock::now();
    std::vector<Vykres> vysledky;
    vysledky.reserve(static_cast<size_t>(subory.size()));
    jobs = std::min<int>(jobs, std::max<int>(1, static_cast<int>(subory.size())));
    if (jobs == 1) {
        for (const QString& s : subory) vysledky.push_back(preved(s));
    } else {
        // A pool of workers over batches of drawings: a few batches per
        // worker keep them busy to the end; a crash or a time-out costs only
        // the drawings its batch had not yet reported.
        const qsizetype davka = std::max<qsizetype>(1, subory.size() / (4 * jobs));
        std::deque<QStringList> fronta;
        for (qsizetype i = 0; i < subory.size(); i += davka) fronta.push_back(subory.mid(i, davka));
        struct Beh {
            std::unique_ptr<base::child::Process> p;
            QStringList subory;
            std::set<QString> hotove;
        };
        std::vector<Beh> behy;
        std::map<QString, Vykres> podla_suboru;
        auto prijmi = [&](Beh& b, const std::vector<Json>& spravy) {
            for (const Json& m : spravy) {
                Vykres v = z_json(m);
                b.hotove.insert(v.subor);
                podla_suboru[v.subor] = std::move(v);
            }
        };
        auto dokonci = [&](Beh& b, const base::child::Result& res) {
            prijmi(b, res.messages);
            for (const QString& s : b.subory) {
                if (b.hotove.count(s)) continue;
                Vykres v;
                v.subor = s;
                v.chyba = res.outcome == base::child::Outcome::TimedOut
                              ? QStringLiteral("prevod nedobehol do %1 s").arg(g(timeout))
                              : QStringLiteral("pracovný proces skončil (%1, kód %2): %3")
                                    .arg(QString::fromLatin1(base::child::outcome_name(res.outcome)))
                                    .arg(res.exit_code)
                                    .arg(q8(res.stderr_tail).trimmed().right(300));
                podla_suboru[s] = std::move(v);
            }
        };
        while (!fronta.empty() || !behy.empty()) {
            while (!fronta.empty() && static_cast<int>(behy.size()) < jobs) {
                Beh b;
                b.subory = fronta.front();
                fronta.pop_front();
                base::child::Options o;
                o.task = "dxf_nc1";
                Json zoz = Json::array();
                for (const QString& s : b.subory) zoz.push_back(s8(s));
                o.args = {{"subory", zoz}};
                o.timeout = std::chrono::milliseconds(static_cast<long long>(timeout * 1000.0 * b.subory.size()));
                b.p = std::make_unique<base::child::Process>(o);
                if (!b.p->start()) {
                    dokonci(b, b.p->wait());
                    continue;
                }
                behy.push_back(std::move(b));
            }
            bool skoncil = false;
            for (auto it = behy.begin(); it != behy.end();) {
                prijmi(*it, it->p->poll());
                if (!it->p->running()) {
                    dokonci(*it, it->p->wait());
                    it = behy.erase(it);
                    skoncil = true;
                } else {
                    ++it;
                }
            }
            if (!skoncil && !behy.empty()) prijmi(behy.front(), behy.front().p->poll(std::chrono::milliseconds(20)));
        }
        for (const QString& s : subory) vysledky.push_back(std::move(podla_suboru[s]));
    }

    // The NC1 files and the report, in the order of the drawings.
    std::set<QString> mena;
    std::vector<QStringList> report{STLPCE};
    int n_dielov = 0, n_nc1 = 0, n_rucne = 0, n_zlyhalo = 0;
    auto spoj = [](const QStringList& l) { return l.join(QStringLiteral(" | ")); };
    for (const Vykres& v : vysledky) {
        const QString sek = QString::fromStdString(base::py::fmt_f(v.sekundy, 3));
        for (const Riadok& r : v.riadky) {
            ++n_dielov;
            QStringList kontrola = r.kontrola;
            if (kontrola.isEmpty()) {
                const QString zaklad = bezpecne(r.pozicia);
                QString meno = zaklad;
                for (int k = 2; mena.count(meno.toLower()); ++k) meno = zaklad + QStringLiteral("-%1").arg(k);
                mena.insert(meno.toLower());
                if (meno != zaklad)
                    std::fprintf(stderr, "dxf_nc1: %s: pozícia %s už je zapísaná, NC1 ako %s.nc1\n",
                                 qPrintable(v.subor), qPrintable(r.pozicia), qPrintable(meno));
                try {
                    zapis_nc1(QDir(out_dir).filePath(meno + QStringLiteral(".nc1")), r.nc1.toUtf8());
                    ++n_nc1;
                } catch (const std::exception& e) {
                    kontrola << QStringLiteral("NC1 sa nezapísal: ") + QString::fromUtf8(e.what());
                }
            }
            if (!kontrola.isEmpty()) ++n_rucne;
            report.push_back({v.subor, r.pozicia, QString::number(r.pocet), r.profil, g(r.dlzka),
                              QString::number(r.diery), spoj(kontrola), spoj(r.varovania), spoj(r.info), sek});
        }
        if (!v.chyba.isEmpty()) {
            ++n_zlyhalo;
            report.push_back({v.subor, QString(), QString(), QString(), QString(), QString(), v.chyba, QString(),
                              QString(), sek});
        }
    }
    for (const QString& n : nenajdene) {
        ++n_zlyhalo;
        report.push_back({n, QString(), QString(), QString(), QString(), QString(), QStringLiteral("súbor neexistuje"),
                          QString(), QString(), QString()});
    }
    base::atomic_write_text(QDir(out_dir).filePath(QStringLiteral("report.csv")), base::csv::format_rows(report));
    const double spolu = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("dxf_nc1: %lld výkresov, %d dielov, %d NC1, %d na ručnú prácu, %d výkresov bez dielov alebo s chybou, "
                "%.2f s\n",
                static_cast<long long>(subory.size() + nenajdene.size()), n_dielov, n_nc1, n_rucne, n_zlyhalo, spolu);
    return (n_rucne == 0 && n_zlyhalo == 0) ? 0 : 1;
}
