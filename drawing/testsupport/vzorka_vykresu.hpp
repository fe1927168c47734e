#pragma once
// A test-only builder of small synthetic shop drawings over the DXF
// library: texts, multi-line texts, block definitions and references with
// attributes, lines, arcs and circles on named layers, in the shapes that
// the converter's readers look for (Tekla "Part-…"/"Mark-… - n" blocks,
// HiCAD "VIEW_n_…" blocks), and the pieces of flat drawings (weights,
// colours, line types, mirrored entities, SOLID arrowheads, DIMENSIONs with
// their own style overrides). `uloz` writes the drawing to a .dxf file, so a
// failing case can be opened in any CAD viewer.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/hatch.hpp"

namespace drawing::testsupport {

// Entity attributes of a flat drawing's entity: layer, line weight (370, 0.01
// mm; -1 BYLAYER), colour (62; 256 BYLAYER), line type (6; empty: none given)
// and, when `zrkadlo`, the extrusion (0, 0, -1) of an entity mirrored in the
// CAD program.
struct PeroVykresu {
    QString vrstva = QStringLiteral("0");
    long long hrubka = -1;
    long long farba = 256;
    QString typ{};
    bool zrkadlo = false;
};

class VzorkaVykresu {
public:
    VzorkaVykresu() : doc_(dxf::entities::Document::new_document("R2010")) {}

    dxf::entities::Document& doc() { return *doc_; }
    dxf::entities::BaseLayout& model() { return doc_->modelspace(); }
    // The paper-space layout every new drawing has.
    dxf::entities::BaseLayout& papier() { return *doc_->layout(QStringLiteral("Layout1")); }
    // The block of that name, made empty on first use.
    dxf::entities::BaseLayout& blok(const QString& meno) {
        if (auto* b = doc_->blocks().get(meno)) return *b;
        return *doc_->blocks().new_block(meno);
    }

    static dxf::entities::AttrList vrstva(const QString& v) { return {{"layer", dxf::tags::Value(v)}}; }

    void text(dxf::entities::BaseLayout& kde, const QString& t, const QString& v = QStringLiteral("0")) {
        kde.add_text(t, vrstva(v));
    }
    // A TEXT at its insertion point on layer v.
    void text_vo_vrstve(dxf::entities::BaseLayout& kde, const QString& t, double x, double y, const QString& v) {
        kde.add_text(t, {{"layer", dxf::tags::Value(v)}, {"insert", dxf::tags::Vec3{x, y, 0}}});
    }
    // Layer table entries (existing names are kept).
    void vrstvy(const QStringList& mena) {
        for (const QString& m : mena)
            if (!doc_->layers().has(m)) doc_->layers().add(m);
    }
    void mtext(dxf::entities::BaseLayout& kde, const QString& t, const QString& v = QStringLiteral("0")) {
        kde.add_mtext(t, vrstva(v));
    }
    dxf::entities::Insert* vloz(dxf::entities::BaseLayout& kde, const QString& blok,
                                const std::vector<QString>& atributy = {}) {
        dxf::entities::Insert* i = kde.add_blockref(blok, {0, 0, 0});
        int n = 0;
        for (const QString& a : atributy) i->add_attrib(QStringLiteral("A%1").arg(++n), a, {0, 0, 0});
        return i;
    }
    void ciara(dxf::entities::BaseLayout& kde, double x0, double y0, double x1, double y1,
               const QString& v = QStringLiteral("0")) {
        kde.add_line({x0, y0, 0}, {x1, y1, 0}, vrstva(v));
    }
    void kruh(dxf::entities::BaseLayout& kde, double x, double y, double r, const QString& v = QStringLiteral("0")) {
        kde.add_circle({x, y, 0}, r, vrstva(v));
    }

