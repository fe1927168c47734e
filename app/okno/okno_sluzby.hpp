#pragma once
// What the main window asks of the widgets and services around it, each
// behind a small interface: the embedded 3D view, the NC1 drawing widget,
// the 3D model loader, the NC1-to-STEP conversion, the DXF scene loader, and
// the dialogs and the browser. The program passes the real ones
// (predvolene_sluzby); tests pass recording fakes, so the window's logic
// runs without a browser engine, without dialogs and without geometry.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QGraphicsScene>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "app/okno/viewer_app.hpp"
#include "base/json.hpp"
#include "nc1/interpreter/record.hpp"

class QWidget;

namespace app::okno {

class ViewerAktualizacie;

// The embedded 3D view. Commands go to the web page; nothing happens while
// the page's bridge is missing. The view's signals call the pri_* handlers,
// which the window sets.
class Prehliadac {
public:
    virtual ~Prehliadac() = default;
    virtual QWidget* widget() = 0;

    virtual void nacitaj(const QString& glb, const QString& json) = 0;
    // The stand-in of a model still being loaded, for a first frame before
    // its files are whole. Nothing by default.
    virtual void nahlad(const QString& glb) { (void)glb; }
    virtual void vyber(const QStringList& ids) = 0;
    virtual void pribliz(const QStringList& ids) = 0;
    virtual void skry(const QStringList& ids) = 0;
    virtual void izoluj(const QStringList& ids) = 0;
    virtual void orientuj(const QStringList& ids) = 0;
    virtual void priehladne_okolie(bool zapnute) = 0;
    virtual void skrutky(bool zapnute) = 0;
    virtual void rez(bool zapnute) = 0;
    virtual void meranie(bool zapnute) = 0;
    virtual void hrany(bool zapnute) = 0;
    virtual void drot(bool zapnute) = 0;
    virtual void rozloz(const QVariantMap& posuny) = 0;
    virtual void diery(const QVariantMap& diery_podla_dielu) = 0;
    virtual void farbit(const QString& rezim) = 0;
    virtual void pohlad(const QString& smer) = 0;
    virtual void tema(const QString& nazov) = 0;
    virtual void prisposob() = 0;
    virtual void prisposob_zostavu() = 0;
    virtual void zobraz_vsetko() = 0;
    // Removes the model shown (after a load that failed): the page shows
    // nothing, and a reload of the page does not bring the model back.
    virtual void vyprazdni() = 0;

