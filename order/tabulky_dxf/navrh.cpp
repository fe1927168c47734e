// The proposal of a drawing-table row for a manual cut-out: the evidence is
// weighed in a fixed order (an anchor in the cut-out's window, a label just
// above it, a mark text in the window, then section and length), and the
// first rule that gives a result decides. Only ever a proposal.

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "drawing/slovnik.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"

namespace order::tabulky_dxf {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// Matches one cut-out against the rows read from a drawing and returns a Navrh with the chosen row
// or null, the candidates, a state, the kind of evidence and a message for the user.
// navrhni_riadky drives the work, and the predicates before it test windows, distances, the shape
// of a mark and the agreement of section and length without keeping results between calls. A stage
// that finds nothing usable falls through to the next. The state "ok" comes only from anchors or a
// mark text in the window, while weaker evidence gives "pozor" and asks the user to confirm or
// choose.
const py::Re& LATINKA() {
    static const py::Re re(QStringLiteral("[A-Za-z]"));
    return re;
}
const py::Re& TABULKY_NAVRH_CISLICA() {
    static const py::Re re(QStringLiteral(R"(\d)"));
    return re;
}
const py::Re& ZNAKY_ZNACKY() {
    static const py::Re re(QStringLiteral(R"([A-Za-z0-9_./\-]{3,})"));
    return re;
}
const py::Re& ODDELOVAC() {
    static const py::Re re(QStringLiteral(R"([/_\-])"));
    return re;
}

// The marks of the first five rows, joined by ", ".
QString tabulky_navrh_zoznam(const std::vector<const RiadokTabulky*>& rows) {
    QStringList z;
    for (size_t i = 0; i < rows.size() && i < 5; ++i) z << rows[i]->znacka;
    return z.join(QStringLiteral(", "));
}

// The result holds plain pointers to rows it does not own, and r is null when no single row could
// be chosen. The kand list is moved in, so callers hand over a copy or a temporary.
Navrh navrh(const RiadokTabulky* r, std::vector<const RiadokTabulky*> kand, const char* stav, const QString& prir,
            const QString& dovod) {
    return Navrh{r, std::move(kand), QString::fromLatin1(stav), prir, dovod};
}

}  // namespace

// True when the point lies in at least one rectangle widened by okraj on all four sides, edges
// included. With no rectangles it is false, so a cut-out without them passes over the anchor and
// text stages.
bool _v_okne(const Bod& bod, const std::vector<Obdlznik>& obdlzniky, double okraj) {
    for (const Obdlznik& o : obdlzniky)
        if (o.x0 - okraj <= bod.x && bod.x <= o.x1 + okraj && o.y0 - okraj <= bod.y && bod.y <= o.y1 + okraj)
            return true;
    return false;
}

// Distance to the nearest rectangle, zero inside or on its edge. For a rectangle from (0, 0) to
// (10, 5) and the point (13, 9), dx is 3 and dy is 4, which gives 5. An empty list has no nearest
// member and throws, so callers check for it first.
double _vzdialenost(const Bod& bod, const std::vector<Obdlznik>& obdlzniky) {
    if (obdlzniky.empty()) throw base::ValueError(std::string("vzdialenosť k prázdnemu zoznamu obdĺžnikov"));
    double naj = std::numeric_limits<double>::infinity();
    for (const Obdlznik& o : obdlzniky) {
        const double dx = std::max({o.x0 - bod.x, 0.0, bod.x - o.x1});
        const double dy = std::max({o.y0 - bod.y, 0.0, bod.y - o.y1});
        naj = std::min(naj, std::sqrt(dx * dx + dy * dy));
    }
    return naj;
}

// Neighbouring windows can overlap once the margin is added, so a point may fall into more than
// one. It is given away only when a rectangle in v.ine is strictly nearer; at equal distance it
// stays with this cut-out. The test for empty lists keeps _vzdialenost from throwing.
bool _patri_inemu(const Bod& bod, const Vyrez& v) {
    if (v.ine.empty() || v.obdlzniky.empty()) return false;
    return _vzdialenost(bod, v.ine) < _vzdialenost(bod, v.obdlzniky);
}

// All four conditions must hold: a letter, a digit, one of / _ - and nothing but mark characters,
// at least three of them. "A-12" passes, "A12" has no separator and "1-2" has no letter. A dot is
// allowed in a mark but does not count as a separator.
bool _vyzera_ako_znacka(const QString& txt) {
    return LATINKA().hladaj(txt) && TABULKY_NAVRH_CISLICA().hladaj(txt) && ZNAKY_ZNACKY().cely(txt) && ODDELOVAC().hladaj(txt);
}

// True only for a definite mismatch. A section missing on either side, or a comparison without an
// answer, is no contradiction and must not raise a warning.
bool _profil_proti_kresbe(const RiadokTabulky& r, const Vyrez& v) {
    if (v.profil.isEmpty() || r.profil.isEmpty()) return false;
    const std::optional<bool> s = order::kontrola_zakazky::profil_sedi(r.profil, v.profil);
    return s.has_value() && !*s;
}

