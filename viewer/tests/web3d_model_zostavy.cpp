// web3d-model-zostavy OUT_DIR: writes the three-level frame of
// tests/model3d/zostava_ifc.hpp the way the program shows it, for the 3D
// page's browser tests: the model cache's own GLB and sidecar (model.glb,
// model.json, from the IFC loader and the cache writers), its stand-in for the
// first frame (model.nahlad.glb), and posuny.json,
// the explode offsets at 25 % that the window sends to the page for the
// whole model: {"posuny": {id: [dx, dy, dz]}, "offset_mm": [...]}.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "base/files.hpp"
#include "base/json.hpp"
#include "viewer/model3d/cache.hpp"
#include "viewer/model3d/nacitaj_ifc.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "viewer/rozobratie_zostavy.hpp"
#include "viewer/model3d/tests/zostava_ifc.hpp"

namespace m3 = viewer::model3d;
namespace rz = viewer::rozobratie_zostavy;
using base::Json;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: web3d-model-zostavy OUT_DIR\n");
        return 2;
    }
    try {
        const QDir out(QString::fromLocal8Bit(argv[1]));
        if (!QDir().mkpath(out.path()) || !QDir().mkpath(out.filePath("cache"))) throw base::IOError(out.path());
        const QString ifc = out.filePath("frame.ifc");
        base::atomic_write(ifc, QByteArray::fromStdString(m3dtest::zostava_ifc()));
        m3::zapni_nacitanie_ifc();
        // The result the loading child sends the window, from the cache.
        const Json sprava = viewer::nacitanie_3d::sprava_vysledku(
            m3::nacitaj_cache(ifc, "hruba", out.filePath("cache"), {}, {}, true, true));
        if (viewer::nacitanie_3d::druh_spravy(sprava) != "ok") throw base::ValueError(sprava.dump());
        const Json& v = sprava[1];
        for (const auto& [kluc, meno] : {std::pair{"glb", "model.glb"}, std::pair{"json", "model.json"}}) {
            const QString ciel = out.filePath(QString::fromUtf8(meno));
            QFile::remove(ciel);
            if (!QFile::copy(QString::fromStdString(v[kluc].get<std::string>()), ciel)) throw base::IOError(ciel);
        }
        // And the entry's stand-in for the first frame.
        const QString nahlad = out.filePath("model.nahlad.glb");
        QFile::remove(nahlad);
        if (!QFile::copy(m3::nahlad_k_glb(QString::fromStdString(v["glb"].get<std::string>())), nahlad))
            throw base::IOError(nahlad);
        // The window's maps and its explode command with nothing selected.
        Json diely = Json::object(), matice = Json::object();
        std::vector<std::string> ids;
        for (const Json& d : v["diely"]) {
            ids.push_back(d["id"]);
            diely[d["id"].get<std::string>()] = d;
        }
        for (const Json& i : v["instancie"]) matice[i["id"].get<std::string>()] = i["matrix"];
        const Json posuny = rz::do_osi_stranky(rz::posuny_rozlozenia(ids, diely, matice, 25));
        base::DumpOptions zapis;
        zapis.indent = 1;
        zapis.ensure_ascii = false;
        base::write_json_file(out.filePath("posuny.json"), Json{{"posuny", posuny}, {"offset_mm", v["offset_mm"]}}, zapis);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web3d-model-zostavy: %s\n", e.what());
        return 1;
    }
    return 0;
}
