// Construction, the setters the window calls, and loading an NC1 text.

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"

#include <QtGlobal>

#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"

namespace viewer::nc1_kreslenie::pohlad {

Nc1Pohlad::Nc1Pohlad(QWidget* parent) : QWidget(parent) {
    setMinimumSize(400, 260);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void Nc1Pohlad::zaznamenaj_chybu(const char* kde, const QString& sprava, bool prekresli) noexcept {
    try {
        qWarning("Nc1Pohlad::%s: %s", kde, qUtf8Printable(sprava));
        if (!_chyby.contains(sprava)) _chyby.append(sprava);
        if (prekresli) update();
    } catch (...) {
        // Nothing more can be reported.
    }
}

void Nc1Pohlad::nastav_nc1(const QString& text) {
    _chyba_nacitania.clear();
    bezpecne("nastav_nc1", [&] {
        auto nic = [&] {
            // The part could not be shown: no model, the text kept for the
            // options that reload it, and the reason for the view and the
            // status line.
            _text = text;
            _model.reset();
            _part_ozn.reset();
            _posun_stojiny = 0.0;
            _pasy.clear();
            _vyber.reset();
            _chyby.clear();
            _info.clear();
            _zjednodusene = false;
            update();
        };
        try {
            _nastav_nc1(text);
        } catch (const std::exception& e) {
            nic();
            const auto* chyba = dynamic_cast<const base::Error*>(&e);
            _chyba_nacitania = chyba ? chyba->reason() : QString::fromUtf8(e.what());
            throw;
        } catch (...) {
            nic();
            _chyba_nacitania = QStringLiteral("unknown failure");
            throw;
        }
        _prepocitaj_vyber();
    });
}

void Nc1Pohlad::_nastav_nc1(const QString& text) {
    Nacitanie n = _nacitaj(text, _zozadu, _rozvin);
    _info = std::move(n._info);
    _text = std::move(n._text);
    _ohyby = std::move(n._ohyby);
    _model = std::move(n._model);
    _zjednodusene = _model && pocet_dier(*_model) > MAX_DIER_S_KOTAMI;
    _chyby = std::move(n._chyby);
    _part_ozn = std::move(n._part_ozn);
    _posun_stojiny = n._posun_stojiny;
    _pasy.clear();  // the bands of another part: laid out again on demand
    if (n.cesta != Nacitanie::Cesta::Prazdny) {
        _zrk = std::move(n._zrk);
        _plech = n._plech;
        _hdr = std::move(n._hdr);
    }
    if (n.cesta == Nacitanie::Cesta::Plna) {
        _bez_pasnic = std::move(n._bez_pasnic);
        _dno_stojiny = n._dno_stojiny;
    }
    update();
}

void Nc1Pohlad::nastav_koty_x(const QString& rezim) {
    _koty_x = rezim == QLatin1String("retaz") ? QStringLiteral("retaz") : QStringLiteral("postupne");
    update();
}

void Nc1Pohlad::nastav_zozadu(bool on) {
    _zozadu = on;
    nastav_nc1(_text);
}

void Nc1Pohlad::nastav_meranie(const std::optional<QString>& rezim) {
    _meranie = rezim && !rezim->isEmpty() ? rezim : std::nullopt;
    _mer_a.reset();
    _mer_b.reset();
    _mer_c.reset();
    _mer_kurzor.reset();
    _mer_body.clear();
    _mer_diera.reset();
    setCursor(_meranie ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

}  // namespace viewer::nc1_kreslenie::pohlad
