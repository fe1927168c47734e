#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/spracuj_diel_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include <QStringList>

#include "base/text.hpp"
#include "tekla/diel/diery.hpp"
#include "tekla/diel/kontroly.hpp"
#include "tekla/diel/obrysy.hpp"
#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/pohlady.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/znacky.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "tekla/proti_kresbe/proti_kresbe.hpp"
#include "tekla/tekla_anonym_detail.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::diel {

PouzitelnyPohlad pouzitelny_pohlad(TPohladPtr v, std::shared_ptr<Pohlad11> m, QString plocha, QString ref,
                                   Posuny posuny, double zvysok) {
    PouzitelnyPohlad e;
    e.tv = v.get();
    e.p = m.get();
    e.plocha = std::move(plocha);
    e.ref = std::move(ref);
    e.posuny = std::move(posuny);
    e.zv = zvysok;
    e.pohlad = std::move(v);
    e.model = std::move(m);
    return e;
}

void _mak(Vysledok& r, const QString& sprava) {
    if (r._mak)
        r._mak->append(sprava);
    else
        r.kontrola.append(sprava);
}

void _mak_vypis(Vysledok& r, const std::vector<PouzitelnyPohlad>& pp) {
    if (!r._mak || r._mak->isEmpty()) return;
    const QStringList odlozene = std::exchange(*r._mak, QStringList{});
    if (pp.empty()) {
        r.kontrola.append(odlozene);
        return;
    }
    QStringList mena;
    for (const PouzitelnyPohlad& e : pp) {
        const QString vid = e.tv ? e.tv->vid : QString();
        if (!mena.contains(vid)) mena.append(vid);
    }
    std::sort(mena.begin(), mena.end(), [](const QString& a, const QString& b) { return a.toStdU32String() < b.toStdU32String(); });
    const QString pouzite = mena.mid(0, 3).join(QStringLiteral(", "));
    for (const QString& s : odlozene) r.varovania.append(s + NEPOUZITY + pouzite + OVERIT_KONIEC);
}

namespace {

using namespace Qt::StringLiterals;

// Two lines of a view's outline that the export to DWG may have drawn for
// one arc of a large radius (tekla_anonym::TETIVY_OBLUKA: on one circle,
// each over at most 30° of it, like the chords of its other arcs): the
// written part has them as the two edges they are drawn, and the record
// names them, since the drawing does not tell an arc from two edges.
void _tetivy_obluka(Stav& st) {
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.tv || !e.p || e.tv->tetivy_obluka.empty()) continue;
        const std::vector<Ciara>& t = e.tv->tetivy_obluka;
        std::vector<char> videne(t.size(), 0);
        const auto rovnaky = [](double ax, double ay, double bx, double by) {
            return std::fabs(ax - bx) <= 1e-6 && std::fabs(ay - by) <= 1e-6;
        };
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t j = i + 1; j < t.size() && !videne[i]; ++j) {
                if (videne[j]) continue;
                const Ciara &a = t[i], &b = t[j];
                // The point they share, and their far ends.
                std::optional<std::array<tekla::tekla_anonym::Bod, 3>> body;
                for (const auto& [sx, sy, ax, ay] :
                     {std::array{a.x1, a.y1, a.x2, a.y2}, std::array{a.x2, a.y2, a.x1, a.y1}})
                    for (const auto& [tx, ty, bx, by] :
                         {std::array{b.x1, b.y1, b.x2, b.y2}, std::array{b.x2, b.y2, b.x1, b.y1}})
                        if (!body && rovnaky(sx, sy, tx, ty))
                            body = std::array<tekla::tekla_anonym::Bod, 3>{{{ax, ay}, {sx, sy}, {bx, by}}};
                if (!body) continue;
                const std::optional<tekla::tekla_anonym::Kruznica> k =
                    tekla::tekla_anonym::_kruh_3_body((*body)[0], (*body)[1], (*body)[2]);
                if (!k) continue;
                videne[i] = videne[j] = 1;
                const Pohlad11& p = *e.p;
                const std::optional<double> xa = detail::rx(st, p, e.posuny, p.x((*body)[0].x), false),
                                            xb = detail::rx(st, p, e.posuny, p.x((*body)[2].x), false);
                QString kde;
                if (xa && xb)
                    kde = u" pri x "_s + base::py::qfmt_g(std::round(std::min(*xa, *xb) * 10) / 10) + u"–"_s +
                          base::py::qfmt_g(std::round(std::max(*xa, *xb) * 10) / 10);
                st.r->varovania << u"pohľad "_s + e.tv->vid + u": dve čiary obrysu"_s + kde +
                                       u" ležia na jednej kružnici R "_s + base::py::qfmt_g(std::round(k->r * p.s)) +
                                       u" ako tetivy oblúka z exportu do DWG — výkres nerozlíši oblúk od dvoch hrán; "
                                       u"v NC1 sú dve hrany, overiť"_s;
            }
    }
}

}  // namespace

