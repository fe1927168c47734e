// Helper of bench/dxf-draw-vs-ezdxf and for looking at drawings:
//   dxf_draw_tool generate N FILE            writes the generated drawing of N entities
//   dxf_draw_tool time RUNS FILE...          reads each file once, then draws its model
//                                            space into a new graphics scene RUNS times and
//                                            prints "seconds<TAB>drawn<TAB>items<TAB>file"
//                                            with the median drawing time
//   dxf_draw_tool render FILE OUT [W H DPI]  draws the model space into a PNG of W x H mm

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>

#include "bench/dxf/draw_generate.hpp"
#include "dxf/draw/frontend.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/qt/qtbackends.hpp"
#include "dxf/qt/scene.hpp"
#include "dxf/tags/errors.hpp"

namespace {

std::unique_ptr<dxf::entities::Document> load(const QString& path) {
    try {
        return dxf::entities::readfile(path);
    } catch (const dxf::tags::Error&) {
        return dxf::entities::recover::readfile(path).doc;
    }
}

class Counting : public dxf::draw::Frontend {
public:
    using Frontend::Frontend;
    size_t drawn = 0;
    void draw_entity(const dxf::entities::Entity& e, const dxf::draw::Properties& p) override {
        ++drawn;
        Frontend::draw_entity(e, p);
    }
};

dxf::draw::Configuration config() {
    dxf::draw::Configuration c;
    c.background_policy = dxf::draw::BackgroundPolicy::White;
    c.color_policy = dxf::draw::ColorPolicy::Black;
    c.min_lineweight = 0.18;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "generate") {
        std::string s = dxfbench::drawing_for_drawing(std::atol(argv[2]));
        QFile f(QString::fromLocal8Bit(argv[3]));
        if (!f.open(QIODevice::WriteOnly) || f.write(s.data(), qint64(s.size())) != qint64(s.size())) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    QApplication app(argc, argv);
    try {
        if (argc >= 4 && std::string(argv[1]) == "time") {
            int runs = std::max(1, std::atoi(argv[2]));
            for (int i = 3; i < argc; ++i) {
                std::vector<double> t;
                size_t drawn = 0, items = 0;
                try {
                    auto doc = load(QString::fromLocal8Bit(argv[i]));
                    for (int r = 0; r < runs; ++r) {
                        QGraphicsScene scene;
                        dxf::draw::RenderContext ctx(*doc);
                        dxf::qt::QtSceneBackend backend(scene);
                        Counting front(ctx, backend, config());
                        auto t0 = std::chrono::steady_clock::now();
                        front.draw_layout(doc->modelspace());
                        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                        drawn = front.drawn;
                        items = size_t(scene.items().size());
                    }
                } catch (const std::exception& e) {
                    // Named, and left out of the comparison.
                    std::string why = e.what();
                    std::replace(why.begin(), why.end(), '\t', ' ');
                    std::replace(why.begin(), why.end(), '\n', ' ');
                    std::printf("-1\t0\t0\t%s\t%s\n", argv[i], why.c_str());
                    continue;
                }
                std::sort(t.begin(), t.end());
                std::printf("%.6f\t%zu\t%zu\t%s\t\n", t[t.size() / 2], drawn, items, argv[i]);
            }
            return 0;
        }
        if (argc >= 4 && std::string(argv[1]) == "render") {
            auto doc = load(QString::fromLocal8Bit(argv[2]));
            double w = argc > 4 ? std::atof(argv[4]) : 700, h = argc > 5 ? std::atof(argv[5]) : 260;
            int dpi = argc > 6 ? std::atoi(argv[6]) : 150;
            dxf::draw::RenderContext ctx(*doc);
            dxf::qt::RasterBackend raster;
            dxf::draw::Frontend front(ctx, raster, config());
            front.draw_layout(doc->modelspace());
            return raster.image(w, h, dpi).save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s generate N FILE | time RUNS FILE... | render FILE OUT [W H DPI]\n", argv[0]);
    return 2;
}
