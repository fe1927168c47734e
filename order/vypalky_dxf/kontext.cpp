/*
 * Fills in the plate thickness, piece count and grade of a cut part from the sources around its
 * drawing. The contour's size, the path and the file stem go to optional lookup hooks; their
 * answers are checked against the drawing, and a source that contradicts itself is dropped.
 * Thickness comes first: the surviving values are gathered in one list and must agree, and count
 * and grade are then read from the same answers. Values go into the caller's PopisDielu, while the
 * returned KontextVypalku carries the messages: kontrola for what must be settled by hand,
 * varovania for what should be verified, info for where a value came from.
 */
#include "order/vypalky_dxf/kontext.hpp"
#include "order/vypalky_dxf/kontext_detail.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <QDir>
#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;
namespace zk = order::zakazka_kontext;

namespace {

QString meno_suboru(const QString& cesta) { return QFileInfo(cesta).fileName(); }
// A missing value and a stated zero are treated alike, as "not stated". Code below dereferences an
// optional after this test, so the test covers both presence and use as a divisor.
bool je(const std::optional<double>& x) { return x && *x != 0.0; }
bool je(const std::optional<int>& x) { return x && *x != 0; }

// A member of a bill row is used only as a plain file name in the folder:
// no separator, no drive, no "." or "..", no control character.
bool cisty_nazov(const QString& m) {
    if (m.isEmpty() || m == QLatin1String(".") || m == QLatin1String("..")) return false;
    for (QChar c : m)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return false;
    return true;
}

// The file `meno` in folder `d`, else its single entry of that name in
// another letter case.
std::optional<QString> kontext_subor_v(const QString& d, const QString& meno) {
    const QString presne = QDir(d).filePath(meno);
    // The exact spelling wins before the folder is listed, so a second file that differs in letter
    // case does not make an existing name ambiguous.
    if (QFileInfo::exists(presne)) return presne;
    std::optional<QString> najdeny;
    for (const QString& e : QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (e.compare(meno, Qt::CaseInsensitive) != 0) continue;
        // Two entries that differ from each other in letter case alone cannot be told apart, so
        // neither is taken and the caller sees the file as missing.
        if (najdeny) return std::nullopt;
        najdeny = QDir(d).filePath(e);
    }
    return najdeny;
}

// One statement of the plate thickness: the value in mm and the words saying where it comes from.
// The text is written to stand right after the value in a message.
struct Zdroj {
    double t;
    QString text;
};

// A grade the order context states: the part's where the file states none,
// else held against the file's through the one grade comparison (another
// spelling of one steel agrees), a disagreement manual naming both.
void drzi_akost(PopisDielu& p, const QString& akost, const QString& zdroj, diel::KontextVypalku& out) {
    if (akost.isEmpty()) return;
    // The first source to state a grade fills the gap, and later calls are then compared with it.
    // The order of the calls therefore decides which grade is kept when two sources disagree.
    if (!p.akost || p.akost->isEmpty()) {
        p.akost = akost;
        return;
    }
    if (!drawing::slovnik::rovnaka_akost(*p.akost, akost))
        out.kontrola << QStringLiteral("akosť výpalku „") + *p.akost + QStringLiteral("“, ") + zdroj +
                            QStringLiteral(" uvádza „") + akost + QStringLiteral("“ — ručne");
}

// The count and grade from the same sources.
void pocet_a_akost(const std::optional<zk::ZNazvu>& n, const std::optional<zk::VysledokKusovnika>& k,
                   const std::optional<zk::ZListu>& la, const std::optional<ZoZoznamu>& adv, bool adv_ok, bool meno_ma,
                   const QString& stem, PopisDielu& p, diel::KontextVypalku& out) {
    const QString uv = QStringLiteral("\"");
    // A parts list that passed the checks settles count and grade alone, and the function returns
    // at the end of this block. The name, the sheet and the bill are not consulted.
    if (adv_ok && adv) {
        if (!adv->pocet_chyba.isEmpty()) {
            // The reason may already end with the word for "by hand"; the suffix is added only
            // when it does not, so the message never says it twice.
            out.kontrola << QStringLiteral("počet kusov: ") + adv->pocet_chyba +
                                (adv->pocet_chyba.endsWith(QStringLiteral("ručne")) ? QString()
                                                                                    : QStringLiteral(" — ručne"));
        } else if (adv->pocet && *adv->pocet != 0) {
            // The count is taken either way; pocet_ok only decides whether it is reported as
            // information or as a warning to verify.
            p.pocet = *adv->pocet;
            if (adv->pocet_ok)
                out.info << QStringLiteral("počet ") + adv->pocet_popis + QStringLiteral(" — výpalok ho neuvádza; rozmery ") +
                                adv->rozmery_txt + QStringLiteral(" zo zoznamu sedia s kresbou");
            else
                out.varovania << QStringLiteral("počet ") + adv->pocet_popis +
                                     QStringLiteral(" — nepotvrdený druhým zdrojom, overiť");
        } else {
            out.varovania << QStringLiteral("zoznam dielov počet kusov neuvádza — 1 ks, overiť");
        }
        drzi_akost(p, drawing::slovnik::akost_z_textu(adv->akost), QStringLiteral("zoznam dielov"), out);
        return;
    }
    // meno_ma is true only when n holds a non-zero thickness, so n and n->hrubka are dereferenced
    // here without a test of their own. In this form of name the thickness and count rest on the
    // name alone, hence a warning and not info.
    if (meno_ma && n->ako && *n->ako == QLatin1String("predpona")) {
        const bool nerez = n->nerez.value_or(false);
        // A name without a count is shown as 0. Thickness 10 with the nerez flag and count 4 is
        // described as prefix "10N-" and suffix "-k4".
        const QString c = QString::number(n->pocet.value_or(0));
        out.varovania << QStringLiteral("hrúbka ") + py::qfmt_g(*n->hrubka) + QStringLiteral(" mm a počet ") + c +
                             QStringLiteral(" ks sú len z mena súboru „") + stem + uv + QStringLiteral(" (predpona ") +
                             py::qfmt_g(*n->hrubka) + (nerez ? QStringLiteral("N") : QString()) +
                             QStringLiteral("- a koncovka -k") + c +
                             QStringLiteral(") — výkres ani výpalok ich neuvádza, overiť");
        if (nerez)
            out.varovania << QStringLiteral("„N") + uv +
                                 QStringLiteral(" v predpone mena súboru = nerez? akosť výpalok neuvádza — NC1 bez akosti, "
                                                "doplniť");
    } else if (n) {
        // Collects what the name really states, so the sentence fits one or two items. Thickness
        // 10 and count 4 give "hrúbka PL10 a počet 4 ks", and the size of the list picks the
        // plural or singular pronoun.
        QStringList casti;
        if (meno_ma) casti << QStringLiteral("hrúbka PL") + py::qfmt_g(*n->hrubka);
        if (je(n->pocet)) casti << QStringLiteral("počet ") + QString::number(*n->pocet) + QStringLiteral(" ks");
        if (!casti.isEmpty()) {
            QString t = casti.join(QStringLiteral(" a ")) + QStringLiteral(" z mena súboru „") + stem + uv +
                        QStringLiteral(" — výkres ") + (casti.size() == 2 ? QStringLiteral("ich") : QStringLiteral("ho")) +
                        QStringLiteral(" neuvádza");
            if (n->rozmery_ok && !n->rozmery_ok->isEmpty())
                t += QStringLiteral("; rozmer ") + n->rozmery_ok->join(QStringLiteral(", ")) +
                     QStringLiteral(" z mena sedí s kresbou");
            out.info << t;
        }
    }
    const bool la_pocet = la && la->pocet != 0;
    // Precedence of the count: file name, then part sheet, then bill. The first one that states a
    // count is written to p; the lower ones are merely compared with it and reported when they
    // differ.
    if (n && je(n->pocet)) {
        const int c = *n->pocet;
        if (la && la->pocet != c)
            out.varovania << QStringLiteral("počet ") + QString::number(c) + QStringLiteral(" ks z mena súboru, list dielu ") +
                                 meno_suboru(la->vykres) + QStringLiteral(" uvádza ") + QString::number(la->pocet) +
                                 QStringLiteral("× — overiť");
        p.pocet = c;
        if (k && k->ks_celkom && *k->ks_celkom != c) {
            // A name count that is a whole multiple of the bill's total is read as several
            // assemblies: 6 from the name and 2 from the bill is 3 × 2 and goes to info. With 5
            // and 2 there is no such explanation, so it becomes a warning. The multiple is
            // accepted only if the bill row also states dimensions.
            const int ks = *k->ks_celkom;
            // A total of 0 divides nothing.
            if (k->rozmery && ks != 0 && c % ks == 0)
                out.info << QStringLiteral("počet ") + QString::number(c) + QStringLiteral(" ks z mena súboru = ") +
                                QString::number(c / ks) + QStringLiteral(" × ") + QString::number(ks) +
                                QStringLiteral(" ks z kusovníka výkresu ") + meno_suboru(k->vykres) +
                                QStringLiteral(" (zostava sa zhotovuje viackrát)");
            else
                out.varovania << QStringLiteral("počet ") + QString::number(c) +
                                     QStringLiteral(" ks z mena súboru, kusovník výkresu ") + meno_suboru(k->vykres) +
                                     QStringLiteral(" dáva ") + QString::number(ks) + QStringLiteral(" ks — overiť");
        }
    } else if (la_pocet) {
        p.pocet = la->pocet;
        out.info << QStringLiteral("počet ") + QString::number(la->pocet) + QStringLiteral(" ks z hlavičky listu dielu ") +
                        meno_suboru(la->vykres);
        if (k && k->ks_celkom && *k->ks_celkom != la->pocet)
            out.varovania << QStringLiteral("počet ") + QString::number(la->pocet) +
                                 QStringLiteral(" ks z listu dielu, kusovník výkresu ") + meno_suboru(k->vykres) +
                                 QStringLiteral(" dáva ") + QString::number(*k->ks_celkom) + QStringLiteral(" ks — overiť");
    } else if (k && k->ks_celkom) {
        // Neither name nor sheet gives a count, so the bill's total is used. Since no second
        // source confirms it, a warning follows the info line in both cases below.
        const int ks = *k->ks_celkom;
        p.pocet = ks;
        QStringList cleny;
        bool vsetky = true;
        for (const zk::Pocty& e : k->pocty) {
            // Spells out how the total arose, one term per assembly, such as "2 ks v zostave A ×
            // 3". An unstated number of assemblies is shown as 1, an unstated piece count or
            // assembly name as a question mark.
            cleny << (e.ks ? QString::number(*e.ks) : QStringLiteral("?")) + QStringLiteral(" ks v zostave ") +
                         (e.zostava.isEmpty() ? QStringLiteral("?") : e.zostava) + QStringLiteral(" × ") +
                         QString::number(je(e.pocet_zostav) ? *e.pocet_zostav : 1);
            // Clearing this flag also proves that pocty has at least one entry, which the call of
            // front() in the warning below depends on.
            if (!je(e.pocet_zostav)) vsetky = false;
        }
        out.info << QStringLiteral("počet ") + QString::number(ks) + QStringLiteral(" ks z kusovníka výkresu ") +
                        meno_suboru(k->vykres) + QStringLiteral(": ") + cleny.join(QStringLiteral(" + "));
        if (vsetky)
            out.varovania << QStringLiteral("počet ") + QString::number(ks) +
                                 QStringLiteral(" ks je vypočítaný z kusovníkov (Ks × počet zostáv), nie z mena súboru "
                                                "ani z popisu výpalku — overiť");
        else
            out.varovania << QStringLiteral("počet ") + QString::number(ks) + QStringLiteral(" ks = Ks v zostave ") +
                                 (k->pocty.front().zostava.isEmpty() ? QStringLiteral("?") : k->pocty.front().zostava) +
                                 QStringLiteral("; počet zostáv výkres neuvádza (počítaná 1×) — overiť");
    } else if (k) {
        // A bill without a total means its rows could not be reduced to one number. The candidates
        // are listed in the warning and p.pocet is not written.
        QStringList cleny;
        for (const zk::Pocty& e : k->pocty)
            cleny << (e.ks ? QString::number(*e.ks) : QStringLiteral("?")) + QStringLiteral(" ks v zostave ") +
                         (e.zostava.isEmpty() ? QStringLiteral("?") : e.zostava);
        out.varovania << QStringLiteral("počet kusov z kusovníkov nie je jednoznačný (") + cleny.join(QStringLiteral("; ")) +
                             QStringLiteral(") — zapísaný 1 ks, overiť");
    }
    // The sheet goes before the bill: if the part has no grade yet, the sheet's becomes its grade
    // and the bill's is then held against it.
    if (la && !la->akost.isEmpty()) drzi_akost(p, la->akost, QStringLiteral("list dielov"), out);
    if (k && !k->akost.isEmpty()) drzi_akost(p, k->akost, QStringLiteral("kusovník"), out);
}

}  // namespace

