// The views a part's reading passed over. The interpreter leaves a view it
// could not use as a warning on the part; a view that shows another part
// (a heading or header over it that is not the part's own, or holes the
// part does not have) becomes a manual record of its own, and a part read
// from a drawing that holds other parts' headings is held against the
// heading over its own view.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/vlb.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/plochy/zostavy_detail.hpp"
#include "tekla/diel/spracuj_diel.hpp"

namespace flat::diel {

namespace {

namespace py = base::py;
using namespace Qt::StringLiterals;

const QString& INFO_NEPOUZITY() {
    static const QString t = u"záznam pohľadu, ktorý čítanie dielu "_s;
    return t;
}

// A heading ("Pos. 402 …", at any angle) or a header's mark (a mark with a
// part's section or plate right of it on its line) standing over a view.
struct Nadpis {
    int i = -1;      // the text of the mark
    QString znacka;  // the part's mark
    QString citat;   // the heading's or header line's text
    int pocet = 0;   // the count of pieces it states, 0 when it states none
    int rot = 0;     // the angle of the mark's text
};

double vyska(const plochy::TextovyZaznam& t) { return t.h > 0 && std::isfinite(t.h) ? t.h : 2.5; }

std::optional<int> pocet_kusov(const QString& g) {
    const base::figury::Figura f = base::figury::pocet(g);
    return f.ok() ? std::optional<int>(int(f.pocet)) : std::nullopt;
}

// The texts of a drawing by the grid cells of their insertion points.
struct TextyNaMieste {
    const plochy::Texty& tx;
    std::vector<plochy::Rozsah> body;
    plochy::MriezkaRozsahov m;
    double h_max = 2.5;
    explicit TextyNaMieste(const plochy::Texty& t) : tx(t), body(boxy(t)), m(body) {
        for (const plochy::TextovyZaznam& q : tx)
            if (std::isfinite(q.x) && std::isfinite(q.y)) h_max = std::max(h_max, vyska(q));
    }
    static std::vector<plochy::Rozsah> boxy(const plochy::Texty& t) {
        std::vector<plochy::Rozsah> out;
        out.reserve(t.size());
        // A text at no finite place stands in no window.
        for (const plochy::TextovyZaznam& q : t)
            out.push_back(std::isfinite(q.x) && std::isfinite(q.y) ? plochy::Rozsah{q.x, q.y, q.x, q.y}
                                                                   : plochy::Rozsah{1e300, 1e300, 1e300, 1e300});
        return out;
    }
};

std::optional<Nadpis> ako_nadpis(const TextyNaMieste& tm, int i) {
    const plochy::Texty& tx = tm.tx;
    const py::Re& POS = plochy::NADPIS_DIELU_RE();
    static const py::Re ZNACKA(u"[A-Za-z]{0,3}\\d{1,8}[A-Za-z]?"_s);
    static const py::Re POCET(u"\\s*(\\d+)\\s*[x×]\\s*"_s, py::RE_I);
    const plochy::TextovyZaznam& t = tx[size_t(i)];
    Nadpis n;
    n.i = i;
    n.rot = t.rot;
    if (const QRegularExpressionMatch m = POS.match(t.text); m.hasMatch()) {
        n.znacka = m.captured(1);
        n.citat = py::split(t.text).join(u" "_s);
        QRegularExpressionMatch c = plochy::POCET_RE().search(t.text);
        if (!c.hasMatch()) c = plochy::pocet_riadku(t.text);
        if (c.hasMatch()) n.pocet = pocet_kusov(c.captured(1)).value_or(0);
        return n;
    }
    const QString z = py::strip(t.text);
    if (!ZNACKA.fullmatch(z).hasMatch() || POCET.fullmatch(z).hasMatch()) return std::nullopt;
    // The texts of the mark's line, near it.
    const double h = vyska(t);
    const double vpravo = (double(py::cp_len(z)) + 12.0) * h, vlavo = 6.0 * h;
    std::vector<int> riadok;
    tm.m.v_okne(t.x - vlavo, t.y - 0.8 * h, t.x + vpravo, t.y + 0.8 * h, [&](int j) {
        const plochy::TextovyZaznam& q = tx[size_t(j)];
        if (j == i || py::strip(q.text).isEmpty() || !(std::fabs(q.y - t.y) <= 0.8 * h)) return;
        if (!(q.x - t.x <= vpravo && t.x - q.x <= vlavo)) return;
        riadok.push_back(j);
    });
    std::optional<int> prvy_vpravo, prvy_vlavo;
    for (int j : riadok) {
        const double dx = tx[size_t(j)].x - t.x;
        if (dx > 0 && (!prvy_vpravo || dx < tx[size_t(*prvy_vpravo)].x - t.x)) prvy_vpravo = j;
        if (dx < 0 && (!prvy_vlavo || dx > tx[size_t(*prvy_vlavo)].x - t.x)) prvy_vlavo = j;
    }
    if (!prvy_vpravo || !plochy::_profil_v_texte(tx[size_t(*prvy_vpravo)].text)) return std::nullopt;
    riadok.push_back(i);
    std::sort(riadok.begin(), riadok.end(), [&](int a, int b) { return tx[size_t(a)].x < tx[size_t(b)].x; });
    QStringList casti;
    for (int j : riadok) casti << py::split(tx[size_t(j)].text).join(u" "_s);
    n.znacka = z;
    n.citat = casti.join(u" "_s);
    if (prvy_vlavo)
        if (const QRegularExpressionMatch c = POCET.fullmatch(tx[size_t(*prvy_vlavo)].text); c.hasMatch())
            n.pocet = pocet_kusov(c.captured(1)).value_or(0);
    return n;
}

// The heading nearest above the view `v`: its mark's text over the view, or
// beside its top as a cell's header stands (from 5 text heights left of the
// view to 25 right of it, up to 40 above it); none when another view stands
// between.
std::optional<Nadpis> nadpis_nad(const Kontext& k, const TextyNaMieste& tm, size_t v) {
    const plochy::Rozsah& r = k.rozsahy[v];
    std::optional<Nadpis> naj;
    double naj_d = 0.0;
    const double hm = tm.h_max;
    tm.m.v_okne(r.x0 - 5.0 * hm, r.y1, r.x1 + 25.0 * hm, r.y1 + 40.0 * hm, [&](int i) {
        const plochy::TextovyZaznam& t = tm.tx[size_t(i)];
        const double h = vyska(t);
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) return;
        if (!(t.y >= r.y1 && t.y - r.y1 <= 40.0 * h && t.x >= r.x0 - 5.0 * h && t.x <= r.x1 + 25.0 * h)) return;
        const double d = t.y - r.y1 + std::max({0.0, r.x0 - t.x, t.x - r.x1});
        if (naj && d >= naj_d) return;
        const double x = std::clamp(t.x, r.x0, r.x1);
        const bool medzi = std::any_of(k.rozsahy.begin(), k.rozsahy.end(), [&](const plochy::Rozsah& o) {
            return &o != &r && o.x0 <= x && x <= o.x1 && o.y0 >= r.y1 && o.y1 <= t.y;
        });
        if (medzi) return;
        if (std::optional<Nadpis> n = ako_nadpis(tm, i)) naj = std::move(n), naj_d = d;
    });
    return naj;
}

QString otoceny(const Nadpis& n) {
    return n.rot != 0 ? u" (text otočený o "_s + QString::number(n.rot) + u"°)"_s : QString();
}

}  // namespace

