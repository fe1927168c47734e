// Pairing bill items with merged drawing parts, the comparison of a pair,
// the rows of what stays unpaired, and the order of the rows.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/preklad.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"
#include "base/akost.hpp"
#include "base/figury.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"

namespace order::kontrola_zakazky {

namespace py = base::py;

namespace {

QString kontrola_zakazky_porovnanie_T(const char* s) { return drawing::tr(QString::fromUtf8(s)); }

QString dlzky_text(const std::vector<double>& d) {
    QStringList l;
    for (double x : d) l << _fmt(x);
    return l.join(QStringLiteral(", "));
}

// Insertion-ordered keys with removal that leaves the others in place.
template <class kontrola_zakazky_porovnanie_T>
class Volne {
public:
    void put(const QString& k, const kontrola_zakazky_porovnanie_T* v) {
        if (auto it = index_.find(k); it != index_.end()) {
            items_[*it].second = v;
            return;
        }
        index_.insert(k, items_.size());
        items_.emplace_back(k, v);
        alive_.push_back(true);
    }
    const kontrola_zakazky_porovnanie_T* get(const QString& k) const {
        const auto it = index_.find(k);
        return it == index_.end() || !alive_[*it] ? nullptr : items_[*it].second;
    }
    const kontrola_zakazky_porovnanie_T* take(const QString& k) {
        const auto it = index_.find(k);
        if (it == index_.end() || !alive_[*it]) return nullptr;
        alive_[*it] = false;
        return items_[*it].second;
    }
    template <class F>
    void each(F&& f) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (alive_[i]) f(items_[i].first, *items_[i].second);
    }
    QStringList keys() const {
        QStringList out;
        each([&](const QString& k, const kontrola_zakazky_porovnanie_T&) { out << k; });
        return out;
    }

private:
    std::vector<std::pair<QString, const kontrola_zakazky_porovnanie_T*>> items_;
    std::vector<bool> alive_;
    QHash<QString, size_t> index_;
};

// Keys grouped by a function of the key: groups in order of their first key.
std::vector<std::pair<QString, QStringList>> skupiny(const QStringList& kluce, QString (*f)(const QString&)) {
    std::vector<std::pair<QString, QStringList>> out;
    QHash<QString, size_t> index;
    for (const QString& k : kluce) {
        const QString x = f(k);
        auto it = index.find(x);
        if (it == index.end()) {
            it = index.insert(x, out.size());
            out.emplace_back(x, QStringList{});
        }
        out[*it].second << k;
    }
    return out;
}

QString male(const QString& k) { return py::lower(k); }
QString chvost_kluca(const QString& k) { return chvost(k); }

void bill_fields(RiadokPorovnania& r, const PolozkaKusovnika& p) {
    r.pozicia = p.pozicia;
    r.profil_k = p.profil;
    r.dlzka_k = p.dlzka;
    // A count the bill parser could not read stays empty: the piece assumed
    // for it is no figure of the bill.
    if (!p.zly_pocet) r.pocet_k = p.pocet;
    r.akost = p.akost;
    r.zostavy = p.zostavy;
}

void drawing_fields(RiadokPorovnania& r, const DielVykresov& d) {
    r.pozicia_vykres = d.pozicia;
    r.profil_v = d.profily.join(QStringLiteral(", "));
    r.dlzka_v = d.dlzky;
    r.pocet_v = d.pocet;
    r.nc1 = d.nc1;
    r.vykresy = d.vykresy;
}

// Texts as a note quotes them, each as an excerpt, joined by ", ".
QString texty(const QStringList& l) {
    QStringList out;
    for (const QString& t : l) out << order::kusovnik_parser::ukazka(t);
    return out.join(QStringLiteral(", "));
}

bool dlzka_sedi(const std::optional<double>& dlzka, const DielVykresov& d, double tol) {
    return dlzka && std::any_of(d.dlzky.begin(), d.dlzky.end(), [&](double x) { return std::fabs(x - *dlzka) <= tol; });
}

bool profil_potvrdeny(const QString& profil, const DielVykresov& d, PamatRozmerov& pamat) {
    return std::any_of(d.profily.begin(), d.profily.end(),
                       [&](const QString& v) { return profil_sedi(profil, v, d.r, pamat) == std::optional<bool>(true); });
}

int poradie(const QString& stav) {
    if (stav == QLatin1String("nesedi")) return 0;
    if (stav == QLatin1String("chyba")) return 1;
    if (stav == QLatin1String("navyse")) return 2;
    if (stav == QLatin1String("ok")) return 3;
    if (stav == QLatin1String("nespracovat")) return 4;
    throw base::KeyError(py::repr(stav));
}

namespace {

// A plate is its own whatever way it is drawn: a drawing that writes the
// bill's plate turned (one thickness; its width the bill's length and its
// length the bill's width) states the bill's plate, with a note. None when
// the drawing's plate is not so.
std::optional<DielVykresov> otoceny_plech(const PolozkaKusovnika& pk, const DielVykresov& dv, double tol) {
    const QStringList kt = pk.profily.isEmpty() ? QStringList{pk.profil} : pk.profily;
    std::vector<double> dk = pk.dlzky;
    if (dk.empty() && pk.dlzka) dk.push_back(*pk.dlzka);
    if (kt.size() != 1 || dk.size() != 1 || dv.profily.size() != 1 || dv.dlzky.size() != 1) return std::nullopt;
    const std::optional<drawing::diery::Rez> k = drawing::diery::prierez(kt.front()),
                                             v = drawing::diery::prierez(dv.profily.front());
    if (!k || !v || k->kod != QLatin1String("B") || v->kod != QLatin1String("B")) return std::nullopt;
    const double Lk = dk.front(), Lv = dv.dlzky.front();
    if (std::fabs(k->b - v->b) > 1e-6 || std::fabs(k->h - Lv) > tol || std::fabs(Lk - v->h) > tol ||
        (std::fabs(k->h - v->h) <= tol && std::fabs(Lk - Lv) <= tol))
        return std::nullopt;
    DielVykresov d = dv;
    d.profily = {kt.front()};
    d.dlzky = {Lk};
    return d;
}

}  // namespace

RiadokPorovnania porovnaj_par(const PolozkaKusovnika& pk, const DielVykresov& dv_, double tol, PamatRozmerov& pamat) {
    const std::optional<DielVykresov> otoceny = otoceny_plech(pk, dv_, tol);
    const DielVykresov& dv = otoceny ? *otoceny : dv_;
    RiadokPorovnania r{QStringLiteral("ok")};
    bill_fields(r, pk);
    drawing_fields(r, dv_);
    if (otoceny)
        r.poznamky << drawing::vypln(
            kontrola_zakazky_porovnanie_T(
                "plech vo výkrese otočený: {v} dlhý ({p}), v kusovníku {k} dlhý — ten istý plech"),
            {{QStringLiteral("v"), _fmt(dv_.dlzky.front())},
             {QStringLiteral("p"), dv_.profily.front()},
             {QStringLiteral("k"), _fmt(otoceny->dlzky.front())}});
    // Count (one the bill parser could not read is no count to compare).
    if (!pk.zly_pocet && pk.pocet != dv.pocet) {
        r.nesedi << QStringLiteral("pocet");
        QString pozn = drawing::vypln(kontrola_zakazky_porovnanie_T("počet: kusovník {k} ks, výkresy {v} ks"),
                                      {{QStringLiteral("k"), QString::number(pk.pocet)}, {QStringLiteral("v"), QString::number(dv.pocet)}});
        if (dv.pocet == pk.pocet_v_zostave && pk.pocet != pk.pocet_v_zostave) {
            QStringList s;
            for (const QString& z : pk.zostavy)
                if (z.contains(QChar(0x00D7))) s << z;
            pozn += drawing::vypln(kontrola_zakazky_porovnanie_T(" — výkresy počítajú každú zostavu 1×, kusovník má zostavy viackrát ({z})"),
                                   {{QStringLiteral("z"), py::cp_slice(s.join(QStringLiteral(", ")), 0, 120)}});
        }
        r.poznamky << pozn;
    }
    // Length, both ways: every drawn length within the tolerance of a
    // billed one, and every billed length of a drawn one. A length a section
    // text states ("PL12x200x700") is billed as the length column's are, and
    // a row whose text and column state different lengths contradicts itself.
    std::vector<double> dk = pk.dlzky;
    if (dk.empty() && pk.dlzka) dk.push_back(*pk.dlzka);
    for (const PolozkaKusovnika::DlzkaZProfilu& z : pk.dlzky_z_profilu) {
        if (std::all_of(dk.begin(), dk.end(), [&](double x) { return std::fabs(x - z.dlzka) > 0.05; }))
            dk.push_back(z.dlzka);
        if (z.stlpec && std::fabs(*z.stlpec - z.dlzka) > tol) {
            if (!r.nesedi.contains(QStringLiteral("dlzka"))) r.nesedi << QStringLiteral("dlzka");
            r.poznamky << drawing::vypln(
                kontrola_zakazky_porovnanie_T("dĺžka: profil kusovníka {p} uvádza {d}, stĺpec dĺžky {s}"),
                {{QStringLiteral("p"), order::kusovnik_parser::ukazka(z.profil)},
                 {QStringLiteral("d"), _fmt(z.dlzka)},
                 {QStringLiteral("s"), _fmt(*z.stlpec)}});
        }
    }
    if (!dk.empty() && dv.dlzky.empty()) {
        if (!r.nesedi.contains(QStringLiteral("dlzka"))) r.nesedi << QStringLiteral("dlzka");
        r.poznamky << drawing::vypln(
            kontrola_zakazky_porovnanie_T("dĺžka sa nedá porovnať: výkresy dĺžku neuvádzajú (kusovník {k})"),
            {{QStringLiteral("k"), dlzky_text(dk)}});
    }
    if (!dk.empty() && !dv.dlzky.empty()) {
        std::vector<double> zle;
        double rozdiel = 0.0;
        for (double x : dv.dlzky) {
            double najblizsie = std::numeric_limits<double>::infinity();
            for (double d : dk) najblizsie = std::min(najblizsie, std::fabs(x - d));
            if (najblizsie > tol) {
                zle.push_back(x);
                rozdiel = std::max(rozdiel, najblizsie);
            }
        }
        if (!zle.empty()) {
            if (!r.nesedi.contains(QStringLiteral("dlzka"))) r.nesedi << QStringLiteral("dlzka");
            r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("dĺžka: kusovník {k}, výkres {v} (rozdiel {r} mm)"),
                                         {{QStringLiteral("k"), dlzky_text(dk)},
                                          {QStringLiteral("v"), dlzky_text(zle)},
                                          {QStringLiteral("r"), _fmt(py::round(rozdiel, 1))}});
        } else {
            // A billed length no drawing has (2 × 4200 and 1 × 4100 billed, 3 × 4200 drawn).
            std::vector<double> navyse;
            for (double d : dk) {
                double najblizsie = std::numeric_limits<double>::infinity();
                for (double x : dv.dlzky) najblizsie = std::min(najblizsie, std::fabs(x - d));
                if (najblizsie > tol) {
                    navyse.push_back(d);
                    rozdiel = std::max(rozdiel, najblizsie);
                }
            }
            if (!navyse.empty()) {
                if (!r.nesedi.contains(QStringLiteral("dlzka"))) r.nesedi << QStringLiteral("dlzka");
                r.poznamky << drawing::vypln(
                    kontrola_zakazky_porovnanie_T(
                        "dĺžka: kusovník {k} — žiadny výkres ju nemá (výkres {v}, rozdiel {r} mm)"),
                    {{QStringLiteral("k"), dlzky_text(navyse)},
                     {QStringLiteral("v"), dlzky_text(dv.dlzky)},
                     {QStringLiteral("r"), _fmt(py::round(rozdiel, 1))}});
            }
        }
    }
    // Weight: every piece weight the bill states lies between the drawn
    // piece's net weight and its stock's (a bill may give either), within
    // the tolerance; a piece whose section has no known weight per metre is
    // not weighed, and says so. A weight the bill's reading named already
    // (none a piece has, one its row's total contradicts) is not held
    // again.
    const auto pomenovana = [](const QStringList& l) {
        return std::any_of(l.begin(), l.end(),
                           [](const QString& t) { return t.startsWith(QString::fromUtf8("zlá hmotnosť")); });
    };
    if (dv_.r && !pk.hmotnosti.empty() && !pomenovana(pk.chyby) && !pomenovana(pk.varovania)) {
        if (const std::optional<drawing::diery::HmotnostKusa>& w = dv_.hmotnost) {
            QStringList zle;
            for (const PolozkaKusovnika::Hmotnost& h : pk.hmotnosti)
                if (!drawing::diery::hmotnost_sedi(h.kg, h.text, *w)) zle << _fmt(h.kg);
            if (!zle.isEmpty()) {
                r.nesedi << QStringLiteral("hmotnost");
                const QString vykres =
                    std::abs(w->brutto - w->netto) < 0.005
                        ? _fmt(py::round(w->netto, 2)) + QStringLiteral(" kg")
                        : drawing::vypln(kontrola_zakazky_porovnanie_T("{n} kg (z polotovaru {b} kg)"),
                                         {{QStringLiteral("n"), _fmt(py::round(w->netto, 2))},
                                          {QStringLiteral("b"), _fmt(py::round(w->brutto, 2))}});
                r.poznamky << drawing::vypln(
                    kontrola_zakazky_porovnanie_T("hmotnosť kusa: kusovník {k} kg, výkres {v} (tolerancia {t} %)"),
                    {{QStringLiteral("k"), zle.join(QStringLiteral(", "))},
                     {QStringLiteral("v"), vykres},
                     {QStringLiteral("t"), _fmt(HMOTNOST_PODIEL * 100)}});
            }
        } else {
            r.poznamky << kontrola_zakazky_porovnanie_T(
                "hmotnosť kusa sa nedá overiť: pre profil výkresu nie je známa hmotnosť na meter");
        }
    }
    // A count or length the bill parser could not read agrees with nothing:
    // the 1 piece or the missing length taken for it is no finding of the bill.
    if (pk.zly_pocet && !r.nesedi.contains(QStringLiteral("pocet"))) r.nesedi << QStringLiteral("pocet");
    if (pk.zla_dlzka && !r.nesedi.contains(QStringLiteral("dlzka"))) r.nesedi << QStringLiteral("dlzka");
    // Nor does a row the bill itself holds in error (a weight no piece has, a
    // section it does not know, weights that contradict its count), whatever
    // the drawings say.
    if (const QStringList chyby = pk.zdvojene + pk.chyby + pk.necitatelne; !chyby.isEmpty()) {
        r.nesedi << QStringLiteral("kusovnik");
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník: {e}"),
                                     {{QStringLiteral("e"), chyby.join(QStringLiteral("; "))}});
    }
    if (pk.dlzky.size() > 1)
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník má pre pozíciu viac dĺžok: {d}"), {{QStringLiteral("d"), dlzky_text(pk.dlzky)}});
    // Section over every pair of texts: every text of either side must name
    // the section of some text of the other (notation variants of one
    // section agree); a text that agrees with none and differs from one is a
    // different section, even when another text of its position matches.
    const QStringList kt = pk.profily.isEmpty() ? QStringList{pk.profil} : pk.profily;
    const QStringList vt = dv.profily.isEmpty() ? QStringList{QString()} : dv.profily;
    std::vector<std::array<bool, 2>> sk(static_cast<size_t>(kt.size())),
        sv(static_cast<size_t>(vt.size()));  // {true met, false met}
    for (qsizetype i = 0; i < kt.size(); ++i)
        for (qsizetype j = 0; j < vt.size(); ++j) {
            const std::optional<bool> s = profil_sedi(kt[i], vt[j], dv.r, pamat);
            if (!s) continue;
            sk[static_cast<size_t>(i)][*s ? 0 : 1] = true;
            sv[static_cast<size_t>(j)][*s ? 0 : 1] = true;
        }
    auto iny = [](const std::array<bool, 2>& x) { return x[1] && !x[0]; };
    auto nejasny = [](const std::array<bool, 2>& x) { return !x[0] && !x[1]; };
    const bool rozne = std::any_of(sk.begin(), sk.end(), iny) || std::any_of(sv.begin(), sv.end(), iny);
    const bool v_kusovniku = std::any_of(kt.begin(), kt.end(), [](const QString& t) { return !t.isEmpty(); });
    const bool neurcene = v_kusovniku && !dv.profily.isEmpty() &&
                          (std::any_of(sk.begin(), sk.end(), nejasny) || std::any_of(sv.begin(), sv.end(), nejasny));
    if (rozne) {
        r.nesedi << QStringLiteral("profil");
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("profil: kusovník {k}, výkres {v}"),
                                     {{QStringLiteral("k"), texty(kt)}, {QStringLiteral("v"), texty(dv.profily)}});
    } else if (neurcene) {
        // A section the comparison cannot read agrees with nothing.
        r.nesedi << QStringLiteral("profil");
        r.poznamky << drawing::vypln(
            kontrola_zakazky_porovnanie_T("profil sa nedá porovnať (neznámy zápis): kusovník {k}, výkres {v}"),
            {{QStringLiteral("k"), texty(kt)}, {QStringLiteral("v"), texty(dv.profily)}});
    } else if (v_kusovniku && dv.profily.isEmpty()) {
        r.nesedi << QStringLiteral("profil");
        r.poznamky << drawing::vypln(
            kontrola_zakazky_porovnanie_T("profil sa nedá porovnať: výkresy profil neuvádzajú (kusovník {k})"),
            {{QStringLiteral("k"), texty(kt)}});
    }
    // Grade, as the section: a grade of either side that names another
    // steel than the other side's and agrees with none of them is a
    // difference naming both (spellings of one grade agree: "S355J2+N",
    // "1.0577", "St 52-3"); a side without a grade is not compared.
    {
        auto bez_zhody = [](const QStringList& a, const QStringList& b) {
            return std::any_of(a.begin(), a.end(), [&](const QString& x) {
                bool zhoda = false, rozdiel = false;
                for (const QString& y : b)
                    if (const std::optional<bool> s = base::akost::rovnaka(x, y)) (*s ? zhoda : rozdiel) = true;
                return rozdiel && !zhoda;
            });
        };
        // The bill's own grades of one position that name other steels
        // ("HEA200 S235JR" under a grade column S355J2) are a difference too.
        if (bez_zhody(pk.akosti, dv.akosti) || bez_zhody(dv.akosti, pk.akosti) ||
            std::any_of(pk.akosti.begin(), pk.akosti.end(), [&](const QString& x) {
                return std::any_of(pk.akosti.begin(), pk.akosti.end(), [&](const QString& y) {
                    return base::akost::rovnaka(x, y) == std::optional<bool>(false);
                });
            })) {
            r.nesedi << QStringLiteral("akost");
            r.poznamky << drawing::vypln(
                kontrola_zakazky_porovnanie_T("akosť: kusovník {k}, výkres {v}"),
                {{QStringLiteral("k"), texty(pk.akosti)}, {QStringLiteral("v"), texty(dv.akosti)}});
        }
    }
    if (dv.nc1 == QLatin1String("zostava")) r.poznamky << kontrola_zakazky_porovnanie_T("NC1 chýba — diel je len v zostave (bez vlastného detailu)");
    if (const QStringList ine = pk.varovania + pk.opravy; !ine.isEmpty())
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník: {e}"),
                                     {{QStringLiteral("e"), ine.join(QStringLiteral("; "))}});
    if (!r.nesedi.isEmpty()) r.stav = QStringLiteral("nesedi");
    if (dv.nc1 == QLatin1String("zostava")) r.stav = QStringLiteral("chyba");
    return r;
}

}  // namespace

