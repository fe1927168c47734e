// The window's side of the 3D page: starting a model load in the loader
// process and polling it, taking over the result (parts, properties,
// placements, bolts), the part list with its assemblies and merged rows, the
// property panel, the product geometry and hole caches, and the commands of
// the 3D tool row and the part actions.

#include <algorithm>
#include <unordered_map>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui_tema.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/diery_3d.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/rozobratie_zostavy.hpp"

namespace app::okno {

namespace {

using Json = base::Json;
namespace rz = ::viewer::rozobratie_zostavy;

const Json& prazdny_objekt() {
    static const Json o = Json::object();
    return o;
}

// A value as Python's str() shows it.
QString text_json(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return QString();
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_number_integer()) return QString::fromStdString(v.dump());
    if (v.is_number_float()) return QString::fromStdString(base::py::repr(v.get<double>()));
    return QString::fromStdString(v.dump());
}

// A value the number formats take: none for null, numbers as numbers.
QVariant na_variant(const Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>();
    return QString::fromStdString(v.dump());
}

// Maps and lists for the web view.
QVariantMap na_mapu(const Json& v) {
    if (!v.is_object() || v.empty()) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(v.dump())).toVariant().toMap();
}

const Json& pole(const Json& m, const char* kluc) {
    static const Json nic;
    if (!m.is_object()) return nic;
    const auto it = m.find(kluc);
    return it == m.end() ? nic : *it;
}

// Present: not absent (null counts as absent). Set (je_nastavene, Python's
// truth of a value): present and not empty, not zero, not false.
bool je_pritomne(const Json& v) { return !v.is_null(); }

std::string id_dielu(const Json& d) {
    const Json& id = pole(d, "id");
    if (id.is_string()) return id.get<std::string>();
    if (id.is_null()) return {};
    return text_json(id).toStdString();
}

QStringList na_zoznam(const std::vector<std::string>& ids) {
    QStringList out;
    out.reserve(qsizetype(ids.size()));
    for (const auto& id : ids) out << QString::fromStdString(id);
    return out;
}

std::vector<std::string> ids_pola(const Json& a) {
    std::vector<std::string> out;
    if (!a.is_array()) return out;
    out.reserve(a.size());
    for (const auto& x : a) out.push_back(x.is_string() ? x.get<std::string>() : text_json(x).toStdString());
    return out;
}

// The assembly key of part `id` with record `zaznam` (none: unknown): its
// "zostava" when set, else the id itself.
std::string kluc_zostavy(const Json* zaznam, const std::string& id) {
    if (zaznam) {
        const Json& z = pole(*zaznam, "zostava");
        if (je_nastavene(z)) {
            const std::string k = z.is_string() ? z.get<std::string>() : text_json(z).toStdString();
            if (!k.empty()) return k;
        }
    }
    return id;
}

// Member `kluc` of `m` moved out (null when m is no object or lacks it).
Json vezmi_clen(Json& m, const char* kluc) {
    if (!m.is_object()) return Json();
    const auto it = m.find(kluc);
    return it == m.end() ? Json() : std::move(*it);
}

// obj[key] of a JSON object (a new key goes last, null), found through
// `index` (key -> place among obj's members), which the caller keeps for
// every key it puts into obj.
Json& clen_mapy(Json& obj, std::unordered_map<std::string, std::size_t>& index, const std::string& key) {
    auto& members = static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>());
    const auto [it, nove] = index.try_emplace(key, members.size());
    if (nove) members.emplace_back(key, Json());
    return (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
}

}  // namespace

std::string ViewerOkno::_3d_kluc_zostavy(const std::string& id) const {
    const auto it = _3d_diely_podla_id.find(id);
    return kluc_zostavy(it != _3d_diely_podla_id.end() ? &*it : nullptr, id);
}

