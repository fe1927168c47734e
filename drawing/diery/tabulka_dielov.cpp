#include "drawing/diery/tabulka_dielov.hpp"

#include <algorithm>
#include <cmath>

#include "base/akost.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/prierez.hpp"

namespace drawing::diery {

namespace py = base::py;
using namespace Qt::StringLiterals;

namespace {

// The section a row's cell names (written with a decimal point or comma).
std::optional<Rez> rez(const QString& profil) {
    if (profil.isEmpty()) return std::nullopt;
    QString p = profil;
    p.replace(u',', u'.');
    std::optional<Rez> r = prierez(p);
    if (r && r->kod == u"B"_s && !(r->b > 0 && r->h > 0)) return std::nullopt;
    return r;
}

}  // namespace

bool dlzky_sedia(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::fabs(a - b) <= std::max(neistota_koty(a), neistota_koty(b));
}

QStringList rozdiely_riadku(const RiadokDielov& t, const Vysledok& r) {
    QStringList rozdiely;
    for (const QString& p : t.poznamky)
        if (p.contains(u"neudáva"_s)) rozdiely << p;
    if (t.pocet && *t.pocet != r.pocet)
        rozdiely << u"počet "_s + QString::number(*t.pocet) + u" ks, diel má "_s + QString::number(r.pocet) + u" ks"_s;
    // Each figure of the row's section against the part: a plate's
    // thickness, width and length, the series of any other section.
    const std::optional<Rez> rt = rez(t.profil);
    const bool plech = rt && rt->kod == u"B"_s && r.kod == u"B"_s && r.b > 0;
    const bool dlzka = t.dlzka && *t.dlzka > 0 && r.dlzka > 0;
    if (rt && !rt->kod.isEmpty() && !r.kod.isEmpty() && rt->kod != r.kod)
        rozdiely << u"profil „"_s + t.profil + u"“, diel má „"_s + r.profil + u"“"_s;
    if (plech && !dlzky_sedia(rt->b, r.b))
        rozdiely << u"hrúbka "_s + py::qfmt_g(rt->b) + u" mm, diel má "_s + py::qfmt_g(r.b) + u" mm"_s;
    // A plate's width and length against the part's two sides, the pairing
    // that holds either figure: the record may keep either side as its
    // length.
    const bool sirka = plech && r.h > 0;
    const bool otocena = sirka && !dlzky_sedia(rt->h, r.h) && !(dlzka && dlzky_sedia(*t.dlzka, r.dlzka)) &&
                         (dlzky_sedia(rt->h, r.dlzka) || (dlzka && dlzky_sedia(*t.dlzka, r.h)));
    const double s_dielu = otocena ? r.dlzka : r.h, d_dielu = otocena ? r.h : r.dlzka;
    if (sirka && !dlzky_sedia(rt->h, s_dielu))
        rozdiely << u"šírka "_s + py::qfmt_g(rt->h) + u" mm, diel má "_s + py::qfmt_g(s_dielu) + u" mm"_s;
    if (dlzka && !dlzky_sedia(*t.dlzka, d_dielu) && !(r.kod == u"B"_s && !sirka && dlzky_sedia(*t.dlzka, r.h)))
        rozdiely << u"dĺžka "_s + py::qfmt_g(*t.dlzka) + u" mm, diel má "_s + py::qfmt_g(d_dielu) + u" mm"_s;
    // The one grade comparison: spellings of one steel agree.
    if (base::akost::rovnaka(t.akost, r.akost) == std::optional<bool>(false))
        rozdiely << u"akosť „"_s + py::strip(t.akost) + u"“, diel má „"_s + r.akost + u"“"_s;
    return rozdiely;
}

QString mimo_tabulky(const QString& pozicia, const QStringList& znacky) {
    // A table of many rows is quoted by its first marks.
    constexpr qsizetype kolko = 8;
    QStringList z;
    for (qsizetype i = 0; i < znacky.size() && i < kolko; ++i) z << u"„"_s + py::strip(znacky[i]) + u"“"_s;
    QString zoznam = z.join(u", "_s);
    if (znacky.size() > kolko) zoznam += u" a ďalšie "_s + QString::number(znacky.size() - kolko);
    return u"diel "_s + pozicia + u" nie je v tabuľke dielov listu (tá uvádza diely "_s + zoznam +
           u") — tabuľka a kresba listu uvádzajú iné diely, ručne"_s;
}

bool mimo_tabulky_pomenovany(const Vysledok& r) {
    const QString zaciatok = u"diel "_s + r.pozicia + u" nie je v tabuľke dielov listu"_s;
    return std::any_of(r.kontrola.begin(), r.kontrola.end(), [&](const QString& k) { return k.startsWith(zaciatok); });
}

}  // namespace drawing::diery
