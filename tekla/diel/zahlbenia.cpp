/*
 * Settles which holes of a part get a thread, a countersink or an oval shape from the marks and
 * texts of its drawing, and writes the result into the record's hole list. _vyries_zahlbenia looks
 * marks up by hole id, settles threads and explicit countersinks hole by hole, and leaves
 * free-text hints to _vyries_naznak after the loop. Ovals are handled apart:
 * _kontrola_ovalu_zo_znacky compares the oval marks with the holes and lets _ovaly_z_krizikov
 * convert crosses. What cannot be decided goes to kontrola for manual work, and what was assumed
 * goes to varovania. Holes are held by index and reference, so the list must not grow or shrink
 * during these calls.
 */
#include "tekla/diel/zahlbenia.hpp"
#include "tekla/diel/zahlbenia_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "tekla/tekla_pohlady_detail.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::diel {

// This text and the next are the reasons _strana_zahlbenia returns without a side;
// _vyries_zahlbenia sets them in the middle of its error sentence, so they start in lower case and
// have no full stop.
QString BEZ_KUZELA() { return QStringLiteral("výkres neukazuje kužeľ skrutky zboku (z ktorej strany je zahĺbenie)"); }
QString KUZEL_NEJEDNOZNACNY() {
    return QStringLiteral(
        "kužeľ skrutky zboku nejednoznačný (širší koniec raz pri vonkajšej, raz pri vnútornej ploche)");
}

// Finds the side of a countersink from the slanted cone lines that other views show at the hole.
// The end farther from the hole's axis is the wide end of the cone, and the side is where that end
// lies against the view's edge. Evidence is gathered from all views before deciding, so two views
// that disagree give no side instead of the first one found.
StranaZahlbenia _strana_zahlbenia(const drawing::diery::Diera& d, const std::vector<PohladPP>& pp,
                                  const PrevodX& realne_x, double hrubka) {
    bool von = false, dnu = false;
    std::optional<double> hlbka;
    for (const PohladPP& e : pp) {
        // A view of the hole's own face looks along the bolt and cannot show the cone in profile.
        if (!e.tv || !e.p || e.plocha == d.plocha || e.plocha == QStringLiteral("x")) continue;
        const Pohlad11& p = *e.p;
        // Width of the band along an edge in which a cone line must lie, in drawn units: one and a
        // half thicknesses plus 0.05 mm. For thickness 10 at scale 10 it is 15.05 / 10 = 1.505.
        const double pas = 1.5 * hrubka / p.s + 0.05 / p.s;
        for (const Bolt& b : e.tv->bolty) {
            // A group with circles is seen end-on, so its lines are not the outline of a cone.
            if (!b.kruhy.empty()) continue;
            for (const Usecka& c : b.ciary) {
                const double ddx = std::abs(c.x2 - c.x1), ddy = std::abs(c.y2 - c.y1);
                // Lines along or across the view are hole edges and axes; only slanted ones can
                // belong to a cone.
                if (ddx < 0.001 || ddy < 0.001) continue;
                const double sklon = base::py::degrees(std::atan2(ddy, ddx));
                // The length is compared in real millimetres. The differences are absolute, so the
                // slope is between 0 and 90 degrees whichever way the line was drawn.
                if (std::hypot(ddx, ddy) * p.s < 1.0 || !(sklon >= 10.0 && sklon <= 80.0)) continue;
                // Both ends need a real position along the part. Without a converter, or in a
                // segment whose shift is unknown, the line is left out, since its distance from
                // the hole cannot be told.
                const std::optional<double> xa = realne_x ? realne_x(p, e.posuny, p.x(c.x1)) : std::nullopt;
                const std::optional<double> xb = realne_x ? realne_x(p, e.posuny, p.x(c.x2)) : std::nullopt;
                if (!xa || !xb) continue;
                const double da = std::abs(*xa - d.x), db = std::abs(*xb - d.x);
                // Both ends must be near this hole, or a neighbour's cone would be counted. For
                // Ø18 the reach is 1.5 × 18 + 5 = 32 mm.
                if (std::max(da, db) > 1.5 * d.d + 5.0) continue;
                for (const double Yb : {p.Y0, p.Y1}) {
                    if (!(std::abs(c.y1 - Yb) <= pas && std::abs(c.y2 - Yb) <= pas)) continue;
                    // Example: hole at x 500, line ends at 510 and 505. The first end is 10 away
                    // and the second 5, so the first is the wide one.
                    const bool siroky_prvy = da > db;
                    const double y_sir = siroky_prvy ? c.y1 : c.y2, y_uzky = siroky_prvy ? c.y2 : c.y1;
                    (std::abs(y_sir - Yb) < std::abs(y_uzky - Yb) ? von : dnu) = true;
                    // The depth is the distance of the farther end from the edge, in millimetres.
                    // The largest over all accepted lines is kept, because a line may show only
                    // part of the cone.
                    const double h = std::max(std::abs(c.y1 - Yb), std::abs(c.y2 - Yb)) * p.s;
                    hlbka = hlbka ? std::max(*hlbka, h) : h;
                }
            }
        }
    }
    if (!von && !dnu) return StranaZahlbenia{std::nullopt, 0.0, BEZ_KUZELA()};
    if (von && dnu) return StranaZahlbenia{std::nullopt, 0.0, KUZEL_NEJEDNOZNACNY()};
    return StranaZahlbenia{von ? QStringLiteral("von") : QStringLiteral("dnu"), *hlbka, {}};
}

}  // namespace tekla::diel

