// The single-part reader's entry: inputs, the part description with the
// overrides other readers left on the document, the Advance Steel case, and
// the phases in their order.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <variant>
#include <vector>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/prevod/prevod.hpp"
#include "dxf/entities/document.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/natocenie.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/vlb.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/plochy/zostavy_detail.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::diel {

namespace {

using namespace Qt::StringLiterals;
namespace dd = drawing::diely;

// A closed outline drawn apart from the part's views (it shares neither the
// width nor the height of any of them, as a projected view does), with no
// dimension measuring it and no text at it, shows nothing of this part: it
// is left out of the part's views, and the account names it with what no
// reading took. The views that dimensions or texts tie to the drawing stay.
void bez_pohladov_bokom(diel::Kontext& k) {
    const size_t n = k.sk.size();
    if (n < 2) return;
    std::vector<plochy::Rozsah> rz;
    rz.reserve(n);
    for (const plochy::Prvky& p : k.sk) {
        if (p.empty()) return;
        rz.push_back(kresba::rozsah_prvkov(p));
    }
    auto presah = [](double a0, double a1, double b0, double b1) {
        const double tol = 0.02 * std::max(a1 - a0, b1 - b0) + 1e-6;
        return std::min(a1, b1) - std::max(a0, b0) > -tol;
    };
    std::vector<size_t> skupina(n);
    for (size_t i = 0; i < n; ++i) skupina[i] = i;
    auto koren = [&](size_t i) {
        while (skupina[i] != i) i = skupina[i] = skupina[skupina[i]];
        return i;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (presah(rz[i].x0, rz[i].x1, rz[j].x0, rz[j].x1) || presah(rz[i].y0, rz[i].y1, rz[j].y0, rz[j].y1))
                skupina[koren(j)] = koren(i);
    std::vector<char> viazana(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const plochy::Rozsah& o = rz[i];
        const double tol = 0.05 * std::max(o.x1 - o.x0, o.y1 - o.y0) + 1e-6;
        auto v_nej = [&](const drawing::diely::Bod& b, double d) {
            return b.x >= o.x0 - d && b.x <= o.x1 + d && b.y >= o.y0 - d && b.y <= o.y1 + d;
        };
        const bool kota = std::any_of(k.koty.begin(), k.koty.end(),
                                      [&](const plochy::Kota& q) { return v_nej(q.a, tol) || v_nej(q.b, tol); });
        const bool text = std::any_of(k.texty.begin(), k.texty.end(), [&](const plochy::TextovyZaznam& t) {
            const double h = t.h > 0 && std::isfinite(t.h) ? t.h : 2.5;
            return v_nej({t.x, t.y}, 6.0 * h);
        });
        if (kota || text) viazana[koren(i)] = 1;
    }
    if (std::none_of(viazana.begin(), viazana.end(), [](char c) { return c != 0; })) return;
    std::vector<plochy::Prvky> ostava;
    for (size_t i = 0; i < n; ++i)
        if (viazana[koren(i)]) ostava.push_back(std::move(k.sk[i]));
    k.sk = std::move(ostava);
}

// A plate's thickness a description states: its thickness word's figure, or
// its plate section's.
std::optional<double> hrubka_plechu(const plochy::Hlavicka& h) {
    if (h.plech_t && *h.plech_t > 0) return h.plech_t;
    if (h.profil && !h.profil->isEmpty())
        if (const std::optional<drawing::diery::Rez> rz = drawing::diery::prierez(*h.profil);
            rz && rz->kod == u"B"_s && rz->b > 0)
            return rz->b;
    return std::nullopt;
}

// The cut-out's description over the sheet's: every entry that holds a value
// (a text entry: a non-empty text) replaces the sheet's. A count it states
// settles a count the sheet left unclear; a count or a plate's thickness the
// sheet states otherwise leaves the part a manual fix naming both.
void prevezmi(plochy::Hlavicka& hl, const plochy::Hlavicka& v) {
    QStringList rozne;
    if (v.pocet && hl.pocet_z.value_or(false) && hl.pocet && *hl.pocet != *v.pocet)
        rozne << u"záznam výkroja uvádza počet kusov "_s + QString::number(*v.pocet) + u", výkres „"_s +
                     hl.pocet_text.value_or(QString::number(*hl.pocet)) + u"“ ("_s + QString::number(*hl.pocet) +
                     u")"_s;
    if (const std::optional<double> t_v = hrubka_plechu(v), t_hl = hrubka_plechu(hl);
        t_v && t_hl && std::fabs(*t_v - *t_hl) > 0.05) {
        const QString kde = !hl.plech_t && hl.profil ? *hl.profil : hl.nazov.value_or(hl.profil.value_or(QString()));
        rozne << u"záznam výkroja uvádza hrúbku plechu "_s + base::py::qfmt_g(*t_v) + u", výkres „"_s + kde + u"“ ("_s +
                     base::py::qfmt_g(*t_hl) + u")"_s;
    }
    auto text = [](std::optional<QString>& do_, const std::optional<QString>& z) {
        if (z && !z->isEmpty()) do_ = z;
    };
    auto hodnota = [](auto& do_, const auto& z) {
        if (z) do_ = z;
    };
    text(hl.pozicia, v.pozicia);
    text(hl.profil, v.profil);
    if (v.pocet) {
        hl.pocet = v.pocet;
        hl.pocet_nejasny.reset();
        hl.pocet_chyba.reset();
    }
    hodnota(hl.pocet_z, v.pocet_z);
    text(hl.material, v.material);
    if (v.mierka && *v.mierka) hl.mierka = v.mierka;
    text(hl.nazov, v.nazov);
    hodnota(hl.dlzka, v.dlzka);
    hodnota(hl.plech_t, v.plech_t);
    hodnota(hl.plech_rozmery, v.plech_rozmery);
    hodnota(hl.plech_rozmer, v.plech_rozmer);
    text(hl.profil_z_nazvu, v.profil_z_nazvu);
    text(hl.pocet_text, v.pocet_text);
    hodnota(hl.pocet_ine, v.pocet_ine);
    hodnota(hl.pocet_nejasny, v.pocet_nejasny);
    hodnota(hl.figura_chyba, v.figura_chyba);
    hodnota(hl.advance, v.advance);
    hodnota(hl.tabulka_kiblo, v.tabulka_kiblo);
    hodnota(hl.tabulka_nerozpoznana, v.tabulka_nerozpoznana);
    if (!rozne.isEmpty()) {
        // The sheet's count text is not the count the part now has.
        if (v.pocet && !v.pocet_text) hl.pocet_text.reset();
        if (hl.figura_chyba && !hl.figura_chyba->isEmpty()) rozne.prepend(*hl.figura_chyba);
        hl.figura_chyba = rozne.join(u"; "_s);
    }
}

// Sets the label scale for the Advance Steel reader and sets it back to none
// however that reader ends.
class MierkaStitku {
public:
    MierkaStitku(dxf::entities::Document& doc, double m) : doc_(doc) { doc_.set_attr(dd::VLB_MIERKA_STITKU, m); }
    ~MierkaStitku() { doc_.set_attr(dd::VLB_MIERKA_STITKU, std::any{}); }
    MierkaStitku(const MierkaStitku&) = delete;
    MierkaStitku& operator=(const MierkaStitku&) = delete;

private:
    dxf::entities::Document& doc_;
};

}  // namespace

plochy::Rozsah Kontext::rozsah(const plochy::Prvky& p) const {
    if (s->rozsah) {
        if (const std::optional<plochy::Rozsah> r = s->rozsah(p)) return *r;
        return {};
    }
    return p.empty() ? plochy::Rozsah{} : kresba::rozsah_prvkov(p);
}

std::vector<plochy::Rozsah> Kontext::rozsahy_z(const std::vector<plochy::Prvky>& pohlady) const {
    std::vector<plochy::Rozsah> out;
    out.reserve(pohlady.size());
    for (const plochy::Prvky& p : pohlady) out.push_back(rozsah(p));
    return out;
}

QString text_profil_z_mena(const QString& profil) {
    return QStringLiteral("profil ") + profil + QString::fromUtf8(" len z mena súboru — výkres ho neuvádza, over");
}

}  // namespace flat::diel

