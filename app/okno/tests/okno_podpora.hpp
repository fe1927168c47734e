#pragma once
// Recording fakes of the window's services: the 3D view, the NC1 drawing
// widget, the 3D loader, the converter, the DXF loader and the dialogs.
// Every call lands in one shared log as "name(arguments)".

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QPen>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "app/okno/okno_sluzby.hpp"
#include "app/okno/ota_klient.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/errors.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"

namespace okno_test {

using namespace app::okno;

using Log = std::shared_ptr<QStringList>;

inline QString zoznam_ids(const QStringList& ids) { return ids.join(QStringLiteral(",")); }

class FalosnyPrehliadac final : public Prehliadac {
public:
    FalosnyPrehliadac(Log log, QWidget* rodic) : log_(std::move(log)), w_(new QWidget(rodic)) {}
    QWidget* widget() override { return w_; }
    void nacitaj(const QString& g, const QString& j) override { z("nacitaj(" + g + "," + j + ")"); }
    void vyber(const QStringList& ids) override { z("vyber(" + zoznam_ids(ids) + ")"); }
    void pribliz(const QStringList& ids) override { z("pribliz(" + zoznam_ids(ids) + ")"); }
    void skry(const QStringList& ids) override { z("skry(" + zoznam_ids(ids) + ")"); }
    void izoluj(const QStringList& ids) override { z("izoluj(" + zoznam_ids(ids) + ")"); }
    void orientuj(const QStringList& ids) override { z("orientuj(" + zoznam_ids(ids) + ")"); }
    void priehladne_okolie(bool on) override { z(QStringLiteral("priehladne_okolie(%1)").arg(on)); }
    void skrutky(bool on) override { z(QStringLiteral("skrutky(%1)").arg(on)); }
    void rez(bool on) override { z(QStringLiteral("rez(%1)").arg(on)); }
    void meranie(bool on) override { z(QStringLiteral("meranie3d(%1)").arg(on)); }
    void hrany(bool on) override { z(QStringLiteral("hrany(%1)").arg(on)); }
    void drot(bool on) override { z(QStringLiteral("drot(%1)").arg(on)); }
    void rozloz(const QVariantMap& p) override { z("rozloz(" + QStringList(p.keys()).join(",") + ")"); }
    void diery(const QVariantMap& d) override { z("diery(" + QStringList(d.keys()).join(",") + ")"); }
    void farbit(const QString& r) override { z("farbit(" + r + ")"); }
    void pohlad(const QString& s) override { z("pohlad(" + s + ")"); }
    void tema(const QString& n) override { z("tema(" + n + ")"); }
    void prisposob() override { z("prisposob()"); }
    void prisposob_zostavu() override { z("prisposob_zostavu()"); }
    void zobraz_vsetko() override { z("zobraz_vsetko()"); }
    void vyprazdni() override { z("vyprazdni()"); }

private:
    void z(const QString& s) { log_->append(s); }
    Log log_;
    QWidget* w_;
};

// Draws nothing, but reads the text as the drawing widget reads it: the
// part it would draw is there for the self-test's comparison.
class FalosneNc1 final : public Nc1Platno {
public:
    FalosneNc1(Log log, QWidget* rodic) : log_(std::move(log)), w_(new QWidget(rodic)) {}
    QWidget* widget() override { return w_; }
    void nastav_nc1(const QString& text) override {
        log_->append("nastav_nc1(" + QString::number(text.size()) + ")");
        diel_.reset();
        try {
            diel_ = ::viewer::nc1_kreslenie::nacitaj_nc1(text, false, false)._part_ozn;
        } catch (const std::exception&) {
            // nothing drawn
        }
    }
    QString chyba_nacitania() const override { return chyba; }
    const nc1::Part* precitany_diel() const override {
        if (podvrhnuty) return &*podvrhnuty;
        return diel_ ? &*diel_ : nullptr;
    }
    QString chyba;  // a test's injected failure of every load
    std::optional<nc1::Part> podvrhnuty;  // a test's part in place of the one read
    void nastav_meranie(const QString& r) override { log_->append("nastav_meranie(" + r + ")"); }
    void nastav_koty_x(const QString& r) override { log_->append("nastav_koty_x(" + r + ")"); }
    void nastav_zozadu(bool on) override { log_->append(QStringLiteral("nastav_zozadu(%1)").arg(on)); }
    void nastav_skratit(bool on) override { log_->append(QStringLiteral("nastav_skratit(%1)").arg(on)); }
    void cely() override { log_->append(QStringLiteral("nc1_cely()")); }
    void nastav_temu(bool t) override { log_->append(QStringLiteral("nc1_tema(%1)").arg(t)); }

private:
    Log log_;
    QWidget* w_;
    std::optional<nc1::Part> diel_;
};

// A loader that hands out prepared messages one per poll.
class FalosneNacitanie final : public Nacitanie3D {
public:
    FalosneNacitanie(Log log, std::vector<base::Json> spravy, bool zije)
        : log_(std::move(log)), spravy_(std::move(spravy)), zije_(zije) {}
    // A message ["subory", {"glb", "json"}] stands for the loader's news of
    // its entry's files: taken by prevezmi_subory, never by sprava.
    std::optional<std::pair<QString, QString>> prevezmi_subory() override {
        if (spravy_.empty() || !spravy_.front().is_array() || spravy_.front()[0] != "subory") return std::nullopt;
        const base::Json z = spravy_.front();
        spravy_.erase(spravy_.begin());
        return std::make_pair(QString::fromStdString(z[1]["glb"].get<std::string>()),
                              QString::fromStdString(z[1]["json"].get<std::string>()));
    }
    std::optional<base::Json> sprava() override {
        if (spravy_.empty() || spravy_.front()[0] == "subory") return std::nullopt;
        auto m = spravy_.front();
        spravy_.erase(spravy_.begin());
        return m;
    }
    bool zije() override { return zije_; }
    void zastav() override { log_->append(QStringLiteral("zastav3d()")); }

private:
    Log log_;
    std::vector<base::Json> spravy_;
    bool zije_;
};

class FalosneUi final : public UiHost {
public:
    struct Okno {
        QString druh, titul, text;
    };
    std::vector<Okno> okna;
    std::vector<QUrl> otvorene;
    bool odpoved = false;
    QStringList subory;
    QString priecinok;

