#include "viewer/nacitanie_3d.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>

#include "base/errors.hpp"
#include "base/marks.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/model3d/nacitaj_ifc.hpp"

namespace viewer::nacitanie_3d {

using Clock = std::chrono::steady_clock;

namespace {

double sekundy_monotonne() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// --- the final message ----------------------------------------------------------------

QString json_k_glb(const QString& glb) {
    const qsizetype lomka = std::max(glb.lastIndexOf(QLatin1Char('/')), glb.lastIndexOf(QLatin1Char('\\')));
    const qsizetype bodka = glb.lastIndexOf(QLatin1Char('.'));
    if (bodka > lomka) return glb.left(bodka) + QStringLiteral(".json");
    return glb + QStringLiteral(".json");
}

// --- the child ---------------------------------------------------------------------

QString text_argumentu(const Json& uloha, const char* kluc) {
    const auto it = uloha.find(kluc);
    if (it == uloha.end() || !it->is_string()) throw base::KeyError(std::string("task without ") + kluc);
    return QString::fromStdString(it->get<std::string>());
}

// "<error type>: <message>" of the exception being handled.
// The cause in words, without the name of the failure's type.
std::string popis_vynimky() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        return what.empty() ? std::string("an unexpected failure") : what;
    } catch (...) {
        return "an unexpected failure";
    }
}

