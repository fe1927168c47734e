/*
 * Decides whether the scale taken from the dimensions or the one measured on the drawing should
 * hold. _kd_proti_kresbe gathers up to three scale measurements, takes their median and compares
 * it with the dimension scale. A small difference gives at most a warning; a large one gives a
 * result only when the single dimensions bear it out. The remaining functions word these two
 * outcomes for the user, sharing _text_mierky for scales and _vzdialenost_koty for drawn
 * distances.
 */
#include "flat/plochy_kd.hpp"

#include <cmath>

#include "base/pynum.hpp"
#include "flat/plochy_pravidla.hpp"
#include "flat/susedia.hpp"

namespace plochy_dxf {

namespace {

QString plochy_kd_u8(const char* s) { return QString::fromUtf8(s); }
QString plochy_kd_g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }
QString plochy_kd_f(double x, int n) { return QString::fromStdString(base::py::fmt_f(x, n)); }

// Without a rounding function the scale passes unchanged and is reported as not standard, so the
// length measurement "C" is then not used.
std::pair<double, bool> zaokruhli(const Susedia& s, double k) {
    return s.zaokruhli_mierku ? s.zaokruhli_mierku(k) : std::pair{k, false};
}

}  // namespace

// Measures along one axis only: points (0, 0) and (30, 40) give 30 for a horizontal dimension and
// 40 otherwise. The result is in drawing units, before any scale.
double _vzdialenost_koty(const Kota& k) { return k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y); }

QString _dovod_koty(const Kota& k, double /*vzd*/) {
    // Everything after the first colon is shown, so "dimlfac:2" becomes "DIMLFAC 2".
    if (k.zdroj.startsWith(QLatin1String("dimlfac:"))) return plochy_kd_u8("DIMLFAC ") + k.zdroj.section(QLatin1Char(':'), 1);
    if (k.zdroj == QLatin1String("text")) return plochy_kd_u8("prepísaný text kóty");
    return plochy_kd_u8("hodnota nezodpovedá meraniu");
}