namespace tekla::diel {

namespace {

// Names the hole at the start of a message. The diameter is the one held at the time of the call,
// so a caller that changes d.d later still reports the drawn size.
QString miesto(const drawing::diery::Diera& d) {
    return QStringLiteral("diera ") + d.plocha + QStringLiteral(" x=") + base::py::qfmt_g(d.x) + QStringLiteral(" y=") + base::py::qfmt_g(d.y) +
           QStringLiteral(" Ø") + base::py::qfmt_g(d.d);
}

QString v_uvodzovkach(const QString& t) { return QStringLiteral("„") + t + QStringLiteral("“"); }

bool ovalna(const drawing::diery::Diera& d) { return d.slot != 0.0 || d.slot_y != 0.0; }

// Keeps a message single when several holes lead to the same text; a text that contains miesto
// stays separate for each hole.
void pridaj_raz(QStringList& zoznam, const QString& text) {
    if (!zoznam.contains(text)) zoznam.append(text);
}

// Returns null both for a hole without an entry and for an empty list, so callers need a single
// test. The pointer leads into zahl and is valid only while that map is unchanged.
const std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>>* znacky_diery(const ZnackyDier& zahl,
                                                                                    const drawing::diery::Diera& d) {
    const auto it = zahl.find(d.ident.v);
    return it == zahl.end() || it->second.empty() ? nullptr : &it->second;
}

// A size of zero counts as a missing one, so a result also guarantees that both norma and M were
// given.
std::optional<tekla::zahlbenia::Zahlbenie> katalog(const std::optional<QString>& norma, std::optional<double> M) {
    if (!norma || !M || *M == 0.0) return std::nullopt;
    return tekla::zahlbenia::_ZAHLBENIE_TEKLA(*norma, *M);
}

drawing::diery::Zahlbenie trojica(const tekla::zahlbenia::Zahlbenie& z) {
    return drawing::diery::Zahlbenie{z.d, z.hlbka, z.uhol};
}

// The NC1 face of a countersink by section, the hole's face and the side.
std::optional<QString> plocha_zahlbenia(const QString& kod, const QString& plocha, const QString& strana) {
    // Only the angle section has a mapping from side to face; any other section gives no face and
    // the caller asks for manual work. On leg v the inner side stays v and the outer becomes h; on
    // leg u the outer side stays u and the inner becomes o.
    if (kod != QStringLiteral("L")) return std::nullopt;
    if (plocha == QStringLiteral("v")) return strana == QStringLiteral("dnu") ? QStringLiteral("v") : QStringLiteral("h");
    if (plocha == QStringLiteral("u")) return strana == QStringLiteral("von") ? QStringLiteral("u") : QStringLiteral("o");
    return std::nullopt;
}

}  // namespace

// Drill diameter for a thread: the size minus its pitch, so M12 with a pitch of 1.75 gives 10.25.
// A missing or fractional size and one without a known pitch give nothing. The limit of 1e6 keeps
// the conversion to int in range and also stops infinity, which passes the floor test.
std::optional<double> vrtak_zavitu(std::optional<double> M) {
    if (!M || std::floor(*M) != *M || !(std::abs(*M) < 1e6)) return std::nullopt;
    const auto st = _STUPANIE(static_cast<int>(*M));
    return st ? std::optional<double>(*M - *st) : std::nullopt;
}

// A hole fits a thread when drawn at the nominal size within 0.5 or at the drill size within 0.3.
// _vyries_zahlbenia uses the same two limits, so a change here has to be made there too.
bool diera_zavitu(double d, std::optional<double> M) {
    if (!M) return false;
    const std::optional<double> vrtak = vrtak_zavitu(M);
    return std::abs(d - *M) <= 0.5 || (vrtak && std::abs(d - *vrtak) <= 0.3);
}

// Collects the view's marks tied to one bolt group. Without a group id nothing is returned, so
// marks that have no bolt are never paired with a group that has no id.
std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> znacky_skupiny(const TPohlad& v,
                                                                               std::optional<int> id) {
    std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> out;
    if (!id) return out;
    for (const auto& z : v.zahlbenia)
        if (z && z->bolt && *z->bolt == *id) out.push_back(z);
    return out;
}

// Resolves a free text that points at holes without stating the countersink. The checks run from
// the text to the hole: catalogue size, section, uniform group, fitting diameter. The first that
// fails writes one error and leaves all holes untouched; when all pass, the countersink goes to
// every matching hole of the face, not only to those pointed at.
void _vyries_naznak(drawing::diery::Vysledok& r, const tekla::zahlbenia::ZnackaZahlbenia& z,
                    const std::vector<size_t>& diery_z, const ZnackyDier& zahl) {
    if (diery_z.empty()) return;
    const QString nazov = tekla::zahlbenia::_nazov_skrutky(z.norma, z.M);
    const QString text = v_uvodzovkach(z.text);
    // The first hole stands for the group in the messages and in the diameter check. This is a
    // reference into the list that is changed below, where only zahlbenie and strana are written.
    const drawing::diery::Diera& ref = r.diery[diery_z[0]];
    const QString loc = miesto(ref);
    const bool ma_M = z.M && *z.M != 0.0;
    const std::optional<tekla::zahlbenia::Zahlbenie> kat = katalog(z.norma, z.M);
    if (!kat) {
        r.kontrola.append(loc + QStringLiteral(": text ") + text +
                          QStringLiteral(" ukazuje na dieru — skrutka so zápustnou hlavou, ") +
                          (ma_M ? QStringLiteral("zahĺbenie pre ") + nazov + QStringLiteral(" v overenom katalógu Tekly nie je")
                                : QStringLiteral("veľkosť skrutky v texte nie je")) +
                          QStringLiteral(", výkres rozmer zahĺbenia nekótuje — ručne"));
        return;
    }
    // Only on a plate is a side assumed. On other sections the text does not tell which side of a
    // leg or wall is meant.
    if (r.kod != QStringLiteral("B")) {
        r.kontrola.append(loc + QStringLiteral(": text ") + text + QStringLiteral(" (zahĺbenie ") + nazov +
                          QStringLiteral(") pri profile ") + r.kod +
                          QStringLiteral(" — voľný text neurčuje stranu ramena / steny ani ktoré diery, ručne"));
        return;
    }
    bool jedna = true;
    for (size_t i : diery_z) {
        const drawing::diery::Diera& d = r.diery[i];
        // The reference hole is compared as well, so a single oval hole is enough to refuse.
        // Diameters are compared after rounding to two decimals, which hides small differences
        // from measuring the drawing.
        jedna = jedna && !ovalna(d) && base::py::round(d.d, 2) == base::py::round(ref.d, 2);
    }
    if (!jedna) {
        r.kontrola.append(loc + QStringLiteral(": text ") + text + QStringLiteral(" (zahĺbenie ") + nazov +
                          QStringLiteral(") ukazuje na skupinu s oválom / rôznymi Ø — ručne"));
        return;
    }
    const double O = ref.d, M = *z.M;
    // The hole must be a clearance hole for this bolt: larger than M, at most 2 mm larger, and
    // smaller than the countersink. For M16 a hole of 18 passes, while 16 and 19 do not. The tiny
    // addition lets through 18 stored with a rounding error.
    if (!(M < O && O <= M + 2.0 + 0.000001 && O < kat->d)) {
        r.kontrola.append(loc + QStringLiteral(": text ") + text + QStringLiteral(" — diera Ø") + base::py::qfmt_g(O) +
                          QStringLiteral(" nie je diera pre skrutku ") + nazov + QStringLiteral(" (zahĺbenie Ø") +
                          base::py::qfmt_g(kat->d) + QStringLiteral("), ručne"));
        return;
    }
    const QString plocha = ref.plocha;
    int vybrane = 0;
    for (drawing::diery::Diera& d : r.diery) {
        // Holes already turned into threads are skipped, which works only because hints are
        // resolved after the main loop has set zavit.
        if (d.plocha != plocha || std::abs(d.d - O) > 0.05 || ovalna(d) || d.zavit) continue;
        bool oznacena = false;
        // A hole with its own thread or explicit mark is left out even if that mark ended in an
        // error; a general text must not override what the drawing says at the hole itself.
        if (const auto* zs = znacky_diery(zahl, d))
            for (const auto& m : *zs) oznacena = oznacena || (m && (m->druh == QStringLiteral("zavit") || m->vyslovne));
        if (oznacena) continue;
        d.zahlbenie = trojica(*kat);
        d.strana = QString();
        ++vybrane;
    }
    pridaj_raz(r.varovania,
               QStringLiteral("zahĺbenie ") + nazov + QStringLiteral(" z voľného textu ") + text +
                   QStringLiteral(" (ukazuje na ") + QString::number(diery_z.size()) + QStringLiteral(" z ") +
                   QString::number(vybrane) + QStringLiteral(" dier Ø") + base::py::qfmt_g(O) +
                   QStringLiteral("): zapísané do všetkých ") + QString::number(vybrane) + QStringLiteral(" dier Ø") +
                   base::py::qfmt_g(O) + QStringLiteral(" na prednú stranu plechu (v) ako Tekla — Ø") + base::py::qfmt_g(kat->d) +
                   QStringLiteral(" × ") + base::py::qfmt_g(kat->hlbka) + QStringLiteral(", ") + base::py::qfmt_g(kat->uhol) +
                   QStringLiteral("° z katalógu Tekly; stranu ani rozsah výkres nekótuje — overiť"));
}

// Sorts the marks of each hole into threads, explicit countersinks and hints, and takes the first
// branch that applies. Returns the marks that were found at some hole, whatever the outcome. The
// returned raw pointers are owned by the shared pointers in zahl, so they must not outlive them.
std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> _vyries_zahlbenia(drawing::diery::Vysledok& r,
                                                                               const std::vector<PohladPP>& pp,
                                                                               const PrevodX& realne_x,
                                                                               const ZnackyDier& zahl) {
    const double hrubka = r.kod == QStringLiteral("B") ? r.tf : r.tw;
    std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> videne;
    // A vector of pairs rather than a map keyed by pointer keeps the hints in the order they were
    // first met, so messages come out the same in every run.
    std::vector<std::pair<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>, std::vector<size_t>>> naznaky;

    for (size_t i = 0; i < r.diery.size(); ++i) {
        const auto* zs = znacky_diery(zahl, r.diery[i]);
        if (!zs) continue;
        std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> zavity, vyslovne, hinty;
        for (const auto& z : *zs) {
            if (!z) continue;
            videne.insert(z.get());
            // The mark is shared, so the flag is visible to every other holder of it although zahl
            // is const. It is also set for marks that end in an error, because that error already
            // reports them.
            z->_vyhodnotene = true;
            if (z->druh == QStringLiteral("zavit")) zavity.push_back(z);
            else if (z->vyslovne) vyslovne.push_back(z);
            else hinty.push_back(z);
        }
        drawing::diery::Diera& d = r.diery[i];
        const QString loc = miesto(d);
        QStringList citaty;
        // Quotes come in a fixed order, threads first and hints last, and the same text is quoted
        // once even if several marks carry it.
        for (const auto* skupina : {&zavity, &vyslovne, &hinty})
            for (const auto& z : *skupina) {
                const QString c = v_uvodzovkach(z->text);
                if (!citaty.contains(c)) citaty.append(c);
            }
        const QString texty = citaty.join(QStringLiteral("; "));

        // Ovals are tested first because neither a thread nor a countersink is written to an oval
        // hole. An oval with hints only passes through to the last branch and is refused by
        // _vyries_naznak.
        if (ovalna(d) && (!zavity.empty() || !vyslovne.empty())) {
            r.kontrola.append(loc + QStringLiteral(": oválna diera a ") + texty +
                              QStringLiteral(" — zahĺbenie / závit oválu, ručne"));
        } else if (!zavity.empty() && !vyslovne.empty()) {
            r.kontrola.append(loc + QStringLiteral(": výkres pri nej ukazuje závit aj zahĺbenie (") + texty +
                              QStringLiteral(") — ručne"));
        } else if (const auto zly =
                       std::find_if(zavity.begin(), zavity.end(), [](const auto& z) { return !z->chyba_M.isEmpty(); });
                   zly != zavity.end()) {
            r.kontrola.append(loc + QStringLiteral(": závit ") + texty + QStringLiteral(": ") + (*zly)->chyba_M +
                              QStringLiteral(" — ručne"));
        } else if (!zavity.empty()) {
            // One size among the thread marks, a missing size being one of its own.
            std::vector<std::optional<double>> velkosti;
            // Marks of 12 and 12 give one size; 12 and a missing size give two. With two, M stays
            // empty, both fits below fail and the hole goes to manual work.
            for (const auto& z : zavity)
                if (std::find(velkosti.begin(), velkosti.end(), z->M) == velkosti.end()) velkosti.push_back(z->M);
            const std::optional<double> M = velkosti.size() == 1 ? velkosti[0] : std::nullopt;
            const std::optional<double> vrtak = vrtak_zavitu(M);
            // The nominal size is tried before the drill, and for small threads this order
            // matters. With M4 and a pitch of 0.7 the drill is 3.3, so a hole of 3.5 fits both and
            // is taken as the thread.
            if (M && std::abs(d.d - *M) <= 0.5) {
                d.d = *M;
                d.zavit = true;
                pridaj_raz(r.info, QStringLiteral("závit M") + base::py::qfmt_g(*M) + QStringLiteral(" (") + texty +
                                       QStringLiteral(") — BO „g“ ako Tekla"));
            } else if (vrtak && std::abs(d.d - *vrtak) <= 0.3) {
                // The hole keeps its drill diameter and zavit stays unset; the warning is the only
                // trace that a thread has to be cut later.
                pridaj_raz(r.varovania, loc + QStringLiteral(" = vrták pre závit M") + base::py::qfmt_g(*M) + QStringLiteral(" (") +
                                            texty +
                                            QStringLiteral(") — NC1 ako Tekla bez „g“, závit narezať dodatočne"));
            } else {
                r.kontrola.append(loc + QStringLiteral(": závit ") + texty +
                                  QStringLiteral(" nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"));
            }
        } else if (!vyslovne.empty()) {
            std::vector<std::pair<QString, double>> skrutky;
            for (const auto& z : vyslovne) {
                // Incomplete marks are passed over, so one mark with both norm and size is enough.
                // Two complete marks that name different bolts are a contradiction and lead to an
                // error.
                if (!z->norma || z->norma->isEmpty() || !z->M || *z->M == 0.0) continue;
                const std::pair<QString, double> k{*z->norma, *z->M};
                if (std::find(skrutky.begin(), skrutky.end(), k) == skrutky.end()) skrutky.push_back(k);
            }
            if (skrutky.size() != 1) {
                r.kontrola.append(loc + QStringLiteral(": zahĺbenie (") + texty + QStringLiteral(") — ") +
                                  (skrutky.empty()
                                       ? QStringLiteral("skrutka (norma, M) vo výkrese nie je, rozmer zahĺbenia neznámy")
                                       : QStringLiteral("rôzne skrutky pri tej istej diere")) +
                                  QStringLiteral(", ručne"));
                continue;
            }
            const auto& [norma, M] = skrutky[0];
            const QString nazov = tekla::zahlbenia::_nazov_skrutky(norma, M);
            const std::optional<tekla::zahlbenia::Zahlbenie> kat = tekla::zahlbenia::_ZAHLBENIE_TEKLA(norma, M);
            if (!kat) {
                r.kontrola.append(loc + QStringLiteral(": zahĺbenie pre skrutku ") + nazov + QStringLiteral(" (") +
                                  texty +
                                  QStringLiteral(") — rozmer (Ø, hĺbku) výkres neudáva a v overenom katalógu Tekly "
                                                 "nie je, ručne"));
                continue;
            }
            const StranaZahlbenia st = _strana_zahlbenia(d, pp, realne_x, hrubka);
            if (!st.strana) {
                r.kontrola.append(loc + QStringLiteral(": zahĺbenie ") + nazov + QStringLiteral(" — ") + st.dovod +
                                  QStringLiteral(", ručne"));
                continue;
            }
            // The drawn cone has to confirm the catalogue. With a catalogue depth of 10, a drawn
            // depth of 9.8 is accepted and 9.5 is not.
            if (std::abs(st.hlbka - kat->hlbka) > 0.3) {
                r.kontrola.append(loc + QStringLiteral(": zahĺbenie ") + nazov +
                                  QStringLiteral(" — hĺbka kužeľa vo výkrese ") +
                                  base::py::qfmt_f(st.hlbka, 2) +
                                  QStringLiteral(" ≠ katalóg Tekly ") + base::py::qfmt_g(kat->hlbka) + QStringLiteral(", ručne"));
                continue;
            }
            const std::optional<QString> plocha = plocha_zahlbenia(r.kod, d.plocha, *st.strana);
            if (!plocha) {
                r.kontrola.append(loc + QStringLiteral(": zahĺbenie ") + nazov + QStringLiteral(" na profile ") + r.kod +
                                  QStringLiteral(" — strana pre NC1 zatiaľ neoverená na origináli, ručne"));
                continue;
            }
            // Written only after bolt, catalogue, side, depth and face have all been settled, so a
            // hole that ends in an error never carries half of a countersink.
            d.zahlbenie = trojica(*kat);
            // The side is filled in only when the countersink lies on another face than the hole:
            // a hole on v cut from the outside gets h, one cut from the inside gets nothing.
            d.strana = *plocha != d.plocha ? *plocha : QString();
            pridaj_raz(r.info, QStringLiteral("zahĺbenie ") + nazov + QStringLiteral(" (") +
                                   (*st.strana == QStringLiteral("von") ? QStringLiteral("vonkajšia")
                                                                        : QStringLiteral("vnútorná")) +
                                   QStringLiteral(" strana ramena ") + d.plocha + QStringLiteral(" → plocha ") + *plocha +
                                   QStringLiteral("): Ø") + base::py::qfmt_g(kat->d) + QStringLiteral(" × ") + base::py::qfmt_g(kat->hlbka) +
                                   QStringLiteral(", ") + base::py::qfmt_g(kat->uhol) + QStringLiteral("° — katalóg Tekly"));
            if (*plocha == QStringLiteral("o"))
                pridaj_raz(r.varovania, QStringLiteral("zahĺbenie z vnútornej strany ramena u → plocha o podľa normy "
                                                       "DSTV — na origináli Tekly neoverené"));
        } else {
            for (const auto& z : hinty) {
                // Marks are matched by identity, not by text, so two separate marks with equal
                // words remain two groups.
                auto it = std::find_if(naznaky.begin(), naznaky.end(), [&](const auto& e) { return e.first == z; });
                if (it == naznaky.end()) {
                    naznaky.emplace_back(z, std::vector<size_t>{});
                    it = std::prev(naznaky.end());
                }
                it->second.push_back(i);
            }
        }
    }
    // Runs after the loop because a hint needs its full set of holes, and because threads set for
    // later holes must already be visible.
    for (const auto& [z, diery_z] : naznaky) _vyries_naznak(r, *z, diery_z, zahl);
    return videne;
}

}  // namespace tekla::diel