void _spracuj_diel_jadro(Stav& st) {
    if (!priprava(st)) return;
    if (!prechod_pohladov(st)) return;
    priprava_dier(st);
    for (std::size_t i = 0; i < st.pp.size(); ++i) {
        if (!pohlad_po_pohlade(st, i)) continue;
        diery_pohladu(st, i);
    }
    kontroly_dier(st);
    obrysy(st);
    _tetivy_obluka(st);
    _proti_kresbe(st);
}

void _proti_kresbe(Stav& st) {
    Vysledok& r = *st.r;
    if (r.zdroj != QStringLiteral("Tekla") || !r.kontrola.isEmpty() || r.kod.isEmpty()) return;
    // A part with bend records is held only against the views that show it
    // developed: a bent plate's face view, through the bands of its whole
    // legs, each carried onto the developed width as the reading carried it.
    const bool ohnuty = !r.ka.empty();
    std::vector<tekla::proti_kresbe::PouzityPohlad> pohlady;
    for (const auto& [i, k] : st.mapy_pp) {
        if (i >= st.pp.size() || k >= r.mapa.size()) continue;
        // Held against the view as drawn, not the copy the reading cleaned.
        const TPohlad* tv = st.pp[i].tv;
        if (const auto it = st.kresba_pohladu.find(tv); it != st.kresba_pohladu.end()) tv = it->second.get();
        if (!ohnuty) {
            pohlady.push_back({tv, st.pp[i].p, r.mapa[k]});
            continue;
        }
        const std::optional<RozvinKresby>& rk = tv->rozvin ? tv->rozvin : st.pp[i].tv->rozvin;
        if (!rk || !rk->kresba || rk->pasy.empty()) continue;
        base::Json m = r.mapa[k];
        base::Json pasy = base::Json::array();
        for (const RozvinKresby::Pas& p : rk->pasy) pasy.push_back(base::Json::array({p.ya, p.yb, p.wa, p.wb}));
        m["pasy"] = pasy;
        base::Json ohyby = base::Json::array();
        for (const drawing::diery::Ohyb& o : r.ka)
            if (const auto* p = std::get_if<drawing::diery::OhybPlechu>(&o))
                ohyby.push_back(base::Json::array({p->x1, p->y1, p->x2, p->y2}));
        m["ohyby"] = ohyby;
        pohlady.push_back({rk->kresba.get(), st.pp[i].p, m});
    }
    if (pohlady.empty()) return;
    // The front view's drawn extent: a view below it sees the part from
    // above, one above it from below.
    std::optional<double> y0_celneho;
    for (const auto& q : pohlady)
        if (tekla::proti_kresbe::plocha_mapy(q.mapa, r.kod) == QStringLiteral("v")) {
            y0_celneho = q.mapa.value("Y0", 0.0);
            break;
        }
    const auto zhora = [&](double y1) -> std::optional<bool> {
        if (!y0_celneho) return std::nullopt;
        return y1 <= *y0_celneho + 1e-6;
    };
    if (r.kod == QStringLiteral("RO"))
        for (auto& q : pohlady)
            if (q.mapa.value("plocha", std::string()) == "x")
                if (const auto z = zhora(q.mapa.value("Y1", 0.0))) q.mapa["zhora"] = *z;
    // The views passed over for their length, held all the same: each
    // through a used view at its scale over the same drawn stretch.
    const std::size_t pouzite = pohlady.size();
    for (const Stav::NepouzityPohlad& n : st.nepouzite) {
        if (!n.tv || !n.p || ohnuty) continue;
        const Pohlad11& p = *n.p;
        const drawing::diery::Trieda t = trieda_pohladu(st, p.vyska, static_cast<int>(n.i_vw), p);
        if (!t.trieda) continue;
        const base::Json* zarovnana = nullptr;
        for (std::size_t j = 0; j < pouzite && !zarovnana; ++j) {
            const auto& q = pohlady[j];
            if (std::fabs(q.mapa.value("s", 0.0) - p.s) < 1e-9 && q.p->X0 <= p.X1 && p.X0 <= q.p->X1)
                zarovnana = &q.mapa;
        }
        if (!zarovnana) continue;
        const QString f = *t.trieda;
        const bool zhora_tu = f == QStringLiteral("p") || (r.kod == QStringLiteral("RO") && f == QStringLiteral("x"));
        pohlady.push_back({n.tv.get(), n.p.get(),
                           tekla::proti_kresbe::mapa_podla(*zarovnana, p.Y0, p.Y1, f, t.hrana.value_or(QString()),
                                                           zhora_tu ? zhora(p.Y1) : std::nullopt)});
    }
    nc1::Part diel;
    try {
        diel = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    } catch (const std::exception&) {
        // A record the writer refuses is named by the writer's own check.
        return;
    }
    r.kontrola.append(tekla::proti_kresbe::porovnaj(diel, pohlady));
    // A bent part's end views and views from an edge show its section, not
    // the developed plate.
    if (ohnuty) return;
    // The views the part was not read from: its end views, and a plate seen
    // from its edge (from above or from below).
    for (const Stav::BocnyPohlad& v : st.koncove) {
        if (!v.tv || !v.p) continue;
        const std::optional<QStringList> e = tekla::proti_kresbe::porovnaj_koniec(diel, *v.tv, *v.p);
        if (!e) continue;
        if (e->isEmpty()) r.pohlady_overene.append(v.tv->vid);
        r.kontrola.append(*e);
    }
    for (const Stav::BocnyPohlad& v : st.hranove) {
        if (!v.tv || !v.p) continue;
        QStringList e;
        for (const char* strana : {"o", "u"}) {
            base::Json m = v.mapa;
            m["plocha"] = strana;
            const QStringList d = tekla::proti_kresbe::porovnaj(diel, {{v.tv.get(), v.p.get(), m}});
            if (d.isEmpty() || e.isEmpty()) e = d;
            if (e.isEmpty()) break;
        }
        if (e.isEmpty()) r.pohlady_overene.append(v.tv->vid);
        r.kontrola.append(e);
    }
    // The details at scales of their own, each placed on the part as the
    // used views show it.
    const std::vector<tekla::proti_kresbe::PouzityPohlad> pouzite_pohlady(pohlady.begin(),
                                                                          pohlady.begin() + std::ptrdiff_t(pouzite));
    for (const Stav::DetailPohladu& d : st.detaily) {
        if (!d.tv || !d.p) continue;
        const std::optional<tekla::proti_kresbe::ZhodaDetailu> z =
            tekla::proti_kresbe::porovnaj_detail(diel, *d.tv, *d.p, pouzite_pohlady);
        if (!z) continue;
        const QString co =
            u"pohľad "_s + d.tv->vid + u": detail „"_s + d.nadpis + u"“ v mierke 1:"_s + base::py::qfmt_g(d.mierka);
        if (z->rozdiely.isEmpty()) {
            r.pohlady_overene.append(d.tv->vid);
            r.info << co + u" súhlasí s dielom ("_s + z->miesto + u")"_s;
            continue;
        }
        const qsizetype n = z->rozdiely.size();
        r.kontrola << co + u" nesedí s dielom: "_s + z->rozdiely.mid(0, 4).join(u"; "_s) +
                          (n > 4 ? u" … (spolu "_s + QString::number(n) + u")"_s : QString()) +
                          u" — výkres si protirečí, ručne"_s;
    }
}

