// The depth of the drawn web face, the angle texts of the sheet being
// converted, and cut-back flange ends read from the edges of front views.

#include "drawing/rezy/pila.hpp"
#include "drawing/rezy/pila_detail.hpp"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace drawing::rezy {

namespace {
// Filled and emptied by UhlyTextRozsah, read through UHLY_TEXT and the one-argument sklon_z_textu.
// UHLY_TEXT hands out a reference to this very list, so a caller that needs the angles after the
// scope ends has to copy them.
thread_local std::vector<double> uhly_textu;
}  // namespace

double hlbka_v(const QString& kod, double b, double tw) {
    if (kod == u"I" || kod == u"T") return (b - tw) / 2;
    if (kod == u"U") return tw;
    if (kod == u"M") return b;
    return 0.0;
}

const std::vector<double>& UHLY_TEXT() { return uhly_textu; }

// Scopes must not nest on one thread: the constructor replaces the list, and the destructor
// empties it instead of restoring the earlier angles.
UhlyTextRozsah::UhlyTextRozsah(std::vector<double> uhly) { uhly_textu = std::move(uhly); }
UhlyTextRozsah::~UhlyTextRozsah() { uhly_textu.clear(); }

double sklon_z_textu(double k) { return sklon_z_textu(k, uhly_textu); }

// The finished text also serves as the key that keeps the warning unique in r.varovania, so it
// depends on the two flange letters only; a view name in it would bring one warning per view.
QString varovanie_chyba_vnutorna_hrana(const QString& f, const QString& g) {
    return QStringLiteral("pásnica ") + f +
           QStringLiteral(": vnútorná hrana pásnice sa vo výkrese nekreslí po celej dĺžke (pásnica ") + g +
           QStringLiteral(" ju má) — pásnica ") + f +
           QStringLiteral(" tam môže chýbať alebo je hrana nakreslená inak; NC1 má celú pásnicu z profilu, overiť");
}

// The positions are printed without decimals. su_pohlady_p picks the reason given: the flange
// views did not settle it either, or there is no other view.
QString kontrola_pasnica_nerozhodnuta(const QString& vid, const QString& f, const std::vector<double>& xs,
                                      bool su_pohlady_p) {
    QStringList cisla;
    for (double x : xs) cisla << base::py::qfmt_f(x, 0);
    return QStringLiteral("pohľad ") + vid + QStringLiteral(": pásnica ") + f + QStringLiteral(" končí na x≈") +
           cisla.join(QStringLiteral(", ")) +
           QStringLiteral(" (hrana v jej páse), na ktorej strane ostáva, výkres nehovorí (vnútorná hrana nakreslená "
                          "po oboch stranách, ") +
           (su_pohlady_p ? QStringLiteral("ani pohľad na pásnicu to nerozhodne") : QStringLiteral("iný pohľad nie je")) +
           QStringLiteral(") — ručne");
}

namespace {

// Nic is undecided, Pas a stretch where only the strip runs on, Pasnica one with the full flange.
enum class PilaStav { Nic, Pas, Pasnica };

// The share of [a, c] that the intervals cover (overlaps counted as often as
// they are drawn), divided by the given length.
double pokrytie(const std::vector<Rozsah>& useky, double a, double c, double delitel) {
    // A piece outside [a, c] gives a negative length, which counts as 0. Pieces 0–40 and 60–100
    // over [20, 80] add 20 + 20, and divided by 60 that is 0.67. The caller keeps the divisor
    // above zero.
    double s = 0.0;
    for (const auto& [od, po] : useky) s += std::max(0.0, std::min(c, po) - std::max(a, od));
    return s / delitel;
}

const std::vector<Rozsah>& useky_pasnice(const Zaznam& z, const QString& f) {
    // Lets a flange without an entry be returned by reference too; it then reads as zero coverage.
    static const std::vector<Rozsah> ziadne;
    const auto it = z.pasnice_useky.find(f);
    return it != z.pasnice_useky.end() ? it->second : ziadne;
}

}  // namespace

