/*
 * Turns what the working state holds about hollow-section cut-outs, notches, flange gaps, tube
 * slots and narrowed flanges into the part's contours: outer ones in r.ak, further flange pieces
 * in r.ak_dalsie, openings in r.ik. `obrysy` runs the steps in a fixed order. The first ones take
 * explained edges out of the cut records, then the cut evaluation runs, and the later ones reshape
 * the outlines it and their predecessors left, starting from a plain rectangle where a face has
 * none. Texts in r.kontrola mean manual work and act as a shared brake: once one is there, the
 * later steps hold back their outline changes.
 */
#include "tekla/diel/obrysy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <span>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/lomene.hpp"
#include "drawing/rezy/rura.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/diel/pravidla_obrysov.hpp"
#include "tekla/diel/pravidla_obrysov_detail.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

namespace tekla::diel {

using drawing::diery::Bod;
using drawing::diery::Obrys;

namespace {

QString cele(long long n) { return QString::number(n); }

// The flange letters in their fixed order.
constexpr const char* PASNICE[] = {"o", "u"};

bool je_i_alebo_u(const QString& code) { return code == QLatin1String("I") || code == QLatin1String("U"); }

// Sorted, distinct (notches compare field by field).
std::vector<ZarezOkraja> zoradene_rozne(std::vector<ZarezOkraja> z) {
    // std::unique drops only neighbours that are equal, so the sort has to come first. Two notches
    // that differ by a fraction of a millimetre are not equal and both stay.
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end()), z.end());
    return z;
}

// A flange's notches without those read only from hidden lines where a
// view draws the same notch solid (the same edge, its ends within a place's
// tolerance): that view dimensions its bottom, while the one that sees it
// through the other flange places a bottom no dimension names from the
// nearest dimensioned place beside it (a hole's, half a millimetre off).
std::vector<ZarezOkraja> videne_prednostne(const Stav& st, const QString& f, std::vector<ZarezOkraja> zar) {
    // The lookup uses the flange letter together with the whole notch, so a notch whose values
    // were changed after it was recorded as hidden would count as visible here.
    const auto skryty = [&](const ZarezOkraja& z) { return st.zarezy_skryte.count({f, z}) > 0; };
    // The predicate searches a copy, because erase_if moves elements of `zar` while it is still
    // running.
    const std::vector<ZarezOkraja> vsetky = zar;
    std::erase_if(zar, [&](const ZarezOkraja& z) {
        // A hidden notch at 100.0–200.0 gives way to a visible one at 100.5–200.0 on the same
        // edge. The depths are not compared, since the bottom is exactly what the two may disagree
        // on. A hidden notch without a visible partner stays.
        return skryty(z) && std::any_of(vsetky.begin(), vsetky.end(), [&](const ZarezOkraja& w) {
                   return !skryty(w) && w.druh == z.druh && std::abs(w.x1 - z.x1) <= MIESTO &&
                          std::abs(w.x2 - z.x2) <= MIESTO;
               });
    });
    return zar;
}

// Serves the maps of notches, gaps, widths and narrowing lines as well as outlines. The result is
// null for a flange without an entry, so test it before use.
template <class V>
const V* najdi_obrys(const base::OrderedMap<QString, V>& m, const QString& k) {
    return m.get(k);
}

// True when the point carries an arc.
bool s_oblukom(const Bod& p) { return p.r && std::abs(*p.r) > 1e-09; }

struct RozmeryObrysu {
    double xa = 0, xb = 0, ya = 0, yb = 0;
};
// Bounding box of the contour's points. The bulge of an arc between two points is not included,
// and an empty contour yields infinities, so callers rule that out first.
RozmeryObrysu rozmery(const Obrys& o) {
    RozmeryObrysu m{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const Bod& p : o) {
        m.xa = std::min(m.xa, p.x);
        m.xb = std::max(m.xb, p.x);
        m.ya = std::min(m.ya, p.y);
        m.yb = std::max(m.yb, p.y);
    }
    return m;
}

// The edges of every cut record without those within 0.6 of one of `xs`.
void bez_hran(std::vector<drawing::rezy::Zaznam>& zaznamy, const std::vector<double>& xs) {
    for (drawing::rezy::Zaznam& z : zaznamy)
        std::erase_if(z.hrany, [&](double x) {
            return std::any_of(xs.begin(), xs.end(), [&](double c) { return std::abs(x - c) <= MIESTO; });
        });
}