namespace {

// A copy of view `v` with all it holds moved by dy along the sheet's y.
TPohladPtr posunuty(const TPohlad& v, double dy) {
    auto out = std::make_shared<TPohlad>(v);
    TPohlad& t = *out;
    for (Ciara& c : t.segs) c.y1 += dy, c.y2 += dy;
    for (Obluk& o : t.arcs) o.cy += dy;
    for (Bolt& b : t.bolty) {
        for (Kruh& k : b.kruhy) k.cy += dy;
        for (Usecka& u : b.ciary) u.y1 += dy, u.y2 += dy;
        for (KruhG& k : b.oblukyg) k.cy += dy;
    }
    // A horizontal dimension's feet stand at no height, its line at one; a
    // vertical one's feet at their heights.
    for (Kota& k : t.koty)
        if (k.vodorovna) k.ciara += dy;
        else
            k.a.y += dy, k.b.y += dy;
    for (ZnackaDieryGeo& z : t.znacky_dier_geo) z.y += dy;
    for (ZnackaDieryGeo& z : t.znacky_dier_bez_odkazu) z.y += dy;
    for (TextOdkaz& o : t.texty_odkaz) {
        if (o.y) *o.y += dy;
        if (o.ty) *o.ty += dy;
    }
    if (t.elipsy)
        for (Elipsa& e : *t.elipsy) e.y0 += dy, e.y1 += dy;
    if (t.obrys_kresba)
        for (std::vector<double>& b : *t.obrys_kresba)
            if (b.size() >= 2) b[1] += dy;
    if (t.vnutorne_kresba)
        for (std::vector<std::vector<double>>& o : *t.vnutorne_kresba)
            for (std::vector<double>& b : o)
                if (b.size() >= 2) b[1] += dy;
    if (t.ciary_ohybu)
        for (double& y : t.ciary_ohybu->first) y += dy;
    return out;
}

// The views of a Tekla reading whose every sign of projection was third angle,
// each view onto the flanges (walls) above or below the front view moved
// to the other side of it, as far from it: the drawing in first-angle
// placement. None where a sign was first angle, or none told.
std::optional<Pohlady> na_prve_premietanie(const Stav& st, bool bez_znakov = false, bool uvedene = false) {
    // A flat drawing's reader settles the projection itself and hands the
    // views over in first-angle placement.
    if (st.r->zdroj != QStringLiteral("Tekla")) return std::nullopt;
    // Of the sections with two flanges (walls), whose views onto them the
    // projection puts above or below the front view; an angle's view of its
    // other leg is read by rules of its own.
    if (st.code != QStringLiteral("I") && st.code != QStringLiteral("U") && st.code != QStringLiteral("M"))
        return std::nullopt;
    const std::vector<char>& z = st.znaky_premietania;
    // The sheet's own statement of third angle: whatever the views tell.
    if (!uvedene && (bez_znakov ? !z.empty() : z.empty() || std::find(z.begin(), z.end(), 'E') != z.end()))
        return std::nullopt;
    const Pohlad11* cel = _first_front_view(st.pp);
    if (!cel) return std::nullopt;
    std::map<QString, double> posuny;
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.p || !e.tv || e.p == cel || e.plocha != QLatin1String("p")) continue;
        if (e.p->Y1 <= cel->Y0 + 1e-06 || e.p->Y0 >= cel->Y1 - 1e-06)
            posuny[e.tv->vid] = cel->Y0 + cel->Y1 - e.p->Y0 - e.p->Y1;
    }
    if (posuny.empty()) return std::nullopt;
    Pohlady out;
    for (const TPohladPtr& v : st.vs) {
        const auto it = v ? posuny.find(v->vid) : posuny.end();
        out.push_back(it == posuny.end() ? v : posunuty(*v, it->second));
    }
    return out;
}

