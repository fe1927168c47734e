/*
 * Reduces a drawing's texts and round curves to plain records in sheet coordinates and decides
 * from them whether the drawing counts as flat. The record builders share one pattern: strip the
 * text, replace unusable heights and rotations, push the record, then let citanie_textu correct
 * its reading direction. Circles are found by splitting polylines into arcs or by grouping loose
 * arcs, and both ways ask obluky_dookola whether the spans close. A DrzBunky guard keeps one
 * reading of a drawing's cells per thread, which _texty_s_blokmi uses in place of a fresh one.
 * je_plochy draws on the model-space records, line weights and the hooks from susedia().
 */
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"

#include <algorithm>
#include <variant>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/zhluky.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/zakazka_bunky.hpp"
#include "flat/plochy/zakazka_bunky_detail.hpp"

namespace flat::plochy {

namespace py = base::py;

// ---------------------------------------------------------------------------
// World coordinates

std::vector<std::pair<double, double>> _body_wcs(const dxf::entities::Entity& e) {
    const dxf::entities::LWPolyline* p = e.as<dxf::entities::LWPolyline>();
    if (!p) throw base::Error("entita " + std::string(e.dxftype()) + " nie je LWPOLYLINE", "TypeError");
    std::vector<std::pair<double, double>> out;
    for (const dxf::tags::Vec3& v : p->vertices_in_wcs()) out.emplace_back(v.x, v.y);
    return out;
}

Kruh _kruh_wcs(const dxf::entities::Entity& e) {
    // A circle has no direction, so mapping its centre out of the object coordinate system is
    // enough and the angles are fixed at 0 and 360.
    if (e.type() == dxf::entities::TypeId::Circle) {
        const dxf::entities::Circle* c = e.as<dxf::entities::Circle>();
        const dxf::tags::Vec3 s = c->ocs().to_wcs(c->center());
        return {s.x, s.y, c->radius(), 0.0, 360.0};
    }
    const dxf::entities::Arc* a = e.as<dxf::entities::Arc>();
    if (!a) throw base::Error("entita " + std::string(e.dxftype()) + " nie je oblúk ani kružnica", "TypeError");
    const dxf::tags::Vec3 s = a->ocs().to_wcs(a->center());
    // The angles are measured from the end points rather than read from the entity, because its
    // stored angles belong to its own plane. An arc from 0 to 90 with extrusion (0, 0, -1) starts
    // at 180 and ends at 90 on the sheet; after the swap it runs from 90 to 180.
    dxf::tags::Vec3 z = a->start_point(), k = a->end_point();
    // A mirrored arc (extrusion z < 0) runs clockwise on the sheet: its end
    // point starts the counter-clockwise arc.
    if (a->extrusion().z < 0) std::swap(z, k);
    // atan2 gives values from -180 to 180; floor_mod moves them into one turn, so -90 becomes 270.
    auto uhol = [&](const dxf::tags::Vec3& p) {
        return py::floor_mod(py::degrees(std::atan2(p.y - s.y, p.x - s.x)), 360.0);
    };
    return {s.x, s.y, a->radius(), uhol(z), uhol(k)};
}

// Splits the polyline into virtual segments and compares each arc with the first one found. The
// result is all or nothing: a caller may take a non-empty vector as proof of a whole circle and
// read its centre and radius from the front arc, as kruhy_entit does.
std::vector<std::unique_ptr<dxf::entities::Entity>> obluky_kruhu_polylinie(const dxf::entities::Entity& e) {
    std::vector<std::unique_ptr<dxf::entities::Entity>> out;
    const dxf::entities::TypeId t = e.type();
    if (t != dxf::entities::TypeId::LWPolyline &&
        !(t == dxf::entities::TypeId::Polyline && e.as<dxf::entities::Polyline>()->is_2d_polyline()))
        return out;
    if (drawing::diely::sirka_ciary(e) > 0.0) return out;  // a band, filled
    std::vector<std::pair<double, double>> rozpatia;
    std::optional<Kruh> prvy;
    bool kruh = true;
    try {
        dxf::tools::virtual_entities(e, [&](std::unique_ptr<dxf::entities::Entity> p) {
            if (p->type() == dxf::entities::TypeId::Line) {
                // A segment between two vertices drawn twice draws nothing.
                const dxf::tags::Vec3 a = p->dxf().get_vec3("start"), b = p->dxf().get_vec3("end");
                // The permitted length grows with the coordinates, since a double's precision
                // falls with them: at (1000, 1000) it is about 2e-6. A longer straight piece rules
                // the circle out.
                kruh = std::hypot(b.x - a.x, b.y - a.y) <= 1e-9 * (1.0 + std::fabs(a.x) + std::fabs(a.y));
                return kruh;
            }
            if (p->type() != dxf::entities::TypeId::Arc) return kruh = false;
            const Kruh k = _kruh_wcs(*p);
            // Written as !(r > 0) so that a NaN radius is refused together with zero and negative
            // ones.
            if (!(k.r > 0) || !std::isfinite(k.r) || !std::isfinite(k.cx) || !std::isfinite(k.cy)) return kruh = false;
            // Centre and radius share one tolerance scaled by the circle's size and place: for
            // centre (100, 200) and radius 50 it is 0.000351.
            const double tol = 1e-6 * (1.0 + std::fabs(k.cx) + std::fabs(k.cy) + k.r);
            if (prvy && (std::fabs(prvy->cx - k.cx) > tol || std::fabs(prvy->cy - k.cy) > tol ||
                         std::fabs(prvy->r - k.r) > tol))
                return kruh = false;
            if (!prvy) prvy = k;
            double od = std::fmod(k.a0, 360.0);
            if (od < 0) od += 360.0;
            // The span is the counter-clockwise sweep from start to end. From 180 to 0 the
            // remainder is -180, which becomes 180; an arc that ends where it starts gives 0 and
            // counts as a full 360.
            double r = std::fmod(k.a1 - k.a0, 360.0);
            if (r <= 0) r += 360.0;
            rozpatia.emplace_back(od, r);
            out.push_back(std::move(p));
            return true;
        });
    } catch (const base::Error&) {
        kruh = false;  // a polyline of data that draw no curve is no circle
    }
    // Arcs gathered before a failed segment or a thrown error are still in the vector here, so it
    // has to be emptied before returning.
    if (!kruh || out.empty() || !obluky_dookola(rozpatia)) out.clear();
    return out;
}

// Circles and circular polylines are appended during the first pass, while loose arcs are only
// sorted into groups. Closed groups follow in a second pass, once all of their arcs are known. The
// result points at the caller's entities and owns none of them.
std::vector<KruhEntit> kruhy_entit(const std::vector<const dxf::entities::Entity*>& e) {
    std::vector<KruhEntit> out;
    struct Oblk {
        const dxf::entities::Entity* e;
        double od, rozpatie;  // degrees
    };
    // Groups arcs by centre x, centre y and radius together, so concentric arcs of different radii
    // stay apart.
    base::Zhluky<3> kruhy(0.001);
    std::vector<std::vector<Oblk>> oblky;
    std::vector<Kruh> stredy;
    for (const dxf::entities::Entity* x : e) {
        const dxf::entities::TypeId t = x->type();
        if (t == dxf::entities::TypeId::LWPolyline || t == dxf::entities::TypeId::Polyline) {
            const std::vector<std::unique_ptr<dxf::entities::Entity>> a = obluky_kruhu_polylinie(*x);
            // The virtual arcs serve just to measure the circle and die at the end of this block;
            // the entry refers to the polyline itself.
            if (!a.empty()) out.push_back({_kruh_wcs(*a.front()), {x}});
            continue;
        }
        if (t != dxf::entities::TypeId::Circle && t != dxf::entities::TypeId::Arc) continue;
        const Kruh k = _kruh_wcs(*x);
        if (!(k.r > 0) || !std::isfinite(k.r) || !std::isfinite(k.cx) || !std::isfinite(k.cy)) continue;
        if (t == dxf::entities::TypeId::Circle) {
            out.push_back({k, {x}});
            continue;
        }
        // The size is read before the insertion. An index equal to the old size therefore means a
        // new group, and both vectors must grow then to stay in step with the group numbers.
        const size_t n = kruhy.size(), i = kruhy.pridaj({k.cx, k.cy, k.r});
        if (i == n) {
            oblky.emplace_back();
            stredy.push_back(k);
        }
        double od = std::fmod(x->dxf().get_double("start_angle", 0.0), 360.0);
        if (od < 0) od += 360.0;
        // An arc from 350 to 10 gives -340 and hence a span of 20. With both angles absent the
        // defaults 0 and 360 give 0, which becomes a full turn.
        double r = std::fmod(x->dxf().get_double("end_angle", 360.0) - x->dxf().get_double("start_angle", 0.0), 360.0);
        if (r <= 0) r += 360.0;
        if (std::isfinite(od) && std::isfinite(r)) oblky[i].push_back({x, od, r});
    }
    for (size_t i = 0; i < oblky.size(); ++i) {
        std::vector<std::pair<double, double>> u;
        for (const Oblk& o : oblky[i]) u.emplace_back(o.od, o.rozpatie);
        if (!obluky_dookola(u)) continue;
        KruhEntit k{stredy[i], {}};
        // The stored centre comes from the group's first arc together with that arc's own angles,
        // which must be replaced by the full turn.
        k.k.a0 = 0.0, k.k.a1 = 360.0;
        for (const Oblk& o : oblky[i]) k.e.push_back(o.e);
        out.push_back(std::move(k));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Text records

void citanie_textu(const dxf::entities::Entity& e, TextovyZaznam& t) {
    // For an MTEXT the plane's direction alone matters; the generation flags below are not
    // consulted and its rotation stays as the caller set it.
    if (e.type() == dxf::entities::TypeId::MText) {
        // Seen from the other side of its plane, an MTEXT's letters stand
        // below its line as a mirrored TEXT's do.
        t.dolu = e.dxf().get_vec3("extrusion", dxf::tags::Vec3{0, 0, 1}).z < 0;
        return;
    }
    const long long f = e.dxf().get_int("text_generation_flag", 0);
    t.vzad = (f & 2) != 0;
    t.dolu = (f & 4) != 0;
    // Backward and upside down at once is the text turned a half turn about
    // its point (a text mirrored in its own plane and seen from behind).
    if (t.vzad && t.dolu) {
        // The rotation must already be in the record when this function is called, because it is
        // adjusted in place: 30 becomes 210 and 200 becomes 20. Clearing both marks keeps the half
        // turn from being applied again in v_ramci_textu.
        t.rot = (t.rot + 180) % 360;
        t.vzad = t.dolu = false;
    }
}

// Turns the offset from the insertion point back by the text's rotation, then flips the axes of a
// backward or upside-down text. For a text at (10, 10) with rotation 90, the point (10, 15) lies 5
// along the line and 0 up; read backward, it lies at -5.
VRamciTextu v_ramci_textu(const TextovyZaznam& t, double x, double y) {
    const double a = py::radians(double(t.rot));
    const double s = t.vzad ? -1.0 : 1.0, u = t.dolu ? -1.0 : 1.0;
    const double dx = x - t.x, dy = y - t.y;
    return {s * (dx * std::cos(a) + dy * std::sin(a)), u * (-dx * std::sin(a) + dy * std::cos(a))};
}

// The inverse of v_ramci_textu, applied to four corners because a turned rectangle needs all of
// them for its upright box. With rotation 90 at the origin, 0 to 10 along and 0 to 2 up give x
// from -2 to 0 and y from 0 to 10. The limits may come in either order.
Rozsah okno_v_ramci_textu(const TextovyZaznam& t, double po0, double po1, double hore0, double hore1) {
    const double a = py::radians(double(t.rot));
    const double s = t.vzad ? -1.0 : 1.0, u = t.dolu ? -1.0 : 1.0;
    Rozsah r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const double po : {po0, po1})
        for (const double hore : {hore0, hore1}) {
            const double x = t.x + po * s * std::cos(a) - hore * u * std::sin(a);
            const double y = t.y + po * s * std::sin(a) + hore * u * std::cos(a);
            r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y), r.x1 = std::max(r.x1, x), r.y1 = std::max(r.y1, y);
        }
    return r;
}

Texty zaznamy_textov(const dxf::entities::Document& doc) {
    Texty out;
    // Both lookups are keyed by entity handle and may be null, so each is tested before use.
    const std::unordered_map<QString, QString>* atributy = drawing::diely::atributy_rozlozenia(doc);
    const std::unordered_set<QString>* peciatky = drawing::diely::texty_peciatok(doc);
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT")) {
        const bool mtext = e->type() == dxf::entities::TypeId::MText;
        const QString text = py::strip(dxf::entities::shown_text(*e));
        if (text.isEmpty()) continue;
        double h = dxf::entities::shown_height(*e);
        // Later code measures distances in text heights, so a zero or non-finite height is
        // replaced by 2.5.
        if (h == 0.0 || !std::isfinite(h)) h = 2.5;
        double rot = 0.0;
        // The direction vector decides just when no explicit rotation is stored; atan2 turns it
        // into degrees, so (0, 1) reads as 90.
        if (mtext && !e->dxf().has("rotation") && e->dxf().has("text_direction")) {
            const dxf::tags::Vec3 d = e->dxf().get_vec3("text_direction");
            rot = py::degrees(std::atan2(d.y, d.x));
        } else {
            rot = e->dxf().get_double("rotation", 0.0);
            // An MTEXT's rotation is in its own plane's axes: seen from the
            // other side, its line runs mirrored across y.
            if (mtext && e->dxf().get_vec3("extrusion", dxf::tags::Vec3{0, 0, 1}).z < 0) rot = 180.0 - rot;
        }
        // A rotation that is no number counts as none.
        if (!std::isfinite(rot)) rot = 0.0;
        // Rounds first and wraps afterwards, so the result stays within 0 to 359: 359.6 rounds to
        // 360 and becomes 0, and -90 becomes 270.
        const int r = static_cast<int>(py::floor_mod(py::round_half_even(rot), 360.0));
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        out.push_back(TextovyZaznam{text, p.x, p.y, r, h});
        // Runs on the stored record after its rotation is set, since it may turn that rotation by
        // 180.
        citanie_textu(*e, out.back());
        if (atributy && !mtext)
            if (const auto it = atributy->find(e->handle()); it != atributy->end()) out.back().atribut = it->second;
        if (peciatky && peciatky->count(e->handle()) > 0) out.back().peciatka = true;
    }
    return out;
}