    void oznam(QWidget*, const QString& t, const QString& x) override { okna.push_back({"oznam", t, x}); }
    bool ponukni(QWidget*, const QString& t, const QString& x, const QString&, const QString&) override {
        okna.push_back({"ponuka", t, x});
        return odpoved;
    }
    void o_programe(QWidget*, const QString& t, const QString& x) override { okna.push_back({"o_programe", t, x}); }
    void otvor_url(const QUrl& u) override { otvorene.push_back(u); }
    QStringList vyber_subory(QWidget*, const QString& t, const QString& f) override {
        okna.push_back({"subory", t, f});
        return subory;
    }
    QString vyber_priecinok(QWidget*, const QString& t) override {
        okna.push_back({"priecinok", t, QString()});
        return priecinok;
    }
};

// The services with every fake in place; `prevod` and `dxf` may be
// replaced by the test.
struct Falosne {
    Log log = std::make_shared<QStringList>();
    std::shared_ptr<FalosneUi> ui = std::make_shared<FalosneUi>();
    std::vector<base::Json> spravy_3d;
    bool loader_zije = true;

    Sluzby sluzby() {
        Sluzby s;
        Log l = log;
        s.prehliadac = [l](const QString& cache, QWidget* r) -> std::unique_ptr<Prehliadac> {
            l->append("prehliadac(" + cache + ")");
            return std::make_unique<FalosnyPrehliadac>(l, r);
        };
        s.nc1_platno = [l](QWidget* r) -> std::unique_ptr<Nc1Platno> { return std::make_unique<FalosneNc1>(l, r); };
        s.spusti_3d = [this, l](const QString& cesta, const QString& kvalita, const QString&, bool skrutky) {
            l->append("spusti3d(" + QDir(cesta).dirName() + "," + kvalita + QStringLiteral(",%1)").arg(skrutky));
            return std::unique_ptr<Nacitanie3D>(std::make_unique<FalosneNacitanie>(l, spravy_3d, loader_zije));
        };
        s.prevod_nc1 = [l](const QString& cesta, const QString& outdir, bool iges, bool png,
                           const std::optional<QString>& stem, const PriebehPrevodu&) {
            l->append(QStringLiteral("prevod(%1,%2,%3)").arg(QDir(cesta).dirName()).arg(iges).arg(png));
            // Writes the STEP file the way the converter does.
            const QString step = QDir(outdir).filePath(stem.value_or(QStringLiteral("x")) + QStringLiteral(".step"));
            QFile f(step);
            if (!f.open(QIODevice::WriteOnly)) return VysledokPrevodu{};
            f.write("ISO-10303-21;\n");
            return VysledokPrevodu{true, QString(), step};
        };
        s.nacitaj_dxf = [l](const QString& cesta) -> KresbaDxf {
            l->append("dxf(" + QDir(cesta).dirName() + ")");
            if (cesta.contains(QStringLiteral("zly"))) throw base::ValueError(std::string("nie je DXF"));
            auto kresli = [](bool tmava) {
                auto scena = std::make_unique<QGraphicsScene>();
                const QPen pero(tmava ? Qt::white : Qt::black);
                scena->addLine(0, 0, 1000, 500, pero);
                scena->addEllipse(10, 10, 30, 30, pero);
                return scena;
            };
            const QString meno = QDir(cesta).dirName();
            auto prekresli = [l, meno, kresli](bool tmava) {
                l->append(QStringLiteral("prekresli(%1,%2)").arg(meno).arg(tmava));
                if (meno.contains(QStringLiteral("neprekreslitelny")))
                    throw base::Error(std::string("rozpočet kreslenia prekročený"), "ChybaZlozitosti");
                return kresli(tmava);
            };
            auto scena = kresli(app::ui_tema::current_theme() == QStringLiteral("dark"));
            PolozkaDXF info;
            info.cesta = cesta;
            info.verzia_dxf = QStringLiteral("AC1027");
            info.pocet_entit = 2;
            info.vrstvy = QStringList{QStringLiteral("0")};
            info.sirka_mm = 1000.0;
            info.vyska_mm = 500.5;
            info.pocet_kruhov = 1;
            return KresbaDxf{std::move(scena), info, prekresli};
        };
        s.ui = ui;
        s.novy_klient = [] { return std::make_shared<ViewerAktualizacie>(QStringLiteral("https://ota.test")); };
        return s;
    }

