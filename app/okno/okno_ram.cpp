// The window's construction: state, the widget tree, and the tool rows of
// the 3D, NC1 and DXF pages. Every control gets its initial state before its
// signal is connected, so building the window calls no handler.

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/okno/dxf_pohlad.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/ui_reklama.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/errors.hpp"
#include "platform/ui_preklad.hpp"

namespace app::okno {

ViewerOkno::ViewerOkno(const QString& cache_dir, Sluzby sluzby, QWidget* parent)
    : QMainWindow(parent), _sluzby(std::move(sluzby)) {
    qRegisterMetaType<OtaBalik>();
    setWindowTitle(NAZOV);
    setAcceptDrops(true);
    resize(1360, 840);
    const QString ikona = _ikona_cesta();
    if (QFileInfo(ikona).isFile()) setWindowIcon(QIcon(ikona));

    _cache_3d = cache_dir.isEmpty() ? cache_adresar_3d() : cache_dir;
    _posledne = _nacitaj_posledne();
    _3d_timer = new QTimer(this);
    _3d_timer->setInterval(80);
    connect(_3d_timer, &QTimer::timeout, this, [this] { _bezpecne([this] { _3d_obnov(); }); });
    _ota_sig = new _OtaSignal(this);
    connect(_ota_sig, &_OtaSignal::hotovo, this,
            [this](const OtaBalik& b) { _bezpecne([this, &b] { _po_ota_kontrole(b); }); });

    _zostav_ui();
    _zostav_menu();
    _zostav_listu();
    _zostav_skratky();
    _obnov_posledne_menu();
    _aktualizuj_temu_pohladov();
    ui_tema::apply_native_titlebar(this);
    _stav(preloz("Otvorte súbor (IFC, STEP, NC1, DXF) alebo ho pretiahnite do okna."));
}

ViewerOkno::~ViewerOkno() {
    _ota_zastav();
    if (_3d_timer) _3d_timer->stop();
    if (_3d_proc) {
        try {
            _3d_proc->zastav();
        } catch (...) {
        }
        _3d_proc.reset();
    }
    // The view must not keep showing (or holding measuring items in) a scene
    // that is about to be destroyed.
    if (dxf_pohlad) dxf_pohlad->nastav_prazdnu_scenu();
    _dxf_polozky.clear();
}

void ViewerOkno::_stav(const QString& text) { statusBar()->showMessage(text); }

void ViewerOkno::_bezpecne(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        _stav(base::describe(e));
    } catch (...) {
        _stav(preloz("Neočakávaná chyba."));
    }
}

void ViewerOkno::closeEvent(QCloseEvent* e) {
    _bezpecne([this] {
        _3d_zastav();
        _ota_zastav();
    });
    QMainWindow::closeEvent(e);
}