void nepouzite_pohlady(const Kontext& k, std::vector<Vysledok>& rs) {
    if (rs.size() != 1 || k.poradie.empty() || k.rozsahy.size() != k.sk.size() || !k.doc) return;
    for (int s : k.poradie)
        if (s < 0 || size_t(s) >= k.sk.size()) return;
    Vysledok& r = rs.front();
    // A field of a sheet: the sheet's texts, and the field's mark its own.
    const plochy::ListPola* list = plochy::vlb_list_pola(*k.doc);
    if (k.poradie.size() < 2 && !list) return;
    // The views the interpreter passed over (positions in `poradie`).
    static const py::Re VID(u"pohľad (\\d+): "_s);
    std::vector<char> prejdeny(k.poradie.size(), 0);
    for (const QString& v : r.varovania) {
        if (!v.contains(tekla::diel::NEPOUZITY)) continue;
        const QRegularExpressionMatch m = VID.match(v);
        const std::optional<long long> j = m.hasMatch() ? py::parse_int(m.captured(1)) : std::nullopt;
        if (j && *j >= 1 && size_t(*j) <= k.poradie.size()) prejdeny[size_t(*j - 1)] = 1;
    }
    const bool precitany = r.kontrola.isEmpty();
    const TextyNaMieste texty(list ? list->texty : k.texty);
    std::vector<std::optional<Nadpis>> nad(k.poradie.size());
    for (size_t p = 0; p < k.poradie.size(); ++p) nad[p] = nadpis_nad(k, texty, size_t(k.poradie[p]));
    const std::optional<Nadpis>& vlastny = nad[0];
    const QString poz = list ? list->znacka : vlastny ? vlastny->znacka : r.pozicia;
    // A heading the sheet's reading took is its own field's part, read
    // there: over a view of this field it is no part the sheet left (the
    // field's own heading may be one its reading could not take).
    auto cudzi = [&](size_t p) {
        const std::optional<Nadpis>& n = nad[p];
        return n && n->znacka != poz && !(p > 0 && vlastny && n->i == vlastny->i && !list) &&
               !(list && list->znacky_listu.contains(n->znacka));
    };
    std::vector<Vysledok> navyse;
    QStringList cudzie;
    bool cudzi_pouzity = false;  // another part's view among those the part was read from
    for (size_t p = 0; p < k.poradie.size(); ++p) {
        const size_t s = size_t(k.poradie[p]);
        const plochy::Rozsah& rz = k.rozsahy[s];
        const bool c = cudzi(p);
        const bool diery = precitany && prejdeny[p] && kresba::pohlad_s_dierami(k.sk[s], rz);
        if (!c && !diery) continue;
        if (c && !prejdeny[p]) cudzi_pouzity = true;
        const QString vid = QString::number(qulonglong(p + 1));
        Vysledok z(c ? nad[p]->znacka : poz + u"-pohľad"_s + vid, c ? nad[p]->pocet : 1, QString(), 0.0);
        z.zdroj = plochy::ZDROJ_PLOCHY;
        z.info << INFO_NEPOUZITY() + poz + u" "_s + (prejdeny[p] ? u"nepoužilo"_s : u"čítalo ako svoj"_s) +
                      u" (pohľad "_s + vid + u")"_s;
        if (c) {
            const Nadpis& n = *nad[p];
            z.kontrola << u"nadpis „"_s + n.citat + u"“"_s + otoceny(n) + u" nad pohľadom ("_s +
                              kresba::opis_pohladu(rz) + u") čítanie listu nevzalo za nadpis dielu a pohľad sa "_s +
                              (prejdeny[p] ? u"pri čítaní dielu "_s + poz + u" nepoužil"_s
                                           : u"čítal ako pohľad dielu "_s + poz) +
                              u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
            if (!cudzie.contains(n.znacka)) cudzie << n.znacka;
        } else {
            z.kontrola << u"pohľad s dierami ("_s + kresba::opis_pohladu(rz) +
                              u") bez nadpisu dielu: čítanie dielu "_s + poz +
                              u" ho nepoužilo — diel z neho sa nečítal, NC1 by bol bez jeho dier; ručne"_s;
        }
        navyse.push_back(std::move(z));
    }
    // Another part's heading over a view of this drawing: the drawing holds
    // parts its readers did not take. The part read is held only where its
    // description is the heading over its own view and none of the views it
    // was read from is another's.
    const bool vlastny_sedi = vlastny && vlastny->znacka == (list ? list->znacka : r.pozicia);
    if (!cudzie.isEmpty() && (!vlastny_sedi || cudzi_pouzity)) {
        const QString dalsie = u" — výkres má aj "_s + (cudzie.size() == 1 ? u"diel "_s : u"diely "_s) +
                               cudzie.join(u", "_s) +
                               u" s nadpisom, ktorý čítanie listu nevzalo, a diel sa čítal aj z jeho pohľadov alebo "_s
                               u"z popisu iného nadpisu — ručne"_s;
        if (vlastny && !list) {
            r.kontrola.prepend(u"nadpis „"_s + vlastny->citat + u"“"_s + otoceny(*vlastny) + u" nad pohľadom ("_s +
                               kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[0])]) + u")"_s + dalsie);
            r.pozicia = vlastny->znacka;
            r.pocet = vlastny->pocet;
        } else {
            r.kontrola.prepend(u"diel "_s + poz + u" čítaný z pohľadu ("_s +
                               kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[0])]) + u")"_s + dalsie);
        }
    }
    // The part's own heading over a view the reading passed over, while the
    // view it was read from stands under none of its marks: the part was
    // read from another part's drawing under this one's heading, and is
    // never written as this one.
    if (!list && !(vlastny && vlastny->znacka == poz))
        for (size_t p = 1; p < k.poradie.size(); ++p) {
            if (!prejdeny[p] || !nad[p] || nad[p]->znacka != poz) continue;
            const QString t = u"nadpis „"_s + nad[p]->citat + u"“"_s + otoceny(*nad[p]) + u" stojí nad pohľadom ("_s +
                              kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[p])]) +
                              u"), ktorý čítanie dielu nepoužilo, a diel sa čítal z pohľadu ("_s +
                              kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[0])]) +
                              u") bez jeho nadpisu — ktorý diel je ktorý, sa nedá určiť; ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola.prepend(t);
            break;
        }
    // A part read without a heading of its own beside a view with holes the
    // reading passed over: the drawing shows another part too, and which of
    // them the drawing's one part is cannot be told; never written as that.
    if (!list && !vlastny && precitany)
        for (size_t p = 1; p < k.poradie.size(); ++p) {
            if (cudzi(p) || !prejdeny[p] ||
                !kresba::pohlad_s_dierami(k.sk[size_t(k.poradie[p])], k.rozsahy[size_t(k.poradie[p])]))
                continue;
            r.kontrola.prepend(u"diel "_s + poz + u" čítaný z pohľadu ("_s +
                               kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[0])]) +
                               u") bez nadpisu dielu, výkres má aj pohľad s dierami ("_s +
                               kresba::opis_pohladu(k.rozsahy[size_t(k.poradie[p])]) +
                               u"), ktorý čítanie nepoužilo — ktorý z nich je diel výkresu, sa nedá určiť; ručne"_s);
            break;
        }
    for (Vysledok& z : navyse) rs.push_back(std::move(z));
}