// Asks the hooks, discards answers that contradict themselves or cannot belong to this contour,
// collects the remaining thicknesses and accepts them only if they agree. Changes p in place and
// returns the messages. Early returns leave whatever p held before, so a caller has to read the
// messages together with p.
diel::KontextVypalku _z_kontextu(const QString& path, const QString& stem, const QString& poradie, const Slucka& obrys,
                           const std::vector<Slucka>& vnutri, PopisDielu& p, const SusediaKontextu& s) {
    diel::KontextVypalku out;
    // With a non-empty poradie no lookup is made: the result is empty and p stays untouched.
    if (!poradie.isEmpty()) return out;
    const QString uv = QStringLiteral("\"");
    // Size of the bounding box along the axes, rounded to two decimals so that the hooks, the
    // comparisons and the messages all work with the same numbers.
    const double L = py::round(obrys.bbox[2] - obrys.bbox[0], 2);
    const double W = py::round(obrys.bbox[3] - obrys.bbox[1], 2);
    const QString rozmer = py::qfmt_g(L) + QStringLiteral(" × ") + py::qfmt_g(W);
    // Hooks are optional. Calling an empty std::function throws, so each one is tested first, and
    // a hook that is not set counts as a source that found nothing.
    std::optional<zk::ZNazvu> n = s.z_nazvu ? s.z_nazvu(stem, L, W) : std::nullopt;
    // A count the name states that is no count is named, never 1 piece.
    if (n && n->pocet_chyba)
        out.kontrola << QStringLiteral("meno súboru „") + stem + QStringLiteral("“: ") + *n->pocet_chyba +
                            QStringLiteral(" — počet kusov ručne");
    if (n && n->hrubka_chyba)
        out.kontrola << QStringLiteral("meno súboru „") + stem + QStringLiteral("“: ") + *n->hrubka_chyba +
                            QStringLiteral(" — hrúbka plechu ručne");
    std::optional<zk::VysledokKusovnika> k = s.z_kusovnika ? s.z_kusovnika(path, stem) : std::nullopt;
    std::optional<std::pair<double, double>> alt;
    // A second pair of dimensions computed from the outline's points, offered to the matching
    // beside L × W. It stays empty for a circle.
    if (!obrys.kruh) alt = zk::min_obdlznik(obrys.body);
    // Fallback for when the first bill lookup finds nothing. Unlike that one, it also receives the
    // dimensions, to match by size.
    if (!k && s.z_kusovnika_kiblo) k = s.z_kusovnika_kiblo(path, stem, L, W, alt);
    std::optional<zk::ZListu> la = s.z_listu ? s.z_listu(path, stem, L, W) : std::nullopt;
    // Net area: the outline minus its inner loops, with absolute values because a loop's area may
    // carry a sign. An outline of 200 × 100 with one hole of 314 mm² leaves 19686 mm².
    double plocha = std::fabs(obrys.plocha);
    for (const Slucka& v : vnutri) plocha -= std::fabs(v.plocha);
    std::vector<Zdroj> zdroje;
    const bool meno_ma = n && je(n->hrubka);
    std::optional<ZoZoznamu> adv;
    bool adv_ok = false;

    // The parts list is the last resort, asked only when the name gives no thickness and neither
    // bill nor sheet answered. The heading lookup comes first and the list lookup runs only if
    // that finds nothing.
    if (!meno_ma && !k && !la) {
        if (s.z_nadpisu) adv = s.z_nadpisu(path, stem, L, W);
        if (!adv && s.z_zoznamu) adv = s.z_zoznamu(path, stem, L, W);
    }
    if (adv) {
        // A contradiction or a size mismatch leaves adv_ok false, which keeps the thickness, count
        // and grade of this row out of the part.
        if (!adv->rozpor.isEmpty()) {
            out.kontrola << QStringLiteral("hrúbka plechu: ") + adv->rozpor + QStringLiteral(" — ručne");
        } else if (!adv->rozmery_ok) {
            out.kontrola << QStringLiteral("rozmery výpalku ") + rozmer + QStringLiteral(" nesedia so zoznamom dielov (") +
                                adv->rozmery_txt + QStringLiteral(", „") + adv->poz + QStringLiteral(" ") + adv->profil +
                                QStringLiteral("“ vo výkrese ") + meno_suboru(adv->vykres) +
                                QStringLiteral(") — iný diel / iná revízia modelu? ručne");
        } else {
            adv_ok = true;
            zdroje.push_back({adv->hrubka, adv->zdroj});
            std::set<double> popisy;
            for (const auto& [pocet, d] : adv->diery_popisy) popisy.insert(d);
            // The set is created even if the row names no holes. An empty set thus means a source
            // was read and named none, while an absent one means no such source was used.
            if (!out.popisy_dier) out.popisy_dier = std::set<double>{};
            out.popisy_dier->insert(popisy.begin(), popisy.end());
            std::set<double> vypalok;
            // Diameters of the drawn holes, to one decimal. Inner loops that are not circles are
            // left out of the comparison.
            for (const Slucka& v : vnutri)
                if (v.kruh) vypalok.insert(py::round(2.0 * v.kruh->r, 1));
            bool blizko = false;
            for (double a : vypalok)
                for (double b : popisy)
                    if (std::fabs(a - b) <= 0.6) blizko = true;
            // Joins diameters as "5, Ø8"; the caller's text supplies the sign before the first
            // one.
            auto zoznam = [](const std::set<double>& d) {
                QStringList t;
                for (double x : d) t << py::qfmt_g(x);
                return t.join(QStringLiteral(", Ø"));
            };
            // The sets are sorted, so rbegin is the largest drawn hole and begin the smallest
            // stated one; the emptiness tests must come before both. Drawn Ø5 against stated Ø18
            // and Ø22 is reported, since 5 is at most 9. Drawn Ø12 is not.
            if (!popisy.empty() && !vypalok.empty() && *vypalok.rbegin() <= 0.5 * *popisy.begin() && !blizko) {
                QStringList diery;
                for (const auto& [pocet, d] : adv->diery_popisy) diery << QString::number(pocet) + QStringLiteral("×Ø") + py::qfmt_g(d);
                out.kontrola << QStringLiteral("výpalok má len malé otvory Ø") + zoznam(vypalok) +
                                    QStringLiteral(" (vŕtacie body pre pálenie), ale diel „") + adv->poz +
                                    QStringLiteral("“ má podľa listu ") + meno_suboru(adv->vykres) +
                                    QStringLiteral(" otvory ") + diery.join(QStringLiteral(", ")) +
                                    QStringLiteral(" — NC1 by mal zlý priemer, diery doplň / oprav ručne podľa listu");
            } else if (!vypalok.empty() && popisy.empty() && *vypalok.rbegin() <= 8.0 && adv->hrubka >= 10.0) {
                // The list names no holes to compare with, so the suspicion rests on proportion
                // alone and stays a warning: for example, a largest hole of Ø6 in a 20 mm plate.
                out.varovania << QStringLiteral("všetky otvory výpalku sú malé (Ø") + zoznam(vypalok) +
                                     QStringLiteral(") v plechu ") + py::qfmt_g(adv->hrubka) +
                                     QStringLiteral(" mm — môžu to byť vŕtacie body pre pálenie (diera vŕtaná zvlášť má "
                                                    "skutočný priemer na výkrese dielu); overiť priemery");
            }
        }
    }
    if (meno_ma) {
        // When the name states a thickness, this is the first entry in zdroje, because the parts
        // list was not asked. The loop that reports agreeing sources skips index 0 on that
        // assumption.
        zdroje.push_back({*n->hrubka, QStringLiteral("z mena súboru „") + stem + uv});
        if (n->rozmery_zle && !n->rozmery_zle->isEmpty())
            out.kontrola << QStringLiteral("rozmery ") + n->rozmery_zle->join(QStringLiteral(", ")) +
                                QStringLiteral(" v mene súboru „") + stem + uv + QStringLiteral(" nesedia s kresbou ") +
                                rozmer + QStringLiteral(" — výkres nie je 1 : 1 / súbor je iný diel? ručne");
    }
    bool skupina_ok = true;
    // Resetting la removes the sheet from everything that follows: thickness, holes, count and
    // grade.
    if (la && !la->rozpor.isEmpty()) {
        out.kontrola << QStringLiteral("plech podľa listu dielu: ") + la->rozpor + QStringLiteral(" — ručne");
        la.reset();
    }
    if (la) {
        zdroje.push_back({la->hrubka, QStringLiteral("z listu dielu ") + meno_suboru(la->vykres) + QStringLiteral(" („") +
                                          la->profil + QStringLiteral("“)")});
        // Compares the holes the sheet states with the loops of the cut part and returns the
        // missing ones as text; empty means there is nothing to report. The outline is passed
        // along with the inner loops.
        const QString chyba = _chybajuce_diery(la->diery_popisy, vnutri, &obrys);
        if (!out.popisy_dier) out.popisy_dier = std::set<double>{};
        for (const auto& [d, dl] : la->diery_popisy) out.popisy_dier->insert(d);
        if (!chyba.isEmpty())
            out.varovania << QStringLiteral("list dielu ") + meno_suboru(la->vykres) + QStringLiteral(" uvádza diery ") +
                                 chyba +
                                 QStringLiteral(", vo výpalku nie sú (vŕtajú sa zvlášť) — NC1 ich nemá, doplniť podľa "
                                                "listu dielu");
    }
    if (k && !k->rozpor.isEmpty()) {
        out.kontrola << QStringLiteral("hrúbka plechu: ") + k->rozpor + QStringLiteral(" — ručne");
        k.reset();
    }
    if (k && k->rozmery) {
        const QString subor = meno_suboru(k->vykres);
        // A thickness worked out from mass and net area, used as independent evidence for the bill
        // row: first is the plate thickness arrived at, second the computed value before that.
        std::optional<std::pair<double, double>> z_hm;
        if (je(k->hmotnost) && je(k->hrubka_pl)) z_hm = zk::hrubka_z_hmotnosti(k->hmotnost, plocha);
        // A size mismatch has three outcomes. If the mass gives the same thickness as the row, the
        // row is kept; if the outline is a rectangle, the row is kept but the part goes to manual
        // checking; otherwise the row is dropped.
        if (!zk::_sedia_rozmery(k->rozmery, L, W, alt)) {
            const QString ab = py::qfmt_g(k->rozmery->first) + QStringLiteral(" × ") + py::qfmt_g(k->rozmery->second);
            const QString popis = k->popis.value_or(QString());
            // z_hm is set only when the row states a non-zero hrubka_pl and hmotnost, so both are
            // dereferenced here without another test.
            if (z_hm && z_hm->first == *k->hrubka_pl) {
                out.info << QStringLiteral("rozmery ") + ab + QStringLiteral(" z kusovníka nesedia s kresbou ") + rozmer +
                                QStringLiteral(" (obrys nie je obdĺžnik), ale hmotnosť ") + py::qfmt_g(*k->hmotnost) +
                                QStringLiteral(" kg dáva z čistej plochy ") + py::qfmt_f(z_hm->second, 1) + QStringLiteral(" mm ≈ ") +
                                py::qfmt_g(z_hm->first) + QStringLiteral(" mm — to isté, čo kusovník");
            } else if (std::fabs(std::fabs(obrys.plocha) - L * W) <= 0.005 * L * W) {
                // Reached when the outline fills its bounding box to within 0.5 %, for 200 × 100
                // an area of at least 19900 mm². An irregular shape then cannot explain the
                // different dimensions.
                out.kontrola << QStringLiteral("rozmery ") + ab + QStringLiteral(" z kusovníka výkresu ") + subor +
                                    QStringLiteral(" („") + popis + uv + QStringLiteral(") nesedia s výpalkom ") + rozmer +
                                    QStringLiteral(" — iný diel? ručne");
            } else {
                const QString m11 = QStringLiteral("kusovník výkresu ") + subor + QStringLiteral(" („") + popis + uv +
                                    QStringLiteral(") sa nepoužil: rozmery nesedia s kresbou ") + rozmer +
                                    QStringLiteral(" a hmotnosť sa nedá overiť — hrúbku a počet dá meno súboru, inak ich "
                                                   "zadaj ručne");
                // The dropped row still matters if its thickness contradicts the one in the name:
                // that raises a warning, while otherwise the reason for dropping it is just
                // information.
                if (n && je(n->hrubka) && je(k->hrubka_pl) && std::fabs(*n->hrubka - *k->hrubka_pl) > 1e-6)
                    out.varovania << QStringLiteral("hrúbka PL") + py::qfmt_g(*n->hrubka) +
                                         QStringLiteral(" z mena súboru, ale kusovník uvádza pre pozíciu inú hrúbku (") +
                                         py::qfmt_g(*k->hrubka_pl) +
                                         QStringLiteral(" mm) a jeho rozmery nesedia s výpalkom — overiť: ") + m11;
                else
                    out.info << m11;
                // From here on the row supplies no thickness, count or grade, which is why k is
                // tested again below.
                k.reset();
            }
        }
    }
    if (k) {
        const QString subor = meno_suboru(k->vykres);
        if (je(k->sirka)) {
            // Tolerance is 1 mm or 1 %, whichever is larger: a width of 80 allows 1 mm, a width of
            // 250 allows 2.5 mm. It may match either side of the bounding box, as the orientation
            // in the drawing is not known.
            const double sirka = *k->sirka, tol = std::max(1.0, 0.01 * sirka);
            if (!(std::fabs(sirka - L) <= tol) && !(std::fabs(sirka - W) <= tol))
                out.kontrola << QStringLiteral("šírka ") + py::qfmt_g(sirka) + QStringLiteral(" z kusovníka výkresu ") + subor +
                                    QStringLiteral(" nesedí s výpalkom ") + rozmer + QStringLiteral(" — iný diel? ručne");
        }
        if (je(k->hrubka_pl)) {
            zdroje.push_back({*k->hrubka_pl, QStringLiteral("z kusovníka výkresu ") + subor + QStringLiteral(" (PL") +
                                                 py::qfmt_g(*k->hrubka_pl) + QStringLiteral(")")});
        } else if (je(k->hmotnost)) {
            // With no stated thickness it is derived as mass ÷ area ÷ 7.85, in kg and m² giving
            // mm: 7.85 kg over 0.1 m² is 10 mm.
            double plocha_s = plocha;
            QString popis = QStringLiteral("čistá plocha ") + py::qfmt_f(plocha / 1000000.0, 4) + QStringLiteral(" m²");
            if (!k->skupina.isEmpty()) {
                // Made absolute first, so that a bare relative file name still yields the folder
                // in which the other members are looked for.
                const QString priecinok = QFileInfo(QFileInfo(path).absoluteFilePath()).absolutePath();
                double suma = 0.0;
                bool vsetky = true;
                for (const QString& m : k->skupina) {
                    // This part's own net area is already in plocha and is added after the loop.
                    if (m == stem) continue;
                    std::optional<double> a;
                    if (cisty_nazov(m))
                        if (const auto c = kontext_subor_v(priecinok, m + QStringLiteral(".dxf")))
                            a = s.cista_plocha ? s.cista_plocha(*c) : _cista_plocha(*c);
                    if (!a || *a == 0.0) {
                        // One unknown area spoils the whole sum. If 15.7 kg belongs to two parts
                        // of 0.1 m² each, the plate is 10 mm; leaving one part out would give 20
                        // mm.
                        vsetky = false;
                        break;
                    }
                    suma += *a;
                }
                if (vsetky) {
                    plocha_s = plocha + suma;
                    popis = QStringLiteral("súčet čistých plôch ") + QString::number(k->skupina.size()) +
                            QStringLiteral(" dielcov ") + k->skupina.join(QStringLiteral("+")) + QStringLiteral(" ") +
                            py::qfmt_f(plocha_s / 1000000.0, 4) + QStringLiteral(" m²");
                } else {
                    // Blocks the calculation from the shared mass and also the later message that
                    // the mass fits no standard thickness, since that was never tried.
                    skupina_ok = false;
                    out.info << QStringLiteral("kusovník výkresu ") + subor + QStringLiteral(" má dielec v riadku „") +
                                    k->skupina.join(QStringLiteral("+")) + uv +
                                    QStringLiteral(" so spoločnou hmotnosťou, ale súbor niektorého člena chýba — hrúbku "
                                                   "zadaj ručne");
                }
            }
            if (skupina_ok)
                if (const auto hm = zk::hrubka_z_hmotnosti(k->hmotnost, plocha_s))
                    zdroje.push_back({hm->first, QStringLiteral("z kusovníka výkresu ") + subor + QStringLiteral(": hmotnosť ") +
                                                     py::qfmt_g(*k->hmotnost) + QStringLiteral(" kg ÷ ") + popis +
                                                     QStringLiteral(" ÷ 7,85 = ") + py::qfmt_f(hm->second, 2) +
                                                     QStringLiteral(" mm → ") + py::qfmt_g(hm->first) + QStringLiteral(" mm")});
        }
    }
    if (!zdroje.empty()) {
        std::set<double> hodnoty;
        // Rounded to two decimals before comparing, so 10 and 10.001 count as one value while 10
        // and 12 do not.
        for (const Zdroj& z : zdroje) hodnoty.insert(py::round(z.t, 2));
        if (hodnoty.size() > 1) {
            QStringList t;
            for (const Zdroj& z : zdroje) t << py::qfmt_g(z.t) + QStringLiteral(" mm ") + z.text;
            out.kontrola << QStringLiteral("hrúbka plechu sa v zdrojoch líši: ") + t.join(QStringLiteral("; ")) +
                                QStringLiteral(" — ručne");
            // Leaves before p.hrubka is assigned and before count and grade are looked up; the
            // message lists every source with its value.
            return out;
        }
        p.hrubka = zdroje.front().t;
        // With a thickness from the name, the loop starts at 1 and reports the others as agreeing
        // with it; the name itself is reported in pocet_a_akost. Without one, every source is
        // listed.
        for (size_t i = meno_ma ? 1 : 0; i < zdroje.size(); ++i)
            out.info << QStringLiteral("hrúbka ") + py::qfmt_g(*p.hrubka) + QStringLiteral(" mm ") + zdroje[i].text +
                            (meno_ma ? QStringLiteral(" — zhoduje sa s menom súboru")
                                     : QStringLiteral(" (výpalok sám hrúbku nenesie)"));
    } else if (k && je(k->hmotnost) && skupina_ok && !je(k->hrubka_pl)) {
        // The bill had a mass that could be used, yet no source yielded a thickness; this tells
        // the reader why the mass did not help.
        out.info << QStringLiteral("kusovník výkresu ") + meno_suboru(k->vykres) + QStringLiteral(" má hmotnosť ") +
                        py::qfmt_g(*k->hmotnost) +
                        QStringLiteral(" kg, ale nesedí na jednu štandardnú hrúbku plechu — hrúbku zadaj ručne");
    }
    // Tests p and not zdroje, because the part may arrive with a thickness of its own. In that
    // case count and grade are still looked up.
    if (!je(p.hrubka)) {
        // The part stays manual, its thickness unknown; the count the name
        // states is still its count.
        if (n && je(n->pocet) && !je(p.pocet) && !p.pocet_text && p.ine_pocty.isEmpty()) p.pocet = *n->pocet;
        return out;
    }
    // Runs last because it relies on la and k having been reset where they were rejected above;
    // earlier it would take counts and grades from discarded sources.
    pocet_a_akost(n, k, la, adv, adv_ok, meno_ma, stem, p, out);
    return out;
}

// Pairs a hook's member name as text with whether it is set. It expands to use a variable called
// s, so it works only where s is the hook table.
#define VLB_HAK(m) {#m, static_cast<bool>(s.m)}
// Reports which hooks are connected without calling any of them. The names are string literals, so
// the pointers stay valid after the vector is returned.
std::vector<std::pair<const char*, bool>> haky(const SusediaKontextu& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(z_nazvu),  VLB_HAK(z_kusovnika), VLB_HAK(z_kusovnika_kiblo), VLB_HAK(z_listu),
        VLB_HAK(z_nadpisu), VLB_HAK(z_zoznamu),  VLB_HAK(cista_plocha),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(SusediaKontextu) == 7 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

// Takes the table by value and moves it into the returned callable, which then owns the hooks for
// as long as it lives. Anything a hook itself refers to must outlive that callable.
diel::ZKontextu kontext_zakazky(SusediaKontextu s) {
    return [s = std::move(s)](const QString& path, const QString& stem, const QString& poradie, const Slucka& obrys,
                              const std::vector<Slucka>& vnutri, PopisDielu& p) {
        return _z_kontextu(path, stem, poradie, obrys, vnutri, p, s);
    };
}

}  // namespace order::vypalky_dxf