namespace {

// Carries the state of one collecting run. The budget is shared by all references of the drawing,
// so many small blocks count together; the records gathered before an error remain in `out`.
struct ZberAtributov {
    const dxf::entities::Document& doc;
    drawing::poistka::Rozpocet rozpocet;
    std::map<QString, bool> ma_vlozenie;
    Texty out{};

    bool vklada(const QString& meno) {
        // The answer is remembered per block name, including false for a name with no block, so a
        // block placed many times is scanned once.
        if (const auto it = ma_vlozenie.find(meno); it != ma_vlozenie.end()) return it->second;
        bool ma = false;
        if (const dxf::entities::BlockLayout* b = doc.blocks().get(meno))
            for (const dxf::entities::Entity* e : *b)
                if (e->type() == dxf::entities::TypeId::Insert) {
                    ma = true;
                    break;
                }
        ma_vlozenie.emplace(meno, ma);
        return ma;
    }

    void vlozenie(const dxf::entities::Insert& ins, int hlbka) {
        for (const dxf::entities::Entity* a : ins.attribs()) {
            // Counted before the visibility test, so hidden attributes use up the budget too.
            rozpocet.tik();
            // Bit 1 of an attribute's flags marks it invisible.
            if (!a || (a->dxf().get_int("flags", 0) & 1)) continue;
            const QString tag = py::strip(a->dxf().get_str("tag"));
            const QString text = py::strip(dxf::entities::shown_text(*a));
            if (tag.isEmpty() || text.isEmpty()) continue;
            double h = a->dxf().get_double("height", 0.0);
            if (h == 0.0 || !std::isfinite(h)) h = 2.5;
            double rot = a->dxf().get_double("rotation", 0.0);
            if (!std::isfinite(rot)) rot = 0.0;
            const dxf::tags::Vec3 p = dxf::tools::text_point(*a);
            out.push_back(TextovyZaznam{text, p.x, p.y,
                                        static_cast<int>(py::floor_mod(py::round_half_even(rot), 360.0)), h, tag});
            citanie_textu(*a, out.back());
            out.back().peciatka = true;
        }
        // A reference met in model space arrives with depth 3 and its nested ones with 2, 1 and 0.
        // At 0 the attributes above are still read, but nothing more is expanded, which also ends
        // a block that contains itself. Blocks without nested references skip the costly
        // expansion.
        if (hlbka <= 0 || !vklada(ins.name())) return;
        // The vector owns the virtual entities, so it must outlive the loop that recurses into
        // them.
        std::vector<std::unique_ptr<dxf::entities::Entity>> virt = dxf::tools::virtual_entities(ins);
        rozpocet.tik(virt.size());
        for (const auto& v : virt)
            if (const auto* vn = v->as<dxf::entities::Insert>()) vlozenie(*vn, hlbka - 1);
    }
};

}  // namespace