// The outline with each corner of `rohy` between two straight edges at a
// right angle rounded: the corner gives way to the points the radius from
// it on either edge, the first carrying the arc (negative where the outline
// turns clockwise there). Edges shorter than the radius keep the corner.
Obrys so_zaoblenymi_rohmi(const Obrys& o, const std::vector<Stav::RohZarezu>& rohy) {
    // Fewer than three points enclose no area and have no corner to round. The neighbours used
    // below wrap around, so the first and last points are treated like the others.
    const std::size_t n = o.size();
    if (n < 3) return o;
    std::vector<Stav::RohZarezu> podla_x = rohy;
    std::sort(podla_x.begin(), podla_x.end(),
              [](const Stav::RohZarezu& u, const Stav::RohZarezu& v) { return u.x < v.x; });
    Obrys out;
    out.reserve(n + rohy.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Bod& p = o[i];
        const Bod& a = o[(i + n - 1) % n];
        const Bod& c = o[(i + 1) % n];
        // With the corners sorted by x, the search starts at the first one not left of the point's
        // tolerance and walks on until the y fits too. Several corners can share one x, as the two
        // bottoms of opposite notches do, so x alone does not identify a corner.
        auto roh = std::lower_bound(podla_x.begin(), podla_x.end(), p.x - MIESTO,
                                    [](const Stav::RohZarezu& q, double x) { return q.x < x; });
        while (roh != podla_x.end() && roh->x <= p.x + MIESTO && !(std::abs(roh->y - p.y) <= MIESTO)) ++roh;
        // The walk also stops at the first corner beyond the x tolerance, whose y was not tested;
        // that one is no match.
        if (roh != podla_x.end() && roh->x > p.x + MIESTO) roh = podla_x.end();
        const double l1 = std::hypot(p.x - a.x, p.y - a.y), l2 = std::hypot(c.x - p.x, c.y - p.y);
        // A point carries the arc of the edge that starts at it, so `a` speaks for the incoming
        // edge and `p` for the outgoing one. The length tests, written in the negated form, also
        // keep the corner when a length is not a number.
        if (roh == podla_x.end() || s_oblukom(a) || s_oblukom(p) || !(l1 > roh->r) || !(l2 > roh->r)) {
            out.push_back(p);
            continue;
        }
        const double ux = (p.x - a.x) / l1, uy = (p.y - a.y) / l1, vx = (c.x - p.x) / l2, vy = (c.y - p.y) / l2;
        // Cross product of the two unit directions, that is the sine of the turn: 1 for a right
        // angle to the left, -1 to the right, about 0.71 for 45 degrees, which leaves the corner
        // as it is.
        const double vektorovy = ux * vy - uy * vx;
        if (std::abs(std::abs(vektorovy) - 1.0) > 1e-3) {
            out.push_back(p);
            continue;
        }
        const double r = roh->r;
        // For a corner at (100, 0) reached along +x and left along +y with radius 10, the points
        // are (90, 0) carrying +10 and (100, 10) carrying none. Adding 0.0 turns a rounded
        // negative zero into plain zero.
        out.push_back(drawing::diery::bod(base::py::round(p.x - ux * r, 2) + 0.0,
                                          base::py::round(p.y - uy * r, 2) + 0.0, vektorovy > 0 ? r : -r));
        out.push_back(
            drawing::diery::bod(base::py::round(p.x + vx * r, 2) + 0.0, base::py::round(p.y + vy * r, 2) + 0.0, 0.0));
    }
    return out;
}

}  // namespace

// Starting outline for every step that reshapes a face: what earlier steps left in r.ak, or else
// the full rectangle of part length by `W`. It returns a copy, so the caller has to store its
// result back for the next step to build on it.
Obrys zakladny_obrys(const Vysledok& r, const QString& plocha, double W) {
    Obrys z;
    if (const Obrys* a = r.ak.get(plocha); a && !a->empty()) {
        z = *a;
    } else {
        const double L = r.dlzka;
        z = {drawing::diery::bod(0.0, 0.0, 0.0), drawing::diery::bod(L, 0.0, 0.0), drawing::diery::bod(L, W, 0.0),
             drawing::diery::bod(0.0, W, 0.0)};
    }
    // An outline taken from r.ak may have points without a radius; zero is filled in so that the
    // steps that follow find a number in every point.
    for (Bod& p : z)
        if (!p.r) p.r = 0.0;
    return z;
}

// ---------------------------------------------------------------------------
// Hollow-section cut-outs

void zaznamy_bez_vyrezov_konca(Stav& st) {
    // Takes the end cut-outs out of the cut records before these reach the cut evaluation, which
    // would otherwise meet the same edges again as something still to be explained.
    if (st.vyrezy_m.empty()) return;
    std::vector<double> hrany;
    for (const tekla::jakel_vyrezy::VyrezKonca& v : st.vyrezy_m) hrany.push_back(v.x);
    bez_hran(st.zaznamy, hrany);
    for (drawing::rezy::Zaznam& z : st.zaznamy) {
        if (z.konce.empty()) continue;
        std::vector<drawing::rezy::Koniec> konce_z = z.konce;
        for (const tekla::jakel_vyrezy::VyrezKonca& v : st.vyrezy_m) {
            const std::size_t i = v.koniec == 0 ? 0 : 1;
            // A record may describe fewer ends than two; a cut-out at an end it lacks changes
            // nothing in it.
            if (i >= konce_z.size()) continue;
            const drawing::rezy::Koniec& k = konce_z[i];
            const double xe = i == 0 ? 0.0 : st.r->dlzka;
            // A stepped end whose every point lies on the part end or on the
            // cut-out's edge is a square end plus the cut-out.
            const bool len_vyrez = k.typ && *k.typ == QLatin1String("lomeny") && k.body && !k.body->empty() &&
                                   std::all_of(k.body->begin(), k.body->end(), [&](const Bod& q) {
                                       // On a part 3000 long with a cut-out edge at 2900, a
                                       // stepped right end with points only at x 3000 and 2900
                                       // becomes a straight end at 3000. One point at 2950 would
                                       // keep it stepped, because the cut-out alone does not
                                       // explain that shape.
                                       return std::min(std::abs(q.x - xe), std::abs(q.x - v.x)) <= MIESTO;
                                   });
            if (len_vyrez) konce_z[i] = drawing::rezy::Koniec{QStringLiteral("rovny"), xe, xe, std::nullopt, 0.0};
        }
        z.konce = std::move(konce_z);
    }
}

void zaznamy_bez_vyrezov_stredu(Stav& st) {
    if (st.vyrezy_sm.empty()) return;
    std::vector<double> hrany;
    // A window away from the ends has two sides, so both its start and its end leave the records.
    for (const tekla::jakel_vyrezy::VyrezStredu& v : st.vyrezy_sm) hrany.insert(hrany.end(), {v.x_od, v.x_do});
    bez_hran(st.zaznamy, hrany);
}

