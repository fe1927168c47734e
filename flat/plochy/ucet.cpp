/*
 * Records which drawing entities a part's result rests on and checks stated diameters against the
 * drawn ones. Handles are found through a grid index of entity boxes, cached in the drawing's
 * memory and used under the document lock. The account hangs on the result as a shared object:
 * poznac_ucet fills it if there is none, and the later additions replace it with an extended copy,
 * so other holders of the old one see no change. poznac_ucet therefore has to run before those
 * additions, or its data are dropped.
 */
#include "flat/plochy/ucet.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/mriezka.hpp"

namespace flat::plochy {

namespace {

// Key of the document attribute holding a copy's accumulated enlargement as a double;
// zvacsenie_kopie writes it and mm_suboru reads it.
constexpr std::string_view VLB_ZVACSENIE = "_vlb_zvacsenie_kopie";

// The boxes of a drawing's entities and their grid.
struct IndexPrvkov {
    // Handles, boxes and mark flags run in parallel: the number the grid reports is the index into
    // all three, so an entry must be added to each or to none.
    std::vector<QString> handles;
    std::vector<Rozsah> boxy;
    std::vector<char> znacky;  // a text of a part's mark alone
    std::unique_ptr<MriezkaRozsahov> m;
};

bool do_indexu(dxf::entities::TypeId t) {
    using T = dxf::entities::TypeId;
    return t == T::Line || t == T::LWPolyline || t == T::Polyline || t == T::Arc || t == T::Circle || t == T::Spline ||
           t == T::Ellipse || t == T::Text || t == T::MText;
}

// Builds the index on the first call and returns the stored one while the memory keeps it, so
// entities added in between do not appear. Callers hold the document lock, since the drawing's
// memory is changed here.
std::shared_ptr<const IndexPrvkov> index_prvkov(dxf::entities::Document& doc) {
    Pamat& p = pamat(doc);
    if (auto it = p.ine.find("ucet_index"); it != p.ine.end())
        if (const auto* i = std::any_cast<std::shared_ptr<const IndexPrvkov>>(&it->second)) return *i;
    auto idx = std::make_shared<IndexPrvkov>();
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!do_indexu(e->type())) continue;
        Rozsah r;
        if (e->type() == dxf::entities::TypeId::Text || e->type() == dxf::entities::TypeId::MText) {
            const dxf::tags::Vec3 v = dxf::tools::text_point(*e);
            // A text is indexed by its point alone, as a box of no size, so its letters may reach
            // beyond a region that takes it.
            r = {v.x, v.y, v.x, v.y};
        } else {
            dxf::geom::BoundingBox b;
            try {
                b = drawing::poistka::bbox_extents(*e, true);
            } catch (const drawing::ChybaZlozitosti&) {
                // An exceeded complexity limit must reach the caller; swallowed by the next
                // handler, it would pass for an entity without shape.
                throw;
            } catch (const std::exception&) {
                continue;  // an entity whose data describe no shape stands nowhere
            }
            if (!b.has_data) continue;
            r = {b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
        }
        if (!std::isfinite(r.x0) || !std::isfinite(r.y0) || !std::isfinite(r.x1) || !std::isfinite(r.y1)) continue;
        idx->handles.push_back(e->handle());
        idx->boxy.push_back(r);
        idx->znacky.push_back((e->type() == dxf::entities::TypeId::Text || e->type() == dxf::entities::TypeId::MText) &&
                              len_znacka(dxf::entities::shown_text(*e)));
    }
    idx->m = std::make_unique<MriezkaRozsahov>(idx->boxy);
    // The conversion to a pointer to const matters: any_cast needs the exact stored type, and
    // storing `idx` itself would make the lookup above miss and rebuild each time.
    std::shared_ptr<const IndexPrvkov> out = idx;
    p.ine["ucet_index"] = out;
    return out;
}

}  // namespace