// A turn of the part as a whole that carries its section onto itself:
// the length reversed (x to L - x), the height (o and u swapped, a web's
// or wall's y to H - y), the front to the back (a flange's y to B - y, a
// hollow section's walls v and h swapped).
struct Obrat {
    bool x = false, vyska = false, zozadu = false;
};

// The turns of `kod` besides none: an I's and a hollow section's all three,
// a channel's only the one in its web's plane.
std::vector<Obrat> obraty(const QString& kod) {
    if (kod == QLatin1String("I") || kod == QLatin1String("M"))
        return {Obrat{false, true, true}, Obrat{true, false, true}, Obrat{true, true, false}};
    if (kod == QLatin1String("U")) return {Obrat{true, true, false}};
    return {};
}

// One point of a record's holes or contours on its face: what it is (a
// hole of its diameter, or a contour point of its kind), its face and place.
struct BodZaznamu {
    QString plocha;
    double x = 0.0, y = 0.0, d = 0.0;
    int druh = 0;  // 0 a hole, 1 an outer contour's, 2 a further outer one's, 3 an inner one's
};

// Every hole and contour point of `r`, turned by `o` (none: as read), in one
// order whatever the order of reading.
std::vector<BodZaznamu> body_zaznamu(const Vysledok& r, std::optional<Obrat> o) {
    const bool dve_steny = r.kod == QLatin1String("M");
    std::vector<BodZaznamu> out;
    const auto pridaj = [&](const QString& f, double x, double y, double d, int druh) {
        BodZaznamu b{f, x, y, d, druh};
        if (o) {
            const bool pasnica = f == QLatin1String("o") || f == QLatin1String("u");
            if (o->x) b.x = r.dlzka - x;
            if (pasnica ? o->zozadu : o->vyska) b.y = (pasnica ? r.b : r.h) - y;
            if (pasnica && o->vyska) b.plocha = f == QLatin1String("o") ? QStringLiteral("u") : QStringLiteral("o");
            if (!pasnica && dve_steny && o->zozadu)
                b.plocha = f == QLatin1String("v") ? QStringLiteral("h") : QStringLiteral("v");
        }
        out.push_back(std::move(b));
    };
    for (const Diera& d : r.diery) pridaj(d.plocha, d.x, d.y, d.d, 0);
    for (const auto& [f, obrys] : r.ak)
        for (const drawing::diery::Bod& b : obrys) pridaj(f, b.x, b.y, 0.0, 1);
    for (const auto& [f, obrysy] : r.ak_dalsie)
        for (const drawing::diery::Obrys& obrys : obrysy)
            for (const drawing::diery::Bod& b : obrys) pridaj(f, b.x, b.y, 0.0, 2);
    for (const auto& [f, obrysy] : r.ik)
        for (const drawing::diery::Obrys& obrys : obrysy)
            for (const drawing::diery::Bod& b : obrys) pridaj(f, b.x, b.y, 0.0, 3);
    const auto kluc = [](const BodZaznamu& b) {
        return std::make_tuple(b.druh, b.plocha, std::round(b.x * 10), std::round(b.y * 10), std::round(b.d * 10));
    };
    std::sort(out.begin(), out.end(), [&](const BodZaznamu& a, const BodZaznamu& b) { return kluc(a) < kluc(b); });
    return out;
}