bool je_cele_cislo(const Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// A killed child cannot remove its cache lock any more: a lock that names it
// goes now, so the next load need not find it stale.
void odstran_zamky(const QString& adresar, long long pid) {
    if (pid <= 0) return;
    const QDir dir(adresar);
    const QByteArray meno = QByteArray::number(pid);
    for (const QString& f : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        QFile lock(dir.filePath(f));
        if (lock.open(QIODevice::ReadOnly) && lock.read(32).trimmed() == meno) {
            lock.close();
            lock.remove();
        }
    }
}

std::string text_clena(const Json& o, const char* kluc) {
    const auto it = o.find(kluc);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string druh_spravy(const Json& sprava) {
    if (!sprava.is_array() || sprava.empty() || !sprava[0].is_string()) return {};
    return sprava[0].get<std::string>();
}

QString ascii(const QString& s) { return base::ascii_text(s); }

QString cisty_mark(const QString& s, int limit) { return base::clean_mark(s, limit); }

Json mapa_znaciek(const Json& diely) {
    Json out = Json::object();
    if (!diely.is_array()) return out;
    for (const Json& d : diely) {
        if (!d.is_object()) continue;
        auto text = [&](const char* kluc) -> QString {
            const auto it = d.find(kluc);
            return it != d.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        QString zdroj = text("meno");
        if (zdroj.isEmpty()) zdroj = text("id");
        const std::string mark = cisty_mark(zdroj).toStdString();
        const auto id = d.find("id");
        Json& zoznam = out[mark];
        if (zoznam.is_null()) zoznam = Json::array();
        zoznam.push_back(id == d.end() ? Json() : *id);
    }
    return out;
}

Json sprava_vysledku(model3d::Model3D m) {
    const QString glb = m.glb_cesta ? *m.glb_cesta : QString();
    const QString json = glb.isEmpty() ? QString() : json_k_glb(glb);
    if (m.zrusene) return Json::array({"zrusene"});
    if (m.produkty.empty() || m.diely.empty()) return Json::array({"chyba", TEXT_ZIADNY_DIEL});
    if (glb.isEmpty()) {
        std::string text = TEXT_CIASTOCNE;
        if (!m.chyby.isEmpty()) text += " " + QStringList(m.chyby.mid(0, 5)).join(QStringLiteral("; ")).toStdString();
        return Json::array({"chyba", text});
    }
    Json instancie = Json::array();
    if (m.instancie.is_array()) {
        for (Json& inst : m.instancie) {
            if (!inst.is_object() || !inst.contains("matrix")) throw base::KeyError(std::string("matrix"));
            Json zaznam = Json::object();
            for (auto it = inst.begin(); it != inst.end(); ++it)
                if (it.key() != "matrix" && it.key() != "cad_matrix") zaznam[it.key()] = std::move(it.value());
            zaznam["matrix"] = std::move(inst["matrix"]);
            const auto cad = inst.find("cad_matrix");
            zaznam["cad_matrix"] = cad == inst.end() ? Json() : std::move(*cad);
            instancie.push_back(std::move(zaznam));
        }
    }
    const long long trojuholniky = model3d::pocet_trojuholnikov(m);
    const auto pocet = static_cast<long long>(m.diely.is_array() ? m.diely.size() : 0);
    Json payload = Json::object();
    // Room for all eleven members first: a growing object copies the
    // members it holds (their keys are const), here the large ones.
    payload.get_ref<Json::object_t&>().reserve(11);
    payload["glb"] = glb.toStdString();
    payload["json"] = json.toStdString();
    payload["diely"] = std::move(m.diely);
    payload["vlastnosti"] = m.vlastnosti.is_null() ? Json::object() : std::move(m.vlastnosti);
    payload["skrutky"] = m.skrutky.is_null() ? Json::array() : std::move(m.skrutky);
    payload["diery"] = m.diery.is_null() ? Json::object() : std::move(m.diery);
    payload["instancie"] = std::move(instancie);
    payload["offset_mm"] = Json::array({m.offset_mm[0], m.offset_mm[1], m.offset_mm[2]});
    payload["pocet_dielov"] = pocet;
    payload["pocet_trojuholnikov"] = trojuholniky;
    payload["z_cache"] = m.z_cache;
    return Json::array({"ok", std::move(payload)});
}

// --- the child -------------------------------------------------------------------------

PriebehDietata::PriebehDietata(std::function<void(const Json&)> posli, Hodiny hodiny)
    : posli_(std::move(posli)), hodiny_(hodiny ? std::move(hodiny) : Hodiny(sekundy_monotonne)) {}

void PriebehDietata::operator()(double hotovo, double spolu) {
    const double teraz = hodiny_();
    if (posledna_ && teraz - *posledna_ < 0.1 && hotovo < spolu) return;
    posledna_ = teraz;
    try {
        posli_(Json::array({"priebeh", static_cast<long long>(hotovo), static_cast<long long>(spolu)}));
    } catch (...) {
    }
}

void pracuj(const Json& uloha, base::child::Channel& kanal) {
    auto posli = [&](const Json& sprava) { kanal.send(sprava); };
    try {
        const QString cesta = text_argumentu(uloha, "cesta");
        const QString kvalita = text_argumentu(uloha, "kvalita");
        const QString adresar = text_argumentu(uloha, "adresar");
        const bool skrutky = uloha.value("skrutky", false);
        PriebehDietata priebeh(posli);
        // A hit reads only what the final message carries: the product
        // geometry and the tree, most of a large sidecar, are read later
        // by whoever needs them.
        model3d::Model3D m = model3d::nacitaj_cache(
            cesta, kvalita, adresar, [&](int h, int s) { priebeh(h, s); }, {}, true, skrutky, model3d::PRE_VYSLEDOK,
            [&](const QString& glb, const QString& json) {
                try {
                    posli(Json::array({"subory", Json{{"glb", glb.toStdString()}, {"json", json.toStdString()}}}));
                } catch (...) {
                }
            },
            [&](const QString& nahlad) {
                try {
                    posli(Json::array({"nahlad", nahlad.toStdString()}));
                } catch (...) {
                }
            });
        posli(sprava_vysledku(std::move(m)));
    } catch (...) {
        try {
            posli(Json::array({"chyba", popis_vynimky()}));
        } catch (...) {
        }
    }
}

namespace {

const base::child::TaskRegistration uloha_nacitania(ULOHA, [](const Json& uloha, base::child::Channel& kanal) {
    model3d::zapni_nacitanie_ifc();
    pracuj(uloha, kanal);
    return 0;
});

}  // namespace

// --- the window's side ----------------------------------------------------------------

struct ProcesNacitania::Hladanie {
    std::atomic<bool> zrusit{false};
    std::mutex mu;
    bool hotovo = false;
    std::optional<Json> sprava;  // the result of a hit
    long long pocet = 0;         // its parts
    std::optional<std::pair<QString, QString>> subory;  // its files, once checked
    std::function<void()> budik;  // told of news (under mu; called outside it)
    bool novinka = false;         // news the reader was not woken for yet
    // Marks news and wakes the reader, if it asked to be.
    void zobud(std::unique_lock<std::mutex>& zamok) {
        novinka = true;
        std::function<void()> b = budik;
        if (b) novinka = false;
        zamok.unlock();
        if (b) b();
    }
};

ProcesNacitania::ProcesNacitania(base::child::Options moznosti, QString adresar)
    : proces_(moznosti), adresar_(std::move(adresar)), limit_(moznosti.timeout) {}

ProcesNacitania::~ProcesNacitania() {
    if (hladanie_) hladanie_->zrusit = true;
    if (vlakno_.joinable()) vlakno_.join();
}

bool ProcesNacitania::hladaj_v_cache(const QString& cesta, const QString& kvalita, bool skrutky) {
    auto h = std::make_shared<Hladanie>();
    try {
        vlakno_ = std::thread([h, cesta, kvalita, adresar = adresar_, skrutky] {
            std::optional<Json> sprava;
            long long pocet = 0;
            try {
                model3d::CitanieSidecaru citanie = model3d::PRE_VYSLEDOK;
                citanie.zrusit = &h->zrusit;
                auto najdene = [&h](const QString& glb, const QString& json) {
                    std::unique_lock<std::mutex> zamok(h->mu);
                    h->subory = std::make_pair(glb, json);
                    h->zobud(zamok);
                };
                // Edges on, as the child loads.
                if (auto m = model3d::najdi_v_cache(cesta, kvalita, adresar, true, skrutky, citanie, najdene)) {
                    pocet = static_cast<long long>(m->diely.is_array() ? m->diely.size() : 0);
                    Json z = sprava_vysledku(std::move(*m));
                    if (druh_spravy(z) == "ok") sprava = std::move(z);
                }
            } catch (...) {
                // The child answers instead.
            }
            std::unique_lock<std::mutex> zamok(h->mu);
            h->sprava = std::move(sprava);
            h->pocet = pocet;
            h->hotovo = true;
            h->zobud(zamok);
        });
    } catch (const std::exception&) {
        return false;  // no thread: the child alone
    }
    hladanie_ = std::move(h);
    return true;
}

void ProcesNacitania::pri_novinke(std::function<void()> budik) {
    if (!hladanie_) return;
    std::unique_lock<std::mutex> zamok(hladanie_->mu);
    hladanie_->budik = std::move(budik);
    if (hladanie_->novinka && hladanie_->budik) hladanie_->zobud(zamok);
}

void ProcesNacitania::vybav_hladanie() {
    if (!hladanie_) return;
    std::optional<Json> sprava;
    long long pocet = 0;
    {
        const std::lock_guard<std::mutex> zamok(hladanie_->mu);
        if (hladanie_->subory) {
            subory_ = std::move(hladanie_->subory);
            hladanie_->subory.reset();
        }
        if (!hladanie_->hotovo) return;
        sprava = std::move(hladanie_->sprava);
        pocet = hladanie_->pocet;
    }
    hladanie_.reset();
    vlakno_.join();
    // Files named by a lookup that then missed and not yet taken belong to
    // no result: the child names its own.
    if (!sprava) subory_.reset();
    if (sprava) {
        // A hit: what a child sends for one, without a child.
        fronta_.push_back(Json::array({"priebeh", pocet, pocet}));
        fronta_.push_back(std::move(*sprava));
        koniec_ = true;
        dobehol_ = true;
        return;
    }
    // A miss: the child loads the model, started from this thread, the
    // window's.
    if (!proces_.start()) {
        const base::child::Result r = proces_.wait();
        dobehol_ = true;
        fronta_.push_back(Json::array({"chyba", "the loading process could not be started: " + r.error}));
        koniec_ = true;
    }
}

void ProcesNacitania::start() {
    if (!proces_.start()) {
        const base::child::Result r = proces_.wait();
        dobehol_ = true;
        throw base::IOError(QStringLiteral("the loading process could not be started: ") +
                            QString::fromStdString(r.error));
    }
}

long long ProcesNacitania::pid() const { return proces_.pid(); }

bool ProcesNacitania::bezi() {
    vybav_hladanie();
    return hladanie_ != nullptr || (!dobehol_ && proces_.running());
}

void ProcesNacitania::prijmi(Json z) {
    if (koniec_) return;
    const std::string druh = druh_spravy(z);
    if (druh == "subory") {
        if (z.size() == 2 && z[1].is_object()) {
            const std::string glb = text_clena(z[1], "glb"), json = text_clena(z[1], "json");
            if (!glb.empty() && !json.empty())
                subory_ = std::make_pair(QString::fromStdString(glb), QString::fromStdString(json));
        }
        return;
    }
    if (druh == "priebeh") {
        if (z.size() == 3 && je_cele_cislo(z[1]) && je_cele_cislo(z[2])) fronta_.push_back(std::move(z));
        return;
    }
    if (druh == "nahlad") {
        if (z.size() == 2 && z[1].is_string() && !z[1].get_ref<const std::string&>().empty())
            nahlad_ = QString::fromStdString(z[1].get<std::string>());
        return;
    }
    if (druh == "ok" && z.size() == 2 && z[1].is_object()) {
        fronta_.push_back(std::move(z));
    } else if (druh == "zrusene" && z.size() == 1) {
        fronta_.push_back(std::move(z));
    } else if (druh == "chyba" && z.size() == 2) {
        const std::string text = z[1].is_string() ? z[1].get<std::string>() : z[1].dump();
        fronta_.push_back(Json::array({"chyba", text}));
    } else if (z.is_object() && text_clena(z, "type") == "error") {
        // The child runner's own report of a task that could not run.
        fronta_.push_back(Json::array({"chyba", text_clena(z, "message")}));
    } else {
        return;  // not a message of this channel
    }
    koniec_ = true;
}

void ProcesNacitania::citaj() {
    vybav_hladanie();
    if (hladanie_ || dobehol_) return;
    for (Json& z : proces_.poll()) prijmi(std::move(z));
    if (proces_.running()) return;
    // The child has ended: whatever it wrote before is read to the end, so
    // its last message cannot be lost behind the news of its end.
    base::child::Result r = proces_.wait();
    dobehol_ = true;
    for (Json& z : r.messages) prijmi(std::move(z));
    if (r.outcome == base::child::Outcome::TimedOut && !koniec_) {
        const long long s = std::chrono::duration_cast<std::chrono::seconds>(limit_).count();
        std::string text = TEXT_CAS;
        text.replace(text.find("{s_s}"), 5, std::to_string(s));
        fronta_.push_back(Json::array({"chyba", text}));
        koniec_ = true;
    }
}

bool ProcesNacitania::is_alive() {
    citaj();
    return !dobehol_ || !fronta_.empty() || hladanie_ != nullptr;
}

std::optional<Json> ProcesNacitania::get_nowait() {
    citaj();
    if (fronta_.empty()) return std::nullopt;
    Json z = std::move(fronta_.front());
    fronta_.pop_front();
    return z;
}

std::optional<std::pair<QString, QString>> ProcesNacitania::prevezmi_subory() {
    citaj();
    auto out = std::move(subory_);
    subory_.reset();
    return out;
}

std::optional<QString> ProcesNacitania::prevezmi_nahlad() {
    citaj();
    auto out = std::move(nahlad_);
    nahlad_.reset();
    return out;
}

std::optional<Json> ProcesNacitania::get(std::optional<double> timeout) {
    const auto koniec = timeout ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(std::max(*timeout, 0.0)))
                                : Clock::time_point::max();
    for (;;) {
        if (auto z = get_nowait()) return z;
        if (Clock::now() >= koniec) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ProcesNacitania::kill() {
    // A lookup still running is called off, and no child follows it.
    if (hladanie_) {
        hladanie_->zrusit = true;
        if (vlakno_.joinable()) vlakno_.join();
        hladanie_.reset();
        dobehol_ = true;
        return;
    }
    if (dobehol_) return;
    proces_.kill();
    citaj();
}

void ProcesNacitania::join(std::optional<double> timeout) {
    const auto koniec = timeout ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(std::max(*timeout, 0.0)))
                                : Clock::time_point::max();
    for (;;) {
        citaj();
        if (dobehol_ || Clock::now() >= koniec) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::unique_ptr<ProcesNacitania> spusti_ulohu(const std::string& uloha, const QString& cesta, const QString& kvalita,
                                              const QString& adresar, bool skrutky,
                                              std::chrono::milliseconds casovy_limit, bool hladat_v_cache) {
    const QString folder = adresar.isEmpty() ? cache_adresar() : adresar;
    base::child::Options o;
    o.task = uloha;
    o.args = Json{{"cesta", cesta.toStdString()},
                  {"kvalita", kvalita.toStdString()},
                  {"adresar", folder.toStdString()},
                  {"skrutky", skrutky}};
    o.timeout = casovy_limit;
    // No load runs on without its window (the window starts loads on its
    // GUI thread).
    o.ends_with_parent = true;
    auto p = std::make_unique<ProcesNacitania>(std::move(o), folder);
    if (!hladat_v_cache || !p->hladaj_v_cache(cesta, kvalita, skrutky)) p->start();
    return p;
}

std::unique_ptr<ProcesNacitania> spusti(const QString& cesta, const QString& kvalita, const QString& adresar,
                                        bool skrutky, std::chrono::milliseconds casovy_limit, bool hladat_v_cache) {
    return spusti_ulohu(ULOHA, cesta, kvalita, adresar, skrutky, casovy_limit, hladat_v_cache);
}

void zastav(ProcesNacitania* proc) {
    try {
        if (!proc || !proc->bezi()) return;
        const long long pid = proc->pid();
        proc->kill();
        proc->join(5.0);
        odstran_zamky(proc->adresar(), pid);
    } catch (...) {
    }
}

}  // namespace viewer::nacitanie_3d
