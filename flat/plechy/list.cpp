#include "flat/plechy/list.hpp"
#include "flat/plechy/list_detail.hpp"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include <QFileInfo>
#include <QSet>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/natocenie.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/diery/tabulka_dielov.hpp"
#include "dxf/entities/document.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/natocenie.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plechy/obrys.hpp"
#include "flat/plechy/obrys_detail.hpp"
#include "flat/plechy/ohyb_stitku.hpp"
#include "flat/plechy/ohyb_stitku_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/vlb.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "flat/plechy/stitky_detail.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::plechy {

namespace py = base::py;
namespace dd = drawing::diely;
using plochy::MriezkaRozsahov;

namespace {

using namespace Qt::StringLiterals;

const QString ZDROJ = QString::fromUtf8("plochý výkres");

bool nenulove(const std::optional<double>& m) { return m && *m != 0.0 && std::isfinite(*m); }

// Sets a document attribute for one scope and resets it (to none or to
// false) when the scope ends, by an exception too.
class Nastav {
public:
    Nastav(dxf::entities::Document& doc, std::string_view meno, std::any hodnota, std::any potom)
        : doc_(doc), meno_(meno), potom_(std::move(potom)) {
        doc_.set_attr(meno_, std::move(hodnota));
    }
    ~Nastav() { doc_.set_attr(meno_, std::move(potom_)); }
    Nastav(const Nastav&) = delete;
    Nastav& operator=(const Nastav&) = delete;

private:
    dxf::entities::Document& doc_;
    std::string_view meno_;
    std::any potom_;
};
std::any mierka_any(const std::optional<double>& m) { return m ? std::any(*m) : std::any(); }

// The label data into a record: position, count, the label's grade (when it
// has one); the warnings the label makes moot go.
void udaje_stitku(Vysledok& r, const QString& poz, int n, const QString& akost) {
    r.pozicia = poz;
    r.pocet = n;
    if (!akost.isEmpty()) r.akost = akost;
    r.varovania.removeIf([&](const QString& v) {
        return v.contains(u"počet kusov"_s) || v.contains(u"počtov kusov"_s) ||
               (!akost.isEmpty() && v.contains(u"akosť"_s));
    });
}
void bez_dlzky_z_kresby(Vysledok& r) {
    r.varovania.removeIf([](const QString& v) { return v.startsWith(u"dĺžka len z kresby"_s); });
}

// A size the label states against the size read from its view: the label
// rounds the part's size to its last written digit, the view is drawn to
// the sheet's precision at the label's scale, so the two agree within both
// together (a whole figure at 1:10 about 0.66 mm), never a whole unit of
// the figure off.
bool sedi_so_stitkom(double kresba, double stitok, const StitokPlechu& st) {
    const double m = nenulove(st.mierka) ? std::fabs(*st.mierka) : 1.0;
    // Half a unit of the digit the label writes last (its width and length
    // as written; a figure of no written text by its digits), the drawing's
    // rounding and its precision at the scale.
    const double pol = stitok == st.a   ? st.pol_a
                       : stitok == st.b ? st.pol_b
                                        : drawing::diery::neistota_koty(stitok) - 0.01;
    return std::isfinite(kresba) &&
           std::fabs(kresba - stitok) <= pol + 0.01 + drawing::diery::presnost_kresby(m) + 1e-9 * std::fabs(stitok);
}

// A view's height at scale equals a section or plate dimension.
bool rozmer_sedi(double v, double d) { return std::fabs(v - d) <= std::max(1.0, 0.02 * d); }

Vysledok plech(const QString& poz, int n, const QString& prof, double dlzka, double h, double hr) {
    Vysledok r(poz, n, prof, dlzka);
    r.h = h;
    r.b = hr;
    r.tf = hr;
    r.tw = hr;
    r.kod = QStringLiteral("B");
    r.zdroj = ZDROJ;
    return r;
}

QString list_plechov_orez(const QString& t) { return py::strip(t); }

}  // namespace

// ---------------------------------------------------------------------------
// The table of the real neighbours

const SluzbyPlechov& sluzby_plechov() {
    static const SluzbyPlechov s = [] {
        SluzbyPlechov t;
        t.diel = [](const QString& p, dxf::entities::Document& d, const plochy::Texty& tx,
                    const std::optional<std::vector<plochy::Prvky>>& c, const plochy::Jedn& j,
                    bool e) { return _diel(p, d, tx, c, j, e); };
        t.sipky = [](dxf::entities::Document& d) { return kresba::sipky_kot(d); };
        t.tenke_ciary = [](dxf::entities::Document& d) { return kresba::tenke_ciary_modelu(d); };
        t.koty = [](const plochy::Texty& tx, const std::vector<plochy::Sipka>& s, std::optional<double> m,
                    const std::vector<plochy::TenkaCiara>& tenke,
                    double j) { return kresba::koty_zo_sipok(tx, s, m, tenke, j).first; };
        t.koty_dimension = [](dxf::entities::Document& d, double j) { return kresba::koty_z_dimension(d, j); };
        t.kandidati_kot = [](const plochy::Texty& tx, const std::vector<plochy::Sipka>& s,
                             const std::vector<plochy::TenkaCiara>& tenke, double j,
                             bool poskodene) { return kresba::_kandidati(tx, s, tenke, j, poskodene); };
        t.pohlady = [](dxf::entities::Document& d, const std::vector<plochy::Kota>& k,
                       const std::vector<std::pair<double, double>>& stitky) {
            return kresba::pohlady(d, k, std::nullopt, kresba::SluzbyGeometrie(), stitky);
        };
        t.rozsah = [](const plochy::Prvky& p) { return kresba::rozsah_prvkov(p); };
        t.geometria = [](dxf::entities::Document& d) { return kresba::_geometria(d); };
        t.oblast_stitku = [](const StitokPlechu& st, const std::vector<plochy::Rozsah>& boxy) {
            return polia::_oblast_stitku(polia::StitokOblasti{st.x, st.y, st.hgt, st.t, st.poz}, boxy);
        };
        t.zapis_oblasti = [](const QString& p, const dxf::entities::Document& d, const std::vector<Vysledok>& rs,
                             const plochy::Rozsah& o) { polia::_zapis_oblasti(p, d, rs, o); };
        t.skontroluj = [](const Vysledok& r, QStringList& info) { return drawing::prevod::kontrola_nc1(r, info); };
        return t;
    }();
    return s;
}

// ---------------------------------------------------------------------------
// Scoring

std::pair<long long, long long> skore_dielov(const std::vector<Vysledok>& rs, const SluzbyPlechov& s) {
    long long n = 0, m = 0;
    for (const Vysledok& r : rs) {
        if (!r.kontrola.isEmpty()) {
            n += 1000;
            continue;
        }
        try {
            const Vysledok kopia = r;
            QStringList info;
            const drawing::prevod::Kontrola k = s.skontroluj(kopia, info);
            n += k.chyby.size();
            m += k.varovania.size();
        } catch (const std::exception&) {
            n += 1;
        }
    }
    return {n, m};
}

long long _chyby_dielov(const std::vector<Vysledok>& rs, const SluzbyPlechov& s) { return skore_dielov(rs, s).first; }

std::vector<Vysledok> _diel_mierka_neskoro(const QString& path, dxf::entities::Document& doc, const plochy::Texty& tx_c,
                                           const std::vector<plochy::Prvky>& geo_c, const plochy::Jedn& jedn,
                                           bool len_eur, std::vector<Vysledok> rs, const std::vector<bool>& retaze,
                                           const SluzbyPlechov& s) {
    auto sk0 = skore_dielov(rs, s);
    Nastav neskoro(doc, dd::VLB_MIERKA_NESKORO, true, false);
    // the chain mode ends false whatever it was before
    Nastav retaz_koniec(doc, dd::VLB_RETAZ, false, false);
    for (bool retaz : retaze) {
        doc.set_attr(dd::VLB_RETAZ, retaz);
        std::vector<Vysledok> rs2 = s.diel(path, doc, tx_c, geo_c, jedn, len_eur);
        const auto sk2 = skore_dielov(rs2, s);
        if (sk2 < sk0) {
            rs = std::move(rs2);
            sk0 = sk2;
        }
        if (sk0 == std::pair<long long, long long>{0, 0}) break;
    }
    return rs;
}

// ---------------------------------------------------------------------------
// Stepped tubes

std::pair<std::vector<plochy::Prvky>, double> _bez_stupna_rury(const StitokPlechu& st,
                                                               const std::vector<plochy::Prvky>& geo_c) {
    if (!nenulove(st.mierka)) return {geo_c, 0.0};
    const auto pr = drawing::diery::prierez(st.profil);
    if (!pr || pr->kod != QStringLiteral("RO")) return {geo_c, 0.0};
    const double m_ = *st.mierka;
    const double lim = 1.5 / m_;
    const double t_ = std::isfinite(pr->tw) ? pr->tw : 0.0;
    double naj = 0.0;
    std::vector<plochy::Prvky> out;
    for (const plochy::Prvky& pohlad : geo_c) {
        std::map<double, double> dl;
        for (const plochy::Prvok& p : pohlad)
            if (const auto* l = p.ako<plochy::PrvokL>(); l && std::fabs(l->y1 - l->y2) <= 1e-6)
                dl[py::round(l->y1, 4)] += std::fabs(l->x2 - l->x1);
        std::map<double, double> mapa;
        for (const auto& [y_, d] : dl) {
            std::optional<double> ciel;
            double ciel_d = 0.0;
            // levels within reach on both sides, in ascending order
            for (auto it = dl.lower_bound(y_ - lim - 1e-6); it != dl.end() && it->first <= y_ + lim + 1e-6; ++it) {
                const double u = it->first, dd_ = std::fabs(u - y_);
                if (!(0.001 < dd_ && dd_ <= lim + 1e-6) || !(it->second > d)) continue;
                if (!ciel || it->second > ciel_d) {
                    ciel = u;
                    ciel_d = it->second;
                }
            }
            if (ciel) mapa[y_] = *ciel;
        }
        if (mapa.empty()) {
            out.push_back(pohlad);
            continue;
        }
        double d = 0.0;
        for (const auto& [a, b] : mapa) d = std::max(d, std::fabs(a - b));
        naj = std::max(naj, d * m_);
        std::map<double, std::vector<double>> konce;
        for (const plochy::Prvok& p : pohlad)
            if (const auto* l = p.ako<plochy::PrvokL>(); l && std::fabs(l->y1 - l->y2) <= 1e-6) {
                auto& k = konce[py::round(l->y1, 4)];
                k.push_back(py::round(l->x1, 4));
                k.push_back(py::round(l->x2, 4));
            }
        std::vector<double> xs_stupna;
        for (const auto& [uroven, ciel] : mapa) {
            const auto& ck = konce[ciel];
            for (double x : konce[uroven])
                if (std::any_of(ck.begin(), ck.end(), [&](double x2) { return std::fabs(x - x2) <= 0.001; }))
                    xs_stupna.push_back(x);
        }
        std::sort(xs_stupna.begin(), xs_stupna.end());
        auto posun = [&](double y) {
            auto it = mapa.find(py::round(y, 4));
            return it == mapa.end() ? y : it->second;
        };
        plochy::Prvky nove;
        for (const plochy::Prvok& p : pohlad) {
            const auto* l = p.ako<plochy::PrvokL>();
            if (!l) {
                nove.push_back(p);
                continue;
            }
            const double y1 = posun(l->y1), y2 = posun(l->y2);
            const bool zvisla = std::fabs(l->x1 - l->x2) <= 1e-6;
            if (zvisla && std::binary_search(xs_stupna.begin(), xs_stupna.end(), py::round(l->x1, 4)) &&
                std::fabs(y2 - y1) <= (t_ + 1.5) / m_ + 1e-6)
                continue;
            if (zvisla && std::fabs(y2 - y1) <= 1e-6) continue;
            plochy::Prvok q = p;
            q.ako<plochy::PrvokL>()->y1 = y1;
            q.ako<plochy::PrvokL>()->y2 = y2;
            nove.push_back(std::move(q));
        }
        out.push_back(std::move(nove));
    }
    return {out, py::round(naj, 1)};
}