std::vector<QString> prvky_v_oblastiach(dxf::entities::Document& doc, const std::vector<Rozsah>& oblasti) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    const std::shared_ptr<const IndexPrvkov> idx = index_prvkov(doc);
    // Flags instead of a list keep a handle from being returned twice when regions overlap, and
    // leave the result in model-space order.
    std::vector<char> vzaty(idx->handles.size(), 0);
    for (const Rozsah& o : oblasti) {
        if (!std::isfinite(o.x0) || !std::isfinite(o.y0) || !std::isfinite(o.x1) || !std::isfinite(o.y1)) continue;
        // The margin is one percent of the longer side plus a small share of the position: a 200
        // by 100 region at the origin is widened by about 2 on each side.
        const double t =
            0.01 * std::max({o.x1 - o.x0, o.y1 - o.y0, 0.0}) + 1e-6 * (1.0 + std::fabs(o.x0) + std::fabs(o.y0));
        const Rozsah w{o.x0 - t, o.y0 - t, o.x1 + t, o.y1 + t};
        // The grid offers candidates; an entity is taken when its box lies wholly inside the
        // widened window, so a line that sticks out is left. Texts that are just a part's mark are
        // skipped.
        idx->m->v_okne(w.x0, w.y0, w.x1, w.y1, [&](int i) {
            const Rozsah& b = idx->boxy[size_t(i)];
            if (w.x0 <= b.x0 && b.x1 <= w.x1 && w.y0 <= b.y0 && b.y1 <= w.y1 && !idx->znacky[size_t(i)])
                vzaty[size_t(i)] = 1;
        });
    }
    std::vector<QString> out;
    for (size_t i = 0; i < vzaty.size(); ++i)
        if (vzaty[i]) out.push_back(idx->handles[i]);
    return out;
}

std::vector<QString> texty_v_bodoch(dxf::entities::Document& doc, const std::vector<std::pair<double, double>>& body) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    const std::shared_ptr<const IndexPrvkov> idx = index_prvkov(doc);
    std::vector<char> vzaty(idx->handles.size(), 0);
    for (const std::pair<double, double>& bod : body) {
        const double x = bod.first, y = bod.second;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        // The tolerance follows the coordinates: at (1000, 500) it is about 0.0015. Unlike in
        // prvky_v_oblastiach, mark texts are accepted here.
        const double t = 1e-6 * (1.0 + std::fabs(x) + std::fabs(y));
        idx->m->v_okne(x - t, y - t, x + t, y + t, [&](int i) {
            const Rozsah& b = idx->boxy[size_t(i)];
            // A text stands at its point.
            if (b.x0 == b.x1 && b.y0 == b.y1 && std::fabs(b.x0 - x) <= t && std::fabs(b.y0 - y) <= t)
                vzaty[size_t(i)] = 1;
        });
    }
    std::vector<QString> out;
    for (size_t i = 0; i < vzaty.size(); ++i)
        if (vzaty[i]) out.push_back(idx->handles[i]);
    return out;
}

bool samotna_znacka(const QString& s) {
    const QString t = base::py::strip(s);
    // The number sign before a mark ("#12") is its caption.
    const qsizetype od = t.startsWith(u'#') ? 1 : 0;
    // The length test comes first, so a lone "#" is refused before the character behind it is
    // read.
    if (t.size() <= od || !t.at(od).isDigit()) return false;
    const base::figury::BezZapisu len_skuska;
    return base::figury::znacka(t).ok();
}

// A text that also reads as a shape does not count as a bare mark and so stays available to
// prvky_v_oblastiach.
bool len_znacka(const QString& s) { return samotna_znacka(s) && !base::figury::tvar(s); }

// Multiplies the scale by the copy's enlargement, 1 when none is stored: 10 with a factor of 2
// gives 20. Zero means no usable value, also when the product overflows.
double mm_suboru(const dxf::entities::Document& doc, double mierka) {
    if (!std::isfinite(mierka) || !(mierka > 0)) return 0.0;
    double f = 1.0;
    if (const std::any* a = doc.attr(VLB_ZVACSENIE))
        if (const double* d = std::any_cast<double>(a)) f = *d;
    const double mm = mierka * f;
    return std::isfinite(mm) && mm > 0 ? mm : 0.0;
}