bool rovnake_body(const std::vector<BodZaznamu>& a, const std::vector<BodZaznamu>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const BodZaznamu& p, const BodZaznamu& q) {
               return p.druh == q.druh && p.plocha == q.plocha && std::fabs(p.x - q.x) <= 0.05 &&
                      std::fabs(p.y - q.y) <= 0.05 && std::fabs(p.d - q.d) <= 0.05;
           });
}

// What of `r` the views put elsewhere when read in the other projection
// (`ine`), where the two readings are not one part turned as a whole: each
// hole `ine` holds at no such place, with the face `ine` puts it on, or
// else each face whose contours differ. Empty where the readings are the
// same part.
QStringList podla_premietania(const Vysledok& r, const Vysledok& ine) {
    const std::vector<BodZaznamu> body = body_zaznamu(r, std::nullopt);
    if (rovnake_body(body, body_zaznamu(ine, std::nullopt))) return {};
    for (const Obrat& o : obraty(r.kod))
        if (rovnake_body(body, body_zaznamu(ine, o))) return {};
    const auto rovnaka = [](const Diera& a, const Diera& b, bool plocha) {
        return (!plocha || (a.plocha == b.plocha && std::fabs(a.y - b.y) <= 0.05)) && std::fabs(a.x - b.x) <= 0.05 &&
               std::fabs(a.d - b.d) <= 0.05;
    };
    QStringList out;
    for (const Diera& d : r.diery) {
        if (std::any_of(ine.diery.begin(), ine.diery.end(), [&](const Diera& e) { return rovnaka(d, e, true); }))
            continue;
        QString m = QStringLiteral("diera Ø") + base::py::qfmt_g(d.d) + QStringLiteral(" na ploche ") + d.plocha +
                    QStringLiteral(" pri x ") + base::py::qfmt_g(d.x) + QStringLiteral(", y ") + base::py::qfmt_g(d.y);
        const auto druha = std::find_if(ine.diery.begin(), ine.diery.end(),
                                        [&](const Diera& e) { return e.plocha != d.plocha && rovnaka(d, e, false); });
        if (druha != ine.diery.end())
            m += QStringLiteral(" (v treťom premietaní na ploche ") + druha->plocha + QLatin1Char(')');
        out.append(m + PREMIETANIE_NEURCENE);
    }
    for (const Diera& e : ine.diery)
        if (std::none_of(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return rovnaka(d, e, true); }))
            out.append(QStringLiteral("v treťom premietaní diera Ø") + base::py::qfmt_g(e.d) +
                       QStringLiteral(" na ploche ") + e.plocha + QStringLiteral(" pri x ") + base::py::qfmt_g(e.x) +
                       QStringLiteral(", y ") + base::py::qfmt_g(e.y) + PREMIETANIE_NEURCENE);
    if (!out.isEmpty()) return out;
    std::set<QString> plochy;
    const std::vector<BodZaznamu> ine_body = body_zaznamu(ine, std::nullopt);
    for (const std::vector<BodZaznamu>* v : {&body, &ine_body})
        for (const BodZaznamu& b : *v)
            if (b.druh > 0) plochy.insert(b.plocha);
    for (const QString& f : plochy) {
        const auto na_ploche = [&f](const std::vector<BodZaznamu>& v) {
            std::vector<BodZaznamu> o;
            std::copy_if(v.begin(), v.end(), std::back_inserter(o),
                         [&f](const BodZaznamu& b) { return b.plocha == f; });
            return o;
        };
        if (!rovnake_body(na_ploche(body), na_ploche(ine_body)))
            out.append(QStringLiteral("obrys plochy ") + f + PREMIETANIE_NEURCENE);
    }
    // Beside its holes and contours, the readings differ in nothing a face
    // holds: the record cannot tell either.
    if (out.isEmpty()) out.append(QStringLiteral("diel") + PREMIETANIE_NEURCENE);
    return out;
}