// ---------------------------------------------------------------------------
// Profiles

std::pair<std::vector<int>, std::vector<double>> _bez_cudzich_pohladov(const StitokPlechu& st,
                                                                       const std::vector<plochy::Prvky>& sk,
                                                                       const std::vector<plochy::Rozsah>& rz,
                                                                       const std::vector<int>& cast) {
    const auto pr = drawing::diery::prierez(st.profil);
    if (!nenulove(st.mierka) || !pr || cast.size() < 2) return {cast, {}};
    const double m_ = *st.mierka;
    const double rozm[2] = {pr->h, pr->b};
    auto sedi = [&](int j) {
        const double v = (rz[size_t(j)].y1 - rz[size_t(j)].y0) * m_;
        return rozmer_sedi(v, rozm[0]) || rozmer_sedi(v, rozm[1]);
    };
    std::vector<int> zle, dobre;
    for (int j : cast) {
        if (!sedi(j) && _hladky_pas(sk[size_t(j)], rz[size_t(j)])) zle.push_back(j);
        else
            dobre.push_back(j);
    }
    if (zle.empty() || std::none_of(dobre.begin(), dobre.end(), sedi)) return {cast, {}};
    std::vector<double> vysky;
    for (int j : zle) vysky.push_back(py::round((rz[size_t(j)].y1 - rz[size_t(j)].y0) * m_, 1));
    return {dobre, vysky};
}

ProfilZoStitku _profil_zo_stitku(const QString& path, dxf::entities::Document& doc, const plochy::Texty& texty,
                                 const std::vector<StitokPlechu>& stitky, const StitokPlechu& st,
                                 const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rz,
                                 const plochy::Jedn& jedn, bool len_eur, const std::optional<std::vector<int>>& cast_,
                                 const SluzbyPlechov& s) {
    const double x = st.x, y = st.y, hgt = st.hgt;
    std::vector<int> cast = cast_.value_or(std::vector<int>{});
    const QString poz = st.poz.isEmpty() ? list_plechov_orez(st.t) : st.poz;
    if (cast.empty()) {
        Vysledok r(poz, st.n, st.profil, st.L);
        r.zdroj = ZDROJ;
        r.kontrola << u"štítok „"_s + list_plechov_orez(st.t) + u"“: pohľad profilu pod ním sa nenašiel — ručne"_s;
        return {{r}, s.oblast_stitku(st, {})};
    }
    std::vector<double> vynechane;
    std::tie(cast, vynechane) = _bez_cudzich_pohladov(st, sk, rz, cast);
    double X0 = INFINITY, Y0 = INFINITY, X1 = -INFINITY, Y1 = -INFINITY;
    for (int j : cast) {
        X0 = std::min(X0, rz[size_t(j)].x0);
        Y0 = std::min(Y0, rz[size_t(j)].y0);
        X1 = std::max(X1, rz[size_t(j)].x1);
        Y1 = std::max(Y1, rz[size_t(j)].y1);
    }
    const double hore_ = Y1 > y ? Y1 + 6 * hgt : y + 1.5 * hgt;
    plochy::Texty tx_c;
    for (const auto& t : texty)
        if (X0 - 6 * hgt <= t.x && t.x <= X1 + 6 * hgt && Y0 - 6 * hgt <= t.y && t.y <= hore_) tx_c.push_back(t);
    std::vector<Vysledok> rs;
    double stupne = 0.0;
    {
        Nastav profil(doc, dd::VLB_PROFIL, st.profil, std::any());
        Nastav mierka(doc, dd::VLB_MIERKA_STITKU, mierka_any(st.mierka), std::any());
        Nastav retaz(doc, dd::VLB_RETAZ, false, false);
        std::vector<plochy::Prvky> pohlady_c;
        for (int j : cast) pohlady_c.push_back(sk[size_t(j)]);
        std::vector<plochy::Prvky> geo_c;
        std::tie(geo_c, stupne) = _bez_stupna_rury(st, pohlady_c);
        rs = s.diel(path, doc, tx_c, geo_c, jedn, len_eur);
        long long chyby = _chyby_dielov(rs, s);
        if (chyby != 0) {
            doc.set_attr(dd::VLB_RETAZ, true);
            std::vector<Vysledok> rs2 = s.diel(path, doc, tx_c, geo_c, jedn, len_eur);
            const long long ch2 = _chyby_dielov(rs2, s);
            if (ch2 < chyby) {
                rs = std::move(rs2);
                chyby = ch2;
            }
        }
        if (chyby != 0 && plochy::vlb_cislo(doc, dd::VLB_MIERKA_STITKU).value_or(0.0) != 0.0) {
            doc.set_attr(dd::VLB_RETAZ, false);
            rs = _diel_mierka_neskoro(path, doc, tx_c, geo_c, jedn, len_eur, std::move(rs), {false, true}, s);
        }
    }
    const double sir = _sirka_stitku(st);
    const plochy::Rozsah obl{std::min(X0, x) - 6 * hgt, Y0 - 6 * hgt, std::max(X1, x + sir) + 6 * hgt,
                             std::max(Y1 + 6 * hgt, y + 3 * hgt)};
    for (Vysledok& r : rs) {
        udaje_stitku(r, poz, st.n, st.akost);
        if (r.dlzka != 0.0 && !sedi_so_stitkom(r.dlzka, st.L, st))
            r.kontrola << u"dĺžka z kresby "_s + py::qfmt_g(r.dlzka) + u" nesedí so štítkom "_s + py::qfmt_g(st.L) +
                              u" — ručne"_s;
        else
            bez_dlzky_z_kresby(r);
        r.info << u"list profilov ("_s + QString::number(stitky.size()) + u" štítkov) — profil zo štítku „"_s +
                      list_plechov_orez(st.t) + u"“ a pohľadov pod ním"_s;
        if (!vynechane.empty()) {
            QStringList v;
            for (double h : vynechane) v << py::qfmt_g(h) + u" mm"_s;
            r.info << u"vynechané pohľady bez dier a výrezov, ktorých výška nesedí s profilom (cudzí pohľad pod "
                      u"štítkom): "_s +
                          v.join(u", "_s);
        }
        if (stupne != 0.0)
            r.varovania << u"rúra kreslená so stupňom obrysu "_s + py::qfmt_g(stupne) +
                               u" mm (zúžený / osadený koniec?) — NC1 má len rovný rez na dĺžku, tvarovanie konca "
                               u"podľa výkresu — overiť"_s;
    }
    return {std::move(rs), obl};
}

// ---------------------------------------------------------------------------
// The sheet

namespace {

struct List {
    const QString& path;
    dxf::entities::Document& doc;
    const plochy::Texty& texty;
    const std::vector<StitokPlechu>& stitky;
    const plochy::Jedn& jedn;
    bool len_eur;
    const SluzbyPlechov& s;
    std::vector<plochy::Prvky> sk;
    std::vector<plochy::Rozsah> rz;
    std::vector<std::optional<int>> vyber;
    std::vector<plochy::PrvokC> samostatne;
    std::vector<Vysledok> out;
    // Where the texts stand that each record's reading took as its part's
    // (round its views and up to its label), by record.
    std::vector<std::optional<plochy::Rozsah>> okolia;
    // The sheet's views, texts, labels and standalone circles (their centres)
    // by place, and how many labels chose each view.
    std::vector<plochy::Rozsah> body_textov, body_stitkov, stredy_kruhov;
    std::unique_ptr<MriezkaRozsahov> m_pohlady, m_texty, m_stitky, m_kruhy;
    std::vector<int> volili;
    double najvacsi_polomer = 0.0;  // of the standalone circles
    // The views some label's reading took (or tried, for a profile).
    std::vector<char> pouzite;
    // The records written as the label's rectangle because no view stands
    // under the label: (record, label).
    std::vector<std::pair<size_t, int>> bez_pohladu{};
    // Per view: 1 when the readings of the labels over it gave only manual
    // records, one of a size other than its label's (it may hold another
    // label's part too), 2 when one gave a part.
    std::vector<char> vydarene{};
    // The sheet's DIMENSION entities, in the drawing's units.
    std::vector<plochy::Kota> koty_dimension{};
    // The dimensions drawn as two ends and a figure text, every pairing
    // whatever the scale (`zdroj` "text"), and those whose text is no
    // figure (`zdroj` the text).
    std::vector<plochy::Kota> koty_sipok{}, koty_poskodene{};
};

// Whether both feet of dimension `k` stand on the view `bb`.
bool nohy_na_pohlade(const plochy::Kota& k, const plochy::Rozsah& bb) {
    const double tol = std::max(0.01 * std::max(bb.x1 - bb.x0, bb.y1 - bb.y0), 1e-6);
    const auto na = [&](const drawing::diely::Bod& b) {
        return b.x >= bb.x0 - tol && b.x <= bb.x1 + tol && b.y >= bb.y0 - tol && b.y <= bb.y1 + tol;
    };
    return na(k.a) && na(k.b);
}

// A DIMENSION whose text states a figure other than the span its feet
// measure, both feet on the view `bb` (a hole's place from an edge, a
// distance between holes): the text and the drawing state two places, and
// the hole the NC1 takes from the drawing would not be the one the text
// gives. Held as every reader holds a dimension's text against its span, at
// the label's scale `m` (mm per drawn unit); a disagreement names both.
void kota_proti_kresbe(const plochy::Kota& k, Vysledok& r, const plochy::Rozsah& bb, const StitokPlechu& st, double m) {
    if (!nohy_na_pohlade(k, bb)) return;
    const double kresba = (k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y)) * m;
    if (!drawing::diery::kota_mimo_kresby(k.hodnota, kresba, m)) return;
    const QString t = u"kóta "_s + py::qfmt_g(k.hodnota) + u" pri pohľade štítku „"_s + list_plechov_orez(st.t) +
                      u"“ meria v kresbe "_s + py::qfmt_g(py::round(kresba, 2)) + u" (mierka 1:"_s +
                      py::qfmt_g(*st.mierka) + u") — text kóty a kresba uvádzajú iný rozmer, ručne"_s;
    if (!r.kontrola.contains(t)) r.kontrola << t;
}