// Edges across the flange split the band into segments, the inner line's coverage classifies them,
// and the bounds of the single flange segment become the ends. A check that fails skips only this
// flange in this view, and skrat is written last, so nothing half-decided gets into it.
void _konce_pasnic_z_hran(drawing::diery::Vysledok& r, const std::vector<Zaznam>& zaznamy, Skrat& skrat,
                          const KoniecVPase& koniec_v_pase, std::vector<double>& povolene) {
    const double b = r.b, tw = r.tw, tf = r.tf;
    // A flange view without vertical lines is left out, so it neither vetoes an end in step 11 nor
    // changes the wording of step 9.
    std::vector<const Zaznam*> pohlady_p;
    for (const Zaznam& z : zaznamy)
        if (z.plocha == u"p" && !z.zvisle.empty()) pohlady_p.push_back(&z);
    const auto v_pohlade_p = [&](double xe) { return _koniec_pasnice_v_pohlade_p(pohlady_p, xe, b, tw); };

    for (const Zaznam& z : zaznamy) {
        if (z.plocha != u"v" || z.pasnice_useky.empty()) continue;
        for (const QString& f : {QStringLiteral("u"), QStringLiteral("o")}) {
            const QString g = f == u"u" ? QStringLiteral("o") : QStringLiteral("u");
            // 1. The band between the web ends.
            const std::optional<double> lo_ = koniec_v_pase(0, f), hi_ = koniec_v_pase(1, f);
            if (!lo_ || !hi_) continue;
            const double lo = *lo_, hi = *hi_;
            // With H = 200 and tf = 10, u lies at 0–10 and o at 190–200.
            const Rozsah pas_y = f == u"u" ? Rozsah{0.0, tf} : Rozsah{z.H - tf, z.H};
            const std::vector<Rozsah>& useky_f = useky_pasnice(z, f);

            // 2. Vertical lines through the flange thickness, inside the band.
            std::vector<double> E;
            // Both ends of the line must meet the flange's faces, so a line over the whole height
            // is not taken. The 1 mm margin keeps the web ends themselves out.
            if (z.hrany_y)
                for (const auto& [x, yy] : *z.hrany_y)
                    if (lo + 1.0 < x && x < hi - 1.0 && std::abs(yy.first - pas_y.first) <= 0.6 &&
                        std::abs(yy.second - pas_y.second) <= 0.6)
                        E.push_back(x);
            // Step 4 compares neighbours and step 7 needs ascending boundaries.
            std::sort(E.begin(), E.end());

            // 3. No edge: the inner line missing along this flange only.
            if (E.empty()) {
                // The length test comes first because it also keeps the divisor hi - lo above
                // zero.
                if (hi > lo + 1.0 && pokrytie(useky_f, lo, hi, hi - lo) <= 0.1 &&
                    pokrytie(useky_pasnice(z, g), lo, hi, hi - lo) >= 0.9) {
                    const QString w = varovanie_chyba_vnutorna_hrana(f, g);
                    if (!r.varovania.contains(w)) r.varovania << w;
                }
                continue;
            }

            // 4. Near duplicates merge into the first (against the sorted predecessor).
            std::vector<double> kand{E.front()};
            // Closeness chains: 100, 100.5 and 101 leave only 100, although 101 is a full
            // millimetre from it.
            for (size_t i = 1; i < E.size(); ++i)
                if (E[i] - E[i - 1] > 0.6) kand.push_back(E[i]);

            // 5./6. Confirmed by the view's edge list, snapped onto it.
            const auto najblizsia = [&](double x) -> std::optional<double> {
                std::optional<double> best;
                for (double e : z.hrany)
                    if (std::abs(x - e) <= 0.15 && (!best || std::abs(e - x) < std::abs(*best - x))) best = e;
                return best;
            };
            std::vector<double> potvrdene;
            // Taken by reference, so the snapped x also becomes a boundary in step 7. Unconfirmed
            // candidates stay as boundaries; one confirmed edge is enough to go on.
            for (double& x : kand)
                if (const std::optional<double> e = najblizsia(x)) {
                    x = *e;
                    potvrdene.push_back(x);
                }
            if (potvrdene.empty()) continue;

            // 7. Segments between the boundaries and their coverage.
            std::vector<double> hranice{lo};
            hranice.insert(hranice.end(), kand.begin(), kand.end());
            hranice.push_back(hi);
            std::vector<PilaStav> stav;
            for (size_t i = 0; i + 1 < hranice.size(); ++i) {
                const double a = hranice[i], c = hranice[i + 1];
                const double kryt = pokrytie(useky_f, a, c, std::max(c - a, 1e-09));
                if (kryt <= 0.1) {
                    stav.push_back(PilaStav::Pas);
                } else if (kryt >= 0.9) {
                    // A drawn inner line alone does not prove a flange, since the strip's edge may
                    // be drawn there as well; step 8 decides from the neighbours.
                    stav.push_back(PilaStav::Nic);
                } else {
                    // Partial coverage fits neither case. The emptied list is the signal for step
                    // 8 to skip the flange.
                    stav.clear();
                    break;
                }
            }

            // 8. Flange and strip alternate.
            if (stav.empty()) continue;
            bool dva_pasy = false;
            for (size_t i = 0; i + 1 < stav.size(); ++i) dva_pasy = dva_pasy || (stav[i] == PilaStav::Pas && stav[i + 1] == PilaStav::Pas);
            if (dva_pasy) continue;
            // Each pass decides at least one segment or ends the loop, so it
            // runs at most once per segment.
            for (bool zmena = true; zmena;) {
                zmena = false;
                // Only undecided segments are written: Nic, Pas, Nic becomes Pasnica, Pas,
                // Pasnica, which step 10 then drops for having two flanges.
                for (size_t i = 0; i + 1 < stav.size(); ++i)
                    for (const auto& [p, s] : {std::pair{i, i + 1}, std::pair{i + 1, i}})
                        if (stav[p] != PilaStav::Nic && stav[s] == PilaStav::Nic) {
                            stav[s] = stav[p] == PilaStav::Pasnica ? PilaStav::Pas : PilaStav::Pasnica;
                            zmena = true;
                        }
            }

            // 9. Still undecided: the drawing does not say which side keeps the flange.
            if (std::find(stav.begin(), stav.end(), PilaStav::Nic) != stav.end()) {
                // Reached only when the inner line covers every segment, because a single Pas
                // would have spread to all the others.
                r.kontrola << kontrola_pasnica_nerozhodnuta(z.vid, f, potvrdene, !pohlady_p.empty());
                povolene.insert(povolene.end(), potvrdene.begin(), potvrdene.end());
                continue;
            }

            // 10. Exactly one flange segment.
            if (std::count(stav.begin(), stav.end(), PilaStav::Pasnica) != 1) continue;
            const size_t k = static_cast<size_t>(std::find(stav.begin(), stav.end(), PilaStav::Pasnica) - stav.begin());
            std::array<std::optional<double>, 2> nove{};
            // An end at the web's own end stays unset. Boundaries 0, 300, 2000 with Pas, Pasnica
            // give k = 1: the start is 300 and there is no cut-back end.
            if (k > 0) nove[0] = hranice[k];
            if (k + 1 < stav.size()) nove[1] = hranice[k + 1];

            // 11. Flange views must show both ends.
            if (!pohlady_p.empty() && ((nove[0] && !v_pohlade_p(*nove[0])) || (nove[1] && !v_pohlade_p(*nove[1]))))
                continue;

            // 12. A recorded position stays; a far one drops this view's finding.
            const auto it = skrat.find(f);
            const std::array<std::optional<double>, 2> stare =
                it != skrat.end() ? it->second : std::array<std::optional<double>, 2>{};
            bool nesedi = false;
            // One end that disagrees rejects both, including an end not recorded so far.
            for (size_t j = 0; j < 2; ++j) nesedi = nesedi || (stare[j] && nove[j] && std::abs(*stare[j] - *nove[j]) > 0.6);
            if (nesedi) continue;
            std::array<std::optional<double>, 2> spolu{};
            // Recorded 300.0 and none with new 300.4 and 1700 give 300.0 and 1700.
            for (size_t j = 0; j < 2; ++j) spolu[j] = stare[j] ? stare[j] : nove[j];
            // Later views are checked against this entry, so the order of zaznamy decides which
            // position is kept.
            skrat.insert_or_assign(f, spolu);
        }
    }
}

}  // namespace drawing::rezy