Texty atributy_vlozeni(const dxf::entities::Document& doc) {
    ZberAtributov z{doc, drawing::poistka::Rozpocet(doc.filename()), {}};
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        try {
            z.vlozenie(*e->as<dxf::entities::Insert>(), 3);
        } catch (const drawing::ChybaZlozitosti&) {
            // Has to precede the general handler: an exceeded budget ends the whole reading,
            // whereas any other failure costs just the rest of one reference.
            throw;
        } catch (const std::exception&) {
            // a reference that cannot be expanded gives what it gave so far
        }
    }
    return z.out;
}

// Takes position and height from the layout record, not from the text entity, because those are
// the values on the paper. A text without a finite position is dropped, while an unusable height
// falls back to 2.5.
Texty zaznamy_rozlozeni(const dxf::entities::Document& doc) {
    Texty out;
    for (const drawing::diely::TextRozlozenia& t : drawing::diely::texty_rozlozeni(doc)) {
        const QString text = py::strip(dxf::entities::shown_text(*t.text));
        if (text.isEmpty() || !std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        const double h = t.h > 0.0 && std::isfinite(t.h) ? t.h : 2.5;
        double rot = t.text->dxf().get_double("rotation", 0.0);
        if (!std::isfinite(rot)) rot = 0.0;
        const QString tag =
            t.text->type() == dxf::entities::TypeId::Attrib ? py::strip(t.text->dxf().get_str("tag")) : QString();
        out.push_back(
            TextovyZaznam{text, t.x, t.y, static_cast<int>(py::floor_mod(py::round_half_even(rot), 360.0)), h, tag});
        citanie_textu(*t.text, out.back());
    }
    return out;
}

namespace {

// Exact comparison of the doubles works because both sides pass through the same rounding to one
// decimal before a key is made.
struct KlucTextu {
    QString text;
    double x, y;
    bool operator==(const KlucTextu&) const = default;
};
struct HashKlucaTextu {
    size_t operator()(const KlucTextu& k) const noexcept {
        // The multipliers keep the two coordinate hashes from cancelling: with a plain XOR, each
        // point with x equal to y would hash like its text alone.
        return qHash(k.text) ^ (std::hash<double>()(k.x) * 31u) ^ (std::hash<double>()(k.y) * 1000003u);
    }
};

}  // namespace

namespace {

struct DrzanaPamat {
    // Compared by address as the identity of the drawing, never dereferenced here and not owned;
    // the drawing must stay alive while the guard stands.
    const dxf::entities::Document* doc = nullptr;
    PamatBuniek pamat;
};
// One reading per thread, set by the outermost guard and deleted by it, so a guard has to be
// destroyed on the thread that made it.
thread_local DrzanaPamat* t_pamat = nullptr;

}  // namespace

DrzBunky::DrzBunky(const dxf::entities::Document& doc) {
    if (t_pamat) return;  // an outer guard (of this drawing or another) keeps its own reading
    auto* p = new DrzanaPamat{&doc, {}};
    try {
        p->pamat.bunky = bunky(doc);
    } catch (const std::exception&) {
        p->pamat.bunky.clear();  // as _texty_s_blokmi: no further texts
    }
    p->pamat.slova.reserve(p->pamat.bunky.size());
    for (const Bunka& b : p->pamat.bunky) p->pamat.slova.insert(py::upper(py::strip(b.text)));
    t_pamat = p;
    vlastna_ = true;
}

DrzBunky::~DrzBunky() {
    // An inner guard owns nothing and leaves the reading to the outer one.
    if (!vlastna_) return;
    delete t_pamat;
    t_pamat = nullptr;
}

const PamatBuniek* _pamat_buniek(const dxf::entities::Document& doc) {
    // A reading held for another drawing gives null, and the caller then reads the cells itself.
    return t_pamat && t_pamat->doc == &doc ? &t_pamat->pamat : nullptr;
}

Texty _texty_s_blokmi(const dxf::entities::Document& doc, const Texty& tx) {
    std::unordered_set<KlucTextu, HashKlucaTextu> kluce;
    // Rounding lets slightly different positions match: 12.31 and 12.34 both become 12.3, while
    // 12.36 becomes 12.4. The set holds the keys of `tx` alone, so cells are not compared with one
    // another.
    for (const TextovyZaznam& t : tx) kluce.insert({t.text, py::round(t.x, 1), py::round(t.y, 1)});
    Texty out = tx;
    auto pridaj = [&](const std::vector<Bunka>& bunky) {
        for (const Bunka& b : bunky)
            if (!kluce.count({b.text, py::round(b.x, 1), py::round(b.y, 1)}))
                out.push_back(TextovyZaznam{b.text, b.x, b.y, 0, b.vyska});
    };
    if (const PamatBuniek* p = _pamat_buniek(doc)) {
        pridaj(p->bunky);
        return out;
    }
    try {
        pridaj(bunky(doc));
    } catch (const std::exception&) {
        // the records gathered so far stand
    }
    return out;
}

bool nadpis_designation(const QString& t) {
    return base::figury::bez_diakritiky(py::strip(t)) == QLatin1String("designation");
}

// Works in two passes, so an exact DESIGNATION wins over another caption standing earlier in the
// list. The returned pointer leads into `tx` and is valid as long as that vector is left
// unchanged.
const TextovyZaznam* hlava_nazvu(const Texty& tx) {
    using namespace Qt::StringLiterals;
    // The lookahead refuses a caption that runs on into a further letter; the tail allows a full
    // stop and then a colon or number sign. Built once and kept for later calls.
    static const py::Re ZNACKA(
        u"(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) + u")(?![^\\W\\d_])\\.?\\s*[:#]?"_s,
        py::RE_I);
    for (const TextovyZaznam& t : tx)
        if (nadpis_designation(t.text)) return &t;
    for (const TextovyZaznam& t : tx) {
        if (!base::figury::len_popis(t.text, base::figury::Slovnik::nazov_pred)) continue;
        bool pocet = false, znacka = false;
        for (const TextovyZaznam& u : tx) {
            // Neighbours must lie less than 1 unit above or below the candidate, which is itself
            // left out.
            if (&u == &t || !(std::fabs(u.y - t.y) < 1.0)) continue;
            pocet = pocet || base::figury::popis_stlpca_poctu(u.text);
            const QString s = py::strip(u.text);
            znacka = znacka || ZNACKA.cely(s) || ZNACKA.cely(base::figury::bez_diakritiky(s));
        }
        // A count column is required and a mark column disqualifies the row, so the whole line has
        // to be scanned before deciding.
        if (!pocet || znacka) continue;
        // A title block's head row stands over its one row of cells.
        const double h = t.h != 0.0 ? t.h : 2.5;
        if (std::any_of(tx.begin(), tx.end(), [&](const TextovyZaznam& u) {
                const double dy = u.y - t.y;
                // With y pointing up, the cell's offset is negative: between 1 and 12 units below,
                // and at most ten text heights to either side, which is 25 units at height 2.5.
                return -12.0 < dy && dy < -1.0 && std::fabs(u.x - t.x) <= 10.0 * h;
            }))
            return &t;
    }
    return nullptr;
}

std::optional<double> cislo_textu(const QString& t) {
    static const py::Re re(QStringLiteral(R"re(\d+(?:\.\d+)?)re"));
    QString s = py::strip(t);
    // The comma becomes a point before matching, so "1.234,5" turns into "1.234.5" and is refused,
    // as are "-3" and "5.".
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!re.cely(s)) return std::nullopt;
    return py::parse_finite(s);
}

