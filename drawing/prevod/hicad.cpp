#include "drawing/prevod/hicad.hpp"
#include "drawing/prevod/hicad_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/prevod/hicad_rez.hpp"
#include "drawing/diery/texty.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "drawing/diery/posuny_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace ddl = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

QString repr_f(double v) { return QString::fromStdString(base::py::repr(v)); }

bool hicad_skryta(const QString& vrstva) { return vrstva.toUpper().startsWith(u"LE_HIDDEN"_s); }

bool hicad_ma_posuny(const std::optional<ZoznamPosunov>& p) { return p && !p->empty(); }

std::optional<double> posun(const std::optional<ZoznamPosunov>& p, std::optional<int> i) {
    if (!i || !p || *i < 0 || static_cast<size_t>(*i) >= p->size()) return std::nullopt;
    return (*p)[*i];
}

bool cele_cisla(const std::vector<Kota>& vod) {
    for (const Kota& k : vod)
        if (!(std::fabs(k.hodnota - std::round(k.hodnota)) < 1e-06)) return false;
    return true;
}

// The real x of a hole `xr` written: where a dimension gives it and every
// figure of the view's dimensions is whole, the whole millimetre; measured
// from the drawing alone, it moves to the whole millimetre only within the
// drawing's precision (HiCAD draws 1:1 between breaks) and is else kept to
// 0.1 mm, so a hole drawn at 40.5 stays there.
double poloha_x(double xr, bool cele_mm, bool z_koty) {
    const double cele = base::py::round(xr, 0);
    if (cele_mm && (z_koty || std::fabs(xr - cele) <= drawing::diery::presnost_kresby(1.0))) return cele + 0.0;
    return base::py::round(xr, 1) + 0.0;
}

// "[18.0, 22.5]": ascending, shortest round-trip with a decimal.
QString zoznam(const std::set<double>& v) {
    QStringList k;
    for (double x : v) k << repr_f(x);
    return u"["_s + k.join(u", "_s) + u"]"_s;
}

