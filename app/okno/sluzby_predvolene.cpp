// The program's own services behind the window's interfaces: the embedded
// web 3D view, the NC1 drawing widget, dialogs and the browser, the DXF
// loader and the update client.

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/okno/dxf_scena.hpp"
#include "app/okno/okno_sluzby.hpp"
#include "app/okno/ota_klient.hpp"
#include "base/errors.hpp"
#include "nc1/step/step.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/paleta.hpp"
#include "viewer/nc1_kreslenie/teleso.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace app::okno {

namespace {

// Seconds an NC1 part may take to become a solid for the 3D page.
constexpr int PREVOD_NC1_LIMIT_S = 240;

namespace v3d = ::viewer::viewer3d_qt;

// Joins two directions: commands from the window go straight to w_, and signals of the widget come
// back through the pri_ callbacks. Each callback is tested when its signal arrives, not when it is
// connected, so it may be set after construction, replaced later or left empty.
class PrehliadacWeb final : public Prehliadac {
public:
    PrehliadacWeb(const QString& cache_dir, QWidget* rodic) : w_(new v3d::Prehliadac3D(QString(), cache_dir, rodic)) {
        // The lambda captures a raw this, while the context object is w_. Qt drops the connection
        // by itself when the widget dies, but knows nothing of this object's end, which is why
        // each handle is kept in spoje_.
        spoje_ << QObject::connect(w_, &v3d::Prehliadac3D::vybrane, w_, [this](const QStringList& ids) {
            if (pri_vybrane) pri_vybrane(ids);
        });
        spoje_ << QObject::connect(w_, &v3d::Prehliadac3D::vybrane_shift, w_, [this](const QStringList& ids) {
            if (pri_vybrane_shift) pri_vybrane_shift(ids);
        });
        spoje_ << QObject::connect(w_, &v3d::Prehliadac3D::stav, w_, [this](const QString& t) {
            if (pri_stav) pri_stav(t);
        });
        spoje_ << QObject::connect(w_, &v3d::Prehliadac3D::chyba, w_, [this](const QString& t) {
            if (pri_chyba) pri_chyba(t);
        });
        spoje_ << QObject::connect(w_, &v3d::Prehliadac3D::izolovane, w_, [this](bool on) {
            if (pri_izolovane) pri_izolovane(on);
        });
    }
    // The widget belongs to its Qt parent; only the connections into this
    // object end here.
    ~PrehliadacWeb() override {
        // The widget can outlive this object, and a signal sent afterwards would run a lambda on a
        // destroyed this. If the widget went first, its connections are already gone and
        // disconnect() merely returns false.
        for (const auto& s : spoje_) QObject::disconnect(s);
    }

