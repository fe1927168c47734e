#pragma once
// A test-only builder of small synthetic shop drawings over the DXF
// library: texts, multi-line texts, block definitions and references with
// attributes, lines, arcs and circles on named layers, in the shapes that
// the converter's readers look for (Tekla "Part-…"/"Mark-… - n" blocks,
// HiCAD "VIEW_n_…" blocks). `uloz` writes the drawing to a .dxf file, so a
// failing case can be opened in any CAD viewer.

#include <memory>

#include <QString>

#include "drawing/dxf_diely.hpp"
#include "dxf/document.hpp"
#include "dxf/entities.hpp"

namespace drawingtest {

class VzorkaVykresu {
public:
    VzorkaVykresu() : doc_(dxf::Document::new_document("R2010")) {}

    dxf::Document& doc() { return *doc_; }
    dxf::BaseLayout& model() { return doc_->modelspace(); }
    // The paper-space layout every new drawing has.
    dxf::BaseLayout& papier() { return *doc_->layout(QStringLiteral("Layout1")); }
    // The block of that name, made empty on first use.
    dxf::BaseLayout& blok(const QString& meno) {
        if (auto* b = doc_->blocks().get(meno)) return *b;
        return *doc_->blocks().new_block(meno);
    }

    static dxf::AttrList vrstva(const QString& v) { return {{"layer", dxf::Value(v)}}; }

    void text(dxf::BaseLayout& kde, const QString& t, const QString& v = QStringLiteral("0")) {
        kde.add_text(t, vrstva(v));
    }
    // A TEXT at its insertion point.
    void text_na(dxf::BaseLayout& kde, const QString& t, double x, double y, const QString& v = QStringLiteral("0")) {
        kde.add_text(t, {{"layer", dxf::Value(v)}, {"insert", dxf::Vec3{x, y, 0}}});
    }
    // Layer table entries (existing names are kept).
    void vrstvy(const QStringList& mena) {
        for (const QString& m : mena)
            if (!doc_->layers().has(m)) doc_->layers().add(m);
    }
    void mtext(dxf::BaseLayout& kde, const QString& t, const QString& v = QStringLiteral("0")) {
        kde.add_mtext(t, vrstva(v));
    }
    dxf::Insert* vloz(dxf::BaseLayout& kde, const QString& blok, const std::vector<QString>& atributy = {}) {
        dxf::Insert* i = kde.add_blockref(blok, {0, 0, 0});
        int n = 0;
        for (const QString& a : atributy) i->add_attrib(QStringLiteral("A%1").arg(++n), a, {0, 0, 0});
        return i;
    }
    void ciara(dxf::BaseLayout& kde, double x0, double y0, double x1, double y1, const QString& v = QStringLiteral("0")) {
        kde.add_line({x0, y0, 0}, {x1, y1, 0}, vrstva(v));
    }
    void kruh(dxf::BaseLayout& kde, double x, double y, double r, const QString& v = QStringLiteral("0")) {
        kde.add_circle({x, y, 0}, r, vrstva(v));
    }

    struct Vrchol {
        double x, y, bulge = 0.0;
    };
    // A POLYLINE of vertex entities (bulges per vertex), optionally closed,
    // with its own line type when one is given.
    dxf::Polyline* polyciara(dxf::BaseLayout& kde, const std::vector<Vrchol>& body, bool uzavreta = false,
                             const QString& v = QStringLiteral("0"), const QString& typ_ciary = {}) {
        dxf::AttrList a = vrstva(v);
        a.push_back({"flags", dxf::Value(static_cast<long long>(uzavreta ? 1 : 0))});
        if (!typ_ciary.isEmpty()) a.push_back({"linetype", dxf::Value(typ_ciary)});
        auto* p = kde.new_entity("POLYLINE", a)->as<dxf::Polyline>();
        for (const Vrchol& b : body) p->append_vertex({b.x, b.y, 0}, {{"bulge", dxf::Value(b.bulge)}});
        return p;
    }
    dxf::Entity* ciara_typ(dxf::BaseLayout& kde, double x0, double y0, double x1, double y1, const QString& v,
                           const QString& typ_ciary) {
        dxf::AttrList a = vrstva(v);
        a.push_back({"linetype", dxf::Value(typ_ciary)});
        return kde.add_line({x0, y0, 0}, {x1, y1, 0}, a);
    }
    void oblk(dxf::BaseLayout& kde, double x, double y, double r, double a0, double a1,
               const QString& v = QStringLiteral("0")) {
        kde.add_arc({x, y, 0}, r, a0, a1, vrstva(v));
    }

    // The drawing as a shared document, as the reading cache hands it out.
    drawing::dxf_diely::Dokument zdielany() { return std::shared_ptr<dxf::Document>(std::move(doc_)); }
    void uloz(const QString& cesta) const { doc_->saveas(cesta); }

private:
    std::unique_ptr<dxf::Document> doc_;
};

}  // namespace drawingtest
