#pragma once
// The viewer's single main window: file list with its filter, the stack of
// pages (welcome, 3D, NC1, DXF), the property panel, menus, toolbar, recent
// files, routing of opened files by extension, the update check and the
// about box.
//
// Every member is declared here; the definitions are split by area:
//   okno_ram.cpp         construction, the widget tree and the pages' tool rows
//   okno_menu.cpp        menus, toolbar, Escape
//   okno_posledne.cpp    recent files, open dialogs, drag and drop
//   okno_smerovanie.cpp  routing, close all, title
//   okno_zoznam.cpp      list selection, filter, fit, measuring, theme
//   okno_nc1.cpp         the NC1 page and its 2D/3D switch
//   okno_dxf.cpp         the DXF page
//   okno_ota.cpp         update offer, about box
//   okno_3d.cpp          the 3D page's loading and commands
//   samotest.cpp         the self-test
//
// No exception leaves a slot or an event handler: every handler runs its
// work through _bezpecne(), which shows a failure in the status bar.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QGraphicsScene>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "app/okno/okno_sluzby.hpp"
#include "app/okno/ota_klient.hpp"
#include "app/okno/viewer_app.hpp"
#include "base/json.hpp"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace app::ui_reklama {
class PruhProduktovViewer;
}

namespace app::okno {

class DxfPohlad;

// What an update check hands back to the window.
struct OtaBalik {
    bool rucne = true;
    std::shared_ptr<ViewerAktualizacie> klient;
    OtaVysledok vysl;
};

// Carrier of the update check's result into the window.
class _OtaSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void hotovo(const app::okno::OtaBalik& balik);
};

class ViewerOkno : public QMainWindow {
    Q_OBJECT
public:
    explicit ViewerOkno(const QString& cache_dir = QString(), Sluzby sluzby = predvolene_sluzby(),
                        QWidget* parent = nullptr);
    ~ViewerOkno() override;

    // --- routing ---------------------------------------------------------
    bool otvor_subory(const QStringList& vstupy);
    // The files of the paths given, folders gone through by the one walk of
    // base/walk.hpp (as the converters go through them, folders below
    // included). What a folder holds under a supported name but no reader
    // opens (a name that is no UTF-8, a FIFO, a link to nothing) and a
    // folder that cannot be listed are among them, with their cause in
    // `_odmietnute`; a path given directly that is no file is left out.
    QStringList _rozbal_cesty(const QStringList& vstupy);
    // Path -> why it is not read (from the last _rozbal_cesty).
    QHash<QString, QString> _odmietnute;
    void zavri_vsetko();
    void _nastav_titulok(const QString& cesta);

    // --- recent files, dialogs -------------------------------------------
    QStringList _nacitaj_posledne();
    void _pridaj_posledny(const QString& cesta);
    void _obnov_posledne_menu();
    void otvor_dialog();
    void otvor_priecinok_dialog();
    // The comparison key of a recent-files entry on this system.
    static QString _kluc_posledneho(const QString& cesta);
    // The absolute, normalised form in which an entry is stored.
    static QString _absolutna_posledna(const QString& cesta);

    // --- list, filter, commands ------------------------------------------
    void _vyber_zo_zoznamu(QTreeWidgetItem* polozka, QTreeWidgetItem* pred);
    void _dvojklik_zoznamu(QTreeWidgetItem* polozka, int stlpec);
    void _filtruj_zoznam(const QString& text);
    bool _filtruj_uzol(QTreeWidgetItem* it, const QString& hlad);
    void prisposob_pohlad();
    void _prepni_meranie_aktivne();
    void prepni_temu();
    void _aktualizuj_temu_pohladov();
    void _on_esc();
    static std::optional<RiadokData> _data_riadku(const QTreeWidgetItem* it);
    // Empties the file list together with what points into it: the 3D row
    // map and the 3D selection.
    void _vycisti_zoznam();

    // --- NC1 page --------------------------------------------------------
    void _otvor_nc1(const QStringList& cesty);
    void _zobraz_nc1_polozku(const std::shared_ptr<const PolozkaNC1>& pol);
    // A file the NC1 reader refused is shown: no part on the 2D or the 3D
    // page, the reason in the panel and the status line.
    void _zobraz_odmietnuty_nc1(const QString& chyba);
    void _prepni_nc1_na_2d();
    void _prepni_nc1_na_3d();
    void _nc1_napln_vlastnosti(const PolozkaNC1& pol);
    // Stem of the STEP file of an NC1 reading: the sanitised file stem, "_"
    // and 16 hexadecimal digits of the reading's key.
    static QString _nc1_step_stem(const PolozkaNC1& pol);

    // --- DXF page --------------------------------------------------------
    void _otvor_dxf(const QStringList& cesty);
    void _zobraz_dxf_polozku(int idx);
    void _dxf_napln_vlastnosti(const PolozkaDXF& info);
    void _dxf_meranie_text(const QString& text);
    // Gives the view its own empty scene and empties the list of scenes.
    void _dxf_uvolni_sceny();
    // Draws an opened file again when its scene is not in the colours of
    // the current theme (from the document already read); the view keeps its
    // zoom and measurement. A failure keeps the old scene and is shown in the
    // status bar.
    void _dxf_prekresli(int idx);

