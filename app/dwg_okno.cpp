/*
 * Turns the converter module's texts into a message box; the modal call first asks the DWG entry
 * whether the error has such a window.
 */
#include "app/dwg_okno.hpp"

#include <memory>
#include <optional>

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "drawing/dwg_vstup.hpp"

namespace app::dwg_okno {

QMessageBox* okno_chyby(QWidget* rodic, const family::dwg_oda::OknoChyby& okno) {
    auto* box = new QMessageBox(rodic);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(okno.nadpis);
    // Otherwise Qt guesses the format and would render a text that looks like HTML as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(okno.text);
    box->setInformativeText(okno.vysvetlenie);
    if (!okno.podrobnosti.isEmpty()) box->setDetailedText(okno.podrobnosti);
    QPushButton* stiahnut = box->addButton(okno.stiahnut, QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Close);
    // The address is copied into the handler, since the box may outlive `okno`.
    QObject::connect(stiahnut, &QPushButton::clicked, box,
                     [adresa = okno.adresa] { QDesktopServices::openUrl(QUrl(adresa)); });
    return box;
}

bool ukaz_chybu_prevodnika(QWidget* rodic, const QString& text, const QString& poslat) {
    const std::optional<family::dwg_oda::OknoChyby> okno = drawing::dwg_vstup::okno_prevodnika(text, poslat);
    if (!okno) return false;
    // Frees the box on return; a parent alone would keep it until its own end.
    std::unique_ptr<QMessageBox> box(okno_chyby(rodic, *okno));
    box->exec();
    return true;
}

}  // namespace app::dwg_okno
