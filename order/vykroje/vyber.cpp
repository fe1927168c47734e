// Which entities belong to a cut-out (by geometry, never by handle), the
// edges its border cuts, the texts of a neighbour's label, signs of several
// parts, and the section names and whole-sheet line-weight facts the
// reading of a cut-out needs.

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/texty.hpp"
#include "order/susedia.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"

namespace order::vykroje {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

// The comparisons below presuppose x0 <= x1 and y0 <= y1, so callers bring their rectangles
// through here before they grow or compare them; with swapped corners a positive margin would
// shrink the rectangle.
std::vector<Obdlznik> norm(const std::vector<Obdlznik>& o) {
    std::vector<Obdlznik> out;
    out.reserve(o.size());
    for (const Obdlznik& r : o) out.push_back(norm_obdlznik(r));
    return out;
}

std::vector<Obdlznik> zvacsene(const std::vector<Obdlznik>& o, double d) {
    std::vector<Obdlznik> out;
    out.reserve(o.size());
    for (const Obdlznik& r : o) out.push_back(_zvacsi(r, d));
    return out;
}

// The borders count as inside: a text at x 100 belongs to a rectangle from 0 to 100.
bool bod_v(const flat::plochy::Bod& b, const Obdlznik& o) {
    return o.x0 <= b.x && b.x <= o.x1 && o.y0 <= b.y && b.y <= o.y1;
}
bool bod_v_niektorom(const flat::plochy::Bod& b, const std::vector<Obdlznik>& o) {
    return std::any_of(o.begin(), o.end(), [&](const Obdlznik& r) { return bod_v(b, r); });
}
bool box_pretina(const Obdlznik& b, const std::vector<Obdlznik>& o) {
    return std::any_of(o.begin(), o.end(), [&](const Obdlznik& r) { return _pretina(b, r); });
}

// Looks at the type name alone. A thin line passes too, so callers ask je_hrana as well before
// they treat the entity as a part edge.
bool typ_hrany(const dxf::entities::Entity& e) {
    const std::string_view t = e.dxftype();
    return _HRANY_TYPY().contains(QLatin1String(t.data(), qsizetype(t.size())));
}

// A text whose point cannot be found, or is not finite, gives no value; callers then leave it as
// it is, neither foreign nor deleted.
std::optional<flat::plochy::Bod> vlozenie(const dxf::entities::Entity& e) {
    try {
        const dxf::tags::Vec3 p = dxf::tools::text_point(e);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        return flat::plochy::Bod{p.x, p.y};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool je_text(const dxf::entities::Entity& e) { return e.dxftype() == "TEXT" || e.dxftype() == "MTEXT"; }

// The map is created on first use and shared by _statistiky and vycisti_cache.
dd::MapaBehu<std::shared_ptr<const Statistiky>>& _STAT_CACHE() {
    static dd::MapaBehu<std::shared_ptr<const Statistiky>> m;
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// Selecting the entities

double _mm_na_jednotku(const dxf::entities::Document& doc) {
    const long long kod = dxf::tags::to_int(doc.header().get("$INSUNITS"), 0);
    const auto& t = flat::plochy::JEDNOTKY_MM();
    // Clamped before the narrowing to int: 4294967300 would otherwise wrap round to the valid code
    // 4.
    auto it = t.find(int(std::clamp<long long>(kod, -1000000, 1000000)));
    // Callers divide by this factor, so an unknown code or a zero entry becomes 1.0, one
    // millimetre per unit.
    if (it == t.end() || it->second == 0) return 1.0;
    return it->second;
}

double okraj_kot_default(const dxf::entities::Document& doc) {
    std::vector<double> v;
    for (const flat::plochy::TextovyZaznam& t : flat::plochy::zaznamy_textov(doc))
        if (t.h != 0 && std::isfinite(t.h)) v.push_back(t.h);
    std::sort(v.begin(), v.end());
    // The upper median for an even count: heights 2.5 and 3.5 give index 1, so 3.5 and a margin of
    // 28. A drawing without usable heights counts as 2.5, which gives 20.
    const double h = v.empty() ? 2.5 : v[v.size() / 2];
    return OKRAJ_KOT_NASOBOK * h;
}

std::optional<Obdlznik> _bbox_entity(const dxf::entities::Entity& e) {
    dxf::geom::BoundingBox b;
    try {
        b = drawing::poistka::bbox_extents(e, true);
    } catch (const drawing::ChybaZlozitosti&) {
        // This handler must stay ahead of the general one, so that the error leaves the function
        // and does not turn into "no box". rozbal_vlozene and pretinajuce_hrany let it through to
        // their own callers.
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!b.has_data) return std::nullopt;
    // A NaN corner would make the comparisons false and an infinite one would reach across
    // everything, so neither may leave as a box.
    if (!std::isfinite(b.extmin.x) || !std::isfinite(b.extmin.y) || !std::isfinite(b.extmax.x) || !std::isfinite(b.extmax.y))
        return std::nullopt;
    return Obdlznik{b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
}

Obdlznik _zvacsi(const Obdlznik& o, double d) { return Obdlznik{o.x0 - d, o.y0 - d, o.x1 + d, o.y1 + d}; }
bool _vnutri(const Obdlznik& b, const Obdlznik& o) { return o.x0 <= b.x0 && b.x1 <= o.x1 && o.y0 <= b.y0 && b.y1 <= o.y1; }
// Touching counts as meeting: with the grown border at x 120, a block starting at 120 is met and
// one starting at 121 is not.
bool _pretina(const Obdlznik& b, const Obdlznik& o) { return b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1; }

// Whether a box lies wholly in the rectangles taken together: in one of
// them, or covered by several that meet or overlap (a view framed by two
// rectangles side by side). Each cell between the edges of the rectangles
// that reach into the box is covered by one of them.
bool _v_obdlznikoch(const Obdlznik& b, const std::vector<Obdlznik>& o) {
    if (std::any_of(o.begin(), o.end(), [&](const Obdlznik& r) { return _vnutri(b, r); })) return true;
    std::vector<const Obdlznik*> v;
    for (const Obdlznik& r : o)
        if (_pretina(b, r)) v.push_back(&r);
    // No single rectangle holds the box, as the test above has shown, so covering it takes at
    // least two that reach into it.
    if (v.size() < 2) return false;
    // Cuts the side a0..a1 at the rectangle edges strictly inside it and returns the middle of
    // each piece. No edge runs through the inside of a piece, so its middle answers for the whole
    // piece.
    auto stredy = [&](double a0, double a1, auto hrany) {
        std::vector<double> h{a0, a1};
        for (const Obdlznik* r : v)
            for (const double x : hrany(*r))
                if (a0 < x && x < a1) h.push_back(x);
        std::sort(h.begin(), h.end());
        h.erase(std::unique(h.begin(), h.end()), h.end());
        std::vector<double> s;
        // A horizontal or vertical line has a box of no width on one axis. Its single coordinate
        // is tested itself; without a sample the loops below would not run and the box would pass
        // as covered.
        if (h.size() == 1) s.push_back(h.front());
        for (size_t i = 1; i < h.size(); ++i) s.push_back((h[i - 1] + h[i]) / 2.0);
        return s;
    };
    const std::vector<double> sx = stredy(b.x0, b.x1, [](const Obdlznik& r) { return std::array{r.x0, r.x1}; });
    const std::vector<double> sy = stredy(b.y0, b.y1, [](const Obdlznik& r) { return std::array{r.y0, r.y1}; });
    // For a box from x 10 to 90 and rectangles 0..50 and 50..100 the samples are 30 and 70, both
    // covered. If the second starts at 55, the sample 52.5 lies in the gap and the box is refused.
    for (const double x : sx)
        for (const double y : sy)
            if (std::none_of(v.begin(), v.end(),
                             [&](const Obdlznik* r) { return r->x0 <= x && x <= r->x1 && r->y0 <= y && y <= r->y1; }))
                return false;
    return true;
}

// Opens the block references that reach across the grown border, so that vyber_entit can decide on
// their contents one by one. Returns the number opened. The document is changed in place.
int rozbal_vlozene(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky,
                   std::optional<double> okraj_kot, int urovne) {
    const double okraj = okraj_kot ? *okraj_kot : okraj_kot_default(doc);
    const std::vector<Obdlznik> siroke = zvacsene(norm(obdlzniky), okraj);
    int n = 0;
    // One level of nesting is opened per pass: a reference released by explode is met in the next
    // pass. With four nested blocks and three passes the innermost stays inserted.
    for (int prechod = 0; prechod < urovne; ++prechod) {
        bool zmena = false;
        for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
            const std::optional<Obdlznik> b = _bbox_entity(*e);
            // A block wholly inside stays whole and is later taken by its reference point; one
            // wholly outside, or without a box, is of no concern here.
            if (!b || _v_obdlznikoch(*b, siroke) || !box_pretina(*b, siroke)) continue;
            try {
                dxf::tools::explode(*e);
            } catch (const std::exception&) {
                continue;  // a reference that cannot be exploded stays as it is
            }
            ++n;
            zmena = true;
        }
        // A pass that opened nothing, even because explode failed, would only repeat itself.
        if (!zmena) break;
    }
    // What was remembered about the document was worked out from the entities before the
    // explosion.
    if (n) flat::plochy::pamat(doc).clear();
    return n;
}

// Selects by two rules: part edges by their whole box, everything else by one reference point. The
// result points into the document's entities, so it holds only while they live.
Mnozina vyber_entit(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky,
                    std::optional<double> okraj_kot, std::optional<double> tol,
                    const std::vector<Obdlznik>& ine_obdlzniky, int* vynechane) {
    const double okraj = okraj_kot ? *okraj_kot : okraj_kot_default(doc);
    // The tolerance is kept in millimetres and converted to drawing units. In an inch drawing 0.6
    // mm is about 0.024, so an edge 0.02 outside is still taken and one 0.03 outside is not.
    const double t = tol ? *tol : TOL_HRANA_MM / _mm_na_jednotku(doc);
    const std::vector<Obdlznik> rects = norm(obdlzniky);
    const std::vector<Obdlznik> presne = zvacsene(rects, t), siroke = zvacsene(rects, okraj);
    const std::vector<Obdlznik> ine = norm(ine_obdlzniky);
    const auto s = order::susedia();
    Mnozina out;
    int chyby = 0;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (e->dxftype() == "VIEWPORT") continue;
        std::optional<flat::plochy::Bod> bod;
        try {
            if (typ_hrany(*e) && flat::plochy::je_hrana(*e)) {
                const std::optional<Obdlznik> b = _bbox_entity(*e);
                if (b && _v_obdlznikoch(*b, presne)) out.insert(e);
                // An edge that fails the box test ends here as well; it must not come in through
                // the margin, which is meant for dimensions and texts.
                continue;
            }
            if (s->bod_entity) bod = s->bod_entity(*e);
        } catch (const std::exception&) {
            ++chyby;  // left out; the preparation warns that the part may be incomplete
            continue;
        }
        if (!bod) continue;
        // Inside the rectangles the neighbours are not asked, so an entity where two cut-outs
        // overlap belongs to both.
        if (bod_v_niektorom(*bod, rects)) {
            out.insert(e);
        } else if (bod_v_niektorom(*bod, siroke)) {
            // In the margin the nearer cut-out wins and a tie goes to both. A text at x 105 beside
            // a rectangle ending at 100 is kept if the neighbour starts at 110 (5 against 5), but
            // not if it starts at 108 (5 against 3). The empty test comes first because
            // _vzdialenost throws without rectangles.
            if (ine.empty() || _vzdialenost(*bod, rects) <= _vzdialenost(*bod, ine)) out.insert(e);
        }
    }
    if (vynechane) *vynechane = chyby;
    return out;
}

// ---------------------------------------------------------------------------
// Cut edges and texts

int pocet_hran(const Mnozina& entity) {
    // Edges inside a block reference are not seen: a part held in one inserted block counts 0
    // until the block is opened.
    int n = 0;
    for (const dxf::entities::Entity* e : entity)
        if (typ_hrany(*e) && flat::plochy::je_hrana(*e)) ++n;
    return n;
}

// Counts the edges that reach into the cut-out without lying wholly in it. An edge that je_hrana
// cannot judge is passed over without being reported.
int pretinajuce_hrany(dxf::entities::Document& doc, const std::vector<Obdlznik>& obdlzniky, std::optional<double> tol,
                      const std::vector<Obdlznik>& ine_obdlzniky) {
    if (obdlzniky.empty()) throw base::ValueError(std::string("výkroj bez obdĺžnikov"));
    const double t = tol ? *tol : TOL_HRANA_MM / _mm_na_jednotku(doc);
    const std::vector<Obdlznik> rects = norm(obdlzniky);
    const std::vector<Obdlznik> presne = zvacsene(rects, t), ine = zvacsene(norm(ine_obdlzniky), t);
    double velkost = 0.0;
    for (const Obdlznik& r : rects) velkost = std::max({velkost, r.x1 - r.x0, r.y1 - r.y0});
    int n = 0;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!typ_hrany(*e)) continue;
        try {
            if (!flat::plochy::je_hrana(*e)) continue;
        } catch (const std::exception&) {
            continue;
        }
        const std::optional<Obdlznik> b = _bbox_entity(*e);
        // Reaching in is measured on the exact rectangles, lying inside on the grown ones. With
        // the top at y 50 an edge at 50.5 is therefore not cut. An edge wholly in a neighbour's
        // grown rectangles is that neighbour's own.
        if (!b || _v_obdlznikoch(*b, presne) || !box_pretina(*b, rects) || _v_obdlznikoch(*b, ine)) continue;
        // Edges much longer than the cut-out are not counted: with a largest side of 100, a length
        // of 150 still counts and 150.1 does not.
        if (std::max(b->x1 - b->x0, b->y1 - b->y0) > 1.5 * velkost) continue;
        ++n;
    }
    return n;
}

// Finds the selected texts that stand in a table row or label of another cut-out. It only reports
// them; keep and the document stay unchanged.
Mnozina cudzie_texty(const Mnozina& keep, const std::vector<Obdlznik>& obdlzniky, const Riadky* riadky) {
    const std::vector<Obdlznik> rects = norm(obdlzniky);
    std::vector<Obdlznik> cudzie;
    if (riadky)
        for (const RiadokTabulky& r : *riadky) {
            if (!r.bbox) continue;
            // The anchor decides whose row it is, and the centre of the box stands in for a
            // missing one. A box from x 90 to 150 has its centre at 120, so it is foreign to a
            // cut-out ending at 100 although it reaches into it.
            const flat::plochy::Bod kotva =
                r.kotva ? *r.kotva
                        : flat::plochy::Bod{(r.bbox->x0 + r.bbox->x1) / 2.0, (r.bbox->y0 + r.bbox->y1) / 2.0};
            if (!bod_v_niektorom(kotva, rects)) cudzie.push_back(Obdlznik{r.bbox->x0, r.bbox->y0, r.bbox->x1, r.bbox->y1});
        }
    Mnozina out;
    if (cudzie.empty()) return out;
    for (const dxf::entities::Entity* e : keep) {
        if (!je_text(*e)) continue;
        const std::optional<flat::plochy::Bod> p = vlozenie(*e);
        if (!p) continue;
        // A text inside the cut-out stays its own even where a foreign row's box covers it.
        if (!bod_v_niektorom(*p, rects) && bod_v_niektorom(*p, cudzie)) out.insert(e);
    }
    return out;
}

// Returns the marks of the parts when the drawing shows signs of more than one, else an empty
// list. Two labels are enough by themselves; otherwise positions and sections must both occur at
// least twice.
QStringList _viac_dielov(dxf::entities::Document& doc) {
    const flat::plochy::Texty tx = flat::plochy::zaznamy_textov(doc);
    const auto s = order::susedia();
    if (s->stitky_plechov) {
        const std::vector<order::Stitok> st = s->stitky_plechov(tx);
        if (st.size() >= 2) {
            QStringList out;
            for (const order::Stitok& l : st) out << (l.poz.isEmpty() ? py::strip(l.t) : l.poz);
            return out;
        }
    }
    if (flat::plochy::hlava_nazvu(tx)) return {};
    QStringList pozicie;
    int profily = 0;
    for (const flat::plochy::TextovyZaznam& t : tx) {
        if (const QRegularExpressionMatch m = flat::plochy::POZ_RE().match(t.text); m.hasMatch())
            if (!pozicie.contains(m.captured(1))) pozicie << m.captured(1);
        if (const QRegularExpressionMatch m = flat::plochy::PROFIL_RE().search(t.text); m.hasMatch()) {
            QString p = m.captured(0);
            p.replace(QLatin1Char(','), QLatin1Char('.'));
            // Counts texts that name a known section, not different sections: two parts may share
            // the same profile.
            if (drawing::diery::prierez(p)) ++profily;
        }
    }
    if (pozicie.size() >= 2 && profily >= 2) return pozicie;
    return {};
}

int _bez_riadkov(dxf::entities::Document& doc, const Riadky& riadky) {
    std::vector<Obdlznik> boxy;
    for (const RiadokTabulky& r : riadky)
        if (r.bbox) boxy.push_back(Obdlznik{r.bbox->x0, r.bbox->y0, r.bbox->x1, r.bbox->y1});
    if (boxy.empty()) return 0;
    int n = 0;
    for (dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT")) {
        const std::optional<flat::plochy::Bod> p = vlozenie(*e);
        // The row's border is included: for a row ending at x 50 a text at 50 goes and one at 51
        // stays. Dimensions are not queried, so they survive inside a row.
        if (!p || !bod_v_niektorom(*p, boxy)) continue;
        doc.modelspace().delete_entity(e);
        ++n;
    }
    if (n) flat::plochy::pamat(doc).clear();
    return n;
}

// ---------------------------------------------------------------------------
// Profile names and sheet statistics

bool profil_znamy(const std::optional<QString>& profil) {
    if (!profil || profil->isEmpty()) return false;
    try {
        if (drawing::diery::prierez(*profil)) return true;
        // A name without a known cross-section still counts as known if dstv_name gives it a code
        // other than "?".
        return drawing::diery::dstv_name(*profil).kod != QLatin1String("?");
    } catch (const std::exception&) {
        return false;
    }
}

QString normalizuj_profil(const std::optional<QString>& text) {
    QString t = text.value_or(QString());
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    t.replace(QChar(0x00D7), QLatin1Char('x'));
    // Joining the pieces with one space also trims the ends. The no-break space was replaced
    // before, so it separates words like any other.
    t = py::split(t).join(QLatin1Char(' '));
    if (t.isEmpty()) return t;
    QString bodkou = t;
    bodkou.replace(QLatin1Char(','), QLatin1Char('.'));
    // The whole text is tried before a part of it is searched out, so a name known as it stands is
    // not shortened.
    if (profil_znamy(bodkou)) return bodkou;
    const QRegularExpressionMatch m = flat::plochy::PROFIL_RE().search(t);
    if (!m.hasMatch()) return t;
    QString p = m.captured(0);
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    p = py::split(p).join(QLatin1Char(' '));
    // An unknown name comes back with its spaces tidied but its decimal comma kept.
    return profil_znamy(p) ? p : t;
}

// Facts about the whole sheet, kept per file key. On a hit the document passed in is neither read
// nor changed, so it has to be the drawing stored at that path.
std::shared_ptr<const Statistiky> _statistiky(dxf::entities::Document& doc, const QString& path) {
    std::optional<dd::Kluc> kluc;
    try {
        kluc = dd::kluc(path);
    } catch (const base::IOError&) {
        kluc.reset();  // a file that cannot be examined: computed each time, not kept
    }
    if (kluc)
        if (std::optional<std::shared_ptr<const Statistiky>> hit = _STAT_CACHE().get(*kluc)) return *hit;
    auto st = std::make_shared<Statistiky>();
    const auto s = order::susedia();
    if (s->polia_listu) {
        std::optional<order::FaktyListu> f;
        try {
            f = s->polia_listu(path, doc, flat::plochy::Jedn{1.0, std::nullopt});
        } catch (const std::exception&) {
            // A failed reading of the sheet is not passed on; the facts are then taken from the
            // document itself below.
            f.reset();
        }
        if (f) {
            st->hrana_lw = f->hrana_lw;
            st->hrany_vrstiev = f->hrany_vrstiev;
            st->bez_hrubok = f->bez_hrubok;
            st->list = true;
        }
    }
    flat::plochy::pamat(doc).clear();
    if (!st->list) {
        // In this fallback hrany_vrstiev stays unset and list stays false, which tells the two
        // sources apart.
        st->hrana_lw = flat::plochy::hrana_lw(doc);
        st->bez_hrubok = flat::plochy::bez_hrubok(doc);
        flat::plochy::pamat(doc).clear();
    }
    std::shared_ptr<const Statistiky> hotove = st;
    if (kluc) _STAT_CACHE().set(*kluc, hotove);
    return hotove;
}

// Attaches the whole sheet's facts to a document. A missing fact is written as an empty value, so
// that one from an earlier call does not stay behind.
void _pripni(dxf::entities::Document& doc, const Statistiky& st) {
    doc.set_attr(dd::VLB_HRANA_LW, st.hrana_lw ? std::any(*st.hrana_lw) : std::any());
    doc.set_attr(dd::VLB_HRANY_VRSTIEV, st.hrany_vrstiev ? std::any(*st.hrany_vrstiev) : std::any());
    doc.set_attr(dd::VLB_BEZ_HRUBOK, st.bez_hrubok ? std::any(*st.bez_hrubok) : std::any());
    // Results remembered under the previous attributes must not outlive them.
    flat::plochy::pamat(doc).clear();
}

// Statistics already handed out stay valid, since their holders share ownership; the next
// _statistiky call computes them anew.
void vycisti_cache() { _STAT_CACHE().erase_if([](const dd::Kluc&, const auto&) { return true; }); }

}  // namespace order::vykroje
