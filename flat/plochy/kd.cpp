#include "flat/plochy/kd.hpp"
#include "flat/plochy/kd_detail.hpp"

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/susedia.hpp"

namespace flat::plochy {

namespace {

using namespace Qt::StringLiterals;

std::pair<double, bool> zaokruhli(const Susedia& s, double k) {
    return s.zaokruhli_mierku ? s.zaokruhli_mierku(k) : std::pair{k, false};
}

}  // namespace

double _vzdialenost_koty(const Kota& k) { return k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y); }

QString _dovod_koty(const Kota& k, double /*vzd*/) {
    if (k.zdroj.startsWith(QLatin1String("dimlfac:"))) return u"DIMLFAC "_s + k.zdroj.section(QLatin1Char(':'), 1);
    if (k.zdroj == QLatin1String("text")) return u"prepísaný text kóty"_s;
    return u"hodnota nezodpovedá meraniu"_s;
}

std::optional<KresbaProtiKotam> _kd_proti_kresbe(const std::vector<Kota>& kd, std::optional<double> mierka_kd,
                                                 const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy,
                                                 const std::optional<drawing::diery::Rez>& pr, std::optional<double> dlzka,
                                                 std::vector<UpozornenieKot>* upozornenia, const Susedia* sus) {
    if (kd.empty() || !mierka_kd || *mierka_kd == 0.0 || !pr || sk.empty() || sk.size() != rozsahy.size())
        return std::nullopt;
    const double mkd = *mierka_kd;
    const std::shared_ptr<const Susedia> globalne = sus ? nullptr : susedia();
    const Susedia* s = sus ? sus : globalne.get();

    // Independent measurements of the drawing's scale.
    std::vector<Meranie> merania;
    if (s->mierka_z_prierezu)
        if (const std::optional<double> m = s->mierka_z_prierezu(sk, *pr, rozsahy); m && *m != 0.0)
            merania.push_back({u"A"_s, *m, popis_prierezu(pr->nazov)});
    if (s->mierka_z_pohladov)
        if (const std::optional<double> m = s->mierka_z_pohladov(sk, rozsahy, *pr); m && *m != 0.0)
            merania.push_back({u"B"_s, *m, popis_pohladov(pr->nazov)});
    const double W = _najsirsi(rozsahy);
    const bool s_dlzkou = dlzka && *dlzka != 0.0;
    if (s_dlzkou && W > 0.0) {
        const auto [m, standard] = zaokruhli(*s, *dlzka / W);
        if (standard) merania.push_back({u"C"_s, m, popis_dlzky(W * m, *dlzka)});
    }
    if (merania.empty()) return std::nullopt;

    std::vector<double> ks;
    for (const Meranie& m : merania) ks.push_back(m.mierka);
    const double k0 = _median(ks);
    if (_nesuhlasia(ks, k0)) return std::nullopt;
    const double geo = zaokruhli(*s, k0).first;
    const double rozdiel = mkd / geo - 1.0;
    const QString popisy = _popisy_merani(merania);
    if (std::fabs(rozdiel) <= 0.02) {
        if (std::fabs(rozdiel) > TOL_SNAP && upozornenia)
            upozornenia->push_back({mkd, geo, rozdiel, W * geo, W * mkd, popisy});
        return std::nullopt;
    }
    if (merania.size() < 2) return std::nullopt;
    if (s_dlzkou && std::fabs(W * geo - *dlzka) > std::max(1.0, 0.005 * *dlzka)) return std::nullopt;

    const bool c = _ma_c(merania);
    KresbaProtiKotam out{geo, {}, popisy};
    for (size_t i = 0; i < kd.size(); ++i) {
        const Kota& k = kd[i];
        const double d = _vzdialenost_koty(k);
        if (d <= 1e-6) continue;
        if (std::fabs(k.hodnota - d * geo) <= 0.15 + 0.0005 * k.hodnota) continue;  // agrees with the drawing
        if (k.zdroj.startsWith(QLatin1String("dimlfac:")) || (k.zdroj == QLatin1String("text") && c)) {
            if (std::fabs(k.hodnota / d / mkd - 1.0) <= 0.02) out.odporuju.push_back(i);
        } else if (k.zdroj.isEmpty()) {
            // A dimension that states its own measurement contradicts the drawing.
            return std::nullopt;
        }
    }
    if (out.odporuju.empty()) return std::nullopt;
    return out;
}

QString _text_mierky(double k) {
    if (k < 0.999999999) return base::py::qfmt_g(1.0 / k) + u":1"_s;
    return u"1:"_s + base::py::qfmt_g(k);
}

QString text_upozornenie_kot(const UpozornenieKot& u) {
    return u"mierka "_s + _text_mierky(u.mierka_kd) + u" z kót (DIMENSION) sa o "_s + base::py::qfmt_f(std::fabs(u.rozdiel) * 100, 2) +
           u" % líši od mierky "_s + _text_mierky(u.geo) + u" z kresby ("_s + u.merania +
           u") — dĺžka podľa kresby "_s + base::py::qfmt_f(u.dlzka_kresba, 1) + u", podľa kót "_s + base::py::qfmt_f(u.dlzka_koty, 1) +
           u"; použitá mierka z kót, over"_s;
}

QString text_koty_odporuju(size_t pocet, const Kota& k1, double mierka_kd, double geo, const QString& merania) {
    const double d1 = _vzdialenost_koty(k1);
    return QString::number(pocet) + u" kót (DIMENSION) odporuje kresbe, napr. hodnota "_s + base::py::qfmt_g(k1.hodnota) +
           u" nad kreslenou vzdialenosťou "_s + base::py::qfmt_g(d1) + u" ("_s + _dovod_koty(k1, d1) + u") — mierka "_s +
           _text_mierky(mierka_kd) + u" z kót sa ignoruje, použitá mierka "_s + _text_mierky(geo) + u" z kresby: "_s +
           merania + u"; over"_s;
}

std::optional<PeciatkaProtiKotam> pecat_proti_kotam(double pecat, double kot, bool kd, double jednotka) {
    if (!(pecat > 0.0) || !(kot > 0.0) || !(std::fabs(kot - pecat) / pecat > 0.02)) return std::nullopt;
    const double rozdiel = std::fabs(kot - pecat) / pecat;
    const QString oba =
        u"mierka v pečiatke 1:"_s + base::py::qfmt_g(pecat) + u", podľa kót 1:"_s + base::py::qfmt_g(kot);
    const bool v_jednotkach =
        std::isfinite(jednotka) && jednotka > 0.0 && std::fabs(kot - pecat * jednotka) / (pecat * jednotka) <= 0.1;
    if (rozdiel > 0.1 && std::fabs(kot - 1.0) > 1e-9 && !v_jednotkach)
        return PeciatkaProtiKotam{PeciatkaProtiKotam::Zoznam::kontrola,
                                  oba +
                                      u" — pečiatka a kóty uvádzajú rôznu mierku kresby, ktorá platí, sa určiť nedá; "_s
                                      u"ručne"_s};
    return PeciatkaProtiKotam{
        kd && rozdiel <= 0.1 ? PeciatkaProtiKotam::Zoznam::info : PeciatkaProtiKotam::Zoznam::varovania,
        oba + u" — použitá z kót"_s};
}

}  // namespace flat::plochy