void ViewerOkno::_otvor_3d(const QString& cesta, bool z_nc1) {
    _3d_zastav();
    _rezim = QStringLiteral("3d");
    _3d_zabudni_model();
    _3d_chyba.clear();
    _3d_zdroj = cesta;
    _3d_riadky.clear();
    _3d_caka_zostava.clear();
    _3d_hlava_dielu.clear();
    // Through its toggle: holes shown in the page are removed.
    btn_3d_diery->setChecked(false);
    if (z_nc1) {
        btn_rezim_2d->setChecked(false);
        btn_rezim_3d->setChecked(true);
    } else {
        _nc1_polozky.clear();
        _nc1_aktualna.reset();
        _vycisti_zoznam();
        _act_rezim_2d->setVisible(false);
        _act_rezim_3d->setVisible(false);
        _nastav_titulok(cesta);
    }
    tree_vlastnosti->clear();
    _box_3d_akcie->show();
    _act_converter_cta->setVisible(true);
    _zasobnik->setCurrentIndex(STRANKA_3D);
    try {
        if (!_sluzby.spusti_3d) throw base::Error(std::string("načítanie 3D modelov nie je k dispozícii"));
        QDir().mkpath(_cache_3d);
        _3d_proc = _sluzby.spusti_3d(cesta, QStringLiteral("hruba"), _cache_3d, true);
        // News of the cache (its files, its result) is taken at once, not
        // at the next poll: the page starts on the files that much sooner.
        if (_3d_proc)
            _3d_proc->pri_novinke([this] {
                QMetaObject::invokeMethod(this, [this] { _bezpecne([this] { _3d_obnov(); }); }, Qt::QueuedConnection);
            });
    } catch (const std::exception& e) {
        _3d_proc.reset();
        _3d_zlyhalo(base::describe(e));
        return;
    }
    _3d_timer->start();
    _stav(vypln(preloz("3D: načítavam {meno}…"), {{QStringLiteral("meno"), meno_suboru(cesta)}}));
}

void ViewerOkno::_3d_zastav() {
    _3d_timer->stop();
    if (!_3d_proc) return;
    auto proc = std::move(_3d_proc);
    proc->zastav();
}

void ViewerOkno::_3d_obnov() {
    if (!_3d_proc) return;
    auto koniec = [this] {
        _3d_proc.reset();
        _3d_timer->stop();
    };
    std::optional<Json> sprava;
    try {
        // The entry's files as soon as they are whole: the page starts on
        // them while the rest of the result is read.
        // A computed model's stand-in while its files are still written.
        if (auto nahlad = _3d_proc->prevezmi_nahlad()) prehliadac3d->nahlad(*nahlad);
        if (auto subory = _3d_proc->prevezmi_subory()) {
            _3d_do_stranky(subory->first, subory->second);
            _3d_v_stranke = std::move(subory);
        }
        sprava = _3d_proc->sprava();
    } catch (...) {
        // A channel broken while the child died: the load ends like one
        // without a result, instead of failing at every tick.
        koniec();
        _3d_bez_vysledku();
        return;
    }
    if (!sprava) {
        if (!_3d_proc->oznamuje_koniec() && !_3d_proc->zije()) {
            koniec();
            _3d_bez_vysledku();
        }
        return;
    }
    Json& m = *sprava;
    const std::string druh = m.is_array() && !m.empty() && m[0].is_string() ? m[0].get<std::string>() : std::string();
    if (druh == "priebeh") {
        const QString h = m.size() > 1 ? text_json(m[1]) : QString();
        const QString s = m.size() > 2 ? text_json(m[2]) : QString();
        _stav(vypln(preloz("3D: pripravujem model… {h}/{s}"), {{QStringLiteral("h"), h}, {QStringLiteral("s"), s}}));
        return;
    }
    koniec();
    if (druh == "chyba") {
        _3d_zlyhalo(m.size() > 1 ? text_json(m[1]) : QString());
    } else if (druh == "ok") {
        _3d_hotovo(m.size() > 1 ? std::move(m[1]) : Json::object());
    }
}