void vyrezy_jakla_pred(Stav& st) {
    // Both lists are emptied before the section test, so a repeated run does not add to old
    // results and for other sections `vyrezy_jakla_po` finds nothing to do.
    st.vyrezy_m.clear();
    st.vyrezy_sm.clear();
    if (st.code != QLatin1String("M")) return;
    Vysledok& r = *st.r;
    const std::vector<PohladPP> pp = pohlady_pp(st.pp);
    const tekla::jakel_vyrezy::RealneX realne = realne_x_funkcia(st);
    st.vyrezy_m = tekla::jakel_vyrezy::_vyrezy_konca_m(r, pp, st.tw_t, realne);
    zaznamy_bez_vyrezov_konca(st);
    st.vyrezy_sm = tekla::jakel_vyrezy::_vyrezy_stredu_m(r, pp, st.tw_t, realne);
    // Windows in single walls are looked for only when the search for cut-outs between the ends
    // found none.
    if (st.vyrezy_sm.empty()) {
        // A window one view draws whose opposite wall no view shows there (a
        // window through the near wall alone and one through both, as for a
        // plate pushed through, are drawn alike) is undecided: manual, its
        // edges explained. A window with its opposite one drawn apart is
        // written in both walls under the warning, one drawn hidden alone in
        // the far wall.
        std::vector<double> nerozhodnute;
        for (tekla::jakel_vyrezy::VyrezStredu& v : tekla::jakel_vyrezy::_okna_v_stenach_m(r, pp, st.tw_t, realne)) {
            // A window with fewer than two cells is accepted as found and joins the list that
            // `vyrezy_jakla_po` writes. One with two or more is the undecided case: it goes to
            // manual work and stays off the list.
            if (v.bunky.size() < 2) {
                st.vyrezy_sm.push_back(std::move(v));
                continue;
            }
            nerozhodnute.insert(nerozhodnute.end(), {v.x_od, v.x_do});
            r.kontrola.append(
                QStringLiteral("otvor v stene jäkla x ") + base::py::qfmt_g(v.x_od) + QStringLiteral("–") +
                base::py::qfmt_g(v.x_do) +
                QStringLiteral(": je len v stene, v ktorej ho pohľad kreslí, alebo aj v protiľahlej "
                               "(štrbina pre plech naskrz)? Žiadny pohľad neukazuje steny v tom mieste — ručne"));
        }
        const auto& okna = st.vyrezy_sm;
        // Two different windows that share a stretch of the length count as a pair in opposite
        // walls. 100–200 and 150–250 overlap; 100–200 and 200–300 only touch and do not. The
        // address comparison keeps a window from pairing with itself.
        const bool naskrz = std::any_of(okna.begin(), okna.end(), [&](const tekla::jakel_vyrezy::VyrezStredu& a) {
            return std::any_of(okna.begin(), okna.end(), [&](const tekla::jakel_vyrezy::VyrezStredu& c) {
                return &a != &c && a.x_od < c.x_do && c.x_od < a.x_do;
            });
        });
        if (naskrz) r.varovania.append(tekla::jakel_vyrezy::VAROVANIE_OKNO_V_STENE);
        // Undecided windows are not in st.vyrezy_sm, so the call at the end of this function would
        // not take their edges out of the records; it has to happen here.
        if (!nerozhodnute.empty()) bez_hran(st.zaznamy, nerozhodnute);
    }
    zaznamy_bez_vyrezov_stredu(st);
}

void vyrezy_jakla_po(Stav& st) {
    Vysledok& r = *st.r;
    // Second half of the hollow-section work, run after the cut evaluation because its outcome
    // decides whether anything may be written.
    if (!st.vyrezy_m.empty() && r.kontrola.isEmpty()) {
        // The returned map replaces r.ak as a whole, not one face of it, so outlines that other
        // steps add have to come later.
        if (auto ak = tekla::jakel_vyrezy::_ak_vyrezov_m(r, st.vyrezy_m)) {
            r.ak = std::move(*ak);
            r.info.append(tekla::jakel_vyrezy::info_vyrezov_konca(st.vyrezy_m));
        } else {
            r.kontrola.append(tekla::jakel_vyrezy::KONTROLA_VYREZ_PRI_SIKMOM_KONCI);
        }
    }
    // The list of messages is tested again, so a failure with the end cut-outs just above also
    // holds back the windows.
    if (!st.vyrezy_sm.empty() && r.kontrola.isEmpty()) {
        // The returned text is the reason for a failure; both no text and an empty text count as
        // success.
        const std::optional<QString> chyba = tekla::jakel_vyrezy::_ak_vyrezov_stredu_m(r, st.vyrezy_sm);
        if (chyba && !chyba->isEmpty()) r.kontrola.append(tekla::jakel_vyrezy::kontrola_vyrezu_stredu(*chyba));
        else
            r.info.append(tekla::jakel_vyrezy::info_vyrezov_stredu(st.vyrezy_sm));
    }
}

// ---------------------------------------------------------------------------
// Flange gaps, web notches that are flange notches, the cut evaluation

double hlbka_celej_pasnice(const QString& code, double b, double tw, double koren) {
    return (b - tw - koren) / (code == QLatin1String("U") ? 1.0 : 2.0) - 0.6;
}

