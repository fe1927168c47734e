#include "app/ui_reklama.hpp"

#include "app/ui_tema.hpp"
#include "platform/ui_preklad.hpp"

#ifndef VELBRANT_SITE_URL
#define VELBRANT_SITE_URL "https://www.velbrant.example"
#endif
#ifndef VELBRANT_CONVERTER_URL
#define VELBRANT_CONVERTER_URL "https://converter.velbrant.example"
#endif

namespace app::ui_reklama {

// The widgets are QObjects, whose unqualified tr() is QObject::tr: every
// translation below names ui_preklad::tr.
namespace ui_preklad = ::platform::ui_preklad;

const QString ODKAZ = QStringLiteral(VELBRANT_SITE_URL);
const QString ODKAZ_CONVERTER_UTM =
    QStringLiteral(VELBRANT_CONVERTER_URL) + QStringLiteral("/?utm_source=viewer&utm_medium=app&utm_campaign=converter");
const QString ODKAZ_VELBRANT_UTM = ODKAZ + QStringLiteral("/?utm_source=viewer&utm_medium=app&utm_campaign=velbrant");
const QString ODKAZ_NESTING_UTM = ODKAZ + QStringLiteral("/?utm_source=viewer&utm_medium=app&utm_campaign=nesting");

namespace {

Otvarac& otvarac() {
    static Otvarac o;
    return o;
}

void otvor(const QUrl& url) {
    if (otvarac()) otvarac()(url);
    else QDesktopServices::openUrl(url);  // the result is not examined
}

// A label holding the logo scaled to `height`, or an empty label.
QLabel* logo_label(const QString& cesta, int height, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (!cesta.isEmpty() && QFileInfo::exists(cesta)) {
        const QPixmap pix(cesta);
        if (!pix.isNull()) label->setPixmap(pix.scaledToHeight(height, Qt::SmoothTransformation));
    }
    return label;
}

QString host_of(const QString& url) {
    QString h = url;
    const qsizetype scheme = h.indexOf(QStringLiteral("://"));
    if (scheme >= 0) h = h.mid(scheme + 3);
    return h;
}

}  // namespace

const std::vector<Produkt>& PRODUKTY_VIEWER() {
    static const std::vector<Produkt> rows{
        {QStringLiteral("Velbrant Converter"), QString::fromUtf8("Prevod DXF / IFC / STEP → NC1, STEP, IGES, DXF"),
         ODKAZ_CONVERTER_UTM},
        {QString::fromUtf8("Velbrant (píla)"), QString::fromUtf8("Optimalizácia rezania profilov a sklad zvyškov"),
         ODKAZ_VELBRANT_UTM},
        {QStringLiteral("Velbrant Nesting"), QString::fromUtf8("Rozkladanie plechov na tabule pre laser a plazmu"),
         ODKAZ_NESTING_UTM},
    };
    return rows;
}

const QStringList& VETY() {
    static const QStringList vety{
        QString::fromUtf8("Menej odpadu pri rezaní profilov — Velbrant naplánuje rezy za vás."),
        QString::fromUtf8("Zvyšky na sklade pod kontrolou — Velbrant ich použije v ďalšej zákazke."),
        QString::fromUtf8("Rezný plán priamo na tablete pri píle — odškrtávanie kusov bez papiera."),
    };
    return vety;
}

void nastav_otvarac(Otvarac o) { otvarac() = std::move(o); }

void otvor_converter_web() { otvor(QUrl(ODKAZ_CONVERTER_UTM)); }

QString produkty_html() {
    QString items;
    for (const Produkt& p : PRODUKTY_VIEWER())
        items += QStringLiteral("<li><b><a href=\"") + p.url + QStringLiteral("\">") + ui_preklad::tr(p.nazov) +
                 QString::fromUtf8("</a></b> — ") + ui_preklad::tr(p.popis) + QStringLiteral("</li>");
    return QStringLiteral("<p><b>") + ui_preklad::tr(QString::fromUtf8("Produkty Velbrant pre výrobu oceľových konštrukcií")) +
           QStringLiteral(":</b></p><ul>") + items + QStringLiteral("</ul>");
}

PruhProduktovViewer::PruhProduktovViewer(const QString& logo_cesta, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PruhProduktovViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto* row = new QHBoxLayout();
    logo = logo_label(logo_cesta, 24, this);
    row->addWidget(logo);
    nadpis = new QLabel(QStringLiteral("<b>") + ui_preklad::tr("Rodina Velbrant") + QStringLiteral("</b>"), this);
    row->addWidget(nadpis, 1);
    layout->addLayout(row);
    for (const Produkt& p : PRODUKTY_VIEWER()) {
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        label->setOpenExternalLinks(true);
        label->setToolTip(p.url);
        layout->addWidget(label);
        _odkazy.push_back({label, p.nazov, p.popis, p.url});
    }
    styl_temy();
}

void PruhProduktovViewer::styl_temy() {
    const bool tm = ui_tema::current_theme() == QLatin1String("dark");
    const QString pozadie = tm ? QStringLiteral("#13233a") : QStringLiteral("#E8F0F9");
    const QString okraj = tm ? QStringLiteral("#2f5a8a") : QStringLiteral("#9BB9DA");
    const QString txt = ui_tema::color(QStringLiteral("text"));
    const QString link = tm ? QStringLiteral("#7cc4ff") : QStringLiteral("#0b5ed7");
    setStyleSheet(QStringLiteral("QFrame#PruhProduktovViewer{background:") + pozadie +
                  QStringLiteral(";border:1px solid ") + okraj + QStringLiteral(";border-radius:6px}QLabel{color:") +
                  txt + QStringLiteral(";background:transparent;border:none}"));
    for (const Odkaz& o : _odkazy)
        o.lbl->setText(QStringLiteral("<a href=\"") + o.url + QStringLiteral("\" style=\"color:") + link +
                       QStringLiteral(";text-decoration:none\"><b>") + ui_preklad::tr(o.nazov) +
                       QStringLiteral("</b></a><br><small>") + ui_preklad::tr(o.popis) + QStringLiteral("</small>"));
}

ReklamaVelbrant::ReklamaVelbrant(const QString& logo_cesta, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ReklamaVelbrant"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(ODKAZ);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 6, 8);
    layout->setSpacing(4);
    auto* row = new QHBoxLayout();
    logo = logo_label(logo_cesta, 28, this);
    row->addWidget(logo);
    nazov = new QLabel(QStringLiteral("<b>Velbrant</b>"), this);
    row->addWidget(nazov, 1);
    zavri = new QPushButton(QString::fromUtf8("×"), this);
    zavri->setFixedSize(20, 20);
    zavri->setToolTip(ui_preklad::tr(QString::fromUtf8("Skryť do ďalšieho spustenia")));
    connect(zavri, &QPushButton::clicked, this, &QWidget::hide);
    row->addWidget(zavri);
    layout->addLayout(row);
    text = new QLabel(this);
    text->setWordWrap(true);
    layout->addWidget(text);
    odkaz = new QLabel(this);
    layout->addWidget(odkaz);
    _i = 0;
    _ukaz();
    _casovac = new QTimer(this);
    connect(_casovac, &QTimer::timeout, this, &ReklamaVelbrant::_dalsia);
    _casovac->start(12000);
    styl_temy();
}

void ReklamaVelbrant::_ukaz() {
    const QStringList& vety = VETY();
    text->setText(ui_preklad::tr(vety[int(((_i % vety.size()) + vety.size()) % vety.size())]));
    const QString riadok = QStringLiteral("Viac na ") + host_of(ODKAZ) + QString::fromUtf8(" →");
    odkaz->setText(QStringLiteral("<b>") + ui_preklad::tr(riadok) + QStringLiteral("</b>"));
}

void ReklamaVelbrant::_dalsia() {
    ++_i;
    _ukaz();
}

void ReklamaVelbrant::styl_temy() {
    const bool tm = ui_tema::current_theme() == QLatin1String("dark");
    const QString pozadie = tm ? QStringLiteral("#13233a") : QStringLiteral("#E8F0F9");
    const QString okraj = tm ? QStringLiteral("#2f5a8a") : QStringLiteral("#9BB9DA");
    const QString txt = ui_tema::color(QStringLiteral("text"));
    const QString akc = tm ? ui_tema::color(QStringLiteral("accent.fg")) : ui_tema::color(QStringLiteral("accent"));
    setStyleSheet(QStringLiteral("QFrame#ReklamaVelbrant{background:") + pozadie +
                  QStringLiteral(";border:1px solid ") + okraj + QStringLiteral(";border-radius:6px}QLabel{color:") +
                  txt + QStringLiteral(";background:transparent;border:none}QPushButton{background:transparent;"
                                       "border:none;color:") +
                  txt + QStringLiteral(";font-weight:bold}"));
    odkaz->setStyleSheet(QStringLiteral("color:") + akc + QStringLiteral(";background:transparent"));
}

void ReklamaVelbrant::mousePressEvent(QMouseEvent* e) {
    try {
        if (e->button() == Qt::LeftButton) otvor(QUrl(ODKAZ));
    } catch (...) {
        // Opening a link never takes the window down.
    }
    QFrame::mousePressEvent(e);
}

}  // namespace app::ui_reklama