QString _vedla(const Texty& tx, const QString& label, double dy) {
    const QString l = py::lower(label);
    const TextovyZaznam* stitok = nullptr;
    for (const TextovyZaznam& t : tx)
        if (py::lower(t.text).startsWith(l)) {
            stitok = &t;
            break;
        }
    // The first match alone serves as the label; if nothing stands to its right, the result is
    // empty even when a later text carries the same label.
    if (!stitok) return {};
    const TextovyZaznam* naj = nullptr;
    for (const TextovyZaznam& t : tx) {
        if (&t == stitok) continue;
        if (!(std::fabs(t.y - stitok->y) <= dy) || !(t.x > stitok->x)) continue;
        // Another label on the line is passed over: with the label at x 10, "Pos:" at 30 and "12"
        // at 40, the result is "12".
        if (py::rstrip(t.text).endsWith(QLatin1Char(':'))) continue;
        if (!naj || t.x < naj->x) naj = &t;
    }
    return naj ? naj->text : QString();
}

// ---------------------------------------------------------------------------
// Flat drawings

namespace {

// The sides of a closed plane polyline (its vertices), 1 for any other line;
// a POLYLINE only as a 2D one counts by its sides.
int strany_obrysu(const dxf::entities::Entity& e) {
    // Capped at 8 because je_plochy stops counting there; a closed rectangle gives 4.
    if (const auto* lw = e.as<dxf::entities::LWPolyline>(); lw && lw->closed())
        return int(std::min<size_t>(lw->size(), 8));
    if (const auto* p = e.as<dxf::entities::Polyline>(); p && p->is_closed() && p->is_2d_polyline())
        return int(std::min<size_t>(p->vertices().size(), 8));
    return 1;
}

// Linear DIMENSIONs measure both along x and along y.
bool koty_v_dvoch_smeroch(const dxf::entities::BaseLayout& msp) {
    bool x = false, y = false;
    for (const dxf::entities::Entity* e : msp.query("DIMENSION")) {
        // The low four bits of the type hold the kind, 0 being a linear dimension; higher bits are
        // flags, so 160 still counts as linear.
        if ((e->dxf().get_int("dimtype", 0) & 15) != 0) continue;
        const double a = e->dxf().get_double("angle", 0.0);
        if (!std::isfinite(a)) continue;
        // Opposite directions measure the same axis, so 270 folds to 90. Angles just under 180
        // count along x as well, hence the test at both ends.
        const double q = py::floor_mod(a, 180.0);
        if (q < 1.0 || q > 179.0) x = true;
        else if (std::fabs(q - 90.0) < 1.0)
            y = true;
        if (x && y) return true;
    }
    return false;
}

}  // namespace