void medzery_pasnic(Stav& st) {
    Vysledok& r = *st.r;
    const double koren = r.r > 0 ? r.r : 0.0;  // none or 0: no root radius
    const bool iu = je_i_alebo_u(st.code);

    // Web-edge notches that only reach through the flange and its root,
    // where the flange on that side is notched back to the web.
    if (!st.zarezy_st.empty() && iu && !st.zarezy_pl.empty()) {
        const double hl_cela = hlbka_celej_pasnice(st.code, st.b, st.tw_t, koren);
        const double hr_koren = st.tf_t + koren + 0.6;
        std::erase_if(st.zarezy_st, [&](const ZarezOkraja& z) {
            // Only notches no deeper than flange plus root qualify. With a flange of 10 and a root
            // of 15 the limit is 25.6, so a notch 20 deep may be dropped as the side view of a
            // flange notch, while one 40 deep really enters the web and stays.
            if (!(z.hlbka <= hr_koren)) return false;
            const auto* pl = najdi_obrys(st.zarezy_pl, QString::fromLatin1(z.druh == 0 ? "u" : "o"));
            if (!pl) return false;
            return std::any_of(pl->begin(), pl->end(), [&](const ZarezOkraja& q) {
                return std::abs(q.x1 - z.x1) <= MIESTO && std::abs(q.x2 - z.x2) <= MIESTO && q.hlbka >= hl_cela;
            });
        });
    }

    // Both lists are rebuilt from nothing, as the code below only appends; leftovers would split a
    // flange twice.
    st.medzery_pl.clear();
    st.ik_na_zarez.clear();
    auto prerusena = [&](const QString& f, double xa, double xb) { return _prerusena(st, f, xa, xb); };
    if (iu && !st.prerusenia_pl.empty()) {
        // A notch from the web's edge that coincides with a full interruption of the flange there
        // is recorded as a gap, which `pasnice_na_kusy` later uses to split the flange.
        for (const ZarezOkraja& z : zoradene_rozne(st.zarezy_st)) {
            const QString f = QString::fromLatin1(z.druh == 0 ? "u" : "o");
            if (prerusena(f, z.x1, z.x2)) st.medzery_pl[f].emplace_back(z.x1, z.x2);
        }
        if (const std::vector<Obrys>* otvory = r.ik.get(QStringLiteral("v"))) {
            for (std::size_t i = 0; i < otvory->size(); ++i) {
                const Obrys& obr = (*otvory)[i];
                if (obr.empty()) continue;
                const RozmeryObrysu m = rozmery(obr);
                QString f;
                // A web opening borders a flange when its edge lies on the flange's inner face.
                // With height 300 and flange 10, an opening starting at y 10 touches "u" and one
                // ending at y 290 touches "o".
                if (std::abs(m.ya - st.tf_t) <= MIESTO)
                    f = QStringLiteral("u");
                else if (std::abs(m.yb - (st.h - st.tf_t)) <= MIESTO)
                    f = QStringLiteral("o");
                // Only a straight four-point opening below or above an interrupted flange can be
                // replaced by a notch, which has just two ends and a depth; any other shape stays
                // an opening.
                if (f.isEmpty() || obr.size() != 4 || std::any_of(obr.begin(), obr.end(), s_oblukom) ||
                    !prerusena(f, m.xa, m.xb))
                    continue;
                st.medzery_pl[f].emplace_back(m.xa, m.xb);
                const bool dole = f == QLatin1String("u");
                ZarezOkraja zr;
                zr.x1 = m.xa;
                zr.x2 = m.xb;
                zr.druh = dole ? 0 : 1;
                // The depth counts from the part's outer edge and so includes the flange: with
                // height 300, an opening at y 10–60 becomes a notch 60 deep from below, one at y
                // 250–290 a notch 50 deep from above.
                zr.hlbka = dole ? m.yb : st.h - m.ya;
                // The opening is only noted here and stays in r.ik. Its index holds as long as the
                // list is unchanged, so a step that removes openings has to renumber these
                // entries.
                st.ik_na_zarez.push_back({i, obr, zr});
            }
        }
    }
    // The sides of the gaps are now explained, so they leave the cut records before the cut
    // evaluation reads them.
    if (!st.medzery_pl.empty()) {
        std::vector<double> hr_m;
        for (const auto& [f, mm] : st.medzery_pl)
            for (const auto& [a, c] : mm) hr_m.insert(hr_m.end(), {a, c});
        std::vector<drawing::rezy::Zaznam>& zaznamy = st.zaznamy;
        for (drawing::rezy::Zaznam& z : zaznamy)
            std::erase_if(z.hrany, [&](double x) {
                return !std::all_of(hr_m.begin(), hr_m.end(), [&](double c) { return std::abs(x - c) > MIESTO; });
            });
    }
}

void vyhodnot_rezy_dielu(Stav& st) {
    // Without writers of its own the conversion hands parts to this
    // module's: the tube finisher and the stepped-end outline writer.
    static drawing::rezy::ZapisovaceRezov standardne(drawing::rezy::zapis_lomenych);
    // Working on a copy keeps the default writer out of the state. The default is static, so the
    // pointer to it stays valid after this function returns.
    drawing::rezy::KontextRezov kontext = st.kontext_rezov;
    if (!kontext.nadvaznosti) kontext.nadvaznosti = &standardne;
    drawing::rezy::vyhodnot_rezy(*st.r, st.zaznamy, kontext);
}

// ---------------------------------------------------------------------------
// Tube slots