// A DIMENSION that shows its span times its linear factor, both feet on the
// view `bb`, states the view's scale: the factor. Held against the label's
// scale, which the drawing at the label's sizes agrees with: a factor that
// is a drawing scale other than the label's states a second scale of the
// view, and which one holds cannot be told (the part manual naming both);
// one that is no drawing scale (100: a style set up for drawings in metres
// with figures in centimetres) states no scale of this view, its figures
// named beside the label's in a warning.
void merana_proti_stitku(const plochy::Kota& k, Vysledok& r, const plochy::Rozsah& bb, const StitokPlechu& st,
                         double m) {
    if (!nohy_na_pohlade(k, bb)) return;
    const double kresba = (k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y)) * m;
    if (!(kresba > 1e-6) || !drawing::diery::kota_mimo_kresby(k.hodnota, kresba, m)) return;
    const double mierka_kot = *st.mierka * k.hodnota / kresba;
    const bool je_mierka = std::any_of(plochy::MIERKY.begin(), plochy::MIERKY.end(),
                                       [&](double q) { return std::fabs(mierka_kot / q - 1.0) <= 0.005; });
    const QString faktor =
        k.zdroj.startsWith(QLatin1String("dimlfac:")) ? k.zdroj.section(QLatin1Char(':'), 1) : u"1"_s;
    const QString oba = u"kóta "_s + py::qfmt_g(k.hodnota) + u" (DIMLFAC "_s + faktor + u") pri pohľade štítku „"_s +
                        list_plechov_orez(st.t) + u"“, ktorý v mierke štítku 1:"_s + py::qfmt_g(*st.mierka) +
                        u" meria "_s + py::qfmt_g(py::round(kresba, 1));
    if (je_mierka) {
        const QString t = oba + u" — kóty udávajú mierku 1:"_s + py::qfmt_g(py::round(mierka_kot, 3)) +
                          u", štítok 1:"_s + py::qfmt_g(*st.mierka) + u"; ktorá platí, sa určiť nedá, ručne"_s;
        if (!r.kontrola.contains(t)) r.kontrola << t;
        return;
    }
    const QString t = oba + u" — DIMLFAC kót nie je mierka kresby; rozmer zo štítku a kresby, over"_s;
    if (!r.varovania.contains(t)) r.varovania << t;
}

// A dimension across the whole view `bb` whose text states its figure (a
// DIMENSION, or two dimension ends and a figure text between them) is a
// statement of the plate's size: held against the label, which the drawing
// at the label's scale agrees with. A disagreement names both. A DIMENSION
// over part of the view is held against its span (kota_proti_kresbe).
void koty_proti_stitku(const List& l, Vysledok& r, const plochy::Rozsah& bb, const StitokPlechu& st, double L_,
                       double w_) {
    if (!nenulove(st.mierka)) return;
    const double m = *st.mierka * l.jedn.mm;
    const double sir = bb.x1 - bb.x0, vys = bb.y1 - bb.y0;
    std::vector<std::pair<const plochy::Kota*, bool>> koty;  // (the dimension, its text no figure)
    for (const std::vector<plochy::Kota>* z : {&l.koty_dimension, &l.koty_sipok, &l.koty_poskodene})
        for (const plochy::Kota& k : *z) koty.emplace_back(&k, z == &l.koty_poskodene);
    for (const auto& [kp, poskodena] : koty) {
        const plochy::Kota& k = *kp;
        const bool dimension = kp >= l.koty_dimension.data() && kp < l.koty_dimension.data() + l.koty_dimension.size();
        if (!poskodena && k.zdroj != QLatin1String("text")) {
            if (dimension) merana_proti_stitku(k, r, bb, st, m);
            continue;
        }
        const double od = k.vodorovna ? k.a.x : k.a.y, po = k.vodorovna ? k.b.x : k.b.y;
        const double z = k.vodorovna ? bb.x0 : bb.y0, kon = k.vodorovna ? bb.x1 : bb.y1;
        const double rozpatie = k.vodorovna ? sir : vys, popri = k.vodorovna ? vys : sir;
        const double tol = std::max(0.01 * rozpatie, 1e-6);
        if (std::fabs(od - z) > tol || std::fabs(po - kon) > tol) {
            if (!poskodena && dimension) kota_proti_kresbe(k, r, bb, st, m);
            continue;
        }
        // The dimension line beside the view, not another view's.
        const double pri_od = k.vodorovna ? bb.y0 : bb.x0, pri_po = k.vodorovna ? bb.y1 : bb.x1;
        if (k.ciara < pri_od - popri - rozpatie || k.ciara > pri_po + popri + rozpatie) continue;
        const double kresba = rozpatie * m;
        const double stitok = std::fabs(kresba - L_) <= std::fabs(kresba - w_) ? L_ : w_;
        if (std::fabs(kresba - stitok) > 1.0) continue;
        if (poskodena) {
            // Its figure cannot be held against the label: named.
            const QString t = u"kóta "_s + base::figury::kota(k.zdroj).figura.vyhrada() + u" pri pohľade štítku „"_s +
                              list_plechov_orez(st.t) + u"“ (pohľad v mierke 1:"_s + py::qfmt_g(*st.mierka) +
                              u" má "_s + py::qfmt_g(py::round(kresba, 1)) + u") — ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola << t;
            continue;
        }
        if (drawing::diery::dlzky_sedia(k.hodnota, stitok)) continue;
        const QString t = u"kóta "_s + py::qfmt_g(k.hodnota) + u", štítok "_s + py::qfmt_g(stitok) + u" (štítok „"_s +
                          list_plechov_orez(st.t) + u"“, pohľad v mierke 1:"_s + py::qfmt_g(*st.mierka) + u" má "_s +
                          py::qfmt_g(py::round(kresba, 1)) + u") — ručne"_s;
        if (!r.kontrola.contains(t)) r.kontrola << t;
    }
}

// Whether the records of `l.out` from `od` on, read from the views `j`,
// hold a part: a view some label read as a part is read; one that gave only
// manual records, one of them of another size than its label states or with
// edges its label's section does not explain (another view drawn over it),
// may hold another part too.
void zaznac_pohlady(List& l, const std::vector<int>& j, size_t od) {
    if (l.out.size() <= od) return;
    const auto od_ = l.out.begin() + std::ptrdiff_t(od);
    const bool diel = std::any_of(od_, l.out.end(), [](const Vysledok& r) { return r.kontrola.isEmpty(); });
    const bool iny_rozmer = std::any_of(od_, l.out.end(), [](const Vysledok& r) {
        return std::any_of(r.kontrola.begin(), r.kontrola.end(), [](const QString& k) {
            return (k.startsWith(u"rozmer z kresby "_s) && k.contains(u"nesedí so štítkom"_s)) ||
                   (k.startsWith(u"pohľad "_s) && k.contains(u"nesedí"_s));
        });
    });
    if (!diel && !iny_rozmer) return;
    for (int v : j) l.vydarene[size_t(v)] = std::max<char>(l.vydarene[size_t(v)], diel ? 2 : 1);
}

std::vector<plochy::Rozsah> body(const plochy::Texty& t) {
    std::vector<plochy::Rozsah> out;
    out.reserve(t.size());
    for (const auto& x : t) out.push_back({x.x, x.y, x.x, x.y});
    return out;
}

// A label's figure that is no figure (a count of pieces, the position
// beside it, the scale under it) stops the NC1 files of the records the
// label gave (those of out from `od` on), each naming it.
void kontrola_stitku(std::vector<Vysledok>& out, size_t od, const StitokPlechu& st) {
    QStringList t;
    if (!st.pocet_text.isEmpty()) t << u"počet kusov "_s + st.pocet_text + u" sa nedá zapísať"_s;
    else if (!st.pocet_za.isEmpty())
        t << u"„"_s + st.pocet_za + u"“ za dĺžkou plechu môže meniť počet kusov — ktorý počet platí, sa určiť nedá"_s;
    else if (st.n < 1)
        t << u"počet kusov "_s + QString::number(st.n) + u" nie je kladný"_s;
    if (!st.hrubka_text.isEmpty()) t << u"hrúbka plechu "_s + st.hrubka_text;
    if (!st.rozmer_text.isEmpty()) t << u"rozmer plechu "_s + st.rozmer_text;
    if (!st.za_akostou.isEmpty())
        t << u"„"_s + st.za_akostou + u"“ za akosťou uvádza iný údaj ako štítok (hrúbka "_s + py::qfmt_g(st.hr) +
                 u", "_s + QString::number(st.n) + u" ks) — ktorý platí, sa určiť nedá"_s;
    if (!st.poz_text.isEmpty()) t << u"pozícia vedľa štítku "_s + st.poz_text;
    if (!st.mierka_text.isEmpty()) t << st.mierka_text;
    if (!st.zrkadlo_chyba.isEmpty()) t << st.zrkadlo_chyba;
    for (const QString& c : t)
        for (size_t i = od; i < out.size(); ++i)
            out[i].kontrola << u"štítok „"_s + list_plechov_orez(st.t) + u"“: "_s + c + u" — ručne"_s;
    // The mirrored pieces the label asks for: each of its parts gets its twin.
    if (st.zrkadlo && st.zrkadlo_chyba.isEmpty())
        for (size_t i = od; i < out.size(); ++i)
            if (out[i].zrkadlo.empty()) {
                out[i].zrkadlo.pozicia = out[i].pozicia + u"-Z"_s;
                out[i].zrkadlo.pocet = *st.zrkadlo;
                out[i].zrkadlo.z_poctu = st.zrkadlo_z_poctu;
                out[i].zrkadlo.dovod = u"štítok „"_s + list_plechov_orez(st.t) + u"“ aj zrkadlovo"_s;
            }
}