void zvacsenie_kopie(dxf::entities::Document& doc, double faktor) {
    if (!std::isfinite(faktor) || !(faktor > 0) || faktor == 1.0) return;
    double f = 1.0;
    if (const std::any* a = doc.attr(VLB_ZVACSENIE))
        if (const double* d = std::any_cast<double>(a)) f = *d;
    // Factors accumulate: enlarging by 2 and then by 3 stores 6. Invalid factors and 1 return
    // earlier and leave the attribute untouched.
    doc.set_attr(VLB_ZVACSENIE, f * faktor);
}

void poznac_ucet(drawing::diery::Vysledok& r, std::vector<QString> prvky, double mm, std::vector<Rozsah> oblasti) {
    // The first account stands; a second call changes nothing.
    if (r._ucet.v) return;
    auto u = std::make_shared<drawing::diery::UcetDielu>();
    u->prvky = std::move(prvky);
    for (const Rozsah& o : oblasti) u->oblasti.push_back({o.x0, o.y0, o.x1, o.y1});
    u->mm = mm;
    r._ucet.v = std::move(u);
}

namespace {

// Two points that both carry a radius are taken as two half circles. The sign of a radius is
// ignored and a difference up to 0.02 allowed, so 10 and -10.01 give the diameter 20.
std::optional<double> kruh_obrysu(const drawing::diery::Obrys& o) {
    if (o.size() != 2 || !o[0].r || !o[1].r) return std::nullopt;
    const double r = std::fabs(*o[0].r);
    if (!(r > 0) || std::fabs(r - std::fabs(*o[1].r)) > 0.02) return std::nullopt;
    return 2.0 * r;
}

}  // namespace

PriemeryDielu priemery_dielu(const drawing::diery::Vysledok& r) {
    PriemeryDielu p;
    for (const drawing::diery::Diera& d : r.diery) {
        // Slotted holes have no single diameter to compare and are left out. For a threaded hole
        // of 12, the factors below add 9, 9.6, 10.2 and 10.8.
        if (d.slot != 0.0 || d.slot_y != 0.0) continue;
        p.jednotlive.push_back(d.d);
        if (d.zahlbenie) p.lubovolne.push_back(d.zahlbenie->D);
        // The core circle of a thread is drawn inside its nominal size.
        if (d.zavit)
            for (double f : {0.75, 0.8, 0.85, 0.9}) p.lubovolne.push_back(f * d.d);
    }
    for (const auto& [plocha, o] : r.ak)
        if (const std::optional<double> d = kruh_obrysu(o)) {
            // A round outline goes into both lists, and priemer_proti_dieram relies on that when
            // it takes the discs out again.
            p.lubovolne.push_back(*d);
            p.kotuce.push_back(*d);
        }
    for (const auto& [plocha, obrysy] : r.ik)
        for (const drawing::diery::Obrys& o : obrysy)
            if (const std::optional<double> d = kruh_obrysu(o)) p.jednotlive.push_back(*d);
    if (okruhly_prierez(r)) {
        p.lubovolne.push_back(r.h);
        // The bore of a tube: height 100 with wall 5 gives 90.
        if (r.tw > 0) p.lubovolne.push_back(r.h - 2.0 * r.tw);
    }
    return p;
}

bool okruhly_prierez(const drawing::diery::Vysledok& r) {
    return r.h > 0 && (r.kod == QLatin1String("RO") || r.kod == QLatin1String("RU") || r.kod == QLatin1String("RD") ||
                       r.kod == QLatin1String("R"));
}

bool text_prierezu(const drawing::diery::Vysledok& r, double d, double x, double y,
                   const std::vector<Rozsah>& pohlady) {
    // An empty list of views has to be refused here, since none_of over nothing would be true. A
    // point on a view's edge counts as inside it.
    if (!okruhly_prierez(r) || !(std::fabs(d - r.h) <= 0.05) || pohlady.empty()) return false;
    return std::none_of(pohlady.begin(), pohlady.end(),
                        [&](const Rozsah& o) { return o.x0 <= x && x <= o.x1 && o.y0 <= y && y <= o.y1; });
}

// The allowance is 0.6 up to a diameter of 30 and two percent above it: 1.0 at 50.
bool priemer_sedi(double d, double dielu) { return std::fabs(d - dielu) <= std::max(0.6, 0.02 * dielu); }

