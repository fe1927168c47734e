#include "drawing/tiche_riziko/tiche_riziko.hpp"

#include <cmath>

#include <QtGlobal>

#include "base/pynum.hpp"
#include "base/pytext.hpp"
#include "drawing/diery/prvky.hpp"
#include "drawing/diery/texty.hpp"

namespace tiche_riziko {

namespace {

QString tiche_riziko_u8(const char* s) { return QString::fromUtf8(s); }

QRegularExpression tiche_riziko_rx(const char* vzor) {
    QRegularExpression r(tiche_riziko_u8(vzor), QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(r.isValid());
    return r;
}

QRegularExpression tiche_riziko_rx(const QString& vzor) {
    QRegularExpression r(vzor, QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT(r.isValid());
    return r;
}

// The opening of the reader's bevel note, as a pattern.
QString ukos_hrany() { return QRegularExpression::escape(dxf_diery::UKOS_HRANY); }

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

QString uhly_text(const std::vector<double>& uhly) {
    QStringList kusy;
    for (double u : uhly) kusy << _g(u) + tiche_riziko_u8("°");
    return kusy.join(QStringLiteral(" / "));
}

QStringList jedna(std::optional<QString> t) { return t ? QStringList{*t} : QStringList{}; }

}  // namespace

const std::vector<Povysenie>& _POVYSIT() {
    static const std::vector<Povysenie> t = {
        {tiche_riziko_rx(R"(pohľad \d+: axonometrický)"), tiche_riziko_u8("tvar dielu je z ostatných pohľadov")},
        {tiche_riziko_rx(R"(diera plechu nakreslená v obryse \(dva polkruhy\))"), tiche_riziko_u8("tvar a poloha diery sú z obrysu")},
        {tiche_riziko_rx(R"(zárezy z okraja stojiny)"), tiche_riziko_u8("rozsah a hĺbka zárezu sú odmerané z kresby")},
        {tiche_riziko_rx(R"(pásnica . prerušená cez celú šírku)"), tiche_riziko_u8("rozsah prerušenia je odmeraný z kresby")},
        {tiche_riziko_rx(tiche_riziko_u8(R"(pohľad \d+: )") + ukos_hrany()), tiche_riziko_u8("uhol a hĺbka úkosu sú odmerané z kresby")},
        {tiche_riziko_rx(R"(jäkel: sústredné diery)"), tiche_riziko_u8("pridelenie dier stenám je z kresby")},
        {tiche_riziko_rx(R"(diera Ø\S+ v zadnej stene z hrán)"), tiche_riziko_u8("stena a poloha diery sú z hrán v kresbe")},
        {tiche_riziko_rx(R"(ohýbaný plech \(pásovina\))"),
         tiche_riziko_u8("ohyby (poloha, uhol, polomer) a rozvinutá dĺžka sú odmerané z kresby")},
        {tiche_riziko_rx(R"(koniec rúry rezaný \d+ rovinami)"),
         tiche_riziko_u8("obrys plášťa pri šikmom reze je vypočítaný z geometrie kresby")},
        {tiche_riziko_rx(R"(ohýbaný plech: rozvinutá šírka)"), tiche_riziko_u8("rozvinutá šírka a polomery ohybov sú vypočítané z kresby")},
        {tiche_riziko_rx(R"(ohýbaný plech: ohyby naprieč dĺžky)"), tiche_riziko_u8("dĺžka a poloha ohybov sú vypočítané z kresby")},
        {tiche_riziko_rx(R"(os skrutky presahuje za hornú stenu)"),
         tiche_riziko_u8("stena diery sa určila podľa osi skrutky, nie podľa kreslených hrán")},
        {tiche_riziko_rx(R"(štrbiny pre plech)"), tiche_riziko_u8("rozsah a šírka štrbín sú odmerané z kresby")},
        {tiche_riziko_rx(R"(samokontrola: diera [\d.]+ od konca dielu \(presná kresba = model\))"),
         tiche_riziko_u8("poloha diery je z presnej kresby, kóta je zaokrúhlená")},
        {tiche_riziko_rx(R"(dĺžka z obrysu rezu)"), tiche_riziko_u8("dĺžka je odmeraná z obrysu šikmých rezov, kóta je zaokrúhlená")},
    };
    return t;
}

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
        tiche_riziko_rx(ukos_hrany() + tiche_riziko_u8(".*uhol a hĺbka úkosu sú odmerané z kresby; overiť")),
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

const QRegularExpression& _RE_SIRKA() {
    static const QRegularExpression r = tiche_riziko_rx(R"(šírka plechu z kresby ([\d.]+) \(názov ([\d.]+)\))");
    return r;
}

const QRegularExpression& _RE_PRIECINOK() {
    static const QRegularExpression r = tiche_riziko_rx(R"(^(?:star[eé]|rev[ií]z))");
    return r;
}

QString _g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }

bool _je_vypalok(const Vysledok& r) { return niektora_zacina(r.info, dxf_diery::texty::VYPALOK_INFO); }

bool _desatinne(double v) { return std::fabs(base::py::round_half_even(2.0 * v) / 2.0 - v) > 0.06; }

std::optional<QString> _pravidlo_dlhy_pas_vypalku(const Vysledok& r) {
    if (!_je_vypalok(r) || r.kod != tiche_riziko_u8("B") || !(r.h > 0) || !(r.dlzka >= 8.0 * r.h)) return std::nullopt;
    if (niektora_obsahuje(r.varovania, dxf_diery::texty::NENESIE_OHYBY) ||
        niektora_obsahuje(r.varovania, dxf_diery::texty::OHYBY_KA_NENESIE))
        return std::nullopt;
    return tiche_riziko_u8("výpalok je dlhý pás ") + _g(r.dlzka) + tiche_riziko_u8(" × ") + _g(r.h) + tiche_riziko_u8(" (pomer ") +
           QString::fromStdString(base::py::fmt_f(r.dlzka / r.h, 0)) +
           tiche_riziko_u8(" : 1): DXF nenesie ohyby (KA), úkosy hrán ani vŕtané diery — dlhé pásy bývajú ohýbané alebo "
              "vŕtané (zábradlie, rámy), NC1 ich nemá; overiť na výkrese dielu");
}

std::optional<QString> _pravidlo_velka_diera_vypalku(const Vysledok& r) {
    if (!_je_vypalok(r)) return std::nullopt;
    for (const auto& d : r.diery)
        if (d.d >= 25.0)
            return tiche_riziko_u8("výpalok: Ø") + _g(d.d) +
                   tiche_riziko_u8(" je priemer z geometrie výpalku — vo výpalku môže byť o prídavok na pálenie väčší než "
                      "menovitý Ø diery (býva o 1 – 2 mm); overiť priemer na výkrese dielu");
    return std::nullopt;
}

std::optional<QString> _pravidlo_ovaly_v_prelomenom_pohlade(const Vysledok& r) {
    std::vector<const dxf_diery::Diera*> ov;
    for (const auto& d : r.diery)
        if (d.slot != 0 || d.slot_y != 0) ov.push_back(&d);
    if (ov.empty() || !niektora_obsahuje(r.info, dxf_diery::texty::PRELOMENY)) return std::nullopt;
    const auto& d0 = *ov.front();
    return tiche_riziko_u8("oválne diery (") + cislo(static_cast<long long>(ov.size())) + tiche_riziko_u8("×, napr. Ø") + _g(d0.d) +
           tiche_riziko_u8(" × ") + _g(d0.d + std::max(d0.slot, d0.slot_y)) +
           tiche_riziko_u8(") sú v prelomenom pohľade rozbalené podľa kót — smer osi a dĺžka oválu odmerané z kresby, tvar "
              "neoverený kótou; overiť");
}

std::optional<QString> _pravidlo_diery_v_usekoch_bez_kot(const Vysledok& r) {
    if (r.diery.empty() || !niektora_obsahuje(r.info, dxf_diery::texty::USEKY_BEZ_KOT)) return std::nullopt;
    return tiche_riziko_u8("poloha dier v úsekoch pohľadu bez kót je prevzatá zo zarovnaného pohľadu (z kresby, nie z "
              "kóty) — ") +
           cislo(static_cast<long long>(r.diery.size())) + tiche_riziko_u8(" dier v NC1, overiť počet a polohu");
}

std::optional<QString> _pravidlo_rozmer_plechu_z_kresby(const Vysledok& r) {
    if (!niektora_zacina(r.info, dxf_diery::texty::TVAROVANY_PLECH)) return std::nullopt;
    for (const QString& t : r.info) {
        const auto m = _RE_SIRKA().match(t, 0, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) continue;
        const QString g1 = m.captured(1), g2 = m.captured(2);
        const auto a = base::py::parse_float(g1), b = base::py::parse_float(g2);
        if (!a || !b) throw ChybaPravidla(tiche_riziko_u8("could not convert string to float: ") + (a ? g2 : g1));
        const double d = std::fabs(*a - *b);
        if (std::fabs(d - 0.25) < 0.011 || std::fabs(d - 0.5) < 0.011)
            return tiche_riziko_u8("šírka plechu ") + g1 + tiche_riziko_u8(" je odmeraná z kresby v mierke, názov uvádza ") + g2 +
                   tiche_riziko_u8(" (rozdiel ") + _g(base::py::round(d, 2)) +
                   tiche_riziko_u8(" mm) — rozmer sa z kót nepotvrdil, kresba môže byť o desatiny mm mimo skutočného; overiť");
    }
    return std::nullopt;
}

std::optional<QString> _pravidlo_necely_uhol_rezu(const Vysledok& r) {
    std::vector<double> necele;
    for (double u : r.uhly) {
        if (!std::isfinite(u)) throw ChybaPravidla(tiche_riziko_u8("cannot convert float to integer"));
        const double a = std::fabs(u);
        const double dist = std::fabs(a - base::py::round_half_even(a));
        if (dist > 0.005 && dist <= 0.45) necele.push_back(u);
    }
    if (necele.empty()) return std::nullopt;
    return tiche_riziko_u8("uhol šikmého rezu ") + uhly_text(necele) +
           tiche_riziko_u8(" je odmeraný z geometrie kresby (nie celé číslo, bez kóty uhla) — overiť uhol rezu");
}

std::optional<QString> _pravidlo_rura_so_sikmym_rezom(const Vysledok& r) {
    if ((r.kod != tiche_riziko_u8("RO") && r.kod != tiche_riziko_u8("RU")) || !(r.h > 0)) return std::nullopt;
    std::vector<double> uh;
    for (double u : r.uhly)
        if (std::fabs(u) > 1e-6) uh.push_back(u);
    if (uh.empty()) return std::nullopt;
    const bool kratka = r.dlzka <= 4.0 * r.h;
    bool v_tvare = uh.size() >= 2;
    for (double u : uh)
        if (!(std::fabs(std::fabs(u) - 45.0) <= 0.5)) v_tvare = false;
    if (!kratka && !v_tvare) return std::nullopt;
    return tiche_riziko_u8("rúra so šikmým rezom (") + uhly_text(uh) + tiche_riziko_u8(") — dĺžka ") + _g(r.dlzka) +
           tiche_riziko_u8(" a obrys plášťa sa pri šikmom reze líšia podľa toho, kam sa dĺžka meria (po os alebo po dlhšiu "
              "stranu); overiť dĺžku a rez");
}

QStringList _pravidlo_odhady_citacky(const Vysledok& r) {
    QStringList out;
    for (const Povysenie& p : _POVYSIT())
        for (const QString& t : r.info)
            if (hlada(p.vzor, t)) {
                out << t + tiche_riziko_u8(" — ") + p.dovod + tiche_riziko_u8("; overiť");
                break;
            }
    return out;
}

std::optional<QString> _pravidlo_desatinne_diery_v_profile(const Vysledok& r) {
    static const QStringList kody = {tiche_riziko_u8("I"), tiche_riziko_u8("U"), tiche_riziko_u8("L"), tiche_riziko_u8("M")};
    if (!kody.contains(r.kod) || r.diery.empty()) return std::nullopt;
    const dxf_diery::Diera* d0 = nullptr;
    long long n = 0;
    for (const auto& d : r.diery) {
        if (!std::isfinite(d.x)) throw ChybaPravidla(tiche_riziko_u8("cannot convert float to integer"));
        bool des = _desatinne(d.x);
        if (!des) {
            if (!std::isfinite(d.y)) throw ChybaPravidla(tiche_riziko_u8("cannot convert float to integer"));
            des = _desatinne(d.y);
        }
        if (des) {
            if (!d0) d0 = &d;
            ++n;
        }
    }
    if (!d0) return std::nullopt;
    return tiche_riziko_u8("poloha ") + cislo(n) + tiche_riziko_u8(" z ") + cislo(static_cast<long long>(r.diery.size())) +
           tiche_riziko_u8(" dier je v desatinách mm (napr. Ø") + _g(d0->d) + tiche_riziko_u8(" v x=") + _g(d0->x) + tiche_riziko_u8(" y=") + _g(d0->y) +
           tiche_riziko_u8(") — odmeraná z kresby alebo vypočítaná z kót, nie celá kóta; overiť polohu dier");
}

std::optional<QString> _pravidlo_priecinok_stare(const Vysledok& r) {
    const QString cesta = r._cesta.value_or(QString());
    QStringList kusy = cesta.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    kusy.removeLast();  // the file name (split always gives at least one piece)
    for (const QString& z : kusy) {
        const QString t = base::py::strip(z);
        if (t.isEmpty()) continue;
        if (hlada(_RE_PRIECINOK(), base::py::lower(t)))
            return tiche_riziko_u8("výkres je uložený v priečinku „") + t +
                   tiche_riziko_u8("“ (starý stav / revízia) — kresba nemusí byť v rovnakom stave ako aktuálny model, rozmery a "
                      "diery môžu byť iné; overiť podľa aktuálneho výkresu");
    }
    return std::nullopt;
}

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
    };
    return t;
}

bool je_slabe(const QString& upozornenie) {
    for (const QRegularExpression& r : _SLABE_RX())
        if (hlada(r, upozornenie)) return true;
    return false;
}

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
        qWarning("tiche_riziko: %s zlyhalo: %s", p.nazov, e.what());
    } catch (...) {
        qWarning("tiche_riziko: %s zlyhalo", p.nazov);
    }
    return {};
}

}  // namespace

void doplnit(Vysledok& r, const QString& cesta, bool vyhodnotit) {
    if (!r.kontrola.isEmpty()) return;
    if (!cesta.isEmpty()) r._cesta = cesta;
    for (const Pravidlo& p : PRAVIDLA())
        for (const QString& t : spusti(p, r))
            if (!r.varovania.contains(t)) r.varovania << t;
    if (vyhodnotit) vyhodnot(r);
}

}  // namespace tiche_riziko