    struct Vrchol {
        double x, y, bulge = 0.0;
    };
    // A POLYLINE of vertex entities (bulges per vertex), optionally closed,
    // with its own line type when one is given.
    dxf::entities::Polyline* polyciara(dxf::entities::BaseLayout& kde, const std::vector<Vrchol>& body,
                                       bool uzavreta = false, const QString& v = QStringLiteral("0"),
                                       const QString& typ_ciary = {}) {
        dxf::entities::AttrList a = vrstva(v);
        a.push_back({"flags", dxf::tags::Value(static_cast<long long>(uzavreta ? 1 : 0))});
        if (!typ_ciary.isEmpty()) a.push_back({"linetype", dxf::tags::Value(typ_ciary)});
        auto* p = kde.new_entity("POLYLINE", a)->as<dxf::entities::Polyline>();
        for (const Vrchol& b : body) p->append_vertex({b.x, b.y, 0}, {{"bulge", dxf::tags::Value(b.bulge)}});
        return p;
    }
    dxf::entities::Entity* ciara_typ(dxf::entities::BaseLayout& kde, double x0, double y0, double x1, double y1,
                                     const QString& v, const QString& typ_ciary) {
        dxf::entities::AttrList a = vrstva(v);
        a.push_back({"linetype", dxf::tags::Value(typ_ciary)});
        return kde.add_line({x0, y0, 0}, {x1, y1, 0}, a);
    }
    void oblk(dxf::entities::BaseLayout& kde, double x, double y, double r, double a0, double a1,
              const QString& v = QStringLiteral("0")) {
        kde.add_arc({x, y, 0}, r, a0, a1, vrstva(v));
    }