void strbiny_do_plasta(Stav& st) {
    Vysledok& r = *st.r;
    // Slots are written only while nothing else calls for manual work; no slots and an empty list
    // are treated alike.
    if (!st.strbiny || st.strbiny->empty() || !r.kontrola.isEmpty()) return;
    const bool sikmy = std::any_of(r.uhly.begin(), r.uhly.end(), [](double u) { return !(std::abs(u) <= 1e-06); });
    // The unrolled shell below is built from length, diameter and slots alone. An existing outline
    // or a skew angle would be lost in it, so the combination is left to manual work.
    if (sikmy || !r.ak.empty()) {
        r.kontrola.append(QStringLiteral("rúra: štrbina spolu so šikmým rezom / sedlom — ručne"));
        return;
    }
    const auto rozsahy = drawing::rezy::strbiny_plasta(*st.strbiny, r.h, r.tw);
    if (!rozsahy) {
        r.kontrola.append(drawing::rezy::kontrola_strbina_mimo_dutiny());
        return;
    }
    // Openings that overlap would make the shell's outline cross itself: the
    // shell writer refuses them, and so does the part.
    const auto plast = drawing::rezy::plast_so_strbinami(r.dlzka, r.h, *rozsahy);
    if (!plast) {
        r.kontrola.append(drawing::rezy::kontrola_strbiny_sa_prekryvaju());
        return;
    }
    // Slots open to an end become part of the shell's outer contour, those in the middle become
    // openings, and r.ik is touched only when there are some of these.
    r.ak.insert_or_assign(QStringLiteral("v"), plast->ak);
    if (!plast->ik.empty()) r.ik.insert_or_assign(QStringLiteral("v"), plast->ik);
    QStringList kusy;
    // The note names at most four slots to stay short; the outline above contains all of them.
    for (std::size_t i = 0; i < st.strbiny->size() && i < 4; ++i) {
        const drawing::rezy::Strbina& s = (*st.strbiny)[i];
        kusy << s.druh + QStringLiteral(" x ") + base::py::qfmt_g(s.x1) + QStringLiteral("–") + base::py::qfmt_g(s.x2) + QStringLiteral(" šírka ") +
                    base::py::qfmt_g(std::abs(s.w2 - s.w1));
    }
    r.info.append(QStringLiteral("štrbiny pre plech: ") + kusy.join(QStringLiteral(", ")) +
                  QStringLiteral(" — v plášti AK (konce) a IK (stred)"));
}

// ---------------------------------------------------------------------------
// Edge notches

void zarezy_do_obrysov(Stav& st) {
    Vysledok& r = *st.r;
    if (!st.zarezy_pl.empty() && r.kontrola.isEmpty()) {
        for (const auto& [f, zar] : st.zarezy_pl) {
            // The notches are cut into whatever outline the cut evaluation left, so skew ends
            // survive. A notch seen hidden is dropped first in favour of its visible twin, since
            // their differing bottoms would otherwise both be cut.
            Obrys o = drawing::rezy::vloz_zarezy(zakladny_obrys(r, f, st.b),
                                                 zoradene_rozne(videne_prednostne(st, f, zar)), st.b);
            // Rounding comes after the notches are in, because the corners to be rounded exist
            // only then.
            if (const auto* rohy = st.rohy_zarezov.get(f)) o = so_zaoblenymi_rohmi(o, *rohy);
            r.ak.insert_or_assign(f, std::move(o));
        }
    }
    const std::vector<ZarezOkraja> st_zar = zoradene_rozne(st.zarezy_st);
    // Every web-edge notch runs through the flange on its side, so that flange must show the same
    // range as a notch, as a gap or as a shortened end. This test runs even when messages already
    // exist, so the reader learns of each unexplained notch.
    for (const ZarezOkraja& z : st_zar) {
        const QString f = QString::fromLatin1(z.druh == 0 ? "u" : "o");
        const auto* pl = najdi_obrys(st.zarezy_pl, f);
        const auto* md = najdi_obrys(st.medzery_pl, f);
        const bool v_pasnici = pl && std::any_of(pl->begin(), pl->end(), [&](const ZarezOkraja& q) {
            return std::abs(q.x1 - z.x1) <= MIESTO && std::abs(q.x2 - z.x2) <= MIESTO;
        });
        const bool v_medzere = md && std::any_of(md->begin(), md->end(), [&](const std::pair<double, double>& m) {
            return std::abs(m.first - z.x1) <= MIESTO && std::abs(m.second - z.x2) <= MIESTO;
        });
        // A notch that runs out to a part end cuts the flange short, it
        // does not split it: the flange's outline from the cut evaluation
        // must then end where the notch's side is.
        bool pri_konci = false;
        if (const Obrys* ob = r.ak.get(f); ob && !ob->empty()) {
            double x_min = (*ob)[0].x, x_max = (*ob)[0].x;
            for (const auto& b : *ob) x_min = std::min(x_min, b.x), x_max = std::max(x_max, b.x);
            // On a part 3000 long, a notch at 0–150 fits a flange outline that starts at 150, and
            // one at 2900–3000 fits an outline that ends at 2900.
            pri_konci = (z.x1 <= MIESTO && std::abs(x_min - z.x2) <= MIESTO) ||
                        (z.x2 >= r.dlzka - MIESTO && std::abs(x_max - z.x1) <= MIESTO);
        }
        // A tee's stem has no flange at its tip.
        if (!v_pasnici && !v_medzere && !pri_konci && st.code != QLatin1String("T")) {
            r.kontrola.append(QStringLiteral("zárez z okraja stojiny x ") + base::py::qfmt_g(z.x1) + QStringLiteral("–") + base::py::qfmt_g(z.x2) +
                              QStringLiteral(" prerezáva pásnicu ") + f +
                              QStringLiteral(" — pásnica na viac kusov (viac obrysov AK), ručne"));
        }
    }
    // The messages are tested after the loop, so one unexplained notch keeps the web outline from
    // being written.
    if (!st.zarezy_st.empty() && r.kontrola.isEmpty())
        r.ak.insert_or_assign(QStringLiteral("v"), drawing::rezy::vloz_zarezy(zakladny_obrys(r, QStringLiteral("v"), st.h), st_zar, st.h));
}