void ViewerOkno::_zostav_ui() {
    // Left: search, list, product strip.
    auto* lavy = new QWidget;
    lavy->setMinimumWidth(240);
    auto* ll = new QVBoxLayout(lavy);
    ll->setContentsMargins(6, 6, 4, 6);
    ll->setSpacing(6);
    hladaj = new QLineEdit;
    hladaj->setPlaceholderText(preloz("Hľadať diel / súbor…"));
    hladaj->setClearButtonEnabled(true);
    connect(hladaj, &QLineEdit::textChanged, this,
            [this](const QString& t) { _bezpecne([this, &t] { _filtruj_zoznam(t); }); });
    ll->addWidget(hladaj);
    zoznam = new QTreeWidget;
    zoznam->setColumnCount(1);
    zoznam->setHeaderLabels({preloz("Diely / súbory")});
    zoznam->setUniformRowHeights(true);
    zoznam->setExpandsOnDoubleClick(false);
    connect(zoznam, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* c, QTreeWidgetItem* p) {
        _bezpecne([this, c, p] { _vyber_zo_zoznamu(c, p); });
    });
    connect(zoznam, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* it) { _bezpecne([this, it] { _3d_dopln_zostavu(it); }); });
    connect(zoznam, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int col) {
        _bezpecne([this, it, col] { _dvojklik_zoznamu(it, col); });
    });
    ll->addWidget(zoznam, 1);
    reklama = new ui_reklama::PruhProduktovViewer(_logo_cesta(), this);
    ll->addWidget(reklama);

    // Centre: the stack of pages.
    _zasobnik = new QStackedWidget;

    auto* uvod = new QWidget;
    auto* ul = new QVBoxLayout(uvod);
    ul->addStretch(1);
    auto* lbl_t = new QLabel(QStringLiteral("<h2>") + NAZOV + QStringLiteral("</h2>"));
    lbl_t->setAlignment(Qt::AlignCenter);
    ul->addWidget(lbl_t);
    auto* lbl_p = new QLabel(preloz("Bezplatný 3D a 2D prehliadač pre oceľové konštrukcie (IFC, STEP, NC1, DXF)."));
    lbl_p->setAlignment(Qt::AlignCenter);
    lbl_p->setWordWrap(true);
    ul->addWidget(lbl_p);
    auto* row_u = new QHBoxLayout;
    row_u->addStretch(1);
    auto* btn_uvod_otvor = new QPushButton(preloz("Otvoriť súbor…"));
    // The application style sheet knows the primary button by its name.
    btn_uvod_otvor->setProperty("primary", true);
    btn_uvod_otvor->setObjectName(QStringLiteral("PrimaryBtn"));
    btn_uvod_otvor->setFixedWidth(200);
    connect(btn_uvod_otvor, &QPushButton::clicked, this, [this] { _bezpecne([this] { otvor_dialog(); }); });
    row_u->addWidget(btn_uvod_otvor);
    row_u->addStretch(1);
    ul->addLayout(row_u);
    ul->addStretch(1);
    _zasobnik->addWidget(uvod);

    stranka_3d = new QWidget;
    auto* l3 = new QVBoxLayout(stranka_3d);
    l3->setContentsMargins(0, 0, 0, 0);
    l3->setSpacing(4);
    _zostav_rad_3d(l3);
    _zasobnik->addWidget(stranka_3d);

    stranka_nc1 = new QWidget;
    auto* ln = new QVBoxLayout(stranka_nc1);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->setSpacing(4);
    _zostav_rad_nc1(ln);
    _zasobnik->addWidget(stranka_nc1);

    stranka_dxf = new QWidget;
    auto* ld = new QVBoxLayout(stranka_dxf);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(4);
    _zostav_rad_dxf(ld);
    _zasobnik->addWidget(stranka_dxf);
    _zasobnik->setCurrentIndex(STRANKA_UVOD);

    // Right: properties and the 3D part actions.
    auto* pravy = new QWidget;
    pravy->setMinimumWidth(240);
    auto* pl = new QVBoxLayout(pravy);
    pl->setContentsMargins(4, 6, 6, 6);
    pl->setSpacing(6);
    auto* lbl_vl = new QLabel(QStringLiteral("<b>") + preloz("Vlastnosti") + QStringLiteral("</b>"));
    pl->addWidget(lbl_vl);
    tree_vlastnosti = new QTreeWidget;
    tree_vlastnosti->setHeaderHidden(true);
    tree_vlastnosti->setColumnCount(2);
    tree_vlastnosti->setColumnWidth(0, 115);
    pl->addWidget(tree_vlastnosti, 1);
    _box_3d_akcie = new QWidget;
    auto* al = new QVBoxLayout(_box_3d_akcie);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(4);
    auto tlacidlo = [this, al](const char* text, void (ViewerOkno::*fn)()) {
        auto* b = new QPushButton(preloz(text));
        connect(b, &QPushButton::clicked, this, [this, fn] { _bezpecne([this, fn] { (this->*fn)(); }); });
        al->addWidget(b);
        return b;
    };
    btn_vl_pribliz = tlacidlo("Priblížiť k objektu", &ViewerOkno::_3d_pribliz_objekt);
    btn_vl_izoluj = tlacidlo("Izolovať", &ViewerOkno::_3d_izoluj_vybrane);
    btn_vl_skry = tlacidlo("Skryť", &ViewerOkno::_3d_skry_objekt);
    btn_vl_zostava = tlacidlo("Vybrať celú zostavu", &ViewerOkno::_3d_vybrat_zostavu);
    _box_3d_akcie->hide();
    pl->addWidget(_box_3d_akcie);

    _splitter = new QSplitter(Qt::Horizontal);
    _splitter->addWidget(lavy);
    _splitter->addWidget(_zasobnik);
    _splitter->addWidget(pravy);
    _splitter->setStretchFactor(1, 1);
    _splitter->setSizes({260, 840, 260});
    setCentralWidget(_splitter);
}

