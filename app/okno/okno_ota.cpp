// The update command (on request only) and the about box.

#include "app/ui_reklama.hpp"
#include "app/verzia.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/py/pytext.hpp"

namespace app::okno {

void ViewerOkno::skontroluj_aktualizacie(bool rucne, std::shared_ptr<ViewerAktualizacie> akt) {
    if (_ota_bezi) return;
    _ota_bezi = true;
    try {
        std::shared_ptr<ViewerAktualizacie> klient = akt;
        if (!klient) klient = _sluzby.novy_klient ? _sluzby.novy_klient() : std::make_shared<ViewerAktualizacie>();
        _ota_klient = klient;
        // The result comes back through the window's own signal carrier;
        // nothing is delivered once the carrier (and so the window) is gone.
        QPointer<_OtaSignal> sig(_ota_sig);
        klient->skontroluj(_ota_sig, [sig, rucne, klient](OtaVysledok v) {
            if (sig) emit sig->hotovo(OtaBalik{rucne, klient, std::move(v)});
        });
    } catch (...) {
        _ota_bezi = false;
        _ota_klient.reset();
        throw;
    }
}

void ViewerOkno::_ota_zastav() {
    if (_ota_klient) _ota_klient->zrus();
    _ota_klient.reset();
    _ota_bezi = false;
}

void ViewerOkno::_po_ota_kontrole(const OtaBalik& balik) {
    _ota_bezi = false;
    _ota_klient.reset();
    const QString titul = preloz("Aktualizácie");
    if (const auto* ch = std::get_if<OtaChyba>(&balik.vysl)) {
        if (balik.rucne && ch->druh == QLatin1String("vypnute"))
            _sluzby.ui->oznam(this, titul,
                              preloz("Kontrola aktualizácií je vypnutá: program nesmie používať sieť (VELBRANT_NO_NETWORK)."));
        else if (balik.rucne)
            _sluzby.ui->oznam(this, titul, preloz("Server s aktualizáciami sa nepodarilo kontaktovať. Skúste to znova neskôr."));
        return;
    }
    const OtaPonuka& p = std::get<OtaPonuka>(balik.vysl);
    const QString stara = balik.klient ? balik.klient->nazov() : QString::fromLatin1(verzia::VIEWER_VERZIA);
    if (!p.novsia) {
        if (balik.rucne)
            _sluzby.ui->oznam(this, titul,
                              vypln(preloz("Používate najnovšiu verziu ({verzia})."), {{QStringLiteral("verzia"), stara}}));
        return;
    }
    const QString text = base::py::strip(vypln(preloz("Je dostupná nová verzia {nova} (máte {stara}).\n\n{poznamky}"),
                                               {{QStringLiteral("nova"), p.nazov.isEmpty() ? QString::number(p.kod) : p.nazov},
                                                {QStringLiteral("stara"), stara},
                                                {QStringLiteral("poznamky"), p.poznamky}}));
    const bool stiahnut = _sluzby.ui->ponukni(this, preloz("Aktualizácia — Velbrant Viewer"), text,
                                              preloz("Stiahnuť aktualizáciu"), preloz("Neskôr"));
    if (stiahnut && !p.url.isEmpty()) _sluzby.ui->otvor_url(QUrl(p.url));
}

QString ViewerOkno::o_programe_html() {
    return QStringLiteral("<h2>") + NAZOV + QStringLiteral("</h2>") + QStringLiteral("<p>") + preloz("Verzia") +
           QStringLiteral(" ") + QString::fromLatin1(verzia::VIEWER_VERZIA) + QStringLiteral("</p>") +
           QStringLiteral("<p>") + preloz("Bezplatný 3D a 2D prehliadač pre oceľové konštrukcie (IFC, STEP, NC1, DXF).") +
           QStringLiteral("</p>") + ui_reklama::produkty_html() + QStringLiteral("<p><small>") +
           preloz("Program používa knižnice Qt 6 a QtWebEngine (Chromium) pod licenciou LGPL v3 a knižnicu three.js pod "
                  "licenciou MIT.") +
           QStringLiteral(" <a href=\"") + _licencie_url() + QStringLiteral("\">") + preloz("Licencie tretích strán…") +
           QStringLiteral("</a></small></p>");
}

void ViewerOkno::o_programe() { _sluzby.ui->o_programe(this, preloz("O programe"), o_programe_html()); }

}  // namespace app::okno
