// The drawing of a sheet's title blocks: the frame, a logo, a symbol the
// title block draws among its texts. No part's drawing stands there; the
// reading of the title block takes it.

#include <algorithm>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"

namespace tekla::tekla_dxf {

namespace {

using namespace Qt::StringLiterals;
namespace hs = harky_suboru;

// Each side of `von` is moved out by `tol` before the comparison, so a rectangle lying exactly on
// the border is still held despite rounding.
bool pole_drzi(const hs::Obdlznik& von, const hs::Obdlznik& dnu, double tol) {
    return von.x0 - tol <= dnu.x0 && dnu.x1 <= von.x1 + tol && von.y0 - tol <= dnu.y0 && dnu.y1 <= von.y1 + tol;
}

bool pole_prekryva(const hs::Obdlznik& a, const hs::Obdlznik& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// A Tekla object of a view ("Part-1-101 - 1"): its drawing is the view's.
bool pole_objekt_pohladu(const dxf::entities::Entity* e) {
    if (e->type() != dxf::entities::TypeId::Insert) return false;
    const QString meno = e->dxf().get_str("name");
    const QRegularExpressionMatch m = NAZOV().match(meno);
    // The pattern has to cover the whole name, and its view group must be filled. An object that
    // names no view gives false and stays among the candidates for title block and loose drawing.
    return m.hasMatch() && m.capturedLength(0) == meno.size() && !m.captured(4).isEmpty();
}

bool pole_je_text(dxf::entities::TypeId t) {
    using T = dxf::entities::TypeId;
    return t == T::Text || t == T::MText || t == T::Attrib || t == T::AttDef;
}

// A block that draws no text at any depth (a logo, a symbol of lines).
bool pole_bez_textov(const dxf::entities::Document& doc, const dxf::entities::BlockLayout& b, int hlbka) {
    for (const dxf::entities::Entity* e : b) {
        if (!e) continue;
        if (pole_je_text(e->type())) return false;
        if (const auto* i = e->as<dxf::entities::Insert>()) {
            // A reference with attributes counts as text whatever they hold. The first call passes
            // depth 0, so a reference met inside a block at depth 4 answers false; this also ends
            // the descent where blocks refer to each other in a ring.
            if (!i->attribs().empty() || hlbka >= 4) return false;
            const dxf::entities::BlockLayout* v = doc.blocks().get(i->name());
            // A reference whose block the document lacks is passed over and does not spoil the
            // answer.
            if (v && !pole_bez_textov(doc, *v, hlbka + 1)) return false;
        }
    }
    return true;
}

}  // namespace

// Works in three passes: the model space is split into view objects and the rest, each title block
// gets a field, and the remaining drawing is assigned to those fields. `vlozenia` and `volne`
// return handles; `podobne` returns a text for each finding of `_ako_znacka_premietania`, in the
// title block's own block or in the loose drawing beside it.
KresbaPeciatok _kresba_peciatok(const dxf::entities::Document& doc, const QStringList& znacky) {
    KresbaPeciatok out;
    std::vector<const dxf::entities::Entity*> peciatky, mimo_pohladov;
    std::vector<hs::Obdlznik> pohlady;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!e) continue;
        if (pole_objekt_pohladu(e)) {
            // A view object without an extent is dropped altogether: it bounds no field and is no
            // candidate for loose drawing.
            if (const std::optional<hs::Obdlznik> o = hs::rozsah_entity(e)) pohlady.push_back(*o);
            continue;
        }
        mimo_pohladov.push_back(e);
        // A title block stays in `mimo_pohladov` as well, because its block may draw the frame
        // that `hs::ramy` looks for. The last pass leaves it out by pointer.
        if (_je_peciatka(doc, e)) peciatky.push_back(e);
    }
    if (peciatky.empty()) return out;
    const auto pri_pohlade = [&](const hs::Obdlznik& o) {
        return std::any_of(pohlady.begin(), pohlady.end(), [&](const hs::Obdlznik& p) { return pole_prekryva(o, p); });
    };
    const std::vector<hs::Obdlznik> ramy = hs::ramy(doc, mimo_pohladov, true);
    // `o` is the field to search and `rozsah` the title block's own extent. `ram` tells whether
    // `o` is a drawn frame or only a margin, which decides whether the distance to the views
    // matters.
    struct Pole {
        const dxf::entities::Entity* peciatka;
        hs::Obdlznik o, rozsah;
        bool ram;
    };
    // Filled completely before the local `volne` takes pointers to its elements; adding a field
    // after that could move them.
    std::vector<Pole> polia;
    for (const dxf::entities::Entity* p : peciatky) {
        // Recorded before the extent is asked for, so a title block that cannot be measured is
        // still reported, though it gets no field.
        out.vlozenia.push_back(p->handle());
        const QString meno = p->dxf().get_str("name");
        if (const dxf::entities::BlockLayout* b = doc.blocks().get(meno)) {
            std::vector<const dxf::entities::Entity*> kresba;
            for (const dxf::entities::Entity* e : *b)
                if (e) kresba.push_back(e);
            for (const QString& t : _ako_znacka_premietania(doc, kresba, znacky))
                out.podobne << u"v popisovom poli „"_s + meno + u"“ ("_s + t + u")"_s;
        }
        const std::optional<hs::Obdlznik> r = hs::rozsah_entity(p);
        if (!r) continue;
        // The frame round the title block that holds no view, the smallest.
        std::optional<hs::Obdlznik> ram;
        for (const hs::Obdlznik& o : ramy) {
            // A frame that touches or encloses a view, as a border round the whole sheet does,
            // cannot mark out the title block's field.
            if (!pole_drzi(o, *r, 1e-6) || pri_pohlade(o)) continue;
            if (!ram || (o.x1 - o.x0) * (o.y1 - o.y0) < (ram->x1 - ram->x0) * (ram->y1 - ram->y0)) ram = o;
        }
        polia.push_back(
            {p,
             ram ? *ram
                 : hs::Obdlznik{r->x0 - TITULNE_POLE, r->y0 - TITULNE_POLE, r->x1 + TITULNE_POLE, r->y1 + TITULNE_POLE},
             *r, ram.has_value()});
    }
    // What the model space draws in a title block's field and in no view.
    std::vector<std::pair<const Pole*, const dxf::entities::Entity*>> volne;
    for (const dxf::entities::Entity* e : mimo_pohladov) {
        // Texts are not drawing, and the title blocks were already examined through their own
        // blocks.
        if (pole_je_text(e->type()) || std::find(peciatky.begin(), peciatky.end(), e) != peciatky.end()) continue;
        if (const auto* i = e->as<dxf::entities::Insert>()) {
            const QString meno = i->name();
            const QRegularExpressionMatch m = NAZOV().match(meno);
            // References named as Tekla objects, parts lists and references with attributes have
            // their own meaning; only plain symbol blocks go on.
            if ((m.hasMatch() && m.capturedLength(0) == meno.size()) || _je_zoznam(e) || !i->attribs().empty())
                continue;
            const dxf::entities::BlockLayout* b = doc.blocks().get(meno);
            if (!b || !pole_bez_textov(doc, *b, 0)) continue;
        }
        const std::optional<hs::Obdlznik> o = hs::rozsah_entity(e);
        if (!o || pri_pohlade(*o)) continue;
        // In a field, and clearly nearer its title block than any view (at
        // most half as far) where no frame bounds the field.
        const auto it = std::find_if(polia.begin(), polia.end(), [&](const Pole& p) {
            if (!pole_drzi(p.o, *o, 1e-6)) return false;
            if (p.ram) return true;
            const double k = hs::medzera(p.rozsah, *o);
            // With a gap of 10 to the title block, each view must be at least 20 away. On a sheet
            // without views the condition holds for everything in the field.
            return std::all_of(pohlady.begin(), pohlady.end(),
                               [&](const hs::Obdlznik& v) { return 2.0 * k <= hs::medzera(v, *o); });
        });
        if (it == polia.end()) continue;
        out.volne.push_back(e->handle());
        volne.push_back({&*it, e});
    }
    for (const Pole& p : polia) {
        // All loose entities of one field are examined together, since a symbol may be drawn from
        // several separate lines and circles.
        std::vector<const dxf::entities::Entity*> kresba;
        for (const auto& [pole, e] : volne)
            if (pole == &p) kresba.push_back(e);
        if (kresba.empty()) continue;
        for (const QString& t : _ako_znacka_premietania(doc, kresba, znacky))
            out.podobne << u"pri popisovom poli „"_s + p.peciatka->dxf().get_str("name") + u"“ ("_s + t + u")"_s;
    }
    return out;
}

}  // namespace tekla::tekla_dxf
