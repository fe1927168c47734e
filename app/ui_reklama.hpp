#pragma once
// The maker's products inside the program: links with campaign queries, the
// product list for the About box, the product strip below the file list and
// the rotating card of the converter edition.

#include <functional>
#include <vector>

#include "app/qt_kompat.hpp"

namespace app::ui_reklama {

// The maker's site and the converter product's site (https, host only), set
// when the program is built (CMake VELBRANT_SITE_URL, VELBRANT_CONVERTER_URL).
extern const QString ODKAZ;
extern const QString ODKAZ_CONVERTER_UTM;
extern const QString ODKAZ_VELBRANT_UTM;
extern const QString ODKAZ_NESTING_UTM;

struct Produkt {
    QString nazov;  // Slovak source texts, translated when shown
    QString popis;
    QString url;
};
const std::vector<Produkt>& PRODUKTY_VIEWER();
// The card's three sentences.
const QStringList& VETY();

// Opens links in the system browser; tests put a recorder here.
using Otvarac = std::function<void(const QUrl&)>;
void nastav_otvarac(Otvarac otvarac);  // empty: QDesktopServices::openUrl

// Opens the converter product's page.
void otvor_converter_web();
// The product list of the About box (HTML, nothing escaped).
QString produkty_html();

// The product strip: logo, heading and one link per product; follows the
// theme through styl_temy().
class PruhProduktovViewer : public QFrame {
    Q_OBJECT
public:
    explicit PruhProduktovViewer(const QString& logo_cesta, QWidget* parent = nullptr);
    // Recolours the strip for the current theme and rewrites the labels.
    void styl_temy();

    QLabel* logo = nullptr;
    QLabel* nadpis = nullptr;
    struct Odkaz {
        QLabel* lbl = nullptr;
        QString nazov;
        QString popis;
        QString url;
    };
    std::vector<Odkaz> _odkazy;
};

// A clickable card that shows one sentence at a time and changes it every
// 12 seconds (meant for the converter edition's window).
class ReklamaVelbrant : public QFrame {
    Q_OBJECT
public:
    explicit ReklamaVelbrant(const QString& logo_cesta, QWidget* parent = nullptr);
    void styl_temy();
    void _ukaz();

    QLabel* logo = nullptr;
    QLabel* nazov = nullptr;
    QPushButton* zavri = nullptr;
    QLabel* text = nullptr;
    QLabel* odkaz = nullptr;
    int _i = 0;
    QTimer* _casovac = nullptr;

public slots:
    void _dalsia();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace app::ui_reklama