// ---------------------------------------------------------------------------
// Web openings opened by flange notches

void otvory_otvorene_zarezom(Stav& st) {
    Vysledok& r = *st.r;
    const std::vector<Obrys>* ik_v = r.ik.get(QStringLiteral("v"));
    if (st.zarezy_pl.empty() || !r.kontrola.isEmpty() || !je_i_alebo_u(st.code) || !ik_v || ik_v->empty()) return;
    const bool je_u = st.code == QLatin1String("U");
    // Where the web stands across the flange's width: from the edge at 0 for a channel, in the
    // middle for an I. Width 200 and web 10 give 95 to 105. A flange notch has to cross this strip
    // to open the web beneath it.
    const std::pair<double, double> pas_st =
        je_u ? std::pair{0.0, st.tw_t} : std::pair{(st.b - st.tw_t) / 2, (st.b + st.tw_t) / 2};
    std::vector<Obrys> ostava;
    std::vector<std::optional<std::size_t>> nove_miesto(ik_v->size());  // where each contour stays, if it does
    std::vector<ZarezOkraja> zar_v;
    for (std::size_t i = 0; i < ik_v->size(); ++i) {
        const Obrys& obr = (*ik_v)[i];
        bool cez = false;
        // -1 stands for an opening that touches neither flange; such a one stays an opening
        // whatever the flange notches are.
        int okraj = -1;
        RozmeryObrysu m{};
        if (!obr.empty()) {
            m = rozmery(obr);
            QString f;
            if (std::abs(m.ya - st.tf_t) <= MIESTO) {
                okraj = 0;
                f = QStringLiteral("u");
            } else if (std::abs(m.yb - (st.h - st.tf_t)) <= MIESTO) {
                okraj = 1;
                f = QStringLiteral("o");
            }
            if (okraj >= 0 && obr.size() == 4 && std::none_of(obr.begin(), obr.end(), s_oblukom))
                cez = _flange_notch_through_web(najdi_obrys(st.zarezy_pl, f), m.xa, m.xb, pas_st, st.b);
        }
        if (!cez) {
            // The new position is the count of openings kept so far. If the middle one of three is
            // opened, the first keeps 0, the second gets none and the third moves from 2 to 1.
            nove_miesto[i] = ostava.size();
            ostava.push_back(obr);
        } else {
            ZarezOkraja z;
            z.x1 = m.xa;
            z.x2 = m.xb;
            z.druh = okraj;
            z.hlbka = okraj == 0 ? m.yb : st.h - m.ya;
            zar_v.push_back(z);
        }
    }
    // Without an opened contour neither the web outline nor the list of openings is rewritten.
    if (zar_v.empty()) return;
    std::vector<ZarezOkraja> zoradene = zar_v;
    std::sort(zoradene.begin(), zoradene.end());
    r.ak.insert_or_assign(QStringLiteral("v"),
                          drawing::rezy::vloz_zarezy(zakladny_obrys(r, QStringLiteral("v"), st.h), zoradene, st.h));
    if (ostava.empty())
        r.ik.erase(QStringLiteral("v"));
    else
        r.ik.insert_or_assign(QStringLiteral("v"), ostava);
    // The openings held for the flange split follow their contours.
    for (IkNaZarez& e : st.ik_na_zarez)
        if (e.index) e.index = *e.index < nove_miesto.size() ? nove_miesto[*e.index] : std::nullopt;
    r.info.append(QStringLiteral("výrez v stojine + zárez pásnice cez stojinu → zárez od okraja v AK v (") +
                  cele(static_cast<long long>(zar_v.size())) + QStringLiteral("×)"));
}

// ---------------------------------------------------------------------------
// Flanges in pieces

void pasnice_na_kusy(Stav& st) {
    // Splits each interrupted flange into separate contours, after turning the web openings noted
    // by `medzery_pasnic` into notches. Without gaps, or with manual work pending, nothing is
    // changed.
    Vysledok& r = *st.r;
    if (st.medzery_pl.empty() || !r.kontrola.isEmpty()) return;
    if (!st.ik_na_zarez.empty()) {
        // An opening the web-opening step already turned into a notch has
        // left the list (no index): its notch is in the outline once.
        std::vector<ZarezOkraja> zar;
        for (const IkNaZarez& e : st.ik_na_zarez)
            if (e.index) zar.push_back(e.zarez);
        std::sort(zar.begin(), zar.end());
        if (!zar.empty())
            r.ak.insert_or_assign(QStringLiteral("v"),
                                  drawing::rezy::vloz_zarezy(zakladny_obrys(r, QStringLiteral("v"), st.h), zar, st.h));
        // The positions are gathered first and the list is filtered in one pass; removing openings
        // one at a time would shift the remaining indices.
        std::set<std::size_t> prec;
        for (const IkNaZarez& e : st.ik_na_zarez)
            if (e.index) prec.insert(*e.index);
        std::vector<Obrys> ostava;
        if (const std::vector<Obrys>* ik_v = r.ik.get(QStringLiteral("v")))
            for (std::size_t i = 0; i < ik_v->size(); ++i)
                if (!prec.count(i)) ostava.push_back((*ik_v)[i]);
        if (!ostava.empty())
            r.ik.insert_or_assign(QStringLiteral("v"), ostava);
        else
            r.ik.erase(QStringLiteral("v"));
        // The openings left the list: no index points into it any more.
        for (IkNaZarez& e : st.ik_na_zarez) e.index.reset();
    }
    for (const char* fl : PASNICE) {
        const QString f = QString::fromLatin1(fl);
        const auto* mm = najdi_obrys(st.medzery_pl, f);
        if (!mm) continue;
        const auto kusy = drawing::rezy::rozdel_obrys(zakladny_obrys(r, f, st.b), *mm);
        // A flange that cannot be divided gets a message and is skipped, yet the other flange is
        // still processed, since the messages are tested only on entry.
        if (!kusy || kusy->empty()) {
            r.kontrola.append(QStringLiteral("pásnica ") + f +
                              QStringLiteral(" prerušená cez celú šírku — obrys sa nedá rozdeliť (oblúk), ručne"));
            continue;
        }
        // r.ak holds one contour per face, so the first piece goes there and the rest to
        // r.ak_dalsie: of three pieces, two land in the second map.
        r.ak.insert_or_assign(f, kusy->front());
        if (kusy->size() > 1) r.ak_dalsie.insert_or_assign(f, std::vector<Obrys>(kusy->begin() + 1, kusy->end()));
        std::vector<std::pair<double, double>> zor = *mm;
        std::sort(zor.begin(), zor.end());
        QStringList medzery;
        for (const auto& [a, c] : zor) medzery << base::py::qfmt_g(a) + QStringLiteral("–") + base::py::qfmt_g(c);
        r.info.append(QStringLiteral("pásnica ") + f + QStringLiteral(" prerušená cez celú šírku (x ") +
                      medzery.join(QStringLiteral(", ")) + QStringLiteral(") — ") +
                      cele(static_cast<long long>(kusy->size())) + QStringLiteral(" kusy, každý vlastný obrys AK"));
    }
}

