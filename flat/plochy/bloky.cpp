#include "flat/plochy/bloky.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"

namespace flat::plochy {

namespace {

namespace dd = drawing::diely;

constexpr std::string_view VLB_BLOKY_DIELOV = "_vlb_bloky_dielov";

bool je_kresba(dxf::entities::TypeId t) {
    using T = dxf::entities::TypeId;
    return t == T::Line || t == T::LWPolyline || t == T::Polyline || t == T::Arc || t == T::Circle || t == T::Spline ||
           t == T::Ellipse;
}

struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool prazdny() const { return !(x0 <= x1 && y0 <= y1); }
    // The box of an entity; one whose data describe no shape (a spline of
    // too few control points) adds nothing.
    void pridaj(const dxf::entities::Entity& e) {
        try {
            pridaj(drawing::poistka::bbox_extents(e, true));
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    void pridaj(const dxf::geom::BoundingBox& b) {
        if (!b.has_data) return;
        x0 = std::min(x0, b.extmin.x), y0 = std::min(y0, b.extmin.y);
        x1 = std::max(x1, b.extmax.x), y1 = std::max(y1, b.extmax.y);
    }
    bool obsahuje(const Box& o) const {
        return !prazdny() && !o.prazdny() && x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    bool v_nom(double x, double y) const { return x0 < x && x < x1 && y0 < y && y < y1; }
};

// What a block reference holds, its nested references flattened.
struct Obsah {
    int hrany = 0;                                 // part edges
    Box box;                                       // their box
    std::vector<std::pair<double, double>> texty;  // the insertion points of its texts
    bool popis_dielu = false;                      // a text that states a part: a label, a heading, a count, a mark
    int kresba = 0;                                // lines, arcs and curves of any pen
    int obrysy = 0;                                // closed polylines among them
    Box ram;                                       // their box
    // The points of the constant attributes its references show, and
    // whether one states a part.
    std::vector<std::pair<double, double>> konstantne;
    bool popis_konstantny = false;
};

// A text that states a part as a sheet's labels, headings and captions do,
// a title block's field among them: a grade's, a designation's or a
// thickness's caption with its value after it ("MATERIAL: S355J2",
// "SECTION: PL10"), read or not (the header reader names one that is none).
bool popisuje_diel(const QString& t) {
    using namespace Qt::StringLiterals;
    static const QRegularExpression POLE(
        u"\\A(?:"_s + drawing::slovnik::vzor_popisu_akosti() + u"|"_s +
            base::figury::vzor(base::figury::Slovnik::nazov_pred) + u"|"_s +
            base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u")(?![^\\W\\d_])\\.?\\s*[:=]\\s*\\S"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString s = base::py::strip(t);
    return _STITOK_PLECHU_RE().zaciatok(s) || _stitok_plechu2(s).hasMatch() || _STITOK_PROFILU_RE().zaciatok(s) ||
           base::figury::tvar(s).has_value() || POLE.match(s).hasMatch();
}

void zber(const dxf::entities::Entity& e, int hlbka, Obsah& o, drawing::poistka::Rozpocet& r) {
    // The reference's visible attributes are texts it shows (a multileader's
    // block content holds its label so), turned into texts by its explosion.
    // A constant attribute of its block, which every reference shows as its
    // own, is read where the block stands.
    if (const auto* ins = e.as<dxf::entities::Insert>()) {
        QStringList konstantne;
        if (const dxf::entities::BlockLayout* b = ins->block(); b && !ins->attribs().empty())
            for (const dxf::entities::Entity* d : *b) {
                r.tik();
                if (d->type() == dxf::entities::TypeId::AttDef && (d->dxf().get_int("flags", 0) & 2))
                    konstantne << d->dxf().get_str("tag");
            }
        for (const dxf::entities::Entity* a : ins->attribs()) {
            r.tik();
            if (!a || !a->is_alive() || (a->dxf().get_int("flags", 0) & 1) || a->dxf().get_str("tag").isEmpty())
                continue;
            // A constant one is a text of the reference's frame, where it
            // has one (its title block's field).
            if (konstantne.contains(a->dxf().get_str("tag"))) {
                const dxf::tags::Vec3 p = dxf::tools::text_point(*a);
                o.konstantne.emplace_back(p.x, p.y);
                o.popis_konstantny = o.popis_konstantny || popisuje_diel(dxf::entities::shown_text(*a));
                continue;
            }
            const dxf::tags::Vec3 p = dxf::tools::text_point(*a);
            o.texty.emplace_back(p.x, p.y);
            o.popis_dielu = o.popis_dielu || popisuje_diel(dxf::entities::shown_text(*a));
        }
    }
    dxf::tools::virtual_entities(e, [&](std::unique_ptr<dxf::entities::Entity> v) {
        r.tik();
        const dxf::entities::TypeId t = v->type();
        if (t == dxf::entities::TypeId::Insert) {
            if (hlbka > 0) zber(*v, hlbka - 1, o, r);
        } else if (t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText) {
            const dxf::tags::Vec3 p = dxf::tools::text_point(*v);
            o.texty.emplace_back(p.x, p.y);
            const QString text = dxf::entities::shown_text(*v);
            o.popis_dielu = o.popis_dielu || popisuje_diel(text);
        } else if (je_kresba(t)) {
            ++o.kresba;
            if (const auto* p = v->as<dxf::entities::LWPolyline>(); p && p->closed()) ++o.obrysy, o.ram.pridaj(*v);
            if (!je_hrana(*v)) return true;
            ++o.hrany;
            o.box.pridaj(*v);
        }
        return true;
    });
}

// A position balloon: two arcs and one text, at most six entities.
bool je_balon(const dxf::entities::Entity& e) {
    int oblukov = 0, textov = 0, spolu = 0;
    dxf::tools::virtual_entities(e, [&](std::unique_ptr<dxf::entities::Entity> v) {
        if (++spolu > 6) return false;
        const std::string_view t = v->dxftype();
        if (t == "ARC") ++oblukov;
        if (t == "TEXT" || t == "MTEXT") ++textov;
        return true;
    });
    return spolu <= 6 && oblukov == 2 && textov == 1;
}

}  // namespace

int rozloz_bloky_dielov(dxf::entities::Document& doc, const QString& path) {
    if (doc.has_attr(VLB_BLOKY_DIELOV)) return 0;
    doc.set_attr(VLB_BLOKY_DIELOV, true);
    dxf::entities::Layout& msp = doc.modelspace();
    drawing::poistka::Rozpocet rozpocet(doc.filename());
    // The part edges outside the blocks.
    Box model;
    for (const dxf::entities::Entity* e : msp)
        if (je_kresba(e->type()) && je_hrana(*e)) model.pridaj(*e);
    if (model.prazdny()) return 0;

    std::vector<dd::RozlozeneVlozenie> rozlozene;
    dd::PoznamkyRozlozenia poznamky;
    for (int priechod = 0; priechod < 4; ++priechod) {
        bool nieco = false;
        for (dxf::entities::Entity* e : msp.query("INSERT")) {
            Obsah o;
            try {
                if (je_balon(*e)) continue;
                zber(*e, 3, o, rozpocet);
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception&) {
                continue;  // a reference that cannot be expanded stays
            }
            // A block of texts alone is a part's only when it states a part in
            // a few lines (a label with its mark and scale, a heading): a
            // title block holds many, and its table's lines. A part's own
            // title block, a frame round such lines and nothing else drawn,
            // is read with the part as well: its texts are the part's
            // description, its frame, in any pen, no part's outline.
            const auto v_rame = [&](const std::vector<std::pair<double, double>>& body) {
                return std::all_of(body.begin(), body.end(),
                                   [&](const auto& p) { return o.ram.v_nom(p.first, p.second); });
            };
            const bool peciatka_dielu = (o.popis_dielu || o.popis_konstantny) &&
                                        o.texty.size() + o.konstantne.size() <= 6 && o.kresba == 1 && o.obrysy == 1 &&
                                        v_rame(o.texty) && v_rame(o.konstantne);
            if (o.hrany == 0 && !(o.popis_dielu && o.kresba == 0 && o.texty.size() <= 6) && !peciatka_dielu) continue;
            // A frame drawn around the sheet's parts.
            if (o.box.obsahuje(model)) continue;
            // A title block: a table whose texts stand within its edges.
            const auto vnutri = std::count_if(o.texty.begin(), o.texty.end(),
                                              [&](const auto& p) { return o.box.v_nom(p.first, p.second); });
            if (o.hrany > 0 && vnutri >= 2 && 2 * vnutri >= qsizetype(o.texty.size()) && !peciatka_dielu) continue;
            // A block of no part's edges, or a part's own title block, is a
            // title block (or a label) of the sheet: its texts are the
            // sheet's wherever it stands.
            const dd::RozlozeneVlozenie r{e->handle(), doc.handseed(), o.hrany == 0 || peciatka_dielu};
            if (dd::rozloz_vlozenie(*e, poznamky, r.peciatka).empty()) continue;
            rozlozene.push_back(r);
            nieco = true;
        }
        if (!nieco) break;
    }
    if (rozlozene.empty()) return 0;
    dd::poznac_rozlozenie(doc, poznamky);
    try {
        dd::ROZLOZENE_VLOZENIA().set(dd::kluc(path), rozlozene);
    } catch (const base::IOError&) {
        // a file gone since its reading has no fresh readings to prepare
    }
    pamat(doc).clear();
    return int(rozlozene.size());
}

}  // namespace flat::plochy