namespace {

// A page's tool row that never widens the window: when the window is
// narrower than the row, the row scrolls sideways (its scroll bar shown
// below it) instead of pushing the property panel off the screen.
class RadNastrojov final : public QScrollArea {
public:
    explicit RadNastrojov(QHBoxLayout* rad) {
        auto* obsah = new QWidget;
        obsah->setLayout(rad);
        setWidget(obsah);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(vyska());
    }
    QSize sizeHint() const override { return {widget()->sizeHint().width(), vyska()}; }
    QSize minimumSizeHint() const override { return {0, vyska()}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        if (height() != vyska()) setFixedHeight(vyska());
    }

private:
    int vyska() const {
        const bool posuv = widget()->minimumSizeHint().width() > width();
        return widget()->sizeHint().height() + (posuv ? horizontalScrollBar()->sizeHint().height() : 0);
    }
};

}  // namespace

void ViewerOkno::_zostav_rad_3d(QVBoxLayout* l3) {
    auto* rad3d = new QHBoxLayout;
    rad3d->setContentsMargins(4, 4, 4, 0);
    rad3d->setSpacing(4);
    std::vector<QPushButton*> tlacidla;
    auto klik = [this, &tlacidla](const char* text, std::function<void()> fn) {
        auto* b = new QPushButton(preloz(text));
        connect(b, &QPushButton::clicked, this, [this, fn = std::move(fn)] { _bezpecne(fn); });
        tlacidla.push_back(b);
        return b;
    };
    auto prepinac = [this, &tlacidla](const char* text, bool zapnute, std::function<void(bool)> fn) {
        auto* b = new QPushButton(preloz(text));
        b->setCheckable(true);
        b->setChecked(zapnute);
        connect(b, &QPushButton::toggled, this, [this, fn = std::move(fn)](bool on) { _bezpecne([&fn, on] { fn(on); }); });
        tlacidla.push_back(b);
        return b;
    };
    btn_3d_fit = klik("Prispôsobiť", [this] { _3d_cely_model(); });
    btn_3d_front = klik("Spredu", [this] { prehliadac3d->pohlad(QStringLiteral("front")); });
    btn_3d_top = klik("Zhora", [this] { prehliadac3d->pohlad(QStringLiteral("top")); });
    btn_3d_side = klik("Zboku", [this] { prehliadac3d->pohlad(QStringLiteral("side")); });
    btn_3d_iso = klik("Izo", [this] { prehliadac3d->pohlad(QStringLiteral("iso")); });
    btn_3d_meranie = prepinac("Meranie", false, [this](bool on) { _3d_prepni_meranie(on); });
    btn_3d_izoluj = klik("Izolovať", [this] { _3d_izoluj_vybrane(); });
    btn_3d_izoluj->setCheckable(true);
    btn_3d_priehladne = prepinac("Priehľadné", false, [this](bool on) { prehliadac3d->priehladne_okolie(on); });
    btn_3d_diery = prepinac("Diery", false, [this](bool on) { _3d_prepni_diery(on); });
    btn_3d_skrutky = prepinac("Skrutky", true, [this](bool on) { prehliadac3d->skrutky(on); });
    btn_3d_orientuj = klik("Výrobná poloha", [this] { _3d_vyrobna_poloha(); });
    btn_3d_rez = prepinac("Rez", false, [this](bool on) { prehliadac3d->rez(on); });
    btn_3d_hrany = prepinac("Hrany", true, [this](bool on) { prehliadac3d->hrany(on); });
    btn_3d_drot = prepinac("Drôt", false, [this](bool on) { prehliadac3d->drot(on); });
    for (QPushButton* b : tlacidla) rad3d->addWidget(b);

    rad3d->addWidget(new QLabel(preloz("Rozložiť:")));
    sld_3d_rozloz = new QSlider(Qt::Horizontal);
    sld_3d_rozloz->setRange(0, 100);
    sld_3d_rozloz->setValue(0);
    sld_3d_rozloz->setFixedWidth(90);
    sld_3d_rozloz->setToolTip(preloz("Rozloženie zostavy (0–100 %)"));
    connect(sld_3d_rozloz, &QSlider::valueChanged, this,
            [this](int v) { _bezpecne([this, v] { _3d_rozloz_zostavu(v); }); });
    rad3d->addWidget(sld_3d_rozloz);

    cmb_3d_farbit = new QComboBox;
    cmb_3d_farbit->addItem(preloz("Typ profilu"), QStringLiteral("profil"));
    cmb_3d_farbit->addItem(preloz("Trieda"), QStringLiteral("trieda"));
    cmb_3d_farbit->addItem(preloz("Materiál"), QStringLiteral("material"));
    connect(cmb_3d_farbit, &QComboBox::currentIndexChanged, this, [this](int) {
        _bezpecne([this] {
            const QVariant d = cmb_3d_farbit->currentData();
            prehliadac3d->farbit(d.isValid() ? d.toString() : QStringLiteral("profil"));
        });
    });
    rad3d->addWidget(cmb_3d_farbit);
    rad3d->addStretch(1);
    l3->addWidget(new RadNastrojov(rad3d));

    prehliadac3d = _sluzby.prehliadac(_cache_3d, stranka_3d);
    l3->addWidget(prehliadac3d->widget(), 1);
    prehliadac3d->pri_vybrane = [this](const QStringList& ids) { _bezpecne([this, &ids] { _3d_vybrane(ids); }); };
    prehliadac3d->pri_izolovane = [this](bool on) { _bezpecne([this, on] { _3d_nastav_izolovane(on); }); };
    prehliadac3d->pri_stav = [this](const QString& t) { _bezpecne([this, &t] { _3d_stav_js(t); }); };
    // The page reports in Slovak, as the converter does: its messages are
    // translated here like the loader's.
    prehliadac3d->pri_chyba = [this](const QString& t) {
        _stav(vypln(preloz("3D: {t}"), {{QStringLiteral("t"), platform::ui_preklad::preloz_hlasenie(t)}}));
    };
}

