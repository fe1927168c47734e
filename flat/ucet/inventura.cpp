#include "flat/ucet/inventura.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "base/disjoint_sets.hpp"
#include "base/zhluky.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/stitky/stitky.hpp"

namespace flat::ucet {

namespace {

using namespace Qt::StringLiterals;
namespace py = base::py;
using T = dxf::entities::TypeId;

QString g1(double v) { return py::qfmt_g(py::round(v, 1)); }

bool konecny(const Rozsah& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

Rozsah spolu(const Rozsah& a, const Rozsah& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The kinds that draw a part's geometry, and those that draw on the sheet
// what no reading of a part takes (a filled face, a mesh, a multiline):
// each an item the account names where a reading does not take it.
bool je_plocha(T t) { return t == T::Solid || t == T::Trace || t == T::Face3d || t == T::Mesh || t == T::MLine; }
bool je_kresba(T t) {
    return t == T::Line || t == T::LWPolyline || t == T::Polyline || t == T::Arc || t == T::Circle || t == T::Ellipse ||
           t == T::Spline || t == T::Hatch || je_plocha(t);
}
bool je_text(T t) { return t == T::Text || t == T::MText || t == T::Attrib; }
bool je_kota(T t) { return t == T::Dimension || t == T::ArcDimension || t == T::LargeRadialDimension; }

QString text_entity(const dxf::entities::Entity& e) { return dxf::entities::shown_text(e); }

Rozsah box_entity(const dxf::entities::Entity& e) {
    if (je_text(e.type())) {
        const dxf::tags::Vec3 v = dxf::tools::text_point(e);
        return {v.x, v.y, v.x, v.y};
    }
    try {
        // A curve stands where it is drawn: the box of a spline's control
        // points (or of an ellipse's axes) may reach over the drawing round
        // it, and an outline seems to hold what it does not.
        const bool krivka = e.type() == T::Spline || e.type() == T::Ellipse;
        const dxf::geom::BoundingBox b = drawing::poistka::bbox_extents(e, !krivka);
        if (b.has_data) return {b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
    }
    // A dimension without its drawing block still stands where its
    // definition points and its text are.
    if (je_kota(e.type())) {
        Rozsah r{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const char* m : {"defpoint", "defpoint2", "defpoint3", "defpoint4", "defpoint5", "text_midpoint"}) {
            if (!e.dxf().supports(m) || !e.dxf().has(m)) continue;
            const dxf::tags::Vec3 q = dxf::tags::to_vec3(e.dxf().get(m));
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            r = {std::min(r.x0, q.x), std::min(r.y0, q.y), std::max(r.x1, q.x), std::max(r.y1, q.y)};
        }
        if (konecny(r)) return r;
    }
    return {NAN, NAN, NAN, NAN};
}

// The ends of a piece of an outline: ends within a thousandth of a drawing
// unit of one another are one point, however their digits round.
using Uzol = std::size_t;

// The ends of an elliptic arc: centre + major axis turned by the parameter.
std::optional<std::pair<dxf::tags::Vec3, dxf::tags::Vec3>> konce_elipsy(const dxf::entities::Entity& e) {
    const dxf::tags::Vec3 c = dxf::tags::to_vec3(e.dxf().value("center"));
    const dxf::tags::Vec3 m = dxf::tags::to_vec3(e.dxf().value("major_axis"));
    const double k = e.as<dxf::entities::Ellipse>()->ratio();
    const double t0 = e.dxf().get_double("start_param", 0.0),
                 t1 = e.dxf().get_double("end_param", 2 * std::numbers::pi);
    auto bod = [&](double t) {
        // The minor axis is the major one turned a quarter about z, scaled.
        return dxf::tags::Vec3{c.x + m.x * std::cos(t) - k * m.y * std::sin(t),
                               c.y + m.y * std::cos(t) + k * m.x * std::sin(t), 0.0};
    };
    return std::pair{bod(t0), bod(t1)};
}

bool cela_elipsa(const dxf::entities::Entity& e) {
    const double t0 = e.dxf().get_double("start_param", 0.0),
                 t1 = e.dxf().get_double("end_param", 2 * std::numbers::pi);
    const double d = std::fmod(std::fabs(t1 - t0), 2 * std::numbers::pi);
    return d < 1e-6 || std::fabs(d - 2 * std::numbers::pi) < 1e-6 || std::fabs(t1 - t0) >= 2 * std::numbers::pi - 1e-6;
}

// The two ends of an open piece: a line, an arc, an open polyline, spline or
// elliptic arc.
std::optional<std::pair<dxf::tags::Vec3, dxf::tags::Vec3>> konce(const dxf::entities::Entity& e) {
    if (const auto* l = e.as<dxf::entities::Line>())
        return std::pair{l->dxf().get_vec3("start"), l->dxf().get_vec3("end")};
    if (const auto* a = e.as<dxf::entities::Arc>()) return std::pair{a->start_point(), a->end_point()};
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) {
        const std::vector<dxf::tags::Vec3> v = p->vertices_in_wcs();
        if (v.size() < 2) return std::nullopt;
        return std::pair{v.front(), v.back()};
    }
    if (const auto* p = e.as<dxf::entities::Polyline>()) {
        const std::vector<dxf::tags::Vec3> v = p->points_in_wcs();
        if (v.size() < 2) return std::nullopt;
        return std::pair{v.front(), v.back()};
    }
    if (const auto* s = e.as<dxf::entities::Spline>()) {
        const dxf::entities::SplineExtra& d = s->data();
        const std::vector<dxf::tags::Vec3>& b = d.fit_points.size() >= 2 ? d.fit_points : d.control_points;
        if (b.size() < 2) return std::nullopt;
        return std::pair{b.front(), b.back()};
    }
    if (e.type() == T::Ellipse) return konce_elipsy(e);
    return std::nullopt;
}

// A closed piece on its own: a closed polyline or spline, a whole ellipse.
// A polyline or spline is closed by its flag or by its last vertex where
// it returns to its first round some area (the Bocad export's polylines
// repeat their first vertex).
bool uzavrety(const dxf::entities::Entity& e) {
    const auto konce_sa_stretnu = [&] {
        const auto k = konce(e);
        return k && std::hypot(k->first.x - k->second.x, k->first.y - k->second.y) < 1e-6;
    };
    if (const auto* p = e.as<dxf::entities::LWPolyline>())
        return p->closed() ? p->size() >= 2 : p->size() >= 4 && konce_sa_stretnu();
    if (const auto* p = e.as<dxf::entities::Polyline>()) {
        if (!p->is_2d_polyline()) return false;
        return p->is_closed() || (p->points_in_wcs().size() >= 4 && konce_sa_stretnu());
    }
    if (const auto* s = e.as<dxf::entities::Spline>()) return s->closed() || konce_sa_stretnu();
    if (e.type() == T::Ellipse) return cela_elipsa(e);
    return false;
}

constexpr int MAX_HLBKA = 16;

struct Zber {
    dxf::entities::Document& doc;
    List& l;
    drawing::poistka::Rozpocet rozpocet;
    std::vector<std::pair<size_t, stitky::Kruzok>> kruzky;

    void pridaj(const dxf::entities::Entity* e, std::unique_ptr<dxf::entities::Entity> kopia, const QString& handle,
                const std::vector<std::pair<QString, QString>>& cesta) {
        const Rozsah b = box_entity(*e);
        if (!konecny(b)) return;
        const size_t i = l.entity.size();
        l.entity.push_back(e);
        if (kopia) l.kopie.push_back(std::move(kopia));
        l.handle.push_back(handle);
        l.blok.push_back(cesta.empty() ? QString() : cesta.front().second);
        l.vlozenie.push_back(cesta.empty() ? QString() : cesta.front().first);
        l.boxy.push_back(b);
        if (!handle.isEmpty()) l.podla_handle.emplace(handle, i);
        for (const auto& [h, meno] : cesta)
            if (!h.isEmpty()) l.podla_handle.emplace(h, i);
    }

    // An entity of a block placed by `m` (the identity: as it stands).
    void entita(const dxf::entities::Entity& e, const dxf::geom::Matrix44* m,
                std::vector<std::pair<QString, QString>>& cesta) {
        const T t = e.type();
        if (!je_kresba(t) && !je_text(t) && !je_kota(t) && t != T::Point) return;
        rozpocet.tik();
        if (!m) {
            pridaj(&e, nullptr, e.handle(), cesta);
            return;
        }
        std::vector<std::unique_ptr<dxf::entities::Entity>> kusy;
        try {
            dxf::tools::transformed_copies(e, *m, [&](std::unique_ptr<dxf::entities::Entity> k) {
                kusy.push_back(std::move(k));
                return true;
            });
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            return;  // an entity that cannot be placed draws nothing the account could name
        }
        for (std::unique_ptr<dxf::entities::Entity>& k : kusy) {
            const dxf::entities::Entity* p = k.get();
            pridaj(p, std::move(k), e.handle(), cesta);
        }
    }

    // The attributes of a block reference, texts of the sheet; one flagged
    // invisible is none (the reading names it as not on the printed sheet).
    void atributy(const dxf::entities::Insert& ins, const dxf::geom::Matrix44* m,
                  std::vector<std::pair<QString, QString>>& cesta) {
        for (const dxf::entities::Entity* a : ins.attribs())
            if (a && a->is_alive() && !(a->dxf().get_int("flags", 0) & 1)) entita(*a, m, cesta);
    }

    // Everything in the block a reference places, its references followed;
    // without `kresba` only the attributes of those references, texts of the
    // sheet also where the blocks' drawing is not walked (a title block
    // placed inside a frame's block).
    void blok(const dxf::entities::Insert& ins, const dxf::geom::Matrix44& nad,
              std::vector<std::pair<QString, QString>>& cesta, bool kresba = true) {
        if (int(cesta.size()) >= MAX_HLBKA) throw drawing::ChybaZlozitosti(u"bloky vnorené hlbšie než 16"_s);
        const dxf::entities::BlockLayout* b = ins.block();
        if (!b) return;
        for (const auto& [h, meno] : cesta)
            if (meno.compare(b->name(), Qt::CaseInsensitive) == 0)
                throw drawing::ChybaZlozitosti(u"blok „"_s + b->name() + u"“ vkladá sám seba"_s);
        const dxf::geom::Matrix44 m = ins.matrix44() * nad;
        const bool rovnako = m.is_identity(1e-12);
        cesta.push_back({ins.handle(), b->name()});
        if (kresba) l.vlozenia.insert(ins.handle());
        for (const dxf::entities::Entity* e : b->entity_slots()) {
            if (!e || !e->is_alive()) continue;
            if (const auto* vn = e->as<dxf::entities::Insert>()) {
                rozpocet.tik();
                atributy(*vn, rovnako ? nullptr : &m, cesta);
                blok(*vn, m, cesta, kresba);
                continue;
            }
            if (kresba) entita(*e, rovnako ? nullptr : &m, cesta);
        }
        cesta.pop_back();
    }
};

QString plochy_text(const QString& surovy) { return py::split(surovy).join(u' '); }

// The whole circles among the circles, arcs and polylines the edges left out
// (`e`), in a drawing whose lines carry weights: a circle, a polyline that
// draws one, or arcs of one centre and radius whose spans cover it all
// round, each drawn in a solid line.
std::vector<TenkyKruh> tenke_kruhy(dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e) {
    std::vector<TenkyKruh> out;
    if (e.empty() || plochy::bez_hrubok(doc)) return out;
    std::vector<const dxf::entities::Entity*> plne;
    for (const dxf::entities::Entity* x : e)
        if (plochy::_druh_lt(*x).isEmpty()) plne.push_back(x);  // no centre, break or hidden line
    for (const plochy::KruhEntit& c : plochy::kruhy_entit(plne)) {
        const plochy::Kruh& k = c.k;
        TenkyKruh t{k.cx, k.cy, k.r, {k.cx - k.r, k.cy - k.r, k.cx + k.r, k.cy + k.r}, 0, {}};
        for (const dxf::entities::Entity* x : c.e) {
            t.lw = std::max(t.lw, plochy::_lw_surova(*x));
            t.handle.push_back(x->handle());
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The ellipses and splines among the entities the edges left out (`e`), in
// a drawing whose lines carry weights, each drawn in a solid line; a whole
// ellipse of equal axes is a whole circle (`kruhy`).
std::vector<TenkaKrivka> tenke_krivky(dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e,
                                      std::vector<TenkyKruh>& kruhy) {
    std::vector<TenkaKrivka> out;
    if (e.empty() || plochy::bez_hrubok(doc)) return out;
    for (const dxf::entities::Entity* x : e) {
        if (!plochy::_druh_lt(*x).isEmpty()) continue;  // a centre, break or hidden line
        const Rozsah b = box_entity(*x);
        if (!konecny(b)) continue;
        if (const auto* el = x->as<dxf::entities::Ellipse>();
            el && cela_elipsa(*x) && std::fabs(el->ratio() - 1.0) < 1e-6) {
            const double cx = 0.5 * (b.x0 + b.x1), cy = 0.5 * (b.y0 + b.y1), r = 0.25 * (b.x1 - b.x0 + b.y1 - b.y0);
            if (r > 0 && std::isfinite(r)) {
                kruhy.push_back({cx, cy, r, b, plochy::_lw_surova(*x), {x->handle()}});
                continue;
            }
        }
        out.push_back({b, x->type() == T::Ellipse, uzavrety(*x), plochy::_lw_surova(*x), x->handle()});
    }
    return out;
}

// The closed polylines among the entities the edges left out (`e`) that
// draw no circle, in a drawing whose lines carry weights, each drawn in a
// solid line; alone where its box meets no box of `ine` (every other entity
// of the model space) but its own.
std::vector<TenkyObrys> tenke_obrysy(dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e,
                                     const std::vector<std::pair<const dxf::entities::Entity*, Rozsah>>& ine) {
    std::vector<TenkyObrys> out;
    if (e.empty() || plochy::bez_hrubok(doc)) return out;
    for (const dxf::entities::Entity* x : e) {
        if (x->type() != T::LWPolyline && x->type() != T::Polyline) continue;
        if (!plochy::_druh_lt(*x).isEmpty() || !uzavrety(*x)) continue;
        if (!plochy::obluky_kruhu_polylinie(*x).empty()) continue;  // a circle: the circles' own
        const Rozsah b = box_entity(*x);
        if (!konecny(b)) continue;
        const double t = 1e-6 * (1.0 + std::fabs(b.x0) + std::fabs(b.y0) + (b.x1 - b.x0) + (b.y1 - b.y0));
        bool stretne = false, prazdny = true;
        for (const auto& [o, c] : ine) {
            if (o == x || !konecny(c) ||
                !(c.x0 <= b.x1 + t && b.x0 <= c.x1 + t && c.y0 <= b.y1 + t && b.y0 <= c.y1 + t))
                continue;
            stretne = true;
            // What it meets holds it whole, its box the wider all round.
            if (!(c.x0 < b.x0 - t && b.x1 + t < c.x1 && c.y0 < b.y0 - t && b.y1 + t < c.y1)) {
                prazdny = false;
                break;
            }
        }
        bool pas = false;
        if (const auto* lw = x->as<dxf::entities::LWPolyline>(); lw && drawing::diely::sirka_ciary(*x) > 0.0)
            pas = std::all_of(lw->vertices().begin(), lw->vertices().end(),
                              [](const dxf::entities::LwVertex& v) { return v.bulge != 0.0; });
        out.push_back({b, plochy::_lw_surova(*x), x->handle(), !stretne, prazdny, pas});
    }
    return out;
}

}  // namespace

QStringList riadky_textu(const dxf::entities::Entity& e) {
    QStringList out;
    for (const QString& riadok : py::splitlines(text_entity(e))) out << plochy_text(riadok);
    return out;
}

std::optional<QString> slovo_pri_pocte(const QString& s) {
    namespace fg = base::figury;
    const QStringList w = py::split(s);
    if (w.size() < 2) return std::nullopt;
    const base::figury::BezZapisu ticho;
    const QString t = w.join(u' ');
    if (fg::tvar(t) || fg::zrkadlo(t) || fg::zrkadlo(t, fg::Slovnik::ako_nakreslene) || fg::menia_pocet(t))
        return std::nullopt;
    // A count glued to its unit is one with its "x" ("2x", "(2×)"): "1st"
    // is an ordinal.
    static const py::Re X(u"\\(?[0-9]+[x×]\\)?"_s, py::RE_I);
    for (qsizetype n = 1; n <= 2 && n < w.size(); ++n) {
        if (fg::tvar(w.mid(0, n).join(u' ')) != fg::Druh::pocet || (n == 1 && !X.cely(w.front()))) continue;
        const QString zvysok = w.mid(n).join(u' ');
        if (std::any_of(zvysok.begin(), zvysok.end(), [](QChar c) { return c.isNumber(); }) ||
            std::none_of(zvysok.begin(), zvysok.end(), [](QChar c) { return c.isLetter(); }))
            return std::nullopt;
        return zvysok;
    }
    return std::nullopt;
}

bool samotna_znacka(const QString& s) { return plochy::samotna_znacka(s); }

bool popis_dielu(const QString& s) {
    const std::optional<drawing::diely::PopisHicad> p = drawing::diely::popis_v_texte(s);
    return p && p->pocet > 0 && p->dlzka > 0 && drawing::diery::prierez(p->profil);
}

bool text_polozky(const QString& s) {
    // A count written as a word ("zwei Stk.", "Qty: drei") is a figure no
    // reader takes.
    if (!base::figury::pocty_slovom(s).isEmpty()) return true;
    // A caption alone ("Stk.", "Qty:") states no figure yet; a fraction or a
    // superscript ("½x", "4¹") is a figure no reader takes.
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.isNumber(); })) return false;
    if (base::figury::tvar(s)) return true;
    // A request for mirrored pieces alone ("2x spiegelbildlich", "+ 2x
    // zrkadlovo") asks for pieces of some part.
    if (drawing::slovnik::ziadost_zrkadla(s)) return true;
    if (figury_oznacenia(s)) return true;
    if (slovo_pri_pocte(s)) return true;
    if (samotna_znacka(s)) return true;
    // A mark a blank splits ("12 A", "12 / 1") is no mark a reader takes.
    if (drawing::slovnik::rozdelena_znacka(s)) return true;
    // A designation whose length after its dash is no number
    // ("PL12*150-25O"): what no reader takes of it is named all the same.
    {
        static const py::Re DLZKA(u"\\s*[-–—]\\s*[0-9]\\S*"_s);
        QString t = s;
        if (const qsizetype i = t.indexOf(u' '); i > 0 && base::figury::tvar(t.left(i)) == base::figury::Druh::pocet)
            t = t.mid(i + 1);
        if (const QRegularExpressionMatch m = plochy::PROFIL_RE().match(t);
            m.hasMatch() && DLZKA.cely(t.mid(m.capturedEnd())))
            return true;
    }
    if (popis_dielu(s)) return true;
    // A label as the label sheets write one: a count and a plate or a
    // profile with its sizes.
    const base::figury::BezZapisu ticho;
    return !plechy::stitky_plechov(plochy::Texty{plochy::TextovyZaznam{s, 0.0, 0.0, 0, 2.5}}).empty();
}

List inventura(dxf::entities::Document& doc, bool len_hrany, bool bloky, bool kruzky) {
    List l;
    std::vector<const dxf::entities::Entity*> tenke, krivky, srafy;
    bool hrany = false;  // a part edge drawn in the model space
    Zber z{doc, l, drawing::poistka::Rozpocet(doc.filename()), {}};
    std::vector<std::pair<QString, QString>> cesta;
    // A drawing a Bocad export marked draws its parts on the export's layer
    // of part views, whatever the weight of its lines.
    const bool bocad = len_hrany && drawing::diely::ma_appid_bocad(doc);
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        const T t = e->type();
        if (t == T::Insert) {
            const auto* ins = e->as<dxf::entities::Insert>();
            z.rozpocet.tik();
            // A position balloon on a flat sheet: the reading that takes it says so.
            if (!bloky && kruzky)
                if (std::optional<stitky::Kruzok> k = stitky::kruzok(*e)) {
                    const Rozsah b = box_entity(*e);
                    if (konecny(b)) {
                        z.kruzky.emplace_back(l.entity.size(), std::move(*k));
                        z.pridaj(e, nullptr, e->handle(), cesta);
                    }
                    continue;
                }
            z.atributy(*ins, nullptr, cesta);
            z.blok(*ins, dxf::geom::Matrix44(), cesta, bloky);
            continue;
        }
        if (len_hrany && je_kresba(t) && !plochy::je_hrana(*e) &&
            !(bocad && drawing::diely::vrstva_dielov_bocad(e->dxf().get_str("layer")))) {
            if (t == T::Circle || t == T::Arc || t == T::LWPolyline || t == T::Polyline) tenke.push_back(e);
            if (t == T::Ellipse || t == T::Spline) krivky.push_back(e);
            if (t == T::Hatch) srafy.push_back(e);
            // A dot is no edge and no annotation either: an item whatever
            // its weight.
            if (drawing::diely::bodka(*e)) z.entita(*e, nullptr, cesta);
            continue;
        }
        hrany = hrany || (len_hrany && je_kresba(t));
        z.entita(*e, nullptr, cesta);
    }
    // Thinner than the part edges: only where the drawing draws some.
    if (hrany) {
        l.tenke_kruhy = tenke_kruhy(doc, tenke);
        l.tenke_krivky = tenke_krivky(doc, krivky, l.tenke_kruhy);
        if (std::any_of(tenke.begin(), tenke.end(), [](const dxf::entities::Entity* x) { return uzavrety(*x); })) {
            std::vector<std::pair<const dxf::entities::Entity*, Rozsah>> ine;
            for (const dxf::entities::Entity* e : doc.modelspace()) ine.emplace_back(e, box_entity(*e));
            l.tenke_obrysy = tenke_obrysy(doc, tenke, ine);
        }
        for (const dxf::entities::Entity* e : srafy)
            if (const Rozsah b = box_entity(*e); konecny(b)) l.tenke_srafy.push_back(b);
    }

    l.polozka_entity.assign(l.entity.size(), -1);
    auto nova = [&](Polozka p) {
        for (size_t i : p.entity) l.polozka_entity[i] = int(l.polozky.size());
        l.polozky.push_back(std::move(p));
    };
    for (const auto& [i, k] : z.kruzky) {
        Polozka p;
        p.druh = Polozka::Druh::kruzok;
        p.entity = {i};
        p.box = l.boxy[i];
        p.cx = k.x, p.cy = k.y;
        p.text = k.text;
        nova(std::move(p));
    }
    // Open pieces chained by their ends; a chain whose every end meets
    // another is a closed outline.
    std::vector<size_t> kusy;
    std::vector<std::pair<Uzol, Uzol>> kus_konce;
    base::Zhluky<2> body_koncov(0.001);
    const auto uzol = [&](const dxf::tags::Vec3& p) -> std::optional<Uzol> {
        if (!(std::fabs(p.x) < 4e15) || !(std::fabs(p.y) < 4e15)) return std::nullopt;
        return body_koncov.pridaj({p.x, p.y});
    };
    for (size_t i = 0; i < l.entity.size(); ++i) {
        if (l.polozka_entity[i] >= 0) continue;
        const dxf::entities::Entity& e = *l.entity[i];
        const T t = e.type();
        Polozka p;
        p.entity = {i};
        p.box = l.boxy[i];
        if (je_text(t)) {
            for (const QString& s : riadky_textu(e)) {
                if (!text_polozky(s)) continue;
                Polozka q = p;
                q.druh = Polozka::Druh::text;
                q.text = s;
                nova(std::move(q));
            }
            continue;
        }
        if (je_kota(t)) {
            p.druh = Polozka::Druh::kota;
            p.text = plochy_text(e.dxf().get_str("text"));
            nova(std::move(p));
            continue;
        }
        if (const std::optional<dxf::tags::Vec3> b = drawing::diely::bodka(e)) {
            p.druh = Polozka::Druh::bodka;
            p.cx = b->x, p.cy = b->y;
            nova(std::move(p));
            continue;
        }
        if (t == T::Hatch) {
            p.druh = Polozka::Druh::srafa;
            nova(std::move(p));
            continue;
        }
        if (je_plocha(t)) {
            p.druh = Polozka::Druh::plocha;
            nova(std::move(p));
            continue;
        }
        if (t == T::Circle) {
            const plochy::Kruh k = plochy::_kruh_wcs(e);
            if (!(k.r > 0) || !std::isfinite(k.r)) continue;
            p.druh = Polozka::Druh::kruh;
            p.cx = k.cx, p.cy = k.cy, p.r = k.r;
            nova(std::move(p));
            continue;
        }
        // A polyline that draws a circle is that circle.
        if (t == T::LWPolyline || t == T::Polyline)
            if (const std::vector<std::unique_ptr<dxf::entities::Entity>> a = plochy::obluky_kruhu_polylinie(e);
                !a.empty()) {
                const plochy::Kruh k = plochy::_kruh_wcs(*a.front());
                p.druh = Polozka::Druh::kruh;
                p.cx = k.cx, p.cy = k.cy, p.r = k.r;
                nova(std::move(p));
                continue;
            }
        if (uzavrety(e)) {
            p.druh = Polozka::Druh::obrys;
            nova(std::move(p));
            continue;
        }
        const auto k = konce(e);
        if (!k) continue;
        const std::optional<Uzol> a = uzol(k->first), b = uzol(k->second);
        if (!a || !b) continue;
        kusy.push_back(i);
        kus_konce.emplace_back(*a, *b);
    }
    std::unordered_map<Uzol, std::vector<size_t>> uzly;
    for (size_t j = 0; j < kusy.size(); ++j) {
        uzly[kus_konce[j].first].push_back(j);
        uzly[kus_konce[j].second].push_back(j);
    }
    base::DisjointSets sady(kusy.size());
    for (const auto& [u, v] : uzly)
        for (size_t j = 1; j < v.size(); ++j) sady.join(v[0], v[j]);
    // An end meets another piece: one of another entity, so that copies of
    // one piece placed at one place through two blocks close nothing.
    const auto stretne = [&](size_t j, const Uzol& u) {
        const QString& h = l.handle[kusy[j]];
        return std::any_of(uzly[u].begin(), uzly[u].end(),
                           [&](size_t q) { return q != j && (h.isEmpty() || l.handle[kusy[q]] != h); });
    };
    for (const std::vector<size_t>& sada : sady.sets()) {
        bool uzavreta = true;
        for (size_t j : sada)
            for (const Uzol& u : {kus_konce[j].first, kus_konce[j].second})
                if (!stretne(j, u)) uzavreta = false;
        if (uzavreta && sada.size() >= 2) {
            Polozka p;
            p.druh = Polozka::Druh::obrys;
            p.box = l.boxy[kusy[sada.front()]];
            for (size_t j : sada) {
                p.entity.push_back(kusy[j]);
                p.box = spolu(p.box, l.boxy[kusy[j]]);
            }
            nova(std::move(p));
            continue;
        }
        // A chain of three pieces or more with two free ends close to each
        // other: an outline open by that gap.
        if (sada.size() >= 3) {
            std::vector<Uzol> volne;
            for (size_t j : sada)
                for (const Uzol& u : {kus_konce[j].first, kus_konce[j].second})
                    if (!stretne(j, u) && volne.size() < 3) volne.push_back(u);
            if (volne.size() == 2 && volne[0] != volne[1]) {
                OtvorenyObrys o;
                o.box = l.boxy[kusy[sada.front()]];
                for (size_t j : sada) {
                    o.entity.push_back(kusy[j]);
                    o.box = spolu(o.box, l.boxy[kusy[j]]);
                }
                const std::array<double, 2>& a = body_koncov.prvy(volne[0]);
                const std::array<double, 2>& b = body_koncov.prvy(volne[1]);
                o.xa = a[0], o.ya = a[1], o.xb = b[0], o.yb = b[1];
                const double medzera = std::hypot(b[0] - a[0], b[1] - a[1]);
                if (medzera > MEDZERA_OBRYSU && medzera <= 0.2 * std::min(o.box.x1 - o.box.x0, o.box.y1 - o.box.y0))
                    l.otvorene_obrysy.push_back(std::move(o));
            }
        }
        // On a sheet whose parts are told by their line weight, the straight
        // pieces of an open chain (lines, polylines) drawn as part edges are
        // one item: an edge no view takes is drawing lost from the parts.
        if (len_hrany) {
            Polozka p;
            p.druh = Polozka::Druh::ciara;
            for (size_t j : sada) {
                const size_t i = kusy[j];
                const T t = l.entity[i]->type();
                if (t != T::Line && t != T::LWPolyline && t != T::Polyline) continue;
                p.box = p.entity.empty() ? l.boxy[i] : spolu(p.box, l.boxy[i]);
                p.entity.push_back(i);
            }
            if (!p.entity.empty()) nova(std::move(p));
        }
        // The curved pieces of an open chain stand on their own: an arc, an
        // elliptic arc, a spline.
        for (size_t j : sada) {
            const size_t i = kusy[j];
            const dxf::entities::Entity& e = *l.entity[i];
            Polozka p;
            p.entity = {i};
            p.box = l.boxy[i];
            if (e.type() == T::Arc) {
                const plochy::Kruh k = plochy::_kruh_wcs(e);
                if (!(k.r > 0) || !std::isfinite(k.r)) continue;
                p.druh = Polozka::Druh::oblk;
                p.cx = k.cx, p.cy = k.cy, p.r = k.r;
            } else if (e.type() == T::Ellipse) {
                p.druh = Polozka::Druh::elipsa;
            } else if (e.type() == T::Spline) {
                p.druh = Polozka::Druh::krivka;
            } else {
                continue;
            }
            nova(std::move(p));
        }
    }
    return l;
}

std::optional<std::vector<double>> figury_oznacenia(const QString& s) {
    namespace fg = base::figury;
    static const py::Re DLZKA(u"\\s*(?:[-–—]\\s*[0-9]+(?:[.,][0-9]+)?)?"_s);
    static const py::Re CISLO(u"[0-9]+(?:[.,][0-9]+)?"_s);
    QString t = s;
    if (const qsizetype i = t.indexOf(u' '); i > 0 && fg::tvar(t.left(i)) == fg::Druh::pocet) t = t.mid(i + 1);
    const QRegularExpressionMatch m = plochy::PROFIL_RE().match(t);
    if (!m.hasMatch() || !DLZKA.cely(t.mid(m.capturedEnd()))) return std::nullopt;
    // Each figure read whole; the account reads them for itself, no reading's.
    const fg::BezZapisu ticho;
    std::vector<double> out;
    for (QRegularExpressionMatchIterator it = CISLO.finditer(t); it.hasNext();)
        if (const fg::Figura f = fg::rozmer(it.next().captured()); f.ok()) out.push_back(f.cislo);
    if (out.empty()) return std::nullopt;
    return out;
}

QString opis(const List& l, const Polozka& p) {
    QString co;
    const auto box = [&] {
        return u"x "_s + g1(p.box.x0) + u"…"_s + g1(p.box.x1) + u", y "_s + g1(p.box.y0) + u"…"_s + g1(p.box.y1);
    };
    switch (p.druh) {
        case Polozka::Druh::obrys: {
            QString typ;
            if (p.entity.size() == 1) {
                const T t = l.entity[p.entity.front()]->type();
                typ = t == T::Ellipse ? u"elipsa"_s : t == T::Spline ? u"krivka (SPLINE)"_s : QString();
            }
            co = (typ.isEmpty() ? u"uzavretý obrys "_s : u"uzavretá "_s + typ + u" "_s) + box();
            break;
        }
        case Polozka::Druh::kruh:
            co = u"kružnica r "_s + py::qfmt_g(py::round(p.r, 3)) + u" so stredom x "_s + g1(p.cx) + u", y "_s +
                 g1(p.cy);
            break;
        case Polozka::Druh::oblk:
            co = u"oblúk r "_s + py::qfmt_g(py::round(p.r, 3)) + u" so stredom x "_s + g1(p.cx) + u", y "_s + g1(p.cy);
            break;
        case Polozka::Druh::ciara: {
            QStringList typy;
            for (const size_t i : p.entity) {
                const QString t = QString::fromUtf8(l.entity[i]->dxftype());
                if (!typy.contains(t)) typy << t;
            }
            co = u"neuzavretá čiara hrán dielu ("_s + typy.join(u", "_s) + u", "_s + QString::number(p.entity.size()) +
                 u" ks) "_s + box();
            break;
        }
        case Polozka::Druh::elipsa: co = u"eliptický oblúk "_s + box(); break;
        case Polozka::Druh::krivka: co = u"krivka (SPLINE) "_s + box(); break;
        case Polozka::Druh::srafa: co = u"šrafa "_s + box(); break;
        case Polozka::Druh::plocha: {
            const T t = l.entity[p.entity.front()]->type();
            co = (t == T::MLine    ? u"multičiara (MLINE) "_s
                  : t == T::Face3d ? u"plocha (3DFACE) "_s
                  : t == T::Mesh   ? u"sieť plôch (MESH) "_s
                  : t == T::Trace  ? u"výplň (TRACE) "_s
                                   : u"výplň (SOLID) "_s) +
                 box();
            break;
        }
        case Polozka::Druh::kota:
            co = u"kóta"_s + (p.text.isEmpty() ? QString() : u" „"_s + p.text + u"“"_s) + u" "_s + box();
            break;
        case Polozka::Druh::text:
            co = u"text „"_s + p.text + u"“ (x "_s + g1(p.box.x0) + u", y "_s + g1(p.box.y0) + u")"_s;
            break;
        case Polozka::Druh::kruzok:
            co = u"krúžok pozície „"_s + p.text + u"“ (x "_s + g1(p.cx) + u", y "_s + g1(p.cy) + u")"_s;
            break;
        case Polozka::Druh::bodka:
            co = (l.entity[p.entity.front()]->type() == T::Point  ? u"bod (POINT)"_s
                  : l.entity[p.entity.front()]->type() == T::Line ? u"úsečka dĺžky 0"_s
                                                                  : u"lomená čiara v jednom bode"_s) +
                 u" (x "_s + g1(p.cx) + u", y "_s + g1(p.cy) + u")"_s;
            break;
        case Polozka::Druh::riadok:
            co = u"riadok tabuľky dielov pozície „"_s + p.text + u"“ (x "_s + g1(p.box.x0) + u", y "_s + g1(p.box.y0) +
                 u")"_s;
            break;
    }
    if (!p.entity.empty())
        if (const QString& b = l.blok[p.entity.front()]; !b.isEmpty()) co += u" v bloku „"_s + b + u"“"_s;
    return co;
}

}  // namespace flat::ucet