namespace flat {

using namespace Qt::StringLiterals;

namespace {

std::vector<drawing::diery::Vysledok> diel_citaj(diel::Kontext& k, const QString& path, dxf::entities::Document& doc,
                                                 const plochy::Texty& texty,
                                                 const std::optional<std::vector<plochy::Prvky>>& cast,
                                                 const plochy::Jedn& jedn, bool len_eur, bool s_dalekymi = true);

}  // namespace

// The part's holes against the diameters its texts state. A hole mark
// ("4x Ø18"): fewer holes of a diameter drawn than a mark states is an
// error (a hole the drawing lost, or one the reader could not use), more
// than all its marks state together a warning naming both counts. A
// diameter written alone beside a hole ("Ø26", "%%c26") or drawn as the
// sign with its number ("D26" among the marks `znacky`) that none of the
// part's holes, countersinks or round outlines has is an error naming both.
// A count or diameter that is no figure is an error naming the text.
std::vector<std::array<double, 3>> kruhy_pohladov(const std::vector<plochy::Prvky>& pohlady, double mierka) {
    std::vector<std::array<double, 3>> out;
    for (const plochy::Prvky& pohlad : pohlady)
        for (const plochy::Prvok& p : pohlad)
            if (const plochy::Prvok::C* c = p.ako<plochy::Prvok::C>(); c && p.plna())
                out.push_back({c->cx, c->cy, 2 * c->r * mierka});
    return out;
}

void _kontrola_znaciek_dier(drawing::diery::Vysledok& r, const plochy::Texty& texty, double jednotka,
                            const QStringList& znacky_dier, const std::vector<plochy::Rozsah>& pohlady,
                            const std::vector<std::array<double, 3>>& kruhy) {
    namespace fg = base::figury;
    struct Znacka {
        double d = 0.0;
        long long najviac = 0, spolu = 0;
        QString text;  // the mark that states the most
    };
    // By diameter in steps of 0.05 mm, in the order of their first mark.
    std::map<long long, size_t> podla_d;
    std::vector<Znacka> znacky;
    std::vector<std::pair<double, QString>> priemery;  // a diameter alone and its text
    const double f = std::isfinite(jednotka) && jednotka > 0 ? jednotka : 1.0;
    auto pridaj_kontrolu = [&](const QString& t) {
        if (!r.kontrola.contains(t)) r.kontrola << t;
    };
    // A diameter written alone is one hole's: held against the circle drawn
    // nearest to it, where that circle is one of the part's holes (its size
    // read as the part's) and the text stands beside it.
    const auto pri_diere = [&](double d, const QString& co, const plochy::TextovyZaznam& t) {
        const std::array<double, 3>* najblizsi = nullptr;
        double od = INFINITY;
        for (const std::array<double, 3>& k : kruhy)
            if (const double v = std::hypot(k[0] - t.x, k[1] - t.y) - k[2] / 2; std::isfinite(v) && v < od)
                od = v, najblizsi = &k;
        if (!najblizsi || od > std::max(10.0, 5 * t.h)) return;
        const double D = (*najblizsi)[2];
        if (std::none_of(r.diery.begin(), r.diery.end(),
                         [&](const drawing::diery::Diera& h) { return plochy::priemer_sedi(D, h.d); }))
            return;
        // A place of several circles (a countersink's) is of the text's size
        // where one of them is.
        for (const std::array<double, 3>& k : kruhy)
            if (std::hypot(k[0] - (*najblizsi)[0], k[1] - (*najblizsi)[1]) <= 0.05 && plochy::priemer_sedi(d, k[2]))
                return;
        pridaj_kontrolu(co + QString::fromUtf8(" uvádza Ø") + base::py::qfmt_g(d) +
                        QString::fromUtf8(", stojí pri diere Ø") + base::py::qfmt_g(base::py::round(D, 1)) +
                        QString::fromUtf8(" — výkres si protirečí, ručne"));
    };
    for (const plochy::TextovyZaznam& t : texty) {
        bool znacka = false;
        for (const fg::ZnackaDier& zd : fg::znacky_dier(t.text)) {
            znacka = true;
            const fg::Figura& n = zd.pocet;
            const fg::Figura& d = zd.priemer;
            const QString& cela = zd.text;
            if (!n.ok() || !d.ok() || !std::isfinite(d.cislo * f) || d.cislo * f > 1e9) {
                pridaj_kontrolu(QString::fromUtf8("značka dier „") + cela + QString::fromUtf8("“: ") +
                                (n.ok() ? d.vyhrada() : n.vyhrada()) + QString::fromUtf8(" — ručne"));
                continue;
            }
            const double dm = d.cislo * f;
            // The section's text in a heading or a list row states no holes.
            if (plochy::text_prierezu(r, dm, t.x, t.y, pohlady)) continue;
            const auto [kde, nova] = podla_d.try_emplace(std::llround(dm / 0.05), znacky.size());
            if (nova) znacky.push_back(Znacka{dm, 0, 0, {}});
            Znacka& z = znacky[kde->second];
            if (n.pocet > z.najviac) z.najviac = n.pocet, z.text = cela;
            z.spolu = n.pocet > LLONG_MAX - z.spolu ? LLONG_MAX : z.spolu + n.pocet;
        }
        if (znacka || fg::tvar(t.text) != fg::Druh::priemer) continue;
        const fg::Figura d = fg::priemer(t.text);
        if (!d.ok() || !std::isfinite(d.cislo * f) || d.cislo * f > 1e9)
            pridaj_kontrolu(QString::fromUtf8("text ") + d.vyhrada() + QString::fromUtf8(" pri diere — ručne"));
        else {
            priemery.emplace_back(d.cislo * f, QString::fromUtf8("text „") + d.text + QString::fromUtf8("“"));
            pri_diere(d.cislo * f, priemery.back().second, t);
        }
    }
    for (const QString& z : znacky_dier) {
        const std::optional<double> d = base::py::parse_finite(z.mid(1));
        if (z.startsWith(u'D') && d && *d > 0)
            priemery.emplace_back(*d, QString::fromUtf8("značka Ø s číslom ") + base::py::qfmt_g(*d));
    }
    std::vector<double> diery;
    for (const drawing::diery::Diera& h : r.diery) diery.push_back(h.d);
    std::sort(diery.begin(), diery.end());
    for (const auto& [d, text] : priemery)
        if (const QString t = plochy::priemer_proti_dieram(r, d, text); !t.isEmpty()) pridaj_kontrolu(t);
    for (const Znacka& z : znacky) {
        const long long v_kresbe = std::upper_bound(diery.begin(), diery.end(), z.d + 0.5) -
                                   std::lower_bound(diery.begin(), diery.end(), z.d - 0.5);
        const QString d = base::py::qfmt_g(z.d);
        if (v_kresbe < z.najviac)
            r.kontrola << QString::fromUtf8("značka dier „") + z.text + QString::fromUtf8("“: diel má len ") +
                              QString::number(v_kresbe) + QString::fromUtf8(" × Ø") + d +
                              QString::fromUtf8(" — NC1 by bol bez dier, ktoré značka uvádza; ručne");
        else if (v_kresbe > z.spolu)
            r.varovania << QString::fromUtf8("značky dier uvádzajú ") + QString::number(z.spolu) +
                               QString::fromUtf8(" × Ø") + d + QString::fromUtf8(", diel má ") +
                               QString::number(v_kresbe) + QString::fromUtf8(" × Ø") + d +
                               QString::fromUtf8(" — overiť");
    }
}

namespace {

// A plate's description against its drawing: the size it states
// ("Plate 320 x 200 t=10") against the part read from the dimensions and
// views, the thickness of its section against the view on its edge. A
// disagreement is a warning naming both figures.
void _popis_proti_kresbe(const diel::Kontext& k, drawing::diery::Vysledok& r) {
    auto g = [](double v) { return base::py::qfmt_g(base::py::round(v, 1)); };
    // A part the drawing contradicts whose plate section states a figure
    // that is none of its sizes ("PL10*220*5": a plate 5 wide and 10
    // thick, its 220 a length): its error names the section as written
    // beside the sizes it was compared by.
    // The first figure of a plate section that is none of its sizes ("PL10*220*5",
    // "PL10x200x350"), none when it has no other.
    auto iny_rozmer = [&](const drawing::diery::Rez& rez) { return kresba::ina_miera_profilu(r.profil, rez); };
    if (!r.kontrola.isEmpty()) {
        const std::optional<drawing::diery::Rez> rez = drawing::diery::prierez(r.profil);
        if (!rez || rez->kod != u"B"_s) return;
        if (const std::optional<double> v = iny_rozmer(*rez)) {
            const QString t = u"profil „"_s + r.profil + u"“ je prierez "_s + g(rez->h) + u" × "_s + g(rez->b) +
                              u" — jeho "_s + base::py::qfmt_g(*v) + u" nie je rozmer prierezu"_s;
            if (!r.kontrola.contains(t)) r.kontrola << t;
        }
        return;
    }
    if (r.kod != u"B"_s) return;
    const QString nazov = k.hl.nazov.value_or(QString()).isEmpty() ? r.profil : *k.hl.nazov;
    auto sedi = [](double a, double b) { return std::fabs(a - b) <= std::max(1.0, 0.005 * std::max(a, b)); };
    // A plate section that states its length too ("PL10x200x350"): a figure
    // the outline has neither along nor across leaves the part manual.
    std::optional<double> rozmer_profilu;
    if (const std::optional<drawing::diery::Rez> rez = drawing::diery::prierez(r.profil);
        rez && rez->kod == u"B"_s && r.dlzka > 0 && r.h > 0)
        if (const std::optional<double> v = iny_rozmer(*rez); v && !sedi(*v, r.dlzka) && !sedi(*v, r.h)) {
            rozmer_profilu = v;
            r.kontrola << u"profil „"_s + r.profil + u"“ uvádza rozmer "_s + base::py::qfmt_g(*v) +
                              u", obrys v kresbe má "_s + g(r.dlzka) + u" × "_s + g(r.h) +
                              u" — ktorý platí, sa určiť nedá; ručne"_s;
        }
    // The length the description states in any other form the one reading
    // of a plate's designation takes ("Blech 10x200x350" read as PL10x200
    // with its length, "PL10x200 L=350", a table's length cell) is held
    // against the outline as a section's third figure is.
    // A length written with its decimals ("PL10x150-300,5") states them: it
    // agrees only to a twentieth of a millimetre, the outline's 300 being
    // another length.
    const bool s_desatinami = k.hl.dlzka && std::fabs(*k.hl.dlzka - std::round(*k.hl.dlzka)) > 1e-6;
    auto sedi_dlzka = [&](double L, double d) { return s_desatinami ? std::fabs(L - d) <= 0.05 + 1e-9 : sedi(L, d); };
    if (const std::optional<double> L = k.dlzka_mm(); L && r.dlzka > 0 && r.h > 0 && !sedi_dlzka(*L, r.dlzka) &&
                                                      !sedi_dlzka(*L, r.h) &&
                                                      !(rozmer_profilu && sedi(*L, *rozmer_profilu)))
        r.kontrola << u"popis „"_s + base::py::split(nazov).join(u' ') + u"“ uvádza dĺžku plechu "_s + g(*L) +
                          u", obrys v kresbe má "_s + g(r.dlzka) + u" × "_s + g(r.h) +
                          u" — ktorý platí, sa určiť nedá; ručne"_s;
    if (const auto& rm = k.hl.plech_rozmery; rm && rm->first > 0 && rm->second > 0 && r.dlzka > 0 && r.h > 0) {
        const auto [a, b] = *rm;
        if (!((sedi(a, r.dlzka) && sedi(b, r.h)) || (sedi(a, r.h) && sedi(b, r.dlzka))))
            r.kontrola << u"popis „"_s + base::py::split(nazov).join(u' ') + u"“ uvádza plech "_s + g(a) + u" × "_s +
                              g(b) + u", kresba a kóty dávajú "_s + g(r.dlzka) + u" × "_s + g(r.h) +
                              u" — ktorý platí, sa určiť nedá; ručne"_s;
    }
    // One size the designation states ("PL12-250"): the outline's length or
    // its width, else the plate is not the one described.
    if (const auto& f = k.hl.plech_rozmer;
        f && *f > 0 && r.dlzka > 0 && r.h > 0 && !sedi(*f, r.dlzka) && !sedi(*f, r.h))
        r.kontrola << u"popis „"_s + base::py::split(nazov).join(u' ') + u"“ uvádza rozmer plechu "_s + g(*f) +
                          u", obrys v kresbe má "_s + g(r.dlzka) + u" × "_s + g(r.h) +
                          u" — ktorý platí, sa určiť nedá; ručne"_s;
    const double t = r.b > 0 ? r.b : r.tw;
    if (t > 0 && k.s && k.s->plech && k.ma_mierku() && !k.sk.empty()) {
        const std::optional<std::tuple<int, double, double>> pl = k.s->plech(k.rozsahy_z(k.sk), k.m());
        if (pl && std::get<1>(*pl) > 0 && std::fabs(std::get<1>(*pl) - t) > 0.5)
            r.varovania << u"profil „"_s + r.profil + u"“ uvádza hrúbku "_s + g(t) + u", pohľad na hranu plechu má "_s +
                               g(std::get<1>(*pl)) + u" — NC1 podľa popisu, overiť"_s;
    }
}

}  // namespace

namespace {

namespace dd = drawing::diely;

std::vector<drawing::diery::Vysledok> diel_v_kontexte(diel::Kontext& k, const QString& path,
                                                      dxf::entities::Document& doc, const plochy::Texty& texty,
                                                      const std::optional<std::vector<plochy::Prvky>>& cast,
                                                      const plochy::Jedn& jedn, bool len_eur) {
    std::vector<drawing::diery::Vysledok> rs = diel_citaj(k, path, doc, texty, cast, jedn, len_eur);
    // A part its drawing contradicts, read in millimetres where the file's
    // header states other units: its error names the units, the drawing may
    // be in them.
    const kresba::JednotkyHlavicky jh = kresba::jednotky_hlavicky(doc);
    const QString jednotky = jedn.mm == 1.0 && jh.mm && *jh.mm != 1.0
                                 ? u"výkres uvádza jednotky "_s + jh.nazov + u" ($INSUNITS = "_s +
                                       QString::number(jh.kod) + u"), čítaný v mm — skontroluj jednotky výkresu"_s
                                 : QString();
    // A drawing in other units was converted to millimetres: its geometry is
    // the part. Dimensions that state another scale on top of the units are
    // a doubt, never a second factor.
    const QString mierka_na_jednotkach =
        jedn.mm != 1.0 && k.ma_mierku() && std::fabs(k.m() - 1.0) > 0.01
            ? u"výkres v jednotkách "_s +
                  (jh.nazov.isEmpty() ? u"$INSUNITS = "_s + QString::number(jh.kod) : jh.nazov) + u" (× "_s +
                  base::py::qfmt_g(jedn.mm) + u" na mm), ale kóty udávajú ešte mierku 1:"_s + base::py::qfmt_g(k.m()) +
                  u" — rozmery dielu ručne"_s
            : QString();
    // A drawing whose dimensions share the layer and the colour of every
    // line, without line weights: every solid line was taken for an edge.
    const plochy::BezHrubok& bez = plochy::bez_hrubok(doc);
    const plochy::ParKot* par = bez ? std::get_if<plochy::ParKot>(&*bez) : nullptr;
    const std::vector<std::array<double, 3>> kruhy = kruhy_pohladov(k.sk, k.ma_mierku() ? k.m() : 1.0);
    for (drawing::diery::Vysledok& r : rs) {
        if (!mierka_na_jednotkach.isEmpty() && !r.kontrola.contains(mierka_na_jednotkach))
            r.kontrola << mierka_na_jednotkach;
        if (par && par->bez_odlisenia && !cast)
            r.varovania << u"výkres nemá hrúbky čiar a kóty majú hladinu aj farbu všetkých čiar — hrany dielu sú "
                           u"všetky plné čiary kresby (obrys aj diery), overiť"_s;
        _kontrola_znaciek_dier(r, texty, jedn.mm, k.znacky, k.rozsahy_z(k.sk), kruhy);
        _popis_proti_kresbe(k, r);
        if (!r.kontrola.isEmpty() && !jednotky.isEmpty() && !r.kontrola.contains(jednotky)) r.kontrola << jednotky;
    }
    // A part that goes to manual work while one of its views is a border
    // drawn around further lines and around the drawing's dimensions: that
    // border is most likely the sheet's frame drawn at the weight of part
    // edges, which the reader could not tell from the part because something
    // of the drawing lies outside it.
    for (size_t i = 0; i < k.sk.size(); ++i) {
        if (!kresba::_ram_okolo(k.sk[i])) continue;
        const plochy::Rozsah o = kresba::rozsah_prvkov(k.sk[i]);
        // A plate's outline around its cut-outs holds none of its dimensions.
        if (!kresba::_koty_vnutri(o, k.koty)) continue;
        const QString g0 = base::py::qfmt_g(o.x0), g1 = base::py::qfmt_g(o.x1);
        const QString h0 = base::py::qfmt_g(o.y0), h1 = base::py::qfmt_g(o.y1);
        const QString t = QStringLiteral("pohľad ") + QString::number(qulonglong(i + 1)) +
                          QString::fromUtf8(": obdĺžnik x≈") + g0 + QString::fromUtf8("…") + g1 +
                          QString::fromUtf8(", y≈") + h0 + QString::fromUtf8("…") + h1 +
                          QString::fromUtf8(
                              " okolo ďalšej kresby je asi rám listu kreslený hrúbkou hrán, nie hrana dielu "
                              "(rám vymaž alebo ho nakresli tenkou čiarou) — ručne");
        for (drawing::diery::Vysledok& r : rs)
            if (!r.kontrola.isEmpty() && !r.kontrola.contains(t)) r.kontrola << t;
    }
    // A drawing of one part: what its geometry left out belongs to it when
    // it may lie in its views (views handed in belong to a sheet, whose
    // reader says it).
    if (!cast && !rs.empty()) {
        std::optional<plochy::Rozsah> o;
        for (const plochy::Prvky& p : k.sk) {
            if (p.empty()) continue;
            const plochy::Rozsah r = kresba::rozsah_prvkov(p);
            o = o ? plochy::Rozsah{std::min(o->x0, r.x0), std::min(o->y0, r.y0), std::max(o->x1, r.x1),
                                   std::max(o->y1, r.y1)}
                  : r;
        }
        kresba::_oznam_vynechane(rs, std::vector<std::optional<plochy::Rozsah>>(rs.size(), o),
                                 kresba::_vynechane_prvky(doc));
        // A view passed over that shows another part is never only a
        // warning on this one. (A sheet that hands in the views says
        // which part each belongs to.)
        diel::nepouzite_pohlady(k, rs);
    }
    diel::ucet_pohladov(k, rs);
    return rs;
}

// Sets the section the part is read with for one reading and sets it back
// to none however that reading ends.
class ProfilCitania {
public:
    ProfilCitania(dxf::entities::Document& doc, const QString& p) : doc_(doc) { doc_.set_attr(dd::VLB_PROFIL, p); }
    ~ProfilCitania() { doc_.set_attr(dd::VLB_PROFIL, std::any{}); }
    ProfilCitania(const ProfilCitania&) = delete;
    ProfilCitania& operator=(const ProfilCitania&) = delete;

private:
    dxf::entities::Document& doc_;
};

// A plate whose description states only its width ("PL10*200"), drawn with
// its length upright: its main view is as wide as that width and taller.
// Read in the drawing's frame, the view's width went for the length and the
// drawn length for a second width. The plate's section in the drawing's
// frame (the drawn height as its width), or none where the view is no such
// plate. A reader that set the section itself knows its frame.
std::optional<QString> profil_zvisleho_plechu(const diel::Kontext& k, const dxf::entities::Document& doc,
                                              const std::vector<drawing::diery::Vysledok>& rs) {
    if (k.cast || plochy::vlb_ma_hodnotu(doc, dd::VLB_PROFIL)) return std::nullopt;
    if (rs.size() != 1 || rs[0].kontrola.isEmpty() || k.code != u"B"_s || !k.pr || !k.ma_mierku()) return std::nullopt;
    if (!k.hlavny || size_t(*k.hlavny) >= k.rozsahy.size() || !(k.h > 0.0) || !(k.b > 0.0)) return std::nullopt;
    const plochy::Rozsah& bb = k.rozsahy[size_t(*k.hlavny)];
    const double sir = (bb.x1 - bb.x0) * k.m(), vys = (bb.y1 - bb.y0) * k.m();
    if (!std::isfinite(sir) || !std::isfinite(vys) || std::fabs(sir - k.h) > 1.0 || vys <= sir + 1.0)
        return std::nullopt;
    return u"PL"_s + base::py::qfmt_g(k.b) + u"*"_s + base::py::qfmt_g(base::py::round(vys, 2));
}

}  // namespace

std::vector<drawing::diery::Vysledok> _diel(const QString& path, dxf::entities::Document& doc,
                                            const plochy::Texty& texty,
                                            const std::optional<std::vector<plochy::Prvky>>& cast,
                                            const plochy::Jedn& jedn, bool len_eur) {
    diel::Kontext k;
    std::vector<drawing::diery::Vysledok> rs = diel_v_kontexte(k, path, doc, texty, cast, jedn, len_eur);
    // The plate drawn upright is read again in the drawing's frame and
    // turned into the frame of its description, its length along x. The
    // reading stands where that frame holds: no doubt left, the drawn width
    // the described one.
    if (const std::optional<QString> prof = profil_zvisleho_plechu(k, doc, rs)) {
        std::vector<drawing::diery::Vysledok> zvisle;
        {
            ProfilCitania p(doc, *prof);
            diel::Kontext k2;
            zvisle = diel_v_kontexte(k2, path, doc, texty, cast, jedn, len_eur);
        }
        const QString popis = k.hl.profil.value_or(rs[0].profil);
        const double w = k.h;
        if (zvisle.size() == 1 && zvisle[0].kontrola.isEmpty() && std::fabs(zvisle[0].dlzka - w) <= 1.0 &&
            zvisle[0].h > w + 1.0 && plochy::otoc_na_dlzku(zvisle[0], popis)) {
            zvisle[0].info << u"pohľad kreslený zvislo — plech otočený o 90°, dĺžka "_s +
                                  base::py::qfmt_g(zvisle[0].dlzka) + u" pozdĺž x, šírka "_s + base::py::qfmt_g(w) +
                                  u" ako v popise „"_s + popis + u"“"_s;
            return zvisle;
        }
    }
    return rs;
}

namespace {

// The texts of the drawing that stand far from its part and state again
// what a statement by the part states: a mark after its caption ("Pos.
// 905"), a count ("12x") or a plate's designation ("PL12*150-250") outside
// the region of the part's views and of every other text of the drawing,
// widened by 5 % of its larger side (the margin by which the sheet's account
// holds a text against the part whose region it stands in, flat/ucet.cpp),
// where a text of the same kind stands inside its region (a mark also where
// the file's name states one before its " - "). A far text that is the
// part's only statement of its kind stays the reading's; of those, the
// marks that stand outside that region widened by its whole larger side
// (no description stacked beside a small view) go to `jedine`. A title
// block's text (`peciatka`) is never far: it stands inside the region. Their
// indices in `texty`, ascending.
std::vector<size_t> daleke_texty(const QString& path, const plochy::Texty& texty,
                                 const std::vector<plochy::Prvky>& pohlady, std::vector<size_t>& jedine) {
    if (pohlady.empty() || texty.size() < 2) return {};
    constexpr double inf = std::numeric_limits<double>::infinity();
    plochy::Rozsah v{inf, inf, -inf, -inf};
    const auto rozsir = [](plochy::Rozsah& r, double x0, double y0, double x1, double y1) {
        r = {std::min(r.x0, x0), std::min(r.y0, y0), std::max(r.x1, x1), std::max(r.y1, y1)};
    };
    for (const plochy::Prvky& p : pohlady) {
        if (p.empty()) continue;
        const plochy::Rozsah r = kresba::rozsah_prvkov(p);
        if (std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1))
            rozsir(v, r.x0, r.y0, r.x1, r.y1);
    }
    if (!std::isfinite(v.x0)) return {};
    const auto konecny = [](const plochy::TextovyZaznam& t) { return std::isfinite(t.x) && std::isfinite(t.y); };
    // 1 a mark, 2 a count, 3 a plate's designation; 0 none of them.
    const auto druh = [](const QString& text) {
        const base::figury::BezZapisu len_skuska;
        const QString t = base::py::strip(text);
        const std::optional<base::figury::Druh> d = base::figury::tvar(t);
        if (d == base::figury::Druh::znacka) return 1;
        if (d == base::figury::Druh::pocet) return 2;
        return profiles::prierez::najdi_plech(t, true) ? 3 : 0;
    };
    std::vector<int> druhy(texty.size(), 0);
    std::vector<char> daleko(texty.size(), 0), velmi(texty.size(), 0);
    std::array<bool, 4> blizko{false, false, false, false};
    {
        const QString stem = kresba::kmen_suboru(path);
        const base::figury::BezZapisu len_skuska;
        blizko[1] = stem.contains(u" - "_s) && base::figury::znacka(base::py::strip(stem.section(u" - "_s, 0, 0))).ok();
    }
    for (size_t i = 0; i < texty.size(); ++i) {
        if (!konecny(texty[i]) || (druhy[i] = druh(texty[i].text)) == 0) continue;
        // A title block's statement is the sheet's wherever the block
        // stands: held with the part's other statements of its figure, which
        // name both where they differ.
        if (texty[i].peciatka) {
            blizko[size_t(druhy[i])] = true;
            continue;
        }
        plochy::Rozsah o = v;
        for (size_t j = 0; j < texty.size(); ++j)
            if (j != i && konecny(texty[j])) rozsir(o, texty[j].x, texty[j].y, texty[j].x, texty[j].y);
        const double t = 0.05 * std::max(o.x1 - o.x0, o.y1 - o.y0) + 1e-6 * (1.0 + std::fabs(o.x0) + std::fabs(o.y0));
        const double x = texty[i].x, y = texty[i].y;
        daleko[i] = x < o.x0 - t || x > o.x1 + t || y < o.y0 - t || y > o.y1 + t;
        const double T = 20.0 * t;
        velmi[i] = x < o.x0 - T || x > o.x1 + T || y < o.y0 - T || y > o.y1 + T;
        if (!daleko[i]) blizko[size_t(druhy[i])] = true;
    }
    std::vector<size_t> out;
    for (size_t i = 0; i < texty.size(); ++i)
        if (daleko[i] && blizko[size_t(druhy[i])]) out.push_back(i);
        else if (velmi[i] && druhy[i] == 1)
            jedine.push_back(i);
    return out;
}

std::vector<drawing::diery::Vysledok> diel_citaj(diel::Kontext& k, const QString& path, dxf::entities::Document& doc,
                                                 const plochy::Texty& texty,
                                                 const std::optional<std::vector<plochy::Prvky>>& cast,
                                                 const plochy::Jedn& jedn, bool len_eur, bool s_dalekymi) {
    namespace dd = drawing::diely;
    k.path = path;
    k.doc = &doc;
    k.texty = texty;
    k.cast = cast;
    k.jednotka = jedn.mm;
    k.pozn_jedn = jedn.poznamka.value_or(QString());
    k.len_eur = len_eur;
    k.s = plochy::susedia();
    base::figury::Zapis* const zapis = base::figury::Zapis::tento();
    const qsizetype zapisane = zapis ? zapis->size() : 0;

    if (std::optional<drawing::diery::Vysledok> z = plochy::_zostava_quensar(doc, texty)) return {*z};

    // A drawing of one part: its title block kept as a block states its
    // figures in the block's attributes, read with the sheet's texts. One
    // whose model space states no plate, thickness nor section (and no
    // reader of a sheet's parts gave one) may draw its title block on a
    // paper-space layout: the layout's texts are read with them then, as
    // the model space's would be.
    if (cast) {
        k.hl = kresba::hlavicka(doc, path, texty);
    } else {
        plochy::Texty s_atributmi = texty;
        for (plochy::TextovyZaznam& a : plochy::atributy_vlozeni(doc)) s_atributmi.push_back(std::move(a));
        k.hl = kresba::hlavicka(doc, path, s_atributmi);
        if (k.hl.profil.value_or(QString()).isEmpty() && !k.hl.plech_t &&
            plochy::vlb_text(doc, dd::VLB_PROFIL).value_or(QString()).isEmpty())
            if (plochy::Texty rozlozenia = plochy::zaznamy_rozlozeni(doc); !rozlozenia.empty()) {
                for (plochy::TextovyZaznam& a : rozlozenia) s_atributmi.push_back(std::move(a));
                k.hl = kresba::hlavicka(doc, path, s_atributmi);
            }
        // Its counts in attributes the printed sheet does not show too.
        kresba::pocty_skrytych_atributov(doc, k.hl);
    }
    if (const std::optional<QString> p = plochy::vlb_text(doc, dd::VLB_PROFIL); p && !p->isEmpty()) k.hl.profil = p;
    const std::optional<double> stitok = plochy::vlb_cislo(doc, dd::VLB_MIERKA_STITKU);
    if (stitok && *stitok != 0.0) k.hl.mierka = std::optional<double>(*stitok);
    if (const std::optional<plochy::Hlavicka> v = plochy::vlb_hlavicka(doc, dd::VLB_HLAVICKA); v && !v->empty())
        diel::prevezmi(k.hl, *v);

    // A part described by an Advance Steel header is read by its own reader,
    // at the header's scale; a reader that came back here with the scale
    // already set reads the part itself.
    if (k.hl.advance && !plochy::vlb_ma_hodnotu(doc, dd::VLB_MIERKA_STITKU)) {
        if (!k.s->diel_advance) {
            drawing::diery::Vysledok r(k.hl.pozicia.value_or(QString()), k.hl.pocet.value_or(1), QString(), 0.0);
            r.zdroj = plochy::ZDROJ_PLOCHY;
            r.kontrola << drawing::prevod::text_chyba_citacky(QStringLiteral("Advance Steel (hlavička dielu)"));
            return {r};
        }
        diel::MierkaStitku m(doc, k.hl.advance->mierka);
        return k.s->diel_advance(path, doc, texty, cast, jedn, len_eur, k.hl, *k.hl.advance);
    }

    k.sipky = kresba::sipky_kot(doc);
    k.tenke = kresba::tenke_ciary_modelu(doc);
    diel::mierka_a_koty(k);
    k.znacky = kresba::_znacky_dier(doc, texty, k.jednotka, &k.znacky_body);
    if (cast) k.sk = *cast;
    else {
        k.sk = k.s->pohlady ? k.s->pohlady(doc, k.koty) : kresba::pohlady(doc, k.koty);
        diel::bez_pohladov_bokom(k);
    }
    // A mark, a count or a plate's designation far from the part beside a
    // statement of its own by the part ("Pos. 905" at the sheet's edge
    // beside the file's mark, "12x" away from the title block's count) is
    // no statement of this part: the part is read again without it, and the
    // sheet's account names it with what no reading took.
    // A far mark that is the part's only mark stays its mark, named on
    // the part that takes it.
    QStringList daleke_znacky;
    std::vector<size_t> jedine;
    if (s_dalekymi)
        if (const std::vector<size_t> daleko = daleke_texty(path, texty, k.sk, jedine); !daleko.empty()) {
            plochy::Texty blizke;
            for (size_t i = 0; i < texty.size(); ++i)
                if (!std::binary_search(daleko.begin(), daleko.end(), i)) blizke.push_back(texty[i]);
            if (zapis) zapis->vrat(zapisane);
            k = diel::Kontext{};
            return diel_citaj(k, path, doc, blizke, cast, jedn, len_eur, false);
        }
    for (size_t i : jedine) daleke_znacky << base::py::strip(texty[i].text);
    // A count stated that is no count of pieces: whatever the reading found,
    // the part is a manual fix of 0 pieces naming the text.
    auto s_poctom = [&](std::vector<drawing::diery::Vysledok> rs) {
        for (drawing::diery::Vysledok& r : rs)
            for (const QString& t : daleke_znacky)
                if (const QString poz = base::py::strip(r.pozicia); !poz.isEmpty() && t.endsWith(poz))
                    r.varovania << u"značka „"_s + t +
                                       u"“ stojí ďaleko od pohľadov dielu aj od jeho ostatných textov — vzatá ako "_s
                                       u"jediná značka dielu, over"_s;
        if (const std::optional<QString>& t = k.hl.pocet_chyba; t && !t->isEmpty())
            for (drawing::diery::Vysledok& r : rs) {
                const QString chyba = u"„"_s + *t + u"“ neudáva počet kusov (celé číslo od 1) — ručne"_s;
                r.pocet = 0;
                if (!r.kontrola.contains(chyba)) r.kontrola << chyba;
            }
        // A figure of the description that is no figure: the part is a manual
        // fix naming it.
        if (const std::optional<QString>& t = k.hl.figura_chyba; t && !t->isEmpty())
            for (drawing::diery::Vysledok& r : rs) {
                const QString chyba = *t + u" — ručne"_s;
                if (!r.kontrola.contains(chyba)) r.kontrola << chyba;
            }
        return rs;
    };
    if (!diel::identita(k)) return s_poctom(*k.koniec);
    diel::koty_proti_kresbe(k);
    diel::pohlady_a_koty(k);
    diel::poznamka_peciatky(k);
    if (!diel::mierka_zaloha(k)) return s_poctom(*k.koniec);
    if (!diel::premietanie(k)) return s_poctom(*k.koniec);
    diel::hlavny_a_dlzka(k);
    diel::odovzdanie(k);
    diel::europska_kontrola(k);
    return s_poctom({*k.r});
}

}  // namespace

}  // namespace flat