RiadokPorovnania _porovnaj_par(const PolozkaKusovnika& pk, const DielVykresov& dv, double tol) {
    PamatRozmerov pamat;
    return porovnaj_par(pk, dv, tol, pamat);
}

std::vector<RiadokPorovnania> porovnaj(const Kusovnik& kus, const std::vector<DielZVykresu>& diely, double tolerancia) {
    PamatRozmerov pamat;
    const VykresoveDiely vyk = zluc_vykresy(diely);
    Volne<PolozkaKusovnika> volne_k;
    for (const PolozkaKusovnika& p : kus.diely)
        if (!p.pozicia.isEmpty()) volne_k.put(kanon(p.pozicia), &p);
    Volne<DielVykresov> volne_v;
    for (const auto& [k, d] : vyk.polozky()) volne_v.put(k, &d);
    std::vector<std::pair<const PolozkaKusovnika*, const DielVykresov*>> pary;
    auto sparuj = [&](const QString& kk, const QString& kv) {
        const PolozkaKusovnika* a = volne_k.take(kk);
        const DielVykresov* b = volne_v.take(kv);
        pary.emplace_back(a, b);
    };
    // 1: the exact key. An empty key pairs nothing: a position word alone
    // and the parts without a position are unrelated.
    for (const QString& k : volne_k.keys())
        if (!k.isEmpty() && volne_v.get(k)) sparuj(k, k);
    // 2: regardless of case; 3: by the last number, confirmed by section or length.
    for (int etapa = 2; etapa <= 3; ++etapa) {
        QString (*f)(const QString&) = etapa == 2 ? male : chvost_kluca;
        const auto sk = skupiny(volne_k.keys(), f);
        const auto sv = skupiny(volne_v.keys(), f);
        QHash<QString, size_t> index_v;
        for (size_t i = 0; i < sv.size(); ++i) index_v.insert(sv[i].first, i);
        for (const auto& [x, kluce] : sk) {
            if (x.isEmpty() || kluce.size() != 1) continue;
            const auto it = index_v.find(x);
            if (it == index_v.end() || sv[*it].second.size() != 1) continue;
            const QString& kv = sv[*it].second.front();
            if (etapa == 3) {
                const PolozkaKusovnika& pk = *volne_k.get(kluce.front());
                const DielVykresov& dv = *volne_v.get(kv);
                if (!profil_potvrdeny(pk.profil, dv, pamat) && !dlzka_sedi(pk.dlzka, dv, tolerancia)) continue;
            }
            sparuj(kluce.front(), kv);
        }
    }
    std::vector<RiadokPorovnania> riadky;
    riadky.reserve(kus.upozornenia.size() + pary.size() + kus.poznamky.size() + kus.nespracovat.size());
    // 0: what the reader left out of the bill and what its own check found
    // of the whole bill, each a row of its own: the check ran on a bill that
    // does not hold together.
    for (const QString& u : kus.upozornenia) {
        RiadokPorovnania r{QStringLiteral("nesedi")};
        r.nesedi << QStringLiteral("kusovnik");
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník: {e}"), {{QStringLiteral("e"), u}});
        riadky.push_back(std::move(r));
    }
    for (const auto& [pk, dv] : pary) riadky.push_back(porovnaj_par(*pk, *dv, tolerancia, pamat));
    // What the bill's own check could not settle of the whole bill, no
    // difference of it.
    for (const QString& p : kus.poznamky) {
        RiadokPorovnania r{QStringLiteral("nespracovat")};
        r.o_kusovniku = true;
        r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník: {e}"), {{QStringLiteral("e"), p}});
        riadky.push_back(std::move(r));
    }
    // 4: items not for processing take a drawing part left free.
    for (const PolozkaKusovnika& pn : kus.nespracovat) {
        RiadokPorovnania r{QStringLiteral("nespracovat")};
        bill_fields(r, pn);
        r.poznamky << popis_dovodu(pn.dovod);
        QString kv = pn.pozicia.isEmpty() ? QString() : kanon(pn.pozicia);
        if (!kv.isEmpty() && !volne_v.get(kv)) {
            const QString m = py::lower(kv);
            QString najdeny;
            volne_v.each([&](const QString& k, const DielVykresov&) {
                if (najdeny.isEmpty() && py::lower(k) == m) najdeny = k;
            });
            kv = najdeny;
        }
        if (!kv.isEmpty())
            if (const DielVykresov* d = volne_v.take(kv)) {
                drawing_fields(r, *d);
                r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("výkres ho má ako diel ({n}) — na pílu nie"), {{QStringLiteral("n"), popis_nc1(d->nc1)}});
            }
        riadky.push_back(std::move(r));
    }
    // 5: bill items without a drawing, with the mirrored pieces they may be.
    std::vector<const PolozkaKusovnika*> chybajuce;
    volne_k.each([&](const QString&, const PolozkaKusovnika& p) { chybajuce.push_back(&p); });
    for (const PolozkaKusovnika& p : kus.diely)
        if (p.pozicia.isEmpty()) chybajuce.push_back(&p);
    for (const PolozkaKusovnika* pk : chybajuce) {
        RiadokPorovnania r{QStringLiteral("chyba")};
        bill_fields(r, *pk);
        r.poznamky << (pk->pozicia.isEmpty() ? kontrola_zakazky_porovnanie_T("kusovník nemá pozíciu — nedá sa spárovať") : kontrola_zakazky_porovnanie_T("výkres / NC1 chýba"));
        if (!pk->pozicia.isEmpty() && pk->dlzka && !vyk.polozky().empty()) {
            QStringList podobne;
            for (const auto& [k, d] : vyk.polozky()) {
                if (!dlzka_sedi(pk->dlzka, d, tolerancia) || !profil_potvrdeny(pk->profil, d, pamat)) continue;
                podobne << d.pozicia;
                if (podobne.size() > 3) break;
            }
            if (!podobne.isEmpty() && podobne.size() <= 3)
                r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("rovnaký profil a dĺžka ako {p} — zrkadlový kus? (NC1 z neho zrkadliť)"),
                                             {{QStringLiteral("p"), podobne.join(QStringLiteral(", "))}});
        }
        if (const QStringList chyby = pk->zdvojene + pk->chyby + pk->necitatelne + pk->varovania; !chyby.isEmpty())
            r.poznamky << drawing::vypln(kontrola_zakazky_porovnanie_T("kusovník: {e}"),
                                         {{QStringLiteral("e"), chyby.join(QStringLiteral("; "))}});
        riadky.push_back(std::move(r));
    }
    // 6: drawing parts the bill does not have.
    volne_v.each([&](const QString&, const DielVykresov& d) {
        RiadokPorovnania r{QStringLiteral("navyse")};
        drawing_fields(r, d);
        r.pozicia = d.pozicia;
        r.poznamky << kontrola_zakazky_porovnanie_T("v kusovníku nie je");
        riadky.push_back(std::move(r));
    });
    // Problems first, then by natural position order; equal keys keep their order.
    std::vector<std::pair<std::pair<int, KlucZoradenia>, size_t>> kluce;
    kluce.reserve(riadky.size());
    for (size_t i = 0; i < riadky.size(); ++i) kluce.push_back({{poradie(riadky[i].stav), _kluc_zoradenia(riadky[i].pozicia)}, i});
    std::stable_sort(kluce.begin(), kluce.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RiadokPorovnania> out;
    out.reserve(riadky.size());
    for (const auto& k : kluce) out.push_back(std::move(riadky[k.second]));
    return out;
}