    // The caller gets the widget to place in a layout, not to own. The commands below use the same
    // raw pointer, so they are valid only while the widget is alive.
    QWidget* widget() override { return w_; }
    void nacitaj(const QString& glb, const QString& json) override { w_->nacitaj(glb, json); }
    void nahlad(const QString& glb) override { w_->nahlad(glb); }
    void vyber(const QStringList& ids) override { w_->vyber(ids); }
    void pribliz(const QStringList& ids) override { w_->pribliz(ids); }
    void skry(const QStringList& ids) override { w_->skry(ids); }
    void izoluj(const QStringList& ids) override { w_->izoluj(ids); }
    void orientuj(const QStringList& ids) override { w_->orientuj(ids); }
    void priehladne_okolie(bool z) override { w_->priehladne_okolie(z); }
    void skrutky(bool z) override { w_->skrutky(z); }
    void rez(bool z) override { w_->rez(z); }
    void meranie(bool z) override { w_->meranie(z); }
    void hrany(bool z) override { w_->hrany(z); }
    void drot(bool z) override { w_->drot(z); }
    void rozloz(const QVariantMap& p) override { w_->rozloz(p); }
    void diery(const QVariantMap& d) override { w_->diery(d); }
    void farbit(const QString& r) override { w_->farbit(r); }
    void pohlad(const QString& s) override { w_->pohlad(s); }
    void tema(const QString& n) override { w_->tema(n); }
    void prisposob() override { w_->prisposob(); }
    void prisposob_zostavu() override { w_->prisposob_zostavu(); }
    void zobraz_vsetko() override { w_->zobraz_vsetko(); }
    void vyprazdni() override { w_->vyprazdni(); }

private:
    v3d::Prehliadac3D* w_;
    QList<QMetaObject::Connection> spoje_;
};

// The NC1 drawing widget; its setters keep their own problems and never
// throw.
class Nc1Kreslenie final : public Nc1Platno {
public:
    explicit Nc1Kreslenie(QWidget* rodic) : w_(new ::viewer::nc1_kreslenie::pohlad::Nc1Pohlad(rodic)) {}
    QWidget* widget() override { return w_; }
    void nastav_nc1(const QString& text) override { w_->nastav_nc1(text); }
    QString chyba_nacitania() const override { return w_->chyba_nacitania(); }
    // Returns a pointer to the part held in the widget's state, or null when there is none. The
    // caller does not own it and should not keep it across the next nastav_nc1().
    const nc1::Part* precitany_diel() const override {
        const auto& diel = w_->stav()._part_ozn;
        return diel ? &*diel : nullptr;
    }
    // An empty list has two meanings, and porovnane tells them apart: true with no entries means
    // that no difference was found, false means that no comparison took place.
    QStringList rozdiely_s_telesom(const nc1::interpreter::Openings& teleso, bool& porovnane,
                                   QStringList& pri_obryse) const override {
        const ::viewer::nc1_kreslenie::Nc1Stav& s = w_->stav();
        // Both outputs are reset before the early return, so a caller that reuses its variables
        // never sees the result of an earlier part.
        porovnane = false;
        pri_obryse.clear();
        // The comparison needs both the model and the header, which are dereferenced right below;
        // a set _zrk also rules it out.
        if (!s._model || !s._hdr || s._zrk) return {};
        const nc1::Header& h = *s._hdr;
        // The size passed on is the largest of the three header values: a width of 200 with
        // thicknesses of 15 and 10 gives 200. A header with a zero width still yields its larger
        // thickness.
        return ::viewer::nc1_kreslenie::rozdiely_s_telesom(*s._model, h.type_code, s._posun_stojiny, teleso, &porovnane,
                                                           std::max({h.width, h.flange_thickness, h.web_thickness}),
                                                           ::viewer::nc1_kreslenie::steny_dielu(h), &pri_obryse);
    }
    void nastav_meranie(const QString& rezim) override {
        // An empty text becomes nullopt, not a mode with an empty name. nastav_koty_x() below
        // makes no such translation and hands its text on as it is.
        w_->nastav_meranie(rezim.isEmpty() ? std::nullopt : std::optional<QString>(rezim));
    }
    void nastav_koty_x(const QString& rezim) override { w_->nastav_koty_x(rezim); }
    void nastav_zozadu(bool on) override { w_->nastav_zozadu(on); }
    void nastav_skratit(bool on) override { w_->nastav_skratit(on); }
    void cely() override { w_->cely(); }
    // This calls a function of the namespace, not a method of w_, so the theme is not a setting of
    // this one widget.
    void nastav_temu(bool tmava) override { ::viewer::nc1_kreslenie::nastav_temu(tmava); }

private:
    ::viewer::nc1_kreslenie::pohlad::Nc1Pohlad* w_;
};

// One model load in the loader's child process.
class Nacitanie3DProces final : public Nacitanie3D {
public:
    explicit Nacitanie3DProces(std::unique_ptr<::viewer::nacitanie_3d::ProcesNacitania> p) : p_(std::move(p)) {}
    std::optional<base::Json> sprava() override { return p_->get_nowait(); }
    bool zije() override { return p_->is_alive(); }
    // Only a borrowed pointer is passed, so p_ still owns the process object after the stop and
    // the other methods keep a valid target until this object is destroyed.
    void zastav() override { ::viewer::nacitanie_3d::zastav(p_.get()); }
    bool oznamuje_koniec() const override { return ::viewer::nacitanie_3d::ProcesNacitania::oznamuje_koniec; }
    std::optional<std::pair<QString, QString>> prevezmi_subory() override { return p_->prevezmi_subory(); }
    std::optional<QString> prevezmi_nahlad() override { return p_->prevezmi_nahlad(); }
    void pri_novinke(std::function<void()> budik) override { p_->pri_novinke(std::move(budik)); }

private:
    std::unique_ptr<::viewer::nacitanie_3d::ProcesNacitania> p_;
};

class QtUiHost final : public UiHost {
public:
    // exec() blocks the caller until the box is closed, but runs its own event loop, so timers and
    // signals of the program still fire meanwhile.
    void oznam(QWidget* rodic, const QString& titul, const QString& text) override {
        QMessageBox box(QMessageBox::Information, titul, text, QMessageBox::Ok, rodic);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool ponukni(QWidget* rodic, const QString& titul, const QString& text, const QString& ano,
                 const QString& nie) override {
        // Starts with no standard button because both are added below with the caller's labels.
        QMessageBox box(QMessageBox::Information, titul, text, QMessageBox::NoButton, rodic);
        // The texts come from the update server: never rendered as rich text.
        box.setTextFormat(Qt::PlainText);
        QPushButton* b_ano = box.addButton(ano, QMessageBox::AcceptRole);
        box.addButton(nie, QMessageBox::RejectRole);
        box.exec();
        // The answer is yes only if that very button was pressed; closing the box in another way
        // counts as no. The box owns the button, so the comparison has to happen before the box
        // goes out of scope.
        return box.clickedButton() == b_ano;
    }
    void o_programe(QWidget* rodic, const QString& titul, const QString& html) override {
        // Unlike the two boxes above, about() leaves the text format to Qt's detection, so markup
        // in html is rendered.
        QMessageBox::about(rodic, titul, html);
    }
    void otvor_url(const QUrl& url) override { QDesktopServices::openUrl(url); }
    QStringList vyber_subory(QWidget* rodic, const QString& titul, const QString& filter) override {
        // A cancelled dialog gives an empty list, and the folder dialog below an empty string;
        // callers have to treat both as "nothing chosen".
        return QFileDialog::getOpenFileNames(rodic, titul, QString(), filter);
    }
    QString vyber_priecinok(QWidget* rodic, const QString& titul) override {
        return QFileDialog::getExistingDirectory(rodic, titul);
    }
};

}  // namespace

QString cache_adresar_3d() { return ::viewer::nacitanie_3d::cache_adresar(); }

// Fills a table of callables. Viewers, loads and update clients are created only when their entry
// is called; the dialog host is the one object made right here.
Sluzby predvolene_sluzby() {
    Sluzby s;
    s.prehliadac = [](const QString& cache_dir, QWidget* rodic) -> std::unique_ptr<Prehliadac> {
        return std::make_unique<PrehliadacWeb>(cache_dir, rodic);
    };
    s.nc1_platno = [](QWidget* rodic) -> std::unique_ptr<Nc1Platno> { return std::make_unique<Nc1Kreslenie>(rodic); };
    s.spusti_3d = [](const QString& cesta, const QString& kvalita, const QString& adresar,
                     bool skrutky) -> std::unique_ptr<Nacitanie3D> {
        return std::make_unique<Nacitanie3DProces>(::viewer::nacitanie_3d::spusti(cesta, kvalita, adresar, skrutky));
    };
    // Runs synchronously: the caller gets the result only after the conversion ends, fails or hits
    // the limit. Without a given stem, the name is derived from the source file and passed through
    // safe_name().
    s.prevod_nc1 = [](const QString& cesta, const QString& outdir, bool iges, bool png,
                      const std::optional<QString>& stem, const PriebehPrevodu& priebeh) {
        // The kernel runs in a child process of this program with a time
        // limit: a crash or a hang of it costs the preview, not the window.
        const nc1::step::Result r = nc1::step::isolated(
            cesta, outdir, iges, png, stem.value_or(nc1::step::safe_name(nc1::step::base_stem(cesta))),
            PREVOD_NC1_LIMIT_S, nullptr,
            [&priebeh](double sekundy) {
                // Keeps the window painting during the wait, for up to 20 ms per call. AllEvents
                // includes user input, so slots of the window can run in the middle of a
                // conversion and the caller's state must allow for that.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                if (priebeh) priebeh(sekundy);
            },
            {}, true);
        // The reason for incompleteness is filled only for a conversion that succeeded with
        // something left out. A failure is described by r.error, and a complete success leaves the
        // reason empty.
        return VysledokPrevodu{r.ok, r.error, r.step,
                               r.ok && !r.complete ? nc1::step::incomplete_reason(r.warnings) : QString(), r.openings};
    };
    s.nacitaj_dxf = [](const QString& cesta) { return nacitaj_dxf_kresbu(cesta); };
    // Held by shared_ptr, so copies of the returned Sluzby use the same host, whereas novy_klient
    // gives a new client on each call.
    s.ui = std::make_shared<QtUiHost>();
    s.novy_klient = [] { return std::make_shared<ViewerAktualizacie>(); };
    return s;
}

}  // namespace app::okno