void ViewerOkno::_3d_zabudni_model() {
    _3d_glb.clear();
    _3d_json.clear();
    _3d_v_stranke.reset();
    _3d_vybrany_id.clear();
    _3d_diely_podla_id = Json::object();
    _3d_vlastnosti = Json::object();
    _3d_ids_podla_zostavy = Json::object();
    _3d_instancie_podla_id = Json::object();
    _3d_instancie_cad_podla_id = Json::object();
    _3d_skrutky = Json::array();
    _3d_diery = Json::object();
    _3d_produkty_geom.reset();
    _3d_izolovane = false;
    btn_3d_izoluj->setChecked(false);
    {
        const QSignalBlocker blok(sld_3d_rozloz);
        sld_3d_rozloz->setValue(0);
    }
    // Nothing to explode until a model with parts is there (the page may
    // still show the one before while the next loads).
    sld_3d_rozloz->setEnabled(false);
}

void ViewerOkno::_3d_zlyhalo(const QString& dovod) {
    _3d_chyba = dovod.isEmpty() ? QStringLiteral("?") : dovod;
    _3d_zabudni_model();
    // The rows of the model before (an NC1 part's preview keeps its files).
    if (_nc1_polozky.empty()) {
        zoznam->clear();
        _3d_riadky.clear();
    _3d_caka_zostava.clear();
    _3d_hlava_dielu.clear();
    }
    tree_vlastnosti->clear();
    prehliadac3d->vyprazdni();
    // The reason as the loader gave it stays for the self-test; the status
    // line shows it in the interface's language.
    _stav(vypln(preloz("3D: {t}"), {{QStringLiteral("t"), platform::ui_preklad::preloz_hlasenie(_3d_chyba)}}));
}

void ViewerOkno::_3d_bez_vysledku() {
    _3d_zlyhalo(preloz("3D: proces načítania skončil bez výsledku."));
    _stav(_3d_chyba);
}

void ViewerOkno::_3d_do_stranky(const QString& glb, const QString& json) {
    prehliadac3d->nacitaj(glb, json);
    const QVariant farba = cmb_3d_farbit->currentData();
    const QString rezim = farba.isValid() ? farba.toString() : QString();
    prehliadac3d->farbit(rezim.isEmpty() ? QStringLiteral("profil") : rezim);
    prehliadac3d->tema(ui_tema::current_theme());
}

void ViewerOkno::_3d_hotovo(Json vysledok) {
    // The result is taken apart: its large members are moved, not copied.
    Json& v = vysledok;
    _3d_glb = text_json(pole(v, "glb"));
    _3d_json = text_json(pole(v, "json"));
    // The page first (unless it has these files already), so that it
    // loads while the part list is filled.
    if (!_3d_v_stranke || _3d_v_stranke->first != _3d_glb || _3d_v_stranke->second != _3d_json)
        _3d_do_stranky(_3d_glb, _3d_json);
    _3d_v_stranke.reset();
    Json ponechane = Json::array();
    _3d_diely_podla_id = Json::object();
    _3d_ids_podla_zostavy = Json::object();
    // The maps are filled through indexes of their keys: a lookup in an
    // ordered JSON object walks its members, once per part is quadratic.
    std::unordered_map<std::string, std::size_t> index;
    Json diely = vezmi_clen(v, "diely");
    if (diely.is_array()) {
        for (auto& d : diely) {
            if (!d.is_object()) continue;
            const std::string id = id_dielu(d);
            if (id.empty()) continue;
            clen_mapy(_3d_diely_podla_id, index, id) = d;
            ponechane.push_back(std::move(d));
        }
    }
    Json vl = vezmi_clen(v, "vlastnosti");
    _3d_vlastnosti = vl.is_null() ? Json::object() : std::move(vl);
    std::unordered_map<std::string, std::size_t> index_zostav;
    for (const auto& d : ponechane) {
        const std::string id = id_dielu(d);
        // The record the map kept for the id (the last of repeated ones).
        const Json& zaznam = clen_mapy(_3d_diely_podla_id, index, id);
        Json& zoz = clen_mapy(_3d_ids_podla_zostavy, index_zostav, kluc_zostavy(&zaznam, id));
        if (!zoz.is_array()) zoz = Json::array();
        zoz.push_back(id);
    }
    Json sk = vezmi_clen(v, "skrutky");
    _3d_skrutky = sk.is_array() ? std::move(sk) : Json::array();
    Json di = vezmi_clen(v, "diery");
    _3d_diery = di.is_object() ? std::move(di) : Json::object();
    _3d_instancie_podla_id = Json::object();
    _3d_instancie_cad_podla_id = Json::object();
    Json inst = vezmi_clen(v, "instancie");
    if (inst.is_array()) {
        std::unordered_map<std::string, std::size_t> index_cad;
        index.clear();
        for (auto& r : inst) {
            if (!r.is_object()) continue;
            const std::string id = id_dielu(r);
            if (id.empty() && pole(r, "id").is_null()) continue;
            clen_mapy(_3d_instancie_podla_id, index, id) = vezmi_clen(r, "matrix");
            clen_mapy(_3d_instancie_cad_podla_id, index_cad, id) = vezmi_clen(r, "cad_matrix");
        }
    }
    if (v.is_object() && v.contains("produkty")) _3d_produkty_geom = std::move(v["produkty"]);
    _3d_vybrany_id.clear();
    if (_nc1_polozky.empty()) _3d_napln_zoznam(ponechane);
    sld_3d_rozloz->setEnabled(!_3d_diely_podla_id.empty());
    // The model just opened is spared by the trim (with its check), in the
    // cache folder and in the spare one that takes a model the cache folder
    // cannot.
    const QStringList otvoreny{_3d_glb, _3d_json, ::viewer::model3d::kontrola_k_json(_3d_json),
                               ::viewer::model3d::nahlad_k_glb(_3d_glb)};
    ::viewer::nacitanie_3d::ocisti_cache(_cache_3d, ::viewer::nacitanie_3d::LIMIT_CACHE, otvoreny);
    ::viewer::nacitanie_3d::ocisti_cache(::viewer::nacitanie_3d::zalozny_adresar(), ::viewer::nacitanie_3d::LIMIT_CACHE,
                                         otvoreny);
    _stav(vypln(preloz("3D: {n} dielov"), {{QStringLiteral("n"), QString::number(ponechane.size())}}));
}