bool je_plochy(dxf::entities::Document& doc) {
    // An entry of the reader: its memory on the document is used by one
    // thread at a time (the lock is recursive, callers may hold it already).
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    const dxf::entities::BaseLayout& msp = doc.modelspace();
    bool ma_vlozenie = false, ma_text = false;
    for (const dxf::entities::Entity* e : msp) {
        const dxf::entities::TypeId t = e->type();
        ma_vlozenie = ma_vlozenie || t == dxf::entities::TypeId::Insert;
        ma_text = ma_text || t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText;
        if (ma_vlozenie && ma_text) break;
    }
    // Each hook is tested before it is called; one that is not set simply leaves its criterion
    // out.
    const std::shared_ptr<const Susedia> s = susedia();
    if (ma_vlozenie && s->kruzky_listu) {
        const auto [kotvy, pocet] = s->kruzky_listu(doc, zaznamy_textov(doc));
        (void)pocet;
        // A single anchor of this kind settles the answer before line weights or the cutting-file
        // test are looked at.
        for (const KotvaListu& k : kotvy)
            if (k.druh == QLatin1String("diel")) return true;
    }
    // Thick edge lines; counting stops at 8, which decides every case below.
    // A drawing without weights (an R12 sheet) dimensioned along and across
    // may draw its part as one closed polyline: each of its sides is an edge
    // line. (A cutting file's outline with a stray dimension is none.)
    int hrub = 0;
    const BezHrubok& bez = bez_hrubok(doc);
    const bool koty_bez_vah = bez && std::holds_alternative<ParKot>(*bez) && koty_v_dvoch_smeroch(msp);
    for (const dxf::entities::Entity* e : msp.query("LINE LWPOLYLINE POLYLINE")) {
        const bool hruba = (_lw(*e) >= HRUBA && !_os(*e)) || (bez && je_hrana(*e));
        if (!hruba) continue;
        // In a dimensioned drawing without weights a single closed rectangle adds 4 and reaches
        // the threshold of 2 below; otherwise it adds 1 and falls short.
        hrub += koty_bez_vah ? strany_obrysu(*e) : 1;
        if (hrub >= 8) break;
    }
    bool plochy = false;
    if (ma_vlozenie) {
        // Blocks may bring thick lines of their own, so a few of them need the part header as
        // support, while 8 or more need just a text.
        plochy = hrub >= 2 && hrub < 8 && s->hlavicka_advance_detail && s->hlavicka_advance_detail(zaznamy_textov(doc));
        plochy = plochy || (hrub >= 8 && ma_text);
    } else {
        plochy = hrub >= 2 && ma_text;
    }
    // A flame-cutting file is drawn 1:1 in lines of any weight: thick edges
    // make no flat drawing of it (a sheet drawn to a scale dimensions it or
    // states the scale, and draws more than the plate's loops).
    if (plochy && s->vypalok_kazdej_hrubky && s->vypalok_kazdej_hrubky(doc)) return false;
    return plochy;
}

}  // namespace flat::plochy
