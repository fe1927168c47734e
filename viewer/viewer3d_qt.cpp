#include "viewer/viewer3d_qt.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMimeDatabase>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#if VELBRANT_WEBENGINE
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
#endif

#include "platform/paths.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/model3d/cache.hpp"

namespace viewer::viewer3d_qt {

namespace {

#if VELBRANT_WEBENGINE
bool g_schema_registrovana = false;
#endif
std::optional<QString> g_cache_adresar;

// User-interface texts go through the application's translation, keyed by
// the Slovak source text.
QString viewer3d_qt_preloz(const char* text) { return platform::ui_preklad::tr(QString::fromUtf8(text)); }

QVariantList ako_variant(const QStringList& ids) {
    QVariantList out;
    out.reserve(ids.size());
    for (const QString& id : ids) out.append(id);
    return out;
}

QStringList ako_texty(const QVariantList& ids) {
    QStringList out;
    out.reserve(ids.size());
    for (const QVariant& v : ids) out.append(v.toString());
    return out;
}

// The extension of a path's last component from its last dot on, lower case;
// dots that open the component do not begin an extension.
QString pripona(const QString& cesta) {
    QString meno = cesta;
    const qsizetype lomka = std::max(meno.lastIndexOf(QLatin1Char('/')), meno.lastIndexOf(QLatin1Char('\\')));
    if (lomka >= 0) meno = meno.mid(lomka + 1);
    qsizetype zaciatok = 0;
    while (zaciatok < meno.size() && meno[zaciatok] == QLatin1Char('.')) ++zaciatok;
    const qsizetype bodka = meno.lastIndexOf(QLatin1Char('.'));
    if (bodka < zaciatok) return {};
    return meno.mid(bodka).toLower();
}

// Lexical normalisation with "\" taken as a separator too, so that the same
// request resolves alike on every platform.
QString normalizuj(const QString& cesta) {
    QString c = cesta;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(c);
}

}  // namespace

bool dostupne() { return VELBRANT_WEBENGINE != 0; }

QString absolutna(const QString& cesta) { return QDir::cleanPath(QDir::current().absoluteFilePath(cesta)); }

bool zaregistruj_schemu() {
#if VELBRANT_WEBENGINE
    if (g_schema_registrovana) return true;
    try {
        QWebEngineUrlScheme schema{QByteArray(kSchema)};
        schema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        QWebEngineUrlScheme::Flags flags = QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                                           QWebEngineUrlScheme::LocalAccessAllowed |
                                           QWebEngineUrlScheme::CorsEnabled;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        flags |= QWebEngineUrlScheme::FetchApiAllowed;
#endif
        schema.setFlags(flags);
        schema.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
        QWebEngineUrlScheme::registerScheme(schema);
        // registerScheme reports nothing; a registration made too late (after
        // the application object) leaves the scheme unknown.
        if (QWebEngineUrlScheme::schemeByName(QByteArray(kSchema)).name() != QByteArray(kSchema)) return false;
    } catch (...) {
        return false;
    }
    g_schema_registrovana = true;
    return true;
#else
    return false;
#endif
}

QString mime(const QString& cesta) {
    static const QHash<QString, QString> tabulka = {
        {QStringLiteral(".html"), QStringLiteral("text/html")},
        {QStringLiteral(".htm"), QStringLiteral("text/html")},
        {QStringLiteral(".js"), QStringLiteral("application/javascript")},
        {QStringLiteral(".mjs"), QStringLiteral("application/javascript")},
        {QStringLiteral(".css"), QStringLiteral("text/css")},
        {QStringLiteral(".json"), QStringLiteral("application/json")},
        {QStringLiteral(".glb"), QStringLiteral("model/gltf-binary")},
        {QStringLiteral(".bin"), QStringLiteral("application/octet-stream")},
        {QStringLiteral(".png"), QStringLiteral("image/png")},
        {QStringLiteral(".svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral(".ico"), QStringLiteral("image/x-icon")},
        {QStringLiteral(".txt"), QStringLiteral("text/plain")},
    };
    const auto it = tabulka.constFind(pripona(cesta));
    if (it != tabulka.constEnd()) return it.value();
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(cesta, QMimeDatabase::MatchExtension);
    if (typ.isValid() && !typ.isDefault() && !typ.name().isEmpty()) return typ.name();
    return QStringLiteral("application/octet-stream");
}

QString cache_aktualny() { return g_cache_adresar ? *g_cache_adresar : absolutna(model3d::cache_adresar()); }

void nastav_cache_adresar(const QString& adresar) {
    if (adresar.isEmpty())
        g_cache_adresar.reset();
    else
        g_cache_adresar = absolutna(adresar);
}

std::optional<QString> rozlis_poziadavku(const QString& host, const QString& cesta, const QString& app_dir,
                                         const QString& cache_dir) {
    if (host != QLatin1String("app")) return std::nullopt;
    // A decoded NUL names no file (and would only make the file calls warn).
    if (cesta.contains(QChar(0))) return std::nullopt;
    qsizetype zaciatok = 0;
    while (zaciatok < cesta.size() && cesta[zaciatok] == QLatin1Char('/')) ++zaciatok;
    const QString rel = cesta.mid(zaciatok);

    QString zaklad;
    QString subor;
    if (rel.startsWith(QLatin1String(kPrefixModel))) {
        const QString meno = rel.mid(qsizetype(sizeof(kPrefixModel) - 1));
        const QString male = meno.toLower();
        // The name is checked before normalisation, which would turn "\" into
        // a separator.
        if (!(male.endsWith(QLatin1String(".glb")) || male.endsWith(QLatin1String(".json"))) ||
            meno.contains(QLatin1Char('/')) || meno.contains(QLatin1Char('\\')))
            return std::nullopt;
        zaklad = cache_dir;
        subor = meno;
    } else {
        zaklad = app_dir;
        subor = rel;
    }
    if (zaklad.isEmpty()) return std::nullopt;

    const QString nb = normalizuj(zaklad);
    QString spojene = subor;
    spojene.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path replaces the base, as path joining does; containment
    // then refuses it.
    const QString full = QDir::isAbsolutePath(spojene) ? normalizuj(spojene) : normalizuj(nb + QLatin1Char('/') + spojene);
    const QString predpona = nb.endsWith(QLatin1Char('/')) ? nb : nb + QLatin1Char('/');
    if (!(full == nb || full.startsWith(predpona))) return std::nullopt;
    const QFileInfo info(full);
    if (!info.exists() || !info.isFile()) return std::nullopt;
    return full;
}

std::optional<std::pair<qint64, qint64>> rozsah_poziadavky(const QString& query, qint64 velkost) {
    if (query.isEmpty()) return std::pair<qint64, qint64>{0, velkost};
    std::optional<qint64> od, po;
    for (const QString& clen : query.split(QLatin1Char('&'))) {
        const qsizetype rovna = clen.indexOf(QLatin1Char('='));
        if (rovna < 0) return std::nullopt;
        const QString meno = clen.left(rovna), hodnota = clen.mid(rovna + 1);
        bool ok = hodnota.size() <= 18 && !hodnota.isEmpty();
        for (const QChar c : hodnota) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok) return std::nullopt;
        const qint64 v = hodnota.toLongLong(&ok);
        if (!ok) return std::nullopt;
        if (meno == QLatin1String("od") && !od)
            od = v;
        else if (meno == QLatin1String("po") && !po)
            po = v;
        else
            return std::nullopt;
    }
    if (!od || !po || *od > *po || *po > velkost) return std::nullopt;
    return std::pair{*od, *po};
}

#if VELBRANT_WEBENGINE

namespace {

// A stretch of a file as a device of its own: bytes od .. po of the file,
// read as the engine takes them.
class UsekSuboru final : public QIODevice {
public:
    UsekSuboru(const QString& cesta, qint64 od, qint64 po, QObject* rodic)
        : QIODevice(rodic), subor_(cesta), od_(od), dlzka_(po - od) {}
    bool otvor() { return subor_.open(QIODevice::ReadOnly) && subor_.seek(od_) && open(QIODevice::ReadOnly); }
    qint64 size() const override { return dlzka_; }
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override {
        if (pos < 0 || pos > dlzka_ || !subor_.seek(od_ + pos)) return false;
        return QIODevice::seek(pos);
    }
    bool atEnd() const override { return pos() >= dlzka_; }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 zvysok = dlzka_ - pos();
        if (zvysok <= 0) return -1;
        return subor_.read(data, std::min(max, zvysok));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile subor_;
    qint64 od_, dlzka_;
};

}  // namespace

SchemeHandler::SchemeHandler(const QString& app_dir, const QString& cache_dir, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), app_(absolutna(app_dir)) {
    if (!cache_dir.isEmpty()) cache_ = absolutna(cache_dir);
}

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    try {
        const QUrl adresa = job->requestUrl();
        const QString cache = cache_ ? *cache_ : cache_aktualny();
        const auto full = rozlis_poziadavku(adresa.host(), adresa.path(QUrl::FullyDecoded), app_, cache);
        if (!full) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QString typ = mime(*full);
        for (const QChar c : typ)
            if (c.unicode() > 0x7f) throw std::runtime_error("MIME type is not ASCII");
        // A model file's part when the query asks for one (the page's files
        // take none).
        const QString query = adresa.query(QUrl::FullyDecoded);
        if (!query.isEmpty()) {
            const QFileInfo info(*full);
            const auto r = rozsah_poziadavky(query, info.size());
            if (!r || info.absolutePath() != QFileInfo(normalizuj(cache) + QStringLiteral("/x")).absolutePath()) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            auto* usek = new UsekSuboru(*full, r->first, r->second, job);
            if (!usek->otvor()) {
                delete usek;
                throw std::runtime_error("cannot open");
            }
            job->reply(typ.toLatin1(), usek);
            return;
        }
        // The open file itself is the reply: the engine reads it in pieces as
        // the page takes them, so a large model is never copied whole on
        // this (the window's) thread before its first byte goes out. The job
        // owns the file; a file replaced meanwhile (the cache renames new
        // entries in) is still read from the version opened here.
        auto* subor = new QFile(*full, job);
        if (!subor->open(QIODevice::ReadOnly)) {
            delete subor;
            throw std::runtime_error("cannot open");
        }
        job->reply(typ.toLatin1(), subor);
    } catch (...) {
        try {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
        } catch (...) {
        }
    }
}

bool Stranka3D::povolena_adresa(const QUrl& url) {
    return url.scheme() == QLatin1String(kSchema) && url.host() == QLatin1String("app");
}

bool Stranka3D::acceptNavigationRequest(const QUrl& url, NavigationType, bool) { return povolena_adresa(url); }

#endif

// ---------------------------------------------------------------- bridge

Most::Most(QObject* parent) : QObject(parent) {
    const QHash<QString, QString>& tabulka = platform::ui_preklad::preklady();
    for (auto it = tabulka.constBegin(); it != tabulka.constEnd(); ++it)
        if (!it.value().isEmpty()) texty_.insert(it.key(), it.value());
}

void Most::vybrane(const QVariantList& ids) {
    try {
        if (cb_vybrane) cb_vybrane(ako_texty(ids));
    } catch (...) {
    }
}

void Most::vybrane_shift(const QVariantList& ids) {
    try {
        if (cb_vybrane_shift) cb_vybrane_shift(ako_texty(ids));
    } catch (...) {
    }
}

void Most::stav(const QString& text) {
    try {
        if (cb_stav) cb_stav(text);
    } catch (...) {
    }
}

void Most::chyba(const QString& text) {
    try {
        if (cb_chyba) cb_chyba(text);
    } catch (...) {
    }
}

void Most::izolovane(bool zapnute) {
    try {
        if (cb_izolovane) cb_izolovane(zapnute);
    } catch (...) {
    }
}

bool je_chyba_webgl(const QString& text) {
    return !text.isEmpty() && text.contains(QLatin1String("webgl"), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------- widget

QString Prehliadac3D::predvoleny_app_dir() {
    return QDir::cleanPath(platform::program_dir() + QStringLiteral("/viewer3d_app"));
}

QString Prehliadac3D::text_bez_webengine() {
    return viewer3d_qt_preloz(
        "3D zobrazenie nie je v tejto inštalácii dostupné (chýba QtWebEngine). Ostatné časti Convertera fungujú.");
}

QString Prehliadac3D::text_bez_webgl() {
    return viewer3d_qt_preloz(
        "Tento počítač (vzdialená plocha / virtuálny stroj) nepodporuje WebGL2, 3D zobrazenie nie je dostupné. "
        "Ostatné časti Convertera fungujú.");
}

QString Prehliadac3D::url(const QString& cesta) {
    const qsizetype lomka = std::max(cesta.lastIndexOf(QLatin1Char('/')), cesta.lastIndexOf(QLatin1Char('\\')));
    return QLatin1String(kSchema) + QStringLiteral("://app/") + QLatin1String(kPrefixModel) + cesta.mid(lomka + 1);
}

Prehliadac3D::Prehliadac3D(const QString& app_dir, const QString& cache_dir, QWidget* parent)
    : QWidget(parent),
      app_dir_(absolutna(app_dir.isEmpty() ? predvoleny_app_dir() : app_dir)),
      cache_dir_(absolutna(cache_dir.isEmpty() ? model3d::cache_adresar() : cache_dir)) {
    most_ = new Most(this);
    most_->cb_vybrane = [this](const QStringList& ids) { emit vybrane(ids); };
    most_->cb_vybrane_shift = [this](const QStringList& ids) { emit vybrane_shift(ids); };
    most_->cb_stav = [this](const QString& t) { emit stav(t); };
    most_->cb_chyba = [this](const QString& t) { emit chyba(t); };
    most_->cb_izolovane = [this](bool z) { emit izolovane(z); };

    auto* rozlozenie = new QVBoxLayout(this);
    rozlozenie->setContentsMargins(0, 0, 0, 0);

#if VELBRANT_WEBENGINE
    hlaska_ = new QLabel(text_bez_webgl(), this);
    hlaska_->setWordWrap(true);
    hlaska_->setAlignment(Qt::AlignCenter);
    hlaska_->hide();
    legenda_ = true;

    view_ = new QWebEngineView(this);
    auto* stranka = new Stranka3D(view_);
    view_->setPage(stranka);
    // Files dropped on the view go to the window's own file routing.
    view_->setAcceptDrops(false);
    rozlozenie->addWidget(view_);
    rozlozenie->addWidget(hlaska_);

    channel_ = new QWebChannel(stranka);
    channel_->registerObject(QStringLiteral("most"), most_);
    stranka->setWebChannel(channel_);

    handler_ = new SchemeHandler(app_dir_, cache_dir_, this);
    QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(QByteArray(kSchema), handler_);

    connect(this, &Prehliadac3D::chyba, this, &Prehliadac3D::on_chyba);
    connect(this, &Prehliadac3D::stav, this, &Prehliadac3D::on_stav);

    posledny_.reset();
    pokusy_ = 0;
    connect(stranka, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) { skus_znova(); });

    view_->load(QUrl(QLatin1String(kSchema) + QStringLiteral("://app/index.html")));
#else
    hlaska_ = new QLabel(text_bez_webengine(), this);
    hlaska_->setWordWrap(true);
    hlaska_->setAlignment(Qt::AlignCenter);
    rozlozenie->addWidget(hlaska_);
#endif
}

bool Prehliadac3D::skus_znova() {
#if VELBRANT_WEBENGINE
    if (!view_) return false;
    if (pokusy_ >= kMaxPokusov) return false;
    ++pokusy_;
    QTimer::singleShot(800, view_, &QWebEngineView::reload);
    return true;
#else
    return false;
#endif
}

void Prehliadac3D::on_stav(const QString& text) {
    if (text == QLatin1String("bridge")) {
        if (hlaska_) hlaska_->hide();
#if VELBRANT_WEBENGINE
        if (view_) view_->show();
#endif
        emit most_->legenda(legenda_);
        if (posledny_) emit most_->nacitaj(posledny_->first, posledny_->second);
    } else if (text.startsWith(QLatin1String("ready:")) || text.startsWith(QLatin1String("nahlad:"))) {
        // The model's first frame (or its stand-in's) shows what was chosen
        // before it.
        if (!vyber_ids_.isEmpty()) emit most_->vyber(ako_variant(vyber_ids_));
        if (!priblizenie_ids_.isEmpty()) emit most_->pribliz(ako_variant(priblizenie_ids_));
    }
}

void Prehliadac3D::on_chyba(const QString& text) {
    if (!je_chyba_webgl(text)) return;
    if (skus_znova()) return;
    if (hlaska_) hlaska_->show();
#if VELBRANT_WEBENGINE
    if (view_) view_->hide();
#endif
}

void Prehliadac3D::nacitaj(const QString& glb, const QString& json) {
    vyber_ids_.clear();
    priblizenie_ids_.clear();
    posledny_ = std::make_pair(url(glb), url(json));
    const QString nahlad = model3d::nahlad_k_glb(glb);
    if (QFileInfo(nahlad).isFile()) emit most_->nahlad(url(nahlad));
    emit most_->nacitaj(posledny_->first, posledny_->second);
}

void Prehliadac3D::nahlad(const QString& glb) { emit most_->nahlad(url(glb)); }

void Prehliadac3D::vyber(const QStringList& ids) {
    const QStringList nove = ids;
    if (nove != vyber_ids_) priblizenie_ids_.clear();
    vyber_ids_ = nove;
    emit most_->vyber(ako_variant(vyber_ids_));
}

void Prehliadac3D::pribliz(const QStringList& ids) {
    priblizenie_ids_ = ids;
    emit most_->pribliz(ako_variant(priblizenie_ids_));
}

void Prehliadac3D::zobraz(const QStringList& ids) { emit most_->zobraz(ako_variant(ids)); }
void Prehliadac3D::skry(const QStringList& ids) { emit most_->skry(ako_variant(ids)); }
void Prehliadac3D::izoluj(const QStringList& ids) { emit most_->izoluj(ako_variant(ids)); }
void Prehliadac3D::orientuj(const QStringList& ids) { emit most_->orientuj(ako_variant(ids)); }
void Prehliadac3D::priehladne_okolie(bool zapnute) { emit most_->priehladne_okolie(zapnute); }
void Prehliadac3D::skrutky(bool zapnute) { emit most_->skrutky(zapnute); }
void Prehliadac3D::rez(bool zapnute) { emit most_->rez(zapnute); }
void Prehliadac3D::meranie(bool zapnute) { emit most_->meranie(zapnute); }
void Prehliadac3D::hrany(bool zapnute) { emit most_->hrany(zapnute); }
void Prehliadac3D::drot(bool zapnute) { emit most_->drot(zapnute); }

void Prehliadac3D::legenda(bool zapnute) {
    legenda_ = zapnute;
    emit most_->legenda(legenda_);
}

void Prehliadac3D::farby(const QVariantMap& stav_podla_id) { emit most_->farby(QVariantMap(stav_podla_id)); }
void Prehliadac3D::rozloz(const QVariantMap& posuny) { emit most_->rozloz(QVariantMap(posuny)); }
void Prehliadac3D::diery(const QVariantMap& diery_podla_dielu) { emit most_->diery(QVariantMap(diery_podla_dielu)); }
void Prehliadac3D::farbit(const QString& rezim) { emit most_->farbit(rezim); }
void Prehliadac3D::pohlad(const QString& nazov) { emit most_->pohlad(nazov); }
void Prehliadac3D::tema(const QString& nazov) { emit most_->tema(nazov); }

void Prehliadac3D::prisposob() {
    priblizenie_ids_.clear();
    emit most_->prisposob();
}

void Prehliadac3D::prisposob_zostavu() {
    priblizenie_ids_.clear();
    emit most_->prisposob_zostavu();
}

void Prehliadac3D::vyprazdni() {
    vyber_ids_.clear();
    priblizenie_ids_.clear();
    posledny_.reset();
    emit most_->vyprazdni();
}

void Prehliadac3D::zobraz_vsetko() {
    vyber_ids_.clear();
    priblizenie_ids_.clear();
    emit most_->zobraz_vsetko();
}

}  // namespace viewer::viewer3d_qt