namespace {

// A part meshed without some of its geometry (an opening not cut): a warning
// sign before its row, what is missing in the tooltip.
void oznac_neuplne(QTreeWidgetItem* it, const std::vector<std::string>& ids, const rz::IndexDielov& zaznamy) {
    QStringList dovody;
    for (const std::string& id : ids) {
        const Json& d = zaznamy.zaznam(id);
        if (d.value("nekompletny", false) != true) continue;
        const Json& chyby = pole(d, "chyby_geometrie");
        if (chyby.is_array())
            for (const Json& c : chyby) dovody << text_json(c);
        if (dovody.isEmpty()) dovody << QString::fromStdString(id);
    }
    if (dovody.isEmpty()) return;
    if (dovody.size() > 5) dovody = dovody.mid(0, 5) << QStringLiteral("…");
    it->setText(0, QStringLiteral("\u26A0 ") + it->text(0));
    it->setToolTip(0, vypln(preloz("Diel je zobrazený neúplne: {dovod}"),
                            {{QStringLiteral("dovod"), dovody.join(QStringLiteral("; "))}}));
}

QVariant data_riadku_3d(const std::vector<std::string>& ids) {
    return QVariant::fromValue(RiadokData{QStringLiteral("3d"), na_zoznam(ids)});
}

// The rows of one assembly's parts (equal ones merged) below its heading.
void dopln_riadky(QTreeWidgetItem* hlava, const std::vector<std::string>& ids, const rz::IndexDielov& zaznamy,
                  const ::viewer::model3d::IndexVlastnosti& riadky_vlastnosti,
                  QHash<QString, QTreeWidgetItem*>& riadky) {
    for (const rz::Polozka& pol : rz::zluc_polozky(ids, zaznamy, riadky_vlastnosti)) {
        QString text = pol.text;
        if (pol.pocet > 1) text += QStringLiteral(" ×") + QString::number(pol.pocet);
        auto* it = new QTreeWidgetItem(hlava, QStringList{text});
        it->setData(0, Qt::UserRole, data_riadku_3d(pol.ids));
        oznac_neuplne(it, pol.ids, zaznamy);
        for (const auto& id : pol.ids) riadky.insert(QString::fromStdString(id), it);
    }
    hlava->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

}  // namespace

void ViewerOkno::_3d_napln_zoznam(const Json& diely) {
    zoznam->clear();
    _3d_riadky.clear();
    _3d_caka_zostava.clear();
    _3d_hlava_dielu.clear();
    const Json zost = rz::zostavy(diely, _3d_vlastnosti);
    if (zost.size() <= 1) {
        const rz::IndexDielov zaznamy(_3d_diely_podla_id);
        const ::viewer::model3d::IndexVlastnosti riadky_vlastnosti(_3d_vlastnosti);
        QList<QTreeWidgetItem*> riadky;
        for (const auto& d : diely) {
            const std::string id = id_dielu(d);
            auto* it = new QTreeWidgetItem(QStringList{rz::text_dielu(d, riadky_vlastnosti.riadok(id))});
            it->setData(0, Qt::UserRole, data_riadku_3d({id}));
            oznac_neuplne(it, {id}, zaznamy);
            _3d_riadky.insert(QString::fromStdString(id), it);
            riadky << it;
        }
        zoznam->addTopLevelItems(riadky);
        return;
    }
    std::vector<const Json*> poradie;
    poradie.reserve(zost.size());
    for (const auto& z : zost) poradie.push_back(&z);
    auto cislo = [](const Json& z) {
        const Json& p = pole(z, "poradie");
        return p.is_number() ? p.get<double>() : 0.0;
    };
    std::stable_sort(poradie.begin(), poradie.end(),
                     [&cislo](const Json* a, const Json* b) { return cislo(*a) < cislo(*b); });
    // The headings at once; the rows of an assembly shown closed when it is
    // first needed: a large model's list costs its headings, not its parts.
    const bool rozbalit = zost.size() <= 6;
    QList<QTreeWidgetItem*> hlavy;
    for (const Json* z : poradie) {
        std::vector<std::string> ids = ids_pola(pole(*z, "diely"));
        QString titul = text_json(pole(*z, "mark"));
        if (titul.isEmpty())
            titul = vypln(preloz("Zostava {n}"), {{QStringLiteral("n"), text_json(pole(*z, "poradie"))}});
        auto* hlava = new QTreeWidgetItem(QStringList{titul + QStringLiteral(" (") + QString::number(ids.size()) +
                                                      QStringLiteral(")")});
        hlava->setData(0, Qt::UserRole, data_riadku_3d(ids));
        hlava->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        for (const std::string& id : ids) _3d_hlava_dielu.insert(QString::fromStdString(id), hlava);
        _3d_caka_zostava.insert(hlava, std::move(ids));
        hlavy << hlava;
    }
    zoznam->addTopLevelItems(hlavy);
    if (rozbalit)
        for (QTreeWidgetItem* hlava : hlavy) {
            _3d_dopln_zostavu(hlava);
            hlava->setExpanded(true);
        }
}

void ViewerOkno::_3d_dopln_zostavu(QTreeWidgetItem* hlava) {
    const auto caka = _3d_caka_zostava.find(hlava);
    if (caka == _3d_caka_zostava.end()) return;
    const std::vector<std::string> ids = std::move(caka.value());
    _3d_caka_zostava.erase(caka);
    dopln_riadky(hlava, ids, rz::IndexDielov(_3d_diely_podla_id), ::viewer::model3d::IndexVlastnosti(_3d_vlastnosti),
                 _3d_riadky);
}

void ViewerOkno::_3d_dopln_vsetky() {
    if (_3d_caka_zostava.isEmpty()) return;
    // The indexes once for all of them.
    const rz::IndexDielov zaznamy(_3d_diely_podla_id);
    const ::viewer::model3d::IndexVlastnosti riadky_vlastnosti(_3d_vlastnosti);
    for (int i = 0; i < zoznam->topLevelItemCount(); ++i) {
        QTreeWidgetItem* hlava = zoznam->topLevelItem(i);
        const auto caka = _3d_caka_zostava.find(hlava);
        if (caka == _3d_caka_zostava.end()) continue;
        const std::vector<std::string> ids = std::move(caka.value());
        _3d_caka_zostava.erase(caka);
        dopln_riadky(hlava, ids, zaznamy, riadky_vlastnosti, _3d_riadky);
    }
    _3d_caka_zostava.clear();
}

QTreeWidgetItem* ViewerOkno::_3d_riadok(const QString& id) {
    if (QTreeWidgetItem* it = _3d_riadky.value(id)) return it;
    if (QTreeWidgetItem* hlava = _3d_hlava_dielu.value(id)) {
        _3d_dopln_zostavu(hlava);
        return _3d_riadky.value(id);
    }
    return nullptr;
}

void ViewerOkno::_3d_stav_js(const QString& text) {
    if (text != QStringLiteral("bridge")) return;
    _3d_pripraveny = true;
    prehliadac3d->tema(ui_tema::current_theme());
}

void ViewerOkno::_3d_vybrane(const QStringList& ids) {
    // A late message of the hidden page (the list may hold NC1 or DXF files
    // by now) changes nothing.
    if (_rezim != QStringLiteral("3d")) return;
    _3d_vybrany_id = ids.isEmpty() ? QString() : ids.first();
    _3d_napln_vlastnosti(_3d_vybrany_id);
    if (_3d_vybrany_id.isEmpty()) return;
    QTreeWidgetItem* it = _3d_riadok(_3d_vybrany_id);
    if (!it) return;
    // The row follows without sending the selection back to the view.
    const QSignalBlocker blok(zoznam);
    zoznam->setCurrentItem(it);
    zoznam->scrollToItem(it);
}

const Json& ViewerOkno::_3d_geometria(const std::set<std::string>& potrebne) {
    if (!_3d_produkty_geom || !_3d_produkty_geom->is_object()) _3d_produkty_geom = Json::object();
    Json& cache = *_3d_produkty_geom;
    if (potrebne.empty()) return cache;
    std::vector<std::string> chybajuce;
    for (const auto& k : potrebne)
        if (!cache.contains(k)) chybajuce.push_back(k);
    if (chybajuce.empty() || _3d_json.isEmpty() || !QFileInfo(_3d_json).isFile()) return cache;
    try {
        QFile f(_3d_json);
        if (!f.open(QIODevice::ReadOnly)) return cache;
        const Json doc = base::parse_json(f.readAll().toStdString(), false);
        const Json& produkty = pole(doc, "produkty");
        if (!produkty.is_object()) return cache;
        for (const auto& k : chybajuce) {
            const auto it = produkty.find(k);
            if (it != produkty.end() && it->is_object()) cache[k] = *it;
        }
    } catch (...) {
        // A damaged sidecar adds nothing; what was stored stays.
    }
    return cache;
}

Json ViewerOkno::_3d_spocitaj_diery(const std::vector<std::string>& ids) {
    Json out = Json::object();
    if (!_3d_skrutky.is_array() || _3d_skrutky.empty()) return out;
    std::vector<std::string> chybajuce;
    for (const auto& id : ids)
        if (!_3d_diery.contains(id) && _3d_diely_podla_id.contains(id) &&
            std::find(chybajuce.begin(), chybajuce.end(), id) == chybajuce.end())
            chybajuce.push_back(id);
    if (!chybajuce.empty()) {
        std::set<std::string> produkty;
        Json diely = Json::array();
        for (const auto& id : chybajuce) {
            const Json& d = _3d_diely_podla_id[id];
            const Json& p = pole(d, "produkt");
            if (p.is_string()) produkty.insert(p.get<std::string>());
            diely.push_back(d);
        }
        const Json& geom = _3d_geometria(produkty);
        const Json nove = ::viewer::diery_3d::spocitaj_diery(_3d_skrutky, diely, _3d_instancie_cad_podla_id, geom);
        for (const auto& id : chybajuce) {
            const Json& z = pole(nove, id.c_str());
            _3d_diery[id] = z.is_array() ? z : Json::array();
        }
    }
    for (const auto& id : ids) {
        const auto it = _3d_diery.find(id);
        if (it != _3d_diery.end() && it->is_array() && !it->empty()) out[id] = *it;
    }
    return out;
}

void ViewerOkno::_3d_napln_vlastnosti(const QString& id_) {
    tree_vlastnosti->clear();
    if (id_.isEmpty()) return;
    const std::string id = id_.toStdString();
    const auto di = _3d_diely_podla_id.find(id);
    const Json& diel = di != _3d_diely_podla_id.end() ? *di : prazdny_objekt();
    const Json& row = rz::riadok_vlastnosti(_3d_vlastnosti, id);

    auto skupina = [this](const char* nadpis) {
        auto* g = new QTreeWidgetItem(QStringList{preloz(nadpis)});
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
        tree_vlastnosti->addTopLevelItem(g);
        g->setExpanded(true);
        return g;
    };
    auto riadok = [](QTreeWidgetItem* g, const QString& k, const QString& v) {
        new QTreeWidgetItem(g, QStringList{k, v});
    };
    // The row's value when set, else the part record's.
    auto prva = [](const Json& a, const Json& b) -> const Json* {
        if (je_nastavene(a)) return &a;
        if (je_nastavene(b)) return &b;
        return nullptr;
    };

    QTreeWidgetItem* g = skupina("Profil");
    if (const Json* p = prva(pole(row, "profil"), pole(diel, "profil"))) riadok(g, preloz("Profil"), text_json(*p));
    if (const Json* m = prva(pole(row, "material"), pole(diel, "material"))) riadok(g, preloz("Akosť"), text_json(*m));
    const Json& rozmery = pole(row, "profil_rozmery");
    if (rozmery.is_object()) {
        for (const char* k : {"h", "b", "tw", "tf", "r", "t", "d"}) {
            const auto it = rozmery.find(k);
            if (it != rozmery.end()) riadok(g, QString::fromLatin1(k), _fmt_cislo(na_variant(*it)));
        }
    }

    g = skupina("Rozmery a hmotnosť");
    const struct {
        const char* pole;
        const char* nazov;
        const char* jednotka;
    } rozmerove[] = {{"dlzka", "Dĺžka", " mm"}, {"sirka", "Šírka", " mm"}, {"vyska", "Výška", " mm"},
                     {"hmotnost", "Hmotnosť", " kg"}};
    for (const auto& r : rozmerove) {
        const Json& h = pole(row, r.pole);
        if (je_pritomne(h)) riadok(g, preloz(r.nazov), _fmt_cislo(na_variant(h)) + QString::fromUtf8(r.jednotka));
    }
    if (je_pritomne(pole(row, "plocha"))) riadok(g, preloz("Plocha povrchu"), _fmt_plocha(na_variant(pole(row, "plocha"))));

    const auto hi = _3d_diery.find(id);
    if (hi != _3d_diery.end() && hi->is_array() && !hi->empty()) {
        const Json& produkt = pole(diel, "produkt");
        std::set<std::string> potrebne;
        if (produkt.is_string()) potrebne.insert(produkt.get<std::string>());
        const Json& geom = _3d_geometria(potrebne);
        const Json& pg = produkt.is_string() ? pole(geom, produkt.get<std::string>().c_str()) : prazdny_objekt();
        g = skupina("Diery");
        const auto ci = _3d_instancie_cad_podla_id.find(id);
        const Json& cad = ci != _3d_instancie_cad_podla_id.end() ? *ci : pole(prazdny_objekt(), "cad_matrix");
        for (const auto& h : ::viewer::diery_3d::diery_vyrobne(diel, *hi, pole(pg, "verts"), cad)) {
            riadok(g, QStringLiteral("Ø ") + _fmt_cislo(h.d) + QStringLiteral(" mm"),
                   h.plocha + QStringLiteral(" · x ") + _fmt_cislo(h.x) + QStringLiteral(" · y ") + _fmt_cislo(h.y));
        }
    }

    g = skupina("Diel");
    if (const Json* z = prva(pole(row, "znacka"), pole(diel, "mark"))) riadok(g, preloz("Značka"), text_json(*z));
    if (je_nastavene(pole(row, "asm_mark"))) riadok(g, preloz("Zostava"), text_json(pole(row, "asm_mark")));
    if (je_pritomne(pole(row, "trieda"))) riadok(g, preloz("Trieda"), text_json(pole(row, "trieda")));
    const Json& guid = pole(row, "guid");
    riadok(g, QStringLiteral("GUID"), je_nastavene(guid) ? text_json(guid) : id_);
}

void ViewerOkno::_3d_nastav_izolovane(bool zapnute) {
    _3d_izolovane = zapnute;
    btn_3d_izoluj->setChecked(zapnute);
}

void ViewerOkno::_3d_cely_model() {
    _3d_izolovane = false;
    btn_3d_izoluj->setChecked(false);
    prehliadac3d->zobraz_vsetko();
    prehliadac3d->prisposob();
}

void ViewerOkno::_3d_izoluj_vybrane() {
    if (_3d_izolovane) {
        _3d_cely_model();
        return;
    }
    if (_3d_vybrany_id.isEmpty()) {
        btn_3d_izoluj->setChecked(false);
        return;
    }
    _3d_izolovane = true;
    btn_3d_izoluj->setChecked(true);
    prehliadac3d->izoluj({_3d_vybrany_id});
    prehliadac3d->prisposob_zostavu();
}

void ViewerOkno::_3d_prepni_meranie(bool zapnute) { prehliadac3d->meranie(zapnute); }

void ViewerOkno::_3d_prepni_diery(bool zapnute) {
    if (!zapnute) {
        prehliadac3d->diery(QVariantMap());
        return;
    }
    std::vector<std::string> ids;
    if (!_3d_vybrany_id.isEmpty()) {
        ids.push_back(_3d_vybrany_id.toStdString());
    } else {
        for (auto it = _3d_diely_podla_id.begin(); it != _3d_diely_podla_id.end(); ++it) ids.push_back(it.key());
    }
    // Each record with its diameter "d": the page draws what the rule here decides.
    prehliadac3d->diery(na_mapu(::viewer::diery_3d::diery_s_priemerom(_3d_spocitaj_diery(ids))));
    if (!_3d_vybrany_id.isEmpty()) _3d_napln_vlastnosti(_3d_vybrany_id);
}

void ViewerOkno::_3d_vyrobna_poloha() {
    if (_rezim != QStringLiteral("3d")) return;
    QString id = _3d_vybrany_id;
    if (id.isEmpty() && !_3d_diely_podla_id.empty()) id = QString::fromStdString(_3d_diely_podla_id.begin().key());
    if (id.isEmpty()) return;
    prehliadac3d->orientuj({id});
}

void ViewerOkno::_3d_rozloz_zostavu(int percent) {
    if (_3d_diely_podla_id.empty()) return;
    if (percent <= 0) {
        prehliadac3d->rozloz(QVariantMap());
        return;
    }
    std::vector<std::string> ids;
    if (!_3d_vybrany_id.isEmpty()) ids = ids_pola(pole(_3d_ids_podla_zostavy, _3d_kluc_zostavy(_3d_vybrany_id.toStdString()).c_str()));
    if (ids.empty())
        for (auto it = _3d_diely_podla_id.begin(); it != _3d_diely_podla_id.end(); ++it) ids.push_back(it.key());
    const Json posuny =
        rz::do_osi_stranky(rz::posuny_rozlozenia(ids, _3d_diely_podla_id, _3d_instancie_podla_id, double(percent)));
    prehliadac3d->rozloz(na_mapu(posuny));
}

void ViewerOkno::_3d_pribliz_objekt() {
    if (!_3d_vybrany_id.isEmpty()) prehliadac3d->pribliz({_3d_vybrany_id});
}

void ViewerOkno::_3d_skry_objekt() {
    if (!_3d_vybrany_id.isEmpty()) prehliadac3d->skry({_3d_vybrany_id});
}

void ViewerOkno::_3d_vybrat_zostavu() {
    if (_3d_vybrany_id.isEmpty()) return;
    QStringList ids = na_zoznam(ids_pola(pole(_3d_ids_podla_zostavy, _3d_kluc_zostavy(_3d_vybrany_id.toStdString()).c_str())));
    if (ids.isEmpty()) ids << _3d_vybrany_id;
    prehliadac3d->vyber(ids);
    prehliadac3d->pribliz(ids);
}

}  // namespace app::okno