namespace tekla::diel {

namespace {



bool okruhla(const drawing::diery::Diera& d) { return d.slot == 0.0 && d.slot_y == 0.0; }
// The one tolerance for all oval comparisons, in millimetres. The caller skips ovals whose length
// and width differ by no more than this, as the two could not be told apart.
bool sedi(double a, double b) { return std::abs(a - b) <= 0.6; }

double zahlbenia_diery_cislo(const QString& t) { return base::py::parse_finite(t).value_or(0.0); }

// Reads the count digit by digit with digitValue, because the patterns use Unicode properties and
// may accept digits of other scripts. More than 18 digits could overflow, so they give 0, which no
// set of candidates can match.
long long pocet_z(const QString& t) {
    if (t.size() > 18) return 0;
    long long n = 0;
    for (const QChar c : t) n = n * 10 + c.digitValue();
    return n;
}

}  // namespace

// Matches a mark with a count, such as "4*D18 (18x30)", and captures 4, 18 and 30. Only a decimal
// point is accepted, so the caller replaces commas first.
const QRegularExpression& _OVAL_POCET() {
    static const QRegularExpression re(
        QStringLiteral(R"((\d+)\s*\*\s*D\s*\d+(?:\.\d+)?\s*\((\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?)\))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Finds the bracketed pair alone, so it also catches marks without a count; those reach
// _ovaly_z_krizikov with a count of 0 and are refused there.
const QRegularExpression& _OVAL_PAR() {
    static const QRegularExpression re(QStringLiteral(R"(\((\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?)\))"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Turns round holes drawn as crosses on the flanges into ovals when the side view agrees. All
// candidates are collected before anything is written, so a false result leaves the record
// unchanged and the caller can still report the mark.
bool _ovaly_z_krizikov(drawing::diery::Vysledok& r, const Krizove& krizove, double sirka, double dlzka, long long pocet) {
    std::vector<std::pair<size_t, char>> kand;
    for (size_t i = 0; i < r.diery.size(); ++i) {
        const drawing::diery::Diera& d = r.diery[i];
        const auto it = krizove.find(d.ident.v);
        if (it == krizove.end() || !okruhla(d) || (d.plocha != QStringLiteral("o") && d.plocha != QStringLiteral("u")))
            continue;
        if (!it->second) continue;
        const double bok = *it->second;
        // The side view shows the hole's extent along the part. If it equals the width, the oval
        // runs across, and if it equals the length, along. A hole that fits the oval by diameter
        // but not by its side view makes the whole conversion fail, since the direction would be a
        // guess.
        if (sedi(d.d, sirka) && sedi(bok, sirka)) kand.emplace_back(i, 'y');
        else if (sedi(d.d, dlzka) && sedi(bok, dlzka)) kand.emplace_back(i, 'x');
        else if (sedi(d.d, sirka) || sedi(d.d, dlzka)) return false;
    }
    // The number of candidates must equal the number in the marks; with one more or one fewer it
    // is unclear which crosses are ovals.
    if (kand.empty() || static_cast<long long>(kand.size()) != pocet) return false;
    const double predlzenie = base::py::round(dlzka - sirka, 2);
    for (const auto& [i, os] : kand) {
        drawing::diery::Diera& d = r.diery[i];
        // For an 18 × 30 oval the elongation is 12. A cross of Ø30 seen 30 wide from the side
        // becomes 18 with slot 12; one of Ø18 seen 18 wide keeps 18 and gets slot_y 12.
        d.d = sirka;
        (os == 'y' ? d.slot_y : d.slot) = predlzenie;
    }
    const QString n = QString::number(kand.size());
    const QString oval_text = QStringLiteral("× ovál ") + base::py::qfmt_g(sirka) + QStringLiteral("×") + base::py::qfmt_g(dlzka);
    r.info.append(n + oval_text +
                  QStringLiteral(" z krížikov (stred oválu = krížik, smer osi z bočného pohľadu) — tvar oválu vo výkrese "
                                 "nie je nakreslený, je len značka"));
    // The warning's last word stands as the fabricators know it.
    r.varovania.append(n + oval_text +
                       QStringLiteral(": vo výkrese je len krížik a značka (tvar nie je nakreslený) — stred oválu = "
                                      "krížik, smer osi z šírky diery v bočnom pohľade, over"));
    return true;
}

// Checks that ovals named in the marks exist among the holes. An oval already present settles the
// mark, otherwise conversion from crosses is tried, and only then is an error written. Views are
// compared by pointer, so null ones and repeats are skipped.
void _kontrola_ovalu_zo_znacky(drawing::diery::Vysledok& r, const std::vector<const TPohlad*>& pohlady,
                               const Krizove& krizove) {
    std::vector<const TPohlad*> videne;
    for (const TPohlad* v : pohlady) {
        if (!v || std::find(videne.begin(), videne.end(), v) != videne.end()) continue;
        videne.push_back(v);
        // Counts are summed over the whole view before any mark is judged, because one oval size
        // may be split between marks. "2*D18 (18x30)" and "2*D18 (30x18)" both add to the pair 18,
        // 30 and give 4.
        std::vector<std::pair<std::pair<double, double>, long long>> pocet_p;
        for (const QString& t : v->znacky_dier) {
            QString s = t;
            s.replace(u',', u'.');
            auto it = _OVAL_POCET().globalMatch(s);
            while (it.hasNext()) {
                const auto m = it.next();
                const double a = zahlbenia_diery_cislo(m.captured(2)), b = zahlbenia_diery_cislo(m.captured(3));
                const std::pair<double, double> k{std::min(a, b), std::max(a, b)};
                auto e = std::find_if(pocet_p.begin(), pocet_p.end(), [&](const auto& x) { return x.first == k; });
                if (e == pocet_p.end()) pocet_p.emplace_back(k, 0), e = std::prev(pocet_p.end());
                e->second += pocet_z(m.captured(1));
            }
        }
        for (const QString& t : v->znacky_dier) {
            // Works on a copy, so the error can quote the mark with its commas as drawn.
            QString s = t;
            s.replace(u',', u'.');
            auto it = _OVAL_PAR().globalMatch(s);
            while (it.hasNext()) {
                const auto m = it.next();
                const double a = zahlbenia_diery_cislo(m.captured(1)), b = zahlbenia_diery_cislo(m.captured(2));
                const double sirka = std::min(a, b), dlzka = std::max(a, b);
                if (dlzka - sirka <= 0.6) continue;
                bool kruhy = false, ovaly = false, kriz_dlzky = false;
                for (const drawing::diery::Diera& d : r.diery) {
                    if (!sedi(d.d, sirka)) continue;
                    if (okruhla(d)) kruhy = true;
                    else if (sedi(d.d + drawing::diery::predlzenie_ovalu(d), dlzka))
                        ovaly = true;
                }
                // This also covers a second mark of the same size after a conversion: the holes
                // are then ovals of 18 + 12 = 30 and nothing is done twice.
                if (ovaly) continue;
                for (const drawing::diery::Diera& d : r.diery)
                    kriz_dlzky = kriz_dlzky || (krizove.count(d.ident.v) && sedi(d.d, dlzka));
                // No hole of this width or cross of this length exists, so the mark has nothing
                // here to contradict.
                if (!kruhy && !kriz_dlzky) continue;
                const auto e = std::find_if(pocet_p.begin(), pocet_p.end(),
                                            [&](const auto& x) { return x.first == std::make_pair(sirka, dlzka); });
                if (_ovaly_z_krizikov(r, krizove, sirka, dlzka, e == pocet_p.end() ? 0 : e->second)) continue;
                // The text says the hole is round with the oval's width, which is true only if
                // such a round hole was found.
                if (kruhy)
                    pridaj_raz(r.kontrola, QStringLiteral("značka „") + t + QStringLiteral("“ označuje oválnu dieru ") +
                                               base::py::qfmt_g(sirka) + QStringLiteral("×") + base::py::qfmt_g(dlzka) +
                                               QStringLiteral(", ale z výkresu sa ovál nenašiel (v NC1 je okrúhla Ø") +
                                               base::py::qfmt_g(sirka) + QStringLiteral(") — ručne"));
            }
        }
    }
}

}  // namespace tekla::diel
