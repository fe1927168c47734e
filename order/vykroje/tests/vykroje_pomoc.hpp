#pragma once
// Small drawings for the cut-out tests: part edges (lines drawn with a
// 0.5 mm pen, which the flat reader takes for edges), thin lines, texts,
// the reference point of an entity as the sheet-fields reading gives it
// (texts by their insertion point, dimensions by the middle of their
// measured points, anything else by the centre of its box), and a scripted
// flat reader that records what each reading saw on the document.

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "order/susedia.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"

namespace vykroje_test {

using namespace Qt::StringLiterals;

// A part edge.
inline dxf::entities::Entity* H(dxf::entities::BaseLayout& m, double x0, double y0, double x1, double y1) {
    return m.add_line({x0, y0, 0}, {x1, y1, 0}, {{"lineweight", dxf::tags::Value(50LL)}});
}
// A thin line (a dimension or leader line, never an edge).
inline dxf::entities::Entity* Tenka(dxf::entities::BaseLayout& m, double x0, double y0, double x1, double y1) {
    return m.add_line({x0, y0, 0}, {x1, y1, 0}, {{"lineweight", dxf::tags::Value(13LL)}});
}
inline dxf::entities::Entity* T(dxf::entities::BaseLayout& m, const QString& t, double x, double y, double h = 2.5) {
    return m.add_text(t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}
// A closed square of part edges.
inline void stvorec(dxf::entities::BaseLayout& m, double x0, double y0, double a) {
    H(m, x0, y0, x0 + a, y0);
    H(m, x0 + a, y0, x0 + a, y0 + a);
    H(m, x0 + a, y0 + a, x0, y0 + a);
    H(m, x0, y0 + a, x0, y0);
}

inline std::optional<flat::plochy::Bod> bod_entity(const dxf::entities::Entity& e) {
    const std::string_view t = e.dxftype();
    if (t == "TEXT" || t == "MTEXT") {
        const dxf::tags::Vec3 p = e.dxf().get_vec3("insert");
        return flat::plochy::Bod{p.x, p.y};
    }
    if (t == "DIMENSION") {
        const dxf::tags::Vec3 a = e.dxf().get_vec3("defpoint2"), b = e.dxf().get_vec3("defpoint3");
        return flat::plochy::Bod{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    }
    const std::optional<order::vykroje::Obdlznik> b = order::vykroje::_bbox_entity(e);
    if (!b) return std::nullopt;
    return flat::plochy::Bod{(b->x0 + b->x1) / 2.0, (b->y0 + b->y1) / 2.0};
}

// One reading as the scripted reader saw the document.
struct Citanie {
    bool retaz = false;
    bool neskoro = false;
    std::optional<flat::plochy::Hlavicka> hlavicka;
    std::optional<double> mierka_stitku;
    int ciar = 0;  // LINEs of the document
};

// A flat reader whose answers the test lists in advance (one per reading,
// the last repeated), with the score (errors, warnings) = (entries of
// `kontrola`, entries of `varovania`).
struct Citac {
    std::deque<order::vykroje::Zoznam> odpovede;
    std::vector<Citanie> videne;
    std::function<void(dxf::entities::Document&)> pri_citani;

    order::vykroje::Zoznam citaj(dxf::entities::Document& doc) {
        Citanie c;
        if (const std::any* a = doc.attr(drawing::diely::VLB_RETAZ))
            if (const bool* b = std::any_cast<bool>(a)) c.retaz = *b;
        if (const std::any* a = doc.attr(drawing::diely::VLB_MIERKA_NESKORO))
            if (const bool* b = std::any_cast<bool>(a)) c.neskoro = *b;
        if (const std::any* a = doc.attr(drawing::diely::VLB_HLAVICKA))
            if (const auto* h = std::any_cast<flat::plochy::Hlavicka>(a)) c.hlavicka = *h;
        if (const std::any* a = doc.attr(drawing::diely::VLB_MIERKA_STITKU))
            if (const double* d = std::any_cast<double>(a)) c.mierka_stitku = *d;
        c.ciar = int(doc.modelspace().query("LINE").size());
        videne.push_back(c);
        if (pri_citani) pri_citani(doc);
        if (odpovede.empty()) return {};
        order::vykroje::Zoznam r = odpovede.front();
        if (odpovede.size() > 1) odpovede.pop_front();
        return r;
    }
};

inline order::vykroje::Vysledok diel(const QString& poz, int chyby = 0, int varovania = 0, double dlzka = 100.0) {
    order::vykroje::Vysledok r(poz, 1, QStringLiteral("PL10*100"), dlzka);
    for (int i = 0; i < chyby; ++i) r.kontrola << QStringLiteral("chyba %1").arg(i + 1);
    for (int i = 0; i < varovania; ++i) r.varovania << QStringLiteral("varovanie %1").arg(i + 1);
    return r;
}

// The services table with the scripted reader, its score and the reference
// points; `dalsie` completes it.
inline order::Susedia susedia_s_citacom(const std::shared_ptr<Citac>& c,
                                        const std::function<void(order::Susedia&)>& dalsie = {}) {
    order::Susedia s;
    s.bod_entity = bod_entity;
    s.spracuj_otoc = [c](const QString&, dxf::entities::Document& doc, const flat::plochy::Jedn&, bool) {
        return c->citaj(doc);
    };
    s.skore_dielov = [](const order::vykroje::Zoznam& rs) {
        std::pair<int, int> sk{0, 0};
        for (const order::vykroje::Vysledok& r : rs) sk.first += int(r.kontrola.size()), sk.second += int(r.varovania.size());
        return sk;
    };
    if (dalsie) dalsie(s);
    return s;
}

}  // namespace vykroje_test