std::optional<KresbaProtiKotam> _kd_proti_kresbe(const std::vector<Kota>& kd, std::optional<double> mierka_kd,
                                                 const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy,
                                                 const std::optional<dxf_diery::Rez>& pr, std::optional<double> dlzka,
                                                 std::vector<UpozornenieKot>* upozornenia, const Susedia* sus) {
    // The views in sk and the extents in rozsahy belong together by index, so unequal sizes end
    // the comparison. An empty result leaves the dimension scale unchallenged.
    if (kd.empty() || !mierka_kd || *mierka_kd == 0.0 || !pr || sk.empty() || sk.size() != rozsahy.size())
        return std::nullopt;
    const double mkd = *mierka_kd;
    // The shared pointer keeps the global functions alive for the whole call, because s is only a
    // raw pointer to them.
    const std::shared_ptr<const Susedia> globalne = sus ? nullptr : susedia();
    const Susedia* s = sus ? sus : globalne.get();

    // Independent measurements of the drawing's scale.
    std::vector<Meranie> merania;
    if (s->mierka_z_prierezu)
        if (const std::optional<double> m = s->mierka_z_prierezu(sk, *pr, rozsahy); m && *m != 0.0)
            merania.push_back({plochy_kd_u8("A"), *m, popis_prierezu(pr->nazov)});
    if (s->mierka_z_pohladov)
        if (const std::optional<double> m = s->mierka_z_pohladov(sk, rozsahy, *pr); m && *m != 0.0)
            merania.push_back({plochy_kd_u8("B"), *m, popis_pohladov(pr->nazov)});
    const double W = _najsirsi(rozsahy);
    const bool s_dlzkou = dlzka && *dlzka != 0.0;
    if (s_dlzkou && W > 0.0) {
        // A part 6000 long whose widest view measures 600 gives the scale 10. It counts only if
        // the rounding accepts it as standard, as the widest view need not show the length.
        const auto [m, standard] = zaokruhli(*s, *dlzka / W);
        if (standard) merania.push_back({plochy_kd_u8("C"), m, popis_dlzky(W * m, *dlzka)});
    }
    if (merania.empty()) return std::nullopt;

    std::vector<double> ks;
    for (const Meranie& m : merania) ks.push_back(m.mierka);
    const double k0 = _median(ks);
    // Measurements that disagree with their own median prove nothing against the dimensions.
    if (_nesuhlasia(ks, k0)) return std::nullopt;
    const double geo = zaokruhli(*s, k0).first;
    const double rozdiel = mkd / geo - 1.0;
    const QString popisy = _popisy_merani(merania);
    // Within 2 % the dimension scale stands. With mkd 10.1 and geo 10 the difference is 0.01, and
    // a warning is stored if that exceeds TOL_SNAP and the caller passed a list.
    if (std::fabs(rozdiel) <= 0.02) {
        if (std::fabs(rozdiel) > TOL_SNAP && upozornenia)
            upozornenia->push_back({mkd, geo, rozdiel, W * geo, W * mkd, popisy});
        return std::nullopt;
    }
    // Overruling the dimensions takes at least two measurements; one alone is not enough.
    if (merania.size() < 2) return std::nullopt;
    // The chosen scale must also reproduce the stated length, within 0.5 % but no tighter than 1:
    // a length of 6000 allows 30, a length of 100 allows 1.
    if (s_dlzkou && std::fabs(W * geo - *dlzka) > std::max(1.0, 0.005 * *dlzka)) return std::nullopt;

    const bool c = _ma_c(merania);
    KresbaProtiKotam out{geo, {}, popisy};
    for (size_t i = 0; i < kd.size(); ++i) {
        const Kota& k = kd[i];
        const double d = _vzdialenost_koty(k);
        // A dimension with no drawn distance has no scale of its own, and dividing by it below
        // would fail.
        if (d <= 1e-6) continue;
        // The tolerance grows with the value: 2000 may differ by 1.15. This test comes first, so a
        // dimension that fits the drawing is passed over whatever its source.
        if (std::fabs(k.hodnota - d * geo) <= 0.15 + 0.0005 * k.hodnota) continue;  // agrees with the drawing
        if (k.zdroj.startsWith(QLatin1String("dimlfac:")) || (k.zdroj == QLatin1String("text") && c)) {
            // The dimension must itself lead to the dimension scale. With mkd 20 and geo 10, a
            // value of 1000 over a distance of 50 gives 20 and is listed, though the drawing says
            // 500. Overwritten text counts only when the length measurement takes part.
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
    // Scales below 1 are enlargements and are inverted: 0.5 reads "2:1", 10 reads "1:10". The
    // limit lies just under 1 so that rounding noise still prints as "1:1".
    if (k < 0.999999999) return plochy_kd_g(1.0 / k) + plochy_kd_u8(":1");
    return plochy_kd_u8("1:") + plochy_kd_g(k);
}

QString text_upozornenie_kot(const UpozornenieKot& u) {
    // The difference is stored as a signed fraction and shown as a percentage without sign, so
    // -0.0125 reads "1.25".
    return plochy_kd_u8("mierka ") + _text_mierky(u.mierka_kd) + plochy_kd_u8(" z kót (DIMENSION) sa o ") + plochy_kd_f(std::fabs(u.rozdiel) * 100, 2) +
           plochy_kd_u8(" % líši od mierky ") + _text_mierky(u.geo) + plochy_kd_u8(" z kresby (") + u.merania +
           plochy_kd_u8(") — dĺžka podľa kresby ") + plochy_kd_f(u.dlzka_kresba, 1) + plochy_kd_u8(", podľa kót ") + plochy_kd_f(u.dlzka_koty, 1) +
           plochy_kd_u8("; použitá mierka z kót, over");
}

// k1 is one example of the pocet contradicting dimensions; its value, drawn distance and reason
// stand for the rest.
QString text_koty_odporuju(size_t pocet, const Kota& k1, double mierka_kd, double geo, const QString& merania) {
    const double d1 = _vzdialenost_koty(k1);
    return QString::number(pocet) + plochy_kd_u8(" kót (DIMENSION) odporuje kresbe, napr. hodnota ") + plochy_kd_g(k1.hodnota) +
           plochy_kd_u8(" nad kreslenou vzdialenosťou ") + plochy_kd_g(d1) + plochy_kd_u8(" (") + _dovod_koty(k1, d1) + plochy_kd_u8(") — mierka ") +
           _text_mierky(mierka_kd) + plochy_kd_u8(" z kót sa ignoruje, použitá mierka ") + _text_mierky(geo) + plochy_kd_u8(" z kresby: ") +
           merania + plochy_kd_u8("; over");
}

}  // namespace plochy_dxf
