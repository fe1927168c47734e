// Rules of the drawing converter over part records: block entity walk, view
// face classes, parts that get no NC1 file, weight per metre.

#include <cmath>
#include <numbers>

#include <QRegularExpression>

#include "base/ascii.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entity.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/services/weight_manager.hpp"
#include "profiles/core/hustota.hpp"

namespace drawing::diery {

namespace {
}  // namespace

// ---------------------------------------------------------------------------
// Block entity walk

void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit) {
    drawing::poistka::prejdi_blok_so_zdrojom(
        doc, name, [&](const dxf::entities::Entity& e, const dxf::entities::Entity&) { return visit(e); }, true);
}

dxf::tools::KeptLeaves _ents(const dxf::entities::Document& doc, const QString& name) {
    dxf::tools::KeptLeaves out;
    drawing::poistka::prejdi_blok_so_zdrojom(
        doc, name,
        [&](const dxf::entities::Entity& e, const dxf::entities::Entity& z) {
            out.add(e, z);
            return true;
        },
        true);
    return out;
}

// ---------------------------------------------------------------------------
// View face classification

Trieda klasifikuj(const QString& code, double H, double h, double b, double tf, double tw, int i_vw,
                  const std::vector<double>& hlines) {
    const bool je_h = std::abs(H - h) <= 1.5;
    const bool je_b = std::abs(H - b) <= 1.5;
    auto ciara_pri = [&](double t) {
        for (const double y : hlines)
            if (std::abs(y - t) < 0.6) return true;
        return false;
    };
    auto pri_okraji = [&](double t) -> std::optional<QString> {
        bool dole = false, hore = false;
        for (const double y : hlines) {
            dole = dole || std::abs(y - t) < 0.6;
            hore = hore || std::abs(H - y - t) < 0.6;
        }
        if (dole && !hore) return QStringLiteral("dole");
        if (hore && !dole) return QStringLiteral("hore");
        return std::nullopt;
    };
    const QString V = QStringLiteral("v"), P = QStringLiteral("p"), DOLE = QStringLiteral("dole");
    const QString vyska = QStringLiteral("výška ") + base::py::qfmt_f(H, 1);
    auto chyba = [](const QString& t) { return Trieda{std::nullopt, std::nullopt, t}; };

    // A tee: its stem's view shows the flange's underside a thickness from
    // one edge, the stem's tip at the other, from which its y runs; the view
    // onto the flange the stem's faces under it. A tee as tall as wide is
    // told by those lines alone.
    if (code == u"T") {
        const auto pasnica = pri_okraji(tf);
        const bool stojina = ciara_pri((H - tw) / 2) && ciara_pri((H + tw) / 2);
        const auto pohlad_stojiny = [&]() -> Trieda {
            if (!pasnica)
                return chyba(QStringLiteral("nenašla sa pásnica T (čiara hrúbky ") + base::py::qfmt_g(tf) +
                             QStringLiteral(" pri jednom okraji)"));
            return {V, *pasnica == DOLE ? QStringLiteral("hore") : DOLE, {}};
        };
        if (je_h && je_b) {
            if (pasnica && !stojina) return pohlad_stojiny();
            if (stojina && !pasnica) return {P, std::nullopt, {}};
            return chyba(
                QStringLiteral("pohľad T-profilu neurčený (výška = šírka, čiara pásnice ani stojiny "
                               "jednoznačne)"));
        }
        if (je_h) return pohlad_stojiny();
        if (je_b) return {P, std::nullopt, {}};
    }
    if (code == u"L") {
        QString plocha;
        if (je_h && je_b) plocha = i_vw == 0 ? V : QStringLiteral("u");
        else if (je_h) plocha = V;
        else if (je_b) plocha = QStringLiteral("u");
        else return chyba(vyska + QStringLiteral(" nie je rameno ") + base::py::qfmt_g(h) + QStringLiteral(" ani ") + base::py::qfmt_g(b));
        if (const auto e = pri_okraji(tf)) return {plocha, *e, {}};
        return chyba(QStringLiteral("nenašla sa päta L (čiara hrúbky ") + base::py::qfmt_g(tf) + QStringLiteral(" pri okraji)"));
    }
    if (code == u"I" || code == u"U") {
        // A square I's front view draws both flange faces along the part,
        // whether hidden lines are drawn or not: a view without them looks
        // onto a flange (its web's faces hidden, or left out with the
        // hidden lines).
        if (code == u"I" && je_h && je_b && !(ciara_pri(tf) && ciara_pri(H - tf))) return {P, std::nullopt, {}};
        if (je_h) return {V, DOLE, {}};
        if (je_b) {
            if (code == u"I") return {P, std::nullopt, {}};
            if (const auto e = pri_okraji(tw)) return {P, *e, {}};
            return chyba(QStringLiteral("nenašiel sa chrbát U (čiara stojiny ") + base::py::qfmt_g(tw) + QStringLiteral(")"));
        }
    } else if (code == u"M") {
        if (je_h && je_b) return i_vw == 0 ? Trieda{QStringLiteral("f"), DOLE, {}} : Trieda{P, std::nullopt, {}};
        if (je_h) return {QStringLiteral("f"), DOLE, {}};
        if (je_b) return {P, std::nullopt, {}};
    } else if (code == u"B") {
        // A plate's width is the figure its section writes ("PL10*200",
        // "FL200x20"): the face drawn to the drawing's precision agrees with
        // it within that figure's rounding, never a whole unit off.
        if (std::abs(H - h) <= neistota_koty(h) + presnost_kresby(1.0)) return {V, DOLE, {}};
        if (std::abs(H - tf) <= 1.0) return {QStringLiteral("x"), std::nullopt, {}};
    } else if (code == u"RO" || code == u"RU") {
        if (je_h) return i_vw == 0 ? Trieda{V, DOLE, {}} : Trieda{QStringLiteral("x"), DOLE, {}};
    }
    return chyba(vyska + QStringLiteral(" nie je h=") + base::py::qfmt_g(h) + QStringLiteral(" ani b=") + base::py::qfmt_g(b));
}