// A diameter sign and the figure after it, to the next blank, bracket or
// separator (a comma ends it where no digit follows: "ø 17,5", "Ø18, …");
// digits standing after a blank belong to it ("Ø1 8" is the figure "1 8",
// which is none, not the diameter 1).
const QRegularExpression& PRIEMER() {
    static const QRegularExpression re(
        QStringLiteral("[Øø]\\s*([^\\s)\\];]*[^\\s)\\];,](?:\\s+\\d+(?:[.,]\\d+)?(?![^\\s)\\];,]))*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}
const QRegularExpression& LANGLOCH() {
    static const QRegularExpression re(
        QStringLiteral("langloch\\s*([^\\sx×]+)\\s*[x×]\\s*(\\S+)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& TEKLA_BLOK() {
    static const QRegularExpression re(QStringLiteral("^(Part|Mark|StraightDimension|Bolt|Connection|WeldMark)-\\d"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// The block references of the drawing: by block name (upper case), in the
// model space and in every block, the first of each name; and those of each
// view's annotation blocks by the view's number.
struct Vlozenia {
    QHash<QString, QString> podla_mena;
    QHash<QString, QStringList> pohladov;
    QHash<QString, QString> zrkadlove;  // upper-case block name -> its mirrored placement named
};
Vlozenia vlozenia_blokov(const dxf::entities::Document& doc) {
    Vlozenia out;
    auto zber = [&](const dxf::entities::BaseLayout& l) {
        for (const dxf::entities::Entity* e : l)
            if (e && e->type() == dxf::entities::TypeId::Insert) {
                const QString meno = e->dxf().get_str("name");
                const QString u = base::py::upper(meno);
                if (const std::optional<QString> z = ddl::zrkadlove_vlozenie(*e); z && !out.zrkadlove.contains(u))
                    out.zrkadlove.insert(u, *z);
                if (out.podla_mena.contains(u)) continue;
                out.podla_mena.insert(u, e->handle());
                if (const std::optional<QString> n = ddl::cislo_pohladu(meno)) out.pohladov[*n] << e->handle();
            }
    };
    zber(doc.modelspace());
    for (const dxf::entities::BlockLayout* b : doc.blocks().all()) zber(*b);
    return out;
}

// What one record hands to the sheet's account (drawing::diery::UcetDielu):
// the block references of its views (geometry and annotations) as its own,
// the geometry's apart (no text there is one its reading takes),
// the annotations as read (descriptions, dimensions, hole callouts), and of
// the geometry what its reading took.
struct UcetHicad {
    const Vlozenia& vlozenia;
    std::shared_ptr<UcetDielu> u;

    void pohlad(const QString& view, const std::optional<QString>& ans) {
        if (const auto it = vlozenia.pohladov.constFind(view); it != vlozenia.pohladov.constEnd())
            for (const QString& h : *it) u->prvky.push_back(h), u->bloky.push_back(h);
        if (ans)
            if (const auto it = vlozenia.podla_mena.constFind(base::py::upper(*ans));
                it != vlozenia.podla_mena.constEnd()) {
                u->bloky.push_back(*it);
                u->geometria.push_back(*it);
            }
    }
    void kresba(const PohladHicad& p) { u->prvky.insert(u->prvky.end(), p.prvky.begin(), p.prvky.end()); }
    void diery(const PohladHicad& p) {
        for (const std::vector<QString>& k : p.kruhy_prvky) u->prvky.insert(u->prvky.end(), k.begin(), k.end());
        u->prvky.insert(u->prvky.end(), p.sloty_prvky.begin(), p.sloty_prvky.end());
    }
};

hicad_rez::ObrysPohladu pre_rez(const PohladHicad& p, bool sedlo) {
    hicad_rez::ObrysPohladu r;
    for (const Segment& s : p.obrys) r.ciary.push_back({s.x1, s.y1, s.x2, s.y2});
    r.x0 = p.x0, r.x1 = p.x1, r.y0 = p.y0, r.y1 = p.y1, r.vyska = p.vyska;
    r.zlomy = p.zlomy;
    r.useky = p.useky;
    for (const Obluk& o : p.obluky_obrys) r.obluky.push_back({o.cx, o.cy, o.r, o.zaciatok, o.koniec});
    r.sedlo = sedlo;
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Origin and front-view side

std::pair<QString, QString> zdroj_hicad(const dxf::entities::Document& doc) {
    QStringList tekla;
    bool hicad = false;
    for (const dxf::entities::BlockLayout* b : doc.blocks().all()) {
        const QString n = b->name();
        if (TEKLA_BLOK().match(n).hasMatch()) tekla << n;
        const QString u = base::py::upper(n);
        if (u.startsWith(u"_ANS"_s) || u.startsWith(u"VIEW_"_s)) hicad = true;
    }
    bool part = false;
    for (const QString& n : tekla) part = part || n.startsWith(u"Part-"_s);
    if (part && tekla.size() >= 2)
        return {u"Tekla Structures"_s, u"bloky Part-/Mark-/StraightDimension- (DXF export Tekly)"_s};
    if (!hicad) {
        bool le_all = false, dim49 = false;
        for (const dxf::entities::Entity* e : doc.layers().entries()) {
            const QString n = base::py::lower(e->dxf().get_str("name"));
            le_all = le_all || n == u"le_all"_s;
            dim49 = dim49 || n == u"dim49"_s;
        }
        hicad = le_all && dim49;
    }
    if (hicad) return {u"HiCAD"_s, u"bloky _ANS/VIEW_, vrstvy LE_*/DIM49"_s};
    return {u"neznámy"_s, QString()};
}

bool je_hicad(const QString& path, const ZdrojCad& zdroj) {
    try {
        const ddl::Dokument d = ddl::nacitaj(path);
        if (!d) return false;
        return (zdroj ? zdroj(*d) : zdroj_hicad(*d)).first == u"HiCAD"_s;
    } catch (...) {
        return false;
    }
}

std::optional<StranaDielu> _strana_hicad(const QString& code, const std::vector<PrijatyPohlad>& pp, double tf,
                                         double /*tw*/) {
    if (code != u"U"_s && code != u"L"_s) return std::nullopt;
    const PrijatyPohlad* cel = nullptr;
    for (const PrijatyPohlad& e : pp)
        if (e.plocha == u"v"_s) {
            cel = &e;
            break;
        }
    if (!cel) return std::nullopt;
    const PohladHicad& p = cel->p;
    const double H = p.vyska;
    auto typy = [&](double od, double po) {
        int plne = 0, skryte = 0;
        for (double y : p.hlines) {
            if (!(od < y && y < po)) continue;
            if (std::find(p.hlines_skryte.begin(), p.hlines_skryte.end(), y) != p.hlines_skryte.end()) ++skryte;
            else
                ++plne;
        }
        return std::pair{plne, skryte};
    };
    StranaDielu s;
    s.kod = code;
    if (code == u"U"_s) {
        auto nastav = [&](const QString& k, const QString& v) {
            for (auto& [kk, vv] : s.znaky)
                if (kk == k) {
                    vv = v;
                    return;
                }
            s.znaky.push_back({k, v});
        };
        const auto [pl, sk] = typy(0.5, tf + 3.0);
        const auto [pl2, sk2] = typy(H - tf - 3.0, H - 0.5);
        if (pl + sk + pl2 + sk2 > 0) nastav(u"čelný pohľad"_s, sk + sk2 > pl + pl2 ? u"chrbát"_s : u"otvorená"_s);
        const auto& fb = cel->vw->bbox;
        for (const PrijatyPohlad& e : pp) {
            if (e.plocha != u"p"_s || !e.ref || (*e.ref != u"hore"_s && *e.ref != u"dole"_s)) continue;
            const auto& bb = e.vw->bbox;
            const bool pod = bb[3] <= fb[1] + 0.000001;
            const bool nad = bb[1] >= fb[3] - 0.000001;
            if (!pod && !nad) continue;
            const bool pri = (pod && *e.ref == u"hore"_s) || (!pod && nad && *e.ref == u"dole"_s);
            nastav(u"pohľad "_s + e.vw->view + u" "_s + (pod ? u"pod"_s : u"nad"_s), pri ? u"otvorená"_s : u"chrbát"_s);
        }
        std::set<QString> hodn;
        for (const auto& [k, v] : s.znaky) hodn.insert(v);
        if (hodn == std::set<QString>{u"chrbát"_s}) s.od_chrbta = true;
        else if (hodn == std::set<QString>{u"otvorená"_s})
            s.od_chrbta = false;
        s.rozpor = hodn.size() == 2;
        return s;
    }
    if (!cel->ref || (*cel->ref != u"hore"_s && *cel->ref != u"dole"_s)) return std::nullopt;
    const QString ref_v = *cel->ref;
    const double y_t = ref_v == u"dole"_s ? tf : H - tf;
    const auto [pl, sk] = typy(y_t - 0.6, y_t + 0.6);
    s.znaky.push_back({u"päta"_s, ref_v});
    if (pl + sk == 0) return s;
    const bool k_poz = pl >= sk;
    s.znaky.push_back({u"rameno"_s, k_poz ? u"k pozorovateľovi"_s : u"od pozorovateľa"_s});
    s.zrkadlit_x = (ref_v == u"hore"_s) == k_poz;
    return s;
}

// ---------------------------------------------------------------------------
// Flange holes confirmed by side views

bool zarovnane(const PohladHicad& a, const PohladHicad& b) {
    if (!(std::fabs(a.x0 - b.x0) < 0.5) || !(std::fabs(a.x1 - b.x1) < 0.5)) return false;
    if (a.zlomy.size() != b.zlomy.size()) return false;
    std::vector<double> za = a.zlomy, zb = b.zlomy;
    std::sort(za.begin(), za.end());
    std::sort(zb.begin(), zb.end());
    for (size_t i = 0; i < za.size(); ++i)
        if (!(std::fabs(za[i] - zb[i]) < 0.5)) return false;
    return true;
}

bool v_pasnici(const std::vector<BocnyPohlad>& bocne, const QString& face, double cx, std::optional<double> xr,
               double d, const PohladHicad& pf) {
    for (const BocnyPohlad& b : bocne) {
        std::vector<double> xs;
        double a = 0.0;
        if (zarovnane(*b.pv, pf)) {
            xs = b.znacky(face);
            a = cx;
        } else if (hicad_ma_posuny(b.posv) && xr) {
            for (double zx : b.znacky(face))
                if (const auto s = posun(b.posv, usek(*b.pv, zx))) xs.push_back(zx + *s);
            a = *xr;
        } else {
            continue;
        }
        bool lavy = false, pravy = false;
        for (double x : xs) {
            lavy = lavy || std::fabs(x - (a - d / 2.0)) <= 1.0;
            pravy = pravy || std::fabs(x - (a + d / 2.0)) <= 1.0;
        }
        if (lavy && pravy) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Part conversion

namespace {

struct Cast {
    Vysledok& v;
    const ddl::RiadokDielov& r;
    double dlzka;  // the part length, possibly from the dimensions
    QString code;
    double h = 0, b = 0, tw = 0, tf = 0;
};

// The geometry of the views of one part, each built alone: a view the
// geometry reader cannot build is left out (reported when it is checked).
struct Geometria {
    std::vector<std::pair<QString, PohladHicad>> poh;
    const PohladHicad* get(const QString& view) const {
        for (const auto& [k, p] : poh)
            if (k == view) return &p;
        return nullptr;
    }
};

// Length from the dimensions of the part's views against the label.
void dlzka_z_kot(Cast& c, const Geometria& geo) {
    std::vector<double> celkove;
    for (const auto& [vid, p] : geo.poh)
        for (const Kota& k : p.vod) {
            const double lo = std::min(k.a.x, k.b.x), hi = std::max(k.a.x, k.b.x);
            if (std::fabs(lo - p.x0) <= 0.6 && std::fabs(hi - p.x1) <= 0.6 &&
                std::find(celkove.begin(), celkove.end(), k.hodnota) == celkove.end())
                celkove.push_back(k.hodnota);
        }
    std::optional<std::pair<double, double>> kandidat;
    if (!celkove.empty()) {
        if (celkove.size() == 1) kandidat = std::pair{celkove.front(), 0.0};
    } else {
        std::vector<std::pair<double, double>> retaze;
        for (const auto& [vid, p] : geo.poh)
            if (auto d = _dlzka_z_kot(pre_posuny(p))) retaze.push_back(*d);
        if (!retaze.empty()) {
            double mn = retaze.front().first, mx = mn;
            for (const auto& x : retaze) mn = std::min(mn, x.first), mx = std::max(mx, x.first);
            if (mx - mn < 0.01) kandidat = retaze.front();
        }
    }
    if (!kandidat) return;
    const auto [L, u] = *kandidat;
    const std::optional<double> nova = _dlzka_podla_kot(c.r.dlzka, L, u);
    if (!nova) {
        c.v.kontrola << u"dĺžka z kót "_s + base::py::qfmt_g(L) + u" ≠ "_s + base::py::qfmt_g(c.r.dlzka) +
                            u" z popisu dielu — nad toleranciu, ručne"_s;
        return;
    }
    if (*nova == c.r.dlzka) return;
    c.v.info << u"dĺžka podľa kót "_s + base::py::qfmt_g(*nova) + u" (popis dielu "_s + base::py::qfmt_g(c.r.dlzka) +
                    u")"_s;
    c.v.varovania << u"dĺžka z kót "_s + base::py::qfmt_g(*nova) + u" ≠ "_s + base::py::qfmt_g(c.r.dlzka) +
                         u" v popise dielu (o "_s + base::py::qfmt_g(std::fabs(*nova - c.r.dlzka), 2) +
                         u" mm) — NC1 podľa kót, over"_s;
    c.dlzka = *nova;
    c.v.dlzka = *nova;
}

// View checks, faces and shifts: the accepted views in member order.
std::vector<PrijatyPohlad> kontrola_pohladov(Cast& c, const std::vector<const ddl::Pohlad*>& members,
                                             const Geometria& geo) {
    std::vector<PrijatyPohlad> pp;
    bool sedlo = false;
    if (c.code == u"RO"_s)
        for (const ddl::Pohlad* m : members)
            for (const QString& t : m->texty)
                if (base::py::lower(t).contains(u"anpassen"_s)) sedlo = true;
    const bool rura = c.code == u"RO"_s || c.code == u"RU"_s;
    for (size_t i = 0; i < members.size(); ++i) {
        const ddl::Pohlad& vw = *members[i];
        const QString pv = u"pohľad "_s + vw.view + u": "_s;
        const PohladHicad* pg = geo.get(vw.view);
        if (!pg) {
            c.v.kontrola << pv + u"chýba geometria"_s;
            continue;
        }
        PohladHicad p = *pg;
        // A view without breaks draws the part's length 1:1: every stated
        // length (the description's, and the dimensions' where they give
        // another) holds it within its last digit and the drawing's
        // precision, so "501" over a bar drawn 500 long is no rounding, even
        // where the dimensions write the drawn 500 and the part would take it.
        if (p.zlomy.empty()) {
            const double kreslena = p.x1 - p.x0;
            bool mimo = false;
            if (drawing::diery::kota_mimo_kresby(c.dlzka, kreslena, 1.0)) {
                c.v.kontrola << pv + u"kreslená dĺžka "_s + base::py::qfmt_f(kreslena, 1) + u" bez zlomov ≠ "_s +
                                    base::py::qfmt_g(c.dlzka);
                mimo = true;
            }
            if (c.r.dlzka != c.dlzka && drawing::diery::kota_mimo_kresby(c.r.dlzka, kreslena, 1.0)) {
                c.v.kontrola << pv + u"kreslená dĺžka "_s + base::py::qfmt_f(kreslena, 1) + u" bez zlomov ≠ "_s +
                                    base::py::qfmt_g(c.r.dlzka) + u" z popisu dielu (kóty "_s +
                                    base::py::qfmt_g(c.dlzka) + u")"_s;
                mimo = true;
            }
            if (mimo) continue;
        }
        // A ring drawn with a line width: its edges are no hole of the
        // line's size, the part manual naming them.
        for (const QString& z : p.pasy) c.v.kontrola << pv + z;
        if (p.elipsy != 0 && !sedlo && !rura) {
            c.v.kontrola << pv + u"elipsa v obryse — tvar zatiaľ ručne"_s;
            continue;
        }
        const double H = p.vyska;
        const Trieda t = klasifikuj(c.code, H, c.h, c.b, c.tf, c.tw, static_cast<int>(i), p.hlines);
        if (!t.chyba.isEmpty()) {
            c.v.kontrola << pv + t.chyba;
            continue;
        }
        // A view is broken along its length only, so a dimension across it
        // states the span it measures 1:1; a figure the drawing does not
        // show names both.
        for (const Kota& k : p.zvi) {
            const double kresba = std::fabs(k.b.y - k.a.y);
            if (!drawing::diery::kota_mimo_kresby(k.hodnota, kresba, 1.0)) continue;
            const QString chyba = pv + u"kóta "_s + base::py::qfmt_g(k.hodnota) + u" meria v kresbe "_s +
                                  base::py::qfmt_g(base::py::round(kresba, 2)) +
                                  u" — text kóty a kresba uvádzajú iný rozmer, ručne"_s;
            if (!c.v.kontrola.contains(chyba)) c.v.kontrola << chyba;
        }
        const QString plocha = t.trieda.value_or(u"x"_s);
        std::optional<QString> ref = t.hrana;
        if (plocha == u"x"_s && c.code == u"B"_s) {
            // A plate's edge view draws its thickness 1:1 across it: the
            // stated thickness holds that span as a figure its drawing, so
            // "Fl 100x11" over an edge drawn 10 thick is no rounding.
            if (drawing::diery::kota_mimo_kresby(c.tf, H, 1.0))
                if (const QString chyba = pv + u"hrúbka "_s + base::py::qfmt_g(c.tf) +
                                          u" z popisu dielu, pohľad na hranu ju kreslí "_s +
                                          base::py::qfmt_g(base::py::round(H, 2)) + u" — ručne"_s;
                    !c.v.kontrola.contains(chyba))
                    c.v.kontrola << chyba;
            continue;
        }
        if (c.code == u"I"_s && plocha == u"v"_s && p.hlines.size() >= 3 && std::fabs(p.hlines[1] - c.tf) > 0.3)
            c.v.kontrola << u"hrúbka pásnice vo výkrese "_s + base::py::qfmt_g(p.hlines[1]) + u" ≠ norma "_s +
                                base::py::qfmt_g(c.tf);
        if (c.code == u"I"_s && plocha == u"p"_s) {
            std::vector<double> mid;
            for (double y : p.hlines_skryte) {
                const double d = std::fabs(y - H / 2.0);
                if (0.3 < d && d < c.tw) mid.push_back(y);
            }
            if (mid.size() >= 2) {
                const double hr = *std::max_element(mid.begin(), mid.end()) - *std::min_element(mid.begin(), mid.end());
                if (std::fabs(hr - c.tw) > 0.3)
                    c.v.kontrola << u"hrúbka stojiny vo výkrese "_s + base::py::qfmt_g(hr) + u" ≠ norma "_s +
                                        base::py::qfmt_g(c.tw);
            }
        }
        if (rura && !p.kruhy.empty()) {
            c.v.kontrola << u"diery v rúre/tyči — zatiaľ ručne"_s;
            continue;
        }
        if (rura && plocha == u"x"_s) {
            const auto& b0 = members.front()->bbox;
            const double c0 = (b0[1] + b0[3]) / 2.0, c1 = (vw.bbox[1] + vw.bbox[3]) / 2.0;
            ref = c1 < c0 ? u"hore"_s : u"dole"_s;
        }
        RieseniePosunov ps = ries_posuny(pre_posuny(p), c.dlzka);
        if (!ps.chyba.isEmpty() && p.kruhy.empty() && p.zlomy.empty() && p.tvar.isEmpty())
            ps = RieseniePosunov{std::nullopt, 0.0, QString()};
        if (!ps.chyba.isEmpty()) {
            c.v.kontrola << pv + ps.chyba;
            continue;
        }
        if (ps.zvysok > KOTA_TOL) {
            c.v.kontrola << pv + u"kóty nesedia (zvyšok "_s + base::py::qfmt_f(ps.zvysok, 1) + u" mm)"_s;
            continue;
        }
        if (ps.zvysok > 0.3 && (!p.kruhy.empty() || !p.sloty.empty())) {
            const QString text = pv + u"kóty sa nesčítajú presne (odchýlka "_s + base::py::qfmt_f(ps.zvysok, 1) +
                                 u" mm) — poloha dier ±"_s + base::py::qfmt_f(ps.zvysok, 1) + u" mm"_s;
            if (ps.zvysok <= family::samokontrola::TOLERANCIA_VYROBY) c.v.info << text + u" (v tolerancii výroby)"_s;
            else
                c.v.varovania << text + u", overiť"_s;
        }
        pp.push_back(PrijatyPohlad{&vw, std::move(p), plocha, ref, ps.posuny, ps.zvysok});
    }
    return pp;
}

struct KontextDier {
    bool durch = false;
    std::set<double> priemery;
    std::vector<double> xs_kruhov;
    bool cele_mm = true;
    QStringList chyby;  // the diameters written that are none, each naming its text
};

// The diameters a view's texts write: each hole mark's ("3xØ22", "2 x ø18,
// 2 x ø22"), the figure after a diameter sign ("ø 17,5"), or the text after
// a sign written alone, each read whole; one that is no diameter ("Ø2O")
// names its text.
KontextDier kontext_dier(const PohladHicad& p) {
    namespace fg = base::figury;
    KontextDier k;
    for (const QString& t : p.texty)
        if (base::py::lower(t).contains(u"durchbohr"_s)) k.durch = true;
    auto pridaj = [&](const QString& text, const QString& hodnota) {
        const fg::Figura f = fg::priemer(u"Ø"_s + hodnota);
        if (f.ok()) k.priemery.insert(f.cislo);
        else if (const QString c = u"text „"_s + text + u"“ pri diere "_s + f.chyba + u" — ručne"_s;
                 !k.chyby.contains(c))
            k.chyby << c;
    };
    for (qsizetype i = 0; i < p.texty.size(); ++i) {
        const QString& t = p.texty[i];
        // A text of hole marks gives the diameter of each.
        if (const std::vector<fg::ZnackaDier> zn = fg::znacky_dier(t); !zn.empty()) {
            for (const fg::ZnackaDier& z : zn)
                if (z.priemer.ok()) k.priemery.insert(z.priemer.cislo);
                else if (const QString c = u"text „"_s + t + u"“ pri diere "_s + z.priemer.chyba + u" — ručne"_s;
                         !k.chyby.contains(c))
                    k.chyby << c;
            continue;
        }
        const QRegularExpressionMatch m = PRIEMER().match(t);
        if (m.hasMatch()) pridaj(t, m.captured(1));
        else if (i + 1 < p.texty.size() && (t == u"Ø"_s || t == u"ø"_s) && !p.texty[i + 1].isEmpty())
            pridaj(t + p.texty[i + 1], p.texty[i + 1]);
    }
    for (const Kruh& c : p.kruhy) k.xs_kruhov.push_back(c.cx);
    k.cele_mm = cele_cisla(p.vod);
    return k;
}

// The hole marks of a view ("3xØ22" and its spellings), each count read
// whole, held against the round holes the view draws: fewer holes of a
// diameter than a mark states is the part's error naming both figures, more
// than all its marks of that diameter state together a warning naming both.
// A count that is no count names its mark; a diameter that is none the
// diameters' reading names.
void znacky_dier_pohladu(Vysledok& v, const QString& pohlad, const PohladHicad& p) {
    namespace fg = base::figury;
    struct ZnackaPoctu {
        double d = 0.0;
        long long najviac = 0, spolu = 0;
        QString text;  // the mark that states the most
    };
    std::vector<ZnackaPoctu> znacky;
    for (const QString& t : p.texty)
        for (const fg::ZnackaDier& m : fg::znacky_dier(t)) {
            if (!m.pocet.ok()) {
                const QString c = u"pohľad "_s + pohlad + u": značka dier „"_s + m.text + u"“: "_s + m.pocet.vyhrada() +
                                  u" — ručne"_s;
                if (!v.kontrola.contains(c)) v.kontrola << c;
                continue;
            }
            if (!m.priemer.ok()) continue;
            auto it = std::find_if(znacky.begin(), znacky.end(),
                                   [&](const ZnackaPoctu& z) { return std::fabs(z.d - m.priemer.cislo) < 0.3; });
            if (it == znacky.end()) it = znacky.insert(znacky.end(), ZnackaPoctu{m.priemer.cislo, 0, 0, {}});
            if (m.pocet.pocet > it->najviac) it->najviac = m.pocet.pocet, it->text = m.text;
            it->spolu = m.pocet.pocet > LLONG_MAX - it->spolu ? LLONG_MAX : it->spolu + m.pocet.pocet;
        }
    for (const ZnackaPoctu& z : znacky) {
        const long long v_kresbe = std::count_if(p.kruhy.begin(), p.kruhy.end(), [&](const Kruh& k) {
            return std::fabs(base::py::round(k.d, 1) - z.d) < 0.3;
        });
        const QString d = base::py::qfmt_g(z.d);
        if (v_kresbe < z.najviac)
            v.kontrola << u"pohľad "_s + pohlad + u": značka dier „"_s + z.text + u"“ uvádza "_s +
                              QString::number(z.najviac) + u" × Ø"_s + d + u", pohľad má "_s +
                              QString::number(v_kresbe) + u" × Ø"_s + d +
                              u" — NC1 by bol bez dier, ktoré značka uvádza; ručne"_s;
        else if (v_kresbe > z.spolu)
            v.varovania << u"pohľad "_s + pohlad + u": značky dier uvádzajú "_s + QString::number(z.spolu) + u" × Ø"_s +
                               d + u", pohľad má "_s + QString::number(v_kresbe) + u" × Ø"_s + d + u" — overiť"_s;
    }
}

// Two circles of one centre and other diameters in a view: the outer one is
// no hole of its own (a countersink, a counterbore or a washer drawn round
// the hole) and the NC1 can hold neither; the part's error names it and the
// hole it stands round. Circles are met through their centres on a grid of
// 0.05, so the work stays linear in them.
void sustredne_kruhy(Vysledok& v, const QString& pohlad, const PohladHicad& p) {
    std::map<std::pair<long long, long long>, std::vector<size_t>> stredy;
    for (size_t i = 0; i < p.kruhy.size(); ++i)
        stredy[{std::llround(p.kruhy[i].cx * 20.0), std::llround(p.kruhy[i].cy * 20.0)}].push_back(i);
    for (const auto& [stred, ii] : stredy) {
        const auto [mn, mx] =
            std::minmax_element(ii.begin(), ii.end(), [&](size_t a, size_t b) { return p.kruhy[a].d < p.kruhy[b].d; });
        const Kruh& vnutri = p.kruhy[*mn];
        const Kruh& von = p.kruhy[*mx];
        if (von.d - vnutri.d < 0.1) continue;
        const QString c = u"pohľad "_s + pohlad + u": kružnica Ø"_s + base::py::qfmt_g(base::py::round(von.d, 2)) +
                          u" okolo diery Ø"_s + base::py::qfmt_g(base::py::round(vnutri.d, 2)) + u" (v kresbe x "_s +
                          base::py::qfmt_g(base::py::round(vnutri.cx, 2)) + u", y "_s +
                          base::py::qfmt_g(base::py::round(vnutri.cy, 2)) +
                          u") nie je dierou — zahĺbenie alebo iný prvok NC1 nezapíše; ručne"_s;
        if (!v.kontrola.contains(c)) v.kontrola << c;
    }
}

// Round holes of one view with circles (face other than "x").
void diery_pohladu(Cast& c, PrijatyPohlad& e, const KontextDier& kx, const std::vector<BocnyPohlad>& bocne,
                   base::Json* mapa, drawing::rezy::Zaznam& zaznam) {
    const PohladHicad& p = e.p;
    const PohladUseky pu = pre_posuny(p);
    // A hole is dimensioned where a dimension's foot stands at it or at a
    // circle beside it that one stands at.
    auto okotovana = [&](double cx) {
        if (_je_okotovana(pu, cx, kx.xs_kruhov)) return true;
        for (double ox : kx.xs_kruhov)
            if (std::fabs(cx - ox) <= 0.6 && _je_okotovana(pu, ox, kx.xs_kruhov)) return true;
        return false;
    };
    auto realne_x = [&](double cx) -> std::optional<double> {
        const auto s = posun(e.posuny, usek(p, cx));
        if (!s) return std::nullopt;
        return poloha_x(cx + *s, kx.cele_mm, okotovana(cx));
    };
    const auto& kr = p.kruhy;

    // Through-drilled groups.
    std::set<size_t> prevrtat;
    if (kx.durch)
        for (const Popis& an : p.popisy) {
            if (!base::py::lower(an.text).contains(u"durchbohr"_s)) continue;
            std::vector<size_t> hit;
            for (size_t j = 0; j < kr.size(); ++j)
                for (const auto& [bx, by] : an.body)
                    if (std::fabs(bx - kr[j].cx) < 0.6 && std::fabs(by - kr[j].cy) < 0.6) {
                        hit.push_back(j);
                        break;
                    }
            if (hit.empty()) {
                c.v.kontrola << u"„durchbohren“ neukazuje na žiadnu dieru"_s;
                continue;
            }
            std::set<size_t> grp(hit.begin(), hit.end());
            for (bool pridal = true; pridal;) {
                pridal = false;
                for (size_t j = 0; j < kr.size(); ++j) {
                    if (grp.count(j)) continue;
                    for (size_t gi : grp) {
                        const Kruh& a = kr[j];
                        const Kruh& b = kr[gi];
                        if (std::fabs(a.d - b.d) < 0.1 && a.vrstva == b.vrstva && std::fabs(a.cx - b.cx) <= 300 &&
                            usek(p, a.cx) == usek(p, b.cx)) {
                            grp.insert(j);
                            pridal = true;
                            break;
                        }
                    }
                }
            }
            prevrtat.insert(grp.begin(), grp.end());
        }

    // Which way a flange view looks.
    bool zhora = true;
    if (e.plocha == u"p"_s) {
        int hore = 0, dole = 0;
        for (const Kruh& k : kr) {
            const auto xr = realne_x(k.cx);
            if (!xr) continue;
            const bool o_ = v_pasnici(bocne, u"o"_s, k.cx, xr, k.d, p);
            const bool u_ = v_pasnici(bocne, u"u"_s, k.cx, xr, k.d, p);
            if (o_ == u_) continue;
            const bool hid = hicad_skryta(k.vrstva);
            if ((o_ && !hid) || (u_ && hid)) ++hore;
            else
                ++dole;
        }
        if (hore > 0 && dole > 0)
            c.v.varovania << u"pásnica: bočný pohľad nejednoznačný ("_s + QString::number(hore) + u"× zhora, "_s +
                                 QString::number(dole) + u"× zdola)"_s;
        if (dole > hore) zhora = false;
        else if (hore == 0)
            c.v.varovania << drawing::diery::PASNICA_NEPOTVRDENA +
                                 u" — predpoklad pohľad zhora (európske premietanie)"_s;
        if (c.code == u"I"_s || c.code == u"M"_s) {
            e.ref = zhora ? u"hore"_s : u"dole"_s;
            if (mapa && !mapa->empty()) (*mapa)["ref"] = e.ref->toStdString();
            zaznam.ref = *e.ref;
        }
    }

    // Holes.
    int nepotvrdene = 0;
    for (size_t j = 0; j < kr.size(); ++j) {
        const Kruh& k = kr[j];
        const auto xr = realne_x(k.cx);
        if (!xr) {
            c.v.kontrola << u"diera v úseku bez kóty (kreslené x="_s + base::py::qfmt_f(k.cx - p.x0, 0) + u")"_s;
            continue;
        }
        const double yr = base::py::round(e.ref && *e.ref == u"dole"_s ? k.cy - p.y0 : p.y1 - k.cy, 1) + 0.0;
        const double d = base::py::round(k.d, 1);
        if (!kx.priemery.empty()) {
            bool ok = false;
            for (double q : kx.priemery) ok = ok || std::fabs(q - d) < 0.3;
            if (!ok)
                c.v.varovania << u"Ø"_s + base::py::qfmt_g(d) + u" nie je v popise výkresu ("_s + zoznam(kx.priemery) +
                                     u")"_s;
        }
        if (!okotovana(k.cx))
            c.v.varovania << u"diera x="_s + base::py::qfmt_g(*xr) + u" bez kóty — poloha odmeraná z kresby v mierke"_s;
        const bool hid = hicad_skryta(k.vrstva);
        QStringList plochy;
        if (e.plocha == u"f"_s) {
            if (prevrtat.count(j)) plochy << u"v"_s << u"h"_s;
            else
                plochy << (hid ? u"h"_s : u"v"_s);
        } else if (e.plocha == u"p"_s) {
            const QString blizka = zhora ? u"o"_s : u"u"_s, vzdialena = zhora ? u"u"_s : u"o"_s;
            const bool o_ = v_pasnici(bocne, u"o"_s, k.cx, xr, d, p);
            const bool u_ = v_pasnici(bocne, u"u"_s, k.cx, xr, d, p);
            if (o_ || u_) {
                if (o_) plochy << u"o"_s;
                if (u_) plochy << u"u"_s;
                QStringList kresba;
                if (prevrtat.count(j)) kresba << u"o"_s << u"u"_s;
                else
                    kresba << (hid ? vzdialena : blizka);
                if (plochy != kresba)
                    c.v.varovania << u"x="_s + base::py::qfmt_g(*xr) + u": bočný pohľad = "_s + plochy.join(u"+"_s) +
                                         u", kresba = "_s + kresba.join(u"+"_s) + u" — platí bočný"_s;
            } else if (prevrtat.count(j)) {
                plochy << u"o"_s << u"u"_s;
                ++nepotvrdene;
            } else {
                plochy << (hid ? vzdialena : blizka);
                if (!bocne.empty())
                    c.v.varovania << u"x="_s + base::py::qfmt_g(*xr) +
                                         u": diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s;
            }
        } else {
            plochy << e.plocha;
        }
        for (const QString& f : plochy) {
            Diera h(f, *xr, yr, d);
            h.neistota = e.zvysok;
            c.v.diery.push_back(std::move(h));
        }
    }
    if (kx.durch) {
        const int m = static_cast<int>(prevrtat.size());
        if (nepotvrdene > 0)
            c.v.varovania << u"„durchbohren“ — "_s + QString::number(nepotvrdene) + u" z "_s + QString::number(m) +
                                 u" dier do oboch pásnic bočný pohľad nepotvrdil, overiť"_s;
        else
            c.v.info << u"„durchbohren“ — "_s + QString::number(m) +
                            u" dier do oboch pásnic (potvrdené bočným pohľadom)"_s;
    }
}

void sloty(Cast& c, const std::vector<PrijatyPohlad>& pp) {
    for (const PrijatyPohlad& e : pp) {
        if (e.plocha == u"x"_s) continue;
        const PohladHicad& p = e.p;
        std::vector<std::pair<double, double>> popis;
        for (const QString& t : p.texty) {
            // The slot's width and length, each read whole.
            const QRegularExpressionMatch m = LANGLOCH().match(t);
            if (!m.hasMatch()) continue;
            const base::figury::Figura a = base::figury::rozmer(m.captured(1)), b = base::figury::rozmer(m.captured(2));
            if (a.ok() && b.ok()) popis.push_back({a.cislo, b.cislo});
            else if (const QString chyba =
                         u"text „"_s + t + u"“ pri oválnej diere "_s + (a.ok() ? b : a).chyba + u" — ručne"_s;
                     !c.v.kontrola.contains(chyba))
                c.v.kontrola << chyba;
        }
        if (!p.sloty.empty() && e.plocha == u"p"_s) {
            c.v.kontrola << u"oválna diera v pásnici — plocha o/u zatiaľ ručne"_s;
            continue;
        }
        const bool cele = cele_cisla(p.vod);
        const PohladUseky pu = pre_posuny(p);
        for (const Slot& s : p.sloty) {
            const auto sh = hicad_ma_posuny(e.posuny) ? posun(e.posuny, usek(p, s.cx)) : std::nullopt;
            if (!sh) {
                c.v.kontrola << u"oválna diera v úseku bez kóty (kreslené x="_s + base::py::qfmt_f(s.cx - p.x0, 0) +
                                    u")"_s;
                continue;
            }
            const double xr = poloha_x(s.cx + *sh, cele, _je_okotovana(pu, s.cx));
            const double yr = base::py::round(e.ref && *e.ref == u"dole"_s ? s.cy - p.y0 : p.y1 - s.cy, 1) + 0.0;
            const double d = base::py::round(s.sirka, 1), dx = base::py::round(s.dx, 1) + 0.0,
                         dy = base::py::round(s.dy, 1) + 0.0;
            const double l = std::max(dx, dy);
            if (!popis.empty()) {
                bool ok = false;
                for (const auto& [a, b] : popis) ok = ok || (std::fabs(a - d) < 0.3 && std::fabs(b - l) < 0.3);
                if (!ok) {
                    QStringList k;
                    for (const auto& [a, b] : popis) k << u"("_s + repr_f(a) + u", "_s + repr_f(b) + u")"_s;
                    c.v.varovania << u"oválna diera "_s + base::py::qfmt_g(d) + u"×"_s + base::py::qfmt_g(l) +
                                         u" nesedí s popisom ["_s + k.join(u", "_s) + u"]"_s;
                }
            }
            if (dx != 0.0 && dy != 0.0) {
                c.v.kontrola << u"x="_s + base::py::qfmt_g(xr) + u": šikmá oválna diera — ručne"_s;
                continue;
            }
            QString face = e.plocha;
            if (face == u"f"_s) face = hicad_skryta(s.vrstva) ? u"h"_s : u"v"_s;
            Diera h(face, xr, yr, d);
            h.neistota = e.zvysok;
            h.slot = dx;
            h.slot_y = dy;
            c.v.diery.push_back(std::move(h));
            c.v.info << u"x="_s + base::py::qfmt_g(xr) + u": oválna diera Ø"_s + base::py::qfmt_g(d) + u" × "_s +
                            base::py::qfmt_g(l);
        }
        if (!popis.empty() && p.sloty.empty())
            c.v.kontrola << u"Langloch v popise, ale oválnu dieru v kresbe nenašiel — ručne"_s;
    }
}

void chybajuce(Cast& c, const std::vector<BocnyPohlad>& bocne) {
    for (const BocnyPohlad& b : bocne) {
        if (!hicad_ma_posuny(b.posv)) continue;
        for (const QString& face : {u"o"_s, u"u"_s}) {
            std::vector<double> hrany;
            for (double zx : b.znacky(face))
                if (const auto s = posun(b.posv, usek(*b.pv, zx))) hrany.push_back(zx + *s);
            std::vector<std::pair<double, double>> diery;
            for (const Diera& d : c.v.diery)
                if (d.plocha == face) diery.push_back({d.x, d.d + d.slot});
            const std::vector<double> chyba = hicad_rez::chybajuce_diery(hrany, diery);
            if (chyba.empty()) continue;
            QStringList xs;
            for (size_t i = 0; i < chyba.size() && i < 6; ++i) xs << base::py::qfmt_f(chyba[i], 0);
            c.v.kontrola << u"bočný pohľad ukazuje "_s + QString::number(chyba.size()) + u" dier v "_s +
                                (face == u"o"_s ? u"hornej"_s : u"spodnej"_s) + u" pásnici, ktoré v NC1 nie sú (x≈"_s +
                                xs.join(u", "_s) + (chyba.size() > 6 ? u"…"_s : QString()) + u") — doplniť ručne"_s;
        }
    }
}

// The sections the block names inside a view's geometry block state, the
// name's counter after its last "_" dropped ("Fl 80x10_00001": Fl 80x10),
// each with the block's name; a name that states no section gives none.
std::vector<std::pair<QString, Rez>> prierezy_blokov(const dxf::entities::Document& doc, const QString& blok) {
    std::vector<std::pair<QString, Rez>> out;
    std::set<QString> videne{base::py::upper(blok)};
    std::vector<std::pair<QString, int>> dalsie{{blok, 0}};
    static const QRegularExpression POCITADLO(QStringLiteral("_\\d+$"));
    while (!dalsie.empty()) {
        const auto [meno, hlbka] = dalsie.back();
        dalsie.pop_back();
        const dxf::entities::BlockLayout* b = doc.blocks().get(meno);
        if (!b || hlbka >= 8) continue;
        for (const dxf::entities::Entity* e : *b) {
            if (!e || e->type() != dxf::entities::TypeId::Insert) continue;
            const QString vnoreny = e->dxf().get_str("name");
            if (!videne.insert(base::py::upper(vnoreny)).second) continue;
            dalsie.push_back({vnoreny, hlbka + 1});
            const QString nazov = base::py::strip(QString(vnoreny).remove(POCITADLO));
            if (nazov == vnoreny || nazov.isEmpty()) continue;
            if (const std::optional<Rez> r = prierez(nazov)) out.push_back({vnoreny, *r});
        }
    }
    return out;
}

bool ten_isty_prierez(const Rez& a, const Rez& b) {
    const auto blizko = [](double x, double y) { return std::fabs(x - y) <= 0.05; };
    return a.kod == b.kod && blizko(a.h, b.h) && blizko(a.b, b.b) && blizko(a.tw, b.tw) && blizko(a.tf, b.tf);
}

}  // namespace

namespace {

// Block names by upper case, a later case-duplicate replacing the earlier.
std::vector<std::pair<QString, QString>> mena_blokov(const dxf::entities::Document& doc) {
    std::vector<std::pair<QString, QString>> names;
    QHash<QString, size_t> index;
    for (const dxf::entities::BlockLayout* b : doc.blocks().all()) {
        const QString u = base::py::upper(b->name());
        if (const auto it = index.constFind(u); it != index.constEnd()) {
            names[*it].second = b->name();
        } else {
            index.insert(u, names.size());
            names.push_back({u, b->name()});
        }
    }
    return names;
}

std::optional<QString> blok_geometrie(const std::vector<std::pair<QString, QString>>& names, const QString& view) {
    const QString pred = ddl::predpona_geometrie(view);
    for (const auto& [k, v] : names)
        if (k.startsWith(pred)) return v;
    return std::nullopt;
}

// Blocks named as HiCAD's views that no description claims and that have
// no HiCAD geometry (another program's view blocks, "VIEW_1001_0" on a
// sheet of labels) make no HiCAD sheet.
bool ma_diely_hicad(const std::vector<ddl::RiadokDielov>& rows, const std::vector<std::pair<QString, QString>>& names) {
    return std::any_of(rows.begin(), rows.end(), [&](const ddl::RiadokDielov& r) {
        return !r.pozicia.isEmpty() || (r._view && blok_geometrie(names, *r._view));
    });
}

}  // namespace

bool cita_hicad(const QString& path, const dxf::entities::Document& doc) {
    const std::shared_ptr<std::vector<ddl::Pohlad>> views = ddl::pohlady(path);
    return views && ma_diely_hicad(ddl::diely_z_pohladov(*views), mena_blokov(doc));
}

std::vector<Vysledok> _spracuj_hicad(const QString& path, dxf::entities::Document& doc) {
    const std::vector<std::pair<QString, QString>> names = mena_blokov(doc);
    auto geometria_bloku = [&](const QString& view) { return blok_geometrie(names, view); };

    const std::shared_ptr<std::vector<ddl::Pohlad>> views = ddl::pohlady(path);
    const std::vector<ddl::RiadokDielov> rows = ddl::diely_z_pohladov(*views);
    // A sheet in which the reader finds no parts of its own: the other
    // readers take it (cita_hicad, the one answer for every caller).
    if (!ma_diely_hicad(rows, names)) return {};
    const Vlozenia vlozenia = vlozenia_blokov(doc);
    std::vector<Vysledok> out;
    out.reserve(rows.size());
    for (const ddl::RiadokDielov& r : rows) {
        if (r.pozicia.isEmpty()) {
            // A view no description claims and no part takes: its own
            // manual record names it.
            if (!r._view) continue;
            Vysledok& v =
                out.emplace_back(QFileInfo(path).completeBaseName() + u"-pohľad"_s + *r._view, 0, QString(), 0.0);
            const auto w =
                std::find_if(views->begin(), views->end(), [&](const ddl::Pohlad& p) { return p.view == *r._view; });
            if (w != views->end() && w->popis_necitany)
                v.kontrola << u"pohľad "_s + *r._view +
                                  u": jeho popis dielu sa neprečítal — diel sa z neho nečítal, ručne"_s;
            else
                v.kontrola
                    << u"pohľad "_s + *r._view +
                           u" bez popisu dielu a pri žiadnom popísanom pohľade — diel sa z neho nečítal, ručne"_s;
            for (const ddl::Pohlad& p : *views)
                if (p.view == *r._view)
                    for (const QString& c : p.chyby)
                        if (!v.kontrola.contains(c)) v.kontrola << c;
            UcetHicad ucet{vlozenia, std::make_shared<UcetDielu>()};
            ucet.pohlad(*r._view, geometria_bloku(*r._view));
            ucet.u->pomenovane = ucet.u->bloky;
            v._ucet.v = ucet.u;
            continue;
        }
        out.emplace_back(r.pozicia, r.pocet, r.profil, r.dlzka);
        Vysledok& v = out.back();
        v.akost = r.akost;
        // The mirrored twin the description asks for, made as every reader's twin.
        if (r.zrkadlo > 0) {
            v.zrkadlo.pozicia = r.pozicia + u"-Z"_s;
            v.zrkadlo.pocet = r.zrkadlo;
        }
        if (!r.kontrola.isEmpty()) v.kontrola << r.kontrola;

        // The part's views: its first labelled view and the views without a
        // description the parts list gave it.
        const ddl::Pohlad* lab = nullptr;
        for (const ddl::Pohlad& w : *views)
            if (w.pozicia == r.pozicia) {
                lab = &w;
                break;
            }
        std::vector<const ddl::Pohlad*> members;
        if (lab) {
            members.push_back(lab);
            for (const ddl::Pohlad& w : *views)
                if (w.pozicia.isEmpty() && r.pohlady.contains(w.view)) members.push_back(&w);
        }
        // What the record answers for on its sheet: its views' blocks; what
        // it read of them is added as it reads.
        UcetHicad ucet{vlozenia, std::make_shared<UcetDielu>()};
        ucet.u->mm = 1.0;
        for (const QString& w : r.pohlady) ucet.pohlad(w, geometria_bloku(w));
        struct Odovzdaj {
            Vysledok& v;
            UcetHicad& u;
            ~Odovzdaj() { v._ucet.v = u.u; }
        } odovzdaj{v, ucet};

        const std::optional<Rez> pr = prierez(r.profil);
        if (!pr) {
            // A figure of the section that is no figure is named, not
            // taken for a section no rule knows.
            if (const QString f = profiles::prierez::chybna_figura(r.profil); !f.isEmpty())
                v.kontrola << u"profil „"_s + r.profil + u"“: "_s + f;
            else
                v.kontrola << (dstv_name(r.profil).kod == u"?"_s
                                   ? u"profil „"_s + r.profil + u"“ zatiaľ nepodporovaný (I, H, U, L)"_s
                                   : u"profil „"_s + r.profil + u"“ nie je v normovej tabuľke"_s);
            // A name several table rows share: both named.
            if (const QString d = profiles::prierez::dovod(r.profil); !d.isEmpty()) v.kontrola << d;
            continue;
        }
        Cast c{v, r, r.dlzka, pr->kod, pr->h, pr->b, pr->tw, pr->tf};
        v.kod = pr->kod;
        v.h = pr->h, v.b = pr->b, v.tw = pr->tw, v.tf = pr->tf, v.r = pr->r;
        if (!lab) continue;
        const bool obluky_diery = c.code != u"RO"_s && c.code != u"RU"_s;
        Geometria geo;
        for (const ddl::Pohlad* w : members) {
            const std::optional<QString> an = geometria_bloku(w->view);
            if (!an) continue;
            // The view's blocks named after a section of the description's
            // kind (a bolt's block is of none): the description's section,
            // or both named.
            {
                std::vector<std::pair<QString, Rez>> bloky = prierezy_blokov(doc, *an);
                std::erase_if(bloky, [&](const auto& b) { return b.second.kod != pr->kod; });
                if (!bloky.empty() && std::none_of(bloky.begin(), bloky.end(),
                                                   [&](const auto& b) { return ten_isty_prierez(b.second, *pr); })) {
                    QStringList mena;
                    for (const auto& b : bloky) mena << u"„"_s + b.first + u"“"_s;
                    v.kontrola << u"pohľad "_s + w->view + u": popis dielu uvádza profil „"_s + r.profil +
                                      u"“, blok kresby pohľadu je pomenovaný profilom "_s + mena.join(u", "_s) +
                                      u" — profil dielu nie je istý, ručne"_s;
                }
            }
            // The view is read from its block as drawn there: a placement
            // that mirrors it shows the other hand of the piece.
            if (const auto z = vlozenia.zrkadlove.constFind(base::py::upper(*an)); z != vlozenia.zrkadlove.constEnd())
                if (const QString t = u"pohľad "_s + w->view + u": "_s + *z +
                                      u" — diel čítaný z bloku tak, ako je v ňom nakreslený, nie zrkadlovo, ako je "
                                      u"vložený; over, či NC1 nemá byť opačný kus"_s;
                    !v.varovania.contains(t))
                    v.varovania << t;
            try {
                geo.poh.push_back({w->view, pohlad_hicad(doc, *w, *an, obluky_diery)});
                ucet.kresba(geo.poh.back().second);
                if (const int n = geo.poh.back().second.vynechane; n > 0)
                    v.varovania
                        << u"pohľad "_s + w->view + u": "_s + QString::number(n) +
                               (n == 1 ? u" prvok kresby vynechaný"_s : u" prvkov kresby vynechaných"_s) +
                               u" (súradnica, polomer alebo uhol nie je číslo) — diel bez neho, overiť kresbu"_s;
            } catch (const ChybaPohladu&) {
                // Refused alone when the view is checked ("chýba geometria").
            }
        }
        // A further labelled view of the same position is not read; when it
        // shows holes the part must not pass as if it had none there.
        for (const ddl::Pohlad& w : *views) {
            if (&w == lab || w.pozicia != r.pozicia) continue;
            const std::optional<QString> an = geometria_bloku(w.view);
            if (!an) continue;
            try {
                const PohladHicad p = pohlad_hicad(doc, w, *an, obluky_diery);
                // Read so far as to know it shows no hole: its drawing is passed by.
                ucet.kresba(p);
                if (!p.kruhy.empty() || !p.sloty.empty())
                    v.kontrola << u"pohľad "_s + w.view + u": ďalší popísaný pohľad dielu "_s + r.pozicia +
                                      u" má diery, prevodník ho nečíta — diery over a doplň ručne"_s;
            } catch (const ChybaPohladu&) {
            }
        }

        dlzka_z_kot(c, geo);
        std::vector<PrijatyPohlad> pp = kontrola_pohladov(c, members, geo);
        v.strana = _strana_hicad(c.code, pp, c.tf, c.tw);

        // Side views: flanges seen edge-on, with their hole-edge marks.
        std::vector<BocnyPohlad> bocne;
        if (c.code == u"I"_s || c.code == u"U"_s || c.code == u"M"_s)
            for (const PrijatyPohlad& e : pp) {
                if (e.plocha != u"v"_s && e.plocha != u"f"_s) continue;
                BocnyPohlad b{&e.p, e.posuny, {}, {}};
                const PohladHicad& p = e.p;
                for (const Znacka& z : p.znacky) {
                    if (std::min(std::fabs(z.x - p.x0), std::fabs(z.x - p.x1)) < 0.6) continue;
                    bool pri_zlome = false;
                    for (double zl : p.zlomy) pri_zlome = pri_zlome || std::fabs(z.x - zl) < 0.6;
                    if (pri_zlome) continue;
                    if (z.dole >= p.vyska - c.tf - 0.6 && z.hore <= p.vyska + 0.6) b.o.push_back(z.x);
                    else if (z.dole >= -0.6 && z.hore <= c.tf + 0.6)
                        b.u.push_back(z.x);
                }
                bocne.push_back(std::move(b));
            }

        std::vector<drawing::rezy::Zaznam> zaznamy;
        bool sedlo = false;
        if (c.code == u"RO"_s)
            for (const ddl::Pohlad* m : members)
                for (const QString& t : m->texty)
                    if (base::py::lower(t).contains(u"anpassen"_s)) sedlo = true;
        for (PrijatyPohlad& e : pp) {
            // The holes of a view the part is read from, save those of a view
            // seen edge-on; a tube's fitted end drawn as ellipses.
            if (e.plocha != u"x"_s) ucet.diery(e.p);
            if (sedlo) ucet.u->prvky.insert(ucet.u->prvky.end(), e.p.elipsy_prvky.begin(), e.p.elipsy_prvky.end());
            const QString ref = e.ref.value_or(QString());
            base::Json mapa = mapa_pohladu_z_usekov(e.p.useky, e.posuny, 0.0, 1.0, e.p.y0, e.p.y1, e.plocha, ref);
            std::optional<size_t> i_mapy;
            if (!mapa.empty()) {
                base::Json kruhy = base::Json::array();
                for (const Kruh& k : e.p.kruhy) kruhy.push_back(base::Json::array({k.cx, k.cy, k.d / 2.0}));
                base::Json koty = base::Json::array();
                for (const Kota& k : e.p.vod)
                    koty.push_back(base::Json::array({k.hodnota, true, base::Json::array({k.a.x, k.b.x})}));
                for (const Kota& k : e.p.zvi)
                    koty.push_back(base::Json::array({k.hodnota, false, base::Json::array({k.a.y, k.b.y})}));
                mapa["kruhy"] = kruhy;
                mapa["koty"] = koty;
                mapa["neistota"] = e.zvysok;
                v.mapa.push_back(std::move(mapa));
                i_mapy = v.mapa.size() - 1;
            }
            zaznamy.push_back(
                hicad_rez::zaznam(e.vw->view, pre_rez(e.p, sedlo), e.plocha, ref, e.posuny, c.code, c.tf, c.h));
            if (e.plocha != u"x"_s) znacky_dier_pohladu(v, e.vw->view, e.p);
            if (e.plocha != u"x"_s) sustredne_kruhy(v, e.vw->view, e.p);
            if (e.p.kruhy.empty() || e.plocha == u"x"_s) continue;
            const KontextDier kx = kontext_dier(e.p);
            for (const QString& t : kx.chyby)
                if (!v.kontrola.contains(t)) v.kontrola << t;
            diery_pohladu(c, e, kx, bocne, i_mapy ? &v.mapa[*i_mapy] : nullptr, zaznamy.back());
        }
        sloty(c, pp);
        if (!zaznamy.empty()) hicad_rez::vyhodnot(v, zaznamy);
        chybajuce(c, bocne);
    }
    return out;
}

}  // namespace drawing::prevod