void spusti(Vysledok& r, const Pohlady& vs, std::optional<double> mierka, std::optional<int> desatinne,
            const SluzbyDielu& sluzby, Stav& st) {
    st.sluzby = sluzby;
    st.r = &r;
    st.vs = vs;
    st.mierka = mierka;
    st.desatinne = desatinne;
    st.code = r.kod;
    st.h = r.h;
    st.b = r.b;
    st.tw_t = r.tw;
    st.tf_t = r.tf;
    _spracuj_diel_jadro(st);
}

}  // namespace

// Whether the views draw no hidden line: every line and circle of them
// solid (an export without hidden lines, which leaves the projection to the
// views' places alone).
bool bez_skrytych_ciar(const Pohlady& vs) {
    const auto plne = [](const std::vector<Kruh>& k) {
        return std::all_of(k.begin(), k.end(), [](const Kruh& c) { return tekla::zahlbenia::_plna(c.lt); });
    };
    return std::all_of(vs.begin(), vs.end(), [&](const TPohladPtr& v) {
        return !v || (std::all_of(v->segs.begin(), v->segs.end(),
                                  [](const Ciara& c) { return tekla::zahlbenia::_plna(c.lt); }) &&
                      plne(v->kruhy_diel) &&
                      std::all_of(v->bolty.begin(), v->bolty.end(), [&](const Bolt& b) { return plne(b.kruhy); }));
    });
}