    // Layer "0" and, when one is given, the entity's own line type.
    static dxf::entities::AttrList s_typom(const QString& typ_ciary) {
        dxf::entities::AttrList a = vrstva(QStringLiteral("0"));
        if (!typ_ciary.isEmpty()) a.push_back({"linetype", dxf::tags::Value(typ_ciary)});
        return a;
    }
    // A TEXT at (x, y) turned by `uhol` degrees; with `zarovnanie` > 0 it is
    // aligned horizontally (1 centre, 2 right) on the point (xz, yz).
    dxf::entities::Text* text_na(dxf::entities::BaseLayout& kde, const QString& t, double x, double y,
                                 double uhol = 0.0, int zarovnanie = 0, double xz = 0.0, double yz = 0.0) {
        dxf::entities::AttrList a = vrstva(QStringLiteral("0"));
        a.push_back({"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
        if (uhol != 0.0) a.push_back({"rotation", dxf::tags::Value(uhol)});
        if (zarovnanie > 0) {
            a.push_back({"halign", dxf::tags::Value(static_cast<long long>(zarovnanie))});
            a.push_back({"align_point", dxf::tags::Value(dxf::tags::Vec3{xz, yz, 0})});
        }
        return kde.add_text(t, a);
    }
    dxf::entities::MText* mtext_na(dxf::entities::BaseLayout& kde, const QString& t, double x, double y) {
        dxf::entities::AttrList a = vrstva(QStringLiteral("0"));
        a.push_back({"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
        return kde.add_mtext(t, a);
    }
    // A block reference placed at (x, y), scaled and turned.
    dxf::entities::Insert* vloz_na(dxf::entities::BaseLayout& kde, const QString& blok, double x, double y,
                                   double mierka = 1.0, double uhol = 0.0) {
        dxf::entities::AttrList a;
        if (mierka != 1.0) {
            a.push_back({"xscale", dxf::tags::Value(mierka)});
            a.push_back({"yscale", dxf::tags::Value(mierka)});
        }
        if (uhol != 0.0) a.push_back({"rotation", dxf::tags::Value(uhol)});
        return kde.add_blockref(blok, {x, y, 0}, a);
    }
    // A table (ACAD_TABLE) standing at (x, y), its drawing the block `meno`
    // (made empty on first use: its texts and grid drawn in the table's own
    // coordinates), named by the table as a stored table names it, by the
    // block's name and its record's handle.
    dxf::entities::Entity* tabulka(dxf::entities::BaseLayout& kde, const QString& meno, double x, double y) {
        auto& b = static_cast<dxf::entities::BlockLayout&>(blok(meno));
        return kde.new_entity("ACAD_TABLE", {{"geometry", dxf::tags::Value(meno)},
                                             {"block_record_handle", dxf::tags::Value(b.block_record_handle())},
                                             {"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}});
    }
    void kruh_typ(dxf::entities::BaseLayout& kde, double x, double y, double r, const QString& typ_ciary) {
        kde.add_circle({x, y, 0}, r, s_typom(typ_ciary));
    }
    void oblk_typ(dxf::entities::BaseLayout& kde, double x, double y, double r, double a0, double a1,
                  const QString& typ_ciary) {
        kde.add_arc({x, y, 0}, r, a0, a1, s_typom(typ_ciary));
    }
    void elipsa(dxf::entities::BaseLayout& kde, double x, double y, double a, double pomer,
                const QString& typ_ciary = {}) {
        dxf::entities::AttrList at = s_typom(typ_ciary);
        at.push_back({"center", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
        at.push_back({"major_axis", dxf::tags::Value(dxf::tags::Vec3{a, 0, 0})});
        at.push_back({"ratio", dxf::tags::Value(pomer)});
        at.push_back({"end_param", dxf::tags::Value(6.283185307179586)});
        kde.new_entity("ELLIPSE", at);
    }
    // A solid fill bounded by the given paths.
    dxf::entities::Entity* vypln(dxf::entities::BaseLayout& kde, const std::vector<dxf::tools::BoundaryPath>& cesty) {
        dxf::entities::Entity* h = kde.new_entity(
            "HATCH",
            {{"solid_fill", dxf::tags::Value(1LL)}, {"pattern_name", dxf::tags::Value(QStringLiteral("SOLID"))}});
        dxf::tools::HatchData d;
        d.paths = cesty;
        dxf::tools::set_hatch_data(*h, d);
        return h;
    }
    static dxf::tools::BoundaryPath cesta_vrcholov(const std::vector<Vrchol>& body) {
        dxf::tools::BoundaryPath p;
        p.flags = dxf::tools::BoundaryPath::Polyline | dxf::tools::BoundaryPath::External;
        p.has_bulge = true;
        for (const Vrchol& b : body) p.vertices.push_back({b.x, b.y, b.bulge});
        return p;
    }
    struct OblukHrany {
        double cx, cy, r, a0, a1;
    };
    static dxf::tools::BoundaryPath cesta_oblukov(const std::vector<OblukHrany>& oblky) {
        dxf::tools::BoundaryPath p;
        p.flags = dxf::tools::BoundaryPath::External;
        for (const OblukHrany& o : oblky) {
            dxf::tools::HatchEdge e;
            e.type = dxf::tools::HatchEdge::Arc;
            e.center = {o.cx, o.cy, 0};
            e.radius = o.r;
            e.start_angle = o.a0;
            e.end_angle = o.a1;
            p.edges.push_back(e);
        }
        return p;
    }

    // --- flat drawings: weights, colours, line types, mirrored entities,
    // filled arrowheads and dimension objects ---------------------------------

    using Pero = PeroVykresu;
    static dxf::entities::AttrList atributy(const Pero& p) {
        dxf::entities::AttrList a = vrstva(p.vrstva);
        if (p.hrubka != -1) a.push_back({"lineweight", dxf::tags::Value(p.hrubka)});
        if (p.farba != 256) a.push_back({"color", dxf::tags::Value(p.farba)});
        if (!p.typ.isEmpty()) a.push_back({"linetype", dxf::tags::Value(p.typ)});
        if (p.zrkadlo) a.push_back({"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1})});
        return a;
    }
    dxf::entities::Entity* ciara_perom(dxf::entities::BaseLayout& kde, double x0, double y0, double x1, double y1,
                                       const Pero& p) {
        return kde.add_line({x0, y0, 0}, {x1, y1, 0}, atributy(p));
    }
    dxf::entities::Entity* kruh_perom(dxf::entities::BaseLayout& kde, double x, double y, double r, const Pero& p) {
        return kde.add_circle({x, y, 0}, r, atributy(p));
    }
    // An LWPOLYLINE of (x, y) vertices in its own coordinates.
    dxf::entities::LWPolyline* lwpoly(dxf::entities::BaseLayout& kde,
                                      const std::vector<std::pair<double, double>>& body, bool uzavreta,
                                      const Pero& p = {}) {
        std::vector<dxf::entities::LwVertex> v;
        for (const auto& [x, y] : body) v.push_back({x, y});
        return kde.add_lwpolyline(v, uzavreta, atributy(p));
    }
    // A SOLID of three or four corners (vtx0..vtx3) in its own coordinates.
    dxf::entities::Entity* solid(dxf::entities::BaseLayout& kde, const std::vector<std::pair<double, double>>& rohy,
                                 const Pero& p = {}) {
        dxf::entities::AttrList a = atributy(p);
        for (size_t i = 0; i < rohy.size() && i < 4; ++i)
            a.push_back(
                {"vtx" + std::to_string(i), dxf::tags::Value(dxf::tags::Vec3{rohy[i].first, rohy[i].second, 0})});
        return kde.new_entity("SOLID", a);
    }
    // A TEXT at (x, y) of the given height and rotation, with a pen.
    dxf::entities::Entity* text_perom(dxf::entities::BaseLayout& kde, const QString& t, double x, double y,
                                      double vyska = 2.5, double uhol = 0.0, const Pero& p = {}) {
        dxf::entities::AttrList a = atributy(p);
        a.push_back({"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
        a.push_back({"height", dxf::tags::Value(vyska)});
        if (uhol != 0.0) a.push_back({"rotation", dxf::tags::Value(uhol)});
        return kde.add_text(t, a);
    }
    // A line type of the given pattern (dashes positive, gaps negative, dots 0).
    void typ_ciary(const QString& meno, const std::vector<double>& vzor) {
        auto* e = doc_->linetypes().add(meno);
        std::vector<dxf::tags::RawTag>& t = e->raw_tags_for_update();
        double spolu = 0;
        for (double v : vzor) spolu += v < 0 ? -v : v;
        t.push_back({72, "65"});
        t.push_back({73, std::to_string(vzor.size())});
        t.push_back({40, std::to_string(spolu)});
        for (double v : vzor) t.push_back({49, std::to_string(v)});
    }
    // A linear DIMENSION (definition points, group 70 type 0 or 1) with its own
    // style overrides written as DSTYLE XDATA ("dimlfac", "dimdec" ...).
    dxf::entities::Dimension* kota(dxf::entities::BaseLayout& kde, dxf::tags::Vec3 ciara, dxf::tags::Vec3 p1,
                                   dxf::tags::Vec3 p2, double uhol = 0.0, const QString& text = QStringLiteral("<>"),
                                   const std::vector<std::pair<std::string, dxf::tags::Value>>& styl = {},
                                   const Pero& p = {}) {
        dxf::entities::Dimension* d =
            kde.add_linear_dim(ciara, p1, p2, uhol, text, QStringLiteral("Standard"), atributy(p));
        if (!styl.empty()) {
            dxf::tools::DimStyleOverride o(*d);
            for (const auto& [k, v] : styl) o.set(k, v);
            o.commit();
        }
        return d;
    }

    // The drawing as a shared document, as the reading cache hands it out.
    drawing::diely::Dokument zdielany() { return std::shared_ptr<dxf::entities::Document>(std::move(doc_)); }
    void uloz(const QString& cesta) const { doc_->saveas(cesta); }

private:
    std::unique_ptr<dxf::entities::Document> doc_;
};

}  // namespace drawing::testsupport