// The error of a part whose shape the drawing's units changed: as drawn,
// without the conversion, it is what its label says.
QString rozpor_jednotiek(const StitokPlechu& st, const plochy::Jedn& jedn, const QString& co) {
    return u"štítok „"_s + list_plechov_orez(st.t) + u"“: "_s + co + u" — rozpor s jednotkami výkresu ("_s +
           jedn.poznamka.value_or(QString()) + u"), diel ručne"_s;
}
bool prepocitany(const plochy::Jedn& jedn) { return jedn.mm != 1.0 && std::isfinite(jedn.mm) && jedn.mm > 0.0; }

// The manual-fix record of a label whose reading gave no part at all.
Vysledok bez_dielu(const StitokPlechu& st, const QString& poz, const QString& prof, double dlzka) {
    Vysledok r(poz, st.n, prof, dlzka);
    r.zdroj = ZDROJ;
    r.kontrola << u"štítok „"_s + list_plechov_orez(st.t) + u"“: z pohľadu pod ním sa diel neprečítal — ručne"_s;
    return r;
}

// A bent plate: the developed blank with bend lines; false when the label
// is no bent plate.
bool ohyb_plechu(List& l, const StitokPlechu& st, std::optional<int> i, double w_, double L_, const QString& poz,
                 const QString& prof) {
    static const py::Re OHYB(u"oh[ýy]ba"_s, py::RE_I);
    std::optional<QString> dovod;
    bool ohyb = false;
    l.m_texty->v_okne(st.x - 3 * st.hgt, st.y - 3 * st.hgt, st.x + 3 * st.hgt, st.y, [&](int j) {
        const auto& t = l.texty[size_t(j)];
        if (!ohyb && std::fabs(t.x - st.x) < 3 * st.hgt && 0 < st.y - t.y && st.y - t.y < 3 * st.hgt &&
            OHYB.hladaj(t.text))
            ohyb = true;
    });
    if (!ohyb && i && nenulove(st.mierka) && _hladky_pas(l.sk[size_t(*i)], l.rz[size_t(*i)])) {
        const double v_ = (l.rz[size_t(*i)].y1 - l.rz[size_t(*i)].y0) * *st.mierka;
        if (!rozmer_sedi(v_, w_) && !rozmer_sedi(v_, L_) && !rozmer_sedi(v_, st.hr))
            dovod = u"pohľad pod štítkom je "_s + py::qfmt_g(py::round(v_, 1)) + u" mm vysoký (nie šírka "_s +
                    py::qfmt_g(w_) + u" ani hrúbka "_s + py::qfmt_g(st.hr) + u") a bez dier — ohýbaný plech"_s;
    }
    if (!ohyb && !dovod) return false;
    Vysledok r = plech(poz, st.n, prof, L_, w_, st.hr);
    r.akost = st.akost;
    if (dovod && prepocitany(l.jedn)) {
        // Bent only in the converted units: as drawn, the strip's height is
        // one of the label's sizes, a flat plate.
        const double v_ = (l.rz[size_t(*i)].y1 - l.rz[size_t(*i)].y0) * *st.mierka, v0 = v_ / l.jedn.mm;
        if (rozmer_sedi(v0, w_) || rozmer_sedi(v0, L_) || rozmer_sedi(v0, st.hr))
            r.kontrola << rozpor_jednotiek(st, l.jedn,
                                           u"pohľad pod ním je v kresbe plochý plech "_s +
                                               py::qfmt_g(py::round(v0, 1)) + u" mm vysoký, prepočítaný je "_s +
                                               py::qfmt_g(py::round(v_, 1)) + u" mm vysoký (ako ohýbaný plech)"_s);
    }
    const QString zaciatok = u"ohýbať — NC1 = rozvinutý prístrih "_s + py::qfmt_g(st.a) + u" × "_s + py::qfmt_g(st.b) +
                             u" zo štítku „"_s + list_plechov_orez(st.t) + u"“"_s;
    std::optional<int> druhy;
    bool hotovo = false;
    if (dovod) {
        if (auto pr_ = _prierez_ohybu(st, l.stitky, l.sk, l.rz, i, st.hr, w_)) {
            const auto ka = _ka_z_prierezu(pr_->first, st.hr, L_, w_, st.akost);
            // a cross-section without bends counts as none: the section view follows
            if (!ka.empty()) {
                QStringList ram, ohyby;
                for (double d : pr_->first.ramena) ram << py::qfmt_f(d, 1);
                for (const auto& o : ka)
                    ohyby << u"ohyb "_s + py::qfmt_f(std::fabs(o.uhol), 1) + u"° na y "_s + py::qfmt_f(o.y1, 2) +
                                 u", R"_s + py::qfmt_g(o.R);
                for (const auto& o : ka) r.ka.push_back(o);
                r.info << u"ohýbaný plech: prierez z pohľadov pod štítkom (vnútorné dĺžky ramien "_s +
                              ram.join(u", "_s) + u", rozvinutá šírka "_s + py::qfmt_f(pr_->first.sirka, 2) +
                              u" pri štítku "_s + py::qfmt_g(w_) + u") — "_s + ohyby.join(u"; "_s);
                r.varovania << zaciatok + u" s čiarou ohybu (KA); vnútorný polomer R"_s + py::qfmt_g(ka.front().R) +
                                   u" podľa hrúbky (výkres ho neudáva) — overiť"_s;
                druhy = pr_->second;
                hotovo = true;
            }
        }
    }
    if (!hotovo) {
        if (auto kr_ = _ka_z_rezu(st, l.sk, l.rz, st.hr, w_, L_, st.akost)) {
            for (const auto& o : kr_->ka) r.ka.push_back(o);
            r.info << kr_->popis;
            r.varovania << zaciatok + u" s čiarou ohybu (KA) z rezu; polomer R"_s + py::qfmt_g(kr_->ka.front().R) +
                               u" dopočítaný z rozvinutej šírky, smer ohybu podľa výkresu — overiť"_s;
            druhy = kr_->pohlad;
        } else {
            QString w = zaciatok + u"; ohyby (a diery, ak sú) podľa výkresu — overiť"_s;
            if (dovod) w += u" ("_s + *dovod + u")"_s;
            r.varovania << w;
        }
    }
    std::vector<plochy::Rozsah> boxy;
    if (i) boxy.push_back(l.rz[size_t(*i)]), l.pouzite[size_t(*i)] = 1;
    if (druhy) boxy.push_back(l.rz[size_t(*druhy)]), l.pouzite[size_t(*druhy)] = 1;
    l.s.zapis_oblasti(l.path, l.doc, {r}, l.s.oblast_stitku(st, boxy));
    l.out.push_back(std::move(r));
    return true;
}

// A plate label that states no scale (the first notation has no scale line;
// a sheet may leave it out): the scale is the standard one at which its
// view's drawn extent is the label's sizes, each within 1 mm; none where
// no standard scale fits both. A scale line that is no scale stays named.
StitokPlechu s_mierkou_pohladu(const List& l, const StitokPlechu& st, std::optional<int> i, double w_, double L_) {
    if (nenulove(st.mierka) || !st.mierka_text.isEmpty() || !i || size_t(*i) >= l.rz.size()) return st;
    const plochy::Rozsah& bb = l.rz[size_t(*i)];
    const double sir = bb.x1 - bb.x0, vys = bb.y1 - bb.y0;
    for (const double m : tekla::_STD_MIERKY) {
        const bool sedi = (std::fabs(sir * m - L_) <= 1.0 && std::fabs(vys * m - w_) <= 1.0) ||
                          (std::fabs(sir * m - w_) <= 1.0 && std::fabs(vys * m - L_) <= 1.0);
        if (!sedi) continue;
        StitokPlechu s = st;
        s.mierka = m;
        return s;
    }
    return st;
}