    std::function<void(const QStringList&)> pri_vybrane;
    std::function<void(const QStringList&)> pri_vybrane_shift;
    std::function<void(const QString&)> pri_stav;
    std::function<void(const QString&)> pri_chyba;
    std::function<void(bool)> pri_izolovane;
};

// The NC1 drawing widget. None of its setters may throw: they are called
// from slots.
class Nc1Platno {
public:
    virtual ~Nc1Platno() = default;
    virtual QWidget* widget() = 0;
    // The whole NC1 text of one part, line ends as stored.
    virtual void nastav_nc1(const QString& text) = 0;
    // Why the last text could not be drawn; empty when it was.
    virtual QString chyba_nacitania() const { return {}; }
    // The part as the drawing read it (turned for the view from behind when
    // that is on); none when nothing is drawn.
    virtual const nc1::Part* precitany_diel() const { return nullptr; }
    // What the drawing shows held against the solid's openings (see
    // viewer/nc1_kreslenie/teleso.hpp): one sentence per difference;
    // `porovnane` false when the drawing gives nothing to compare (no part,
    // a tube, the view from behind); `pri_obryse` the figures drawn that the
    // solid holds open to its outline, one line each.
    virtual QStringList rozdiely_s_telesom(const nc1::interpreter::Openings& teleso, bool& porovnane,
                                           QStringList& pri_obryse) const {
        (void)teleso;
        porovnane = false;
        pri_obryse.clear();
        return {};
    }
    // Empty: measuring off; else "volne", "x", "y", "uhol", "bod", "diera"
    // or "roztec".
    virtual void nastav_meranie(const QString& rezim) = 0;
    virtual void nastav_koty_x(const QString& rezim) = 0;
    virtual void nastav_zozadu(bool zapnute) = 0;
    virtual void nastav_skratit(bool zapnute) = 0;
    virtual void cely() = 0;
    // The colour set of every NC1 drawing (program-wide).
    virtual void nastav_temu(bool tmava) = 0;
};

// One running load of a 3D model. Messages are JSON arrays whose first
// element names the kind: ["priebeh", done, total], ["ok", result],
// ["zrusene"], ["chyba", text], ["bez_vysledku"].
class Nacitanie3D {
public:
    virtual ~Nacitanie3D() = default;
    // The next message, without waiting; none when nothing is waiting.
    virtual std::optional<base::Json> sprava() = 0;
    // The loader process is still running.
    virtual bool zije() = 0;
    // Ends the loader with its whole process tree.
    virtual void zastav() = 0;
    // The queue itself delivers a final message when the loader dies, so
    // an empty queue of a dead loader needs no settling.
    virtual bool oznamuje_koniec() const { return false; }
    // The cache entry's files (GLB, sidecar) when the loader has just come
    // to know them whole, before its result, so the 3D page can start on
    // them; each news once. None by default (the page then waits for "ok").
    virtual std::optional<std::pair<QString, QString>> prevezmi_subory() { return std::nullopt; }
    // The entry's stand-in for the first frame when a load computed anew has
    // just written it, before its files; each news once. None by default.
    virtual std::optional<QString> prevezmi_nahlad() { return std::nullopt; }
    // Called, from any thread, when the loader has news that need not wait
    // for the next poll (the page can start on the entry's files). None by
    // default: the poll finds everything.
    virtual void pri_novinke(std::function<void()> budik) { (void)budik; }
};
// Starts a load: path, quality ("hruba"), cache folder, bolts. Throws when
// the loader cannot be started.
using Spustenie3D = std::function<std::unique_ptr<Nacitanie3D>(const QString& cesta, const QString& kvalita,
                                                                const QString& adresar, bool skrutky)>;

// One conversion of an NC1 file into a STEP solid.
struct VysledokPrevodu {
    bool ok = false;
    QString error;
    QString step;  // the STEP file written; empty when none
    // Why a solid that was built is not complete (the converter's note of
    // geometry dropped or approximated); empty when it is.
    QString neuplne{};
    // What the solid holds of each flat wall, measured on it; none for a
    // part the converter does not measure so.
    std::optional<nc1::interpreter::Openings> otvory{};
};
// (path, existing output folder, iges, png, stem, progress). Failures of
// the conversion come back in the result; a converter that cannot be
// started throws. While it runs, `priebeh` is called about every 50 ms with
// the seconds elapsed (the window's events are served then).
using PriebehPrevodu = std::function<void(double sekundy)>;
using PrevodNc1 = std::function<VysledokPrevodu(const QString& cesta, const QString& outdir, bool iges, bool png,
                                                const std::optional<QString>& stem, const PriebehPrevodu& priebeh)>;

// One DXF file read and drawn: the scene (the caller's) and the record, and
// the drawing of the document already read once more, into a new scene in
// the colours of the given theme (dark: true), for a theme switch; it throws
// like the first drawing. Empty when the file cannot be drawn again.
struct KresbaDxf {
    std::unique_ptr<QGraphicsScene> scena;
    PolozkaDXF info;
    std::function<std::unique_ptr<QGraphicsScene>(bool tmava)> prekresli;
};
// Reads and draws one DXF file in the current theme's colours. Throws with
// the reason when the file cannot be read or drawn.
using NacitajDxf = std::function<KresbaDxf(const QString& cesta)>;

// Dialogs and the browser.
class UiHost {
public:
    virtual ~UiHost() = default;
    // A modal information box (plain text).
    virtual void oznam(QWidget* rodic, const QString& titul, const QString& text) = 0;
    // A modal offer box with an accept and a reject button (plain text);
    // true when the accept button was clicked.
    virtual bool ponukni(QWidget* rodic, const QString& titul, const QString& text, const QString& ano,
                         const QString& nie) = 0;
    // The about box (rich text).
    virtual void o_programe(QWidget* rodic, const QString& titul, const QString& html) = 0;
    virtual void otvor_url(const QUrl& url) = 0;
    // File and folder dialogs; empty when cancelled.
    virtual QStringList vyber_subory(QWidget* rodic, const QString& titul, const QString& filter) = 0;
    virtual QString vyber_priecinok(QWidget* rodic, const QString& titul) = 0;
};

struct Sluzby {
    std::function<std::unique_ptr<Prehliadac>(const QString& cache_dir, QWidget* rodic)> prehliadac;
    std::function<std::unique_ptr<Nc1Platno>(QWidget* rodic)> nc1_platno;
    Spustenie3D spusti_3d;
    PrevodNc1 prevod_nc1;
    NacitajDxf nacitaj_dxf;
    std::shared_ptr<UiHost> ui;
    // A new update client with its defaults.
    std::function<std::shared_ptr<ViewerAktualizacie>()> novy_klient;
};

// The program's own services.
Sluzby predvolene_sluzby();

// The default 3D model cache folder.
QString cache_adresar_3d();

}  // namespace app::okno