    // --- update check, about box -----------------------------------------
    void skontroluj_aktualizacie(bool rucne = true, std::shared_ptr<ViewerAktualizacie> akt = {});
    void _po_ota_kontrole(const OtaBalik& balik);
    // Ends a running check without delivering it.
    void _ota_zastav();
    static QString o_programe_html();
    void o_programe();

    // --- 3D page ---------------------------------------------------------
    void _otvor_3d(const QString& cesta, bool z_nc1 = false);
    void _3d_obnov();
    void _3d_zastav();
    void _3d_hotovo(base::Json vysledok);
    // Forgets the model's data (files, parts, properties, placements, bolts,
    // holes, selection, isolation) and puts the explode slider to 0, off.
    void _3d_zabudni_model();
    // After a load that failed (`dovod` for the status bar and the
    // self-test): the page shows nothing, the part list (unless it holds
    // NC1 files) and the properties are empty, nothing can be exploded.
    void _3d_zlyhalo(const QString& dovod);
    // The same for a loader that ended without a result.
    void _3d_bez_vysledku();
    // Asks the page to load a cache entry, in the colouring and theme shown.
    void _3d_do_stranky(const QString& glb, const QString& json);
    void _3d_stav_js(const QString& text);
    void _3d_napln_zoznam(const base::Json& diely);
    // The rows of an assembly whose rows wait (see _3d_caka_zostava), filled
    // when it is first opened, searched or one of its parts is chosen in
    // the 3D view.
    void _3d_dopln_zostavu(QTreeWidgetItem* hlava);
    void _3d_dopln_vsetky();
    // The row of a part id, its assembly's rows filled first when they wait.
    QTreeWidgetItem* _3d_riadok(const QString& id);
    void _3d_vybrane(const QStringList& ids);
    // The product geometry cache, holding the given products as far as the
    // model's sidecar has them.
    const base::Json& _3d_geometria(const std::set<std::string>& potrebne);
    // Part id -> holes, for those of `ids` that have any; computes the
    // parts not computed before.
    base::Json _3d_spocitaj_diery(const std::vector<std::string>& ids);
    // The assembly key of a part: its record's zostava, else its id.
    std::string _3d_kluc_zostavy(const std::string& id) const;
    void _3d_napln_vlastnosti(const QString& id_);
    void _3d_nastav_izolovane(bool zapnute);
    void _3d_cely_model();
    void _3d_izoluj_vybrane();
    void _3d_prepni_meranie(bool zapnute);
    void _3d_prepni_diery(bool zapnute);
    void _3d_vyrobna_poloha();
    void _3d_rozloz_zostavu(int percent);
    void _3d_pribliz_objekt();
    void _3d_skry_objekt();
    void _3d_vybrat_zostavu();

    // --- state (in construction order) -----------------------------------
    Sluzby _sluzby;
    QString _cache_3d;
    QStringList _posledne;
    QString _aktivny_subor;
    QString _rezim = QStringLiteral("uvod");
    std::unique_ptr<Nacitanie3D> _3d_proc;
    QTimer* _3d_timer = nullptr;
    QString _3d_zdroj;
    QString _3d_glb;
    QString _3d_json;
    // Why the last 3D load failed; empty while it runs or when it loaded.
    QString _3d_chyba;
    // The entry the page was asked to load during this load, before its
    // result: "ok" with the same files does not load it again.
    std::optional<std::pair<QString, QString>> _3d_v_stranke;
    // Part id -> part record, in the order of the load result.
    base::Json _3d_diely_podla_id = base::Json::object();
    base::Json _3d_vlastnosti = base::Json::object();
    // Assembly key -> the ids of its parts (array), in result order.
    base::Json _3d_ids_podla_zostavy = base::Json::object();
    // Part id -> placement matrix in the glTF frame, and in the CAD frame.
    base::Json _3d_instancie_podla_id = base::Json::object();
    base::Json _3d_instancie_cad_podla_id = base::Json::object();
    base::Json _3d_skrutky = base::Json::array();
    // Part id -> its hole records; an empty list: computed, no holes.
    base::Json _3d_diery = base::Json::object();
    // Product key -> product geometry, read from the sidecar on demand.
    std::optional<base::Json> _3d_produkty_geom;
    QString _3d_vybrany_id;
    QHash<QString, QTreeWidgetItem*> _3d_riadky;
    // Assemblies shown closed keep their rows for later: the part ids of each
    // such assembly's heading, and the heading of each of those parts.
    QHash<QTreeWidgetItem*, std::vector<std::string>> _3d_caka_zostava;
    QHash<QString, QTreeWidgetItem*> _3d_hlava_dielu;
    bool _3d_izolovane = false;
    bool _3d_pripraveny = false;
    std::vector<std::shared_ptr<const PolozkaNC1>> _nc1_polozky;
    std::shared_ptr<const PolozkaNC1> _nc1_aktualna;
    // The reading's key (PolozkaNC1::kluc) -> the STEP file of its solid.
    QHash<QString, QString> _nc1_step_cache;
    // The reading's key -> why its solid is not complete (absent: complete).
    QHash<QString, QString> _nc1_neuplne;
    // The reading's key -> what its solid holds of each flat wall (absent:
    // not measured), from the conversion that made the solid.
    QHash<QString, nc1::interpreter::Openings> _nc1_otvory;
    // An NC1 part is being converted for the 3D page; another part chosen
    // meanwhile is taken up afterwards.
    bool _nc1_prevod_bezi = false;
    bool _nc1_prevod_znova = false;
    // Why the last 2D/3D switch of an NC1 part gave no solid (the converter's
    // reason as it gave it), empty when it gave one.
    QString _nc1_3d_chyba;
    struct DxfSubor {
        PolozkaDXF info;
        std::unique_ptr<QGraphicsScene> scena;
        // Draws the document again for a theme (from the loader), and the
        // theme the scene is drawn in (dark: true).
        std::function<std::unique_ptr<QGraphicsScene>(bool tmava)> prekresli;
        bool tmava = false;
    };
    std::vector<DxfSubor> _dxf_polozky;
    bool _ota_bezi = false;
    _OtaSignal* _ota_sig = nullptr;
    std::shared_ptr<ViewerAktualizacie> _ota_klient;

