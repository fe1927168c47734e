#pragma once
// The Qt side of the 3D page: the private URL scheme "vlb3d" that serves the
// page folder and the model cache, the bridge object "most" that the page
// reaches over Qt WebChannel, and the widget Prehliadac3D that embeds the
// browser view and keeps what is needed to restore the page after a reload.
//
// Everything here runs on the GUI thread. Whether the browser engine is part
// of the build is decided at compile time (VELBRANT_WEBENGINE); without it the
// widget shows a message and the rest of the program keeps working.

#include <functional>
#include <optional>
#include <utility>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#if VELBRANT_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineUrlSchemeHandler>
#endif

class QLabel;
class QWebChannel;
class QWebEngineView;

namespace viewer::viewer3d_qt {

// Scheme name; the only host it serves is "app".
inline constexpr char kSchema[] = "vlb3d";
// Path prefix that selects the model cache instead of the page folder.
inline constexpr char kPrefixModel[] = "_model/";

// True when the browser engine, the web channel and the view widget are part
// of this build.
bool dostupne();

// Registers the scheme with the browser engine. Must run before the Qt
// application object exists; a second call finds it registered and returns
// true. False without a browser engine or when the registration failed (a
// later call tries again).
bool zaregistruj_schemu();

// MIME type of a file path: the table of page and model types first, then the
// general extension table, then "application/octet-stream".
QString mime(const QString& cesta);

// The cache folder for a handler given none: the folder set by
// nastav_cache_adresar, else the model cache's default folder
// (model3d::cache_adresar, in its absolute, normalised form).
QString cache_aktualny();
// Sets (absolute form) or, with an empty text, clears that folder.
void nastav_cache_adresar(const QString& adresar);

// Resolves one request of the scheme to the file it may serve. `host` is the
// URL's host and `cesta` its path, fully percent-decoded. Returns the
// normalised absolute file path, or nothing when the request must be refused
// as not found: another host, a model name that is not a plain ".glb" or
// ".json" file name, a path that leaves its base folder, or no regular file.
std::optional<QString> rozlis_poziadavku(const QString& host, const QString& cesta,
                                         const QString& app_dir, const QString& cache_dir);

// The byte range a request's query asks of a model file of `velkost` bytes:
// "od=A&po=B" (decimal, A <= B <= velkost) gives bytes A up to B; no query
// gives the whole file; anything else (another member, a range beyond the
// file, a number that does not read) is refused (none). The page fetches a
// model's parts this way at once: its description while its data arrive.
std::optional<std::pair<qint64, qint64>> rozsah_poziadavky(const QString& query, qint64 velkost);

// The absolute, normalised form of a path (relative paths against the current
// working folder).
QString absolutna(const QString& cesta);

#if VELBRANT_WEBENGINE
// Serves the page folder and the model cache under vlb3d://app/.
class SchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    // An empty cache_dir makes every request take cache_aktualny() afresh.
    SchemeHandler(const QString& app_dir, const QString& cache_dir = {}, QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    const QString& app_dir() const { return app_; }
    const std::optional<QString>& cache_dir() const { return cache_; }

private:
    QString app_;
    std::optional<QString> cache_;
};

// The page of the 3D view: it stays on its own origin. Navigation elsewhere
// (a file dropped on the view, a link) is refused, so the page keeps the web
// channel transport.
class Stranka3D : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    static bool povolena_adresa(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
#endif

// The bridge published to the page as "most". Signals go from the program to
// the page; the page calls the slots. The handlers are plain members, so the
// page sees nothing of them.
class Most : public QObject {
    Q_OBJECT
    // The page's own texts in the interface's language: the translation
    // table (Slovak source text -> translation) as it was when the bridge
    // was made; empty in Slovak. The page shows a text it has no entry for
    // as written.
    Q_PROPERTY(QVariantMap texty READ texty CONSTANT)
public:
    explicit Most(QObject* parent = nullptr);

    const QVariantMap& texty() const { return texty_; }

    std::function<void(const QStringList&)> cb_vybrane;
    std::function<void(const QStringList&)> cb_vybrane_shift;
    std::function<void(const QString&)> cb_stav;
    std::function<void(const QString&)> cb_chyba;
    std::function<void(bool)> cb_izolovane;

signals:
    void nacitaj(const QString& glb, const QString& json);
    // The stand-in of the model the next nacitaj brings, for its first frame.
    void nahlad(const QString& glb);
    void vyber(const QVariantList& ids);
    void zobraz(const QVariantList& ids);
    void skry(const QVariantList& ids);
    void izoluj(const QVariantList& ids);
    void pribliz(const QVariantList& ids);
    void priehladne_okolie(bool zapnute);
    void farby(const QVariantMap& stav_podla_id);
    void farbit(const QString& rezim);
    void skrutky(bool zapnute);
    void rozloz(const QVariantMap& posuny);
    void prisposob();
    void prisposob_zostavu();
    void zobraz_vsetko();
    void rez(bool zapnute);
    void meranie(bool zapnute);
    void diery(const QVariantMap& diery_podla_dielu);
    void orientuj(const QVariantList& ids);
    void legenda(bool zapnute);
    void pohlad(const QString& nazov);
    void hrany(bool zapnute);
    void drot(bool zapnute);
    void tema(const QString& nazov);
    void vyprazdni();

public slots:
    void vybrane(const QVariantList& ids);
    void vybrane_shift(const QVariantList& ids);
    void stav(const QString& text);
    void chyba(const QString& text);
    void izolovane(bool zapnute);

private:
    QVariantMap texty_;
};

// The widget of the window's 3D page.
class Prehliadac3D : public QWidget {
    Q_OBJECT
public:
    // Empty app_dir: the folder "viewer3d_app" beside the program; empty
    // cache_dir: the default model cache folder.
    explicit Prehliadac3D(const QString& app_dir = {}, const QString& cache_dir = {},
                          QWidget* parent = nullptr);

    static constexpr int kMaxPokusov = 2;

    static QString predvoleny_app_dir();
    static QString text_bez_webengine();
    static QString text_bez_webgl();
    // "vlb3d://app/_model/" followed by the file name of `cesta` ("/" and "\"
    // both count as separators), not encoded.
    static QString url(const QString& cesta);

    // Commands: each sends one bridge signal (see Most); nacitaj first names
    // the model's stand-in (model3d::nahlad_k_glb) when the cache has one.
    void nacitaj(const QString& glb, const QString& json);
    // The stand-in of a model still being loaded (its file path): the page
    // shows it until that model's nacitaj brings the model.
    void nahlad(const QString& glb);
    void vyber(const QStringList& ids);
    void pribliz(const QStringList& ids);
    void zobraz(const QStringList& ids);
    void skry(const QStringList& ids);
    void izoluj(const QStringList& ids);
    void orientuj(const QStringList& ids);
    void priehladne_okolie(bool zapnute);
    void skrutky(bool zapnute);
    void rez(bool zapnute);
    void meranie(bool zapnute);
    void hrany(bool zapnute);
    void drot(bool zapnute);
    void legenda(bool zapnute);
    void farby(const QVariantMap& stav_podla_id);
    void rozloz(const QVariantMap& posuny);
    void diery(const QVariantMap& diery_podla_dielu = {});
    void farbit(const QString& rezim);
    void pohlad(const QString& nazov);
    void tema(const QString& nazov);
    void prisposob();
    void prisposob_zostavu();
    void zobraz_vsetko();
    // The page drops the model it shows; the model is not restored after a
    // reload either.
    void vyprazdni();

    // Read access for the window and tests.
    Most* most() const { return most_; }
    QWebEngineView* view() const { return view_; }
    QLabel* hlaska() const { return hlaska_; }
    const QString& app_dir() const { return app_dir_; }
    const QString& cache_dir() const { return cache_dir_; }
    bool legenda_zapnuta() const { return legenda_; }
    const QStringList& vyber_ids() const { return vyber_ids_; }
    const QStringList& priblizenie_ids() const { return priblizenie_ids_; }
    const std::optional<std::pair<QString, QString>>& posledny() const { return posledny_; }
    int pokusy() const { return pokusy_; }

signals:
    void vybrane(const QStringList& ids);
    void vybrane_shift(const QStringList& ids);
    void stav(const QString& text);
    void chyba(const QString& text);
    void izolovane(bool zapnute);

private:
    void on_stav(const QString& text);
    void on_chyba(const QString& text);
    bool skus_znova();

    QString app_dir_;
    QString cache_dir_;
    Most* most_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QLabel* hlaska_ = nullptr;
    QWebChannel* channel_ = nullptr;
#if VELBRANT_WEBENGINE
    SchemeHandler* handler_ = nullptr;
#endif
    bool legenda_ = true;
    QStringList vyber_ids_;
    QStringList priblizenie_ids_;
    std::optional<std::pair<QString, QString>> posledny_;
    int pokusy_ = 0;
};

// Whether an error text of the page reports a WebGL failure ("webgl" in any
// letter case).
bool je_chyba_webgl(const QString& text);

}  // namespace viewer::viewer3d_qt
