/*
 * Turns drawings of whole assemblies into records built with an empty profile and zero length,
 * whose r.kontrola note says what was found. _zostava_s_kusovnikom first gives up on drawings that
 * other readers handle, then tests for a parts list, and last for view headings of several
 * positions. _zostava_quensar works only on a marked document and builds its record from the texts
 * of the stamp and the table. In both, std::nullopt means that no record is made here.
 */
#include "flat/plochy/zostavy.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/zostavy_detail.hpp"

#include <algorithm>
#include <exception>

#include <QFileInfo>
#include <QSet>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"

namespace flat::plochy {

namespace {

using namespace Qt::StringLiterals;

// The file name without folder and extension, cut before its first " - ".
QString kmen(const QString& path) {
    const QString cely = QFileInfo(path).completeBaseName();
    // The separator needs its spaces: "12 - HEB.dxf" gives "12", while "12-HEB.dxf" stays
    // "12-HEB". A name with nothing before the separator is kept whole, so the cut does not leave
    // it blank.
    const qsizetype i = cely.indexOf(QLatin1String(" - "));
    const QString pred = base::py::strip(i < 0 ? cely : cely.left(i));
    return pred.isEmpty() ? cely : pred;
}

}  // namespace

const QString ZDROJ_PLOCHY = QStringLiteral("plochý výkres");

std::optional<drawing::diery::Rez> _profil_v_texte(const QString& text) {
    // Only the first match is looked up. If the section tables do not know it, a later designation
    // in the same text is not tried.
    const QRegularExpressionMatch m = PROFIL_RE().search(text);
    if (!m.hasMatch()) return std::nullopt;
    QString o = m.captured(0);
    o.replace(QLatin1Char(','), QLatin1Char('.'));
    return drawing::diery::prierez(o);
}

QString _popis_riadku(const RiadokTabulky& r) {
    QString s;
    // A missing count and a count of zero are both left out, as is the length below. A row without
    // a profile shows its mark instead, so "3× 17" is count and mark.
    if (r.pocet && *r.pocet != 0) s += QString::number(*r.pocet) + u"× "_s;
    s += r.profil.isEmpty() ? r.znacka : r.profil;
    if (r.dlzka && *r.dlzka != 0.0) s += u"-"_s + base::py::qfmt_g(*r.dlzka);
    return s;
}

bool _list_dielu_tabulky(const Texty& texty, const std::vector<RiadokTabulky>& riadky) {
    // Positions are compared without whitespace and in upper case, so "p 12" and "P12" are one
    // position both in the set and in the row lookup.
    auto kluc = [](const QString& z) { return base::py::upper(base::py::split(z).join(QString())); };
    auto v_tabulke = [&](const TextovyZaznam& t) {
        return std::any_of(riadky.begin(), riadky.end(), [&](const RiadokTabulky& r) {
            // The row's box is widened by 0.5 on each side, so a text point lying right on the
            // border still counts as inside. A row without a box covers no text.
            return r.bbox && r.bbox->x0 - 0.5 <= t.x && t.x <= r.bbox->x1 + 0.5 && r.bbox->y0 - 0.5 <= t.y &&
                   t.y <= r.bbox->y1 + 0.5;
        });
    };
    // The positions the sheet states outside its table: one is the sheet's
    // part, several are the assembly's balloons.
    QSet<QString> znacky;
    for (const TextovyZaznam& t : texty) {
        const std::optional<QString> g = base::py::grupa(POZ_RE().match(t.text), 1);
        if (g && !v_tabulke(t)) znacky.insert(kluc(*g));
    }
    // No position outside the table is as inconclusive as several: in both cases the sheet cannot
    // be tied to one row.
    if (znacky.size() != 1) return false;
    const QString k = *znacky.begin();
    return std::any_of(riadky.begin(), riadky.end(), [&](const RiadokTabulky& r) {
        return kluc(r.znacka) == k && !base::py::strip(r.profil).isEmpty();
    });
}

// The order of the tests matters. Sheets with the advance flag, a title designation or plate
// labels leave first, then sheets of several labelled parts, and only then is the table read. The
// parts list is tried before the view headings, so a sheet having both is reported by its list.
std::optional<std::vector<Vysledok>> _zostava_s_kusovnikom(const QString& path, dxf::entities::Document& doc,
                                                           const Hlavicka& hl) {
    if (hl.advance) return std::nullopt;
    const auto s = susedia();
    const Texty texty = zaznamy_textov(doc);
    if (_nadpis_designation(texty)) return std::nullopt;
    // The functions in susedia() may be unset, so each is tested before its call. Without
    // tabulka_dielov the rows stay empty and only the view headings can still give a record.
    if (s->stitky_plechov && list_stitkov(texty, s->stitky_plechov(texty).size())) return std::nullopt;

    // A sheet of several labelled parts belongs to the sheet driver.
    QSet<QString> poz_;
    int profilov = 0;
    for (const TextovyZaznam& t : texty) {
        if (const auto g = base::py::grupa(POZ_RE().match(t.text), 1)) poz_.insert(*g);
        if (_profil_v_texte(t.text)) ++profilov;
    }
    // Positions are counted once each, but profilov counts texts, so the same section written
    // twice gives 2. Two positions with a single section text do not leave here.
    if (poz_.size() >= 2 && profilov >= 2) return std::nullopt;

    std::vector<RiadokTabulky> riadky;
    try {
        if (s->tabulka_dielov) riadky = s->tabulka_dielov(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The count falls back to 1 when the header states none. The same record serves both outcomes
    // below, which differ in the note they add.
    Vysledok r(kmen(path), hl.pocet.value_or(1), QString(), 0.0);
    r.zdroj = ZDROJ_PLOCHY;
    QSet<QString> znacky;
    for (const RiadokTabulky& t : riadky) znacky.insert(t.znacka);
    // Rows and distinct marks are tested separately: three rows all marked "7" are no assembly
    // list, while two rows marked "7" and "8" are, unless the sheet draws one of them.
    if (riadky.size() >= 2 && znacky.size() >= 2 && !_list_dielu_tabulky(texty, riadky)) {
        QStringList popisy;
        // The note names at most six rows but states the full number: nine rows give "9", six
        // descriptions and an ellipsis.
        for (size_t i = 0; i < riadky.size() && i < 6; ++i) popisy << _popis_riadku(riadky[i]);
        r.kontrola << u"výkres zostavy s kusovníkom ("_s + QString::number(riadky.size()) + u" položiek: "_s +
                          popisy.join(u", "_s) + (riadky.size() > 6 ? u" …"_s : QString()) +
                          u") — zostava nie je diel, NC1 sa robí z výpalkov / výkresov jednotlivých dielov; diel " u"bez vlastného súboru vykroj z jeho pohľadu (✂ Vykrojiť diely, riadok z kusovníka)"_s;
        cely_list(r);
        return std::vector<Vysledok>{r};
    }

    // A detail sheet: view headings of several positions, no parts list.
    QStringList poz;
    // Repeated headings count once and keep the order of their first appearance, so two views of
    // the same position do not make a detail sheet.
    for (const TextovyZaznam& t : texty)
        if (const auto g = base::py::grupa(_NADPIS_POZ_POHLADU().match(t.text), 1); g && !poz.contains(*g)) poz << *g;
    if (poz.size() < 2) return std::nullopt;
    r.kontrola << u"list detailov zostavy: pohľady "_s + QString::number(poz.size()) + u" dielov (POS. "_s +
                      poz.mid(0, 8).join(u", "_s) + (poz.size() > 8 ? u" …"_s : QString()) +
                      u") na jednom liste a bez kusovníka — profil a počet dielov je v kusovníku zostavy (list 1); " u"každý diel vykroj z jeho pohľadu (✂ Vykrojiť diely)"_s;
    return std::vector<Vysledok>{r};
}

std::optional<Vysledok> _zostava_quensar(const dxf::entities::Document& doc, const Texty& tx) {
    const std::any* znacka_listu = doc.attr(drawing::diely::VLB_QUENSAR);
    // The attribute only has to hold some value; its content is not read.
    if (!znacka_listu || !znacka_listu->has_value()) return std::nullopt;
    const TextovyZaznam* peciatka = nullptr;
    const TextovyZaznam* hlavicka = nullptr;
    for (const TextovyZaznam& t : tx) {
        // The first match of each kind wins. The pointers refer into tx, so tx must not change
        // while they are in use.
        if (!peciatka && je_peciatka_quensar(t.text)) peciatka = &t;
        if (!hlavicka && je_hlavicka_part(t.text)) hlavicka = &t;
    }
    if (!peciatka || !hlavicka) return std::nullopt;
    // The mark inside the stamp text has priority, and the texts near the stamp are searched only
    // when it gives none. Without a mark there is no record, since the mark names it.
    QString znacka = _znacka_v_peciatke(peciatka->text).value_or(QString());
    if (znacka.isEmpty()) znacka = _znacka_pri_peciatke(tx, *peciatka);
    if (znacka.isEmpty()) return std::nullopt;
    // A header text with zero height would give the row grouping no usable size, so 2.5 stands in
    // for it.
    const double h = hlavicka->h != 0.0 ? hlavicka->h : 2.5;
    const QStringList polozky = _znacky_dielov(_riadky_tabulky(_pas_tabulky(tx, *hlavicka), h));
    Vysledok r(znacka, _pocet_pri_peciatke(tx, *peciatka), QString(), 0.0);
    r.zdroj = QStringLiteral("nerozpoznaný výkres");
    r.kontrola << text_zostava_quensar(znacka, polozky);
    // A count of 0 stays in the record and is explained by a second note, rather than being
    // replaced by 1.
    if (r.pocet == 0)
        r.kontrola << u"pečiatka „"_s + base::py::split(peciatka->text).join(u' ') +
                          u"“ neudáva počet zostáv (celé číslo od 1)"_s;
    cely_list(r);
    return r;
}

}  // namespace flat::plochy
