// A bent plate whose heading has no view of its own: the bend mark near the
// heading and the plate's unfolded shape drawn in the label layer of its
// field.

#include <algorithm>
#include <cmath>

#include "base/disjoint_sets.hpp"
#include "base/py/pytext.hpp"
#include "base/py/pyregex.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace pois = drawing::poistka;

// Gathers each text that holds a bend word, then gives back the first one whose nearest anchor is
// k itself. A mark nearer to another heading is therefore never taken for k, however close it
// lies. The comparison is by address, so k has to be one of the records held in kotvy, not a copy.
// The result is an empty string when no mark belongs to k.
QString _znacka_ohybu(const dxf::entities::Document& doc, const plochy::Kotvy& kotvy, const plochy::KotvaListu& k) {
    // Whole words in any letter case: "2x GEBOGEN" matches, "Abkantung" does not.
    static const py::Re OHYB(QStringLiteral(R"re(\b(?:bend|biegen|gebogen|abkanten|kanten)\b)re"), py::RE_I);
    // Text and point are copied out because the entities unpacked from an INSERT are gone after
    // their turn of the loop.
    struct Znacka {
        QString text;
        double x, y;
    };
    std::vector<Znacka> znacky;
    auto ber = [&](const dxf::entities::Entity& e) {
        const std::string_view t = e.dxftype();
        if (t != "TEXT" && t != "MTEXT") return;
        const QString text = dxf::entities::shown_text(e);
        if (!OHYB.hladaj(text)) return;
        const dxf::tags::Vec3 p = dxf::tools::text_point(e);
        znacky.push_back({py::split(text).join(QLatin1Char(' ')), p.x, p.y});
    };
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT INSERT")) {
        if (e->dxftype() != "INSERT") {
            ber(*e);
            continue;
        }
        std::vector<std::unique_ptr<dxf::entities::Entity>> obsah;
        try {
            // A mark may sit inside a block, so the insert is unpacked and its texts are tested at
            // the positions they have in the unpacked entities.
            obsah = dxf::tools::virtual_entities(*e);
        } catch (const drawing::ChybaZlozitosti&) {
            // The complexity error has to reach the caller; any other failure costs only the marks
            // of this one insert.
            throw;
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& v : obsah) ber(*v);
    }
    for (const Znacka& z : znacky) {
        const plochy::KotvaListu* naj = nullptr;
        double d_naj = 0.0;
        for (const plochy::Kotva& o : kotvy) {
            const double d = std::hypot(z.x - o->x, z.y - o->y);
            // The strict comparison leaves a tie with the anchor that comes first in kotvy.
            if (!naj || d < d_naj) naj = o.get(), d_naj = d;
        }
        if (naj == &k) return z.text;
    }
    return {};
}

