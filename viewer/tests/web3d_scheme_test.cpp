// The private URL scheme: which file a request may read, the MIME types and
// the registration.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "viewer/model3d/cache.hpp"
#include "viewer/viewer3d_qt.hpp"

namespace v3 = viewer::viewer3d_qt;

namespace {

void napis(const QString& cesta, const QByteArray& obsah = "x") {
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    f.write(obsah);
}

// A page folder and a cache folder side by side, with files outside both
// that a traversal would reach.
struct Priecinky {
    QTemporaryDir tmp;
    QString app, cache;
    Priecinky() {
        app = tmp.filePath("app");
        cache = tmp.filePath("cache");
        napis(app + "/index.html");
        napis(app + "/js/viewer3d.js");
        napis(app + "/_model/a.glb");  // a page file under "_model" is never reachable
        napis(app + "/C:/x.txt");      // "C:" is an ordinary folder name here
        QDir().mkpath(app + "/sub");
        napis(cache + "/a.glb");
        napis(cache + "/a.json");
        napis(cache + "/a.GLB");
        napis(cache + "/a.txt");
        napis(cache + "/sub/a.glb");
        napis(tmp.filePath("secret.txt"));
        napis(tmp.filePath("appx/evil.html"));  // shares the page folder's name as a prefix
    }
    std::optional<QString> url(const QString& adresa) const {
        const QUrl u(adresa);
        return v3::rozlis_poziadavku(u.host(), u.path(QUrl::FullyDecoded), app, cache);
    }
};

TEST(Web3dScheme, ServesPageAndModelFilesOnly) {
    Priecinky p;
    struct Pripad {
        const char* adresa;
        const char* subor;  // relative to the temporary folder; nullptr = not found
    };
    const Pripad pripady[] = {
        {"vlb3d://app/index.html", "app/index.html"},
        {"vlb3d://app/js/viewer3d.js", "app/js/viewer3d.js"},
        {"vlb3d://app/js/../index.html", "app/index.html"},
        {"vlb3d://app/_model/a.glb", "cache/a.glb"},
        {"vlb3d://app//_model/a.glb", "cache/a.glb"},
        {"vlb3d://app/_model/a.json", "cache/a.json"},
        {"vlb3d://app/_model/a.GLB", "cache/a.GLB"},
        {"vlb3d://app/_MODEL/a.glb", nullptr},  // looked up in the page folder, where it is absent
        {"vlb3d://app/C:/x.txt", "app/C:/x.txt"},
        {"vlb3d://app/", nullptr},
        {"vlb3d://app/sub", nullptr},  // a folder
        {"vlb3d://app/missing.html", nullptr},
        {"vlb3d://model/a.glb", nullptr},
        {"vlb3d://App2/index.html", nullptr},
        {"vlb3d://app/_model/", nullptr},
        {"vlb3d://app/_model/a.txt", nullptr},
        {"vlb3d://app/_model/sub/a.glb", nullptr},
        {"vlb3d://app/_model/sub%2Fa.glb", nullptr},
        {"vlb3d://app/_model/sub%5Ca.glb", nullptr},
        {"vlb3d://app/_model/..%2F..%2Fsecret.json", nullptr},
        {"vlb3d://app/_model/..%5C..%5Csecret.json", nullptr},
        {"vlb3d://app/_model/a.glb%00.json", nullptr},
    };
    for (const auto& c : pripady) {
        const auto r = p.url(QString::fromUtf8(c.adresa));
        if (c.subor) {
            ASSERT_TRUE(r.has_value()) << c.adresa;
            EXPECT_EQ(*r, QDir::cleanPath(p.tmp.filePath(c.subor))) << c.adresa;
        } else {
            EXPECT_FALSE(r.has_value()) << c.adresa << " -> " << r.value_or("").toStdString();
        }
    }
}

// Every way out of the page folder is refused, also when the target exists.
TEST(Web3dScheme, RefusesTraversalOutOfThePageFolder) {
    Priecinky p;
    const QString paths[] = {
        "/../secret.txt",
        "/js/../../secret.txt",
        "/..%2fsecret.txt",
        "/%2e%2e/secret.txt",
        "/%2e%2e%2fsecret.txt",
        "/..%2f..%2f..%2fetc/passwd",
        "/..\\secret.txt",
        "/js\\..\\..\\secret.txt",
        "/..%5csecret.txt",
        "/../appx/evil.html",
        "/" + p.tmp.filePath("secret.txt"),        // an absolute path after the slashes
        "/%2F" + p.tmp.filePath("secret.txt").mid(1),
        "/../cache/a.glb",                          // the cache only by its own prefix
    };
    for (const QString& raw : paths) {
        // Through the URL parser (which resolves plain dot segments) and as a
        // decoded path handed over as it stands.
        const QUrl u(QStringLiteral("vlb3d://app") + raw);
        EXPECT_FALSE(v3::rozlis_poziadavku(u.host(), u.path(QUrl::FullyDecoded), p.app, p.cache).has_value())
            << raw.toStdString();
        const QString decoded = QUrl::fromPercentEncoding(raw.toUtf8());
        EXPECT_FALSE(v3::rozlis_poziadavku("app", decoded, p.app, p.cache).has_value()) << decoded.toStdString();
    }
    // The same folder reached through a base with a trailing separator or
    // dot segments still resolves inside it.
    EXPECT_TRUE(v3::rozlis_poziadavku("app", "index.html", p.app + "/", p.cache).has_value());
    EXPECT_TRUE(v3::rozlis_poziadavku("app", "index.html", p.app + "/sub/..", p.cache).has_value());
    // No cache folder: model requests are not found.
    EXPECT_FALSE(v3::rozlis_poziadavku("app", "_model/a.glb", p.app, QString()).has_value());
}

TEST(Web3dScheme, MimeTypes) {
    const std::pair<const char*, const char*> pripady[] = {
        {"/a/index.html", "text/html"},
        {"x.HTM", "text/html"},
        {"viewer3d.js", "application/javascript"},
        {"m.mjs", "application/javascript"},
        {"style.css", "text/css"},
        {"C:\\cache\\a.json", "application/json"},
        {"a.GLB", "model/gltf-binary"},
        {"data.bin", "application/octet-stream"},
        {"i.png", "image/png"},
        {"i.svg", "image/svg+xml"},
        {"favicon.ico", "image/x-icon"},
        {"notes.txt", "text/plain"},
        {"photo.jpg", "image/jpeg"},                     // the general table
        {"blob.vlbunknownext", "application/octet-stream"},
        {"/a.b/vlbnoext", "application/octet-stream"},   // dots in folders start no extension
        {".vlbhidden", "application/octet-stream"},      // a leading dot starts none either
    };
    for (const auto& [cesta, typ] : pripady) EXPECT_EQ(v3::mime(cesta), typ) << cesta;
}

TEST(Web3dScheme, CacheFolderForAHandlerWithoutOne) {
    const QString predvoleny = v3::absolutna(viewer::model3d::cache_adresar());
    EXPECT_TRUE(predvoleny.endsWith("/Velbrant/cache3d")) << predvoleny.toStdString();
    EXPECT_EQ(v3::cache_aktualny(), predvoleny);
    v3::nastav_cache_adresar("relative/cache");
    EXPECT_EQ(v3::cache_aktualny(), QDir::cleanPath(QDir::current().absoluteFilePath("relative/cache")));
    v3::nastav_cache_adresar(QString());
    EXPECT_EQ(v3::cache_aktualny(), predvoleny);
}

TEST(Web3dScheme, RegistrationIsIdempotent) {
    if (!v3::dostupne()) GTEST_SKIP() << "built without the browser engine";
    EXPECT_TRUE(v3::zaregistruj_schemu());
    EXPECT_TRUE(v3::zaregistruj_schemu());
}

TEST(Web3dScheme, ModelUrlTakesTheFileNameOnly) {
    EXPECT_EQ(v3::Prehliadac3D::url("/home/u/.local/share/Velbrant/cache3d/ab12_cd.glb"),
              "vlb3d://app/_model/ab12_cd.glb");
    EXPECT_EQ(v3::Prehliadac3D::url("C:\\Users\\u\\cache3d\\ab12.json"), "vlb3d://app/_model/ab12.json");
    EXPECT_EQ(v3::Prehliadac3D::url("C:/mixed\\dir/ab12.json"), "vlb3d://app/_model/ab12.json");
    EXPECT_EQ(v3::Prehliadac3D::url("plain.glb"), "vlb3d://app/_model/plain.glb");
}

// The parts of a model file the page may ask for at once.
TEST(Web3dScheme, ByteRangesOfAModelFile) {
    const struct {
        const char* query;
        std::optional<std::pair<qint64, qint64>> rozsah;
    } pripady[] = {
        {"", std::pair<qint64, qint64>{0, 1000}},
        {"od=0&po=20", std::pair<qint64, qint64>{0, 20}},
        {"po=1000&od=20", std::pair<qint64, qint64>{20, 1000}},
        {"od=500&po=500", std::pair<qint64, qint64>{500, 500}},
        {"od=0&po=1001", std::nullopt},   // beyond the file
        {"od=30&po=20", std::nullopt},    // backwards
        {"od=0", std::nullopt},           // half a range
        {"od=0&po=20&x=1", std::nullopt}, // another member
        {"od=0&od=5&po=20", std::nullopt},
        {"od=-1&po=20", std::nullopt},
        {"od=0x10&po=20", std::nullopt},
        {"od=&po=20", std::nullopt},
        {"od=0&po=99999999999999999999", std::nullopt},
        {"od", std::nullopt},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(v3::rozsah_poziadavky(QString::fromLatin1(p.query), 1000), p.rozsah) << p.query;
}

}  // namespace