// ---------------------------------------------------------------------------
// Narrowed flanges and flange openings

void zuzene_pasnice(Stav& st) {
    Vysledok& r = *st.r;
    if (!st.zuzenie_pl.empty() && r.kontrola.isEmpty()) {
        for (const char* fl : PASNICE) {
            const QString f = QString::fromLatin1(fl);
            const auto* kand = najdi_obrys(st.zuzenie_pl, f);
            if (!kand) continue;
            const Obrys zaklad = zakladny_obrys(r, f, st.b);
            // The kept strip starts as the full width, and each accepted line can only narrow it,
            // so the order of the lines does not matter.
            double lo = 0.0, hi = st.b;
            std::vector<std::pair<QString, double>> plne_k;
            for (const Stav::PozdlznaCiara& k : *kand) {
                const auto rz = drawing::rezy::rozsah_na_vyske(zaklad, k.y);
                // A line at a height where the outline has no extent says nothing about the
                // flange's width. The next test then requires the line's runs to cover that
                // extent, as a shorter line is no edge of the whole flange.
                if (!rz) continue;
                if (!_edge_run_spans_outline(k.behy, *rz)) continue;
                if (k.plne)
                    plne_k.emplace_back(k.vid, k.y);
                else if (st.code != QLatin1String("U") && k.y < st.b / 2)
                    lo = std::max(lo, k.y);
                else
                    hi = std::min(hi, k.y);
            }
            if (!plne_k.empty()) {
                r.kontrola.append(QStringLiteral("pohľad ") + plne_k.front().first +
                                  QStringLiteral(": plná pozdĺžna hrana cez celú dĺžku pásnice ") + f +
                                  QStringLiteral(" (y ") + base::py::qfmt_g(plne_k.front().second) +
                                  QStringLiteral(") — pásnica užšia? ručne"));
                continue;
            }
            // No line narrowed the strip, so the outline stays as it is and no note is written.
            if (lo <= 1e-09 && hi >= st.b - 1e-09) continue;
            std::optional<Obrys> kus;
            const auto* zp = najdi_obrys(st.zarezy_pl, f);
            const auto* kd = najdi_obrys(r.ak_dalsie, f);
            // Trimming is tried only on a flange without notches and further pieces. Otherwise
            // `kus` stays empty and falls into the same message as a trim that failed.
            if (!(zp && !zp->empty()) && !(kd && !kd->empty())) kus = drawing::rezy::orez_y(zaklad, lo, hi);
            if (!kus || kus->size() < 3) {
                r.kontrola.append(QStringLiteral("pásnica ") + f + QStringLiteral(" zúžená na y ") + base::py::qfmt_g(lo) +
                                  QStringLiteral("…") + base::py::qfmt_g(hi) +
                                  QStringLiteral(" a zároveň tvarovaná (zárezy, kusy, oblúk) — ručne"));
                continue;
            }
            r.ak.insert_or_assign(f, *kus);
            r.info.append(QStringLiteral("pásnica ") + f + QStringLiteral(" zúžená po celej dĺžke na y ") + base::py::qfmt_g(lo) +
                          QStringLiteral("…") + base::py::qfmt_g(hi) +
                          QStringLiteral(" (pozdĺžne hrany v pohľade na pásnicu) — obrys AK"));
        }
    }
    if (!st.ik_pl.empty() && r.kontrola.isEmpty()) {
        for (const char* fl : PASNICE) {
            const QString f = QString::fromLatin1(fl);
            const auto* oo = najdi_obrys(st.ik_pl, f);
            if (!oo) continue;
            // The index operator creates the flange's list when there is none, and the openings
            // are appended, so contours already there are kept.
            std::vector<Obrys>& ciel = r.ik[f];
            ciel.insert(ciel.end(), oo->begin(), oo->end());
        }
    }
}

// ---------------------------------------------------------------------------
// Channel flange width from the slope