// A flat plate, a disc, a blank without a view or a shared view.
void plech_stitku(List& l, const StitokPlechu& st, int k, std::optional<int> i, double w_, double L_,
                  const QString& poz, QString prof) {
    const double x = st.x, y = st.y, hgt = st.hgt, sir = _sirka_stitku(st);
    if (!i) {
        std::vector<const plochy::PrvokC*> kr;
        l.m_kruhy->v_okne(x - 2 * hgt, y - 15 * hgt - l.najvacsi_polomer, x + sir, y, [&](int j) {
            const plochy::PrvokC& c = l.samostatne[size_t(j)];
            if (c.cy + c.r < y && y - (c.cy + c.r) <= 15 * hgt && x - 2 * hgt <= c.cx && c.cx <= x + sir)
                kr.push_back(&c);
        });
        const double m_ = nenulove(st.mierka) ? *st.mierka : 1.0;
        if (kr.size() == 1 && std::fabs(st.a - st.b) <= 0.5 && std::fabs(2 * kr[0]->r * m_ - st.a) <= 1.0) {
            const double R = py::round(st.a / 2, 2);
            Vysledok r = plech(poz, st.n, prof, st.a, st.a, st.hr);
            r.akost = st.akost;
            r.ak.insert_or_assign(QStringLiteral("v"), drawing::diery::Obrys{drawing::diery::bod(0.0, R, R),
                                                                             drawing::diery::bod(st.a, R, R)});
            r.info << u"kotúč Ø"_s + py::qfmt_g(st.a) + u" zo štítku „"_s + list_plechov_orez(st.t) +
                          u"“ a kružnice pod ním (mierka 1:"_s + py::qfmt_g(m_) + u")"_s;
            const plochy::PrvokC& c = *kr[0];
            const plochy::Rozsah kruh{c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r};
            plochy::poznac_ucet(r, plochy::prvky_v_oblastiach(l.doc, {kruh}), plochy::mm_suboru(l.doc, m_));
            l.s.zapis_oblasti(l.path, l.doc, {r}, l.s.oblast_stitku(st, {kruh}));
            l.out.push_back(std::move(r));
            return;
        }
        Vysledok r = plech(poz, st.n, prof, L_, w_, st.hr);
        r.akost = st.akost;
        // A disc only in the drawing's own units: the conversion made its
        // circle too large for the label, and the part a rectangle.
        if (prepocitany(l.jedn) && kr.size() == 1 && std::fabs(st.a - st.b) <= 0.5 &&
            std::fabs(2 * kr[0]->r / l.jedn.mm * m_ - st.a) <= 1.0)
            r.kontrola << rozpor_jednotiek(st, l.jedn,
                                           u"kružnica pod ním je v kresbe kotúč Ø"_s +
                                               py::qfmt_g(py::round(2 * kr[0]->r / l.jedn.mm * m_, 1)) +
                                               u", prepočítaná má Ø"_s + py::qfmt_g(py::round(2 * kr[0]->r * m_, 1)) +
                                               u" (NC1 by bol obdĺžnik)"_s);
        // Without a view, neither the plate's shape nor its holes are drawn:
        // a rectangle of the label's sizes would pass them over.
        r.kontrola << u"štítok „"_s + list_plechov_orez(st.t) +
                          u"“: pod štítkom nie je nakreslený pohľad — obdĺžnik "_s + py::qfmt_g(L_) + u" × "_s +
                          py::qfmt_g(w_) + u" zo štítku by bol bez tvaru a dier dielu, diel ručne podľa výkresu"_s;
        l.s.zapis_oblasti(l.path, l.doc, {r}, l.s.oblast_stitku(st, {}));
        l.bez_pohladu.emplace_back(l.out.size(), k);
        l.out.push_back(std::move(r));
        return;
    }
    l.pouzite[size_t(*i)] = 1;
    if (l.volili[size_t(*i)] > 1) {
        Vysledok r(poz, st.n, prof, L_);
        r.zdroj = ZDROJ;
        r.kontrola << u"štítok „"_s + list_plechov_orez(st.t) +
                          u"“: pohľad plechu pod ním sa nenašiel jednoznačne — ručne"_s;
        l.s.zapis_oblasti(l.path, l.doc, {r}, l.s.oblast_stitku(st, {}));
        l.out.push_back(std::move(r));
        return;
    }
    const plochy::Rozsah bb = l.rz[size_t(*i)];
    // A label of the second notation states which size is the length
    // ("P12x150-250": 250 long). Its view drawn with that length upright is
    // read in the drawing's frame and turned into the label's at the end.
    const QString prof_stitku = prof;
    const bool na_dlzku = bb.y1 - bb.y0 > bb.x1 - bb.x0 && st.druh == StitokPlechu::Druh::Plech2 && st.b > st.a;
    if (bb.y1 - bb.y0 > bb.x1 - bb.x0 && st.a != st.b) {
        w_ = std::max(st.a, st.b);
        L_ = std::min(st.a, st.b);
        prof = u"PL"_s + py::qfmt_g(st.hr) + u"*"_s + py::qfmt_g(w_);
    }
    plochy::Texty tx_c;
    l.m_texty->v_okne(bb.x0 - 4 * hgt, bb.y0 - 6 * hgt, bb.x1 + 6 * hgt, y + hgt, [&](int j) {
        const auto& t = l.texty[size_t(j)];
        if (bb.x0 - 4 * hgt <= t.x && t.x <= bb.x1 + 6 * hgt && bb.y0 - 6 * hgt <= t.y && t.y <= y + hgt)
            tx_c.push_back(t);
    });
    const std::vector<plochy::Prvky> pohlad{l.sk[size_t(*i)]};
    std::vector<Vysledok> rs;
    {
        Nastav profil(l.doc, dd::VLB_PROFIL, prof, std::any());
        Nastav mierka(l.doc, dd::VLB_MIERKA_STITKU, mierka_any(st.mierka), std::any());
        rs = l.s.diel(l.path, l.doc, tx_c, pohlad, l.jedn, l.len_eur);
        if (nenulove(st.mierka) && skore_dielov(rs, l.s) != std::pair<long long, long long>{0, 0})
            rs = _diel_mierka_neskoro(l.path, l.doc, tx_c, pohlad, l.jedn, l.len_eur, std::move(rs), {false}, l.s);
    }
    if (rs.size() == 1 && !rs[0].kontrola.isEmpty() && nenulove(st.mierka)) {
        if (const auto oz = obrys_z_prvkov(pohlad[0], *st.mierka)) {
            const double sir_ = oz->sirka, vys_ = oz->vyska;
            if (oz->natocenie) {
                const QString t = drawing::diery::text_natocenia(*oz->natocenie);
                if (!rs[0].kontrola.contains(t)) rs[0].kontrola << t;
            } else if ((sedi_so_stitkom(sir_, L_, st) && sedi_so_stitkom(vys_, w_, st)) ||
                       (sedi_so_stitkom(sir_, w_, st) && sedi_so_stitkom(vys_, L_, st))) {
                Vysledok r = plech(poz, st.n, u"PL"_s + py::qfmt_g(st.hr) + u"*"_s + py::qfmt_g(py::round(vys_, 1)),
                                   py::round(sir_, 2), py::round(vys_, 2), st.hr);
                drawing::diery::Obrys o;
                for (const auto& b : oz->body) o.push_back(drawing::diery::bod(b[0], b[1], b[2]));
                r.ak.insert_or_assign(QStringLiteral("v"), std::move(o));
                for (const auto& d : oz->diery) r.diery.emplace_back(QStringLiteral("v"), d[0], d[1], d[2]);
                r.info << u"obrys priamo z hrán pohľadu (úsečky a oblúky) — rozmer sedí so štítkom"_s;
                // The hole marks and diameters written in and beside the
                // view, as the part's own reading holds them.
                _kontrola_znaciek_dier(r, tx_c, l.jedn.mm, {}, {}, kruhy_pohladov(pohlad, *st.mierka));
                plochy::poznac_ucet(r, plochy::prvky_v_oblastiach(l.doc, {bb}), plochy::mm_suboru(l.doc, *st.mierka));
                rs = {std::move(r)};
            }
        }
    }
    if (rs.empty()) rs.push_back(bez_dielu(st, poz, prof, L_));
    for (Vysledok& r : rs) {
        udaje_stitku(r, poz, st.n, st.akost);
        if (r.dlzka != 0.0) {
            const double h1 = r.h != 0.0 ? r.h : w_, h2 = r.h != 0.0 ? r.h : L_;
            const bool sedi = (sedi_so_stitkom(r.dlzka, L_, st) && sedi_so_stitkom(h1, w_, st)) ||
                              (sedi_so_stitkom(r.dlzka, w_, st) && sedi_so_stitkom(h2, L_, st));
            if (!sedi) {
                r.kontrola << u"rozmer z kresby "_s + py::qfmt_g(r.dlzka) + u" × "_s + py::qfmt_g(r.h) +
                                  u" nesedí so štítkom "_s + py::qfmt_g(st.a) + u" × "_s + py::qfmt_g(st.b) +
                                  u" — ručne"_s;
                // As drawn, before the conversion, the size would fit.
                if (prepocitany(l.jedn)) {
                    const double d0 = r.dlzka / l.jedn.mm;
                    if (std::fabs(d0 - L_) <= 1.0 || std::fabs(d0 - w_) <= 1.0)
                        r.kontrola << rozpor_jednotiek(
                            st, l.jedn,
                            u"v kresbe bez prepočtu má plech dĺžku "_s + py::qfmt_g(py::round(d0, 1)) +
                                u" zo štítku, prepočítaný "_s + py::qfmt_g(py::round(r.dlzka, 1)));
                }
            } else
                bez_dlzky_z_kresby(r);
        } else {
            bez_dlzky_z_kresby(r);
        }
        koty_proti_stitku(l, r, bb, st, L_, w_);
        if (na_dlzku && sedi_so_stitkom(r.dlzka, L_, st) && sedi_so_stitkom(r.h, w_, st) &&
            plochy::otoc_na_dlzku(r, prof_stitku))
            r.info << u"pohľad kreslený zvislo — plech otočený o 90°, dĺžka "_s + py::qfmt_g(r.dlzka) +
                          u" pozdĺž x ako na štítku „"_s + list_plechov_orez(st.t) + u"“"_s;
        r.info << u"list plechov ("_s + QString::number(l.stitky.size()) + u" štítkov) — plech zo štítku „"_s +
                      list_plechov_orez(st.t) + u"“ a pohľadu pod ním"_s;
    }
    (void)k;
    const plochy::Rozsah box{std::min(bb.x0, x) - 6 * hgt, bb.y0 - 6 * hgt, std::max(bb.x1, x + sir) + 6 * hgt,
                             std::max(bb.y1, y + 3 * hgt) + 2 * hgt};
    l.s.zapis_oblasti(l.path, l.doc, rs, box);
    l.okolia.resize(l.out.size());
    for (Vysledok& r : rs) l.out.push_back(std::move(r));
    l.okolia.resize(l.out.size(), plochy::Rozsah{bb.x0 - 4 * hgt, bb.y0 - 6 * hgt, bb.x1 + 6 * hgt, y + hgt});
}

std::pair<long long, long long> skore(const std::vector<Vysledok>& rs, const SluzbyPlechov& s) {
    long long bocne = 0;
    for (const Vysledok& r : rs)
        for (const QString& v : r.varovania)
            if (v.contains(tekla::symboly_dier::LEN_V_BOCNOM_POHLADE)) ++bocne;
    return {_chyby_dielov(rs, s), bocne};
}

