// The sheet's own parts table held against the parts its labels gave: each
// row is a part of the sheet, the same as its label's or named.

#include <algorithm>
#include <unordered_set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diery/tabulka_dielov.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plechy/list_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/zostavy.hpp"

namespace flat::plechy {

namespace py = base::py;
using namespace Qt::StringLiterals;

namespace {

// A mark as a table and a label write it alike: trimmed, capitals, no blanks.
QString kluc(const QString& z) { return py::upper(py::split(z).join(QString())); }

// The row as its table writes it, for the records that name it.
QString opis(const plochy::RiadokTabulky& r) {
    QStringList c{r.znacka};
    if (!r.profil.isEmpty()) c << r.profil;
    if (r.pocet) c << QString::number(*r.pocet) + u"×"_s;
    if (r.dlzka) c << py::qfmt_g(*r.dlzka) + u" mm"_s;
    return u"riadok tabuľky dielov „"_s + c.join(u" · "_s) + u"“"_s;
}

// The row's cells for the one comparison of a row against its part.
drawing::diery::RiadokDielov udaje(const plochy::RiadokTabulky& t) {
    return {t.znacka, t.profil, t.pocet, t.dlzka, t.akost, t.poznamky};
}

}  // namespace

void _proti_tabulke(std::vector<Vysledok>& out, const std::vector<plochy::RiadokTabulky>& riadky,
                    const std::optional<QString>& predpona, bool z_uctu, bool diely_mimo) {
    const QString stitok = predpona ? u"nadpis"_s : u"štítok"_s;
    const QString stitkom = z_uctu ? u"dielom"_s : predpona ? u"nadpisom dielu"_s : u"štítkom dielu"_s;
    std::vector<Vysledok> navyse;
    for (const plochy::RiadokTabulky& t : riadky) {
        // The rows of a table drawn on the sheet (merged with its labels' rows
        // the table's figures stand first); a label's own row is its record.
        if (!t.zdroj.contains(u"tabuľka"_s) || py::strip(t.znacka).isEmpty()) continue;
        const QString k = kluc(predpona.value_or(QString()) + t.znacka);
        std::vector<Vysledok*> jeho;
        for (Vysledok& r : out)
            if (kluc(r.pozicia) == k) jeho.push_back(&r);
        if (jeho.empty()) {
            if (z_uctu) continue;
            // A part of the sheet with no label and no view: never lost.
            Vysledok r(predpona.value_or(QString()) + py::strip(t.znacka), t.pocet.value_or(0), t.profil,
                       t.dlzka.value_or(0.0));
            r.zdroj = plochy::ZDROJ_PLOCHY;
            r.kontrola << opis(t) + u": diel nemá na liste "_s + stitok +
                              u" ani pohľad — NC1 sa z kresby nerobí, ručne"_s;
            navyse.push_back(std::move(r));
            continue;
        }
        // The row's section is held against its label's: the sheet's account
        // knows its cell (written with a decimal point or comma).
        if (!t.profil.isEmpty()) {
            base::figury::precitany(t.profil);
            base::figury::precitany(QString(t.profil).replace(u'.', u','));
        }
        for (Vysledok* r : jeho) {
            // A row named on its part already (the sheet's reader held it
            // before the account) is not named again.
            if (std::any_of(r->kontrola.begin(), r->kontrola.end(),
                            [&](const QString& k) { return k.startsWith(opis(t) + u" nesedí s "_s); }))
                continue;
            const QStringList rozdiely = drawing::diery::rozdiely_riadku(udaje(t), *r);
            if (!rozdiely.isEmpty())
                r->kontrola << opis(t) + u" nesedí s "_s + stitkom + u" "_s + r->pozicia + u" ("_s +
                                   rozdiely.join(u"; "_s) + u") — ručne"_s;
        }
    }
    // A part the table lists in none of its rows, where the table lists
    // some part of the sheet (a table of no part of the sheet is named by
    // its rows): the table and the drawing of one sheet state other parts.
    // Its mark may stand with the sheet's prefix of fields ("<sheet>-<mark>")
    // or as its mirrored twin's row.
    std::unordered_set<QString> v_tabulke;
    QStringList znacky;
    for (const plochy::RiadokTabulky& t : riadky) {
        if (!t.zdroj.contains(u"tabuľka"_s) || py::strip(t.znacka).isEmpty()) continue;
        if (v_tabulke.insert(kluc(predpona.value_or(QString()) + t.znacka)).second) znacky << py::strip(t.znacka);
        if (z_uctu) v_tabulke.insert(kluc(t.znacka));
    }
    const auto uvedena = [&](const QString& pozicia) {
        const QString k = kluc(pozicia);
        if (k.isEmpty()) return false;
        if (v_tabulke.count(k)) return true;
        if (!z_uctu) return false;
        const qsizetype pomlcka = k.lastIndexOf(u'-');
        return pomlcka > 0 && v_tabulke.count(k.mid(pomlcka + 1));
    };
    const auto v_riadku = [&](const Vysledok& r) {
        return !py::strip(r.pozicia).isEmpty() &&
               (uvedena(r.pozicia) || uvedena(r.zrkadlo.pozicia) || uvedena(r.zrkadlovy_k));
    };
    // A record a row of no drawn part gave (above, or by the sheet's reader
    // before the account) is no drawn part the table lists.
    const auto z_riadku = [](const Vysledok& r) {
        return std::any_of(r.kontrola.begin(), r.kontrola.end(), [](const QString& k) {
            return k.startsWith(u"riadok tabuľky dielov „"_s) && k.contains(u": diel nemá na "_s);
        });
    };
    if (diely_mimo &&
        std::any_of(out.begin(), out.end(), [&](const Vysledok& r) { return v_riadku(r) && !z_riadku(r); }))
        for (Vysledok& r : out) {
            if (r._ucet.v && r._ucet.v->cely_list) continue;
            if (py::strip(r.pozicia).isEmpty() || v_riadku(r) || drawing::diery::mimo_tabulky_pomenovany(r)) continue;
            r.kontrola << drawing::diery::mimo_tabulky(r.pozicia, znacky);
        }
    for (Vysledok& r : navyse) out.push_back(std::move(r));
}

void proti_tabulke_listu(std::vector<Vysledok>& rs, const std::vector<plochy::RiadokTabulky>& riadky, bool diely_mimo) {
    _proti_tabulke(rs, riadky, std::nullopt, true, diely_mimo);
    // A row of no part is named here beside stored cut-outs (they stand for
    // the drawing, no reading of it names the row) and on a layout's paper
    // (the account's items are the model space's): never lost. A part is a
    // row's by its mark, its mirrored twin's, or its mark after the sheet's
    // prefix ("<sheet>-<mark>", a heading's part).
    const bool vykroje = std::any_of(rs.begin(), rs.end(), [](const Vysledok& r) { return bool(r.vykroj); });
    std::unordered_set<QString> znacky;
    for (const Vysledok& r : rs)
        for (const QString& z : {r.pozicia, r.zrkadlo.pozicia}) {
            const QString k = kluc(z);
            if (k.isEmpty()) continue;
            znacky.insert(k);
            if (const qsizetype pomlcka = k.lastIndexOf(u'-'); pomlcka > 0) znacky.insert(k.mid(pomlcka + 1));
        }
    for (const plochy::RiadokTabulky& t : riadky) {
        if (!t.zdroj.contains(u"tabuľka"_s) || py::strip(t.znacka).isEmpty()) continue;
        if (!vykroje && t.rozlozenie.isEmpty()) continue;
        if (!znacky.insert(kluc(t.znacka)).second) continue;
        Vysledok r(py::strip(t.znacka), t.pocet.value_or(0), t.profil, t.dlzka.value_or(0.0));
        r.zdroj = plochy::ZDROJ_PLOCHY;
        r.kontrola << (vykroje ? opis(t) + u": diel nemá na výkrese výkroj ani pohľad"_s
                               : opis(t) + u" v rozložení „"_s + t.rozlozenie +
                                     u"“: diel nemá na liste pohľad ani popis"_s) +
                          u" — NC1 sa z kresby nerobí, ručne"_s;
        rs.push_back(std::move(r));
    }
}

}  // namespace flat::plechy