namespace {

struct Volba {
    const char* text;
    const char* hodnota;
};
// Measuring modes of the NC1 page; index 0 switches measuring off.
const Volba kMeranieNc1[] = {
    {"Meranie vyp.", ""},        {"Vzdialenosť", "volne"},   {"Len v osi X", "x"},
    {"Len v osi Y", "y"},        {"Uhol (3 body)", "uhol"},  {"Súradnice bodu", "bod"},
    {"Info o diere", "diera"},   {"Rozteč (reťaz)", "roztec"},
};
const Volba kKotyNc1[] = {
    {"Kóty: reťazové", "retaz"},
    {"Kóty: od začiatku", "od0"},
    {"Kóty: obe", "obe"},
};

}  // namespace

void ViewerOkno::_zostav_rad_nc1(QVBoxLayout* ln) {
    auto* rad_nc1 = new QHBoxLayout;
    rad_nc1->setContentsMargins(4, 4, 4, 0);

    btn_nc1_fit = new QPushButton(preloz("Prispôsobiť"));
    connect(btn_nc1_fit, &QPushButton::clicked, this, [this] { _bezpecne([this] { nc1_pohlad->cely(); }); });
    rad_nc1->addWidget(btn_nc1_fit);

    cmb_nc1_meranie = new QComboBox;
    for (const Volba& v : kMeranieNc1) cmb_nc1_meranie->addItem(preloz(v.text), QString::fromLatin1(v.hodnota));
    connect(cmb_nc1_meranie, &QComboBox::currentIndexChanged, this, [this](int i) {
        _bezpecne([this, i] {
            if (i < 0 || i >= int(std::size(kMeranieNc1))) return;
            nc1_pohlad->nastav_meranie(QString::fromLatin1(kMeranieNc1[i].hodnota));
        });
    });
    rad_nc1->addWidget(cmb_nc1_meranie);

    cmb_nc1_koty = new QComboBox;
    for (const Volba& v : kKotyNc1) cmb_nc1_koty->addItem(preloz(v.text), QString::fromLatin1(v.hodnota));
    connect(cmb_nc1_koty, &QComboBox::currentIndexChanged, this, [this](int i) {
        _bezpecne([this, i] {
            if (i < 0 || i >= int(std::size(kKotyNc1))) return;
            nc1_pohlad->nastav_koty_x(QString::fromLatin1(kKotyNc1[i].hodnota));
        });
    });
    rad_nc1->addWidget(cmb_nc1_koty);

    chk_nc1_zozadu = new QCheckBox(preloz("Zozadu"));
    chk_nc1_zozadu->setChecked(false);
    connect(chk_nc1_zozadu, &QCheckBox::toggled, this,
            [this](bool on) { _bezpecne([this, on] { nc1_pohlad->nastav_zozadu(on); }); });
    rad_nc1->addWidget(chk_nc1_zozadu);

    chk_nc1_skratit = new QCheckBox(preloz("Skrátiť dlhý diel"));
    chk_nc1_skratit->setChecked(true);
    connect(chk_nc1_skratit, &QCheckBox::toggled, this,
            [this](bool on) { _bezpecne([this, on] { nc1_pohlad->nastav_skratit(on); }); });
    rad_nc1->addWidget(chk_nc1_skratit);
    rad_nc1->addStretch(1);
    ln->addWidget(new RadNastrojov(rad_nc1));

    nc1_pohlad = _sluzby.nc1_platno(stranka_nc1);
    ln->addWidget(nc1_pohlad->widget(), 1);
    // The widget starts with its own defaults; make it match the row.
    nc1_pohlad->nastav_koty_x(QString::fromLatin1(kKotyNc1[0].hodnota));
    nc1_pohlad->nastav_skratit(chk_nc1_skratit->isChecked());
}