// A definite section mismatch rules the row out first. If the row has a length, that length then
// decides, even when a section is unknown: a row of 1200 fits a cut-out whose values are 300 and
// 1200. A row without a length needs a positive section match, because here an undecided
// comparison counts as no.
bool _sedi_geometria(const RiadokTabulky& r, const Vyrez& v) {
    if (!v.profil.isEmpty() && !r.profil.isEmpty()) {
        const std::optional<bool> s = order::kontrola_zakazky::profil_sedi(r.profil, v.profil);
        if (s.has_value() && !*s) return false;
    }
    if (r.dlzka && *r.dlzka != 0) {
        std::vector<double> dlzky = v.hodnoty;
        if (v.dlzka && *v.dlzka != 0) dlzky.push_back(*v.dlzka);
        for (double d : dlzky)
            if (std::fabs(d - *r.dlzka) <= TOL_DLZKA) return true;
        return false;
    }
    if (v.profil.isEmpty() || r.profil.isEmpty()) return false;
    return order::kontrola_zakazky::profil_sedi(r.profil, v.profil).value_or(false);
}

// The returned pointers lead into riadky, so that vector must outlive the Navrh and must not be
// resized or reordered in the meantime.
Navrh navrhni_riadky(const Vyrez& vyrez, const std::vector<RiadokTabulky>& riadky) {
    if (riadky.empty())
        return navrh(nullptr, {}, "nic", {}, u"Výkres nemá žiadnu tabuľku ani štítky dielov — údaje zadaj ručne."_s);
    // Margins scale with the text height of the cut-out; a height of 0 means none is known and 2.5
    // stands in, as a zero margin would shrink the window to the bare rectangles.
    const double h = vyrez.vyska_pisma != 0 ? vyrez.vyska_pisma : 2.5;
    const double okraj = OKNO_VYSKY * h;

    // 1. Anchors in the window.
    std::vector<const RiadokTabulky*> kand1;
    for (const RiadokTabulky& r : riadky)
        if (r.kotva && _v_okne(*r.kotva, vyrez.obdlzniky, okraj) && !_patri_inemu(*r.kotva, vyrez)) kand1.push_back(&r);
    if (kand1.size() == 1) {
        const RiadokTabulky& r = *kand1.front();
        const bool stitok = r.zdroj.startsWith(u"štítok"_s);
        const QString druh = stitok ? QStringLiteral("stitok") : QStringLiteral("znacka");
        const QString slovo = stitok ? u"Štítok"_s : u"Značka"_s;
        // A section clash does not drop the row. It is still proposed, but as "pozor", since the
        // anchor may belong to the neighbouring part.
        if (_profil_proti_kresbe(r, vyrez))
            return navrh(&r, kand1, "pozor", druh,
                         slovo + u" „"_s + r.znacka + u"“ je pri výkroji, ale profil z kresby ("_s + vyrez.profil +
                             u") nesedí s riadkom ("_s + r.profil + u") — over, či to nie je značka susedného dielu."_s);
        return navrh(&r, kand1, "ok", druh, slovo + u" „"_s + r.znacka + u"“ je vo výkroji."_s);
    }
    if (kand1.size() > 1) {
        // Geometry is used here only to choose among the anchors in the window. If exactly one
        // fits, it wins; if none or several do, no row is proposed. Both ways return, so the later
        // stages run only when the window holds no anchor.
        std::vector<const RiadokTabulky*> sedia;
        for (const RiadokTabulky* r : kand1)
            if (_sedi_geometria(*r, vyrez)) sedia.push_back(r);
        const QString n = QString::number(kand1.size());
        if (sedia.size() == 1)
            return navrh(sedia.front(), kand1, "ok", QStringLiteral("stitok"),
                         u"Vo výkroji je "_s + n + u" štítkov — sedí len „"_s + sedia.front()->znacka +
                             u"“ s profilom a dĺžkou z kresby."_s);
        return navrh(nullptr, kand1, "pozor", {},
                     u"Vo výkroji je "_s + n + u" štítkov / značiek ("_s + tabulky_navrh_zoznam(kand1) +
                         u") — vyber správny riadok (alebo výkroj zúž)."_s);
    }

    // 2. The owner's label just above the cut-out.
    if (!vyrez.obdlzniky.empty()) {
        // The left, right and top edges enclosing all the rectangles are enough, because only
        // labels above the cut-out are looked for.
        double x0 = vyrez.obdlzniky.front().x0, x1 = vyrez.obdlzniky.front().x1, y1 = vyrez.obdlzniky.front().y1;
        for (const Obdlznik& o : vyrez.obdlzniky) {
            x0 = std::min(x0, o.x0);
            x1 = std::max(x1, o.x1);
            y1 = std::max(y1, o.y1);
        }
        std::vector<const RiadokTabulky*> nad;
        for (const RiadokTabulky& r : riadky) {
            if (!r.kotva) continue;
            if (!r.zdroj.startsWith(u"štítok"_s) && !r.zdroj.startsWith(QStringLiteral("nadpis"))) continue;
            const double x = r.kotva->x, y = r.kotva->y;
            // The band begins two text heights left of the cut-out and ends at its right edge.
            // With h 2.5 and x0 100, an anchor at x 95 still counts. The anchor may not lie below
            // the top edge.
            if (x0 - 2.0 * h <= x && x <= x1 && 0 <= y - y1 && y - y1 <= VLASTNIK_VYSKY * h &&
                !_patri_inemu(*r.kotva, vyrez))
                nad.push_back(&r);
        }
        // Two or more labels above decide nothing and leave the choice to the mark texts.
        if (nad.size() == 1)
            return navrh(nad.front(), nad, "pozor", QStringLiteral("stitok"),
                         u"Štítok „"_s + nad.front()->znacka + u"“ je tesne nad výkrojom (mimo neho) — potvrď."_s);
    }

    // 3. Mark texts in the window.
    std::unordered_map<QString, std::vector<const RiadokTabulky*>> podla_kluca;
    // Rows can share a key; the first of them in riadky is the one proposed later.
    for (const RiadokTabulky& r : riadky) podla_kluca[kluc(r)].push_back(&r);
    // The map has no order of its own, so this list keeps the marks in the order their texts were
    // met, which the message and the candidates follow.
    std::vector<QString> poradie;
    std::unordered_map<QString, const RiadokTabulky*> najdene;
    for (const TextVyrezu& t : vyrez.texty) {
        const Bod b{t.x, t.y};
        if (!_v_okne(b, vyrez.obdlzniky, okraj) || _patri_inemu(b, vyrez)) continue;
        bool v_riadku = false;
        // A text inside the box of a row is part of that row's own description and says nothing
        // about what the cut-out shows.
        for (const RiadokTabulky& r : riadky)
            if (r.bbox && r.bbox->x0 <= t.x && t.x <= r.bbox->x1 && r.bbox->y0 <= t.y && t.y <= r.bbox->y1) {
                v_riadku = true;
                break;
            }
        if (v_riadku) continue;
        const QString txt = py::split(t.text).join(QLatin1Char(' '));
        QString k;
        // The mark after its caption read whole ("Pos. 12 A" is no row 12).
        if (const QRegularExpressionMatch m = drawing::slovnik::POZICIA_RE().match(txt); m.hasMatch())
            k = order::kontrola_zakazky::kanon(drawing::slovnik::znacka_pozicie(txt, m));
        else if (_vyzera_ako_znacka(txt))
            k = order::kontrola_zakazky::kanon(txt);
        if (k.isEmpty()) continue;
        auto it = podla_kluca.find(k);
        // A mark written several times counts once, so two texts with the same key still give a
        // single clear proposal.
        if (it == podla_kluca.end() || najdene.count(k)) continue;
        najdene.emplace(k, it->second.front());
        poradie.push_back(k);
    }
    if (poradie.size() == 1) {
        const RiadokTabulky& r = *najdene[poradie.front()];
        if (_profil_proti_kresbe(r, vyrez))
            return navrh(&r, {&r}, "pozor", QStringLiteral("znacka"),
                         u"Text značky „"_s + r.znacka + u"“ je pri výkroji, ale profil z kresby ("_s + vyrez.profil +
                             u") nesedí s riadkom ("_s + r.profil + u") — over, či to nie je značka susedného dielu."_s);
        return navrh(&r, {&r}, "ok", QStringLiteral("znacka"), u"Text značky „"_s + r.znacka + u"“ je vo výkroji."_s);
    }
    if (poradie.size() > 1) {
        std::vector<const RiadokTabulky*> k;
        for (const QString& p : poradie) k.push_back(najdene[p]);
        return navrh(nullptr, k, "pozor", {},
                     u"Vo výkroji je viac značiek ("_s + tabulky_navrh_zoznam(k) + u") — vyber správny riadok (alebo výkroj zúž)."_s);
    }

    // 4. Section and length.
    std::vector<const RiadokTabulky*> kand3;
    for (const RiadokTabulky& r : riadky)
        if (_sedi_geometria(r, vyrez)) kand3.push_back(&r);
    if (kand3.size() == 1)
        return navrh(kand3.front(), kand3, "pozor", QStringLiteral("geometria"),
                     u"Priradené podľa profilu a dĺžky z kresby (riadok „"_s + kand3.front()->znacka + u"“) — potvrď."_s);
    if (kand3.size() > 1)
        return navrh(nullptr, kand3, "pozor", {},
                     u"Profilu a dĺžke z kresby vyhovuje "_s + QString::number(kand3.size()) + u" riadkov ("_s +
                         tabulky_navrh_zoznam(kand3) + u") — nie je jednoznačné, vyber ručne."_s);
    // Nothing matched, so all rows are handed back as candidates for a choice by hand.
    std::vector<const RiadokTabulky*> vsetky;
    for (const RiadokTabulky& r : riadky) vsetky.push_back(&r);
    return navrh(nullptr, vsetky, "nic", {},
                 u"Riadok sa nedá určiť z kresby (výkroj nemá značku ani rozpoznanú dĺžku) — vyber riadok tabuľky alebo " u"zadaj údaje ručne."_s);
}

}  // namespace order::tabulky_dxf