QString priemer_proti_dieram(const drawing::diery::Vysledok& r, double d, const QString& co,
                             std::optional<double> pol) {
    PriemeryDielu p = priemery_dielu(r);
    // Removes one entry per disc, so the wide tolerance of priemer_sedi cannot accept a disc
    // before the finer test below. An equal diameter from another source stays in the list.
    for (double k : p.kotuce)
        if (const auto it = std::find(p.lubovolne.begin(), p.lubovolne.end(), k); it != p.lubovolne.end())
            p.lubovolne.erase(it);
    const auto sedi = [&](double x) { return priemer_sedi(d, x); };
    if (std::any_of(p.jednotlive.begin(), p.jednotlive.end(), sedi) ||
        std::any_of(p.lubovolne.begin(), p.lubovolne.end(), sedi))
        return {};
    // The disc the figure states is the drawn one, or another plate.
    const double polkrok = pol.value_or(0.5);
    // With the default half step, a disc of 200 accepts 200.4. A stated 203 is within two percent
    // but not within 0.5, so it gets the disc message, while 210 goes on to the hole message.
    for (double k : p.kotuce) {
        if (std::fabs(d - k) <= polkrok + 1e-6 * k + 1e-9) return {};
        if (sedi(k))
            return co + QString::fromUtf8(" uvádza kotúč Ø") + base::py::qfmt_g(d) +
                   QString::fromUtf8(", obrys v kresbe má Ø") + base::py::qfmt_g(base::py::round(k, 2)) +
                   QString::fromUtf8(" — ktorý platí, sa určiť nedá; ručne");
    }
    std::vector<double> diery;
    for (const drawing::diery::Diera& h : r.diery) diery.push_back(h.d);
    std::sort(diery.begin(), diery.end());
    QStringList t;
    // Repeats are dropped by their printed form, so diameters that format alike are named once.
    for (double x : diery)
        if (const QString s = QString::fromUtf8("Ø") + base::py::qfmt_g(x); !t.contains(s)) t << s;
    return co + QString::fromUtf8(" uvádza dieru Ø") + base::py::qfmt_g(d) +
           QString::fromUtf8(", nakreslená nie je (") +
           (t.isEmpty() ? QString::fromUtf8("diel nemá žiadnu dieru")
                        : QString::fromUtf8("diery dielu sú ") + t.join(QStringLiteral(", "))) +
           QString::fromUtf8(") — NC1 by mal iný priemer, ručne");
}

// Works on a copy, because results copied from one another may share the account. Without an
// account it starts an empty one; handles already present are not filtered out.
void pridaj_do_uctu(drawing::diery::Vysledok& r, const std::vector<QString>& prvky) {
    auto u = std::make_shared<drawing::diery::UcetDielu>(r._ucet.v ? *r._ucet.v : drawing::diery::UcetDielu{});
    u->prvky.insert(u->prvky.end(), prvky.begin(), prvky.end());
    r._ucet.v = std::move(u);
}

// Appends a surrounding box to the copied account and keeps the earlier ones.
void okolie_do_uctu(drawing::diery::Vysledok& r, const Rozsah& o) {
    auto u = std::make_shared<drawing::diery::UcetDielu>(r._ucet.v ? *r._ucet.v : drawing::diery::UcetDielu{});
    u->okolie.push_back({o.x0, o.y0, o.x1, o.y1});
    r._ucet.v = std::move(u);
}

void pomenuj_v_ucte(drawing::diery::Vysledok& r, const std::vector<QString>& prvky) {
    auto u = std::make_shared<drawing::diery::UcetDielu>(r._ucet.v ? *r._ucet.v : drawing::diery::UcetDielu{});
    u->pomenovane.insert(u->pomenovane.end(), prvky.begin(), prvky.end());
    r._ucet.v = std::move(u);
}

// Sets the flag on a copy, leaving the handles and boxes gathered so far in place.
void cely_list(drawing::diery::Vysledok& r) {
    auto u = std::make_shared<drawing::diery::UcetDielu>(r._ucet.v ? *r._ucet.v : drawing::diery::UcetDielu{});
    u->cely_list = true;
    r._ucet.v = std::move(u);
}

}  // namespace flat::plochy