void ViewerOkno::_zostav_rad_dxf(QVBoxLayout* ld) {
    auto* rad_dxf = new QHBoxLayout;
    rad_dxf->setContentsMargins(4, 4, 4, 0);
    btn_dxf_fit = new QPushButton(preloz("Prispôsobiť"));
    connect(btn_dxf_fit, &QPushButton::clicked, this, [this] { _bezpecne([this] { dxf_pohlad->cely(); }); });
    rad_dxf->addWidget(btn_dxf_fit);
    btn_dxf_meranie = new QPushButton(preloz("Meranie vzdialenosti"));
    btn_dxf_meranie->setCheckable(true);
    btn_dxf_meranie->setChecked(false);
    connect(btn_dxf_meranie, &QPushButton::toggled, this,
            [this](bool on) { _bezpecne([this, on] { dxf_pohlad->nastav_meranie(on); }); });
    rad_dxf->addWidget(btn_dxf_meranie);
    lbl_dxf_meranie = new QLabel(QString());
    rad_dxf->addWidget(lbl_dxf_meranie, 1);
    ld->addWidget(new RadNastrojov(rad_dxf));

    dxf_pohlad = new DxfPohlad(stranka_dxf);
    ld->addWidget(dxf_pohlad, 1);
    connect(dxf_pohlad, &DxfPohlad::meranieVysledok, this,
            [this](const QString& t) { _bezpecne([this, &t] { _dxf_meranie_text(t); }); });
}

}  // namespace app::okno
