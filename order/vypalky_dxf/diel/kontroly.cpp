/*
 * Holds a read flame-cut part against its own statements: hole sizes against layer names, hole
 * marks against hole counts, drawn size against plate thickness. It runs last in _diel, after
 * _diel_nastavenie has filled the record and _diel_diery has run, and works on the shared
 * PracaDielu. Findings go to the record as text: kontrola for what must be settled by hand,
 * varovania for what should be checked, info for what agrees. Steps depend on earlier ones: a
 * common scale found for the holes silences the two layer comparisons after it. Only the closing
 * step changes geometry data, moving contours and holes to another face.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "flat/plochy/ucet.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/vypalky_dxf/diel/diel_detail.hpp"
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "profiles/prierez/plech.hpp"

namespace order::vypalky_dxf::diel {

namespace py = base::py;
using drawing::diery::Diera;
using drawing::diery::Vysledok;

namespace {

// The comparison with zero is exact, so a slot length in either direction, however small, keeps
// the hole out of the pilot, layer, mark and minimum-size checks.
bool kruhova(const Diera& h) { return h.slot == 0.0 && h.slot_y == 0.0; }

// The part's section states its plate's thickness alone ("PL10", "BL 10").
bool len_hrubky(const QString& profil) {
    // Text that does not read as a plate gives false, and so does a plate whose text carries a
    // width or one of the other two parts tested here. The answer is passed on to _ohyb_riziko in
    // step 16.
    const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(profil);
    return o && !o->plochac && !o->sirka && !o->za_pomlckou;
}

// Takes the list by value, so the caller's order stays as it was. Sorting has to come first
// because std::unique drops only neighbouring duplicates: B, A, B becomes A, B.
QStringList zoradene(QStringList s) {
    std::stable_sort(s.begin(), s.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// Lists each distinct diameter once, ascending; how many holes there are is the caller's to say.
// With an empty predpona and the joint ", Ø" the caller writes the first Ø itself: 14, 9, 9 gives
// "9, Ø14" after its "3× kružnica Ø".
QString priemery_text(std::vector<double> d, const QString& predpona, const QString& spoj) {
    std::sort(d.begin(), d.end());
    d.erase(std::unique(d.begin(), d.end()), d.end());
    QStringList out;
    for (double x : d) out << predpona + py::qfmt_g(x);
    return out.join(spoj);
}

// The diameter of an inner loop: a circle's, else an oval's, to 0.01.
std::optional<double> priemer_slucky(const Slucka& s) {
    // Rounding makes nearly equal circles one value, so that the exact duplicate removal in
    // priemery_text joins them: radii 6.5004 and 6.5 both give 13. A loop that is neither circle
    // nor oval has no diameter and is left out by the caller.
    if (s.kruh) return py::round(2.0 * s.kruh->r, 2);
    if (const auto st = _stadion(s)) return py::round(2.0 * st->r, 2);
    return std::nullopt;
}

// "{n}× … Ø{D} … {Y}" pieces of steps 5–7.
struct Zoznam {
    // n counts openings and d holds one entry for each, duplicates included; they are merged only
    // when the text is written, so n may exceed the number of diameters shown.
    int n = 0;
    std::vector<double> d;
    QStringList vrstvy;
};

}  // namespace

void _diel_kontroly(PracaDielu& d) {
    Vysledok& r = *d.r;
    const std::vector<double>& priemery = d.v.priemery;
    // Layers matched by _VYPAL are exempt from the two checks that look for holes without a stated
    // diameter, 13.1 and 13.2.
    auto vypal = [](const QString& ly) { return _VYPAL().cely(ly); };

    // 13.1 Diameters that no layer names.
    std::vector<double> ine;
    // Without a single diameter among the layers there is nothing to compare with; ine then stays
    // empty and step 13.4 says nothing.
    if (!priemery.empty())
        for (size_t i = 0; i < r.diery.size(); ++i) {
            // This loop takes in the whole of r.diery, while the later layer checks stop at
            // n_kreslene. The same index reads the hole and its layer, so both lists must keep one
            // order.
            const double dd = r.diery[i].d;
            if (vypal(d.vrstvy_dier.value(i))) continue;
            bool ma = false;
            for (double q : priemery)
                if (std::fabs(dd - q) < 0.01) ma = true;
            if (ma) continue;
            // m8_diery holds indices into r.diery, not diameters, so reordering or erasing holes
            // before this point would exempt the wrong ones.
            if (std::find(d.m8_diery.begin(), d.m8_diery.end(), i) != d.m8_diery.end()) continue;
            ine.push_back(dd);
        }
    // Ascending and without repeats, since 13.4 writes one entry and at most one hint for each
    // diameter.
    std::sort(ine.begin(), ine.end());
    ine.erase(std::unique(ine.begin(), ine.end()), ine.end());

    // 13.2 Pilot circles while a hole layer is empty.
    {
        int n = 0;
        std::vector<double> dd;
        for (size_t i = 0; i < d.n_kreslene; ++i) {
            const Diera& h = r.diery[i];
            // value() hands back an empty name when the index has no entry, and the const
            // reference keeps that temporary alive for the rest of the loop pass.
            const QString& ly = d.vrstvy_dier.value(static_cast<qsizetype>(i));
            const auto pv = _priemer_vrstvy(ly);
            // A pilot candidate is round, no larger than MAX_PILOT, and lies in a layer that
            // states no diameter or states 0. A small circle in a layer with its own diameter is
            // taken at its word here.
            if (kruhova(h) && h.d > 0 && h.d <= MAX_PILOT && (!pv || *pv == 0.0) && !vypal(ly)) {
                ++n;
                dd.push_back(h.d);
            }
        }
        // Both signs are needed: small circles alone may be real holes, and an empty hole layer
        // alone says nothing about them.
        if (n > 0 && !d.v.prazdne.isEmpty()) {
            // The set merges equal diameters of several empty layers. A hint is given only if
            // exactly one remains: empty layers for 18 alone suggest Ø18, while 18 and 22 together
            // leave the choice open and no hint is written.
            std::set<double> cisla;
            for (const QString& ly : d.v.prazdne)
                if (const auto c = _priemer_vrstvy(ly); c && *c != 0.0) cisla.insert(*c);
            const QString hint = cisla.size() == 1 ? QStringLiteral(" (hladina ") + py::qfmt_g(*cisla.begin()) +
                                                         QStringLiteral(" → Ø") + py::qfmt_g(*cisla.begin()) + QStringLiteral("?)")
                                                   : QString();
            r.kontrola << QString::number(n) + QStringLiteral("× kružnica Ø") + priemery_text(dd, {}, QStringLiteral(", Ø")) +
                              QStringLiteral(" v hladine bez priemeru a prázdna hladina dier ") +
                              py::cp_slice(d.v.prazdne.join(QStringLiteral(", ")), 0, 40) +
                              QStringLiteral(" — sú to asi značky stredu (predvŕtanie) pre diery vŕtané zvlášť, nie "
                                             "priemer diery") +
                              hint + QStringLiteral("; priemer doplň ručne podľa výkresu dielu");
        }
    }

    // 13.3 Every drawn hole of number and range layers off by one scale.
    QString mierka_dier;
    {
        // Bounds of the factor that would bring the drawn holes to their layers' diameters, at
        // first unlimited. Each hole narrows them by its layer's range widened by 0.5 mm. Ø9 in a
        // layer for 18 allows 17.5/9 to 18.5/9, about 1.944 to 2.056; Ø11 in one for 22 narrows
        // that to about 1.955 to 2.045.
        double k_od = 0.0, k_do = std::numeric_limits<double>::infinity();
        QStringList hladiny;
        std::vector<std::pair<double, QString>> kreslene;
        for (size_t i = 0; i < d.n_kreslene; ++i) {
            const Diera& h = r.diery[i];
            const QString& ly = d.vrstvy_dier.value(static_cast<qsizetype>(i));
            const auto rz = _rozsah_vrstvy(ly);
            // A diameter of 0 must stay out, as it would be the divisor below. Holes in layers
            // without a range do not narrow the bounds either.
            if (rz && h.d > 0) {
                k_od = std::max(k_od, (rz->first - 0.5) / h.d);
                k_do = std::min(k_do, (rz->second + 0.5) / h.d);
                hladiny << ly;
            }
            kreslene.emplace_back(h.d, ly);
        }
        // Crossed bounds mean that no single factor fits all holes, and bounds that include 1 mean
        // the holes may be drawn true. In the example above 1 lies outside, so _mierka_v is asked
        // to name the scale; an empty answer counts as no scale found.
        if (!hladiny.isEmpty() && k_od <= k_do && !(k_od <= 1.0 && 1.0 <= k_do)) mierka_dier = _mierka_v(k_od, k_do);
        if (!mierka_dier.isEmpty()) {
            std::vector<double> dd;
            // kreslene holds every drawn hole, so only those from layers that took part in the
            // calculation are picked for the message.
            for (const auto& [x, ly] : kreslene)
                if (hladiny.contains(ly)) dd.push_back(x);
            r.kontrola << QStringLiteral("diery ") + priemery_text(dd, QStringLiteral("Ø"), QStringLiteral(", ")) +
                              QStringLiteral(" v hladinách ") +
                              py::cp_slice(zoradene(hladiny).join(QStringLiteral(", ")), 0, 40) +
                              QStringLiteral(" sú všetky v pomere ") + mierka_dier +
                              QStringLiteral(" k priemeru hladiny — výkres nie je 1 : 1 / iné jednotky?, ručne");
        }
    }

    // A hole layer states its circles' diameter: a circle drawn otherwise is
    // another hole than its layer says, and which the NC1 should write is
    // unclear. A number layer's circle may be up to 2 mm larger (the burning
    // allowance the next step names); a range layer's lies in its range.
    // Both within the 0.5 mm the scale check above allows.
    if (mierka_dier.isEmpty()) {
        // Grouping by layer gives one message for each layer, in the map's key order, however its
        // circles are scattered in the drawing.
        std::map<QString, std::vector<double>> zle;  // layer → its circles' diameters
        for (size_t i = 0; i < d.n_kreslene; ++i) {
            const Diera& h = r.diery[i];
            const QString& ly = d.vrstvy_dier.value(static_cast<qsizetype>(i));
            const auto rz = _rozsah_vrstvy(ly);
            if (!rz || !kruhova(h) || !(h.d > 0)) continue;
            // Equal ends mark a number layer. For 18 the accepted diameters run from 17.5 to 20,
            // so Ø21 is reported; for a range of 18 to 22 they run from 17.5 to 22.5.
            const double pridavok = rz->first == rz->second ? 2.0 : 0.5;
            if (h.d < rz->first - 0.5 || h.d > rz->second + pridavok) zle[ly].push_back(h.d);
        }
        for (const auto& [ly, dd] : zle) {
            // The range can be dereferenced without a test, since a layer enters the map only
            // after the same call has given a value for it.
            const auto rz = *_rozsah_vrstvy(ly);
            r.kontrola << QString::number(dd.size()) + QStringLiteral("× kružnica Ø") +
                              priemery_text(dd, {}, QStringLiteral(", Ø")) + QStringLiteral(" v hladine „") + ly +
                              QStringLiteral("“, ktorá uvádza priemer ") + py::qfmt_g(rz.first) +
                              (rz.first == rz.second ? QString() : QStringLiteral(" – ") + py::qfmt_g(rz.second)) +
                              QStringLiteral(" — nakreslený priemer a hladina uvádzajú inú dieru, ručne");
        }
    }

    // 13.4 Diameters without a layer, with burning-allowance hints.
    if (mierka_dier.isEmpty() && !ine.empty()) {
        QStringList klauzuly;
        for (double x : ine) {
            // Finds the largest layer diameter below x by at most 2 mm, the closest nominal size.
            // With layers 16, 18 and 22, Ø19.5 gets the hint for 18 with 1.5 mm of allowance; Ø25
            // gets none but is still listed in the warning.
            std::optional<double> najq;
            for (double q : priemery)
                if (x - q > 0 && x - q <= 2.0 && (!najq || q > *najq)) najq = q;
            if (najq)
                klauzuly << QStringLiteral("Ø") + py::qfmt_g(x) + QStringLiteral(" je o ") + py::qfmt_g(x - *najq) +
                                QStringLiteral(" mm väčší než hladina ") + py::qfmt_g(*najq) +
                                QStringLiteral(" — prídavok na pálenie, menovitý Ø") + py::qfmt_g(*najq) + QStringLiteral("?");
        }
        QStringList p;
        for (double q : priemery) p << py::qfmt_g(q);
        QStringList i_;
        for (double x : ine) i_ << QStringLiteral("Ø") + py::qfmt_g(x);
        r.varovania << QStringLiteral("priemer ") + i_.join(QStringLiteral(", ")) +
                           QStringLiteral(" vo výpalku nemá svoju hladinu, výpalok má hladiny dier ") +
                           p.join(QStringLiteral(", ")) +
                           QStringLiteral(" — otvor upravený na pálenie? NC1 má priemer podľa kresby, overiť s výkresom "
                                          "dielu") +
                           (klauzuly.isEmpty() ? QString()
                                               : QStringLiteral(" (") + klauzuly.join(QStringLiteral("; ")) +
                                                     QStringLiteral(")"));
    }

    // 14. Burned openings, diameter ranges, layer-0 circles of a CUT outline.
    auto zoznam = [&](auto&& podmienka) {
        // Goes through the part's inner loops, not r.diery, so it sees an opening whatever became
        // of it in the hole list. The predicate selects; a selected loop without a diameter is not
        // counted.
        Zoznam z;
        for (const Slucka& s : d.v.vnutri) {
            if (!podmienka(s)) continue;
            const auto dd = priemer_slucky(s);
            if (!dd) continue;
            ++z.n;
            z.d.push_back(*dd);
            z.vrstvy << s.vrstva;
        }
        return z;
    };
    {
        // The layer name is compared trimmed and in upper case, so " Cutout" counts too; the
        // loop's type must match exactly.
        const Zoznam z = zoznam([](const Slucka& s) {
            return s.typ == QLatin1String("LWPOLYLINE") && py::upper(py::strip(s.vrstva)) == QLatin1String("CUTOUT");
        });
        if (z.n > 0)
            r.varovania << QString::number(z.n) + QStringLiteral("× pálený otvor Ø") +
                               priemery_text(z.d, {}, QStringLiteral(", Ø")) + QStringLiteral(" (LWPOLYLINE v hladine ") +
                               py::cp_slice(zoradene(z.vrstvy).join(QStringLiteral(", ")), 0, 30) +
                               QStringLiteral(") nemá v kresbe menovitý priemer — pri takých výpalkoch býva pálený otvor "
                                              "o prídavok na pálenie (0,6 – 2 mm) väčší než Ø v NC1 Tekly; NC1 má Ø z "
                                              "kresby, overiť s výkresom dielu");
    }
    {
        // The strict comparison leaves number layers out, because their two ends are equal and the
        // nominal diameter is then not in doubt.
        const Zoznam z = zoznam([](const Slucka& s) {
            const auto rz = _rozsah_vrstvy(s.vrstva);
            return rz && rz->first < rz->second;
        });
        if (z.n > 0)
            r.varovania << QString::number(z.n) + QStringLiteral("× otvor v hladine ") +
                               py::cp_slice(zoradene(z.vrstvy).join(QStringLiteral(", ")), 0, 30) +
                               QStringLiteral(" má v mene hladiny rozsah priemeru, kresba nesie Ø") +
                               priemery_text(z.d, {}, QStringLiteral(", Ø")) +
                               QStringLiteral(" — menovitý Ø v NC1 Tekly môže byť kdekoľvek v rozsahu (v archíve ZORVAND "
                                              "býva o 1 – 2 mm menší), overiť s výkresom dielu");
    }
    {
        // With no described diameters the set is empty, and then no circle in layer 0 is excused
        // by a description.
        const std::set<double> popisy = d.kont.popisy_dier.value_or(std::set<double>{});
        const bool cut = py::upper(py::strip(d.obrys.vrstva)) == QLatin1String("CUT");
        const Zoznam z = zoznam([&](const Slucka& s) {
            if (!cut || s.typ != QLatin1String("CIRCLE") || !s.kruh || py::strip(s.vrstva) != QLatin1String("0"))
                return false;
            // A circle within 0.6 mm of a described diameter is accepted as a hole: with 18
            // described, Ø18.5 is left out of the warning and Ø19 is listed.
            for (double p : popisy)
                if (std::fabs(2.0 * s.kruh->r - p) <= 0.6) return false;
            return true;
        });
        if (z.n > 0)
            r.varovania << QString::number(z.n) + QStringLiteral("× kružnica Ø") +
                               priemery_text(z.d, {}, QStringLiteral(", Ø")) + QStringLiteral(" v hladine ") +
                               py::cp_slice(zoradene(z.vrstvy).join(QStringLiteral(", ")), 0, 30) +
                               QStringLiteral(" (nie je hladina otvorov ani priemeru) je zapísaná ako diera — v NC1 Tekly "
                                              "takáto kružnica väčšinou diera nie je (značka / pomocná kružnica), overiť "
                                              "s výkresom dielu");
    }

    // The hole marks among the part's texts ("2x Ø18", "2 holes Ø18") held
    // against its round holes, diameter by diameter: a count the holes do
    // not have names both; a mark whose figure is none names it.
    {
        namespace fg = base::figury;
        // A vector searched by priemer_sedi instead of a map, because diameters are matched by
        // that function and not by equality. The first mark of a group sets its diameter, and
        // groups keep the order of the texts.
        std::vector<std::pair<double, std::pair<long long, QStringList>>> znacky;  // diameter, count, marks
        for (const TextVypalku& t : d.v.texty) {
            if (t.druh != QLatin1String("diery")) continue;
            // A diameter alone ("Ø30", an attribute of a block beside the
            // plate as well) states a hole wherever it stands in the file:
            // one the plate has, read whole.
            if (fg::znacky_dier(t.riadok).empty()) {
                const QString co = QStringLiteral("text „") + t.riadok + QStringLiteral("“");
                const fg::Figura f = fg::priemer(t.riadok);
                // A readable figure is compared with the record's holes, together with half a unit
                // of its last written digit; an unreadable one makes its own message. An empty
                // result means there is nothing to report.
                const QString chyba =
                    f.ok() ? flat::plochy::priemer_proti_dieram(r, f.cislo, co, fg::pol_cislice(f.hodnota))
                           : co + QStringLiteral(" pri diere ") + f.chyba + QStringLiteral(" — ručne");
                // The same text may stand in the file several times, so a message already present
                // is not added again.
                if (!chyba.isEmpty() && !r.kontrola.contains(chyba)) r.kontrola << chyba;
                continue;
            }
            for (const fg::ZnackaDier& m : fg::znacky_dier(t.riadok)) {
                // A mark with an unreadable count or diameter is reported and left out of the
                // sums, as it would distort the comparison. If both fail, the count's objection is
                // the one shown.
                if (!m.pocet.ok() || !m.priemer.ok()) {
                    r.kontrola << QStringLiteral("značka dier „") + m.text + QStringLiteral("“: ") +
                                      (m.pocet.ok() ? m.priemer.vyhrada() : m.pocet.vyhrada()) +
                                      QStringLiteral(" — koľko a akých dier značka uvádza, sa nedá prečítať; ručne");
                    continue;
                }
                auto it = std::find_if(znacky.begin(), znacky.end(), [&](const auto& z) {
                    return flat::plochy::priemer_sedi(m.priemer.cislo, z.first);
                });
                if (it == znacky.end()) it = znacky.insert(znacky.end(), {m.priemer.cislo, {0, {}}});
                // Counts of matching marks add up: "2x Ø18" and "3x Ø18" together ask for 5 holes.
                // The comparison therefore has to wait until all the texts have been read.
                it->second.first += m.pocet.pocet;
                it->second.second << m.text;
            }
        }
        for (const auto& znacka : znacky) {
            const double priemer = znacka.first;
            const auto& z = znacka.second;
            // Slots do not count, even where their diameter matches. If the marks ask for 5 and
            // only 4 round holes match, the message quotes all the marks behind the sum; equal
            // numbers leave just an info line.
            const long long v_diele = std::count_if(r.diery.begin(), r.diery.end(), [&](const Diera& h) {
                return kruhova(h) && flat::plochy::priemer_sedi(priemer, h.d);
            });
            const QString dt = QString::number(z.first) + QStringLiteral(" × Ø") + py::qfmt_g(priemer);
            const QString mena =
                QStringLiteral("značka dier „") + z.second.join(QStringLiteral("“, „")) + QStringLiteral("“");
            if (v_diele != z.first)
                r.kontrola << mena + QStringLiteral(" uvádza ") + dt + QStringLiteral(", výpalok má ") +
                                  QString::number(v_diele) + QStringLiteral(" × Ø") + py::qfmt_g(priemer) +
                                  QStringLiteral(" — ktoré diery diel má, výkres neurčuje; ručne");
            else
                r.info << mena + QStringLiteral(" sedí s dierami výpalku (") + dt + QStringLiteral(")");
        }
    }

    // 15. Scale checks on the thickness (without a described width).
    if (d.t && *d.t != 0.0 && (!d.w || *d.w == 0.0)) {
        // Three signs of a wrong scale are tried in turn and only the first that applies is
        // reported: size below thickness, holes under MIN_DIERA, small lettering. A text height of
        // 0 is passed over as no height.
        std::vector<double> male;
        for (size_t i = 0; i < d.n_kreslene; ++i)
            if (kruhova(r.diery[i]) && r.diery[i].d < MIN_DIERA) male.push_back(r.diery[i].d);
        // The 0.01 mm leaves room for the rounding of L and W to two places: at thickness 10 a
        // side of 10 passes, while a side of 8 is reported.
        if (std::min(d.L, d.W) < *d.t - 0.01)
            r.kontrola << QStringLiteral("rozmer z kresby ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                              QStringLiteral(" je menší ako hrúbka ") + py::qfmt_g(*d.t) +
                              QStringLiteral(" — výkres nie je 1 : 1 / iné jednotky?, ručne");
        else if (!male.empty())
            r.kontrola << QStringLiteral("diera ") + priemery_text(male, QStringLiteral("Ø"), QStringLiteral(", ")) +
                              QStringLiteral(" < ") + py::qfmt_g(MIN_DIERA) +
                              QStringLiteral(" mm — iná mierka? výpalok má byť 1 : 1, ručne");
        // (A height scaled from another unit, 2.5 mm of inches, is that
        // height to the last bits of its number.)
        else if (d.v.pismo > 0 && d.v.pismo < MIN_PISMO * (1.0 - 1e-9))
            r.kontrola << QStringLiteral("popis výpalku má písmo ") + py::qfmt_g(d.v.pismo) +
                              QStringLiteral(" mm (výpalky 5 – 10 mm) — iná mierka? výpalok má byť 1 : 1, ručne");
    }

    // 16. Thin strip, else the bend risk of a blank.
    if (d.t && *d.t != 0.0 && !d.ro && r.info.contains(INFO_DIERY)) {
        // INFO_DIERY in r.info serves as a flag here: _diel_nastavenie removes that line for bars,
        // catalogue sections and profile faces, so their parts skip the bend warnings. Dropping
        // the line earlier would silence this step for plates as well.
        const double t = *d.t;
        const double mn = std::min(d.L, d.W), mx = std::max(d.L, d.W);
        const QString rozmer = py::qfmt_g(t) + QStringLiteral(" ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W);
        // The test for a width above 0 matters because a zero width would satisfy the ratio with
        // any length. A part that counts as a thin strip gets this warning alone; the general bend
        // risk is weighed only for the others.
        if (t <= _OHYB_T_MAX && 0 < mn && mn <= _OHYB_W_MAX && mx >= _OHYB_POMER * mn) {
            r.varovania << QStringLiteral("tenký pás PL") + rozmer +
                               QStringLiteral(": DXF nenesie ohyby (KA) — ak je diel ohýbaný (zábradlie, krycí pás, päta), "
                                              "NC1 ohyby nemá; overiť na výkrese dielu");
        } else {
            // get() gives a pointer that may be null; a part without a contour on "v" is then
            // passed on with 0 contour points.
            const drawing::diery::Obrys* v = r.ak.get(QStringLiteral("v"));
            const int nak = v ? static_cast<int>(v->size()) : 0;
            const QString dovod = _ohyb_riziko(t, d.L, d.W, nak, len_hrubky(r.profil));
            if (!dovod.isEmpty())
                r.varovania << QStringLiteral("DXF je rozvinutý prístrih PL") + rozmer + QStringLiteral(" (") + dovod +
                                   QStringLiteral(") a ohyby (KA) nenesie — ak je diel ohýbaný (zábradlie, päta, krycí "
                                                  "plech), NC1 ohyby nemá; overiť na výkrese dielu");
        }
    }

    // 17. An angle or hollow section shown by another face.
    if (d.plocha_v != QLatin1String("v") && (r.kod == QLatin1String("L") || r.kod == QLatin1String("M"))) {
        // A copy, not a reference, because the next line empties the container it comes from. The
        // contour on "v" is read without a test, so it has to be there by now.
        const drawing::diery::Obrys ak_v = r.ak.at(QStringLiteral("v"));
        r.ak = {};
        r.ak[d.plocha_v] = ak_v;
        const auto* ik_v = r.ik.get(QStringLiteral("v"));
        std::vector<drawing::diery::Obrys> nove;
        // The inner contours are copied out before r.ik is emptied, since ik_v points into it.
        // With none to move, the new face gets no entry at all.
        if (ik_v) nove = *ik_v;
        r.ik = {};
        if (!nove.empty()) r.ik[d.plocha_v] = nove;
        // The holes must name the same face as the contour, otherwise they would refer to "v",
        // which no longer has one.
        for (Diera& h : r.diery) h.plocha = d.plocha_v;
    }
}

}  // namespace order::vypalky_dxf::diel
