// Plates bent across their length: the unfolded width matches the part's
// length, so the section cuts the plate lengthwise. Read as a flat bar, or
// by the unfolder run again on the views turned by a quarter turn, or (from
// an outside call) with length and width exchanged for a section drawn
// beside the face view.

#include <utility>
#include <variant>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/dlzka.hpp"
#include "tekla/plech_rozbal/dlzka_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_rozbal {

namespace {


// The three message lists from given lengths on, taken out of the record.
struct Spravy {
    QStringList kontrola, info, varovania;
};

Spravy vyber_od(Vysledok& r, qsizetype n_k, qsizetype n_i, qsizetype n_v) {
    Spravy s{r.kontrola.mid(n_k), r.info.mid(n_i), r.varovania.mid(n_v)};
    r.kontrola.resize(n_k);
    r.info.resize(n_i);
    r.varovania.resize(n_v);
    return s;
}

// Every bend line rewritten by `prepis` (a bend of a tube is left alone).
template <class F>
void prepis_ohyby(std::vector<drawing::diery::Ohyb>& ka, F prepis) {
    for (drawing::diery::Ohyb& o : ka)
        if (auto* p = std::get_if<drawing::diery::OhybPlechu>(&o)) *p = prepis(*p);
}

// A turned unfolded view stands for no drawn view: the bands of its drawn
// view are heights there, which the turn makes lengths along the part, and
// the view check holds bands of heights only. Held against no view.
void bez_kresby(TPohlad& w) { w.rozvin.reset(); }

}  // namespace

void _ka_z_otocenych(std::vector<drawing::diery::Ohyb>& ka, double W, double Lb) {
    const double Lb2 = base::py::round(Lb, 2);
    prepis_ohyby(ka, [&](const drawing::diery::OhybPlechu& o) {
        const double x = base::py::round(W - o.y1, 2);
        return drawing::diery::OhybPlechu{x, 0.0, x, Lb2, o.uhol, o.R};
    });
}

void _ka_z_vedla(std::vector<drawing::diery::Ohyb>& ka, double Lb) {
    prepis_ohyby(ka, [&](const drawing::diery::OhybPlechu& o) {
        return drawing::diery::OhybPlechu{o.y1, 0.0, o.y1, Lb, -o.uhol, o.R};
    });
}

bool faza_ohyby_napriec(RozbalStav& st) {
    Vysledok& r = st.r;
    const double W = st.W, sS = st.sS;
    if (auto nove = tekla::plech_varianty::_ohyb_obdlznik(r, st.vs, st.i_s, sS, profil_ohybov(st.pr), W);
        nove && !nove->empty())
        return koniec(st, std::move(*nove));

    const double dl0 = r.dlzka, h0 = r.h;
    const qsizetype n_k = r.kontrola.size(), n_i = r.info.size(), n_v = r.varovania.size();

    // Turned: the bends lie along the turned length.
    r.dlzka = h0;
    r.h = W;
    auto nove = _ohyb_plechu(r, otocene_pohlady(st.vs), st.mierka, 1, st._nova);
    r.info.removeDuplicates();
    if (nove && !nove->empty()) {
        if (const auto k = kraje_plnych(*nove->front())) {
            const double Lb = (k->x1 - k->x0) * sS;
            TPohladPtr w =
                tekla::zlomy::_otoc_pohlad(*tekla::zlomy::_otoc_pohlad(*tekla::zlomy::_otoc_pohlad(*nove->front())));
            w->mierka_pevna = sS;
            bez_kresby(*w);
            _ka_z_otocenych(r.ka, W, Lb);
            r.dlzka = base::py::round(W, 2);
            r.h = base::py::round(Lb, 2);
            r.info << QStringLiteral("ohýbaný plech: ohyby naprieč dĺžky — dĺžka = rozvinutá šírka ") + base::py::qfmt_f(W, 2) +
                          QStringLiteral(", šírka ") + base::py::qfmt_f(Lb, 2) + QStringLiteral(" pozdĺž ohybu");
            return koniec(st, {w});
        }
        // An unfolded view without a solid line measures nothing along the
        // bends: the turned reading is of no use.
        nove.reset();
    }

    Spravy stara = vyber_od(r, n_k, n_i, n_v);
    if (st._rot == 0) {
        // Beside: the section drawn beside the face view, length and width exchanged.
        r.dlzka = h0;
        r.h = W;
        auto nove2 = _ohyb_plechu(r, st.vs, st.mierka, 1, st._nova);
        if (nove2 && !nove2->empty() && r.kontrola.size() == n_k) {
            TPohladPtr w = tekla::zlomy::_otoc_pohlad(*nove2->front());
            w->mierka_pevna = sS;
            bez_kresby(*w);
            const double Lb = base::py::round(r.dlzka, 2);
            _ka_z_vedla(r.ka, Lb);
            r.dlzka = base::py::round(W, 2);
            r.h = Lb;
            r.info.removeDuplicates();
            r.info << QStringLiteral("ohýbaný plech: rez vedľa pohľadu na plochu — dĺžka = rozvinutá šírka ") +
                          base::py::qfmt_f(W, 2) + QStringLiteral(", šírka ") + base::py::qfmt_f(Lb, 2) + QStringLiteral(" pozdĺž ohybu");
            return koniec(st, {w});
        }
        vyber_od(r, n_k, n_i, n_v);
    }
    r.kontrola << stara.kontrola;
    r.info << stara.info;
    r.varovania << stara.varovania;
    r.dlzka = dl0;
    r.h = h0;
    if (!nove)
        r.kontrola << QStringLiteral("ohýbaný plech: ohyby naprieč dĺžky (rozvinutá šírka ") + base::py::qfmt_f(W, 2) +
                          QStringLiteral(" = dĺžka) — pohľad na rameno sa nenašiel — ručne");
    return koniec(st, {});
}

}  // namespace tekla::plech_rozbal
