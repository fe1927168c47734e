#include "ifc2nc1/prevod.hpp"
#include "ifc2nc1/prevod_detail.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pytext.hpp"
#include "ifc/errors.hpp"
#include "ifc/geometry.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/run/run.hpp"
#include "step2nc1/check.hpp"

namespace ifc2nc1 {
namespace {

namespace py = base::py;
namespace fs = std::filesystem;
using base::Json;

constexpr const char* kUloha = "ifc-prevod";

fs::path fs_path(const QString& p) { return fs::path(p.toStdU16String()); }

QString veta_nenasiel(const QString& m) { return QStringLiteral("Súbor „%1“ sa nenašiel.").arg(m); }
QString veta_prazdny(const QString& m) {
    return QStringLiteral("Súbor „%1“ je prázdny (0 bajtov), nie je v ňom žiadny model IFC.").arg(m);
}
QString veta_nie_ifc(const QString& m) {
    return QStringLiteral(
               "Súbor „%1“ nie je model IFC (chýba hlavička ISO-10303-21). Exportuj model z CAD programu znova ako IFC.")
        .arg(m);
}
QString veta_schema(const QString& m, const QString& schema) {
    return QStringLiteral("Súbor „%1“ má nepodporovanú schému IFC (%2). Podporované sú IFC2X3, IFC4 a IFC4X3 — "
                          "exportuj model z CAD programu znova v niektorej z nich.")
        .arg(m, schema);
}
QString veta_necitatelny(const QString& m) {
    return QStringLiteral("Súbor „%1“ sa nedá prečítať ako IFC (poškodený alebo neúplný). Exportuj model z CAD "
                          "programu znova.")
        .arg(m);
}
QString veta_ziadny_prvok(const QString& m) {
    return QStringLiteral("V súbore „%1“ sa nenašiel žiadny prvok s geometriou, ktorý by sa dal previesť (nosník, "
                          "stĺp, plech). Skontroluj, či export IFC obsahuje 3D geometriu (Representation) oceľových "
                          "prvkov.")
        .arg(m);
}

// The schema named by a schema error's text: after its first colon, trimmed.
QString schema_z_textu(const QString& text) {
    const qsizetype c = text.indexOf(u':');
    return py::strip(c < 0 ? text : text.mid(c + 1));
}

bool neda_sa_otvorit(const QString& text) { return py::lower(text).contains(QStringLiteral("unable to open file")); }

// The sentence for a converter failure the user can cure, or none: a schema
// error, an input/output error that could not open the file, and the same two
// arriving as the fatal text of a worker that failed before any group.
std::optional<QString> veta_pre_chybu(const base::Error& e, const QString& m) {
    const std::string& kind = e.type_name();
    if (kind == "SchemaError") return veta_schema(m, schema_z_textu(e.reason()));
    if (kind == "IoError" || kind == "OSError") {
        if (neda_sa_otvorit(e.reason())) return veta_necitatelny(m);
        return std::nullopt;
    }
    if (kind == "RuntimeError") {
        static const QString kZnak = QStringLiteral(" failed before converting a group: ");
        const QString text = e.reason();
        const qsizetype at = text.indexOf(kZnak);
        if (!text.startsWith(QStringLiteral("worker for ")) || at < 0) return std::nullopt;
        const QString fatal = text.mid(at + kZnak.size());
        if (fatal.startsWith(QStringLiteral("SchemaError: "))) return veta_schema(m, schema_z_textu(fatal.mid(13)));
        if ((fatal.startsWith(QStringLiteral("IoError: ")) || fatal.startsWith(QStringLiteral("OSError: "))) &&
            neda_sa_otvorit(fatal))
            return veta_necitatelny(m);
    }
    return std::nullopt;
}

QString cell(const base::csv::DictRow& r, const QString& name) { return r.value(name); }

// report.csv of `vystup` as a table; none when it is not a regular file.
std::optional<base::csv::DictTable> tabulka_reportu(const QString& vystup) {
    const QString cesta = QDir(vystup).filePath(QStringLiteral("report.csv"));
    if (!QFileInfo(cesta).isFile()) return std::nullopt;
    QString text = base::decode(base::read_bytes(cesta), "utf-8");
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return base::csv::read_dicts(text);
}

// With a STEP-only result: the NC1 files the run's rows name inside nc1/ or
// suspect/ go, then each of the two folders when it is empty. Nothing else
// is touched; every failure is passed over.
void odstran_nc1(const QString& vystup, const base::csv::DictTable& t) {
    std::error_code ec;
    const fs::path root = fs_path(vystup);
    const fs::path dirs[] = {fs::weakly_canonical(root / "nc1", ec), fs::weakly_canonical(root / "suspect", ec)};
    for (const base::csv::DictRow& r : t.rows) {
        const QString nc1 = cell(r, QStringLiteral("nc1"));
        if (nc1.isEmpty()) continue;
        fs::path p = fs_path(nc1);
        if (p.is_relative()) p = root / p;
        const fs::path c = fs::weakly_canonical(p, ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (!fs::is_regular_file(c, ec)) continue;
        const fs::path parent = c.parent_path();
        if (parent == dirs[0] || parent == dirs[1]) fs::remove(c, ec);
        ec.clear();
    }
    for (const fs::path& d : dirs) {
        if (fs::is_directory(d, ec) && fs::is_empty(d, ec)) fs::remove(d, ec);
        ec.clear();
    }
}

Json riadok_to_json(const Riadok& r) {
    return Json::array({r.znacka.toStdString(), r.stav.toStdString(), r.kusov, r.profil.toStdString(),
                        r.dovod.toStdString()});
}

QString text_of(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

}  // namespace

// --- records -------------------------------------------------------------------------

std::vector<Riadok> Suhrn::problemy() const {
    std::vector<Riadok> out;
    for (const Riadok& r : riadky)
        if (r.stav != QStringLiteral("OK") && r.stav != QStringLiteral("WARN")) out.push_back(r);
    return out;
}

int _cislo(const std::optional<QString>& t, int inak) {
    if (!t) return inak;
    const std::optional<double> v = py::parse_float(*t);
    if (!v || !std::isfinite(*v)) return inak;
    const double c = std::trunc(*v);
    if (!(std::abs(c) < 2147483648.0)) return inak;
    return static_cast<int>(c);
}

std::vector<Riadok> precitaj_report(const QString& vystup) {
    const std::optional<base::csv::DictTable> t = tabulka_reportu(vystup);
    std::vector<Riadok> out;
    if (!t) return out;
    out.reserve(t->rows.size());
    for (const base::csv::DictRow& r : t->rows) {
        Riadok o;
        o.dovod = py::strip(cell(r, QStringLiteral("error")));
        if (o.dovod.isEmpty() && cell(r, QStringLiteral("status")) != QStringLiteral("OK")) {
            QStringList parts;
            for (const char* k : {"check", "warnings"}) {
                const QString v = py::strip(cell(r, QString::fromLatin1(k)));
                if (!v.isEmpty()) parts << v;
            }
            o.dovod = parts.join(QStringLiteral(" | "));
        }
        o.znacka = cell(r, QStringLiteral("mark"));
        o.stav = cell(r, QStringLiteral("status"));
        o.kusov = _cislo(r.get(QStringLiteral("qty")), 1);
        o.profil = cell(r, QStringLiteral("profile"));
        if (o.profil.isEmpty()) o.profil = cell(r, QStringLiteral("ifc_profile"));
        out.push_back(std::move(o));
    }
    return out;
}

Pocty pocty_stavov(const std::vector<Riadok>& riadky) {
    Pocty p;
    for (const Riadok& r : riadky) ++p[r.stav];
    return p;
}

// --- availability and pre-check ---------------------------------------------------

std::pair<bool, QString> dostupne() {
    try {
        const std::string problem = ifc::self_check();
        if (!problem.empty())
            return {false, QStringLiteral("ifcopenshell: RuntimeError: ") + QString::fromStdString(problem)};
    } catch (...) {
        return {false, QStringLiteral("ifcopenshell: ") + sprava_chyby(std::current_exception())};
    }
    try {
        const QString problem = ifc2nc1::geom::min_overlap_problem();
        if (!problem.isEmpty()) return {false, QStringLiteral("OCP / ifc2nc1: ValueError: ") + problem};
    } catch (...) {
        return {false, QStringLiteral("OCP / ifc2nc1: ") + sprava_chyby(std::current_exception())};
    }
    return {true, QString()};
}

QString sprava_chyby(const std::exception_ptr& e) {
    if (!e) return QStringLiteral("RuntimeError: unknown failure");
    try {
        std::rethrow_exception(e);
    } catch (const ChybaIfc& c) {
        return c.reason();
    } catch (...) {
        return step2nc1::current_failure();
    }
}

QString meno(const QString& cesta) {
    const qsizetype i = std::max(cesta.lastIndexOf(u'/'), cesta.lastIndexOf(u'\\'));
    return cesta.mid(i + 1);
}

void skontroluj_ifc(const QString& ifc) {
    const QString m = meno(ifc);
    const QFileInfo fi(ifc);
    if (ifc.isEmpty() || !fi.isFile()) throw ChybaIfc(veta_nenasiel(m));
    if (fi.size() == 0) throw ChybaIfc(veta_prazdny(m));
    QFile f(ifc);
    if (!f.open(QIODevice::ReadOnly))
        throw base::IOError(QStringLiteral("[Errno 13] %1: %2").arg(f.errorString(), py::repr(ifc)));
    const QByteArray zaciatok = f.read(4096);
    if (zaciatok.isEmpty() && f.error() != QFileDevice::NoError)
        throw base::IOError(QStringLiteral("%1: %2").arg(f.errorString(), py::repr(ifc)));
    f.close();
    qsizetype i = 0;
    static const QByteArray kPred("\xEF\xBB\xBF \t\r\n");
    while (i < zaciatok.size() && kPred.contains(zaciatok[i])) ++i;
    const QByteArray zvysok = zaciatok.mid(i, 12).toUpper();
    if (zvysok != QByteArrayLiteral("ISO-10303-21")) throw ChybaIfc(veta_nie_ifc(m));
}

QString predvoleny_vystup(const QString& ifc) {
    QString zaklad = ifc.isEmpty() ? QStringLiteral("prevod") : ifc2nc1::driver::path_stem(ifc);
    std::u32string out;
    for (char32_t c : py::to_u32(zaklad)) {
        const bool ok = QChar::isLetterOrNumber(c) || c == U'.' || c == U'_' || c == U'-' || c == U' ';
        out.push_back(ok ? c : U'_');
    }
    zaklad = py::strip(py::from_u32(out));
    // Nothing left, or only dots ("..", which would name the parent folder).
    if (zaklad.isEmpty() || py::strip(zaklad, QStringLiteral(".")).isEmpty()) zaklad = QStringLiteral("prevod");
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Documents/Velbrant Converter/IFC/") + zaklad);
}

// --- the conversion run -----------------------------------------------------------

Sluzby& sluzby() {
    static Sluzby s;
    return s;
}

int auto_jobs(int jobs, std::optional<unsigned> procesory) {
    if (jobs != 0) return jobs;
    if (!procesory || *procesory == 0) return 2;
    return static_cast<int>(std::clamp<unsigned>(*procesory, 1, 4));
}

Suhrn prevod(const QString& ifc, const QString& vystup, const std::optional<Moznosti>& moznosti,
             const std::function<void(const QString&)>& log) {
    const auto [ok, dovod] = sluzby().dostupnost ? sluzby().dostupnost() : dostupne();
    if (!ok) throw base::Error(dovod, "RuntimeError");
    skontroluj_ifc(ifc);
    const Moznosti m = moznosti.value_or(Moznosti{});
    Konverzia k;
    const unsigned hw = std::thread::hardware_concurrency();
    k.jobs = auto_jobs(m.jobs, hw ? std::optional<unsigned>(hw) : std::nullopt);
    k.vola = m.vola.value_or(profiles::hole_table::vola_predvolena());
    k.step = m.step_diely;
    k.zostava = m.step_zostava;
    k.log = log ? log : [](const QString& line) { std::cout << line.toStdString() << std::endl; };
    const auto t0 = std::chrono::steady_clock::now();

    std::error_code ec;
    base::check_output_path(QDir(vystup).filePath(QStringLiteral("x")));
    fs::create_directories(fs_path(vystup), ec);
    if (ec || !QFileInfo(vystup).isDir())
        throw base::IOError(QStringLiteral("cannot create the output folder %1: %2")
                                .arg(py::repr(vystup), QString::fromStdString(ec.message())));
    const QString m_ifc = meno(ifc);

    try {
        if (sluzby().prevodnik) {
            sluzby().prevodnik(ifc, vystup, k);
        } else {
            ifc2nc1::run::ConvertOptions o;
            o.jobs = k.jobs;
            o.step = k.step;
            o.zostava = k.zostava;
            o.log = k.log;
            o.vola = k.vola;
            ifc2nc1::run::convert_ifc(ifc, vystup, o);
        }
    } catch (const base::Error& e) {
        if (const std::optional<QString> veta = veta_pre_chybu(e, m_ifc)) std::throw_with_nested(ChybaIfc(*veta));
        throw;
    }

    const std::optional<base::csv::DictTable> t = tabulka_reportu(vystup);
    Suhrn s;
    s.ifc = ifc;
    s.vystup = vystup;
    s.riadky = precitaj_report(vystup);
    if (s.riadky.empty()) throw ChybaIfc(veta_ziadny_prvok(m_ifc));
    if (!m.nc1 && t) odstran_nc1(vystup, *t);
    s.pocty = pocty_stavov(s.riadky);
    const QDir d(vystup);
    s.nc1 = m.nc1 ? _pocet_suborov(d.filePath(QStringLiteral("nc1")), QStringLiteral(".nc1")) : 0;
    s.step_diely = _pocet_suborov(d.filePath(QStringLiteral("step")), QStringLiteral(".stp"));
    s.zostava = QFileInfo(d.filePath(QStringLiteral("zostava.stp"))).isFile();
    s.sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return s;
}

// --- child process, progress and stop ----------------------------------------------

namespace {

// A program that runs conversions in a child also answers the converter's
// worker task: with more than one worker the child starts them from the
// same executable.
const bool pracovnici = (ifc2nc1::run::register_worker_task(), true);

const base::child::TaskRegistration uloha(kUloha, [](const Json& args, base::child::Channel& q) {
    _proces_main(text_of(args.value("ifc", Json())), text_of(args.value("vystup", Json())),
                 moznosti_from_json(args.value("moznosti", Json::object())), q);
    return 0;
});

}  // namespace

void _proces_main(const QString& ifc, const QString& vystup, const Moznosti& moznosti, base::child::Channel& q) {
    try {
        const Suhrn s = prevod(ifc, vystup, moznosti, [](const QString&) {});
        q.send(Json::array({"ok", suhrn_to_json(s)}));
    } catch (...) {
        try {
            q.send(Json::array({"chyba", sprava_chyby(std::current_exception()).toStdString()}));
        } catch (...) {
        }
    }
}

std::unique_ptr<Beh> spusti_proces(const QString& ifc, const QString& vystup,
                                   const std::optional<Moznosti>& moznosti) {
    base::child::Options o;
    o.task = kUloha;
    o.args = Json::object();
    o.args["ifc"] = ifc.toStdString();
    o.args["vystup"] = vystup.toStdString();
    o.args["moznosti"] = moznosti_to_json(moznosti.value_or(Moznosti{}));
    o.ends_with_parent = true;
    auto p = std::make_unique<base::child::Process>(std::move(o));
    if (!p->start()) throw base::Error(QStringLiteral("the conversion process could not be started"), "RuntimeError");
    return std::make_unique<Beh>(std::move(p));
}

std::optional<Sprava> Beh::sprava() {
    if (!proces_) return std::nullopt;
    for (Json& j : proces_->poll()) cakajuce_.push_back(std::move(j));
    while (!cakajuce_.empty()) {
        const Json j = std::move(cakajuce_.front());
        cakajuce_.erase(cakajuce_.begin());
        if (!j.is_array() || j.size() != 2 || !j[0].is_string()) continue;
        Sprava s;
        s.druh = text_of(j[0]);
        if (s.druh == QStringLiteral("ok") && j[1].is_object()) {
            s.suhrn = suhrn_from_json(j[1]);
            return s;
        }
        if (s.druh == QStringLiteral("chyba")) {
            s.text = text_of(j[1]);
            return s;
        }
    }
    return std::nullopt;
}

bool Beh::zije() {
    if (!proces_) return false;
    if (proces_->running()) return true;
    // Ended: whatever it sent before its end is taken into the queue first.
    for (Json& j : proces_->wait().messages) cakajuce_.push_back(std::move(j));
    return false;
}

void zastav(base::child::Process* proc) {
    try {
        if (!proc || !proc->running()) return;
        // The tree: the child's own group goes at once; its workers end with
        // it (they are started to die with the process that started them).
        proc->kill();
        const auto t0 = std::chrono::steady_clock::now();
        while (proc->running() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } catch (...) {
    }
}

int _pocet_suborov(const QString& priecinok, const QString& pripona) {
    std::error_code ec;
    fs::directory_iterator it(fs_path(priecinok), ec);
    if (ec) return 0;
    int n = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return n;
        const QString name = QString::fromStdU16String(it->path().filename().u16string());
        if (py::lower(name).endsWith(pripona)) ++n;
    }
    return n;
}

int priebeh(const QString& vystup) {
    const QDir d(vystup);
    return _pocet_suborov(d.filePath(QStringLiteral("nc1")), QStringLiteral(".nc1")) +
           _pocet_suborov(d.filePath(QStringLiteral("suspect")), QStringLiteral(".nc1"));
}

Suhrn ciastocny_suhrn(const QString& ifc, const QString& vystup) {
    Suhrn s;
    s.ifc = ifc;
    s.vystup = vystup;
    s.riadky = precitaj_report(vystup);
    s.pocty = pocty_stavov(s.riadky);
    const QDir d(vystup);
    s.nc1 = _pocet_suborov(d.filePath(QStringLiteral("nc1")), QStringLiteral(".nc1"));
    s.step_diely = _pocet_suborov(d.filePath(QStringLiteral("step")), QStringLiteral(".stp"));
    s.zostava = QFileInfo(d.filePath(QStringLiteral("zostava.stp"))).isFile();
    return s;
}

// --- transport ------------------------------------------------------------------------

Json moznosti_to_json(const Moznosti& m) {
    Json j = Json::object();
    j["nc1"] = m.nc1;
    j["step_diely"] = m.step_diely;
    j["step_zostava"] = m.step_zostava;
    j["jobs"] = m.jobs;
    if (m.vola) {
        Json rows = Json::array();
        for (const auto& r : m.vola->riadky)
            rows.push_back(Json::array({r.od ? Json(*r.od) : Json(), r.do_ ? Json(*r.do_) : Json(), r.v}));
        j["vola"] = Json::object({{"z_modelu", m.vola->z_modelu}, {"riadky", rows}});
    } else {
        j["vola"] = Json();
    }
    return j;
}

Moznosti moznosti_from_json(const Json& j) {
    Moznosti m;
    if (!j.is_object()) return m;
    m.nc1 = j.value("nc1", true);
    m.step_diely = j.value("step_diely", true);
    m.step_zostava = j.value("step_zostava", true);
    m.jobs = j.value("jobs", 0);
    const Json v = j.value("vola", Json());
    if (v.is_object()) {
        HoleSettings h;
        h.z_modelu = v.value("z_modelu", true);
        for (const Json& r : v.value("riadky", Json::array())) {
            if (!r.is_array() || r.size() != 3) continue;
            profiles::hole_table::RiadokVole o;
            if (r[0].is_number()) o.od = r[0].get<double>();
            if (r[1].is_number()) o.do_ = r[1].get<double>();
            o.v = r[2].is_number() ? r[2].get<double>() : 0.0;
            h.riadky.push_back(o);
        }
        m.vola = h;
    }
    return m;
}

Json suhrn_to_json(const Suhrn& s) {
    Json j = Json::object();
    j["ifc"] = s.ifc.toStdString();
    j["vystup"] = s.vystup.toStdString();
    Json rows = Json::array();
    for (const Riadok& r : s.riadky) rows.push_back(riadok_to_json(r));
    j["riadky"] = rows;
    Json p = Json::array();
    for (const auto& [k, v] : s.pocty) p.push_back(Json::array({k.toStdString(), v}));
    j["pocty"] = p;
    j["nc1"] = s.nc1;
    j["step_diely"] = s.step_diely;
    j["zostava"] = s.zostava;
    j["sekundy"] = s.sekundy;
    return j;
}

Suhrn suhrn_from_json(const Json& j) {
    Suhrn s;
    s.ifc = text_of(j.value("ifc", Json()));
    s.vystup = text_of(j.value("vystup", Json()));
    for (const Json& r : j.value("riadky", Json::array())) {
        if (!r.is_array() || r.size() != 5) continue;
        s.riadky.push_back(Riadok{text_of(r[0]), text_of(r[1]), r[2].is_number_integer() ? r[2].get<int>() : 1,
                                  text_of(r[3]), text_of(r[4])});
    }
    for (const Json& p : j.value("pocty", Json::array()))
        if (p.is_array() && p.size() == 2 && p[1].is_number_integer()) s.pocty[text_of(p[0])] = p[1].get<int>();
    s.nc1 = j.value("nc1", 0);
    s.step_diely = j.value("step_diely", 0);
    s.zostava = j.value("zostava", false);
    s.sekundy = j.value("sekundy", 0.0);
    return s;
}

}  // namespace ifc2nc1