    int pocet(const QString& zaciatok) const {
        int n = 0;
        for (const QString& s : *log)
            if (s.startsWith(zaciatok)) ++n;
        return n;
    }
};

// Writes a text file (Latin-1 bytes as given) and returns its path.
inline QString zapis(const QString& cesta, const QByteArray& obsah) {
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(obsah);
    return cesta;
}

// A small NC1 text: header rows in DSTV order, then optional blocks.
inline QByteArray nc1_text(const QByteArray& piece, const QByteArray& profil, double dlzka, int pocet = 1,
                           double wpm = 0.0, const QByteArray& bloky = {}) {
    QByteArray t;
    t += "ST\n";
    t += "  ZAK1\n";        // order
    t += "  V1\n";          // drawing
    t += "  F1\n";          // phase
    t += "  " + piece + "\n";
    t += "  S235JR\n";
    t += "  " + QByteArray::number(pocet) + "\n";
    t += "  " + profil + "\n";
    t += "  I\n";
    t += "  " + QByteArray::number(dlzka) + "\n";
    t += "  190.00\n  200.00\n  10.00\n  6.50\n  18.00\n";
    t += "  " + QByteArray::number(wpm) + "\n";
    t += "  1.0\n  0.0\n  0.0\n  0.0\n  0.0\n  -\n  -\n  -\n  -\n";
    t += bloky;
    t += "EN\n";
    return t;
}

// A window over fake services, built on first use, with its cache in a
// temporary folder and an empty settings store.
class OknoZaklad : public ::testing::Test {
protected:
    QTemporaryDir d;
    Falosne f;
    std::unique_ptr<ViewerOkno> w;

    void SetUp() override { app::ui_tema::nastavenia()->clear(); }
    ViewerOkno& okno() {
        if (!w) w = std::make_unique<ViewerOkno>(d.filePath("cache"), f.sluzby());
        return *w;
    }
    QString status() { return okno().statusBar()->currentMessage(); }
};

// The same in the light theme.
class OknoSvetle : public OknoZaklad {
protected:
    void SetUp() override {
        OknoZaklad::SetUp();
        app::ui_tema::AKTIVNA() = QStringLiteral("light");
    }
    void TearDown() override {
        w.reset();
        app::ui_tema::AKTIVNA().reset();
    }
};

}  // namespace okno_test