void _spracuj_diel_jadro(Vysledok& r, const Pohlady& vs, std::optional<double> mierka, std::optional<int> desatinne,
                         const SluzbyDielu& sluzby) {
    const Vysledok povodny = r;
    std::optional<Pohlady> europske, bez_znakov, nezistene;
    // The projection the sheet states in words.
    std::optional<char> uvedene;
    QString text_uvedeneho;
    for (const TPohladPtr& v : vs)
        if (v && v->premietanie_uvedene) {
            uvedene = v->premietanie_uvedene;
            text_uvedeneho = v->premietanie_text;
            break;
        }
    {
        Stav st;
        spusti(r, vs, mierka, desatinne, sluzby, st);
        const bool uholnik = st.code == QStringLiteral("L");
        if (uvedene && r.zdroj == QStringLiteral("Tekla") &&
            (st.code == QStringLiteral("I") || st.code == QStringLiteral("U") || st.code == QStringLiteral("M") ||
             uholnik)) {
            // Stated: read so, unless what the views show contradicts it. An
            // angle's leg reads alike in either projection, but a statement
            // its views deny is held against them all the same.
            const std::vector<char>& z = st.znaky_premietania;
            if (*uvedene == 'X') {
                r.kontrola.append(
                    QStringLiteral("výkres uvádza obe premietania (") + text_uvedeneho +
                    (uholnik ? QStringLiteral(") — z ktorej strany pohľad ukazuje rameno, nie je isté; ručne")
                             : QStringLiteral(") — ktorú pásnicu (stenu) pohľad ukazuje, nie je isté; ručne")));
                return;
            }
            const char ine = *uvedene == 'E' ? 'A' : 'E';
            if (!z.empty() && std::all_of(z.begin(), z.end(), [ine](char c) { return c == ine; })) {
                r.kontrola.append(
                    QStringLiteral("výkres uvádza ") +
                    (*uvedene == 'E' ? QStringLiteral("prvé (európske)") : QStringLiteral("tretie (americké)")) +
                    QStringLiteral(" premietanie („") + text_uvedeneho + QStringLiteral("“), pohľady dielu ukazujú ") +
                    (ine == 'E' ? QStringLiteral("prvé") : QStringLiteral("tretie")) +
                    (uholnik ? QStringLiteral(" (čiara päty v pohľade na rameno, plná alebo skrytá, "
                                              "alebo bez nej poloha pohľadu na vonkajšiu plochu ramena)")
                             : QStringLiteral(" (diery, konce pásnic alebo strana U v pohľadoch na pásnice)")) +
                    QStringLiteral(" — výkres si protirečí, ručne"));
                return;
            }
            if (*uvedene == 'E') return;
            europske = na_prve_premietanie(st, false, true);
            if (!europske) return;
            r = povodny;
            Stav st3;
            spusti(r, *europske, mierka, desatinne, sluzby, st3);
            r.info.append(QStringLiteral("premietanie americké (tretí uhol) podľa textu výkresu „") + text_uvedeneho +
                          QStringLiteral("“"));
            return;
        }
        europske = na_prve_premietanie(st);
        // No sign told the projection and the part read in first angle
        // disagrees with its views alone: the same views in third angle.
        const bool len_kresba =
            !r.kontrola.isEmpty() && std::all_of(r.kontrola.begin(), r.kontrola.end(), [](const QString& k) {
                return k.contains(QStringLiteral(" nesedí so zapísaným dielom: "));
            });
        if (!europske && len_kresba) bez_znakov = na_prve_premietanie(st, true);
        // No sign told the projection, the views draw no hidden line and
        // the part read in first angle agrees with them: the same views in
        // third angle, which the part must not depend on.
        else if (!europske && r.kontrola.isEmpty() && bez_skrytych_ciar(vs))
            nezistene = na_prve_premietanie(st, true);
    }
    if (nezistene) {
        Vysledok tretie = povodny;
        Stav st;
        spusti(tretie, *nezistene, mierka, desatinne, sluzby, st);
        // Read in third angle the views disagree: the drawing tells the
        // first.
        if (!tretie.kontrola.isEmpty()) return;
        r.kontrola.append(podla_premietania(r, tretie));
        return;
    }
    if (bez_znakov) {
        Vysledok tretie = povodny;
        Stav st;
        spusti(tretie, *bez_znakov, mierka, desatinne, sluzby, st);
        if (!tretie.kontrola.isEmpty()) return;
        tretie.varovania.append(PREMIETANIE_Z_KRESBY + r.kontrola.join(QStringLiteral("; ")));
        tretie.info.append(PREMIETANIE_AMERICKE);
        r = tretie;
        return;
    }
    if (!europske) return;
    // Drawn in third-angle projection: read again with the views in their
    // first-angle places, which the reading of every face rests on.
    r = povodny;
    Stav st;
    spusti(r, *europske, mierka, desatinne, sluzby, st);
    r.info.append(PREMIETANIE_AMERICKE);
}

void spracuj_diel(Vysledok& r, const Pohlady& vs, std::optional<double> mierka, std::optional<int> desatinne,
                  const SluzbyDielu& sluzby) {
    r._mak = QStringList{};
    try {
        _spracuj_diel_jadro(r, vs, mierka, desatinne, sluzby);
    } catch (...) {
        _mak_vypis(r, {});
        r._mak.reset();
        throw;
    }
    _mak_vypis(r, {});
    r._mak.reset();
}

}  // namespace tekla::diel