void ucet_pohladov(const Kontext& k, std::vector<Vysledok>& rs) {
    if (!k.doc || rs.empty() || k.sk.empty()) return;
    static const py::Re VID(u"pohľad (\\d+): "_s);
    static const py::Re VLASTNY(u"\\(pohľad (\\d+)\\)$"_s);
    std::vector<plochy::Rozsah> rz;
    rz.reserve(k.sk.size());
    for (const plochy::Prvky& p : k.sk)
        rz.push_back(p.empty() ? plochy::Rozsah{NAN, NAN, NAN, NAN} : kresba::rozsah_prvkov(p));
    // The view handed to the interpreter as record "j + 1".
    auto pohlad = [&](const QString& cislo) -> std::optional<size_t> {
        const std::optional<long long> j = py::parse_int(cislo);
        if (!j || *j < 1 || size_t(*j) > k.poradie.size()) return std::nullopt;
        const int s = k.poradie[size_t(*j - 1)];
        if (s < 0 || size_t(s) >= k.sk.size()) return std::nullopt;
        return size_t(s);
    };
    std::vector<char> prejdeny(k.sk.size(), 0);
    for (const QString& v : rs.front().varovania) {
        if (!v.contains(tekla::diel::NEPOUZITY)) continue;
        if (const QRegularExpressionMatch m = VID.match(v); m.hasMatch())
            if (const std::optional<size_t> s = pohlad(m.captured(1))) prejdeny[*s] = 1;
    }
    const double mm = plochy::mm_suboru(*k.doc, k.ma_mierku() ? k.m() : 0.0);
    // A view shorter than half the part, passed over as a detail or a
    // section, is the part's only where something ties it to the part: a
    // text at it (the detail's or the section's name, its scale), or its
    // size, which is the part's section seen end-on or its plate seen
    // edge-on. Else it is none of the part's: its drawing is named with what
    // no reading took.
    std::vector<char> volny(k.sk.size(), 0);
    const Vysledok& r0 = rs.front();
    const std::array<double, 4> figury{r0.h, r0.b, r0.tw, r0.tf};
    const auto prierezu = [&](double a) {
        return std::any_of(figury.begin(), figury.end(),
                           [&](double f) { return f > 0 && std::fabs(a - f) <= std::max(1.0, 0.01 * f); });
    };
    for (const QString& v : r0.info) {
        if (!v.contains(tekla::diel::KRATSI_POHLAD) || !(mm > 0)) continue;
        const QRegularExpressionMatch m = VID.match(v);
        const std::optional<size_t> s = m.hasMatch() ? pohlad(m.captured(1)) : std::nullopt;
        if (!s || !std::isfinite(rz[*s].x0)) continue;
        const plochy::Rozsah& o = rz[*s];
        if (prierezu((o.x1 - o.x0) * mm) || prierezu((o.y1 - o.y0) * mm)) continue;
        volny[*s] = std::none_of(k.texty.begin(), k.texty.end(), [&](const plochy::TextovyZaznam& t) {
            const double d = 6.0 * vyska(t);
            return t.x >= o.x0 - d && t.x <= o.x1 + d && t.y >= o.y0 - d && t.y <= o.y1 + d;
        });
    }
    // On the shared document the views' regions are the file's too.
    bool zdielany = false;
    try {
        const std::optional<drawing::diely::Dokument> d = drawing::diely::DOCS().get(drawing::diely::kluc(k.path));
        zdielany = d && d->get() == k.doc;
    } catch (const std::exception&) {
        zdielany = false;  // a file gone since its reading
    }
    auto poznac = [&](Vysledok& r, double mm_r, auto&& ber) {
        std::vector<plochy::Rozsah> o;
        for (size_t i = 0; i < rz.size(); ++i)
            if (ber(i) && std::isfinite(rz[i].x0)) o.push_back(rz[i]);
        std::vector<QString> prvky = plochy::prvky_v_oblastiach(*k.doc, o);
        // The numbers read as hole marks by their drawn diameter sign.
        for (const QString& h : plochy::texty_v_bodoch(*k.doc, k.znacky_body)) prvky.push_back(h);
        plochy::poznac_ucet(r, std::move(prvky), mm_r, zdielany ? o : std::vector<plochy::Rozsah>{});
    };
    for (size_t i = 0; i < rs.size(); ++i) {
        Vysledok& r = rs[i];
        std::optional<size_t> vlastny;
        if (i > 0 && je_zaznam_nepouziteho_pohladu(r))
            if (const QRegularExpressionMatch m = VLASTNY.search(r.info.front()); m.hasMatch())
                vlastny = pohlad(m.captured(1));
        if (vlastny) poznac(r, 0.0, [&](size_t s) { return s == *vlastny; });
        else if (i == 0)
            poznac(r, r.kontrola.isEmpty() ? mm : 0.0, [&](size_t s) { return !prejdeny[s] && !volny[s]; });
        else
            poznac(r, 0.0, [](size_t) { return true; });
    }
}

}  // namespace flat::diel

namespace flat {

bool je_zaznam_nepouziteho_pohladu(const drawing::diery::Vysledok& r) {
    return !r.info.isEmpty() && r.info.front().startsWith(diel::INFO_NEPOUZITY());
}

}  // namespace flat