// Picks the largest connected drawing in k's field on the label layer, demands at least one bend
// line right across it, and collects the handles of what belongs to it. Nothing is returned when
// the layer or its edge weights are unknown, the field has no edges, the shape is too narrow or no
// bend line crosses it.
std::optional<RozvinutyTvar> _rozvinuty_tvar(const dxf::entities::Document& doc, const PoliaListu& polia,
                                             const plochy::KotvaListu& k) {
    if (!polia.vrstva_p || !polia.hrany_vrstiev || polia.hrany_vrstiev->empty()) return std::nullopt;
    const QString& vrstva = *polia.vrstva_p;
    const double h = polia.vys == 0.0 || !std::isfinite(polia.vys) ? 2.5 : polia.vys;
    // The thinnest edge weight of all layers is the threshold, so lines thinner than every known
    // edge weight are not candidates.
    int lw_h = polia.hrany_vrstiev->begin()->second;
    for (const auto& [v, w] : *polia.hrany_vrstiev) lw_h = std::min(lw_h, w);
    if (lw_h == 0) return std::nullopt;
    // The anchor record of k in the sheet's list (the field test compares
    // records by identity).
    auto vrstva_e = [](const dxf::entities::Entity& e) { return e.dxf().get_str("layer", QStringLiteral("0")); };

    struct Kand {
        const dxf::entities::Entity* e;
        plochy::Rozsah r;
    };
    std::vector<Kand> kand, ine;  // those in k's field; the layer's others
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE ARC CIRCLE LWPOLYLINE")) {
        if (vrstva_e(*e) != vrstva || plochy::_os(*e) || plochy::_skryta(*e) || plochy::_lw_surova(*e) < lw_h) continue;
        const dxf::geom::BoundingBox bb = pois::bbox_extents(*e, true);
        if (!bb.has_data) continue;
        // The field is decided by the top left corner of the piece's box.
        const plochy::Kotva b =
            _bunka(polia.kotvy, bb.extmin.x, bb.extmax.y, polia.deliace, std::nullopt, &polia.pohlady);
        const plochy::Rozsah r{bb.extmin.x, bb.extmin.y, bb.extmax.x, bb.extmax.y};
        if (b.get() != &k) ine.push_back({e, r});
        else
            kand.push_back({e, r});
    }
    if (kand.empty()) return std::nullopt;

    const size_t n = kand.size();
    base::DisjointSets spojenia(n);
    auto spojene = [&](const plochy::Rozsah& a, const plochy::Rozsah& c) {
        // Boxes are compared, not the curves, with a gap of up to 0.05 allowed: a box ending at x
        // = 100 joins one starting at 100.04, but not one starting at 100.06.
        return a.x0 <= c.x1 + 0.05 && c.x0 <= a.x1 + 0.05 && a.y0 <= c.y1 + 0.05 && c.y0 <= a.y1 + 0.05;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
            if (spojene(kand[i].r, kand[j].r)) spojenia.join(i, j);
    const std::vector<std::vector<size_t>> skupiny = spojenia.sets();
    auto rozsah_ = [&](const std::vector<size_t>& clenovia) {
        plochy::Rozsah r = kand[clenovia.front()].r;
        for (size_t i : clenovia) {
            r.x0 = std::min(r.x0, kand[i].r.x0), r.y0 = std::min(r.y0, kand[i].r.y0);
            r.x1 = std::max(r.x1, kand[i].r.x1), r.y1 = std::max(r.y1, kand[i].r.y1);
        }
        return r;
    };
    std::optional<size_t> vyber;
    double plocha = 0.0;
    for (size_t g = 0; g < skupiny.size(); ++g) {
        const plochy::Rozsah rz = rozsah_(skupiny[g]);
        const double p = (rz.x1 - rz.x0) * (rz.y1 - rz.y0);
        // The largest extent wins, and the first group on a tie. The test of vyber lets a group of
        // zero area, such as a single level line, be chosen when there is nothing better.
        if (!vyber || p > plocha) vyber = g, plocha = p;
    }
    const plochy::Rozsah X = rozsah_(skupiny[*vyber]);
    const size_t koren = skupiny[*vyber].front();  // a group is named by its first member
    std::vector<size_t> clenovia;
    // Containment is needed besides the grouping: a hole in the middle of an outline drawn as four
    // lines touches none of their thin boxes and forms a group of its own.
    for (size_t i = 0; i < n; ++i) {
        const plochy::Rozsah& r = kand[i].r;
        if (spojenia.root(i) == koren ||
            (X.x0 - 0.05 <= r.x0 && r.x1 <= X.x1 + 0.05 && X.y0 - 0.05 <= r.y0 && r.y1 <= X.y1 + 0.05))
            clenovia.push_back(i);
    }
    // A piece lying within the shape's extent is of the shape, whichever
    // field its own corner falls in (an outline's right edge beyond its
    // heading, a lower heading of the row on the left).
    for (const Kand& c : ine) {
        const plochy::Rozsah& r = c.r;
        if (X.x0 - 0.05 <= r.x0 && r.x1 <= X.x1 + 0.05 && X.y0 - 0.05 <= r.y0 && r.y1 <= X.y1 + 0.05) {
            // Appended past n, where spojenia has no entry, so these indices must not be passed to
            // it. X stays as it was.
            kand.push_back(c);
            clenovia.push_back(kand.size() - 1);
        }
    }
    if (std::min(X.x1 - X.x0, X.y1 - X.y0) < 2 * h) return std::nullopt;

    // Each bend is a direction and a position: 1 with the y of a level line, 0 with the x of an
    // upright one. For X from 0 to 200 and 0 to 80, a line at y = 30 from -3 to 203 gives (1, 30);
    // one ending at 199.9 falls short and is not counted.
    std::vector<std::pair<int, double>> ohyby;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (vrstva_e(*e) != vrstva || !plochy::_os(*e)) continue;
        const dxf::tags::Vec3 a = e->dxf().get_vec3("start"), c = e->dxf().get_vec3("end");
        if (std::fabs(a.y - c.y) < 1e-06 && X.y0 < a.y && a.y < X.y1 && std::min(a.x, c.x) <= X.x0 + 0.05 &&
            std::max(a.x, c.x) >= X.x1 - 0.05)
            ohyby.emplace_back(1, a.y);
        else if (std::fabs(a.x - c.x) < 1e-06 && X.x0 < a.x && a.x < X.x1 && std::min(a.y, c.y) <= X.y0 + 0.05 &&
                 std::max(a.y, c.y) >= X.y1 - 0.05)
            ohyby.emplace_back(0, a.x);
    }
    if (ohyby.empty()) return std::nullopt;

    // Recognises a line drawn beside a bend, parallel to it, at most h away and as long as the
    // shape is wide. With h = 2.5 and a bend at y = 30, a full-width line at y = 31.5 is left out,
    // while one exactly at 30 is kept.
    auto pasmo = [&](const dxf::entities::Entity& e) {
        if (e.dxftype() != "LINE") return false;
        const dxf::tags::Vec3 a = e.dxf().get_vec3("start"), c = e.dxf().get_vec3("end");
        for (const auto& [smer, q] : ohyby) {
            if (smer == 1) {
                if (std::fabs(a.y - c.y) < 1e-06 && 0 < std::fabs(a.y - q) && std::fabs(a.y - q) <= h &&
                    std::fabs(std::fabs(c.x - a.x) - (X.x1 - X.x0)) <= 0.05)
                    return true;
            } else if (std::fabs(a.x - c.x) < 1e-06 && 0 < std::fabs(a.x - q) && std::fabs(a.x - q) <= h &&
                       std::fabs(std::fabs(c.y - a.y) - (X.y1 - X.y0)) <= 0.05) {
                return true;
            }
        }
        return false;
    };
    RozvinutyTvar out;
    for (size_t i : clenovia)
        if (!pasmo(*kand[i].e)) out.drzat.insert(kand[i].e->handle());

    // Adds what surrounds the shape, up to 3 * h from X (7.5 for h = 2.5). Plain lines, arcs,
    // circles and polylines are passed over, so those pasmo dropped cannot return here.
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        const std::string_view t = e->dxftype();
        if (t == "INSERT" || t == "POINT" || out.drzat.count(e->handle())) continue;
        if ((t == "LINE" || t == "ARC" || t == "CIRCLE" || t == "LWPOLYLINE") &&
            !(plochy::_os(*e) && vrstva_e(*e) == vrstva))
            continue;
        const std::optional<plochy::Bod> b = bod_entity(*e);
        if (b && stitky::_vzd_bbox(b->x, b->y, X) <= 3 * h) out.drzat.insert(e->handle());
    }
    // The heading's own text is kept at any distance, found by its point because the text record
    // is matched to the entity by coordinates.
    if (k.popis && *k.popis >= 0 && size_t(*k.popis) < polia.texty.size()) {
        const plochy::TextovyZaznam& p = polia.texty[size_t(*k.popis)];
        for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT")) {
            const dxf::tags::Vec3 q = dxf::tools::text_point(*e);
            if (std::fabs(q.x - p.x) < 1e-06 && std::fabs(q.y - p.y) < 1e-06) out.drzat.insert(e->handle());
        }
    }
    out.rozsah = X;
    out.ohybov = int(ohyby.size());
    out.lw_h = lw_h;
    return out;
}

}  // namespace flat::polia