plochy::Rozsah spolu(const plochy::Rozsah& a, const plochy::Rozsah& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Every view of the sheet ends in a record. A view that no label's reading
// took is, by the text nearest above it as a label would stand: under a
// text no label was read from (one the notations do not read, or naming a
// section no table knows), a manual record of that text; else, beside a
// part that was read, that part's warning (its error when the view shows
// holes the reading never saw); else a manual record of a view without a
// label.
void nepouzite_pohlady(List& l, std::vector<std::optional<plochy::Rozsah>>& oblasti, std::vector<int>& stitok_zaznamu) {
    std::vector<int> volne;
    for (size_t j = 0; j < l.sk.size(); ++j)
        if (!l.pouzite[j] && !l.sk[j].empty()) volne.push_back(int(j));
    // A label with no view under it, on a sheet that holds a view no label
    // read or one whose label's reading failed: that view may show its part,
    // drawn apart or over another's. No rectangle without its holes is
    // written; the record names the nearest such view.
    auto ina = [&](int j) { return !l.sk[size_t(j)].empty() && (!l.pouzite[size_t(j)] || l.vydarene[size_t(j)] == 1); };
    if (!volne.empty() || std::find(l.vydarene.begin(), l.vydarene.end(), 1) != l.vydarene.end())
        for (const auto& [i, k] : l.bez_pohladu) {
            const StitokPlechu& st = l.stitky[size_t(k)];
            auto vzd = [&](int j) {
                const plochy::Rozsah& b = l.rz[size_t(j)];
                return std::hypot(std::max({b.x0 - st.x, 0.0, st.x - b.x1}), std::max({b.y0 - st.y, 0.0, st.y - b.y1}));
            };
            // The window widens until it holds one (the sheet holds some).
            std::optional<int> naj;
            for (double r = 20 * st.hgt; !naj && std::isfinite(r); r *= 4)
                l.m_pohlady->v_okne(st.x - r, st.y - r, st.x + r, st.y + r, [&](int j) {
                    if (!ina(j) || vzd(j) > r) return;
                    if (!naj || vzd(j) < vzd(*naj) || (vzd(j) == vzd(*naj) && j < *naj)) naj = j;
                });
            if (!naj) continue;
            Vysledok& r = l.out[i];
            const QString t = list_plechov_orez(st.t);
            r.kontrola.removeIf(
                [&](const QString& v) { return v.startsWith(u"štítok „"_s + t + u"“: pod štítkom nie je"_s); });
            r.kontrola << u"štítok „"_s + t + u"“: pod štítkom nie je nakreslený pohľad a na liste je pohľad, "_s +
                              (l.pouzite[size_t(*naj)] ? u"ktorý čítanie iného štítku neprečítalo"_s
                                                       : u"ktorý žiadny štítok neprečítal"_s) +
                              u" ("_s + kresba::opis_pohladu(l.rz[size_t(*naj)]) +
                              u") — či je to pohľad tohto dielu, výkres neurčuje; obdĺžnik zo štítku by bol bez jeho "_s
                              u"dier, ručne"_s;
        }
    if (volne.empty()) return;
    std::set<std::tuple<double, double, QString>> citane;
    for (const StitokPlechu& st : l.stitky) citane.insert({st.x, st.y, st.t});
    // A text written as labels are: a count or size joined by x, or "ks".
    static const py::Re AKO_STITOK(u"\\d\\s*[x×]|[x×]\\s*\\d|\\d\\s*ks\\b"_s, py::RE_I);
    auto vyska = [](const plochy::TextovyZaznam& t) { return t.h != 0.0 && std::isfinite(t.h) ? t.h : 3.0; };
    double h_max = 3.0, sir_max = 0.0;
    for (const plochy::TextovyZaznam& t : l.texty) {
        h_max = std::max(h_max, vyska(t));
        sir_max = std::max(sir_max, 0.6 * vyska(t) * double(py::cp_len(t.text)));
    }
    auto ako_stitok = [&](int i) {
        const plochy::TextovyZaznam& t = l.texty[size_t(i)];
        StitokPlechu st;
        st.t = t.text;
        st.x = t.x;
        st.y = t.y;
        st.hgt = vyska(t);
        st.rot = t.rot;
        st.vzad = t.vzad;
        st.dolu = t.dolu;
        return st;
    };
    // The text a label under which the view would stand, none when there is none.
    auto text_nad = [&](const plochy::Rozsah& r) {
        std::optional<int> best;
        double best_d = 0.0;
        l.m_texty->v_okne(r.x0 - sir_max, r.y1, r.x1 + 2 * h_max, r.y1 + 15 * h_max, [&](int i) {
            const plochy::TextovyZaznam& t = l.texty[size_t(i)];
            const QString orez = list_plechov_orez(t.text);
            if (orez.isEmpty() || !std::isfinite(t.x) || !std::isfinite(t.y) || citane.count({t.x, t.y, t.text}))
                return;
            if (plochy::cislo_textu(orez) || _je_pozicia(orez) || plochy::_mierka_akost(t.text).hasMatch() ||
                !AKO_STITOK.hladaj(orez))
                return;
            if (!_pod_stitkom(ako_stitok(i), r)) return;
            const double d = t.y - r.y1;
            if (!best || d < best_d || (d == best_d && i < *best)) best = i, best_d = d;
        });
        return best;
    };
    const size_t n0 = l.out.size();
    // The read part whose region (six label heights around it) holds the
    // view's middle, or whose label the view stands under; the nearest
    // first. The regions and the labels' records are found by place.
    std::vector<size_t> s_oblastou;
    std::vector<plochy::Rozsah> okolia;
    std::vector<std::vector<size_t>> zaznamy_stitku(l.stitky.size());
    for (size_t i = 0; i < n0; ++i) {
        if (!oblasti[i] || stitok_zaznamu[i] < 0) continue;
        const plochy::Rozsah& o = *oblasti[i];
        const double m = 6 * l.stitky[size_t(stitok_zaznamu[i])].hgt;
        s_oblastou.push_back(i);
        okolia.push_back({o.x0 - m, o.y0 - m, o.x1 + m, o.y1 + m});
        zaznamy_stitku[size_t(stitok_zaznamu[i])].push_back(i);
    }
    const MriezkaRozsahov m_okolia(okolia);
    double sir_stitku = 0.0, h_stitku = 3.0;
    for (const StitokPlechu& st : l.stitky)
        sir_stitku = std::max(sir_stitku, _sirka_stitku(st)), h_stitku = std::max(h_stitku, st.hgt);
    auto diel_pri = [&](const plochy::Rozsah& r) {
        const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
        std::optional<size_t> best;
        double best_d = 0.0;
        auto skus = [&](size_t i) {
            const plochy::Rozsah& o = *oblasti[i];
            const double d = std::hypot(std::max({o.x0 - cx, 0.0, cx - o.x1}), std::max({o.y0 - cy, 0.0, cy - o.y1}));
            if (!best || d < best_d || (d == best_d && i < *best)) best = i, best_d = d;
        };
        m_okolia.v_okne(cx, cy, cx, cy, [&](int q) {
            const plochy::Rozsah& o = okolia[size_t(q)];
            if (o.x0 <= cx && cx <= o.x1 && o.y0 <= cy && cy <= o.y1) skus(s_oblastou[size_t(q)]);
        });
        l.m_stitky->v_okne(r.x0 - 2 * h_stitku - sir_stitku, r.y1, r.x1 + 2 * h_stitku, r.y1 + 15 * h_stitku,
                           [&](int k) {
                               if (!_pod_stitkom(l.stitky[size_t(k)], r)) return;
                               for (size_t i : zaznamy_stitku[size_t(k)]) skus(i);
                           });
        return best;
    };
    std::map<int, std::vector<int>> pod_textom;  // text index -> its views
    std::vector<int> bez_stitku;
    for (int j : volne) {
        const plochy::Rozsah& r = l.rz[size_t(j)];
        if (const std::optional<int> t = text_nad(r)) {
            pod_textom[*t].push_back(j);
            continue;
        }
        if (const std::optional<size_t> i = diel_pri(r)) {
            Vysledok& d = l.out[*i];
            const QString st = list_plechov_orez(l.stitky[size_t(stitok_zaznamu[*i])].t);
            if (kresba::pohlad_s_dierami(l.sk[size_t(j)], r))
                d.kontrola << u"pohľad s dierami pri štítku „"_s + st + u"“ ("_s + kresba::opis_pohladu(r) +
                                  u") sa pri čítaní dielu nepoužil — NC1 by bol bez jeho dier; ručne"_s;
            else
                d.varovania << u"pohľad pri štítku „"_s + st + u"“ ("_s + kresba::opis_pohladu(r) +
                                   u") sa pri čítaní dielu nepoužil — overiť"_s;
            plochy::pomenuj_v_ucte(d, plochy::prvky_v_oblastiach(l.doc, {r}));
            continue;
        }
        bez_stitku.push_back(j);
    }
    const QString kmen = QFileInfo(l.path).completeBaseName();
    // A mark a read label's position gave is that label's part's: no record
    // of another is written under it.
    QSet<QString> pozicie_stitkov;
    for (const StitokPlechu& st : l.stitky)
        if (!st.poz.isEmpty()) pozicie_stitkov.insert(st.poz);
    for (const auto& [ti, pohlady] : pod_textom) {
        const StitokPlechu st = ako_stitok(ti);
        const QString t = list_plechov_orez(st.t);
        // its position: the nearest position text to the right on its line
        const double sirka = 0.8 * st.hgt * (double(py::cp_len(st.t)) + 6.0);
        const std::optional<int> poz_i = text_za_stitkom(
            l.texty, st, sirka,
            [&](const plochy::Rozsah& b, const std::function<void(int)>& f) {
                l.m_texty->v_okne(b.x0, b.y0, b.x1, b.y1, f);
            },
            [&](int i) {
                const QString p = list_plechov_orez(l.texty[size_t(i)].text);
                return _je_pozicia(p) && !pozicie_stitkov.contains(p);
            });
        const QString poz = poz_i ? list_plechov_orez(l.texty[size_t(*poz_i)].text) : t;
        int n = 1;
        QString dovod =
            u"štítok „"_s + t + u"“ sa nedá prečítať (čaká sa napr. „2x P10x200-300“ alebo „2x HEA160x5950“)"_s;
        // Its count or its designation as the one reading of figures refuses it.
        static const py::Re POCET_A_OZN(u"^\\s*(\\S+?)\\s*[x×]\\s+(\\S+)"_s, py::RE_I);
        if (const QRegularExpressionMatch m = POCET_A_OZN.match(t); m.hasMatch()) {
            const base::figury::Figura f = base::figury::pocet(m.captured(1));
            const QString o = profiles::prierez::vyhrada_plechu(m.captured(2));
            if (!f.ok()) dovod += u": "_s + f.vyhrada();
            else if (!o.isEmpty())
                dovod += u": "_s + o;
        }
        if (const QRegularExpressionMatch m = plochy::_STITOK_PROFILU_RE().fullmatch(st.t); m.hasMatch()) {
            const QString meno = _profil_zorvand(m.captured(2));
            dovod = u"štítok „"_s + t + u"“: profil "_s + meno + u" nie je v tabuľke profilov"_s;
            if (const std::optional<long long> c = py::parse_int(m.captured(1)); c && *c >= 1 && *c <= INT_MAX)
                n = int(*c);
        }
        // Words beside its count that change it ("5x P8x150-250 pro Seite",
        // "4x … (4x + 1 spare)"), read with the count before the section: no
        // pieces read.
        static const py::Re ZA_POCTOM(u"^(\\S+)\\s+\\S*\\d\\S*"_s);
        std::optional<QString> slova = base::figury::menia_pocet(st.t);
        if (!slova) slova = base::figury::menia_pocet(QString(t).replace(ZA_POCTOM.qre(), u"\\1"_s));
        if (slova) {
            n = 0;
            dovod = u"štítok: "_s + base::figury::vyhrada_menia(t, *slova);
        }
        Vysledok r(poz, n, QString(), 0.0);
        r.zdroj = ZDROJ;
        r.kontrola << dovod + u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
        std::vector<plochy::Rozsah> boxy;
        plochy::Rozsah o = l.rz[size_t(pohlady.front())];
        for (int j : pohlady) boxy.push_back(l.rz[size_t(j)]), o = spolu(o, l.rz[size_t(j)]);
        StitokPlechu st_p = st;
        st_p.poz = poz_i ? poz : QString();
        l.s.zapis_oblasti(l.path, l.doc, {r}, l.s.oblast_stitku(st_p, boxy));
        l.out.push_back(std::move(r));
        oblasti.push_back(o);
        stitok_zaznamu.push_back(-1);
    }
    int cislo = 0;
    for (int j : bez_stitku) {
        const plochy::Rozsah& rz = l.rz[size_t(j)];
        Vysledok r(kmen + u"-pohľad"_s + QString::number(++cislo), 1, QString(), 0.0);
        r.zdroj = ZDROJ;
        r.kontrola << u"pohľad bez štítku ("_s + kresba::opis_pohladu(rz) + u") — diel sa z neho nečítal, ručne"_s;
        const double m = 6 * h_max;
        l.s.zapis_oblasti(l.path, l.doc, {r}, {rz.x0 - m, rz.y0 - m, rz.x1 + m, rz.y1 + m});
        l.out.push_back(std::move(r));
        oblasti.push_back(rz);
        stitok_zaznamu.push_back(-1);
    }
}

}  // namespace

