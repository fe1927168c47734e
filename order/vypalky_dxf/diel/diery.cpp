/*
 * Turns the loops and marks of one flame-cut outline into the contours and holes of its part
 * record, after testing the drawn size against the plate designation. The steps share one
 * PracaDielu: they write into its record, which must already exist, and leave tolerances, ovals,
 * hole layers and indices there. Contours and holes on face v are measured from d.x0, d.y0, while
 * the input loops and marks keep drawing coordinates, so comparing the two means adding the origin
 * back. A doubt about size or shape does not stop the work; it becomes a sentence in the record.
 */
#include <algorithm>
#include <numbers>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/diely/diely.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/vypalky_dxf/diel/diel_detail.hpp"
#include "order/vypalky_dxf/profil_plocha.hpp"
#include "order/vypalky_dxf/profil_plocha_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "profiles/prierez/plech.hpp"

namespace order::vypalky_dxf::diel {

namespace py = base::py;
using drawing::diery::Diera;
using drawing::diery::Vysledok;

namespace {

// The sizes a plate's designation states ("PL12*150-250", "BL 12x150x250",
// "FL 150x12", "PL12*200" over a disc) against the drawn plate: the width
// and the length either way round, each to half a unit of its last written
// digit. A 1:1 drawing shows no thickness, which stays the designation's.
// A size the plate has not is another plate than the one drawn: manual,
// naming both.
void rozmery_popisu(PracaDielu& d) {
    Vysledok& r = *d.r;
    // With sirka_z_kresby set there is no stated width to test, and stage 8 takes none from the
    // section either. A plate without a positive drawn length and width is not judged.
    if (d.sirka_z_kresby || !(d.L > 0) || !(d.W > 0)) return;
    const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(r.profil);
    if (!o || !o->sirka) return;
    // The length: the third figure, or the one after the dash behind a width.
    std::optional<double> dlzka = o->dlzka;
    QString dlzka_zapis = o->dlzka_zapis;
    if (!dlzka && o->za_pomlckou) dlzka = o->za_pomlckou, dlzka_zapis = o->za_pomlckou_zapis;
    // The half step comes from the figure as written, with 0.5 when none can be derived. At a half
    // step of 0.5 a stated 150 accepts a drawn 150.4 and refuses 150.6; the two tiny terms only
    // absorb floating-point error.
    const auto sedi = [](double uvedena, const QString& zapis, double v) {
        const double pol = base::figury::pol_cislice(zapis).value_or(0.5);
        return std::fabs(uvedena - v) <= pol + 1e-6 * std::fabs(v) + 1e-9;
    };
    const double s = *o->sirka;
    // With two stated sizes each must match a different edge: 150 × 250 fits a 250 × 150 outline
    // but not a 150 × 150 one. A width stated alone needs just one matching edge.
    const bool ok = dlzka ? (sedi(s, o->sirka_zapis, d.W) && sedi(*dlzka, dlzka_zapis, d.L)) ||
                                (sedi(s, o->sirka_zapis, d.L) && sedi(*dlzka, dlzka_zapis, d.W))
                          : sedi(s, o->sirka_zapis, d.W) || sedi(s, o->sirka_zapis, d.L);
    if (ok) return;
    const QString uvadza = dlzka ? QStringLiteral("plech ") + py::qfmt_g(s) + QStringLiteral(" × ") + py::qfmt_g(*dlzka)
                                 : QStringLiteral("šírku plechu ") + py::qfmt_g(s);
    const QString t = QStringLiteral("popis „") + r.profil + QStringLiteral("“ uvádza ") + uvadza +
                      QStringLiteral(", obrys výpalku má ") + py::qfmt_g(py::round(d.L, 2)) + QStringLiteral(" × ") +
                      py::qfmt_g(py::round(d.W, 2)) + QStringLiteral(" — ktorý plech platí, sa určiť nedá; ručne");
    if (!r.kontrola.contains(t)) r.kontrola << t;
}

// 8. Plate thickness and the width the description names.
void hrubka_a_sirka(PracaDielu& d) {
    Vysledok& r = *d.r;
    // Without a thickness the whole stage is skipped, the designation check included, and d.w and
    // d.tol keep their earlier values.
    if (!d.t || *d.t == 0.0) return;
    r.b = r.tf = r.tw = *d.t;
    const std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(r.profil);
    if (pr && pr->kod == QLatin1String("B") && !d.sirka_z_kresby) d.w = pr->h;
    // The tolerance is 2 % of the width but at least 2: a width of 80 gets 2, a width of 150 gets
    // 3.
    d.tol = d.w ? std::max(2.0, 0.02 * *d.w) : 0.0;
    // The coarse test passes when either edge lies within the tolerance, or when no width is
    // known; the finer designation test then decides. With width 150 and edges 250 × 152 the
    // difference of 2 passes here, yet a designation stating 150 to the whole unit is still
    // refused there.
    if (!d.w || !(std::min(std::fabs(*d.w - d.L), std::fabs(*d.w - d.W)) > d.tol)) {
        rozmery_popisu(d);
        return;
    }
    const double w = *d.w;
    // An outline arc whose diameter matches the stated width marks the part as z_kotuca. For width
    // 200 the tolerance is 4, so a radius from 98 to 102 qualifies. The flag skips the scale
    // search and turns the manual remark below into a warning.
    for (const Usek& u : d.obrys.useky)
        if (std::fabs(u.b) > 1e-9 && std::fabs(2.0 * _obluk(u).R - w) <= d.tol) d.z_kotuca = true;
    if (!d.z_kotuca) {
        d.mierka = _mierka(d.L, w);
        if (d.mierka.isEmpty()) d.mierka = _mierka(d.W, w);
    }
    const QString rozmer = QStringLiteral("rozmer z kresby ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W);
    // The order of the cases decides the wording. An outline smaller than the width on both edges
    // comes first, for instance 200 × 100 against 300 with tolerance 6, since 200 is below 294; a
    // recognised ratio is named only after that.
    if (!d.z_kotuca && std::max(d.L, d.W) < w - d.tol)
        r.kontrola << rozmer + QStringLiteral(" je menší ako šírka ") + py::qfmt_g(w) + QStringLiteral(" z popisu „") + r.profil +
                          QStringLiteral("\" — výkres nie je 1 : 1 / iné jednotky?, ručne");
    else if (!d.mierka.isEmpty())
        r.kontrola << rozmer + QStringLiteral(" je k šírke ") + py::qfmt_g(w) + QStringLiteral(" z popisu „") + r.profil +
                          QStringLiteral("\" v pomere ") + d.mierka +
                          QStringLiteral(" — výkres nie je 1 : 1 / iné jednotky?, ručne");
    else if (d.z_kotuca)
        r.varovania << QStringLiteral("šírka ") + py::qfmt_g(w) + QStringLiteral(" z popisu „") + r.profil +
                           QStringLiteral("\" nesedí s obrysom ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                           QStringLiteral(" — ohýbaný plech (výpalok = rozvinutý prístrih, ohyby NC1 nemá) alebo iná "
                                          "mierka? overiť");
    else
        // A blank cut 1:1 keeps its plate's width along one of its edges,
        // the developed blank of a bent plate too: a width neither edge has
        // is another plate than the one drawn, and the NC1 would write the
        // designation's width over the drawn outline.
        r.kontrola << QStringLiteral("šírka ") + py::qfmt_g(w) + QStringLiteral(" z popisu „") + r.profil +
                          QStringLiteral("\" nesedí s obrysom ") + py::qfmt_g(d.L) + QStringLiteral(" × ") +
                          py::qfmt_g(d.W) + QStringLiteral(" — popis a kresba uvádzajú iný plech, ručne");
}

// 9. Outer contour, flanges cut by a web notch, faces of skew ends.
void obrysy(PracaDielu& d) {
    Vysledok& r = *d.r;
    r.ak = {};
    // The web contour has to be stored before the flange step, which reads it back from r.ak.
    r.ak[QStringLiteral("v")] = _ak(d.obrys, d.x0, d.y0);
    // Flanges are derived from the web notch only while the record has no manual remark, so a
    // doubt raised by the width check just before also suppresses them.
    if (d.plocha_v == QLatin1String("v") && (r.kod == QLatin1String("I") || r.kod == QLatin1String("U")) && !d.sikme &&
        r.kontrola.isEmpty()) {
        const RozsahyPasnic pasnice = _pasnice_z_vyrezu(r.ak.at(QStringLiteral("v")), d.W, r.tf);
        for (const auto& [f, rozsah] : pasnice) {
            const auto [xa, xb] = rozsah;
            // Each flange becomes a plain rectangle over its range: xa 100, xb 900 and r.b 200
            // give the corners (100, 0), (900, 0), (900, 200) and (100, 200).
            r.ak[f] = {drawing::diery::bod(xa, 0.0, 0.0), drawing::diery::bod(xb, 0.0, 0.0), drawing::diery::bod(xb, r.b, 0.0),
                       drawing::diery::bod(xa, r.b, 0.0)};
            r.info << QStringLiteral("pásnica „") + f + QStringLiteral("“ skrátená podľa výrezu stojiny (") + py::qfmt_g(xa) +
                          QStringLiteral(" – ") + py::qfmt_g(xb) + QStringLiteral(")");
        }
    }
    if (d.sikme) {
        const drawing::rezy::Obrysy o = drawing::rezy::obrysy(r.kod, r.h, r.b, r.tw, d.sikme->first, d.sikme->second, r.tf);
        for (const auto& [f, body] : o) {
            // The computed web is dropped so that the drawn outline stays on face v; the other
            // faces come from the two skew cuts.
            if (f == QLatin1String("v")) continue;
            drawing::diery::Obrys n;
            for (const auto& b : body) n.push_back(drawing::diery::bod(b.x, b.y, 0.0));
            r.ak[f] = n;
        }
    }
}

// 10. Ovals, inner contours and slots.
void ovaly_a_obrysy(PracaDielu& d) {
    Vysledok& r = *d.r;
    // A wide polyline inside the plate (a DONUT, a ring or band drawn with a
    // line width) is a filled band: its cut edges lie half the width off
    // its line, so it is no hole outline.
    for (const Slucka& s : d.v.vnutri) {
        if (!(s.sirka > 0.0)) continue;
        r.kontrola << QStringLiteral("výpalok: ") +
                          drawing::diely::siroka_slucka(s.kruh ? std::optional<double>(2.0 * s.kruh->r) : std::nullopt,
                                                        s.sirka, s.vrstva);
    }
    for (const Slucka& s : d.v.vnutri) {
        if (s.kruh) continue;
        if (const std::optional<Stadion> st = _stadion(s)) {
            const double dx = st->c2.first - st->c1.first, dy = st->c2.second - st->c1.second;
            // A stadium becomes a slot if it runs along an axis or its centres are more than 0.3
            // apart. Centres offset by (0.1, 0.1) are only 0.14 apart, so that loop stays an inner
            // contour, while an offset of (0.1, 0) still gives a slot.
            if (std::fabs(dx) < 0.01 || std::fabs(dy) < 0.01 || std::hypot(dx, dy) > 0.3) {
                // The entry points into d.v.vnutri, so that vector must not change while d.ovaly
                // is in use.
                d.ovaly.push_back({&s, st->c1, st->c2, st->r});
                continue;
            }
        }
        r.ik[QStringLiteral("v")].push_back(_ik(s, d.x0, d.y0));
    }
    for (const OvalDielu& o : d.ovaly) {
        const double cx = (o.c1.first + o.c2.first) / 2.0, cy = (o.c1.second + o.c2.second) / 2.0;
        const bool sikmy = std::fabs(o.c1.first - o.c2.first) >= 0.01 && std::fabs(o.c1.second - o.c2.second) >= 0.01;
        Diera h(QStringLiteral("v"), py::round(cx - d.x0, 3), py::round(cy - d.y0, 3), py::round(2.0 * o.rr, 2));
        // The slot sizes are distances between the half-circle centres, not overall lengths.
        // Centres (40, 50) and (70, 50) with radius 9 and a zero origin give a hole at (55, 50),
        // diameter 18, slot 30 and slot_y 0.
        h.slot = py::round(std::fabs(o.c2.first - o.c1.first), 2);
        h.slot_y = py::round(std::fabs(o.c2.second - o.c1.second), 2);
        if (sikmy) {
            const double u = std::atan2(o.c2.second - o.c1.second, o.c2.first - o.c1.first) * 180.0 / std::numbers::pi;
            // Folding into half a turn makes the angle independent of which centre comes first:
            // -135 becomes 45.
            h.slot_uhol = py::round(py::floor_mod(u, 180.0), 2);
        }
        r.diery.push_back(h);
        // Every hole added in these stages adds its layer here in the same step; keep the two
        // lists in the same order.
        d.vrstvy_dier << o.s->vrstva;
    }
}

// Tells whether a point lies in an accepted slot, so that a circle or mark inside one does not
// become a second hole. It relies on d.ovaly, so it is of use only after the slots have been
// collected.
bool v_ovale(const PracaDielu& d, double x, double y) {
    for (const OvalDielu& o : d.ovaly)
        if (obsahuje(*o.s, x, y)) return true;
    return false;
}

// 11. Circles and countersinks.
void kruhy(PracaDielu& d) {
    Vysledok& r = *d.r;
    std::vector<BodVypalku> znacky = d.v.body;
    znacky.insert(znacky.end(), d.v.kriziky.begin(), d.v.kriziky.end());
    struct Zahlbenie {
        double dk;
        QString vrstva;
        double dd;
    };
    std::vector<Zahlbenie> zahlbenia;
    for (const Slucka& s : d.v.vnutri) {
        if (!s.kruh) continue;
        const auto [cx, cy, rr] = *s.kruh;
        if (v_ovale(d, cx, cy)) continue;
        // A circle around a drilling mark gives a hole with the mark's diameter and layer at the
        // circle's centre. A circle of 30 around a mark of 18 is recorded as a hole of 18, and the
        // 30 appears only in the remark.
        if (const auto zn = _znacka_pod_kruznicou(s, znacky)) {
            zahlbenia.push_back({py::round(2.0 * rr, 2), s.vrstva, zn->first});
            r.diery.emplace_back(QStringLiteral("v"), py::round(cx - d.x0, 3), py::round(cy - d.y0, 3), zn->first);
            d.vrstvy_dier << zn->second;
        } else {
            r.diery.emplace_back(QStringLiteral("v"), py::round(cx - d.x0, 3), py::round(cy - d.y0, 3),
                                 py::round(2.0 * rr, 2));
            d.vrstvy_dier << s.vrstva;
        }
    }
    if (zahlbenia.empty()) return;
    std::vector<std::tuple<double, double, QString>> dvojice;
    for (const auto& z : zahlbenia) dvojice.emplace_back(z.dk, z.dd, z.vrstva);
    // Sorting brings equal triples together, which std::unique needs, and fixes the order of the
    // text. The count in the remark still covers all such circles, so four alike read as 4× with
    // one entry.
    std::stable_sort(dvojice.begin(), dvojice.end(), [](const auto& a, const auto& b) {
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
        return py::cp_less(std::get<2>(a), std::get<2>(b));
    });
    dvojice.erase(std::unique(dvojice.begin(), dvojice.end()), dvojice.end());
    QStringList polozky;
    for (const auto& [dk, dd, ly] : dvojice)
        polozky << QStringLiteral("Ø") + py::qfmt_g(dk) + QStringLiteral(" v hladine ") + ly + QStringLiteral(" okolo Ø") + py::qfmt_g(dd);
    r.kontrola << QStringLiteral("zahĺbenie? ") + QString::number(zahlbenia.size()) +
                      QStringLiteral("× kružnica okolo bodu vŕtania (") + polozky.join(QStringLiteral("; ")) +
                      QStringLiteral(") — vo výpalku nie je hĺbka ani uhol zahĺbenia; NC1 má len priechodnú dieru "
                                     "podľa bodu vŕtania, zahĺbenie doplň ručne (⚙ Závit / zahĺbenie…)");
}

// 12. Drilling points and crosses. Holes already recorded are found through
// a grid whose cells are as wide as the largest catch distance, so a file of
// many marks is no quadratic scan.
void znacky(PracaDielu& d) {
    Vysledok& r = *d.r;
    // Holes below this index came from drawn shapes or were there before; those from it on come
    // from marks.
    d.n_kreslene = r.diery.size();
    std::vector<BodVypalku> vsetky = d.v.body;
    vsetky.insert(vsetky.end(), d.v.kriziky.begin(), d.v.kriziky.end());
    double dmax = 0.0;
    for (const Diera& h : r.diery) dmax = std::max(dmax, h.d);
    // The 9.0 leaves room for marks of 8 that are enlarged below, and a non-finite layer diameter
    // is kept out of the cell size.
    for (const BodVypalku& b : vsetky)
        if (const auto dd = _priemer_vrstvy(b.vrstva); dd && std::isfinite(*dd)) dmax = std::max({dmax, *dd, 9.0});
    const double bunka = std::max(0.1, dmax);
    struct Hash {
        size_t operator()(const std::pair<long long, long long>& k) const noexcept {
            return std::hash<long long>()(k.first) * 1000003u ^ std::hash<long long>()(k.second);
        }
    };
    auto kluc = [&](double x, double y) {
        return std::pair<long long, long long>(static_cast<long long>(std::floor(x / bunka)),
                                               static_cast<long long>(std::floor(y / bunka)));
    };
    std::unordered_map<std::pair<long long, long long>, std::vector<size_t>, Hash> siet;
    // Holes are stored relative to the part's origin, so it is added back to file them under
    // drawing coordinates like the marks.
    auto vloz = [&](size_t i) { siet[kluc(r.diery[i].x + d.x0, r.diery[i].y + d.y0)].push_back(i); };
    for (size_t i = 0; i < r.diery.size(); ++i) vloz(i);
    auto v_diere = [&](double bx, double by) {
        const auto [kx, ky] = kluc(bx, by);
        for (long long a = -1; a <= 1; ++a)
            for (long long b = -1; b <= 1; ++b) {
                const auto it = siet.find({kx + a, ky + b});
                if (it == siet.end()) continue;
                for (size_t i : it->second) {
                    const Diera& h = r.diery[i];
                    // A mark counts as the same hole when it lies strictly inside its radius, with
                    // at least 0.05 allowed. For a hole of 9, a mark 4 away is caught and one 4.5
                    // away is not.
                    if (std::hypot(h.x + d.x0 - bx, h.y + d.y0 - by) < std::max(0.05, h.d / 2.0)) return true;
                }
            }
        return false;
    };
    bool m6 = false;
    for (const BodVypalku& b : vsetky) {
        // Earlier marks count too, as their holes join the grid at once; a cross on top of a point
        // therefore adds no second hole.
        if (v_diere(b.x, b.y) || v_ovale(d, b.x, b.y)) continue;
        bool v_slucke = false;
        // A mark inside a non-circular inner contour lies in material that is cut out anyway, so
        // it gives no hole.
        for (const Slucka& s : d.v.vnutri)
            if (!s.kruh && obsahuje(s, b.x, b.y)) {
                v_slucke = true;
                break;
            }
        if (v_slucke) continue;
        const std::optional<double> z_vrstvy = _priemer_vrstvy(b.vrstva);
        if (!z_vrstvy || !(*z_vrstvy > 0)) {
            ++d.znacky_bodov;
            continue;
        }
        double dd = *z_vrstvy;
        // A mark of 8 is enlarged only when the shorter side is at least 130: on a 400 × 120 plate
        // it stays 8, on 400 × 130 it becomes 9.
        if (std::fabs(dd - 8.0) < 1e-9 && std::min(d.L, d.W) >= 130.0) {
            dd = 9.0;
            m6 = true;
            r.info << QStringLiteral("bod vŕtania v hladine 8 (skrutka M8) → otvor Ø9");
        }
        r.diery.emplace_back(QStringLiteral("v"), py::round(b.x - d.x0, 3), py::round(b.y - d.y0, 3), dd);
        // Only enlarged holes are noted, by position in r.diery, so removing or reordering holes
        // later would make these indices point elsewhere.
        if (std::fabs(dd - *z_vrstvy) > 1e-9) d.m8_diery.push_back(r.diery.size() - 1);
        d.vrstvy_dier << b.vrstva;
        vloz(r.diery.size() - 1);
    }
    (void)m6;
    if (d.znacky_bodov > 0)
        r.info << QStringLiteral("výpalok má ") + QString::number(d.znacky_bodov) +
                      QStringLiteral(" bodov na označenie bez priemeru (UNDERSIZE — Tekla ich v NC1 píše ako značku Ø0) "
                                     "— NC1 ich nemá");
}

}  // namespace

void _diel_diery(PracaDielu& d) {
    // The order matters: the width check sets the thickness values and remarks the contour step
    // reads, slots must be known before circles and marks are tested against them, and circles
    // must be recorded before marks are compared with existing holes.
    hrubka_a_sirka(d);
    obrysy(d);
    ovaly_a_obrysy(d);
    kruhy(d);
    znacky(d);
}

}  // namespace order::vypalky_dxf::diel