    // --- widgets ---------------------------------------------------------
    QLineEdit* hladaj = nullptr;
    QTreeWidget* zoznam = nullptr;
    ui_reklama::PruhProduktovViewer* reklama = nullptr;
    QStackedWidget* _zasobnik = nullptr;
    QTreeWidget* tree_vlastnosti = nullptr;
    QWidget* _box_3d_akcie = nullptr;
    QPushButton* btn_vl_pribliz = nullptr;
    QPushButton* btn_vl_izoluj = nullptr;
    QPushButton* btn_vl_skry = nullptr;
    QPushButton* btn_vl_zostava = nullptr;
    QSplitter* _splitter = nullptr;

    // 3D page
    QWidget* stranka_3d = nullptr;
    std::unique_ptr<Prehliadac> prehliadac3d;
    QPushButton* btn_3d_fit = nullptr;
    QPushButton* btn_3d_front = nullptr;
    QPushButton* btn_3d_top = nullptr;
    QPushButton* btn_3d_side = nullptr;
    QPushButton* btn_3d_iso = nullptr;
    QPushButton* btn_3d_meranie = nullptr;
    QPushButton* btn_3d_izoluj = nullptr;
    QPushButton* btn_3d_priehladne = nullptr;
    QPushButton* btn_3d_diery = nullptr;
    QPushButton* btn_3d_skrutky = nullptr;
    QPushButton* btn_3d_orientuj = nullptr;
    QPushButton* btn_3d_rez = nullptr;
    QPushButton* btn_3d_hrany = nullptr;
    QPushButton* btn_3d_drot = nullptr;
    QSlider* sld_3d_rozloz = nullptr;
    QComboBox* cmb_3d_farbit = nullptr;

    // NC1 page
    QWidget* stranka_nc1 = nullptr;
    std::unique_ptr<Nc1Platno> nc1_pohlad;
    QPushButton* btn_nc1_fit = nullptr;
    QComboBox* cmb_nc1_meranie = nullptr;
    QComboBox* cmb_nc1_koty = nullptr;
    QCheckBox* chk_nc1_zozadu = nullptr;
    QCheckBox* chk_nc1_skratit = nullptr;

    // DXF page
    QWidget* stranka_dxf = nullptr;
    DxfPohlad* dxf_pohlad = nullptr;
    QPushButton* btn_dxf_fit = nullptr;
    QPushButton* btn_dxf_meranie = nullptr;
    QLabel* lbl_dxf_meranie = nullptr;

    // menus and toolbar
    QMenu* _menu_posledne = nullptr;
    QPushButton* btn_otvor = nullptr;
    QPushButton* btn_priecinok = nullptr;
    QPushButton* btn_posledne = nullptr;
    QPushButton* btn_rezim_2d = nullptr;
    QPushButton* btn_rezim_3d = nullptr;
    QAction* _act_rezim_2d = nullptr;
    QAction* _act_rezim_3d = nullptr;
    QPushButton* btn_converter_cta = nullptr;
    QAction* _act_converter_cta = nullptr;

    // Runs `f`, showing any failure in the status bar instead of letting it
    // leave a slot.
    void _bezpecne(const std::function<void()>& f);
    // A status-bar message without time-out.
    void _stav(const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void _zostav_ui();
    void _zostav_rad_3d(QVBoxLayout* l3);
    void _zostav_rad_nc1(QVBoxLayout* ln);
    void _zostav_rad_dxf(QVBoxLayout* ld);
    void _zostav_menu();
    void _zostav_listu();
    void _zostav_skratky();
};

}  // namespace app::okno

Q_DECLARE_METATYPE(app::okno::OtaBalik)