// ---------------------------------------------------------------------------
// Parts without NC1

const QString VYRADENE = QStringLiteral("príslušenstvo — nie je oceľový profil, vyradené (bez NC1)");
const QString VYRADENE_KOLIENKO = QStringLiteral("časť kolienka (výsek oblúka rúry) — NC1 netreba, vyradené");
const QString ZASTUPNY_PROFIL = QStringLiteral("výpalok ");

namespace {
bool nezname(const QString& profil) { return !prierez(profil) && !katalog(profil); }
}  // namespace

bool je_spojovaci(const std::optional<QString>& profil) {
    static const QRegularExpression re(QStringLiteral("^(?:NUT|WASHER|ANCHOR|BOLT|SCREW)_"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QString p = profil.value_or(QString());
    if (!re.match(base::py::upper(base::py::strip(p))).hasMatch()) return false;
    return nezname(p);
}

bool je_prislusenstvo(const std::optional<QString>& profil) {
    static const QRegularExpression re(
        QStringLiteral("(?:^|[^A-Z])(?:RETAZ|CHAIN|KETTE|VEKO|HADIC|HOSE|SPOJK|COUPLING|KUPPLUNG|KOLIEN|KOLENO|ELBOW|"
                       "ZAVES|PANT|HINGE|SCHARNIER|ZAMOK|LOCK|SCHLOSS|KLUCK|HANDLE|KOLES|WHEEL|LOZISK|BEARING|"
                       "PRUZIN|SPRING|TESNEN|GASKET|DICHTUNG|KARABIN|SHACKLE|LANO|ROPE|SEIL)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString p = profil.value_or(QString());
    if (p.startsWith(ZASTUPNY_PROFIL)) return false;
    if (!re.match(base::py::upper(base::ascii_fold(p))).hasMatch()) return false;
    return nezname(p);
}

bool je_rost(const std::optional<QString>& akost) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*[PGSV]{1,2}\\s*\\d+\\s*[x*]\\s*\\d+\\s*/\\s*\\d+\\s*[x*]\\s*\\d+"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return re.match(akost.value_or(QString())).hasMatch();
}

bool vyradene(const Vysledok& r) {
    if (r.kontrola.isEmpty()) return false;
    for (const QString& k : r.kontrola)
        if (!k.startsWith(VYRADENE) && !k.startsWith(VYRADENE_KOLIENKO)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Weight per metre

double hmotnost_m(const QString& code, double h, double b, double tw, double tf, bool za_tepla) {
    constexpr double K = profiles::core::HUSTOTA_KG_MM2_M;
    if (code == u"B") return h * tw * K;
    // The rounded corners of the make (cold-formed unless told otherwise):
    // the header weight of a hollow section is never the sharp box's.
    if (code == u"M") return profiles::core::plocha_jakla_mm2(h, b, tw, !za_tepla) * K;
    if (code == u"RO") return std::numbers::pi * (h - tw) * tw * K;
    if (code == u"RU") return std::numbers::pi * h * h / 4.0 * K;
    if (code == u"I" || code == u"U") return (2 * b * tf + std::max(h - 2 * tf, 0.0) * tw) * K;
    if (code == u"L") {
        const double t = tw != 0.0 ? tw : tf;
        return (h + b - t) * t * K;
    }
    return 0.0;
}

std::optional<bool> vyroba_jakla(const QStringList& texty) {
    static const QRegularExpression STUDENA(
        QStringLiteral(R"((?:EN\s*)?10219|COLD[\s-]*FORMED|KALTGEFERTIGT|ZA\s+STUDENA|\bCF(?:RHS|SHS|CHS|RR|SR)|\bS\d{3}ML?H\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression TEPLA(
        QStringLiteral(R"((?:EN\s*)?10210|HOT[\s-]*(?:FINISHED|ROLLED|FORMED)|WARMGEFERTIGT|ZA\s+TEPLA|\bHF(?:RHS|SHS|CHS)|\bS\d{3}NL?H\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    bool studena = false, tepla = false;
    for (const QString& t : texty) {
        studena = studena || STUDENA.match(t).hasMatch();
        tepla = tepla || TEPLA.match(t).hasMatch();
    }
    if (studena == tepla) return std::nullopt;
    return studena;
}

double polomer_rohu_jakla(double t, bool za_studena) {
    if (!za_studena) return 1.5 * t;
    return t <= 6 ? 2.0 * t : t <= 10 ? 2.5 * t : 3.0 * t;
}

VahaNc1 vaha_nc1(const Vysledok& r, const QString& nazov, const QString& code) {
    VahaNc1 v{0.0, QString(), nazov, nullptr};
    if (code == u"I" || code == u"U" || code == u"L" || code == u"M") {
        // A hollow section's formula weight works on the rounded numbers of
        // its name; the record's own sizes give a truer one below.
        if (profiles::core::vsetky().empty())
            throw Nc1Chyba(QStringLiteral("chýba tabuľka profilov v zostave programu (core.profile_tables_data) — "
                                          "hmotnosť kg/m by bola nepresná"));
        try {
            // The weight of the section as drawn, which its NC1 name may
            // write as another standard's (ISA50x50x6, the IS angle of 4.49
            // kg/m, is written L50x50x6, EN's name of 4.47 kg/m); else the
            // weight of that name.
            // The record's figures choose among the rows of a name several
            // rows share (GB/T 11263's HM300x200).
            const profiles::prierez::Uvedene figury{r.h, r.b, r.tw, r.tf, std::nullopt};
            profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(r.profil, figury);
            if (w.zdroj != profiles::core::ZDROJ_TABULKA) w = profiles::services::get_weight_per_m_ex(nazov);
            const bool zo_vzorca = code == u"M" && w.zdroj != profiles::core::ZDROJ_TABULKA;
            if (w.zdroj != profiles::core::ZDROJ_NEZNAMY && !zo_vzorca && std::isfinite(w.kg_m)) {
                v.kgm = w.kg_m;
                v.zdroj = QStringLiteral("tabuľka profilov");
            }
        } catch (const std::exception&) {
            v.kgm = 0.0;
        }
    }
    if (const KatalogPolozka* k = katalog(r.profil)) {
        v.kgm = k->kgm;
        v.zdroj = QStringLiteral("katalóg pásov");
        v.nazov = base::py::strip(r.profil);
        v.katalog = k;
    }
    if (!(v.kgm != 0.0)) {
        v.kgm = profiles::katalog::hmotnost_kgm(r.profil).value_or(0.0);
        if (v.kgm != 0.0) v.zdroj = QStringLiteral("svetový katalóg profilov");
    }
    if (!(v.kgm != 0.0)) {
        // A hollow section of the make its drawing states, else of the make
        // its name denotes.
        const bool za_tepla = r.za_studena ? !*r.za_studena
                                           : profiles::core::zacina_jaklom_za_tepla(base::py::strip(r.profil));
        v.kgm = hmotnost_m(code, r.h, r.b, r.tw, r.tf, za_tepla);
        v.zdroj = code == u"M" ? QString::fromUtf8(za_tepla ? "EN 10210-2" : "EN 10219-2") : QStringLiteral("rozmery prierezu");
    }
    return v;
}

}  // namespace drawing::diery
