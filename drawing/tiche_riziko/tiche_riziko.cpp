/*
 * Looks through a part's result for values that rest on measuring the drawing or on an assumption,
 * and adds Slovak warnings asking for them to be verified. Control enters at doplnit, which first
 * runs one check for contradictions and stops there if it finds one. Otherwise it runs the rules
 * of PRAVIDLA in order; each reads the result as const and returns texts, which are added to
 * varovania without duplicates. vyhodnot can then move the whole set to info when each text
 * matches a weak pattern. Several rules recognise their case by the wording of earlier notes, and
 * the weak patterns recognise the wording of the rules, so changing a text can change behaviour
 * elsewhere.
 */
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"

#include <cmath>

#include <QSet>
#include <QtGlobal>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/ciary.hpp"
#include "drawing/diery/texty.hpp"

namespace drawing::tiche_riziko {

namespace {

using namespace Qt::StringLiterals;

// The Unicode option lets classes such as \d and \w go by Unicode properties instead of ASCII
// alone. Q_ASSERT checks the pattern in debug builds only; in a release build an invalid pattern
// would simply match nothing, so run a debug build after editing a table.
QRegularExpression tiche_riziko_rx(const char* vzor) {
    QRegularExpression r(base::to_q(vzor), QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(r.isValid());
    return r;
}

// Overload for patterns put together at run time, such as those that contain the escaped text from
// ukos_hrany.
QRegularExpression tiche_riziko_rx(const QString& vzor) {
    QRegularExpression r(vzor, QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(r.isValid());
    return r;
}

// The opening of the reader's bevel note, as a pattern.
QString ukos_hrany() { return QRegularExpression::escape(drawing::diery::UKOS_HRANY); }

// Searches anywhere in the text; a pattern that must match at the start has to carry its own ^.
bool hlada(const QRegularExpression& r, const QString& t) { return r.match(t).hasMatch(); }

bool niektora_obsahuje(const QStringList& l, const QString& kus) {
    for (const QString& t : l)
        if (t.contains(kus)) return true;
    return false;
}

bool niektora_zacina(const QStringList& l, const QString& kus) {
    for (const QString& t : l)
        if (t.startsWith(kus)) return true;
    return false;
}

QString cislo(long long n) { return QString::number(n); }

// Keeps the sign and order of the angles: 45 and 30.5 become "45° / 30.5°".
QString uhly_text(const std::vector<double>& uhly) {
    QStringList kusy;
    for (double u : uhly) kusy << base::py::qfmt_g(u) + u"°"_s;
    return kusy.join(QStringLiteral(" / "));
}

// Adapts a rule with at most one warning to the list form that PRAVIDLA expects; nullopt becomes
// an empty list, so the rule adds nothing.
QStringList jedna(std::optional<QString> t) { return t ? QStringList{*t} : QStringList{}; }

}  // namespace

// Pairs a pattern for a reader's note with the reason why the noted value needs checking.
// _pravidlo_odhady_citacky walks the rows in this order, so it is also the order of the resulting
// warnings. The table is built once, on the first call.
const std::vector<Povysenie>& _POVYSIT() {
    static const std::vector<Povysenie> t = {
        {tiche_riziko_rx(R"(pohľad \d+: axonometrický)"), u"tvar dielu je z ostatných pohľadov"_s},
        {tiche_riziko_rx(R"(diera plechu nakreslená v obryse \((?:dva polkruhy|kružnica)\))"),
         u"tvar a poloha diery sú z obrysu"_s},
        {tiche_riziko_rx(R"(zárezy z okraja stojiny)"), u"rozsah a hĺbka zárezu sú odmerané z kresby"_s},
        {tiche_riziko_rx(R"(pásnica . prerušená cez celú šírku)"), u"rozsah prerušenia je odmeraný z kresby"_s},
        {tiche_riziko_rx(base::to_q(R"(pohľad \d+: )") + ukos_hrany()), u"uhol a hĺbka úkosu sú odmerané z kresby"_s},
        {tiche_riziko_rx(R"(jäkel: sústredné diery)"), u"pridelenie dier stenám je z kresby"_s},
        {tiche_riziko_rx(R"(diera Ø\S+ v zadnej stene z hrán)"), u"stena a poloha diery sú z hrán v kresbe"_s},
        {tiche_riziko_rx(R"(ohýbaný plech \(pásovina\))"),
         u"ohyby (poloha, uhol, polomer) a rozvinutá dĺžka sú odmerané z kresby"_s},
        {tiche_riziko_rx(R"(koniec rúry rezaný \d+ rovinami)"),
         u"obrys plášťa pri šikmom reze je vypočítaný z geometrie kresby"_s},
        {tiche_riziko_rx(R"(ohýbaný plech: rozvinutá šírka)"),
         u"rozvinutá šírka a polomery ohybov sú vypočítané z kresby"_s},
        {tiche_riziko_rx(R"(ohýbaný plech: ohyby naprieč dĺžky)"), u"dĺžka a poloha ohybov sú vypočítané z kresby"_s},
        {tiche_riziko_rx(R"(os skrutky presahuje za hornú stenu)"),
         u"stena diery sa určila podľa osi skrutky, nie podľa kreslených hrán"_s},
        {tiche_riziko_rx(R"(štrbiny pre plech)"), u"rozsah a šírka štrbín sú odmerané z kresby"_s},
        {tiche_riziko_rx(R"(samokontrola: diera [\d.]+ od konca dielu \(presná kresba = model\))"),
         u"poloha diery je z presnej kresby, kóta je zaokrúhlená"_s},
        {tiche_riziko_rx(R"(dĺžka z obrysu rezu)"), u"dĺžka je odmeraná z obrysu šikmých rezov, kóta je zaokrúhlená"_s},
    };
    return t;
}

// Patterns of warnings that are too weak to hold a part back by themselves. They are matched
// against finished warning texts, so they must follow the wording built by the rules: "poloha 3 z
// 8 dier je v desatinách mm" is weak through the fourth row. If a rule's text is reworded and its
// row is not, that warning counts as strong and vyhodnot keeps the whole set. A text with no row
// here, such as the one about a cut angle that is not whole, is strong.
const std::vector<QRegularExpression>& _SLABE_RX() {
    static const std::vector<QRegularExpression> t = {
        tiche_riziko_rx(R"(^šírka plechu [\d.]+ je odmeraná z kresby v mierke)"),
        tiche_riziko_rx(R"(^oválne diery \()"),
        tiche_riziko_rx(R"(^poloha dier v úsekoch pohľadu bez kót)"),
        tiche_riziko_rx(R"(^poloha \d+ z \d+ dier je v desatinách)"),
        tiche_riziko_rx(R"(^výpalok je dlhý pás)"),
        tiche_riziko_rx(R"(^\d+× otvor v hladine HOLE_[\d-]+, HOLE_[\d-]+ má v mene hladiny rozsah priemeru)"),
        tiche_riziko_rx(R"(^štrbiny pre plech: .*rozsah a šírka štrbín sú odmerané z kresby; overiť)"),
        tiche_riziko_rx(R"(^výpalok: Ø[\d.]+ je priemer z geometrie výpalku)"),
        tiche_riziko_rx(R"(^pohľad \d+: prelomený naprieč výškou — výška rozbalená podľa kót na)"),
        tiche_riziko_rx(R"(^DXF je rozvinutý prístrih PL[\d.]+ [\d.]+ × [\d.]+ \(zložitá kontúra)"),
        tiche_riziko_rx(ukos_hrany() + u".*uhol a hĺbka úkosu sú odmerané z kresby; overiť"_s),
        tiche_riziko_rx(R"(^Ø[\d.]+ nie je v značkách dier \(\[[\d.]+\]\))"),
        tiche_riziko_rx(R"(^výkres je uložený v priečinku)"),
        tiche_riziko_rx(R"(^položka nie je v kusovníku výkresu — dĺžka)"),
        tiche_riziko_rx(R"(^zárezy v okraji pásnice u: x [\d.]+–[\d.]+ hĺbka [\d.]+, x )"),
        tiche_riziko_rx(R"(^x=[\d.\-]+: skrytá diera \(krížik\))"),
        tiche_riziko_rx(R"(jäkel: sústredné diery.*pridelenie dier stenám je z kresby; overiť)"),
        tiche_riziko_rx(R"(^kotva M\d+ — závitová tyč; NC1 ako Tekla)"),
        tiche_riziko_rx(R"(^samokontrola: diera [\d.]+ od konca dielu.*poloha diery je z presnej kresby)"),
        tiche_riziko_rx(R"(^výpalok dielu z profilu RHS\d+/\d+: kresba nesie len jednu plochu)"),
        tiche_riziko_rx(R"(^priemer Ø[\d.]+, Ø[\d.]+ vo výpalku nemá svoju hladinu)"),
        tiche_riziko_rx(R"(„Závit pre skrutku M_\d+“ \(len mimo detailu dielu\))"),
        tiche_riziko_rx(R"(^plech bez vlastného detailu — tvar z montážneho pohľadu)"),
    };
    return t;
}

// Captures the measured width and the width from the name. [\d.]+ also accepts text such as
// "1.2.3", so the caller still has to check that both parse as numbers.
const QRegularExpression& _RE_SIRKA() {
    static const QRegularExpression r = tiche_riziko_rx(R"(šírka plechu z kresby ([\d.]+) \(názov ([\d.]+)\))");
    return r;
}

// Expects a folder name already stripped and in lower case, and looks at its beginning only:
// "revízia 2" matches, "prestavba" does not.
const QRegularExpression& _RE_PRIECINOK() {
    static const QRegularExpression r = tiche_riziko_rx(R"(^(?:star[eé]|rev[ií]z))");
    return r;
}

QString _g(double x) { return base::py::qfmt_g(x); }

bool _je_vypalok(const Vysledok& r) { return niektora_zacina(r.info, drawing::diery::VYPALOK_INFO); }

// True when v lies more than 0.06 from the nearest multiple of 0.5. For 12.3, doubling gives 24.6,
// which rounds to 25 and halves to 12.5; the gap of 0.2 counts as decimal. For 12.55 the gap is
// 0.05, so it passes as a half.
bool _desatinne(double v) { return std::fabs(base::py::round_half_even(2.0 * v) / 2.0 - v) > 0.06; }

std::optional<QString> _pravidlo_dlhy_pas_vypalku(const Vysledok& r) {
    // The comparisons are negated so that a NaN height or length also ends the rule. The ratio
    // limit is inclusive: 1600 × 200 is exactly 8 : 1 and is reported, 1500 × 200 is not.
    if (!_je_vypalok(r) || r.kod != u"B"_s || !(r.h > 0) || !(r.dlzka >= 8.0 * r.h)) return std::nullopt;
    // Stays quiet when a warning about the bends is already present, since this text would repeat
    // it. The rule is first in PRAVIDLA, so it sees the warnings as they were before the other
    // rules added theirs.
    if (niektora_obsahuje(r.varovania, drawing::diery::NENESIE_OHYBY) ||
        niektora_obsahuje(r.varovania, drawing::diery::OHYBY_KA_NENESIE))
        return std::nullopt;
    return u"výpalok je dlhý pás "_s + base::py::qfmt_g(r.dlzka) + u" × "_s + base::py::qfmt_g(r.h) + u" (pomer "_s +
           base::py::qfmt_f(r.dlzka / r.h, 0) +
           u" : 1): DXF nenesie ohyby (KA), úkosy hrán ani vŕtané diery — dlhé pásy bývajú ohýbané alebo " u"vŕtané (zábradlie, rámy), NC1 ich nemá; overiť na výkrese dielu"_s;
}

// Reports the first hole of 25 or more and stops, so a part gets one such warning however many
// large holes it has: with 22, 26 and 30 the text names Ø26.
std::optional<QString> _pravidlo_velka_diera_vypalku(const Vysledok& r) {
    if (!_je_vypalok(r)) return std::nullopt;
    for (const auto& d : r.diery)
        if (d.d >= 25.0)
            return u"výpalok: Ø"_s + base::py::qfmt_g(d.d) +
                   u" je priemer z geometrie výpalku — vo výpalku môže byť o prídavok na pálenie väčší než " u"menovitý Ø diery (býva o 1 – 2 mm); overiť priemer na výkrese dielu"_s;
    return std::nullopt;
}

std::optional<QString> _pravidlo_ovaly_v_prelomenom_pohlade(const Vysledok& r) {
    // Pointers into r.diery avoid copying the holes; they hold because r is const for the whole
    // call. A hole counts as oval when either slot value is not zero, and the first one serves as
    // the example in the text.
    std::vector<const drawing::diery::Diera*> ov;
    for (const auto& d : r.diery)
        if (d.slot != 0 || d.slot_y != 0) ov.push_back(&d);
    if (ov.empty() || !niektora_obsahuje(r.info, drawing::diery::PRELOMENY)) return std::nullopt;
    const auto& d0 = *ov.front();
    return u"oválne diery ("_s + cislo(static_cast<long long>(ov.size())) + u"×, napr. Ø"_s + base::py::qfmt_g(d0.d) +
           u" × "_s + base::py::qfmt_g(d0.d + drawing::diery::predlzenie_ovalu(d0)) +
           u") sú v prelomenom pohľade rozbalené podľa kót — smer osi a dĺžka oválu odmerané z kresby, tvar "
           u"neoverený kótou; overiť"_s;
}

std::optional<QString> _pravidlo_diery_v_usekoch_bez_kot(const Vysledok& r) {
    if (r.diery.empty() || !niektora_obsahuje(r.info, drawing::diery::USEKY_BEZ_KOT)) return std::nullopt;
    return u"poloha dier v úsekoch pohľadu bez kót je prevzatá zo zarovnaného pohľadu (z kresby, nie z " u"kóty) — "_s +
           cislo(static_cast<long long>(r.diery.size())) + u" dier v NC1, overiť počet a polohu"_s;
}

// Applies to parts whose info has a line beginning with the formed plate note. It then takes the
// first width note whose difference fits; notes with other differences are passed over and the
// search goes on.
std::optional<QString> _pravidlo_rozmer_plechu_z_kresby(const Vysledok& r) {
    if (!niektora_zacina(r.info, drawing::diery::TVAROVANY_PLECH)) return std::nullopt;
    for (const QString& t : r.info) {
        // The pattern has no ^, so this option is what ties the match to the start of the note.
        const auto m = _RE_SIRKA().match(t, 0, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) continue;
        const QString g1 = m.captured(1), g2 = m.captured(2);
        const auto a = base::py::parse_float(g1), b = base::py::parse_float(g2);
        // The exception drops the whole rule for this part; spusti catches it, logs it and goes on
        // with the next rule. The message quotes the first of the two texts that did not parse.
        if (!a || !b) throw ChybaPravidla(u"could not convert string to float: "_s + (a ? g2 : g1));
        const double d = std::fabs(*a - *b);
        // Only differences close to a quarter or a half are reported, with 0.011 allowed for
        // rounding. A width of 100.25 against a name of 100 differs by 0.25 and is reported; 100.3
        // misses both values and is not.
        if (std::fabs(d - 0.25) < 0.011 || std::fabs(d - 0.5) < 0.011)
            return u"šírka plechu "_s + g1 + u" je odmeraná z kresby v mierke, názov uvádza "_s + g2 +
                   u" (rozdiel "_s + base::py::qfmt_g(base::py::round(d, 2)) +
                   u" mm) — rozmer sa z kót nepotvrdil, kresba môže byť o desatiny mm mimo skutočného; overiť"_s;
    }
    return std::nullopt;
}

// Collects angles that are off a whole degree, by the distance of their absolute value from the
// nearest one. 30.2 is 0.2 away and is reported, 30.004 passes as rounding noise, and 22.5 is left
// out because 0.5 is above the upper limit of 0.45. The sign is kept in the text.
std::optional<QString> _pravidlo_necely_uhol_rezu(const Vysledok& r) {
    std::vector<double> necele;
    for (double u : r.uhly) {
        if (!std::isfinite(u)) throw ChybaPravidla(u"cannot convert float to integer"_s);
        const double a = std::fabs(u);
        const double dist = std::fabs(a - base::py::round_half_even(a));
        if (dist > 0.005 && dist <= 0.45) necele.push_back(u);
    }
    if (necele.empty()) return std::nullopt;
    return u"uhol šikmého rezu "_s + uhly_text(necele) +
           u" je odmeraný z geometrie kresby (nie celé číslo, bez kóty uhla) — overiť uhol rezu"_s;
}

// Needs at least one cut that is not zero, and then one of two cases: a part no longer than four
// times h, or two or more cuts that are all within half a degree of 45 in either direction. With h
// = 60, a length of 200 is reported for any cut, while a length of 2000 is reported for 45 and -45
// but not for 45 and 30.
std::optional<QString> _pravidlo_rura_so_sikmym_rezom(const Vysledok& r) {
    if ((r.kod != u"RO"_s && r.kod != u"RU"_s) || !(r.h > 0)) return std::nullopt;
    std::vector<double> uh;
    for (double u : r.uhly)
        if (std::fabs(u) > 1e-6) uh.push_back(u);
    if (uh.empty()) return std::nullopt;
    const bool kratka = r.dlzka <= 4.0 * r.h;
    bool v_tvare = uh.size() >= 2;
    for (double u : uh)
        if (!(std::fabs(std::fabs(u) - 45.0) <= 0.5)) v_tvare = false;
    if (!kratka && !v_tvare) return std::nullopt;
    return u"rúra so šikmým rezom ("_s + uhly_text(uh) + u") — dĺžka "_s + base::py::qfmt_g(r.dlzka) +
           u" a obrys plášťa sa pri šikmom reze líšia podľa toho, kam sa dĺžka meria (po os alebo po dlhšiu " u"stranu); overiť dĺžku a rez"_s;
}

// Turns notes in info into warnings by appending the reason from _POVYSIT. The break limits each
// row to its first matching note, so a note repeated for several views gives one warning per row;
// one note can still match several rows.
QStringList _pravidlo_odhady_citacky(const Vysledok& r) {
    QStringList out;
    for (const Povysenie& p : _POVYSIT())
        for (const QString& t : r.info)
            if (hlada(p.vzor, t)) {
                out << t + u" — "_s + p.dovod + u"; overiť"_s;
                break;
            }
    return out;
}

// Counts holes with a decimal x or y, for the listed profile codes only. The text gives the count,
// the total and the first such hole as an example.
std::optional<QString> _pravidlo_desatinne_diery_v_profile(const Vysledok& r) {
    static const QStringList kody = {u"I"_s, u"U"_s, u"L"_s, u"M"_s};
    if (!kody.contains(r.kod) || r.diery.empty()) return std::nullopt;
    const drawing::diery::Diera* d0 = nullptr;
    long long n = 0;
    for (const auto& d : r.diery) {
        if (!std::isfinite(d.x)) throw ChybaPravidla(u"cannot convert float to integer"_s);
        bool des = _desatinne(d.x);
        // y is looked at only when x has not already decided, so a y that is not finite raises the
        // exception only in that case. The exception discards the count for all holes.
        if (!des) {
            if (!std::isfinite(d.y)) throw ChybaPravidla(u"cannot convert float to integer"_s);
            des = _desatinne(d.y);
        }
        if (des) {
            if (!d0) d0 = &d;
            ++n;
        }
    }
    if (!d0) return std::nullopt;
    return u"poloha "_s + cislo(n) + u" z "_s + cislo(static_cast<long long>(r.diery.size())) +
           u" dier je v desatinách mm (napr. Ø"_s + base::py::qfmt_g(d0->d) + u" v x="_s + base::py::qfmt_g(d0->x) + u" y="_s + base::py::qfmt_g(d0->y) +
           u") — odmeraná z kresby alebo vypočítaná z kót, nie celá kóta; overiť polohu dier"_s;
}

// Tests each folder of the path from the root down and reports the first that matches. Both
// separators are split on, so D:\Zak\Revízia 2\a.dwg gives the folders D:, Zak and "Revízia 2",
// and the last one matches in lower case. With no path the single empty piece is removed and
// nothing is reported.
std::optional<QString> _pravidlo_priecinok_stare(const Vysledok& r) {
    const QString cesta = r._cesta.value_or(QString());
    QStringList kusy = cesta.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    kusy.removeLast();  // the file name (split always gives at least one piece)
    for (const QString& z : kusy) {
        const QString t = base::py::strip(z);
        if (t.isEmpty()) continue;
        if (hlada(_RE_PRIECINOK(), base::py::lower(t)))
            return u"výkres je uložený v priečinku „"_s + t +
                   u"“ (starý stav / revízia) — kresba nemusí byť v rovnakom stave ako aktuálny model, rozmery a " u"diery môžu byť iné; overiť podľa aktuálneho výkresu"_s;
    }
    return std::nullopt;
}

// The order here is the order in which new warnings appear in varovania, and a later rule sees
// what earlier ones added. The name is used only for the log line in spusti. _kota_vedla_diery is
// not listed because doplnit runs it separately, before these.
const std::vector<Pravidlo>& PRAVIDLA() {
    static const std::vector<Pravidlo> t = {
        {"_pravidlo_dlhy_pas_vypalku", [](const Vysledok& r) { return jedna(_pravidlo_dlhy_pas_vypalku(r)); }},
        {"_pravidlo_velka_diera_vypalku", [](const Vysledok& r) { return jedna(_pravidlo_velka_diera_vypalku(r)); }},
        {"_pravidlo_ovaly_v_prelomenom_pohlade",
         [](const Vysledok& r) { return jedna(_pravidlo_ovaly_v_prelomenom_pohlade(r)); }},
        {"_pravidlo_diery_v_usekoch_bez_kot",
         [](const Vysledok& r) { return jedna(_pravidlo_diery_v_usekoch_bez_kot(r)); }},
        {"_pravidlo_rozmer_plechu_z_kresby",
         [](const Vysledok& r) { return jedna(_pravidlo_rozmer_plechu_z_kresby(r)); }},
        {"_pravidlo_necely_uhol_rezu", [](const Vysledok& r) { return jedna(_pravidlo_necely_uhol_rezu(r)); }},
        {"_pravidlo_rura_so_sikmym_rezom", [](const Vysledok& r) { return jedna(_pravidlo_rura_so_sikmym_rezom(r)); }},
        {"_pravidlo_odhady_citacky", [](const Vysledok& r) { return _pravidlo_odhady_citacky(r); }},
        {"_pravidlo_desatinne_diery_v_profile",
         [](const Vysledok& r) { return jedna(_pravidlo_desatinne_diery_v_profile(r)); }},
        {"_pravidlo_priecinok_stare", [](const Vysledok& r) { return jedna(_pravidlo_priecinok_stare(r)); }},
        {"_pravidlo_diery_bez_koty", [](const Vysledok& r) { return _pravidlo_diery_bez_koty(r); }},
        {"_kota_bez_predmetu", [](const Vysledok& r) { return _kota_bez_predmetu(r); }},
    };
    return t;
}

// One matching pattern is enough to make a warning weak.
bool je_slabe(const QString& upozornenie) {
    for (const QRegularExpression& r : _SLABE_RX())
        if (hlada(r, upozornenie)) return true;
    return false;
}

// All or nothing: a single strong warning leaves the whole list in place, weak ones included. When
// all are weak, they move to info, skipping texts already there, and varovania ends up empty.
void vyhodnot(Vysledok& r) {
    if (r.varovania.isEmpty()) return;
    for (const QString& t : r.varovania)
        if (!je_slabe(t)) return;
    for (const QString& t : r.varovania)
        if (!r.info.contains(t)) r.info << t;
    r.varovania.clear();
}

namespace {

// Runs one rule; a failure counts as no result, but is logged so that a
// broken rule shows in development.
QStringList spusti(const Pravidlo& p, const Vysledok& r) {
    try {
        return p.beh(r);
    } catch (const std::exception& e) {
        // Reports the rule's name and the exception's message; the second handler covers thrown
        // types not derived from std::exception, which have no message to print.
        qWarning("tiche_riziko: %s zlyhalo: %s", p.nazov, e.what());
    } catch (...) {
        qWarning("tiche_riziko: %s zlyhalo", p.nazov);
    }
    return {};
}

}  // namespace

// A result that already has something in kontrola is left untouched, without even storing the
// path. vyhodnotit = false keeps weak warnings in varovania, for a caller that wants to run
// vyhodnot later itself.
void doplnit(Vysledok& r, const QString& cesta, bool vyhodnotit) {
    if (!r.kontrola.isEmpty()) return;
    // Has to come before the rules, because _pravidlo_priecinok_stare reads _cesta. An empty
    // argument keeps a path stored earlier.
    if (!cesta.isEmpty()) r._cesta = cesta;
    // A contradiction goes to kontrola and ends the run, so no rule warnings are added beside it.
    // If this check itself fails, spusti returns an empty list and the rules run as usual.
    if (QStringList rozpory =
            spusti(Pravidlo{"_kota_vedla_diery", [](const Vysledok& v) { return _kota_vedla_diery(v); }}, r);
        !rozpory.isEmpty()) {
        r.kontrola << rozpory;
        return;
    }
    // A set beside the list: a part of many holes gets as many warnings.
    QSet<QString> uz(r.varovania.begin(), r.varovania.end());
    for (const Pravidlo& p : PRAVIDLA())
        for (const QString& t : spusti(p, r))
            if (!uz.contains(t)) {
                // Recording each text at once also removes duplicates between rules and within one
                // rule's own list.
                uz.insert(t);
                r.varovania << t;
            }
    // Must follow the loop, since the decision depends on the complete set of warnings, including
    // those present before the call.
    if (vyhodnotit) vyhodnot(r);
}

}  // namespace drawing::tiche_riziko