void sirka_pasnice_unp(Stav& st) {
    Vysledok& r = *st.r;
    for (const char* fl : PASNICE) {
        const QString f = QString::fromLatin1(fl);
        const auto* sirky = najdi_obrys(st.sirky_unp, f);
        if (!sirky || sirky->empty()) continue;  // a flange without widths has nothing to average
        double sucet = 0.0;
        for (double w : *sirky) sucet += w;
        const double b_ = sucet / static_cast<double>(sirky->size());
        // A mean within 1 mm of the nominal width counts as that width. The messages are tested
        // inside the loop, so trouble with flange "o" also stops "u".
        if (!r.kontrola.isEmpty() || std::abs(b_ - st.b) <= 1.0) continue;
        const auto [mn, mx] = std::minmax_element(sirky->begin(), sirky->end());
        // With a nominal width of 75, readings 70.1 and 70.3 average 70.2 and are accepted.
        // Readings more than 0.3 apart contradict each other, and a mean that is not positive or
        // not below the nominal width is no narrowing.
        if (*mx - *mn > 0.3 || !(0 < b_ && b_ < st.b)) {
            std::vector<double> rozne = *sirky;
            std::sort(rozne.begin(), rozne.end());
            rozne.erase(std::unique(rozne.begin(), rozne.end()), rozne.end());
            QStringList t;
            for (double w : rozne) t << QString::fromStdString(base::py::repr(w));
            r.kontrola.append(QStringLiteral("UNP: šírka pásnice ") + f + QStringLiteral(" zo sklonu nejednoznačná ([") +
                              t.join(QStringLiteral(", ")) + QStringLiteral("]) — ručne"));
            continue;
        }
        const Obrys* pts = r.ak.get(f);
        const bool je_obrys = pts && !pts->empty();
        if (je_obrys) {
            // An existing outline may be replaced only when it is four points on the flange's own
            // edges; notches or other shaping would vanish in the new rectangle.
            if (!(pts->size() == 4 && _points_on_flange_edges(*pts, st.b))) {
                r.kontrola.append(QStringLiteral("UNP: pásnica ") + f + QStringLiteral(" zúžená na ") + base::py::qfmt_g(b_) +
                                  QStringLiteral(" a zároveň tvarovaná — ručne"));
                continue;
            }
        }
        double x0 = 0.0, x1 = r.dlzka;
        // The ends come from the outline already there, so a flange cut short keeps its x range
        // and only its width changes.
        if (je_obrys) {
            const RozmeryObrysu m = rozmery(*pts);
            x0 = m.xa;
            x1 = m.xb;
        }
        const double W = base::py::round(b_, 1);
        r.ak.insert_or_assign(f, Obrys{drawing::diery::bod(x0, 0.0, 0.0), drawing::diery::bod(x1, 0.0, 0.0),
                                       drawing::diery::bod(x1, W, 0.0), drawing::diery::bod(x0, W, 0.0)});
        r.info.append(QStringLiteral("UNP: pásnica ") + f + QStringLiteral(" zúžená na šírku ") + base::py::qfmt_g(b_) +
                      QStringLiteral(" (z čiar sklonu 8 % v čelnom pohľade)"));
    }
}

// ---------------------------------------------------------------------------
// Length at the end of the outline

void dlzka_po_koniec_obrysu(Stav& st, double tol, double tol_vyroby) {
    Vysledok& r = *st.r;
    // Tubes and round bars, sections coded "RO" and "RU", are left out, as is a part without
    // outlines or with manual work pending.
    if (r.ak.empty() || !r.kontrola.isEmpty() || st.code == QLatin1String("RO") || st.code == QLatin1String("RU"))
        return;
    // The length is corrected only if some view is drawn broken; in an unbroken one the listed
    // length stands.
    if (!_any_view_broken(st.pp)) return;
    // Every face outlined first: contours without a single point have no end.
    if (!_all_faces_outlined(st.code, r)) return;
    std::optional<double> koniec;
    for (const auto& [f, o] : r.ak)
        for (const Bod& p : o) koniec = koniec ? std::max(*koniec, p.x) : p.x;
    if (!koniec) return;
    const double chyba = r.dlzka - *koniec;
    // Listed length 3000 with outlines ending at 2998 differs by 2, and the length becomes 2998 if
    // 2 lies above `tol` and within `tol_vyroby`. Smaller differences are ignored, larger ones
    // leave the length alone, and so does an outline that reaches past the listed length.
    if (tol < chyba && chyba <= tol_vyroby) {
        r.info.append(QStringLiteral("dĺžka ") + base::py::qfmt_g(*koniec) + QStringLiteral(" = koniec obrysu v prelomenom pohľade (kusovník ") +
                      base::py::qfmt_g(r.dlzka) + QStringLiteral(", kóty sa s ním nesčítajú — v tolerancii výroby ±") + base::py::qfmt_g(tol_vyroby) +
                      QStringLiteral(" mm)"));
        r.dlzka = *koniec;
    }
}

// ---------------------------------------------------------------------------

void obrysy(Stav& st) {
    // The first two steps must precede the cut evaluation, because they remove from its records
    // the edges they have explained.
    vyrezy_jakla_pred(st);
    medzery_pasnic(st);
    vyhodnot_rezy_dielu(st);
    vyrezy_jakla_po(st);
    // Slots come before the notch steps, since this step refuses a part that already has any
    // outline.
    strbiny_do_plasta(st);
    zarezy_do_obrysov(st);
    // Runs before the flanges are split, because it renumbers the noted openings that the split
    // relies on; one it has already turned into a notch is then not cut twice.
    otvory_otvorene_zarezom(st);
    pasnice_na_kusy(st);
    // Follows the split, as it must see the further pieces to refuse narrowing a flange that has
    // them.
    zuzene_pasnice(st);
    sirka_pasnice_unp(st);
    // Last, because it reads the finished outlines, while the steps above still use the listed
    // length for their rectangles and end tests.
    dlzka_po_koniec_obrysu(st);
}

}  // namespace tekla::diel