std::vector<Vysledok> _list_plechov(const QString& path, dxf::entities::Document& doc, const plochy::Texty& texty,
                                    const std::vector<StitokPlechu>& stitky, const plochy::Jedn& jedn, bool len_eur,
                                    const SluzbyPlechov& s) {
    // the attributes are the document's shared state: one reading at a time
    std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(doc));
    // Every label's part is read from this one sheet, which no reading
    // changes: its dimension ends, thin lines, dimension entities and text
    // cells are read once for all of them.
    const kresba::DrzKoty koty_listu(doc);
    const plochy::DrzBunky bunky_listu(doc);
    List l{path, doc, texty, stitky, jedn, len_eur, s, {}, {}, {}, {}, {}};
    std::vector<plochy::Kota> koty;
    {
        const bool profily =
            std::any_of(stitky.begin(), stitky.end(), [](const StitokPlechu& st) { return !st.profil.isEmpty(); });
        Nastav retaz(doc, dd::VLB_RETAZ, profily, false);
        const std::vector<plochy::Sipka> sipky = s.sipky(doc);
        const std::vector<plochy::TenkaCiara> tenke = s.tenke_ciary(doc);
        std::optional<double> mierka;
        for (const auto& st : stitky)
            if (nenulove(st.mierka) && (!mierka || *st.mierka < *mierka)) mierka = *st.mierka;
        koty = s.koty(texty, sipky, mierka, tenke, jedn.mm);
        if (s.kandidati_kot) {
            for (const plochy::KandidatKoty& k : s.kandidati_kot(texty, sipky, tenke, jedn.mm, false))
                l.koty_sipok.push_back(
                    plochy::Kota{k.hodnota, k.a, k.b, k.vodorovna, k.vodorovna ? k.a.y : k.a.x, u"text"_s});
            for (const plochy::KandidatKoty& k : s.kandidati_kot(texty, sipky, tenke, jedn.mm, true))
                l.koty_poskodene.push_back(plochy::Kota{k.hodnota, k.a, k.b, k.vodorovna, k.vodorovna ? k.a.y : k.a.x,
                                                        texty[size_t(k.index_textu)].text});
        }
        std::vector<plochy::Kota> vsetky = koty;
        l.koty_dimension = s.koty_dimension(doc, jedn.mm);
        for (const plochy::Kota& k : l.koty_dimension) vsetky.push_back(k);
        std::vector<std::pair<double, double>> body_stitkov;
        for (const auto& st : stitky) body_stitkov.emplace_back(st.x, st.y);
        l.sk = s.pohlady(doc, vsetky, body_stitkov);
    }
    for (const plochy::Prvky& p : l.sk) l.rz.push_back(s.rozsah(p));
    l.pouzite.assign(l.sk.size(), 0);
    l.vydarene.assign(l.sk.size(), 0);
    l.m_pohlady = std::make_unique<MriezkaRozsahov>(l.rz);
    l.body_textov = body(texty);
    l.m_texty = std::make_unique<MriezkaRozsahov>(l.body_textov);
    for (const auto& st : stitky) l.body_stitkov.push_back({st.x, st.y, st.x, st.y});
    l.m_stitky = std::make_unique<MriezkaRozsahov>(l.body_stitkov);
    // The nearest view under each label (the lower index at equal gaps).
    // A view two labels choose is the one's that stands over it (its text
    // begins over the view's width) where the other stands beside it, or
    // the one's nearer across by more than a text height; the other takes
    // its next view that no label chose, or none. Where neither is plainly
    // the view's, both are left to choose it: each part manual.
    std::vector<std::vector<int>> kandidati(stitky.size());
    for (size_t k = 0; k < stitky.size(); ++k) {
        const StitokPlechu& st = stitky[k];
        l.m_pohlady->v_okne(st.x - 2 * st.hgt, st.y - 15 * st.hgt, st.x + _sirka_stitku(st), st.y, [&](int j) {
            if (_pod_stitkom(st, l.rz[size_t(j)])) kandidati[k].push_back(j);
        });
        std::sort(kandidati[k].begin(), kandidati[k].end(), [&](int a, int b) {
            const double da = st.y - l.rz[size_t(a)].y1, db = st.y - l.rz[size_t(b)].y1;
            return da < db || (da == db && a < b);
        });
        l.vyber.push_back(kandidati[k].empty() ? std::nullopt : std::optional<int>(kandidati[k].front()));
    }
    const auto vedla = [&](size_t k, int j) {
        const StitokPlechu& st = stitky[k];
        const plochy::Rozsah& r = l.rz[size_t(j)];
        return std::max({r.x0 - st.x, 0.0, st.x - r.x1});
    };
    std::vector<size_t> dalsi(stitky.size(), 1);  // each label's next candidate
    for (int kolo = 0; kolo < 4; ++kolo) {
        std::map<int, std::vector<size_t>> kto;
        for (size_t k = 0; k < stitky.size(); ++k)
            if (l.vyber[k]) kto[*l.vyber[k]].push_back(k);
        std::vector<char> zvoleny(l.rz.size(), 0);
        for (const auto& [j, ks] : kto) zvoleny[size_t(j)] = 1;
        bool zmena = false;
        for (auto& zaznam : kto) {
            const int j = zaznam.first;
            std::vector<size_t>& ks = zaznam.second;
            if (ks.size() < 2) continue;
            std::stable_sort(ks.begin(), ks.end(), [&](size_t a, size_t b) { return vedla(a, j) < vedla(b, j); });
            const double v0 = vedla(ks[0], j), v1 = vedla(ks[1], j);
            if (!((v0 == 0.0 && v1 > 0.0) || v1 - v0 > stitky[ks[0]].hgt)) continue;
            for (size_t q = 1; q < ks.size(); ++q) {
                const size_t k = ks[q];
                std::optional<int> nova;
                for (; dalsi[k] < kandidati[k].size() && !nova; ++dalsi[k])
                    if (!zvoleny[size_t(kandidati[k][dalsi[k]])]) nova = kandidati[k][dalsi[k]];
                l.vyber[k] = nova;
                if (nova) zvoleny[size_t(*nova)] = 1;
                zmena = true;
            }
        }
        if (!zmena) break;
    }
    l.volili.assign(l.rz.size(), 0);
    for (const std::optional<int>& v : l.vyber)
        if (v) ++l.volili[size_t(*v)];
    for (const plochy::Prvok& p : s.geometria(doc)) {
        const auto* c = p.ako<plochy::PrvokC>();
        if (!c) continue;
        bool vnutri = false;
        l.m_pohlady->v_okne(c->cx - c->r, c->cy - c->r, c->cx + c->r, c->cy + c->r, [&](int j) {
            const plochy::Rozsah& q = l.rz[size_t(j)];
            vnutri = vnutri || (q.x0 - 1e-6 <= c->cx - c->r && c->cx + c->r <= q.x1 + 1e-6 &&
                                q.y0 - 1e-6 <= c->cy - c->r && c->cy + c->r <= q.y1 + 1e-6);
        });
        if (!vnutri) l.samostatne.push_back(*c);
    }
    for (const plochy::PrvokC& c : l.samostatne) {
        l.stredy_kruhov.push_back({c.cx, c.cy, c.cx, c.cy});
        l.najvacsi_polomer = std::max(l.najvacsi_polomer, c.r);
    }
    l.m_kruhy = std::make_unique<MriezkaRozsahov>(l.stredy_kruhov);
    // How deep a window under a label can reach anything.
    double najnizsi_stitok = INFINITY, najnizsi_pohlad = INFINITY;
    for (const auto& st : stitky) najnizsi_stitok = std::min(najnizsi_stitok, st.y);
    for (const plochy::Rozsah& r : l.rz) najnizsi_pohlad = std::min(najnizsi_pohlad, r.y0);
    if (!std::isfinite(najnizsi_stitok)) najnizsi_stitok = -1e18;
    if (!std::isfinite(najnizsi_pohlad)) najnizsi_pohlad = -1e18;

    std::optional<PridelPohladov> pridel_prof, pridel_kota;
    const std::pair<long long, long long> CISTE{0, 0};
    // The region of the sheet each record was read from, and its label.
    std::vector<std::optional<plochy::Rozsah>> oblasti;
    std::vector<int> stitok_zaznamu;
    auto oblast_od = [&](size_t od, const plochy::Rozsah& o, int k) {
        oblasti.resize(l.out.size());
        stitok_zaznamu.resize(l.out.size(), -1);
        for (size_t i = od; i < l.out.size(); ++i) oblasti[i] = o, stitok_zaznamu[i] = k;
    };
    for (int k = 0; k < int(stitky.size()); ++k) {
        const StitokPlechu& st = stitky[size_t(k)];
        const size_t od = l.out.size();
        // Where the label looks for its part: under it, 15 text heights deep.
        const plochy::Rozsah pod_stitkom{st.x - 2 * st.hgt, st.y - 15 * st.hgt, st.x + _sirka_stitku(st), st.y};
        if (st.profil.isEmpty()) {
            const double w_ = std::min(st.a, st.b), L_ = std::max(st.a, st.b);
            const QString poz =
                !st.poz.isEmpty() ? st.poz
                                  : u"P"_s + py::qfmt_g(st.hr) + u"-"_s + py::qfmt_g(st.a) + u"x"_s + py::qfmt_g(st.b);
            const QString prof = u"PL"_s + py::qfmt_g(st.hr) + u"*"_s + py::qfmt_g(w_);
            const StitokPlechu st_m = s_mierkou_pohladu(l, st, l.vyber[size_t(k)], w_, L_);
            if (!ohyb_plechu(l, st_m, l.vyber[size_t(k)], w_, L_, poz, prof))
                plech_stitku(l, st_m, k, l.vyber[size_t(k)], w_, L_, poz, prof);
            if (st_m.mierka != st.mierka)
                for (size_t i = od; i < l.out.size(); ++i)
                    l.out[i].info << u"štítok „"_s + list_plechov_orez(st.t) + u"“ mierku neuvádza — mierka 1:"_s +
                                         py::qfmt_g(*st_m.mierka) +
                                         u" z pohľadu pod ním, jeho rozmer v nej sedí so štítkom"_s;
            // A label without a scale whose view is its sizes at no standard
            // scale: a record refused for it names the label's figures
            // beside the drawn view's.
            if (const std::optional<int> v = l.vyber[size_t(k)]; v && size_t(*v) < l.rz.size() &&
                                                                 !nenulove(st.mierka) && st.mierka_text.isEmpty() &&
                                                                 !nenulove(st_m.mierka)) {
                const plochy::Rozsah& bb = l.rz[size_t(*v)];
                const auto g = [](double x) { return py::qfmt_g(py::round(x, 1)); };
                const QString t = u"štítok „"_s + list_plechov_orez(st.t) + u"“ mierku neuvádza a pohľad pod ním ("_s +
                                  g(bb.x1 - bb.x0) + u" × "_s + g(bb.y1 - bb.y0) + u" v kresbe) nemá jeho rozmer "_s +
                                  g(L_) + u" × "_s + g(w_) + u" v žiadnej bežnej mierke — ručne"_s;
                for (size_t i = od; i < l.out.size(); ++i)
                    if (!l.out[i].kontrola.isEmpty() && !l.out[i].kontrola.contains(t)) l.out[i].kontrola << t;
            }
            if (const std::optional<int> v = l.vyber[size_t(k)]) zaznac_pohlady(l, {*v}, od);
            kontrola_stitku(l.out, od, st);
            oblast_od(od, l.vyber[size_t(k)] ? l.rz[size_t(*l.vyber[size_t(k)])] : pod_stitkom, k);
            continue;
        }
        const double sir = _sirka_stitku(st);
        // The next label down over the label's columns: the window deepens
        // until it holds one or reaches the sheet's lowest label.
        double dalsi = -1e18;
        for (double hlbka = 20 * st.hgt;; hlbka *= 4) {
            l.m_stitky->v_okne(st.x - 10 * st.hgt, st.y - hlbka, st.x + sir, st.y, [&](int j) {
                const StitokPlechu& s2 = stitky[size_t(j)];
                if (&s2 != &st && s2.y < st.y && st.x - 10 * st.hgt <= s2.x && s2.x <= st.x + sir)
                    dalsi = std::max(dalsi, s2.y);
            });
            if (dalsi > -1e18 || !(st.y - hlbka > najnizsi_stitok) || !std::isfinite(hlbka)) break;
        }
        std::vector<int> pod;
        l.m_pohlady->v_okne(st.x - 10 * st.hgt, std::max(dalsi, najnizsi_pohlad), st.x + sir, st.y, [&](int j) {
            const plochy::Rozsah& r = l.rz[size_t(j)];
            if (!(r.y1 < st.y && r.y0 > dalsi)) return;
            const bool blizko = st.x - 10 * st.hgt <= r.x0 && r.x0 <= st.x + sir;
            const bool dlzkou = nenulove(st.mierka) && st.L != 0.0 && r.x0 <= st.x && st.x <= r.x1 &&
                                std::fabs((r.x1 - r.x0) * *st.mierka - st.L) <= std::max(2.0, 0.005 * st.L);
            if (!blizko && !dlzkou) return;
            bool medzi = false;
            l.m_stitky->v_okne(r.x0 - 2 * st.hgt, r.y1, r.x1, st.y, [&](int i2) {
                const StitokPlechu& s2 = stitky[size_t(i2)];
                medzi =
                    medzi || (&s2 != &st && r.y1 < s2.y && s2.y < st.y && r.x0 - 2 * st.hgt <= s2.x && s2.x <= r.x1);
            });
            if (!medzi) pod.push_back(j);
        });
        auto precitaj = [&](const std::vector<int>& cast) {
            // Only the texts around the views can be the reading's: those
            // the index finds in the box of all of them, in text order.
            if (cast.empty())
                return _profil_zo_stitku(path, doc, texty, stitky, st, l.sk, l.rz, jedn, len_eur, cast, s);
            plochy::Rozsah o = l.rz[size_t(cast.front())];
            for (int j : cast) {
                const plochy::Rozsah& r = l.rz[size_t(j)];
                o = plochy::Rozsah{std::min(o.x0, r.x0), std::min(o.y0, r.y0), std::max(o.x1, r.x1),
                                   std::max(o.y1, r.y1)};
            }
            plochy::Texty okolo;
            l.m_texty->v_okne(o.x0 - 6 * st.hgt, o.y0 - 6 * st.hgt, o.x1 + 6 * st.hgt,
                              std::max(o.y1 + 6 * st.hgt, st.y + 1.5 * st.hgt),
                              [&](int j) { okolo.push_back(texty[size_t(j)]); });
            return _profil_zo_stitku(path, doc, okolo, stitky, st, l.sk, l.rz, jedn, len_eur, cast, s);
        };
        ProfilZoStitku rs = precitaj(pod);
        std::vector<int> cast_rs = pod;
        auto sk_rs = skore(rs.rs, s);
        auto skus = [&](std::optional<PridelPohladov>& pridel, auto&& urob) {
            if (sk_rs == CISTE) return;
            if (!pridel) pridel = urob();
            auto it = pridel->find(k);
            std::vector<int> ina = it == pridel->end() ? std::vector<int>{} : it->second;
            std::vector<int> a = ina, b = pod;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (ina.empty() || a == b) return;
            ProfilZoStitku rs2 = precitaj(ina);
            const auto sk2 = skore(rs2.rs, s);
            if (sk2 < sk_rs) {
                rs = std::move(rs2);
                sk_rs = sk2;
                cast_rs = ina;
            }
        };
        skus(pridel_prof, [&] { return _pohlady_profilov(stitky, l.sk, l.rz); });
        skus(pridel_kota, [&] { return _pohlady_podla_koty(stitky, l.sk, l.rz, koty); });
        for (const std::vector<int>* c : {&pod, &cast_rs})
            for (int j : *c) l.pouzite[size_t(j)] = 1;
        if (rs.rs.empty()) {
            // a label is never lost: the reading made no part, so it asks for a manual fix
            std::vector<plochy::Rozsah> boxy;
            for (int j : pod) boxy.push_back(l.rz[size_t(j)]);
            rs.rs.push_back(bez_dielu(st, st.poz.isEmpty() ? list_plechov_orez(st.t) : st.poz, st.profil, st.L));
            rs.oblast = s.oblast_stitku(st, boxy);
        }
        if (rs.oblast)
            for (const Vysledok& r : rs.rs) s.zapis_oblasti(path, doc, {r}, *rs.oblast);
        for (Vysledok& r : rs.rs) l.out.push_back(std::move(r));
        // The texts the reading looks at: round the views and up to the label.
        if (!cast_rs.empty()) {
            plochy::Rozsah o = l.rz[size_t(cast_rs.front())];
            for (int j : cast_rs) {
                const plochy::Rozsah& r = l.rz[size_t(j)];
                o = plochy::Rozsah{std::min(o.x0, r.x0), std::min(o.y0, r.y0), std::max(o.x1, r.x1),
                                   std::max(o.y1, r.y1)};
            }
            const double h = 6 * st.hgt;
            l.okolia.resize(od);
            l.okolia.resize(l.out.size(), plochy::Rozsah{std::min(o.x0 - h, st.x), o.y0 - h, o.x1 + h,
                                                         std::max(o.y1 + h, st.y + 1.5 * st.hgt)});
        }
        zaznac_pohlady(l, cast_rs, od);
        kontrola_stitku(l.out, od, st);
        oblast_od(od, rs.oblast.value_or(pod_stitkom), k);
    }
    oblasti.resize(l.out.size());
    stitok_zaznamu.resize(l.out.size(), -1);
    nepouzite_pohlady(l, oblasti, stitok_zaznamu);
    kresba::_oznam_vynechane(l.out, oblasti, kresba::_vynechane_prvky(doc));
    // For the account of the sheet: a record its reading did not note it
    // was read from the region of the sheet it was read from.
    for (size_t i = 0; i < l.out.size(); ++i)
        if (oblasti[i]) plochy::poznac_ucet(l.out[i], plochy::prvky_v_oblastiach(doc, {*oblasti[i]}));
    for (size_t i = 0; i < l.out.size() && i < l.okolia.size(); ++i)
        if (l.okolia[i] && l.out[i]._ucet.v) plochy::okolie_do_uctu(l.out[i], *l.okolia[i]);
    // The sheet's own parts table: every row held against its label's part.
    if (const auto sus = plochy::susedia(); sus->riadky_tabuliek)
        _proti_tabulke(l.out, sus->riadky_tabuliek(doc, path));
    return std::move(l.out);
}

}  // namespace flat::plechy