KlucZoradenia _kluc_zoradenia(const QString& poz) {
    KlucZoradenia k;
    const std::u32string u = py::to_u32(poz);
    size_t i = 0;
    while (i < u.size()) {
        const bool cislo = QChar::digitValue(u[i]) >= 0;
        size_t j = i;
        while (j < u.size() && (QChar::digitValue(u[j]) >= 0) == cislo) ++j;
        const QString kus = py::from_u32(u.substr(i, j - i));
        if (cislo) {
            QString cislice;
            for (char32_t c : u.substr(i, j - i)) cislice += QChar(u'0' + QChar::digitValue(c));
            qsizetype z = 0;
            while (z + 1 < cislice.size() && cislice[z] == QLatin1Char('0')) ++z;
            k.kusy.emplace_back(0, cislice.mid(z), QString());
        } else {
            k.kusy.emplace_back(1, QString(), py::lower(kus));
        }
        i = j;
    }
    return k;
}

bool operator<(const KlucZoradenia& a, const KlucZoradenia& b) {
    const size_t n = std::min(a.kusy.size(), b.kusy.size());
    for (size_t i = 0; i < n; ++i) {
        const auto& [ta, na, sa] = a.kusy[i];
        const auto& [tb, nb, sb] = b.kusy[i];
        if (ta != tb) return ta < tb;
        if (na.size() != nb.size()) return na.size() < nb.size();
        if (na != nb) return na < nb;
        const int c = py::cp_compare(sa, sb);
        if (c != 0) return c < 0;
    }
    return a.kusy.size() < b.kusy.size();
}

bool operator==(const KlucZoradenia& a, const KlucZoradenia& b) { return !(a < b) && !(b < a); }

}  // namespace order::kontrola_zakazky
