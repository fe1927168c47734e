// The window's side of the 3D page: starting a model load in the loader
// process, polling it, showing the result in the embedded view, and the
// commands of the 3D tool row and the part actions.
//
// This is the plain form the window needs for itself: a flat part list, a
// property panel with the part record's values, isolation, zoom, hide and
// the fabrication position. The 3D page's own list grouping, property
// groups, holes and exploded assemblies build on these members.

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui_tema.hpp"
#include "app/viewer_okno.hpp"
#include "base/errors.hpp"
#include "viewer/nacitanie_3d.hpp"

namespace app::okno {

namespace {
QString text_json(const base::Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return QString();
    return QString::fromStdString(v.dump());
}
}  // namespace

void ViewerOkno::_otvor_3d(const QString& cesta, bool z_nc1) {
    _3d_zastav();
    _rezim = QStringLiteral("3d");
    _3d_zdroj = cesta;
    _3d_glb.clear();
    _3d_json.clear();
    _3d_diely_podla_id.clear();
    _3d_ids_podla_zostavy.clear();
    _3d_vybrany_id.clear();
    _3d_skrutky.clear();
    _3d_diery.clear();
    _3d_produkty_geom.reset();
    _3d_izolovane = false;
    btn_3d_izoluj->setChecked(false);
    btn_3d_diery->setChecked(false);
    {
        const QSignalBlocker blok(sld_3d_rozloz);
        sld_3d_rozloz->setValue(0);
    }
    if (z_nc1) {
        btn_rezim_2d->setChecked(false);
        btn_rezim_3d->setChecked(true);
    } else {
        _nc1_polozky.clear();
        _nc1_aktualna.reset();
        _3d_riadky.clear();
        zoznam->clear();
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
    } catch (const std::exception& e) {
        _3d_proc.reset();
        _stav(vypln(preloz("3D: {t}"), {{QStringLiteral("t"), base::describe(e)}}));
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
    auto sprava = _3d_proc->sprava();
    auto koniec = [this] {
        _3d_proc.reset();
        _3d_timer->stop();
    };
    if (!sprava) {
        if (!_3d_proc->zije()) {
            koniec();
            _stav(preloz("3D: proces načítania skončil bez výsledku."));
        }
        return;
    }
    const base::Json& m = *sprava;
    const std::string druh = m.is_array() && !m.empty() && m[0].is_string() ? m[0].get<std::string>() : std::string();
    if (druh == "priebeh") {
        const QString h = m.size() > 1 ? text_json(m[1]) : QString();
        const QString s = m.size() > 2 ? text_json(m[2]) : QString();
        _stav(vypln(preloz("3D: pripravujem model… {h}/{s}"), {{QStringLiteral("h"), h}, {QStringLiteral("s"), s}}));
        return;
    }
    koniec();
    if (druh == "chyba") {
        _stav(vypln(preloz("3D: {t}"), {{QStringLiteral("t"), m.size() > 1 ? text_json(m[1]) : QString()}}));
    } else if (druh == "ok" && m.size() > 1) {
        _3d_hotovo(m[1]);
    }
}

void ViewerOkno::_3d_hotovo(const base::Json& v) {
    _3d_glb = v.contains("glb") ? text_json(v["glb"]) : QString();
    _3d_json = v.contains("json") ? text_json(v["json"]) : QString();
    QStringList poradie;
    if (v.contains("diely") && v["diely"].is_array()) {
        for (const auto& d : v["diely"]) {
            if (!d.is_object() || !d.contains("id")) continue;
            const QString id = text_json(d["id"]);
            if (id.isEmpty()) continue;
            const QVariantMap zaznam = QJsonDocument::fromJson(QByteArray::fromStdString(d.dump())).toVariant().toMap();
            if (!_3d_diely_podla_id.contains(id)) poradie << id;
            _3d_diely_podla_id.insert(id, zaznam);
            const QString zostava = zaznam.value(QStringLiteral("zostava")).toString();
            if (!zostava.isEmpty()) _3d_ids_podla_zostavy[zostava] << id;
        }
    }
    if (_nc1_polozky.empty()) {
        _3d_riadky.clear();
        zoznam->clear();
        QList<QTreeWidgetItem*> riadky;
        for (const QString& id : poradie) {
            const QVariantMap& z = _3d_diely_podla_id[id];
            QString text = z.value(QStringLiteral("mark")).toString();
            if (text.isEmpty()) text = id;
            auto* it = new QTreeWidgetItem(QStringList{text});
            it->setData(0, Qt::UserRole, QVariant::fromValue(RiadokData{QStringLiteral("3d"), QStringList{id}}));
            _3d_riadky.insert(id, it);
            riadky << it;
        }
        zoznam->addTopLevelItems(riadky);
    }
    if (!_3d_glb.isEmpty()) prehliadac3d->nacitaj(_3d_glb, _3d_json);
    const QVariant farba = cmb_3d_farbit->currentData();
    prehliadac3d->farbit(farba.isValid() ? farba.toString() : QStringLiteral("profil"));
    prehliadac3d->tema(ui_tema::current_theme());
    // The model just opened is spared by the trim.
    ::viewer::nacitanie_3d::ocisti_cache(_cache_3d, ::viewer::nacitanie_3d::LIMIT_CACHE, {_3d_glb, _3d_json});
    _stav(vypln(preloz("3D: {n} dielov"), {{QStringLiteral("n"), QString::number(_3d_diely_podla_id.size())}}));
}

void ViewerOkno::_3d_stav_js(const QString& text) {
    if (text != QStringLiteral("bridge")) return;
    _3d_pripraveny = true;
    prehliadac3d->tema(ui_tema::current_theme());
}

void ViewerOkno::_3d_vybrane(const QStringList& ids) {
    _3d_vybrany_id = ids.isEmpty() ? QString() : ids.first();
    _3d_napln_vlastnosti(_3d_vybrany_id);
    if (QTreeWidgetItem* it = _3d_riadky.value(_3d_vybrany_id)) {
        const QSignalBlocker blok(zoznam);
        zoznam->setCurrentItem(it);
        zoznam->scrollToItem(it);
    }
}

void ViewerOkno::_3d_napln_vlastnosti(const QString& id_) {
    tree_vlastnosti->clear();
    if (id_.isEmpty() || !_3d_diely_podla_id.contains(id_)) return;
    const QVariantMap& z = _3d_diely_podla_id[id_];
    auto* g = new QTreeWidgetItem(QStringList{preloz("Diel")});
    QFont f = g->font(0);
    f.setBold(true);
    g->setFont(0, f);
    tree_vlastnosti->addTopLevelItem(g);
    g->setExpanded(true);
    for (auto it = z.cbegin(); it != z.cend(); ++it) {
        const QVariant& h = it.value();
        if (h.typeId() == QMetaType::QVariantMap || h.typeId() == QMetaType::QVariantList || h.isNull()) continue;
        const QString text = (h.typeId() == QMetaType::Double) ? _fmt_cislo(h.toDouble()) : h.toString();
        new QTreeWidgetItem(g, QStringList{it.key(), text});
    }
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
    prehliadac3d->diery(zapnute ? _3d_diery : QVariantMap());
    _3d_napln_vlastnosti(_3d_vybrany_id);
}

void ViewerOkno::_3d_vyrobna_poloha() {
    if (_rezim != QStringLiteral("3d")) return;
    QString id = _3d_vybrany_id;
    if (id.isEmpty() && !_3d_diely_podla_id.isEmpty()) id = _3d_diely_podla_id.firstKey();
    if (id.isEmpty()) return;
    prehliadac3d->orientuj({id});
}

void ViewerOkno::_3d_rozloz_zostavu(int percent) {
    // Without the assembly's offsets only the return to the assembled state
    // is known.
    if (percent == 0) prehliadac3d->rozloz(QVariantMap());
}

void ViewerOkno::_3d_pribliz_objekt() {
    if (!_3d_vybrany_id.isEmpty()) prehliadac3d->pribliz({_3d_vybrany_id});
}

void ViewerOkno::_3d_skry_objekt() {
    if (!_3d_vybrany_id.isEmpty()) prehliadac3d->skry({_3d_vybrany_id});
}

void ViewerOkno::_3d_vybrat_zostavu() {
    if (_3d_vybrany_id.isEmpty()) return;
    const QString zostava = _3d_diely_podla_id.value(_3d_vybrany_id).value(QStringLiteral("zostava")).toString();
    QStringList ids = zostava.isEmpty() ? QStringList{} : _3d_ids_podla_zostavy.value(zostava);
    if (ids.isEmpty()) ids << _3d_vybrany_id;
    prehliadac3d->vyber(ids);
    prehliadac3d->pribliz(ids);
}

}  // namespace app::okno
